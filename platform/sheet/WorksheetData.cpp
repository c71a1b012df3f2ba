/*
 * Holds a sheet's cells as references into a shared text store. Each row owns a stretch of the
 * cell array, which cellRoom() makes or moves when a cell is set beyond it. Setting a cell leaves
 * its former text in the store, and a running total of the units shown lets dropUnusedTexts() tell
 * when a copy pays off. The counts and AutoFit widths are worked out from the cells at each call.
 */
#include "platform/sheet/WorksheetData.h"

#include <algorithm>
#include <unordered_map>

namespace kalvento::sheet {

namespace {

// Texts that no cell shows may take this much room before they are dropped.
constexpr qsizetype UnusedTextsKept = qsizetype(1) << 20;
// A sheet that declares more cells than this gets its room as it fills.
constexpr size_t MostCellsReserved = size_t(1) << 20;

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

QStringView WorksheetData::text(int row, int column) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return {};
    const RowCells& cells = m_rows[static_cast<size_t>(row)];
    if (column < 0 || column >= cells.length)
        return {};
    const TextRef text = m_cells[cells.first + static_cast<size_t>(column)];
    return text.length == 0 ? QStringView() : m_texts.view(text);
}

int WorksheetData::rowLength(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return 0;
    return m_rows[static_cast<size_t>(row)].length;
}

void WorksheetData::reserve(int rows, int columns)
{
    // Never shrinks, so rows already set are kept. The new rows have no room in m_cells yet.
    m_rows.resize(std::max(m_rows.size(), static_cast<size_t>(rows)));
    m_columnsPerRow = columns;
    // Reserved room costs memory only where cells are set.
    m_cells.reserve(
        std::min(static_cast<size_t>(rows) * static_cast<size_t>(columns), MostCellsReserved));
}

// A row's room is made when its first cell is set and moves to the end of
// m_cells when a cell beyond it is set, leaving the old room unused.
TextRef& WorksheetData::cellRoom(int row, int column)
{
    const auto r = static_cast<size_t>(row);
    if (r >= m_rows.size())
        m_rows.resize(r + 1);
    RowCells& cells = m_rows[r];
    if (column >= cells.room) {
        // Doubling keeps a row that is filled from left to right from moving at each cell. With
        // room 10 and 10 columns per row, setting column 10 gives max(11, 10, 20) = 20.
        const int room = std::min(
            MaxColumns, std::max({column + 1, m_columnsPerRow, 2 * static_cast<int>(cells.room)}));
        const size_t first = m_cells.size();
        m_cells.insert(m_cells.end(), static_cast<size_t>(room), TextRef{});
        // The insert may have moved the array, so the row is found again by index. The returned
        // reference likewise lasts only until m_cells next grows.
        std::copy_n(m_cells.begin() + cells.first, cells.length, m_cells.begin() + first);
        cells.first = static_cast<uint32_t>(first);
        cells.room = static_cast<uint16_t>(room);
    }
    if (column >= cells.length)
        cells.length = static_cast<uint16_t>(column + 1);
    return m_cells[cells.first + static_cast<size_t>(column)];
}

void WorksheetData::setCell(int row, int column, TextRef text)
{
    const auto r = static_cast<size_t>(row);
    // Clearing a cell that is not held needs no room. A held cell goes on, so that its old text
    // leaves m_shownUnits.
    if (text.length == 0 && (r >= m_rows.size() || column >= m_rows[r].length))
        return;
    TextRef& cell = cellRoom(row, column);
    // The lengths are unsigned, so they are cast first: replacing 5 units by 3 must add -2.
    m_shownUnits += static_cast<qsizetype>(text.length) - static_cast<qsizetype>(cell.length);
    cell = text;
}

void WorksheetData::setCell(int row, int column, QStringView text)
{
    setCell(row, column, m_texts.add(text));
}

void WorksheetData::dropUnusedTexts()
{
    // With 1,000,000 units shown, nothing is copied until the store holds more than 3,048,576. The
    // fixed part spares small sheets from frequent copying.
    if (m_texts.size() <= 2 * m_shownUnits + UnusedTextsKept)
        return;
    TextStore kept;
    kept.reserve(m_shownUnits);
    // Cells that showed one text still share one copy of it.
    std::unordered_map<uint64_t, TextRef> moved;
    for (const RowCells& cells : m_rows) {
        // Room that a row has left behind is not visited; its old references are not read again.
        for (size_t c = cells.first; c < cells.first + cells.length; ++c) {
            TextRef& text = m_cells[c];
            if (text.length == 0)
                continue;
            // Offset and length together name a text, as two texts may start at the same place.
            const uint64_t key = (uint64_t(text.offset) << 32) | text.length;
            const auto [it, added] = moved.try_emplace(key);
            if (added)
                it->second = kept.add(m_texts.view(text));
            text = it->second;
        }
    }
    m_texts = std::move(kept);
}

int WorksheetData::rowCount() const
{
    // A row's length may include cells cleared since, so the texts themselves are checked, from
    // the last row back.
    for (int r = static_cast<int>(m_rows.size()); r > 0; --r) {
        for (int c = 0; c < rowLength(r - 1); ++c) {
            if (!text(r - 1, c).isEmpty())
                return r;
        }
    }
    return 0;
}

int WorksheetData::columnCount() const
{
    int count = 0;
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        // Only columns beyond the best so far are looked at, since others cannot raise the count.
        for (int c = rowLength(r); c > count; --c) {
            if (!text(r, c - 1).isEmpty()) {
                count = c;
                break;
            }
        }
    }
    return count;
}

uint16_t WorksheetData::columnWidth(int column) const
{
    // A negative column becomes a huge index here and gets the default width.
    const auto c = static_cast<size_t>(column);
    return c < m_columnWidths.size() ? m_columnWidths[c] : 0;
}

void WorksheetData::setColumnWidth(int column, uint16_t width)
{
    const auto c = static_cast<size_t>(column);
    if (c >= m_columnWidths.size())
        m_columnWidths.resize(c + 1, 0);
    m_columnWidths[c] = width;
}

void WorksheetData::autoFitColumns()
{
    // columnCount() covers every non-empty cell, so the index below stays in range. Columns
    // without a value keep 0, and widths set before are replaced.
    std::vector<uint16_t> widths(static_cast<size_t>(columnCount()), 0);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        for (int c = 0; c < rowLength(r); ++c) {
            const QStringView value = text(r, c);
            if (!value.isEmpty())
                widths[static_cast<size_t>(c)] =
                    std::max(widths[static_cast<size_t>(c)], autoFitWidth(value));
        }
    }
    m_columnWidths = std::move(widths);
}

uint16_t autoFitWidth(QStringView text)
{
    // A spreadsheet shows at most 255 characters' width in a column.
    constexpr int maxUnits = 255 * 256;
    int units = 256; // the margin
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is one character and is measured once; a lone surrogate counts as a
        // narrow one.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        // One narrow and one wide character give 256 + 256 + 512 = 1024 with the margin.
        units += isWide(c) ? 512 : 256;
        // The cap of 65280 fits uint16_t, and stopping here also spares the rest of a long text.
        if (units >= maxUnits)
            return maxUnits;
    }
    return static_cast<uint16_t>(units);
}

} // namespace kalvento::sheet
