#pragma once
// The K-chart settings sheet's overlay indicator page: six moving averages,
// the alligator, the moving-average channel, the Bollinger band, the
// parabolic SAR and the CDP lines, for each frequency. The page edits a
// buffer of one record per frequency and writes it into the copy's main
// chart settings only when the sheet saves (ShowPan flag 2 goes at once).
#include <ZephSpinBox.h>

#include <array>
#include <map>

#include "SettingsSheet.h"

class CKChartModeData;

class CKChartOverlayPage : public CModePropertyPage {
 public:
  // Ints of a record: 0-5 periods, 6-11 shown, 12-17 calculation types,
  // 18-23 price bases, 24 alligator, 25-28 channel, 29 channel shown, 30-33
  // band, 34 band shown, 35-37 SAR, 38 SAR shown, 39 CDP.
  using Record = std::array<int, 52>;

  CKChartOverlayPage() : CModePropertyPage(320) {}

  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override { return SaveToModeData(); }

  // The record of a frequency as edited; null for one the page does not list.
  const Record* GetRecord(int nFreq) const;
  int GetShownFrequency() const { return m_nShownFreq; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartModeData* Data() const;
  int SelectedFrequency() const;
  void ShowRecord(int nFreq);
  void StoreControls(int nFreq);
  void OnFrequencyChange();
  void OnApplyToAll();
  void OnCheck(UINT nID);
  // The spin boxes in record order (periods, channel, band, SAR) with their rows.
  CZephSpinBox& Spin(int nRow);
  static int RecordIndexOfRow(int nRow);

  CZephSpinBox m_spins[17];
  CComboBox m_cbCalc[6], m_cbBasis[6];
  CComboBox m_cbFreq;
  int m_nShownFreq = 18;
  std::map<int, Record> m_records;
};
