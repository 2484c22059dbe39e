// Time-and-sales rows: CQuoteRowQueue::AddPacket building every cell text of
// a row (bar: at least 100,000 packets per second), and the display index
// rebuilt plus one grid page of 40 rows by 12 columns painted (bar: under
// 4 ms). Symbols are the install image's market ($ZEPH_SIM_SCENARIO
// overrides the file); the grid paints on the headless display.
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "LockedStockList.h"
#include "MedianReporter.h"
#include "QuoteCellHooks.h"
#include "QuoteRow.h"
#include "QuoteRowGrid.h"
#include "StockList.h"
#include "SymbolTableMgr.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

// The column number is the index here. The 12 is repeated in the pane's two column getters, in the
// AddColumn loop and in the grid's width of 12 * 80, so a change to the column count has to reach
// all of them.
constexpr int kKinds[12] = {1, 2, 47, 48, 78, 79, 51, 52, 49, 50, 150, 112};

// Answers what the grid asks of its owner: the stock list, two fonts and the column layout. The
// menu, link and text-setting calls do nothing, and the pane never reports itself as paused.
class CBenchPane : public CWnd, public IQuoteRowPane {
 public:
  CLockedStockList* stocks = nullptr;
  CFontRef* fonts[2] = {nullptr, nullptr};
  CLockedStockList* GetStockList() override { return stocks; }
  BOOL HasModeData() override { return TRUE; }
  BOOL GetShowUpDownSymbol() override { return TRUE; }
  // Role 1 gets the second font and every other role the first. The reference is added for the
  // caller, who has to release it; the pane keeps its own. Before the fonts are loaded the result
  // is null.
  CFontRef* GetFontMetrics(int nRole) override {
    CFontRef* f = fonts[nRole == 1 ? 1 : 0];
    if (f) f->AddRef();
    return f;
  }
  // A column's field ID is its own number, 0 to 11; anything outside that range gives
  // kQuoteNoValue.
  int GetColumnFieldID(int nCol) override { return nCol >= 0 && nCol < 12 ? nCol : kQuoteNoValue; }
  int GetColumnKind(int nCol) override { return nCol >= 0 && nCol < 12 ? kKinds[nCol] : kQuoteNoValue; }
  void SetTextSetting(LPCSTR) override {}
  BOOL IsPaused() override { return FALSE; }
  void ShowSymbolMenu(int, int, int) override {}
  void ShowPaneMenu(CWnd*, int, int) override {}
  void SyncSymbol(LPCSTR) override {}
  void SendSymbolLink(LPCSTR, int, int, LPCSTR, int) override {}
};

struct Bench {
  static constexpr int kSymbols = 400, kRows = 40, kGrids = 3;

  // The steps build on each other: market and region library first, then colours and fonts, the
  // packets, the filled ring, and last the windows that show it. False at any step means that no
  // benchmark can run.
  bool Init() {
    setenv("ZEPH_DISPLAY", "headless", 1);
    const char* env = std::getenv("ZEPH_SIM_SCENARIO");
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(env ? env : InstallDir() + "/Sim/Scenario.xml", problems);
    if (!universe) return false;
    VeltAttachMarket(std::make_shared<sim::Market>(universe));
    ZephSymbolSetUniverse(universe);
    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return false;
    // The colours and fonts are loaded after this, with the region library already set as the
    // resource source.
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return false;
    if (!fontMgr.Init() || !fontMgr.GetFontRef(0, "", 15, &pane.fonts[0]) ||
        !fontMgr.GetFontRef(1, "", 15, &pane.fonts[1]))
      return false;
    // The hooks capture this object's address, so the Bench must stay where it is for as long as
    // anything paints.
    GetQuoteCellHooks().fnSymbolTableMgr = [this]() -> const CSymbolTableMgr* { return &tables; };
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };

    auto* list = new CStockList;
    for (const sim::Symbol& s : universe->Symbols()) {
      // A symbol the list refuses gets no packet either. This keeps packet i in step with the i-th
      // symbol added, which AddPacket's callers rely on when they use one number for both.
      if (!list->Add(s.id.c_str())) continue;
      // A tick of every kind: a move off the reference, both quotes, volumes, a time.
      Packet p{};
      // The move cycles through -3 to +3 with the packet number. With ref 1000, packet 0 has last
      // 997, quotes 996 and 998, and 1100 and 900 from the tenth added and taken off; packet 3 has
      // last 1000, no move.
      const int32_t ref = s.refPrice, last = ref + (static_cast<int32_t>(packets.size()) % 7 - 3);
      const int32_t fields[13] = {ref, last, last - 1, last + 1, 5, 1234, 4, 0, ref + ref / 10, ref - ref / 10,
                                  32400 + static_cast<int32_t>(packets.size()), 300, 700};
      std::memcpy(p.bytes, fields, sizeof fields);
      // Set after the copy, so that the copied fields cannot overwrite it.
      p.bytes[quotepacket::kDirection] = '2';
      packets.push_back(p);
      if (static_cast<int>(packets.size()) == kSymbols) break;
    }
    stocks.SetStockList(list);
    queue = std::make_unique<CQuoteRowQueue>();
    queue->SetStockList(&stocks);
    queue->SetMaxCount(400);

    // A ring of wrapped rows, shown in three grids side by side.
    ring.SetCapacity(1000);
    // 1,500 packets go into a ring of 1,000 rows, so the oldest rows have been overwritten by the
    // end.
    for (int i = 0; i < 1500; i++) {
      queue->AddPacket(i % kSymbols, packets[static_cast<size_t>(i % kSymbols)].bytes, 1);
      for (int j = 0; j < queue->GetCount(); j++) {
        CQuoteRow* row = nullptr;
        queue->GetAt(j, row);
        ring.Append(row);
      }
      // The ring now holds these row pointers. The queue lets go of them, or the next pass would
      // append them a second time.
      queue->DetachAll();
    }
    pane.stocks = &stocks;
    if (!pane.CreateEx(0, NULL, "pane", WS_POPUP, 0, 0, 1200, 900, NULL, NULL)) return false;
    // Create reports success as 0, unlike the pane's CreateEx above.
    if (grid.Create(&pane, CRect(0, 0, 12 * 80, 100), 9032) != 0) return false;
    grid.MeasureFonts();
    for (int i = 0; i < 12; i++) grid.AddColumn("col", 80);
    grid.SetRowRing(&ring);
    grid.SetIndexArray(&index);
    grid.SetGridIndex(1);
    grid.UpdateLayout();
    // The height is the header plus exactly 40 rows, which needs the measured fonts. The check
    // below stops the set-up if the grid counts another page size, as the timing would then cover
    // a different amount of work.
    grid.MoveWindow(0, 0, 12 * 80, grid.GetHeaderHeight() + kRows * grid.GetRowHeight());
    if (grid.GetCachedRowsPerPage() != kRows) return false;
    // Three grids of 40 rows make 120 entries, though just one grid is painted. They stay -1 until
    // BuildIndex fills them.
    index.assign(static_cast<size_t>(kRows * kGrids), -1);
    CRect rc;
    grid.GetClientRect(&rc);
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(rc.Width(), rc.Height(), 1, 32, nullptr))
      return false;
    dc.SelectObject(&bitmap);
    return true;
  }

  struct Packet {
    BYTE bytes[quotepacket::kSize];
  };
  std::shared_ptr<const sim::Universe> universe;
  HMODULE region = nullptr;
  CColorScheme scheme;
  CFontMgr2 fontMgr;
  CSymbolTableMgr tables;
  CLockedStockList stocks;
  std::vector<Packet> packets;
  std::unique_ptr<CQuoteRowQueue> queue;
  CQuoteRowRing ring;
  std::vector<int> index;
  CBenchPane pane;
  CQuoteRowGrid grid;
  CDC dc;
  CBitmap bitmap;
};

// Init runs once, at the first call. A failure is remembered as null, so the later benchmarks skip
// too instead of trying again.
Bench* TheBench() {
  static Bench* bench = [] {
    auto* b = new Bench;  // lives to the end of the program (windows, DC and fonts outlast the benchmarks)
    if (!b->Init()) {
      delete b;
      return static_cast<Bench*>(nullptr);
    }
    return b;
  }();
  return bench;
}

void BM_AddPacket(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  size_t i = 0;
  for (auto _ : state) {
    // The same number picks the symbol and its packet, and goes back to 0 after the last one.
    benchmark::DoNotOptimize(b->queue->AddPacket(static_cast<int>(i), b->packets[i].bytes, 1));
    if (++i == b->packets.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AddPacket);

void BM_BuildIndex(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  int pos = 0;
  // The position moves on by one each pass, so successive calls do not repeat the same request.
  for (auto _ : state) benchmark::DoNotOptimize(b->ring.BuildIndex(b->index, pos++));
}
BENCHMARK(BM_BuildIndex);

void BM_IndexAndPage(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  // The index must be filled before the first paint, since it starts out as all -1.
  b->ring.BuildIndex(b->index, 0);
  b->grid.PaintAll(&b->dc);  // the first paint fills the fonts' extent caches
  for (auto _ : state) {
    b->ring.BuildIndex(b->index, 0);
    b->grid.PaintAll(&b->dc);
  }
  state.SetLabel("40 rows x 12 columns");
}
// The unit matters to main, which compares this median with 4 as milliseconds.
BENCHMARK(BM_IndexAndPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark filtered out on the command line has no median, and its line is left out.
  if (auto it = reporter.medians.find("BM_AddPacket"); it != reporter.medians.end()) {
    // BM_AddPacket keeps the default unit, nanoseconds: a median of 2,500 gives 400,000 packets
    // per second. Exactly 10,000 gives 100,000, which still meets the bar.
    const double perSecond = 1e9 / it->second;  // median ns per packet
    std::printf("\nAddPacket: median %.0f packets per second, bar 100,000: %s\n", perSecond,
                perSecond >= 100000 ? "met" : "MISSED");
  }
  if (auto it = reporter.medians.find("BM_IndexAndPage"); it != reporter.medians.end())
    std::printf("BuildIndex and one 40 x 12 grid page: median %.3f ms, bar 4 ms: %s\n", it->second,
                it->second < 4 ? "met" : "MISSED");
  benchmark::Shutdown();
  // A missed bar shows only in the printed text; the exit code is 0 either way.
  return 0;
}
