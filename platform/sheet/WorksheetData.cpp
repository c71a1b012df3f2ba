#include "platform/sheet/WorksheetData.h"

#include <algorithm>

namespace kalvento::sheet {

namespace {

const QString& emptyText()
{
    static const QString empty;
    return empty;
}

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

const QString& WorksheetData::cell(int row, int column) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return emptyText();
    const auto& cells = m_rows[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= cells.size())
        return emptyText();
    return cells[static_cast<size_t>(column)];
}

void WorksheetData::reserve(int rows, int columns)
{
    m_rows.resize(std::max(m_rows.size(), static_cast<size_t>(rows)));
    m_columnsPerRow = static_cast<size_t>(columns);
}

void WorksheetData::setCell(int row, int column, const QString& text)
{
    const auto r = static_cast<size_t>(row);
    const auto c = static_cast<size_t>(column);
    if (text.isEmpty() && (r >= m_rows.size() || c >= m_rows[r].size()))
        return;
    if (r >= m_rows.size())
        m_rows.resize(r + 1);
    auto& cells = m_rows[r];
    if (c >= cells.size()) {
        if (cells.capacity() == 0)
            cells.reserve(std::max(c + 1, m_columnsPerRow));
        cells.resize(c + 1);
    }
    cells[c] = text;
}

int WorksheetData::rowCount() const
{
    for (size_t r = m_rows.size(); r > 0; --r) {
        const auto& cells = m_rows[r - 1];
        if (std::any_of(cells.begin(), cells.end(), [](const QString& t) { return !t.isEmpty(); }))
            return static_cast<int>(r);
    }
    return 0;
}

int WorksheetData::columnCount() const
{
    size_t count = 0;
    for (const auto& cells : m_rows) {
        for (size_t c = cells.size(); c > count; --c) {
            if (!cells[c - 1].isEmpty()) {
                count = c;
                break;
            }
        }
    }
    return static_cast<int>(count);
}

uint16_t WorksheetData::columnWidth(int column) const
{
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
    std::vector<uint16_t> widths(static_cast<size_t>(columnCount()), 0);
    for (const auto& cells : m_rows) {
        for (size_t c = 0; c < cells.size(); ++c) {
            if (!cells[c].isEmpty())
                widths[c] = std::max(widths[c], autoFitWidth(cells[c]));
        }
    }
    m_columnWidths = std::move(widths);
}

uint16_t autoFitWidth(const QString& text)
{
    // A spreadsheet shows at most 255 characters' width in a column.
    constexpr int maxUnits = 255 * 256;
    int units = 256; // the margin
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        units += isWide(c) ? 512 : 256;
        if (units >= maxUnits)
            return maxUnits;
    }
    return static_cast<uint16_t>(units);
}

} // namespace kalvento::sheet
