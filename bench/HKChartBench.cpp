// The Hong Kong page's intraday chart tab (1920 x 1080 page, the chart about
// 960 x 400) over 0700.HK with two benchmarks, 0005.HK and 0941.HK, on the
// headless display; a replayed day of 0700.HK, the first benchmark a second
// after each of its trades:
// - a symbol change: the chart rebuilt for the page's key (periods, benchmark
//   keys taken and asked for their trades, range, labels, minute volumes) and
//   painted, with a day of ticks: median under 20 ms;
// - a benchmark's trade, from its quote and tick notices handed to the page
//   to the chart's repainted strip: median under 1 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CheckItemList.h"
#include "HKModuleClasses.h"
#include "HKPageWnd.h"
#include "MedianReporter.h"
#include "TabContainerWnd.h"
#include "TickChartHKModuleWnd.h"
#include "TickPaneBenchSession.h"
#include "VeltProxy.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

// 0700.HK from 09:30, a trade every two seconds on 0.2 ticks around 380,
// none at lunch; the first benchmark a second after each at its reference
// price (strBenchPrice).
std::string ReplayHongKongDay(int nDate, int nTrades, unsigned nSeed, const std::string& strBenchPrice) {
  std::mt19937 rng(nSeed);
  std::string text;
  int price = 1900;  // fifths of a dollar
  for (int i = 0; i < nTrades; i++) {
    int secs = 9 * 3600 + 30 * 60 + 2 * i;
    if (secs >= 12 * 3600) secs += 3600;
    price = std::clamp(price + static_cast<int>(rng() % 3) - 1, 1850, 1950);
    char line[160];
    std::snprintf(line, sizeof line, "%d %02d%02d%02d.000 0700.HK %d.%d 100 %c\n%d %02d%02d%02d.000 0005.HK %s 100 B\n",
                  nDate, secs / 3600, secs / 60 % 60, secs % 60, price / 5, price % 5 * 2, rng() % 2 ? 'B' : 'S', nDate,
                  (secs + 1) / 3600, (secs + 1) / 60 % 60, (secs + 1) % 60, strBenchPrice.c_str());
    text += line;
  }
  return text;
}

// A symbol's reference price as a replay writes it.
std::string PriceText(const sim::Universe& u, const char* id) {
  const int i = u.IndexOf(id);
  if (i < 0) return "0";
  const sim::Symbol& s = u.Symbols()[static_cast<size_t>(i)];
  int scale = 1;
  for (int k = 0; k < s.decimals; k++) scale *= 10;
  char text[32];
  std::snprintf(text, sizeof text, "%d.%0*d", s.refPrice / scale, s.decimals, s.refPrice % scale);
  return text;
}

// The program's stock manager makes a key of any symbol from its pool, and
// the pool subscribes the symbol; the benches' fake makes none.
struct KeyMakingStockMgr : pagetest::CFakeStockMgr {
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int) override {
    auto* p = new CStockKey;
    if (!p->Setup(lpszID)) {
      delete p;
      return FALSE;
    }
    VeltAddQuote(lpszID, 1, 1);
    *ppKey = p;
    return TRUE;
  }
};

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 9000;  // to 15:30
  Bench() : Session("HKChartBench") {}
  bool Init() {
    if (!LoadUniverse() ||
        !StartMarket(ReplayHongKongDay(kDate, kTrades, 81, PriceText(*universe, "0005.HK")), "bench-hkchart.txt", kDate))
      return false;
    RegisterHKModuleClasses();
    keys.symbolTypes = stock.symbolTypes;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &keys; };
    CTickModeData& data = page.GetSettings();
    data.SetFontSize(15);
    data.SetTextFontFace("Arial");
    data.SetDigitFontFace("Arial");
    data.SetActiveSymbol("0700.HK", 1, 1);
    data.SetShowBenchmark(1);
    data.SetBenchmarkSel(0);
    if (CCheckItemList* list = data.GetBenchmark(0)) {
      list->GetItems().clear();
      list->GetItems().push_back({"0005.HK", 1});
      list->GetItems().push_back({"0941.HK", 1});
    }
    if (!page.CreateEx(0, NULL, "hkPage", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(5);
    page.InitPane();
    // The chart tab.
    ITickChild* entry = page.GetEntry(CHKPageWnd::kChartTabs);
    auto* tabs = entry ? dynamic_cast<CTabContainerWnd*>(entry->GetChildWnd()) : nullptr;
    if (!tabs || !tabs->SelectTab(2)) return Fail(8);
    tabs->ShowChildren();
    CRect rc;
    tabs->GetClientRect(&rc);
    tabs->LayoutChildren(rc);
    chart = dynamic_cast<CTickChartHKModuleWnd*>(tabs->GetTabChild(2));
    if (!chart || !chart->m_hWnd) return Fail(9);
    onNotice = [this](HWND h, int kind, const unsigned char* rec) {
      zephStockVeltSDataNotify(h, kind, rec);
      // A trade comes as its quote notice, then its tick notice.
      const BOOL bench = (kind == 3 || kind == 4) && std::strncmp(reinterpret_cast<const char*>(rec), "0005.HK", 20) == 0;
      const double start = NowMs();
      page.DispatchNotify(kind, rec);
      Repaint();
      if (!bench) return;
      pending += NowMs() - start;
      if (kind == 4) lastTradeMs = pending, pending = 0;
    };
    // To 15:00: most of the day's trades, the benchmarks still trading after.
    Advance(6 * 3600);
    Repaint();
    CStockKey* key = page.GetStockKey();
    std::fprintf(stderr, "HKChartBench: %d trades of 0700.HK, %zu benchmarks, %d trades of the first\n",
                 key ? key->GetTickCurrentIndex(1) : 0, chart->GetBenchmarks().size(),
                 chart->GetBenchmarks().empty() ? 0 : chart->GetBenchmarks()[0]->GetTickCurrentIndex(1));
    return key && key->GetTickCurrentIndex(1) > 7000 && chart->GetBenchmarks().size() == 2 ? true : Fail(6);
  }
  void Repaint() { page.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }
  double ChangeSymbol() {
    const double start = NowMs();
    chart->OnSymbolChange();
    chart->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW);
    return NowMs() - start;
  }
  KeyMakingStockMgr keys;
  double pending = 0;
  CHKPageWnd page;
  CTickChartHKModuleWnd* chart = nullptr;
};

void BM_HKChartSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->ChangeSymbol();
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_HKChartSymbolChange)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_HKChartBenchmarkTrade(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->TimeNextTrade();
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
}
BENCHMARK(BM_HKChartBenchmarkTrade)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_HKChartSymbolChange", Samples(0), 20);
  PrintPercentilesAgainstBar("BM_HKChartBenchmarkTrade", Samples(1), 1);
  benchmark::Shutdown();
  return 0;
}
