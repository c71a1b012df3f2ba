/*
 * Joins the outline grid, its view and its handlers into one folder pane. Opening builds the rows
 * first and then walks toward the start folder; the walk and the handlers are both given
 * FillFileList as their callback, which emits folderChanged for the current row. The handlers'
 * popup requests come back to the pane, which passes them on if a target has been set.
 */
#include "intellicad/pane/FolderTreePane.h"

#include "intellicad/SetupTreeView.h"
#include "intellicad/StartFolderWalk.h"
#include "intellicad/TreeFileList.h"
#include "intellicad/ui/OutlineGridView.h"

#include <QVBoxLayout>

namespace kalvento::intellicad {

// Members are built in declaration order, so the grid exists before the view and the handlers are
// given it.
FolderTreePane::FolderTreePane(QWidget* parent)
    : FolderPane(parent), m_view(new OutlineGridView(m_fgTree, this)),
      m_handlers(
          m_fgTree, [this] { FillFileList(); }, *this)
{
    setObjectName(QStringLiteral("fgTreePane"));
    setAccessibleName(QStringLiteral("fgTree"));
    // The tree's left edge is the pane's place in its frame.
    m_view->setPlacedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
}

FolderTreePane::~FolderTreePane() = default;

TwipsRect FolderTreePane::designGeometryTwips() const
{
    return {50, 150, 2295, 2655};
}

void FolderTreePane::openStartFolder(const QString& startFolder)
{
    SetupTreeView(m_fgTree);
    WalkToStartFolder(m_fgTree, startFolder, [this] { FillFileList(); });
}

void FolderTreePane::FillFileList()
{
    intellicad::FillFileList(m_fgTree,
                             [this](const QString& folder) { Q_EMIT folderChanged(folder); });
}

void FolderTreePane::RefreshTree()
{
    SetupTreeView(m_fgTree);
}

QString FolderTreePane::currentFolder() const
{
    return m_fgTree.RowData(m_fgTree.row());
}

void FolderTreePane::showPopup(const PopupRequest& request)
{
    if (m_popupMenus)
        m_popupMenus->showPopup(request);
}

} // namespace kalvento::intellicad
