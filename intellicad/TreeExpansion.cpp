/*
 * Fills the folder tree step by step: a folder's sub-folders are read when its node is first
 * expanded. Each inserted node gets an empty placeholder row one level deeper, which gives it
 * something to expand and marks it as unread. The before-expand check looks for that empty row,
 * removes it and has the real names inserted in its place.
 */
#include "intellicad/TreeExpansion.h"

#include "engine/files/AppPaths.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/state/SharedState.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/SubFolders.h"
#include "intellicad/TreePictures.h"

#include <QFileInfo>

namespace kalvento::intellicad {

void TreeBeforeExpand(OutlineGrid& grid, qint32 row, qint16 state, bool& cancel)
{
    if (grid.updateMode() == 0)
        return;
    if (row < 0) {
        cancel = true;
        return;
    }
    if (state == OutlineGrid::Collapsed)
        return;
    // The last row has no follower, so the reads of row + 1 below stay in range.
    if (row >= grid.rows() - 1)
        return;
    if (!grid.IsSubtotal(row))
        return;
    if (!grid.text(row + 1).isEmpty())
        return; // read before
    grid.removeItem(row + 1);
    ExpandRow(grid, row);
}

void ExpandRow(OutlineGrid& grid, qint32 row)
{
    if (row < 0 || row >= grid.rows())
        return;
    const QString path = grid.RowData(row);
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir() || !folder.isReadable())
        return;

    // Outside mode 2 the view's model only notes that rows changed, so the return to 2 below costs
    // one rebuild instead of one per row.
    grid.setUpdateMode(1);
    mainWindow().setBusyPointer(true);

    qint32 index = row + 1;
    const qint16 level = static_cast<qint16>(grid.RowOutlineLevel(row) + 1);
    for (const QString& name : SubFolderNames(path)) {
        const qint32 node = grid.addItem(name, index);
        grid.setIsSubtotal(node, true);
        grid.setRowOutlineLevel(node, level);
        shared().CurrentIcon = imgFolder;
        grid.setPicture(node, shared().CurrentIcon);
        grid.setRowData(node, joinPath(path, name));
        const qint32 placeholder = grid.addItem(QString(), node + 1);
        grid.setRowOutlineLevel(placeholder, static_cast<qint16>(level + 1));
        // Steps over the pair just added: below row 4 the first folder and its placeholder take
        // rows 5 and 6, the next pair starts at 7.
        index = placeholder + 1;
        // Every new folder starts collapsed over its placeholder.
        grid.setIsCollapsed(node, OutlineGrid::Collapsed);
    }

    mainWindow().setBusyPointer(false);
    grid.setUpdateMode(2);
    grid.setRow(row);
}

} // namespace kalvento::intellicad
