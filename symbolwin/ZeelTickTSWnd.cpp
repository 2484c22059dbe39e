/*
 * Binds a time and sales list to its owner pane: key and surface are asked from the owner at each
 * call and not kept here, and wheel and mouse input is cut down to paging and focus.
 */
#include "ZeelTickTSWnd.h"

#include "TickOwnerWalk.h"

#include <zephStock.h>

IMPLEMENT_DYNCREATE(CZeelTickTSWnd, CTickTSWnd)

BEGIN_MESSAGE_MAP(CZeelTickTSWnd, CTickTSWnd)
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void RegisterZeelTickTSClass() { (void)RUNTIME_CLASS(CZeelTickTSWnd); }

CStockKey* CZeelTickTSWnd::GetStockKey() { return OwnerStockKeyOf(GetOwnerPane()); }

CDC* CZeelTickTSWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return OwnerMemDCOf(GetOwnerPane(), cx, cy, bRecreate); }

void CZeelTickTSWnd::OnSymbolChange() {
  if (CStockKey* pKey = GetStockKey()) pKey->UpdateTick(1, 0, 0);
  CTickTSWnd::OnSymbolChange();
  InvalidateIfAlive();
}

BOOL CZeelTickTSWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Only whole notches count, a page each.
  if (zDelta == 0 || zDelta % 120 != 0) return FALSE;
  // A delta of 240 still scrolls a single page, and 60 was turned away above as not handled.
  SendMessage(WM_VSCROLL, zDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
  return TRUE;
}

void CZeelTickTSWnd::OnMouseMove(UINT, CPoint) { ::SetCursor(::LoadCursor(NULL, IDC_ARROW)); }

void CZeelTickTSWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CTickTSWnd::OnLButtonDown(nFlags, point);
  SetFocus();
}
