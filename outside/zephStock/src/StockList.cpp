/*
 * Keeps an ordered list of symbol ids with marks, and beside it a count per upper-case id that
 * answers membership questions without a scan. Edits go to the list manager first and are repeated
 * on the local rows once it has accepted them, so rows and counts must change together under the
 * symbol lock. Quote keys live in a pool that is created on the first request; until then key
 * lookups give null. Incoming records are matched to rows by id and passed on to the pooled key.
 */
#include "StockList.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

#include "VeltSim.h"
#include "ZephSymbolListMgr.h"
#include "zephStock.h"

CStockList::CStockList() = default;
CStockList::~CStockList() = default;

int CStockList::Release() {
  // The count is copied to a local because the object may be gone when it is returned. After a
  // result of 0 or less the caller must not touch the list.
  const int n = --m_nRef;
  if (n <= 0) delete this;
  return n;
}

// The pointer refers to the entry's own string, so it holds only until that entry is changed or
// removed.
LPCSTR CStockList::GetSymbolIDText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_entries[static_cast<size_t>(nIndex)].strID.GetString() : nullptr;
}

// Counts just the keys newly added with a subscription. Ids already pooled are skipped, so rows
// "A", "B", "a" give 2, and an immediate second call gives 0 without piling up references.
int CStockList::RequestQuotes(int) {
  if (!m_pool) m_pool = std::make_unique<CStockkeyPoolMgr>();
  int n = 0;
  for (const Entry& e : m_entries)
    if (!m_pool->GetPoolStockKey(e.strID) && m_pool->AddPoolStockKey(e.strID, 0, 1)) n++;
  return n;
}

// Works like RequestQuotes for chosen rows. An index outside the list yields a null id and is
// skipped.
int CStockList::AddSymbolsFromList(const CUIntArray& indexes, int) {
  if (!m_pool) m_pool = std::make_unique<CStockkeyPoolMgr>();
  int n = 0;
  for (INT_PTR i = 0; i < indexes.GetSize(); i++) {
    const LPCSTR id = GetSymbolIDText(static_cast<int>(indexes[i]));
    if (id && !m_pool->GetPoolStockKey(id) && m_pool->AddPoolStockKey(id, 0, 1)) n++;
  }
  return n;
}

CStockKey* CStockList::GetStockKey(int nIndex) const {
  const LPCSTR id = GetSymbolIDText(nIndex);
  return id && m_pool ? m_pool->GetPoolStockKey(id) : nullptr;
}

// Kinds 1, 2, 11, 13 and 14 report a change without looking at the record. Kinds 3 to 6 need a
// record that starts with the symbol id, and report a change only if a row matches.
int CStockList::OnDataNotify(int nKind, const void* pRecord, std::vector<int>* pChanged,
                             const CStockIndexTable* pTable) {
  switch (nKind) {
    case 1:
    case 2:
    case 11:
    case 13:
    case 14:
      return 1;
    case 3:
    case 4:
    case 5:
    case 6:
      break;
    default:
      return 0;
  }
  if (!pRecord) return 0;
  char id[kMaxIDLength + 1];
  std::memcpy(id, pRecord, kMaxIDLength);
  // An id that fills the whole field has no terminator in the record, so one is added here.
  id[kMaxIDLength] = 0;
  if (!id[0]) return 0;
  std::vector<int> local;
  std::vector<int>& out = pChanged ? *pChanged : local;
  // Rows are appended to pChanged, which may already hold some from earlier records; comparing
  // sizes tells whether this record added any.
  const size_t before = out.size();
  if (pTable) {
    pTable->FindIndexes(id, out);
  } else {
    for (int i = 0; i < GetCount(); i++)
      if (m_entries[static_cast<size_t>(i)].strID.CompareNoCase(id) == 0) out.push_back(i);
  }
  if (m_pool)
    if (CStockKey* k = m_pool->GetPoolStockKey(id)) k->OnVeltSDataNotify(nKind, pRecord);
  return out.size() > before ? 1 : 0;
}

BOOL CStockList::GetFieldTexts(int nField, CStringArray& out) {
  out.RemoveAll();
  // Field 159: the entry's underlying symbol, which the quote board's
  // reference list is built from.
  if (nField != 159) return FALSE;
  // Holding the shared pointer keeps the market alive while symbols found in it are read.
  std::shared_ptr<sim::Market> market = VeltAttachedMarket();
  for (const Entry& e : m_entries) {
    const sim::Symbol* s = market ? market->GetUniverse().FindSymbol(e.strID.GetString()) : nullptr;
    // Each entry gets a text, "--" if nothing is known, so positions in out match the rows.
    out.Add(s && !s->underlying.empty() ? CString(s->underlying.c_str()) : CString("--"));
  }
  return TRUE;
}

// Duplicates are allowed and counted. The length limit matters later: GetSymbolIDList sizes its
// buffer by it.
BOOL CStockList::Add(LPCSTR lpszID, int nMark) {
  const size_t n = lpszID ? std::strlen(lpszID) : 0;
  if (n == 0 || n > static_cast<size_t>(kMaxIDLength)) return FALSE;
  std::unique_lock lock(m_lockSymbols);
  m_entries.push_back({lpszID, nMark});
  CountSymbol(lpszID, 1);
  return TRUE;
}

BOOL CStockList::Reload() {
  if (!m_pListMgr) return FALSE;
  CStringArray ids;
  // The ids are fetched before the old rows are cleared, so a failed fetch leaves the list as it
  // was.
  if (!m_pListMgr->GetSymbolListIDs(m_listID, ids)) return FALSE;
  RemoveAll();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) Add(ids[i]);
  return TRUE;
}

void CStockList::RemoveAll() {
  std::unique_lock lock(m_lockSymbols);
  m_entries.clear();
  m_symbols.clear();
}

// The caller must hold the lock exclusively. With rows "abc" and "ABC" the key "ABC" counts 2;
// removing one leaves 1 and HasSymbol stays true, removing the other erases the key.
void CStockList::CountSymbol(const CString& strID, int nDelta) {
  CString key = strID;
  key.MakeUpper();
  const std::string k(key.GetString());
  const int n = (m_symbols[k] += nDelta);
  if (n <= 0) m_symbols.erase(k);
}

BOOL CStockList::HasSymbol(LPCSTR lpszSymbol) const {
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  CString key = lpszSymbol;
  key.MakeUpper();
  std::shared_lock lock(m_lockSymbols);
  return m_symbols.count(std::string(key.GetString())) ? TRUE : FALSE;
}

BOOL CStockList::IsEditable(LPCSTR lpszListID) const {
  return m_pListMgr && lpszListID && *lpszListID && m_listID.GetType() == 1;
}

namespace {

// Applies the same limits as Add, because inserting and replacing write to the rows without going
// through it.
bool IsEntryID(LPCSTR lpszID) {
  const size_t n = lpszID ? std::strlen(lpszID) : 0;
  return n > 0 && n <= static_cast<size_t>(CStockList::kMaxIDLength);
}

}  // namespace

// nPos is the row in the stored list and nIndex the row here; they are passed separately and may
// differ.
BOOL CStockList::RemoveSymbolAt(LPCSTR lpszListID, int nPos, int nIndex) {
  if (!IsEditable(lpszListID) || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  if (!m_pListMgr->DeleteSymbolList(lpszListID, nPos)) return FALSE;
  std::unique_lock lock(m_lockSymbols);
  // Must come before the erase, as it reads the id from the entry.
  CountSymbol(m_entries[static_cast<size_t>(nIndex)].strID, -1);
  m_entries.erase(m_entries.begin() + nIndex);
  return TRUE;
}

BOOL CStockList::InsertSymbolAt(LPCSTR lpszListID, int nPos, int nIndex, LPCSTR lpszSymbol, BOOL bBefore) {
  if (!IsEditable(lpszListID) || !IsEntryID(lpszSymbol)) return FALSE;
  const int n = GetCount();
  // An empty list has no row to refer to, so only index 0 is accepted there.
  if (n == 0 ? nIndex != 0 : (nIndex < 0 || nIndex >= n)) return FALSE;
  if (!m_pListMgr->InsertSymbolList(lpszListID, nPos, lpszSymbol, bBefore)) return FALSE;
  // With three rows and nIndex 1, inserting after gives step 1 and the new row 2; inserting before
  // gives row 1. In an empty list the step is 0 either way.
  const int step = n > 0 && !bBefore ? 1 : 0;
  // The entry is what the stored list now holds at that row.
  SymbolInfo info;
  if (!m_pListMgr->GetZephSymbolInfo(lpszListID, nPos + step, &info, 1)) return FALSE;
  std::unique_lock lock(m_lockSymbols);
  m_entries.insert(m_entries.begin() + nIndex + step, Entry{info.id, 0});
  CountSymbol(info.id, 1);
  return TRUE;
}

BOOL CStockList::ReplaceSymbolAt(LPCSTR lpszListID, int nPos, int nIndex, LPCSTR lpszSymbol) {
  if (!IsEditable(lpszListID) || !IsEntryID(lpszSymbol) || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  if (!m_pListMgr->ReplaceSymbolList(lpszListID, nPos, lpszSymbol)) return FALSE;
  std::unique_lock lock(m_lockSymbols);
  Entry& e = m_entries[static_cast<size_t>(nIndex)];
  // The old id is uncounted before the entry is overwritten. The new entry starts with mark 0,
  // whatever the old one had.
  CountSymbol(e.strID, -1);
  e = Entry{lpszSymbol, 0};
  CountSymbol(e.strID, 1);
  return TRUE;
}

BOOL CStockList::SwapSymbols(LPCSTR lpszListID, int nPos1, int nPos2, int nIndex1, int nIndex2) {
  const int n = GetCount();
  if (!IsEditable(lpszListID) || nIndex1 < 0 || nIndex1 >= n || nIndex2 < 0 || nIndex2 >= n || nIndex1 == nIndex2)
    return FALSE;
  if (!m_pListMgr->SwapSymbolList(lpszListID, nPos1, nPos2)) return FALSE;
  std::unique_lock lock(m_lockSymbols);
  // The same ids remain in the list, so the counts need no update.
  std::swap(m_entries[static_cast<size_t>(nIndex1)], m_entries[static_cast<size_t>(nIndex2)]);
  return TRUE;
}

int CStockList::SaveList() { return m_pListMgr && m_pListMgr->SaveSymbolList() ? 1 : 0; }

// Rows "A" and "BC" give "A,BC". The caller owns the array and frees it with delete[]; null means
// an empty list or no memory.
char* CStockList::GetSymbolIDList() const {
  if (m_entries.empty()) return nullptr;
  // Room for the longest id and a comma per row, plus the terminator.
  const size_t size = m_entries.size() * (kMaxIDLength + 1) + 1;
  char* out = new (std::nothrow) char[size];
  if (!out) return nullptr;
  size_t at = 0;
  for (size_t i = 0; i < m_entries.size(); i++) {
    const CString& id = m_entries[i].strID;
    if (i) out[at++] = ',';
    std::memcpy(out + at, id.GetString(), static_cast<size_t>(id.GetLength()));
    at += static_cast<size_t>(id.GetLength());
  }
  out[at] = 0;
  return out;
}

int CStockList::GetSymbolIDBuf(int nIndex, LPSTR lpszBuf, int) const {
  if (!lpszBuf || nIndex < 0 || nIndex >= GetCount()) return 0;
  const CString& id = m_entries[static_cast<size_t>(nIndex)].strID;
  std::memcpy(lpszBuf, id.GetString(), static_cast<size_t>(id.GetLength()) + 1);
  return id.GetLength();
}

BOOL CStockList::GetSymbolID(int nIndex, CString& strID) const {
  if (nIndex < 0 || nIndex >= GetCount()) {
    strID.Empty();
    return FALSE;
  }
  strID = m_entries[nIndex].strID;
  return TRUE;
}

// An index outside the list gives 0, which cannot be told from a row marked 0.
int CStockList::GetMark(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_entries[nIndex].nMark : 0;
}

// On success the caller takes over a new list, which is empty if the symbol has no related ids. On
// failure *ppList is null.
BOOL zephStockNewRelatedList(LPCSTR lpszID, int nRelation, CStockList** ppList) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  if (nRelation < 1 || nRelation > 7 || !lpszID) return FALSE;
  if (nRelation != 7) {
    static std::mutex m;
    static std::set<int> logged;
    std::lock_guard<std::mutex> g(m);
    // insert reports whether the number is new, so each relation from 1 to 6 is logged once per
    // run.
    if (logged.insert(nRelation).second)
      std::fprintf(stderr, "zephStock: the market data has no symbols of relation %d\n", nRelation);
    return FALSE;
  }
  std::shared_ptr<sim::Market> market = VeltAttachedMarket();
  const sim::Symbol* s = market ? market->GetUniverse().FindSymbol(lpszID) : nullptr;
  if (!s) return FALSE;
  auto* list = new CStockList;
  for (const std::string& id : s->related) list->Add(id.c_str(), 1);
  *ppList = list;
  return TRUE;
}
