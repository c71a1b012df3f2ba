/*
 * Feeds settings files to `profile::readString` and checks both the text and the count it returns.
 * Each test builds its file with `settingsFileWith`, in a new temporary folder, so no test sees
 * another's file. The table run by `ReadsAsWindowsDoes` covers parsing and encodings with values
 * too short to be cut. The tests after it cover what a table row cannot express: a path without a
 * readable file, small buffers and very large files.
 */
#include "platform/profile/PrivateProfile.h"

#include "ProfileTestFiles.h"

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

struct ReadCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique and hold only letters, digits or underscores.
    const char* name;
    // Holds raw bytes. A case with a NUL inside passes its length, as in
    // `QByteArray("[S]\nk=ab\0cd\n", 12)`, because the constructor would otherwise stop at the
    // first NUL.
    QByteArray file;
    const char16_t* section;
    const char16_t* key;
    // `Dflt` where the key must not be found, and an empty string where it is found with nothing
    // after the equals sign. The two outcomes must stay distinct.
    QString expected;
};

class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, ReadsAsWindowsDoes)
{
    const ReadCase& c = GetParam();
    const QString path = test::settingsFileWith(c.file);
    const auto result =
        profile::readString(path, QString::fromUtf16(c.section), QString::fromUtf16(c.key),
                            QStringLiteral("dflt"), 2047);
    // The text alone would not show a wrong count: callers get both, and the count is in UTF-16
    // units without a terminator, so `a b` gives 3.
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.count, c.expected.size());
}

// Must equal the default that `ReadsAsWindowsDoes` passes to `readString`.
const QString Dflt = QStringLiteral("dflt");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, ::testing::Values(
    ReadCase{"plain", "[Settings]\nTexts=1\n", u"Settings", u"Texts", QStringLiteral("1")},
    ReadCase{"namesIgnoreCase", "[settings]\nTEXTS=1\n", u"SETTINGS", u"texts", QStringLiteral("1")},
    ReadCase{"blanksAroundNamesAndValue", "  [ Settings ]  \n\t Texts \t=  a b \t\n", u"Settings", u"Texts", QStringLiteral("a b")},
    ReadCase{"requestedNamesTrimmed", "[Settings]\nTexts=1\n", u" Settings ", u" Texts ", QStringLiteral("1")},
    ReadCase{"doubleQuotesDropped", "[S]\nk=  \" x \"  \n", u"S", u"k", QStringLiteral(" x ")},
    ReadCase{"singleQuotesDropped", "[S]\nk='x'\n", u"S", u"k", QStringLiteral("x")},
    ReadCase{"onlyOnePairDropped", "[S]\nk=\"\"x\"\"\n", u"S", u"k", QStringLiteral("\"x\"")},
    ReadCase{"unmatchedQuotesKept", "[S]\nk=\"x'\n", u"S", u"k", QStringLiteral("\"x'")},
    ReadCase{"loneQuoteKept", "[S]\nk=\"\n", u"S", u"k", QStringLiteral("\"")},
    ReadCase{"emptyQuotes", "[S]\nk=\"\"\n", u"S", u"k", QString()},
    ReadCase{"emptyValue", "[S]\nk=\n", u"S", u"k", QString()},
    ReadCase{"valueWithEquals", "[S]\nk=a=b\n", u"S", u"k", QStringLiteral("a=b")},
    ReadCase{"missingKey", "[S]\nk=1\n", u"S", u"other", Dflt},
    ReadCase{"missingSection", "[S]\nk=1\n", u"T", u"k", Dflt},
    ReadCase{"keyOfAnotherSection", "[S]\n[T]\nk=1\n", u"S", u"k", Dflt},
    ReadCase{"keyBeforeAnySection", "k=1\n[S]\n", u"S", u"k", Dflt},
    ReadCase{"lineWithoutEqualsIsNoKey", "[S]\nk\n", u"S", u"k", Dflt},
    ReadCase{"commentIsNoKey", "[S]\n;k=1\n", u"S", u"k", Dflt},
    ReadCase{"commentAfterHeader", "[S] ; note\nk=1\n", u"S", u"k", QStringLiteral("1")},
    ReadCase{"crlf", "[S]\r\nk=1\r\n", u"S", u"k", QStringLiteral("1")},
    ReadCase{"crOnly", "[S]\rk=1\r", u"S", u"k", QStringLiteral("1")},
    ReadCase{"noTrailingNewline", "[S]\nk=last", u"S", u"k", QStringLiteral("last")},
    ReadCase{"duplicateKeyFirstWins", "[S]\nk=1\nk=2\n", u"S", u"k", QStringLiteral("1")},
    ReadCase{"duplicateSectionFirstWins", "[S]\nk=1\n[S]\nk=2\n", u"S", u"k", QStringLiteral("1")},
    ReadCase{"keyOnlyInSecondDuplicateSection", "[S]\na=1\n[s]\nk=2\n", u"S", u"k", Dflt},
    ReadCase{"headerWithoutBracketIsNoSection", "[S]\nk=1\n[T\nk=2\n", u"S", u"k", QStringLiteral("1")},
    ReadCase{"headerUpToLastBracket", "[a]b]\nk=1\n", u"a]b", u"k", QStringLiteral("1")},
    ReadCase{"valueEndsAtNul", QByteArray("[S]\nk=ab\0cd\n", 12), u"S", u"k", QStringLiteral("ab")},
    ReadCase{"nulLineElsewhere", QByteArray("\0\0\n[S]\nk=1\n", 11), u"S", u"k", QStringLiteral("1")},
    ReadCase{"utf8", "[S]\nk=Översätt ☃\n", u"S", u"k", QStringLiteral("Översätt ☃")},
    ReadCase{"utf8ByteOrderMark", "\xEF\xBB\xBF[S]\nk=1\n", u"S", u"k", QStringLiteral("1")},
    ReadCase{"windows1252Fallback", "[S]\nk=\xD6vers\xE4tt \x80\n", u"S", u"k", QStringLiteral("Översätt €")},
    ReadCase{"noBreakSpaceIsPartOfValue", "[S]\nk=\xC2\xA0x\xC2\xA0\n", u"S", u"k", QStringLiteral("\u00A0x\u00A0")},
    ReadCase{"emptyFile", "", u"S", u"k", Dflt}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ProfileRead, MissingFileGivesDefaultWithoutTrailingBlanks)
{
    // Only blanks at the end of the default are dropped: of the four characters in ` x  `, the
    // leading blank and the x remain, hence the count of 2.
    const auto result =
        profile::readString(test::makeTempFolder() + QStringLiteral("/none.ini"),
                            QStringLiteral("S"), QStringLiteral("k"), QStringLiteral(" x  "), 2047);
    EXPECT_EQ(result.text, QStringLiteral(" x"));
    EXPECT_EQ(result.count, 2);
}

// A path that exists but cannot be read as a file counts as a missing one; the default here is
// empty, so the count is 0.
TEST(ProfileRead, FolderInsteadOfFileGivesDefault)
{
    const auto result = profile::readString(test::makeTempFolder(), QStringLiteral("S"),
                                            QStringLiteral("k"), QString(), 2047);
    EXPECT_EQ(result.count, 0);
}

// The buffer holds bufferSize - 1 characters; longer values are cut.
TEST(ProfileRead, BufferLimit)
{
    // With a size of 4, three characters fit, so a value of 3 is whole and one of 4 loses its
    // last. Size 1 leaves room for none. Size 0 would give a limit of -1, which must also end in
    // an empty result and not in an uncut value.
    struct {
        qsizetype length;
        qsizetype bufferSize;
        qsizetype expected;
    } const cases[] = {{2046, 2047, 2046}, {2047, 2047, 2046}, {5000, 2047, 2046}, {3, 4, 3},
                       {4, 4, 3},          {3, 1, 0},          {3, 0, 0}};
    for (const auto& c : cases) {
        const QString value(c.length, u'v');
        const QString path = test::settingsFileWith("[S]\nk=" + value.toUtf8() + "\n");
        const auto result = profile::readString(path, QStringLiteral("S"), QStringLiteral("k"),
                                                QString(), c.bufferSize);
        EXPECT_EQ(result.count, c.expected) << c.length << " in " << c.bufferSize;
        EXPECT_EQ(result.text, value.left(c.expected));
    }
}

TEST(ProfileRead, CutNeverSplitsASurrogatePair)
{
    // The emoji takes two UTF-16 units, at positions 2045 and 2046. The limit of 2046 units would
    // keep only its first half, so the cut moves back to 2045.
    const QString value = QString(2045, u'v') + QStringLiteral("\U0001F600tail");
    const QString path = test::settingsFileWith("[S]\nk=" + value.toUtf8() + "\n");
    const auto result =
        profile::readString(path, QStringLiteral("S"), QStringLiteral("k"), QString(), 2047);
    EXPECT_EQ(result.text, QString(2045, u'v'));
    EXPECT_EQ(result.count, 2045);
}

TEST(ProfileRead, VeryLongLinesAndManyLines)
{
    // The line of over a million characters stands before `[S]`, so the search for `key4999` has
    // to get past it. The headers end in `\n` and the keys in `\r\n`, so one file mixes both line
    // ends.
    QByteArray file = "[Other]\nnoise=" + QByteArray(1 << 20, 'n') + "\n[S]\n";
    for (int i = 0; i < 5000; ++i)
        file += "key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    const QString path = test::settingsFileWith(file);
    EXPECT_EQ(
        profile::readString(path, QStringLiteral("S"), QStringLiteral("key4999"), QString(), 2047)
            .text,
        QStringLiteral("4999"));
    // Finding the long value itself must work too: 1,048,576 characters are cut to 2,046.
    EXPECT_EQ(
        profile::readString(path, QStringLiteral("Other"), QStringLiteral("noise"), QString(), 2047)
            .count,
        2046);
}

} // namespace
