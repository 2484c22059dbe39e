// TlsAlloc/TlsGetValue/TlsSetValue/TlsFree. Each index has a generation that
// changes when it is allocated or freed (odd: in use), and a thread's value only
// counts for the generation it was stored under, so a reused index reads NULL
// in every thread, as Windows clears it.
#include <atomic>
#include <mutex>
#include <vector>

#include "errhandlingapi.h"
#include "processthreadsapi.h"
#include "winerror.h"

namespace {

constexpr DWORD kSlots = 1088;  // as many as Windows offers

struct SlotTable {
  std::mutex lock;  // serialises alloc and free
  std::atomic<unsigned long long> generation[kSlots] = {};
};
SlotTable& Slots() {
  static auto* slots = new SlotTable;
  return *slots;
}

struct Cell {
  unsigned long long generation = 0;
  void* value = nullptr;
};
thread_local std::vector<Cell> t_cells;

bool InUse(DWORD index, unsigned long long* generation) {
  if (index >= kSlots) return false;
  *generation = Slots().generation[index].load(std::memory_order_acquire);
  return (*generation & 1) != 0;
}

}  // namespace

DWORD TlsAlloc() {
  auto& slots = Slots();
  std::lock_guard<std::mutex> g(slots.lock);
  for (DWORD i = 0; i < kSlots; ++i) {
    if ((slots.generation[i].load() & 1) == 0) {
      slots.generation[i].fetch_add(1, std::memory_order_release);
      return i;
    }
  }
  SetLastError(ERROR_NO_MORE_ITEMS);
  return TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD dwTlsIndex) {
  auto& slots = Slots();
  std::lock_guard<std::mutex> g(slots.lock);
  unsigned long long generation;
  if (!InUse(dwTlsIndex, &generation)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  slots.generation[dwTlsIndex].fetch_add(1, std::memory_order_release);
  return TRUE;
}

LPVOID TlsGetValue(DWORD dwTlsIndex) {
  unsigned long long generation;
  if (!InUse(dwTlsIndex, &generation)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);  // as Windows: tells a stored NULL from a failure
  if (dwTlsIndex >= t_cells.size() || t_cells[dwTlsIndex].generation != generation) return nullptr;
  return t_cells[dwTlsIndex].value;
}

BOOL TlsSetValue(DWORD dwTlsIndex, LPVOID lpTlsValue) {
  unsigned long long generation;
  if (!InUse(dwTlsIndex, &generation)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dwTlsIndex >= t_cells.size()) t_cells.resize(dwTlsIndex + 1);
  t_cells[dwTlsIndex] = Cell{generation, lpTlsValue};
  return TRUE;
}
