/*
 * Keeps the tree as a flat vector of rows, where depth is a level number and a node's subtree is
 * the run of deeper rows after it. Setters check the row number, and those that alter what is
 * shown then emit a signal for the view. Collapsing is different: listeners are asked first and
 * may refuse, or insert rows. Row numbers are plain indexes, so inserting or removing a row shifts
 * those after it.
 */
#include "intellicad/OutlineGrid.h"

namespace kalvento::intellicad {

OutlineGrid::OutlineGrid(QObject* parent) : QObject(parent) {}

qint32 OutlineGrid::addItem(const QString& text, qint32 index)
{
    if (index == -1)
        index = rows();
    // An index equal to rows() is accepted and appends.
    if (index < 0 || index > rows())
        return -1;
    Row row;
    row.text = text;
    m_rows.insert(index, row);
    Q_EMIT structureChanged();
    return index;
}

void OutlineGrid::removeItem(qint32 row)
{
    if (!valid(row))
        return;
    m_rows.remove(row);
    Q_EMIT structureChanged();
    // Keeps the current row inside the grid: with five rows and row 4 current, removing one makes
    // row 3 current. Removing the only row passes -1, which setRow accepts.
    if (m_row >= rows())
        setRow(rows() - 1);
}

void OutlineGrid::clear()
{
    m_rows.clear();
    Q_EMIT structureChanged();
    setRow(-1);
}

QString OutlineGrid::text(qint32 row) const
{
    return valid(row) ? m_rows.at(row).text : QString();
}

void OutlineGrid::setText(qint32 row, const QString& text)
{
    if (!valid(row))
        return;
    m_rows[row].text = text;
    Q_EMIT rowChanged(row);
}

QString OutlineGrid::RowData(qint32 row) const
{
    return valid(row) ? m_rows.at(row).data : QString();
}

void OutlineGrid::setRowData(qint32 row, const QString& data)
{
    if (valid(row))
        m_rows[row].data = data;
}

bool OutlineGrid::IsSubtotal(qint32 row) const
{
    return valid(row) && m_rows.at(row).node;
}

void OutlineGrid::setIsSubtotal(qint32 row, bool node)
{
    if (!valid(row))
        return;
    m_rows[row].node = node;
    Q_EMIT structureChanged();
}

qint16 OutlineGrid::RowOutlineLevel(qint32 row) const
{
    return valid(row) ? m_rows.at(row).level : qint16(0);
}

void OutlineGrid::setRowOutlineLevel(qint32 row, qint16 level)
{
    if (!valid(row))
        return;
    m_rows[row].level = level;
    Q_EMIT structureChanged();
}

QString OutlineGrid::picture(qint32 row) const
{
    return valid(row) ? m_rows.at(row).picture : QString();
}

void OutlineGrid::setPicture(qint32 row, const QString& picture)
{
    if (!valid(row))
        return;
    m_rows[row].picture = picture;
    Q_EMIT rowChanged(row);
}

bool OutlineGrid::isBold(qint32 row) const
{
    return valid(row) && m_rows.at(row).bold;
}

void OutlineGrid::setBold(qint32 row, bool bold)
{
    if (!valid(row))
        return;
    m_rows[row].bold = bold;
    Q_EMIT rowChanged(row);
}

void OutlineGrid::clearBold()
{
    for (qint32 row = 0; row < rows(); ++row) {
        // Rows that are not bold are skipped, so the view hears only of rows that change.
        if (m_rows.at(row).bold)
            setBold(row, false);
    }
}

qint16 OutlineGrid::IsCollapsed(qint32 row) const
{
    return valid(row) ? m_rows.at(row).collapsed : Expanded;
}

void OutlineGrid::setIsCollapsed(qint32 row, qint16 state)
{
    if (!valid(row))
        return;
    bool cancel = false;
    // Handlers run before the state changes, which lets them fill a node before it opens. The
    // present state is not compared, so setting it again also raises both signals.
    Q_EMIT beforeCollapse(row, state, cancel);
    // A handler may have inserted or removed rows below this one.
    if (cancel || !valid(row))
        return;
    m_rows[row].collapsed = state;
    Q_EMIT collapsedChanged(row);
}

void OutlineGrid::outline(qint16 level)
{
    bool cancel = false;
    // One question covers the whole outline; a cancel leaves all rows as they were.
    Q_EMIT beforeCollapse(-1, Collapsed, cancel);
    if (cancel)
        return;
    for (Row& row : m_rows) {
        // With level 1, a node at level 0 opens and nodes at level 1 or deeper collapse. Rows that
        // are no nodes keep their state.
        if (row.node)
            row.collapsed = row.level < level ? Expanded : Collapsed;
    }
    Q_EMIT collapsedChanged(-1);
}

bool OutlineGrid::isRowHidden(qint32 row) const
{
    if (!valid(row))
        return false;
    // The nodes above a row that own it are the nearest earlier node of each
    // lower level.
    qint16 below = m_rows.at(row).level;
    // Take rows of levels 0, 1, 2, 2, the first two being nodes and row 1 collapsed. For row 3,
    // below starts at 2; row 2 is skipped, and row 1 is lower and collapsed, so row 3 is hidden.
    // At level 0 no owner can remain and the search ends.
    for (qint32 r = row - 1; r >= 0 && below > 0; --r) {
        const Row& candidate = m_rows.at(r);
        if (!candidate.node || candidate.level >= below)
            continue;
        if (candidate.collapsed == Collapsed)
            return true;
        // Going on from the owner's level skips its siblings, so a collapsed neighbouring branch
        // hides nothing here.
        below = candidate.level;
    }
    return false;
}

void OutlineGrid::setRow(qint32 row)
{
    // -1 is let through as "no current row"; other numbers outside the grid leave the current row
    // unchanged.
    if (row != -1 && !valid(row))
        return;
    m_row = row;
    Q_EMIT currentRowChanged(row);
}

void OutlineGrid::select(qint32 row)
{
    if (!valid(row))
        return;
    setRow(row);
    Q_EMIT showRowRequested(row);
}

void OutlineGrid::setUpdateMode(int mode)
{
    m_updateMode = mode;
    Q_EMIT updateModeChanged(mode);
}

void OutlineGrid::setLeft(double twips)
{
    m_left = twips;
    Q_EMIT leftChanged(twips);
}

} // namespace kalvento::intellicad
