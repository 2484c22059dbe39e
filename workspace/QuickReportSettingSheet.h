#pragma once
// The quick report pane's settings sheet: one page choosing the layout among
// the trade kinds the active trading service supports, and the trade-bar link
// of the compact trade report.
#include "QuickReportModeData.h"
#include "SettingsSheet.h"

// The layout radios, the market combos and the trade-bar link a layout page
// runs on (this sheet's page and the wizard's); the third combo by its id.
class CQuickReportLayoutChoice {
 public:
  CQuickReportLayoutChoice(CWnd& page, int nThirdCombo) : m_page(page), m_ids{1242, 1243, nThirdCombo} {}
  // Takes the combos, shows them only while system pages are edited, and
  // places radios 1164 and 1165 by the trade kinds supported.
  void Init();
  // The combos' markets, the link's box and the checked radio for a layout.
  void Show(int nLayout, int nSync);
  // The layout the checked radio (and its combo) gives; the link and the
  // combos are enabled for it.
  int Choose();
  // The trade kinds the active trading service supports (bits 1, 2, 16).
  static int SupportMask();
  // The layout and the link of a quick report's settings; FALSE for another class.
  static BOOL ReadValues(const CModeData* pData, int& nLayout, int& nSync);
  // The layout; the link is the compact trade report's (layout 8), so
  // another layout leaves it.
  static void WriteValues(CModeData* pData, int nLayout, int nSync);

 private:
  void PlaceRadios(int nMask);
  int CheckedRadio() const;
  int ComboValue(int nIndex) const;

  CWnd& m_page;
  int m_ids[3];
  CComboBox m_combos[3];
};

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
  // Where CQuickReportLayoutChoice::SupportMask reads; tests set their own.
  static void SetSupportMaskSource(int (*pfn)());

 protected:
  void OnOK() override { SaveToModeData(); }
  afx_msg void OnPaint();
  afx_msg void OnChoice() { m_nLayout = m_choice.Choose(); }
  afx_msg void OnSync();
  DECLARE_MESSAGE_MAP()

 private:
  CQuickReportLayoutChoice m_choice{*this, 1245};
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
