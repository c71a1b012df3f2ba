#include "platform/memory/BulkAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace kalvento::memory;

namespace {

qint64 residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    qint64 size = 0;
    qint64 resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// A large block starts on a large page, so that all of it can be backed by
// large pages, and every byte of it can be written.
TEST(BulkAllocator, ALargeBlockIsAlignedToALargePage)
{
    for (const std::size_t bytes : {std::size_t(1) << 20, (std::size_t(3) << 20) + 17}) {
        auto* block = static_cast<char*>(allocateBulk(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t(2) << 20), 0u) << bytes;
        std::memset(block, 0x5A, bytes);
        EXPECT_EQ(block[bytes - 1], 0x5A);
        releaseBulk(block, bytes);
    }
    void* small = allocateBulk(100);
    ASSERT_NE(small, nullptr);
    releaseBulk(small, 100);
}

// A drawing's parts are indexed on threads of their own and freed by the
// one that took them over: their memory must go back to the system then,
// not stay with the thread that made it. The heap has freed a large buffer
// before, as it has in any program that read a file, and so no longer hands
// out blocks of this size as mappings of their own.
TEST(BulkAllocator, MemoryFreedOnAnotherThreadGoesBackToTheSystem)
{
    {
        void* volatile before = std::malloc(std::size_t(24) << 20);
        std::free(before);
    }
    constexpr std::size_t BlockBytes = std::size_t(4) << 20;
    constexpr int Blocks = 8;
    std::vector<char*> blocks;
    std::thread([&] {
        for (int i = 0; i < Blocks; ++i) {
            blocks.push_back(static_cast<char*>(allocateBulk(BlockBytes)));
            std::memset(blocks.back(), 1, BlockBytes);
        }
    }).join();
    const qint64 filled = residentBytes();
    for (char* block : blocks)
        releaseBulk(block, BlockBytes);
    const qint64 freed = residentBytes();
    EXPECT_GT(filled - freed, qint64(BlockBytes) * Blocks * 9 / 10);
}

} // namespace
