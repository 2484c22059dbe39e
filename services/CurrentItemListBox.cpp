#include "CurrentItemListBox.h"

BEGIN_MESSAGE_MAP(CCurrentItemListBox, CListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CCurrentItemListBox::OnLButtonDown(UINT nFlags, CPoint point) {
  CListBox::OnLButtonDown(nFlags, point);
  const int sel = GetCurSel();
  if (sel >= 0) m_nCurrent = sel;
  else if (m_nCurrent < 0) m_nCurrent = 0;
  Invalidate();
  UpdateWindow();
}

void CCurrentItemListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CListBox::OnLButtonDblClk(nFlags, point);
  const int sel = GetCurSel();
  if (sel >= 0) m_nCurrent = sel;
  else if (m_nCurrent < 0) m_nCurrent = -1;
}

void CCurrentItemListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct || int(lpDrawItemStruct->itemID) < 0 || int(lpDrawItemStruct->itemID) >= GetCount()) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CString text;
  GetText(int(lpDrawItemStruct->itemID), text);
  const COLORREF oldText = pDC->GetTextColor(), oldBack = pDC->GetBkColor();
  if (int(lpDrawItemStruct->itemID) == m_nCurrent) {
    pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
  }
  CRect rc(lpDrawItemStruct->rcItem);
  pDC->FillSolidRect(rc, pDC->GetBkColor());
  pDC->DrawText(text, rc, DT_SINGLELINE | DT_VCENTER);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}
