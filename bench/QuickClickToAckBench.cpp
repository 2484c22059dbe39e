// A double click on the quick-trade ladder's bid column, three ticks below
// the market, to the broker's acknowledgement filed in the window's order
// index (the row then shows the order), confirmation off, headless, over the
// install image's trade carrier: tsWend posting eOrder to the broker's web
// service over HTTPS on loopback. 300 limit orders of 2330.TW. Bar: median
// under 10 ms; the maximum printed. Then the broker's record of one order, as
// a trade notification's look-up answers it, merged into the window's order
// index and its ladder row (300 orders; bar: median under 0.5 ms).
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchWindows.h"
#include "MedianReporter.h"
#include "QTLadderWnd4.h"
#include "QuickTradeDlg3.h"
#include "TradeBenchSession.h"

namespace {

constexpr int kOrders = 300;

struct Env : TradeBenchSession {
  CFrameWnd owner;
  std::unique_ptr<CQuickTradeDlg3> dlg;
  CQuickTradeWnd4* quick = nullptr;
  CDC dc;
  CBitmap bitmap;
  std::vector<double> ms, mergeUs;  // milliseconds, microseconds
};

Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto e = std::make_unique<Env>();
    QuillSimSetCarrier("tsWend");
    QuillSimSetLibraryDir(InstallDir().c_str());  // tsWend and its secrets
    if (StartTradeBenchSession(*e, "QuickClickToAckBench", e->owner, 1200, 700)) return std::unique_ptr<Env>();
    QuillSimBroker()->AddMoney("0012345", 100000000000000LL);
    e->dlg = std::make_unique<CQuickTradeDlg3>(1);
    if (!e->dlg->CreateFor(&e->owner) || !(e->quick = e->dlg->GetQuickTradeWnd())) return std::unique_ptr<Env>();
    CQTModeData mode;
    mode.SetShowCom(1);
    mode.SetStockVol(1);  // the bar's quantity, given again after each order
    mode.SetLastStock("2330.TW", 0);
    e->dlg->OnOpen(&mode);
    e->dlg->ShowWindow(SW_SHOW);
    CQTLadderWnd4* ladder = e->quick->GetLadder();
    if (!ladder || ladder->GetRowCount() < 10) return std::unique_ptr<Env>();
    CRect rc;
    ladder->GetGrid()->GetClientRect(&rc);
    if (!e->dc.CreateCompatibleDC(nullptr) || !e->bitmap.CreateBitmap(rc.Width(), rc.Height(), 1, 32, nullptr))
      return std::unique_ptr<Env>();
    e->dc.SelectObject(&e->bitmap);
    return e;
  }();
  return env.get();
}

void BM_DoubleClickToAcknowledgement(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no quick-trade window");
    return;
  }
  CQTLadderWnd4* ladder = e->quick->GetLadder();
  CQTZephtReportCtrl4* grid = ladder->GetGrid();
  for (auto _ : state) {
    // The rows as they are painted now, and the bid cell three rows below the market (not timed).
    state.PauseTiming();
    ladder->RefreshLadder();
    grid->OnDraw(&e->dc);
    const int row = ladder->GetCurrentRow() + 3;
    CPoint at(-1, -1);
    for (const CQTZephtReportCtrl4::Slot& s : grid->LayoutSlots())
      if (s.nRow == row) at = CPoint(s.rc.left + 38 + 52 + 26, s.rc.CenterPoint().y);
    const int filed = e->quick->GetOrderIndex().GetCount();
    state.ResumeTiming();
    if (at.x < 0) {
      state.SkipWithError("the row is not in view");
      break;
    }
    const long long t = benchwin::NowNs();
    grid->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    grid->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    bool done = false;
    for (int i = 0; i < 200000 && !done; ++i) {
      benchwin::Pump();
      done = e->quick->GetOrderIndex().GetCount() > filed;
    }
    if (!done) {
      state.SkipWithError("the order's acknowledgement did not come");
      break;
    }
    e->ms.push_back((benchwin::NowNs() - t) / 1e6);
  }
}

void BM_OneOrderNoticeMerged(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no quick-trade window");
    return;
  }
  CQTLadderWnd4* ladder = e->quick->GetLadder();
  const int cur = ladder->GetCurrentRow();
  int n = 0;
  for (auto _ : state) {
    QUILLP_QUERYORDER_RECORD r{};
    std::snprintf(r.account, sizeof r.account, "0012345");
    std::snprintf(r.number, sizeof r.number, "N%04d", n);
    std::snprintf(r.symbol, sizeof r.symbol, "2330.TW");
    r.nFlags = 1;
    r.nSide = 1;
    r.cTif = 'R';
    r.dPrice = ladder->GetRowPrice(cur + 3 + n % 5) / 100.0;
    r.nQuantity = 1000;
    r.nRemaining = 1000;
    const long long t = benchwin::NowNs();
    const BOOL merged = e->quick->UpdateOneStock(r, 0);
    e->mergeUs.push_back((benchwin::NowNs() - t) / 1e3);
    if (!merged) {
      state.SkipWithError("the order was not merged");
      break;
    }
    ++n;
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_DoubleClickToAcknowledgement", BM_DoubleClickToAcknowledgement)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kOrders);
  benchmark::RegisterBenchmark("BM_OneOrderNoticeMerged", BM_OneOrderNoticeMerged)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kOrders);
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Env* e = MakeEnv();
  if (!e || e->ms.empty()) return 1;
  PrintAgainstBar("double click to the acknowledgement, over tsWend", e->ms, 10);
  PrintAgainstBar("one order of a trade notification merged (index, ladder row)", e->mergeUs, 500, "us");
  e->dlg->DestroyWindow();
  StopTradeBenchSession(*e, e->owner);
  QuillSimSetCarrier(nullptr);
  QuillSimSetLibraryDir(nullptr);
  return 0;
}
