#pragma once

#include <functional>

namespace kalvento {

class frmMain;

// What command 911 ("Uppdatera") does to the main window: a deliverable whose
// folder pane lists drives and folders of its own refreshes and rebuilds it.
// The deliverable sets it once at start-up; it stays for every main window
// made later (the layout reset makes a new one). Unset, the command does
// nothing.
using FolderRefreshHook = std::function<void(frmMain& window)>;
void setFolderRefreshHook(FolderRefreshHook hook); // empty: back to nothing
void runFolderRefreshHook(frmMain& window);

} // namespace kalvento
