#pragma once
// The connection status window: the servers in use, the last connection
// state and when the quote link last came up, the quote link's frame
// counters, the local addresses and the server group; a network diagnosis
// (ping, then route trace) of a chosen host on a worker thread, and the
// switch of the quote service to another server group with a small wait
// window until the data service reports the link up again.
#include <functional>
#include <memory>
#include <thread>

#include "HookMembers.h"
#include "KorrProxy.h"
#include "NetDiag.h"
#include "ServerGroupChangeSvc.h"
#include "XTButton.h"
#include "XTResizeDialog.h"

#define WM_DIAG_DONE (WM_USER + 422)  // 0x5A6: wParam 1 done, 0 stopped; lParam the run's number

// What the status dialogs ask of other parts; unset members answer "none".
struct CommStatusHooks {
  std::function<BOOL()> isTradeLoginEdition;  // unset: IsTradeLoginEdition
  // The trade manager's last server and path (CMgrQuill::GetLastServer).
  std::function<BOOL(CString& strServer, CString& strPath)> tradeLastServer;
  // The data manager's server in use, as address and path.
  std::function<BOOL(CString& strHost, CString& strPath)> currentServer;
  std::function<BOOL(KORR_VELTSINFO& info)> veltSInfo;  // unset: KorrGetVeltSInfo
  std::function<CString(int nItem)> loginInfo;           // unset: KorrGetLoginInfo, 127 characters at most
  // The quote link's frame summary (VeltGetFrameSummary: a, b, c and the frame time).
  std::function<BOOL(int& a, int& b, int& c, int& t)> frameSummary;
  std::function<BOOL()> isPullMode;  // VeltRTGetPullState reports the pull (HTTP) mode
  // The local IPv4 list, at most 128 characters; FALSE when it cannot be read.
  std::function<BOOL(CString& strList)> localIpList;
  // The frame manager: whether it exists and its last system status of the quote link.
  std::function<BOOL()> hasFrameMgr;
  std::function<int()> lastQuoteSysStatus;
  // The switch itself (the quote manager's group change).
  std::function<BOOL(int nFlag, LPCSTR lpszGroupID)> changeServerGroup;
  // Message boxes (ShowAppMessage) and the modal runner; unset: the class library's.
  std::function<int(LPCSTR lpszText, CWnd* pParent, UINT nStyle)> showMessage;
  std::function<INT_PTR(CDialog* pDlg)> runModal;
  // The diagnosis (unset: RunPing and RunTraceRoute); they run on the worker.
  std::function<int(LPCSTR lpszHost, BYTE** ppBuf, int* pnLen, CDiagStop* pStop)> runPing;
  std::function<int(LPCSTR lpszHost, BYTE** ppBuf, int* pnLen, CDiagStop* pStop)> runTraceRoute;
  // The one-second pause after the group's link came up (unset: 1,000 ms).
  UINT nWaitCloseMs = 1000;
};
ZEPH_HOOKS(CommStatusHooks, isTradeLoginEdition, tradeLastServer, currentServer, veltSInfo, loginInfo,
           frameSummary, isPullMode, localIpList, hasFrameMgr, lastQuoteSysStatus, changeServerGroup,
           showMessage, runModal, runPing, runTraceRoute, nWaitCloseMs)
void SetCommStatusHooks(CommStatusHooks hooks);
const CommStatusHooks& GetCommStatusHooks();

class CChangeServerGroupDlg : public CDialog {
 public:
  enum { IDD = 26156, kIdCurrent = 1141, kIdGroups = 1242 };
  enum { kTextConfirm = 64972, kTextRefused = 64973 };
  CChangeServerGroupDlg(CWnd* pParent, std::shared_ptr<CServerGroupChangeSvcImpl> pSvc);
  // The chosen group id after OK (empty when nothing was changed).
  CString GetChosenGroupID() const { return m_strChosenID; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelEndOk();
  DECLARE_MESSAGE_MAP()

 private:
  void HandleChangeServerGroup();
  CComboBox m_cbGroups;
  CXTButton m_btnOK, m_btnCancel;
  CString m_strChosenID, m_strCurrentName, m_strSelectedName;
  std::shared_ptr<CServerGroupChangeSvcImpl> m_pSvc;
  std::vector<std::pair<CString, CString>> m_groups;  // (id, name)
};

class CServerGroupWaitDlg : public CDialog {
 public:
  enum { IDD = 26157, kIdText = 1141 };
  explicit CServerGroupWaitDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
  CString m_strGroupID;
};

class CCommStatusDlg : public CXTResizeDialog {
 public:
  enum { IDD = 374 };
  enum {
    kIdStamp = 7030, kIdState = 7031, kIdFrameTime = 7032, kIdFrameB = 7033, kIdFrameA = 7034, kIdFrameC = 7035,
    kIdLocalIp = 7036, kIdOutput = 7037, kIdTargets = 7039, kIdDiagnose = 7040, kIdTradeServer = 7041,
    kIdRTServer = 7042, kIdPullServer = 7043, kIdDBServer = 7044, kIdWebServer = 7045, kIdGroup = 7046,
    kIdChangeGroup = 26155,
  };
  enum { kTimerFrames = 430, kTimerWaitClose = 431 };
  enum { kTextRunning = 37075, kTextNoTarget = 37179, kTextDiagHead = 37180, kTextWaiting = 64970, kTextDone = 64971 };
  static constexpr int kCurrentServerEntry = 4;

  explicit CCommStatusDlg(CWnd* pParent = NULL);
  ~CCommStatusDlg() override;

  // The modeless window (not shown).
  BOOL CreateStatus(CWnd* pParent = NULL);
  // The frame manager's connection state (3, 4 and 5 are taken) and its text.
  void OnConnStateChanged(int nState, LPCSTR lpszText);
  void RefreshServerInfo();
  void ShowConnState();
  BOOL IsDiagnosing() const { return m_pRun != nullptr; }
  CServerGroupWaitDlg* GetWaitDlg() const { return m_pWaitDlg.get(); }
  std::shared_ptr<CServerGroupChangeSvcImpl> GetServerGroupService() const { return m_pGroupSvc; }
  void SetServerGroupService(std::shared_ptr<CServerGroupChangeSvcImpl> pSvc) { m_pGroupSvc = std::move(pSvc); }
  void ShowServerGroupWait(LPCSTR lpszGroupID);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnDiagnose();
  afx_msg void OnChangeServerGroup();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg LRESULT OnDiagDone(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // One diagnosis: the worker writes the outputs, the window reads them only
  // once WM_DIAG_DONE with its number has arrived.
  struct DiagRun {
    LPARAM nNumber = 0;
    CString strTarget;
    HWND hWnd = NULL;
    CDiagStop stop;
    BYTE* pPing = nullptr;
    int nPing = 0;
    BYTE* pTrace = nullptr;
    int nTrace = 0;
    ~DiagRun();
  };
  static void DiagWorker(std::shared_ptr<DiagRun> run);
  CString GetDiagTarget();
  void AppendOutput(LPCSTR lpszText);
  void SetDiagButton(BOOL bDone, BOOL bToggleCaption);
  void StopDiagnosis();
  void FreeTargets();

  CEdit m_wndOutput;
  CComboBox m_cbTargets;
  CXTButton m_btnClose, m_btnDiagnose, m_btnChangeGroup;
  BOOL m_bToggleCaption = TRUE;
  CString m_strDiagTarget;
  CString m_targets[4];  // the texts of target entries 0-3
  std::shared_ptr<DiagRun> m_pRun;  // the run shown, null when none
  std::thread m_worker;
  LPARAM m_nRuns = 0;
  HICON m_hIcon = NULL;
  int m_nLastFrameTime = -1;
  CString m_strState, m_strStamp;
  CString m_strDiagCaption;
  std::shared_ptr<CServerGroupChangeSvcImpl> m_pGroupSvc;
  std::unique_ptr<CServerGroupWaitDlg> m_pWaitDlg;
};
