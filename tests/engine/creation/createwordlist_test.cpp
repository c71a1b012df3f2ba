/*
 * Runs the word-list creation job through its prompts, its early exits and its link to the host
 * program, and checks what was shown, stored and written. Files, settings and dialog answers are
 * prepared first, because the job runs to its end inside one call. Together the tests fix the
 * order of its steps: the selection is checked, the file name is asked for and stored, the host is
 * started, and then the scratch database is prepared before drawings are read. A failure at one
 * step must leave the later ones untouched.
 */
#include "engine/creation/CreateWordList.h"
#include "engine/settings/AppSettings.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/JobGuard.h"
#include "engine/wordlist/WordList.h"

#include "BuildHostClass.h"
#include "DxfBuilder.h"
#include "JobFixture.h"
#include "WhenOpen.h"
#include "WorkbookReading.h"

#include "platform/desktop/widgets/WidgetsDesktop.h"
#include "platform/sheet/SheetAutomation.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace kalvento;
using test::DrawingBuilder;
using test::HeaderRow;

namespace {

using Job = test::JobFixture;

// "Texts=1" matters most to the tests that use this: their drawings hold nothing but TEXT
// entities, which are gathered only when that setting is above 0.
const QString Settings = QStringLiteral("BlockNameFilter=SYM*\r\nPageBlock=RAM\r\nPageTag=page\r\n"
                                        "Texts=1\r\nTagFilter=TYPE,DESC\r\n");

TEST_F(Job, NothingSelectedSaysSoAndAsksNothing)
{
    // The first round has an empty file list, the second a list with one row and no row selected.
    // Both must give the same message, which makes two boxes in all.
    for (const bool withRows : {false, true}) {
        window.setFiles(withRows ? QStringList{QStringLiteral("a.dwg")} : QStringList{}, {});
        CreateWordListFromDrawings();
    }
    ASSERT_EQ(desktop.boxes.size(), 2);
    for (const desktop::MessageBoxRequest& box : desktop.boxes) {
        EXPECT_EQ(box.text, QStringLiteral("Inga filer att bearbeta"));
        EXPECT_EQ(box.icon, desktop::Icon::Warning);
        EXPECT_EQ(box.buttons, desktop::Buttons::Ok);
        EXPECT_TRUE(box.title.isEmpty());
    }
    EXPECT_TRUE(desktop.dialogs.isEmpty());
    EXPECT_EQ(progress.created, 0);
}

TEST_F(Job, SaveDialogIsSetUpForANewWorkbook)
{
    // The queued empty answer stands for a cancelled dialog, so the function returns an empty name
    // while the request it made can still be examined.
    desktop.dialogAnswers.push_back(QString());
    EXPECT_TRUE(AskNewWordListName().isEmpty());
    ASSERT_EQ(desktop.dialogs.size(), 1);
    const desktop::FileDialogRequest& dialog = desktop.dialogs[0];
    EXPECT_EQ(dialog.mode, desktop::FileDialogRequest::Mode::Save);
    EXPECT_EQ(dialog.title, QStringLiteral("Ange filnamn för ny ordlista..."));
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.xls)|*.xls"));
    EXPECT_EQ(dialog.initialFolder, applicationFolder());
    EXPECT_TRUE(dialog.fileName.isEmpty());
    EXPECT_EQ(dialog.flags, 563202u);
    EXPECT_TRUE(dialog.confirmOverwrite);
    EXPECT_TRUE(dialog.pathMustExist);
    EXPECT_TRUE(dialog.refuseReadOnly);
}

// Only a name ending in ".xls", in any case, is taken; it is the stored word
// list at once. Anything else ends the job with nothing changed.
TEST_F(Job, OnlyAnXlsNameIsAcceptedAndStoredAtOnce)
{
    struct Case {
        const char* answer;
        bool accepted;
    };
    // The name with a space after ".xls" shows that the answer is not trimmed before its ending is
    // tested, and "a.xlsx" that the ending must match exactly, not merely contain ".xls".
    const Case cases[] = {{"", false},
                          {"/tmp/lista.txt", false},
                          {"/tmp/lista", false},
                          {"/tmp/lista.xls ", false},
                          {"/tmp/a.xlsx", false},
                          {"/tmp/lista.XLS", true},
                          {"/tmp/lista.Xls", true}};
    for (const Case& c : cases) {
        // Storing the old name again in each round keeps the cases independent: a refused answer
        // must leave "/old.xls" in place, whatever the round before it stored.
        SaveAppSetting(QStringLiteral("WordList"), QStringLiteral("/old.xls"));
        desktop.dialogAnswers.push_back(QString::fromUtf8(c.answer));
        const QString name = AskNewWordListName();
        EXPECT_EQ(name, c.accepted ? QString::fromUtf8(c.answer) : QString()) << c.answer;
        EXPECT_EQ(GetAppSetting(QStringLiteral("WordList"), QString()),
                  c.accepted ? QString::fromUtf8(c.answer) : QStringLiteral("/old.xls"))
            << c.answer;
    }
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

// With the real dialog a name in a folder that does not exist is refused in
// the dialog itself: nothing is stored as the word list, and when the user
// then cancels, the job ends.
TEST_F(Job, TheRealDialogRefusesANameInAMissingFolder)
{
    SaveAppSetting(QStringLiteral("WordList"), QStringLiteral("/old.xls"));
    desktop::WidgetsDesktop widgets;
    desktop::setDesktop(&widgets);
    // The handlers are set up before the dialog is asked for, since that call returns only once
    // the dialog has closed. The one for the message box is set up before the click on Save,
    // because the box opens during that click.
    test::whenOpen<QFileDialog>([](QFileDialog& dialog) {
        test::whenOpen<QMessageBox>([](QMessageBox& box) {
            EXPECT_TRUE(box.text().contains(QStringLiteral("Mappen hittades inte.")));
            box.button(QMessageBox::Ok)->click();
        });
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("saknas/Ny.xls"));
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Save)
            ->click();
        // A refused name must leave the dialog open for another try; rejecting it afterwards is
        // what ends the call with an empty name.
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    const QString name = AskNewWordListName();
    // The fixture's desktop has to be put back before the test returns, because the real one is a
    // local object and the global pointer would outlive it.
    desktop::setDesktop(&desktop);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(GetAppSetting(QStringLiteral("WordList"), QString()), QStringLiteral("/old.xls"));
}

TEST_F(Job, CancelledDialogEndsTheJobSilently)
{
    DrawingBuilder().text(QStringLiteral("x")).write(folder, QStringLiteral("a.dwg"));
    // The selection is set directly and no file name is queued, so the save dialog yields no name
    // and the job stops there, before it opens a progress window or creates the database.
    window.setFiles({QStringLiteral("a.dwg")}, {0});
    CreateWordListFromDrawings();
    EXPECT_EQ(desktop.dialogs.size(), 1);
    EXPECT_TRUE(desktop.boxes.isEmpty());
    EXPECT_EQ(progress.created, 0);
    EXPECT_FALSE(QFile::exists(scratch.path()));
}

// The host cannot be started: its message, the progress window closed, the
// database untouched, yet the new name is already the stored word list.
TEST_F(Job, UnreachableHostEndsTheJobAfterStoringTheName)
{
    // Replaces the factory for this build's host class with one that throws, so starting the host
    // fails with error 429 whatever is installed on the machine.
    cad::registerClass(test::buildHostClass(), [](const QString&) -> cad::ApplicationPtr {
        throw AutomationError(AutomationErrorNumber::CannotCreate, QStringLiteral("no host"));
    });
    DrawingBuilder().text(QStringLiteral("x")).write(folder, QStringLiteral("a.dwg"));
    selectDrawings({QStringLiteral("a.dwg")});
    CreateWordListFromDrawings();

    ASSERT_FALSE(desktop.boxes.isEmpty());
    EXPECT_EQ(desktop.boxes.last().text,
              QStringLiteral("Fel 429: Kan inte starta ") + buildConstants().hostName);
    EXPECT_EQ(desktop.boxes.last().title, QStringLiteral("Fel i Programstart"));
    ASSERT_EQ(progress.logs.size(), 1);
    EXPECT_EQ(progress.logs[0].last(), QStringLiteral("close"));
    EXPECT_FALSE(QFile::exists(scratch.path())) << "the database is not touched";
    EXPECT_FALSE(QFile::exists(workbook));
    // The name is stored when the dialog is answered, before the host is started, so this failure
    // does not take it back.
    EXPECT_EQ(GetAppSetting(QStringLiteral("WordList"), QString()), workbook);
}

// A scratch database that cannot be made the user's own (here a folder stands
// in its place) stops the job with a message before any drawing is read:
// nothing is exported that the job did not gather.
TEST_F(Job, UnusableScratchDatabaseStopsTheJob)
{
    // A folder with something inside it cannot be deleted or opened as a file, so the job can
    // neither replace the database nor use it.
    ASSERT_TRUE(QDir().mkpath(scratch.path() + QStringLiteral("/in the way")));
    DrawingBuilder().text(QStringLiteral("x")).write(folder, QStringLiteral("a.dwg"));
    selectDrawings({QStringLiteral("a.dwg")});
    CreateWordListFromDrawings();

    ASSERT_EQ(desktop.boxes.size(), 1);
    const desktop::MessageBoxRequest& box = desktop.boxes[0];
    // Only the start and the end of the message are compared, which leaves the wording of the
    // reason between them free.
    EXPECT_TRUE(box.text.startsWith(
        QStringLiteral("Den tillfälliga databasen för ordlistan kan inte användas: ") +
        scratch.path()))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\n\nOrdlistan skapas inte.")));
    EXPECT_EQ(box.icon, desktop::Icon::Warning);
    EXPECT_EQ(box.title, QStringLiteral("Skapa ordlista"));
    ASSERT_EQ(progress.logs.size(), 1);
    EXPECT_EQ(progress.logs[0].last(), QStringLiteral("close"));
    EXPECT_FALSE(QFile::exists(workbook));
    // The job must not clear away what stands in its path: the folder is still there afterwards.
    EXPECT_TRUE(QFileInfo(scratch.path()).isDir());
}

// The AutoCAD build's word-list job reaches the class that ACAPP names.
TEST_F(Job, AutoCadHostClassComesFromAcapp)
{
    if (buildConstants().hostName != QLatin1String("AutoCAD"))
        GTEST_SKIP() << "only the AutoCAD build reads ACAPP";
    writeSettings(Settings);
    // Environment variables belong to the whole process. Each is unset straight after its job and
    // before the next ASSERT, since a failing ASSERT leaves the test at once and would carry the
    // value into later tests.
    setenv("ACAPP", "Nowhere.Application", 1);
    DrawingBuilder().text(QStringLiteral("x")).write(folder, QStringLiteral("a.dwg"));
    selectDrawings({QStringLiteral("a.dwg")});
    CreateWordListFromDrawings();
    unsetenv("ACAPP");
    ASSERT_FALSE(desktop.boxes.isEmpty());
    EXPECT_EQ(desktop.boxes.last().text, QStringLiteral("Fel 429: Kan inte starta AutoCAD"));

    // Emptied so that the check after the second job sees only that job's boxes.
    desktop.boxes.clear();
    setenv("ACAPP", "AutoCAD.Application.24", 1);
    selectDrawings({QStringLiteral("a.dwg")});
    CreateWordListFromDrawings();
    unsetenv("ACAPP");
    EXPECT_TRUE(desktop.boxes.isEmpty());
    // The drawing has no title block and no translation exists yet, so the second and third cells
    // of the row for "x" are empty.
    EXPECT_EQ(test::workbookRows(workbook), (QStringList{HeaderRow, QStringLiteral("x||")}));
}

// Pending events run once per drawing, with the job marked as running so
// that the shell holds its commands back meanwhile.
TEST_F(Job, PendingEventsRunWhileTheJobIsMarkedRunning)
{
    writeSettings(Settings);
    DrawingBuilder().text(QStringLiteral("x")).write(folder, QStringLiteral("a.dwg"));
    DrawingBuilder().text(QStringLiteral("y")).write(folder, QStringLiteral("b.dwg"));
    selectDrawings({QStringLiteral("a.dwg"), QStringLiteral("b.dwg")});
    QVector<bool> seen;
    // A zero timer fires only when events are processed, so an entry in the list proves that the
    // job processed them itself. The timer is single-shot, which gives one entry although there
    // are two drawings.
    QTimer::singleShot(0, [&] { seen << isJobRunning(); });
    CreateWordListFromDrawings();
    EXPECT_EQ(seen, QVector<bool>{true});
    EXPECT_FALSE(isJobRunning());
}

} // namespace
