#pragma once
// The frame manager: a hidden top-level window that owns the main frames and
// is the class library's main window. Its class name carries the application
// id, so that a second instance finds the first and forwards its command line
// ("ShellCmd:" + the arguments) with WM_COPYDATA over the user-only channel of
// the window system; a request from another user's process never arrives.
#include <afxwin.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "AppInfo.h"
#include "PopupWnds.h"
#include "TrayIcons.h"
#include "SysMsgRecord.h"

class CMainFrame;
class COrder;
class CCommLogDlg;
class CCommStatusDlg;
class CMsgHistoryDlg;

// To the main frames before and after the trading window switches to another user id of its service.
#define WM_TRADE_USER_SWITCHING (WM_USER + 434)  // 1458
#define WM_TRADE_USER_SWITCHED (WM_USER + 435)   // 1459

// What the manager asks of the application (set once, before Init).
struct FrameMgrHooks {
  // The component manager's post-initialisation (the text handed down by Init).
  std::function<BOOL(LPCSTR lpszText)> initPos;
  // The component manager's termination.
  std::function<void(CWnd* pFrameMgr)> term;
  // The splash: 1 the closing one.
  std::function<BOOL(int nClosing)> startSplash;
  // A forwarded command line, the text after "ShellCmd:".
  std::function<void(LPCSTR lpszCommand)> shellCommand;
  // The monitor that held the last main window, kept for the next start.
  std::function<void(int nMonitor)> saveLastMonitor;
};

class CFrameMgr : public CWnd {
 public:
  static constexpr LPCSTR kClassPrefix = "PELOFrameMgr";
  static constexpr LPCSTR kShellCmd = "ShellCmd:";

  // The class name becomes "PELOFrameMgr" followed by the application id.
  static void SetAppId(LPCSTR lpszAppId);
  static CString GetClassName();
  // Another instance's manager: brought to the front, or handed a command line.
  static BOOL BringRunningInstanceToFront();
  static BOOL SendRunningInstanceCommand(LPCSTR lpszCommandLine);

  CFrameMgr();
  ~CFrameMgr() override;

  // The hidden window itself (made early in the start, before any frame).
  BOOL CreateMgr();
  void SetHooks(FrameMgrHooks hooks) { m_hooks = std::move(hooks); }
  // (number of additional main windows 0..4) runs the component manager's post-init.
  BOOL Init(int nAddAP);
  int GetAddAP() const { return m_nAddAP; }
  void SetLastMonitor(int nMonitor) { m_nLastMonitor = nMonitor; }
  int GetLastMonitor() const { return m_nLastMonitor; }
  BOOL CreateMainWindow(int nIndex, void* pReserved);
  void FinishStart();
  BOOL IsStarted() const { return m_bStarted; }
  // The manager's timers: the clock of every main frame's status bar, once a second.
  void StartTimers();
  void EndTimers();

  int GetMainFrameCount() const { return static_cast<int>(m_frames.size()); }
  CMainFrame* GetMainFrameAt(int nIndex) const;
  // The window title of the main frames (the application title).
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  void SetVersionText(LPCSTR lpszText) { m_strVersion = lpszText; }

  // Called by a main frame once its window is gone; frees it.
  void OnMainFrameDestroyed(CMainFrame* pFrame);

  // ---- the login: the modal dialog the manager runs, the connection state shown
  // Runs the dialog modally in front of the manager, kept as the open dialog
  // while it runs; its end code (1 for none).
  INT_PTR DoModal(CDialog* pDlg);
  CDialog* GetModalDialog() const { return m_pModalDlg; }
  // TRUE while the dialog it runs is a login dialog; bBringToFront brings that dialog forward.
  BOOL IsLoginDialogOpen(BOOL bBringToFront = FALSE);
  // A connection state 0-5 (0-2 the data login, 3-5 the quote link) with the caller's text.
  void ShowConnectionState(int nState, LPCSTR lpszText);
  int GetConnectionState() const { return m_nConnState; }
  // The tool tip of the state: the application title and the state's text.
  CString GetConnectionText(int nState) const;
  // A start with --screenshot: the login dialog, when the start shows one, is
  // written beside the main window's picture ("<name>-login.png") and cancelled,
  // and the program closes after the login step (or after a while without one).
  void CloseAfterLogin(LPCSTR lpszScreenshot, BOOL bLoginPending);
  // ---- the service managers' notices
  // The market-state toast of the quote service from the three fields the
  // caller set (kind 1-4, a number, an enable flag as decimal texts, kept in
  // popup settings record 2); Ex is the one of kind 4 (FrameMgrPopups.cpp).
  void SetWarningFields(LPCSTR lpszType, LPCSTR lpszParam, LPCSTR lpszFlag);
  void ShowWarningPopup();
  void ShowWarningPopupEx();
  // Tells every main frame's notice window of a quote service warning.
  void SetNoticeWarning(int nType, int nFlag);
  // ---- the installed-application list (FrameMgrApps.cpp)
  CAppInfoMap* GetAppList() const { return m_pAppList.get(); }
  // Empties the list when bRemoveAll asks for it or it holds records, then
  // reads it from HKEY_CURRENT_USER\lpszKeyPath.
  BOOL ReloadAppList(LPCSTR lpszKeyPath, BOOL bRemoveAll);
  // ---- the communication logs, the status window and the message history (CommLogHost.cpp)
  // A line for the log of the kind (0 real-time, others the trading reports):
  // written to today's file and shown in that log's window; 1.
  int AddNotification(int nKind, LPCSTR lpszText, int nValue = 0);
  CCommStatusDlg* GetCommStatusDlg() const { return m_pCommStatusDlg.get(); }
  CCommLogDlg* GetCommLogDlg(int nKind) const { return m_pCommLogDlg[nKind == 0 ? 0 : 1].get(); }
  // The history dialog while it is open, else null.
  CMsgHistoryDlg* GetMsgHistoryDlg() const;
  // Opens (or brings forward) the history dialog on the message page address.
  void ShowMsgHistory();
  // The message page the history opens (an open history takes it too).
  void SetMsgWebUrl(LPCSTR lpszUrl);
  // Saves the instant messages to the history and hands them to the open dialog.
  void SaveMessageRecords(std::vector<std::unique_ptr<CSysMsgRecord>>& records, LPCSTR lpszRegion);

  // ---- the trade manager's part (FrameMgrTrade.cpp)
  // DoModal for a login dialog (the trade login): IsLoginDialogOpen is TRUE while it runs.
  INT_PTR DoLoginModal(CDialog* pDlg);
  // A trade service's connection state changed (0 off, 2 on); in the
  // trade-login edition it is the login state shown.
  void OnTradeConnState(int nState, LPCSTR lpszTSID);
  int GetTradeConnState(LPCSTR lpszTSID) const;
  // After a trade login: the main frames are drawn again.
  void RefreshAfterTradeLogin();
  // A trade login refused with code 17: the upgrade notice, the update's address kept.
  void ForcedUpdate(LPCSTR lpszUpdateInfo);
  CString GetForcedUpdateInfo() const { return m_strForcedUpdate; }
  // The password prompt of a user id over pOwner: IDOK with the password.
  INT_PTR PromptPassword(CWnd* pOwner, LPCSTR lpszUser, CString& strPassword);

  // ---- the further user ids of the trade services (FrameMgrUserID.cpp)
  // Sends the message to every main frame; 0 when there is none.
  LRESULT BroadcastToMainFrames(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bFlag);
  // Switches the trading window of the service to the user id: a user id not
  // logged in is logged in first (the user-id login dialog); when the store's
  // selected user id is another one, the main frames get 1458 before and 1459
  // after the switch. FALSE when it did not switch.
  static BOOL SwitchTradeUser(CFrameMgr* pMgr, LPCSTR lpszTSID, LPCSTR lpszUID, CWnd* pOwner);
  // The user-id list of a service whose store takes further user ids, under
  // the modal guard; its end code, -1 when it did not open.
  INT_PTR OpenUserIDList(LPCSTR lpszTSID);

  // --- popups and tray ---
  // What the popups read of the user profile (unset: the defaults of a new profile).
  struct PopupProfile {
    std::function<int()> actReportAuto;   // 0x02: order notices at all
    std::function<int()> actReportWarn;   // 0x01: of 0x01 orders, 0x02: of 0x04 orders
    std::function<int()> actReportStyle;  // 0x02: the act-report dialog instead of popups
    std::function<int()> showPopup;       // 0: no system-message popups
    // The numbers of the last system message shown and read.
    std::function<void(UINT nSeq)> setSysMsgShown;
    std::function<void(UINT nSeq)> setSysMsgRead;
  };
  void SetPopupProfile(PopupProfile profile) { m_popupProfile = std::move(profile); }
  // The message popup's control (made with the manager's objects; until then every show is 0).
  void CreatePopupObjects();
  void DestroyPopupObjects();
  // The three settings records: 0 the message popup, 1 and 2 the quote and news notices.
  CPopupSettings& GetPopupSettings(int nIndex = 0) { return m_popupSettings[nIndex < 0 || nIndex > 2 ? 0 : nIndex]; }
  // The message popup: 0 without its control or while its window is open; 1
  // without showing for a system message while the user turned them off.
  int ShowMessagePopup();
  BOOL IsMessagePopupClosed() const;
  int CloseMessagePopup();
  CXTPPopupControl* GetMessagePopup() const { return m_pMessagePopup.get(); }
  CPopupMessageEdit* GetMessageEdit() const;
  // The logout notice with the text (an open popup is closed first); 1.
  int ShowPopupLogout(LPCSTR lpszText);
  // A system-message popup (kind 2): the message list, its header ("kind,number,...") and address.
  int ShowSysMsgPopup(LPCSTR lpszHeader, LPCSTR lpszAddress, LPCSTR lpszLines);
  // Upgrade offers: one per application (name as its key), compared with the installed version.
  struct UpgradeOffer {
    CString strName, strVersion, strLang, strUrl, strDesc;
  };
  // Records the newer (and equal) offers and shows the upgrade popup; 1 when one was newer.
  int UpgradeInfoUpdate(const std::vector<UpgradeOffer>& offers);
  // The same from the trade connection manager's offer document (no popup); 1.
  int LoadUpgradeInfo(LPCSTR lpszDocument);
  // Continues an upgrade on the user pane dialog's version page (1 download, 2 check now).
  void UpgradeContinue(int nOption);
  // Keeps the installer to run at exit and closes the program; FALSE for no file.
  BOOL UpgradeInstall(LPCSTR lpszPath, BOOL bAsk, CWnd* pParent);
  // After a login refused for an upgrade: logs out and asks; OK continues the upgrade. The end code.
  INT_PTR ShowUpgradeNotice();
  // The forced update is over: a login succeeded.
  void OnLoginSucceeded();
  BOOL IsForcedUpdatePending() const { return m_bForcedUpdatePending; }
  // ---- order notices
  int OnOrderReport(const COrder* pOrder);
  void OnOrderNotice(const COrder* pOrder);
  BOOL IsOrderNoticeWanted(const COrder* pOrder) const;
  // Takes the copy: kept by the popup; 1 when shown, 0 when the texts could not be made.
  int ShowActWarnning(COrder* pOrder, int nFlag);
  int GetReportContent(const COrder* pOrder, COrderNoticeText* pText, int nFlag) const;
  // The popup's position (its lower right corner) beside the open ones, below and left of the anchor.
  static void PlaceOrderPopup(int nWidth, int nHeight, int nAnchorX, int nAnchorY, CXTPPopupControl* pPopup,
                              const std::vector<CXTPPopupControl*>& open);
  const std::vector<CXTPPopupControl*>& GetOrderPopups() const { return m_orderPopups; }
  void SetOrderPopupAnchor(CPoint pt) { m_ptOrderAnchor = pt; }
  void SetNoticesSuppressed(BOOL b) { m_bNoticesSuppressed = b; }
  int OnOrderPopupNotify(WPARAM wParam, LPARAM lParam);
  // The quote and news notices (quick popups) open now; their share of 10061.
  const std::vector<CXTPPopupControl*>& GetQuickPopups() const { return m_quickPopups; }
  CQuickPopup* AddQuickPopup();
  int OnQuickPopupNotify(WPARAM wParam, LPARAM lParam);
  void CloseQuickPopups();
  // ---- tray icons
  BOOL CreateTrayIcon();
  void EnsureTradeTrayIcon();
  CFrameTrayIcon* GetTrayIcon() { return m_pTrayIcon.get(); }
  CFrameTrayIcon* GetTradeTrayIcon() { return m_pTradeIcon.get(); }
  // The connection icon's state (0-5): icon, animation, tool tip, balloon.
  void ShowTrayState(int nState);
  void ShowTradeBalloon(BOOL bOn, int nPeriod, const COrder* pOrder);
  void ShowMessageBalloon(int nKind, LPCSTR lpszText);
  // Where the tray menu opens: the icon's corner when the shell knows it, else the cursor.
  CPoint GetTrayMenuPoint();
  afx_msg LRESULT OnPopupNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTrayMenu(WPARAM wParam, LPARAM lParam);

 private:
  int OnMessagePopupNotify(WPARAM wParam, LPARAM lParam);
  void ShowMarketToast(int nKind);
  CXTPPopupControl* m_marketToasts[4] = {};  // by kind 1-4, while shown (owned through the quick popups)
  BOOL HandleMessagePopupClick(CXTPPopupItem* pItem);
  PopupProfile m_popupProfile;
  CPopupSettings m_popupSettings[3];
  std::unique_ptr<CXTPPopupControl> m_pMessagePopup;
  std::unique_ptr<CPopupMessageEdit> m_pMessageEdit;
  std::vector<CXTPPopupControl*> m_orderPopups;  // owned, in creation order
  CXTPPopupControl* m_pBuildingPopup = nullptr;
  CPoint m_ptOrderAnchor{-1, -1};
  BOOL m_bNoticesSuppressed = FALSE;
  std::vector<CXTPPopupControl*> m_quickPopups;  // owned
  std::unique_ptr<CFrameTrayIcon> m_pTrayIcon, m_pTradeIcon;
  BOOL m_bForcedUpdatePending = FALSE;
  // --- end of popups and tray ---

 protected:
  // Commands 1950-1974 log a trade service in, 1975-1999 out (by index).
  afx_msg void OnTradeConnectCommand(UINT nID);
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  // Commands 1940 (log in) and 1941 (log out): the login toggle.
  afx_msg void OnLoginCommand(UINT nID);
  afx_msg LRESULT OnKorrOffline(WPARAM wParam, LPARAM lParam);
  // Commands 1900-1909 start a registered program, 1800-1809 open its help.
  afx_msg void OnAppCommand(UINT nID);
  afx_msg void OnAppHelpCommand(UINT nID);
  // 1920 the status window, 1922 the message history, 1924/1925 the logs of kind 0/1.
  afx_msg void OnServiceWindowCommand(UINT nID);

  DECLARE_MESSAGE_MAP()

 private:
  void BringMainFrameToFront();

  FrameMgrHooks m_hooks;
  std::vector<std::unique_ptr<CMainFrame>> m_frames;
  CString m_strTitle;
  CString m_strVersion;
  int m_nAddAP = 0;
  int m_nLastMonitor = 0;
  BOOL m_bStarted = FALSE;
  BOOL m_bClosing = FALSE;
  // The login's part.
  CDialog* m_pModalDlg = nullptr;
  int m_nConnState = 0;
  CString m_strShot;  // the start's screenshot, while it waits for the login
  BOOL m_bCloseAfterLogin = FALSE;
  BOOL m_bProfileLoaded = FALSE;  // the first login of the run loads the profile's login part
  std::unique_ptr<CAppInfoMap> m_pAppList = std::make_unique<CAppInfoMap>();
  // The communication logs, the status window and the message history.
  void CreateServiceWindows();
  void DestroyServiceWindows();
  void OnConnStateIndexChanged(int nState, LPCSTR lpszStateText);
  std::unique_ptr<CCommStatusDlg> m_pCommStatusDlg;
  std::unique_ptr<CCommLogDlg> m_pCommLogDlg[2];  // kind 0, kind 1
  std::unique_ptr<CMsgHistoryDlg> m_pMsgHistoryDlg;
  CString m_strMsgWebUrl;
  // The trade manager's part.
  BOOL m_bModalIsLogin = FALSE;
  std::map<CString, int> m_tradeStates;
  CString m_strForcedUpdate;
};

// Restores a minimised window (maximised) and makes it the foreground window,
// through the input of the foreground window's thread when that is another one.
BOOL BringWindowToFront(CWnd* pWnd);
