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

// The overlay controls of a page (spins 1121-1137, check boxes 1181-1191,
// calculation and basis combos 1243-1254) over one record per frequency:
// what the settings sheet's and the wizard's overlay pages share.
class CKChartOverlayEditor {
 public:
  // Ints of a record: 0-5 periods, 6-11 shown, 12-17 calculation types,
  // 18-23 price bases, 24 alligator, 25-28 channel, 29 channel shown, 30-33
  // band, 34 band shown, 35-37 SAR, 38 SAR shown, 39 CDP.
  using Record = std::array<int, 52>;

  void Attach(CWnd* pPage);
  // Every frequency's main chart into its record (values outside their
  // ranges as the defaults).
  void Load(CKChartModeData& data);
  // The records into the main charts: switches always, a line's or group's
  // values only while it is on.
  void Save(CKChartModeData& data) const;
  // Validates the values of the groups switched on.
  void Exchange(CDataExchange* pDX);
  // The SAR's start below its maximum while it is on (the values shown);
  // otherwise the message and FALSE.
  BOOL CheckSarOrder() const;
  void Show(int nFreq);
  void Store(int nFreq);
  // Leaving the shown frequency for another: the values shown are checked
  // and stored first; a refused value keeps the shown one selected. TRUE
  // when the page may show nNew.
  BOOL LeaveFrequency(CComboBox& cbFreq, int nShown, int nNew);
  // A check box's state into the record at once.
  void OnCheck(int nFreq, UINT nID);
  void CopyToAll(int nFreq);
  const Record* Find(int nFreq) const;

 private:
  CZephSpinBox& Spin(int nRow) { return m_spins[nRow]; }
  CWnd* m_pPage = nullptr;
  CZephSpinBox m_spins[17];
  CComboBox m_cbCalc[6], m_cbBasis[6];
  std::map<int, Record> m_records;
};

class CKChartOverlayPage : public CModePropertyPage {
 public:
  using Record = CKChartOverlayEditor::Record;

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
  void OnFrequencyChange();
  void OnApplyToAll();

  CKChartOverlayEditor m_editor;
  CComboBox m_cbFreq;
  int m_nShownFreq = 18;
};
