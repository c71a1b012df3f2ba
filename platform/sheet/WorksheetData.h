#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kalvento::sheet {

// The first worksheet of a workbook as the object model keeps it: every cell
// as the text a spreadsheet shows, whether the whole sheet carries the text
// number format "@", and the column widths that AutoFit chose. Rows and
// columns count from 0 here; the object model translates from 1.
class WorksheetData {
public:
    // The limits of a BIFF8 worksheet.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    // The longest text a cell holds, in UTF-16 code units.
    static constexpr int MaxTextLength = 32767;

    const QString& cell(int row, int column) const;
    // Room for `rows` rows of `columns` cells, for a reader that knows its
    // size. A row gets its room when its first cell is set, so a sheet that
    // declares a large size but holds few cells costs no more than its cells.
    void reserve(int rows, int columns);
    // The caller checks the limits above; rows and columns grow as needed.
    void setCell(int row, int column, const QString& text);

    // One past the last row / column that holds a non-empty cell.
    int rowCount() const;
    int columnCount() const;
    // The cells of one row (may be shorter than columnCount()).
    const std::vector<QString>& row(int row) const { return m_rows[static_cast<size_t>(row)]; }

    bool textFormat() const { return m_textFormat; }
    void setTextFormat(bool text) { m_textFormat = text; }

    // Width of a column in 1/256 of the width of the character "0"; 0 means
    // the sheet's default width.
    uint16_t columnWidth(int column) const;
    void setColumnWidth(int column, uint16_t width);
    // Makes every column that holds a value as wide as its widest value.
    void autoFitColumns();

private:
    std::vector<std::vector<QString>> m_rows;
    std::vector<uint16_t> m_columnWidths;
    size_t m_columnsPerRow = 0; // from reserve()
    bool m_textFormat = false;
};

// The width AutoFit gives a column whose widest value is `text`, in 1/256 of
// a "0": characters of the wide East Asian ranges count twice, and a margin
// of one character keeps the text off the cell border.
uint16_t autoFitWidth(const QString& text);

} // namespace kalvento::sheet
