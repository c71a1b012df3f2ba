// Damaged workbooks (most found by fuzzing, kept as the fuzzer found them)
// must fail to open with the reader's error, rather than give part of a
// sheet, and leave the instance working.
#include "ErrorNumber.h"
#include "SheetTestHelpers.h"
#include "TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>

using namespace kalvento;

namespace {

const char* const Fixtures[] = {
    // The root directory entry claims a name of 5600 bytes.
    "directory_name_length",
    // A DIMENSIONS record of no bytes after a ROW record whose bytes, read as
    // dimensions, declare 16 million rows.
    "short_dimensions",
    // The first sheet declares its size again after its cells (written by
    // make_fixtures.py).
    "dimensions_twice",
    // The stream ends before the first sheet's EOF (make_fixtures.py).
    "cut_inside_sheet",
    // A bare workbook stream (packed into a container) whose second sheet is
    // listed inside a record of the first.
    "sheet_inside_record",
};

QString fixturePath(const std::string& name)
{
    return test::dataPath(QStringLiteral("xls/damaged/%1.xls").arg(QString::fromStdString(name)));
}

class DamagedWorkbookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedWorkbookTest, OpenFailsWithBadFileFormat)
{
    auto app = sheet::createApplication();
    EXPECT_EQ(test::errorNumber([&] { app->workbooks()->open(fixturePath(GetParam()), true); }),
              AutomationErrorNumber::BadFileFormat);
    EXPECT_NO_THROW(app->workbooks()->add()) << "the instance goes on working";
    app->quit();
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, DamagedWorkbookTest, ::testing::ValuesIn(Fixtures),
                         [](const auto& info) { return std::string(info.param); });

TEST(DamagedWorkbookFolder, EveryFixtureIsListed)
{
    const QStringList files = QDir(test::dataPath(QStringLiteral("xls/damaged")))
                                  .entryList({QStringLiteral("*.xls")}, QDir::Files);
    QStringList listed;
    for (const char* name : Fixtures)
        listed << QLatin1String(name) + QStringLiteral(".xls");
    listed.sort();
    EXPECT_EQ(files, listed);
}

} // namespace
