// "Uppdatera" (command 911) rebuilds the tree after the user has worked in
// it: back to the root and its collapsed volumes, no bold row, and the
// drawing list and CurrentFolder as they were.
#include "intellicad/SetupTreeView.h"
#include "intellicad/StartFolderWalk.h"

#include "TreeFixture.h"

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;

namespace {

class RefreshTest : public test::TreeFixture {};

TEST_F(RefreshTest, RebuildsTheFreshTreeAndLeavesTheListAlone)
{
    makeFolders(disk, {u"Data/Projekt"_s, u"Tmp"_s});
    volumes.list = {test::fixedVolume(disk, u"Data"_s)};
    SetupTreeView(grid);
    const QStringList fresh = dump();

    WalkToStartFolder(grid, disk + u"/Data/Projekt"_s, [this] { fillFileList(); });
    grid.setRow(rowOf(disk + u"/Tmp"_s));
    grid.raiseKeyDown(39, 0);
    grid.raiseMouseUp(1, 0, QPoint());
    ASSERT_NE(dump(), fresh);
    const QStringList listedBefore = listed;
    const QString folderBefore = shared().CurrentFolder;

    // A folder made since is seen after the rebuild.
    QDir(disk).mkpath(u"Ny"_s);
    SetupTreeView(grid);

    EXPECT_EQ(dump(), fresh);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_TRUE(boldFolders().isEmpty());
    EXPECT_EQ(listed, listedBefore);
    EXPECT_EQ(shared().CurrentFolder, folderBefore);

    grid.setIsCollapsed(1, OutlineGrid::Expanded);
    EXPECT_GT(rowOf(disk + u"/Ny"_s), 0);
}

} // namespace
