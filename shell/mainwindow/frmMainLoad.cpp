/*
 * Brings a newly built main window to its stored state: paths, theme, command bars, placement,
 * pane width, start folder, column widths and window state. Form_Load fixes the order, since later
 * steps use what earlier ones put into the controls and the shared state. The start folder reaches
 * the drawing list through the folder pane, which reports it back as a folder change.
 */
#include "shell/mainwindow/frmMain.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"
#include "shell/icons/CommandIcons.h"
#include "shell/mainwindow/FolderAvailability.h"
#include "shell/mainwindow/ProductNames.h"

#include "engine/files/AppPaths.h"
#include "engine/seams/MessageBox.h"
#include "engine/settings/AppSettings.h"
#include "engine/settings/RegistryRoutines.h"
#include "engine/state/SharedState.h"
#include "forms/FormColors.h"
#include "forms/FormPlacement.h"
#include "forms/Twips.h"
#include "platform/desktop/Desktop.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

const QString MainSection = u"Main"_s;

// The stored theme; a number above 5 (or one that is not a theme number at
// all) gives the default theme.
int storedTheme()
{
    // The text must be a whole number that fits 16 bits, or ok turns false. So "4" gives 4, while
    // "9", "-1" and "abc" give 2.
    bool ok = false;
    const int theme = GetAppSetting(u"Theme"_s, u"2"_s).trimmed().toShort(&ok);
    if (!ok || theme < 0 || theme > 5)
        return 2;
    return theme;
}

void importDefaultLayoutWhenNoneIsStored()
{
    const QString subKey =
        u"SOFTWARE\\"_s + CompanyName + u'\\' + ProductName + u"\\Layout-Summary"_s;
    if (RegReadDword(HKEY_CURRENT_USER, subKey, u"Bars"_s) >= 1)
        return;
    const QString initReg = joinPath(applicationFolder(), u"Init.reg"_s);
    if (QFileInfo(initReg).isFile())
        desktop::desktop().importRegistryFile(initReg);
}

} // namespace

void frmMain::Form_Load()
{
    setMainWindow(this);
    setStatusPanes(this);
    setBusyPointer(true);
    setWindowIcon(programIcon());

    const QString appFolder = applicationFolder();
    shared().IniFilePath = GetAppSetting(u"IniFile"_s, joinPath(appFolder, u"Vendrak.ini"_s));
    // Written back at once, so that the settings hold a path even when the default was used.
    SaveAppSetting(u"IniFile"_s, shared().IniFilePath);
    // Must come before loadCommandBars, which would otherwise miss a layout imported here.
    importDefaultLayoutWhenNoneIsStored();
    shared().WordListPath = GetAppSetting(u"WordList"_s, joinPath(appFolder, u"Vendrak.xls"_s));

    // Set before SetupCommandBars, whose state update checks the entry of the theme in force.
    m_commandBars->setVisualTheme(storedTheme());
    SetupCommandBars();
    menuBar()->setWindowTitle(u"Meny"_s);
    menuBar()->setAccessibleName(u"Meny"_s);
    shared().ThemeBackColor = m_commandBars->themeColor();
    applyThemeColor();
    m_commandBars->loadCommandBars(CompanyName, ProductName, u"Layout"_s);

    RestoreFormPlacement(this, 9000, 12000);
    loadFormSettings();

    m_fraFileSelection->move(twipsToPixels(60), 0);
    m_fraFileSelection->show();
    // The pane reports the folder to list (FolderView_FolderChanged).
    m_folderPane->openStartFolder(shared().CurrentFolder);
    m_fgFiles->setupColumns();

    setBusyPointer(false);
    RestoreMainWindowPlacement();
    // Qt holds back resize events while the window is hidden, so the layout is run by hand for the
    // size it has now.
    ArrangeControls();
}

// The tree width, the start folder, the column widths and the window state.
void frmMain::loadFormSettings()
{
    const QRectF pane = twipsGeometry(m_folderPane);
    bool ok = false;
    // The default is the pane's present width, so without a stored value the pane stays as it is.
    const float treeWidth =
        GetAppSetting(u"TreeWidth"_s, QString::number(pane.width()), MainSection).toFloat(&ok);
    // toFloat also accepts "nan" and "inf" as valid, hence the test for a finite number.
    if (ok && std::isfinite(treeWidth) && treeWidth >= 0)
        m_folderPane->resize(twipsToPixels(treeWidth), m_folderPane->height());
    ArrangeControls();

    shared().CurrentFolder = startFolder();

    m_fgFiles->setColumnWidthsTwips(5, GetAppSetting(u"Files"_s, u"500,2000,2000,1200,700"_s));

    // Each edge is corrected on its own: a window at (-200, 50) moves to (0, 50).
    if (y() < 0)
        move(x(), 0);
    if (x() < 0)
        move(0, y());

    const int state = GetAppSetting(u"WinState"_s, u"0"_s, MainSection).trimmed().toShort(&ok);
    if (ok && state >= 0 && state <= 2) {
        // Both flags are cleared first, so 0 leaves a normal window and 2 turns a minimised one
        // into a maximised one. Other state flags are kept.
        Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (state == 1)
            states |= Qt::WindowMinimized;
        else if (state == 2)
            states |= Qt::WindowMaximized;
        setWindowState(states);
    }
}

// The stored start folder; one on a device that cannot be reached now is
// reported, and the application folder takes its place.
QString frmMain::startFolder()
{
    const QString appFolder = applicationFolder();
    // Without a stored path this is the application folder, which then goes through the same
    // availability test.
    const QString folder = GetAppSetting(u"LastPath"_s, appFolder, MainSection);
    if (isFolderAvailable(folder))
        return folder;
    showMessageBox(u"Sökvägen "_s + folder + u" är ej tillgänglig."_s, desktop::Buttons::Ok,
                   desktop::Icon::Critical);
    return appFolder;
}

void frmMain::RestoreMainWindowPlacement()
{
    RestoreFormPlacement(this, 4000, 7000);
}

void frmMain::applyThemeColor()
{
    // The frame fills its own background, so it needs the colour as well as the window. fromRgb
    // ignores the alpha part, so the colour is opaque.
    const QColor color = QColor::fromRgb(shared().ThemeBackColor);
    setBackColor(this, color);
    setBackColor(m_fraFileSelection, color);
}

} // namespace kalvento
