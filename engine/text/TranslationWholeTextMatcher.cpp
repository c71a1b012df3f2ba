/*
 * Maps each source, trimmed and upper-cased, to its pair index, so a look-up takes one hash
 * search. Constructor and firstMatch() must form the key the same way.
 */
#include "engine/text/TranslationWholeTextMatcher.h"

#include "engine/text/TranslationMatcherText.h"

#include <algorithm>

namespace kalvento {

TranslationWholeTextMatcher::TranslationWholeTextMatcher(const QVector<TranslationPair>& pairs)
{
    const qsizetype count = std::min(pairs.size(), matching::MaxMatchedPairs);
    m_firstPairByKey.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (!matching::takesPart(pairs.at(i)))
            continue;
        const QString key = matching::caseKey(matching::trimSpaces(pairs.at(i).Source));
        // insert() would replace the earlier index: with "Door" at 0 and " DOOR" at 3, "door" must
        // give 0.
        if (!m_firstPairByKey.contains(key))
            m_firstPairByKey.insert(key, i);
    }
}

qsizetype TranslationWholeTextMatcher::firstMatch(const QString& text) const
{
    const auto found = m_firstPairByKey.constFind(matching::caseKey(matching::trimSpaces(text)));
    return found == m_firstPairByKey.cend() ? -1 : found.value();
}

} // namespace kalvento
