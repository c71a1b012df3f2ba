#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/ContentWriter.h"

#include "FolderChecks.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kalvento;
using test::folderEntries;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { fileio::setWriteFaultHook({}); }
    QString folder = test::makeTempFolder();
    QString path = folder + QStringLiteral("/out.txt");
};

TEST_F(AtomicFileTest, CreatesAndReplacesFile)
{
    ASSERT_TRUE(fileio::writeFileAtomically(path, "first"));
    ASSERT_TRUE(fileio::writeFileAtomically(path, "second"));
    EXPECT_EQ(test::readFile(path), "second");
    EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("out.txt")})
        << "no temporary file is left";
}

// A failure at any step leaves the old contents and no stray file, both for
// a file replaced by a new one and for a hard-linked file, which is written
// in place.
TEST_F(AtomicFileTest, FailureAtEveryStepKeepsTheOriginal)
{
    const QString link = folder + QStringLiteral("/link.txt");
    for (const bool linked : {false, true}) {
        ASSERT_TRUE(fileio::writeFileAtomically(path, "original"));
        ASSERT_TRUE(!linked || test::hardLink(path, link));
        const QStringList entries = folderEntries(folder);
        for (auto failing :
             {fileio::WriteStep::Open, fileio::WriteStep::Write, fileio::WriteStep::Commit}) {
            fileio::setWriteFaultHook(
                [failing](fileio::WriteStep step, const QString&) { return step == failing; });
            QString error;
            EXPECT_FALSE(fileio::writeFileAtomically(path, "a longer replacement", &error));
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(test::readFile(path), "original") << linked << int(failing);
            EXPECT_EQ(folderEntries(folder), entries) << linked << int(failing);
        }
        fileio::setWriteFaultHook({});
    }
    EXPECT_EQ(test::readFile(link), "original");
}

TEST_F(AtomicFileTest, KeepsPermissionsOfExistingFile)
{
    ASSERT_TRUE(fileio::writeFileAtomically(path, "x"));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_TRUE(fileio::writeFileAtomically(path, "y"));
    EXPECT_EQ(QFile::permissions(path) & ~QFileDevice::Permissions(0x0F00), mode);
}

// Pieces of every size arrive in order, small ones gathered and large ones
// (beyond the writer's buffer) passed straight through.
TEST_F(AtomicFileTest, StreamedPiecesArriveInOrder)
{
    const QByteArray large(3 * 1024 * 1024, 'L');
    const QByteArray pieces[] = {"head", QByteArray(1000, 'a'), large, "", "tail"};
    ASSERT_TRUE(fileio::writeFileAtomically(path, [&](const fileio::PieceSink& sink) {
        for (const QByteArray& piece : pieces)
            if (!sink(piece))
                return false;
        return true;
    }));
    QByteArray expected;
    for (const QByteArray& piece : pieces)
        expected += piece;
    EXPECT_EQ(test::readFile(path), expected);
}

// A producer that gives up part way leaves the old file as it was.
// However large a piece, no write hands the system more than the limit: the
// content goes out in full writes of it and one last partial write.
TEST_F(AtomicFileTest, LargePiecesGoOutInBoundedWrites)
{
    const qsizetype most = fileio::MostBytesPerWrite;
    const QByteArray pieces[] = {QByteArray(5 * most, 'a'), "odd", QByteArray(3 * most + 7, 'b')};
    qsizetype total = 0;
    for (const QByteArray& piece : pieces)
        total += piece.size();
    int writes = 0;
    fileio::setWriteFaultHook([&writes](fileio::WriteStep step, const QString&) {
        writes += step == fileio::WriteStep::Write;
        return false;
    });
    ASSERT_TRUE(fileio::writeFileAtomically(path, [&](const fileio::PieceSink& sink) {
        for (const QByteArray& piece : pieces)
            if (!sink(piece))
                return false;
        return true;
    }));
    EXPECT_EQ(writes, (total + most - 1) / most);
    EXPECT_EQ(test::readFile(path), pieces[0] + pieces[1] + pieces[2]);
}

TEST_F(AtomicFileTest, ProducerFailureKeepsTheOriginal)
{
    ASSERT_TRUE(fileio::writeFileAtomically(path, "original"));
    EXPECT_FALSE(fileio::writeFileAtomically(path, [](const fileio::PieceSink& sink) {
        sink("half of it");
        return false;
    }));
    EXPECT_EQ(test::readFile(path), "original");
    EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("out.txt")});
}

TEST_F(AtomicFileTest, MissingFolderFails)
{
    EXPECT_FALSE(fileio::writeFileAtomically(folder + QStringLiteral("/no/such/file"), "x"));
}

} // namespace
