#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace kalvento {

// The colour a control's background is drawn in: its palette's window colour,
// which passes on to every child that has none of its own.
void setBackColor(QWidget* control, const QColor& color);

// The colour of a control's text (and of a frame's caption).
void setForeColor(QWidget* control, const QColor& color);

// Whether a control of the settings dialog or the about box takes the theme
// colour: unless its name, in lower case, begins with one of "cmd", "sli",
// "txt", "img", "lin", "cbo", "com", "fg_", "sta", "mnu", "fgf", "fgs", "fgt",
// "fgd", "tim", "sys", "tra", "pop" or "tab".
bool takesThemeColor(const QString& controlName);

// Gives the form and every control that takes the theme colour by that rule
// the theme colour plus `offset`, added to the colour value as a number. Qt's
// own inner widgets (without a name, or with one beginning with "qt_") are
// left alone.
void ColorControlsByPrefix(QWidget* form, qint16 offset);

} // namespace kalvento
