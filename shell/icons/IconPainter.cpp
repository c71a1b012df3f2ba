/*
 * Renders paintings into multi-size icons and supplies the shapes they are put together from.
 * drawIcon scales a painter so that every painting works in the same 16 x 16 coordinates whatever
 * the pixel size. Apart from pencil, the shape functions leave their pen, brush or font set on the
 * painter, so a caller sets its own again before drawing further.
 */
#include "shell/icons/IconPainter.h"

#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace kalvento::icons {

QIcon drawIcon(const Painting& painting)
{
    QIcon icon;
    // The painting runs anew for each size instead of being enlarged, so edges stay sharp. The
    // scale goes from 1 to 4, which makes a 0.8 pen 0.8 pixels wide at 16 and 3.2 at 64.
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        painting(painter);
        // Painting must end before the pixmap is copied into the icon, as a pixmap should not be
        // shared while a painter is active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void sheet(QPainter& p, const QRectF& r, const QColor& fill)
{
    // The shorter side sets the fold, so an 11 x 13 sheet gets a corner of 3.3.
    const double fold = std::min(r.width(), r.height()) * 0.3;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(fill);
    p.drawPath(path);
    // Left open on purpose of the stroke: the fill closes it, while the slanted edge already has
    // its line from the sheet's outline.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(220, 220, 225));
    p.drawPath(corner);
}

void gridSheet(QPainter& p, const QRectF& r, const QColor& header)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 4), header);
    p.setPen(QPen(QColor(150, 160, 170), 0.6));
    // Stopping 0.5 short keeps rounding from adding a line on the bottom edge. With top 1.5 and
    // height 9 the lines lie at 3.75, 6 and 8.25.
    for (double y = r.top() + r.height() / 4; y < r.bottom() - 0.5; y += r.height() / 4)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    for (double x = r.left() + r.width() / 3; x < r.right() - 0.5; x += r.width() / 3)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(Qt::NoBrush);
    // The header fill and the grid lines have run over the first outline, so it is drawn again.
    p.drawRect(r);
}

void folder(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(150, 110, 20), 0.8));
    p.setBrush(QColor(240, 200, 90));
    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    back.lineTo(r.left(), r.top());
    back.lineTo(r.left() + r.width() * 0.4, r.top());
    back.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.2);
    back.lineTo(r.right(), r.top() + r.height() * 0.2);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(252, 222, 130));
    QPainterPath front;
    front.moveTo(r.left(), r.bottom());
    front.lineTo(r.left() + r.width() * 0.15, r.top() + r.height() * 0.4);
    // The front flap reaches a tenth of the width beyond the rectangle: from left 1.5 and width
    // 12.5 it extends to 15.25, so callers must leave room on the right.
    front.lineTo(r.right() + r.width() * 0.1, r.top() + r.height() * 0.4);
    front.lineTo(r.right(), r.bottom());
    front.closeSubpath();
    p.drawPath(front);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width)
{
    const QLineF line(from, to);
    const double head = width * 2.4;
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    // The shaft stops at the base of the head, otherwise its round end would stick out past the
    // tip. A width of 1.6 gives a head 3.84 long.
    const QPointF back = to - QPointF(std::cos(angle) * head, std::sin(angle) * head);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, back);
    // At right angles to the shaft; the head is 1.4 times as wide as it is long.
    const QPointF side(std::sin(angle) * head * 0.7, -std::cos(angle) * head * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to, back + side, back - side}));
}

void pencil(QPainter& p, QPointF tip, const QColor& body)
{
    p.save();
    p.translate(tip);
    // Negative angles turn counter-clockwise, so the pencil, laid out along the x axis from its
    // tip, rises to the right. Its length of 10.3 covers about 7.3 each way.
    p.rotate(-45);
    p.setPen(QPen(Outline, 0.6));
    p.setBrush(QColor(240, 210, 160));
    p.drawPolygon(QPolygonF({{0, 0}, {2.4, -1.2}, {2.4, 1.2}}));
    p.setBrush(body);
    p.drawRect(QRectF(2.4, -1.2, 6.5, 2.4));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(8.9, -1.2, 1.4, 2.4));
    p.restore();
}

void band(QPainter& p, const QRectF& r, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(r);
}

void letters(QPainter& p, const QRectF& r, const QString& text, int pixels, const QColor& color)
{
    QFont font(QStringLiteral("Sans"));
    // The size is in grid units because the painter is scaled: 8 becomes 32 pixels in the 64-pixel
    // icon.
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace kalvento::icons
