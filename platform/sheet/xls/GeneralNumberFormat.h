#pragma once

#include <QString>

namespace kalvento::sheet {

// A number of a cell without a date or time format, as text: the shortest
// text that gives the same number back, with at most 15 significant digits
// (a spreadsheet's precision; beyond them the number is rounded), and the
// user's decimal separator (the default locale's). Whole numbers below 10^15
// are written out in full ("123456789012"); larger numbers and those below
// 0.0001 take an exponent ("1E+20", "1,5E-10"). Not a number or infinite:
// "#NUM!".
QString formatGeneral(double value);

} // namespace kalvento::sheet
