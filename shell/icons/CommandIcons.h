#pragma once

#include <QIcon>
#include <QString>

namespace kalvento {

// The pictures of the image list imlToolbarIcons: one icon per command id
// text ("911", "401", "301", "302", "305", "100", "303", "304", "901", "902",
// "451", "101"). A control takes the icon whose key equals its id; other keys
// give a null icon.
QIcon toolbarIcon(const QString& key);
QIcon toolbarIcon(int commandId);
QStringList toolbarIconKeys();

// The program's icon (imgIcon) and the drawing list's icons (imgDwg, imgDXF).
QIcon programIcon();
QIcon dwgIcon();
QIcon dxfIcon();

} // namespace kalvento
