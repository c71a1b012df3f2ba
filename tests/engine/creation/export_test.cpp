#include "engine/creation/ExportWordList.h"
#include "engine/creation/WordListDb.h"

#include "fakes/FakeDesktop.h"
#include "fakes/FakeMainWindow.h"
#include "fakes/FakeSheet.h"
#include "ScratchDatabase.h"
#include "WorkbookReading.h"

#include "platform/sheet/SheetAutomation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;
using test::HeaderRow;
using test::ScratchDatabase;

namespace {

class ExportTest : public ::testing::Test {
protected:
    void gather(const QVector<std::pair<QString, QString>>& occurrences)
    {
        wordListDb.OpenWordListDb();
        for (const auto& [text, page] : occurrences)
            wordListDb.StoreText(text, page);
        wordListDb.CloseWordListTables();
    }

    ScratchDatabase scratch;
    WordListDb wordListDb;
    test::FakeDesktop desktop;
    test::FakeMainWindow window;
    QString path = test::makeTempFolder() + QStringLiteral("/Ny ordlista.xls");
    test::FakeSheetFactory sheets;
};

// Rows follow the database's text order (case aside), texts come back from
// their escaped form, and each row lists the distinct pages in text order,
// the empty page first.
TEST_F(ExportTest, WritesOneRowPerTextWithItsPages)
{
    gather({{QStringLiteral("motor"), QStringLiteral("3")},
            {QStringLiteral("Motor"), QStringLiteral("10")},
            {QStringLiteral("MOTOR"), QStringLiteral("2")},
            {QStringLiteral("Motor"), QStringLiteral("3")},
            {QStringLiteral("Ventil"), QString()},
            {QStringLiteral("Ventil"), QStringLiteral("3")},
            {QStringLiteral("\\U+03A9-givare"), QStringLiteral("1")},
            {QStringLiteral("Axel"), QStringLiteral("1")},
            {QStringLiteral("Axel"), QStringLiteral("2")},
            {QStringLiteral("Åsa"), QStringLiteral("A-lager")},
            {QStringLiteral("åsa"), QStringLiteral("a-LAGER")}});

    ExportWordList(path, wordListDb);

    // The order is the stored texts' order, so an escaped text sorts by its
    // escape (a backslash sorts before letters).
    EXPECT_EQ(test::workbookRows(path),
              (QStringList{HeaderRow, QStringLiteral("Ω-givare||1"), QStringLiteral("Axel||1,2"),
                           QStringLiteral("motor||10,2,3"), QStringLiteral("Ventil||,3"),
                           QStringLiteral("Åsa||A-lager")}));
    EXPECT_EQ(desktop.openedDocuments, QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_EQ(window.pointerHistory, (QVector<bool>{true, false}));
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

// Pages equal but for case, or stored more than once, lie next to each other
// in page order; the list keeps the first stored of each run, the empty page
// included.
TEST_F(ExportTest, PageListsKeepEachPageOnce)
{
    gather({{QStringLiteral("a"), QString()},
            {QStringLiteral("a"), QString()},
            {QStringLiteral("b"), QString()},
            {QStringLiteral("b"), QString()},
            {QStringLiteral("b"), QStringLiteral("3")},
            {QStringLiteral("c"), QStringLiteral("x")},
            {QStringLiteral("c"), QStringLiteral("X")},
            {QStringLiteral("c"), QStringLiteral("y")},
            {QStringLiteral("c"), QStringLiteral("x")},
            {QStringLiteral("d"), QStringLiteral("2")},
            {QStringLiteral("d"), QStringLiteral("10")},
            {QStringLiteral("d"), QStringLiteral("2")},
            {QStringLiteral("d"), QStringLiteral("10")},
            {QStringLiteral("e"), QStringLiteral("Ä-lager")},
            {QStringLiteral("e"), QStringLiteral("ä-LAGER")},
            {QStringLiteral("e"), QStringLiteral("å")},
            {QStringLiteral("e"), QStringLiteral("ä-lager")}});

    ExportWordList(path, wordListDb);

    EXPECT_EQ(test::workbookRows(path),
              (QStringList{HeaderRow, QStringLiteral("a||"), QStringLiteral("b||,3"),
                           QStringLiteral("c||x,y"), QStringLiteral("d||10,2"),
                           QStringLiteral("e||Ä-lager,å")}));
}

// The workbook is stored before anything is written, every cell is given the
// text format before the rows (so page lists such as "1,2" stay text), and it
// is stored again and shown only at the end.
TEST_F(ExportTest, StepsRunInOrder)
{
    gather({{QStringLiteral("Pump"), QStringLiteral("1,2")}});
    ExportWordList(path, wordListDb);
    EXPECT_EQ(sheets.log,
              (QStringList{QStringLiteral("visible=0"), QStringLiteral("add"),
                           QStringLiteral("saveAs"), QStringLiteral("cell 1,1=Ursprunglig text"),
                           QStringLiteral("cell 1,2=Nytt språk"),
                           QStringLiteral("cell 1,3=*Förekommer på sidor"),
                           QStringLiteral("selectAll"), QStringLiteral("format=@"),
                           QStringLiteral("cell 2,1=Pump"), QStringLiteral("cell 2,3=1,2"),
                           QStringLiteral("selectAll"), QStringLiteral("autofit"),
                           QStringLiteral("save"), QStringLiteral("visible=1")}));
}

TEST_F(ExportTest, EmptyTextSortsFirstAndDatabaseWithoutTextsGivesTheHeader)
{
    gather({{QString(), QStringLiteral("1")}, {QStringLiteral("a"), QStringLiteral("1")}});
    ExportWordList(path, wordListDb);
    EXPECT_EQ(test::workbookRows(path),
              (QStringList{HeaderRow, QStringLiteral("||1"), QStringLiteral("a||1")}));

    gather({});
    ExportWordList(path, wordListDb);
    EXPECT_EQ(test::workbookRows(path), QStringList{HeaderRow});
    EXPECT_EQ(desktop.openedDocuments.size(), 2);
}

TEST_F(ExportTest, ExistingFileIsReplaced)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a workbook");
    old.close();
    gather({{QStringLiteral("Pump"), QStringLiteral("1")}});
    ExportWordList(path, wordListDb);
    EXPECT_EQ(test::workbookRows(path), (QStringList{HeaderRow, QStringLiteral("Pump||1")}));
}

// Something that cannot be deleted stands at the path: the export ends before
// any instance is made and leaves it.
TEST_F(ExportTest, UndeletableTargetEndsBeforeAnyInstance)
{
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    gather({{QStringLiteral("Pump"), QStringLiteral("1")}});
    ExportWordList(path, wordListDb);
    EXPECT_EQ(sheets.record.instances, 0);
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
    EXPECT_TRUE(desktop.openedDocuments.isEmpty());
    EXPECT_TRUE(window.pointerHistory.isEmpty());
}

// Without a database to read, the export fails after the first save: the
// invisible instance is quit, nothing is shown, and the file keeps the empty
// workbook.
TEST_F(ExportTest, FailureQuitsTheInstanceAndKeepsTheFirstSave)
{
    ExportWordList(path, wordListDb);
    EXPECT_EQ(sheets.record.instances, 1);
    EXPECT_TRUE(test::workbookRows(path).isEmpty());
    EXPECT_TRUE(desktop.openedDocuments.isEmpty());
    EXPECT_TRUE(desktop.boxes.isEmpty());
    EXPECT_EQ(window.pointerHistory, (QVector<bool>{true, false}));
    EXPECT_EQ(sheets.log.last(), QStringLiteral("quit"));
    EXPECT_FALSE(sheets.log.contains(QStringLiteral("visible=1")));
}

void storeNumberedTexts(WordListDb& wordListDb, int count)
{
    wordListDb.OpenWordListDb();
    for (int i = 0; i < count; ++i)
        wordListDb.StoreText(QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0')),
                             QStringLiteral("1"));
    wordListDb.CloseWordListTables();
}

// A worksheet holds 65,536 rows: every text up to 65,535 is exported.
TEST_F(ExportTest, ExportsAsManyTextsAsAWorksheetHolds)
{
    storeNumberedTexts(wordListDb, int(MaxExportedTexts));
    ExportWordList(path, wordListDb);
    const QStringList rows = test::workbookRows(path);
    ASSERT_EQ(rows.size(), MaxExportedTexts + 1);
    EXPECT_EQ(rows.at(32766), QStringLiteral("t32765||1")) << "past the old 16-bit row counter";
    EXPECT_EQ(rows.last(), QStringLiteral("t65534||1"));
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

TEST_F(ExportTest, TooManyTextsForOneWorkbookAreReported)
{
    storeNumberedTexts(wordListDb, int(MaxExportedTexts) + 1);
    ExportWordList(path, wordListDb);
    ASSERT_EQ(desktop.boxes.size(), 1);
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("Ordlistan har 65536 texter, fler än de 65535 som ryms i en "
                             "arbetsbok. Ordlistan kunde inte skapas."));
    EXPECT_EQ(desktop.boxes[0].icon, desktop::Icon::Warning);
    EXPECT_TRUE(test::workbookRows(path).isEmpty()) << "the file keeps the first save";
    EXPECT_TRUE(desktop.openedDocuments.isEmpty());
    EXPECT_EQ(window.pointerHistory, (QVector<bool>{true, false}));
}

} // namespace
