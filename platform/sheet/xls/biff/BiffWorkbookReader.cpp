/*
 * Turns the first worksheet of a workbook stream into cell texts, in three passes over the
 * records. The globals come first and yield what cells depend on: version, code page, date system,
 * number shapes and shared strings. The list of sheets is then compared with the substreams that
 * really follow, and only after that is the chosen sheet walked, each cell record becoming a text
 * in m_sheet. A formula whose result is a text is the one case that spans records: its cell is
 * remembered until the STRING record arrives. Any inconsistency the checks find throws, so no
 * partial sheet is returned.
 */
#include "platform/sheet/xls/biff/BiffWorkbookReader.h"

#include "platform/sheet/xls/DateNumberFormat.h"
#include "platform/sheet/xls/biff/BiffRecords.h"
#include "platform/sheet/xls/biff/BiffStream.h"
#include "platform/sheet/xls/biff/BiffValues.h"
#include "platform/sheet/xls/biff/ContinuedRecords.h"
#include "platform/sheet/xls/biff/SharedStringTable.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace kalvento::sheet {

namespace {

using biff::damaged;
using biff::doubleAt;
using biff::Record;
using biff::rkValue;
using biff::StreamReader;

// Reads one workbook and is then spent, since read() moves the sheet out. It holds the stream by
// reference, and its Record members point into the same bytes, so the stream must outlive it.
class WorkbookReader {
public:
    explicit WorkbookReader(const QByteArray& stream) : m_stream(stream) {}

    WorksheetData read()
    {
        // The order matters: readGlobals sets m_globalsEnd, m_listedSheets and m_firstSheet, which
        // the next two calls start from.
        readGlobals();
        checkSheetList();
        readSheet();
        return std::move(m_sheet);
    }

private:
    void readGlobals();
    void checkSheetList() const;
    void readSheet();
    void readCell(const Record& record);
    void readStringResult();
    void setNumber(int row, int column, uint16_t xf, double value);

    // A string of `count` characters at `offset`: a flags byte and Latin-1 or
    // UTF-16LE characters in BIFF8, bytes in the code page in BIFF5. The
    // characters must lie within the record.
    QString characters(const Record& record, int offset, int count);
    QString stringWithLength16(const Record& record, int offset)
    {
        // Covers the length field alone; characters() then checks the text that the length
        // promises.
        need(record, offset + 2);
        return characters(record, offset + 2, record.u16(offset));
    }
    QString stringWithLength8(const Record& record, int offset)
    {
        need(record, offset + 1);
        return characters(record, offset + 1, record.data[offset]);
    }
    qsizetype offsetAfter(const Record& record) const
    {
        // Works only for records taken from m_stream, because it subtracts pointers into the same
        // buffer.
        return reinterpret_cast<const char*>(record.data) - m_stream.constData() + record.size;
    }
    static void need(const Record& record, int size)
    {
        if (record.size < size)
            damaged("its workbook records are damaged");
    }

    const QByteArray& m_stream;
    bool m_biff8 = true;
    bool m_dates1904 = false;
    std::optional<QStringDecoder> m_codePage; // BIFF5 only
    // Indexed by the XF number that a cell record carries.
    std::vector<NumberShape> m_xfShapes;
    SharedStringPlaces m_sharedStrings;
    // Offset just past the globals' EOF record, where the search for sheets begins.
    qsizetype m_globalsEnd = 0;
    std::vector<qsizetype> m_listedSheets;
    // Stays -1 until the globals name a worksheet.
    qsizetype m_firstSheet = -1;
    WorksheetData m_sheet;
    // The cell whose formula result follows in a STRING record, and that
    // record with its CONTINUE records once it has come.
    int m_resultRow = -1;
    int m_resultColumn = -1;
    std::vector<Record> m_stringResult;
};

QString WorkbookReader::characters(const Record& record, int offset, int count)
{
    if (!m_biff8) {
        // Here count is a number of bytes, so in a double-byte code page the decoded text can be
        // shorter than count.
        if (offset + count > record.size)
            damaged("its workbook records are damaged");
        const auto* bytes = reinterpret_cast<const char*>(record.data + offset);
        return m_codePage->decode(QByteArrayView(bytes, count));
    }
    // The flags byte is required even when count is 0.
    need(record, offset + 1);
    const bool wide = record.data[offset] & 0x01;
    const int charSize = wide ? 2 : 1;
    const int start = offset + 1;
    // With 10 wide characters at offset 8, the flags byte is at 8, the text starts at 9 and the
    // record must hold at least 29 bytes. The count comes from a field of at most 16 bits, so the
    // product fits an int.
    if (start + count * charSize > record.size)
        damaged("its workbook records are damaged");
    if (!wide)
        return QString::fromLatin1(reinterpret_cast<const char*>(record.data + start), count);
    QString text(count, Qt::Uninitialized);
    qFromLittleEndian<uint16_t>(record.data + start, count, text.data());
    return text;
}

void WorkbookReader::readGlobals()
{
    StreamReader reader(m_stream, 0);
    const auto bof = reader.next();
    if (!bof || bof->id != biff::Bof || bof->size < 4)
        damaged("it does not begin as a workbook does");
    const uint16_t version = bof->u16(0);
    if (version != biff::VersionBiff8 && version != biff::VersionBiff5)
        damaged("it is written by a version other than Excel 5.0 to 2003");
    if (bof->u16(2) != biff::GlobalsSubstream)
        damaged("it does not begin as a workbook does");
    m_biff8 = version == biff::VersionBiff8;
    // Holds until a CODEPAGE record replaces it, so m_codePage is set before any BIFF5 string is
    // decoded.
    if (!m_biff8)
        m_codePage = biff::codePageDecoder(1252);

    std::vector<uint16_t> xfFormats;
    std::unordered_map<uint16_t, QString> formatCodes;
    std::vector<Record> sst;
    bool inSst = false;
    for (;;) {
        const auto record = reader.next();
        if (!record)
            damaged("its workbook records break off");
        if (record->id == biff::Eof) {
            m_globalsEnd = offsetAfter(*record);
            break;
        }
        // A CONTINUE record belongs to whatever precedes it. Only those directly after the
        // shared-string table are gathered; any other record clears inSst, so a later CONTINUE is
        // not taken for part of the table.
        if (inSst && record->id == biff::Continue) {
            sst.push_back(*record);
            continue;
        }
        inSst = false;
        switch (record->id) {
        case biff::FilePass:
            // damaged() does not return, so control cannot fall into the next case.
            damaged("it is protected by a password");
        case biff::Codepage:
            need(*record, 2);
            if (!m_biff8)
                m_codePage = biff::codePageDecoder(record->u16(0));
            break;
        case biff::DateMode:
            need(*record, 2);
            m_dates1904 = record->u16(0) == 1;
            break;
        case biff::Format:
            need(*record, 2);
            formatCodes[record->u16(0)] =
                m_biff8 ? stringWithLength16(*record, 2) : stringWithLength8(*record, 2);
            break;
        case biff::Xf:
            need(*record, m_biff8 ? 20 : 16);
            xfFormats.push_back(record->u16(2));
            break;
        case biff::BoundSheet:
            need(*record, 6);
            stringWithLength8(*record, 6); // the sheet's name must fit
            m_listedSheets.push_back(record->u32(0));
            // Byte 5 is the sheet's type, 0 being a worksheet, so charts and other kinds are
            // passed over. Byte 4, the visibility, plays no part, so a hidden worksheet can be the
            // one read.
            if (m_firstSheet < 0 && record->data[5] == 0)
                m_firstSheet = record->u32(0);
            break;
        case biff::Sst:
            // Only the first table counts. A second one leaves inSst false, so its CONTINUE
            // records are ignored with it.
            if (m_biff8 && sst.empty()) {
                sst.push_back(*record);
                inSst = true;
            }
            break;
        default:
            break;
        }
    }
    // Parsed once all parts are gathered, since a string may run from one record into the next.
    if (!sst.empty()) {
        auto strings = readSharedStrings(sst, m_sheet.texts());
        if (!strings)
            damaged("its shared-string table is damaged");
        m_sharedStrings = std::move(*strings);
    }
    m_xfShapes.reserve(xfFormats.size());
    // Done after the loop so that a FORMAT record may stand before or after the XF records that
    // use it. A number without a FORMAT record, as built-in formats may be, goes on with an empty
    // code.
    for (const uint16_t format : xfFormats) {
        const auto code = formatCodes.find(format);
        m_xfShapes.push_back(
            numberShape(format, code == formatCodes.end() ? QString() : code->second));
    }
    if (m_firstSheet < 0)
        damaged("it holds no worksheet");
}

// Every sheet the globals list must start where its entry says, as a
// substream of its own. An entry that points elsewhere means the list cannot
// be trusted, the first worksheet's entry included.
void WorkbookReader::checkSheetList() const
{
    std::vector<qsizetype> starts;
    StreamReader reader(m_stream, m_globalsEnd);
    // Only a BOF at depth 0 starts a sheet; one met deeper belongs to an object embedded in it.
    int depth = 0;
    while (const auto record = reader.next()) {
        if (record->id == biff::Bof) {
            // Steps back from the record's end to its header: a BOF at 500 with 16 data bytes ends
            // at 520, and 520 - 4 - 16 is 500 again.
            if (depth++ == 0)
                starts.push_back(offsetAfter(*record) - 4 - record->size);
        } else if (record->id == biff::Eof && depth > 0) {
            --depth;
        }
    }
    for (const qsizetype listed : m_listedSheets) {
        // The binary search is valid because the reader only moves forward, which leaves starts in
        // ascending order.
        if (!std::binary_search(starts.begin(), starts.end(), listed))
            damaged("its list of worksheets is damaged");
    }
}

void WorkbookReader::readSheet()
{
    StreamReader reader(m_stream, m_firstSheet);
    const auto bof = reader.next();
    // checkSheetList has shown that a BOF stands here, but not that its substream is a worksheet
    // as the list claims.
    if (!bof || bof->id != biff::Bof || bof->size < 4 || bof->u16(2) != biff::WorksheetSubstream)
        damaged("its list of worksheets is damaged");
    bool sized = false;
    // Starts at 1 because the sheet's own BOF has been read; its matching EOF ends the loop.
    int depth = 1;
    while (depth > 0) {
        const auto record = reader.next();
        if (!record)
            damaged("its workbook records break off inside a sheet");
        // Stands ahead of the BOF and EOF handling so that a pending text is stored even when the
        // sheet ends right after it. The record that ends the text is then handled as usual below.
        if (!m_stringResult.empty()) {
            if (record->id == biff::Continue) {
                m_stringResult.push_back(*record);
                continue;
            }
            readStringResult();
        }
        if (record->id == biff::Bof) {
            ++depth; // a chart or other object embedded in the sheet
            continue;
        }
        if (record->id == biff::Eof) {
            --depth;
            continue;
        }
        // Cells of an embedded object have rows and columns of their own and would overwrite those
        // of the sheet.
        if (depth > 1)
            continue;
        if (record->id == biff::Dimensions) {
            if (sized)
                damaged("it declares the size of a worksheet twice");
            sized = true;
            need(*record, m_biff8 ? 14 : 10);
            // Both values are one past the last used index. BIFF8 has 32-bit row fields, which
            // puts the row end at 4 and the column end at 10; the 16-bit rows of BIFF5 put them at
            // 2 and 6.
            const uint32_t rows = m_biff8 ? record->u32(4) : record->u16(2);
            const int columns = record->u16(m_biff8 ? 10 : 6);
            // Checked while rows is still unsigned, so the cast to int below cannot change it and
            // a damaged count is not passed to reserve.
            if (rows > WorksheetData::MaxRows || columns > WorksheetData::MaxColumns)
                damaged("it declares a worksheet larger than a workbook can hold");
            m_sheet.reserve(static_cast<int>(rows), columns);
            continue;
        }
        if (record->id == biff::String) {
            // A long result goes on in CONTINUE records.
            if (m_resultRow >= 0)
                m_stringResult.push_back(*record);
            continue;
        }
        // A shared or array formula's own record may stand between a formula
        // and the STRING record of its result.
        if (record->id == biff::SharedFormula || record->id == biff::ArrayFormula ||
            record->id == biff::DataTable)
            continue;
        // Any other record ends the wait for a STRING, so a stray one later cannot land in an old
        // cell. This must precede readCell, which may start a new wait.
        m_resultRow = -1;
        readCell(*record);
    }
}

// The cell records of BIFF5 and BIFF8.
constexpr biff::CellRecordSize CellSizes[] = {
    {biff::LabelSst, 10}, {biff::Label, 8},  {biff::RString, 8}, {biff::Number, 14},
    {biff::Rk, 10},       {biff::MulRk, 12}, {biff::BoolErr, 8}, {biff::Formula, 20},
};

void WorkbookReader::readCell(const Record& record)
{
    // Also guarantees the smallest size listed in CellSizes, which the fixed offsets below rely
    // on.
    const auto place = biff::cellPlace(record, CellSizes);
    if (!place)
        return;
    const auto [row, column] = *place;

    switch (record.id) {
    case biff::LabelSst: {
        const uint32_t index = record.u32(6);
        // This also catches a workbook without a shared-string table, where the size is 0.
        if (index >= m_sharedStrings.size())
            damaged("a cell refers to a shared string that is not there");
        m_sheet.setCell(row, column, m_sharedStrings[index]);
        break;
    }
    case biff::Label:
    case biff::RString:
        m_sheet.setCell(row, column, stringWithLength16(record, 6));
        break;
    case biff::Number:
        setNumber(row, column, record.u16(4), doubleAt(record.data + 6));
        break;
    case biff::Rk:
        setNumber(row, column, record.u16(4), rkValue(record.u32(6)));
        break;
    case biff::MulRk: {
        // Column, then (XF, RK) pairs, then the last column.
        const int values = (record.size - 6) / 6;
        // A 24-byte record holds (24 - 6) / 6 = 3 values, with pairs at offsets 4, 10 and 16 and
        // the last column at 22. If it starts in column 2, that field must be 4. cellPlace has
        // checked the first column only, hence the test of last against MaxColumns.
        const int last = record.u16(record.size - 2);
        if ((record.size - 6) % 6 != 0 || last != column + values - 1 ||
            last >= WorksheetData::MaxColumns)
            damaged("its workbook records are damaged");
        for (int i = 0; i < values; ++i) {
            const int at = 4 + 6 * i;
            setNumber(row, column + i, record.u16(at), rkValue(record.u32(at + 2)));
        }
        break;
    }
    case biff::BoolErr: {
        const uint8_t value = record.data[6];
        m_sheet.setCell(row, column, biff::boolErrText(value, record.data[7]));
        break;
    }
    case biff::Formula: {
        const biff::FormulaResult result = biff::formulaResult(record.data + 6);
        if (result.kind == biff::FormulaResult::Kind::Number) {
            setNumber(row, column, record.u16(4), result.number);
        } else if (result.kind == biff::FormulaResult::Kind::TextFollows) {
            // Nothing is stored yet; readSheet collects the text and readStringResult puts it in
            // this cell.
            m_resultRow = row;
            m_resultColumn = column;
        } else {
            m_sheet.setCell(row, column, result.text);
        }
        break;
    }
    default:
        break;
    }
}

void WorkbookReader::readStringResult()
{
    if (m_biff8) {
        // A BIFF8 text that runs on has a new flags byte in each CONTINUE record, so the parts
        // cannot simply be joined as bytes.
        ContinuedRecords parts(m_stringResult);
        const auto text = readContinuedString(parts, m_sheet.texts());
        if (!text)
            damaged("its workbook records are damaged");
        m_sheet.setCell(m_resultRow, m_resultColumn, *text);
    } else {
        m_sheet.setCell(m_resultRow, m_resultColumn, stringWithLength16(m_stringResult.front(), 0));
    }
    m_resultRow = -1;
    // An empty list tells readSheet that no text is pending; left filled, it would bring the next
    // record back here.
    m_stringResult.clear();
}

void WorkbookReader::setNumber(int row, int column, uint16_t xf, double value)
{
    // An XF number beyond the table is tolerated: with 17 entries, a cell naming XF 20 is shown as
    // a plain number instead of failing the workbook.
    const NumberShape shape = xf < m_xfShapes.size() ? m_xfShapes[xf] : NumberShape::Plain;
    m_sheet.setCell(row, column, numberText(value, shape, m_dates1904));
}

} // namespace

WorksheetData readFirstWorksheet(const QByteArray& workbookStream)
{
    return WorkbookReader(workbookStream).read();
}

} // namespace kalvento::sheet
