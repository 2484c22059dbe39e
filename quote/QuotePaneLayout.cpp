// The quote board's layout: the header bar with its selectors and captions,
// the Row x Column tiles below it, the column of 16-pixel controls along the
// right edge, and the paging arithmetic the scrolling and keys share.
#include <algorithm>

#include "ColorScheme.h"
#include "FontRef.h"
#include "ListID.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"
#include "TitleRef.h"
#include "ZephSymbolListMgr.h"

namespace {

constexpr int kSideWidth = 16;    // scroll bar, toggles and paging buttons
constexpr int kSelectorWidth = 150;
constexpr int kSelectorGap = 6;
constexpr int kCaptionGap = 6;
constexpr int kTileGap = 1;       // the separator line between two tiles
constexpr UINT kIdsCaptionA = 59288;
constexpr UINT kIdsCaptionB = 59289;
constexpr UINT kIdsMessageColumn = 42058;
constexpr UINT kWidthTimerMs = 3000;

// A text that cannot be loaded comes back empty, which measures as no width in the callers.
CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

BEGIN_QUOTEPANE_MAP_PART(GetScreenMessageMap)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_DRAWITEM()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_CBN_SELENDOK(kIdListCombo, OnListComboSelEndOk)
END_QUOTEPANE_MAP_PART(GetSortMessageMap)

// ---- quantities

BOOL CQuotePaneWnd::IsDisplayMode2() { return IsMainFrameDisplayMode2(this); }

int CQuotePaneWnd::GetGridAreaTop() { return GetHeaderBarHeight() + (IsDisplayMode2() ? 1 : 0); }

int CQuotePaneWnd::GetGridAreaHeight() {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  return std::max(0, static_cast<int>(rc.Height()) - GetHeaderBarHeight());
}

// Tile 0 answers for the whole board, which is what makes "tile x R + start" valid as the first
// row of a tile. An area of 600 with 2 block rows asks for the rows in 600 / 2 - 2 = 298 pixels.
// The result is 0 without a tile window, so it must be tested before dividing by it.
int CQuotePaneWnd::RowsPerTile(int nAreaHeight) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || m_vecGrids.empty() || !m_vecGrids[0]->GetSafeHwnd()) return 0;
  int h = nAreaHeight > 0 ? nAreaHeight / std::max(pData->GetRow(), 1) - 2 : 0;
  if (h < 0) h = 0;
  return std::max(0, m_vecGrids[0]->GetRowsPerPage(h));
}

int CQuotePaneWnd::GetHeaderBarHeight() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !pData->GetShowTitle()) return 0;
  // With the title off or a list of type 5 the bar takes no room. RecalcLayout hides the selectors
  // by the same test, so the two conditions must stay alike.
  if (CListID* pList = GetModeDataList(pData, 1); pList && pList->GetType() == 5) return 0;
  int box = 0;
  if (m_cboList.GetSafeHwnd()) {
    // The rectangle is measured only while the list is closed. While it is dropped the last
    // measured one is used, so the bar keeps its height.
    if (!m_cboList.GetDroppedState()) {
      CRect rc;
      m_cboList.GetWindowRect(&rc);
      ScreenToClient(&rc);
      m_rcListCombo = rc;
    }
    // Item -1 is the selection field of the combo box. The bar is as high as the taller of the box
    // and the header font plus 4 pixels.
    box = std::max(static_cast<int>(m_rcListCombo.bottom - m_rcListCombo.top), m_cboList.GetItemHeight(-1));
  }
  const int font = m_pFontHeader ? m_pFontHeader->GetHeight() + 4 : 0;
  return std::max(box, font);
}

int CQuotePaneWnd::GetVisibleRowCount() {
  return RowsPerTile(GetGridAreaHeight()) * static_cast<int>(m_vecGrids.size());
}

int CQuotePaneWnd::GetLastRowIndex() {
  // Subtitle rows count only while they are shown: 30 rows with 4 hidden subtitles give a last
  // index of 25. An empty list gives 0, not -1, so the scroll range stays valid.
  const int shown = m_nRowCount - (m_bShowSubTitle ? 0 : m_nSubTitleRows);
  return std::max(0, shown - 1);
}

BOOL CQuotePaneWnd::HasMoreRowsThanFit(int nHeight) {
  const int shown = m_nRowCount - (m_bShowSubTitle ? 0 : m_nSubTitleRows);
  // A list that fills the tiles exactly still fits: six tiles of 5 rows hold 30 rows, and only the
  // 31st makes this TRUE. With 0 rows per tile, one row is enough.
  return RowsPerTile(nHeight) * static_cast<int>(m_vecGrids.size()) < shown;
}

BOOL CQuotePaneWnd::HasHiddenColumns(int nWidth) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle || !m_pTitle->IsOpen()) return FALSE;
  // The width is what one block column can give its columns. At 900 pixels and 3 block columns
  // that is 300 - 18 = 282, or 298 when the rows fit and no scroll bar is needed. The frozen and
  // the scrolling columns are summed alike.
  int avail = nWidth / std::max(pData->GetColumnCount(), 1) - 18;
  if (!HasMoreRowsThanFit(GetGridAreaHeight())) avail += 16;
  const CUIntArray& widths = pData->GetColumnWidthArray();
  int sum = 0;
  for (INT_PTR i = 0; i < widths.GetSize(); i++) {
    sum += static_cast<int>(widths[i]);
    if (sum > avail) return TRUE;
  }
  return FALSE;
}

BOOL CQuotePaneWnd::HasColumnField(int nField, BOOL bReset) {
  const BOOL has = (m_pTitle && m_pTitle->IsOpen() && m_pTitle->HasField(nField)) ||
                   (m_bShowMessageField && nField == CQuoteGridWnd::kMessageField);
  // With bReset a missing field also ends the sort, both in the pane and in the mode data, so the
  // two do not disagree. The result still tells whether the field was there.
  if (!has && bReset) {
    m_nSortField = -1;
    m_nSortState = 0;
    if (CQuoteModeData* pData = GetQuoteModeData()) pData->SetSort(-1, 0);
  }
  return has;
}

int CQuotePaneWnd::GetCursorTile(int nHeight) {
  CQuoteModeData* pData = GetQuoteModeData();
  const int R = pData ? RowsPerTile(nHeight) : 0;
  if (R <= 0) return -1;
  const int offset = m_nCursorRow - pData->GetScreenStart();
  // This test has to come before the division: integer division rounds towards zero, so an offset
  // of -3 with 5 rows per tile would otherwise give tile 0.
  if (offset < 0) return -1;
  // With 5 rows per tile and start 10, cursor row 23 has offset 13 and is in tile 2. A row below
  // the last tile gives -1, the same answer as one above the first.
  const int tile = offset / R;
  return tile < static_cast<int>(m_vecGrids.size()) ? tile : -1;
}

int CQuotePaneWnd::GetPageOfRow(int nRow, int nHeight) {
  const int P = RowsPerTile(nHeight) * static_cast<int>(m_vecGrids.size());
  if (P < 1) return -1;
  // The first page whose last row reaches nRow is taken. With P = 10 and 25 rows, row 23 passes
  // pages 0 and 1, which end at 9 and 19, and stops at page 2. A row beyond all pages gives 0; a
  // board that shows no rows gives -1.
  for (int k = 0, pages = (P + m_nRowCount) / P; k <= pages; k++)
    if ((k + 1) * P - 1 >= nRow) return k;
  return 0;
}

// ---- tiles

void CQuotePaneWnd::CreateGrids() {
  // The old tiles go first, since the new ones use the same child window ids.
  DestroyGrids();
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  const int n = std::max(pData->GetRow(), 0) * std::max(pData->GetColumnCount(), 0);
  for (int i = 0; i < n; i++) {
    try {
      auto* pTile = new CQuoteGridWnd;
      // A failure ends the loop instead of skipping one tile. Tile i must keep the id kIdFirstTile
      // + i, because SelectRowInTile turns the id back into the index.
      if (!pTile->Create(this, kIdFirstTile + i, this)) {
        delete pTile;
        break;
      }
      m_vecGrids.push_back(pTile);
    } catch (...) {
      break;  // the board works with the tiles it has
    }
  }
  // A layout made again while the page is shown keeps its tiles ticked.
  if (m_bTilesTicked) RegisterTileListeners(TRUE);
}

void CQuotePaneWnd::DestroyGrids() {
  // A board destroyed while its page is shown never hears EnableDataNotify
  // (FALSE): its tiles leave the frame's tick here, before they are freed.
  auto& fnListener = GetQuotePaneHooks().fnTileListener;
  // The order matters: the listener is told while the tile still exists, then the window is
  // destroyed, then the object is freed. The vector owns the tiles, so it is cleared at the end to
  // leave no freed pointers behind.
  for (CQuoteGridWnd* pTile : m_vecGrids) {
    if (fnListener) fnListener(pTile, FALSE);
    if (pTile->GetSafeHwnd()) pTile->DestroyWindow();
    delete pTile;
  }
  m_vecGrids.clear();
}

void CQuotePaneWnd::ShowGrids() {
  for (CQuoteGridWnd* pTile : m_vecGrids)
    if (pTile->GetSafeHwnd()) pTile->ShowWindow(SW_SHOW);
}

void CQuotePaneWnd::HideGrids(int nCount) {
  // nCount may exceed the number of tiles. Size and visibility are both taken away here, and
  // PlaceTiles gives both back.
  for (int i = 0; i < nCount && i < static_cast<int>(m_vecGrids.size()); i++) {
    CQuoteGridWnd* pTile = m_vecGrids[static_cast<size_t>(i)];
    if (!pTile->GetSafeHwnd()) continue;
    pTile->MoveWindow(0, 0, 0, 0, FALSE);
    pTile->ShowWindow(SW_HIDE);
  }
}

// Hands the pane's present state to the tiles: rows, list, column set and sort. nFlag decides only
// whether the stored first column is applied as well. The result is the number of tiles served, 0
// without mode data.
int CQuotePaneWnd::ApplyGridSettings(int nFlag) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return 0;
  pData->SetGridAlign(1);
  SetTilesScrollMode(1);
  HandRowsToTiles(pData);
  for (CQuoteGridWnd* pTile : m_vecGrids) {
    pTile->SetQuoteBuf(m_pQuoteBuf);
    pTile->SetStockList(m_pStockList);
    pTile->SetShowSubTitle(m_bShowSubTitle);
    pTile->SetColumnPage(m_nColumnPage);
    pTile->SetSortState(m_nSortField, m_nSortState);
    // The column set with its widths, the frozen columns and the header
    // whatever the flag (the core's callers pass 0 after changing them).
    pTile->SetColumnSet(m_pTitle, pData->GetColumnWidthArray(), m_bShowMessageField);
    pTile->SetFrozenColumns(m_nFixedCols);
    pTile->ShowHeader(pData->GetShowHeader());
    if (nFlag && pData->GetFirstCol() >= 0) pTile->SetFirstColumn(pData->GetFirstCol());
  }
  return static_cast<int>(m_vecGrids.size());
}

void CQuotePaneWnd::ResetColumnPage() {
  m_nColumnPage = 0;
  for (CQuoteGridWnd* pTile : m_vecGrids) {
    pTile->SetColumnPage(0);
    pTile->SetFrozenColumns(m_nFixedCols);
    pTile->SetSortState(m_nSortField, m_nSortState);
  }
  // The flag is 1 so that the tiles also take the first column stored in the mode data. The layout
  // then runs again with the present client size.
  ApplyGridSettings(1);
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height(), 1);
}

// A hidden header gives 0, which also leaves the column paging buttons without height and starts
// the side controls at the top of the area.
int CQuotePaneWnd::GetTileHeaderHeight() {
  if (m_vecGrids.empty() || !m_vecGrids[0]->GetSafeHwnd()) return 0;
  return m_vecGrids[0]->IsHeaderShown() ? m_vecGrids[0]->GetHeaderHeight() : 0;
}

// ---- placing

void CQuotePaneWnd::RecalcLayout(int cx, int cy, int nFlag) {
  // Lays out the whole pane for the given size: selectors, captions, scroll state, widths, side
  // controls, and the tiles last. Later steps read what earlier ones settle, above all ScreenStart
  // and the cursor tile.
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_hWnd) return;
  const CRect rcClient(0, 0, cx, cy);
  const int H = GetHeaderBarHeight();
  CListID* pList = GetModeDataList(pData, 1);
  const BOOL bSelectors = pData->GetShowTitle() && !(pList && pList->GetType() == 5);

  // The selectors: their rectangles include the dropped list (7 x H).
  const BOOL bGroup = m_cboList.GetSafeHwnd() && m_cboList.GetCount() > 0 &&
                      pData->GetSelectedGroupArray().GetSize() > 0;
  if (m_cboGroup.GetSafeHwnd() && m_cboList.GetSafeHwnd()) {
    // With groups the two boxes stand at 0 to 150 and 156 to 306. Without them the group box
    // shrinks to nothing and the list box takes its place at the left edge.
    if (bGroup) {
      m_cboGroup.MoveWindow(0, 0, kSelectorWidth, 7 * H, FALSE);
      m_cboList.MoveWindow(kSelectorWidth + kSelectorGap, 0, kSelectorWidth, 7 * H, FALSE);
    } else {
      m_cboGroup.MoveWindow(0, 0, 0, 0, FALSE);
      m_cboList.MoveWindow(0, 0, kSelectorWidth, 7 * H, FALSE);
    }
    m_cboGroup.ShowWindow(bSelectors && bGroup ? SW_SHOW : SW_HIDE);
    m_cboList.ShowWindow(bSelectors ? SW_SHOW : SW_HIDE);
  }

  // The header bar and its two captions, right-aligned.
  InvalidateRect(CRect(0, 0, cx, H), FALSE);
  CClientDC dc(this);
  const CSize sizeB = m_pFontHeader ? m_pFontHeader->CalcTextSizeCached(&dc, LoadText(kIdsCaptionB)) : CSize(0, 0);
  const CSize sizeA = m_pFontHeader ? m_pFontHeader->CalcTextSizeCached(&dc, LoadText(kIdsCaptionA)) : CSize(0, 0);
  // B is placed first because A hangs on its left edge. With cx = 800, a B of 60 pixels spans 734
  // to 794, and an A of 40 pixels spans 688 to 728.
  m_rcCaptionB = CRect(cx - kCaptionGap - sizeB.cx, 0, cx - kCaptionGap, H);
  m_rcCaptionA = CRect(m_rcCaptionB.left - kCaptionGap - sizeA.cx, 0, m_rcCaptionB.left - kCaptionGap, H);
  for (const RECT* rc : {&m_rcCaptionA, &m_rcCaptionB})
    if (!::IsRectEmpty(rc)) InvalidateRect(rc, FALSE);

  // The grid area and the rows' position in it.
  const int top = GetGridAreaTop();
  const int areaH = std::max(0, cy - H);
  const BOOL bTitle = m_pTitle && m_pTitle->IsOpen();
  const BOOL bRowsDontFit = HasMoreRowsThanFit(areaH);
  if (bTitle) {
    const int R = RowsPerTile(areaH);
    // When all rows fit, the board goes back to the top, so that no rows stay hidden above after
    // the pane has grown. R must be above 0, as otherwise there is no tile window to judge by.
    if (R > 0 && !bRowsDontFit) pData->SetScreenStart(0);
    pData->SetScreenStart(ClampScreenStart(pData->GetScreenStart(), areaH));
    // Assigned directly, without SetCursorTile: the loop over UpdateGridWindow at the end sets the
    // active state of each tile.
    m_nCursorTile = GetCursorTile(areaH);
    if (m_pStockList && bRowsDontFit)
      SetScrollRange(0, GetLastRowIndex(), pData->GetScreenStart(), R * static_cast<int>(m_vecGrids.size()));
    if (nFlag) SubscribeWindow(pData->GetScreenStart(), FALSE);
  }

  // A sort column the column set no longer holds ends the sort; widths.
  const int sortColumn = pData->GetSortColumn();
  // Asked first without the reset, so that the answer is kept for the width step below; the second
  // call then ends the sort.
  const BOOL bSortMissing = sortColumn >= 0 && !HasColumnField(sortColumn, FALSE);
  if (sortColumn >= 0) HasColumnField(sortColumn, TRUE);
  const CUIntArray& widths = pData->GetColumnWidthArray();
  // No widths, or a first width of 0, means the columns have not been sized. The fit flag is set
  // and a timer of 3 seconds is started.
  if (widths.GetSize() == 0 || widths[0] == 0) {
    pData->SetFitColumnWidth(1);
    SetTimer(kTimerWidths, kWidthTimerMs, NULL);
  }
  if (bTitle && (widths.GetSize() == 0 || widths[widths.GetSize() - 1] == 0 || bSortMissing)) SizeAllColumns(1);

  // The column paging buttons, half a tile header each, at the right edge.
  const BOOL bColumnsDontFit = HasHiddenColumns(cx);
  const int headerH = GetTileHeaderHeight();
  if (m_btnColPrev.GetSafeHwnd() && m_btnColNext.GetSafeHwnd()) {
    if (bColumnsDontFit) {
      // In display mode 2 the buttons start at cx itself, outside the given width, and the tiles
      // give up nothing for them. Otherwise they take the last 16 pixels.
      const int x = IsDisplayMode2() ? cx : cx - kSideWidth;
      m_btnColPrev.MoveWindow(x, top, kSideWidth, headerH / 2, FALSE);
      m_btnColNext.MoveWindow(x, top + headerH / 2, kSideWidth, headerH / 2, FALSE);
      m_btnColPrev.ShowWindow(SW_SHOW);
      m_btnColNext.ShowWindow(SW_SHOW);
    } else {
      m_btnColPrev.ShowWindow(SW_HIDE);
      m_btnColNext.ShowWindow(SW_HIDE);
    }
  }

  CRect rcArea(rcClient.left, top, rcClient.right, rcClient.bottom);
  int tileWidth = rcArea.Width();
  // PlaceSideControls works from the full right edge and only lowers tileWidth. The area is
  // narrowed afterwards; doing it earlier would shift the controls left.
  PlaceSideControls(bRowsDontFit, bColumnsDontFit, rcArea, tileWidth);
  rcArea.right = rcArea.left + std::max(tileWidth, 0);
  PlaceTiles(rcArea);
  for (int i = 0; i < static_cast<int>(m_vecGrids.size()); i++) UpdateGridWindow(i);
}

// The placing part of RecalcLayout alone. Selectors, captions, sort, column widths and the quote
// subscription are left as they are, so it suits a change that affects only the grid area.
void CQuotePaneWnd::RecalcGridLayout(int cx, int cy) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_hWnd) return;
  const int top = GetGridAreaTop();
  const int areaH = std::max(0, cy - GetHeaderBarHeight());
  const BOOL bRowsDontFit = HasMoreRowsThanFit(areaH);
  if (m_pTitle && m_pTitle->IsOpen()) {
    const int R = RowsPerTile(areaH);
    if (R > 0 && !bRowsDontFit) pData->SetScreenStart(0);
    pData->SetScreenStart(ClampScreenStart(pData->GetScreenStart(), areaH));
    m_nCursorTile = GetCursorTile(areaH);
    if (m_pStockList && bRowsDontFit)
      SetScrollRange(0, GetLastRowIndex(), pData->GetScreenStart(), R * static_cast<int>(m_vecGrids.size()));
  }
  const BOOL bColumnsDontFit = HasHiddenColumns(cx);
  const int headerH = GetTileHeaderHeight();
  if (m_btnColPrev.GetSafeHwnd() && m_btnColNext.GetSafeHwnd()) {
    // The buttons are moved even when they are about to be hidden; only their visibility depends
    // on the columns.
    const int x = IsDisplayMode2() ? cx : cx - kSideWidth;
    m_btnColPrev.MoveWindow(x, top, kSideWidth, headerH / 2, FALSE);
    m_btnColNext.MoveWindow(x, top + headerH / 2, kSideWidth, headerH / 2, FALSE);
    m_btnColPrev.ShowWindow(bColumnsDontFit ? SW_SHOW : SW_HIDE);
    m_btnColNext.ShowWindow(bColumnsDontFit ? SW_SHOW : SW_HIDE);
  }
  CRect rcArea(0, top, cx, cy);
  int tileWidth = rcArea.Width();
  PlaceSideControls(bRowsDontFit, bColumnsDontFit, rcArea, tileWidth);
  rcArea.right = rcArea.left + std::max(tileWidth, 0);
  PlaceTiles(rcArea);
  for (int i = 0; i < static_cast<int>(m_vecGrids.size()); i++) UpdateGridWindow(i);
}

void CQuotePaneWnd::PlaceSideControls(BOOL bRowsDontFit, BOOL bColumnsDontFit, const CRect& rcArea,
                                      int& nTileWidth) {
  const BOOL bMode2 = IsDisplayMode2();
  const int X = bMode2 ? rcArea.right : rcArea.right - kSideWidth;
  const int headerH = GetTileHeaderHeight();
  // With the column paging buttons shown, the controls below them start one tile header lower.
  const int Y0 = rcArea.top + (bColumnsDontFit ? headerH : 0);
  CListID* pList = GetQuoteModeData() ? GetModeDataList(GetQuoteModeData(), 1) : nullptr;
  const int type = pList ? pList->GetType() : 0;
  // The partial sort button is wanted only while subtitles are shown, the list is of type 0 or 1,
  // and there is at least one subtitle row.
  const BOOL bPartialWanted = m_bShowSubTitle && (type == 0 || type == 1) && m_nSubTitleRows > 0;
  // A control that has no window is passed over, so the callers need not test for it. Hidden
  // controls are moved too, which clears their old place.
  auto place = [](CWnd& w, const CRect& rc, BOOL bShow) {
    if (!w.GetSafeHwnd()) return;
    w.MoveWindow(rc, FALSE);
    w.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (bShow) w.Invalidate(FALSE);
  };
  // With more rows than fit, the strip holds the scroll bar, with the cycle button in the lowest
  // 16 pixels and the partial sort button, if wanted, just above it. If the area is too low to
  // leave a bar, all three are hidden.
  if (bRowsDontFit) {
    if (!bMode2) nTileWidth -= kSideWidth;
    const CRect rcBar(X, Y0, X + kSideWidth, Y0 + rcArea.Height() - (bPartialWanted ? 32 : 16));
    const BOOL bShow = !rcBar.IsRectEmpty();
    place(m_wndScrollBar, rcBar, bShow);
    place(m_btnPartialSort, CRect(X, rcArea.bottom - 32, X + kSideWidth, rcArea.bottom - 16), bShow && bPartialWanted);
    place(m_btnCycle, CRect(X, rcArea.bottom - 16, X + kSideWidth, rcArea.bottom), bShow);
    return;
  }
  place(m_wndScrollBar, CRect(0, 0, 0, 0), FALSE);
  place(m_btnCycle, CRect(0, 0, 0, 0), FALSE);
  if (bMode2) {
    place(m_btnPartialSort, CRect(0, 0, 0, 0), FALSE);
    return;
  }
  const int x = rcArea.right - kSideWidth;
  // Without a scroll bar the strip is still taken if the column paging buttons need it; the
  // partial sort button then goes below them. If only that button is wanted, it stands at the top
  // of the strip. If neither is, the tiles keep the full width.
  if (bColumnsDontFit) {
    nTileWidth -= kSideWidth;
    const int y = rcArea.top + headerH;
    place(m_btnPartialSort, CRect(x, y, x + kSideWidth, y + kSideWidth), bPartialWanted);
  } else if (bPartialWanted) {
    nTileWidth -= kSideWidth;
    place(m_btnPartialSort, CRect(x, rcArea.top, x + kSideWidth, rcArea.top + kSideWidth), TRUE);
  } else {
    place(m_btnPartialSort, CRect(0, 0, 0, 0), FALSE);
  }
}

void CQuotePaneWnd::PlaceTiles(const CRect& rcArea) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || m_vecGrids.empty()) return;
  const int rows = std::max(pData->GetRow(), 1), cols = std::max(pData->GetColumnCount(), 1);
  const BOOL bByRow = pData->GetFillByRow() != 0;
  // A tile gap of one pixel between neighbours holds the separator line.
  auto edge = [](int start, int length, int n, int i) { return start + (length + kTileGap) * i / n; };
  for (int i = 0; i < static_cast<int>(m_vecGrids.size()); i++) {
    // This must stay the same numbering as in FindBlockPlace, or the keys would move to a
    // different block than the one seen beside the cursor.
    const int r = bByRow ? i / cols : i % rows;
    const int c = bByRow ? i % cols : i / rows;
    const int x0 = edge(rcArea.left, rcArea.Width(), cols, c);
    const int x1 = edge(rcArea.left, rcArea.Width(), cols, c + 1) - kTileGap;
    const int y0 = edge(rcArea.top, rcArea.Height(), rows, r);
    const int y1 = edge(rcArea.top, rcArea.Height(), rows, r + 1) - kTileGap;
    CQuoteGridWnd* pTile = m_vecGrids[static_cast<size_t>(i)];
    if (!pTile->GetSafeHwnd()) continue;
    pTile->MoveWindow(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0), TRUE);
    pTile->ShowWindow(SW_SHOW);
  }
}

void CQuotePaneWnd::UpdateGridWindow(int nTile) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle || !m_pTitle->IsOpen() || nTile < 0 || nTile >= static_cast<int>(m_vecGrids.size())) return;
  CQuoteGridWnd* pTile = m_vecGrids[static_cast<size_t>(nTile)];
  if (!pTile->GetSafeHwnd()) return;
  const int R = RowsPerTile(0);
  const int start = pData->GetScreenStart();
  // Tile n starts n x R rows after ScreenStart: with R = 5 and start 10, tile 2 begins at row 20.
  // The tile is told only when the value changes.
  if (pTile->GetFirstRow() != nTile * R + start) pTile->SetFirstRow(nTile * R + start);
  // Columns that all fit: every tile back at the first scrollable column.
  const int frozen = GetFrozenColumnCount();
  // This uses the stored client width, not a parameter, which is why OnSize stores the size before
  // it lays out. Without this step a widened pane could stay scrolled sideways with nothing left
  // to scroll.
  if (m_pTitle->GetColumnCount() > frozen && !HasHiddenColumns(m_nClientCx)) {
    pData->SetGridAlign(1);
    pTile->SetScrollMode(1);
    pTile->SetFirstColumn(frozen);
    pData->SetFirstCol(frozen);
  }
  if (nTile == m_nCursorTile) {
    pTile->SetActive(TRUE);
    // The tile wants its own row number, so the rows before it are taken off: cursor row 23 in
    // tile 2 with R = 5 and start 10 is row 3. A cursor above the tile would give a negative
    // number and is held at 0.
    const int row = std::max(0, m_nCursorRow - nTile * R - start);
    if (pTile->GetCursorRow() != row) pTile->SetCursorRow(row, TRUE);
  } else {
    pTile->SetActive(FALSE);
  }
  pTile->Invalidate(FALSE);
}

void CQuotePaneWnd::SetScrollRange(int nMin, int nMax, int nPos, int nPage) {
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMin = nMin;
  si.nMax = nMax;
  si.nPos = nPos;
  // nPage is unsigned, so a negative count would turn into a huge page. Windows limits the
  // position to nMax - nPage + 1: for 24 and 10 that is 15, the same last start that paging down
  // reaches.
  si.nPage = static_cast<UINT>(std::max(nPage, 0));
  m_wndScrollBar.SetScrollInfo(&si, TRUE);
}

void CQuotePaneWnd::UpdateColumnPagingButtons() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!m_btnColPrev.GetSafeHwnd() || !m_btnColNext.GetSafeHwnd()) return;
  // Both buttons end up disabled unless the tests below find something to page to, for instance
  // when there is no title or no tile.
  BOOL bPrev = FALSE, bNext = FALSE;
  if (pData && m_pTitle && m_pTitle->IsOpen() && !m_vecGrids.empty() && m_vecGrids[0]->GetSafeHwnd()) {
    CQuoteGridWnd* pTile = m_vecGrids[0];
    const int frozen = GetFrozenColumnCount();
    const int columns = m_pTitle->GetColumnCount() + (m_bShowMessageField ? 1 : 0);
    // Paging needs at least one column that is not frozen and two columns beyond the fixed ones.
    if (frozen < m_pTitle->GetColumnCount() && columns >= m_nFixedCols + 2) {
      const CUIntArray& widths = pData->GetColumnWidthArray();
      auto width = [&](int c) -> int {
        if (c < widths.GetSize() && widths[c] > 0) return static_cast<int>(widths[c]);
        // The message column has the index just past the title's own columns. If it has no stored
        // width, the width of its caption stands in.
        if (c == m_pTitle->GetColumnCount() && m_pFontText) {  // the message column
          CClientDC dc(this);
          return m_pFontText->CalcTextSizeCached(&dc, LoadText(kIdsMessageColumn)).cx;
        }
        return 0;
      };
      CRect rc;
      pTile->GetClientRect(&rc);
      const int F = pTile->GetFirstColumn();
      int end = 0;
      // Frozen columns stay in view, so they count in full; the rest count from the first shown
      // column on. With 2 frozen columns of 60, 8 columns in all, the others 80 wide, and F = 4,
      // the end is 120 + 4 x 80 = 440, and a narrower tile enables the next button.
      for (int c = 0; c < frozen; c++) end += width(c);
      for (int c = std::max(F, frozen); c < columns; c++) end += width(c);
      bNext = end > rc.Width();
      bPrev = F > frozen;
    }
  }
  m_btnColPrev.EnableWindow(bPrev);
  m_btnColNext.EnableWindow(bNext);
}

// ---- selectors

void CQuotePaneWnd::RefillListSelector() {
  CQuoteModeData* pData = GetQuoteModeData();
  CListID* pList = pData ? GetModeDataList(pData, 1) : nullptr;
  if (!pList || !m_cboList.GetSafeHwnd()) return;
  const int type = pList->GetType();
  const CString id = pList->GetID();
  // Types 1 and 6 fill a plain list, types 2 and 3 the sub-groups of a group. For any other type
  // the box keeps its content, width and enabled state.
  if (type == 1 || type == 6) {
    FillListItems(type, id);
  } else if (type == 2 || type == 3) {
    // The sub-groups of the list's group: the group part of a "group,key"
    // text, else the group above the key, or the key itself when it has
    // sub-groups.
    const int category = type == 2 ? 1 : 3;
    const CString key = GroupKeyOfListText(id);
    const int comma = id.Find(',');
    // For the text "G,K" with the key K the parent is G. If the key equals the part before the
    // comma, or there is no comma, the parent stays empty and is looked for below.
    CString parent = comma > 0 && key != id.Left(comma) ? id.Left(comma) : CString();
    IStockMgr* pStock = GetModeDataHooks().fnStockMgr ? GetModeDataHooks().fnStockMgr() : nullptr;
    CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
    if (parent.IsEmpty()) {
      // The key itself is the fallback, and it stays the parent if there is no list manager or no
      // top group holds the key as a sub-group.
      parent = key;
      if (pMgr) {
        CZephGroupHandle top, h;
        GroupInfo info;
        for (int i = 0, n = pMgr->GetGroupCount(category, top); i < n; i++) {
          // A top group whose info or handle cannot be had is passed over, and the search goes on
          // with the next.
          if (!pMgr->GetGroupInfo(category, top, i, &info) || !pMgr->GetGroupHandle(category, info.code, h, 0)) continue;
          GroupInfo sub;
          for (int j = 0, m = pMgr->GetGroupCount(category, h); j < m; j++)
            if (pMgr->GetGroupInfo(category, h, j, &sub) && key == sub.code) parent = info.code;
        }
      }
    }
    m_strSelectorGroup = parent;
    FillGroupItems(category, parent, key);
  } else {
    return;
  }
  // The dropped list is as wide as its widest item, 150 pixels at least.
  int widest = kSelectorWidth;
  if (m_pFontText) {
    CClientDC dc(this);
    for (int i = 0; i < m_cboList.GetCount(); i++) {
      CString text;
      m_cboList.GetLBText(i, text);
      widest = std::max(widest, static_cast<int>(m_pFontText->CalcTextSizeCached(&dc, text).cx) + 8);
    }
  }
  m_cboList.SetDroppedWidth(widest);
  m_cboList.EnableWindow(!pData->GetLockSymbol());
}

void CQuotePaneWnd::ApplySelectorFonts() {
  const int itemHeight = m_pFontText ? m_pFontText->GetHeight() + 2 : 0;
  for (CZephCustomizeComboBox* pBox : {&m_cboGroup, &m_cboList}) {
    if (!pBox->GetSafeHwnd()) continue;
    if (m_pFontText && m_pFontText->GetFont()) pBox->SetFont(m_pFontText->GetFont(), FALSE);
    // Without a font the height is 0, and a font of no height gives 2, so only a value above 2
    // stands for a real text height.
    if (itemHeight > 2) pBox->SetItemsHeight(itemHeight);
    if (m_pColorScheme)
      pBox->SetColors(m_pColorScheme->GetColor(21), m_pColorScheme->GetColor(20), m_pColorScheme->GetColor(20),
                      m_pColorScheme->GetColor(21));
    pBox->SetAlignment(0);
  }
}

// ---- size

void CQuotePaneWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized or empty pane keeps its last size and layout, so no work is done for a size at
  // which nothing can be seen.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  auto& fnActive = GetQuotePaneHooks().fnIsInActivePage;
  // Outside the active page neither the stored size nor the layout changes.
  if (fnActive && !fnActive(this)) return;
  // Stored first: the layout below reads the new size.
  m_nClientCx = cx;
  m_nClientCy = cy;
  if (IsInitialized()) {
    // The old caption places are invalidated before RecalcLayout overwrites the rectangles;
    // afterwards they would no longer be known.
    for (const RECT* rc : {&m_rcCaptionA, &m_rcCaptionB})
      if (!::IsRectEmpty(rc)) InvalidateRect(rc, FALSE);
    RecalcLayout(cx, cy, 1);
  }
  // This comes after the layout, because the buttons are judged by the client width that tile 0
  // has now.
  if (m_pTitle && m_pTitle->IsOpen()) UpdateColumnPagingButtons();
}
