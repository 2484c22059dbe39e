/*
 * Shows one of several windows at a time in the display area of a tab control. Entry i of m_views
 * belongs to tab i; only pointers are kept, so the CWnd objects must live as long as they are
 * listed. ShowActive places all pages through RecalcLayout, then raises the selected one and hides
 * the others. It runs after a tab is added, chosen by the user or set by SetActiveView.
 */
#include "XTTabCtrl.h"

IMPLEMENT_DYNAMIC(CXTTabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(CXTTabCtrl, CTabCtrl)
  ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, OnSelChange)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CXTTabCtrl::AddControl(LPCSTR lpszLabel, CWnd* pWnd, int nIndex, int nIconIndex) {
  if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd())) return FALSE;
  // An index out of range, such as -1, appends the tab.
  if (nIndex < 0 || nIndex > int(m_views.size())) nIndex = int(m_views.size());
  UINT mask = TCIF_TEXT | (nIconIndex >= 0 ? TCIF_IMAGE : 0);
  if (InsertItem(mask, nIndex, lpszLabel, nIconIndex, 0) < 0) return FALSE;
  // Recorded only once the tab exists, so pages and tabs stay in step.
  m_views.insert(m_views.begin() + nIndex, pWnd);
  if (GetCurSel() < 0) SetCurSel(0);
  ShowActive();
  return TRUE;
}

CWnd* CXTTabCtrl::GetView(int nIndex) const {
  return nIndex >= 0 && nIndex < int(m_views.size()) ? m_views[size_t(nIndex)] : NULL;
}

BOOL CXTTabCtrl::SetActiveView(int nIndex) {
  if (!GetView(nIndex)) return FALSE;
  SetCurSel(nIndex);
  // SetCurSel sends no TCN_SELCHANGE, so the pages must be switched here.
  ShowActive();
  return TRUE;
}

void CXTTabCtrl::RecalcLayout() {
  CRect rc;
  GetClientRect(&rc);
  AdjustRect(FALSE, &rc);
  // The area in the coordinates of each window's parent.
  ClientToScreen(&rc);
  for (CWnd* view : m_views) {
    if (!::IsWindow(view->GetSafeHwnd())) continue;
    CRect place = rc;
    if (CWnd* parent = view->GetParent()) parent->ScreenToClient(&place);
    view->SetWindowPos(NULL, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CXTTabCtrl::ShowActive() {
  RecalcLayout();
  const int active = GetCurSel();
  for (size_t i = 0; i < m_views.size(); ++i) {
    CWnd* view = m_views[i];
    if (!::IsWindow(view->GetSafeHwnd())) continue;
    // Above the tab control, so the page covers its display area.
    if (int(i) == active) view->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    else view->ShowWindow(SW_HIDE);
  }
}

BOOL CXTTabCtrl::OnSelChange(NMHDR*, LRESULT* pResult) {
  ShowActive();
  *pResult = 0;
  return FALSE;  // the parent hears it too
}

void CXTTabCtrl::OnSize(UINT nType, int cx, int cy) {
  CTabCtrl::OnSize(nType, cx, cy);
  RecalcLayout();
}
