#pragma once

#include "platform/fileio/ContentView.h"
#include "platform/fileio/FileMapping.h"

#include <memory>

namespace kalvento::fileio {

// Reads a mapped file's content front to back into a buffer of its own
// (FileMapping::copyOut), for a reader that needs only the bytes around the
// place it has come to: a pass over a large file then brings none of the
// mapping's pages into memory, which on a virtual machine costs several times
// more than reading the file.
//
// The window holds the content from a 64-byte boundary on and ends on one (or
// at the content's end), so that a reader that takes the content 64 bytes at
// a time from a boundary finds each such block whole or not at all.
class SlidingWindow {
public:
    SlidingWindow(const FileMapping& mapping, qsizetype size);

    // A view that holds the content from the 64-byte boundary at or before
    // `from` up to `upTo` at least (and on as far as the window reaches), the
    // window moved on or grown as needed. Views handed out before are no
    // longer valid.
    ContentView hold(qint64 from, qint64 upTo);
    // Where the content held ends.
    qint64 end() const { return m_end; }

private:
    const FileMapping& m_mapping;
    qsizetype m_size;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_begin = 0; // the content's bytes the buffer holds
    qint64 m_end = 0;
};

} // namespace kalvento::fileio
