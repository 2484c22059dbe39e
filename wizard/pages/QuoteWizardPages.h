#pragma once
// The quote board's wizard pages: the symbol list and locks (259), the
// column set, header switches, rows and columns (260), the fonts, title,
// page cycling and background cue (261), and the groups, alert lists and
// alert condition (295). Each keeps its own
// values, taken from and given back to the sheet's object of kind 4.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>

#include "BarSettingSheet.h"
#include "QuoteGroupAlertPage.h"
#include "WizardSettingPage.h"

class CQuoteModeData;

class CQuoteWizardListPage : public CWizardSettingPage {
 public:
  CQuoteWizardListPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // The handlers keep the values current.
  BOOL UpdatePageData() override { return TRUE; }
  void RefreshControls() override;

 protected:
  void OnOK() override {}
  afx_msg void OnChooseList();
  afx_msg void OnEditGroups();
  afx_msg void OnLock(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowListName();
  int m_nListType = 0;
  CString m_strListID;
  int m_nLockSymbol = 0;
  BOOL m_bLockGroup = FALSE;
};

class CQuoteWizardColumnPage : public CWizardSettingPage {
 public:
  CQuoteWizardColumnPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return TRUE; }
  void RefreshControls() override;
  const CString& GetTitleID() const { return m_strTitleID; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnTitle();
  afx_msg void OnNewTitle();
  afx_msg void OnEditTitle();
  afx_msg void OnSwitch(UINT nID);
  afx_msg void OnSort(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CQuoteModeData* Live() const;
  void FillTitles();
  void UpdateEditTitle();
  void ShowSubTitle();

  CComboBox m_cbTitle;
  CZephIconButton m_btnNew, m_btnEdit;
  CEdit m_edFields;
  CZephSpinBox m_spinRow, m_spinColumn;
  CString m_strTitleID;
  int m_nShowHeader = 1, m_nUpDown = 1, m_nSuttle = 1, m_nSubTitle = 1, m_nPartial = 1, m_nCursor = 0;
  int m_nRow = 1, m_nColumn = 1;
};

class CQuoteWizardDisplayPage : public CWizardSettingPage {
 public:
  CQuoteWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnSwitch(UINT nID);
  afx_msg void OnFonts();
  DECLARE_MESSAGE_MAP()

 private:
  CFontSizeCombo m_cbSize;
  CComboBox m_cbText, m_cbDigit;
  CZephSpinBox m_spinCycle;
  WizardFontGroup m_fonts;
  int m_nShowTitle = 1, m_nCycle = 0, m_nBkCue = 0, m_nCycleTime = 3;
  BOOL m_bRead = FALSE;  // the last read-back succeeded
};

class CQuoteWizardGroupPage : public CWizardSettingPage {
 public:
  CQuoteWizardGroupPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitPage() override { m_editor.Init(); }
  void OnOK() override {}
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CQuoteGroupAlertEditor m_editor;
};

// The index bar's item page (255): the items the bar offers, in order, and
// the checked ones it shows, on the settings sheet's item logic.
class CBarWizardItemPage : public CWizardSettingPage {
 public:
  CBarWizardItemPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // Refuses without an item (43502) or without a checked one (43503).
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitPage() override { m_items.Init(); }
  void OnOK() override {}

 private:
  CBarItemEditor m_items;
  CUIntArray m_bars, m_shown;
};

// The signal board's alert-list page (272): the alert lists the board
// shows as tabs, in order, and the ones switched on.
class CSignalWizardAlertPage : public CWizardSettingPage {
 public:
  CSignalWizardAlertPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // Refuses without a chosen list (43523) or a switched-on one (43509).
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CAlertPicker m_alerts;
  CToolTipCtrl m_tip;
  CStringArray m_select, m_checked;
  std::vector<std::vector<int>> m_widths;
};
