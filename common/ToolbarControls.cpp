/*
 * Draws a picture pop-up, sizes and registers combo lists, shows tips over list rows too wide to
 * read, and rebuilds a UI font or menu bar on request. The picture control owns one image object,
 * and both its size and its drawing follow that image. In the tip list, mouse moves decide whether
 * the row under the pointer needs a tip, and a timer takes the tip away once the pointer has left.
 * CreateListBox makes the tip window, so it must run before tracking can show anything.
 */
#include "ToolbarControls.h"

#include <algorithm>
#include <cstring>

#include <XTPCommandBars.h>
#include <XTPPaintManager.h>
#include <XTPToolBar.h>

#include "FontMgr2.h"
#include "ZephLog.h"
#include "zephCommon.h"

IMPLEMENT_DYNCREATE(CImagePopupControl, CXTPControlPopup)
IMPLEMENT_DYNCREATE(CZephControlTipComboBoxList, CXTPControlComboBoxList)

namespace {

CZephLog theLog;

// Registers the list's window (an empty list when it has none) as a filter pop-up.
void RegisterFilterPopup(CXTPControlComboBoxList* pList) {
  CPtrList windows;
  if (pList && pList->m_hWnd) windows.AddTail(pList->m_hWnd);
  zephSetFilterPopupHwnd(&windows, 0);
}

}  // namespace

// ---- image pop-up

CImagePopupControl::~CImagePopupControl() { delete m_pImage; }

int CImagePopupControl::SetImage(int cx, int cy, UINT nID) {
  HMODULE hModule = AfxGetResourceHandle();
  if (CXTPImageManagerIcon::IsAlphaBitmapResource(hModule, MAKEINTRESOURCEA(nID))) {
    HBITMAP hbm = CXTPImageManagerIcon::LoadAlphaBitmap(nID);
    if (!hbm) return 0;
    CXTPImageManagerIcon* pImage = CXTPImageManagerIcon::FromAlphaBitmap(nID, hbm);
    ::DeleteObject(hbm);
    if (!pImage) return 0;
    // The old image goes only now, so a failed load above leaves the control drawing what it had.
    delete m_pImage;
    m_pImage = pImage;
    return 1;
  }
  CBitmap bmp;
  if (!bmp.LoadBitmap(nID)) {
    theLog(8).Write("CImagePopupControl::SetImage - no bitmap %u", nID);
    return 0;
  }
  HICON hIcon = CXTPTransparentBitmap(HBITMAP(bmp.GetSafeHandle())).ConvertToIcon();
  if (!hIcon) return 0;
  // The icon object draws it in cx by cy.
  HICON hSized = ::CopyIcon(hIcon);
  ::DestroyIcon(hIcon);
  if (!hSized) return 0;
  delete m_pImage;
  m_pImage = new CXTPImageManagerIcon(nID, hSized, cx, cy);
  return 1;
}

CSize CImagePopupControl::GetSize(CDC* pDC) {
  if (m_pImage) return CSize(m_pImage->GetWidth() + 4, m_pImage->GetHeight() + 4);
  return GetPaintManager()->GetControlSize(this, pDC);
}

void CImagePopupControl::Draw(CDC* pDC) {
  GetPaintManager()->DrawControl(pDC, this);
  if (!m_pImage) return;
  CRect rc = GetRect();
  // GetSize adds 4 to each dimension, which gives this left margin of 2; the height is centred, so
  // a 16-high image in a 24-high control starts 4 below the top.
  CPoint pt(rc.left + 2, rc.top + (rc.Height() - m_pImage->GetHeight()) / 2);
  GetPaintManager()->DrawImage(pDC, pt, CSize(m_pImage->GetWidth(), m_pImage->GetHeight()), m_pImage,
                               GetSelected(), FALSE, GetEnabled(), GetChecked(), GetPopuped());
}

void CImagePopupControl::Copy(CXTPControl* pControl, BOOL bRecursive) {
  CXTPControlPopup::Copy(pControl, bRecursive);
  auto* pFrom = dynamic_cast<CImagePopupControl*>(pControl);
  // A source of another class or without an image leaves the present image alone. Copying from
  // itself must stop here too, or the delete below would free the image about to be read.
  if (!pFrom || pFrom == this || !pFrom->m_pImage) return;
  delete m_pImage;
  m_pImage = new CXTPImageManagerIcon(pFrom->m_pImage->GetID(), ::CopyIcon(pFrom->m_pImage->GetIcon()),
                                      pFrom->m_pImage->GetWidth(), pFrom->m_pImage->GetHeight());
}

// ---- filter combo

BOOL CFilterComboBoxList::Popup(CXTPControlComboBox* pComboBox) {
  if (!BeginPopup(pComboBox)) return FALSE;
  // Counting at least one row lets an empty list open with some height. With a limit of 14, 40
  // items give 14 rows and 3 items give 3.
  const int rows = std::min(m_nMaxRows, std::max(GetCount(), 1));
  EndPopup(GetItemHeight() * rows + 4);
  return TRUE;
}

CFilterComboBox::CFilterComboBox() {
  SetDropDownListStyle(FALSE);
  RegisterFilterPopup(GetComboList());
}

void CFilterComboBox::SetMaxVisibleItems(int n) {
  if (n < 13 || n > 16) return;
  auto* pList = new CFilterComboBoxList(n);
  if (CXTPControlComboBoxList* pOld = GetComboList()) {
    pList->SetCommandBars(pOld->GetCommandBars());
    pList->SetWidth(pOld->GetWidth());
  }
  SetComboList(pList);
  // The window must exist before registering, because RegisterFilterPopup passes on an empty list
  // when there is no handle.
  pList->CreateListBox();
  RegisterFilterPopup(pList);
}

// ---- combo with tips

CZephControlTipComboBoxList::~CZephControlTipComboBoxList() {
  // The tip is owned by the list's window and may already have been destroyed with it, hence the
  // IsWindow test.
  if (m_hWndTip && ::IsWindow(m_hWndTip)) {
    Track(FALSE);
    ::DestroyWindow(m_hWndTip);
  }
}

BOOL CZephControlTipComboBoxList::CreateListBox() {
  if (!CXTPControlComboBoxList::CreateListBox()) return FALSE;
  if (m_hWndTip) return TRUE;
  m_hWndTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, NULL, AfxGetInstanceHandle(),
                                NULL);
  if (!m_hWndTip) {
    theLog(8).Write("CZephControlTipComboBoxList::CreateListBox - no tooltip window");
    DestroyWindow();
    return FALSE;
  }
  m_ti = TOOLINFOA{};
  m_ti.cbSize = sizeof(m_ti);
  // A tracking tip appears and moves only on command, through Track and TTM_TRACKPOSITION. The
  // transparent flag passes its mouse messages on to the list, whose row it covers.
  m_ti.uFlags = TTF_TRACK | TTF_TRANSPARENT;
  m_ti.hwnd = m_hWnd;
  m_ti.lpszText = const_cast<LPSTR>("");
  ::SendMessageA(m_hWndTip, TTM_SETMAXTIPWIDTH, 0, 0x7FFF);
  ::SendMessageA(m_hWndTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&m_ti));
  ::SendMessageA(m_hWndTip, TTM_SETTIPBKCOLOR, ::GetSysColor(COLOR_HIGHLIGHT), 0);
  ::SendMessageA(m_hWndTip, TTM_SETTIPTEXTCOLOR, ::GetSysColor(COLOR_HIGHLIGHTTEXT), 0);
  RECT margin{0, 0, 0, -3};
  ::SendMessageA(m_hWndTip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
  ::SendMessageA(m_hWndTip, WM_SETFONT, ::SendMessageA(m_hWnd, WM_GETFONT, 0, 0), FALSE);
  ::SetWindowLongA(m_hWndTip, GWL_STYLE, ::GetWindowLongA(m_hWndTip, GWL_STYLE) & ~WS_BORDER);
  return TRUE;
}

void CZephControlTipComboBoxList::Track(BOOL bActive) {
  if (m_hWndTip) ::SendMessageA(m_hWndTip, TTM_TRACKACTIVATE, bActive, reinterpret_cast<LPARAM>(&m_ti));
}

void CZephControlTipComboBoxList::OnMouseMove(CPoint point) {
  CRect rcClient;
  GetClientRect(&rcClient);
  LRESULT hit = ::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  // A nonzero high word means the point is outside the client area; the low word is then just the
  // nearest item and must not get a tip.
  if (!rcClient.PtInRect(point) || HIWORD(hit) != 0) {
    Track(FALSE);
    return;
  }
  const int nItem = int(LOWORD(hit));
  CString text;
  GetText(nItem, text);
  CRect rc;
  ::SendMessageA(m_hWnd, LB_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(&rc));
  ClientToScreen(&rc);
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
  const int cx = dc.GetTextExtent(text).cx;
  dc.SelectObject(pOld);
  // Three pixels of the row are not counted as room for text: in a row 100 wide, text of 97 hides
  // the tip and 98 shows it.
  if (cx <= rc.Width() - 3) {
    Track(FALSE);
    return;
  }
  // m_ti is sent again by later calls, so the text it points at has to live in a member, not in
  // the local string.
  m_strTip = text;
  m_ti.lpszText = const_cast<LPSTR>(LPCSTR(m_strTip));
  ::SendMessageA(m_hWndTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&m_ti));
  ::SendMessageA(m_hWndTip, TTM_TRACKPOSITION, 0, MAKELPARAM(rc.left, rc.top));
  Track(TRUE);
  ::SetWindowPos(m_hWndTip, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  // The list gets no mouse move once the pointer has left, so the timer polls for that. Setting
  // the same id again restarts the timer instead of adding another.
  SetTimer(kTipTimer, kTipTimerMs, NULL);
}

void CZephControlTipComboBoxList::OnTipTimer() {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CRect rc;
  GetClientRect(&rc);
  // The style test also ends the tip when the list was hidden under a pointer that did not move.
  if (!rc.PtInRect(pt) || !(GetStyle() & WS_VISIBLE)) {
    KillTimer(kTipTimer);
    Track(FALSE);
  }
}

LRESULT CZephControlTipComboBoxList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
  if (message == WM_TIMER && wParam == kTipTimer) {
    OnTipTimer();
    return 0;
  }
  return CXTPControlComboBoxList::WindowProc(message, wParam, lParam);
}

// ---- routines

void AdjustDropDownWidth(CXTPControlComboBox* pCombo, CDC* pDC, BOOL bScrollBar, int nMinWidth) {
  if (!pCombo || !pDC) return;
  int w = nMinWidth;
  for (int i = 0; i < pCombo->GetCount(); i++) w = std::max(w, int(pDC->GetTextExtent(pCombo->GetListText(i)).cx));
  if (pCombo->ShowsCaption()) {
    CString caption = pCombo->GetCaption();
    CXTPPaintManager::StripMnemonics(caption);
    w += pDC->GetTextExtent(caption).cx + 2;
  } else {
    w += 2;
  }
  // With rows of 80 and 120, nMinWidth 100 and no caption shown, w is 122. A combo 90 wide then
  // gets a drop-down of 124, or of 122 plus the thumb width with a scroll bar.
  if (w > 0 && pCombo->GetWidth() < w) {
    pCombo->SetDropDownWidth(bScrollBar ? w + ::GetSystemMetrics(SM_CXHTHUMB) : w + 2);
    if (bScrollBar) pCombo->SetWidth(pCombo->GetDropDownWidth());
  } else if (pCombo->GetWidth() != pCombo->GetDropDownWidth()) {
    pCombo->SetDropDownWidth(pCombo->GetWidth());
  }
}

BOOL IsComboListOpen(CXTPControlComboBox* pCombo) {
  CXTPControlComboBoxList* pList = pCombo ? pCombo->GetComboList() : nullptr;
  return pList && pList->m_hWnd && pList->IsTrackingMode();
}

int CreateUiFont9(CFont* pFont) {
  if (!pFont) return 0;
  // CreateFontIndirect needs an object with no font attached, so a repeated call first frees the
  // earlier font.
  pFont->DeleteObject();
  LOGFONTA lf{};
  CString face = GetFontMgr2() ? GetFontMgr2()->GetSystemFontFace() : CString();
  strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  HDC screen = ::GetDC(NULL);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  // A negative height asks for character height, not cell height. At 96 dpi, (864 + 36) / 72 gives
  // 12, so the height is -12.
  lf.lfHeight = -((9 * dpi + 36) / 72);  // MulDiv's rounding
  ::ReleaseDC(NULL, screen);
  lf.lfWidth = 0;
  pFont->CreateFontIndirect(&lf);
  return 1;
}

BOOL ReloadMenuBar(CXTPMenuBar* pMenuBar) {
  if (!pMenuBar) return FALSE;
  CMenu menu;
  if (!menu.LoadMenu(pMenuBar->GetCurrentMenuID())) {
    theLog(8).Write("ReloadMenuBar - menu %u does not load", pMenuBar->GetCurrentMenuID());
    return FALSE;
  }
  BOOL bResult = pMenuBar->LoadMenu(&menu, TRUE);
  menu.DestroyMenu();
  return bResult;
}
