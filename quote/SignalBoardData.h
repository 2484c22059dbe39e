#pragma once
// The signal board's data side. CSignalUIDataManager keeps a copy of the
// board's settings, subscribes their alert lists at the call-back adapter,
// takes the adapter's new items as a listener, does every filter, merge and
// sort on a worker of its own and keeps one CSignalTabList per tab (one per
// alert id and, with several, "ALL"). The grid, marquee and tab strip read
// counts, rows and titles on the window's thread; the pane hears of changes
// through its ISignalUIEventSink (CSigalUIEventAdapter only posts).
//
// Locks: the main lock (the tab map) before a tab list's and the marquee
// cursor's; the title cache's before the settings' read lock.
#include <afxmt.h>
#include <afxwin.h>

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "ReadWriteLock.h"
#include "SignalCallBackDataAdapter.h"
#include "SignalMarqueeSource.h"
#include "SignalModeData.h"
#include "TaskQueue.h"

#define WM_SIGNAL_REFRESH (WM_USER + 602)  // 1626
#define WM_SIGNAL_CHANGED (WM_USER + 605)  // 1629

// What the manager tells its pane, in this order. DoSunrise and OnReset
// repaint; OnTabDataChanged refreshes when that tab (empty key: tab 0) is
// shown; RequestRefresh refreshes soon, and the pane then clears the
// manager's refresh-pending flag.
class ISignalUIEventSink {
 public:
  virtual ~ISignalUIEventSink() = default;
  virtual void DoSunrise() = 0;
  virtual void OnTabDataChanged(const CString& strTabKey) = 0;
  virtual void RequestRefresh() = 0;
  virtual void OnReset() = 0;
};

// The pane side the event adapter reaches: its window, its lock and queue.
struct SignalPaneQueue {
  HWND hWnd = nullptr;
  CCriticalSection* pLock = nullptr;
  std::list<CString>* pQueue = nullptr;
};

class CSigalUIEventAdapter : public ISignalUIEventSink {
 public:
  explicit CSigalUIEventAdapter(const SignalPaneQueue& pane) : m_pane(pane) {}
  void DoSunrise() override;
  // The key queued, then 1629.
  void OnTabDataChanged(const CString& strTabKey) override;
  // The market-data service's signal message (kind 7) to the notify window,
  // whose 1124 reaches the pane on its thread.
  void RequestRefresh() override;
  void OnReset() override;
  // The pane is going: later calls do nothing.
  void Detach();

 private:
  HWND Target() const;

  mutable std::mutex m_lock;
  SignalPaneQueue m_pane;
};

// One tab's items in time order (earliest first), each sequence number of
// each data kind once, at most 10,000 unless it is the full-history tab.
class CSignalTabList {
 public:
  static constexpr size_t kKeep = 10000, kTrimAt = 10100;
  explicit CSignalTabList(const CString& strKey) : m_strKey(strKey) {}
  const CString& GetKey() const { return m_strKey; }
  void CreateItems();
  // A reload's complete list merged in; FALSE for an empty one.
  BOOL ReplaceItems(const CSignalItemVec& items);
  // A batch of new items: those taken into out, in-order FALSE when the tab
  // had to be re-sorted; FALSE when refused.
  BOOL AppendItems(const CSignalItemVec& batch, CSignalItemVec& out, BOOL& bInOrder);
  BOOL GetItems(CSignalItemVec& out) const;
  // Row 0 is the newest.
  std::shared_ptr<CSignalItem> GetItemAt(int nRow) const;
  int GetCount() const;
  void Clear();
  void SetFullHistory(BOOL bOn);
  BOOL IsFullHistory() const;
  void Trim();

 private:
  bool IsAll() const { return m_strKey == "ALL"; }
  std::set<uint32_t>* SeenOf(const CSignalItem& item);
  void Cap(size_t nAbove);

  const CString m_strKey;
  mutable std::mutex m_lock;
  std::unique_ptr<CSignalItemVec> m_items;
  std::set<uint32_t> m_seen24, m_seen25;
  BOOL m_bFull = FALSE;
};

// The six alert lists whose alerts take the settings' condition parameters.
class CSignalSpecialAlertMap {
 public:
  // The condition kind (0 amount, 1 ratio) of a special alert id; -1 otherwise.
  static int KindOf(const CString& strAlertID);
  BOOL PassesCondition(int nKind, double dThreshold, const CSignalItem& item);

 private:
  std::mutex m_lock;
  std::map<CString, long> m_lots;  // lot sizes by symbol (table 186)
};

// The first enabled condition of the market and kind with a parameter gives
// the threshold; FALSE (and 0) when none applies.
BOOL GetSignalConditionThreshold(const std::vector<CSignalCondition>& conditions, int nMarket, int nKind,
                                 double& dThreshold);

class CSignalUIDataManager : public CSignalMarqueeSource, public ISignalDataListener {
 public:
  CSignalUIDataManager();
  ~CSignalUIDataManager() override;
  CSignalUIDataManager(const CSignalUIDataManager&) = delete;
  CSignalUIDataManager& operator=(const CSignalUIDataManager&) = delete;

  // ---- the window's thread
  void Init(std::shared_ptr<ISignalUIEventSink> sink);
  // A private copy of the settings; the tabs rebuilt and subscribed.
  BOOL SetModeData(const CSignalModeData* pData);
  void SetActive(BOOL bOn);
  void SetCurrentTab(int nIndex);
  int GetCurrentTab() const;
  // The queued work dropped, the day asked for again (the data reset).
  void Restart();
  void Shutdown();
  // Of the shown tab, row 0 the newest.
  std::shared_ptr<CSignalItem> GetItemAt(int nRow) const;
  int GetItemCount() const;
  int GetAllCount() const;
  // 0 the overview (string 47331), i the i-th alert id's "%s(%s)".
  CString GetTabTitle(int nIndex) const;
  // Cycles over the 50 newest alerts; back to the newest when new ones come.
  std::shared_ptr<CSignalItem> GetNextMarqueeItem();
  void GetCurrentSignal(std::shared_ptr<CSignalItem>& out) override { out = GetNextMarqueeItem(); }
  CString GetLongestName() const;
  void UpdateLongestName(const CString& strText);
  static CString GetMessageSample();
  BOOL IsRefreshPending() const;
  void SetRefreshPending(BOOL bOn);
  // The special alerts' %1, %2 ... replaced by their condition's parameters.
  void FormatItemMessage(const CSignalItem& item, CString& strMessage) const;
  CString GetFullHistoryAlertID() const;
  // Returns once every task queued so far has run (tests and benchmarks).
  void WaitForWorker();

  // ---- ISignalDataListener (the adapter's thread)
  void OnSignalData(const CString& strAlertID, std::shared_ptr<const CSignalItemVec> items) override;
  void DoSunrise(const CString& strAlertID) override;
  void OnReset() override;

  // ---- filters (the worker)
  void FilterItems(const CSignalItemVec& items, CSignalItemVec& kept);
  BOOL PassesExchangeFilter(const CSignalItem& item) const;
  BOOL PassesWatchListFilter(const CSignalItem& item) const;
  BOOL PassesPriceFilter(const CSignalItem& item, int nMarketIndex) const;
  BOOL PassesAvgVolFilter(const CSignalItem& item, int nMarketIndex) const;
  static int MarketIndexOf(const CSignalItem& item);
  void LoadWatchListSymbols();

 private:
  void Post(CTaskQueue::Task task);
  void PostReloadAll();
  void PostReloadTab(const CString& strAlertID);
  void PostSetFullHistory(const CString& strAlertID, BOOL bOn);
  BOOL RebuildTabs();
  void ClearAllLists();
  void SubscribeAlertLists(const std::vector<CString>& ids);
  void UnsubscribeAlertLists(BOOL bQueued);
  BOOL SetTabFullHistory(const CString& strAlertID, BOOL bOn);
  std::shared_ptr<CSignalTabList> ShownTab() const;  // under m_lock
  std::shared_ptr<CSignalTabList> Tab(const CString& strKey) const;
  std::vector<CString> AlertIDsOfSettings() const;
  std::shared_ptr<ISignalUIEventSink> Sink() const;

  void ReloadAllTask();
  BOOL ReloadOne(const CString& strAlertID, CSignalItemVec* pAll);
  void DataTask(const CString& strAlertID, std::shared_ptr<const CSignalItemVec> items);
  void SunriseTask(const CString& strAlertID);

  mutable std::mutex m_lockSink;
  std::shared_ptr<ISignalUIEventSink> m_sink;

  mutable CReadWriteLock m_lockSettings;
  std::shared_ptr<CSignalModeData> m_pData;

  mutable std::mutex m_lock;  // the tab map, the tab ids, the current tab
  std::vector<CString> m_tabIDs;
  std::map<CString, std::shared_ptr<CSignalTabList>> m_tabs;
  int m_nCurTab = 0;
  CString m_strFullID;
  CString m_strLongest;

  CTaskQueue m_worker;
  mutable std::mutex m_lockWatch;
  std::set<CString> m_watch;

  mutable std::mutex m_lockRefresh;
  BOOL m_bRefreshPending = FALSE;
  std::mutex m_lockMarquee;
  int m_nMarquee = 0;
  mutable std::mutex m_lockTitles;
  mutable std::map<CString, CString> m_titles;
  CString m_strMarketTexts[3];
  CSignalSpecialAlertMap m_special;
  BOOL m_bActive = TRUE;
  BOOL m_bSubscribed = FALSE;
};
