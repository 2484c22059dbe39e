/*
 * Fills symbol lists from the group library: an ordinary group copies its members directly, a
 * special group reads them from the ticks of one key symbol. Setup accepts id type 2 or 3 for its
 * class and hands other ids to Fallback. A special list owns its key but keeps the key's id
 * separately, so Track can drop the key and make it again. Track and MatchNotify both bring the
 * members in line through Follow, which rebuilds only when TicksMatch fails.
 */
#include "SymbolLists.h"

#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include "IStockMgr.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CGroupList, CStockList)
IMPLEMENT_DYNCREATE(CSpecialList, CGroupList)

// ---- ordinary groups

int CGroupList::Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int) {
  m_pOwner = pOwner;
  m_pListMgr = pMgr;
  if (pRetry) *pRetry = 0;
  CStockList::Clear();
  if (pID && pID->GetType() == 2 && pMgr) {
    const CString text = pID->GetID();
    CString name;
    if (!pMgr->GetGroupName(1, text, name, 1)) {
      // A group the library no longer holds: an empty list, still set up.
      m_requestedID = m_listID = *pID;
      return 1;
    }
    m_strGroupName = name;
    CZephGroupHandle h;
    if (pMgr->GetGroupHandle(1, text, h, 1)) {
      // Only an id without a comma whose group has sub-groups is read as a top group; "G03"
      // without sub-groups still goes to LoadGroup.
      const bool top = text.Find(',') < 0 && pMgr->GetGroupCount(1, h) > 0;
      if (top ? LoadTopGroup(h) : LoadGroup(h)) {
        m_requestedID = m_listID = *pID;
        return 1;
      }
    }
  }
  return Fallback(pID, pRetry);
}

int CGroupList::LoadGroup(const CZephGroupHandle& hGroup) {
  CStockList::Clear();
  if (!m_pListMgr) return 0;
  const int n = m_pListMgr->GetGroupSymbolCount(hGroup);
  for (int i = 0; i < n; i++) {
    SymbolInfo rec{};
    // All or nothing: one unreadable or refused member empties the list, and the 0 sends Setup to
    // Fallback.
    if (!m_pListMgr->GetGroupSymbolInfo(hGroup, i, &rec) || !InsertEntry(-1, rec)) {
      CStockList::Clear();
      return 0;
    }
  }
  return 1;
}

int CGroupList::LoadTopGroup(const CZephGroupHandle& hGroup) {
  CStockList::Clear();
  GroupInfo info{};
  for (int j = 0, n = m_pListMgr->GetGroupCount(1, hGroup); j < n; j++) {
    CZephGroupHandle sub;
    if (!m_pListMgr->GetGroupInfo(1, hGroup, j, &info) || !m_pListMgr->GetGroupHandle(1, info.code, sub, 0)) continue;
    // Counted first, so a sub-group without members gets no title. If the first sub-group fills 3
    // entries, its title is at 0 and the next at 3 entries + 1 title = 4.
    const int members = m_pListMgr->GetGroupSymbolCount(sub);
    if (members <= 0) continue;
    // A title row's place counts the rows above it, title rows included.
    m_titleRows.emplace_back(GetCount() + static_cast<int>(m_titleRows.size()), CString(info.name));
    for (int k = 0; k < members; k++) {
      SymbolInfo rec{};
      // Unlike in LoadGroup, an unreadable member is skipped; only a refused insert empties the
      // list.
      if (m_pListMgr->GetGroupSymbolInfo(sub, k, &rec) && !InsertEntry(-1, rec)) {
        CStockList::Clear();
        return 0;
      }
    }
  }
  return 1;
}

// Compares by position, so the same members in another order count as a change.
int CGroupList::CompareGroup(const CZephGroupHandle& hGroup) const {
  if (!m_pListMgr || m_pListMgr->GetGroupSymbolCount(hGroup) != GetCount()) return 0;
  for (int i = 0; i < GetCount(); i++) {
    SymbolInfo rec{};
    const SymbolInfo* have = GetSymbolInfo(i);
    if (!m_pListMgr->GetGroupSymbolInfo(hGroup, i, &rec) || !have || !IsSameSymbolInfo(rec, *have)) return 0;
  }
  return 1;
}

int CGroupList::IsUpToDate() {
  if (m_listID.GetType() != 2 || !m_pListMgr) return 0;
  const CString text = m_listID.GetID();
  CString name;
  CZephGroupHandle h;
  if (!m_pListMgr->GetGroupName(1, text, name, 1) || name != m_strGroupName ||
      !m_pListMgr->GetGroupHandle(1, text, h, 1))
    return 0;
  if (text.Find(',') < 0 && m_pListMgr->GetGroupCount(1, h) > 0) {
    // A top-level group: read again and compare the members in order.
    CGroupList fresh;
    // LoadTopGroup uses the manager without a null check, so it must be set first.
    fresh.m_pListMgr = m_pListMgr;
    if (!fresh.LoadTopGroup(h) || fresh.GetCount() != GetCount()) return 0;
    for (int i = 0; i < GetCount(); i++)
      if (!IsSameSymbolInfo(*fresh.GetSymbolInfo(i), *GetSymbolInfo(i))) return 0;
    return 1;
  }
  return CompareGroup(h);
}

// ---- special groups

CSpecialList::~CSpecialList() { delete m_pSpecialKey; }

// Drops the key too. BuildFromTicks calls CStockList::Clear instead, because it still reads from
// the key.
void CSpecialList::Clear() {
  delete m_pSpecialKey;
  m_pSpecialKey = nullptr;
  CStockList::Clear();
}

CString CSpecialList::GetSpecialTitle() const {
  CString text;
  if (m_pSpecialKey) m_pSpecialKey->GetFieldString(155, text);
  return text;
}

int CSpecialList::Setup(IStockMgr* pOwner, CZephSymbolListMgr* pMgr, CListID* pID, int* pRetry, int) {
  m_pOwner = pOwner;
  m_pListMgr = pMgr;
  if (pRetry) *pRetry = 0;
  Clear();
  if (!pID || pID->GetType() != 3 || !pMgr) return Fallback(pID, pRetry);
  const CString text = pID->GetID();
  CString name;
  if (pMgr->GetGroupName(3, text, name, 1)) {
    m_strGroupName = name;
    CZephGroupHandle h;
    if (pMgr->GetGroupHandle(3, text, h, 1)) LoadSpecial(h);
  }
  // Reached even when the name, handle or load failed: a type 3 id with a manager is kept and
  // never falls back.
  m_requestedID = m_listID = *pID;
  return 1;
}

int CSpecialList::LoadSpecial(const CZephGroupHandle& hGroup) {
  SymbolInfo rec{};
  if (!m_pListMgr || m_pListMgr->GetGroupSymbolCount(hGroup) != 1 || !m_pListMgr->GetGroupSymbolInfo(hGroup, 0, &rec))
    return 0;
  char id[CStockList::kMaxIDLength + 1];
  FormatEntryID(rec, id, 0);
  CStockKey* key = nullptr;
  if (!m_pOwner || !m_pOwner->CreateStockKey(id, &key, 1) || !key) return 0;
  m_strSpecialID = id;
  delete m_pSpecialKey;
  m_pSpecialKey = key;
  // The members come from the key's ticks, so both updates must run before TicksMatch and
  // BuildFromTicks.
  m_pSpecialKey->UpdateQuote();
  m_pSpecialKey->UpdateTick(10, 0, 0);
  if (TicksMatch()) return 1;
  return BuildFromTicks() && RefreshAttrs();
}

int CSpecialList::TicksMatch() const {
  if (!m_pSpecialKey) return 0;
  const int n = m_pSpecialKey->GetTickCurrentIndex(10);
  // An empty tick series is never a match, so the callers go on to rebuild.
  if (n == 0 || GetCount() != n) return 0;
  for (int i = 0; i < n; i++) {
    CString member;
    m_pSpecialKey->GetTickFieldString(10, i, 105, member, 0);
    const LPCSTR have = GetSymbolIDText(i);
    if (member.IsEmpty() || !have || member != have) return 0;
  }
  return 1;
}

int CSpecialList::BuildFromTicks() {
  if (!m_pSpecialKey) return 0;
  CStockList::Clear();
  const int n = m_pSpecialKey->GetTickCurrentIndex(10);
  for (int i = 0; i < n; i++) {
    CString member;
    m_pSpecialKey->GetTickFieldString(10, i, 105, member, 0);
    // A blank member still takes a row, keeping row i on tick i. TicksMatch refuses blanks, so
    // such a list is rebuilt on each Follow.
    if (member.IsEmpty()) member = "--";
    member.TrimRight();
    SymbolInfo rec{};
    std::memcpy(rec.id, member.GetString(), std::min<size_t>(member.GetLength(), kMaxIDLength));
    if (!InsertEntry(-1, rec)) return 0;
  }
  return 1;
}

int CSpecialList::RefreshAttrs() {
  std::unique_ptr<char[]> joined(JoinSymbolIDs(nullptr));
  if (GetCount() == 0 || !joined || !joined[0]) return 1;
  BaseAttr* recs = nullptr;
  int count = 0;
  if (!VeltGetBaseAttrs(joined.get(), &recs, &count, 1)) return 0;
  std::unique_ptr<BaseAttr[]> owned(recs);
  // Records pair with entries by index, so a differing count is refused before any entry is
  // changed.
  if (count != GetCount()) return 0;
  for (int i = 0; i < count; i++) {
    CStockListEntry* e = m_entries[static_cast<size_t>(i)];
    if (!e) return 0;
    e->SetInfo(recs[i].info);
  }
  return 1;
}

// Needs a key. A failed rebuild ends in the virtual Clear, which deletes the key as well;
// m_strSpecialID stays, so a later Track(1) can create it again.
void CSpecialList::Follow() {
  m_pSpecialKey->UpdateQuote();
  m_pSpecialKey->UpdateTick(10, 0, 0);
  if (!TicksMatch() && !(BuildFromTicks() && RefreshAttrs())) Clear();
}

int CSpecialList::MatchNotify(int nKind, const void* pRecord, std::vector<int>* pIndices, CStockTable* pTable) {
  if (nKind == 3 || nKind == 6) {
    // Without a key, as after Track(0), these two kinds stop here and the base class doesn't see
    // them.
    if (!m_pSpecialKey) return 0;
    const int answer = m_pSpecialKey->OnVeltSDataNotify(nKind, pRecord);
    if (answer) {
      Follow();
      return answer;
    }
  }
  return CStockList::MatchNotify(nKind, pRecord, pIndices, pTable);
}

// Hiding releases only the key; the entries and m_strSpecialID remain for the next showing.
void CSpecialList::Track(int nShown) {
  if (!nShown) {
    delete m_pSpecialKey;
    m_pSpecialKey = nullptr;
    return;
  }
  if (m_strSpecialID.IsEmpty()) return;
  if (m_pSpecialKey && CString(m_pSpecialKey->GetIDText()).CompareNoCase(m_strSpecialID) == 0) return;
  CStockKey* key = nullptr;
  if (!m_pOwner || !m_pOwner->CreateStockKey(m_strSpecialID, &key, 1) || !key) return;
  // The old key goes only once its replacement exists; Follow then picks up member changes missed
  // while hidden.
  delete m_pSpecialKey;
  m_pSpecialKey = key;
  Follow();
}
