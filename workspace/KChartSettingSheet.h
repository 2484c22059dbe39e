#pragma once
// The K-chart pane's settings sheet: up to four pages over a copy of the
// pane's settings (general, main chart, overlay indicators, sub charts). Which
// pages an opening shows is chosen by form or by the copy's ShowPan flags;
// hidden "(&G)", "(&M)", "(&I)", "(&B)" buttons switch to them.
#include <memory>

#include "KChartGeneralPage.h"
#include "KChartMainPage.h"
#include "KChartModeData.h"
#include "KChartOverlayPage.h"
#include "SettingsSheet.h"

class CKChartSettingSheet : public CModeSettingSheet {
 public:
  static constexpr int kPages = 4;
  static constexpr UINT kFirstMnemonic = 1115;

  // No page yet: the caller adds them with AddPagesByShowPan.
  explicit CKChartSettingSheet(CWnd* pParent);
  // Form 2: the two indicator pages; 3: the overlay page alone; else all four.
  CKChartSettingSheet(CWnd* pParent, int nForm);
  ~CKChartSettingSheet() override;

  // The pages of a form (as the constructor with a form), for a sheet made
  // without pages.
  void AddPagesByForm(int nForm);
  // Takes the page flags from ShowPan 0..3, then mode 0 adds the main chart
  // page, mode 1 the two indicator pages, any other every flagged page.
  void AddPagesByShowPan(int nMode);
  BOOL IsPagePresent(int nPage) const { return nPage >= 0 && nPage < kPages && m_bPresent[nPage]; }

  CModeData* GetModeData() override { return &m_data; }
  CKChartModeData& GetData() { return m_data; }
  void SetModeData(const CKChartModeData& data) { m_data = data; }

  BOOL OnInitDialog() override;
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CModePropertyPage* PageAt(int nPage);
  void AddIfPresent(int nPage);

  CKChartModeData m_data;
  CKChartGeneralPage m_general;
  CKChartMainChartPage m_main;
  CKChartOverlayPage m_overlay;
  // The sub-chart indicator page (made by MakeSubChartPage).
  std::unique_ptr<CModePropertyPage> m_pSubChart;
  int m_bPresent[kPages] = {1, 1, 1, 1};
};
