// The sector pane's input side: its menus, keys, wheel, the grid's
// notifications, the Type rotation, the commands and the settings sheet.
#include <algorithm>
#include <memory>

#include "FontRef.h"
#include "IStockMgr.h"
#include "ModalGuard.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneSettingsCmd.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "SectorSignalKeys.h"
#include "StockList.h"
#include "ZephSymbolListMgr.h"
#include "pageview/PageView.h"

namespace {

constexpr UINT kMenu = 8422;
constexpr UINT kIdsAddToList = 40034;
// Must keep the same value as the constant of this name in SectorPaneWnd.cpp: ReloadGroup there
// starts the timer and ShowPane kills it, while OnTimer here answers it.
constexpr UINT_PTR kTypeTimer = 4;

// Returns null while the hook is not installed, so callers test the result before use.
IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

// ---- menus

void CSectorPaneWnd::OnContextMenu(CWnd*, CPoint point) { ShowPaneMenu(point); }

// A splitter drag is dropped first, so that its inverted bar and the mouse capture do not outlast
// the opening of the menu. While the menu is tracked, m_bMenuOpen holds back the Type rotation in
// OnTimer.
void CSectorPaneWnd::ShowPaneMenu(CPoint ptScreen) {
  CancelSplitterDrag();
  if (!GetSectorModeData()) return;
  CPaneFocus focus(this);
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  // Set only after the last early return, so a menu that fails to load cannot leave the rotation
  // held.
  m_bMenuOpen = TRUE;
  if (CPageViewWnd* pView = GetPageView()) pView->FilterPaneMenu(pPopup);
  AppendLinkMenuItem(pPopup);
  FilterContextMenu(pPopup);
  // The handle is copied before tracking because a command may destroy this object; afterwards no
  // member may be read until IsWindow has confirmed the window.
  const HWND hWnd = m_hWnd;
  TrackPaneMenu(pPopup, ptScreen);
  // A command of the menu may have closed the page.
  if (!::IsWindow(hWnd)) return;
  m_bMenuOpen = FALSE;
}

// Guards against a pane that closes during tracking, as ShowPaneMenu does. The menu stays the
// caller's: ShowMemberMenu holds it in a local unique_ptr, which does not depend on the pane.
void CSectorPaneWnd::TrackMenu(CMenu* pMenu, CPoint pt, UINT) {
  const HWND hWnd = m_hWnd;
  m_bMenuOpen = TRUE;
  TrackPaneMenu(pMenu, pt);
  if (::IsWindow(hWnd)) m_bMenuOpen = FALSE;
}

// A negative row, a click beside the rows, gives a null key, and ShowMemberMenu then opens the
// pane's own menu.
void CSectorPaneWnd::ShowChartSymbolMenu(CWnd* pWnd, CPoint ptScreen, int nRow, const CRect& rcItem) {
  ShowMemberMenu(pWnd, nRow >= 0 ? GetRowStockKey(nRow) : nullptr, FALSE, ptScreen, rcItem, TPM_LEFTALIGN);
}

// The grid's symbol menu is the name column's only.
void CSectorPaneWnd::ShowGridSymbolMenu(CWnd* pWnd, CPoint ptScreen, int nRow, int nCol, const CRect& rcCell) {
  // Row 5 in column 0 passes that member's key; row 5 in column 2 passes null and so ends in the
  // pane's own menu.
  ShowMemberMenu(pWnd, nRow >= 0 && nCol == 0 ? GetRowStockKey(nRow) : nullptr, TRUE, ptScreen, rcCell, TPM_RIGHTBUTTON);
}

// The main frame's menu of the member, with add-to-list, tracked at the lower
// left of its rectangle; without a member or a menu the pane's own.
void CSectorPaneWnd::ShowMemberMenu(CWnd* pWnd, CStockKey* pKey, BOOL bWithList, CPoint ptScreen, const CRect& rc,
                                    UINT nFlags) {
  CPaneFocus focus(this);
  auto& fn = GetPaneHooks().fnSymbolMenu;
  // The unique_ptr takes ownership of the menu the hook returns and deletes it on leaving, after
  // TrackMenu is done with it.
  std::unique_ptr<CMenu> pMenu(pKey && fn ? fn(this, pKey) : nullptr);
  if (!pMenu) {
    ShowPaneMenu(ptScreen);
    return;
  }
  // Kept for OnAddToList, which runs on command 6120 and receives no key of its own.
  m_strMenuSymbol = pKey->GetIDText();
  CString text;
  text.LoadString(kIdsAddToList);
  pMenu->AppendMenu(MF_STRING, 6120, text);
  // The member is opened before the menu is tracked. The list ID goes along only for the grid's
  // menu, and only if a list is loaded.
  OpenSymbol(pKey, bWithList && m_pStockList ? &m_pStockList->GetListID() : nullptr, nullptr);
  // The rectangle is in client coordinates of pWnd: (10,40)-(90,58) gives the point (10,58), which
  // is then turned into screen coordinates. ptScreen serves only the fallback to the pane's menu
  // above.
  CPoint pt(rc.left, rc.bottom);
  if (pWnd && pWnd->m_hWnd) pWnd->ClientToScreen(&pt);
  TrackMenu(pMenu.get(), pt, nFlags);
}

// ---- keys, wheel, clicks

void CSectorPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // m_nFocusArea is set by the last mouse press, in PreTranslateMessage: 1 and 2 are the two info
  // windows, 3 the scatter chart, 0 the rest of the pane. The key goes to that child, not to the
  // window holding the system focus.
  CWnd* pArea = m_nFocusArea == 1   ? static_cast<CWnd*>(&m_wndInfoFI)
                : m_nFocusArea == 2 ? static_cast<CWnd*>(&m_wndInfo)
                : m_nFocusArea == 3 ? static_cast<CWnd*>(&m_wndScatter)
                                    : nullptr;
  if (pArea) {
    // MAKELPARAM packs the repeat count and flags back into the lParam that WM_KEYDOWN carries.
    // The return below holds even if the child has no window, so the grid does not react to a key
    // meant for another area.
    if (pArea->m_hWnd) pArea->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    return;
  }
  RouteBoardPaneKey(nChar, nRepCnt, nFlags, m_wndGrid, {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN, VK_SCROLL},
                    [this](BOOL bBack) { CycleTypeByKey(bBack); });
}

// Tabs count from 0 and Types from 1. From tab 0 a forward step gives (0+1)%3+1 = 2 and a backward
// one (0+2)%3+1 = 3, since adding 2 modulo 3 is one step back.
void CSectorPaneWnd::CycleTypeByKey(BOOL bBackspace) {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  // With no tab selected the control reports a negative index; it counts as the first tab, which
  // keeps the modulo result within 1 to 3.
  const int tab = std::max(0, m_wndTab.GetCurSel());
  p->SetType((tab + (bBackspace ? 2 : 1)) % 3 + 1);
  ApplyType();
  SetPageModified(1);
}

// Expects the new Type to be in the mode data already: the tab is moved to match it, then the view
// that shows it is redrawn.
void CSectorPaneWnd::ApplyType() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  m_wndTab.SelectTypeTab(p->GetType());
  RefreshTypeView();
}

// What a Type change redraws: the grid's values in Layout 1, the chart in Layout 2.
void CSectorPaneWnd::RefreshTypeView() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  if (p->GetLayout() == 1) {
    m_wndGrid.RefreshAll(FALSE);
    if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
  } else {
    RecalcChart();
    if (m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
  }
}

// Button presses are caught here, before dispatch, because a press on a child window would not
// reach the pane's own mouse handlers. The message is not consumed; the area is merely noted for
// OnKeyDown and OnMouseWheel.
BOOL CSectorPaneWnd::PreTranslateMessage(MSG* pMsg) {
  if (CPaneWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
               pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONDBLCLK)) {
    // MSG::pt is in screen coordinates, as is the result of GetWindowRect, so no conversion is
    // needed.
    CPoint pt(pMsg->pt);
    auto in = [&pt](CWnd& w) {
      CRect rc;
      if (!w.m_hWnd || !w.IsWindowVisible()) return false;
      w.GetWindowRect(&rc);
      return rc.PtInRect(pt) != FALSE;
    };
    // Each press starts again from 0, so a click on the grid or chart takes the keys back from an
    // info window. The info windows are tested only while they are shown.
    m_nFocusArea = 0;
    if (in(m_wndScatter)) m_nFocusArea = 3;
    if (m_bShowIdxInfo) {
      if (in(m_wndInfoFI)) m_nFocusArea = 1;
      else if (in(m_wndInfo)) m_nFocusArea = 2;
    }
  }
  // CPaneWnd has already had its turn at the top, so this calls its base CWnd rather than running
  // the pane's handling twice.
  return CWnd::PreTranslateMessage(pMsg);
}

// One message scrolls one page, whatever the size of the delta. Unlike the keys, the wheel over
// area 3 scrolls the grid, just as area 0 does, and the message counts as handled even if nothing
// scrolls.
BOOL CSectorPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  const WPARAM code = zDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN;
  if (m_nFocusArea == 1 && m_wndInfoFI.m_hWnd) m_wndInfoFI.SendMessage(WM_VSCROLL, code);
  else if (m_nFocusArea == 2 && m_wndInfo.m_hWnd) m_wndInfo.SendMessage(WM_VSCROLL, code);
  else if (m_nFocusArea != 1 && m_nFocusArea != 2 && m_wndGrid.CanScroll()) m_wndGrid.SendMessage(WM_VSCROLL, code);
  return TRUE;
}

// Only records sent by the pane's own grid are acted on here; everything goes on to the base
// class. What nValue3 holds depends on the code: a displayed column, a tracking state or a row
// offset.
BOOL CSectorPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* rec = reinterpret_cast<const GRIDNOTIFY*>(lParam);
  if (rec && rec->GetGridWnd() == m_wndGrid.m_hWnd) {
    if (wParam == GWN_HEADERCLICK) {
      // The header reports the column by its place on screen; LogicalColumn turns that into the
      // column number the sort works with.
      ToggleSortColumn(m_wndGrid.LogicalColumn(rec->nValue3));
      m_wndGrid.ShowSelectedRow();
    } else if (wParam == GWN_RESIZESTATE) {
      m_nGridTracking = rec->nValue3;
    } else if (wParam == GWN_ROWCLICK && rec->nValue3 >= 0) {
      // The row is counted from the first visible one: with top row 20 and offset 3 it is row 23.
      // The check below drops clicks under the last row, here when the grid has 23 rows or fewer.
      const int row = m_wndGrid.GetTopRow() + rec->nValue3;
      if (row < m_wndGrid.GetRowCount()) SelectRow(row);
    }
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

// ---- the Type rotation and the tab strip

void CSectorPaneWnd::RestartRotateTimer() {
  CSectorModeData* p = GetSectorModeData();
  if (!p || !m_hWnd) return;
  KillTimer(kTypeTimer);
  if (p->GetChartRotate())
    SetTimer(kTypeTimer, static_cast<UINT>(std::max(1, p->GetChartCycleTime()) * 1000), nullptr);
}

void CSectorPaneWnd::OnTimer(UINT_PTR nID) {
  CSectorModeData* p = GetSectorModeData();
  if (nID != kTypeTimer || !p) {
    CPaneWnd::OnTimer(nID);
    return;
  }
  // Only while the rotation is on and no menu or sheet is open; with one tab
  // too, the Type steps on.
  if (p->GetChartRotate() && !m_bMenuOpen) {
    // Steps 1, 2, 3 and back to 1, as 3%3+1 = 1. A step of the timer does not itself call
    // SetPageModified, as a change by tab or key does.
    p->SetType(p->GetType() % 3 + 1);
    if (p->GetLayout() == 1) {
      // The chart column's values depend on the Type, so a sort by that column has to be redone
      // before the rows are refreshed. The active symbol is then selected again, since its row may
      // have moved.
      if (m_nSortColumn == CSectorGrid::kChartColumn && m_nSortDirection) SortItems(m_nSortColumn);
      m_wndGrid.RefreshAll(FALSE);
      SyncActiveSymbolToGrid();
      if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
    } else {
      RecalcChart();
      if (m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
    }
    Invalidate(FALSE);
    m_wndTab.SelectTypeTab(p->GetType());
  }
  CPaneWnd::OnTimer(nID);
}

// The strip has already moved to the clicked tab, so only the Type is stored, tab 0 as Type 1, and
// the view redrawn.
void CSectorPaneWnd::OnTypeTabChange() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  p->SetType(m_wndTab.GetCurSel() + 1);
  if (!p->GetShowTable() && m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
  RefreshTypeView();
  SetPageModified(1);
}

// The stored flag is changed first because RestartRotateTimer reads it from the mode data.
// m_bChartRotate and the strip's own state are copies that must follow it.
void CSectorPaneWnd::OnTypeTabRotate() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  p->SetChartRotate(p->GetChartRotate() ? 0 : 1);
  m_bChartRotate = p->GetChartRotate();
  m_wndTab.SetRotating(m_bChartRotate);
  RestartRotateTimer();
}

// ---- commands

void CSectorPaneWnd::OnToggleTitle() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  p->SetShowTitle(!p->GetShowTitle());
  RefreshLayout();
  Invalidate(FALSE);
  SetPageModified(2);
}

void CSectorPaneWnd::OnToggleHeader() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  p->SetShowHeader(!p->GetShowHeader());
  m_wndGrid.ShowHeader(p->GetShowHeader());
  SetPageModified(2);
  RefreshLayout();
  Invalidate(FALSE);
}

void CSectorPaneWnd::OnToggleUpDownSymbol() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  p->SetShowUpDownSymbol(!p->GetShowUpDownSymbol());
  SetPageModified(2);
  RepaintGridAndChart();
}

void CSectorPaneWnd::OnToggleSuttle() {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  p->SetShowSuttle(!p->GetShowSuttle());
  SetPageModified(2);
  RepaintGridAndChart();
}

// The IDs are those of the message map in SectorPaneWnd.cpp. A new toggle needs a case here
// besides its two map entries, or its menu item never shows a check mark.
void CSectorPaneWnd::OnUpdateToggle(CCmdUI* pCmdUI) {
  CSectorModeData* p = GetSectorModeData();
  int on = 0;
  if (p) {
    switch (pCmdUI->m_nID) {
      case 7502: on = p->GetShowTitle(); break;
      case 7503: on = p->GetShowHeader(); break;
      case 7505: on = p->GetShowUpDownSymbol(); break;
      case 7506: on = p->GetShowSuttle(); break;
      default: break;
    }
  }
  pCmdUI->SetCheck(on != 0);
  pCmdUI->Enable(p != nullptr);
}

// The handles are tested because this may run before the windows exist, and Invalidate needs a
// window.
void CSectorPaneWnd::RepaintGridAndChart() {
  if (m_hWnd) Invalidate(FALSE);
  if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
  if (m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
}

void CSectorPaneWnd::ApplyFontChange() {
  // Whether the chart column is present is read from the grid itself, by its last logical column,
  // so a font change keeps the columns as they are: 10 with the chart column, 9 without. The count
  // is tested first so that an empty grid is not asked for column -1.
  m_wndGrid.Setup(m_wndGrid.GetColumnCount() > 0 && m_wndGrid.LogicalColumn(m_wndGrid.GetColumnCount() - 1) ==
                                                        CSectorGrid::kChartColumn
                      ? 10
                      : 9);
  if (m_bShowIdxInfo) {
    m_wndInfoFI.ResetList();
    m_wndInfo.ResetList();
  }
  if (m_wndScatter.m_hWnd) m_wndScatter.SendMessage(WM_USER + 521);
  if (CSectorModeData* p = GetSectorModeData())
    if (CFontRef* f = p->GetFont(0)) m_wndTab.SetTabFont(f->GetFont(), TRUE);
  // Comes after the grid and lists have taken the new font, because title, grid and chart heights
  // are computed from it.
  RefreshLayout();
  RepaintGridAndChart();
}

// 6105 enlarges, 6106 reduces, and the one ID left in the mapped range, 6107, resets. If the mode
// data reports no change, nothing is redrawn and the page is not marked.
void CSectorPaneWnd::OnFontSize(UINT nID) {
  CSectorModeData* p = GetSectorModeData();
  if (!IsInitialized() || !p) return;
  const BOOL changed = nID == 6105 ? p->IncreaseFontSize() : nID == 6106 ? p->DecreaseFontSize() : p->ResetFontSize();
  if (!changed) return;
  ApplyFontChange();
  SetPageModified(2);
}

// Works on m_strMenuSymbol, which ShowMemberMenu stored before tracking its menu. The pane's first
// symbol list, if it has one, supplies the list name; otherwise the name is empty.
void CSectorPaneWnd::OnAddToList() {
  CModalGuard guard(this);
  if (!guard) return;
  IStockMgr* pMgr = StockMgr();
  CZephSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : nullptr;
  if (!pLists) return;
  CSectorModeData* p = GetSectorModeData();
  const CListID* pList = p ? p->GetSymbolList(0) : nullptr;
  const CString name = pList ? pList->GetID() : CString();
  CZephSymbolListMgr::DoSymbolAddUI(pLists, pMgr->GetSymbolTableMgr(), m_hWnd, m_strMenuSymbol, name);
}

// Posted rather than sent, so this handler has returned before the main frame acts on the command.
void CSectorPaneWnd::OnResetSystemPage() {
  if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr)
    pMain->PostMessage(WM_COMMAND, 6122);
}

void CSectorPaneWnd::OnSettings() {
  CSectorModeData* p = GetSectorModeData();
  if (!p || IsPageLocked()) return;
  m_bMenuOpen = TRUE;  // the Type rotation waits for the sheet
  CPaneSettingsCmd(GetPaneFrame()).EditSectorSettings(this);
  m_bMenuOpen = FALSE;
}

// Data of another kind, or null, fails the cast and is ignored. The pane's own data object stays
// in place and takes over the new values.
void CSectorPaneWnd::ApplyModeData(CModeData* pData) {
  CSectorModeData* pOwn = GetSectorModeData();
  auto* pNew = dynamic_cast<CSectorModeData*>(pData);
  if (pOwn && pNew && ApplySettings(pOwn, *pNew)) RepaintGridAndChart();
}

// Expects the new group to be in the mode data, since ReloadGroup reads it there. The old sort is
// cleared in three places that must agree: the pane's members, the mode data and the grid.
void CSectorPaneWnd::ReloadForGroupChange() {
  m_nSortColumn = -1;
  m_nSortDirection = 0;
  if (CSectorModeData* p = GetSectorModeData()) {
    p->SetSortType(0);
    p->SetSortColumn(-1);
  }
  m_wndGrid.SetSortColumn(-1, 0);
  // The member list comes first: the sort order is built over it, and SetupGrid takes its row
  // count from it.
  ReloadGroup();
  ResetSortOrder();
  SetupGrid();
  RecalcChart();
  // The old selection is cleared before the first row becomes the active one, so no symbol of the
  // former group stays selected.
  m_wndGrid.SelectSymbol(CString());
  SelectRow(0);
  SendSortToSyncPanes();
}

// Copies the new settings into the live data, then compares them field by field with a snapshot
// and updates only what differs. Several blocks may run for one change of settings, so each leaves
// the pane consistent for the next.
BOOL CSectorPaneWnd::ApplySettings(CSectorModeData* pOwn, const CSectorModeData& changed) {
  SetPageModified(2);
  CSectorModeData old;
  // Must precede CopyFrom, which overwrites pOwn; from then on the methods called below read the
  // new values through GetSectorModeData.
  old = *pOwn;
  m_bMenuOpen = TRUE;
  pOwn->CopyFrom(changed);
  CSectorModeData& n = *pOwn;
  auto fieldsChanged = [&]() {
    for (int i = 0; i < CSectorModeData::kFields; i++)
      if (n.GetShowField(i) != old.GetShowField(i)) return true;
    return false;
  };
  const bool fonts = n.GetFontSize() != old.GetFontSize() ||
                     n.GetFontSet().GetTextFontFace() != old.GetFontSet().GetTextFontFace() ||
                     n.GetFontSet().GetDigitFontFace() != old.GetFontSet().GetDigitFontFace();
  const bool chartColumn = n.GetShowChart() && n.GetLayout() == 1;
  // Column set and contents are rebuilt together: 10 columns if the chart is drawn inside the grid
  // (Layout 1), otherwise 9.
  auto rebuildColumns = [&]() {
    m_wndGrid.Setup(chartColumn ? 10 : 9);
    m_wndGrid.RefreshAll(TRUE);
  };
  if (n.GetCycleMode() != old.GetCycleMode() || n.GetCycleSec() != old.GetCycleSec())
    m_wndGrid.SetCycle(n.GetCycleMode(), n.GetCycleSec());
  if (n.GetNationalIndex() != old.GetNationalIndex()) m_wndTab.FillTabs(n.GetNationalIndex());
  if (n.GetChartRotate() != old.GetChartRotate() || n.GetChartCycleTime() != old.GetChartCycleTime()) {
    m_bChartRotate = n.GetChartRotate();
    m_wndTab.SetRotating(m_bChartRotate);
    RestartRotateTimer();
  }
  // Keeps the grid's present column set; where that changes as well, the blocks below rebuild it.
  if (fonts) ApplyFontChange();
  if (n.GetShowTitle() != old.GetShowTitle() || n.GetShowTable() != old.GetShowTable() ||
      n.GetShowChart() != old.GetShowChart()) {
    RefreshLayout();
    if (n.GetLayout() == 1 || n.GetShowTable()) rebuildColumns();
    if (n.GetShowChart()) RecalcChart();
  }
  // Sub group IDs are compared without regard to case, so a change of case alone does not reload
  // the group.
  if (n.GetGroupIdx() != old.GetGroupIdx() || n.GetGroupSubIdx().CompareNoCase(old.GetGroupSubIdx()) != 0) {
    ReloadForGroupChange();
    if (n.GetGroupIdx() != old.GetGroupIdx()) m_wndScatter.Enable(n.GetShowScatter());
    m_wndScatter.Reset(TRUE);
    RefreshLayout();
    RefreshFrameTabs();
  }
  if (n.GetLayout() != old.GetLayout()) {
    RefreshLayout();
    if (n.GetShowTable() || n.GetLayout() == 1) rebuildColumns();
    RecalcChart();
  }
  if (n.GetType() != old.GetType()) ApplyType();
  if (n.GetShowTab() != old.GetShowTab() || n.GetShowHeader() != old.GetShowHeader()) {
    m_wndGrid.ShowHeader(n.GetShowHeader());
    RefreshLayout();
  }
  if (n.GetShowUpDownSymbol() != old.GetShowUpDownSymbol() || n.GetShowSuttle() != old.GetShowSuttle() ||
      n.GetShowHeader() != old.GetShowHeader() || fieldsChanged()) {
    if (fieldsChanged()) rebuildColumns();
    ApplyIdxInfoSettings();
    RefreshLayout();
  }
  // The pane's copy of the flag changes first, as the layout code tests that copy. The ratios are
  // loaded before RefreshLayout because a stored pair is read differently with and without the
  // scatter chart.
  if (n.GetShowIdxInfo() != old.GetShowIdxInfo()) {
    m_bShowIdxInfo = n.GetShowIdxInfo();
    m_wndInfoFI.Enable(m_bShowIdxInfo);
    m_wndInfo.Enable(m_bShowIdxInfo);
    LoadSplitRatios();
    RefreshLayout();
  }
  if (n.GetShowScatter() != old.GetShowScatter()) {
    m_wndScatter.Enable(n.GetShowScatter());
    LoadSplitRatios();
    RefreshLayout();
  }
  m_bMenuOpen = FALSE;
  return TRUE;
}
