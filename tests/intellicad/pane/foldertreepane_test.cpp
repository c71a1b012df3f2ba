// The folder pane of the folder-tree build on screen (offscreen platform):
// the tree built and walked at load, what it reports for listing, its place
// in the frame, the refresh and the popup.
#include "forms/Twips.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/pane/FolderTreePane.h"
#include "intellicad/ui/OutlineGridView.h"
#include "intellicad/ui/OutlineTreeModel.h"

#include "FakeVolumes.h"
#include "QtTextPrinting.h"
#include "TestEnvironment.h"
#include "fakes/FakeMainWindow.h"

#include "engine/state/SharedState.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;

namespace {

// Drives a real FolderTreePane inside a small shown frame, over temporary folders mounted as one
// fake volume. Calls on the pane and synthetic mouse clicks go in; what comes out is read from the
// grid's rows, the view's geometry, the folderChanged signal collected in reported, and the popup
// requests collected in popups. The listed folder also lands in shared().CurrentFolder, state
// outside the pane that the tests compare with the reports. Each test calls openStartFolder before
// it inspects or clicks the tree.
class RecordingPopups final : public PopupMenus {
public:
    explicit RecordingPopups(QVector<PopupRequest>& shown) : m_shown(shown) {}
    void showPopup(const PopupRequest& request) override { m_shown.append(request); }

private:
    // Refers to the fixture's vector because the pane takes ownership of the recorder; the
    // requests stay readable after the pane has dropped it.
    QVector<PopupRequest>& m_shown;
};

class FolderTreePaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        disk = test::makeTempFolder(u"disk"_s);
        for (const QString& folder : {u"Data/Projekt"_s, u"Data/Pro"_s, u"Tmp"_s})
            QDir(disk).mkpath(folder);
        volumes.list = {test::fixedVolume(disk)};
        pane = new FolderTreePane(&frame);
        placeTwips(pane, pane->designGeometryTwips());
        pane->setPopupMenus(std::make_unique<RecordingPopups>(popups));
        // Connected before openStartFolder runs, so the report made during the load is caught too.
        QObject::connect(pane, &FolderTreePane::folderChanged,
                         [this](const QString& folder) { reported.append(folder); });
        frame.resize(600, 400);
        frame.show();
    }

    OutlineGrid& grid() { return pane->fgTree(); }
    OutlineGridView& view() { return *pane->view(); }

    QStringList boldFolders()
    {
        // Paths come in row order; a bold computer row would show up as an empty string, since it
        // has no folder.
        QStringList folders;
        for (qint32 row = 0; row < grid().rows(); ++row) {
            if (grid().isBold(row))
                folders.append(grid().RowData(row));
        }
        return folders;
    }

    // Sends a mouse event to the middle of the row as drawn, so the row must not be hidden under a
    // collapsed node. A failed assertion leaves only this helper, and the calling test runs on.
    void click(qint32 row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QRect rect = view().visualRect(view().treeModel().indexOfRow(row));
        ASSERT_TRUE(rect.isValid()) << row;
        QTest::mouseClick(view().viewport(), button, {}, rect.center());
    }

    test::FakeMainWindow window;
    test::FakeVolumes volumes;
    QVector<PopupRequest> popups;
    // Deletes the pane as its child. Being declared after popups and volumes, it is destroyed
    // before them, so the pane never outlives what it refers to.
    QWidget frame;
    FolderTreePane* pane = nullptr;
    QString disk;
    QStringList reported;
};

TEST_F(FolderTreePaneTest, TheLoadWalksTheTreeOpenAndReportsTheStartFolderOnce)
{
    const QString start = disk + u"/Data/Projekt"_s;
    shared().CurrentFolder = start;
    pane->openStartFolder(start);

    EXPECT_EQ(reported, QStringList{start});
    EXPECT_EQ(shared().CurrentFolder, start);
    // The sibling Pro, a leading part of the start folder's path, counts too.
    EXPECT_EQ(boldFolders(), (QStringList{disk, disk + u"/Data"_s, disk + u"/Data/Pro"_s, start}));
    // The walk ends on the last row, the placeholder under Tmp. currentFolder() follows that row,
    // while shared().CurrentFolder still holds the start folder.
    EXPECT_EQ(grid().row(), grid().rows() - 1);
    EXPECT_EQ(pane->currentFolder(), grid().RowData(grid().rows() - 1));
    // The walked path is shown opened down to the start folder.
    qint32 startRow = 0;
    while (startRow < grid().rows() && grid().RowData(startRow) != start)
        ++startRow;
    EXPECT_TRUE(view().visualRect(view().treeModel().indexOfRow(startRow)).isValid());
}

TEST_F(FolderTreePaneTest, TheTreeLiesFiftyTwipsFromTheFramesEdgeAndFillsThePane)
{
    // The load resets only the horizontal position: x goes from 0 to 50 twips, y keeps its 120.
    pane->move(0, twipsToPixels(120));
    pane->openStartFolder(disk);
    EXPECT_EQ(pane->pos(), QPoint(twipsToPixels(50), twipsToPixels(120)));
    EXPECT_EQ(pane->width(), twipsToPixels(2295));
    EXPECT_EQ(view().geometry(), pane->rect());
    EXPECT_EQ(view().accessibleName(), u"fgTree"_s);
}

TEST_F(FolderTreePaneTest, AClickOnTheComputerReportsTheRootFolderAndLeavesAnEmptyFolder)
{
    pane->openStartFolder(disk + u"/nowhere"_s);
    EXPECT_TRUE(reported.isEmpty()); // a start folder that no row holds lists nothing

    click(0);
    EXPECT_EQ(reported, QStringList{u"/"_s});
    EXPECT_TRUE(shared().CurrentFolder.isEmpty());
    EXPECT_EQ(grid().row(), 0);
}

TEST_F(FolderTreePaneTest, RefreshRebuildsTheTreeWithoutListing)
{
    const QString start = disk + u"/Data/Projekt"_s;
    pane->openStartFolder(start);
    click(1);
    reported.clear();

    pane->RefreshTree();
    EXPECT_EQ(grid().rows(), 3); // the computer, the disk and its placeholder
    EXPECT_EQ(grid().row(), 0);
    EXPECT_EQ(grid().IsCollapsed(1), OutlineGrid::Collapsed);
    EXPECT_TRUE(boldFolders().isEmpty());
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(shared().CurrentFolder, disk); // still the listed folder
}

TEST_F(FolderTreePaneTest, ARightClickHandsTheRefreshPopupToTheCommandBars)
{
    pane->openStartFolder(disk);
    click(1, Qt::RightButton);
    ASSERT_EQ(popups.size(), 1);
    // value(0) yields a default button for an empty list, so a popup without buttons fails here
    // instead of reading out of range.
    EXPECT_EQ(popups[0].buttons.value(0).id, 911);

    pane->setPopupMenus(nullptr); // none: nothing is shown
    click(1, Qt::RightButton);
    EXPECT_EQ(popups.size(), 1);
}

} // namespace
