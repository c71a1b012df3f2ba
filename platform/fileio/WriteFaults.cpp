/*
 * Keeps one process-wide hook that can make chosen write steps fail; while none is set,
 * faultInjected answers false for every step.
 */
#include "platform/fileio/WriteFaults.h"

#include <QFile>

namespace kalvento::fileio {

namespace {

std::function<bool(WriteStep, const QString&)>& faultHook()
{
    static std::function<bool(WriteStep, const QString&)> hook;
    return hook;
}

} // namespace

void setWriteFaultHook(std::function<bool(WriteStep, const QString&)> hook)
{
    faultHook() = std::move(hook);
}

bool faultInjected(WriteStep step, const QByteArray& path)
{
    const auto& hook = faultHook();
    return hook && hook(step, QFile::decodeName(path));
}

} // namespace kalvento::fileio
