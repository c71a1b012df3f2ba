#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <utility>
#include <vector>

namespace kalvento::fileio {

// What makes a file the same file to its users, besides its content: its
// names (hard links), owner and group, mode with the special bits, and its
// extended attributes (its access ACL is one of them).
class FileIdentity {
public:
    // The identity of the open file `fd`; throws SaveFailure when the file
    // cannot be examined.
    static FileIdentity of(int fd, const QByteArray& path);

    ino_t inode() const { return m_inode; }

    // Whether a file with a single name whose extended attributes could all be
    // read: only then can another file take its place under its name.
    bool replaceableByRename() const { return m_links == 1 && m_attributesKnown; }

    // Gives the new file `fd` this identity: owner and group, these extended
    // attributes and no others, the mode. False when the system refuses any
    // part (an owner the saver cannot give, a group it is not in, an
    // attribute the file system or its rights cannot set): a rename would then
    // change the file, and the save must write in place.
    bool giveTo(int fd) const;

    // Sets the mode once more after the content is written: writing clears
    // the set-user-id bit (and the set-group-id bit of an executable) unless
    // the writer is privileged. Throws when the mode cannot be set.
    void restoreModeOf(int fd, const QByteArray& path) const;

    // The same for the file written in place, where the saver may not own the
    // file: the system's refusal is accepted there.
    void tryRestoreModeOf(int fd) const;

    // Gives the file `fd` (a copy of the old content) this file's group and
    // permission bits where the system allows, so that whoever may read the
    // file may read the copy.
    void tryShareWith(int fd) const;

private:
    using Attribute = std::pair<QByteArray, QByteArray>; // name, value

    static bool readAttributes(int fd, std::vector<Attribute>* attributes);
    bool giveAttributesTo(int fd) const;

    uid_t m_owner = 0;
    gid_t m_group = 0;
    mode_t m_mode = 0;
    nlink_t m_links = 1;
    ino_t m_inode = 0;
    bool m_attributesKnown = false;
    std::vector<Attribute> m_attributes;
};

} // namespace kalvento::fileio
