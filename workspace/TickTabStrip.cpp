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

void CTickTabStripCtrl::Refill(CTickPaneWnd* pPane, const std::vector<int>& kinds, int nSubchart, int nDefault) {
  if (pPane && TabOfKind(kinds, nSubchart) < 0 && nDefault > 0) pPane->ReplaceChosenChild(nDefault);
  DeleteAllItems();
  if (kinds.size() >= 2) {
    for (int nKind : kinds) {
      CString text;
      text.LoadString(static_cast<UINT>(39050 + nKind));
      InsertItem(-1, text);
    }
  }
  const int nTab = TabOfKind(kinds, nSubchart);
  SetCurSel(GetItemCount() > 0 ? (nTab >= 0 ? nTab : 0) : -1, FALSE);
  if (m_hWnd) Invalidate(FALSE);
}
