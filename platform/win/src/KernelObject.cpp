#include "zwin/KernelObject.h"

#include "zwin/HandleTable.h"

namespace zwin {
namespace {
using KernelTable = HandleTable<KernelObject, HANDLE>;
KernelTable& Table() {
  // Windows handles are multiples of four. Lives until exit: handles may close late.
  static KernelTable* table = new KernelTable(0x100, 4);
  return *table;
}
}  // namespace

HANDLE AllocHandle(std::shared_ptr<KernelObject> object) { return Table().Alloc(std::move(object)); }

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) { return Table().Lookup(handle); }

bool FreeHandle(HANDLE handle) { return Table().Free(handle); }

}  // namespace zwin
