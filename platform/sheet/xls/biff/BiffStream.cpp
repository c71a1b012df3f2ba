/*
 * Encodes and decodes the little-endian records of a workbook stream, each a two-byte id, a
 * two-byte length and the data. On the writing side a record is opened with a zero length, filled
 * field by field, and closed, which sets the length. On the reading side each step hands out a
 * view into the stream and moves on by the record's own length.
 */
#include "platform/sheet/xls/biff/BiffStream.h"

#include <QtEndian>

namespace kalvento::sheet::biff {

void StreamWriter::beginRecord(uint16_t id)
{
    m_recordStart = size();
    u16(id);
    u16(0);
}

void StreamWriter::endRecord()
{
    // Measured before m_recordStart is reset, since recordLength() counts from it.
    const auto length = static_cast<uint16_t>(recordLength());
    qToLittleEndian(length, m_data.data() + m_recordStart + 2);
    m_recordStart = -1;
}

void StreamWriter::u16(uint16_t value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    m_data.append(buffer, 2);
}

void StreamWriter::u32(uint32_t value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    m_data.append(buffer, 4);
}

void StreamWriter::characters(const QChar* chars, int count, bool wide)
{
    const size_t start = m_data.size();
    m_data.resize(start + static_cast<size_t>(count) * (wide ? 2 : 1));
    char* out = m_data.data() + start;
    if (wide) {
        qToLittleEndian<uint16_t>(chars, count, out);
        return;
    }
    // Keeps just the low byte, so narrow text must hold no character above 0xFF; writeSst checks
    // this with needsWideCharacters.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<char>(chars[i].unicode());
}

void StreamWriter::patchU32(int offset, uint32_t value)
{
    qToLittleEndian(value, m_data.data() + offset);
}

uint16_t Record::u16(int offset) const
{
    return qFromLittleEndian<uint16_t>(data + offset);
}

uint32_t Record::u32(int offset) const
{
    return qFromLittleEndian<uint32_t>(data + offset);
}

std::optional<Record> StreamReader::next()
{
    if (m_offset < 0 || m_offset + 4 > m_stream.size())
        return std::nullopt;
    const auto* header = reinterpret_cast<const uchar*>(m_stream.constData()) + m_offset;
    const uint16_t id = qFromLittleEndian<uint16_t>(header);
    const int size = qFromLittleEndian<uint16_t>(header + 2);
    // On failure m_offset stays put, so further calls return nothing too.
    if (m_offset + 4 + size > m_stream.size())
        return std::nullopt;
    m_offset += 4 + size;
    return Record{id, header + 4, size};
}

} // namespace kalvento::sheet::biff
