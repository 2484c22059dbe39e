// Tree, list, date-time and month-calendar wrappers that need more than one message.
#include <cstring>
#include <vector>

#include "AfxDiag.h"
#include "afxcmn.h"

// Turns calls with plain arguments into the structures and messages that tree, list, date-time and
// month-calendar controls expect. Most methods zero a structure, set mask bits for the fields that
// count and pass it to a lower overload or to SendMessage. The text getters for tree and list
// retry with growing buffers. Date ranges travel as arrays of two times, lower end first.
// GetHeaderCtrl and the list destructor together look after m_wndHeader, which borrows the list's
// header window.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCTA tvis{};
  tvis.hParent = hParent;
  tvis.hInsertAfter = hInsertAfter;
  // nMask decides which of the following fields the control reads; the others may hold anything.
  tvis.item.mask = nMask;
  tvis.item.pszText = (LPSTR)lpszItem;
  tvis.item.iImage = nImage;
  tvis.item.iSelectedImage = nSelectedImage;
  tvis.item.state = nState;
  tvis.item.stateMask = nStateMask;
  tvis.item.lParam = lParam;
  return InsertItem(&tvis);
}

// Returns the text of an item of any length up to the buffer limit, or an empty string if the item
// cannot be read.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // Grow the buffer until the text fits with room to spare: the control truncates silently.
  for (int cch = 256;; cch *= 2) {
    std::vector<char> buf(cch, '\0');
    TVITEMA item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = buf.data();
    item.cchTextMax = cch;
    if (!GetItem(&item)) return CString();
    // The control may point pszText at its own storage instead of filling buf, so the text is read
    // through the structure.
    const char* text = item.pszText ? item.pszText : "";
    // A 300-character text fills the first buffer with 255 characters, which is not below 255, so
    // 512 is tried and 300 is below 511. The limit of 1048576 ends the loop even when the text
    // still fills the buffer.
    if ((int)std::strlen(text) < cch - 1 || cch >= (1 << 20)) return CString(text);
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem) {
  TVITEMA item{};
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = hItem;
  item.pszText = (LPSTR)lpszItem;
  return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEMA item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = hItem;
  // Zero can mean a failed read as well as a stored zero.
  return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TVITEMA item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = hItem;
  item.lParam = (LPARAM)dwData;
  return SetItem(&item);
}

// Changes just the bits in nStateMask: nState 0 with the mask TVIS_BOLD removes bold and leaves
// expansion and selection alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  TVITEMA item{};
  item.mask = TVIF_STATE | TVIF_HANDLE;
  item.hItem = hItem;
  item.state = nState;
  item.stateMask = nStateMask;
  return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEMA item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = hItem;
  // On failure both output arguments keep their old values.
  if (!GetItem(&item)) return FALSE;
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  TVITEMA item{};
  // Both images are written together; to change one, read the pair with GetItemImage first.
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = hItem;
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  return SetItem(&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TVITEMA item{};
  item.mask = TVIF_CHILDREN | TVIF_HANDLE;
  item.hItem = hItem;
  // Relies on the item's children field and does not look for actual child items. A failed read
  // counts as no children.
  return GetItem(&item) && item.cChildren != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO hti{};
  hti.pt = pt;
  HTREEITEM h = HitTest(&hti);
  // The flags tell which part of the item was hit, or where outside it the point lies.
  if (pFlags) *pFlags = hti.flags;
  return h;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {
  zafx::diag::kWnd.Error("CListCtrl: owner-drawn list %d has no DrawItem", GetDlgCtrlID());
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Measuring is reflected here along with drawing; both end in the TRUE reply below.
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = TRUE;
  return TRUE;
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEMA item{};
  // As in the tree, nMask selects the fields that take effect.
  item.mask = nMask;
  item.iItem = nItem;
  item.pszText = (LPSTR)lpszItem;
  item.state = nState;
  item.stateMask = nStateMask;
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_FMT;
  col.pszText = (LPSTR)lpszColumnHeading;
  col.fmt = nFormat;
  // A width or subitem of -1 means not given: its mask bit stays clear and the control uses its
  // default. Passing -1 on with the bit set would make it a real value.
  if (nWidth != -1) {
    col.mask |= LVCF_WIDTH;
    col.cx = nWidth;
  }
  if (nSubItem != -1) {
    col.mask |= LVCF_SUBITEM;
    col.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &col);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // LVM_GETITEMTEXT answers the characters copied; a full buffer may mean truncation.
  for (int cch = 256;; cch *= 2) {
    std::vector<char> buf(cch, '\0');
    int n = GetItemText(nItem, nSubItem, buf.data(), cch);
    // Exactly 255 characters in the first buffer look the same as a cut-off text, so one more
    // round with 512 settles it. The limit returns what fits after the last doubling.
    if (n < cch - 1 || cch >= (1 << 20)) return CString(buf.data());
  }
}

// Fills the caller's buffer of nLen characters, including the null, and returns the count copied.
// The row goes in wParam, so iItem and the mask are not needed.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
  LVITEMA item{};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  return (int)SendMessage(LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  LVITEMA item{};
  item.iSubItem = nSubItem;
  item.pszText = (LPSTR)lpszText;
  // The row is again passed in wParam; the structure supplies the column and the text.
  return (BOOL)SendMessage(LVM_SETITEMTEXTA, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // As with the tree, zero can also mean that the item could not be read.
  return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  item.lParam = (LPARAM)dwData;
  return SetItem(&item);
}

// Bits outside nMask keep their value: nState 0 with LVIS_SELECTED as the mask deselects the item
// without moving the focus.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEMA item{};
  item.state = nState;
  item.stateMask = nMask;
  return SetItemState(nItem, &item);
}

// Returns the index of the item at the point, or -1 if there is none.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO hti{};
  hti.pt = pt;
  int n = HitTest(&hti);
  if (pFlags) *pFlags = hti.flags;
  return n;
}

namespace {

// The two times of a range the control answers (DTM_GETRANGE, MCM_GETRANGE).
DWORD GetTimeRange(const CWnd& ctl, UINT nMsg, LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) {
  // Zeroed beforehand, so an end the control does not fill comes out as zeros. The returned
  // GDTR_MIN and GDTR_MAX flags tell which ends are really set.
  SYSTEMTIME st[2]{};
  DWORD dw = (DWORD)ctl.SendMessage(nMsg, 0, (LPARAM)st);
  if (pMinRange) *pMinRange = st[0];
  if (pMaxRange) *pMaxRange = st[1];
  return dw;
}

// A range of the ends given, flagged GDTR_MIN and GDTR_MAX (DTM_SETRANGE, MCM_SETRANGE).
BOOL SetTimeRange(const CWnd& ctl, UINT nMsg, const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
  SYSTEMTIME st[2]{};
  // A null end gets no flag, so its zeroed entry is not offered to the control as a date.
  DWORD flags = 0;
  if (pMinRange) {
    st[0] = *pMinRange;
    flags |= GDTR_MIN;
  }
  if (pMaxRange) {
    st[1] = *pMaxRange;
    flags |= GDTR_MAX;
  }
  return (BOOL)ctl.SendMessage(nMsg, flags, (LPARAM)st);
}

}  // namespace

DWORD CDateTimeCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const {
  return GetTimeRange(*this, DTM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
  return SetTimeRange(*this, DTM_SETRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const {
  SYSTEMTIME st[2]{};
  // The control refuses this unless it allows multiple selection; the output arguments are then
  // left untouched.
  if (!SendMessage(MCM_GETSELRANGE, 0, (LPARAM)st)) return FALSE;
  if (pMinRange) *pMinRange = st[0];
  if (pMaxRange) *pMaxRange = st[1];
  return TRUE;
}

BOOL CMonthCalCtrl::SetSelRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
  // A selection needs both ends, unlike SetRange, where either may be missing. To select one day,
  // pass it twice.
  if (!pMinRange || !pMaxRange) return FALSE;
  SYSTEMTIME st[2] = {*pMinRange, *pMaxRange};
  return (BOOL)SendMessage(MCM_SETSELRANGE, 0, (LPARAM)st);
}

DWORD CMonthCalCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const {
  return GetTimeRange(*this, MCM_GETRANGE, pMinRange, pMaxRange);
}

BOOL CMonthCalCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
  return SetTimeRange(*this, MCM_SETRANGE, pMinRange, pMaxRange);
}

CListCtrl::~CListCtrl() {
  // The header window belongs to the list control. Detaching lets the member's own destructor run
  // without a handle that it could destroy.
  if (m_wndHeader.m_hWnd) m_wndHeader.Detach();
}

// Returns the application's own CHeaderCtrl if one is attached to the header, otherwise
// m_wndHeader attached to it, or null if the list has no header. The member is brought up to date
// on each call, so ask again instead of keeping the pointer.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  HWND hHeader = (HWND)SendMessage(LVM_GETHEADER);
  CWnd* pWnd = CWnd::FromHandlePermanent(hHeader);
  if (pWnd && pWnd != &m_wndHeader && pWnd->IsKindOf(RUNTIME_CLASS(CHeaderCtrl))) return (CHeaderCtrl*)pWnd;
  // The header handle may differ from the one seen last time, so an outdated one is released
  // before the new one is taken.
  if (m_wndHeader.m_hWnd != hHeader) {
    if (m_wndHeader.m_hWnd) m_wndHeader.Detach();
    // Another object owns the handle: it cannot be ours as well.
    if (!hHeader || pWnd) return nullptr;
    m_wndHeader.Attach(hHeader);
  }
  return &m_wndHeader;
}
