#pragma once
// The stock match report's page view (module 8): the view base around the
// stock match report window.
#include "ReportMatchWnd.h"
#include "ReportViewBase.h"

class CReportView : public CReportViewBase {
  DECLARE_DYNCREATE(CReportView)

 public:
  static constexpr UINT kPanelID = 9708, kWindowID = 9690, kLeftID = 9695, kRightID = 9696, kTitleID = 42160;

  CReportView();
  // The page document opens the module only when the application kind allows it.
  static BOOL CanOpen();

  void OnInitialUpdate() override;
  void NextReportKind() override { m_wnd.NextReportKind(); }
  void RecalcLayout() override;
  void ShowVerifyPanel() override;
  void ClearReport() override { m_wnd.ClearReport(); }
  void ReloadReport() override;
  void PostCommandToChildren(int nID) override;
  CString GetTitle() override;
  CWnd* GetReportWnd() override { return &m_wnd; }
  CReportMatchWnd& GetMatchWnd() { return m_wnd; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CReportMatchWnd m_wnd;
};

// Keeps the report classes the program makes by name in it.
void RegisterReportClasses();
