#include "StockTradeRec.h"

#include <cmath>
#include <cstdlib>

#include "OrderUtil.h"

IMPLEMENT_DYNAMIC(CStockTradeRec, CXTPReportRecord)

CStockTradeRec* CStockTradeRec::AddChildRecord(CStockTradeRec* pChild) {
  if (!pChild) return nullptr;
  GetChilds()->Add(pChild);
  return pChild;
}

void CStockTradeRec::SetPriceBase(double dRef, double dLimitUp, double dLimitDown) {
  m_dRef = dRef > 0 ? dRef : 0;
  m_dLimitUp = dLimitUp > 0 ? dLimitUp : 0;
  m_dLimitDown = dLimitDown > 0 ? dLimitDown : 0;
}

BOOL CStockTradeRec::GetNextPrice(double dPrice, int nSteps, LPARAM, double* pResult) {
  if (!pResult) return FALSE;
  double p = COrderUtil::StepPrice(dPrice, nSteps);
  if (m_dLimitUp > 0 && p > m_dLimitUp) p = m_dLimitUp;
  if (m_dLimitDown > 0 && p < m_dLimitDown) p = m_dLimitDown;
  *pResult = p;
  return TRUE;
}

BOOL CStockTradeRec::GetNextVolume(double dVolume, int nSteps, LPARAM, double* pResult) {
  if (!pResult || !m_pOrder) return FALSE;
  const double lot = m_nLot;
  const double maxVol = m_pOrder->GetMaxVol();
  // Off-step volumes land on the lot grid in the step's direction.
  double steps = dVolume / lot;
  double base = nSteps > 0 ? std::floor(steps + 1e-9) : std::ceil(steps - 1e-9);
  double v = (base + nSteps) * lot;
  if (v < lot) v = lot;
  if (v > maxVol) v = std::floor(maxVol / lot) * lot >= lot ? std::floor(maxVol / lot) * lot : maxVol;
  *pResult = v;
  return TRUE;
}

BOOL CStockTradeRec::FillPicker(CZephtPicker* pPicker, int nPickKind, LPCSTR lpszCurrent) {
  if (!pPicker) return FALSE;
  if (nPickKind == ZEPHT_PICK_VOLUME) {
    if (!m_pOrder) return FALSE;
    const int maxVol = m_pOrder->GetMaxVol();
    static const int kMul[] = {1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 500};
    int added = 0;
    for (int m : kMul) {
      long long v = (long long)m * m_nLot;
      if (v > maxVol) break;
      CString s;
      s.Format("%lld", v);
      pPicker->AddChoice(s);
      ++added;
    }
    return added > 0;
  }
  if (nPickKind != ZEPHT_PICK_PRICE) return FALSE;
  // Centre: the typed price, else the reference price.
  char* end = nullptr;
  double centre = lpszCurrent && *lpszCurrent ? std::strtod(lpszCurrent, &end) : 0;
  if (!(end && !*end && centre > 0) || centre >= 999999999) centre = m_dRef;
  if (centre <= 0) return FALSE;
  centre = COrderUtil::StepPrice(centre, 0);
  // Ten ticks each way, highest first, within the day's limits.
  const int kSide = 10;
  double top = COrderUtil::StepPrice(centre, kSide);
  double bottom = COrderUtil::StepPrice(centre, -kSide);
  if (m_dLimitUp > 0 && top > m_dLimitUp) top = m_dLimitUp;
  if (m_dLimitDown > 0 && bottom < m_dLimitDown) bottom = m_dLimitDown;
  for (double p = top; p >= bottom - 1e-9;) {
    // Shown with separators; the result stays a plain number for strtod.
    CString result;
    result.Format("%.4f", p);
    result.TrimRight('0');
    result.TrimRight('.');
    pPicker->AddChoice(COrderUtil::ConvertNumber(result, -1), result);
    const double next = COrderUtil::StepPrice(p, -1);
    if (next >= p) break;
    p = next;
  }
  return pPicker->GetChoiceCount() > 0;
}
