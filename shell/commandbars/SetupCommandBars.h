#pragma once

#include <QString>

namespace kalvento {

class CommandBars;

// The names of the toolbars.
inline const QString ToolBarStandard = QStringLiteral("Standard");
inline const QString ToolBarExecute = QStringLiteral("Utför");
inline const QString ToolBarThemes = QStringLiteral("Färgtema");

// Builds the main window's menus, toolbars, key bindings and status bar in
// `bars`. `programTitle` names the about box's menu item. The panes 998 and
// 999 show the current settings file and word list of the shared state.
void SetupCommandBars(CommandBars& bars, const QString& programTitle);

} // namespace kalvento
