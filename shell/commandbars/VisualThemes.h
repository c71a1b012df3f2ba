#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace kalvento {

// The six visual themes of the command bars. The theme number (0 to 5) is what
// the store keeps; the command id is what the theme's menu item and toolbar
// button carry. The ids are not in theme order.
struct VisualTheme {
    int number;
    int commandId;
    QString caption;
    quint32 backColor;                  // the theme colour (the command bars' colour 30), 0xRRGGBB
    quint32 barTop, barBottom;          // toolbar and menu bar gradient
    quint32 highlight, highlightBorder; // a control under the pointer
    quint32 menuFace;
};

inline constexpr int ThemeCount = 6;
inline constexpr int DefaultTheme = 2;

// Theme `number`, or the default theme when the number is out of range.
const VisualTheme& visualTheme(int number);
// The theme whose control carries `commandId`; -1 when no theme does.
int themeNumberOfCommand(int commandId);

// Gives a main window the theme's look: its palette takes the theme colour and
// its menu bar, toolbars, menus and status bar the theme's style sheet.
void applyVisualTheme(QWidget* window, int number);

} // namespace kalvento
