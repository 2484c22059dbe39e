// A page of 32 pane frames (8 x 4 over 1280 x 800) in a page view on the
// headless display: its first show, when its frames and panes are made
// (bar: under 40 ms), and switching back to it once built (bar: under 3 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MedianReporter.h"
#include "PageDoc.h"
#include "PageSet.h"
#include "PageView.h"
#include "ToolMgr.h"
#include "zwin/Path.h"

namespace {

using benchwin::NowNs;

// cols x rows frames over cx x cy (bar 2, border 1), one kind-0 tab each.
CPageLayout* Grid(int cols, int rows, int cx, int cy) {
  auto* pLayout = new CPageLayout;
  pLayout->m_size = CSize(cx, cy);
  const int w = cx / cols, h = cy / rows;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      auto* pRecord = new CPaneRecord;
      const int left = c == 0 ? 1 : c * w + 1, right = c == cols - 1 ? cx - 1 : (c + 1) * w - 1;
      const int top = r == 0 ? 1 : r * h + 1, bottom = r == rows - 1 ? cy - 1 : (r + 1) * h - 1;
      pRecord->SetRect(CRect(left, top, right, bottom));
      pLayout->SetRecordAt(-1, pRecord);
      pLayout->m_nPaneNo++;
    }
  return pLayout;
}

// A page view of two pages: page 0 one frame, page 1 the 32 frames (not built).
struct Bench {
  CWnd main;
  CzephDoc* doc = nullptr;
  CzephView* view = nullptr;
  CPageViewWnd* page = nullptr;

  bool Open() {
    static CToolMgr tools;
    // Pane frames are made only under a colour scheme.
    static CColorScheme scheme;
    static bool loaded = CColorScheme::LoadColorSet(IDR_COLORSET, AfxGetResourceHandle()) && (scheme.LoadStyle(0), true);
    if (!loaded) return false;
    GetDrawHelperHooks().fnColorScheme = [](CWnd*) { return &scheme; };
    GetPageViewHooks().fnMainFrame = [this](CWnd*) { return &main; };
    GetPageViewHooks().fnToolMgr = [](CWnd*) { return &tools; };
    if (!main.m_hWnd &&
        !main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, NULL, NULL))
      return false;
    CPageSet set;
    set.InsertPage(-1, Grid(1, 1, 1280, 800));
    set.InsertPage(-1, Grid(8, 4, 1280, 800));
    doc = new CzephDoc;
    doc->m_bAutoDelete = FALSE;
    if (!doc->InitFromPageSet(set)) return false;
    view = new CzephView;
    if (!view->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800), &main, AFX_IDW_PANE_FIRST)) return false;
    doc->AddView(view);
    page = static_cast<CPageViewWnd*>(RUNTIME_CLASS(CPageViewWnd)->CreateObject());
    if (!page->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800), view, 1)) return false;
    page->OnInitialUpdate();
    return page->GetPaneFrameCount() == 1;
  }
  void Close() {
    if (view && view->m_hWnd) view->DestroyWindow();  // with the page view
    delete doc;
    doc = nullptr;
    view = nullptr;
    page = nullptr;
  }
};

void BM_PageFirstShow32(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    if (!b.Open()) {
      state.SkipWithError("no page view");
      return;
    }
    const long long t0 = NowNs();
    b.page->SwitchPage(0, 1);
    ::RedrawWindow(b.page->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
    if (b.page->GetPaneFrameCount() != 32) state.SkipWithError("the page has no 32 frames");
    b.Close();
  }
}
BENCHMARK(BM_PageFirstShow32)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_PageSwitchBack32(benchmark::State& state) {
  Bench b;
  if (!b.Open()) {
    state.SkipWithError("no page view");
    return;
  }
  b.page->SwitchPage(0, 1);
  for (auto _ : state) {
    b.page->SwitchPage(1, 0);
    ::RedrawWindow(b.page->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const long long t0 = NowNs();
    b.page->SwitchPage(0, 1);
    ::RedrawWindow(b.page->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
  }
  if (b.page->GetPaneFrameCount() != 32) state.SkipWithError("the page has no 32 frames");
  b.Close();
}
BENCHMARK(BM_PageSwitchBack32)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  static CWinApp app("PageViewBench");
  // The region library: the tab bar's pictures and texts.
  benchwin::UseRegionLibrary();
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    double bar;
  } bars[] = {{"BM_PageFirstShow32", 40}, {"BM_PageSwitchBack32", 3}};
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.2f ms, bar %.0f ms: %s\n", b.name, it->second, b.bar,
                it->second < b.bar ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
