#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>

namespace kalvento {

// The palette picture's grid: cells of 207 x 185 twips from its top-left
// corner. The picture is drawn from the same mapping that chooses a cell for
// a click, so the cells and the clicks line up at every screen resolution.
inline constexpr double PaletteCellWidth = 207;
inline constexpr double PaletteCellHeight = 185;

struct PaletteCell {
    int row = 0;
    int column = 0;
    bool operator==(const PaletteCell&) const = default;
};

// The cell under a point in twips, each coordinate divided by the cell size
// and truncated toward zero; far outside the grid the row and column are
// limited to one beyond its edges, which holds no colour either.
PaletteCell paletteCellAt(QPointF twips);

// The picture at `pixels` size: every cell filled with its colour and framed
// by white lines one pixel wide; the blank cells of column 25 and whatever
// lies beyond the grid are white, the cell of colour number 0 near-white.
QImage paletteImage(QSize pixels, double twipsPerPixel);

// Where the palette opens (twips): next to the settings dialog's colour
// button, two thirds of its width to the left of the button's left edge.
QPointF paletteTopLeft(QPointF ownerTopLeft, QPointF frameTopLeft, QPointF buttonTopLeft,
                       QSizeF paletteSize);

} // namespace kalvento
