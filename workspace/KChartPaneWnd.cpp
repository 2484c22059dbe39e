#include "KChartPaneWnd.h"

#include <FrequencyUtility.h>

#include "AttrSetHelper.h"
#include "KChartModeData.h"
#include "PaneSettingsCmd.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "zdiag/Diag.h"

IMPLEMENT_DYNCREATE(CKChartPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CKChartPaneWnd, CPaneWnd)
  ON_COMMAND(6115, OnSettings)
  ON_COMMAND(8555, OnIndicatorPages)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kKind = 10;
constexpr zdiag::Channel kLog{"workspace.kchart"};

}  // namespace

void CKChartPaneWnd::OpenSheet(int nForm) {
  auto* pData = dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
  if (!pData || IsPageLocked()) return;
  // The sheet shows every chart pane in its normal state.
  if (nForm != 3) pData->RestorePanes(pData->GetFreq());
  CPaneSettingsCmd(GetPaneFrame()).EditKChartSheet(this, nForm);
}

void CKChartPaneWnd::OnSettings() { OpenSheet(1); }
void CKChartPaneWnd::OnIndicatorPages() { OpenSheet(2); }

void CKChartPaneWnd::OpenIndicatorSettings() {
  auto* pData = dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
  if (!pData) return;
  const int nType = pData->GetMainChartType(pData->GetFreq());
  if (nType == 3 || nType == 4 || nType == 6) return;
  if (pData->GetActivePane() != 0) {
    kLog.Trace("the sub charts' indicator dialog is not built; nothing opened");
    return;
  }
  OpenSheet(3);
}

BOOL CKChartPaneWnd::ApplySettings(const CModeData& edited) {
  auto* pOwn = dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
  auto* pEdited = dynamic_cast<const CKChartModeData*>(&edited);
  if (!pOwn || !pEdited) return FALSE;
  const CString before = SavedSettingsText(*pOwn);
  *pOwn = *pEdited;
  if (SavedSettingsText(*pOwn) == before) return FALSE;
  SetDocModified(2, 0, 0);
  return TRUE;
}

void CKChartPaneWnd::ApplyModeData(CModeData* pData) {
  if (pData && ApplySettings(*pData) && m_hWnd) Invalidate();
}

BOOL CKChartPaneWnd::GetCurrentSymbol(CString* pSymbol) { return GetSettingsSymbol(kKind, pSymbol); }

void CKChartPaneWnd::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

void CKChartPaneWnd::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, RGB(0, 0, 0));
  auto* pData = dynamic_cast<CKChartModeData*>(GetModeDataOfKind(kKind));
  if (!pData || rc.IsRectEmpty()) return;
  CString symbol;
  pData->GetActiveSymbol(symbol);
  const CString text = symbol + "  " + CFrequencyUtility::GetDlgString(pData->GetFreq());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(192, 192, 192));
  CFont* pOld = pDC->SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
  pDC->TextOut(rc.left + 4, rc.top + 4, text);
  pDC->SelectObject(pOld);
  if (pData->GetShowGrid()) {
    const COLORREF grid = RGB(64, 64, 64);
    for (int i = 1; i < 4; i++) pDC->FillSolidRect(rc.left, rc.top + rc.Height() * i / 4, rc.Width(), 1, grid);
  }
}
