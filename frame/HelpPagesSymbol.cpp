// The help pane's pages of symbol lists and groups (kinds 1 and 0).
#include <cstring>

#include "HelpPages.h"
#include "KorrProxy.h"
#include "MainFrame.h"
#include "ResText.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "ZephSymbolListMgr.h"
#include "ZephAppBase.h"

namespace {

// Shows the user's lists, a second list set and symbol groups in one tree, and sends the chosen
// symbol or list to the owner window. Children are built only when an item is opened; until then a
// blank child stands in for them, so that the expand button appears. An item stores just an index
// or flag, and Classify turns its place in the tree into a kind, indices and keys that the other
// methods use. The model's lists and groups must therefore stay in step with the top items.
// Notices reload parts of the model, rebuild the matching items and may reopen the remembered
// path.
const UINT kIdsUserLists = 46001, kIdsSecondSet = 46004;
// Item data of the two list-set items; groups carry their index (bit 31 for
// the second category), far below this.
const LPARAM kListSetFlag = 0x40000000;
// Marks a top item of the second category: its group 2 carries 0x80000002, while group 2 of the
// first category carries plain 2.
const DWORD_PTR kCat3Bit = 0x80000000u;

// A hook that is set decides alone, even when it returns null; the stock manager is asked only
// without one. The result can be null, so callers check it.
CZephSymbolListMgr* ListMgr() {
  if (auto& f = GetHelpPageHooks().listMgr) return f();
  return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
}

CSymbolTableMgr* TableMgr() {
  if (auto& f = GetHelpPageHooks().tableMgr) return f();
  return g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
}

// The owner itself if it is the main frame, otherwise the main frame found from it; null without
// an owner, unless the hook supplies one.
CWnd* FrameOf(CWnd* pOwner) {
  if (auto& f = GetHelpPageHooks().mainFrame) return f(pOwner);
  if (auto* frame = dynamic_cast<CMainFrame*>(pOwner)) return frame;
  return pOwner ? GetMainFrame(pOwner) : nullptr;
}

#pragma pack(push, 1)
// A group notice: the category, then the group's key.
struct GroupNotice {
  // OnDataNotify reads this layout straight from the notice's lParam, so order and sizes must
  // match the sender's: 2 + 70 = 72 bytes, with the key at byte 2.
  short nCategory;
  // Read with strnlen, so a key that fills the 70 bytes needs no closing zero.
  char szKey[70];
};
#pragma pack(pop)

}  // namespace

// The same image serves the normal and the selected state, so selecting an item does not change
// its picture. The tree must be set before this is called.
HTREEITEM CHelpSymbolTreePage::AddItem(LPCSTR lpszText, int nImage, LPARAM lData, HTREEITEM hParent,
                                       HTREEITEM hAfter) {
  return m_pTree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, lpszText, nImage, nImage, 0,
                             0, lData, hParent, hAfter);
}

// Replaces the model's lists of one set; without a manager the set ends up empty. The tree is not
// touched, so the caller must bring its items into line.
void CHelpSymbolTreePage::LoadLists(int nSet) {
  auto& lists = m_model.m_lists[nSet];
  lists.clear();
  CZephSymbolListMgr* mgr = ListMgr();
  if (!mgr) return;
  const int kind = kListKinds[nSet];
  for (int i = 0, n = mgr->GetZephSymbolListCount(kind); i < n; i++) {
    ZephSymbolListInfo info{};
    // A record that can't be read is skipped, so the index in the model may be lower than the
    // manager's. List items carry the model's index.
    if (!mgr->GetZephSymbolListInfo(i, &info, kind)) continue;
    lists.push_back({CString(info.szID, int(strnlen(info.szID, sizeof info.szID))),
                     CString(info.szName, int(strnlen(info.szName, sizeof info.szName)))});
  }
}

// Replaces the model's groups of one category, leaving the tree to the caller. Skipped groups
// leave no gap: if the manager's group 1 has no subgroups, its group 2 becomes index 1 in the
// model, and that is the index the top item carries.
void CHelpSymbolTreePage::LoadGroups(int nCat) {
  auto& groups = m_model.m_groups[nCat];
  groups.clear();
  CZephSymbolListMgr* mgr = ListMgr();
  if (!mgr) return;
  const int cat = kCategories[nCat];
  for (int i = 0, n = mgr->GetGroupCount(cat, nullptr); i < n; i++) {
    CString key, name;
    if (!mgr->GetGroupInfo(cat, nullptr, i, key, name)) continue;
    // Only groups with subgroups are shown.
    if (mgr->GetGroupCount(cat, key) <= 0) continue;
    groups.push_back({key, name, TRUE});
  }
}

// An empty set gets no item, and NULL tells the caller so. The set number is added to the flag:
// the second set carries 0x40000001.
HTREEITEM CHelpSymbolTreePage::InsertListSet(int nSet, HTREEITEM hAfter) {
  if (m_model.m_lists[nSet].empty()) return NULL;
  HTREEITEM h = AddItem(LoadText(nSet == 0 ? kIdsUserLists : kIdsSecondSet), m_model.m_nClosed,
                        kListSetFlag + nSet, TVI_ROOT, hAfter);
  // The blank child gives the item its expand button; OnItemExpanding deletes it before making the
  // real children.
  m_pTree->InsertItem("", h);
  return h;
}

void CHelpSymbolTreePage::InsertGroups(int nCat, HTREEITEM hAfter) {
  const auto& groups = m_model.m_groups[nCat];
  for (size_t i = 0; i < groups.size(); i++) {
    const LPARAM data = LPARAM(DWORD_PTR(i) | (nCat == 1 ? kCat3Bit : 0));
    // Each new item becomes the anchor of the next, which keeps the groups in model order even
    // when the first one goes in at TVI_FIRST.
    hAfter = AddItem(groups[i].strCaption, m_model.m_nClosed, data, TVI_ROOT, hAfter);
    if (groups[i].bHasChildren) m_pTree->InsertItem("", hAfter);
  }
}

// Takes a top-level item only, since deeper items carry plain indices. 0x40000001 gives -1 (a list
// set), 0x80000002 gives 1 and 2 gives 0.
int CHelpSymbolTreePage::CategoryIndexOf(HTREEITEM hTop) const {
  const DWORD_PTR data = m_pTree->GetItemData(hTop);
  if ((data & ~kCat3Bit) >= DWORD_PTR(kListSetFlag) && !(data & kCat3Bit)) return -1;
  return (data & kCat3Bit) ? 1 : 0;
}

HTREEITEM CHelpSymbolTreePage::FindListSetItem(int nSet) const {
  for (HTREEITEM h = m_pTree->GetRootItem(); h; h = m_pTree->GetNextSiblingItem(h))
    if (m_pTree->GetItemData(h) == DWORD_PTR(kListSetFlag + nSet)) return h;
  return NULL;
}

// Only adds items, so the tree must be empty beforehand, as OnServiceNotify makes it before a
// refill. The remembered path is dropped, so nothing is reopened afterwards.
int CHelpSymbolTreePage::FillTree(CHelpTreeCtrl* pTree) {
  if (pTree) m_pTree = pTree;
  if (!m_pTree) return 0;
  m_model.m_openPath.clear();
  HTREEITEM after = TVI_LAST;
  for (int set = 0; set < 2; set++) {
    LoadLists(set);
    // The anchor moves only when a set was inserted; if the first set is empty, the second goes in
    // at TVI_LAST.
    if (HTREEITEM h = InsertListSet(set, after)) after = h;
  }
  // The list ids' page shows just the first category; OnDataNotify ignores notices of the second
  // one there for the same reason.
  for (int cat = 0; cat < (m_bListIDs ? 1 : 2); cat++) {
    LoadGroups(cat);
    InsertGroups(cat, TVI_LAST);
  }
  return 1;
}

// Walks up to the top item, whose data tells list set from group. Below a list set the depth alone
// gives the kind. Below a group the manager is asked at each level: for group "A", child 1 and
// grandchild 4, "A" has subgroups, so child 1 is a subgroup, say "A1"; "A1" has none, so the
// grandchild is symbol 4 of "A1". An item that can't be placed keeps kNone.
CHelpSymbolTreePage::ItemInfo CHelpSymbolTreePage::Classify(HTREEITEM hItem) const {
  ItemInfo info;
  if (!m_pTree || !hItem) return info;
  std::vector<HTREEITEM> path;  // top first
  for (HTREEITEM h = hItem; h; h = m_pTree->GetParentItem(h)) path.insert(path.begin(), h);
  const DWORD_PTR top = m_pTree->GetItemData(path[0]);
  const int cat = CategoryIndexOf(path[0]);
  if (cat < 0) {
    info.nSet = int(top - kListSetFlag);
    if (info.nSet < 0 || info.nSet > 1) return info;
    if (path.size() == 1) {
      info.kind = kListSet;
    } else if (path.size() == 2) {
      info.kind = kList;
      info.nIndex = int(m_pTree->GetItemData(path[1]));
    } else if (path.size() == 3) {
      info.kind = kListSymbol;
      info.nList = int(m_pTree->GetItemData(path[1]));
      info.nIndex = int(m_pTree->GetItemData(path[2]));
    }
    return info;
  }
  info.nSet = cat;
  const size_t gi = size_t(top & ~kCat3Bit);
  // The data may point past the model's groups; the item then stays kNone instead of reading
  // outside the vector.
  if (gi >= m_model.m_groups[cat].size()) return info;
  CZephSymbolListMgr* mgr = ListMgr();
  CString key = m_model.m_groups[cat][gi].strKey, parent;
  info.kind = kGroup;
  info.nIndex = int(gi);
  info.strGroupKey = key;
  // Down the path: an item under a group with subgroups is one of them, else one of its symbols.
  for (size_t d = 1; d < path.size(); d++) {
    const int index = int(m_pTree->GetItemData(path[d]));
    CString subKey, name;
    if (info.kind != kGroupSymbol && mgr && mgr->GetGroupCount(kCategories[cat], key) > 0 &&
        mgr->GetGroupInfo(kCategories[cat], key, index, subKey, name)) {
      info.kind = kSubgroup;
      // Holds the key directly above the subgroup, so with nested subgroups ListOf joins the last
      // two keys of the path.
      info.strGroupKey = key;
      info.strSubKey = subKey;
      key = subKey;
    } else {
      info.kind = kGroupSymbol;
      // The key whose symbols are listed, which SymbolOf passes to the manager; the index below
      // counts within it.
      info.strSubKey = key;
    }
    info.nIndex = index;
  }
  return info;
}

// The array is emptied first, so a bad index or a missing manager leaves it empty rather than with
// old ids.
void CHelpSymbolTreePage::SymbolsOfList(int nSet, int nList, CStringArray& ids) const {
  ids.RemoveAll();
  const auto& lists = m_model.m_lists[nSet];
  CZephSymbolListMgr* mgr = ListMgr();
  if (nList < 0 || nList >= int(lists.size()) || !mgr) return;
  const CListID id(kListKinds[nSet], lists[nList].strID);
  mgr->GetSymbolListIDs(id, ids);
}

// Builds "Name(ABC)" for the symbol ABC; without a table manager or a name it is "(ABC)".
CString CHelpSymbolTreePage::SymbolCaption(const CString& strSymbol) const {
  CString name;
  if (CSymbolTableMgr* tables = TableMgr()) {
    if (!tables->LookUpSymbolGetString(2, strSymbol, nullptr, name)) name.Empty();
  }
  return name + "(" + strSymbol + ")";
}

// Reads the ids afresh from the manager, so an index from the tree may no longer fit. A list's
// symbol then gives an empty text, whereas a group's symbol falls back to the last id: index 5 of
// 3 ids gives ids[2].
CString CHelpSymbolTreePage::SymbolOf(const ItemInfo& info) const {
  CStringArray ids;
  if (info.kind == kListSymbol) {
    SymbolsOfList(info.nSet, info.nList, ids);
    return info.nIndex >= 0 && info.nIndex < ids.GetSize() ? ids[info.nIndex] : CString();
  }
  if (info.kind == kGroupSymbol) {
    CZephSymbolListMgr* mgr = ListMgr();
    if (!mgr || !mgr->GetGroupListIDs(info.strSubKey, ids) || ids.GetSize() == 0) return CString();
    // Past the end: the last one.
    return ids[info.nIndex >= 0 && info.nIndex < ids.GetSize() ? info.nIndex : ids.GetSize() - 1];
  }
  return CString();
}

CListID CHelpSymbolTreePage::ListOf(const ItemInfo& info) const {
  // The first category sends type 2, the second type 3.
  const int groupType = info.nSet == 1 ? 3 : 2;
  switch (info.kind) {
    case kList: {
      const auto& lists = m_model.m_lists[info.nSet];
      if (info.nIndex < 0 || info.nIndex >= int(lists.size())) return CListID();
      return CListID(kListKinds[info.nSet], lists[info.nIndex].strID);
    }
    // A group is sent together with its first subgroup: key "A" with first subgroup "A1" gives
    // "A,A1".
    case kGroup: {
      CZephSymbolListMgr* mgr = ListMgr();
      CString first, name;
      if (mgr) mgr->GetGroupInfo(kCategories[info.nSet], info.strGroupKey, 0, first, name);
      return CListID(groupType, info.strGroupKey + "," + first);
    }
    case kSubgroup: return CListID(groupType, info.strGroupKey + "," + info.strSubKey);
    default: return CListID();
  }
}

// The text is passed as a bare pointer into the string, which is sure to hold only while
// SendMessage runs; a receiver that needs it longer must copy it.
BOOL CHelpSymbolTreePage::SendSymbol(CWnd* pOwner, const CString& strSymbol) const {
  if (!pOwner || strSymbol.IsEmpty()) return FALSE;
  pOwner->SendMessage(WM_PANE_SET_SYMBOL, WPARAM(LPCSTR(strSymbol)), 0);
  return TRUE;
}

// Only adds children, so the caller must delete the old ones first, the blank child included. The
// order and the item data must match what Classify and SymbolOf look up later.
void CHelpSymbolTreePage::MakeChildren(HTREEITEM hItem) {
  const ItemInfo info = Classify(hItem);
  CZephSymbolListMgr* mgr = ListMgr();
  switch (info.kind) {
    case kListSet: {
      const auto& lists = m_model.m_lists[info.nSet];
      for (size_t i = 0; i < lists.size(); i++) {
        HTREEITEM h = AddItem(lists[i].strName, m_bListIDs ? m_model.m_nClosed : m_model.m_nLeaf, LPARAM(i), hItem);
        CStringArray ids;
        // The ids are fetched only where they decide about the expand button: for the second set,
        // and on the list ids' page. User lists on the other page get the button unasked.
        if (info.nSet == 1 || m_bListIDs) SymbolsOfList(info.nSet, int(i), ids);
        if ((info.nSet == 0 && !m_bListIDs) || ids.GetSize() > 0) m_pTree->InsertItem("", h);
      }
      break;
    }
    case kList: {
      CStringArray ids;
      SymbolsOfList(info.nSet, info.nIndex, ids);
      for (int i = 0; i < ids.GetSize(); i++) AddItem(SymbolCaption(ids[i]), m_model.m_nLeaf, i, hItem);
      break;
    }
    case kGroup:
    case kSubgroup: {
      if (!mgr) break;
      const int cat = kCategories[info.nSet];
      const CString key = info.kind == kGroup ? info.strGroupKey : info.strSubKey;
      const int n = mgr->GetGroupCount(cat, key);
      for (int i = 0; i < n; i++) {
        CString subKey, name;
        // Unlike in LoadLists, a skipped record doesn't shift the rest: the item data is the
        // manager's own index i, which Classify passes back to GetGroupInfo.
        if (!mgr->GetGroupInfo(cat, key, i, subKey, name)) continue;
        HTREEITEM h = AddItem(name, m_bListIDs ? m_model.m_nClosed : m_model.m_nLeaf, i, hItem);
        // The list ids' page asks the record; every other subgroup may be opened.
        if (!m_bListIDs || mgr->GetGroupCount(cat, subKey) > 0 || mgr->GetGroupSymbolCount(subKey) > 0)
          m_pTree->InsertItem("", h);
      }
      // Symbols are listed only for a key without subgroups, the same test by which Classify tells
      // the two apart.
      if (n > 0) break;
      CStringArray ids;
      mgr->GetGroupListIDs(key, ids);
      for (int i = 0; i < ids.GetSize(); i++) AddItem(SymbolCaption(ids[i]), m_model.m_nLeaf, i, hItem);
      break;
    }
    default: break;
  }
}

// Keeps one branch open per level by closing the item's expanded siblings.
void CHelpSymbolTreePage::CloseSiblings(HTREEITEM hItem) {
  HTREEITEM parent = m_pTree->GetParentItem(hItem);
  for (HTREEITEM h = parent ? m_pTree->GetChildItem(parent) : m_pTree->GetRootItem(); h;
       h = m_pTree->GetNextSiblingItem(h)) {
    if (h == hItem || !(m_pTree->GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED)) continue;
    const int image = m_pTree->ImageOf(h);
    // Only the open-folder image is turned back; an item shown with the leaf image keeps it.
    if (image == m_model.m_nOpen) m_pTree->SetItemImage(h, m_model.m_nClosed, m_model.m_nClosed);
    m_pTree->CollapseAndDiscard(h);
    // Without a new blank child the closed item would have no expand button.
    m_pTree->InsertItem("", h);
  }
}

// Stores captions, not handles, because rebuilding deletes the items and their handles with them.
// The opened item comes first and its top item last.
void CHelpSymbolTreePage::RememberOpenPath(HTREEITEM hItem) {
  m_model.m_openPath.clear();
  for (HTREEITEM h = hItem; h; h = m_pTree->GetParentItem(h)) m_model.m_openPath.push_back(m_pTree->GetItemText(h));
}

// Follows the captions from the top down, rebuilding the children of each level before searching
// the next. It takes the first item with an equal caption, and stops where none is found, leaving
// the levels above open.
void CHelpSymbolTreePage::ReopenPath() {
  // A copy, because Expand can notify back into OnItemExpanding, which overwrites the remembered
  // path during the loop.
  const std::vector<CString> path = m_model.m_openPath;
  HTREEITEM parent = NULL;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    HTREEITEM found = NULL;
    for (HTREEITEM h = parent ? m_pTree->GetChildItem(parent) : m_pTree->GetRootItem(); h;
         h = m_pTree->GetNextSiblingItem(h))
      if (m_pTree->GetItemText(h) == *it) {
        found = h;
        break;
      }
    if (!found) break;
    CloseSiblings(found);
    for (HTREEITEM c = m_pTree->GetChildItem(found); c;) {
      HTREEITEM next = m_pTree->GetNextSiblingItem(c);
      m_pTree->DeleteItem(c);
      c = next;
    }
    MakeChildren(found);
    if (m_pTree->ImageOf(found) == m_model.m_nClosed) m_pTree->SetItemImage(found, m_model.m_nOpen, m_model.m_nOpen);
    m_pTree->Expand(found, TVE_EXPAND);
    parent = found;
  }
  // Puts back the whole path, even if only part of it was found, so a later rebuild can try again.
  m_model.m_openPath = path;
}

int CHelpSymbolTreePage::OnItemExpanding(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify || !pCtx->pNotify->itemNew.hItem) return 0;
  m_pTree = pCtx->pTree;
  // Collapsing needs no work: the children stay until the next expansion replaces them.
  if (pCtx->pNotify->action != TVE_EXPAND) return 1;
  HTREEITEM hItem = pCtx->pNotify->itemNew.hItem;
  m_pTree->SetRedraw(FALSE);
  CloseSiblings(hItem);
  for (HTREEITEM c = m_pTree->GetChildItem(hItem); c;) {
    // The next sibling is taken before the delete, since the handle is invalid afterwards.
    HTREEITEM next = m_pTree->GetNextSiblingItem(c);
    m_pTree->DeleteItem(c);
    c = next;
  }
  // Children are made anew at each opening, so they show the manager's present data. If there are
  // none, the item is left without a child and so without an expand button.
  MakeChildren(hItem);
  RememberOpenPath(hItem);
  m_pTree->SetRedraw(TRUE);
  m_pTree->Invalidate();
  return 1;
}

int CHelpSymbolTreePage::OnSelChanged(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree || !pCtx->pNotify || !pCtx->pNotify->itemNew.hItem) return 0;
  m_pTree = pCtx->pTree;
  const ItemInfo info = Classify(pCtx->pNotify->itemNew.hItem);
  switch (info.kind) {
    case kListSymbol:
    case kGroupSymbol: return SendSymbol(pCtx->pOwner, SymbolOf(info));
    case kList:
    case kGroup:
    case kSubgroup: {
      // On the list ids' page, choosing a list or group sends nothing; only symbols are sent.
      if (m_bListIDs || !pCtx->pOwner) return 0;
      CListID id = ListOf(info);
      if (id.GetType() == 0) return 0;
      // The address of a local goes out, valid only until SendMessage returns.
      pCtx->pOwner->SendMessage(WM_PANE_SET_LIST, WPARAM(&id), 0);
      return 1;
    }
    default: return 0;
  }
}

// Notice 13 rebuilds a whole category, notice 14 a single group. The record's category 1 or 3
// becomes index 0 or 1; others are refused.
int CHelpSymbolTreePage::OnDataNotify(HelpTreeContext* pCtx, WPARAM wParam, LPARAM lParam) {
  if (!m_pTree || !lParam || (wParam != 13 && wParam != 14)) return 0;
  const auto* rec = reinterpret_cast<const GroupNotice*>(lParam);
  const int cat = rec->nCategory == 1 ? 0 : rec->nCategory == 3 ? 1 : -1;
  if (cat < 0 || (m_bListIDs && cat != 0)) return 0;
  m_pTree->SetRedraw(FALSE);
  if (wParam == 13) {
    // The category's groups were renewed.
    for (HTREEITEM h = m_pTree->GetRootItem(); h;) {
      HTREEITEM next = m_pTree->GetNextSiblingItem(h);
      if (CategoryIndexOf(h) == cat) m_pTree->DeleteItem(h);
      h = next;
    }
    LoadGroups(cat);
    HTREEITEM after = TVI_LAST;
    if (cat == 0) {
      // Before the second category: after the list sets.
      after = TVI_FIRST;
      // Stops at the first item that is not a list set, leaving the last list set as the anchor;
      // without list sets the groups go in at the very top.
      for (HTREEITEM h = m_pTree->GetRootItem(); h && CategoryIndexOf(h) < 0; h = m_pTree->GetNextSiblingItem(h))
        after = h;
    }
    InsertGroups(cat, after);
  } else {
    const CString key(rec->szKey, int(strnlen(rec->szKey, sizeof rec->szKey)));
    CZephSymbolListMgr* mgr = ListMgr();
    auto& groups = m_model.m_groups[cat];
    for (HTREEITEM h = m_pTree->GetRootItem(); h && mgr; h = m_pTree->GetNextSiblingItem(h)) {
      if (CategoryIndexOf(h) != cat) continue;
      const size_t gi = size_t(m_pTree->GetItemData(h) & ~kCat3Bit);
      // Keys are compared without regard to case. A group that isn't in the tree is not added
      // here; only notice 13 brings in new ones.
      if (gi >= groups.size() || groups[gi].strKey.CompareNoCase(key) != 0) continue;
      // The group's record again.
      const int c = kCategories[cat];
      for (int i = 0, n = mgr->GetGroupCount(c, nullptr); i < n; i++) {
        CString k, name;
        if (mgr->GetGroupInfo(c, nullptr, i, k, name) && k.CompareNoCase(key) == 0) {
          // A group that has lost its subgroups keeps its item but gets no expand button, whereas
          // LoadGroups would leave it out. If no record matches, the old caption stays.
          groups[gi] = {k, name, mgr->GetGroupCount(c, k) > 0};
          break;
        }
      }
      m_pTree->SetItemText(h, groups[gi].strCaption);
      m_pTree->SetItemData(h, DWORD_PTR(gi) | (cat == 1 ? kCat3Bit : 0));
      m_pTree->CollapseAndDiscard(h);
      m_pTree->SetItemImage(h, m_model.m_nClosed, m_model.m_nClosed);
      if (groups[gi].bHasChildren) m_pTree->InsertItem("", h);
      break;
    }
  }
  m_pTree->SetRedraw(TRUE);
  m_pTree->Invalidate();
  return 1;
}

// Reloads only what the notice concerns: the user's lists, the whole tree or the second list set.
// Returns 1 for a notice it knows, 0 otherwise or without a tree.
int CHelpSymbolTreePage::OnServiceNotify(HelpTreeContext* pCtx, WPARAM wParam, LPARAM lParam) {
  if (!m_pTree) return 0;
  const auto* rec = reinterpret_cast<const KORR_NOTIFY*>(lParam);
  if (wParam == 3 && rec && rec->nCode == 4) {
    const size_t before = m_model.m_lists[0].size();
    LoadLists(0);
    // With an equal count and the item present, only the model is replaced and the tree keeps its
    // items.
    if (m_model.m_lists[0].size() == before && FindListSetItem(0)) return 1;
    if (HTREEITEM h = FindListSetItem(0)) m_pTree->DeleteItem(h);
    if (HTREEITEM h = InsertListSet(0, TVI_FIRST)) {
      m_pTree->CollapseAndDiscard(h);
      m_pTree->InsertItem("", h);
    }
    ReopenPath();
    return 1;
  }
  if (wParam == 3 && rec && rec->nCode == 18) {
    int number = 0;
    char word[64] = "";
    // Both fields must be there: "2 abc" refills the tree, "2" or "1 abc" does not. The width 63
    // leaves room in the buffer for the closing zero.
    if (sscanf(rec->szText, "%d %63s", &number, word) == 2 && number == 2) {
      m_pTree->DeleteAllItems();
      FillTree(m_pTree);
    }
    return 1;
  }
  if (wParam == 8 || wParam == 9) {
    LoadLists(1);
    HTREEITEM h = FindListSetItem(1);
    if (h) {
      m_pTree->SetItemImage(h, m_model.m_nClosed, m_model.m_nClosed);
      m_pTree->CollapseAndDiscard(h);
      m_pTree->InsertItem("", h);
      ReopenPath();
    } else {
      HTREEITEM user = FindListSetItem(0);
      // Keeps the second set below the user's lists, or at the top when those have no item.
      InsertListSet(1, user ? user : TVI_FIRST);
    }
    return 1;
  }
  return 0;
}

// Works on the selected item, not on the one under the cursor. The typed text is set before the
// menu is looked for, so it stays even if no menu can be built.
int CHelpListIDPage::OnRClick(HelpTreeContext* pCtx) {
  if (!pCtx || !pCtx->pTree) return 0;
  m_pTree = pCtx->pTree;
  HTREEITEM hItem = m_pTree->GetSelectedItem();
  CWnd* frame = FrameOf(pCtx->pOwner);
  // Items with children, the blank one included, are not symbols. A list without symbols passes
  // this test but is stopped below by its empty symbol.
  if (!hItem || m_pTree->GetChildItem(hItem) || !frame) return 0;
  const ItemInfo info = Classify(hItem);
  const CString symbol = SymbolOf(info);
  if (symbol.IsEmpty()) return 0;
  // The list the symbol is in, as the symbol lists' page would send it.
  CListID list;
  if (HTREEITEM parent = m_pTree->GetParentItem(hItem)) list = ListOf(Classify(parent));
  CString text;
  // The symbol ABC of subgroup "A1" in group "A" of the first category gives "ABC|2,A,A1".
  text.Format("%s|%d,%s", (LPCSTR)symbol, list.GetType(), (LPCSTR)list.GetID());
  auto& hooks = GetHelpPageHooks();
  if (hooks.setTypedCommandText) hooks.setTypedCommandText(frame, text);
  else if (auto* mf = dynamic_cast<CMainFrame*>(frame)) mf->SetTypedCommandText(text);
  CSymbolTableMgr* tables = TableMgr();
  int type = 0, subType = 0;
  // The menu depends on both type and sub type, so failing either lookup means no menu.
  if (!tables || !tables->LookUpSymbolGetInt(110, symbol, nullptr, type) ||
      !tables->LookUpSymbolGetInt(111, symbol, nullptr, subType))
    return 0;
  CMenu* menu = nullptr;
  if (hooks.buildSymbolMenu) menu = hooks.buildSymbolMenu(frame, type, subType, symbol);
  else if (auto* mf = dynamic_cast<CMainFrame*>(frame)) menu = mf->BuildSymbolMenu(type, subType, symbol);
  if (!menu) return 0;
  BOOL shown;
  if (hooks.trackMenu) {
    shown = hooks.trackMenu(menu, frame);
  } else {
    CPoint pt;
    ::GetCursorPos(&pt);
    // Shown whether or not an entry is chosen.
    ::TrackPopupMenu(menu->GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, frame->m_hWnd, nullptr);
    shown = TRUE;
  }
  // The menu is ours to delete. TrackPopupMenu returns only once the menu has closed, and a choice
  // reaches the frame as WM_COMMAND, so the menu is no longer needed here.
  delete menu;
  return shown ? 1 : 0;
}
