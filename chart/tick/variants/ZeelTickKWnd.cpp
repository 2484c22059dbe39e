/*
 * Serves a K chart whose stock key and off-screen surface are looked up through the owner pane on
 * each call, not kept here. A symbol change reloads the bars at the frequency GetKFreq gives for
 * the mode data. Commands 8602 to 8615 go through SwitchFrequency, which stores the new type there
 * before it reloads.
 */
#include "ZeelTickKWnd.h"

#include <FrequencyUtility.h>
#include <zephStock.h>

#include "TAObj.h"
#include "TickModeData.h"
#include "TickOwnerWalk.h"

IMPLEMENT_DYNCREATE(CZeelTickKWnd, CTickKWnd)

BEGIN_MESSAGE_MAP(CZeelTickKWnd, CTickKWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_SHOWWINDOW()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_COMMAND_RANGE(8602, 8615, OnZeelFreq)
END_MESSAGE_MAP()

void RegisterZeelTickKClass() { (void)RUNTIME_CLASS(CZeelTickKWnd); }

CStockKey* CZeelTickKWnd::GetStockKey() { return OwnerStockKeyOf(GetOwnerPane()); }

CDC* CZeelTickKWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return OwnerMemDCOf(GetOwnerPane(), cx, cy, bRecreate); }

void CZeelTickKWnd::OnSymbolChange() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return;
  FullReload(pKey, GetKFreq(pKey, GetModeData()));
}

void CZeelTickKWnd::OnFontChange() {
  CTickKWnd::OnFontChange();
  ResetButtonCursor();
}

void CZeelTickKWnd::ResetButtonCursor() {
  ::SetCursor(::LoadCursorA(NULL, IDC_ARROW));
  if (CZephIconButton& button = GetFreqButton(); button.GetSafeHwnd()) button.Invalidate(FALSE);
}

BOOL CZeelTickKWnd::SwitchFrequency(UINT nID) {
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData) return FALSE;
  const int t = CFrequencyUtility::SwitchFrequencyType(nID);
  // An id that maps to 0, the frequency already in effect and a disabled command all stop here,
  // before settings or bars are touched.
  if (t == 0 || t == GetKFreq(pKey, pData) || !IsFreqCommandEnabled(nID)) return FALSE;
  pData->SetFreqType(t);
  UpdateKeyTick(pKey, t, 0, 0);
  FullReload(pKey, t);
  ResetButtonCursor();
  return TRUE;
}

void CZeelTickKWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // Default passes the message straight to the window procedure, so CTickKWnd's own click handling
  // does not run.
  Default();
  ResetButtonCursor();
}

void CZeelTickKWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  // The value labels go before the chart hides.
  if (!bShow) {
    if (GetValueLabel().GetSafeHwnd()) GetValueLabel().ShowWindow(SW_HIDE);
    if (GetTimeLabel().GetSafeHwnd()) GetTimeLabel().ShowWindow(SW_HIDE);
  }
  Default();
}
