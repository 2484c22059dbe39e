#pragma once
// The frame manager: a hidden top-level toolkit frame that owns the main frames
// and is the class library's main window. Its class name carries the
// application id, so that a second instance finds the first and hands it its
// command line with WM_COPYDATA over the user-only channel of the window
// system; a request from another user's process never arrives.
#include <afxwin.h>
#include <afxmt.h>

#include <XTPFrameWnd.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "AppInfo.h"
#include "HookMembers.h"
#include "PlugIns.h"
#include "PopupWnds.h"
#include "TrayIcons.h"
#include "TradeBookBar.h"
#include "TradeBookDlg.h"
#include "settings/AccountMgr.h"
#include "WinActReportDlg.h"
#include "SysMsgRecord.h"

class CMainFrame;
class CStockMgr;
class COrder;

class CCommLogDlg;
class CCommStatusDlg;
struct CCommLogEntry;
class CMsgHistoryDlg;
class CLumoAppHost;
class CHostColorProvider;
class CUserInfoDlg;       // manager rest
class CHistScheduleDlg;   // manager rest
class CNewsBarModeData;   // manager rest
class CMiniTradeDlg;      // manager rest
class COrderReportReceiver;
class CQuickTradeDlg3;
class CQTModeData;
class ILumoSymbolAlertData;

// To the main frames before and after the trading window switches to another user id of its service.
#define WM_TRADE_USER_SWITCHING (WM_USER + 434)  // 1458
#define WM_TRADE_USER_SWITCHED (WM_USER + 435)   // 1459
// To the main frames: the mode flag changed (wParam 2).
#define WM_FRAME_MODE_FLAG (WM_USER + 433)  // 1457
// From a main frame that has closed, or refused to close.
#define WM_FRAME_CLOSED (WM_USER + 437)  // 1461
// An external verb (wParam its code 0-5, lParam the argument text); the
// launcher's login command comes as code 0.
#define WM_EXTERNAL_VERB (WM_USER + 438)  // 1462
// "Not available now" over the window in lParam.
#define WM_FRAME_NOT_AVAILABLE (WM_USER + 452)  // 1476
// A forwarded shell command (wParam a CString* the handler frees).
#define WM_SHELL_COMMAND (WM_USER + 443)  // 1467
// From a second start: one more main frame.
#define WM_FRAME_ACTIVATE (WM_USER + 900)  // 1924

// The start's steps that wait for the first paint (AddStartAfterPaint).
#define WM_START_AFTER_PAINT (WM_APP + 0x301)
// The first frame's picture is on the display (posted after the display's draw).
#define WM_FRAME_ON_DISPLAY (WM_APP + 0x302)

// The quote service's clock tick (wParam yyyymmdd, lParam hhmmss).
#define WM_SERVER_TICK (WM_USER + 448)  // 1472

class CServerClock;
class IMiniLumo;
class CMiniChartPopupDlg;

// The drift of the manager's heartbeat: counted on the main thread, read and
// reset by the quote proxy's timer events on its own thread.
class CTimerDrift {
 public:
  // A heartbeat at the tick count (ms): the interval since the last one; over 250 ms is busy.
  void Heartbeat(DWORD dwNow);
  // A timer event: an interval over 1999 ms is logged once; every 300th
  // event logs the counts when there were fewer than 100 heartbeats or over
  // 30% busy ones, then starts them again.
  void TimerEvent();
  int GetLastInterval() const { return m_nLastInterval; }
  int GetBeats() const { return m_nBeats; }
  int GetBusy() const { return m_nBusy; }

 private:
  std::atomic<DWORD> m_dwPrev{0};
  std::atomic<bool> m_bHasPrev{false};
  std::atomic<int> m_nLastInterval{0}, m_nBeats{0}, m_nBusy{0}, m_nEvents{0}, m_nCycle{1};
};

// What is called once a second by the frame manager's heartbeat.
class IFrameListener {
 public:
  virtual ~IFrameListener() = default;
  virtual void OnFrameTick() = 0;
};

// What the manager asks of the application (set once, before Init).
struct FrameMgrHooks {
  // The component manager's post-initialisation (the text handed down by Init).
  std::function<BOOL(LPCSTR lpszText)> initPos;
  // The component manager's termination.
  std::function<void(CWnd* pFrameMgr)> term;
  // The splash: 1 the closing one.
  std::function<BOOL(int nClosing)> startSplash;
  // A forwarded page command (the text after "ShellCmd:"), run once a user is logged in.
  std::function<void(LPCSTR lpszCommand)> shellCommand;
  // "Settings"/"LastMonitorOpened" (0: as many frames as monitors were open).
  std::function<void(int nValue)> saveLastMonitor;
  // ---- the steps of Init that other parts own (unset: the step is skipped)
  // The stock manager's window as a child of the manager (id 1001), then its initialisation.
  std::function<BOOL(CWnd* pParent, UINT nID)> createStockMgr;
  // The application configuration maps (must load) and def.xml (may fail).
  std::function<BOOL()> loadConfigMaps;
  std::function<BOOL()> loadDefXml;
  // The heartbeat interval of the application settings (ms; 0 or less: none).
  std::function<int()> heartbeatInterval;
  // ---- the exit
  // "Settings"/"VerType": the mode flag at exit.
  std::function<void(int nFlag)> saveModeFlag;
  // The stock manager's shut-down and deletion.
  std::function<void()> finiStockMgr;
  // The session's end time of the login answer ("%Y%m%d-%H%M%S"; empty: none).
  std::function<CString()> sessionEndTime;
  // The system time changed: the trade manager is told.
  std::function<void()> timeChanged;
  // ---- the second instance (FrameMgrShell.cpp)
  // TRUE for a page command of the command line (unset: any text).
  std::function<BOOL(LPCSTR lpszCommand)> parseShellCommand;
  // A user is logged in to the data service (unset: the data service asked).
  std::function<BOOL()> isLoggedIn;
  // Writes the text into the frame's typed-command box (6479 then runs it).
  std::function<void(CMainFrame* pFrame, LPCSTR lpszText)> setTypedCommand;
  // The dialog is the web trade login, which takes a launch login.
  std::function<BOOL(CDialog* pDlg)> isWebLoginDialog;
  // The trade login's reload with the argument (flag 0 or 1).
  std::function<void(LPCSTR lpszArgument, int nFlag)> reloadTradeLogin;
  // ---- the window modes (FrameMgrModes.cpp; unset: the part is skipped)
  // The quote link's connection state (unset: the quote manager's).
  std::function<int()> quoteConnState;
  // A main frame is told it is shown or hidden.
  std::function<void(CMainFrame* pFrame, BOOL bShown)> frameShown;
  std::function<void(BOOL bShow)> showTrayIcons;
  std::function<void(BOOL bOn)> alertMessages;
  std::function<void()> hideToasts;
  // The compact mode's hot-key file (User, the user's folder when known, Data,
  // minimode.xml under the install folder) and the install folder.
  std::function<CString()> hotkeyFile;
  std::function<CString()> installFolder;
  // A frame's menu items 6266 and 6267 show the two hot keys.
  std::function<void(CMainFrame* pFrame, int nKey0, int nKey1)> refreshHotkeyMenus;
  // ---- the commands (FrameMgrCmds.cpp)
  // The profile's login kind (2: the password cannot be changed here).
  std::function<int()> loginKind;
  // The common user folder and the logged-in user's folder name (the user data set's copy).
  std::function<CString()> userRootFolder;
  std::function<CString()> userFolderName;
  // The logged-in user's data folder (the account list is kept there).
  std::function<CString()> userDataFolder;
  // A main frame's registry key under the current user (by its index).
  std::function<CString(int nIndex)> frameKeyPath;
  // "Settings"/entry = value under the program's key (current user).
  std::function<void(LPCSTR lpszEntry, int nValue)> writeSetting;
  // The running instances of the program (unset: the data service's count).
  std::function<int()> instanceCount;
  // The monitors main frames may open on (unset: the system's count).
  std::function<int()> monitorCount;
  // The application's initialisation finished (guarded broadcasts).
  std::function<BOOL()> appInitDone;
};
ZEPH_HOOKS(FrameMgrHooks, initPos, term, startSplash, shellCommand, saveLastMonitor, createStockMgr,
           loadConfigMaps, loadDefXml, heartbeatInterval, saveModeFlag, finiStockMgr, sessionEndTime,
           timeChanged, parseShellCommand, isLoggedIn, setTypedCommand, isWebLoginDialog, reloadTradeLogin,
           quoteConnState, frameShown, showTrayIcons, alertMessages, hideToasts, hotkeyFile, installFolder,
           refreshHotkeyMenus, loginKind, userRootFolder, userFolderName, userDataFolder, frameKeyPath,
           writeSetting, instanceCount, monitorCount, appInitDone)

class CLogViewDlg;  // common pages, log viewer, trade history
class CStartMessageDlg;
class CFrameMgr : public CXTPFrameWnd {
  DECLARE_DYNCREATE(CFrameMgr)

 public:
  static constexpr LPCSTR kClassPrefix = "PELOFrameMgr";
  static constexpr LPCSTR kShellCmd = "ShellCmd:";
  // The dwData of the record (no data) that asks for one more main frame.
  static constexpr ULONG_PTR kActivateRecord = WM_FRAME_ACTIVATE;

  // The class name becomes "PELOFrameMgr" followed by the application id.
  static void SetAppId(LPCSTR lpszAppId);
  static CString GetClassName();
  // Another instance's manager: asked for one more main frame (message 1924,
  // carried as a record of its own kind: only WM_COPYDATA crosses between the
  // instances), or handed the command line ("ShellCmd:" + the arguments); 0 when
  // none runs or it was not delivered.
  static BOOL ActivateRunningInstance();
  static BOOL SendShellCommand(LPCSTR lpszCommandLine);

  CFrameMgr();
  ~CFrameMgr() override;

  // The hidden window itself; the start makes it early (the installer
  // commands need it), else Init does.
  BOOL CreateMgr();
  void SetHooks(FrameMgrHooks hooks) { m_hooks = std::move(hooks); }
  // The page services each main frame gets before its window exists (what the
  // frame asks of the page views, pane frames and panes); the program installs
  // its wiring at start-up, before any manager makes a frame. Unset: none.
  static void SetPageServicesWiring(std::function<void(CMainFrame* pFrame)> wire);
  const FrameMgrHooks& GetHooks() const { return m_hooks; }
  // Everything the manager owns, in order; 0 at the first step that fails
  // (what was made stays and goes at destruction). nAddAP: main windows
  // allowed beyond one per monitor (0..4).
  BOOL Init(int nAddAP);
  int GetAddAP() const { return m_nAddAP; }
  void SetLastMonitor(int nMonitor) { m_nLastMonitor = nMonitor; }
  int GetLastMonitor() const { return m_nLastMonitor; }
  // Main frames: mode 0 opens one per monitor plus the allowance (at most the
  // start count when set), other modes one; each takes the smallest free
  // index from 1. Refused with message 35006 once 2 x (monitors + allowance)
  // are open, and while the manager closes.
  BOOL CreateMainWindow(int nMode, int nArg);
  void SetStartWindowCount(int n) { m_nStartWindows = n < 0 ? 0 : n; }
  void FinishStart();
  BOOL IsStarted() const { return m_bStarted; }
  // Start steps that wait for the first main frame's paint: added in order,
  // run in that order from one posted message, or at once by Finish when
  // something needs them before the message comes. The end is logged
  // ("CFrameMgr - the start after the first paint is done").
  void AddStartAfterPaint(std::function<void()> step);
  // Posted once a main frame's first picture is on the display, where the
  // display draws it later (GTK): the user sees the frame before the steps
  // run. A frame that painted nothing (minimized) does not hold them back,
  // nor one the display never draws, for longer than kAfterPaintLatestMs.
  void PostStartAfterPaint();
  void NoteFramePaintedForDisplay() { m_bFrameAwaitsDisplay = TRUE; }
  void NoteFrameOnDisplay();
  // While those steps wait for the display, what the tray icons they make
  // show waits behind them, in order: TRUE when step was queued so.
  BOOL AfterTheIcons(std::function<void()> step);
  static constexpr UINT kAfterPaintLatestMs = 500;
  static constexpr UINT_PTR kAfterPaintTimer = 7;
  void FinishStartAfterPaint();
  BOOL IsStartAfterPaintDone() const { return m_bAfterPaintDone; }
  void DropStartAfterPaint();  // at the close: what waits, or is added later, is not made
  // The server clock of the status bars (after a login) and its end; FrameMgrTimers.cpp.
  BOOL StartServerClock();
  void StopServerClock();
  CServerClock* GetServerClock() const { return m_pServerClock.get(); }
  // The timers' work, at the tick count or server time given.
  void ClockTick();
  void Heartbeat(DWORD dwNow);
  void MorningCheck(time_t tServer);
  // A server time past the session's end logs out with the popup; TRUE then.
  BOOL CheckSessionEnd(time_t tServer);
  static CTimerDrift& GetTimerDrift();

  int GetMainFrameCount() const { return static_cast<int>(m_frames.size()); }
  CMainFrame* GetMainFrameAt(int nIndex) const;
  // The frame index (1-15) of a main frame; 0 for none of ours.
  int GetFrameIndex(const CMainFrame* pFrame) const;
  // The first active main frame, else the first with a window, else null.
  CMainFrame* GetActiveMainFrame() const;
  // The window title of the main frames (the application title).
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  void SetVersionText(LPCSTR lpszText) { m_strVersion = lpszText; }

  // Called by a main frame once its window is gone; frees it (RemoveMainFrame first).
  void OnMainFrameDestroyed(CMainFrame* pFrame);
  // Takes the frame out of the list; the last one closes the manager unless
  // another instance runs (then a close of all frames logs out).
  void RemoveMainFrame(CMainFrame* pFrame);
  // Closes every main frame, the last first; "LastMonitorOpened" is kept.
  void CloseAllMainWindows();
  BOOL IsClosing() const { return m_bClosing; }
  // The manager heard WM_CLOSE: the program ends (a dialog that runs ends first).
  BOOL IsCloseAsked() const { return m_bCloseAsked; }
  // The exit command (1942): asks unless told not to, then closes all frames.
  void SetExitWithoutAsking(BOOL b) { m_bExitNoAsk = b; }

  // The mode flag (saved as "VerType" at exit); a change tells every frame (1457, 2).
  int GetModeFlag() const;
  void SetModeFlag(int nFlag);
  // Sends to the first main frame that is not minimised, once the application
  // is initialised; 1 when sent.
  LRESULT SendToFirstRestoredFrame(UINT nMessage, WPARAM wParam, LPARAM lParam);
  void EnableMainFrames(BOOL bEnable);

  // Objects called once a second (null ignored, added once).
  void AddListener(IFrameListener* pListener);
  void RemoveListener(IFrameListener* pListener);
  // The server clock's time; 0 without the clock.
  time_t GetServerTime(int nFlag);
  time_t QueryHotkeyOwner(int nFlag) { return GetServerTime(nFlag); }

  // A status text from any thread, kept when its id differs from the last one;
  // the flush hands a waiting text once to the log of kind 0.
  void SetPendingStatus(int nID, LPCSTR lpszText);
  void FlushPendingStatus();

  // Shows a modeless dialog, created from the template with the manager as
  // owner when it has no window; 0 for none or a failed creation.
  BOOL ShowModelessDialog(CDialog* pDlg, UINT nIDTemplate);
  // --- common pages, log viewer, trade history ---
  // Command 1923: the log viewer, made on first use and kept until the manager goes.
  BOOL ShowLogViewer();
  CLogViewDlg* GetLogViewer() const { return m_pLogViewer.get(); }
  static void DeleteLogViewer(CLogViewDlg* pDlg);
  std::unique_ptr<CLogViewDlg, void (*)(CLogViewDlg*)> m_pLogViewer{nullptr, &CFrameMgr::DeleteLogViewer};
  static void DeleteStartMessage(CStartMessageDlg* pDlg);
  std::unique_ptr<CStartMessageDlg, void (*)(CStartMessageDlg*)> m_pStartMessage{nullptr,
                                                                                  &CFrameMgr::DeleteStartMessage};
  // --- end common pages, log viewer, trade history ---
  // --- start22 ---
  // The reference price a pane handed over last (1445 with a PaneRefPrice);
  // FALSE for any other symbol.
  BOOL GetRefPrice(const CString& strSymbol, double& dPrice) const;
  // --- end start22 ---

  // The page commands that wait for a login run.
  // The page request that waited for the login runs once on the active frame.
  void RunPendingShellCmd();
  int GetQueuedShellCommandCount() const;
  // The launch values of the external verbs (memory only).
  struct LaunchValues {
    BOOL bFlag = FALSE;
    CString strUser;          // "a"
    CString strSecond;        // "b"
    CString strToken;         // "c"
    CString strTokenService;  // the trading service a launch token started
    CString strPendingLogin;  // the last "loginKrell" record
  };
  const LaunchValues& GetLaunchValues() const { return m_launch; }

  // ---- commands (FrameMgrCmds.cpp)
  // Whether a command of the manager's is enabled now (the login state, the
  // trading services' connections, the installed programs).
  BOOL IsCommandEnabled(UINT nID) const;
  // Copies the user data set from the common folder to the user's own one
  // (or back); FALSE with nothing copied when they are one folder.
  BOOL CopyUserDataSet(BOOL bToUser);
  // Command 1912: the proxy part of the profile in its dialog, under the modal
  // guard; saved (and 47430 shown) on OK. The end code, -1 when it did not open.
  INT_PTR RunProxyDialog();
  // The password the data service hands back: changed there, kept by the
  // login and the trade login; FALSE for an empty one.
  BOOL SetLoginPassword(LPCSTR lpszPassword);
  // Each main frame's "Setting" key copied onto its "<user>-Setting" key (or back).
  BOOL CopyFrameSettings(BOOL bToUser);
  // "xy" from the data service: x the report's automatic showing, y its sound; other lengths change nothing.
  BOOL SetActReportOptions(LPCSTR lpszText);

  // ---- window modes, hot keys and plug-ins (FrameMgrModes.cpp)
  // 0 the main windows, 1 the compact window instead, 2 nothing shown; only
  // while the quotes are connected (states 2 and 3).
  void SetWindowMode(int nMode);
  int GetWindowMode() const { return m_nWindowMode; }
  IMiniLumo* GetCompanion() const { return m_pCompanion; }
  // The compact window asked for a symbol: the chart popup shows it beside the window.
  void ShowChartPopup(LPCSTR lpszSymbol, int nValue);
  CMiniChartPopupDlg* GetChartPopup() const { return m_pChartPopup.get(); }
  BOOL IsCompanionActive() const { return m_pCompanion && m_nWindowMode == 1; }
  void ShowCompanion(BOOL bShow);
  // Hot key 0 or 1 (0 for another argument).
  int GetSavedValue(int nWhich) const { return nWhich == 0 || nWhich == 1 ? m_nHotkeys[nWhich] : 0; }
  // Hooks the new key in place of the old one and saves it in the hot-key file.
  BOOL ChangeHotkey(int nWhich, int nKey);
  // The hot keys of the file read again and, once the start hooked them, hooked
  // in place of the old ones (a login that keeps settings per account).
  void ReloadHotkeys();
  // --- plug-ins ---
  // The plug-in table (PlugIns.cpp; the main frames' plug-in commands fill
  // it): by library name, compared byte-wise. A library stays loaded until
  // the manager goes, even when its object was finalised.
  struct PluginEntry {
    HMODULE hModule = nullptr;
    IPluginObject* pObject = nullptr;
    CMainFrame* pOwner = nullptr;  // the frame that loaded or last re-initialised it
  };
  void AddPlugin(LPCSTR lpszName, HMODULE hModule, IPluginObject* pObject, CMainFrame* pOwner);
  PluginEntry* FindPlugin(LPCSTR lpszName);
  const std::map<CString, PluginEntry>& GetPlugins() const { return m_plugins; }
  // The application interface plug-ins are given (the alert libraries' host
  // unless a test set another) and the host object they call back through.
  ILumoApp* GetPluginApp();
  void SetPluginApp(ILumoApp* pApp) { m_pPluginApp = pApp; }
  CPluginHostSink* GetPluginHostSink();
  // The first nonzero answer of the plug-ins' filters, in table order.
  BOOL PluginPreTranslateMessage(MSG* pMsg);
  BOOL PluginUIAction(int a, int b);
  BOOL ResetFramePlugins(CMainFrame* pFrame);
  // A plug-in asked to be closed: detached and finalised, its library kept.
  void FiniPlugin(IPluginObject* pObject);
  void FiniAllPlugins();
  // The compact mode hides the shown plug-ins and shows them again after.
  void HidePlugins();
  void RestorePlugins();
  void ShowAllPlugins(BOOL bShow);
  // Every main frame's colour scheme rebuilds its symbol-selection or its
  // field colour list (imported user data; MainFramePackages.cpp).
  void ReloadSelectColors();
  void ReloadUserColors();

 private:
  std::map<CString, PluginEntry> m_plugins;
  std::vector<IPluginObject*> m_hiddenPlugins;
  std::unique_ptr<CPluginHostSink> m_pPluginSink;
  std::unique_ptr<CAccountMgr> m_pAccountMgr;
  ILumoApp* m_pPluginApp = nullptr;

 public:
  // --- end of plug-ins ---
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Pending from the upgrade notice after a login refused for an update until
  // a later login succeeds or the installer is stored; plug-ins load nothing meanwhile.
  BOOL IsForcedUpdatePending() const { return m_bForcedUpdatePending; }
  void ClearForcedUpdatePending() { m_bForcedUpdatePending = FALSE; }
  // ---- the main frames' close (MainFrame.cpp asks)
  // TRUE while all main frames close (the program's close or its exit command).
  BOOL IsClosingAll() const { return m_bLastFrame || m_bClosing; }
  // Cleared when the user keeps the last frame after all.
  void SetClosingAll(BOOL bClosing) { m_bLastFrame = bClosing; }
  // The program's close asked from a frame: all frames close, and the manager
  // decides what the last one's going means.
  void CloseProgram() { CloseAllMainWindows(); }

  // ---- the login: the modal dialog the manager runs, the connection state shown
  // Runs the dialog modally in front of the manager, kept as the open dialog
  // while it runs; its end code (1 for none).
  INT_PTR DoModal(CDialog* pDlg);
  CDialog* GetModalDialog() const { return m_pModalDlg; }
  // TRUE while the dialog it runs is a login dialog; bBringToFront brings that dialog forward.
  BOOL IsLoginDialogOpen(BOOL bBringToFront = FALSE);
  // A connection state 0-5 (0-2 the data login, 3-5 the quote link) with the caller's text.
  void ShowConnState(int nState, LPCSTR lpszText);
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
  // This program's configuration file (CfgFile of its installed-applications record); empty when none.
  CString GetAppCfgFile() const;
  // Empties the list when bRemoveAll asks for it or it holds records, then
  // reads it from HKEY_CURRENT_USER\lpszKeyPath.
  BOOL ReloadAppList(LPCSTR lpszKeyPath, BOOL bRemoveAll);
  // ---- the communication logs, the status window and the message history (CommLogHost.cpp)
  // A line for the log of the kind (0 real-time, others the trading reports):
  // shown in that log's window and queued for today's file (the logs' writer
  // thread rewrites and flushes it); 1.
  int AddNotification(int nKind, LPCSTR lpszText, int nValue = 0);
  // While held, the lines go to the files only at the release, in order, one
  // rewrite of each file for all (the close writes several). The manager's
  // OnDestroy waits for every queued line.
  void HoldCommLogFiles();
  void ReleaseCommLogFiles();
  CCommStatusDlg* GetCommStatusDlg() const { return m_pCommStatusDlg.get(); }
  CCommLogDlg* GetCommLogDlg(int nKind) const { return m_pCommLogDlg[nKind == 0 ? 0 : 1].get(); }
  // The history dialog while it is open, else null.
  CMsgHistoryDlg* GetMsgHistoryDlg() const;
  // Opens (or brings forward) the history dialog on the message page address.
  void ShowMsgHistory();
  // A system message that is a page: the history dialog runs modally on that
  // address as its message page. FALSE, nothing shown, without an address or
  // while another modal dialog runs.
  BOOL OpenMessageDialog(LPCSTR lpszAddress);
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
  // The account list: made at Init, read after a trade login from the
  // user's data folder, saved at logout and at close.
  CAccountMgr* GetAccountMgr() const { return m_pAccountMgr.get(); }
  int GetTradeConnState(LPCSTR lpszTSID) const;
  // After a trade login: the main frames are drawn again.
  void RefreshAfterTradeLogin();
  // After a login: that trading service's own start message (10001,
  // "StartMessage"), its address or else its HTML text, in one modeless
  // topmost dialog made once and shown again; nothing without either (0).
  int ShowStartMessage(LPCSTR lpszTSID);
  CStartMessageDlg* GetStartMessageDlg() const { return m_pStartMessage.get(); }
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

  // --- trading ---
  // The trading library's steps of Init, in order: the colour text of the
  // program's FILE resource 146, the deal manager on this window (parameter
  // 12 = 1), the library's stock manager as a hidden child of this window and
  // its start, its registration with the message manager (1144) and the
  // trade manager (1174), the proxy's lot sizes and the library object.
  // FALSE at the first step that must succeed.
  BOOL InitTradingLibrary();
  // The library's end at the manager's destruction (chains, stock manager, deal manager).
  void TermTradingLibrary();
  BOOL IsTradingLibraryUp() const { return m_bTradingUp; }
  // The order-report window, child 336 of this window (made by Init).
  COrderReportReceiver* GetOrderReportWnd() const { return m_pOrderReport.get(); }
  // A data/authentication notice a main frame hands on (1134): kinds 0
  // (logged out) and 2 (logged in) tell the report windows; the result is kind - 2.
  int OnServiceNotify(int nKind, const void* pRecord);
  // Command 1935: the trade login dialog of the service over pParent, when
  // the trade manager has the service and no other modal dialog runs; its
  // end code, -1 when it did not open.
  INT_PTR ShowTradeServiceDialog(LPCSTR lpszTSID, CWnd* pParent);
  // Floating quick-trade windows: at most five, the first hidden one reused.
  // The window shown (its slot 1-5), 0 when none is free; while logged out
  // message 57602 and 0. pOrder (copied, may be null) fills it; pNear centres it.
  int OpenFloatingWindow(const COrder* pOrder, CWnd* pNear);
  CQuickTradeDlg3* GetFloatingWindow(int nSlot) const;
  // The settings of slot nSlot (0 to 4), read from the user's file the first
  // time it is known (a damaged file is set aside; what it gave stays).
  CQTModeData* GetQTModeData(int nSlot);
  // "QTBarSetting.xml" of the user data folder: the five slots' settings, written whole.
  BOOL SaveFloatingWindows(LPCSTR lpszPath);
  // 1494 and 1497: a window's record (lParam) to its slot, its shared part to
  // the other slots and their open windows (1497 only when its slot is known).
  afx_msg LRESULT OnQTSettingChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQTDestroyed(WPARAM wParam, LPARAM lParam);
  // 1495: the window (wParam) leaves its slot and is destroyed.
  afx_msg LRESULT OnQTClose(WPARAM wParam, LPARAM lParam);
  // That file under the user's folder; empty while no user is known.
  CString GetFloatingWindowsFile() const;
  static void DeleteOrderReport(COrderReportReceiver* p);
  static void DeleteQuickTrade(CQuickTradeDlg3* p);
  // Command 1935: the dialog of the active service over the first main frame.
  afx_msg void OnTradeServiceCommand();

 private:
  BOOL m_bTradingUp = FALSE;
  std::unique_ptr<COrderReportReceiver, void (*)(COrderReportReceiver*)> m_pOrderReport{nullptr,
                                                                                       &CFrameMgr::DeleteOrderReport};
  // The order reports of the message service to the receiver: its listener,
  // taken off the message manager when this goes (before the receiver).
  std::shared_ptr<void> m_reportListener;
  void ConnectOrderReports();
  // One window per slot (null until first opened) and the five slots' settings.
  std::vector<std::unique_ptr<CQuickTradeDlg3, void (*)(CQuickTradeDlg3*)>> m_quickTrade;
  std::vector<std::unique_ptr<CQTModeData>> m_qtModes;
  CString m_strQTModesFile;  // the file they were read from, empty until then
  void CreateQTModes();
  void LoadQTModes();
  void ApplyQTMode(const CQTModeData* pSent, bool bShareAlways);
  void CloseFloatingWindows();

 public:
  // --- end of trading ---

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

  // --- manager rest ---
  // 1921: the user pane dialog (made with the manager's objects), shown
  // modeless with the user name refreshed; a page 0-2 chosen, and the
  // version page's action (1 download, any other nonzero: check now).
  BOOL ShowUserInfo(int nPage = -1, int nAction = 0);
  CUserInfoDlg* GetUserInfoDlg() const { return m_pUserInfoDlg.get(); }
  // 1933: the history download schedule (made with the manager's objects);
  // it stops when the quote link goes and is told when it comes back.
  CHistScheduleDlg* GetHistScheduleDlg() const { return m_pHistScheduleDlg.get(); }
  // The symbol-alert libraries after a login, with the host and the alert
  // engine; 0 without either. FiniAlerts ends them (the manager's end).
  BOOL InitAlertPlugins();
  void FiniAlerts();
  // The strategy store's host, templates and objects for the alert store.
  void StartStrategyStore(ILumoSymbolAlertData* pData);
  // The act report of an order in the first main frame: its notice text
  // filled, the frame restored when minimised and handed the order. The two
  // steps belong to the trading side, which sets them; FALSE without a frame
  // or a hand-over.
  struct ActReportHooks {
    std::function<void(COrder& order)> formatText;
    std::function<BOOL(CMainFrame* pFrame, COrder& order)> handToFrame;
  };
  void SetActReportHooks(ActReportHooks hooks) { m_actReportHooks = std::move(hooks); }
  const ActReportHooks& GetActReportHooks() const { return m_actReportHooks; }
  BOOL OpenInFirstFrame(const COrder* pOrder);
  // 1483: wParam 1 opens the act report of the order (a COrder*) in lParam; 1.
  afx_msg LRESULT OnOpenActReport(WPARAM wParam, LPARAM lParam);
  ActReportHooks m_actReportHooks;
  // The compact trade dialog over a main frame (the first without one): made
  // once, centred, restored when minimised. Open fills it with the order and
  // its service's trading state and shows it; Toggle shows or hides it.
  BOOL OpenMiniTradeWithOrder(const COrder* pOrder, CMainFrame* pFrame);
  BOOL ToggleMiniTrade(CMainFrame* pFrame);
  CMiniTradeDlg* GetMiniTradeDlg() const { return m_pMiniTradeDlg.get(); }
  static void DeleteMiniTradeDlg(CMiniTradeDlg* pDlg);
  std::unique_ptr<CMiniTradeDlg, void (*)(CMiniTradeDlg*)> m_pMiniTradeDlg{nullptr, &CFrameMgr::DeleteMiniTradeDlg};
  BOOL PlaceMiniTrade(CMainFrame* pFrame);
  // The installed programs in the tray menu: after the help item (1934) one
  // help item per program ("<its caption> <name>", the program's command
  // less 100); the item 1900 becomes a popup of the programs (an unusable one
  // grayed). The number of programs put in.
  int FillAppMenu(HMENU hPopup);
  // A main frame's command 6254: the news bar settings dialog on the copy,
  // under the modal guard; IDOK with the copy changed, -1 when it did not open.
  INT_PTR RunNewsFilterDialog(CNewsBarModeData& settings, CWnd* pOwner);
  // The login ended: the symbol-alert store forgets the user's records and values.
  void LogoutAlerts();
  BOOL AreAlertsStarted() const { return m_bAlertsStarted; }
  static void DeleteUserInfoDlg(CUserInfoDlg* pDlg);
  static void DeleteHistScheduleDlg(CHistScheduleDlg* pDlg);
  std::unique_ptr<CUserInfoDlg, void (*)(CUserInfoDlg*)> m_pUserInfoDlg{nullptr, &CFrameMgr::DeleteUserInfoDlg};
  std::unique_ptr<CHistScheduleDlg, void (*)(CHistScheduleDlg*)> m_pHistScheduleDlg{
      nullptr, &CFrameMgr::DeleteHistScheduleDlg};
  BOOL m_bAlertsStarted = FALSE;
  BOOL CreateOwnedDialogs();
  void DestroyOwnedDialogs();
  // --- end of manager rest ---

  // --- popups and tray ---
  // What the popups read of the user profile (unset: the defaults of a new profile).
  struct PopupProfile {
    std::function<int()> actReportAuto;   // 0x02: order notices at all
    std::function<int()> actReportWarn;   // 0x01: of 0x01 orders, 0x02: of 0x04 orders
    std::function<int()> actReportStyle;  // 0x02: the act-report dialog instead of popups
    std::function<int()> actReportLight;  // 1: the tray lights for an order report
    std::function<int()> actReportSound;  // nonzero: a sound for order reports
    std::function<int()> showPopup;       // 0: no system-message popups
    // The numbers of the last system message shown and read.
    std::function<void(UINT nSeq)> setSysMsgShown;
    std::function<void(UINT nSeq)> setSysMsgRead;
  };
  void SetPopupProfile(PopupProfile profile) { m_popupProfile = std::move(profile); }
  const PopupProfile& GetPopupProfile() const { return m_popupProfile; }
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
  // Step 2 of both: the version page that asked for a check gets its answer (1134 kind 5).
  void TellVersionPage(BOOL bFound);
  // Continues an upgrade on the user pane dialog's version page (1 download, 2 check now).
  void UpgradeContinue(int nOption);
  // Keeps the installer to run at exit and closes the program; FALSE for no file.
  BOOL UpgradeInstall(LPCSTR lpszPath, BOOL bAsk, CWnd* pParent);
  // After a login refused for an upgrade: logs out and asks; OK continues the upgrade. The end code.
  INT_PTR ShowUpgradeNotice();
  // The forced update is over: a login succeeded.
  void OnLoginSucceeded() { ClearForcedUpdatePending(); }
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
  // The act-report window of the dialog style (made with the manager's objects).
  CWinActReportDlg* GetActReportDlg() const { return m_pActReportDlg.get(); }
  // 1482: the first time placed topmost in the corner and shown; then shown when hidden, hidden when shown. 1.
  afx_msg LRESULT OnToggleActReportDlg(WPARAM wParam, LPARAM lParam);
  // The quote and news notices (quick popups) open now; their share of 10061.
  const std::vector<CXTPPopupControl*>& GetQuickPopups() const { return m_quickPopups; }
  CQuickPopup* AddQuickPopup();
  int OnQuickPopupNotify(WPARAM wParam, LPARAM lParam);
  void CloseQuickPopups();
  // ---- tray icons
  // The act-report window and the trade book bar (after the first paint or
  // at a need before it), then the tray icons.
  void CreateTrayWindows();
  BOOL CreateTrayIcon();
  void EnsureTradeTrayIcon();
  CFrameTrayIcon* GetTrayIcon() { return m_pTrayIcon.get(); }
  CFrameTrayIcon* GetTradeTrayIcon() { return m_pTradeIcon.get(); }
  // Both tray icons shown or hidden (the window modes).
  void SetTrayIconsShown(BOOL bShow);
  // Every toast closes: the message popup, the order and quick popups.
  void HideToasts();
  // The connection icon's state (0-5): icon, animation, tool tip, balloon.
  void ShowTrayState(int nState);
  void ShowTradeBalloon(BOOL bOn, int nPeriod, const COrder* pOrder);
  void ShowMessageBalloon(int nKind, LPCSTR lpszText);
  // The trade book bar, floating in its own frame (made with the manager's objects).
  CTradeBookBar* GetTradeBookBar() const { return m_pTradeBookBar.get(); }
  // The trade book dialog (made once, hidden) shown over the main frame (the
  // first one for null); one without a window is made again.
  void ShowTradeBookDlg(CMainFrame* pFrame);
  CTradeBookDlg* GetTradeBookDlg() const { return m_pTradeBookDlg.get(); }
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
  std::unique_ptr<CTradeBookBar> m_pTradeBookBar;
  std::unique_ptr<CTradeBookDlg> m_pTradeBookDlg;
  std::unique_ptr<CWinActReportDlg> m_pActReportDlg;
  void ShowActReportDlg(BOOL bToggle);
  // --- end of popups and tray ---

 protected:
  // --- start22 ---
  afx_msg LRESULT OnRefPrice(WPARAM wParam, LPARAM lParam);
  CString m_strRefSymbol;
  double m_dRefPrice = 0;
  // --- end start22 ---
  // Commands 1950-1974 log a trade service in, 1975-1999 out (by index).
  afx_msg void OnTradeConnectCommand(UINT nID);
  // The record forms of another start or program: the request for a frame
  // (message 1924), verb records, "ShellCmd:" page commands (queued until a
  // login) and typed commands.
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  afx_msg LRESULT OnShellCommandMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExternalVerb(WPARAM wParam, LPARAM lParam);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  void OnAfterPaintTimer();
  afx_msg LRESULT OnFrameClosed(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServerTick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnStartAfterPaint(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFrameOnDisplay(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHotkey(WPARAM wParam, LPARAM lParam);
  afx_msg void OnUpdateCommand(CCmdUI* pCmdUI);
  afx_msg void OnFrameCommand(UINT nID);
  afx_msg LRESULT OnNotAvailable(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReturnZero(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg LRESULT OnTimeChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnActivateRequest(WPARAM wParam, LPARAM lParam);
  afx_msg void OnExitCommand();
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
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
  // The heartbeat (4) and the morning check (5); FrameMgrTimers.cpp.
  void StartManagerTimers();
  void StopManagerTimers();
  // After the frame a second start asked for: the main windows are shown (FrameMgrModes.cpp).
  void OnActivatedFrameCreated();
  BOOL CreateFrameObjects();
  void DestroyFrameObjects();
  void ShowClock(time_t t);
  void RepaintFrames();
  void OpenHelpFile();
  BOOL IsQuoteConnected() const;
  void ShowMainFrames();
  void HideMainFrames();
  void ShowTrayIcons(BOOL bShow);
  void DestroyCompanion();
  void OnFrameGoing(CMainFrame* pFrame);
  void RefreshHotkeyMenus();
  void EndHotkeys();
  void RegisterKeyFilter();
  int m_nWindowMode = 0;
  int m_nPrevWindowMode = 0;
  int m_nHotkeys[2] = {112, 113};  // F1, F2
  BOOL m_bHotkeyMenusStale = FALSE;
  BOOL m_bHotkeysHooked = FALSE;  // the start's keys given to the hook library
  BOOL m_bHotkeyHookDue = FALSE;  // the start's hooking step has run: reloads hook at once
  // The hot keys of the compact mode's file (Init); the hook library started
  // and given them (the start's step after the first paint).
  void ReadHotkeys();
  void HookHotkeys();
  IMiniLumo* m_pCompanion = nullptr;
  // The compact window's chart popup, made on its first request.
  std::unique_ptr<CMiniChartPopupDlg> m_pChartPopup;
  static constexpr int kPopupFadeSteps = 10;
  void StoreLaunchValues(LPCSTR lpszArgument);
  LaunchValues m_launch;
  std::unique_ptr<CServerClock> m_pServerClock;
  int m_nClockTimer = 0;
  int m_nClockTicks = 0;
  DWORD m_dwLastRepaint = 0;
  bool m_bRepainted = false;
  BOOL m_bMorningReset = FALSE;
  int MonitorCount() const;

  FrameMgrHooks m_hooks;
  std::vector<std::unique_ptr<CMainFrame>> m_frames;
  std::map<const CMainFrame*, int> m_frameIndex;
  int m_nStartWindows = 0;
  int m_nClosingFrames = 0;   // count-down while all frames close
  BOOL m_bLastFrame = FALSE;  // a close of all frames is under way
  BOOL m_bInClose = FALSE;
  BOOL m_bExitNoAsk = FALSE;
  int m_nModeFlag = 1;
  BOOL m_bForcedUpdatePending = FALSE;
  std::vector<IFrameListener*> m_listeners;
  CCriticalSection m_statusLock;
  int m_nPendingID = 0;
  bool m_bPending = false;
  CString m_strPending;
  CString m_strTitle;
  CString m_strVersion;
  int m_nAddAP = 0;
  int m_nLastMonitor = 0;
  BOOL m_bStarted = FALSE;
  BOOL m_bClosing = FALSE;
  BOOL m_bCloseAsked = FALSE;
  std::vector<std::function<void()>> m_afterPaint;
  BOOL m_bAfterPaintDone = FALSE, m_bAfterPaintDropped = FALSE;
  BOOL m_bFrameAwaitsDisplay = FALSE, m_bFrameOnDisplay = FALSE, m_bAfterPaintWaits = FALSE;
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
  std::mutex m_commLogHoldLock;  // a sink may write from another thread
  bool m_bCommLogHeld = false;
  std::vector<std::unique_ptr<CCommLogEntry>> m_heldCommLog[2];  // kind 0, other kinds
  std::unique_ptr<CMsgHistoryDlg> m_pMsgHistoryDlg;
  CString m_strMsgWebUrl;
  // The trade manager's part.
  BOOL m_bModalIsLogin = FALSE;
  std::map<CString, int> m_tradeStates;
  CString m_strForcedUpdate;

 public:
  // --- wiring ---
  // Fills the frame's links to the windows around it (FrameMgrLinks.cpp);
  // CreateMainWindow calls it for every frame it makes.
  void LinkMainFrame(CMainFrame* pFrame);
  // --- end of wiring ---
  // --- trade wiring ---
 public:
  // The act report hand-over to the main frames, set with the trading library.
  void InstallActReportHooks();
  // A trading service's state: while it is off the floating quick-trade
  // windows and the compact trade dialog are hidden; when it comes back the
  // ones hidden so are shown again.
  void ShowTradeWindows(BOOL bShow);

 private:
  std::vector<HWND> m_hiddenTradeWnds;
  // --- end trade wiring ---
};

// The one frame manager; null before it exists.
CFrameMgr* GetFrameMgr();

// Restores a minimised window (maximised) and makes it the foreground window,
// through the input of the foreground window's thread when that is another one.
BOOL BringWindowToFront(CWnd* pWnd);

// The application's message box, topmost, owned by the window or else the
// frame manager; the pressed button.
int ShowAppMessage(LPCSTR lpszText, CWnd* pOwner, UINT nFlags);

// The start's step of the stock manager: its window as a child of the frame
// manager, then its initialisation; FALSE when either fails.
BOOL CreateStockMgrChild(CStockMgr* pStockMgr, CWnd* pParent, UINT nID);

ZEPH_HOOKS(CFrameMgr::ActReportHooks, formatText, handToFrame)
ZEPH_HOOKS(CFrameMgr::PopupProfile, actReportAuto, actReportWarn, actReportStyle, actReportLight,
           actReportSound, showPopup, setSysMsgShown, setSysMsgRead)
