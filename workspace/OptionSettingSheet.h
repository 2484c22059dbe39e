#pragma once
// The option chain pane's settings sheet (kind 6): the general page (the
// option series from the catalogue, view, display mode, strike order, field
// layout, lower panes, page cycling and fonts) and the column page (the
// quote fields of the call and put grids, in order), over a copy of the
// pane's settings.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>

#include <algorithm>

#include "OptionModeData.h"
#include "SettingsSheet.h"

class COptionGeneralPage : public CModePropertyPage {
 public:
  enum { IDD = 310 };
  COptionGeneralPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The catalogue (table 17) as the page offers it: groups by field 0 with
  // their field 1, sub-groups (field 2) of a group, items (field 3 shown,
  // field 4 the symbol) of a sub-group. Hidden records (field 5 is 1) are left out.
  static void CatalogGroups(CStringArray& names, CStringArray& keys);
  static void CatalogSubGroups(const CString& key, CStringArray& subs);
  static void CatalogItems(const CString& key, const CString& sub, CStringArray& texts, CStringArray& ids);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnGroup();
  afx_msg void OnSubGroup();
  afx_msg void OnType();
  afx_msg void OnShowType();
  afx_msg void OnPriceSort();
  afx_msg void OnFieldType();
  afx_msg void OnShowQuote();
  afx_msg void OnShowArbitrage();
  afx_msg void OnCycle();
  afx_msg void OnSize();
  DECLARE_MESSAGE_MAP()

 private:
  COptionModeData* Copy() const;
  void FillSubGroups(const CString& strSub);
  void FillItems(const CString& strText, const CString& strID);
  void StoreSeries();
  void UpdateShowTypeControls();

  CComboBox m_cbGroup, m_cbSub, m_cbItem, m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
  CZephSpinBox m_spinCycle;
  CStringArray m_groupKeys, m_subs, m_itemIDs;
};

class COptionColumnPage : public CModePropertyPage {
 public:
  enum { IDD = 311 };
  // The quote fields the page offers, in this order.
  static const UINT kOffered[];
  static const int kOfferedCount;
  COptionColumnPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnAvailableSel();
  afx_msg void OnChosenSel();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnUp();
  afx_msg void OnDown();
  DECLARE_MESSAGE_MAP()

 private:
  COptionModeData* Copy() const;
  void FillAvailable();
  BOOL IsChosen(const CString& strText) const;
  // The chosen fields, without the end mark.
  int ChosenFields() const { return std::max(m_lbChosen.GetCount() - 1, 0); }
  void UpdateButtons();
  void Move(int nBy);

  CListBox m_lbAvailable, m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
};

class COptionSettingSheet : public CModeSettingSheet {
 public:
  explicit COptionSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  COptionModeData& GetData() { return m_data; }
  void SetModeData(const COptionModeData& data) { m_data = data; }
  COptionGeneralPage& GetGeneralPage() { return m_general; }
  COptionColumnPage& GetColumnPage() { return m_columns; }

 private:
  COptionModeData m_data;
  COptionGeneralPage m_general;
  COptionColumnPage m_columns;
};
