// A symbol set in a page view of 16 pages with the page set's SyncSymbol on
// (message 1537 to the view): every page built, and only the shown one built
// (the others take the symbol into their settings). Bar: under 1 ms each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MedianReporter.h"
#include "PageDoc.h"
#include "PageLayout.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ToolMgr.h"
#include "zwin/Path.h"

namespace {

const int kKind = 1;
const int kPages = 16;

// Settings that keep the symbol the page view hands them.
class CBenchModeData : public CModeData {
  DECLARE_DYNCREATE(CBenchModeData)

 public:
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int, int) override {
    m_symbol = lpszSymbol;
    return TRUE;
  }
  BOOL GetActiveSymbol(CString& s) override {
    s = m_symbol;
    return !s.IsEmpty();
  }
  CString m_symbol;
};
IMPLEMENT_DYNCREATE(CBenchModeData, CModeData)

// A pane that takes a symbol into its settings.
class CBenchPane : public CPaneWnd {
  DECLARE_DYNCREATE(CBenchPane)

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 513) {
      if (CModeData* data = GetModeData()) data->SetActiveSymbol(reinterpret_cast<LPCSTR>(wParam), 1, 0);
      return 1;
    }
    return CPaneWnd::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(CBenchPane, CPaneWnd)

// Four frames of two tabs (sync group 1, the second tab hidden), one MultiSync.
CPageLayout* BenchPage() {
  auto* layout = new CPageLayout;
  layout->m_size = CSize(800, 600);
  for (int i = 0; i < 4; i++) {
    auto* frame = new CPaneFrameRecord;
    auto* tabs = new CPaneRecordArray;
    for (int t = 0; t < 2; t++) {
      auto* record = new CPaneRecord;
      record->SetRect(CRect(i * 200 + 1, 1, i * 200 + 199, 599));
      record->SetMode(kKind);
      record->SetSyncID(1);
      record->AddModeDataOfKind(kKind);
      tabs->Add(record);
    }
    frame->SetTabs(tabs);
    frame->m_nMultiSync = i == 3;
    layout->m_pFrames[i] = frame;
  }
  layout->m_nPaneNo = 4;
  return layout;
}

struct BenchPageView {
  CWnd main;
  CzephDoc* doc = nullptr;
  CzephView* view = nullptr;  // deletes itself with its window
  CPageViewWnd* page = nullptr;

  explicit BenchPageView(bool bBuildAll) {
    // The page view builds its pages with a tool manager, and pane frames are
    // made only under a colour scheme.
    static CToolMgr tools;
    static CColorScheme scheme;
    static bool loaded = CColorScheme::LoadColorSet(IDR_COLORSET, AfxGetResourceHandle()) && (scheme.LoadStyle(0), true);
    if (!loaded) {
      std::fprintf(stderr, "no colour scheme\n");
      return;
    }
    GetDrawHelperHooks().fnColorScheme = [](CWnd*) { return &scheme; };
    GetPageViewHooks().fnToolMgr = [](CWnd*) { return &tools; };
    CPaneWndClassTable::Register(kKind, RUNTIME_CLASS(CBenchPane));
    GetModeDataClassTable().Register(kKind, RUNTIME_CLASS(CBenchModeData));
    GetPageViewHooks().fnMainFrame = [this](CWnd*) { return &main; };
    main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 820, 620, NULL, NULL);
    CPageSet set;
    for (int i = 0; i < kPages; i++) set.InsertPage(-1, BenchPage());
    set.m_nSyncSymbol = 1;
    doc = new CzephDoc;
    doc->m_bAutoDelete = FALSE;  // deleted here, after its view
    view = new CzephView;
    if (!doc->InitFromPageSet(set) ||
        !view->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &main, AFX_IDW_PANE_FIRST)) {
      std::fprintf(stderr, "no page document\n");
      return;
    }
    doc->AddView(view);
    page = static_cast<CPageViewWnd*>(RUNTIME_CLASS(CPageViewWnd)->CreateObject());
    if (!page->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), view, 1)) {
      page = nullptr;
      std::fprintf(stderr, "no page view\n");
      return;
    }
    page->OnInitialUpdate();
    if (bBuildAll) {
      for (int i = 1; i < kPages; i++) page->SwitchPage(i - 1, i);
      page->SwitchPage(kPages - 1, 0);
    }
    // What is measured must be there: the shown page's four frames, and every
    // page built or only the shown one.
    bool ready = page->GetPaneFrameCount() == 4 && page->GetActivePane();
    for (int i = 0; ready && i < kPages; i++) ready = page->GetPageSplit(i)->IsBuilt() == (bBuildAll || i == 0);
    if (!ready) {
      std::fprintf(stderr, "the page view did not build its pages\n");
      page->DestroyWindow();
      page = nullptr;
    }
  }
  ~BenchPageView() {
    if (page && page->m_hWnd) page->DestroyWindow();
    if (view && view->m_hWnd) view->DestroyWindow();
    delete doc;
    main.DestroyWindow();
    GetPageViewHooks().fnMainFrame = nullptr;
    GetPageViewHooks().fnToolMgr = nullptr;
    GetDrawHelperHooks().fnColorScheme = nullptr;
    CPaneWndClassTable::Register(kKind, nullptr);
    GetModeDataClassTable().Register(kKind, nullptr);
  }
};

void SetSymbolOver16Pages(benchmark::State& state, bool bBuildAll) {
  BenchPageView v(bBuildAll);
  if (!v.page) {
    state.SkipWithError("no page view");
    return;
  }
  const char* symbols[] = {"2330.TW", "2317.TW"};
  int n = 0;
  for (auto _ : state) {
    const LRESULT r = v.page->SendMessage(WM_USER + 513, reinterpret_cast<WPARAM>(symbols[n++ & 1]), 0);
    benchmark::DoNotOptimize(r);
  }
}

void BM_SyncSymbol16PagesBuilt(benchmark::State& state) { SetSymbolOver16Pages(state, true); }
void BM_SyncSymbol16PagesNotBuilt(benchmark::State& state) { SetSymbolOver16Pages(state, false); }
BENCHMARK(BM_SyncSymbol16PagesBuilt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncSymbol16PagesNotBuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  static CWinApp app("PageSymbolsBench");
  // The region library: the colour set and the tab bars' pictures.
  if (HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str()))
    AfxSetResourceHandle(region);
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_SyncSymbol16PagesBuilt", "BM_SyncSymbol16PagesNotBuilt"}) {
    auto it = reporter.medians.find(name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.1f us, bar 1000 us: %s\n", name, it->second, it->second < 1000 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
