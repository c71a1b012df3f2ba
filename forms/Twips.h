#pragma once

class QWidget;

namespace kalvento {

// Window geometry is kept in twips (1/1440 inch). They convert to pixels at
// the primary screen's logical DPI: 15 twips per pixel at 96 DPI.
double twipsPerPixel();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// A control's left, top, width and height in twips, from its parent's corner;
// a form lays its controls out from a table of these.
struct TwipsRect {
    int left, top, width, height;
};
void placeTwips(QWidget* control, const TwipsRect& rect);

} // namespace kalvento
