/*
 * Fills a category combo and a list combo from tables cached out of the symbol-list manager. Bind
 * stores the combos and loads the caches, FillCategories builds the category rows, and
 * SelectCategory fills the list combo together with m_shown. GetSelectedList goes back from the
 * selected row to an id through m_shown. Combo row n therefore has to stand for element n of
 * m_categories or m_shown.
 */
#include "SymbolListSelector.h"

#include <XTPControlComboBox.h>

#include "StockMgr.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"

namespace {

CString LoadString(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

int CSymbolListSelector::Bind(CXTPControlComboBox* pCategory, CXTPControlComboBox* pList) {
  if (!m_pMgr && g_pStockMgr) m_pMgr = g_pStockMgr->GetSymbolListMgr();
  if (!m_pMgr || !pCategory || !pList) {
    CZephLog log;
    log(16).Write("CSymbolListSelector - no symbol lists to select from");
    return 0;
  }
  m_pCategory = pCategory;
  m_pList = pList;
  LoadGroups(1);
  LoadGroups(3);
  LoadLists();
  return 1;
}

void CSymbolListSelector::LoadGroups(int nKind) {
  std::vector<Entry>& groups = nKind == 1 ? m_groups1 : m_groups3;
  groups.clear();
  const int n = m_pMgr->GetGroupCount(nKind, NULL);
  for (int i = 0; i < n; i++) {
    Entry e;
    // A group whose record can't be read is skipped, so the cache may hold fewer than n entries.
    if (m_pMgr->GetGroupInfo(nKind, NULL, i, e.strID, e.strName)) groups.push_back(e);
  }
}

void CSymbolListSelector::LoadLists() {
  for (int nKind : {1, 6}) {
    std::vector<Entry>& lists = nKind == 1 ? m_lists1 : m_lists6;
    lists.clear();
    const int n = m_pMgr->GetZephSymbolListCount(nKind);
    for (int i = 0; i < n; i++) {
      ZephSymbolListInfo info{};
      if (!m_pMgr->GetZephSymbolListInfo(i, &info, nKind)) continue;
      lists.push_back(Entry{CString(info.szID, int(strnlen(info.szID, sizeof(info.szID)))),
                            CString(info.szName, int(strnlen(info.szName, sizeof(info.szName))))});
    }
  }
}

void CSymbolListSelector::ReloadGroupKind(int nKind, BOOL bKeepSel) {
  if (!m_pMgr || (nKind != 1 && nKind != 3)) return;
  LoadGroups(nKind);
  // In other modes the category combo has no rows, so refreshing the cache is enough.
  if (m_nMode != 1) return;
  // Read before FillCategories, which resets the combo and loses the choice.
  CString keep = bKeepSel && m_pCategory ? m_pCategory->GetEditText() : CString();
  FillCategories(1);
  if (bKeepSel) {
    // A name that is gone gives -1, which clears the selection and leaves the list combo empty.
    int n = m_pCategory->FindStringExact(-1, keep);
    m_pCategory->SetCurSel(n);
    SelectCategory(n);
  }
}

void CSymbolListSelector::ReloadListKinds(BOOL bKeepSel) {
  if (!m_pMgr) return;
  LoadLists();
  if (!m_pList || !m_pCategory) return;
  CString keep;
  // The id is taken from m_shown before SelectCategory rebuilds it. The row number alone would not
  // do, as the reloaded lists may have moved.
  GetSelectedList(keep);
  SelectCategory(m_pCategory->GetCurSel());
  if (!bKeepSel) return;
  for (size_t i = 0; i < m_shown.size(); i++)
    if (m_shown[i].strID == keep) m_pList->SetCurSel(int(i));
}

void CSymbolListSelector::FillCategories(int nMode) {
  m_nMode = nMode;
  if (!m_pCategory) return;
  m_pCategory->ResetContent();
  m_categories.clear();
  if (nMode == 1) {
    Category user;
    user.nListKind = 1;
    user.strName = LoadString(46001);
    Category system;
    system.nListKind = 6;
    system.strName = LoadString(46004);
    m_categories.push_back(user);
    m_categories.push_back(system);
    // The groups follow the two fixed rows: with two groups of kind 1 and one of kind 3, they take
    // rows 2, 3 and 4.
    for (int nKind : {1, 3})
      for (const Entry& g : nKind == 1 ? m_groups1 : m_groups3) {
        Category c;
        c.nGroupKind = nKind;
        c.strGroupID = g.strID;
        c.strName = g.strName;
        m_categories.push_back(c);
      }
    for (const Category& c : m_categories) m_pCategory->AddString(c.strName);
  }
  SelectCategory(-1);
}

std::vector<CSymbolListSelector::Entry> CSymbolListSelector::EntriesOf(const Category& c) const {
  if (c.nListKind == 1) return m_lists1;
  if (c.nListKind == 6) return m_lists6;
  // A group lists its sub-groups, or itself when it has none.
  std::vector<Entry> entries;
  const int n = m_pMgr->GetGroupCount(c.nGroupKind, c.strGroupID);
  for (int i = 0; i < n; i++) {
    Entry e;
    if (m_pMgr->GetGroupInfo(c.nGroupKind, c.strGroupID, i, e.strID, e.strName)) entries.push_back(e);
  }
  if (entries.empty()) entries.push_back(Entry{c.strGroupID, c.strName});
  return entries;
}

void CSymbolListSelector::SelectCategory(int nIndex) {
  // Cleared ahead of the returns below, so GetSelectedList can't report a row of the previous
  // category.
  m_shown.clear();
  if (!m_pList) return;
  m_pList->ResetContent();
  m_pList->SetEditText("");
  if (nIndex < 0 || nIndex >= int(m_categories.size())) return;
  m_shown = EntriesOf(m_categories[size_t(nIndex)]);
  for (const Entry& e : m_shown) m_pList->AddString(e.strName);
}

BOOL CSymbolListSelector::GetSelectedList(CString& strListID) const {
  strListID.Empty();
  int n = m_pList ? m_pList->GetCurSel() : -1;
  // No selection gives -1, and the caller then gets FALSE with an empty id.
  if (n < 0 || n >= int(m_shown.size())) return FALSE;
  strListID = m_shown[size_t(n)].strID;
  return TRUE;
}
