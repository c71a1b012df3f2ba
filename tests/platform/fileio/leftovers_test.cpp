// A save killed midway leaves files beside its target. The program knows
// them by their names and clears them up at the next save of the same file:
// temporary files go unless a running save holds them, and the old content
// kept by a save in place is put back before anything else reads the file.
#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/FileReading.h"

#include "FolderChecks.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalvento;

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString keptCopyName(const QString& path, const QString& name)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return QLatin1Char('.') + name + QStringLiteral(".kalvento-keep-") +
           QString::number(quint64(info.st_ino), 16);
}

class LeftoversTest : public ::testing::Test {
protected:
    QString folder = test::makeTempFolder();
    QString path = folder + QStringLiteral("/A-101.dxf");
    QString in(const QString& name) const { return folder + QLatin1Char('/') + name; }
};

TEST_F(LeftoversTest, NextSaveRemovesOnlyItsOwnAbandonedFiles)
{
    ASSERT_TRUE(fileio::writeFileAtomically(path, "old"));
    const QStringList abandoned = {QStringLiteral(".A-101.dxf.kalvento-Ab12Cd"),
                                   QStringLiteral(".A-101.dxf.kalvento-zzzzzz")};
    const QStringList others = {
        QStringLiteral(".A-101.dxf.kalvento-running"), // not a name the program makes
        QStringLiteral(".A-102.dxf.kalvento-Ab12Cd"),  // another drawing's
        QStringLiteral("A-101.dxf.kalvento-Ab12Cd"),   // not hidden: not the program's
        QStringLiteral(".A-101.dxf.kalvento-keep-1"),  // kept copy of another file
        QStringLiteral("A-101.dxf.bak"),
    };
    for (const QString& name : abandoned + others)
        put(in(name), "leftover");
    // A save running in another process holds its file locked.
    const QString held = QStringLiteral(".A-101.dxf.kalvento-Xy98Zw");
    put(in(held), "being written");
    const int holder = ::open(QFile::encodeName(in(held)).constData(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ASSERT_TRUE(fileio::writeFileAtomically(path, "new"));
    ::close(holder);
    QStringList expected = others;
    expected << QStringLiteral("A-101.dxf") << held;
    expected.sort();
    EXPECT_EQ(test::folderEntries(folder), expected);
}

// A save in place killed after it had written part of the new content: the
// next read gets the old content whole, and the kept copy is gone.
TEST_F(LeftoversTest, InterruptedSaveInPlaceIsUndoneByTheNextRead)
{
    put(path, "new content, half writ");
    put(in(keptCopyName(path, QStringLiteral("A-101.dxf"))), "the old content");

    const fileio::FileContent read = fileio::readWholeFile(path);
    ASSERT_TRUE(read.bytes) << read.error.toStdString();
    EXPECT_EQ(*read.bytes, "the old content");
    EXPECT_EQ(test::readFile(path), "the old content");
    EXPECT_EQ(test::folderEntries(folder), QStringList{QStringLiteral("A-101.dxf")});
}

// The same found by the next save, which then writes over the old content.
TEST_F(LeftoversTest, InterruptedSaveInPlaceIsUndoneByTheNextUpdate)
{
    put(path, "[S]\nk=half");
    put(in(keptCopyName(path, QStringLiteral("A-101.dxf"))), "[S]\nk=1\nother=2\n");

    std::optional<QByteArray> seen;
    ASSERT_TRUE(fileio::updateFileAtomically(path, [&](const std::optional<QByteArray>& current) {
        seen = current;
        return current;
    }));
    EXPECT_EQ(seen, QByteArray("[S]\nk=1\nother=2\n"));
    EXPECT_EQ(test::folderEntries(folder), QStringList{QStringLiteral("A-101.dxf")});
}

} // namespace
