#pragma once

namespace kalvento::intellicad {

class OutlineGrid;

// Builds the folder tree anew in `grid`: the root row "Den här datorn", and
// below it one collapsed row per mounted volume, each over a placeholder row
// so that it can be opened before its folders are read. The root becomes the
// current row; no row is bold.
void SetupTreeView(OutlineGrid& grid);

} // namespace kalvento::intellicad
