// A large file read through a mapping gives back the pages its reader has
// left behind. What is read afterwards, from anywhere in the file, must still
// be the content it had when it was mapped: also when the mapping has become
// the program's private copy because the file itself is being written.
#include "platform/fileio/FileHandle.h"
#include "platform/fileio/FileMapping.h"
#include "platform/fileio/ReleaseBehind.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

using namespace kalvento;

namespace {

constexpr qsizetype FileSize = qsizetype(24) << 20;

// Bytes that differ from page to page and are never zero.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('A' + (i / 4093 + i) % 26);
    return bytes;
}

// The memory the process holds of the mapping at `address`, from the
// system's own account of it.
qint64 residentKilobytes(const void* address)
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inMapping = false;
    while (std::getline(maps, line)) {
        const auto dash = line.find('-');
        const auto blank = line.find(' ');
        if (dash != std::string::npos && blank != std::string::npos && dash < blank &&
            line.find_first_not_of("0123456789abcdef") == dash) {
            const auto begin = std::stoull(line.substr(0, dash), nullptr, 16);
            const auto end = std::stoull(line.substr(dash + 1, blank - dash - 1), nullptr, 16);
            const auto at = reinterpret_cast<std::uintptr_t>(address);
            inMapping = begin <= at && at < end;
        } else if (inMapping && line.rfind("Rss:", 0) == 0) {
            return std::stoll(line.substr(4));
        }
    }
    return -1;
}

// Reads every byte, as a pass over the content does.
qint64 touchAll(const fileio::FileMapping& mapping)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < mapping.size(); i += 512)
        sum += mapping.data()[i];
    return sum;
}

class ReleaseBehindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (test::makeTempFolder() + QStringLiteral("/large.bin")).toUtf8();
        content = pattern(FileSize);
        ASSERT_TRUE(test::writeFile(QString::fromUtf8(path), content));
        ASSERT_EQ(::chmod(path.constData(), 0644), 0);
        file = fileio::FileHandle::open(path, O_RDONLY);
        ASSERT_TRUE(file.isOpen());
        mapping = fileio::mapFileContent(file.fd(), path);
        ASSERT_TRUE(mapping);
    }

    QByteArray path;
    QByteArray content;
    fileio::FileHandle file;
    std::shared_ptr<fileio::FileMapping> mapping;
};

TEST_F(ReleaseBehindTest, ReleasedPagesComeBackAsTheyWere)
{
    ASSERT_NE(touchAll(*mapping), 0);
    ASSERT_GT(residentKilobytes(mapping->data()), FileSize / 1024 / 2);

    mapping->releasePages(0, mapping->size());
    EXPECT_LT(residentKilobytes(mapping->data()), 64);
    EXPECT_EQ(mapping->bytes(), content);
}

// Passes over the whole file, each from its start, hold a few megabytes at a
// time; the reader can still go back a little, and what it finds is right.
TEST_F(ReleaseBehindTest, PassesHoldOnlyWhatLiesJustBehindTheReader)
{
    fileio::ReleaseBehind behind(mapping);
    for (int pass = 0; pass < 2; ++pass) {
        qint64 mostHeld = 0;
        for (qsizetype at = 0; at < mapping->size(); at += 4096) {
            behind.reached(at);
            ASSERT_EQ(mapping->data()[at], content[at]);
            if (at >= 4096) {
                ASSERT_EQ(mapping->data()[at - 4096], content[at - 4096]);
            }
            if (at % (1 << 20) == 0)
                mostHeld = std::max(mostHeld, residentKilobytes(mapping->data()));
        }
        EXPECT_LT(mostHeld, 8 * 1024) << "pass " << pass;
    }
    EXPECT_EQ(mapping->bytes(), content);
}

// Once the file itself is to be written, the mapping holds the only copy of
// its old content: giving those pages back would lose it.
TEST_F(ReleaseBehindTest, APrivateCopyKeepsItsPages)
{
    ASSERT_NE(touchAll(*mapping), 0);
    const fileio::FileHandle writer = fileio::FileHandle::open(path, O_WRONLY);
    ASSERT_TRUE(writer.isOpen());
    fileio::keepMappingsOf(writer.fd());
    ASSERT_EQ(::ftruncate(writer.fd(), 0), 0);
    ASSERT_EQ(::write(writer.fd(), "new", 3), 3);

    mapping->releasePages(0, mapping->size());
    fileio::ReleaseBehind behind(mapping);
    for (qsizetype at = 0; at < mapping->size(); at += 1 << 20)
        behind.reached(at);
    EXPECT_EQ(mapping->bytes(), content);
}

} // namespace
