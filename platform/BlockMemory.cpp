#include "platform/BlockMemory.h"

#include <bit>
#include <iterator>
#include <mutex>
#include <sys/mman.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// GCC names AddressSanitizer builds by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainMemory = true;
#elif defined(__has_feature)
constexpr bool kPlainMemory = __has_feature(address_sanitizer);
#else
constexpr bool kPlainMemory = false;
#endif

// Blocks of the size classes are cut from regions of this size, and large
// blocks are mapped in multiples of it.
constexpr std::size_t kRegion = std::size_t(2) << 20;
constexpr std::size_t kSmallest = 4096;        // below: plain operator new
constexpr std::size_t kLargestPooled = 1 << 20;  // above: a mapping of its own
constexpr int kClasses = 9;                      // 4 KiB, 8 KiB, ... 1 MiB

// A fresh mapping of ordinary pages. Large pages are not asked for: where
// the system must first gather them (compaction, a virtual machine's host
// handing out memory), touching 160 MB of them took 0.3 to 0.9 s against a
// steady 0.05 to 0.08 s for ordinary pages, while the elimination ran only a
// few per cent faster on large ones.
void* MapRegion(std::size_t bytes)
{
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return mapped;
}

std::size_t RoundToRegions(std::size_t bytes) { return (bytes + kRegion - 1) & ~(kRegion - 1); }

int ClassOf(std::size_t bytes) { return static_cast<int>(std::bit_width(std::bit_ceil(bytes) / kSmallest)) - 1; }

// What the pool keeps ready in freed blocks of the size classes, their pages
// still in memory: more than the rows of the largest system (two matrices
// of 1000 rows of 64 KiB), so that a New of any size finds its rows ready.
// Blocks freed beyond it give their pages back to the system and keep only
// their addresses, to be filled afresh when taken again.
constexpr std::size_t kKeptBytes = std::size_t(192) << 20;

// Freed blocks by size class, and the two blocks above the largest class
// (which have mappings of their own) freed last: a redrawn grid needs its
// texts' block while the previous one is still shown. A kept large block
// serves any request of at least half its size, so that systems of other
// sizes take it too.
class BlockPool {
public:
    void* TakeLarge(std::size_t bytes)
    {
        const std::lock_guard lock(mutex_);
        LargeBlock* fit = nullptr;
        for (LargeBlock& kept : large_)
            if (kept.block && kept.bytes >= bytes && kept.bytes / 2 <= bytes && (!fit || kept.bytes < fit->bytes))
                fit = &kept;
        LargeBlock taken = fit ? std::exchange(*fit, LargeBlock{}) : LargeBlock{MapRegion(bytes), bytes};
        try {
            liveLarge_.emplace(taken.block, taken.bytes);
        } catch (...) {
            munmap(taken.block, taken.bytes);
            throw std::bad_alloc();
        }
        return taken.block;
    }

    // The block's mapped size is the one recorded when it was taken, which may
    // exceed what its user asked for.
    void GiveLarge(void* block)
    {
        LargeBlock dropped;
        {
            const std::lock_guard lock(mutex_);
            const auto live = liveLarge_.find(block);
            const std::size_t bytes = live->second;
            liveLarge_.erase(live);
            LargeBlock& slot = large_[nextLarge_];
            nextLarge_ = (nextLarge_ + 1) % std::size(large_);
            dropped = std::exchange(slot, LargeBlock{block, bytes});
        }
        if (dropped.block)
            munmap(dropped.block, dropped.bytes);
    }

    void* Take(int sizeClass)
    {
        const std::lock_guard lock(mutex_);
        const std::size_t size = kSmallest << sizeClass;
        std::vector<void*>& warm = warm_[sizeClass];
        if (!warm.empty()) {
            keptBytes_ -= size;
            void* block = warm.back();
            warm.pop_back();
            return block;
        }
        std::vector<void*>& cold = cold_[sizeClass];
        if (cold.empty()) {
            char* region = static_cast<char*>(MapRegion(kRegion));
            for (std::size_t offset = kRegion; offset >= size; offset -= size)
                cold.push_back(region + offset - size);
        }
        void* block = cold.back();
        cold.pop_back();
        return block;
    }

    void Give(void* block, int sizeClass)
    {
        const std::lock_guard lock(mutex_);
        const std::size_t size = kSmallest << sizeClass;
        try {
            if (keptBytes_ + size <= kKeptBytes) {
                warm_[sizeClass].push_back(block);
                keptBytes_ += size;
            } else {
                cold_[sizeClass].push_back(block);
                madvise(block, size, MADV_DONTNEED);
            }
        } catch (...) {
            // No room to remember the block: it is lost to the pool, not freed twice.
        }
    }

private:
    struct LargeBlock {
        void* block = nullptr;
        std::size_t bytes = 0;
    };

    std::mutex mutex_;
    // Freed blocks with their pages in memory, and blocks without (fresh or
    // given back); the first are taken first.
    std::vector<void*> warm_[kClasses];
    std::vector<void*> cold_[kClasses];
    std::size_t keptBytes_ = 0;  // the bytes of the warm blocks
    LargeBlock large_[2];
    std::size_t nextLarge_ = 0;
    std::unordered_map<void*, std::size_t> liveLarge_;  // the mapped size of each large block in use
};

// Never destroyed: arrays of static lifetime (the current equation set)
// give their blocks back after every static object has gone.
BlockPool& Pool()
{
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

}  // namespace

void* AllocateBlock(std::size_t bytes)
{
    if (kPlainMemory || bytes < kSmallest)
        return ::operator new(bytes);
    if (bytes > kLargestPooled)
        return Pool().TakeLarge(RoundToRegions(bytes));
    return Pool().Take(ClassOf(bytes));
}

void FreeBlock(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (kPlainMemory || bytes < kSmallest)
        ::operator delete(block);
    else if (bytes > kLargestPooled)
        Pool().GiveLarge(block);
    else
        Pool().Give(block, ClassOf(bytes));
}

}  // namespace platform
