// The workbook-stream reader gives every kind of cell as the text a
// spreadsheet shows, and refuses a stream whose records do not hold the
// fields read from them or whose first sheet cannot be found or does not end,
// in the layout (BIFF5 or BIFF8) the stream declares.
#include "BiffTestRecords.h"

#include "platform/sheet/xls/biff/BiffRecords.h"
#include "platform/sheet/xls/biff/BiffStream.h"
#include "platform/sheet/xls/biff/BiffWorkbookReader.h"
#include "platform/sheet/xls/biff/BiffWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace kalvento;
using namespace kalvento::sheet;

namespace {

using test::record;
using test::RecordWriter;
using test::u16;

// The default for a stream's parts. It must stay above Cases, which copies it while the file's
// globals are initialised in the order they stand.
const RecordWriter Nothing = [](biff::StreamWriter&) {
};

// Writes the same 8-byte body for both layouts: version, substream type and four zero bytes. The
// reader takes the layout of the records from this version.
void bof(biff::StreamWriter& out, uint16_t version, uint16_t type)
{
    out.beginRecord(biff::Bof);
    out.u16(version);
    out.u16(type);
    out.u32(0);
    out.endRecord();
}

void eof(biff::StreamWriter& out)
{
    out.beginRecord(biff::Eof);
    out.endRecord();
}

// Globals holding `globals` and a list of one worksheet, then that
// worksheet holding `cells`.
QByteArray streamWith(const RecordWriter& cells, uint16_t version = biff::VersionBiff8,
                      const RecordWriter& globals = Nothing)
{
    biff::StreamWriter out;
    bof(out, version, biff::GlobalsSubstream);
    // The extra records come before the worksheet entry, so a BOUNDSHEET that a case puts here is
    // listed first and is the one judged.
    globals(out);
    out.beginRecord(biff::BoundSheet);
    // Place of the entry's offset field, written as zero now because the worksheet's position is
    // not known until the globals are complete.
    const int position = out.size();
    out.u32(0);
    out.bytes("\0\0\x01", 3); // visible worksheet, a name of one character
    // In BIFF8 a flags byte stands between the length and the characters of a name; in BIFF5 the
    // characters follow at once.
    if (version == biff::VersionBiff8)
        out.u8(0);
    out.u8('A');
    out.endRecord();
    eof(out);
    out.patchU32(position, static_cast<uint32_t>(out.size()));
    bof(out, version, biff::WorksheetSubstream);
    cells(out);
    eof(out);
    return out.take();
}

std::string u32(uint32_t value)
{
    return u16(static_cast<uint16_t>(value)) + u16(static_cast<uint16_t>(value >> 16));
}

std::string f64(double value)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8); // the tests run on little-endian machines
    return bytes;
}

// Row, column and XF of a cell record.
std::string at(uint16_t row, uint16_t column, uint16_t xf = 0)
{
    return u16(row) + u16(column) + u16(xf);
}

RecordWriter cell(uint16_t id, std::string body)
{
    return record(id, 0, std::move(body));
}

RecordWriter all(std::initializer_list<RecordWriter> writers)
{
    // Copied into a vector because the braced list's elements last only for the calling
    // expression, while the returned writer runs later.
    return [list = std::vector<RecordWriter>(writers)](biff::StreamWriter& out) {
        for (const auto& write : list)
            write(out);
    };
}

// A formula with the cached result `result` and no tokens.
RecordWriter formula(uint16_t row, uint16_t column, std::string result, uint16_t xf = 0)
{
    // The body takes 22 bytes: row, column and XF (6), the result (8), flags (2), four zero bytes
    // and a token length of 0.
    return cell(biff::Formula, at(row, column, xf) + result + u16(0) + u32(0) + u16(0));
}

// A result that is not a number: the two FF bytes at the end mark it, byte 0 tells the kind and
// byte 2 the value. In these tests kind 0 is a text that follows in a STRING record, 1 a boolean,
// 2 an error code and 3 an empty text.
std::string taggedResult(uint8_t tag, uint8_t value = 0)
{
    return std::string{static_cast<char>(tag), 0, static_cast<char>(value), 0, 0, 0} + "\xFF\xFF";
}

// Sixteen XF records with the General format, then one per format in `formats`
// (XF 16, 17, ...), and the workbook's own format codes.
RecordWriter cellFormats(std::vector<uint16_t> formats,
                         std::vector<std::pair<uint16_t, std::string>> codes = {})
{
    return [=](biff::StreamWriter& out) {
        for (const auto& [index, code] : codes) {
            out.beginRecord(biff::Format);
            out.u16(index);
            out.u16(static_cast<uint16_t>(code.size()));
            out.u8(0);
            out.bytes(code.data(), static_cast<int>(code.size()));
            out.endRecord();
        }
        // Twenty zero bytes make an XF whose format index, at offset 2, is 0 for General. Sixteen
        // of them put the first format asked for at XF 16.
        for (int i = 0; i < 16; ++i)
            record(biff::Xf, 20)(out);
        for (const uint16_t format : formats)
            record(biff::Xf, 2, u16(format) + std::string(16, '\0'))(out);
    };
}

// A shared-string table holding `strings` (narrow when they are Latin-1).
RecordWriter sharedStrings(const std::vector<QString>& strings)
{
    return [=](biff::StreamWriter& out) {
        out.beginRecord(biff::Sst);
        // The table begins with two counts, the uses in cells and the distinct strings; both are
        // set to the number of strings here.
        out.u32(static_cast<uint32_t>(strings.size()));
        out.u32(static_cast<uint32_t>(strings.size()));
        for (const QString& text : strings) {
            const bool wide =
                std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
            out.u16(static_cast<uint16_t>(text.size()));
            out.u8(wide ? 1 : 0);
            out.characters(text.constData(), static_cast<int>(text.size()), wide);
        }
        out.endRecord();
    };
}

TEST(BiffWorkbookReaderTest, ReadsEveryKindOfCellAsASpreadsheetShowsIt)
{
    // XF 16 is the built-in date format 14, 17 the time format 20, 18 a date with time and 19 a
    // scientific format, whose E must not make it pass for a date.
    const RecordWriter globals =
        all({cellFormats({14, 20, 164, 165}, {{164, "yyyy-mm-dd hh:mm"}, {165, "0.00E+00"}}),
             sharedStrings({QStringLiteral("Köttbullar"), QStringLiteral("Ωμέγα 中文")})});
    // An RK value keeps two flags in its low bits: 2 for an integer, 1 for a division by 100, so
    // (150 << 2) | 3 is 150 / 100 = 1.5; with both clear the rest is the upper half of a double.
    // The MULRK drops the XF from at() because each value brings its own; it puts 7 and -3 in
    // columns 1 and 2. Date serials count days, and their fraction is the time: 0.75 is 18:00:00.
    const RecordWriter cells = all({
        cell(biff::LabelSst, at(0, 0) + u32(0)),
        cell(biff::LabelSst, at(0, 1) + u32(1)),
        cell(biff::Label, at(0, 2) + u16(2) + std::string("\x01\x16\x04\xE9\x00", 5)),
        cell(biff::RString, at(0, 3) + u16(3) + std::string(1, '\0') + "rik" + u16(0)),
        cell(biff::Number, at(1, 0) + f64(0.1)),
        cell(biff::Rk, at(1, 1) + u32((12u << 2) | 0x02)),  // integer
        cell(biff::Rk, at(1, 2) + u32((150u << 2) | 0x03)), // integer / 100
        cell(biff::Rk, at(1, 3) + u32(0x3FF80000u)),        // the double 1.5
        cell(biff::MulRk, at(2, 1, 0).substr(0, 4) + u16(0) + u32((7u << 2) | 0x02) + u16(0) +
                              u32((uint32_t(-3) << 2) | 0x02) + u16(2)),
        cell(biff::BoolErr, at(3, 0) + std::string("\x01\x00", 2)),
        cell(biff::BoolErr, at(3, 1) + std::string("\x07\x01", 2)),
        formula(4, 0, f64(13.5)),
        // A text result follows in a STRING record, here after the shared
        // formula's own record.
        formula(4, 1, taggedResult(0)),
        record(biff::SharedFormula, 0),
        cell(biff::String, u16(3) + std::string("\x01\xA9\x03x\x00\xAC\x20", 7)),
        formula(4, 2, taggedResult(1, 0)),
        formula(4, 3, taggedResult(2, 0x2A)),
        formula(4, 4, taggedResult(3)),
        cell(biff::Number, at(5, 0, 16) + f64(45352)),        // 2024-03-01
        cell(biff::Number, at(5, 1, 17) + f64(0.5729166667)), // 13:45:00
        cell(biff::Number, at(5, 2, 18) + f64(45352.75)),
        cell(biff::Number, at(5, 3, 19) + f64(45352)), // scientific, not a date
        cell(biff::Number, at(5, 4, 16) + f64(-1)),    // before the epoch
        formula(5, 5, f64(45352), 16),
        cell(biff::Number, at(6, 0) + f64(1e20)),
        cell(biff::Number, at(6, 1) + f64(123456789012.0)),
    });
    const WorksheetData sheet = readFirstWorksheet(streamWith(cells, biff::VersionBiff8, globals));

    // Numbers are shown with a decimal comma. Row 2 starts empty because its MULRK begins at
    // column 1, and the negative serial -1 stays a number although its format is a date.
    const std::vector<std::vector<QString>> expected = {
        {QStringLiteral("Köttbullar"), QStringLiteral("Ωμέγα 中文"), QStringLiteral("Жé"),
         QStringLiteral("rik")},
        {QStringLiteral("0,1"), QStringLiteral("12"), QStringLiteral("1,5"), QStringLiteral("1,5")},
        {QString(), QStringLiteral("7"), QStringLiteral("-3")},
        {QStringLiteral("TRUE"), QStringLiteral("#DIV/0!")},
        {QStringLiteral("13,5"), QStringLiteral("Ωx€"), QStringLiteral("FALSE"),
         QStringLiteral("#N/A"), QString()},
        {QStringLiteral("2024-03-01"), QStringLiteral("13:45:00"),
         QStringLiteral("2024-03-01 18:00:00"), QStringLiteral("45352"), QStringLiteral("-1"),
         QStringLiteral("2024-03-01")},
        {QStringLiteral("1E+20"), QStringLiteral("123456789012")},
    };
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(sheet.cell(int(r), int(c)), expected[r][c]) << r << "," << c;
    EXPECT_EQ(sheet.rowCount(), 7);
}

TEST(BiffWorkbookReaderTest, Biff5StringsAreInTheWorkbooksCodePage)
{
    // In code page 1251 the bytes D2 F0 F3 E1 E0 are the five letters of "Труба"; BIFF5 gives no
    // width flags, so the code page alone decides. It must apply to the STRING record of a formula
    // as well as to a label.
    const RecordWriter globals = record(biff::Codepage, 0, u16(1251));
    const RecordWriter cells = all({
        cell(biff::Label, at(0, 0) + u16(5) + "\xD2\xF0\xF3\xE1\xE0"),
        formula(0, 1, taggedResult(0)),
        cell(biff::String, u16(2) + "\xC0\xC1"),
    });
    const WorksheetData sheet = readFirstWorksheet(streamWith(cells, biff::VersionBiff5, globals));
    EXPECT_EQ(sheet.cell(0, 0), QStringLiteral("Труба"));
    EXPECT_EQ(sheet.cell(0, 1), QStringLiteral("АБ"));

    // Without a CODEPAGE record the bytes are Windows-1252.
    const WorksheetData plain = readFirstWorksheet(
        streamWith(cell(biff::Label, at(0, 0) + u16(3) + "R\xF6r"), biff::VersionBiff5));
    EXPECT_EQ(plain.cell(0, 0), QStringLiteral("Rör"));
}

TEST(BiffWorkbookReaderTest, DatesFollowTheWorkbooksEpoch)
{
    // A DATEMODE of 1 counts days from 1904, which is 1462 days after the usual start: 43890 +
    // 1462 = 45352, the serial that gives 2024-03-01 in the other system.
    const RecordWriter globals = all({record(biff::DateMode, 0, u16(1)), cellFormats({14})});
    const WorksheetData sheet = readFirstWorksheet(
        streamWith(cell(biff::Number, at(0, 0, 16) + f64(43890)), biff::VersionBiff8, globals));
    EXPECT_EQ(sheet.cell(0, 0), QStringLiteral("2024-03-01"));
}

// A shared string may run across several CONTINUE records, changing its
// character width at each.
TEST(BiffWorkbookReaderTest, SharedStringRunsAcrossSeveralRecords)
{
    // The first string's 7 characters are split 2 + 1 + 4 over three records. Its length and flags
    // are given once, and each CONTINUE starts with a new width byte before the characters go on.
    const RecordWriter globals = [](biff::StreamWriter& out) {
        out.beginRecord(biff::Sst);
        out.u32(2);
        out.u32(2);
        out.u16(7);
        out.u8(0x08); // narrow, with formatting runs
        out.u16(1);
        out.bytes("ab", 2);
        out.endRecord();
        out.beginRecord(biff::Continue);
        out.u8(1);
        out.bytes("\x16\x04", 2);
        out.endRecord();
        out.beginRecord(biff::Continue);
        out.u8(0);
        out.bytes("cdef", 4);
        out.u32(0); // the run
        // The second string begins right after the run. If the run's four bytes were not skipped,
        // its length would be read as 0 and the "z" would be lost.
        out.u16(1);
        out.u8(0);
        out.bytes("z", 1);
        out.endRecord();
    };
    const WorksheetData sheet = readFirstWorksheet(streamWith(
        all({cell(biff::LabelSst, at(0, 0) + u32(0)), cell(biff::LabelSst, at(1, 0) + u32(1))}),
        biff::VersionBiff8, globals));
    EXPECT_EQ(sheet.cell(0, 0), QStringLiteral("abЖcdef"));
    EXPECT_EQ(sheet.cell(1, 0), QStringLiteral("z"));
}

// A formula's text result longer than one record goes on in CONTINUE
// records, each starting with a flags byte for the characters in it.
TEST(BiffWorkbookReaderTest, LongFormulaResultRunsAcrossRecords)
{
    // The 5 characters come as 2 narrow, 1 wide and 2 narrow. The literals are split after \x00
    // because a, b, c and d are hexadecimal digits and would join the escape; the lengths are
    // given because a zero byte would end a plain C string. The number in row 1 shows that reading
    // goes on at the right record after the last CONTINUE.
    const RecordWriter cells = all({
        formula(0, 0, taggedResult(0)),
        cell(biff::String, u16(5) + std::string("\x00"
                                                "ab",
                                                3)),
        record(biff::Continue, 0, std::string("\x01\x16\x04", 3)),
        record(biff::Continue, 0,
               std::string("\x00"
                           "cd",
                           3)),
        cell(biff::Number, at(1, 0) + f64(2)),
    });
    const WorksheetData sheet = readFirstWorksheet(streamWith(cells));
    EXPECT_EQ(sheet.cell(0, 0), QStringLiteral("abЖcd"));
    EXPECT_EQ(sheet.cell(1, 0), QStringLiteral("2"));

    // The same result with its last record missing is damaged, not cut short.
    const RecordWriter cut = all({
        formula(0, 0, taggedResult(0)),
        cell(biff::String, u16(5) + std::string("\x00"
                                                "ab",
                                                3)),
        record(biff::Continue, 0, std::string("\x01\x16\x04", 3)),
    });
    // Only 3 of the 5 characters are there when the worksheet's EOF comes instead of a CONTINUE.
    EXPECT_THROW(readFirstWorksheet(streamWith(cut)), DamagedWorkbook);
}

TEST(BiffWorkbookReaderTest, WritersWorkbookReadsBack)
{
    WorksheetData written;
    written.setCell(0, 0, QStringLiteral("Köttbullar"));
    written.setCell(0, 1, QStringLiteral("Ωμέγα 中文"));
    // Well past the 8224 bytes that one BIFF8 record can hold, even at one byte per character.
    written.setCell(1, 0, QString(20000, QChar(u'ä'))); // runs into CONTINUE records
    written.setCell(1, 2, QStringLiteral("007"));
    written.setTextFormat(true);
    const WorksheetData sheet = readFirstWorksheet(buildWorkbookStream(written));
    // The 2 by 3 area takes in two cells never set, (0, 2) and (1, 1), which must read as empty.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(sheet.cell(r, c), written.cell(r, c)) << r << "," << c;
}

// Row 0, then six zero bytes per value (XF and RK), then the last column. The number of values is
// given apart from the columns so that they can disagree: mulRk(0, 2, 5) names six columns and
// carries two values.
RecordWriter mulRk(uint16_t firstColumn, int values, uint16_t lastColumn)
{
    return record(biff::MulRk, 2,
                  u16(firstColumn) + std::string(6 * values, '\0') + u16(lastColumn));
}

// Records to set into the otherwise sound stream that streamWith builds, and what the reader must
// say of the result.
struct Case {
    const char* name;
    uint16_t version;
    RecordWriter cells;
    RecordWriter globals;
    const char* why; // nullptr: the stream reads
};

const char* const Records = "its workbook records are damaged";

// Sizes are chosen near what each layout needs. A DIMENSIONS of 10 bytes is whole in BIFF5 but
// short in BIFF8, which takes 14; 65536 rows and 256 columns pass, 65537 rows do not. Columns
// count from 0, so 256 is the first one outside. LABELSST, NUMBER and BOOLERR need 10, 14 and 8
// bytes and are given 8, 10 and 7. A wide label of 2 characters needs 4 bytes after its flags and
// fits; a claim of 3 would need 6.
const Case Cases[] = {
    {"EmptyDimensions", biff::VersionBiff8, record(biff::Dimensions, 0), Nothing, Records},
    {"Biff5SizedDimensionsInBiff8", biff::VersionBiff8, record(biff::Dimensions, 10), Nothing,
     Records},
    {"Biff5Dimensions", biff::VersionBiff5, record(biff::Dimensions, 10), Nothing, nullptr},
    {"DimensionsTwice", biff::VersionBiff8,
     all({record(biff::Dimensions, 14), record(biff::Dimensions, 14)}), Nothing,
     "it declares the size of a worksheet twice"},
    {"OversizedDimensions", biff::VersionBiff8,
     record(biff::Dimensions, 4, u32(65537) + std::string(6, '\0')), Nothing,
     "it declares a worksheet larger than a workbook can hold"},
    {"FullSizeDimensions", biff::VersionBiff8,
     record(biff::Dimensions, 4, u32(65536) + u16(0) + u16(256) + u16(0)), Nothing, nullptr},
    {"ShortXf", biff::VersionBiff8, Nothing, record(biff::Xf, 4), Records},
    {"Biff5Xf", biff::VersionBiff5, Nothing, record(biff::Xf, 16), nullptr},
    {"ShortLabelSst", biff::VersionBiff8, record(biff::LabelSst, 8), Nothing, Records},
    {"LabelSstBeyondTable", biff::VersionBiff8, cell(biff::LabelSst, at(0, 0) + u32(0)), Nothing,
     "a cell refers to a shared string that is not there"},
    {"ShortNumber", biff::VersionBiff8, record(biff::Number, 10), Nothing, Records},
    {"CellBeyondLastColumn", biff::VersionBiff8, cell(biff::Number, at(0, 256) + f64(1)), Nothing,
     "it holds a cell outside a worksheet"},
    {"ShortBoolErr", biff::VersionBiff8, record(biff::BoolErr, 7), Nothing, Records},
    {"ShortFormula", biff::VersionBiff8, record(biff::Formula, 14), Nothing, Records},
    // Strings whose length field claims more characters than the record holds.
    {"SheetNameBeyondRecord", biff::VersionBiff8, Nothing,
     record(biff::BoundSheet, 4, std::string("\0\x01\x05\x00", 4) + "Ord"), Records},
    {"WideSheetNameHalfThere", biff::VersionBiff8, Nothing,
     record(biff::BoundSheet, 4, std::string("\0\x01\x03\x01", 4) + "Ord"), Records},
    // The entry's name fits; what is refused is its place (offset 0).
    {"Biff5SheetNameFits", biff::VersionBiff5, Nothing,
     record(biff::BoundSheet, 4, std::string("\0\x01\x03", 3) + "Ord"),
     "its list of worksheets is damaged"},
    {"FormatTextBeyondRecord", biff::VersionBiff8, Nothing,
     record(biff::Format, 2, u16(300) + std::string(1, '\0') + "0.00"), Records},
    {"Biff5FormatFits", biff::VersionBiff5, Nothing,
     record(biff::Format, 2, std::string("\x04", 1) + "0.00"), nullptr},
    {"WideLabelFits", biff::VersionBiff8,
     record(biff::Label, 6,
            u16(2) + std::string("\x01"
                                 "A\0B\0",
                                 5)),
     Nothing, nullptr},
    {"WideLabelBeyondRecord", biff::VersionBiff8,
     record(biff::Label, 6,
            u16(3) + std::string("\x01"
                                 "A\0B\0",
                                 5)),
     Nothing, Records},
    {"LabelWithoutFlags", biff::VersionBiff8, record(biff::Label, 6, u16(0)), Nothing, Records},
    {"Biff5LabelFits", biff::VersionBiff5, record(biff::Label, 6, u16(2) + "AB"), Nothing, nullptr},
    {"Biff5LabelBeyondRecord", biff::VersionBiff5, record(biff::Label, 6, u16(3) + "AB"), Nothing,
     Records},
    {"RichLabelBeyondRecord", biff::VersionBiff8,
     record(biff::RString, 6, u16(40) + std::string(1, '\0') + "short"), Nothing, Records},
    // A MULRK whose columns promise more values than it carries.
    {"MulRkFits", biff::VersionBiff8, mulRk(2, 3, 4), Nothing, nullptr},
    {"MulRkColumnsBeyondValues", biff::VersionBiff8, mulRk(0, 2, 5), Nothing, Records},
    {"MulRkWithoutValues", biff::VersionBiff8, mulRk(3, 0, 3), Nothing, Records},
    {"MulRkPastLastColumn", biff::VersionBiff8, mulRk(254, 3, 256), Nothing, Records},
    {"SharedStringsFewerThanDeclared", biff::VersionBiff8, Nothing,
     record(biff::Sst, 0, u32(3) + u32(3) + u16(1) + std::string(1, '\0') + "a"),
     "its shared-string table is damaged"},
    // A count of strings far beyond what the table could hold must not decide
    // how much is reserved.
    {"SharedStringCountBeyondTable", biff::VersionBiff8, Nothing,
     record(biff::Sst, 0, u32(0xFFFFFFF0) + u32(0xFFFFFFF0)), "its shared-string table is damaged"},
    {"UnknownCodePage", biff::VersionBiff5, Nothing, record(biff::Codepage, 0, u16(4711)),
     "its code page 4711 is not known"},
    {"Encrypted", biff::VersionBiff8, Nothing, record(biff::FilePass, 6),
     "it is protected by a password"},
    {"UnknownRecordOfAnySize", biff::VersionBiff8, record(0x1234, 0), Nothing, nullptr},
    // A chart embedded in the sheet is a substream of its own.
    {"EmbeddedSubstream", biff::VersionBiff8,
     all({record(biff::Bof, 8), record(biff::Dimensions, 0), record(biff::Eof, 0),
          record(biff::Dimensions, 14)}),
     Nothing, nullptr},
};

// Turns the reader's verdict into a text, so that acceptance and refusal can be compared in one
// way. Exceptions other than DamagedWorkbook are not caught and fail the test.
QString whyNotRead(const QByteArray& stream)
{
    try {
        readFirstWorksheet(stream);
    } catch (const DamagedWorkbook& damage) {
        return damage.why();
    }
    return QStringLiteral("(read)");
}

class DamagedStreamTest : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedStreamTest, RecordIsJudgedInItsLayout)
{
    const Case& c = GetParam();
    EXPECT_EQ(whyNotRead(streamWith(c.cells, c.version, c.globals)),
              c.why ? QString::fromUtf8(c.why) : QStringLiteral("(read)"));
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedStreamTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BiffWorkbookReaderTest, StreamMustOpenWithTheGlobalsOfAKnownVersion)
{
    EXPECT_EQ(whyNotRead(QByteArray()), QStringLiteral("it does not begin as a workbook does"));
    // A BOF header announcing 2 bytes, with the BIFF8 version and no substream type. The length 6
    // is given because the bytes include zeros.
    EXPECT_EQ(whyNotRead(QByteArray("\x09\x08\x02\x00\x00\x06", 6)),
              QStringLiteral("it does not begin as a workbook does"));
    // An EOF record alone: well formed, but not the BOF a stream must start with.
    EXPECT_EQ(whyNotRead(QByteArray("\x0a\x00\x00\x00", 4)),
              QStringLiteral("it does not begin as a workbook does"));
    // The BOF is whole here and only its version is unknown, which gives a reason of its own.
    EXPECT_EQ(whyNotRead(streamWith(Nothing, 0x0400)),
              QStringLiteral("it is written by a version other than Excel 5.0 to 2003"));
    EXPECT_EQ(whyNotRead(streamWith(Nothing, biff::VersionBiff8, record(biff::FilePass, 6))),
              QStringLiteral("it is protected by a password"));
}

// Globals listing one worksheet at `listedAt` (the sheet's real position when
// negative), then that worksheet holding one number.
QByteArray listedSheet(int listedAt = -1)
{
    biff::StreamWriter out;
    bof(out, biff::VersionBiff8, biff::GlobalsSubstream);
    out.beginRecord(biff::BoundSheet);
    const int position = out.size();
    out.u32(0);
    out.bytes("\0\0\x01\0A", 5);
    out.endRecord();
    eof(out);
    out.patchU32(position, static_cast<uint32_t>(listedAt < 0 ? out.size() : listedAt));
    bof(out, biff::VersionBiff8, biff::WorksheetSubstream);
    cell(biff::Number, at(0, 0) + f64(7))(out);
    eof(out);
    return out.take();
}

TEST(BiffWorkbookReaderTest, FirstSheetMustStartWhereListedAndEnd)
{
    const QByteArray whole = listedSheet();
    EXPECT_EQ(readFirstWorksheet(whole).cell(0, 0), QStringLiteral("7"));
    EXPECT_EQ(readFirstWorksheet(whole + QByteArray(8, '\0')).cell(0, 0), QStringLiteral("7"))
        << "padding after the end";
    // Searching from byte 4 skips the globals' own BOF at 0 and finds the worksheet's. Here the
    // globals take 12 + 13 + 4 bytes, so it is at 29.
    const int sheet = static_cast<int>(whole.indexOf(QByteArray("\x09\x08", 2), 4));
    const QString misplaced = QStringLiteral("its list of worksheets is damaged");
    // Four bytes on lies the body of the BOF, just after its header; four bytes back lies the
    // globals' EOF, which has no body. A BOF starts at neither.
    EXPECT_EQ(whyNotRead(listedSheet(sheet + 4)), misplaced) << "inside the BOF";
    EXPECT_EQ(whyNotRead(listedSheet(sheet - 4)), misplaced) << "at the globals' EOF";
    EXPECT_EQ(whyNotRead(listedSheet(5000)), misplaced) << "past the end";
    const QString cut = QStringLiteral("its workbook records break off inside a sheet");
    // The last record is the EOF, 4 bytes with no body; cutting 6 also takes the last 2 bytes of
    // the number before it.
    EXPECT_EQ(whyNotRead(whole.chopped(4)), cut) << "the sheet's EOF is missing";
    EXPECT_EQ(whyNotRead(whole.chopped(6)), cut) << "and the cell is cut";
    // Ends before the globals' EOF, so the break is found outside of a sheet and the reason is the
    // shorter one.
    EXPECT_EQ(whyNotRead(whole.left(sheet - 4)), QStringLiteral("its workbook records break off"));
}

TEST(BiffWorkbookReaderTest, FirstWorksheetIsTheFirstListedWorksheet)
{
    biff::StreamWriter out;
    bof(out, biff::VersionBiff8, biff::GlobalsSubstream);
    std::vector<int> positions;
    for (const uint8_t type : {uint8_t(2), uint8_t(0), uint8_t(0)}) { // a chart, two sheets
        out.beginRecord(biff::BoundSheet);
        positions.push_back(out.size());
        out.u32(0);
        out.u8(0);
        out.u8(type);
        out.bytes("\x01\0S", 3);
        out.endRecord();
    }
    eof(out);
    // Each sheet stores its own index: the chart 0, the worksheets 1 and 2. Reading 1 therefore
    // proves that the chart was passed over and the second worksheet not taken.
    for (size_t i = 0; i < positions.size(); ++i) {
        out.patchU32(positions[i], static_cast<uint32_t>(out.size()));
        bof(out, biff::VersionBiff8, i == 0 ? 0x0020 : biff::WorksheetSubstream);
        cell(biff::Number, at(0, 0) + f64(double(i)))(out);
        eof(out);
    }
    EXPECT_EQ(readFirstWorksheet(out.take()).cell(0, 0), QStringLiteral("1"));

    biff::StreamWriter bare;
    bof(bare, biff::VersionBiff8, biff::GlobalsSubstream);
    eof(bare);
    EXPECT_EQ(whyNotRead(bare.take()), QStringLiteral("it holds no worksheet"));
}

} // namespace
