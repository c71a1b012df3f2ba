#include "platform/memory/LargePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace kalvento::memory {

namespace {

// One large page on the usual machine: a smaller buffer cannot hold one.
constexpr qsizetype SmallestAdvised = qsizetype(2) << 20;

} // namespace

void preferLargePages(const void* data, qsizetype bytes)
{
#if defined(MADV_HUGEPAGE)
    if (data == nullptr || bytes < SmallestAdvised)
        return;
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // Only the pages that lie wholly within the buffer: the ones it shares
    // with its neighbours in the heap are not the buffer's to advise.
    const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + std::uintptr_t(bytes)) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace kalvento::memory
