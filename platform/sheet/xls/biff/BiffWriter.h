#pragma once

#include "platform/sheet/WorksheetData.h"

#include <QByteArray>

namespace kalvento::sheet {

// The BIFF8 "Workbook" stream of a workbook with one worksheet holding
// `sheet`: every text in the shared-string table, the text number format on
// every cell and column when the sheet carries it, the column widths, and
// exact dimensions (a reader may stop at a cell outside them).
QByteArray buildWorkbookStream(const WorksheetData& sheet);

} // namespace kalvento::sheet
