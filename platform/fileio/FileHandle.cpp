/*
 * Owns POSIX descriptors through a move-only handle and supplies the reading, writing and flushing
 * steps that the save code is built from. Both writing paths end in putAll, which either follows
 * the descriptor's position or an offset of its caller's. Most failures become a SaveFailure
 * through failWith, while copyContentOver returns the errno so that its caller can choose the
 * message or carry on.
 */
#include "platform/fileio/FileHandle.h"

#include "platform/fileio/SaveFailure.h"
#include "platform/fileio/WriteFaults.h"

#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace kalvento::fileio {

namespace {

constexpr qsizetype CopyChunk = 1 << 20;

// write(2) and pwrite(2) until all of it is taken; 0 or the errno.
int putAll(int fd, const char* data, qsizetype size, off_t* offset)
{
    while (size > 0) {
        // With an offset the descriptor's own position is neither used nor moved. If 100 bytes are
        // asked for and 60 taken, the next round asks for the remaining 40, with the offset 60
        // further on.
        const ssize_t done =
            offset ? ::pwrite(fd, data, size_t(size), *offset) : ::write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (done == 0)
            return EIO; // nothing taken and no reason given: never report success
        data += done;
        size -= done;
        if (offset)
            *offset += done;
    }
    return 0;
}

} // namespace

QString systemReason(int errorNumber)
{
    return qt_error_string(errorNumber);
}

void failWith(const QString& what, const QByteArray& path, int errorNumber)
{
    // The three values go in with a single arg call, so a percent sign in the path is not taken
    // for a placeholder.
    throw SaveFailure(QStringLiteral("%1 %2: %3")
                          .arg(what, QString::fromLocal8Bit(path), systemReason(errorNumber)),
                      errorNumber);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // Without this check a self-move would close the descriptor and leave the handle empty.
    if (this != &other) {
        reset();
        m_fd = other.release();
    }
    return *this;
}

FileHandle FileHandle::open(const QByteArray& path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return FileHandle(fd);
}

int FileHandle::release()
{
    // From here on the caller must close the descriptor; the handle is empty and its destructor
    // does nothing.
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void FileHandle::reset()
{
    if (m_fd >= 0) {
        // close may change errno, and a handle often goes while an earlier failure is still to be
        // reported.
        const int saved = errno;
        ::close(m_fd);
        errno = saved;
    }
    m_fd = -1;
}

bool namesFile(const QByteArray& path, int fd)
{
    struct stat atPath {};
    struct stat open {};
    // An inode number is unique only within one file system, so the device must match too.
    return ::lstat(path.constData(), &atPath) == 0 && ::fstat(fd, &open) == 0 &&
           atPath.st_dev == open.st_dev && atPath.st_ino == open.st_ino;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "a/b.txt" gives "a" and "b.txt" gives "."; "/b.txt" needs a case of its own, as left(0)
    // would be empty.
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

void writeAll(int fd, QByteArrayView data, const QByteArray& path)
{
    if (faultInjected(WriteStep::Write, path))
        failWith(QStringLiteral("cannot write"), path, EIO);
    if (const int error = putAll(fd, data.data(), data.size(), nullptr))
        failWith(QStringLiteral("cannot write"), path, error);
}

QByteArray readContent(int fd, const QByteArray& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        failWith(QStringLiteral("cannot read"), path, errno);
    if (!S_ISREG(info.st_mode))
        failWith(QStringLiteral("cannot read"), path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    // Read straight into the result, one byte beyond the size the file had,
    // so that a file that grew meanwhile is seen to have grown.
    QByteArray content(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes would look like
        // the end of the file. A file of 10 bytes that grows to 30 takes the buffer from 11 to 22
        // to 44, and the result is cut to 30.
        if (size == content.size())
            content.resize(content.size() * 2);
        const ssize_t got =
            ::pread(fd, content.data() + size, size_t(content.size() - size), off_t(size));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failWith(QStringLiteral("cannot read"), path, errno);
        }
        if (got == 0)
            break;
        size += got;
    }
    content.resize(size);
    return content;
}

int copyContentOver(int from, int to)
{
    const auto chunk = std::make_unique_for_overwrite<char[]>(CopyChunk);
    off_t offset = 0;
    while (true) {
        const ssize_t got = ::pread(from, chunk.get(), size_t(CopyChunk), offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        off_t at = offset;
        if (const int error = putAll(to, chunk.get(), qsizetype(got), &at))
            return error;
        offset += got;
    }
    // The cut comes after the copy: 3 bytes written over 10 would otherwise leave 7 old ones
    // behind. A return of 0 also means that the content has been flushed.
    if (::ftruncate(to, offset) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}

void syncToDisk(int fd, const QByteArray& path)
{
    if (::fsync(fd) != 0)
        failWith(QStringLiteral("cannot flush"), path, errno);
}

void syncFolder(const QByteArray& folder)
{
    const FileHandle handle = FileHandle::open(folder, O_RDONLY | O_DIRECTORY);
    if (handle.isOpen())
        ::fsync(handle.fd());
}

} // namespace kalvento::fileio
