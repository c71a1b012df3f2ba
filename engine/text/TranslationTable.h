#pragma once

#include "engine/text/TranslationPair.h"

#include <QVector>

#include <memory>

namespace kalvento {

class TranslationWholeTextMatcher;
class TranslationPartMatcher;

// The translation table: the pairs in load order, the first at index 0. The
// look-up structures that TranslateText uses are built from the pairs on
// first use after a change and shared by copies of the table, so one drawing
// text costs about its own length, not the size of the table.
//
// Not thread-safe: the lazy build mutates the table behind const access.
class TranslationTable {
public:
    using const_iterator = QVector<TranslationPair>::const_iterator;

    TranslationTable() = default;
    // Implicit on purpose: a loader that collects its pairs in a vector can
    // assign them to the table as they are.
    TranslationTable(QVector<TranslationPair> pairs);

    void clear();
    void append(TranslationPair pair);

    qsizetype size() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const TranslationPair& at(qsizetype index) const { return m_pairs.at(index); }
    const_iterator begin() const { return m_pairs.cbegin(); }
    const_iterator end() const { return m_pairs.cend(); }
    const QVector<TranslationPair>& pairs() const { return m_pairs; }

    // Built on first use and kept until the table changes.
    const TranslationWholeTextMatcher& wholeTextMatcher() const;
    const TranslationPartMatcher& partMatcher() const;

    friend bool operator==(const TranslationTable& a, const TranslationTable& b)
    {
        return a.m_pairs == b.m_pairs;
    }

private:
    void dropIndexes();

    QVector<TranslationPair> m_pairs;
    mutable std::shared_ptr<const TranslationWholeTextMatcher> m_wholeText;
    mutable std::shared_ptr<const TranslationPartMatcher> m_part;
};

} // namespace kalvento
