// The display modes of a main frame: full screen (with or without the
// full-screen bar), the bar sets of the sales and module tabs, and the bars
// print preview hides. Every mode that hides bars keeps their visibility in
// memory first (SaveBarLayout) and puts it back when it ends, so the user's
// bars return as they were.
#include <afxpriv.h>

#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include "AlertInspectBar.h"
#include "MainFrame.h"
#include "PageDoc.h"
#include "ZephLog.h"

namespace {

// Slots of m_pToolBars beyond the ten ordinary bars.
const int kSlotFullScreen = 10;  // bar 6999
const int kSlotSimple = 11;      // bar 7009
const int kSlotSales = 12;       // bar 7001
const int kSlotTemp = 6;         // bar 7000, hidden by any mode change
const UINT kGroupViewBar = 1013;
const int kHelpPaneId = 6704;
const UINT kCmdReportRestore = 6496;
// The frame styles full screen takes away, and the extended bit it sets.
const DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME;
const DWORD kFullScreenExStyle = 0x40;

const UINT kCmdFullScreen = 6207, kCmdFullScreenBare = 6251;
const UINT kCmdFsMinimize = 6440, kCmdFsLeave = 6441, kCmdFsClose = 6442;

int TabModeOf(CMainStatusBar& status, int nTabId) { return status.m_hWnd ? status.GetTabMode(nTabId) : 0; }

}  // namespace

int CMainFrame::s_nPreviewPaneShown[2] = {-1, -1};

// ---- bar helpers

void CMainFrame::SaveBarLayout() {
  m_barLayout.clear();
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return;
  for (int i = 0; i < bars->GetCount(); i++)
    if (CXTPToolBar* bar = bars->GetAt(i)) m_barLayout.push_back({bar, bar->IsVisible()});
  m_bBarLayoutSaved = TRUE;
}

BOOL CMainFrame::LoadBarLayout() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars || !m_bBarLayoutSaved) return FALSE;
  // A bar removed since the layout was kept is skipped.
  for (const BarShown& kept : m_barLayout)
    for (int i = 0; i < bars->GetCount(); i++)
      if (bars->GetAt(i) == kept.pBar) {
        if (kept.pBar->IsVisible() != kept.bVisible) kept.pBar->SetVisible(kept.bVisible);
        break;
      }
  return TRUE;
}

void CMainFrame::ShowToolBarSlot(int nSlot, BOOL bShow) {
  CXTPToolBar* bar = GetToolBar(nSlot);
  if (bar && bar->m_hWnd && bar->IsVisible() != bShow) bar->SetVisible(bShow);
}

void CMainFrame::HideBarSlots(BOOL bFloatingOnly) {
  for (int i = 0; i < 10; i++) {
    CXTPToolBar* bar = m_pToolBars[i];
    if (!bar || !bar->m_hWnd || !bar->IsVisible()) continue;
    if (bFloatingOnly && bar->GetPosition() != xtpBarFloating) continue;
    bar->SetVisible(FALSE);
  }
}

void CMainFrame::ShowMenuBar(BOOL bShow) {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* menu = bars ? static_cast<CXTPToolBar*>(bars->GetMenuBar()) : nullptr;
  if (menu && menu->m_hWnd && menu->IsVisible() != bShow) menu->SetVisible(bShow);
}

void CMainFrame::ShowBookmarkBar(BOOL bShow) {
  if (m_pBookmarkBar && m_pBookmarkBar->m_hWnd && m_pBookmarkBar->IsVisible() != bShow)
    m_pBookmarkBar->SetVisible(bShow);
}

// The bars the user's settings ask for after a mode: the bookmark bar by its
// "Visible" value (the tool bars came back with the bar layout).
void CMainFrame::ShowSettingBars() {
  ShowBookmarkBar(m_regConfig.LoadInt("BMBar", "Visible", 0) != 0);
}

void CMainFrame::KeepAndHideHelpPane() {
  CXTPDockingPane* pane = m_helpPanes.FindPane(kHelpPaneId);
  m_bHelpPaneKept = pane && pane->IsShown();
  if (m_bHelpPaneKept) m_helpPanes.ClosePane(pane);
}

void CMainFrame::ShowKeptHelpPane() {
  if (m_bHelpPaneKept)
    if (CXTPDockingPane* pane = m_helpPanes.FindPane(kHelpPaneId)) m_helpPanes.ShowPane(pane);
  m_bHelpPaneKept = FALSE;
}

// A page view's temporary split belongs to the page layer, which has none yet.
void CMainFrame::EndPageSplit() {}

void CMainFrame::SetClientEdge(BOOL bEdge) {
  if (!m_hWndMDIClient) return;
  for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    auto* child = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h));
    CView* view = child ? child->GetActiveView() : nullptr;
    if (!view || !view->m_hWnd) continue;
    if (bEdge)
      view->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    else
      view->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
  }
}

BOOL CMainFrame::IsPrintPreviewShown() {
  CMDIChildWnd* child = MDIGetActive();
  return child && dynamic_cast<CPreviewView*>(child->GetActiveView()) != nullptr;
}

// ---- full screen

void CMainFrame::SetFullScreenMode(int nMode) {
  if (nMode < 0 || nMode > 2 || nMode == m_nFullScreenMode) return;
  const int oldMode = m_nFullScreenMode;
  m_nFullScreenMode = nMode;
  EndPageSplit();
  ShowToolBarSlot(kSlotTemp, FALSE);
  if (nMode != 0) {
    SendMessage(WM_SETREDRAW, FALSE);
    // From mode 1 to 2 the placement and bars of the normal window stay kept.
    if (oldMode == 0) {
      SaveBarLayout();
      m_placeBeforeFullScreen.length = sizeof(m_placeBeforeFullScreen);
      ::GetWindowPlacement(m_hWnd, &m_placeBeforeFullScreen);
      // Restored first, so that leaving full screen finds the maximised placement.
      if (IsZoomed()) {
        HideBarSlots(TRUE);
        ShowWindow(SW_RESTORE);
      }
    }
    ShowBookmarkBar(FALSE);
    ShowMenuBar(FALSE);
    HideBarSlots(FALSE);
    ShowToolBarSlot(kSlotSimple, FALSE);
    ModifyStyle(kFrameStyles, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(0, kFullScreenExStyle);
    SetClientEdge(FALSE);
    ShowToolBarSlot(kSlotFullScreen, nMode == 1);
    ShowWindow(SW_SHOWMAXIMIZED);
    if (m_status.m_hWnd) ShowControlBar(&m_status, FALSE, FALSE);
    SendMessage(WM_SETREDRAW, TRUE);
  } else {
    ShowToolBarSlot(kSlotFullScreen, FALSE);
    ShowMenuBar(TRUE);
    LoadBarLayout();
    ModifyStyle(0, kFrameStyles, SWP_FRAMECHANGED);
    ModifyStyleEx(kFullScreenExStyle, 0);
    SetClientEdge(TRUE);
    if (m_placeBeforeFullScreen.length) ::SetWindowPlacement(m_hWnd, &m_placeBeforeFullScreen);
    if (m_status.m_hWnd && m_bStatusBarVisible) ShowControlBar(&m_status, TRUE, FALSE);
  }
  BringWindowToTop();
  SetFocus();
  RecalcLayout();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// ---- tab modes

void CMainFrame::SwitchTabMode(int nNewTabId, BOOL bRelayout) {
  if (!m_status.m_hWnd) return;
  // The frame's active tab: the status bar may have selected the new one already.
  const int oldMode = TabModeOf(m_status, m_nActiveTabId >= 0 ? m_nActiveTabId : m_status.GetCurTabKey());
  const int newMode = TabModeOf(m_status, nNewTabId);
  if (oldMode == newMode) return;
  if (m_nFullScreenMode != 0) SetFullScreenMode(0);
  EndPageSplit();
  // Between two special modes the old one is left first, so that the kept
  // bar layout stays the page tab's and no bar of the old mode stays behind.
  const BOOL newModule = newMode >= 4 && newMode <= 6;
  if (newMode == 1 || newMode == 2 || newModule || newMode == 3) {
    if (oldMode == 2)
      LeaveSalesMode();
    else if (oldMode >= 4 && oldMode <= 6)
      LeaveModuleMode();
    else if (oldMode == 3)
      LeaveTradeMode();  // --- trade view --- (MainFrameTrade.cpp)
  }
  if (newMode == 2)
    EnterSalesMode();
  else if (newModule)
    EnterModuleMode(newMode);
  else if (newMode == 3)
    EnterTradeMode();  // --- trade view ---
  if (bRelayout) RecalcLayout();
}

void CMainFrame::EnterSalesMode() {
  SaveBarLayout();
  SendMessage(WM_SETREDRAW, FALSE);
  ShowMenuBar(FALSE);
  KeepAndHideHelpPane();
  HideBarSlots(FALSE);
  ShowBookmarkBar(FALSE);
  ShowToolBarSlot(kSlotSales, TRUE);
  SendMessage(WM_SETREDRAW, TRUE);
}

void CMainFrame::LeaveSalesMode() {
  SendMessage(WM_SETREDRAW, FALSE);
  ShowToolBarSlot(kSlotSales, FALSE);
  ShowMenuBar(TRUE);
  LoadBarLayout();
  ShowSettingBars();
  ShowKeptHelpPane();
  SendMessage(WM_SETREDRAW, TRUE);
}

// The module bar the module tabs fill is not in the program yet: the module
// tabs show the page without the frame's bars.
void CMainFrame::EnterModuleMode(int) {
  SaveBarLayout();
  SendMessage(WM_SETREDRAW, FALSE);
  m_bTradeButtonsKept = m_status.IsTradeButtonsShown();
  if (m_bTradeButtonsKept) m_status.ShowTradeButtons(FALSE, 3, FALSE);
  ShowMenuBar(FALSE);
  KeepAndHideHelpPane();
  HideBarSlots(FALSE);
  ShowToolBarSlot(kSlotSimple, FALSE);
  SendMessage(WM_SETREDRAW, TRUE);
}

void CMainFrame::LeaveModuleMode() {
  SendMessage(WM_SETREDRAW, FALSE);
  if (m_bTradeButtonsKept && !m_status.IsTradeButtonsShown()) m_status.ShowTradeButtons(TRUE, 3, FALSE);
  m_bTradeButtonsKept = FALSE;
  ShowMenuBar(TRUE);
  LoadBarLayout();
  ShowSettingBars();
  ShowKeptHelpPane();
  SendMessage(WM_SETREDRAW, TRUE);
}

// ---- print preview

void CMainFrame::SetPrintPreviewBars(BOOL bPreviewEnded) {
  const UINT toggles[2] = {ID_TRADE_TOGGLE, ID_TRADE_REPORT};
  CXTPDockingPane* panes[2] = {m_tradePanes.GetActiveDockingPane(), m_tradePanes.GetTradeReportPane()};
  if (!bPreviewEnded) {
    SaveBarLayout();
    ShowMenuBar(FALSE);
    if (m_status.m_hWnd) ShowControlBar(&m_status, FALSE, FALSE);
    HideBarSlots(FALSE);
    for (int i = 0; i < 2; i++) {
      s_nPreviewPaneShown[i] = panes[i] && panes[i]->IsShown() ? 1 : 0;
      if (s_nPreviewPaneShown[i] == 1) m_status.OnTradeCommand(toggles[i]);
    }
    return;
  }
  LoadBarLayout();
  if (m_status.m_hWnd && m_bStatusBarVisible) ShowControlBar(&m_status, TRUE, FALSE);
  for (int i = 0; i < 2; i++) {
    if (s_nPreviewPaneShown[i] == 1) m_status.OnTradeCommand(toggles[i]);
    s_nPreviewPaneShown[i] = -1;
  }
  if (HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kResource)))
    SendMessage(WM_SETICON, 1 /* the large icon */, reinterpret_cast<LPARAM>(icon));
}

// ---- the saved layout back

void CMainFrame::RestoreFrameLayout() {
  SetFrameIndex(m_nFrameIndex, m_nFrameMode);
  LoadFrameSettings();
  if (TabModeOf(m_status, m_status.GetCurTabKey()) != 1) return;
  SendMessage(WM_SETREDRAW, FALSE);
  if (!LoadBarLayout() && !LoadBarState()) {
    // No layout kept or saved: the simple layout's bar alone.
    HideBarSlots(FALSE);
    ShowToolBarSlot(kSlotSimple, TRUE);
  }
  m_bStatusBarVisible = (m_status.GetStyle() & WS_VISIBLE) != 0;
  if (CXTPCommandBars* bars = GetCommandBars())
    if (CXTPToolBar* group = bars->GetToolBar(kGroupViewBar))
      if (group->m_hWnd && group->IsVisible()) group->SetVisible(FALSE);
  ShowSettingBars();
  if (CXTPDockingPane* pane = m_tradePanes.GetTradeReportPane())
    if (CWnd* w = pane->GetChild()) w->PostMessage(WM_COMMAND, kCmdReportRestore, 0);
  SendMessage(WM_SETREDRAW, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  RecalcLayout();
}

// ---- commands

BOOL CMainFrame::RouteDisplayModeCommand(UINT nID, int nCode, void*) {
  if (nID != kCmdFullScreen && nID != kCmdFullScreenBare && (nID < kCmdFsMinimize || nID > kCmdFsClose))
    return FALSE;
  if (nCode != CN_COMMAND) return FALSE;
  if (nID == kCmdFullScreen || nID == kCmdFullScreenBare) {
    // Only an ordinary page tab goes full screen, and never over a print preview.
    if (IsPrintPreviewShown()) return TRUE;
    if (m_status.m_hWnd && TabModeOf(m_status, m_status.GetCurTabKey()) != 1) return TRUE;
    const int target = nID == kCmdFullScreen ? 1 : 2;
    SetFullScreenMode(m_nFullScreenMode == target ? 0 : target);
    if (nID == kCmdFullScreenBare && m_pAlertInspectBar && m_pAlertInspectBar->m_hWnd) HideAlertInspectBar();
    return TRUE;
  }
  // The full-screen bar's caption buttons.
  if (m_nFullScreenMode != 1) return TRUE;
  if (nID == kCmdFsMinimize)
    ShowWindow(SW_MINIMIZE);
  else if (nID == kCmdFsLeave)
    SetFullScreenMode(0);
  else
    PostMessage(WM_CLOSE);
  return TRUE;
}
