/*
 * Reads language names and translation pairs from a worksheet cell by cell, with an empty cell
 * marking the end of the data. The two pair readers differ in what ends a column: one measures
 * column 1 once and uses that height for every source, the other lets each source column end by
 * itself and gives up at the 16-bit limits. Row 1 is read as a pair like any other, so the
 * language names are translated too.
 */
#include "engine/wordlist/WordListReading.h"

#include "engine/settings/SettingConversions.h"
#include "engine/text/TextEscapes.h"

#include <limits>

namespace kalvento {

namespace {

constexpr int MaxInt16 = std::numeric_limits<qint16>::max();

QString trimmedCell(const sheet::Worksheet& sheet, int row, int column)
{
    return trimSpaces(sheet.cellText(row, column));
}

} // namespace

QStringList readLanguageNames(const sheet::Worksheet& sheet)
{
    QStringList names;
    // Column numbers are 16-bit throughout the language list.
    for (int column = 1; column <= MaxInt16; ++column) {
        const QString text = sheet.cellText(1, column);
        if (trimSpaces(text).isEmpty())
            break;
        names << text;
    }
    return names;
}

QVector<TranslationPair> readPairsByRow(const sheet::Worksheet& sheet,
                                        const QVector<qint16>& sourceColumns, qint16 targetColumn)
{
    int endRow = 1;
    // Stops on the first empty row: with rows 1 to 4 filled, endRow is 5 and the loop below reads
    // 1 to 4. An empty first cell gives no pairs.
    while (!trimmedCell(sheet, endRow, 1).isEmpty())
        ++endRow;

    QVector<TranslationPair> pairs;
    for (const qint16 source : sourceColumns) {
        for (int row = 1; row < endRow; ++row) {
            const QString sourceText = trimmedCell(sheet, row, source);
            const QString targetText = trimmedCell(sheet, row, targetColumn);
            if (!targetText.isEmpty())
                pairs.push_back({EncodeUnicode(sourceText), EncodeUnicode(targetText)});
        }
    }
    return pairs;
}

std::optional<QVector<TranslationPair>> readPairsPerColumn(const sheet::Worksheet& sheet,
                                                           const QVector<qint16>& sourceColumns,
                                                           qint16 targetColumn)
{
    QVector<TranslationPair> pairs;
    for (const qint16 source : sourceColumns) {
        for (int row = 1;; ++row) {
            // Tested before the cell is read: row 32767 may still hold the ending empty cell, but
            // if it is filled the whole result is dropped.
            if (row > MaxInt16)
                return std::nullopt; // the row counter would overflow
            const QString sourceText = trimmedCell(sheet, row, source);
            if (sourceText.isEmpty())
                break;
            const QString targetText = trimmedCell(sheet, row, targetColumn);
            // A missing translation skips the row without ending the column or counting as a pair.
            if (targetText.isEmpty())
                continue;
            // The count runs over all source columns together.
            if (pairs.size() >= MaxInt16)
                return std::nullopt; // the pair counter would overflow
            pairs.push_back({EncodeUnicode(sourceText), EncodeUnicode(targetText)});
        }
    }
    return pairs;
}

} // namespace kalvento
