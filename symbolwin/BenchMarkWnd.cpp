#include "BenchMarkWnd.h"

#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CBenchMarkWnd, CTickPlaceholderWnd)

void CBenchMarkWnd::Rescale() {
  CTickModeData* pData = GetModeData();
  if (!pData) return;
  m_nYScale = pData->GetYScale();
  m_nPercent = pData->GetPercent();
  InvalidateIfAlive();
}
