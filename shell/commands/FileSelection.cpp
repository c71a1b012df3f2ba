/*
 * Passes the window's selection commands on to its drawing list.
 */
#include "shell/mainwindow/frmMain.h"

#include "shell/filelist/DrawingList.h"

namespace kalvento {

void frmMain::SelectAllFiles()
{
    m_fgFiles->selectAllDrawings();
}

void frmMain::DeselectAllFiles()
{
    m_fgFiles->deselectAllDrawings();
}

} // namespace kalvento
