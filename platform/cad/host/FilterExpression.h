#pragma once

// A selection filter (CadAutomation.h) read into the tree of conditions the
// host tests entities against; names match by the CAD wildcard rules
// (CadWildcard.h).

#include "platform/cad/CadAutomation.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kalvento::cad {

class FilterExpression {
public:
    // The first value of a group code of one entity (boundary form), or
    // nullopt when the entity has none.
    using ValueOf = std::function<std::optional<QString>(int code)>;

    // Throws AutomationError InvalidCall (5) for arrays of different length,
    // unbalanced or unknown -4 operators, a wrong number of operands, and
    // group codes that are not string codes.
    explicit FilterExpression(const SelectionFilter& filter);
    ~FilterExpression();
    FilterExpression(FilterExpression&&) noexcept;
    FilterExpression& operator=(FilterExpression&&) noexcept;

    bool isEmpty() const;
    bool matches(const ValueOf& valueOf) const;
    // The answer for every entity of a type (group 0) when the type alone
    // decides it, or nullopt when it depends on other values.
    std::optional<bool> matchesType(const QString& typeName) const;

private:
    struct Node;
    using Children = std::vector<std::unique_ptr<Node>>;
    static void parseGroup(const QVector<qint16>& codes, const QStringList& values, qsizetype& i,
                           const QString& closing, Children& out);
    static bool evaluate(const Node& node, const ValueOf& valueOf);
    static std::optional<bool> evaluateType(const Node& node, const QString& typeName);

    std::unique_ptr<Node> m_root;
};

// Whether a group code carries a string value.
bool isStringGroupCode(int code);

} // namespace kalvento::cad
