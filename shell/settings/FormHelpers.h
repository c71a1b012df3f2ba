#pragma once

#include <QColor>
#include <QFont>
#include <QtGlobal>

class QWidget;

namespace kalvento {

// Places a control from its design values in twips.
void placeTwips(QWidget* control, int left, int top, int width, int height);

// The forms' font, Tahoma at the given point size.
QFont tahoma(double pointSize, bool bold = false);

// The colour of a control's text (and of a frame's caption).
void setForeColor(QWidget* control, const QColor& color);

// Gives the form and every control whose name does not begin (in lower case)
// with one of the prefixes of buttons, text boxes, images, lines and the like
// the theme colour plus `offset`, added to the colour value as a number.
void ColorControlsByPrefix(QWidget* form, qint16 offset);

} // namespace kalvento
