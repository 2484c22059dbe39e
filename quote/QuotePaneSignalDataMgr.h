#pragma once
// The quote board's market-alert marks: for the alert lists the board's
// settings choose, the latest alert per symbol younger than a minute that
// passes the board's filters, with its text and colour. Alerts come from
// the signal call-back adapter on the proxy's thread; the work runs on the
// manager's own task queue; the board reads on its own thread and learns of
// changes only through its notify target (which posts to the window).
#include <afx.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "SignalCallBackDataAdapter.h"
#include "SignalCondition.h"
#include "TaskQueue.h"

class CQuoteModeData;
struct BaseAttr;

// What the manager tells the board: "0" new marks, "1" marks expired.
class IQuoteSignalNotify {
 public:
  virtual ~IQuoteSignalNotify() = default;
  virtual void OnSignalNotify(LPCSTR lpszText) = 0;
  virtual void OnSignalResetNotify() = 0;
};

// Four quarter-minute buckets of symbols: a mark lives three to four runs.
class CSignalExpiryBuckets {
 public:
  void Add(const CString& strSymbol);
  // The bucket of the current index goes into out; the index moves on.
  void TakeNext(std::set<CString>& out);
  void Clear();

 private:
  std::mutex m_lockSets, m_lockIndex;
  std::set<CString> m_sets[4];
  int m_nIndex = 0;
};

class CQuotePaneSignalDataMgr : public ISignalDataListener {
 public:
  using SymbolFilter = std::function<bool(LPCSTR lpszSymbolID)>;
  // The market service's date (yyyymmdd) and time of day in seconds.
  using Clock = std::function<void(int& nDate, int& nSeconds)>;
  using Multiplier = std::function<BOOL(LPCSTR lpszSymbolID, long& lOut)>;

  struct Record {
    int nSeconds = 0, nDate = 0;
    CString strListID, strText;
    int nColor = 20;
  };

  CQuotePaneSignalDataMgr();
  ~CQuotePaneSignalDataMgr() override;
  CQuotePaneSignalDataMgr(const CQuotePaneSignalDataMgr&) = delete;
  CQuotePaneSignalDataMgr& operator=(const CQuotePaneSignalDataMgr&) = delete;

  // Registers with the adapter; TRUE when it exists.
  BOOL SetNotifyTarget(std::shared_ptr<IQuoteSignalNotify> target);
  // A private copy of the settings, then the lists subscribed again.
  BOOL SetModeData(const CQuoteModeData* pData);
  void SetSymbolFilter(SymbolFilter fn);
  BOOL EnableMessages(BOOL bOn);
  void Detach();
  // Test seams: the clock and the multiplier look-up (table 186 by default).
  void SetClock(Clock fn) { m_clock = std::move(fn); }
  void SetMultiplierLookUp(Multiplier fn) { m_multiplierOf = std::move(fn); }

  // The board's thread.
  BOOL HasSignal(LPCSTR lpszSymbolID) const;
  BOOL GetSignalText(LPCSTR lpszSymbolID, CString& strText) const;
  BOOL GetSignal(LPCSTR lpszSymbolID, CString& strText, int& nColor) const;
  BOOL IsNewSignal() const;
  void SetNewSignal(BOOL bNew);
  void TakeExpiredSymbols(std::set<CString>& io);
  void PostExpire();
  void PostReset();
  BOOL IsSubscribed() const { return m_bSubscribed; }

  // The adapter's thread.
  void OnSignalData(const CString& strListID, std::shared_ptr<const CSignalItemVec> items) override;
  void DoSunrise(const CString&) override {}  // marks age out by themselves
  void OnReset() override;

  // Worker steps, public for the tests that drive them in order.
  void ProcessSignals(const CString& strListID, const CSignalItemVec& items);
  void ExpireSignals();
  void ResetAll();
  CString GetAlertName(const CString& strListID, int nValue);
  static int MarketOfListID(const CString& strListID);

 private:
  BOOL Resubscribe();
  BOOL Subscribe(const std::vector<CString>& ids, const std::set<CString>& watched);
  void Unsubscribe();
  void ClearSignals();
  CSignalItemVec FilterItems(const CSignalItemVec& items);
  void ApplyConditionToName(const CString& strListID, int nValue, CString& strName);
  int ColorOf(const CString& strListID);
  std::vector<CSignalCondition> CopyConditions();
  std::shared_ptr<IQuoteSignalNotify> Target();

  std::shared_ptr<IQuoteSignalNotify> m_target;
  std::mutex m_lockTarget;
  std::unique_ptr<CQuoteModeData> m_pData;  // [m_lockSettings]
  std::vector<CString> m_subscribedIDs;
  BOOL m_bSubscribed = FALSE;
  std::set<CString> m_watched;  // [m_lockA]
  std::map<CString, std::shared_ptr<const Record>> m_latest;  // [m_lockB]
  CSignalExpiryBuckets m_buckets;
  std::set<CString> m_baseLists;
  std::unordered_map<std::string, long> m_multipliers;  // the worker's alone
  std::set<CString> m_excluded;
  CTaskQueue m_queue;
  std::vector<std::pair<BaseAttr*, int>> m_baseAttrs;
  std::map<CString, CString> m_names;  // [m_lockC]
  std::map<int, CString> m_marketNames;
  std::map<CString, int> m_colors;  // the worker's alone
  SymbolFilter m_filter;  // [m_lockFilter]
  std::set<CString> m_expired;  // [m_lockD]
  BOOL m_bNew = FALSE;  // [m_lockFlag]
  Clock m_clock;
  Multiplier m_multiplierOf;
  mutable std::mutex m_lockA, m_lockB, m_lockC, m_lockD, m_lockFilter, m_lockFlag, m_lockSettings;
};
