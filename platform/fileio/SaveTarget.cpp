/*
 * Turns a path into the system's bytes: canonical when the file exists, otherwise absolute, so a
 * dangling link yields its own path.
 */
#include "platform/fileio/SaveTarget.h"

#include <QFile>
#include <QFileInfo>

namespace kalvento::fileio {

QByteArray saveTargetPath(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.exists() ? info.canonicalFilePath() : QString();
    return QFile::encodeName(real.isEmpty() ? info.absoluteFilePath() : real);
}

} // namespace kalvento::fileio
