#include "zwin/KernelObject.h"

#include <mutex>
#include <unordered_map>

#include "errhandlingapi.h"
#include "winerror.h"

namespace zwin {
namespace {
struct HandleTable {
  std::mutex lock;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  uintptr_t next = 0x100;
};
HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // lives until exit; handles may close late
  return *table;
}
}  // namespace

HANDLE AllocHandle(std::shared_ptr<KernelObject> object) {
  auto& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  uintptr_t h = t.next;
  t.next += 4;  // Windows handles are multiples of four
  t.objects.emplace(h, std::move(object));
  return reinterpret_cast<HANDLE>(h);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  auto& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

bool FreeHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> dying;  // destroyed outside the lock
  auto& t = Table();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.objects.end()) return false;
  dying = std::move(it->second);
  t.objects.erase(it);
  return true;
}

}  // namespace zwin
