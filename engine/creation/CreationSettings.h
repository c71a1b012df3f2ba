#pragma once

#include <QString>

namespace kalvento {

// The nine settings the word-list creation job reads from section "Settings"
// when it starts; a value that does not convert reads as 0.
struct CreationSettings {
    QString blockNameFilter;
    QString stringPrefix;
    QString tagFilter;
    QString pageBlock;
    QString pageTag;
    qint16 minLengthExport = 0; // signed 16-bit; missing, not a number or out of range: 0
    float texts = 0;            // single precision; missing or not a number: 0
    qint16 ignoreNumeric = 0;   // "0" + the text as a 16-bit number
    qint16 bracketExport = 0;   // "0" + the text as a 16-bit number

    bool processesTexts() const { return texts > 0; }
    // Line 3 of the progress window shows from 1 up, so a value such as 0.5
    // runs the text pass with the line hidden.
    bool showsTextLine() const { return texts >= 1; }
    bool ignoresNumericTexts() const { return ignoreNumeric != 0; }
    bool bracketMode() const { return bracketExport == 1; }
};

CreationSettings readCreationSettings(const QString& iniFile);

// The text as a single-precision number, by the rule of isNumericText; 0 when
// it is not a number or lies beyond the single-precision range.
float toSingleOrZero(const QString& text);

// Whether the whole text is a number as the user's locale writes one: sign,
// digits, the locale's decimal and thousands separators, an exponent ("E",
// either case); a decimal point counts as well. The empty text, infinities
// and NaN are not numeric.
bool isNumericText(const QString& text);

} // namespace kalvento
