#pragma once
// The time-and-sales sheet's field page (template 309): the fields the list
// shows, in order (checked ones shown), from the available ones, and the
// symbol id and name columns.
#include <ZephIconButton.h>

#include "SettingsSheet.h"
#include "ZEVModeData.h"

class ZEVFieldPage : public CModePropertyPage {
 public:
  enum { IDD = 309 };
  ZEVFieldPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // A field value's entry text and item value (alert fields, 0 and below, map above 11).
  static CString FieldText(int v);
  static int ItemOfField(int v) { return v <= 0 ? 11 - v : v; }
  static int FieldOfItem(int item) { return item > 11 ? 11 - item : item; }

 protected:
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnChosenSel();
  afx_msg void OnNameClicked();
  DECLARE_MESSAGE_MAP()

 private:
  ZEVModeData* Copy() const;
  CStringArray& ActiveSelect(ZEVModeData& d) const;
  CStringArray& ActiveCheck(ZEVModeData& d) const;
  void FillAvailableFields();
  void FillChosenFields();
  void WriteLists();
  BOOL IsChosen(DWORD_PTR item) const;
  void Move(int nBy);
  void Tell(UINT nID);

  CListBox m_lbAvailable;
  CCheckListBox m_lbChosen;
  CComboBox m_cbName;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
};
