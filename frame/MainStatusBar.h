#pragma once
// The status bar at the bottom of every main frame: page tabs, the message
// pane with its timed notice, the trade buttons, the action button, two
// connection panes, the message-service pane (trade-login edition) and the
// clock. The main frame creates it with Create, feeds it connection states
// and trade-pane changes and receives its commands (6460 + tab key); the
// frame manager sets its clock every second. Main thread only.
#include <KorrProxy.h>
#include <afxtempl.h>

#include <ctime>
#include <functional>
#include <vector>

#include "HookMembers.h"
#include "StatusTabCtrl.h"
#include "TradeButtonsPane.h"
#include "XTPStatusBar.h"

// Pane and control ids.
#define ID_STATUS_TABS 5061       // page tabs
#define ID_STATUS_CONN 5065       // data connection
#define ID_STATUS_CLOCK 5066      // clock
#define ID_STATUS_TRADE 5068      // trade buttons
#define ID_STATUS_LINK 5075       // second connection
#define ID_STATUS_MSGSVC 5076     // message-service connections
#define ID_STATUS_UNUSED 5073     // left as it is
#define ID_STATUS_5077 5077
#define ID_STATUS_POPUP 5078      // the bar's popup menu
#define ID_STATUS_ACTION 5092     // action button
#define ID_STATUS_TAB_CMD 6460    // + tab key: the command a tab sends its frame

#define WM_STATUS_NOTICE (WM_USER + 999)  // 2023: 0 show the notice, 1 its time is up
#define WM_FRAMEMGR_ACTION 1482           // to the frame manager: the action button (lParam the frame)

// One connection of the message service (the message-service manager's records).
struct MSGSVC_CONN_RECORD {
  CString strHost;
  int nPort = 0;
  CString strName;
  BOOL bConnected = FALSE;
};

// What the bar reads of the frame manager, the application and the services.
// Set once by the application; the defaults answer as a program without
// those parts: the standard edition, no second page, no records.
struct MainStatusBarHooks {
  std::function<BOOL()> isTradeLoginEdition = [] { return FALSE; };
  // The application's second-page flag.
  std::function<BOOL()> hasSecondPage = [] { return FALSE; };
  // CUserProfile::GetActReportStyle.
  std::function<int()> getActReportStyle = [] { return 0; };
  std::function<HWND()> getFrameMgrWnd = []() -> HWND { return NULL; };
  // The message-service manager's connection records, in its key order.
  std::function<void(CArray<MSGSVC_CONN_RECORD>&)> getMsgConnRecords = [](CArray<MSGSVC_CONN_RECORD>& records) {
    records.RemoveAll();
  };
  // An item of the data-service login answer (KorrGetLoginInfo).
  std::function<CString(int)> getLoginInfo = [](int nItem) {
    char buf[256] = "";
    KorrGetLoginInfo(nItem, buf, sizeof(buf));
    return CString(buf);
  };
  // Whether the quote service runs in HTTP pull mode (VeltRTGetPullState).
  std::function<BOOL()> isQuotePullMode = [] { return FALSE; };
  // The current time, in seconds.
  std::function<time_t()> now = [] { return time(nullptr); };
};
ZEPH_HOOKS(MainStatusBarHooks, isTradeLoginEdition, hasSecondPage, getActReportStyle, getFrameMgrWnd,
           getMsgConnRecords, getLoginInfo, isQuotePullMode, now)

class CStatusNoticeWnd : public CXTPStatusBarPaneWnd {
 public:
  // Takes the text and its place in the bar, starts its 10 s timer and posts
  // WM_STATUS_NOTICE 0 to the bar.
  void Start(LPCSTR lpszText, int nLeft, int nRight);
  void Stop();
  BOOL IsRunning() const { return m_bRunning; }
  CString GetText() const { return m_strText; }
  int GetLeft() const { return m_nLeft; }
  int GetRight() const { return m_nRight; }
  BOOL m_bPainting = FALSE;

  static constexpr UINT_PTR kTimer = 1;
  static constexpr UINT kTimeMs = 10000;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strText;
  int m_nLeft = 0;
  int m_nRight = 0;
  BOOL m_bRunning = FALSE;
};

class CMainStatusBar : public CXTPStatusBar {
  DECLARE_DYNAMIC(CMainStatusBar)

 public:
  CMainStatusBar();
  ~CMainStatusBar() override;

  static void SetHooks(const MainStatusBarHooks& hooks);
  static MainStatusBarHooks& Hooks();

  // The main frame calls it with 1 page tab, 0x50008200 and 59393.
  BOOL Create(CWnd* pParentWnd, int nPageTabs, DWORD dwStyle, UINT nID);

  // ---- timed notice
  void SetNoticeInterval(int nSeconds);
  void SetNoticeText(UINT nStringID);
  int GetNoticeInterval() const { return m_nNoticeInterval; }
  time_t GetNextNoticeCheck() const { return m_tNextNotice; }
  BOOL IsNoticeShowing() const { return m_wndNotice.IsRunning(); }
  CStatusNoticeWnd* GetNoticeWnd() { return &m_wndNotice; }

  // ---- clock and connections
  // " %H:%M:%S " of the time (now when none) into the clock pane.
  void SetClock(const time_t* pTime = nullptr);
  void SetConnState(int nState, CString* pText = nullptr);
  void SetLinkState(int nState);
  void UpdateMsgServiceState(CString* pText = nullptr, int* pState = nullptr);
  BOOL IsConnAnimating() const { return m_bAnimating; }
  int GetConnAnimFrame() const { return m_nAnimFrame; }

  // ---- tabs
  int GetTabMode(int nKey) const { return m_wndTab.GetTabMode(nKey); }
  int GetCurTabKey() const { return m_wndTab.GetCurTabKey(); }
  void SelectTabByKey(int nKey);
  int FindTradeViewTabKey() const { return m_wndTab.FindKeyOfMode(3); }
  // Each answers whether the tabs changed.
  BOOL AddSecondPageTabs();
  BOOL RemoveSecondPageTabs();
  BOOL AddExtraViewTab(int nKind);
  BOOL RemoveTabs(int nKey);
  CStatusTabCtrl* GetTabCtrl() { return &m_wndTab; }

  // ---- trade buttons
  BOOL CreateTradeButtons(ITradePaneSite* pSite);
  void ShowTradeButtons(BOOL bShow, int nWhich, BOOL bRemember);
  BOOL IsTradeButtonsShown() const { return m_bTradeButtonsShown; }
  CTradeButtonsPane* GetTradeButtonsPane() { return m_pTradePane; }
  // Commands 5069, 5070, 5074 and their update (also for the frame's menus).
  void OnTradeCommand(UINT nID);
  void OnUpdateTradeCommand(CCmdUI* pCmdUI);

  // ---- the popup menu of command 5078: items and what each runs
  void AddPopupCommand(UINT nID, LPCSTR lpszText, std::function<void()> fnRun);

  static constexpr UINT_PTR kNoticeTimer = 1;
  static constexpr UINT_PTR kAnimTimer = 2;

 protected:
  void DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnStatusNotice(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPopupCommand();
  afx_msg void OnActionCommand();
  afx_msg void OnUpdateEnabled(CCmdUI* pCmdUI);
  afx_msg void OnUpdateLeave(CCmdUI* pCmdUI);
  afx_msg void OnUpdateTradePane(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAction(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  struct PopupCommand {
    UINT nID;
    CString strText;
    std::function<void()> fnRun;
  };
  // The icon looks of a connection pane: normal, disabled, hot, pressed.
  struct IconLooks {
    HICON hNormal = NULL, hDisabled = NULL, hHot = NULL, hPressed = NULL;
  };

  BOOL CreateBarFont();
  BOOL BuildTabs(int nPageTabs);
  void UpdateTabPaneWidth();
  void SelectFirstTabUnlessPage();
  void InitConnPane(UINT nID, UINT nTextID, UINT nTooltipID, const IconLooks& looks);
  void ShowNotice();
  void StopNotice();
  void StopAnimation();
  time_t Now() const { return Hooks().now(); }
  int ShortRetry() const { return m_nNoticeInterval / 5 > 10 ? m_nNoticeInterval / 5 : 10; }
  int WideCharWidth() const;

  CStatusTabCtrl m_wndTab;
  CTradeButtonsPane* m_pTradePane = nullptr;  // deleted by the bar with its pane
  CButton* m_pActionButton = nullptr;         // deleted by the bar with its pane
  CStatusNoticeWnd m_wndNotice;
  CFont m_font;
  UINT_PTR m_nTimer = 0;
  BOOL m_bAnimating = FALSE;
  int m_nAnimFrame = 0;
  HICON m_hAnimIcons[4] = {};
  IconLooks m_connLooks;
  IconLooks m_msgLooks;
  UINT m_nNoticeID = 0;
  int m_nNoticeInterval = 600;
  time_t m_tNextNotice = 0;
  BOOL m_bSavedHidden[2] = {FALSE, FALSE};
  int m_nSavedDockMode[2] = {3, 3};
  BOOL m_bTradeButtonsShown = TRUE;
  BOOL m_bBuilding = FALSE;
  std::vector<PopupCommand> m_arrPopup;
};
