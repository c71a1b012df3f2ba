#pragma once

#include <QString>

#include <functional>

namespace kalvento::intellicad {

class OutlineGrid;

// Lists the drawings of one folder in the drawing list: cuts the list back to
// its header row and fills it from the folder's "*.dwg" files. An empty
// folder text stands for the root folder "/" (joined as "" + "/" + name).
using ListDrawings = std::function<void(const QString& folder)>;

// The file-list filling of the folder-tree build: the folder is the RowData
// of the tree's current row (empty text for the root row and placeholders);
// CurrentFolder takes it, then `listDrawings` lists it.
void FillFileList(const OutlineGrid& fgTree, const ListDrawings& listDrawings);

} // namespace kalvento::intellicad
