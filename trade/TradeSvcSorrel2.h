#pragma once
// The trading-service object of one configured trade service: its ids and
// display name, the trading proxy's object of the service, the trade user id
// of the login, and its trade-data processing: the service's accounts and
// trade dates given to the data service, and a worker that reads each
// account's holdings again every 30 minutes, at once when a fill marks the
// account's kind, and the trade dates when they are due or signalled.
// The window thread starts and stops the worker; the date maps are guarded
// by the object lock, the dirty flags are atomic.
#include <afx.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "QuillProxy2.h"
#include "QuillServiceFacts.h"

class CWnd;
class ITSResultLogin;
class CTradeSvcSorrel2;

// A trade-date node: the proxy's record, its switch on the local clock and
// when the dates are read again.
struct TSTDateNode {
  QUILLP_TDATE_RECORD rec;
  long long tLocalSwitch;
  long long tNextUpdate;
};

struct TSAccTDateNode {
  QUILLP_ACC_TDATE_RECORD rec;
  long long tLocalSwitch;
};

// Reads one account's holdings and gives their symbols to the data service.
class CHoldingHandler {
 public:
  CHoldingHandler(CTradeSvcSorrel2* pOwner, int nKind, const QUILLP_ACCINFO& acc);
  virtual ~CHoldingHandler() = default;
  // FALSE on a failure (logged); *pKeepRunning cleared when the stop event ended the wait.
  virtual BOOL Update(HANDLE hStop, BOOL* pKeepRunning);

  int GetKind() const { return m_nKind; }
  CString GetAccount() const { return m_strAccount; }
  void SetDirty(BOOL b) { m_dirty.store(b ? true : false); }
  BOOL IsDirty() const { return m_dirty.load() ? TRUE : FALSE; }
  const QUILLP_ACCOUNT_INFO& GetAccountInfo() const { return m_info; }

 protected:
  // The symbols of this account in the answer, joined with ","; FALSE when the answer is not of the kind.
  BOOL HoldingsText(ITSResult* pResult, CString& strOut, LPCSTR lpszPrefix) const;
  LPCSTR Prefix() const;

  CTradeSvcSorrel2* m_pOwner;
  int m_nKind;
  CString m_strAccount;
  QUILLP_ACCOUNT_INFO m_info{};
  std::atomic<bool> m_dirty{false};
};

class CTradeSvcSorrel2 {
 public:
  CTradeSvcSorrel2(LPCSTR lpszTSID, LPCSTR lpszName);
  ~CTradeSvcSorrel2();
  CTradeSvcSorrel2(const CTradeSvcSorrel2&) = delete;
  CTradeSvcSorrel2& operator=(const CTradeSvcSorrel2&) = delete;

  CString GetTSID() const { return m_strTSID; }
  CString GetName() const { return m_strName; }
  // The service's display name: its configuration's, else its name.
  CString GetDispName() const { return m_strDispName.IsEmpty() ? m_strName : m_strDispName; }
  void SetDispName(LPCSTR lpszName) { m_strDispName = lpszName ? lpszName : ""; }

  // Gets the proxy's object of the service (kept once got); nonzero on success.
  BOOL InitTSObject(CWnd* pManager, int nMode);
  // The kept object, not counted for the caller; null before InitTSObject.
  ITSObject* GetTSObject() const { return m_pTSObj; }

  // Get-or-set: a non-empty text replaces the trade user id first.
  CString TradeUID(LPCSTR lpszUID = NULL);

  // Starts or stops the trade-data processing of the service.
  void SetProcTradeData(CWnd* pManager, int nIndex, BOOL bStart);
  BOOL StartProcTradeData(CWnd* pManager);
  BOOL StopProcTradeData(CWnd* pManager);
  BOOL IsProcTradeData() const { return m_bProcTradeData; }
  // How often the processing was started (tests and the re-login's restart).
  int GetProcStartCount() const { return m_nProcStarts; }
  BOOL StartThread();
  BOOL StopThread();
  BOOL IsWorkerRunning() const { return m_worker.joinable() ? TRUE : FALSE; }

  // Reads the service information block of the configuration; FALSE without it.
  BOOL RefreshServiceInfo();

  // The login answer's trade dates: every account gets the answer's server date.
  void ApplyTDateResult(ITSResultLogin* pResult);
  // yyyymmdd the login gave the account key; 0 when none.
  int GetLoginAccTDate(LPCSTR lpszKey) const;

  // Marks every holdings handler of the kind (1 securities, 2 futures and
  // options, 3 Hong Kong), as a fill report asks; any thread. The caller
  // then signals the holdings event.
  int MarkAccountDirty(int nKind);
  // The handler of the account key (or id) only; signals the holdings event.
  void MarkAccountDirty(LPCSTR lpszKey);
  BOOL IsAccountKindDirty(int nKind) const;
  void SignalAccountEvent();
  void SignalTDateEvent();

  // The nodes by kind, made zeroed when asked; copies under the object lock.
  BOOL GetTDateNode(int nKind, TSTDateNode* pOut, BOOL bCreate = FALSE);
  BOOL GetAccTDateNode(int nKind, TSAccTDateNode* pOut, BOOL bCreate = FALSE);
  int GetAccTDate(int nKind);
  int GetTDateCount();

  // The worker's steps, on the caller's thread (the worker and tests).
  // Reads the trade dates of a kind (-1: the default kind); FALSE on a failure.
  BOOL UpdateTradeDates(int nKind, BOOL* pKeepRunning);
  int DefaultTDateKind() const;
  BOOL UpdateTDate(int nKind, BOOL* pKeepRunning);
  BOOL SetTDate(int nKind, const QUILLP_TDATE_RECORD& rec, long long nDiff);
  BOOL SetAccTDate(int nKind, const QUILLP_ACC_TDATE_RECORD& rec, long long nDiff);
  // Due when a switch or the next reading of the dates has come.
  BOOL CheckNextTDate(long long now);
  // Runs all handlers, or only the dirty ones (clearing each flag after its run).
  void RunHandlers(BOOL bDirtyOnly, BOOL* pKeepRunning);
  long long GetNextHoldingsRefresh() const { return m_tNextHoldings.load(); }
  const std::vector<std::unique_ptr<CHoldingHandler>>& GetHandlers() const { return m_handlers; }
  const std::vector<int>& GetDateKinds() const { return m_dateKinds; }

  // The clock (epoch seconds) and the random 0-59 s spread; tests step them.
  std::function<long long()> now;
  std::function<int()> spread;
  // FALSE: StartProcTradeData makes the handlers but no worker (tests run its steps).
  BOOL startWorker = TRUE;
  // Each request made passes through it before it is called (tests hold one).
  std::function<ITSRequest*(ITSRequest*)> wrapRequest;
  // Waits on a request: the event signalled, or the stop event (which cancels it).
  BOOL WaitRequest(ITSRequest* pRequest, HANDLE hStop, BOOL* pKeepRunning, LPCSTR lpszPrefix);

  // The trade menu's two command ids of the service (connect, disconnect).
  UINT m_nCmdConnect = 0;
  UINT m_nCmdDisconnect = 0;

 private:
  void Worker();
  void SetNextHoldingsRefresh();
  void FreeProcData();

  CString m_strTSID, m_strName, m_strDispName, m_strTradeUID;
  ITSObject* m_pTSObj = nullptr;
  BOOL m_bProcTradeData = FALSE;
  int m_nProcStarts = 0;
  std::map<CString, int> m_loginAccTDates;

  std::mutex m_lock;  // the two date maps
  std::map<int, TSTDateNode> m_tdates;
  std::map<int, TSAccTDateNode> m_accTDates;
  std::vector<int> m_dateKinds;
  // Changed only while the worker is stopped; the lock keeps a fill's marking
  // from another thread off a list being changed.
  mutable std::mutex m_handlerLock;
  std::vector<std::unique_ptr<CHoldingHandler>> m_handlers;
  HANDLE m_hHoldings = nullptr, m_hTDate = nullptr, m_hStop = nullptr;
  std::thread m_worker;
  std::atomic<long long> m_tNextHoldings{0};
};
