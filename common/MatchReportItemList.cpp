/*
 * Turns one update of execution lines into items and keeps them in two ways. The list's AddLines
 * first drops the rows the update replaces, then reads the changed rows and places each item by
 * time, refusing one it already holds. The queue reads the same rows with two-leg lines joined,
 * and keeps a history beside a queue that PopNext empties and refills from that history, so the
 * strip's rows can be fed without end.
 */
#include "MatchReportItemList.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "MsgSymbolLines.h"

namespace {

constexpr UINT kIdsNoExecution = 47460;
constexpr int kSecondLegOffset = 42;

// The length test comes first, so a line of 42 characters or fewer counts as one leg and is not
// read past its end.
BOOL HasSecondLeg(const CString& line) { return line.GetLength() > kSecondLegOffset && line[kSecondLegOffset] != ' '; }

}  // namespace

void ReadMatchReportLines(const CMsgSymbolLines& set, BOOL bCombine, std::vector<CMatchReportItem>& out) {
  // The range is clamped to the rows at hand: with 6 rows, a first of 3 and a count of 5, rows 3
  // to 5 are read.
  const int first = std::max(set.nFirstChanged, 0);
  const int last = std::min(first + std::max(set.nChangedCount, 0), static_cast<int>(set.rows.size()));
  for (int i = first; i < last; i++) {
    CString line = set.rows[static_cast<size_t>(i)];
    // Line ends must go before the length limits below are compared.
    line.TrimRight("\r\n");
    if (line.GetLength() < 2) continue;
    const int type = atoi(line.Left(2));
    CMatchReportItem item;
    // The service's lines carry the order, source and note after the fill:
    // the parse reads within the fill's own fields.
    if (type == 10 && line.GetLength() <= CMatchReportItem::kStockOrderLineLength) {
      item.ParseStockLine(line, i, set.strMsgID);
      out.push_back(item);
    } else if (type == 11 && line.GetLength() <= CMatchReportItem::kFutLineLength) {
      if (bCombine && HasSecondLeg(line)) {
        item.ParseFutComboLine(line, i, set.strMsgID);
        out.push_back(item);
        continue;
      }
      item.ParseFutLegLine(line, 0, i, set.strMsgID);
      out.push_back(item);
      if (!bCombine && HasSecondLeg(line)) {
        CMatchReportItem leg;
        leg.ParseFutLegLine(line, 1, i, set.strMsgID);
        out.push_back(leg);
      }
    }
  }
}

// ---------------------------------------------------------------- the list

int CMatchReportItemList::AddLines(const CMsgSymbolLines* pSet) {
  if (!pSet) return 0;
  // Replaced rows go first: run after the insertion, the removal would also take new items that
  // carry the same row indexes.
  if (!pSet->changedRows.empty()) RemoveReplaced(pSet);
  std::vector<CMatchReportItem> items;
  ReadMatchReportLines(*pSet, FALSE, items);
  for (const CMatchReportItem& item : items) Insert(item);
  return 1;
}

BOOL CMatchReportItemList::Insert(const CMatchReportItem& item) {
  size_t pos = m_items.size();
  CString key;
  for (size_t i = 0; i < m_items.size(); i++) {
    // The scan stops at the first kept item that is not newer: with times 30, 20 and 10 kept, a
    // new 25 goes to index 1, and a new 20 goes there too, ahead of its equal.
    if (item.GetTimeValue() > m_items[i].GetTimeValue()) {
      pos = i;
      break;
    }
    if (item.GetTimeValue() == m_items[i].GetTimeValue()) {
      // Only an execution of the same second can be one told again.
      key = item.MakeKey();
      for (const CMatchReportItem& kept : m_items)
        if (kept.MakeKey() == key) return FALSE;
      pos = i;
      break;
    }
  }
  if (pos == m_items.size()) {
    if (m_items.size() >= static_cast<size_t>(kMaxMatchItems)) return FALSE;
    m_items.push_back(item);
    return TRUE;
  }
  // The oldest item makes room before the insertion. The position stays valid even at index 299,
  // which is then the end of the 299 left.
  if (m_items.size() >= static_cast<size_t>(kMaxMatchItems)) m_items.pop_back();
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(pos), item);
  return TRUE;
}

// The two arrays are separate sets, not pairs: ids A and B with accounts 1 and 2 also match an
// item of A with account 2. With either array empty nothing matches, so bRemove 0 then empties the
// list.
void CMatchReportItemList::RemoveByAccounts(const CStringArray& ids, const CStringArray& keys, BOOL bRemove) {
  std::set<CString> idSet, keySet;
  for (INT_PTR i = 0; i < ids.GetSize(); i++) idSet.insert(ids[i]);
  for (INT_PTR i = 0; i < keys.GetSize(); i++) keySet.insert(keys[i]);
  m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                               [&](const CMatchReportItem& it) {
                                 const BOOL match = idSet.count(it.GetSourceID()) && keySet.count(it.GetAccountText());
                                 return bRemove ? match : !match;
                               }),
                m_items.end());
}

void CMatchReportItemList::RemoveReplaced(const CMsgSymbolLines* pSet) {
  if (!pSet) return;
  const std::set<int> replaced(pSet->changedRows.begin(), pSet->changedRows.end());
  // Both legs of a futures line carry the same row index, so they go together.
  m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                               [&](const CMatchReportItem& it) {
                                 return it.GetSourceID() == pSet->strMsgID && it.GetAccountText() == pSet->strMsgKey &&
                                        replaced.count(it.GetLineIndex());
                               }),
                m_items.end());
}

void CMatchReportItemList::CopyNewest(int n, CMatchReportItemList& target) const {
  const size_t count = std::min(m_items.size(), static_cast<size_t>(std::max(n, 0)));
  // Appends behind what the target already holds, with no check for duplicates or for the 300
  // limit.
  target.m_items.insert(target.m_items.end(), m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(count));
}

int CMatchReportItemList::GetAt(int nIndex, CMatchReportItem* pOut) const {
  if (!pOut || nIndex < 0 || nIndex >= GetCount()) return 0;
  *pOut = m_items[static_cast<size_t>(nIndex)];
  return 1;
}

// ---------------------------------------------------------------- the queue

int CMatchReportQueue::AddLines(const CMsgSymbolLines* pSet) {
  if (!pSet) return 0;
  std::vector<CMatchReportItem> items;
  ReadMatchReportLines(*pSet, TRUE, items);
  for (const CMatchReportItem& item : items) Add(item);
  return 1;
}

void CMatchReportQueue::Add(const CMatchReportItem& item) {
  if (m_listHistory.size() >= kKeep) m_listHistory.pop_back();
  m_listHistory.push_front(item);
  if (m_listQueue.size() >= kKeep) m_listQueue.pop_back();
  m_listQueue.push_front(item);
}

int CMatchReportQueue::Reload(const CMatchReportItemList* pList) {
  m_listHistory.clear();
  m_listQueue.clear();
  for (int i = 0; pList && i < pList->GetCount(); i++) {
    m_listHistory.push_back(pList->ItemAt(i));
    m_listQueue.push_back(pList->ItemAt(i));
  }
  return 1;
}

int CMatchReportQueue::PopNext(CMatchReportItem* pOut) {
  if (!pOut) return 0;
  // The refill makes the queue go round: a history of C, B, A is handed out as C, B, A, C and so
  // on.
  if (m_listQueue.empty()) m_listQueue.assign(m_listHistory.begin(), m_listHistory.end());
  if (m_listQueue.empty()) {
    CMatchReportItem placeholder;
    CString note;
    note.LoadString(kIdsNoExecution);
    placeholder.SetNote(note);
    m_listQueue.push_front(placeholder);
  }
  *pOut = m_listQueue.front();
  // The placeholder is taken out again at once, so it never stands in front of an execution that
  // arrives later.
  m_listQueue.pop_front();
  return 1;
}

int CMatchReportQueue::FillRows(const std::vector<IMatchReportRow*>& rows) {
  // Checked before anything is popped, so a missing row costs the queue no item.
  if (rows.empty() || std::find(rows.begin(), rows.end(), nullptr) != rows.end()) return 0;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    CMatchReportItem item;
    PopNext(&item);
    (*it)->SetItem(item);
  }
  return 0;
}
