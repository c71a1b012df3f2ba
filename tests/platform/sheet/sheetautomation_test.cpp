/*
 * Drives the automation objects from application to workbook to worksheet and checks what they
 * leave in .xls files, on the desktop and in error numbers. The tests share a fixture that gives
 * each one a temporary folder and undoes the write fault hook and the application factory
 * afterwards. Contents are written and read back through helpers, so most checks compare whole
 * grids of text. Single failing calls are listed in a table and judged by their number. Broken
 * stores have tests of their own, where the old file must survive byte for byte.
 */
#include "platform/sheet/SheetAutomation.h"

#include "platform/fileio/AtomicFile.h"

#include "ChildProcess.h"
#include "ErrorNumber.h"
#include "fakes/FakeDesktop.h"
#include "FolderChecks.h"
#include "SheetTestHelpers.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kalvento;
using test::errorNumber;
using test::Grid;
namespace Err = AutomationErrorNumber;

namespace {

QByteArray fileHash(const QString& path)
{
    return QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256);
}

class SheetAutomationTest : public ::testing::Test {
protected:
    // Runs also when an ASSERT has ended the test early, so a fault hook or factory set by one
    // test cannot reach the next.
    void TearDown() override
    {
        fileio::setWriteFaultHook({});
        sheet::setApplicationFactory({});
    }
    QString folder = test::makeTempFolder();
    // Members are initialised in the order they are declared, so folder must stay above path,
    // which is built from it.
    QString path = folder + QStringLiteral("/list.xls");
};

TEST_F(SheetAutomationTest, WrittenCellsReadBackAsWritten)
{
    // The texts are ones a careless store would change: letters outside Latin-1, a decimal comma,
    // leading zeros, outer spaces and an empty cell between filled ones.
    const Grid rows = {
        {QStringLiteral("Svenska"), QStringLiteral("English"), QStringLiteral("*Note")},
        {QStringLiteral("Rör"), QStringLiteral("Pipe"), QStringLiteral("1,2")},
        {QStringLiteral("Ωμέγα €"), QString(), QStringLiteral("007")},
        {QStringLiteral("  padded  "), QStringLiteral("日本語"), QStringLiteral("12")},
    };
    test::writeWorkbook(path, rows);
    EXPECT_EQ(test::readWorkbook(path, 4, 3), rows);
}

TEST_F(SheetAutomationTest, CellsBeyondTheDataAreEmpty)
{
    test::writeWorkbook(path, {{QStringLiteral("a")}});
    EXPECT_EQ(test::readWorkbook(path, 2, 3), (Grid{{QStringLiteral("a"), QString(), QString()},
                                                    {QString(), QString(), QString()}}));
}

// The export stores the empty workbook first, fills it, then stores it again
// under the same name.
TEST_F(SheetAutomationTest, SaveAsThenSaveStoresTheLatestContents)
{
    auto app = sheet::createApplication();
    EXPECT_FALSE(app->visible());
    auto book = app->workbooks()->add();
    EXPECT_TRUE(book->fullName().isEmpty());
    book->saveAs(path);
    EXPECT_EQ(book->fullName(), QFileInfo(path).absoluteFilePath());
    // Reading at this point proves that the first store leaves a readable workbook even with no
    // cell set.
    EXPECT_EQ(test::readWorkbook(path, 1, 1), Grid{{QString()}});

    book->worksheet(1)->setCellText(1, 1, QStringLiteral("Ursprunglig text"));
    // Row and column count from 1, so this lands in the last place of the 2 by 3 grid; its commas
    // must not turn the text into a number.
    book->worksheet(1)->setCellText(2, 3, QStringLiteral("10,2,3"));
    book->save();
    EXPECT_EQ(test::readWorkbook(path, 2, 3),
              (Grid{{QStringLiteral("Ursprunglig text"), QString(), QString()},
                    {QString(), QString(), QStringLiteral("10,2,3")}}));
    app->quit();
}

TEST_F(SheetAutomationTest, ClearingACellLeavesItEmpty)
{
    auto app = sheet::createApplication();
    auto book = app->workbooks()->add();
    auto ws = book->worksheet(1);
    ws->setCellText(1, 1, QStringLiteral("x"));
    ws->setCellText(3, 2, QStringLiteral("y"));
    ws->setCellText(3, 2, QString());
    book->saveAs(path);
    EXPECT_EQ(
        test::readWorkbook(path, 3, 2),
        (Grid{{QStringLiteral("x"), QString()}, {QString(), QString()}, {QString(), QString()}}));
}

TEST_F(SheetAutomationTest, ReadOnlyOpenLeavesTheFileUntouched)
{
    test::writeWorkbook(path, {{QStringLiteral("a"), QStringLiteral("b")}});
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray before = fileHash(path);

    auto app = sheet::createApplication();
    auto book = app->workbooks()->open(path, true);
    // A read-only workbook still takes changes in memory; only storing them is refused.
    book->worksheet(1)->setCellText(1, 1, QStringLiteral("changed in memory"));
    EXPECT_EQ(errorNumber([&] { book->save(); }), Err::PermissionDenied);
    book->close();
    app->quit();

    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), old);
    EXPECT_EQ(test::folderEntries(folder), QStringList{QStringLiteral("list.xls")});
}

TEST_F(SheetAutomationTest, VisibleHandsTheWorkbookFileToTheDesktop)
{
    test::writeWorkbook(path, {{QStringLiteral("a")}});
    test::FakeDesktop desktop;
    auto app = sheet::createApplication();
    app->setVisible(false);
    auto book = app->workbooks()->open(path, false);
    EXPECT_TRUE(desktop.openedDocuments.isEmpty()) << "nothing is shown while invisible";
    app->setVisible(true);
    EXPECT_TRUE(app->visible());
    EXPECT_EQ(desktop.openedDocuments, QStringList{QFileInfo(path).absoluteFilePath()});
    app->setVisible(true);
    EXPECT_EQ(desktop.openedDocuments.size(), 1) << "shown once";
}

// What the user's spreadsheet application opens (with its own password prompt
// or format warning) is handed over as it stands: opening for editing does
// not read the file as a workbook. Reading it, or using its cells, does.
TEST_F(SheetAutomationTest, AWorkbookOpenedForEditingIsHandedOverUnread)
{
    test::FakeDesktop desktop;
    for (const char* name : {"encrypted.xls", "ooxml.xls", "notxls.xls", "truncated.xls"}) {
        SCOPED_TRACE(name);
        const QString file = test::dataPath(QStringLiteral("xls/") + QLatin1String(name));
        // The fake lives across all four files, so its list is emptied to hold just the current
        // one.
        desktop.openedDocuments.clear();
        auto app = sheet::createApplication();
        // Opening read-only reads the contents at once and fails here, while the same file opened
        // for editing below does not fail until a cell is read. The application stays usable after
        // the failed open.
        EXPECT_EQ(errorNumber([&] { app->workbooks()->open(file, true); }), Err::BadFileFormat);
        app->setVisible(false);
        const sheet::WorkbookPtr book = app->workbooks()->open(file, false);
        app->setVisible(true);
        EXPECT_EQ(desktop.openedDocuments, QStringList{QFileInfo(file).absoluteFilePath()});
        EXPECT_EQ(errorNumber([&] { book->worksheet(1)->cellText(1, 1); }), Err::BadFileFormat);
        app->quit();
    }
    // A readable workbook opened for editing reads as any other.
    test::writeWorkbook(path, {{QStringLiteral("Svenska")}});
    auto app = sheet::createApplication();
    EXPECT_EQ(app->workbooks()->open(path, false)->worksheet(1)->cellText(1, 1),
              QStringLiteral("Svenska"));
}

TEST_F(SheetAutomationTest, VisibleShowsAStoredNewWorkbookButNotAnUnstoredOne)
{
    test::FakeDesktop desktop;
    auto app = sheet::createApplication();
    // It has no file yet, so there is nothing to hand over; making the application visible skips
    // it without an error and shows the other workbook.
    auto unstored = app->workbooks()->add();
    auto stored = app->workbooks()->add();
    stored->saveAs(path);
    app->setVisible(true);
    EXPECT_EQ(desktop.openedDocuments, QStringList{QFileInfo(path).absoluteFilePath()});
}

TEST_F(SheetAutomationTest, DesktopThatCannotOpenTheFileIsAnError)
{
    test::FakeDesktop desktop;
    desktop.openDocumentResult = false;
    auto app = sheet::createApplication();
    auto book = app->workbooks()->add();
    // The workbook must have a file, since an unstored one is not handed over and the desktop's
    // refusal would never be met.
    book->saveAs(path);
    EXPECT_EQ(errorNumber([&] { app->setVisible(true); }), Err::MethodFailed);
}

TEST_F(SheetAutomationTest, AutoFitWidensColumnsToTheirWidestValue)
{
    auto app = sheet::createApplication();
    auto book = app->workbooks()->add();
    auto ws = book->worksheet(1);
    ws->setCellText(1, 1, QStringLiteral("kort"));
    ws->setCellText(2, 1, QStringLiteral("en betydligt längre text"));
    ws->setCellText(1, 3, QStringLiteral("x"));
    ws->selectAllCells();
    ws->autoFitAllColumns();
    book->saveAs(path);
    // The widths themselves are checked through an independent reader in
    // xlsreaders_test; here they must not disturb reading.
    EXPECT_EQ(test::readWorkbook(path, 2, 3)[1][0], QStringLiteral("en betydligt längre text"));
}

TEST_F(SheetAutomationTest, FailedStoreKeepsThePreviousFile)
{
    test::writeWorkbook(path, {{QStringLiteral("old")}});
    const QByteArray before = fileHash(path);
    for (auto failing :
         {fileio::WriteStep::Open, fileio::WriteStep::Write, fileio::WriteStep::Commit}) {
        // Makes one step fail in each pass: opening, writing or committing the new file. The step
        // is captured by value, and the next pass replaces the hook.
        fileio::setWriteFaultHook(
            [failing](fileio::WriteStep step, const QString&) { return step == failing; });
        auto app = sheet::createApplication();
        auto book = app->workbooks()->add();
        book->worksheet(1)->setCellText(1, 1, QStringLiteral("new"));
        EXPECT_EQ(errorNumber([&] { book->saveAs(path); }), Err::DeviceIoError);
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(test::folderEntries(folder), QStringList{QStringLiteral("list.xls")});
        app->quit();
    }
}

// A full disk (a file-size limit in a child process) stops the store part
// way: the save's error names the system's reason and the old workbook keeps
// every byte, whether the limit cuts the new file's last write or one in the
// middle.
TEST_F(SheetAutomationTest, FullDiskKeepsThePreviousFileAndSaysWhy)
{
    test::writeWorkbook(path, {{QStringLiteral("old")}});
    const QByteArray before = fileHash(path);
    // 2048 bytes and 1,572,864 bytes both lie below the roughly 2.5 million characters to be
    // stored, so the save cannot finish under either limit.
    for (const rlim_t limit : {rlim_t(2048), rlim_t(1536 * 1024)}) {
        // The limit holds for a whole process, so it is set in a child and the parent can still
        // work with files afterwards. What the lambda returns comes back as outcome.report.
        const test::ChildOutcome outcome = test::runInChild([&] {
            auto app = sheet::createApplication();
            auto book = app->workbooks()->add();
            // Some 2.5 MB of different texts, written in several pieces.
            for (int row = 1; row <= 2500; ++row)
                book->worksheet(1)->setCellText(
                    row, 1, QString::number(row) + QString(1000, QChar(u'a' + row % 26)));
            // Set after the cells are filled, so the store is what runs into it. The row number in
            // front keeps all 2500 texts distinct: rows 1 and 27 both repeat the letter b but
            // start with "1" and "27".
            test::limitFileSize(limit);
            try {
                book->saveAs(path);
            } catch (const AutomationError& error) {
                // The error travels to the parent as one text with the number first, which is what
                // the startsWith check below relies on.
                return QStringLiteral("%1 %2").arg(error.number()).arg(error.description());
            }
            return QStringLiteral("saved");
        });
        EXPECT_TRUE(outcome.report.startsWith(QString::number(Err::DeviceIoError)))
            << outcome.report.toStdString();
        // EFBIG is the system's error for a write past the file-size limit; its text must appear
        // in the description.
        EXPECT_TRUE(outcome.report.contains(qt_error_string(EFBIG)))
            << outcome.report.toStdString();
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(test::folderEntries(folder), QStringList{QStringLiteral("list.xls")});
    }
}

// One failing call and the error number it must raise. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct ErrorCase {
    const char* name;
    int number;
    // Gets a fresh application and the temporary folder, which already holds list.xls.
    std::function<void(sheet::Application&, const QString& folder)> call;
};

class SheetErrorTest : public SheetAutomationTest,
                       public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SheetErrorTest, FailsWithItsNumber)
{
    test::writeWorkbook(path, {{QStringLiteral("a")}});
    auto app = sheet::createApplication();
    EXPECT_EQ(errorNumber([&] { GetParam().call(*app, folder); }), GetParam().number);
}

// The workbook's own pointer is dropped on return. The cases using this expect index and call
// errors, not ObjectMissing, so the sheet must stay usable without it.
sheet::WorksheetPtr newSheet(sheet::Application& app)
{
    return app.workbooks()->add()->worksheet(1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SheetErrorTest,
    ::testing::Values(
        ErrorCase{"OpenMissingFile", Err::FileNotFound,
                  [](sheet::Application& app, const QString& f) {
                      // The folder exists and the file does not, which gives FileNotFound; with a
                      // missing folder in the path, as in the next case, it is PathNotFound.
                      app.workbooks()->open(f + QStringLiteral("/none.xls"), true);
                  }},
        ErrorCase{"OpenInMissingFolder", Err::PathNotFound,
                  [](sheet::Application& app, const QString& f) {
                      app.workbooks()->open(f + QStringLiteral("/no/none.xls"), true);
                  }},
        ErrorCase{"OpenFolder", Err::FileNotFound,
                  [](sheet::Application& app, const QString& f) {
                      // A folder is not a file to open, so it counts as a missing file rather than
                      // as a bad path.
                      app.workbooks()->open(f, true);
                  }},
        ErrorCase{"OpenMissingFileForEditing", Err::FileNotFound,
                  [](sheet::Application& app, const QString& f) {
                      app.workbooks()->open(f + QStringLiteral("/none.xls"), false);
                  }},
        ErrorCase{"RowZero", Err::IndexOutOfRange,
                  [](sheet::Application& app, const QString&) {
                      newSheet(app)->cellText(0, 1);
                  }},
        ErrorCase{"ColumnZero", Err::IndexOutOfRange,
                  [](sheet::Application& app, const QString&) {
                      newSheet(app)->cellText(1, 0);
                  }},
        ErrorCase{"ReadBeyondLastColumn", Err::IndexOutOfRange,
                  [](sheet::Application& app, const QString&) {
                      // The last column is 256; 257 is the first one refused.
                      newSheet(app)->cellText(1, 257);
                  }},
        ErrorCase{"WriteBeyondLastRow", Err::IndexOutOfRange,
                  [](sheet::Application& app, const QString&) {
                      // One past the last row, 65536.
                      newSheet(app)->setCellText(65537, 1, QStringLiteral("x"));
                  }},
        ErrorCase{"TextTooLong", Err::InvalidCall,
                  [](sheet::Application& app, const QString&) {
                      // A cell holds at most 32767 characters, so this is the shortest text that
                      // is refused.
                      newSheet(app)->setCellText(1, 1, QString(32768, QLatin1Char('x')));
                  }},
        ErrorCase{"SecondWorksheet", Err::IndexOutOfRange,
                  [](sheet::Application& app, const QString&) {
                      app.workbooks()->add()->worksheet(2);
                  }},
        ErrorCase{"SaveWithoutName", Err::InvalidCall,
                  [](sheet::Application& app, const QString&) {
                      app.workbooks()->add()->save();
                  }},
        ErrorCase{"SaveAsIntoMissingFolder", Err::PathNotFound,
                  [](sheet::Application& app, const QString& f) {
                      app.workbooks()->add()->saveAs(f + QStringLiteral("/no/new.xls"));
                  }},
        ErrorCase{"SaveOpenedForEditing", Err::MethodFailed,
                  [](sheet::Application& app, const QString& f) {
                      // Unlike a read-only workbook, which gives PermissionDenied, one opened for
                      // editing gives MethodFailed when saved, even though its file exists.
                      app.workbooks()->open(f + QStringLiteral("/list.xls"), false)->save();
                  }},
        ErrorCase{"SaveAsOpenedReadOnly", Err::PermissionDenied,
                  [](sheet::Application& app, const QString& f) {
                      // Read-only refuses storing under another name too, not just over the opened
                      // file.
                      app.workbooks()
                          ->open(f + QStringLiteral("/list.xls"), true)
                          ->saveAs(f + QStringLiteral("/copy.xls"));
                  }},
        ErrorCase{"NumberFormatWithoutSelection", Err::ObjectMissing,
                  [](sheet::Application& app, const QString&) {
                      // Adding a workbook selects nothing by itself, so the format has no cells to
                      // go to.
                      app.workbooks()->add();
                      app.setSelectionNumberFormat(QStringLiteral("@"));
                  }},
        ErrorCase{"UnknownNumberFormat", Err::InvalidCall,
                  [](sheet::Application& app, const QString&) {
                      newSheet(app)->selectAllCells();
                      app.setSelectionNumberFormat(QStringLiteral("0.00"));
                  }},
        ErrorCase{"CellOfClosedWorkbook", Err::ObjectMissing,
                  [](sheet::Application& app, const QString&) {
                      auto book = app.workbooks()->add();
                      auto ws = book->worksheet(1);
                      book->close();
                      ws->setCellText(1, 1, QStringLiteral("x"));
                  }},
        ErrorCase{"WorkbookAfterQuit", Err::ObjectMissing,
                  [](sheet::Application& app, const QString& f) {
                      // The pointer is taken before quit and still exists afterwards, but the
                      // workbook behind it is gone, so using it reports ObjectMissing.
                      auto book = app.workbooks()->add();
                      app.quit();
                      book->saveAs(f + QStringLiteral("/after.xls"));
                  }},
        ErrorCase{"WorkbooksAfterQuit", Err::ObjectMissing,
                  [](sheet::Application& app, const QString&) {
                      app.quit();
                      app.workbooks();
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetAutomationTest, CloseAndQuitTwiceAreHarmless)
{
    auto app = sheet::createApplication();
    auto book = app->workbooks()->add();
    book->close();
    EXPECT_NO_THROW(book->close());
    app->quit();
    EXPECT_NO_THROW(app->quit());
}

TEST_F(SheetAutomationTest, FailingFactoryCannotCreate)
{
    // The factory's own error number does not reach the caller: createApplication reports
    // CannotCreate in place of FileNotFound.
    sheet::setApplicationFactory([]() -> sheet::ApplicationPtr {
        throw AutomationError(Err::FileNotFound, QStringLiteral("not installed"));
    });
    EXPECT_EQ(errorNumber([] { sheet::createApplication(); }), Err::CannotCreate);
    // A factory that returns no application is a failure as well, so callers need not check for
    // null.
    sheet::setApplicationFactory([] { return sheet::ApplicationPtr(); });
    EXPECT_EQ(errorNumber([] { sheet::createApplication(); }), Err::CannotCreate);
    sheet::setApplicationFactory({});
    EXPECT_NE(sheet::createApplication(), nullptr);
}

TEST_F(SheetAutomationTest, EachCreationIsANewInstance)
{
    auto first = sheet::createApplication();
    auto second = sheet::createApplication();
    auto book = first->workbooks()->add();
    first->quit();
    EXPECT_NO_THROW(second->workbooks()->add()) << "quitting one instance leaves the other";
    // The workbook belongs to the instance that quit, so it is gone although the second instance
    // still runs.
    EXPECT_EQ(errorNumber([&] { book->worksheet(1); }), Err::ObjectMissing);
}

} // namespace
