// The universe the symbol library reads, shared by its managers.
#include <mutex>

#include "ZephLog.h"
#include "sim/ListChanges.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Folders.h"

namespace {

std::mutex g_lock;
std::shared_ptr<const sim::Universe> g_base;      // as read or handed in
std::shared_ptr<const sim::Universe> g_universe;  // with the service's list changes
bool g_tried = false;
uint64_t g_listRevision = 0;  // of the service's list changes applied to g_universe

}  // namespace

void ZephSymbolSetUniverse(std::shared_ptr<const sim::Universe> universe) {
  std::lock_guard<std::mutex> g(g_lock);
  g_base = g_universe = std::move(universe);
  g_tried = g_universe != nullptr;
  g_listRevision = 0;
}

std::shared_ptr<const sim::Universe> ZephSymbolUniverse() {
  std::lock_guard<std::mutex> g(g_lock);
  if (!g_tried) {
    g_tried = true;
    const std::string path = zwin::ProgramDir() + "/Sim/Scenario.xml";
    sim::LoadProblems problems;
    g_base = g_universe = sim::Universe::LoadShared(path, problems);
    static CZephLog log;
    if (!g_universe) log(8).Write("zephSymbol: the scenario %s cannot be read; no symbols", path.c_str());
  }
  // The service changed a list since: a copy with the changes takes its place
  // (readers holding the old one keep it whole).
  const uint64_t revision = sim::ListChangeRevision();
  if (g_base && revision != g_listRevision) {
    g_listRevision = revision;
    auto changed = std::make_shared<sim::Universe>(*g_base);
    g_universe = sim::ApplyListChanges(*changed, sim::ListChangesSoFar()) ? std::move(changed) : g_base;
  }
  return g_universe;
}
