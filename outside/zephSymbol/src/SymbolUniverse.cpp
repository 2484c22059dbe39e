// The universe the symbol library reads, shared by its managers.
#include <mutex>

#include "ZephLog.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Folders.h"

namespace {

std::mutex g_lock;
std::shared_ptr<const sim::Universe> g_universe;
bool g_tried = false;

}  // namespace

void ZephSymbolSetUniverse(std::shared_ptr<const sim::Universe> universe) {
  std::lock_guard<std::mutex> g(g_lock);
  g_universe = std::move(universe);
  g_tried = g_universe != nullptr;
}

std::shared_ptr<const sim::Universe> ZephSymbolUniverse() {
  std::lock_guard<std::mutex> g(g_lock);
  if (!g_tried) {
    g_tried = true;
    const std::string path = zwin::ProgramDir() + "/Sim/Scenario.xml";
    sim::LoadProblems problems;
    g_universe = sim::Universe::LoadScenario(path, problems);
    static CZephLog log;
    if (!g_universe) log(8).Write("zephSymbol: the scenario %s cannot be read; no symbols", path.c_str());
  }
  return g_universe;
}
