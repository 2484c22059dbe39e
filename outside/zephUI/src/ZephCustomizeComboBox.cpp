#include "ZephCustomizeComboBox.h"

BEGIN_MESSAGE_MAP(CZephCustomizeComboBox, CComboBox)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CZephCustomizeComboBox::~CZephCustomizeComboBox() {
  if (m_hBack) ::DeleteObject(m_hBack);
}

BOOL CZephCustomizeComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  dwStyle &= ~DWORD(CBS_OWNERDRAWVARIABLE);
  return CComboBox::Create(dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, pParentWnd, nID);
}

void CZephCustomizeComboBox::SetColors(COLORREF clrText, COLORREF clrBack, COLORREF clrSelText,
                                       COLORREF clrSelBack) {
  m_clrText = clrText;
  m_clrSelText = clrSelText;
  m_clrSelBack = clrSelBack;
  if (!m_hBack || clrBack != m_clrBack) {
    if (m_hBack) ::DeleteObject(m_hBack);
    m_hBack = ::CreateSolidBrush(clrBack);
  }
  m_clrBack = clrBack;
  if (m_hWnd) Invalidate(FALSE);
}

void CZephCustomizeComboBox::SetAlignment(int nAlign) {
  m_nAlign = nAlign == 1 || nAlign == 2 ? nAlign : 0;
  if (m_hWnd) Invalidate(FALSE);
}

void CZephCustomizeComboBox::SetItemsHeight(int cy) {
  if (cy <= 0) return;
  m_nItemHeight = cy;
  if (!m_hWnd) return;
  SetItemHeight(-1, cy);
  SetItemHeight(0, cy);
}

int CZephCustomizeComboBox::SetCurSelString(LPCSTR lpszText) {
  const int found = m_hWnd && lpszText ? FindStringExact(-1, lpszText) : CB_ERR;
  if (m_hWnd) SetCurSel(found);
  return found;
}

HBRUSH CZephCustomizeComboBox::CtlColor(CDC* pDC, UINT) {
  if (!m_hBack) m_hBack = ::CreateSolidBrush(m_clrBack);
  pDC->SetTextColor(m_clrText);
  pDC->SetBkColor(m_clrBack);
  return m_hBack;
}

void CZephCustomizeComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  if (m_nItemHeight > 0) lpMIS->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CZephCustomizeComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  // The box shows its item in the plain colours; the list marks the selected one.
  const bool selected = (lpDIS->itemState & ODS_SELECTED) && !(lpDIS->itemState & ODS_COMBOBOXEDIT);
  pDC->FillSolidRect(rc, selected ? m_clrSelBack : m_clrBack);
  if (static_cast<int>(lpDIS->itemID) < 0) return;
  CString text;
  GetLBText(static_cast<int>(lpDIS->itemID), text);
  const UINT align = m_nAlign == 1 ? DT_CENTER : m_nAlign == 2 ? DT_RIGHT : DT_LEFT;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText =
      pDC->SetTextColor((lpDIS->itemState & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT)
                                                          : selected ? m_clrSelText : m_clrText);
  rc.DeflateRect(2, 0);
  pDC->DrawText(text, rc, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
}
