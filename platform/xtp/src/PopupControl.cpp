// The toolkit's popup window, its items and its paint manager.
#include <algorithm>

#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"
#include "XTPPopupControl.h"
#include "XtpDiag.h"

namespace {

const char kPopupClass[] = "XTPPopupControl";

// The class is registered once per module; later popups find it and succeed at once. DefWindowProc
// is enough here because MFC subclasses the window as CreateEx makes it.
BOOL RegisterPopupClass() {
  WNDCLASSA wc{};
  if (::GetClassInfoA(AfxGetInstanceHandle(), kPopupClass, &wc)) return TRUE;
  // With this style the second press of a double click arrives as WM_LBUTTONDBLCLK, which the
  // message map does not handle, so a double click on an item reports one click.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
  wc.lpszClassName = kPopupClass;
  return ::RegisterClassA(&wc) != 0;
}

// Draws inside rc, so a frame adds nothing to an item's size.
void Frame(CDC* pDC, const CRect& rc, COLORREF clr) {
  pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clr);
  pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
  pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
  pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
}

}  // namespace

// ---- paint manager

CXTPPopupPaintManager::CXTPPopupPaintManager(XTPPopupPaintTheme theme) : m_theme(theme) { RefreshMetrics(); }

// Runs from the constructor, so a manager has fonts and colours before its first use. The font is
// copied from the program's paint manager at this moment; a later SetFontHandle there shows only
// after another call.
void CXTPPopupPaintManager::RefreshMetrics() {
  // The old fonts must go first, since the CFont objects are reused and can hold only one handle
  // each.
  m_fntText.DeleteObject();
  m_fntTextBold.DeleteObject();
  LOGFONTA lf{};
  XTPPaintManager()->GetRegularFont()->GetLogFont(&lf);
  m_fntText.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  m_fntTextBold.CreateFontIndirect(&lf);
  m_clrText = GetXtremeColor(COLOR_BTNTEXT);
  // A default for the themes; of the cases below only Office 2003 replaces it.
  m_clrButtonBorder = GetXtremeColor(COLOR_HIGHLIGHT);
  switch (m_theme) {
    case xtpPopupThemeOffice2000:
      // Two equal colours make DrawBackground use a solid fill instead of a gradient.
      m_clrBackground[0] = m_clrBackground[1] = GetXtremeColor(COLOR_BTNFACE);
      m_clrFrame = GetXtremeColor(COLOR_BTNSHADOW);
      m_clrButtonSelected = GetXtremeColor(COLOR_BTNHIGHLIGHT);
      m_clrButtonPressed = GetXtremeColor(COLOR_BTNSHADOW);
      break;
    case xtpPopupThemeOfficeXP:
      m_clrBackground[0] = m_clrBackground[1] = GetXtremeColor(COLOR_WINDOW);
      m_clrFrame = GetXtremeColor(COLOR_BTNSHADOW);
      m_clrButtonSelected = RGB(193, 210, 238);
      m_clrButtonPressed = RGB(152, 181, 226);
      break;
    case xtpPopupThemeOffice2003:
      m_clrBackground[0] = RGB(227, 239, 255);
      m_clrBackground[1] = RGB(135, 173, 228);
      m_clrFrame = RGB(0, 45, 150);
      m_clrButtonSelected = RGB(255, 238, 194);
      m_clrButtonPressed = RGB(254, 128, 62);
      m_clrButtonBorder = RGB(0, 0, 128);
      break;
    case xtpPopupThemeMSN:
    // A custom theme starts from the MSN palette.
    case xtpPopupThemeCustom:
      m_clrBackground[0] = RGB(255, 255, 255);
      m_clrBackground[1] = RGB(204, 220, 245);
      m_clrFrame = RGB(102, 137, 196);
      m_clrButtonSelected = RGB(229, 237, 250);
      m_clrButtonPressed = RGB(176, 198, 236);
      break;
  }
}

void CXTPPopupPaintManager::DrawBackground(CDC* pDC, CXTPPopupControl*, CRect rcClient) {
  if (m_clrBackground[0] == m_clrBackground[1])
    pDC->FillSolidRect(&rcClient, m_clrBackground[0]);
  else
    CXTPDrawHelpers::GradientFill(pDC, &rcClient, m_clrBackground[0], m_clrBackground[1], FALSE);
  // Comes after the fill, which would otherwise cover the frame.
  Frame(pDC, rcClient, m_clrFrame);
}

// An item's own font wins outright: IsBold counts only when the manager's font is used.
CFont* CXTPPopupPaintManager::GetItemFont(CXTPPopupItem* pItem) {
  if (HFONT own = pItem->GetFont()) return CFont::FromHandle(own);
  return pItem->IsBold() ? &m_fntTextBold : &m_fntText;
}

// Paints in layers: own background, own border, button highlight, icon, caption. Each later layer
// covers the earlier ones, so a hot button hides the item's own background colour.
void CXTPPopupPaintManager::DrawItem(CDC* pDC, CXTPPopupItem* pItem) {
  CRect rc = pItem->GetRect();
  if (pItem->GetBackgroundColor() != COLORREF_NULL) pDC->FillSolidRect(&rc, pItem->GetBackgroundColor());
  if (pItem->GetBorderColor() != COLORREF_NULL) Frame(pDC, rc, pItem->GetBorderColor());
  if (pItem->IsButton() && (pItem->IsHot() || pItem->IsPressed())) {
    // A pressed item is usually hot as well, so pressed is tested first.
    pDC->FillSolidRect(&rc, pItem->IsPressed() ? m_clrButtonPressed : m_clrButtonSelected);
    Frame(pDC, rc, m_clrButtonBorder);
  }
  if (HICON hIcon = pItem->GetIcon()) {
    // The icon sits at the top left in its measured size. The caption is laid out in the whole
    // rectangle, not beside the icon.
    const CSize sz = pItem->GetIconSize();
    ::DrawIconEx(pDC->GetSafeHdc(), rc.left, rc.top, hIcon, sz.cx, sz.cy, 0, NULL, DI_NORMAL);
  }
  const CString caption = pItem->GetCaption();
  if (caption.IsEmpty()) return;
  CFont* pFont = GetItemFont(pItem);
  // A hot link is underlined: the same face with the underline set.
  CFont underline;
  if (pItem->IsHyperLink() && pItem->IsHot()) {
    LOGFONTA lf{};
    pFont->GetLogFont(&lf);
    if (pItem->IsBold() && !pItem->GetFont()) lf.lfWeight = FW_BOLD;
    lf.lfUnderline = TRUE;
    if (underline.CreateFontIndirect(&lf)) pFont = &underline;
  }
  CFont* pOld = pDC->SelectObject(pFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pItem->GetTextColor() != COLORREF_NULL ? pItem->GetTextColor() : m_clrText);
  UINT format = pItem->GetTextAlignment() | DT_NOPREFIX;
  // Without word wrap the text is kept to one line and a caption too wide for the item ends in
  // dots.
  if (!(format & DT_WORDBREAK)) format |= DT_SINGLELINE | DT_END_ELLIPSIS;
  pDC->DrawText(caption, &rc, format);
  // The old font goes back before the local underlined font is destroyed, because a GDI font must
  // not be deleted while selected.
  pDC->SelectObject(pOld);
}

// ---- items

CXTPPopupItem::CXTPPopupItem(LPCRECT rcItem, LPCSTR lpszCaption, COLORREF clrBackground, COLORREF clrBorder)
    : m_rcItem(rcItem ? CRect(*rcItem) : CRect(0, 0, 0, 0)),
      m_strCaption(lpszCaption ? lpszCaption : ""),
      m_clrBackground(clrBackground),
      m_clrBorder(clrBorder) {}

CXTPPopupItem::~CXTPPopupItem() {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

// Makes a private copy from the description of hFont, so the caller keeps its handle. A null or
// invalid handle leaves the item without a font of its own, and GetItemFont falls back to the
// manager's.
void CXTPPopupItem::SetFont(HFONT hFont) {
  m_font.DeleteObject();
  LOGFONTA lf{};
  if (hFont && ::GetObjectA(hFont, sizeof lf, &lf)) m_font.CreateFontIndirect(&lf);
}

// Keeps a copy of the icon, so the caller still owns hIcon. Null removes the icon and counts as
// success; an invalid handle also leaves the item without one but returns FALSE.
BOOL CXTPPopupItem::SetIcon(HICON hIcon) {
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  m_hIcon = NULL;
  m_szIcon = CSize(0, 0);
  if (!hIcon) return TRUE;
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) {
    zxtp::diag::kPopup.Error("CXTPPopupItem::SetIcon: no such icon");
    return FALSE;
  }
  BITMAP bm{};
  HBITMAP measured = info.hbmColor ? info.hbmColor : info.hbmMask;
  ::GetObjectA(measured, sizeof bm, &bm);
  // An icon without a colour bitmap keeps its two masks stacked in one bitmap of double height: 32
  // by 64 means an icon of 32 by 32.
  m_szIcon = CSize(bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
  // GetIconInfo creates both bitmaps for the caller, so they would leak if not deleted here.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  m_hIcon = ::CopyIcon(hIcon);
  // The rectangle grows to hold the icon but does not shrink: with left 10, right 20 and an icon
  // 32 wide, right becomes 42, while a right of 80 stays.
  m_rcItem.right = std::max<LONG>(m_rcItem.right, m_rcItem.left + m_szIcon.cx);
  m_rcItem.bottom = std::max<LONG>(m_rcItem.bottom, m_rcItem.top + m_szIcon.cy);
  return m_hIcon != NULL;
}

// Hot and pressed are not stored in the item but asked of the control, so at most one item is hot
// at a time. An item outside a popup is neither.
BOOL CXTPPopupItem::IsHot() const { return m_pControl && m_pControl->GetHotItem() == this; }
BOOL CXTPPopupItem::IsPressed() const { return m_pControl && m_pControl->GetPressedItem() == this; }

namespace {

// The text's extent in the item's font: a screen DC when the popup has no window yet.
CSize MeasureText(CXTPPopupItem* pItem, CXTPPopupPaintManager* pPaint, UINT format, int width) {
  HDC screen = ::GetDC(NULL);
  CDC dc;
  dc.Attach(::CreateCompatibleDC(screen));
  ::ReleaseDC(NULL, screen);
  CFont* pOld = dc.SelectObject(pPaint->GetItemFont(pItem));
  // DT_CALCRECT draws nothing and rewrites rc. With word wrap the given width sets where lines
  // break and the height grows; on a single line the width grows to fit the text.
  CRect rc(0, 0, width, 0);
  dc.DrawText(pItem->GetCaption(), &rc, format | DT_CALCRECT | DT_NOPREFIX);
  dc.SelectObject(pOld);
  ::DeleteDC(dc.Detach());
  return CSize(rc.Width(), rc.Height());
}

}  // namespace

// Sets the bottom edge from the caption or the icon, whichever is taller: text of 26 and an icon
// of 32 give 32. A wrapping caption is measured at the present width, so the width must be settled
// first.
int CXTPPopupItem::CalculateHeight() {
  // Stands in for an item that has not been added to a popup yet.
  CXTPPopupPaintManager fallback;
  CXTPPopupPaintManager* pPaint = m_pControl ? m_pControl->GetPaintManager() : &fallback;
  // Only wrapping and horizontal alignment are kept for measuring; other bits in m_nAlign are
  // dropped.
  UINT format = m_nAlign & (DT_WORDBREAK | DT_LEFT | DT_CENTER | DT_RIGHT);
  if (!(format & DT_WORDBREAK)) format |= DT_SINGLELINE;
  const int height = m_strCaption.IsEmpty() ? 0 : MeasureText(this, pPaint, format, m_rcItem.Width()).cy;
  m_rcItem.bottom = m_rcItem.top + std::max<int>(height, m_szIcon.cy);
  return m_rcItem.Height();
}

// Measures the caption on one line even if the item wraps, so calling this on a wrapping item sets
// it to its unwrapped width.
int CXTPPopupItem::CalculateWidth() {
  CXTPPopupPaintManager fallback;
  CXTPPopupPaintManager* pPaint = m_pControl ? m_pControl->GetPaintManager() : &fallback;
  const int width = m_strCaption.IsEmpty() ? 0 : MeasureText(this, pPaint, DT_SINGLELINE, 0).cx;
  m_rcItem.right = m_rcItem.left + std::max<int>(width, m_szIcon.cx);
  return m_rcItem.Width();
}

void CXTPPopupItem::RedrawControl() {
  if (m_pControl && ::IsWindow(m_pControl->m_hWnd)) m_pControl->InvalidateRect(&m_rcItem, FALSE);
}

// ---- the control

BEGIN_MESSAGE_MAP(CXTPPopupControl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEACTIVATE()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CXTPPopupControl::CXTPPopupControl() = default;

// Made on first use, so the theme can be chosen beforehand without building fonts twice.
CXTPPopupPaintManager* CXTPPopupControl::GetPaintManager() const {
  if (!m_pPaintManager) m_pPaintManager = std::make_unique<CXTPPopupPaintManager>(m_theme);
  return m_pPaintManager.get();
}

CXTPPopupControl::~CXTPPopupControl() {
  // A popup deleted while shown goes without telling (its owner is deleting it).
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

// The popup owns the item from here on and deletes it on removal; the returned pointer is just for
// the caller's convenience. Items added later are drawn over earlier ones.
CXTPPopupItem* CXTPPopupControl::AddItem(CXTPPopupItem* pItem) {
  if (!pItem) return nullptr;
  pItem->m_pControl = this;
  m_items.emplace_back(pItem);
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
  return pItem;
}

void CXTPPopupControl::RemoveItem(CXTPPopupItem* pItem) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [pItem](const auto& p) { return p.get() == pItem; });
  if (it == m_items.end()) return;
  // The hot and pressed pointers do not own the item, so they are cleared before erase deletes it;
  // otherwise the next mouse message would use a dead item.
  if (m_pHot == pItem) m_pHot = nullptr;
  if (m_pPressed == pItem) m_pPressed = nullptr;
  m_items.erase(it);
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

void CXTPPopupControl::RemoveAllItems() {
  m_pHot = m_pPressed = nullptr;
  m_items.clear();
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

CXTPPopupItem* CXTPPopupControl::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[nIndex].get() : nullptr;
}

// Goes from last to first, the reverse of the drawing order, so that of overlapping items the one
// on top is hit. Items that are not clickable are looked through.
CXTPPopupItem* CXTPPopupControl::HitTest(CPoint pt) const {
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if ((*it)->IsClickable() && (*it)->GetRect().PtInRect(pt)) return it->get();
  return nullptr;
}

// Deletes the present manager, including one handed over through the other overload.
void CXTPPopupControl::SetTheme(XTPPopupPaintTheme theme) {
  m_theme = theme;
  m_pPaintManager = std::make_unique<CXTPPopupPaintManager>(theme);
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

// Takes ownership of the manager. Null is ignored and the present one stays; m_theme is not
// changed.
void CXTPPopupControl::SetTheme(CXTPPopupPaintManager* pPaintManager) {
  if (!pPaintManager) return;
  m_pPaintManager.reset(pPaintManager);
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

// The position is the popup's bottom right corner, and (-1, -1) stands for the corner of the work
// area. With a work area ending at (1920, 1040) and a size of 200 by 100 the result is (1720, 940,
// 1920, 1040).
CRect CXTPPopupControl::GetPopupRect() const {
  CPoint pos = m_ptPopup;
  if (pos == CPoint(-1, -1)) {
    RECT work{0, 0, 0, 0};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    pos = CPoint(work.right, work.bottom);
  }
  return CRect(pos.x - m_szPopup.cx, pos.y - m_szPopup.cy, pos.x, pos.y);
}

BOOL CXTPPopupControl::Create(CWnd* pParentWnd) {
  // Set even if the window already exists, so a later call can redirect the notifications.
  if (pParentWnd) m_hNotify = pParentWnd->GetSafeHwnd();
  if (::IsWindow(m_hWnd)) return TRUE;
  if (!RegisterPopupClass()) {
    zxtp::diag::kPopup.Error("CXTPPopupControl::Create: the window class was not registered (%lu)",
                             (unsigned long)::GetLastError());
    return FALSE;
  }
  // Topmost, off the taskbar, never activated; owned by the parent so that it goes with it.
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPopupClass, "", WS_POPUP, GetPopupRect(),
                CWnd::FromHandle(m_hNotify), 0)) {
    zxtp::diag::kPopup.Error("CXTPPopupControl::Create: the window was not made (%lu)",
                             (unsigned long)::GetLastError());
    return FALSE;
  }
  return TRUE;
}

BOOL CXTPPopupControl::Show(CWnd* pParent) {
  if (pParent) m_hNotify = pParent->GetSafeHwnd();
  if (!Create(pParent)) return FALSE;
  // A popup shown again may still have a timer running from its last showing, which could hide it
  // too soon.
  for (UINT_PTR id : {kTimerExpanding, kTimerShow, kTimerCollapsing}) KillTimer(id);
  const CRect rc = GetPopupRect();
  SetWindowPos(&CWnd::wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNOACTIVATE);
  Invalidate(FALSE);
  // Without animation this passes straight on to the show state, so the owner can hear of both
  // states before Show returns.
  OnExpanding(TRUE);
  return TRUE;
}

// Does nothing when the popup is already collapsing or closed, so repeated calls do not restart
// the wait.
void CXTPPopupControl::Hide() {
  if (m_state == xtpPopupStateExpanding || m_state == xtpPopupStateShow) OnCollapsing();
}

void CXTPPopupControl::Close() {
  if (::IsWindow(m_hWnd)) {
    for (UINT_PTR id : {kTimerExpanding, kTimerShow, kTimerCollapsing}) KillTimer(id);
    // Tells PostNcDestroy, which runs inside DestroyWindow, to leave the state alone. If it set
    // the closed state itself, SetPopupState below would see no change and the owner would not be
    // told.
    m_bClosing = TRUE;
    DestroyWindow();
    m_bClosing = FALSE;
  }
  m_pHot = m_pPressed = nullptr;
  m_bTracking = FALSE;
  // Last: the owner may delete the popup when it hears it closed.
  SetPopupState(xtpPopupStateClosed);
}

void CXTPPopupControl::OnExpanding(BOOL) {
  SetPopupState(xtpPopupStateExpanding);
  UpdateState(TRUE);
}

void CXTPPopupControl::OnShow() {
  SetPopupState(xtpPopupStateShow);
  UpdateState();
}

void CXTPPopupControl::OnCollapsing() {
  SetPopupState(xtpPopupStateCollapsing);
  UpdateState();
}

// The state is stored before the owner is told, so its handler sees the new value. Setting the
// same state again sends nothing.
void CXTPPopupControl::SetPopupState(XTPPopupState state) {
  if (m_state == state) return;
  m_state = state;
  Notify(XTP_PCN_STATECHANGED, reinterpret_cast<LPARAM>(this));
}

// Starts whatever leads out of the current state. It reads m_state afresh because the owner may
// have hidden or closed the popup while being notified; after a close the window is gone and
// nothing is started.
void CXTPPopupControl::UpdateState(BOOL) {
  if (!::IsWindow(m_hWnd)) return;
  // Animation is a single wait of m_nAnimateDelay before the next state; without it the step is
  // taken at once.
  const BOOL animated = m_animation != xtpPopupAnimationNone && m_nAnimateDelay > 0;
  switch (m_state) {
    case xtpPopupStateExpanding:
      if (animated)
        SetTimer(kTimerExpanding, m_nAnimateDelay, nullptr);
      else
        OnShow();
      break;
    case xtpPopupStateShow:
      // A delay of 0 starts no timer, so the popup stays until Hide or Close is called.
      if (m_nShowDelay > 0) SetTimer(kTimerShow, m_nShowDelay, nullptr);
      break;
    case xtpPopupStateCollapsing:
      // A popup nobody can see has nothing to wait for and closes at once.
      if (animated && IsWindowVisible())
        SetTimer(kTimerCollapsing, m_nAnimateDelay, nullptr);
      else
        Close();
      break;
    case xtpPopupStateClosed:
      break;
  }
}

LRESULT CXTPPopupControl::Notify(WPARAM wParam, LPARAM lParam) {
  if (!m_hNotify || !::IsWindow(m_hNotify)) return 0;
  // SendMessage returns only when the owner has handled the message, so the owner's code runs in
  // the middle of the calling method.
  return ::SendMessageA(m_hNotify, WM_XTP_POPUPCONTROLNOTIFY, wParam, lParam);
}

void CXTPPopupControl::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerExpanding:
      // Windows timers repeat, so each is stopped on its first tick to act once.
      KillTimer(kTimerExpanding);
      // A tick already in the queue survives KillTimer, so the state is checked before acting on
      // it.
      if (m_state == xtpPopupStateExpanding) OnShow();
      break;
    case kTimerShow:
      KillTimer(kTimerShow);
      if (m_state != xtpPopupStateShow || m_nShowDelay == 0) break;
      // Not while the user looks at it with the mouse: the next period.
      if (m_bTracking)
        SetTimer(kTimerShow, m_nShowDelay, nullptr);
      else
        OnCollapsing();
      break;
    case kTimerCollapsing:
      KillTimer(kTimerCollapsing);
      if (m_state == xtpPopupStateCollapsing) Close();
      break;
    default:
      CWnd::OnTimer(nIDEvent);
  }
}

// Also works without a window, using the set popup size in place of the client area.
void CXTPPopupControl::DrawPopup(CDC* pDC) {
  CRect rc(0, 0, m_szPopup.cx, m_szPopup.cy);
  if (::IsWindow(m_hWnd)) GetClientRect(&rc);
  CXTPPopupPaintManager* paint = GetPaintManager();
  paint->DrawBackground(pDC, this, rc);
  for (auto& item : m_items) paint->DrawItem(pDC, item.get());
}

void CXTPPopupControl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // Drawn whole off screen, then copied: no flicker of the stacked items.
  CDC mem;
  mem.Attach(::CreateCompatibleDC(dc.GetSafeHdc()));
  CBitmap bmp;
  // Made from the window's DC, as a new memory DC holds a monochrome bitmap and would give no
  // colours. The minimum of 1 covers an empty client area.
  bmp.Attach(::CreateCompatibleBitmap(dc.GetSafeHdc(), std::max(1, rc.Width()), std::max(1, rc.Height())));
  CBitmap* pOld = mem.SelectObject(&bmp);
  DrawPopup(&mem);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // Takes the bitmap out of the DC before both are deleted.
  mem.SelectObject(pOld);
  ::DeleteDC(mem.Detach());
}

// Reports the background as erased; OnPaint covers the whole client area anyway.
BOOL CXTPPopupControl::OnEraseBkgnd(CDC*) { return TRUE; }

// The click is still delivered, but the user's active window keeps the focus.
int CXTPPopupControl::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void CXTPPopupControl::OnMouseMove(UINT, CPoint point) {
  // Leave tracking ends with each WM_MOUSELEAVE, so it is requested again on the first move after
  // one. OnTimer also reads the flag to see whether the mouse is over the popup.
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&tme);
  }
  // The mouse brings a collapsing popup back.
  if (m_state == xtpPopupStateCollapsing) {
    KillTimer(kTimerCollapsing);
    // Starts the full show delay over again.
    OnShow();
  }
  CXTPPopupItem* hot = HitTest(point);
  if (hot != m_pHot) {
    // Redrawing only invalidates, so by the time OnPaint runs m_pHot is already the new item and
    // both are painted correctly.
    if (m_pHot) m_pHot->RedrawControl();
    m_pHot = hot;
    if (m_pHot) m_pHot->RedrawControl();
    ::SetCursor(::LoadCursorA(NULL, hot ? IDC_HAND : IDC_ARROW));
  }
}

LRESULT CXTPPopupControl::OnMouseLeave(WPARAM, LPARAM) {
  m_bTracking = FALSE;
  if (m_pHot) {
    m_pHot->RedrawControl();
    m_pHot = nullptr;
  }
  return 0;
}

// The capture brings the release here even if the mouse has left the popup. A press on no
// clickable item takes no capture.
void CXTPPopupControl::OnLButtonDown(UINT, CPoint point) {
  m_pPressed = HitTest(point);
  if (!m_pPressed) return;
  m_pPressed->RedrawControl();
  SetCapture();
}

void CXTPPopupControl::OnLButtonUp(UINT, CPoint point) {
  // Kept in a local because ReleaseCapture sends WM_CAPTURECHANGED at once, and OnCaptureChanged
  // would treat a press still recorded as cancelled.
  CXTPPopupItem* pressed = m_pPressed;
  CXTPPopupItem* under = HitTest(point);
  m_pPressed = nullptr;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (pressed) pressed->RedrawControl();
  // A click is a press and a release on the same item; a release alone (the
  // press went elsewhere) clicks nothing.
  if (pressed && pressed == under) OnClick(pressed);
}

void CXTPPopupControl::OnClick(CXTPPopupItem* pItem) {
  // Last: the owner may close and delete the popup.
  Notify(XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(pItem));
}

// Reached with a pressed item when something else takes the capture in mid-press; the press is
// dropped, so a later release is no click.
void CXTPPopupControl::OnCaptureChanged(CWnd*) {
  if (!m_pPressed) return;
  m_pPressed->RedrawControl();
  m_pPressed = nullptr;
}

// Does not delete the object: the popup's memory stays with its owner, which can call Show again
// to make a new window.
void CXTPPopupControl::PostNcDestroy() {
  // The window went without Close (its owner was destroyed): the state follows, untold.
  if (!m_bClosing && m_state != xtpPopupStateClosed) {
    m_pHot = m_pPressed = nullptr;
    m_bTracking = FALSE;
    m_state = xtpPopupStateClosed;
  }
}
