#pragma once

#include <QString>

namespace kalvento {

// One source text and its target text of a word-list row, both in the
// escaped form (\U+XXXX for every code unit above 0xFF).
struct TranslationPair {
    QString Source;
    QString Target;
    friend bool operator==(const TranslationPair&, const TranslationPair&) = default;
};

} // namespace kalvento
