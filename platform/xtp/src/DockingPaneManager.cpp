#include "XTPDockingPaneManager.h"

void CXTPDockingPane::Attach(CWnd* pWnd) {
  m_pChild = pWnd;
  SyncChild();
}

void CXTPDockingPane::SyncChild() const {
  if (m_pChild && m_pChild->GetSafeHwnd()) m_pChild->ShowWindow(IsShown() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(int nID, CRect rc, XTPDockingPaneDirection direction,
                                                    CXTPDockingPane*) {
  if (FindPane(nID)) return nullptr;
  auto pane = std::make_unique<CXTPDockingPane>(this, nID);
  pane->m_direction = direction;
  pane->m_rcInitial = rc;
  m_arrPanes.push_back(std::move(pane));
  return m_arrPanes.back().get();
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(int nID) const {
  for (auto& pane : m_arrPanes)
    if (pane->m_nID == nID) return pane.get();
  return nullptr;
}

CXTPDockingPane* CXTPDockingPaneManager::GetPaneAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetPaneCount() ? m_arrPanes[(size_t)nIndex].get() : nullptr;
}

void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pPane) {
  if (!pPane) return;
  pPane->m_bClosed = FALSE;
  pPane->m_bHidden = FALSE;
  pPane->SyncChild();
}

void CXTPDockingPaneManager::HidePane(CXTPDockingPane* pPane) {
  if (!pPane || pPane->m_bClosed) return;
  pPane->m_bHidden = TRUE;
  pPane->SyncChild();
}

void CXTPDockingPaneManager::ClosePane(CXTPDockingPane* pPane) {
  if (!pPane) return;
  pPane->m_bClosed = TRUE;
  pPane->m_bHidden = FALSE;
  pPane->SyncChild();
}

void CXTPDockingPaneManager::DestroyPane(CXTPDockingPane* pPane) {
  for (size_t i = 0; i < m_arrPanes.size(); i++)
    if (m_arrPanes[i].get() == pPane) {
      m_arrPanes.erase(m_arrPanes.begin() + (long)i);
      return;
    }
}

BOOL CXTPDockingPaneManager::IsPaneClosed(int nID) const {
  CXTPDockingPane* p = FindPane(nID);
  return !p || p->IsClosed();
}

BOOL CXTPDockingPaneManager::IsPaneHidden(int nID) const {
  CXTPDockingPane* p = FindPane(nID);
  return p && p->IsHidden();
}
