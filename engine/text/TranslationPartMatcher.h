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

private:
    struct State {
        qint32 firstEdge = 0;   // edges [firstEdge, next state's firstEdge)
        qint32 fallback = 0;    // longest proper suffix that is a state
        qint32 nextOutput = -1; // longest proper suffix that ends a source
        qint32 firstPair = 0;   // pairs [firstPair, next state's firstPair)
    };

    qint32 step(qint32 state, char16_t unit) const;
    qint32 child(qint32 state, char16_t unit) const;
    bool endsSource(qint32 state) const;

    std::vector<State> m_states;       // state 0 is the root; one sentinel at the end
    std::vector<char16_t> m_edgeUnits; // per state, ascending
    std::vector<qint32> m_edgeTargets;
    std::vector<qint32> m_pairs; // per state, the pairs whose source it spells, ascending
};

} // namespace kalvento
