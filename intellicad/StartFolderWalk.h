#pragma once

#include <QString>

#include <functional>

namespace kalvento::intellicad {

class OutlineGrid;

// The start-up walk over a freshly built tree toward the stored start folder.
// Every row is made current in turn, rows inserted on the way included. A
// row whose folder, in upper case, occurs in the start folder, in upper case,
// turns bold; when it is not exactly the start folder it is filled (its
// placeholder replaced by its sub-folders) and opened, otherwise it is made
// current and `fillFileList` lists it. The walk ends with the last row
// current. Rows beyond 32767 are not visited.
void WalkToStartFolder(OutlineGrid& fgTree, const QString& startFolder,
                       const std::function<void()>& fillFileList);

} // namespace kalvento::intellicad
