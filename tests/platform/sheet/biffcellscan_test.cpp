/*
 * Builds small BIFF streams record by record and checks which cells scanValueCells finds in them,
 * with their position and text. A helper writes the frame of globals and one sheet, and a callback
 * adds the cell records. The cases cover booleans, errors and formula results, a stream cut off in
 * the middle of a record, and a version the scan leaves alone.
 */
#include "platform/sheet/BiffCellScan.h"
#include "platform/sheet/BiffRecords.h"
#include "platform/sheet/BiffStream.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kalvento::sheet;

namespace {

// A minimal BIFF8 stream: globals with one sheet entry, then the sheet with
// the records `writeCells` adds.
template <typename Cells>
QByteArray streamWith(Cells writeCells, uint16_t version = biff::VersionBiff8)
{
    biff::StreamWriter out;
    out.beginRecord(biff::Bof);
    out.u16(version);
    out.u16(biff::GlobalsSubstream);
    out.endRecord();
    out.beginRecord(biff::BoundSheet);
    // Remembers where the sheet's offset is stored. It is written as 0 and patched below, once the
    // globals are complete and the size of the stream equals the start of the sheet.
    const int position = out.size();
    out.u32(0);
    out.u8(0);
    out.u8(0);
    out.endRecord();
    out.beginRecord(biff::Eof);
    out.endRecord();
    out.patchU32(position, static_cast<uint32_t>(out.size()));
    out.beginRecord(biff::Bof);
    out.u16(version);
    out.u16(biff::WorksheetSubstream);
    out.endRecord();
    writeCells(out);
    out.beginRecord(biff::Eof);
    out.endRecord();
    return out.take();
}

// The 8 result bytes hold either a double or, when the last two are FF, a code in the first byte:
// 0 for text, 1 for a boolean, 3 for empty text.
void formula(biff::StreamWriter& out, uint16_t row, uint16_t column, const uint8_t result[8])
{
    out.beginRecord(biff::Formula);
    out.u16(row);
    out.u16(column);
    out.u16(15);
    out.bytes(reinterpret_cast<const char*>(result), 8);
    out.u16(0);
    out.u32(0);
    out.u16(0); // no tokens
    out.endRecord();
}

// Copies the double in the machine's own byte order, which matches BIFF where that is
// little-endian.
void number(biff::StreamWriter& out, uint16_t row, uint16_t column, double value)
{
    uint8_t result[8];
    std::memcpy(result, &value, 8);
    formula(out, row, column, result);
}

TEST(BiffCellScanTest, ReadsBooleansErrorsAndFormulaResults)
{
    const QByteArray stream = streamWith([](biff::StreamWriter& out) {
        out.beginRecord(biff::BoolErr);
        out.u16(0);
        out.u16(0);
        out.u16(15);
        // The value comes first, then a flag that tells a boolean (0) from an error (1). Here 1
        // with flag 0 reads as TRUE, and below 0x2A with flag 1 as #N/A.
        out.u8(1);
        out.u8(0);
        out.endRecord();
        out.beginRecord(biff::BoolErr);
        out.u16(0);
        out.u16(1);
        out.u16(15);
        out.u8(0x2A);
        out.u8(1);
        out.endRecord();
        number(out, 1, 0, 0.25);
        // A text result follows in a STRING record, here after the shared
        // formula's own record.
        const uint8_t text[8] = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        formula(out, 1, 1, text);
        out.beginRecord(0x04BC);
        out.endRecord();
        out.beginRecord(biff::String);
        // Three characters, then the flag 1 for 16-bit units.
        out.u16(3);
        out.u8(1);
        // The loop also visits the literal's terminating zero, which must not be written, as the
        // count above is 3.
        for (char16_t c : u"Ωx€")
            if (c)
                out.u16(c);
        out.endRecord();
        // No STRING record follows an empty text result; the cell is still reported.
        const uint8_t empty[8] = {3, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        formula(out, 2, 0, empty);
        // The boolean itself is the third byte, here 0, so the text is FALSE.
        const uint8_t boolean[8] = {1, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        formula(out, 2, 1, boolean);
    });
    const auto cells = scanValueCells(stream);
    ASSERT_EQ(cells.size(), 6u);
    const std::vector<std::tuple<int, int, QString>> expected = {
        {0, 0, QStringLiteral("TRUE")},
        {0, 1, QStringLiteral("#N/A")},
        {1, 0, QStringLiteral("0.25")},
        {1, 1, QStringLiteral("Ωx€")},
        {2, 0, QString()},
        {2, 1, QStringLiteral("FALSE")},
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].row, std::get<0>(expected[i]));
        EXPECT_EQ(cells[i].column, std::get<1>(expected[i]));
        EXPECT_EQ(cells[i].text, std::get<2>(expected[i]));
    }
}

TEST(BiffCellScanTest, DamagedStreamGivesWhatCameBeforeTheDamage)
{
    QByteArray stream = streamWith([](biff::StreamWriter& out) {
        number(out, 0, 0, 7);
        number(out, 1, 0, 8);
    });
    // The EOF takes 4 bytes, and 6 more leave 16 of the 22 in the second formula's body. Its
    // number is still there in full, but the record is shorter than its header says, so the cell
    // is dropped.
    stream.chop(4 + 6); // the EOF and part of the second formula
    const auto cells = scanValueCells(stream);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].text, QStringLiteral("7"));

    EXPECT_TRUE(scanValueCells(QByteArray()).empty());
    // A BOF of two bytes that holds the version and nothing else, with no sheet behind it.
    EXPECT_TRUE(scanValueCells(QByteArray("\x09\x08\x02\x00\x00\x06", 6)).empty());
}

TEST(BiffCellScanTest, OlderBiffVersionsAreLeftToTheGeneralReader)
{
    // The cell is one that the scan reads in a BIFF8 stream, so the empty result comes from the
    // version alone.
    const QByteArray stream =
        streamWith([](biff::StreamWriter& out) { number(out, 0, 0, 7); }, 0x0400);
    EXPECT_TRUE(scanValueCells(stream).empty());
}

} // namespace
