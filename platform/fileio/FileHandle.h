#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <sys/types.h>

namespace kalvento::fileio {

// An open file descriptor, closed when the handle goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() { reset(); }
    FileHandle(FileHandle&& other) noexcept : m_fd(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens `path` (close-on-exec); on failure the handle is closed and errno
    // tells why.
    static FileHandle open(const QByteArray& path, int flags, mode_t mode = 0);

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release();
    void reset();

private:
    int m_fd = -1;
};

// Whether `path` (not following a link at its end) names the file open as
// `fd`: the file has not been removed or replaced since it was opened.
bool namesFile(const QByteArray& path, int fd);

// The folder part of a path ("." for a bare name).
QByteArray folderOf(const QByteArray& path);

// Writes the whole of `data` at the descriptor's position, going on where the
// system took only part of a piece; the first failure throws SaveFailure with
// the system's reason. The tests' fault hook is asked before every write.
void writeAll(int fd, QByteArrayView data, const QByteArray& path);

// The whole content of a regular file, read from its start.
QByteArray readContent(int fd, const QByteArray& path);

// Copies the content of `from` (from its start) over `to` and cuts `to` to
// that length: the descriptor `to` then holds exactly what `from` holds.
// Returns 0 or the errno of the failure. Not subject to the fault hook: it
// undoes a failed save.
int copyContentOver(int from, int to);

// Flushes the file's data and metadata to the disk; throws on failure.
void syncToDisk(int fd, const QByteArray& path);

// Flushes a folder, so that a file renamed or removed in it stays so after a
// crash. A folder that cannot be flushed (some network file systems) is no
// failure: the change itself has been made.
void syncFolder(const QByteArray& folder);

} // namespace kalvento::fileio
