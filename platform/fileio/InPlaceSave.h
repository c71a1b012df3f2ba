#pragma once

#include "platform/fileio/AtomicFile.h"

namespace kalvento::fileio {

class FileIdentity;
class SideFiles;

// Saving into the file itself, for a file that no new file can stand in for
// (several names, an owner or group the saver cannot give; see
// FileIdentity). A complete copy of the old content is kept beside the file
// (SideFiles::keepPath) until the new content is flushed: a failure puts the
// old content back, and a save killed midway is undone by the next save or
// read of the file (recoverInterruptedSave).

// `fd` is the target, open for writing and locked exclusively. Throws
// SaveFailure; the file then holds its old content.
void saveInPlace(const SideFiles& side, int fd, const FileIdentity& identity,
                 const std::function<bool(const PieceSink&)>& produce);

// Whether a save in place of the file open as `fd` was killed midway.
bool hasKeptCopy(const SideFiles& side, int fd);

// Puts back the old content of a save in place that was killed midway, and
// removes the kept copy. `fd` is the target, open for writing and locked
// exclusively. Throws SaveFailure when a kept copy cannot be put back.
void recoverInterruptedSave(const SideFiles& side, int fd);

} // namespace kalvento::fileio
