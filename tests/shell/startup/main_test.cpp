// The start-up: the debug messages around loading and showing the main
// window, and the syntax message naming the program.
#include "PrintQString.h"
#include "ScratchStore.h"
#include "TestEnvironment.h"
#include "fakes/FakeDesktop.h"

#include "engine/files/AppPaths.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/state/SharedState.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/Main.h"

#include <QApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// Searches the application's top-level widgets, because the tests get no pointer from Main. The
// result is null while no frmMain exists, so callers check it before use.
frmMain* openMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<frmMain*>(widget))
            return main;
    }
    return nullptr;
}

class MainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shared() = SharedState{}; // the state of no main window
        setApplicationFolderForTesting(test::makeTempFolder(u"app"_s));
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so a value left behind would reach the next
        // test.
        unsetenv("VORX_DEBUG");
        if (frmMain* main = openMainWindow())
            main->close();
        // Deferred deletions normally wait for a running event loop; here they are delivered by
        // hand so that a closed window is really gone before the next test looks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setApplicationFolderForTesting(QString());
        shared() = SharedState{}; // the state of no main window
    }

    test::ScratchStore store;
    test::FakeDesktop desktop;
};

// The state of the main window at the moment one message box was raised.
struct Seen {
    QString text;
    bool windowExists;
    bool loaded;
    bool visible;
};

// The first message comes before the load handler runs, the second after it
// and before the window shows, the last once it is visible.
TEST_F(MainTest, DebugModeMarksLoadingAndShowingTheMainWindow)
{
    setenv("VORX_DEBUG", "ja", 1);
    QList<Seen> seen;
    // The handler runs in the middle of Main, so it has to note the window's state there and then;
    // once Main has returned, the earlier stages can no longer be told apart.
    desktop.onMessageBox = [&](const desktop::MessageBoxRequest& box) {
        frmMain* main = openMainWindow();
        // At the first message there is no window, so the null test must come before isVisible.
        seen.append({box.text, main != nullptr, &mainWindow() == main, main && main->isVisible()});
        EXPECT_EQ(box.buttons, desktop::Buttons::Ok);
        EXPECT_EQ(box.icon, desktop::Icon::None);
        EXPECT_EQ(box.title, QString());
    };
    Main({});
    // Stops the test here when a message is missing, since the lines below index three entries.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].text, u"Loading frmMain"_s);
    EXPECT_FALSE(seen[0].windowExists);
    EXPECT_EQ(seen[1].text, u"frmMain loaded"_s);
    EXPECT_TRUE(seen[1].loaded);
    EXPECT_FALSE(seen[1].visible);
    EXPECT_EQ(seen[2].text, u"Showing frmMain"_s);
    EXPECT_TRUE(seen[2].visible);
    EXPECT_TRUE(shared().DebugMode);
}

TEST_F(MainTest, WithoutVorxDebugNoMessageAndTheWindowIsShown)
{
    // Null means the variable is not set at all and has to come first, because the second round
    // sets it to an empty string. Both must leave debug mode off.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value)
            setenv("VORX_DEBUG", value, 1);
        Main({});
        EXPECT_TRUE(desktop.boxes.isEmpty());
        EXPECT_FALSE(shared().DebugMode);
        ASSERT_NE(openMainWindow(), nullptr);
        EXPECT_TRUE(openMainWindow()->isVisible());
        // The second round must start without a window, or openMainWindow could find the one from
        // the first.
        openMainWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openMainWindow(), nullptr) << "the window goes when it is closed";
    }
}

// After the syntax message the program starts as usual.
TEST_F(MainTest, TheSyntaxMessageNamesTheProgramAndStartUpGoesOn)
{
    Main({u"ritning.dwg"_s});
    ASSERT_EQ(desktop.boxes.size(), 1);
    // The name comes from the running test executable, cut at its last dot: "a.b.exe" would give
    // "a.b".
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    EXPECT_EQ(desktop.boxes[0].text, u"SYNTAX:\r"_s + program + u" /StartDir:\"Sökväg\""_s);
    ASSERT_NE(openMainWindow(), nullptr);
    EXPECT_TRUE(openMainWindow()->isVisible());
}

TEST_F(MainTest, TheStartFolderOptionOpensTheWindowOnThatFolder)
{
    const QString folder = test::makeTempFolder(u"Ritningar"_s);
    // An empty file is enough, as only its name is checked in the grid.
    QFile drawing(folder + u"/Plan.dwg"_s);
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.close();
    Main({u"/StartDir:"_s + folder});
    EXPECT_EQ(shared().CurrentFolder, folder);
    ASSERT_NE(openMainWindow(), nullptr);
    EXPECT_EQ(openMainWindow()->fileGridText(1, 1), u"Plan.dwg"_s);
}

} // namespace
