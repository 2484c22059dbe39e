// The signal board over ten alert lists at 10,000 alerts a second: each
// iteration is one 100-record block from the proxy's call-back to the
// board's refresh request (the adapter's stores, the board's worker with its
// filters and tab lists); one block in ten per list arrives late and takes
// the insert path. Then the grid's repaint at 1280 x 720 with full lists.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FakeStockMgr.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "SignalCallBackDataAdapter.h"
#include "SignalModeData.h"
#include "SignalPaneWnd.h"
#include "SignalVelt.h"

namespace {

constexpr int kLists = 10, kPerBlock = 100;

class CBenchSignal : public CSignalPaneWnd {
 public:
  CSignalModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 8 ? &data : nullptr; }
};

// Per list the next blocks in delivery order: chunk k+1 before chunk k once
// in ten chunks.
struct Feeder {
  std::vector<std::string> symbols;
  long chunk[kLists] = {};
  long pending[kLists];
  long blocks = 0, late = 0, trims = 0;
  long kept[kLists] = {};
  Feeder() {
    for (long& p : pending) p = -1;
  }
  std::vector<unsigned char> Next() {
    const int list = static_cast<int>(blocks % kLists);
    long c;
    if (pending[list] >= 0) {
      c = pending[list];
      pending[list] = -1;
      late++;
    } else if (chunk[list] % 10 == 5) {
      c = chunk[list] + 1;
      pending[list] = chunk[list];
      chunk[list] += 2;
    } else {
      c = chunk[list]++;
    }
    // The store trims when a list passes 10,100: every second block once full.
    kept[list] += kPerBlock;
    if (kept[list] > 10100) {
      kept[list] = 10000;
      trims++;
    }
    blocks++;
    SignalBlockHeader h{};
    h.type = kSignalData;
    h.market = 1;
    std::snprintf(h.alertCode, sizeof h.alertCode, "TB%06d", list + 1);
    h.tradeDate = 20260114;
    h.dataKind = kSignalDataKind;
    h.contentKind = kSignalContentAlerts;
    h.recordSize = sizeof(SignalRecord);
    h.firstSeq = static_cast<uint32_t>(1 + c * kPerBlock);
    h.count = kPerBlock;
    std::vector<unsigned char> out(sizeof h + kPerBlock * sizeof(SignalRecord));
    std::memcpy(out.data(), &h, sizeof h);
    for (int i = 0; i < kPerBlock; i++) {
      SignalRecord r{};
      // 10,000 records a second over all lists: a list's chunk is 0.1 s.
      r.time = static_cast<int32_t>(32400 + (c * kPerBlock + i) / 1000);
      r.price = 60000 + i;
      r.tickVolume = 5;
      r.totalVolume = 1200 + i;
      r.side = i % 2 ? '1' : '2';
      std::strncpy(r.symbol, symbols[static_cast<size_t>(i) % symbols.size()].c_str(), sizeof r.symbol - 1);
      r.reference = 60000;
      std::memcpy(out.data() + sizeof h + static_cast<size_t>(i) * sizeof r, &r, sizeof r);
    }
    return out;
  }
};

struct Bench {
  bool Init() {
    if (!env.Init(1280, 720)) return false;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };  // as under the main frame
    for (const sim::Symbol& s : env.universe->Symbols()) {
      if (feeder.symbols.size() == 50) break;
      if (s.exchange == "TW" && s.type == sim::SymbolType::Stock) feeder.symbols.push_back(s.id);
    }
    CStringArray ids;
    for (int i = 1; i <= kLists; i++) {
      CString id;
      id.Format("TB%06d.TW", i);
      ids.Add(id);
    }
    pane.data.SetAlertIDs(ids);
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &env.main, 100)) return false;
    pane.InitPane();
    pane.GetDataManager().WaitForWorker();
    return env.MakeMemDC(&pane, 1280, 720) && feeder.symbols.size() == 50;
  }
  // The next block from the proxy, through to the board's refresh request.
  void FeedOne() {
    const std::vector<unsigned char> block = feeder.Next();
    CSignalCallBackDataAdapter::GetInstance()->DoSignalCallBack(block.data());
    pane.GetDataManager().WaitForWorker();
  }
  MarketPaneBenchEnv env;
  pagetest::CFakeStockMgr stock;
  CBenchSignal pane;
  Feeder feeder;
  bool ready = false;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    p->ready = p->Init();
    if (!p->ready) std::fprintf(stderr, "SignalBoardBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->ready ? b : nullptr;
}

void BM_BlockToRefreshRequest(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->FeedOne();
  state.counters["overview"] = b->pane.GetDataManager().GetItemCount();
}
BENCHMARK(BM_BlockToRefreshRequest)->Unit(benchmark::kMillisecond);

void BM_GridRepaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  while (b->pane.GetDataManager().GetItemCount() < 10000) b->FeedOne();
  for (auto _ : state) b->pane.GetGrid().PrintTo(&b->env.mem, 1);
  CRect rc;
  b->pane.GetGrid().GetClientRect(&rc);
  state.counters["width"] = rc.Width();
  state.counters["height"] = rc.Height();
  state.counters["rows"] = b->pane.GetGrid().GetRowsPerPage();
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench())
    std::printf("Signals: %ld blocks of %d over %d lists, %ld delivered late (insert and re-sort), %ld trims at 10,100\n",
                b->feeder.blocks, kPerBlock, kLists, b->feeder.late, b->feeder.trims);
  PrintAgainstBar(reporter, "BM_BlockToRefreshRequest", 2, "ms");
  PrintAgainstBar(reporter, "BM_GridRepaint", 4, "ms");
  benchmark::Shutdown();
  return 0;
}
