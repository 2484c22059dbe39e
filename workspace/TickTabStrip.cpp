#include "TickTabStrip.h"

#include "TickPaneWnd.h"

IMPLEMENT_DYNAMIC(CTickTabStripCtrl, CTabStripCtrl)

int CTickTabStripCtrl::KindOfTab(const std::vector<int>& kinds, int nIndex) {
  if (nIndex < 0) return 0;
  return static_cast<size_t>(nIndex) < kinds.size() ? kinds[static_cast<size_t>(nIndex)] : nIndex;
}

int CTickTabStripCtrl::TabOfKind(const std::vector<int>& kinds, int nKind) {
  for (size_t i = 0; i < kinds.size(); i++)
    if (kinds[i] == nKind) return static_cast<int>(i);
  return -1;
}

BOOL CTickTabStripCtrl::SelectKind(const std::vector<int>& kinds, int nKind) {
  int nTab = TabOfKind(kinds, nKind);
  if (nTab < 0) {
    nKind = KindOfTab(kinds, 0);
    nTab = 0;
  }
  m_nCurrentKind = nKind;
  if (nTab >= GetItemCount()) return FALSE;
  SetCurSel(nTab, FALSE);
  return TRUE;
}

void CTickTabStripCtrl::Refill(CTickPaneWnd* pPane, const std::vector<int>& kinds, int nSubchart, int nDefault) {
  const BOOL offered = TabOfKind(kinds, nSubchart) >= 0;
  if (pPane && !offered && nDefault > 0) pPane->ReplaceChosenChild(nDefault);
  // An offered kind other than the one marked: the pane shows it (a no-op when it does).
  if (pPane && offered && nSubchart != m_nCurrentKind) pPane->ReplaceChosenChild(nSubchart);
  DeleteAllItems();
  if (kinds.size() >= 2) {
    for (int nKind : kinds) {
      CString text;
      text.LoadString(static_cast<UINT>(39050 + nKind));
      InsertItem(-1, text);
    }
  }
  if (!SelectKind(kinds, offered || nDefault <= 0 ? nSubchart : nDefault)) SetCurSel(-1, FALSE);
  if (m_hWnd) Invalidate(FALSE);
}
