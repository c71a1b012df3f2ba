#pragma once

#include <QByteArray>
#include <QChar>

#include <cstdint>
#include <optional>
#include <string>

namespace kalvento::sheet::biff {

// Builds a BIFF stream: little-endian fields inside records whose length is
// filled in when the record ends.
class StreamWriter {
public:
    void beginRecord(uint16_t id);
    void endRecord();
    // Length of the data of the open record so far.
    int recordLength() const { return static_cast<int>(m_data.size()) - m_recordStart - 4; }
    // Offset of the open record's header in the stream.
    int recordStart() const { return m_recordStart; }

    void u8(uint8_t value) { m_data.push_back(static_cast<char>(value)); }
    void u16(uint16_t value);
    void u32(uint32_t value);
    // Characters of a string: one byte each (Latin-1) or UTF-16LE.
    void characters(const QChar* chars, int count, bool wide);
    void bytes(const char* data, int size) { m_data.append(data, static_cast<size_t>(size)); }
    void patchU32(int offset, uint32_t value);

    int size() const { return static_cast<int>(m_data.size()); }
    void reserve(int size) { m_data.reserve(static_cast<size_t>(size)); }
    QByteArray take() const
    {
        return QByteArray(m_data.data(), static_cast<qsizetype>(m_data.size()));
    }

private:
    // Appending single bytes to a std::string is much cheaper than to a
    // QByteArray, and a workbook is built from millions of them.
    std::string m_data;
    int m_recordStart = -1;
};

// One record of a stream being read; `data` points into the stream.
struct Record {
    uint16_t id;
    const uchar* data;
    int size;

    uint16_t u16(int offset) const;
    uint32_t u32(int offset) const;
};

// Walks the records of a stream from an offset; stops (returns nothing) at the
// end or at a record that runs past the end.
class StreamReader {
public:
    StreamReader(const QByteArray& stream, qsizetype offset) : m_stream(stream), m_offset(offset) {}
    std::optional<Record> next();

private:
    const QByteArray& m_stream;
    qsizetype m_offset;
};

} // namespace kalvento::sheet::biff
