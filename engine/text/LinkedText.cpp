/*
 * Three parallel vectors, indexed by node, hold the units and their links. A replacement appends
 * its units at the end and relinks the neighbours, so after one the node numbers no longer follow
 * text order and toString has to walk the links.
 */
#include "engine/text/LinkedText.h"

namespace kalvento::matching {

LinkedText::LinkedText(QStringView text) : m_length(text.size())
{
    const size_t size = size_t(text.size());
    m_units.assign(text.utf16(), text.utf16() + size);
    m_next.resize(size);
    m_previous.resize(size);
    for (size_t i = 0; i < size; ++i) {
        m_previous[i] = Node(i) - 1;
        m_next[i] = i + 1 < size ? Node(i) + 1 : None;
    }
    if (size > 0)
        m_first = 0;
}

LinkedText::Node LinkedText::replace(Node first, Node last, QStringView target)
{
    const Node before = previous(first);
    const Node after = next(last);
    // Only the backward link is overwritten with the mark, so next() still works on a dead node;
    // `before` had to be fetched ahead of this loop.
    for (Node node = first;; node = next(node)) {
        m_previous[size_t(node)] = Dead;
        --m_length;
        if (node == last)
            break;
    }

    const Node added = nodeCount();
    Node linked = before;
    for (const QChar c : target) {
        const Node node = nodeCount();
        m_units.push_back(c.unicode());
        m_previous.push_back(linked);
        m_next.push_back(None);
        if (linked == None)
            m_first = node;
        else
            m_next[size_t(linked)] = node;
        linked = node;
    }
    m_length += target.size();
    // With an empty target `linked` is still `before`, so the two neighbours join directly.
    // Replacing nodes 1 to 2 of "abcd" by "X" adds node 4 and links 0, 4, 3.
    if (linked == None)
        m_first = after;
    else
        m_next[size_t(linked)] = after;
    if (after != None)
        m_previous[size_t(after)] = linked;
    return added;
}

QString LinkedText::toString() const
{
    QString text(m_length, Qt::Uninitialized);
    QChar* out = text.data();
    for (Node node = m_first; node != None; node = next(node))
        *out++ = QChar(unit(node));
    return text;
}

} // namespace kalvento::matching
