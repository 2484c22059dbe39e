/*
 * Implements a tab strip: the manager owns the items and keeps their rectangles and the selection,
 * and the control adds a window, painting and mouse input. A change to the items calls
 * OnItemsChanged, where the control measures the tabs again and invalidates itself.
 * SetSelectedItem asks OnBeforeSelChange, swaps the items' windows and ends in OnSelChanged; the
 * control turns these two hooks into TCN_SELCHANGING and TCN_SELCHANGE for its parent. Painting
 * and hit testing rely on the rectangles from the last Reposition.
 */
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"
#include "XTPTabControl.h"
#include "XtpDiag.h"

IMPLEMENT_DYNAMIC(CXTPTabControl, CWnd)

BEGIN_MESSAGE_MAP(CXTPTabControl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_GETFONT, OnGetFontMsg)
END_MESSAGE_MAP()

// ---- item

void CXTPTabManagerItem::SetCaption(LPCSTR lpszCaption) {
  CString text = lpszCaption ? lpszCaption : "";
  if (text == m_strCaption) return;
  m_strCaption = text;
  if (m_pManager) m_pManager->OnItemsChanged();
}

void CXTPTabManagerItem::SetHandle(HWND hWnd) {
  m_hWnd = hWnd;
  // Placed before it is shown, so the window does not first appear at its old position. A window
  // attached earlier is left as it is.
  if (hWnd && IsSelected() && m_pManager) m_pManager->PlaceItemWindow(this);
  if (hWnd) ::ShowWindow(hWnd, IsSelected() ? SW_SHOW : SW_HIDE);
}

BOOL CXTPTabManagerItem::IsSelected() const { return m_pManager && m_pManager->GetSelectedItem() == this; }

void CXTPTabManagerItem::Select() {
  if (m_pManager) m_pManager->SetSelectedItem(this);
}

// The manager deletes this item, so the object must not be used after the call.
void CXTPTabManagerItem::Remove() {
  if (m_pManager) m_pManager->DeleteItem(m_nIndex);
}

// ---- paint manager

CXTPTabPaintManager::~CXTPTabPaintManager() { FreeFonts(); }

void CXTPTabPaintManager::FreeFonts() {
  for (HFONT* p : {&m_hFont, &m_hFontBold, &m_hFontVert, &m_hFontVertBold}) {
    if (*p) ::DeleteObject(*p);
    *p = NULL;
  }
}

// Takes ownership of each handle it stores and deletes the font it replaces. NULL leaves a slot
// alone. The font already in the slot is ignored, since deleting it would leave a dead handle
// there.
void CXTPTabPaintManager::SetFonts(HFONT hNormal, HFONT hBold, HFONT hVertical, HFONT hBoldVertical) {
  auto put = [](HFONT& slot, HFONT h) {
    if (!h || h == slot) return;
    if (slot) ::DeleteObject(slot);
    slot = h;
  };
  put(m_hFont, hNormal);
  put(m_hFontBold, hBold);
  put(m_hFontVert, hVertical);
  put(m_hFontVertBold, hBoldVertical);
}

// Builds the four fonts from one LOGFONT: the icon title font, or the default GUI font if that is
// switched off or cannot be read. Fonts given earlier through SetFonts are deleted and replaced as
// well.
void CXTPTabPaintManager::RefreshMetrics() {
  LOGFONTA lf{};
  if (!m_bUseStandardFont || !::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0))
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  FreeFonts();
  m_hFont = ::CreateFontIndirectA(&lf);
  LOGFONTA bold = lf;
  bold.lfWeight = FW_BOLD;
  m_hFontBold = ::CreateFontIndirectA(&bold);
  LOGFONTA vert = lf;
  vert.lfEscapement = 2700;
  vert.lfOrientation = 900;
  m_hFontVert = ::CreateFontIndirectA(&vert);
  vert.lfWeight = FW_BOLD;
  m_hFontVertBold = ::CreateFontIndirectA(&vert);
}

// Pressed outranks selected, and selected outranks hot. A custom colour applies when the colour
// set is xtpTabColorCustom and the entry is not COLORREF_NULL; otherwise the theme's colour is
// used.
COLORREF CXTPTabPaintManager::GetItemBackColor(BOOL bSelected, BOOL bHot, BOOL bPressed) const {
  XTP_BUTTON_THEME_COLORS theme = XTPPaintManager()->GetButtonThemeColors();
  auto pick = [](COLORREF custom, COLORREF fallback) { return custom != COLORREF_NULL ? custom : fallback; };
  BOOL bCustom = m_nColorSet == xtpTabColorCustom;
  if (bPressed) return bCustom ? pick(m_colorSet.m_clrButtonPressed, theme.clrPushed) : theme.clrPushed;
  if (bSelected) return bCustom ? pick(m_colorSet.m_clrButtonSelected, theme.clrChecked) : theme.clrChecked;
  if (bHot) return bCustom ? pick(m_colorSet.m_clrButtonHighlighted, theme.clrHighlight) : theme.clrHighlight;
  return bCustom ? pick(m_colorSet.m_clrButtonNormal, theme.clrBackground) : theme.clrBackground;
}

// ---- manager

CXTPTabManagerItem* CXTPTabManager::InsertItem(int nItem, LPCSTR lpszItem, HWND hwndChild, int nImage,
                                               CXTPTabManagerItem* pNewItem) {
  std::unique_ptr<CXTPTabManagerItem> item(pNewItem ? pNewItem : new CXTPTabManagerItem);
  item->m_pManager = this;
  item->m_strCaption = lpszItem ? lpszItem : "";
  item->m_nImage = nImage;
  item->m_hWnd = hwndChild;
  if (nItem < 0 || nItem > GetItemCount()) nItem = GetItemCount();
  CXTPTabManagerItem* p = item.get();
  m_arrItems.insert(m_arrItems.begin() + nItem, std::move(item));
  UpdateIndexes();
  if (hwndChild) ::ShowWindow(hwndChild, SW_HIDE);
  OnItemsChanged();
  return p;
}

void CXTPTabManager::DeleteItem(int nItem) {
  CXTPTabManagerItem* pItem = GetItem(nItem);
  if (!pItem) return;
  // The selection does not move by itself: the owner chooses the next one.
  if (pItem == m_pSelected) m_pSelected = nullptr;
  // Erasing deletes the item, so m_pSelected has to be cleared before this. OnSelChanged is not
  // called, and the item's window is neither hidden nor destroyed here.
  m_arrItems.erase(m_arrItems.begin() + nItem);
  UpdateIndexes();
  OnItemsChanged();
}

void CXTPTabManager::DeleteAllItems() {
  m_pSelected = nullptr;
  m_arrItems.clear();
  OnItemsChanged();
}

CXTPTabManagerItem* CXTPTabManager::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[(size_t)nIndex].get() : nullptr;
}

void CXTPTabManager::UpdateIndexes() {
  for (size_t i = 0; i < m_arrItems.size(); i++) m_arrItems[i]->m_nIndex = (int)i;
}

// Null is accepted and leaves nothing selected. A refusal comes before anything has changed. The
// notification goes out last, when the new selection is set and its window shown.
void CXTPTabManager::SetSelectedItem(CXTPTabManagerItem* pItem) {
  if (pItem == m_pSelected) return;
  if (!OnBeforeSelChange(pItem)) return;
  CXTPTabManagerItem* pOld = m_pSelected;
  m_pSelected = pItem;
  if (pOld && pOld->m_hWnd) ::ShowWindow(pOld->m_hWnd, SW_HIDE);
  if (pItem && pItem->m_hWnd) {
    PlaceItemWindow(pItem);
    ::ShowWindow(pItem->m_hWnd, SW_SHOW);
  }
  OnSelChanged();
}

void CXTPTabManager::OnItemClick(CXTPTabManagerItem* pItem) { SetSelectedItem(pItem); }

CXTPTabManagerItem* CXTPTabManager::HitTest(CPoint point) const {
  for (auto& item : m_arrItems)
    if (item->m_rcItem.PtInRect(point)) return item.get();
  return nullptr;
}

BOOL CXTPTabManager::ShowNavigateButton(XTPTabNavigateButton nButton, BOOL bShow) {
  if (!bShow) return TRUE;
  zxtp::diag::kTab.Unsupported("CXTPTabManager::ShowNavigateButton: navigation button %d is not available", (int)nButton);
  return FALSE;
}

// The caller must have selected the font into hdc, since heights and widths are measured with it.
// If no window belongs to hdc, the client height counts as 0 and the tab height comes from the
// font.
void CXTPTabManager::Reposition(HDC hdc) {
  CRect margin = m_paintManager.GetButtonMargin();
  RECT rcClient{0, 0, 0, 0};
  if (HWND hwnd = ::WindowFromDC(hdc)) ::GetClientRect(hwnd, &rcClient);
  TEXTMETRICA tm{};
  ::GetTextMetricsA(hdc, &tm);
  int cyItem = rcClient.bottom - rcClient.top - margin.top - margin.bottom;
  if (cyItem <= 0) cyItem = tm.tmHeight + 4;
  // With a client area the strip is as high as its font needs.
  if (m_bClientArea) cyItem = tm.tmHeight + 8;
  m_nHeaderHeight = margin.top + cyItem + margin.bottom;
  int x = 0;
  for (auto& item : m_arrItems) {
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(hdc, item->m_strCaption, item->m_strCaption.GetLength(), &size);
    // With side margins of 1, padding of 6 and captions 40 and 30 wide, the tabs span 1 to 53 and
    // 55 to 97.
    x += margin.left;
    item->m_rcItem = CRect(x, margin.top, x + size.cx + 2 * m_nItemPadding, margin.top + cyItem);
    x = item->m_rcItem.right + margin.right;
  }
}

// ---- control

CXTPTabControl::~CXTPTabControl() {
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPTabControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), NULL);
  if (!cls) return FALSE;
  if (!CWnd::Create(cls, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  // Items inserted before the window existed were not measured, because Reposition returns early
  // without one.
  Reposition();
  return TRUE;
}

void CXTPTabControl::SetFont(CFont* pFont, BOOL bRedraw) {
  // With a window, the message makes OnSetFont measure the tabs again; without one the handle is
  // just kept for later. The font is not copied in either case.
  if (m_hWnd) SendMessage(WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : NULL), bRedraw);
  else m_hFont = pFont ? (HFONT)pFont->GetSafeHandle() : NULL;
}

CFont* CXTPTabControl::GetFont() const {
  return m_hFont ? CFont::FromHandle(m_hFont) : XTPPaintManager()->GetRegularFont();
}

LRESULT CXTPTabControl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  m_hFont = (HFONT)wParam;
  Reposition();
  if (lParam) Invalidate(FALSE);
  return 0;
}

LRESULT CXTPTabControl::OnGetFontMsg(WPARAM, LPARAM) { return (LRESULT)GetFont()->GetSafeHandle(); }

void CXTPTabControl::Reposition() {
  if (!m_hWnd) return;
  HDC hdc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(hdc, GetFont()->GetSafeHandle());
  CXTPTabManager::Reposition(hdc);
  ::SelectObject(hdc, old);
  ::ReleaseDC(m_hWnd, hdc);
}

CRect CXTPTabControl::GetClientItemRect() const {
  CRect rc(0, 0, 0, 0);
  if (!m_hWnd) return rc;
  GetClientRect(&rc);
  // The cap keeps the rectangle from turning inverted when the window is lower than its strip: a
  // header of 25 in a client height of 20 gives top 20 and an empty rectangle.
  if (m_bClientArea) rc.top = std::min<LONG>(rc.bottom, m_nHeaderHeight);
  return rc;
}

void CXTPTabControl::PlaceItemWindow(CXTPTabManagerItem* pItem) {
  // The rectangle is in this control's client coordinates, so a window with another parent is not
  // moved.
  if (!m_bClientArea || !m_hWnd || !pItem || !pItem->GetHandle() || ::GetParent(pItem->GetHandle()) != m_hWnd) return;
  const CRect rc = GetClientItemRect();
  ::SetWindowPos(pItem->GetHandle(), NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CXTPTabControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Comes first because it sets m_nHeaderHeight, from which PlaceItemWindow derives its rectangle.
  Reposition();
  PlaceItemWindow(GetSelectedItem());
}

void CXTPTabControl::OnItemsChanged() {
  Reposition();
  if (m_hWnd) Invalidate(FALSE);
}

BOOL CXTPTabControl::OnBeforeSelChange(CXTPTabManagerItem*) {
  if (!m_hWnd) return TRUE;
  NMHDR nm{m_hWnd, (UINT_PTR)GetDlgCtrlID(), (UINT)TCN_SELCHANGING};
  CWnd* pParent = GetParent();
  // A nonzero answer keeps the selection.
  return !pParent || !pParent->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
}

void CXTPTabControl::OnSelChanged() {
  if (!m_hWnd) return;
  Invalidate(FALSE);
  NMHDR nm{m_hWnd, (UINT_PTR)GetDlgCtrlID(), (UINT)TCN_SELCHANGE};
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
}

// OnPaint fills the whole client area, so erasing beforehand would only add flicker.
BOOL CXTPTabControl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPTabControl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CXTPTabManagerItem* pItem = HitTest(point)) {
    OnItemClick(pItem);
    return;
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CXTPTabControl::DrawItem(CDC* pDC, CXTPTabManagerItem* pItem) {
  CRect rc = pItem->GetRect();
  BOOL bSelected = pItem->IsSelected();
  pDC->FillSolidRect(&rc, m_paintManager.GetItemBackColor(bSelected, FALSE, FALSE));
  if (!pItem->IsRibbonStyle() && (bSelected || !m_paintManager.IsFlat())) {
    // A frame on the selected tab (every tab when not flat); a tab at the
    // bottom opens towards the top edge.
    COLORREF clr = GetXtremeColor(COLOR_BTNSHADOW);
    BOOL bBottom = m_paintManager.GetPosition() == xtpTabPositionBottom;
    pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
    pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
    pDC->FillSolidRect(rc.left, bBottom ? rc.bottom - 1 : rc.top, rc.Width(), 1, clr);
  }
  // Opaque text would paint the DC's background colour behind the caption, over the tab's fill.
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetXtremeColor(COLOR_BTNTEXT));
  CString caption = pItem->GetCaption();
  // DT_NOPREFIX draws '&' as a plain character, which agrees with the width measured in
  // Reposition.
  pDC->DrawText(caption, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CXTPTabControl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CXTPBufferDC memDC(&dc, rc);
  memDC.FillSolidRect(&rc, m_paintManager.GetItemBackColor(FALSE, FALSE, FALSE));
  CFont* pOld = memDC.SelectObject(GetFont());
  for (auto& item : m_arrItems) DrawItem(&memDC, item.get());
  memDC.SelectObject(pOld);
}
