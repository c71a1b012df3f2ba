// Workbooks written by another program (xlwt, see tests/data/xls/
// make_fixtures.py) read the way a spreadsheet shows them, and files that are
// no readable workbook fail to open with an error.
#include "ErrorNumber.h"
#include "FreeXlDump.h"
#include "SheetTestHelpers.h"
#include "TestEnvironment.h"

#include "platform/sheet/xls/biff/BiffRecords.h"
#include "platform/sheet/xls/biff/BiffStream.h"
#include "platform/sheet/xls/ole2/Ole2Container.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;
using test::Grid;

namespace {

QString fixture(const char* name)
{
    return test::dataPath(QStringLiteral("xls/") + QLatin1String(name));
}

// Numbers read in full with the user's decimal separator (the tests pin the
// Swedish comma).
TEST(XlsFixturesTest, ReadsValuesAsASpreadsheetShowsThem)
{
    const Grid expected = {
        {QStringLiteral("Text"), QStringLiteral("Tal"), QStringLiteral("Annat"), QString()},
        {QStringLiteral("Köttbullar"), QStringLiteral("12"), QStringLiteral("TRUE"), QString()},
        // A formula's cached result.
        {QStringLiteral("Ωμέγα 中文"), QStringLiteral("1,5"), QStringLiteral("13,5"), QString()},
        {QString(), QStringLiteral("0,1"), QStringLiteral("#DIV/0!"), QString()},
        {QStringLiteral("tail"), QStringLiteral("-3"), QStringLiteral("2024-03-01"), QString()},
        {QStringLiteral("big"), QStringLiteral("1E+20"), QStringLiteral("TRUE"), QString()},
        // An article number typed as a number: in full.
        {QStringLiteral("large"), QStringLiteral("123456789012"), QStringLiteral("FALSE"),
         QString()},
        {QStringLiteral("int"), QStringLiteral("30000"), QStringLiteral("-1234567"), QString()},
        {QString(), QString(), QString(), QString()},
    };
    EXPECT_EQ(test::readWorkbook(fixture("mixed.xls"), 9, 4), expected);
}

// BIFF5 lays out its strings and records differently from BIFF8, and its
// texts are in the workbook's code page.
TEST(XlsFixturesTest, ReadsAnExcel95Workbook)
{
    EXPECT_EQ(test::readWorkbook(fixture("biff5.xls"), 2, 2),
              (Grid{{QStringLiteral("Rör"), QStringLiteral("Pipe")},
                    {QStringLiteral("1,5"), QString()}}));
}

// Worksheet files of Excel 2.0, 3.0 and 4.0 are bare BIFF streams in each
// version's own layout; FreeXL reads them too, and where it gives a cell's
// value (it leaves out formulas, shows booleans as numbers and dates in BIFF2
// as plain numbers) it agrees.
struct OldFile {
    const char* name;
    Grid cells;
    std::vector<std::pair<int, int>> sameInFreeXl;
};

class OldBiffFileTest : public ::testing::TestWithParam<OldFile> {};

TEST_P(OldBiffFileTest, ReadsAsASpreadsheetShowsItAndAgreesWithFreeXl)
{
    const OldFile& file = GetParam();
    const int rows = static_cast<int>(file.cells.size());
    const int columns = static_cast<int>(file.cells.front().size());
    EXPECT_EQ(test::readWorkbook(fixture(file.name), rows, columns), file.cells);

    QString error;
    const auto freeXl = test::dumpWithFreeXl(fixture(file.name), &error);
    ASSERT_TRUE(freeXl) << error.toStdString();
    for (const auto& [row, column] : file.sameInFreeXl)
        EXPECT_EQ(freeXl->cells[row][column], file.cells[row][column]) << row << "," << column;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OldBiffFileTest,
    ::testing::Values(OldFile{"biff2.xls",
                              {{QStringLiteral("Rör"), QStringLiteral("42")},
                               {QStringLiteral("1,5"), QStringLiteral("2024-03-01")},
                               {QStringLiteral("TRUE"), QStringLiteral("Smör")}},
                              {{0, 0}, {0, 1}, {1, 0}}},
                      OldFile{"biff3.xls",
                              {{QStringLiteral("Köttbullar"), QStringLiteral("2024-03-01"),
                                QStringLiteral("12")},
                               {QStringLiteral("#DIV/0!"), QStringLiteral("13,5"), QString()}},
                              {{0, 0}, {0, 1}, {0, 2}}},
                      OldFile{"biff4.xls",
                              {{QStringLiteral("Труба"), QStringLiteral("13:45:00")},
                               {QStringLiteral("АБ"), QStringLiteral("-3")}},
                              {{0, 0}, {0, 1}, {1, 1}}}),
    [](const auto& info) {
        return std::string(info.param.name).substr(0, std::string(info.param.name).find('.'));
    });

TEST(XlsFixturesTest, OnlyTheFirstWorksheetIsRead)
{
    // The second sheet holds "ignored" in A1 and 99 in F6.
    auto app = sheet::createApplication();
    auto ws = app->workbooks()->open(fixture("mixed.xls"), true)->worksheet(1);
    EXPECT_EQ(ws->cellText(1, 1), QStringLiteral("Text"));
    EXPECT_EQ(ws->cellText(6, 6), QString());
    app->quit();
}

TEST(XlsFixturesTest, EmptyWorksheetReadsEmpty)
{
    EXPECT_EQ(test::readWorkbook(fixture("empty.xls"), 2, 2),
              (Grid{{QString(), QString()}, {QString(), QString()}}));
}

class BadWorkbookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadWorkbookTest, OpenFailsWithBadFileFormat)
{
    auto app = sheet::createApplication();
    try {
        app->workbooks()->open(fixture(GetParam()), true);
        FAIL() << "opened " << GetParam();
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.number(), AutomationErrorNumber::BadFileFormat);
        EXPECT_TRUE(error.description().contains(QLatin1String(GetParam())))
            << error.description().toStdString();
    }
    EXPECT_NO_THROW(app->workbooks()->add()) << "the instance goes on working";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadWorkbookTest,
    ::testing::Values("encrypted.xls", "truncated.xls", "ooxml.xls", "notxls.xls",
                      "damaged_directory.xls"),
    [](const auto& info) {
        return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

// The data of the records after FILEPASS is encrypted and cannot be checked;
// the user learns that the workbook is protected, not that it is damaged.
TEST(XlsFixturesTest, EncryptedWorkbookIsReportedAsProtected)
{
    sheet::biff::StreamWriter out;
    out.beginRecord(sheet::biff::Bof);
    out.u16(sheet::biff::VersionBiff8);
    out.u16(sheet::biff::GlobalsSubstream);
    out.u32(0);
    out.endRecord();
    out.beginRecord(sheet::biff::FilePass);
    out.u16(1);
    out.u32(0x00010001);
    out.endRecord();
    out.beginRecord(sheet::biff::Font);
    out.bytes("\x8F\x21\x03\xC4\x5E\x90\x11\x7A\xE2\x09\x3B\xD6\x48\x02\xF1\x6C", 16);
    out.endRecord();
    out.beginRecord(sheet::biff::Eof);
    out.endRecord();
    const QString path = test::makeTempFolder() + QStringLiteral("/locked.xls");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*sheet::packWorkbookStream(out.take()));
    file.close();

    try {
        test::readWorkbook(path, 1, 1);
        FAIL() << "opened an encrypted workbook";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.number(), AutomationErrorNumber::BadFileFormat);
        EXPECT_TRUE(error.description().contains(QLatin1String("password")))
            << error.description().toStdString();
    }
}

TEST(XlsFixturesTest, EmptyFileIsNoWorkbook)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/empty.xls");
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_EQ(test::errorNumber([&] { test::readWorkbook(path, 1, 1); }),
              AutomationErrorNumber::BadFileFormat);
}

// Every prefix of a real workbook either opens or fails cleanly: no crash,
// no hang (run under the sanitizers in CI).
TEST(XlsFixturesTest, EveryTruncationFailsCleanlyOrReads)
{
    QFile file(fixture("mixed.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const QString path = test::makeTempFolder() + QStringLiteral("/cut.xls");
    for (qsizetype size = 0; size < whole.size(); size += 97) {
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(whole.left(size));
        cut.close();
        const int number = test::errorNumber([&] { test::readWorkbook(path, 3, 3); });
        EXPECT_TRUE(number == 0 || number == AutomationErrorNumber::BadFileFormat)
            << "size " << size << " gave " << number;
    }
}

} // namespace
