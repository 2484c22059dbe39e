#pragma once
// The signal pane's settings sheet (kind 8) over a copy of the pane's
// settings: the display page (board or marquee, speed, tabs and rotation,
// the show flag, fonts, the board's column order and choice), the alert page
// and the condition page.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <afxcmn.h>

#include <utility>
#include <vector>

#include "AlertPicker.h"
#include "ConditionControls.h"
#include "SettingsSheet.h"
#include "SignalFilterPage.h"
#include "SignalModeData.h"

// The display page's controls, the same in the settings sheet and the
// wizard: speed, font size and faces, rotation time, columns and their move
// buttons.
struct SignalDisplayControls {
  CComboBox speed, text, digit;
  CFontSizeCombo size;
  CZephSpinBox cycle;
  CCheckListBox columns;
  CZephIconButton up, down;
  // Taken over from the page's template, before its OnInitDialog.
  void Attach(CWnd* pPage);
};

class CSignalDisplayPage : public CModePropertyPage {
 public:
  enum { IDD = 314 };
  CSignalDisplayPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  // The column order of the list (entries 0-4 between 0, 1 and 7; 0-7 for
  // fewer than five) and the checked ones; FALSE when none is checked.
  static BOOL ColumnsOf(const std::vector<std::pair<int, BOOL>>& entries, CUIntArray& order, CUIntArray& shown);
  // The movable columns (fields 2-6) of the order listed, each with its field
  // as item data and ticked while shown; the last one selected.
  static void FillColumns(CCheckListBox& list, const CUIntArray& order, const CUIntArray& shown);
  // The same read back: ColumnsOf over the list's rows.
  static BOOL ReadColumns(const CCheckListBox& list, CUIntArray& order, CUIntArray& shown);
  // Up is off at the first row, down at the last, both without a selection.
  static void UpdateColumnMoves(const CCheckListBox& list, CWnd& up, CWnd& down);
  // The selected column nBy rows on (nothing past either end), still selected.
  static void MoveColumn(CCheckListBox& list, CWnd& up, CWnd& down, int nBy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnKind();
  afx_msg void OnRotate();
  afx_msg void OnShowTab();
  afx_msg void OnShowDB();
  afx_msg void OnSizeChanged();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnColumnSel();
  DECLARE_MESSAGE_MAP()

 private:
  CSignalModeData* Copy() const;
  void EnableByKind();
  void UpdateMoveButtons() { UpdateColumnMoves(m_c.columns, m_c.up, m_c.down); }

  SignalDisplayControls m_c;
  CToolTipCtrl m_tip;
  int m_nCycle = 5;
};

// The alerts the board offers (AlertSelectID, in order) and the active ones
// (AlertID, checked), picked by market and alert group.
class CSignalAlertPage : public CModePropertyPage {
 public:
  enum { IDD = 315 };
  CSignalAlertPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnOK() override {}
  afx_msg void OnMarket() { m_picker.OnMarketChange(); }
  afx_msg void OnGroup() { m_picker.OnGroupChange(); }
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnChosenSel() { m_picker.OnChosenSelChange(); }
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CSignalModeData* Copy() const;
  void Tell(UINT nID);

  CAlertPicker m_picker;
  CToolTipCtrl m_tip;
};

// The six condition alerts' switches and values (two per market: the amount
// and the ratio condition).
class CSignalConditionPage : public CModePropertyPage {
 public:
  enum { IDD = 338 };
  CSignalConditionPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData() ? CModePropertyPage::OnApply() : FALSE; }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  void OnOK() override {}
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnHead(UINT nID) { m_cond.EnableChildren(static_cast<int>(nID)); }
  DECLARE_MESSAGE_MAP()

 private:
  CSignalModeData* Copy() const;

  CConditionControls m_cond;
};

class CSignalSettingSheet : public CModeSettingSheet {
 public:
  explicit CSignalSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CSignalModeData& GetData() { return m_data; }
  void SetModeData(const CSignalModeData& data) { m_data = data; }
  void SetOption(int nOption) { m_nOption = nOption; }
  CSignalDisplayPage& GetDisplayPage() { return m_display; }
  CSignalAlertPage& GetAlertPage() { return m_alerts; }
  CSignalConditionPage& GetConditionPage() { return m_conditions; }
  CSignalFilterPage& GetFilterPage() { return m_filter; }

 protected:
  afx_msg void OnPageMnemonic(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CSignalModeData m_data;
  CSignalDisplayPage m_display;
  CSignalAlertPage m_alerts;
  CSignalConditionPage m_conditions;
  CSignalFilterPage m_filter;
  CButton m_btnDisplay, m_btnAlerts, m_btnConditions, m_btnFilter;
  int m_nOption = 0;
};
