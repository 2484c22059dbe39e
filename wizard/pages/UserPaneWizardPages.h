#pragma once
// The single wizard pages of two kinds: the user pane's (287: the address it
// shows and its scroll bars) and the quick report's (290: the layout among the
// trade kinds the active account supports, and the compact trade report's
// trade-bar link), each the first and last page of its kind.
#include "QuickReportSettingSheet.h"
#include "WizardSettingPage.h"

class CUserPaneWizardPage : public CWizardSettingPage {
 public:
  enum { IDD = 287 };
  CUserPaneWizardPage();
  BOOL ReadModeData(CModeData* pData) override;
  // The address as the box holds it at this moment.
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;
  CString GetAddress() const { return m_strAddr; }
  int GetShowScroll() const { return m_nShowScroll; }

 protected:
  void OnOK() override {}
  afx_msg void OnScroll() { m_nShowScroll = IsDlgButtonChecked(1181) ? 1 : 0; }
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strAddr;
  int m_nShowScroll = 1;
};

class CQuickReportWizardPage : public CWizardSettingPage {
 public:
  enum { IDD = 290 };
  CQuickReportWizardPage();
  BOOL ReadModeData(CModeData* pData) override;
  // The layout; the link only with layout 8, else it stays as it was.
  void WriteModeData(CModeData* pData) override;
  BOOL UpdatePageData() override { return ReadControls(); }
  // The choice reaches the sheet's object at once.
  void OnPageDataUpdated() override;
  void RefreshControls() override;
  int GetLayout() const { return m_nLayout; }
  int GetSync() const { return m_nSync; }

 protected:
  void OnInitPage() override { m_choice.Init(); }
  void OnOK() override { UpdatePageData(); }
  afx_msg void OnChoice() { m_nLayout = m_choice.Choose(); }
  afx_msg void OnSync() { m_nSync = IsDlgButtonChecked(1181) ? 1 : 0; }
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CQuickReportLayoutChoice m_choice{*this, 1244};
  int m_nLayout = 0;
  int m_nSync = 0;
};
