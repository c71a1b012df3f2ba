#pragma once

#include <QFont>

namespace kalvento {

// The forms are designed in Tahoma 8.25 pt; a control with a font of its own
// uses the same family in another size or weight.
inline constexpr double FormFontSize = 8.25;
QFont formFont(double pointSize = FormFontSize, bool bold = false);

} // namespace kalvento
