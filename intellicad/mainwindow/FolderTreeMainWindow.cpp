#include "intellicad/mainwindow/FolderTreeMainWindow.h"

#include "intellicad/TreePopup.h"
#include "intellicad/mainwindow/CommandBarPopups.h"
#include "intellicad/pane/FolderTreePane.h"
#include "shell/commands/FolderRefresh.h"
#include "shell/filelist/FolderPane.h"
#include "shell/mainwindow/frmMain.h"

namespace kalvento::intellicad {

namespace {

FolderPane* makeFolderTreePane(QWidget* parent)
{
    auto* pane = new FolderTreePane(parent);
    // The factory runs while the main window makes its controls: its command
    // bars are there already.
    auto* window = qobject_cast<frmMain*>(parent ? parent->window() : nullptr);
    if (!window)
        return pane;
    pane->setPopupMenus(std::make_unique<CommandBarPopups>(*window->commandBars()));
    return pane;
}

} // namespace

void installFolderTreeMainWindow()
{
    setFolderPaneFactory(&makeFolderTreePane);
    // "Uppdatera" rebuilds the tree of whichever main window runs it; the
    // layout reset makes a new window with a new pane.
    setFolderRefreshHook([](frmMain& window) {
        if (auto* pane = dynamic_cast<FolderTreePane*>(window.folderPane()))
            pane->RefreshTree();
    });
}

} // namespace kalvento::intellicad
