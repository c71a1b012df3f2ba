/*
 * Converts between palette cells, CAD colour numbers and screen colours. Two tables hold the
 * palette: a column names the level that each of red, green and blue takes, and the row supplies
 * the value of that level. A colour number is first turned into its cell and then looked up the
 * same way, so both routes give the same colour.
 */
#include "shell/colormap/AciColors.h"

#include <cstdlib>

namespace kalvento {

namespace {

// The levels a row's colours are made of.
struct RowLevels {
    // Column 0 follows no common pattern, so each row spells out its colour in full.
    quint8 column0[3]; // red, green, blue of column 0
    quint8 low, lower, middle, upper, high, grey;
};

// Rows 4 to 0 darken the pure hues step by step; rows 5 to 9 are the
// washed-out variants of rows 4 to 0.
constexpr RowLevels kRows[PaletteRows] = {
    {{128, 128, 128}, 0, 19, 38, 57, 76, 0},     {{255, 0, 255}, 0, 31, 63, 95, 127, 0},
    {{0, 255, 255}, 0, 38, 76, 114, 153, 214},   {{255, 255, 0}, 0, 51, 102, 153, 204, 132},
    {{255, 255, 255}, 0, 63, 127, 191, 255, 51}, {{255, 0, 0}, 127, 159, 191, 223, 255, 91},
    {{0, 255, 0}, 102, 127, 153, 178, 204, 173}, {{0, 0, 255}, 76, 95, 114, 133, 153, 255},
    {{255, 255, 255}, 63, 79, 95, 111, 127, 0},  {{192, 192, 192}, 38, 47, 57, 66, 76, 0},
};

enum Level : quint8 { Column0, Low, Lower, Middle, Upper, High, Grey };

// Red, green and blue of each column: columns 1 to 24 walk the hue circle
// from red through yellow, green, cyan, blue and magenta.
constexpr Level kColumns[PaletteColumns][3] = {
    {Column0, Column0, Column0}, {High, Low, Low},   {High, Lower, Low}, {High, Middle, Low},
    {High, Upper, Low},          {High, High, Low},  {Upper, High, Low}, {Middle, High, Low},
    {Lower, High, Low},          {Low, High, Low},   {Low, High, Lower}, {Low, High, Middle},
    {Low, High, Upper},          {Low, High, High},  {Low, Upper, High}, {Low, Middle, High},
    {Low, Lower, High},          {Low, Low, High},   {Lower, Low, High}, {Middle, Low, High},
    {Upper, Low, High},          {High, Low, High},  {High, Low, Upper}, {High, Low, Middle},
    {High, Low, Lower},          {Grey, Grey, Grey},
};

// The channel matters only for column 0; the other levels are one value per row.
quint32 level(const RowLevels& row, Level which, int channel)
{
    switch (which) {
    case Column0:
        return row.column0[channel];
    case Low:
        return row.low;
    case Lower:
        return row.lower;
    case Middle:
        return row.middle;
    case Upper:
        return row.upper;
    case High:
        return row.high;
    case Grey:
        return row.grey;
    }
    return 0;
}

bool inGrid(int row, int column)
{
    return row >= 0 && row < PaletteRows && column >= 0 && column < PaletteColumns;
}

} // namespace

quint32 GetRGBColor(qint16 row, qint16 column)
{
    if (!inGrid(row, column))
        return 0;
    const RowLevels& levels = kRows[row];
    const Level* channels = kColumns[column];
    // Row 4, column 3 takes High, Middle and Low, that is 255, 127 and 0, which gives 255 + 256 *
    // 127 = 32767.
    return level(levels, channels[0], 0) + 256 * level(levels, channels[1], 1) +
           65536 * level(levels, channels[2], 2);
}

qint16 ColorIndexFromPoint(qint16 row, qint16 column)
{
    if (!inGrid(row, column))
        return 0;
    // In column 3, row 2 gives 2 * 2 + 30 = 34. Row 8 gives 4 * 2 + 30 = 38, less 1 for the odd
    // half, so 37.
    int number = std::abs(row - 4) * 2 + column * 10;
    if (row >= 5)
        number -= 1;
    // Column 25 would run on to 259, but numbers end at 255; its rows 0, 1, 8 and 9 therefore give
    // 0.
    return static_cast<qint16>(number > 255 ? 0 : number);
}

quint32 AcadColorToRGB(qint16 colorNumber)
{
    const int column = colorNumber / 10;
    const int remainder = colorNumber % 10;
    // Reverses ColorIndexFromPoint: 34 has remainder 4 and gives row 4 - 2 = 2, while 37 has
    // remainder 7 and gives row 5 + 3 = 8.
    const int row = remainder % 2 == 0 ? 4 - remainder / 2 : 5 + (remainder - 1) / 2;
    return GetRGBColor(static_cast<qint16>(row), static_cast<qint16>(column));
}

QColor screenColor(quint32 rgb)
{
    // Red sits in the lowest byte here, while Qt's QRgb keeps blue there, so the channels are
    // taken apart one by one.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

} // namespace kalvento
