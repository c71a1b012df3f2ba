#pragma once

#include "engine/creation/CreationSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalvento {

// `items` holds the text itself as its only element when called. On return it
// holds the bracketed parts of `text`, brackets included, in order ("[M1] och
// [M2]" gives "[M1]", "[M2]"; "[a[b]c]" gives "[a[b]"); when the text has none
// it is unchanged.
void ExtractBracketTexts(const QString& text, QStringList& items);

// The items one raw text of a drawing contributes to the word list, after the
// bracket, prefix and tag tests, prefix removal, trimming, the numeric and
// length tests: none when the text is not gathered. `tag` is the attribute's
// tag, or nothing for TEXT and MTEXT entities (no tag test).
QStringList gatheredItems(const QString& rawText, const std::optional<QString>& tag,
                          const CreationSettings& settings);

} // namespace kalvento
