#pragma once
// Changes the simulated service makes to its symbol lists while it runs (a
// group gaining a member), kept for the process: the quote proxy publishes
// them as the service announces them, and the symbol library applies every
// change published so far over the scenario it read.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Universe;

struct ListChange {
  std::string group;   // group id ("G03240"), every category's group of that id
  std::string symbol;  // the member it gains
};

// Records the change; the revision rises. Safe from any thread.
void PublishListChange(const ListChange& change);
// The revision (0 before any change) and the changes so far, in their order.
uint64_t ListChangeRevision();
std::vector<ListChange> ListChangesSoFar();
// Applies the changes to a universe; true when it gained anything.
bool ApplyListChanges(Universe& u, const std::vector<ListChange>& changes);
// Forgets every change (tests).
void ClearListChanges();

}  // namespace sim
