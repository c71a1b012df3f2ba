/*
 * Pulls booleans, errors and cached formula results out of a BIFF workbook stream as display text.
 * The scan checks the version in the first BOF, walks the globals for the first worksheet's
 * position, then reads that sheet's records up to its EOF. A formula with a text result takes two
 * steps: its cell is added empty, and the STRING record that follows fills it in, so the order of
 * records matters.
 */
#include "platform/sheet/BiffCellScan.h"

#include "platform/sheet/BiffRecords.h"
#include "platform/sheet/BiffStream.h"
#include "platform/sheet/GeneralNumberFormat.h"

#include <QtEndian>

#include <cstring>
#include <optional>

namespace kalvento::sheet {

namespace {

constexpr uint16_t SharedFormula = 0x04BC;
constexpr uint16_t ArrayFormula = 0x0221;
constexpr uint16_t DataTable = 0x0236;

using biff::Record;
using biff::StreamReader;

uint16_t u16At(const Record& record, int offset)
{
    return record.u16(offset);
}

QString errorText(uint8_t code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    // An unknown code still yields a text, so the cell is not dropped.
    default:
        return QStringLiteral("#N/A");
    }
}

QString booleanText(uint8_t value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// The text of a STRING record: BIFF8 carries a flagged Unicode string, BIFF5
// an 8-bit one. Characters that continue in a CONTINUE record are left out.
QString stringRecordText(const Record& record, bool biff8)
{
    if (record.size < 2)
        return {};
    const int count = u16At(record, 0);
    if (!biff8) {
        // The claimed count is cut to the bytes at hand: a count of 10 in a 6-byte record yields 4
        // characters.
        const int available = std::min(count, record.size - 2);
        return QString::fromLatin1(reinterpret_cast<const char*>(record.data + 2), available);
    }
    if (record.size < 3)
        return {};
    const bool wide = record.data[2] & 0x01;
    // Count and flags take three bytes before the characters, so a wide record of 9 bytes yields
    // at most (9 - 3) / 2 = 3 of them, whatever its count claims.
    const int available = std::min(count, (record.size - 3) / (wide ? 2 : 1));
    if (!wide)
        return QString::fromLatin1(reinterpret_cast<const char*>(record.data + 3), available);
    QString text(available, Qt::Uninitialized);
    for (int i = 0; i < available; ++i)
        text[i] = QChar(qFromLittleEndian<uint16_t>(record.data + 3 + 2 * i));
    return text;
}

// Offset of the first worksheet's BOF, from the globals' sheet list.
int firstWorksheetOffset(const QByteArray& stream)
{
    StreamReader reader(stream, 0);
    while (const auto record = reader.next()) {
        if (record->id == biff::Eof)
            break;
        // Byte 5 is the sheet's type, 0 for a worksheet, so sheets of other types listed earlier
        // are passed over; the first four bytes give the position of its BOF.
        if (record->id == biff::BoundSheet && record->size >= 6 && record->data[5] == 0)
            return static_cast<int>(qFromLittleEndian<uint32_t>(record->data));
    }
    return -1;
}

} // namespace

std::vector<ScannedCell> scanValueCells(const QByteArray& stream)
{
    std::vector<ScannedCell> cells;
    StreamReader globals(stream, 0);
    const auto bof = globals.next();
    if (!bof || bof->id != biff::Bof || bof->size < 4)
        return cells;
    const uint16_t version = u16At(*bof, 0);
    if (version != biff::VersionBiff8 && version != biff::VersionBiff5)
        return cells;
    const bool biff8 = version == biff::VersionBiff8;

    StreamReader sheet(stream, firstWorksheetOffset(stream));
    const auto sheetBof = sheet.next();
    if (!sheetBof || sheetBof->id != biff::Bof)
        return cells;
    bool awaitingString = false;
    while (const auto record = sheet.next()) {
        if (record->id == biff::Eof)
            break;
        if (record->id == biff::String && awaitingString) {
            // The flag is set only just after a formula's cell is added, and no cell is added
            // while it stays set, so back() exists and is that formula's cell.
            cells.back().text = stringRecordText(*record, biff8);
            awaitingString = false;
            continue;
        }
        // A shared or array formula's own record may stand between a formula
        // and the STRING record of its result.
        if (record->id == SharedFormula || record->id == ArrayFormula || record->id == DataTable)
            continue;
        // Any other record ends the wait, so a later stray STRING cannot overwrite a finished
        // cell.
        awaitingString = false;
        if (record->size < 6)
            continue;
        const int row = u16At(*record, 0);
        const int column = u16At(*record, 2);
        if (record->id == biff::BoolErr && record->size >= 8) {
            const uint8_t value = record->data[6];
            // Byte 7 tells errors from booleans: a value of 7 gives "#DIV/0!" when it is set and
            // "TRUE" when it is 0.
            cells.push_back({row, column, record->data[7] ? errorText(value) : booleanText(value)});
        } else if (record->id == biff::Formula && record->size >= 14) {
            const uchar* result = record->data + 6;
            // Bytes 6 to 13 are a little-endian double unless the last two are FFFF, a pattern
            // within the NaN range. Then byte 0 of the result selects its kind, and byte 2 holds
            // the boolean or error code.
            if (u16At(*record, 12) != 0xFFFF) {
                const uint64_t bits = qFromLittleEndian<uint64_t>(result);
                double value;
                std::memcpy(&value, &bits, sizeof value);
                cells.push_back({row, column, formatGeneral(value)});
                continue;
            }
            switch (result[0]) {
            case 0: // text: follows in a STRING record
                cells.push_back({row, column, QString()});
                awaitingString = true;
                break;
            case 1:
                cells.push_back({row, column, booleanText(result[2])});
                break;
            case 2:
                cells.push_back({row, column, errorText(result[2])});
                break;
            default: // empty text
                cells.push_back({row, column, QString()});
                break;
            }
        }
    }
    return cells;
}

} // namespace kalvento::sheet
