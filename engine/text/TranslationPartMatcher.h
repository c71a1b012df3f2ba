#pragma once

#include "engine/text/TranslationPair.h"

#include <QString>
#include <QVector>

#include <vector>

namespace kalvento {

// Finds which pairs' sources occur in a text, letter case ignored, in one
// pass over the text whatever the size of the table: an Aho-Corasick
// automaton over the case keys of the sources. Edges and pair lists are kept
// in flat arrays, grouped by state and sorted.
class TranslationPartMatcher {
public:
    explicit TranslationPartMatcher(const QVector<TranslationPair>& pairs);

    // The smallest pair index >= fromPair whose source occurs in the text, or
    // -1 when none does.
    qsizetype firstMatch(const QString& text, qsizetype fromPair) const;

    // The automaton itself, for callers that walk a text their own way. A
    // state spells a prefix of some source's case key; the root is 0.
    static constexpr qint32 Root = 0;
    qint32 step(qint32 state, char16_t unit) const;
    qint32 child(qint32 state, char16_t unit) const;
    // The length of the text a state spells.
    qint32 depth(qint32 state) const { return m_states[size_t(state)].depth; }
    // The states whose text ends the text that `state` spells and is a whole
    // source: `state` itself first when it ends one, then ever shorter ones.
    qint32 firstOutput(qint32 state) const
    {
        return endsSource(state) ? state : m_states[size_t(state)].nextOutput;
    }
    qint32 nextOutput(qint32 output) const { return m_states[size_t(output)].nextOutput; }
    // The smallest pair index > afterPair whose source spells `output`, or -1.
    qsizetype pairAfter(qint32 output, qsizetype afterPair) const;
    // The length of the longest source that takes part.
    qint32 longestSource() const { return m_longestSource; }

private:
    struct State {
        qint32 firstEdge = 0;   // edges [firstEdge, next state's firstEdge)
        qint32 fallback = 0;    // longest proper suffix that is a state
        qint32 nextOutput = -1; // longest proper suffix that ends a source
        qint32 firstPair = 0;   // pairs [firstPair, next state's firstPair)
        qint32 depth = 0;
    };

    bool endsSource(qint32 state) const;

    std::vector<State> m_states;       // state 0 is the root; one sentinel at the end
    std::vector<char16_t> m_edgeUnits; // per state, ascending
    std::vector<qint32> m_edgeTargets;
    std::vector<qint32> m_pairs; // per state, the pairs whose source it spells, ascending
    qint32 m_longestSource = 0;
};

} // namespace kalvento
