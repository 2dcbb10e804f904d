#include "services/rooms/SmallBlockCache.h"

#include <enet/enet.h>
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace rooms_server {

namespace {

// The header keeps the blocks 16-byte aligned, like malloc's.
constexpr size_t HEADER = 16;
constexpr size_t STEP = 32;
constexpr size_t CLASSES = 32;  // up to 1 KiB; larger blocks go straight to malloc
constexpr size_t LARGEST = STEP * CLASSES;
constexpr size_t KEEP_BYTES = 4 * 1024 * 1024;  // per size and thread
constexpr uint32_t UNCACHED = UINT32_MAX;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that it is never used after its destruction: the drain below empties it when the thread
// ends, and what is freed after that goes straight back to malloc.
struct Lists {
  FreeBlock* head[CLASSES];
  size_t count[CLASSES];
  bool drained;
};
thread_local Lists lists;

struct Drain {
  ~Drain() {
    for (size_t c = 0; c < CLASSES; ++c) {
      while (FreeBlock* b = lists.head[c]) {
        lists.head[c] = b->next;
        std::free(b);
      }
      lists.count[c] = 0;
    }
    lists.drained = true;
  }
};
thread_local Drain drain;

uint32_t& ClassOf(void* raw) {
  return *static_cast<uint32_t*>(raw);
}

void* ENET_CALLBACK EnetAllocate(size_t size) {
  return SmallBlockCache::Allocate(size);
}
void ENET_CALLBACK EnetFree(void* block) {
  SmallBlockCache::Free(block);
}
void ENET_CALLBACK EnetOutOfMemory() {
  std::abort();
}

}  // namespace

void* SmallBlockCache::Allocate(size_t size) {
  if (size == 0) size = 1;
  if (size <= LARGEST && !lists.drained) {
    const size_t c = (size - 1) / STEP;
    if (FreeBlock* b = lists.head[c]) {
      lists.head[c] = b->next;
      --lists.count[c];
      ClassOf(b) = static_cast<uint32_t>(c);
      uint8_t* block = reinterpret_cast<uint8_t*>(b) + HEADER;
      ASAN_UNPOISON_MEMORY_REGION(block, size);
      return block;
    }
    void* raw = std::malloc(HEADER + (c + 1) * STEP);
    if (raw == nullptr) return nullptr;
    (void)&drain;  // the thread's drain, made on its first use
    ClassOf(raw) = static_cast<uint32_t>(c);
    uint8_t* block = static_cast<uint8_t*>(raw) + HEADER;
    // Under the address sanitizer only the bytes asked for may be touched, as with malloc's own blocks.
    ASAN_POISON_MEMORY_REGION(block + size, (c + 1) * STEP - size);
    return block;
  }
  if (size > SIZE_MAX - HEADER) return nullptr;
  void* raw = std::malloc(HEADER + size);
  if (raw == nullptr) return nullptr;
  ClassOf(raw) = UNCACHED;
  return static_cast<uint8_t*>(raw) + HEADER;
}

void SmallBlockCache::Free(void* block) {
  if (block == nullptr) return;
  void* raw = static_cast<uint8_t*>(block) - HEADER;
  const uint32_t c = ClassOf(raw);
  if (c == UNCACHED || lists.drained || (lists.count[c] + 1) * (c + 1) * STEP > KEEP_BYTES) {
    std::free(raw);
    return;
  }
  (void)&drain;                                      // a thread may free what others allocated
  ASAN_POISON_MEMORY_REGION(block, (c + 1) * STEP);  // a use after free is still caught
  auto* b = static_cast<FreeBlock*>(raw);
  b->next = lists.head[c];
  lists.head[c] = b;
  ++lists.count[c];
}

bool SmallBlockCache::UseForEnet() {
  ENetCallbacks callbacks{&EnetAllocate, &EnetFree, &EnetOutOfMemory};
  return enet_initialize_with_callbacks(ENET_VERSION, &callbacks) == 0;
}

size_t SmallBlockCache::HeldByThisThread() {
  size_t held = 0;
  for (size_t c = 0; c < CLASSES; ++c) held += lists.count[c];
  return held;
}

}  // namespace rooms_server
