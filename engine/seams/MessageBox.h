#pragma once

#include "platform/desktop/Desktop.h"

#include <QString>

namespace kalvento {

// Shows one of the program's message boxes through the desktop seam, owned by
// the main window. An empty title lets the box show the program's title.
desktop::Answer showMessageBox(const QString& text, desktop::Buttons buttons, desktop::Icon icon,
                               const QString& title = QString(), bool foreground = false);

} // namespace kalvento
