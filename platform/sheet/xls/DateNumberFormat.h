#pragma once

#include <QString>

#include <cstdint>

namespace kalvento::sheet {

// What a cell's number format makes of a number: a plain number, or a
// point in time that the cell shows as a date, a time of day or both.
enum class NumberShape { Plain, Date, Time, DateTime };

// The shape of the built-in number format `index`, or of the workbook's own
// format `code` (a FORMAT record's text; empty for a built-in format). A code
// is a date when it holds a year or day field, or a month field without an
// hour or second beside it; it shows a time when it holds an hour or a
// second. Quoted and escaped text and bracketed sections do not count.
NumberShape numberShape(uint16_t index, const QString& code);

// A number as a cell of `shape` shows it: "2024-03-01", "13:45:00" or
// "2024-03-01 13:45:00" for dates counted in days from the workbook's epoch
// (1900, with its phantom 29 February, or 1904), otherwise the General form.
// Negative or out-of-range dates show as plain numbers.
QString numberText(double value, NumberShape shape, bool dates1904);

} // namespace kalvento::sheet
