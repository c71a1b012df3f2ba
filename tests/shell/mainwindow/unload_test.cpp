// What closing the main window stores for the next start.
#include "../support/MainWindowFixture.h"

#include "engine/state/JobGuard.h"
#include "forms/Twips.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"

#include <QDialog>
#include <QHeaderView>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

class UnloadTest : public test::MainWindowFixture {};

TEST_F(UnloadTest, ClosingStoresTheFolderTreeWidthPlacementAndSixColumnWidths)
{
    const QString drawings = test::makeTempFolder(u"ritningar"_s);
    SaveAppSetting(u"LastPath"_s, drawings, u"Main"_s);
    frmMain& main = load();
    main.show();
    // At 96 DPI a pixel is 15 twips, and the sizes set here are multiples of 15. They survive the
    // way to pixels and back, so the stored numbers can be compared exactly.
    main.move(twipsToPixels(600), twipsToPixels(900));
    main.resize(twipsToPixels(10500), twipsToPixels(7200));
    main.FolderView_DragDrop(3000);
    main.fgFiles()->horizontalHeader()->resizeSection(2, twipsToPixels(2400));
    closeWindow();

    EXPECT_EQ(setting("TreeWidth", u"Main"_s), u"3000"_s);
    EXPECT_EQ(setting("LastPath", u"Main"_s), drawings);
    // The folder is stored under two names.
    EXPECT_EQ(setting("InitPath", u"Main"_s), drawings);
    EXPECT_EQ(setting("Top", u"Main"_s), u"900"_s);
    EXPECT_EQ(setting("Left", u"Main"_s), u"600"_s);
    EXPECT_EQ(setting("Height", u"Main"_s), u"7200"_s);
    EXPECT_EQ(setting("Width", u"Main"_s), u"10500"_s);
    // The state is written both to "Main" and to the default section; loading is tested with the
    // one in "Main".
    EXPECT_EQ(setting("WinState", u"Main"_s), u"0"_s);
    EXPECT_EQ(setting("WinState"), u"0"_s);
    const QStringList widths = setting("Files").split(u',');
    ASSERT_EQ(widths.size(), 6);
    EXPECT_EQ(widths[2], u"2400"_s);
    // 500 twips is no whole number of pixels. At 15 twips per pixel it becomes 33 pixels and is
    // stored as 495, so the expected value takes the same way.
    EXPECT_EQ(widths[0], QString::number(qRound(pixelsToTwips(twipsToPixels(500)))));
}

// A minimised window is stored as it stands when restored: its normal
// placement and the normal state.
TEST_F(UnloadTest, ClosingWhileMinimisedStoresTheNormalPlacement)
{
    frmMain& main = load();
    main.show();
    main.move(twipsToPixels(600), twipsToPixels(900));
    main.resize(twipsToPixels(10500), twipsToPixels(7200));
    // The size and place are set before minimising, because they are the normal placement that has
    // to be stored.
    main.setWindowState(Qt::WindowMinimized);
    closeWindow();
    EXPECT_EQ(setting("WinState"), u"0"_s);
    EXPECT_EQ(setting("WinState", u"Main"_s), u"0"_s);
    EXPECT_EQ(setting("Width", u"Main"_s), u"10500"_s);
    EXPECT_EQ(setting("Height", u"Main"_s), u"7200"_s);
}

TEST_F(UnloadTest, AMaximisedWindowIsStoredAsMaximised)
{
    frmMain& main = load();
    main.show();
    main.setWindowState(Qt::WindowMaximized);
    closeWindow();
    EXPECT_EQ(setting("WinState"), u"2"_s);
    EXPECT_EQ(setting("WinState", u"Main"_s), u"2"_s);
}

TEST_F(UnloadTest, ClosingClosesEveryOtherWindowAndWritesNoSettingsFile)
{
    frmMain& main = load();
    main.show();
    // The dialog has no parent, so closing the main window must reach it as a window of its own.
    // It lives on the stack and may be closed but not deleted.
    QDialog other;
    other.setObjectName(u"frmOptions"_s);
    other.show();
    closeWindow();
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(QFile::exists(shared().IniFilePath));
}

// A job that lets pending events run still uses the window.
TEST_F(UnloadTest, TheWindowStaysOpenWhileAJobRuns)
{
    frmMain& main = load();
    main.show();
    {
        JobRunningScope job;
        // The refusal must come before anything is stored, which the empty "Files" value shows.
        EXPECT_FALSE(main.close());
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(setting("Files"), QString());
    }
    // With the job over, the same call succeeds, so a refused close leaves nothing behind that
    // blocks a later one.
    EXPECT_TRUE(main.close());
}

} // namespace
