#pragma once
// The main window: menu, status bar and the first view. The frame manager
// (CFrameMgr) makes and owns every main frame; a frame tells its manager when it
// is gone.
#include <afxwin.h>
#include <afxext.h>

#include <memory>

#include "ColorScheme.h"
#include "LumoPane.h"
#include "MainStatusBar.h"
#include "TradePaneMgr.h"
#include "TradePaneSite.h"

class CFrameMgr;
class CNoticeWnd;
class CQuoteView;
class CXTPCommandBars;

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame(CFrameMgr* pMgr, const CString& version);
  ~CMainFrame() override;

  // The idle command update of the frame and all its descendants.
  void OnIdleUpdate(int nFlag);
  int GetIdleUpdateCount() const { return m_nIdleUpdates; }

  CColorScheme* GetColorSchemeMember() { return m_pColorScheme.get(); }
  // The frame's docking panes are its trade panes.
  CXTPDockingPaneManager* GetDockingPaneManager() { return &m_tradePanes; }
  CTradePaneMgr* GetTradePaneMgr() { return &m_tradePanes; }
  // The status bar's trade buttons over this frame's trade panes; made once the
  // trade panes exist.
  BOOL CreateTradeButtons() { return m_status.CreateTradeButtons(&m_tradeSite); }
  // No command bars yet, so no page has a configured address.
  BOOL GetPageAddress(LPCSTR lpszPage, CString& strAddress);
  CQuoteView* GetQuoteView() const { return m_pView; }
  CMainStatusBar& GetStatusBar() { return m_status; }
  // The frame's command bars with the program toolbar; NULL before creation.
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars.get(); }

  // Set when the user picks the searching symbol list's "more" item: the
  // symbol confirmation opens the symbol search dialog for the typed text.
  BOOL m_bMoreResults = FALSE;
  // The quote service warning strip; null when it could not be made.
  CNoticeWnd* GetNoticeWnd() const { return m_pNoticeWnd.get(); }
  // --- help pane ---
  // The help pane's docking-pane manager (pane 6704), beside the trade panes'.
  CLumoPaneMgr* GetHelpPaneMgr() { return &m_helpPanes; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnToolsControls();
  afx_msg void OnAppExit();
  afx_msg void OnUpdateTradeCommand(CCmdUI* pCmdUI);
  afx_msg void OnDestroy();
  // A bar's control made from a resource: the program toolbar builds its groups.
  afx_msg LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  CFrameMgr* m_pMgr;  // not owned; it owns this frame
  CString m_version;
  CQuoteView* m_pView = nullptr;  // deletes itself with its window
  // Before the status bar, whose trade buttons point at them.
  CTradePaneMgr m_tradePanes;
  CTradePaneSite m_tradeSite{&m_tradePanes};
  CMainStatusBar m_status;
  std::unique_ptr<CColorScheme> m_pColorScheme;
  std::unique_ptr<CXTPCommandBars> m_pCommandBars;
  int m_nIdleUpdates = 0;
  std::unique_ptr<CNoticeWnd> m_pNoticeWnd;
  // --- help pane ---
  CLumoPaneMgr m_helpPanes;
};
