/*
 * Keeps the symbol lists in m_lists and answers questions about them and about the scenario's
 * group trees. Kind 6 lists are system lists copied from groups by Init, and kind 1 lists are the
 * user's; a rebuild of one kind carries the other over. Editing methods accept kind 1 only and
 * change memory, so SaveSymbolList has to follow for the edits to last. Group queries go to the
 * shared universe each time and hold its pointer for the call. Records for callers have fixed-size
 * text fields, filled through CopyText.
 */
#include "ZephSymbolListMgr.h"

#include "ListID.h"

#include <algorithm>
#include <cstring>

#include "sim/Signal.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Dbcs.h"
#include "zwin/Utf8.h"

namespace {

constexpr int kSystemListCategory = 1;  // scenario groups that are system lists

// The server's symbol, list and group names (Big5) as the edition reads them:
// in the simplified edition GBK in simplified characters.
std::string ServerText(const std::string& text) { return zwin::ServerTextToAnsi(text, 950); }

// Copies as many whole characters as fit and adds the null, so a two-byte character is not cut in
// half. With size 4 and three two-byte characters, one is copied: the second would leave no room
// for the null. The size must be at least 1.
void CopyText(char* dst, size_t size, const std::string& src) {
  size_t n = 0;
  while (n < src.size()) {
    const size_t len = zwin::IsLeadByte(static_cast<unsigned char>(src[n])) && n + 1 < src.size() ? 2 : 1;
    if (n + len >= size) break;
    n += len;
  }
  memcpy(dst, src.data(), n);
  dst[n] = 0;
}

std::vector<std::string> ToVector(const CStringArray& a) {
  std::vector<std::string> r;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) r.emplace_back(static_cast<LPCSTR>(a[i]));
  return r;
}

}  // namespace

// Without a universe nothing changes. Otherwise the exchange order and the system lists are built
// anew, and lists of other kinds are moved behind them, so pointers from FindList do not outlive
// this call.
BOOL CZephSymbolListMgr::Init() {
  auto u = ZephSymbolUniverse();
  if (!u) return FALSE;
  m_scenarioOrder.clear();
  for (const sim::Exchange& e : u->Exchanges()) m_scenarioOrder.push_back(e.number);
  std::vector<List> lists;
  // The system lists are the category's plain groups: a group tree (a group
  // with sub-groups, or a sub-group) is for the group pickers only.
  for (const sim::SymbolGroup& g : u->Groups()) {
    // The count asks for groups whose parent is this id; one or more makes it a tree node rather
    // than a list.
    if (g.category != kSystemListCategory || !g.parent.empty() || GetGroupCount(g.category, g.id.c_str()) > 0)
      continue;
    lists.push_back(List{g.id, ServerText(g.name), 6, g.members});
  }
  for (List& l : m_lists)
    if (l.kind != 6) lists.push_back(std::move(l));
  m_lists = std::move(lists);
  return TRUE;
}

// A repeated exchange keeps its first place: 5, 3, 5 becomes 5, 3.
void CZephSymbolListMgr::LoadDefExchOrder(const CUIntArray& order) {
  m_userOrder.clear();
  for (INT_PTR i = 0; i < order.GetSize(); ++i) {
    const int n = static_cast<int>(order[i]);
    if (std::find(m_userOrder.begin(), m_userOrder.end(), n) == m_userOrder.end()) m_userOrder.push_back(n);
  }
}

// The user's order leads when switched on, then come the scenario's exchanges it does not name.
// User order 3 with scenario order 1, 2, 3 gives 3, 1, 2.
void CZephSymbolListMgr::GetDefExchOrder(CUIntArray& order) const {
  order.RemoveAll();
  std::vector<int> r;
  if (m_useUser) r = m_userOrder;
  for (int n : m_scenarioOrder)
    if (std::find(r.begin(), r.end(), n) == r.end()) r.push_back(n);
  for (int n : r) order.Add(static_cast<UINT>(n));
}

void CZephSymbolListMgr::SetUseUserDefExch(BOOL bUse) { m_useUser = bUse != FALSE; }

// Refreshes the scenario's order only; the user's order and the switch between them stay as set.
void CZephSymbolListMgr::ReLoadDefaultExch(int) {
  auto u = ZephSymbolUniverse();
  if (!u) return;
  m_scenarioOrder.clear();
  for (const sim::Exchange& e : u->Exchanges()) m_scenarioOrder.push_back(e.number);
}

BOOL CZephSymbolListMgr::GetSymbolListIDs(const CListID& id, CStringArray& ids) const {
  return id.GetSymbolList(*this, ids);
}

// There is one entry per account, overwritten by a later call. A null account is stored under the
// empty text, and GetTSAccHolding maps null the same way.
void CZephSymbolListMgr::UpDataTSAccHodling(LPCSTR lpszAccount, LPCSTR lpszHolding, int nType) {
  const std::string account = lpszAccount ? lpszAccount : "";
  Holding h{lpszHolding ? lpszHolding : "", nType};
  for (auto& [a, held] : m_holdings)
    if (a == account) {
      held = h;
      return;
    }
  m_holdings.emplace_back(account, h);
}

// Account names are compared with case, unlike list ids. The outputs are untouched when the
// account is not found.
BOOL CZephSymbolListMgr::GetTSAccHolding(LPCSTR lpszAccount, CString& strHolding, int& nType) const {
  for (const auto& [a, held] : m_holdings)
    if (a == (lpszAccount ? lpszAccount : "")) {
      strHolding = held.text.c_str();
      nType = held.type;
      return TRUE;
    }
  return FALSE;
}

// The default is the first exchange of the combined order, so the answer can change with
// SetUseUserDefExch.
BOOL CZephSymbolListMgr::IsDefaultExchange(int nExch) const {
  CUIntArray order;
  GetDefExchOrder(order);
  return order.GetSize() > 0 && static_cast<int>(order[0]) == nExch;
}

// Case is ignored and so is the kind, which callers check themselves. The pointer leads into
// m_lists, so adding or deleting a list, or rebuilding them, can leave it dangling.
const CZephSymbolListMgr::List* CZephSymbolListMgr::FindList(LPCSTR lpszID) const {
  if (!lpszID) return nullptr;
  for (const List& l : m_lists)
    if (strcasecmp(l.id.c_str(), lpszID) == 0) return &l;
  return nullptr;
}

int CZephSymbolListMgr::GetZephSymbolListCount(int nKind) const {
  return static_cast<int>(std::count_if(m_lists.begin(), m_lists.end(), [nKind](const List& l) { return l.kind == nKind; }));
}

// nIndex counts within one kind: if the lists have kinds 6, 6, 1, index 0 of kind 1 is the third.
// Valid indexes run from 0 to GetZephSymbolListCount(nKind) - 1.
BOOL CZephSymbolListMgr::GetZephSymbolListInfo(int nIndex, ZephSymbolListInfo* pInfo, int nKind) const {
  if (!pInfo || nIndex < 0) return FALSE;
  int i = 0;
  for (const List& l : m_lists) {
    if (l.kind != nKind) continue;
    if (i++ != nIndex) continue;
    memset(pInfo, 0, sizeof *pInfo);
    CopyText(pInfo->szID, sizeof pInfo->szID, l.id);
    CopyText(pInfo->szName, sizeof pInfo->szName, l.name);
    pInfo->nKind = static_cast<short>(l.kind);
    return TRUE;
  }
  return FALSE;
}

BOOL CZephSymbolListMgr::GetZephSymbolListName(LPCSTR lpszID, CString& strName, int nKind) const {
  const List* l = FindList(lpszID);
  if (!l || l->kind != nKind) return FALSE;
  strName = l->name.c_str();
  return TRUE;
}

// Lists are searched before groups, so a list hides a group with the same id. The fallback also
// reaches tree groups, which Init keeps out of m_lists.
BOOL CZephSymbolListMgr::GetSymbolList(LPCSTR lpszID, CStringArray& ids) const {
  ids.RemoveAll();
  if (const List* l = FindList(lpszID)) {
    for (const std::string& s : l->symbols) ids.Add(CString(s.c_str()));
    return TRUE;
  }
  return GetGroupListIDs(lpszID, ids);
}

// Gives text such as "2330.TW,2317.TW". An empty list returns TRUE with empty text, so only the
// result tells it from an unknown id.
BOOL CZephSymbolListMgr::GetSymoblIDList(LPCSTR lpszID, CString& strOut, int) const {
  strOut.Empty();
  CStringArray ids;
  if (!GetSymbolList(lpszID, ids)) return FALSE;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    if (i) strOut += ',';
    strOut += ids[i];
  }
  return TRUE;
}

BOOL CZephSymbolListMgr::GetTSSymbolLists(LPCSTR, int, LPCSTR, CString& strOut) const {
  strOut.Empty();
  return FALSE;
}

BOOL CZephSymbolListMgr::IsSystemList(LPCSTR lpszID) const {
  const List* l = FindList(lpszID);
  return l && l->kind == 6;
}

// Either match is enough: the id without regard to case, the name exactly. A null argument leaves
// its own test out.
BOOL CZephSymbolListMgr::CheckListAndNameExist(LPCSTR lpszID, LPCSTR lpszName) const {
  for (const List& l : m_lists)
    if ((lpszID && strcasecmp(l.id.c_str(), lpszID) == 0) || (lpszName && l.name == lpszName)) return TRUE;
  return FALSE;
}

// Refuses an id or a name already in use by a list of any kind. The length limit is the one
// ReadUserLists applies, so a list added here is not skipped for its length when loaded again.
BOOL CZephSymbolListMgr::AddSymbolList(LPCSTR lpszID, LPCSTR lpszName, const CStringArray& ids) {
  if (!lpszID || !*lpszID || !lpszName || strlen(lpszID) >= sizeof(ZephSymbolListInfo::szID) ||
      CheckListAndNameExist(lpszID, lpszName))
    return FALSE;
  m_lists.push_back(List{lpszID, lpszName, 1, ToVector(ids)});
  return TRUE;
}

BOOL CZephSymbolListMgr::ReplaceSymbolList(LPCSTR lpszID, const CStringArray& ids) {
  // FindList is const, but the list belongs to this object and the method is not const, so casting
  // the const away is valid.
  List* l = const_cast<List*>(FindList(lpszID));
  if (!l || l->kind != 1) return FALSE;
  l->symbols = ToVector(ids);
  return TRUE;
}

BOOL CZephSymbolListMgr::DeleteSymbolList(LPCSTR lpszID) {
  const List* l = FindList(lpszID);
  if (!l || l->kind != 1) return FALSE;
  // The elements lie contiguously, so the pointer's distance from data() is the list's index.
  m_lists.erase(m_lists.begin() + (l - m_lists.data()));
  return TRUE;
}

// Turns "2330.TW" into "2330.X" for from "TW" and to "X". TRUE means that the list could be
// edited, not that a symbol matched.
BOOL CZephSymbolListMgr::ReplaceSymbolListExchID(LPCSTR lpszID, LPCSTR lpszFrom, LPCSTR lpszTo) {
  List* l = const_cast<List*>(FindList(lpszID));
  if (!l || l->kind != 1 || !lpszFrom || !*lpszFrom || !lpszTo || !*lpszTo) return FALSE;
  const std::string from = std::string(".") + lpszFrom;
  for (std::string& s : l->symbols) {
    // The compared ending includes the dot, so "TW" does not match "1.ATW". The size test also
    // demands at least one character before the dot.
    if (s.size() > from.size() && strcasecmp(s.c_str() + s.size() - from.size(), from.c_str()) == 0)
      s = s.substr(0, s.size() - from.size()) + "." + lpszTo;
  }
  return TRUE;
}

namespace {

// Accepts symbols of 1 to 19 bytes.
bool IsListSymbol(LPCSTR lpszSymbol) {
  return lpszSymbol && *lpszSymbol && strlen(lpszSymbol) < 20;
}

}  // namespace

BOOL CZephSymbolListMgr::InsertSymbolList(LPCSTR lpszID, int nPos, LPCSTR lpszSymbol, BOOL bBefore) {
  List* l = const_cast<List*>(FindList(lpszID));
  if (!l || l->kind != 1 || !IsListSymbol(lpszSymbol)) return FALSE;
  const int n = static_cast<int>(l->symbols.size());
  // An empty list accepts position 0 only. Otherwise nPos has to name an existing symbol, so
  // appending means the last position with bBefore FALSE: with 3 symbols, nPos 2 inserts at 3.
  if (n == 0 ? nPos != 0 : (nPos < 0 || nPos >= n)) return FALSE;
  const int at = n == 0 || bBefore ? nPos : nPos + 1;
  l->symbols.insert(l->symbols.begin() + at, lpszSymbol);
  return TRUE;
}

// Removes one symbol, whereas the overload without a position removes the whole list. Later
// symbols move down by one, so a caller deleting several should work from the end.
BOOL CZephSymbolListMgr::DeleteSymbolList(LPCSTR lpszID, int nPos) {
  List* l = const_cast<List*>(FindList(lpszID));
  if (!l || l->kind != 1 || nPos < 0 || nPos >= static_cast<int>(l->symbols.size())) return FALSE;
  l->symbols.erase(l->symbols.begin() + nPos);
  return TRUE;
}

BOOL CZephSymbolListMgr::ReplaceSymbolList(LPCSTR lpszID, int nPos, LPCSTR lpszSymbol) {
  List* l = const_cast<List*>(FindList(lpszID));
  if (!l || l->kind != 1 || !IsListSymbol(lpszSymbol) || nPos < 0 || nPos >= static_cast<int>(l->symbols.size()))
    return FALSE;
  l->symbols[static_cast<size_t>(nPos)] = lpszSymbol;
  return TRUE;
}

BOOL CZephSymbolListMgr::SwapSymbolList(LPCSTR lpszID, int nPos1, int nPos2) {
  List* l = const_cast<List*>(FindList(lpszID));
  // A missing list gives n = 0 here, and the next line refuses it before l is used. Equal
  // positions also return FALSE.
  const int n = l ? static_cast<int>(l->symbols.size()) : 0;
  if (!l || l->kind != 1 || nPos1 < 0 || nPos1 >= n || nPos2 < 0 || nPos2 >= n || nPos1 == nPos2) return FALSE;
  std::swap(l->symbols[static_cast<size_t>(nPos1)], l->symbols[static_cast<size_t>(nPos2)]);
  return TRUE;
}

// A null or empty parent counts the category's top groups, those whose own parent is empty.
int CZephSymbolListMgr::GetGroupCount(int nCategory, LPCSTR lpszParent) const {
  auto u = ZephSymbolUniverse();
  if (!u) return 0;
  const std::string parent = lpszParent ? lpszParent : "";
  int n = 0;
  for (const sim::SymbolGroup& g : u->Groups())
    if (g.category == nCategory && g.parent == parent) ++n;
  return n;
}

BOOL CZephSymbolListMgr::GetGroupInfo(int nCategory, LPCSTR lpszParent, int nIndex, CString& strID,
                                      CString& strName) const {
  auto u = ZephSymbolUniverse();
  if (!u || nIndex < 0) return FALSE;
  const std::string parent = lpszParent ? lpszParent : "";
  int i = 0;
  for (const sim::SymbolGroup& g : u->Groups()) {
    // i++ stands last in the condition, so only groups with the right category and parent advance
    // the index. The numbering therefore agrees with GetGroupCount for the same parent.
    if (g.category != nCategory || g.parent != parent || i++ != nIndex) continue;
    strID = g.id.c_str();
    strName = ServerText(g.name).c_str();
    return TRUE;
  }
  return FALSE;
}

// The handle stores the category and key, not a pointer, so it remains usable when
// ZephSymbolUniverse puts a new universe in place; later calls look the group up again.
BOOL CZephSymbolListMgr::GetGroupHandle(int nCategory, LPCSTR lpszKey, CZephGroupHandle& hGroup, int) const {
  auto u = ZephSymbolUniverse();
  if (!u || !lpszKey || !*lpszKey) return FALSE;
  const std::string key(GroupKeyOfListText(lpszKey));
  for (const sim::SymbolGroup& g : u->Groups())
    if (g.category == nCategory && g.id == key) {
      hGroup.m_category = nCategory;
      hGroup.m_key = g.id;
      return TRUE;
    }
  return FALSE;
}

int CZephSymbolListMgr::GetGroupCount(int nCategory, const CZephGroupHandle& hGroup) const {
  return GetGroupCount(nCategory, hGroup.m_key.c_str());
}

BOOL CZephSymbolListMgr::GetGroupInfo(int nCategory, const CZephGroupHandle& hGroup, int nIndex,
                                      GroupInfo* pInfo) const {
  auto u = ZephSymbolUniverse();
  if (!u || !pInfo || nIndex < 0) return FALSE;
  int i = 0;
  for (const sim::SymbolGroup& g : u->Groups()) {
    if (g.category != nCategory || g.parent != hGroup.m_key || i++ != nIndex) continue;
    memset(pInfo, 0, sizeof *pInfo);
    pInfo->category = static_cast<int16_t>(g.category);
    CopyText(pInfo->code, sizeof pInfo->code, g.id);
    CopyText(pInfo->name, sizeof pInfo->name, ServerText(g.name));
    // Set to 1 when the group has sub-groups of its own, which saves the caller a second query.
    pInfo->flag = GetGroupCount(nCategory, g.id.c_str()) > 0 ? 1 : 0;
    return TRUE;
  }
  return FALSE;
}

BOOL CZephSymbolListMgr::GetGroupName(LPCSTR lpszGroupID, CString& strName) const {
  auto u = ZephSymbolUniverse();
  const sim::SymbolGroup* g =
      u && lpszGroupID ? u->FindGroup(std::string(GroupKeyOfListText(lpszGroupID))) : nullptr;
  if (!g) return FALSE;
  strName = ServerText(g->name).c_str();
  return TRUE;
}


// An unknown group gives -1, which keeps it apart from a known group without members, 0.
int CZephSymbolListMgr::GetGroupSymbolCount(LPCSTR lpszGroupID) const {
  auto u = ZephSymbolUniverse();
  const sim::SymbolGroup* g = u && lpszGroupID ? u->FindGroup(lpszGroupID) : nullptr;
  return g ? static_cast<int>(g->members.size()) : -1;
}

// The array is emptied first, so on failure the caller holds no ids from an earlier call.
BOOL CZephSymbolListMgr::GetGroupListIDs(LPCSTR lpszGroupID, CStringArray& ids) const {
  ids.RemoveAll();
  auto u = ZephSymbolUniverse();
  const sim::SymbolGroup* g = u && lpszGroupID ? u->FindGroup(lpszGroupID) : nullptr;
  if (!g) return FALSE;
  for (const std::string& s : g->members) ids.Add(CString(s.c_str()));
  return TRUE;
}

namespace {
// A handle's group: its category's group of the key (two categories may
// share a key).
const sim::SymbolGroup* GroupOf(const sim::Universe& u, int nCategory, const std::string& key) {
  for (const sim::SymbolGroup& g : u.Groups())
    if (g.category == nCategory && g.id == key) return &g;
  return nullptr;
}
}  // namespace

// The category's own group of the key, not the first group of that key.
BOOL CZephSymbolListMgr::GetGroupName(int nCategory, LPCSTR lpszGroupID, CString& strName, int) const {
  auto u = ZephSymbolUniverse();
  const sim::SymbolGroup* g =
      u && lpszGroupID ? GroupOf(*u, nCategory, std::string(GroupKeyOfListText(lpszGroupID))) : nullptr;
  if (!g) return FALSE;
  strName = ServerText(g->name).c_str();
  return TRUE;
}

int CZephSymbolListMgr::GetGroupSymbolCount(const CZephGroupHandle& hGroup) const {
  auto u = ZephSymbolUniverse();
  // A top handle stands for no single group, so it ends in -1 like an unknown key.
  const sim::SymbolGroup* g = u && !hGroup.IsTop() ? GroupOf(*u, hGroup.m_category, hGroup.m_key) : nullptr;
  return g ? static_cast<int>(g->members.size()) : -1;
}

namespace {
// A list or group member's record; only the id for a symbol the market lacks.
void FillSymbolInfo(const sim::Universe* u, const std::string& id, SymbolInfo* pInfo) {
  // Clearing the record first leaves the fields that are not filled below as zero or empty text.
  memset(pInfo, 0, sizeof *pInfo);
  CopyText(pInfo->id, sizeof pInfo->id, id);
  if (!u) return;
  // The symbols are tried first and the alert lists second. A record filled from an alert list
  // keeps exchange 0, as does a symbol whose exchange is unknown.
  if (const sim::Symbol* s = u->FindSymbol(id)) {
    const sim::Exchange* e = u->FindExchange(s->exchange);
    pInfo->exchange = static_cast<int16_t>(e ? e->number : 0);
    CopyText(pInfo->code, sizeof pInfo->code, s->code);
    CopyText(pInfo->name, sizeof pInfo->name, ServerText(s->name));
  } else if (const sim::AlertList* l = sim::FindAlertList(id)) {
    CopyText(pInfo->code, sizeof pInfo->code, l->code);
    CopyText(pInfo->name, sizeof pInfo->name, ServerText(l->name));
  }
}
}  // namespace

// A row whose symbol the universe lacks still returns TRUE, with only the id filled in, so row
// numbers stay in step with the list.
BOOL CZephSymbolListMgr::GetZephSymbolInfo(LPCSTR lpszID, int nRow, SymbolInfo* pInfo, int nKind) const {
  const List* l = FindList(lpszID);
  if (!l || l->kind != nKind || !pInfo || nRow < 0 || static_cast<size_t>(nRow) >= l->symbols.size()) return FALSE;
  auto u = ZephSymbolUniverse();
  FillSymbolInfo(u.get(), l->symbols[static_cast<size_t>(nRow)], pInfo);
  return TRUE;
}

BOOL CZephSymbolListMgr::GetSymbolInfo(LPCSTR lpszID, const ExchInfo*, int, SymbolInfo* pInfo) const {
  auto u = ZephSymbolUniverse();
  // Here the symbol must exist: unlike a list row, an id found only among the alert lists is
  // refused.
  if (!u || !pInfo || !lpszID || !*lpszID || !u->FindSymbol(lpszID)) return FALSE;
  FillSymbolInfo(u.get(), lpszID, pInfo);
  return TRUE;
}

BOOL CZephSymbolListMgr::GetGroupSymbolInfo(const CZephGroupHandle& hGroup, int nIndex, SymbolInfo* pInfo) const {
  auto u = ZephSymbolUniverse();
  const sim::SymbolGroup* g = u && !hGroup.IsTop() ? GroupOf(*u, hGroup.m_category, hGroup.m_key) : nullptr;
  if (!g || !pInfo || nIndex < 0 || static_cast<size_t>(nIndex) >= g->members.size()) return FALSE;
  FillSymbolInfo(u.get(), g->members[static_cast<size_t>(nIndex)], pInfo);
  return TRUE;
}

// Serves category 21 only, with nKind read as an exchange number. On success the array comes from
// new[] and is not kept here, so the caller releases it with delete[]; on failure the pointer is
// null and the count 0.
BOOL CZephSymbolListMgr::GetBaseAttrs(int nKind, int nCategory, BaseAttr*& pAttrs, int& nCount, int) const {
  pAttrs = nullptr;
  nCount = 0;
  auto u = ZephSymbolUniverse();
  if (!u || nCategory != 21 || nKind < 0) return FALSE;
  // Matches are gathered first because the array's size has to be known before it is allocated.
  std::vector<const sim::AlertList*> defs;
  for (const sim::AlertList& l : sim::AlertLists()) {
    const sim::Exchange* e = u->FindExchange(l.exchange);
    if (e && e->number == nKind) defs.push_back(&l);
  }
  if (defs.empty()) return FALSE;
  // The trailing parentheses zero every record, so fields not set in the loop do not hold leftover
  // memory.
  pAttrs = new BaseAttr[defs.size()]();
  for (size_t i = 0; i < defs.size(); ++i) {
    BaseAttr& a = pAttrs[i];
    a.info.exchange = static_cast<int16_t>(nKind);
    CopyText(a.info.id, sizeof a.info.id, defs[i]->id);
    CopyText(a.info.code, sizeof a.info.code, defs[i]->code);
    CopyText(a.info.name, sizeof a.info.name, ServerText(defs[i]->name));
    a.symbolClass = static_cast<int16_t>(defs[i]->colourClass);  // an alert's colour class
  }
  nCount = static_cast<int>(defs.size());
  return TRUE;
}

// Returns the first group, in the universe's order, that holds the symbol; later groups with it
// are not reported. Symbols are compared without regard to case.
BOOL CZephSymbolListMgr::FindSymoblInGroupList(int nCategory, LPCSTR lpszSymbol, CString& strGroupID) const {
  auto u = ZephSymbolUniverse();
  if (!u || !lpszSymbol) return FALSE;
  for (const sim::SymbolGroup& g : u->Groups()) {
    if (g.category != nCategory) continue;
    for (const std::string& m : g.members) {
      if (strcasecmp(m.c_str(), lpszSymbol) != 0) continue;
      strGroupID = g.id.c_str();
      return TRUE;
    }
  }
  return FALSE;
}

// A missing list or one of another kind counts as 0, not -1 as with groups.
int CZephSymbolListMgr::GetZephSymbolCount(LPCSTR lpszID, int nKind) const {
  const List* l = FindList(lpszID);
  return l && l->kind == nKind ? static_cast<int>(l->symbols.size()) : 0;
}

// Both outputs are cleared before the lookup, so a failure leaves them empty. pIDs may be null
// when only the joined text is wanted.
BOOL CZephSymbolListMgr::GetSymbolListIDs(int nKind, LPCSTR lpszID, CString& strJoined, CStringArray* pIDs) const {
  strJoined.Empty();
  if (pIDs) pIDs->RemoveAll();
  const List* l = FindList(lpszID);
  if (!l || l->kind != nKind) return FALSE;
  for (const std::string& id : l->symbols) {
    if (!strJoined.IsEmpty()) strJoined += ',';
    strJoined += id.c_str();
    if (pIDs) pIDs->Add(id.c_str());
  }
  return TRUE;
}

// The index is relative to the user's lists, so 0 fits GetZephSymbolListInfo with kind 1.
int CZephSymbolListMgr::GetDefaultListIdx() const { return GetZephSymbolListCount(1) > 0 ? 0 : -1; }

BOOL CZephSymbolListMgr::GetSymbolInfos(int nExch, int nType, SymbolInfo** ppInfos, int* pCount) const {
  if (!ppInfos || !pCount) return FALSE;
  *ppInfos = nullptr;
  *pCount = 0;
  auto u = ZephSymbolUniverse();
  if (!u) return FALSE;
  const auto& all = u->Symbols();
  // Sized for all symbols, since the number of matches is not yet known, and at least 1. The
  // caller receives the array and frees it with delete[], also when the count is 0.
  auto* recs = new SymbolInfo[all.size() ? all.size() : 1];
  int n = 0;
  // nType: the symbol-type filter is not served (every type).
  (void)nType;
  for (const sim::Symbol& s : all) {
    // The record is filled before it is judged, because the test needs its exchange number. n
    // advances only for a match, so the next symbol overwrites a rejected one; nExch -1 keeps
    // every symbol.
    FillSymbolInfo(u.get(), s.id, &recs[n]);
    if (nExch == -1 || recs[n].exchange == nExch) n++;
  }
  *ppInfos = recs;
  *pCount = n;
  return TRUE;
}
