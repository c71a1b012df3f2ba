// Settings files under real system conditions: several processes writing one
// file at once (two instances of the program, or the settings dialog and a
// job), and a write that meets a full disk.
#include "platform/profile/PrivateProfile.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "ProfileTestFiles.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

using namespace kalvento;

namespace {

constexpr int Writers = 4;
constexpr int KeysPerWriter = 200;

QString keyName(int writer, int index)
{
    return QStringLiteral("w%1_%2").arg(writer).arg(index);
}

// Each writer adds its own keys to one section, every one a read, a change
// and a save of the whole file: without a lock across the three, a writer
// saves over the keys another one added meanwhile.
TEST(ProfileConditions, WritersInSeveralProcessesLoseNoKey)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/Vendrak.ini");
    std::vector<pid_t> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.push_back(test::startChild([&path, w] {
            for (int i = 0; i < KeysPerWriter; ++i)
                if (!profile::writeString(path, QStringLiteral("Settings"), keyName(w, i),
                                          QString::number(i)))
                    ::_exit(1);
        }));
    }
    for (const pid_t writer : writers)
        EXPECT_EQ(test::waitForChild(writer).exitCode, 0) << "a write reported failure";

    int missing = 0;
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < KeysPerWriter; ++i)
            if (profile::readString(path, QStringLiteral("Settings"), keyName(w, i), QString(),
                                    2047)
                    .text != QString::number(i))
                ++missing;
    EXPECT_EQ(missing, 0) << "of " << Writers * KeysPerWriter << " keys";
    EXPECT_EQ(test::folderEntries(QFileInfo(path).path()),
              QStringList{QStringLiteral("Vendrak.ini")});
}

// A file of 3,401 bytes that may not grow beyond 2,048: the write fails with
// the system's reason and the file keeps every byte.
TEST(ProfileConditions, FullDiskKeepsTheFileWhole)
{
    QByteArray original = "[Settings]\r\n";
    for (int i = 0; original.size() < 3401 - 20; ++i)
        original += "Key" + QByteArray::number(i) + "=some value\r\n";
    original += QByteArray(3401 - original.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(original.size(), 3401);
    const QString path = test::settingsFileWith(original);

    const test::ChildOutcome outcome = test::runInChild([&] {
        test::limitFileSize(2048);
        QString error;
        return profile::writeString(path, QStringLiteral("Settings"), QStringLiteral("Texts"),
                                    QStringLiteral("1"), &error)
                   ? QStringLiteral("written")
                   : error;
    });
    ASSERT_EQ(outcome.exitCode, 0) << outcome.report.toStdString();
    EXPECT_TRUE(outcome.report.contains(qt_error_string(EFBIG))) << outcome.report.toStdString();
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(test::folderEntries(QFileInfo(path).path()), QStringList{QStringLiteral("s.ini")});
}

} // namespace
