#pragma once

#include <QString>

namespace kalvento {

// The text of Init.reg: the layout of the command bars as SetupCommandBars
// builds them (the toolbars "Standard" and "Utför" shown, "Färgtema" hidden),
// in the registry editor's import form, for the settings store's layout
// section. Importing it gives the main window its default layout.
QString defaultLayoutRegText();

} // namespace kalvento
