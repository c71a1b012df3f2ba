// Loading the main window: the values it takes from the settings store (and
// writes back), its start folder, the drawing list's columns and its
// placement.
#include "../support/MainWindowFixture.h"

#include "forms/Twips.h"
#include "shell/commandbars/CommandBars.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

class LoadTest : public test::MainWindowFixture {
protected:
    // Reads the width of each column, so that a test can check their number as well as their
    // sizes.
    static QList<int> columnWidthsPixels(const frmMain& main)
    {
        QList<int> widths;
        for (int column = 0; column < main.fgFiles()->columnCount(); ++column)
            widths << main.fgFiles()->horizontalHeader()->sectionSize(column);
        return widths;
    }
};

TEST_F(LoadTest, TheFirstStartOnAnEmptyStore)
{
    // Loading lists the start folder, so the drawing has to be there first.
    writeFile(appFolder + u"/Exempel.dwg"_s, "0\nEOF\n");
    frmMain& main = load();

    EXPECT_EQ(setting("IniFile"), appFolder + u"/Vendrak.ini"_s) << "written back at once";
    EXPECT_EQ(shared().IniFilePath, appFolder + u"/Vendrak.ini"_s);
    // Both files default to names in the application folder, but only the settings file's path is
    // stored during the load.
    EXPECT_EQ(shared().WordListPath, appFolder + u"/Vendrak.xls"_s);
    EXPECT_EQ(setting("WordList"), QString()) << "the word list is not written back";
    EXPECT_EQ(main.commandBars()->visualTheme(), 2);
    EXPECT_EQ(main.windowTitle(), u"VORX Kalvento"_s);
    EXPECT_FALSE(main.windowIcon().isNull());

    EXPECT_EQ(main.folderPane()->width(), twipsToPixels(2415));
    // Without a stored folder the window starts in the application folder. The shared state, the
    // path label and the folder pane each hold the folder and must agree.
    EXPECT_EQ(shared().CurrentFolder, appFolder);
    EXPECT_EQ(main.lblPath()->text(), appFolder);
    EXPECT_EQ(main.folderPane()->currentFolder(), appFolder);
    EXPECT_EQ(main.fileGridRows(), 2);
    EXPECT_EQ(main.fileGridText(1, 1), u"Exempel.dwg"_s);

    const QList<int> widths = columnWidthsPixels(main);
    ASSERT_EQ(widths.size(), 6);
    // Default widths in twips of the first five columns; the sixth is only counted.
    const QList<int> twips{500, 2000, 2000, 1200, 700};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(widths[column], twipsToPixels(twips[column])) << column;

    EXPECT_EQ(main.pos(), QPoint(0, 0));
    EXPECT_EQ(main.size(), QSize(twipsToPixels(7000), twipsToPixels(4000)));
    // The window state can carry other flags, such as the active one, so only the two that matter
    // here are masked out.
    EXPECT_EQ(main.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), 0);
    // Asks whether the frame would be seen once its window is shown, which can be answered while
    // the window itself is still hidden.
    EXPECT_TRUE(main.fraFileSelection()->isVisibleTo(&main));
    EXPECT_EQ(desktop.boxes.size(), 0);
    EXPECT_EQ(&mainWindow(), &main) << "the engine's main window";
}

TEST_F(LoadTest, TheStoredValuesAreTakenAtLoad)
{
    const QString drawings = test::makeTempFolder(u"ritningar"_s);
    // The file paths, the theme and the column widths lie in the default section, while the
    // folder, the tree width and the placement lie in "Main". A value stored in the other section
    // would not be what these checks are about.
    SaveAppSetting(u"IniFile"_s, u"/data/Projekt.ini"_s);
    SaveAppSetting(u"WordList"_s, u"/data/Ordlista.xls"_s);
    SaveAppSetting(u"Theme"_s, u"4"_s);
    SaveAppSetting(u"LastPath"_s, drawings, u"Main"_s);
    SaveAppSetting(u"TreeWidth"_s, u"3000"_s, u"Main"_s);
    // One width in twips per column, separated by commas.
    SaveAppSetting(u"Files"_s, u"600,2400,1800,1500,900,4000"_s);
    SaveAppSetting(u"Top"_s, u"300"_s, u"Main"_s);
    SaveAppSetting(u"Left"_s, u"450"_s, u"Main"_s);
    SaveAppSetting(u"Height"_s, u"6000"_s, u"Main"_s);
    SaveAppSetting(u"Width"_s, u"9000"_s, u"Main"_s);
    frmMain& main = load();

    EXPECT_EQ(shared().IniFilePath, u"/data/Projekt.ini"_s);
    EXPECT_EQ(shared().WordListPath, u"/data/Ordlista.xls"_s);
    EXPECT_EQ(main.commandBars()->visualTheme(), 4);
    EXPECT_EQ(shared().CurrentFolder, drawings);
    EXPECT_EQ(main.folderPane()->width(), twipsToPixels(3000));
    const QList<int> widths = columnWidthsPixels(main);
    const QList<int> twips{600, 2400, 1800, 1500, 900};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(widths[column], twipsToPixels(twips[column])) << column;
    // Left is the horizontal value and Top the vertical one. All four placement numbers differ, so
    // a mix-up would show.
    EXPECT_EQ(main.pos(), QPoint(twipsToPixels(450), twipsToPixels(300)));
    EXPECT_EQ(main.size(), QSize(twipsToPixels(9000), twipsToPixels(6000)));
}

// Columns without a stored width get 960 twips.
TEST_F(LoadTest, AFilesValueOfTwoWidths)
{
    SaveAppSetting(u"Files"_s, u"800,1500"_s);
    frmMain& main = load();
    const QList<int> widths = columnWidthsPixels(main);
    // The two stored widths are used as they are, and the missing ones get 960. The first-start
    // widths, such as 2000 for the third column, apply only when nothing at all is stored.
    const QList<int> twips{800, 1500, 960, 960, 960};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(widths[column], twipsToPixels(twips[column])) << column;
}

TEST_F(LoadTest, ValuesThatAreNotNumbersFallBackToTheirDefaults)
{
    SaveAppSetting(u"TreeWidth"_s, u"bred"_s, u"Main"_s);
    // This one is a number but no known window state, and it gives a normal window.
    SaveAppSetting(u"WinState"_s, u"7"_s, u"Main"_s);
    SaveAppSetting(u"Files"_s, u"x,1500"_s);
    frmMain& main = load();
    EXPECT_EQ(main.folderPane()->width(), twipsToPixels(2415));
    EXPECT_EQ(main.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), 0);
    // An unreadable part of a stored list counts as a missing width, so the first column gets 960
    // and not its first-start width of 500.
    EXPECT_EQ(main.fgFiles()->horizontalHeader()->sectionSize(0), twipsToPixels(960));
}

TEST_F(LoadTest, AStoredMaximisedStateOpensTheWindowMaximised)
{
    // 2 is also what closing a maximised window stores.
    SaveAppSetting(u"WinState"_s, u"2"_s, u"Main"_s);
    frmMain& main = load();
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
}

// A start folder on a device that cannot be reached (here: a path whose
// look-up loops) is reported, and the window opens on the application
// folder instead.
TEST_F(LoadTest, AnUnavailableStartFolderGivesWayToTheApplicationFolder)
{
    const QString loop = test::makeTempFolder(u"loop"_s) + u"/länk"_s;
    // The link points at itself, so any look-up through it ends in an error other than "not
    // found". If the link could not be made, the path would merely be missing and no message would
    // be due, hence the assertion.
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString unreachable = loop + u"/Ritningar"_s;
    SaveAppSetting(u"LastPath"_s, unreachable, u"Main"_s);
    writeFile(appFolder + u"/Exempel.dxf"_s, "0\nEOF\n");
    frmMain& main = load();

    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes[0].text, u"Sökvägen "_s + unreachable + u" är ej tillgänglig."_s);
    EXPECT_EQ(desktop.boxes[0].buttons, desktop::Buttons::Ok);
    EXPECT_EQ(desktop.boxes[0].icon, desktop::Icon::Critical);
    EXPECT_EQ(desktop.boxes[0].title, QString()) << "the program's title";
    EXPECT_EQ(shared().CurrentFolder, appFolder);
    EXPECT_EQ(main.lblPath()->text(), appFolder);
    EXPECT_EQ(main.folderPane()->currentFolder(), appFolder);
    EXPECT_EQ(main.fileGridText(1, 1), u"Exempel.dxf"_s);
    closeWindow();
    // Closing stores the folder in use, which replaces the unreachable one. The next start then
    // finds a folder it can open.
    EXPECT_EQ(setting("LastPath", u"Main"_s), appFolder);
}

// A folder that is simply not there stays the start folder: nothing is
// listed and nothing is said.
TEST_F(LoadTest, AMissingStartFolderOnAReachableDeviceStaysTheStartFolder)
{
    // Neither folder of this path is created, so the look-up ends in a plain "not found". That is
    // what separates this case from the looping link, which is reported.
    const QString missing = test::testRoot() + u"/borttagen/mapp"_s;
    SaveAppSetting(u"LastPath"_s, missing, u"Main"_s);
    frmMain& main = load();
    EXPECT_TRUE(desktop.boxes.isEmpty());
    EXPECT_EQ(shared().CurrentFolder, missing);
    // Just the header row.
    EXPECT_EQ(main.fileGridRows(), 1);
}

} // namespace
