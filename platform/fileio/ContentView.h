#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace kalvento::fileio {

// Readers of a file's content take it in blocks of this many bytes, each
// starting on a multiple of it; a view or window that holds part of the
// content holds whole blocks.
constexpr qint64 ReadBlock = 64;

inline qint64 blockStart(qint64 position)
{
    return position & ~(ReadBlock - 1);
}

// Bytes of a file's content from `origin` on, addressed by the file's own
// positions: the whole content (origin 0), or a window holding a stretch of
// it. Only positions the view holds may be used.
struct ContentView {
    const char* data = nullptr; // the byte at `origin`
    qint64 origin = 0;

    const char* at(qint64 position) const { return data + (position - origin); }
    QByteArrayView slice(qint64 begin, qint64 end) const
    {
        return QByteArrayView(at(begin), end - begin);
    }
};

} // namespace kalvento::fileio
