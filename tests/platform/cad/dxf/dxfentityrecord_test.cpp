// A record notes an entity's size in 36 bits, split over two fields, and one
// field that is a text's length or an INSERT's number of attributes.
#include "platform/cad/dxf/DxfIndex.h"

#include <gtest/gtest.h>

using namespace kalvento::cad::dxf;

namespace {

TEST(EntityRecordTest, EndsAreKeptWholeAcrossTheFourGigabyteLine)
{
    constexpr qint64 FourGb = qint64(1) << 32;
    const qint64 begins[] = {0, 17, 5 * FourGb + 3};
    const qint64 sizes[] = {0, 1, FourGb - 1, FourGb, FourGb + 1, 3 * FourGb + 12345,
                            EntityRecord::MostBytes};
    for (const qint64 begin : begins) {
        for (const qint64 size : sizes) {
            EntityRecord record;
            record.begin = begin;
            record.overriddenColor = true; // shares the byte with the size's high bits
            ASSERT_TRUE(record.setEnd(begin + size)) << begin << " + " << size;
            EXPECT_EQ(record.end(), begin + size) << begin << " + " << size;
            EXPECT_TRUE(record.overriddenColor);
            EXPECT_FALSE(record.multiline);
        }
    }
}

TEST(EntityRecordTest, AnEntityTooLargeOrEndingBeforeItBeginsIsNotNoted)
{
    for (const qint64 size : {EntityRecord::MostBytes + 1, qint64(-1)}) {
        EntityRecord record;
        record.begin = 100;
        ASSERT_TRUE(record.setEnd(160));
        EXPECT_FALSE(record.setEnd(100 + size)) << size;
        EXPECT_EQ(record.end(), 160) << size;
    }
}

TEST(EntityRecordTest, OnlyAnInsertCountsAttributesAndOnlyATextHasALength)
{
    EntityRecord insert;
    insert.kind = EntityKind::Insert;
    insert.lengthOrCount = 4;
    EXPECT_EQ(insert.attribCount(), 4);
    EXPECT_EQ(insert.textLength(), 0);

    for (const EntityKind kind : {EntityKind::Text, EntityKind::MText, EntityKind::Attrib}) {
        EntityRecord text;
        text.kind = kind;
        text.lengthOrCount = 27;
        EXPECT_EQ(text.textLength(), 27);
        EXPECT_EQ(text.attribCount(), 0);
    }
}

} // namespace
