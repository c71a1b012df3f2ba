/*
 * Ignores letter case by comparing folded keys instead of the texts themselves. Folding maps each
 * code unit to exactly one, so a position found in a key is also valid in its text. The
 * replacement relies on this: it searches the key but copies the untouched stretches from the
 * original, which keeps their case.
 */
#include "engine/text/TranslationMatcherText.h"

namespace kalvento::matching {

char16_t caseKey(char16_t unit)
{
    // Latin-1 letters are by far the most common units of escaped texts.
    if (unit < 0x80)
        return (unit >= u'a' && unit <= u'z') ? char16_t(unit - (u'a' - u'A')) : unit;
    // The one-unit mapping leaves "ß" as it is instead of growing it to "SS", which would shift
    // later positions.
    return QChar(unit).toUpper().unicode();
}

QString caseKey(QStringView text)
{
    QString key(text.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (const QChar c : text)
        *out++ = QChar(caseKey(c.unicode()));
    return key;
}

QStringView trimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

bool takesPart(const TranslationPair& pair)
{
    return !trimSpaces(pair.Source).isEmpty();
}

QString replaceIgnoringCase(const QString& text, const QString& source, const QString& target)
{
    if (source.isEmpty())
        return text;
    return replaceIgnoringCase(text, caseKey(text), source, target);
}

// `haystack` must be caseKey(text); passing it in lets a caller reuse a key it already has.
QString replaceIgnoringCase(const QString& text, const QString& haystack, const QString& source,
                            const QString& target)
{
    if (source.isEmpty())
        return text;
    const QString needle = caseKey(source);
    qsizetype pos = haystack.indexOf(needle);
    if (pos < 0)
        return text;

    QString result;
    result.reserve(text.size() + target.size());
    qsizetype copied = 0;
    // The search resumes behind the match and never looks at inserted targets: "aaa" with "aa"
    // replaced by "b" gives "ba".
    for (; pos >= 0; pos = haystack.indexOf(needle, pos + needle.size())) {
        result += QStringView(text).sliced(copied, pos - copied);
        result += target;
        copied = pos + needle.size();
    }
    result += QStringView(text).sliced(copied);
    return result;
}

} // namespace kalvento::matching
