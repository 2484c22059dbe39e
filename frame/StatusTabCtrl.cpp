#include "StatusTabCtrl.h"

#include <zephCommon.h>

#include "XTPPaintManager.h"
#include "FrameText.h"

void CStatusTabCtrl::InsertTab(int nIndex, LPCSTR lpszCaption, int nKey, int nMode) {
  if (nIndex < 0 || nIndex > GetItemCount()) nIndex = GetItemCount();
  CXTPTabManagerItem* pItem =
      XTPPaintManager()->GetCurrentTheme() == xtpThemeRibbon ? new CXTPRibbonTabItem : new CXTPTabManagerItem;
  // The pair goes in first: the toolkit may tell the parent while inserting.
  m_arrInfo.InsertAt(nIndex, STATUS_TAB_INFO{nKey, nMode});
  InsertItem(nIndex, lpszCaption, NULL, -1, pItem);
}

int CStatusTabCtrl::RemoveTabsOfKey(int nKey) {
  int nRemoved = 0;
  for (int i = GetItemCount() - 1; i >= 0; i--) {
    if (GetKeyAt(i) != nKey) continue;
    m_arrInfo.RemoveAt(i);
    DeleteItem(i);
    nRemoved++;
  }
  return nRemoved;
}

int CStatusTabCtrl::GetModeAt(int nIndex) const {
  return nIndex >= 0 && nIndex < m_arrInfo.GetSize() ? m_arrInfo[nIndex].nMode : 0;
}

int CStatusTabCtrl::GetKeyAt(int nIndex) const {
  return nIndex >= 0 && nIndex < m_arrInfo.GetSize() ? m_arrInfo[nIndex].nKey : -1;
}

int CStatusTabCtrl::FindTab(int nKey) const {
  for (int i = 0; i < (int)m_arrInfo.GetSize(); i++)
    if (m_arrInfo[i].nKey == nKey) return i;
  return -1;
}

int CStatusTabCtrl::GetTabMode(int nKey) const { return GetModeAt(FindTab(nKey)); }

int CStatusTabCtrl::GetCurTabKey() const { return GetKeyAt(GetCurSel()); }

int CStatusTabCtrl::FindKeyOfMode(int nMode) const {
  for (int i = 0; i < (int)m_arrInfo.GetSize(); i++)
    if (m_arrInfo[i].nMode == nMode) return m_arrInfo[i].nKey;
  return -1;
}

int CStatusTabCtrl::CalcPaneWidth() const {
  int n = GetItemCount();
  if (n == 0) return 0;
  CRect first = GetItem(0)->GetRect();
  int cx = n > 1 ? GetItem(n - 1)->GetRect().right - first.left : first.Width();
  cx += 3 * n;
  if (n == 1) cx += 7;
  return cx;
}

void CStatusTabCtrl::OnItemClick(CXTPTabManagerItem* pItem) {
  if (pItem && GetModeAt(pItem->GetIndex()) == 0) {
    zephShowMessageStr(m_hWnd, frame_text::Text(48215), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CXTPTabControl::OnItemClick(pItem);
}
