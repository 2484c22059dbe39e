#include "TABaseWnd.h"

#include <FrequencyUtility.h>

#include "ColorScheme.h"
#include "FontRef.h"
#include "FontSet.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "ZephAppBase.h"
#include "zephStock.h"

// CToolPaneBase carries no run-time class of its own.
IMPLEMENT_DYNCREATE(CTABaseWnd, CWnd)

CKChartPaneWnd* CTABaseWnd::GetPaneWnd() const {
  return m_hWnd ? dynamic_cast<CKChartPaneWnd*>(GetParent()) : nullptr;
}

void CTABaseWnd::FitToolFont(CFontSet* pFonts) {
  CKChartModeData* pData = GetModeData();
  if (!pFonts || !pData) return;
  pFonts->SetFontSize(pData->GetFontSize());
  for (int i = 0; i < 4 && pFonts->CanDecreaseFontSize(); i++) pFonts->DecreaseFontSize();
}

CKChartModeData* CTABaseWnd::GetModeData() const {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return pPane ? pPane->GetKChartModeData() : nullptr;
}

CStockKey* CTABaseWnd::GetStockKey() const {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return pPane ? pPane->GetStockKey() : nullptr;
}

int CTABaseWnd::GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData) {
  if (!pKey || !pData) return 8;
  int nFreq = pData->GetFreq();
  const int nType = pData->GetMainChartType(nFreq);
  if (CFrequencyUtility::IsTick(nFreq) && (nType == 4 || nType == 6)) return 8;
  if (!pKey->IsAdjustDataAvailable() && CFrequencyUtility::IsAdjustDWM(nFreq)) nFreq -= 3;
  // Exchange 7's type-16 symbols have no ticks to chart.
  if (pKey->GetExchID() == 7 && pKey->GetSymbolType() == 16 && CFrequencyUtility::IsTick(nFreq)) return 8;
  return nFreq;
}

BOOL CTABaseWnd::CanShowData() {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return !pPane || !pPane->IsIntradayUnavailable();
}

BOOL CTABaseWnd::DrawNoDataNotice(CDC* pDC, CRect rcArea) {
  if (CanShowData()) return FALSE;
  IColorScheme* pScheme = GetColorScheme(this);
  if (!pScheme) return FALSE;
  pDC->FillSolidRect(&rcArea, pScheme->GetColor(20));
  CFont* pFont = nullptr;
  if (CKChartModeData* pData = GetModeData())
    if (CFontRef* pRef = pData->GetFont(0)) pFont = pRef->GetFont();
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  CString strFormat, strTitle, strNotice;
  strFormat.LoadString(63779);
  strTitle.LoadString(36011);
  strNotice.Format(strFormat, (LPCSTR)strTitle);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pScheme->GetColor(21));
  pDC->DrawText(strNotice, &rcArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (pOld) pDC->SelectObject(pOld);
  return TRUE;
}
