#pragma once
// The toolbar's symbol-list chooser: the category box (user lists, system
// lists, the groups of categories 1 and 3 that have sub-groups) and the list
// box (the lists or sub-groups of the chosen category) of one toolbar, kept in
// line with the active pane's list. Main thread only.
#include <afx.h>

#include <vector>

#include "VeltProxy.h"
#include "ZephSymbolListMgr.h"
#include "ZephToolBar.h"

class CSymbolListChooser : public IToolBarListSelector {
 public:
  // pMgr NULL: the stock manager's symbol-list manager at Attach.
  explicit CSymbolListChooser(CZephSymbolListMgr* pMgr = nullptr) : m_pMgr(pMgr) {}

  int Attach(CXTPControlComboBox* pCategory, CXTPControlComboBox* pList) override;
  int LoadTopGroups(int nCategory, BOOL bRefresh) override;
  int LoadUserLists(BOOL bRefresh) override;
  int LoadSystemLists(BOOL bRefresh) override;
  void FillCategories(int nMode) override;
  void OnCategoryChanged(CXTPControlComboBox* pCategory) override;
  int SelectCategoryRow(int nRow) override;
  int SelectListRow(int nRow) override;
  void GetChoice(CListID* pID) override;
  int ShowListID(int nMode, const CListID* pID) override;

  // The sub-groups of a top-level group; 0 when the group is not found.
  int LoadSubGroups(int nCategory, LPCSTR lpszKey, BOOL bRefresh);
  int GetMode() const { return m_nMode; }

 private:
  // A category row's item data: 1 user lists, 6 system lists, else a group.
  struct Row {
    int nData = 0;
    GroupInfo group{};
  };
  int LoadLists(int nKind, BOOL bRefresh);
  void RefreshListBox(BOOL bForce);
  void SelectGroup(const CString& strText, int nCategory);
  const Row* CategoryRow(int nRow) const;
  std::vector<GroupInfo>& SubGroups(int nCategory) { return nCategory == 3 ? m_sub3 : m_sub1; }
  BOOL HasSystemLists() const;

  CZephSymbolListMgr* m_pMgr;
  CXTPControlComboBox* m_pCategory = nullptr;  // borrowed: the bar owns them
  CXTPControlComboBox* m_pList = nullptr;
  std::vector<GroupInfo> m_top1, m_top3, m_sub1, m_sub3;
  std::vector<ZephSymbolListInfo> m_user, m_system;
  std::vector<Row> m_rows;  // the category box's rows
  int m_nLastRow = -1;      // the category row the list box was filled for
  int m_nMode = 0;
};
