// The standard control classes: owner-draw reflection, text getters, CWaitCursor
// and AfxMessageBox.
#include <cstdio>

#include "afxwin.h"
#include "zwin/Utf8.h"
#include "AfxDiag.h"

// Gives the standard controls their owner-draw routing and text getters, and adds the wait cursor
// and message boxes. Windows sends owner-draw messages to the parent; the two AfxReflect functions
// pass them to a menu object or back to the control. There OnChildNotify turns them into virtual
// calls such as DrawItem, and leaves other messages to CWnd. The default DrawItem of the button,
// list box and combo box logs an error, so owner-drawn classes have to override it.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Finds the CMenu object (permanent) that holds item nID, below hMenu.
CMenu* FindOwnerDrawMenu(HMENU hMenu, UINT nID) {
  // Also covers a null tracking menu or a window without a menu bar.
  if (!hMenu || !::IsMenu(hMenu)) return nullptr;
  int n = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < n; i++) {
    HMENU hSub = ::GetSubMenu(hMenu, i);
    if (hSub) {
      // A null from a submenu does not end the search; the items after it are still tried.
      if (CMenu* p = FindOwnerDrawMenu(hSub, nID)) return p;
    } else if (::GetMenuItemID(hMenu, i) == nID) {
      // Null if the menu holding the item has no permanent CMenu, in which case nobody can measure
      // it.
      return CMenu::FromHandlePermanent(hMenu);
    }
  }
  return nullptr;
}

}  // namespace

HMENU AfxTrackingMenu();  // Menu.cpp

BOOL AFXAPI AfxReflectOwnerDraw(CWnd*, int, LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS) return FALSE;
  if (lpDIS->CtlType == ODT_MENU) {
    // For a menu, hwndItem carries the menu handle, so no search by item is needed as it is when
    // measuring.
    CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDIS->hwndItem));
    if (!pMenu) return FALSE;
    pMenu->DrawItem(lpDIS);
    return TRUE;
  }
  // FALSE tells the caller that the control did not take the message.
  return CWnd::ReflectLastMsg(lpDIS->hwndItem);
}

BOOL AFXAPI AfxReflectOwnerMeasure(CWnd* pParent, int, LPMEASUREITEMSTRUCT lpMIS) {
  if (!lpMIS) return FALSE;
  if (lpMIS->CtlType == ODT_MENU) {
    // WM_MEASUREITEM names the item but not its menu. The menu being tracked is searched first,
    // then the window's menu bar, so a pop-up's item wins over a menu bar item with the same ID.
    CMenu* pMenu = FindOwnerDrawMenu(AfxTrackingMenu(), lpMIS->itemID);
    if (!pMenu) pMenu = FindOwnerDrawMenu(::GetMenu(pParent->m_hWnd), lpMIS->itemID);
    if (!pMenu) return FALSE;
    pMenu->MeasureItem(lpMIS);
    return TRUE;
  }
  // The measure structure has no window handle either, just the control ID, so the control is
  // looked up among the parent's children.
  HWND hWndCtrl = ::GetDlgItem(pParent->m_hWnd, (int)lpMIS->CtlID);
  return hWndCtrl && CWnd::ReflectLastMsg(hWndCtrl);
}

// ---- owner-draw controls: the parent's messages come back as the virtuals ----

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  // TRUE is the reply Windows expects for a handled WM_DRAWITEM; the return value separately stops
  // further handling.
  if (pResult) *pResult = TRUE;
  return TRUE;
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {
  // An owner-drawn button must say how it looks.
  zafx::diag::kWnd.Error("CButton: owner-drawn button %d has no DrawItem", GetDlgCtrlID());
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}

// Copies one line and returns its length in characters. EM_GETLINE adds no terminating null, so
// the caller must go by the returned count.
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
  if (nMaxLength < 2) return 0;  // the first WORD holds the buffer size
  *(WORD*)lpszBuffer = (WORD)nMaxLength;
  return (int)SendMessage(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  // Asking for the length first sizes the buffer exactly. LB_ERR means there is no such item, and
  // the caller then gets an empty string.
  int nLen = GetTextLen(nIndex);
  if (nLen == LB_ERR) {
    rString.Empty();
    return;
  }
  GetText(nIndex, rString.GetBuffer(nLen + 1));
  // Sets the string's length from the terminating null that the control wrote.
  rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  // The reply packs two values: 0x00010004 means item 4 is nearest and the point lies outside the
  // client area.
  DWORD dw = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  bOutside = HIWORD(dw) != 0;
  return LOWORD(dw);
}

namespace {

// The owner-draw messages reflected to a list or combo box: the control draws, measures,
// compares and deletes its own items. False for any other message.
template <class Control>
bool ReflectOwnerDraw(Control& c, UINT message, LPARAM lParam, LRESULT* pResult) {
  // TRUE serves as the answer for drawing, measuring and deleting; a comparison replaces it with
  // its sort order.
  LRESULT result = TRUE;
  switch (message) {
    case WM_DRAWITEM: c.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: c.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: result = c.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); break;
    case WM_DELETEITEM: c.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    // Leaves pResult untouched, so the caller can hand the message to CWnd unchanged.
    default: return false;
  }
  if (pResult) *pResult = result;
  return true;
}

}  // namespace

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {
  zafx::diag::kWnd.Error("CListBox: owner-drawn list %d has no DrawItem", GetDlgCtrlID());
}
// Leaves the structure as it came, so the item height already in it stands.
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means equal, so a sorted owner-drawn list gets no useful order until a derived class
// overrides this.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectOwnerDraw(*this, message, lParam, pResult) ? TRUE : CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  int nLen = GetLBTextLen(nIndex);
  // As in the list box, a bad index gives an empty string instead of a negative buffer size.
  if (nLen == CB_ERR) {
    rString.Empty();
    return;
  }
  GetLBText(nIndex, rString.GetBuffer(nLen + 1));
  rString.ReleaseBuffer();
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {
  zafx::diag::kWnd.Error("CComboBox: owner-drawn combo %d has no DrawItem", GetDlgCtrlID());
}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectOwnerDraw(*this, message, lParam, pResult) ? TRUE : CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CWaitCursor ----

CWaitCursor::CWaitCursor() { m_hPrev = ::SetCursor(::LoadCursorA(NULL, IDC_WAIT)); }

// A null m_hPrev means no cursor was set before; the arrow is used then, because setting null
// would make the pointer vanish.
CWaitCursor::~CWaitCursor() { ::SetCursor(m_hPrev ? m_hPrev : ::LoadCursorA(NULL, IDC_ARROW)); }

// Shows the hourglass again after something else has changed the cursor. m_hPrev stays as it is,
// so the destructor still brings back the cursor from before the wait.
void CWaitCursor::Restore() { ::SetCursor(::LoadCursorA(NULL, IDC_WAIT)); }

// ---- message boxes ----

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
  // Owned by the main window's last active pop-up, else by this thread's active window.
  HWND hWndOwner = NULL;
  if (CWnd* pMain = AfxGetMainWnd()) hWndOwner = pMain->m_hWnd;
  // Without a main window, such as early in start-up, the thread's active window stands in.
  if (!hWndOwner) hWndOwner = ::GetActiveWindow();
  while (hWndOwner && (::GetWindowLongA(hWndOwner, GWL_STYLE) & WS_CHILD)) hWndOwner = ::GetParent(hWndOwner);
  // If the main window already has a dialog open, the box belongs to that dialog and appears above
  // it.
  if (hWndOwner) hWndOwner = ::GetLastActivePopup(hWndOwner);
  // An icon is added just when the caller chose none: MB_YESNO alone gets the question mark, while
  // MB_YESNO with MB_ICONSTOP is left alone.
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
      case MB_YESNO:
      case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
      default: break;
    }
  }
  int nResult = ::MessageBoxA(hWndOwner, lpszText ? lpszText : "", AfxGetAppName(), nType);
  // MessageBox returns 0 when it fails, so the text goes to the log and is not lost.
  if (nResult == 0) {
    CString utf8 = zwin::ToUtf8(lpszText ? lpszText : "").c_str();
    zafx::diag::kDialog.Error("AfxMessageBox: the box could not be shown (error %lu): %s", (unsigned long)GetLastError(),
                              (LPCSTR)utf8);
  }
  return nResult;
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  // A missing string still produces a box that names its ID, such as "(string 105)".
  if (!text.LoadString(nIDPrompt)) text.Format("(string %u)", nIDPrompt);
  // A help ID of -1 stands for the prompt's own ID.
  return AfxMessageBox(text, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}
