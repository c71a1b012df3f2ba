#include "platform/fileio/FileMapping.h"

#include "platform/fileio/FileHandle.h"
#include "platform/fileio/FileIdentity.h"
#include "platform/fileio/SaveFailure.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace kalvento::fileio {

namespace {

constexpr off_t SmallestMapped = 1; // mmap refuses an empty range

// Readers of the mappings' content share the lock; making a private copy,
// and adding or removing a mapping, take it alone.
struct Registry {
    std::shared_mutex mutex;
    std::vector<FileMapping*> mappings;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// Whether a save by this process's user replaces the file by a rename
// rather than writing into it: the user can give a new file its owner and
// group.
bool ownerAndGroupGivable(const struct stat& info)
{
    const uid_t user = ::geteuid();
    if (user == 0)
        return true;
    if (info.st_uid != user)
        return false;
    if (info.st_gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 &&
           std::find(groups.begin(), groups.begin() + got, info.st_gid) != groups.begin() + got;
}

// Whether anyone besides the owner may write the file (the group bits also
// stand for the ACL's named entries): a colleague's save in place of a file in
// a shared folder could cut it short under the mapping.
bool writableByOthers(const struct stat& info)
{
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

FileMapping::FileMapping(char* address, qsizetype size, int fd, dev_t device, ino_t inode)
    : m_address(address), m_size(size), m_device(device), m_inode(inode), m_fd(fd)
{
    Registry& all = registry();
    const std::lock_guard lock(all.mutex);
    all.mappings.push_back(this);
}

FileMapping::~FileMapping()
{
    {
        Registry& all = registry();
        const std::lock_guard lock(all.mutex);
        std::erase(all.mappings, this);
    }
    ::munmap(m_address, size_t(m_size));
    ::close(m_fd);
}

// The copy is made in fresh memory and then moved over the mapping's
// address in one step: readers never see a gap.
void FileMapping::makePrivateCopy()
{
    void* copy =
        ::mmap(nullptr, size_t(m_size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED)
        throw SaveFailure(
            QStringLiteral("cannot keep the open file's content: %1").arg(systemReason(errno)),
            errno);
    std::memcpy(copy, m_address, size_t(m_size));
    ::mprotect(copy, size_t(m_size), PROT_READ);
    if (::mremap(copy, size_t(m_size), size_t(m_size), MREMAP_MAYMOVE | MREMAP_FIXED, m_address) ==
        MAP_FAILED) {
        const int error = errno;
        ::munmap(copy, size_t(m_size));
        throw SaveFailure(
            QStringLiteral("cannot keep the open file's content: %1").arg(systemReason(error)),
            error);
    }
    m_inode = 0;
    m_device = 0;
    m_privateCopy = true;
}

void FileMapping::releasePages(qsizetype begin, qsizetype end) const
{
    const qsizetype page = qsizetype(::sysconf(_SC_PAGESIZE));
    const qsizetype first = (std::max<qsizetype>(begin, 0) + page - 1) / page * page;
    const qsizetype last = std::min(end, m_size) / page * page;
    if (last <= first)
        return;
    // Under the lock that a private copy is made under, so that the copy's
    // pages are never the ones given back.
    Registry& all = registry();
    const std::shared_lock lock(all.mutex);
    if (!m_privateCopy)
        ::madvise(m_address + first, size_t(last - first), MADV_DONTNEED);
}

void FileMapping::copyOut(qsizetype begin, qsizetype length, char* into) const
{
    Q_ASSERT(begin >= 0 && length >= 0 && begin + length <= m_size);
    {
        // Under the lock that a private copy is made under: once the file is
        // being written, only the copy holds the old content.
        Registry& all = registry();
        const std::shared_lock lock(all.mutex);
        qsizetype done = 0;
        while (!m_privateCopy && done < length) {
            const ssize_t got =
                ::pread(m_fd, into + done, size_t(length - done), off_t(begin + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break; // what the mapping shows, as it would without this
            done += got;
        }
        if (done == length)
            return;
    }
    std::memcpy(into, m_address + begin, size_t(length));
}

std::shared_ptr<FileMapping> mapFileContent(int fd, const QByteArray& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < SmallestMapped ||
        !ownerAndGroupGivable(info) || writableByOthers(info))
        return nullptr;
    try {
        if (!FileIdentity::of(fd, path).replaceableByRename())
            return nullptr;
    } catch (const SaveFailure&) {
        return nullptr;
    }
    // A mapping holds on to the open file it was made from, and with it to any
    // lock taken on that open file (flock): the mapping is made from an open
    // file of its own, so that the caller's lock ends when the caller lets go.
    FileHandle own =
        FileHandle::open(QByteArray("/proc/self/fd/") + QByteArray::number(fd), O_RDONLY);
    struct stat ownInfo {};
    if (!own.isOpen() || ::fstat(own.fd(), &ownInfo) != 0 || ownInfo.st_ino != info.st_ino ||
        ownInfo.st_dev != info.st_dev)
        return nullptr;
    void* address = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, own.fd(), 0);
    if (address == MAP_FAILED)
        return nullptr;
    ::madvise(address, size_t(info.st_size), MADV_SEQUENTIAL);
    return std::shared_ptr<FileMapping>(new FileMapping(static_cast<char*>(address),
                                                        qsizetype(info.st_size), own.release(),
                                                        info.st_dev, info.st_ino));
}

void keepMappingsOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    Registry& all = registry();
    const std::lock_guard lock(all.mutex);
    for (FileMapping* mapping : all.mappings)
        if (mapping->m_inode == info.st_ino && mapping->m_device == info.st_dev)
            mapping->makePrivateCopy();
}

} // namespace kalvento::fileio
