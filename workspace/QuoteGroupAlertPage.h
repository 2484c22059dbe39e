#pragma once
// Page 2 of the quote board's settings sheet (template 307): the groups the
// board's group selector offers, chosen from the available ones (user lists,
// system lists, the groups of categories 1 and 3 that have members) into an
// ordered list whose check marks say which are offered, and the message
// column switch (1184, written on click). OK stores "GroupID", "GroupType"
// and "SelectedGroup"; a stored group no longer offered is dropped then.
#include <ZephIconButton.h>
#include <afxdlg_.h>

#include <memory>
#include <vector>

#include "PaneModeData.h"
#include "SettingsSheet.h"

class CQuoteGroupAlertPage : public CModePropertyPage {
 public:
  enum {
    IDD = 307,
    IDC_AVAILABLE = 1202,
    IDC_CHOSEN = 1203,
    IDC_ADD = 1103,
    IDC_REMOVE = 1104,
    IDC_UP = 1101,
    IDC_DOWN = 1102,
    IDC_MESSAGE_FIELD = 1184,
    kIdsNoSelection = 43500,
    kIdsUserLists = 46001,
    kIdsSystemLists = 46004,
  };
  // An available group: list kind 1 or 6 (all lists of the kind, no key) or
  // 2 / 3 (a group of category 1 / 3 by its key).
  struct Group {
    int nType = 0;
    CString strKey;
  };

  CQuoteGroupAlertPage();
  ~CQuoteGroupAlertPage() override;

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }

  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnAvailableSelChange();
  afx_msg void OnChosenSelChange();
  afx_msg void OnMessageField();
  DECLARE_MESSAGE_MAP()

 private:
  CQuoteModeData* Data() const;
  void FillAvailable();
  void FillChosen();
  void DropChosenFromAvailable();
  void UpdateMoveButtons(int nSel);
  void UpdateAddRemoveButtons();
  void Move(BOOL bDown);
  int ChosenIndexOf(const CString& strText) const;
  void Refuse();

  CListBox m_lbAvailable;
  CCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  std::vector<std::unique_ptr<Group>> m_groups;  // what the entries of both lists point at
  CStringArray m_texts;                           // the available groups' texts, as listed at load
  CStringArray m_groupID;
  CUIntArray m_groupType, m_selected;
};
