/*
 * Checks that TagReader splits DXF text into tags, a code line followed by a value line, and gives
 * each tag its byte offsets and line number. Each test calls next until it returns false, and
 * error then tells a plain end from a bad code line or a missing value. Offsets count from the
 * start of the whole buffer, also when the reader is given only a range of it.
 */
#include "platform/cad/dxf/DxfTagReader.h"

#include <QVector>

#include <gtest/gtest.h>

using namespace kalvento::cad::dxf;

namespace {

TEST(DxfTagReader, TagsWithPositionsAndLines)
{
    const QByteArray bytes = "  0\r\nSECTION\r\n-4\n <OR \n 999\nlast";
    TagReader reader(bytes);
    Tag tag;
    ASSERT_TRUE(reader.next(tag));
    EXPECT_EQ(tag.code, 0);
    EXPECT_EQ(tag.line, 1);
    EXPECT_EQ(reader.value(tag), "SECTION");
    EXPECT_EQ(tag.begin, 0);
    // The end lies past the value's line end: 5 bytes for the code line and 9 for SECTION, each
    // with its CR LF.
    EXPECT_EQ(tag.end, 14);
    ASSERT_TRUE(reader.next(tag));
    EXPECT_EQ(tag.code, -4);
    EXPECT_EQ(tag.line, 3);
    EXPECT_EQ(reader.value(tag), " <OR ") << "values keep their blanks";
    ASSERT_TRUE(reader.next(tag));
    EXPECT_EQ(tag.code, 999);
    EXPECT_EQ(reader.value(tag), "last");
    // The last value has no line feed, so the tag ends where the buffer does.
    EXPECT_EQ(tag.end, bytes.size());
    EXPECT_FALSE(reader.next(tag));
    EXPECT_FALSE(reader.error());
}

TEST(DxfTagReader, ErrorsCarryTheLine)
{
    const struct {
        QByteArray bytes;
        int line;
    } cases[] = {
        {"0\nA\nx1\nB\n", 3},  {"0\nA\n\nB\n", 3},      {"0\nA\n8", 3},
        {"0\nA\n1 2\nB\n", 3}, {"0\nA\n40000\nB\n", 3},
    };
    for (const auto& c : cases) {
        TagReader reader(c.bytes);
        Tag tag;
        while (reader.next(tag)) {
        }
        ASSERT_TRUE(reader.error()) << c.bytes.toStdString();
        EXPECT_EQ(reader.error()->line, c.line) << c.bytes.toStdString();
    }
}

// Line feeds are searched a block of bytes at a time: lines of every length
// around the block size, either line end, and a range that starts and ends
// inside the buffer must read as a plain line-by-line split reads them.
TEST(DxfTagReader, LinesOfAnyLengthAndRanges)
{
    QByteArray bytes = "pad\n";
    struct Expected {
        int code;
        qint64 begin, valueBegin, valueEnd, end;
    };
    QVector<Expected> expected;
    for (int i = 0; i < 400; ++i) {
        const QByteArray lineEnd = i % 3 == 0 ? "\r\n" : "\n";
        const QByteArray code = QByteArray::number(i % 5 == 0 ? 1000 + i : i % 300)
                                    .rightJustified(i % 2 ? 3 : 1 + i % 4, ' ');
        // Since 37 and 150 share no factor, the lengths run through all of 0 to 149, starting with
        // an empty value.
        const QByteArray value((i * 37) % 150, char('a' + i % 26));
        Expected e;
        e.code = code.trimmed().toInt();
        e.begin = bytes.size();
        e.valueBegin = e.begin + code.size() + lineEnd.size();
        e.valueEnd = e.valueBegin + value.size();
        e.end = e.valueEnd + lineEnd.size();
        bytes += code + lineEnd + value + lineEnd;
        expected.append(e);
    }
    // The range ends inside the last line; a line feed follows it in the buffer.
    bytes += "  0\nEOF\ntrailing bytes\n";
    const qint64 last = bytes.indexOf("F\ntrailing");

    for (const int first : {0, 1, 63, 64, 65, 200}) {
        SCOPED_TRACE(first);
        TagReader reader(bytes, expected[first].begin, last, 2 + 2 * first);
        Tag tag;
        for (int i = first; i < expected.size(); ++i) {
            ASSERT_TRUE(reader.next(tag)) << i;
            EXPECT_EQ(tag.code, expected[i].code) << i;
            EXPECT_EQ(tag.begin, expected[i].begin) << i;
            EXPECT_EQ(tag.valueBegin, expected[i].valueBegin) << i;
            EXPECT_EQ(tag.valueEnd, expected[i].valueEnd) << i;
            EXPECT_EQ(tag.end, expected[i].end) << i;
            EXPECT_EQ(tag.line, 2 + 2 * i) << i;
        }
        ASSERT_TRUE(reader.next(tag));
        EXPECT_EQ(reader.value(tag), "EO");
        EXPECT_EQ(tag.end, last);
        EXPECT_FALSE(reader.next(tag)) << "nothing is read past the range";
        EXPECT_FALSE(reader.error());
    }
}

} // namespace
