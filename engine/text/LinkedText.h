#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace kalvento::matching {

// A text as a doubly linked list of its code units, so that replacing a span
// costs the span and its replacement, not the length of the text. A unit
// keeps its node for as long as it is in the text; a replaced unit's node is
// dead from then on and never reused, and new nodes get ever larger numbers.
class LinkedText {
public:
    using Node = qsizetype;
    static constexpr Node None = -1;

    explicit LinkedText(QStringView text);

    Node first() const { return m_first; }
    Node next(Node node) const { return m_next[size_t(node)]; }
    Node previous(Node node) const { return m_previous[size_t(node)]; }
    char16_t unit(Node node) const { return m_units[size_t(node)]; }
    bool alive(Node node) const { return m_previous[size_t(node)] != Dead; }
    // The number of nodes made so far: every later node is numbered at least this.
    Node nodeCount() const { return Node(m_units.size()); }

    // Replaces the span from `first` to `last` (both in the text, in order)
    // by `target`. Returns the first new node; the new nodes are numbered
    // consecutively. With an empty target nothing is added and the returned
    // number is nodeCount().
    Node replace(Node first, Node last, QStringView target);

    QString toString() const;

private:
    static constexpr Node Dead = -2;

    Node m_first = None;
    qsizetype m_length = 0;
    std::vector<char16_t> m_units;
    std::vector<Node> m_next;
    std::vector<Node> m_previous;
};

} // namespace kalvento::matching
