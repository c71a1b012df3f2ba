// The mouse and key handling of the tree: which folder is listed, where the
// bold type goes, and the popup.
#include "intellicad/SetupTreeView.h"

#include "TreeFixture.h"

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;

namespace {

// Feeds mouse and key events to the grid and checks what the tree's handlers do with the current
// row. The row's folder goes to shared().CurrentFolder and to the listing callback, which records
// it in listed, while a left click also moves the bold type. With two volumes the rows are fixed:
// 0 the computer, 1 and 3 the drives, 2 and 4 their placeholders. The events carry no row, so a
// test sets the current row first.
class HandlersTest : public test::TreeFixture {
protected:
    void SetUp() override
    {
        second = test::makeTempFolder(u"second"_s);
        volumes.list = {test::fixedVolume(disk), test::fixedVolume(second)};
        SetupTreeView(grid);
        // A folder that no row holds, so a listing visibly replaces it.
        shared().CurrentFolder = u"/stored"_s;
    }

    // Button 1 is the left one, 2 the right and 4 the middle. Making the row current lists nothing
    // by itself; the mouse release does.
    void leftClick(qint32 row)
    {
        grid.setRow(row);
        grid.raiseMouseUp(1, 0, QPoint(10, 10));
    }

    QString second;
};

TEST_F(HandlersTest, ALeftClickListsTheRowsFolderAndMakesItTheOnlyBoldRow)
{
    leftClick(1);
    EXPECT_EQ(listed, QStringList{disk});
    EXPECT_EQ(shared().CurrentFolder, disk);
    EXPECT_EQ(boldFolders(), QStringList{disk});

    leftClick(3);
    EXPECT_EQ(listed, (QStringList{disk, second}));
    EXPECT_EQ(boldFolders(), QStringList{second});
}

TEST_F(HandlersTest, ALeftClickOnTheComputerListsTheRootFolderWithAnEmptyFolder)
{
    leftClick(0);
    // The computer's row has no folder: CurrentFolder becomes empty, and the listing uses / in its
    // place.
    EXPECT_EQ(listed, QStringList{u"/"_s});
    EXPECT_TRUE(shared().CurrentFolder.isEmpty());
    EXPECT_TRUE(grid.isBold(0));
}

TEST_F(HandlersTest, TheKeysListWithoutMovingTheBoldRow)
{
    leftClick(1);
    listed.clear();
    const struct {
        bool down; // a key press, else a release
        int key;
        qint32 currentRow;
        QStringList expected;
    } cases[] = {
        {false, 40, 3, {second}}, // down arrow, after the grid moved on
        {false, 38, 1, {disk}},   // up arrow
        {true, 32, 3, {second}},  // space
        {true, 40, 1, {}},        // the press of an arrow lists nothing
        {false, 37, 3, {}},       // nor does any other key's release
        {false, 65, 1, {}},
    };
    for (const auto& c : cases) {
        listed.clear();
        grid.setRow(c.currentRow);
        if (c.down)
            grid.raiseKeyDown(c.key, 0);
        else
            grid.raiseKeyUp(c.key, 0);
        EXPECT_EQ(listed, c.expected) << "key " << c.key;
        // Row 1 was made bold by the click and stays so, even when a key lists the second volume
        // from row 3.
        EXPECT_EQ(boldFolders(), QStringList{disk}) << "key " << c.key;
    }
}

TEST_F(HandlersTest, ARightClickAsksForTheRefreshPopupAndListsNothing)
{
    leftClick(1);
    listed.clear();
    grid.setRow(3);
    grid.raiseMouseUp(2, 0, QPoint(120, 340));

    ASSERT_EQ(popups.shown.size(), 1);
    const PopupRequest& popup = popups.shown.first();
    EXPECT_EQ(popup.barName, u"Popup"_s);
    ASSERT_EQ(popup.buttons.size(), 1);
    EXPECT_EQ(popup.buttons[0].id, 911);
    EXPECT_EQ(popup.buttons[0].caption, u"Uppdatera"_s);
    EXPECT_TRUE(popup.buttons[0].separatorBefore);
    EXPECT_FALSE(popup.buttons[0].temporary);
    EXPECT_EQ(popup.screenPosition, QPoint(120, 340));
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(boldFolders(), QStringList{disk});

    grid.raiseMouseUp(4, 0, QPoint()); // the middle button does nothing
    EXPECT_EQ(popups.shown.size(), 1);
    EXPECT_TRUE(listed.isEmpty());
}

TEST_F(HandlersTest, APlaceholderRowListsTheRootFolder)
{
    // Row 2 is the hidden placeholder of the first drive. Its row data is empty like the
    // computer's, so it lists the same folder.
    grid.setRow(2);
    grid.raiseKeyDown(32, 0);
    EXPECT_EQ(listed, QStringList{u"/"_s});
    EXPECT_TRUE(shared().CurrentFolder.isEmpty());
}

} // namespace
