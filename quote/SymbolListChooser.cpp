#include "SymbolListChooser.h"

#include <XTPControlComboBox.h>

#include <cstring>

#include "ListID.h"
#include "StockMgr.h"
#include "ToolbarControls.h"
#include "ZephLog.h"

namespace {

CString LoadString(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

template <size_t N>
CString Field(const char (&text)[N]) {
  return CString(text, int(strnlen(text, N)));
}

// "top,sub" at the first ','; no ',' makes the whole text the sub-group key.
void SplitKeys(const CString& strText, CString& strTop, CString& strSub) {
  const int n = strText.Find(',');
  strTop = n < 0 ? CString() : strText.Left(n);
  strSub = n < 0 ? strText : strText.Mid(n + 1);
}

void CloseDropDown(CXTPControlComboBox* pBox) {
  if (IsComboListOpen(pBox)) pBox->GetComboList()->SetTrackingMode(FALSE);
}

// A mode (pane kind) that offers the user and system lists and category 1.
bool OffersLists(int nMode) {
  switch (nMode) {
    case 1: case 4: case 5: case 8: case 10: case 11: case 12: case 16:
      return true;
    default:
      return false;
  }
}

// Rows of the text in a list of records, ignoring case; -1 when none.
template <class T, class Key>
int FindRow(const std::vector<T>& rows, const CString& strText, Key key) {
  for (size_t i = 0; i < rows.size(); i++)
    if (strText.CompareNoCase(key(rows[i])) == 0) return int(i);
  return -1;
}

}  // namespace

int CSymbolListChooser::Attach(CXTPControlComboBox* pCategory, CXTPControlComboBox* pList) {
  if (!m_pMgr && g_pStockMgr) m_pMgr = g_pStockMgr->GetSymbolListMgr();
  if (!m_pMgr || !pCategory || !pList) {
    CZephLog log;
    log(16).Write("CSymbolListChooser - no symbol lists to choose from");
    return 0;
  }
  m_pCategory = pCategory;
  m_pList = pList;
  LoadTopGroups(1, FALSE);
  LoadTopGroups(3, FALSE);
  LoadUserLists(FALSE);
  LoadSystemLists(FALSE);
  FillCategories(0);
  return 1;
}

BOOL CSymbolListChooser::HasSystemLists() const { return m_pMgr && m_pMgr->GetZephSymbolListCount(6) != 0; }

const CSymbolListChooser::Row* CSymbolListChooser::CategoryRow(int nRow) const {
  return nRow >= 0 && nRow < int(m_rows.size()) ? &m_rows[size_t(nRow)] : nullptr;
}

int CSymbolListChooser::LoadTopGroups(int nCategory, BOOL bRefresh) {
  if (!m_pMgr || (nCategory != 1 && nCategory != 3)) return 0;
  CListID choice;
  if (bRefresh) GetChoice(&choice);
  std::vector<GroupInfo>& groups = nCategory == 1 ? m_top1 : m_top3;
  groups.clear();
  const CZephGroupHandle top;
  const int n = m_pMgr->GetGroupCount(nCategory, top);
  for (int i = 0; i < n; i++) {
    GroupInfo info{};
    if (!m_pMgr->GetGroupInfo(nCategory, top, i, &info)) return 0;
    groups.push_back(info);
  }
  if (!bRefresh || !m_pCategory || !m_pList) return 1;
  // The rows may have moved: show the choice again from empty boxes.
  const int nMode = m_nMode;
  m_nMode = 0;
  CloseDropDown(m_pCategory);
  CloseDropDown(m_pList);
  m_pCategory->ResetContent();
  m_pList->ResetContent();
  m_rows.clear();
  ShowListID(nMode, &choice);
  return 1;
}

int CSymbolListChooser::LoadLists(int nKind, BOOL bRefresh) {
  if (!m_pMgr) return 0;
  CListID choice;
  if (bRefresh) GetChoice(&choice);
  std::vector<ZephSymbolListInfo>& lists = nKind == 1 ? m_user : m_system;
  lists.clear();
  const int n = m_pMgr->GetZephSymbolListCount(nKind);
  for (int i = 0; i < n; i++) {
    ZephSymbolListInfo info{};
    if (!m_pMgr->GetZephSymbolListInfo(i, &info, nKind)) return 0;
    lists.push_back(info);
  }
  const Row* shown = CategoryRow(m_nLastRow);
  if (!bRefresh || !m_pList || !shown || shown->nData != nKind) return 1;
  RefreshListBox(TRUE);
  m_pList->SetCurSel(FindRow(lists, choice.GetID(), [](const ZephSymbolListInfo& l) { return Field(l.szID); }));
  return 1;
}

int CSymbolListChooser::LoadUserLists(BOOL bRefresh) { return LoadLists(1, bRefresh); }

int CSymbolListChooser::LoadSystemLists(BOOL bRefresh) { return LoadLists(6, bRefresh); }

int CSymbolListChooser::LoadSubGroups(int nCategory, LPCSTR lpszKey, BOOL bRefresh) {
  if (!m_pMgr) return 0;
  const CString key(lpszKey ? lpszKey : "");
  CString strTop, strSub;
  if (bRefresh) {
    CListID choice;
    GetChoice(&choice);
    SplitKeys(choice.GetID(), strTop, strSub);
    const bool matches = strTop.CompareNoCase(key) == 0 &&
                         ((choice.GetType() == 2 && nCategory == 1) || (choice.GetType() == 3 && nCategory == 3));
    if (!matches) return 1;
  }
  CZephGroupHandle handle;
  if (!m_pMgr->GetGroupHandle(nCategory, key, handle, 0)) return 0;
  std::vector<GroupInfo>& subs = SubGroups(nCategory);
  subs.clear();
  const int n = m_pMgr->GetGroupCount(nCategory, handle);
  for (int i = 0; i < n; i++) {
    GroupInfo info{};
    if (!m_pMgr->GetGroupInfo(nCategory, handle, i, &info)) return 0;
    subs.push_back(info);
  }
  if (bRefresh && m_pList) {
    RefreshListBox(TRUE);
    m_pList->SetCurSel(FindRow(subs, strSub, [](const GroupInfo& g) { return Field(g.code); }));
  }
  return 1;
}

void CSymbolListChooser::FillCategories(int nMode) {
  m_nMode = nMode;
  if (!m_pCategory) return;
  m_pCategory->ResetContent();
  m_rows.clear();
  // The list box is filled again for whatever row is chosen next.
  m_nLastRow = -2;
  if (!m_pMgr) return;
  if (OffersLists(nMode)) {
    m_rows.push_back(Row{1, {}});
    m_pCategory->AddString(LoadString(46001));
    if (HasSystemLists()) {
      m_rows.push_back(Row{6, {}});
      m_pCategory->AddString(LoadString(46004));
    }
    for (int nCategory : {1, 3}) {
      if (nCategory == 3 && nMode != 4) break;  // special groups only on the quote board
      for (const GroupInfo& g : nCategory == 1 ? m_top1 : m_top3) {
        CZephGroupHandle handle;
        if (!m_pMgr->GetGroupHandle(nCategory, Field(g.code), handle, 0)) continue;
        if (m_pMgr->GetGroupCount(nCategory, handle) == 0) continue;
        Row row;
        row.group = g;
        row.group.category = static_cast<int16_t>(nCategory);
        m_rows.push_back(row);
        m_pCategory->AddString(Field(g.name));
      }
    }
  } else if (m_pList) {
    m_pList->ResetContent();
  }
}

void CSymbolListChooser::RefreshListBox(BOOL bForce) {
  if (!m_pCategory || !m_pList) return;
  const int r = m_pCategory->GetCurSel();
  if (r == m_nLastRow && m_pList->GetCount() > 0 && !bForce) return;
  CloseDropDown(m_pList);
  m_pList->ResetContent();
  const Row* row = CategoryRow(r);
  if (row && r == 0 && row->nData == 1) {
    for (const ZephSymbolListInfo& l : m_user) m_pList->AddString(Field(l.szName));
  } else if (row && r == 1 && row->nData == 6) {
    for (const ZephSymbolListInfo& l : m_system) m_pList->AddString(Field(l.szName));
  } else if (row && row->nData == 0) {
    const int nCategory = row->group.category;
    if (LoadSubGroups(nCategory, Field(row->group.code), FALSE))
      for (const GroupInfo& g : SubGroups(nCategory)) m_pList->AddString(Field(g.name));
  }
  // An empty box shows no name of the lists it held before.
  m_pList->SetCurSel(m_pList->GetCount() > 0 ? 0 : -1);
  m_nLastRow = r;
}

void CSymbolListChooser::OnCategoryChanged(CXTPControlComboBox* pCategory) {
  if (pCategory && pCategory == m_pCategory) RefreshListBox(FALSE);
}

int CSymbolListChooser::SelectCategoryRow(int nRow) {
  if (!m_pCategory || nRow < 0 || nRow >= m_pCategory->GetCount()) return 0;
  m_pCategory->SetCurSel(nRow);
  RefreshListBox(FALSE);
  return 1;
}

int CSymbolListChooser::SelectListRow(int nRow) {
  if (!m_pList || nRow < 0 || nRow >= m_pList->GetCount()) return 0;
  m_pList->SetCurSel(nRow);
  return 1;
}

void CSymbolListChooser::GetChoice(CListID* pID) {
  if (!pID) return;
  const int s = m_pList ? m_pList->GetCurSel() : -1;
  const int r = m_nLastRow;
  const Row* row = CategoryRow(r);
  auto listID = [s](const std::vector<ZephSymbolListInfo>& lists) {
    return s >= 0 && s < int(lists.size()) ? Field(lists[size_t(s)].szID) : CString();
  };
  if (s == -1 || (row && r == 0 && row->nData == 1)) {
    pID->SetData(1, listID(m_user), 1);
  } else if (row && r == 1 && row->nData == 6) {
    pID->SetData(6, listID(m_system), 1);
  } else if (r < 0 || !row) {
    pID->SetData(0, "", 1);
  } else {
    const int nCategory = row->group.category;
    if (nCategory != 1 && nCategory != 3) return;
    const std::vector<GroupInfo>& subs = SubGroups(nCategory);
    CString strText;
    strText.Format("%s,%s", LPCSTR(Field(row->group.code)),
                   s < int(subs.size()) ? LPCSTR(Field(subs[size_t(s)].code)) : "");
    pID->SetData(nCategory == 1 ? 2 : 3, strText, 1);
  }
}

void CSymbolListChooser::SelectGroup(const CString& strText, int nCategory) {
  CString strTop, strSub;
  SplitKeys(strText, strTop, strSub);
  const int nFirst = HasSystemLists() ? 2 : 1;
  auto holdsSub = [&](const Row& row) {
    if (!LoadSubGroups(nCategory, Field(row.group.code), FALSE)) return false;
    return FindRow(SubGroups(nCategory), strSub, [](const GroupInfo& g) { return Field(g.code); }) >= 0;
  };
  for (int i = nFirst; i < int(m_rows.size()); i++) {
    const Row& row = m_rows[size_t(i)];
    if (row.nData != 0 || row.group.category != nCategory) continue;
    // Saved pages name a sub-group by its bare key: its top group is the row.
    if (strTop.IsEmpty() ? !holdsSub(row) : strTop.CompareNoCase(Field(row.group.code)) != 0) continue;
    m_pCategory->SetCurSel(i);
    RefreshListBox(FALSE);
    m_pList->SetCurSel(FindRow(SubGroups(nCategory), strSub, [](const GroupInfo& g) { return Field(g.code); }));
    return;
  }
  m_pCategory->SetCurSel(-1);
  RefreshListBox(FALSE);
}

int CSymbolListChooser::ShowListID(int nMode, const CListID* pID) {
  FillCategories(nMode);
  if (!m_pCategory || !m_pList) return 0;
  if (!pID) {
    m_pCategory->SetCurSel(-1);
    RefreshListBox(FALSE);
    m_pList->SetCurSel(-1);
    return 0;
  }
  auto byID = [](const ZephSymbolListInfo& l) { return Field(l.szID); };
  switch (pID->GetType()) {
    case 0:
      m_pCategory->SetCurSel(0);
      RefreshListBox(FALSE);
      m_pList->SetCurSel(m_pMgr ? m_pMgr->GetDefaultListIdx() : -1);
      break;
    case 1:
    case 4:
      m_pCategory->SetCurSel(0);
      RefreshListBox(FALSE);
      m_pList->SetCurSel(FindRow(m_user, pID->GetID(), byID));
      break;
    case 6:
      m_pCategory->SetCurSel(1);
      RefreshListBox(FALSE);
      m_pList->SetCurSel(FindRow(m_system, pID->GetID(), byID));
      break;
    case 2:
      SelectGroup(pID->GetID(), 1);
      break;
    case 3:
      SelectGroup(pID->GetID(), 3);
      break;
    default:
      return 1;
  }
  return 0;
}
