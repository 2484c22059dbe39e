#pragma once
// The docking-pane manager's look-ups: panes by id, their titles, attached
// windows and their shown, hidden (collapsed to a side) and closed states.
// Placing panes on the frame (docking, floating, sliding) is not done here:
// a pane's window is shown while the pane is open and hidden otherwise.
// Main thread only.
#include <afxwin.h>

#include <memory>
#include <vector>

class CXTPDockingPaneManager;

enum XTPDockingPaneDirection { xtpPaneDockLeft = 0, xtpPaneDockRight = 1, xtpPaneDockTop = 2, xtpPaneDockBottom = 3 };

class CXTPDockingPane {
 public:
  CXTPDockingPane(CXTPDockingPaneManager* pManager, int nID) : m_pManager(pManager), m_nID(nID) {}
  CXTPDockingPane(const CXTPDockingPane&) = delete;
  CXTPDockingPane& operator=(const CXTPDockingPane&) = delete;
  virtual ~CXTPDockingPane() = default;

  int GetID() const { return m_nID; }
  CString GetTitle() const { return m_strTitle; }
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  // The window shown in the pane; not owned.
  void Attach(CWnd* pWnd);
  CWnd* GetChild() const { return m_pChild; }
  BOOL IsClosed() const { return m_bClosed; }
  BOOL IsHidden() const { return m_bHidden; }
  // Open and not collapsed.
  BOOL IsShown() const { return !m_bClosed && !m_bHidden; }
  XTPDockingPaneDirection GetDirection() const { return m_direction; }
  CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pManager; }

 private:
  friend class CXTPDockingPaneManager;
  void SyncChild() const;
  CXTPDockingPaneManager* m_pManager;
  int m_nID;
  CString m_strTitle;
  CWnd* m_pChild = nullptr;
  BOOL m_bClosed = FALSE;
  BOOL m_bHidden = FALSE;
  XTPDockingPaneDirection m_direction = xtpPaneDockLeft;
  CRect m_rcInitial{0, 0, 0, 0};
};

class CXTPDockingPaneManager {
 public:
  CXTPDockingPaneManager() = default;
  CXTPDockingPaneManager(const CXTPDockingPaneManager&) = delete;
  CXTPDockingPaneManager& operator=(const CXTPDockingPaneManager&) = delete;
  virtual ~CXTPDockingPaneManager() = default;

  // A new open pane; NULL when the id is taken.
  CXTPDockingPane* CreatePane(int nID, CRect rc, XTPDockingPaneDirection direction,
                              CXTPDockingPane* pNeighbour = NULL);
  CXTPDockingPane* FindPane(int nID) const;
  int GetPaneCount() const { return (int)m_arrPanes.size(); }
  CXTPDockingPane* GetPaneAt(int nIndex) const;

  // Opens the pane (and un-collapses it).
  void ShowPane(CXTPDockingPane* pPane);
  void ShowPane(int nID) { ShowPane(FindPane(nID)); }
  // Collapses the pane to its side (it stays open).
  void HidePane(CXTPDockingPane* pPane);
  void HidePane(int nID) { HidePane(FindPane(nID)); }
  void ClosePane(CXTPDockingPane* pPane);
  void ClosePane(int nID) { ClosePane(FindPane(nID)); }
  // Forgets the pane (its window stays its owner's).
  void DestroyPane(CXTPDockingPane* pPane);
  BOOL IsPaneClosed(int nID) const;
  BOOL IsPaneHidden(int nID) const;

 private:
  std::vector<std::unique_ptr<CXTPDockingPane>> m_arrPanes;
};
