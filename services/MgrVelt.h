#pragma once
// The real-time quote service manager: starts and stops the quote component,
// connects the quote link in the user's data mode once the data manager has
// logged in, subscribes the user's push exchanges, acts on the link's own
// notices and hands every quote notification on to the program's stock
// manager and the trading library's one.
#include <functional>

#include "MgrBase.h"
#include "TaskQueue.h"

// What the manager asks of other parts; an unset member is skipped (and,
// where the step needs it, logged).
struct MgrVeltServices {
  std::function<CString()> appId;
  std::function<CString()> appVersion;  // "version.build"
  std::function<CString()> moduleFolder;  // a POSIX folder; unset: the program's
  // The frame manager: the connection state shown (tray, status window), a
  // notification line and the log-out popup.
  std::function<void(int nState)> showConnState;
  std::function<void(LPCSTR lpszText)> addNotification;
  std::function<int(LPCSTR lpszText)> showPopupLogout;
  // The application's message box (unset: the program's own).
  std::function<void(LPCSTR lpszText)> showMessage;
  // The trading library's stock manager window; null when none.
  std::function<HWND()> tradeStockMgrWnd;
  // The profile's real-time mode: 0 automatic, 1 HTTP, 2 HTTP automatic; and
  // the HTTP kind of mode 1 (0 pulling, 1 streaming). Unset: the manager's own.
  std::function<int()> getDataMode;
  std::function<void(int nMode)> setDataMode;
  std::function<int()> getHttpKind;
  // zeph.ini: [App] RTVersion_Wend_R (-1 none), [RT] Echo, NoDelay, Monitor.
  std::function<int()> rtVersionSetting;
  std::function<int()> rtEcho;
  std::function<int()> rtNoDelay;
  std::function<CString()> rtMonitor;
};

class CMgrVelt : public CMgrBase {
 public:
  CMgrVelt();
  ~CMgrVelt() override;

  static void SetServices(MgrVeltServices services);
  static const MgrVeltServices& GetServices();

  using CMgrBase::InitPos;
  BOOL InitPre(int* pContinue) override;
  BOOL InitPos(CWnd* pOwner) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  // nMode bit 1 the real-time link, bit 2 the database link.
  BOOL DoConnect(BOOL bConnect, int nMode) override;
  // 5 disconnected or failed, 4 connecting, 3 connected.
  int GetConnState() override { return m_nConnState; }
  void SetConnState(int nState) override { m_nConnState = nState; }
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override { return OnDataNotify(wParam, lParam); }
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);

  // 1 subscribes the profile's push exchanges, 0 drops all.
  void UpdateExchanges(int nFlag);
  // Walks the two comma lists in step; 1 when both are non-empty.
  int SetPullFreq(LPCSTR lpszExchanges, LPCSTR lpszFrequencies);
  // The user's exchange rights ("TW:1;HK:7") for the quote component.
  void SetExchangeRights(LPCSTR lpszExchanges);
  BOOL HandleChangeServerGroup(BOOL bToDefault, LPCSTR lpszTarget);
  // The IDs of DefExch.xml in the module folder, joined by commas.
  CString LoadDefExch();

  void SetRegion(LPCSTR lpszRegion);
  CString GetRegion() const { return m_strRegion; }
  void SetRTVersion(int nVersion) { m_nRTVersion = nVersion; }
  int GetRTVersion() const { return m_nRTVersion; }
  void SetDetectTime(int nSeconds) { m_nDetectTime = nSeconds; }
  int GetDetectTime() const { return m_nDetectTime; }
  void SetAlive(int nAlive) { m_nAlive = nAlive; }
  int IsAlive() const { return m_nAlive; }
  int GetRecoverySeconds() const { return m_nRecoveryCount * m_nRecoveryInterval; }
  // The exchange table: entry n-1 holds "n" while exchange n is subscribed.
  const CStringArray& GetExchangeTable() const { return m_exchanges; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void OnSystemStatus(const unsigned char* record);
  void OnWarning(const unsigned char* record);
  void Forward(int nKind, const void* record);
  void ShowState(int nState);
  int DataMode() const;
  void SetProfileDataMode(int nMode);

  int m_nKeepWaiting = 0;
  CStringArray m_exchanges;
  int m_nAlive = 0;
  int m_nRTVersion = 0;
  int m_nDetectTime = 30;
  int m_nConnState = 5;
  int m_nRecoveryCount = 0;
  int m_nRecoveryInterval = 30;
  CString m_strRegion = "TW";
  CTaskQueue m_tasks;
  int m_nDataMode = 0;  // without a profile source
};
