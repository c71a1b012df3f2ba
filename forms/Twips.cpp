/*
 * Converts between twips and pixels at a DPI read anew on each call, and places widgets by such
 * measures.
 */
#include "forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace kalvento {

double twipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // At 144 DPI this gives 10; a DPI of zero or less counts as 96.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int twipsToPixels(double twips)
{
    // Rounds to the nearest pixel: 50 twips at 96 DPI are 3.33 pixels and give 3.
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

double pixelsToTwips(int pixels)
{
    return pixels * twipsPerPixel();
}

void placeTwips(QWidget* control, const TwipsRect& rect)
{
    control->setGeometry(twipsToPixels(rect.left), twipsToPixels(rect.top),
                         twipsToPixels(rect.width), twipsToPixels(rect.height));
}

} // namespace kalvento
