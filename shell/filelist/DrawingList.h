#pragma once

#include "shell/filelist/DrawingListing.h"

#include <QStringList>
#include <QTableWidget>
#include <QVector>

namespace kalvento {

// The drawing list fgFiles. Its rows are counted as the grid counts them: row
// 0 is the header row, drawings from row 1. Rows are selected like the lines
// of a multiple-choice list box; the selected rows are the drawing selection
// that the jobs read. Columns can be widened by dragging (not below the
// minimum width), a header click sorts by that column and shows the direction,
// and no cell can be edited.
class DrawingList final : public QTableWidget {
    Q_OBJECT

public:
    // The minimum column width, in twips.
    static constexpr int MinColumnWidth = 700;
    // The width of a column without a stored width, in twips.
    static constexpr int DefaultColumnWidth = 960;

    explicit DrawingList(QWidget* parent = nullptr);

    // Sets the column count and the widths, in twips, from a list such as
    // "500,2000,2000,1200,700"; a column without an entry (or with one that is
    // not a number) gets DefaultColumnWidth.
    void setColumnWidthsTwips(int columns, const QString& widths);
    // The widths of all columns, in twips, joined by ",".
    QString columnWidthsTwips() const;
    int columnWidthTwips(int column) const;

    // The final column set-up: six columns, the check-box column 0, the
    // headers and the alignments; the last column fills the remaining width.
    void setupColumns();

    // Back to the header row alone; then one row per drawing.
    void clearRows();
    void addRow(const DrawingRow& drawing);

    // Grid rows (the header row included), their texts and row data.
    int gridRows() const { return rowCount() + 1; }
    QString gridText(int row, int column) const;
    int rowData(int row) const;
    // The selected drawing rows, in the order the list shows them.
    QVector<int> selectedGridRows() const;

    void selectAllDrawings();
    void deselectAllDrawings();

    void sortByHeader(int column);

Q_SIGNALS:
    // The right mouse button was released over the list (or the keyboard
    // asked for the popup), at this screen position.
    void popupRequested(const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyAlignment(int column);
    QVector<Qt::Alignment> m_alignment;
    bool m_userResizes = true; // false while the program sets the widths
    int m_sortColumn = -1;     // none: the rows stand in the order they were added
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace kalvento
