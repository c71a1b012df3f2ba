/*
 * Reads a file under a shared lock, unless a kept copy shows that a save in place was cut short.
 * In that case the shared lock is given up for an exclusive one, the old content is put back and
 * the file is read under that same lock. Where this yields nothing, the file is read as it stands
 * under a new shared lock.
 */
#include "platform/fileio/FileReading.h"

#include "platform/fileio/FileHandle.h"
#include "platform/fileio/FileMapping.h"
#include "platform/fileio/InPlaceSave.h"
#include "platform/fileio/SaveFailure.h"
#include "platform/fileio/SaveTarget.h"
#include "platform/fileio/SideFiles.h"
#include "platform/fileio/TargetLock.h"

#include <cerrno>

namespace kalvento::fileio {

namespace {

TargetLock lockForReading(const QByteArray& target)
{
    TargetLock lock =
        TargetLock::acquire(target, TargetLock::Kind::Shared, TargetLock::WhenMissing::LockNothing);
    if (!lock.fileExists())
        failWith(QStringLiteral("cannot open"), target, ENOENT);
    return lock;
}

FileContent contentOf(int fd, const QByteArray& target, Reading how)
{
    if (how == Reading::MapWhereSafe) {
        if (auto mapping = mapFileContent(fd, target)) {
            // The array only points into the mapping, so both must travel in the same result.
            QByteArray bytes = mapping->bytes();
            return {std::move(bytes), 0, {}, std::move(mapping)};
        }
    }
    return {readContent(fd, target), 0, {}, nullptr};
}

// Undoes a save in place that was killed midway and reads the file; nothing
// when the reader may not write the file (it then reads what is there).
std::optional<FileContent> recoverAndRead(const SideFiles& side, Reading how)
{
    try {
        const TargetLock lock = TargetLock::acquire(side.target(), TargetLock::Kind::Exclusive,
                                                    TargetLock::WhenMissing::LockNothing);
        // No lock was held between the shared and the exclusive one, so the file may have gone
        // meanwhile.
        if (!lock.fileExists())
            return std::nullopt;
        // Looks for the kept copy again and does nothing if another process has already put it
        // back.
        recoverInterruptedSave(side, lock.fd());
        return contentOf(lock.fd(), side.target(), how);
    } catch (const SaveFailure&) {
        return std::nullopt;
    }
}

} // namespace

FileContent readWholeFile(const QString& path, Reading how)
{
    try {
        const SideFiles side(saveTargetPath(path));
        TargetLock lock = lockForReading(side.target());
        if (hasKeptCopy(side, lock.fd())) {
            lock = TargetLock(); // the exclusive lock waits for every shared one
            if (auto content = recoverAndRead(side, how))
                return *std::move(content);
            lock = lockForReading(side.target());
        }
        return contentOf(lock.fd(), side.target(), how);
    } catch (const SaveFailure& failure) {
        // Failures from locking and reading end here as an empty result with their errno and text.
        return {std::nullopt, failure.errorNumber(), failure.text(), nullptr};
    }
}

} // namespace kalvento::fileio
