// The start-up walk over a freshly built tree toward the stored start folder,
// on a real folder tree: which rows turn bold, which nodes are filled, what
// is listed.
#include "intellicad/SetupTreeView.h"
#include "intellicad/StartFolderWalk.h"

#include "TreeFixture.h"

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;

namespace {

struct WalkCase {
    const char* name;
    QString startFolder; // below the disk; "/" alone: the disk itself
    QStringList bold;    // below the disk ("" the disk itself)
    QStringList filled;  // nodes whose sub-folders were read
    bool listed;         // the start folder is listed
};

class StartWalk : public test::TreeFixture, public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override
    {
        makeFolders(disk, {u"Data/Projekt/Sub"_s, u"Data/Pro/Old"_s, u"Data/Annat"_s, u"Tmp"_s});
        other = test::makeTempFolder(u"other"_s);
        makeFolders(other, {u"Data"_s});
        volumes.list = {test::fixedVolume(disk), test::fixedVolume(other)};
        SetupTreeView(grid);
    }

    QString onDisk(const QString& relative) const
    {
        return relative.isEmpty() ? disk : disk + u"/"_s + relative;
    }

    // A node is filled when no placeholder stands below it.
    bool filled(const QString& relative) const
    {
        const qint32 row = rowOf(onDisk(relative));
        return row >= 0 && !(row + 1 < grid.rows() && grid.text(row + 1).isEmpty());
    }

    QString other;
};

TEST_P(StartWalk, OpensAndMarksThePathToTheStartFolder)
{
    const WalkCase& c = GetParam();
    const QString start = c.startFolder == u"/"_s ? disk : onDisk(c.startFolder);
    shared().CurrentFolder = start; // as the load handler left it
    WalkToStartFolder(grid, start, [this] { fillFileList(); });

    QStringList bold;
    for (const QString& folder : c.bold)
        bold.append(onDisk(folder));
    EXPECT_EQ(boldFolders(), bold);
    for (const QString& node : c.filled) {
        EXPECT_TRUE(filled(node)) << node.toStdString();
        EXPECT_EQ(grid.IsCollapsed(rowOf(onDisk(node))), OutlineGrid::Expanded)
            << node.toStdString();
    }
    for (const QString& node : {u"Data/Annat"_s, u"Tmp"_s})
        EXPECT_FALSE(rowOf(onDisk(node)) >= 0 && filled(node)) << node.toStdString();
    EXPECT_FALSE(filled(u"Data/Projekt/Sub"_s));
    EXPECT_EQ(listed, c.listed ? QStringList{start} : QStringList{});
    EXPECT_EQ(shared().CurrentFolder, start);
    // Every row was made current in turn.
    EXPECT_EQ(grid.row(), grid.rows() - 1);
    // The other volume was not opened.
    EXPECT_TRUE(grid.text(rowOf(other) + 1).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartWalk,
    ::testing::Values(
        WalkCase{"ExistingFolder",
                 u"Data/Projekt"_s,
                 {u""_s, u"Data"_s, u"Data/Pro"_s, u"Data/Projekt"_s},
                 {u""_s, u"Data"_s, u"Data/Pro"_s},
                 true},
        WalkCase{"TheVolumeItself", u"/"_s, {u""_s}, {}, true},
        WalkCase{"DeletedFolder", u"Data/Borta"_s, {u""_s, u"Data"_s}, {u""_s, u"Data"_s}, false},
        // Differs from the folder on disk only in case: taken for an
        // ancestor, filled, not listed.
        WalkCase{"OtherCase",
                 u"Data/PROJEKT"_s,
                 {u""_s, u"Data"_s, u"Data/Pro"_s, u"Data/Projekt"_s},
                 {u""_s, u"Data"_s, u"Data/Pro"_s, u"Data/Projekt"_s},
                 false}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

class StartWalkElsewhere : public test::TreeFixture {};

TEST_F(StartWalkElsewhere, AFolderOnNoVolumeMarksAndListsNothing)
{
    volumes.list = {test::fixedVolume(disk)};
    SetupTreeView(grid);
    WalkToStartFolder(grid, u"//server/share/ritningar"_s, [this] { fillFileList(); });
    EXPECT_TRUE(boldFolders().isEmpty());
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.row(), 2);
}

} // namespace
