/*
 * Paints a two-tone separator line that lets mouse events through to whatever lies beneath it.
 */
#include "shell/about/EtchedLine.h"

#include <QPainter>

namespace kalvento {

EtchedLine::EtchedLine(int greyLength, int whiteLength, QWidget* parent)
    : QWidget(parent), m_greyLength(greyLength), m_whiteLength(whiteLength)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtchedLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(0, 0, m_whiteLength, 2, QColor(255, 255, 255));
    // Drawn second, so that grey covers the white line's upper pixel row.
    painter.fillRect(0, 0, m_greyLength, 1, QColor(128, 128, 128));
}

} // namespace kalvento
