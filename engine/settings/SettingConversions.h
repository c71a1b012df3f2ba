#pragma once

#include <QString>

#include <optional>

namespace kalvento {

// How the jobs turn the texts of the settings file and of word-list cells
// into what they work with.

// Removes space characters (only U+0020) from both ends.
QString trimSpaces(const QString& text);

// A text converted to a signed 16-bit whole number: blanks around it are
// allowed, a decimal number is rounded half to even, a text that is empty, not
// a number or out of range gives nothing.
std::optional<qint16> toInt16(const QString& text);

// As toInt16, with 0 for a text that does not convert ("Texts" is read so).
qint16 toInt16OrZero(const QString& text);

// "0" followed by the text, converted as toInt16OrZero: "" reads as 0 and "1"
// as 1 ("Exact" and the word-list job's switches are read so).
qint16 zeroPrefixedInt16(const QString& text);

} // namespace kalvento
