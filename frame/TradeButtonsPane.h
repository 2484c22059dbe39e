#pragma once
// The trade buttons of the main status bar: a menu button that switches the
// active trade pane (5070), and buttons that show or hide the active trade
// pane (5069, docking pane 6600) and the trade report pane (5074, docking
// pane 6703).
#include <afxwin.h>

#include "XTPDockingPaneManager.h"
#include "XTPStatusBar.h"

#define ID_TRADE_SWITCH 5070
#define ID_TRADE_TOGGLE 5069
#define ID_TRADE_REPORT 5074
#define IDP_TRADE_PANE 6600   // the active trade pane
#define IDP_TRADE_REPORT 6703 // the trade report pane
#define WM_TRADE_REPORT_SHOWN (WM_USER + 355)  // 1379, to the report window after it is shown

// The trade panes as the trade-pane manager (a docking-pane manager) holds them.
class ITradePaneSite {
 public:
  virtual CXTPDockingPaneManager* GetDockingPaneManager() = 0;
  // Trade panes of kind 1, 2 or 3.
  virtual int GetTradePaneCount(int nKind) = 0;
  // The name of the active trade pane (for the menu button).
  virtual CString GetActiveTradePaneName() = 0;
  virtual int GetActiveTradePane() = 0;
  virtual void SetActiveTradePane(int nPane) = 0;
  // Shows the menu of trade panes at (x, y) under the status text; the chosen pane, 0 or less for none.
  virtual int TrackPanePopup(int x, int y, LPCSTR lpszStatus, CWnd* pOwner) = 0;
  virtual int GetDockMode(int nPaneID) = 0;
  virtual void SetDockMode(int nPaneID, int nMode) = 0;

 protected:
  ~ITradePaneSite() = default;
};

class CTradeButtonsPane : public CXTPStatusBarPaneWnd {
 public:
  // The pane window (child of pBar) and its buttons by the site's counts.
  BOOL Create(CWnd* pBar, ITradePaneSite* pSite);
  ITradePaneSite* GetSite() const { return m_pSite; }
  CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pSite ? m_pSite->GetDockingPaneManager() : nullptr; }
  CXTPDockingPane* FindPane(int nPaneID) const;
  BOOL IsPaneShown(int nPaneID) const;
  void TogglePane(int nPaneID);
  void SwitchActivePane();
  // Captions of the buttons (only set when they change) and the pane's width.
  void UpdateCaptions();
  int CalcWidth() const;
  // Which: 1 the report button, 2 the trade buttons.
  void ShowButtons(BOOL bShow, int nWhich);
  CButton* GetButton(UINT nID);
  void LayoutButtons();

 protected:
  afx_msg void OnSwitch();
  afx_msg void OnToggle();
  afx_msg void OnReport();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  int ButtonWidth(UINT nID) const;
  int TextWidth(LPCSTR lpszText) const;
  void SetCaption(CButton& button, LPCSTR lpszText);

  ITradePaneSite* m_pSite = nullptr;
  CButton m_btnSwitch;
  CButton m_btnToggle;
  CButton m_btnReport;
  BOOL m_bHidden[3] = {FALSE, FALSE, FALSE};  // switch, toggle, report hidden by ShowButtons
};
