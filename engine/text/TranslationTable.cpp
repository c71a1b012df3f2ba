/*
 * Keeps the translation pairs and builds each matcher from them when it is first asked for.
 * clear() and append() drop both matchers, so a reference obtained earlier must not be used after
 * a change.
 */
#include "engine/text/TranslationTable.h"

#include "engine/text/TranslationPartMatcher.h"
#include "engine/text/TranslationWholeTextMatcher.h"

#include <utility>

namespace kalvento {

TranslationTable::TranslationTable(QVector<TranslationPair> pairs) : m_pairs(std::move(pairs)) {}

void TranslationTable::clear()
{
    m_pairs.clear();
    dropIndexes();
}

void TranslationTable::append(TranslationPair pair)
{
    m_pairs.append(std::move(pair));
    dropIndexes();
}

const TranslationWholeTextMatcher& TranslationTable::wholeTextMatcher() const
{
    if (!m_wholeText)
        m_wholeText = std::make_shared<const TranslationWholeTextMatcher>(m_pairs);
    return *m_wholeText;
}

const TranslationPartMatcher& TranslationTable::partMatcher() const
{
    if (!m_part)
        m_part = std::make_shared<const TranslationPartMatcher>(m_pairs);
    return *m_part;
}

void TranslationTable::dropIndexes()
{
    // Only this table's share is released; a copy still holding the matchers keeps them.
    m_wholeText.reset();
    m_part.reset();
}

} // namespace kalvento
