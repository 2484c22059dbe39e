// The board's view commands (pane menu 8101 and the board's own buttons):
// block columns, partial sort, font size, title bar, sub-titles, header,
// up/down and change marks, page cycling, column fit and column stepping,
// row up/down, and the colour-scheme change. Each changes one setting,
// re-lays the board where needed and marks the page modified (level 2) so
// the setting is saved with the page.
#include <algorithm>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "GridWndBase.h"
#include "PageView.h"
#include "PaneMessages.h"
#include "QuotePaneWnd.h"
#include "TitleRef.h"

// The table routes the view commands to handlers that mostly share one course: fetch the mode
// data, do nothing without it, store the new setting, adjust the tiles and mark the page. The
// update handlers read the same mode data back for their check marks. Partial sort and sub-titles
// are also mirrored in members of the board, which have to change together with the stored
// setting. Changing the block columns recreates the tiles, while the other commands adjust or
// repaint those in m_vecGrids. RelayoutForClient is the shared way to lay the board out again at
// its present size.
BEGIN_QUOTEPANE_MAP_PART(GetCommandMessageMap)
  ON_COMMAND_RANGE(CQuotePaneWnd::kCmdColumns1, CQuotePaneWnd::kCmdColumns5, OnColumnCount)
  ON_UPDATE_COMMAND_UI_RANGE(CQuotePaneWnd::kCmdColumns1, CQuotePaneWnd::kCmdColumns5, OnUpdateColumnCount)
  ON_COMMAND_RANGE(CQuotePaneWnd::kCmdSortAll, CQuotePaneWnd::kCmdSortInGroups, OnPartialSort)
  ON_UPDATE_COMMAND_UI_RANGE(CQuotePaneWnd::kCmdSortAll, CQuotePaneWnd::kCmdSortInGroups, OnUpdatePartialSort)
  ON_COMMAND(CQuotePaneWnd::kCmdTogglePartialSort, OnTogglePartialSort)
  ON_COMMAND_RANGE(CQuotePaneWnd::kCmdFontLarger, CQuotePaneWnd::kCmdFontDefault, OnFontSize)
  ON_COMMAND(CQuotePaneWnd::kCmdShowTitle, OnShowTitle)
  ON_UPDATE_COMMAND_UI(CQuotePaneWnd::kCmdShowTitle, OnUpdateShowTitle)
  ON_COMMAND(CQuotePaneWnd::kCmdShowSubTitle, OnShowSubTitle)
  ON_UPDATE_COMMAND_UI(CQuotePaneWnd::kCmdShowSubTitle, OnUpdateViewSwitch)
  ON_COMMAND(CQuotePaneWnd::kCmdShowHeader, OnShowHeader)
  ON_UPDATE_COMMAND_UI(CQuotePaneWnd::kCmdShowHeader, OnUpdateViewSwitch)
  ON_COMMAND(CQuotePaneWnd::kCmdShowUpDown, OnShowUpDownSymbol)
  ON_UPDATE_COMMAND_UI(CQuotePaneWnd::kCmdShowUpDown, OnUpdateViewSwitch)
  ON_COMMAND(CQuotePaneWnd::kCmdShowSuttle, OnShowSuttle)
  ON_UPDATE_COMMAND_UI(CQuotePaneWnd::kCmdShowSuttle, OnUpdateViewSwitch)
  ON_COMMAND(CQuotePaneWnd::kIdCycle, OnCycleMode)
  ON_COMMAND(CQuotePaneWnd::kCmdFitColumns, OnFitColumns)
  ON_COMMAND(CQuotePaneWnd::kIdColPrev, OnColumnsLeft)
  ON_COMMAND(CQuotePaneWnd::kIdColNext, OnColumnsRight)
  ON_COMMAND_RANGE(CQuotePaneWnd::kCmdRowUp, CQuotePaneWnd::kCmdRowDown, OnRowUpDown)
  ON_UPDATE_COMMAND_UI_RANGE(CQuotePaneWnd::kCmdRowUp, CQuotePaneWnd::kCmdRowDown, OnUpdateRowUpDown)
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorSchemeChange)
  ON_CBN_SELENDOK(CQuotePaneWnd::kIdGroupCombo, OnGroupComboSelEndOk)
END_QUOTEPANE_MAP_PART(GetListEditMessageMap)

void CQuotePaneWnd::RelayoutForClient(BOOL bRepaint) {
  // Feeds the present client size back into RecalcLayout, so a changed setting takes effect
  // without a resize of the window.
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height(), 1);
  if (bRepaint) InvalidateTiles(0);
}

void CQuotePaneWnd::OnColumnCount(UINT nID) {
  CQuoteModeData* pData = GetQuoteModeData();
  // Turns the id into a count: kCmdColumns1 gives 1, the next id 2. Choosing the count already set
  // returns before any tile is touched.
  const int column = static_cast<int>(nID) - (kCmdColumns1 - 1);
  if (!pData || column == pData->GetColumnCount()) return;
  // The old tiles are cleared and hidden before the new count is stored, and CreateGrids runs only
  // after it.
  for (CQuoteGridWnd* t : m_vecGrids) t->ClearColumns();
  HideGrids(static_cast<int>(m_vecGrids.size()));
  pData->SetColumnCount(column);
  // The clamped start is stored here and read back for SubscribeWindow, so the subscription begins
  // at the corrected row.
  pData->SetScreenStart(ClampScreenStart(pData->GetScreenStart(), GetGridAreaHeight()));
  pData->SetGridAlign(1);
  // Scrolling starts over at the first column after the frozen ones: with 2 frozen, that is column
  // 2.
  pData->SetFirstCol(GetFrozenColumnCount());
  CreateGrids();
  ResetColumnPage();
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  ShowGrids();
  UpdateColumnPagingButtons();
  MarkPageModified(2);
  Invalidate(FALSE);
}

void CQuotePaneWnd::OnUpdateColumnCount(CCmdUI* pCmdUI) {
  CQuoteModeData* pData = GetQuoteModeData();
  pCmdUI->Enable(pData != nullptr);
  // The reverse of the sum in OnColumnCount: a count of 3 checks the entry kCmdColumns1 + 2.
  if (pData) pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) == pData->GetColumnCount() + kCmdColumns1 - 1);
}

void CQuotePaneWnd::SetPartialSort(BOOL bOn) {
  CQuoteModeData* pData = GetQuoteModeData();
  // Both sides are reduced to true or false first, so two different nonzero values count as no
  // change and the page is not marked.
  if (!pData || (pData->GetPartialSort() != FALSE) == (bOn != FALSE)) return;
  pData->SetPartialSort(bOn);
  m_bPartialSort = bOn ? 1 : 0;
  ApplyPartialSort(pData);
  InvalidateTiles(0);
  MarkPageModified(2);
}

void CQuotePaneWnd::OnPartialSort(UINT nID) { SetPartialSort(nID == kCmdSortInGroups); }

void CQuotePaneWnd::OnUpdatePartialSort(CCmdUI* pCmdUI) {
  CQuoteModeData* pData = GetQuoteModeData();
  pCmdUI->Enable(pData != nullptr);
  // One expression serves both entries: kCmdSortInGroups is checked while partial sort is on, and
  // the other id while it is off.
  if (pData) pCmdUI->SetCheck((pCmdUI->m_nID == kCmdSortInGroups) == (pData->GetPartialSort() != FALSE));
}

void CQuotePaneWnd::OnTogglePartialSort() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  SetPartialSort(!pData->GetPartialSort());
  // Moves the keyboard focus to the parent window after the switch.
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
}

void CQuotePaneWnd::OnFontSize(UINT nID) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!IsInitialized() || !pData) return;
  // Any id of the range other than larger and smaller resets the size.
  const BOOL changed = nID == kCmdFontLarger   ? pData->IncreaseFontSize()
                       : nID == kCmdFontSmaller ? pData->DecreaseFontSize()
                                                : pData->ResetFontSize();
  // When the size did not change, the costly reload and layout below are skipped.
  if (!changed) return;
  CRect rc;
  GetClientRect(&rc);
  // The strip is measured before the fonts are reloaded, so it has the header bar's height from
  // before the change.
  InvalidateRect(CRect(0, 0, rc.Width(), GetHeaderBarHeight()), FALSE);
  // The fonts come first because row height and column widths follow from the text size; the
  // layout then uses both.
  ReloadFonts();
  ApplySelectorFonts();
  ApplyRowHeight();
  SizeAllColumns(1);
  RelayoutForClient(TRUE);
  UpdateColumnPagingButtons();
  MarkPageModified(2);
}

void CQuotePaneWnd::OnShowTitle() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  pData->SetShowTitle(!pData->GetShowTitle());
  MarkPageModified(2);
  RelayoutForClient(FALSE);
  Invalidate(FALSE);
}

void CQuotePaneWnd::OnUpdateShowTitle(CCmdUI* pCmdUI) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  CListID* pList = GetModeDataList(pData, 1);
  // A list of type 5 grays the entry, but its check mark still shows the stored setting. Without a
  // list the entry stays enabled.
  pCmdUI->Enable(!(pList && pList->GetType() == 5));
  pCmdUI->SetCheck(pData->GetShowTitle() != 0);
}

void CQuotePaneWnd::OnShowSubTitle() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  pData->SetShowSubTitle(!pData->GetShowSubTitle());
  m_bShowSubTitle = pData->GetShowSubTitle() ? 1 : 0;
  // The tiles learn the new flag before the rows are ordered again below.
  for (CQuoteGridWnd* t : m_vecGrids) t->SetShowSubTitle(m_bShowSubTitle);
  // Zero means list order: the rows are rebuilt from the list, handed to the tiles and the cursor
  // row is looked up again, since captions that come or go shift the row numbers. Any other value
  // sorts by the current field.
  if (pData->GetAscending() != 0) {
    SortRowsLocally(m_nSortField, pData);
  } else {
    SortByListOrder();
    HandRowsToTiles(pData);
    FindCursorRow();
  }
  MarkPageModified(2);
  RelayoutForClient(TRUE);
}

void CQuotePaneWnd::OnShowHeader() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  const int show = pData->GetShowHeader() ? 0 : 1;
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->ShowHeader(show);
    // Each tile lays itself out with the new header state before the board's own layout runs at
    // the end.
    t->RecalcLayout();
  }
  pData->SetShowHeader(show);
  MarkPageModified(2);
  RelayoutForClient(TRUE);
}

void CQuotePaneWnd::OnShowUpDownSymbol() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  pData->SetShowUpDownSymbol(!pData->GetShowUpDownSymbol());
  MarkPageModified(2);
  // Only the painting of cells changes, so a repaint is enough and no layout is needed.
  InvalidateTiles(0);
}

void CQuotePaneWnd::OnShowSuttle() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  pData->SetShowSuttle(!pData->GetShowSuttle());
  MarkPageModified(2);
  InvalidateTiles(0);
}

void CQuotePaneWnd::OnUpdateViewSwitch(CCmdUI* pCmdUI) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  // An id not listed below stays unchecked.
  int on = 0;
  switch (pCmdUI->m_nID) {
    case kCmdShowSubTitle: on = pData->GetShowSubTitle(); break;
    case kCmdShowHeader: on = pData->GetShowHeader(); break;
    case kCmdShowUpDown: on = pData->GetShowUpDownSymbol(); break;
    case kCmdShowSuttle: on = pData->GetShowSuttle(); break;
    default: break;
  }
  pCmdUI->SetCheck(on != 0);
}

void CQuotePaneWnd::OnCycleMode() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  // The timer is stopped in both directions, so switching on always starts a full period.
  KillTimer(kTimerCycle);
  const BOOL on = !pData->GetCycleMode();
  // The stored time is in seconds and raised to at least 1: 5 gives 5000 ms, and 0 gives 1000 ms
  // rather than a timer firing without pause.
  if (on) SetTimer(kTimerCycle, static_cast<UINT>(std::max(1, pData->GetCycleTime())) * 1000, nullptr);
  if (m_btnCycle.GetSafeHwnd()) m_btnCycle.SetState(on ? 1 : 0);
  pData->SetCycleMode(on ? 1 : 0);
  MarkPageModified(2);
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
}

void CQuotePaneWnd::OnFitColumns() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  m_bUserFitColumns = 1;
  // The widths are then read from the mode data's array and copied to every tile, up to the
  // shorter of the array and the tile's columns.
  SizeAllColumns(1);
  for (CQuoteGridWnd* t : m_vecGrids)
    for (INT_PTR c = 0; c < pData->GetColumnWidthArray().GetSize() && c < t->GetColumnCount(); c++)
      t->SetColumnWidth(static_cast<int>(c), static_cast<int>(pData->GetColumnWidthArray()[c]), FALSE);
  RelayoutForClient(FALSE);
  UpdateColumnPagingButtons();
  MarkPageModified(2);
}

void CQuotePaneWnd::StepColumns(BOOL bRight) {
  CQuoteModeData* pData = GetQuoteModeData();
  // With no hidden columns there is nothing to step to, and the page is left unmarked.
  if (!pData || !HasHiddenColumns(m_nClientCx)) return;
  const int align = bRight ? 2 : 1;
  pData->SetGridAlign(align);
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->SetScrollMode(align);
    // The two directions differ in stride: right moves by a page, left by a single step.
    t->Scroll(bRight ? GRID_SCROLL_PAGERIGHT : GRID_SCROLL_STEPLEFT);
  }
  // Every tile got the same scroll, so the first one's position is stored for the whole board.
  if (!m_vecGrids.empty()) pData->SetFirstCol(m_vecGrids[0]->GetFirstColumn());
  UpdateColumnPagingButtons();
  MarkPageModified(2);
  if (bRight) pData->SetFitColumnWidth(0);
  Invalidate(FALSE);
  InvalidateTiles(0);
}

void CQuotePaneWnd::OnColumnsLeft() { StepColumns(FALSE); }
void CQuotePaneWnd::OnColumnsRight() { StepColumns(TRUE); }

void CQuotePaneWnd::OnRowUpDown(UINT nID) {
  // SendMessage returns only after the key has been handled, so the refresh that follows comes
  // after the cursor's move.
  SendMessage(WM_KEYDOWN, nID == kCmdRowUp ? VK_UP : VK_DOWN, 0);
  if (CPageViewWnd* pView = GetPageView()) pView->RefreshMultiSyncFrame();
}

void CQuotePaneWnd::OnUpdateRowUpDown(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pStockList && m_pStockList->GetCount() > 0);
}

LRESULT CQuotePaneWnd::OnColorSchemeChange(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  // Without the hook the board keeps the scheme it already has.
  if (auto& fn = GetDrawHelperHooks().fnColorScheme) m_pColorScheme = fn(this);
  for (CButton* b : {&m_btnColPrev, &m_btnColNext})
    if (b->GetSafeHwnd()) b->Invalidate(FALSE);
  InvalidateTiles(0);
  Invalidate(FALSE);
  ApplySelectorFonts();  // colours the selectors from the scheme
  for (CWnd* w : {static_cast<CWnd*>(&m_cboGroup), static_cast<CWnd*>(&m_cboList)})
    if (w->GetSafeHwnd()) w->Invalidate(FALSE);
  // The scheme pointer can still be null when no hook supplied one, hence the second test.
  if (m_wndScrollBar.GetSafeHwnd() && m_pColorScheme) m_wndScrollBar.ColorSetChange(m_pColorScheme->GetStyle());
  return 0;
}
