/*
 * Shows the palette picture inside a thin frame and reports mouse releases as points in twips.
 * Drawing and clicking both measure from the top-left corner of contentsRect(), so the frame's
 * pixel is left out of both and a click lands on the cell drawn there.
 */
#include "shell/colormap/ColorPicture.h"

#include "forms/Twips.h"
#include "shell/colormap/PaletteGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kalvento {

ColorPicture::ColorPicture(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

QPointF ColorPicture::twipsAt(QPointF widgetPosition) const
{
    // A point counts as the pixel it falls in, the same pixel whose colour the
    // picture shows there.
    const QPoint origin = contentsRect().topLeft();
    const double x = std::floor(widgetPosition.x()) - origin.x();
    const double y = std::floor(widgetPosition.y()) - origin.y();
    const double twips = twipsPerPixel();
    return {x * twips, y * twips};
}

void ColorPicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    const double twips = twipsPerPixel();
    // paletteImage() works pixel by pixel, so its result is kept until the size or the resolution
    // changes.
    if (m_picture.size() != area.size() || m_pictureTwipsPerPixel != twips) {
        m_picture = paletteImage(area.size(), twips);
        m_pictureTwipsPerPixel = twips;
    }
    QPainter painter(this);
    painter.drawImage(area.topLeft(), m_picture);
}

void ColorPicture::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT mouseReleased(event->button(), twipsAt(event->position()));
}

} // namespace kalvento
