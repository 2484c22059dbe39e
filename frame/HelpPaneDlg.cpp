/*
 * Runs a pane in which one tree control is shared by five pages and a tab strip picks the page
 * that fills it. A kind number indexes the pages, while a tab number counts only the listed kinds,
 * so conversions go through TabOfKind and KindOfTab. Tab changes and tree notices arrive in
 * OnNotify and private window messages in WindowProc; both work on the page GetCurrentPage
 * returns. Tab, kind and list settings may be made before the window exists: they are kept in
 * members, and OnInitDialog applies them.
 */
#include "HelpPaneDlg.h"

#include <algorithm>

#include "FontMgr2.h"
#include "HelpPages.h"
#include "LumoPane.h"
#include "RegConfig.h"
#include "StockMgr.h"
#include "ZephLog.h"

// ---- the tree

int CHelpTreeCtrl::ImageOf(HTREEITEM hItem) const {
  // Null items and failed queries give -1, which is neither an open nor a closed folder image, so
  // callers treat such an item as a leaf.
  int image = -1, selected = -1;
  if (!hItem || !GetItemImage(hItem, image, selected)) return -1;
  return image;
}

// The child items are deleted, so handles to them are dead after this call.
void CHelpTreeCtrl::CollapseAndDiscard(HTREEITEM hItem) {
  // The reset lets the next expansion ask the page for children again.
  Expand(hItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
}

// Images work in pairs, 0 with 1 and 7 with 8, so an item keeps its own folder style: an open 7
// closes to 8 and opens to 7 again. TRUE means something opened or closed.
BOOL CHelpTreeCtrl::ToggleFolder(HTREEITEM hItem) {
  const int image = ImageOf(hItem);
  if (IsOpenFolderImage(image)) {
    const int closed = image == 0 ? 1 : 8;
    SetItemImage(hItem, closed, closed);
    // The menu page keeps its topics; the other pages make children on opening.
    if (m_nKind == CHelpPaneDlg::kHelpMenuKind) Expand(hItem, TVE_COLLAPSE);
    else CollapseAndDiscard(hItem);
    return TRUE;
  }
  if (IsClosedFolderImage(image)) {
    const int open = image == 1 ? 0 : 7;
    SetItemImage(hItem, open, open);
    Expand(hItem, TVE_EXPAND);
    return TRUE;
  }
  // A leaf with children (a list of symbols) opens and closes as well, keeping its image.
  if (GetChildItem(hItem)) {
    if (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) {
      if (m_nKind == CHelpPaneDlg::kHelpMenuKind) {
        Expand(hItem, TVE_COLLAPSE);
      } else {
        CollapseAndDiscard(hItem);
        // The discard left no child, and without one the GetChildItem test above would fail and
        // the next click would do nothing. The blank item stands in for the children.
        InsertItem("", hItem);  // it can open again
      }
    } else {
      Expand(hItem, TVE_EXPAND);
    }
    return TRUE;
  }
  return FALSE;
}

BOOL CHelpTreeCtrl::OnButtonDown(CPoint pt) {
  UINT flags = 0;
  HTREEITEM hItem = HitTest(pt, &flags);
  if (!hItem) return FALSE;
  // TVHT_ONITEM covers the icon and the label. A click beside them on the same row only selects
  // the item.
  if (flags & TVHT_ONITEM) ToggleFolder(hItem);
  SelectItem(hItem);
  SetFocus();
  return TRUE;
}

HTREEITEM CHelpTreeCtrl::LastVisibleDescendant(HTREEITEM hItem) const {
  // Down through open folders to the last child of the deepest one.
  for (;;) {
    HTREEITEM child = GetChildItem(hItem);
    // The expanded state is checked as well as the image, so a folder that looks open but has no
    // children ends the walk itself.
    if (!child || !(GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED)) return hItem;
    HTREEITEM last = child;
    for (HTREEITEM h = child; h; h = GetNextSiblingItem(h)) last = h;
    if (ImageOf(last) != 0) return last;
    hItem = last;
  }
}

// Moves by folder image instead of the control's own key handling. Left and Right only close or
// open a folder, Up and Down move the selection, and other keys just keep the focus on the tree.
void CHelpTreeCtrl::OnKey(UINT nKey) {
  HTREEITEM hItem = GetSelectedItem();
  if (!hItem) {
    SetFocus();
    return;
  }
  switch (nKey) {
    case VK_LEFT:
      if (IsOpenFolderImage(ImageOf(hItem))) ToggleFolder(hItem);
      break;
    case VK_RIGHT:
      if (IsClosedFolderImage(ImageOf(hItem))) ToggleFolder(hItem);
      break;
    case VK_UP: {
      // Up goes to the last row shown under the previous sibling if that is an open folder,
      // otherwise to the sibling itself. A first child goes to its parent, and the first root item
      // stays selected.
      HTREEITEM prev = GetPrevSiblingItem(hItem);
      HTREEITEM target = prev ? (IsOpenFolderImage(ImageOf(prev)) ? LastVisibleDescendant(prev) : prev)
                              : GetParentItem(hItem);
      if (target) SelectItem(target);
      break;
    }
    case VK_DOWN: {
      HTREEITEM child = GetChildItem(hItem);
      // A closed folder of the menu page still has its children, so having a child is not enough:
      // without the image test Down would select a hidden item.
      if (child && IsOpenFolderImage(ImageOf(hItem))) {
        SelectItem(child);
        break;
      }
      // Climbs until some level has a next sibling. With A holding A1 and A2, followed by B, Down
      // on A2 finds no sibling, climbs to A and selects B. On the very last item the selection
      // stays.
      for (HTREEITEM h = hItem; h; h = GetParentItem(h))
        if (HTREEITEM next = GetNextSiblingItem(h)) {
          SelectItem(next);
          break;
        }
      break;
    }
    default: break;
  }
  SetFocus();
}

LRESULT CHelpTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      const BOOL handled = OnButtonDown(pt);
      // A right click still goes to the base class, which raises NM_RCLICK for the page. A handled
      // left click stops here, so the control's own click processing does not run, and
      // WM_LBUTTONUP sends the NM_CLICK instead.
      if (message == WM_RBUTTONDOWN || !handled) return CTreeCtrl::WindowProc(message, wParam, lParam);
      return 0;
    }
    case WM_LBUTTONUP: {
      UINT flags = 0;
      // The item under the pointer at release is what counts, not the one that was pressed.
      HTREEITEM hItem = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), &flags);
      if (hItem && (flags & TVHT_ONITEM)) {
        // The click is the tree's notice to its page.
        NMHDR nm{m_hWnd, (UINT_PTR)GetDlgCtrlID(), (UINT)NM_CLICK};
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
        return 0;
      }
      return CTreeCtrl::WindowProc(message, wParam, lParam);
    }
    // The second press of a double click is swallowed, so it does not toggle the folder back. Its
    // button-up still arrives, so the page gets NM_CLICK twice.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_KEYUP: return 0;
    case WM_KEYDOWN: OnKey(UINT(wParam)); return 0;
    default: return CTreeCtrl::WindowProc(message, wParam, lParam);
  }
}

// ---- the arrow button

void CHelpArrowButton::ArrowPoints(const CRect& rcIn, int nDirection, POINT pts[3]) {
  CRect rc = rcIn;
  // Keeps the arrow clear of the two-pixel edge that DrawItem draws around the button.
  rc.DeflateRect(2, 2);
  const int shorter = std::min(rc.Width(), rc.Height());
  // For a 10 by 40 button the deflated rectangle is 6 by 36, so half is (6 + 15) / 2 = 10. The
  // square around (5, 20) is clipped to 2..8 across and 10..30 down, and direction 2 gives the
  // corners (8, 10), (8, 30) and (2, 20).
  const int half = (shorter + 15) / 2;
  const CPoint c = rc.CenterPoint();
  // The square centred on the longer side, kept inside the button.
  CRect sq(c.x - half, c.y - half, c.x + half, c.y + half);
  sq.IntersectRect(sq, rc);
  switch (nDirection) {
    case 0: pts[0] = {sq.left, sq.bottom}; pts[1] = {sq.right, sq.bottom}; pts[2] = {c.x, sq.top}; break;
    case 1: pts[0] = {sq.left, sq.top}; pts[1] = {sq.right, sq.top}; pts[2] = {c.x, sq.bottom}; break;
    case 3: pts[0] = {sq.left, sq.top}; pts[1] = {sq.left, sq.bottom}; pts[2] = {sq.right, c.y}; break;
    default: pts[0] = {sq.right, sq.top}; pts[1] = {sq.right, sq.bottom}; pts[2] = {sq.left, c.y}; break;
  }
}

void CHelpArrowButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  ::DrawEdge(lpDIS->hDC, &rc, (lpDIS->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  POINT pts[3];
  ArrowPoints(rc, m_nDirection, pts);
  CBrush black(RGB(0, 0, 0));
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush* oldBrush = pDC->SelectObject(&black);
  CPen* oldPen = pDC->SelectObject(&pen);
  pDC->Polygon(pts, 3);
  // The old objects go back before the local pen and brush are destroyed, because GDI objects must
  // not be deleted while selected.
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
}

// ---- the dialog

CHelpPaneDlg::CHelpPaneDlg() : CXTResizeDialog(IDD, nullptr) { MakePages(); }

// Defined here because the header only forward-declares CHelpTreePage, and unique_ptr needs the
// complete type to delete it. m_pages is declared after m_tree, so the pages go before the tree
// they point to.
CHelpPaneDlg::~CHelpPaneDlg() = default;

// OnInitDialog runs inside Create, so the children and the stored state are already in place when
// Create returns.
BOOL CHelpPaneDlg::CreatePane(CWnd* pParent) {
  if (!Create(IDD, pParent)) return FALSE;
  // The pane takes the window as its child; the pages keep talking to the frame.
  SetOwner(pParent);
  return TRUE;
}

// Gives null for a kind out of range, including the -1 of KindOfTab, and for every kind once
// WM_DESTROY has cleared the pages. Callers test the result.
CHelpTreePage* CHelpPaneDlg::GetPage(int nKind) const {
  return nKind >= 0 && nKind < int(m_pages.size()) ? m_pages[nKind].get() : nullptr;
}

int CHelpPaneDlg::TabOfKind(int nKind) const {
  if (nKind < 0 || nKind >= kPageCount) return -1;
  // An empty list means that all kinds have tabs, so kind and tab numbers are equal.
  if (m_arrKinds.empty()) return nKind;
  // Tabs follow page order; only the listed kinds have one.
  int tab = 0;
  // The order of the list and duplicates in it do not matter. With {4, 1}, kind 1 is tab 0, kind 4
  // is tab 1 and kind 2 gives -1.
  for (int k = 0; k < kPageCount; k++) {
    if (std::find(m_arrKinds.begin(), m_arrKinds.end(), k) == m_arrKinds.end()) continue;
    if (k == nKind) return tab;
    ++tab;
  }
  return -1;
}

// Searches for the kind whose tab is nTab. The nTab >= 0 test matters because TabOfKind gives -1
// for an unlisted kind, which would otherwise match a tab control with no selection.
int CHelpPaneDlg::KindOfTab(int nTab) const {
  for (int k = 0; k < kPageCount; k++)
    if (TabOfKind(k) == nTab && nTab >= 0) return k;
  return -1;
}

// Once the control exists its own selection counts, since a click on a tab does not update m_nTab.
int CHelpPaneDlg::CurrentTabIndex() const { return m_tabs.m_hWnd ? m_tabs.GetCurSel() : m_nTab; }

// Setting the selection from code sends no TCN_SELCHANGE, so callers must fill the tree
// themselves.
void CHelpPaneDlg::SetCurTab(int nTab) {
  m_nTab = nTab;
  if (m_tabs.m_hWnd) m_tabs.SetCurSel(nTab);
}

int CHelpPaneDlg::TabCount() const {
  int n = 0;
  for (int k = 0; k < kPageCount; k++) n += TabOfKind(k) >= 0;
  return n;
}

CHelpTreePage* CHelpPaneDlg::GetCurrentPage() const {
  if (!m_bTabsShown) return TabOfKind(kHelpMenuKind) >= 0 ? GetPage(kHelpMenuKind) : nullptr;
  return GetPage(KindOfTab(CurrentTabIndex()));
}

BOOL CHelpPaneDlg::CreateChildren() {
  const CRect none(0, 0, 0, 0);
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER | TCS_BUTTONS | TCS_FLATBUTTONS, none, this, kTabs))
    return FALSE;
  if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_SHOWSELALWAYS | TVS_LINESATROOT, none, this, kTree))
    return FALSE;
  m_tips.Create(this);
  if (!m_arrow.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_CENTER, none, this, kArrowButton)) return FALSE;
  m_arrow.m_nDirection = 2;
  m_tabs.SetExtendedStyle(0, TCS_EX_FLATSEPARATORS);
  // WM_DESTROY clears the pages, so a window made again on the same object needs new ones.
  if (m_pages.empty()) MakePages();
  return TRUE;
}

// The push order is the kind numbering: GetPage indexes by it, and the menu page must stand at
// kHelpMenuKind. A new page needs kPageCount raised as well.
void CHelpPaneDlg::MakePages() {
  m_pages.clear();
  m_pages.push_back(std::make_unique<CHelpListIDPage>());
  m_pages.push_back(std::make_unique<CHelpSymbolTreePage>());
  m_pages.push_back(std::make_unique<CHelpIndicatorPage>());
  m_pages.push_back(std::make_unique<CHelpFavoritePage>());
  m_pages.push_back(std::make_unique<CHelpMenuPage>());
  for (int k = 0; k < kPageCount; k++) {
    m_pages[k]->m_nImage = k;
    m_pages[k]->SetTree(&m_tree);
  }
}

BOOL CHelpPaneDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  if (!CreateChildren()) {
    CZephLog log;
    log(4).Write("CHelpPaneDlg::OnInitDialog - the tabs, tree or arrow button could not be made");
    return FALSE;
  }
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_hWnd);
  // Remembered so that WM_DESTROY takes the window off the list only if it was put there.
  m_bRegistered = g_pStockMgr != nullptr;
  // Fonts, tabs and images come before Layout, which measures the height of the first tab to place
  // the tree.
  ApplyFonts();
  // The tabs, their selection and the tree as the calls before the window left them.
  InsertTabs();
  m_tabs.SetCurSel(m_nTab);
  if (GetPage(m_nTreeKind)) FillTreeWith(m_nTreeKind);
  MakeImageLists();
  Layout();
  return TRUE;
}

void CHelpPaneDlg::MakeImageLists() {
  // Pixels of this grey become transparent when the bitmaps are added with it as the mask colour.
  const COLORREF grey = RGB(192, 192, 192);
  if (!m_treeImages.GetSafeHandle() && m_treeImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4)) {
    CBitmap bmp;
    if (bmp.LoadBitmap(kTreeBitmap)) m_treeImages.Add(&bmp, grey);
  }
  if (m_treeImages.GetSafeHandle()) m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
  BOOL tabLoaded = FALSE;
  if (!m_tabImages.GetSafeHandle() && m_tabImages.Create(32, 16, ILC_COLOR24 | ILC_MASK, 0, 4)) {
    CBitmap bmp;
    if (bmp.LoadBitmap(kTabBitmap)) tabLoaded = m_tabImages.Add(&bmp, grey) >= 0;
  }
  if (tabLoaded && m_treeImages.GetImageCount() > 0) m_tabs.SetImageList(&m_tabImages);
}

// Deleting the items loses the selection, so both callers set it afterwards. Appending in rising
// kind order is what keeps the strip in step with TabOfKind.
void CHelpPaneDlg::InsertTabs() {
  if (m_pages.empty() || !m_tabs.m_hWnd) return;
  m_tabs.DeleteAllItems();
  m_tabs.SetToolTips(&m_tips);
  m_tips.Activate(TRUE);
  m_tabs.SetMinTabWidth(1);
  for (int k = 0; k < kPageCount; k++)
    if (TabOfKind(k) >= 0) m_pages[k]->InsertTab(&m_tabs, m_tabs.GetItemCount());
  m_tabs.SetPadding(CSize(2, 4));
}

void CHelpPaneDlg::BuildTabs() {
  if (m_pages.empty()) return;
  InsertTabs();
  // If the current kind has no tab, the first tab is used and m_nKind is left alone. With kinds
  // {1, 3} and m_nKind 4, tab 0 is selected and the tree gets page 1 while tabs are shown.
  int tab = TabOfKind(m_nKind);
  if (tab < 0) tab = 0;
  SetCurTab(tab);
  const int kind = m_bTabsShown ? KindOfTab(tab) : kHelpMenuKind;
  if (GetPage(kind)) FillTreeWith(kind);
}

void CHelpPaneDlg::FillTreeWith(int nKind) {
  CHelpTreePage* page = GetPage(nKind);
  if (!page) return;
  // Recorded before the window test, so a fill asked for too early is done by OnInitDialog.
  m_nTreeKind = nKind;
  if (!m_tree.m_hWnd) return;
  m_tree.SetRedraw(FALSE);
  // Clearing the selection first keeps the control from moving it from item to item, with a notice
  // each time, while the items are deleted.
  m_tree.SelectItem(NULL);
  m_tree.DeleteAllItems();
  // ToggleFolder reads this kind to decide whether closing a folder keeps or discards its
  // children.
  m_tree.m_nKind = nKind;
  page->FillTree(&m_tree);
  m_tree.SetRedraw(TRUE);
  m_tree.Invalidate();
}

void CHelpPaneDlg::SetTabKinds(const std::vector<int>& kinds) {
  if (kinds == m_arrKinds) return;
  m_arrKinds = kinds;
  BuildTabs();
  RefreshToolTips();
}

void CHelpPaneDlg::SelectKind(int nKind) {
  const BOOL wasCurrent = m_nKind == nKind;
  m_nKind = nKind;
  const int tab = TabOfKind(nKind);
  // Nothing is refilled when the kind is already current and its tab selected, so the folders the
  // user opened stay open.
  if (wasCurrent && tab >= 0 && CurrentTabIndex() == tab) return;
  if (tab >= 0) SetCurTab(tab);
  // A kind without a tab is only recorded: the selected tab stays and its page is filled again.
  // With the tabs hidden the menu page is used whatever the kind.
  const int kind = m_bTabsShown ? KindOfTab(CurrentTabIndex()) : kHelpMenuKind;
  if (GetPage(kind)) FillTreeWith(kind);
}

void CHelpPaneDlg::ShowTabs(BOOL bShow) {
  m_bTabsShown = bShow;
  Layout();
}

void CHelpPaneDlg::ShowPane(BOOL bShow) {
  // Shown without activation, so the pane does not take the focus from the window in use.
  if (m_hWnd) ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Changes only the flag and the arrow, which points right when collapsed and left otherwise. The
// width is changed by the pane manager, called from OnCommand.
void CHelpPaneDlg::SetCollapsed(BOOL bCollapsed) {
  m_bCollapsed = bCollapsed;
  m_arrow.m_nDirection = bCollapsed ? 3 : 2;
  if (m_arrow.m_hWnd) m_arrow.Invalidate();
  if (m_hWnd) Invalidate();
}

void CHelpPaneDlg::ResetPages() {
  for (auto& page : m_pages) page->Reset();
}

void CHelpPaneDlg::ApplyFonts() {
  if (!m_hWnd) return;
  CFont* pFont = GetFont();
  if (!pFont) pFont = CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
  if (m_tree.m_hWnd) {
    m_tree.SetFont(pFont, FALSE);
    // 5 pixels more than the font's own height, however often the fonts are applied.
    static constexpr int kExtra = 5;
    // The natural height is read only once. If it is 16, every call sets 21; reading it again each
    // time would give 21, then 26.
    if (m_nTreeItemHeight <= 0) m_nTreeItemHeight = m_tree.GetItemHeight();
    m_tree.SetItemHeight(SHORT(m_nTreeItemHeight + kExtra));
  }
  if (m_tabs.m_hWnd) {
    CFont* tabFont = pFont;
    CFontRef* ref = nullptr;
    if (CFontMgr2* fonts = GetFontMgr2(); fonts && fonts->GetFontRef(fonts->GetTextFace(), 15, FALSE, &ref) && ref)
      tabFont = ref->GetFont();
    m_tabs.SetFont(tabFont ? tabFont : pFont, FALSE);
  }
  if (m_arrow.m_hWnd) m_arrow.SetFont(pFont, FALSE);
}

void CHelpPaneDlg::Layout() {
  if (!m_hWnd || !m_tabs.m_hWnd || IsIconic()) return;
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) return;
  const int L = client.left, T = client.top, R = client.right, B = client.bottom, M = (T + B) / 2;
  // The button is a strip 10 wide at the right edge, up to 40 high and centred. A client of 200 by
  // 300 puts it at (190, 130).
  m_arrow.SetWindowPos(NULL, R - 10, std::max(T, M - 20), 10, std::min(B, M + 20) - std::max(T, M - 20),
                       SWP_NOZORDER | SWP_NOACTIVATE);
  CRect content(L, 5, std::max(L, R - 10), B);
  // Two pixels of margin, unless that passes the right edge. In a client only 10 wide the content
  // is empty, so tabs and tree are hidden and just the arrow remains.
  content.left = L + 2 < content.right ? L + 2 : content.right;
  int tabHeight = 0;
  if (m_bTabsShown) {
    if (content.IsRectEmpty()) {
      m_tabs.ShowWindow(SW_HIDE);
    } else {
      m_tabs.SetWindowPos(NULL, content.left, content.top, content.Width(), content.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    CRect first;
    // With no tab to measure, 30 stands in for the height.
    tabHeight = m_tabs.GetItemCount() > 0 && m_tabs.GetItemRect(0, &first) ? first.Height() : 30;
  } else {
    m_tabs.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  }
  // The tab control fills the whole content area and the tree lies over it, below the tabs. With
  // 200 by 300 and tabs 22 high, the tree runs from (2, 32) to (190, 300).
  CRect rcTree(content.left, content.top + tabHeight + 5, content.right, content.bottom);
  if (rcTree.top > rcTree.bottom) rcTree.top = rcTree.bottom;
  m_tree.SetWindowPos(&wndTop, rcTree.left, rcTree.top, rcTree.Width(), rcTree.Height(),
                      SWP_NOACTIVATE | (rcTree.IsRectEmpty() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
  RefreshToolTips();
}

void CHelpPaneDlg::RefreshToolTips() {
  if (!m_tips.m_hWnd || !m_tabs.m_hWnd) return;
  // Tips are removed for all pages, not just the listed kinds, so a page that has lost its tab
  // leaves none behind.
  for (auto& page : m_pages) page->RemoveToolTip(&m_tabs, &m_tips);
  for (int k = 0; k < int(m_pages.size()); k++)
    if (int tab = TabOfKind(k); tab >= 0) m_pages[k]->UpdateToolTip(&m_tabs, &m_tips, tab);
}

int CHelpPaneDlg::HandleMenuCommand(UINT nCmd, LPCSTR lpszText) {
  CHelpTreePage* menu = GetPage(kHelpMenuKind);
  if (!menu) return 0;
  switch (nCmd) {
    case 0:
      if (m_bTabsShown) {
        if (m_nKind != kHelpMenuKind) {
          const int tab = TabOfKind(kHelpMenuKind);
          // Without a menu tab the text is not passed on, and the current kind stays as it was.
          if (tab < 0) return 1;
          m_nKind = kHelpMenuKind;
          SetCurTab(tab);
          // The tree shows the menu held so far; a new text replaces it below.
          FillTreeWith(kHelpMenuKind);
        }
      } else if (m_nKind != kHelpMenuKind) {
        m_nKind = kHelpMenuKind;
        FillTreeWith(kHelpMenuKind);
      }
      return menu->HandleMenuCommand(0, lpszText);
    case 1:
      // While tabs are shown, an item code reaches the menu page only if the menu is the current
      // kind.
      if (m_bTabsShown && m_nKind != kHelpMenuKind) return 1;
      return menu->HandleMenuCommand(1, lpszText);
    case 2:
      if (m_bTabsShown) {
        const int kind = KindOfTab(CurrentTabIndex());
        if (kind < 0) return 1;
        // Leaving the menu refills the selected tab's page. Kinds 2 and 4 keep what the tree
        // holds.
        if (kind != 2 && kind != kHelpMenuKind) FillTreeWith(kind);
        return 1;
      }
      m_tree.DeleteAllItems();
      // With the tabs hidden the emptied tree takes the last listed kind: {0, 3} gives 3, and an
      // empty list gives 4.
      m_tree.m_nKind = m_arrKinds.empty() ? kPageCount - 1 : m_arrKinds.back();
      return menu->HandleMenuCommand(2, lpszText);
    default: return menu->HandleMenuCommand(nCmd, lpszText);
  }
}

void CHelpPaneDlg::SaveState(CRegConfig* pReg, LPCSTR lpszSection) {
  if (!pReg) return;
  // Can be -1 when the tabs are hidden and the menu kind is not listed; LoadState ignores a number
  // out of range.
  const int mode = m_bTabsShown ? CurrentTabIndex() : TabOfKind(kHelpMenuKind);
  pReg->Save(lpszSection, "szLumoHelpMode", mode);
  CString kinds;
  for (size_t i = 0; i < m_arrKinds.size(); i++) {
    CString n;
    n.Format(i ? ",%d" : "%d", m_arrKinds[i]);
    kinds += n;
  }
  CString state;
  // Three fields: tabs shown, kinds, current kind. Kinds {0, 3} with 3 current give "1:0,3:3", and
  // an empty list gives "1::3".
  state.Format("%s:%s:%d", m_bTabsShown ? "1" : "0", (LPCSTR)kinds, m_nKind);
  pReg->Save(lpszSection, "szLumoHelpState", state);
  if (m_pManager) pReg->Save(lpszSection, "szLumoHelpDocType", m_pManager->GetHelpMode());
}

void CHelpPaneDlg::LoadState(CRegConfig* pReg, LPCSTR lpszSection) {
  if (!pReg) return;
  const int tab = pReg->Load(lpszSection, "szLumoHelpMode", 0);
  // This tab number decides only when no state string is stored. Otherwise BuildTabs below selects
  // the tab from the stored kind.
  if (tab >= 0 && tab < TabCount()) SetCurTab(tab);
  const CString state = pReg->Load(lpszSection, "szLumoHelpState", "");
  if (state.IsEmpty()) {
    const int kind = KindOfTab(CurrentTabIndex());
    if (GetPage(kind)) FillTreeWith(kind);
    return;
  }
  CStringArray fields;
  // Split by hand so that empty fields survive: "1::3" must give "1", "" and "3", or the kind
  // would be read as the list. There is always at least one field, so fields[0] is valid.
  for (int start = 0;;) {
    const int colon = state.Find(':', start);
    fields.Add(colon < 0 ? state.Mid(start) : state.Mid(start, colon - start));
    if (colon < 0) break;
    start = colon + 1;
  }
  m_bTabsShown = fields[0].CompareNoCase("1") == 0;
  std::vector<int> kinds;
  if (fields.GetSize() > 1) {
    const CString list = fields[1];
    for (int start = 0; start < list.GetLength();) {
      int comma = list.Find(',', start);
      if (comma < 0) comma = list.GetLength();
      const CString n = list.Mid(start, comma - start);
      // Empty entries are skipped, so "0,,3" gives {0, 3}. Numbers outside the page kinds may
      // enter the list, but TabOfKind never gives them a tab.
      if (!n.IsEmpty()) kinds.push_back(int(strtoul(n, nullptr, 10)));
      start = comma + 1;
    }
  }
  m_arrKinds = kinds;
  if (fields.GetSize() > 2) m_nKind = atoi(fields[2]);
  BuildTabs();
  Layout();
}

BOOL CHelpPaneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kArrowButton) {
    // Flipped first, so the call below passes the new state: 0 to collapse, 1 to restore. Without
    // a manager only the arrow turns.
    SetCollapsed(!m_bCollapsed);
    // Collapse to the remembered narrow width, or restore.
    if (m_pManager) m_pManager->CollapsePane(CLumoPaneMgr::kHelpPaneId, m_bCollapsed ? 0 : 1, -1);
    Invalidate();
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CHelpPaneDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    // A change of selection counts only while the strip is visible.
    if (m_tabs.IsWindowVisible()) {
      m_nKind = KindOfTab(m_tabs.GetCurSel());
      if (m_pManager) m_pManager->RememberHelpKind(m_nKind);
      FillTreeWith(m_nKind);
    }
    *pResult = 0;
    return TRUE;
  }
  if (hdr && hdr->idFrom == kTree) {
    CHelpTreePage* page = GetCurrentPage();
    HelpTreeContext ctx{&m_tree, GetOwner(), reinterpret_cast<NMTREEVIEWA*>(lParam), pResult};
    if (page) switch (hdr->code) {
        case TVN_SELCHANGEDA: page->OnSelChanged(&ctx); break;
        case TVN_SELCHANGINGA: page->OnSelChanging(&ctx); break;
        case TVN_ITEMEXPANDINGA: page->OnItemExpanding(&ctx); break;
        case TVN_ITEMEXPANDEDA: page->OnItemExpanded(&ctx); break;
        // A click notice carries just an NMHDR, so the pointer cast to NMTREEVIEWA must not reach
        // the page.
        case NM_CLICK: ctx.pNotify = nullptr; page->OnClick(&ctx); break;
        case NM_RCLICK: ctx.pNotify = nullptr; page->OnRClick(&ctx); break;
        default: return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
      }
    // Selection and expansion always go ahead.
    *pResult = 0;
    return TRUE;
  }
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CHelpPaneDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER + 100:    // data notice
    case WM_USER + 110: {  // service notice
      if (!m_tabs.m_hWnd) return 0;
      CHelpTreePage* page = GetCurrentPage();
      // Only the current page hears these notices, and its answer in result goes back to the
      // sender.
      if (!page) return 0;
      LRESULT result = 0;
      HelpTreeContext ctx{&m_tree, GetOwner(), nullptr, &result};
      if (message == WM_USER + 100) page->OnDataNotify(&ctx, wParam, lParam);
      else page->OnServiceNotify(&ctx, wParam, lParam);
      return result;
    }
    case WM_SIZE: {
      const LRESULT r = CXTResizeDialog::WindowProc(message, wParam, lParam);
      // Runs after the base class, so the placement made here is the final one. Minimised and zero
      // sizes are skipped.
      if (wParam != SIZE_MINIMIZED && LOWORD(lParam) && HIWORD(lParam)) Layout();
      return r;
    }
    case WM_SETFOCUS:
      // Focus moves on to the tree so that the arrow keys work at once, but only if an item is
      // selected.
      if (m_tree.m_hWnd && m_tree.GetSelectedItem()) {
        m_tree.SetFocus();
        return 0;
      }
      break;
    case WM_DESTROY:
      // The window is taken off the list while its handle is still valid. The manager is tested
      // again because it may be gone by now.
      if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
      m_bRegistered = FALSE;
      m_pages.clear();
      break;
    default: break;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}
