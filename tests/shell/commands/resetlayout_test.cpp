// Putting the colours and command bars back to the default layout: the
// question, the Init.reg beside the program, and the new main window that
// replaces the one the command ran in.
#include "../support/MainWindowFixture.h"

#include "engine/settings/RegistryRoutines.h"
#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/CommandIds.h"
#include "shell/commandbars/StatusPane.h"

#include <QApplication>
#include <QPointer>
#include <QToolBar>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// Passes over windows that are closed but not yet deleted, since they are no longer visible.
// Returns null when no main window is open.
frmMain* openMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<frmMain*>(widget);
        if (main && main->isVisible())
            return main;
    }
    return nullptr;
}

class ResetLayoutTest : public test::MainWindowFixture {
protected:
    // The base class runs first, and its appFolder is then replaced; the program is pointed at the
    // new folder only once that exists.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The reset imports from the program's folder, blanks and all.
        appFolder = test::makeTempFolder(u"Mitt program"_s) + u"/Kalvento för AutoCAD"_s;
        QDir().mkpath(appFolder);
        setApplicationFolderForTesting(appFolder);
    }

    // Closes whatever main windows a test left open, including a replacement the command opened
    // itself. No event loop runs here, so the deferred deletions are sent by hand, and this
    // happens before the base class takes its set-up down because a closing window still stores
    // its layout.
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmMain*>(widget))
                widget->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowFixture::TearDown();
    }

    // The main window as the program opens it: it goes away when closed.
    frmMain* open()
    {
        frmMain* main = loadMainWindow();
        main->show();
        return main;
    }

    // QFile::copy does not overwrite, so an Init.reg already in the folder makes this fail.
    void placeInitReg()
    {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/Init.reg"_s,
                                appFolder + u"/Init.reg"_s));
    }
};

TEST_F(ResetLayoutTest, AskedFirstAndNoOrAMissingInitRegChangesNothing)
{
    struct Case {
        const char* name;
        desktop::Answer answer;
        bool initReg;
    };
    // Each case has just one reason to change nothing: "No" with the file in place, then "Yes"
    // without it. Both expect exactly one box, so the missing file brings up no second message.
    for (const Case& c : {Case{"no", desktop::Answer::No, true},
                          Case{"missing Init.reg", desktop::Answer::Yes, false}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(appFolder + u"/Init.reg"_s);
        if (c.initReg)
            placeInitReg();
        frmMain* main = open();
        // Cleared after the window has opened, so only what the command does is counted.
        desktop.importedRegistryFiles.clear();
        desktop.boxes.clear();
        desktop.boxAnswers = {c.answer};
        main->CommandBars_Execute(CommandId::ResetLayout);
        // Had the command closed the window, it would be deleted here and the comparison with main
        // below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_EQ(desktop.boxes.size(), 1);
        const desktop::MessageBoxRequest& box = desktop.boxes.first();
        EXPECT_EQ(box.text,
                  u"Ska programmets färger och menyer återställas till standardutseendet?"_s);
        EXPECT_EQ(box.buttons, desktop::Buttons::YesNo);
        EXPECT_EQ(box.icon, desktop::Icon::Question);
        EXPECT_EQ(box.title, u"Återställning"_s);
        EXPECT_EQ(openMainWindow(), main);
        EXPECT_TRUE(desktop.importedRegistryFiles.isEmpty());
        main->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The old window stores its layout as it closes; the default layout is
// imported over it, and a new window opens with the stored theme and files.
TEST_F(ResetLayoutTest, YesReplacesTheWindowWithOneInTheDefaultLayout)
{
    placeInitReg();
    const QString settingsFile = writeFile(appFolder + u"/Projekt.ini"_s);
    SaveAppSetting(u"IniFile"_s, settingsFile);
    SaveAppSetting(u"Theme"_s, u"4"_s);
    SaveAppSetting(u"Layout"_s, u"gammal"_s);
    QPointer<frmMain> old = open();
    // Both toolbars are set opposite to the default layout, so the checks at the end can tell a
    // reset from a layout that was kept.
    old->commandBars()->toolBar(u"Utför"_s)->hide();
    old->commandBars()->toolBar(u"Färgtema"_s)->show();
    desktop.importedRegistryFiles.clear();
    desktop.boxAnswers = {desktop::Answer::Yes};

    // Whatever value the flag has beforehand must be back after the command, though one window
    // closes and another opens meanwhile.
    const bool quitsWithLastWindow = QGuiApplication::quitOnLastWindowClosed();
    old->CommandBars_Execute(CommandId::ResetLayout);
    EXPECT_EQ(QGuiApplication::quitOnLastWindowClosed(), quitsWithLastWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The QPointer turns null only once the old window is really deleted, hence the deferred
    // deletions sent just before.
    EXPECT_TRUE(old.isNull());
    frmMain* fresh = openMainWindow();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(desktop.importedRegistryFiles, QStringList{appFolder + u"/Init.reg"_s});
    // Neither "gammal" nor the layout the old window stored while closing may remain.
    EXPECT_EQ(setting("Layout"), QString());
    EXPECT_TRUE(fresh->commandBars()->toolBar(u"Utför"_s)->isVisible());
    EXPECT_FALSE(fresh->commandBars()->toolBar(u"Färgtema"_s)->isVisible());
    // The reset concerns the layout only: stored theme 4 and the settings file carry over to the
    // new window.
    EXPECT_EQ(fresh->commandBars()->visualTheme(), 4);
    EXPECT_EQ(fresh->commandBars()->findPane(998)->text(), settingsFile);
    EXPECT_EQ(&mainWindow(), fresh);
}

} // namespace
