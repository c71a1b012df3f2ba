#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace kalvento::fileio {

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
