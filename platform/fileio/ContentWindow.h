#pragma once

#include "platform/fileio/ContentView.h"
#include "platform/fileio/FileMapping.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>

namespace kalvento::fileio {

// Hands out a file's content front to back, for copying it into a new
// version of the file. Where the content is a mapped file's, it is read from
// the file into a buffer of its own, a megabyte at a time
// (FileMapping::copyOut), rather than taken from the mapping; otherwise it is
// the content itself.
class ContentWindow {
public:
    // `mapping`, when not null, is the mapping that `content` shows.
    ContentWindow(const QByteArray& content, const FileMapping* mapping)
        : m_content(content), m_mapping(mapping)
    {
    }

    // Gives [begin, end) of the content to `sink` in one or more pieces, each
    // valid only during its call; false as soon as the sink refuses one.
    bool pass(qint64 begin, qint64 end, const std::function<bool(QByteArrayView)>& sink);
    // A view that holds [begin, end), and the content from `begin` down to
    // the 64-byte boundary before it: the window, read anew from there when
    // it does not hold that yet, or the content itself when the stretch is
    // longer than the window. Valid until the window is read anew: passes
    // over [begin, end) do not do that.
    ContentView cover(qint64 begin, qint64 end);

private:
    static constexpr qsizetype WindowSize = qsizetype(1) << 20;

    // Fills the window from the 64-byte boundary at or before `begin` on.
    void readFrom(qint64 begin);

    const QByteArray& m_content;
    const FileMapping* m_mapping;
    std::unique_ptr<char[]> m_window;
    qint64 m_windowBegin = 0; // the content's bytes the window holds
    qint64 m_windowEnd = 0;
};

} // namespace kalvento::fileio
