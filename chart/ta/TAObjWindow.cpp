// The chart model's steps for a window that places its own bar slots: the
// indicators of its settings, the bar window it reloads or shifts, where the
// slots lie and the value ranges of the shown bars.
#include <FrequencyUtility.h>

#include <algorithm>

#include "KChartModeData.h"
#include "TAIndicator.h"
#include "TAObj.h"

namespace {
constexpr int kVolumeIndicator = 2001;
}  // namespace

BOOL CTAObj::SetupIndicators(CStockKey* pKey) {
  if (!pKey) return FALSE;
  if (auto* pK = dynamic_cast<CKChartModeData*>(m_pModeData)) return CreateIndicators(pKey, pK, m_nFreq);
  // A tick pane's settings name no indicators: the volume and its defaults.
  m_main.clear();
  SetSubIndicators({kVolumeIndicator});
  return GetSubIndicator(0) != nullptr;
}

int CTAObj::GetMaxIndicatorPeriod() const {
  int n = 0;
  for (auto* list : {&m_main, &m_sub})
    for (const auto& sp : *list)
      if (sp) n = std::max(n, sp->GetMaxPeriod());
  return n;
}

void CTAObj::ClearIndicatorValues() {
  for (auto* list : {&m_main, &m_sub})
    for (auto& sp : *list)
      if (sp) sp->ClearSeries();
}

namespace {
BOOL CalcList(std::vector<std::shared_ptr<CTAIndicator>>& list, const CTABarArray& bars, int nCount, int* pPasses) {
  BOOL ok = TRUE;
  for (auto& sp : list)
    if (sp) {
      ++*pPasses;
      // An indicator whose parameters cannot be used stays empty; the others still draw.
      if (!sp->Calc(bars, nCount)) ok = FALSE;
    }
  return ok;
}
}  // namespace

BOOL CTAObj::CalcMainIndicators(CStockKey* pKey, int nFirst, int nLast) {
  if (!pKey || GetDataCount() == 0 || nLast < nFirst || !FillBarArray(std::min(nLast, GetDataCount() - 1))) return FALSE;
  CalcList(m_main, m_barArray, GetDataCount(), &m_nFullPasses);
  return TRUE;
}

BOOL CTAObj::CalcSubIndicators(CStockKey* pKey, int nFirst, int nLast) {
  if (!pKey || GetDataCount() == 0 || nLast < nFirst || !FillBarArray(std::min(nLast, GetDataCount() - 1))) return FALSE;
  CalcList(m_sub, m_barArray, GetDataCount(), &m_nFullPasses);
  return TRUE;
}

BOOL CTAObj::LayoutBars(const CRect& rcMain, int nBarsLeft, int nPitch) {
  if (rcMain.IsRectEmpty() || m_nSlots <= 0 || nPitch <= 0) return FALSE;
  m_nPitch = nPitch;
  m_nBarsLeft = nBarsLeft;
  m_rcBarsArea = GetBarsRect(rcMain, nBarsLeft);
  return TRUE;
}

CRect CTAObj::GetBarsRect(const CRect& rcArea, int nBarsLeft) const {
  const int pitch = m_nPitch > 0 ? m_nPitch : 8;
  const int left = rcArea.left + nBarsLeft - 1;
  return CRect(left, rcArea.top, left + std::max(1, m_nSlots) * pitch + 2, rcArea.bottom);
}

void CTAObj::WidenByOverlays(double* pMax, double* pMin) const {
  for (const auto& sp : m_main) {
    double hi = 0, lo = 0;
    if (sp && sp->GetRange(m_nFirst, std::min(GetLast(), GetDataCount() - 1), &hi, &lo)) {
      *pMax = std::max(*pMax, hi);
      if (lo > 0) *pMin = std::min(*pMin, lo);
    }
  }
}

BOOL CTAObj::GetMainRange(double* pHigh, double* pLow) const {
  double hi = 0, lo = 0;
  if (!pHigh || !pLow || !CalcPriceRange(&hi, &lo)) return FALSE;
  WidenByOverlays(&hi, &lo);
  *pHigh = hi;
  *pLow = lo;
  return TRUE;
}

BOOL CTAObj::GetSubRange(int nSub, double* pHigh, double* pLow, int* pFormat) const {
  const CTAIndicator* pInd = GetSubIndicator(nSub);
  if (!pInd || !pHigh || !pLow) return FALSE;
  double hi = 0, lo = 0;
  if (!pInd->GetRange(m_nFirst, std::min(GetLast(), GetDataCount() - 1), &hi, &lo)) return FALSE;
  *pHigh = hi;
  *pLow = lo;
  if (pFormat) *pFormat = pInd->GetAxisDecimals(this);
  return TRUE;
}

void UpdateKeyTick(CStockKey* pKey, int nFreq, int, int) {
  if (pKey) pKey->UpdateTick(CFrequencyUtility::IsMin(nFreq) ? 51 : 1);
}
