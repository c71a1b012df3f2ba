// The window's own commands: the drawing selection from menu, keys and popup,
// the themes, closing, and the status bar's double-clicks.
#include "../support/MainWindowFixture.h"

#include "engine/state/JobGuard.h"
#include "shell/StatusPanes.h"
#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/StatusPane.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// The tests act on a loaded window through command ids, keys, mouse events or signals, then read
// the outcome from the drawing list, the shared state, the faked desktop or the settings store.
class CommandsTest : public test::MainWindowFixture {
protected:
    frmMain& withDrawings()
    {
        // The files must exist before load(), which lists the application folder once. They fill
        // rows 1 to 3 of the list, since row 0 is the header.
        for (const char* name : {"a.dwg", "b.dwg", "c.dxf"})
            writeFile(appFolder + u'/' + QLatin1String(name), "0\nEOF\n");
        frmMain& main = load();
        main.show();
        return main;
    }
};

TEST_F(CommandsTest, SelectAllAndDeselectAll)
{
    frmMain& main = withDrawings();
    main.CommandBars_Execute(901);
    EXPECT_EQ(main.selectedFileRows(), (QVector<int>{1, 2, 3}));
    main.CommandBars_Execute(902);
    EXPECT_TRUE(main.selectedFileRows().isEmpty());
}

TEST_F(CommandsTest, CtrlASelectsEveryDrawingAndCtrlVNone)
{
    frmMain& main = withDrawings();
    // Keyboard focus and shortcuts depend on the active window, so the test waits for activation
    // before it gives the list the focus. Without that the key clicks could miss their handler.
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.fgFiles()->setFocus();
    QTest::keyClick(main.fgFiles(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(main.selectedFileRows(), (QVector<int>{1, 2, 3}));
    QTest::keyClick(main.fgFiles(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(main.selectedFileRows().isEmpty());
}

TEST_F(CommandsTest, TheDrawingListsPopupHoldsItsThreeItems)
{
    frmMain& main = withDrawings();
    // The menu belongs to the caller, which deletes it at the end of the test.
    QMenu* popup = main.buildFilesPopup();
    QStringList items;
    for (QAction* item : popup->actions()) {
        // Each entry becomes one string, the command id and the caption, or a dash for a
        // separator. One comparison then checks ids, captions and order together, for example "901
        // Markera alla".
        items << (item->isSeparator()
                      ? u"-"_s
                      : QString::number(CommandBars::idOf(item)) + u' ' + item->text());
    }
    EXPECT_EQ(items, (QStringList{u"901 Markera alla"_s, u"-"_s, u"902 Avmarkera alla"_s, u"-"_s,
                                  u"401 &Översätt ritningar"_s}));
    // The spy is attached before the trigger. A popup item has to reach the window through the
    // same execute signal as the command bars, exactly once and with its id as the first argument.
    QSignalSpy executed(main.commandBars(), &CommandBars::execute);
    popup->actions().first()->trigger();
    EXPECT_EQ(main.selectedFileRows(), (QVector<int>{1, 2, 3}));
    ASSERT_EQ(executed.size(), 1);
    EXPECT_EQ(executed.at(0).at(0).toInt(), 901);
    delete popup;
}

TEST_F(CommandsTest, ARightClickOnTheListOpensThePopupWhateverIsSelected)
{
    frmMain& main = withDrawings();
    // The pass without a selection comes first, because nothing clears the selection between the
    // passes.
    for (bool selected : {false, true}) {
        if (selected)
            main.SelectAllFiles();
        QWidget* viewport = main.fgFiles()->viewport();
        // The list is a scroll area, so mouse events belong to its viewport. The popup must still
        // be open when the click returns, which means it has to be shown without blocking.
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(30, 5));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << selected;
        // Three commands and two separators.
        EXPECT_EQ(popup->actions().size(), 5);
        // The popup is closed so that the next pass cannot find this one and take it for its own.
        popup->close();
    }
}

TEST_F(CommandsTest, ExitClosesTheWindow)
{
    frmMain& main = withDrawings();
    main.CommandBars_Execute(100);
    EXPECT_FALSE(main.isVisible());
    // Nothing is stored under "Files" until the window closes, so a value here tells a real close
    // from a window that was merely hidden.
    EXPECT_FALSE(setting("Files").isEmpty()) << "closed through its close handler";
}

// While a job lets pending events run, commands that change the drawing
// selection or close the window wait; the others still run.
TEST_F(CommandsTest, SelectionAndExitAreHeldBackWhileAJobRuns)
{
    frmMain& main = withDrawings();
    main.SelectAllFiles();
    {
        // The job counts as running until this block ends. The checks stand after the block, so a
        // command carried out as the job ends would be noticed too. Theme 5 differs from the start
        // value 2 and proves that 135 did run.
        JobRunningScope job;
        main.CommandBars_Execute(902);
        main.CommandBars_Execute(100);
        main.CommandBars_Execute(135);
    }
    EXPECT_EQ(main.selectedFileRows(), (QVector<int>{1, 2, 3}));
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.commandBars()->visualTheme(), 5);
}

TEST_F(CommandsTest, UnknownIdsDoNothing)
{
    frmMain& main = withDrawings();
    // With every row selected and the window open, an id that wrongly cleared the selection or
    // closed the window would show.
    main.SelectAllFiles();
    for (int id : {0, 59392, 200, 12345})
        main.CommandBars_Execute(id);
    EXPECT_EQ(main.selectedFileRows(), (QVector<int>{1, 2, 3}));
    EXPECT_TRUE(main.isVisible());
}

// Making another folder current lists it at once; the old selection goes.
TEST_F(CommandsTest, AnotherFolderIsListedAtOnce)
{
    frmMain& main = withDrawings();
    main.SelectAllFiles();
    const QString other = test::makeTempFolder(u"annan"_s);
    // The upper-case ending checks that drawings are recognised whatever the case of their
    // extension.
    writeFile(other + u"/d.DWG"_s, "0\nEOF\n");
    // The signal is emitted in place of a click in the pane. No events are processed before the
    // checks, so the slot must finish its work during the emit.
    Q_EMIT main.folderPane()->folderChanged(other);
    EXPECT_EQ(shared().CurrentFolder, other);
    EXPECT_EQ(main.lblPath()->text(), other);
    // The header and the single drawing.
    EXPECT_EQ(main.fileGridRows(), 2);
    EXPECT_EQ(main.fileGridText(1, 1), u"d.DWG"_s);
    EXPECT_TRUE(main.selectedFileRows().isEmpty());

    // The scope lasts to the end of the test. Going back to the first folder would be a visible
    // change, so an unchanged CurrentFolder means the signal was ignored.
    JobRunningScope job;
    Q_EMIT main.folderPane()->folderChanged(appFolder);
    EXPECT_EQ(shared().CurrentFolder, other) << "held back while a job runs";
}

struct PaneCase {
    int pane;
    QString title;
    // What the faked file dialog returns; a null string means that no file was chosen.
    QString answer;
    // Name of the value in the settings store that keeps the choice.
    QString storeValue;
    bool changes;
};

// Double-clicking the pane of the settings file or the word list lets the
// user choose another; only a name of the right kind is taken.
TEST_F(CommandsTest, DoubleClickingAFilePaneChoosesAnotherFile)
{
    // The cases share one window and build on each other. Projekt.INI is taken first, so the
    // refused .txt and the empty answer must both leave Projekt.INI in place. The endings are
    // compared without regard to case but in full: .XLS is taken and .xlsx is not.
    const QList<PaneCase> cases{
        {998, u"Välj inställningsfil..."_s, u"/data/Projekt.INI"_s, u"IniFile"_s, true},
        {998, u"Välj inställningsfil..."_s, u"/data/Projekt.txt"_s, u"IniFile"_s, false},
        {998, u"Välj inställningsfil..."_s, QString(), u"IniFile"_s, false},
        {999, u"Välj ordlista..."_s, u"/data/Ordlista.xls"_s, u"WordList"_s, true},
        {999, u"Välj ordlista..."_s, u"/data/Ordlista.XLS"_s, u"WordList"_s, true},
        {999, u"Välj ordlista..."_s, u"/data/Ordlista.xlsx"_s, u"WordList"_s, false},
    };
    frmMain& main = load();
    for (const PaneCase& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        StatusPane* pane = main.commandBars()->findPane(c.pane);
        // The values from before the click are what a refused answer must leave behind.
        const QString before = pane->text();
        const QString storedBefore = setting(qPrintable(c.storeValue));
        const QString settingsBefore = shared().IniFilePath;
        // Clearing the record lets every case expect exactly one dialog. The answer has to be
        // queued before the double-click, which asks for it at once.
        desktop.dialogs.clear();
        desktop.dialogAnswers.push_back(c.answer);
        QTest::mouseDClick(pane, Qt::LeftButton);
        ASSERT_EQ(desktop.dialogs.size(), 1);
        const desktop::FileDialogRequest& dialog = desktop.dialogs[0];
        EXPECT_EQ(dialog.title, c.title);
        EXPECT_EQ(dialog.owner, &main);
        EXPECT_EQ(dialog.mode, desktop::FileDialogRequest::Mode::Open);
        EXPECT_EQ(dialog.flags, 0x81800u);
        EXPECT_TRUE(dialog.pathMustExist);
        EXPECT_EQ(dialog.filter, c.pane == 998 ? u"(*.ini)|*.ini"_s : u"(*.xls)|*.xls"_s);
        // The settings file's dialog starts from the current settings path, file name included. In
        // the second case that is already /data/Projekt.INI. The word list's dialog starts from
        // the application folder each time, even after another list was chosen.
        EXPECT_EQ(dialog.initialFolder, c.pane == 998 ? settingsBefore : appFolder);
        EXPECT_TRUE(dialog.fileName.isEmpty());
        EXPECT_EQ(pane->text(), c.changes ? c.answer : before);
        EXPECT_EQ(setting(qPrintable(c.storeValue)), c.changes ? c.answer : storedBefore);
    }
    EXPECT_EQ(shared().IniFilePath, u"/data/Projekt.INI"_s);
    EXPECT_EQ(shared().WordListPath, u"/data/Ordlista.XLS"_s);
}

TEST_F(CommandsTest, TheMenuChoosesTheWordListAndSettingsFileAsThePanesDo)
{
    frmMain& main = load();
    // Answers are used up in order: the first goes to command 303, the second to command 305.
    desktop.dialogAnswers = {u"/data/Ny.xls"_s, u"/data/Ny.ini"_s};
    main.CommandBars_Execute(303);
    main.CommandBars_Execute(305);
    ASSERT_EQ(desktop.dialogs.size(), 2);
    EXPECT_EQ(desktop.dialogs[0].title, u"Välj ordlista..."_s);
    EXPECT_EQ(desktop.dialogs[1].title, u"Välj inställningsfil..."_s);
    EXPECT_EQ(main.commandBars()->findPane(999)->text(), u"/data/Ny.xls"_s);
    EXPECT_EQ(main.commandBars()->findPane(998)->text(), u"/data/Ny.ini"_s);
}

// The settings dialog names a new settings file through the status bar.
TEST_F(CommandsTest, OtherWindowsWriteTheCurrentFilesIntoTheStatusBar)
{
    frmMain& main = load();
    statusPanes().setPaneText(StatusPaneId::SettingsFile, u"/data/Annan.ini"_s);
    EXPECT_EQ(main.commandBars()->findPane(998)->text(), u"/data/Annan.ini"_s);
    // The window object outlives its closing, as its pane is read below. The status bar must be
    // detached by then, and writing to it must still be a valid call.
    closeWindow();
    statusPanes().setPaneText(StatusPaneId::WordList, u"/data/Borta.xls"_s);
    EXPECT_NE(main.commandBars()->findPane(999)->text(), u"/data/Borta.xls"_s)
        << "a closed window is no longer written to";
}

TEST_F(CommandsTest, DoubleClickingAnyOtherPaneDoesNothing)
{
    frmMain& main = load();
    for (int id : {0, 59137, 59138, 59139})
        QTest::mouseDClick(main.commandBars()->findPane(id), Qt::LeftButton);
    // Loading opens no file dialog, so an empty record covers all four panes.
    EXPECT_TRUE(desktop.dialogs.isEmpty());
}

} // namespace
