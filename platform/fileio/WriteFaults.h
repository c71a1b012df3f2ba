#pragma once

#include "platform/fileio/AtomicFile.h"

#include <QByteArray>

namespace kalvento::fileio {

// Asks the fault hook of the tests (setWriteFaultHook) about one step; true
// when the step is to fail.
bool faultInjected(WriteStep step, const QByteArray& path);

} // namespace kalvento::fileio
