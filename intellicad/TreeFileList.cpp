/*
 * Stores the folder of the tree's current row in the shared state before the listing callback
 * runs, so the callback finds CurrentFolder already changed.
 */
#include "intellicad/TreeFileList.h"

#include "engine/state/SharedState.h"
#include "intellicad/OutlineGrid.h"

namespace kalvento::intellicad {

void FillFileList(const OutlineGrid& fgTree, const ListDrawings& listDrawings)
{
    const QString folder = fgTree.RowData(fgTree.row());
    shared().CurrentFolder = folder;
    if (listDrawings)
        listDrawings(folder.isEmpty() ? QStringLiteral("/") : folder);
}

} // namespace kalvento::intellicad
