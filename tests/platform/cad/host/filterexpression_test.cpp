/*
 * Builds filters from parallel arrays of group codes and values and checks their verdicts on two
 * sample entities, an INSERT and a TEXT. The full test asks for group values through a callback,
 * which the passes helper answers from a hash. The shorter test by type sees only the type name
 * and may leave the answer open; where it does answer, it is compared with the full test.
 * Malformed arrays must already fail when the filter is constructed.
 */
#include "platform/cad/host/FilterExpression.h"

#include "CadTestSupport.h"

#include <QHash>

using namespace kalvento;
using namespace kalvento::cad;

namespace {

// An entity as the filter sees it: group code -> first value.
using Values = QHash<int, QString>;

// Builds a new filter on each call, so a malformed one raises its error here, before anything is
// matched.
bool passes(const QVector<qint16>& codes, const QStringList& values, const Values& entity)
{
    const FilterExpression filter({codes, values});
    return filter.matches([&](int code) -> std::optional<QString> {
        // A missing group must be reported as nullopt. QHash::value() would give an empty string
        // instead, which "*" matches, and the Text entity would then pass a filter on group 2.
        if (!entity.contains(code))
            return std::nullopt;
        return entity.value(code);
    });
}

// The block name holds an escape on purpose: the cases match it by the other case of the same
// letter and by "?" as a single character.
const Values Insert{
    {0, QStringLiteral("INSERT")}, {2, QStringLiteral("TB-\\U+0416")}, {8, QStringLiteral("0")}};
// Has no group 2, and its layer matches "N*" while that of Insert does not; the operator cases
// rely on both differences.
const Values Text{{0, QStringLiteral("TEXT")}, {8, QStringLiteral("Notes")}};

TEST(FilterExpression, OperatorsGroupConditions)
{
    const QString OR = QStringLiteral("<OR"), ROR = QStringLiteral("OR>");
    // An empty filter accepts everything. In the XOR of TEXT and "N*", Text meets both operands
    // and fails, while Insert meets neither and fails too. In the nested case Text is on layer
    // Notes, so "X*" fails the AND, and it is no INSERT either: the OR is false.
    const struct {
        QVector<qint16> codes;
        QStringList values;
        bool insert, text;
    } cases[] = {
        {{}, {}, true, true},
        {{0}, {QStringLiteral("insert")}, true, false},
        {{0, 2},
         {QStringLiteral("INSERT"), QStringLiteral("TB-\\U+0436")},
         true,
         false}, // escapes, any case
        {{0, 2}, {QStringLiteral("INSERT"), QStringLiteral("TB-?")}, true, false}, // one character
        {{2}, {QStringLiteral("*")}, true, false}, // no group 2: no match
        {{-4, 0, 0, -4}, {OR, QStringLiteral("TEXT"), QStringLiteral("MTEXT"), ROR}, false, true},
        {{-4, 0, 0, -4},
         {QStringLiteral(" <or "), QStringLiteral("TEXT"), QStringLiteral("INSERT"),
          QStringLiteral("or>")},
         true,
         true},
        {{-4, 0, -4},
         {QStringLiteral("<NOT"), QStringLiteral("TEXT"), QStringLiteral("NOT>")},
         true,
         false},
        {{-4, 0, 8, -4},
         {QStringLiteral("<XOR"), QStringLiteral("TEXT"), QStringLiteral("N*"),
          QStringLiteral("XOR>")},
         false,
         false},
        {{-4, 0, 8, -4},
         {QStringLiteral("<XOR"), QStringLiteral("INSERT"), QStringLiteral("N*"),
          QStringLiteral("XOR>")},
         true,
         true},
        {{-4, -4, 0, 8, -4, 0, -4},
         {OR, QStringLiteral("<AND"), QStringLiteral("TEXT"), QStringLiteral("X*"),
          QStringLiteral("AND>"), QStringLiteral("INSERT"), ROR},
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(passes(c.codes, c.values, Insert), c.insert);
        EXPECT_EQ(passes(c.codes, c.values, Text), c.text);
    }
}

// Selections settle most entities by their type alone; that verdict must be
// the full test's whenever the type gives one.
TEST(FilterExpression, VerdictByTypeAgreesWithTheFullTest)
{
    // Left empty: the type alone cannot decide, and the other groups must be read.
    const std::optional<bool> depends;
    // An AND is settled by one false operand, an OR by one true operand. An XOR stays open while
    // any operand does, as with "N*" on the layer. With TEXT and "*T" both operands test the type:
    // INSERT meets only the second, giving true, and TEXT meets both, giving false.
    const struct {
        QVector<qint16> codes;
        QStringList values;
        std::optional<bool> insert, text;
    } cases[] = {
        {{}, {}, true, true},
        {{0, 2}, {QStringLiteral("INSERT"), QStringLiteral("TB*")}, depends, false},
        {{-4, 0, 0, -4},
         {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
          QStringLiteral("OR>")},
         false,
         true},
        {{-4, 0, 8, -4},
         {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("N*"),
          QStringLiteral("OR>")},
         depends,
         true},
        {{-4, 0, -4},
         {QStringLiteral("<NOT"), QStringLiteral("TEXT"), QStringLiteral("NOT>")},
         true,
         false},
        {{-4, 0, 8, -4},
         {QStringLiteral("<XOR"), QStringLiteral("TEXT"), QStringLiteral("N*"),
          QStringLiteral("XOR>")},
         depends,
         depends},
        {{-4, 0, 0, -4},
         {QStringLiteral("<XOR"), QStringLiteral("TEXT"), QStringLiteral("*T"),
          QStringLiteral("XOR>")},
         true,
         false},
        {{8}, {QStringLiteral("*")}, depends, depends},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.join(QLatin1Char(' ')).toStdString());
        const FilterExpression filter({c.codes, c.values});
        EXPECT_EQ(filter.matchesType(QStringLiteral("INSERT")), c.insert);
        EXPECT_EQ(filter.matchesType(QStringLiteral("TEXT")), c.text);
        // Tests whether a verdict exists, not what it is: an expected false still enters the block
        // and is compared with the full test.
        if (c.insert) {
            EXPECT_EQ(passes(c.codes, c.values, Insert), *c.insert);
        }
        if (c.text) {
            EXPECT_EQ(passes(c.codes, c.values, Text), *c.text);
        }
    }
}

TEST(FilterExpression, MalformedFiltersAreInvalidCalls)
{
    const QString OR = QStringLiteral("<OR"), ROR = QStringLiteral("OR>"),
                  T = QStringLiteral("TEXT");
    // Besides broken nesting, the number of operands counts: NOT is refused with two, XOR with one
    // and OR with none.
    const struct {
        QVector<qint16> codes;
        QStringList values;
    } cases[] = {
        {{0, 0}, {T}},         // arrays of different length
        {{-4, 0}, {OR, T}},    // not closed
        {{0, -4}, {T, ROR}},   // closed without opening
        {{-4, -4}, {OR, ROR}}, // no operand
        {{-4, 0, 0, -4}, {QStringLiteral("<NOT"), T, T, QStringLiteral("NOT>")}},
        {{-4, 0, -4}, {QStringLiteral("<XOR"), T, QStringLiteral("XOR>")}},
        {{-4, 0, -4}, {OR, T, QStringLiteral("AND>")}}, // crossed
        {{-4, 0, -4}, {QStringLiteral("<="), T, ROR}},  // relational operators are not supported
        {{62}, {QStringLiteral("1")}},                  // numeric group code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.join(QLatin1Char(' ')).toStdString());
        // Constructing the filter is enough to raise the error; no entity is matched.
        EXPECT_EQ(test::errorNumber([&] {
                      FilterExpression({c.codes, c.values});
                  }),
                  AutomationErrorNumber::InvalidCall);
    }
}

} // namespace
