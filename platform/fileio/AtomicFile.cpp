/*
 * Saves files so that a failure leaves the old content available. Both public functions lock the
 * target, undo an earlier save that was cut short, clear its leftovers and then call save(). That
 * picks between a temporary file renamed over the target and a write into the file itself. Steps
 * report failure by throwing SaveFailure, which is turned into false and a text at the public
 * boundary; other exceptions, such as one from a caller's function, pass through.
 */
#include "platform/fileio/AtomicFile.h"

#include "platform/fileio/ContentWriter.h"
#include "platform/fileio/FileHandle.h"
#include "platform/fileio/FileIdentity.h"
#include "platform/fileio/InPlaceSave.h"
#include "platform/fileio/SaveFailure.h"
#include "platform/fileio/SaveTarget.h"
#include "platform/fileio/SideFiles.h"
#include "platform/fileio/TargetLock.h"
#include "platform/fileio/WriteFaults.h"

#include <cerrno>
#include <sys/stat.h>

namespace kalvento::fileio {

namespace {

using Producer = std::function<bool(const PieceSink&)>;

constexpr mode_t NewFileMode = 0666; // less the umask, as for any new file

// The order matters. The mode is restored after the content, since writing can clear set-id bits,
// and before the flush, so that the flush covers it too. The rename comes last, so the target's
// name does not refer to content that has yet to reach the disk.
void writeAndRename(TemporaryFile& temp, const SideFiles& side, const Producer& produce,
                    const FileIdentity* identity)
{
    writeProduced(temp.fd(), side.target(), produce);
    if (identity)
        identity->restoreModeOf(temp.fd(), side.target());
    syncToDisk(temp.fd(), side.target());
    if (faultInjected(WriteStep::Commit, side.target()))
        failWith(QStringLiteral("cannot replace"), side.target(), EIO);
    temp.renameTo(side.target(), side.folder());
}

// Saves with the target locked and cleared up after earlier saves.
void save(const SideFiles& side, const TargetLock& lock, const Producer& produce)
{
    // A new file has no identity to carry over, so it takes the default mode and a null identity.
    if (!lock.fileExists()) {
        TemporaryFile temp(side, NewFileMode);
        writeAndRename(temp, side, produce, nullptr);
        return;
    }
    const FileIdentity identity = FileIdentity::of(lock.fd(), side.target());
    if (identity.replaceableByRename()) {
        // Only the mode of the old file, never a wider one, while the new
        // content is being written.
        TemporaryFile temp(side, S_IRUSR | S_IWUSR);
        // A refusal here is no error: control falls through to the save in place, and temp has
        // left its scope by then.
        if (identity.giveTo(temp.fd())) {
            writeAndRename(temp, side, produce, &identity);
            return;
        }
    }
    saveInPlace(side, lock.fd(), identity, produce);
}

bool failed(const SaveFailure& failure, QString* error)
{
    if (error)
        *error = failure.text();
    return false;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    return writeFileAtomically(
        path, [&data](const PieceSink& sink) { return sink(data); }, error);
}

bool writeFileAtomically(const QString& path, const Producer& produce, QString* error)
{
    try {
        const SideFiles side(saveTargetPath(path));
        const TargetLock lock = TargetLock::acquire(side.target(), TargetLock::Kind::Exclusive,
                                                    TargetLock::WhenMissing::LockNothing);
        // Recovery precedes the removal of leftovers, because a save in place can be undone only
        // while the copy of the old content still exists.
        if (lock.fileExists())
            recoverInterruptedSave(side, lock.fd());
        side.removeLeftovers();
        save(side, lock, produce);
        return true;
    } catch (const SaveFailure& failure) {
        return failed(failure, error);
    }
}

bool updateFileAtomically(
    const QString& path,
    const std::function<std::optional<QByteArray>(const std::optional<QByteArray>&)>& change,
    QString* error)
{
    try {
        const SideFiles side(saveTargetPath(path));
        // A missing file needs a lock here too: two processes creating it at once would both see
        // no content, and one of the changes would be lost.
        const TargetLock lock = TargetLock::acquire(side.target(), TargetLock::Kind::Exclusive,
                                                    TargetLock::WhenMissing::LockFolder);
        std::optional<QByteArray> current;
        if (lock.fileExists()) {
            recoverInterruptedSave(side, lock.fd());
            current = readContent(lock.fd(), side.target());
        }
        // Called with the lock held. An absent value means that there is no file, while an empty
        // array means that the file is empty.
        const std::optional<QByteArray> next = change(current);
        if (!next)
            return true;
        side.removeLeftovers();
        save(side, lock, [&next](const PieceSink& sink) { return sink(*next); });
        return true;
    } catch (const SaveFailure& failure) {
        return failed(failure, error);
    }
}

} // namespace kalvento::fileio
