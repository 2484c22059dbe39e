#include "ZeelTickChartWnd.h"

#include "TickOwnerWalk.h"

#include <zephStock.h>

#include "TickChild.h"

IMPLEMENT_DYNCREATE(CZeelTickChartWnd, CTickChartWnd)
IMPLEMENT_DYNCREATE(CMiniLumoTickChartWnd, CZeelTickChartWnd)

BEGIN_MESSAGE_MAP(CZeelTickChartWnd, CTickChartWnd)
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMiniLumoTickChartWnd, CZeelTickChartWnd)
  ON_MESSAGE(WM_USER + 517, OnDataReset)
END_MESSAGE_MAP()

void RegisterZeelTickChartClasses() {
  (void)RUNTIME_CLASS(CZeelTickChartWnd);
  (void)RUNTIME_CLASS(CMiniLumoTickChartWnd);
}

CStockKey* CZeelTickChartWnd::GetStockKey() { return OwnerStockKeyOf(GetOwnerPane()); }

CDC* CZeelTickChartWnd::GetMemDC(int cx, int cy, BOOL bRecreate) { return OwnerMemDCOf(GetOwnerPane(), cx, cy, bRecreate); }

void CZeelTickChartWnd::OnSymbolChange() {
  // Only the trades are followed here.
  if (CStockKey* pKey = GetStockKey(); pKey && GetModeData()) pKey->UpdateTick(1, 0, 0);
  CTickChartWnd::OnSymbolChange();
}

void CZeelTickChartWnd::OnMouseMove(UINT, CPoint) { ::SetCursor(::LoadCursor(NULL, IDC_ARROW)); }

LRESULT CMiniLumoTickChartWnd::OnDataReset(WPARAM, LPARAM) {
  OnSymbolChange();
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
  return 1;
}
