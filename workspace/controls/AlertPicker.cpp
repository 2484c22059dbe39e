/*
 * Lets the user pick alerts market by market and keep them in an ordered, checkable list. Load
 * reads the markets and their definition arrays, then fills both lists with pointers into those
 * arrays; Read turns the chosen entries back into ids. The available list shows the selected group
 * minus what is already chosen, so DropChosen has to run after each refill. Market combo positions
 * double as indexes into m_markets. Attach must come before Load, and the arrays may be freed only
 * after both lists are emptied.
 */
#include "AlertPicker.h"

#include <ZephSymbolListMgr.h>

#include <cstring>

#include "IStockMgr.h"
#include "ModeData.h"

namespace {

// The alert groups live in list category 21 here, beside their definitions
// (category 12 holds the Taiwan industries).
constexpr int kAlertGroups = 21;
constexpr int kAlertAttrs = 21;   // the definitions' record kind

// nIndex must be an existing entry: for a bad one GetItemData returns LB_ERR, which would pass a
// null test as a pointer.
template <class TList>
const BaseAttr* AttrOf(const TList& lb, int nIndex) {
  return reinterpret_cast<const BaseAttr*>(lb.GetItemData(nIndex));
}

}  // namespace

namespace pickerlist {

CZephSymbolListMgr* ListMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* p = fn ? fn() : nullptr;
  return p ? p->GetSymbolListMgr() : nullptr;
}

CString Text(UINT nID) {
  CString t;
  t.LoadString(nID);
  return t;
}

void EnableItem(CWnd* pPage, int nID, BOOL bEnable) {
  if (CWnd* p = pPage->GetDlgItem(nID)) p->EnableWindow(bEnable);
}

void DisableMovingFocus(CWnd* pPage, int nID, int nFocusID) {
  CWnd* p = pPage->GetDlgItem(nID);
  if (!p) return;
  // Windows leaves the focus on a window that is being disabled, and the keyboard would then reach
  // no usable control.
  if (::GetFocus() == p->GetSafeHwnd())
    if (CWnd* pTo = pPage->GetDlgItem(nFocusID)) pTo->SetFocus();
  p->EnableWindow(FALSE);
}

int MoveEntry(CCheckListBox& lb, int nSel, BOOL bDown) {
  // nSel must be a valid entry. The target serves as the index after the deletion, which gives a
  // swap both ways: with A, B, C and B moving down, the target is 2, deleting leaves A, C and
  // inserting at 2 gives A, C, B.
  const int target = bDown ? nSel + 1 : nSel - 1;
  if (target < 0 || target >= lb.GetCount()) return -1;
  CString text;
  lb.GetText(nSel, text);
  const DWORD_PTR data = lb.GetItemData(nSel);
  const int check = lb.GetCheck(nSel);
  lb.DeleteString(static_cast<UINT>(nSel));
  const int at = lb.InsertString(target, text);
  lb.SetItemData(at, data);
  lb.SetCheck(at, check);
  lb.SetCurSel(at);
  return at;
}

}  // namespace pickerlist

using namespace pickerlist;

void CAlertPicker::Attach(CWnd* pPage, const Ids& ids) {
  m_pPage = pPage;
  m_ids = ids;
  m_cbMarket.SubclassDlgItem(ids.nMarket, pPage);
  m_cbGroup.SubclassDlgItem(ids.nGroup, pPage);
  m_lbAvailable.SubclassDlgItem(ids.nAvailable, pPage);
  m_lbChosen.SubclassDlgItem(ids.nChosen, pPage);
  m_lbChosen.SetCheckStyle(BS_AUTOCHECKBOX);
  m_btnUp.SubclassDlgItem(ids.nUp, pPage);
  m_btnDown.SubclassDlgItem(ids.nDown, pPage);
}

int CAlertPicker::MarketOfName(const CString& strName) {
  // The first match wins and may sit anywhere in the name. A market left at -1 still appears in
  // the combo, but FillChosen passes over its definitions.
  if (strName.Find(Text(kIdsMarketTW)) >= 0) return 1;
  if (strName.Find(Text(kIdsMarketHK)) >= 0) return 7;
  if (strName.Find(Text(kIdsMarketCN)) >= 0) return 8;
  return -1;
}

CString CAlertPicker::MarketSuffix(int nMarket) {
  switch (nMarket) {
    case 1: return Text(kIdsSuffixTW);
    case 7: return Text(kIdsSuffixHK);
    case 8:
    case 9: return Text(kIdsSuffixCN);
    default: return CString();
  }
}

CString CAlertPicker::SelectedMarketSuffix() const {
  const int c = m_cbMarket.GetCurSel();
  return c >= 0 && c < static_cast<int>(m_markets.size()) ? MarketSuffix(m_markets[static_cast<size_t>(c)]->nKind)
                                                          : CString();
}

void CAlertPicker::Free() {
  // The lists point at the records: empty them first.
  if (m_lbAvailable.GetSafeHwnd()) m_lbAvailable.ResetContent();
  if (m_lbChosen.GetSafeHwnd()) m_lbChosen.ResetContent();
  // These pointers lead into the arrays that the Market destructors delete, so they go first.
  m_items.clear();
  m_markets.clear();
}

void CAlertPicker::Load(const CStringArray& chosen, const CStringArray& checked) {
  if (!m_lbAvailable.GetSafeHwnd()) return;
  // Each step uses the ones before: the groups need a selected market, the items need the
  // definition arrays, and DropChosen needs both lists filled. Freeing first matters, because
  // FillMarkets appends to m_markets.
  Free();
  FillMarkets();
  FillGroups();
  BuildMarkets();
  BuildSelectedItems();
  FillAvailable(0);
  FillChosen(chosen, checked);
  DropChosen();
}

void CAlertPicker::Read(CStringArray& chosen, CStringArray& checked) const {
  chosen.RemoveAll();
  checked.RemoveAll();
  if (!m_lbChosen.GetSafeHwnd()) return;
  for (int e = 0; e < m_lbChosen.GetCount(); e++) {
    const BaseAttr* a = AttrOf(m_lbChosen, e);
    if (!a) continue;
    chosen.Add(a->info.id);
    if (m_lbChosen.GetCheck(e)) checked.Add(a->info.id);
  }
}

void CAlertPicker::FillMarkets() {
  m_cbMarket.ResetContent();
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  const CZephGroupHandle top;
  GroupInfo info{};
  for (int i = 0, n = pMgr->GetGroupCount(kAlertGroups, top); i < n; i++) {
    if (!pMgr->GetGroupInfo(kAlertGroups, top, i, &info)) continue;
    auto c = std::make_unique<Market>();
    c->strKey = info.code;
    c->strName = info.name;
    c->nKind = MarketOfName(c->strName);
    // The combo entry and the record are added as a pair, and groups whose info cannot be read get
    // neither; this keeps combo index and m_markets index equal, provided the combo does not sort.
    m_cbMarket.AddString(c->strName);
    m_markets.push_back(std::move(c));
  }
  m_cbMarket.SetCurSel(0);
}

// The alert groups of the selected market.
void CAlertPicker::FillGroups() {
  m_cbGroup.ResetContent();
  CZephSymbolListMgr* pMgr = ListMgr();
  const int c = m_cbMarket.GetCurSel();
  CZephGroupHandle h;
  if (pMgr && c >= 0 && c < static_cast<int>(m_markets.size()) &&
      pMgr->GetGroupHandle(kAlertGroups, m_markets[static_cast<size_t>(c)]->strKey, h, 0)) {
    GroupInfo info{};
    for (int j = 0, n = pMgr->GetGroupCount(kAlertGroups, h); j < n; j++)
      if (pMgr->GetGroupInfo(kAlertGroups, h, j, &info)) m_cbGroup.AddString(info.name);
  }
  m_cbGroup.SetCurSel(0);
}

// Per market: its groups' alert ids and its kind's definitions.
void CAlertPicker::BuildMarkets() {
  CZephSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  for (auto& c : m_markets) {
    delete[] c->pAttrs;
    c->pAttrs = nullptr;
    c->nAttrs = 0;
    c->groupIDs.clear();
    CZephGroupHandle h;
    if (pMgr->GetGroupHandle(kAlertGroups, c->strKey, h, 0)) {
      GroupInfo info{};
      for (int j = 0, n = pMgr->GetGroupCount(kAlertGroups, h); j < n; j++) {
        std::vector<CString>& ids = c->groupIDs.emplace_back();
        CZephGroupHandle sub;
        if (!pMgr->GetGroupInfo(kAlertGroups, h, j, &info) || !pMgr->GetGroupHandle(info.category, info.code, sub, 0))
          continue;
        SymbolInfo member{};
        for (int k = 0, m = pMgr->GetGroupSymbolCount(sub); k < m; k++)
          if (pMgr->GetGroupSymbolInfo(sub, k, &member)) ids.emplace_back(member.id);
      }
    }
    // Outside the group test, so a market whose groups cannot be found still asks for the
    // definitions that stored alerts are matched against.
    pMgr->GetBaseAttrs(c->nKind, kAlertAttrs, c->pAttrs, c->nAttrs, 1);
  }
}

// The definitions of the selected group, in the records' order.
void CAlertPicker::BuildSelectedItems() {
  m_items.clear();
  const int c = m_cbMarket.GetCurSel(), s = m_cbGroup.GetCurSel();
  if (c < 0 || c >= static_cast<int>(m_markets.size())) return;
  const Market& cat = *m_markets[static_cast<size_t>(c)];
  if (s < 0 || s >= static_cast<int>(cat.groupIDs.size())) return;
  m_items.resize(static_cast<size_t>(m_cbGroup.GetCount()));
  if (static_cast<size_t>(s) >= m_items.size()) return;
  // Going through the records outside and the ids inside is what gives the records' order; the
  // stored pointers stay valid until BuildMarkets or Free runs.
  for (int r = 0; r < cat.nAttrs; r++)
    for (const CString& id : cat.groupIDs[static_cast<size_t>(s)])
      if (id == cat.pAttrs[r].info.id) m_items[static_cast<size_t>(s)].push_back(&cat.pAttrs[r]);
}

// Rising alerts first, then falling ones, then the others; no other class.
void CAlertPicker::FillAvailable(int nGroup) {
  // One pass per class: records of classes 2, 0, 1, 0 are added as second, fourth, third, first. A
  // group of -1, from a combo without a selection, leaves the list empty.
  m_lbAvailable.ResetContent();
  if (nGroup >= 0 && nGroup < static_cast<int>(m_items.size()))
    for (int cls = 0; cls <= 2; cls++)
      for (const BaseAttr* a : m_items[static_cast<size_t>(nGroup)]) {
        if (a->symbolClass != cls) continue;
        const int at = m_lbAvailable.AddString(a->info.name);
        m_lbAvailable.SetItemData(at, reinterpret_cast<DWORD_PTR>(a));
      }
  m_lbAvailable.SetCurSel(0);
}

// The stored alerts, every matching definition of every market, with its
// market's suffix; checked as stored.
void CAlertPicker::FillChosen(const CStringArray& chosen, const CStringArray& checked) {
  m_lbChosen.ResetContent();
  // The stored ids drive the outer loop, so entries are added in their stored order; an id that
  // matches no definition gets no entry.
  for (INT_PTR i = 0; i < chosen.GetSize(); i++)
    for (const auto& c : m_markets) {
      if (c->nKind == -1) continue;
      for (int r = 0; r < c->nAttrs; r++) {
        const BaseAttr& a = c->pAttrs[r];
        if (chosen[i] != a.info.id) continue;
        const int at = m_lbChosen.AddString(CString(a.info.name) + MarketSuffix(a.info.exchange));
        m_lbChosen.SetItemData(at, reinterpret_cast<DWORD_PTR>(&a));
      }
    }
  const int last = m_lbChosen.GetCount() - 1;
  m_lbChosen.SetCurSel(last);
  UpdateMoveButtons(last);
  for (INT_PTR i = 0; i < checked.GetSize(); i++) {
    const int at = ChosenIndexOf(checked[i]);
    if (at >= 0) m_lbChosen.SetCheck(at, 1);
  }
}

int CAlertPicker::ChosenIndexOf(LPCSTR lpszID) const {
  for (int e = 0; e < m_lbChosen.GetCount(); e++) {
    const BaseAttr* a = AttrOf(m_lbChosen, e);
    if (a && std::strcmp(a->info.id, lpszID) == 0) return e;
  }
  return -1;
}

void CAlertPicker::DropChosen() {
  for (int e = 0; e < m_lbChosen.GetCount(); e++) {
    const BaseAttr* chosen = AttrOf(m_lbChosen, e);
    if (!chosen) continue;
    for (int k = 0; k < m_lbAvailable.GetCount(); k++) {
      const BaseAttr* a = AttrOf(m_lbAvailable, k);
      if (a && std::strcmp(a->info.id, chosen->info.id) == 0) {
        m_lbAvailable.DeleteString(static_cast<UINT>(k));
        // One removal per chosen alert; stopping here also avoids going on with indexes the
        // deletion has shifted.
        break;
      }
    }
  }
  m_lbAvailable.SetCurSel(0);
  if (m_lbChosen.GetCount() > 0 && m_lbChosen.GetCurSel() < 0) m_lbChosen.SetCurSel(0);
  UpdateAddRemoveButtons();
}

void CAlertPicker::UpdateMoveButtons(int nSel) {
  const int n = m_lbChosen.GetCount();
  // With three entries, index 0 allows only down, 2 only up and 1 both; -1 or a single entry
  // disables both.
  const BOOL valid = nSel >= 0 && nSel < n;
  m_btnUp.EnableWindow(valid && nSel > 0);
  m_btnDown.EnableWindow(valid && nSel < n - 1);
  if (n > 0) EnableItem(m_pPage, m_ids.nRemove, TRUE);
  else DisableMovingFocus(m_pPage, m_ids.nRemove, m_ids.nAdd);
}

void CAlertPicker::UpdateAddRemoveButtons() {
  if (m_lbAvailable.GetCount() > 0) EnableItem(m_pPage, m_ids.nAdd, TRUE);
  else DisableMovingFocus(m_pPage, m_ids.nAdd, m_ids.nRemove);
  if (m_lbChosen.GetCount() > 0) EnableItem(m_pPage, m_ids.nRemove, TRUE);
  else DisableMovingFocus(m_pPage, m_ids.nRemove, m_ids.nAdd);
}

void CAlertPicker::OnMarketChange() {
  FillGroups();
  BuildSelectedItems();
  FillAvailable(0);
  DropChosen();
}

void CAlertPicker::OnGroupChange() {
  BuildSelectedItems();
  FillAvailable(m_cbGroup.GetCurSel());
  DropChosen();
}

BOOL CAlertPicker::Add() {
  const int sel = m_lbAvailable.GetCurSel();
  const BaseAttr* a = sel >= 0 ? AttrOf(m_lbAvailable, sel) : nullptr;
  if (!a) {
    UpdateAddRemoveButtons();
    return FALSE;
  }
  if (ChosenIndexOf(a->info.id) >= 0) {
    DisableMovingFocus(m_pPage, m_ids.nAdd, m_ids.nRemove);
    return TRUE;
  }
  const CString suffix = SelectedMarketSuffix();
  const int after = m_lbChosen.GetCurSel();
  // Goes below the selected chosen entry, or to the end: InsertString appends at -1.
  const int at = m_lbChosen.InsertString(after < 0 ? -1 : after + 1, CString(a->info.name) + suffix);
  m_lbChosen.SetItemData(at, reinterpret_cast<DWORD_PTR>(a));
  m_lbChosen.SetCheck(at, 1);
  m_lbChosen.SetCurSel(at);
  UpdateMoveButtons(at);
  // The next available entry (the previous one after the last) takes the selection.
  m_lbAvailable.DeleteString(static_cast<UINT>(sel));
  const int n = m_lbAvailable.GetCount();
  if (n > 0) {
    // n is the count after the deletion: removing index 2 of 3 leaves n = 2 and selects 1, while
    // removing index 0 selects 0, the entry that moved up.
    const int next = sel < n ? sel : n - 1;
    m_lbAvailable.SetCurSel(next);
    CString text;
    m_lbAvailable.GetText(next, text);
    if (m_lbChosen.FindString(-1, text + suffix) >= 0) DisableMovingFocus(m_pPage, m_ids.nAdd, m_ids.nRemove);
    else EnableItem(m_pPage, m_ids.nAdd, TRUE);
  }
  UpdateAddRemoveButtons();
  return TRUE;
}

BOOL CAlertPicker::Remove() {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) {
    UpdateAddRemoveButtons();
    return FALSE;
  }
  const int n = m_lbChosen.GetCount();
  // Worked out before the deletion: of 4 entries, removing 1 selects 1 again, the entry that moved
  // up, and removing 3 selects 2. With a single entry nothing is left to select.
  const int next = n == 1 ? -1 : (sel < n - 1 ? sel : sel - 1);
  m_lbChosen.DeleteString(static_cast<UINT>(sel));
  // Selected before DropChosen runs, as that would otherwise pick the first entry.
  if (next >= 0) m_lbChosen.SetCurSel(next);
  // Refilling the group brings the removed alert back if it belongs there; DropChosen then takes
  // out those still chosen.
  FillAvailable(m_cbGroup.GetCurSel());
  DropChosen();
  UpdateMoveButtons(next);
  UpdateAddRemoveButtons();
  return TRUE;
}

BOOL CAlertPicker::Move(BOOL bDown) {
  const int sel = m_lbChosen.GetCurSel();
  if (sel < 0) return FALSE;
  const int at = MoveEntry(m_lbChosen, sel, bDown);
  // At either end MoveEntry returns -1 and nothing changes, yet the result is TRUE, since an entry
  // was selected.
  if (at >= 0) UpdateMoveButtons(at);
  return TRUE;
}
