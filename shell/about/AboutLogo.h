#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace kalvento {

// The about box's logo, painted at `size`: a drawing sheet whose texts turn
// into another language, over the product's name.
QPixmap aboutLogo(QSize size, const QString& productName);

} // namespace kalvento
