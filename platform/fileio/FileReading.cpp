#include "platform/fileio/FileReading.h"

#include "platform/fileio/FileHandle.h"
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

// Undoes a save in place that was killed midway and reads the file; nothing
// when the reader may not write the file (it then reads what is there).
std::optional<QByteArray> recoverAndRead(const SideFiles& side)
{
    try {
        const TargetLock lock = TargetLock::acquire(side.target(), TargetLock::Kind::Exclusive,
                                                    TargetLock::WhenMissing::LockNothing);
        if (!lock.fileExists())
            return std::nullopt;
        recoverInterruptedSave(side, lock.fd());
        return readContent(lock.fd(), side.target());
    } catch (const SaveFailure&) {
        return std::nullopt;
    }
}

} // namespace

FileContent readWholeFile(const QString& path)
{
    try {
        const SideFiles side(saveTargetPath(path));
        TargetLock lock = lockForReading(side.target());
        if (hasKeptCopy(side, lock.fd())) {
            lock = TargetLock(); // the exclusive lock waits for every shared one
            if (auto bytes = recoverAndRead(side))
                return {std::move(bytes), 0, {}};
            lock = lockForReading(side.target());
        }
        return {readContent(lock.fd(), side.target()), 0, {}};
    } catch (const SaveFailure& failure) {
        return {std::nullopt, failure.errorNumber(), failure.text()};
    }
}

} // namespace kalvento::fileio
