// FreeXL reads a record's fields without looking at the record's length, so
// every record whose fields or string run past its end must be caught before
// FreeXL sees the stream, in the layout (BIFF5 or BIFF8) the stream declares,
// while every record that a writer lays out correctly passes.
#include "platform/sheet/BiffPrecheck.h"
#include "platform/sheet/BiffRecords.h"
#include "platform/sheet/BiffStream.h"
#include "platform/sheet/BiffWriter.h"
#include "platform/sheet/WorksheetData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kalvento::sheet;

namespace {

constexpr uint16_t Label = 0x0204;
constexpr uint16_t RString = 0x00D6;
constexpr uint16_t Format = 0x041E;
constexpr uint16_t Number = 0x0203;
constexpr uint16_t MulRk = 0x00BD;

using RecordWriter = std::function<void(biff::StreamWriter&)>;

// Globals and one worksheet around the record `write` adds to the worksheet.
QByteArray streamWith(const RecordWriter& write, uint16_t version)
{
    biff::StreamWriter out;
    out.beginRecord(biff::Bof);
    out.u16(version);
    out.u16(biff::GlobalsSubstream);
    out.u32(0);
    out.endRecord();
    out.beginRecord(biff::Eof);
    out.endRecord();
    out.beginRecord(biff::Bof);
    out.u16(version);
    out.u16(biff::WorksheetSubstream);
    out.u32(0);
    out.endRecord();
    write(out);
    out.beginRecord(biff::Eof);
    out.endRecord();
    return out.take();
}

// A record of `id` holding `fixed` zero bytes and then `tail`.
RecordWriter record(uint16_t id, int fixed, std::string tail = {})
{
    return [=](biff::StreamWriter& out) {
        out.beginRecord(id);
        for (int i = 0; i < fixed; ++i)
            out.u8(0);
        out.bytes(tail.data(), static_cast<int>(tail.size()));
        out.endRecord();
    };
}

std::string u16(uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

RecordWriter mulRk(uint16_t firstColumn, int values, uint16_t lastColumn)
{
    return record(MulRk, 2, u16(firstColumn) + std::string(6 * values, '\0') + u16(lastColumn));
}

struct Case {
    const char* name;
    uint16_t version;
    RecordWriter write;
    bool passes;
};

const Case Cases[] = {
    // A DIMENSIONS record without its row and column fields made FreeXL size
    // the sheet from the bytes of the record before it.
    {"EmptyDimensions", biff::VersionBiff8, record(biff::Dimensions, 0), false},
    {"Biff5SizedDimensionsInBiff8", biff::VersionBiff8, record(biff::Dimensions, 10), false},
    {"Biff5Dimensions", biff::VersionBiff5, record(biff::Dimensions, 10), true},
    {"ShortXf", biff::VersionBiff8, record(biff::Xf, 4), false},
    {"ShortLabelSst", biff::VersionBiff8, record(biff::LabelSst, 8), false},
    {"ShortNumber", biff::VersionBiff8, record(Number, 10), false},
    // Strings whose length field claims more characters than the record holds.
    {"SheetNameBeyondRecord", biff::VersionBiff8,
     record(biff::BoundSheet, 6, std::string("\x05\x00", 2) + "Ord"), false},
    {"SheetNameFits", biff::VersionBiff8,
     record(biff::BoundSheet, 6, std::string("\x03\x00", 2) + "Ord"), true},
    {"WideSheetNameHalfThere", biff::VersionBiff8,
     record(biff::BoundSheet, 6, std::string("\x03\x01", 2) + "Ord"), false},
    {"Biff5SheetNameFits", biff::VersionBiff5,
     record(biff::BoundSheet, 6, std::string("\x03", 1) + "Ord"), true},
    {"FontNameBeyondRecord", biff::VersionBiff8,
     record(biff::Font, 14, std::string("\x06\x00", 2) + "Arial"), false},
    {"FontWithoutNameLength", biff::VersionBiff8, record(biff::Font, 14), false},
    {"FormatTextBeyondRecord", biff::VersionBiff8,
     record(Format, 2, u16(300) + std::string(1, '\0') + "0.00"), false},
    {"Biff5FormatFits", biff::VersionBiff5, record(Format, 2, std::string("\x04", 1) + "0.00"),
     true},
    {"WideLabelFits", biff::VersionBiff8,
     record(Label, 6,
            u16(2) + std::string("\x01"
                                 "A\0B\0",
                                 5)),
     true},
    {"WideLabelBeyondRecord", biff::VersionBiff8,
     record(Label, 6,
            u16(3) + std::string("\x01"
                                 "A\0B\0",
                                 5)),
     false},
    {"LabelWithoutFlags", biff::VersionBiff8, record(Label, 6, u16(0)), false},
    {"Biff5LabelFits", biff::VersionBiff5, record(Label, 6, u16(2) + "AB"), true},
    {"Biff5LabelBeyondRecord", biff::VersionBiff5, record(Label, 6, u16(3) + "AB"), false},
    {"RichLabelBeyondRecord", biff::VersionBiff8,
     record(RString, 6, u16(40) + std::string(1, '\0') + "short"), false},
    // A MULRK whose columns promise more values than it carries.
    {"MulRkFits", biff::VersionBiff8, mulRk(2, 3, 4), true},
    {"MulRkColumnsBeyondValues", biff::VersionBiff8, mulRk(0, 2, 5), false},
    {"MulRkWithoutValues", biff::VersionBiff8, mulRk(3, 0, 3), false},
    {"UnknownRecordOfAnySize", biff::VersionBiff8, record(0x1234, 0), true},
};

class BiffPrecheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(BiffPrecheckTest, RecordIsJudgedInItsLayout)
{
    EXPECT_EQ(recordsHoldTheirFields(streamWith(GetParam().write, GetParam().version)),
              GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Records, BiffPrecheckTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BiffPrecheck, StreamMustOpenWithAWholeBof)
{
    EXPECT_FALSE(recordsHoldTheirFields(QByteArray()));
    EXPECT_FALSE(recordsHoldTheirFields(QByteArray("\x09\x08\x04\x00\x00\x06\x05\x00", 8)));
    EXPECT_FALSE(recordsHoldTheirFields(QByteArray("\x0a\x00\x00\x00", 4))); // EOF first
}

TEST(BiffPrecheck, EncryptionIsSeenBeforeTheEncryptedRecords)
{
    biff::StreamWriter out;
    record(biff::Bof, 8)(out);
    record(biff::FilePass, 6)(out);
    record(biff::Font, 14, "\xC3\x9A")(out); // encrypted: the name length means nothing
    record(biff::Eof, 0)(out);
    const QByteArray stream = out.take();
    EXPECT_TRUE(declaresEncryption(stream));
    EXPECT_FALSE(recordsHoldTheirFields(stream));
    EXPECT_FALSE(declaresEncryption(streamWith(record(Number, 14), biff::VersionBiff8)));
}

// Globals listing one sheet at `listedAt` (the sheet's real position when
// negative), then that sheet, cut off after `keep` bytes when given.
QByteArray listedSheet(int listedAt = -1, int keep = -1)
{
    biff::StreamWriter out;
    record(biff::Bof, 8)(out);
    out.beginRecord(biff::BoundSheet);
    const int position = out.size();
    out.u32(0);
    out.bytes("\0\0\x01\0A", 5);
    out.endRecord();
    record(biff::Eof, 0)(out);
    out.patchU32(position, static_cast<uint32_t>(listedAt < 0 ? out.size() : listedAt));
    record(biff::Bof, 8)(out);
    record(Number, 14)(out);
    record(biff::Eof, 0)(out);
    const QByteArray stream = out.take();
    return keep < 0 ? stream : stream.left(keep);
}

TEST(BiffPrecheck, SheetsMustStartWhereTheGlobalsListThem)
{
    const QByteArray whole = listedSheet();
    EXPECT_TRUE(sheetsStartWhereListed(whole));
    const int sheet = whole.indexOf(QByteArray("\x09\x08", 2), 4);
    EXPECT_FALSE(sheetsStartWhereListed(listedSheet(sheet + 4))); // inside the BOF
    EXPECT_FALSE(sheetsStartWhereListed(listedSheet(sheet - 4))); // at the globals' EOF
    EXPECT_FALSE(sheetsStartWhereListed(listedSheet(5000)));      // past the end
}

TEST(BiffPrecheck, EverySubstreamMustEnd)
{
    const QByteArray whole = listedSheet();
    EXPECT_TRUE(everySubstreamEnds(whole));
    EXPECT_TRUE(everySubstreamEnds(whole + QByteArray(8, '\0'))); // padding after the end
    EXPECT_FALSE(everySubstreamEnds(whole.chopped(4)));           // the sheet's EOF is missing
    EXPECT_FALSE(everySubstreamEnds(whole.chopped(6)));           // and the cell is cut
    // A substream nested in a sheet (an embedded chart) ends with its own EOF.
    biff::StreamWriter nested;
    for (const auto& step : {record(biff::Bof, 8), record(biff::Bof, 8), record(biff::Eof, 0)})
        step(nested);
    EXPECT_FALSE(everySubstreamEnds(nested.take()));
}

TEST(BiffPrecheck, WritersWorkbookPasses)
{
    WorksheetData sheet;
    sheet.setCell(0, 0, QStringLiteral("Köttbullar"));
    sheet.setCell(0, 1, QStringLiteral("Ωμέγα 中文"));
    sheet.setCell(1, 0, QString(9000, QChar(u'ä'))); // runs into CONTINUE records
    sheet.setCell(1, 1, QString());
    sheet.setTextFormat(true);
    const QByteArray stream = buildWorkbookStream(sheet);
    EXPECT_TRUE(recordsHoldTheirFields(stream));
    EXPECT_TRUE(everySubstreamEnds(stream));
    EXPECT_TRUE(sheetsStartWhereListed(stream));
}

} // namespace
