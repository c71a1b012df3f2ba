#pragma once

#include "engine/text/TranslationPair.h"

#include <QString>
#include <QStringView>

namespace kalvento::matching {

// What "letter case ignored" means for the matching, in both modes: two code
// units are equal when their simple upper-case mappings (QChar::toUpper, one
// code unit to one) are equal. Whole-text mode compares upper-cased texts;
// part mode finds and replaces on the same mapping, so a text that equals a
// source in one mode also contains it in the other. The mapping keeps the
// length, so positions in the key are positions in the text.
char16_t caseKey(char16_t unit);
QString caseKey(QStringView text);

// The text without space characters (U+0020 only) at either end.
QStringView trimSpaces(QStringView text);

// The table is counted with a signed 16-bit index: only its first 32767
// pairs take part in matching.
constexpr qsizetype MaxMatchedPairs = 32767;

// A pair whose source is empty (or all spaces) would count as found in every
// text, so such pairs take no part in matching.
bool takesPart(const TranslationPair& pair);

// Every occurrence of `source` in `text`, letter case ignored, replaced by
// `target`, left to right and without overlaps. An empty source changes
// nothing.
QString replaceIgnoringCase(const QString& text, const QString& source, const QString& target);
// The same where the case key of the text is at hand.
QString replaceIgnoringCase(const QString& text, const QString& textKey, const QString& source,
                            const QString& target);

} // namespace kalvento::matching
