#pragma once

#include "shell/StatusPanes.h"

namespace kalvento {

// The command ids that the menus, toolbars, keys and popups carry. What each
// does is the dispatcher's business; ids it does not know do nothing.
namespace CommandId {
inline constexpr int Menu = 0; // a popup (a menu that opens a sub-bar)
inline constexpr int Exit = 100;
inline constexpr int ThemeOfficeXP = 130;
inline constexpr int ThemeStandard = 131;
inline constexpr int ThemeOffice2003 = 132;
inline constexpr int ThemeNormalXP = 133;
inline constexpr int ThemeOffice2007 = 135;
inline constexpr int ThemeVisualStudio2005 = 143;
inline constexpr int EditWordList = 301;
inline constexpr int EditSettings = 302;
inline constexpr int ChooseWordList = 303;
inline constexpr int CreateWordList = 304;
inline constexpr int ChooseSettingsFile = 305;
inline constexpr int TranslateDrawings = 401;
inline constexpr int ResetLayout = 600;
inline constexpr int About = 601;
inline constexpr int SelectAll = 901;
inline constexpr int DeselectAll = 902;
inline constexpr int Refresh = 911;
// The command bars' own toolbar list: they list the toolbars in its place.
inline constexpr int ToolbarList = 59392;
} // namespace CommandId

// The ids of the status-bar panes.
namespace PaneId {
inline constexpr int Message = 0;
inline constexpr int SettingsFile = StatusPaneId::SettingsFile; // 998
inline constexpr int WordList = StatusPaneId::WordList;         // 999
inline constexpr int CapsLock = 59137;
inline constexpr int NumLock = 59138;
inline constexpr int ScrollLock = 59139;
} // namespace PaneId

} // namespace kalvento
