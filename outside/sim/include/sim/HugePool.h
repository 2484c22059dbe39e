#pragma once
// Memory for the market's bulk storage (day chains, past days, day paths):
// size classes carved from 2 MB-aligned chunks advised for transparent huge
// pages, so the tens of megabytes a running market fills take a few hundred
// page-table entries instead of tens of thousands, and the process's exit
// tears them down in about a tenth of the time. Chunks are mapped once and
// kept for the process's life; a freed block goes back to its thread's cache
// of small blocks or its class's free list. Where the kernel offers no huge
// pages the pool works the same in ordinary pages. Thread-safe.
#include <cstddef>
#include <deque>
#include <limits>
#include <new>
#include <vector>

namespace sim {
namespace hugepool {

constexpr size_t kAlign = 16;          // every block's alignment
constexpr size_t kChunkAlign = 2u << 20;  // a huge page

// A block of at least n bytes (n > 0); throws std::bad_alloc when no memory
// can be mapped.
void* Allocate(size_t n);
// Returns a block Allocate(n) gave, with the same n.
void Free(void* p, size_t n) noexcept;
// The bytes a request of n takes: its size class (larger blocks: whole huge pages).
size_t ClassBytes(size_t n);

struct Chunk {
  const void* start = nullptr;
  size_t bytes = 0;
};
// The chunks mapped so far, and whether the kernel took the huge-page advice
// for them (false where transparent huge pages are off or absent).
std::vector<Chunk> Chunks();
bool Advised();
// Bytes handed out and not yet freed (size classes), over all threads.
size_t BytesInUse();

}  // namespace hugepool

template <class T>
struct HugeAllocator {
  static_assert(alignof(T) <= hugepool::kAlign, "the pool aligns to 16 bytes");
  using value_type = T;

  HugeAllocator() noexcept = default;
  template <class U>
  HugeAllocator(const HugeAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(hugepool::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { hugepool::Free(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const HugeAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const HugeAllocator<U>&) const noexcept {
    return false;
  }
};

template <class T>
using HugeVector = std::vector<T, HugeAllocator<T>>;
template <class T>
using HugeDeque = std::deque<T, HugeAllocator<T>>;

}  // namespace sim
