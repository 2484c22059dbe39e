// The quote board's scrolling, cursor and keys. One cursor row (a display
// index) shows as the active row of the tile that holds it; ScreenStart is
// the first shown row. Rows flow through the tiles in order, so a cursor
// row moved by the keys is followed by the tile that holds it, and a cursor
// leaving the screen scrolls the board by the overflow.
#include <algorithm>

#include "KorrProxy.h"
#include "ListID.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"
#include "ZephSymbolListMgr.h"
#include "TitleRef.h"
#include "ZephLog.h"

namespace {

constexpr UINT kCmdCycle = 8057;
constexpr UINT kCmdColumnsLeft = 8068;
constexpr UINT kCmdColumnsRight = 8069;
constexpr int kTypedOpen = 51;       // open the symbol in the main frame
constexpr int kTypedOpenOther = 52;  // the same with Control held

// Built on the first call and shared by later ones, so nothing is constructed until there is a
// line to log.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// GetKeyState answers for the key message being handled, not for the live keyboard, so a Control
// released just afterwards still counts. The high bit (0x8000) means down; the low bit is only the
// toggle state.
BOOL ControlHeld() { return (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_LCONTROL) & 0x8000) ||
                            (::GetKeyState(VK_RCONTROL) & 0x8000); }

}  // namespace

// A symbol handed to the main frame or to linked panes: the symbol-id form
// (code, point, market) only.
BOOL CQuotePaneWnd::IsHandOverSymbol(LPCSTR lpszSymbol) {
  // The last point decides, and it needs text on both sides: "AB.C" passes, while "AB", ".C" and
  // "AB." fail. Null and empty texts fail at once, as do texts holding a blank, a control
  // character or one of the separators.
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  const char* point = nullptr;
  for (const char* p = lpszSymbol; *p; ++p) {
    // Without the cast a byte above 0x7F could be negative as a plain char and would be refused by
    // the comparison with the blank.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c == 0x7F || c == '|' || c == ';' || c == '?' || c == ',') return FALSE;
    if (c == '.') point = p;
  }
  return point && point != lpszSymbol && point[1] != 0;
}

BOOL CQuotePaneWnd::IsAcceptedSymbol(LPCSTR lpszSymbol) {
  // The form is tested before the hook is asked. Only a non-empty refusal is logged, so a cursor
  // without a symbol leaves no line. With no hook set, nothing is accepted.
  if (!IsHandOverSymbol(lpszSymbol)) {
    if (lpszSymbol && *lpszSymbol) Log()(8).Write("CQuotePaneWnd: not a symbol id, not handed on: %s", lpszSymbol);
    return FALSE;
  }
  auto& fn = GetQuoteScreenHooks().fnAcceptSymbol;
  return fn ? fn(lpszSymbol) : FALSE;
}

BOOL CQuotePaneWnd::GetCursorSymbol(CString& strSymbol) {
  // Emptied first, so a caller that ignores the result still gets an empty text on failure.
  // RestoreCursor depends on this when it stores the symbol.
  strSymbol.Empty();
  if (!m_pStockList || m_nCursorRow < 0 || m_nCursorRow >= m_nRowCount ||
      m_nCursorRow >= static_cast<int>(m_vecRows.size()))
    return FALSE;
  const CQuoteRowRec& row = m_vecRows[static_cast<size_t>(m_nCursorRow)];
  if (!row.IsSymbolRow() || row.nIndex >= m_pStockList->GetCount()) return FALSE;
  return m_pStockList->GetSymbolID(row.nIndex, strSymbol) && !strSymbol.IsEmpty();
}

// ---- following the cursor

void CQuotePaneWnd::SetCursorTile(int nTile) {
  // Tile -1 is valid and leaves no tile active. The same tile returns early and is not activated
  // again; a tile that was rebuilt or changed gets its active state back from UpdateGridWindow.
  if (nTile == m_nCursorTile) return;
  if (m_nCursorTile >= 0 && m_nCursorTile < static_cast<int>(m_vecGrids.size())) {
    CQuoteGridWnd* pOld = m_vecGrids[static_cast<size_t>(m_nCursorTile)];
    if (pOld->GetSafeHwnd()) {
      pOld->SetActive(FALSE);
      pOld->Invalidate(FALSE);
    }
  }
  m_nCursorTile = nTile;
  if (nTile >= 0 && nTile < static_cast<int>(m_vecGrids.size()) && m_vecGrids[static_cast<size_t>(nTile)]->GetSafeHwnd())
    m_vecGrids[static_cast<size_t>(nTile)]->SetActive(TRUE);
}

void CQuotePaneWnd::UpdateAllTiles() {
  for (int i = 0; i < static_cast<int>(m_vecGrids.size()); i++) UpdateGridWindow(i);
}

void CQuotePaneWnd::SetScrollBarPos(int nPos) {
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.SetScrollPos(nPos, TRUE);
}

// The tile is worked out from the cursor row and ScreenStart, so it has to be asked for again
// after a scroll. If the row is still in no tile, SelectCursorRow switches to the page that holds
// it.
void CQuotePaneWnd::FollowCursor(BOOL bDown) {
  const int h = GetGridAreaHeight();
  int tile = GetCursorTile(h);
  if (tile < 0) {
    // Past the first or last tile: the board scrolls by the overflow.
    ScrollCursorIntoView(bDown);
    tile = GetCursorTile(h);
  }
  if (tile < 0) {
    SelectCursorRow();
    return;
  }
  SetCursorTile(tile);
  UpdateAllTiles();
}

// ---- scroll bar

void CQuotePaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pStockList) return;
  const int a = pData->GetScreenStart();
  m_nPrevCursorRow = m_nCursorRow;
  const int V = GetVisibleRowCount(), L = GetLastRowIndex();
  int n = a;
  BOOL bMoves = TRUE;
  switch (nSBCode) {
    case SB_LINEUP:
      n = std::max(a - 1, 0);
      break;
    case SB_LINEDOWN:
      // One line down only while a row is hidden below. With V = 10 and L = 24, start 14 still
      // moves to 15, which shows rows 15 to 24; start 15 stays.
      n = L >= a + V ? a + 1 : a;
      break;
    case SB_PAGEUP:
      n = std::max(a - V, 0);
      break;
    case SB_PAGEDOWN:
      // With V = 10 and L = 24, paging from 0 gives 10, and from 10 gives 15, so the last page is
      // full rather than starting at 20. From 15, cycle mode returns to 0. A list shorter than a
      // page makes the last branch negative, which is limited to 0 below.
      if (pData->GetCycleMode() && a + V - 1 == L)
        n = 0;  // the last page is shown: wrap to the top
      else if (a + 2 * V - 1 < L)
        n = a + V;
      else
        n = L + 1 - V;
      break;
    case SB_THUMBPOSITION:
      n = static_cast<int>(nPos);
      break;
    default:  // thumb tracking and the rest: only the final position moves the board
      bMoves = FALSE;
      break;
  }
  if (bMoves) {
    // Never above the first row, whatever the page arithmetic gives.
    if (n <= L) pData->SetScreenStart(std::max(n, 0));
    // Scrolling leaves the cursor row alone but changes which tile holds it, so the tile is found
    // again from the new start. It becomes -1 when the row has left the screen.
    SetCursorTile(GetCursorTile(GetGridAreaHeight()));
    UpdateAllTiles();
    SetScrollBarPos(pData->GetScreenStart());
    InvalidateTiles(FALSE);
    SubscribeWindow(pData->GetScreenStart(), FALSE);
    InvalidateTiles(FALSE);
  }
  CommitSelection(m_nCursorRow != m_nPrevCursorRow, FALSE);
  m_bKeyScroll = 0;
}

// ---- keys

void CQuotePaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pStockList || m_pStockList->GetCount() < 1) return;
  // The row before the key is the reference for CommitSelection at the end, which is told whether
  // the cursor has moved.
  m_nPrevCursorRow = m_nCursorRow;
  const int V = GetVisibleRowCount();
  const int T = static_cast<int>(m_vecGrids.size());
  // bHandled leads to the commit and the symbol link at the end. bEntered is set only by a Return
  // that was posted, and keeps that key from the base class; other keys go on to it even when
  // handled here.
  BOOL bHandled = FALSE, bEntered = FALSE;
  switch (nChar) {
    case VK_SCROLL:
      if (CPaneFrame* pFrame = GetPaneFrame(); pFrame && GetPageView() && GetPageView()->GetActiveFrame() == pFrame)
        SendMessage(WM_COMMAND, kCmdCycle, 0);
      break;
    case VK_PRIOR:
      m_bKeyScroll = 1;
      // The cursor moves by a whole screen and stops at the first row: with V = 10, row 24 goes to
      // 14 and row 4 to 0.
      m_nCursorRow = std::max(m_nCursorRow - V, 0);
      SkipSubTitleRows(FALSE);
      ScrollToCursor();
      bHandled = TRUE;
      break;
    case VK_NEXT:
      m_bKeyScroll = 1;
      // The cursor moves only while rows lie below the screen. With V = 10 and 25 rows, start 14
      // lets row 17 go to 24 (27 is limited to the last row), while at start 15 the cursor stays.
      // The key counts as handled either way.
      if (V + pData->GetScreenStart() < m_nRowCount) {
        m_nCursorRow = std::min(m_nCursorRow + V, m_nRowCount - 1);
        SkipSubTitleRows(TRUE);
        ScrollToCursor();
      }
      bHandled = TRUE;
      break;
    case VK_RIGHT:
    case VK_LEFT: {
      const BOOL bRight = nChar == VK_RIGHT;
      if (ControlHeld()) {
        SendMessage(WM_COMMAND, bRight ? kCmdColumnsRight : kCmdColumnsLeft, 0);
      } else if (m_nCursorTile >= 0) {
        int r = -1, c = -1;
        // A test before the move: the neighbour must have a row at the same position. With 5 rows
        // per tile and start 0, cursor row 7 is position 2 of tile 1, so going to tile 2 needs a
        // row 12. MoveCursorToAdjacentTile then picks its own target, which may lie further on.
        const int beside = FindNeighbourBlock(bRight, &r, &c);
        const int R = RowsPerTile(0);
        const int position = m_nCursorRow - pData->GetScreenStart() - m_nCursorTile * R;
        if (beside >= 0 && beside < T && pData->GetScreenStart() + beside * R + position < m_nRowCount)
          MoveCursorToAdjacentTile(bRight);
      }
      bHandled = TRUE;
      break;
    }
    case VK_UP:
      if (m_nCursorRow <= 0) break;
      // Filled by row, the block above follows the top of a block.
      if (AtBlockEdge(FALSE) && MoveToAdjacentBlock(FALSE)) {
        bHandled = TRUE;
        break;
      }
      m_nCursorRow--;
      SkipSubTitleRows(FALSE);
      // With the cursor off the screen there is no tile to follow, so SelectCursorRow first brings
      // up the page of the new row.
      if (m_nCursorTile < 0) {
        SelectCursorRow();
      } else {
        m_bKeyScroll = 1;
        FollowCursor(FALSE);
        InvalidateTiles(FALSE);
      }
      bHandled = TRUE;
      break;
    case VK_DOWN: {
      if (AtBlockEdge(TRUE) && MoveToAdjacentBlock(TRUE)) {
        bHandled = TRUE;
        break;
      }
      // On the last row the cursor stays, but an off-screen cursor is still brought into view
      // below.
      const BOOL bMoved = m_nCursorRow < m_nRowCount - 1;
      if (bMoved) {
        m_nCursorRow++;
        SkipSubTitleRows(TRUE);
      }
      if (m_nCursorTile < 0) {
        SelectCursorRow();
      } else if (bMoved) {
        m_bKeyScroll = 1;
        FollowCursor(TRUE);
        InvalidateTiles(FALSE);
      }
      bHandled = TRUE;
      break;
    }
    case VK_DELETE: {
      if (m_nRowCount <= 0) break;
      CListID* pList = GetModeDataList(pData, 1);
      if (!pList || pList->GetType() != 1) break;  // only the user's own lists lose symbols
      if (m_nCursorTile < 0) SelectCursorRow();
      // The selected row's own entry goes (not the first entry of its symbol).
      const int before = m_pStockList ? m_pStockList->GetCount() : 0;
      DeleteSelectedSymbol(nullptr, nullptr, nullptr);
      // The list is saved only if its count shows that an entry really went, so a deletion that
      // did not happen writes nothing.
      if (m_pStockList && m_pStockList->GetCount() != before) SaveEditedList();
      bHandled = TRUE;
      break;
    }
    case VK_RETURN: {
      auto& fnPost = GetQuoteScreenHooks().fnPostTypedCommand;
      CString symbol;
      // A failed test leaves the switch with both flags FALSE, so Return passes to the base class
      // as an ordinary key and no link is sent.
      if (!fnPost || m_nRowCount <= 0 || !GetCursorSymbol(symbol) || !IsAcceptedSymbol(symbol)) break;
      const CString link = BuildSymbolLink(symbol, GetModeDataList(pData, 1));
      fnPost(this, ControlHeld() ? kTypedOpenOther : kTypedOpen, link);
      bHandled = bEntered = TRUE;
      break;
    }
    default:
      break;
  }
  if (bHandled) {
    CommitSelection(m_nCursorRow != m_nPrevCursorRow, FALSE);
    CString symbol;
    if (GetCursorSymbol(symbol) && !IsDisplayMode2() && IsAcceptedSymbol(symbol))
      SendSymbolLink(symbol, GetModeDataList(pData, 1), nullptr);
  }
  if (!bEntered) CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

int CQuotePaneWnd::GetTileBeside(int nTile, BOOL bRight) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return -1;
  const int T = static_cast<int>(m_vecGrids.size());
  // Row-major numbering: the neighbour is the next tile; else a whole tile column on.
  const int step = pData->GetFillByRow() ? 1 : std::max(pData->GetRow(), 1);
  const int beside = nTile + (bRight ? step : -step);
  return beside >= 0 && beside < T ? beside : -1;
}

void CQuotePaneWnd::ScrollToCursor() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  const int h = GetGridAreaHeight();
  // The start is set before the tile is looked up, because GetCursorTile measures the cursor from
  // ScreenStart. The cursor row is offered as the first shown row, and ClampScreenStart has the
  // last word.
  pData->SetScreenStart(ClampScreenStart(m_nCursorRow, h));
  SetCursorTile(GetCursorTile(h));
  UpdateAllTiles();
  InvalidateTiles(FALSE);
  SetScrollBarPos(pData->GetScreenStart());
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  InvalidateTiles(FALSE);
}

int CQuotePaneWnd::ShowCursorPage() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return -1;
  const int h = GetGridAreaHeight();
  const int k = GetPageOfRow(m_nCursorRow, h);
  if (k < 0) return k;
  const int before = pData->GetScreenStart();
  const int V = GetVisibleRowCount();
  // Normally the start is the page boundary: with V = 10, row 23 is on page 2 and asks for start
  // 20. A cursor that is already the first shown row keeps the start where it is.
  const int first = m_nCursorRow == before ? m_nCursorRow : V * k;
  pData->SetScreenStart(ClampScreenStart(first, h));
  SetCursorTile(GetCursorTile(h));
  if (pData->GetScreenStart() != before) SubscribeWindow(pData->GetScreenStart(), FALSE);
  UpdateAllTiles();
  InvalidateTiles(FALSE);
  SetScrollRange(0, GetLastRowIndex(), pData->GetScreenStart(), V);
  return k;
}

void CQuotePaneWnd::SelectRowInTile(int nRow, UINT nTileID) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pStockList || nRow < 0 || nTileID < kIdFirstTile) return;
  const int tile = static_cast<int>(nTileID) - kIdFirstTile;
  if (tile >= static_cast<int>(m_vecGrids.size())) return;
  const int R = RowsPerTile(0);
  // nRow counts inside the tile. With 5 rows per tile and start 10, row 3 of tile 2 is display row
  // 3 + 10 + 10 = 23. Rows past the end of the list are refused before any state changes.
  const int row = nRow + tile * R + pData->GetScreenStart();
  if (row >= m_nRowCount) return;
  SetCursorTile(tile);
  CQuoteGridWnd* pTile = m_vecGrids[static_cast<size_t>(tile)];
  pTile->SetCursorRow(nRow, TRUE);
  m_nPrevCursorRow = m_nCursorRow;
  m_nCursorRow = row;
  if (m_nCursorRow != m_nPrevCursorRow) SkipSubTitleRows(m_nCursorRow > m_nPrevCursorRow);
  // The tile was given nRow above. If the skip moved the cursor off that row, the tile is updated
  // again to show the final one.
  if (m_nCursorRow != row) UpdateGridWindow(tile);
}

void CQuotePaneWnd::SelectCursorRow() {
  CQuoteModeData* pData = GetQuoteModeData();
  // ShowCursorPage may change ScreenStart, so the tile and the row inside it are computed only
  // after it returns.
  if (!pData || ShowCursorPage() < 0) return;
  const int tile = GetCursorTile(GetGridAreaHeight());
  if (tile < 0) return;
  const int R = RowsPerTile(0);
  SelectRowInTile(m_nCursorRow - (pData->GetScreenStart() + tile * R), kIdFirstTile + tile);
}

// ---- blocks: the tiles as Row block rows by Column block columns

BOOL CQuotePaneWnd::BlockHasSymbolRows(int nBlock) {
  // Any number outside the tiles gives FALSE, so the block searches may pass computed numbers even
  // when fewer tiles exist than Row x Column.
  return nBlock >= 0 && nBlock < static_cast<int>(m_vecGrids.size()) &&
         m_vecGrids[static_cast<size_t>(nBlock)]->HasSymbolRows();
}

BOOL CQuotePaneWnd::FindBlockPlace(int nBlock, BOOL bFillByRow, int& r, int& c) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || nBlock < 0) return FALSE;
  const int rows = std::max(pData->GetRow(), 1), columns = std::max(pData->GetColumnCount(), 1);
  if (nBlock >= rows * columns) return FALSE;
  // With 2 rows and 3 columns, block 4 is row 1, column 1 when filled by row, but row 0, column 2
  // when filled by column. On failure r and c keep the caller's values.
  r = bFillByRow ? nBlock / columns : nBlock % rows;
  c = bFillByRow ? nBlock % columns : nBlock / rows;
  return TRUE;
}

BOOL CQuotePaneWnd::AtBlockEdge(BOOL bDown) {
  CQuoteModeData* pData = GetQuoteModeData();
  // Filled by column, the next row already lies in the block below, so only the fill by row needs
  // an edge.
  if (!pData || !pData->GetFillByRow() || m_nCursorTile < 0) return FALSE;
  const int R = RowsPerTile(0);
  const int position = m_nCursorRow - pData->GetScreenStart() - m_nCursorTile * R;
  if (!bDown) return position == 0;
  // The block's last row, or the list's last row inside it.
  return position == R - 1 || m_nCursorRow == m_nRowCount - 1;
}

int CQuotePaneWnd::FindNeighbourBlock(BOOL bForward, int* pRow, int* pColumn) {
  *pRow = *pColumn = -1;
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return -1;
  const BOOL bByRow = pData->GetFillByRow();
  const int rows = std::max(pData->GetRow(), 1), columns = std::max(pData->GetColumnCount(), 1);
  int r = 0, c = 0;
  if (!FindBlockPlace(m_nCursorTile, bByRow, r, c)) return -1;
  if (bForward) {
    // The step runs along the block row and goes on at the start of the next one. In 2 x 3 blocks
    // filled by column, block 4 (row 0, column 2) leads to row 1, column 0, which is block 1. Past
    // either end the result is -1 and the outputs stay -1.
    if (++c >= columns) c = 0, ++r;
    if (r >= rows) return -1;
  } else {
    if (--c < 0) c = columns - 1, --r;
    if (r < 0) return -1;
  }
  *pRow = r;
  *pColumn = c;
  return bByRow ? r * columns + c : c * rows + r;
}

BOOL CQuotePaneWnd::FindBlockWithRows(BOOL bForward, int* pIndex) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return FALSE;
  const int rows = std::max(pData->GetRow(), 1), columns = std::max(pData->GetColumnCount(), 1);
  int r = 0, c = 0;
  // The numbering here is by column, which fits the one caller: MoveCursorToAdjacentTile comes
  // here only when the board is not filled by row. *pIndex is written only on success.
  if (!FindBlockPlace(m_nCursorTile, FALSE, r, c)) return FALSE;
  // The start column holds for every block row searched, as the search always did.
  if (!bForward) {
    if (--c < 0) c = columns - 1, --r;
    if (r < 0) return FALSE;
    for (int row = r; row >= 0; --row)
      for (int col = c; col >= 0; --col)
        if (BlockHasSymbolRows(col * rows + row)) {
          *pIndex = col * rows + row;
          return TRUE;
        }
    return FALSE;
  }
  if (++c >= columns) c = 0, ++r;
  if (r >= rows) return FALSE;
  for (int row = r; row < rows; ++row)
    for (int col = c; col < columns; ++col)
      if (BlockHasSymbolRows(col * rows + row)) {
        *pIndex = col * rows + row;
        return TRUE;
      }
  return FALSE;
}

BOOL CQuotePaneWnd::MoveToAdjacentBlock(BOOL bForward) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return FALSE;
  const int rows = std::max(pData->GetRow(), 1), columns = std::max(pData->GetColumnCount(), 1);
  const int k = RowsPerTile(0);
  int r = 0, c = 0;
  // Blocks are numbered by row here, matching AtBlockEdge, which lets the keys come here only in
  // that fill. In 2 x 3 blocks, down from block 1 tries 4, then 2 and 5 in the next block column.
  if (!FindBlockPlace(m_nCursorTile, TRUE, r, c)) r = c = 0;
  int target = -1;
  if (bForward) {
    if (++r >= rows) r = 0, ++c;
    // Down each block column in turn: the start column from the block below on.
    for (int col = c; col < columns && target < 0; ++col)
      for (int row = col == c ? r : 0; row < rows; ++row)
        if (BlockHasSymbolRows(row * columns + col)) {
          target = row * columns + col;
          break;
        }
  } else {
    if (--r < 0) r = rows - 1, --c;
    for (int col = c; col >= 0 && target < 0; --col)
      for (int row = col == c ? r : rows - 1; row >= 0; --row)
        if (BlockHasSymbolRows(row * columns + col)) {
          target = row * columns + col;
          break;
        }
  }
  // FALSE leaves the cursor untouched, and the key handler goes on with its ordinary step of one
  // row.
  if (target < 0 || target == m_nCursorTile) return FALSE;
  const int start = pData->GetScreenStart();
  m_nPrevCursorRow = m_nCursorRow;
  // Going down lands on the first row of the target, going up on its last. With k = 5 and start 0,
  // block 4 gives row 20 from above, and block 1 gives row 9 from below; both stop at the list's
  // last row.
  m_nCursorRow = bForward ? std::min(start + target * k, m_nRowCount - 1)
                          : std::clamp(start + (target + 1) * k - 1, 0, m_nRowCount - 1);
  SetCursorTile(target);
  SkipSubTitleRows(bForward);
  UpdateGridWindow(target);
  return TRUE;
}

void CQuotePaneWnd::MoveCursorToAdjacentTile(BOOL bForward) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || m_nCursorTile < 0) return;
  const int R = RowsPerTile(0);
  const int start = pData->GetScreenStart();
  const int position = m_nCursorRow - start - m_nCursorTile * R;
  int next = -1;
  if (pData->GetFillByRow()) {
    // The next (previous) block that holds a symbol row.
    for (int t = m_nCursorTile + (bForward ? 1 : -1); t >= 0 && t < static_cast<int>(m_vecGrids.size());
         t += bForward ? 1 : -1)
      if (BlockHasSymbolRows(t)) {
        next = t;
        break;
      }
  } else if (!FindBlockWithRows(bForward, &next)) {
    next = -1;
  }
  if (next < 0) return;
  SetCursorTile(next);
  m_nPrevCursorRow = m_nCursorRow;
  // The position inside the tile is kept. With 5 rows per tile and start 0, row 7 (tile 1,
  // position 2) goes to row 17 in tile 3, or to row 15 if the list has only 16 rows.
  m_nCursorRow = std::min(start + next * R + position, m_nRowCount - 1);
  SkipSubTitleRows(bForward);
  UpdateGridWindow(next);
}

int CQuotePaneWnd::RestoreCursor() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return 0;
  if (!m_pStockList) return pData->GetScreenStart();
  CString active;
  pData->GetActiveSymbol(active);
  int row = -1;
  if (!active.IsEmpty() && FindSymbolRow(active, row) && row >= 0) {
    // The direction is taken before the cursor is overwritten, so that subtitle rows are skipped
    // the way the cursor travelled.
    const BOOL bUp = row < m_nCursorRow;
    m_nCursorRow = m_nPrevCursorRow = row;
    SkipSubTitleRows(!bUp);
  } else {
    // Without a findable active symbol the board starts at the top, and the symbol found there
    // becomes the active one, empty if there is none.
    m_nCursorRow = m_nPrevCursorRow = 0;
    m_nCursorTile = 0;
    SkipSubTitleRows(TRUE);
    CString symbol;
    GetCursorSymbol(symbol);
    pData->SetActiveSymbol(symbol, 1, 0);
    pData->SetScreenStart(0);
  }
  // The stored start may come from another size or row count, so it is limited to the present ones
  // before it is returned.
  pData->SetScreenStart(ClampScreenStart(pData->GetScreenStart(), GetGridAreaHeight()));
  return pData->GetScreenStart();
}
