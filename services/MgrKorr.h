#pragma once
// The data/authentication service manager: sets up the data/authentication
// component with the configured data servers, logs the user in (silently with
// the stored credentials, or through the login dialog), keeps the connection
// state, acts on the component's notifications and re-sends them to the stock
// manager windows. The password and the session key are handed to the
// component only; they are never logged or shown.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <deque>
#include <memory>

#include "HookMembers.h"
#include "KorrProxy.h"
#include "MgrBase.h"

class CHttpDownloadThread;

// What the manager asks of other parts; an unset member is logged where it is
// needed and the step does what it can without it.
struct MgrKorrServices {
  // The component manager's texts: "version,language,app id", the machine's
  // addresses (the data-service settings text) and the second product text.
  std::function<CString()> productText;
  std::function<CString()> settingsText;
  std::function<CString()> secondProductText;
  std::function<CString()> appId;
  // The application's key under HKEY_CURRENT_USER ("Software\<company>\<product>").
  std::function<CString()> registryRoot;
  // The frame manager's part.
  std::function<BOOL()> isLoginDialogOpen;
  // Runs a dialog modally in front of the frame manager; its end code. Unset: the dialog's own DoModal.
  std::function<INT_PTR(CDialog* pDlg)> runModal;
  std::function<int(LPCSTR lpszText)> showPopupLogout;
  std::function<void(int nState)> onLoginStateChanged;
  std::function<CString()> loginErrorText;  // the text of code 10
  // A yes/no question over the first main frame; the button pressed.
  std::function<int(LPCSTR lpszText, UINT nStyle)> ask;
  // The trading library's stock manager window; null when none.
  std::function<HWND()> tradeStockMgrWnd;
  // The order-routing manager and the message manager's order-routing
  // servers (with the stock manager's message registrations): connected once
  // a login that carries an order-routing service is up, disconnected when
  // such a login is logged out.
  std::function<void(BOOL bConnect)> orderRouting;
  // The exchanges ("TW:1;HK:7") handed to the quote component at a login.
  std::function<void(LPCSTR lpszExchanges)> setQuoteExchanges;
  // The installed-application record of a key name: version, language, key, configuration file.
  std::function<BOOL(LPCSTR lpszName, CString& strVersion, CString& strLang, CString& strKey, CString& strCfgFile)>
      findAppInfo;
  // The running instances of this program; unset: KorrApCount("").
  std::function<int()> instanceCount;
  // Forgets the installer an update would have started.
  std::function<void()> clearPendingInstaller;
  // The install folder (a Windows path without the last backslash).
  std::function<CString()> installFolder;
  // The frame manager's notification popup: kind and text.
  std::function<void(int nKind, LPCSTR lpszText)> showNotice;
  // The frame manager's message dialog for a message page; FALSE when it cannot open now.
  std::function<BOOL(LPCSTR lpszAddress)> openMessageDialog;
  // ---- the update notices' part of the frame manager
  // The system-message popup (kind 2): an open popup is closed first (isPopupOpen, closePopup).
  std::function<BOOL()> isPopupOpen;
  std::function<void()> closePopup;
  std::function<void(LPCSTR lpszTime, LPCSTR lpszAddress, LPCSTR lpszLines)> showSysMsgPopup;
  // The version dialog: the newest offered version of this program and its address.
  std::function<void(LPCSTR lpszVersion, LPCSTR lpszAddress)> openVersionDialog;
  // The upgrade step after a login refused with code 17 (the upgrade notice).
  std::function<void()> showUpgradeNotice;
  // Continues an upgrade (the frame manager's upgrade steps; 2 checks for new versions).
  std::function<void(int nOption)> upgradeContinue;
  // The history download schedule changed (request 19): the schedule loads again.
  std::function<void()> reloadHistSchedule;

  // ---- the login dialog's part
  // The login's follow-up step (the session's first data), run modally over
  // the login dialog; it posts WM_DATA_INIT_NOTIFY to it. Unset: there is none.
  std::function<void(CWnd* pLoginDlg)> runFollowUp;
  // Brings a window to the front (the frame manager's helper).
  std::function<void(CWnd* pWnd)> bringToFront;
  // The password-change dialog over pParent with the user id and the present
  // password; IDOK with the new password in strNew. Unset: there is none.
  std::function<INT_PTR(CWnd* pParent, LPCSTR lpszUser, LPCSTR lpszPassword, CString& strNew)> runChangePassword;
};
ZEPH_HOOKS(MgrKorrServices, productText, settingsText, secondProductText, appId, registryRoot,
           isLoginDialogOpen, runModal, showPopupLogout, onLoginStateChanged, loginErrorText, ask,
           tradeStockMgrWnd, orderRouting, setQuoteExchanges, findAppInfo, instanceCount,
           clearPendingInstaller, installFolder, showNotice, openMessageDialog, isPopupOpen, closePopup,
           showSysMsgPopup, openVersionDialog, showUpgradeNotice, upgradeContinue, runFollowUp, bringToFront,
           runChangePassword, reloadHistSchedule)

#define WM_KORR_OFFLINE (WM_USER + 431)  // 1455, to the frame manager
#define WM_DATA_INIT_NOTIFY (WM_USER + 423)  // 1447, the login's follow-up step to the login dialog
#define WM_FRAME_ACTION (WM_USER + 433)  // 1457, to the frame manager

class CMgrKorr : public CMgrBase {
 public:
  CMgrKorr();
  ~CMgrKorr() override;

  static void SetServices(MgrKorrServices services);
  static const MgrKorrServices& GetServices();

  using CMgrBase::InitPos;
  BOOL InitPre(int* pContinue) override;
  BOOL InitPos(CWnd* pOwner) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  BOOL DoConnect(BOOL bConnect, int nMode) override;
  int GetConnState() override;
  void SetConnState(int nState) override;
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

  // Sends the log-in request (pWnd null: silently, the answer to this window).
  BOOL HandleConn(LPCSTR lpszUser, LPCSTR lpszPassword, CWnd* pWnd, LPCSTR lpszExtra);
  // The default login document, shaped like the service's login reply.
  CString SerializeLoginData();
  BOOL SaveAuthSettings(LPCSTR lpszName, const KORR_AUTH* pRecords, int nCount);
  BOOL GetActiveServer(KORR_INFO& info) const;
  BOOL GetActiveServerText(CString& strAddress, CString& strPath) const;
  void ReloadKorrInfo();
  BOOL SwitchServerGroup(BOOL bDefault, LPCSTR lpszGroup);
  void RefreshHtmlHost();
  void BuildHttpHeaders(CString& strHeaders);
  void DoRelogin();
  void SetAppInitState(int nState);
  // The password-change dialog over the first main frame (skip: TRUE at once);
  // on OK the profile keeps the new password. Refused while another modal dialog is open.
  BOOL ChangePassword(BOOL bSkip);
  // Ask the service for its version and messages now; FALSE when it cannot be asked.
  BOOL VersionCheck();
  BOOL IsVersionCheckRequested() const { return m_bVersionCheck != 0; }
  // The version page was told the answer of the check it asked for.
  void ClearVersionCheck() { m_bVersionCheck = 0; }
  // Messages up to the profile's sequence were read.
  BOOL MessageConfirm();
  // Takes over the login values of a successful login answer: 0 done, 1 the
  // quote-server record is missing, 2 it names no real-time server. The quote
  // link starts only with bStartLink.
  int ApplyLoginReply(BOOL bStartLink = TRUE);
  // Tells the service this program waits to update, then waits for the other instances.
  void StartUpdateWait();
  // A control request of the service (a kind 3 record): command at 72, text at 76.
  void OnUpdateRequest(const KORR_NOTIFY& record);
  BOOL IsUpdateWorkerRunning() const;
  // Waits for the update worker to end (it ends within a second once update-pending is cleared).
  void JoinUpdateWorker();

  // The service's changed configuration files: each is fetched into the install folder.
  void OnConfigNotice();
  // The install-folder file a configuration item names ("\\" first or not);
  // FALSE for a text that would leave the folder (a "..", a drive, an absolute path).
  static BOOL ConfigTarget(LPCSTR lpszInstallFolder, LPCSTR lpszFile, CString& strTarget);
  BOOL IsDownloading() const { return m_pDownload != nullptr; }
  // New system messages: the message page of one asked-for message, else the popup lines.
  void OnSysMsgNotice();
  // One popup line of a message: "mm/dd hh:mm text", the text cut after 24 bytes.
  static CString SysMsgLine(LPCSTR lpszTime, LPCSTR lpszText);
  // Asks the service for its messages now; the answer opens the message page.
  BOOL MessageCheck();
  // A new version (kind 5, and after a login refused with code 17): the frame
  // manager's version dialog when the update list holds entries or a version
  // check was asked for.
  void OnVersionNotice();

  // ---- the trade-login edition: the trade login stands for this login
  // The right lists of the trade login's answer (0 exchanges, 1 news, 2
  // applications) become this login's; TermPre saves them.
  BOOL TakeTradeRights(int nFlag, const KORR_AUTH* pRecords, int nCount);
  // The trade login is complete: it stands for this login, which is connected.
  BOOL TradeLoginComplete(LPCSTR lpszTradeUser);

  // The text id of a login result code; *pOther 1 for a code without a text of its own.
  static UINT ErrorCodeToStringId(int nCode, int* pOther);

  int GetServerCount() const { return m_nServerCount; }
  int GetActiveServerIndex() const { return m_nActiveServer; }
  void SetFallbackServer(LPCSTR lpszAddress) { m_strFallbackServer = lpszAddress ? lpszAddress : ""; }
  CString GetFallbackServer() const { return m_strFallbackServer; }
  // The server records (GetServerCount of them); null when none.
  const KORR_INFO* GetServerRecords() const { return static_cast<const KORR_INFO*>(GetOwnedBlock()); }
  // -1 the fallback server, else a record index.
  void SetActiveServerIndex(int nIndex) { m_nActiveServer = nIndex; }
  int GetClientID() const { return m_nClientID; }
  int TakePendingLoginError();
  CString GetRTVer() const { return m_strRTVer; }
  CString GetMsgWebUrl() const { return m_strMsgWebUrl; }
  BOOL IsUpdatePending() const;
  void SetUpdatePending(BOOL bPending);

  // Registry values under the application's key (HKEY_CURRENT_USER).
  static CString ReadRegText(LPCSTR lpszSection, LPCSTR lpszName);
  // The user's registry key of a section under the application's root.
  static CString RegSectionKey(LPCSTR lpszSection);
  static BOOL WriteRegText(LPCSTR lpszSection, LPCSTR lpszName, LPCSTR lpszValue);
  static BOOL ReadRegDword(LPCSTR lpszSection, LPCSTR lpszName, DWORD& value);
  // RegSetValueEx that leaves a value holding these bytes alone (each write goes to disk).
  static LSTATUS SetRegValueIfChanged(HKEY hKey, LPCSTR lpszName, DWORD dwType, const void* pData, DWORD cbData);
  static BOOL WriteRegDword(LPCSTR lpszSection, LPCSTR lpszName, DWORD value);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void OnLoginResult(int nCode);
  void Resend(int nKind, const KORR_NOTIFY& record);
  void HandExchangesToQuote();
  static CString MacList();
  void StartUpdateWorker();
  void UpdateWorker(HWND hFrame);
  void PostFrameCommand(UINT nID);
  afx_msg LRESULT OnDownloadProgress(WPARAM wParam, LPARAM lParam);
  void StartNextDownload();
  void Notice(int nKind, const CString& strText);

  struct ConfigDownload {
    CString strEntry, strFile, strTarget, strUrl, strTime;
  };
  std::deque<ConfigDownload> m_downloads;
  std::unique_ptr<CHttpDownloadThread> m_pDownload;

  int m_nServerCount = 0;
  int m_nActiveServer = 0;
  CString m_strFallbackServer;
  mutable std::mutex m_updateLock;
  int m_bUpdatePending = 0;  // under m_updateLock
  bool m_bWorkerRunning = false;  // under m_updateLock
  std::condition_variable m_updateWake;
  std::thread m_updateWorker;
  int m_nClientID = -1;
  int m_nPendingLoginError = 0;
  BOOL m_bRoutingUp = FALSE;  // the login's order routing was connected
  int m_nToldState = 0;       // the connection state the program was last told
  int m_bMessageCheck = 0;
  int m_bVersionCheck = 0;
  KORR_VELTSINFO m_veltInfo{};
  CString m_strRTVer;
  CString m_strMsgWebUrl;
};
