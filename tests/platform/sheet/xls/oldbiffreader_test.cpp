// Worksheet files of Excel 2.0 to 4.0: every record that is read must hold
// the fields taken from it in its version's layout, and a file that is
// damaged, protected or not a single worksheet is refused with its reason.
#include "BiffTestRecords.h"

#include "platform/sheet/xls/biff/BiffRecords.h"
#include "platform/sheet/xls/biff/BiffStream.h"
#include "platform/sheet/xls/biff/BiffWorkbookReader.h"
#include "platform/sheet/xls/biff/OldBiffReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kalvento;
using namespace kalvento::sheet;

namespace {

using test::record;
using test::RecordWriter;
using test::u16;

// Builds small worksheet streams in memory and checks how readOldBiffWorksheet and isOldBiffFile
// judge them. oldFile wraps the records of a RecordWriter between an opening BOF and a closing
// Eof, and whyNotRead turns the outcome of a read into text that can be compared. The table of
// cases sends one record layout each through both, while the tests after it cover the frame of the
// file, the text results of formulas and the recognition of a file by its first bytes. The BOF
// record number selects the version, and with it the layout that every later record is held to.
constexpr uint16_t Bof2 = 0x0009;
constexpr uint16_t Bof3 = 0x0209;
constexpr uint16_t Bof4 = 0x0409;

// A worksheet file of the version that `bof` names, holding what `write` adds.
QByteArray oldFile(uint16_t bof, const RecordWriter& write, uint16_t type = 0x0010)
{
    biff::StreamWriter out;
    out.beginRecord(bof);
    out.u16(bof == Bof2 ? 2 : 0);
    out.u16(type);
    // The BOF body is four bytes in BIFF2 and six in the two later versions, so the extra field
    // must be left out for Bof2.
    if (bof != Bof2)
        out.u16(0);
    out.endRecord();
    write(out);
    out.beginRecord(biff::Eof);
    out.endRecord();
    return out.take();
}

RecordWriter both(RecordWriter first, RecordWriter second)
{
    // Captures by copy: the returned writer runs after the parameters are gone, for the entries of
    // Cases not until the tests run.
    return [=](biff::StreamWriter& out) {
        first(out);
        second(out);
    };
}

// Gives the reason of a refusal, or "(read)" when the reader returns normally. Only
// DamagedWorkbook is caught, so an exception of another type fails the test instead of passing for
// a refusal.
QString whyNotRead(const QByteArray& file)
{
    try {
        readOldBiffWorksheet(file);
    } catch (const DamagedWorkbook& damage) {
        return damage.why();
    }
    return QStringLiteral("(read)");
}

struct Case {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    uint16_t bof;
    RecordWriter write;
    const char* why; // nullptr: the file reads
};

const char* const Records = "its workbook records are damaged";

// Several cases come in pairs on both sides of a limit. A BIFF2 number takes 2 bytes of row, 2 of
// column, 3 of attributes and 8 of value, so 15 bytes read and 14 do not. Columns run from 0 to
// 255, so a cell in column 256 is refused, as is an end column of 257. Length bytes stand in a
// literal of their own because a hex escape swallows every hex digit after it: "\x02ab" would be
// one escape, not a length and two letters.
const Case Cases[] = {
    {"Biff2ShortNumber", Bof2, record(0x0003, 14), Records},
    {"Biff2Number", Bof2, record(0x0003, 15), nullptr},
    {"Biff2LabelFits", Bof2,
     record(0x0004, 7,
            "\x02"
            "ab"),
     nullptr},
    {"Biff2LabelBeyondRecord", Bof2,
     record(0x0004, 7,
            "\x05"
            "ab"),
     Records},
    {"Biff2ShortFormula", Bof2, record(0x0006, 16), Records},
    {"Biff2StringBeyondRecord", Bof2,
     both(record(0x0006, 7, std::string("\0\0\0\0\0\0\xFF\xFF\0\0", 10)), record(0x0007, 0,
                                                                                 "\x04"
                                                                                 "ab")),
     Records},
    {"Biff3ShortXf", Bof3, record(0x0243, 11), Records},
    {"Biff4Xf", Bof4, record(0x0443, 16), nullptr},
    {"Biff4ShortXf", Bof4, record(0x0443, 12), Records},
    {"Biff3FormatFits", Bof3,
     record(0x001E, 0,
            "\x04"
            "0.00"),
     nullptr},
    {"Biff4FormatBeyondRecord", Bof4,
     record(biff::Format, 2,
            "\x09"
            "General"),
     Records},
    {"Biff3LabelBeyondRecord", Bof3, record(biff::Label, 6, u16(5) + "ab"), Records},
    {"Biff3ShortFormula", Bof3, record(0x0206, 17), Records},
    {"Biff4ShortRk", Bof4, record(biff::Rk, 9), Records},
    {"Biff2DimensionsShort", Bof2, record(0x0000, 6), Records},
    {"DimensionsTwice", Bof3, both(record(biff::Dimensions, 10), record(biff::Dimensions, 10)),
     "it declares the size of a worksheet twice"},
    {"DimensionsBeyondLastColumn", Bof3, record(biff::Dimensions, 6, u16(257) + u16(0)),
     "it declares a worksheet larger than a workbook can hold"},
    {"CellBeyondLastColumn", Bof3, record(biff::Number, 2, u16(256) + std::string(10, '\0')),
     "it holds a cell outside a worksheet"},
    {"Encrypted", Bof4, record(biff::FilePass, 4), "it is protected by a password"},
    {"UnknownCodePage", Bof2, record(biff::Codepage, 0, u16(4711)),
     "its code page 4711 is not known"},
    {"UnknownRecordOfAnySize", Bof4, record(0x1234, 0), nullptr},
    // An object embedded in the sheet is a substream of its own.
    {"EmbeddedObject", Bof4,
     [](biff::StreamWriter& out) {
         record(Bof4, 6)(out);
         // An empty Dimensions record is too short for any version's layout, so the file reads
         // only if the records of the embedded object are not taken for the worksheet's own.
         record(biff::Dimensions, 0)(out);
         record(biff::Eof, 0)(out);
     },
     nullptr},
};

class OldBiffRecordTest : public ::testing::TestWithParam<Case> {};

TEST_P(OldBiffRecordTest, RecordIsJudgedInItsVersionsLayout)
{
    const Case& c = GetParam();
    EXPECT_EQ(whyNotRead(oldFile(c.bof, c.write)),
              c.why ? QString::fromUtf8(c.why) : QStringLiteral("(read)"));
}

INSTANTIATE_TEST_SUITE_P(Records, OldBiffRecordTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OldBiffReaderTest, FileMustBeOneWholeWorksheet)
{
    // 14 bytes are a whole number record here: 2 each for row, column and format index, then 8 of
    // value, one less than in BIFF2.
    const QByteArray whole = oldFile(Bof3, record(biff::Number, 14));
    EXPECT_EQ(whyNotRead(whole), QStringLiteral("(read)"));
    // The closing Eof is just a header, 2 bytes of number and 2 of length, so this cuts off
    // exactly that record and leaves the others whole.
    EXPECT_EQ(whyNotRead(whole.chopped(4)),
              QStringLiteral("its records break off before the end of the worksheet"));
    EXPECT_EQ(whyNotRead(oldFile(Bof4, record(biff::Number, 14), 0x0100)),
              QStringLiteral("it is an Excel 4.0 workbook of several sheets, which is not read"));
    EXPECT_EQ(whyNotRead(oldFile(Bof3, record(biff::Number, 14), 0x0020)),
              QStringLiteral("it does not begin as a worksheet does"));
    // The header announces a body of 2 bytes, which ends before the field that tells the type of
    // the sheet.
    EXPECT_EQ(whyNotRead(QByteArray("\x09\x00\x02\x00\x02\x00", 6)),
              QStringLiteral("it does not begin as a worksheet does"));
}

// A text result of a formula comes in the STRING record after it, also when
// an array formula's own record stands between them; a STRING record that
// follows no such formula is passed over.
TEST(OldBiffReaderTest, FormulaTextResultComesFromTheStringRecord)
{
    // The two 0xFF bytes at the end mark a result that is not a number, and the 0 in front says
    // that it is text. The length is given because the string would otherwise end at its first
    // zero byte.
    const std::string textResult("\0\0\0\0\0\0\xFF\xFF", 8);
    const QByteArray file = oldFile(Bof3, [&](biff::StreamWriter& out) {
        record(0x0206, 0, u16(0) + u16(0) + u16(0) + textResult + u16(0) + u16(0))(out);
        record(biff::ArrayFormula, 6)(out);
        record(biff::String, 0, u16(3) + "R\xF6r")(out);
        // The record before it has already supplied the awaited text, so this one must not replace
        // "Rör" in the first cell.
        record(biff::String, 0, u16(5) + "stray")(out);
        record(0x0206, 0, u16(1) + u16(0) + u16(0) + textResult + u16(0) + u16(0))(out);
    });
    const WorksheetData sheet = readOldBiffWorksheet(file);
    EXPECT_EQ(sheet.cell(0, 0), QStringLiteral("Rör"));
    EXPECT_EQ(sheet.cell(1, 0), QString()) << "a result whose STRING never came";
}

TEST(OldBiffReaderTest, OnlyBareOldStreamsAreOldFiles)
{
    // The record after the BOF is an unknown one, so the answer rests on how the stream begins.
    EXPECT_TRUE(isOldBiffFile(oldFile(Bof2, record(0x1234, 0))));
    EXPECT_TRUE(isOldBiffFile(oldFile(Bof3, record(0x1234, 0))));
    EXPECT_TRUE(isOldBiffFile(oldFile(Bof4, record(0x1234, 0))));
    EXPECT_FALSE(isOldBiffFile(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
    EXPECT_FALSE(isOldBiffFile(QByteArray("\x09\x08\x08\x00", 4))) << "a bare BIFF5/8 stream";
    // A record number without its length is not yet a record header.
    EXPECT_FALSE(isOldBiffFile(QByteArray("\x09\x00", 2)));
}

} // namespace
