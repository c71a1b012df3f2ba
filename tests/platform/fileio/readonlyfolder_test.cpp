// A save into a folder the saver may not write fails with the system's
// reason and leaves the file as it was. The superuser may write any folder,
// so a child process gives up that right first.
#include "platform/fileio/AtomicFile.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace kalvento;

namespace {

TEST(ReadOnlyFolder, SaveFailsAndKeepsTheFile)
{
    const test::PublicFolder folder(0755);
    const QString path = folder.filePath(QStringLiteral("shared.dxf"));
    ASSERT_TRUE(fileio::writeFileAtomically(path, "old"));
    // The file itself may be written by anyone; only the folder may not.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther));
    if (!test::runAsRoot()) {
        ASSERT_TRUE(
            QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    const test::ChildOutcome outcome = test::runInChild([&] {
        if (test::runAsRoot())
            test::becomeUser(test::OtherUser, test::OtherGroup);
        QString error;
        return fileio::writeFileAtomically(path, "new", &error) ? QStringLiteral("saved") : error;
    });
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.report.toStdString();
    EXPECT_TRUE(outcome.report.contains(qt_error_string(EACCES))) << outcome.report.toStdString();
    EXPECT_EQ(test::readFile(path), "old");
    EXPECT_EQ(test::folderEntries(folder.path()), QStringList{QStringLiteral("shared.dxf")});
}

} // namespace
