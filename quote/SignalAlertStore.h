#pragma once
// The alerts the signal call-back adapter keeps: per alert id and data kind
// (24, 25) one store holding the day's items in sequence order, plus a
// back-fill list for a batch that arrives wholly before the kept ones. A
// block's new items come out of Process for the listeners.
#include <afx.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "SignalMarqueeSource.h"

typedef std::vector<std::shared_ptr<CSignalItem>> CSignalItemVec;

// A block's header fields, read from the proxy's packed bytes.
struct CSignalBlock {
  uint32_t type = 0;
  uint16_t market = 0;
  CString strCode;  // trailing blanks removed
  uint32_t tradeDate = 0;
  uint16_t dataKind = 0;
  uint32_t contentKind = 0;
  uint32_t recordSize = 0, firstSeq = 0, count = 0;
  const unsigned char* pRecords = nullptr;

  // FALSE (and logged once a process) for sizes no proxy sends.
  static BOOL Read(const void* pData, CSignalBlock& out);
  // "AL000001.TW": 7 "HK", 8 "SH", 9 "SZ", every other code "TW".
  CString AlertID() const;
};

class CSignalAlertStore {
 public:
  enum class Mode { None, Live, Complete };
  enum class Action { Ignore, Append, Insert, Merge, Backfill, NewDay };
  static constexpr size_t kKeep = 10000, kTrimAt = 10100;

  CSignalAlertStore(const CString& strAlertID, int nDataKind);
  // The lists come into being here; a store not prepared keeps nothing.
  void Prepare();
  Action Classify(uint32_t nDate, uint32_t nFirstSeq, uint32_t nCount);
  // The block's new items into out; FALSE when the block was ignored.
  BOOL Process(const CSignalBlock& block, CSignalItemVec& out);
  void Clear();
  void SetUnlimited(BOOL bOn);
  void TrimNow();
  // The live list; FALSE without one.
  BOOL GetLiveItems(CSignalItemVec& out) const;
  Mode GetMode() const;
  size_t GetBackfillCount() const;

 private:
  struct Header {
    CString strAlertID, strName, strMarket;
    uint32_t date = 0;
    short kind = 0, market = 0;
  };
  Header BuildAlertHeader(const CSignalBlock& block);
  CString LookUpName();
  static std::shared_ptr<CSignalItem> MakeItem(const Header& h, const unsigned char* pRecord, uint32_t nSize,
                                               uint32_t nSeq);
  // Under m_lock: the block's unseen records appended to list (and out).
  void AddRecords(const CSignalBlock& block, const Header& h, CSignalItemVec& list, CSignalItemVec* pOut);
  void TrimList(CSignalItemVec& list, size_t nAbove);

  const CString m_strAlertID;
  const int m_nDataKind;
  CString m_strMarketTexts[3];  // 47337, 47338, 47339

  mutable std::mutex m_lock;
  Mode m_mode = Mode::None;
  std::unique_ptr<CSignalItemVec> m_live, m_backfill;
  std::set<uint32_t> m_seen;

  std::mutex m_lockNames;
  std::map<CString, CString> m_names;
  std::atomic<bool> m_bUnlimited{false};
};

// Alert id to the stores of kinds 24 and 25.
class CSignalAlertStoreSet {
 public:
  void EnsureStores(const CString& strAlertID, BOOL bUnlimited);
  void RemoveStores(const std::vector<CString>& ids);
  void ClearAlert(const CString& strAlertID);
  void ClearAll();
  void SetUnlimited(const CString& strAlertID, BOOL bOn);
  BOOL Process(const CSignalBlock& block, CSignalItemVec& out);
  std::shared_ptr<CSignalAlertStore> Find(const CString& strAlertID, int nDataKind) const;

 private:
  typedef std::map<int, std::shared_ptr<CSignalAlertStore>> Kinds;
  mutable std::mutex m_lock;
  std::map<CString, Kinds> m_stores;
};
