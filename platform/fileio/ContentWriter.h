#pragma once

#include "platform/fileio/AtomicFile.h"

#include <QByteArray>

namespace kalvento::fileio {

// Streams the content that `produce` hands over into the open file `fd`, at
// its position, in large writes. Throws SaveFailure at the first write that
// fails (or is short) with the system's reason, or when the producer gives
// up. Returns the number of bytes written.
qint64 writeProduced(int fd, const QByteArray& path,
                     const std::function<bool(const PieceSink&)>& produce);

} // namespace kalvento::fileio
