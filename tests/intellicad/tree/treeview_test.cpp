// The tree on screen (offscreen platform): the view shows only the rows that
// no collapsed node hides, and the user's clicks and keys reach the tree's
// handlers through the grid.
#include "forms/Twips.h"
#include "intellicad/SetupTreeView.h"
#include "intellicad/TreePictures.h"
#include "intellicad/ui/OutlineGridView.h"
#include "intellicad/ui/OutlineTreeModel.h"

#include "TreeFixture.h"

#include <QAccessible>
#include <QFont>
#include <QIcon>
#include <QTest>

using namespace kalvento;
using namespace kalvento::intellicad;
using namespace Qt::StringLiterals;

namespace {

// The tests reach the tree from two ends: calls on the grid, and mouse or key events sent to the
// view. They then read back the grid's state and what the base fixture noted of listed folders,
// bold folders and popups. SetUp builds a root with two volumes and puts a view on the grid that
// already holds those rows. Rows are addressed by grid number, which counts hidden rows too, so
// folders are looked up by path once nodes open.
class TreeViewTest : public test::TreeFixture {
protected:
    void SetUp() override
    {
        makeFolders(disk, {u"Data/Projekt"_s, u"Tmp"_s});
        second = test::makeTempFolder(u"second"_s);
        // The volumes must be in place before SetupTreeView, which makes a row for each of them.
        volumes.list = {test::fixedVolume(disk), test::fixedVolume(second)};
        SetupTreeView(grid);
        view = std::make_unique<OutlineGridView>(grid);
        // Size and visibility give the rows a layout; the clicks below are aimed at rectangles
        // taken from it.
        view->resize(400, 600);
        view->show();
    }

    bool shown(qint32 row) const
    {
        // A row inside a collapsed node gets an empty rectangle. isValid looks only at the size,
        // so a row scrolled out of the viewport would still count as shown.
        const QModelIndex index = view->treeModel().indexOfRow(row);
        return index.isValid() && view->visualRect(index).isValid();
    }

    QStringList shownTexts() const
    {
        // The temporary paths differ from run to run, so fixed words take their place before the
        // comparison.
        QStringList texts;
        for (qint32 row = 0; row < grid.rows(); ++row) {
            if (shown(row))
                texts.append(grid.text(row).replace(disk, u"DISK"_s).replace(second, u"SECOND"_s));
        }
        return texts;
    }

    QString second;
    // Works on the base class's grid, which is destroyed after this member.
    std::unique_ptr<OutlineGridView> view;
};

TEST_F(TreeViewTest, ShowsOnlyTheRowsThatNoCollapsedNodeHides)
{
    EXPECT_EQ(shownTexts(), (QStringList{u"Den här datorn"_s, u"DISK ()"_s, u"SECOND ()"_s}));

    grid.setIsCollapsed(1, OutlineGrid::Expanded);
    EXPECT_EQ(shownTexts(), (QStringList{u"Den här datorn"_s, u"DISK ()"_s, u"Data"_s, u"Tmp"_s,
                                         u"SECOND ()"_s}));
    grid.setIsCollapsed(rowOf(disk + u"/Data"_s), OutlineGrid::Expanded);
    EXPECT_TRUE(shown(rowOf(disk + u"/Data/Projekt"_s)));

    // Closing the volume must hide Projekt as well, although its own parent Data is still
    // expanded.
    grid.setIsCollapsed(1, OutlineGrid::Collapsed);
    EXPECT_EQ(shownTexts(), (QStringList{u"Den här datorn"_s, u"DISK ()"_s, u"SECOND ()"_s}));
    for (qint32 row = 0; row < grid.rows(); ++row)
        EXPECT_EQ(shown(row), !grid.isRowHidden(row)) << row;
}

TEST_F(TreeViewTest, ChangesWhileRowsAreInsertedAppearWhenTheInsertionEnds)
{
    grid.setUpdateMode(1);
    // The row goes in above the first volume, and level 1 makes it a child of the root. The root's
    // child count therefore shows whether the model has taken it up: 2 while the insertion runs, 3
    // after it.
    const qint32 row = grid.addItem(u"Ny"_s, 1);
    grid.setRowOutlineLevel(row, 1);
    EXPECT_EQ(view->treeModel().rowCount(view->treeModel().indexOfRow(0)), 2);
    grid.setUpdateMode(2);
    EXPECT_EQ(view->treeModel().rowCount(view->treeModel().indexOfRow(0)), 3);
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(grid.text(1), u"Ny"_s);
}

TEST_F(TreeViewTest, AClickOnANodesButtonOpensItThroughTheBeforeExpandRule)
{
    const QRect button = view->buttonRect(1);
    // The centre of an invalid rectangle means nothing, and the click would land elsewhere.
    ASSERT_TRUE(button.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());

    EXPECT_EQ(grid.IsCollapsed(1), OutlineGrid::Expanded);
    EXPECT_TRUE(shown(rowOf(disk + u"/Data"_s)));
    // Opening made the node the current row; the release reached the
    // handlers, which list it and make it bold.
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(listed, QStringList{disk});
    EXPECT_EQ(boldFolders(), QStringList{disk});

    // The rectangle is asked for again, since opening the node may have changed the layout.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->buttonRect(1).center());
    EXPECT_EQ(grid.IsCollapsed(1), OutlineGrid::Collapsed);
    EXPECT_FALSE(shown(rowOf(disk + u"/Data"_s)));
}

TEST_F(TreeViewTest, AClickOnARowMakesItCurrentListsItAndMakesItBold)
{
    // Three rows are shown at the start, so row 3 is the second volume; a hidden row takes up the
    // number between.
    const QRect target = view->visualRect(view->treeModel().indexOfRow(3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, target.center());
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(listed, QStringList{grid.RowData(3)});
    EXPECT_EQ(boldFolders(), QStringList{grid.RowData(3)});
    // An item view asks the model for FontRole when it paints, so the bold state has to arrive
    // there too.
    EXPECT_TRUE(view->treeModel()
                    .data(view->treeModel().indexOfRow(3), Qt::FontRole)
                    .value<QFont>()
                    .bold());

    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, target.center());
    ASSERT_EQ(popups.shown.size(), 1);
    EXPECT_EQ(popups.shown[0].screenPosition, view->viewport()->mapToGlobal(target.center()));
}

TEST_F(TreeViewTest, ArrowKeysMoveTheCurrentRowAndOpenAndCloseNodes)
{
    view->setFocus();
    // Setting the row from code lists nothing: after the key press the list holds the disk alone.
    grid.setRow(0);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(listed, QStringList{disk});

    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(grid.IsCollapsed(1), OutlineGrid::Expanded);
    EXPECT_EQ(grid.row(), 1);
    // Right opened the node without entering it, so it takes Down to reach the first child.
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(grid.RowData(grid.row()), disk + u"/Data"_s);

    grid.setRow(1);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(grid.IsCollapsed(1), OutlineGrid::Collapsed);
    EXPECT_EQ(grid.row(), 1); // left does not move to the parent
    // Keys list a folder but do not make it bold, unlike a click.
    EXPECT_TRUE(boldFolders().isEmpty());
}

TEST_F(TreeViewTest, ADoubleClickOnARowOpensIt)
{
    const QRect row = view->visualRect(view->treeModel().indexOfRow(1));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(grid.IsCollapsed(1), OutlineGrid::Expanded);
    EXPECT_TRUE(shown(rowOf(disk + u"/Tmp"_s)));
}

TEST_F(TreeViewTest, RowsCarryPicturesAndAreReadableByAScreenReader)
{
    EXPECT_EQ(view->objectName(), u"fgTree"_s);
    EXPECT_EQ(view->accessibleName(), u"fgTree"_s);
    const OutlineTreeModel& model = view->treeModel();
    EXPECT_FALSE(model.data(model.indexOfRow(0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(model.indexOfRow(1), Qt::DecorationRole).value<QIcon>().isNull());

    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    QStringList names;
    // The tree may have other accessible children than these rows, so the names are searched and
    // not compared as a whole.
    for (int i = 0; i < tree->childCount(); ++i) {
        if (QAccessibleInterface* child = tree->child(i))
            names.append(child->text(QAccessible::Name));
    }
    EXPECT_TRUE(names.contains(u"Den här datorn"_s)) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(disk + u" ()"_s)) << names.join(u'|').toStdString();
}

TEST_F(TreeViewTest, TheRebuildMovesTheViewToItsLeftEdge)
{
    // The frame dies at the end of the test and would delete a view that is still its child, which
    // the fixture's unique_ptr would then delete again. The view is therefore detached first.
    QWidget frame;
    view->setParent(&frame);
    // Only the left edge may change: x goes from 0 to the margin, y must stay 120.
    view->move(0, 120);
    SetupTreeView(grid);
    EXPECT_EQ(view->pos(), QPoint(twipsToPixels(50), 120));
    view->setParent(nullptr); // the test owns it
}

} // namespace
