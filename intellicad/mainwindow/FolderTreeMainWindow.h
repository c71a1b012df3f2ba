#pragma once

namespace kalvento::intellicad {

// Makes every main window made from now on the folder-tree build's: the
// grid folder tree fgTree in the place of the folder pane, walked open at
// load toward the stored folder, its popup shown through the window's
// command bars, and command 911 ("Uppdatera") rebuilding it. The folder-tree
// program calls it once before it starts.
void installFolderTreeMainWindow();

} // namespace kalvento::intellicad
