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

// The comparison page (292): six symbols compared with the main one, the
// frequency and the range (a recent period, from a day until today, or
// between two days). It checks its dates, periods and repeated symbols
// whenever it is left.
class CEffectWizardComparePage : public CWizardSettingPage {
 public:
  CEffectWizardComparePage();
  BOOL ReadModeData(CModeData* pData) override;
  // Repeats of the main symbol or of an earlier box are dropped (60071).
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void OnPageDataUpdated() override;
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnKillActive() override;
  BOOL OnWizardFinish() override;
  // The dates of the range mode read and checked against the frequency,
  // then repeated symbols dropped; FALSE keeps the page.
  BOOL ValidateRange();

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  void OnCancel() override;
  afx_msg void OnMode(UINT nID);
  afx_msg void OnDateButton(UINT nID);
  afx_msg void OnSearch(UINT nID);
  afx_msg void OnBoxKillFocus(UINT nID);
  afx_msg void OnFreq();
  afx_msg void OnRangeType();
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr int kOthers = CEffectModeData::kOthers;
  void ApplyMode();
  // Drops repeats; TRUE when one was dropped.
  BOOL DropRepeats();

  CWizardSymbolBox m_boxes[kOthers];
  CZephIconButton m_btnDate[3];
  CToolTipCtrl m_tipDate;
  CComboBox m_cbFreq, m_cbRange;
  CString m_ids[kOthers];
  int m_nFreqType = 0, m_nRangeType = 5, m_nRangeMode = 0;
  CTime m_dates[3];  // from a day until today; the start and end of a span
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
