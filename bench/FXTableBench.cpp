// The FX rate table of the six currencies at 700 x 400: one quote of the US
// dollar (1124 kind 3) to its row and column figured again and the table
// repainted (bar 1 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchWindows.h"
#include "FXTable.h"
#include "MedianReporter.h"
#include "ScenarioMarket.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

// The currencies as the shipped module map lists them, without a page.
class BenchTable : public CFXTableWnd {
 public:
  void ReadCurrencies(CStringArray& ids, CStringArray& tags) override {
    ids.RemoveAll();
    tags.RemoveAll();
    for (const auto& [id, tag] : {std::pair<const char*, const char*>{"USDTWD.TW", "f"}, {"JPYTWD.TW", "f"},
                                  {"EURTWD.TW", "f"}, {"CNYTWD.TW", "f"}, {"HKDTWD.TW", "f"}, {"TWDKRW.TW", "t"}}) {
      ids.Add(id);
      tags.Add(tag);
    }
  }
};

void BM_QuoteToRepaintedRowAndColumn(benchmark::State& state) {
  static CWinApp app("FXTableBench");
  benchwin::UseRegionLibrary();
  const std::shared_ptr<sim::Market> market = AttachScenarioMarket(100000);
  if (!market) {
    state.SkipWithError("no scenario");
    return;
  }
  CWnd host;
  BenchTable table;
  if (!host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, NULL, NULL) ||
      !table.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 400), &host, 1) || table.GetCount() != 6) {
    state.SkipWithError("the table was not made");
    VeltAttachMarket(nullptr);
    return;
  }
  table.UpdateWindow();
  benchwin::Pump();
  // One serial: the cache fetches the quote once, then keeps the fields set here.
  std::vector<char> record(kVeltNotifySize, 0);
  std::memcpy(record.data(), "USDTWD.TW", 9);
  const uint64_t serial = 1ull << 40;
  std::memcpy(record.data() + kVeltSerialOffset, &serial, sizeof serial);
  table.SendMessage(WM_DATA_NOTIFY, VELTS_QUOTE, reinterpret_cast<LPARAM>(record.data()));
  int step = 0;
  for (auto _ : state) {
    const int32_t bid = 324000 + (step % 50) * 10, pairs[] = {49, bid, 50, bid + 100, 6, bid + 50};
    ++step;
    zstock::ApplyFields("USDTWD.TW", pairs, 3);
    const long long start = benchwin::NowNs();
    table.SendMessage(WM_DATA_NOTIFY, VELTS_QUOTE, reinterpret_cast<LPARAM>(record.data()));
    table.UpdateWindow();
    state.SetIterationTime(static_cast<double>(benchwin::NowNs() - start) / 1e9);
    if (!table.GetMatrix() || !table.GetMatrix()->IsChanged(1, 0)) {
      state.SkipWithError("the dollar's row did not change");
      break;
    }
  }
  table.DestroyWindow();
  host.DestroyWindow();
  zephStockFini();
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_QuoteToRepaintedRowAndColumn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_QuoteToRepaintedRowAndColumn", 1, "ms");
  benchmark::Shutdown();
  return 0;
}
