#pragma once

#include <QByteArray>

namespace kalvento::sheet {

// Whether any worksheet of a BIFF5/BIFF8 stream declares more rows or
// columns than a worksheet can have. FreeXL reserves memory for the declared
// size before it reads a cell, so a damaged DIMENSIONS record would make it
// ask for gigabytes.
bool declaresOversizedSheet(const QByteArray& workbookStream);

} // namespace kalvento::sheet
