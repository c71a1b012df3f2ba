#include "intellicad/TreeFileList.h"

#include "engine/state/SharedState.h"
#include "intellicad/OutlineGrid.h"

namespace kalvento::intellicad {

void FillFileList(const OutlineGrid& fgTree, const ListDrawings& listDrawings)
{
    const QString folder = fgTree.RowData(fgTree.row());
    if (listDrawings)
        listDrawings(folder.isEmpty() ? QStringLiteral("/") : folder);
    // Last, so that a listing that keeps a folder of its own ("/" for the
    // computer) leaves the row's folder behind.
    shared().CurrentFolder = folder;
}

} // namespace kalvento::intellicad
