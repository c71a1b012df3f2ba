// A word list of real size written by another program (xlwt) reads cell for
// cell as written: tens of thousands of shared strings, many of them shown by
// several cells, numbers among them, and long texts that run across records.
#include "SheetTestHelpers.h"
#include "TestEnvironment.h"

#include "readback/PythonModules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalvento;
using test::Grid;

namespace {

constexpr int Rows = 30000;

// What write_large_word_list.py writes, as a spreadsheet shows it (numbers
// with the pinned Swedish decimal comma).
Grid expectedRows()
{
    Grid rows;
    for (int r = 0; r < Rows; ++r) {
        const QString n = QString::number(r);
        rows.push_back({QStringLiteral("rör ") + n,
                        QStringLiteral("pipe ") + QString::number(r % 700),
                        QStringLiteral("σωλήνας ") + n,
                        QString::number(r / 2) + (r % 2 ? QStringLiteral(",5") : QString()),
                        r % 1000 == 0 ? QString(9000, QLatin1Char('x')) + n : QString()});
    }
    return rows;
}

TEST(LargeWordListTest, EveryCellOfAWordListFromXlwtReadsAsWritten)
{
    const QString python = test::pythonWith(QStringLiteral("xlwt"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3-xlwt is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ordlista.xls"));
    QString error;
    ASSERT_TRUE(test::runJsonScript(python,
                                    test::dataPath(QStringLiteral("xls/write_large_word_list.py")),
                                    {path, QString::number(Rows)}, &error))
        << error.toStdString();

    const Grid expected = expectedRows();
    const Grid read = test::readWorkbook(path, Rows + 1, 5);
    ASSERT_EQ(read.size(), expected.size() + 1);
    for (int r = 0; r < Rows; ++r)
        ASSERT_EQ(read[size_t(r)], expected[size_t(r)]) << "row " << r;
    EXPECT_EQ(read.back(), QStringList(5, QString())) << "nothing after the last row";
}

} // namespace
