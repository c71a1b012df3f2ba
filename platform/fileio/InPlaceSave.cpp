/*
 * Writes new content into an existing file, with its old content held in a kept copy until the
 * outcome is settled. The copy's mere presence marks an unfinished save, which hasKeptCopy detects
 * and recoverInterruptedSave undoes. The order is therefore fixed: mappings are detached, the copy
 * is completed, the file is written and flushed, and only then is the copy removed.
 */
#include "platform/fileio/InPlaceSave.h"

#include "platform/fileio/ContentWriter.h"
#include "platform/fileio/FileHandle.h"
#include "platform/fileio/FileIdentity.h"
#include "platform/fileio/FileMapping.h"
#include "platform/fileio/SaveFailure.h"
#include "platform/fileio/SideFiles.h"
#include "platform/fileio/WriteFaults.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvento::fileio {

namespace {

QByteArray keepPathOf(const SideFiles& side, int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        failWith(QStringLiteral("cannot examine"), side.target(), errno);
    return side.keepPath(info.st_ino);
}

// The kept copy is written under a temporary name and renamed once it is
// complete and flushed: a file under the kept copy's name always holds the
// whole old content.
void keepOldContent(const SideFiles& side, int fd, const FileIdentity& identity,
                    const QByteArray& keep)
{
    TemporaryFile copy(side, S_IRUSR | S_IWUSR);
    identity.tryShareWith(copy.fd());
    if (const int error = copyContentOver(fd, copy.fd()))
        failWith(QStringLiteral("cannot keep a copy of"), side.target(), error);
    copy.renameTo(keep, side.folder());
}

// Writes the kept copy back over the file; 0 or the errno of the failure.
int putBack(const QByteArray& keep, int fd)
{
    try {
        // During recovery this is the first detaching; after a failed save, mappings already made
        // private no longer match the file and are passed over.
        keepMappingsOf(fd);
    } catch (const SaveFailure& failure) {
        // A failure without a number must not come out as 0, which means success here.
        return failure.errorNumber() != 0 ? failure.errorNumber() : EIO;
    }
    // A symbolic link under the kept copy's name is refused, so its target is never copied into
    // the file.
    const FileHandle copy = FileHandle::open(keep, O_RDONLY | O_NOFOLLOW);
    if (!copy.isOpen())
        return errno;
    return copyContentOver(copy.fd(), fd);
}

void writeNewContent(const SideFiles& side, int fd,
                     const std::function<bool(const PieceSink&)>& produce)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        failWith(QStringLiteral("cannot write"), side.target(), errno);
    const qint64 size = writeProduced(fd, side.target(), produce);
    // An injected fault at this point strikes when the new bytes are written but the old tail is
    // not yet cut, so the put-back has real work to do.
    if (faultInjected(WriteStep::Commit, side.target()))
        failWith(QStringLiteral("cannot replace"), side.target(), EIO);
    // New content of 4 bytes over an old 10 leaves 6 stale bytes until this cut.
    if (::ftruncate(fd, off_t(size)) != 0)
        failWith(QStringLiteral("cannot write"), side.target(), errno);
    syncToDisk(fd, side.target());
}

void removeKeptCopy(const SideFiles& side, const QByteArray& keep)
{
    ::unlink(keep.constData());
    // Makes the removal last through a crash; a copy that came back would make the next reader put
    // the old content over the new.
    syncFolder(side.folder());
}

} // namespace

void saveInPlace(const SideFiles& side, int fd, const FileIdentity& identity,
                 const std::function<bool(const PieceSink&)>& produce)
{
    const QByteArray keep = side.keepPath(identity.inode());
    // The new content may be produced from a mapping of this very file.
    keepMappingsOf(fd);
    // Stands outside the try block because the file is still untouched: a failure here needs no
    // put-back.
    keepOldContent(side, fd, identity, keep);
    try {
        writeNewContent(side, fd, produce);
    } catch (const SaveFailure& failure) {
        // If the put-back fails too, the copy is left where it is, so that a later recovery can
        // try again, and the message names it.
        if (const int error = putBack(keep, fd))
            throw SaveFailure(failure.text() +
                              QStringLiteral("; the old content could not be put back (%1) and "
                                             "is kept in %2")
                                  .arg(systemReason(error), QString::fromLocal8Bit(keep)));
        removeKeptCopy(side, keep);
        throw;
    }
    removeKeptCopy(side, keep);
    identity.tryRestoreModeOf(fd);
}

bool hasKeptCopy(const SideFiles& side, int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && ::lstat(side.keepPath(info.st_ino).constData(), &info) == 0;
}

void recoverInterruptedSave(const SideFiles& side, int fd)
{
    const QByteArray keep = keepPathOf(side, fd);
    struct stat info {};
    // No kept copy means that no save was cut short, or that someone else has already undone it.
    if (::lstat(keep.constData(), &info) != 0)
        return;
    if (const int error = putBack(keep, fd))
        failWith(QStringLiteral("cannot put back the content of an interrupted save of"),
                 side.target(), error);
    removeKeptCopy(side, keep);
}

} // namespace kalvento::fileio
