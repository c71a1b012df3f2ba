/*
 * Checks the routines that read, write and remove single registry values for a given root, key and
 * name. Reading never reports an error: strings fall back to the caller's default and numbers to
 * 0, whatever the cause. Some tests put raw bytes into the store to reach data that the write
 * routine would not produce, others write through the routine and inspect what was stored. The
 * last one points the store at a path that cannot exist.
 */
#include "engine/settings/RegistryRoutines.h"

#include "ScratchStore.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace kalvento::registry;

namespace {

const QString kKey = QStringLiteral("Software\\Test");
// A text that no case stores, so a fallback cannot be mistaken for an empty or shortened value.
const QString kDefault = QStringLiteral("<default>");

class RegistryRoutinesTest : public ::testing::Test {
protected:
    RegistryHive& user() { return registryHive(RegistryRoot::CurrentUser); }
    // Goes past RegWriteString, which writes only terminated strings, so that other types and
    // malformed data can be tested. It returns void because ASSERT_TRUE needs that, and a failure
    // leaves only this helper, not the calling test.
    void storeRaw(RegistryType type, const QByteArray& data)
    {
        ASSERT_TRUE(user().setValue(kKey, QStringLiteral("v"), RegistryValue{type, data}));
    }

    test::ScratchStore scratch;
};

TEST_F(RegistryRoutinesTest, ReadStringTakesOnlyNonEmptyRegSzUpToTheFirstNul)
{
    // Data holding a NUL is given with its length, since QByteArray would otherwise stop at the
    // first one. A leading NUL leaves no text and so gives the default, and an expandable string
    // is refused, not expanded. The byte D6 followed by "l" is not valid UTF-8 and is read as a
    // single-byte "Ö".
    const struct {
        const char* what;
        RegistryType type;
        QByteArray data;
        QString expected;
    } cases[] = {
        {"terminated", RegistryType::String, QByteArray("abc\0", 4), QStringLiteral("abc")},
        {"unterminated", RegistryType::String, "abc", QStringLiteral("abc")},
        {"nul in the middle", RegistryType::String, QByteArray("ab\0cd\0", 6),
         QStringLiteral("ab")},
        {"empty text", RegistryType::String, QByteArray("\0", 1), kDefault},
        {"no data", RegistryType::String, QByteArray(), kDefault},
        {"leading nul", RegistryType::String, QByteArray("\0x\0", 3), kDefault},
        {"expand string", RegistryType::ExpandString, QByteArray("%TEMP%\0", 7), kDefault},
        {"dword", RegistryType::Dword, QByteArray("\x01\0\0\0", 4), kDefault},
        {"binary", RegistryType::Binary, "abc", kDefault},
        {"ansi bytes", RegistryType::String, QByteArray("\xD6l\0", 3), QStringLiteral("Öl")},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same value, so nothing of the previous type or data may remain
        // in the result.
        storeRaw(c.type, c.data);
        EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("v"), kDefault), c.expected)
            << c.what;
    }
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("missing"), kDefault),
              kDefault);
    // A missing key gives the default just as a missing value does.
    EXPECT_EQ(
        RegReadString(HKEY_CURRENT_USER, QStringLiteral("No\\Key"), QStringLiteral("v"), kDefault),
        kDefault);
}

TEST_F(RegistryRoutinesTest, WriteStringCreatesTheKeysAndWritesTerminatedRegSz)
{
    RegWriteString(HKEY_CURRENT_USER, QStringLiteral("A\\B\\C"), QStringLiteral("Name"),
                   QStringLiteral("Översättning"));
    // The key in between was made along the way, and it is found in lower case although it was
    // written in upper case.
    EXPECT_TRUE(user().keyExists(QStringLiteral("a\\b")));
    // The text is stored as UTF-8 with its terminator: twelve characters, two of which take two
    // bytes, make 14, and the NUL makes 15.
    EXPECT_EQ(
        user().value(QStringLiteral("a\\b\\c"), QStringLiteral("name")),
        (RegistryValue{RegistryType::String, QByteArray("\xC3\x96vers\xC3\xA4ttning\0", 15)}));

    // An empty name is the key's default value.
    RegWriteString(HKEY_CURRENT_USER, kKey, QString(), QStringLiteral("standard"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QString(), kDefault),
              QStringLiteral("standard"));

    // A text holding a NUL reads back up to it.
    RegWriteString(HKEY_CURRENT_USER, kKey, QStringLiteral("n"),
                   QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("n"), kDefault),
              QStringLiteral("ab"));
}

TEST_F(RegistryRoutinesTest, ReadDwordIsZeroForAnythingButAShortDword)
{
    // Bytes are read lowest first, and missing high bytes count as zero, so 34 12 gives 0x1234.
    // Four FF bytes give -1 because the result is signed. More than four bytes give 0, as does a
    // value of another type, even a string holding "5".
    const struct {
        const char* what;
        RegistryType type;
        QByteArray data;
        qint32 expected;
    } cases[] = {
        {"dword", RegistryType::Dword, QByteArray("\x03\0\0\0", 4), 3},
        {"all bits", RegistryType::Dword, QByteArray("\xFF\xFF\xFF\xFF", 4), -1},
        {"short data", RegistryType::Dword, QByteArray("\x34\x12", 2), 0x1234},
        {"long data", RegistryType::Dword, QByteArray("\x01\0\0\0\0", 5), 0},
        {"string", RegistryType::String, QByteArray("5\0", 2), 0},
        {"binary", RegistryType::Binary, QByteArray("\x05\0\0\0", 4), 0},
    };
    for (const auto& c : cases) {
        storeRaw(c.type, c.data);
        EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, kKey, QStringLiteral("v")), c.expected) << c.what;
    }
    // A missing key also reads as 0, so a caller cannot tell it from a stored zero.
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER,
                           QStringLiteral("SOFTWARE\\VORX\\Kalvento\\Layout-Summary"),
                           QStringLiteral("Bars")),
              0);
}

TEST_F(RegistryRoutinesTest, RemoveValueLeavesSubKeysAndMissingValuesAlone)
{
    RegWriteString(HKEY_CURRENT_USER, kKey, QStringLiteral("Main"), QStringLiteral("x"));
    RegWriteString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Main"), QStringLiteral("Top"),
                   QStringLiteral("1"));
    // "Main" is both a value and a sub-key here. Only the value goes, found in spite of its case,
    // and the sub-key keeps its contents.
    RegRemoveValue(HKEY_CURRENT_USER, kKey, QStringLiteral("MAIN"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("Main"), kDefault), kDefault);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Main"),
                            QStringLiteral("Top"), kDefault),
              QStringLiteral("1"));

    // Removing from a key that does not exist must not create any part of its path.
    RegRemoveValue(HKEY_CURRENT_USER, QStringLiteral("No\\Such"), QStringLiteral("v"));
    EXPECT_FALSE(user().keyExists(QStringLiteral("No")));
}

// A write to these roots is dropped without an error, so it shows only in the read that follows,
// which still gives the default.
TEST_F(RegistryRoutinesTest, OtherRootsAreReadOnly)
{
    RegWriteString(HKEY_CLASSES_ROOT, QStringLiteral(".qzx7unknown"), QString(),
                   QStringLiteral("x"));
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, QStringLiteral(".qzx7unknown"), QString(), kDefault),
              kDefault);
    RegWriteString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("v"), QStringLiteral("x"));
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("v"), kDefault), kDefault);
}

// A plain TEST without the fixture, because it needs a store path of its own instead of the
// scratch store.
TEST(RegistryRoutinesFailures, AStoreThatCannotBeWrittenGivesDefaults)
{
    const QString folder = test::makeTempFolder();
    // An ordinary file takes the place where the store's path needs a folder, so the store can be
    // neither opened nor created there.
    QFile blocker(folder + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setenv("KALVENTO_REGISTRY_FILE",
           QByteArray(folder.toUtf8() + "/file/registry.sqlite").constData(), 1);
    // The write has to return quietly, and both reads then behave as if the value were missing.
    RegWriteString(HKEY_CURRENT_USER, kKey, QStringLiteral("v"), QStringLiteral("x"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("v"), kDefault), kDefault);
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, kKey, QStringLiteral("v")), 0);
    // The variable holds for the whole process and would otherwise send later tests to the
    // unusable path.
    unsetenv("KALVENTO_REGISTRY_FILE");
}

} // namespace
