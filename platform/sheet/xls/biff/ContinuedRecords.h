#pragma once

#include "platform/sheet/TextStore.h"
#include "platform/sheet/xls/biff/BiffStream.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kalvento::sheet {

// The data of a record and the CONTINUE records after it, read as one run.
// A field stays within one record (it starts in the next one when this one is
// used up); the characters of a string may go on in the next record, which
// then starts with a flags byte that gives their width anew.
class ContinuedRecords {
public:
    explicit ContinuedRecords(const std::vector<biff::Record>& records) : m_records(records) {}

    // Reads a field of 1, 2 or 4 bytes.
    bool read(int size, uint32_t* value);
    // Skips bytes that may run across records without a flags byte.
    bool skip(uint32_t size);
    // Reads `count` characters onto the end of `texts`: Latin-1 when
    // narrow, UTF-16LE when wide.
    bool characters(uint32_t count, bool wide, TextStore& texts);

private:
    bool atEnd() const { return m_index >= m_records.size(); }
    int available() const { return atEnd() ? 0 : current().size - m_offset; }
    const biff::Record& current() const { return m_records[m_index]; }
    void nextRecord()
    {
        ++m_index;
        m_offset = 0;
    }

    const std::vector<biff::Record>& m_records;
    size_t m_index = 0;
    int m_offset = 0;
};

// A BIFF8 string as the shared-string table and the STRING record hold it: a
// 16-bit length, a flags byte, then the characters; formatting runs and
// phonetic data, when the flags announce them, are skipped. The string is
// added to `texts`; nothing when it runs past the last record.
std::optional<TextRef> readContinuedString(ContinuedRecords& records, TextStore& texts);

} // namespace kalvento::sheet
