/*
 * Shows the grid as a tree and sends the user's input back to it. Collapsed states flow from the
 * grid through the model's signals into the view; a click on a node button goes to the grid first,
 * and the view follows when the change is reported back. The current row flows both ways, and
 * m_syncing keeps one direction from echoing into the other. While the model waits for a rebuild
 * its rows may not match the grid's, so current row and scrolling are left alone until then.
 */
#include "intellicad/ui/OutlineGridView.h"

#include "forms/Twips.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/ui/InputNumbers.h"
#include "intellicad/ui/OutlineTreeModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kalvento::intellicad {

namespace {

// Keys the tree view would use to open, close or select rows on its own.
bool isOutlineKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Asterisk:
        return true;
    default:
        return false;
    }
}

} // namespace

OutlineGridView::OutlineGridView(OutlineGrid& grid, QWidget* parent)
    : QTreeView(parent), m_grid(grid), m_model(new OutlineTreeModel(grid, this))
{
    setObjectName(QStringLiteral("fgTree"));
    setAccessibleName(QStringLiteral("fgTree"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setItemsExpandable(false); // the grid decides
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(m_model);

    // A model reset drops the view's expanded items and its current item, so both are put back
    // after a rebuild.
    connect(m_model, &OutlineTreeModel::rebuilt, this, [this] {
        applyExpansion(-1);
        applyCurrentRow();
    });
    connect(m_model, &OutlineTreeModel::collapsedStateChanged, this, [this](qint32 row) {
        applyExpansion(row);
        applyCurrentRow();
    });
    connect(&grid, &OutlineGrid::currentRowChanged, this, [this] { applyCurrentRow(); });
    connect(&grid, &OutlineGrid::showRowRequested, this, &OutlineGridView::showRow);
    // Only the horizontal place follows the grid; the view keeps its own y.
    connect(&grid, &OutlineGrid::leftChanged, this,
            [this](double twips) { move(twipsToPixels(twips), y()); });
    // The model made its first rebuild in its constructor, before the connections above existed,
    // so that state is fetched here.
    applyExpansion(-1);
    applyCurrentRow();
}

// Copies collapsed states from the model into the view: of one row, or of all nodes when gridRow
// is negative.
void OutlineGridView::applyExpansion(qint32 gridRow)
{
    if (gridRow >= 0) {
        const QModelIndex index = m_model->indexOfRow(gridRow);
        if (index.isValid())
            setExpanded(index, !m_model->isCollapsed(gridRow));
        return;
    }
    // Opening and closing nodes can shift the scroll position, so it is saved and put back
    // afterwards.
    const int scroll = verticalScrollBar()->value();
    for (qint32 row = 0; row < m_grid.rows(); ++row) {
        if (m_model->isNode(row))
            setExpanded(m_model->indexOfRow(row), !m_model->isCollapsed(row));
    }
    verticalScrollBar()->setValue(scroll);
}

// A current row hidden under a collapsed node is shown on the outermost
// collapsed node above it.
QModelIndex OutlineGridView::shownIndexOf(qint32 gridRow) const
{
    QModelIndex shown = m_model->indexOfRow(gridRow);
    // Runs up to the top level instead of stopping at the first collapsed node: with rows 1 and 3
    // both collapsed above row 5, shown goes from 5 to 3 to 1.
    for (QModelIndex above = shown.parent(); above.isValid(); above = above.parent()) {
        if (m_model->isCollapsed(m_model->gridRow(above)))
            shown = above;
    }
    return shown;
}

void OutlineGridView::applyCurrentRow()
{
    if (m_syncing || m_model->isPending())
        return;
    // Setting the current item calls currentChanged. Without the flag, a current row hidden under
    // a collapsed node would be replaced in the grid by the node that stands in for it.
    m_syncing = true;
    const QModelIndex shown = shownIndexOf(m_grid.row());
    if (shown.isValid())
        setCurrentIndex(shown);
    else
        selectionModel()->clear();
    m_syncing = false;
}

void OutlineGridView::showRow(qint32 gridRow)
{
    if (m_model->isPending())
        return;
    const QModelIndex shown = shownIndexOf(gridRow);
    if (shown.isValid())
        scrollTo(shown);
}

void OutlineGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    // The grid may answer setRow with currentRowChanged, which leads to applyCurrentRow; the flag
    // turns that call away, since the view is already on this row.
    m_syncing = true;
    m_grid.setRow(m_model->gridRow(current));
    m_syncing = false;
}

QRect OutlineGridView::buttonRect(qint32 gridRow) const
{
    const QModelIndex index = m_model->indexOfRow(gridRow);
    if (!index.isValid() || m_model->rowCount(index) == 0)
        return {};
    const QRect item = visualRect(index);
    if (!item.isValid())
        return {};
    const int size = 9;
    // The button is centred in the indentation step left of the item: with the item at x = 40 and
    // an indentation of 20 the centre is 30, and the 9-pixel square covers 26 to 34.
    const int centreX = item.left() - indentation() / 2;
    return QRect(centreX - size / 2, item.center().y() - size / 2, size, size);
}

// The whole indentation step left of the item counts as the button, so the target is larger than
// the drawn box. With the item at x = 40 and an indentation of 20, x from 20 to 39 hits. Rows
// without children have no button and give -1.
qint32 OutlineGridView::buttonRowAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || m_model->rowCount(index) == 0)
        return -1;
    const QRect item = visualRect(index);
    const bool onButton = position.x() >= item.left() - indentation() && position.x() < item.left();
    return onButton ? m_model->gridRow(index) : -1;
}

// Asks the grid for the opposite state and leaves the view's expansion untouched. The result tells
// whether a button was hit, not whether the state changed, so a refused change still uses up the
// click.
bool OutlineGridView::toggleButtonAt(const QPoint& position)
{
    const qint32 row = buttonRowAt(position);
    if (row < 0)
        return false;
    m_grid.setIsCollapsed(row, m_grid.IsCollapsed(row) == OutlineGrid::Collapsed
                                   ? OutlineGrid::Expanded
                                   : OutlineGrid::Collapsed);
    return true;
}

void OutlineGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && toggleButtonAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void OutlineGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // Reported for presses that hit a node button too. The position is in screen pixels, as a
    // popup request needs it.
    m_grid.raiseMouseUp(buttonNumber(event->button()), shiftState(event->modifiers()),
                        event->globalPosition().toPoint());
}

void OutlineGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a button is a second click on it.
    if (event->button() == Qt::LeftButton && toggleButtonAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
    m_grid.raiseDblClick();
}

// The grid hears of the key before the view acts on it, so for an arrow key its handlers still
// find the old current row, while the release comes after the move. Outline keys stop here, or
// QTreeView would handle them itself.
void OutlineGridView::keyPressEvent(QKeyEvent* event)
{
    m_grid.raiseKeyDown(keyNumber(event->key()), shiftState(event->modifiers()));
    if (isOutlineKey(event->key())) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void OutlineGridView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    // Holding a key down produces repeated releases; these are dropped, whereas repeated presses
    // are reported.
    if (!event->isAutoRepeat())
        m_grid.raiseKeyUp(keyNumber(event->key()), shiftState(event->modifiers()));
}

void OutlineGridView::drawBranches(QPainter* painter, const QRect& rect,
                                   const QModelIndex& index) const
{
    const int indent = indentation();
    int depth = 0;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        ++depth;
    const auto hasNextSibling = [](const QModelIndex& i) {
        return i.sibling(i.row() + 1, 0).isValid();
    };
    // The middle of a level's indentation step: with rect.left() at 0 and an indent of 20, level 0
    // lies at x = 10 and level 2 at x = 50.
    const auto lineX = [&](int level) {
        return rect.left() + level * indent + indent / 2;
    };
    const int midY = rect.center().y();

    painter->save();
    QPen line(palette().color(QPalette::Mid));
    line.setStyle(Qt::DotLine);
    painter->setPen(line);

    // The lines of the nodes above that go on below this row.
    int level = depth - 1;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent(), --level) {
        if (hasNextSibling(above))
            painter->drawLine(lineX(level), rect.top(), lineX(level), rect.bottom());
    }
    // This row's own branch.
    const int x = lineX(depth);
    // The first top-level row has nothing above it, so its line starts at mid-height; a row
    // without a next sibling has its line end there.
    const bool firstOfAll = depth == 0 && index.row() == 0;
    painter->drawLine(x, firstOfAll ? midY : rect.top(), x,
                      hasNextSibling(index) ? rect.bottom() : midY);
    painter->drawLine(x, midY, rect.left() + (depth + 1) * indent - 2, midY);

    if (model()->rowCount(index) > 0) {
        // With a one-pixel pen drawRect also covers the right and bottom edges, so this box fills
        // the same 9 pixels as buttonRect.
        const QRect box(x - 4, midY - 4, 8, 8);
        painter->setPen(QPen(palette().color(QPalette::Dark)));
        painter->fillRect(box, palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->setPen(QPen(palette().color(QPalette::Text)));
        painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
        // The second stroke turns the minus of an open node into the plus of a closed one.
        if (!isExpanded(index))
            painter->drawLine(x, box.top() + 2, x, box.bottom() - 2);
    }
    painter->restore();
}

} // namespace kalvento::intellicad
