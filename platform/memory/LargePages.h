#pragma once

#include <QtGlobal>

namespace kalvento::memory {

// Asks the system to back a large buffer that is about to be filled with
// large pages where it can: a drawing's index of hundreds of megabytes would
// otherwise cost one page fault per 4 KB as it is first written. A hint only:
// small buffers, and systems that do not offer it, are left as they are.
void preferLargePages(const void* data, qsizetype bytes);

} // namespace kalvento::memory
