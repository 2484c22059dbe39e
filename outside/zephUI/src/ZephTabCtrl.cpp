/*
 * A tab strip that draws its own tabs and adds scroll buttons when they don't fit, plus an
 * optional menu listing the tabs. RecalcLayout is the centre: it measures the tabs, picks the
 * first visible one and places the buttons, and both DrawTabs and HitTest rely on the widths it
 * stored. Clicks, scroll buttons and menu choices all go through SetCurSel, which lays out again
 * and then notifies the parent. Separately, GetTagBitmap supplies coloured strips shared by all
 * instances.
 */
#include "ZephTabCtrl.h"

#include <algorithm>

#include <commctrl.h>

#include "StrUtil.h"

// One strip for each pair of scheme and style, made on first request and shared by all tab
// controls.
CBitmap CZephTabCtrl::m_TagBitmap[CZephTabCtrl::kSchemes * CZephTabCtrl::kStyles];

IMPLEMENT_DYNAMIC(CZephTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CZephTabCtrl, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND_RANGE(IDC_SCROLL_FIRST, IDC_SCROLL_NEXT, OnScrollButton)
  ON_BN_CLICKED(IDC_MENU, OnMenuButton)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnTabTipText)
END_MESSAGE_MAP()

namespace {

// The pieces of a tag strip: the current tab's body, the others' body and the
// separators between them (x and width in the strip).
struct Piece {
  int x, width;
  int left, right;  // 0 nothing (the strip's ends), 1 the current tab, 2 another tab
};
// Equal sides make a plain body, different sides a slanted separator. The entry {52, 10, 1, 0} is
// the end of the strip after the current tab. Columns that no piece covers keep the black
// background.
const Piece kPieces[] = {
    {0, 10, 0, 1},  {10, 42, 1, 1}, {52, 10, 1, 0},   {72, 10, 0, 2},  {82, 56, 2, 2},
    {138, 10, 2, 2}, {256, 10, 2, 1}, {308, 10, 1, 2}, {440, 10, 2, 0},
};

// Scales each channel by integer percent and caps it: 120 at 170 percent gives 204, while 170
// would give 289 and becomes 255.
COLORREF Shade(COLORREF c, int percent) {
  auto f = [percent](int v) { return std::clamp(v * percent / 100, 0, 255); };
  return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}

// A tag strip drawn for a scheme and a style: the current tab light, the
// others darker, separators slanting from one to the next.
void MakeTagBitmap(CBitmap& bitmap, int nScheme, int nStyle) {
  static const COLORREF kStyleBase[] = {RGB(90, 120, 170), RGB(70, 140, 90),  RGB(150, 90, 60),
                                        RGB(110, 110, 110), RGB(120, 80, 150), RGB(40, 130, 140)};
  // Schemes count from 1 and brighten the base in steps of 15: scheme 1 is 70 percent, 2 is 85, 3
  // is 100. Style 0 in scheme 1 thus starts from RGB(63, 84, 119).
  const COLORREF base = Shade(kStyleBase[nStyle % 6], 70 + 15 * (nScheme - 1));
  const COLORREF current = Shade(base, 170), other = base, edge = Shade(base, 50), none = RGB(0, 0, 0);
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  bitmap.CreateBitmap(CZephTabCtrl::kTagWidth, CZephTabCtrl::kTagHeight, 1, 32, nullptr);
  CBitmap* pOld = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, CZephTabCtrl::kTagWidth, CZephTabCtrl::kTagHeight, none);
  const int h = CZephTabCtrl::kTagHeight;
  for (const Piece& p : kPieces) {
    auto fill = [&](int side) { return side == 1 ? current : side == 2 ? other : none; };
    if (p.left == p.right) {
      dc.FillSolidRect(p.x, 0, p.width, h, fill(p.left));
      dc.FillSolidRect(p.x, 0, p.width, 1, edge);
      continue;
    }
    // A slant from the bottom left to the top right: left of it the left tab.
    for (int y = 0; y < h; ++y) {
      // For x 52, width 10 and a height of 20, the split runs from 61 in the top row to 52 in the
      // bottom row. It stays below x + width, so the edge pixel falls inside the piece.
      const int split = p.x + (h - 1 - y) * p.width / h;
      dc.FillSolidRect(p.x, y, split - p.x, 1, fill(p.left));
      dc.FillSolidRect(split, y, p.x + p.width - split, 1, fill(p.right));
      dc.SetPixel(split, y, edge);
    }
  }
  // The bitmap must leave this DC before others use it, since a bitmap can be selected into only
  // one DC at a time.
  dc.SelectObject(pOld);
}

}  // namespace

// The index is (scheme - 1) * kStyles + style, with schemes from 1 and styles from 0. The pointer
// refers to the shared array and must not be deleted. If making a strip fails, the next call tries
// again.
CBitmap* CZephTabCtrl::GetTagBitmap(int nIndex) {
  if (nIndex < 0 || nIndex >= kSchemes * kStyles) return nullptr;
  CBitmap& b = m_TagBitmap[nIndex];
  if (!b.GetSafeHandle()) MakeTagBitmap(b, nIndex / kStyles + 1, nIndex % kStyles);
  return b.GetSafeHandle() ? &b : nullptr;
}

CZephTabCtrl::CZephTabCtrl() = default;
CZephTabCtrl::~CZephTabCtrl() = default;

BOOL CZephTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  // Clipping the children keeps the tab painting from running over the buttons.
  return CWnd::Create(NULL, "", dwStyle | WS_CLIPCHILDREN, rect, pParent, nID);
}

int CZephTabCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  static const char* const kCaptions[] = {"|<", "<", ">"};
  // The buttons start hidden and without size; RecalcLayout places and shows them. Their order
  // must match the consecutive command IDs, and a failure here cancels the creation of the whole
  // control.
  for (int i = 0; i < 3; ++i)
    if (!m_btnScroll[i].Create(kCaptions[i], WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, IDC_SCROLL_FIRST + i))
      return -1;
  if (!m_btnMenu.Create("v", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, IDC_MENU)) return -1;
  return 0;
}

int CZephTabCtrl::InsertItem(int nIndex, LPCSTR lpszText) {
  CTabItem item;
  item.strText = lpszText ? lpszText : "";
  // An index out of range appends.
  if (nIndex < 0 || nIndex > GetItemCount()) nIndex = GetItemCount();
  m_items.insert(m_items.begin() + nIndex, item);
  // Keeps the same tab current: with tab 2 current, an insertion at 1 makes it 3. Without a
  // selection, -1 stays -1.
  if (m_nCurTab >= nIndex) ++m_nCurTab;
  OnTabsChanged();
  return nIndex;
}

BOOL CZephTabCtrl::DeleteItem(int nIndex) {
  if (nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nIndex);
  // With tab 2 current, deleting tab 1 gives 1, the same tab as before. Deleting the current tab
  // makes its successor current, or the new last tab if there is none; deleting the only tab gives
  // -1. The parent gets no selection notice for this.
  if (m_nCurTab > nIndex || m_nCurTab >= GetItemCount()) --m_nCurTab;
  if (m_nFirstVisible >= GetItemCount()) m_nFirstVisible = std::max(0, GetItemCount() - 1);
  OnTabsChanged();
  return TRUE;
}

void CZephTabCtrl::DeleteAllItems() {
  m_items.clear();
  m_nCurTab = -1;
  m_nFirstVisible = m_nVisibleCount = 0;
  OnTabsChanged();
}

CString CZephTabCtrl::GetItemText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].strText : CString();
}

BOOL CZephTabCtrl::SetItemText(int nIndex, LPCSTR lpszText) {
  if (nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  m_items[static_cast<size_t>(nIndex)].strText = lpszText ? lpszText : "";
  OnTabsChanged();
  return TRUE;
}

// Returns the previous index, or -1 for a bad index; -1 also comes back when nothing was selected
// before. Passing -1 clears the selection.
int CZephTabCtrl::SetCurSel(int nIndex, BOOL bNotify) {
  if (nIndex < -1 || nIndex >= GetItemCount()) return -1;
  const int nOld = m_nCurTab;
  m_nCurTab = nIndex;
  // Laid out before the notice, so the parent's handler already finds the new state.
  if (m_hWnd) RecalcLayout();
  if (bNotify && nOld != nIndex) Notify(TCN_ZEPH_SELCHANGE);
  return nOld;
}

void CZephTabCtrl::ShowMenuButton(BOOL bShow) {
  m_bShowMenuButton = bShow;
  if (m_hWnd) RecalcLayout();
}

void CZephTabCtrl::SetColorScheme(int nScheme, int nStyle) {
  m_nColorScheme = std::clamp(nScheme, 1, static_cast<int>(kSchemes));
  m_nStyleNo = std::clamp(nStyle, 0, kStyles - 1);
  if (m_hWnd) Invalidate(FALSE);
}

// Sent, not posted: the parent's handler has finished when this returns and may have changed the
// tabs meanwhile.
void CZephTabCtrl::Notify(UINT nCode) {
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

int CZephTabCtrl::MeasureTab(int nTab) {
  CClientDC dc(this);
  return dc.GetTextExtent(GetItemText(nTab)).cx + 8;
}

int CZephTabCtrl::GetButtonsWidth() {
  CRect rc;
  GetClientRect(&rc);
  // Room for three scroll buttons and the menu button, each a square of the strip's height: 20
  // high gives 80.
  return 4 * rc.Height();
}

void CZephTabCtrl::RecalcLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  int needed = 0;
  // Stores each width while summing; HitTest and DrawTabs read it later, so a changed text needs a
  // new layout.
  for (int i = 0; i < GetItemCount(); ++i) needed += (m_items[static_cast<size_t>(i)].nWidth = MeasureTab(i));
  m_bScrolling = HasItems() && needed > rc.Width();
  // Scrolling means that the current tab moves to the left edge; the tabs before it are then
  // reached by the buttons or the menu. No selection counts as tab 0.
  m_nFirstVisible = m_bScrolling ? std::clamp(m_nCurTab, 0, GetItemCount() - 1) : 0;
  // Runs to the last tab, including those beyond the right edge.
  m_nVisibleCount = GetItemCount() - m_nFirstVisible;
  const int s = rc.Height();
  // Placed from right to left: in a strip 300 wide and 20 high, the menu button is at 280 and the
  // scroll buttons at 260, 240 and 220. Without the menu button they move one square to the right.
  int x = rc.right - (m_bShowMenuButton ? s : 0);
  m_btnMenu.ShowWindow(m_bShowMenuButton && HasItems() ? SW_SHOW : SW_HIDE);
  if (m_bShowMenuButton) m_btnMenu.MoveWindow(x, 0, s, s);
  for (int i = 2; i >= 0; --i) {
    x -= s;
    m_btnScroll[i].MoveWindow(x, 0, s, s);
    m_btnScroll[i].ShowWindow(m_bScrolling ? SW_SHOW : SW_HIDE);
  }
  Invalidate(FALSE);
}

// Must walk the tabs just as DrawTabs does, with the same first tab and widths, or clicks would
// land on the wrong tab. A tab's right edge already belongs to the next one.
int CZephTabCtrl::HitTest(CPoint point) {
  int x = 0;
  for (int i = m_nFirstVisible; i < m_nFirstVisible + m_nVisibleCount && i < GetItemCount(); ++i) {
    const int w = m_items[static_cast<size_t>(i)].nWidth;
    if (point.x >= x && point.x < x + w) return i;
    x += w;
  }
  return -1;
}

void CZephTabCtrl::DrawTabs(CDC* pDC, const CRect& rect) {
  pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
  int x = rect.left;
  pDC->SetBkMode(TRANSPARENT);
  for (int i = m_nFirstVisible; i < m_nFirstVisible + m_nVisibleCount && i < GetItemCount(); ++i) {
    CRect tab(x, rect.top, x + m_items[static_cast<size_t>(i)].nWidth, rect.bottom);
    if (i == m_nCurTab) pDC->FillSolidRect(&tab, ::GetSysColor(COLOR_WINDOW));
    pDC->Draw3dRect(&tab, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    pDC->DrawText(GetItemText(i), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    x = tab.right;
  }
}

// The buttons are windows that paint themselves on screen, so for another DC their look is drawn
// by hand. Hidden ones are skipped, and positions are in this control's client coordinates.
void CZephTabCtrl::PrintingScrollControl(CDC* pDC) {
  if (!pDC) return;
  auto draw = [pDC, this](CButton& b) {
    if (!b.m_hWnd || !b.IsWindowVisible()) return;
    CRect rc;
    b.GetWindowRect(&rc);
    ScreenToClient(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    CString text;
    b.GetWindowText(text);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  };
  for (CButton& b : m_btnScroll) draw(b);
  draw(m_btnMenu);
}

void CZephTabCtrl::Print(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  DrawTabs(pDC, rc);
  PrintingScrollControl(pDC);
}

void CZephTabCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void CZephTabCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bitmap;
  if (mem.CreateCompatibleDC(&dc) && bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    CBitmap* pOld = mem.SelectObject(&bitmap);
    CFont* pFont = GetFont();
    // A new memory DC has the system font, so the control's font is selected first.
    CFont* pOldFont = pFont ? mem.SelectObject(pFont) : nullptr;
    DrawTabs(&mem, rc);
    if (pOldFont) mem.SelectObject(pOldFont);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  } else {
    // Without a buffer the tabs are drawn directly, which may flicker but still shows them.
    DrawTabs(&dc, rc);
  }
}

void CZephTabCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  const int nTab = HitTest(point);
  if (nTab >= 0 && nTab != m_nCurTab) SetCurSel(nTab, TRUE);
  CWnd::OnLButtonDown(nFlags, point);
}

void CZephTabCtrl::OnScrollButton(UINT nID) {
  if (!HasItems()) return;
  // The buttons move the selection, and the layout follows it. At either end nTab equals the
  // current tab and nothing is sent; with no selection, each button selects tab 0.
  int nTab = m_nCurTab;
  if (nID == IDC_SCROLL_FIRST) nTab = 0;
  if (nID == IDC_SCROLL_PREV) nTab = std::max(0, m_nCurTab - 1);
  if (nID == IDC_SCROLL_NEXT) nTab = std::min(GetItemCount() - 1, m_nCurTab + 1);
  if (nTab != m_nCurTab) SetCurSel(nTab, TRUE);
}

void CZephTabCtrl::OnMenuButton() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int i = 0; i < GetItemCount(); ++i)
    menu.AppendMenu(MF_STRING | (i == m_nCurTab ? MF_CHECKED : 0), 100 + i, GetMenuEntryText(i));
  menu.AppendMenu(MF_SEPARATOR);
  // Command 99 is the rotation switch and tabs start at 100, so the third tab is 102. A menu
  // closed without a choice returns 0 and matches neither branch below.
  menu.AppendMenu(MF_STRING | (m_bRotating ? MF_CHECKED : 0), 99, CStrUtil::LoadResourceString(52861));
  CRect rc;
  m_btnMenu.GetWindowRect(&rc);
  const UINT nCmd = menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, rc.right, rc.bottom, this);
  if (nCmd == 99) {
    // Switched before the notice, so the parent reads the new state.
    m_bRotating = !m_bRotating;
    Notify(TCN_ZEPH_ROTATE);
  } else if (nCmd >= 100 && static_cast<int>(nCmd) < 100 + GetItemCount()) {
    SetCurSel(static_cast<int>(nCmd) - 100, TRUE);
  }
}

// GetMenuText can supply a different text for the menu; if it declines, the tab's own text is
// used.
CString CZephTabCtrl::GetMenuEntryText(int nTab) {
  CString text;
  if (!GetMenuText(nTab, text)) text = GetItemText(nTab);
  return text;
}

INT_PTR CZephTabCtrl::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  auto* self = const_cast<CZephTabCtrl*>(this);
  const int nTab = self->HitTest(point);
  if (nTab < 0 || nTab >= GetItemCount()) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    // The tab index serves as the tool's ID, so moving to another tab counts as a new tool
    // although the rectangle is the whole strip. The same index comes back as idFrom in
    // OnTabTipText.
    pTI->uId = static_cast<UINT_PTR>(nTab);
    GetClientRect(&pTI->rect);
    // The text is asked for only when the tip is about to show.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    pTI->lParam = 0;
  }
  return nTab;
}

BOOL CZephTabCtrl::OnTabTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR || !GetToolTipText(static_cast<int>(pNMHDR->idFrom), m_strTip)) return FALSE;
  // The tip reads this pointer after the handler returns, so the text lives in a member and not in
  // a local string.
  reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(m_strTip));
  if (pResult) *pResult = 0;
  return TRUE;
}
