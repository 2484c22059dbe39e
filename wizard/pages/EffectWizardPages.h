#pragma once
// The comparison chart's wizard pages: the main symbol with its watch list,
// lock, rotation and id switch (291; the symbol goes to the sheet's object
// as soon as it resolves) and the display (293, the kind's last: fonts, line
// width, grid, title and price switches).
#include <FontSizeCombo.h>
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>

#include "EffectModeData.h"
#include "ListID.h"
#include "SymbolBox.h"
#include "WizardSettingPage.h"

class CEffectWizardSymbolPage : public CWizardSettingPage {
 public:
  CEffectWizardSymbolPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  void OnCancel() override;
  afx_msg void OnSearch() { m_box.OnSearch(); }
  afx_msg void OnSymbolKillFocus() { m_box.OnKillFocus(); }
  afx_msg void OnChooseList();
  afx_msg void OnClicked(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CEffectModeData* Live() const;
  void StoreSymbol(const CString& strID);

  CWizardSymbolBox m_box;
  CZephSpinBox m_spinCycle;
  CString m_strSymbol;
  CListID m_list;
  int m_nLock = 0, m_nShowID = 1, m_nRotate = 0, m_nCycle = 5;
};

class CEffectWizardDisplayPage : public CWizardSettingPage {
 public:
  CEffectWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CFontSizeCombo m_cbSize;
  CComboBox m_cbText, m_cbDigit;
  CZephLineWidthComboBox m_cbLine;
  WizardFontGroup m_fonts;
  int m_nLineWidth = 1, m_nGrid = 1, m_nTitle = 1, m_nHidePrice = 0;
};
