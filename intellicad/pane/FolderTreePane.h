#pragma once

#include "intellicad/FolderTreeHandlers.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/TreePopup.h"
#include "shell/filelist/FolderPane.h"

#include <QString>

#include <memory>

namespace kalvento::intellicad {

class OutlineGridView;

// The main window's folder pane in the folder-tree build: the outline grid
// fgTree, shown by its view and driven by the tree's handlers. The drawings of
// a folder are listed by the main window when the pane reports the folder
// (folderChanged), which it then makes CurrentFolder; the tree's popup goes to the command bars
// through setPopupMenus.
class FolderTreePane final : public FolderPane, private PopupMenus {
    Q_OBJECT

public:
    explicit FolderTreePane(QWidget* parent = nullptr);
    ~FolderTreePane() override;

    // The tree's place and size in the frame at design time, in twips.
    TwipsRect designGeometryTwips() const override;

    // At load: builds the tree and walks it open toward `startFolder`, which
    // is reported for listing when a row holds it exactly.
    void openStartFolder(const QString& startFolder) override;

    // The tree keeps its own current row, which may move on without a
    // listing: nothing to select.
    void selectAndShow(const QString&) override {}

    // The folder-tree build's FillFileList: reports the folder of the tree's
    // current row ("/" for a row without one, the computer's root folder) for
    // the main window to list, and leaves that row's folder in CurrentFolder.
    void FillFileList();

    // Command 911: the tree built anew (the root current, every drive
    // collapsed, no row bold); the drawing list stays.
    void RefreshTree();

    // The folder of the tree's current row (empty for a row without one).
    QString currentFolder() const override;

    // Where the tree's popup goes; without one, a right click shows nothing.
    void setPopupMenus(std::unique_ptr<PopupMenus> popupMenus)
    {
        m_popupMenus = std::move(popupMenus);
    }

    OutlineGrid& fgTree() { return m_fgTree; }
    OutlineGridView* view() const { return m_view; }

private:
    void showPopup(const PopupRequest& request) override;

    OutlineGrid m_fgTree;
    OutlineGridView* m_view;
    FolderTreeHandlers m_handlers;
    std::unique_ptr<PopupMenus> m_popupMenus;
};

} // namespace kalvento::intellicad
