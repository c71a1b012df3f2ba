// Opening nodes of the tree: folders are read from disk once, when a node is
// first expanded, in the place of its placeholder row.
#include "intellicad/SetupTreeView.h"
#include "intellicad/TreeExpansion.h"
#include "intellicad/TreePictures.h"

#include "TreeFixture.h"

#include <QFile>

#include <unistd.h>

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;

namespace {

// Checks how a node of the tree gets its children, using real folders below one fake volume.
// Changing a node's collapsed state in the grid notifies the tree's handlers, which read the
// folder and put its sub-folders where the placeholder row stood; some tests call the rule,
// TreeBeforeExpand, directly. The drive has to be expanded before Top or Other has a row to look
// up. Results are read from dump(), and pointerHistory tells whether a read took place.
class ExpandRowTest : public test::TreeFixture {
protected:
    // One volume on `disk`, holding Top with A, B and C.
    void SetUp() override
    {
        // Only C has a sub-folder, yet A, B and C must all come up with a placeholder: a folder's
        // own content is not looked at until it is expanded.
        makeFolders(disk, {u"Top/A"_s, u"Top/B"_s, u"Top/C/Deep"_s, u"Other"_s});
        volumes.list = {test::fixedVolume(disk, u"Data"_s)};
        SetupTreeView(grid);
        driveRow = 1;
    }

    void expand(qint32 row) { grid.setIsCollapsed(row, OutlineGrid::Expanded); }
    void collapse(qint32 row) { grid.setIsCollapsed(row, OutlineGrid::Collapsed); }

    // Row 0 is the computer, so the single volume stands on row 1 with its placeholder on row 2.
    qint32 driveRow = 1;
};

TEST_F(ExpandRowTest, ExpandingAFolderInsertsEachSubFolderOverAPlaceholder)
{
    expand(driveRow);
    const qint32 top = rowOf(disk + u"/Top"_s);
    ASSERT_GT(top, 0);
    // Expanding the drive has already changed the pointer; clearing leaves just the changes made
    // for Top.
    window.pointerHistory.clear();
    expand(top);

    // Sub-folders lie one level below their parent and placeholders one below that: Top is at 2, A
    // at 3 and A's empty row at 4. Other was not expanded and keeps its placeholder.
    EXPECT_EQ(dump(), (QStringList{u"0 -Den här datorn"_s, u"1 -DISK (Data)"_s, u"2 +Other"_s,
                                   u"3 "_s, u"2 -Top"_s, u"3 +A"_s, u"4 "_s, u"3 +B"_s, u"4 "_s,
                                   u"3 +C"_s, u"4 "_s}));
    for (const char* name : {"A", "B", "C"}) {
        const qint32 row = rowOf(disk + u"/Top/"_s + QLatin1String(name));
        ASSERT_GT(row, top) << name;
        EXPECT_EQ(grid.picture(row), imgFolder);
        EXPECT_FALSE(grid.IsSubtotal(row + 1));
        EXPECT_TRUE(grid.isRowHidden(row + 1));
    }
    // Reading a folder makes its row the current one, and the update mode is back at 2 afterwards.
    EXPECT_EQ(grid.row(), top);
    EXPECT_EQ(grid.updateMode(), 2);
    EXPECT_EQ(window.pointerHistory, (QVector<bool>{true, false}));
}

TEST_F(ExpandRowTest, CollapsingAndExpandingAgainDoesNotReadTheDiskAgain)
{
    expand(driveRow);
    const qint32 top = rowOf(disk + u"/Top"_s);
    expand(top);
    const QStringList opened = dump();

    // D appears on disk after Top was read, so it would show up in the tree if the second
    // expansion read the folder again.
    QDir(disk).mkpath(u"Top/D"_s);
    window.pointerHistory.clear();
    collapse(top);
    EXPECT_EQ(grid.IsCollapsed(top), OutlineGrid::Collapsed);
    EXPECT_TRUE(grid.isRowHidden(top + 1));
    expand(top);

    EXPECT_EQ(dump(), opened);
    EXPECT_EQ(rowOf(disk + u"/Top/D"_s), -1);
    EXPECT_TRUE(window.pointerHistory.isEmpty());
}

// The order ignores case: _x comes before A, whereas plain character codes would put A and C ahead
// of it. The link to C is listed as a folder, and file.dwg is left out.
TEST_F(ExpandRowTest, SubFoldersComeInNameOrderWithHiddenFoldersAndWithoutFiles)
{
    const QString folder = disk + u"/Mixed"_s;
    makeFolders(folder, {u"b"_s, u"A"_s, u"a"_s, u".hidden"_s, u"C"_s, u"_x"_s});
    QFile file(folder + u"/file.dwg"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile::link(folder + u"/C"_s, folder + u"/link"_s);

    expand(driveRow);
    const qint32 mixed = rowOf(folder);
    expand(mixed);
    QStringList names;
    // Each sub-folder is followed by its placeholder, hence the step of two. Mixed is at level 2,
    // so the loop ends at the next row of that level, Other.
    for (qint32 row = mixed + 1; row < grid.rows() && grid.RowOutlineLevel(row) > 2; row += 2)
        names.append(grid.text(row));
    EXPECT_EQ(names,
              (QStringList{u".hidden"_s, u"_x"_s, u"A"_s, u"a"_s, u"b"_s, u"C"_s, u"link"_s}));
}

TEST_F(ExpandRowTest, AFolderThatIsGoneEndsWithoutChildren)
{
    expand(driveRow);
    const qint32 other = rowOf(disk + u"/Other"_s);
    QDir(disk + u"/Other"_s).removeRecursively();
    // Moves the current row away from the node, so that a read, which would make the node current,
    // could be noticed.
    grid.setRow(0);
    window.pointerHistory.clear();
    expand(other);

    EXPECT_EQ(grid.IsCollapsed(other), OutlineGrid::Expanded);
    EXPECT_EQ(grid.RowOutlineLevel(other + 1), 2); // the next folder, not a placeholder
    EXPECT_EQ(grid.text(other + 1), u"Top"_s);
    EXPECT_EQ(grid.row(), 0); // nothing was read
    EXPECT_TRUE(window.pointerHistory.isEmpty());

    // It cannot be filled again until the tree is rebuilt.
    collapse(other);
    expand(other);
    EXPECT_EQ(grid.text(other + 1), u"Top"_s);
}

TEST_F(ExpandRowTest, AVolumeWithoutMediumLosesItsPlaceholderAndGetsNoChildren)
{
    volumes.list.append(
        {disk + u"/nomedium"_s, u"iso9660"_s, u"/dev/sr0"_s, QString(), false, true});
    // Built again because the tree from SetUp knows only the first volume. It now has five rows:
    // the computer and two drives with a placeholder each. Expanding the empty drive removes its
    // placeholder and leaves four.
    SetupTreeView(grid);
    const qint32 cd = rowOf(disk + u"/nomedium"_s);
    expand(cd);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(cd, grid.rows() - 1);
}

TEST_F(ExpandRowTest, AnUnreadableFolderGetsNoChildren)
{
    // File permissions do not stop root from reading, so the folder could not be made unreadable.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    expand(driveRow);
    const qint32 top = rowOf(disk + u"/Top"_s);
    QFile::setPermissions(disk + u"/Top"_s, QFileDevice::WriteOwner);
    expand(top);
    // Restored before the check, so that the folder can be read and cleared away whatever the
    // result.
    QFile::setPermissions(disk + u"/Top"_s,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_NE(grid.RowOutlineLevel(top + 1), 3);
}

TEST_F(ExpandRowTest, TheRightArrowFillsAnUnreadNodeAndOnlyExpandsAReadOne)
{
    grid.setRow(driveRow);
    // 39 is the right arrow and 37 the left one; both act on the current row.
    grid.raiseKeyDown(39, 0);
    const qint32 top = rowOf(disk + u"/Top"_s);
    ASSERT_GT(top, 0);
    EXPECT_EQ(grid.IsCollapsed(driveRow), OutlineGrid::Expanded);

    // Left collapses; right on the read node expands it without reading.
    grid.setRow(driveRow);
    grid.raiseKeyDown(37, 0);
    EXPECT_EQ(grid.IsCollapsed(driveRow), OutlineGrid::Collapsed);
    const QStringList read = dump();
    QDir(disk).mkpath(u"Later"_s);
    grid.raiseKeyDown(39, 0);
    EXPECT_EQ(grid.IsCollapsed(driveRow), OutlineGrid::Expanded);
    // The first two lines are skipped because the drive's own marker has changed from + to - since
    // the dump was taken.
    EXPECT_EQ(dump().mid(2), read.mid(2));
    EXPECT_EQ(rowOf(disk + u"/Later"_s), -1);
}

TEST_F(ExpandRowTest, ADoubleClickOpensACollapsedNodeAndClosesAnOpenOne)
{
    grid.setRow(driveRow);
    grid.raiseDblClick();
    EXPECT_EQ(grid.IsCollapsed(driveRow), OutlineGrid::Expanded);
    EXPECT_GT(rowOf(disk + u"/Top"_s), 0);
    // Needs no setRow, since filling the drive has left it as the current row.
    grid.raiseDblClick();
    EXPECT_EQ(grid.IsCollapsed(driveRow), OutlineGrid::Collapsed);
}

TEST_F(ExpandRowTest, AChangeOfTheWholeOutlineIsRefused)
{
    expand(driveRow);
    bool cancel = false;
    // Row -1 stands for the whole outline. Refusing it keeps outline(1) below from changing the
    // drive's state.
    TreeBeforeExpand(grid, -1, OutlineGrid::Collapsed, cancel);
    EXPECT_TRUE(cancel);

    grid.outline(1);
    EXPECT_EQ(grid.IsCollapsed(driveRow), OutlineGrid::Expanded);
}

TEST_F(ExpandRowTest, WhileTheTreeIsRebuiltTheRuleDoesNothing)
{
    // Update mode 0 marks a rebuild. The node still changes to expanded, but its placeholder stays
    // and no folder is read; even the request for row -1 passes without being cancelled.
    grid.setUpdateMode(0);
    expand(driveRow);
    EXPECT_EQ(grid.IsCollapsed(driveRow), OutlineGrid::Expanded);
    EXPECT_EQ(grid.rows(), 3); // the placeholder is still there
    EXPECT_TRUE(grid.text(2).isEmpty());

    bool cancel = false;
    TreeBeforeExpand(grid, -1, OutlineGrid::Collapsed, cancel);
    EXPECT_FALSE(cancel);
}

TEST_F(ExpandRowTest, RowsThatAreNoUnreadNodeAreLeftAlone)
{
    expand(driveRow);
    grid.removeItem(grid.rows() - 1); // Top, a node, is now the last row
    const int rows = grid.rows();
    const struct {
        const char* why;
        qint32 row;
    } cases[] = {
        {"the root", 0},
        {"a placeholder", rowOf(disk + u"/Other"_s) + 1},
        {"the last row", rowOf(disk + u"/Top"_s)},
    };
    for (const auto& c : cases) {
        bool cancel = false;
        // Called directly, so the grid's own state stays the same from case to case. The last row
        // matters because there is no following row that could be its placeholder.
        TreeBeforeExpand(grid, c.row, OutlineGrid::Expanded, cancel);
        EXPECT_FALSE(cancel) << c.why;
        EXPECT_EQ(grid.rows(), rows) << c.why;
    }
}

} // namespace
