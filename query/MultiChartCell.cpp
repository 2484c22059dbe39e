#include "MultiChartCell.h"

#include <algorithm>
#include <cstdlib>

#include <ExchAuthUtil.h>

#include <climits>
#include <cmath>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "ExchangeAuth.h"
#include "QuoteColor.h"
#include "zephStock.h"

namespace {
constexpr int kMinuteList = 50;
constexpr int kFieldTime = 47, kFieldClose = 514, kFieldVolume = 515;

bool HasValue(int v) { return v != kStockNoValue && v != 0; }

bool Positive(int v) { return v != kStockNoValue && v > 0; }

int ReferencePrice(CStockKey* pKey) { return CMultiChartCell::GetReferencePrice(pKey); }
}  // namespace

int CMultiChartCell::GetReferencePrice(CStockKey* pKey) {
  if (!pKey) return kStockNoValue;
  const int nRef = pKey->GetField(6);
  if (Positive(nRef)) return nRef;
  const int n = pKey->GetTickCurrentIndex(kMinuteList);
  for (int i = 0; i < n; i++)
    if (const int p = pKey->GetTickField(kMinuteList, i, kFieldClose); Positive(p)) return p;
  return kStockNoValue;
}

COLORREF CMultiChartCell::Style::Color(int nNumber, COLORREF clrDefault) const {
  return pScheme ? pScheme->GetColor(nNumber) : clrDefault;
}

void CMultiChartCell::Reset(IColorScheme* pScheme, BOOL bKeepLayout) {
  m_pScheme = pScheme;
  if (!bKeepLayout) {
    m_rc.SetRectEmpty();
    m_rcStatus = m_rcTitle = m_rcTitle2 = m_rcAxis = m_rcPlot = m_rcVolume = CRect();
  }
  m_bHover = false;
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

BOOL CMultiChartCell::HasSession(int nID, int nFrom, int nTo) const {
  if (nFrom == nTo) return FALSE;
  for (const Period& p : m_period) {
    if (p.date != nID || p.open == p.close) continue;
    if (nFrom < p.open ? nTo >= p.open : nFrom <= p.close) return TRUE;
  }
  return FALSE;
}

BOOL CMultiChartCell::PeriodOverlaps(const CMultiChartCell& other) const {
  for (const Period& a : m_period)
    if (a.open != a.close && other.HasSession(a.date, a.open, a.close)) return TRUE;
  return FALSE;
}

BOOL CMultiChartCell::ComputeRange(CStockKey* pKey, BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  if (n <= 0 || !Positive(GetReferencePrice(pKey))) {
    m_bRange = false;
    return FALSE;
  }
  // Both bounds start at the first priced minute (the reference when none is).
  int nHigh = GetReferencePrice(pKey), nLow = nHigh;
  bool bFirst = true;
  for (int i = 0; i < n; i++) {
    const int p = pKey->GetTickField(kMinuteList, i, kFieldClose);
    if (!Positive(p)) continue;
    if (bFirst) nHigh = nLow = p, bFirst = false;
    nHigh = std::max(nHigh, p);
    nLow = std::min(nLow, p);
  }
  if (pChanged) *pChanged = !m_bRange || nHigh != m_nHigh || nLow != m_nLow;
  m_nHigh = nHigh, m_nLow = nLow, m_bRange = true;
  return TRUE;
}

BOOL CMultiChartCell::ExtendRange(CStockKey* pKey) {
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  if (n <= 0) return FALSE;
  const int p = pKey->GetTickField(kMinuteList, n - 1, kFieldClose);
  if (!Positive(p)) return FALSE;
  if (!m_bRange) m_nHigh = m_nLow = p, m_bRange = true;
  m_nHigh = std::max(m_nHigh, p);
  m_nLow = std::min(m_nLow, p);
  return TRUE;
}

BOOL CMultiChartCell::GetPercentRange(CStockKey* pKey, double* pHigh, double* pLow) const {
  if (!pKey || !m_bRange) return FALSE;
  const int nRef = ReferencePrice(pKey);
  if (!HasValue(nRef)) return FALSE;
  *pHigh = pKey->CalcPriceRatio(m_nHigh, nRef);
  *pLow = pKey->CalcPriceRatio(m_nLow, nRef);
  // A flat day still gets a scale.
  if (*pHigh == 0 && *pLow == 0 && pKey->GetTickCurrentIndex(kMinuteList) > 0) *pHigh = 1;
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

int CMultiChartCell::XToTime(int x, const CRect& rcPlot) const {
  const int nTotal = TotalSeconds();
  const Period* pFirst = nullptr;
  const Period* pLast = nullptr;
  for (const Period& p : m_period)
    if (p.close > p.open) {
      pLast = &p;
      if (!pFirst) pFirst = &p;
    }
  if (nTotal <= 0 || !pFirst) return 0;
  if (x <= rcPlot.left || rcPlot.Width() <= 1) return pFirst->open;
  if (x >= rcPlot.right - 1) return pLast->close;
  int nElapsed = static_cast<int>(static_cast<long long>(x - rcPlot.left) * nTotal / (rcPlot.Width() - 1));
  for (const Period& p : m_period) {
    if (p.close <= p.open) continue;
    if (nElapsed <= p.close - p.open) return p.open + nElapsed;
    nElapsed -= p.close - p.open;
  }
  return pLast->close;
}

BOOL CMultiChartCell::PriceBounds(int nRef, double dTop, double dBottom, double* pUpper, double* pLower) {
  if (!Positive(nRef)) {
    *pUpper = *pLower = nRef;
    return FALSE;
  }
  *pUpper = nRef * (1 + (dTop + 0.5) * 0.0001);
  *pLower = nRef * (1 + (dBottom - 0.5) * 0.0001);
  return TRUE;
}

int CMultiChartCell::FirstEntryFrom(CStockKey* pKey, int nSeconds, int nLo) {
  // A point stands at its minute's end.
  int lo = nLo, hi = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (pKey->GetTickField(kMinuteList, mid, kFieldTime) + 60 < nSeconds)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

int CMultiChartCell::RatioToY(double dRatio, double dTop, double dBottom, const CRect& rcPlot) {
  if (dTop <= dBottom || rcPlot.Height() <= 0) return rcPlot.top;
  const int nLow = rcPlot.bottom - 1;
  const double y = nLow - (dRatio - dBottom) * (nLow - rcPlot.top) / (dTop - dBottom);
  return std::clamp(static_cast<int>(std::floor(y + 0.5)), static_cast<int>(rcPlot.top), nLow);
}

BOOL CMultiChartCell::YToValue(int y, double dTop, double dBottom, double* pValue) const {
  const int nLow = m_rcPlot.bottom - 1;
  *pValue = 0;
  if (dTop <= dBottom || nLow <= m_rcPlot.top) return FALSE;
  const int yc = std::clamp(y, static_cast<int>(m_rcPlot.top), nLow);
  *pValue = std::clamp(dBottom + (nLow - yc) * (dTop - dBottom) / (nLow - m_rcPlot.top), dBottom, dTop);
  return TRUE;
}

int CMultiChartCell::EntryX(CStockKey* pKey, int nIndex, const CRect& rcPlot) const {
  // A minute's close stands at its end, as drawn.
  return TimeToX(pKey->GetTickField(kMinuteList, nIndex, kFieldTime) + 60, rcPlot);
}

BOOL CMultiChartCell::TickAtX(CStockKey* pKey, const CRect& rcPlot, int x, int* pIndex) const {
  *pIndex = -1;
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  const auto priced = [&](int i) { return HasValue(pKey->GetTickField(kMinuteList, i, kFieldClose)); };
  int first = 0, last = n - 1;
  while (first < n && !priced(first)) first++;
  if (first >= n) return FALSE;
  while (!priced(last)) last--;
  if (x < EntryX(pKey, first, rcPlot)) return *pIndex = first, TRUE;
  if (x > EntryX(pKey, last, rcPlot)) return *pIndex = last, TRUE;
  // The list is in time order, so its columns are too: a long day is
  // searched, not walked, for the first entry at or right of x.
  int lo = first, hi = last;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (EntryX(pKey, mid, rcPlot) < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  while (lo < last && !priced(lo)) lo++;
  *pIndex = lo;
  return TRUE;
}

int CMultiChartCell::FindMinuteAtX(CStockKey* pKey, const CRect& rcPlot, int x) const {
  int n = -1;
  TickAtX(pKey, rcPlot, x, &n);
  return n;
}

BOOL CMultiChartCell::NearestTickAtX(CStockKey* pKey, const CRect& rcPlot, int x, int* pIndex) const {
  if (!TickAtX(pKey, rcPlot, x, pIndex)) return FALSE;
  const int nAt = *pIndex, xAt = EntryX(pKey, nAt, rcPlot);
  if (xAt <= x) return TRUE;  // in x's column, or the newest left of x
  int nPrev = nAt - 1;
  while (nPrev >= 0 && !HasValue(pKey->GetTickField(kMinuteList, nPrev, kFieldClose))) nPrev--;
  if (nPrev >= 0 && x - EntryX(pKey, nPrev, rcPlot) < xAt - x) *pIndex = nPrev;
  return TRUE;
}

CRect CMultiChartCell::GetDataSpan(const CRect& rcPlot, CStockKey* pKey, int /*nPage*/, int* pFirst, int* pLast) const {
  int nFirst = -1, nLast = -1;
  CRect rc(0, rcPlot.top, 0, rcPlot.bottom);
  const int n = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  for (int i = 0; i < n; i++) {
    if (!HasValue(pKey->GetTickField(kMinuteList, i, kFieldClose))) continue;
    const int x = TimeToX(pKey->GetTickField(kMinuteList, i, kFieldTime) + 60, rcPlot);
    if (nFirst < 0) nFirst = i, rc.left = x;
    nLast = i, rc.right = x;
  }
  if (pFirst) *pFirst = nFirst;
  if (pLast) *pLast = nLast;
  return nFirst < 0 ? CRect() : rc;
}

BOOL CMultiChartCell::Layout(CDC* pDC, CFont* pDigit, int nTitleHeight, BOOL bVolume) {
  m_rcStatus = m_rcTitle = m_rcTitle2 = m_rcAxis = m_rcPlot = m_rcVolume = CRect();
  CRect rc = m_rc;
  rc.DeflateRect(1, 1);
  if (rc.IsRectEmpty() || !pDC) return FALSE;
  CFont* pOld = pDigit ? pDC->SelectObject(pDigit) : nullptr;
  const CSize label = pDC->GetTextExtent("00:00");
  if (pOld) pDC->SelectObject(pOld);
  const int nLeft = rc.left + label.cx / 2;
  if (rc.Height() < nTitleHeight + 2 * label.cy) {
    m_rcPlot.SetRect(nLeft, rc.top, rc.right, rc.bottom);
  } else {
    int nTitleLeft = rc.left;
    if (m_bStatus) {
      m_rcStatus.SetRect(rc.left, rc.top, rc.left + nTitleHeight, rc.top + nTitleHeight);
      nTitleLeft += nTitleHeight;
    }
    m_rcTitle.SetRect(nTitleLeft, rc.top, rc.right, rc.top + nTitleHeight);
    // The labels may reach into the cell's left margin: one centred at the open needs it.
    m_rcAxis.SetRect(rc.left, rc.bottom - label.cy, rc.right, rc.bottom);
    m_rcPlot.SetRect(nLeft, m_rcTitle.bottom + 2, rc.right, m_rcAxis.top - label.cy / 2);
    m_rcTitle2.SetRect(rc.left, m_rcPlot.top, rc.right, m_rcPlot.top + nTitleHeight);
  }
  if (m_rcPlot.Width() <= 0 || m_rcPlot.Height() <= 0) m_rcPlot.SetRectEmpty();
  if (bVolume && !m_rcPlot.IsRectEmpty())
    m_rcVolume.SetRect(m_rcPlot.left, m_rcPlot.top + m_rcPlot.Height() / 2, m_rcPlot.right, m_rcPlot.bottom);
  return TRUE;
}

CRect CMultiChartCell::GetTitleArea(BOOL bBoth) const {
  CRect rc = m_rcTitle;
  if (bBoth) rc.UnionRect(&m_rcTitle, &m_rcTitle2);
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

int CMultiChartCell::VolumeToY(int nVolume, const CRect& rc, int nScale) {
  const int nLow = rc.bottom - 1;
  if (nScale <= 0) return nLow;
  return std::max<int>(rc.top, nLow - static_cast<int>(static_cast<long long>(nLow - rc.top) * nVolume / nScale));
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

void CMultiChartCell::DrawVolumes(CDC* pDC, const Style& style) const {
  const CRect& rcVol = m_rcVolume;
  if (!pDC || m_nVolumeTop <= 0 || rcVol.Height() <= 0) return;
  for (size_t i = 0; i < m_bucketVolume.size(); i++) {
    const int x = TimeToX(m_bucketTime[i] + 60, rcVol);
    // Down to the bottom row itself: a minute's bar is never less than a pixel.
    const int y = VolumeToY(m_bucketVolume[i], rcVol, m_nVolumeTop);
    pDC->FillSolidRect(x, y, 1, rcVol.bottom - y, style.volume);
  }
}

BOOL CMultiChartCell::GetLastVolumeRect(CRect* pOut) const {
  const size_t n = m_bucketTime.size();
  if (n == 0 || m_rcVolume.IsRectEmpty()) return FALSE;
  const int nLast = TimeToX(m_bucketTime[n - 1] + 60, m_rcVolume);
  const int nPrev = n > 1 ? TimeToX(m_bucketTime[n - 2] + 60, m_rcVolume) : nLast;
  pOut->SetRect(nPrev, m_rcVolume.top, nLast + 1, m_rcVolume.bottom);
  return TRUE;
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

template <typename F>
void CMultiChartCell::ForEachLinePoint(CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot, BOOL bMark,
                                       F fn, int nFrom, int nTo, bool bLead) const {
  const int nCount = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  const int n = nTo < 0 ? nCount : std::min(nCount, nTo + 1);
  const int nRef = pKey ? ReferencePrice(pKey) : 0;
  if (n <= 0 || !HasValue(nRef)) return;
  // The scale in hundredths of a percent, widened by half a unit either way,
  // as prices around the mark's reference.
  double dPriceTop = 0, dPriceBottom = 0;
  PriceBounds(nRef, dTop, dBottom, &dPriceTop, &dPriceBottom);
  auto yOf = [&](int nPrice) {
    return bMark ? RatioToY(nPrice, dPriceTop, dPriceBottom, rcPlot)
                 : RatioToY(pKey->CalcPriceRatio(nPrice, nRef), dTop, dBottom, rcPlot);
  };
  // Points sharing a pixel column: the column's first, lowest, highest and
  // last point give the same pixels as all of them, and a long day has many
  // points to a column.
  struct Column {
    bool open = false;
    int x = 0, first = 0, low = 0, high = 0, last = 0;
  } col;
  const auto flush = [&] {
    if (!col.open) return;
    fn(col.x, col.first);
    int y = col.first;
    for (const int next : {col.low, col.high, col.last})
      if (next != y) fn(col.x, next), y = next;
  };
  const auto add = [&](int x, int y) {
    if (col.open && x == col.x) {
      col.low = std::min(col.low, y), col.high = std::max(col.high, y), col.last = y;
      return;
    }
    flush();
    col = Column{true, x, y, y, y, y};
  };
  bool bFirst = bLead;
  for (int i = std::max(nFrom, 0); i < n; i++) {
    const int nClose = pKey->GetTickField(kMinuteList, i, kFieldClose);
    if (!HasValue(nClose)) continue;
    // The line leaves from the reference price at the day's open.
    if (bFirst) add(TimeToX(m_period[0].open, rcPlot), yOf(nRef)), bFirst = false;
    // A minute's close stands at its end.
    add(TimeToX(pKey->GetTickField(kMinuteList, i, kFieldTime) + 60, rcPlot), yOf(nClose));
  }
  flush();
}

void CMultiChartCell::DrawSeries(CDC* pDC, CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot,
                                 BOOL bMark, COLORREF clr, int nWidth, int nFrom) const {
  CPen pen(PS_SOLID, nWidth, clr);
  CPen* pOld = pDC->SelectObject(&pen);
  // Only the segments that reach the paint are stroked (a new trade repaints
  // the newest strip); the pen's width and caps stay inside the margin.
  CRect clip;
  const bool bClip = pDC->GetClipBox(&clip) != ERROR;
  clip.InflateRect(nWidth + 1, 0);
  const auto reaches = [&](int x0, int x1) {
    return !bClip || (std::max(x0, x1) >= clip.left && std::min(x0, x1) < clip.right);
  };
  bool bFirst = true;
  int nPrevX = 0;
  ForEachLinePoint(
      pKey, dTop, dBottom, rcPlot, bMark,
      [&](int x, int y) {
        if (bFirst) pDC->MoveTo(x, y), nPrevX = x, bFirst = false;
        if (reaches(nPrevX, x))
          pDC->LineTo(x, y);
        else
          pDC->MoveTo(x, y);
        nPrevX = x;
      },
      nFrom);
  pDC->SelectObject(pOld);
}

BOOL CMultiChartCell::HitTestLine(CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot,
                                  const CRect& rcHit, BOOL bMark, CStockKey* pCell) const {
  if (rcPlot.IsRectEmpty() || dTop <= dBottom) return FALSE;
  CRect rc = rcHit;
  const int half = (bMark ? m_nMarkWidth : m_nLineWidth) / 2;
  rc.InflateRect(half, half);
  // Every point lies inside the plot: a box beside it meets no line.
  CRect common;
  if (!common.IntersectRect(&rc, &rcPlot)) return FALSE;
  // Only the segments of the box's columns can meet it: the entries from the
  // last one left of the box to the first right of it (with the reference
  // point when that reaches the day's start).
  const int nCount = pKey ? pKey->GetTickCurrentIndex(kMinuteList) : 0;
  const int nStart = bMark ? MarkLineStart(pKey, pCell) : 0;
  if (nStart >= nCount) return FALSE;
  // A night mark's evening comes first in its list, out of the day's time order.
  int nFrom = FirstEntryFrom(pKey, XToTime(rc.left - 1, rcPlot), nStart);
  int nTo = FirstEntryFrom(pKey, XToTime(rc.right + 1, rcPlot) + 1, nStart);
  while (nFrom > nStart && !HasValue(pKey->GetTickField(kMinuteList, --nFrom, kFieldClose))) {
  }
  while (nTo < nCount - 1 && !HasValue(pKey->GetTickField(kMinuteList, nTo, kFieldClose))) nTo++;
  bool bHit = false, bFirst = true;
  CPoint prev;
  ForEachLinePoint(pKey, dTop, dBottom, rcPlot, bMark, [&](int x, int y) {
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
  }, nFrom, nTo, nFrom == nStart);
  return bHit;
}

BOOL CMultiChartCell::IsEndOfDay(CStockKey* pKey) {
  return pKey && CExchAuthUtil::IsEOD(pKey->GetExchID(), pKey->GetField(714));
}

void CMultiChartCell::DrawBackground(CDC* pDC, const Style& style) const {
  if (pDC && !m_rcPlot.IsRectEmpty()) pDC->FillSolidRect(&m_rcPlot, style.plot);
}

void CMultiChartCell::DrawFrame(CDC* pDC, const Style& style) const {
  if (!pDC || m_rcPlot.IsRectEmpty()) return;
  CBrush brush(style.frame);
  pDC->FrameRect(&m_rcPlot, &brush);
}

namespace {
// The part of rc the paint reaches: a dotted line is a pixel at a time, and a
// new trade repaints only the newest strip of its cell.
CRect PaintedPart(CDC* pDC, const CRect& rc) {
  CRect clip, out;
  const int type = pDC->GetClipBox(&clip);
  if (type == ERROR) return rc;
  out.IntersectRect(&rc, &clip);
  return out;
}

// The dots keep their phase from the line's start whatever part is painted.
void DottedVLine(CDC* pDC, int x, int top, int bottom, COLORREF on, COLORREF off) {
  const CRect part = PaintedPart(pDC, CRect(x, top, x + 1, bottom));
  for (int y = part.top; y < part.bottom; y++) pDC->SetPixel(x, y, (y - top) % 2 ? off : on);
}
}  // namespace

void CMultiChartCell::DrawLevelLine(CDC* pDC, int y, const Style& style) const {
  const CRect& rcPlot = m_rcPlot;
  if (!pDC || rcPlot.IsRectEmpty() || y < rcPlot.top || y >= rcPlot.bottom) return;
  const CRect part = PaintedPart(pDC, CRect(rcPlot.left, y, rcPlot.right, y + 1));
  for (int x = part.left; x < part.right; x++) pDC->SetPixel(x, y, (x - rcPlot.left) % 2 ? style.back : style.level);
}

void CMultiChartCell::DrawTimeAxis(CDC* pDC, const Style& style) const {
  if (!pDC || m_rcPlot.IsRectEmpty() || m_rcAxis.IsRectEmpty()) return;
  CFont* pOld = style.pDigit ? pDC->SelectObject(style.pDigit) : nullptr;
  const CSize digit = pDC->GetTextExtent("0");
  if (m_rcPlot.Width() >= 2 * digit.cx && m_rcAxis.Height() >= digit.cy) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(style.axis);
    int nPrevRight = INT_MIN;
    for (int p = 0; p < 2; p++) {
      const Period& per = m_period[p];
      if (per.open == per.close) continue;
      int h = (per.open + 3599) / 3600;
      // Period 1 starting where period 0 ends would repeat its last mark.
      if (p == 1 && per.open == m_period[0].close) h++;
      for (; h <= per.close / 3600; h++) {
        const int x = TimeToX(h * 3600, m_rcPlot);
        CString s;
        s.Format("%d:00", h);
        const CSize size = pDC->GetTextExtent(s);
        const int nLeft = x - size.cx / 2;
        if (nLeft > nPrevRight && nLeft >= m_rcAxis.left && nLeft + size.cx <= m_rcAxis.right) {
          pDC->FillSolidRect(nLeft, m_rcAxis.top, size.cx, size.cy, style.back);
          pDC->TextOut(nLeft, m_rcAxis.top, s);
          nPrevRight = nLeft + size.cx;
        }
        pDC->FillSolidRect(x, m_rcPlot.bottom, 1, std::min(3, m_rcAxis.top - m_rcPlot.bottom + 1), style.axis);
        if (x > m_rcPlot.left && x < m_rcPlot.right - 1)
          DottedVLine(pDC, x, m_rcPlot.top, m_rcPlot.bottom, style.level, style.back);
      }
    }
  }
  if (pOld) pDC->SelectObject(pOld);
}

BOOL CMultiChartCell::LastColumns(CStockKey* pKey, int* pPrev, int* pLast) const {
  bool bAny = false;
  int nPrev = 0, nLast = 0;
  ForEachLinePoint(pKey, 1, 0, m_rcPlot, FALSE, [&](int x, int) {
    if (!bAny) nPrev = nLast = x, bAny = true;
    if (x != nLast) nPrev = nLast, nLast = x;
  });
  *pPrev = nPrev, *pLast = nLast;
  return bAny;
}

BOOL CMultiChartCell::GetLastColumnRect(CStockKey* pKey, CRect* pOut) const {
  int nPrev = 0, nLast = 0;
  if (m_rcPlot.IsRectEmpty() || !LastColumns(pKey, &nPrev, &nLast)) return FALSE;
  pOut->SetRect(std::max<int>(nPrev - 2, m_rcPlot.left), m_rcPlot.top, std::min<int>(nLast + 3, m_rcPlot.right),
                m_rcPlot.bottom);
  return TRUE;
}

BOOL CMultiChartCell::GetLastSegmentRect(CStockKey* pKey, CRect* pOut) const {
  int nPrev = 0, nLast = 0;
  if (m_rcPlot.IsRectEmpty() || !LastColumns(pKey, &nPrev, &nLast)) return FALSE;
  pOut->SetRect(nPrev, m_rcPlot.top, std::min<int>(nLast + 1, m_rcPlot.right), m_rcPlot.bottom);
  return TRUE;
}

BOOL CMultiChartCell::GetMarkSegmentRect(CStockKey* pMark, double dTop, double dBottom, CRect* pOut) const {
  int nPrev = 0, nLast = 0;
  if (m_rcPlot.IsRectEmpty() || dTop <= dBottom || !LastColumns(pMark, &nPrev, &nLast)) return FALSE;
  // The mark's pen reaches half its width past the columns.
  const int half = m_nMarkWidth / 2 + 1;
  pOut->SetRect(std::max<int>(nPrev - half, m_rcPlot.left), m_rcPlot.top,
                std::min<int>(nLast + half + 1, m_rcPlot.right), m_rcPlot.bottom);
  return TRUE;
}

namespace {
BOOL HasTradePeriod(CStockKey* pKey, int nIndex) {
  const int t = pKey->GetTradeTime(nIndex);
  return t > 0 && t != static_cast<int>(0x80000000u);
}
}  // namespace

int CMultiChartCell::MarkLineStart(CStockKey* pMark, CStockKey* pCell) const {
  if (!pMark || !pCell || pMark->GetSymbolType() != 13 || !HasTradePeriod(pMark, 1) || HasTradePeriod(pCell, 1))
    return 0;
  // The first trading time's start (HHMM of an HHMMhhmm value) in seconds.
  const int nTime = pMark->GetTradeTime(0);
  const int nStart = nTime / 1000000 * 3600 + nTime / 10000 % 100 * 60;
  // The evening's minutes lie after the cell's day on its axis: the line
  // covers what follows the newest of them.
  const int n = pMark->GetTickCurrentIndex(kMinuteList);
  int i = n - 1;
  while (i >= 0 && pMark->GetTickField(kMinuteList, i, kFieldTime) <= nStart) i--;
  return n - (i + 1) < 2 ? n : i + 1;
}

void CMultiChartCell::DrawMarkLine(CDC* pDC, CStockKey* pMark, CStockKey* pCell, double dTop, double dBottom,
                                   const Style& style) const {
  if (pDC && pMark && !m_rcPlot.IsRectEmpty() && dTop > dBottom)
    DrawSeries(pDC, pMark, dTop, dBottom, m_rcPlot, TRUE, style.mark, m_nMarkWidth, MarkLineStart(pMark, pCell));
}

void CMultiChartCell::DrawPriceLine(CDC* pDC, CStockKey* pKey, double dTop, double dBottom, const Style& style) const {
  if (!pDC || !pKey) return;
  if (IsEndOfDay(pKey)) {
    const Style st = WithScheme(style);
    // The area under the title holds the notice instead of a chart.
    CRect rc(m_rc.left + 1, m_rcTitle.IsRectEmpty() ? m_rc.top + 1 : m_rcTitle.bottom, m_rc.right - 1, m_rc.bottom - 1);
    if (rc.IsRectEmpty()) return;
    pDC->FillSolidRect(&rc, st.Color(20, style.back));
    CString s;
    s.LoadString(64614);
    CFont* pOld = style.pText ? pDC->SelectObject(style.pText) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(st.Color(21, style.notice));
    pDC->DrawText(s, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (pOld) pDC->SelectObject(pOld);
    return;
  }
  if (!m_rcPlot.IsRectEmpty() && dTop > dBottom) DrawSeries(pDC, pKey, dTop, dBottom, m_rcPlot, FALSE, style.line, m_nLineWidth);
}

namespace {
// The field a title item reads: symbols on the alternate trading-period fields read those.
int ItemField(CStockKey* pKey, int nField) { return IsListedStock(pKey) ? GetMarkStringID(nField) : nField; }

struct StatusMark {
  const char* text = nullptr;  // a letter; null for an arrow or line mark
  int color = 0;
  int kind = 0;  // 0 none, 1 letter, 2 up arrow, 3 line, 4 down arrow
};

StatusMark PriceStatusMark(CStockKey* pKey, int nPrice) {
  const int exch = pKey->GetExchID(), state = pKey->GetField(714), market = pKey->GetField(5);
  const BOOL bTrading = CExchAuthUtil::IsInTradingTime(market);
  if (bTrading && CExchAuthUtil::IsEOD(exch, state)) return {"e", 546, 1};
  if (bTrading && CExchAuthUtil::IsDelay(exch, state).first) return {"d", 545, 1};
  if (bTrading && CExchAuthUtil::IsTWClose(exch, state)) return {"c", 547, 1};
  if (IsListedStock(pKey)) return market == 57 ? StatusMark{"#", 474, 1} : StatusMark{"*", 474, 1};
  switch (market) {
    case 49: return {"s", 27, 1};
    case 50: return {"!", 470, 1};
    case 52: return {"*", 474, 1};
    case 53: return {"#", 474, 1};
    default: break;
  }
  const int f82 = pKey->GetField(82);
  if (f82 == 0 || f82 == kStockNoValue) return {};
  return f82 < nPrice ? StatusMark{nullptr, 28, 2} : f82 == nPrice ? StatusMark{nullptr, 27, 3} : StatusMark{nullptr, 29, 4};
}
}  // namespace

struct CMultiChartCell::TitleItem {
  CString strText;
  CSize size;  // the text's
  COLORREF clrText = 0, clrBack = 0;
  bool bBack = false;
  int nSign = 0;
  int nMarkSide = 0;  // the change marker's square before the text
  StatusMark mark;    // after the price
  CSize markSize;
  int nWidth = 0;  // marker, text, mark and 8 pixels
};

CMultiChartCell::TitleItem CMultiChartCell::MeasureItem(CDC* pDC, CStockKey* pKey, int nCode, int nLineHeight,
                                                        const Style& style) {
  TitleItem it;
  const int nValue = pKey->GetField(ItemField(pKey, nCode));
  it.strText = "--";
  if (HasValue(nValue)) pKey->GetFieldString(ItemField(pKey, nCode), it.strText);
  it.size = pDC->GetTextExtent(it.strText);
  const int nRef = pKey->GetField(6);
  it.clrText = style.Color(27, style.flat);
  int nMarkBefore = 0;
  if (nCode == 48 && HasValue(nValue)) {
    if (nValue == pKey->GetField(10)) {
      it.clrText = style.Color(347, style.up), it.clrBack = style.Color(31, style.back), it.bBack = true;
    } else if (nValue == pKey->GetField(11)) {
      it.clrText = style.Color(348, style.down), it.clrBack = style.Color(33, style.back), it.bBack = true;
    } else if (HasValue(nRef) && nValue != nRef) {
      it.clrText = nValue > nRef ? style.Color(28, style.up) : style.Color(29, style.down);
    }
    it.mark = PriceStatusMark(pKey, nValue);
  } else if (nCode == 78 || nCode == 79) {
    const int nChange = pKey->GetField(ItemField(pKey, 78));
    it.nSign = HasValue(nChange) ? (nChange > 0 ? 1 : nChange < 0 ? -1 : 0) : 0;
    it.clrText = it.nSign > 0 ? style.Color(28, style.up) : it.nSign < 0 ? style.Color(29, style.down)
                 : nCode == 78 ? style.Color(27, style.flat) : style.Color(21, style.flat);
    if (nCode == 78 && it.nSign != 0) nMarkBefore = style.nFontSize > 0 ? style.nFontSize + 2 : 20;
  }
  // The change's marker, 2 pixels before the value, no higher than the line.
  it.nMarkSide = nMarkBefore > 0 ? (nLineHeight > 0 ? std::min(nMarkBefore, nLineHeight) : nMarkBefore) : 0;
  if (it.mark.kind) it.markSize = pDC->GetTextExtent(it.mark.text ? it.mark.text : "s");
  it.nWidth = (it.nMarkSide ? it.nMarkSide + 2 : 0) + it.size.cx + (it.mark.kind ? 2 + it.markSize.cx : 0) + 8;
  return it;
}

int CMultiChartCell::DrawTitleItem(CDC* pDC, CStockKey* pKey, int nCode, int x, const CRect& rcLine,
                                   const Style& style) const {
  const TitleItem it = MeasureItem(pDC, pKey, nCode, rcLine.Height(), style);
  const int nMarkW = it.nMarkSide ? it.nMarkSide + 2 : 0;
  if (x + nMarkW + it.size.cx > rcLine.right) return -1;
  if (it.nMarkSide) {
    const int top = rcLine.top + (rcLine.Height() - it.nMarkSide) / 2;
    DrawTriangleMark(pDC, CRect(x, top, x + it.nMarkSide, top + it.nMarkSide), it.clrText, it.nSign > 0);
  }
  CRect rcText(x + nMarkW, rcLine.top, std::min<int>(x + nMarkW + it.size.cx, rcLine.right), rcLine.bottom);
  if (it.bBack) pDC->FillSolidRect(&rcText, it.clrBack);
  pDC->SetTextColor(it.clrText);
  pDC->DrawText(it.strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  int nEnd = rcText.right;
  if (it.mark.kind) {
    const int xm = nEnd + 2;
    const CSize& ms = it.markSize;
    if (xm + ms.cx <= rcLine.right) {
      const COLORREF clr = style.Color(it.mark.color, style.flat);
      const int ym = rcLine.top + (rcLine.Height() - ms.cy) / 2;
      if (it.mark.kind == 1) {
        pDC->SetTextColor(clr);
        pDC->TextOut(xm, ym, it.mark.text);
      } else if (it.mark.kind == 3) {
        DrawHLineMark(pDC, clr, xm, ym, ms.cx, ms.cy);
      } else {
        DrawArrowMark(pDC, it.mark.kind == 2, clr, xm, rcLine.top, ms.cx, ms.cy, rcLine.Height());
      }
      nEnd = xm + ms.cx;
    }
  }
  return nEnd + 8;
}

CMultiChartCell::Style CMultiChartCell::WithScheme(const Style& style) const {
  Style st = style;
  if (!st.pScheme) st.pScheme = m_pScheme;
  return st;
}

int CMultiChartCell::MeasureTitle(CDC* pDC, CStockKey* pKey, BOOL bShowID, CFont* pText, int nFontSize) {
  if (!pDC || !pKey || m_rc.Width() <= 0) return m_nTitleMode = 0;
  CFont* pOld = pText ? pDC->SelectObject(pText) : nullptr;
  Style style;
  style.nFontSize = nFontSize;
  const int nText = pDC->GetTextExtent(TitleName(pKey, bShowID)).cx;
  // The title is measured before it is laid out: it spans the cell, less the status square.
  const int nLineHeight = m_rcTitle.Height();
  const int nTitle = m_rc.Width() - 2 - (m_bStatus ? nLineHeight : 0);
  int nItem[3] = {0, 0, 0};
  static const int kItems[3] = {48, 78, 79};
  for (int i = 0; i < 3; i++) nItem[i] = MeasureItem(pDC, pKey, kItems[i], nLineHeight, style).nWidth;
  if (pOld) pDC->SelectObject(pOld);
  const int nAll = nItem[0] + nItem[1] + nItem[2];
  m_nTitleMode = nTitle >= nText + nItem[0] + nAll + 32 ? 0 : nTitle >= nText + nItem[0] + 8 ? 1 : 2;
  return m_nTitleMode;
}

void CMultiChartCell::DrawTitle(CDC* pDC, CStockKey* pKey, int nTitleMode, const CRect& rcPaint, BOOL bFirstPass,
                                const Style& paintStyle) const {
  const Style style = WithScheme(paintStyle);
  if (bFirstPass) m_rcAlert.SetRectEmpty();
  if (!pDC || !pKey || m_rcTitle.IsRectEmpty()) return;
  CRect rcMeet;
  const CRect rcArea = GetTitleArea(TRUE);
  if (!rcPaint.IsRectEmpty() && !rcMeet.IntersectRect(&rcArea, &rcPaint)) return;
  CFont* pOld = style.pText ? pDC->SelectObject(style.pText) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  int x = m_rcTitle.left + 2;
  if (bFirstPass) {
    const CString strName = TitleName(pKey, style.bShowID);
    CString strID;
    pKey->GetID(strID);
    CColorScheme* pScheme = dynamic_cast<CColorScheme*>(style.pScheme);
    pDC->SetTextColor(pScheme ? GetSymbolNameColor(strID, pScheme) : style.flat);
    CRect rcName(x, m_rcTitle.top, m_rcTitle.right, m_rcTitle.bottom);
    pDC->DrawText(strName, &rcName, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    const int w = std::min<int>(pDC->GetTextExtent(strName).cx, rcName.Width());
    if (m_bHover) pDC->FillSolidRect(x, m_rcTitle.bottom - 2, w, 1, style.flat);
    x += w + 2;
    if (!style.bDisplayMode2) {
      const int side = std::max(1, m_rcTitle.Height() - 2);
      const CRect rcAlert(CPoint(x, m_rcTitle.top + 1), CSize(side, side));
      if (rcAlert.right <= m_rcTitle.right) m_rcAlert = rcAlert, x = rcAlert.right + 4;
    }
  }
  static const int kItems[3] = {48, 78, 79};
  const int nFirstSecond = nTitleMode == 1 ? 1 : nTitleMode == 2 ? 0 : 3;
  if (bFirstPass) {
    for (int i = 0; i < nFirstSecond && x >= 0; i++) x = DrawTitleItem(pDC, pKey, kItems[i], x, m_rcTitle, style);
  } else if (nFirstSecond < 3 && !m_rcTitle2.IsRectEmpty()) {
    int x2 = m_rcTitle2.left + 2;
    for (int i = nFirstSecond; i < 3 && x2 >= 0; i++) x2 = DrawTitleItem(pDC, pKey, kItems[i], x2, m_rcTitle2, style);
  }
  if (pOld) pDC->SelectObject(pOld);
}

void CMultiChartCell::DrawTitleNoKey(CDC* pDC, const CString& strID, int /*nTitleMode*/, const CRect& rcPaint,
                                     BOOL bFirstPass, const Style& paintStyle) const {
  const Style style = WithScheme(paintStyle);
  if (bFirstPass) m_rcAlert.SetRectEmpty();
  CRect rcMeet;
  if (!pDC || !bFirstPass || m_rcTitle.IsRectEmpty() ||
      (!rcPaint.IsRectEmpty() && !rcMeet.IntersectRect(&m_rcTitle, &rcPaint)))
    return;
  CFont* pOld = style.pText ? pDC->SelectObject(style.pText) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(style.Color(27, style.flat));
  CRect rc(m_rcTitle.left + 2, m_rcTitle.top, m_rcTitle.right, m_rcTitle.bottom);
  pDC->DrawText(strID, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (pOld) pDC->SelectObject(pOld);
}
