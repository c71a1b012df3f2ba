/*
 * Finds the folders for the program's own files and for the user's scratch files, and joins paths.
 * The application folder comes from Qt unless an override is set. A scratch folder is accepted
 * only after its type, owner and mode have been checked.
 */
#include "engine/files/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvento {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

// A folder itself (not a link to one), owned by the user.
bool isOwnFolder(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// As isOwnFolder, but group and others must have no permissions either: 0700 passes, while 0750
// fails because 0750 & 077 leaves 050.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Lets a failing step set the message and return the empty path in one statement; a null error
// drops the message.
QString failed(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return {};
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

QString privateTempFolder(QString* error)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QFile::decodeName(runtime);

    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/kalvento-" +
                           QByteArray::number(qulonglong(::geteuid()));
    const QString shown = QFile::decodeName(own);
    // EEXIST is no failure, since the folder may remain from an earlier run; the checks below
    // decide whether it is accepted.
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return failed(error, QStringLiteral("%1: %2").arg(shown, qt_error_string(errno)));
    // Must come before chmod, which would follow a link to its target; lstat looks at the link
    // itself and so refuses it.
    if (!isOwnFolder(own))
        return failed(error, QStringLiteral("%1 is not a folder of this user").arg(shown));
    if (!isPrivateFolder(own) && ::chmod(own.constData(), 0700) != 0)
        return failed(error, QStringLiteral("%1: %2").arg(shown, qt_error_string(errno)));
    return shown;
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace kalvento
