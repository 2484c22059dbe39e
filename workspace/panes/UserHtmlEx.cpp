/*
 * Splits the user pane's browser view into a shortcut bar with two items, the page and a task
 * panel listing the user's symbol lists, under a caption with a collapse button. Choosing a list
 * reads its symbols, filters them by two table values and hands the joined text to the page
 * through ShowSymbolList. The pane's settings hold the collapse state, the active item and the
 * rectangle to expand back to, so painting, layout and printing read them there. m_lists,
 * m_listIndex and m_symbolPos mirror what the panel and page were last given, and service notices
 * are compared with them to decide between a rebuild, a resend and nothing.
 */
#include "UserHtmlEx.h"

#include <ColorScheme.h>
#include <KorrProxy.h>
#include <ListID.h>
#include <SymbolTableMgr.h>

#include <cstring>

#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "OffscreenDC.h"
#include "ResText.h"
#include "StockMgr.h"
#include "XTPPaintManager.h"
#include "ZephAppBase.h"

namespace {

constexpr int kColorBack = 20, kColorText = 21;
constexpr int kSymbolTypeTable = 110, kSubTypeTable = 111;
constexpr int kUserLists = 1;
constexpr int kNarrowScreen = 1024, kNarrowFontSize = 14;
constexpr UINT kListTypeChanged = 4;  // the data service's record type for changed symbol lists

// The ID and name are fixed-size fields that may fill their array without a terminating zero, so
// strnlen bounds the read to the field.
CString ListID(const ZephSymbolListInfo& rec) { return CString(rec.szID, (int)strnlen(rec.szID, sizeof(rec.szID))); }
CString ListName(const ZephSymbolListInfo& rec) {
  return CString(rec.szName, (int)strnlen(rec.szName, sizeof(rec.szName)));
}

// The scheme of the window's main frame, as every pane asks for it.
IColorScheme* SchemeOf(CWnd* pWnd) {
  // Null when no colour scheme hook is installed, so each caller tests the result before drawing
  // or asking for a style.
  const DrawHelperHooks& h = GetDrawHelperHooks();
  return h.fnColorScheme ? h.fnColorScheme(pWnd) : nullptr;
}

// The rectangle of a window in its parent's client coordinates.
CRect RectInParent(CWnd* pWnd) {
  // A window without a parent keeps its screen coordinates.
  CRect rc;
  pWnd->GetWindowRect(&rc);
  if (CWnd* pParent = pWnd->GetParent()) pParent->ScreenToClient(&rc);
  return rc;
}

}  // namespace

// ---- the task panel of the lists

IMPLEMENT_DYNCREATE(CShortCutBarTaskPanel, CXTPTaskPanel)

BEGIN_MESSAGE_MAP(CShortCutBarTaskPanel, CXTPTaskPanel)
  ON_MESSAGE(WM_HTML_ACTIVATE, OnHtmlActivate)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// The panel sits in the shortcut bar; the view that activates the pane is
// its owner (the parent when none was set).
LRESULT CShortCutBarTaskPanel::OnHtmlActivate(WPARAM, LPARAM) {
  // Posted rather than sent, so the owner activates the pane after the panel has finished the
  // current mouse message.
  if (CWnd* pOwner = GetOwner()) pOwner->PostMessage(WM_HTML_ACTIVATE, 0, 0);
  return 1;
}

void CShortCutBarTaskPanel::OnLButtonDown(UINT nFlags, CPoint point) {
  // Runs OnHtmlActivate above at once, so the activation is already queued when the base class
  // handles the click.
  SendMessage(WM_HTML_ACTIVATE, 0, 0);
  CXTPTaskPanel::OnLButtonDown(nFlags, point);
}

// ---- the view

IMPLEMENT_DYNCREATE(CUserHtmlSinkEx, CUserHtmlSink)

BEGIN_MESSAGE_MAP(CUserHtmlSinkEx, CUserHtmlSink)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
  ON_MESSAGE(XTPWM_SHORTCUTBAR_NOTIFY, OnShortcutBarNotify)
  ON_MESSAGE(XTPWM_TASKPANEL_NOTIFY, OnTaskPanelNotify)
  ON_MESSAGE(WM_PANE_COLOR_CHANGE, OnPaneColorChange)
  ON_BN_CLICKED(IDC_USERHTML_TOGGLE, OnToggle)
END_MESSAGE_MAP()

CUserHtmlSinkEx::CUserHtmlSinkEx() {
  // Both managers belong to the stock manager and are only borrowed here. Without one they stay
  // unset, and the list methods test them before use.
  if (g_pStockMgr) {
    m_pListMgr = g_pStockMgr->GetSymbolListMgr();
    m_pTableMgr = g_pStockMgr->GetSymbolTableMgr();
  }
}

CUserHtmlSinkEx::~CUserHtmlSinkEx() = default;

// One drawing surface for all views of this class, made on first use and never deleted.
COffscreenDC* CUserHtmlSinkEx::SharedSurfaceEx() {
  static COffscreenDC* s_pSurface = new COffscreenDC;  // for the program's life
  return s_pSurface;
}

// A view without pane settings counts as expanded (0).
int CUserHtmlSinkEx::GetCollapse() const {
  CUserPaneModeData* pData = GetPaneSettings();
  return pData ? pData->GetCollapse() : 0;
}

// Goes straight to CChildViewWnd's handler, because the browser control must become a child of the
// shortcut bar and so can only be made after it. The order is bar, browser control, task panel,
// items, list group, selection, button. A -1 at any step makes the creation of the window fail.
int CUserHtmlSinkEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!g_pStockMgr || !g_pStockMgr->AddNotifyWnd(m_hWnd)) return -1;
  const DWORD dwChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (!m_wndShortcutBar.Create(dwChild, CRect(0, 0, 0, 0), this, IDC_USERHTML_SHORTCUTBAR)) return -1;
  m_wndShortcutBar.SetTheme(xtpShortcutThemeOffice2007);
  m_wndShortcutBar.ShowExpandButton(FALSE);
  m_wndShortcutBar.GetToolTipContext()->SetStyle(5);
  m_wndShortcutBar.SetExpandedLinesCount(2);
  if (!CreateHtmlCtrl(&m_wndShortcutBar)) return -1;

  // A narrow screen gets a smaller page font.
  m_fontSet.ResetFontSize();
  // The width tested is that of the monitor nearest the MDI client area, not of the window: 1024
  // pixels or fewer gives font size 14, while 1280 keeps the size ResetFontSize chose. Without a
  // frame or monitor the reset size stays too.
  auto* pFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  HMONITOR hMon = pFrame && pFrame->m_hWndMDIClient ? ::MonitorFromWindow(pFrame->m_hWndMDIClient, MONITOR_DEFAULTTONEAREST) : NULL;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (hMon && ::GetMonitorInfoA(hMon, &mi) && mi.rcMonitor.right - mi.rcMonitor.left <= kNarrowScreen)
    m_fontSet.SetFontSize(kNarrowFontSize);
  // Must follow the choice of size, since the style sheet's font sizes are filled in from the font
  // set.
  BuildCssText(&m_fontSet);

  if (!m_wndTaskPanel.Create(dwChild, CRect(0, 0, 0, 0), &m_wndShortcutBar, IDC_USERHTML_TASKPANEL)) return -1;
  // The panel's parent is the shortcut bar, so the owner has to be set for its notices and
  // activation messages to reach this view.
  m_wndTaskPanel.SetOwner(this);
  m_wndTaskPanel.SetTheme(xtpTaskPanelThemeShortcutBarOffice2007);
  m_wndTaskPanel.SetHotTrackStyle(xtpTaskPanelHighlightItem);
  m_wndTaskPanel.SetItemLayout(xtpTaskItemLayoutDefault);
  m_wndTaskPanel.AllowDrag(FALSE);
  m_wndTaskPanel.SetMargins(2, 2, 2, 2, 10);
  CXTPTaskPanelPaintManager* pPaint = m_wndTaskPanel.GetPaintManager();
  pPaint->m_rcGroupOuterMargins.SetRect(0, 0, 0, 0);
  pPaint->m_rcGroupInnerMargins.SetRect(0, 2, 0, 2);
  pPaint->m_rcItemOuterMargins.SetRect(0, 2, 0, 2);
  pPaint->m_rcItemInnerMargins.SetRect(0, 2, 0, 2);
  m_wndTaskPanel.SetBehaviour(xtpTaskPanelBehaviourExplorer);

  // The three arrays go together by index. The task panel's window ID doubles as its bar item ID,
  // which the notify handlers compare with to tell whether the lists are showing.
  const UINT items[2] = {IDC_USERHTML_ITEM_PAGE, IDC_USERHTML_TASKPANEL};
  CWnd* windows[2] = {m_pHtmlCtrl, &m_wndTaskPanel};
  const UINT texts[2] = {62904, 62905};
  for (int i = 0; i < 2; ++i) {
    CXTPShortcutBarItem* pItem = m_wndShortcutBar.AddItem(items[i], windows[i]);
    pItem->SetCaption(LoadText(texts[i]));
    pItem->SetTooltip(LoadText(texts[i]));
  }
  // Filled before an item is selected, because a change to the task panel item looks up the
  // group's selected list at once.
  AddListGroup();
  CUserPaneModeData* pData = GetPaneSettings();
  // A stored item ID that the bar does not know leaves the bar's own selection in place.
  const UINT nActive = pData ? pData->GetActiveItem() : (UINT)CUserPaneModeData::kDefaultActiveItem;
  if (CXTPShortcutBarItem* pItem = m_wndShortcutBar.FindItem(nActive)) m_wndShortcutBar.SelectItem(pItem);

  if (!m_btnToggle.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), this, IDC_USERHTML_TOGGLE))
    return -1;
  IColorScheme* pScheme = SchemeOf(this);
  if (!pScheme) return -1;
  m_btnToggle.SetBitmap(IDC_USERHTML_TOGGLE, 16, 16, pScheme->GetStyle());
  if (m_toolTip.Create(this)) m_toolTip.AddWindowTool(&m_btnToggle, LoadText(62918));
  UpdateToggleButton();
  return 0;
}

void CUserHtmlSinkEx::OnSize(UINT nType, int cx, int cy) {
  CHtmlViewWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its last layout instead of squeezing the children to
  // nothing.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  Layout();
}

// Collapsed, the button spans the full width from half the height down and the bar is hidden,
// which hides the page and lists inside it. Expanded, the button sits at the right end of the
// caption and the bar takes everything below. Each child is tested for a window first, so this can
// run before they all exist.
void CUserHtmlSinkEx::Layout() {
  CRect rc;
  GetClientRect(&rc);
  m_rcCaption.SetRect(rc.left, rc.top, rc.right, rc.top + kCaptionHeight);
  const BOOL bCollapsed = GetCollapse() == 1;
  if (m_btnToggle.GetSafeHwnd()) {
    if (bCollapsed)
      m_btnToggle.MoveWindow(rc.left, rc.top + rc.Height() / 2, rc.Width(), kCollapsedWidth);
    else
      m_btnToggle.MoveWindow(rc.right - kCollapsedWidth, rc.top, kCollapsedWidth, kCaptionHeight);
  }
  if (!m_wndShortcutBar.GetSafeHwnd()) return;
  if (bCollapsed) {
    m_wndShortcutBar.MoveWindow(0, 0, 0, 0);
    m_wndShortcutBar.ShowWindow(SW_HIDE);
  } else {
    m_wndShortcutBar.MoveWindow(rc.left, rc.top + kCaptionHeight, rc.Width(), rc.Height() - kCaptionHeight);
    m_wndShortcutBar.ShowWindow(SW_SHOW);
  }
  // No background erase is needed, as OnPaint fills the whole client area itself.
  Invalidate(FALSE);
}

void CUserHtmlSinkEx::OnDestroy() {
  // The panel is a child of the bar, so it goes first, while its parent still exists.
  if (m_wndTaskPanel.GetSafeHwnd()) m_wndTaskPanel.DestroyWindow();
  if (m_wndShortcutBar.GetSafeHwnd()) m_wndShortcutBar.DestroyWindow();
  CUserHtmlSink::OnDestroy();
}

// Used both for the screen and for DrawView. The text starts 4 pixels in and stops short of the
// toggle button, ending in an ellipsis when it is too long.
void CUserHtmlSinkEx::DrawCaption(CDC* pDC, IColorScheme* pScheme) {
  if (m_rcCaption.IsRectEmpty()) return;
  pDC->SetBkColor(pScheme->GetColor(kColorBack));
  pDC->SetTextColor(pScheme->GetColor(kColorText));
  pDC->SetBkMode(OPAQUE);
  CGdiObject* pOld = pDC->SelectStockObject(DEFAULT_GUI_FONT);
  CRect rcText = m_rcCaption;
  rcText.left += 4;
  if (m_btnToggle.GetSafeHwnd()) rcText.right -= kCollapsedWidth;
  pDC->DrawText(LoadText(62906), &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (pOld) pDC->SelectObject(pOld);
}

void CUserHtmlSinkEx::OnPaint() {
  // Constructed before the scheme is tested, since it validates the update region; returning
  // without it would make Windows send WM_PAINT again and again.
  CPaintDC dc(this);
  IColorScheme* pScheme = SchemeOf(this);
  if (!pScheme) return;
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, pScheme->GetColor(kColorBack));
  if (GetCollapse() == 0) DrawCaption(&dc, pScheme);
}

// ---- collapse and expand

void CUserHtmlSinkEx::OnToggle() { ToggleCollapse(); }

// Flips the stored state, works out the pane's new rectangle, and has the split window move the
// edge by the difference. The state is set before the edge moves, because any resize this causes
// runs Layout, which reads it.
void CUserHtmlSinkEx::ToggleCollapse() {
  CPaneWnd* pPane = GetPane();
  CPageViewWnd* pView = pPane ? pPane->GetPageView() : nullptr;
  CPageSplitWnd* pSplit = pView ? pView->GetSplitWnd() : nullptr;
  CUserPaneModeData* pData = GetPaneSettings();
  if (!pSplit || !pData) return;
  // The pane's rectangles are in its parent's client coordinates, as the split window moves them.
  CRect rcNew;
  if (pData->GetCollapse() == 1) {
    pData->SetCollapse(0);
    rcNew = pData->GetPreClient();
    CRect rcSplit;
    pSplit->GetClientRect(&rcSplit);
    // The split window may have shrunk since the collapse. With a saved width of 900 and a split
    // window 600 wide, the pane opens 200 wide, and that rectangle replaces the saved one.
    if (rcSplit.Width() < rcNew.Width()) {
      rcNew.right = rcNew.left + rcSplit.Width() / 3;
      pData->SetPreClient(rcNew.left, rcNew.top, rcNew.right, rcNew.bottom);
    }
  } else {
    pData->SetCollapse(1);
    // The full rectangle is saved before narrowing, as the next expand restores from it.
    const CRect rcNow = RectInParent(pPane);
    pData->SetPreClient(rcNow.left, rcNow.top, rcNow.right, rcNow.bottom);
    rcNew = rcNow;
    rcNew.right = rcNew.left + kCollapsedWidth;
  }
  // The split window moves the bar after the pane's frame (or the pane when
  // it stands alone) by as much as the pane's right edge moves.
  CWnd* pEdge = pPane->GetPaneFrame() ? static_cast<CWnd*>(pPane->GetPaneFrame()) : pPane;
  CRect rcFrom;
  pEdge->GetWindowRect(&rcFrom);
  pSplit->ScreenToClient(&rcFrom);
  CRect rcTo = rcFrom;
  // Only the distance matters, so the pane's and the split window's coordinates can be mixed: a
  // pane whose right edge goes from 300 to 20 moves the frame's edge by -280.
  rcTo.right += rcNew.right - RectInParent(pPane).right;
  pSplit->MoveSplitEdge(rcFrom, rcTo, 1, 1);
  // Called directly as well, so the children follow the new state even if the move did not change
  // the view's size.
  Layout();
  UpdateToggleButton();
}

// The tooltip identifies the button by its window handle, as it was registered with AddWindowTool.
void CUserHtmlSinkEx::UpdateToggleButton() {
  if (!m_btnToggle.GetSafeHwnd()) return;
  const int nCollapse = GetCollapse();
  m_btnToggle.SetState(nCollapse);
  if (m_toolTip.GetSafeHwnd())
    m_toolTip.UpdateTipText(LoadText(nCollapse ? 62919 : 62918), this, (UINT_PTR)m_btnToggle.m_hWnd);
}

// ---- the lists

void CUserHtmlSinkEx::AddListGroup() {
  if (!m_wndTaskPanel.GetSafeHwnd()) return;
  CXTPTaskPanelGroup* pGroup = m_wndTaskPanel.AddGroup(kListGroup);
  pGroup->SetCaption(LoadText(62905));
  pGroup->ShowCaption(TRUE);
  pGroup->SetExpanded(TRUE);
  // The group is the panel's only one, so it is kept open and cannot be folded by the user.
  pGroup->SetExpandable(FALSE);
  pGroup->SetSpecialGroup(TRUE);
  FillListGroup();
}

// Each item's ID is its list's index in m_lists, which ReadListSymbols relies on. A list that
// cannot be read gets no item but keeps a blank record, so later indexes still match. With no
// lists it returns before touching m_lists, so a caller that rebuilds must clear the old records
// itself.
void CUserHtmlSinkEx::FillListGroup() {
  CXTPTaskPanelGroup* pGroup = m_wndTaskPanel.FindGroup(kListGroup);
  if (!pGroup || !m_pListMgr) return;
  const int n = m_pListMgr->GetZephSymbolListCount(kUserLists);
  if (n <= 0) return;
  m_lists.assign(n, ZephSymbolListInfo{});
  m_listIndex.clear();
  for (int i = 0; i < n; ++i) {
    ZephSymbolListInfo rec{};
    if (!m_pListMgr->GetZephSymbolListInfo(i, &rec, kUserLists)) continue;
    CXTPTaskPanelGroupItem* pItem = pGroup->AddLinkItem(i);
    pItem->SetCaption(ListName(rec));
    pItem->SetTooltip(ListName(rec));
    pItem->SetItemSelected(i == 0);
    m_lists[i] = rec;
    m_listIndex[ListID(rec)] = i;
  }
}

// Keeps the symbols whose two table values are 1 and 2, removing the others from the caller's
// array too. For A (1, 2), B (1, 3) and C (1, 2) the result is "A,C". Values left at 0 drop the
// symbol. Without a table manager the text is empty and the array is left unfiltered.
CString CUserHtmlSinkEx::FilterAndJoin(CSymbolTableMgr* pTables, CStringArray& ids) {
  CString strText;
  if (ids.GetSize() == 0 || !pTables) return strText;
  // Runs backwards so that RemoveAt does not shift entries still to be checked.
  for (INT_PTR i = ids.GetSize() - 1; i >= 0; --i) {
    int nType = 0, nSubType = 0;
    pTables->LookUpSymbolGetInt(kSymbolTypeTable, ids[i], "", nType);
    pTables->LookUpSymbolGetInt(kSubTypeTable, ids[i], "", nSubType);
    if (nType != 1 || nSubType != 2) ids.RemoveAt(i);
  }
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    if (ids[i].IsEmpty()) continue;
    if (!strText.IsEmpty()) strText += ",";
    strText += ids[i];
  }
  return strText;
}

// FALSE means there is no such list. A known list with no fitting symbol gives TRUE and an empty
// text, which is still sent to the page.
BOOL CUserHtmlSinkEx::ReadListSymbols(UINT nItem, CStringArray& ids, CString& strText) {
  ids.RemoveAll();
  if (!m_pListMgr || nItem >= m_lists.size()) return FALSE;
  m_pListMgr->GetSymbolListIDs(CListID(kUserLists, ListID(m_lists[nItem])), ids);
  strText = FilterAndJoin(m_pTableMgr, ids);
  return TRUE;
}

LRESULT CUserHtmlSinkEx::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam) {
  CXTPShortcutBarItem* pSelected = m_wndShortcutBar.GetSelectedItem();
  const BOOL bCode = wParam == XTP_TPN_CLICK || wParam == XTP_TPN_RCLICK || wParam == XTP_TPN_ITEMSELECTED;
  // Ignored unless the lists are the bar's selected item, so panel notices cannot change the
  // symbols while the page is showing. lParam is tested here because it is cast to an item next.
  if (!bCode || !m_pListMgr || !pSelected || pSelected->GetID() != IDC_USERHTML_TASKPANEL || !lParam) return 1;
  auto* pItem = reinterpret_cast<CXTPTaskPanelItem*>(lParam);
  CStringArray ids;
  CString strText;
  if (!ReadListSymbols(pItem->GetID(), ids, strText)) return 1;
  // Remembers which symbols the page was given, for OnServiceNotify to compare with later.
  m_symbolPos.clear();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) m_symbolPos[ids[i]] = (int)i;
  ShowSymbolList(strText);
  return 1;
}

LRESULT CUserHtmlSinkEx::OnShortcutBarNotify(WPARAM wParam, LPARAM lParam) {
  CUserPaneModeData* pData = GetPaneSettings();
  if (wParam == XTP_SBN_RCLICK) {
    // Taken as signed 16-bit values, so negative coordinates survive. The right-clicked item is
    // only stored as the active one; the bar's selection is not changed here.
    const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    CXTPShortcutBarItem* pItem = m_wndShortcutBar.HitTest(pt);
    if (pItem && pData) pData->SetActiveItem(pItem->GetID());
    return 1;
  }
  if (wParam == XTP_SBN_SELECTION_CHANGED) {
    auto* pItem = reinterpret_cast<CXTPShortcutBarItem*>(lParam);
    if (!pItem) return 1;
    if (pData) pData->SetActiveItem(pItem->GetID());
    if (pItem->GetID() == IDC_USERHTML_TASKPANEL) {
      CXTPTaskPanelGroup* pGroup = m_wndTaskPanel.FindGroup(kListGroup);
      // Announces the already selected list as if it had just been chosen, which leads through
      // OnTaskPanelNotify to ShowSymbolList.
      if (CXTPTaskPanelGroupItem* pList = pGroup ? pGroup->GetSelectedItem() : nullptr)
        m_wndTaskPanel.NotifyOwner(XTP_TPN_ITEMSELECTED, (LPARAM)pList);
    }
    return 1;
  }
  return 0;
}

// Answers 1 when the panel was rebuilt or a list sent again, and 0 when the notice changed nothing
// here.
LRESULT CUserHtmlSinkEx::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  const auto* pRec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (wParam != KORR_NOTIFY_CALL || !pRec || pRec->nCode != (int)kListTypeChanged || !m_pListMgr) return 0;
  // The lists changed: another count, a list not held, or a list renamed.
  const int n = m_pListMgr->GetZephSymbolListCount(kUserLists);
  BOOL bChanged = (int)m_lists.size() != (n > 0 ? n : 0);
  for (int i = 0; !bChanged && i < n; ++i) {
    ZephSymbolListInfo rec{};
    if (!m_pListMgr->GetZephSymbolListInfo(i, &rec, kUserLists)) continue;
    auto it = m_listIndex.find(ListID(rec));
    // The end test comes first, so an unknown ID is never dereferenced. A renamed list has the
    // same count and a known ID, and is caught by the name comparison.
    bChanged = it == m_listIndex.end() || ListName(m_lists[it->second]) != ListName(rec);
  }
  if (bChanged) {
    m_wndTaskPanel.RemoveAllGroups();
    // Cleared before refilling, since FillListGroup leaves both untouched when no list remains.
    m_lists.clear();
    m_listIndex.clear();
    AddListGroup();
    return 1;
  }
  // The shown list's stocks changed: send it again.
  CXTPTaskPanelGroupItem* pFocused = m_wndTaskPanel.GetFocusedItem();
  CStringArray ids;
  CString strText;
  if (!pFocused || !ReadListSymbols(pFocused->GetID(), ids, strText)) return 0;
  // Compares the number of symbols and then membership, so a mere change of order sends nothing.
  BOOL bDiffer = (size_t)ids.GetSize() != m_symbolPos.size();
  for (INT_PTR i = 0; !bDiffer && i < ids.GetSize(); ++i) bDiffer = m_symbolPos.find(ids[i]) == m_symbolPos.end();
  if (!bDiffer) return 0;
  // Simulating the click takes the normal path through OnTaskPanelNotify, which also refreshes
  // m_symbolPos.
  m_wndTaskPanel.OnClick(pFocused);
  return 1;
}

LRESULT CUserHtmlSinkEx::OnPaneColorChange(WPARAM, LPARAM) {
  IColorScheme* pScheme = SchemeOf(this);
  // Until the page has enabled the font commands it takes no style updates, so nothing is done.
  if (!m_bPageReady || !pScheme) return 0;
  if (m_btnToggle.GetSafeHwnd()) {
    m_btnToggle.SetBitmap(IDC_USERHTML_TOGGLE, 16, 16, pScheme->GetStyle());
    m_btnToggle.Invalidate();
  }
  // Rebuilt before the event fires, so a page that asks for the style sheet in answer gets the new
  // one.
  BuildCssText(&m_fontSet);
  CStringArray none;
  FireScriptEvent("OnSetCSS", none);
  if (m_pHtmlCtrl && m_pHtmlCtrl->GetSafeHwnd()) m_pHtmlCtrl->Invalidate();
  return 0;
}

// ---- printing

void CUserHtmlSinkEx::DrawShortcutBar(CDC* pDC, int nScale) {
  // Moves the viewport origin to the bar and, inside it, to the selected item's window, undoing
  // each shift afterwards so later drawing starts from the right origin. A bar at (0, 20) printed
  // at scale 2 shifts it by (0, 40).
  const CRect rcBar = RectInParent(&m_wndShortcutBar);
  if (rcBar.IsRectEmpty()) return;
  CXTPShortcutBarPaintManager* pPaint = m_wndShortcutBar.GetPaintManager();
  pDC->OffsetViewportOrg(nScale * rcBar.left, nScale * rcBar.top);
  pPaint->FillShortcutBar(pDC, &m_wndShortcutBar);
  if (m_wndShortcutBar.IsExpandAreaShown()) pPaint->FillExpandArea(pDC, &m_wndShortcutBar);
  for (int i = 0; i < m_wndShortcutBar.GetItemCount(); ++i) {
    CXTPShortcutBarItem* pItem = m_wndShortcutBar.GetItem(i);
    if (!pItem->IsVisible()) continue;
    HWND hWnd = pItem->GetClientWindow();
    if (pItem->IsSelected() && hWnd && ::IsWindow(hWnd)) {
      CWnd* pWnd = CWnd::FromHandle(hWnd);
      const CRect rc = RectInParent(pWnd);
      pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
      // The browser control prints itself at the given scale; another window, such as the task
      // panel, is asked through WM_PRINT to draw its client area and children.
      if (m_pHtmlCtrl && hWnd == m_pHtmlCtrl->GetSafeHwnd())
        m_pHtmlCtrl->Printing(pDC, nScale);
      else
        pWnd->SendMessage(WM_PRINT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT | PRF_CHILDREN | PRF_OWNED);
      pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
    }
    CFont* pOld = pDC->SelectObject(XTPPaintManager()->GetRegularFont());
    pPaint->DrawShortcutItem(pDC, pItem);
    pDC->SelectObject(pOld);
  }
  pDC->OffsetViewportOrg(-nScale * rcBar.left, -nScale * rcBar.top);
}

void CUserHtmlSinkEx::DrawView(CDC* pDC, int nScale) {
  if (!pDC) return;
  const BOOL bPreview = MainViewPreviewing();
  CRect rc;
  GetClientRect(&rc);
  CDC* pSurface = SharedSurfaceEx()->GetDC(rc.Width(), rc.Height(), !bPreview);
  CDC* pDraw = pSurface ? pSurface : pDC;
  // On the surface everything is drawn at scale 1. Only drawing straight to the target uses the
  // caller's scale.
  const int nDrawScale = pSurface ? 1 : nScale;
  IColorScheme* pScheme = SchemeOf(this);
  if (pScheme) pDraw->FillSolidRect(&rc, pScheme->GetColor(kColorBack));
  CDC memDC;
  CBitmap bmp;
  CClientDC screen(nullptr);
  // Decides where the parts go: to the surface, copied to the target at the end, or, when any of
  // these steps fails, directly to the target with no copy.
  const BOOL bBack = pSurface && memDC.CreateCompatibleDC(&screen) && bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
  CDC* pParts = bBack ? pDraw : pDC;
  const int nPartsScale = bBack ? nDrawScale : nScale;
  if (m_btnToggle.GetSafeHwnd() && !RectInParent(&m_btnToggle).IsRectEmpty()) m_btnToggle.Printing(pParts);
  // A collapsed pane prints just its toggle button.
  if (GetPaneSettings() && GetCollapse() == 0) {
    DrawShortcutBar(pParts, nPartsScale);
    if (pScheme) DrawCaption(pParts, pScheme);
  }
  if (bBack) BlitBackBuffer(pDC, pDraw, rc.left, rc.top, rc.right, rc.bottom, bPreview);
}
