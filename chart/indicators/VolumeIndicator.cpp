#include "VolumeIndicator.h"

#include <algorithm>
#include <cstdio>

#include "TAObj.h"

BOOL CVolumeIndicator::Calc(const ZephHistData* pBars, int nCount) {
  m_volume.assign(static_cast<size_t>(std::max(0, nCount)), 0.0);
  m_move.assign(m_volume.size(), 0);
  for (int i = 0; i < nCount; i++) {
    const ZephHistData& b = pBars[i];
    m_volume[size_t(i)] = b.volume;
    const int ref = i > 0 ? pBars[i - 1].close : b.open;
    m_move[size_t(i)] = b.close > ref ? 1 : b.close < ref ? -1 : 0;
  }
  return TRUE;
}

BOOL CVolumeIndicator::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  double hi = 0;
  bool any = false;
  for (int i = std::max(0, nFirst); i <= nLast && i < int(m_volume.size()); i++) {
    hi = std::max(hi, m_volume[size_t(i)]);
    any = true;
  }
  if (!any) return FALSE;
  *pMax = hi > 0 ? hi * 1.05 : 1.0;
  *pMin = 0;
  return TRUE;
}

void CVolumeIndicator::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rc, int nFirst, int nLast, double dMax,
                            double dMin, int w) {
  for (int i = std::max(0, nFirst); i <= nLast && i < int(m_volume.size()); i++) {
    const int x = CTAObj::MapBarToX(rc, i, nFirst, nLast);
    const int y = CTAObj::MapValueToY(m_volume[size_t(i)], rc, dMax, dMin, FALSE);
    if (y >= rc.bottom) continue;
    pDC->FillSolidRect(x - w / 2, y, w, rc.bottom - y, pObj->GetColor(m_move[size_t(i)] > 0 ? 257 : 277));
  }
}

double CVolumeIndicator::GetAxisUnit(double dMax) const {
  return dMax >= 1e8 ? 1e6 : dMax >= 1e5 ? 1e3 : 1.0;
}

CString CVolumeIndicator::GetTitle(const CTAObj* pObj) const {
  CString title = "成交量";
  const int last = std::min(pObj->GetLast(), int(m_volume.size()) - 1);
  if (last >= 0) {
    char text[48];
    std::snprintf(text, sizeof text, "  %.0f", m_volume[size_t(last)]);
    title += text;
  }
  return title;
}
