#pragma once
// The quote board's settings sheet (pane kind 4) and its general page. The
// page edits the sheet's copy of the board's settings; the board takes the
// copy back after OK.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>

#include "PaneModeData.h"
#include "QuoteGroupAlertPage.h"
#include "SettingsSheet.h"

class CZephSymbolListMgr;
class CZephTitle;
class CZephTitleMgr;

class CQuoteGeneralPage : public CModePropertyPage {
 public:
  CQuoteGeneralPage();
  ~CQuoteGeneralPage() override;

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }

  afx_msg void OnPaint();
  afx_msg void OnChooseList();
  afx_msg void OnEditGroups();
  afx_msg void OnTitleSelChange();
  afx_msg void OnNewTitle();
  afx_msg void OnEditTitle();
  afx_msg void OnSizeSelChange();
  afx_msg void OnShowTitle();
  afx_msg void OnShowSubTitle();
  afx_msg void OnPartialSort();
  afx_msg void OnCycleMode();
  afx_msg void OnLockSymbol();
  afx_msg void OnLockGroup();
  afx_msg void OnBkCue();
  DECLARE_MESSAGE_MAP()

 private:
  CQuoteModeData* Data() const;
  // The name of the list (or group) in 1121.
  void ShowListName(int nType, const CString& strID);
  void FillTitles();
  void UpdateEditTitle();
  // The set at the combo's index, the manager's own object; null when none.
  CZephTitle* TitleAt(int nIndex) const;
  void ShowFields();

  CEdit m_edList;
  CComboBox m_cbTitle;
  CZephIconButton m_btnNewTitle, m_btnEditTitle;
  CEdit m_edFields;
  CFontSizeCombo m_cbSize;
  CComboBox m_cbTextFace, m_cbDigitFace;
  CZephSpinBox m_spinCycle, m_spinRow, m_spinColumn;
  int m_nCycleTime = 3;
  int m_nRow = 1;
  int m_nColumn = 1;
};

class CQuoteSettingSheet : public CModeSettingSheet {
 public:
  explicit CQuoteSettingSheet(CWnd* pParent);
  ~CQuoteSettingSheet() override;

  BOOL OnInitDialog() override;
  // Asks; the copy becomes the kind's default without column widths, reset.
  void RestoreDefault() override;
  // The shown pages store, the user confirms; the copy becomes the kind's
  // default (no widths, FirstCol 0, Init 1) and def.xml is written.
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }

  void SetModeData(const CQuoteModeData& data) { m_data = data; }
  CQuoteModeData& GetData() { return m_data; }

 private:
  CQuoteModeData m_data;
  CQuoteGeneralPage m_general;
  CQuoteGroupAlertPage m_groups;
};
