#pragma once

#include "platform/fileio/FileHandle.h"

#include <QByteArray>

namespace kalvento::fileio {

// An advisory lock (flock) on the file at a path, held through an open
// descriptor. Saves hold it exclusively and readers shared, so that nobody
// reads a file while a save writes it in place, and read-modify-write updates
// of one file by several processes follow one another.
//
// A save that renames a new file into place leaves the lock on the old
// file; whoever waited for it finds the path naming another file and locks
// that one instead.
class TargetLock {
public:
    enum class Kind { Shared, Exclusive };
    // What to lock when the file does not exist: nothing, or its folder (for
    // read-modify-write, so that two processes creating the file do not both
    // start from nothing).
    enum class WhenMissing { LockNothing, LockFolder };

    // Opens and locks the file: for writing when exclusive, for reading when
    // shared. Throws SaveFailure with the system's reason when the file
    // exists but cannot be opened so (read-only, on a read-only file system).
    static TargetLock acquire(const QByteArray& path, Kind kind, WhenMissing missing);

    // No lock (a lock that is given up).
    TargetLock() = default;

    // Whether the file existed; fd() is then its open descriptor.
    bool fileExists() const { return m_fileExists; }
    int fd() const { return m_handle.fd(); }

private:
    FileHandle m_handle;
    bool m_fileExists = false;
};

} // namespace kalvento::fileio
