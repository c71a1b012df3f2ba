/*
 * Tests the rules that decide which texts a drawing contributes to the word list, without a host,
 * a database or a workbook. The tests go from the parts to the whole: cutting out bracketed parts,
 * recognising numbers, reading the settings file, and at last the combined filter that takes a raw
 * text, an optional attribute tag and the settings and returns the items to store. Most are tables
 * of cases, and each failure prints its input or case name. The number cases depend on the Swedish
 * locale of the test environment.
 */
#include "engine/creation/CreationFilters.h"
#include "engine/creation/CreationSettings.h"
#include "engine/settings/IniFile.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

QStringList list(std::initializer_list<const char16_t*> items)
{
    QStringList result;
    for (const char16_t* item : items)
        result << QString::fromUtf16(item);
    return result;
}

struct BracketCase {
    const char16_t* text;
    QStringList expected;
};

// The list starts with the whole text, and that entry gives way to the parts only if there are
// any. A part runs from a "[" to the next "]", without nesting: "[a[b]c]" gives "[a[b]", and the
// rest "c]" has no opening bracket left. In "a]b[c]d" the early "]" is passed over.
TEST(ExtractBracketTexts, FindsBracketedPartsInOrder)
{
    const BracketCase cases[] = {
        {u"[M1] och [M2]", list({u"[M1]", u"[M2]"})},
        {u"Motor [M1] och [M2]", list({u"[M1]", u"[M2]"})},
        {u"[a[b]c]", list({u"[a[b]"})},
        {u"x[]", list({u"[]"})},
        {u"[]", list({u"[]"})},
        {u"]x[", list({u"]x["})}, // none: the caller's whole text stays
        {u"no brackets", list({u"no brackets"})},
        {u"[open", list({u"[open"})},
        {u"a]b[c]d", list({u"[c]"})},
        {u"[", list({u"["})},
        {u"", list({u""})},
    };
    for (const BracketCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QStringList items{text};
        ExtractBracketTexts(text, items);
        EXPECT_EQ(items, c.expected) << text.toStdString();
    }
}

// Positions beyond the 16-bit range are handled like any other.
TEST(ExtractBracketTexts, LongTextsKeepWorking)
{
    // The opening bracket is at position 40000, above 32767, the largest value of a signed 16-bit
    // integer.
    const QString text = QString(40000, QLatin1Char('x')) + QStringLiteral("[far]");
    QStringList items{text};
    ExtractBracketTexts(text, items);
    EXPECT_EQ(items, QStringList{QStringLiteral("[far]")});
}

struct NumericCase {
    const char16_t* text;
    bool numeric;
};

// The user's locale is Swedish in the tests: "," is its decimal separator and
// a (non-breaking) space its thousands separator; "." counts as well.
TEST(IsNumericText, FollowsTheLocaleAndTheDecimalPoint)
{
    // "1,000,000" fails because the comma is the decimal separator here and may occur once. "inf",
    // "nan" and "0x10" fail although some number parsers take them. U+2212, the typographic minus,
    // counts as a sign, and "[12]" is text because of its brackets.
    const NumericCase cases[] = {
        {u"123", true},          {u"-5", true},         {u"+3", true},
        {u"1,5", true},          {u"1.5", true},        {u"1 000", true},
        {u"1\u00A0000,5", true}, {u"1E5", true},        {u"1e5", true},
        {u"-1,5E+3", true},      {u"2E-3", true},       {u".5", true},
        {u",5", true},           {u"\u22125", true},    {u"", false},
        {u"[12]", false},        {u"12a", false},       {u"abc", false},
        {u"1.5.5", false},       {u"1,000,000", false}, {u"inf", false},
        {u"nan", false},         {u"0x10", false},      {u"-", false},
        {u"1-2", false},
    };
    for (const NumericCase& c : cases)
        EXPECT_EQ(isNumericText(QString::fromUtf16(c.text)), c.numeric)
            << QString::fromUtf16(c.text).toStdString();
}

class ReadSettingsTest : public ::testing::Test {
protected:
    // Writes the file anew for each call, so nothing from an earlier case remains, and puts the
    // section header in front of the body. The file is closed before it is read, as buffered bytes
    // might otherwise not be on disk yet.
    CreationSettings readWith(const QString& body)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("[Settings]\r\n") + body).toUtf8());
        file.close();
        return readCreationSettings(path);
    }
    QString path = test::makeTempFolder() + QStringLiteral("/Vendrak.ini");
};

TEST_F(ReadSettingsTest, ReadsTextsAsTheyStand)
{
    // The backquote in the block name filter must come through unchanged; reading the settings
    // does not interpret it.
    const CreationSettings s = readWith(
        QStringLiteral("BlockNameFilter=TB*,`*U2\r\nStringPrefix=#\r\nTagFilter=TYPE,DESC\r\n"
                       "PageBlock=RAM\r\nPageTag=Blad\r\n"));
    EXPECT_EQ(s.blockNameFilter, QStringLiteral("TB*,`*U2"));
    EXPECT_EQ(s.stringPrefix, QStringLiteral("#"));
    EXPECT_EQ(s.tagFilter, QStringLiteral("TYPE,DESC"));
    EXPECT_EQ(s.pageBlock, QStringLiteral("RAM"));
    EXPECT_EQ(s.pageTag, QStringLiteral("Blad"));
}

struct ConversionCase {
    const char* line;
    qint16 minLength;
    float texts;
    qint16 ignoreNumeric;
    qint16 bracketExport;
};

TEST_F(ReadSettingsTest, ConvertsNumbersAsTheJobReadsThem)
{
    // Text that is not a number gives 0, and so does a number too large for its type: 40000 does
    // not wrap to -25536 in 16 bits, and 1e40 does not become infinity. Signs differ by key: -3 is
    // kept as minimum length and -1 for the texts, but -1 for IgnoreNumeric becomes 0. Values
    // above 1, such as 2 and 11, are kept as they are.
    const ConversionCase cases[] = {
        {"", 0, 0, 0, 0}, // every key missing
        {"MinLengthExport=6\r\nTexts=1\r\nIgnoreNumeric=1\r\nBracketExport=1", 6, 1, 1, 1},
        {"MinLengthExport=40000\r\nTexts=0,5\r\nIgnoreNumeric=2\r\nBracketExport=11", 0, 0.5f, 2,
         11},
        {"MinLengthExport=abc\r\nTexts=x\r\nIgnoreNumeric=-1\r\nBracketExport=yes", 0, 0, 0, 0},
        {"MinLengthExport=-3\r\nTexts=1e40\r\nIgnoreNumeric=0\r\nBracketExport=0", -3, 0, 0, 0},
        {"MinLengthExport=2.5\r\nTexts=-1\r\nIgnoreNumeric=\r\nBracketExport=1.0", 2, -1, 0, 1},
    };
    for (const ConversionCase& c : cases) {
        const CreationSettings s = readWith(QString::fromLatin1(c.line));
        EXPECT_EQ(s.minLengthExport, c.minLength) << c.line;
        EXPECT_FLOAT_EQ(s.texts, c.texts) << c.line;
        EXPECT_EQ(s.ignoreNumeric, c.ignoreNumeric) << c.line;
        EXPECT_EQ(s.bracketExport, c.bracketExport) << c.line;
    }
}

// Two thresholds apply to the same number: 0.5 runs the text pass without its progress line, while
// 0 turns the pass off.
TEST(CreationSettings, TextsAboveZeroRunTheTextPassAndFromOneShowItsLine)
{
    CreationSettings s;
    s.texts = 0.5f;
    EXPECT_TRUE(s.processesTexts());
    EXPECT_FALSE(s.showsTextLine());
    s.texts = 0;
    EXPECT_FALSE(s.processesTexts());
    s.bracketExport = 2;
    EXPECT_FALSE(s.bracketMode()) << "only exactly 1 is bracket mode";
}

// A case without a tag stands for a text entity, which skips the tag filter; one with a tag stands
// for an attribute value.
struct FilterCase {
    const char* name;
    CreationSettings settings;
    const char16_t* raw;
    std::optional<QString> tag;
    QStringList expected;
};

// Starts from default settings and applies one change, so that each case names only the settings
// it is about.
CreationSettings with(auto change)
{
    CreationSettings s;
    change(s);
    return s;
}

// The cases fix the order of the steps. With prefix "##" and minimum length 3, "## ab " loses the
// prefix and its outer spaces, and "ab" with 2 characters is too short. The length is measured
// before brackets are cut out: "[ab] cd" has 7 characters, passes a minimum of 6 and yields
// "[ab]", although that part has only 4.
TEST(GatheredItems, AppliesTheFiltersInOrder)
{
    const auto brackets = with([](CreationSettings& s) { s.bracketExport = 1; });
    const auto prefix = with([](CreationSettings& s) { s.stringPrefix = QStringLiteral("#"); });
    const auto tags = with([](CreationSettings& s) { s.tagFilter = QStringLiteral("TYPE,DESC"); });
    const auto numeric = with([](CreationSettings& s) { s.ignoreNumeric = 1; });
    const auto six = with([](CreationSettings& s) {
        s.minLengthExport = 6;
        s.bracketExport = 1;
    });
    const auto prefixAndLength = with([](CreationSettings& s) {
        s.stringPrefix = QStringLiteral("##");
        s.minLengthExport = 3;
    });
    const QString TYPE = QStringLiteral("TYPE");
    // Trimming stops at a tab, so "Motor" keeps the one behind it. In bracket mode "Motor" is
    // dropped, whereas "]x[" has both characters and is stored whole. The tag test looks for the
    // tag as a piece of the filter string, case included: "YPE" is found within "TYPE,DESC",
    // "type" is not.
    const FilterCase cases[] = {
        {"plain text", {}, u"Motor", std::nullopt, list({u"Motor"})},
        {"trim spaces only", {}, u"  Motor\t ", std::nullopt, list({u"Motor\t"})},
        {"empty passes with length 0", {}, u"", TYPE, list({u""})},
        {"bracket parts", brackets, u"Motor [M1] och [M2]", std::nullopt, list({u"[M1]", u"[M2]"})},
        {"no brackets in bracket mode", brackets, u"Motor", std::nullopt, {}},
        {"reversed brackets stored whole", brackets, u"]x[", std::nullopt, list({u"]x["})},
        {"prefix removed", prefix, u"#Motor", std::nullopt, list({u"Motor"})},
        {"prefix missing", prefix, u"Motor", std::nullopt, {}},
        {"prefix is exact",
         with([](CreationSettings& s) { s.stringPrefix = QStringLiteral("m"); }),
         u"Motor",
         std::nullopt,
         {}},
        {"tag in list", tags, u"Motor", TYPE, list({u"Motor"})},
        {"tag as a run of the list", tags, u"Motor", QStringLiteral("YPE"), list({u"Motor"})},
        {"tag case counts", tags, u"Motor", QStringLiteral("type"), {}},
        {"texts have no tag test", tags, u"Motor", std::nullopt, list({u"Motor"})},
        {"numeric dropped", numeric, u"123", std::nullopt, {}},
        {"numeric after trim", numeric, u" 1,5 ", std::nullopt, {}},
        {"numeric after prefix",
         with([](CreationSettings& s) {
             s.ignoreNumeric = 1;
             s.stringPrefix = QStringLiteral("#");
         }),
         u"#12",
         std::nullopt,
         {}},
        {"bracketed number is text", with([](CreationSettings& s) { s.ignoreNumeric = 1; }),
         u"[12]", std::nullopt, list({u"[12]"})},
        {"numbers kept when allowed", {}, u"123", std::nullopt, list({u"123"})},
        {"length on the whole text", six, u"[ab] cd", std::nullopt, list({u"[ab]"})},
        {"too short", six, u"[ab]", std::nullopt, {}},
        {"length after prefix and trim", prefixAndLength, u"## ab ", std::nullopt, {}},
        {"length reached", prefixAndLength, u"##abc", std::nullopt, list({u"abc"})},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(gatheredItems(QString::fromUtf16(c.raw), c.tag, c.settings), c.expected)
            << c.name;
}

} // namespace
