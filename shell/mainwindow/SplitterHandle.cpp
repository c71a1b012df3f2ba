/*
 * Lets the user drag a splitter by moving an outline while the handle itself stays put. A left
 * press starts the drag, moves shift the outline, and the left release hides it and emits dropped
 * with the screen position; resizing is left to the receiver.
 */
#include "shell/mainwindow/SplitterHandle.h"

#include <QMouseEvent>
#include <QRubberBand>

using namespace Qt::StringLiterals;

namespace kalvento {

SplitterHandle::SplitterHandle(QWidget* parent) : QLabel(u"H"_s, parent)
{
    setObjectName(u"picDrag"_s);
    setCursor(Qt::SizeHorCursor);
}

void SplitterHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    m_dragging = true;
    showOutline(event->globalPosition().toPoint());
    event->accept();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        showOutline(event->globalPosition().toPoint());
    QLabel::mouseMoveEvent(event);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    m_dragging = false;
    // Without a parent widget showOutline creates nothing, so a drag can end with no outline.
    if (m_outline)
        m_outline->hide();
    Q_EMIT dropped(event->globalPosition().toPoint());
    event->accept();
}

// The outline is as wide and as high as the visible part of the splitter.
void SplitterHandle::showOutline(const QPoint& globalPosition)
{
    QWidget* frame = parentWidget();
    if (!frame)
        return;
    if (!m_outline)
        m_outline = new QRubberBand(QRubberBand::Line, frame);
    const QPoint inFrame = frame->mapFromGlobal(globalPosition);
    // Centred on the pointer: a handle 5 wide at x 200 starts at 198. At least 2 pixels keep a
    // very narrow one visible.
    m_outline->setGeometry(inFrame.x() - width() / 2, 0, std::max(width(), 2), frame->height());
    m_outline->show();
    m_outline->raise();
}

} // namespace kalvento
