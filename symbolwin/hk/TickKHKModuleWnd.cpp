/*
 * Adapts the inherited K-line chart to its place in a tab: tool lookup through the chart host,
 * cursor and mouse routing, and the frequency menu. Menu commands and menu states both turn an ID
 * into a type with SwitchFrequencyType and ask IsHKFreqEnabled, so the two agree on what can be
 * chosen. An accepted type goes into the mode data before the chart reloads.
 */
#include "TickKHKModuleWnd.h"

#include <FrequencyUtility.h>
#include <zephStock.h>

#include "HKChartHost.h"
#include "TAObj.h"
#include "TickModeData.h"
#include "ToolMgr.h"

IMPLEMENT_DYNCREATE(CTickKHKModuleWnd, CTickKWnd)

BEGIN_MESSAGE_MAP(CTickKHKModuleWnd, CTickKWnd)
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_SHOWWINDOW()
  ON_COMMAND_RANGE(8602, 8615, OnFreqMenu)
  ON_UPDATE_COMMAND_UI_RANGE(8602, 8615, OnUpdateFreqMenu)
END_MESSAGE_MAP()

CWnd* CTickKHKModuleWnd::GetHostWnd() { return GetHKChartHostWnd(this); }

BOOL CTickKHKModuleWnd::IsToolPageActive() {
  CWnd* pPane = GetHKChartToolPagePane(this);
  return pPane && ::IsWindow(pPane->GetSafeHwnd());
}

void CTickKHKModuleWnd::OnActivateTools(BOOL bActivate) {
  // The tool stays; the inspector starts on the newest shown bar.
  if (!bActivate || !GetModeData() || !GetTAObj()) return;
  const int bar = GetTAObj()->GetVisibleEdgeBar(TRUE);
  // A negative index means there is no bar to inspect, and the method then leaves before touching
  // the tool.
  const ZephHistData* pBar = bar >= 0 ? GetTAObj()->GetBar(bar) : nullptr;
  if (!pBar) return;
  AttachActiveTool();
  SetInspectValue(1, TRUE, pBar->close, pBar->date, bar);
  RefreshInspector(1, TRUE);
}

BOOL CTickKHKModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  CRect rc;
  if (GetFreqButton().GetSafeHwnd() && ::GetCursorPos(&pt)) {
    // The button's rectangle and the cursor position are both in screen coordinates, so they
    // compare directly. Returning TRUE ends cursor handling, which keeps the tool cursor off the
    // button.
    GetFreqButton().GetWindowRect(&rc);
    if (rc.PtInRect(pt)) {
      ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
      return TRUE;
    }
  }
  return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
}

void CTickKHKModuleWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (IsHKChartToolWnd(this)) {
    CToolPaneBase::OnMouseMove(nFlags, point);
    return;
  }
  // When the chart is not the tool window, the move skips the tool code and gets only default
  // handling.
  Default();
}

void CTickKHKModuleWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  OnHKChartShown(this, bShow);
  CWnd::OnShowWindow(bShow, nStatus);
}

BOOL CTickKHKModuleWnd::IsHKFreqEnabled(UINT nID) {
  CStockKey* pKey = GetStockKey();
  const int t = CFrequencyUtility::SwitchFrequencyType(nID);
  if (!pKey || t == 0) return FALSE;
  // With a key, type 10 passes at once, while type 11 also needs adjusted data. Type 0 was refused
  // above.
  return t <= 10 || pKey->IsAdjustDataAvailable();
}

void CTickKHKModuleWnd::OnHKFreqCommand(UINT nID) {
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  CToolMgr* pMgr = GetToolMgr();
  if (!pKey || !pData || !pMgr) return;
  // A frequency already shown only lets go of the tool.
  if (pMgr->IsActiveToolHost(this)) CancelTool();
  const int t = CFrequencyUtility::SwitchFrequencyType(nID);
  if (t == 0 || t == GetKFreq(pKey, pData) || !IsHKFreqEnabled(nID)) return;
  // Stored before the reload, so code that reads the mode data during FullReload finds the new
  // type.
  pData->SetFreqType(t);
  FullReload(pKey, t);
  // Paints at once instead of waiting for the next paint message.
  if (m_hWnd) UpdateWindow();
}

void CTickKHKModuleWnd::OnFreqMenu(UINT nID) { OnHKFreqCommand(nID); }

void CTickKHKModuleWnd::OnUpdateFreqMenu(CCmdUI* pCmdUI) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return;
  pCmdUI->Enable(IsHKFreqEnabled(pCmdUI->m_nID));
  // The tick follows the frequency GetKFreq reports for this key, the same value OnHKFreqCommand
  // compares against.
  pCmdUI->SetCheck(CFrequencyUtility::SwitchFrequencyType(pCmdUI->m_nID) == GetKFreq(pKey, GetModeData()));
}
