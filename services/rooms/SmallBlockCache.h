#pragma once

#include <cstddef>

namespace rooms_server {

// A per-thread cache of freed small blocks in front of malloc, for what the UDP path allocates and frees
// by the thousand every second: ENet's commands, acknowledgements and packets, and our notes on them.
// A relay of one room queues some sixty commands at once and the acknowledgements free them together,
// bursts that overflow malloc's own per-thread cache and send it into its slow paths (a fifth of the
// allocator's time went to merging and unlinking chunks). Every block is a malloc block with a small
// header, so a block may be freed on any thread; each thread keeps at most a few MiB per size.
class SmallBlockCache {
 public:
  static void* Allocate(size_t size);
  static void Free(void* block);
  // Hands ENet's allocations to this cache. Called before the process makes any ENet object: a block
  // ENet got from plain malloc must never come back here.
  static bool UseForEnet();
  // Blocks held by the calling thread's cache, for tests.
  static size_t HeldByThisThread();
};

}  // namespace rooms_server
