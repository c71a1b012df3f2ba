#pragma once

#include <QString>

namespace kalvento {

class TranslationTable;

// Matches one drawing text against the translation table and rewrites it in
// place. `singleTranslation` is the SingleTranslation setting as text ("1":
// stop at the first pair that applied); `exact` 1 selects whole-text mode.
// Returns true when the text counts as translated.
bool TranslateText(QString& text, const QString& singleTranslation, qint16 exact,
                   const TranslationTable& Translations);

} // namespace kalvento
