/*
 * Moves a cursor, a record index and an offset, forward over a run of records. readContinuedString
 * uses it in the order a string is laid out: header, optional counts, characters, trailing bytes.
 * After a failure neither the cursor nor the characters already added to `texts` are rolled back.
 */
#include "platform/sheet/xls/biff/ContinuedRecords.h"

#include <QtEndian>

#include <algorithm>

namespace kalvento::sheet {

namespace {

constexpr uint32_t WideCharacters = 0x01;
constexpr uint32_t HasPhonetics = 0x04;
constexpr uint32_t HasRuns = 0x08;

} // namespace

bool ContinuedRecords::read(int size, uint32_t* value)
{
    if (available() == 0)
        nextRecord();
    // A field is not pieced together from two records: a 4-byte read with 3 bytes left fails. At
    // the end of the run available() is 0, so that fails here too.
    if (available() < size)
        return false;
    const uchar* p = current().data + m_offset;
    *value = size == 1   ? *p
             : size == 2 ? qFromLittleEndian<uint16_t>(p)
                         : qFromLittleEndian<uint32_t>(p);
    m_offset += size;
    return true;
}

bool ContinuedRecords::skip(uint32_t size)
{
    while (size > 0) {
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

bool ContinuedRecords::characters(uint32_t count, bool wide, TextStore& texts)
{
    while (count > 0) {
        if (available() == 0) {
            nextRecord();
            uint32_t flags;
            if (!read(1, &flags))
                return false;
            wide = flags & WideCharacters;
        }
        const int size = wide ? 2 : 1;
        const auto n = std::min<uint32_t>(count, static_cast<uint32_t>(available() / size));
        // A wide character split between records ends here: 5 bytes left give 2 characters, then 1
        // byte gives none.
        if (n == 0)
            return false;
        const uchar* p = current().data + m_offset;
        if (wide)
            texts.appendUtf16LE(p, n);
        else
            texts.appendLatin1(p, n);
        m_offset += static_cast<int>(n) * size;
        count -= n;
    }
    return true;
}

std::optional<TextRef> readContinuedString(ContinuedRecords& records, TextStore& texts)
{
    uint32_t count, flags, runs = 0, phonetics = 0;
    if (!records.read(2, &count) || !records.read(1, &flags))
        return std::nullopt;
    if ((flags & HasRuns) && !records.read(2, &runs))
        return std::nullopt;
    if ((flags & HasPhonetics) && !records.read(4, &phonetics))
        return std::nullopt;
    const qsizetype start = texts.size();
    if (!records.characters(count, flags & WideCharacters, texts))
        return std::nullopt;
    // Each run takes 4 bytes, so 2 runs and 10 phonetic bytes skip 18. Without this the next
    // string's header would be read from the wrong place.
    if (!records.skip(runs * 4 + phonetics))
        return std::nullopt;
    return texts.textSince(start);
}

} // namespace kalvento::sheet
