/*
 * Supplies the windows that open over a report cell for editing: a text edit, a drop-down list of
 * constraints and small buttons. Each keeps the item arguments while it serves a cell and reuses
 * its window for the next one. Edit and list drop those arguments before they hide, so the focus
 * loss that follows finds no item and does not end the edit a second time. A choice in the list is
 * passed to the item and then also ends the open edit.
 */
#include <zwin/ControlLook.h>

#include "XTPReportControl.h"

IMPLEMENT_DYNAMIC(CXTPReportInplaceEdit, CEdit)
IMPLEMENT_DYNAMIC(CXTPReportInplaceList, CListBox)
IMPLEMENT_DYNAMIC(CXTPReportInplaceButton, CWnd)

// ---- edit

BEGIN_MESSAGE_MAP(CXTPReportInplaceEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPReportInplaceEdit::~CXTPReportInplaceEdit() {
  // Destroyed here, while the object still has this class's message map; in the base destructor
  // OnDestroy of this class would no longer be reached.
  if (m_hWnd) DestroyWindow();
}

// Stores the arguments first, because pItem and pColumn used below are the members that
// SetItemArgs fills. If the window can't be made they are cleared again, leaving the edit
// inactive.
void CXTPReportInplaceEdit::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!pItemArgs || !pItemArgs->pControl || !pItemArgs->pItem) return;
  SetItemArgs(pItemArgs);
  CXTPReportControl* control = pItemArgs->pControl;
  CXTPReportRecordItemEditOptions* options = pItem->GetEditOptions(pColumn);
  m_strValue = pItem->GetCaption(pColumn);
  CRect rc = pItemArgs->rcItem;
  rc.DeflateRect(2, 1, 1, 1);
  if (!m_hWnd) {
    DWORD style = WS_CHILD | (options ? options->m_dwEditStyle : ES_AUTOHSCROLL);
    if (!CEdit::Create(style, rc, control, 0)) {
      SetItemArgs(nullptr);
      return;
    }
  } else {
    MoveWindow(&rc, FALSE);
  }
  ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)control->GetPaintManager()->m_fontText.GetSafeHandle(), FALSE);
  ::SendMessageA(m_hWnd, EM_SETREADONLY, m_bChoicesOnly, 0);
  // A limit of 0 tells the Windows edit control to allow its largest text length.
  LimitText(options ? options->m_nMaxLength : 0);
  SetWindowTextQuiet(m_strValue);
  ShowWindow(SW_SHOW);
  SetFocus();
  // Without edit options all the text is selected, so typing replaces it.
  if (!options || options->m_bSelectTextOnEdit) SetSel(0, -1);
}

void CXTPReportInplaceEdit::HideWindow() {
  CXTPReportControl* control = pControl;
  // Cleared before hiding: OnKillFocus returns at once without an item, where it would otherwise
  // call EditItem again. The control pointer is saved above because this clears it too.
  SetItemArgs(nullptr);
  if (!m_hWnd) return;
  // Asked before hiding, which can move the focus. The control takes the focus only if the edit
  // had it, so a click into another window is not undone.
  BOOL hadFocus = ::GetFocus() == m_hWnd;
  ShowWindow(SW_HIDE);
  if (hadFocus && control && control->GetSafeHwnd()) control->SetFocus();
}

// Setting the text can raise the same change notice as typing; m_bQuiet is up just for that time
// to tell them apart.
void CXTPReportInplaceEdit::SetWindowTextQuiet(LPCSTR lpszText) {
  m_bQuiet = TRUE;
  SetWindowText(lpszText);
  m_bQuiet = FALSE;
}

// Return ends the edit by the same call as losing the focus, Escape cancels it. These keys and Tab
// are kept from the edit control, which would beep or insert them.
void CXTPReportInplaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN) {
    if (pControl) pControl->EditItem(nullptr);
    return;
  }
  if (nChar == VK_ESCAPE) {
    if (pControl) pControl->CancelEdit(FALSE);
    return;
  }
  if (nChar == VK_TAB) return;
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CXTPReportInplaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CEdit::OnKeyDown(nChar, nRepCnt, nFlags); }

void CXTPReportInplaceEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  CXTPReportControl* control = pControl;
  if (!pItem || !control) return;
  // A null window means the focus left for another program or for nothing, and then the edit ends
  // as well.
  HWND next = pNewWnd ? pNewWnd->GetSafeHwnd() : NULL;
  // Focus moving to the item's own list or buttons keeps the edit open.
  if (next && control->GetInplaceList() && next == control->GetInplaceList()->GetSafeHwnd()) return;
  CXTPReportInplaceButtons* buttons = control->GetInplaceButtons();
  for (INT_PTR i = 0; i < buttons->GetSize(); i++)
    if (next && next == buttons->GetAt(i)->GetSafeHwnd()) return;
  control->EditItem(nullptr);
}

// Inside a dialog, Return, Escape and Tab would otherwise go to the dialog instead of OnChar.
UINT CXTPReportInplaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CXTPReportInplaceEdit::OnDestroy() {
  SetItemArgs(nullptr);
  CEdit::OnDestroy();
}

// ---- list

BEGIN_MESSAGE_MAP(CXTPReportInplaceList, CListBox)
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTPReportInplaceList::~CXTPReportInplaceList() {
  if (m_hWnd) DestroyWindow();
}

// Opens a popup under the cell, so the cell rectangle is turned into screen coordinates first. The
// constraints are kept by pointer and must outlive the open list.
void CXTPReportInplaceList::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CXTPReportRecordItemConstraints* pConstaints) {
  if (!pItemArgs || !pItemArgs->pControl || !pItemArgs->pItem || !pConstaints) return;
  SetItemArgs(pItemArgs);
  m_pConstraints = pConstaints;
  CXTPReportControl* control = pItemArgs->pControl;
  CRect rc = pItemArgs->rcItem;
  control->ClientToScreen(&rc);
  if (!m_hWnd) {
    if (!CWnd::CreateEx(0, "ListBox", NULL, WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, CRect(rc.left, rc.bottom, rc.right, rc.bottom + 10), control, 0)) {
      SetItemArgs(nullptr);
      m_pConstraints = nullptr;
      return;
    }
  }
  ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)control->GetPaintManager()->m_fontText.GetSafeHandle(), FALSE);
  ResetContent();
  CString current = pItem->GetCaption(pColumn);
  int sel = -1;
  for (int i = 0; i < pConstaints->GetCount(); i++) {
    CXTPReportRecordItemConstraint* c = pConstaints->GetAt(i);
    int at = AddString(c->m_strConstraint);
    // The row remembers its constraint's index, so Apply does not depend on row order.
    SetItemData(at, (DWORD_PTR)i);
    // Where several constraints equal the current caption the last one is selected; with no match
    // sel stays -1 and nothing is.
    if (c->m_strConstraint == current) sel = at;
  }
  SetCurSel(sel);
  int itemHeight = (int)SendMessage(LB_GETITEMHEIGHT, 0);
  if (itemHeight <= 0) itemHeight = 16;
  // Up to 10 rows are shown: 14 constraints at 16 pixels each give a height of 10 * 16 + 2 = 162.
  int shown = pConstaints->GetCount() < 10 ? pConstaints->GetCount() : 10;
  SetWindowPos(&wndTopMost, rc.left, rc.bottom, rc.Width(), shown * itemHeight + 2, SWP_SHOWWINDOW);
  // Takes the focus from the edit, whose OnKillFocus recognises this list and stays open.
  SetFocus();
}

// The choice and the arguments are copied before Cancel, which clears both the item and the
// constraints. m_bApply blocks a second Apply and the Cancel from OnKillFocus while the item
// handles the change. With no row selected the list just closes.
void CXTPReportInplaceList::Apply() {
  if (!pItem || !m_pConstraints || m_bApply) return;
  m_bApply = TRUE;
  int sel = GetCurSel();
  CXTPReportRecordItemConstraint* chosen = sel >= 0 ? m_pConstraints->GetAt((int)GetItemData(sel)) : nullptr;
  XTP_REPORTRECORDITEM_ARGS args = *this;
  Cancel();
  if (chosen && args.pItem) {
    args.pItem->OnConstraintChanged(&args, chosen);
    // A choice from the list ends the edit with it.
    CXTPReportInplaceEdit* edit = args.pControl->GetInplaceEdit();
    if (edit && edit->GetItem() == args.pItem) args.pControl->EditItem(nullptr);
  }
  m_bApply = FALSE;
}

void CXTPReportInplaceList::Cancel() {
  CXTPReportControl* control = pControl;
  SetItemArgs(nullptr);
  m_pConstraints = nullptr;
  if (!m_hWnd) return;
  BOOL hadFocus = ::GetFocus() == m_hWnd;
  ShowWindow(SW_HIDE);
  if (hadFocus && control && control->GetSafeHwnd()) {
    CXTPReportInplaceEdit* edit = control->GetInplaceEdit();
    // The focus goes back to the edit while that is still visible, so the user can type on;
    // otherwise the control gets it.
    if (edit && edit->GetSafeHwnd() && edit->IsWindowVisible())
      edit->SetFocus();
    else
      control->SetFocus();
  }
}

void CXTPReportInplaceList::OnLButtonUp(UINT nFlags, CPoint point) {
  CListBox::OnLButtonUp(nFlags, point);
  CRect rc;
  GetClientRect(&rc);
  // A button released outside after dragging leaves the list open and applies nothing.
  if (rc.PtInRect(point)) Apply();
}

void CXTPReportInplaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN) {
    Apply();
    return;
  }
  if (nChar == VK_ESCAPE) {
    Cancel();
    return;
  }
  CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPReportInplaceList::OnKillFocus(CWnd* pNewWnd) {
  CListBox::OnKillFocus(pNewWnd);
  if (!m_bApply) Cancel();
}

UINT CXTPReportInplaceList::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CXTPReportInplaceList::OnDestroy() {
  SetItemArgs(nullptr);
  m_pConstraints = nullptr;
  CListBox::OnDestroy();
}

// ---- button

BEGIN_MESSAGE_MAP(CXTPReportInplaceButton, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CXTPReportInplaceButton::CXTPReportInplaceButton(UINT nID) : m_nID(nID) {}

CXTPReportInplaceButton::~CXTPReportInplaceButton() {
  if (m_hWnd) DestroyWindow();
}

void CXTPReportInplaceButton::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect& rcButtons) {
  if (!pItemArgs || !pItemArgs->pControl) return;
  SetItemArgs(pItemArgs);
  CRect rc;
  // An inside button takes its width off rcButtons, so the next one lands to its left. With 0 to
  // 100 and a width of 17 it gets 83 to 100 and leaves 0 to 83. An outside button is put behind
  // the right edge and leaves rcButtons alone.
  if (m_bInsideCell) {
    rc = CRect(rcButtons.right - m_nWidth, rcButtons.top, rcButtons.right, rcButtons.bottom);
    rcButtons.right -= m_nWidth;
  } else {
    rc = CRect(rcButtons.right, rcButtons.top, rcButtons.right + m_nWidth, rcButtons.bottom);
  }
  if (!m_hWnd) {
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
    if (!cls || !CWnd::Create(cls, NULL, WS_CHILD, rc, pItemArgs->pControl, m_nID)) {
      SetItemArgs(nullptr);
      return;
    }
  } else {
    MoveWindow(&rc, FALSE);
  }
  m_bPressed = FALSE;
  // Raised above its sibling windows without being activated, so opening a button does not pull
  // the focus from the edit.
  SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CXTPReportInplaceButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  zwin::DrawFlatButtonFace(dc.GetSafeHdc(), rc, m_bPressed ? (UINT)zwin::kLookPressed : 0u);
  if (m_nID == XTP_ID_REPORT_COMBOBUTTON) {
    zwin::DrawFlatArrow(dc.GetSafeHdc(), rc, zwin::LookArrow::Down, false);
  } else {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetXtremeColor(COLOR_BTNTEXT));
    dc.DrawText("...", &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CXTPReportInplaceButton::OnLButtonDown(UINT, CPoint) {
  CXTPReportRecordItem* item = pItem;
  if (!item) return;
  m_bPressed = TRUE;
  Invalidate();
  // Copied because the window may be gone after the call below; the handle can still be tested
  // then.
  HWND self = m_hWnd;
  item->OnInplaceButtonDown(this);
  // The item may have ended the edit (and this button's window) meanwhile.
  if (::IsWindow(self)) {
    m_bPressed = FALSE;
    Invalidate();
  }
}
