/*
 * Keeps the drawing list in step with the folder pane and builds the list's popup. A folder change
 * passes through lblPath to FillFileList, which records the folder as CurrentFolder and lists its
 * drawings; during a job the change is turned back instead.
 */
#include "shell/mainwindow/frmMain.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/CommandIds.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"

#include "engine/state/JobGuard.h"
#include "engine/state/SharedState.h"

#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace kalvento {

void frmMain::FolderView_FolderChanged(const QString& folder)
{
    // While a job runs the listed folder stays; the pane goes back to it.
    if (isJobRunning()) {
        m_folderPane->selectAndShow(shared().CurrentFolder);
        return;
    }
    // The label must be set first, because FillFileList takes the folder from it.
    m_lblPath->setText(folder);
    FillFileList();
}

void frmMain::FillFileList()
{
    FillFileList(m_lblPath->text());
}

void frmMain::FillFileList(const QString& folder)
{
    // This overload leaves lblPath as it was, so after a direct call the label and CurrentFolder
    // can differ.
    m_fgFiles->clearRows();
    shared().CurrentFolder = folder;
    for (const DrawingRow& drawing : listDrawings(folder))
        m_fgFiles->addRow(drawing);
}

QMenu* frmMain::buildFilesPopup()
{
    using Kind = CommandBars::ControlKind;
    QMenu* popup = m_commandBars->createPopupBar();
    popup->setObjectName(u"popFiles"_s);
    m_commandBars->add(popup, Kind::Button, CommandId::SelectAll, u"Markera alla"_s);
    // The two entries marked as group starts split the popup into three groups of one entry each.
    QAction* deselect =
        m_commandBars->add(popup, Kind::Button, CommandId::DeselectAll, u"Avmarkera alla"_s);
    m_commandBars->setBeginGroup(deselect, true);
    QAction* translate = m_commandBars->add(popup, Kind::Button, CommandId::TranslateDrawings,
                                            u"&Översätt ritningar"_s);
    m_commandBars->setBeginGroup(translate, true);
    return popup;
}

void frmMain::fgFiles_MouseUp(const QPoint& globalPosition)
{
    m_commandBars->showPopupBar(buildFilesPopup(), globalPosition);
}

} // namespace kalvento
