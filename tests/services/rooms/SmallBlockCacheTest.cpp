#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "services/rooms/SmallBlockCache.h"

using rooms_server::SmallBlockCache;

namespace {

bool Holds(const void* block, size_t size, uint8_t fill) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != fill) return false;
  return true;
}

}  // namespace

// Each block is aligned like malloc's and holds its whole size apart from every other; a freed block
// comes back only for a request it can hold, and blocks too large to cache are never handed out again.
TEST(SmallBlockCache, BlocksHoldTheirSizeAndComeBackOnlyForRequestsTheyFit) {
  const size_t sizes[] = {0, 1, 15, 16, 31, 32, 33, 100, 1023, 1024, 1025, 5000};
  std::vector<void*> blocks;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    void* b = SmallBlockCache::Allocate(sizes[i]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u) << sizes[i];
    std::memset(b, static_cast<int>(i + 1), sizes[i]);
    blocks.push_back(b);
  }
  for (size_t i = 0; i < std::size(sizes); ++i)
    EXPECT_TRUE(Holds(blocks[i], sizes[i], static_cast<uint8_t>(i + 1))) << sizes[i];

  const struct {
    size_t freed, asked;
    bool same;
  } cases[] = {
      {32, 1, true},        // one size class: 1 to 32 bytes
      {32, 32, true},       //
      {32, 33, false},      // one byte more needs the next class
      {1024, 1000, true},   // the largest class
      {1025, 1025, false},  // larger blocks go back to malloc at once
  };
  for (const auto& c : cases) {
    void* freed = SmallBlockCache::Allocate(c.freed);
    SmallBlockCache::Free(freed);
    void* again = SmallBlockCache::Allocate(c.asked);
    if (c.same) {
      EXPECT_EQ(again, freed) << c.freed << " then " << c.asked;
    } else {
      EXPECT_NE(again, freed) << c.freed << " then " << c.asked;
    }
    std::memset(again, 0xee, c.asked);  // the sanitizer's check that the block holds the size
    SmallBlockCache::Free(again);
  }
  for (void* b : blocks) SmallBlockCache::Free(b);
  SmallBlockCache::Free(nullptr);
}

// A thread keeps a bounded share of what it frees, whoever allocated it, and lets all of it go when it
// ends (the sanitizer's leak check at exit sees any block a drained cache kept).
TEST(SmallBlockCache, AThreadKeepsABoundedShareOfWhatItFreesAndLetsItGoWhenItEnds) {
  std::vector<void*> blocks(20000);
  for (void*& b : blocks) b = SmallBlockCache::Allocate(1024);
  size_t held = 0, heldAfterReuse = 0;
  std::thread other([&]() {
    for (void* b : blocks) SmallBlockCache::Free(b);
    held = SmallBlockCache::HeldByThisThread();
    void* reused = SmallBlockCache::Allocate(1024);
    heldAfterReuse = SmallBlockCache::HeldByThisThread();
    SmallBlockCache::Free(reused);
  });
  other.join();
  EXPECT_EQ(held, 4096u);  // 4 MiB of 1 KiB blocks; the rest went back to malloc
  EXPECT_EQ(heldAfterReuse, held - 1);
}

#if defined(__SANITIZE_ADDRESS__)
// Cached blocks stay visible to the address sanitizer: a byte past the request and a block used after
// it was freed (and kept for reuse) are both caught.
TEST(SmallBlockCacheDeathTest, TheAddressSanitizerStillSeesOverrunsAndUsesAfterFree) {
  auto overrun = []() {
    auto* b = static_cast<volatile uint8_t*>(SmallBlockCache::Allocate(20));
    b[20] = 1;
  };
  auto afterFree = []() {
    auto* b = static_cast<volatile uint8_t*>(SmallBlockCache::Allocate(20));
    SmallBlockCache::Free(const_cast<uint8_t*>(b));
    b[0] = 1;
  };
  EXPECT_DEATH(overrun(), "use-after-poison|heap-buffer-overflow");
  EXPECT_DEATH(afterFree(), "use-after-poison|heap-use-after-free");
}
#endif
