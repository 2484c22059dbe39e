#pragma once
// The trading-service object of one configured trade service: its ids and
// display name, the trading proxy's object of the service, the trade user id
// of the login, the state of its trade-data processing and its two events
// (account refresh, trade date) with the accounts marked for refresh, and the
// per-account trade dates of the login. Main thread only.
#include <afx.h>

#include <atomic>
#include <map>
#include <set>

#include "QuillProxy2.h"

class CWnd;
class ITSResultLogin;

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
  BOOL IsProcTradeData() const { return m_bProcTradeData; }
  // How often the processing was started (tests and the re-login's restart).
  int GetProcStartCount() const { return m_nProcStarts; }

  // Reads the service information block of the configuration; FALSE without it.
  BOOL RefreshServiceInfo();

  // The login answer's trade dates: every account gets the answer's server date.
  void ApplyTDateResult(ITSResultLogin* pResult);
  // yyyymmdd of the account key; 0 when none.
  int GetAccTDateNode(LPCSTR lpszKey) const;
  // Marks the account's worker item for refresh and signals the account event.
  void MarkAccountDirty(LPCSTR lpszKey);
  // The same for every account of a kind (1 securities, 2 futures and
  // options, 3 overseas), as a fill report asks; any thread.
  void MarkAccountDirty(int nKind);
  BOOL IsAccountKindDirty(int nKind) const;
  // The kinds marked since the last call (bit 1 << kind), cleared.
  unsigned TakeDirtyKinds() { return m_dirtyKinds.exchange(0); }
  void SignalAccountEvent() { ++m_nAccountEvents; }
  void SignalTDateEvent() { ++m_nTDateEvents; }
  int GetAccountEventCount() const { return m_nAccountEvents; }
  int GetTDateEventCount() const { return m_nTDateEvents; }
  BOOL IsAccountDirty(LPCSTR lpszKey) const;

  // The trade menu's two command ids of the service (connect, disconnect).
  UINT m_nCmdConnect = 0;
  UINT m_nCmdDisconnect = 0;

 private:
  CString m_strTSID, m_strName, m_strDispName, m_strTradeUID;
  ITSObject* m_pTSObj = nullptr;
  BOOL m_bProcTradeData = FALSE;
  int m_nProcStarts = 0;
  int m_nAccountEvents = 0;
  int m_nTDateEvents = 0;
  std::set<CString> m_dirty;
  std::atomic<unsigned> m_dirtyKinds{0};
  std::map<CString, int> m_accTDates;
};
