/*
 * Builds little-endian BIFF records: beginRecord writes a zero length, the appended data follows,
 * and endRecord then puts in the real length.
 */
#include "platform/sheet/BiffStream.h"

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
    const auto length = static_cast<uint16_t>(recordLength());
    // The length field comes after the two-byte id, hence 2 bytes past the record's start.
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

void StreamWriter::patchU32(int offset, uint32_t value)
{
    qToLittleEndian(value, m_data.data() + offset);
}

} // namespace kalvento::sheet::biff
