#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <memory>

namespace kalvento::fileio {

// A file's content mapped read-only into memory, for files that are read
// once and then copied piece by piece into their new version: the content is
// neither copied on reading nor held twice.
//
// A mapping shows the file as it is now, so it must not see the file change
// under it. The program changes a file's own content only when it saves in
// place (InPlaceSave.h) or puts back an interrupted save; both first call
// keepMappingsOf, which turns every mapping of that file into a private copy
// at the same address: pointers into it stay valid and keep the old content.
// A file that some save of the program could write in place is not mapped at
// all (see mapFileContent), so that no other process of the program cuts
// such a file short under a mapping.
class FileMapping {
public:
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    const char* data() const { return m_address; }
    qsizetype size() const { return m_size; }

    // The content as a byte array that does not own it: valid for as long as
    // this mapping lives.
    QByteArray bytes() const { return QByteArray::fromRawData(m_address, m_size); }

    // Gives back the memory of the pages that lie wholly within [begin, end)
    // of the content: the file stays mapped, and a page read again comes back
    // from the system's file cache as it was. A private copy keeps its pages,
    // which hold the only copy of the old content.
    void releasePages(qsizetype begin, qsizetype end) const;
    // Copies [begin, begin + length) of the content to `into`. Read from the
    // file itself where it still holds that content, so that a pass that
    // copies the content out does not bring every page of it into this
    // process's memory: on a virtual machine that costs more than the copy.
    void copyOut(qsizetype begin, qsizetype length, char* into) const;

private:
    friend std::shared_ptr<FileMapping> mapFileContent(int fd, const QByteArray& path);
    friend void keepMappingsOf(int fd);
    FileMapping(char* address, qsizetype size, int fd, dev_t device, ino_t inode);
    void makePrivateCopy();

    char* m_address;
    qsizetype m_size;
    dev_t m_device;
    ino_t m_inode;
    int m_fd; // the open file mapped, read by copyOut
    bool m_privateCopy = false;
};

// Maps the regular file open as `fd` when that is safe: a non-empty file with
// one name, that only its owner may write, and whose owner and group a save of
// this user can give a new file, so that every save of it by the program
// replaces it by a rename. Nothing otherwise, or when the system refuses:
// the caller then reads the file.
std::shared_ptr<FileMapping> mapFileContent(int fd, const QByteArray& path);

// Turns every mapping of the file open as `fd` into a private copy of what it
// shows now, before the program writes into that file.
void keepMappingsOf(int fd);

} // namespace kalvento::fileio
