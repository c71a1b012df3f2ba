/*
 * Checks the translation of one text by a table of source and target pairs, in whole-text mode and
 * in part mode. Named cases pin down single rules: run() loads the pairs, translates a copy of the
 * text in place and compares both the returned flag and the text. After that a seeded generator
 * makes random tables and texts, and expectAsPlainWalk() sends each text through the fast code and
 * through plainTranslate(), which must agree. The order of the pairs decides the outcome, so
 * tables are filled in the order given.
 */
#include "engine/text/PartTranslation.h"
#include "engine/text/TextEscapes.h"
#include "engine/text/TranslateText.h"
#include "engine/text/TranslationTable.h"

#include "PlainTranslation.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

#include <random>

using namespace kalvento;
using kalvento::test::plainTranslate;
using namespace Qt::Literals::StringLiterals;

namespace {

class TranslateTextTest : public ::testing::Test {};

TranslationTable loadTable(const QVector<TranslationPair>& pairs)
{
    // Pairs go in one at a time and in order, because an earlier pair acts before a later one.
    TranslationTable table;
    for (const TranslationPair& pair : pairs)
        table.append(pair);
    return table;
}

struct Case {
    const char* name;
    QVector<TranslationPair> pairs;
    QString text;
    // The switch is passed as the raw setting text, so that an empty text can be told from "0" and
    // "1".
    QString singleTranslation;
    // The value 1 selects whole-text mode; the cases show 0, 2 and -1 all selecting part mode.
    qint16 exact;
    QString expectedText;
    bool expectedResult;
};

void run(const Case& c)
{
    const TranslationTable table = loadTable(c.pairs);
    // TranslateText changes its argument, so it works on a copy and the case stays as written.
    QString text = c.text;
    EXPECT_EQ(TranslateText(text, c.singleTranslation, c.exact, table), c.expectedResult) << c.name;
    EXPECT_EQ(text, c.expectedText) << c.name;
}

} // namespace

TEST_F(TranslateTextTest, WholeTextMode)
{
    // The first two sources differ only in case. Since case is ignored, both fit "ritning", and
    // the result shows which of them was taken.
    const QVector<TranslationPair> table = {
        {u"Ritning"_s, u"Drawing"_s}, {u"RITNING"_s, u"Second"_s}, {u"Blad"_s, u"Sheet"_s}};
    // On a match the whole text, outer spaces included, gives way to the target. Without a match
    // the text must come back unchanged and the result is false.
    const Case cases[] = {
        {"spaces and case ignored, target without spaces", table, u"  rItNiNg  "_s, u"0"_s, 1,
         u"Drawing"_s, true},
        {"first pair in table order wins", table, u"ritning"_s, u"0"_s, 1, u"Drawing"_s, true},
        {"a part of the text is no match", table, u"Ritning 2"_s, u"0"_s, 1, u"Ritning 2"_s, false},
        {"single switch plays no part", table, u"Ritning 2"_s, u"1"_s, 1, u"Ritning 2"_s, false},
        {"escaped text, escape case ignored",
         {{u"\\U+4E2D"_s, u"mitt"_s}},
         u"\\u+4e2d"_s,
         u"0"_s,
         1,
         u"mitt"_s,
         true},
        {"empty text", table, QString(), u"0"_s, 1, QString(), false},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_F(TranslateTextTest, PartMode)
{
    // Each pair makes one pass over the text that the pairs before it left behind. With A->B ahead
    // of B->C, "A" becomes "B" and then "C"; the other way round, B->C has already passed when the
    // "B" appears. Within a pass the search goes on behind each match: "aaaaa" with aa->b matches
    // at 0 and 2 and leaves the last a, giving "bba".
    const Case cases[] = {
        {"chain A->B->C", {{u"A"_s, u"B"_s}, {u"B"_s, u"C"_s}}, u"A"_s, u"0"_s, 0, u"C"_s, true},
        {"chain in the other order",
         {{u"B"_s, u"C"_s}, {u"A"_s, u"B"_s}},
         u"A"_s,
         u"0"_s,
         0,
         u"B"_s,
         true},
        {"occurrences in two cases", {{u"ab"_s, u"X"_s}}, u"Ab-aB"_s, u"0"_s, 0, u"X-X"_s, true},
        {"left to right without overlaps",
         {{u"aa"_s, u"b"_s}},
         u"aaaaa"_s,
         u"0"_s,
         0,
         u"bba"_s,
         true},
        {"replacement is not searched again by its pair",
         {{u"a"_s, u"aa"_s}},
         u"a"_s,
         u"0"_s,
         0,
         u"aa"_s,
         true},
        {"switch set: the earlier pair alone acts",
         {{u"ab"_s, u"1"_s}, {u"cd"_s, u"2"_s}},
         u"ab cd"_s,
         u"1"_s,
         0,
         u"1 cd"_s,
         true},
        {"switch set: table order, not text order",
         {{u"cd"_s, u"2"_s}, {u"ab"_s, u"1"_s}},
         u"ab cd"_s,
         u"1"_s,
         0,
         u"ab 2"_s,
         true},
        {"empty switch applies every pair",
         {{u"ab"_s, u"1"_s}, {u"cd"_s, u"2"_s}},
         u"ab cd"_s,
         QString(),
         0,
         u"1 2"_s,
         true},
        {"a replacement completes a later source",
         {{u"x"_s, u"B"_s}, {u"ab"_s, u"Z"_s}},
         u"Ax"_s,
         u"0"_s,
         0,
         u"Z"_s,
         true},
        {"an earlier pair does not act again",
         {{u"c"_s, u"d"_s}, {u"a"_s, u"c"_s}},
         u"a"_s,
         u"0"_s,
         0,
         u"c"_s,
         true},
        {"same source twice: both act in turn",
         {{u"a"_s, u"A"_s}, {u"a"_s, u"c"_s}},
         u"a"_s,
         u"0"_s,
         0,
         u"c"_s,
         true},
        {"a pair that changes nothing still counts",
         {{u"a"_s, u"a"_s}},
         u"xAx"_s,
         u"1"_s,
         0,
         u"xax"_s,
         true},
        {"empty target deletes", {{u"-"_s, QString()}}, u"a-b-"_s, u"0"_s, 0, u"ab"_s, true},
        {"no source occurs", {{u"ab"_s, u"1"_s}}, u"a b"_s, u"0"_s, 0, u"a b"_s, false},
        {"escape letters ignore case",
         {{u"\\U+00E9"_s, u"e"_s}},
         u"caf\\u+00e9"_s,
         u"0"_s,
         0,
         u"cafe"_s,
         true},
        {"any exact value but 1 is part mode",
         {{u"b"_s, u"x"_s}},
         u"abc"_s,
         u"0"_s,
         2,
         u"axc"_s,
         true},
        {"negative exact value is part mode",
         {{u"b"_s, u"x"_s}},
         u"abc"_s,
         u"0"_s,
         -1,
         u"axc"_s,
         true},
        {"empty table", {}, u"abc"_s, u"0"_s, 0, u"abc"_s, false},
    };
    for (const Case& c : cases)
        run(c);
}

// A source that is empty would occur in every text and make every text count
// as translated; such pairs take no part in matching in either mode.
TEST_F(TranslateTextTest, PairsWithEmptySourceTakeNoPart)
{
    // The two blank sources stand first on purpose. In part mode the switch is set as well, so if
    // either of them counted as a match, the walk would end there and b->c would never turn "ab"
    // into "ac".
    const QVector<TranslationPair> table = {
        {QString(), u"X"_s}, {u"  "_s, u"Y"_s}, {u"b"_s, u"c"_s}};
    const Case cases[] = {
        {"part mode, no other match", table, u"a"_s, u"1"_s, 0, u"a"_s, false},
        {"part mode, a later pair still acts", table, u"ab"_s, u"1"_s, 0, u"ac"_s, true},
        {"whole-text mode, empty text", table, QString(), u"0"_s, 1, QString(), false},
        {"whole-text mode, blank text", table, u"   "_s, u"0"_s, 1, u"   "_s, false},
    };
    for (const Case& c : cases)
        run(c);
}

TEST_F(TranslateTextTest, SingleTranslationSwitchIsSetOnlyByTheNumberOne)
{
    const struct {
        QString value;
        bool stops;
    } cases[] = {
        {u"1"_s, true},   {u" 1 "_s, true},   {u"1.0"_s, true},  {u"01"_s, true},
        {u"0"_s, false},  {QString(), false}, {u"2"_s, false},   {u"-1"_s, false},
        {u"ja"_s, false}, {u"1a"_s, false},   {u"0.5"_s, false},
    };
    // Both pairs fit the text "ab", so the outcome shows the state of the switch: "1b" when the
    // walk ends after the first pair that acts, "12" when it goes on.
    const TranslationTable table = loadTable({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}});
    for (const auto& c : cases) {
        QString text = u"ab"_s;
        EXPECT_TRUE(TranslateText(text, c.value, 0, table));
        EXPECT_EQ(text, c.stops ? u"1b"_s : u"12"_s) << c.value.toStdString();
    }
}

TEST_F(TranslateTextTest, OnlyTheFirst32767PairsTakePart)
{
    QVector<TranslationPair> pairs;
    // Padding gives every source the same length, such as k00007. Without it "k3" would occur
    // inside "k32766" in part mode and an earlier pair would act. The targets start with v and so
    // cannot set off another pair.
    for (int i = 0; i < 40000; ++i)
        pairs.push_back({u"k%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"v%1"_s.arg(i)});
    const TranslationTable table = loadTable(pairs);
    // The limit must hold in both modes.
    for (const qint16 exact : {qint16(0), qint16(1)}) {
        // Counting starts at 0, so k32766 belongs to pair number 32767, the last one that takes
        // part and also the largest qint16. The next pair is in the table but must not be found.
        QString last = u"k32766"_s;
        EXPECT_TRUE(TranslateText(last, u"1"_s, exact, table));
        EXPECT_EQ(last, u"v32766"_s);
        QString beyond = u"k32767"_s;
        EXPECT_FALSE(TranslateText(beyond, u"1"_s, exact, table));
        EXPECT_EQ(beyond, u"k32767"_s);
    }
}

// The look-up structures are built on first use; a change of the table must
// be seen by the next text.
TEST_F(TranslateTextTest, ChangesOfTheTableAreSeenAtOnce)
{
    TranslationTable table;
    table.append({u"a"_s, u"b"_s});
    QString text = u"a"_s;
    ASSERT_TRUE(TranslateText(text, u"0"_s, 0, table));
    // The copy is taken after the table has been used, so that the original already has its
    // look-up structures at this point.
    const TranslationTable before = table;

    // The new pair continues the chain: a becomes b and then c. A look-up structure left over from
    // the first call would stop at b.
    table.append({u"b"_s, u"c"_s});
    text = u"a"_s;
    EXPECT_TRUE(TranslateText(text, u"0"_s, 0, table));
    EXPECT_EQ(text, u"c"_s);

    // Both modes are tried on the empty table, since a leftover of either would still find "a".
    table.clear();
    text = u"a"_s;
    EXPECT_FALSE(TranslateText(text, u"0"_s, 1, table));
    EXPECT_FALSE(TranslateText(text, u"0"_s, 0, table));

    // Assigning a plain list of pairs replaces the contents and must count as a change just as
    // append and clear do.
    table = QVector<TranslationPair>{{u"x"_s, u"y"_s}};
    text = u"x"_s;
    EXPECT_TRUE(TranslateText(text, u"0"_s, 1, table));
    EXPECT_EQ(text, u"y"_s);

    // A copy taken earlier keeps its own pairs and index.
    table = before;
    // The copy holds only a->b, so the result is b; a c would mean that the later append had
    // reached it.
    text = u"a"_s;
    EXPECT_TRUE(TranslateText(text, u"0"_s, 0, table));
    EXPECT_EQ(text, u"b"_s);
}

// ---------------------------------------------------------------------------
// The fast matcher against a plain walk of the table: every pair in order,
// searched and replaced directly, for many generated tables and texts.
namespace {

// Source of random tables and texts. The draws depend on the seed and on the order of calls alone,
// so adding or moving a call changes everything generated after it.
class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Gives 0 to bound - 1. The bound is a divisor and must be above 0, so callers make sure that
    // a list is not empty before they draw an index from it. Taking the remainder directly also
    // gives the same numbers with every standard library, which the standard distributions do not
    // promise.
    int below(int bound) { return int(m_random() % unsigned(bound)); }

    // Short pieces from a small alphabet, so that sources overlap, repeat in
    // other cases and hide inside each other. Includes Latin-1 letters with
    // case, escapes in both letter cases, and raw units above 0xFF whose upper
    // case is special (dotless i, long s, final sigma).
    QString piece(int maxLength)
    {
        static const QString atoms[] = {
            u"a"_s,      u"A"_s,      u"b"_s,        u"B"_s,        u"ab"_s,
            u"é"_s,      u"É"_s,      u"ß"_s,        u"ÿ"_s,        u"µ"_s,
            u" "_s,      u"-"_s,      u"\\U+0141"_s, u"\\u+0141"_s, EncodeUnicode(u"中"_s),
            u"\u0131"_s, u"\u017f"_s, u"S"_s,        u"i"_s,        u"I"_s,
            u"\u03c3"_s, u"\u03c2"_s, u"\u03a3"_s,
        };
        QString text;
        // Length 0 is possible, so sources, targets and texts can all be empty.
        const int length = below(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += atoms[below(int(std::size(atoms)))];
        return text;
    }

    QVector<TranslationPair> table()
    {
        QVector<TranslationPair> pairs;
        // From 0 to 24 pairs; the empty table is one of the cases.
        const int count = below(25);
        for (int i = 0; i < count; ++i) {
            QString source;
            switch (below(6)) {
            case 0: // a chain: the target of an earlier pair, in another case
                // At this point the list holds exactly i pairs, so below(i) picks an earlier one.
                // The first round has none and must not call below(0).
                source = pairs.isEmpty() ? piece(3) : flipCase(pairs[below(i)].Target);
                break;
            case 1: // a part of an earlier source
                if (!pairs.isEmpty()) {
                    const QString& other = pairs[below(i)].Source;
                    // The start may lie at the very end and the length may be 0. For a source of
                    // three units, start 1 allows lengths 0 to 2. An empty part is welcome, as is
                    // the empty source left when there is no earlier pair: pairs without a source
                    // have to be skipped by both sides.
                    const int from = below(int(other.size()) + 1);
                    source = other.mid(from, below(int(other.size()) - from + 1));
                }
                break;
            default:
                source = piece(3);
                break;
            }
            pairs.push_back({source, piece(3)});
        }
        return pairs;
    }

    QString text(const QVector<TranslationPair>& pairs, int maxParts = 4)
    {
        // The check for an empty table comes first because the code below draws from the pairs. Of
        // the other texts about a third are random, which keeps texts without a match in play.
        if (pairs.isEmpty() || below(3) == 0)
            return piece(8);
        // Built from sources so that matches are common.
        QString text = below(2) ? u" "_s : QString();
        const int parts = 1 + below(maxParts);
        // About two parts in three are sources in changed case, the rest short random pieces.
        // These pieces separate matches or join with a neighbour into a new one.
        for (int i = 0; i < parts; ++i)
            text += (below(3) ? flipCase(pairs[below(int(pairs.size()))].Source) : piece(2));
        return text;
    }

private:
    QString flipCase(const QString& text)
    {
        QString result = text;
        for (QChar& c : result) {
            if (below(2))
                c = c.isUpper() ? c.toLower() : c.toUpper();
        }
        return result;
    }

    std::mt19937 m_random;
};

} // namespace

// The same text through the plain walk and through `translate`; stops the
// test at the first difference.
template <typename Translate>
void expectAsPlainWalk(const QString& original, const QVector<TranslationPair>& pairs, bool stop,
                       qint16 exact, Translate translate, const std::string& where)
{
    // Both sides start from their own copy, because each translates in place.
    QString expected = original;
    const bool expectedResult = plainTranslate(expected, pairs, stop, exact);
    QString actual = original;
    const bool result = translate(actual);
    // The flag is compared as well as the text, since a pair may match and still leave the text as
    // it was. ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to end the test too.
    ASSERT_EQ(result, expectedResult) << where << " text " << ::testing::PrintToString(original);
    ASSERT_EQ(actual, expected) << where << " text " << ::testing::PrintToString(original);
}

std::string describe(unsigned seed, int round, qint16 exact, bool stop)
{
    // Seed and round are enough to generate the failing table again; the other two values name the
    // mode.
    return "seed " + std::to_string(seed) + " round " + std::to_string(round) + " exact " +
           std::to_string(exact) + " stop " + std::to_string(stop);
}

TEST_F(TranslateTextTest, AgreesWithAPlainWalkOfTheTable)
{
    // Four seeds with 1500 tables each, eight texts per table and four combinations of mode and
    // switch make 192000 comparisons.
    for (const unsigned seed : {1u, 2u, 3u, 20240611u}) {
        Generator generate(seed);
        for (int round = 0; round < 1500; ++round) {
            const QVector<TranslationPair> pairs = generate.table();
            // One table serves all texts of a round, so its look-up structures are also tested on
            // repeated use and in both modes by turns.
            const TranslationTable table = loadTable(pairs);
            for (int t = 0; t < 8; ++t) {
                const QString original = generate.text(pairs);
                for (const qint16 exact : {qint16(0), qint16(1)}) {
                    for (const bool stop : {false, true}) {
                        ASSERT_NO_FATAL_FAILURE(expectAsPlainWalk(
                            original, pairs, stop, exact,
                            [&](QString& text) {
                                return TranslateText(text, stop ? u"1"_s : u"0"_s, exact, table);
                            },
                            describe(seed, round, exact, stop)));
                    }
                }
            }
        }
    }
}

// Long texts are searched once and then only around the replacements. The
// short generated texts, where overlaps and chains of replacements are
// common, go through that walk directly; long ones through TranslateText.
TEST_F(TranslateTextTest, SearchingOnlyAroundReplacementsAgreesWithAPlainWalk)
{
    // The seeds differ from those of the test above, so this walk sees other tables.
    for (const unsigned seed : {4u, 5u, 6u, 20261217u}) {
        Generator generate(seed);
        for (int round = 0; round < 1500; ++round) {
            const QVector<TranslationPair> pairs = generate.table();
            const TranslationTable table = loadTable(pairs);
            for (int t = 0; t < 8; ++t) {
                const QString original = generate.text(pairs);
                for (const bool stop : {false, true}) {
                    ASSERT_NO_FATAL_FAILURE(expectAsPlainWalk(
                        original, pairs, stop, 0,
                        [&](QString& text) {
                            // The pairs and the matcher must describe the same table in the same
                            // order; here both come from one list.
                            return matching::translateParts(text, pairs, table.partMatcher(), stop);
                        },
                        describe(seed, round, 0, stop)));
                }
            }
            // Up to 400 parts make a text long enough for TranslateText to choose the walk around
            // the replacements by itself. Only part mode is tried, as whole-text mode replaces
            // nothing inside a text.
            const QString longText = generate.text(pairs, 400);
            for (const bool stop : {false, true}) {
                ASSERT_NO_FATAL_FAILURE(expectAsPlainWalk(
                    longText, pairs, stop, 0,
                    [&](QString& text) {
                        return TranslateText(text, stop ? u"1"_s : u"0"_s, 0, table);
                    },
                    describe(seed, round, 0, stop)));
            }
        }
    }
}
