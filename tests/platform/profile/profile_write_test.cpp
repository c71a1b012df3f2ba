/*
 * Checks what `profile::writeString` does to a file, mostly by comparing all its bytes before and
 * after the call. The table covers successful edits; the tests after it cover refused input, files
 * that cannot be written and failures halfway through a write. Reading back through `readValue`
 * shows that the reader finds what was written. Two tests install a fault hook in `fileio`, which
 * stays in force until it is replaced, so each clears it again before it ends.
 */
#include "platform/fileio/AtomicFile.h"
#include "platform/profile/PrivateProfile.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "ProfileTestFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace kalvento;

namespace {

// Lets the tables hold plain `u""` literals. The text ends at the first zero unit, so a value with
// a NUL inside cannot pass through here.
QString u16(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The default is empty, so a missing key and an empty value look the same here; the byte
// comparisons tell them apart.
QString readValue(const QString& path, const QString& section, const QString& key)
{
    return profile::readString(path, section, key, QString(), 2047).text;
}

// Each case writes one value into a file and states the exact bytes after it:
// only the written line changes (or one line is added), every other byte stays.
struct WriteCase {
    const char* name;
    // The encoding is judged over the whole file, not the written line. With the byte `\xF6`
    // elsewhere the file is not UTF-8, so `Ä€` is stored as `\xC4\x80`, although those two bytes
    // alone would be valid UTF-8 for another letter. A snowman has no Windows-1252 byte, so that
    // write converts the whole file and `\xF6` becomes `\xC3\xB6`.
    QByteArray before;
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    // On replacement, everything up to the equals sign stays and everything after it on the line
    // goes: `  KEY = old  ` becomes `  KEY =new`. An added key follows the section's last key, or
    // its header if there is none, and copies the line end in use there. If the file ended without
    // a line break it still does: `a=1` at the end becomes `a=1\r\nk=v`.
    QByteArray after;
};

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyTheWrittenLine)
{
    const WriteCase& c = GetParam();
    const QString path = test::settingsFileWith(c.before);
    QString error;
    // Stops the case on failure, since the comparisons below would only repeat it; the message
    // shows the reason `writeString` gave.
    ASSERT_TRUE(profile::writeString(path, u16(c.section), u16(c.key), u16(c.value), &error))
        << error.toStdString();
    EXPECT_EQ(test::readFile(path), c.after);
    // Holds because no value in the table has outer blanks or quotes, which reading would remove.
    EXPECT_EQ(readValue(path, u16(c.section), u16(c.key)), u16(c.value));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteTest, ::testing::Values(
    WriteCase{"replaceInPlace", "[S]\na=1\nk=old\nz=2\n", u"S", u"k", u"new", "[S]\na=1\nk=new\nz=2\n"},
    WriteCase{"replaceKeepsNameSpellingAndIndent", "[s]\n  KEY = old  \n", u"S", u"key", u"new", "[s]\n  KEY =new\n"},
    WriteCase{"replaceWithEmpty", "[S]\nk=old\n", u"S", u"k", u"", "[S]\nk=\n"},
    WriteCase{"replaceKeepsCrlf", "[S]\r\nk=old\r\nz=2\r\n", u"S", u"k", u"new", "[S]\r\nk=new\r\nz=2\r\n"},
    WriteCase{"replaceLastLineWithoutNewline", "[S]\nk=old", u"S", u"k", u"new", "[S]\nk=new"},
    WriteCase{"addAfterLastKeyBeforeBlankLines", "[S]\na=1\n\n; next\n[T]\nb=2\n", u"S", u"k", u"v", "[S]\na=1\nk=v\n\n; next\n[T]\nb=2\n"},
    WriteCase{"addToEmptySection", "[S]\n[T]\n", u"S", u"k", u"v", "[S]\nk=v\n[T]\n"},
    WriteCase{"addUsesLineEndOfPreviousLine", "[S]\r\na=1\r\n", u"S", u"k", u"v", "[S]\r\na=1\r\nk=v\r\n"},
    WriteCase{"addAtEndWithoutNewline", "[S]\r\na=1", u"S", u"k", u"v", "[S]\r\na=1\r\nk=v"},
    WriteCase{"addSectionAtEnd", "[T]\nb=2\n", u"S", u"k", u"v", "[T]\nb=2\n[S]\nk=v\n"},
    WriteCase{"addSectionCrlf", "[T]\r\nb=2\r\n", u"S", u"k", u"v", "[T]\r\nb=2\r\n[S]\r\nk=v\r\n"},
    WriteCase{"addSectionWithoutNewline", "[T]\r\nb=2", u"S", u"k", u"v", "[T]\r\nb=2\r\n[S]\r\nk=v"},
    WriteCase{"emptyFile", "", u"S", u"k", u"v", "[S]\nk=v\n"},
    WriteCase{"duplicateKeyChangesFirst", "[S]\nk=1\nk=2\n", u"S", u"k", u"v", "[S]\nk=v\nk=2\n"},
    WriteCase{"duplicateSectionChangesFirst", "[S]\nk=1\n[S]\nk=2\n", u"S", u"k", u"v", "[S]\nk=v\n[S]\nk=2\n"},
    WriteCase{"duplicateSectionAddsToFirst", "[S]\na=1\n[S]\nk=2\n", u"S", u"k", u"v", "[S]\na=1\nk=v\n[S]\nk=2\n"},
    WriteCase{"brokenHeaderKept", "[S\nk=1\n", u"S", u"k", u"v", "[S\nk=1\n[S]\nk=v\n"},
    WriteCase{"commentedKeyKept", "[S]\n;k=1\n", u"S", u"k", u"v", "[S]\nk=v\n;k=1\n"},
    WriteCase{"nulBytesKept", QByteArray("[S]\n\0x\0\nk=1\n", 12), u"S", u"k", u"v", QByteArray("[S]\n\0x\0\nk=v\n", 12)},
    WriteCase{"byteOrderMarkKept", "\xEF\xBB\xBF[S]\nk=1\n", u"S", u"k", u"Å", "\xEF\xBB\xBF[S]\nk=\xC3\x85\n"},
    WriteCase{"utf8FileGetsUtf8", "[S]\nk=\xC3\xB6\n", u"S", u"k", u"Ä€", "[S]\nk=\xC3\x84\xE2\x82\xAC\n"},
    WriteCase{"windows1252StaysWindows1252", "[S]\nx=\xF6\nk=1\n", u"S", u"k", u"Ä€", "[S]\nx=\xF6\nk=\xC4\x80\n"},
    WriteCase{"windows1252WithoutRoomBecomesUtf8", "[S]\nx=\xF6\nk=1\n", u"S", u"k", u"☃", "[S]\nx=\xC3\xB6\nk=\xE2\x98\x83\n"},
    WriteCase{"invalidUtf8AfterByteOrderMarkKept", "\xEF\xBB\xBF[S]\nx=\xFF\nk=1\n", u"S", u"k", u"v", "\xEF\xBB\xBF[S]\nx=\xFF\nk=v\n"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The value is stored as given; blanks and quotes count only when reading.
TEST(ProfileWrite, ValueIsWrittenAsItStands)
{
    // Reading first trims the blanks and then drops the pair of quotes, so the stored ` 'q' `
    // comes back as `q`. A value of this form therefore does not survive a write and a read.
    const QString path = test::settingsFileWith("[S]\nk=1\n");
    ASSERT_TRUE(profile::writeString(path, QStringLiteral("S"), QStringLiteral("k"),
                                     QStringLiteral(" 'q' ")));
    EXPECT_EQ(test::readFile(path), "[S]\nk= 'q' \n");
    EXPECT_EQ(readValue(path, QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("q"));
}

TEST(ProfileWrite, CreatesMissingFile)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/new.ini");
    // A null string writes an empty value; it does not remove the key. A new file gets `\n` line
    // ends.
    ASSERT_TRUE(profile::writeString(path, QStringLiteral("Settings"), QStringLiteral("NewColor"),
                                     QString()));
    EXPECT_EQ(test::readFile(path), "[Settings]\nNewColor=\n");
}

// Names or values that would change the file's structure (a line break
// starts a new line that could be any key or section) are refused.
TEST(ProfileWrite, RefusesWhatCannotStandOnOneLine)
{
    const QByteArray original = "[S]\nk=1\n";
    // Besides line breaks, these are names the reader would take for something else: `a=b` would
    // be read as key `a`, `;k` as a comment and `[k]` as a header. Names that are empty or blank
    // are refused as well.
    struct {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } const cases[] = {
        {u"S", u"k", u"a\nb"}, {u"S", u"k", u"a\r\n[T]"}, {u"S", u"k\n", u"v"},
        {u"S\n", u"k", u"v"},  {u"S", u"a=b", u"v"},      {u"S", u";k", u"v"},
        {u"S", u"[k]", u"v"},  {u"", u"k", u"v"},         {u"S", u" ", u"v"},
    };
    for (const auto& c : cases) {
        // A new file for each case, so that one wrongly accepted write cannot spoil the comparison
        // for the next.
        const QString path = test::settingsFileWith(original);
        QString error;
        EXPECT_FALSE(profile::writeString(path, u16(c.section), u16(c.key), u16(c.value), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(test::readFile(path), original);
    }
    // Built by hand because `u16` would stop at the NUL. Reading ends a value at a NUL, so only
    // `a` would come back if this were stored.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const QString path = test::settingsFileWith(original);
    EXPECT_FALSE(profile::writeString(path, QStringLiteral("S"), QStringLiteral("k"), withNul));
    EXPECT_EQ(test::readFile(path), original);
}

// A missing file is created, but the folders above it are not.
TEST(ProfileWrite, MissingFolderFails)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/no/such/s.ini");
    EXPECT_FALSE(
        profile::writeString(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(QFile::exists(path));
}

// The superuser may write any file: a child process gives up that right
// first, so that the case holds in CI as well.
TEST(ProfileWrite, ReadOnlyFileIsLeftAsItWas)
{
    const QByteArray original = "[S]\nk=1\n";
    // Everyone may create and rename files in this folder, so only the file's own permissions
    // stand in the way. That matters because replacing a file by renaming another over it needs
    // write access to the folder, not to the file.
    const test::PublicFolder folder(0777);
    const QString path = folder.filePath(QStringLiteral("s.ini"));
    {
        // The inner block closes the file, and so flushes its bytes, before the permissions
        // change.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    if (test::runAsRoot()) {
        // Makes the user that the child turns into the owner, so that the owner's read-only mode
        // applies to it. Only root can give a file away, hence the condition.
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), test::OtherUser, test::OtherGroup),
                  0);
    }
    // The switch of user happens in the child only; this process keeps its rights for the checks
    // below and for later tests.
    const test::ChildOutcome outcome = test::runInChild([&] {
        if (test::runAsRoot())
            test::becomeUser(test::OtherUser, test::OtherGroup);
        QString error;
        return profile::writeString(path, QStringLiteral("S"), QStringLiteral("k"),
                                    QStringLiteral("2"), &error)
                   ? QStringLiteral("written")
                   : error;
    });
    // The report is the string the child returned. A write that went through would report
    // `written` and fail here.
    EXPECT_TRUE(outcome.report.contains(qt_error_string(EACCES))) << outcome.report.toStdString();
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(test::folderEntries(folder.path()), QStringList{QStringLiteral("s.ini")});
}

// A write that fails at any step of the atomic replacement keeps the old file
// whole and leaves no temporary file behind.
TEST(ProfileWrite, FailureAtEveryStepLeavesTheFileIntact)
{
    // Has CRLF line ends but no line break at the end, so a rewrite that normalised either would
    // show in the comparison.
    const QByteArray original = "[S]\r\nk=1\r\n[T]\r\nx=y";
    for (auto failing :
         {fileio::WriteStep::Open, fileio::WriteStep::Write, fileio::WriteStep::Commit}) {
        const QString path = test::settingsFileWith(original);
        // The hook returns true for the chosen step alone, which makes that step fail while the
        // others run as usual.
        fileio::setWriteFaultHook(
            [failing](fileio::WriteStep step, const QString&) { return step == failing; });
        // An EXPECT and not an ASSERT: an ASSERT would leave the function before the hook is
        // cleared, and later tests would then fail in their writes.
        EXPECT_FALSE(profile::writeString(path, QStringLiteral("S"), QStringLiteral("k"),
                                          QStringLiteral("2")));
        fileio::setWriteFaultHook({});
        EXPECT_EQ(test::readFile(path), original);
        // The folder was new for this round, so a leftover temporary file would appear as a second
        // entry.
        EXPECT_EQ(test::folderEntries(QFileInfo(path).path()),
                  QStringList{QStringLiteral("s.ini")});
    }
}

TEST(ProfileWrite, Utf16FileIsNotWritten)
{
    // The UTF-16 little-endian mark followed by `[S]` and a line break. The length is given
    // because every second byte after the mark is zero. One-byte text added to such a file would
    // make it unreadable as UTF-16, so the write is refused.
    const QByteArray original("\xFF\xFE[\0S\0]\0\r\0\n\0", 12);
    const QString path = test::settingsFileWith(original);
    EXPECT_FALSE(
        profile::writeString(path, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(test::readFile(path), original);
}

// Fixtures brought over from Windows and hand-edited files with odd content:
// writing every key of the section (existing or not) gives the stored result
// byte for byte, and the values read back.
TEST(ProfileWrite, Fixtures)
{
    struct {
        const char* fixture;
        const char16_t* value;
    } const cases[] = {
        {"crlf", u"Ändrat"},      {"no_trailing_newline", u"x"}, {"windows1252", u"Åäö €"},
        {"duplicates", u"first"}, {"broken_header", u"v"},       {"nul_bytes", u"v"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.fixture);
        const QString path = test::makeTempFolder() + QStringLiteral("/s.ini");
        ASSERT_TRUE(QFile::copy(
            test::dataPath(QStringLiteral("profile/") + name + QStringLiteral(".ini")), path));
        // Both keys are written before the comparison, so each `.after.ini` file holds the result
        // of the two writes together, in this order.
        for (const char16_t* key : {u"Texts", u"NewKey"})
            ASSERT_TRUE(
                profile::writeString(path, QStringLiteral("Settings"), u16(key), u16(c.value)))
                << c.fixture;
        // The value used with the `windows1252` fixture has only characters of that code page;
        // another character could turn the whole file into UTF-8.
        EXPECT_EQ(test::readFile(path),
                  test::readFile(test::dataPath(QStringLiteral("profile/") + name +
                                                QStringLiteral(".after.ini"))))
            << c.fixture;
        EXPECT_EQ(readValue(path, QStringLiteral("Settings"), QStringLiteral("Texts")),
                  u16(c.value));
        EXPECT_EQ(readValue(path, QStringLiteral("Settings"), QStringLiteral("NewKey")),
                  u16(c.value));
    }
}

TEST(ProfileWrite, Windows1252RoundTrip)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/s.ini");
    ASSERT_TRUE(QFile::copy(test::dataPath(QStringLiteral("profile/windows1252.ini")), path));
    // `QFile::copy` takes over the permissions of its source, so a read-only fixture would give a
    // copy that cannot be written.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString before = readValue(path, QStringLiteral("Settings"), QStringLiteral("TagFilter"));
    // The bullet is the single byte `\x95` in Windows-1252. Expecting it here shows that the value
    // was decoded properly, which the comparison of bytes at the end could not show.
    EXPECT_EQ(before, QStringLiteral("BENÄMNING,TEXT•"));
    ASSERT_TRUE(profile::writeString(path, QStringLiteral("Settings"), QStringLiteral("TagFilter"),
                                     before));
    EXPECT_EQ(test::readFile(path),
              test::readFile(test::dataPath(QStringLiteral("profile/windows1252.ini"))));
}

TEST(ProfileWrite, UnchangedValueLeavesFileUntouched)
{
    const QString path = test::settingsFileWith("[S]\nk=1\n");
    const auto before = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    // Fails every step of a write, so a call that succeeds cannot have started one. The
    // modification time alone could miss a rewrite made within the clock's resolution.
    fileio::setWriteFaultHook([](fileio::WriteStep, const QString&) { return true; });
    // The names differ from the file's in case only: they still match, and the difference is no
    // reason to rewrite the line.
    EXPECT_TRUE(
        profile::writeString(path, QStringLiteral("s"), QStringLiteral("K"), QStringLiteral("1")));
    fileio::setWriteFaultHook({});
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), before);
}

} // namespace
