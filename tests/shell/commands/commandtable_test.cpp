// The command table of the main window: what each id does when the command
// bars report it, with the dialogs and jobs of the other windows behind it.
#include "../support/MainWindowFixture.h"
#include "WhenOpen.h"

#include "engine/state/JobGuard.h"
#include "shell/about/frmAbout.h"
#include "shell/commands/FolderRefresh.h"
#include "shell/settings/frmOptions.h"

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

class CommandTableTest : public test::MainWindowFixture {
protected:
    void TearDown() override
    {
        setFolderRefreshHook({});
        MainWindowFixture::TearDown();
    }
};

TEST_F(CommandTableTest, TheSettingsDialogAndTheAboutBoxOpenModallyOverTheMainWindow)
{
    frmMain& main = load();
    main.show();
    QVector<QWidget*> owners;
    test::whenOpen<frmOptions>([&](frmOptions& dialog) {
        owners.append(dialog.parentWidget());
        dialog.reject();
    });
    main.CommandBars_Execute(302);
    test::whenOpen<frmAbout>([&](frmAbout& dialog) {
        owners.append(dialog.parentWidget());
        dialog.reject();
    });
    main.CommandBars_Execute(601);
    EXPECT_EQ(owners, (QVector<QWidget*>{&main, &main}));
    EXPECT_TRUE(main.isVisible());
}

TEST_F(CommandTableTest, EditingTheWordListOpensTheCurrentOne)
{
    const QString wordList = writeFile(appFolder + u"/Vendrak.xls"_s);
    frmMain& main = load();
    ASSERT_EQ(shared().WordListPath, wordList);
    main.CommandBars_Execute(301);
    EXPECT_EQ(desktop.openedDocuments, QStringList{wordList});
}

// Without a drawing selected each job says so and ends.
TEST_F(CommandTableTest, TheDrawingJobsStartFromTheirIds)
{
    frmMain& main = load();
    for (int id : {401, 304}) {
        desktop.boxes.clear();
        main.CommandBars_Execute(id);
        EXPECT_EQ(desktop.boxes.size(), 1) << id;
    }
    EXPECT_TRUE(desktop.dialogs.isEmpty());
}

// While a box of the translation job is open the same commands wait as while
// the word-list job lets events run, and the window stays.
TEST_F(CommandTableTest, CommandsWaitWhileABoxOfTheTranslationJobIsOpen)
{
    writeFile(appFolder + u"/a.dwg"_s, "0\nEOF\n");
    frmMain& main = load();
    main.show();
    bool closed = true;
    desktop.onMessageBox = [&](const desktop::MessageBoxRequest&) {
        main.CommandBars_Execute(901);
        main.CommandBars_Execute(401);
        closed = main.close();
    };
    main.CommandBars_Execute(401);
    EXPECT_EQ(desktop.boxes.size(), 1) << "the job's own box only";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.selectedFileRows().isEmpty());
}

TEST_F(CommandTableTest, RefreshRunsTheDeliverablesHookAndNothingWithoutOne)
{
    frmMain& main = load();
    main.CommandBars_Execute(911);
    QVector<frmMain*> refreshed;
    setFolderRefreshHook([&](frmMain& window) { refreshed.append(&window); });
    main.CommandBars_Execute(911);
    EXPECT_EQ(refreshed, QVector<frmMain*>{&main});
    {
        JobRunningScope job;
        main.CommandBars_Execute(911);
    }
    EXPECT_EQ(refreshed.size(), 1) << "held back while a job runs";
}

} // namespace
