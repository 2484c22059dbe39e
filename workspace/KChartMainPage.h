#pragma once
// The K-chart settings sheet's main chart page: chart type with the
// point-and-figure and three-line-break values, the comparison symbol, the
// coordinates. The values go to the main chart of every frequency; the page
// shows the copy's current frequency.
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <ZephToolTip.h>

#include "SettingsSheet.h"

class CKChartModeData;

class CKChartMainChartPage : public CModePropertyPage {
 public:
  CKChartMainChartPage() : CModePropertyPage(319) {}

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The type of the checked radio; -1 when none is.
  int CheckedType() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartModeData* Data() const;
  void SetUpPointAndFigure();
  // The box size's decimals in the current box mode.
  int BoxDecimals() const;
  // Resolves the text (empty: the user chooses) into the comparison symbol.
  BOOL CommitCompare(const CString& strText);
  void OnCompareKillFocus();

  CZephSpinBox m_spinBox, m_spinReversal, m_spinTLB;
  CComboBox m_cbBoxMode;
  CEdit m_editCompare;
  CZephIconButton m_btnCompare;
  CZephToolTip m_tip;
  CString m_strDisplay;
  int m_bBusy = 0;
  int m_nBoxSize = 0;
  int m_nReversal = 3;
  int m_nTLB = 3;
};
