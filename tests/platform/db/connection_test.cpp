/*
 * Exercises a database connection against real SQLite files in temporary folders, through the same
 * calls that the program uses. The fixture opens a new file with one table, Words, whose text
 * column carries a case-ignoring collation and a unique index, so look-up, uniqueness and sorting
 * there all rest on one comparison. Fixture tests mostly write through a Table and read back
 * through a Cursor, so that each side checks the other. Two suites do without the fixture: one
 * calls the comparison directly on raw bytes, the other tries to open files that are absent or are
 * not databases.
 */
#include "platform/db/Connection.h"
#include "platform/db/SqliteSupport.h"
#include "platform/db/Table.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalvento;
using db::Connection;

namespace {

// Googletest constructs a new object of this class for each test and calls SetUp on it before the
// test body, so path and db are set anew each time and tests can run in any order.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Connection::open(path, Connection::OpenMode::CreateFile);
        // One execute call runs both statements. UNICASE is not built into SQLite, so open must
        // have registered it on this connection, or the CREATE TABLE fails. The index names no
        // collation of its own and takes that of the column, which is what makes uniqueness ignore
        // case.
        db->execute(QStringLiteral(
            "CREATE TABLE Words (ID INTEGER PRIMARY KEY AUTOINCREMENT, Word TEXT COLLATE UNICASE);"
            "CREATE UNIQUE INDEX WordsByWord ON Words (Word);"));
    }

    // Returns the first field of each row as text, in the order the query gives them. A NULL field
    // turns into an empty string here, so tests that must tell the two apart use quote() or
    // isNull().
    QStringList column(const QString& sql, const QVariantList& parameters = {})
    {
        QStringList values;
        db::Cursor cursor = db->query(sql, parameters);
        while (cursor.next())
            values << cursor.value(0).toString();
        return values;
    }

    // Inserts the words in the order given. A word that the index refuses makes addRow throw out
    // of the loop, so the words after it are not added.
    void add(const QStringList& words)
    {
        db::Table table = db->openTable(QStringLiteral("Words"), {QStringLiteral("Word")});
        for (const QString& word : words)
            table.addRow({word});
    }

    // Set while the fixture is constructed, hence ready when SetUp opens it.
    QString path = test::makeTempFolder() + QStringLiteral("/words.db");
    std::shared_ptr<Connection> db;
};

// The text a is stored and b is looked up; equal tells whether the look-up must find the row.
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
        // The pairs share one table and "Motor" is stored by more than one of them, so without
        // this the unique index would refuse the later one. It also means that a look-up can find
        // one row at most.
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
    // The refused insert must leave the first spelling in place rather than replace it.
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words")),
              QStringList{QStringLiteral("Ändring")});
}

// ORDER BY with the collation sorts exactly as Qt's case-insensitive compare,
// also where the ASCII fast path meets non-ASCII characters.
TEST_F(ConnectionTest, OrderFollowsCaseInsensitiveCompare)
{
    // No two of these words are equal when case is ignored: the unique index would refuse the
    // second, and the sorted order would not be unique. The last two tell orders apart: in UTF-16
    // the first unit of U+1F600, 0xD83D, sorts below 0xFFFD, while in UTF-8 its first byte, 0xF0,
    // sorts above 0xEF. Sorting by bytes alone would therefore swap them.
    QStringList words = {
        QStringLiteral("b"),           QStringLiteral("A"),       QStringLiteral("å"),
        QStringLiteral("Ä"),           QStringLiteral("ab"),      QStringLiteral("aB c"),
        QStringLiteral("Z"),           QStringLiteral("_x"),      QStringLiteral("10"),
        QStringLiteral("2"),           QStringLiteral("Étage"),   QStringLiteral("etage"),
        QStringLiteral("abÖ"),         QStringLiteral("ABö1"),    QStringLiteral(""),
        QStringLiteral("\u212A"),      QStringLiteral("kz"),      QStringLiteral("日本"),
        QStringLiteral("a\U0001F600"), QStringLiteral("a\uFFFD"),
    };
    // The words are stored before they are sorted, so rows that merely came back in insertion
    // order would not match.
    add(words);
    std::sort(words.begin(), words.end(), [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words ORDER BY Word")), words);
}

// The collation's own comparison gives Qt's case-insensitive order for the
// whole texts, wherever the first difference lies: in ASCII after equal
// non-ASCII characters, inside a multi-byte character, after a case-only
// difference, or in bytes that are not UTF-8 at all.
TEST(CaseInsensitiveCollation, OrdersAsQtDoesWhereverTheTextsDiffer)
{
    // Written as byte escapes, since some of these texts are not valid UTF-8 and could not be made
    // from a QString.
    const QByteArray texts[] = {
        "",
        "a",
        "A",
        "ab",
        "aB",
        "a b",
        "\xc3\xa9xa",
        "\xc3\x89Xb",
        "\xc3\xa9",
        "\xc3\xa8",
        "\xc3\x85sa",
        "\xc3\xa5SA",
        "\xc3\xa5sb",
        "\xe6\x97\xa5\xe6\x9c\xac",
        "\xe6\x97\xa5\xe4\xbb\x98",
        "x\xe2\x84\xaa",
        "xk",
        "xK1",
        "a\xf0\x9f\x98\x80",
        "a\xef\xbf\xbd",
        "a\xff",
        "a\xc3",
        "Motor",
        "MOTOR ",
        "motorn",
        "\xc3\x96vre",
        "\xc3\xb6VRE",
        "\xc3\xb6vrf",
    };
    // Compares every text with every other in both directions and with itself, so a result that
    // fails to change sign when the sides are swapped, or to be 0 for the same text, shows up.
    for (const QByteArray& a : texts) {
        for (const QByteArray& b : texts) {
            // fromUtf8 puts U+FFFD in place of bytes it cannot decode, so "a\xff" and "a\xc3" are
            // equal here. The collation, which works on the bytes, has to come to the same result.
            const int expected =
                QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
            const int actual = db::detail::compareIgnoringCase(a.constData(), int(a.size()),
                                                               b.constData(), int(b.size()));
            // Qt promises only the sign of its result, while the collation must return exactly -1,
            // 0 or 1. An expected value of -5 becomes 0 - 1 = -1, and 5 becomes 1 - 0 = 1.
            EXPECT_EQ(actual, (expected > 0) - (expected < 0))
                << a.toHex(' ').constData() << " vs " << b.toHex(' ').constData();
        }
    }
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
    // Four rows show both that the table survived the DROP TABLE text and that each text was
    // stored as one row.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Words")),
              QStringList{QStringLiteral("4")});
}

// The returned number is the row's ID: the look-up by the second number must give the second word.
TEST_F(ConnectionTest, AddRowReturnsTheAssignedCounter)
{
    db::Table table = db->openTable(QStringLiteral("Words"), {QStringLiteral("Word")});
    const qint64 first = table.addRow({QStringLiteral("one")});
    const qint64 second = table.addRow({QStringLiteral("two")});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words WHERE ID = ?"), {second}),
              QStringList{QStringLiteral("two")});
    EXPECT_THROW(table.addRow({}), db::DatabaseError) << "a row needs its fields";
    // A closed table throws on a further row instead of opening itself again.
    table.close();
    EXPECT_THROW(table.addRow({QStringLiteral("three")}), db::DatabaseError);
}

// A row that the unique index holds already, in any case, is refused without
// ending the transaction; any other failure still raises.
TEST_F(ConnectionTest, AddRowUnlessHeldRefusesOnlyWhatTheUniqueIndexHolds)
{
    // The trigger supplies a failure that is not about uniqueness, though SQLite reports both as
    // constraint errors, so the code has to look at more than the general error class. The final
    // BEGIN opens the transaction that must still be open after the refusals below.
    db->execute(QStringLiteral("CREATE TRIGGER NoEmpty BEFORE INSERT ON Words WHEN NEW.Word = '' "
                               "BEGIN SELECT RAISE(ABORT, 'empty'); END; BEGIN"));
    db::Table table = db->openTable(QStringLiteral("Words"), {QStringLiteral("Word")});
    const std::optional<qint64> motor = table.addRowUnlessHeld({QStringLiteral("Motor")});
    ASSERT_TRUE(motor);
    EXPECT_FALSE(table.addRowUnlessHeld({QStringLiteral("MOTOR")}));
    EXPECT_FALSE(table.addRowUnlessHeld({QStringLiteral("Motor")}));
    // A null QString has to arrive as the empty text. As NULL it would pass, since NULL = '' is
    // not true and the trigger would not fire.
    EXPECT_THROW(table.addRowUnlessHeld({QString()}), db::DatabaseError);
    EXPECT_THROW(table.addRow({QStringLiteral("motor")}), db::DatabaseError);
    const std::optional<qint64> pump = table.addRowUnlessHeld({QStringLiteral("Pump")});
    ASSERT_TRUE(pump);
    // The refused rows in between use up no ID: if "Motor" got 1, "Pump" gets 2.
    EXPECT_EQ(*pump, *motor + 1);
    // A failed insert undoes its own statement and leaves the transaction open, so both accepted
    // rows can still be committed.
    EXPECT_TRUE(db->inTransaction());
    db->execute(QStringLiteral("COMMIT"));
    EXPECT_EQ(column(QStringLiteral("SELECT Word FROM Words ORDER BY ID")),
              (QStringList{QStringLiteral("Motor"), QStringLiteral("Pump")}));
}

// A row of a number and a text stores what a row of QVariants stores: a null
// text is the empty text, and a text keeps every character.
TEST_F(ConnectionTest, AddRowOfANumberAndATextStoresWhatARowOfVariantsStores)
{
    db->execute(QStringLiteral("CREATE TABLE Pairs (N INTEGER, T TEXT)"));
    db::Table table =
        db->openTable(QStringLiteral("Pairs"), {QStringLiteral("N"), QStringLiteral("T")});
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("Å-lager \"x\" 'y'"),
                             QString::fromUtf16(u"\U0001D11E ok")};
    // Runs from -2 to 1 over the four texts, so that negative numbers, zero and a positive one are
    // all stored.
    qint64 n = -2;
    for (const QString& text : texts) {
        table.addRow(n, text);
        // The braces choose the overload that takes a row of variants; the line above uses the one
        // for a number and a text. Both must leave the same row behind.
        table.addRow({n, text});
        ++n;
    }
    // quote() gives '' for an empty text and NULL for a missing one, which a plain read through
    // column would not tell apart. Ordering by rowid keeps the insertion order, so rows 0 and 1
    // come from the first text, 2 and 3 from the second, and so on.
    const QStringList rows =
        column(QStringLiteral("SELECT N || '|' || quote(T) FROM Pairs ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 8);
    for (int i = 0; i < 8; i += 2)
        EXPECT_EQ(rows[i], rows[i + 1]) << i;
    EXPECT_EQ(rows[0], QStringLiteral("-2|''"));
    // Row 6 is the first of the pair for the fourth text, stored when n had reached 1.
    EXPECT_EQ(rows[6], QString::fromUtf16(u"1|'\U0001D11E ok'"));

    db::Table words = db->openTable(QStringLiteral("Words"), {QStringLiteral("Word")});
    // The number-and-text form needs a table opened with two fields, and this one has one.
    EXPECT_THROW(words.addRow(1, QStringLiteral("two fields for one")), db::DatabaseError);
    table.close();
    EXPECT_THROW(table.addRow(1, QStringLiteral("closed")), db::DatabaseError);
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
        // Asks for the same SQL while outer is still on a row. Handing out the statement that
        // outer is using would restart it or move it on, and the pairs below would come out wrong.
        db::Cursor inner = db->query(sql);
        while (inner.next())
            pairs << outer.value(0).toString() + inner.value(QStringLiteral("word")).toString();
    }
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("aa"), QStringLiteral("ab"), QStringLiteral("ba"),
                                  QStringLiteral("bb")}));
}

// Asking for the index of an unknown field gives -1, but asking for its value throws; names match
// without regard to case. Values can be read only while the cursor stands on a row.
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

// Texts are bound where they lie: a cursor must go on reading correctly after
// the caller's parameters are gone.
TEST_F(ConnectionTest, CursorKeepsItsParametersWhileItRuns)
{
    add({QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("gamma")});
    // The text is joined at run time because the data of a QStringLiteral lives as long as the
    // program and would hide a dangling pointer. The temporary list is gone after this statement,
    // before the first next(), and the condition still needs the parameter for the rows that
    // follow.
    db::Cursor cursor = db->query(QStringLiteral("SELECT Word FROM Words WHERE Word || '' <> ? "
                                                 "ORDER BY Word"),
                                  {QString(QStringLiteral("bet") + QStringLiteral("a"))});
    QStringList words;
    while (cursor.next())
        words << cursor.value(0).toString();
    EXPECT_EQ(words, (QStringList{QStringLiteral("alfa"), QStringLiteral("gamma")}));
}

TEST_F(ConnectionTest, AppendTextAddsTheFieldAsText)
{
    // The target starts as "[", so a call that overwrote it instead of appending would show. A
    // null text and a null variant both add nothing, and the number 42 adds its digits.
    const struct {
        QVariant value;
        QString expected;
    } cases[] = {
        {QStringLiteral("Åsa Ωμέγα \u00e9"), QStringLiteral("[Åsa Ωμέγα \u00e9")},
        {QStringLiteral("motor"), QStringLiteral("[motor")},
        {QString(), QStringLiteral("[")},
        {QVariant(), QStringLiteral("[")},
        {QVariant::fromValue<qint64>(42), QStringLiteral("[42")},
    };
    for (const auto& c : cases) {
        db::Cursor cursor = db->query(QStringLiteral("SELECT ?"), {c.value});
        ASSERT_TRUE(cursor.next());
        QString target = QStringLiteral("[");
        cursor.appendText(0, target);
        EXPECT_EQ(target, c.expected);
    }
}

// A savepoint that goes out of scope without release() takes back what was written since it was
// made; after release() the rows stay.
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
        // The mode is left out here, and the default must not create a file, unlike CreateFile in
        // the fixture.
        Connection::open(missing);
        FAIL() << "a missing file opened";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.number(), AutomationErrorNumber::CannotCreate);
    }
    EXPECT_FALSE(QFile::exists(missing)) << "opening an existing file never creates one";

    const QString text = folder + QStringLiteral("/text.db");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // SQLite opens a file without reading it and notices that it is no database at the first
    // access. For open itself to throw, it has to touch the contents before it returns.
    file.write(QByteArray(2048, 'x'));
    file.close();
    EXPECT_THROW(Connection::open(text), db::DatabaseError);
}

} // namespace
