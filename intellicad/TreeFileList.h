#pragma once

#include <QString>

#include <functional>

namespace kalvento::intellicad {

class OutlineGrid;

// Lists the drawings of one folder in the drawing list: cuts the list back to
// its header row and fills it from the folder's "*.dwg" files.
using ListDrawings = std::function<void(const QString& folder)>;

// The file-list filling of the folder-tree build: the folder is the RowData
// of the tree's current row; CurrentFolder takes it, then `listDrawings`
// lists it. A row without a folder (the root row, a placeholder) gives the
// empty text: CurrentFolder becomes empty and the root folder "/" is listed,
// so that a job joining "" + "/" + name opens the listed drawings.
void FillFileList(const OutlineGrid& fgTree, const ListDrawings& listDrawings);

} // namespace kalvento::intellicad
