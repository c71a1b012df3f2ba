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

// ColorControlsByPrefix, the other routine of this module, is one of the
// forms kit's routines (forms/FormColors.h).

} // namespace kalvento
