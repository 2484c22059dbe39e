#pragma once
// The docking trade panes of a main frame. Trade panes of kinds 1 and 3 (order
// entry) share docking pane 6600, whose content is the active one; kind 2
// panes are reports, shown in docking pane 6703. The manager is the frame's
// docking-pane manager, so callers that hold only that pointer reach the
// trade panes through it. Main thread only.
#include <afxwin.h>

#include <map>
#include <memory>
#include <vector>

#include "XTPDockingPaneManager.h"

#define IDP_TRADE_PANE_ACTIVE 6600  // the docking pane of the active trade pane
#define IDP_TRADE_PANE_REPORT 6703  // the trade report pane

// One trade pane: its number (> 0), kind (1, 2 or 3), trading service and name.
class CTradePane {
 public:
  CTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName)
      : m_nNumber(nNumber), m_nKind(nKind), m_strTSID(lpszTSID ? lpszTSID : ""), m_strName(lpszName ? lpszName : "") {}
  virtual ~CTradePane() = default;

  int GetNumber() const { return m_nNumber; }
  int GetKind() const { return m_nKind; }
  CString GetTSID() const { return m_strTSID; }
  // The caption of the pane in the trade-pane menu and the switch button.
  CString GetName() const { return m_strName; }

 private:
  int m_nNumber;
  int m_nKind;
  CString m_strTSID;
  CString m_strName;
};

class CTradePaneMgr : public CXTPDockingPaneManager {
 public:
  CTradePaneMgr() = default;

  // A new trade pane; NULL for a number of 0 or less, one already taken, or a
  // kind other than 1, 2 or 3. The first pane of kind 1 or 3 becomes active.
  CTradePane* AddTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName);
  BOOL RemoveTradePane(int nNumber);
  CTradePane* FindTradePane(int nNumber) const;
  int GetTradePaneCount(int nKind) const;

  // The active trade pane (kind 1 or 3); 0 / NULL when none.
  int GetActiveTradePane() const { return m_nActive; }
  CTradePane* GetActiveTradePaneObj() const { return FindTradePane(m_nActive); }
  // FALSE (nothing changes) unless nNumber is a pane of kind 1 or 3.
  BOOL SetActiveTradePane(int nNumber);

  // The docking panes 6600 and 6703; NULL before they are created.
  CXTPDockingPane* GetActiveDockingPane() const { return FindPane(IDP_TRADE_PANE_ACTIVE); }
  CXTPDockingPane* GetTradeReportPane() const { return FindPane(IDP_TRADE_PANE_REPORT); }

  // Opens or closes a docking pane and keeps the hidden flag; FALSE without the pane.
  BOOL ShowTradePane(int nPaneID, BOOL bShow);
  // TRUE after ShowTradePane(nPaneID, FALSE) until it is shown again.
  BOOL IsTradePaneHidden(int nPaneID) const;

  // The dock mode of a docking pane (0 until set); 3 is the mode the status
  // bar sets while its trade buttons are hidden.
  int GetDockMode(int nPaneID) const;
  void SetDockMode(int nPaneID, int nMode);

  // Keys under which callers find docking panes (FindDockingPaneByKey).
  void RegisterPaneKey(LPCSTR lpszKey, int nPaneID);
  CXTPDockingPane* FindPaneByKey(LPCSTR lpszKey) const;

  // The menu of the trade panes of kinds 1 and 3: the title (disabled), a
  // separator, then one item per pane with the active one checked. Item ids
  // are kMenuBase + the pane number.
  enum { kMenuBase = 0x7000 };
  BOOL BuildTradePaneMenu(CMenu& menu, LPCSTR lpszTitle) const;
  // Shows that menu at ptScreen for pOwner and returns the chosen pane
  // number; 0 when nothing was chosen or there is nothing to choose.
  int TrackTradePaneMenu(LPCSTR lpszTitle, CWnd* pOwner, CPoint ptScreen) const;

  // The trading-service id of the active trade pane of a docking-pane
  // manager; empty when it is no trade-pane manager or has no active pane.
  static CString GetActivePaneTSID(CXTPDockingPaneManager* pManager);

 private:
  std::vector<std::unique_ptr<CTradePane>> m_arrTradePanes;
  int m_nActive = 0;
  std::map<int, int> m_mapDockMode;
  std::map<int, BOOL> m_mapHidden;
  std::map<CString, int> m_mapKeys;
};

// The docking pane registered under the key in a trade-pane manager; NULL for
// another manager, a null or empty key, or a key nobody registered.
CXTPDockingPane* FindDockingPaneByKey(CXTPDockingPaneManager* pManager, LPCSTR lpszKey);
