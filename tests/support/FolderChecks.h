#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace kalvento::test {

// Every entry of a folder, hidden ones included (a save's temporary files
// start with a dot), sorted.
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives the file at `path` a second name.
inline bool hardLink(const QString& path, const QString& name)
{
    return ::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) == 0;
}

// A folder in the system temporary folder that other users can reach (the
// test root is private to the test's user), removed with this object.
class PublicFolder {
public:
    explicit PublicFolder(mode_t mode = 0755)
        : m_dir(QDir::tempPath() + QStringLiteral("/kalvento-public-XXXXXX"))
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), mode);
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace kalvento::test
