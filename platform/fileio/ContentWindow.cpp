/*
 * Serves stretches of a file's content through a sliding window when there is a mapping, and
 * straight from the byte array otherwise.
 */
#include "platform/fileio/ContentWindow.h"

#include <algorithm>

namespace kalvento::fileio {

ContentWindow::ContentWindow(const QByteArray& content, const FileMapping* mapping)
    : m_content(content)
{
    if (mapping)
        m_window.emplace(*mapping, WindowSize);
}

bool ContentWindow::pass(qint64 begin, qint64 end, const std::function<bool(QByteArrayView)>& sink)
{
    if (!m_window)
        return begin >= end || sink(QByteArrayView(m_content.constData() + begin, end - begin));
    while (begin < end) {
        // Asks for a single byte, then passes on whatever the window holds beyond it, up to `end`.
        const ContentView held = m_window->hold(begin, begin + 1);
        const qint64 upTo = std::min(end, m_window->end());
        if (!sink(held.slice(begin, upTo)))
            return false;
        begin = upTo;
    }
    return true;
}

ContentView ContentWindow::cover(qint64 begin, qint64 end)
{
    // Measured from the block start: with begin at 100 the count starts at 64, so the window
    // serves stretches ending at 65600 or earlier.
    if (!m_window || end - blockStart(begin) > WindowSize)
        return {m_content.constData(), 0};
    return m_window->hold(begin, end);
}

} // namespace kalvento::fileio
