#include "sim/HugePool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned but for the pool's own reads of its link, so a
// use after free still stops the sanitized build as the heap's would.
#define ZEPH_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZEPH_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZEPH_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ZEPH_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace sim::hugepool {
namespace {

// Classes: 16 to 128 bytes in steps of 16, then eight to each doubling up to
// 1 MB (a class is at most an eighth larger than the request). A larger block
// (a first step's events) is mapped on its own and returned when freed.
constexpr size_t kSmall = 128;
constexpr int kSmallClasses = 8;
constexpr int kTopPower = 20;
constexpr int kSteps = 8;  // classes per doubling
constexpr int kStepShift = 3;
constexpr int kClasses = kSmallClasses + (kTopPower - 7) * kSteps;
constexpr size_t kMaxClass = size_t{1} << kTopPower;
// Address space is reserved a chunk at a time; only what is touched is
// backed, a huge page at a time.
constexpr size_t kChunkBytes = size_t{32} << 20;

int ClassOf(size_t n) {
  if (n <= kSmall) return static_cast<int>((n + kAlign - 1) / kAlign) - 1;
  const int k = 63 - __builtin_clzll(static_cast<unsigned long long>(n - 1));  // 2^k < n <= 2^(k+1)
  const size_t step = size_t{1} << (k - kStepShift);
  const size_t j = (n - (size_t{1} << k) + step - 1) / step;  // 1 to kSteps
  return kSmallClasses + (k - 7) * kSteps + static_cast<int>(j) - 1;
}

size_t SizeOf(int c) {
  if (c < kSmallClasses) return kAlign * static_cast<size_t>(c + 1);
  const int k = 7 + (c - kSmallClasses) / kSteps;
  const size_t j = static_cast<size_t>((c - kSmallClasses) % kSteps + 1);
  return (size_t{1} << k) + j * (size_t{1} << (k - kStepShift));
}

size_t WholeHugePages(size_t n) { return (n + kChunkAlign - 1) & ~(kChunkAlign - 1); }

// bytes (a multiple of kChunkAlign) at a kChunkAlign boundary; advised is
// whether the kernel took the huge-page advice.
char* MapAligned(size_t bytes, bool& advised) {
  const size_t span = bytes + kChunkAlign;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t at = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t start = (at + kChunkAlign - 1) & ~(uintptr_t{kChunkAlign} - 1);
  if (start > at) munmap(raw, start - at);
  if (const uintptr_t tail = at + span - (start + bytes)) munmap(reinterpret_cast<void*>(start + bytes), tail);
  advised = madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE) == 0;
  return reinterpret_cast<char*>(start);
}

struct Pool {
  std::mutex lock;
  void* free[kClasses] = {};
  char* next = nullptr;  // the current chunk's untouched rest
  char* end = nullptr;
  std::vector<Chunk> chunks;
  bool advised = false;
  std::atomic<size_t> inUse{0};
};

// Never destroyed: the market's blocks are freed as late as its statics go.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

// A free block's first word links it to the next one of its list.
void* NextOf(void* block) {
  ZEPH_POOL_UNPOISON(block, sizeof(void*));
  void* next = *static_cast<void**>(block);
  ZEPH_POOL_POISON(block, sizeof(void*));
  return next;
}
void Link(void* block, void* next, size_t bytes) {
  ZEPH_POOL_UNPOISON(block, sizeof(void*));
  *static_cast<void**>(block) = next;
  ZEPH_POOL_POISON(block, bytes);
}

// Each thread keeps a few free blocks of every class, so that the threads
// filling chains at once seldom meet on the pool's lock: a thread that
// finds it taken sleeps, and on a busy machine wakes a scheduler tick later.
// Only small blocks: the larger ones (a vector's growth) come seldom, and a
// thread keeping them would hold memory no other thread can use.
constexpr size_t kCachedClassMax = 4096;
constexpr size_t kCacheBytes = size_t{16} << 10;  // a class's cache, at most
constexpr size_t kMaxCached = 32;

size_t CacheCap(size_t bytes) {
  return bytes > kCachedClassMax ? 0 : std::clamp<size_t>(kCacheBytes / bytes, 2, kMaxCached);
}

// Plain data, so that it stays usable while the thread's other objects are
// destroyed (the main thread's statics free blocks after its thread objects
// are gone): once flushed, a thread takes and returns blocks at the pool.
struct Cache {
  void* head[kClasses];
  size_t count[kClasses];
  bool live;      // the flush at the thread's end is registered
  bool flushed;   // the thread is ending: no more caching
};
thread_local Cache t_cache;

// Keeps the first (latest freed) keep blocks of class c's cache and moves
// the rest to the pool's free list.
void ReturnCached(int c, size_t keep, size_t bytes) {
  Cache& k = t_cache;
  if (k.count[c] <= keep) return;
  void* kept = nullptr;     // the last block kept
  void* first = k.head[c];  // the first block moved
  for (size_t i = 0; i < keep; ++i) {
    kept = first;
    first = NextOf(first);
  }
  void* last = first;
  for (size_t i = keep + 1; i < k.count[c]; ++i) last = NextOf(last);
  if (kept) {
    Link(kept, nullptr, bytes);
  } else {
    k.head[c] = nullptr;
  }
  k.count[c] = keep;
  Pool& p = ThePool();
  std::lock_guard<std::mutex> hold(p.lock);
  Link(last, p.free[c], bytes);
  p.free[c] = first;
}

struct CacheFlush {
  ~CacheFlush() {
    t_cache.flushed = true;
    for (int c = 0; c < kClasses; ++c) ReturnCached(c, 0, SizeOf(c));
  }
};

bool Caching(size_t bytes) {
  Cache& k = t_cache;
  if (k.flushed || !CacheCap(bytes)) return false;
  if (!k.live) {
    k.live = true;
    static thread_local CacheFlush flush;  // constructed here, run at the thread's end
    (void)flush;
  }
  return true;
}

// Under the pool's lock: one more block of class c.
void* TakeLocked(Pool& p, int c, size_t bytes) {
  if (void* block = p.free[c]) {
    p.free[c] = NextOf(block);
    return block;
  }
  if (static_cast<size_t>(p.end - p.next) < bytes) {
    bool advised = false;
    p.next = MapAligned(kChunkBytes, advised);
    p.end = p.next + kChunkBytes;
    p.chunks.push_back({p.next, kChunkBytes});
    p.advised = p.chunks.size() == 1 ? advised : p.advised && advised;
  }
  void* block = p.next;
  p.next += bytes;
  ZEPH_POOL_POISON(block, bytes);
  return block;
}

}  // namespace

size_t ClassBytes(size_t n) {
  if (n == 0) n = 1;
  return n > kMaxClass ? WholeHugePages(n) : SizeOf(ClassOf(n));
}

void* Allocate(size_t n) {
  if (n == 0) n = 1;
  if (n > kMaxClass) {
    bool advised = false;
    return MapAligned(WholeHugePages(n), advised);
  }
  const int c = ClassOf(n);
  const size_t bytes = SizeOf(c);
  Pool& p = ThePool();
  void* block = nullptr;
  if (Caching(bytes)) {
    Cache& k = t_cache;
    if (!k.head[c]) {
      // Half a cache at a time: the next few requests of the class take no lock.
      std::lock_guard<std::mutex> hold(p.lock);
      for (size_t i = CacheCap(bytes) / 2; i > 0; --i) {
        void* more = TakeLocked(p, c, bytes);
        Link(more, k.head[c], bytes);
        k.head[c] = more;
        ++k.count[c];
      }
    }
    block = k.head[c];
    k.head[c] = NextOf(block);
    --k.count[c];
  } else {
    std::lock_guard<std::mutex> hold(p.lock);
    block = TakeLocked(p, c, bytes);
  }
  p.inUse.fetch_add(bytes, std::memory_order_relaxed);
  ZEPH_POOL_UNPOISON(block, n);
  ZEPH_POOL_POISON(static_cast<char*>(block) + n, bytes - n);
  return block;
}

void Free(void* block, size_t n) noexcept {
  if (!block) return;
  if (n == 0) n = 1;
  if (n > kMaxClass) {
    munmap(block, WholeHugePages(n));
    return;
  }
  const int c = ClassOf(n);
  const size_t bytes = SizeOf(c);
  Pool& p = ThePool();
  p.inUse.fetch_sub(bytes, std::memory_order_relaxed);
  if (Caching(bytes)) {
    Cache& k = t_cache;
    Link(block, k.head[c], bytes);
    k.head[c] = block;
    if (++k.count[c] > CacheCap(bytes)) ReturnCached(c, CacheCap(bytes) / 2, bytes);
    return;
  }
  std::lock_guard<std::mutex> hold(p.lock);
  Link(block, p.free[c], bytes);  // under the lock: once listed, another thread may take it
  p.free[c] = block;
}

std::vector<Chunk> Chunks() {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> hold(p.lock);
  return p.chunks;
}

bool Advised() {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> hold(p.lock);
  return p.advised;
}

size_t BytesInUse() { return ThePool().inUse.load(std::memory_order_relaxed); }

}  // namespace sim::hugepool
