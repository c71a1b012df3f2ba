/*
 * Stores the main window's state when it closes, closes the program's other visible windows and
 * withdraws this one as main window and status bar. The settings are saved first, while the
 * controls and the shared state still hold their values.
 */
#include "shell/mainwindow/frmMain.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"
#include "shell/mainwindow/ProductNames.h"

#include "engine/settings/AppSettings.h"
#include "engine/state/SharedState.h"
#include "forms/FormPlacement.h"

#include <QApplication>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

const QString MainSection = u"Main"_s;

QString twipsText(double twips)
{
    // Rounded to whole twips: 2579.6 is stored as "2580".
    return QString::number(std::lround(twips));
}

// The windows that close with the main window: every other window of the
// program (menus and tooltips are not windows of their own here).
void unloadOtherWindows(const QWidget* main)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The name test also spares another window that bears the main window's object name.
        if (widget == main || widget->objectName() == main->objectName())
            continue;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        // close() runs the window's own close handler, which may refuse; the result is not looked
        // at here.
        if (widget->isVisible())
            widget->close();
    }
}

} // namespace

void frmMain::SaveMainWindowSettings()
{
    SaveFormPlacement(this);
    SaveAppSetting(u"InitPath"_s, shared().CurrentFolder, MainSection);
    SaveAppSetting(u"TreeWidth"_s, twipsText(twipsGeometry(m_folderPane).width()), MainSection);
}

void frmMain::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so a second call, even one made while the other windows close,
    // does nothing.
    m_unloaded = true;
    // A window minimised from the maximised state keeps its maximised flag, so isMaximized() below
    // still reports it.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    SaveAppSetting(u"TreeWidth"_s, twipsText(twipsGeometry(m_folderPane).width()), MainSection);
    SaveAppSetting(u"LastPath"_s, shared().CurrentFolder, MainSection);
    SaveMainWindowSettings();
    SaveAppSetting(u"WinState"_s, isMaximized() ? u"2"_s : u"0"_s);
    SaveAppSetting(u"Files"_s, m_fgFiles->columnWidthsTwips());
    m_commandBars->saveCommandBars(CompanyName, ProductName, u"Layout"_s);
    unloadOtherWindows(this);
    if (&mainWindow() == this)
        setMainWindow(nullptr);
    if (&statusPanes() == this)
        setStatusPanes(nullptr);
}

} // namespace kalvento
