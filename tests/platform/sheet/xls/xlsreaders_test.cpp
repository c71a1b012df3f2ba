// Workbooks written here must read back the same through readers that share
// no code with the writer: FreeXL called directly and Python's xlrd. Each
// cell must come back as the text that was written, and the text format "@"
// must hold on the cells and the columns.
#include "FreeXlDump.h"
#include "SheetTestHelpers.h"
#include "TestEnvironment.h"
#include "XlrdDump.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace kalvento;
using test::Grid;

namespace {

// The cells of `rows` as xlrd reports them: text, or null for an empty cell.
void expectXlrdCells(const QJsonObject& dump, const Grid& rows)
{
    const QJsonArray cells = dump.value(QLatin1String("cells")).toArray();
    ASSERT_EQ(cells.size(), static_cast<qsizetype>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const QJsonArray row = cells[static_cast<qsizetype>(r)].toArray();
        for (int c = 0; c < rows[r].size(); ++c) {
            const QJsonValue value = row[c];
            if (rows[r][c].isEmpty())
                ASSERT_TRUE(value.isNull()) << "row " << r << " column " << c;
            else
                ASSERT_EQ(value.toString(), rows[r][c]) << "row " << r << " column " << c;
        }
    }
}

void expectFreeXlCells(const QString& path, const Grid& rows, int columns)
{
    QString error;
    const auto sheet = test::dumpWithFreeXl(path, &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    ASSERT_EQ(sheet->rows, rows.size());
    ASSERT_EQ(sheet->columns, static_cast<unsigned>(columns));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString expected = c < rows[r].size() ? rows[r][c] : QString();
            ASSERT_EQ(sheet->cells[r][c], expected) << "row " << r << " column " << c;
        }
    }
}

class XlsReadersTest : public ::testing::Test {
protected:
    QString path = test::makeTempFolder() + QStringLiteral("/words.xls");

    std::optional<QJsonObject> xlrdDump()
    {
        QString error;
        auto dump = test::dumpWithXlrd(path, &error);
        EXPECT_TRUE(dump) << error.toStdString();
        return dump;
    }
};

// A word list as the export writes it, 30,000 rows with repeated and unique
// terms, characters above 0xFF (one outside the BMP), texts that look like
// numbers and an empty cell in the middle of a row.
Grid wordList()
{
    Grid rows = {{QStringLiteral("Svenska"), QStringLiteral("Ελληνικά"), QStringLiteral("日本語"),
                  QStringLiteral("Русский"), QStringLiteral("Čeština"),
                  QStringLiteral("*Förekommer på sidor")}};
    for (int i = 1; i < 30000; ++i) {
        const QString n = QString::number(i);
        rows.push_back({QStringLiteral("rör ") + n, QStringLiteral("σωλήνας ") + n,
                        i % 7 == 0 ? QString() : QStringLiteral("管 ") + n,
                        QStringLiteral("труба %1").arg(i % 50), // shared strings
                        i % 3 == 0 ? QStringLiteral("𝄞 ") + n : QStringLiteral("trubka"),
                        i % 2 == 0 ? QStringLiteral("1,2") : QStringLiteral("007")});
    }
    return rows;
}

TEST_F(XlsReadersTest, WordListReadsBackThroughFreeXlAndXlrd)
{
    const Grid rows = wordList();
    test::writeWorkbook(path, rows);

    expectFreeXlCells(path, rows, 6);
    EXPECT_EQ(test::readWorkbook(path, 3, 6), Grid(rows.begin(), rows.begin() + 3));

    if (!test::xlrdAvailable())
        GTEST_SKIP() << "python3-xlrd is not installed";
    const auto dump = xlrdDump();
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->value(QLatin1String("sheets")).toInt(), 1);
    expectXlrdCells(*dump, rows);
    const QJsonArray formats = dump->value(QLatin1String("formats")).toArray();
    for (qsizetype r = 0; r < formats.size(); r += 997) {
        for (const auto& format : formats[r].toArray())
            ASSERT_EQ(format.toString(), QStringLiteral("@")) << "row " << r;
    }
    // Cells typed in later take the text format too: every column carries it.
    const QJsonObject columns = dump->value(QLatin1String("columns")).toObject();
    for (const QString& column : {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("200")})
        EXPECT_EQ(columns.value(column).toObject().value(QLatin1String("format")).toString(),
                  QStringLiteral("@"))
            << column.toStdString();
}

// Strings that straddle the 8224-byte record limit of the shared-string
// table: narrow and wide ones, one filling more than a whole record, one with
// a surrogate pair at every possible split, up to the longest texts that
// FreeXL reads (those that fit into two records).
TEST_F(XlsReadersTest, SharedStringsSplitAcrossContinueRecords)
{
    Grid rows;
    for (int i = 0; i < 40; ++i) {
        const int length = 500 + i * 97;
        const QChar fill = i % 2 ? QChar(0x0416) : QChar(u'é');
        rows.push_back({QString(length, fill) + QString::number(i)});
    }
    rows.push_back({QString(16000, QLatin1Char('x'))});
    rows.push_back({QString(8100, QChar(0x4E2D))});
    rows.push_back({QStringLiteral("𝄞").repeated(4100)});
    rows.push_back({QString()});
    rows.push_back({QStringLiteral("after")});
    test::writeWorkbook(path, rows);

    expectFreeXlCells(path, rows, 1);
    EXPECT_EQ(test::readWorkbook(path, static_cast<int>(rows.size()), 1), rows);
    if (!test::xlrdAvailable())
        GTEST_SKIP() << "python3-xlrd is not installed";
    if (const auto dump = xlrdDump()) {
        expectXlrdCells(*dump, rows);
    }
}

// A text that fills more than two records of the shared-string table is
// beyond what FreeXL reads, but it is stored whole and reads back whole here
// and through xlrd.
TEST_F(XlsReadersTest, TextBeyondTwoRecordsReadsBackWhole)
{
    const Grid rows = {{QStringLiteral("kort")}, {QString(20000, QChar(0x4E2D))}};
    test::writeWorkbook(path, rows);
    EXPECT_EQ(test::readWorkbook(path, 2, 1), rows);
    if (!test::xlrdAvailable())
        GTEST_SKIP() << "python3-xlrd is not installed";
    if (const auto dump = xlrdDump()) {
        expectXlrdCells(*dump, rows);
    }
}

TEST_F(XlsReadersTest, WithoutTextFormatCellsStayTextInGeneralFormat)
{
    const Grid rows = {{QStringLiteral("12"), QStringLiteral("1,5")}};
    test::writeWorkbook(path, rows, false);
    expectFreeXlCells(path, rows, 2);
    if (!test::xlrdAvailable())
        GTEST_SKIP() << "python3-xlrd is not installed";
    const auto dump = xlrdDump();
    ASSERT_TRUE(dump);
    expectXlrdCells(*dump, rows);
    EXPECT_EQ(dump->value(QLatin1String("formats")).toArray()[0].toArray()[0].toString(),
              QStringLiteral("General"));
}

TEST_F(XlsReadersTest, AutoFitWidthsFollowTheWidestValue)
{
    if (!test::xlrdAvailable())
        GTEST_SKIP() << "python3-xlrd is not installed";
    const Grid rows = {
        {QStringLiteral("kort"), QString(), QStringLiteral("x")},
        {QStringLiteral("en betydligt längre text"), QString(), QStringLiteral("日本語日本語")}};
    test::writeWorkbook(path, rows);
    const auto dump = xlrdDump();
    ASSERT_TRUE(dump);
    const QJsonObject columns = dump->value(QLatin1String("columns")).toObject();
    const auto width = [&](const char* column) {
        return columns.value(QLatin1String(column))
            .toObject()
            .value(QLatin1String("width"))
            .toInt();
    };
    // 24 characters plus a margin; six wide characters count twice.
    EXPECT_EQ(width("0"), 25 * 256);
    EXPECT_EQ(width("2"), 13 * 256);
    EXPECT_EQ(width("1"), 0x0924) << "an empty column keeps the default width";
}

TEST_F(XlsReadersTest, EmptyWorkbookOpensEverywhere)
{
    test::writeWorkbook(path, {});
    expectFreeXlCells(path, {}, 0);
    EXPECT_EQ(test::readWorkbook(path, 1, 1), Grid{{QString()}});
    if (!test::xlrdAvailable())
        GTEST_SKIP() << "python3-xlrd is not installed";
    if (const auto dump = xlrdDump()) {
        EXPECT_TRUE(dump->value(QLatin1String("cells")).toArray().isEmpty());
    }
}

} // namespace
