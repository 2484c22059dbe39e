// CCheckListBox: an owner-drawn list box with a check box in front of each item.
// The check state lives in a block behind the item data; the caller's item data
// is kept in that block, so GetItemData/SetItemData (and LB_ messages) stay its own.
#include <cstdio>

#include "afxwin.h"
#include "zwin/ControlLook.h"
#include "AfxDiag.h"

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

struct CCheckListBox::CheckData {
  int nCheck = 0;
  BOOL bEnabled = TRUE;
  DWORD_PTR dwUserData = 0;
};

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_DESTROY()
  ON_MESSAGE(LB_ADDSTRING, OnLBAddString)
  ON_MESSAGE(LB_INSERTSTRING, OnLBInsertString)
  ON_MESSAGE(LB_GETITEMDATA, OnLBGetItemData)
  ON_MESSAGE(LB_SETITEMDATA, OnLBSetItemData)
  ON_MESSAGE(LB_RESETCONTENT, OnLBResetContent)
  ON_MESSAGE(LB_DELETESTRING, OnLBDeleteString)
END_MESSAGE_MAP()

namespace {
constexpr int kCheckMargin = 2;
}

CCheckListBox::~CCheckListBox() {
  // The window may outlive the object only when it was detached: free the blocks now.
  if (m_hWnd) OnLBResetContent(0, 0);
}

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) dwStyle |= LBS_OWNERDRAWFIXED;
  return CListBox::Create(dwStyle | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

void CCheckListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  DWORD dwStyle = GetStyle();
  if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
    zafx::diag::kWnd.Error("CCheckListBox: control %d is not owner-drawn; its boxes will not show", GetDlgCtrlID());
  // The list measured its items before it was ours: make room for the box.
  if (dwStyle & LBS_OWNERDRAWFIXED) {
    int cy = (int)SendMessage(LB_GETITEMHEIGHT, 0);
    int cyBox = CheckBoxSize() + kCheckMargin;
    if (cy < cyBox) SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(cyBox, 0));
  }
}

int CCheckListBox::CheckBoxSize() const { return 13; }

CCheckListBox::CheckData* CCheckListBox::DataOf(int nIndex) const {
  // Past our LB_GETITEMDATA handler: the list's own value is the block.
  LRESULT r = const_cast<CCheckListBox*>(this)->DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
  if (r == LB_ERR || r == 0) return nullptr;
  return reinterpret_cast<CheckData*>(r);
}

CCheckListBox::CheckData* CCheckListBox::EnsureData(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  CheckData* p = DataOf(nIndex);
  if (p) return p;
  // An item added before the list was ours: its data becomes the caller's.
  LRESULT old = DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
  p = new CheckData;
  p->dwUserData = old == LB_ERR ? 0 : (DWORD_PTR)old;
  DefWindowProc(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)p);
  return p;
}

void CCheckListBox::SetCheckStyle(UINT nStyle) {
  if (nStyle != BS_CHECKBOX && nStyle != BS_AUTOCHECKBOX && nStyle != BS_AUTO3STATE && nStyle != BS_3STATE) {
    zafx::diag::kWnd.Error("CCheckListBox: check style 0x%x is not a check box style", nStyle);
    return;
  }
  m_nStyle = nStyle;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  CheckData* p = EnsureData(nIndex);
  if (!p) return;
  p->nCheck = nCheck;
  CRect rc;
  if (GetItemRect(nIndex, &rc) != LB_ERR) InvalidateRect(&rc, FALSE);
}

int CCheckListBox::GetCheck(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return -1;
  CheckData* p = DataOf(nIndex);
  return p ? p->nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  CheckData* p = EnsureData(nIndex);
  if (!p) return;
  p->bEnabled = bEnabled;
  CRect rc;
  if (GetItemRect(nIndex, &rc) != LB_ERR) InvalidateRect(&rc, FALSE);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  CheckData* p = DataOf(nIndex);
  return p ? p->bEnabled : TRUE;
}

DWORD_PTR CCheckListBox::GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, nIndex); }

int CCheckListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return (int)SendMessage(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData);
}

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect rectCheckBox) {
  // Centred vertically at the left of the item.
  CRect rc = rectCheckBox;
  rc.OffsetRect(rectItem.left + kCheckMargin, rectItem.top + (rectItem.Height() - rectCheckBox.Height()) / 2);
  return rc;
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  int cy = CheckBoxSize() + kCheckMargin;
  if ((int)lpMIS->itemHeight < cy) lpMIS->itemHeight = (UINT)cy;
}

// The box, then the text part through DrawItem with the rectangle narrowed
// to it, so a derived list draws only its text as it likes.
void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if ((int)lpDIS->itemID < 0) return;
  HDC hdc = lpDIS->hDC;
  CRect rcItem(lpDIS->rcItem);
  CheckData* p = DataOf((int)lpDIS->itemID);
  int nCheck = p ? p->nCheck : 0;
  BOOL bEnabled = (p ? p->bEnabled : TRUE) && IsWindowEnabled();
  CRect rcBox = OnGetCheckPosition(rcItem, CRect(0, 0, CheckBoxSize(), CheckBoxSize()));
  // The box area keeps the window colour; the text area shows the selection.
  CRect rcLead = rcItem;
  rcLead.right = rcBox.right + kCheckMargin;
  ::FillRect(hdc, &rcLead, ::GetSysColorBrush(COLOR_WINDOW));
  UINT look = 0;
  if (nCheck == 1) look |= zwin::kLookChecked;
  if (nCheck == 2) look |= zwin::kLookIndeterminate;
  if (!bEnabled) look |= zwin::kLookDisabled;
  zwin::DrawFlatCheckBox(hdc, rcBox, look);
  DRAWITEMSTRUCT text = *lpDIS;
  text.rcItem.left = rcLead.right;
  DrawItem(&text);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if ((int)lpDIS->itemID < 0) return;
  HDC hdc = lpDIS->hDC;
  CRect rcText(lpDIS->rcItem);
  int nIndex = (int)lpDIS->itemID;
  CheckData* p = DataOf(nIndex);
  BOOL bEnabled = (p ? p->bEnabled : TRUE) && IsWindowEnabled();
  const bool bSelected = lpDIS->itemState & ODS_SELECTED;
  ::FillRect(hdc, &rcText, ::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (GetStyle() & LBS_HASSTRINGS) {
    CString text;
    GetText(nIndex, text);
    int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    COLORREF crOld = ::SetTextColor(
        hdc, ::GetSysColor(!bEnabled ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect rcDraw = rcText;
    rcDraw.left += 1;
    ::DrawTextA(hdc, text, text.GetLength(), &rcDraw, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    ::SetTextColor(hdc, crOld);
    ::SetBkMode(hdc, nOldMode);
  }
  if (lpDIS->itemState & ODS_FOCUS) ::DrawFocusRect(hdc, &rcText);
}

void CCheckListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    PreDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  // Our blocks are freed by the delete handlers below, not by WM_DELETEITEM.
  return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CCheckListBox::ToggleAt(int nIndex) {
  CheckData* p = EnsureData(nIndex);
  if (!p || !p->bEnabled) return;
  if (m_nStyle == BS_AUTOCHECKBOX) p->nCheck = p->nCheck == 1 ? 0 : 1;
  else if (m_nStyle == BS_AUTO3STATE) p->nCheck = (p->nCheck + 1) % 3;
  CRect rc;
  if (GetItemRect(nIndex, &rc) != LB_ERR) InvalidateRect(&rc, FALSE);
  CWnd* pParent = GetParent();
  if (pParent)
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

void CCheckListBox::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  BOOL bOutside = TRUE;
  int nIndex = (int)ItemFromPoint(point, bOutside);
  if (!bOutside && nIndex >= 0 && nIndex < GetCount()) {
    CRect rcItem;
    GetItemRect(nIndex, &rcItem);
    CRect rcBox = OnGetCheckPosition(rcItem, CRect(0, 0, CheckBoxSize(), CheckBoxSize()));
    if (rcBox.PtInRect(point)) {
      ToggleAt(nIndex);
      // A click on the box selects the item too, as it does on the text.
    }
  }
  Default();
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The second click of a double click on the box toggles again.
  OnLButtonDown(nFlags, point);
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE) {
    int nIndex = GetCaretIndex();
    if (nIndex != LB_ERR) ToggleAt(nIndex);
  }
  Default();
}

LRESULT CCheckListBox::OnLBAddString(WPARAM wParam, LPARAM lParam) {
  LRESULT nIndex = Default();
  if (nIndex >= 0) DefWindowProc(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM) new CheckData);
  return nIndex;
}

LRESULT CCheckListBox::OnLBInsertString(WPARAM wParam, LPARAM lParam) {
  LRESULT nIndex = Default();
  if (nIndex >= 0) DefWindowProc(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM) new CheckData);
  return nIndex;
}

LRESULT CCheckListBox::OnLBGetItemData(WPARAM wParam, LPARAM) {
  LRESULT r = DefWindowProc(LB_GETITEMDATA, wParam, 0);
  if (r == LB_ERR || r == 0) return r;
  return (LRESULT)reinterpret_cast<CheckData*>(r)->dwUserData;
}

LRESULT CCheckListBox::OnLBSetItemData(WPARAM wParam, LPARAM lParam) {
  CheckData* p = EnsureData((int)wParam);
  if (!p) return LB_ERR;
  p->dwUserData = (DWORD_PTR)lParam;
  return 0;
}

void CCheckListBox::OnDestroy() {
  OnLBResetContent(0, 0);
  Default();
}

LRESULT CCheckListBox::OnLBResetContent(WPARAM wParam, LPARAM lParam) {
  int n = GetCount();
  for (int i = 0; i < n; i++) {
    delete DataOf(i);
    DefWindowProc(LB_SETITEMDATA, (WPARAM)i, 0);
  }
  return DefWindowProc(LB_RESETCONTENT, wParam, lParam);
}

LRESULT CCheckListBox::OnLBDeleteString(WPARAM wParam, LPARAM lParam) {
  int nIndex = (int)wParam;
  CheckData* p = nIndex >= 0 && nIndex < GetCount() ? DataOf(nIndex) : nullptr;
  LRESULT r = DefWindowProc(LB_DELETESTRING, wParam, lParam);
  if (r != LB_ERR) delete p;
  return r;
}
