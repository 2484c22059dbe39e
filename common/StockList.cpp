/*
 * Holds an ordered list of symbols as entries it owns, loads them from a user list, the full
 * symbol table, an id text or given records, and tells whether they still match their source.
 * Setup picks the loader by the list's type and, on success, stores the id as asked and as
 * resolved; IsUpToDate starts from these two. Inserting, erasing and clearing entries keep the id
 * set m_ids in step, which Contains reads under its lock. MatchNotify resets the keys of entries
 * that a notice concerns. LookupSymbol and notices matched by id need a filled table, from
 * BuildTable or the caller.
 */
#include "StockList.h"

#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include "IStockMgr.h"
#include "ModeData.h"
#include "ZephAppBase.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

IMPLEMENT_DYNCREATE(CStockList, CObject)

namespace {

// The fields have a fixed size and may fill it without a terminator, so the length is bounded by
// the field.
CString TextOf(const char* p, size_t n) { return CString(p, static_cast<int>(strnlen(p, n))); }

// A colon marks a title row, which takes up a row in a user list but gets no entry here.
bool HasColon(const SymbolInfo& info) { return std::memchr(info.id, ':', strnlen(info.id, sizeof info.id)) != nullptr; }

bool HasDot(LPCSTR lpsz) { return lpsz && std::strchr(lpsz, '.') != nullptr; }

// Notices arrive as raw bytes; copying the value out avoids a misaligned read.
int16_t I16(const void* p, size_t at) {
  int16_t v;
  std::memcpy(&v, static_cast<const char*>(p) + at, sizeof v);
  return v;
}

}  // namespace

// ---- entries

CStockListEntry::CStockListEntry() { std::memset(&m_info, 0, sizeof m_info); }
CStockListEntry::~CStockListEntry() { delete m_pKey; }

// m_strID is the id without trailing spaces, and it is what searches, the id set and the table
// compare.
void CStockListEntry::SetInfo(const SymbolInfo& info) {
  m_info = info;
  char buf[kVeltQuoteIdLen + 1];
  FormatEntryID(m_info, buf, 0);
  m_strID = buf;
}

void CStockListEntry::SetKey(CStockKey* pKey) {
  // The entry owns its key. Setting the same pointer again must return here, or the entry would
  // keep a key it had just deleted. Null drops the key.
  if (pKey == m_pKey) return;
  delete m_pKey;
  m_pKey = pKey;
}

BOOL IsSameSymbolInfo(const SymbolInfo& a, const SymbolInfo& b) {
  // The texts are compared up to their terminators, so leftover bytes behind them do not count as
  // a change.
  return a.exchange == b.exchange && TextOf(a.id, sizeof a.id) == TextOf(b.id, sizeof b.id) &&
         TextOf(a.code, sizeof a.code) == TextOf(b.code, sizeof b.code) &&
         TextOf(a.name, sizeof a.name) == TextOf(b.name, sizeof b.name) && a.attr == b.attr;
}

// Writes the id without trailing spaces and returns its length; lpszBuf needs room for
// kMaxIDLength + 1 bytes. With bStrip the text is cut at its last dot: "1234.TW" becomes "1234"
// and the answer is 4.
int FormatEntryID(const SymbolInfo& info, LPSTR lpszBuf, int bStrip) {
  char id[CStockList::kMaxIDLength + 1];
  std::memcpy(id, info.id, CStockList::kMaxIDLength);
  id[CStockList::kMaxIDLength] = 0;
  size_t n = std::strlen(id);
  while (n > 0 && id[n - 1] == ' ') id[--n] = 0;
  if (bStrip) {
    if (char* dot = std::strrchr(id, '.')) {
      *dot = 0;
      n = static_cast<size_t>(dot - id);
    }
  }
  std::memcpy(lpszBuf, id, n + 1);
  return static_cast<int>(n);
}

// ---- the list

CStockList::CStockList() = default;

CStockList::~CStockList() {
  CStockList::Clear();
  if (m_hQuote) VeltRemoveQuote(m_hQuote, 1, 1);
}

int CStockList::Release() {
  // The count is kept in a local because the object may be gone when it is returned. An object
  // managed this way must come from new.
  const int n = --m_nRef;
  if (n <= 0) delete this;
  return n;
}

CString CStockList::GetName() const { return TextOf(m_info.szName, sizeof m_info.szName); }

void CStockList::Clear() {
  for (CStockListEntry* e : m_entries) delete e;
  m_entries.clear();
  m_titleRows.clear();
  // The lock covers the id set only. The entries and title rows have none, so callers must not
  // change them on one thread while another reads them.
  CReadWriteLockGuard g(m_lock, CReadWriteLockGuard::kWrite);
  m_ids.clear();
}

void CStockList::InsertID(const CString& strID) {
  CReadWriteLockGuard g(m_lock, CReadWriteLockGuard::kWrite);
  m_ids.insert(std::string(strID.GetString()));
}

void CStockList::EraseID(const CString& strID) {
  CReadWriteLockGuard g(m_lock, CReadWriteLockGuard::kWrite);
  // Removes at most one element, to match the one entry that goes.
  auto it = m_ids.find(std::string(strID.GetString()));
  if (it != m_ids.end()) m_ids.erase(it);
}

BOOL CStockList::Contains(const CString& strID) const {
  // The string is built before the lock is taken: no guard is used here, so an exception in
  // between would leave the lock held.
  const std::string id(strID.GetString());
  m_lock.LockRead();
  const BOOL found = m_ids.count(id) ? TRUE : FALSE;
  m_lock.UnlockRead();
  return found;
}

// Inserts before nAt; a negative index or one at or past the end appends. Answers 0 when memory
// runs out. If only the id set failed, the entry is already in the array and stays owned by it,
// since deleting it would leave a dangling pointer there.
int CStockList::InsertEntry(int nAt, const SymbolInfo& info, int nTag) {
  CStockListEntry* e = nullptr;
  try {
    e = new CStockListEntry;
    e->SetInfo(info);
    e->m_nTag = nTag;
    if (nAt < 0 || nAt >= GetCount())
      m_entries.push_back(e);
    else
      m_entries.insert(m_entries.begin() + nAt, e);
    InsertID(e->m_strID);
  } catch (const std::bad_alloc&) {
    // Not in the array: only the half-made entry goes.
    if (std::find(m_entries.begin(), m_entries.end(), e) == m_entries.end()) delete e;
    return 0;
  }
  return 1;
}

void CStockList::EraseEntry(int nIndex) {
  CStockListEntry* e = m_entries[static_cast<size_t>(nIndex)];
  // The id is read from the entry, so it must leave the set before the entry is deleted. Callers
  // check the index.
  if (e) EraseID(e->m_strID);
  delete e;
  m_entries.erase(m_entries.begin() + nIndex);
}

BOOL CStockList::Add(LPCSTR lpszID, int nTag) {
  const size_t n = lpszID ? std::strlen(lpszID) : 0;
  // An id that is too long is refused, not cut, because a shortened id could name another symbol.
  if (n == 0 || n > static_cast<size_t>(kMaxIDLength)) return FALSE;
  // The other fields stay zero. An exchange of 0 means not known, and MatchNotify then asks the
  // stock manager about the symbol.
  SymbolInfo info{};
  std::memcpy(info.id, lpszID, n);
  return InsertEntry(-1, info, nTag);
}

int CStockList::LoadFromRecords(const SymbolInfo* pRecords, int nCount) {
  // Loads all the records or none: a failure on the way clears the list again. A null pointer
  // gives an empty list and still answers 1.
  Clear();
  try {
    m_entries.reserve(static_cast<size_t>(std::max(nCount, 0)));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (int i = 0; i < nCount && pRecords; i++)
    if (!InsertEntry(-1, pRecords[i])) {
      Clear();
      return 0;
    }
  return 1;
}

int CStockList::LoadFromBenchmark(const BenchmarkRecord* pRecords, int nCount) {
  Clear();
  for (int i = 0; i < nCount && pRecords; i++)
    if (!InsertEntry(-1, pRecords[i].info, pRecords[i].nValue)) {
      Clear();
      return 0;
    }
  return 1;
}

// ---- entry access

int CStockList::GetSymbolIDBuf(int nIndex, LPSTR lpszBuf, int bStrip) const {
  if (!lpszBuf) return 0;
  lpszBuf[0] = 0;
  const SymbolInfo* info = GetSymbolInfo(nIndex);
  if (!info) return 0;
  const size_t stored = strnlen(info->id, sizeof info->id);
  // An id that is empty or too long answers 0 and leaves the buffer as an empty string.
  if (stored < 1 || stored > static_cast<size_t>(kMaxIDLength)) return 0;
  return FormatEntryID(*info, lpszBuf, bStrip);
}

BOOL CStockList::GetSymbolID(int nIndex, CString& strID, int bStrip) const {
  char buf[128];
  const int n = GetSymbolIDBuf(nIndex, buf, bStrip);
  strID = n > 0 ? buf : "";
  return n > 0;
}

LPCSTR CStockList::GetSymbolIDText(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount() || !m_entries[static_cast<size_t>(nIndex)]) return nullptr;
  // The pointer leads into the entry's own string and holds only until that entry is changed or
  // erased.
  return m_entries[static_cast<size_t>(nIndex)]->m_strID.GetString();
}

const SymbolInfo* CStockList::GetSymbolInfo(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount() || !m_entries[static_cast<size_t>(nIndex)]) return nullptr;
  return &m_entries[static_cast<size_t>(nIndex)]->m_info;
}

BOOL CStockList::GetSecondCodeBuf(int nIndex, LPSTR lpszBuf) const {
  const SymbolInfo* info = GetSymbolInfo(nIndex);
  if (!info || !lpszBuf) return FALSE;
  const size_t n = strnlen(info->code, sizeof info->code);
  // A code longer than 19 characters is refused, so a buffer of 20 bytes is enough.
  if (n < 1 || n > 19) return FALSE;
  std::memcpy(lpszBuf, info->code, n);
  lpszBuf[n] = 0;
  return TRUE;
}

int CStockList::GetNameBuf(int nIndex, LPSTR lpszBuf) const {
  const SymbolInfo* info = GetSymbolInfo(nIndex);
  if (!info || !lpszBuf) return 0;
  const size_t stored = strnlen(info->name, sizeof info->name);
  // The buffer needs 49 bytes. Trailing spaces are cut afterwards, so a name made only of spaces
  // answers 0.
  if (stored < 1 || stored > 48) return 0;
  size_t n = std::min<size_t>(stored, 48);
  std::memcpy(lpszBuf, info->name, n);
  lpszBuf[n] = 0;
  while (n > 0 && lpszBuf[n - 1] == ' ') lpszBuf[--n] = 0;
  return static_cast<int>(n);
}

CStockKey* CStockList::GetStockKey(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount() || !m_entries[static_cast<size_t>(nIndex)]) return nullptr;
  return m_entries[static_cast<size_t>(nIndex)]->m_pKey;
}

int CStockList::GetEntryTag(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount() || !m_entries[static_cast<size_t>(nIndex)]) return 0;
  return m_entries[static_cast<size_t>(nIndex)]->m_nTag;
}

void CStockList::SetEntryTag(int nIndex, int nTag) {
  if (nIndex >= 0 && nIndex < GetCount() && m_entries[static_cast<size_t>(nIndex)])
    m_entries[static_cast<size_t>(nIndex)]->m_nTag = nTag;
}

BOOL CStockList::FindSymbol(const CString& strID, int& nIndex) const {
  // Goes through the entries in order, so of equal ids the first one is found, and ids without a
  // dot are found too.
  for (int i = 0; i < GetCount(); i++)
    if (m_entries[static_cast<size_t>(i)] && m_entries[static_cast<size_t>(i)]->m_strID == strID) {
      nIndex = i;
      return TRUE;
    }
  nIndex = -1;
  return FALSE;
}

BOOL CStockList::LookupSymbol(const CString& strID, int& nIndex) const {
  if (m_table.Lookup(strID, nIndex)) return TRUE;
  nIndex = -1;
  return FALSE;
}

// Only ids with a dot enter the table, so LookupSymbol misses the others although FindSymbol finds
// them.
void CStockList::BuildTable() {
  for (int i = 0; i < GetCount(); i++)
    if (LPCSTR id = GetSymbolIDText(i); HasDot(id)) m_table.Add(id, i);
}

BOOL CStockList::GetListSymbolIDs(CString& strOut) const {
  strOut.Empty();
  const int type = m_requestedID.GetType();
  if (!m_pListMgr || (type != 0 && type != 1 && type != 6)) return FALSE;
  CStringArray ids;
  if (!m_pListMgr->GetSymbolListIDs(type, m_requestedID.GetID(), strOut, &ids)) return FALSE;
  return TRUE;
}

void CStockList::ForwardNotify(int nKind, const void* pRecord) {
  for (CStockListEntry* e : m_entries)
    if (e && e->m_pKey && e->m_pKey->IsQuoteValid()) e->m_pKey->OnOtherKeyVeltSDataNotify(nKind, pRecord);
}

// ---- building

int CStockList::Fallback(CListID* pID, int* pRetry) {
  // Drops what a failed loader has left behind. Setup has set *pRetry to 0, so a 1 there tells the
  // caller that the answer came from the owner and not from loading the list that was asked for.
  Clear();
  const int answer = m_pOwner && pID ? m_pOwner->GetFirstGroupListID(m_pListMgr, pID, 1) : 0;
  if (answer && pRetry) *pRetry = 1;
  return answer;
}

// The return value says whether the manager could be read, not whether the list exists: an unknown
// list answers 1 with nFound at -1, so callers test both.
int CStockList::FindUserList(const CString& strID, int nKind, int& nFound) {
  nFound = -1;
  const int count = m_pListMgr->GetZephSymbolListCount(nKind);
  for (int i = 0; i < count; i++) {
    ZephSymbolListInfo info{};
    if (!m_pListMgr->GetZephSymbolListInfo(i, &info, nKind)) return 0;
    if (strID == TextOf(info.szID, sizeof info.szID)) {
      nFound = i;
      return 1;
    }
  }
  return 1;
}

int CStockList::Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int nStrict) {
  m_pOwner = pOwner;
  m_pListMgr = pMgr;
  if (pRetry) *pRetry = 0;
  Clear();
  if (!pID || !pMgr) return Fallback(pID, pRetry);
  int type = pID->GetType();
  CString text = pID->GetID();
  CListID resolved = *pID;
  // The default list is looked up by its index and then loaded as a list of type 1. The resolved
  // id names that list, which lets IsUpToDate notice later that another one has become the
  // default.
  if (type == 0) {
    const int idx = pMgr->GetDefaultListIdx();
    ZephSymbolListInfo info{};
    if (idx < 0 || !pMgr->GetZephSymbolListInfo(idx, &info, 1)) return Fallback(pID, pRetry);
    text = TextOf(info.szID, sizeof info.szID);
    type = 1;
  }
  switch (type) {
    case 1: {
      int found = -1;
      if (!FindUserList(text, 1, found) || found < 0 || !LoadUserList(found, 1)) return Fallback(pID, pRetry);
      pID->SetNameAndList(*pMgr);
      resolved.SetData(1, TextOf(m_info.szID, 36), 1);
      break;
    }
    case 4:
      if (!LoadAllSymbols()) return Fallback(pID, pRetry);
      resolved.SetData(4, "", 1);
      break;
    case 5:
      if (!LoadIdText(text)) return Fallback(pID, pRetry);
      break;
    case 6: {
      int found = -1;
      if (!FindUserList(text, 6, found) || (found < 0 && nStrict)) return Fallback(pID, pRetry);
      // Without nStrict a missing list of type 6 is accepted as an empty one. The index is then
      // the count itself, say 3 of 3 lists, which LoadUserList refuses by its range check; Clear
      // follows and Setup still succeeds.
      const int idx = found >= 0 ? found : pMgr->GetZephSymbolListCount(6);
      if (!LoadUserList(idx, 6)) {
        if (nStrict) return Fallback(pID, pRetry);
        Clear();
      }
      resolved.SetData(6, TextOf(m_info.szID, 36), 1);
      break;
    }
    default:
      return Fallback(pID, pRetry);
  }
  // Reached only after a successful load; a fallback leaves both ids as they were.
  m_requestedID = *pID;
  m_listID = resolved;
  return 1;
}

// Appends to the entries, so the list must be empty before, as Setup makes it. On failure the rows
// read so far remain and the caller has to clear them.
int CStockList::LoadUserList(int nIndex, int nKind) {
  if (!m_pListMgr || nIndex < 0 || nIndex >= m_pListMgr->GetZephSymbolListCount(nKind)) return 0;
  ZephSymbolListInfo info{};
  if (!m_pListMgr->GetZephSymbolListInfo(nIndex, &info, nKind)) return 0;
  const CString listID = TextOf(info.szID, sizeof info.szID);
  const int rows = m_pListMgr->GetZephSymbolCount(listID, nKind);
  CString joined;
  CStringArray ids;
  m_pListMgr->GetSymbolListIDs(nKind, listID, joined, &ids);
  // Titles get no entry, so 10 rows with 2 titles reserve 8.
  int titles = 0;
  for (INT_PTR i = 0; i < ids.GetSize(); i++)
    if (ids[i].Find(':') >= 0) titles++;
  try {
    m_entries.reserve(static_cast<size_t>(std::max(rows - titles, 0)));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  m_titleRows.clear();
  for (int i = 0; i < rows; i++) {
    SymbolInfo rec{};
    if (!m_pListMgr->GetZephSymbolInfo(listID, i, &rec, nKind)) return 0;
    if (HasColon(rec)) {
      // The rows and the id texts come from separate calls, so the index is checked against the
      // second one too. A title is kept with its row number and without its colon: "Metals:" in
      // row 3 becomes 3 and "Metals".
      if (i < ids.GetSize()) {
        CString t = ids[i];
        const int at = t.Find(':');
        t.Delete(at, 1);
        m_titleRows.emplace_back(i, t);
      }
    } else if (!InsertEntry(-1, rec)) {
      return 0;
    }
  }
  // Set last, so a load that fails keeps the former id and name.
  m_info = info;
  return 1;
}

int CStockList::LoadAllSymbols() {
  SymbolInfo* recs = nullptr;
  int count = 0;
  if (!m_pListMgr || !m_pListMgr->GetSymbolInfos(-1, -1, &recs, &count)) return 0;
  // The array now belongs to this function and is freed on each way out, also when an insert
  // fails.
  std::unique_ptr<SymbolInfo[]> owned(recs);
  const CString name(MAKEINTRESOURCE(46003));
  std::memset(m_info.szName, 0, sizeof m_info.szName);
  // Copies at most one byte less than the field holds; after the memset the name is therefore
  // terminated.
  std::memcpy(m_info.szName, name.GetString(), std::min<size_t>(name.GetLength(), sizeof m_info.szName - 1));
  m_titleRows.clear();
  for (int i = 0; i < count; i++)
    if (!HasColon(recs[i]) && !InsertEntry(-1, recs[i])) return 0;
  return 1;
}

int CStockList::LoadIdText(const CString& strText) {
  // An empty text is a valid, empty list, so the service is not asked.
  if (strText.IsEmpty()) return 1;
  BaseAttr* recs = nullptr;
  int count = 0;
  if (!VeltGetBaseAttrs(strText, &recs, &count, 1)) return 0;
  std::unique_ptr<BaseAttr[]> owned(recs);
  m_titleRows.clear();
  for (int i = 0; i < count; i++)
    if (!InsertEntry(-1, recs[i].info)) return 0;
  return 1;
}

void CStockList::ReloadTitleRows() {
  m_titleRows.clear();
  if (!m_pListMgr) return;
  const CString listID = TextOf(m_info.szID, sizeof m_info.szID);
  const int kind = m_requestedID.GetType() == 6 ? 6 : 1;
  const int rows = m_pListMgr->GetZephSymbolCount(listID, kind);
  for (int i = 0; i < rows; i++) {
    SymbolInfo rec{};
    if (m_pListMgr->GetZephSymbolInfo(listID, i, &rec, kind) && HasColon(rec))
      m_titleRows.emplace_back(i, TextOf(rec.id, sizeof rec.id));
  }
}

// ---- up to date

int CStockList::IsUpToDate() {
  if (!m_pListMgr) return 0;
  const CString text = m_listID.GetID();
  int type = m_requestedID.GetType();
  if (type == 0) {
    const int idx = m_pListMgr->GetDefaultListIdx();
    ZephSymbolListInfo info{};
    if (idx < 0 || !m_pListMgr->GetZephSymbolListInfo(idx, &info, 1)) return 0;
    // If the default is now another list, or has a new name, the loaded one is out of date.
    // Otherwise the check goes on as for type 1, with the id resolved at loading.
    if (TextOf(info.szID, sizeof info.szID).CompareNoCase(text) != 0 ||
        TextOf(info.szName, sizeof info.szName).CompareNoCase(GetName()) != 0)
      return 0;
    type = 1;
  }
  switch (type) {
    case 1:
    case 6: {
      int found = -1;
      if (!FindUserList(text, type, found) || found < 0) return 0;
      ZephSymbolListInfo info{};
      if (!m_pListMgr->GetZephSymbolListInfo(found, &info, type) ||
          TextOf(info.szName, sizeof info.szName) != GetName())
        return 0;
      return IsUserListUpToDate(found, type);
    }
    case 4:
      return IsAllSymbolsUpToDate();
    case 5:
      return IsIdTextUpToDate(text);
    default:
      return 0;
  }
}

int CStockList::IsUserListUpToDate(int nIndex, int nKind) {
  ZephSymbolListInfo info{};
  if (!m_pListMgr->GetZephSymbolListInfo(nIndex, &info, nKind)) return 0;
  const CString listID = TextOf(info.szID, sizeof info.szID);
  CString joined;
  CStringArray ids;
  m_pListMgr->GetSymbolListIDs(nKind, listID, joined, &ids);
  // Each source row must be either a known title or an entry. This count also catches rows removed
  // at the end, which the loop below would not reach.
  if (ids.GetSize() != static_cast<INT_PTR>(m_titleRows.size() + m_entries.size())) return 0;
  size_t title = 0, entry = 0;
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    SymbolInfo rec{};
    if (!m_pListMgr->GetZephSymbolInfo(listID, static_cast<int>(i), &rec, nKind)) return 0;
    if (HasColon(rec)) {
      // Titles must stand in the same rows as before. With titles in rows 0 and 3 of five, rows 1,
      // 2 and 4 are compared with entries 0, 1 and 2.
      if (title >= m_titleRows.size() || m_titleRows[title].first != i) return 0;
      CString t = ids[i];
      const int at = t.ReverseFind(':');
      if (at >= 0) t.Delete(at, 1);
      if (t.CompareNoCase(m_titleRows[title].second) != 0) {
        ReloadTitleRows();
        return 0;
      }
      title++;
    } else {
      if (entry >= m_entries.size() || !m_entries[entry] || !IsSameSymbolInfo(rec, m_entries[entry]->m_info))
        return 0;
      entry++;
    }
  }
  return 1;
}

int CStockList::IsAllSymbolsUpToDate() {
  SymbolInfo* recs = nullptr;
  int count = 0;
  if (!m_pListMgr->GetSymbolInfos(-1, -1, &recs, &count)) return 0;
  std::unique_ptr<SymbolInfo[]> owned(recs);
  const size_t filled = static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](auto* e) { return e; }));
  size_t at = 0;
  for (int i = 0; i < count; i++) {
    if (HasColon(recs[i])) continue;
    if (at >= m_entries.size() || !m_entries[at] || !IsSameSymbolInfo(recs[i], m_entries[at]->m_info)) return 0;
    at++;
  }
  // Entries left over mean that symbols have gone from the end of the table.
  return at == filled ? 1 : 0;
}

int CStockList::IsIdTextUpToDate(const CString& strText) {
  BaseAttr* recs = nullptr;
  int count = 0;
  if (!VeltGetBaseAttrs(strText, &recs, &count, 1)) return 0;
  std::unique_ptr<BaseAttr[]> owned(recs);
  // The comparison goes by position, so the same symbols in another order also count as a change.
  if (count != GetCount()) return 0;
  for (int i = 0; i < count; i++)
    if (!m_entries[static_cast<size_t>(i)] || !IsSameSymbolInfo(recs[i].info, m_entries[static_cast<size_t>(i)]->m_info))
      return 0;
  return 1;
}

// ---- notices

int CStockList::MatchNotify(int nKind, const void* pRecord, std::vector<int>* pIndices, CStockTable* pTable) {
  CStockTable& table = pTable ? *pTable : m_table;
  if (!pRecord) return 0;
  switch (nKind) {
    case 1: {
      const int16_t exch = I16(pRecord, 0);
      // A list made from records has no owner: the process's stock manager answers.
      const ModeDataHooks& hooks = GetModeDataHooks();
      IStockMgr* owner = m_pOwner ? m_pOwner : hooks.fnStockMgr ? hooks.fnStockMgr() : nullptr;
      int answer = 0;
      for (CStockListEntry* e : m_entries) {
        if (!e) continue;
        // A notice of kind 1 names an exchange and hits each entry of it. Entries whose exchange
        // is 0 are hit when the owner's look-up gives a value above 0.
        bool reset = e->m_info.exchange == exch;
        if (!reset && e->m_info.exchange == 0 && owner) {
          int v = 0;
          reset = owner->LookUpSymbolInt(112, e->m_strID, "", v) && v > 0;
        }
        if (!reset) continue;
        // The key is dropped even if the table does not hold the symbol; only the answer depends
        // on the table.
        e->SetKey(nullptr);
        std::vector<int> local;
        if (table.CollectIndices(e->m_strID, pIndices ? *pIndices : local)) answer = 1;
      }
      return answer;
    }
    case 2: {
      int32_t n;
      std::memcpy(&n, pRecord, sizeof n);
      // The record starts with a count of 1 to 10, followed by that many ids of 19 bytes from byte
      // 4, so the third begins at 4 + 2 * 19 = 42. Ten of them end at byte 194, before the
      // exchange at 196. Another count is refused, which keeps the reads inside the id block.
      if (n < 1 || n > 10) return 0;
      const int16_t exch = I16(pRecord, 196);
      const char* ids = static_cast<const char*>(pRecord) + 4;
      CString joined;
      std::vector<int> reset;
      int answer = 0;
      for (int i = 0; i < GetCount(); i++) {
        CStockListEntry* e = m_entries[static_cast<size_t>(i)];
        if (!e || e->m_info.exchange != exch) continue;
        const int m = e->m_strID.GetLength();
        bool hit = false;
        for (int k = 0; k < n && !hit; k++) {
          CString rid(ids + 19 * k, static_cast<int>(strnlen(ids + 19 * k, 19)));
          rid.TrimRight();
          // The entry's id only has to be the start of the notice's id, so 1234 is hit by 1234.TW.
          // An entry with an empty id would match everything and is left out.
          hit = m > 0 && rid.GetLength() >= m && std::memcmp(rid.GetString(), e->m_strID.GetString(), m) == 0;
        }
        if (!hit) continue;
        e->SetKey(nullptr);
        // The ids and the indices must grow together: RefreshEntryAttrs pairs the service's
        // answers with the entries by position.
        joined += e->m_strID;
        joined += ',';
        reset.push_back(i);
        std::vector<int> local;
        if (table.CollectIndices(e->m_strID, pIndices ? *pIndices : local)) answer = 1;
      }
      // Asks once for all entries hit, after the loop, instead of once for each.
      RefreshEntryAttrs(joined, reset);
      return answer;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
      char id[kMaxIDLength + 1];
      std::memcpy(id, pRecord, kMaxIDLength);
      id[kMaxIDLength] = 0;
      int first = 0;
      if (!table.Lookup(id, first)) return 0;
      if (pIndices) table.CollectIndices(id, *pIndices);
      // The first index goes above the low 16 bits and a 1 into them, so index 0 still differs
      // from no match: index 0 gives 1 and index 3 gives 196609.
      return first * 65536 + 1;
    }
    case 13:
    case 14: {
      const int16_t cat = I16(pRecord, 0);
      const int type = m_requestedID.GetType();
      // Requests of type 2 expect category 1, those of type 3 expect 3 and the others 0. Kind 13
      // needs no more than the category; kind 14 also compares the name behind it with the
      // requested id up to its first comma.
      const int want = type == 2 ? 1 : type == 3 ? 3 : 0;
      if (cat != want) return 0;
      if (nKind == 13) return 1;
      const CString name = TextOf(static_cast<const char*>(pRecord) + 2, kVeltNotifySize - 2);
      CString head = m_requestedID.GetID();
      const int comma = head.Find(',');
      if (comma >= 0) head = head.Left(comma);
      return head == name ? 1 : 0;
    }
    default:
      return 0;
  }
}

void CStockList::RefreshEntryAttrs(const CString& strIDs, const std::vector<int>& indices) {
  if (indices.empty() || strIDs.IsEmpty()) return;
  BaseAttr* recs = nullptr;
  int count = 0;
  if (!VeltGetBaseAttrs(strIDs, &recs, &count, 1)) return;
  std::unique_ptr<BaseAttr[]> owned(recs);
  // The answers carry over by position only, so with a different count nothing is changed.
  if (count != static_cast<int>(indices.size())) return;
  std::unique_ptr<CStockKey> spare;
  for (size_t b = 0; b < indices.size(); b++) {
    CStockListEntry* e = m_entries[static_cast<size_t>(indices[b])];
    const SymbolInfo& r = recs[b].info;
    if (r.name[0]) {
      e->SetInfo(r);
    } else {
      // An answer without a name keeps the entry's id and takes over just the exchange, code, name
      // and attribute.
      SymbolInfo keep = e->m_info;
      keep.exchange = r.exchange;
      std::memcpy(keep.code, r.code, sizeof keep.code);
      std::memcpy(keep.name, r.name, sizeof keep.name);
      keep.attr = r.attr;
      e->SetInfo(keep);
    }
    // A key whose Setup fails is kept and tried for the next entry. One that succeeds passes to
    // its entry, and a new one is made when needed.
    if (!spare) spare.reset(new (std::nothrow) CStockKey);
    if (spare && spare->Setup(e->m_strID, 0, &recs[b], g_strAppId, 1, false)) e->SetKey(spare.release());
  }
}

// ---- user-list edits (a user list by its resolved id: the user's default
// list, asked for as type 0, is edited as the type-1 list it read)

BOOL CStockList::InsertSymbol(const CString& strListID, int nRow, int nIndex, const CString& strSymbol, int bBefore) {
  // The manager's list is changed first, and the entry is then built from the record read back.
  // nRow counts the manager's rows with titles, while nIndex counts entries only.
  if (!m_pListMgr || !m_pListMgr->InsertSymbolList(strListID, nRow, strSymbol, bBefore)) return FALSE;
  ReloadTitleRows();
  // Inserting after a symbol puts the new one a place further on: after row 4 and index 2 it is
  // read from row 5 and goes to index 3. An empty list has nothing to go after, so both stay.
  if (!bBefore && GetCount() > 0) {
    nRow++;
    nIndex++;
  }
  SymbolInfo rec{};
  if (!m_pListMgr->GetZephSymbolInfo(strListID, nRow, &rec, 1)) return FALSE;
  return InsertEntry(std::clamp(nIndex, 0, GetCount()) == GetCount() ? -1 : nIndex, rec);
}

BOOL CStockList::ReplaceSymbol(const CString& strListID, int nRow, int nIndex, const CString& strSymbol) {
  if (!m_pListMgr || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  if (!m_pListMgr->ReplaceSymbolList(strListID, nRow, strSymbol)) return FALSE;
  // The entry is built anew, so the old one's key and tag do not carry over.
  EraseEntry(nIndex);
  SymbolInfo rec{};
  if (!m_pListMgr->GetZephSymbolInfo(strListID, nRow, &rec, 1)) return FALSE;
  return InsertEntry(nIndex, rec);
}

BOOL CStockList::SwapSymbols(const CString& strListID, int nRow1, int nRow2, int nIndex1, int nIndex2) {
  const int n = GetCount();
  if (!m_pListMgr || m_listID.GetType() != 1 || n == 0 || nIndex1 < 0 || nIndex1 >= n || nIndex2 < 0 ||
      nIndex2 >= n || nIndex1 == nIndex2)
    return FALSE;
  if (!m_pListMgr->SwapSymbolList(strListID, nRow1, nRow2)) return FALSE;
  // Only the pointers change places, so keys and tags move with their symbols and the id set needs
  // no update.
  std::swap(m_entries[static_cast<size_t>(nIndex1)], m_entries[static_cast<size_t>(nIndex2)]);
  return TRUE;
}

BOOL CStockList::DeleteSymbol(const CString& strListID, int nRow, int nIndex) {
  if (!m_pListMgr || m_listID.GetType() != 1 || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  if (!m_pListMgr->DeleteSymbolList(strListID, nRow)) return FALSE;
  // Titles below the deleted row have moved up by one, so their row numbers are read again.
  ReloadTitleRows();
  EraseEntry(nIndex);
  return TRUE;
}

// The edits above do not save by themselves; the caller has to ask for it here.
int CStockList::SaveSymbolLists() { return m_pListMgr && m_pListMgr->SaveSymbolList() ? 1 : 0; }
