#include "engine/drawingjob/ProgressPlacement.h"

#include "engine/seams/MainWindowAccess.h"
#include "engine/seams/ProgressWindow.h"

namespace kalvento {

// The main window's top and left count half, as the program has always
// placed this window; it is centred only on a main window at the origin.
QPointF progressWindowPosition(const QRectF& mainWindowTwips, const QSizeF& ownSizeTwips)
{
    const double top =
        (mainWindowTwips.top() + mainWindowTwips.height()) / 2 - ownSizeTwips.height() / 2;
    const double left =
        (mainWindowTwips.left() + mainWindowTwips.width()) / 2 - ownSizeTwips.width() / 2;
    return {left, top};
}

void PlaceProgressWindow(ProgressWindow& window)
{
    const QPointF position =
        progressWindowPosition(mainWindow().geometryTwips(), window.sizeTwips());
    window.moveTwips(position.x(), position.y());
}

} // namespace kalvento
