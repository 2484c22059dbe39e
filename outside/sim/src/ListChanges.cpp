// The service's list changes, one process-wide record under a lock.
#include "sim/ListChanges.h"

#include <mutex>

#include "sim/Universe.h"

namespace sim {
namespace {

struct Store {
  std::mutex lock;
  std::vector<ListChange> changes;
  uint64_t revision = 0;
};

// Made on first use and left on the heap for good, so code that runs while the process is ending
// can still take the lock.
Store& S() {
  static Store* s = new Store;
  return *s;
}

}  // namespace

void PublishListChange(const ListChange& change) {
  std::lock_guard<std::mutex> g(S().lock);
  S().changes.push_back(change);
  ++S().revision;
}

uint64_t ListChangeRevision() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().revision;
}

std::vector<ListChange> ListChangesSoFar() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().changes;
}

// Works on the caller's copy without the lock. A change whose symbol u doesn't have is passed
// over.
bool ApplyListChanges(Universe& u, const std::vector<ListChange>& changes) {
  bool any = false;
  for (const ListChange& c : changes)
    if (u.FindSymbol(c.symbol) && u.AddGroupMember(c.group, c.symbol)) any = true;
  return any;
}

void ClearListChanges() {
  std::lock_guard<std::mutex> g(S().lock);
  S().changes.clear();
  // An emptied list counts as a change too, so the number goes up.
  ++S().revision;
}

}  // namespace sim
