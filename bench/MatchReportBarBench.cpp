// The match report bar on the headless display, over the install image's
// market: a burst of 1,000 execution lines (securities and futures, some of
// two legs) in one 1144 kind 3 into a list already holding 300, parsed,
// inserted and the bar repainted (bar 10 ms); one new line to the repainted
// bar (bar 0.5 ms).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <time.h>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "FakeStockMgr.h"
#include "MatchReportBarWnd.h"
#include "MedianReporter.h"
#include "MsgSymbolLines.h"
#include "ScenarioMarket.h"

namespace {

constexpr int kHeld = 300, kBurst = 1000;
constexpr const char* kCodes[] = {"2330", "2317", "2454", "2303", "2882", "2412", "1301", "2002"};

// The order-routing login and the followed account, as the bar asks them.
class RoutingMgr : public pagetest::CFakeStockMgr {
 public:
  // Keys 0 to 2 give an item and TRUE; any other key gives an empty item and FALSE. The item for
  // key 1 is the message id that Bar::Init puts in its set.
  BOOL GetOrloLoginInfo(CString& item, CString& branch, int key, BOOL) override {
    branch = "9A";
    item = key == 0 ? CString("SIMS") : key == 1 ? CString("9A95") : key == 2 ? CString("F021000") : CString();
    return key >= 0 && key <= 2;
  }
  BOOL IsMatchReportAccount(LPCSTR a) const override { return CString(a) == "0012345"; }
  BOOL UpdateMessageSubscriptions(const CStringArray&, const CStringArray&, int, int) override { return TRUE; }
};

// Builds a 77-character fixed-width line; the widths and their order are the format, so they must
// not shift. The sequence number picks the side and code: 6 gives S, 1301 and 10006, while 7 gives
// B, 2002 and 10007.
std::string StockLine(int seq, int hhmmss) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "1001%-7s%05d00%c%-6s%08d%08d%14s%08d%06d%08d", "0012345", seq % 100000,
                seq % 3 ? 'B' : 'S', kCodes[seq % 8], 10000 + seq % 500, 1000, "", 20260105, hhmmss, seq);
  return buf;
}

// Writes fields at fixed offsets into 94 blanks. Each put replaces as many characters as it
// writes, so the length holds; the last one fills 80 to 93. Without a second leg, columns 42 to 62
// stay blank.
std::string FutLine(int seq, int hhmmss, bool twoLegs) {
  std::string s(94, ' ');
  const auto put = [&s](size_t off, const std::string& v) { s.replace(off, v.size(), v); };
  char t[32];
  put(0, "11F88");
  put(5, "0012345");
  put(12, "F0001B L0");
  put(21, "TXFA6");
  put(31, "B");
  put(32, "0000180000");
  if (twoLegs) {
    put(42, "TXFB6");
    put(52, "S");
    put(53, "0000179000");
  }
  put(63, "000000001");
  put(72, "20260105");
  std::snprintf(t, sizeof t, "%06d%08d", hhmmss, seq);
  put(80, t);
  return s;
}

// Turns a count of seconds after 09:00:00 into hhmmss: 3725 gives 90000 + 200 + 5 + 10000 =
// 100205. Later lines therefore never carry an earlier time.
int Time(int i) { return 90000 + (i / 60 % 60) * 100 + i % 60 + i / 3600 * 10000; }

// Members are destroyed in reverse order, so the bar's window goes before its parent, and the
// manager that the hook points to goes last.
struct Bar {
  RoutingMgr mgr;
  CWnd parent;
  CMatchReportBarData frame;
  CMatchReportBarWnd wnd;
  CMsgSymbolLines set;
  int next = 0;

  bool Init() {
    // The hook keeps this object's address, so a Bar must not move while the hook is set. It is
    // set first so that lookups made during creation already find the manager.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &mgr; };
    if (!parent.CreateEx(0, NULL, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 140, NULL, NULL)) return false;
    CStringArray a;
    a.Add("0012345");
    frame.SetAccounts(&a);
    frame.SetBrokerID("SIMS");
    frame.m_nRows = 5;
    if (!wnd.Create(WS_VISIBLE, CRect(0, 0, 1920, 140), &parent) || !wnd.GetList()) return false;
    wnd.SetFrameSettings(&frame);
    wnd.InitColumns();
    wnd.ApplySettings(&frame);
    // These must agree with what RoutingMgr answers: the item for key 1 and the followed account.
    set.strMsgID = "9A95";
    set.strMsgKey = "0012345";
    return true;
  }
  // The subscription's next rows as one 1144 of that kind, and the repaint.
  void Send(int kind, const std::vector<std::string>& rows) {
    // Marks where the new rows begin, so it is taken before they are appended. A burst after a
    // refill gives first 300, count 1000 and 1300 rows in all.
    set.nFirstChanged = static_cast<int>(set.rows.size());
    for (const std::string& r : rows) set.rows.push_back(r.c_str());
    set.nChangedCount = static_cast<int>(rows.size());
    wnd.SendMessage(WM_USER + 120, kind, reinterpret_cast<LPARAM>(&set));
    // RDW_UPDATENOW paints within the call, which puts the repaint inside the callers' timing.
    wnd.GetList()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  // Numbering runs on from the previous call. Every fourth line is a futures line and every second
  // one of those has two legs, so a burst of 1,000 holds 250 futures lines, 125 of them with two
  // legs.
  std::vector<std::string> Lines(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; i++, next++)
      v.push_back(next % 4 == 3 ? FutLine(next, Time(next), next % 8 == 7) : StockLine(next, Time(next)));
    return v;
  }
  // The list full again: 300 executions, older than the next ones.
  void Refill() {
    // The list and the row set are emptied together and numbering restarts, so the 300 rows go out
    // as a fresh set with first row 0.
    wnd.GetList()->ClearRecords();
    set.rows.clear();
    next = 0;
    std::vector<std::string> v;
    for (int i = 0; i < kHeld; i++, next++) v.push_back(StockLine(next, Time(next)));
    Send(3, v);
  }
};

std::unique_ptr<Bar> g_bar;
std::vector<double> g_burst, g_one;

double NowMs() { return benchwin::NowNs() / 1e6; }

// Refills before each burst, since the one before left its lines behind. The samples come from its
// own clock around Send, and main prints those instead of the reporter's figures.
void BM_BurstIntoAFullList(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    g_bar->Refill();
    const std::vector<std::string> burst = g_bar->Lines(kBurst);
    state.ResumeTiming();
    const double t0 = NowMs();
    g_bar->Send(3, burst);
    g_burst.push_back(NowMs() - t0);
  }
  state.counters["held"] = g_bar->wnd.GetList()->GetItems().GetCount();
}
BENCHMARK(BM_BurstIntoAFullList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Refills once only, so the set grows by a row per iteration, from 300 to 500 over the 200.
// Samples are turned into microseconds to match the unit main prints.
void BM_OneNewLine(benchmark::State& state) {
  g_bar->Refill();
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> one = g_bar->Lines(1);
    state.ResumeTiming();
    const double t0 = NowMs();
    g_bar->Send(2, one);
    g_one.push_back((NowMs() - t0) * 1000.0);
  }
}
BENCHMARK(BM_OneNewLine)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);
  if (!AttachScenarioMarket(100000)) {
    std::fprintf(stderr, "no scenario at %s\n", ScenarioPath().c_str());
    return 1;
  }
  benchwin::UseRegionLibrary();
  g_bar = std::make_unique<Bar>();
  if (!g_bar->Init()) {
    std::fprintf(stderr, "the bar could not be set up\n");
    return 1;
  }
  // One repetition yields no median aggregate; the printed medians come from the samples gathered
  // in g_burst and g_one.
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar("a burst of 1,000 lines into a full list of 300 (parse, insert, repaint)", g_burst, 10);
  PrintAgainstBar("one new line to the repainted bar", g_one, 500, "us");
  // Destroyed here, not at exit, so the windows go while the hook and the market are still in
  // place.
  g_bar.reset();
  GetModeDataHooks().fnStockMgr = nullptr;
  VeltAttachMarket(nullptr);
  benchmark::Shutdown();
  return 0;
}
