/*
 * Sorts option series into two indexes, one by expiry and one by strike, and makes from them the
 * call and put lists of a chain. BuildChainRows parses each series into one row and files that
 * same row under both indexes. The sort methods first pad the two sides with placeholder rows,
 * then order them so that a call and its put share an index. MakeChain copies the row pointers of
 * one entry, so an entry should be sorted before its chain is made. The expiry entries own the
 * real rows, and a chain must not be used after FreeChainLists.
 */
#include "OptionChain.h"

#include "ZephAppBase.h"
#include <zephStock.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Copies a text into a fixed field; FALSE when it does not fit.
template <size_t N>
bool CopyField(char (&field)[N], const CString& text) {
  // The field also needs room for the closing zero, so a text of N characters is already too long.
  if (static_cast<size_t>(text.GetLength()) >= N) return false;
  std::memcpy(field, static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()) + 1);
  return true;
}

int Decimals(const char* s) {
  const char* dot = std::strchr(s, '.');
  return dot ? static_cast<int>(std::strlen(dot + 1)) : 0;
}

// Turns a strike into a whole number of its smallest decimal step, so that strikes compare
// exactly: "102.35" with d = 2 becomes 10235. The small nudge keeps a product that lands just
// below a whole number from being cut to the one beneath.
long long ScaledValue(const char* s, int d) {
  if (d <= 0) return std::atoi(s);
  double v = std::strchr(s, '.') ? std::atof(s) : static_cast<double>(std::atoi(s));
  for (int i = 0; i < d; i++) v *= 10;
  return static_cast<long long>(v + (v >= 0 ? 1e-7 : -1e-7));
}

// Both strikes are scaled by the larger number of decimals: "100" and "99.5" become 1000 and 995,
// a difference of 5. A null row counts as strike 0.
long long StrikeDiff(const COptionRow* l, const COptionRow* r) {
  const char* a = l ? l->key.strike : "";
  const char* b = r ? r->key.strike : "";
  const int d = std::max(Decimals(a), Decimals(b));
  return ScaledValue(a, d) - ScaledValue(b, d);
}

CString MonthWeek(const char* month, const char* week) { return CString(month) + week; }

// Gives the text by which expiries are matched and ordered, such as "2027/01W6".
CString RowMonthWeek(const COptionRow* r) {
  char month[10];
  COptionChainIndex::FormatMonthText(r->key, month);
  return MonthWeek(month, r->key.week);
}

bool IsPlaceholder(const COptionRow* r) { return r && !r->id[0]; }

}  // namespace

BOOL COptionChainIndex::ParseContractKey(const CString& text, COptionContractKey* pKey, BOOL* pTooLong) {
  if (pTooLong) *pTooLong = FALSE;
  if (!pKey) return FALSE;
  CString v;
  if (!CStockKey::ParseExtAttr(text, "V1", v)) return FALSE;
  pKey->year = std::atoi(v);
  CString month, strike, cp;
  if (!CStockKey::ParseExtAttr(text, "V2", month) || !CStockKey::ParseExtAttr(text, "V3", strike) ||
      !CStockKey::ParseExtAttr(text, "V4", cp))
    return FALSE;
  // W6 stands in when V5 or V6 is absent or empty; FindRegularMonth and EntryText treat that week
  // as the regular expiry.
  CString v5, v6, week = "W6";
  if (CStockKey::ParseExtAttr(text, "V5", v5) && CStockKey::ParseExtAttr(text, "V6", v6) && !v5.IsEmpty() &&
      !v6.IsEmpty())
    week = v5 + v6;
  // Months are compared as text, so they need two digits: "9" would sort after "10", while "09"
  // sorts before it.
  if (month.GetLength() == 1) month = "0" + month;
  // pTooLong separates a text that does not fit from one that lacks an attribute; BuildChainRows
  // logs only the former. On failure the key may be partly filled.
  if (!CopyField(pKey->month, month) || !CopyField(pKey->strike, strike) || !CopyField(pKey->week, week)) {
    if (pTooLong) *pTooLong = TRUE;
    return FALSE;
  }
  // Whatever is not "C", in either case, counts as a put.
  pKey->isCall = cp.CompareNoCase("C") == 0 ? 1 : 0;
  return TRUE;
}

void COptionChainIndex::FormatMonthText(const COptionContractKey& key, char* out) {
  std::snprintf(out, 10, "%d/%s", key.year, key.month);
}

// Returns 0 when b is below a, 1 when they are equal and 2 when b is above. Equality goes by
// value, so "100" and "100.0" give 1.
int COptionChainIndex::CompareStrikeTexts(const char* a, const char* b) {
  const int d = std::max(Decimals(a), Decimals(b));
  const long long va = ScaledValue(a, d), vb = ScaledValue(b, d);
  return vb < va ? 0 : vb == va ? 1 : 2;
}

// qsort passes pointers to the array's elements, which are row pointers themselves, hence the
// double indirection.
int COptionChainIndex::CompareStrikeAscending(const void* l, const void* r) {
  const long long d = StrikeDiff(*static_cast<COptionRow* const*>(l), *static_cast<COptionRow* const*>(r));
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

int COptionChainIndex::CompareStrikeDescending(const void* l, const void* r) {
  return StrikeDiff(*static_cast<COptionRow* const*>(l), *static_cast<COptionRow* const*>(r)) > 0 ? -1 : 1;
}

// Compares year and month as one text, so "202612" comes before "202701".
int COptionChainIndex::CompareContractMonth(const void* l, const void* r) {
  const COptionRow* a = *static_cast<COptionRow* const*>(l);
  const COptionRow* b = *static_cast<COptionRow* const*>(r);
  CString sa, sb;
  sa.Format("%d%s", a ? a->key.year : 0, a ? a->key.month : "");
  sb.Format("%d%s", b ? b->key.year : 0, b ? b->key.month : "");
  return std::strcmp(sa, sb);
}

// A regular expiry shows its month alone; the others have the week added.
CString COptionChainIndex::EntryText(const COptionMonthEntry* e) {
  if (!e) return CString();
  return CString(e->week).CompareNoCase("W6") == 0 ? CString(e->month) : MonthWeek(e->month, e->week);
}

void COptionChainIndex::BuildChainRows(const CStringArray& ids, const Record3Source& source) {
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    CString text;
    if (!source || !source(ids[i], text)) continue;
    text.Trim();
    if (text.IsEmpty()) continue;
    auto* row = new (std::nothrow) COptionRow;
    if (!row) continue;
    BOOL tooLong = FALSE;
    // The id is copied only after the key has parsed, so the length test below also catches an id
    // that is too long. The counter rises for each such series, but only the first one is logged.
    if (!ParseContractKey(text, &row->key, &tooLong) || !CopyField(row->id, ids[i])) {
      if ((tooLong || ids[i].GetLength() >= static_cast<int>(sizeof row->id)) && m_nSkippedLong++ == 0)
        g_ZephLog(8).Write("COptionPaneWnd::BuildChainRows - %s: a text too long for its field, left out",
                           static_cast<LPCSTR>(ids[i]));
      delete row;
      continue;
    }
    // Holds the position in ids until a sort renumbers the rows.
    row->state = static_cast<int>(i);
    AddRowToMonth(row, row->key.isCall);
    AddRowToStrike(row, row->key.isCall);
  }
}

void COptionChainIndex::FreeChainLists() {
  // The strike entries own only the placeholders their alignment added
  // (freed first: the expiry entries own, and free, every other row).
  for (INT_PTR i = 0; i < m_arrStrikes.GetSize(); i++) {
    // Telling a placeholder means reading the row's id, so the real rows must still exist during
    // this loop.
    auto* e = static_cast<COptionStrikeEntry*>(m_arrStrikes[i]);
    for (CPtrArray* list : {&e->callRows, &e->putRows})
      for (INT_PTR k = 0; k < list->GetSize(); k++)
        if (IsPlaceholder(RowAt(*list, k))) delete RowAt(*list, k);
    delete e;
  }
  m_arrStrikes.RemoveAll();
  for (INT_PTR i = 0; i < m_arrMonths.GetSize(); i++) {
    auto* e = static_cast<COptionMonthEntry*>(m_arrMonths[i]);
    for (CPtrArray* list : {&e->callRows, &e->putRows})
      for (INT_PTR k = 0; k < list->GetSize(); k++) delete static_cast<COptionRow*>(list->GetAt(k));
    delete e;
  }
  m_arrMonths.RemoveAll();
}

// Finds the row's expiry, or the place where a new entry keeps the list ascending. With 2027/01W6
// and 2027/03W6 listed, 2027/02W6 stops at index 1, the first entry not below it. When all entries
// are lower, the position is the end of the list.
BOOL COptionChainIndex::FindMonthEntry(const COptionRow* pRow, COptionMonthEntry** ppFound, int* pPos) const {
  const CString own = RowMonthWeek(pRow);
  *ppFound = nullptr;
  for (INT_PTR i = 0; i < m_arrMonths.GetSize(); i++) {
    auto* e = static_cast<COptionMonthEntry*>(m_arrMonths[i]);
    const int c = MonthWeek(e->month, e->week).CompareNoCase(own);
    if (c >= 0) {
      *pPos = static_cast<int>(i);
      if (c == 0) *ppFound = e;
      return c == 0;
    }
  }
  *pPos = static_cast<int>(m_arrMonths.GetSize());
  return FALSE;
}

// Works like FindMonthEntry, but by value: a row at "100.0" joins the entry "100", which keeps the
// text of the row that created it.
BOOL COptionChainIndex::FindStrikeEntry(const COptionRow* pRow, COptionStrikeEntry** ppFound, int* pPos) const {
  *ppFound = nullptr;
  for (INT_PTR i = 0; i < m_arrStrikes.GetSize(); i++) {
    auto* e = static_cast<COptionStrikeEntry*>(m_arrStrikes[i]);
    const int c = CompareStrikeTexts(pRow->key.strike, e->strike);  // 0: entry below the row
    if (c != 0) {
      *pPos = static_cast<int>(i);
      if (c == 1) *ppFound = e;
      return c == 1;
    }
  }
  *pPos = static_cast<int>(m_arrStrikes.GetSize());
  return FALSE;
}

void COptionChainIndex::AddRowToMonth(COptionRow* pRow, BOOL bCall) {
  COptionMonthEntry* e = nullptr;
  int pos = 0;
  if (!FindMonthEntry(pRow, &e, &pos)) {
    e = new COptionMonthEntry;
    FormatMonthText(pRow->key, e->month);
    std::memcpy(e->week, pRow->key.week, sizeof e->week);
    e->topRow = 0;
    m_arrMonths.InsertAt(pos, e);
  }
  (bCall ? e->callRows : e->putRows).Add(pRow);
}

void COptionChainIndex::AddRowToStrike(COptionRow* pRow, BOOL bCall) {
  COptionStrikeEntry* e = nullptr;
  int pos = 0;
  if (!FindStrikeEntry(pRow, &e, &pos)) {
    e = new COptionStrikeEntry;
    std::memcpy(e->strike, pRow->key.strike, sizeof pRow->key.strike);
    e->topRow = 0;
    m_arrStrikes.InsertAt(pos, e);
  }
  (bCall ? e->callRows : e->putRows).Add(pRow);
}

// Looks for the first regular expiry from nFrom on. Without one it returns 0, which is also a
// valid index, so the result does not show whether a match was found.
int COptionChainIndex::FindRegularMonth(int nFrom) const {
  for (INT_PTR i = std::max(nFrom, 0); i < m_arrMonths.GetSize(); i++)
    if (CString(static_cast<COptionMonthEntry*>(m_arrMonths[i])->week).CompareNoCase("W6") == 0)
      return static_cast<int>(i);
  return 0;
}

// Lists of equal length are left as they are. Otherwise, calls at 100 and 110 with puts at 100,
// 120 and 130 end with four rows a side: the puts gain 110, the calls 120 and 130. Additions go to
// the end, so the lists line up only after a sort.
void COptionChainIndex::AlignRowLists(CPtrArray& calls, CPtrArray& puts, BOOL bByStrike) {
  if (calls.GetSize() == puts.GetSize()) return;
  auto same = [bByStrike](const COptionRow* a, const COptionRow* b) {
    if (bByStrike) return CompareStrikeTexts(a->key.strike, b->key.strike) == 1;
    return a->key.year == b->key.year && std::strcmp(a->key.month, b->key.month) == 0 &&
           CString(a->key.week).CompareNoCase(b->key.week) == 0;
  };
  // Each side gets a placeholder for every row of the other side it lacks.
  auto pad = [&](CPtrArray& from, CPtrArray& to) {
    for (INT_PTR i = 0; i < from.GetSize(); i++) {
      const COptionRow* r = RowAt(from, i);
      // The second pass meets the placeholders that the first one added, and must not answer them
      // with more.
      if (!r || IsPlaceholder(r)) continue;
      bool found = false;
      for (INT_PTR k = 0; k < to.GetSize() && !found; k++)
        if (const COptionRow* o = RowAt(to, k); o && !IsPlaceholder(o) && same(r, o)) found = true;
      if (found) continue;
      auto* p = new (std::nothrow) COptionRow;
      if (!p) continue;
      // The id stays empty, which is what marks a placeholder, while the copied key lets the row
      // sort beside its partner.
      p->key = r->key;
      p->key.isCall = r->key.isCall ? 0 : 1;
      to.Add(p);
    }
  };
  pad(calls, puts);
  pad(puts, calls);
}

// Needs at least two rows and lists of equal length; FALSE can therefore also mean that there was
// too little to judge by.
BOOL COptionChainIndex::IsMonthAscending(const COptionMonthEntry* e) {
  if (!e || e->callRows.GetSize() != e->putRows.GetSize() || e->callRows.GetSize() < 2) return FALSE;
  for (INT_PTR i = 1; i < e->callRows.GetSize(); i++) {
    const COptionRow* a = RowAt(e->callRows, i - 1);
    const COptionRow* b = RowAt(e->callRows, i);
    if (!a || !b || std::atoi(b->key.strike) <= std::atoi(a->key.strike)) return FALSE;
  }
  return TRUE;
}

namespace {
void Renumber(CPtrArray& calls, CPtrArray& puts) {
  const INT_PTR n = std::min(calls.GetSize(), puts.GetSize());
  // A row's state becomes its index in the sorted list, shared by the call and the put beside it.
  // Placeholders are passed over.
  for (INT_PTR i = 0; i < n; i++)
    for (COptionRow* r : {RowAt(calls, i), RowAt(puts, i)})
      if (r && !IsPlaceholder(r)) r->state = static_cast<int>(i);
}
void SortList(CPtrArray& list, int (*cmp)(const void*, const void*)) {
  if (list.GetSize() > 1) std::qsort(list.GetData(), static_cast<size_t>(list.GetSize()), sizeof(void*), cmp);
}
}  // namespace

void COptionChainIndex::SortMonthEntry(COptionMonthEntry* e, BOOL bAscending) {
  if (!e) return;
  // Padding comes before sorting, so that new placeholders move to their strikes along with the
  // other rows.
  AlignRowLists(e->callRows, e->putRows, TRUE);
  // FALSE from IsMonthAscending does not prove a descending order, so the sorted mark must be set
  // as well before the sort is skipped.
  if (e->sorted && IsMonthAscending(e) == (bAscending ? TRUE : FALSE)) return;
  auto cmp = bAscending ? CompareStrikeAscending : CompareStrikeDescending;
  SortList(e->callRows, cmp);
  SortList(e->putRows, cmp);
  e->sorted = 1;
  Renumber(e->callRows, e->putRows);
}

void COptionChainIndex::SortStrikeEntry(COptionStrikeEntry* e) {
  if (!e) return;
  AlignRowLists(e->callRows, e->putRows, FALSE);
  if (!e->sorted) {
    SortList(e->callRows, CompareContractMonth);
    SortList(e->putRows, CompareContractMonth);
    e->sorted = 1;
  }
  // The rows are shared with the expiry entries, whose sort writes the same state field, so the
  // numbers are set again even if the order is unchanged.
  Renumber(e->callRows, e->putRows);
}

// Type 2 takes nIndex as a strike entry, and other types take it as an expiry entry. Returns null
// for an index out of range or when memory runs out; otherwise the caller receives a new chain.
COptionChain* COptionChainIndex::MakeChain(int nType, int nIndex) const {
  const CPtrArray* calls = nullptr;
  const CPtrArray* puts = nullptr;
  CString name;
  int top = 0;
  if (nType == 2) {
    if (nIndex < 0 || nIndex >= m_arrStrikes.GetSize()) return nullptr;
    auto* e = static_cast<COptionStrikeEntry*>(m_arrStrikes[nIndex]);
    calls = &e->callRows;
    puts = &e->putRows;
    name = e->strike;
    top = e->topRow;
  } else {
    if (nIndex < 0 || nIndex >= m_arrMonths.GetSize()) return nullptr;
    auto* e = static_cast<COptionMonthEntry*>(m_arrMonths[nIndex]);
    calls = &e->callRows;
    puts = &e->putRows;
    name = e->month;
    top = e->topRow;
  }
  auto* c = new (std::nothrow) COptionChain;
  if (!c) return nullptr;
  c->name = name;
  c->topRow = std::max(top, 0);
  // Only pointers are copied: later sorting or padding of the entry does not reach this chain, but
  // changes to a row do.
  c->callRows.Copy(*calls);
  c->putRows.Copy(*puts);
  return c;
}

// Returns the index of the call row whose strike is nearest to dPrice, or -1 for an empty chain.
// At 23040, the strikes 22900, 23000 and 23100 lie 140, 40 and 60 away, so row 1 is chosen.
int COptionChainIndex::FindAtTheMoneyRow(const COptionChain* pChain, double dPrice) {
  if (!pChain || pChain->callRows.GetSize() == 0) return -1;
  int best = 0;
  long long bestDist = 0;
  for (INT_PTR i = 0; i < pChain->callRows.GetSize(); i++) {
    const COptionRow* r = RowAt(pChain->callRows, i);
    if (!r) continue;
    const double s = std::atof(r->key.strike);
    if (s == -2147483648.0) continue;
    const long long dist = std::llabs(static_cast<long long>(dPrice - s));
    // Distances are cut to whole units, and the strict comparison keeps the earlier row on a tie.
    if (i == 0 || dist < bestDist) {
      best = static_cast<int>(i);
      bestDist = dist;
    }
  }
  return best;
}

// Gives the top row that puts nRow mid-page without scrolling past the end. With 40 rows and a
// page of 10, row 20 gives 15, while row 38 gives 33 at first and then 30, the last full page.
int COptionChainIndex::CenterTop(int nRow, int nPage, int nTotal) {
  int top = nRow - nPage / 2;
  if (nTotal - top < nPage) top = nTotal - nPage;
  // Rows near the start, or a list shorter than the page, would give a negative top.
  return std::max(top, 0);
}
