/*
 * Turns one raw text into the items to store, or none. gatheredItems rejects on the raw text
 * first, then on what is left once the prefix is cut and the rest trimmed. In bracket mode
 * ExtractBracketTexts then edits the one-item list in place.
 */
#include "engine/creation/CreationFilters.h"

#include "engine/settings/SettingConversions.h"

namespace kalvento {

void ExtractBracketTexts(const QString& text, QStringList& items)
{
    // Positions are counted in full ints, so texts of any length work alike.
    qsizetype p = 0;
    qsizetype k = 0;
    while (p < text.size() - 1) {
        const qsizetype a = text.indexOf(QLatin1Char('['), p);
        if (a < 0)
            break;
        const qsizetype b = text.indexOf(QLatin1Char(']'), a + 1);
        if (b < 0)
            break;
        const QString part = text.mid(a, b - a + 1);
        // The first part overwrites the whole text in slot 0; later parts are appended.
        if (k < items.size())
            items[k] = part;
        else
            items.append(part);
        ++k;
        p = b + 1;
    }
}

QStringList gatheredItems(const QString& rawText, const std::optional<QString>& tag,
                          const CreationSettings& settings)
{
    if (settings.bracketMode() &&
        !(rawText.contains(QLatin1Char('[')) && rawText.contains(QLatin1Char(']'))))
        return {};
    const QString& prefix = settings.stringPrefix;
    if (!prefix.isEmpty() && !rawText.startsWith(prefix, Qt::CaseSensitive))
        return {};
    // The setting is searched for the tag, not the reverse: "NAME,TITLE" passes "NAME", and "AM"
    // as well.
    if (tag && !settings.tagFilter.isEmpty() &&
        !settings.tagFilter.contains(*tag, Qt::CaseSensitive))
        return {};

    const QString text = trimSpaces(rawText.mid(prefix.size()));
    if (settings.ignoresNumericTexts() && isNumericText(text))
        return {};
    if (text.size() < settings.minLengthExport)
        return {};

    QStringList items{text};
    // A text such as "]a[" passes the bracket test above but holds no pair, so it stays whole.
    if (settings.bracketMode())
        ExtractBracketTexts(text, items);
    return items;
}

} // namespace kalvento
