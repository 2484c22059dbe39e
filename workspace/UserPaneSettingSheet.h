#pragma once
// The user pane's settings sheet: the page's address (stored as typed) and
// its scroll bars, over a copy of the pane's settings.
#include "SettingsSheet.h"
#include "UserPaneModeData.h"

class CUserPaneSettingPage : public CModePropertyPage {
 public:
  enum { IDD = 325 };
  CUserPaneSettingPage() : CModePropertyPage(IDD) {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  void OnOK() override { CPropertyPage::OnOK(); }
  afx_msg void OnPaint() { CPaintDC dc(this); }
  afx_msg void OnScroll();
  DECLARE_MESSAGE_MAP()

 private:
  CUserPaneModeData* Copy() const;
};

class CUserPaneSettingSheet : public CModeSettingSheet {
 public:
  explicit CUserPaneSettingSheet(CWnd* pParent);
  BOOL OnInitDialog() override {
    CModeSettingSheet::OnInitDialog();
    return TRUE;
  }
  void RestoreDefault() override;
  BOOL SaveAsDefault() override;
  CModeData* GetModeData() override { return &m_data; }
  CUserPaneModeData& GetData() { return m_data; }
  void SetModeData(const CUserPaneModeData& data) { m_data = data; }
  CUserPaneSettingPage& GetPage() { return m_page; }

 private:
  CUserPaneModeData m_data;
  CUserPaneSettingPage m_page;
};
