/*
 * Paints alert entries from the BaseAttr pointer kept as each entry's item data. Both lists take
 * their text colour from AlertClassColor and switch to the system highlight colours for a selected
 * entry. The available list also sets its own row height and sort order. The records must outlive
 * the entries, since painting reads them.
 */
#include "AlertListBox.h"

#include <cstring>

COLORREF AlertClassColor(const BaseAttr* pAttr, BOOL bEnabled) {
  // An entry without a record gets -1 and so the neutral colour, grey when disabled.
  const int cls = pAttr ? pAttr->symbolClass : -1;
  if (cls == 0) return RGB(255, 0, 0);
  if (cls == 1) return RGB(23, 123, 47);
  return bEnabled ? ::GetSysColor(COLOR_WINDOWTEXT) : RGB(128, 128, 128);
}

void CAlertListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // Windows sends item -1 for an empty list that has the focus; there is no entry to read then.
  if ((int)lpDIS->itemID < 0) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const BOOL bEnabled = IsWindowEnabled();
  const bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  const auto* pAttr = reinterpret_cast<const BaseAttr*>(GetItemData((int)lpDIS->itemID));
  CRect rc(lpDIS->rcItem);
  pDC->FillSolidRect(&rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  CString text;
  if (GetStyle() & LBS_HASSTRINGS) GetText((int)lpDIS->itemID, text);
  else if (pAttr) text = pAttr->info.name;
  const COLORREF old = pDC->SetTextColor(bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : AlertClassColor(pAttr, bEnabled));
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  pDC->SetBkMode(mode);
  pDC->SetTextColor(old);
  if (lpDIS->itemState & ODS_FOCUS) pDC->DrawFocusRect(&rc);
}

void CAlertListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOld);
  lpMIS->itemHeight = static_cast<UINT>(2 * tm.tmHeight);
}

void CAlertListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  if (!(GetStyle() & LBS_OWNERDRAWFIXED)) return;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID());
  MeasureItem(&mis);
  // In a fixed-height list, index 0 sets the height of all rows.
  SetItemHeight(0, mis.itemHeight);
}

int CAlertListBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS) {
  const auto* a = reinterpret_cast<const BaseAttr*>(lpCIS->itemData1);
  const auto* b = reinterpret_cast<const BaseAttr*>(lpCIS->itemData2);
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  // The arguments are swapped, so ids sort in descending order: "A2" comes before "A1". Entries
  // without a record come first.
  return std::strcmp(b->info.id, a->info.id);
}

void CAlertCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // A change of focus alone paints nothing here; the focus frame is drawn together with the
  // selection.
  if ((int)lpDIS->itemID < 0 || !(lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const BOOL bEnabled = IsWindowEnabled();
  // A disabled list shows no selection, so its entries keep their class colour.
  const bool bSelected = bEnabled && (lpDIS->itemState & ODS_SELECTED) != 0;
  const auto* pAttr = reinterpret_cast<const BaseAttr*>(GetItemData((int)lpDIS->itemID));
  CRect rc(lpDIS->rcItem);
  const COLORREF back = ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  pDC->FillSolidRect(&rc, back);
  CString text;
  GetText((int)lpDIS->itemID, text);
  const COLORREF oldText = pDC->SetTextColor(bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : AlertClassColor(pAttr, bEnabled));
  const COLORREF oldBack = pDC->SetBkColor(back);
  const int mode = pDC->SetBkMode(OPAQUE);
  pDC->TextOut(rc.left + 2, rc.top + 3, text);
  pDC->SetBkMode(mode);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (bSelected && ::GetFocus() == m_hWnd) pDC->DrawFocusRect(&rc);
}
