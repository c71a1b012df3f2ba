/*
 * Finds how many records the most widely spread shared string runs over. It gathers the SST record
 * and the CONTINUE records after it, then steps a cursor through the strings, which moves from
 * record to record as the bytes run out. Only lengths and flags are looked at; no text is decoded.
 * Each string's span comes from the cursor's record index after its flags byte and after its
 * characters.
 */
#include "platform/sheet/SharedStringSpan.h"

#include "platform/sheet/BiffRecords.h"
#include "platform/sheet/BiffStream.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace kalvento::sheet {

namespace {

using biff::Record;

// A cursor over the data of the SST record and its CONTINUE records.
class Segments {
public:
    explicit Segments(std::vector<Record> records) : m_records(std::move(records)) {}

    int index() const { return m_index; }
    bool atEnd() const { return m_index >= static_cast<int>(m_records.size()); }
    int available() const { return atEnd() ? 0 : current().size - m_offset; }

    // Moves to the start of the next record.
    void nextRecord()
    {
        ++m_index;
        m_offset = 0;
    }

    // Reads a field that stays in one record; moves on when this one is used up.
    bool read(int size, uint32_t* value)
    {
        if (available() == 0)
            nextRecord();
        // Past the last record available() is 0, so the read fails here before current() is used.
        // A field cut by a record's end fails too: one byte left for a two-byte field is damage.
        if (available() < size)
            return false;
        const uchar* p = current().data + m_offset;
        *value = size == 1   ? *p
                 : size == 2 ? qFromLittleEndian<uint16_t>(p)
                             : qFromLittleEndian<uint32_t>(p);
        m_offset += size;
        return true;
    }

    // Skips bytes that may run across records without a flags byte.
    bool skip(uint32_t size)
    {
        while (size > 0) {
            // An empty record gives n = 0 below, and the next round moves on to the record after
            // it.
            if (available() == 0)
                nextRecord();
            if (atEnd())
                return false;
            const auto n = std::min<uint32_t>(size, static_cast<uint32_t>(available()));
            m_offset += static_cast<int>(n);
            size -= n;
        }
        return true;
    }

    // Skips `count` characters; a record that the characters continue into
    // begins with a flags byte that sets their width anew.
    bool skipCharacters(uint32_t count, bool wide)
    {
        while (count > 0) {
            if (available() == 0) {
                nextRecord();
                uint32_t flags;
                if (!read(1, &flags))
                    return false;
                wide = flags & 0x01;
            }
            const int charSize = wide ? 2 : 1;
            const auto n = std::min<uint32_t>(count, static_cast<uint32_t>(available() / charSize));
            // A wide character split between records (one byte left, 1 / 2 = 0) is damage. Without
            // this return the loop would never end, because count would stay the same.
            if (n == 0)
                return false;
            m_offset += static_cast<int>(n) * charSize;
            count -= n;
        }
        return true;
    }

private:
    const Record& current() const { return m_records[static_cast<size_t>(m_index)]; }

    std::vector<Record> m_records;
    int m_index = 0;
    int m_offset = 0;
};

} // namespace

int largestSharedStringSpan(const QByteArray& stream)
{
    biff::StreamReader reader(stream, 0);
    std::vector<Record> records;
    while (const auto record = reader.next()) {
        // Only the records up to the stream's first EOF are searched for the table.
        if (record->id == biff::Eof)
            break;
        if (record->id == biff::Sst)
            records.push_back(*record);
        else if (!records.empty() && record->id == biff::Continue)
            records.push_back(*record);
        else if (!records.empty())
            break;
    }
    if (records.empty())
        return 0;
    if (records.front().size < 8)
        return -1;
    const uint32_t unique = records.front().u32(4);
    Segments segments(std::move(records));
    uint32_t skipped;
    // The two reads step over the header's two counts. They cannot fail, as the first record holds
    // at least 8 bytes.
    segments.read(4, &skipped);
    segments.read(4, &skipped);
    int largest = 0;
    for (uint32_t i = 0; i < unique; ++i) {
        uint32_t count, flags, runs = 0, extension = 0;
        if (!segments.read(2, &count) || !segments.read(1, &flags))
            return -1;
        // Taken after the reads, which may have moved on to a new record: a string that begins a
        // CONTINUE is not charged with the record before it.
        const int first = segments.index();
        if ((flags & 0x08) && !segments.read(2, &runs))
            return -1;
        if ((flags & 0x04) && !segments.read(4, &extension))
            return -1;
        if (!segments.skipCharacters(count, flags & 0x01))
            return -1;
        // A string with its flags in record 0 and its last characters in record 2 gives 2 - 0 + 1
        // = 3. The formatting data behind the characters is skipped afterwards and does not count.
        largest = std::max(largest, segments.index() - first + 1);
        if (!segments.skip(runs * 4 + extension))
            return -1;
    }
    return largest;
}

} // namespace kalvento::sheet
