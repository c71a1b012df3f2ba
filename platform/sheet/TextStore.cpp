/*
 * Keeps texts end to end in one array and hands out offset and length instead of pointers, so
 * references survive when the array moves. All additions grow the array through extend(), which
 * enforces the size limit.
 */
#include "platform/sheet/TextStore.h"

#include <QtEndian>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace kalvento::sheet {

namespace {

// TextRef holds 32-bit offsets and lengths, so the whole store must stay within that range.
constexpr auto MostUnits = static_cast<qsizetype>(std::numeric_limits<uint32_t>::max());

} // namespace

char16_t* TextStore::extend(qsizetype count)
{
    const qsizetype start = size();
    // Subtracting from the limit avoids a sum that could overflow.
    if (count > MostUnits - start)
        throw std::length_error("a worksheet's texts exceed what one store holds");
    m_units.resize(static_cast<size_t>(start + count));
    return m_units.data() + start;
}

TextRef TextStore::add(QStringView text)
{
    if (text.isEmpty())
        return {};
    const qsizetype start = size();
    const auto* from = reinterpret_cast<const char16_t*>(text.utf16());
    // std::less orders pointers into unrelated arrays too, which the plain < operator does not
    // guarantee.
    const std::less<const char16_t*> before;
    if (!before(from, m_units.data()) && before(from, m_units.data() + m_units.size())) {
        // Growing may move the text it is copied from.
        const qsizetype at = from - m_units.data();
        char16_t* to = extend(text.size());
        std::copy_n(m_units.data() + at, text.size(), to);
    } else {
        std::copy_n(from, text.size(), extend(text.size()));
    }
    return textSince(start);
}

void TextStore::appendLatin1(const unsigned char* bytes, qsizetype count)
{
    // A Latin-1 byte equals its UTF-16 code unit, so widening is enough.
    std::copy_n(bytes, count, extend(count));
}

void TextStore::appendUtf16LE(const unsigned char* bytes, qsizetype count)
{
    qFromLittleEndian<uint16_t>(bytes, count, extend(count));
}

TextRef TextStore::textSince(qsizetype start) const
{
    return {static_cast<uint32_t>(start), static_cast<uint32_t>(size() - start)};
}

} // namespace kalvento::sheet
