#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/BlockMemory.h"
#include "tests/support/ChildProcess.h"

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;
constexpr std::size_t kRow = 64 * 1001;  // a row of 1000 equations

// Under AddressSanitizer the blocks are plain operator new, so that it sees
// each of them, and the pool is not used.
bool PoolInUse() { return testing_support::AddressSpaceLimitsWork(); }

std::vector<void*> TakeRows(std::size_t count)
{
    std::vector<void*> rows;
    for (std::size_t k = 0; k < count; ++k) {
        rows.push_back(platform::AllocateBlock(kRow));
        std::memset(rows.back(), 1, kRow);
    }
    return rows;
}

void GiveRows(const std::vector<void*>& rows)
{
    for (void* row : rows)
        platform::FreeBlock(row, kRow);
}

// The rows of a system made again at the same size come back as they were
// freed; freed rows beyond what the pool keeps ready go back to the system.
TEST(BlockMemoryTest, FreedRowsAreReusedAndBoundedInMemory)
{
    if (!PoolInUse())
        GTEST_SKIP() << "plain memory under AddressSanitizer";
    const auto result = testing_support::RunInChild({}, [] {
        std::vector<void*> rows = TakeRows(2002);  // A, G and the roots of 1000 equations
        const std::set<void*> first(rows.begin(), rows.end());
        GiveRows(rows);
        rows = TakeRows(2002);
        if (std::set<void*>(rows.begin(), rows.end()) != first)
            return std::string("a New at the same size took other rows");
        GiveRows(rows);

        const std::size_t before = static_cast<std::size_t>(testing_support::ResidentBytes());
        rows = TakeRows(8000);  // 500 MB
        const std::size_t taken = static_cast<std::size_t>(testing_support::ResidentBytes());
        GiveRows(rows);
        const std::size_t after = static_cast<std::size_t>(testing_support::ResidentBytes());
        return std::to_string((taken - before) / kMiB) + " " + std::to_string(after / kMiB) + " "
               + std::to_string(before / kMiB);
    });
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::size_t grown = 0, after = 0, before = 0;
    ASSERT_EQ(std::sscanf(result.output.c_str(), "%zu %zu %zu", &grown, &after, &before), 3) << result.output;
    EXPECT_GE(grown, 300u) << "the rows were in memory";
    EXPECT_LE(after, std::max(before, std::size_t(192)) + 32) << "at most 192 MB kept ready: " << result.output;
}

// A kept block above the largest size class serves a later request of at
// least half its size, and a request that fits it exactly.
TEST(BlockMemoryTest, KeptLargeBlockServesSmallerRequests)
{
    if (!PoolInUse())
        GTEST_SKIP() << "plain memory under AddressSanitizer";
    void* block = platform::AllocateBlock(33 * kMiB);
    platform::FreeBlock(block, 33 * kMiB);
    void* smaller = platform::AllocateBlock(20 * kMiB);
    EXPECT_EQ(smaller, block);
    platform::FreeBlock(smaller, 20 * kMiB);
    void* small = platform::AllocateBlock(3 * kMiB);
    EXPECT_NE(small, block) << "far smaller requests take a mapping of their own";
    void* again = platform::AllocateBlock(33 * kMiB);
    EXPECT_EQ(again, block) << "the block kept its full size";
    platform::FreeBlock(small, 3 * kMiB);
    platform::FreeBlock(again, 33 * kMiB);
}

}  // namespace
