#pragma once
// The real-time quote service manager: starts and stops the quote component,
// connects the quote link in the user's data mode once the data manager has
// logged in, subscribes the user's push exchanges, acts on the link's own
// notices and hands every quote notification on to the program's stock
// manager and the trading library's one.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "GuardedQueue.h"
#include "HookMembers.h"
#include "MgrBase.h"
#include "RTMsgCallback.h"
#include "SysMsgRecord.h"

struct StrategyStoreData;
#include "TaskQueue.h"

#define WM_RT_MESSAGE_DATA (WM_USER + 103)     // wParam a new[]'d raw buffer, lParam its length
#define WM_MSG_NOTIFY (WM_USER + 120)          // lParam 1 a kind-1 record, 3 a sensor text (wParam, new[]'d)
#define WM_ALERT_RECORD_READY (WM_USER + 122)  // wParam 2: a kind-2 record is queued
#define WM_ALERT_MARKET_EVENT (WM_USER + 123)  // wParam 1

// What an instant server message shows in the frame manager's notification popup.
struct RTPopupFields {
  CString strText;
  CString strTitle;
  CString strLink;  // "source,date,url"
  int nKind = 0;
  int nStyle = 2;
  UINT nCommand = 6541;  // the command the popup's link runs
};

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
  // The spreadsheet data server's and the alert engine's notification
  // operations: each quote notification (kind, record) goes to them first.
  std::function<void(WPARAM wKind, LPARAM lRecord)> notifyDDE;
  std::function<void(WPARAM wKind, LPARAM lRecord)> notifyAlert;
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

  // ---- server messages (whether a login dialog is open is asked of the
  // data manager's frame-manager part, MgrKorrServices::isLoginDialogOpen)
  // A quote service warning: the frame manager's three warning fields, the
  // notice window of every main frame, and the warning popup (bEx for type 4).
  std::function<void(LPCSTR lpszType, LPCSTR lpszParam, LPCSTR lpszFlag)> setWarningFields;
  std::function<void(int nType, int nFlag)> setNoticeWarning;
  std::function<void(BOOL bEx)> showWarningPopup;
  // The notification popup of an instant message.
  std::function<void(const RTPopupFields& fields)> showMessagePopup;
  // The message history: saves the records and, when its dialog is open,
  // hands them to it (taking them out of the array); what is left is freed.
  std::function<void(std::vector<std::unique_ptr<CSysMsgRecord>>& records, LPCSTR lpszRegion)> saveMessageRecords;
};
ZEPH_HOOKS(MgrVeltServices, appId, appVersion, moduleFolder, showConnState, addNotification, showPopupLogout,
           showMessage, tradeStockMgrWnd, notifyDDE, notifyAlert, getDataMode, setDataMode, getHttpKind,
           rtVersionSetting, rtEcho, rtNoDelay, rtMonitor, setWarningFields, setNoticeWarning,
           showWarningPopup, showMessagePopup, saveMessageRecords)

class CMgrVelt : public CMgrBase, public IRTMsgSink {
 public:
  CMgrVelt();
  ~CMgrVelt() override;

  static void SetServices(MgrVeltServices services);
  static const MgrVeltServices& GetServices();

  using CMgrBase::InitPos;
  BOOL InitPre(int* pContinue) override;
  BOOL InitPos(CWnd* pOwner) override;
  // The proxy's thread and the market feed start to end.
  void TermAsk() override;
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
  // The last system status of the quote link (100 to 105); 0 before the first.
  int GetLastSysStatus() const { return m_nLastSysStatus; }
  int GetRecoverySeconds() const { return m_nRecoveryCount * m_nRecoveryInterval; }
  // The exchange table: entry n-1 holds "n" while exchange n is subscribed.
  const CStringArray& GetExchangeTable() const { return m_exchanges; }

  // ---- server messages and the alert relay
  // Relogin order of the service (kind 30 and RT message type 2).
  void ScheduleRelogin(LPCSTR lpszDate, LPCSTR lpszTime);
  // The message's target is this program and user.
  BOOL IsMessageForMe(LPCSTR lpszAppID, int nIDType, LPCSTR lpszID);
  // A frame time ("yyyymmdd-hhmmss") later than this session's login.
  BOOL IsAfterLogin(LPCSTR lpszFrameTime);
  BOOL AcceptGroupFrameTime(LPCSTR lpszFrameTime);
  // Not older than 5 days and not shown before: then kept as shown.
  BOOL IsNewInstantMessage(LPCSTR lpszDate, LPCSTR lpszSource, int nSeqNo);
  void PruneHandledMessages();
  // "yyyymmdd-hhmmss" as local time; FALSE without "-" or for no such time.
  static BOOL ParseFrameTime(LPCSTR lpszText, time_t& tTime);
  const CStringList& GetHandledMessages() const { return m_handled; }
  UINT_PTR GetReloginTimer() const { return m_nReloginTimer; }
  UINT_PTR GetLogoutTimer() const { return m_nLogoutTimer; }
  // The callback's copies (IRTMsgSink): queued as jobs that own the buffer; 1.
  int OnRTMessageData(char* pBuffer, int nLength) override;
  int OnAlertData(char* pBuffer, int nLength) override;
  // The jobs (on the task queue's worker).
  void OnRTMessageTask(const char* pBuffer, int nLength);
  void OnAlertDataTask(const char* pBuffer, int nLength);
  // The market's fields that follow an alert's text, into its record.
  static void ReadAlertFields(const CString& tail, StrategyStoreData& record);
  // A sensor message's record: the fields the alert lists read.
  static void ReadSensorFields(StrategyStoreData& record);
  static constexpr UINT kIdsStrategyAlerts = 64119;  // the strategy source's name
  // The user's rights include the exchange (0..35), as SetExchangeRights gave them.
  BOOL IsExchangeEntitled(int nExchange) const;
  // The symbol's exchange (kept per symbol once looked up) is among the user's rights.
  BOOL IsSymbolEntitled(LPCSTR lpszSymbolID);
  // The time of the 5-day window and the tick count the timers' delay is
  // taken from (tests); unset: the clock and GetTickCount.
  static void SetNowSource(std::function<time_t()> now);
  static void SetTickSource(std::function<DWORD()> tick);

 protected:
  afx_msg LRESULT OnRTMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRTMessageDataMsg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAlertRecordReady(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAlertMarketEvent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void OnSystemStatus(const unsigned char* record);
  void OnWarning(const unsigned char* record);
  void Forward(int nKind, const void* record);
  void ShowState(int nState);
  int DataMode() const;
  void SetProfileDataMode(int nMode);
  void OnInstantMessage(class CXTPPropExchangeXMLNode& px, int nType, LPCSTR lpszAppID, int nIDType, LPCSTR lpszID);
  void RegisterMsgEvent(BOOL bRegister);

  int m_nKeepWaiting = 0;
  CStringArray m_exchanges;
  int m_nAlive = 0;
  int m_nLastSysStatus = 0;
  int m_nRTVersion = 0;
  int m_nDetectTime = 30;
  int m_nConnState = 5;
  int m_nRecoveryCount = 0;
  int m_nRecoveryInterval = 30;
  CString m_strRegion = "TW";
  CTaskQueue m_tasks;
  int m_nDataMode = 0;  // without a profile source
  CStringList m_handled;
  UINT_PTR m_nReloginTimer = 0;
  UINT_PTR m_nLogoutTimer = 0;
  CString m_strLogoutText;
  CGuardedQueue m_records1;
  CGuardedQueue m_records2;
  std::atomic<unsigned long long> m_entitled{0};  // bit n: exchange n
  BOOL m_bMsgEvent = FALSE;
  std::map<CString, int> m_symbolExchanges;
};
