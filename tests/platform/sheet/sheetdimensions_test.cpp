// FreeXL sizes a sheet's cell table from each DIMENSIONS record it meets, so
// a size declared twice within one substream must be caught, while one size
// in each of several sheets passes.
#include "platform/sheet/BiffRecords.h"
#include "platform/sheet/BiffStream.h"
#include "platform/sheet/SheetDimensions.h"

#include <gtest/gtest.h>

#include <string>

using namespace kalvento::sheet;

namespace {

// A stream from a plan of records: B = BOF, D = DIMENSIONS, E = EOF.
QByteArray streamOf(const std::string& plan)
{
    biff::StreamWriter out;
    for (char step : plan) {
        switch (step) {
        case 'B':
            out.beginRecord(biff::Bof);
            out.u16(biff::VersionBiff8);
            out.u16(biff::WorksheetSubstream);
            out.u32(0);
            break;
        case 'D':
            out.beginRecord(biff::Dimensions);
            out.u32(0);
            out.u32(8);
            out.u16(0);
            out.u16(3);
            out.u16(0);
            break;
        default:
            out.beginRecord(biff::Eof);
            break;
        }
        out.endRecord();
    }
    return out.take();
}

struct Case {
    const char* plan;
    bool twice;
};

class DeclaresSizeTwiceTest : public ::testing::TestWithParam<Case> {};

TEST_P(DeclaresSizeTwiceTest, CountsDimensionsBetweenEofs)
{
    EXPECT_EQ(declaresSizeTwice(streamOf(GetParam().plan)), GetParam().twice) << GetParam().plan;
}

INSTANTIATE_TEST_SUITE_P(Plans, DeclaresSizeTwiceTest,
                         ::testing::Values(Case{"BEBDE", false}, Case{"BEBDEBDE", false},
                                           Case{"BEBDDE", true},
                                           // the first sheet's EOF is missing
                                           Case{"BEBDBDE", true},
                                           // an embedded substream inside a sheet
                                           Case{"BEBDBDEE", true}, Case{"BEBE", false}));

} // namespace
