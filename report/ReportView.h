#pragma once
// The report page views: the view base around one report window each —
// the stock match report (module 8), the futures and options match
// report (module 11), the open-interest report (module 12), the finance
// report (module 10), the holdings report (module 9) and the transaction
// report (module 13).
#include "ReportFXOPTOIWnd.h"
#include "ReportFinanceQueryWnd.h"
#include "ReportMatchFutOptWnd.h"
#include "ReportMatchWnd.h"
#include "ReportQueryTransWnd.h"
#include "ReportViewBase.h"

class CReportView : public CReportViewBase {
  DECLARE_DYNCREATE(CReportView)

 public:
  static constexpr UINT kPanelID = 9708, kWindowID = 9690, kLeftID = 9695, kRightID = 9696, kTitleID = 42160;

  CReportView();
  // The page document opens the module only when the application kind allows it.
  static BOOL CanOpen();

  void OnInitialUpdate() override { InitialUpdate(TRUE, "CReportView"); }
  void NextReportKind() override { m_wnd.NextReportKind(); }
  void ClearReport() override { m_wnd.ClearReport(); }
  // The stock match window alone takes the font commands.
  void PostCommandToChildren(int nID) override;
  CString GetTitle() override;
  CWnd* GetReportWnd() override { return &m_wnd; }
  void InitReportWindow() override { m_wnd.InitReport(); }
  CReportMatchWnd& GetMatchWnd() { return m_wnd; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CReportMatchWnd m_wnd;
};

class CReportMatchViewFX : public CReportViewBase {
  DECLARE_DYNCREATE(CReportMatchViewFX)

 public:
  static constexpr UINT kPanelID = 9709, kWindowID = 9691, kLeftID = 9697, kRightID = 9698, kTitleID = 42165;

  CReportMatchViewFX();

  void OnInitialUpdate() override { InitialUpdate(TRUE, "CReportMatchViewFX"); }
  void ClearReport() override { m_wnd.ClearReport(); }
  CString GetTitle() override;
  CWnd* GetReportWnd() override { return &m_wnd; }
  void InitReportWindow() override { m_wnd.InitReport(); }
  CReportMatchFutOptWnd& GetMatchWnd() { return m_wnd; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CReportMatchFutOptWnd m_wnd;
};

class CReportFXOPTOI : public CReportViewBase {
  DECLARE_DYNCREATE(CReportFXOPTOI)

 public:
  static constexpr UINT kPanelID = 9709, kWindowID = 9691, kLeftID = 9697, kRightID = 9698, kTitleID = 42166;

  CReportFXOPTOI();

  void OnInitialUpdate() override { InitialUpdate(FALSE, "CReportFXOPTOI"); }
  void NextReportKind() override { m_wnd.NextReportKind(); }
  void ClearReport() override { m_wnd.ClearReport(); }
  CString GetTitle() override;
  CWnd* GetReportWnd() override { return &m_wnd; }
  void InitReportWindow() override { m_wnd.InitReport(); }
  CReportFXOPTOIWnd& GetOIWnd() { return m_wnd; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CReportFXOPTOIWnd m_wnd;
};

class CReportFinanceQueryView : public CReportViewBase {
  DECLARE_DYNCREATE(CReportFinanceQueryView)

 public:
  static constexpr UINT kPanelID = 9710, kWindowID = 9692, kLeftID = 9699, kRightID = 9700, kTitleID = 42162;

  CReportFinanceQueryView();

  void OnInitialUpdate() override { InitialUpdate(FALSE, "CReportFinanceQueryView"); }
  void NextReportKind() override { m_wnd.NextReportKind(); }
  void ClearReport() override { m_wnd.ClearReport(); }
  CString GetTitle() override;
  CWnd* GetReportWnd() override { return &m_wnd; }
  void InitReportWindow() override { m_wnd.InitReport(); }
  CReportFinanceQueryWnd& GetFinanceWnd() { return m_wnd; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CReportFinanceQueryWnd m_wnd;
};

class CReportStoreQueryView : public CReportViewBase {
  DECLARE_DYNCREATE(CReportStoreQueryView)

 public:
  static constexpr UINT kPanelID = 9709, kWindowID = 9691, kLeftID = 9697, kRightID = 9698, kTitleID = 42161;

  CReportStoreQueryView();

  void OnInitialUpdate() override { InitialUpdate(FALSE, "CReportStoreQueryView"); }
  void ClearReport() override { m_wnd.ClearReport(); }
  CString GetTitle() override;
  CWnd* GetReportWnd() override { return &m_wnd; }
  void InitReportWindow() override { m_wnd.InitReport(); }
  CReportStoreQueryWnd& GetStoreWnd() { return m_wnd; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CReportStoreQueryWnd m_wnd;
};

class CReportTransQuery : public CReportViewBase {
  DECLARE_DYNCREATE(CReportTransQuery)

 public:
  static constexpr UINT kPanelID = 9709, kWindowID = 9712, kLeftID = 9697, kRightID = 9698, kTitleID = 42167;

  CReportTransQuery();

  void OnInitialUpdate() override { InitialUpdate(FALSE, "CReportTransQuery"); }
  // The page keeps its window's content until the next verification.
  void ClearReport() override {}
  CString GetTitle() override;
  CWnd* GetReportWnd() override { return &m_wnd; }
  void InitReportWindow() override { m_wnd.InitReport(); }
  CReportQueryTransWnd& GetTransWnd() { return m_wnd; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CReportQueryTransWnd m_wnd;
};

// Keeps the report classes the program makes by name in it.
void RegisterReportClasses();
