#include "platform/fileio/ContentWriter.h"

#include "platform/fileio/FileHandle.h"
#include "platform/fileio/SaveFailure.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>

namespace kalvento::fileio {

namespace {

// Pieces (hundreds of thousands of them in a large drawing) are gathered into
// one buffer and written in large writes.
constexpr qsizetype BufferSize = MostBytesPerWrite;
// The disk is set to work on what has been written every so many bytes, so
// that it writes while the rest is made rather than all of it at the flush
// that ends the save.
constexpr qint64 WritebackStretch = qint64(8) << 20;

} // namespace

qint64 writeProduced(int fd, const QByteArray& path,
                     const std::function<bool(const PieceSink&)>& produce)
{
    const auto buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
    qsizetype used = 0;
    qint64 total = 0;
    qint64 unsent = 0; // written since the disk was last set to work
    // The first failure, kept while the producer finishes: it is told of it
    // through the sink's result and may not throw through its own code.
    std::optional<SaveFailure> failure;
    const auto put = [&](QByteArrayView bytes) {
        if (failure || bytes.isEmpty())
            return;
        try {
            writeAll(fd, bytes, path);
            total += bytes.size();
            unsent += bytes.size();
            if (unsent >= WritebackStretch) {
                // Only a start: whether it all reached the disk is what the
                // save's flush finds out.
                ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                unsent = 0;
            }
        } catch (const SaveFailure& failed) {
            failure = failed;
        }
    };
    const auto flush = [&] {
        put(QByteArrayView(buffer.get(), used));
        used = 0;
    };
    // Every write but the last is of whole buffers, so the file is written
    // in stretches that start on a multiple of the buffer's size.
    const PieceSink sink = [&](QByteArrayView piece) {
        while (!piece.isEmpty() && !failure) {
            if (used == 0 && piece.size() >= BufferSize) { // passed straight through
                put(piece.first(BufferSize));
                piece = piece.sliced(BufferSize);
                continue;
            }
            const qsizetype part = std::min(BufferSize - used, piece.size());
            std::memcpy(buffer.get() + used, piece.data(), size_t(part));
            used += part;
            piece = piece.sliced(part);
            if (used == BufferSize)
                flush();
        }
        return !failure;
    };
    const bool produced = produce(sink);
    flush();
    if (failure)
        throw *failure;
    if (!produced)
        throw SaveFailure(QStringLiteral("cannot write %1: its content could not be made")
                              .arg(QString::fromLocal8Bit(path)));
    return total;
}

} // namespace kalvento::fileio
