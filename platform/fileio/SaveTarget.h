#pragma once

#include <QByteArray>
#include <QString>

namespace kalvento::fileio {

// The file that a save or read of `path` is about, as the system's bytes: an
// existing file by its real path (a symbolic link leads to the file it
// names, which is saved in its own folder), a new one by its absolute path.
QByteArray saveTargetPath(const QString& path);

} // namespace kalvento::fileio
