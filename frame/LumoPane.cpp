/*
 * Runs the help pane and the docking windows around it. The manager's factory makes this program's
 * own pane, container, floating window and side panel classes, and later code casts back to them.
 * InstallPanes comes first and leaves the pane hidden; MakeHelpDialog adds the dialog's window
 * when the pane is shown or a menu command needs it. The address opened last, or a menu text, sets
 * the help mode, which is the key for the remembered tree kind and shown flag. Collapsing and
 * restoring pass sizes between the pane, its container and the side panels.
 */
#include "LumoPane.h"

#include <algorithm>
#include <vector>

#include "HelpPages.h"
#include "PageUrl.h"
#include "ZephLog.h"

IMPLEMENT_DYNAMIC(CLumoPane, CXTPDockingPane)
IMPLEMENT_DYNAMIC(CLumoPaneTabbedContainer, CXTPDockingPaneTabbedContainer)

namespace {

constexpr UINT kTipClose = 62918;
constexpr UINT kTipCollapse = 62919;
constexpr int kHelpMode = 1;
constexpr int kWebMode = 2;

// Null for a null pane and for a pane of another class, so callers test the result before using
// the fields of CLumoPane.
CLumoPane* LumoPaneOf(CXTPDockingPane* p) { return dynamic_cast<CLumoPane*>(p); }

// At the left or right a docked size is a width, at the top or bottom a height.
BOOL IsSideVertical(XTPDockingPaneDirection d) { return d == xtpPaneDockLeft || d == xtpPaneDockRight; }

}  // namespace

CLumoPane::~CLumoPane() {
  // The window goes while the dialog member is still whole. A pane that was never shown may have
  // no window.
  if (m_dlg.GetSafeHwnd()) m_dlg.DestroyWindow();
}

// ---- container

CLumoPaneTabbedContainer::CLumoPaneTabbedContainer(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneTabbedContainer(pLayout) {}

BOOL CLumoPaneTabbedContainer::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  CXTPDockingPane* p = GetSelected();
  CLumoPane* pLumo = LumoPaneOf(p);
  if (!p) return FALSE;
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
      // A pane that collapses on close (m_bHideOnClose 0) gets no auto-hide button; a pane of
      // another class is not held to that flag.
      return p->IsHideable() && (!pLumo || pLumo->m_bHideOnClose) && (pButton->GetState() & 1);
    case XTP_IDS_DOCKINGPANE_CLOSE:
      return p->IsCloseable();
    case XTP_IDS_DOCKINGPANE_MAXIMIZE:
    case XTP_IDS_DOCKINGPANE_RESTORE:
      return CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(pButton);
    case XTP_IDS_DOCKINGPANE_MENU:
      return (p->GetOptions() & xtpPaneHasMenuButton) != 0;
    default:
      return TRUE;
  }
}

void CLumoPaneTabbedContainer::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  CXTPDockingPane* p = GetSelected();
  CXTPDockingPaneManager* m = GetDockingPaneManager();
  // A floating window has its own close (the mini window's).
  if (!pButton || pButton->GetID() != XTP_IDS_DOCKINGPANE_CLOSE || !p || !m || IsFloating()) {
    CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(pButton);
    return;
  }
  CLumoPane* pLumo = LumoPaneOf(p);
  // A collapsing pane stays visible here and only the notice below goes out; the others are hidden
  // first.
  if (!pLumo || pLumo->m_bHideOnClose) m->HidePane(p);
  // The frame hears the close either way (its docking notice handles it).
  XTP_DOCKINGPANE_ACTION action{xtpPaneActionClosing, p, FALSE};
  // The action is a local, so its address is good only during this call.
  m->NotifyOwner(XTP_DPN_ACTION, reinterpret_cast<LPARAM>(&action));
}

CString CLumoPaneTabbedContainer::GetToolTipText(CPoint pt) {
  CXTPDockingPaneCaptionButton* pClose = FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE);
  if (pClose && pClose->IsVisible() && pClose->GetRect().PtInRect(pt)) {
    CLumoPane* pLumo = LumoPaneOf(GetSelected());
    CString text;
    // The alternative state: closing collapses the pane.
    text.LoadString(pLumo && !pLumo->m_bHideOnClose ? kTipCollapse : kTipClose);
    if (!text.IsEmpty()) return text;
  }
  return CXTPDockingPaneTabbedContainer::GetToolTipText(pt);
}

BOOL CLumoPaneTabbedContainer::IsTitleVisible() const {
  CLumoPane* pLumo = LumoPaneOf(GetSelected());
  if (!pLumo || !m_hWnd) return TRUE;
  CRect rc;
  GetClientRect(&rc);
  // Docked: the pane's own width, the splitter left out.
  int width = IsFloating() ? rc.Width() : GetDockedSize();
  // CollapsePane sets the minimum to the collapsed width, and the comparison is strict: collapsed
  // to 30, a width of 30 hides the title and 31 brings it back.
  return width > pLumo->m_nMinTitleWidth;
}

// ---- floating window

BOOL CLumoPaneMiniWnd::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  if (!pButton || pButton->GetID() != XTP_IDS_DOCKINGPANE_CLOSE || !m_hWnd) return FALSE;
  // The close button only toggles visibility, so the window and the pane in it live on and can be
  // shown again.
  ShowWindow(IsWindowVisible() ? SW_HIDE : SW_SHOWNOACTIVATE);
  return TRUE;
}

void CLumoPaneMiniWnd::RecalcLayout() {
  // Stripped before the base lays out, so that it works with the border that remains. The style
  // test keeps later layouts from forcing another frame change.
  if (m_hWnd && (GetStyle() & WS_THICKFRAME)) ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
  CXTPDockingPaneMiniWnd::RecalcLayout();
}

LRESULT CLumoPaneMiniWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW && wParam) {
    // Kept inside its monitor's work area: its bottom meets the area's bottom.
    CRect rc;
    GetWindowRect(&rc);
    MONITORINFO mi{};
    // GetMonitorInfo fails unless the size is filled in first.
    mi.cbSize = sizeof(mi);
    HMONITOR hMon = ::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST);
    if (hMon && ::GetMonitorInfoA(hMon, &mi)) {
      CRect work(mi.rcWork);
      // With a work area ending at 1040, a window from 900 to 1200 moves up to 740, and so does
      // one of that height whose top is at 1039 or lower.
      if (rc.top > work.bottom - 2) {
        int y = work.bottom - rc.Height();
        SetWindowPos(NULL, rc.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else if (rc.bottom > work.bottom) {
        SetWindowPos(NULL, rc.left, work.bottom - rc.Height(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  return CXTPDockingPaneMiniWnd::WindowProc(message, wParam, lParam);
}

// ---- side panel

void CLumoAutoHidePanel::OnLayoutParent(CWnd* pSite, CRect& rect, BOOL bMove) {
  // A slid-out window is closed before the strip it belongs to is laid out again.
  if (GetPaneCount() > 0) CloseActiveWindow();
  CRect kept = rect;
  CXTPDockingPaneAutoHidePanel::OnLayoutParent(pSite, rect, FALSE);
  // No room on the side: the strip is laid out but takes nothing.
  rect = kept;
  m_rcSaved = kept;
  if (!m_hWnd) return;
  // The strip shrinks to a line on its own outer edge: at the left, 0 to 800 becomes 0 to 0; at
  // the right, 800 to 800. The default case is the bottom.
  switch (GetDirection()) {
    case xtpPaneDockLeft: m_rcSaved.right = m_rcSaved.left; break;
    case xtpPaneDockRight: m_rcSaved.left = m_rcSaved.right; break;
    case xtpPaneDockTop: m_rcSaved.bottom = m_rcSaved.top; break;
    default: m_rcSaved.top = m_rcSaved.bottom; break;
  }
  if (bMove)
    SetWindowPos(NULL, m_rcSaved.left, m_rcSaved.top, m_rcSaved.Width(), m_rcSaved.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLumoAutoHidePanel::SetSlideWidth(int nWidth) {
  CWnd* w = GetSlideOutWindow();
  if (!w || !w->m_hWnd) return;
  CRect rc;
  w->GetWindowRect(&rc);
  // SetWindowPos takes a child's position in its parent's coordinates, while GetWindowRect gives
  // screen ones.
  w->GetParent()->ScreenToClient(&rc);
  // The edge on the docked side stays put. For a width of 100, a right-hand window from 500 to 760
  // becomes 660 to 760, and a left-hand one from 0 to 260 becomes 0 to 100.
  if (GetDirection() == xtpPaneDockRight) rc.left = rc.right - nWidth;
  else rc.right = rc.left + nWidth;
  w->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  w->Invalidate();
}

// ---- manager

CXTPDockingPaneBase* CLumoPaneMgr::OnCreatePane(XTPDockingPaneType type, CXTPDockingPaneLayout* pLayout) {
  switch (type) {
    case xtpPaneTypeDockingPane: return new CLumoPane(pLayout);
    case xtpPaneTypeTabbedContainer: return new CLumoPaneTabbedContainer(pLayout);
    case xtpPaneTypeMiniWnd: return new CLumoPaneMiniWnd(pLayout);
    case xtpPaneTypeAutoHidePanel: return new CLumoAutoHidePanel(pLayout);
    default: return CXTPDockingPaneManager::OnCreatePane(type, pLayout);
  }
}

CLumoPane* CLumoPaneMgr::GetHelpPane() const { return LumoPaneOf(FindPane(kHelpPaneId)); }

int CLumoPaneMgr::InstallPanes(CFrameWnd* pFrame, UINT nTitleID) {
  if (!pFrame || !InstallDockingPanes(pFrame)) return 1;
  SetTheme(xtpPaneThemeOffice2003);
  SetThemedFloatingFrames(TRUE);
  SetShowContentsWhileDragging(TRUE);
  SetAlphaDockingContext(TRUE);
  SetLayoutOptions(3);
  CRect rc;
  pFrame->GetWindowRect(&rc);
  // The pane starts 260 wide and 96 lower than the frame is high, but never negative: a frame of
  // 800 gives 704.
  CLumoPane* pPane = LumoPaneOf(CreatePane(kHelpPaneId, CRect(0, 0, 260, std::max(0, rc.Height() - 96)),
                                           xtpPaneDockLeft));
  if (!pPane) {
    CZephLog log;
    log(4).Write("CLumoPaneMgr::InstallPanes: the help pane could not be made");
    return 1;
  }
  CString title;
  title.LoadString(nTitleID);
  pPane->SetTitle(title);
  pPane->m_nExpandedWidth = 260;
  pPane->m_nFixed = 0;
  pPane->SetOptions(xtpPaneNoFloatable);
  pPane->m_dlg.SetPaneManager(this);
  // The dialog's window comes when the pane is first shown or needs it
  // (MakeHelpDialog); until then the dialog keeps what it is told.
  m_pFrame = pFrame;
  // Hidden last, once title, options and dialog are set up.
  HidePane(pPane);
  return 1;
}

BOOL CLumoPaneMgr::MakeHelpDialog() {
  CLumoPane* pPane = GetHelpPane();
  if (!pPane) return FALSE;
  if (pPane->m_dlg.GetSafeHwnd()) return TRUE;
  // After one failed attempt the dialog is not tried again, which keeps each later show from
  // logging the same error. A missing frame window does not count as a failure, so a later call
  // can still succeed.
  if (m_bDialogFailed || !m_pFrame || !m_pFrame->GetSafeHwnd()) return FALSE;
  if (!pPane->m_dlg.CreatePane(m_pFrame)) {
    m_bDialogFailed = TRUE;
    CZephLog log;
    log(4).Write("CLumoPaneMgr::MakeHelpDialog: the help pane's dialog (335) could not be made");
    return FALSE;
  }
  // Attached only once the window exists.
  pPane->Attach(&pPane->m_dlg);
  return TRUE;
}

void CLumoPaneMgr::ShowPane(CXTPDockingPane* pPane) {
  // The dialog is made before the base shows the pane, so the pane does not open empty. If it
  // cannot be made, the pane is shown all the same.
  if (pPane && pPane == GetHelpPane()) MakeHelpDialog();
  CXTPDockingPaneManager::ShowPane(pPane);
}

void CLumoPaneMgr::OpenDockingPaneUrl(LPCSTR lpszUrl) {
  CString url = lpszUrl ? lpszUrl : "";
  const BOOL bHelp = !url.IsEmpty() && url.Find(";LUMOHELP") >= 0;
  CPageUrl page;
  page.Parse(url);
  // Only the HTTP scheme gives web mode; every other address, an empty one included, gives help
  // mode.
  m_nHelpMode = page.GetScheme() == URL_SCHEME_HTTP ? kWebMode : kHelpMode;
  CLumoPane* pPane = GetHelpPane();
  if (!pPane) return;
  CHelpPaneDlg& dlg = pPane->m_dlg;
  if (m_nHelpMode == kWebMode) {
    dlg.SelectKind(CHelpPaneDlg::kHelpMenuKind);
    dlg.SetTabKinds({0, 4});
    if (dlg.GetSafeHwnd()) dlg.ShowWindow(SW_SHOWNOACTIVATE);
    // A web page opens the pane only if its address carries the ";LUMOHELP" mark; without it the
    // pane is hidden.
    if (!bHelp) {
      HidePane(pPane);
    } else if (pPane->IsHidden() || pPane->IsClosed()) {
      ShowPane(pPane);
    }
    return;
  }
  auto kind = m_mapKinds.find(m_nHelpMode);
  // A remembered kind is selected again. The first time in this mode 0 is just recorded, and the
  // dialog keeps its current kind.
  if (kind != m_mapKinds.end()) dlg.SelectKind(kind->second);
  else m_mapKinds[m_nHelpMode] = 0;
  dlg.SetTabKinds({0, 1, 2, 3});
  auto shown = m_mapShown.find(m_nHelpMode);
  // A mode with no recorded flag counts as not shown, so a visible pane is hidden. The lookup uses
  // find because indexing would add an entry and make GetShownFlag report the mode as known.
  if (shown != m_mapShown.end() && shown->second) {
    if (pPane->IsHidden() || pPane->IsClosed()) {
      shown->second = true;
      pPane->m_bDocked = 1;
      if (dlg.GetSafeHwnd()) dlg.ShowWindow(SW_SHOWNOACTIVATE);
      ShowPane(pPane);
    }
  } else if (pPane->IsShown()) {
    HidePane(pPane);
  }
}

void CLumoPaneMgr::SetPaneShownFlag(BOOL bShown) {
  // Web mode keeps its flag to itself. In any other mode the new value also goes to every recorded
  // mode except web.
  m_mapShown[m_nHelpMode] = bShown != FALSE;
  if (m_nHelpMode == kWebMode) return;
  for (auto& [mode, flag] : m_mapShown)
    if (mode != kWebMode) flag = bShown != FALSE;
}

void CLumoPaneMgr::RememberHelpKind(int nKind) { m_mapKinds[m_nHelpMode] = nKind; }

BOOL CLumoPaneMgr::GetShownFlag(int nMode, BOOL* pbShown) const {
  auto it = m_mapShown.find(nMode);
  // FALSE means the mode has no record, and the caller's variable is left unchanged; a recorded
  // "hidden" returns TRUE with the value FALSE.
  if (it == m_mapShown.end()) return FALSE;
  if (pbShown) *pbShown = it->second;
  return TRUE;
}

BOOL CLumoPaneMgr::GetRememberedKind(int nMode, int* pnKind) const {
  auto it = m_mapKinds.find(nMode);
  if (it == m_mapKinds.end()) return FALSE;
  if (pnKind) *pnKind = it->second;
  return TRUE;
}

int CLumoPaneMgr::HandleHelpMenu(UINT nCmd, LPCSTR lpszText) {
  CLumoPane* pPane = GetHelpPane();
  if (!pPane) return 0;
  MakeHelpDialog();  // the menu lives in the tree
  CHelpPaneDlg& dlg = pPane->m_dlg;
  if (dlg.GetCurrentKind() != CHelpPaneDlg::kHelpMenuKind) {
    // With another tree in front, help mode refuses the command and leaves the pane as it is; web
    // mode brings the menu forward first.
    if (m_nHelpMode != kWebMode) return 0;
    dlg.SelectKind(CHelpPaneDlg::kHelpMenuKind);
    dlg.ShowTabs(TRUE);
  }
  int nResult = dlg.HandleMenuCommand(nCmd, lpszText);
  // The dialog's answer also decides visibility: nonzero opens a hidden or closed pane, 0 hides a
  // shown one.
  if (nResult) {
    if (pPane->IsHidden() || pPane->IsClosed()) ShowPane(pPane);
  } else if (pPane->IsShown()) {
    HidePane(pPane);
  }
  return nResult;
}

BOOL CLumoPaneMgr::SetHelpPaneText(int nIndex, LPCSTR lpszText) {
  CLumoPane* pPane = GetHelpPane();
  if (!pPane) return FALSE;
  MakeHelpDialog();  // the menu lives in the tree
  CHelpPaneDlg& dlg = pPane->m_dlg;
  // The pane becomes a web page's: its tabs (the menu among them) before
  // the menu is selected, so no other tree is filled and emptied on the way.
  m_nHelpMode = kWebMode;
  dlg.SetTabKinds({0, CHelpPaneDlg::kHelpMenuKind});
  if (dlg.GetCurrentKind() != CHelpPaneDlg::kHelpMenuKind) dlg.SelectKind(CHelpPaneDlg::kHelpMenuKind);
  // Index 0 becomes command 0 and any other index command 1; a null text is passed as empty.
  dlg.HandleMenuCommand(nIndex == 0 ? 0 : 1, lpszText ? lpszText : "");
  auto* menu = dynamic_cast<CHelpMenuPage*>(dlg.GetPage(CHelpPaneDlg::kHelpMenuKind));
  // What the menu page holds afterwards decides whether the pane shows, not the command's result.
  // A missing page counts as empty.
  const BOOL bContent = menu && menu->HasContent();
  if (bContent) {
    if (pPane->IsHidden() || pPane->IsClosed()) ShowPane(pPane);
  } else if (pPane->IsShown()) {
    HidePane(pPane);
  }
  return bContent;
}

void CLumoPaneMgr::CollapsePane(int nPaneID, int nMode, int nWidth) {
  if (nPaneID != kHelpPaneId) return;
  CLumoPane* pPane = GetHelpPane();
  auto* pContainer = pPane ? dynamic_cast<CLumoPaneTabbedContainer*>(pPane->GetContainer()) : nullptr;
  if (!pContainer || pContainer->IsFloating() || pPane->IsHidden() || !pContainer->m_hWnd) return;
  const BOOL bVert = IsSideVertical(pContainer->GetDirection());
  const int split = GetPaintManager()->GetSplitterSize();
  int nNew;
  if (nMode == 0) {
    // -1 stands for the collapse width used last.
    if (nWidth == -1) nWidth = m_nCollapsedWidth;
    int current = pContainer->GetDockedSize();
    // Collapsing only narrows. An equal or larger width leaves before anything is saved, so a
    // second collapse to the same width cannot overwrite the size to restore.
    if (nWidth >= current) return;
    CRect rc;
    pContainer->GetWindowRect(&rc);
    pContainer->m_rcSaved = rc;
    m_nCollapsedWidth = nWidth;
    nNew = nWidth;
  } else {
    m_nCollapsedWidth = kRestoredCollapseWidth;
    CRect saved = pContainer->m_rcSaved;
    // The saved window rectangle includes the splitter and the docked size does not: 266 saved
    // with a splitter of 6 gives 260. Without a saved rectangle the pane's expanded width is used.
    if (!saved.IsRectEmpty()) nNew = std::max(0, (bVert ? saved.Width() : saved.Height()) - split);
    else nNew = pPane->m_nExpandedWidth;
  }
  // The size holds: the tracking limits both become it.
  CSize mn = pPane->GetMinTrackSize(), mx = pPane->GetMaxTrackSize();
  if (bVert) {
    mn.cx = nNew;
    mx.cx = nNew;
  } else {
    mn.cy = nNew;
    mx.cy = nNew;
  }
  pPane->SetMinTrackSize(mn);
  pPane->SetMaxTrackSize(mx);
  // Set only on collapse, so the title goes at this width and returns once the pane is wider.
  if (nMode == 0) pPane->m_nMinTitleWidth = nNew;
  pContainer->SetDockedSize(nNew);
  RecalcFrameLayout();
  // Slid-out windows on the sides take the same width as the docked pane.
  for (int d = 0; d < 4; d++)
    if (auto* panel = dynamic_cast<CLumoAutoHidePanel*>(GetAutoHidePanel(XTPDockingPaneDirection(d))))
      panel->SetSlideWidth(nNew);
}

void CLumoPaneMgr::RestorePaneWidth(int nPaneID) {
  if (nPaneID != kHelpPaneId) return;
  CLumoPane* pPane = GetHelpPane();
  CXTPDockingPaneTabbedContainer* c = pPane ? pPane->GetContainer() : nullptr;
  // Only widens: an expanded width of 260 leaves a pane docked at 300 alone and brings one at 40
  // back to 260.
  if (!c || pPane->m_nExpandedWidth < c->GetDockedSize()) return;
  c->SetDockedSize(pPane->m_nExpandedWidth);
  CSize mn = pPane->GetMinTrackSize();
  if (IsSideVertical(c->GetDirection())) mn.cx = pPane->m_nExpandedWidth;
  else mn.cy = pPane->m_nExpandedWidth;
  // The raised minimum keeps the layout that follows from shrinking the pane again.
  pPane->SetMinTrackSize(mn);
  RecalcFrameLayout();
}

void CLumoPaneMgr::ApplyDialogFonts() {
  if (CLumoPane* p = GetHelpPane()) p->m_dlg.ApplyFonts();
}

void CLumoPaneMgr::ShowHelpTabs(BOOL bShow) {
  if (CLumoPane* p = GetHelpPane()) p->m_dlg.ShowTabs(bShow);
}

void CLumoPaneMgr::SetHideOnClose(BOOL bHide) {
  // With 0 the auto-hide button goes, the close tip changes, a close click leaves the pane in
  // place, and OnHelpPaneClosed presses the dialog's arrow button.
  if (CLumoPane* p = GetHelpPane()) p->m_bHideOnClose = bHide ? 1 : 0;
}

void CLumoPaneMgr::OnHelpPaneClosed() {
  CLumoPane* p = GetHelpPane();
  // For a collapsing pane, closing acts as a click on the dialog's arrow button. The message is
  // sent, not posted, so it has been handled on return.
  if (p && !p->m_bHideOnClose && p->m_dlg.GetSafeHwnd())
    p->m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CHelpPaneDlg::kArrowButton, BN_CLICKED), 0);
}

BOOL CLumoPaneMgr::HasSlidOutWindow() const {
  // Walks the four sides; one without a panel is passed over.
  for (int d = 0; d < 4; d++)
    if (CXTPDockingPaneAutoHidePanel* p = GetAutoHidePanel(XTPDockingPaneDirection(d)); p && p->GetActiveSlideOut())
      return TRUE;
  return FALSE;
}
