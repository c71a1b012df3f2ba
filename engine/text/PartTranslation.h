#pragma once

#include "engine/text/TranslationPair.h"

#include <QString>
#include <QVector>

namespace kalvento {

class TranslationPartMatcher;

namespace matching {

// Part-mode translation of one text: the pairs act in table order, each on
// the text as the earlier ones left it, every occurrence of its source (letter
// case ignored, left to right, without overlaps) replaced by its target. With
// `stopAtFirst` only the first pair that occurs acts. Returns whether one did.
//
// The text is searched once; after a replacement only the neighbourhood of the
// replaced spans (as wide as the longest source) is searched again, so a long
// text with many replacements costs about its length, not length x matches.
bool translateParts(QString& text, const QVector<TranslationPair>& pairs,
                    const TranslationPartMatcher& matcher, bool stopAtFirst);

} // namespace matching
} // namespace kalvento
