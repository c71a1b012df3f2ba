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

bool ContinuedRecords::characters(uint32_t count, bool wide, QString* text)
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
            wide = flags & WideCharacters;
        }
        const int size = wide ? 2 : 1;
        const auto n = std::min<uint32_t>(count, static_cast<uint32_t>(available() / size));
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
        m_offset += static_cast<int>(n) * size;
        count -= n;
    }
    return true;
}

std::optional<QString> readContinuedString(ContinuedRecords& records)
{
    uint32_t count, flags, runs = 0, phonetics = 0;
    if (!records.read(2, &count) || !records.read(1, &flags))
        return std::nullopt;
    if ((flags & HasRuns) && !records.read(2, &runs))
        return std::nullopt;
    if ((flags & HasPhonetics) && !records.read(4, &phonetics))
        return std::nullopt;
    QString text;
    if (!records.characters(count, flags & WideCharacters, &text))
        return std::nullopt;
    if (!records.skip(runs * 4 + phonetics))
        return std::nullopt;
    return text;
}

} // namespace kalvento::sheet
