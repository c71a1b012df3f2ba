#include "forms/FormFont.h"

#include <QStringList>

namespace kalvento {

QFont formFont(double pointSize, bool bold)
{
    // The forms were laid out for Tahoma; where it is missing, a narrow face
    // keeps the captions within their controls.
    QFont font(QStringLiteral("Tahoma"));
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace kalvento
