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

// The error number that `call` raises, or 0 when it raises none.
template <typename Call> int errorNumberOf(Call&& call)
{
    try {
        call();
    } catch (const AutomationError& error) {
        return error.number();
    }
    return 0;
}

} // namespace kalvento::test
