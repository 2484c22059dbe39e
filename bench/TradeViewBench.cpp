// A trade-kind switch in the trade view container on the headless display:
// the 8 views of the kind shown store their settings into the trade layout
// and go, then the next kind's 8 views are made and read theirs (bar: under
// 10 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include "GroupDoc.h"
#include "MedianReporter.h"
#include "TradeLayout.h"
#include "TradeView.h"
#include "ViewBase.h"
#include "XTPPropExchange.h"

namespace {

using benchwin::NowNs;

// A view with a few settings of its own.
class CBenchTradeView : public CViewBase {
  DECLARE_DYNCREATE(CBenchTradeView)

 public:
  void DoPropExchange(CXTPPropExchangeXMLNode* pNode) override {
    PX_Int(pNode, "Shown", m_nShown, 0);
    PX_String(pNode, "Account", m_strAccount, "0012345");
    PX_Int(pNode, "SortColumn", m_nSort, 0);
  }
  void OnInitialUpdate() override { ++m_nShown; }
  int m_nShown = 0, m_nSort = 0;
  CString m_strAccount;
};
IMPLEMENT_DYNCREATE(CBenchTradeView, CViewBase)

std::string Layout() {
  std::string xml = "<GroupDocs>";
  for (int group : {500, 501}) {
    xml += "<GroupDoc ID=\"" + std::to_string(group) + "\" ViewCount=\"8\" PreCreate=\"1\">";
    for (int i = 0; i < 8; ++i)
      xml += "<View-" + std::to_string(i) + " Class=\"CBenchTradeView\" Description=\"V" + std::to_string(i) + "\"/>";
    xml += "</GroupDoc>";
  }
  return xml + "</GroupDocs>";
}

class CHostFrame : public CFrameWnd, public ITradeViewHost {
 public:
  CHostFrame() : layout(TRUE) {}
  void SetTradeView(CZephtView* pView) override { view = pView; }
  CTradeLayout* GetTradeLayout(LPCSTR) override { return &layout; }
  CString GetTradeServiceId() override { return ""; }
  CGroupDocMap* GetTradeGroupMap() override { return &groups; }
  ITradeAppPropStore* GetTradeAppPropStore() override { return nullptr; }
  void UpdateTradeTitle() override {}
  CTradeLayout layout;
  CGroupDocMap groups;
  CZephtView* view = nullptr;
};

void Pump() {
  MSG m;
  while (::PeekMessage(&m, NULL, 0, 0, PM_REMOVE)) ::DispatchMessage(&m);
}

void BM_TradeKindSwitch8(benchmark::State& state) {
  // The views are forms of the region library's templates.
  static HMODULE region = ::LoadLibraryA((InstallDir() + "/zephVersion.so").c_str());
  if (!region) {
    state.SkipWithError("no region library");
    return;
  }
  AfxSetResourceHandle(region);
  CHostFrame host;
  if (!host.layout.LoadFromString(Layout().c_str()) ||
      !host.Create(NULL, "trade", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 800))) {
    state.SkipWithError("no host");
    return;
  }
  auto* view = new CZephtView;  // deletes itself with its window
  if (!view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 780), &host, AFX_IDW_PANE_FIRST, nullptr)) {
    state.SkipWithError("no trade view");
    return;
  }
  view->OnInitialUpdate();
  view->SelectTradeKind(0);
  Pump();
  int kind = 0;
  for (auto _ : state) {
    kind = 1 - kind;
    const long long t0 = NowNs();
    view->SelectTradeKind(kind);
    Pump();
    state.SetIterationTime(double(NowNs() - t0) / 1e9);
  }
  if (view->GetTabCount() != 8 || !view->GetTabView(7)) state.SkipWithError("the kind has no 8 views");
  host.DestroyWindow();
}
BENCHMARK(BM_TradeKindSwitch8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  static CWinApp app("TradeViewBench");
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto it = reporter.medians.find("BM_TradeKindSwitch8");
  if (it != reporter.medians.end())
    std::printf("BM_TradeKindSwitch8: median %.3f ms, bar 10 ms: %s\n", it->second, it->second < 10 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
