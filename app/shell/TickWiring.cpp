// The single-symbol pane's children in the program: their classes by kind,
// the performance log switch and double-clicked fields to the main frame.
#include <algorithm>

#include "AlertInspectBar.h"
#include "AppConfigMaps.h"
#include "HKModuleClasses.h"
#include "HKModuleViewWnd.h"
#include "InspectorTool.h"
#include "MainFrame.h"
#include "MultiMonitor.h"
#include "PageDoc.h"
#include "PageView.h"
#include "SymbolListGrid.h"
#include "ServiceWiring.h"
#include "TickChild.h"
#include "TickChartWnd.h"
#include "TickChildClasses.h"
#include "RateChartModules.h"
#include "TabContainerWnd.h"
#include "ZeelTabContainerWnd.h"
#include "ZeelTickChartWnd.h"
#include "ZeelTickKWnd.h"
#include "ZeelTickQuoteWnd.h"
#include "ZeelTickTSWnd.h"
#include "TickPMSChartWnd.h"
#include "zephApp.h"

void WireTickChildren() {
  RegisterTickChildClasses();
  // The symbol-list grids' once-a-second call from the frame manager.
  GetSymbolListGridHooks().fnFrameListener = [](CSymbolListGrid* pGrid, BOOL bAdd) {
    SetFrameTick(pGrid, bAdd ? std::function<void()>([pGrid] {
      if (pGrid->GetSafeHwnd()) pGrid->OnFrameTimer();
    })
                             : nullptr);
  };
  RegisterTickChartClasses();  // kind 1: the intraday chart
  RegisterTickVariantClasses();  // kinds 8, 43, 44 and the pre-market chart
  RegisterTickModuleClasses();   // module pages 18, 20 and 21
  RegisterTabContainerClass();   // the module pages' tab container, made by name
  // The compact strips' container, chart and quote table, made by name.
  RegisterZeelTabContainerClass();
  RegisterZeelTickChartClasses();
  RegisterZeelTickKClass();
  RegisterZeelTickQuoteClasses();
  RegisterZeelTickTSClass();
  RegisterHKModuleClasses();     // the Hong Kong module's boxes, made by name
  GetTickChartHooks().fnMaxMonitorWidth = [] {
    CMonitorList monitors;
    if (!monitors.Refresh() || monitors.GetCount() <= 0) return 0;
    int width = ::GetSystemMetrics(SM_CXSCREEN);
    for (int i = 0; i < monitors.GetCount(); i++) {
      RECT rc;
      if (monitors.GetMonitorRect(i, &rc) && rc.right > rc.left && rc.bottom > rc.top)
        width = std::max(width, static_cast<int>(rc.right - rc.left));
    }
    return width;
  };
  // The data inspector's rows go to the main frame's inspector bar.
  GetInspectorToolHooks().fnInspectorBar = [](CWnd* pWnd) -> CInspectBar* {
    CMainFrame* pFrame = pWnd && pWnd->m_hWnd ? GetMainFrame(pWnd) : nullptr;
    return pFrame ? pFrame->GetInspectorBar() : nullptr;
  };
  // Closing its floating frame ends the inspector tool and hides the bar.
  GetInspectorToolHooks().fnInspectorClosed = [](CWnd* pWnd) {
    CMainFrame* pFrame = pWnd && pWnd->m_hWnd ? GetMainFrame(pWnd) : nullptr;
    if (!pFrame) return;
    if (CToolMgr* pMgr = pFrame->GetToolMgr()) pMgr->SetActiveTool(0);
    pFrame->HideInspectorBar(1);
  };
  // Its status line goes to the main frame's status bar message.
  GetInspectorToolHooks().fnStatusText = [](CWnd* pWnd, const CString& strText) {
    CMainFrame* pFrame = pWnd && pWnd->m_hWnd ? GetMainFrame(pWnd) : nullptr;
    if (pFrame) pFrame->ShowCursorLine(pWnd, strText);
  };
  TickChildHooks& h = GetTickChildHooks();
  h.fnLogPerformance = [] {
    auto* pApp = dynamic_cast<CzephApp*>(AfxGetApp());
    return pApp && pApp->m_bLogPerformance ? TRUE : FALSE;
  };
  h.fnOpenUrl = [](CWnd* pPane, const CString& strUrl) {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame && pFrame->OpenUrl(strUrl, 0) ? TRUE : FALSE;
  };
  h.fnIsInActivePage = [](CWnd* pPane) {
    CMainFrame* pFrame = GetMainFrame(pPane);
    return pFrame ? pFrame->IsInActivePage(pPane) : FALSE;
  };
  h.fnTradeField = [](CWnd* pFrom, CStockKey* pKey, int nField, int nValue) {
    CMainFrame* pFrame = GetMainFrame(pFrom);
    return pFrame ? pFrame->HandleTradeField(pKey, nField, 0, nValue) : FALSE;
  };
  h.fnCanTradeField = [](CWnd* pFrom, CStockKey* pKey, int nField) {
    CMainFrame* pFrame = GetMainFrame(pFrom);
    return pFrame && pFrame->ShowSymbolQuickInfo(pKey, nField, 1, -1);
  };
  h.fnAlertIconBar = [](CWnd* pFrom) -> CWnd* {
    CMainFrame* pFrame = GetMainFrame(pFrom);
    return pFrame ? pFrame->GetAlertInspectBar() : nullptr;
  };
  h.fnClearAlertBarShown = [](CWnd* pBar) {
    if (auto* pInspect = dynamic_cast<CAlertInspectBar*>(pBar)) pInspect->SetShownMark(FALSE);
  };
  h.fnSymbolTickModes = [](CWnd*, int nType, int nSubType, CString& strKinds) {
    return g_pAppConfigMaps && g_pAppConfigMaps->GetSymbolTickModes(nType, nSubType, strKinds);
  };
  h.fnPostTypedCommand = [](CWnd* pFrom, int nCode, LPCSTR lpszText) {
    if (CMainFrame* pFrame = GetMainFrame(pFrom)) pFrame->PostTypedCommand(nCode, lpszText);
  };
  h.fnCurrentViewPane = [](CWnd* pFrom) -> CWnd* {
    CMainFrame* pFrame = GetMainFrame(pFrom);
    if (!pFrame || !pFrame->GetActiveChildDocument()) return nullptr;
    auto* view = dynamic_cast<CzephView*>(pFrame->GetCurrentView());
    CChildViewWnd* child = view && view->HasChildWindow() ? view->GetChildView() : nullptr;
    if (auto* page = dynamic_cast<CPageViewWnd*>(child)) return page->GetActivePane();
    // The Hong Kong module view's one pane is its page.
    if (auto* module = dynamic_cast<CHKModuleViewWnd*>(child))
      return module->GetPage().GetSafeHwnd() ? &module->GetPage() : nullptr;
    return nullptr;
  };
}
