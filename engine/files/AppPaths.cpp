#include "engine/files/AppPaths.h"

#include <QCoreApplication>

namespace kalvento {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString applicationFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setApplicationFolderForTesting(const QString& folder)
{
    overrideFolder() = folder;
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace kalvento
