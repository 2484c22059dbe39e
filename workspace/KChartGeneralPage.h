#pragma once
// The K-chart settings sheet's general page: symbol, symbol list, frequency,
// fonts, line width, display switches and symbol rotation. Switches go to
// the sheet's copy when clicked; the cycle time and the faces when the page
// stores; a typed symbol only once it resolves.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>
#include <ZephToolTip.h>

#include "ListID.h"
#include "SettingsSheet.h"

class CKChartModeData;
class CZephSymbolListMgr;

namespace kchartpage {
// The frequency combo of the K-chart pages: every setting frequency but the
// first, with its code as item data.
void FillFrequencies(CComboBox& combo);
// Selects the frequency's item, 1 counting as 2; none when it is not listed.
void SelectFrequency(CComboBox& combo, int nFreq);
}  // namespace kchartpage

class CKChartGeneralPage : public CModePropertyPage {
 public:
  CKChartGeneralPage() : CModePropertyPage(318) {}

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The list name shown for a list id of the settings (type 1, 2, 3, 6; any
  // other the default list's name).
  static CString ListName(const CListID& list);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartModeData* Data() const;
  void LoadSymbol();
  // Resolves the text (empty: the user chooses) and stores the symbol.
  BOOL CommitSymbol(const CString& strText);
  void OnSymbolEditKillFocus();
  void OnSelectList();
  void OnClicked(UINT nID);
  void OnSelChange(UINT nID);
  void PaintSeparators();

  CEdit m_editSymbol;
  CZephIconButton m_btnSymbol;
  CEdit m_editList;
  CButton m_btnList;
  CComboBox m_cbFreq;
  CFontSizeCombo m_cbSize;
  CZephLineWidthComboBox m_cbLineWidth;
  CComboBox m_cbTextFace;
  CComboBox m_cbDigitFace;
  CZephSpinBox m_spinCycle;
  CZephToolTip m_tip;
  CString m_strDisplay;
  int m_bBusy = 0;
  CZephSymbolListMgr* m_pListMgr = nullptr;
  int m_nCycleTime = 5;
};
