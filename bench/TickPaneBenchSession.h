#pragma once
// The tick benches' session: the scenario market replaying a day of trades,
// the proxy and the symbol table on it, the region library and colour set 141,
// the tick children's classes, and a single-symbol pane of 1920 x 1080 on the
// headless display. The proxy's notices reach the stock cache, then the pane;
// with `timedChart` set, a trade's time from the pane's notice to that chart
// painted is `lastTradeMs`. A bench with other needs sets `onNotice`. A bench
// loads the universe, builds its replay text, starts the market, sets the
// pane's settings and makes it.
#include <afxwin.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <random>
#include <memory>
#include <string>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FakeStockMgr.h"
#include "ModeData.h"
#include "ScenarioPaneBench.h"
#include "TickChartWnd.h"
#include "TickChildClasses.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace tickbench {

inline double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// A replayed day of 2330.TW: nTrades trades on whole ticks (950 to 999) from
// 09:00 to 13:30; nLastStart gets the second of the trade 1,000 before the end.
inline std::string ReplayWholeTickDay(int nDate, int nTrades, unsigned nSeed, int& nLastStart) {
  std::mt19937 rng(nSeed);
  std::string text;
  text.reserve(static_cast<size_t>(nTrades) * 40);
  int price = 980;
  const double gap = (4.5 * 3600.0 - 1) / nTrades;
  for (int i = 0; i < nTrades; i++) {
    const int ms = static_cast<int>(i * gap * 1000);
    const int secs = 9 * 3600 + ms / 1000;
    price = std::clamp(price + static_cast<int>(rng() % 3) - 1, 950, 999);  // whole-unit ticks below 1000
    char line[80];
    std::snprintf(line, sizeof line, "%d %02d%02d%02d.%03d 2330.TW %d.00 %d %c\n", nDate, secs / 3600,
                  secs / 60 % 60, secs % 60, ms % 1000, price, 1 + static_cast<int>(rng() % 20), rng() % 2 ? 'B' : 'S');
    text += line;
    if (i == nTrades - 1000) nLastStart = secs;
  }
  return text;
}

class BenchPane : public CTickPaneWnd {
 public:
  CTickModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == CTickModeData::kPaneKind ? &data : nullptr; }
  // The pane asks after a trade whether the title's figures changed: that
  // message is handled within the timed part, as the program's loop would.
  void RunTitleCheck() {
    MSG m;
    while (::PeekMessageA(&m, m_hWnd, kTitleCheckMsg, kTitleCheckMsg, PM_REMOVE)) ::DispatchMessageA(&m);
  }
};

class Session {
 public:
  explicit Session(const char* name) : m_name(name) {}

  bool Fail(int step) const {
    std::fprintf(stderr, "%s: set-up step %d failed\n", m_name, step);
    return false;
  }
  bool LoadUniverse() {
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    return universe ? true : Fail(1);
  }
  // Replays the text on the date, the clock at its 09:00; the proxy, the
  // symbol table, the region library, the colours and the children's classes.
  bool StartMarket(const std::string& text, const char* replayName, int date) {
    sim::LoadProblems problems;
    market = std::make_shared<sim::Market>(universe);
    if (!market->LoadReplayText(text, replayName, problems) || !problems.empty()) {
      for (const sim::LoadProblem& p : problems) std::fprintf(stderr, "%s\n", sim::FormatProblem(p).c_str());
      return Fail(7);
    }
    market->GetClock().SetStepped(sim::Clock::LocalToMs(date, 90000, 480));
    market->Step();
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    // The settings check a symbol's type with the stock manager, as the program's does.
    for (const sim::Symbol& s : universe->Symbols()) stock.symbolTypes[s.id] = s.typeCode;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    if (const int step = LoadRegionDrawing(region, scheme)) return Fail(step);
    GetTickChartHooks().fnMaxMonitorWidth = [] { return 1920; };
    RegisterTickChildClasses();
    RegisterTickChartClasses();
    Current() = this;
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "TickPaneBenchNotify";
    RegisterClassA(&wc);
    notify = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!VeltSInit(notify, 1, "app", "", 3)) return Fail(4);
    pane.data.SetFontSize(15);
    pane.data.SetTextFontFace("Arial");
    pane.data.SetDigitFontFace("Arial");
    return true;
  }
  // The installation's child kinds of every symbol type (the program reads
  // them from its configuration); without them the pane makes no child.
  static void ConfigureKinds(const char* kinds) {
    GetTickChildHooks().fnSymbolTickModes = [k = CString(kinds)](CWnd*, int, int, CString& strKinds) {
      strKinds = k;
      return TRUE;
    };
  }
  // The pane with the settings given meanwhile.
  bool MakePane() {
    if (!pane.CreateEx(0, NULL, "tickPane", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(5);
    pane.InitPane();
    return true;
  }

  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  // Moves the market on and hands what it revealed to the pane.
  void Advance(int seconds, int stepMs = 10000) {
    for (long long t = 0; t < seconds * 1000LL; t += stepMs) {
      market->GetClock().Advance(stepMs);
      market->Step();
    }
    VeltSimFlush(5000);
    Pump();
  }
  // A tenth of a second at a time: trades come one by one.
  void AdvanceToNextTrade() {
    market->GetClock().Advance(100);
    market->Step();
    VeltSimFlush(5000);
    Pump();
  }

  // Steps to the next trade the pane timed: its time (ms).
  double TimeNextTrade() {
    lastTradeMs = -1;
    while (lastTradeMs < 0) AdvanceToNextTrade();
    return lastTradeMs;
  }

  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  HWND notify = nullptr;
  BenchPane pane;
  pagetest::CFakeStockMgr stock;
  CWnd* timedChart = nullptr;
  double lastTradeMs = 0;
  // Each decoded notice in place of the path above.
  std::function<void(HWND hNotify, int nKind, const unsigned char* pRecord)> onNotice;

 private:
  static Session*& Current() {
    static Session* current = nullptr;
    return current;
  }
  static LRESULT CALLBACK NotifyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Session* s = Current();
    if (msg != WM_DATA_NOTIFY || !s) return DefWindowProcA(h, msg, wp, lp);
    unsigned char rec[kVeltNotifySize];
    int kind = -1;
    if (!VeltGetNotify(lp, rec, &kind)) return 0;
    if (s->onNotice) {
      s->onNotice(h, kind, rec);
      return 0;
    }
    zephStockVeltSDataNotify(h, kind, rec);
    if (!s->pane.m_hWnd) return 0;
    const double start = NowMs();
    s->pane.DispatchNotify(kind, rec);
    if (s->timedChart && s->timedChart->m_hWnd) {
      s->timedChart->UpdateWindow();
      if (kind == 4) s->lastTradeMs = NowMs() - start;
    }
    return 0;
  }

  const char* m_name;
};

// The bench B made and set up once (see SetUpBenchOnce).
template <class B>
B* SetUpOnce() {
  return SetUpBenchOnce<B>();
}

}  // namespace tickbench

// `b`, the bench B set up once; a benchmark without it is skipped.
#define TICK_BENCH_OR_SKIP(B)                 \
  B* b = tickbench::SetUpOnce<B>();           \
  if (!b) {                                   \
    state.SkipWithError("set-up failed");     \
    return;                                   \
  }
