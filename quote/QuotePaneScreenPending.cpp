// Stand-in bodies of the board's layout, painting, keys and header
// operations that the board's core calls, until QuotePaneLayout.cpp,
// QuotePanePaint.cpp, QuotePaneKeys.cpp and QuotePaneHeader.cpp give the
// real ones; those files' author deletes this file as they land. The
// stand-ins keep the core usable: Row x Column tiles filling the client
// area beside a 16-pixel scroll bar, the screen paging down with a wrap.
#include <algorithm>

#include "ColorScheme.h"
#include "QuotePaneWnd.h"
#include "TitleRef.h"

BEGIN_QUOTEPANE_MAP_PART(GetScreenMessageMap)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
END_QUOTEPANE_MAP_PART(GetSortMessageMap)

int CQuotePaneWnd::GetHeaderBarHeight() { return 0; }

int CQuotePaneWnd::GetVisibleRowCount() {
  if (m_vecGrids.empty()) return 0;
  return m_vecGrids[0]->GetRowsPerPage(0) * static_cast<int>(m_vecGrids.size());
}

// The position of the last row on show, or -1 for an empty board.
int CQuotePaneWnd::GetLastRowIndex() {
  const int shown = m_nRowCount - (m_bShowSubTitle ? 0 : m_nSubTitleRows);
  return shown - 1;
}

BOOL CQuotePaneWnd::HasMoreRowsThanFit(int) { return GetLastRowIndex() + 1 > GetVisibleRowCount(); }

// With bReset set, asking for a column that is gone also clears the sort, in the pane and in its
// settings, so no sort is left on a column not shown.
BOOL CQuotePaneWnd::HasColumnField(int nField, BOOL bReset) {
  const BOOL has = (m_pTitle && m_pTitle->HasField(nField)) || (m_bShowMessageField && nField == 1000);
  if (!has && bReset) {
    m_nSortField = -1;
    m_nSortState = 0;
    if (CQuoteModeData* p = GetQuoteModeData()) p->SetSort(-1, 0);
  }
  return has;
}

// The tile holding the cursor, or -1 when it is out of view: with a start of 20, 10 rows a tile
// and the cursor on 34 the offset 14 falls in tile 1. The argument is ignored.
int CQuotePaneWnd::GetCursorTile(int) {
  CQuoteModeData* p = GetQuoteModeData();
  if (!p || m_vecGrids.empty()) return -1;
  const int per = m_vecGrids[0]->GetRowsPerPage(0);
  if (per <= 0) return -1;
  const int off = m_nCursorRow - p->GetScreenStart();
  if (off < 0 || off >= per * static_cast<int>(m_vecGrids.size())) return -1;
  return off / per;
}

// Old tiles go first, so it can be called again. A tile that fails to create ends the loop, and
// m_vecGrids may then hold fewer than asked, so go by its size and not by rows times columns.
void CQuotePaneWnd::CreateGrids() {
  DestroyGrids();
  CQuoteModeData* p = GetQuoteModeData();
  if (!p) return;
  const int n = std::max(p->GetRow(), 1) * std::max(p->GetColumnCount(), 1);
  for (int i = 0; i < n; i++) {
    auto* t = new CQuoteGridWnd;
    if (!t->Create(this, kIdFirstTile + i, this)) {
      delete t;
      break;
    }
    m_vecGrids.push_back(t);
  }
}

// The pane owns its tiles, so a tile must not delete itself when its window is destroyed. Pointers
// taken from m_vecGrids are dead after this call.
void CQuotePaneWnd::DestroyGrids() {
  for (CQuoteGridWnd* t : m_vecGrids) {
    if (t->GetSafeHwnd()) t->DestroyWindow();
    delete t;
  }
  m_vecGrids.clear();
}

void CQuotePaneWnd::ShowGrids() {
  for (CQuoteGridWnd* t : m_vecGrids)
    if (t->GetSafeHwnd()) t->ShowWindow(SW_SHOW);
}

void CQuotePaneWnd::HideGrids(int nCount) {
  for (int i = 0; i < nCount && i < static_cast<int>(m_vecGrids.size()); i++)
    if (m_vecGrids[static_cast<size_t>(i)]->GetSafeHwnd()) {
      m_vecGrids[static_cast<size_t>(i)]->MoveWindow(0, 0, 0, 0);
      m_vecGrids[static_cast<size_t>(i)]->ShowWindow(SW_HIDE);
    }
}

// Changes of the pane's own fields, such as a new title or sort state, are passed on to the tiles
// by this call.
int CQuotePaneWnd::ApplyGridSettings(int) {
  CQuoteModeData* p = GetQuoteModeData();
  if (!p) return 0;
  HandRowsToTiles(p);
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->SetQuoteBuf(m_pQuoteBuf);
    t->SetStockList(m_pStockList);
    t->SetColumnSet(m_pTitle, p->GetColumnWidths(), m_bShowMessageField);
    t->SetFrozenColumns(m_nFixedCols);
    t->SetColumnPage(m_nColumnPage);
    t->SetSortState(m_nSortField, m_nSortState);
    t->ShowHeader(p->GetShowHeader());
  }
  return static_cast<int>(m_vecGrids.size());
}

void CQuotePaneWnd::ResetColumnPage() {
  m_nColumnPage = 0;
  ApplyGridSettings(0);
  RecalcLayout(m_nClientCx, m_nClientCy, 0);
}

void CQuotePaneWnd::RecalcGridLayout(int cx, int cy) {
  CQuoteModeData* p = GetQuoteModeData();
  if (!p || m_vecGrids.empty() || cx <= 0 || cy <= 0) return;
  const int rows = std::max(p->GetRow(), 1), cols = std::max(p->GetColumnCount(), 1);
  const int top = GetHeaderBarHeight(), w = cx - 16, h = cy - top;
  for (int i = 0; i < static_cast<int>(m_vecGrids.size()); i++) {
    const int r = i / cols, c = i % cols;
    // Multiplying before dividing spreads the rounding over the tiles: three columns over a width
    // of 1000 start at 0, 333 and 666.
    const int x0 = c * w / cols, x1 = (c + 1) * w / cols - 1;
    const int y0 = top + r * h / rows, y1 = top + (r + 1) * h / rows - 1;
    m_vecGrids[static_cast<size_t>(i)]->MoveWindow(x0, y0, x1 - x0, y1 - y0);
  }
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.MoveWindow(cx - 16, top, 16, h);
}

void CQuotePaneWnd::RecalcLayout(int cx, int cy, int nFlag) {
  CQuoteModeData* p = GetQuoteModeData();
  if (!p) return;
  RecalcGridLayout(cx, cy);
  if (m_vecGrids.empty()) return;
  const int per = m_vecGrids[0]->GetRowsPerPage(0);
  const int start = ClampScreenStart(p->GetScreenStart(), cy - GetHeaderBarHeight());
  // Stored before the loop because GetCursorTile works from it.
  p->SetScreenStart(start);
  for (int i = 0; i < static_cast<int>(m_vecGrids.size()); i++) {
    CQuoteGridWnd* t = m_vecGrids[static_cast<size_t>(i)];
    t->SetFirstRow(start + i * per);
    t->SetActive(i == GetCursorTile(cy));
    // Relative to the tile's own first row, and so out of range in the tiles without the cursor:
    // cursor 34 with start 20 and 10 rows a tile gives 14, 4 and -6 for tiles 0 to 2.
    t->SetCursorRow(m_nCursorRow - start - i * per, FALSE);
  }
  // OnSize and OnVScroll pass 1, since the rows in view may change; ResetColumnPage passes 0.
  if (nFlag) SubscribeWindow(start, FALSE);
  InvalidateTiles(0);
}

void CQuotePaneWnd::UpdateColumnPagingButtons() {}
void CQuotePaneWnd::RefillListSelector() {}
void CQuotePaneWnd::ApplySelectorFonts() {}
int CQuotePaneWnd::ShowCursorPage() { return 0; }
int CQuotePaneWnd::GrowColumnWidths() { return 0; }

void CQuotePaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // Kept even before the pane is initialized, for the later layouts that take the size from here.
  m_nClientCx = cx;
  m_nClientCy = cy;
  if (IsInitialized()) RecalcLayout(cx, cy, 1);
}

void CQuotePaneWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  CQuoteModeData* p = GetQuoteModeData();
  if (!p || nSBCode != SB_PAGEDOWN) return;
  const int V = GetVisibleRowCount();
  int start = p->GetScreenStart() + V;
  // Past the end the next page is the top again. With 30 rows and 12 in view the starts run 0, 12,
  // 18 and 0, as RecalcLayout pulls 24 back to 18.
  if (start > GetLastRowIndex()) start = 0;
  p->SetScreenStart(start);
  RecalcLayout(m_nClientCx, m_nClientCy, 1);
}

void CQuotePaneWnd::DrawPane(CDC* pDC) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_pColorScheme ? m_pColorScheme->GetColor(20) : RGB(0, 0, 0));
}

void CQuotePaneWnd::GetTitle(CString* pTitle) { CPaneWnd::GetTitle(pTitle); }
