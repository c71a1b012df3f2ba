#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>

namespace kalvento::intellicad {

// The folder tree's grid: a flat list of rows, one column, no fixed rows,
// driven as an outline. A row belongs to the nearest node row (IsSubtotal)
// above it whose outline level is lower; a collapsed node (IsCollapsed 2)
// hides the rows that belong to it and theirs in turn. Every operation is a plain
// method, so the tree's routines run without a screen; OutlineGridView shows
// the rows.
//
// Row numbers outside the grid are ignored by every setter and read as an
// empty row by every getter.
class OutlineGrid : public QObject {
    Q_OBJECT

public:
    static constexpr qint16 Expanded = 0;
    static constexpr qint16 Collapsed = 2;

    explicit OutlineGrid(QObject* parent = nullptr);

    qint32 rows() const { return static_cast<qint32>(m_rows.size()); }

    // Inserts a row with `text` before `index`, or appends it when `index` is
    // -1 (or the number of rows). The new row is level 0, no node, expanded,
    // without data, picture or bold type. Returns its row number, -1 when
    // `index` lies outside the grid.
    qint32 addItem(const QString& text, qint32 index = -1);
    void removeItem(qint32 row);
    void clear(); // removes every row

    QString text(qint32 row) const;
    void setText(qint32 row, const QString& text);

    // The row's folder; empty for a row without one.
    QString RowData(qint32 row) const;
    void setRowData(qint32 row, const QString& data);

    bool IsSubtotal(qint32 row) const;
    void setIsSubtotal(qint32 row, bool node);

    qint16 RowOutlineLevel(qint32 row) const;
    void setRowOutlineLevel(qint32 row, qint16 level);

    // The name of the picture shown in the row ("imgFolder"); empty for none.
    QString picture(qint32 row) const;
    void setPicture(qint32 row, const QString& picture);

    bool isBold(qint32 row) const;
    void setBold(qint32 row, bool bold);
    void clearBold(); // every row

    qint16 IsCollapsed(qint32 row) const;
    // Raises beforeCollapse(row, state, cancel) and, unless a handler set
    // cancel, gives the row the state.
    void setIsCollapsed(qint32 row, qint16 state);

    // Collapses the whole outline to `level`: nodes above that level are
    // expanded, the others collapsed. Raised as one beforeCollapse for row -1.
    void outline(qint16 level);

    // True when a collapsed node above the row hides it.
    bool isRowHidden(qint32 row) const;

    // The current row (-1 in an empty grid).
    qint32 row() const { return m_row; }
    void setRow(qint32 row);
    // Makes `row` the current row and brings it into view.
    void select(qint32 row);

    // 0 while the tree is rebuilt, 1 while rows are inserted, 2 otherwise. A
    // view shows structural changes when the mode returns to 2.
    int updateMode() const { return m_updateMode; }
    void setUpdateMode(int mode);

    // The grid's left edge within its frame, in twips.
    double left() const { return m_left; }
    void setLeft(double twips);

    // What a view reports of the user's input; the handlers listen.
    void raiseKeyDown(int keyCode, int shift) { Q_EMIT keyDown(keyCode, shift); }
    void raiseKeyUp(int keyCode, int shift) { Q_EMIT keyUp(keyCode, shift); }
    void raiseMouseUp(int button, int shift, QPoint screenPosition)
    {
        Q_EMIT mouseUp(button, shift, screenPosition);
    }
    void raiseDblClick() { Q_EMIT dblClick(); }

Q_SIGNALS:
    // Before a row is expanded (state 0) or collapsed (state 2), for the
    // user's clicks and for the program's own changes alike; row -1 stands
    // for the whole outline. A handler sets cancel to stop the change.
    void beforeCollapse(qint32 row, qint16 state, bool& cancel);
    // Key codes and shift states as the platform-neutral key numbers (37 left,
    // 38 up, 39 right, 40 down, 32 space; shift 1, ctrl 2, alt 4).
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    // Button 1 left, 2 right, 4 middle; the position on the screen, in pixels.
    void mouseUp(int button, int shift, QPoint screenPosition);
    void dblClick();

    // For the view.
    void structureChanged();           // rows inserted or removed, or a level or node flag changed
    void rowChanged(qint32 row);       // text, picture or bold type
    void collapsedChanged(qint32 row); // -1: several rows
    void currentRowChanged(qint32 row);
    void showRowRequested(qint32 row);
    void updateModeChanged(int mode);
    void leftChanged(double twips);

private:
    struct Row {
        QString text;
        QString data;
        QString picture;
        qint16 level = 0;
        qint16 collapsed = Expanded;
        bool node = false;
        bool bold = false;
    };

    bool valid(qint32 row) const { return row >= 0 && row < rows(); }

    QVector<Row> m_rows;
    qint32 m_row = -1;
    int m_updateMode = 2;
    double m_left = 0;
};

} // namespace kalvento::intellicad
