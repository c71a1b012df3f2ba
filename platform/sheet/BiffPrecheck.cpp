#include "platform/sheet/BiffPrecheck.h"

#include "platform/sheet/BiffRecords.h"
#include "platform/sheet/BiffStream.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kalvento::sheet {

namespace {

using biff::Record;

constexpr uint16_t Format = 0x041E;
constexpr uint16_t DateMode = 0x0022;
constexpr uint16_t Label = 0x0204;
constexpr uint16_t RString = 0x00D6;
constexpr uint16_t Number = 0x0203;
constexpr uint16_t Rk = 0x027E;
constexpr uint16_t MulRk = 0x00BD;

// The fixed part of each record FreeXL interprets ([MS-XLS] 2.4), in bytes.
struct FixedPart {
    uint16_t id;
    int biff8;
    int biff5;
};

constexpr std::array FixedParts = {
    FixedPart{biff::Bof, 8, 8},
    FixedPart{biff::Codepage, 2, 2},
    FixedPart{DateMode, 2, 2},
    FixedPart{biff::FilePass, 2, 2},
    FixedPart{biff::Xf, 20, 16},
    FixedPart{biff::Font, 16, 15},     // 14 bytes, then the name's length (and flags)
    FixedPart{Format, 5, 3},           // index, then the text's length (and flags)
    FixedPart{biff::BoundSheet, 8, 7}, // position, state, type, then the name's length
    FixedPart{biff::Sst, 8, 8},
    FixedPart{biff::Dimensions, 14, 10},
    FixedPart{biff::LabelSst, 10, 10},
    FixedPart{Label, 9, 8},
    FixedPart{RString, 9, 8},
    FixedPart{Number, 14, 14},
    FixedPart{Rk, 10, 10},
    FixedPart{MulRk, 12, 12},
    FixedPart{biff::BoolErr, 8, 8},
};

int fixedPart(uint16_t id, bool biff8)
{
    for (const FixedPart& part : FixedParts) {
        if (part.id == id)
            return biff8 ? part.biff8 : part.biff5;
    }
    return 0;
}

// Whether the characters of a string whose length field (1 or 2 bytes) starts
// at `offset` lie inside the record. BIFF8 strings carry a flags byte after
// the length whose bit 0 marks two bytes a character.
bool stringFits(const Record& record, int offset, int lengthSize, bool biff8)
{
    const int header = lengthSize + (biff8 ? 1 : 0);
    if (record.size < offset + header)
        return false;
    const int count = lengthSize == 1 ? record.data[offset] : record.u16(offset);
    const bool wide = biff8 && (record.data[offset + lengthSize] & 0x01);
    return offset + header + count * (wide ? 2 : 1) <= record.size;
}

// A MULRK holds one 6-byte RK value for each column from its first to its
// last (a row number, the first column, the values, the last column).
bool mulRkFits(const Record& record)
{
    const int firstColumn = record.u16(2);
    const int lastColumn = record.u16(record.size - 2);
    return (record.size - 6) % 6 == 0 && lastColumn - firstColumn + 1 == (record.size - 6) / 6;
}

bool recordFits(const Record& record, bool biff8)
{
    if (record.size < fixedPart(record.id, biff8))
        return false;
    switch (record.id) {
    case biff::BoundSheet:
        return stringFits(record, 6, 1, biff8);
    case biff::Font:
        return stringFits(record, 14, 1, biff8);
    case Format:
        return stringFits(record, 2, biff8 ? 2 : 1, biff8);
    case Label:
    case RString:
        return stringFits(record, 6, 2, biff8);
    case MulRk:
        return mulRkFits(record);
    default:
        return true;
    }
}

} // namespace

bool recordsHoldTheirFields(const QByteArray& stream)
{
    biff::StreamReader reader(stream, 0);
    const auto bof = reader.next();
    if (!bof || bof->id != biff::Bof || bof->size < fixedPart(biff::Bof, true))
        return false;
    const bool biff8 = bof->u16(0) != biff::VersionBiff5;
    while (const auto record = reader.next()) {
        if (!recordFits(*record, biff8))
            return false;
    }
    return true;
}

bool everySubstreamEnds(const QByteArray& stream)
{
    biff::StreamReader reader(stream, 0);
    int open = 0;
    while (const auto record = reader.next()) {
        if (record->id == biff::Bof)
            ++open;
        else if (record->id == biff::Eof && open > 0)
            --open;
    }
    return open == 0;
}

bool sheetsStartWhereListed(const QByteArray& stream)
{
    std::vector<uint32_t> listed;
    std::vector<uint32_t> starts;
    biff::StreamReader reader(stream, 0);
    qsizetype offset = 0;
    bool inGlobals = true;
    while (const auto record = reader.next()) {
        if (record->id == biff::Bof)
            starts.push_back(static_cast<uint32_t>(offset));
        else if (record->id == biff::Eof)
            inGlobals = false;
        else if (record->id == biff::BoundSheet && inGlobals && record->size >= 4)
            listed.push_back(record->u32(0));
        offset += 4 + record->size;
    }
    return std::all_of(listed.begin(), listed.end(), [&](uint32_t position) {
        return std::find(starts.begin(), starts.end(), position) != starts.end();
    });
}

bool declaresEncryption(const QByteArray& stream)
{
    biff::StreamReader reader(stream, 0);
    while (const auto record = reader.next()) {
        if (record->id == biff::FilePass)
            return true;
        if (record->id == biff::Eof)
            break;
    }
    return false;
}

} // namespace kalvento::sheet
