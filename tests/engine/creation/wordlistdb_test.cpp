#include "engine/creation/WordListDb.h"

#include "ScratchDatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;
using test::ScratchDatabase;

namespace {

class WordListDbTest : public ::testing::Test {
protected:
    ScratchDatabase scratch;
    WordListDb wordListDb;
};

TEST_F(WordListDbTest, IsMadeFromTheTemplateInTheTempFolder)
{
    EXPECT_EQ(wordListDbPath(), scratch.path());
    ASSERT_FALSE(QFile::exists(scratch.path()));
    wordListDb.OpenWordListDb();
    EXPECT_TRUE(QFile::exists(scratch.path()));
    ASSERT_TRUE(wordListDb.connection());
    wordListDb.StoreText(QStringLiteral("Motor"), QStringLiteral("1"));
    wordListDb.CloseWordListTables();
    EXPECT_EQ(ScratchDatabase::occurrences(), QStringList{QStringLiteral("Motor|1")});
}

// A file left by an earlier run (of any deliverable) is emptied and used as
// it is, never replaced from the template.
TEST_F(WordListDbTest, ExistingFileIsEmptiedAndReused)
{
    {
        WordListDb earlier;
        earlier.OpenWordListDb();
        earlier.StoreText(QStringLiteral("old"), QStringLiteral("9"));
        earlier.CloseWordListTables();
        earlier.connection()->execute(QStringLiteral("CREATE TABLE Marker (x)"));
    }

    wordListDb.OpenWordListDb();
    wordListDb.CloseWordListTables();
    EXPECT_TRUE(ScratchDatabase::occurrences().isEmpty());
    EXPECT_TRUE(ScratchDatabase::rows(QStringLiteral("SELECT * FROM Texts")).isEmpty());
    EXPECT_EQ(ScratchDatabase::rows(QStringLiteral("SELECT COUNT(*) FROM Marker")),
              QStringList{QStringLiteral("0")})
        << "the file was replaced";
}

TEST_F(WordListDbTest, MissingTemplateLeavesNoDatabase)
{
    wordListDb.OpenWordListDb(); // a connection opened before
    wordListDb.CloseWordListTables();
    QFile::remove(scratch.path());
    setApplicationFolderForTesting(test::makeTempFolder(QStringLiteral("empty")));

    EXPECT_THROW(wordListDb.OpenWordListDb(), AutomationError);
    EXPECT_FALSE(wordListDb.connection()) << "the earlier connection is gone";
    EXPECT_FALSE(QFile::exists(scratch.path()));
    EXPECT_THROW(wordListDb.StoreText(QStringLiteral("x"), QString()), AutomationError);
    EXPECT_NO_THROW(wordListDb.CloseWordListTables());
}

// Texts are kept once regardless of case, the first spelling standing for the
// others; every occurrence is one Pages row, also repeated ones.
TEST_F(WordListDbTest, StoresOneTextPerSpellingAndOneRowPerOccurrence)
{
    wordListDb.OpenWordListDb();
    const std::pair<const char16_t*, const char16_t*> stores[] = {
        {u"Motor", u"1"},   {u"MOTOR", u"2"},      {u"Motor", u"1"},
        {u"Motor", u"1"},   {u"Åsa", u""},         {u"åSA", u"A-Lager"},
        {u"O'Brien", u"3"}, {u"say \"hi\"", u"3"}, {u"\\U+03A9mega", u"3"},
    };
    for (const auto& [item, page] : stores)
        wordListDb.StoreText(QString::fromUtf16(item), QString::fromUtf16(page));
    wordListDb.CloseWordListTables();

    EXPECT_EQ(
        ScratchDatabase::rows(QStringLiteral("SELECT Text FROM Texts ORDER BY ID")),
        (QStringList{QStringLiteral("Motor"), QStringLiteral("Åsa"), QStringLiteral("O'Brien"),
                     QStringLiteral("say \"hi\""), QStringLiteral("\\U+03A9mega")}));
    EXPECT_EQ(
        ScratchDatabase::occurrences(),
        (QStringList{QStringLiteral("Motor|1"), QStringLiteral("Motor|2"),
                     QStringLiteral("Motor|1"), QStringLiteral("Motor|1"), QStringLiteral("Åsa|"),
                     QStringLiteral("Åsa|A-Lager"), QStringLiteral("O'Brien|3"),
                     QStringLiteral("say \"hi\"|3"), QStringLiteral("\\U+03A9mega|3")}));
}

// A store that fails part way leaves neither of its rows, so no Pages row can
// name a text that is not its own, and later stores go on normally.
TEST_F(WordListDbTest, FailedStoreLeavesNoRow)
{
    wordListDb.OpenWordListDb();
    wordListDb.StoreText(QStringLiteral("Motor"), QStringLiteral("1"));
    wordListDb.connection()->execute(
        QStringLiteral("CREATE TEMP TRIGGER full BEFORE INSERT ON Pages WHEN NEW.Page = 'full' "
                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    EXPECT_THROW(wordListDb.StoreText(QStringLiteral("Pump"), QStringLiteral("full")),
                 AutomationError);
    EXPECT_THROW(wordListDb.StoreText(QStringLiteral("Motor"), QStringLiteral("full")),
                 AutomationError);
    wordListDb.StoreText(QStringLiteral("Ventil"), QStringLiteral("2"));
    wordListDb.CloseWordListTables();

    EXPECT_EQ(ScratchDatabase::rows(QStringLiteral("SELECT Text FROM Texts ORDER BY ID")),
              (QStringList{QStringLiteral("Motor"), QStringLiteral("Ventil")}));
    EXPECT_EQ(ScratchDatabase::occurrences(),
              (QStringList{QStringLiteral("Motor|1"), QStringLiteral("Ventil|2")}));
}

// The export sorts the texts along their unique index and reads the pages in
// one pass, so a job keeps no index on Pages up to date while it adds rows,
// also in a file made from an older template that had one.
TEST_F(WordListDbTest, JobKeepsNoIndexOnPages)
{
    {
        WordListDb earlier;
        earlier.OpenWordListDb();
        earlier.CloseWordListTables();
        earlier.connection()->execute(
            QStringLiteral("CREATE INDEX PagesByTextAndPage ON Pages (ID_Text, Page)"));
    }

    wordListDb.OpenWordListDb();
    wordListDb.StoreText(QStringLiteral("Motor"), QStringLiteral("1"));
    wordListDb.CloseWordListTables();
    EXPECT_EQ(ScratchDatabase::rows(QStringLiteral(
                  "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Pages'")),
              QStringList());
    const QString plan = ScratchDatabase::rows(
                             QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM Texts ORDER BY Text"))
                             .join(u'\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("USING COVERING INDEX"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
}

// What a job stored survives the connection: it is committed when the tables
// close, and opening again starts from empty tables on a new connection.
TEST_F(WordListDbTest, SecondOpeningReplacesTheConnectionAndStartsEmpty)
{
    wordListDb.OpenWordListDb();
    wordListDb.StoreText(QStringLiteral("first"), QStringLiteral("1"));
    wordListDb.CloseWordListTables();
    const std::weak_ptr<db::Connection> firstConnection = wordListDb.connection();
    {
        auto other = db::Connection::open(scratch.path());
        db::Cursor cursor = other->query(QStringLiteral("SELECT Text FROM Texts"));
        ASSERT_TRUE(cursor.next()) << "not committed";
        EXPECT_EQ(cursor.value(0).toString(), QStringLiteral("first"));
    }

    wordListDb.OpenWordListDb();
    EXPECT_TRUE(firstConnection.expired()) << "the first connection is released";
    wordListDb.StoreText(QStringLiteral("second"), QStringLiteral("2"));
    wordListDb.CloseWordListTables();
    EXPECT_EQ(ScratchDatabase::occurrences(), QStringList{QStringLiteral("second|2")});
}

} // namespace
