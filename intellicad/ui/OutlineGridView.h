#pragma once

#include <QTreeView>

namespace kalvento::intellicad {

class OutlineGrid;
class OutlineTreeModel;

// Shows an OutlineGrid as a tree with outline buttons and lines, row pictures
// and bold rows; rows under a collapsed node are hidden. The view changes
// nothing by itself: a click on a node's button asks the grid to change the
// node's collapsed state (which raises its before-expand notification), and
// keys, mouse releases and double clicks are passed to the grid's
// notifications. Only the moves of the current row (mouse press, arrow
// keys, page keys) are the view's own. The grid must outlive the view.
class OutlineGridView : public QTreeView {
    Q_OBJECT

public:
    explicit OutlineGridView(OutlineGrid& grid, QWidget* parent = nullptr);

    OutlineGrid& grid() const { return m_grid; }
    OutlineTreeModel& treeModel() const { return *m_model; }

    // Where the node button of a grid row lies, in viewport coordinates;
    // empty when the row is not shown or has no button.
    QRect buttonRect(qint32 gridRow) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void applyExpansion(qint32 gridRow);
    void applyCurrentRow();
    void showRow(qint32 gridRow);
    QModelIndex shownIndexOf(qint32 gridRow) const;
    qint32 buttonRowAt(const QPoint& position) const;
    bool toggleButtonAt(const QPoint& position);

    OutlineGrid& m_grid;
    OutlineTreeModel* m_model;
    bool m_syncing = false;
};

} // namespace kalvento::intellicad
