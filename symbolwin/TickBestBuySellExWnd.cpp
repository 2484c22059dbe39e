/*
 * Draws a ten-level buy and sell table for symbols of type 16 on exchanges 8 and 9 when the login
 * flag for that exchange is set, and hands other symbols to the base class's drawing. A kind
 * worked out from the symbol and the chosen view steers layout and painting: 3 is one ladder, 4 is
 * two columns. Symbol, size and font events place the scroll bar and view button and store the
 * table area; painting then measures the column widths, turns row descriptors into cells and lays
 * the own-price markers over them. Widths must be known before rows are drawn, and rows before
 * markers.
 */
#include "TickBestBuySellExWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cstdlib>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "DrawHelpers.h"
#include "ModeData.h"
#include "QuoteCell.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TradeUtil.h"

IMPLEMENT_DYNCREATE(CTickBestBuySellExWnd, CTickBestBuySellWnd)

BEGIN_MESSAGE_MAP(CTickBestBuySellExWnd, CTickBestBuySellWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_BN_CLICKED(CTickBestBuySellExWnd::kViewCmd, OnViewButton)
END_MESSAGE_MAP()

namespace {

constexpr int kStrip = 16;  // the scroll bar's strip and the button's side

// Zero counts as missing just like kStockNoValue, so a level whose price is 0 shows "--" and gets
// no up or down colour.
bool IsSet(int v) { return v != kStockNoValue && v != 0; }

// Price fields come in runs of five, and the volume of a level lies five numbers after its price:
// 17 pairs with 22, 231 with 236. SideRows relies on this offset, so the two range tests must
// change together.
bool IsDepthPrice(int f) {
  return (f >= 17 && f <= 21) || (f >= 27 && f <= 31) || (f >= 231 && f <= 235) || (f >= 241 && f <= 245);
}
bool IsDepthVolume(int f) {
  return (f >= 22 && f <= 26) || (f >= 32 && f <= 36) || (f >= 236 && f <= 240) || (f >= 246 && f <= 250);
}

}  // namespace

// ---- rows

std::vector<CTickBestBuySellExWnd::DepthRow> CTickBestBuySellExWnd::SideRows(BOOL bAsk, BOOL bNoTotals) {
  std::vector<DepthRow> rows;
  // The total row carries the side's own price (251 or 252) in its price column and the total in
  // its volume column. It has to be the first entry, because LadderRows fetches it with front().
  if (!bNoTotals) rows.push_back({bAsk ? 260 : 259, bAsk ? 252 : 251, bAsk ? 260 : 259, TRUE, bAsk});
  for (int level = 1; level <= 10; level++) {
    const int price = LevelPriceField(bAsk, level);
    rows.push_back({price, price, price + 5, FALSE, bAsk});
  }
  return rows;
}

// Gives 22 rows with totals and 20 without. The scroll range of 0 to 21 in LayoutScrollBar matches
// the longer list, so a change in the row count must be made there too.
std::vector<CTickBestBuySellExWnd::DepthRow> CTickBestBuySellExWnd::LadderRows(BOOL bNoTotals) {
  std::vector<DepthRow> asks = SideRows(TRUE, bNoTotals), bids = SideRows(FALSE, bNoTotals);
  std::vector<DepthRow> rows;
  // Asks from the total and level 10 down to level 1, then bids from level 1 to 10 and the total.
  if (!bNoTotals) rows.push_back(asks.front());
  // SideRows lists levels from 1 up, so the asks are walked backwards to put level 1 of both sides
  // next to each other in the middle.
  for (auto it = asks.rbegin(); it != asks.rend(); ++it)
    if (!it->bTotal) rows.push_back(*it);
  for (const DepthRow& r : bids)
    if (!r.bTotal) rows.push_back(r);
  if (!bNoTotals) rows.push_back(bids.front());
  return rows;
}

// ---- kinds and texts

BOOL CTickBestBuySellExWnd::IsDepthGranted(int nExchange) { return IsLoginInfoFlagSet(nExchange); }

// Kinds: 0 without a symbol, 1 the base's table, 2 a type 16 symbol without the ten levels, 3 the
// ten levels. Kinds 0 to 2 are drawn by the base, with the button and scroll bar hidden.
int CTickBestBuySellExWnd::GetTableKind(CStockKey* pKey) {
  if (!pKey) return 0;
  const int type = pKey->GetSymbolType();
  if (type == 16) {
    const int exch = pKey->GetExchID();
    return (exch == 8 || exch == 9) && IsDepthGranted(exch) ? 3 : 2;
  }
  return 1;  // the base's five levels for every other symbol
}

// Kind 4 exists only here: it is kind 3 with the two-column view chosen. Layout and drawing must
// ask this method rather than GetTableKind, or the scroll range would not fit the view.
int CTickBestBuySellExWnd::GetViewKind(CStockKey* pKey) {
  const int kind = GetTableKind(pKey);
  return kind == 3 && m_nViewType == kTwoColumns ? 4 : kind;
}

// String IDs run in step with the fields inside each range, for example field 233 gives 62517 + 2
// = 62519. A field outside the listed ones gives an empty caption.
CString CTickBestBuySellExWnd::GetCaptionText(int nField) {
  UINT id = 0;
  if (nField >= 17 && nField <= 21) id = 62512 + (nField - 17);
  else if (nField >= 231 && nField <= 235) id = 62517 + (nField - 231);
  else if (nField >= 27 && nField <= 31) id = 62523 + (nField - 27);
  else if (nField >= 241 && nField <= 245) id = 62528 + (nField - 241);
  else if (nField == 259) id = 62511;
  else if (nField == 260) id = 62522;
  else if (nField == 40) id = 39007;
  else if (nField == 42) id = 39008;
  return id ? LoadTickText(id) : CString();
}

// Sets the text and returns the number behind it, which DrawDepthValue uses to choose the colour.
// Without a symbol the text is empty and the result is kStockNoValue; a field of no known group
// reads "---".
int CTickBestBuySellExWnd::FormatField(int nField, CString& strText) {
  strText.Empty();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return kStockNoValue;
  const int v = pKey->GetField(nField);
  if (IsDepthPrice(nField) || nField == 251 || nField == 252) {
    if (!IsSet(v))
      strText = "--";
    else
      pKey->GetPriceString(v, strText);
  } else if (IsDepthVolume(nField)) {
    return FormatVolume(nField, strText);
  } else if (nField == 106 || nField == 107 || nField == 259 || nField == 260) {
    FormatTotal(nField, strText);
    if ((nField == 106 || nField == 107) && !CTradeUtil::IsValidFieldValue(v, pKey->GetSymbolType(), pKey->GetSubType()))
      strText = "0";
  } else {
    strText = "---";
  }
  return v;
}

// ---- own-price markers

int CTickBestBuySellExWnd::FindMarker(CStockKey* pKey, BOOL bAsk, int* pTriangles) {
  // Two results in one call: the return value is the level (1 to 10) that holds the own price,
  // while pTriangles is filled only when the price lies beyond level 10. Both are 0 when there is
  // nothing to mark, which includes a side whose first level is empty.
  if (pTriangles) *pTriangles = 0;
  if (!pKey || !IsSet(pKey->GetField(bAsk ? 27 : 17))) return 0;
  CString own;
  pKey->GetFieldString(bAsk ? 252 : 251, own);
  if (own.IsEmpty()) return 0;
  // Levels are compared by their formatted text, so a match means the two prices read the same on
  // screen. The first match wins.
  for (int level = 1; level <= 10; level++) {
    CString text;
    pKey->GetFieldString(LevelPriceField(bAsk, level), text);
    if (!text.IsEmpty() && text == own) return level;
  }
  const int ownPrice = pKey->GetField(bAsk ? 252 : 251), last = pKey->GetField(LevelPriceField(bAsk, 10));
  if (!IsSet(ownPrice) || !IsSet(last)) return 0;
  // A price that matched no level but is not beyond level 10 lies between levels or ahead of them,
  // and gets no marker.
  if (bAsk ? ownPrice <= last : ownPrice >= last) return 0;
  // Ten ticks beyond level 10: one triangle within them, two further out.
  int p = last;
  // Walks tick by tick because the tick size may change with the price. With a constant tick of 1
  // and ask level 10 at 100, p ends at 110: an own price of 110 gives one triangle, 111 gives two.
  for (int i = 0; i < 10; i++) {
    int q = bAsk ? pKey->FindUpperPrice(p) : pKey->FindLowerPrice(p);
    // If the lookup does not move or yields nothing positive, one spread is added or subtracted
    // instead, so the walk can go on from the same price.
    if (q == p || q <= 0) q = bAsk ? p + pKey->FindSpread(p) : p - pKey->FindSpread(p);
    p = q;
  }
  if (pTriangles) *pTriangles = bAsk ? (ownPrice > p ? 2 : 1) : (ownPrice >= p ? 1 : 2);
  return 0;
}

// ---- layout

int CTickBestBuySellExWnd::GetDepthRowHeight(CDC* pDC) {
  // The height comes from the child window that GetTickPane hands back, and from this window only
  // if there is none. The taller of the two font roles is taken so that captions and numbers both
  // fit the row.
  CWnd* pChild = nullptr;
  GetTickPane(&pChild);
  auto* pBase = dynamic_cast<CTickChildWnd*>(pChild);
  if (!pBase) pBase = this;
  return std::max(pBase->GetCharHeight(pDC, 1, FALSE, TRUE), pBase->GetCharHeight(pDC, 0, FALSE, TRUE));
}

void CTickBestBuySellExWnd::LayoutForKind(int nKind) {
  if (!m_hWnd) return;
  // The base's kinds need neither control. m_rcArea keeps its old value here, which does no harm
  // to them because only the ten-level drawing and layout read it.
  if (nKind != 3 && nKind != 4) {
    if (m_btnView.GetSafeHwnd()) m_btnView.ShowWindow(SW_HIDE);
    if (m_wndScroll.GetSafeHwnd()) m_wndScroll.ShowWindow(SW_HIDE);
    return;
  }
  GetClientRect(&m_rcArea);
  CTickModeData* pData = GetModeData();
  if (pData && pData->GetCurrentLayout() == 3) {
    // Layout 3 draws its time line over the window's top.
    CClientDC dc(this);
    const int h = GetCharHeight(&dc, 1, TRUE, FALSE);
    const int r = ScaleRowHeight(std::max(GetCharHeight(&dc, 0, FALSE, FALSE), GetCharHeight(&dc, 1, FALSE, FALSE))) + 2;
    // The top is held at or above the bottom edge, so a very low window yields an empty area
    // instead of an inverted one.
    m_rcArea.top = std::min(m_rcArea.bottom, m_rcArea.top + h / 2 + r + 4);
  }
  if (m_btnView.GetSafeHwnd()) {
    m_btnView.MoveWindow(CRect(m_rcArea.right - kStrip, m_rcArea.bottom - kStrip, m_rcArea.right, m_rcArea.bottom));
    m_btnView.ShowWindow(SW_SHOWNA);
  }
  LayoutScrollBar(nKind);
}

void CTickBestBuySellExWnd::LayoutScrollBar(int nKind) {
  if (!m_wndScroll.GetSafeHwnd()) return;
  CClientDC dc(this);
  const int rowH = std::max(1, GetDepthRowHeight(&dc));
  // The strip at the bottom belongs to the button and is not counted. With a height of 336 and
  // rows of 16, (336 - 16) / 16 gives 20 visible rows.
  const int visible = std::max(0, (m_rcArea.Height() - kStrip) / rowH);
  CRect bar(m_rcArea.right - kStrip, m_rcArea.top, m_rcArea.right, std::max(m_rcArea.top, m_rcArea.bottom - kStrip));
  if (IsMainFrameDisplayMode2(this)) bar.OffsetRect(17, 0);  // full screen: the frame's edge takes no room
  m_wndScroll.MoveWindow(bar);
  // Index of the last row, not the count: 11 rows per column with the total, 22 in the ladder. The
  // bar is disabled only when visible exceeds it, that is when every row fits.
  const int last = nKind == 4 ? 10 : 21;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  if (visible > last) {
    m_wndScroll.SetScrollInfo(&si, TRUE);
    m_wndScroll.EnableWindow(FALSE);
  } else {
    si.nMin = 0;
    si.nMax = last;
    si.nPage = static_cast<UINT>(visible);
    // Each layout with an enabled bar returns to the top row, so a resize, font change or view
    // switch also drops the scroll position.
    si.nPos = 0;
    m_wndScroll.EnableWindow(TRUE);
    m_wndScroll.SetScrollInfo(&si, TRUE);
  }
  m_wndScroll.ShowWindow(SW_SHOWNA);
  if (m_pColorScheme) m_wndScroll.ColorSetChange(m_pColorScheme->GetStyle());
  Invalidate(FALSE);
}

int CTickBestBuySellExWnd::GetScrollPosition() {
  // A disabled bar counts as position 0, so rows are not shifted by a position left from an
  // earlier layout.
  if (!m_wndScroll.GetSafeHwnd() || !m_wndScroll.IsWindowEnabled()) return 0;
  return std::max(0, m_wndScroll.GetScrollPos());
}

// ---- the pane's calls

void CTickBestBuySellExWnd::OnSymbolChange() {
  const int kind = GetViewKind(GetStockKey());
  LayoutForKind(kind);
  // State 1 stands for the ladder and 0 for two columns, here and in OnSize and ToggleView.
  if (kind == 3 || kind == 4) m_btnView.SetState(kind == 3 ? 1 : 0);
  // Column widths otherwise only grow, so they are cleared here; a symbol with wide numbers would
  // leave the next one with columns that are too broad.
  std::fill(std::begin(m_anLadderWidth), std::end(m_anLadderWidth), 0);
  RefreshDepthList();
  InvalidateIfAlive();
}

void CTickBestBuySellExWnd::OnShowChild(BOOL bShown) {
  if (GetStockKey()) {
    CTickModeData* pData = GetModeData();
    // The stored view has to be read before OnSymbolChange below, which derives the kind, and with
    // it the scroll range, from m_nViewType.
    m_nViewType = pData ? pData->ValidateBestBuySellQdtType() : kLadder;
  }
  if (bShown) OnSymbolChange();
}

void CTickBestBuySellExWnd::OnFontChange() {
  std::fill(std::begin(m_anLadderWidth), std::end(m_anLadderWidth), 0);
  LayoutForKind(GetViewKind(GetStockKey()));
  InvalidateIfAlive();
}

void CTickBestBuySellExWnd::OnColorChange() {
  if (m_wndScroll.GetSafeHwnd() && m_pColorScheme) m_wndScroll.ColorSetChange(m_pColorScheme->GetStyle());
  ApplyButtonTheme();
  OnReload();
}

void CTickBestBuySellExWnd::ToggleView() {
  if (!m_pColorScheme) return;
  // A view type of 2 is treated as the ladder, so the first click leads to two columns. Other
  // unknown values leave the view as it is.
  int type = m_nViewType == 2 ? kLadder : m_nViewType;
  if (type != kLadder && type != kTwoColumns) return;
  m_nViewType = type == kLadder ? kTwoColumns : kLadder;
  // Must follow the change of m_nViewType, since the range switches between 21 and 10 with the new
  // kind.
  LayoutScrollBar(GetViewKind(GetStockKey()));
  OnReload();
  if (CTickModeData* pData = GetModeData()) pData->SetBestBuySellQdtType(m_nViewType);
  m_btnView.SetState(m_nViewType == kLadder ? 1 : 0);
}

void CTickBestBuySellExWnd::OnViewButton() { ToggleView(); }

// ---- messages

void CTickBestBuySellExWnd::ApplyButtonTheme() {
  m_btnTheme.SetColors(SchemeColor(20), SchemeColor(388), SchemeColor(384), SchemeColor(384));
  if (m_btnView.GetSafeHwnd()) m_btnView.Invalidate(FALSE);
}

int CTickBestBuySellExWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (!m_wndScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollID, style)) return -1;
  if (!m_btnView.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0), this, kViewCmd))
    return -1;
  m_btnView.SetStripBitmap(57, 16, 16, 0);
  m_btnView.SetFirstImage(11);
  m_btnView.SetDrawState(1, 1);  // one picture, the checked state sunken
  m_btnView.SetState(0);
  m_btnView.SetTheme(&m_btnTheme);
  ApplyButtonTheme();
  m_btnView.ShowWindow(SW_HIDE);
  m_wndScroll.ShowWindow(SW_HIDE);
  return 0;
}

void CTickBestBuySellExWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its last layout, and with it the scroll position.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  const int kind = GetViewKind(GetStockKey());
  LayoutForKind(kind);
  if (kind == 3 || kind == 4) m_btnView.SetState(kind == 3 ? 1 : 0);
}

void CTickBestBuySellExWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_wndScroll.GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  m_wndScroll.GetScrollInfo(&si);
  const int page = static_cast<int>(si.nPage);
  int pos = si.nPos;
  switch (nSBCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    // A page step is one row less than the page, so one row stays in sight for orientation; the
    // step is at least 1 even for a tiny window.
    case SB_PAGEUP: pos -= std::max(1, page - 1); break;
    case SB_PAGEDOWN: pos += std::max(1, page - 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = static_cast<int>(nPos); break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  // The last position is the one that puts the final row at the bottom: with nMax 21 and a page of
  // 8 it is 14, showing rows 14 to 21.
  pos = std::max(si.nMin, std::min(pos, si.nMax - std::max(1, page) + 1));
  m_wndScroll.SetScrollPos(pos, TRUE);
  Invalidate(FALSE);
  // Paints at once rather than waiting for the queue, so the rows keep up while the thumb is
  // dragged.
  UpdateWindow();
}

// ---- drawing

void CTickBestBuySellExWnd::DrawContent(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  const int kind = GetViewKind(pKey);
  if (kind != 3 && kind != 4) {
    CTickBestBuySellWnd::DrawContent(pDC, rc);
    return;
  }
  // Hit areas are rebuilt by DrawDepthValue as each cell is painted, so the old ones must go first
  // or they would pile up and point at scrolled rows.
  m_hitAreas.clear();
  pDC->FillSolidRect(rc, SchemeColor(20));
  CRect area = m_rcArea.IsRectEmpty() ? rc : m_rcArea;
  area.right -= kStrip;
  if (area.Width() <= 0 || area.Height() <= 0) return;
  pDC->SetBkMode(TRANSPARENT);
  // DrawDepthRow and DrawMarkers both read these widths, so this comes before either view.
  CalcLadderWidths(pDC, pKey);
  if (kind == 3)
    DrawLadder(pDC, area, pKey);
  else
    DrawTwoColumns(pDC, area, pKey);
}

void CTickBestBuySellExWnd::CalcLadderWidths(CDC* pDC, CStockKey* pKey) {
  int widths[3] = {0, 0, 0};
  const BOOL noTotals = pKey->GetExchID() == 9;
  // Measures the full ladder for both views, including rows out of sight, so scrolling does not
  // move the columns.
  for (const DepthRow& r : LadderRows(noTotals)) {
    CString text;
    widths[0] = std::max(widths[0], GetTextWidth(pDC, 0, GetCaptionText(r.nCaption), FALSE));
    FormatField(r.nPrice, text);
    widths[1] = std::max(widths[1], GetTextWidth(pDC, 1, text, FALSE));
    FormatField(r.nVolume, text);
    widths[2] = std::max(widths[2], GetTextWidth(pDC, 1, r.bTotal ? "(" + text + ")" : text, FALSE));
  }
  // Widths only grow while the symbol stays, so the columns keep their place.
  for (int i = 0; i < 3; i++) m_anLadderWidth[i] = std::max(m_anLadderWidth[i], widths[i]);
}

void CTickBestBuySellExWnd::DrawLadder(CDC* pDC, const CRect& rcArea, CStockKey* pKey) {
  const BOOL exch9 = pKey->GetExchID() == 9;
  std::vector<std::pair<int, CRect>> levelRects;
  DrawRows(pDC, rcArea, pKey, LadderRows(exch9), &levelRects, TRUE);
  // Exchange 9 has neither total rows nor own-price markers, in this view and in the two columns.
  if (exch9) return;
  const int rowH = GetDepthRowHeight(pDC);
  for (BOOL ask : {FALSE, TRUE}) DrawMarkers(pDC, pKey, ask, levelRects, rowH);
}

void CTickBestBuySellExWnd::DrawTwoColumns(CDC* pDC, const CRect& rcArea, CStockKey* pKey) {
  const BOOL exch9 = pKey->GetExchID() == 9;
  const int mid = rcArea.left + rcArea.Width() / 2;
  {
    CPen pen(PS_SOLID, 1, SchemeColor(70));
    CDCPenGuard guard(pDC, &pen);
    pDC->MoveTo(mid, rcArea.top);
    pDC->LineTo(mid, rcArea.bottom);
  }
  const int rowH = GetDepthRowHeight(pDC);
  for (BOOL ask : {FALSE, TRUE}) {
    const CRect column = ask ? CRect(mid + 4, rcArea.top, rcArea.right - 2, rcArea.bottom)
                             : CRect(rcArea.left, rcArea.top, mid - 2, rcArea.bottom);
    std::vector<std::pair<int, CRect>> levelRects;
    DrawRows(pDC, column, pKey, SideRows(ask, exch9), &levelRects, FALSE);
    if (!exch9) DrawMarkers(pDC, pKey, ask, levelRects, rowH);
  }
}

void CTickBestBuySellExWnd::DrawRows(CDC* pDC, const CRect& rcColumn, CStockKey* pKey,
                                     const std::vector<DepthRow>& rows,
                                     std::vector<std::pair<int, CRect>>* pLevelRects, BOOL bTotalLines) {
  const int rowH = std::max(1, GetDepthRowHeight(pDC));
  // Rows start above the column by the scrolled amount. Those wholly above are skipped, while a
  // row cut off at the bottom is still drawn. Both columns of the other view share this one
  // position.
  int top = rcColumn.top - rowH * GetScrollPosition();
  for (const DepthRow& r : rows) {
    const CRect row(rcColumn.left, top, rcColumn.right, top + rowH);
    top += rowH;
    if (row.top < rcColumn.top) continue;
    if (row.top >= rcColumn.bottom) break;
    if (r.bTotal) pDC->FillSolidRect(row, SchemeColor(399));
    if (r.bTotal && r.bAsk && bTotalLines) {
      CPen pen(PS_SOLID, 1, SchemeColor(70));
      CDCPenGuard guard(pDC, &pen);
      pDC->MoveTo(row.left, row.top);
      pDC->LineTo(row.right, row.top);
      pDC->MoveTo(row.left, row.bottom - 1);
      pDC->LineTo(row.right, row.bottom - 1);
    }
    DrawDepthRow(pDC, row, pKey, r);
    // Only rows really drawn are recorded, keyed by price field, which is how DrawMarkers learns
    // that a level is out of sight.
    if (!r.bTotal && pLevelRects) pLevelRects->emplace_back(r.nPrice, row);
  }
}

void CTickBestBuySellExWnd::DrawDepthRow(CDC* pDC, const CRect& rcRow, CStockKey* pKey, const DepthRow& row) {
  const int cw = m_anLadderWidth[0], pw = m_anLadderWidth[1], vw = m_anLadderWidth[2];
  // Spare width is split into two gaps of at least 10, the marker's width. In a row 200 wide with
  // columns of 40, 50 and 30 the gap is 40: the price cell spans 40 to 130, the marker starts at
  // 130 and the volume spans 170 to 200.
  const int gap = std::max(10, (rcRow.Width() - cw - pw - vw) / 2);
  CRect caption(rcRow.left, rcRow.top, rcRow.left + cw, rcRow.bottom);
  {
    CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
    pDC->SetTextColor(SchemeColor(91));
    pDC->DrawText(GetCaptionText(row.nCaption), caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  CRect price(caption.right, rcRow.top, std::min<int>(rcRow.right, caption.right + pw + gap), rcRow.bottom);
  CRect volume(std::min<int>(rcRow.right, price.right + gap), rcRow.top,
               std::min<int>(rcRow.right, price.right + gap + vw), rcRow.bottom);
  DrawDepthValue(pDC, price, pKey, row.nPrice);
  DrawDepthValue(pDC, volume, pKey, row.nVolume);
}

void CTickBestBuySellExWnd::DrawDepthValue(CDC* pDC, const CRect& rcCell, CStockKey* pKey, int nField) {
  if (rcCell.Width() <= 0) return;
  m_hitAreas.push_back({rcCell, nField});
  CString text;
  const int v = FormatField(nField, text);
  int colour = 91;
  if (IsDepthPrice(nField) || nField == 251 || nField == 252) {
    const int ref = pKey->GetField(6);
    // The order of these tests matters: 999999999 and the limit prices are caught before the
    // comparison with the reference (field 6), which would otherwise colour them as plain rises or
    // falls.
    if (!IsSet(v)) {
      colour = 27;
    } else if (v == 999999999) {
      colour = 21;
    } else if (IsDepthPrice(nField) && v == pKey->GetField(10)) {
      colour = 347;
    } else if (IsDepthPrice(nField) && v == pKey->GetField(11)) {
      colour = 348;
    } else if (ref == kStockNoValue || ref <= 0 || v == ref) {
      colour = 27;
    } else {
      colour = v > ref ? 28 : 29;
    }
  } else if (nField == 259 || nField == 260) {
    colour = 27;
    text = "(" + text + ")";
  }
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  if (colour == 347 || colour == 348) {
    // The limit price sits on its box, as wide as the text and no wider than the cell.
    const int w = std::min(rcCell.Width(), GetTextWidth(pDC, 1, text, FALSE) + 2);
    pDC->FillSolidRect(CRect(rcCell.right - w, rcCell.top + 1, rcCell.right, rcCell.bottom - 1),
                       SchemeColor(colour == 347 ? 31 : 33));
  }
  pDC->SetTextColor(SchemeColor(colour));
  CRect textRect = rcCell;
  int align = DT_RIGHT;
  FitTextInRect(pDC, GetModeData() ? GetModeData()->GetFont(1) : nullptr, &text, &align, textRect, nField);
  pDC->DrawText(text, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CTickBestBuySellExWnd::DrawMarkers(CDC* pDC, CStockKey* pKey, BOOL bAsk,
                                        const std::vector<std::pair<int, CRect>>& levelRects, int nRowHeight) {
  int triangles = 0;
  const int level = FindMarker(pKey, bAsk, &triangles);
  if (!level && !triangles) return;
  // Triangles mean a price past the book, so they are attached to the level 10 row.
  const int target = LevelPriceField(bAsk, level ? level : 10);
  const auto it = std::find_if(levelRects.begin(), levelRects.end(),
                               [target](const std::pair<int, CRect>& p) { return p.first == target; });
  if (it == levelRects.end()) return;  // scrolled out of sight
  const CRect& row = it->second;
  const int cw = m_anLadderWidth[0], pw = m_anLadderWidth[1];
  // Repeats the gap formula of DrawDepthRow so that the box starts right where the price cell
  // ends; the two must stay the same.
  const int gap = std::max(10, (row.Width() - cw - pw - m_anLadderWidth[2]) / 2);
  const int inset = (nRowHeight + 1) / 4;
  CRect box(row.left + cw + pw + gap, row.top + inset, std::min<int>(row.right, row.left + cw + pw + gap + 10),
            row.bottom - inset);
  if (box.Width() <= 0 || box.Height() <= 0) return;
  const COLORREF colour = bAsk ? RGB(0, 255, 0) : RGB(255, 0, 0);
  CBrush brush(colour);
  CPen none(PS_NULL, 0, colour);
  CDCBrushGuard brushGuard(pDC, &brush);
  CDCPenGuard penGuard(pDC, &none);
  const int cx = (box.left + box.right) / 2;
  if (level) {
    const int cy = (box.top + box.bottom) / 2;
    const POINT diamond[4] = {{cx, box.top}, {box.right, cy}, {cx, box.bottom}, {box.left, cy}};
    pDC->Polygon(diamond, 4);
    return;
  }
  // One triangle fills the box; two share it, one over the other.
  const int h = box.Height() / triangles;
  for (int i = 0; i < triangles; i++) {
    const int t = box.top + i * h, b = t + h;
    const POINT down[3] = {{box.left, t}, {box.right, t}, {cx, b}};
    const POINT up[3] = {{cx, t}, {box.right, b}, {box.left, b}};
    // The direction follows the price: asks beyond the book are higher and point up, bids are
    // lower and point down.
    pDC->Polygon(bAsk ? up : down, 3);
  }
}

void CTickBestBuySellExWnd::DrawTo(CDC* pDC, int nScale) {
  const int kind = GetViewKind(GetStockKey());
  CTickBestBuySellWnd::DrawTo(pDC, nScale);
  if ((kind != 3 && kind != 4) || !pDC) return;
  if (m_btnView.GetSafeHwnd()) m_btnView.Printing(pDC);
  if (m_wndScroll.GetSafeHwnd()) {
    CRect bar;
    m_wndScroll.GetWindowRect(&bar);
    // The bar's rectangle arrives in screen coordinates and must be made relative to this window
    // before it is scaled for the target.
    ScreenToClient(&bar);
    const int s = std::max(1, nScale);
    m_wndScroll.Printing(pDC, CRect(bar.left * s, bar.top * s, bar.right * s, bar.bottom * s));
  }
}
