#include "engine/text/TranslateText.h"

#include "engine/text/PartTranslation.h"
#include "engine/text/TranslationMatcherText.h"
#include "engine/text/TranslationPartMatcher.h"
#include "engine/text/TranslationTable.h"
#include "engine/text/TranslationWholeTextMatcher.h"

#include <QLocale>

#include <algorithm>

namespace kalvento {

namespace {

// The switch is set only by a text that reads as the number 1 ("1", " 1",
// "1.0"); anything else, a text that is no number included, leaves it off.
bool isSet(const QString& singleTranslation)
{
    // Settings files hold "1" or "0"; only other texts need a conversion.
    if (singleTranslation == u"1")
        return true;
    if (singleTranslation.isEmpty() || singleTranslation == u"0")
        return false;
    bool ok = false;
    const double value =
        QLocale::c().toDouble(matching::trimSpaces(singleTranslation).toString(), &ok);
    return ok && value == 1.0;
}

// Below this length a text is searched whole again after each replacement:
// cheaper than setting up the incremental walk, and most drawing texts are
// this short.
constexpr qsizetype ShortText = 256;

// With single translation only the first pair that occurs acts. Where one of
// the first few pairs occurs, searching for their sources one by one finds it
// sooner than a pass of the automaton over a long text.
constexpr qsizetype SearchedOneByOne = 16;

bool translateFirstOnly(QString& text, const TranslationTable& table)
{
    const QString key = matching::caseKey(text);
    const qsizetype oneByOne = std::min(table.size(), SearchedOneByOne);
    qsizetype pair = -1;
    for (qsizetype i = 0; i < oneByOne && pair < 0; ++i) {
        if (matching::takesPart(table.at(i)) && key.contains(matching::caseKey(table.at(i).Source)))
            pair = i;
    }
    if (pair < 0)
        pair = table.partMatcher().firstMatch(text, oneByOne);
    if (pair < 0)
        return false;
    text = matching::replaceIgnoringCase(text, key, table.at(pair).Source, table.at(pair).Target);
    return true;
}

} // namespace

bool TranslateText(QString& text, const QString& singleTranslation, qint16 exact,
                   const TranslationTable& Translations)
{
    if (exact == 1) {
        const qsizetype pair = Translations.wholeTextMatcher().firstMatch(text);
        if (pair < 0)
            return false;
        text = Translations.at(pair).Target;
        return true;
    }

    const bool stopAtFirst = isSet(singleTranslation);
    const TranslationPartMatcher& matcher = Translations.partMatcher();
    if (text.size() >= ShortText) {
        if (stopAtFirst)
            return translateFirstOnly(text, Translations);
        return matching::translateParts(text, Translations.pairs(), matcher, stopAtFirst);
    }

    // Pairs act in table order; each later pair sees the text as the earlier
    // ones left it, so after every replacement the text is searched again,
    // for the pairs after the one that acted.
    bool hit = false;
    for (qsizetype pair = matcher.firstMatch(text, 0); pair >= 0;
         pair = matcher.firstMatch(text, pair + 1)) {
        text = matching::replaceIgnoringCase(text, Translations.at(pair).Source,
                                             Translations.at(pair).Target);
        if (stopAtFirst)
            return true;
        hit = true;
    }
    return hit;
}

} // namespace kalvento
