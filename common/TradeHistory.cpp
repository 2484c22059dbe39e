/*
 * Turns quote packets into trade records and hands them to the list's rows. Add builds one record
 * from the packet, the watched symbol list and the symbol tables, and puts a copy into both
 * bounded lists. FillRows then consumes list A from its newest end, borrowing from B when A holds
 * fewer records than there are rows. SetSymbolList has to come first, since no record is built
 * without a list.
 */
#include "TradeHistory.h"

#include <FixedNumber.h>
#include <LockedStockList.h>
#include <StockList.h>
#include <SymbolTableMgr.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <set>

#include "KorrProxy.h"
#include "QuoteCellHooks.h"
#include "TradeUtil.h"

namespace {

int ReadInt(const void* p, int nOffset) {
  int32_t v;
  // Copied bytewise because a packet offset need not be aligned for an int.
  std::memcpy(&v, static_cast<const BYTE*>(p) + nOffset, sizeof v);
  return v;
}

// Room is made before the insert, so the list ends at nMax at most: with 10 of 10 held, the oldest
// goes and the new record makes 10 again.
void PutAtHead(std::deque<CTradeRecord>& list, const CTradeRecord& record, int nMax) {
  while (static_cast<int>(list.size()) >= nMax && !list.empty()) list.pop_back();
  list.push_front(record);
}

}  // namespace

void CTradeHistory::SetMaxCount(int n) {
  if (n < 1) return;
  m_nMax = n;
  while (static_cast<int>(m_a.size()) > n) m_a.pop_back();
  while (static_cast<int>(m_b.size()) > n) m_b.pop_back();
}

void CTradeHistory::Add(int nSymbolIndex, const void* pQuote, int nSource) {
  CTradeRecord record;
  record.nSymbolIndex = nSymbolIndex;
  if (!FillRecord(&record, pQuote, nSource)) return;
  PutAtHead(m_a, record, m_nMax);
  PutAtHead(m_b, record, m_nMax);
}

BOOL CTradeHistory::FillRecord(CTradeRecord* pRecord, const void* pQuote, int) const {
  const QuoteCellHooks& hooks = GetQuoteCellHooks();
  const CSymbolTableMgr* pTables = hooks.fnSymbolTableMgr ? hooks.fnSymbolTableMgr() : nullptr;
  if (!m_pList || !pRecord || !pQuote || !pTables) return FALSE;
  char id[CStockList::kMaxIDLength + 8] = {0};
  if (m_pList->GetSymbolID(pRecord->nSymbolIndex, id, 0) <= 0) return FALSE;
  CTradeRecord& r = *pRecord;
  // A failed lookup leaves the record's own value, 0 in a fresh record.
  int value = 0;
  if (pTables->LookUpSymbolGetInt(110, id, "", value)) r.nPriceKind = value;
  if (pTables->LookUpSymbolGetInt(111, id, "", value)) r.nPriceQualifier = value;
  r.strSymbolId = id;
  pTables->LookUpSymbolGetString(2, id, "", r.strName);

  const int seconds = ReadInt(pQuote, quotepacket::kSeconds);
  // 34205 seconds give "09:30:05"; zero or less counts as no time.
  if (seconds >= 1) r.strTime.Format("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else r.strTime.Empty();

  int decimals = 0, rule = 0;
  pTables->LookUpSymbolGetInt(1005, id, "", decimals);
  pTables->LookUpSymbolGetInt(1006, id, "", rule);

  const int kind = r.nPriceKind, qualifier = r.nPriceQualifier;
  const int last = ReadInt(pQuote, quotepacket::kLast);
  // Kind 17 shows the bid as its price, the other kinds the last price.
  const int price = kind == 17 ? ReadInt(pQuote, quotepacket::kBid) : last;
  const BOOL priceValid = CTradeUtil::IsValidFieldValue(price, kind, qualifier);
  const int scale = CQuoteRowQueue::GetPriceScale(price, decimals, rule);
  if (priceValid) {
    r.nPrice = price;
    FormatFixedNumber(price, 10, decimals, scale, r.strPrice);
  } else {
    r.nPrice = 0;
    r.strPrice.Empty();
  }

  const int ref = ReadInt(pQuote, quotepacket::kRef);
  if (priceValid && CTradeUtil::IsValidFieldValue(ref, kind, qualifier)) {
    const int change = last - ref;
    CString text;
    FormatFixedNumber(change, 10, decimals, scale, text);
    // An empty text counts as no change and falls through to the "--" case below.
    if (!text.IsEmpty()) {
      r.strChange = text;
      r.nChange = change;
      r.nUpper = ReadInt(pQuote, quotepacket::kUpper);
      r.nLower = ReadInt(pQuote, quotepacket::kLower);
      return TRUE;
    }
  }
  r.nChange = kQuoteNoValue;
  r.strChange = priceValid ? "--" : "";
  r.nUpper = r.nLower = 0;
  return TRUE;
}

BOOL CTradeHistory::FillRows(const std::vector<ITradeRow*>& rows) {
  if (m_a.size() < rows.size()) {
    // With a limit of 10, 2 records in A and 5 rows, up to 8 of B's newest are appended, so A
    // stays within the limit. B itself is not reduced.
    const int wanted = m_nMax - static_cast<int>(m_a.size());
    for (int i = 0; i < wanted && i < static_cast<int>(m_b.size()); i++) m_a.push_back(m_b[size_t(i)]);
  }
  BOOL taken = FALSE;
  for (ITradeRow* row : rows) {
    if (m_a.empty()) break;
    // Copied, not referenced, because pop_front destroys the element.
    const CTradeRecord record = m_a.front();
    m_a.pop_front();
    taken = TRUE;
    // A row without a window still uses up its record.
    if (row && row->HasRowWindow()) row->SetTradeRecord(record);
  }
  return taken;
}

BOOL CTradeHistory::ShowPlaceholderRows(const std::vector<ITradeRow*>& rows) {
  CTradeRecord placeholder;
  placeholder.nChange = 0;
  if (KorrIsLogin()) {
    const time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    placeholder.strTime.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                               t.tm_min, t.tm_sec);
    placeholder.strName.LoadString(kIdsNoTrade);
  } else {
    placeholder.strName.LoadString(kIdsNotLoggedIn);
  }
  for (ITradeRow* row : rows)
    if (row && row->HasRowWindow()) row->SetTradeRecord(placeholder);
  return TRUE;
}

int CTradeHistory::JoinSymbolIds(CString& strOut) const {
  strOut.Empty();
  // Shared by both lists: ids X, Y in A and Y, Z in B give "X,Y,Z" and 3.
  std::set<CString> seen;
  int count = 0;
  for (const auto* list : {&m_a, &m_b})
    for (const CTradeRecord& r : *list)
      if (seen.insert(r.strSymbolId).second) {
        strOut += r.strSymbolId + ",";
        count++;
      }
  if (!strOut.IsEmpty()) strOut.Delete(strOut.GetLength() - 1);
  return count;
}

void CTradeHistory::RemoveSymbol(int nSymbolIndex) {
  // Erasing invalidates deque iterators, so the loop goes on from the one erase returns.
  for (auto* list : {&m_a, &m_b})
    for (auto it = list->begin(); it != list->end();)
      it = it->nSymbolIndex == nSymbolIndex ? list->erase(it) : it + 1;
}
