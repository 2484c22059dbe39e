/*
 * Adapts the base time and sales list to a small fixed box by overriding its geometry, its time
 * texts and its header. The column widths are measured first, then the gap is worked out from the
 * room they leave, and header and rows are drawn with it. Times are shortened by the same function
 * for measuring and for drawing, so the two agree. OnDraw records the clip box for the time of one
 * paint, and DrawHeader uses it to skip needless work.
 */
#include "TickTSHKModuleWnd.h"

#include <zephStock.h>

#include <algorithm>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "HKBoxCells.h"
#include "PaneMessages.h"
#include "TickNoToolChildWnd.h"

IMPLEMENT_DYNCREATE(CTickTSHKModuleWnd, ZEVBaseWnd)

BEGIN_MESSAGE_MAP(CTickTSHKModuleWnd, ZEVBaseWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_PANE_TOOLS_CHANGED, OnPaneListNameMsg)
END_MESSAGE_MAP()

CTickTSHKModuleWnd::CTickTSHKModuleWnd() {
  // A Hong Kong share's set: time, price and the two volumes.
  static const int kShareSet[] = {47, 48, 51, 52};
  // Unused places of the set are zeroed before the four fields go in; the count below tells how
  // many are valid.
  std::fill(std::begin(m_aColumnSets[0]), std::end(m_aColumnSets[0]), 0);
  std::copy(std::begin(kShareSet), std::end(kShareSet), m_aColumnSets[0]);
  m_aColumnCounts[0] = 4;
}

// "09:31:05" gives "09:31", while "9:31:05" has 7 characters and stays as it is.
CString CTickTSHKModuleWnd::HoursMinutes(const CString& strTime) {
  if (strTime.GetLength() == 8 && strTime[2] == ':' && strTime[5] == ':') return strTime.Left(5);
  return strTime;
}

// A width of 200 with 120 reserved and 4 columns gives 80 / 3 = 26. Columns too wide for the room
// still get 1 pixel between them, and a single column has no gap.
int CTickTSHKModuleWnd::ColumnGap(int nWidth, int nColumns, int nReserved) {
  if (nColumns <= 1) return 0;
  return std::clamp((nWidth - nReserved) / (nColumns - 1), 1, 70);
}

BOOL CTickTSHKModuleWnd::IsBarShown() const {
  return m_wndScrollBar.GetSafeHwnd() && (m_wndScrollBar.GetStyle() & WS_VISIBLE);
}

// ---- geometry

CRect CTickTSHKModuleWnd::GetHeaderRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  // The bottom isn't deflated because the next line sets it from the label font's height.
  rc.DeflateRect(3, 3, 3, 0);
  rc.bottom = rc.top + std::max(0, GetCharHeight(pDC, 0, FALSE, FALSE) + 1);
  if (bLeaveRoom) rc.right -= kScrollBarWidth;
  return rc;
}

CRect CTickTSHKModuleWnd::GetListRect(CDC* pDC, BOOL bLeaveRoom) {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  // The list starts where the header ends, so a larger header font pushes the rows down.
  rc.top = std::max<int>(rc.top, GetHeaderRect(pDC, bLeaveRoom).bottom);
  if (bLeaveRoom) rc.right -= kScrollBarWidth;
  return rc;
}

CRect CTickTSHKModuleWnd::GetScrollBarRect(CDC*) {
  // Also in display mode 2: the bar stays inside the box.
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(0, 1, 1, 1);
  // In a window narrower than the bar, the bar shrinks to the room there is. At a client width of
  // 200 it spans 183 to 199.
  rc.left = std::max<int>(rc.left, rc.right - kBarWidth);
  return rc;
}

// Takes the columns' measured widths off the given width, so m_arWidths must be filled for the
// current columns before this is called.
int CTickTSHKModuleWnd::GetColumnGap(int nHeaderWidth) {
  int sum = 0;
  const int k = GetColumnCount();
  for (int c = 0; c < k; c++) sum += m_arWidths[static_cast<size_t>(c)];
  return ColumnGap(nHeaderWidth - sum, k, 0);
}

void CTickTSHKModuleWnd::LayoutColumns(CDC* pDC, CRect rcHeader, CRect rcList) {
  // A cell's text keeps 2 pixels inside it, and the first and last texts 2 more from the frame.
  const int gap = GetColumnGap(rcList.Width() - 4);
  DrawHeader(pDC, rcHeader, gap);
  // Every cell holds its gap on its left; the first one's lies left of the list, clipped.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(rcList);
  CRect rows(rcList);
  // With a gap of 26 the rows start 22 pixels left of the list, which puts the first column's
  // content 4 pixels inside it. The clip set above keeps the overhanging part from painting
  // outside.
  rows.left += 4 - gap;
  DrawRowCells(pDC, rows, gap);
  pDC->RestoreDC(saved);
}

// ---- texts

CString CTickTSHKModuleWnd::GetColumnTitle(int nField) {
  // The widths are measured from these samples: the title row shows no column titles.
  switch (nField) {
    case 47: return "12:58";
    case 48: return "99.99";
    case 51: return "99.9K";
    case 52: return "99.99M";
    default: return "--";
  }
}

void CTickTSHKModuleWnd::MeasureRowWidths(CDC* pDC, std::vector<int>& widths) {
  // The base measures all columns first; the loop below then replaces the time column's width with
  // that of the shortened texts DrawTimeCell draws.
  ZEVBaseWnd::MeasureRowWidths(pDC, widths);
  int first = -1, last = -1;
  GetVisibleRange(FALSE, first, last);
  for (int c = 0; c < GetColumnCount() && c < static_cast<int>(widths.size()); c++) {
    if (GetColumnField(c) != 47) continue;
    int widest = 0;
    // A first of -1 means no visible rows: the loop is skipped and the time column gets width 0.
    for (int i = first; i >= 0 && i <= last; i++) {
      CString text;
      GetTickFieldString(m_arShown[static_cast<size_t>(i)], 47, text);
      widest = std::max(widest, GetTextWidthCached(pDC, 1, HoursMinutes(text), TRUE));
    }
    widths[static_cast<size_t>(c)] = widest;
  }
}

// ---- drawing

void CTickTSHKModuleWnd::DrawHeader(CDC* pDC, const CRect& rcHeader, int) {
  CRect meet;
  // An empty m_rcPaint means no on-screen paint is in progress, as when called from DrawTo, and
  // the header is then always drawn.
  if (!meet.IntersectRect(rcHeader, m_rcPaint) && !m_rcPaint.IsRectEmpty()) return;
  CFont* pTitleFont = GetRoleFont(0, FALSE);
  if (!GetModeData() || !pTitleFont || !GetColorScheme()) return;
  const CString title = LoadTickText(kIdsTitle);
  int textRight = rcHeader.left;
  {
    CDCFontGuard guard(pDC, pTitleFont);
    pDC->SetBkMode(TRANSPARENT);
    const int w = pDC->GetTextExtent(title).cx;
    // Only as wide as the text, because the trend marks start 3 pixels after its right edge.
    const CRect rcTitle(rcHeader.left, rcHeader.top, std::min<int>(rcHeader.right, rcHeader.left + w), rcHeader.bottom);
    DrawHKCellText(pDC, title, rcTitle, SchemeColor(21), kHKNoFill, 0);
    textRight = rcTitle.right;
  }
  CStockKey* pKey = GetStockKey();
  CString marks;
  if (pKey) pKey->GetFieldString(126, marks);
  const CRect rcMarks(std::min<int>(textRight + 3, rcHeader.right), rcHeader.top, rcHeader.right, rcHeader.bottom);
  DrawTrendMarks(pDC, GetRoleFont(1, FALSE), rcMarks, marks, SchemeColor(21), SchemeColor(28), SchemeColor(29));
}

void CTickTSHKModuleWnd::DrawTimeCell(CDC* pDC, const CRect& rcCell, int nEntry) {
  CString text;
  GetTickFieldString(nEntry, 47, text);
  DrawCellText(pDC, rcCell, HoursMinutes(text), GetRoleFont(1, TRUE), SchemeColor(20), SchemeColor(27), DT_RIGHT);
}

void CTickTSHKModuleWnd::DrawBox(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CRect inner(client);
  inner.DeflateRect(1, 1);
  DrawContent(pDC, inner);
  // The frame comes last so that the content can't cover it.
  CTickNoToolChildWnd::DrawModuleFrame(this, pDC, CRect(client.left, client.top, client.right - 1, client.bottom - 1));
}

void CTickTSHKModuleWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetColorScheme()) return;
  pDC->GetClipBox(&m_rcPaint);
  PaintClipBuffered(pDC, CTickNoToolChildWnd::OwnerPaneRecordOf(this) != nullptr, [this](CDC* pTo) { DrawBox(pTo); });
  // Emptied again so that a later DrawTo isn't limited by this paint's clip box.
  m_rcPaint.SetRectEmpty();
}

void CTickTSHKModuleWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd || !GetColorScheme()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, SchemeColor(20));
  // Without an owner pane record the output is just the filled background.
  if (!CTickNoToolChildWnd::OwnerPaneRecordOf(this)) return;
  DrawBox(pDC);
  if (m_arShown.empty() || !IsBarShown()) return;
  CClientDC dc(this);
  CRect bar = GetScrollBarRect(&dc);
  bar.left = std::max<int>(bar.left, bar.right - kBarWidth);
  // The bar's rectangle is handed over multiplied by the scale, which is at least 1: a left edge
  // of 100 at scale 3 becomes 300.
  const int scale = std::max(1, nScale);
  m_wndScrollBar.Printing(pDC, CRect(bar.left * scale, bar.top * scale, bar.right * scale, bar.bottom * scale));
}

void CTickTSHKModuleWnd::RefreshNow() {
  if (!GetSafeHwnd()) return;
  Invalidate(TRUE);
  UpdateWindow();
}

// ---- mouse

void CTickTSHKModuleWnd::OnLButtonDown(UINT, CPoint) {
  // The click goes on to the default window procedure only when CancelOuterTool returns true; the
  // base class's handler isn't called in either case.
  if (CTickNoToolChildWnd::CancelOuterTool(this)) Default();
}

void CTickTSHKModuleWnd::OnMouseMove(UINT, CPoint) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  Default();
}

// Answering here keeps the message from reaching the base class's message map.
LRESULT CTickTSHKModuleWnd::OnPaneListNameMsg(WPARAM, LPARAM) { return 0; }
