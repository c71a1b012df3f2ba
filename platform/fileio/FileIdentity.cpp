#include "platform/fileio/FileIdentity.h"

#include "platform/fileio/SaveFailure.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kalvento::fileio {

namespace {

constexpr mode_t ModeBits = 07777;

// A list or a value may grow between asking its size and reading it; a few
// tries settle that.
constexpr int SizeTries = 4;

// The names of the file's extended attributes. A file system without them
// gives an empty list.
bool attributeNames(int fd, QList<QByteArray>* names)
{
    names->clear();
    for (int attempt = 0; attempt < SizeTries; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        QByteArray list(qsizetype(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), size_t(list.size()));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        list.truncate(qsizetype(got));
        for (const QByteArray& name : list.split('\0'))
            if (!name.isEmpty())
                names->append(name);
        return true;
    }
    return false;
}

// The value of one attribute; nothing when it is absent (or went meanwhile).
// `failed` is set when it exists but cannot be read.
std::optional<QByteArray> attributeValue(int fd, const QByteArray& name, bool* failed)
{
    for (int attempt = 0; attempt < SizeTries; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        if (size < 0)
            break;
        QByteArray value(qsizetype(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.constData(), value.data(), size_t(value.size()));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            break;
        value.truncate(qsizetype(got));
        return value;
    }
    if (errno != ENODATA && errno != ENOTSUP)
        *failed = true;
    return std::nullopt;
}

} // namespace

FileIdentity FileIdentity::of(int fd, const QByteArray& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        failWith(QStringLiteral("cannot examine"), path, errno);
    if (!S_ISREG(info.st_mode))
        failWith(QStringLiteral("cannot save over"), path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    FileIdentity identity;
    identity.m_owner = info.st_uid;
    identity.m_group = info.st_gid;
    identity.m_mode = info.st_mode;
    identity.m_links = info.st_nlink;
    identity.m_inode = info.st_ino;
    identity.m_attributesKnown = readAttributes(fd, &identity.m_attributes);
    return identity;
}

bool FileIdentity::readAttributes(int fd, std::vector<Attribute>* attributes)
{
    QList<QByteArray> names;
    if (!attributeNames(fd, &names))
        return false;
    bool failed = false;
    for (const QByteArray& name : names)
        if (auto value = attributeValue(fd, name, &failed))
            attributes->emplace_back(name, std::move(*value));
    return !failed;
}

bool FileIdentity::giveTo(int fd) const
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid != m_owner || now.st_gid != m_group) {
        const uid_t owner = now.st_uid != m_owner ? m_owner : uid_t(-1);
        const gid_t group = now.st_gid != m_group ? m_group : gid_t(-1);
        if (::fchown(fd, owner, group) != 0)
            return false;
    }
    // The mode comes last: it also sets the permission entries of an ACL,
    // which then agree with the original's as its mode agrees with its ACL.
    if (!giveAttributesTo(fd) || ::fchmod(fd, m_mode & ModeBits) != 0)
        return false;
    return ::fstat(fd, &now) == 0 && (now.st_mode & ModeBits) == (m_mode & ModeBits) &&
           now.st_uid == m_owner && now.st_gid == m_group;
}

// A new file may come with attributes of its own (an ACL from the folder's
// default ACL, a security label): those the original lacks go, those it has
// take its values.
bool FileIdentity::giveAttributesTo(int fd) const
{
    QList<QByteArray> present;
    if (!attributeNames(fd, &present))
        return false;
    for (const QByteArray& name : present) {
        const bool wanted = std::any_of(m_attributes.begin(), m_attributes.end(),
                                        [&](const Attribute& a) { return a.first == name; });
        if (!wanted && ::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    for (const auto& [name, value] : m_attributes) {
        bool failed = false;
        if (attributeValue(fd, name, &failed) == value)
            continue;
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

void FileIdentity::restoreModeOf(int fd, const QByteArray& path) const
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        failWith(QStringLiteral("cannot examine"), path, errno);
    if ((now.st_mode & ModeBits) == (m_mode & ModeBits))
        return;
    if (::fchmod(fd, m_mode & ModeBits) != 0)
        failWith(QStringLiteral("cannot keep the mode of"), path, errno);
}

void FileIdentity::tryRestoreModeOf(int fd) const
{
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & ModeBits) != (m_mode & ModeBits))
        (void)::fchmod(fd, m_mode & ModeBits);
}

void FileIdentity::tryShareWith(int fd) const
{
    (void)::fchown(fd, uid_t(-1), m_group);
    (void)::fchmod(fd, m_mode & 0666);
}

} // namespace kalvento::fileio
