#pragma once

#include "platform/memory/BulkAllocator.h"
#include "platform/sheet/TextStore.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kalvento::sheet {

// The first worksheet of a workbook as the object model keeps it: every cell
// as the text a spreadsheet shows, whether the whole sheet carries the text
// number format "@", and the column widths that AutoFit chose. Rows and
// columns count from 0 here; the object model translates from 1.
//
// The cells of all rows lie in one array and their texts in one TextStore,
// so that reading a large sheet costs a few large allocations, not one or
// more per cell.
class WorksheetData {
public:
    // The limits of a BIFF8 worksheet.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    // The longest text a cell holds, in UTF-16 code units.
    static constexpr int MaxTextLength = 32767;

    // A cell's text, made when asked for.
    QString cell(int row, int column) const { return text(row, column).toString(); }
    // A cell's text where the sheet keeps it: valid until the sheet changes.
    QStringView text(int row, int column) const;

    // Room for `rows` rows of `columns` cells, for a reader that knows its
    // size. A row gets its room when its first cell is set, so a sheet that
    // declares a large size but holds few cells costs no more than its cells.
    void reserve(int rows, int columns);
    // The caller checks the limits above; rows and columns grow as needed.
    void setCell(int row, int column, QStringView text);

    // For readers: the store that their texts go into, and a cell that shows
    // a text already kept there (a shared string shown by several cells).
    TextStore& texts() { return m_texts; }
    void setCell(int row, int column, TextRef text);

    // Copies the texts that cells show to a new store when texts that no
    // cell shows any more take up most of the store, as after many cells
    // were set anew. TextRefs kept outside the cells are then no longer valid.
    void dropUnusedTexts();

    // One past the last row / column that holds a non-empty cell.
    int rowCount() const;
    int columnCount() const;
    // How many cells of `row` are held (may be fewer than columnCount()).
    int rowLength(int row) const;

    bool textFormat() const { return m_textFormat; }
    void setTextFormat(bool text) { m_textFormat = text; }

    // Width of a column in 1/256 of the width of the character "0"; 0 means
    // the sheet's default width.
    uint16_t columnWidth(int column) const;
    void setColumnWidth(int column, uint16_t width);
    // Makes every column that holds a value as wide as its widest value.
    void autoFitColumns();

private:
    // A row's cells: a stretch of m_cells, of which the first `length` are in use.
    struct RowCells {
        uint32_t first = 0;
        uint16_t length = 0;
        uint16_t room = 0;
    };

    TextRef& cellRoom(int row, int column);

    std::vector<RowCells> m_rows;
    std::vector<TextRef, memory::BulkAllocator<TextRef>> m_cells;
    TextStore m_texts;
    // Code units of all cells' texts, a shared text counted for each cell.
    qsizetype m_shownUnits = 0;
    std::vector<uint16_t> m_columnWidths;
    int m_columnsPerRow = 0; // from reserve()
    bool m_textFormat = false;
};

// The width AutoFit gives a column whose widest value is `text`, in 1/256 of
// a "0": characters of the wide East Asian ranges count twice, and a margin
// of one character keeps the text off the cell border.
uint16_t autoFitWidth(QStringView text);

} // namespace kalvento::sheet
