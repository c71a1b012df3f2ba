#pragma once

#include "platform/fileio/AtomicFile.h"

#include <QByteArray>

namespace kalvento::fileio {

// The most that one write hands to the system. Not more: a write of 2 MB or
// more lets the system take a whole large page of fresh memory for the file
// at once, and on a virtual machine that made writing a large file more than
// ten times slower than writes of 512 KB or 1 MB.
constexpr qsizetype MostBytesPerWrite = qsizetype(512) << 10;

// Streams the content that `produce` hands over into the open file `fd`, at
// its position, in writes of MostBytesPerWrite. Throws SaveFailure at the first write that
// fails (or is short) with the system's reason, or when the producer gives
// up. Returns the number of bytes written.
qint64 writeProduced(int fd, const QByteArray& path,
                     const std::function<bool(const PieceSink&)>& produce);

} // namespace kalvento::fileio
