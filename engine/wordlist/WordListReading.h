#pragma once

#include "engine/text/TranslationPair.h"
#include "platform/sheet/SheetAutomation.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace kalvento {

// Reading the word-list worksheet (row 1 names the languages, one language per
// column). Cell failures propagate as AutomationError.

// The header cells from column 1 rightwards, untrimmed, up to the first cell
// that is empty once spaces are removed. Empty when column 1 is empty.
QStringList readLanguageNames(const sheet::Worksheet& sheet);

// The pairs of every source column in turn, rows 1 down to the row above the
// first empty cell of column 1; a row whose target cell is empty adds nothing.
// Both sides trimmed of spaces and escaped.
QVector<TranslationPair> readPairsByRow(const sheet::Worksheet& sheet,
                                        const QVector<qint16>& sourceColumns, qint16 targetColumn);

// The pairs of every source column in turn, each column read from row 1 down
// to its own first empty cell. Rows and the pair count are 16-bit: nothing
// when a column runs down to row 32767 or a 32768th pair would be added.
std::optional<QVector<TranslationPair>> readPairsPerColumn(const sheet::Worksheet& sheet,
                                                           const QVector<qint16>& sourceColumns,
                                                           qint16 targetColumn);

} // namespace kalvento
