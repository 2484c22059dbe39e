#include "TradePaneMgr.h"

#include <algorithm>

#include "ZephLog.h"

CTradePane* CTradePaneMgr::AddTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName) {
  if (nNumber <= 0 || nKind < 1 || nKind > 3 || FindTradePane(nNumber)) return nullptr;
  m_arrTradePanes.push_back(std::make_unique<CTradePane>(nNumber, nKind, lpszTSID, lpszName));
  if (!m_nActive && nKind != 2) m_nActive = nNumber;
  return m_arrTradePanes.back().get();
}

BOOL CTradePaneMgr::RemoveTradePane(int nNumber) {
  auto it = std::find_if(m_arrTradePanes.begin(), m_arrTradePanes.end(),
                         [nNumber](const std::unique_ptr<CTradePane>& p) { return p->GetNumber() == nNumber; });
  if (it == m_arrTradePanes.end()) return FALSE;
  m_arrTradePanes.erase(it);
  if (m_nActive == nNumber) {
    // The next order-entry pane takes over, so the switch button never names a gone pane.
    m_nActive = 0;
    for (const auto& p : m_arrTradePanes)
      if (p->GetKind() != 2) {
        m_nActive = p->GetNumber();
        break;
      }
  }
  return TRUE;
}

CTradePane* CTradePaneMgr::FindTradePane(int nNumber) const {
  for (const auto& p : m_arrTradePanes)
    if (p->GetNumber() == nNumber) return p.get();
  return nullptr;
}

int CTradePaneMgr::GetTradePaneCount(int nKind) const {
  return (int)std::count_if(m_arrTradePanes.begin(), m_arrTradePanes.end(),
                            [nKind](const std::unique_ptr<CTradePane>& p) { return p->GetKind() == nKind; });
}

BOOL CTradePaneMgr::SetActiveTradePane(int nNumber) {
  CTradePane* p = FindTradePane(nNumber);
  if (!p || p->GetKind() == 2) return FALSE;
  m_nActive = nNumber;
  return TRUE;
}

BOOL CTradePaneMgr::ShowTradePane(int nPaneID, BOOL bShow) {
  CXTPDockingPane* pPane = FindPane(nPaneID);
  if (!pPane) return FALSE;
  if (bShow) ShowPane(pPane);
  else ClosePane(pPane);
  m_mapHidden[nPaneID] = !bShow;
  return TRUE;
}

BOOL CTradePaneMgr::IsTradePaneHidden(int nPaneID) const {
  auto it = m_mapHidden.find(nPaneID);
  return it != m_mapHidden.end() && it->second;
}

int CTradePaneMgr::GetDockMode(int nPaneID) const {
  auto it = m_mapDockMode.find(nPaneID);
  return it == m_mapDockMode.end() ? 0 : it->second;
}

void CTradePaneMgr::SetDockMode(int nPaneID, int nMode) { m_mapDockMode[nPaneID] = nMode; }

void CTradePaneMgr::RegisterPaneKey(LPCSTR lpszKey, int nPaneID) {
  if (lpszKey && *lpszKey) m_mapKeys[CString(lpszKey)] = nPaneID;
}

CXTPDockingPane* CTradePaneMgr::FindPaneByKey(LPCSTR lpszKey) const {
  if (!lpszKey || !*lpszKey) return nullptr;
  auto it = m_mapKeys.find(CString(lpszKey));
  return it == m_mapKeys.end() ? nullptr : FindPane(it->second);
}

BOOL CTradePaneMgr::BuildTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const {
  if (!menu.CreatePopupMenu()) return FALSE;
  menu.AppendMenu(MF_STRING | MF_GRAYED, 0, lpszTitle ? lpszTitle : "");
  menu.AppendMenu(MF_SEPARATOR);
  for (const auto& p : m_arrTradePanes) {
    if (p->GetKind() == 2) continue;
    UINT flags = MF_STRING | (p->GetNumber() == m_nActive ? MF_CHECKED : MF_UNCHECKED);
    menu.AppendMenu(flags, kMenuBase + p->GetNumber(), p->GetName());
  }
  return TRUE;
}

int CTradePaneMgr::TrackTradePaneMenu(LPCSTR lpszTitle, CWnd* pOwner, CPoint ptScreen) const {
  if (!pOwner || !pOwner->GetSafeHwnd()) {
    CZephLog log;
    log(16).Write("CTradePaneMgr - no owner window for the trade-pane menu");
    return 0;
  }
  if (GetTradePaneCount(1) + GetTradePaneCount(3) == 0) return 0;
  CMenu menu;
  if (!BuildTradePaneMenu(menu, lpszTitle)) return 0;
  const UINT nCmd = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD,
                                               ptScreen.x, ptScreen.y, pOwner);
  menu.DestroyMenu();
  // Only a number the menu offered counts (a pane removed meanwhile does not).
  if (nCmd <= (UINT)kMenuBase) return 0;
  CTradePane* p = FindTradePane((int)(nCmd - kMenuBase));
  return p && p->GetKind() != 2 ? p->GetNumber() : 0;
}

CString CTradePaneMgr::GetActivePaneTSID(CXTPDockingPaneManager* pManager) {
  auto* mgr = dynamic_cast<CTradePaneMgr*>(pManager);
  CTradePane* p = mgr ? mgr->GetActiveTradePaneObj() : nullptr;
  return p ? p->GetTSID() : CString();
}

CXTPDockingPane* FindDockingPaneByKey(CXTPDockingPaneManager* pManager, LPCSTR lpszKey) {
  auto* mgr = dynamic_cast<CTradePaneMgr*>(pManager);
  return mgr ? mgr->FindPaneByKey(lpszKey) : nullptr;
}
