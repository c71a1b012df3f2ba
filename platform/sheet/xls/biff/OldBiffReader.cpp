/*
 * Turns a bare BIFF2, BIFF3 or BIFF4 worksheet stream into a WorksheetData in a single pass.
 * read() checks the opening record and keeps track of nested substreams, readRecord handles
 * settings and tables, and what is left goes to the cell reader for the version. Nothing is
 * revisited, so a code page, date mode, format or XF record affects just the cells that come after
 * it. A formula with a text result leaves its place in m_resultRow and m_resultColumn for the
 * STRING record that brings the text.
 */
#include "platform/sheet/xls/biff/OldBiffReader.h"

#include "platform/sheet/xls/DateNumberFormat.h"
#include "platform/sheet/xls/biff/BiffRecords.h"
#include "platform/sheet/xls/biff/BiffStream.h"
#include "platform/sheet/xls/biff/BiffValues.h"

#include <QtEndian>

#include <utility>

namespace kalvento::sheet {

namespace {

using biff::damaged;
using biff::Record;

// BOF records of the three versions; a worksheet file starts with one.
constexpr uint16_t Bof2 = 0x0009;
constexpr uint16_t Bof3 = 0x0209;
constexpr uint16_t Bof4 = 0x0409;
constexpr uint16_t WorkbookGlobals4 = 0x0100;

// BIFF2 cell records carry three bytes of cell attributes where later
// versions carry an XF index; the second holds the number format.
constexpr uint16_t Dimensions2 = 0x0000;
constexpr uint16_t Integer2 = 0x0002;
constexpr uint16_t Number2 = 0x0003;
constexpr uint16_t Label2 = 0x0004;
constexpr uint16_t BoolErr2 = 0x0005;
constexpr uint16_t Formula2 = 0x0006;
constexpr uint16_t String2 = 0x0007;
constexpr uint16_t Format2 = 0x001E; // also BIFF3
constexpr uint16_t Array2 = 0x0021;
constexpr uint16_t Table2 = 0x0036;
constexpr uint16_t Formula3 = 0x0206;
constexpr uint16_t Formula4 = 0x0406;
constexpr uint16_t Xf3 = 0x0243;
constexpr uint16_t Xf4 = 0x0443;

class OldWorksheetReader {
public:
    explicit OldWorksheetReader(const QByteArray& file) : m_file(file) {}
    WorksheetData read();

private:
    void readRecord(const Record& record);
    void readBiff2Cell(const Record& record);
    void readCell(const Record& record);
    // A formula's cached result; a text result follows in a STRING record.
    void formulaResult(int row, int column, const uchar* result, NumberShape shape);

    // `count` bytes at `offset` in the file's code page; they must lie within
    // the record.
    QString bytes(const Record& record, int offset, int count) const
    {
        need(record, offset + count);
        const auto* data = reinterpret_cast<const char*>(record.data + offset);
        return m_codePage.decode(QByteArrayView(data, count));
    }
    QString stringWithLength8(const Record& record, int offset) const
    {
        need(record, offset + 1);
        return bytes(record, offset + 1, record.data[offset]);
    }
    QString stringWithLength16(const Record& record, int offset) const
    {
        need(record, offset + 2);
        return bytes(record, offset + 2, record.u16(offset));
    }
    // Has to come before the bytes are touched, since the accessors are used on the assumption
    // that the record is long enough.
    static void need(const Record& record, int size)
    {
        if (record.size < size)
            damaged("its workbook records are damaged");
    }
    // Formats are numbered by the order of their FORMAT records.
    NumberShape formatShape(int format) const
    {
        return format < static_cast<int>(m_formats.size()) ? numberShape(0, m_formats[format])
                                                           : NumberShape::Plain;
    }
    // Goes from XF index to format number to format string. An index past either list gives Plain,
    // so a cell with an unknown format still shows its number.
    NumberShape xfShape(uint16_t xf) const
    {
        return xf < m_xfFormats.size() ? formatShape(m_xfFormats[xf]) : NumberShape::Plain;
    }
    void setNumber(int row, int column, NumberShape shape, double value)
    {
        m_sheet.setCell(row, column, numberText(value, shape, m_dates1904));
    }

    // Held by reference, so the file's bytes must outlive the reader.
    const QByteArray& m_file;
    int m_version = 2;
    // Mutable because decoding changes the decoder while the string helpers are const. Code page
    // 1252 applies until a CODEPAGE record replaces it.
    mutable QStringDecoder m_codePage = biff::codePageDecoder(1252);
    bool m_dates1904 = false;
    bool m_sized = false;
    std::vector<QString> m_formats;
    // The position in this list is the XF index that cells refer to, so each XF record must add
    // exactly one entry.
    std::vector<uint8_t> m_xfFormats;
    WorksheetData m_sheet;
    // The row is -1 while no formula waits for its text; the column means something only when the
    // row is not negative.
    int m_resultRow = -1;
    int m_resultColumn = -1;
};

WorksheetData OldWorksheetReader::read()
{
    biff::StreamReader reader(m_file, 0);
    const auto bof = reader.next();
    // Four bytes are needed because the substream type is read at offset 2.
    if (!bof || bof->size < 4)
        damaged("it does not begin as a worksheet does");
    // Any id other than Bof2 and Bof3 counts as version 4, which holds for a file that
    // isOldBiffFile accepts.
    m_version = bof->id == Bof2 ? 2 : bof->id == Bof3 ? 3 : 4;
    // Tested before the general check below, which would otherwise reject such a workbook with a
    // less telling message.
    if (m_version == 4 && bof->u16(2) == WorkbookGlobals4)
        damaged("it is an Excel 4.0 workbook of several sheets, which is not read");
    if (bof->u16(2) != biff::WorksheetSubstream)
        damaged("it does not begin as a worksheet does");
    // Counts the BOF records still open. An embedded object raises it to 2, its records are passed
    // over, and its EOF brings it back to 1; the worksheet's own EOF makes it 0 and ends the loop.
    int depth = 1;
    while (depth > 0) {
        const auto record = reader.next();
        if (!record)
            damaged("its records break off before the end of the worksheet");
        if (record->id == Bof2 || record->id == Bof3 || record->id == Bof4) {
            ++depth; // an object embedded in the sheet
        } else if (record->id == biff::Eof) {
            --depth;
        } else if (depth == 1) {
            readRecord(*record);
        }
    }
    // A member is not moved implicitly on return. The move leaves the reader spent, so read() is
    // meant to be called once.
    return std::move(m_sheet);
}

void OldWorksheetReader::readRecord(const Record& record)
{
    // A waiting formula place lasts for one record: it is taken and cleared here, before anything
    // else. A later STRING record with no formula before it then finds -1 and is ignored. The
    // column is left alone, so restoring the row is enough to keep the place waiting.
    const int resultRow = std::exchange(m_resultRow, -1);
    switch (record.id) {
    case biff::FilePass:
        damaged("it is protected by a password");
    case biff::Codepage:
        need(record, 2);
        m_codePage = biff::codePageDecoder(record.u16(0));
        return;
    case biff::DateMode:
        need(record, 2);
        m_dates1904 = record.u16(0) == 1;
        return;
    case Format2:
        m_formats.push_back(stringWithLength8(record, 0));
        return;
    case biff::Format: // BIFF4: two unused bytes first
        m_formats.push_back(stringWithLength8(record, 2));
        return;
    case Xf3:
    case Xf4:
        // The full record length is required, although just byte 1, the format number, is used.
        need(record, record.id == Xf3 ? 12 : 16);
        m_xfFormats.push_back(record.data[1]);
        return;
    case Dimensions2:
    case biff::Dimensions: {
        if (m_sized)
            damaged("it declares the size of a worksheet twice");
        m_sized = true;
        need(record, record.id == Dimensions2 ? 8 : 10);
        const int rows = record.u16(2);
        const int columns = record.u16(6);
        // Checked before reserve, so that a declared width beyond the limit never decides how much
        // is allocated. The row count comes from a 16-bit field and cannot exceed 65535.
        if (columns > WorksheetData::MaxColumns)
            damaged("it declares a worksheet larger than a workbook can hold");
        m_sheet.reserve(rows, columns);
        return;
    }
    case String2:
    case biff::String:
        if (resultRow >= 0)
            m_sheet.setCell(resultRow, m_resultColumn,
                            record.id == String2 ? stringWithLength8(record, 0)
                                                 : stringWithLength16(record, 0));
        return;
    case Array2:
    case Table2:
    case biff::ArrayFormula:
    case biff::DataTable:
        // An array or table formula's own record may stand between a formula
        // and the STRING record of its result.
        m_resultRow = resultRow;
        return;
    default:
        break;
    }
    // Records of no interest also get this far; the size tables below pick out the ids that are
    // cells.
    if (m_version == 2)
        readBiff2Cell(record);
    else
        readCell(record);
}

// The cell reader indexes the fixed bytes without calling need, so each size must cover them:
// Number2 has 7 bytes of place and attributes plus an 8-byte double, 15 in all.
constexpr biff::CellRecordSize Biff2CellSizes[] = {
    {Integer2, 9}, {Number2, 15}, {Label2, 8}, {BoolErr2, 9}, {Formula2, 17},
};

// Here the value starts at offset 6, after row, column and XF index, so Number needs 6 + 8 = 14
// bytes.
constexpr biff::CellRecordSize CellSizes[] = {
    {biff::Number, 14}, {biff::Label, 8}, {biff::BoolErr, 8},
    {biff::Rk, 10},     {Formula3, 18},   {Formula4, 18},
};

void OldWorksheetReader::readBiff2Cell(const Record& record)
{
    const auto place = biff::cellPlace(record, Biff2CellSizes);
    if (!place)
        return;
    const auto [row, column] = *place;
    // Byte 5 is the second attribute byte, and its low six bits are the format number: 0x85 gives
    // 5, the sixth FORMAT record.
    const NumberShape shape = formatShape(record.data[5] & 0x3F);
    switch (record.id) {
    case Integer2:
        setNumber(row, column, shape, record.u16(7));
        break;
    case Number2:
        setNumber(row, column, shape, biff::doubleAt(record.data + 7));
        break;
    case Label2:
        // The size table covers just the length byte at offset 7; the helper checks that the text
        // itself fits.
        m_sheet.setCell(row, column, stringWithLength8(record, 7));
        break;
    case BoolErr2:
        m_sheet.setCell(row, column, biff::boolErrText(record.data[7], record.data[8]));
        break;
    default: // Formula2
        formulaResult(row, column, record.data + 7, shape);
        break;
    }
}

void OldWorksheetReader::readCell(const Record& record)
{
    const auto place = biff::cellPlace(record, CellSizes);
    if (!place)
        return;
    const auto [row, column] = *place;
    const NumberShape shape = xfShape(record.u16(4));
    switch (record.id) {
    case biff::Number:
        setNumber(row, column, shape, biff::doubleAt(record.data + 6));
        break;
    case biff::Rk:
        setNumber(row, column, shape, biff::rkValue(record.u32(6)));
        break;
    case biff::Label:
        m_sheet.setCell(row, column, stringWithLength16(record, 6));
        break;
    case biff::BoolErr:
        m_sheet.setCell(row, column, biff::boolErrText(record.data[6], record.data[7]));
        break;
    // An id added to CellSizes without its own case would land here and be read as a formula.
    default: // Formula3, Formula4
        formulaResult(row, column, record.data + 6, shape);
        break;
    }
}

// Numbers take the cell's format and text that follows merely has its place noted; other results
// are already text and are stored at once.
void OldWorksheetReader::formulaResult(int row, int column, const uchar* result, NumberShape shape)
{
    const biff::FormulaResult cached = biff::formulaResult(result);
    if (cached.kind == biff::FormulaResult::Kind::Number) {
        setNumber(row, column, shape, cached.number);
    } else if (cached.kind == biff::FormulaResult::Kind::TextFollows) {
        // readRecord has cleared the row before the cell is read, so this value survives until the
        // next record.
        m_resultRow = row;
        m_resultColumn = column;
    } else {
        m_sheet.setCell(row, column, cached.text);
    }
}

} // namespace

bool isOldBiffFile(const QByteArray& file)
{
    if (file.size() < 4)
        return false;
    // Just the first record's id is looked at; read() checks the rest of that record.
    const auto id = qFromLittleEndian<uint16_t>(file.constData());
    return id == Bof2 || id == Bof3 || id == Bof4;
}

WorksheetData readOldBiffWorksheet(const QByteArray& file)
{
    return OldWorksheetReader(file).read();
}

} // namespace kalvento::sheet
