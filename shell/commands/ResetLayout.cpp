#include "shell/mainwindow/frmMain.h"

#include "engine/files/AppPaths.h"
#include "engine/seams/MessageBox.h"
#include "engine/settings/AppSettings.h"
#include "platform/desktop/Desktop.h"

#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// Keeps the program running while no main window is open.
class KeepRunningWithoutWindows {
public:
    KeepRunningWithoutWindows() : m_quits(QGuiApplication::quitOnLastWindowClosed())
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    ~KeepRunningWithoutWindows() { QGuiApplication::setQuitOnLastWindowClosed(m_quits); }
    KeepRunningWithoutWindows(const KeepRunningWithoutWindows&) = delete;
    KeepRunningWithoutWindows& operator=(const KeepRunningWithoutWindows&) = delete;

private:
    bool m_quits;
};

} // namespace

// Puts the colours and command bars back to the default layout of Init.reg:
// the window closes (storing its layout), the default layout is imported over
// the stored one and a new main window opens.
void frmMain::ResetLayout()
{
    const desktop::Answer answer =
        showMessageBox(u"Ska programmets färger och menyer återställas till standardutseendet?"_s,
                       desktop::Buttons::YesNo, desktop::Icon::Question, u"Återställning"_s);
    if (answer != desktop::Answer::Yes)
        return;
    const QString initReg = joinPath(applicationFolder(), u"Init.reg"_s);
    if (!QFileInfo::exists(initReg))
        return;

    const KeepRunningWithoutWindows keepRunning;
    // A window that refuses to close stays as it is, with no second one.
    if (!close())
        return;
    // Nothing of this window is used from here on.
    DeleteAppSetting(u"Layout"_s);
    desktop::desktop().importRegistryFile(initReg);
    loadMainWindow()->show();
}

} // namespace kalvento
