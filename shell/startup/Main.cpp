/*
 * Starts the program and runs it to its end. runApplication creates the application object,
 * installs the desktop and the engine windows, lets Main open the main window and runs the event
 * loop, then uninstalls those two in reverse order. Main returns before the loop starts, so the
 * window is shown but handles its events later.
 */
#include "shell/startup/Main.h"

#include "shell/icons/CommandIcons.h"
#include "shell/mainwindow/ProductNames.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/CommandLine.h"

#include "engine/seams/MessageBox.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/SharedState.h"
#include "engine/ui/EngineWindows.h"
#include "forms/ControlClasses.h"
#include "platform/desktop/widgets/SwedishQtTexts.h"
#include "platform/desktop/widgets/WidgetsDesktop.h"

#include <QApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

void debugMessage(const QString& text)
{
    if (shared().DebugMode)
        showMessageBox(text, desktop::Buttons::Ok, desktop::Icon::None);
}

QString programName()
{
    // Drops the folder and just the last suffix, so "a.b.exe" gives "a.b". The syntax message
    // shows this name.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

void Main(const QStringList& arguments)
{
    // Any non-empty value turns debug mode on, even "0". An unset or empty variable leaves the
    // flag as it was.
    if (!qEnvironmentVariable("VORX_DEBUG").isEmpty())
        shared().DebugMode = true;
    InitControlClasses();
    // Must come before loadMainWindow, since it stores the folder the main window opens on.
    HandleCommandLine(commandLineText(arguments), programName());

    debugMessage(u"Loading frmMain"_s);
    frmMain* window = loadMainWindow();
    debugMessage(u"frmMain loaded"_s);
    window->show();
    debugMessage(u"Showing frmMain"_s);
}

void configureApplication()
{
    QCoreApplication::setOrganizationName(CompanyName);
    // The title, not a display name: Qt would add a display name to every
    // window's caption, and the main window's caption is "VORX Kalvento".
    QCoreApplication::setApplicationName(buildConstants().title);
    QCoreApplication::setApplicationVersion(buildConstants().version);
    QGuiApplication::setWindowIcon(programIcon());
}

int runApplication(int argc, char** argv)
{
    // File dialogs are Qt's own, so that they read the same everywhere.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    configureApplication();
    desktop::installSwedishQtTexts();
    desktop::installWidgetsDesktop();
    installEngineWindows();
    Main(QCoreApplication::arguments().mid(1));
    const int exitCode = QApplication::exec();
    uninstallEngineWindows();
    desktop::uninstallWidgetsDesktop();
    return exitCode;
}

} // namespace kalvento
