#pragma once
// The market-alert chooser of the quote board's and the signal board's
// settings pages: a market combo (the alert groups of category 21), an
// alert-group combo, the group's available alert definitions by class, and
// the chosen alerts in order with check marks (the active ones). The page
// owns the controls' template; the picker takes them over and keeps the
// definition records the entries point at.
#include <ZephIconButton.h>
#include <afxwin.h>

#include <memory>
#include <vector>

#include "AlertListBox.h"

// What the pages' two-list choosers share.
class CZephSymbolListMgr;

namespace pickerlist {
// The program's symbol-list manager (null before the program set it).
CZephSymbolListMgr* ListMgr();
CString Text(UINT nID);
void EnableItem(CWnd* pPage, int nID, BOOL bEnable);
// Disables a button, first moving the focus off it to another control.
void DisableMovingFocus(CWnd* pPage, int nID, int nFocusID);
// Swaps a chosen entry with its neighbour (text, item data and mark) and
// selects it there; -1 at either end.
int MoveEntry(CCheckListBox& lb, int nSel, BOOL bDown);
}  // namespace pickerlist

class CAlertPicker {
 public:
  struct Ids {
    int nMarket, nGroup, nAvailable, nChosen, nAdd, nRemove, nUp, nDown;
  };
  enum { kIdsSuffixTW = 47340, kIdsSuffixHK = 47341, kIdsSuffixCN = 47342 };
  enum { kIdsMarketTW = 47343, kIdsMarketHK = 47344, kIdsMarketCN = 47345 };

  CAlertPicker() = default;
  ~CAlertPicker() { Free(); }
  CAlertPicker(const CAlertPicker&) = delete;
  CAlertPicker& operator=(const CAlertPicker&) = delete;

  // Before the page's own OnInitDialog.
  void Attach(CWnd* pPage, const Ids& ids);
  const Ids& GetIds() const { return m_ids; }
  CZephIconButton& GetUpButton() { return m_btnUp; }
  CZephIconButton& GetDownButton() { return m_btnDown; }
  // The markets, groups and definitions read again; the chosen list from the ids.
  void Load(const CStringArray& chosen, const CStringArray& checked);
  // The chosen ids in order, and the checked ones.
  void Read(CStringArray& chosen, CStringArray& checked) const;
  void Free();

  void OnMarketChange();
  void OnGroupChange();
  // FALSE when nothing was selected to act on.
  BOOL Add();
  BOOL Remove();
  BOOL Move(BOOL bDown);
  void OnChosenSelChange() { UpdateMoveButtons(m_lbChosen.GetCurSel()); }
  int GetChosenCount() const { return m_lbChosen.GetSafeHwnd() ? m_lbChosen.GetCount() : 0; }

  // The market a group's name names (1, 7 or 8; -1 none), and the suffix its chosen entries carry.
  static int MarketOfName(const CString& strName);
  static CString MarketSuffix(int nMarket);

 private:
  // A market: its alert groups' ids and its definitions (the library's array, ours to free).
  struct Market {
    CString strKey, strName;
    int nKind = -1;
    std::vector<std::vector<CString>> groupIDs;
    BaseAttr* pAttrs = nullptr;
    int nAttrs = 0;
    ~Market() { delete[] pAttrs; }
  };

  void FillMarkets();
  void FillGroups();
  void BuildMarkets();
  void BuildSelectedItems();
  void FillAvailable(int nGroup);
  void FillChosen(const CStringArray& chosen, const CStringArray& checked);
  void DropChosen();
  void UpdateMoveButtons(int nSel);
  void UpdateAddRemoveButtons();
  int ChosenIndexOf(LPCSTR lpszID) const;
  CString SelectedMarketSuffix() const;

  CWnd* m_pPage = nullptr;
  Ids m_ids{};
  CComboBox m_cbMarket, m_cbGroup;
  CAlertListBox m_lbAvailable;
  CAlertCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  std::vector<std::unique_ptr<Market>> m_markets;      // in the order of the market combo
  std::vector<std::vector<const BaseAttr*>> m_items;  // per group entry; only the selected one filled
};
