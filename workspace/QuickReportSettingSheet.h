#pragma once
// The quick report pane's settings sheet: one page choosing the layout among
// the trade kinds the active trading service supports, and the trade-bar link
// of the compact trade report.
#include "QuickReportModeData.h"
#include "SettingsSheet.h"

class CQuickReportLayoutPage : public CModePropertyPage {
 public:
  enum { IDD = 328 };
  CQuickReportLayoutPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void WriteSheetModeData() override;
  BOOL ReadSheetModeData() override;
  void LoadFromModeData() override;
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;

  int GetLayout() const { return m_nLayout; }
  int GetSync() const { return m_nSync; }
  // The trade kinds the active trading service supports (bits 1, 2, 16);
  // tests set their own.
  static void SetSupportMaskSource(int (*pfn)());

 protected:
  void OnOK() override { SaveToModeData(); }
  afx_msg void OnPaint();
  afx_msg void OnChoice();
  afx_msg void OnSync();
  DECLARE_MESSAGE_MAP()

 private:
  int SupportMask() const;
  void PlaceRadios(int nMask);
  int CheckedRadio() const;
  int ComboValue(int nCombo) const;

  CComboBox m_combos[3];  // 1242, 1243, 1245
  int m_nLayout = 0;
  int m_nSync = 0;
};

class CQuickReportSettingSheet : public CModeSettingSheet {
 public:
  explicit CQuickReportSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override { return CModeSettingSheet::OnInitDialog(); }
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CQuickReportModeData& GetData() { return m_data; }
  void SetModeData(const CQuickReportModeData& data) { m_data.CopyFrom(data); }
  CQuickReportLayoutPage& GetPage() { return m_page; }

 private:
  CQuickReportModeData m_data;
  CQuickReportLayoutPage m_page;
};
