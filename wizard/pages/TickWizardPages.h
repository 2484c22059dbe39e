#pragma once
// The single-symbol pane's first two wizard pages: the symbol, its list, the
// lock and the rotation through the list (template 250), and the layout, the
// sub-chart child, tabs, title, fonts and the rotation of layouts (251).
#include <FontSizeCombo.h>
#include <ListID.h>
#include <ZephIconButton.h>
#include <ZephModeIcon.h>
#include <ZephSpinBox.h>
#include <afxcmn.h>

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
