/*
 * Exercises the SQLite hive directly: what a value keeps, how key paths are compared, what
 * deletions take with them, and that a batch is applied whole or not at all. Most tests write
 * through the fixture's hive and read back through the same object; one opens a second hive on the
 * same file. The failure tests build stores that cannot be opened or written. The last of them
 * runs in a child process, because it changes the user or the file size limit, and sends its
 * findings back as one string.
 */
#include "platform/registry/SqliteRegistryHive.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace kalvento::registry;

namespace {

class SqliteHiveTest : public ::testing::Test {
protected:
    // The "sub" folder does not exist yet, so the first write also depends on the hive making it.
    // Declared before the hive, which is initialised from it.
    QString path = test::makeTempFolder() + QStringLiteral("/sub/registry.sqlite");
    SqliteRegistryHive hive{path, SqliteRegistryHive::Mode::ReadWrite};

    // Latin-1 is enough for the ASCII names used here. An empty result means that the key or the
    // value is absent.
    std::optional<RegistryValue> read(const char* key, const char* name)
    {
        return hive.value(QLatin1String(key), QLatin1String(name));
    }
};

TEST_F(SqliteHiveTest, ValuesKeepTypeAndBytes)
{
    const RegistryValue values[] = {
        RegistryValue::string(QStringLiteral("Översättning")),
        RegistryValue::dword(0xDEADBEEF),
        RegistryValue::binary(QByteArray("\x00\x01\xFF", 3)),
        RegistryValue::binary(QByteArray()), // empty data is data, not NULL
        RegistryValue{RegistryType::ExpandString, QByteArray("%TEMP%\0", 7)},
    };
    for (const RegistryValue& value : values) {
        // The same name is written on every round, so an overwrite has to replace the type along
        // with the bytes.
        ASSERT_TRUE(hive.setValue(QStringLiteral("Software\\Test"), QStringLiteral("v"), value));
        EXPECT_EQ(read("Software\\Test", "v"), value);
    }
    // A dword is stored with its lowest byte first: 0x01020304 becomes 04 03 02 01.
    EXPECT_EQ(RegistryValue::dword(0x01020304).data, QByteArray("\x04\x03\x02\x01", 4));
    // Text is stored with its terminator, so two letters take 3 bytes.
    EXPECT_EQ(RegistryValue::string(QStringLiteral("ab")).data, QByteArray("ab\0", 3));
}

TEST_F(SqliteHiveTest, KeyPathsAndValueNamesIgnoreCase)
{
    ASSERT_TRUE(hive.setValue(QStringLiteral("Software\\VORX\\Kalvento"), QStringLiteral("Theme"),
                              RegistryValue::string(QStringLiteral("3"))));
    EXPECT_TRUE(read("SOFTWARE\\vorx\\KALVENTO", "THEME").has_value());
    EXPECT_TRUE(read("\\software\\\\vorx\\kalvento\\", "theme").has_value())
        << "empty path components are ignored";

    // Overwriting under another spelling keeps one value.
    ASSERT_TRUE(hive.setValue(QStringLiteral("software\\vorx\\kalvento"), QStringLiteral("THEME"),
                              RegistryValue::string(QStringLiteral("5"))));
    // Reading by the first spelling gives the second value, so the write under other letter case
    // reached the same entry.
    EXPECT_EQ(read("Software\\VORX\\Kalvento", "Theme"),
              RegistryValue::string(QStringLiteral("5")));
}

TEST_F(SqliteHiveTest, CreatingAKeyCreatesTheKeysAboveIt)
{
    ASSERT_TRUE(hive.createKey(QStringLiteral("a\\b\\c")));
    EXPECT_TRUE(hive.keyExists(QStringLiteral("a")));
    EXPECT_TRUE(hive.keyExists(QStringLiteral("A\\B")));
    EXPECT_TRUE(hive.keyExists(QStringLiteral("a\\b\\c")));
    EXPECT_FALSE(hive.keyExists(QStringLiteral("a\\b\\c\\d")));
    EXPECT_TRUE(hive.keyExists(QString())) << "the root always exists";

    // Writing a value creates its key and the keys above it as well, without a call to createKey.
    ASSERT_TRUE(hive.setValue(QStringLiteral("x\\y"), QString(), RegistryValue::dword(1)));
    EXPECT_TRUE(hive.keyExists(QStringLiteral("x")));
}

TEST_F(SqliteHiveTest, DeletingAValueLeavesASubKeyOfTheSameName)
{
    // "Main" is now both a value of k and a key below k. The two are separate, and deleting the
    // value must not touch the key.
    ASSERT_TRUE(
        hive.setValue(QStringLiteral("k"), QStringLiteral("Main"), RegistryValue::dword(1)));
    ASSERT_TRUE(
        hive.setValue(QStringLiteral("k\\Main"), QStringLiteral("Top"), RegistryValue::dword(2)));
    ASSERT_TRUE(hive.deleteValue(QStringLiteral("k"), QStringLiteral("main")));
    EXPECT_FALSE(read("k", "Main").has_value());
    EXPECT_TRUE(hive.keyExists(QStringLiteral("k\\Main")));
    EXPECT_TRUE(read("k\\Main", "Top").has_value());

    // Deleting something that is not there counts as success, whether the value or the whole key
    // is missing.
    EXPECT_TRUE(hive.deleteValue(QStringLiteral("k"), QStringLiteral("missing")));
    EXPECT_TRUE(hive.deleteValue(QStringLiteral("no\\such\\key"), QStringLiteral("v")));
    EXPECT_FALSE(hive.keyExists(QStringLiteral("no"))) << "deleting creates no key";
}

TEST_F(SqliteHiveTest, DeletingAKeyTreeSparesKeysWithTheSamePrefix)
{
    // The siblings are near misses for a prefix match. "a\bc" goes on without a separator, and
    // "a\b]" sorts directly behind the subtree because ] is the character after the backslash
    // (0x5D after 0x5C), so a range with its upper end one too far would take it.
    for (const char* key : {"a\\b", "a\\b\\c\\d", "a\\bc", "a\\b]", "ab"})
        ASSERT_TRUE(
            hive.setValue(QLatin1String(key), QStringLiteral("v"), RegistryValue::dword(1)));
    ASSERT_TRUE(hive.deleteKeyTree(QStringLiteral("A\\B")));

    EXPECT_FALSE(hive.keyExists(QStringLiteral("a\\b")));
    // This key was never written by name; it came into being above a\b\c\d and has to go with the
    // tree.
    EXPECT_FALSE(hive.keyExists(QStringLiteral("a\\b\\c")));
    EXPECT_FALSE(read("a\\b\\c\\d", "v").has_value());
    EXPECT_FALSE(read("a\\b", "v").has_value());
    EXPECT_TRUE(read("a\\bc", "v").has_value());
    EXPECT_TRUE(read("a\\b]", "v").has_value());
    EXPECT_TRUE(read("ab", "v").has_value());
    EXPECT_TRUE(hive.keyExists(QStringLiteral("a")));
}

// A batch is one transaction: when one edit fails, the earlier ones are
// rolled back.
TEST_F(SqliteHiveTest, AFailedBatchChangesNothing)
{
    ASSERT_TRUE(hive.setValue(QStringLiteral("k"), QStringLiteral("old"), RegistryValue::dword(1)));
    // The edit that fails stands last, so the two before it have work to undo. Placed first, it
    // would prove nothing about the rollback.
    const QList<RegistryEdit> batch = {
        {RegistryEdit::Kind::SetValue, QStringLiteral("k"), QStringLiteral("new"),
         RegistryValue::dword(2)},
        {RegistryEdit::Kind::DeleteValue, QStringLiteral("k"), QStringLiteral("old"), {}},
        {RegistryEdit::Kind::DeleteKeyTree, QString(), {}, {}}, // the root cannot go
    };
    EXPECT_FALSE(hive.apply(batch));
    EXPECT_FALSE(read("k", "new").has_value());
    EXPECT_TRUE(read("k", "old").has_value());
}

TEST_F(SqliteHiveTest, ValuesSurviveReopening)
{
    ASSERT_TRUE(hive.setValue(QStringLiteral("k"), QString(), RegistryValue::dword(7)));
    // Opened while the first hive is still open, so the value has to be committed to the file to
    // be seen here.
    SqliteRegistryHive again(path, SqliteRegistryHive::Mode::ReadOnly);
    EXPECT_EQ(again.value(QStringLiteral("K"), QString()), RegistryValue::dword(7));
    EXPECT_FALSE(again.setValue(QStringLiteral("k"), QString(), RegistryValue::dword(8)))
        << "a read-only hive refuses writes";
    EXPECT_EQ(hive.value(QStringLiteral("k"), QString()), RegistryValue::dword(7));
}

TEST(SqliteHiveFailures, MissingOrUnusableFilesReadAsEmptyAndRefuseWrites)
{
    const QString folder = test::makeTempFolder();
    // Opening for reading must not create the file, which the check on its existence below
    // confirms.
    SqliteRegistryHive missing(folder + QStringLiteral("/none.sqlite"),
                               SqliteRegistryHive::Mode::ReadOnly);
    EXPECT_FALSE(missing.value(QStringLiteral("k"), QString()).has_value());
    EXPECT_FALSE(missing.keyExists(QStringLiteral("k")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/none.sqlite")));

    // A store whose folder cannot be made (a file stands in the way).
    QFile blocker(folder + QStringLiteral("/file"));
    // An empty regular file now has the name that the next store needs for its folder, which stops
    // even root from creating it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SqliteRegistryHive blocked(folder + QStringLiteral("/file/registry.sqlite"),
                               SqliteRegistryHive::Mode::ReadWrite);
    EXPECT_FALSE(blocked.setValue(QStringLiteral("k"), QString(), RegistryValue::dword(1)));
    EXPECT_FALSE(blocked.value(QStringLiteral("k"), QString()).has_value());

    // A file that is not a database.
    QFile garbage(folder + QStringLiteral("/garbage.sqlite"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // SQLite checks the header at the start of the file when it first reads it, not when it opens
    // it, so the failure may only show once a value is asked for or set.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    SqliteRegistryHive broken(garbage.fileName(), SqliteRegistryHive::Mode::ReadWrite);
    EXPECT_FALSE(broken.setValue(QStringLiteral("k"), QString(), RegistryValue::dword(1)));
    EXPECT_FALSE(broken.value(QStringLiteral("k"), QString()).has_value());
}

// A store that cannot be written (its file and folder read-only, or a full
// disk) still gives the values it holds: the program keeps its word list,
// settings file and layout. Its writes fail, as the registry routines report.
struct UnwritableCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool readOnly; // else a full disk
};

class UnwritableStoreTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableStoreTest, StillAnswersReads)
{
    // Mode 0755 lets another user enter and read the folder but not write to it, which the run as
    // root relies on.
    const test::PublicFolder folder(0755);
    const QString path = folder.filePath(QStringLiteral("registry.sqlite"));
    {
        // Closed at the end of this block, so the child opens a connection of its own; an SQLite
        // connection must not be carried across a fork.
        SqliteRegistryHive store(path, SqliteRegistryHive::Mode::ReadWrite);
        ASSERT_TRUE(store.setValue(QStringLiteral("Software\\VORX\\Kalvento"),
                                   QStringLiteral("WordList"),
                                   RegistryValue::string(QStringLiteral("/data/ord.xls"))));
    }
    // Root is not held back by permission bits, so taking them away would prove nothing. In that
    // case the child gives up root instead.
    const bool asOtherUser = GetParam().readOnly && test::runAsRoot();
    if (GetParam().readOnly && !asOtherUser) {
        for (const QString& name : test::folderEntries(folder.path()))
            QFile::setPermissions(folder.filePath(name), QFileDevice::ReadOwner);
        // The folder loses its write permission too, since SQLite creates its journal beside the
        // database. The execute bit stays, or the files in it could not be opened.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    // The change of user and the size limit apply to a whole process, so they are made in a child
    // and end with it.
    const test::ChildOutcome outcome = test::runInChild([&] {
        if (asOtherUser)
            test::becomeUser(test::OtherUser, test::OtherGroup);
        // Plays the full disk: with the limit in force writing to the file fails, while reading
        // still works. It is set before the store is opened, so that opening is covered too.
        if (!GetParam().readOnly)
            test::limitFileSize(1);
        SqliteRegistryHive store(path, SqliteRegistryHive::Mode::ReadWrite);
        QStringList seen;
        // The second round shows that a refused write does not spoil later reads through the same
        // hive.
        for (int round = 0; round < 2; ++round) {
            const auto value =
                store.value(QStringLiteral("Software\\VORX\\Kalvento"), QStringLiteral("WordList"));
            // The stored text ends with a NUL, which chopped(1) drops before the comparison.
            seen << (value ? QString::fromUtf8(value->data).chopped(1) : QStringLiteral("missing"));
            seen << (store.setValue(QStringLiteral("Software\\VORX\\Kalvento"),
                                    QStringLiteral("Theme"),
                                    RegistryValue::string(QStringLiteral("3")))
                         ? QStringLiteral("written")
                         : QStringLiteral("refused"));
        }
        return seen.join(QLatin1Char(' '));
    });
    // Gives back the write permission, without which the files in the folder could not be removed.
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(outcome.report.toStdString(), "/data/ord.xls refused /data/ord.xls refused");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableStoreTest,
                         ::testing::Values(UnwritableCase{"readOnly", true},
                                           UnwritableCase{"fullDisk", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
