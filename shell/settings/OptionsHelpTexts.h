#pragma once

#include <QString>
#include <QStringList>

namespace kalvento {

// The settings dialog's help texts: what lblHelp shows while a field has the
// focus. The controls that have one, in tab order.
QStringList optionsHelpControls();

// The help text of a control; empty for a control without one.
QString optionsHelpText(const QString& controlName);

} // namespace kalvento
