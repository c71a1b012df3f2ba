#pragma once

#include <QColor>
#include <QtGlobal>

namespace kalvento {

// The CAD colour index (ACI) as the colour palette lays it out: 10 rows of 26
// cells. Column c holds the numbers c * 10 to c * 10 + 9, the even ones from
// row 4 upwards, the odd ones from row 5 downwards. Screen colours are
// red + 256 * green + 65536 * blue.
inline constexpr int PaletteRows = 10;
inline constexpr int PaletteColumns = 26;

// The screen colour of a cell; 0 (black) outside the grid.
quint32 GetRGBColor(qint16 row, qint16 column);

// The colour number of a cell; 0 for the blank cells of column 25 and for
// any row or column outside the grid.
qint16 ColorIndexFromPoint(qint16 row, qint16 column);

// The screen colour of a colour number from 1 to 255.
quint32 AcadColorToRGB(qint16 colorNumber);

QColor screenColor(quint32 rgb);

} // namespace kalvento
