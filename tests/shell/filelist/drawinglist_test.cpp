// The drawing list as the user works it: selecting rows like a list box,
// the right-button popup that keeps the selection, sorting by a header click,
// column widths in twips, and what the jobs read of it.
#include "engine/state/JobGuard.h"
#include "forms/Twips.h"
#include "shell/filelist/DrawingList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "PrintQString.h"

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

// The byte count and the size text are given separately, so a test can tell sorting by number from
// sorting by text. `day` is a day of January 2024, and the type is "dwg" whatever the name says.
DrawingRow drawing(const QString& name, qint64 bytes, const QString& size, int day)
{
    DrawingRow row;
    row.name = name;
    row.bytes = bytes;
    row.size = size;
    row.changed = QDateTime(QDate(2024, 1, day), QTime(8, 0));
    row.date = row.changed.toString(u"yyyy-MM-dd hh:mm"_s);
    row.type = u"dwg"_s;
    return row;
}

class DrawingListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Five widths are given for six columns, and they are set before setupColumns() builds the
        // columns.
        list.setColumnWidthsTwips(5, u"500,2000,2000,1200,700"_s);
        list.setupColumns();
        list.resize(600, 300);
        // Listed in this order: sizes 2 560, 20 and 300 kb.
        list.addRow(drawing(u"Alfa.dwg"_s, 2621440, u"2 560 kb"_s, 3));
        list.addRow(drawing(u"Beta.DWG"_s, 20480, u"20 kb"_s, 1));
        list.addRow(drawing(u"Gamma.dxf"_s, 307200, u"300 kb"_s, 2));
        list.show();
    }

    // Grid rows count the header as row 0, while the widget's items start at the first drawing,
    // hence the - 1. Grid row 2 is item row 1, Beta.DWG. The point lies in the name column, in
    // viewport coordinates.
    QPoint rowPoint(int gridRow) const
    {
        return list.visualItemRect(list.item(gridRow - 1, 1)).center();
    }

    void click(int gridRow, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        // Sent to the viewport because an item view takes its mouse events there, and because
        // rowPoint() is measured in it.
        QTest::mouseClick(list.viewport(), button, modifiers, rowPoint(gridRow));
    }

    // Starts at 1 to leave out the header, so the three drawings give three texts in the order
    // shown.
    QStringList columnTexts(int column) const
    {
        QStringList texts;
        for (int row = 1; row < list.gridRows(); ++row)
            texts << list.gridText(row, column);
        return texts;
    }

    DrawingList list;
};

TEST_F(DrawingListTest, RowsAreSelectedLikeTheLinesOfAListBox)
{
    click(2);
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{2}));
    click(3, Qt::ControlModifier);
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{2, 3}));
    click(2, Qt::ControlModifier);
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{3}));
    // Row 2 was just deselected, yet the range from 1 to 3 takes it in again.
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{1, 2, 3}));
    click(1);
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{1}));
}

// The popup works on the rows selected before the right click.
TEST_F(DrawingListTest, TheRightButtonAsksForThePopupAndKeepsTheSelection)
{
    QSignalSpy popup(&list, &DrawingList::popupRequested);
    click(1);
    click(3, Qt::ControlModifier);
    // Press and release are sent separately so that the spy can be read between them; mouseClick()
    // would do both at once.
    QTest::mousePress(list.viewport(), Qt::RightButton, Qt::NoModifier, rowPoint(2));
    EXPECT_EQ(popup.size(), 0) << "the popup comes on release";
    QTest::mouseRelease(list.viewport(), Qt::RightButton, Qt::NoModifier, rowPoint(2));
    ASSERT_EQ(popup.size(), 1);
    // The signal carries a global position, so the viewport point is mapped before comparing.
    EXPECT_EQ(popup.at(0).at(0).toPoint(), list.viewport()->mapToGlobal(rowPoint(2)));
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{1, 3}));
    click(2);
    EXPECT_EQ(popup.size(), 1) << "a left click never shows it";
}

TEST_F(DrawingListTest, AHeaderClickSortsByThatColumnAndShowsTheDirection)
{
    // As plain text "2 560 kb" comes before "20 kb" and "300 kb", which is the listed order. By
    // bytes it is 20480, 307200, 2621440, so Beta, Gamma, Alfa shows that numbers were compared.
    list.sortByHeader(4);
    EXPECT_EQ(columnTexts(1), (QStringList{u"Beta.DWG"_s, u"Gamma.dxf"_s, u"Alfa.dwg"_s}))
        << "sizes sort as numbers";
    EXPECT_TRUE(list.horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(list.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // A second sort by the same column turns the direction round.
    list.sortByHeader(4);
    EXPECT_EQ(columnTexts(1), (QStringList{u"Alfa.dwg"_s, u"Gamma.dxf"_s, u"Beta.DWG"_s}));
    EXPECT_EQ(list.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another column starts ascending again, although the last sort was descending: 1, 2 and 3
    // January are Beta, Gamma and Alfa.
    list.sortByHeader(2);
    EXPECT_EQ(columnTexts(1), (QStringList{u"Beta.DWG"_s, u"Gamma.dxf"_s, u"Alfa.dwg"_s}));
    // Clicks the real header, 5 pixels into the name column, to show that the mouse reaches the
    // same sorting as the direct calls above.
    QTest::mouseClick(list.horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(list.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(columnTexts(1), (QStringList{u"Alfa.dwg"_s, u"Beta.DWG"_s, u"Gamma.dxf"_s}));
    list.clearRows();
    EXPECT_FALSE(list.horizontalHeader()->isSortIndicatorShown()) << "a new list is unsorted";
}

TEST_F(DrawingListTest, TheGridReadsAsHeaderRowAndDrawingRows)
{
    EXPECT_EQ(list.gridRows(), 4);
    EXPECT_EQ(list.columnCount(), 6);
    const QStringList header{QString(), u"Namn"_s, u"Datum"_s, u"Typ"_s, u"Storlek"_s, QString()};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(list.gridText(0, column), header[column]);
    // Column 0 reads "-1" for each drawing, and the item behind it is checked.
    EXPECT_EQ(columnTexts(0), QStringList(3, u"-1"_s));
    EXPECT_EQ(columnTexts(4), (QStringList{u"2 560 kb"_s, u"20 kb"_s, u"300 kb"_s}));
    EXPECT_EQ(list.rowData(2), 0);
    // item() does not count the header, so row 0 here is Alfa.dwg, which gridText() calls row 1.
    EXPECT_EQ(list.item(0, 0)->checkState(), Qt::Checked);
    EXPECT_FALSE(list.item(0, 1)->icon().isNull()) << "the drawing icon";
    EXPECT_EQ(list.item(0, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(list.item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
}

TEST_F(DrawingListTest, NoCellCanBeEdited)
{
    // A double click is a usual way to open a cell editor, and the editor of a text cell would be
    // a QLineEdit below the list.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(1));
    EXPECT_EQ(list.findChildren<QLineEdit*>().size(), 0) << "no editor opened";
    for (int column = 0; column < 6; ++column)
        EXPECT_FALSE(list.item(0, column)->flags() & Qt::ItemIsEditable) << column;
    // The box shows a state but cannot be ticked by the user, although the item is checked.
    EXPECT_FALSE(list.item(0, 0)->flags() & Qt::ItemIsUserCheckable);
}

// Stored widths are twips; a list without an entry for a column gives it 960.
TEST_F(DrawingListTest, ColumnWidthsComeFromAndGoBackToTwips)
{
    // A list of its own, so that the widths are read before setupColumns() has run.
    DrawingList other;
    other.setColumnWidthsTwips(5, u"800,1500"_s);
    const QList<int> expected{800, 1500, 960, 960, 960};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(other.horizontalHeader()->sectionSize(column), twipsToPixels(expected[column]));
    other.setupColumns();
    // The stored text has six entries once the columns are set up. At 15 twips a pixel (96 dpi),
    // 1500 twips are 100 whole pixels, so the value comes back without a rounding loss.
    const QStringList widths = other.columnWidthsTwips().split(u',');
    ASSERT_EQ(widths.size(), 6);
    EXPECT_EQ(widths[1].toInt(), 1500);
}

// The user cannot drag a column narrower than 700 twips.
TEST_F(DrawingListTest, DraggingStopsAtTheMinimumWidth)
{
    QHeaderView* header = list.horizontalHeader();
    // The last pixel inside column 2, where the header takes a press as the start of resizing.
    // Moving to 3 pixels from the column's left edge asks for a width of about 4 pixels, far below
    // the minimum.
    const int right = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(right, 5));
    QTest::mouseMove(header->viewport(), QPoint(header->sectionViewportPosition(2) + 3, 5));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(header->sectionViewportPosition(2) + 3, 5));
    EXPECT_EQ(header->sectionSize(2), twipsToPixels(700));
}

TEST_F(DrawingListTest, SelectAllAndNoneWorkOnlyWhenDrawingsAreListed)
{
    list.selectAllDrawings();
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{1, 2, 3}));
    list.deselectAllDrawings();
    EXPECT_TRUE(list.selectedGridRows().isEmpty());
    // With no drawings left, selecting all must give nothing, not even the header row, which
    // gridRows() counts.
    list.clearRows();
    list.selectAllDrawings();
    EXPECT_TRUE(list.selectedGridRows().isEmpty());
}

TEST_F(DrawingListTest, WhileAJobRunsClicksLeaveTheSelectionAlone)
{
    click(1);
    {
        // The job lasts as long as this object, so the inner braces end it, and the click after
        // them selects again.
        JobRunningScope job;
        click(2);
        click(3, Qt::ControlModifier);
        // Sorting is refused as well: the indicator stays hidden, as in a list that was never
        // sorted.
        list.sortByHeader(1);
        EXPECT_EQ(list.selectedGridRows(), (QVector<int>{1}));
        EXPECT_FALSE(list.horizontalHeader()->isSortIndicatorShown());
    }
    click(2);
    EXPECT_EQ(list.selectedGridRows(), (QVector<int>{2}));
}

} // namespace
