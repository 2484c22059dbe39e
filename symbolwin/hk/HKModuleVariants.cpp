/*
 * Fits the general tick windows into the Hong Kong page by overriding their painting, layout,
 * mouse handling and data notices. A notice is first tested against the window's key, then
 * refreshes the stored rows or ranges, then the scrolling, and last marks the area to repaint. The
 * two grids find their host by walking up the parents, and the news list draws a one-pixel frame
 * that its grid and column widths leave room for.
 */
#include "HKModuleVariants.h"

#include <VeltProxy.h>
#include <zephStock.h>

#include <algorithm>

#include "DrawHelpers.h"
#include "ModeData.h"
#include "NotifySymbol.h"
#include "PaneMessages.h"
#include "PaneWnd.h"
#include "TabContainerWnd.h"
#include "TickNoToolChildWnd.h"

// The second argument must be the direct base class, as IsKindOf follows that chain; the first is
// the name a lookup by class name finds.
IMPLEMENT_DYNCREATE(CTickRSInfoHKModuleWnd, CTickRSInfoWnd)
IMPLEMENT_DYNCREATE(CTickHKModulePVHTableWnd1, CTickPVHTableWnd1)
IMPLEMENT_DYNCREATE(CTickHKModuleDerivedWnd, CTickDerivedWnd)
IMPLEMENT_DYNCREATE(CTickHKModuleCompareWnd, CTickCompareWnd)
IMPLEMENT_DYNCREATE(CTickBATableHKModuleWnd, CTickBATableWnd)
IMPLEMENT_DYNCREATE(CTickNewsHKModuleWnd, CTickNewsWnd)

// The tables also take right-button ups and double clicks as they come; the grids leave them to the base.
#define HK_DEFAULT_MOUSE(msg) AFX_ON_WM(msg, AfxSig_v_u_p, void, (UINT, CPoint), OnDefaultMouse)
#define HK_VARIANT_MOUSE_MAP()       \
  ON_WM_MOUSEMOVE()                  \
  HK_DEFAULT_MOUSE(WM_LBUTTONUP)     \
  HK_DEFAULT_MOUSE(WM_LBUTTONDBLCLK) \
  HK_DEFAULT_MOUSE(WM_RBUTTONDOWN)   \
  ON_MESSAGE(WM_PANE_TOOLS_CHANGED, OnPaneListNameMsg)

BEGIN_MESSAGE_MAP(CTickRSInfoHKModuleWnd, CTickRSInfoWnd)
  HK_VARIANT_MOUSE_MAP()
  ON_WM_LBUTTONDOWN()
  HK_DEFAULT_MOUSE(WM_RBUTTONUP)
  HK_DEFAULT_MOUSE(WM_RBUTTONDBLCLK)
  ON_MESSAGE(CTabContainerWnd::kMsgModule, OnModuleRefresh)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTickHKModulePVHTableWnd1, CTickPVHTableWnd1)
  HK_VARIANT_MOUSE_MAP()
  ON_WM_LBUTTONDOWN()
  HK_DEFAULT_MOUSE(WM_RBUTTONUP)
  HK_DEFAULT_MOUSE(WM_RBUTTONDBLCLK)
  ON_MESSAGE(CTabContainerWnd::kMsgModule, OnModuleRefresh)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTickHKModuleDerivedWnd, CTickDerivedWnd)
  HK_VARIANT_MOUSE_MAP()
  HK_DEFAULT_MOUSE(WM_LBUTTONDOWN)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTickHKModuleCompareWnd, CTickCompareWnd)
  HK_VARIANT_MOUSE_MAP()
  HK_DEFAULT_MOUSE(WM_LBUTTONDOWN)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTickNewsHKModuleWnd, CTickNewsWnd)
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_PANE_TOOLS_CHANGED, OnPaneListNameMsg)
END_MESSAGE_MAP()

namespace {

// The module refresh of a table: repainted at once while shown.
LRESULT RepaintShown(CWnd* pWnd) {
  // UpdateWindow sends WM_PAINT straight away instead of waiting for the queue. A window under a
  // hidden parent counts as not visible and is left alone.
  if (pWnd->GetSafeHwnd() && pWnd->IsWindowVisible()) {
    pWnd->Invalidate(TRUE);
    pWnd->UpdateWindow();
  }
  return 0;
}

// The grids' host: the nearest pane window above them, the Hong Kong page.
CWnd* NearestPane(CWnd* pFrom) {
  for (CWnd* p = pFrom; p; p = p->GetParent())
    if (dynamic_cast<CPaneWnd*>(p)) return p;
  return nullptr;
}

}  // namespace

// ---- the field table

void CTickRSInfoHKModuleWnd::OnDraw(CDC* pDC) {
  if (GetColorScheme()) CTickRSInfoWnd::OnDraw(pDC);
}

void CTickRSInfoHKModuleWnd::OnLButtonDown(UINT, CPoint) {
  // Default hands the current message to the default window procedure, so the base class's own
  // button handler does not run. When the call returns zero the click ends here.
  if (CTickNoToolChildWnd::CancelOuterTool(this)) Default();
}

LRESULT CTickRSInfoHKModuleWnd::OnModuleRefresh(WPARAM, LPARAM) { return RepaintShown(this); }

CRect CTickRSInfoHKModuleWnd::GetListRect(CDC* pDC, BOOL) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  // The button strip takes width from the list only outside display mode 2. A client 200 wide then
  // gives a list from 1 to 199 - kBarWidth.
  if (GetModeData() && !IsMainFrameDisplayMode2(this)) rc.right -= kBarWidth;
  rc.top += GetHeaderHeight(pDC);
  return rc;
}

CRect CTickRSInfoHKModuleWnd::GetButtonRect() {
  CRect rc;
  GetClientRect(&rc);
  // In display mode 2 the strip lies outside the client, 3 pixels past its right edge: with a
  // right edge of 200 it starts at 203.
  if (GetModeData() && IsMainFrameDisplayMode2(this)) return CRect(rc.right + 3, rc.top, rc.right + 3 + kBarWidth, rc.bottom);
  return CRect(rc.right - kBarWidth, rc.top, rc.right, rc.bottom);
}

// Kinds 1, 2, 8 and 11 go by bMatched, while 3 to 5 compare the record with the key themselves.
// Kinds 1 and 2 only update data and repaint nothing here.
void CTickRSInfoHKModuleWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!GetTickPane(nullptr) || !pKey) return;
  auto repaintList = [&] {
    if (!m_hWnd) return;
    CClientDC dc(this);
    const CRect list = GetListRect(&dc, TRUE);
    InvalidateRect(list, TRUE);
  };
  switch (nKind) {
    case 1: case 2:
      if (!bMatched) return;
      pKey->UpdateDBData(2, "");
      CStockKey::AddInfoData(2);
      return;
    case 3:  // a quote change: as a kind 4 naming no list, never a rebuild
    case 4: case 5:
      if (IsNotifyRecordForKey(pKey, pRecord) && UpdateCurrentEntry()) {
        UpdateScroll(4);
        repaintList();
      }
      return;
    case 8:
      if (!bMatched) return;
      // Widths and scrolling are worked out after the reload, so that they follow the new entries.
      LoadEntries();
      CalcColumnWidths();
      UpdateScroll(4);
      repaintList();
      return;
    case 11:
      if (bMatched && m_hWnd) Invalidate(TRUE);
      return;
    default: return;
  }
}

// ---- the price-volume table

void CTickHKModulePVHTableWnd1::OnDraw(CDC* pDC) {
  if (GetColorScheme()) CTickPVHTableWnd1::OnDraw(pDC);
}

void CTickHKModulePVHTableWnd1::OnLButtonDown(UINT, CPoint) {
  if (CTickNoToolChildWnd::CancelOuterTool(this)) Default();
}

LRESULT CTickHKModulePVHTableWnd1::OnModuleRefresh(WPARAM, LPARAM) { return RepaintShown(this); }

void CTickHKModulePVHTableWnd1::RepaintNow() {
  // Only marks the client area, so several notices in a row can share one paint.
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickHKModulePVHTableWnd1::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetTickPane(nullptr)) return;
  const BOOL mine = IsNotifyRecordForKey(pKey, pRecord);
  // New trades of list 1 (list 54 is not asked for here); kind 3 is a quote change, kind 4 naming no list.
  auto addTrades = [&](BOOL bRecentre) {
    // The ranges are read from list 54, which the cache refreshes when asked.
    pKey->UpdateTick(54, 0, 0);
    // When either test fails, the merged ranges, the zoom and the scroll position stay as they
    // were. Otherwise the steps build on each other: merge, zoom, scroll range, then repaint.
    if (!NeedsTodayTicks() || !RefreshTodayRanges()) return;
    MergeRanges();
    ApplyZoom(FALSE);
    UpdateScrollRange(bRecentre);
    OnRangesRebuilt();
    RepaintNow();
  };
  switch (nKind) {
    case 1:
    case 2:
      if (!bMatched) return;
      pKey->UpdateDBData(1);
      pKey->UpdateDBData(9);
      RepaintNow();
      return;
    case 3:
      if (mine) addTrades(FALSE);
      return;
    case 4:
    case 5:
      if (mine && NotifyRecordHasList(pRecord, 1)) addTrades(FALSE);
      return;
    case 6:
      // The one trade notice that passes TRUE to UpdateScrollRange; it counts only when list 1 is
      // the record's single list.
      if (mine && NotifyRecordSingleList(pRecord) == 1) addTrades(TRUE);
      return;
    case 8:
      if (!bMatched) return;
      BuildHistoryRanges();
      MergeRanges();
      ApplyZoom(FALSE);
      // The ranges are merged and zoomed for every frequency, but scrolling and repainting follow
      // only for frequency 2.
      if (GetFreq() != 2) return;
      UpdateScrollRange(TRUE);
      OnRangesRebuilt();
      RepaintNow();
      return;
    default: return;
  }
}

// ---- the grids

CWnd* CTickHKModuleDerivedWnd::GetHostWnd() { return NearestPane(GetParent()); }

// Starting at the parent keeps the grid itself from being the answer; without a pane above, the
// result is null.
CWnd* CTickHKModuleCompareWnd::GetHostWnd() { return NearestPane(GetParent()); }

void CTickHKModuleCompareWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  switch (nKind) {
    case 1: case 2: case 8:
      if (bMatched) CTickCompareWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
      return;
    // These kinds bypass the base handler and reach RefreshQuoteRow whether or not bMatched is
    // set.
    case 3: case 4: case 5: case 6: RefreshQuoteRow(nKind, pRecord); return;
    case 13: case 14: CTickCompareWnd::OnVeltDataNotify(nKind, pRecord, bMatched); return;
    default:
      // The background job's records still end its sort.
      if (nKind == VELTS_BACKPROC) CTickCompareWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
      return;
  }
}

// ---- the news list

void CTickNewsHKModuleWnd::DrawFrame(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  DrawOutlineRect(pDC, client, SchemeColor(70));
}

void CTickNewsHKModuleWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetModeData() || !GetColorScheme() || !GetTickPane(nullptr)) return;
  auto* pPaint = dynamic_cast<CPaintDC*>(pDC);
  CRect client, rc;
  GetClientRect(&client);
  // While painting, only the invalid part is filled and copied; any other device context gets the
  // plain background over the whole client and no frame.
  rc = pPaint ? CRect(pPaint->m_ps.rcPaint) : client;
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!pPaint) return;
  // The frame is drawn off screen, over the part the grid's bar may leave.
  CDC* pMem = GetMemDC(client.Width(), client.Height(), FALSE);
  if (!pMem) return;
  pMem->FillSolidRect(CRect(rc.left, rc.top, rc.right + 16, rc.bottom), SchemeColor(20));
  DrawFrame(pMem);
  // Source and target use the same coordinates, so a paint of just the corner (0, 0, 50, 30) shows
  // exactly the frame lines that cross it.
  pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), pMem, rc.left, rc.top, SRCCOPY);
}

void CTickNewsHKModuleWnd::DrawTo(CDC* pDC, int nScale) {
  CTickNewsWnd::DrawTo(pDC, nScale);
  // Drawn after the base class, so that the frame lies on top of the list.
  if (pDC && m_hWnd && GetColorScheme()) DrawFrame(pDC);
}

void CTickNewsHKModuleWnd::LayoutChildren(int cx, int cy) {
  CTickNewsWnd::LayoutChildren(cx, cy);
  CTickNewsGrid& grid = GetGrid();
  if (!grid.m_hWnd) return;
  // Inside the frame on the left, top and bottom.
  CRect rc;
  grid.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The base has placed the grid already, and its right edge is kept. With that edge at 300 and cy
  // 200 the grid covers 1 to 300 across and 1 to 199 down; the sizes stop at 0 in a tiny window.
  grid.MoveWindow(1, 1, std::max(0, static_cast<int>(rc.right) - 1), std::max(0, cy - 2));
}

BOOL CTickNewsHKModuleWnd::GetColumnWidths(CUIntArray& widths, int nTotal) {
  if (nTotal < 0) {
    CRect client;
    GetClientRect(&client);
    nTotal = client.Width();
  }
  // One pixel goes to the left frame line, where the grid starts at 1. A negative total stands for
  // the client width, so a client of 300 shares out 299.
  return CTickNewsWnd::GetColumnWidths(widths, nTotal - 1);
}
