#pragma once

#include <QByteArray>

namespace kalvento::sheet {

// Whether every record of a BIFF5/BIFF8 workbook stream that FreeXL reads
// holds the fields FreeXL takes from it. FreeXL reads a record's fixed fields
// without comparing them with the record's length, so a short record hands it
// the bytes of the record before (a stale DIMENSIONS makes it size a sheet
// from them), and it converts as many characters as a string's length field
// claims, reading past the end of the record. Walks the whole stream, as
// FreeXL does; the layout (BIFF5 or BIFF8) follows the first BOF.
bool recordsHoldTheirFields(const QByteArray& workbookStream);

} // namespace kalvento::sheet
