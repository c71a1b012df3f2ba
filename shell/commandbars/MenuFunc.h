#pragma once

#include "shell/commandbars/CommandBars.h"

#include <QString>

class QAction;
class QWidget;

namespace kalvento {

// Adds one control of `kind`, `id` and `caption` at the end of `bar`, then
// sets, in this order, its separator, its tooltip, its display style and its
// category, and returns it.
QAction* AddCommandBarControl(CommandBars& bars, QWidget* bar, CommandBars::ControlKind kind,
                              int id, const QString& caption, bool beginGroup,
                              const QString& tooltip, CommandBars::ButtonStyle style,
                              const QString& category);

// Gives a form and most of its controls the theme colour (ThemeBackColor plus
// `offset`, added to the colour value as a number): every control whose
// objectName does not begin, in lower case, with one of the prefixes of
// controls that keep their own colour (command buttons, text boxes, images,
// lines and the like).
void ColorControlsByPrefix(QWidget* form, qint16 offset);

// Whether a control of this name keeps its own colour.
bool keepsOwnColor(const QString& controlName);

} // namespace kalvento
