/*
 * Checks the escapes that carry characters above Latin-1 through 8-bit text, and the hex reading
 * beneath them. Fixed tables state the format and its odd cases for each direction. A seeded
 * random run then sends texts through EncodeUnicode and back through DecodeUnicode, and expects
 * the start text again.
 */
#include "engine/text/TextEscapes.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

#include <random>

using namespace kalvento;
using namespace Qt::Literals::StringLiterals;

namespace {

// Appends the units as given, without asking whether they form valid UTF-16, so that a case can
// hold unit 0 or 0xFFFF.
QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text += QChar(unit);
    return text;
}

struct EscapeCase {
    const char* name;
    QString input;
    QString expected;
};

} // namespace

TEST(EncodeUnicode, EscapesEveryCodeUnitAboveLatin1)
{
    // The limit lies between 0xFF, which stays, and 0x100, which is escaped. A QString holds
    // U+1F600 as the two units D83D and DE00, which is why one character gives two escapes.
    const EscapeCase cases[] = {
        {"empty", QString(), QString()},
        {"latin1 unchanged", u"Åéü\u00ff\u0001x"_s, u"Åéü\u00ff\u0001x"_s},
        {"first escaped unit", units({0x100}), u"\\U+0100"_s},
        {"cjk", u"a\u4e2db"_s, u"a\\U+4E2Db"_s},
        {"from 0x8000 up", units({0xAC00, 0xFFFF}), u"\\U+AC00\\U+FFFF"_s},
        {"leading zeros", units({0x141}), u"\\U+0141"_s},
        {"astral plane: one escape per unit", u"\U0001F600"_s, u"\\U+D83D\\U+DE00"_s},
        {"existing escape left alone", u"\\U+0041"_s, u"\\U+0041"_s},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(EncodeUnicode(c.input), c.expected) << c.name;
}

TEST(DecodeUnicode, ReplacesEscapesByTheirCodeUnit)
{
    // In "\U+41xyz" the prefix takes three units and "41xy" the next four. The digits end at x, so
    // 0x41 gives A, "xy" is lost and z remains.
    const EscapeCase cases[] = {
        {"no escape", u"abc \\U-0041 \\U"_s, u"abc \\U-0041 \\U"_s},
        {"upper case", u"\\U+00E9"_s, u"é"_s},
        {"lower case", u"\\u+00e9"_s, u"é"_s},
        {"in context", u"x\\U+4E2Dy\\U+4E2D"_s, u"x\u4e2dy\u4e2d"_s},
        {"mixed escapes", u"\\U+0141\\u+00e9\\U+0141"_s, units({0x141, 0xE9, 0x141})},
        // Fewer than four digits: the escape still spans seven code units.
        {"short escape swallows two letters", u"\\U+41xyz"_s, u"Az"_s},
        {"short escape at the end", u"ab\\U+41"_s, u"abA"_s},
        {"no digit gives code unit 0", u"\\U+zzzz!"_s, units({0, u'!'})},
        {"bare prefix gives code unit 0", u"\\U+"_s, units({0})},
        // A decoded character can complete an escape with what follows it.
        {"backslash forms a new escape", u"\\U+005CU+0041"_s, u"A"_s},
        // ... or with the two units before it.
        {"plus forms a new escape", u"\\U\\U+002B0041"_s, u"A"_s},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(DecodeUnicode(c.input), c.expected) << c.name;
}

// Decoding undoes encoding for every text that holds no escape prefix of its
// own. Random texts lean on the characters that make up escapes.
TEST(DecodeUnicode, UndoesEncodeUnicode)
{
    const char16_t tricky[] = {u'\\', u'U', u'u', u'+', u'0', u'4', u'1', u'F', u'f', u' '};
    // The standard fixes the output of mt19937 for a seed, so a failing round can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i) {
            switch (random() % 3) {
            case 0:
                text += QChar(tricky[random() % std::size(tricky)]);
                break;
            case 1:
                text += QChar(char16_t(random() % 0x100));
                break;
            default:
                // This range includes lone surrogates, which must survive the round trip like any
                // other unit.
                text += QChar(char16_t(random() % 0x10000));
                break;
            }
        }
        if (text.contains(u"\\U+"_s, Qt::CaseInsensitive))
            continue;
        EXPECT_EQ(DecodeUnicode(EncodeUnicode(text)), text) << "round " << round;
    }
}

TEST(HexToLong, ReadsLeadingHexDigits)
{
    // Leading spaces are skipped but a tab is not, and reading ends at the first character that is
    // no hex digit. Eight digits fill all 32 bits, so ffffffff comes out as -1.
    const struct {
        QString text;
        qint32 value;
    } cases[] = {
        {u" 1f "_s, 0x1F},   {u"1 2"_s, 1},
        {u"00e9"_s, 0xE9},   {u"FFFF"_s, 0xFFFF},
        {u"41xy"_s, 0x41},   {QString(), 0},
        {u"   "_s, 0},       {u"G1"_s, 0},
        {u"\t1"_s, 0},       {u"7fffffff"_s, 0x7FFFFFFF},
        {u"ffffffff"_s, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexToLong(c.text), c.value) << c.text.toStdString();
}
