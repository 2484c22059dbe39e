#pragma once
// The multi-chart grid's wizard pages: the symbol list with the lock and id
// switches (285) and the display (286, the kind's last: rows and columns,
// page cycling, the mark symbol, the volume chart, line width, fonts).
#include <FontSizeCombo.h>
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>

#include "ListID.h"
#include "MultiChartModeData.h"
#include "SymbolBox.h"
#include "WizardSettingPage.h"

class CMultiChartWizardListPage : public CWizardSettingPage {
 public:
  CMultiChartWizardListPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;

 protected:
  void OnOK() override {}
  afx_msg void OnChooseList();
  afx_msg void OnClicked(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nListType = 0;
  CString m_strListID;
  int m_nLock = 0, m_nShowID = 1;
};

class CMultiChartWizardDisplayPage : public CWizardSettingPage {
 public:
  CMultiChartWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // Refuses the mark switched on without a symbol (43519) or with one that
  // does not resolve.
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  afx_msg void OnMarkKillFocus() { m_box.OnKillFocus(); }
  DECLARE_MESSAGE_MAP()

 private:
  // A typed mark text resolved; FALSE (the focus back in the box) when it names none.
  BOOL ResolveTyped();

  CWizardSymbolBox m_box;
  CZephSpinBox m_spinCycle, m_spinRows, m_spinCols;
  CFontSizeCombo m_cbSize;
  CComboBox m_cbText, m_cbDigit;
  CZephLineWidthComboBox m_cbLine;
  WizardFontGroup m_fonts;
  CString m_strMark;
  int m_nRow = 3, m_nCol = 3, m_nCycleMode = 0, m_nCycleTime = 5, m_nMark = 0, m_nVolChart = 0, m_nLineWidth = 1;
};
