#pragma once
// The time-and-sales list's wizard pages. The list page (262): the symbol list, the
// UI type (the list or the alert list), the list or marquee display with
// its options, the locks and filters and the fonts. The list, the UI type
// and the sort field go into the sheet's object at once, the rest at Finish.
#include <FontSizeCombo.h>

#include "WizardSettingPage.h"
#include "ZEVFieldPage.h"

class ZEVModeData;

class ZEVWizardListPage : public CWizardSettingPage {
 public:
  ZEVWizardListPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // The handlers keep the values current.
  BOOL UpdatePageData() override { return TRUE; }
  void RefreshControls() override;

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnPaint();
  afx_msg void OnChooseList();
  afx_msg void OnDisplayType();
  afx_msg void OnSort(UINT nID);
  afx_msg void OnSwitch(UINT nID);
  afx_msg void OnMarquee();
  afx_msg void OnColumns();
  afx_msg void OnFonts();
  afx_msg void OnUIType();
  DECLARE_MESSAGE_MAP()

 private:
  ZEVModeData* Live() const;
  void ShowListName();
  void ShowDisplayType();
  // The controls of the object's UI type shown, the others hidden.
  void ShowForUIType();

  CComboBox m_cbMarquee, m_cbColumns, m_cbUIType, m_cbText, m_cbDigit;
  CFontSizeCombo m_cbSize;
  WizardFontGroup m_fonts;
  int m_nType = 1, m_nMarquee = 0, m_nColumn = 1;
  int m_nShowHeader = 1, m_nUpDown = 1, m_nShowTitle = 1, m_nLockSymbol = 0, m_nFilterProd = 0;
};

// The field page (263): the shown fields in order, checked ones listed, and
// the symbol id and name columns. The lists go into the sheet's object as
// fields are added or removed and when the page is left.
class ZEVWizardFieldPage : public CWizardSettingPage {
 public:
  ZEVWizardFieldPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData*) override { m_editor.Save(); }
  // Refuses (43521) without a symbol column.
  BOOL UpdatePageData() override { return m_editor.Save(); }
  void RefreshControls() override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitPage() override { m_editor.Init(); }
  void OnOK() override {}

 private:
  ZEVFieldEditor m_editor;
};
