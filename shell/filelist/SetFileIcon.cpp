/*
 * Keeps one shared icon: SetFileIcon replaces it by file ending, and callers read or assign it
 * through the reference CurrentIcon returns.
 */
#include "shell/filelist/SetFileIcon.h"

#include "shell/icons/CommandIcons.h"

namespace kalvento {

QIcon& CurrentIcon()
{
    static QIcon icon;
    return icon;
}

void SetFileIcon(const QString& fileName)
{
    const QString ending = fileName.right(3).toUpper();
    if (ending == QLatin1String("DWG"))
        CurrentIcon() = dwgIcon();
    else if (ending == QLatin1String("DXF"))
        CurrentIcon() = dxfIcon();
}

} // namespace kalvento
