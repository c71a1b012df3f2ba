// A save killed (SIGKILL) at a random moment leaves the old content or the
// new one, never a mix: for a file replaced by a new one, the file itself;
// for a hard-linked file written in place, the file as the next read finds
// it. Each round kills a child process that saves a large file, at a random
// point within about three times what a save takes; the next save then clears up.
#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/FileReading.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <unistd.h>

using namespace kalvento;

namespace {

constexpr int Rounds = 25;
constexpr qsizetype FileSize = 8 << 20;

QByteArray largeContent(char fill)
{
    QByteArray bytes(FileSize, fill);
    bytes.replace(0, 8, QByteArray(QByteArray("version") + fill));
    return bytes;
}

class KilledSaveTest : public ::testing::TestWithParam<bool> {};

TEST_P(KilledSaveTest, LeavesTheOldOrTheNewContent)
{
    const bool linked = GetParam();
    const QString folder = test::makeTempFolder();
    const QString path = folder + QStringLiteral("/large.dxf");
    const QString link = folder + QStringLiteral("/link.dxf");
    const QByteArray contents[] = {largeContent('A'), largeContent('B')};
    ASSERT_TRUE(fileio::writeFileAtomically(path, contents[0]));
    ASSERT_TRUE(!linked || test::hardLink(path, link));

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(fileio::writeFileAtomically(path, contents[1]));
    ASSERT_TRUE(fileio::writeFileAtomically(path, contents[0]));
    const qint64 saveMicroseconds = std::max<qint64>(timer.nsecsElapsed() / 2000, 1000);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> moment(0, saveMicroseconds * 3);

    int current = 0;
    int finished = 0;
    for (int round = 0; round < Rounds; ++round) {
        const int next = 1 - current;
        const pid_t child =
            test::startChild([&] { fileio::writeFileAtomically(path, contents[next]); });
        ::usleep(useconds_t(moment(random)));
        ::kill(child, SIGKILL);
        test::waitForChild(child);

        if (!linked) {
            const QByteArray onDisk = test::readFile(path);
            ASSERT_TRUE(onDisk == contents[current] || onDisk == contents[next])
                << "round " << round << ": a mix of " << onDisk.size() << " bytes";
        }
        const fileio::FileContent read = fileio::readWholeFile(path);
        ASSERT_TRUE(read.bytes) << read.error.toStdString();
        ASSERT_TRUE(*read.bytes == contents[current] || *read.bytes == contents[next])
            << "round " << round << ": a mix of " << read.bytes->size() << " bytes";
        if (linked) {
            ASSERT_EQ(test::readFile(link), *read.bytes);
        }
        if (*read.bytes == contents[next]) {
            current = next;
            ++finished;
        }
    }
    std::cout << "[ NOTE     ] " << finished << " of " << Rounds << " killed saves had finished\n";

    ASSERT_TRUE(fileio::writeFileAtomically(path, "final"));
    QStringList expected{QStringLiteral("large.dxf")};
    if (linked)
        expected << QStringLiteral("link.dxf");
    EXPECT_EQ(test::folderEntries(folder), expected);
    EXPECT_EQ(test::readFile(linked ? link : path), "final");
}

INSTANTIATE_TEST_SUITE_P(Files, KilledSaveTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "hardLinked" : "single");
                         });

} // namespace
