#include "TickTSWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"

IMPLEMENT_DYNCREATE(CTickTSWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickTSWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

CString TimeText(int nSeconds) {
  if (nSeconds == kStockNoValue || nSeconds < 0) return "--";
  CString s;
  s.Format("%02d:%02d:%02d", nSeconds / 3600 % 24, nSeconds / 60 % 60, nSeconds % 60);
  return s;
}

}  // namespace

CString CTickTSWnd::FormatVolume(int nVolume) {
  CString s;
  s.Format("%d", nVolume);
  return s;
}

int CTickTSWnd::GetListSize(CStockKey* pKey) { return pKey->GetTickCurrentIndex(GetListID()); }

int CTickTSWnd::GetListField(CStockKey* pKey, int nIndex, int nField) {
  return pKey->GetTickField(GetListID(), nIndex, nField);
}

int CTickTSWnd::SideColorNumber(int nSide) {
  if (nSide == '2' || nSide == 'B' || nSide == 2) return 28;
  if (nSide == '1' || nSide == 'S' || nSide == 1) return 29;
  return 27;
}

int CTickTSWnd::ClampFirstRow(int nCount, int nVisible, int nFirst) {
  const int last = std::max(0, nCount - std::max(1, nVisible));
  if (nFirst < 0 || nFirst > last) return last;
  return nFirst;
}

void CTickTSWnd::OnSymbolChange() {
  m_nFirst = -1;
  // The pane keeps list 1 up to date; another list is this window's to read.
  if (CStockKey* pKey = GetStockKey(); pKey && GetListID() != kListID) pKey->UpdateTick(GetListID(), 0, 0);
  CTickChildWnd::OnSymbolChange();
}

void CTickTSWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  // Another symbol's news is not this list's, whatever its kind.
  if (!bMatched) return;
  if (CStockKey* pKey = GetStockKey(); pKey && GetListID() != kListID) pKey->UpdateTick(GetListID(), 0, 0);
  RepaintForData();
}

void CTickTSWnd::OnShowChild(BOOL bShown) {
  if (GetListID() == kListID) {
    CTickChildWnd::OnShowChild(bShown);
  } else if (bShown) {
    OnSymbolChange();
  } else if (CStockKey* pKey = GetStockKey()) {
    // Nobody else reads this list of the key: the cache may drop it.
    pKey->RemoveTickID(GetListID());
  }
}

int CTickTSWnd::GetVisibleRows(CDC* pDC) {
  if (!m_hWnd) return 0;
  CRect rc;
  GetClientRect(&rc);
  const int rowH = GetLineHeight(pDC);
  return rowH > 0 ? std::max(0, rc.Height() / rowH - 1) : 0;
}

void CTickTSWnd::ScrollRows(int nDelta) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_hWnd) return;
  CClientDC dc(this);
  const int count = GetListCount(pKey), visible = GetVisibleRows(&dc);
  const int first = ClampFirstRow(count, visible, m_nFirst);
  const int last = ClampFirstRow(count, visible, -1);
  const int next = std::clamp(first + nDelta, 0, last);
  m_nFirst = next >= last ? -1 : next;
  Invalidate(FALSE);
}

void CTickTSWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int rowH = GetLineHeight(pDC);
  if (rowH <= 2) return;
  m_nRowHeight = rowH;
  const int barW = m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE) ? 16 : 0;
  const int columns = GetColumnCount();
  pDC->SetBkMode(TRANSPARENT);
  CRect list(rc);
  list.top += DrawTitleLine(pDC, rc, pKey);
  if (DrawListNotice(pDC, list, pKey)) return;
  DrawRows(pDC, list, pKey, columns, barW, rowH);
}

void CTickTSWnd::DrawRows(CDC* pDC, const CRect& rc, CStockKey* pKey, int columns, int barW, int rowH) {
  const int colW = (rc.Width() - barW) / std::max(1, columns);
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(91));
    for (int c = 0; c < columns; c++) {
      CRect head(rc.left + c * colW, rc.top, rc.left + (c + 1) * colW - 2, rc.top + rowH);
      pDC->DrawText(LoadText(GetColumnTitle(c)), head, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
    }
  }
  const int count = GetListCount(pKey);
  const int visible = std::max(0, rc.Height() / rowH - 1);
  const int first = ClampFirstRow(count, visible, m_nFirst);
  SyncScrollBar(rc, count, visible, first);
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  for (int r = 0; r < visible && first + r < count; r++)
    DrawRowCells(pDC, pKey, first + r, rc.left, rc.top + rowH * (r + 1), colW, columns, rowH);
}

void CTickTSWnd::DrawRowCells(CDC* pDC, CStockKey* pKey, int i, int nLeft, int top, int colW, int columns, int rowH) {
  const int side = SideColorNumber(GetListField(pKey, i, 53));
  for (int c = 0; c < columns; c++) {
    const int field = GetColumnField(c);
    const int value = GetListField(pKey, i, field);
    CString text;
    int colour = 27, back = 20;
    if (FormatCell(pKey, field, value, text, colour, back)) {
      // the window's own text and colour
    } else if (field == 47) {
      text = TimeText(value);
      colour = 21;
    } else if (value == kStockNoValue) {
      text = "--";
    } else if (field == 51 || field == 52) {
      text = FormatVolume(value);
      colour = field == 51 ? side : 27;
    } else {
      pKey->GetPriceString(value, text);
      colour = GetPriceColorNumber(pKey, value);
      if (colour == 347 || colour == 348) colour = colour == 347 ? 28 : 29;
    }
    CRect cell(nLeft + c * colW, top, nLeft + (c + 1) * colW - 2, top + rowH);
    if (back != 20) pDC->FillSolidRect(cell, SchemeColor(back));
    pDC->SetTextColor(SchemeColor(colour));
    pDC->DrawText(text, cell, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
  }
}

void CTickTSWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickTSWnd::DrawTo(CDC* pDC, int) { DrawContentTo(pDC); }

BOOL CTickTSWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  ScrollRows(zDelta > 0 ? -3 : 3);
  return TRUE;
}

int CTickTSWnd::KeyScrollRows(UINT nChar, int nPage) {
  switch (nChar) {
    case VK_UP: return -1;
    case VK_DOWN: return 1;
    case VK_PRIOR: return -nPage;
    case VK_NEXT: return nPage;
    case VK_HOME: return -(1 << 30);
    case VK_END: return 1 << 30;
    default: return 0;
  }
}

int CTickTSWnd::BarScrollRows(UINT nSBCode, UINT nPos, int nFirst, int nPage) {
  const int step = nPage - 1 > 0 ? nPage - 1 : 1;
  switch (nSBCode) {
    case SB_LINEUP: return -1;
    case SB_LINEDOWN: return 1;
    case SB_PAGEUP: return -step;
    case SB_PAGEDOWN: return step;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(nPos) - nFirst;
    default: return 0;
  }
}

void CTickTSWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CClientDC dc(this);
  if (const int rows = KeyScrollRows(nChar, std::max(1, GetVisibleRows(&dc))))
    ScrollRows(rows);
  else
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

int CTickTSWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (!m_wndScrollBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, style)) return -1;
  return 0;
}

void CTickTSWnd::SyncScrollBar(const CRect& rc, int nCount, int nVisible, int nFirst) {
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  if (nVisible <= 0 || nCount <= nVisible) {
    if (m_wndScrollBar.GetStyle() & WS_VISIBLE) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = nCount - 1;
  si.nPage = static_cast<UINT>(nVisible);
  si.nPos = nFirst;
  m_wndScrollBar.SetScrollInfo(&si, TRUE);
  CRect bar(rc.right - 16, rc.top, rc.right, rc.bottom);
  CRect now;
  m_wndScrollBar.GetWindowRect(&now);
  ScreenToClient(&now);
  if (now != bar) m_wndScrollBar.MoveWindow(bar);
  if (!(m_wndScrollBar.GetStyle() & WS_VISIBLE)) m_wndScrollBar.ShowWindow(SW_SHOWNA);
}

void CTickTSWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CClientDC dc(this);
  const int page = std::max(1, GetVisibleRows(&dc));
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int first = ClampFirstRow(GetListCount(pKey), page, m_nFirst);
  if (const int rows = BarScrollRows(nSBCode, nPos, first, page)) ScrollRows(rows);
}
