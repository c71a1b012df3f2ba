/*
 * Presents the grid's flat rows, which carry only outline levels, as the parent and child
 * structure a Qt tree view needs. It works on a snapshot: m_items holds what is shown of each row
 * with its parent and position, m_children the rows under each parent. In update mode 2 the grid's
 * signals change the snapshot at once; in other modes they mark it pending, and the return to mode
 * 2 rebuilds it. Views must wait for rebuilt before they restore their own state.
 */
#include "intellicad/ui/OutlineTreeModel.h"

#include "intellicad/OutlineGrid.h"
#include "intellicad/TreePictures.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

namespace kalvento::intellicad {

namespace {

QHash<QString, QIcon> standardPictures()
{
    const QStyle* style = QApplication::style();
    if (!style)
        return {};
    return {
        {imgComputer, style->standardIcon(QStyle::SP_ComputerIcon)},
        {imgDrive, style->standardIcon(QStyle::SP_DriveHDIcon)},
        {imgNetDrive, style->standardIcon(QStyle::SP_DriveNetIcon)},
        {imgCD, style->standardIcon(QStyle::SP_DriveCDIcon)},
        {imgFloppyDrive, style->standardIcon(QStyle::SP_DriveFDIcon)},
        {imgFolder, style->standardIcon(QStyle::SP_DirIcon)},
    };
}

} // namespace

OutlineTreeModel::OutlineTreeModel(OutlineGrid& grid, QObject* parent)
    : QAbstractItemModel(parent), m_grid(grid), m_pictures(standardPictures())
{
    connect(&grid, &OutlineGrid::structureChanged, this, &OutlineTreeModel::structureChanged);
    connect(&grid, &OutlineGrid::rowChanged, this, &OutlineTreeModel::rowChanged);
    connect(&grid, &OutlineGrid::collapsedChanged, this, &OutlineTreeModel::collapsedChanged);
    connect(&grid, &OutlineGrid::updateModeChanged, this, &OutlineTreeModel::updateModeChanged);
    rebuild();
}

void OutlineTreeModel::setPictures(const QHash<QString, QIcon>& pictures)
{
    m_pictures = pictures;
    if (!m_items.isEmpty())
        Q_EMIT dataChanged(indexOfRow(0), indexOfRow(static_cast<qint32>(m_items.size() - 1)),
                           {Qt::DecorationRole});
}

// The index carries the position under the parent as its row and the grid row as its internal id,
// so gridRow can read the latter back without a search.
QModelIndex OutlineTreeModel::indexOfRow(qint32 gridRow) const
{
    if (gridRow < 0 || gridRow >= m_items.size())
        return {};
    return createIndex(m_items.at(gridRow).position, 0, quintptr(gridRow));
}

qint32 OutlineTreeModel::gridRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return static_cast<qint32>(index.internalId());
}

bool OutlineTreeModel::isCollapsed(qint32 gridRow) const
{
    return gridRow >= 0 && gridRow < m_items.size() && m_items.at(gridRow).collapsed;
}

bool OutlineTreeModel::isNode(qint32 gridRow) const
{
    return gridRow >= 0 && gridRow < m_items.size() && m_items.at(gridRow).node;
}

// The list is shifted by one to make room for the top level: entry 0 holds the rows with parent
// -1, entry 5 the children of grid row 4. The caller must have checked the range.
const QVector<qint32>& OutlineTreeModel::childrenOf(qint32 parentRow) const
{
    return m_children.at(parentRow + 1);
}

QModelIndex OutlineTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const qint32 parentRow = parent.isValid() ? gridRow(parent) : -1;
    if (parentRow + 1 >= m_children.size())
        return {};
    const QVector<qint32>& children = childrenOf(parentRow);
    if (row >= children.size())
        return {};
    return indexOfRow(children.at(row));
}

QModelIndex OutlineTreeModel::parent(const QModelIndex& child) const
{
    const qint32 row = gridRow(child);
    if (row < 0 || row >= m_items.size())
        return {};
    // A top-level row has parent -1, for which indexOfRow returns the invalid index that Qt takes
    // as the root.
    return indexOfRow(m_items.at(row).parent);
}

int OutlineTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const qint32 parentRow = parent.isValid() ? gridRow(parent) : -1;
    if (parentRow + 1 >= m_children.size())
        return 0;
    return static_cast<int>(childrenOf(parentRow).size());
}

int OutlineTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant OutlineTreeModel::data(const QModelIndex& index, int role) const
{
    const qint32 row = gridRow(index);
    if (row < 0 || row >= m_items.size())
        return {};
    const Item& item = m_items.at(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item.text;
    case Qt::DecorationRole: {
        // A picture name that is not in the table gives a row without an icon.
        const auto found = m_pictures.constFind(item.picture);
        return found == m_pictures.cend() ? QVariant() : QVariant(*found);
    }
    case Qt::FontRole:
        if (item.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return (Qt::AlignLeft | Qt::AlignVCenter).toInt();
    default:
        return {};
    }
}

Qt::ItemFlags OutlineTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Outside mode 2 the old snapshot stays in place, so a batch of inserted rows leads to a single
// rebuild.
void OutlineTreeModel::structureChanged()
{
    if (m_grid.updateMode() == 2)
        rebuild();
    else
        m_pending = true;
}

void OutlineTreeModel::rowChanged(qint32 row)
{
    // The coming rebuild reads this row anyway, and until then the row number may not fit the old
    // snapshot.
    if (m_pending)
        return;
    if (m_grid.updateMode() != 2) {
        m_pending = true;
        return;
    }
    if (row < 0 || row >= m_items.size())
        return;
    // Parent and position are left as the last rebuild set them; these three values do not affect
    // the tree's shape.
    Item& item = m_items[row];
    item.text = m_grid.text(row);
    item.picture = m_grid.picture(row);
    item.bold = m_grid.isBold(row);
    const QModelIndex changed = indexOfRow(row);
    Q_EMIT dataChanged(changed, changed);
}

void OutlineTreeModel::collapsedChanged(qint32 row)
{
    if (m_pending)
        return;
    if (m_grid.updateMode() != 2) {
        m_pending = true;
        return;
    }
    // A negative row stands for the whole outline. It is passed on unchanged in the signal, and
    // the view then refreshes all nodes.
    if (row < 0) {
        for (qint32 r = 0; r < m_items.size(); ++r)
            m_items[r].collapsed = m_grid.IsCollapsed(r) == OutlineGrid::Collapsed;
    } else if (row < m_items.size()) {
        m_items[row].collapsed = m_grid.IsCollapsed(row) == OutlineGrid::Collapsed;
    }
    Q_EMIT collapsedStateChanged(row);
}

void OutlineTreeModel::updateModeChanged(int mode)
{
    // Without a change in the meantime the snapshot still holds, and the view keeps its state.
    if (mode == 2 && m_pending)
        rebuild();
}

void OutlineTreeModel::rebuild()
{
    beginResetModel();
    const qint32 count = m_grid.rows();
    m_items.resize(count);
    // One entry more than there are rows, for the top-level list at index 0.
    m_children = QVector<QVector<qint32>>(count + 1);
    // Nodes that rows may still belong to, innermost last. A node pops the
    // nodes at its own level or deeper: no later row can belong to them.
    QVector<qint32> open;
    for (qint32 row = 0; row < count; ++row) {
        Item& item = m_items[row];
        item.text = m_grid.text(row);
        item.picture = m_grid.picture(row);
        item.bold = m_grid.isBold(row);
        item.node = m_grid.IsSubtotal(row);
        item.collapsed = m_grid.IsCollapsed(row) == OutlineGrid::Collapsed;
        const qint16 level = m_grid.RowOutlineLevel(row);
        if (item.node) {
            // With node A at level 0 and node B at level 1, a further node C at level 1 removes B
            // and keeps A, so C becomes A's child.
            while (!open.isEmpty() && m_grid.RowOutlineLevel(open.last()) >= level)
                open.removeLast();
        }
        item.parent = -1;
        // Finds the innermost open node of a lower level; without one the row stays at the top. A
        // row that is no node has closed nothing, so this may skip entries: a plain row at level 1
        // after A (0) and B (1) goes under A, while B stays open for later rows.
        for (qsizetype i = open.size() - 1; i >= 0; --i) {
            if (m_grid.RowOutlineLevel(open.at(i)) < level) {
                item.parent = open.at(i);
                break;
            }
        }
        QVector<qint32>& siblings = m_children[item.parent + 1];
        // Taken before the append, so the first child gets position 0, matching its place in the
        // list.
        item.position = static_cast<int>(siblings.size());
        siblings.append(row);
        if (item.node)
            open.append(row);
    }
    // Must be cleared before the signals below, because the view's applyCurrentRow does nothing
    // while a rebuild is pending.
    m_pending = false;
    endResetModel();
    // Sent after the reset has ended, when the new indexes are valid for the view to use.
    Q_EMIT rebuilt();
}

} // namespace kalvento::intellicad
