/*
 * Lays out and paints a two-sided table of captions, best prices and up to five levels. Relayout
 * runs its steps in a fixed order, because each takes over what the earlier ones left: captions,
 * prices, number of visible rows, level cells, scroll bar. Painting works from these stored
 * rectangles and adds m_nFirstLevel to the row number to find the level. Scrolling therefore
 * changes that one number and repaints, without a new layout.
 */
#include "TickBidAskWnd.h"

#include <algorithm>

#include "ColorScheme.h"
#include "HKBoxCells.h"
#include "ModeData.h"
#include "NumFormat.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "zephStock.h"

IMPLEMENT_DYNCREATE(CTickBidAskWnd, CTickBATableHKDataWnd)

BEGIN_MESSAGE_MAP(CTickBidAskWnd, CTickBATableHKDataWnd)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

constexpr char kDigitSample[] = "0";
constexpr char kWideSample[] = "國";
constexpr char kCountSample[] = "(999)";
// Field numbers of level 0; level 4 reads field 26 on the bid side and 36 on the ask side.
constexpr int kFirstBidVolume = 22, kFirstAskVolume = 32;

}  // namespace

// ---- layout

void CTickBidAskWnd::CalcHeaderRects(CDC* pDC) {
  CRect inner;
  GetClientRect(&inner);
  inner.DeflateRect(3, 3);
  int c = 0;
  if (CFont* pFont = GetRoleFont(0, FALSE)) {
    CFont* pOld = pDC->SelectObject(pFont);
    c = pDC->GetTextExtent(LoadTickText(kIdsBidCaption)).cy;
    pDC->SelectObject(pOld);
  }
  // The sides keep 3 pixels off the middle: a client 200 wide has its middle at 100, the bid side
  // from 3 to 97 and the ask side from 103 to 197.
  const int m = inner.left + inner.Width() / 2;
  const int bottom = std::min<int>(inner.top + c, inner.bottom);
  m_rcBidCaption.SetRect(inner.left, inner.top, m - 3, bottom);
  m_rcAskCaption.SetRect(m + 3, inner.top, inner.right, bottom);
}

void CTickBidAskWnd::CalcPriceRects() {
  CRect client;
  GetClientRect(&client);
  CClientDC dc(this);
  const int h = std::max(0, GetCharHeight(&dc, 1, FALSE, FALSE));
  const int bottom = std::min<int>(m_rcBidCaption.bottom + h, client.bottom);
  m_rcBidPrice.SetRect(3, m_rcBidCaption.bottom, m_rcBidCaption.right, bottom);
  m_rcAskPrice.SetRect(m_rcAskCaption.left, m_rcBidCaption.bottom, m_rcAskCaption.right, bottom);
}

// With 60 pixels below the price row and h 15, four levels fit and one has to be scrolled to. A
// height of 0 or less keeps the earlier count.
void CTickBidAskWnd::CalcVisibleRows(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const int h = GetCharHeight(pDC, 1, FALSE, FALSE);
  if (h > 0) m_nVisibleLevels = std::clamp(static_cast<int>((client.bottom - m_rcBidPrice.bottom) / h), 0, kLevels);
}

// Makes all five rows, even those below the client edge; m_nVisibleLevels decides which are
// painted. NeedsScrollBar uses that count too, so CalcVisibleRows has to run first, or the ask
// cells could run under the bar.
void CTickBidAskWnd::CalcLevelRects() {
  if (m_rcBidPrice.right < m_rcBidPrice.left || m_rcAskPrice.right < m_rcAskPrice.left) return;
  CClientDC dc(this);
  const int h = std::max(0, GetCharHeight(&dc, 1, FALSE, FALSE));
  const int askRight = m_rcAskPrice.right - (NeedsScrollBar() ? kScrollWidth : 0);
  int top = m_rcBidPrice.bottom;
  for (int i = 0; i < kLevels; i++, top += h) {
    m_rcBid[i].SetRect(m_rcBidPrice.left, top, m_rcBidPrice.right, top + h);
    m_rcAsk[i].SetRect(m_rcAskPrice.left, top, askRight, top + h);
  }
}

BOOL CTickBidAskWnd::NeedsScrollBar() { return !IsMainFrameDisplayMode2(this) && m_nVisibleLevels < kLevels; }

// The bar is created the first time it is needed and later hidden, not destroyed. Hiding it
// returns to level 0, since the user could no longer scroll back.
void CTickBidAskWnd::UpdateScrollBar() {
  if (NeedsScrollBar()) {
    if (!m_wndScroll.GetSafeHwnd()) {
      CColorScheme* pScheme = GetColorScheme();
      const int style = pScheme ? std::max(0, pScheme->GetStyle()) : 0;
      if (!m_wndScroll.Create(WS_CHILD | WS_VISIBLE | 0x301, CRect(0, 0, 0, 0), this, kScrollBarID, style)) return;
    }
    SetScrollRange(0, kLevels - 1, m_nFirstLevel, m_nVisibleLevels);
  } else if (m_wndScroll.GetSafeHwnd()) {
    m_wndScroll.ShowWindow(SW_HIDE);
    m_nFirstLevel = 0;
  }
}

void CTickBidAskWnd::SetScrollRange(int nMin, int nMax, int nPos, int nPage) {
  if (!m_wndScroll.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_wndScroll.MoveWindow(client.right - 1 - kScrollWidth, m_rcAskPrice.bottom, kScrollWidth,
                         std::max<int>(0, client.bottom - 1 - m_rcAskPrice.bottom));
  m_wndScroll.ShowWindow(SW_SHOW);
  SetHKScrollInfo(m_wndScroll, nMin, nMax, nPos, nPage);
}

void CTickBidAskWnd::Relayout() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CalcHeaderRects(&dc);
  CalcPriceRects();
  CalcVisibleRows(&dc);
  CalcLevelRects();
  UpdateScrollBar();
}

void CTickBidAskWnd::OnSize(UINT nType, int cx, int cy) {
  CTickBATableHKDataWnd::OnSize(nType, cx, cy);
  Relayout();
}

// The limits keep the last page full. With three visible levels, line down goes from 0 to 1 and
// then, as 1 + 3 is not below 4, to 5 - 3 = 2, where it stays; page down goes from 0 straight to
// 2. A result below 0 means the top, and one of 5 or more is dropped.
void CTickBidAskWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int f = m_nFirstLevel, v = m_nVisibleLevels;
  int next = f;
  switch (nSBCode) {
    case SB_LINEUP: next = f - 1; break;
    case SB_LINEDOWN: next = f + v < kLevels - 1 ? f + 1 : kLevels - v; break;
    case SB_PAGEUP: next = std::max(0, f - v); break;  // the bar moves to the top too
    case SB_PAGEDOWN: next = f + 2 * v - 1 < kLevels - 1 ? f + v : kLevels - v; break;
    case SB_THUMBPOSITION: next = static_cast<int>(nPos); break;
    default: break;
  }
  if (next < 0) {
    m_nFirstLevel = 0;
  } else if (next < kLevels) {
    m_nFirstLevel = next;
    if (m_wndScroll.GetSafeHwnd()) m_wndScroll.SetScrollPos(next, TRUE);
  }
  if (m_hWnd) Invalidate(TRUE);
}

void CTickBidAskWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  CTickBATableHKDataWnd::OnMouseMove(nFlags, point);
}

// ---- painting

CString CTickBidAskWnd::FitOrEllipsis(CDC* pDC, const CString& strText, const CRect& rcCell, LPCSTR lpszSample) {
  // A text too long for its cell is kept as long as the sample fits: with a text of 60 pixels and
  // a sample of 12, a cell of 40 shows the text and one of 10 the dots. The font must already be
  // selected, since both widths are measured here.
  if (strText.IsEmpty() || !pDC) return strText;
  const int need = std::min<int>(pDC->GetTextExtent(strText).cx, pDC->GetTextExtent(lpszSample).cx);
  return rcCell.Width() < need ? CString("...") : strText;
}

BOOL CTickBidAskWnd::HasEmptyCell() const {
  for (int i = 0; i < kLevels; i++)
    if (m_rcBid[i].IsRectEmpty() || m_rcAsk[i].IsRectEmpty()) return TRUE;
  return FALSE;
}

CString CTickBidAskWnd::GetVolumeText(int nLevel, int nSide) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return "--";
  CString raw;
  const int v = pKey->GetFieldString((nSide == 0 ? kFirstBidVolume : kFirstAskVolume) + nLevel, raw);
  // The dashes convert to 0 in atof below, so a missing volume goes through the same formatting as
  // a number.
  if (v == 0 || v == kNoValue) raw = "--";
  CString id, shown;
  pKey->GetID(id);
  FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &shown, atof(raw), nSide == 0 ? 72 : 74,
                   pKey->GetField(13), pKey->GetField(128), nullptr, FALSE);
  return shown;
}

// The widest volume on the visible rows sets the column for its side, so the width is measured
// anew for each painting: scrolling or new data can change it.
int CTickBidAskWnd::GetMaxVolumeWidth(CDC* pDC, int nSide) {
  int w = 0;
  for (int r = 0; r < m_nVisibleLevels; r++) {
    const int level = m_nFirstLevel + r;
    if (level >= kLevels) break;
    w = std::max<int>(w, pDC->GetTextExtent(GetVolumeText(level, nSide)).cx);
  }
  return w;
}

void CTickBidAskWnd::DrawHeaders(CDC* pDC) {
  if (!GetModeData()) return;
  const COLORREF text = SchemeColor(21);
  pDC->SetBkMode(TRANSPARENT);
  if (CFont* pFont = GetRoleFont(0, FALSE)) {
    CFont* pOld = pDC->SelectObject(pFont);
    const CString bid = LoadTickText(kIdsBidCaption), ask = LoadTickText(kIdsAskCaption);
    DrawHKCellText(pDC, FitOrEllipsis(pDC, bid, m_rcBidCaption, kWideSample), m_rcBidCaption, text, SchemeColor(365), 1);
    DrawHKCellText(pDC, FitOrEllipsis(pDC, ask, m_rcAskCaption, kWideSample), m_rcAskCaption, text, SchemeColor(366), 1);
    pDC->SelectObject(pOld);
  }
  CStockKey* pKey = GetStockKey();
  CFont* pDigits = GetRoleFont(1, FALSE);
  if (!pKey || !pDigits) return;
  CFont* pOld = pDC->SelectObject(pDigits);
  CString bid, ask;
  GetBestPriceText(pKey, 0, bid);
  GetBestPriceText(pKey, 1, ask);
  DrawHKCellText(pDC, FitOrEllipsis(pDC, bid, m_rcBidPrice, kDigitSample), m_rcBidPrice, text, SchemeColor(367), 1);
  DrawHKCellText(pDC, FitOrEllipsis(pDC, ask, m_rcAskPrice, kDigitSample), m_rcAskPrice, text, SchemeColor(368), 1);
  pDC->SelectObject(pOld);
}

void CTickBidAskWnd::DrawLevelCell(CDC* pDC, const CRect& rcCell, const CString& strVolume, int nOrders,
                                   int nVolumeWidth) {
  const COLORREF text = SchemeColor(21);
  // In a cell 100 wide with volumes of 40 and a count sample of 35, the volume takes 0 to 40 and
  // the count 65 to 100. In a cell of 60 the count would start at 40 with 20 pixels left, too few,
  // and becomes dots.
  const CRect volume(rcCell.left, rcCell.top, std::min<int>(rcCell.right, rcCell.left + nVolumeWidth), rcCell.bottom);
  DrawHKCellText(pDC, FitOrEllipsis(pDC, strVolume, volume, kDigitSample), volume, text, kHKNoFill, 2);
  const int countWidth = pDC->GetTextExtent(kCountSample).cx;
  const CRect count(std::max<int>(volume.right, rcCell.right - countWidth), rcCell.top, rcCell.right, rcCell.bottom);
  if (count.Width() >= countWidth) {
    CString orders;
    // The opening bracket is a draw of its own, so its place does not shift with the digits of the
    // count.
    orders.Format("%3d)", nOrders);
    DrawHKCellText(pDC, orders, count, text, kHKNoFill, 2);
    DrawHKCellText(pDC, "(", count, text, kHKNoFill, 0);
  } else {
    DrawHKCellText(pDC, "...", count, text, kHKNoFill, 2);
  }
}

void CTickBidAskWnd::DrawLevels(CDC* pDC) {
  CFont* pFont = GetRoleFont(1, FALSE);
  if (!GetStockKey() || !GetColorScheme() || !pFont) return;
  pDC->SetBkColor(SchemeColor(20));
  pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = pDC->SelectObject(pFont);
  if (HasEmptyCell()) CalcLevelRects();
  const int wb = GetMaxVolumeWidth(pDC, 0), wa = GetMaxVolumeWidth(pDC, 1);
  for (int r = 0; r < m_nVisibleLevels; r++) {
    const int level = m_nFirstLevel + r;
    if (level >= kLevels) break;
    // Cells go by row and texts by level: after scrolling to level 2, row 0 shows level 2.
    DrawLevelCell(pDC, m_rcBid[r], GetVolumeText(level, 0), GetOrderCount(level, 0), wb);
    DrawLevelCell(pDC, m_rcAsk[r], GetVolumeText(level, 1), GetOrderCount(level, 1), wa);
  }
  pDC->SelectObject(pOld);
}

void CTickBidAskWnd::OnDraw(CDC* pDC) {
  PaintHKBox(this, pDC, [this](CDC* pTo) {
    DrawHeaders(pTo);
    DrawLevels(pTo);
  });
}

void CTickBidAskWnd::DrawTo(CDC* pDC, int nScale) {
  PrintHKBox(this, pDC, [&](CDC* pTo) {
    DrawHeaders(pTo);
    DrawLevels(pTo);
    if (!NeedsScrollBar() || !m_wndScroll.GetSafeHwnd()) return;
    const int s = std::max(1, nScale);
    // The viewport origin is in device units, hence the factor: at scale 3, a price cell ending at
    // 197 and 40 puts the bar at 543 and 120. The origin is moved back afterwards for later
    // drawing.
    const CPoint shift(s * (m_rcAskPrice.right - kScrollWidth), s * m_rcAskPrice.bottom);
    CRect bar;
    m_wndScroll.GetClientRect(&bar);
    pTo->OffsetViewportOrg(shift.x, shift.y);
    m_wndScroll.Printing(pTo, bar);
    pTo->OffsetViewportOrg(-shift.x, -shift.y);
  });
}

void CTickBidAskWnd::OnColorChange() {
  if (m_wndScroll.GetSafeHwnd() && GetColorScheme()) m_wndScroll.ColorSetChange(std::max(0, GetColorScheme()->GetStyle()));
  InvalidateIfAlive();
}
