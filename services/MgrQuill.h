#pragma once
// The trade service manager: starts and stops the trading proxy, keeps one
// trading-service object per configured trade service, logs the user in and
// out of each service (the main one and further user ids), changes the trade
// password, checks and uses the user's certificates, and re-sends the proxy's
// trade notices (1174) to the windows registered for them. Main thread only,
// except InitPre and TermPos (the component manager's worker).
//
// Passwords and keys are handed to the proxy's records and the profile's
// memory only; they are never logged or shown.
#include <afxwin.h>

#include <functional>
#include <memory>
#include <vector>

#include "HookMembers.h"
#include "MgrBase.h"
#include "QuillProxy2.h"
#include "RequestTracker.h"

class CTradeSvcSorrel2;
class CUserIDStore;
class CMenu;

#define WM_QUILL_LOGIN_COMMAND (WM_USER + 430)   // 1454: 0 forced password change, 1 log out
#define WM_QUILL_SERVICE_NOTICE (WM_USER + 436)  // 1460: high word 1 = sign check of the low word's service

// The dialogs the manager opens; each belongs to its own window's code, which
// fills the member from its wiring. An unset member is logged and taken as
// the dialog cancelled (end code 2).
struct MgrQuillDialogs {
  // The trade login dialog over pParent for the service index and its
  // configuration; its end code (1 logged in).
  std::function<INT_PTR(CWnd* pParent, int nIndex, ITSConfig* pConfig)> tradeLogin;
  // The branch code the trade login dialog finds for a branch id; FALSE when
  // pObject is not that dialog (the branch id is then sent as it is).
  std::function<BOOL(CObject* pObject, LPCSTR lpszBranchId, CString& strCode)> loginBranchCode;
  // The trade login dialogs' account bookkeeping: emptied before a re-login's
  // accounts, then told each account of a login.
  std::function<void()> clearLoginAccounts;
  std::function<void(const QUILLP_ACCINFO& account)> addLoginAccount;
  // The account list dialog (227) of a service, modal over pParent.
  std::function<INT_PTR(CWnd* pParent, LPCSTR lpszTSID)> accountList;
  // The sign-check dialog (237) of the service index; run through the modal runner.
  std::function<INT_PTR(CWnd* pParent, int nIndex)> signCheck;
  // A certificate notice window (388), created once per certificate kind and
  // kept by the manager (destroyed at its pre-termination); null when none.
  std::function<CWnd*(CWnd* pParent, int nKind)> createCANotice;
  // Gives the notice window its text and shows it.
  std::function<BOOL(CWnd* pNotice, LPCSTR lpszText)> showCANotice;
  // The password-change dialog (370) over pParent for the service index, the
  // user id and the present password; 1 with the new password in strNew.
  std::function<INT_PTR(CWnd* pParent, int nIndex, LPCSTR lpszUser, LPCSTR lpszPassword, CString& strNew)>
      changePassword;
  // The password-alert prompt (26611) over pParent: 1 change now, 8 ask the
  // service, 2 and others go on without.
  std::function<INT_PTR(CWnd* pParent, const QUILLP_ACCINFO& account)> passwordAlert;
  // The other-account login dialog (11068) with the logged-in user id and service id.
  std::function<INT_PTR(CWnd* pParent, LPCSTR lpszUser, LPCSTR lpszTSID)> otherAccount;
  // The frame manager's password prompt for a user id; 1 with the password in strPassword.
  std::function<INT_PTR(CWnd* pOwner, LPCSTR lpszUser, CString& strPassword)> passwordPrompt;
};
ZEPH_HOOKS(MgrQuillDialogs, tradeLogin, loginBranchCode, clearLoginAccounts, addLoginAccount, accountList,
           signCheck, createCANotice, showCANotice, changePassword, passwordAlert, otherAccount,
           passwordPrompt)

// The signing the sign check needs: the initial sign string signed with the
// signer's certificate of the plug-in's store (a detached signature, PEM).
// Unset, the sign check fails (logged). A negative value is a failure, with
// the signer's text.
using MgrQuillSigner = std::function<int(ICAPlugin* pPlugin, LPCSTR lpszSigner, LPCSTR lpszSignerKey,
                                         LPCSTR lpszClassId, LPCSTR lpszText, CString& strSignature,
                                         CString& strError)>;
// The program's signer: the plug-in's signing request with the signer key's
// certificate. -1 when the plug-in refuses (strError empty: the caller's text).
int SignWithCAPlugin(ICAPlugin* pPlugin, LPCSTR lpszSigner, LPCSTR lpszSignerKey, LPCSTR lpszClassId,
                     LPCSTR lpszText, CString& strSignature, CString& strError);

// What the manager asks of the program besides the dialogs; an unset member
// is skipped (logged where the step needs it).
struct MgrQuillServices {
  MgrQuillSigner sign;
  // The component manager's texts: texts 10014 and 10015 (empty: the resource's),
  // the version text, the command line, the data-server settings texts and the app id.
  std::function<CString(UINT nID)> loadText;
  std::function<CString()> versionText;
  std::function<CString()> commandLine;
  std::function<CString(int nWhich)> dataServerText;  // 0-2
  std::function<CString()> appId;
  // The data-server list as "addr/path" with its backup mark, in order.
  std::function<void(std::vector<std::pair<CString, BOOL>>& servers)> dataServers;
  // Settings / UseMultiMarket.
  std::function<int()> useMultiMarket;
  // The application's key under HKEY_CURRENT_USER ("Software\<company>\<product>").
  std::function<CString()> registryRoot;
  // ---- the frame manager's part
  std::function<INT_PTR(CDialog* pDlg)> runModal;
  std::function<BOOL()> isLoginDialogOpen;
  std::function<void(int nState, LPCSTR lpszTSID)> tradeConnNotice;
  std::function<void(LPCSTR lpszTSID)> refreshAfterLogin;  // the service logged in
  std::function<void(LPCSTR lpszUpdateInfo)> forcedUpdate;
  std::function<int(LPCSTR lpszText)> showPopupLogout;
  std::function<void(LPCSTR lpszAddress)> setMsgWebUrl;
  // A message box over pOwner (null: no owner); the button pressed.
  std::function<int(CWnd* pOwner, LPCSTR lpszText, UINT nStyle)> messageBox;
  // ---- the message-service manager's part
  std::function<void(UINT nMessage, HWND hWnd)> msgRegisterWnd;
  std::function<void(UINT nMessage, HWND hWnd)> msgUnregisterWnd;
  std::function<BOOL(BOOL bConnect, int nIndex)> msgDoConnect;
  std::function<void(LPCSTR lpszTSID)> msgReLogin;
  // A further user id's accounts are shown (bBegin TRUE) or no longer.
  std::function<void(LPCSTR lpszTSID, LPCSTR lpszUser, BOOL bBegin)> msgShowUID;
  // The program's stock manager window: a connected service's message
  // notices (1144) go to it, and through it to the report windows (null:
  // the registration is someone else's).
  std::function<HWND()> msgStockMgrWnd;
  // ---- the stock manager window of the trading library
  std::function<HWND()> tradeStockMgrWnd;
  // ---- the trade-login edition's post-login work
  std::function<void(int nRTVer)> setQuoteRTVer;
  std::function<void(LPCSTR lpszFreq)> setQuoteExchPullFreq;
  // TRUE when the quote service must restart for a changed data set (the application's init flag).
  std::function<BOOL()> appInitFlag;
  // The trading library's settings come from the user's data folder of the
  // path helper; with the system parameters' per-user settings switch on, the
  // helper is pointed at the quote user meanwhile (switchPathUser answers the
  // user id it had).
  std::function<CString()> userDataFolder;
  std::function<BOOL()> settingsByUser;
  std::function<CString(LPCSTR lpszUser)> switchPathUser;
};
ZEPH_HOOKS(MgrQuillServices, sign, loadText, versionText, commandLine, dataServerText, appId, dataServers,
           useMultiMarket, registryRoot, runModal, isLoginDialogOpen, tradeConnNotice, refreshAfterLogin,
           forcedUpdate, showPopupLogout, setMsgWebUrl, messageBox, msgRegisterWnd, msgUnregisterWnd,
           msgDoConnect, msgReLogin, msgShowUID, msgStockMgrWnd, tradeStockMgrWnd, setQuoteRTVer, setQuoteExchPullFreq,
           appInitFlag, userDataFolder, settingsByUser, switchPathUser)

class CMgrQuill : public CMgrBase {
 public:
  CMgrQuill();
  ~CMgrQuill() override;

  // Replaces the whole set, as SetDialogs does.
  static void SetServices(MgrQuillServices services);
  static const MgrQuillServices& GetServices();
  // Replaces the whole set: a wiring copies GetDialogs(), sets its own members and sets it back.
  static void SetDialogs(MgrQuillDialogs dialogs);
  static const MgrQuillDialogs& GetDialogs();

  // ---- life cycle
  using CMgrBase::InitPos;
  BOOL InitPre(int* pContinue) override;
  BOOL InitPos(CWnd* pOwner) override;
  void TermAsk() override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  // ConnectTradeService(0, ...), TradeConnState(0), SetTradeConnState(0, state, FALSE).
  BOOL DoConnect(BOOL bConnect, int nMode) override;
  int GetConnState() override;
  void SetConnState(int nState) override;

  // ---- connection
  int TradeConnState(int nIndex);
  void SetTradeConnState(int nIndex, int nState, BOOL bForce);
  BOOL ConnectTradeService(int nIndex, BOOL bConnect, int nMode);
  // nMode 0: the user's own login through the trade login dialog; else with the kept credentials.
  BOOL DoTradeConnect(int nIndex, int nMode);
  BOOL HandleConn(int nIndex, CObject* pDlgOrOwner, int nAfterConnect, int nLoginKind = -1, int nFlag = -1);
  BOOL HandleConnResult(int nIndex, ITSResultLogin* pResult, int nFlag, CWnd* pOwner, int nAfterConnect);
  BOOL SendLogoutRequest(int nIndex);
  int DoTradeLogout(int nIndex);
  BOOL DisconnectTradeService(int nIndex, BOOL bQuiet);
  BOOL ReLogin(LPCSTR lpszTSID, int nIndex, CWnd* pDlg, int nLoginKind);
  int RestartTradeData(LPCSTR lpszTSID, int nIndex);
  void SetProcTradeData(int nIndex, BOOL bStart);

  // ---- the trade-service list
  int GetTradeServiceCount() const { return static_cast<int>(m_arrTradeSvc.size()); }
  CTradeSvcSorrel2* GetTradeService(int nIndex) const;
  CTradeSvcSorrel2* GetTradeServiceByName(LPCSTR lpszTSID) const;
  int FindTradeService(LPCSTR lpszTSID) const;
  ITSObject* GetTSObject(int nIndex) const;  // not counted for the caller
  ITSObject* GetTSObjectByName(LPCSTR lpszTSID) const;
  CString GetTradeServiceName(int nIndex) const;
  // Get-or-set: a non-empty lpszUID replaces the kept trade user id first.
  CString GetTradeUID(int nIndex, LPCSTR lpszUID = NULL);
  void RequestAccountRefresh(int nIndex, LPCSTR lpszKey);
  // A fill report's account kind of the service at nIndex (1-3) is refreshed.
  void MarkAccountKindDirty(int nIndex, int nKind);
  // An empty id applies to every service.
  void RequestAccountRefreshByName(LPCSTR lpszTSID, LPCSTR lpszKey);
  void RequestTDateRefresh(LPCSTR lpszTSID);
  // The per-account trade date (yyyymmdd); 0 when none.
  int GetAccTDate(LPCSTR lpszTSID, LPCSTR lpszKey) const;
  int RefreshServiceInfo();
  BOOL GetLastServer(CString& strServer, CString& strPath, int nIndex, BOOL bFallback);
  BOOL BuildTradeMenu(CMenu* pMenu);

  // ---- notifications (1174 only)
  void RegisterNotifyWnd(UINT nMessage, HWND hWnd);
  void UnregisterNotifyWnd(UINT nMessage, HWND hWnd);
  int GetNotifyWndCount() const { return static_cast<int>(m_arrNotifyWnd.size()); }
  afx_msg LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);

  // ---- passwords
  BOOL ChangePwd(int nIndex, LPCSTR lpszNewPwd, LPCSTR lpszBranch, int nUidFlag, LPCSTR lpszUser);
  // Writes the new password into the account of the key in the trading object and the user-id store.
  BOOL UpdateAccountPassword(int nIndex, LPCSTR lpszBranch, LPCSTR lpszUser, LPCSTR lpszNewPwd);
  BOOL DoForcePwdChange(QUILLP_ACCINFO* pAccount, BOOL bAfterwards);
  BOOL CheckPwdChangeAccounts(int nIndex, BOOL bPost, QUILLP_ACCINFO* pAccount);
  BOOL PasswordChangePrompt(CWnd* pWnd, QUILLP_ACCINFO* pAccount);
  BOOL DoPwdChangAlert(CWnd* pWnd, QUILLP_ACCINFO* pAccount);
  afx_msg LRESULT OnLoginCommand(WPARAM wParam, LPARAM lParam);

  // ---- certificates
  BOOL CheckCAKey(int nIndex, LPCSTR lpszLoginID, CString& strCert);
  BOOL CheckCAKeyWithPlugin(QUILLP_CERT_INFO* pInfo, CString& strOut);
  BOOL SignCheck(ITSObject* pObj, QUILLP_CERT_INFO* pInfo);
  int SetupCA(int nIndex);
  int SetupTypeCA(int nIndex, int nKind);
  BOOL SetupCAByType(ITSObject* pObj, int nKind, int* pRequired, int* pSign);
  BOOL ShowCANotice(LPCSTR lpszText, int nKind);
  BOOL ShowCAStatus(int nKind);
  BOOL QueryCAStatus(int* pValue, int nKind, int* pStatus);
  BOOL StoreCertificateId(UINT nCommand, LPCSTR lpszText);
  void ClearCACaches(int nIndex);
  afx_msg LRESULT OnTradeServiceNotice(WPARAM wParam, LPARAM lParam);
  CWnd* GetCANoticeWnd(int nSlot) const { return nSlot >= 0 && nSlot < 3 ? m_arrCANoticeWnd[nSlot] : nullptr; }

  // ---- further user ids
  BOOL HandleConnUID(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, CWnd* pOwner, int nReserved1,
                     int nReserved2);
  BOOL HandleDisconnUID(LPCSTR lpszTSID, LPCSTR lpszUser, CWnd* pOwner);
  // A further user id of a trading service logged in without dialogs: the
  // service's record; null for an unknown service or a failed login (the
  // reason in GetLastErrorMsg).
  CTradeSvcSorrel2* LoginFurtherUID(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, CWnd* pOwner);
  BOOL ConnectUID(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, BOOL bConnect, CWnd* pOwner);
  BOOL ShowUIDAccounts(LPCSTR lpszTSID, LPCSTR lpszUser);
  BOOL LoginOtherAccount(CWnd* pParent);

  // ---- configuration values
  BOOL GetWebLoginPath(CString& strOut);
  BOOL GetExtraXmlValue(LPCSTR lpszKey, CString& strOut);

  // ---- state
  CString GetLastErrorMsg() const { return m_strLastErr; }
  // The login dialogs clear it before a request, so a text shown after it is the request's own.
  void ClearLastErrorMsg() { m_strLastErr.Empty(); }
  int GetLoginCode() const { return m_nLoginCode; }
  int GetLoginErr() const { return m_nLoginErr; }
  // Dialogs abort a waiting request through it.
  CRequestTracker& GetTracker() { return m_tracker; }
  // The profile's login kind (TradeMethod) to the request's: 2->1, 4->2, 8->9, else 0.
  static int ConvertLoginKind(int nTradeMethod);
  // Request kinds 0 to 4 and 9.
  static BOOL IsValidLoginKind(int nKind);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Keeps the template (37061) formatted with the source name and line.
  void SetStepError(int nLine, UINT nTemplate = 37061);
  // Keeps the text of a failed wait's code (37062, 37063, else the step's error).
  void SetWaitError(int nCode, int nLine, UINT nTemplate = 37061);
  // Call, wait (120) and get the result of a request; each failure logged
  // with the caller's name and kept as the last error.
  BOOL RunRequest(ITSRequest* pRequest, LPCSTR lpszWho, ITSResult*& pResult, BOOL bWaitCodeLog,
                  UINT nTemplate = 37061);
  // A login request to its typed answer (a refused login's too).
  BOOL RunLoginRequest(ITSObject* pObj, const QUILLP_LOGIN_INFO& info, LPCSTR lpszWho, ITSResultLogin*& pLogin);
  // A non-zero result code: the trading library's text, else description(code).
  void KeepResultError(ITSResult* pResult);
  // After a login refused with code 17: the frame manager's forced-update step.
  void StartForcedUpdate();
  void DestroyCANotices();
  // The login answer's parts (HandleConnResult).
  BOOL TakeAccounts(ITSResultLogin* pResult, ITSObject* pObj, CUserIDStore* pStore, LPCSTR lpszUID, CWnd* pOwner);
  BOOL ContinueEditionLogin(int nIndex, ITSResultLogin* pResult, LPCSTR lpszUID);
  // The accounts and certificates of a further user id into its store.
  void StoreUIDLogin(CUserIDStore* pStore, ITSResultLogin* pResult, LPCSTR lpszUID);

  std::vector<CTradeSvcSorrel2*> m_arrTradeSvc;
  CRequestTracker m_tracker;
  CString m_strLastErr;
  int m_nLoginCode = 0;
  int m_nLoginErr = 0;
  CString m_strUpdateInfo;  // of the last login refused with code 17
  std::vector<HWND> m_arrNotifyWnd;
  // Account copies handed to posted password-change messages.
  std::vector<std::unique_ptr<QUILLP_ACCINFO>> m_pendingAccounts;
  CWnd* m_arrCANoticeWnd[3] = {nullptr, nullptr, nullptr};
};

// The trade manager the program made; null while absent.
void SetMgrQuill(CMgrQuill* pQuill);
CMgrQuill* GetMgrQuill();
