#include "platform/db/Connection.h"
#include "platform/db/Table.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalvento;
using db::Connection;

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Connection::open(path, Connection::OpenMode::CreateFile);
        db->execute(QStringLiteral(
            "CREATE TABLE Words (ID INTEGER PRIMARY KEY AUTOINCREMENT, Word TEXT COLLATE UNICASE);"
            "CREATE UNIQUE INDEX WordsByWord ON Words (Word);"));
    }

    QStringList column(const QString& sql, const QVariantList& parameters = {})
    {
        QStringList values;
        db::Cursor cursor = db->query(sql, parameters);
        while (cursor.next())
            values << cursor.value(0).toString();
        return values;
    }

    void add(const QStringList& words)
    {
        db::Table table = db->openTable(QStringLiteral("Words"), {QStringLiteral("Word")});
        for (const QString& word : words)
            table.addRow({word});
    }

    QString path = test::makeTempFolder() + QStringLiteral("/words.db");
    std::shared_ptr<Connection> db;
};

struct CasePair {
    const char16_t* a;
    const char16_t* b;
    bool equal;
};

// Equality ignores the case of every letter, not only of ASCII ones, and
// nothing else: accents and other characters still count.
TEST_F(ConnectionTest, LookUpIgnoresCaseOfEveryLetter)
{
    const CasePair cases[] = {
        {u"Motor", u"MOTOR", true},   {u"Åsa", u"åSA", true},       {u"ÉTAGE", u"étage", true},
        {u"ÖVRE Ä", u"övre ä", true}, {u"Ωμέγα", u"ΩΜΈΓΑ", true},   {u"Motor", u"Motör", false},
        {u"e", u"é", false},          {u"Motor ", u"Motor", false}, {u"", u" ", false},
    };
    for (const CasePair& c : cases) {
        db->execute(QStringLiteral("DELETE FROM Words"));
        add({QString::fromUtf16(c.a)});
        const QStringList found = column(QStringLiteral("SELECT Word FROM Words WHERE Word = ?"),
                                         {QString::fromUtf16(c.b)});
        EXPECT_EQ(found.size(), c.equal ? 1 : 0) << QString::fromUtf16(c.a).toStdString() << " / "
                                                 << QString::fromUtf16(c.b).toStdString();
    }
}

TEST_F(ConnectionTest, UniqueIndexRefusesATextDifferingOnlyInCase)
{
    add({QStringLiteral("Ändring")});
    EXPECT_THROW(add({QStringLiteral("ÄNDRING")}), db::DatabaseError);
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words")),
              QStringList{QStringLiteral("Ändring")});
}

// ORDER BY with the collation sorts exactly as Qt's case-insensitive compare,
// also where the ASCII fast path meets non-ASCII characters.
TEST_F(ConnectionTest, OrderFollowsCaseInsensitiveCompare)
{
    QStringList words = {
        QStringLiteral("b"),           QStringLiteral("A"),       QStringLiteral("å"),
        QStringLiteral("Ä"),           QStringLiteral("ab"),      QStringLiteral("aB c"),
        QStringLiteral("Z"),           QStringLiteral("_x"),      QStringLiteral("10"),
        QStringLiteral("2"),           QStringLiteral("Étage"),   QStringLiteral("etage"),
        QStringLiteral("abÖ"),         QStringLiteral("ABö1"),    QStringLiteral(""),
        QStringLiteral("\u212A"),      QStringLiteral("kz"),      QStringLiteral("日本"),
        QStringLiteral("a\U0001F600"), QStringLiteral("a\uFFFD"),
    };
    add(words);
    std::sort(words.begin(), words.end(), [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words ORDER BY Word")), words);
}

// Values travel as bound parameters, so quotes and SQL in a text are just text.
TEST_F(ConnectionTest, ParametersAreNeverSplicedIntoTheStatement)
{
    const QStringList tricky = {QStringLiteral("O'Brien"), QStringLiteral("say \"hi\""),
                                QStringLiteral("x'; DROP TABLE Words; --"), QStringLiteral("?")};
    add(tricky);
    for (const QString& text : tricky)
        EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words WHERE Word = ?"), {text}),
                  QStringList{text});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Words")),
              QStringList{QStringLiteral("4")});
}

TEST_F(ConnectionTest, AddRowReturnsTheAssignedCounter)
{
    db::Table table = db->openTable(QStringLiteral("Words"), {QStringLiteral("Word")});
    const qint64 first = table.addRow({QStringLiteral("one")});
    const qint64 second = table.addRow({QStringLiteral("two")});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words WHERE ID = ?"), {second}),
              QStringList{QStringLiteral("two")});
    EXPECT_THROW(table.addRow({}), db::DatabaseError) << "a row needs its fields";
    table.close();
    EXPECT_THROW(table.addRow({QStringLiteral("three")}), db::DatabaseError);
}

// The connection reuses prepared statements; two cursors over the same query
// at once must still be independent.
TEST_F(ConnectionTest, NestedCursorsOverTheSameQueryAreIndependent)
{
    add({QStringLiteral("a"), QStringLiteral("b")});
    const QString sql = QStringLiteral("SELECT Word FROM Words ORDER BY Word");
    QStringList pairs;
    db::Cursor outer = db->query(sql);
    while (outer.next()) {
        db::Cursor inner = db->query(sql);
        while (inner.next())
            pairs << outer.value(0).toString() + inner.value(QStringLiteral("word")).toString();
    }
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("aa"), QStringLiteral("ab"), QStringLiteral("ba"),
                                  QStringLiteral("bb")}));
}

TEST_F(ConnectionTest, CursorReportsFieldsAndMisuse)
{
    add({QStringLiteral("x")});
    db::Cursor cursor = db->query(QStringLiteral("SELECT ID, Word, NULL AS Missing FROM Words"));
    EXPECT_THROW(cursor.value(0), db::DatabaseError) << "no row before the first next()";
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.columnIndex(QStringLiteral("WORD")), 1);
    EXPECT_EQ(cursor.columnIndex(QStringLiteral("absent")), -1);
    EXPECT_TRUE(cursor.value(QStringLiteral("Missing")).isNull());
    EXPECT_THROW(cursor.value(QStringLiteral("absent")), db::DatabaseError);
    EXPECT_FALSE(cursor.next());
    cursor.close();
    EXPECT_THROW(cursor.next(), db::DatabaseError);
    EXPECT_THROW(db->query(QStringLiteral("SELECT * FROM Words WHERE Word = ?")), db::DatabaseError)
        << "a missing parameter is an error, not NULL";
    EXPECT_THROW(db->query(QStringLiteral("SELECT * FROM Nowhere")), db::DatabaseError);
}

TEST_F(ConnectionTest, SavepointKeepsAllOrNothing)
{
    {
        db::Savepoint step(*db);
        add({QStringLiteral("dropped")});
    }
    {
        db::Savepoint step(*db);
        add({QStringLiteral("kept")});
        step.release();
    }
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words")),
              QStringList{QStringLiteral("kept")});
}

TEST(ConnectionOpen, MissingOrForeignFilesDoNotOpen)
{
    const QString folder = test::makeTempFolder();
    const QString missing = folder + QStringLiteral("/missing.db");
    try {
        Connection::open(missing);
        FAIL() << "a missing file opened";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.number(), AutomationErrorNumber::CannotCreate);
    }
    EXPECT_FALSE(QFile::exists(missing)) << "opening an existing file never creates one";

    const QString text = folder + QStringLiteral("/text.db");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    EXPECT_THROW(Connection::open(text), db::DatabaseError);
}

} // namespace
