// The tick chart as the drawing tools see it: its areas and the conversions
// between screen points and chart points, and the inspector's rows, cursor
// labels and status text.
#include <zephStock.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "ExchAuthUtil.h"
#include "FrequencyUtility.h"
#include "InspectorTool.h"
#include "NumFormat.h"
#include "QuoteColor.h"
#include "TickChartWnd.h"
#include "TickIndicatorCalc.h"
#include "TickModeData.h"
#include "ToolMgr.h"

using namespace tickchart;

namespace {

bool UsableTime(int t) { return t != tickchart::kNoValue && t > 0 && t <= 86400; }
bool HasValue(int v) { return v != tickchart::kNoValue; }

CString Hms(int t) {
  CString s;
  s.Format("%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return s;
}

// A symbol whose trades the user may not see in real time (type 16 on exchange 7 without the right).
BOOL IsMaskedSymbol(CStockKey* pKey) {
  return pKey->GetSymbolType() == 16 && pKey->GetExchID() == 7 && !CDirectoryExchAuthUtil::IsRT(7);
}

void SetRow(InspectRow* pRow, UINT nLabel, const CString& strValue) {
  pRow->strLabel = LoadTickText(nLabel);
  pRow->strValue = strValue;
}

}  // namespace

// ---- data hooks

int CTickChartWnd::GetTickFieldString(CStockKey* pKey, int nList, int nIndex, int nField, CString& strOut, int nForm) {
  strOut = "--";
  if (!pKey) return tickchart::kNoValue;
  const int r = pKey->GetTickFieldString(nList, nIndex, nField, strOut, nForm);
  if (strOut.IsEmpty()) strOut = "--";
  return r;
}

int CTickChartWnd::GetFieldString(CStockKey* pKey, int nField, CString& strOut, int nForm) {
  strOut = "--";
  if (!pKey) return tickchart::kNoValue;
  const int r = pKey->GetFieldString(nField, strOut, nForm);
  if (strOut.IsEmpty()) strOut = "--";
  return r;
}

BOOL CTickChartWnd::HasAvgPriceList() {
  CStockKey* pKey = GetStockKey();
  return pKey && GetTickCurrentIndex(pKey, 55) > 0;
}

int CTickChartWnd::GetTradingDate(CStockKey* pKey) {
  const int f = pKey ? GetField(pKey, 3) : tickchart::kNoValue;
  if (f == tickchart::kNoValue || f == 0) return 0;
  // Field 3 comes in two forms, told apart by size: epoch seconds between these bounds would fall
  // in 1970, so the value is taken as a written date.
  if (f > 19000000 && f < 30000000) return f;  // already YYYYMMDD
  // Anything else is read as epoch seconds in local time. The result is year * 10000 + month * 100
  // + day, with tm_year counted from 1900 and tm_mon from 0. Callers take 0 as no date and give
  // up.
  const time_t t = static_cast<time_t>(f);
  struct tm tmv;
  if (!localtime_r(&t, &tmv)) return 0;
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

// ---- areas

BOOL CTickChartWnd::AcceptsTool(int nID) {
  CToolMgr* pMgr = GetToolMgr();
  const int flags = pMgr ? pMgr->GetToolFlags(nID) : nID == 0 ? 0x3417 : nID == CToolMgr::kInspectorTool ? 0x3007 : 0x3006;
  return ToolFlagsFit(flags, GetToolPaneFlags());
}

BOOL CTickChartWnd::CanUseTool(int nID) {
  // -1 asks about the active tool. Without a manager it stays -1 and is then judged like any
  // nonzero id, so a hidden sub-chart refuses it.
  if (nID == -1)
    if (CToolMgr* pMgr = GetToolMgr()) nID = pMgr->GetActiveToolID();
  if (!IsSubchartShown() && nID != 0) return FALSE;
  if (IsClosedSession()) return FALSE;
  return CTickChildWnd::CanUseTool(nID);
}

BOOL CTickChartWnd::GetToolRect(RECT* pOut) {
  Areas a;
  if (!pOut || !GetPointedAreas(&a)) return FALSE;
  *pOut = a.chart;
  return !a.chart.IsRectEmpty();
}

// Areas are numbered 0 for price, 1 for volume and 2 for the indicator, whichever are shown. The
// count is therefore no bound for the numbers: with volume off and the indicator on it is 2, yet
// the indicator is still area 2.
int CTickChartWnd::GetChartAreaCount() { return 1 + (m_nVolumeMode != 0 ? 1 : 0) + (m_bShowIndicator ? 1 : 0); }

// Keys are the area number plus one, so area 2 is written as "3" and ParseAreaKeyText turns it
// back into 2. An unknown area still gives the text "1", but with FALSE.
BOOL CTickChartWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (nArea < 0 || nArea > 2) {
    strOut = "1";
    return FALSE;
  }
  strOut.Format("%d", nArea + 1);
  return TRUE;
}

int CTickChartWnd::ParseAreaKeyText(LPCSTR lpszKey, int) {
  const CString s(lpszKey ? lpszKey : "");
  return s == "1" ? 0 : s == "2" ? 1 : s == "3" ? 2 : -1;
}

int CTickChartWnd::TickXAt(CStockKey* pKey, const CRect& area, int i) {
  if (m_bTickMode) return TickIndexToX(area, i);
  // In minute mode x comes from the start of the tick's minute, so trades at 34205 and 34259 both
  // stand at 34200's x. A tick without a usable time has no x, and callers must test for kNoValue.
  const int t = TickTimeAt(pKey, i);
  return UsableTime(t) ? TimeToX(area, t / 60 * 60) : tickchart::kNoValue;
}

CRect CTickChartWnd::GetAreaDataRect(const CRect& rcArea, int nArea, int* pFirst, int* pLast) {
  *pFirst = *pLast = -1;
  CStockKey* pKey = GetStockKey();
  const int n = pKey ? GetTickCurrentIndex(pKey, m_nTickListID) : 0;
  // An empty rectangle with both indexes -1 means there is nothing to point at. Minute mode
  // without ticks gets past this line, but last is then -1 too, which is what ScreenToChart and
  // MovePoint test.
  if (!pKey || (nArea == 2 && !m_bShowIndicator) || (m_bTickMode && n <= 0)) return CRect(0, 0, 0, 0);
  CRect rc = rcArea;
  if (m_bTickMode) {
    *pFirst = std::max(m_nFirstTickIndex, 0);
    *pLast = n - 1;
    rc.right = TickIndexToX(rcArea, *pLast);
    return rc;
  }
  *pFirst = 0;
  *pLast = n - 1;
  int last = n - 1;
  while (last >= 0 && !UsableTime(TickTimeAt(pKey, last))) last--;
  // With no usable time at all the whole area and the whole index range stand. Otherwise both ends
  // are drawn in to ticks that have a time, so the edges below are real positions.
  if (last < 0) return rc;
  int first = 0;
  while (first < last && !UsableTime(TickTimeAt(pKey, first))) first++;
  *pFirst = first;
  *pLast = last;
  rc.left = TickXAt(pKey, rcArea, first);
  rc.right = TickXAt(pKey, rcArea, last);
  return rc;
}

int CTickChartWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (pInfo) pInfo->nValid = 1;
  Areas a;
  if (!pt || !GetPointedAreas(&a)) return -1;
  const CPoint p(*pt);
  // Fills the rectangles on a direct hit; the nearest-area answers further down return only the
  // area's number and leave both rectangles as they were.
  auto fill = [&](int nArea, const CRect& rc) {
    if (pInfo) {
      int first = 0, last = 0;
      pInfo->rcArea = rc;
      pInfo->rcData = GetAreaDataRect(rc, nArea, &first, &last);
    }
    return nArea;
  };
  if (a.chart.PtInRect(p)) {
    if (a.price.PtInRect(p)) return fill(0, a.price);
    if (m_nVolumeMode == 1 && !a.volume.IsRectEmpty() && a.volume.PtInRect(p)) return fill(1, a.volume);
    if (m_bShowIndicator && !a.indicator.IsRectEmpty() && a.indicator.PtInRect(p)) return fill(2, a.indicator);
    return -1;
  }
  if (!bNearest) return -1;
  const BOOL bInd = m_bShowIndicator && !a.indicator.IsRectEmpty();
  if (p.y < a.chart.top) return 0;
  if (p.y >= a.chart.bottom)
    return a.price.bottom >= a.chart.bottom ? 0 : bInd ? 2 : (m_nVolumeMode == 1 ? 1 : -1);
  // Points beside the chart are matched by height alone; what fits neither price nor indicator
  // goes to volume in volume mode 1, else to price.
  if (p.y >= a.price.top && p.y < a.price.bottom) return 0;
  if (bInd && p.y >= a.indicator.top && p.y < a.indicator.bottom) return 2;
  return m_nVolumeMode == 1 ? 1 : 0;
}

// The pointer leads into a, so it is good only while the caller's Areas lives. Volume is given
// without a look at m_nVolumeMode, so a caller that needs a shown area tests the rectangle for
// being empty.
const CRect* CTickChartWnd::ToolAreaRect(const Areas& a, int nArea) const {
  if (nArea == 0) return &a.price;
  if (nArea == 1) return &a.volume;
  if (nArea == 2 && m_bShowIndicator) return &a.indicator;
  return nullptr;
}

BOOL CTickChartWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  Areas a;
  if (!pInfo || !GetPointedAreas(&a) || !ToolAreaRect(a, nArea)) return FALSE;
  const CRect& rc = *ToolAreaRect(a, nArea);
  if (rc.IsRectEmpty()) return FALSE;
  int first = 0, last = 0;
  pInfo->rcArea = rc;
  pInfo->rcData = GetAreaDataRect(rc, nArea, &first, &last);
  pInfo->nValid = 1;
  return TRUE;
}

int CTickChartWnd::FindTickAtX(const Areas& a, int x) {
  CStockKey* pKey = GetStockKey();
  const int n = pKey ? GetTickCurrentIndex(pKey, m_nTickListID) : 0;
  if (n <= 0) return -1;
  if (m_bTickMode) {
    const int first = std::max(m_nFirstTickIndex, 0);
    // Adding half a slot makes the division round to the nearest tick. With the area's left at 50,
    // a slot width of 4 and first 100, x 60 gives (60 - 51 + 2) / 4 = 2, so tick 102.
    const int i = first + (x - (a.price.left + 1) + m_nWidthFactor / 2) / std::max(m_nWidthFactor, 1);
    return std::clamp(i, first, n - 1);
  }
  // Minute mode: the last trade of the minute at x (the line is drawn at the minutes' starts).
  const int t = XToTime(m_sessions, a.price.left, a.price.right, x);
  // The first trade of the next minute, less one: for a time of 34230 the search is for 34260.
  // When no trade is that late the search returns n, giving the last tick; the max keeps an x
  // before the first trade at 0.
  return std::max(FindFirstTickFrom(pKey, n, t / 60 * 60 + 60) - 1, 0);
}

BOOL CTickChartWnd::NarrowTickRange(CStockKey* pKey, int nTime, int* pLo, int* pHi) {
  return NarrowTimeRange([this, pKey](int i) { return TickTimeAt(pKey, i); }, nTime, pLo, pHi);
}

int CTickChartWnd::FindLastAtOrBefore(const std::function<int(int)>& timeAt, int n, int nTime) {
  if (n <= 0) return -1;
  int lo = 0, hi = n - 1;
  // The work is in the condition: each pass narrows the range, and a pass that moves neither bound
  // ends the loop. hi stays either the list's end or an entry later than nTime, so in a list whose
  // times rise nothing wanted lies beyond it.
  while (hi - lo > 10 && NarrowTimeRange(timeAt, nTime, &lo, &hi)) {
  }
  for (int i = hi; i >= 0; i--) {
    const int t = timeAt(i);
    if (t > 0 && t != tickchart::kNoValue && t <= nTime) return i;
  }
  return -1;
}

BOOL CTickChartWnd::NarrowTimeRange(const std::function<int(int)>& timeAt, int nTime, int* pLo, int* pHi) {
  int lo = *pLo, hi = *pHi;
  const int d = hi - lo;
  // Long ranges are sampled at about every tenth part, middling ones at every fifth, short ones at
  // every 5 entries. Indexes 0 to 999 step by 100: if the wanted entry is near 340, samples 0, 100
  // and 300 raise lo to 300, then 600 is too late and becomes hi.
  const int step = d >= 100 ? (d + 1) / 10 : d >= 40 ? (d + 1) / 5 : 5;
  // The lower bound moves while sampling, so the samples spread out past it.
  for (int k = 0; k < (hi - lo + 1) / step + 1; k++) {
    const int i = std::min(lo + k * step, hi);
    const int t = timeAt(i);
    if (!UsableTime(t)) continue;
    // An entry at exactly nTime moves neither bound, so equal entries stay between lo and hi for
    // both kinds of search.
    if (t < nTime) {
      lo = i;
    } else if (t > nTime) {
      hi = i;
      break;
    }
  }
  // The callers loop on this answer; without it a range full of equal or missing times would be
  // sampled forever.
  const BOOL moved = lo != *pLo || hi != *pHi;
  *pLo = lo;
  *pHi = hi;
  return moved;
}

int CTickChartWnd::FindFirstTickFrom(CStockKey* pKey, int n, int nTime) {
  if (n <= 0) return 0;
  int lo = 0, hi = n - 1;
  while (hi - lo > 10 && NarrowTickRange(pKey, nTime, &lo, &hi)) {
  }
  // lo is the list's start or an entry before nTime, so with rising times the first match cannot
  // lie below it. n, one past the list, means no match.
  for (int i = lo; i < n; i++) {
    const int t = TickTimeAt(pKey, i);
    if (UsableTime(t) && t >= nTime) return i;
  }
  return n;
}

int CTickChartWnd::FindNearestTickAtX(const Areas& a, int x) {
  CStockKey* pKey = GetStockKey();
  const int n = pKey ? GetTickCurrentIndex(pKey, m_nTickListID) : 0;
  if (n <= 0) return -1;
  int last = n - 1;
  while (last >= 0 && TickXAt(pKey, a.price, last) == tickchart::kNoValue) last--;
  // An x right of the last drawn tick gives -1, while one left of the first gives that first tick,
  // so a miss occurs only on the right or when no tick can be drawn.
  if (last < 0 || x > TickXAt(pKey, a.price, last)) return -1;
  int first = 0;
  while (first < last && TickXAt(pKey, a.price, first) == tickchart::kNoValue) first++;
  if (x <= TickXAt(pKey, a.price, first)) return first;
  // The first tick at or right of x, narrowed by its time, and the usable one before it.
  int right = m_bTickMode ? std::clamp(FindTickAtX(a, x), first, last)
                          : std::clamp(FindFirstTickFrom(pKey, n, XToTime(m_sessions, a.price.left, a.price.right, x)),
                                       first, last);
  // The first guess may be off by several ticks, as all trades of a minute share one x. These two
  // loops settle on the lowest tick with its x at or right of the point, passing over ticks
  // without an x.
  while (right > first && (TickXAt(pKey, a.price, right - 1) == tickchart::kNoValue ||
                           TickXAt(pKey, a.price, right - 1) >= x))
    right--;
  while (right < last && (TickXAt(pKey, a.price, right) == tickchart::kNoValue || TickXAt(pKey, a.price, right) < x))
    right++;
  const int xr = TickXAt(pKey, a.price, right);
  if (xr == x) return right;
  int left = right - 1;
  while (left > first && TickXAt(pKey, a.price, left) == tickchart::kNoValue) left--;
  if (left < first || TickXAt(pKey, a.price, left) == tickchart::kNoValue) return right;
  // The nearer wins, the right one on a tie.
  return x - TickXAt(pKey, a.price, left) < xr - x ? left : right;
}

CString CTickChartWnd::VolumeLabelText(CStockKey* pKey, long long v) {
  CString s;
  FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), pKey->GetSubType(), &s, static_cast<double>(v), 51,
                   GetField(pKey, 13), GetField(pKey, 128), nullptr, FALSE);
  return s;
}

BOOL CTickChartWnd::VolumeAtY(const CRect& rcVolume, double y, double* pVolume) {
  if (rcVolume.IsRectEmpty() || m_nMaxVolume <= 0 || m_nVolScaleMax <= 0 || rcVolume.Height() <= 1) return FALSE;
  *pVolume = std::max(0.0, YToVolume(y, rcVolume.top, rcVolume.bottom, IsVolumeScaleLinear(), m_nVolScaleMax));
  return TRUE;
}

// FALSE has two meanings: nothing could be resolved and pOut is untouched, or the y lies outside
// the area and pOut holds the point at its nearer edge.
BOOL CTickChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  CStockKey* pKey = GetStockKey();
  Areas a;
  if (!pKey || !pt || !pOut || !GetPointedAreas(&a) || !ToolAreaRect(a, nArea)) return FALSE;
  const int date = GetTradingDate(pKey);
  if (date == 0) return FALSE;
  const CRect& rc = *ToolAreaRect(a, nArea);
  if (rc.IsRectEmpty()) return FALSE;
  int first = 0, last = 0;
  const CRect data = GetAreaDataRect(rc, nArea, &first, &last);
  if (last < 0) return FALSE;
  int index;
  // An x beyond the data takes the first or last tick rather than failing, so a drag past the
  // newest tick stays on it.
  if (pt->x < data.left)
    index = first;
  else if (pt->x > data.right)
    index = last;
  else
    index = std::clamp(FindTickAtX(a, pt->x), first, last);
  const BOOL bInside = pt->y >= rc.top && pt->y <= rc.bottom;
  const int y = std::clamp(static_cast<int>(pt->y), static_cast<int>(rc.top), static_cast<int>(rc.bottom));
  CChartPoint cp;
  cp.nDate = date;
  cp.nTickIndex = index;
  // The x index counts from the first shown tick in tick mode: with first 100, tick 120 gets 20.
  // In minute mode it is the tick index itself.
  cp.nXIndex = m_bTickMode ? index - std::max(m_nFirstTickIndex, 0) : index;
  if (nArea == 0) {
    CRect upper, lower;
    BOOL bLinear = TRUE;
    if (!GetPriceAreaRects(pKey, rc, &upper, &lower, &bLinear)) return FALSE;
    cp.dValue = YToPrice(y, upper, lower, GetBasePrice(pKey), m_nHighPrice, m_nLowPrice, bLinear);
  } else {
    // Outside the price area dValue is a y coordinate, not a volume or indicator value;
    // ChartToScreenEx compares it with the rectangle, and the row and label methods convert it
    // when they need a text. bottom - 1 is the last row, as a rectangle's bottom is exclusive.
    cp.dValue = std::min(y, static_cast<int>(rc.bottom) - 1);
  }
  std::fill(std::begin(cp.anValue), std::end(cp.anValue), static_cast<int>(cp.dValue));
  *pOut = cp;
  return bInside;
}

BOOL CTickChartWnd::IsPriceInRange(double dValue, POINT* pOut, BOOL bWantY) {
  CStockKey* pKey = GetStockKey();
  Areas a;
  if (!pKey || !GetPointedAreas(&a) || a.price.IsRectEmpty()) return FALSE;
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (!GetPriceAreaRects(pKey, a.price, &upper, &lower, &bLinear)) return FALSE;
  // The small nudge away from zero makes up for rounding in a double: 4999.99995 becomes 5000
  // instead of being cut to 4999.
  const int p = static_cast<int>(dValue + (dValue < 0 ? -0.0001 : 0.0001));
  const BOOL bInside = p >= m_nLowPrice && p <= m_nHighPrice;
  if (bWantY && pOut) {
    // Only y is written, and a price off the scale gets the nearer edge, so a clamped point can
    // still be drawn.
    if (bInside)
      pOut->y = PriceToY(dValue, upper, lower, GetBasePrice(pKey), m_nHighPrice, m_nLowPrice, bLinear);
    else
      pOut->y = p > m_nHighPrice ? a.price.top : a.price.bottom;
  }
  return bInside;
}

BOOL CTickChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  CStockKey* pKey = GetStockKey();
  Areas a;
  if (!pKey || !pt || !pOut || !GetPointedAreas(&a) || !ToolAreaRect(a, nArea)) return FALSE;
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  if (n <= 0) return FALSE;
  const CRect& rc = *ToolAreaRect(a, nArea);
  if (rc.IsRectEmpty()) return FALSE;
  const int lo = m_bTickMode ? std::max(m_nFirstTickIndex, 0) : 0;
  const BOOL bIndexIn = pt->nTickIndex >= lo && pt->nTickIndex <= n - 1;
  if (bIndexIn || bClamp) {
    int x = TickXAt(pKey, rc, std::clamp(pt->nTickIndex, lo, n - 1));
    // The tick has no usable time and so no x; it goes to the left edge of the drawn data if it
    // precedes the first drawable tick, else to the right edge.
    if (x == tickchart::kNoValue) {
      int first = 0, last = 0;
      const CRect data = GetAreaDataRect(rc, nArea, &first, &last);
      x = pt->nTickIndex < first ? data.left : data.right;
    }
    pOut->x = x;
  }
  BOOL bYIn;
  if (nArea == 0) {
    bYIn = IsPriceInRange(pt->dValue, pOut, TRUE);
  } else {
    bYIn = pt->dValue >= rc.top && pt->dValue < rc.bottom;
    pOut->y = std::clamp(static_cast<int>(pt->dValue), static_cast<int>(rc.top), static_cast<int>(rc.bottom) - 1);
  }
  // The return value speaks of the index alone; pbBoth also asks that the value lies in the area.
  // ChartToScreen passes on the stricter answer, with the position clamped.
  if (pbBoth) *pbBoth = bIndexIn && bYIn;
  return bIndexIn;
}

BOOL CTickChartWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  BOOL both = FALSE;
  ChartToScreenEx(nArea, pOut, pt, TRUE, &both);
  return both;
}

BOOL CTickChartWnd::ResolvePoint(int nArea, int, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                                 BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  CStockKey* pKey = GetStockKey();
  if (!pOut || nDate == 0 || !pKey || nArea < 0 || nArea > 2 || (nArea == 2 && !m_bShowIndicator)) return FALSE;
  if (m_bTickMode && IsMaskedSymbol(pKey)) return FALSE;
  const int date = GetTradingDate(pKey);
  // A point of another date is refused, since a tick index counts within the current trading
  // date's list.
  if (date == 0 || nDate != date) return FALSE;
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  if (n <= 0) return FALSE;
  const int lo = m_bTickMode ? std::max(m_nFirstTickIndex, 0) : 0;
  // Judged before the clamp: with 200 ticks, index 250 fills pOut from tick 199 but returns FALSE.
  const BOOL bIn = nIndex >= lo && nIndex <= n - 1;
  int index = std::clamp(nIndex, lo, n - 1);
  CChartPoint cp;
  cp.nDate = date;
  cp.dValue = dValue;
  BOOL bValueIn;
  if (nArea == 0) {
    bValueIn = IsPriceInRange(dValue, nullptr, FALSE);
    // Steps back over ticks without a price, which read 0 or kNoValue, so the point rests on the
    // last traded price. If none is found it ends at tick 0 with values of 0.
    int i = index, price = GetTickField(pKey, m_nTickListID, i, 48);
    while (i > 0 && (price == 0 || !HasValue(price))) price = GetTickField(pKey, m_nTickListID, --i, 48);
    index = i;
    std::fill(std::begin(cp.anValue), std::end(cp.anValue), HasValue(price) ? price : 0);
  } else {
    Areas a;
    if (!GetPointedAreas(&a)) return FALSE;
    const CRect& rc = nArea == 1 ? a.volume : a.indicator;
    bValueIn = dValue >= rc.top && dValue < rc.bottom;
    std::fill(std::begin(cp.anValue), std::end(cp.anValue), static_cast<int>(dValue));
  }
  cp.nTickIndex = index;
  cp.nXIndex = m_bTickMode ? index - lo : index;
  *pOut = cp;
  if (pbBoth) *pbBoth = bIn && bValueIn;
  return bIn;
}

// An area without a neighbour on that side returns itself; StepPriceTicks and MovePoint compare
// the two numbers to tell whether the point left. With volume off and the indicator on, down from
// 0 gives 2.
int CTickChartWnd::GetAdjacentArea(int nArea, BOOL bUp) {
  switch (nArea) {
    case 0: return bUp ? 0 : (m_nVolumeMode == 1 ? 1 : m_bShowIndicator ? 2 : 0);
    case 1: return bUp ? 0 : (m_bShowIndicator ? 2 : 1);
    case 2: return bUp ? (m_nVolumeMode == 1 ? 1 : 0) : 2;
    default: return nArea;
  }
}

double CTickChartWnd::StepPriceTicks(double dValue, int nCount, int* pNewArea, BYTE* pMovedDown, BYTE* pMovedUp) {
  *pNewArea = 0;
  *pMovedDown = *pMovedUp = 0;
  CStockKey* pKey = GetStockKey();
  Areas a;
  if (!pKey || nCount == 0 || !GetPointedAreas(&a)) return dValue;
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (!GetPriceAreaRects(pKey, a.price, &upper, &lower, &bLinear)) return dValue;
  const int base = GetBasePrice(pKey);
  auto Y = [&](double v) { return PriceToY(v, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear); };
  auto P = [&](int y) { return YToPrice(y, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear); };
  const int y0 = Y(dValue);
  if ((nCount > 0 && y0 >= a.price.bottom - 1) || (nCount < 0 && y0 <= a.price.top)) return P(y0);
  int p = static_cast<int>(dValue);
  // The steps work on whole prices; the fraction is set aside and added back further down only
  // where FindSpread gives 1, so there a cursor between two prices keeps its offset.
  const double f = dValue - p;
  if (nCount < 0) {
    // FindUpperPrice1 takes the first step and FindUpperPrice the others: a count of -3 runs the
    // loop for k = -2 and -1, three steps in all.
    p = pKey->FindUpperPrice1(p);
    for (int k = nCount + 1; k < 0; k++) p = pKey->FindUpperPrice(p);
  } else {
    p = pKey->FindLowerPrice1(p);
    for (int k = nCount - 1; k > 0; k--) p = pKey->FindLowerPrice(p);
  }
  // Tested before the clamp, which would hide that the price went below the scale. There is no
  // area above price, so only this direction can report one.
  if (p + f < m_nLowPrice) {
    *pNewArea = GetAdjacentArea(0, FALSE);
    *pMovedDown = *pNewArea != 0;
  }
  p = std::clamp(p, m_nLowPrice, m_nHighPrice);
  int y1 = pKey->FindSpread(p) == 1 ? Y(p + f) : Y(p);
  // A price step smaller than a pixel would map to the same row and the call would seem to do
  // nothing, so the point moves at least one row: with y0 at 120, a result of 120 becomes 121.
  if (nCount > 0) y1 = std::max(y1, y0 + 1);
  if (nCount < 0) y1 = std::min(y1, y0 - 1);
  return P(y1);
}

BOOL CTickChartWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                              BYTE* pMovedDown, BYTE* pMovedUp) {
  CStockKey* pKey = GetStockKey();
  Areas a;
  if (!pFrom || !pTo || !pNewArea || !pMovedDown || !pMovedUp) return FALSE;
  *pTo = *pFrom;
  *pNewArea = nArea;
  *pMovedDown = *pMovedUp = 0;
  if (!pKey || nArea < 0 || nArea > 1 || !GetPointedAreas(&a)) return FALSE;
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  if (n <= 0) return FALSE;
  const CRect& rc = nArea == 0 ? a.price : a.volume;
  int first = 0, last = 0;
  GetAreaDataRect(rc, nArea, &first, &last);
  if (last < 0) return FALSE;
  int index = pFrom->nTickIndex;
  if (dx != 0) {
    if (m_bTickMode) {
      index = std::clamp(index + dx, first, last);
    } else if (nArea == 1) {
      // A press moves one minute bar, however many trades the minute holds.
      const int t0 = TickTimeAt(pKey, std::clamp(index, first, last));
      // From 34215 m0 is 34200, and the walk ends at the first trade in another minute, such as
      // 34260 or 34199, or at the edge of the data. Missing times are walked over; a starting tick
      // without one counts as minute 0.
      const int m0 = UsableTime(t0) ? t0 / 60 * 60 : 0;
      int i = index;
      for (;;) {
        const int next = i + dx;
        if (next < first || next > last) break;
        i = next;
        const int t = TickTimeAt(pKey, i);
        if (UsableTime(t) && std::abs(t / 60 * 60 - m0) >= 60) break;
      }
      index = std::clamp(i, first, last);
    } else {
      index += dx;
      // Ticks without a time are skipped in the direction of travel, since they have no x to stand
      // at.
      const int dir = dx > 0 ? 1 : -1;
      while (index >= first && index <= last && !UsableTime(TickTimeAt(pKey, index))) index += dir;
      index = std::clamp(index, first, last);
    }
    pTo->nTickIndex = index;
    pTo->nXIndex = m_bTickMode ? index - std::max(m_nFirstTickIndex, 0) : index;
    if (nArea == 0) {
      const int price = GetTickField(pKey, m_nTickListID, index, 48);
      // Without a price there is no height for the point, so the move is undone and the follow
      // state stays as it was.
      if (price == 0 || !HasValue(price)) {
        *pTo = *pFrom;
        return FALSE;
      }
      pTo->dValue = price;
    }
  } else if (dy != 0) {
    if (nArea == 0) {
      pTo->dValue = StepPriceTicks(pFrom->dValue, dy, pNewArea, pMovedDown, pMovedUp);
    } else {
      double v = pFrom->dValue + dy;
      // Past the rows just inside the top or bottom the neighbouring area is reported, yet dValue
      // is still clamped to this one; entering the new area is left to the caller.
      if (v < rc.top + 1) {
        *pNewArea = GetAdjacentArea(nArea, TRUE);
        *pMovedUp = *pNewArea != nArea;
      } else if (v > rc.bottom - 1 && nArea == 1) {
        *pNewArea = GetAdjacentArea(nArea, FALSE);
        *pMovedDown = *pNewArea != nArea;
      }
      pTo->dValue = std::clamp(v, static_cast<double>(rc.top + 1), static_cast<double>(rc.bottom - 1));
    }
  }
  const BOOL bMoved = !(*pTo == *pFrom);
  if (bMoved) {
    pTo->nDate = GetTradingDate(pKey);
    const int v = nArea == 0 ? GetTickField(pKey, m_nTickListID, pTo->nTickIndex, 48) : static_cast<int>(pTo->dValue);
    if (HasValue(v)) std::fill(std::begin(pTo->anValue), std::end(pTo->anValue), v);
  }
  // Following the newest tick holds while the point stays on it.
  SetHasInspectValue(IsLastPoint(nArea, pTo->nDate, pTo->nTickIndex));
  return bMoved;
}

// ---- colours

COLORREF CTickChartWnd::GetPriceColor(int nReference, int nPrice, InspectRow* pRow) {
  // Colour 27 stands for equal or missing values, 28 for a price above the reference and 29 for
  // one below; GetSignColor uses the same three for a value's sign.
  const int n = nReference == 0 || !HasValue(nReference) || !HasValue(nPrice) || nReference == nPrice ? 27
                : nReference < nPrice                                                                 ? 28
                                                                                                      : 29;
  pRow->clr = SchemeColor(n);
  return pRow->clr;
}

COLORREF CTickChartWnd::GetSignColor(int nValue, InspectRow* pRow) {
  pRow->clr = SchemeColor(nValue == 0 || !HasValue(nValue) ? 27 : nValue > 0 ? 28 : 29);
  return pRow->clr;
}

COLORREF CTickChartWnd::GetTickDirectionColor(CStockKey* pKey, int nTick, InspectRow* pRow) {
  int n = 27;
  const int type = pKey->GetSymbolType();
  // For these types the colour compares the price with the tick before; tick 0 is compared with
  // itself and so gets 27. Other types use field 53, unless the symbol is masked.
  if (type == 2 || type == 3 || type == 4 || type == 11) {
    const int p = GetTickField(pKey, m_nTickListID, nTick, 48);
    const int q = GetTickField(pKey, m_nTickListID, std::max(nTick - 1, 0), 48);
    if (HasValue(p) && HasValue(q)) n = p > q ? 28 : p < q ? 29 : 27;
  } else if (!IsMaskedSymbol(pKey)) {
    const int side = GetTickField(pKey, m_nTickListID, nTick, 53);
    n = side == 49 ? 29 : side == 50 ? 28 : 27;
  }
  pRow->clr = SchemeColor(n);
  return pRow->clr;
}

BOOL CTickChartWnd::IsTickStyle() {
  CTickModeData* pData = GetModeData();
  if (!pData) return FALSE;
  return pData->GetChart() == 3 || (pData->GetChart() == 1 && m_bTickMode);
}

BOOL CTickChartWnd::FindAvgRecord(CStockKey* pKey, int* pTime, int* pIndex) {
  return FindMinuteRecord(pKey, 55, FALSE, pTime, pIndex);
}

BOOL CTickChartWnd::FindMinuteRecord(CStockKey* pKey, int nList, BOOL bRoundInSearch, int* pTime, int* pIndex) {
  *pIndex = -1;
  const int n = GetTickCurrentIndex(pKey, nList);
  if (IsTickStyle() || n <= 0) return FALSE;
  *pTime -= *pTime % 60;
  // Both bounds lie outside the list, so 0 and n - 1 are reachable. An entry without a time counts
  // as too late, which can steer the search past the record; the plain scan after the loop is
  // there for that case.
  int lo = -1, hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    int t = GetTickField(pKey, nList, mid, 47);
    // The odd-lot lists' records may lie inside their minute.
    if (bRoundInSearch && HasValue(t)) t -= t % 60;
    if (t == *pTime) {
      *pIndex = mid;
      return TRUE;
    }
    if (HasValue(t) && t < *pTime)
      lo = mid;
    else
      hi = mid;
  }
  for (int i = 0; i < n; i++)
    if (GetTickField(pKey, nList, i, 47) == *pTime) {
      *pIndex = i;
      return TRUE;
    }
  return FALSE;
}

// ---- the inspector's rows

int CTickChartWnd::GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows, BOOL bWithValue, double dValue,
                                     BOOL bPriceArea, const CRect& rcVolume) {
  CTickModeData* pData = GetModeData();
  const CString noData = LoadTickText(39129);
  // A negative tick still builds the same rows, with placeholder text where a tick would be read,
  // so the inspector keeps its shape when there is nothing under the cursor.
  const BOOL bTick = nTick >= 0;
  const int list = m_nTickListID;
  int r = 0;
  auto tickField = [&](int f) { return bTick ? GetTickField(pKey, list, nTick, f) : tickchart::kNoValue; };
  auto finish = [&](InspectRow& row) {
    if (!bTick) row.clr = SchemeColor(27);
  };
  CString s;
  // Name.
  pKey->GetName(s);
  SetRow(&pRows[r], 39016, s);
  pRows[r++].clr = SchemeColor(27);
  // Time.
  const int t = tickField(47);
  SetRow(&pRows[r], 39132, UsableTime(t) ? Hms(t) : CString("--:--:--"));
  pRows[r++].clr = SchemeColor(27);
  // Price.
  const int price = tickField(48);
  if (bTick && HasValue(price)) pKey->GetPriceString(price, s, 1); else s = noData;
  SetRow(&pRows[r], 39001, s);
  GetPriceColor(GetField(pKey, 6), price, &pRows[r]);
  finish(pRows[r++]);
  // Change and its ratio.
  const int change = tickField(78);
  if (bTick) GetTickFieldString(pKey, list, nTick, 78, s, 0); else s = noData;
  if (bTick && !HasValue(change)) s = "--";
  SetRow(&pRows[r], 40001, s);
  GetSignColor(change, &pRows[r]);
  finish(pRows[r++]);
  if (bTick) GetTickFieldString(pKey, list, nTick, 79, s, 0); else s = noData;
  if (bTick && !HasValue(tickField(79))) s = "--";
  SetRow(&pRows[r], 40002, s);
  pRows[r].clr = pRows[r - 1].clr;
  finish(pRows[r++]);
  CString unit;
  GetSymbolTypeText(pKey, &unit);
  const int sub = pKey->GetSubType();
  const BOOL bMaskedVolume = IsMaskedSymbol(pKey) && (sub == 2 || sub == 201 || sub == 203 || sub == 204 || sub == 205);
  auto volumeText = [&](int v, int field) {
    if (!bTick && !bMaskedVolume) return noData;
    CString out = "--";
    if (bTick && HasValue(v) && !bMaskedVolume)
      FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), sub, &out, v, field, GetField(pKey, 13),
                       GetField(pKey, 128), nullptr, FALSE);
    return out + unit;
  };
  if (m_nVolumeMode != 0) {
    SetRow(&pRows[r], 39005, volumeText(tickField(51), 51));
    if (bTick) GetTickDirectionColor(pKey, nTick, &pRows[r]);
    finish(pRows[r++]);
    SetRow(&pRows[r], 39006, volumeText(tickField(52), 52));
    pRows[r++].clr = SchemeColor(27);
    if (!m_bTickMode) {
      SetRow(&pRows[r], 39135, HasValue(t) && t >= 0 ? Hms(t / 60 * 60) : CString("--:--:--"));
      pRows[r++].clr = SchemeColor(27);
      // The volume of the tick's minute (list 50's record of that minute; the last one counts).
      CString vol = noData;
      if (bTick && HasValue(t)) {
        const int minute = t - t % 60;
        const int n = GetTickCurrentIndex(pKey, m_nMinListID);
        int found = -1;
        for (int i = n - 1; i >= 0 && found < 0; i--) {
          const int mt = GetTickField(pKey, m_nMinListID, i, 47);
          if (mt == minute) found = i;
          else if (HasValue(mt) && mt < minute) break;
        }
        if (found >= 0) {
          int v = GetTickField(pKey, m_nMinListID, found, 515);
          if (!HasValue(v)) v = GetTickField(pKey, m_nMinListID, found, 51);
          if (!HasValue(v)) {
            vol = "--";
          } else if (pKey->GetSymbolType() == 12) {
            vol.Format("%d", v);
          } else {
            FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), sub, &vol, v, 51, GetField(pKey, 13),
                             GetField(pKey, 128), nullptr, FALSE);
          }
          if (HasValue(v) && v > 0) vol = "+" + vol;
          vol += unit;
        }
      }
      SetRow(&pRows[r], 39136, vol);
      pRows[r++].clr = SchemeColor(27);
    }
  }
  // The odd-lot minute of the tick's minute: its price (list 60) and price difference (list 62).
  CString active;
  if (pData) pData->GetActiveSymbol(active);
  const BOOL bOddRows = pData && !active.IsEmpty() && !IsTickStyle() && HasValue(GetField(pKey, 850));
  for (int list : {60, 62}) {
    if (!bOddRows || !(list == 60 ? pData->GetOddPrice() : pData->GetOddPriceDif())) continue;
    const int field = list == 60 ? 514 : 66;
    // FindMinuteRecord rounds the time it is given in place, so it gets a copy; t is still needed
    // for the next pass and the average row.
    int tm = t, idx = -1;
    CString value = noData;
    pRows[r].clr = SchemeColor(27);
    if (bTick && HasValue(t) && FindMinuteRecord(pKey, list, TRUE, &tm, &idx) &&
        HasValue(GetTickField(pKey, list, idx, field))) {
      GetTickFieldString(pKey, list, idx, field, value, 1);
      if (list == 60) GetPriceColor(GetField(pKey, 850), GetTickField(pKey, list, idx, field), &pRows[r]);
    }
    SetRow(&pRows[r], list == 60 ? 63032 : 63031, value);
    r++;
  }
  if (bWithValue) {
    if (!pData) return r;
    if (bPriceArea) {
      if (pData->GetYLabel() == 2) {
        const int ref = GetField(pKey, 6);
        // The ratio is passed in ten-thousandths: a reference of 50000 and a value of 50500 give
        // 500 * 10000 / 50000 = 100, which is 1%. A missing or zero reference has no ratio and
        // shows "--".
        if (HasValue(ref) && ref != 0) pKey->GetPriceChangeRatioString(static_cast<int>((dValue - ref) * 10000.0 / ref), s);
        else s = "--";
      } else {
        pKey->GetPriceString(static_cast<int>(std::lround(dValue)), s, 1);
      }
      SetRow(&pRows[r], 39018, s);
      GetPriceColor(GetField(pKey, 6), static_cast<int>(std::lround(dValue)), &pRows[r]);
      r++;
    } else {
      double v = 0;
      if (!VolumeAtY(rcVolume, dValue, &v)) return r;
      FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), sub, &s, v, 51, GetField(pKey, 13), GetField(pKey, 128),
                       nullptr, FALSE);
      SetRow(&pRows[r], 39018, s + unit);
      pRows[r++].clr = SchemeColor(27);
    }
  }
  if (pData && pData->GetShowAvgLine() && !m_bTickMode) {
    CString avg = noData;
    pRows[r].clr = SchemeColor(27);
    int tm = t, idx = -1, value = tickchart::kNoValue;
    if (bTick && HasValue(t)) {
      if (HasAvgPriceList()) {
        if (FindAvgRecord(pKey, &tm, &idx)) value = GetTickField(pKey, 55, idx, 77);
      } else if ((idx = FindAvgOldRecord(pKey, t / 60 * 60, nTick)) >= 0) {
        value = m_vecAvgOld[static_cast<size_t>(idx)].average;  // the old form, summed by the chart
      }
    }
    {
      if (HasValue(value)) {
        int d = pKey->GetDecimalPt();
        // A decimal count out of range falls back to 0, keeping div between 1 and 10^9. A value of
        // 12500 with 3 decimals is 12.5, and a tick of 2 prints it as 12.50.
        if (d < 0 || d > 9) d = 0;
        double div = 1;
        for (int k = 0; k < d; k++) div *= 10;
        int tick = 0;
        pKey->FindSpread(value, &tick);
        avg.Format("%.*f", std::clamp(tick, 0, 6), value / div);
        GetPriceColor(GetField(pKey, 6), value, &pRows[r]);
      }
    }
    SetRow(&pRows[r], 40163, avg);
    r++;
  }
  return r;
}

int CTickChartWnd::GetBenchmarkDataRows(int nRow, CStockKey*, int nTime, InspectRow* pRows) {
  CTickModeData* pData = GetModeData();
  Areas a;
  if (!pData || !pData->GetShowBenchmark() || !GetPointedAreas(&a) || a.price.IsRectEmpty()) return nRow;
  const CString noData = LoadTickText(39129);
  // Each benchmark takes three rows: name, price and ratio. One that no longer fits whole is left
  // out, so no group is cut short.
  for (size_t i = 0; i < m_arBenchKeys.size() && nRow + 3 <= kMaxInspectRows; i++) {
    CStockKey* pBench = m_arBenchKeys[i].get();
    if (!pBench) continue;
    // The benchmark's last trade at or before the cursor's time.
    const int n = GetTickCurrentIndex(pBench, m_nTickListID);
    int tick = -1;
    // Runs back from the newest trade and stops at the first that is both early enough and priced.
    // A cursor without a usable time makes no pass, and the rows then show no data.
    for (int k = n - 1; k >= 0 && tick < 0 && UsableTime(nTime); k--) {
      const int t = GetTickField(pBench, m_nTickListID, k, 47);
      if (UsableTime(t) && t <= nTime && HasValue(GetTickField(pBench, m_nTickListID, k, 48))) tick = k;
    }
    CString s;
    pBench->GetName(s);
    SetRow(&pRows[nRow], 39016, s);
    pRows[nRow++].clr = SchemeColor(i < 9 ? 79 + static_cast<int>(i) : 88);
    const int price = tick >= 0 ? GetTickField(pBench, m_nTickListID, tick, 48) : tickchart::kNoValue;
    if (tick >= 0) pBench->GetPriceString(price, s, 1); else s = noData;
    SetRow(&pRows[nRow], 39001, s);
    if (tick >= 0) GetPriceColor(GetField(pBench, 6), price, &pRows[nRow]); else pRows[nRow].clr = SchemeColor(27);
    nRow++;
    if (tick >= 0) GetTickFieldString(pBench, m_nTickListID, tick, 79, s, 0); else s = "--";
    SetRow(&pRows[nRow], 40002, s);
    GetSignColor(tick >= 0 ? GetTickField(pBench, m_nTickListID, tick, 78) : tickchart::kNoValue, &pRows[nRow]);
    nRow++;
  }
  return nRow;
}

int CTickChartWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  CStockKey* pKey = GetStockKey();
  Areas a;
  if (nArea < 0 || nArea > 2 || !pKey || !pt || !pRows || !GetPointedAreas(&a)) return 0;
  if (nArea == 2 && !m_bShowIndicator) return 0;
  int tick = -1, time = 0;
  // Date 0 marks a point without a tick: tick stays -1 and time 0, and the rows come out as
  // placeholders.
  if (pt->nDate != 0) {
    tick = pt->nTickIndex;
    time = TickTimeAt(pKey, tick);
    if (!UsableTime(time)) time = 0;
  }
  // Each call starts at the row the one before returned, so the order of the calls is the order of
  // the rows and the last result is the total.
  int n = GetCursorDataRows(tick, pKey, pRows, TRUE, pt->dValue, nArea == 0, a.volume);
  n = GetBenchmarkDataRows(n, pKey, time, pRows);
  // An empty rectangle tells the callee that the cursor is not in the indicator area, which drops
  // its last row.
  return GetIndicatorDataRows(n, pKey, time, nArea == 2 ? a.indicator : CRect(), pt->dValue, pRows);
}

int CTickChartWnd::GetIndicatorDataRows(int nRow, CStockKey* pKey, int nTime, const CRect& rcInd, double dY,
                                        InspectRow* pRows) {
  int kind = 0;
  // Room is asked for the largest case: the time, three lines and the cursor's own value make 5
  // rows.
  if (!m_bShowIndicator || !GetIndKindFromCalc(&kind) || nRow + 5 > kMaxInspectRows) return nRow;
  // The record of the cursor's time: the minute's, or in tick mode the last one at or before it.
  const CTickIndRec* rec = nullptr;
  if (nTime > 0) {
    // The records' times narrowed by sampling before the scan, as the ticks'.
    if (m_bTickMode) {
      const CTickIndRec* ticks = m_pIndCalc->GetTickRecords(nullptr);
      const int i = ticks ? FindLastAtOrBefore([ticks](int k) { return ticks[k].nTime; }, m_pIndCalc->GetTickCount(),
                                               nTime)
                          : -1;
      if (i >= 0) rec = &ticks[i];
    } else {
      const CMinuteIndRec* minutes = m_pIndCalc->GetMinuteRecords(nullptr);
      // Minute mode looks up to the end of the cursor's minute: 34215 becomes 34259, so a record
      // stamped anywhere in that minute is found. Tick mode uses the exact time.
      const int i = minutes ? FindLastAtOrBefore([minutes](int k) { return minutes[k].nTime; },
                                                 m_pIndCalc->GetMinuteCount(), nTime / 60 * 60 + 59)
                            : -1;
      if (i >= 0) rec = &minutes[i];
    }
  }
  SetRow(&pRows[nRow], 39132, rec ? Hms(rec->nTime) : CString("--:--:--"));
  pRows[nRow++].clr = SchemeColor(78);
  int type = 0;
  m_pIndCalc->GetValueType(&type);
  const int lines = CTickIndicatorCalc::GetSeriesCount(type);
  CString title;
  GetIndicatorTitle(kind, &title);
  static double CTickIndRec::*const kValues[] = {&CTickIndRec::dValue1, &CTickIndRec::dValue2, &CTickIndRec::dValue3};
  for (int line = 0; line < lines; line++) {
    // A single line is kept in dValue3; two or three lines use dValue1 onwards. rec may be null,
    // which gives kNoValue and the text "--".
    const double v = rec ? rec->*(lines == 1 ? &CTickIndRec::dValue3 : kValues[line]) : CTickIndicatorCalc::kNoValue;
    CString text;
    CString unit;
    if (v == CTickIndicatorCalc::kNoValue || !FormatIndValueText(pKey, kind, v, TRUE, &text))
      text = "--";
    else if (GetIndUnitText(kind, pKey->GetSymbolType(), &unit))
      text += unit;
    pRows[nRow].strLabel = title;
    pRows[nRow].strValue = text;
    pRows[nRow++].clr = SchemeColor(76 + line);
  }
  if (!rcInd.IsRectEmpty()) {
    // The cursor's own value in the sub-chart.
    CString text, unit;
    if (!FormatIndValueText(pKey, kind, YToIndValue(dY, rcInd.top, rcInd.bottom, m_dIndHigh, m_dIndLow), TRUE, &text))
      text = "--";
    else if (GetIndUnitText(kind, pKey->GetSymbolType(), &unit))
      text += unit;
    SetRow(&pRows[nRow], 39018, text);
    pRows[nRow++].clr = SchemeColor(27);
  }
  return nRow;
}

BOOL CTickChartWnd::GetCursorLabelTexts(int nArea, CStockKey* pKey, double dValue, int nIndex, CString* pValue,
                                        CString* pTime, BOOL bWithUnit) {
  CTickModeData* pData = GetModeData();
  Areas a;
  if (!pKey || !pData || nArea < 0 || nArea > 2 || !GetPointedAreas(&a)) return FALSE;
  CString unit;
  const int t = GetTickFieldString(pKey, m_nTickListID, nIndex, 47, *pTime, 0);
  if (nArea == 2) {
    int kind = 0;
    if (!m_bShowIndicator || a.indicator.IsRectEmpty() || !GetIndKindFromCalc(&kind)) return FALSE;
    if (!FormatIndValueText(pKey, kind, YToIndValue(dValue, a.indicator.top, a.indicator.bottom, m_dIndHigh, m_dIndLow),
                            TRUE, pValue))
      return FALSE;
    if (bWithUnit && GetIndUnitText(kind, pKey->GetSymbolType(), &unit)) *pValue += unit;
    return TRUE;
  }
  if (nArea == 0) {
    const int price = static_cast<int>(std::lround(dValue));
    const int ref = GetField(pKey, 6);
    // The ratio form is only for a label asked for without a unit and with Y labels of kind 2;
    // with a unit the price itself is given.
    if (!bWithUnit && pData->GetYLabel() == 2 && HasValue(ref) && ref != 0)
      pKey->GetPriceChangeRatioString(static_cast<int>((dValue - ref) * 10000.0 / ref), *pValue);
    else
      pKey->GetPriceString(price, *pValue, 1);
  } else {
    double v = 0;
    if (!VolumeAtY(a.volume, dValue, &v)) return FALSE;
    FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), pKey->GetSubType(), pValue, v, 51, GetField(pKey, 13),
                     GetField(pKey, 128), nullptr, FALSE);
    GetSymbolTypeText(pKey, &unit);
    if (UsableTime(t)) pKey->GetFieldString(47, *pTime, 0);
    // In the volume area the time is that of the minute bar, cut to hours and minutes: 34259 gives
    // "09:30".
    if (UsableTime(t)) *pTime = Hms(t - t % 60).Left(5);
  }
  if (bWithUnit) *pValue += unit;
  return TRUE;
}

void CTickChartWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  // Kept even when nothing is shown, because RefreshToolState passes it back in to hide the
  // labels.
  m_ptCursor = pt;
  if (nArea < 0 || nArea > 2 || !m_wndYValue.m_hWnd || !m_wndYValue2.m_hWnd) return;
  CFont* pFont = GetRoleFont(1, FALSE);
  if (!pFont) return;
  if (!bShow) {
    m_wndYValue.ShowWindow(SW_HIDE);
    m_wndYValue2.ShowWindow(SW_HIDE);
    return;
  }
  CStockKey* pKey = GetStockKey();
  Areas a;
  CChartPoint cp = pt;
  POINT sp = {0, 0};
  if (!pKey || !GetPointedAreas(&a)) return;
  BOOL both = FALSE;
  ChartToScreenEx(nArea, &sp, &cp, TRUE, &both);
  CString value, time;
  if (!GetCursorLabelTexts(nArea, pKey, pt.dValue, pt.nTickIndex, &value, &time, FALSE)) return;
  const CPoint timeAnchor(sp.x, a.time.top);
  const CPoint valueAnchor(a.price.left - 3, sp.y);
  auto place = [&](CToolYValueWnd& w, const CString& text, BOOL bTime) {
    w.SetLabelText(text);
    w.SetColors(SchemeColor(20), SchemeColor(22));
    const CRect rc = w.CalcTextRect(pFont);
    // The time is centred on the cursor at the axis's top; the value ends 3 pixels left of the
    // price area. With that area's left at 60 and a label 40 wide, the label starts at 57 - 40 =
    // 17.
    const CPoint at = bTime ? CPoint(timeAnchor.x - rc.Width() / 2, timeAnchor.y)
                            : CPoint(valueAnchor.x - rc.Width(), valueAnchor.y - rc.Height() / 2);
    w.PlaceAt(at, pFont);
  };
  // Despite its name m_wndYValue carries the time, and m_wndYValue2 the value.
  place(m_wndYValue, time, TRUE);
  place(m_wndYValue2, value, FALSE);
  UpdateWindow();
}

void CTickChartWnd::FormatStatusPrice(CStockKey* pKey, int nIndex, CString* pOut) {
  GetTickFieldString(pKey, m_nTickListID, nIndex, 48, *pOut, 1);
}

void CTickChartWnd::FormatStatusField(CStockKey* pKey, int nField, CString* pOut) {
  GetFieldString(pKey, nField, *pOut, 0);
}

void CTickChartWnd::GetStatusText(int nArea, CChartPoint* pt, CString* pOut) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !pt || !pOut || nArea < 0 || nArea > 1 || pt->nDate == 0) return;
  const CString format = LoadTickText(GetStatusFormatID());
  // The text is passed to Format with nine string arguments, so it is checked first: a wrong count
  // or another conversion would read arguments that are not there or misread them. Stepping over
  // the second sign of "%%" keeps "%%s" from counting as a string.
  int count = 0;
  for (int i = 0; i + 1 < format.GetLength(); i++)
    if (format[i] == '%') {
      if (format[i + 1] == 's') count++;
      else if (format[i + 1] == '%') i++;
      else count = -100;
    }
  if (count != 9) return;  // a format of other conversions is never used
  const int i = pt->nTickIndex;
  CString name, time, price, vol, f7, f8, f9, f6, total;
  pKey->GetName(name);
  GetTickFieldString(pKey, m_nTickListID, i, 47, time, m_bTickMode ? 0 : 1);
  FormatStatusPrice(pKey, i, &price);
  const int sub = pKey->GetSubType();
  auto volume = [&](int field) {
    int v = GetTickField(pKey, m_nTickListID, i, field);
    if (!HasValue(v) || v < 0) v = 0;
    CString out;
    FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), sub, &out, v, field, GetField(pKey, 13),
                     GetField(pKey, 128), nullptr, FALSE);
    return out;
  };
  vol = IsMaskedSymbol(pKey) && (sub == 2 || sub == 201 || sub == 203 || sub == 204 || sub == 205) ? CString("--")
                                                                                                  : volume(51);
  total = volume(52);
  FormatStatusField(pKey, 7, &f7);
  FormatStatusField(pKey, 8, &f8);
  FormatStatusField(pKey, 9, &f9);
  FormatStatusField(pKey, 6, &f6);
  // The text resource must name its parts in this order: name, time, price, trade volume, fields
  // 7, 8, 9 and 6, then field 52. The casts hand over plain character pointers, which is what "%s"
  // reads.
  pOut->Format(format, static_cast<LPCSTR>(name), static_cast<LPCSTR>(time), static_cast<LPCSTR>(price),
               static_cast<LPCSTR>(vol), static_cast<LPCSTR>(f7), static_cast<LPCSTR>(f8), static_cast<LPCSTR>(f9),
               static_cast<LPCSTR>(f6), static_cast<LPCSTR>(total));
}

BOOL CTickChartWnd::IsPointShown(CChartPoint* pt, int nFrequency, int nArea) {
  CStockKey* pKey = GetStockKey();
  Areas a;
  if (!pt || !pKey || !CFrequencyUtility::IsTick(nFrequency) || !GetPointedAreas(&a) || !ToolAreaRect(a, nArea))
    return FALSE;
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  BOOL bX;
  if (m_bTickMode) {
    // The newest tick counts too: the inspector follows it there.
    bX = pt->nTickIndex >= std::max(m_nFirstTickIndex, 0) && pt->nTickIndex <= n - 1;
  } else {
    // Minute mode takes the drawable range, so ticks without a time at either end do not count as
    // shown.
    int first = 0, last = 0;
    GetAreaDataRect(*ToolAreaRect(a, nArea), nArea, &first, &last);
    bX = last >= 0 && pt->nTickIndex >= first && pt->nTickIndex <= last;
  }
  const CRect& rc = *ToolAreaRect(a, nArea);
  const BOOL bY = nArea == 0 ? IsPriceInRange(pt->dValue, nullptr, FALSE) : pt->dValue >= rc.top && pt->dValue < rc.bottom;
  return bX && bY;
}

BOOL CTickChartWnd::IsLastPoint(int nArea, int nDate, int nIndex) {
  CStockKey* pKey = GetStockKey();
  if (nArea < 0 || nArea > 2 || (nArea == 2 && !m_bShowIndicator) || !pKey) return FALSE;
  // Matches the newest tick of the current trading date. Date 0 never matches, so a point without
  // a tick cannot be taken for it.
  return nDate == GetTradingDate(pKey) && nDate != 0 && nIndex + 1 == GetTickCurrentIndex(pKey, m_nTickListID);
}

void CTickChartWnd::UpdateHasInspectValue(int nArea, int nDate, int nIndex, double) {
  SetHasInspectValue(IsLastPoint(nArea, nDate, nIndex));
}

BOOL CTickChartWnd::AllowsInspector() {
  CStockKey* pKey = GetStockKey();
  return !(m_bTickMode && pKey && IsMaskedSymbol(pKey));
}

int CTickChartWnd::InspectLastTick(BOOL bAttach) {
  CStockKey* pKey = GetStockKey();
  const int date = GetTradingDate(pKey);
  if (!pKey || date == 0) return 0;
  int i = GetTickCurrentIndex(pKey, m_nTickListID) - 1;
  int price = tickchart::kNoValue;
  // Goes back to the last tick with a price; if there is none, i ends at -1 and the value set is
  // 0.
  for (; i >= 0; i--) {
    price = GetTickField(pKey, m_nTickListID, i, 48);
    if (price != 0 && HasValue(price)) break;
  }
  if (bAttach) AttachActiveTool();
  SetInspectValue(1, bAttach, i >= 0 ? price : 0, date, i);
  RefreshInspector(1, bAttach);
  // Set directly, not through IsLastPoint, so following starts even when unpriced ticks at the end
  // were passed over.
  SetHasInspectValue(TRUE);
  return 1;
}

void CTickChartWnd::OnActivateTools(BOOL bTarget) {
  if (bTarget) {
    // The old tool is cancelled before the active one is attached. InspectLastTick needs a key and
    // a date and does nothing without them, but the flag at the end is set all the same.
    CancelTool();
    AttachActiveTool();
    InspectLastTick(TRUE);
  }
  SetHasInspectValue(bTarget);
}

void CTickChartWnd::RefreshToolState() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_hWnd) return;
  // The labels and the follow flag last only while the inspector is the active tool and this pane
  // takes it; otherwise they are cleared and the chart is redrawn without erasing.
  if (pMgr->GetActiveToolID() == CToolMgr::kInspectorTool && AcceptsTool(CToolMgr::kInspectorTool)) {
    OnActivateTools(TRUE);
  } else {
    ShowCursorLabels(0, m_ptCursor, FALSE);
    SetHasInspectValue(FALSE);
    Invalidate(FALSE);
  }
}
