/*
 * Streams a drawing's pieces through a buffer into a temporary file that takes the drawing's place
 * only at the commit. The sink and the final flush share one success flag; once it is false
 * nothing more is written and the save is cancelled. A test hook can make the opening, writing or
 * commit step fail.
 */
#include "platform/cad/DrawingFileWriter.h"

#include <QSaveFile>

namespace kalvento::cad {

namespace {

constexpr qsizetype BufferSize = 1 << 20;

std::function<bool(fileio::WriteStep, const QString&)>& faultHook()
{
    static std::function<bool(fileio::WriteStep, const QString&)> hook;
    return hook;
}

bool injectedFault(fileio::WriteStep step, const QString& path)
{
    const auto& hook = faultHook();
    return hook && hook(step, path);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

void setDrawingWriteFaultHook(std::function<bool(fileio::WriteStep, const QString&)> hook)
{
    faultHook() = std::move(hook);
}

bool writeDrawingFileAtomically(const QString& path,
                                const std::function<bool(const PieceSink&)>& produce,
                                QString* error)
{
    QSaveFile file(path);
    if (injectedFault(fileio::WriteStep::Open, path) || !file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot create a temporary file beside %1: %2")
                               .arg(path, file.errorString()));

    // Pieces are gathered into large writes; a failed write stops the producer.
    QByteArray buffer;
    buffer.reserve(BufferSize);
    // Asked once per save, not per write; a fault here makes the sink refuse its first piece.
    bool written = !injectedFault(fileio::WriteStep::Write, path);
    const auto flush = [&] {
        if (written && !buffer.isEmpty())
            written = file.write(buffer) == buffer.size();
        buffer.resize(0);
    };
    const PieceSink sink = [&](QByteArrayView piece) {
        // With 1,000,000 bytes held, a piece of 100,000 would pass 1,048,576, so the held bytes go
        // out first. This also leaves the buffer empty whenever a piece is written directly, which
        // keeps the order.
        if (buffer.size() + piece.size() > BufferSize)
            flush();
        if (piece.size() >= BufferSize) {
            if (written)
                written = file.write(piece.data(), piece.size()) == piece.size();
        } else {
            buffer.append(piece);
        }
        return written;
    };
    const bool produced = produce(sink);
    // Must precede the check: the last bytes may still be in the buffer, and writing them can fail
    // too.
    flush();
    if (!produced || !written) {
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    if (injectedFault(fileio::WriteStep::Commit, path)) {
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot replace %1").arg(path));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace kalvento::cad
