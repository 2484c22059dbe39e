#include "ReportTickWnd.h"

#include "CheckItemList.h"
#include "ReportMessages.h"

IMPLEMENT_DYNCREATE(CReportTickWnd, CTickPaneWnd)
IMPLEMENT_DYNCREATE(CReportTickWndR, CReportTickWnd)

BEGIN_MESSAGE_MAP(CReportTickWnd, CTickPaneWnd)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_CONTEXTMENU()
  ON_WM_SETCURSOR()
  ON_MESSAGE(WM_REPORT_COLORSET_CHANGE, OnColorSetChange)
  ON_COMMAND_RANGE(ID_REPORT_FONT_LARGER, ID_REPORT_FONT_DEFAULT, OnFontCommand)
END_MESSAGE_MAP()

CRuntimeClass* CReportTickWnd::GetChildClassFor(int nKind) {
  switch (nKind) {
    case 1: return CRuntimeClass::FromName("CReportTickChartWnd");
    case 2: return CRuntimeClass::FromName("CReportTickQuoteWnd");
    default: return nullptr;
  }
}

void CReportTickWnd::InitSettings() {
  CTickModeData& d = Data();
  d.SetActiveSymbol(DefaultSymbol(), 1, 0);
  d.SetLayout(3);
  d.SetSubchart(2);
  d.UpdateShowTab(0);
  d.SetFontSize(12);
  d.UpdateInd(0);
  d.UpdateShowInd(0);
  d.SetShowBenchmark(0);
}

BOOL CReportTickWnd::ClearBenchmarks() {
  CCheckItemList* list = Data().GetBenchmark(Data().GetBenchmarkSel());
  if (!list) return FALSE;
  list->GetItems().clear();
  return TRUE;
}

int CReportTickWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  InitSettings();
  return CTickPaneWnd::OnCreate(lpCreateStruct);
}

void CReportTickWnd::TellView() {
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_REPORT_FOCUS_PANE, WPARAM(GetSide()), WM_REPORT_FOCUS_PANE);
}

void CReportTickWnd::OnLButtonDown(UINT, CPoint) { TellView(); }
void CReportTickWnd::OnLButtonDblClk(UINT, CPoint) { TellView(); }
void CReportTickWnd::OnRButtonDown(UINT, CPoint) { TellView(); }

BOOL CReportTickWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  return TRUE;
}

LRESULT CReportTickWnd::OnColorSetChange(WPARAM, LPARAM) {
  SendMessage(WM_COLORSCHEME_CHANGED);
  return 0;
}
