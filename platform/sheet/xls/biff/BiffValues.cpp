/*
 * Decodes the small values inside workbook records: code pages, error codes, booleans, doubles,
 * packed numbers, cell positions and formula results. The functions keep no state, and those given
 * a bare pointer rely on the caller to have checked the record's length. Input that cannot be
 * accepted ends in a DamagedWorkbook exception.
 */
#include "platform/sheet/xls/biff/BiffValues.h"

#include "platform/sheet/xls/biff/BiffWorkbookReader.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace kalvento::sheet::biff {

void damaged(const char* why)
{
    throw DamagedWorkbook(QString::fromUtf8(why));
}

QStringDecoder codePageDecoder(uint16_t codePage)
{
    QList<QByteArray> names;
    const QByteArray number = QByteArray::number(codePage);
    switch (codePage) {
    case 367:
        names = {"US-ASCII"};
        break;
    case 932:
        names = {"windows-31j", "cp932"};
        break;
    case 10000:
    case 32768:
        names = {"macintosh"};
        break;
    case 1200:  // declared by some writers of BIFF5 files that hold only ASCII
    case 32769: // Windows-1252 by another number
        names = {"windows-1252"};
        break;
    default:
        names = {"windows-" + number, "cp" + number, "IBM" + number};
        break;
    }
    // The first name Qt has a converter for wins. Code page 437, for example, is tried as
    // windows-437, cp437 and then IBM437. Stateless means that a broken character at the end of
    // one string cannot affect the next.
    for (const QByteArray& name : names) {
        QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
        if (decoder.isValid())
            return decoder;
    }
    throw DamagedWorkbook(QStringLiteral("its code page %1 is not known").arg(codePage));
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
    // Takes 0x2A, the code of #N/A, and every code without a case above.
    default:
        return QStringLiteral("#N/A");
    }
}

QString booleanText(uint8_t value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

double doubleAt(const uchar* data)
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(data);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double rkValue(uint32_t rk)
{
    double value;
    // Bit 1 marks an integer and bit 0 a division by 100. For example 0x134B is 4939; shifted
    // right by two it gives 1234, and bit 0 makes that 12.34. The shift is done on a signed value
    // so that negative integers keep their sign.
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

std::optional<CellPlace> cellPlace(const Record& record, std::span<const CellRecordSize> sizes)
{
    const auto entry = std::find_if(sizes.begin(), sizes.end(), [&](const CellRecordSize& size) {
        return size.id == record.id;
    });
    if (entry == sizes.end())
        return std::nullopt;
    // Must come before the fields are read, because Record::u16 does not check bounds.
    if (record.size < entry->size)
        damaged("its workbook records are damaged");
    const int column = record.u16(2);
    if (column >= WorksheetData::MaxColumns)
        damaged("it holds a cell outside a worksheet");
    return CellPlace{record.u16(0), column};
}

// Needs eight readable bytes; readCell has them because a FORMULA record is at least 20 bytes long
// and the result starts at offset 6. A double whose top two bytes are 0xFFFF is a NaN, so the tag
// cannot be mistaken for an ordinary number.
FormulaResult formulaResult(const uchar* result)
{
    // A number, or a tag in the first byte when the last two bytes are 0xFFFF.
    if (qFromLittleEndian<uint16_t>(result + 6) != 0xFFFF)
        return {FormulaResult::Kind::Number, doubleAt(result), {}};
    switch (result[0]) {
    case 0:
        return {FormulaResult::Kind::TextFollows, 0, {}};
    case 1:
        return {FormulaResult::Kind::Shown, 0, booleanText(result[2])};
    case 2:
        return {FormulaResult::Kind::Shown, 0, errorText(result[2])};
    default: // empty text
        return {FormulaResult::Kind::Shown, 0, {}};
    }
}

} // namespace kalvento::sheet::biff
