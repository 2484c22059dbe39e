#include "MultiChartCell.h"

#include <algorithm>
#include <cstdlib>

#include "zephStock.h"

namespace {
constexpr int kMinuteList = 50;
constexpr int kFieldTime = 47, kFieldHigh = 512, kFieldLow = 513, kFieldClose = 514, kFieldVolume = 515;

bool HasValue(int v) { return v != kStockNoValue && v != 0; }

int ReferencePrice(CStockKey* pKey) {
  const int nRef = pKey->GetField(6);
  return HasValue(nRef) ? nRef : pKey->GetField(13);
}
}  // namespace

void CMultiChartCell::Reset(BOOL bKeepLayout) {
  if (!bKeepLayout) m_rc.SetRectEmpty();
  m_period[0] = m_period[1] = Period();
  m_nHigh = m_nLow = 0;
  ClearVolumes();
  m_bRange = false;
  m_bStatus = false;
  m_rcAlert.SetRectEmpty();
}

void CMultiChartCell::SetLineWidth(int nWidth) {
  if (nWidth < 1 || nWidth > 5) {
    m_nLineWidth = 2, m_nMarkWidth = 1;
    return;
  }
  m_nLineWidth = nWidth;
  m_nMarkWidth = nWidth == 1 ? 1 : nWidth - 1;
}

void CMultiChartCell::SetTradingPeriods(int nDate0, int nOpen0, int nClose0, int nDate1, int nOpen1, int nClose1) {
  m_period[0] = {nDate0, nOpen0, nClose0};
  m_period[1] = {nDate1, nOpen1, nClose1};
}

BOOL CMultiChartCell::PeriodOverlaps(const CMultiChartCell& other) const {
  for (const Period& a : m_period) {
    if (a.open == a.close) continue;
    for (const Period& b : other.m_period)
      if (b.open != b.close && a.date == b.date && a.open < b.close && b.open < a.close) return TRUE;
  }
  return FALSE;
}

BOOL CMultiChartCell::ComputeRange(CStockKey* pKey) {
  m_bRange = false;
  if (!pKey) return FALSE;
  const int n = pKey->GetTickCurrentIndex(kMinuteList);
  for (int i = 0; i < n; i++) {
    const int hi = pKey->GetTickField(kMinuteList, i, kFieldHigh), lo = pKey->GetTickField(kMinuteList, i, kFieldLow);
    if (!HasValue(hi) || !HasValue(lo)) continue;
    if (!m_bRange) m_nHigh = hi, m_nLow = lo, m_bRange = true;
    m_nHigh = std::max(m_nHigh, hi);
    m_nLow = std::min(m_nLow, lo);
  }
  return m_bRange;
}

BOOL CMultiChartCell::ExtendRange(CStockKey* pKey) {
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  if (n <= 0) return FALSE;
  const int hi = pKey->GetTickField(kMinuteList, n - 1, kFieldHigh), lo = pKey->GetTickField(kMinuteList, n - 1, kFieldLow);
  if (!HasValue(hi) || !HasValue(lo)) return FALSE;
  if (!m_bRange) m_nHigh = hi, m_nLow = lo, m_bRange = true;
  m_nHigh = std::max(m_nHigh, hi);
  m_nLow = std::min(m_nLow, lo);
  return TRUE;
}

BOOL CMultiChartCell::GetPercentRange(CStockKey* pKey, double* pHigh, double* pLow) const {
  if (!pKey || !m_bRange) return FALSE;
  const int nRef = ReferencePrice(pKey);
  if (!HasValue(nRef)) return FALSE;
  *pHigh = pKey->CalcPriceRatio(m_nHigh, nRef);
  *pLow = pKey->CalcPriceRatio(m_nLow, nRef);
  return TRUE;
}

int CMultiChartCell::TotalSeconds() const {
  int n = 0;
  for (const Period& p : m_period)
    if (p.close > p.open) n += p.close - p.open;
  return n;
}

int CMultiChartCell::TimeToX(int nSeconds, const CRect& rcPlot) const {
  const int nTotal = TotalSeconds();
  if (nTotal <= 0 || rcPlot.Width() <= 0) return rcPlot.left;
  int nElapsed = 0;
  for (const Period& p : m_period) {
    if (p.close <= p.open) continue;
    if (nSeconds < p.open) break;
    nElapsed += std::min(nSeconds, p.close) - p.open;
    if (nSeconds < p.close) break;
  }
  return rcPlot.left + static_cast<int>(static_cast<long long>(nElapsed) * (rcPlot.Width() - 1) / nTotal);
}

int CMultiChartCell::RatioToY(double dRatio, double dTop, double dBottom, const CRect& rcPlot) {
  if (dTop <= dBottom || rcPlot.Height() <= 0) return rcPlot.top + rcPlot.Height() / 2;
  const double f = (dTop - std::clamp(dRatio, dBottom, dTop)) / (dTop - dBottom);
  return rcPlot.top + static_cast<int>(f * (rcPlot.Height() - 1) + 0.5);
}

double CMultiChartCell::YToRatio(int y, double dTop, double dBottom, const CRect& rcPlot) {
  if (dTop <= dBottom || rcPlot.Height() <= 1) return (dTop + dBottom) / 2;
  const int yc = std::clamp(y, static_cast<int>(rcPlot.top), static_cast<int>(rcPlot.bottom) - 1);
  return dTop - (dTop - dBottom) * (yc - rcPlot.top) / (rcPlot.Height() - 1);
}

int CMultiChartCell::FindMinuteAtX(CStockKey* pKey, const CRect& rcPlot, int x) const {
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  int first = -1, last = -1, atOrAfter = -1, lastX = 0;
  for (int i = 0; i < n; i++) {
    if (!HasValue(pKey->GetTickField(kMinuteList, i, kFieldClose))) continue;
    // A minute's close stands at its end, as drawn.
    const int xi = TimeToX(pKey->GetTickField(kMinuteList, i, kFieldTime) + 60, rcPlot);
    if (first < 0) {
      first = i;
      if (x < xi) return first;
    }
    if (atOrAfter < 0 && xi >= x) atOrAfter = i;
    last = i;
    lastX = xi;
  }
  if (last < 0) return -1;
  if (x > lastX) return last;
  return atOrAfter >= 0 ? atOrAfter : n - 1;
}

CRect CMultiChartCell::GetPlotRect(int nTitleHeight) const {
  CRect rc(m_rc.left + 1, m_rc.top + nTitleHeight, m_rc.right - 1, m_rc.bottom - 1);
  if (rc.Width() < 4 || rc.Height() < 4) rc.SetRectEmpty();
  return rc;
}

CRect CMultiChartCell::GetPriceRect(int nTitleHeight, BOOL bVolume) const {
  CRect rc = GetPlotRect(nTitleHeight);
  if (bVolume && !rc.IsRectEmpty()) rc.bottom = rc.top + rc.Height() / 2;
  return rc;
}

void CMultiChartCell::ClearVolumes() {
  m_bucketTime.clear();
  m_bucketVolume.clear();
  m_nMaxVolume = 0;
  m_nVolumeTop = 0;
}

BOOL CMultiChartCell::BuildMinuteVolumes(CStockKey* pKey) {
  m_bucketTime.clear();
  m_bucketVolume.clear();
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  for (int i = 0; i < n; i++) {
    const int t = pKey->GetTickField(kMinuteList, i, kFieldTime);
    const int v = pKey->GetTickField(kMinuteList, i, kFieldVolume);
    if (!HasValue(t) || !HasValue(v) || v <= 0) continue;
    const int nMinute = t / 60 * 60;
    if (!m_bucketTime.empty() && m_bucketTime.back() == nMinute) {
      m_bucketVolume.back() += v;
      continue;
    }
    m_bucketTime.push_back(nMinute);
    m_bucketVolume.push_back(v);
  }
  return TRUE;
}

void CMultiChartCell::ComputeMaxVolume() {
  for (int v : m_bucketVolume) m_nMaxVolume = std::max(m_nMaxVolume, v);
}

int CMultiChartCell::VolumeScaleTop(int v) {
  int nTop = v == 0 ? 6 : v >= 5 ? static_cast<int>(v * 1.2) : v + 1;
  if (nTop == v) nTop++;
  return nTop;
}

BOOL CMultiChartCell::ComputeVolumeScale() {
  const int nTop = VolumeScaleTop(m_nMaxVolume);
  const BOOL bChanged = nTop != m_nVolumeTop;
  m_nVolumeTop = nTop;
  return bChanged;
}

void CMultiChartCell::DrawVolumes(CDC* pDC, const CRect& rcVol, COLORREF clr) const {
  if (m_nVolumeTop <= 0 || rcVol.Height() <= 0) return;
  for (size_t i = 0; i < m_bucketVolume.size(); i++) {
    const int x = TimeToX(m_bucketTime[i] + 60, rcVol);
    const int h = std::max(1, static_cast<int>(static_cast<long long>(m_bucketVolume[i]) * rcVol.Height() / m_nVolumeTop));
    pDC->FillSolidRect(x, rcVol.bottom - h, 1, h, clr);
  }
}

CString CMultiChartCell::TitleName(CStockKey* pKey, BOOL bShowID) {
  CString s;
  if (!pKey) return s;
  if (bShowID || !pKey->GetName(s) || s.IsEmpty()) pKey->GetReadID(s);
  return s;
}

CString CMultiChartCell::ChangeText(CStockKey* pKey, int* pSign) {
  *pSign = 0;
  if (!pKey) return "--";
  const int nPrice = pKey->GetField(48), nRef = ReferencePrice(pKey);
  if (!HasValue(nPrice) || !HasValue(nRef)) return "--";
  const int nRatio = pKey->CalcPriceRatio(nPrice, nRef);
  *pSign = nRatio > 0 ? 1 : nRatio < 0 ? -1 : 0;
  CString s;
  s.Format("%+.2f%%", nRatio * 0.01);
  return s;
}

int CMultiChartCell::MeasureTitle(CDC* pDC, CStockKey* pKey, BOOL bShowID, CFont* pText) const {
  if (!pDC || !pKey || m_rc.Width() <= 0) return 0;
  CFont* pOld = pText ? pDC->SelectObject(pText) : nullptr;
  int nSign = 0;
  const CString strChange = ChangeText(pKey, &nSign);
  CString strID;
  pKey->GetReadID(strID);
  const int nFull = pDC->GetTextExtent(TitleName(pKey, bShowID) + " " + strChange).cx;
  const int nShort = pDC->GetTextExtent(strID + " " + strChange).cx;
  if (pOld) pDC->SelectObject(pOld);
  const int nRoom = m_rc.Width() - 4;
  return nFull <= nRoom ? 0 : nShort <= nRoom ? 1 : 2;
}

template <typename F>
void CMultiChartCell::ForEachLinePoint(CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot, F fn) const {
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  const int nRef = pKey ? ReferencePrice(pKey) : 0;
  if (n <= 0 || !HasValue(nRef)) return;
  for (int i = 0; i < n; i++) {
    const int nClose = pKey->GetTickField(kMinuteList, i, kFieldClose);
    if (!HasValue(nClose)) continue;
    // A minute's close stands at its end.
    fn(TimeToX(pKey->GetTickField(kMinuteList, i, kFieldTime) + 60, rcPlot),
       RatioToY(pKey->CalcPriceRatio(nClose, nRef), dTop, dBottom, rcPlot));
  }
}

void CMultiChartCell::DrawSeries(CDC* pDC, CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot,
                                 COLORREF clr, int nWidth) const {
  CPen pen(PS_SOLID, nWidth, clr);
  CPen* pOld = pDC->SelectObject(&pen);
  bool bFirst = true;
  ForEachLinePoint(pKey, dTop, dBottom, rcPlot, [&](int x, int y) {
    if (bFirst) pDC->MoveTo(x, y), bFirst = false;
    pDC->LineTo(x, y);
  });
  pDC->SelectObject(pOld);
}

BOOL CMultiChartCell::HitTestLine(CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot,
                                  const CRect& rcHit, BOOL bMark) const {
  if (rcPlot.IsRectEmpty() || dTop <= dBottom) return FALSE;
  CRect rc = rcHit;
  const int half = (bMark ? m_nMarkWidth : m_nLineWidth) / 2;
  rc.InflateRect(half, half);
  bool bHit = false, bFirst = true;
  CPoint prev;
  ForEachLinePoint(pKey, dTop, dBottom, rcPlot, [&](int x, int y) {
    const CPoint cur(x, y);
    if (bHit) return;
    const CPoint from = bFirst ? cur : prev;
    bFirst = false;
    prev = cur;
    // The segment meets the rectangle when one of its sample points lies in it.
    const int steps = std::max(std::abs(cur.x - from.x), std::abs(cur.y - from.y));
    for (int s = 0; s <= steps && !bHit; s++) {
      const int px = steps ? from.x + (cur.x - from.x) * s / steps : cur.x;
      const int py = steps ? from.y + (cur.y - from.y) * s / steps : cur.y;
      bHit = px >= rc.left && px < rc.right && py >= rc.top && py < rc.bottom;
    }
  });
  return bHit;
}

void CMultiChartCell::DrawBackground(CDC* pDC, int nTitleHeight, const Style& style) const {
  if (!pDC || m_rc.IsRectEmpty()) return;
  pDC->FillSolidRect(&m_rc, style.back);
  const CRect rcPlot = GetPlotRect(nTitleHeight);
  if (!rcPlot.IsRectEmpty()) pDC->FillSolidRect(&rcPlot, style.plot);
}

void CMultiChartCell::DrawLevelLine(CDC* pDC, int y, const CRect& rcPlot, const Style& style) const {
  if (!pDC || rcPlot.IsRectEmpty() || y < rcPlot.top || y >= rcPlot.bottom) return;
  for (int x = rcPlot.left; x < rcPlot.right; x++) pDC->SetPixel(x, y, (x - rcPlot.left) % 2 ? style.back : style.level);
}

void CMultiChartCell::Draw(CDC* pDC, CStockKey* pKey, double dTop, double dBottom, int nTitleMode, BOOL bShowID,
                           int nTitleHeight, const Style& style, CStockKey* pMark,
                           const CMultiChartCell* pMarkCell, BOOL bVolume) const {
  m_rcAlert.SetRectEmpty();
  if (!pDC || m_rc.IsRectEmpty()) return;
  const CRect rcFrame = GetPlotRect(nTitleHeight);
  if (!rcFrame.IsRectEmpty()) {
    CBrush brush(style.frame);
    pDC->FrameRect(&rcFrame, &brush);
  }
  const CRect rcPlot = GetPriceRect(nTitleHeight, bVolume);
  if (bVolume && pKey && !rcPlot.IsRectEmpty()) {
    CRect rcVol = GetPlotRect(nTitleHeight);
    rcVol.top = rcPlot.bottom + 1;
    DrawVolumes(pDC, rcVol, style.volume);
  }
  if (!rcPlot.IsRectEmpty() && dTop > dBottom) {
    if (pMark && pMarkCell && pMark->GetTradingDate() == (pKey ? pKey->GetTradingDate() : 0) &&
        pMarkCell->PeriodOverlaps(*this))
      DrawSeries(pDC, pMark, dTop, dBottom, rcPlot, style.mark, m_nMarkWidth);
    if (pKey) DrawSeries(pDC, pKey, dTop, dBottom, rcPlot, style.line, m_nLineWidth);
  }
  if (!pKey) return;
  int nSign = 0;
  const CString strChange = ChangeText(pKey, &nSign);
  CString strName;
  if (nTitleMode == 0) strName = TitleName(pKey, bShowID);
  else if (nTitleMode == 1) pKey->GetReadID(strName);
  CFont* pOld = style.pText ? pDC->SelectObject(style.pText) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  int x = m_rc.left + 3;
  if (!strName.IsEmpty()) {
    pDC->SetTextColor(style.flat);
    pDC->TextOut(x, m_rc.top + 1, strName);
    x += pDC->GetTextExtent(strName + " ").cx;
  }
  pDC->SetTextColor(nSign > 0 ? style.up : nSign < 0 ? style.down : style.flat);
  pDC->TextOut(x, m_rc.top + 1, strChange);
  // The alert icon's square follows the change text, kept clear of the status mark.
  const int h = pDC->GetTextExtent("國").cy;
  const int side = h > 1 ? h - 1 : 16;
  const CRect rcAlert(CPoint(x + pDC->GetTextExtent(strChange).cx + 4, m_rc.top + 1), CSize(side, side));
  const int right = m_bStatus ? GetStatusIconRect().left - 1 : m_rc.right - 1;
  if (rcAlert.right <= right && rcAlert.bottom < m_rc.bottom) m_rcAlert = rcAlert;
  if (m_bStatus) pDC->FillSolidRect(GetStatusIconRect(), style.up);
  if (pOld) pDC->SelectObject(pOld);
}
