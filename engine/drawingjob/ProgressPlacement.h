#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace kalvento {

class ProgressWindow;

// Where the progress window goes, in twips, from the main window's left, top,
// width and height and the progress window's own size:
//   top  = (main top + main height) / 2 - own height / 2
//   left = (main left + main width) / 2 - own width / 2
QPointF progressWindowPosition(const QRectF& mainWindowTwips, const QSizeF& ownSizeTwips);

// Places `window` over the installed main window by that rule.
void PlaceProgressWindow(ProgressWindow& window);

} // namespace kalvento
