#include "shell/colormap/AciColors.h"
#include "shell/colormap/PaletteGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace kalvento;

namespace {

struct PointCase {
    double x;
    double y;
    PaletteCell cell;
};

void PrintTo(const PointCase& c, std::ostream* out)
{
    *out << c.x << ", " << c.y << " twips";
}

class PaletteCellAtTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(PaletteCellAtTest, TruncatesTowardZero)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(paletteCellAt(QPointF(c.x, c.y)), c.cell) << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(Points, PaletteCellAtTest,
                         ::testing::Values(PointCase{0, 0, {0, 0}}, PointCase{206, 184, {0, 0}},
                                           PointCase{207, 185, {1, 1}},
                                           PointCase{207 * 25, 185 * 9, {9, 25}},
                                           PointCase{5399, 1844, {9, 26}},
                                           // Less than a cell beyond the top-left edges is still
                                           // row or column 0; farther out is outside the grid.
                                           PointCase{-206, -184, {0, 0}},
                                           PointCase{-207, -185, {-1, -1}},
                                           PointCase{-1e9, 1e9, {10, -1}}));

TEST(PaletteGridTest, OpensNextToTheColourButton)
{
    const QPointF place =
        paletteTopLeft(QPointF(0, 0), QPointF(60, 0), QPointF(7140, 3450), QSizeF(5430, 1875));
    EXPECT_DOUBLE_EQ(place.y(), 1935);
    EXPECT_DOUBLE_EQ(place.x(), 3580);

    const QPointF moved =
        paletteTopLeft(QPointF(1500, 900), QPointF(60, 0), QPointF(7140, 3450), QSizeF(5430, 1875));
    EXPECT_DOUBLE_EQ(moved.y(), 2835);
    EXPECT_DOUBLE_EQ(moved.x(), 5080);
}

// At 96 DPI the picture is 360 x 123 pixels, cells 13.8 x 12.33 pixels.
TEST(PaletteGridTest, PictureAt96DpiHasItsLinesWhereTheCellsBegin)
{
    const QImage image = paletteImage(QSize(360, 123), 15);
    const QColor white(255, 255, 255);
    // Column 1 begins at pixel 14 (207 / 15 = 13.8), row 1 at 13 (12.33).
    EXPECT_EQ(image.pixelColor(14, 30), white);
    EXPECT_EQ(image.pixelColor(30, 13), white);
    EXPECT_EQ(image.pixelColor(15, 55), screenColor(GetRGBColor(4, 1)));
    EXPECT_EQ(image.pixelColor(13, 55), QColor(248, 247, 246)); // colour number 0
    EXPECT_EQ(image.pixelColor(0, 55), white);
    EXPECT_EQ(image.pixelColor(359, 55), white); // the strip right of column 25
    EXPECT_EQ(image.pixelColor(122, 122), white);
    EXPECT_EQ(image.pixelColor(350, 5), white); // blank cell at the top right
    EXPECT_EQ(image.pixelColor(350, 55), screenColor(GetRGBColor(4, 25)));
}

// Whatever the resolution, each pixel shows the colour of the cell that a
// click on it chooses (or a white line), and every cell stays visible.
class PaletteAlignmentTest : public ::testing::TestWithParam<double> {};

TEST_P(PaletteAlignmentTest, EveryPixelShowsTheCellAClickOnItChooses)
{
    const double twipsPerPixel = GetParam();
    const QSize size(int(5400 / twipsPerPixel), int(1845 / twipsPerPixel));
    const QImage image = paletteImage(size, twipsPerPixel);
    const QColor white(255, 255, 255);
    std::set<std::pair<int, int>> visible;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor shown = image.pixelColor(x, y);
            if (shown == white)
                continue;
            const PaletteCell cell = paletteCellAt(QPointF(x * twipsPerPixel, y * twipsPerPixel));
            const qint16 number = ColorIndexFromPoint(qint16(cell.row), qint16(cell.column));
            const QColor expected =
                number == 0 ? QColor(248, 247, 246)
                            : screenColor(GetRGBColor(qint16(cell.row), qint16(cell.column)));
            ASSERT_EQ(shown, expected) << "pixel " << x << ", " << y;
            visible.insert({cell.row, cell.column});
        }
    }
    // 260 cells less the four blank ones; white cells (7 and 255) show white.
    EXPECT_EQ(visible.size(), 254u);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PaletteAlignmentTest,
                         ::testing::Values(15.0, 12.0, 10.0, 1440.0 / 110, 7.5));

} // namespace
