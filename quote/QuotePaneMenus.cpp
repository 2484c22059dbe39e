// The quote board's grid notifications (header clicks sort, row clicks move
// the cursor, column borders size the columns) and its two context menus:
// the header or pane menu and the row menu.
#include <StockList.h>

#include <algorithm>

#include "GridWndBase.h"
#include "ModalGuard.h"
#include "PageView.h"
#include "PaneRecord.h"
#include "QuoteBoardText.h"
#include "QuotePaneWnd.h"
#include "TitleRef.h"
#include "ZephTitle.h"
#include "ZephTitleMgr.h"

// The object is built on the first call and shared by all callers through the reference, so a hook
// set here is what ShowRowMenu finds later.
QuoteSortHooks& GetQuoteSortHooks() {
  static QuoteSortHooks hooks;
  return hooks;
}

// Counts the entries ahead of the -1 that ends the table: {5, 7, -1} gives 2, and a null table
// gives 0. The -1 is required, as the loop has no other bound.
int CQuotePaneWnd::CountFieldTable(const int* pTable) {
  if (!pTable) return 0;
  int n = 0;
  while (pTable[n] != -1) n++;
  return n;
}

// What nValue2 and nValue3 mean depends on the code: a row click carries the row and the tile, a
// finished resize the width and the column. The handled cases also go on to the base class, except
// a header click whose guard is refused.
BOOL CQuotePaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CQuoteModeData* pData = GetQuoteModeData();
  const auto* pNotify = reinterpret_cast<const GRIDNOTIFY*>(lParam);
  if (pData && pNotify) {
    const int second = pNotify->nValue2, third = pNotify->nValue3;
    switch (wParam) {
      case GWN_HEADERCLICK: {
        if (!m_pTitle) break;
        const int count = m_pTitle->GetColumnCount();
        int field = -1;
        // The message column sits one past the title's columns. With 5 title columns, 0 to 4 ask
        // the title for the field on the current column page, 5 gives the message field while it
        // is shown, and 6 leaves -1, so nothing is sorted.
        if (third >= 0 && third < count)
          field = m_pTitle->GetField(third, m_nColumnPage);
        else if (third == count && m_bShowMessageField)
          field = quoteboard::kMessageField;
        if (field > 0) {
          // The guard lives until SortByColumn has returned. If it is refused, the click ends here
          // and the base class does not get it.
          CModalGuard guard(this);
          if (!guard) return 0;
          SortByColumn(field, TRUE);
        }
        break;
      }
      case GWN_RESIZESTATE:
        m_bGridTracking = third ? 1 : 0;
        for (CQuoteGridWnd* t : m_vecGrids) t->SetResizing(m_bGridTracking);
        pData->SetFitColumnWidth(0);
        break;
      case GWN_ROWCLICK: {
        if (!m_pStockList || m_pStockList->GetCount() < 1) break;
        // Kept before SelectRowInTile, which can change the cursor row. A click on the row that
        // already has the cursor is still committed, but with both flags FALSE.
        const int before = m_nCursorRow;
        SelectRowInTile(third, static_cast<UINT>(second));
        const BOOL moved = m_nCursorRow != before && m_nCursorRow >= 0 && m_nCursorRow < m_nRowCount;
        CommitSelection(moved, moved);
        if (CPageViewWnd* pView = GetPageView()) pView->RefreshMultiSyncFrame();
        break;
      }
      case GWN_COLUMNRESIZED: {
        // A width set by hand ends the automatic widths. The tiles and the mode data must both
        // hold the new width before the scroll mode, the layout and the paging buttons are worked
        // out from it.
        m_bAutoColumnWidth = 0;
        for (CQuoteGridWnd* t : m_vecGrids) {
          t->SetColumnWidth(third, second, TRUE);
          t->UpdateLayout();
        }
        pData->SetColumnWidth(third, second, FALSE);
        pData->SetFitColumnWidth(0);
        SetTilesScrollMode(pData->GetGridAlign());
        RecalcLayout(m_nClientCx, m_nClientCy, 0);
        InvalidateTiles(0);
        MarkPageModified(2);
        UpdateColumnPagingButtons();
        break;
      }
      case GWN_BORDERDBLCLK:
        AutoFitColumn(third);
        pData->SetFitColumnWidth(0);
        break;
      default:
        break;
    }
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

// Fits a column to its headers, not to the row texts. One width serves the column on all title
// pages, so the widest header wins.
void CQuotePaneWnd::AutoFitColumn(int nColumn) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pTitle || nColumn < 0) return;
  int width = 0;
  // Starts at -2 because -1 stands for "no field" in this class, so page 0 is not skipped by
  // mistake. Fields 7, 7, 9 on three pages are measured twice, for pages 0 and 2.
  int before = -2;
  for (int page = 0; page < CTitleRef::kMaxPages; page++) {
    const int field = m_pTitle->GetField(nColumn, page);
    if (field == before) continue;
    before = field;
    width = std::max(width, MeasureHeaderColumn(page, nColumn));
  }
  // Zero means nothing could be measured, for example without a window, and the old width stays.
  if (width <= 0) return;
  pData->SetColumnWidth(nColumn, width, FALSE);
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->SetColumnWidth(nColumn, width, FALSE);
    t->UpdateLayout();
    if (t->GetSafeHwnd()) t->Invalidate(FALSE);
  }
}

namespace {

// Tracks a menu as the pane base does: the test's or the program's tracker
// first, else the menu's own with the main window as owner.
void Track(CPaneWnd* pPane, CMenu* pMenu, CPoint pt, UINT nFlags) {
  auto& hooks = GetPaneHooks();
  if (hooks.fnTrackMenu) {
    hooks.fnTrackMenu(pPane, pMenu, pt);
    return;
  }
  // The owner window receives the chosen command, so it goes to the main window, or else to the
  // pane's parent, and not to the pane itself.
  CWnd* pOwner = hooks.fnMainFrame ? hooks.fnMainFrame(pPane) : nullptr;
  pMenu->TrackPopupMenu(nFlags, pt.x, pt.y, pOwner ? pOwner : pPane->GetParent());
}

}  // namespace

void CQuotePaneWnd::OnContextMenu(CWnd*, CPoint point) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  CPaneFocus focus(this);
  // No menu opens while a tile reports that a column is being resized.
  for (CQuoteGridWnd* t : m_vecGrids)
    if (t->IsResizing()) return;

  int column = -1;
  if (FindTileAt(point.x, point.y) && GetMenuTileColumn(column)) {
    m_nMenuColumn = column;
    CMenu menu;
    if (!menu.LoadMenu(kMenuHeader)) return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup) return;
    EnableColumnEntries(pPopup, pData);
    // The insert sub-menu takes the column choices in place of its placeholder.
    if (CMenu* pInsert = pPopup->GetSubMenu(1)) {
      while (pInsert->GetMenuItemCount() > 0) pInsert->DeleteMenu(0, MF_BYPOSITION);
      BuildFieldMenus(pInsert);
      CString text;
      if (text.LoadString(59290)) pPopup->ModifyMenu(1, MF_BYPOSITION | MF_POPUP,
                                                     reinterpret_cast<UINT_PTR>(pInsert->GetSafeHmenu()), text);
    }
    const int count = m_pTitle ? m_pTitle->GetColumnCount() : 0;
    // Entry 0 needs a title column other than the first: with 5 columns it is enabled for 1 to 4
    // and greyed for 0 and for the message column 5.
    pPopup->EnableMenuItem(0, MF_BYPOSITION | (column > 0 && column < count ? MF_ENABLED : MF_GRAYED));
    pPopup->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
    FilterContextMenu(pPopup);
    Track(this, pPopup, point, TPM_LEFTALIGN);
    return;
  }

  m_nMenuColumn = -1;
  CMenu menu;
  if (!menu.LoadMenu(kMenuPane)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  EnableListEntries(pPopup);
  if (CPageViewWnd* pView = focus.GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  // These entries are addressed by position in the menu as it stands after the calls above, so an
  // entry added or removed ahead of them shifts which one is greyed.
  const UINT subTitles = m_nSubTitleRows > 0 ? MF_ENABLED : MF_GRAYED;
  pPopup->EnableMenuItem(1, MF_BYPOSITION | subTitles);
  pPopup->EnableMenuItem(3, MF_BYPOSITION | subTitles);
  // There must be at least one row beyond the sub-title rows: 3 rows with 3 sub-titles grey the
  // entry, 4 rows enable it.
  const BOOL rows = m_nRowCount > 0 && m_nRowCount > m_nSubTitleRows;
  pPopup->EnableMenuItem(7, MF_BYPOSITION | (rows ? MF_ENABLED : MF_GRAYED));
  Track(this, pPopup, point, TPM_LEFTALIGN);
}

void CQuotePaneWnd::ShowRowMenu(const CQuoteRowMenuReq* pReq) {
  if (!pReq || !m_pStockList || pReq->nRow < 0 || pReq->nRow >= static_cast<int>(m_vecRows.size())) return;
  // Two steps lead to the symbol: the request's row indexes m_vecRows, and that record's nIndex
  // indexes the stock list. A row whose nIndex lies outside the list opens no menu.
  const int idx = m_vecRows[static_cast<size_t>(pReq->nRow)].nIndex;
  if (idx < 0 || idx >= m_pStockList->GetCount()) return;
  CString id;
  m_pStockList->GetSymbolID(idx, id);
  CStockKey* pKey = m_poolMain.GetPoolStockKey(id);
  CString spotID;
  // The underlying's column opens the menu of the underlying.
  if (pReq->nField == 208 && pKey && pKey->GetSpotID(spotID)) pKey = GetPoolKey(spotID);
  // Set before the key is tested, so they describe the clicked row even if no menu follows.
  // m_nMenuSymbol stays the row's own index when the menu is the underlying's.
  m_nMenuSymbol = idx;
  m_nMenuRow = pReq->nRow;
  m_nMenuField = pReq->nField;
  if (!pKey) return;
  auto& fnMenu = GetQuoteSortHooks().fnSymbolMenu;
  // The hook hands over ownership: the menu is destroyed on return, after Track has finished with
  // it.
  std::unique_ptr<CMenu> pMenu(fnMenu ? fnMenu(this, pKey) : nullptr);
  if (!pMenu) return;
  OpenSymbol(pKey, m_pStockList ? &m_pStockList->GetListID() : nullptr, spotID.IsEmpty() ? nullptr : (LPCSTR)spotID);
  CPaneFocus focus(this);
  m_bRowMenuOpen = 1;
  if (CQuoteModeData* pData = GetQuoteModeData()) {
    CString text;
    text.LoadString(kIdsAddToUserList);
    pMenu->AppendMenu(MF_STRING, kCmdRowMenuAlert, text);
    CListID* pList = GetModeDataList(pData, 1);
    // The second entry is added for lists of type 1 only, the first for any list.
    if (pList && pList->GetType() == 1) {
      text.LoadString(40035);
      pMenu->AppendMenu(MF_STRING, kCmdEditUserList, text);
    }
  }
  m_bRowMenuOpen = 0;
  Track(this, pMenu.get(), CPoint(pReq->x, pReq->y), TPM_LEFTALIGN | TPM_RIGHTBUTTON);
}
