#pragma once
// What the pane benches on the scenario market share: the market stepped to
// a local time of a day with the proxy and the symbol table on it, the
// region library and colour set 141 for drawing.
#include <afxwin.h>

#include <cstdio>
#include <memory>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

// The region library as the resources and colour set 141 as the drawing colours:
// 0, else the failed step (2 the library, 3 the colours).
inline int LoadRegionDrawing(HMODULE& region, CColorScheme& scheme) {
  region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
  if (!region) return 2;
  AfxSetResourceHandle(region);
  if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return 3;
  GetDrawHelperHooks().fnColorScheme = [&scheme](CWnd*) { return &scheme; };
  return 0;
}

struct ScenarioPaneBench {
  explicit ScenarioPaneBench(const char* name) : m_name(name) {}
  bool Fail(int step) const {
    std::fprintf(stderr, "%s: set-up step %d failed\n", m_name, step);
    return false;
  }
  // Steps 1 to 3 of the set-up; FALSE (reported) when one fails.
  bool StartMarket(int nDate, int nTime) {
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return Fail(1);
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(nDate, nTime, 480));
    market->Step();
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    const int step = LoadRegionDrawing(region, scheme);
    return step ? Fail(step) : true;
  }
  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }

  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = NULL;
  CColorScheme scheme;

 private:
  const char* m_name;
};

// The bench B made and set up once, its windows outlasting the benchmarks; null when its set-up failed.
template <class B>
B* SetUpBenchOnce() {
  static B* bench = [] {
    auto* b = new B;
    return b->Init() ? b : static_cast<B*>(nullptr);
  }();
  return bench;
}
