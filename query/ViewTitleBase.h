#pragma once
// The base of every account-query view: the title bar (the view's title, the
// selected account's name, the time of the last answer), the account
// selector filled from the active trading service, the query button, and
// the request cycle with the trading proxy: the view builds and sends its
// requests, the base keeps those it waits for, arms the 60-second time-out,
// takes the proxy's notice (1337, then 1424 to itself), shows the error of a
// failed answer or hands a good one to the view's parser, and queries again
// on trade events. Main thread only.
#include <map>
#include <set>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "AccountCtrl.h"
#include "QuillProxy2.h"
#include "TitleStatic.h"
#include "ViewBase.h"
#include "XTButton.h"

#define IDC_ACCOUNT_SELECTOR 670
#define IDC_QUERY_BUTTON 671
#define IDC_START_DATE 1271
#define IDC_END_DATE 1272
#define WM_QUERY_RESULT (WM_USER + 400)  // 1424: wParam id 1, lParam id 2
#define WM_QUERY_REQUERY (WM_USER + 355) // 1379: wParam the sender window (0 own), lParam 1 broadcast
#define QUERY_TIMER 1
#define QUERY_TIMEOUT_MS 60000

// The record a request's notice carries (lParam of 1337), freed by its view.
struct QueryNotifyRecord {
  class CViewTitleBase* pView;
  int nID1;
  int nID2;
};

class CTradeBookWnd;

// A counted reference to a proxy object.
template <class T>
class CTSRef {
 public:
  CTSRef() = default;
  explicit CTSRef(T* p, bool bAddRef = true) : m_p(p) {
    if (m_p && bAddRef) m_p->AddRef();
  }
  CTSRef(const CTSRef& o) : CTSRef(o.m_p) {}
  CTSRef& operator=(const CTSRef& o) {
    CTSRef(o).Swap(*this);
    return *this;
  }
  ~CTSRef() {
    if (m_p) m_p->Release();
  }
  void Swap(CTSRef& o) { std::swap(m_p, o.m_p); }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};

class CViewTitleBase : public CViewBase {
  DECLARE_DYNCREATE(CViewTitleBase)

 public:
  CViewTitleBase() : CViewTitleBase(IDD_VIEWBASE) {}
  explicit CViewTitleBase(UINT nIDTemplate);
  ~CViewTitleBase() override;

  // ---- the account selector and the title (virtual, in the library's order)
  virtual BOOL SelectAccountAndQuery(LPCSTR lpszAccount, BOOL bQuery);
  void SelectOrderAccount(COrder* pOrder) override;
  virtual BOOL SelectAccountByName(LPCSTR lpszAccount, BOOL bShow);
  virtual BOOL OnAccountSelChange(int nIndex, BOOL bShow);
  virtual BOOL HasAllAccountsEntry() { return FALSE; }
  virtual BOOL CanRestoreAccount() { return TRUE; }

  // ---- the request cycle
  virtual void EnableQueryControls(BOOL bEnable);
  virtual BOOL MakeRequest() { return FALSE; }
  virtual BOOL ParseResult(ITSResult* pResult) { return FALSE; }
  virtual void CancelQuery();
  virtual BOOL RecalcLayout() { return FALSE; }
  virtual BOOL SaveResultCache(ITSResult* pResult) { return TRUE; }
  virtual BOOL RestoreResultCache() { return TRUE; }
  virtual BOOL OnTradeDataChanged();
  virtual BOOL OnOrderStatusChanged(const void* pRecord);
  virtual BOOL OnOrderReport(const void* pRecord);
  virtual BOOL FillOrderAccount(COrder* pOrder);
  // An order without a service id takes the active one (TRUE); FALSE when it has one.
  static BOOL FillEmptyTSID(COrder* pOrder);
  virtual void ArrangeTitleControls(int nWidth) {}
  virtual void Requery() {}
  virtual void InitDatePickers();
  virtual void OnQueryDone(int nCode) {}
  virtual void OnQueryError() {}
  virtual BOOL IsAccountSupported(const AccInfo* pInfo) { return pInfo != nullptr; }

  void OnTradeConnChanged(LPCSTR lpszServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;

  BOOL SendQuery();
  // A query now, or (one running) when its answer is in.
  void QueryWhenFree();
  // Whether a 1379 asks this view to query again: its own broadcast does
  // not, another view's only while this one is shown.
  BOOL WantsRequery(WPARAM wParam, LPARAM lParam) const;
  // Sends a request of one account: it takes the account's record, is
  // watched and pending; FALSE when it cannot go. The caller's reference
  // is released either way.
  BOOL SendAccountRequest(ITSObject* pObj, ITSRequest* pRequest, LPCSTR lpszAccount);
  // The answer kept in the owner's store under the view's class: its
  // records (bytes) and the selected account they are of; bAppend adds the
  // further accounts' answers of one query to those kept.
  BOOL KeepRecords(const std::vector<std::string>& records, BOOL bAppend);
  // The kept records, their account selected again; FALSE when none are kept.
  BOOL TakeKeptRecords(std::vector<std::string>& records);
  void SetQueryFlag(BOOL bSet) { m_bQueryFlag = bSet ? 1 : 0; }
  BOOL IsQueryFlagSet() const { return m_bQueryFlag; }
  void SetRequeryPending(BOOL bSet) { m_bRequeryPending = bSet ? 1 : 0; }
  BOOL IsRequeryPending() const { return m_bRequeryPending; }
  // Posts the view's own 1379 unless one is waiting already.
  void PostRequery();
  BOOL WatchRequest(ITSRequest* pRequest);
  BOOL AddPendingRequest(ITSRequest* pRequest);
  void RemovePendingRequest(ITSRequest* pRequest);
  void ClearPendingRequests() { m_pending.clear(); }
  int GetPendingCount() const { return static_cast<int>(m_pending.size()); }
  BOOL HandleResult(ITSResult* pResult);
  BOOL ShowNoDataMessage(int nRows);
  BOOL BroadcastRequery(WPARAM wParam, LPARAM lParam);
  int OnTradeEvent(int nKind, const void* pRecord, int nMask);
  int ClassifyTradeEvent(int nKind, const void* pRecord, int nMask);
  void OnQueryTimeout();
  // The owner's record for the key (bFindOnly: the one record the owner
  // holds, else null; otherwise found or made, and emptied for filling);
  // null without an owner. The owner is the owning trade view or, in a
  // trade book, the book (its kept orders).
  std::shared_ptr<QueryRecord> GetResultCache(LPCSTR lpszKey, BOOL bFindOnly);
  std::vector<std::shared_ptr<QueryRecord>> FindResultCache(LPCSTR lpszKey);
  CTradeBookWnd* GetOwnerTradeBook() const;

  // ---- accounts
  const AccInfo* GetSelectedAccount() const;
  BOOL IsAccountSelected(LPCSTR lpszAccount, int nKind) const;
  // The proxy's account record of a request for the selected account (the
  // object's reference is the caller's). The record holds the trade
  // password: the caller wipes it once the request has taken it.
  BOOL BuildRequestAccInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info);
  BOOL BuildRequestAccInfoFor(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount);
  // One record per account the selection stands for (all of them for the
  // all-accounts entry).
  BOOL BuildAllAccountInfos(ITSObject* pObj, std::vector<QUILLP_ACCOUNT_INFO>& infos);
  // The accounts the selection stands for, as records of the selector.
  std::vector<const AccInfo*> GetQueryAccounts() const;
  void RememberLastAccount();
  void RememberLastFutOptAccount();
  void RememberLastHKAccount();
  static CString GetLastAccount(int nKind);
  void SetQueryTimeLabel(LPCSTR lpszTime);
  void ShowAccountProblem();
  static BOOL IsStockKindAccount(const AccInfo* pInfo);
  CAccountCtrl& GetAccountCtrl() { return m_account; }
  CXTButton& GetQueryButton() { return m_btnQuery; }
  CString GetTitleText() const { return m_strTitle; }
  CTitleStatic& GetTitleLabel() { return m_lblTitle; }
  CTitleStatic& GetAccountLabel() { return m_lblAccount; }
  CTitleStatic& GetStatusLabel() { return m_lblStatus; }

  // ---- dates
  int GetPickerDate(BOOL bStart) const;
  void SetPickerDate(BOOL bStart, int nDate);
  BOOL ValidateDateRange(BOOL bCheckEarliest, BOOL bCheckSpan);
  BOOL GetPickerSystemTime(BOOL bStart, SYSTEMTIME& st) const;
  // The view's entry (by its footer id) in the active service's view
  // settings: text kind 4, and a value by kind (-1 without settings).
  CString GetViewSettingText() const;
  int GetViewSettingValue(int nKind) const;

  void ShowTitleBar(BOOL bShow);
  int GetTitleBarHeight() const;
  // The top of the view's body: below the title bar and the query row.
  int GetBodyTop() const;

 protected:
  // The report view's creation runs it: the title bar, the selector, the
  // query button (and the date pickers when the view wants them).
  int OnCreateTitle(LPCREATESTRUCT lpCreateStruct);
  void LayoutTitleBar(int cx);
  // Shows a message unless a modal dialog is up (the top-level frame disabled).
  void ShowQueryMessage(LPCSTR lpszText, UINT nType);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnAccountSelect();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnRequestDone(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueryResult(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDateDropDown(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  CString m_strTitle;
  CString m_strStatusPrefix;
  int m_nTitleShift = 0;
  BOOL m_bDatePickers = FALSE;  // set by views that query a date range
  CTitleStaticLarge m_lblTitle;
  CTitleStaticMedium m_lblAccount;
  CTitleStaticSmall m_lblStatus;
  CAccountCtrl m_account;
  CXTButton m_btnQuery;
  CDateTimeCtrl m_dateStart, m_dateEnd;

 private:
  using Key = std::pair<int, int>;
  int m_bQueryFlag = 0;
  BYTE m_bRequeryPending = 0;
  BYTE m_bRequeryPosted = 0;
  std::map<Key, CTSRef<ITSRequest>> m_pending;
  // The notice records handed to requests and not yet come back: freed
  // here when a notice never arrives (the view went first).
  std::set<QueryNotifyRecord*> m_records;
};
