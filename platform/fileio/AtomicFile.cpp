#include "platform/fileio/AtomicFile.h"

#include <QSaveFile>

#include <cstring>
#include <memory>

namespace kalvento::fileio {

namespace {

// Pieces (hundreds of thousands of them in a large drawing) are gathered into
// one buffer and written in large writes.
constexpr qsizetype BufferSize = 1 << 20;

std::function<bool(WriteStep, const QString&)>& faultHook()
{
    static std::function<bool(WriteStep, const QString&)> hook;
    return hook;
}

bool injectedFault(WriteStep step, const QString& path)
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

void setWriteFaultHook(std::function<bool(WriteStep, const QString&)> hook)
{
    faultHook() = std::move(hook);
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    return writeFileAtomically(
        path, [&data](const PieceSink& sink) { return sink(data); }, error);
}

bool writeFileAtomically(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                         QString* error)
{
    QSaveFile file(path);
    if (injectedFault(WriteStep::Open, path) || !file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot create a temporary file beside %1: %2")
                               .arg(path, file.errorString()));

    const auto buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
    qsizetype used = 0;
    bool written = !injectedFault(WriteStep::Write, path);
    const auto flush = [&] {
        if (written && used > 0)
            written = file.write(buffer.get(), used) == used;
        used = 0;
    };
    const PieceSink sink = [&](QByteArrayView piece) {
        if (used + piece.size() > BufferSize)
            flush();
        if (piece.size() >= BufferSize) {
            if (written)
                written = file.write(piece.data(), piece.size()) == piece.size();
        } else if (!piece.isEmpty()) {
            std::memcpy(buffer.get() + used, piece.data(), size_t(piece.size()));
            used += piece.size();
        }
        return written;
    };
    const bool produced = produce(sink);
    flush();
    if (!produced || !written) {
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    if (injectedFault(WriteStep::Commit, path)) {
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot replace %1").arg(path));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace kalvento::fileio
