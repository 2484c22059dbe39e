// The stock manager's service slots: symbol tables, lists, column sets and news.
#include <memory>
#include <new>

#include <algorithm>
#include <cstring>

#include "KorrProxy.h"
#include "ListID.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "StockList.h"
#include "StockMgr.h"
#include "StockNewsList.h"
#include "SymbolLists.h"
#include "SymbolTableMgr.h"
#include "TitleHandle.h"
#include "VeltProxy.h"
#include "ZephSymbolListMgr.h"
#include "ZephLog.h"
#include "ZephTitleMgr.h"
#include "zephStock.h"

namespace {
// The hook is optional; without it the id is empty.
CString AppId() { return CStockMgr::GetHooks().appId ? CStockMgr::GetHooks().appId() : CString(); }
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

// ---- news

CNewsHeadlineList* CStockMgr::CreateHeadlineList() {
  CNewsCage* cage = GetNewsCage();
  if (!cage) return nullptr;
  // The caller owns the list and gets null when memory runs out.
  return new (std::nothrow) CNewsHeadlineList(cage);
}

CNewsProviderSet* CStockMgr::CreateNewsProviderSet() {
  CNewsCage* cage = GetNewsCage();
  if (!cage) return nullptr;
  // The set is freed here if the fill fails, and otherwise passes to the caller.
  auto set = std::make_unique<CNewsProviderSet>();
  if (!cage->FillProviderSet(*set)) return nullptr;
  return set.release();
}

BOOL CStockMgr::GetNewsProviderSet(CNewsProviderSet& set) {
  CNewsCage* cage = GetNewsCage();
  return cage && cage->FillProviderSet(set);
}

// Needs m_pNewsCage to be set. Only the categories are loaded here; the pending flag leaves the
// providers to the first call of GetNewsCage.
void CStockMgr::StartNewsCage() {
  m_pNewsCage->Reset();
  m_pNewsCage->SetAppId(AppId());
  m_pNewsCage->LoadCategories();
  m_bNewsPending = TRUE;
}

// Does its work once after each StartNewsCage and returns TRUE only for the call that did the
// load.
BOOL CStockMgr::StartNewsProviders() {
  if (!m_bNewsPending || !m_pNewsCage) return FALSE;
  // Cleared before the load, so a call that comes back through GetNewsCage meanwhile does not
  // start a second one.
  m_bNewsPending = FALSE;
  m_pNewsCage->LoadProviders(nullptr);
  // The first fill reads the news rights.
  CNewsProviderSet set;
  m_pNewsCage->FillProviderSet(&set);
  return TRUE;
}

// The gate for whatever needs the providers: the first call after a start loads them. Methods that
// only clear or remove use m_pNewsCage directly, so they don't set off a load.
CNewsCage* CStockMgr::GetNewsCage() {
  StartNewsProviders();
  return m_pNewsCage.get();
}

void CStockMgr::ClearHeadlines() {
  if (m_pNewsCage) m_pNewsCage->ClearHeadlines();
}

void CStockMgr::RemoveProviderHeadlines(LPCSTR lpszCode) {
  if (m_pNewsCage) m_pNewsCage->RemoveProviderHeadlines(lpszCode);
}
BOOL CStockMgr::AddNews(LPCSTR lpszProvider) {
  CNewsCage* cage = GetNewsCage();
  return cage && cage->AddNews(lpszProvider);
}
BOOL CStockMgr::RemoveNews(LPCSTR lpszProvider) {
  CNewsCage* cage = GetNewsCage();
  return cage && cage->RemoveNews(lpszProvider);
}

// Works without the news cage. Date and day count go to CStockNewsList::Open as its key and
// number; Open refuses empty texts and a number below 1, and then *ppList stays null. On success
// the caller owns the list.
BOOL CStockMgr::CreateStockNewsList(LPCSTR lpszID, LPCSTR lpszDate, int nDays, CStockNewsList** ppList) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  std::unique_ptr<CStockNewsList> list(new (std::nothrow) CStockNewsList);
  if (!list || !list->Open(lpszID, lpszDate, nDays)) return FALSE;
  *ppList = list.release();
  return TRUE;
}

BOOL CStockMgr::GetNewsDetail(LPCSTR lpszProvider, LPCSTR lpszDate, int nSerial, CString& strText) {
  // Emptied first, so a failure never leaves the text of an earlier item.
  strText.Empty();
  CNewsCage* cage = GetNewsCage();
  return cage && cage->GetNewsDetail(lpszProvider, lpszDate, nSerial, strText);
}

BOOL CStockMgr::GetLatestNewsStamp(CString& strStamp) {
  strStamp.Empty();
  CNewsCage* cage = GetNewsCage();
  return cage && cage->GetLatestNewsDate(strStamp);
}

BOOL CStockMgr::GetNewsStartStamp(CString& strStamp) {
  strStamp.Empty();
  CNewsCage* cage = GetNewsCage();
  return cage && cage->GetFirstDayOfLatest(strStamp);
}

// Replaces the providers at once. Clearing the pending flag keeps the next GetNewsCage from
// loading them again.
void CStockMgr::RefreshNewsProviders() {
  if (!m_pNewsCage) return;
  m_bNewsPending = FALSE;  // this is the load
  m_pNewsCage->DropProviders(nullptr);
  m_pNewsCage->LoadProviders(nullptr);
}

int CStockMgr::DoSymbolListUI(CWnd* pOwner) {
  if (!m_pSymbolListMgr) return 0;
  // Without an owner window the dialog gets a null handle.
  return CZephSymbolListMgr::DoSymbolListUI(m_pSymbolListMgr.get(), m_pSymbolTableMgr.get(), pOwner ? pOwner->GetSafeHwnd() : HWND(NULL));
}

int CStockMgr::DoTitleListUI(CWnd* pOwner) {
  if (!m_pTitleMgr) return 0;
  return m_pTitleMgr->DoTitleListUI(pOwner);
}

void CStockMgr::ClearNewsRequests() {
  if (m_pNewsCage) m_pNewsCage->ClearRequests();
}

void CStockMgr::ClearNewsRequestsOf(LPCSTR lpszKey) {
  if (m_pNewsCage) m_pNewsCage->ClearRequestsOf(lpszKey);
}

// ---- symbol tables

BOOL CStockMgr::LookUpSymbolValue(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long& lOut) {
  // Without the symbol tables the result is FALSE and lOut is not touched; the string and integer
  // lookups below follow the same rule.
  return m_pSymbolTableMgr && m_pSymbolTableMgr->LookUpSymbolGetValue(nTable, lpszID, lpszKey, lOut);
}

BOOL CStockMgr::LookUpSymbolString(int nTable, LPCSTR lpszID, LPCSTR lpszKey, CString& strOut) {
  return m_pSymbolTableMgr && m_pSymbolTableMgr->LookUpSymbolGetString(nTable, lpszID, lpszKey, strOut);
}

BOOL CStockMgr::LookUpSymbolInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int& nOut) {
  return m_pSymbolTableMgr && m_pSymbolTableMgr->LookUpSymbolGetInt(nTable, lpszID, lpszKey, nOut);
}

BOOL CStockMgr::LookUpSymbolText(int nTable, const CString& strID, const CString& strKey, CString& strOut) const {
  return m_pSymbolTableMgr && m_pSymbolTableMgr->LookUpSymbolGetString(nTable, strID, strKey, strOut);
}

// The result tells only whether the symbol was found in table 112; the right to its exchange is in
// nAuthorized. A known symbol without the right gives TRUE with 0, so a caller must look at both.
BOOL CStockMgr::IsAuthorizedSymbol(LPCSTR lpszID, int& nAuthorized) {
  nAuthorized = 0;
  if (!m_pSymbolTableMgr) return FALSE;
  CString exch;
  const BOOL found = m_pSymbolTableMgr->LookUpSymbolGetString(112, lpszID, "", exch);
  if (found) nAuthorized = m_pSymbolTableMgr->IsAuthorizedExch(exch) ? 1 : 0;
  return found;
}

// The manager must have its window and the id must not be empty. A key whose Setup fails is freed
// here and *ppKey stays null; otherwise the caller owns it.
BOOL CStockMgr::CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int nFlag) {
  if (!ppKey) return FALSE;
  *ppKey = nullptr;
  if (!m_hWnd || !lpszID || !*lpszID) return FALSE;
  std::unique_ptr<CStockKey> key(new (std::nothrow) CStockKey);
  if (!key || !key->Setup(lpszID, nFlag, nullptr, AppId(), 1, false)) return FALSE;
  *ppKey = key.release();
  return TRUE;
}

CString CStockMgr::HandleDefaultExchangeSymbol(LPCSTR lpszText) {
  if (!m_pSymbolTableMgr) return lpszText ? lpszText : "";
  return m_pSymbolTableMgr->HandleDefaultExchangeSymbol(lpszText);
}

// These three getters give null while there is no window. The pointers stay owned by the manager
// and must not be deleted by the caller.
CZephSymbolListMgr* CStockMgr::GetSymbolListMgr() { return m_hWnd ? m_pSymbolListMgr.get() : nullptr; }
CSymbolTableMgr* CStockMgr::GetSymbolTableMgr() { return m_hWnd ? m_pSymbolTableMgr.get() : nullptr; }
CZephTitleMgr* CStockMgr::GetTitleMgr() { return m_hWnd ? m_pTitleMgr.get() : nullptr; }

// ---- lists

BOOL CStockMgr::ResolveSymbolList(CZephSymbolListMgr* pMgr, CListID* pID, int nFlag) {
  if (!pMgr || !pID) return FALSE;
  CString name;
  // Makes the id point at a list that exists, rewriting it where needed. Type 5 passes unchecked,
  // and types outside 0, 1, 5 and 6 are refused.
  switch (pID->GetType()) {
    case 5:
      return TRUE;
    case 6: {
      if (!pID->GetID().IsEmpty() && pMgr->GetZephSymbolListName(pID->GetID(), name, 6)) return TRUE;
      ZephSymbolListInfo info{};
      // An empty or unknown id of type 6 is replaced by the first list of that type. If there is
      // none the id stays as it was, and the result is TRUE all the same.
      if (pMgr->GetZephSymbolListInfo(0, &info, 6)) pID->SetData(6, info.szID);
      return TRUE;
    }
    case 0:
    case 1:
      // Type 0 is looked up among the lists of type 1. When the name is not found, the id is
      // rewritten to the default list, which has type 1.
      if (pMgr->GetZephSymbolListName(pID->GetID(), name, pID->GetType() == 0 ? 1 : pID->GetType())) return TRUE;
      return GetDefaultListID(pMgr, pID, nFlag);
    default:
      return FALSE;
  }
}

// The list id carries no name or symbols of its own: the new user list is
// named by its id and starts empty.
BOOL CStockMgr::AddSymbolList(CListID* pID) {
  if (!pID || pID->GetType() != 1 || pID->GetID().IsEmpty() || !m_pSymbolListMgr) return FALSE;
  // A group's or a system list's key is never a user list of its own.
  CString group;
  if (m_pSymbolListMgr->IsSystemList(pID->GetID()) || m_pSymbolListMgr->GetGroupName(pID->GetID(), group)) {
    Log()(64).Write("CStockMgr::AddSymbolList - %s names a group or a system list; no user list made",
                     (LPCSTR)pID->GetID());
    return FALSE;
  }
  // A list carried whole keeps its name and symbols; a bare id makes an empty list of that name.
  CStringArray ids;
  // The array stays empty for a bare id, which is what makes the new list empty.
  pID->GetCarriedList(ids);
  const CString name = pID->GetName().IsEmpty() ? pID->GetID() : pID->GetName();
  // Saved only after the list was added. If the save fails the result is FALSE, but the added list
  // is not taken out again here.
  return m_pSymbolListMgr->AddSymbolList(pID->GetID(), name, ids) && m_pSymbolListMgr->SaveSymbolList();
}

// A list whose id it could not build is rewritten to a group by its Setup
// and made again as a list of the new id's class; a list that keeps
// rewriting stops after a few rounds.
BOOL CStockMgr::CreateSymbolList(CListID* pID, CStockList** ppList, int nFlag) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  if (!m_hWnd || !m_pSymbolListMgr || !pID) return FALSE;
  for (int round = 0; round < 8; round++) {
    // Read again in each round, because Setup may have rewritten the id to another type.
    const int type = pID->GetType();
    std::unique_ptr<CStockList> list;
    if (type == 0 || type == 1 || (type >= 4 && type <= 6))
      list.reset(new (std::nothrow) CStockList);
    else if (type == 2)
      list.reset(new (std::nothrow) CGroupList);
    else if (type == 3)
      list.reset(new (std::nothrow) CSpecialList);
    // Reached for a type without a class as well as for lack of memory.
    if (!list) return FALSE;
    int retry = 0;
    // Setup reports a rewritten id through retry. The list of that round is then dropped by its
    // unique_ptr, and the next round builds one from the new id. For example, an id of type 1
    // rewritten to type 2 comes back as a CGroupList.
    if (!list->Setup(this, m_pSymbolListMgr.get(), pID, &retry, nFlag)) return FALSE;
    if (!retry) {
      *ppList = list.release();
      return TRUE;
    }
  }
  // Eight rounds have each asked for another one. The caller's id keeps its last rewriting.
  return FALSE;
}

// The default is the first list of type 1. Without one the id is left unchanged.
BOOL CStockMgr::GetDefaultListID(CZephSymbolListMgr* pMgr, CListID* pID, int) {
  if (!pMgr || !pID) return FALSE;
  ZephSymbolListInfo info{};
  if (pMgr->GetZephSymbolListCount(1) <= 0 || !pMgr->GetZephSymbolListInfo(0, &info, 1)) return FALSE;
  pID->SetData(1, info.szID);
  return TRUE;
}

// Walks the top groups and their sub-groups in order and takes the first sub-group that holds
// symbols. Entries that can't be read are skipped, and the id is changed only on success.
BOOL CStockMgr::GetFirstGroupListID(CZephSymbolListMgr* pMgr, CListID* pID, int) {
  if (!pMgr || !pID) return FALSE;
  const int tops = pMgr->GetGroupCount(1, "");
  for (int i = 0; i < tops; i++) {
    CString topID, topName;
    if (!pMgr->GetGroupInfo(1, "", i, topID, topName)) continue;
    const int subs = pMgr->GetGroupCount(1, topID);
    for (int j = 0; j < subs; j++) {
      CString subID, subName;
      if (pMgr->GetGroupInfo(1, topID, j, subID, subName) && pMgr->GetGroupSymbolCount(subID) > 0) {
        CString text;
        // A type 2 id carries both levels: top group "A" with sub-group "B" becomes "A,B".
        text.Format("%s,%s", static_cast<LPCSTR>(topID), static_cast<LPCSTR>(subID));
        pID->SetData(2, text);
        return TRUE;
      }
    }
  }
  return FALSE;
}

// Tries the caller's list in pass 1 and the default list in pass 2, stopping at the first that has
// a symbol. Without a caller's list it starts at pass 2. The result is that of the last list
// creation, so TRUE does not mean that a symbol was found in a list.
BOOL CStockMgr::GetFirstSymbolOfList(CString& strSymbol, CListID* pID) {
  BOOL result = FALSE, recorded = FALSE, found = FALSE;
  CListID first;
  for (int pass = pID ? 1 : 2; pass <= 2 && !found; pass++) {
    // Each pass works on its own id, since CreateSymbolList may rewrite it even when it fails.
    CListID id;
    if (pass == 1)
      id = *pID;
    else if (!GetDefaultListID(m_pSymbolListMgr.get(), &id, 0))
      continue;
    CStockList* raw = nullptr;
    result = CreateSymbolList(&id, &raw, 0);
    // Takes ownership at once, so the list is freed on every way out of the pass.
    std::unique_ptr<CStockList> list(raw);
    if (!list) continue;
    // Remembers the id of the first list that could be built, even an empty one. If the caller's
    // list is empty and the default supplies the symbol, the caller still gets its own list's id
    // back.
    if (!recorded) {
      first = id;
      recorded = TRUE;
    }
    if (list->GetCount() > 0) {
      list->GetSymbolID(0, strSymbol);
      found = TRUE;
    }
  }
  if (pID && recorded) *pID = first;
  // The fixed symbol is used only when strSymbol is empty; text the caller passed in survives a
  // search without a find.
  if (!found && strSymbol.IsEmpty()) strSymbol = "TSE.TW";
  return result;
}

// ---- column sets

BOOL CStockMgr::IsTitleID(LPCSTR lpszID) {
  return m_pTitleMgr && lpszID && *lpszID && m_pTitleMgr->GetTitle(lpszID) != nullptr;
}

BOOL CStockMgr::GetDefaultTitleID(CString& strID) {
  strID.Empty();
  if (!m_pTitleMgr) return FALSE;
  // The object from GetDefault is owned here and freed on return, so its id is copied out. The
  // pointer from GetTitle in IsTitleID is not taken over.
  std::unique_ptr<CZephTitle> def(m_pTitleMgr->GetDefault());
  if (def) strID = def->GetID();
  return !strID.IsEmpty();
}

// The handle is passed to the caller only after the selection worked; until then *ppHandle is
// null. CreateTitleByIndex keeps the same rule.
BOOL CStockMgr::CreateTitleByID(LPCSTR lpszID, CTitleHandle** ppHandle) {
  if (!ppHandle) return FALSE;
  *ppHandle = nullptr;
  if (!m_hWnd || !m_pTitleMgr) return FALSE;
  std::unique_ptr<CTitleHandle> h(new (std::nothrow) CTitleHandle(this, m_pTitleMgr.get()));
  if (!h || !h->SelectByID(lpszID)) return FALSE;
  *ppHandle = h.release();
  return TRUE;
}

BOOL CStockMgr::CreateTitleByIndex(int nIndex, CTitleHandle** ppHandle) {
  if (!ppHandle) return FALSE;
  *ppHandle = nullptr;
  if (!m_hWnd || !m_pTitleMgr) return FALSE;
  std::unique_ptr<CTitleHandle> h(new (std::nothrow) CTitleHandle(this, m_pTitleMgr.get()));
  if (!h || !h->SelectByIndex(nIndex)) return FALSE;
  *ppHandle = h.release();
  return TRUE;
}

// ---- benchmark and related symbols (by the market-data proxy's symbol handle)

namespace {
// The proxy's handle of a symbol id: blank-padded to 19 characters in a 20-byte field.
struct VeltSymbol {
  void* h = nullptr;
  explicit VeltSymbol(LPCSTR lpszID) {
    // "TSE.TW" becomes its six characters, 13 blanks and the terminator at index 19.
    char id[20];
    std::memset(id, ' ', 19);
    id[19] = 0;
    // Copies without the id's own terminator, which would cut off the padding. An id longer than
    // 19 characters is shortened, so the final zero is never overwritten.
    if (lpszID) std::memcpy(id, lpszID, std::min<size_t>(std::strlen(lpszID), 19));
    h = VeltGetSymbol(id);
  }
  ~VeltSymbol() { VeltReleaseSymbol(h); }
  // Two copies would release the same handle twice.
  VeltSymbol(const VeltSymbol&) = delete;
  VeltSymbol& operator=(const VeltSymbol&) = delete;
};

// Reads no further than the field and trims the padding, so the id can be compared with ordinary
// ids.
CString EntryID(const VeltSymbolEntry& e) {
  CString id(e.id, static_cast<int>(strnlen(e.id, sizeof e.id)));
  id.Trim();
  return id;
}

// Takes over the proxy's array and deletes it, so the caller must not use the entries afterwards.
// A count of 0 gives an empty list, not null.
CStockList* NewList(VeltSymbolEntry* entries, int count, int nMark) {
  auto* list = new CStockList;
  for (int i = 0; i < count; i++) list->Add(EntryID(entries[i]), nMark);
  delete[] entries;
  return list;
}
}  // namespace

BOOL CStockMgr::GetBenchmarkList(const CStockAttr* pAttr, CStockList** ppList) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  if (!pAttr || !pAttr->IsAttrValid()) return FALSE;
  VeltSymbol symbol(pAttr->GetIDText());
  VeltSymbolEntry* entries = nullptr;
  int count = 0;
  // A symbol without a handle counts as a failure. When the call succeeds with no entries, the
  // caller gets TRUE and an empty list, which it owns.
  if (!symbol.h || !VeltGetSymbolBenchmark(symbol.h, &entries, &count)) return FALSE;
  *ppList = NewList(entries, count, 1);
  return TRUE;
}

BOOL CStockMgr::GetBenchmarkID(LPCSTR lpszID, CString& strID) {
  strID.Empty();
  VeltSymbol symbol(lpszID);
  VeltSymbolEntry* entries = nullptr;
  int count = 0;
  if (!symbol.h || !VeltGetSymbolBenchmark(symbol.h, &entries, &count)) return FALSE;
  // Only the first benchmark is used. With none, strID stays empty and the result is FALSE, unlike
  // in GetBenchmarkList.
  if (count > 0) strID = EntryID(entries[0]);
  delete[] entries;
  return !strID.IsEmpty();
}

BOOL CStockMgr::GetRelatedSymbolList(const CStockAttr* pKey, int nRelation, CStockList** ppList) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  // Relations run from 1 to 7; others are refused before the proxy is asked.
  if (!pKey || !pKey->IsAttrValid() || nRelation < 1 || nRelation > 7) return FALSE;
  VeltSymbol symbol(pKey->GetIDText());
  VeltSymbolEntry* entries = nullptr;
  int count = 0;
  if (!symbol.h || !VeltGetSymbolRelation(symbol.h, nRelation, &entries, &count)) return FALSE;
  *ppList = NewList(entries, count, 1);
  return TRUE;
}

BOOL CStockMgr::GetRelatedSymbolIDs(LPCSTR lpszID, int nRelation, CStringArray& ids) {
  if (nRelation < 1 || nRelation > 7 || !lpszID || !*lpszID) return FALSE;
  // Wrong arguments leave the array untouched. From here on it is emptied, so a failed request
  // returns no old ids.
  ids.RemoveAll();
  VeltSymbol symbol(lpszID);
  VeltSymbolEntry* entries = nullptr;
  int count = 0;
  if (!symbol.h || !VeltGetSymbolRelation(symbol.h, nRelation, &entries, &count)) return FALSE;
  // An entry that begins with a blank is taken as unused and left out.
  for (int i = 0; i < count; i++)
    if (entries[i].id[0] != ' ') ids.Add(EntryID(entries[i]));
  delete[] entries;
  return TRUE;
}

BOOL CStockMgr::LookUpNameGetSymbolID(LPCSTR lpszName, CString& strID) {
  return m_pSymbolTableMgr && m_pSymbolTableMgr->LookUpNameGetSymbolID(lpszName, strID);
}

BOOL CStockMgr::LookUpDisplayName(int nKind, LPCSTR lpszID, LPCSTR lpszSecond, CString& strName) {
  // Kind 2 is the only one answered.
  if (nKind != 2 || !lpszID || !*lpszID) return FALSE;
  // An empty second key is passed as null, so both forms ask the same thing.
  return LookUpSymbolString(2, lpszID, lpszSecond && *lpszSecond ? lpszSecond : nullptr, strName);
}

// Cuts the suffix from the symbol text found in table 1, not from the argument: "2330.TW" gives
// "2330". An unknown id gives an empty string.
CString CStockMgr::LookUpCode(LPCSTR lpszID) {
  CString strKnown;
  if (!lpszID || !*lpszID || !LookUpSymbolString(1, lpszID, nullptr, strKnown)) return CString();
  const int nDot = strKnown.ReverseFind('.');
  // Cuts at the last dot. Text without a dot, or with its only dot in front, is returned whole.
  return nDot > 0 ? strKnown.Left(nDot) : strKnown;
}

BOOL CStockMgr::IsLogin() const { return KorrIsLogin(); }

// Only that user list: a list that is not there is no list (the fallback
// to a group is not taken).
BOOL CStockMgr::CreateStockListByNumber(int nNumber, CStockList** ppList, int nFlag) {
  if (!ppList) return FALSE;
  *ppList = nullptr;
  if (!m_hWnd || !m_pSymbolListMgr) return FALSE;
  CString text;
  // Number 3 asks for the type 1 list "ID_3".
  text.Format("ID_%d", nNumber);
  CListID id(1, text);
  std::unique_ptr<CStockList> list(new (std::nothrow) CStockList);
  int retry = 0;
  // A set retry means that Setup has turned the id into a group. CreateSymbolList would go round
  // again, but here that ends the search with FALSE.
  if (!list || !list->Setup(this, m_pSymbolListMgr.get(), &id, &retry, nFlag) || retry) return FALSE;
  *ppList = list.release();
  return TRUE;
}

// Follows the conditions and ownership of CreateStockKey but prepares the key through
// SetupFixPage.
BOOL CStockMgr::CreateFixPageKey(LPCSTR lpszID, CStockKey** ppKey) {
  if (!ppKey) return FALSE;
  *ppKey = nullptr;
  if (!m_hWnd || !lpszID || !*lpszID) return FALSE;
  std::unique_ptr<CStockKey> key(new (std::nothrow) CStockKey);
  if (!key || !key->SetupFixPage(lpszID, AppId())) return FALSE;
  *ppKey = key.release();
  return TRUE;
}
