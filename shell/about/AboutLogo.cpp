/*
 * Paints the about box's picture in layers on one pixmap: a vertical gradient, then a line
 * drawing, then the product name in white. The drawing is given in fractions of the picture and
 * stretched by scaling the painter. The name is laid out in real pixels, so that scaling has to be
 * undone before the text is drawn.
 */
#include "shell/about/AboutLogo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

const QColor kDeepBlue(16, 42, 92);
const QColor kLightBlue(58, 110, 180);
const QColor kAmber(240, 168, 40);

// The sheet with its title block and a few lines of text, in a unit square.
void paintSheet(QPainter& painter)
{
    painter.setPen(QPen(kDeepBlue, 0.012));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0.18, 0.08, 0.56, 0.56));
    painter.drawRect(QRectF(0.48, 0.52, 0.26, 0.12)); // title block

    painter.setPen(QPen(kLightBlue, 0.03, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 4; ++line) {
        const double y = 0.18 + line * 0.08;
        painter.drawLine(QPointF(0.25, y), QPointF(line % 2 ? 0.52 : 0.62, y));
    }

    // The turn from one language into another.
    painter.setPen(QPen(kAmber, 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this one
    // starts at the top and runs 240 degrees clockwise.
    painter.drawArc(QRectF(0.58, 0.2, 0.3, 0.3), 90 * 16, -240 * 16);
    painter.setBrush(kAmber);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({{0.66, 0.46}, {0.76, 0.5}, {0.67, 0.56}}));
}

} // namespace

QPixmap aboutLogo(QSize size, const QString& productName)
{
    QPixmap logo(size);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, kLightBlue);
    background.setColorAt(1, kDeepBlue);
    painter.fillRect(logo.rect(), background);

    painter.save();
    painter.scale(size.width(), size.height());
    paintSheet(painter);
    painter.restore();

    QFont font(u"Tahoma"_s);
    font.setBold(true);
    font.setPixelSize(qMax(1, size.height() / 7));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The band runs from 70 % to 95 % of the height. At a height of 140 the letters are 20 pixels
    // high in a band 35 high that starts at 98.
    const QRect nameArea(0, size.height() * 70 / 100, size.width(), size.height() * 25 / 100);
    painter.drawText(nameArea, Qt::AlignCenter, productName);
    return logo;
}

} // namespace kalvento
