#pragma once

#include "platform/sheet/WorksheetData.h"

#include <QByteArray>

namespace kalvento::sheet {

// Whether `file` is a worksheet file of Excel 2.0, 3.0 or 4.0: a bare BIFF2,
// BIFF3 or BIFF4 stream, not held in a compound file.
bool isOldBiffFile(const QByteArray& file);

// The cells of such a worksheet as the text a spreadsheet shows, read the way
// readFirstWorksheet reads a later workbook: strings in the file's code page,
// numbers in General form or as dates where their format is one, booleans,
// errors and formula results. Throws DamagedWorkbook for a damaged or
// password-protected file and for an Excel 4.0 workbook of several sheets.
WorksheetData readOldBiffWorksheet(const QByteArray& file);

} // namespace kalvento::sheet
