#include "ReportView.h"

#include "PageDoc.h"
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

void CReportView::PostCommandToChildren(int nID) {
  if (m_wnd.GetSafeHwnd()) m_wnd.PostMessage(WM_COMMAND, WPARAM(nID), 0);
}

CString CReportView::GetTitle() { return reporttext::Load(kTitleID); }

IMPLEMENT_DYNCREATE(CReportMatchViewFX, CReportViewBase)

BEGIN_MESSAGE_MAP(CReportMatchViewFX, CReportViewBase)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CReportMatchViewFX::CReportMatchViewFX() {
  m_rcFrame[0].SetRectEmpty();
  m_rcFrame[1].SetRectEmpty();
}

int CReportMatchViewFX::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CreateView(lpCreateStruct, kPanelID, kWindowID, kLeftID, kRightID);
}

CString CReportMatchViewFX::GetTitle() { return reporttext::Load(kTitleID); }

IMPLEMENT_DYNCREATE(CReportFXOPTOI, CReportViewBase)

BEGIN_MESSAGE_MAP(CReportFXOPTOI, CReportViewBase)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CReportFXOPTOI::CReportFXOPTOI() {
  m_rcFrame[0].SetRectEmpty();
  m_rcFrame[1].SetRectEmpty();
}

int CReportFXOPTOI::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CreateView(lpCreateStruct, kPanelID, kWindowID, kLeftID, kRightID);
}

CString CReportFXOPTOI::GetTitle() { return reporttext::Load(kTitleID); }

IMPLEMENT_DYNCREATE(CReportFinanceQueryView, CReportViewBase)

BEGIN_MESSAGE_MAP(CReportFinanceQueryView, CReportViewBase)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CReportFinanceQueryView::CReportFinanceQueryView() {
  m_rcFrame[0].SetRectEmpty();
  m_rcFrame[1].SetRectEmpty();
}

int CReportFinanceQueryView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CreateView(lpCreateStruct, kPanelID, kWindowID, kLeftID, kRightID);
}

CString CReportFinanceQueryView::GetTitle() { return reporttext::Load(kTitleID); }

IMPLEMENT_DYNCREATE(CReportStoreQueryView, CReportViewBase)

BEGIN_MESSAGE_MAP(CReportStoreQueryView, CReportViewBase)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CReportStoreQueryView::CReportStoreQueryView() {
  m_rcFrame[0].SetRectEmpty();
  m_rcFrame[1].SetRectEmpty();
}

int CReportStoreQueryView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CreateView(lpCreateStruct, kPanelID, kWindowID, kLeftID, kRightID);
}

CString CReportStoreQueryView::GetTitle() { return reporttext::Load(kTitleID); }

IMPLEMENT_DYNCREATE(CReportTransQuery, CReportViewBase)

BEGIN_MESSAGE_MAP(CReportTransQuery, CReportViewBase)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CReportTransQuery::CReportTransQuery() {
  m_rcFrame[0].SetRectEmpty();
  m_rcFrame[1].SetRectEmpty();
}

int CReportTransQuery::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CreateView(lpCreateStruct, kPanelID, kWindowID, kLeftID, kRightID);
}

CString CReportTransQuery::GetTitle() { return reporttext::Load(kTitleID); }

void RegisterReportClasses() {
  static const CRuntimeClass* const kByName[] = {RUNTIME_CLASS(CReportView), RUNTIME_CLASS(CReportMatchViewFX),
                                                 RUNTIME_CLASS(CReportFXOPTOI), RUNTIME_CLASS(CReportFinanceQueryView),
                                                 RUNTIME_CLASS(CReportStoreQueryView), RUNTIME_CLASS(CReportTransQuery),
                                                 RUNTIME_CLASS(CReportFXOPTOIWnd2),
                                                 RUNTIME_CLASS(CReportTickWnd), RUNTIME_CLASS(CReportTickWndR)};
  for (const CRuntimeClass* cls : kByName) (void)CRuntimeClass::FromName(cls->m_lpszClassName);
  for (const CRuntimeClass* cls : kByName)
    if (cls->IsDerivedFrom(RUNTIME_CLASS(CReportViewBase))) SetModuleOpenCheck(cls, &CReportViewBase::IsAllowedInApp);
}
