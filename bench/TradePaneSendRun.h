#pragma once
// The docked trade pane's send, shared by the benches that time it: an order
// from Enter posted to the pane's order form (its 1335 to the frame, the pane
// manager's send through the trading library, the confirmation, the broker's
// answer) to the acknowledgement's order popup that the frame manager's
// ShowActWarnning shows; 1,000 limit orders. The broker's acknowledgement
// report is handed to the order-report receiver as the message service's
// worker hands it (the tagged text the broker's message server sends); the
// receiver's queue, its 1635 and the frame manager's notice are the
// program's own. The confirmation is answered as soon as it shows; the time
// it stays open is not counted.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "FrameMgr.h"
#include "MedianReporter.h"
#include "OrderReportReceiver.h"
#include "Order.h"
#include "TradeBenchSession.h"
#include "TradeOrderForm.h"
#include "TradePaneMgr.h"
#include "TradePane.h"
#include "XTPPopupControl.h"
#include "sim/BrokerLines.h"

namespace panesend {

constexpr int kOrders = 1000;

inline double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The main frame's part: the pane's 1335 goes to the pane manager. As the
// owner of the trading library's confirmation it hears the dialog's loop go
// idle once the dialog shows (WM_ENTERIDLE), and answers it there at once,
// keeping how long it stayed open.
class BenchFrame : public CFrameWnd {
 public:
  CTradePaneMgr panes;
  int answered = 0;
  int sentOk = 0;
  double answeredAt = 0;
  bool armed = false;
  double shownAt = 0, closedAt = 0;
  void Arm() {
    armed = true;
    shownAt = closedAt = 0;
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_ENTERIDLE && wp == MSGF_DIALOGBOX && armed && lp && ::IsWindowVisible(reinterpret_cast<HWND>(lp))) {
      armed = false;
      shownAt = NowMs();
      ::SendMessageA(reinterpret_cast<HWND>(lp), WM_COMMAND, IDOK, 0);
      closedAt = NowMs();
      return 0;
    }
    if (msg == WM_TRADE_ACTION) {
      const LRESULT r = panes.OnTradeAction(static_cast<int>(wp), lp);
      answeredAt = NowMs();
      ++answered;
      if (r) ++sentOk;
      return r;
    }
    return CFrameWnd::WindowProc(msg, wp, lp);
  }
};

struct Env : TradeBenchSession {
  BenchFrame frame;
  CFrameMgr mgr;
  COrderReportReceiver receiver;
  int subscription = 0;
  CTradeOrderForm* form = nullptr;
  std::vector<double> ms;
};

// The bench's name and the trading library's carrier of its orders.
inline const char* g_name = "TradePaneSendBench";
inline const char* g_carrier = nullptr;  // the direct one

inline Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto e = std::make_unique<Env>();
    QuillSimSetCarrier(g_carrier);
    QuillSimSetLibraryDir(g_carrier ? InstallDir().c_str() : nullptr);  // tsWend and its secrets
    if (StartTradeBenchSession(*e, g_name, e->frame, 1200, 700)) return std::unique_ptr<Env>();
    auto fail = [](int step) {
      std::fprintf(stderr, "%s: set-up step %d failed\n", g_name, step);
      return std::unique_ptr<Env>();
    };
    QuillSimBroker()->AddMoney("0012345", 100000000000000LL);
    // The frame manager's order popups, in the popup style.
    CFrameMgr::SetAppId("TRADEPANEBENCH");
    if (!e->mgr.CreateMgr()) return fail(10);
    CFrameMgr::PopupProfile profile;
    profile.actReportAuto = [] { return 0x02; };
    profile.actReportWarn = [] { return 0x03; };
    profile.actReportStyle = [] { return 0; };
    profile.showPopup = [] { return 1; };
    e->mgr.SetPopupProfile(profile);
    if (!e->receiver.Create(&e->mgr)) return fail(13);
    OrderReportHooks hooks;
    Env* env = e.get();
    hooks.notice = [env](const COrder& order) { env->mgr.OnOrderReport(&order); };
    e->receiver.SetHooks(std::move(hooks));
    e->receiver.UpdateActiveService();
    // The broker's acknowledgements, as its message server tells them.
    e->subscription = QuillSimBroker()->Subscribe([env](const sim::BrokerEvent& ev) {
      if (ev.kind != sim::BrokerEvent::Kind::Accepted || ev.account != "0012345") return;
      const std::string text = sim::TaggedReport(env->market->GetUniverse(), "ORDR", ev.account, ev.order,
                                                 sim::report::kAccepted, ev.order.request.quantity, 0, 0, ev.timeMs);
      env->receiver.QueueReport(0, "demo", ev.account.c_str(), text.c_str());
    });
    CTradePaneMgr::BarProps props;
    props.load = [](int, int& visible, int&) { visible = 1; };
    if (!e->frame.panes.CreateTradePanes(&e->frame, props) || !e->frame.panes.ActivateTradePane(CTradePaneMgr::kFirstPane))
      return fail(11);
    CTradeBar* bar = e->frame.panes.FindTradePane(CTradePaneMgr::kFirstPane)->GetTradeBar();
    e->form = bar ? bar->GetActiveOrderForm() : nullptr;
    if (!e->form || !e->form->SetSymbol("2330.TW")) return fail(12);
    // A limit order that rests: the fifth bid.
    const sim::Symbol* s = e->market->GetUniverse().FindSymbol("2330.TW");
    const int32_t price = e->market->QuoteAt(s->index, QuillSimBroker()->Now()).bid[4].price;
    e->form->SetSide('B');
    e->form->SetPrice(price / std::pow(10.0, s->decimals));
    e->form->SetVolume(1);
    return e;
  }();
  return env.get();
}

inline void BM_PaneEnterToAcknowledgement(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no trade pane");
    return;
  }
  CWnd* price = e->form->GetDlgItem(CTradeOrderForm::IDC_PRICE);
  for (auto _ : state) {
    const size_t popups = e->mgr.GetOrderPopups().size();
    const size_t orders = QuillSimBroker()->Orders("0012345").size();
    e->frame.Arm();
    const double t = NowMs();
    ::PostMessageA(price->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageA(price->GetSafeHwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
    bool done = false;
    for (int i = 0; i < 200000 && !done; ++i) {
      tradetest::PumpTranslated();
      done = e->mgr.GetOrderPopups().size() > popups;
    }
    const double shown = NowMs();
    if (!done || QuillSimBroker()->Orders("0012345").size() != orders + 1 || e->frame.shownAt == 0) {
      state.SkipWithError("the order's acknowledgement popup did not show");
      break;
    }
    e->ms.push_back(shown - t - (e->frame.closedAt - e->frame.shownAt));
    // Closed again (not timed), so the popups do not pile up.
    state.PauseTiming();
    e->mgr.GetOrderPopups().back()->Close();
    for (int i = 0; i < 100; ++i) tradetest::PumpTranslated();
    state.ResumeTiming();
  }
}
// Runs the bench as `name` over `carrier` (null: the direct one); what is
// measured and its bars go in the closing line (a p99 bar of 0: none).
inline int Run(int argc, char** argv, const char* name, const char* carrier, const char* what, double medianBar,
               double p99Bar) {
  g_name = name;
  g_carrier = carrier;
  benchmark::RegisterBenchmark("BM_PaneEnterToAcknowledgement", BM_PaneEnterToAcknowledgement)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kOrders);
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Env* e = MakeEnv();
  if (!e || e->ms.empty()) return 1;
  std::vector<double> l = e->ms;
  std::sort(l.begin(), l.end());
  const double median = l[l.size() / 2], p99 = l[std::min(l.size() - 1, l.size() * 99 / 100)];
  const bool met = median < medianBar && (p99Bar <= 0 || p99 < p99Bar);
  char bars[64];
  if (p99Bar > 0) std::snprintf(bars, sizeof bars, "bars %.0f and %.0f ms", medianBar, p99Bar);
  else std::snprintf(bars, sizeof bars, "bar %.0f ms", medianBar);
  std::printf("\n%s, %zu limit orders: median %.2f ms, p99 %.2f ms, max %.2f ms (%s): %s\n", what, l.size(), median,
              p99, l.back(), bars, met ? "met" : "MISSED");
  QuillSimBroker()->Unsubscribe(e->subscription);
  e->frame.panes.SavePaneState();
  e->receiver.DestroyWindow();
  e->mgr.DestroyPopupObjects();
  e->mgr.DestroyWindow();
  StopTradeBenchSession(*e, e->frame);
  QuillSimSetCarrier(nullptr);
  QuillSimSetLibraryDir(nullptr);
  return met ? 0 : 2;
}

}  // namespace panesend
