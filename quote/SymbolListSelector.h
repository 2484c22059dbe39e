#pragma once
// The symbol-list selector of the program toolbar's 5001 group: a category
// combo (user lists, system lists, then the industry groups of categories 1
// and 3) and a list combo with the lists of the chosen category. The tables
// come from the stock manager's symbol-list manager. Main thread only.
#include <afx.h>

#include <vector>

#include "ZephToolBar.h"

class CZephSymbolListMgr;

class CSymbolListSelector : public IToolBarListSelector {
 public:
  // pMgr NULL: the stock manager's symbol-list manager at Bind.
  explicit CSymbolListSelector(CZephSymbolListMgr* pMgr = nullptr) : m_pMgr(pMgr) {}

  int Bind(CXTPControlComboBox* pCategory, CXTPControlComboBox* pList) override;
  void ReloadGroupKind(int nKind, BOOL bKeepSel) override;
  void ReloadListKinds(BOOL bKeepSel) override;
  void FillCategories(int nMode) override;
  BOOL GetSelectedList(CString& strListID) const override;
  // Fills the list combo with the lists of category item nIndex (-1 empties it).
  void SelectCategory(int nIndex);
  int GetMode() const { return m_nMode; }

 private:
  struct Entry {
    CString strID, strName;
  };
  // A category row: user lists (kind 1), system lists (kind 6) or a group.
  struct Category {
    int nListKind = 0;  // 1 or 6; 0 for a group
    int nGroupKind = 0;
    CString strGroupID, strName;
  };
  void LoadGroups(int nKind);
  void LoadLists();
  std::vector<Entry> EntriesOf(const Category& c) const;

  CZephSymbolListMgr* m_pMgr;
  CXTPControlComboBox* m_pCategory = nullptr;  // borrowed: the bar owns them
  CXTPControlComboBox* m_pList = nullptr;
  int m_nMode = 0;
  std::vector<Entry> m_groups1, m_groups3, m_lists1, m_lists6;
  std::vector<Category> m_categories;
  std::vector<Entry> m_shown;  // the list combo's rows
};
