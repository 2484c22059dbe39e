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
#include "NotifyPopup.h"
#include "SysMsgRecord.h"

class CMainFrame;
class CCommLogDlg;
class CCommStatusDlg;
class CMsgHistoryDlg;
class CLumoAppHost;
class CHostColorProvider;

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
  // ---- the service managers' notices and popups
  // The logout notice with the text (an open popup is closed first); 1.
  int ShowPopupLogout(LPCSTR lpszText);
  // The quote service warning popup from the three warning fields the caller
  // set (type, parameter, flag as decimal texts); Ex is the one of type 4.
  void SetWarningFields(LPCSTR lpszType, LPCSTR lpszParam, LPCSTR lpszFlag);
  void ShowWarningPopup();
  void ShowWarningPopupEx();
  // The notification popup's fields, and showing the popup from them.
  CPopupFields& GetPopupFields() { return m_popupFields; }
  BOOL ShowMessagePopup();
  CNotifyPopup& GetPopup() { return m_popup; }
  BOOL IsPopupOpen() const { return m_popup.IsOpen(); }
  void ClosePopup() { m_popup.Close(); }
  // Tells every main frame's notice window of a quote service warning.
  void SetNoticeWarning(int nType, int nFlag);
  // ---- the data service's update notices (FrameMgrUpgrade.cpp)
  static constexpr UINT kUpgradeLink = 6623;  // 6623-6625: the upgrade popup's link by download state
  // The version dialog: the upgrade popup with the offered version.
  void ShowVersionPopup(LPCSTR lpszVersion, LPCSTR lpszAddress);
  // A system-message popup: the first message's time and page, the message lines.
  void ShowSysMsgPopup(LPCSTR lpszTime, LPCSTR lpszAddress, LPCSTR lpszLines);
  // After a login refused for an upgrade: logs out and asks; OK continues the upgrade. The end code.
  INT_PTR ShowUpgradeNotice();
  // Continues an upgrade on the user pane dialog's version page (1 download, 2 check now).
  void UpgradeContinue(int nOption);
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

  // --- host objects ---
  // The alert libraries' host (ILumoApp), made once and kept until the
  // manager goes; GetAppHost makes it when it is not there yet.
  BOOL CreateAppHost();
  CLumoAppHost* GetAppHost();
  // A data/authentication notice (WM_SERVICE_NOTIFY's wParam) a main frame
  // hands on to the host's listeners.
  void NotifyAppHost(WPARAM wKind);
  // A main frame's colour provider, made on first request and kept with the manager.
  CHostColorProvider* GetColorProvider(CMainFrame* pFrame);
  // The frame is going: its provider goes with it.
  void DropColorProvider(CMainFrame* pFrame);
  static void DeleteAppHost(CLumoAppHost* pHost);
  static void DeleteColorProviders(std::map<CMainFrame*, CHostColorProvider*>* pProviders);
  std::unique_ptr<CLumoAppHost, void (*)(CLumoAppHost*)> m_pAppHost{nullptr, &CFrameMgr::DeleteAppHost};
  std::unique_ptr<std::map<CMainFrame*, CHostColorProvider*>, void (*)(std::map<CMainFrame*, CHostColorProvider*>*)>
      m_pColorProviders{nullptr, &CFrameMgr::DeleteColorProviders};
  // --- end of host objects ---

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
  afx_msg void OnPopupLogoutLink();
  afx_msg void OnPopupSysMsgLink();
  afx_msg void OnUpgradeLink(UINT nID);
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
  // The service managers' popups.
  CNotifyPopup m_popup;
  CPopupFields m_popupFields;
  CString m_strWarningType, m_strWarningParam, m_strWarningFlag;
  void ShowWarning(int nType);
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
