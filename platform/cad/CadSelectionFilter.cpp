/*
 * Compiles a filter's parallel arrays into a tree of conditions and operators, then tests entities
 * against it through a callback that gives an entity's value for a group code. One index runs
 * through the whole recursive parse, and malformed input throws from the constructor, so
 * evaluation can rely on each operator's operand count. Evaluation also writes to the conditions'
 * caches, even from the const matches, without a lock: calls on one filter must not overlap.
 */
#include "platform/cad/CadSelectionFilter.h"

#include "platform/automation/AutomationError.h"
#include "platform/cad/CadWildcard.h"
#include "platform/cad/dxf/DxfTextForm.h"

#include <algorithm>

namespace kalvento::cad {

// The default kind matters: the root is an And, which joins the top-level conditions.
struct SelectionFilter::Node {
    enum Kind { And, Or, Xor, Not, Condition } kind = And;
    int code = 0;
    std::optional<WildcardPattern> pattern; // of the plain form
    Children children;
    // The last value tested and its result: most entities share their type
    // name, layer or block name with the one before.
    mutable QString lastValue;
    mutable bool lastResult = false;
};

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

bool isStringGroupCode(int code)
{
    return (code >= 0 && code <= 9) || code == 100 || code == 102 || (code >= 300 && code <= 309) ||
           (code >= 410 && code <= 419) || (code >= 430 && code <= 439) ||
           (code >= 470 && code <= 479) || code == 999 || (code >= 1000 && code <= 1003);
}

SelectionFilter::SelectionFilter(const QVector<qint16>& codes, const QStringList& values)
    : m_root(std::make_unique<Node>())
{
    if (codes.size() != values.size())
        invalidFilter(
            QStringLiteral("%1 group codes but %2 values").arg(codes.size()).arg(values.size()));
    qsizetype i = 0;
    parseGroup(codes, values, i, QString(), m_root->children);
}

// Defined where Node is complete, as destroying the tree requires.
SelectionFilter::~SelectionFilter() = default;
SelectionFilter::SelectionFilter(SelectionFilter&&) noexcept = default;
SelectionFilter& SelectionFilter::operator=(SelectionFilter&&) noexcept = default;

// Reads conditions and operator groups until `closing` (consumed) or, at the
// top level (`closing` empty), the end of the arrays.
void SelectionFilter::parseGroup(const QVector<qint16>& codes, const QStringList& values,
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
    while (i < codes.size()) {
        const int code = codes[i];
        if (code != -4) {
            if (!isStringGroupCode(code))
                invalidFilter(QStringLiteral("group code %1 is not supported").arg(code));
            auto node = std::make_unique<Node>();
            node->kind = Node::Condition;
            node->code = code;
            // Unescaped here once; evaluate does the same to the entity's value, so both sides are
            // compared in the plain form.
            node->pattern.emplace(dxf::unescapeAbove0xFF(values[i]));
            out.push_back(std::move(node));
            ++i;
            continue;
        }
        const QString value = operatorText(values[i]);
        // Only the innermost group's closing operator is accepted: "AND>" inside "<OR" goes on to
        // the lookup below, which knows opening operators only, and fails.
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
        // Returns with i past the closing operator. For "<OR", "TEXT", "MTEXT", "OR>" it starts at
        // 1 and ends at 4, and the parent gets one Or node with two children.
        parseGroup(codes, values, i, QString::fromUtf16(op->close), node->children);
        const size_t operands = node->children.size();
        // Evaluation indexes the operands of Xor and Not directly, so their counts must be settled
        // here.
        if (operands == 0 || (op->kind == Node::Not && operands != 1) ||
            (op->kind == Node::Xor && operands != 2))
            invalidFilter(QStringLiteral("wrong number of operands for \"%1\"")
                              .arg(QString::fromUtf16(op->open)));
        out.push_back(std::move(node));
    }
    if (!closing.isEmpty())
        invalidFilter(QStringLiteral("\"%1\" missing").arg(closing));
}

bool SelectionFilter::isEmpty() const
{
    return m_root->children.empty();
}

bool SelectionFilter::evaluate(const Node& node, const ValueOf& valueOf)
{
    const auto holds = [&](const std::unique_ptr<Node>& child) {
        return evaluate(*child, valueOf);
    };
    switch (node.kind) {
    case Node::Condition: {
        const std::optional<QString> value = valueOf(node.code);
        // A missing value fails the condition, so a Not around it holds.
        if (!value)
            return false;
        // Null marks a cache not yet filled. An empty value equals a null string, so without this
        // test the first empty value would return the initial false even for a pattern that
        // matches it.
        if (!node.lastValue.isNull() && node.lastValue == *value)
            return node.lastResult;
        node.lastValue = *value;
        node.lastResult = node.pattern->matches(dxf::unescapeAbove0xFF(*value));
        return node.lastResult;
    }
    case Node::And:
        // True without children, which is how an empty filter selects everything.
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

bool SelectionFilter::matches(const ValueOf& valueOf) const
{
    return evaluate(*m_root, valueOf);
}

} // namespace kalvento::cad
