/*
 * Turns a plain-text label into a link that emits one signal, either on a left click or on the
 * release of any button.
 */
#include "shell/about/LinkLabel.h"

#include <QMouseEvent>

namespace kalvento {

LinkLabel::LinkLabel(Trigger trigger, QWidget* parent) : QLabel(parent), m_trigger(trigger)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label never activates it, but a left release still clears the
    // remembered press.
    const bool over = rect().contains(event->position().toPoint());
    const bool leftClick = m_leftPressed && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    QLabel::mouseReleaseEvent(event);
    if (over && (m_trigger == Trigger::AnyButtonRelease || leftClick))
        Q_EMIT activated();
}

} // namespace kalvento
