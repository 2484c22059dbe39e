#pragma once
// The match report pane's wizard pages: the display (288: list or strip with
// its speed, title, display types, fonts) and the accounts (289, the kind's
// last), each account verified with the order-routing service before it
// joins the list. Both run on the pane's own settings pages' controls.
#include <afxcmn.h>

#include "MatchAccountEditor.h"
#include "MatchReportModeData.h"
#include "MatchReportSettingSheet.h"
#include "WizardSettingPage.h"
#include "ZephIconButton.h"

class CMatchReportWizardDisplayPage : public CWizardSettingPage {
 public:
  CMatchReportWizardDisplayPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  void RefreshControls() override;

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CMatchReportModeData m_values;  // type, speed, fonts, title, display types
  MatchDisplayControls m_controls;
};

class CMatchReportWizardAccountPage : public CWizardSettingPage {
 public:
  CMatchReportWizardAccountPage();
  BOOL ReadModeData(CModeData* pData) override;
  void WriteModeData(CModeData* pData) override;
  // The list's rows become the page's accounts.
  BOOL UpdatePageData() override;
  void RefreshControls() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CMatchAccountEditor& GetEditor() { return m_editor; }
  CListCtrl& GetList() { return m_list; }

 protected:
  void OnInitPage() override;
  void OnOK() override {}
  afx_msg void OnDestroy();
  afx_msg void OnAdd() { m_editor.AddAccount(); }
  afx_msg void OnDelete() { m_editor.DeleteSelected(); }
  afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnOrloNotify(WPARAM wParam, LPARAM lParam) { return m_editor.OnOrloNotify(wParam, lParam); }
  DECLARE_MESSAGE_MAP()

 private:
  CMatchReportModeData m_values;  // the accounts and their owner
  CListCtrl m_list;
  CZephIconButton m_btnAdd, m_btnDelete;
  CMatchAccountEditor m_editor{*this, m_list, CMatchReportModeData::kMaxAccounts};
};
