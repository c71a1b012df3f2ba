#pragma once

#include <QString>

namespace kalvento::sheet {

// A number as a spreadsheet's "General" format shows it in a standard-width
// column: at most 11 characters of digits and point (the sign comes extra),
// no trailing zeros, and scientific notation ("1.23457E+11", "1E-10") when
// the plain form would not fit. The decimal separator is ".".
QString formatGeneral(double value);

} // namespace kalvento::sheet
