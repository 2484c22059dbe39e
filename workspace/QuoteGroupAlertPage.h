#pragma once
// Page 2 of the quote board's settings sheet (template 307): the groups the
// board's group selector offers, chosen from the available ones (user lists,
// system lists, the groups of categories 1 and 3 that have members) into an
// ordered list whose check marks say which are offered; the market alerts
// the board marks, chosen the same way per alert category (market) and
// sub-category from the data service's alert definitions; the alert
// condition controls and the message column switch (1184, written on
// click). OK stores "GroupID", "GroupType", "SelectedGroup",
// "SelectAlertID", "CheckedAlertID" and "AlertCondition"; a stored group or
// alert no longer offered is dropped then.
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <afxdlg_.h>

#include <functional>
#include <memory>
#include <vector>

#include "AlertPicker.h"
#include "ConditionControls.h"
#include "PaneModeData.h"
#include "SettingsSheet.h"
#include "VeltInfo.h"

// The group, alert and condition controls of a page (template 307 or the
// wizard's 295) over the board's settings: what the settings sheet's page
// and the wizard's share. The page hands its calls on.
class CQuoteGroupAlertEditor {
 public:
  enum {
    IDC_AVAILABLE = 1202,
    IDC_CHOSEN = 1203,
    IDC_ADD = 1103,
    IDC_REMOVE = 1104,
    IDC_UP = 1101,
    IDC_DOWN = 1102,
    IDC_ALERTS = 1204,
    IDC_CHOSEN_ALERTS = 1205,
    IDC_ADD_ALERT = 1107,
    IDC_REMOVE_ALERT = 1108,
    IDC_ALERT_UP = 1105,
    IDC_ALERT_DOWN = 1106,
    IDC_CONDITION = 1181,  // the first of three condition check boxes
    IDC_CONDITION_VALUE = 1121,  // the first of three condition spin boxes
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
  ~CQuoteGroupAlertEditor();

  // Before the page's dialog initialises: the page, where the settings are
  // and the ids of its alert category and sub-category combos.
  void Attach(CWnd* pPage, std::function<CQuoteModeData*()> fnData, int nCategory, int nSubCategory);
  // After it: the move buttons' pictures and tips.
  void Init();
  // The lists and conditions from the settings.
  void Load();
  // The chosen groups, alerts and conditions into the settings.
  BOOL Save(CQuoteModeData* pData);
  void Exchange(CDataExchange* pDX);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  void Relay(MSG* pMsg);
  // What the lists point at, freed with the page's window.
  void Free();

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
  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  void OnAvailableSelChange();
  void OnChosenSelChange();
  void OnMessageField();
  void OnCategoryChange();
  void OnSubCategoryChange();
  void OnAddAlert();
  void OnRemoveAlert();
  void OnAlertUp();
  void OnAlertDown();
  void OnChosenAlertSelChange();
  void OnConditionClicked(UINT nID);

  CWnd* m_pPage = nullptr;
  std::function<CQuoteModeData*()> m_fnData;
  CListBox m_lbAvailable;
  CCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  std::vector<std::unique_ptr<Group>> m_groups;  // what the entries of both lists point at
  CStringArray m_texts;                           // the available groups' texts, as listed at load
  CStringArray m_groupID;
  CUIntArray m_groupType, m_selected;

  CAlertPicker m_alerts;  // the combos, 1204, 1205 and their buttons

  CToolTipCtrl m_tip;
  CConditionControls m_cond;  // 1181 and 1121, table built once
};

class CQuoteGroupAlertPage : public CModePropertyPage {
 public:
  enum {
    IDD = 307,
    IDC_CATEGORY = 1242,
    IDC_SUBCATEGORY = 1243,
    kIdsSuffixTW = 47340,
    kIdsSuffixHK = 47341,
    kIdsSuffixCN = 47342,
    kIdsMarketTW = 47343,
    kIdsMarketHK = 47344,
    kIdsMarketCN = 47345,
    kAlertCategory = 21,
  };
  using Group = CQuoteGroupAlertEditor::Group;
  CQuoteGroupAlertPage();
  ~CQuoteGroupAlertPage() override;

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The alert kind a category's name names (1, 7 or 8; -1 none), and the
  // suffix its chosen entries carry.
  static int AlertKindOfName(const CString& strName);
  static CString AlertSuffix(int nKind);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CQuoteGroupAlertEditor m_editor;
};
