#pragma once

#include "platform/sheet/SheetAutomation.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalvento::test {

using Grid = std::vector<QStringList>;

// Writes `rows` (row 1 first) into a new workbook through the object model,
// optionally with the text format and AutoFit, and stores it at `path`.
void writeWorkbook(const QString& path, const Grid& rows, bool textFormat = true);

// Reads `rows` x `columns` cells of the first worksheet through the object model.
Grid readWorkbook(const QString& path, int rows, int columns);

} // namespace kalvento::test
