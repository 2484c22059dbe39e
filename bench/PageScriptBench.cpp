// A browser view's page asks for its quote list's fields: GetQuoteFields of
// 100 listed stocks x 10 fields, answered from the page's quote list over the
// scenario's market (bar 1 ms). The proxy's new-tick notice of a symbol the
// page added, taken by its key and told to "OnSymbolTickChange" (bar 50 us).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchWindows.h"
#include "MedianReporter.h"
#include "ScenarioMarket.h"
#include "StockMgr.h"
#include "UserHtml.h"
#include "VeltProxy.h"
#include "zdisplay/HeadlessDesktop.h"
#include "zephStock.h"

namespace {

void BM_QuoteFieldsOf100Symbols(benchmark::State& state) {
  static CWinApp app("PageScriptBench");
  benchwin::UseRegionLibrary();
  const std::shared_ptr<sim::Market> market = AttachScenarioMarket(100000);
  if (!market) {
    state.SkipWithError("no scenario");
    return;
  }
  CString symbols;
  int n = 0;
  for (const sim::Symbol& s : market->GetUniverse().Symbols()) {
    if (n == 100) break;
    if (s.type != sim::SymbolType::Stock) continue;
    if (n++) symbols += ",";
    symbols += s.id.c_str();
  }
  {
    CHtmlViewWnd view;
    CString answer;
    if (n < 100 || !view.SetQuoteList(symbols) || !view.GetQuoteFields(symbols, "1", answer)) {
      state.SkipWithError("no quote list of 100 stocks");
    } else {
      for (auto _ : state) {
        const long long start = benchwin::NowNs();
        view.GetQuoteFields(symbols, "1,2,3,4,5,6,7,8,9,10", answer);
        state.SetIterationTime(static_cast<double>(benchwin::NowNs() - start) / 1e9);
        benchmark::DoNotOptimize(answer.GetLength());
      }
    }
    view.RemoveQuoteList();
  }
  zephStockFini();
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_QuoteFieldsOf100Symbols)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);

void BM_NewTicksToThePage(benchmark::State& state) {
  static CWinApp app("PageScriptBench");
  benchwin::UseRegionLibrary();
  const std::shared_ptr<sim::Market> market = AttachScenarioMarket(100000);
  CStockMgr stocks;
  CWnd host;
  auto* view = new CHtmlViewWnd;  // deleted with its window
  if (!market || !stocks.CreateWnd(nullptr, 1001) ||
      !host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, NULL, NULL)) {
    delete view;
    state.SkipWithError("no scenario");
  } else {
    g_pStockMgr = &stocks;
    if (!view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 1) ||
        !view->AddSymbol("2330.TW", "1")) {
      state.SkipWithError("the page's symbol was not added");
    } else {
      // A page for the engine to run the change function in.
      if (view->GetHtmlCtrl()) view->GetHtmlCtrl()->SetHTML("<html><body>2330.TW</body></html>");
      benchwin::Pump();
      // The proxy's record: the symbol, two grown tick lists (1 and 30), and
      // a serial above the key's, so that the key takes every one.
      std::vector<char> rec(kVeltNotifySize, 0);
      std::memcpy(rec.data(), "2330.TW", 7);
      const int32_t count = 2;
      const uint16_t lists[2] = {1, 30};
      std::memcpy(rec.data() + 20, &count, sizeof count);
      std::memcpy(rec.data() + 24, lists, sizeof lists);
      uint64_t serial = 1ull << 41;
      for (auto _ : state) {
        ++serial;
        std::memcpy(rec.data() + kVeltSerialOffset, &serial, sizeof serial);
        const long long start = benchwin::NowNs();
        view->SendMessage(WM_DATA_NOTIFY, VELTS_TICK, reinterpret_cast<LPARAM>(rec.data()));
        state.SetIterationTime(static_cast<double>(benchwin::NowNs() - start) / 1e9);
      }
      const auto& fired = zdisplay::headless::Recorded().webScripts;
      if (fired.empty() || fired.back().source.find("OnSymbolTickChange") == std::string::npos)
        state.SkipWithError("the page was not told");
    }
    if (view->GetSafeHwnd()) view->DestroyWindow();
    g_pStockMgr = nullptr;
  }
  if (host.GetSafeHwnd()) host.DestroyWindow();
  if (stocks.GetSafeHwnd()) stocks.DestroyWindow();
  zephStockFini();
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_NewTicksToThePage)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_QuoteFieldsOf100Symbols", 1, "ms");
  PrintAgainstBar(reporter, "BM_NewTicksToThePage", 50, "us");
  benchmark::Shutdown();
  return 0;
}
