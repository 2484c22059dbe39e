#pragma once
// The status bar's trade buttons over a main frame's trade-pane manager.
#include "TradeButtonsPane.h"
#include "TradePaneMgr.h"

class CTradePaneSite final : public ITradePaneSite {
 public:
  explicit CTradePaneSite(CTradePaneMgr* pMgr) : m_pMgr(pMgr) {}

  CXTPDockingPaneManager* GetDockingPaneManager() override { return m_pMgr; }
  int GetTradePaneCount(int nKind) override { return m_pMgr->GetTradePaneCount(nKind); }
  CString GetActiveTradePaneName() override;
  int GetActiveTradePane() override { return m_pMgr->GetActiveTradePane(); }
  // The chosen pane's service becomes the frame's: its bar, groups and menus.
  void SetActiveTradePane(int nPane) override { m_pMgr->ActivateTradePane(nPane); }
  int TrackPanePopup(int x, int y, LPCSTR lpszStatus, CWnd* pOwner) override {
    return m_pMgr->TrackPanePopup(x, y, lpszStatus, pOwner);
  }
  int GetDockMode(int nPaneID) override { return m_pMgr->GetDockMode(nPaneID); }
  void SetDockMode(int nPaneID, int nMode) override { m_pMgr->SetDockMode(nPaneID, nMode); }

 private:
  CTradePaneMgr* m_pMgr;  // not owned
};
