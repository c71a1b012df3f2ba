#pragma once

#include "engine/text/TranslationPair.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace kalvento {

// Whole-text look-up: a text matches a pair when both, without spaces at
// either end and upper-cased, are equal; the first such pair in table order
// wins.
class TranslationWholeTextMatcher {
public:
    explicit TranslationWholeTextMatcher(const QVector<TranslationPair>& pairs);

    // Index of the first pair that the text equals, or -1.
    qsizetype firstMatch(const QString& text) const;

private:
    QHash<QString, qsizetype> m_firstPairByKey;
};

} // namespace kalvento
