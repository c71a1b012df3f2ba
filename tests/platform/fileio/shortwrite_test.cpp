// A full disk as the system gives it: in a child process whose file-size
// limit stops a write part way (SIGXFSZ ignored, so the write returns short
// and the next one fails with EFBIG). Whichever write it hits (the last
// piece, kept in a buffer until the end, or one in the middle), the save
// fails with the system's reason and the old file stays byte for byte.
#include "platform/fileio/AtomicFile.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace kalvento;

namespace {

struct ShortWriteCase {
    const char* name;
    qsizetype oldSize;
    qsizetype newSize;
    qsizetype pieceSize; // the producer hands the content over in such pieces
    rlim_t limit;
    bool hardLinked; // written in place, with the old content kept beside it
};

QByteArray content(qsizetype size, char fill)
{
    QByteArray bytes(size, fill);
    for (qsizetype i = 0; i < size; i += 64)
        bytes[i] = '\n';
    return bytes;
}

class ShortWriteTest : public ::testing::TestWithParam<ShortWriteCase> {};

TEST_P(ShortWriteTest, FailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    const ShortWriteCase& c = GetParam();
    const QString folder = test::makeTempFolder();
    const QString path = folder + QStringLiteral("/drawing.dxf");
    const QByteArray old = content(c.oldSize, 'o');
    const QByteArray replacement = content(c.newSize, 'n');
    ASSERT_TRUE(fileio::writeFileAtomically(path, old));
    ASSERT_TRUE(!c.hardLinked || test::hardLink(path, folder + QStringLiteral("/other.dxf")));
    const QStringList entries = test::folderEntries(folder);

    const test::ChildOutcome outcome = test::runInChild([&] {
        test::limitFileSize(c.limit);
        QString error;
        const bool saved = fileio::writeFileAtomically(
            path,
            [&](const fileio::PieceSink& sink) {
                for (qsizetype at = 0; at < replacement.size(); at += c.pieceSize)
                    if (!sink(QByteArrayView(replacement)
                                  .sliced(at, std::min(c.pieceSize, replacement.size() - at))))
                        return false;
                return true;
            },
            &error);
        return saved ? QStringLiteral("saved") : error;
    });
    ASSERT_EQ(outcome.exitCode, 0) << outcome.report.toStdString();
    EXPECT_TRUE(outcome.report.contains(qt_error_string(EFBIG))) << outcome.report.toStdString();
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(test::folderEntries(folder), entries) << "no temporary file is left";

    // With room again the same save goes through.
    ASSERT_TRUE(fileio::writeFileAtomically(path, replacement));
    EXPECT_EQ(test::readFile(path), replacement);
}

constexpr qsizetype MiB = 1 << 20;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ShortWriteTest, ::testing::Values(
    ShortWriteCase{"settingsFileCutAtItsOnlyWrite", 3401, 3420, 40, 2048, false},
    ShortWriteCase{"smallDrawingToNothing", 5632, 5700, 100, 1, false},
    ShortWriteCase{"drawingOf16KiB", 16384, 16500, 100, 8192, false},
    ShortWriteCase{"largeDrawingInTheMiddle", 3 * MiB, 3 * MiB, 100, MiB + 4096, false},
    ShortWriteCase{"largeDrawingAtItsLastPiece", MiB, 3 * MiB + 3584, 100, 3 * MiB, false},
    ShortWriteCase{"largePiecesPassedStraightThrough", 100, 5 * MiB, 2 * MiB, 3 * MiB, false},
    ShortWriteCase{"hardLinkedCopyOfTheOldContent", 4096, 100, 10, 2048, true},
    ShortWriteCase{"hardLinkedInPlace", 1000, 5632, 100, 2048, true},
    ShortWriteCase{"hardLinkedLargeInTheMiddle", MiB, 3 * MiB, 100, 2 * MiB, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
