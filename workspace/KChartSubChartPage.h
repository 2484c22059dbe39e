#pragma once
// The K-chart settings sheet's sub-chart page: for every chart frequency the
// five sub charts (shown, indicator by catalogue group and entry, up to three
// parameters or a text parameter, the options of indicators 1030 and 47) and
// the sixth slot's shown flag. Edits are kept per frequency in a buffer and
// written into the sheet's copy each time the page is left or stores.
#include <ZephIconButton.h>
#include <ZephSpinBox.h>
#include <ZephToolTip.h>

#include <functional>
#include <map>

#include "IndicatorParamForms.h"
#include "SettingsSheet.h"

class CKChartModeData;

// The sub-chart controls of a page (template 321 or the wizard's 281) over
// one record per frequency: what the settings sheet's and the wizard's
// sub-chart pages share. The page hands its calls on.
class CKChartSubChartEditor : private ISubChartFormHost {
 public:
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

  // Before the page's dialog initialises: the page, where its settings
  // are, and the cap of every parameter (0: each form's own range).
  void Attach(CDialog* pPage, std::function<CKChartModeData*()> fnData, int nCap = 0);
  // After it: the controls set up and the records loaded; FALSE when the
  // parameter forms could not be built.
  BOOL Init();
  void Exchange(CDataExchange* pDX);
  void Load();
  // Reads the controls and writes every frequency's sub charts; FALSE (the
  // page stays) for a refused value, an unknown symbol or no chart at all.
  BOOL Save();
  // The settings' frequency shown.
  void Activate();
  // The shown frequency stored, then Save.
  BOOL Deactivate();
  // Kill-focus checks held off (the page is being cancelled).
  void Hold() { m_bBusy = true; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  BOOL PreTranslate(MSG* pMsg);

  // A stored indicator id as (group index, entry index); ids not in the
  // catalogue give (0, 0).
  static void MapIndicator(int nID, int& nGroup, int& nEntry);
  // The indicator of a catalogue place; 1001 for an unknown group.
  static int IndicatorAt(int nGroup, int nEntry);

  const Record* GetRecord(int nFreq) const;
  int GetShownFreq() const { return m_nShownFreq; }

 private:
  CKChartModeData* Data() const;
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

  CDialog* m_pPage = nullptr;
  std::function<CKChartModeData*()> m_fnData;
  int m_nCap = 0;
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

class CKChartSubChartPage : public CModePropertyPage {
 public:
  enum { IDD = 321 };
  static constexpr int kSubs = CKChartSubChartEditor::kSubs;
  using Record = CKChartSubChartEditor::Record;

  CKChartSubChartPage() : CModePropertyPage(IDD) {}

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  static void MapIndicator(int nID, int& nGroup, int& nEntry) { CKChartSubChartEditor::MapIndicator(nID, nGroup, nEntry); }
  static int IndicatorAt(int nGroup, int nEntry) { return CKChartSubChartEditor::IndicatorAt(nGroup, nEntry); }
  const Record* GetRecord(int nFreq) const { return m_editor.GetRecord(nFreq); }
  int GetShownFreq() const { return m_editor.GetShownFreq(); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}

 private:
  CKChartSubChartEditor m_editor;
};
