/*
 * Builds an Aho-Corasick automaton from the pairs' sources and walks texts through it. The
 * constructor grows a trie with a hash map, flattens it into arrays grouped by state, and sets the
 * fallback links last, because that stage already calls step() and endsSource() on the finished
 * arrays. After that nothing changes, and the look-ups only read. firstMatch() feeds the case key
 * of each code unit to step() and gathers pair indexes along the chain of output states.
 */
#include "engine/text/TranslationPartMatcher.h"

#include "engine/text/TranslationMatcherText.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

namespace kalvento {

namespace {

struct Edge {
    qint32 from;
    char16_t unit;
    qint32 to;
};

struct SourceEnd {
    qint32 state;
    qint32 pair;
};

} // namespace

TranslationPartMatcher::TranslationPartMatcher(const QVector<TranslationPair>& pairs)
{
    // The trie of the sources' case keys.
    std::vector<Edge> edges;
    std::vector<SourceEnd> ends;
    std::unordered_map<quint64, qint32> edgeOf;
    qint32 stateCount = 1;
    const qsizetype count = std::min(pairs.size(), matching::MaxMatchedPairs);
    size_t sourceUnits = 0;
    for (qsizetype i = 0; i < count; ++i)
        sourceUnits += size_t(pairs.at(i).Source.size());
    // An upper bound: each code unit adds at most one edge, and shared prefixes add none.
    edgeOf.reserve(sourceUnits);
    edges.reserve(sourceUnits);
    ends.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (!matching::takesPart(pairs.at(i)))
            continue;
        qint32 state = 0;
        // Spaces at the ends count here, unlike in whole-text matching: the source " A" is found
        // only where a space precedes the A.
        for (const QChar c : pairs.at(i).Source) {
            const char16_t unit = matching::caseKey(c.unicode());
            // The key holds the state above the low 16 bits and the unit in them, so state 2 with
            // 'A' (0x41) gives 0x20041. stateCount is the next free number and is used up only
            // when the edge is new: "AB" makes states 1 and 2, and a following "abc" reuses both
            // and adds 3.
            const auto [it, added] =
                edgeOf.try_emplace((quint64(quint32(state)) << 16) | unit, stateCount);
            if (added)
                edges.push_back({state, unit, stateCount++});
            state = it->second;
        }
        // Sources that differ only in letter case end in the same state, which then lists several
        // pairs.
        ends.push_back({state, qint32(i)});
        m_longestSource = std::max(m_longestSource, qint32(pairs.at(i).Source.size()));
    }

    // Flat arrays grouped by state. Pairs were added in table order, so a
    // stable sort keeps each state's pairs ascending.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        // child() searches a state's units by bisection, so they must ascend within the state.
        return a.from != b.from ? a.from < b.from : a.unit < b.unit;
    });
    std::stable_sort(ends.begin(), ends.end(),
                     [](const SourceEnd& a, const SourceEnd& b) { return a.state < b.state; });
    m_states.resize(size_t(stateCount) + 1);
    m_edgeUnits.reserve(edges.size());
    m_edgeTargets.reserve(edges.size());
    m_pairs.reserve(ends.size());
    size_t nextEdge = 0;
    size_t nextEnd = 0;
    // The extra round at stateCount finds no edges or pairs left and only stores the end offsets,
    // which close the last real state's ranges.
    for (qint32 state = 0; state <= stateCount; ++state) {
        m_states[size_t(state)].firstEdge = qint32(m_edgeUnits.size());
        m_states[size_t(state)].firstPair = qint32(m_pairs.size());
        for (; nextEdge < edges.size() && edges[nextEdge].from == state; ++nextEdge) {
            m_edgeUnits.push_back(edges[nextEdge].unit);
            m_edgeTargets.push_back(edges[nextEdge].to);
        }
        for (; nextEnd < ends.size() && ends[nextEnd].state == state; ++nextEnd)
            m_pairs.push_back(ends[nextEnd].pair);
    }

    // Fallback and output links, breadth first: a state's links point to
    // shorter texts, which are done by then.
    std::queue<qint32> pending;
    pending.push(0);
    while (!pending.empty()) {
        const qint32 parent = pending.front();
        pending.pop();
        const State& from = m_states[size_t(parent)];
        for (qint32 e = from.firstEdge; e < m_states[size_t(parent) + 1].firstEdge; ++e) {
            const char16_t unit = m_edgeUnits[size_t(e)];
            const qint32 target = m_edgeTargets[size_t(e)];
            qint32 fallback = 0;
            // A child of the root must fall back to the root. step(0, unit) would return the child
            // itself, and a state that is its own fallback would keep step() looping for ever.
            if (parent != 0)
                fallback = step(from.fallback, unit);
            State& state = m_states[size_t(target)];
            state.fallback = fallback;
            state.depth = from.depth + 1;
            // With sources "ABC", "BC" and "C", the state of "ABC" points to "BC" and that one to
            // "C", so the chain visits each source ending at this position.
            state.nextOutput =
                endsSource(fallback) ? fallback : m_states[size_t(fallback)].nextOutput;
            pending.push(target);
        }
    }
}

// The state is kept after a hit, so overlapping sources are found too. With "BC" at 0 and "AB" at
// 1, the text "xabc" first gives 1 at the b, then 0 at the c.
qsizetype TranslationPartMatcher::firstMatch(const QString& text, qsizetype fromPair) const
{
    qsizetype best = -1;
    qint32 state = 0;
    for (const QChar c : text) {
        state = step(state, matching::caseKey(c.unicode()));
        for (qint32 s = firstOutput(state); s >= 0; s = nextOutput(s)) {
            const auto first = m_pairs.begin() + m_states[size_t(s)].firstPair;
            const auto last = m_pairs.begin() + m_states[size_t(s) + 1].firstPair;
            const auto found = std::lower_bound(first, last, fromPair);
            if (found != last && (best < 0 || *found < best)) {
                best = *found;
                // No index below fromPair is accepted, so this one cannot be beaten and the rest
                // of the text need not be read.
                if (best == fromPair)
                    return best;
            }
        }
    }
    return best;
}

// Expects a unit that is already a case key. The loop ends because each fallback spells a shorter
// text, down to the root, which stays put on a unit it has no edge for.
qint32 TranslationPartMatcher::step(qint32 state, char16_t unit) const
{
    for (;;) {
        const qint32 next = child(state, unit);
        if (next >= 0)
            return next;
        if (state == 0)
            return 0;
        state = m_states[size_t(state)].fallback;
    }
}

qint32 TranslationPartMatcher::child(qint32 state, char16_t unit) const
{
    const auto first = m_edgeUnits.begin() + m_states[size_t(state)].firstEdge;
    const auto last = m_edgeUnits.begin() + m_states[size_t(state) + 1].firstEdge;
    const auto found = std::lower_bound(first, last, unit);
    if (found == last || *found != unit)
        return -1;
    return m_edgeTargets[size_t(found - m_edgeUnits.begin())];
}

// Start with -1 and pass each result back in to list the pairs: for {1, 4} the answers are 1, 4
// and then -1.
qsizetype TranslationPartMatcher::pairAfter(qint32 output, qsizetype afterPair) const
{
    const auto first = m_pairs.begin() + m_states[size_t(output)].firstPair;
    const auto last = m_pairs.begin() + m_states[size_t(output) + 1].firstPair;
    const auto found = std::upper_bound(first, last, afterPair);
    return found == last ? -1 : *found;
}

bool TranslationPartMatcher::endsSource(qint32 state) const
{
    return m_states[size_t(state) + 1].firstPair > m_states[size_t(state)].firstPair;
}

} // namespace kalvento
