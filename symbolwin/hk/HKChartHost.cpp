/*
 * Finds the tick pane over a chart page by walking up the parents, and keeps that pane's tool
 * state in step with the page. Windows in between are recognised by class, so a shorter chain
 * works too.
 */
#include "HKChartHost.h"

#include "HKModuleViewWnd.h"
#include "TickChild.h"
#include "TickHKWnd.h"
#include "TickPaneWnd.h"
#include "ToolPaneBase.h"

CWnd* GetHKChartHostWnd(CWnd* pChart) {
  CWnd* pParent = pChart ? pChart->GetParent() : nullptr;
  CWnd* p = pParent ? pParent->GetParent() : nullptr;
  if (p && dynamic_cast<CHKModuleViewWnd*>(p)) p = p->GetParent();
  if (p && dynamic_cast<CTickHKWnd*>(p)) p = p->GetParent();
  return p && dynamic_cast<CTickPaneWnd*>(p) ? p : pParent;
}

CTickPaneWnd* GetHKChartTickPane(CWnd* pChart) { return dynamic_cast<CTickPaneWnd*>(GetHKChartHostWnd(pChart)); }

void OnHKChartShown(CToolPaneBase* pChart, int bShow) {
  CTickPaneWnd* pPane = GetHKChartTickPane(pChart);
  if (!pPane || !pPane->m_hWnd) return;
  if (pPane->GetToolHostWnd() != pChart) pPane->SetActiveToolChild(pChart);
  if (bShow) pPane->SendMessage(WM_USER + 515, 13, 1);
  // For a shown page the message above has been handled by now, so the pane is asked about its new
  // state.
  if (!pPane->HasActiveToolWnd()) pChart->CancelTool();
}

int IsHKChartToolWnd(CWnd* pChart) {
  CTickPaneWnd* pPane = GetHKChartTickPane(pChart);
  return pPane && pPane->GetToolHostWnd() == pChart;
}

CWnd* GetHKChartToolPagePane(CWnd* pChart) {
  const auto& fn = GetTickChildHooks().fnCurrentViewPane;
  return fn ? fn(pChart) : nullptr;
}
