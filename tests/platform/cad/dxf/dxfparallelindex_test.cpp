// A large entity list is indexed in parts by several threads; whatever the
// file holds, the result must be the one a single pass gives: the same index
// or the same error at the same line.
#include "platform/cad/dxf/DxfIndex.h"
#include "platform/fileio/FileMapping.h"

#include "tests/support/DxfBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>

using namespace kalvento::cad::dxf;
using kalvento::test::dxfTag;

namespace {

class RandomDrawing {
public:
    RandomDrawing(unsigned seed, QByteArray newline) : m_random(seed), m_newline(std::move(newline))
    {
    }

    // Every shape the index tells apart, in random order and number: block
    // references with attributes, texts whose values are "0" or look like
    // group codes, chunked MTEXT, comments, a polyline whose followers hold
    // other entities, types and block names that first appear late, and
    // sometimes a layout block before and an OBJECTS section after.
    QByteArray make()
    {
        QByteArray entities;
        const int count = 30 + int(m_random() % 120);
        for (int i = 0; i < count; ++i)
            entities += entity(i);
        QByteArray out = tag(0, "SECTION") + tag(2, "HEADER") + tag(9, "$ACADVER") +
                         tag(1, "AC1032") + tag(0, "ENDSEC");
        if (chance(3))
            out += tag(0, "SECTION") + tag(2, "BLOCKS") + tag(0, "BLOCK") + tag(2, "*Paper_Space") +
                   entity(1000) + tag(0, "ENDBLK") + tag(0, "ENDSEC");
        out += tag(0, "SECTION") + tag(2, "ENTITIES") + entities + tag(0, "ENDSEC");
        if (chance(2)) {
            out += tag(0, "SECTION") + tag(2, "OBJECTS");
            for (int i = 0; i < 40; ++i)
                out += tag(0, "DICTIONARY") + tag(5, QByteArray::number(i, 16)) +
                       tag(3, "ACAD_GROUP") + tag(350, "D");
            out += tag(0, "ENDSEC");
        }
        return out + tag(0, "EOF");
    }

private:
    bool chance(unsigned in) { return m_random() % in == 0; }
    QByteArray tag(int code, const QByteArray& value) { return dxfTag(code, value, m_newline); }
    QByteArray word() { return QByteArray::number(m_random() % 40); }

    QByteArray text(const QByteArray& type)
    {
        static const QByteArray values[] = {"0", "  0", "LINE", "SEQEND", "Dörr", ""};
        return tag(0, type) + tag(8, "L" + word()) +
               (chance(3) ? tag(62, "     " + word()) : QByteArray()) +
               tag(1, values[m_random() % std::size(values)] + word());
    }

    QByteArray entity(int i)
    {
        switch (m_random() % 8) {
        case 0: {
            QByteArray insert =
                tag(0, "INSERT") + tag(8, "0") + tag(66, "     1") + tag(2, "BLOCK" + word());
            const int attribs = int(m_random() % 4);
            for (int a = 0; a < attribs; ++a)
                insert += tag(0, "ATTRIB") + tag(8, "0") + tag(1, "V" + word()) +
                          tag(2, "TAG" + word()) + tag(70, "     0");
            return insert + tag(0, "SEQEND") + tag(8, "0");
        }
        case 1:
            return text("TEXT");
        case 2:
            return tag(0, "MTEXT") + tag(8, "0") + tag(3, QByteArray(250, 'a')) +
                   tag(1, "slut" + word());
        case 3:
            return tag(0, "LINE") + tag(8, "0") + tag(70, "     0") + tag(10, "0.0");
        case 4: // a non-INSERT owner takes any entity as a follower
            return tag(0, "POLYLINE") + tag(66, "     1") + tag(0, "VERTEX") + tag(10, "1") +
                   text("TEXT") + tag(0, "LINE") + tag(70, "0") + tag(0, "SEQEND");
        case 5:
            return tag(999, "0") + tag(0, "CIRCLE") + tag(40, "0");
        case 6:
            return tag(0, "TYPE" + QByteArray::number(i % 50)) + tag(2, "N" + word());
        default:
            return tag(0, "INSERT") + tag(2, "BLOCK" + word()) + tag(8, "0");
        }
    }

    std::mt19937 m_random;
    QByteArray m_newline;
};

void expectSameResult(const IndexResult& found, const IndexResult& one)
{
    EXPECT_EQ(found.error.has_value(), one.error.has_value());
    if (one.error && found.error) {
        EXPECT_EQ(found.error->line, one.error->line);
        EXPECT_EQ(found.error->message, one.error->message);
    }
    EXPECT_TRUE(found.index == one.index);
    EXPECT_EQ(found.index.entities.size(), one.index.entities.size());
}

// `bytes` as a mapped file, as a drawing is opened.
std::shared_ptr<kalvento::fileio::FileMapping> mapped(const QTemporaryDir& folder,
                                                      const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("drawing.dxf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return nullptr;
    file.close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto mapping = kalvento::fileio::mapFileContent(fd, QFile::encodeName(path));
    ::close(fd);
    return mapping;
}

// Indexes `bytes` in one pass and in parts, from memory and from a mapped
// file read through windows so small that entities and values lie across
// their edges, and says how many parts were taken over.
int expectSameAsOnePass(const QByteArray& bytes)
{
    const IndexResult one = indexDrawing(bytes, nullptr, {.threads = 1, .leastPart = 1});
    QTemporaryDir folder;
    const auto mapping = mapped(folder, bytes);
    EXPECT_TRUE(mapping);
    for (int threads : {1, 3}) {
        for (qsizetype window : {64, 200}) {
            SCOPED_TRACE(QStringLiteral("mapped, %1 threads, window %2")
                             .arg(threads)
                             .arg(window)
                             .toStdString());
            if (mapping)
                expectSameResult(
                    indexDrawing(mapping->bytes(), mapping.get(),
                                 {.threads = threads, .leastPart = 1, .windowBytes = window}),
                    one);
        }
    }
    int taken = 0;
    for (int threads : {2, 3, 4}) {
        SCOPED_TRACE(threads);
        const IndexResult parts =
            indexDrawing(bytes, nullptr, {.threads = threads, .leastPart = 1});
        expectSameResult(parts, one);
        taken += parts.partsTaken;
    }
    return taken;
}

TEST(DxfParallelIndex, PartsGiveTheIndexOfOnePass)
{
    int taken = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        const QByteArray newline = seed % 3 == 0 ? "\r\n" : "\n";
        const QByteArray bytes = RandomDrawing(seed, newline).make();
        ASSERT_FALSE(indexDrawing(bytes, nullptr, {.threads = 1}).error);
        taken += expectSameAsOnePass(bytes);
    }
    EXPECT_GT(taken, 150) << "the parts were read in the pass instead";
}

// A line dropped, a line changed or the file cut short anywhere: where the
// damage lies in a later part, that part fails or ends elsewhere, and the
// pass must still report what a single pass reports.
TEST(DxfParallelIndex, DamagedDrawingsFailAsInOnePass)
{
    std::mt19937 random(7);
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        QByteArray bytes = RandomDrawing(seed, "\n").make();
        QList<QByteArray> lines = bytes.split('\n');
        const qsizetype at = qsizetype(random() % unsigned(lines.size() - 1));
        switch (seed % 4) {
        case 0:
            lines.removeAt(at);
            break;
        case 1:
            lines[at] = "x";
            break;
        case 2:
            lines[at] = "  0";
            break;
        default:
            lines = lines.mid(0, at);
            break;
        }
        expectSameAsOnePass(lines.join('\n'));
    }
}

TEST(DxfParallelIndex, ErrorsInALaterPartKeepTheirLine)
{
    QByteArray entities;
    for (int i = 0; i < 200; ++i)
        entities += dxfTag(0, "TEXT") + dxfTag(1, "T" + QByteArray::number(i));
    const qsizetype middle = entities.size() * 3 / 4;
    const qsizetype entityStart = entities.indexOf("  0\nTEXT", middle);
    entities.insert(entityStart, dxfTag(0, "INSERT") + dxfTag(66, "1")); // no SEQEND
    const QByteArray bytes = kalvento::test::dxfDrawing("AC1032", entities);
    const IndexResult one = indexDrawing(bytes, nullptr, {.threads = 1});
    ASSERT_TRUE(one.error);
    EXPECT_TRUE(one.error->message.startsWith(QStringLiteral("SEQEND missing")));
    expectSameAsOnePass(bytes);
}

// A large file mapped, as a drawing is opened: each thread reads its part
// through a window of its own.
TEST(DxfParallelIndex, AMappedFileGivesTheSameIndex)
{
    QByteArray entities;
    for (int i = 0; entities.size() < (qsizetype(12) << 20); ++i)
        entities += dxfTag(0, "TEXT") + dxfTag(8, "0") +
                    dxfTag(1, "Text " + QByteArray::number(i)) + dxfTag(0, "INSERT") +
                    dxfTag(66, "1") + dxfTag(2, "B") + dxfTag(0, "ATTRIB") + dxfTag(1, "A") +
                    dxfTag(2, "T") + dxfTag(0, "SEQEND");
    const QByteArray bytes = kalvento::test::dxfDrawing("AC1032", entities);

    QTemporaryDir folder;
    const auto mapping = mapped(folder, bytes);
    ASSERT_TRUE(mapping);
    const IndexResult fromFile =
        indexDrawing(mapping->bytes(), mapping.get(), {.threads = 4, .leastPart = 1 << 20});
    const IndexResult one = indexDrawing(bytes, nullptr, {.threads = 1});
    ASSERT_FALSE(fromFile.error);
    EXPECT_EQ(fromFile.partsTaken, 3);
    EXPECT_TRUE(fromFile.index == one.index);
}

} // namespace
