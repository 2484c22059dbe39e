// The toolkit's bars and panes on the headless display: a main frame's menu
// bar and 14 toolbars (150 controls, captions and icons) painted on a memory
// DC the frame's size, and the docking layout of the help pane and 20 trade
// panes (with the report pane) recalculated. Bars: under 5 ms and under 2 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <afxext.h>

#include <XTPDockingPaneManager.h>
#include <XTPFrameWnd.h>
#include <XTPImageManager.h>
#include <XTPToolBar.h>

#include "MedianReporter.h"

namespace {

struct BarsFrame {
  CXTPFrameWnd* frame = nullptr;
  CWnd view;
  CStatusBar status;

  BarsFrame() {
    frame = new CXTPFrameWnd;
    frame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 900));
    view.Create(AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST);
    frame->InitCommandBars();
    frame->GetCommandBars()->EnableDocking();
    status.Create(frame);
    static const UINT ind[] = {0};
    status.SetIndicators(ind, 1);
  }
  ~BarsFrame() {
    frame->DestroyWindow();
    delete frame;
  }
};

// The menu bar of nine menus and 14 toolbars: 141 buttons, every third with
// a caption, the others with an icon.
void BuildBars(CXTPCommandBars* bars) {
  CXTPMenuBar* menu = bars->SetMenu("PELO Menu", 0);
  const char* tops[] = {"檔案(&F)", "報價(&Q)", "技術(&T)", "新聞(&N)", "交易(&D)", "工具(&O)", "視窗(&W)", "說明(&H)",
                        "版面(&L)"};
  for (int i = 0; i < 9; i++) menu->GetControls()->Add(xtpControlPopup, 6450 + i)->SetCaption(tops[i]);
  HICON icon = ::LoadIconA(NULL, IDI_APPLICATION);
  for (int b = 0; b < 14; b++) {
    CXTPToolBar* bar = bars->Add("bar", b < 10 ? xtpBarTop : (b < 12 ? xtpBarLeft : xtpBarBottom));
    bar->SetBarID(UINT(6990 + b));
    const int n = b < 1 ? 15 : 9;
    for (int i = 0; i < n; i++) {
      int id = 10000 + b * 100 + i;
      CXTPControl* c = bar->GetControls()->Add(xtpControlButton, id);
      c->SetCaption("按鈕");
      if (i % 3 == 0) {
        c->SetStyle(xtpButtonCaption);
      } else {
        XTPImageManager()->SetIcon(icon, UINT(id), CSize(16, 16));
      }
      c->SetBeginGroup(i == 4);
    }
  }
  bars->RecalcFrameLayout();
}

BarsFrame* g_bars = nullptr;

void BM_PaintMenuBarAnd14ToolBars(benchmark::State& state) {
  CXTPCommandBars* bars = g_bars->frame->GetCommandBars();
  CRect client;
  g_bars->frame->GetClientRect(&client);
  CClientDC screen(g_bars->frame);
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
  CBitmap* old = mem.SelectObject(&bmp);
  int controls = 0;
  for (int i = 0; i < bars->GetCount(); i++) controls += bars->GetAt(i)->GetControls()->GetCount();
  for (auto _ : state) {
    for (int i = 0; i < bars->GetCount(); i++) {
      CXTPToolBar* bar = bars->GetAt(i);
      CRect rc;
      bar->GetWindowRect(&rc);
      g_bars->frame->ScreenToClient(&rc);
      mem.SetViewportOrg(rc.left, rc.top);
      bar->DrawCommandBar(&mem, CRect(0, 0, rc.Width(), rc.Height()));
    }
    mem.SetViewportOrg(0, 0);
  }
  mem.SelectObject(old);
  state.counters["controls"] = controls;
}
BENCHMARK(BM_PaintMenuBarAnd14ToolBars)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PanesFrame {
  CFrameWnd* frame = nullptr;
  CWnd view;
  CXTPDockingPaneManager panes;
  CWnd windows[22];

  PanesFrame() {
    frame = new CFrameWnd;
    frame->Create(NULL, "panes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 900));
    LPCSTR cls = AfxRegisterWndClass(0);
    view.Create(cls, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST);
    panes.InstallDockingPanes(frame);
    panes.SetTheme(xtpPaneThemeOffice2003);
    for (CWnd& w : windows) w.Create(cls, NULL, WS_CHILD, CRect(0, 0, 0, 0), frame, 0);
    // The help pane at the left, the trade panes at the right as tabs of one
    // place, one of them across below, and the report pane at the bottom.
    CXTPDockingPane* help = panes.CreatePane(6704, CRect(0, 0, 260, 700), xtpPaneDockLeft);
    help->Attach(&windows[0]);
    CXTPDockingPane* first = nullptr;
    for (int i = 0; i < 20; i++) {
      CXTPDockingPane* p = panes.CreatePane(6600 + i, CRect(0, 0, 300, 400), xtpPaneDockRight,
                                            i == 19 ? first : nullptr);
      p->SetTitle("交易");
      p->Attach(&windows[1 + i]);
      if (!first) first = p;
      else if (i < 19) panes.AttachPane(p, first);
    }
    panes.CreatePane(6703, CRect(0, 0, 600, 180), xtpPaneDockBottom)->Attach(&windows[21]);
  }
  ~PanesFrame() {
    frame->DestroyWindow();
    delete frame;
  }
};

PanesFrame* g_panes = nullptr;

void BM_DockingLayoutHelpAnd20TradePanes(benchmark::State& state) {
  // The frame's width changes each time, so every place moves (the resize
  // itself is counted too: it is what asks for the layout).
  int i = 0;
  for (auto _ : state) {
    g_panes->frame->SetWindowPos(NULL, 0, 0, 1280 - (i++ & 1) * 40, 900, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    g_panes->frame->RecalcLayout();
  }
  state.counters["panes"] = g_panes->panes.GetPaneCount();
}
BENCHMARK(BM_DockingLayoutHelpAnd20TradePanes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  g_bars = new BarsFrame;
  BuildBars(g_bars->frame->GetCommandBars());
  g_panes = new PanesFrame;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    const char* what;
    double bar;
  } bars[] = {{"BM_PaintMenuBarAnd14ToolBars", "menu bar and 14 toolbars painted", 5},
              {"BM_DockingLayoutHelpAnd20TradePanes", "help pane and 20 trade panes laid out", 2}};
  std::printf("\n");
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.3f ms, bar %.0f ms: %s\n", b.what, it->second, b.bar,
                it->second < b.bar ? "met" : "MISSED");
  }
  delete g_panes;
  delete g_bars;
  benchmark::Shutdown();
  return 0;
}
