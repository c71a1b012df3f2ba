/*
 * One stat call decides: any existing entry counts as available, and on failure errno separates
 * absence from an unreachable place.
 */
#include "shell/mainwindow/FolderAvailability.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace kalvento {

bool isFolderAvailable(const QString& folder)
{
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) == 0)
        return true;
    return errno == ENOENT || errno == ENOTDIR;
}

} // namespace kalvento
