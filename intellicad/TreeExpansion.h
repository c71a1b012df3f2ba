#pragma once

#include <QtGlobal>

namespace kalvento::intellicad {

class OutlineGrid;

// The before-expand rule of the folder tree: refuses a change of the whole
// outline (row -1), and reads the sub-folders of a node that is expanded for
// the first time (its row is followed by an empty placeholder row). Does
// nothing while the tree is rebuilt (update mode 0).
void TreeBeforeExpand(OutlineGrid& grid, qint32 row, qint16 state, bool& cancel);

// Inserts the sub-folders of the folder in the RowData of `row` below it, in
// name order, each as a collapsed node over a placeholder row, and makes
// `row` the current row. A folder that does not exist or cannot be read gets
// no rows and leaves the grid as it was. At most 32767 sub-folders are read.
void ExpandRow(OutlineGrid& grid, qint32 row);

} // namespace kalvento::intellicad
