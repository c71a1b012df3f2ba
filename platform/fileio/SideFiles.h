#pragma once

#include "platform/fileio/FileHandle.h"

#include <QByteArray>

#include <sys/types.h>

namespace kalvento::fileio {

// The files a save makes beside its target, named so that the program knows
// them again: "." + name + ".kalvento-" + six random letters and digits for a
// file being written, "." + name + ".kalvento-keep-" + the target's inode
// number in hex for the old content kept while a save writes in place. (A
// very long name is shortened, so that every such name stays within the
// file system's limit.)
class SideFiles {
public:
    explicit SideFiles(const QByteArray& target);

    const QByteArray& target() const { return m_target; }
    const QByteArray& folder() const { return m_folder; }

    // Where the old content of the file with this inode is kept during a save
    // in place.
    QByteArray keepPath(ino_t inode) const;

    // A new file for writing, locked (flock) for as long as it is open, so
    // that no other save takes it for a leftover. Throws SaveFailure.
    FileHandle createTemporary(mode_t mode, QByteArray* path) const;

    // Removes the files that earlier saves of this target left behind when
    // they were killed: every file being written that no running save holds.
    void removeLeftovers() const;

private:
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_stem; // "." + name + ".kalvento-"
};

// A temporary file beside a target: removed when this goes, unless it was
// renamed into place.
class TemporaryFile {
public:
    TemporaryFile(const SideFiles& side, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_handle.fd(); }
    const QByteArray& path() const { return m_path; }

    // Puts the file at `target` (replacing what is there) and flushes the
    // folder; throws SaveFailure.
    void renameTo(const QByteArray& target, const QByteArray& folder);

    // Removes the file now.
    void discard();

private:
    QByteArray m_path; // before the handle: the handle's creation names it
    FileHandle m_handle;
};

} // namespace kalvento::fileio
