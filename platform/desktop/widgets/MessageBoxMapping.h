#pragma once

#include "platform/desktop/Desktop.h"

#include <QMessageBox>

namespace kalvento::desktop {

// How the program's message boxes map onto QMessageBox.

// A box without a title of its own shows the program's title.
QString messageBoxTitle(const QString& title);

QMessageBox::Icon qtIcon(Icon icon);
QMessageBox::StandardButtons qtButtons(Buttons buttons);

// The first button of a set is the default one, as the program expects.
QMessageBox::StandardButton defaultButton(Buttons buttons);

// The answer for the button that closed the box. A box closed without one of
// its buttons answers Cancel when it has a Cancel button, else its first
// button.
Answer answerFor(QMessageBox::StandardButton clicked, Buttons buttons);

} // namespace kalvento::desktop
