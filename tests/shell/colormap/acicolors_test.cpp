/*
 * Checks the palette grid that turns a row and column into a colour number and an RGB value.
 * Chosen cells are compared with fixed values, then a walk over the whole grid shows that the cell
 * lookup and the lookup by number agree. Colours are plain integers with red in the low byte until
 * screenColor turns them into a QColor.
 */
#include "shell/colormap/AciColors.h"

#include <gtest/gtest.h>

#include <set>

using namespace kalvento;

namespace {

// Red takes the lowest byte: rgb(255, 127, 0) is 255 + 256 * 127 = 32767, or 0x007FFF.
quint32 rgb(int red, int green, int blue)
{
    return quint32(red) + 256 * quint32(green) + 65536 * quint32(blue);
}

// Cells whose numbers and colours are those of the CAD colour index that
// CAD programs show, so the table below is checked against outside values.
struct CellCase {
    int row;
    int column;
    // 0 means that the cell has no number, although it may still have a colour.
    int number;
    quint32 color;
};

void PrintTo(const CellCase& c, std::ostream* out)
{
    *out << "row " << c.row << ", column " << c.column;
}

class AciCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(AciCellTest, CellGivesItsNumberAndColour)
{
    const CellCase& c = GetParam();
    EXPECT_EQ(ColorIndexFromPoint(qint16(c.row), qint16(c.column)), c.number);
    EXPECT_EQ(GetRGBColor(qint16(c.row), qint16(c.column)), c.color);
}

// From column 1 to 24 a number is ten times the column plus a shade. Shades 0, 2, 4, 6, 8 run
// upwards from row 4, and 1, 3, 5, 7, 9 run downwards from row 5, so row 7 of column 20 is 200 + 5
// = 205.
INSTANTIATE_TEST_SUITE_P(
    StandardColours, AciCellTest,
    ::testing::Values(
        // Column 0: the nine standard colours; the cell of 0 stands for none.
        CellCase{5, 0, 1, rgb(255, 0, 0)}, CellCase{3, 0, 2, rgb(255, 255, 0)},
        CellCase{6, 0, 3, rgb(0, 255, 0)}, CellCase{2, 0, 4, rgb(0, 255, 255)},
        CellCase{7, 0, 5, rgb(0, 0, 255)}, CellCase{1, 0, 6, rgb(255, 0, 255)},
        CellCase{8, 0, 7, rgb(255, 255, 255)}, CellCase{0, 0, 8, rgb(128, 128, 128)},
        CellCase{9, 0, 9, rgb(192, 192, 192)}, CellCase{4, 0, 0, rgb(255, 255, 255)},
        // Column 1, red: darker upwards, washed out downwards.
        CellCase{4, 1, 10, rgb(255, 0, 0)}, CellCase{5, 1, 11, rgb(255, 127, 127)},
        CellCase{3, 1, 12, rgb(204, 0, 0)}, CellCase{6, 1, 13, rgb(204, 102, 102)},
        CellCase{2, 1, 14, rgb(153, 0, 0)}, CellCase{0, 1, 18, rgb(76, 0, 0)},
        CellCase{9, 1, 19, rgb(76, 38, 38)},
        // Round the hue circle.
        CellCase{4, 3, 30, rgb(255, 127, 0)}, CellCase{4, 5, 50, rgb(255, 255, 0)},
        CellCase{4, 9, 90, rgb(0, 255, 0)}, CellCase{4, 13, 130, rgb(0, 255, 255)},
        CellCase{4, 17, 170, rgb(0, 0, 255)}, CellCase{4, 21, 210, rgb(255, 0, 255)},
        CellCase{7, 20, 205, rgb(133, 76, 153)}, CellCase{1, 24, 246, rgb(127, 0, 31)},
        // Column 25: the greys, and the blank cells, black without a number.
        CellCase{4, 25, 250, rgb(51, 51, 51)}, CellCase{5, 25, 251, rgb(91, 91, 91)},
        CellCase{3, 25, 252, rgb(132, 132, 132)}, CellCase{6, 25, 253, rgb(173, 173, 173)},
        CellCase{2, 25, 254, rgb(214, 214, 214)}, CellCase{7, 25, 255, rgb(255, 255, 255)},
        CellCase{0, 25, 0, 0}, CellCase{1, 25, 0, 0}, CellCase{8, 25, 0, 0}, CellCase{9, 25, 0, 0},
        // Outside the grid.
        CellCase{-1, 3, 0, 0}, CellCase{10, 3, 0, 0}, CellCase{4, -1, 0, 0},
        CellCase{4, 26, 0, 0}));

TEST(AciColorsTest, EveryNumberFromOneTo255HasOneCellWhoseColourItMapsTo)
{
    std::set<int> seen;
    for (int row = 0; row < PaletteRows; ++row) {
        for (int column = 0; column < PaletteColumns; ++column) {
            const int number = ColorIndexFromPoint(qint16(row), qint16(column));
            // Five cells are skipped: row 4 of column 0 and the four blanks in column 25. The grid
            // of 10 by 26 has 260 cells, which leaves 255.
            if (number == 0)
                continue;
            // insert reports false for a number already seen, so a duplicate fails here with its
            // number.
            EXPECT_TRUE(seen.insert(number).second) << number;
            EXPECT_EQ(AcadColorToRGB(qint16(number)), GetRGBColor(qint16(row), qint16(column)))
                << number;
        }
    }
    EXPECT_EQ(seen.size(), 255u);
}

TEST(AciColorsTest, ScreenColourTakesRedFromTheLowByte)
{
    // With red and blue swapped this would come out as (0, 127, 255); the white below could not
    // show that.
    EXPECT_EQ(screenColor(rgb(255, 127, 0)), QColor(255, 127, 0));
    EXPECT_EQ(screenColor(AcadColorToRGB(1)), QColor(255, 0, 0));
    EXPECT_EQ(screenColor(AcadColorToRGB(255)), QColor(255, 255, 255));
}

} // namespace
