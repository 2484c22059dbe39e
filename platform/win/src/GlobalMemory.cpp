// Global memory blocks. Every block is recorded in one table so that a bad
// handle is refused rather than followed; fixed blocks are keyed by their
// address (which is their handle), moveable ones by a handle of their own.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "errhandlingapi.h"
#include "globalmem.h"
#include "winerror.h"

namespace {

struct Block {
  char* data = nullptr;
  SIZE_T size = 0;
  UINT flags = 0;
  unsigned locks = 0;
};

struct Table {
  std::mutex lock;
  std::unordered_map<HGLOBAL, Block> byHandle;
  std::unordered_map<const void*, HGLOBAL> byData;
  std::uintptr_t nextHandle = 0;
};

Table& T() {
  static auto* t = new Table;  // blocks may be freed while the program exits
  return *t;
}

// Moveable handles are odd values inside a range no allocation uses, so
// they can never be mistaken for a fixed block's address.
HGLOBAL NewMoveableHandle(Table& t) {
  t.nextHandle += 2;
  return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(0x10001) + t.nextHandle * 2);
}

// malloc(0) may give NULL; a block always has an address.
char* Allocate(SIZE_T bytes, bool zero) {
  void* p = zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  return static_cast<char*>(p);
}

Block* Find(Table& t, HGLOBAL h) {
  auto it = t.byHandle.find(h);
  return it == t.byHandle.end() ? nullptr : &it->second;
}

// The block of a handle; null with ERROR_INVALID_HANDLE for one that is not (or no longer) ours.
Block* FindOrFail(Table& t, HGLOBAL h) {
  Block* b = Find(t, h);
  if (!b) SetLastError(ERROR_INVALID_HANDLE);
  return b;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if (dwBytes > (SIZE_T(1) << 40)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  char* data = Allocate(dwBytes, uFlags & GMEM_ZEROINIT);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  HGLOBAL h = (uFlags & GMEM_MOVEABLE) ? NewMoveableHandle(t) : static_cast<HGLOBAL>(data);
  t.byHandle[h] = Block{data, dwBytes, uFlags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_SHARE), 0};
  t.byData[data] = h;
  return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = FindOrFail(t, hMem);
  if (!b) return nullptr;
  if (uFlags & GMEM_MODIFY) {
    // Only the discardable attribute changes; the size is ignored.
    b->flags = (b->flags & ~UINT(GMEM_DISCARDABLE)) | (uFlags & GMEM_DISCARDABLE);
    return hMem;
  }
  bool fixed = !(b->flags & GMEM_MOVEABLE);
  // The address may change only where the caller cannot be holding it.
  bool mayMove = (uFlags & GMEM_MOVEABLE) || (!fixed && b->locks == 0);
  if (dwBytes > b->size && !mayMove) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (dwBytes > (SIZE_T(1) << 40)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  char* data = b->data;
  if (dwBytes > b->size) {
    data = static_cast<char*>(std::realloc(b->data, dwBytes));
    if (!data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    if (uFlags & GMEM_ZEROINIT) std::memset(data + b->size, 0, dwBytes - b->size);
  }
  Block moved = *b;
  moved.data = data;
  moved.size = dwBytes;
  HGLOBAL h = hMem;
  if (data != b->data) {
    t.byData.erase(b->data);
    if (fixed) {
      t.byHandle.erase(hMem);
      h = static_cast<HGLOBAL>(data);
    }
  }
  t.byHandle[h] = moved;
  t.byData[data] = h;
  return h;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (!hMem) return nullptr;
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = FindOrFail(t, hMem);
  if (!b) return hMem;
  std::free(b->data);
  t.byData.erase(b->data);
  t.byHandle.erase(hMem);
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = FindOrFail(t, hMem);
  if (!b) return nullptr;
  if ((b->flags & GMEM_MOVEABLE) && b->locks < GMEM_LOCKCOUNT) ++b->locks;
  return b->data;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = FindOrFail(t, hMem);
  if (!b) return FALSE;
  if (!(b->flags & GMEM_MOVEABLE) || b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->locks == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = FindOrFail(t, hMem);
  if (!b) return 0;
  return b->size;
}

UINT GlobalFlags(HGLOBAL hMem) {
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = FindOrFail(t, hMem);
  if (!b) return GMEM_INVALID_HANDLE;
  return (b->flags & (GMEM_DISCARDABLE | GMEM_SHARE)) | (b->locks & GMEM_LOCKCOUNT);
}

HGLOBAL GlobalHandle(LPCVOID pMem) {
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byData.find(pMem);
  if (it == t.byData.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
  void* p = (uFlags & LMEM_ZEROINIT) ? std::calloc(1, uBytes ? uBytes : 1) : std::malloc(uBytes ? uBytes : 1);
  if (!p) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return p;
}

HLOCAL LocalFree(HLOCAL hMem) {
  std::free(hMem);
  return nullptr;
}
