// A saved file stays the same file to its users: its other names (hard
// links), owner and group, mode with the set-group-id bit, ACL and extended
// attributes. The checks read all of it through the system calls before and
// after a save. A part the file system cannot hold is left out of the check.
#include "platform/fileio/AtomicFile.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace kalvento;

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Everything that makes the file's identity, as text that shows what differs.
std::string identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(encoded(path).constData(), &info) != 0)
        return "<missing>";
    std::map<std::string, QByteArray> attributes;
    QByteArray names(65536, '\0');
    const ssize_t size = ::listxattr(encoded(path).constData(), names.data(), names.size());
    for (const QByteArray& name : names.left(size < 0 ? 0 : size).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t got =
            ::getxattr(encoded(path).constData(), name.constData(), value.data(), value.size());
        attributes[name.toStdString()] = value.left(got < 0 ? 0 : got);
    }
    std::string text = "owner " + std::to_string(info.st_uid) + ", group " +
                       std::to_string(info.st_gid) + ", mode " +
                       QByteArray::number(info.st_mode & 07777, 8).toStdString() + ", links " +
                       std::to_string(info.st_nlink);
    for (const auto& [name, value] : attributes)
        text += ", " + name + "=" + value.toHex().toStdString();
    return text;
}

// An access ACL in the system's extended-attribute form: the owner,
// `user`, the owning group, the mask and others.
QByteArray accessAclWithUser(uid_t user)
{
    QByteArray acl;
    const auto add32 = [&](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        acl.append(reinterpret_cast<const char*>(&le), 4);
    };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        const quint16 le[2] = {qToLittleEndian(tag), qToLittleEndian(permissions)};
        acl.append(reinterpret_cast<const char*>(le), 4);
        add32(id);
    };
    add32(2);                    // version
    entry(0x01, 6, quint32(-1)); // owner rw
    entry(0x02, 6, user);        // named user rw
    entry(0x04, 4, quint32(-1)); // owning group r
    entry(0x10, 6, quint32(-1)); // mask rw
    entry(0x20, 4, quint32(-1)); // others r
    return acl;
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value)
{
    return ::setxattr(encoded(path).constData(), name, value.constData(), size_t(value.size()),
                      0) == 0;
}

// A group the saver belongs to other than its own: the superuser gives any.
std::optional<gid_t> otherGroupOfSaver()
{
    if (test::runAsRoot())
        return test::OtherGroup;
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid())
            return groups[i];
    return std::nullopt;
}

class FileIdentityTest : public ::testing::Test {
protected:
    QString folder = test::makeTempFolder();
    QString path = folder + QStringLiteral("/drawing.dxf");
};

// Group, set-group-id bit, ACL and an extended attribute all at once, on a
// file the saver owns: the new file takes all of them.
TEST_F(FileIdentityTest, ReplacedFileKeepsGroupModeAclAndAttributes)
{
    ASSERT_TRUE(fileio::writeFileAtomically(path, "old"));
    std::string skipped;
    if (const auto group = otherGroupOfSaver())
        ASSERT_EQ(::chown(encoded(path).constData(), uid_t(-1), *group), 0);
    else
        skipped += " group";
    if (!setAttribute(path, "system.posix_acl_access", accessAclWithUser(test::OtherUser)))
        skipped += " ACL";
    if (!setAttribute(path, "user.kalvento.test", "kept"))
        skipped += " attribute";
    ASSERT_EQ(::chmod(encoded(path).constData(), 02664), 0);
    const std::string before = identityOf(path);
    ASSERT_NE(before.find("mode 2664"), std::string::npos) << before;

    ASSERT_TRUE(fileio::writeFileAtomically(path, "new"));
    EXPECT_EQ(identityOf(path), before) << "not checked:" << skipped;
    EXPECT_EQ(test::readFile(path), "new");
    if (!skipped.empty())
        std::cout << "[ NOTE     ] not held by this file system or user:" << skipped << '\n';
}

// A file with a second name is written in place: both names show the new
// content, and it keeps every part of its identity.
TEST_F(FileIdentityTest, HardLinkedFileStaysOneFile)
{
    const QString other = folder + QStringLiteral("/other name.dxf");
    ASSERT_TRUE(fileio::writeFileAtomically(path, "old content, longer than the new"));
    setAttribute(path, "user.kalvento.test", "kept");
    ASSERT_TRUE(test::hardLink(path, other));
    struct stat before {};
    ASSERT_EQ(::stat(encoded(path).constData(), &before), 0);
    const std::string identity = identityOf(path);

    ASSERT_TRUE(fileio::writeFileAtomically(path, "new"));
    struct stat after {};
    ASSERT_EQ(::stat(encoded(other).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(test::readFile(other), "new");
    EXPECT_EQ(identityOf(path), identity);
    EXPECT_EQ(test::folderEntries(folder),
              (QStringList{QStringLiteral("drawing.dxf"), QStringLiteral("other name.dxf")}));
}

// The superuser saving another user's file gives it back to that user.
TEST_F(FileIdentityTest, SuperuserGivesTheOwnerBack)
{
    if (!test::runAsRoot())
        GTEST_SKIP() << "only the superuser can save a file of another user in its place";
    ASSERT_TRUE(fileio::writeFileAtomically(path, "old"));
    ASSERT_EQ(::chown(encoded(path).constData(), test::OtherUser, test::OtherGroup), 0);
    ASSERT_EQ(::chmod(encoded(path).constData(), 0640), 0);
    const std::string before = identityOf(path);
    ASSERT_TRUE(fileio::writeFileAtomically(path, "new"));
    EXPECT_EQ(identityOf(path), before);
    EXPECT_EQ(test::readFile(path), "new");
}

// A user saving a colleague's file in a shared folder cannot give a new file
// the colleague's ownership: the file is written in place and stays the
// colleague's, with its group and mode.
TEST(SharedFolderIdentity, ColleaguesFileKeepsItsOwner)
{
    if (!test::runAsRoot())
        GTEST_SKIP() << "needs a second user: run as the superuser";
    const test::PublicFolder folder(0777);
    const QString path = folder.filePath(QStringLiteral("team.dxf"));
    ASSERT_TRUE(fileio::writeFileAtomically(path, "the colleague's drawing"));
    ASSERT_EQ(::chown(encoded(path).constData(), test::ThirdUser, test::OtherGroup), 0);
    ASSERT_EQ(::chmod(encoded(path).constData(), 02666), 0);
    const std::string before = identityOf(path);

    const test::ChildOutcome outcome = test::runInChild([&] {
        test::becomeUser(test::OtherUser, test::OtherGroup);
        QString error;
        return fileio::writeFileAtomically(path, "changed by a team member", &error)
                   ? QStringLiteral("saved")
                   : error;
    });
    EXPECT_EQ(outcome.report, QStringLiteral("saved"));
    EXPECT_EQ(identityOf(path), before);
    EXPECT_EQ(test::readFile(path), "changed by a team member");
    EXPECT_EQ(test::folderEntries(folder.path()), QStringList{QStringLiteral("team.dxf")});
}

} // namespace
