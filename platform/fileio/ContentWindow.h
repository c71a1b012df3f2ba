#pragma once

#include "platform/fileio/ContentView.h"
#include "platform/fileio/FileMapping.h"
#include "platform/fileio/SlidingWindow.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

namespace kalvento::fileio {

// Hands out a file's content front to back, for copying it into a new
// version of the file. Where the content is a mapped file's, it is read from
// the file through a small window (SlidingWindow) rather than taken from the
// mapping; otherwise it is the content itself.
class ContentWindow {
public:
    // `mapping`, when not null, is the mapping that `content` shows.
    ContentWindow(const QByteArray& content, const FileMapping* mapping);

    // Gives [begin, end) of the content to `sink` in one or more pieces, each
    // valid only during its call; false as soon as the sink refuses one.
    bool pass(qint64 begin, qint64 end, const std::function<bool(QByteArrayView)>& sink);
    // A view that holds [begin, end), and the content from `begin` down to
    // the block start before it: the window, moved on to there when it does
    // not hold that yet, or the content itself when the stretch is longer
    // than the window. Valid until the window moves: passes over
    // [begin, end) do not move it.
    ContentView cover(qint64 begin, qint64 end);

private:
    // Small, as the index's windows are (cad::dxf::IndexOptions).
    static constexpr qsizetype WindowSize = qsizetype(64) << 10;

    const QByteArray& m_content;
    std::optional<SlidingWindow> m_window; // for a mapped file's content
};

} // namespace kalvento::fileio
