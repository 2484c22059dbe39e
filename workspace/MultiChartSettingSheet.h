#pragma once
// The multi-chart pane's settings sheet: one page over a copy of the pane's
// settings (the symbol list, fonts, line width, the marked symbol, rotation
// and the grid's rows and columns).
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>

#include "MultiChartModeData.h"
#include "SettingsSheet.h"

class CMultiChartSettingPage : public CModePropertyPage {
 public:
  enum { IDD = 324 };
  CMultiChartSettingPage();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL OnKillActive() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The symbol the page resolved last: its id and display text.
  const CString& GetMarkID() const { return m_strMarkID; }
  const CString& GetMarkText() const { return m_strMarkText; }
  // The name a list shows: a user or system list by its id (the default list
  // when the id is empty or unknown), a group by its id (none when unknown).
  static BOOL ListDisplayName(int nType, const CString& strID, CString& strName);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override {}

  afx_msg void OnPaint();
  afx_msg void OnChooseList();
  afx_msg void OnLookUpMark();
  afx_msg void OnLockSymbol();
  afx_msg void OnMark();
  afx_msg void OnVolChart();
  afx_msg void OnShowSymbolID();
  afx_msg void OnCycleMode();
  afx_msg void OnSizeChange();
  afx_msg void OnLineWidthChange();
  afx_msg void OnMarkKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  CMultiChartModeData* Copy() const;
  // Typed text to the marked symbol; FALSE (nothing changed) when it names
  // none. An empty text opens the symbol search.
  BOOL Resolve(const CString& strText);
  void ShowMarkSymbol();
  void ShowListName();
  int Checked(int nID) const { return IsDlgButtonChecked(nID) ? 1 : 0; }

  CFontSizeCombo m_cbSize;
  CComboBox m_cbTextFace, m_cbDigitFace;
  CZephLineWidthComboBox m_cbLineWidth;
  CZephSpinBox m_spinCycle, m_spinRows, m_spinCols;
  CZephIconButton m_btnLookUp;
  int m_nCycleTime = 3;
  int m_nRows = 3;
  int m_nCols = 3;
  CString m_strMarkID, m_strMarkText;
  // The text whose look-up failed last: the focus coming back after the
  // search dialog and leaving again does not open the search once more.
  CString m_strFailedText;
  bool m_bResolving = false;
};

class CMultiChartSettingSheet : public CModeSettingSheet {
 public:
  explicit CMultiChartSettingSheet(CWnd* pParent);

  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CMultiChartModeData& GetData() { return m_data; }
  CMultiChartSettingPage& GetPage() { return m_page; }

 private:
  CMultiChartModeData m_data;
  CMultiChartSettingPage m_page;
};
