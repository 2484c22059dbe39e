#include "ReportView.h"

#include <ZephLog.h>

#include "ReportMessages.h"
#include "ReportText.h"

IMPLEMENT_DYNCREATE(CReportView, CReportViewBase)

BEGIN_MESSAGE_MAP(CReportView, CReportViewBase)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CReportView::CReportView() {
  m_bModule8 = TRUE;
  m_rcFrame[0].SetRectEmpty();
  m_rcFrame[1].SetRectEmpty();
}

BOOL CReportView::CanOpen() { return TRUE; }

int CReportView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CreateView(lpCreateStruct, kPanelID, kWindowID, kLeftID, kRightID);
}

void CReportView::OnInitialUpdate() {
  CReportViewBase::OnInitialUpdate();
  if (!TakeUrlAccount()) InitView();
  const BOOL set = IsReportAccountSet();
  if (set) m_wnd.InitReport();
  RecalcLayout();
  CZephLog log;
  log(64).Write("CReportView::OnInitialUpdate - %s", set ? "the report of the account" : "the verification panel");
}

void CReportView::RecalcLayout() { PlaceChildren(TRUE); }

void CReportView::ShowVerifyPanel() {
  m_panel.SetTitle(GetTitle());
  if (m_panel.GetSafeHwnd()) m_panel.PostMessage(WM_REPORT_PANEL_FOCUS);
}

void CReportView::ReloadReport() {
  if (m_wnd.GetSafeHwnd()) m_wnd.PostMessage(WM_PANE_RELOAD);
}

void CReportView::PostCommandToChildren(int nID) {
  if (m_wnd.GetSafeHwnd()) m_wnd.PostMessage(WM_COMMAND, WPARAM(nID), 0);
}

CString CReportView::GetTitle() { return reporttext::Load(kTitleID); }

void RegisterReportClasses() {
  static const CRuntimeClass* const kByName[] = {RUNTIME_CLASS(CReportView), RUNTIME_CLASS(CReportTickWnd),
                                                 RUNTIME_CLASS(CReportTickWndR)};
  for (const CRuntimeClass* cls : kByName) (void)CRuntimeClass::FromName(cls->m_lpszClassName);
}
