#include "platform/fileio/AtomicFile.h"

#include <QSaveFile>

namespace kalvento::fileio {

namespace {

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
    QSaveFile file(path);
    if (injectedFault(WriteStep::Open, path) || !file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot create a temporary file beside %1: %2")
                               .arg(path, file.errorString()));
    if (injectedFault(WriteStep::Write, path) || file.write(data) != data.size()) {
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
