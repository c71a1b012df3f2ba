#include "platform/memory/BulkAllocator.h"

#include "platform/memory/LargePages.h"

#include <cstdlib>

namespace kalvento::memory {

namespace {

constexpr std::size_t SmallestBulk = std::size_t(1) << 20;
constexpr std::size_t LargePage = std::size_t(2) << 20;

} // namespace

void* allocateBulk(std::size_t bytes)
{
    if (bytes < SmallestBulk)
        return ::operator new(bytes);
    // A large page can only back an aligned 2 MB range. The block comes from
    // malloc, so that its memory, once freed, serves the heap's next users
    // without being faulted in anew. It is whole large pages of its own.
    const std::size_t size = (bytes + LargePage - 1) / LargePage * LargePage;
    if (size < bytes)
        throw std::bad_alloc();
    void* block = std::aligned_alloc(LargePage, size);
    if (!block)
        throw std::bad_alloc();
    preferLargePages(block, qsizetype(size));
    return block;
}

void releaseBulk(void* block, std::size_t bytes) noexcept
{
    if (bytes < SmallestBulk)
        ::operator delete(block);
    else
        std::free(block);
}

} // namespace kalvento::memory
