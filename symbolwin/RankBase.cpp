/*
 * Lays out and paints two ranked lists that share one set of column widths, side by side or
 * stacked, with a market selector above and two scroll bars. A change of symbol or market resets
 * the bars, attaches the list keys and refreshes: keys, rows, widths, layout, then painting. That
 * order matters, because the layout needs row counts and widths, and drawing reads the row height,
 * column padding and bar state the layout stored. The bars are also state: their positions shift
 * the drawing and decide which rows count as visible.
 */
#include "RankBase.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "ModeData.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "TickPaneWnd.h"
#include "TickScrollStep.h"

IMPLEMENT_DYNCREATE(CRankBase, CTickChildWnd)

BEGIN_MESSAGE_MAP(CRankBase, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_EXCH_SELECT, OnExchSelChange)
END_MESSAGE_MAP()

namespace {

// The pool owner every page's private quote keys are registered under.
constexpr char kPoolOwner[] = "AdvPaneWnd";
constexpr UINT kText = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

// Inserts "," after every third digit left of position end.
std::string Grouped(std::string s, size_t end) {
  // begin skips a leading sign so that no comma lands right after it: "-1234567" becomes
  // "-1,234,567" and "-123" stays as it is.
  size_t begin = 0;
  while (begin < end && (s[begin] < '0' || s[begin] > '9')) begin++;
  // Working from the right keeps the smaller positions still to come unaffected by the commas
  // already inserted.
  for (size_t i = end; i > begin + 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

}  // namespace

CRankBase::CRankBase() : m_keyPool(0) {}

CRankBase::~CRankBase() {
  // The pool is cleared only if its Init succeeded.
  if (m_bPoolReady) m_keyPool.ClearPoolStockKey();
}

BOOL CRankBase::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the window's own painting off the selector and the scroll bars.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CRankBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The scroll bars take their style from the colour scheme, so without a scheme the window is not
  // made.
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1 || !GetColorScheme()) return -1;
  const int style = std::max(0, GetColorScheme()->GetStyle());
  const CRect none(0, 0, 0, 0);
  // All three children start with an empty rectangle. OnSize places the selector and RecalcLayout
  // the bars.
  if (!m_wndExchSel.Create(nullptr, "", WS_CHILD | WS_VISIBLE, none, this, kSelectorID)) return -1;
  if (!m_hScroll.Create(WS_CHILD | SBS_HORZ, none, this, kScrollID, style)) return -1;
  if (!m_vScroll.Create(WS_CHILD | SBS_VERT, none, this, kScrollID, style)) return -1;
  return 0;
}

void CRankBase::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  RecalcLayout(nullptr);
  if (m_wndExchSel.GetSafeHwnd()) {
    CRect rc;
    // The list area starts kBand below the client top, so the selector fills the strip just above
    // it.
    GetListRect(&rc);
    m_wndExchSel.MoveWindow(rc.left, rc.top - kBand, 150, kBand);
  }
}

// ---- keys and the refresh cycle

void CRankBase::OnShowChild(BOOL bShown) {
  if (!bShown) return;
  // The market choice and the pool must be in place before OnSymbolChange, because AttachKey gives
  // null until the pool is ready. A failed Init is tried again at the next show.
  m_wndExchSel.SyncChecks(TRUE);
  m_nExchChoice = m_wndExchSel.GetCheckedIndex();
  if (!m_bPoolReady) m_bPoolReady = m_keyPool.Init(kPoolOwner);
  OnSymbolChange();
}

LRESULT CRankBase::OnExchSelChange(WPARAM wParam, LPARAM) {
  m_nExchChoice = static_cast<int>(wParam);
  OnSymbolChange();
  return 1;
}

void CRankBase::OnSymbolChange() {
  if (m_hScroll.GetSafeHwnd()) m_hScroll.SetScrollPos(0, TRUE);
  if (m_vScroll.GetSafeHwnd()) m_vScroll.SetScrollPos(0, TRUE);
  AttachListKeys();
  Refresh();
}

// Removes any earlier entry for the symbol before adding it again, and gives null when the pool is
// not ready or refuses the symbol. The key stays in the pool, so callers must not use it after the
// pool is cleared.
CStockKey* CRankBase::AttachKey(CString strSymbol) {
  if (!m_bPoolReady) return nullptr;
  m_keyPool.DelPoolStockKey(strSymbol);
  if (!m_keyPool.AddPoolStockKey(strSymbol, 0, 1, 1)) return nullptr;
  return m_keyPool.GetPoolStockKey(strSymbol);
}

BOOL CRankBase::Refresh() {
  // When the keys cannot be updated, rows, widths and layout stay as they were and nothing is
  // repainted.
  if (!UpdateKeys()) return FALSE;
  RebuildRows();
  // List 0 must be measured first: it overwrites the shared widths, and list 1 can then only widen
  // them.
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(nullptr);
  // With a nonzero split state the repaint is left pending instead of being done at once.
  if (GetPageSplitState() != 0)
    SetPaneUpdatePending(TRUE);
  else
    RepaintNow();
  return TRUE;
}

void CRankBase::RepaintNow() {
  if (!m_hWnd) return;
  InvalidateRect(nullptr, TRUE);
  UpdateWindow();
}

void CRankBase::RebuildAndRepaint() {
  // The same steps as Refresh but without UpdateKeys, and it paints at once whatever the split
  // state.
  RebuildRows();
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(nullptr);
  RepaintNow();
}

void CRankBase::ReloadLists() {
  for (CFlatScrollbar* pBar : {&m_hScroll, &m_vScroll})
    if (pBar->GetSafeHwnd()) pBar->SetScrollPos(0, TRUE);
  AttachListKeys();
  RebuildAndRepaint();
}

void CRankBase::OnFontChange() {
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(nullptr);
  RepaintNow();
}

void CRankBase::OnColorChange() {
  if (GetColorScheme()) {
    const int style = std::max(0, GetColorScheme()->GetStyle());
    for (CFlatScrollbar* pBar : {&m_hScroll, &m_vScroll})
      if (pBar->GetSafeHwnd()) pBar->ColorSetChange(style);
  }
  if (m_wndExchSel.GetSafeHwnd()) m_wndExchSel.Repaint();
  RepaintNow();
}

// Without a key the window counts as available. With one, its exchange must be 8 or 9 and granted.
BOOL CRankBase::IsAvailable() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return TRUE;
  const int exchange = pKey->GetExchID();
  return (exchange == 8 || exchange == 9) && IsGranted(exchange);
}

// ---- widths

CRankBase::Widths CRankBase::MeasureTitles(int nList) {
  Widths w{std::vector<int>(kColumns, 0), FALSE};
  if (m_hWnd) {
    CClientDC dc(this);
    for (int i = 0; i < m_nColumnCount[nList] && i < kColumns; i++)
      w.first[static_cast<size_t>(i)] = GetTextWidth(&dc, 0, GetColumnTitle(m_nColumnId[nList][i], nList), FALSE);
  }
  // The flag tells whether the measured widths differ from the current shared ones.
  w.second = w.first != m_colWidths;
  return w;
}

CRankBase::Widths CRankBase::MeasureRows(int) {
  // Gives zero for every column, so in a column-by-column maximum with the titles the titles
  // decide.
  Widths w{std::vector<int>(kColumns, 0), FALSE};
  w.second = w.first != m_colWidths;
  return w;
}

BOOL CRankBase::UpdateColumnWidths(BOOL bTitles, BOOL bRows, int nList) {
  const Widths t = bTitles ? MeasureTitles(nList) : Widths{};
  const Widths r = bRows ? MeasureRows(nList) : Widths{};
  // With both measurements at hand a column takes the wider of title and row. If list 0 gives 80
  // and list 1 gives 70, the column stays 80; 90 would widen it. A measurement that was not asked
  // for is an empty vector, which leads to the branch below, where widths can grow but not shrink.
  if (t.first.size() == m_colWidths.size() && r.first.size() == m_colWidths.size()) {
    for (size_t i = 0; i < m_colWidths.size(); i++) {
      const int w = std::max(t.first[i], r.first[i]);
      m_colWidths[i] = nList == 0 ? w : std::max(m_colWidths[i], w);
    }
  } else {
    const Widths* pMerge = t.second ? &t : r.second ? &r : nullptr;
    if (pMerge)
      for (size_t i = 0; i < m_colWidths.size() && i < pMerge->first.size(); i++)
        m_colWidths[i] = std::max(m_colWidths[i], pMerge->first[i]);
  }
  return t.second || r.second;
}

// Spreads the spare width evenly over the columns. At width 1000, side by side with a width sum of
// 300 and 4 columns in each list, (1000 - 600) / 8 gives 50. The floor of 4 holds even when there
// is no spare room, which is what can make the lists wider than the view.
int CRankBase::CalcColumnExtra(int nWidth) {
  const int sum = std::accumulate(m_colWidths.begin(), m_colWidths.end(), 0);
  const int content = m_nArrange == 1 ? sum : 2 * sum;
  const int columns = m_nArrange == 1 ? m_nColumnCount[0] : m_nColumnCount[0] + m_nColumnCount[1];
  if (columns <= 0) return 4;
  return std::max(4, (nWidth - content) / columns);
}

int CRankBase::OneListWidth() const {
  // The padding is counted with list 0's columns, and DrawBody uses this one width for both lists.
  return std::accumulate(m_colWidths.begin(), m_colWidths.end(), 0) + m_nColumnCount[0] * m_nColumnExtra;
}

// ---- layout

void CRankBase::GetListRect(RECT* pRect) {
  CRect rc(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&rc);
  // An empty client area is left empty, so callers can stop on IsRectEmpty.
  if (!rc.IsRectEmpty()) rc.top += kBand;
  *pRect = rc;
}

int CRankBase::CalcRowHeight() {
  if (!m_hWnd) return 0;
  CClientDC dc(this);
  // Six pixels of room are added to the taller of the two fonts, so either one fits a row.
  return 6 + std::max(GetCharHeight(&dc, 1, FALSE, TRUE), GetCharHeight(&dc, 0, FALSE, TRUE));
}

void CRankBase::ChooseArrangement() {
  CRect area;
  GetListRect(&area);
  if (area.IsRectEmpty()) return;
  const int visible = area.Height() / std::max(1, CalcRowHeight());
  const BOOL bar = visible < std::max(m_nRowCount[0], m_nRowCount[1]) + 2;
  const int available = area.Width() - (bar ? 16 : 0);
  const int sum = std::accumulate(m_colWidths.begin(), m_colWidths.end(), 0);
  // Side by side needs both lists at the minimum padding of 4. With a width sum of 200 and 5
  // columns that is 2 * 220 = 440, so 439 stacks the lists and 440 puts them side by side. The 2
  // added to the row count above is for the title and header rows.
  if (available < 2 * (sum + 4 * m_nColumnCount[0])) {
    if (m_nArrange == 0) m_nArrange = 1;
  } else if (m_nArrange == 1) {
    m_nArrange = 0;
  }
}

void CRankBase::SetBar(CFlatScrollbar& bar, BOOL bShown, const CRect& rc, int nMax, int nPage) {
  if (!bar.GetSafeHwnd()) return;
  if (!bShown) {
    // The rectangle is emptied as well as hidden, because GetVisibleRows and DrawBody tell a
    // missing bar by its empty window rectangle.
    bar.MoveWindow(CRect(0, 0, 0, 0), FALSE);
    bar.ShowWindow(SW_HIDE);
    return;
  }
  bar.MoveWindow(rc, FALSE);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = nMax;
  si.nPage = static_cast<UINT>(std::max(0, nPage));
  // Keeps the old position as far as the new range allows. With nMax 20 and a page of 6 the last
  // position is 15; if everything fits on one page it becomes 0.
  si.nPos = std::max(0, std::min(bar.GetScrollPos(), nMax - nPage + 1));
  bar.SetScrollInfo(&si, TRUE);
  bar.ShowWindow(SW_SHOWNA);
}

void CRankBase::RecalcLayout(CDC*) {
  if (!m_hWnd) return;
  const BOOL hideBars = GetModeData() && IsMainFrameDisplayMode2(this);
  // The arrangement comes first, since the row total, the content width and both scroll ranges
  // depend on it.
  ChooseArrangement();
  CRect area;
  GetListRect(&area);
  if (area.IsRectEmpty()) return;
  m_nRowHeight = CalcRowHeight();
  const int h = std::max(1, m_nRowHeight);
  const BOOL stacked = m_nArrange == 1;
  // Each list has a title and a header row. With 10 and 8 data rows that makes 22 rows stacked and
  // 12 side by side.
  const int rows = stacked ? m_nRowCount[0] + m_nRowCount[1] + 4 : std::max(m_nRowCount[0], m_nRowCount[1]) + 2;
  m_bVScroll = area.Height() / h < rows;
  m_nColumnExtra = CalcColumnExtra(area.Width() - (m_bVScroll ? 17 : 0));
  int total = OneListWidth() * (stacked ? 1 : 2);
  const int view = area.Width() - (m_bVScroll ? 16 : 0);
  // total is raised to at least the view, so the horizontal bar appears only when the lists are
  // really wider.
  total = std::max(total, view);
  m_bHScroll = view < total;
  // In this display mode the bars are moved 17 pixels towards or past the window edge. They keep a
  // non-empty rectangle, so their positions still count in drawing.
  const int shift = hideBars ? 17 : 0;
  SetBar(m_hScroll, m_bHScroll, CRect(area.left, area.bottom - 18 + shift, area.right, area.bottom - 2 + shift), total,
         view);
  // The range is inclusive, so the maximum is the row total less one.
  const int vmax = stacked ? m_nRowCount[0] + m_nRowCount[1] + 3 : std::max(m_nRowCount[0], m_nRowCount[1]) + 1;
  SetBar(m_vScroll, m_bVScroll,
         CRect(area.right - 16 + shift, area.top, area.right + shift, area.bottom - (m_bHScroll ? 16 : 0)), vmax,
         area.Height() / h);
}

BOOL CRankBase::GetVisibleRows(int nList, int* pFirst, int* pLast) {
  CRect bar(0, 0, 0, 0);
  if (m_vScroll.GetSafeHwnd()) m_vScroll.GetWindowRect(&bar);
  // No vertical bar means nothing is scrolled away, so the whole list counts as visible.
  if (bar.IsRectEmpty()) {
    *pFirst = 0;
    *pLast = m_nRowCount[nList] - 1;
  } else {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    m_vScroll.GetScrollInfo(&si, SIF_ALL);
    // skip is the number of rows above the list's first data row. Stacked with 10 rows in list 0,
    // it is 2 for list 0 and 14 for list 1. At position 5 with a page of 12, list 0 shows rows 3
    // to 9 and list 1 rows 0 to 2, if it has that many.
    const int skip = m_nArrange == 1 ? nList * (m_nRowCount[0] + 2) + 2 : 2;
    *pFirst = std::max(si.nPos - skip, 0);
    *pLast = std::min(si.nPos + static_cast<int>(si.nPage) - 1 - skip, m_nRowCount[nList] - 1);
  }
  // FALSE covers both an empty list and one scrolled wholly out of view.
  return *pLast >= *pFirst;
}

// ---- scrolling

void CRankBase::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A null bar is accepted as meant for this one, while messages from another bar are ignored.
  if (pScrollBar && pScrollBar != &m_vScroll) return;
  if (!HasScrollRange(m_vScroll)) return;
  if (StepScrollBar(m_vScroll, nSBCode, nPos, TickScrollRule{TRUE, TRUE})) RepaintNow();
}

void CRankBase::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar && pScrollBar != &m_hScroll) return;
  if (!HasScrollRange(m_hScroll)) return;
  const UINT code = PixelScrollCode(nSBCode);
  // 0xffff means there is no step to take for this code.
  if (code != 0xffff && StepScrollBar(m_hScroll, code, nPos, TickScrollRule{TRUE, TRUE})) RepaintNow();
}

void CRankBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (SendScrollKey(this, m_vScroll, nChar)) return;
  if (nChar == VK_LEFT || nChar == VK_RIGHT) {
    // 6 and 7 are SB_LEFT and SB_RIGHT. Passing the bar's handle lets OnHScroll recognise it as
    // m_hScroll.
    SendMessage(WM_HSCROLL, nChar == VK_LEFT ? 6 : 7, reinterpret_cast<LPARAM>(m_hScroll.GetSafeHwnd()));
    return;
  }
  CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- drawing

BOOL CRankBase::HasBody() {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  // A pane that is closing counts as having no body, so just the background is painted.
  return pPane && !pPane->IsPaneClosing();
}

void CRankBase::OnDraw(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  PaintClipBuffered(pDC, HasBody(), [this](CDC* pTarget) { DrawBody(pTarget); });
}

void CRankBase::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // The background is filled before the body test, so output without a body is still covered.
  pDC->FillSolidRect(client, SchemeColor(20));
  if (!HasBody()) return;
  DrawThroughBitmap(pDC, [this](CDC* pMem) { DrawBody(pMem); });
  CRect r;
  if (m_wndExchSel.GetSafeHwnd()) {
    const CPoint old = OffsetToChild(pDC, m_wndExchSel, nScale, &r);
    m_wndExchSel.DrawTo(pDC, nScale);
    // The origin is put back after each child, so the next offset starts from the same place.
    pDC->SetViewportOrg(old);
  }
  for (CFlatScrollbar* pBar : {&m_hScroll, &m_vScroll}) {
    // The style bit is tested because SetBar hides a bar with SW_HIDE, which clears it; a hidden
    // bar is not drawn.
    if (!pBar->GetSafeHwnd() || !(pBar->GetStyle() & WS_VISIBLE)) continue;
    const CPoint old = OffsetToChild(pDC, *pBar, nScale, &r);
    pBar->Printing(pDC, r);
    pDC->SetViewportOrg(old);
  }
}

void CRankBase::DrawBody(CDC* pDC) {
  if (!GetColorScheme() || !GetModeData()) return;
  COLORREF back = SchemeColor(50), text = SchemeColor(56);
  CFont* pTitle = GetRoleFont(2, FALSE);
  CFont* pHeader = GetRoleFont(0, FALSE);
  CFont* pRow0 = GetRoleFont(0, FALSE);
  CFont* pRow1 = GetRoleFont(1, FALSE);
  CRect area;
  GetListRect(&area);
  const int H = m_nRowHeight;
  auto barShown = [](CFlatScrollbar& bar) {
    CRect r(0, 0, 0, 0);
    if (bar.GetSafeHwnd()) bar.GetWindowRect(&r);
    return !r.IsRectEmpty();
  };
  // The horizontal position is in pixels but the vertical one is in rows: position 3 with a row
  // height of 20 moves the lists up by 60 pixels.
  const int h = m_bHScroll && barShown(m_hScroll) ? -m_hScroll.GetScrollPos() : 0;
  const int v = m_bVScroll && barShown(m_vScroll) ? -H * m_vScroll.GetScrollPos() : 0;
  const int W = OneListWidth();
  const int L = area.left + h, T = area.top + v;
  CRect title0(L, T, L + W, T + H), title1;
  if (m_nArrange == 1) {
    // Stacked, list 1 starts below list 0's title, header and data rows.
    const int top1 = T + (m_nRowCount[0] + 2) * H;
    title1 = CRect(L, top1, L + W, top1 + H);
  } else {
    title1 = title0 + CPoint(W, 0);
  }
  const CRect header0(title0.left, title0.bottom, title0.right, title0.bottom + H);
  const CRect header1(title1.left, title1.bottom, title1.right, title1.bottom + H);
  CRect rows0(header0.left, header0.bottom, header0.right, header0.bottom + m_nRowCount[0] * H);
  CRect rows1(header1.left, header1.bottom, header1.right, header1.bottom + m_nRowCount[1] * H);
  // The stored rectangles include the scroll offset, so their tops can lie above the visible area.
  m_rcRows0 = rows0;
  m_rcRows1 = rows1;
  DrawTitle0(pDC, pTitle, &title0, &area);
  DrawHeader0(pDC, pHeader, header0, &area, &back, &text);
  DrawRows0(pDC, pRow0, pRow1, &rows0, &area);
  DrawTitle1(pDC, pTitle, &title1, &area);
  DrawHeader1(pDC, pHeader, header1, &area, &back, &text);
  DrawRows1(pDC, pRow0, pRow1, &rows1, &area);
}

BOOL CRankBase::IsRowHidden(const RECT& rc, const RECT& area) const {
  CRect meet;
  if (!meet.IntersectRect(&rc, &area)) return TRUE;
  // With the horizontal bar shown, a row that reaches into the bottom 16 pixels is left out whole
  // instead of being drawn partly under the bar.
  return m_bHScroll && rc.bottom > area.bottom - 16;
}

void CRankBase::DrawTitle(CDC* pDC, CFont* pFont, RECT* pTitle, int nList, RECT* pArea) {
  if (IsRowHidden(*pTitle, *pArea)) return;
  CRect rc(*pTitle);
  pDC->FillSolidRect(rc, SchemeColor(399));
  DrawCellBorder(pDC, &rc);
  pDC->SetTextColor(SchemeColor(nList == 0 ? 428 : 429));
  CString title = GetListTitle(nList);
  DrawCellText(pDC, pFont, rc, &title, kText);
  DrawTitleExtra(pDC, nList, pTitle);
}

void CRankBase::DrawHeader(CDC* pDC, CFont* pFont, RECT rc, RECT* pArea, int nList, COLORREF* pBack,
                           COLORREF* pText) {
  if (IsRowHidden(rc, *pArea)) return;
  int x = rc.left;
  for (int i = 0; i < m_nColumnCount[nList] && i < static_cast<int>(m_colWidths.size()); i++) {
    // The shared width plus the padding gives the cell, and the next one starts at its right edge,
    // so columns line up in both lists.
    CRect cell(x, rc.top, x + m_colWidths[static_cast<size_t>(i)] + m_nColumnExtra, rc.bottom);
    pDC->FillSolidRect(cell, *pBack);
    DrawCellBorder(pDC, &cell);
    pDC->SetTextColor(*pText);
    CString title = GetColumnTitle(m_nColumnId[nList][i], nList);
    DrawCellText(pDC, pFont, cell, &title, kText);
    x = cell.right;
  }
}

void CRankBase::DrawCellBorder(CDC* pDC, CRect* pRect) {
  CPen pen(PS_SOLID, 1, SchemeColor(388));
  CPen* pOldPen = pDC->SelectObject(&pen);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  // Rectangle leaves out its right and bottom edges, so the added 1 puts those lines on the
  // neighbours' first pixels and adjoining cells share one line.
  pDC->Rectangle(pRect->left, pRect->top, pRect->right + 1, pRect->bottom + 1);
  // The old objects go back before the pen's destructor runs, since GDI does not delete a pen that
  // is still selected.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CRankBase::DrawCellText(CDC* pDC, CFont* pFont, RECT rc, CString* pText, UINT nFormat) {
  CDCFontGuard font(pDC, pFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(*pText, &rc, nFormat | DT_END_ELLIPSIS);
}

void CRankBase::DrawUnderline(CDC* pDC, CFont* pFont, RECT* pCell, CString strText, COLORREF clr) {
  CSize size;
  {
    // The text must be measured in the font it is drawn with. The inner block ends the guard
    // before the line is drawn.
    CDCFontGuard font(pDC, pFont);
    size = pDC->GetTextExtent(strText);
  }
  // This is the bottom of text centred in the cell: a cell from 0 to 20 with text 12 high gives
  // 16.
  const int y = pCell->bottom - ((pCell->bottom - pCell->top) - size.cy) / 2;
  CPen pen(PS_SOLID, 1, clr);
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(pCell->left, y);
  pDC->LineTo(pCell->left + size.cx, y);
  pDC->SelectObject(pOld);
}

// ---- texts

void CRankBase::FormatGrouped(int nValue, CString& strText) {
  const std::string s = std::to_string(nValue);
  strText = Grouped(s, s.size()).c_str();
}

void CRankBase::FormatGrouped2(double dValue, CString& strText) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", dValue);
  const std::string s(buf);
  // Grouping stops at the decimal point, so 1234567.891 becomes "1,234,567.89".
  const size_t dot = s.find('.');
  strText = Grouped(s, dot == std::string::npos ? s.size() : dot).c_str();
}

void CRankBase::FormatListCode(const CString& strCode, CString& strText) {
  // The smallest int stands for no value, and it may arrive here as text.
  if (strCode.IsEmpty() || strCode == "--" || atoi(strCode) == static_cast<int>(0x80000000)) {
    strText = "--";
    return;
  }
  strText.Format("%s.SH", static_cast<const char*>(strCode.Left(6)));
}

void CRankBase::FormatMarketCode(const CString& strCode, CString& strText) const {
  FormatListCode(strCode, strText);
  // The last three characters are the ".SH" just added, replaced by ".SZ" when the second market
  // is chosen. The placeholder "--" stays untouched.
  if (m_nExchChoice == 1 && strText != "--") strText = strText.Left(strText.GetLength() - 3) + ".SZ";
}

// ---- row actions

BOOL CRankBase::LinkRowSymbol(CTickChildWnd* pWnd, const CString& strSymbol) {
  // FALSE means no link was sent: the owner is no CPaneWnd, mode data or a real symbol is lacking,
  // or the main frame is in display mode 2.
  auto* pPane = dynamic_cast<CPaneWnd*>(pWnd->GetOwnerPane());
  if (!pPane || !pWnd->GetModeData() || strSymbol.IsEmpty() || strSymbol == "--" || IsMainFrameDisplayMode2(pWnd))
    return FALSE;
  pPane->SendSymbolLink(strSymbol, nullptr, "");
  return TRUE;
}

BOOL CRankBase::TrackRowMenu(CTickChildWnd* pWnd, const CString& strSymbol, CPoint point) {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(pWnd->GetOwnerPane());
  auto& hooks = GetPaneHooks();
  if (!pPane || !pWnd->GetModeData() || strSymbol.IsEmpty() || strSymbol == "--" || !hooks.fnSymbolMenu) return FALSE;
  CPaneFocus focus(pPane);
  // A key of its own for the menu, freed with it.
  CStockkeyPoolMgr menuKeys;
  menuKeys.Init(kPoolOwner);
  CStockKey* pKey = menuKeys.AddPoolStockKey(strSymbol, 0, 0, 0) ? menuKeys.GetPoolStockKey(strSymbol) : nullptr;
  // A symbol the pool refuses still counts as handled, though no menu appears.
  if (!pKey) return TRUE;
  // The menu from the hook is owned here and deleted on return, so the hooks must not keep it.
  std::unique_ptr<CMenu> pMenu(hooks.fnSymbolMenu(pPane, pKey));
  if (pMenu) {
    pPane->SetMenuSymbol(strSymbol);
    // 40031 names the alert item, the frame's 6120 (6118 would add the symbol to a list).
    pMenu->AppendMenu(MF_STRING, 6120, LoadTickText(40031));
    if (hooks.fnTrackMenu) hooks.fnTrackMenu(pPane, pMenu.get(), point);
  }
  // The menu hook was given pKey, so the key stays in the pool until tracking has returned.
  menuKeys.ClearPoolStockKey();
  return TRUE;
}
