// The alert path of the time-and-sales pane's match view on the headless
// display: a second thread hands 5,000 alert ticks a second to a view of
// three lists (1920 x 1080) while the window's thread drains them every
// 10 ms (about 50 rows): the drain with its repaint, bar under 2 ms (median, the maximum
// beside it); and the hub's dispatch of one raw record to five listeners,
// bar under 5 us a record. Symbols are the install image's market.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "LockedStockList.h"
#include "MedianReporter.h"
#include "QuoteCellHooks.h"
#include "StockList.h"
#include "SymbolTableMgr.h"
#include "TSEventHub.h"
#include "VeltSim.h"
#include "ZEVAlertMatchView.h"
#include "ZEVModeData.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

// The monotonic clock makes differences between two calls independent of changes to the wall
// clock; 2 s and 500,000 ns give 2000.5.
double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Sleeps to an absolute monotonic time.
void SleepUntil(const timespec& at) {
  // A signal can end the sleep early with a non-zero result. Because the deadline is absolute, the
  // same value is simply passed again, and one already past returns at once. The nanoseconds must
  // stay below one second, or the call refuses them each time and the loop never ends.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
  }
}

void AddNs(timespec& t, long ns) {
  t.tv_nsec += ns;
  // Carries whole seconds so that SleepUntil gets a valid time: 999,900,000 + 200,000 ns becomes
  // 100,000 ns and one second more.
  while (t.tv_nsec >= 1000000000L) {
    t.tv_nsec -= 1000000000L;
    t.tv_sec++;
  }
}

class CountingListener : public IAlertTSListener {
 public:
  void OnAlertTSEvent(const void* pEvent) override {
    int price;
    // Copied bytewise because offset 31 is not aligned for an int; BM_HubDispatchFiveListeners
    // writes its price at the same offset.
    std::memcpy(&price, static_cast<const unsigned char*>(pEvent) + 31, sizeof price);
    sum += price;
  }
  std::atomic<long long> sum{0};
};

struct Bench {
  static constexpr int kSymbols = 100;

  bool Init() {
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(InstallDir() + "/Sim/Scenario.xml", problems);
    if (!universe) return Fail(1);
    VeltAttachMarket(std::make_shared<sim::Market>(universe));
    ZephSymbolSetUniverse(universe);
    CStockKey::SetExchInfo();
    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return Fail(2);
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return Fail(3);
    GetQuoteCellHooks().fnSymbolTableMgr = [this]() -> const CSymbolTableMgr* { return &tables; };
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    auto* list = new CStockList;
    for (const sim::Symbol& s : universe->Symbols()) {
      // A symbol the list does not take is skipped before either push, so codes and refs keep
      // matching indexes, which Tick relies on.
      if (s.type != sim::SymbolType::Stock || !list->Add(s.id.c_str())) continue;
      CString code = s.id.c_str();
      // Cuts the exchange suffix, "2330.TW" to "2330", as Tick writes the exchange in a field of
      // its own.
      codes.push_back(code.Left(code.Find('.')));
      refs.push_back(s.refPrice);
      if (static_cast<int>(codes.size()) == kSymbols) break;
    }
    stocks.SetStockList(list);
    settings.SetFontSize(15);
    settings.SetTextFontFace("Arial");
    settings.SetDigitFontFace("Arial");
    settings.SetShowSymbolIDField(1);
    settings.SetShowSymbolnNameField(1);
    settings.SetShowHeader(1);
    CStringArray fields;
    for (const char* f : {"2", "3", "4", "5", "6"}) fields.Add(f);
    settings.SetAlertCheckField(fields);
    if (!pane.CreateEx(0, NULL, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(4);
    view.SetStockList(&stocks);
    const CRect client(0, 0, 1920, 1080), title(0, 0, 1920, 24);
    if (!view.Create(&pane, &client, &title, 3)) return Fail(5);
    view.Setup(nullptr, &settings);
    view.RefreshRows(2);
    return true;
  }
  // Steps: 1 scenario, 2 region library, 3 colours and style, 4 parent window, 5 view. Returns
  // false so that Init can report and leave in one statement.
  bool Fail(int step) {
    std::fprintf(stderr, "AlertPathBench: set-up step %d failed\n", step);
    return false;
  }
  // The quote service's record of tick i.
  std::array<unsigned char, kVeltAlertTSSize> Tick(int i) const {
    std::array<unsigned char, kVeltAlertTSSize> r{};
    // Goes round the symbols, so at least one code must have been loaded.
    const size_t s = static_cast<size_t>(i) % codes.size();
    const short exch = 1;
    std::memcpy(r.data(), &exch, 2);
    // The code field is 25 bytes padded with spaces; the code is laid over its start without a
    // terminator.
    std::memset(r.data() + 2, ' ', 25);
    std::memcpy(r.data() + 2, LPCSTR(codes[s]), size_t(codes[s].GetLength()));
    // Time as HHMMSS, price within 3 of the reference, volume 1 to 20. Tick 125 gives 90205, the
    // reference + 3, and 6. The minutes wrap after 3,600 ticks.
    const int alert[3] = {90000 + i / 60 % 60 * 100 + i % 60, refs[s] + i % 7 - 3, 1 + i % 20};
    std::memcpy(r.data() + CTSEventHub::kAlertDataOffset, alert, sizeof alert);
    // With an even number of codes, such as the full 100, a given symbol gets the same value here
    // every time.
    r[39] = i % 2 ? '1' : '2';
    return r;
  }
  void Repaint() {
    // UpdateWindow paints an invalidated list before it returns, so the painting falls inside the
    // caller's timing without a message loop.
    for (int k = 0; k < view.GetListCount(); k++) view.GetList(k)->UpdateWindow();
  }

  std::shared_ptr<const sim::Universe> universe;
  HMODULE region = nullptr;
  CColorScheme scheme;
  CSymbolTableMgr tables;
  CLockedStockList stocks;
  std::vector<CString> codes;
  std::vector<int> refs;
  ZEVModeData settings;
  CWnd pane;
  // Declared last, so destroyed first when a failed set-up is deleted, ahead of the pane, settings
  // and stocks it was given.
  ZEVAlertMatchView view;
};

Bench* TheBench() {
  // Set-up runs once; a failure is remembered as null, so later calls skip instead of trying
  // again.
  static Bench* bench = [] {
    auto* b = new Bench;  // lives to the end (windows outlast the benchmarks)
    if (!b->Init()) {
      delete b;
      return static_cast<Bench*>(nullptr);
    }
    return b;
  }();
  return bench;
}

// The drain alone, before the lists paint.
std::vector<double>& DrainOnly() {
  static std::vector<double> v;
  return v;
}

// Drain and repaint together, in ms, gathered across repetitions for the percentiles in main.
std::vector<double>& DrainSamples() {
  static std::vector<double> v;
  return v;
}

void BM_DrainAndRepaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  std::atomic<bool> stop{false};
  std::atomic<long long> sent{0};
  // 5,000 a second: one tick every 200 us.
  std::thread feeder([&] {
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int i = 0; !stop; i++) {
      // The record is a temporary that ends with this call, made on the feeder's thread while the
      // window's thread may be draining.
      b->view.OnAlertTSEvent(b->Tick(i).data());
      sent++;
      // Steps from the last deadline, not from now, so a late tick is caught up and the average
      // rate holds.
      AddNs(next, 200000);
      SleepUntil(next);
    }
  });
  long long drained = 0;
  for (auto _ : state) {
    timespec wake;
    clock_gettime(CLOCK_MONOTONIC, &wake);
    // Counted from now, so the previous repaint adds to the gap: after a 2 ms repaint about 60
    // ticks wait, not 50.
    AddNs(wake, 10000000L);
    SleepUntil(wake);
    const double start = NowMs();
    drained += b->view.TakeWaiting();
    DrainOnly().push_back(NowMs() - start);
    b->Repaint();
    const double ms = NowMs() - start;
    // Manual time, in seconds, keeps the 10 ms sleep out of the result.
    state.SetIterationTime(ms / 1000.0);
    DrainSamples().push_back(ms);
  }
  // The feeder uses these locals by reference and must be joined before they go; destroying a
  // joinable thread would end the program.
  stop = true;
  feeder.join();
  state.counters["per_drain"] = static_cast<double>(drained) / static_cast<double>(state.iterations());
}
// The count is fixed because the library would otherwise choose it from the short manual times,
// while each iteration really lasts over 10 ms.
BENCHMARK(BM_DrainAndRepaint)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_HubDispatchFiveListeners(benchmark::State& state) {
  CountingListener listeners[5];
  for (CountingListener& l : listeners) GetTSEventHub().AddListener(&l);
  unsigned char rec[kVeltAlertTSSize] = {};
  const short exch = 1;
  std::memcpy(rec, &exch, 2);
  std::memcpy(rec + 2, "2330", 4);
  int i = 0;
  for (auto _ : state) {
    // Cycles through 10000 to 10007, so successive records differ.
    const int price = 10000 + (i++ & 7);
    std::memcpy(rec + 31, &price, 4);
    GetTSEventHub().Dispatch(rec, sizeof rec);
  }
  // The hub was given addresses of locals, so they are taken out before the array ends.
  for (CountingListener& l : listeners) GetTSEventHub().RemoveListener(&l);
  // Counts records, not the five listener calls each one causes.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HubDispatchFiveListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_DrainAndRepaint", DrainSamples(), 2);
  // A filter on the command line can leave no samples, and the median and last element need at
  // least one.
  if (!DrainOnly().empty()) {
    std::vector<double> d = DrainOnly();
    std::sort(d.begin(), d.end());
    std::printf("the drain alone: median %.3f ms, max %.3f ms\n", d[d.size() / 2], d.back());
  }
  const double dispatch = reporter.medians["BM_HubDispatchFiveListeners"];
  std::printf("BM_HubDispatchFiveListeners: median %.3f us a record, max %.3f (bar 5 us): %s\n", dispatch,
              reporter.maxima["BM_HubDispatchFiveListeners"], dispatch < 5 ? "met" : "NOT met");
  benchmark::Shutdown();
  return 0;
}
