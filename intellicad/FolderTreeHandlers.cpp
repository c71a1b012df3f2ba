/*
 * Turns the folder tree's key, mouse and collapse signals into changes of the grid and refills of
 * the file list. The key and double-click handlers read no folders themselves: they call
 * setIsCollapsed, whose beforeCollapse signal comes back to fgTree_BeforeCollapse and goes on to
 * TreeBeforeExpand. The grid and the popup menus are held by reference, so they must live as long
 * as these handlers are in use.
 */
#include "intellicad/FolderTreeHandlers.h"

#include "intellicad/OutlineGrid.h"
#include "intellicad/TreeExpansion.h"

#include <utility>

namespace kalvento::intellicad {

FolderTreeHandlers::FolderTreeHandlers(OutlineGrid& fgTree, std::function<void()> fillFileList,
                                       PopupMenus& popupMenus, QObject* parent)
    : QObject(parent), m_fgTree(fgTree), m_fillFileList(std::move(fillFileList)),
      m_popupMenus(popupMenus)
{
    // The cancel flag is a reference that the grid reads as soon as the signal returns, so the
    // handler must run as a direct call; a queued one would answer too late.
    connect(&fgTree, &OutlineGrid::beforeCollapse, this,
            &FolderTreeHandlers::fgTree_BeforeCollapse);
    connect(&fgTree, &OutlineGrid::keyDown, this, &FolderTreeHandlers::fgTree_KeyDown);
    connect(&fgTree, &OutlineGrid::keyUp, this, &FolderTreeHandlers::fgTree_KeyUp);
    connect(&fgTree, &OutlineGrid::mouseUp, this, &FolderTreeHandlers::fgTree_MouseUp);
    connect(&fgTree, &OutlineGrid::dblClick, this, &FolderTreeHandlers::fgTree_DblClick);
}

void FolderTreeHandlers::fillFileList()
{
    // Calling an empty std::function throws, so without a callback nothing is listed.
    if (m_fillFileList)
        m_fillFileList();
}

void FolderTreeHandlers::fgTree_BeforeCollapse(qint32 row, qint16 state, bool& cancel)
{
    TreeBeforeExpand(m_fgTree, row, state, cancel);
}

void FolderTreeHandlers::fgTree_KeyDown(int keyCode, int)
{
    switch (keyCode) {
    case KeyLeft:
        // Without a current row, row() is -1 and setIsCollapsed does nothing.
        m_fgTree.setIsCollapsed(m_fgTree.row(), OutlineGrid::Collapsed);
        break;
    case KeyRight:
        // The before-expand rule fills a node that was not read yet.
        m_fgTree.setIsCollapsed(m_fgTree.row(), OutlineGrid::Expanded);
        break;
    case KeySpace:
        fillFileList();
        break;
    default:
        break;
    }
}

void FolderTreeHandlers::fgTree_KeyUp(int keyCode, int)
{
    // The grid has moved the current row already; the bold row stays.
    if (keyCode == KeyUp || keyCode == KeyDown)
        fillFileList();
}

void FolderTreeHandlers::fgTree_MouseUp(int button, int, QPoint screenPosition)
{
    if (button == LeftButton) {
        // FillFileList cuts the drawing list back to its header row first.
        fillFileList();
        // setBold does not unmark other rows, so the old mark is cleared first and the current row
        // ends up as the only bold one.
        m_fgTree.clearBold();
        m_fgTree.setBold(m_fgTree.row(), true);
    } else if (button == RightButton) {
        m_popupMenus.showPopup(TreePopup(screenPosition));
    }
}

void FolderTreeHandlers::fgTree_DblClick()
{
    const qint32 row = m_fgTree.row();
    if (m_fgTree.IsCollapsed(row) == OutlineGrid::Collapsed)
        m_fgTree.setIsCollapsed(row, OutlineGrid::Expanded);
    else
        m_fgTree.setIsCollapsed(row, OutlineGrid::Collapsed);
}

} // namespace kalvento::intellicad
