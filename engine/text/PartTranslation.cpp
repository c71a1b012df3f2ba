#include "engine/text/PartTranslation.h"

#include "engine/text/LinkedText.h"
#include "engine/text/TranslationMatcherText.h"
#include "engine/text/TranslationPartMatcher.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kalvento::matching {

namespace {

using Node = LinkedText::Node;

// The walk keeps, for every source that may still act, the starts of its
// occurrences found so far. A start found once can go stale when a later
// replacement changes the units after it; it is checked again before use.
// Every occurrence of the current text is among those found: the whole text
// is searched at the outset, and an occurrence that a replacement makes has
// a new unit in it or spans the place of removed ones.
class PartWalk {
public:
    PartWalk(const QString& text, const QVector<TranslationPair>& pairs,
             const TranslationPartMatcher& matcher)
        : m_text(text), m_pairs(pairs), m_matcher(matcher)
    {
    }

    bool run(bool stopAtFirst);
    QString text() const { return m_text.toString(); }

private:
    struct Candidate {
        qsizetype pair;
        qint32 state;
        friend bool operator>(const Candidate& a, const Candidate& b) { return a.pair > b.pair; }
    };

    void searchAll();
    void record(qint32 state, Node start, qsizetype afterPair);
    bool spells(qint32 state, Node start) const;
    std::vector<Node> occurrences(qint32 state);
    std::vector<std::pair<Node, Node>> leftmostSpans(const std::vector<Node>& starts,
                                                     qint32 length) const;
    void replace(const std::vector<std::pair<Node, Node>>& spans, qsizetype pair);
    void searchAround(Node before, qsizetype added, qsizetype pair);

    LinkedText m_text;
    const QVector<TranslationPair>& m_pairs;
    const TranslationPartMatcher& m_matcher;
    // The occurrence starts found per state, as lists through m_starts: a
    // state's last one found, each pointing to the one found before it.
    struct FoundStart {
        Node start;
        qsizetype earlier; // index into m_starts, or -1
    };
    std::unordered_map<qint32, qsizetype> m_found; // state -> last of its starts
    std::vector<FoundStart> m_starts;
    // One candidate per state in m_found: the next pair that state serves.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> m_candidates;
    std::vector<Node> m_window;
};

bool PartWalk::run(bool stopAtFirst)
{
    searchAll();
    bool hit = false;
    while (!m_candidates.empty()) {
        const Candidate next = m_candidates.top();
        m_candidates.pop();
        const std::vector<Node> starts = occurrences(next.state);
        if (starts.empty())
            continue;
        replace(leftmostSpans(starts, m_matcher.depth(next.state)), next.pair);
        hit = true;
        if (stopAtFirst)
            break;
    }
    return hit;
}

void PartWalk::searchAll()
{
    qint32 state = TranslationPartMatcher::Root;
    qsizetype position = 0;
    // Before any replacement a unit's node is its position.
    for (Node node = m_text.first(); node != LinkedText::None; node = m_text.next(node)) {
        state = m_matcher.step(state, caseKey(m_text.unit(node)));
        for (qint32 out = m_matcher.firstOutput(state); out >= 0; out = m_matcher.nextOutput(out))
            record(out, position - m_matcher.depth(out) + 1, -1);
        ++position;
    }
}

void PartWalk::record(qint32 state, Node start, qsizetype afterPair)
{
    auto found = m_found.find(state);
    if (found == m_found.end()) {
        const qsizetype pair = m_matcher.pairAfter(state, afterPair);
        if (pair < 0)
            return; // no later pair has this source
        found = m_found.try_emplace(state, -1).first;
        m_candidates.push({pair, state});
    }
    m_starts.push_back({start, found->second});
    found->second = qsizetype(m_starts.size()) - 1;
}

bool PartWalk::spells(qint32 state, Node start) const
{
    if (!m_text.alive(start))
        return false;
    qint32 at = TranslationPartMatcher::Root;
    Node node = start;
    for (qint32 i = m_matcher.depth(state); i > 0; --i) {
        if (node == LinkedText::None)
            return false;
        at = m_matcher.child(at, caseKey(m_text.unit(node)));
        if (at < 0)
            return false;
        node = m_text.next(node);
    }
    return at == state;
}

// The starts of the state's occurrences in the current text, ascending by
// node, each once. The state leaves m_found: its candidate has been taken.
std::vector<Node> PartWalk::occurrences(qint32 state)
{
    const auto found = m_found.find(state);
    std::vector<Node> starts;
    for (qsizetype at = found->second; at >= 0; at = m_starts[size_t(at)].earlier)
        starts.push_back(m_starts[size_t(at)].start);
    m_found.erase(found);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::erase_if(starts, [&](Node start) { return !spells(state, start); });
    return starts;
}

// The occurrences a left-to-right search without overlaps replaces, as
// (first, last) nodes. Occurrences that overlap form runs; the search enters
// a run at its first occurrence, whatever lies before it, and within the run
// takes an occurrence only where the previous one taken has ended.
std::vector<std::pair<Node, Node>> PartWalk::leftmostSpans(const std::vector<Node>& starts,
                                                           qint32 length) const
{
    const auto isStart = [&starts](Node node) {
        return std::binary_search(starts.begin(), starts.end(), node);
    };
    std::vector<std::pair<Node, Node>> spans;
    for (const Node runStart : starts) {
        bool overlapped = false;
        Node node = runStart;
        for (qint32 i = 1; i < length && !overlapped; ++i) {
            node = m_text.previous(node);
            if (node == LinkedText::None)
                break;
            overlapped = isStart(node);
        }
        if (overlapped)
            continue;

        Node spanStart = LinkedText::None;
        qint32 open = 0;       // units left of the span being taken
        qint32 sinceStart = 0; // units from the last occurrence's start
        for (node = runStart; node != LinkedText::None; node = m_text.next(node)) {
            if (sinceStart >= length)
                break; // no occurrence from here on overlaps the run
            if (isStart(node)) {
                sinceStart = 0;
                if (open == 0) {
                    spanStart = node;
                    open = length;
                }
            }
            if (open > 0 && --open == 0)
                spans.emplace_back(spanStart, node);
            ++sinceStart;
        }
    }
    return spans;
}

void PartWalk::replace(const std::vector<std::pair<Node, Node>>& spans, qsizetype pair)
{
    const QString& target = m_pairs.at(pair).Target;
    for (const auto& [first, last] : spans) {
        const Node before = m_text.previous(first);
        m_text.replace(first, last, target);
        searchAround(before, target.size(), pair);
    }
}

// Records the occurrences that the replacement after `before` (None: at the
// start) by `added` new units has made: those with a new unit in them or
// reaching across the place of the removed ones. They lie within the longest
// source's length less one of the new units.
void PartWalk::searchAround(Node before, qsizetype added, qsizetype pair)
{
    const qsizetype context = m_matcher.longestSource() - 1;
    Node from = before == LinkedText::None ? m_text.first() : m_text.next(before);
    qsizetype leading = 0; // units of the window before the replacement
    for (Node back = before; back != LinkedText::None && leading < context;
         back = m_text.previous(back)) {
        from = back;
        ++leading;
    }

    const qsizetype changedEnd = leading + added;
    m_window.clear();
    qint32 state = TranslationPartMatcher::Root;
    for (Node node = from; node != LinkedText::None; node = m_text.next(node)) {
        const qsizetype end = qsizetype(m_window.size());
        m_window.push_back(node);
        state = m_matcher.step(state, caseKey(m_text.unit(node)));
        // Occurrences ending here or later start no earlier than this state's
        // text: once that starts after the change, nothing more is new.
        if (end - m_matcher.depth(state) + 1 >= changedEnd)
            break;
        if (end < leading)
            continue;
        for (qint32 out = m_matcher.firstOutput(state); out >= 0; out = m_matcher.nextOutput(out)) {
            const qsizetype start = end - m_matcher.depth(out) + 1;
            if (start < changedEnd)
                record(out, m_window[size_t(start)], pair);
        }
    }
}

} // namespace

bool translateParts(QString& text, const QVector<TranslationPair>& pairs,
                    const TranslationPartMatcher& matcher, bool stopAtFirst)
{
    PartWalk walk(text, pairs, matcher);
    if (!walk.run(stopAtFirst))
        return false;
    text = walk.text();
    return true;
}

} // namespace kalvento::matching
