#include "platform/fileio/TargetLock.h"

#include "platform/fileio/SaveFailure.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace kalvento::fileio {

namespace {

// Each round ends because another save replaced the file; so many in a row
// means something else is wrong.
constexpr int Rounds = 1000;

void lockWaiting(int fd, int operation)
{
    while (::flock(fd, operation) != 0 && errno == EINTR) {
    }
}

bool missing(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) != 0 && errno == ENOENT;
}

} // namespace

TargetLock TargetLock::acquire(const QByteArray& path, Kind kind, WhenMissing whenMissing)
{
    const int access = kind == Kind::Exclusive ? O_RDWR : O_RDONLY;
    const int operation = kind == Kind::Exclusive ? LOCK_EX : LOCK_SH;
    for (int round = 0; round < Rounds; ++round) {
        TargetLock lock;
        lock.m_handle = FileHandle::open(path, access);
        if (lock.m_handle.isOpen()) {
            lockWaiting(lock.fd(), operation);
            if (!namesFile(path, lock.fd()))
                continue;
            lock.m_fileExists = true;
            return lock;
        }
        if (errno != ENOENT)
            failWith(QStringLiteral("cannot open"), path, errno);
        if (whenMissing == WhenMissing::LockNothing)
            return lock;
        // A folder that cannot be locked (some network file systems) leaves
        // the creation unguarded, as it was before.
        lock.m_handle = FileHandle::open(folderOf(path), O_RDONLY | O_DIRECTORY);
        if (lock.m_handle.isOpen())
            lockWaiting(lock.fd(), LOCK_EX);
        if (missing(path))
            return lock;
    }
    failWith(QStringLiteral("cannot lock"), path, EAGAIN);
}

} // namespace kalvento::fileio
