/*
 * Turns raw tick packets into rows of ready texts and keeps the newest of them for painting.
 * AddPacket has BuildRow read the packet, look up the symbol's decimals, rule and names and format
 * the columns, then queues the row. The owner reads rows with GetAt, gives them to the ring's
 * Append and must then call DetachAll, since queue and ring both delete the rows they hold. The
 * ring overwrites its oldest slot once full; BuildIndex turns slots into display order and
 * GetCellText serves the stored values and texts. Neither class locks its rows, so callers must
 * keep threads apart.
 */
#include "QuoteRow.h"

#include <FixedNumber.h>
#include <LockedStockList.h>
#include <SpreadRuleCache.h>
#include <StockList.h>
#include <SymbolTableMgr.h>
#include <VeltProxy.h>
#include <zephStock.h>

#include <EmergingUnit.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ExchangeAuth.h"
#include "QuoteCellHooks.h"
#include "TradeUtil.h"

namespace {

// Copies the bytes instead of casting the pointer, because a packet need not be aligned for an
// int.
int ReadInt(const BYTE* p, int nOffset) {
  int32_t v;
  std::memcpy(&v, p + nOffset, sizeof v);
  return v;
}

BOOL IsValid(int nValue, int nType, int nSubValue) { return CTradeUtil::IsValidFieldValue(nValue, nType, nSubValue); }

void FormatTime(int nSeconds, CString& strText) {
  // No value is negative, so it ends here too, and so does midnight; 3661 gives "01:01:01".
  if (nSeconds <= 0) {
    strText = "--";
    return;
  }
  strText.Format("%02d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
}

int TrailingZeros(int n) {
  int z = 0;
  // Zero must stop the loop, as it stays divisible by ten for good; 500 gives 2.
  while (n != 0 && n % 10 == 0) {
    n /= 10;
    z++;
  }
  return z;
}

// The price in the rule's scale (the rule's decimals, not the symbol's).
int64_t ToRuleScale(int nPrice, int nDecimals, int nRuleDecimals) {
  // Widened to 64 bits so that scaling up does not overflow. 12345 with 2 decimals becomes 123450
  // for a rule with 3, and 1234 for a rule with 1, the rest being cut off.
  int64_t p = nPrice;
  for (int d = nDecimals; d < nRuleDecimals; d++) p *= 10;
  for (int d = nRuleDecimals; d < nDecimals; d++) p /= 10;
  return p;
}

}  // namespace

// ---- the queue

CQuoteRowQueue::CQuoteRowQueue() { m_strMarketPrice.LoadString(64900); }

// Rows forgotten by DetachAll are no longer listed and so survive the queue.
CQuoteRowQueue::~CQuoteRowQueue() { FreeAll(); }

void CQuoteRowQueue::FreeAll() {
  for (CQuoteRow* p : m_rows) delete p;
  m_rows.clear();
}

void CQuoteRowQueue::SetMaxCount(int n) {
  if (n < 0) return;
  FreeAll();
  m_nMaxCount = n;
}

// The row is built before the queue is touched, so a refused packet costs no stored row.
BOOL CQuoteRowQueue::AddPacket(int nKey, const void* pPacket, int nPriceSource) {
  CQuoteRow* pRow = new (std::nothrow) CQuoteRow;
  if (!pRow) return FALSE;
  try {
    pRow->nKey = nKey;
    if (!BuildRow(pRow, pPacket, nPriceSource)) {
      delete pRow;
      return FALSE;
    }
    // The test runs before the new row goes in: with a maximum of 2 the third row is still added
    // freely, and the fourth pushes out the first.
    if (static_cast<int>(m_rows.size()) > m_nMaxCount) {
      delete m_rows.front();
      m_rows.pop_front();
    }
    m_rows.push_back(pRow);
  } catch (const std::bad_alloc&) {
    delete pRow;  // a packet that finds no memory is dropped
    return FALSE;
  }
  return TRUE;
}

// The queue still owns the row it hands out; an AddPacket that drops the oldest row deletes it and
// moves the others down one index.
BOOL CQuoteRowQueue::GetAt(int i, CQuoteRow*& pRow) const {
  pRow = nullptr;
  if (i < 0 || i >= GetCount()) return FALSE;
  pRow = m_rows[static_cast<size_t>(i)];
  return TRUE;
}

// The decimals come from nPriceForScale, not from the value shown, so a small change is written
// with the same precision as the price it belongs to.
void CQuoteRowQueue::FormatPrice(int nValue, int nPriceForScale, int nDecimals, int nRuleID,
                                 CString& strText) const {
  FormatFixedNumber(nValue, 10, nDecimals, GetPriceScale(nPriceForScale, nDecimals, nRuleID), strText);
}

void CQuoteRowQueue::FillVolume(int nValue, int nSecond, int nUnit, int nType, int nSubValue,
                                CString& strText) const {
  if (nValue == kQuoteNoValue || nSecond == kQuoteNoValue || nUnit == kQuoteNoValue || nUnit == 0) return;
  // The second part counts single units below one nUnit: 3 and 500 with a unit of 1000 make 3500,
  // shown as 3.5. The 64-bit product cannot overflow.
  const int64_t total = static_cast<int64_t>(nValue) * nUnit + nSecond;
  if (total == 0) {
    strText = "0";
    return;
  }
  const double lots = static_cast<double>(total) / nUnit;
  CString fmt;
  GetEmergingValueFormat(fmt, nType, nSubValue, 52, lots);
  if (!fmt.IsEmpty()) strText.Format(fmt, lots);
}

// Everything that can refuse the row is checked before its first field is written, so FALSE leaves
// the row as it came. Later steps depend on earlier ones: type and sub-value decide validity and
// units, and last and reference feed change and percent.
BOOL CQuoteRowQueue::BuildRow(CQuoteRow* pRow, const void* pPacket, int nPriceSource) {
  if (!m_pStockList || !pRow || !pPacket) return FALSE;
  const QuoteCellHooks& hooks = GetQuoteCellHooks();
  const CSymbolTableMgr* pTables = hooks.fnSymbolTableMgr ? hooks.fnSymbolTableMgr() : nullptr;
  if (!pTables) return FALSE;
  char id[CStockList::kMaxIDLength + 8] = {0};
  if (m_pStockList->GetSymbolID(pRow->nKey, id, 0) <= 0) return FALSE;  // a key the list does not hold
  const BYTE* p = static_cast<const BYTE*>(pPacket);
  CQuoteRow& r = *pRow;

  int nDecimals = 0, nRuleID = 0, nExch = kQuoteNoValue, nValue = 0;
  pTables->LookUpSymbolGetInt(1005, id, "", nDecimals);
  pTables->LookUpSymbolGetInt(1006, id, "", nRuleID);
  pTables->LookUpSymbolGetInt(112, id, "", nExch);
  // A failed lookup leaves the type at no value, which matches none of the type tests below.
  if (pTables->LookUpSymbolGetInt(110, id, "", nValue)) r.nType = nValue;
  if (pTables->LookUpSymbolGetInt(111, id, "", nValue)) r.nSubValue = nValue;
  long lUnit = kQuoteNoValue;
  pTables->LookUpSymbolGetValue(r.nType == 12 ? 176 : 128, id, "", lUnit);
  const int nTradeUnit = static_cast<int>(lUnit);
  const int nType = r.nType, nSub = r.nSubValue;

  // 1, 2, 164, 155, 156, 157
  if (r.strID.IsEmpty()) r.strID = id;
  pTables->LookUpSymbolGetString(2, r.strID, "", r.strName);
  pTables->LookUpSymbolGetString(164, r.strID, "", r.strName164);
  pTables->LookUpSymbolGetString(155, r.strID, "", r.strName155);
  pTables->LookUpSymbolGetString(156, r.strID, "", r.strName156);
  pTables->LookUpSymbolGetString(157, r.strID, "", r.strName157);

  // 47
  r.nSeconds = ReadInt(p, quotepacket::kSeconds);
  FormatTime(r.nSeconds, r.strTime);

  // 48
  const int nLast = ReadInt(p, nType == 17 ? quotepacket::kBid : quotepacket::kLast);
  const BOOL bLastValid = IsValid(nLast, nType, nSub);
  if (bLastValid) {
    r.nLast = nLast;
    FormatPrice(nLast, nLast, nDecimals, nRuleID, r.strLast);
  } else {
    // An unusable last price is stored as 0 with an empty text, not as no value; the change then
    // stays empty and the percent becomes "--".
    r.nLast = 0;
  }

  // 82, 10, 11, 6, 53
  r.nCompare = ReadInt(p, quotepacket::kCompareA);
  r.nUpper = ReadInt(p, quotepacket::kUpper);
  r.nLower = ReadInt(p, quotepacket::kLower);
  r.nRef = ReadInt(p, quotepacket::kRef);
  r.strDirection = CString(static_cast<char>(p[quotepacket::kDirection]), 1);
  const BOOL bRefValid = IsValid(r.nRef, nType, nSub);

  // 78
  if (bLastValid) {
    if (!bRefValid) {
      r.strChange = "--";
    } else {
      const int nChange = nLast - r.nRef;
      // The last price sets the precision here, since the change itself could fall into another
      // band of the spread rule.
      FormatPrice(nChange, nLast, nDecimals, nRuleID, r.strChange);
      if (r.strChange.IsEmpty())
        r.strChange = "--";
      else
        r.nChange = nChange;
    }
  }

  // 79
  if (!bLastValid || !bRefValid) {
    r.strPercent = "--";
  } else {
    // A "--" of a zero reference has no value either.
    if (FormatChangePercent(nType, nSub, nDecimals, nLast, r.nRef, r.strPercent, 2) == kQuoteNoValue ||
        r.strPercent.IsEmpty())
      r.strPercent = "--";
    else
      r.nPercent = nLast - r.nRef;
  }

  // 51, 52
  const int nA = ReadInt(p, quotepacket::kValueA), nB = ReadInt(p, quotepacket::kValueB);
  // These types leave both volume columns empty and without a value.
  const bool bNoVolume = nType == 7 || nType == 10 || nType == 14 || nType == 19;
  // The user's right is looked up only for type 16 on exchange 7; without it the column shows "--"
  // and keeps no value.
  if (nType == 16 && nExch == 7 && !HasRealtimeExchangeRight()) {
    r.strValueA = "--";
  } else if (!bNoVolume) {
    if (nType == 12) {
      // Both parts and the unit are needed to form one volume; if one is missing, value and text
      // stay unset.
      if (nA != kQuoteNoValue && ReadInt(p, quotepacket::kValueA2) != kQuoteNoValue && nTradeUnit != kQuoteNoValue) {
        r.nValueA = nA;
        FillVolume(nA, ReadInt(p, quotepacket::kValueA2), nTradeUnit, nType, nSub, r.strValueA);
      }
    } else if (nA != kQuoteNoValue) {
      r.nValueA = nA;
      r.strValueA.Format("%d", nA);
    }
  }
  if (!bNoVolume) {
    if (nType == 12) {
      if (nB != kQuoteNoValue && ReadInt(p, quotepacket::kValueB2) != kQuoteNoValue && nTradeUnit != kQuoteNoValue) {
        r.nValueB = nB;
        FillVolume(nB, ReadInt(p, quotepacket::kValueB2), nTradeUnit, nType, nSub, r.strValueB);
      }
    } else if (nB != kQuoteNoValue) {
      r.nValueB = nB;
      r.strValueB.Format("%d", nB);
    }
  }

  // 49, 50
  auto quote = [&](int nOffset, int& nOut, CString& strOut) {
    // The raw number is kept even when the text is "--" or the market-price text, so readers of
    // the value can still meet the special constants.
    nOut = ReadInt(p, nOffset);
    if (nOut == kQuoteMarketPrice)
      strOut = m_strMarketPrice;
    else if (nOut == kQuoteNoQuote || nOut == kQuoteNoValue || nOut == 0)
      strOut = "--";
    else
      FormatPrice(nOut, nOut, nDecimals, nRuleID, strOut);
  };
  quote(quotepacket::kBid, r.nBid, r.strBid);
  quote(quotepacket::kAsk, r.nAsk, r.strAsk);

  // 150
  r.nChosen = nPriceSource == 1 ? nLast : nPriceSource == 49 ? r.nBid : nPriceSource == 50 ? r.nAsk : kQuoteNoValue;
  if (r.nChosen == kQuoteNoValue || r.nChosen == 0)
    r.strChosen = "--";
  else
    FormatPrice(r.nChosen, r.nChosen, nDecimals, nRuleID, r.strChosen);

  // 112
  r.nExch = nExch;
  // An exchange number missing from the table is still stored as the value, with an empty name.
  if (nExch != kQuoteNoValue) GetExchangeName(nExch, r.strExchName);

  // 186
  long lUnit186 = 0;
  if (pTables->LookUpSymbolGetValue(186, id, "", lUnit186)) r.strUnit.Format("%d", static_cast<int>(lUnit186));
  if (nType == 1) r.strUnit = "--";
  // A symbol without a unit counts one, as "--" does.
  r.nUnit = r.strUnit.CompareNoCase("--") == 0 || r.strUnit.IsEmpty() ? 1 : std::atoi(r.strUnit);
  return TRUE;
}

// Finds the tick that applies to the price and returns the decimals needed to write it. A fixed
// tick wins over the bands; without a rule, a matching band or a positive tick, the symbol's own
// decimals are used, held to 0-4.
int CQuoteRowQueue::GetPriceScale(int nPrice, int nDecimals, int nRuleID) {
  const int nMax = std::max(0, std::min(nDecimals, 4));
  if (nRuleID <= 0) return nMax;
  const SpreadRule* pRule = GetSpreadRuleCache().Find(nRuleID);
  if (!pRule) return nMax;
  int nTick = pRule->nFixedTick;
  if (nTick <= 0) {
    // Band limits are in the rule's scale, so the price is converted first; its sign is dropped.
    const int64_t price = ToRuleScale(std::abs(nPrice), nDecimals, pRule->nDecimals);
    for (int i = 0; i < pRule->nBandCount; i++) {
      const SpreadRuleBand& b = pRule->bands[i];
      // The lower limit belongs to the band and the upper one to the next, so a price on a border
      // matches one band.
      if (price >= b.nLower && (price < b.nUpper || b.nUpper == SpreadRule::kNoUpperBound)) {
        nTick = b.nTick;
        break;
      }
    }
  }
  if (nTick <= 0) return nMax;
  // The decimals the tick needs, in the symbol's own scale.
  const int nTickDecimals = pRule->nDecimals - TrailingZeros(nTick);
  return std::max(0, std::min(nTickDecimals, nMax));
}

int CQuoteRowQueue::FormatChangePercent(int nType, int nSubValue, int /*nDecimals*/, int nPrice, int nRef,
                                        CString& strText, int nMode) {
  if (nPrice == kQuoteNoValue || nRef == kQuoteNoValue) return kQuoteNoValue;
  const bool bZerosAllowed = nType == 6 && nSubValue == 1;
  if ((nPrice == 0 || nRef == 0) && !bZerosAllowed) return kQuoteNoValue;
  // Reached only where zeros are accepted: a zero price gives -100%, but a zero reference cannot
  // be divided by.
  if (nRef == 0) {
    strText = "--";
    return kQuoteNoValue;
  }
  const int64_t change = static_cast<int64_t>(nPrice) - nRef;
  // 1012 against 1000 is a change of 12, thus 120 basis points, shown as 1.20.
  const double exact = static_cast<double>(change) * 10000.0 / nRef;
  const int nBasis = static_cast<int>(std::round(exact));  // half away from zero
  const double shown = std::abs(nBasis) * 0.01;
  if (nMode == 1) {
    strText.Format("%.2f%%", shown);
  } else {
    LPCSTR suffix = nMode == 0 ? "%" : "";
    // The sign follows the change and not the rounded result, so a fall too small to show still
    // reads "-0.00".
    strText.Format(change > 0 ? "+%.2f%s" : change < 0 ? "-%.2f%s" : "%.2f%s", shown, suffix);
  }
  return nBasis;
}

BOOL CQuoteRowQueue::GetExchangeName(int nExch, CString& strName, int* pIndex) {
  const ExchInfo* pTable = nullptr;
  const int n = CStockKey::GetExchInfo(&pTable);
  for (int i = 0; pTable && i < n; i++) {
    if (pTable[i].number != nExch) continue;
    // The extra zero byte ends the name even when it fills the whole table field.
    char name[sizeof pTable[i].name + 1] = {0};
    std::memcpy(name, pTable[i].name, sizeof pTable[i].name);
    strName.Format("%s", name);
    if (pIndex) *pIndex = i;
    return TRUE;
  }
  return FALSE;
}

// Converts each item between commas to a number, so "3,7" matches while "17" and "70" do not. An
// empty list gives FALSE.
BOOL CQuoteRowQueue::HasRealtimeExchangeRight() {
  const CString list = ReadUserInfoValue("REALTIMEEXCHAUTH");
  int start = 0;
  while (start < list.GetLength()) {
    int comma = list.Find(',', start);
    if (comma < 0) comma = list.GetLength();
    if (std::atoi(list.Mid(start, comma - start)) == 7) return TRUE;
    start = comma + 1;
  }
  return FALSE;
}

// ---- the ring

CQuoteRowRing::~CQuoteRowRing() { FreeRows(); }

void CQuoteRowRing::FreeRows() {
  for (CQuoteRow*& p : m_slots) {
    delete p;
    p = nullptr;
  }
}

int CQuoteRowRing::SetCapacity(int n) {
  const int nOld = m_nCapacity;
  if (n < 0) return nOld;
  // The rows must go before assign overwrites the pointers, or they would leak.
  FreeRows();
  m_slots.assign(static_cast<size_t>(n), nullptr);
  m_nCapacity = n;
  m_nWrite = 0;
  m_bWrapped = m_bFull = FALSE;
  m_nConsumer = 0;
  return nOld;
}

// With capacity 3 the rows go to slots 0, 1 and 2; the fourth deletes the row in slot 0 and takes
// its place. Pointers from GetRow to an overwritten row are then dangling.
int CQuoteRowRing::Append(CQuoteRow* pRow) {
  if (m_nCapacity <= 0 || !pRow) return 0;
  const int nSlot = m_nWrite;
  delete m_slots[static_cast<size_t>(nSlot)];
  m_slots[static_cast<size_t>(nSlot)] = pRow;
  m_nWrite = (m_nWrite + 1) % m_nCapacity;
  // Back at 0 means that the last slot was just filled; from now on the write slot is also the
  // oldest one.
  if (m_nWrite == 0) m_bWrapped = TRUE;
  if (m_nWrite == m_nConsumer) {
    m_bFull = TRUE;
    m_nConsumer = m_nWrite;
  }
  return nSlot;
}

// A blank index entry of -1 may be passed as it is and gives null.
CQuoteRow* CQuoteRowRing::GetRow(int nSlot) const {
  if (nSlot < 0 || nSlot >= m_nCapacity) return nullptr;
  return m_slots[static_cast<size_t>(nSlot)];
}

int CQuoteRowRing::BuildIndex(std::vector<int>& arrIndex, int nPosition) const {
  const int S = static_cast<int>(arrIndex.size());
  if (S <= 0) return 0;
  const int N = GetStoredCount();
  const int nOldest = m_bWrapped ? m_nWrite : 0;
  if (S < N) {
    // Skips the oldest rows that do not fit. With capacity 5 wrapped at write slot 2, three
    // entries and position 4, the start is 4 and the shift 1, so the index becomes 1, 4, 0.
    const int nStart = nOldest + (N - S);
    // The second modulo brings a negative position into range: -1 of 3 entries becomes 2.
    const int nShift = ((nPosition % S) + S) % S;
    for (int i = 0; i < S; i++) arrIndex[static_cast<size_t>((nShift + i) % S)] = (nStart + i) % m_nCapacity;
    return nShift;
  }
  // The modulo runs only for stored rows, so an empty ring of capacity 0 never divides by zero.
  for (int i = 0; i < S; i++) arrIndex[static_cast<size_t>(i)] = i < N ? (nOldest + i) % m_nCapacity : -1;
  // Gives the first blank entry, or 0 when the rows fill the index exactly.
  return S == N ? 0 : N;
}

std::vector<CQuoteRow*> CQuoteRowRing::TakeInOrder() {
  std::vector<CQuoteRow*> rows;
  const int N = GetStoredCount();
  const int nOldest = m_bWrapped ? m_nWrite : 0;
  rows.reserve(static_cast<size_t>(N));
  for (int i = 0; i < N; i++) {
    CQuoteRow*& p = m_slots[static_cast<size_t>((nOldest + i) % m_nCapacity)];
    if (p) rows.push_back(p);
    // Emptying the slot passes the row to the caller; otherwise the FreeRows call in Resize would
    // delete it.
    p = nullptr;
  }
  return rows;
}

void CQuoteRowRing::Resize(int n) {
  if (n < 0) return;
  std::vector<CQuoteRow*> rows = TakeInOrder();
  FreeRows();
  // Shrinking five rows to 3 deletes the two oldest and puts the rest in slots 0 to 2; growing
  // three rows to 5 leaves the write slot at 3.
  size_t nDrop = rows.size() > static_cast<size_t>(n) ? rows.size() - static_cast<size_t>(n) : 0;
  for (size_t i = 0; i < nDrop; i++) delete rows[i];
  m_slots.assign(static_cast<size_t>(n), nullptr);
  m_nCapacity = n;
  const int nKept = static_cast<int>(rows.size() - nDrop);
  for (int i = 0; i < nKept; i++) m_slots[static_cast<size_t>(i)] = rows[nDrop + static_cast<size_t>(i)];
  m_nConsumer = 0;
  // A ring left exactly full starts over at slot 0, overwriting the oldest.
  m_bWrapped = m_bFull = n > 0 && nKept == n;
  m_nWrite = m_bWrapped ? 0 : nKept;
}

void CQuoteRowRing::Clear() { SetCapacity(0); }

// Here -1 means an empty or invalid slot; a row whose type was not found gives kQuoteNoValue
// instead.
int CQuoteRowRing::GetRowType(int nSlot) const {
  const CQuoteRow* p = GetRow(nSlot);
  return p ? p->nType : -1;
}

int CQuoteRowRing::GetRowKey(int nSlot) const {
  const CQuoteRow* p = GetRow(nSlot);
  return p ? p->nKey : -1;
}

// Kinds with a text only return no value, and kinds with a number only leave the text empty, so a
// caller has to know which of the two a kind fills.
int CQuoteRowRing::GetCellText(int nSlot, int nKind, CString& strText, int nMode) const {
  strText.Empty();
  const CQuoteRow* p = GetRow(nSlot);
  if (!p) return kQuoteNoValue;
  int nValue = kQuoteNoValue;
  switch (nKind) {
    case 1: {
      // Only the part after the last dot is cut, "1101.TW" giving "1101"; an ID without a dot
      // stays whole.
      const int nDot = p->strID.ReverseFind('.');
      strText = nMode == 0 && nDot >= 0 ? p->strID.Left(nDot) : p->strID;
      return kQuoteNoValue;
    }
    case 2: strText = p->strName; return kQuoteNoValue;
    case 164: strText = p->strName164; return kQuoteNoValue;
    case 155: strText = p->strName155; return kQuoteNoValue;
    case 156: strText = p->strName156; return kQuoteNoValue;
    case 157: strText = p->strName157; return kQuoteNoValue;
    case 53: strText = p->strDirection; return kQuoteNoValue;
    case 6: return p->nRef;
    case 10: return p->nUpper;
    case 11: return p->nLower;
    case 82: return p->nCompare;
    case 109: return p->nSubValue;
    case 47: strText = p->strTime, nValue = p->nSeconds; break;
    case 48: strText = p->strLast, nValue = p->nLast; break;
    case 78: strText = p->strChange, nValue = p->nChange; break;
    case 79: strText = p->strPercent, nValue = p->nPercent; break;
    case 51: strText = p->strValueA, nValue = p->nValueA; break;
    case 52: strText = p->strValueB, nValue = p->nValueB; break;
    case 49: strText = p->strBid, nValue = p->nBid; break;
    case 50: strText = p->strAsk, nValue = p->nAsk; break;
    case 150: strText = p->strChosen, nValue = p->nChosen; break;
    case 112: strText = p->strExchName, nValue = p->nExch; break;
    case 186: strText = p->strUnit, nValue = p->nUnit; break;
    default: return kQuoteNoValue;
  }
  // The returned value keeps its sign, so the caller can still tell a fall from a rise. No value
  // is itself negative and is excluded first, or the "--" of a missing change would lose a dash.
  if (nMode == 1 && nValue != kQuoteNoValue && nValue < 0 && strText.GetLength() > 0 && strText[0] == '-')
    strText = strText.Mid(1);
  return nValue;
}
