#pragma once

#include <QByteArray>

namespace kalvento::sheet {

// FreeXL reads a shared string correctly only while it lies within two
// records (the SST record or a CONTINUE and the one after it); a longer one
// comes back damaged or makes the whole workbook fail. This walks the
// shared-string table of a BIFF8 stream and returns the largest number of
// records that one string touches (0 without a table, -1 when the table is
// damaged).
int largestSharedStringSpan(const QByteArray& workbookStream);

// The most records a shared string may touch for FreeXL to read it.
inline constexpr int FreeXlStringSpan = 2;

} // namespace kalvento::sheet
