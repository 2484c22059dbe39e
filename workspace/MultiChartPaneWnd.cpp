#include "MultiChartPaneWnd.h"

#include "AttrSetHelper.h"
#include "MultiChartModeData.h"
#include "PaneSettingsCmd.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"

IMPLEMENT_DYNCREATE(CMultiChartPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CMultiChartPaneWnd, CPaneWnd)
  ON_COMMAND(6115, OnSettings)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CMultiChartPaneWnd::OnSettings() {
  if (!GetModeDataOfKind(CMultiChartModeData::kPaneKind) || IsPageLocked()) return;
  CPaneSettingsCmd(GetPaneFrame()).EditMultiChartSettings(this);
}

BOOL CMultiChartPaneWnd::ApplySettings(const CModeData& edited) {
  auto* pOwn = dynamic_cast<CMultiChartModeData*>(GetModeDataOfKind(CMultiChartModeData::kPaneKind));
  auto* pEdited = dynamic_cast<const CMultiChartModeData*>(&edited);
  if (!pOwn || !pEdited) return FALSE;
  CMultiChartModeData before;
  before.CopyFrom(*pOwn);
  pOwn->CopyFrom(*pEdited);
  CMultiChartModeData after;
  after.CopyFrom(*pOwn);
  if (SavedSettingsText(before) == SavedSettingsText(after)) return FALSE;
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CMultiChartPaneWnd::ApplyModeData(CModeData* pData) {
  if (pData && ApplySettings(*pData) && m_hWnd) Invalidate();
}

void CMultiChartPaneWnd::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

void CMultiChartPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, RGB(0, 0, 0));
  auto* pData = dynamic_cast<CMultiChartModeData*>(GetModeDataOfKind(CMultiChartModeData::kPaneKind));
  if (!pData || rc.IsRectEmpty()) return;
  const int nRows = std::max(1, pData->GetRow()), nCols = std::max(1, pData->GetCol());
  const COLORREF grid = RGB(128, 128, 128);
  for (int r = 1; r < nRows; r++) pDC->FillSolidRect(rc.left, rc.top + rc.Height() * r / nRows, rc.Width(), 1, grid);
  for (int c = 1; c < nCols; c++) pDC->FillSolidRect(rc.left + rc.Width() * c / nCols, rc.top, 1, rc.Height(), grid);
}
