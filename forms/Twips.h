#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kalvento {

// Window geometry is kept in twips (1/1440 inch). They convert to pixels at
// the primary screen's logical DPI: 15 twips per pixel at 96 DPI.
double twipsPerPixel();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

} // namespace kalvento
