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

// What the settings sheet's and the wizard's main chart pages share: the
// type radios, the point-and-figure box kinds and the box-size spin.
namespace kchartmain {
// The type radios in type order 0..6.
extern const UINT kTypeRadios[7];
// The type of the first checked radio, in the order a click is read in; -1
// when none is.
int CheckedType(const CWnd& page);
// Only the radio of the type checked (type 0's for a value outside 1..6).
void ShowType(CWnd& page, int nType);
// The two box kinds (0: a price step, 1: a percentage).
void FillBoxKinds(CComboBox& combo);
int BoxMax(int nKind);
int BoxDecimals(int nKind);
// The box kind onto the combo, its % label (1141) and the box-size spin's
// range and decimals, with the stored size (scaled by the decimals) shown.
void ShowBoxKind(CWnd& page, CComboBox& combo, CZephSpinBox& box, int nKind, int nStoredSize);
// The spin's value as the stored size of the kind.
int StoredBoxSize(const CZephSpinBox& box, int nKind);
}  // namespace kchartmain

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
  int CheckedType() const { return kchartmain::CheckedType(*this); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartModeData* Data() const;
  void SetUpPointAndFigure();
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
