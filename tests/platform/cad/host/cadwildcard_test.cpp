#include "platform/cad/host/CadWildcard.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

struct WildcardCase {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
};

TEST(CadWildcard, MatchesLikeCadPrograms)
{
    const WildcardCase cases[] = {
        {u"TITLE", u"title", true}, // names compare without case
        {u"TITLE", u"TITLES", false},
        {u"*", u"", true},
        {u"*", u"ANY", true},
        {u"", u"", true}, // an empty pattern matches only an empty name
        {u"", u"A", false},
        {u"T*E", u"TE", true},
        {u"T*E", u"TITLE", true},
        {u"T*E", u"TITLES", false},
        {u"*A*B*", u"xxAyyBzz", true},
        {u"?", u"Å", true},
        {u"?", u"", false},
        {u"A#", u"A7", true},
        {u"A#", u"Ax", false},
        {u"@1", u"ö1", true},
        {u"@1", u"_1", false},
        {u"A.B", u"A-B", true},
        {u"A.B", u"A1B", false},
        {u"A.B", u"AxB", false},
        {u"[ABC]1", u"b1", true},
        {u"[ABC]1", u"D1", false},
        {u"[~ABC]1", u"D1", true},
        {u"[~ABC]1", u"A1", false},
        {u"[A-C]x", u"Bx", true},
        {u"[A-C]x", u"dx", false},
        {u"[-A]x", u"-x", true}, // "-" first is literal
        {u"[A-]x", u"-x", true}, // "-" last is literal
        {u"[]A]x", u"]x", true}, // "]" first is literal
        {u"[AB", u"[AB", true},  // an unclosed bracket is a literal
        {u"A,B*", u"BX", true},
        {u"A,B*", u"C", false},
        {u"~A*", u"BLOCK", true},
        {u"~A*", u"ABC", false},
        {u"~A*,AB", u"AB", true}, // "~" negates its own alternative
        {u"`*U2", u"*U2", true},
        {u"`*U2", u"XU2", false},
        {u"`#", u"#", true},
        {u"`,", u",", true},
        {u"A`,B", u"A,B", true},
        {u"[`]]", u"]", true},
        {u"\u0416*", u"\u0436ar", true}, // case folding beyond ASCII
        {u"*1",
         u"\U0001F600"
         "1",
         true}, // a surrogate pair is one character
        {u"?1",
         u"\U0001F600"
         "1",
         true},
    };
    for (const WildcardCase& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(kalvento::cad::matchesWildcard(name, pattern), c.matches)
            << "pattern \"" << pattern.toStdString() << "\" name \"" << name.toStdString() << "\"";
    }
}

// Many stars over a long name must not take exponential time.
TEST(CadWildcard, ManyStarsStayLinear)
{
    const QString name(5000, QLatin1Char('a'));
    EXPECT_FALSE(kalvento::cad::matchesWildcard(name, QStringLiteral("*a*a*a*a*a*a*a*a*a*a*b")));
}

} // namespace
