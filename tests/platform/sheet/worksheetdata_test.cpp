// The cells of a sheet lie in one array and their texts in one store, and a
// row moves when a cell beyond its room is set: cells set in any order, texts
// shared by several cells, a cell set from another cell's text and texts
// dropped when no cell shows them must all read back as they were set.
#include "platform/sheet/WorksheetData.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace kalvento::sheet;

namespace {

using Cells = std::map<std::pair<int, int>, QString>;

void expectCells(const WorksheetData& sheet, const Cells& expected)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < WorksheetData::MaxColumns; ++c) {
            const auto it = expected.find({r, c});
            EXPECT_EQ(sheet.cell(r, c), it == expected.end() ? QString() : it->second)
                << r << "," << c;
        }
}

TEST(WorksheetDataTest, CellsSetInAnyOrderKeepTheirTexts)
{
    WorksheetData sheet;
    sheet.reserve(4, 2);
    Cells expected;
    const auto set = [&](int row, int column, const QString& text) {
        sheet.setCell(row, column, text);
        expected[{row, column}] = text;
    };
    set(2, 1, QStringLiteral("c"));
    set(0, 0, QStringLiteral("a"));
    set(0, 1, QStringLiteral("b"));
    set(0, 5, QStringLiteral("beyond the declared columns"));
    set(0, 255, QStringLiteral("last column"));
    set(6, 3, QStringLiteral("beyond the declared rows"));
    set(2, 0, QStringLiteral("Ωμέγα 中文"));
    set(0, 1, QStringLiteral("b again")); // set anew after its row moved
    expectCells(sheet, expected);
    EXPECT_EQ(sheet.rowCount(), 7);
    EXPECT_EQ(sheet.columnCount(), 256);
    EXPECT_EQ(sheet.rowLength(0), 256);
    EXPECT_EQ(sheet.rowLength(1), 0);
    EXPECT_EQ(sheet.rowLength(2), 2);
    EXPECT_TRUE(sheet.cell(-1, 0).isEmpty());
    EXPECT_TRUE(sheet.cell(0, -1).isEmpty());
}

TEST(WorksheetDataTest, EmptyTextsClearCellsWithoutLengtheningRows)
{
    WorksheetData sheet;
    sheet.setCell(0, 0, QStringLiteral("a"));
    sheet.setCell(0, 3, QString());
    sheet.setCell(5, 0, QString());
    EXPECT_EQ(sheet.rowLength(0), 1);
    EXPECT_EQ(sheet.rowCount(), 1);

    sheet.setCell(3, 2, QStringLiteral("x"));
    sheet.setCell(3, 2, QString());
    EXPECT_EQ(sheet.rowLength(3), 3);
    EXPECT_TRUE(sheet.cell(3, 2).isEmpty());
    EXPECT_EQ(sheet.rowCount(), 1);
    EXPECT_EQ(sheet.columnCount(), 1);
}

TEST(WorksheetDataTest, ACellSetFromAnotherCellsTextGetsACopy)
{
    WorksheetData sheet;
    const QString long1(40000, QLatin1Char('x'));
    sheet.setCell(0, 0, long1);
    // The store grows while the text is copied out of it.
    sheet.setCell(0, 1, sheet.text(0, 0));
    sheet.setCell(0, 0, QStringLiteral("changed"));
    EXPECT_EQ(sheet.cell(0, 1), long1);
    EXPECT_EQ(sheet.cell(0, 0), QStringLiteral("changed"));
}

TEST(WorksheetDataTest, CellsShowingOneStoredTextChangeOneByOne)
{
    WorksheetData sheet;
    const TextRef shared = sheet.texts().add(QStringLiteral("delad"));
    sheet.setCell(0, 0, shared);
    sheet.setCell(4, 7, shared);
    sheet.setCell(0, 0, QStringLiteral("egen"));
    EXPECT_EQ(sheet.cell(0, 0), QStringLiteral("egen"));
    EXPECT_EQ(sheet.cell(4, 7), QStringLiteral("delad"));
}

// A cell set anew again and again leaves texts that no cell shows; they go,
// while the texts still shown stay, shared ones once.
TEST(WorksheetDataTest, TextsNoCellShowsAreDropped)
{
    WorksheetData sheet;
    const QString sharedText(30000, QChar(0x4E2D));
    const TextRef shared = sheet.texts().add(sharedText);
    sheet.setCell(0, 0, shared);
    sheet.setCell(1, 0, shared);
    sheet.dropUnusedTexts();
    EXPECT_EQ(sheet.texts().size(), 30000) << "little to drop: nothing is copied";

    for (int i = 0; i < 100; ++i)
        sheet.setCell(2, 0, QString(40000, QLatin1Char('a' + i % 26)));
    ASSERT_GT(sheet.texts().size(), 4000000);
    sheet.dropUnusedTexts();
    EXPECT_EQ(sheet.texts().size(), 30000 + 40000);
    EXPECT_EQ(sheet.cell(0, 0), sharedText);
    EXPECT_EQ(sheet.cell(1, 0), sharedText);
    EXPECT_EQ(sheet.cell(2, 0), QString(40000, QLatin1Char('a' + 99 % 26)));
}

} // namespace
