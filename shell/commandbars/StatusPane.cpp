/*
 * Draws a status bar pane whose size follows a set width and not its text. The constructor and
 * later callers go through setWidth, which sets the limits that the size hints and the layout use.
 * Painting replaces the label's own, so that the icon and the shortened text share the area inside
 * the frame.
 */
#include "shell/commandbars/StatusPane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace kalvento {

namespace {
constexpr int IconSize = 16;
constexpr int Gap = 3;
constexpr int MinimumWidth = 24;
} // namespace

StatusPane::StatusPane(int id, int width, QWidget* parent) : QLabel(parent), m_id(id)
{
    setObjectName(QStringLiteral("pane%1").arg(id));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setWidth(width);
}

void StatusPane::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

// A pane takes its width where the status bar has room and gives way, down
// to a sliver, where it has not.
void StatusPane::setWidth(int width)
{
    m_width = width;
    // The smaller value keeps the minimum from exceeding the maximum: a width of 40 gives limits
    // of 24 and 40, a width of 10 gives 10 and 10.
    setMinimumWidth(std::min(width, MinimumWidth));
    setMaximumWidth(width);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateGeometry();
}

QSize StatusPane::sizeHint() const
{
    // Only the height comes from the label, so a long path does not widen the pane.
    return {m_width, QLabel::sizeHint().height()};
}

QSize StatusPane::minimumSizeHint() const
{
    return {minimumWidth(), QLabel::minimumSizeHint().height()};
}

void StatusPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    QRect area = contentsRect().adjusted(Gap, 0, -Gap, 0);
    if (!m_icon.isNull()) {
        // The + 1 makes up for center() rounding down: in an area 20 high from y = 0 the center is
        // 9, so the icon covers 2 to 17, with 2 pixels free on either side.
        const QRect iconRect(area.left(), area.center().y() - IconSize / 2 + 1, IconSize, IconSize);
        m_icon.paint(&painter, iconRect);
        // QRect::right() is the last column inside the rectangle, hence the + 1: an icon at 4 ends
        // at 19 and the text starts at 23.
        area.setLeft(iconRect.right() + 1 + Gap);
    }
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          shown, foregroundRole());
}

void StatusPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked(m_id);
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace kalvento
