#pragma once
// The single-symbol pane's first two wizard pages: the symbol, its list, the
// lock and the rotation through the list (template 250), and the layout, the
// sub-chart child, tabs, title, fonts and the rotation of layouts (251).
#include <FontSizeCombo.h>
#include <ListID.h>
#include <ZephIconButton.h>
#include <ZephModeIcon.h>
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>
#include <afxcmn.h>

#include "TickModeData.h"
#include "TickSettingSheet.h"

#include "WizardSettingPage.h"

class CTickWizardSymbolPage : public CWizardSettingPage {
 public:
  CTickWizardSymbolPage();

  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnKillActive() override;

  const CString& GetSymbol() const { return m_strSymbol; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override { UpdatePageData(); }
  void OnCancel() override;
  afx_msg void OnSearch();
  afx_msg void OnChooseList();
  afx_msg void OnLock();
  afx_msg void OnRotate();
  afx_msg void OnShowID();
  afx_msg void OnSymbolKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  // The typed text into the page's symbol (the search may ask); the
  // settings object takes the symbol at once.
  void Resolve(const CString& strText);
  CString BoxText() const;

  CEdit m_edSymbol;
  CZephIconButton m_btnSearch;
  CZephSpinBox m_spinCycle;
  CToolTipCtrl m_tip;
  CString m_strSymbol, m_strDisplay;
  BOOL m_bSuppress = FALSE;
  CListID m_list;
  int m_nLock = 0, m_nRotate = 0, m_nShowID = 1, m_nCycle = 5;
};

class CTickWizardLayoutPage : public CWizardSettingPage {
 public:
  static constexpr int kLayouts = 5;
  CTickWizardLayoutPage();

  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override { UpdatePageData(); }
  afx_msg void OnPaint();
  afx_msg void OnLayout(UINT nID);
  afx_msg void OnSubchart();
  afx_msg void OnShowTab();
  afx_msg void OnAlign();
  afx_msg void OnRotate();
  afx_msg void OnChecks();
  afx_msg void OnFonts();
  DECLARE_MESSAGE_MAP()

 private:
  CImageList m_images;
  CZephModeIcon m_icons[kLayouts];
  CToolTipCtrl m_tip;
  CComboBox m_cbSubchart;
  CZephSpinBox m_spinCycle;
  CFontSizeCombo m_cbSize;
  CComboBox m_cbText, m_cbDigit;
  int m_nLayout = 4, m_nSubchart = 0, m_nShowTab = 0, m_nAlign = 2, m_nRotate = 0, m_nCycle = 5;
  int m_nShowTitle = 1, m_nShowGroup = 0;
  WizardFontGroup m_fonts;
};

// The intraday chart: style, price scale, labels, colour, width and marks (252).
class CTickWizardChartPage : public CWizardSettingPage {
 public:
  CTickWizardChartPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override { UpdatePageData(); }
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnClicked(UINT nID);
  afx_msg void OnPercentFocus();
  afx_msg void OnWidth();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowOddLots();
  CZephSpinBox m_spinPercent;
  CZephLineWidthComboBox m_cbWidth;
  int m_nChart = 0, m_nYScale = 0, m_nPercent = 3, m_nYLabel = 0, m_nLineColor = 0, m_nLineWidth = 1;
  int m_nBenchmark = 0, m_nMOPrice = 0, m_nAlertPrice = 0, m_nMaxMin = 0, m_nCDP = 0, m_nAvgLine = 1;
  int m_nOddDif = 0, m_nOdd = 0;
};

// The volume area and the indicator switch (253).
class CTickWizardVolumePage : public CWizardSettingPage {
 public:
  CTickWizardVolumePage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // The switches are kept as they are clicked: nothing to read or refuse.
  BOOL UpdatePageData() override {
    OnPageDataUpdated();
    return TRUE;
  }
  void RefreshControls() override;
  virtual void PaintPage(CDC& dc);

 protected:
  void OnInitPage() override;
  void OnOK() override { UpdatePageData(); }
  afx_msg void OnPaint();
  afx_msg void OnShowVolume();
  afx_msg void OnIndicator();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nShowInd = 0, m_nVolume = 2, m_nShowVolume = 1, m_nScale = 1, m_nExtra = 0;
};

// The child windows the pane rotates through, in order, the checked ones
// selected (254, the kind's last page).
class CTickWizardChildPage : public CWizardSettingPage {
 public:
  CTickWizardChildPage();
  BOOL ReadModeData(CModeData* pData) override { return pData && pData->IsKindOf(RUNTIME_CLASS(CTickModeData)); }
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return TRUE; }
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnInitPage() override;
  afx_msg void OnAdd() { m_lists.OnAdd(); }
  afx_msg void OnRemove() { m_lists.OnRemove(); }
  afx_msg void OnUp() { m_lists.OnUp(); }
  afx_msg void OnDown() { m_lists.OnDown(); }
  afx_msg void OnCandidateSelChange() { m_lists.OnCandidateSelChange(); }
  afx_msg void OnChosenSelChange() { m_lists.OnChosenSelChange(); }
  DECLARE_MESSAGE_MAP()

 private:
  CListBox m_lbCandidates;
  CCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
  CTickRotateLists m_lists{this, m_lbCandidates, m_lbChosen, m_btnUp, m_btnDown};
};
