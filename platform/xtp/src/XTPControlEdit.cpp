// The edit and combo-box controls of the bars, their edit windows and the
// combo's drop-down list.
#include <algorithm>
#include <vector>

#include "XTPCommandBars.h"
#include "XTPControlComboBox.h"
#include "XTPControlEdit.h"
#include "XTPPaintManager.h"
#include "XTPToolBar.h"
#include "XtpDiag.h"

// The edit windows need only run-time type tests. The controls and the list are DYNCREATE because
// their Clone makes the copy through CreateObject.
IMPLEMENT_DYNAMIC(CXTPControlEditCtrl, CEdit)
IMPLEMENT_DYNAMIC(CXTPControlComboBoxEditCtrl, CXTPControlEditCtrl)
IMPLEMENT_DYNCREATE(CXTPControlEdit, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlComboBox, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlComboBoxList, CXTPCommandBar)

namespace {
// Used when a control has no width of its own.
constexpr int kDefaultEditWidth = 100;
// The click test, the placing of the edit window and the drawing all subtract this width, so they
// have to change together.
constexpr int kDropButtonWidth = 14;

// Makes the edit window of a control inside its bar.
BOOL MakeEditWindow(CXTPControlEditCtrl* pEdit, CXTPControl* pControl, const CString& text, BOOL bReadOnly) {
  CXTPCommandBar* pBar = pControl->GetParent();
  if (!pBar || !pBar->m_hWnd) return FALSE;
  // There is no WS_VISIBLE and the size is zero: the window stays unseen until PlaceEdit gives it
  // a rectangle. Without a bar window there is no parent, and the call fails quietly.
  DWORD style = WS_CHILD | ES_AUTOHSCROLL | (bReadOnly ? ES_READONLY : 0);
  if (!pEdit->CreateEx(0, "EDIT", text, style, CRect(0, 0, 0, 0), pBar, 0)) {
    zxtp::diag::kCommandBar.Error("control %d: the edit window could not be made", pControl->GetID());
    return FALSE;
  }
  pEdit->SetFont(pControl->GetPaintManager()->GetIconFont(), FALSE);
  // Called once the window exists and has its font, so an override can rely on both.
  pEdit->OnCreateWindow();
  return TRUE;
}

void PlaceEdit(CXTPControlEditCtrl* pEdit, CXTPControl* pControl, CRect rc) {
  if (!pEdit || !pEdit->m_hWnd) return;
  if (!pControl->IsVisible() || rc.IsRectEmpty()) {
    pEdit->ShowWindow(SW_HIDE);
    return;
  }
  // Leaves room for the border the control draws itself. A control of 100 by 22 at (0, 0) gets an
  // edit window of 94 by 16 at (3, 3).
  rc.DeflateRect(3, 3);
  pEdit->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void DrawDropArrow(CDC* pDC, CRect rc, COLORREF clr) {
  int cx = rc.left + rc.Width() / 2, cy = rc.top + rc.Height() / 2;
  // Three rows of 5, 3 and 1 pixels form a triangle pointing down. With cx = 16 they cover 14 to
  // 18, 15 to 17, and 16 alone.
  for (int i = 0; i < 3; i++) pDC->FillSolidRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, clr);
}

}  // namespace

// ---- the edit window

BOOL CXTPControlEditCtrl::PreTranslateMessage(MSG* pMsg) {
  // The control is asked about a key here, before the accelerators, and its answer is kept for
  // WindowProc so that one key press is not hooked twice. Clearing it for each message keeps an
  // old answer from being applied to a later key.
  m_nPendingHook = -1;
  if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd || !m_pControl) return CEdit::PreTranslateMessage(pMsg);
  int r = HookKeyOrBar(UINT(pMsg->wParam));
  // Reported as translated, so the key is never dispatched and produces no WM_CHAR.
  if (r == xtpHookKeyHandled) return TRUE;
  m_nPendingHook = r;
  // Both key and lParam are kept, as together they tell WindowProc whether the WM_KEYDOWN it
  // receives is the one answered here.
  m_pendingKey = pMsg->wParam;
  m_pendingData = pMsg->lParam;
  // On to the accelerators of the windows above and the dispatch, which
  // gives it to the edit only while the edit still has the focus.
  if (r == xtpHookKeyPass) return FALSE;
  // The edit's own key: the accelerators of the frame do not see it.
  ::TranslateMessage(pMsg);
  ::DispatchMessageA(pMsg);
  return TRUE;
}

int CXTPControlEditCtrl::HookKey(UINT nChar) { return m_pControl ? m_pControl->OnHookKeyDown(nChar) : 0; }

int CXTPControlEditCtrl::HookKeyOrBar(UINT nChar) {
  int r = HookKey(nChar);
  // The bar gets a say only when the control declined the key. A plain edit control takes Esc
  // itself, so from it only Tab and Enter reach the bar.
  if (r != xtpHookKeyNotHandled || !m_pControl) return r;
  // The bar's special keys: what the control left of Tab, Esc and Enter.
  auto* pBar = dynamic_cast<CXTPToolBar*>(m_pControl->GetParent());
  if (!pBar) return r;
  switch (nChar) {
    case VK_TAB:
      // A negative key state means that Shift is down, which makes Tab go backwards.
      return pBar->ProcessSpecialKey(::GetKeyState(VK_SHIFT) < 0 ? xtpKeyPrev : xtpKeyNext);
    case VK_ESCAPE:
      return pBar->ProcessSpecialKey(xtpKeyEscape);
    case VK_RETURN:
      return pBar->ProcessSpecialKey(xtpKeyReturn);
    default:
      return r;
  }
}

// Reached only for keys that neither the control nor its bar handled or passed on. Enter then runs
// the control's command; any other key goes to the edit.
BOOL CXTPControlEditCtrl::ProcessKey(UINT nChar, LPARAM) {
  if (nChar == VK_RETURN && m_pControl) {
    m_pControl->OnExecute();
    return TRUE;
  }
  return FALSE;
}

void CXTPControlEditCtrl::OnFocusChange(BOOL bGot, HWND hOther) {
  if (!m_pControl) return;
  // The other window is null when no window had the focus before.
  if (bGot) m_pControl->OnSetFocus(hOther ? CWnd::FromHandle(hOther) : nullptr);
  else m_pControl->OnKillFocus();
}

void CXTPControlEditCtrl::OnTextChanged() {
  // Reaches plain edit controls only; for a combo box the cast gives null, and its edit window has
  // its own version.
  if (auto* pEdit = dynamic_cast<CXTPControlEdit*>(m_pControl)) pEdit->OnEditChanged();
}

BOOL CXTPControlEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // MFC offers a child's own notifications to it before the parent sees them. Returning TRUE here
  // keeps EN_CHANGE from going on to the bar.
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == m_hWnd) {
    OnTextChanged();
    return TRUE;
  }
  return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CXTPControlEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      // A key an accelerator took never comes here: the pending answer is for this key only.
      int r = m_nPendingHook >= 0 && m_pendingKey == wParam && m_pendingData == lParam ? m_nPendingHook : -1;
      // The stored answer serves once. If the message did not come through PreTranslateMessage,
      // for instance because it was sent directly, there is none and the hook is asked now.
      m_nPendingHook = -1;
      if (r < 0) r = HookKeyOrBar(UINT(wParam));
      if (r == xtpHookKeyHandled) return 0;
      if (r == xtpHookKeyPass) {
        if (::GetFocus() != m_hWnd) return 0;  // it went on to the window that has the focus now
        break;
      }
      if (ProcessKey(UINT(wParam), lParam)) return 0;
      break;
    }
    case WM_CHAR:
      // Enter and Esc are the bar's keys, not characters of the edit; the
      // character of a key passed on after the focus left is not the edit's either.
      if (wParam == VK_RETURN || wParam == VK_ESCAPE || ::GetFocus() != m_hWnd) return 0;
      break;
    case WM_GETDLGCODE:
      // Asks a dialog's keyboard handling to leave Tab, Enter, Esc and the arrows to this window,
      // so they arrive as WM_KEYDOWN and can be hooked.
      return DLGC_WANTALLKEYS | CEdit::WindowProc(message, wParam, lParam);
    case WM_SETFOCUS: {
      // The control hears of the focus before the edit processes it.
      OnFocusChange(TRUE, reinterpret_cast<HWND>(wParam));
      return CEdit::WindowProc(message, wParam, lParam);
    }
    case WM_KILLFOCUS: {
      // The edit finishes losing the focus first; only then does the control store the text and
      // give up its selection.
      LRESULT res = CEdit::WindowProc(message, wParam, lParam);
      OnFocusChange(FALSE, reinterpret_cast<HWND>(wParam));
      return res;
    }
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// ---- edit control

CXTPControlEdit::CXTPControlEdit() { m_controlType = xtpControlEdit; }

CXTPControlEdit::~CXTPControlEdit() {
  // Destroyed while the object is still complete: once the CWnd destructor runs, the WindowProc of
  // the derived class is no longer called.
  if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->DestroyWindow();
  delete m_pEdit;
}

CXTPControlEditCtrl* CXTPControlEdit::CreateEditControl() { return new CXTPControlEditCtrl; }

// Makes the window on first need. The C++ object may outlive its window, as after OnRemoved, and
// is then used again with the stored text.
BOOL CXTPControlEdit::EnsureEditWindow() {
  if (m_pEdit && m_pEdit->m_hWnd) return TRUE;
  if (!GetParent() || !GetParent()->m_hWnd) return FALSE;
  if (!m_pEdit) m_pEdit = CreateEditControl();
  if (!m_pEdit) return FALSE;
  // Must come before the window is made, because its message handlers work through this pointer.
  m_pEdit->SetControl(this);
  return MakeEditWindow(m_pEdit, this, m_strEditText, m_bReadOnly);
}

CString CXTPControlEdit::GetEditText() const {
  // While the window exists it holds the true text, including what the user is typing. The member
  // is the stored copy for times without a window.
  if (m_pEdit && m_pEdit->m_hWnd) {
    CString s;
    m_pEdit->GetWindowText(s);
    return s;
  }
  return m_strEditText;
}

void CXTPControlEdit::SetEditText(LPCSTR lpszText) {
  // Stored even when a window exists, so the text is there if the window is made again. Null
  // counts as empty text. Setting a single-line edit raises EN_CHANGE, so OnEditChanged runs for
  // this text as well.
  m_strEditText = lpszText ? lpszText : "";
  if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->SetWindowText(m_strEditText);
}

void CXTPControlEdit::SetFocus() {
  if (EnsureEditWindow()) m_pEdit->SetFocus();
}

int CXTPControlEdit::OnHookKeyDown(UINT nChar) {
  if (nChar == VK_ESCAPE) {
    // The bar gives the keyboard back to its site.
    CWnd* pSite = GetParent() ? GetParent()->GetSite() : nullptr;
    if (pSite && pSite->m_hWnd) pSite->SetFocus();
    return xtpHookKeyHandled;
  }
  // Everything but Esc is left to the bar, then to ProcessKey and the edit itself.
  return xtpHookKeyNotHandled;
}

void CXTPControlEdit::OnSetFocus(CWnd* pWndOld) {
  CXTPControl::OnSetFocus(pWndOld);
  if (GetParent() && GetControls()) GetParent()->SetSelected(GetControls()->IndexOf(this));
}

void CXTPControlEdit::OnKillFocus() {
  CXTPControl::OnKillFocus();
  m_strEditText = GetEditText();
  // Cleared only if the bar still has this control selected, since a neighbour may have taken over
  // already. The -2 stands for "not in a list" and cannot be mistaken for -1, no selection.
  if (GetParent() && GetParent()->GetSelected() == (GetControls() ? GetControls()->IndexOf(this) : -2))
    GetParent()->SetSelected(-1);
}

void CXTPControlEdit::OnClick(BOOL, CPoint) {
  CXTPCommandBars* pBars = GetParent() ? GetParent()->GetCommandBars() : nullptr;
  // In customize mode a click picks the control up for dragging, even when it is disabled, and
  // gives it no focus.
  if (pBars && pBars->IsCustomizeMode()) {
    pBars->SetDragControl(this);
    return;
  }
  if (GetEnabled()) SetFocus();
}

CSize CXTPControlEdit::GetSize(CDC*) {
  return CSize(GetWidth() > 0 ? GetWidth() : kDefaultEditWidth, GetPaintManager()->GetButtonHeight());
}

// Paints only the field and its border; the text belongs to the edit window. The border lies one
// pixel inside the rectangle and the edit starts at three, which leaves one pixel of background
// between them.
void CXTPControlEdit::Draw(CDC* pDC) {
  CRect rc = GetRect();
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, ::GetSysColor(GetEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
  CBrush br(GetXtremeColor(GetSelected() || IsFocused() ? XPCOLOR_HIGHLIGHT_BORDER : XPCOLOR_EDITCTRLBORDER));
  pDC->FrameRect(&rc, &br);
}

void CXTPControlEdit::OnRectChanged() {
  if (!IsVisible() || GetRect().IsRectEmpty()) {
    // The empty rectangle makes PlaceEdit hide a window that exists; none is made for a hidden
    // control.
    PlaceEdit(m_pEdit, this, CRect());
    return;
  }
  if (EnsureEditWindow()) PlaceEdit(m_pEdit, this, GetRect());
}

void CXTPControlEdit::OnRemoved() {
  if (m_pEdit && m_pEdit->m_hWnd) {
    // Has to precede DestroyWindow, because the text is read from the window.
    m_strEditText = GetEditText();
    m_pEdit->DestroyWindow();
  }
}

void CXTPControlEdit::Copy(CXTPControl* pControl, BOOL bRecursive) {
  CXTPControl::Copy(pControl, bRecursive);
  auto* pEdit = dynamic_cast<CXTPControlEdit*>(pControl);
  if (!pEdit || pEdit == this) return;
  // Takes the live text of the source, not its stored copy, which may be behind while the user
  // types. The new control makes its own window later.
  m_strEditText = pEdit->GetEditText();
  m_bReadOnly = pEdit->m_bReadOnly;
}

// ---- the drop-down list

CXTPControlComboBoxList::~CXTPControlComboBoxList() = default;

BOOL CXTPControlComboBoxList::CreateListBox() {
  // May be called repeatedly. The list is a pop-up window owned by the site, so it can reach
  // beyond the bar; it starts hidden and without size. LBS_NOINTEGRALHEIGHT keeps Windows from
  // shortening the height that EndPopup sets.
  if (m_hWnd) return TRUE;
  CWnd* pSite = GetSite();
  DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  if (!CreateEx(WS_EX_TOOLWINDOW, "LISTBOX", "", style, 0, 0, 0, 0, pSite ? pSite->m_hWnd : NULL, NULL)) {
    zxtp::diag::kCommandBar.Error("CXTPControlComboBoxList: the list window could not be made");
    return FALSE;
  }
  SetFont(GetPaintManager()->GetRegularFont(), FALSE);
  return TRUE;
}

void CXTPControlComboBoxList::GetText(int nIndex, CString& str) const {
  str.Empty();
  if (!m_hWnd) return;
  LRESULT len = ::SendMessageA(m_hWnd, LB_GETTEXTLEN, WPARAM(nIndex), 0);
  // A bad index gives LB_ERR, and the caller then gets an empty string.
  if (len == LB_ERR || len < 0) return;
  // LB_GETTEXTLEN does not count the terminating zero, hence one more byte.
  std::vector<char> buf(size_t(len) + 1, '\0');
  ::SendMessageA(m_hWnd, LB_GETTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(buf.data()));
  str = buf.data();
}

int CXTPControlComboBoxList::GetItemHeight() const {
  if (m_hWnd) {
    LRESULT h = ::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, 0, 0);
    if (h > 0 && h != LB_ERR) return int(h);
  }
  return 16;
}

void CXTPControlComboBoxList::UpdateFlags() {
  if (!m_hWnd) return;
  CWnd* pSite = GetSite();
  // For a mirrored site the list is not mirrored itself; it gets right alignment, right-to-left
  // reading and a scroll bar on the left. Otherwise those three styles are taken away, so a list
  // can follow a change of the site.
  BOOL bRtl = pSite && pSite->m_hWnd && (pSite->GetExStyle() & WS_EX_LAYOUTRTL);
  const DWORD rtl = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
  if (bRtl) ModifyStyleEx(WS_EX_LAYOUTRTL, rtl);
  else ModifyStyleEx(rtl, 0);
}

void CXTPControlComboBoxList::UpdateLocation(CSize sz) {
  if (!m_hWnd || !m_pComboBox) return;
  CXTPCommandBar* pBar = m_pComboBox->GetParent();
  CRect rc = m_pComboBox->GetRect();
  CPoint pt(rc.left, rc.bottom);
  CPoint top(rc.left, rc.top);
  if (pBar && pBar->m_hWnd) {
    pBar->ClientToScreen(&pt);
    pBar->ClientToScreen(&top);
  }
  // Above the control when the screen has no room below it.
  int screen = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // On a screen 1080 high, with a control from 978 to 1000 and a list of 120, 1000 + 120 is too
  // much and 978 - 120 = 858 fits, so the list opens at 858. If neither side has room it stays
  // below.
  if (pt.y + sz.cy > screen && top.y - sz.cy >= 0) pt.y = top.y - sz.cy;
  SetWindowPos(&CWnd::wndTopMost, pt.x, pt.y, sz.cx, sz.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

BOOL CXTPControlComboBoxList::BeginPopup(CXTPControlComboBox* pComboBox) {
  if (!pComboBox || (!m_hWnd && !CreateListBox())) return FALSE;
  // Set before anything else, because SetTrackingMode and UpdateLocation find the control and its
  // bar through it.
  m_pComboBox = pComboBox;
  SetControlPopup(pComboBox);
  SetFont(GetPaintManager()->GetRegularFont(), FALSE);
  // SendMessage returns only after the site has had its chance to fill the list, so the row count
  // taken afterwards includes the new items.
  if (CWnd* pSite = GetSite(); pSite && pSite->m_hWnd)
    pSite->SendMessage(WM_XTP_INITLISTPOPUP, 0, reinterpret_cast<LPARAM>(this));
  UpdateFlags();
  SetTrackingMode(TRUE);
  return TRUE;
}

void CXTPControlComboBoxList::EndPopup(int nHeight) {
  // Without a width of its own the list is as wide as the control. BeginPopup must have succeeded
  // first, as the combo box pointer is used unchecked here.
  int cx = m_nListWidth > 0 ? m_nListWidth : m_pComboBox->GetRect().Width();
  UpdateLocation(CSize(cx, nHeight));
  EnableWindow(TRUE);
}

BOOL CXTPControlComboBoxList::Popup(CXTPControlComboBox* pComboBox) {
  if (!BeginPopup(pComboBox)) return FALSE;
  // Counted after BeginPopup, when the site has filled the list. With 40 items, 12 visible at most
  // and rows of 16, the height is 12 * 16 + 4 = 196. An empty list still shows one row.
  int rows = std::min(std::max(GetCount(), 1), std::max(pComboBox->GetMaxVisibleItems(), 1));
  EndPopup(rows * GetItemHeight() + 4);
  return TRUE;
}

BOOL CXTPControlComboBoxList::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard) {
  // Keeps three things in step: the tracking mode of the list, the dropped state of the combo box
  // and the open item of the bar. Opening and closing should go through here so that none of them
  // is left behind.
  BOOL bChanged = CXTPCommandBar::SetTrackingMode(bMode, FALSE, bKeyboard);
  (void)bSelectFirst;
  CXTPControlComboBox* pCombo = m_pComboBox;
  CXTPCommandBar* pBar = pCombo ? pCombo->GetParent() : nullptr;
  int nIndex = pCombo && pCombo->GetControls() ? pCombo->GetControls()->IndexOf(pCombo) : -1;
  if (bMode) {
    if (pCombo) pCombo->SetDroppedState(TRUE);
    if (pBar && nIndex >= 0) pBar->SetPopuped(nIndex);
  } else {
    if (m_hWnd) ShowWindow(SW_HIDE);
    if (pCombo) pCombo->SetDroppedState(FALSE);
    // The bar may already have another item open, and that one must not be closed.
    if (pBar && nIndex >= 0 && pBar->GetPopuped() == nIndex) pBar->SetPopuped(-1);
  }
  return bChanged;
}

int CXTPControlComboBoxList::OnHookKeyDown(UINT nChar) {
  if (!m_hWnd) return xtpHookKeyNotHandled;
  const int n = GetCount();
  int sel = GetCurSel();
  // One less than the visible rows, so a page step keeps one row in view, but at least 1.
  int page = std::max(1, m_pComboBox ? m_pComboBox->GetMaxVisibleItems() - 1 : 1);
  int to = sel;
  switch (nChar) {
    case VK_DOWN: to = sel < 0 ? 0 : sel + 1; break;
    case VK_UP: to = sel < 0 ? 0 : sel - 1; break;
    case VK_NEXT: to = sel + page; break;
    case VK_PRIOR: to = sel - page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_RETURN:
      if (m_pComboBox) {
        // The edit takes over the chosen row before the command runs, since a handler may read the
        // text. With nothing chosen, the typed text is executed as it stands.
        if (sel >= 0) m_pComboBox->OnSelChanged();
        m_pComboBox->OnExecute();
      }
      return xtpHookKeyHandled;
    case VK_ESCAPE:
      // Closes the list and counts as handled, so the combo box does not see this Esc. A second
      // Esc, with the list closed, restores the old text.
      SetTrackingMode(FALSE);
      return xtpHookKeyHandled;
    default:
      return xtpHookKeyNotHandled;
  }
  // Movement keys are still swallowed for an empty list, and the clamp below needs at least one
  // item.
  if (n == 0) return xtpHookKeyHandled;
  // With 10 items and a page of 7, Page Down from row 5 asks for 12 and gets 9. Up from row 0 asks
  // for -1 and stays at 0, which raises no change.
  to = std::min(std::max(to, 0), n - 1);
  if (to != sel) {
    SetCurSel(to);
    if (m_pComboBox) m_pComboBox->OnSelChanged();
  }
  return xtpHookKeyHandled;
}

void CXTPControlComboBoxList::OnRowClicked(int nIndex) {
  if (!m_pComboBox || nIndex < 0) return;
  // The row is selected first because OnSelChanged reads it back from the list. OnExecute then
  // closes the list and sends the command.
  SetCurSel(nIndex);
  m_pComboBox->OnSelChanged();
  m_pComboBox->OnExecute();
}

CXTPControlComboBoxList* CXTPControlComboBoxList::Clone() const {
  CObject* pObject = GetRuntimeClass()->CreateObject();
  auto* pList = dynamic_cast<CXTPControlComboBoxList*>(pObject);
  if (!pList) {
    delete pObject;
    return nullptr;
  }
  // Carries over the command bars and the width only. The clone has no items and belongs to no
  // combo box until it is given to one.
  pList->SetCommandBars(GetCommandBars());
  pList->m_nListWidth = m_nListWidth;
  return pList;
}

LRESULT CXTPControlComboBoxList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the edit keeps the focus
    case WM_LBUTTONDOWN:
      return 0;  // the row is taken at the release
    case WM_LBUTTONUP: {
      LRESULT r = ::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, lParam);
      // The high word is non-zero when the point lies outside the client area; a release there
      // chooses nothing.
      if (HIWORD(r) == 0) OnRowClicked(int(LOWORD(r)));
      return 0;
    }
    case WM_MOUSEMOVE: {
      LRESULT r = ::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, lParam);
      // The highlight follows the pointer without OnSelChanged, so the edit text stays as it is
      // until a click or a key chooses. The comparison avoids selecting the same row again on each
      // small move.
      if (HIWORD(r) == 0 && int(LOWORD(r)) != GetCurSel()) SetCurSel(int(LOWORD(r)));
      break;
    }
    default:
      break;
  }
  return CXTPCommandBar::WindowProc(message, wParam, lParam);
}

// ---- the combo's edit window

CXTPControlComboBox* CXTPControlComboBoxEditCtrl::GetComboBox() const {
  return dynamic_cast<CXTPControlComboBox*>(m_pControl);
}

LRESULT CXTPControlComboBoxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The wheel comes to the focus, which the edit keeps while the list is open: the list scrolls.
  if (message == WM_MOUSEWHEEL) {
    CXTPControlComboBox* pCombo = GetComboBox();
    CXTPControlComboBoxList* pList = pCombo ? pCombo->GetComboList() : nullptr;
    if (pCombo && pCombo->GetDroppedState() && pList && pList->m_hWnd)
      return pList->SendMessage(message, wParam, lParam);
  }
  return CXTPControlEditCtrl::WindowProc(message, wParam, lParam);
}

int CXTPControlComboBoxEditCtrl::HookKey(UINT nChar) {
  CXTPControlComboBox* pCombo = GetComboBox();
  if (!pCombo) return xtpHookKeyNotHandled;
  // An open list sees the key first.
  CXTPControlComboBoxList* pList = pCombo->GetComboList();
  if (pCombo->GetDroppedState() && pList && pList->IsTrackingMode()) {
    int r = pList->OnHookKeyDown(nChar);
    // Keys the list does not want, such as letters, go on to the combo box.
    if (r != xtpHookKeyNotHandled) return r;
  }
  return pCombo->OnHookKeyDown(nChar);
}

BOOL CXTPControlComboBoxEditCtrl::ProcessKey(UINT nChar, LPARAM lParam) {
  return CXTPControlEditCtrl::ProcessKey(nChar, lParam);
}

void CXTPControlComboBoxEditCtrl::OnTextChanged() {
  // A change is the user's while the box has the keyboard; text the program
  // puts in an unfocused box (the frame showing a symbol) leaves the list be.
  CXTPControlComboBox* pCombo = GetComboBox();
  if (pCombo && ::GetFocus() == m_hWnd) pCombo->OnEditChanged();
}

// ---- combo box

CXTPControlComboBox::CXTPControlComboBox(CXTPControlComboBoxList* pList) {
  m_controlType = xtpControlComboBox;
  // The combo box owns the list, whether it was passed in or made here, and deletes it in its
  // destructor.
  m_pList = pList ? pList : new CXTPControlComboBoxList;
  m_pList->SetComboBox(this);
  // Made at once, since the items live in the list window and AddString must work before the combo
  // box is ever opened.
  if (!m_pList->m_hWnd) m_pList->CreateListBox();
}

CXTPControlComboBox::~CXTPControlComboBox() {
  if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->DestroyWindow();
  delete m_pEdit;
  delete m_pList;
}

void CXTPControlComboBox::SetComboList(CXTPControlComboBoxList* pList) {
  if (pList == m_pList) return;
  // The old list goes with its items. Null is accepted, and the item methods then report no items
  // or LB_ERR. A new list needs its window before items can be added.
  delete m_pList;
  m_pList = pList;
  if (m_pList) m_pList->SetComboBox(this);
}

int CXTPControlComboBox::AddString(LPCSTR lpszString) {
  if (!m_pList || !m_pList->m_hWnd) {
    zxtp::diag::kCommandBar.Error("combo %d: no list window for an item", GetID());
    return LB_ERR;
  }
  return m_pList->AddString(lpszString);
}

int CXTPControlComboBox::InsertString(int nIndex, LPCSTR lpszString) {
  if (!m_pList || !m_pList->m_hWnd) return LB_ERR;
  return m_pList->InsertString(nIndex, lpszString);
}

int CXTPControlComboBox::GetCount() const {
  return m_pList && m_pList->m_hWnd ? m_pList->GetCount() : 0;
}

void CXTPControlComboBox::ResetContent() {
  if (m_pList && m_pList->m_hWnd) m_pList->ResetContent();
  // Also the stored selection, but the text in the box stays.
  m_nCurSel = -1;
}

CString CXTPControlComboBox::GetListText(int nIndex) const {
  CString s;
  if (m_pList && m_pList->m_hWnd && nIndex >= 0 && nIndex < GetCount()) m_pList->GetText(nIndex, s);
  return s;
}

int CXTPControlComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  if (!m_pList || !m_pList->m_hWnd) return LB_ERR;
  return int(::SendMessageA(m_pList->m_hWnd, LB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
}

DWORD_PTR CXTPControlComboBox::GetItemData(int nIndex) const {
  // The same value as an item whose data is -1, so the result alone does not prove an error.
  if (!m_pList || !m_pList->m_hWnd) return DWORD_PTR(LB_ERR);
  return DWORD_PTR(::SendMessageA(m_pList->m_hWnd, LB_GETITEMDATA, WPARAM(nIndex), 0));
}

int CXTPControlComboBox::GetCurSel() const {
  // The list window is the authority while it exists; the member answers without one.
  return m_pList && m_pList->m_hWnd ? m_pList->GetCurSel() : m_nCurSel;
}

void CXTPControlComboBox::SetCurSel(int nIndex) {
  m_nCurSel = nIndex;
  // The list is moved before the text is set. An index beyond the last item leaves the text
  // unchanged.
  if (m_pList && m_pList->m_hWnd) m_pList->SetCurSel(nIndex);
  // -1 chooses nothing: the box shows no text, as a combo box's does.
  if (nIndex >= 0 && nIndex < GetCount())
    SetEditText(GetListText(nIndex));
  else if (nIndex == -1 && !GetEditText().IsEmpty())
    SetEditText("");
}

int CXTPControlComboBox::FindStringExact(int nStart, LPCSTR lpszString) const {
  if (!m_pList || !m_pList->m_hWnd) return LB_ERR;
  // A start of -1 searches the whole list. The match covers the full string but ignores case.
  return m_pList->FindStringExact(nStart, lpszString);
}

CString CXTPControlComboBox::GetEditText() const {
  if (m_pEdit && m_pEdit->m_hWnd) {
    CString s;
    m_pEdit->GetWindowText(s);
    return s;
  }
  return m_strEditText;
}

void CXTPControlComboBox::SetEditText(LPCSTR lpszText) {
  m_strEditText = lpszText ? lpszText : "";
  if (m_pEdit && m_pEdit->m_hWnd) {
    // Not a user change: the list is not refilled.
    m_bSettingText = TRUE;
    m_pEdit->SetWindowText(m_strEditText);
    m_bSettingText = FALSE;
  }
  // A list-only combo box has no edit window and draws its text itself, so the bar must repaint
  // it.
  if (GetParent()) GetParent()->Redraw(GetRect());
}

void CXTPControlComboBox::SetDropDownWidth(int nWidth) {
  if (m_pList) m_pList->SetWidth(nWidth);
}

int CXTPControlComboBox::GetDropDownWidth() const {
  if (!m_pList) return 0;
  // A stored width of 0 or less means "as wide as the control".
  return m_pList->GetWidth() > 0 ? m_pList->GetWidth() : GetRect().Width();
}

CXTPControlEditCtrl* CXTPControlComboBox::CreateEditControl() { return new CXTPControlComboBoxEditCtrl; }

BOOL CXTPControlComboBox::EnsureEditWindow() {
  // Without an editable part there is no edit window, and SetFocus has no effect.
  if (!m_bDropDown) return FALSE;
  if (m_pEdit && m_pEdit->m_hWnd) return TRUE;
  if (!GetParent() || !GetParent()->m_hWnd) return FALSE;
  if (!m_pEdit) m_pEdit = CreateEditControl();
  if (!m_pEdit) return FALSE;
  m_pEdit->SetControl(this);
  return MakeEditWindow(m_pEdit, this, m_strEditText, FALSE);
}

void CXTPControlComboBox::SetFocus() {
  if (EnsureEditWindow()) m_pEdit->SetFocus();
}

void CXTPControlComboBox::PopupList(BOOL) {
  if (!m_pList) return;
  // Works as a switch: a second call while the list is open closes it.
  if (m_bDropped) {
    m_pList->SetTrackingMode(FALSE);
    return;
  }
  // A list that has no command bars yet takes those of the combo box's bar before it opens.
  if (m_pList->GetCommandBars() == nullptr && GetParent()) m_pList->SetCommandBars(GetParent()->GetCommandBars());
  m_pList->Popup(this);
}

int CXTPControlComboBox::OnHookKeyDown(UINT nChar) {
  switch (nChar) {
    case VK_UP:
    case VK_DOWN:
      // An open list handles the arrows itself, so they normally get here only while it is closed.
      // The first press opens the list without moving the selection.
      if (!m_bDropped) PopupList(TRUE);
      return xtpHookKeyHandled;
    case VK_ESCAPE: {
      if (m_bDropped && m_pList) m_pList->SetTrackingMode(FALSE);
      // SetCurSel alone would not do: if the box held typed text that matches no item, the old
      // selection is -1 and the box is emptied. The next line puts the text back. Both come before
      // the focus moves, as losing it stores the current text.
      SetCurSel(m_nLastSel);
      SetEditText(m_strLastText);
      CWnd* pSite = GetParent() ? GetParent()->GetSite() : nullptr;
      if (pSite && pSite->m_hWnd) pSite->SetFocus();
      return xtpHookKeyHandled;
    }
    default:
      return xtpHookKeyNotHandled;
  }
}

void CXTPControlComboBox::OnClick(BOOL bKeyboard, CPoint pt) {
  CXTPCommandBars* pBars = GetParent() ? GetParent()->GetCommandBars() : nullptr;
  if (pBars && pBars->IsCustomizeMode()) {
    pBars->SetDragControl(this);
    return;
  }
  if (!GetEnabled()) return;
  // A click on the edit part of an editable combo puts the caret there.
  CRect rcEdit = GetRect();
  rcEdit.right -= kDropButtonWidth;
  // With a rectangle from 0 to 100 the edit part ends at 86: a click at 85 sets the focus, one at
  // 86 opens the list. Once the box has the focus, a click that reaches the control opens the list
  // wherever it falls.
  if (!bKeyboard && m_bDropDown && rcEdit.PtInRect(pt) && !IsFocused()) {
    SetFocus();
    return;
  }
  PopupList(bKeyboard);
}

void CXTPControlComboBox::OnExecute() {
  // Closed before the command goes out, so a handler does not run with the list still open.
  if (m_bDropped && m_pList) m_pList->SetTrackingMode(FALSE);
  CXTPControl::OnExecute();
}

void CXTPControlComboBox::OnSetFocus(CWnd* pWndOld) {
  CXTPControl::OnSetFocus(pWndOld);
  // What Esc goes back to: the selection and the text at the moment the box got the focus.
  m_nLastSel = GetCurSel();
  m_strLastText = GetEditText();
  if (GetParent() && GetControls()) GetParent()->SetSelected(GetControls()->IndexOf(this));
}

void CXTPControlComboBox::OnKillFocus() {
  CXTPControl::OnKillFocus();
  m_strEditText = GetEditText();
  // The list never takes the focus itself, so losing it means the user went elsewhere and the list
  // must not stay open.
  if (m_bDropped && m_pList) m_pList->SetTrackingMode(FALSE);
  if (GetParent() && GetControls() && GetParent()->GetSelected() == GetControls()->IndexOf(this))
    GetParent()->SetSelected(-1);
}

void CXTPControlComboBox::OnEditChanged() {
  if (m_bSettingText) return;
  // Typing a text equal to an item selects that item; anything else clears the selection and
  // leaves the text alone.
  int n = FindStringExact(-1, GetEditText());
  m_nCurSel = n >= 0 ? n : -1;
  if (m_pList && m_pList->m_hWnd) m_pList->SetCurSel(m_nCurSel);
}

void CXTPControlComboBox::OnSelChanged() {
  int n = GetCurSel();
  m_nCurSel = n;
  if (n >= 0) SetEditText(GetListText(n));
  // All text is selected, so that typing replaces the chosen item.
  if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->SetSel(0, -1);
}

BOOL CXTPControlComboBox::ShowsCaption() const {
  XTPButtonStyle style = GetStyle();
  // An automatic style defers to the toolbar's default. If that is automatic too, or the parent is
  // no toolbar, no caption is shown.
  if (style == xtpButtonAutomatic) {
    auto* pBar = dynamic_cast<CXTPToolBar*>(GetParent());
    style = pBar ? pBar->GetDefaultButtonStyle() : xtpButtonAutomatic;
  }
  return style == xtpButtonCaption;
}

CSize CXTPControlComboBox::GetSize(CDC* pDC) {
  // Measuring also sets the label width that GetBoxRect, Draw and OnRectChanged use, so it must
  // run before the layout. A caption of 40 pixels gives a label of 46 and a default width of 146;
  // a width set on the control includes the label.
  m_nLabelWidth = 0;
  CString caption = GetCaption();
  CXTPPaintManager::StripMnemonics(caption);
  if (ShowsCaption() && !caption.IsEmpty() && pDC && pDC->GetSafeHdc())
    m_nLabelWidth = pDC->GetTextExtent(caption).cx + 6;
  return CSize(GetWidth() > 0 ? GetWidth() : kDefaultEditWidth + m_nLabelWidth, GetPaintManager()->GetButtonHeight());
}

CRect CXTPControlComboBox::GetBoxRect() const {
  CRect rc = GetRect();
  // The label yields when space is short: at a width of 60 a label of 46 is cut to 60 - 14 - 4 =
  // 42, which leaves 18 pixels for the box.
  rc.left += std::min(m_nLabelWidth, std::max(0, int(rc.Width()) - kDropButtonWidth - 4));
  return rc;
}

void CXTPControlComboBox::Draw(CDC* pDC) {
  if (m_nLabelWidth > 0) {
    CRect rcLabel = GetRect();
    rcLabel.right = GetBoxRect().left;
    rcLabel.left += 3;
    CString caption = GetCaption();
    CXTPPaintManager::StripMnemonics(caption);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetEnabled() ? GetXtremeColor(XPCOLOR_TOOLBAR_TEXT) : GetXtremeColor(XPCOLOR_DISABLED));
    pDC->DrawText(caption, &rcLabel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  CRect rc = GetBoxRect();
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, ::GetSysColor(GetEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
  BOOL bHot = GetSelected() || IsFocused() || m_bDropped;
  CBrush br(GetXtremeColor(bHot ? XPCOLOR_HIGHLIGHT_BORDER : XPCOLOR_EDITCTRLBORDER));
  pDC->FrameRect(&rc, &br);
  CRect rcButton(rc.right - kDropButtonWidth, rc.top + 1, rc.right - 1, rc.bottom - 1);
  GetPaintManager()->DrawRectangle(pDC, rcButton, bHot, FALSE, GetEnabled(), FALSE, m_bDropped);
  // Painted over the rectangle just drawn, so the button looks flat until the control is selected,
  // focused or open.
  if (!bHot) pDC->FillSolidRect(&rcButton, GetXtremeColor(XPCOLOR_3DFACE));
  DrawDropArrow(pDC, rcButton, GetEnabled() ? GetXtremeColor(XPCOLOR_TOOLBAR_TEXT) : GetXtremeColor(XPCOLOR_DISABLED));
  if (!m_bDropDown) {
    // A list-only combo shows the chosen item's text itself.
    CRect rcText(rc.left + 3, rc.top, rcButton.left - 1, rc.bottom);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(GetEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    pDC->DrawText(GetEditText(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

void CXTPControlComboBox::OnRectChanged() {
  CRect rc = GetBoxRect();
  // The edit window lies between the label and the drop button. For a list-only combo box none is
  // made, and the rectangle has no further use.
  rc.right -= kDropButtonWidth;
  if (!IsVisible() || GetRect().IsRectEmpty()) {
    PlaceEdit(m_pEdit, this, CRect());
    return;
  }
  if (EnsureEditWindow()) PlaceEdit(m_pEdit, this, rc);
}

void CXTPControlComboBox::OnRemoved() {
  // The list is a window of its own and would stay on the screen after the control has left the
  // bar.
  if (m_bDropped && m_pList) m_pList->SetTrackingMode(FALSE);
  if (m_pEdit && m_pEdit->m_hWnd) {
    m_strEditText = GetEditText();
    m_pEdit->DestroyWindow();
  }
}

void CXTPControlComboBox::Copy(CXTPControl* pControl, BOOL bRecursive) {
  CXTPControl::Copy(pControl, bRecursive);
  auto* pFrom = dynamic_cast<CXTPControlComboBox*>(pControl);
  if (!pFrom || pFrom == this) return;
  m_bDropDown = pFrom->m_bDropDown;
  m_nMaxVisibleItems = pFrom->m_nMaxVisibleItems;
  m_strEditText = pFrom->GetEditText();
  if (pFrom->m_pList) SetDropDownWidth(pFrom->m_pList->GetWidth());
  // Resets the selection as well, so it has to come before the selection is copied. Only the item
  // texts are added; item data is not carried over.
  ResetContent();
  for (int i = 0; i < pFrom->GetCount(); i++) AddString(pFrom->GetListText(i));
  m_nCurSel = pFrom->GetCurSel();
  // Set on the list directly, because SetCurSel of the combo box would replace the copied text
  // with that of the item.
  if (m_pList && m_pList->m_hWnd) m_pList->SetCurSel(m_nCurSel);
}
