// The tab bar's drop-down menu: the tabs, then the owner's tab commands.
#include <XTPCommandBars.h>

#include "PageLayout.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "TabBar.h"

namespace {

// The commands' strings are the menu's texts; 59330 is a separator.
const UINT kIdsSeparator = 59330;

// The page view a pane frame lies in: its nearest such ancestor.
CPageViewWnd* PageViewAbove(CWnd* pWnd) {
  for (CWnd* p = pWnd ? pWnd->GetParent() : nullptr; p; p = p->GetParent())
    if (auto* pView = dynamic_cast<CPageViewWnd*>(p)) return pView;
  return nullptr;
}

}  // namespace

void CTabBarWnd::ShowPaneMenu(CPoint point) {
  // The page set and layout decide the commands; without them no menu opens.
  TabMenuState state;
  if (!GetPaneMenuState(state)) return;
  const BOOL S = state.bSystem, R = state.bRotate, FR = state.bFrameRotate, L = state.bLocked;
  const int N = GetItemCount();
  const std::vector<MenuCommand> commands = {
      {6124, 59328, FALSE, !S && !L && N < 16 && !FR && !R},
      {6128, 59323, FALSE, !S && N != 1 && !L && !FR && !R},
      {6130, 59324, FALSE, !S && !L && !FR && !R},
      {6127, 59322, FALSE, !S && N != 1 && !L && !FR && !R},
      {0, kIdsSeparator, FALSE, TRUE},
      {6125, 59320, state.bMultiSync, !S && !L && !R},
      {0, kIdsSeparator, FALSE, TRUE},
      {6133, 59329, N >= 2 || state.bShowTab, N <= 1 && !S && !L && !R},
      {0, kIdsSeparator, FALSE, TRUE},
      {6135, 59336, FALSE, !S && !L && !R && N != 1},
  };
  const int mode = GetHooks().fnModeFlag ? GetHooks().fnModeFlag() : -1;
  TrackMenu(point, !R, mode == 1 && !S, commands);
}

void CTabBarWnd::ShowPageMenu(CPoint point) {
  TabMenuState state;
  if (!GetPageMenuState(state)) return;
  const BOOL S = state.bSystem, R = state.bRotate, L = state.bLocked;
  const int C = state.nPageCount;
  const std::vector<MenuCommand> commands = {
      {6140, 59331, FALSE, !S && C < 16 && !L && !R},
      {6141, 59332, FALSE, !S && C < 16 && !L && !R},
      {6142, 59322, FALSE, C != 1 && !L && !R && !S},
      {6143, 59333, FALSE, !S && C != 1 && !L && !R},
      {6144, 59324, FALSE, !S && !L && !R},
      {0, kIdsSeparator, FALSE, TRUE},
      {6145, 59334, state.bShowTab, !S && C <= 1 && !L && !R},
      {0, kIdsSeparator, FALSE, TRUE},
      {6146, 59320, state.bSyncSymbol, !S && !L && !R},
      {0, kIdsSeparator, FALSE, TRUE},
      {6148, 59336, FALSE, !S && !L && C != 1},
  };
  const int mode = GetHooks().fnModeFlag ? GetHooks().fnModeFlag() : -1;
  TrackMenu(point, TRUE, mode == 0, commands);
}

void CTabBarWnd::TrackMenu(CPoint point, BOOL bTabsEnabled, BOOL bCommands, const std::vector<MenuCommand>& commands) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const int n = GetItemCount();
  for (int i = 0; i < n; i++) {
    UINT flags = MF_STRING;
    if (i == m_nCurrent) flags |= MF_CHECKED;
    if (!bTabsEnabled) flags |= MF_DISABLED | MF_GRAYED;
    menu.AppendMenu(flags, UINT_PTR(i + 1), m_items[size_t(i)].strDisplay);
  }
  menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR)nullptr);
  // A command item's id is its position in the menu (after every tab id).
  std::vector<UINT> commandAt;
  if (bCommands) {
    for (const MenuCommand& c : commands) {
      CString text;
      text.LoadString(c.nText);
      const UINT position = menu.GetMenuItemCount();
      if (text.IsEmpty() || c.nCmd == 0) {
        menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR)nullptr);
        continue;
      }
      UINT flags = MF_STRING;
      if (c.bChecked) flags |= MF_CHECKED;
      menu.AppendMenu(flags, position, text);
      if (!c.bEnabled) menu.EnableMenuItem(position, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
      if (commandAt.size() <= position) commandAt.resize(position + 1, 0);
      commandAt[position] = c.nCmd;
    }
  }
  CWnd* pOwner = GetOwnerWnd();
  if (pOwner) pOwner->PostMessage(WM_TABBAR_MENU_OPENING, 0, 0);
  ClientToScreen(&point);
  CXTPCommandBars bars;
  const int r = int(bars.TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, this));
  if (r <= 0 || r == m_nCurrent + 1 || !pOwner) return;
  if (r <= n) {
    const int previous = m_nCurrent;
    m_nCurrent = r - 1;
    pOwner->SendMessage(m_bHorizontal ? WM_TABBAR_PANE_SELECTED : WM_TABBAR_PAGE_SELECTED, WPARAM(r - 1),
                        LPARAM(previous));
    return;
  }
  if (size_t(r) < commandAt.size() && commandAt[size_t(r)] != 0) pOwner->SendMessage(WM_COMMAND, commandAt[size_t(r)], 0);
}

BOOL CTabBarWnd::GetPaneMenuState(TabMenuState& state) {
  auto* pFrame = dynamic_cast<CPaneFrame*>(GetParent());
  CPageViewWnd* pView = PageViewAbove(pFrame);
  CPageSet* pSet = pView ? pView->GetPageSet() : nullptr;
  CPageLayout* pLayout = pView ? pView->GetActivePageLayout() : nullptr;
  if (!pView || !pView->GetDocument() || !pSet || !pLayout) return FALSE;
  const CPaneFrameRecord* pRecord = pLayout->FindFrameByWnd(pFrame);
  state.bSystem = pSet->m_nSystem != 0;
  state.bRotate = pSet->m_nRotate != 0;
  state.bFrameRotate = pRecord && pRecord->m_nRotate != 0;
  state.bShowTab = pRecord && pRecord->m_nShowTab != 0;
  state.bMultiSync = pLayout->GetFrameMultiSync(pLayout->m_nActive) > 0;
  state.bLocked = GetHooks().fnActivePageLocked ? GetHooks().fnActivePageLocked(this) : FALSE;
  return TRUE;
}

BOOL CTabBarWnd::GetPageMenuState(TabMenuState& state) {
  auto* pView = dynamic_cast<CPageViewWnd*>(GetParent());
  CPageSet* pSet = pView ? pView->GetPageSet() : nullptr;
  if (!pView || !pView->GetDocument() || !pSet) return FALSE;
  state.bSystem = pSet->m_nSystem != 0;
  state.bRotate = pSet->m_nRotate != 0;
  state.bShowTab = pSet->m_nShowTab != 0;
  state.bSyncSymbol = pSet->m_nSyncSymbol != 0;
  state.nPageCount = pSet->m_nPageNo;
  state.bLocked = GetHooks().fnActivePageLocked ? GetHooks().fnActivePageLocked(this) : FALSE;
  return TRUE;
}
