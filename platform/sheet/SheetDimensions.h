#pragma once

#include <QByteArray>

namespace kalvento::sheet {

// Whether any worksheet of a BIFF5/BIFF8 stream declares more rows or
// columns than a worksheet can have. FreeXL reserves memory for the declared
// size before it reads a cell, so a damaged DIMENSIONS record would make it
// ask for gigabytes.
bool declaresOversizedSheet(const QByteArray& workbookStream);

// Whether a DIMENSIONS record follows another one before an EOF has ended
// the first one's substream. FreeXL allocates a cell table for each
// DIMENSIONS and drops the one before without freeing it, together with the
// cells read into it: the sheet reads empty and the table (up to 270 MB for
// a full-size sheet) is lost with every attempt to open the file.
bool declaresSizeTwice(const QByteArray& workbookStream);

} // namespace kalvento::sheet
