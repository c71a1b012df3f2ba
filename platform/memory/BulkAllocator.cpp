#include "platform/memory/BulkAllocator.h"

#include "platform/memory/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace kalvento::memory {

namespace {

constexpr std::size_t SmallestBulk = std::size_t(1) << 20;
constexpr std::size_t LargePage = std::size_t(2) << 20;

std::size_t wholeLargePages(std::size_t bytes)
{
    return (bytes + LargePage - 1) / LargePage * LargePage;
}

} // namespace

void* allocateBulk(std::size_t bytes)
{
    if (bytes < SmallestBulk)
        return ::operator new(bytes);
    // A large page can only back an aligned 2 MB range: the block is cut
    // from a mapping one large page longer. It is a mapping of its own, so
    // that its memory goes back to the system as soon as it is freed, by
    // whichever thread frees it. (Taken from malloc, a freed block stays in
    // the heap of the thread that made it, where nobody else can use it.)
    // The system then hands those pages out again without the cost of fresh
    // memory.
    const std::size_t size = wholeLargePages(bytes);
    if (size < bytes || size + LargePage < size)
        throw std::bad_alloc();
    void* const mapped = ::mmap(nullptr, size + LargePage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t block = (begin + LargePage - 1) & ~std::uintptr_t(LargePage - 1);
    const std::uintptr_t end = begin + size + LargePage;
    if (block > begin)
        ::munmap(mapped, block - begin);
    if (end > block + size)
        ::munmap(reinterpret_cast<void*>(block + size), end - (block + size));
    preferLargePages(reinterpret_cast<void*>(block), qsizetype(size));
    return reinterpret_cast<void*>(block);
}

void releaseBulk(void* block, std::size_t bytes) noexcept
{
    if (bytes < SmallestBulk)
        ::operator delete(block);
    else
        ::munmap(block, wholeLargePages(bytes));
}

} // namespace kalvento::memory
