#include "ZephCustomizeComboBox.h"

#include <algorithm>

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

void CZephCustomizeComboBox::Printing(CDC* pDC, int nHeight) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetWindowRect(&rc);
  CWnd* parent = GetParent();
  if (parent) {
    parent->ScreenToClient(&rc);
    CRect client;
    parent->GetClientRect(&client);
    rc.right = std::min(rc.right, client.right);
  }
  // The box is as high as its item (the window rectangle includes the list's drop-down height).
  const int item = GetItemHeight(-1);
  if (item > 0) rc.bottom = std::min(rc.bottom, rc.top + item + 6);
  if (nHeight > 0) rc.bottom = std::min(rc.bottom, rc.top + nHeight);
  if (rc.IsRectEmpty()) return;
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rc);
  pDC->FillSolidRect(&rc, m_clrBack);
  pDC->Draw3dRect(&rc, m_clrText, m_clrText);
  const int arrow = std::min(rc.Height(), 16);
  CRect text(rc.left + 2, rc.top + 1, rc.right - arrow - 2, rc.bottom - 1);
  const int sel = GetCurSel();
  if (sel >= 0 && text.Width() > 0) {
    CString s;
    GetLBText(sel, s);
    const UINT align = m_nAlign == 1 ? DT_CENTER : m_nAlign == 2 ? DT_RIGHT : DT_LEFT;
    if (CFont* pFont = GetFont()) pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(IsWindowEnabled() ? m_clrText : ::GetSysColor(COLOR_GRAYTEXT));
    pDC->DrawText(s, text, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // The drop arrow: a small downward triangle in the text colour.
  const int cx = rc.right - arrow / 2 - 1, cy = rc.top + rc.Height() / 2;
  for (int i = 0; i < 4; i++) pDC->FillSolidRect(cx - 3 + i, cy - 1 + i, 7 - 2 * i, 1, m_clrText);
  pDC->RestoreDC(saved);
}
