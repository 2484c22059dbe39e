// The quote board sheet's second page over a large catalogue, on the
// headless display with the install image's region texts and templates:
// 200 symbol groups and 600 more Taiwan alert definitions (in six alert
// groups), the board's copy choosing every group and 300 alerts. Each
// round opens the sheet on the page, paints it with its children and saves
// the page into the copy (bar: under 30 ms).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "FakeStockMgr.h"
#include "FontMgr2.h"
#include "MedianReporter.h"
#include "QuoteSettingSheet.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Signal.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

// The lists' folder of this run, taken away when the run ends.
std::string g_folder;

using benchwin::NowNs;
using benchwin::Pump;

constexpr int kGroups = 200, kAlerts = 600, kAlertGroups = 6, kChosenAlerts = 300;

std::string AlertID(int i) {
  char id[32];
  std::snprintf(id, sizeof id, "AL%06d.TW", 200000 + i);
  return id;
}

struct Bench {
  bool Fail(int step) {
    std::fprintf(stderr, "QuoteGroupAlertBench: set-up step %d failed\n", step);
    return false;
  }
  bool Init() {
    // The catalogue's extra definitions come before anything reads it.
    std::vector<sim::AlertList> more(kAlerts);
    for (int i = 0; i < kAlerts; i++) {
      char code[16], name[32];
      std::snprintf(code, sizeof code, "AL%06d", 200000 + i);
      std::snprintf(name, sizeof name, "警示 %d", i + 1);
      more[static_cast<size_t>(i)].code = code;
      more[static_cast<size_t>(i)].exchange = "TW";
      more[static_cast<size_t>(i)].name = name;
      more[static_cast<size_t>(i)].colourClass = i % 3;
    }
    sim::AddAlertLists(more);
    sim::LoadProblems problems;
    std::shared_ptr<sim::Universe> u = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!u) return Fail(1);
    // 200 groups of five stocks each, and six alert groups under Taiwan's alerts.
    std::vector<std::string> stocks;
    for (const sim::Symbol& s : u->Symbols())
      if (s.type == sim::SymbolType::Stock && s.exchange == "TW") stocks.push_back(s.id);
    std::string twAlerts;
    for (const sim::SymbolGroup& g : u->Groups())
      if (g.category == 21 && g.parent.empty() && twAlerts.empty()) twAlerts = g.id;
    if (stocks.size() < 5 || twAlerts.empty()) return Fail(2);
    for (int i = 0; i < kGroups; i++) {
      sim::SymbolGroup g;
      g.category = 3;
      g.id = "BG" + std::to_string(1000 + i);
      g.name = "類股 " + std::to_string(i + 1);
      for (size_t k = 0; k < 5; k++) g.members.push_back(stocks[(static_cast<size_t>(i) * 5 + k) % stocks.size()]);
      u->AddGroup(std::move(g));
    }
    for (int j = 0; j < kAlertGroups; j++) {
      sim::SymbolGroup g;
      g.category = 21;
      g.id = "BA" + std::to_string(j);
      g.name = "警示群組 " + std::to_string(j + 1);
      g.parent = twAlerts;
      for (int i = j; i < kAlerts; i += kAlertGroups) g.members.push_back(AlertID(i));
      u->AddGroup(std::move(g));
    }
    universe = u;
    market = std::make_shared<sim::Market>(universe);
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    if (!benchwin::UseRegionLibrary()) return Fail(3);
    GetFontMgr2()->Init();
    char dir[] = "/tmp/QuoteGroupAlertBench.XXXXXX";
    if (!mkdtemp(dir)) return Fail(4);
    g_folder = dir;
    if (!stock.lists.Init(dir)) return Fail(4);
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    // The board's copy: every group chosen and ticked, 300 alerts chosen, every other one ticked.
    CStringArray ids, alerts, checked;
    CUIntArray kinds, marks;
    for (int i = 0; i < kGroups; i++) {
      ids.Add(("BG" + std::to_string(1000 + i)).c_str());
      kinds.Add(3);
      marks.Add(static_cast<UINT>(i));
    }
    for (int i = 0; i < kChosenAlerts; i++) {
      alerts.Add(AlertID(i * 2).c_str());
      if (i % 2 == 0) checked.Add(AlertID(i * 2).c_str());
    }
    board.SetSymbolList(CListID(1, "U1"));
    board.SetGroupIDArray(ids);
    board.SetGroupTypeArray(kinds);
    board.SetSelectedGroupArray(marks);
    board.SetSelectAlertIDArray(alerts);
    board.SetCheckedAlertIDArray(checked);
    return true;
  }

  std::shared_ptr<sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  pagetest::CFakeStockMgr stock;
  CQuoteModeData board;
};

Bench* TheBench() {
  static CWinApp app("QuoteGroupAlertBench");
  static Bench* b = [] {
    auto* p = new Bench;
    return p->Init() ? p : nullptr;
  }();
  return b;
}

void BM_GroupAlertPageOpenPaintSave(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no set-up");
    return;
  }
  for (auto _ : state) {
    const long long t0 = NowNs();
    CQuoteSettingSheet sheet(nullptr);
    sheet.SetModeData(b->board);
    if (!sheet.Create() || !sheet.SetActivePage(1)) {
      state.SkipWithError("no sheet");
      return;
    }
    sheet.ShowWindow(SW_SHOW);
    ::RedrawWindow(sheet.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    auto* page = static_cast<CModePropertyPage*>(sheet.GetPage(1));
    page->SaveToModeData();
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    if (sheet.GetData().GetSelectAlertIDArray().GetSize() != kChosenAlerts) {
      state.SkipWithError("the chosen alerts were not kept");
      return;
    }
    sheet.DestroyWindow();
    Pump();
  }
}
BENCHMARK(BM_GroupAlertPageOpenPaintSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_GroupAlertPageOpenPaintSave", 30, "ms");
  benchmark::Shutdown();
  if (!g_folder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
  }
  return 0;
}
