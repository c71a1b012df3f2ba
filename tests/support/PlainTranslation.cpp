/*
 * Translates a text in place, trying the pairs of the table in order. With `exact` 1 the whole
 * text has to equal a source, outer spaces aside; with other values the source is replaced
 * wherever it occurs inside the text.
 */
#include "PlainTranslation.h"

namespace kalvento::test {

namespace {

// Letter case ignored: each code unit compared by its simple upper case.
QString upper(const QString& text)
{
    // Converting one code unit at a time keeps the length, so positions found in the upper-cased
    // copy also fit the original. QString::toUpper would turn "ß" into "SS" and shift them.
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

QString trimSpaces(const QString& text)
{
    // Only the space character is removed; tabs and line breaks stay.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

bool plainTranslate(QString& text, const QVector<TranslationPair>& table, bool stopAtFirst,
                    qint16 exact)
{
    bool hit = false;
    // Pairs from index 32767 on are not tried.
    for (qsizetype i = 0; i < table.size() && i < 32767; ++i) {
        const TranslationPair& pair = table[i];
        // An empty needle would be found at every position without moving `from` on, so the search
        // below would never end.
        if (trimSpaces(pair.Source).isEmpty())
            continue;
        if (exact == 1) {
            if (upper(trimSpaces(text)) == upper(trimSpaces(pair.Source))) {
                // The target replaces the outer spaces as well.
                text = pair.Target;
                return true;
            }
            continue;
        }
        const QString haystack = upper(text);
        // The source is not trimmed here, so its outer spaces have to occur in the text.
        const QString needle = upper(pair.Source);
        if (!haystack.contains(needle))
            continue;
        QString replaced;
        qsizetype from = 0;
        // With "abc-ABC", source "abc" and target "x", matches at 0 and 4 give "x-x". Inserted
        // targets are not searched again for this pair, but later pairs do see them.
        for (qsizetype at = haystack.indexOf(needle); at >= 0;
             at = haystack.indexOf(needle, from)) {
            replaced += text.mid(from, at - from) + pair.Target;
            from = at + needle.size();
        }
        text = replaced + text.mid(from);
        if (stopAtFirst)
            return true;
        hit = true;
    }
    return hit;
}

} // namespace kalvento::test
