/*
 * Names, creates and clears away the files that a save puts beside its target. SideFiles derives
 * the folder and a common stem from the target path; createTemporary and removeLeftovers both
 * build on that stem and meet through flock, where a locked file counts as in use. TemporaryFile
 * owns one such file: its destructor unlinks it unless renameTo has put it in place and emptied
 * the path.
 */
#include "platform/fileio/SideFiles.h"

#include "platform/fileio/SaveFailure.h"
#include "platform/fileio/WriteFaults.h"

#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace kalvento::fileio {

namespace {

constexpr int RandomLetters = 6;
constexpr int NameTries = 100;
// The longest ending after the stem: "keep-" and 16 hex digits.
constexpr qsizetype LongestEnding = 21;
constexpr qsizetype NameLimit = 255;
const QByteArray StemEnding = ".kalvento-";

// The check on letters and digits keeps kept copies out of the cleanup: "keep-a" (inode 10) also
// has six characters, but its hyphen is refused.
bool isRandomPart(QByteArrayView text)
{
    if (text.size() != RandomLetters)
        return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

QByteArray randomPart()
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part;
    for (int i = 0; i < RandomLetters; ++i)
        part += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return part;
}

// Removes one file that a killed save left, unless a running save holds it.
void removeIfAbandoned(const QByteArray& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that bears such a name; fstat then turns
    // away whatever is not a regular file.
    const FileHandle handle = FileHandle::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    struct stat info {};
    if (!handle.isOpen() || ::fstat(handle.fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if (::flock(handle.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return; // a save is writing it
    // Checked under the lock, because the name may have been renamed away or given to another file
    // since the open.
    if (namesFile(path, handle.fd()))
        ::unlink(path.constData());
}

} // namespace

SideFiles::SideFiles(const QByteArray& target) : m_target(target), m_folder(folderOf(target))
{
    QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    // Counted in bytes: 255 - 1 - 10 - 21 leaves 223 for the name, so the dot, the stem's ending
    // and the longest "keep-" ending still fit.
    name.truncate(NameLimit - 1 - StemEnding.size() - LongestEnding);
    m_stem = '.' + name + StemEnding;
}

QByteArray SideFiles::keepPath(ino_t inode) const
{
    return m_folder + '/' + m_stem + "keep-" + QByteArray::number(quint64(inode), 16);
}

FileHandle SideFiles::createTemporary(mode_t mode, QByteArray* path) const
{
    if (faultInjected(WriteStep::Open, m_target))
        failWith(QStringLiteral("cannot create a temporary file beside"), m_target, EIO);
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        const QByteArray candidate = m_folder + '/' + m_stem + randomPart();
        FileHandle handle =
            FileHandle::open(candidate, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (!handle.isOpen()) {
            if (errno == EEXIST)
                continue;
            failWith(QStringLiteral("cannot create a temporary file beside"), m_target, errno);
        }
        // Between its creation and the lock another save may have taken the
        // new file for a leftover and removed it: then it is made anew. (A
        // file system without locks leaves the file unguarded.)
        const bool taken = ::flock(handle.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!taken && namesFile(candidate, handle.fd())) {
            *path = candidate;
            return handle;
        }
    }
    failWith(QStringLiteral("cannot create a temporary file beside"), m_target, EEXIST);
}

void SideFiles::removeLeftovers() const
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(m_folder.constData()), ::closedir);
    if (!folder)
        return;
    // Names are gathered first and removed afterwards, so the folder does not change while readdir
    // goes through it.
    QList<QByteArray> found;
    while (const dirent* entry = ::readdir(folder.get())) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith(m_stem) && isRandomPart(name.sliced(m_stem.size())))
            found.append(name.toByteArray());
    }
    for (const QByteArray& name : found)
        removeIfAbandoned(m_folder + '/' + name);
}

TemporaryFile::TemporaryFile(const SideFiles& side, mode_t mode)
    : m_handle(side.createTemporary(mode, &m_path))
{
}

TemporaryFile::~TemporaryFile()
{
    discard();
}

void TemporaryFile::renameTo(const QByteArray& target, const QByteArray& folder)
{
    if (::rename(m_path.constData(), target.constData()) != 0)
        failWith(QStringLiteral("cannot replace"), target, errno);
    // From here the file is the target's content: with the path empty, the destructor cannot
    // unlink it, even when syncFolder throws.
    m_path.clear();
    syncFolder(folder);
}

void TemporaryFile::discard()
{
    // Unlinked before the handle closes, so the lock lasts until the name is gone. An empty path
    // makes a second call harmless.
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
    m_path.clear();
    m_handle.reset();
}

} // namespace kalvento::fileio
