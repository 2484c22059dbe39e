// An order sent from the docked trade pane (6600) to the simulated broker's
// acknowledgement, headless over the direct carrier: 1,000 limit orders,
// each from Enter posted to the pane's order form (its 1335 to the frame,
// the pane manager's send through the trading library, the confirmation,
// the broker's answer) to the answered order back in the frame. The
// confirmation is answered as soon as it shows; the time it stays open is
// not counted. Bar: median under 5 ms, p99 under 20 ms; the maximum printed.
// The acknowledgement's pop-up (the order report through the message
// service to the frame manager's card) is not part of this run.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "MedianReporter.h"
#include "Order.h"
#include "TradeBenchSession.h"
#include "TradeOrderForm.h"
#include "TradePaneMgr.h"

namespace {

constexpr int kOrders = 1000;

double NowMs() {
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
  CTradeOrderForm* form = nullptr;
  std::vector<double> ms;
};

Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto e = std::make_unique<Env>();
    if (StartTradeBenchSession(*e, "TradePaneSendBench", e->frame, 1200, 700)) return std::unique_ptr<Env>();
    auto fail = [](int step) {
      std::fprintf(stderr, "TradePaneSendBench: set-up step %d failed\n", step);
      return std::unique_ptr<Env>();
    };
    QuillSimBroker()->AddMoney("0012345", 100000000000000LL);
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

void BM_PaneEnterToAcknowledgement(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no trade pane");
    return;
  }
  CWnd* price = e->form->GetDlgItem(CTradeOrderForm::IDC_PRICE);
  for (auto _ : state) {
    const int before = e->frame.sentOk;
    const size_t orders = QuillSimBroker()->Orders("0012345").size();
    e->frame.Arm();
    const double t = NowMs();
    ::PostMessageA(price->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageA(price->GetSafeHwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
    bool done = false;
    for (int i = 0; i < 200000 && !done; ++i) {
      tradetest::PumpTranslated();
      done = e->frame.sentOk == before + 1;
    }
    if (!done || QuillSimBroker()->Orders("0012345").size() != orders + 1 || e->frame.shownAt == 0) {
      state.SkipWithError("the order was not acknowledged");
      break;
    }
    e->ms.push_back(e->frame.answeredAt - t - (e->frame.closedAt - e->frame.shownAt));
  }
}
BENCHMARK(BM_PaneEnterToAcknowledgement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kOrders);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Env* e = MakeEnv();
  if (!e || e->ms.empty()) return 1;
  std::vector<double> l = e->ms;
  std::sort(l.begin(), l.end());
  const double median = l[l.size() / 2], p99 = l[std::min(l.size() - 1, l.size() * 99 / 100)];
  const bool met = median < 5.0 && p99 < 20.0;
  std::printf("\nEnter in the docked pane to the broker's acknowledgement, %zu limit orders: median %.2f ms, p99 %.2f ms, "
              "max %.2f ms (bars 5 and 20 ms): %s\n",
              l.size(), median, p99, l.back(), met ? "met" : "MISSED");
  e->frame.panes.SavePaneState();
  StopTradeBenchSession(*e, e->frame);
  return met ? 0 : 2;
}
