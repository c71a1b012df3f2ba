/*
 * Maps points in twips to grid cells and draws the palette from that same mapping. paletteImage()
 * sends its pixels through paletteCellAt() and asks cellColor() for the fill, so a change of cell
 * size moves picture and clicks together. paletteTopLeft() stands apart and works out the window's
 * position.
 */
#include "shell/colormap/PaletteGrid.h"

#include "shell/colormap/AciColors.h"

#include <algorithm>
#include <cmath>

namespace kalvento {

namespace {

const QColor kLine(255, 255, 255);
const QColor kBlank(255, 255, 255);
const QColor kNoColor(248, 247, 246); // colour number 0: no colour

int truncatedIndex(double twips, double cellSize, int count)
{
    // Clamping comes before the cast, as a double too large for int has no defined result. Across,
    // 415 / 207 gives column 2, while -100 / 207 truncates to column 0, not -1.
    const double index = std::trunc(twips / cellSize);
    return static_cast<int>(std::clamp(index, -1.0, static_cast<double>(count)));
}

QColor cellColor(const PaletteCell& cell)
{
    // Tested first, so that this cell gets its near-white whatever number the lookup returns.
    if (cell.row == 4 && cell.column == 0)
        return kNoColor;
    if (ColorIndexFromPoint(static_cast<qint16>(cell.row), static_cast<qint16>(cell.column)) == 0)
        return kBlank;
    return screenColor(
        GetRGBColor(static_cast<qint16>(cell.row), static_cast<qint16>(cell.column)));
}

} // namespace

PaletteCell paletteCellAt(QPointF twips)
{
    return {truncatedIndex(twips.y(), PaletteCellHeight, PaletteRows),
            truncatedIndex(twips.x(), PaletteCellWidth, PaletteColumns)};
}

QImage paletteImage(QSize pixels, double twipsPerPixel)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(kLine);
    auto cellOf = [twipsPerPixel](int x, int y) {
        return paletteCellAt(QPointF(x * twipsPerPixel, y * twipsPerPixel));
    };
    // Starting at 1 keeps x - 1 and y - 1 inside the image, and the outermost pixels stay white.
    // At 15 twips per pixel, x = 13 (195 twips) is in column 0 and x = 14 (210) in column 1, so
    // pixel 14 becomes the line.
    for (int y = 1; y < pixels.height() - 1; ++y) {
        for (int x = 1; x < pixels.width() - 1; ++x) {
            const PaletteCell cell = cellOf(x, y);
            const PaletteCell before = cellOf(x - 1, y - 1);
            // The first pixel of each cell, across and down, carries the line.
            if (cell.column != before.column || cell.row != before.row)
                continue;
            image.setPixelColor(x, y, cellColor(cell));
        }
    }
    return image;
}

QPointF paletteTopLeft(QPointF ownerTopLeft, QPointF frameTopLeft, QPointF buttonTopLeft,
                       QSizeF paletteSize)
{
    // The bottom edge ends up 360 twips below the button's top edge.
    const double top =
        ownerTopLeft.y() + frameTopLeft.y() + buttonTopLeft.y() - paletteSize.height() + 360;
    const double left =
        ownerTopLeft.x() + frameTopLeft.x() + buttonTopLeft.x() - paletteSize.width() / 1.5;
    return {left, top};
}

} // namespace kalvento
