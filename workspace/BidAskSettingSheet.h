#pragma once
// The bid/ask pane's settings sheet (kind 7): a general page (market, the
// chart and table switches, chart type, line width, tab rotation, bucket
// length, data options, fonts, table columns) and a chart-type page (the
// types the tabs offer, in order, and which of them are chosen), over a copy
// of the pane's settings.
#include <FontSizeCombo.h>
#include <ZephIconButton.h>
#include <ZephLineWidthComboBox.h>
#include <ZephSpinBox.h>

#include "BidAskModeData.h"
#include "SettingsSheet.h"

class CBidAskGeneralPage : public CModePropertyPage {
 public:
  enum { IDD = 312 };
  CBidAskGeneralPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  // The DataType of six boxes: 10^5 for the first down to 1 for the last.
  static int DataTypeOf(const int flags[6]);
  int GetWorkingDataType() const { return m_nDataType; }

  // What the pane's general page and the wizard's display page share, over
  // the controls both have at the same ids (the line width, rotation and
  // first column differ).
  struct HalfIds {
    int nLine, nRotate, nFirstColumn;
  };
  static const int kDataBoxes[6];
  // The chart's controls follow the chart switch, the columns and the data
  // mode the table switch; the rotation time also follows its switch.
  static void EnableByHalves(CWnd* pPage, const HalfIds& ids);
  // The market's own box: 1285 for "TSE.TW", 1286 for "OTC.TW" (the other
  // unticked), none otherwise. TRUE when a box was shown.
  static BOOL ShowMarketBox(CWnd* pPage, const CString& strID);
  // The ten chart types into the type combo.
  static void FillTypes(CComboBox& combo);
  // The six boxes' states; their DataType.
  static int ReadDataBoxes(CWnd* pPage, int flags[6]);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnPaint();
  afx_msg void OnMarketChanged();
  afx_msg void OnTypeChanged();
  afx_msg void OnSizeChanged();
  afx_msg void OnHalves();
  afx_msg void OnShowTab();
  afx_msg void OnShowTitle();
  afx_msg void OnRotate();
  afx_msg void OnFreq();
  afx_msg void OnDataMode();
  afx_msg void OnUpDownLimit();
  afx_msg void OnDataTypeMode();
  afx_msg void OnDataBox();
  afx_msg void OnColumn(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CBidAskModeData* Copy() const;
  void FillMarketList();
  void ShowMarketBox();
  void RecalcDataType();
  void EnableByHalves();
  void Tell(UINT nID);

  CComboBox m_cbMarket, m_cbType, m_cbText, m_cbDigit;
  CZephLineWidthComboBox m_cbLine;
  CFontSizeCombo m_cbSize;
  CZephSpinBox m_spinCycle;
  CString m_strMarkets;
  int m_nColumns = 0;
  int m_cols[12] = {};
  int m_nDataMode = 1;
  int m_nUpDownLimit = 1;
  int m_nDataType = 0;
  int m_flags[6] = {};
  int m_nCycle = 5;
};

// The chart list the pane's chart-type page and the wizard's chart page
// share: the charts on offer (1202), the chosen ones in rotation order with
// a tick for each active one (1203), add, remove, up and down (1101-1104).
class CBidAskChartChooser {
 public:
  // Takes over the page's lists and buttons.
  void Attach(CWnd* pPage);
  // The move buttons' pictures and tips, once the page is set up.
  void InitButtons();
  void Show(CBidAskModeData& data);
  void Save(CBidAskModeData& data) const;
  void OnAdd();
  void OnRemove();
  void Move(int nBy);
  void OnChosenSel();
  void RelayEvent(MSG* pMsg);
  CListBox& GetAvailable() { return m_lbAvailable; }
  CCheckListBox& GetChosen() { return m_lbChosen; }

 private:
  void RebuildAvailable();
  void Tell(UINT nID);

  CWnd* m_pPage = nullptr;
  CListBox m_lbAvailable;
  CCheckListBox m_lbChosen;
  CZephIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tip;
};

class CBidAskChartTypePage : public CModePropertyPage {
 public:
  enum { IDD = 313 };
  CBidAskChartTypePage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnAdd() { m_chooser.OnAdd(); }
  afx_msg void OnRemove() { m_chooser.OnRemove(); }
  afx_msg void OnUp() { m_chooser.Move(-1); }
  afx_msg void OnDown() { m_chooser.Move(1); }
  afx_msg void OnChosenSel() { m_chooser.OnChosenSel(); }
  DECLARE_MESSAGE_MAP()

 private:
  CBidAskModeData* Copy() const;
  CBidAskChartChooser m_chooser;
};

class CBidAskSettingSheet : public CModeSettingSheet {
 public:
  explicit CBidAskSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CBidAskModeData& GetData() { return m_data; }
  void SetModeData(const CBidAskModeData& data) { m_data = data; }
  CBidAskGeneralPage& GetGeneralPage() { return m_general; }
  CBidAskChartTypePage& GetChartTypePage() { return m_types; }

 protected:
  afx_msg void OnPageMnemonic(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  CBidAskModeData m_data;
  CBidAskGeneralPage m_general;
  CBidAskChartTypePage m_types;
  CButton m_btnGeneral, m_btnTypes;
};
