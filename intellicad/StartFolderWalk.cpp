/*
 * Opens the tree along the path to the start folder in one forward pass: sub-folders are inserted
 * below the row being visited, so the same loop reaches them next.
 */
#include "intellicad/StartFolderWalk.h"

#include "intellicad/OutlineGrid.h"
#include "intellicad/TreeExpansion.h"

#include <limits>

namespace kalvento::intellicad {

void WalkToStartFolder(OutlineGrid& fgTree, const QString& startFolder,
                       const std::function<void()>& fillFileList)
{
    const QString wanted = startFolder.toUpper();
    constexpr qint32 lastVisited = std::numeric_limits<qint16>::max();
    // rows() is read again on each pass because the grid grows meanwhile; row 0, the root, is
    // skipped.
    for (qint32 r = 1; r < fgTree.rows() && r <= lastVisited; ++r) {
        fgTree.select(r);
        const QString folder = fgTree.RowData(r);
        // For "/srv/cad", the folders "/" and "/srv" pass and "/usr" does not.
        if (folder.isEmpty() || !wanted.contains(folder.toUpper()))
            continue;
        fgTree.setBold(r, true);
        if (folder != startFolder) {
            fgTree.removeItem(r + 1);
            ExpandRow(fgTree, r);
            // Show the filled path opened, as far as the start folder.
            fgTree.setIsCollapsed(r, OutlineGrid::Expanded);
        } else {
            fgTree.setRow(r);
            if (fillFileList)
                fillFileList();
        }
    }
}

} // namespace kalvento::intellicad
