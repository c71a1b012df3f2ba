// The row operations of the outline grid that the folder tree is written
// against: they run without a view.
#include "intellicad/OutlineGrid.h"

#include "QtTextPrinting.h"

#include <QStringList>

#include <gtest/gtest.h>

using kalvento::intellicad::OutlineGrid;

using namespace Qt::StringLiterals;

namespace {

// Goes through the rows by index whether or not they are hidden, so a comparison checks both the
// number of rows and their order.
QStringList texts(const OutlineGrid& grid)
{
    QStringList all;
    for (qint32 row = 0; row < grid.rows(); ++row)
        all.append(grid.text(row));
    return all;
}

// A root, two drives with one folder each, and a folder below the first.
//   0 root (0)  1 C (1)  2 Data (2)  3 Sub (3)  4 D (1)  5 Work (2)
void buildTree(OutlineGrid& grid)
{
    // The order matters: a row lies under the nearest row above it that has a lower level, so Sub
    // belongs to Data and Work to D.
    const struct {
        const char* text;
        qint16 level;
    } rows[] = {{"root", 0}, {"C", 1}, {"Data", 2}, {"Sub", 3}, {"D", 1}, {"Work", 2}};
    for (const auto& r : rows) {
        // Without an index the row is appended, and its number is returned for the calls below. A
        // new row has level 0 and is no subtotal, so both are set here.
        const qint32 row = grid.addItem(QLatin1String(r.text));
        grid.setRowOutlineLevel(row, r.level);
        grid.setIsSubtotal(row, true);
    }
}

TEST(OutlineGrid, AddItemInsertsBeforeTheIndexOrAppends)
{
    OutlineGrid grid;
    EXPECT_EQ(grid.addItem(QStringLiteral("b")), 0);
    EXPECT_EQ(grid.addItem(QStringLiteral("d")), 1);
    EXPECT_EQ(grid.addItem(QStringLiteral("a"), 0), 0);
    EXPECT_EQ(grid.addItem(QStringLiteral("c"), 2), 2);
    // An index equal to the number of rows appends. Beyond that, as with 9, or at -2, the call
    // returns -1 and adds nothing.
    EXPECT_EQ(grid.addItem(QStringLiteral("e"), 4), 4);
    EXPECT_EQ(grid.addItem(QStringLiteral("x"), 9), -1);
    EXPECT_EQ(grid.addItem(QStringLiteral("x"), -2), -1);
    EXPECT_EQ(texts(grid), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}));

    // A new row starts plain, whatever its neighbours carry.
    grid.setIsSubtotal(0, true);
    grid.setRowOutlineLevel(0, 3);
    grid.setBold(0, true);
    // Inserted right below row 0, which has just been given a level, bold text and the subtotal
    // mark.
    const qint32 row = grid.addItem(QStringLiteral("n"), 1);
    EXPECT_FALSE(grid.IsSubtotal(row));
    EXPECT_EQ(grid.RowOutlineLevel(row), 0);
    EXPECT_FALSE(grid.isBold(row));
    EXPECT_EQ(grid.IsCollapsed(row), OutlineGrid::Expanded);
    EXPECT_TRUE(grid.RowData(row).isEmpty());
}

TEST(OutlineGrid, RemovingTheLastRowsKeepsTheCurrentRowInTheGrid)
{
    OutlineGrid grid;
    buildTree(grid);
    // Row 5 is the last row, so removing it would leave the current row outside the grid; it moves
    // to 4.
    grid.setRow(5);
    grid.removeItem(5);
    EXPECT_EQ(grid.row(), 4);
    // Removing a row above the current one shifts the rest up: D goes from row 4 to row 3 and is
    // still current.
    grid.removeItem(1);
    EXPECT_EQ(texts(grid), (QStringList{u"root"_s, u"Data"_s, u"Sub"_s, u"D"_s}));
    EXPECT_EQ(grid.row(), 3);
    grid.removeItem(17); // outside: nothing
    EXPECT_EQ(grid.rows(), 4);
    grid.clear();
    EXPECT_EQ(grid.rows(), 0);
    // An empty grid has no current row, which is shown as -1.
    EXPECT_EQ(grid.row(), -1);
}

// beforeCollapse is raised while the row still has its old state, and the handler can refuse the
// change through its last argument. The third case sets the state the row already has, and the
// notification still comes.
TEST(OutlineGrid, SettingACollapsedStateRaisesTheNotificationFirst)
{
    const struct {
        qint16 state;
        bool cancel;
        qint16 expected;
    } cases[] = {
        {OutlineGrid::Collapsed, false, OutlineGrid::Collapsed},
        {OutlineGrid::Collapsed, true, OutlineGrid::Expanded},
        {OutlineGrid::Expanded, false, OutlineGrid::Expanded},
    };
    for (const auto& c : cases) {
        OutlineGrid grid;
        buildTree(grid);
        QVector<std::pair<qint32, qint16>> raised;
        // The handler runs inside setIsCollapsed, as a direct connection, so what it writes to the
        // bool reference is there when the grid goes on.
        QObject::connect(&grid, &OutlineGrid::beforeCollapse,
                         [&](qint32 row, qint16 state, bool& cancel) {
                             // The row has not changed yet.
                             EXPECT_EQ(grid.IsCollapsed(row), OutlineGrid::Expanded);
                             raised.append({row, state});
                             cancel = c.cancel;
                         });
        grid.setIsCollapsed(2, c.state);
        EXPECT_EQ(raised, (QVector<std::pair<qint32, qint16>>{{2, c.state}}));
        EXPECT_EQ(grid.IsCollapsed(2), c.expected);
    }
}

// outline(1) raises one notification with row -1 for the whole change instead of one for each row,
// so a refusal keeps all six rows expanded.
TEST(OutlineGrid, OutlineCollapsesEveryNodeFromTheLevelOnAsOneChange)
{
    for (bool cancel : {false, true}) {
        OutlineGrid grid;
        buildTree(grid);
        QVector<qint32> raisedRows;
        QObject::connect(&grid, &OutlineGrid::beforeCollapse,
                         [&](qint32 row, qint16, bool& refuse) {
                             raisedRows.append(row);
                             refuse = cancel;
                         });
        grid.outline(1);
        EXPECT_EQ(raisedRows, QVector<qint32>{-1});
        QVector<qint16> states;
        for (qint32 row = 0; row < grid.rows(); ++row)
            states.append(grid.IsCollapsed(row));
        const qint16 e = OutlineGrid::Expanded;
        const qint16 c = OutlineGrid::Collapsed;
        // The root is at level 0 and stays expanded; the rows at level 1 and deeper are collapsed,
        // including Sub and Work, which have nothing below them.
        const QVector<qint16> expected =
            cancel ? QVector<qint16>{e, e, e, e, e, e} : QVector<qint16>{e, c, c, c, c, c};
        EXPECT_EQ(states, expected) << "cancel " << cancel;
    }
}

TEST(OutlineGrid, ARowIsHiddenUnderAnyCollapsedNodeAboveIt)
{
    OutlineGrid grid;
    buildTree(grid);
    grid.setIsCollapsed(2, OutlineGrid::Collapsed); // Data
    grid.setIsCollapsed(4, OutlineGrid::Collapsed); // D
    // Collapsing hides what lies below a row, not the row itself: Data and D stay visible, Sub and
    // Work are hidden.
    const bool expected[] = {false, false, false, true, false, true};
    for (qint32 row = 0; row < grid.rows(); ++row)
        EXPECT_EQ(grid.isRowHidden(row), expected[row]) << grid.text(row).toStdString();

    // Data is now hidden by C, and Sub by both C and Data. D has the same level as C, so it ends
    // C's branch and stays visible.
    grid.setIsCollapsed(1, OutlineGrid::Collapsed); // C hides Data and Sub
    EXPECT_TRUE(grid.isRowHidden(2));
    EXPECT_TRUE(grid.isRowHidden(3));
    EXPECT_FALSE(grid.isRowHidden(4));
}

// Bold is set on two rows that are not neighbours, so clearing just one row or one run would fail.
TEST(OutlineGrid, ClearBoldLeavesNoBoldRow)
{
    OutlineGrid grid;
    buildTree(grid);
    grid.setBold(1, true);
    grid.setBold(5, true);
    grid.clearBold();
    for (qint32 row = 0; row < grid.rows(); ++row)
        EXPECT_FALSE(grid.isBold(row));
}

} // namespace
