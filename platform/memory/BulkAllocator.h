#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace kalvento::memory {

// Memory for the few large buffers a file is read into (a workbook: the file,
// its texts, its cells; a drawing: its index, its changed values). Blocks of
// a megabyte or more are aligned to 2 MB and marked for large pages where the
// system offers them, so that filling them costs a page fault per 2 MB rather
// than per 4 KB; smaller blocks come from operator new.
void* allocateBulk(std::size_t bytes);
void releaseBulk(void* block, std::size_t bytes) noexcept;

// A standard allocator over allocateBulk. Elements made without a value
// (resize) are left uninitialized rather than zeroed: the buffers it serves
// are filled right after they grow.
template <typename T> struct BulkAllocator {
    using value_type = T;

    BulkAllocator() = default;
    template <typename U> BulkAllocator(const BulkAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocateBulk(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { releaseBulk(p, n * sizeof(T)); }

    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U> bool operator==(const BulkAllocator<U>&) const noexcept { return true; }
};

// A growing buffer of bytes in bulk memory.
using BulkBytes = std::vector<char, BulkAllocator<char>>;

inline void appendTo(BulkBytes& bytes, QByteArrayView more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

} // namespace kalvento::memory
