/*
 * Reads short buffers through TagReader to their end and checks codes, values, offsets and line
 * numbers, then the line reported when a code line is bad or has no value.
 */
#include "platform/cad/dxf/DxfTagReader.h"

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
    // Offset 14 is where the next code line starts, as the end takes in the CR LF.
    EXPECT_EQ(tag.end, 14);
    ASSERT_TRUE(reader.next(tag));
    EXPECT_EQ(tag.code, -4);
    EXPECT_EQ(tag.line, 3);
    EXPECT_EQ(reader.value(tag), " <OR ") << "values keep their blanks";
    ASSERT_TRUE(reader.next(tag));
    EXPECT_EQ(tag.code, 999);
    EXPECT_EQ(reader.value(tag), "last");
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
        // Errors are not thrown: next returns false for them as for a plain end, so error is asked
        // after the loop.
        while (reader.next(tag)) {
        }
        ASSERT_TRUE(reader.error()) << c.bytes.toStdString();
        EXPECT_EQ(reader.error()->line, c.line) << c.bytes.toStdString();
    }
}

} // namespace
