/*
 * Parses the parallel arrays of a selection filter into a tree of conditions and operators and
 * evaluates it for entities. The constructor builds the whole tree or throws, so evaluation can
 * rely on the operand counts. matches() asks its caller for values by group code, while
 * matchesType() works from the type name alone and may leave the answer open. Both end in
 * Node::test(), which remembers recent results in the node.
 */
#include "platform/cad/host/FilterExpression.h"

#include "platform/automation/AutomationError.h"
#include "platform/cad/dxf/DxfTextForm.h"
#include "platform/cad/host/CadWildcard.h"

#include <algorithm>
#include <array>

namespace kalvento::cad {

// One condition or operator: code and pattern serve conditions, children serve operators. The root
// is an And filled without an operand check, so it alone may have no children.
struct FilterExpression::Node {
    enum Kind { And, Or, Xor, Not, Condition } kind = And;
    int code = 0;
    std::optional<WildcardPattern> pattern; // of the plain form
    Children children;
    // The last few values tested and their results: a drawing's entities
    // share a handful of type names, layers and block names.
    struct Seen {
        QString value;
        bool result = false;
    };
    static constexpr int Remembered = 8;
    // A ring of results, written even by const calls, so two threads must not evaluate one
    // expression at once. The ninth distinct value replaces slot 0.
    mutable std::array<Seen, Remembered> seen;
    mutable int seenCount = 0;
    mutable int nextSeen = 0;

    bool test(const QString& value) const;
};

// Needs a condition node, since pattern is empty in operator nodes. Remembered values are compared
// by address first, then by text; only a new value is unescaped and matched.
bool FilterExpression::Node::test(const QString& value) const
{
    // Type names come from one shared string per type: the same text is
    // often the same data.
    for (int i = 0; i < seenCount; ++i)
        if (seen[i].value.constData() == value.constData() && seen[i].value.size() == value.size())
            return seen[i].result;
    for (int i = 0; i < seenCount; ++i)
        if (seen[i].value == value)
            return seen[i].result;
    // The pattern was unescaped when parsed, so the value must be too: "?" then takes one
    // character instead of one of the seven in "\U+XXXX".
    const bool result = pattern->matches(dxf::unescapeAbove0xFF(value));
    seen[nextSeen] = {value, result};
    nextSeen = (nextSeen + 1) % Remembered;
    seenCount = std::min(seenCount + 1, Remembered);
    return result;
}

namespace {

[[noreturn]] void invalidFilter(const QString& why)
{
    throw AutomationError(AutomationErrorNumber::InvalidCall,
                          QStringLiteral("Invalid selection filter: %1").arg(why));
}

QString operatorText(const QString& value)
{
    return value.trimmed().toUpper();
}

} // namespace

// Codes outside these closed ranges, such as 10 or 62, make parseGroup() refuse the filter; it
// handles -4 before asking.
bool isStringGroupCode(int code)
{
    return (code >= 0 && code <= 9) || code == 100 || code == 102 || (code >= 300 && code <= 309) ||
           (code >= 410 && code <= 419) || (code >= 430 && code <= 439) ||
           (code >= 470 && code <= 479) || code == 999 || (code >= 1000 && code <= 1003);
}

// The lengths are compared first because parseGroup() uses one index for both arrays. Top-level
// entries become children of the And root, so all of them must hold, and an empty filter matches
// everything.
FilterExpression::FilterExpression(const SelectionFilter& filter) : m_root(std::make_unique<Node>())
{
    const QVector<qint16>& codes = filter.codes;
    const QStringList& values = filter.values;
    if (codes.size() != values.size())
        invalidFilter(
            QStringLiteral("%1 group codes but %2 values").arg(codes.size()).arg(values.size()));
    qsizetype i = 0;
    parseGroup(codes, values, i, QString(), m_root->children);
}

// Defined here because deleting a Node needs its complete type. A moved-from expression has no
// root and may only be destroyed or assigned to.
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

// Reads conditions and operator groups until `closing` (consumed) or, at the
// top level (`closing` empty), the end of the arrays.
void FilterExpression::parseGroup(const QVector<qint16>& codes, const QStringList& values,
                                  qsizetype& i, const QString& closing, Children& out)
{
    static const struct {
        const char16_t* open;
        const char16_t* close;
        Node::Kind kind;
    } operators[] = {{u"<AND", u"AND>", Node::And},
                     {u"<OR", u"OR>", Node::Or},
                     {u"<XOR", u"XOR>", Node::Xor},
                     {u"<NOT", u"NOT>", Node::Not}};
    // All recursion levels share the index. Codes -4, 0, 0, -4 with "<OR", "LINE", "ARC", "OR>"
    // give the root one Or child with two conditions and leave i at 4.
    while (i < codes.size()) {
        const int code = codes[i];
        if (code != -4) {
            if (!isStringGroupCode(code))
                invalidFilter(QStringLiteral("group code %1 is not supported").arg(code));
            auto node = std::make_unique<Node>();
            node->kind = Node::Condition;
            node->code = code;
            node->pattern.emplace(dxf::unescapeAbove0xFF(values[i]));
            out.push_back(std::move(node));
            ++i;
            continue;
        }
        const QString value = operatorText(values[i]);
        // The closer of another group, or any closer at the top level, falls through to the lookup
        // of openers and is refused.
        if (!closing.isEmpty() && value == closing) {
            ++i;
            return;
        }
        const auto op = std::find_if(std::begin(operators), std::end(operators),
                                     [&](const auto& o) { return QStringView(o.open) == value; });
        if (op == std::end(operators))
            invalidFilter(QStringLiteral("unexpected operator \"%1\"").arg(values[i]));
        auto node = std::make_unique<Node>();
        node->kind = op->kind;
        ++i;
        parseGroup(codes, values, i, QString::fromUtf16(op->close), node->children);
        // evaluate() and evaluateType() index the children of Not and Xor unchecked and depend on
        // these counts.
        const size_t operands = node->children.size();
        if (operands == 0 || (op->kind == Node::Not && operands != 1) ||
            (op->kind == Node::Xor && operands != 2))
            invalidFilter(QStringLiteral("wrong number of operands for \"%1\"")
                              .arg(QString::fromUtf16(op->open)));
        out.push_back(std::move(node));
    }
    if (!closing.isEmpty())
        invalidFilter(QStringLiteral("\"%1\" missing").arg(closing));
}

bool FilterExpression::isEmpty() const
{
    return m_root->children.empty();
}

bool FilterExpression::evaluate(const Node& node, const ValueOf& valueOf)
{
    const auto holds = [&](const std::unique_ptr<Node>& child) {
        return evaluate(*child, valueOf);
    };
    switch (node.kind) {
    case Node::Condition: {
        // An entity without the value fails the condition, so a Not around it holds.
        const std::optional<QString> value = valueOf(node.code);
        return value && node.test(*value);
    }
    case Node::And:
        return std::all_of(node.children.begin(), node.children.end(), holds);
    case Node::Or:
        return std::any_of(node.children.begin(), node.children.end(), holds);
    case Node::Xor:
        return holds(node.children[0]) != holds(node.children[1]);
    case Node::Not:
        return !holds(node.children[0]);
    }
    return false;
}

bool FilterExpression::matches(const ValueOf& valueOf) const
{
    return evaluate(*m_root, valueOf);
}

// Three-valued: a condition on another group code than 0 is unknown, and an
// operator is known when its known operands settle it.
std::optional<bool> FilterExpression::evaluateType(const Node& node, const QString& typeName)
{
    if (node.kind == Node::Condition) {
        if (node.code != 0)
            return std::nullopt;
        return node.test(typeName);
    }
    if (node.kind == Node::Not) {
        const std::optional<bool> operand = evaluateType(*node.children[0], typeName);
        return operand ? std::optional<bool>(!*operand) : std::nullopt;
    }
    if (node.kind == Node::Xor) {
        const std::optional<bool> a = evaluateType(*node.children[0], typeName);
        const std::optional<bool> b = evaluateType(*node.children[1], typeName);
        return a && b ? std::optional<bool>(*a != *b) : std::nullopt;
    }
    // And is settled by one false operand, Or by one true one.
    const bool settling = node.kind == Node::Or;
    // An unknown operand does not end the loop, as a later one may still settle the result. With
    // code 0 "LINE" and code 8 "WALL" under And, type "ARC" gives false and "LINE" stays unknown.
    bool unknown = false;
    for (const auto& child : node.children) {
        const std::optional<bool> operand = evaluateType(*child, typeName);
        if (!operand)
            unknown = true;
        else if (*operand == settling)
            return settling;
    }
    // Nothing settled the result: without unknowns, And is true, also for an empty root, and Or is
    // false.
    return unknown ? std::nullopt : std::optional<bool>(!settling);
}

// A known answer equals what matches() gives for any entity whose code 0 is typeName, so the other
// values need not be read.
std::optional<bool> FilterExpression::matchesType(const QString& typeName) const
{
    return evaluateType(*m_root, typeName);
}

} // namespace kalvento::cad
