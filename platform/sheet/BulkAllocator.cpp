#include "platform/sheet/BulkAllocator.h"

#include <cstdint>
#include <sys/mman.h>

namespace kalvento::sheet {

namespace {

constexpr std::size_t SmallestBulk = std::size_t(1) << 20;
constexpr std::size_t LargePage = std::size_t(2) << 20;

std::size_t mappedSize(std::size_t bytes)
{
    return (bytes + LargePage - 1) / LargePage * LargePage;
}

} // namespace

void* allocateBulk(std::size_t bytes)
{
    if (bytes < SmallestBulk)
        return ::operator new(bytes);
    // Mapped with a large page's room to spare, then cut to an aligned start:
    // a large page can only back an aligned 2 MB range.
    const std::size_t size = mappedSize(bytes);
    if (size + LargePage < size)
        throw std::bad_alloc();
    void* mapped = ::mmap(nullptr, size + LargePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<char*>(mapped);
    const std::size_t head =
        (LargePage - reinterpret_cast<std::uintptr_t>(start) % LargePage) % LargePage;
    if (head > 0)
        ::munmap(start, head);
    ::munmap(start + head + size, LargePage - head);
    ::madvise(start + head, size, MADV_HUGEPAGE);
    return start + head;
}

void releaseBulk(void* block, std::size_t bytes) noexcept
{
    if (bytes < SmallestBulk) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, mappedSize(bytes));
}

} // namespace kalvento::sheet
