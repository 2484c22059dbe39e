// The single-symbol pane's children in the program: their classes by kind,
// the performance log switch and double-clicked fields to the main frame.
#include "MainFrame.h"
#include "ServiceWiring.h"
#include "TickChild.h"
#include "TickChartWnd.h"
#include "TickChildClasses.h"
#include "zephApp.h"

void WireTickChildren() {
  RegisterTickChildClasses();
  RegisterTickChartClasses();  // kind 1: the intraday chart
  TickChildHooks& h = GetTickChildHooks();
  h.fnLogPerformance = [] {
    auto* pApp = dynamic_cast<CzephApp*>(AfxGetApp());
    return pApp && pApp->m_bLogPerformance ? TRUE : FALSE;
  };
  h.fnTradeField = [](CWnd* pFrom, CStockKey* pKey, int nField, int nValue) {
    CMainFrame* pFrame = GetMainFrame(pFrom);
    return pFrame ? pFrame->HandleTradeField(pKey, nField, 0, nValue) : FALSE;
  };
}
