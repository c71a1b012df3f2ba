/*
 * Serves views of a mapped file from one buffer that moves forward with the reader. Each call to
 * hold keeps the bytes that are still wanted, shifts them to the front and copies in just what
 * follows them.
 */
#include "platform/fileio/SlidingWindow.h"

#include <algorithm>
#include <cstring>

namespace kalvento::fileio {

SlidingWindow::SlidingWindow(const FileMapping& mapping, qsizetype size)
    : m_mapping(mapping), m_size(std::max(blockStart(size), ReadBlock))
{
}

ContentView SlidingWindow::hold(qint64 from, qint64 upTo)
{
    const qint64 keep = blockStart(from);
    upTo = std::min<qint64>(upTo, m_mapping.size());
    if (m_buffer && keep >= m_begin && upTo <= m_end)
        return {m_buffer.get(), m_begin};
    // A jump back, or past the held bytes, empties the window; the copies below then move nothing
    // and all is read anew.
    if (keep < m_begin || keep > m_end)
        m_begin = m_end = keep; // nothing held is kept
    if (upTo - keep > m_size || !m_buffer) {
        // The first reading, or an entity larger than the window: the
        // window grows to hold it.
        const qsizetype size = std::max<qsizetype>(m_size, blockStart(upTo - keep) + 2 * ReadBlock);
        auto buffer = std::make_unique_for_overwrite<char[]>(size_t(size));
        if (m_buffer)
            std::memcpy(buffer.get(), m_buffer.get() + (keep - m_begin), size_t(m_end - keep));
        m_buffer = std::move(buffer);
        m_size = size;
    } else if (keep > m_begin) {
        // The kept bytes may overlap their new place, hence memmove.
        std::memmove(m_buffer.get(), m_buffer.get() + (keep - m_begin), size_t(m_end - keep));
    }
    m_begin = keep;
    const qint64 fillTo = std::min<qint64>(m_mapping.size(), m_begin + m_size);
    if (fillTo > m_end) {
        m_mapping.copyOut(m_end, fillTo - m_end, m_buffer.get() + (m_end - m_begin));
        m_end = fillTo;
    }
    return {m_buffer.get(), m_begin};
}

} // namespace kalvento::fileio
