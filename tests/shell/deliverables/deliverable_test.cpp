// Each deliverable, started as its executable starts it, on a store and a
// folder of its own: its names, its main window on the folder's drawings, and
// what the store holds once the user has closed the window.
#include "PrintQString.h"
#include "ScratchStore.h"
#include "TestEnvironment.h"
#include "fakes/FakeDesktop.h"

#include "engine/files/AppPaths.h"
#include "engine/settings/AppSettings.h"
#include "engine/settings/RegistryRoutines.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/SharedState.h"
#include "platform/desktop/widgets/MessageBoxMapping.h"
#include "shell/commandbars/CommandBars.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/Main.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// Holds the names one build is expected to carry. `host` is the key: the test looks up the row
// whose host equals buildConstants().hostName and compares the other fields with it.
struct Deliverable {
    QString host;
    QString title;
    QString version;
    int revision;
    QString description;
};

const QList<Deliverable> deliverables{
    {u"AutoCAD"_s, u"Kalvento för AutoCAD"_s, u"2.0"_s, 1,
     u"Översättningsfunktion för DWG-ritningar."_s},
    {u"BricsCAD"_s, u"Kalvento för BricsCAD"_s, u"2.0"_s, 2, u"Översättning av DWG-ritningar."_s},
    {u"IntelliCAD"_s, u"Kalvento för IntelliCAD"_s, u"1.6"_s, 0,
     u"Översättning av DWG-ritningar."_s},
};

// Goes through hidden top-level widgets too, so nullptr means that the window object is gone and
// not merely out of sight. The start-up test relies on this after closing the window.
frmMain* openMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<frmMain*>(widget))
            return main;
    }
    return nullptr;
}

TEST(Deliverable, CarriesItsNamesAndVersion)
{
    // Points into `deliverables`, which outlives the test. The loop must therefore take its rows
    // by reference, as the address of a copy would dangle.
    const Deliverable* mine = nullptr;
    for (const Deliverable& d : deliverables) {
        if (d.host == buildConstants().hostName)
            mine = &d;
    }
    // Has to stop the test here, since the lines below dereference `mine`, which stays null for a
    // host without a row.
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(buildConstants().title, mine->title);
    EXPECT_EQ(buildConstants().version, mine->version);
    EXPECT_EQ(buildConstants().revision, mine->revision);
    EXPECT_EQ(buildConstants().fileDescription, mine->description);

    configureApplication();
    EXPECT_EQ(QCoreApplication::organizationName(), u"VORX"_s);
    EXPECT_EQ(desktop::messageBoxTitle(QString()), mine->title)
        << "a box without a title shows the program's";
    // A title that is given passes through unchanged; only the empty one is replaced.
    EXPECT_EQ(desktop::messageBoxTitle(u"Fel i anrop"_s), u"Fel i anrop"_s);
}

TEST(Deliverable, StartsOnAFolderAndStoresItsLayoutWhenClosed)
{
    test::ScratchStore store;
    test::FakeDesktop desktop;
    shared() = SharedState{}; // the state of no main window
    const QString app = test::makeTempFolder(u"program"_s);
    setApplicationFolderForTesting(app);
    const QString drawings = test::makeTempFolder(u"ritningar"_s);
    // The files can stay empty, because the list needs only their names. The upper-case extension
    // checks that case does not matter.
    for (const QString& name : {u"Plan.dwg"_s, u"Fasad.DXF"_s}) {
        QFile file(drawings + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Init.reg must be in the application folder before Main() runs. QFile::copy() returns false
    // instead of overwriting, so the folder has to be new.
    ASSERT_TRUE(
        QFile::copy(QCoreApplication::applicationDirPath() + u"/Init.reg"_s, app + u"/Init.reg"_s));

    Main({u"/StartDir:"_s + drawings});
    frmMain* main = openMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), u"VORX Kalvento"_s);
    // The header counts as a row: 1 + 2 drawings = 3.
    EXPECT_EQ(main->fileGridRows(), 3);
    EXPECT_EQ(main->commandBars()->findControls(601).value(0)->text(),
              u"&Om "_s + buildConstants().title + u"..."_s);
    EXPECT_TRUE(desktop.boxes.isEmpty());

    main->CommandBars_Execute(100);
    // No event loop runs here, so a deletion posted with deleteLater() would stay pending and the
    // window would still be found. This call carries it out at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openMainWindow(), nullptr);

    EXPECT_EQ(GetAppSetting(u"IniFile"_s, QString()), app + u"/Vendrak.ini"_s);
    // LastFolder is stored in lower case, while LastPath and InitPath below keep the case of the
    // folder as it was given.
    EXPECT_EQ(GetAppSetting(u"LastFolder"_s, QString()), drawings.toLower());
    EXPECT_EQ(GetAppSetting(u"LastPath"_s, QString(), u"Main"_s), drawings);
    EXPECT_EQ(GetAppSetting(u"InitPath"_s, QString(), u"Main"_s), drawings);
    EXPECT_EQ(GetAppSetting(u"TreeWidth"_s, QString(), u"Main"_s), u"2415"_s);
    EXPECT_EQ(GetAppSetting(u"Files"_s, QString()).split(u',').size(), 6);
    EXPECT_EQ(GetAppSetting(u"WinState"_s, QString()), u"0"_s);
    EXPECT_FALSE(GetAppSetting(u"Width"_s, QString(), u"Main"_s).isEmpty());
    EXPECT_EQ(
        RegReadDword(HKEY_CURRENT_USER, u"Software\\VORX\\Kalvento\\Layout-Summary"_s, u"Bars"_s),
        3);
    EXPECT_EQ(desktop.importedRegistryFiles.size(), 1);

    // The folder and the shared state belong to the process, not to this test, so they are put
    // back for whatever test runs next.
    setApplicationFolderForTesting(QString());
    shared() = SharedState{}; // the state of no main window
}

} // namespace
