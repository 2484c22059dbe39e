#pragma once
// The bid/ask chart's wizard pages: the index (268: one row per market
// sub-group that holds symbols, told to the sheet's object at once), the
// display (269: chart and table, chart type, frequency, rotation, line
// width, columns, data mode and set, limit switch) and the chart list (270).
// The font page (271) is the font page with the title switch. They run on
// the pane's own settings pages' market list, rules and chart chooser.
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>

#include <vector>

#include "BidAskModeData.h"
#include "BidAskSettingSheet.h"
#include "WizardSettingPage.h"

class CBidAskWizardSymbolPage : public CWizardSettingPage {
 public:
  CBidAskWizardSymbolPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnMarket();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strID;
  std::vector<CString> m_rows;  // each row's symbols, comma apart
  CComboBox m_cbMarket;
};

class CBidAskWizardDisplayPage : public CWizardSettingPage {
 public:
  CBidAskWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // Refuses neither chart nor table (43504), the chosen data set without a
  // box (43533), a rotation time out of 3..180 while rotating and a shown
  // table without a column (43524).
  BOOL UpdatePageData() override;
  void OnPageDataUpdated() override;
  void RefreshControls() override;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr int kCols = CBidAskModeData::kColumns - 1;  // the last is not edited
  void ReadDataType();

  CComboBox m_cbType;
  CZephLineWidthComboBox m_cbLine;
  CZephSpinBox m_spinCycle;
  int m_nShowChart = 1, m_nShowTable = 1, m_nShowTab = 1, m_nType = 1, m_nFreq = 105;
  int m_nRotate = 0, m_nCycle = 5, m_nLineWidth = 1, m_nDataMode = 1, m_nDataType = 0, m_nUpDownLimit = 1;
  int m_cols[kCols] = {};
  int m_nColumns = 0;
  int m_flags[6] = {};
  BOOL m_bRead = FALSE;  // the last read-back succeeded
};

class CBidAskWizardChartPage : public CWizardSettingPage {
 public:
  CBidAskWizardChartPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CBidAskChartChooser& GetChooser() { return m_chooser; }

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnAdd() { m_chooser.OnAdd(); }
  afx_msg void OnRemove() { m_chooser.OnRemove(); }
  afx_msg void OnUp() { m_chooser.Move(-1); }
  afx_msg void OnDown() { m_chooser.Move(1); }
  afx_msg void OnChosenSel() { m_chooser.OnChosenSel(); }
  DECLARE_MESSAGE_MAP()

 private:
  CBidAskModeData m_values;  // the chart list until the page shows it
  CBidAskChartChooser m_chooser;
};
