#pragma once
// The signal board's later wizard pages: the market filter (273: exchanges,
// watch list, minimum price and average volume per market), the alert
// conditions (294: two per market with their values) and the display (274:
// table or scrolling line, tabs and rotation, columns, fonts). Each keeps its
// own values, taken from and given back to the sheet's object of kind 8.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephSpinBox.h>

#include "ConditionControls.h"
#include "ListID.h"
#include "SignalFilterPage.h"
#include "SignalModeData.h"
#include "SignalSettingSheet.h"
#include "WizardSettingPage.h"

class CSignalWizardFilterPage : public CWizardSettingPage {
 public:
  CSignalWizardFilterPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // Refuses the exchange filter without a ticked exchange (43512), then a
  // switched-on market's threshold out of its range.
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override {}
  afx_msg void OnPriceBox(UINT nID);
  afx_msg void OnAvgVolBox(UINT nID);
  afx_msg void OnExchBox();
  afx_msg void OnExchCheck();
  afx_msg void OnWatchBox();
  afx_msg void OnChooseList();
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr int kMarkets = CSignalModeData::kMarkets;
  int m_priceOn[kMarkets] = {}, m_avgVolOn[kMarkets] = {};
  int m_price[kMarkets] = {}, m_avgVol[kMarkets] = {};  // prices in hundredths
  int m_nFilterByExch = 0, m_nWatch = 0;
  CListID m_list;
  CSignalExchangeList m_lbExch;
  CZephSpinBox m_spinPrice[kMarkets], m_spinAvgVol[kMarkets];
};

class CSignalWizardConditionPage : public CWizardSettingPage {
 public:
  CSignalWizardConditionPage();
  BOOL ReadModeData(CModeData* pData) override;
  // A switched-off condition keeps the values the sheet's object has.
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  void RefreshControls() override;
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override { m_cond.SetAmountSteps(); }
  void OnOK() override {}
  afx_msg void OnHead(UINT nID) { m_cond.EnableChildren(static_cast<int>(nID)); }
  DECLARE_MESSAGE_MAP()

 private:
  CConditionControls m_cond;
  std::vector<CSignalCondition> m_conditions;
};

class CSignalWizardDisplayPage : public CWizardSettingPage {
 public:
  CSignalWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  // Rotation off keeps the stored rotation time.
  void WriteModeData(CModeData* pData) override;
  // Refuses a rotation time out of 3..180 while rotating, and no ticked column (43529).
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnType();
  afx_msg void OnSpeed();
  afx_msg void OnShowTab();
  afx_msg void OnRotate();
  afx_msg void OnFonts();
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnColumnSel();
  DECLARE_MESSAGE_MAP()

 private:
  // Type 1 (table): tabs, rotation and columns; type 2 (line): the speed.
  void ApplyType(int nType);

  SignalDisplayControls m_c;
  CToolTipCtrl m_tip;
  WizardFontGroup m_fonts;
  int m_nType = 1, m_nSpeed = 1, m_nShowTab = 0, m_nRotate = 0, m_nCycle = 5;
  CUIntArray m_order, m_shown;
  BOOL m_bRead = FALSE;  // the last read-back succeeded
};
