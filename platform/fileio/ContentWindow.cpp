#include "platform/fileio/ContentWindow.h"

#include <algorithm>

namespace kalvento::fileio {

void ContentWindow::readFrom(qint64 begin)
{
    if (!m_window)
        m_window = std::make_unique_for_overwrite<char[]>(WindowSize);
    // From a boundary, so that a reader that takes the content 64 bytes at a
    // time from one finds them all in the window.
    const qint64 from = begin & ~qint64(63);
    const qint64 length = std::min<qint64>(WindowSize, m_mapping->size() - from);
    m_mapping->copyOut(from, length, m_window.get());
    m_windowBegin = from;
    m_windowEnd = from + length;
}

bool ContentWindow::pass(qint64 begin, qint64 end, const std::function<bool(QByteArrayView)>& sink)
{
    if (!m_mapping)
        return begin >= end || sink(QByteArrayView(m_content.constData() + begin, end - begin));
    while (begin < end) {
        if (begin < m_windowBegin || begin >= m_windowEnd)
            readFrom(begin);
        const qint64 upTo = std::min(end, m_windowEnd);
        if (!sink(QByteArrayView(m_window.get() + (begin - m_windowBegin), upTo - begin)))
            return false;
        begin = upTo;
    }
    return true;
}

ContentView ContentWindow::cover(qint64 begin, qint64 end)
{
    const qint64 from = begin & ~qint64(63);
    if (!m_mapping || end - from > WindowSize)
        return {m_content.constData(), 0};
    if (from < m_windowBegin || end > m_windowEnd)
        readFrom(begin);
    return {m_window.get(), m_windowBegin};
}

} // namespace kalvento::fileio
