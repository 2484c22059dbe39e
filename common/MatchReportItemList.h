#pragma once
// The executions the message service reports, as the bar's and the pane's
// lists hold them (newest first, at most 300, each execution once) and as
// the pane's strip takes them (the latest ten, handed out over and over).
#include <afxwin.h>

#include <deque>
#include <vector>

#include "MatchReportItem.h"

class CMsgSymbolLines;

// Reads the new rows of one update: each execution line's item with its row
// index and the subscription's id; a two-leg futures line gives both legs, or
// one row for the two when bCombine is set.
void ReadMatchReportLines(const CMsgSymbolLines& set, BOOL bCombine, std::vector<CMatchReportItem>& out);

class CMatchReportItemList {
 public:
  static constexpr int kMaxMatchItems = 300;

  // The update's replaced rows dropped, then its new rows inserted; 0 for a null record.
  int AddLines(const CMsgSymbolLines* pSet);
  // bRemove 1: drops the items of those ids and accounts; 0: keeps only them.
  void RemoveByAccounts(const CStringArray& ids, const CStringArray& keys, BOOL bRemove);
  void RemoveReplaced(const CMsgSymbolLines* pSet);
  void RemoveAll() { m_items.clear(); }
  void CopyNewest(int n, CMatchReportItemList& target) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }
  int GetAt(int nIndex, CMatchReportItem* pOut) const;
  // The item in place (the index checked by the caller).
  const CMatchReportItem& ItemAt(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }
  // Placed by its time, newest first; an older one than 300 kept, or one of
  // the same time and key as a kept one, is dropped. TRUE when kept.
  BOOL Insert(const CMatchReportItem& item);

 private:
  // Newest first: a new execution mostly goes to the front.
  std::deque<CMatchReportItem> m_items;
};

// What the strip's rows take an execution through.
class IMatchReportRow {
 public:
  virtual ~IMatchReportRow() = default;
  virtual void SetItem(const CMatchReportItem& item) = 0;
};

class CMatchReportQueue {
 public:
  static constexpr size_t kKeep = 10;

  // The update's new rows into both lists; 0 for a null record.
  int AddLines(const CMsgSymbolLines* pSet);
  void Add(const CMatchReportItem& item);
  // Both lists emptied and refilled with the list's items in its order.
  int Reload(const CMatchReportItemList* pList);
  // From the last row to the first, each the next item; nothing when a row is missing.
  int FillRows(const std::vector<IMatchReportRow*>& rows);
  // The next item: the queue refilled from the history when empty, the
  // placeholder (note 47460) when there is no execution at all.
  int PopNext(CMatchReportItem* pOut);
  int GetHistoryCount() const { return static_cast<int>(m_listHistory.size()); }
  int GetQueueCount() const { return static_cast<int>(m_listQueue.size()); }
  void ClearHistory() { m_listHistory.clear(); }
  void ClearQueue() { m_listQueue.clear(); }

 private:
  std::deque<CMatchReportItem> m_listHistory, m_listQueue;  // newest at the front
};
