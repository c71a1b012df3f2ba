#include "platform/sheet/xls/biff/BiffWriter.h"

#include "platform/sheet/xls/biff/BiffRecords.h"
#include "platform/sheet/xls/biff/BiffStream.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace kalvento::sheet {

using biff::StreamWriter;

namespace {

// XF indexes: 0-14 are style XFs, 15 the default cell XF, 16 a cell XF with
// the text number format.
constexpr uint16_t GeneralXf = 15;
constexpr uint16_t TextXf = 16;
// Excel's default column width (8.43 characters) in 1/256 of a "0".
constexpr uint16_t DefaultColumnWidth = 0x0924;
constexpr uint16_t CodepageUtf16 = 1200;

// The unique texts in order of first use, and for every cell (row by row,
// empty cells left out) the index of its text.
struct SharedStrings {
    std::vector<QStringView> unique;
    std::vector<uint32_t> cellIndexes;
};

SharedStrings collectStrings(const WorksheetData& sheet)
{
    SharedStrings strings;
    const int rows = sheet.rowCount();
    size_t cells = 0;
    for (int r = 0; r < rows; ++r)
        cells += static_cast<size_t>(sheet.rowLength(r));
    strings.cellIndexes.reserve(cells);
    QHash<QStringView, uint32_t> index;
    index.reserve(static_cast<qsizetype>(cells));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < sheet.rowLength(r); ++c) {
            const QStringView text = sheet.text(r, c);
            if (text.isEmpty())
                continue;
            const auto next = static_cast<uint32_t>(strings.unique.size());
            const auto it = index.constFind(text);
            if (it == index.cend()) {
                index.insert(text, next);
                strings.unique.push_back(text);
                strings.cellIndexes.push_back(next);
            } else {
                strings.cellIndexes.push_back(*it);
            }
        }
    }
    return strings;
}

bool needsWideCharacters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

// How many characters of `text` from `written` on go into a record with
// `room` bytes left. Readers decode each record's part on its own, so a
// surrogate pair stays together.
int charactersThatFit(QStringView text, int written, int room, int charSize)
{
    const int left = static_cast<int>(text.size()) - written;
    int n = std::min(room / charSize, left);
    if (n > 0 && n < left && text[written + n - 1].isHighSurrogate())
        --n;
    return n;
}

// The number of records a shared string touches when its header starts
// after `used` bytes of a record.
int recordsTouched(int used, QStringView text, int charSize)
{
    int records = 1;
    int length = used + 3;
    int written = 0;
    while (written < text.size()) {
        const int n = charactersThatFit(text, written, biff::MaxRecordData - length, charSize);
        if (n == 0) {
            ++records;
            length = 1; // the flags byte
            continue;
        }
        length += n * charSize;
        written += n;
    }
    return records;
}

// A short string with an 8-bit length (font and sheet names).
void writeShortString(StreamWriter& out, QStringView text)
{
    out.u8(static_cast<uint8_t>(text.size()));
    out.u8(0);
    out.characters(text.constData(), static_cast<int>(text.size()), false);
}

void writeBof(StreamWriter& out, uint16_t type)
{
    out.beginRecord(biff::Bof);
    out.u16(biff::VersionBiff8);
    out.u16(type);
    out.u16(0x0DBB); // build
    out.u16(0x07CC); // year
    out.u32(0);      // file history
    out.u32(0x0006); // lowest version that reads the file: BIFF8
    out.endRecord();
}

void writeEof(StreamWriter& out)
{
    out.beginRecord(biff::Eof);
    out.endRecord();
}

void writeWindow1(StreamWriter& out)
{
    out.beginRecord(biff::Window1);
    out.u16(0);      // left
    out.u16(0);      // top
    out.u16(0x4000); // width
    out.u16(0x2000); // height
    out.u16(0x0038); // horizontal and vertical scroll bars, sheet tabs
    out.u16(0);      // active sheet
    out.u16(0);      // first visible tab
    out.u16(1);      // selected sheets
    out.u16(0x0258); // tab bar width ratio
    out.endRecord();
}

void writeFonts(StreamWriter& out)
{
    // Index 4 is never referenced, so five records give fonts 0-3 and 5.
    for (int i = 0; i < 5; ++i) {
        out.beginRecord(biff::Font);
        out.u16(200);    // 10 points in twips
        out.u16(0);      // attributes
        out.u16(0x7FFF); // automatic colour
        out.u16(400);    // normal weight
        out.u16(0);      // no super/subscript
        out.u8(0);       // no underline
        out.u8(0);       // family
        out.u8(0);       // character set
        out.u8(0);
        writeShortString(out, QStringLiteral("Arial"));
        out.endRecord();
    }
}

void writeXf(StreamWriter& out, uint16_t format, bool style, uint8_t usedAttributes)
{
    out.beginRecord(biff::Xf);
    out.u16(0);                       // font
    out.u16(format);                  // number format
    out.u16(style ? 0xFFF5 : 0x0001); // locked; a style XF has no parent
    out.u8(0x20);                     // aligned to the bottom
    out.u8(0);                        // rotation
    out.u8(0);                        // indent
    out.u8(usedAttributes);
    out.u32(0); // borders
    out.u32(0);
    out.u16(0x20C0); // pattern colours: automatic
    out.endRecord();
}

void writeXfs(StreamWriter& out)
{
    writeXf(out, 0, true, 0x00);
    for (int i = 1; i < 15; ++i)
        writeXf(out, 0, true, 0xF4);
    writeXf(out, 0, false, 0x00);                      // GeneralXf
    writeXf(out, biff::TextNumberFormat, false, 0x04); // TextXf: number format set
}

void writeStyle(StreamWriter& out)
{
    out.beginRecord(biff::Style);
    out.u16(0x8000); // built-in style of XF 0
    out.u8(0);       // "Normal"
    out.u8(0xFF);
    out.endRecord();
}

// Returns the offset of the field that receives the sheet's position.
int writeBoundSheet(StreamWriter& out)
{
    out.beginRecord(biff::BoundSheet);
    const int positionField = out.size();
    out.u32(0);
    out.u8(0); // visible
    out.u8(0); // worksheet
    writeShortString(out, QStringLiteral("Sheet1"));
    out.endRecord();
    return positionField;
}

struct Bucket {
    uint32_t streamOffset;
    uint16_t recordOffset;
};

// The shared-string table, split into CONTINUE records: a string's header and
// first character stay in one record, and characters that run on into the
// next record are preceded there by a fresh flags byte.
std::vector<Bucket> writeSst(StreamWriter& out, const SharedStrings& strings, int bucketSize)
{
    std::vector<Bucket> buckets;
    out.beginRecord(biff::Sst);
    out.u32(static_cast<uint32_t>(strings.cellIndexes.size()));
    out.u32(static_cast<uint32_t>(strings.unique.size()));
    const auto startContinue = [&out] {
        out.endRecord();
        out.beginRecord(biff::Continue);
    };
    for (size_t i = 0; i < strings.unique.size(); ++i) {
        const QStringView text = strings.unique[i];
        const bool wide = needsWideCharacters(text);
        const int charSize = wide ? 2 : 1;
        const int count = static_cast<int>(text.size());
        // FreeXL reads a string only while it touches at most two records, so
        // a string starts a record of its own when that makes it touch fewer.
        if (out.recordLength() + 3 + charSize > biff::MaxRecordData ||
            recordsTouched(out.recordLength(), text, charSize) > recordsTouched(0, text, charSize))
            startContinue();
        if (i % static_cast<size_t>(bucketSize) == 0)
            buckets.push_back({static_cast<uint32_t>(out.size()),
                               static_cast<uint16_t>(out.size() - out.recordStart())});
        out.u16(static_cast<uint16_t>(count));
        out.u8(wide ? 1 : 0);
        int written = 0;
        while (written < count) {
            const int n = charactersThatFit(text, written, biff::MaxRecordData - out.recordLength(),
                                            charSize);
            if (n == 0) {
                startContinue();
                out.u8(wide ? 1 : 0);
                continue;
            }
            out.characters(text.constData() + written, n, wide);
            written += n;
        }
    }
    out.endRecord();
    return buckets;
}

void writeExtSst(StreamWriter& out, const std::vector<Bucket>& buckets, int bucketSize)
{
    out.beginRecord(biff::ExtSst);
    out.u16(static_cast<uint16_t>(bucketSize));
    for (const Bucket& bucket : buckets) {
        out.u32(bucket.streamOffset);
        out.u16(bucket.recordOffset);
        out.u16(0);
    }
    out.endRecord();
}

void writeColumnInfo(StreamWriter& out, const WorksheetData& sheet)
{
    const uint16_t xf = sheet.textFormat() ? TextXf : GeneralXf;
    const auto widthOf = [&sheet](int column) {
        return sheet.columnWidth(column);
    };
    int first = 0;
    while (first < WorksheetData::MaxColumns) {
        const uint16_t width = widthOf(first);
        int last = first;
        while (last + 1 < WorksheetData::MaxColumns && widthOf(last + 1) == width)
            ++last;
        if (width != 0 || xf != GeneralXf) {
            out.beginRecord(biff::ColInfo);
            out.u16(static_cast<uint16_t>(first));
            out.u16(static_cast<uint16_t>(last));
            out.u16(width != 0 ? width : DefaultColumnWidth);
            out.u16(xf);
            out.u16(width != 0 ? 0x0006 : 0x0000); // fitted to the contents
            out.u16(0);
            out.endRecord();
        }
        first = last + 1;
    }
}

struct Extent {
    int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
};

std::pair<int, int> usedColumns(const WorksheetData& sheet, int row)
{
    int first = -1, last = -1;
    for (int c = 0; c < sheet.rowLength(row); ++c) {
        if (!sheet.text(row, c).isEmpty()) {
            if (first < 0)
                first = c;
            last = c;
        }
    }
    return {first, last};
}

Extent extentOf(const WorksheetData& sheet)
{
    Extent extent;
    const int rows = sheet.rowCount();
    int firstRow = -1, firstColumn = WorksheetData::MaxColumns, lastColumn = -1;
    for (int r = 0; r < rows; ++r) {
        const auto [first, last] = usedColumns(sheet, r);
        if (first < 0)
            continue;
        if (firstRow < 0)
            firstRow = r;
        firstColumn = std::min(firstColumn, first);
        lastColumn = std::max(lastColumn, last);
    }
    if (firstRow >= 0)
        extent = {firstRow, rows - 1, firstColumn, lastColumn};
    return extent;
}

void writeDimensions(StreamWriter& out, const Extent& extent)
{
    out.beginRecord(biff::Dimensions);
    out.u32(static_cast<uint32_t>(extent.firstRow));
    out.u32(static_cast<uint32_t>(extent.lastRow + 1));
    out.u16(static_cast<uint16_t>(extent.firstColumn));
    out.u16(static_cast<uint16_t>(extent.lastColumn + 1));
    out.u16(0);
    out.endRecord();
}

// Rows go in blocks of 32: the ROW records of the block, then its cells.
void writeCells(StreamWriter& out, const WorksheetData& sheet, const SharedStrings& strings,
                const Extent& extent)
{
    const uint16_t xf = sheet.textFormat() ? TextXf : GeneralXf;
    size_t cell = 0;
    for (int blockStart = extent.firstRow; blockStart <= extent.lastRow; blockStart += 32) {
        const int blockEnd = std::min(blockStart + 32, extent.lastRow + 1);
        for (int r = blockStart; r < blockEnd; ++r) {
            const auto [first, last] = usedColumns(sheet, r);
            if (first < 0)
                continue;
            out.beginRecord(biff::Row);
            out.u16(static_cast<uint16_t>(r));
            out.u16(static_cast<uint16_t>(first));
            out.u16(static_cast<uint16_t>(last + 1));
            out.u16(0x00FF); // default height
            out.u16(0);
            out.u16(0);
            out.u32(0x000F0100); // default XF, no options
            out.endRecord();
        }
        for (int r = blockStart; r < blockEnd; ++r) {
            for (int c = 0; c < sheet.rowLength(r); ++c) {
                if (sheet.text(r, c).isEmpty())
                    continue;
                out.beginRecord(biff::LabelSst);
                out.u16(static_cast<uint16_t>(r));
                out.u16(static_cast<uint16_t>(c));
                out.u16(xf);
                out.u32(strings.cellIndexes[cell++]);
                out.endRecord();
            }
        }
    }
}

void writeWindow2(StreamWriter& out)
{
    out.beginRecord(biff::Window2);
    out.u16(0x06B6); // grid, headers, zeros, outline symbols; selected and shown tab
    out.u16(0);      // top row
    out.u16(0);      // left column
    out.u16(0x40);   // automatic grid colour
    out.u16(0);
    out.u16(0); // zoom: default
    out.u16(0);
    out.u16(0);
    out.u16(0);
    out.endRecord();
}

} // namespace

QByteArray buildWorkbookStream(const WorksheetData& sheet)
{
    const SharedStrings strings = collectStrings(sheet);
    const int bucketSize = std::max(8, static_cast<int>(strings.unique.size() / 128 + 1));

    StreamWriter out;
    out.reserve(4096 + static_cast<int>(strings.cellIndexes.size()) * 14 +
                static_cast<int>(strings.unique.size()) * 16);
    writeBof(out, biff::GlobalsSubstream);
    out.beginRecord(biff::Codepage);
    out.u16(CodepageUtf16);
    out.endRecord();
    writeWindow1(out);
    writeFonts(out);
    writeXfs(out);
    writeStyle(out);
    const int sheetPositionField = writeBoundSheet(out);
    const auto buckets = writeSst(out, strings, bucketSize);
    writeExtSst(out, buckets, bucketSize);
    writeEof(out);

    out.patchU32(sheetPositionField, static_cast<uint32_t>(out.size()));
    const Extent extent = extentOf(sheet);
    writeBof(out, biff::WorksheetSubstream);
    out.beginRecord(biff::WsBool);
    out.u16(0x04C1);
    out.endRecord();
    out.beginRecord(biff::DefColWidth);
    out.u16(8);
    out.endRecord();
    writeColumnInfo(out, sheet);
    writeDimensions(out, extent);
    writeCells(out, sheet, strings, extent);
    writeWindow2(out);
    writeEof(out);
    return out.take();
}

} // namespace kalvento::sheet
