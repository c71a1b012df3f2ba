#include "platform/sheet/SharedStringTable.h"

#include <QtEndian>

#include <algorithm>

namespace kalvento::sheet {

namespace {

using biff::Record;

// A cursor over the data of the SST record and its CONTINUE records.
class Segments {
public:
    explicit Segments(const std::vector<Record>& records) : m_records(records) {}

    // Reads a field that stays within one record; moves on to the next record
    // when this one is used up.
    bool read(int size, uint32_t* value)
    {
        if (available() == 0)
            nextRecord();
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

    // Appends `count` characters to `text`. Narrow characters are Latin-1,
    // wide ones UTF-16LE.
    bool characters(uint32_t count, bool wide, QString* text)
    {
        // Most strings lie within one record and are made in one step.
        const int charSize = wide ? 2 : 1;
        if (count > 0 &&
            static_cast<uint64_t>(count) * charSize <= static_cast<uint64_t>(available())) {
            const uchar* p = current().data + m_offset;
            const auto length = static_cast<qsizetype>(count);
            if (wide) {
                *text = QString(length, Qt::Uninitialized);
                qFromLittleEndian<uint16_t>(p, length, text->data());
            } else {
                *text = QString::fromLatin1(reinterpret_cast<const char*>(p), length);
            }
            m_offset += static_cast<int>(count) * charSize;
            return true;
        }
        text->reserve(static_cast<qsizetype>(count));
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
            if (n == 0)
                return false;
            const uchar* p = current().data + m_offset;
            const auto length = static_cast<qsizetype>(n);
            if (wide) {
                const qsizetype start = text->size();
                text->resize(start + length);
                qFromLittleEndian<uint16_t>(p, length, text->data() + start);
            } else {
                text->append(QLatin1StringView(reinterpret_cast<const char*>(p), length));
            }
            m_offset += static_cast<int>(n) * charSize;
            count -= n;
        }
        return true;
    }

private:
    bool atEnd() const { return m_index >= m_records.size(); }
    int available() const { return atEnd() ? 0 : current().size - m_offset; }
    const Record& current() const { return m_records[m_index]; }
    void nextRecord()
    {
        ++m_index;
        m_offset = 0;
    }

    const std::vector<Record>& m_records;
    size_t m_index = 0;
    int m_offset = 0;
};

constexpr uint32_t WideCharacters = 0x01;
constexpr uint32_t HasPhonetics = 0x04;
constexpr uint32_t HasRuns = 0x08;

} // namespace

std::optional<std::vector<QString>> readSharedStrings(const std::vector<Record>& records)
{
    if (records.empty() || records.front().size < 8)
        return std::nullopt;
    Segments segments(records);
    uint32_t references, unique;
    segments.read(4, &references);
    segments.read(4, &unique);
    // Each string takes at least three bytes, so a count beyond that is damage
    // and must not decide how much memory is reserved.
    qsizetype bytes = 0;
    for (const Record& record : records)
        bytes += record.size;
    if (unique > static_cast<uint64_t>(bytes) / 3)
        return std::nullopt;

    std::vector<QString> strings;
    strings.reserve(unique);
    for (uint32_t i = 0; i < unique; ++i) {
        uint32_t count, flags, runs = 0, phonetics = 0;
        if (!segments.read(2, &count) || !segments.read(1, &flags))
            return std::nullopt;
        if ((flags & HasRuns) && !segments.read(2, &runs))
            return std::nullopt;
        if ((flags & HasPhonetics) && !segments.read(4, &phonetics))
            return std::nullopt;
        QString text;
        if (!segments.characters(count, flags & WideCharacters, &text))
            return std::nullopt;
        if (!segments.skip(runs * 4 + phonetics))
            return std::nullopt;
        strings.push_back(std::move(text));
    }
    return strings;
}

} // namespace kalvento::sheet
