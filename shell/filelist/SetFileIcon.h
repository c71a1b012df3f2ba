#pragma once

#include <QIcon>
#include <QString>

namespace kalvento {

// The icon that SetFileIcon (and the IntelliCAD folder tree) leaves for the
// row being added.
QIcon& CurrentIcon();

// Sets CurrentIcon by the last three letters of a file name, compared in
// upper case: "DWG" gives the DWG drawing icon, "DXF" the DXF one; any other
// ending leaves CurrentIcon as it is.
void SetFileIcon(const QString& fileName);

} // namespace kalvento
