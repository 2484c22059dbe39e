#pragma once
// The K-chart settings sheet's sub-chart page: for every chart frequency the
// five sub charts (shown, indicator by catalogue group and entry, up to three
// parameters or a text parameter, the options of indicators 1030 and 47) and
// the sixth slot's shown flag. Edits are kept per frequency in a buffer and
// written into the sheet's copy each time the page is left or stores.
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <ZephToolTip.h>

#include <map>

#include "IndicatorParamForms.h"
#include "SettingsSheet.h"

class CKChartModeData;

class CKChartSubChartPage : public CModePropertyPage, private ISubChartFormHost {
 public:
  enum { IDD = 321 };
  static constexpr int kSubs = 5;

  // One frequency's edits.
  struct Record {
    int shown[6];
    int group[kSubs], entry[kSubs], labelType[kSubs];
    int param[kSubs * 3];
    int option[kSubs];
    CString text[kSubs];
    Record();  // the reset record
  };

  CKChartSubChartPage() : CModePropertyPage(IDD) {}

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // A stored indicator id as (group index, entry index); ids not in the
  // catalogue give (0, 0).
  static void MapIndicator(int nID, int& nGroup, int& nEntry);
  // The indicator of a catalogue place; 1001 for an unknown group.
  static int IndicatorAt(int nGroup, int nEntry);

  const Record* GetRecord(int nFreq) const;
  int GetShownFreq() const { return m_nShownFreq; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}

 private:
  CKChartModeData* Copy() const;
  int SelectedFreq() const;
  int SelectedIndicator(int k) const;
  void FillFrequencyAndBuffer();
  void ShowRecord(int nFreq);
  void FillEntries(int k, int nGroup);
  void RunForm(int k);
  BOOL StoreRecord(int nFreq);
  BOOL CheckSymbolText(int k, BOOL bAllowEmpty);
  BOOL CommitSymbol(int k, const CString& strText);
  void OnPicker(int k);
  void OnFrequencyChange();
  void OnApplyToAll();
  Record& RecordOf(int nFreq) { return m_records[nFreq]; }

  // ---- the parameter forms' operations
  void SetParamLabel(int nSlot, BOOL bShown, UINT nIDText) override;
  void SetSpinRange(int nSlot, int nMin, int nMax) override;
  void SetSpinFromBuffer(int nSlot, int nMin, int nMax, int nFallback) override;
  void ClearSlot(int nSlot) override;
  void ShowTextControls(int nSub, BOOL bShow) override;
  void SetTextReadOnly(int nSub, BOOL bReadOnly) override;
  void ShowTextParam(int nSub, const CString& strDisplay, int nKind) override;
  void SetOptionPairFromBuffer(int nSub) override;
  void SetSwitchCheck(int nSub, BOOL bChecked) override;
  void GetFallback(int nFreq, int nSub, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag) override;
  CString SymbolDisplayText(const CString& strID) override;

  CComboBox m_cbFreq;
  CComboBox m_cbGroup[kSubs], m_cbEntry[kSubs];
  CZephSpinBox m_spin[kSubs * 3];
  CZephIconButton m_picker[kSubs];
  CZephToolTip m_tip;
  CIndicatorParamForms m_forms;
  int m_counts[5] = {};
  CString m_text[kSubs];
  int m_labelType[kSubs] = {};
  bool m_bBusy = false;
  int m_nBoundFreq = 18;
  int m_nShownFreq = 18;
  std::map<int, Record> m_records;
};
