// The Hong Kong intraday chart's drawing-tool side: chart points of the two
// areas, the inspector's rows, the tool text and the inspector's point.
#include <FrequencyUtility.h>
#include <zephStock.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "NumFormat.h"
#include "QuoteColor.h"
#include "TickChartHKModuleWnd.h"
#include "TickModeData.h"
#include "ToolMgr.h"

namespace {

// Zero counts as missing for prices and volumes, while for times it is midnight and valid.
BOOL HasValue(int v) { return v != kStockNoValue && v > 0; }
BOOL HasTime(int t) { return t != kStockNoValue && t >= 0; }

CString Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// Times are seconds since midnight: 34245 gives 09:30:45, or 09:30:00 when cut to the minute.
CString TimeText(int t, BOOL bMinute) {
  if (!HasTime(t)) return "--:--:--";
  CString s;
  s.Format("%02d:%02d:%02d", t / 3600, t / 60 % 60, bMinute ? 0 : t % 60);
  return s;
}

}  // namespace

// Field 3 holds either a date in YYYYMMDD form or a time in seconds, told apart by size: read as
// seconds, the range between the limits would fall in 1970. A local time on 5 January 2024 gives
// 20240105. The result 0 means no date, also for lack of a key, and callers that need a date stop
// on it.
int CTickChartHKModuleWnd::GetTradingDate() {
  CStockKey* pKey = GetStockKey();
  const int f = pKey ? pKey->GetField(3) : kStockNoValue;
  if (f == kStockNoValue || f <= 0) return 0;
  if (f > 19000000 && f < 30000000) return f;  // already YYYYMMDD
  const time_t t = static_cast<time_t>(f);
  struct tm tmv;
  if (!localtime_r(&t, &tmv)) return 0;
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

// The result -1 stands for no key as well as for no ticks; a test of index <= last then rejects
// any index from 0 up.
int CTickChartHKModuleWnd::LastTick() {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetTickCurrentIndex(1) - 1 : -1;
}

BOOL CTickChartHKModuleWnd::AreaRect(int nArea, HKChartRects* pRects, CRect* pArea) {
  CClientDC dc(this);
  if ((nArea != 0 && nArea != 1) || !GetRects(&dc, pRects)) return FALSE;
  *pArea = nArea == 0 ? pRects->price : pRects->volume;
  return !pArea->IsRectEmpty();
}

// Gives a usable point even when the cursor is above or below the area: x picks a tick, y is
// clamped into the area, and pOut is written. The return value tells separately whether y was
// really inside and a tick exists. A date other than 0 proves that there is a key, so pKey is not
// tested again.
BOOL CTickChartHKModuleWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  HKChartRects r;
  CRect area, data;
  const int date = GetTradingDate();
  if (!pt || !pOut || date == 0 || !AreaRect(nArea, &r, &area) || !DataRange(area, nArea == 1, &data)) return FALSE;
  CStockKey* pKey = GetStockKey();
  // Leading ticks without a time have no place on the axis, so a cursor left of the data gets the
  // first tick that has one.
  int first = 0, last = LastTick();
  while (first < last && !HasTime(pKey->GetTickField(1, first, 47))) first++;
  int index;
  if (pt->x < data.left) index = first;
  else if (pt->x >= data.right) index = last;
  else if ((index = m_axis.FindTickAtX(area.left, area.right, pt->x)) < 0) index = last;
  CChartPoint cp;
  cp.nDate = date;
  cp.nTickIndex = index;
  cp.nXIndex = index;
  const int y = std::clamp(static_cast<int>(pt->y), static_cast<int>(area.top), static_cast<int>(area.bottom) - 1);
  // The price area stores a price, the volume area the pixel row itself, so a volume point depends
  // on the current size of the window.
  if (nArea == 0)
    cp.dValue = CHKChartTimeAxis::YToPrice(area.top, area.bottom, y, m_scale.GetRange(), m_scale.GetScaleKind(),
                                           pKey->GetSymbolType());
  else
    cp.dValue = y;
  std::fill(std::begin(cp.anValue), std::end(cp.anValue), static_cast<int>(cp.dValue));
  *pOut = cp;
  return pt->y >= area.top && pt->y < area.bottom && index >= 0;
}

// The result says whether the tick exists, pbBoth whether the value can be shown as well. pOut is
// also an input: with bClamp and no such tick, the x it came with is kept and pulled into the data
// range. Without bClamp that x stays as the caller set it.
BOOL CTickChartHKModuleWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  HKChartRects r;
  CRect area;
  CStockKey* pKey = GetStockKey();
  if (!pOut || !pt || !pKey || !AreaRect(nArea, &r, &area)) return FALSE;
  const int last = LastTick();
  const BOOL bIndex = pt->nTickIndex >= 0 && pt->nTickIndex <= last;
  if (bIndex) {
    int t = pKey->GetTickField(1, pt->nTickIndex, 47);
    // Volume is gathered by the minute, so a trade at 34245 is placed at 34200.
    if (nArea == 1 && HasTime(t)) t -= t % 60;
    pOut->x = m_axis.TimeToX(area.left, area.right, t);
  } else if (bClamp) {
    CRect data;
    if (DataRange(area, nArea == 1, &data)) pOut->x = std::clamp(static_cast<int>(pOut->x), static_cast<int>(data.left), static_cast<int>(data.right) - 1);
  }
  BOOL bValue;
  if (nArea == 0) {
    const HKPriceRange& range = m_scale.GetRange();
    bValue = pt->dValue >= range.bottom && pt->dValue <= range.top;
    pOut->y = PriceY(area, pt->dValue);
  } else {
    bValue = pt->dValue >= area.top && pt->dValue < area.bottom;
    pOut->y = std::clamp(static_cast<int>(pt->dValue), static_cast<int>(area.top), static_cast<int>(area.bottom) - 1);
  }
  if (pbBoth) *pbBoth = bIndex && (nArea == 1 || bValue);
  return bIndex;
}

// Stricter than ChartToScreenEx: the result is FALSE also when a price is out of range. pOut may
// be filled all the same.
BOOL CTickChartHKModuleWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  BOOL both = FALSE;
  ChartToScreenEx(nArea, pOut, pt, FALSE, &both);
  return both;
}

BOOL CTickChartHKModuleWnd::IsPointShown(CChartPoint* pt, int nFrequency, int nArea) {
  HKChartRects r;
  CRect area;
  if (!pt || !CFrequencyUtility::IsTick(nFrequency) || !AreaRect(nArea, &r, &area)) return FALSE;
  if (pt->nTickIndex < 0 || pt->nTickIndex > LastTick()) return FALSE;
  const HKPriceRange& range = m_scale.GetRange();
  return nArea == 0 ? pt->dValue >= range.bottom && pt->dValue <= range.top
                    : pt->dValue >= area.top && pt->dValue < area.bottom;
}

void CTickChartHKModuleWnd::UpdateHasInspectValue(int nArea, int nDate, int nIndex, double) {
  // GetTradingDate gives 0 for an unknown day, so a zero date must not count as a match.
  const BOOL today = nDate != 0 && nDate == GetTradingDate();
  SetHasInspectValue(nArea == 2 ? today : today && nIndex == LastTick());
}

void CTickChartHKModuleWnd::SetLastTickInspect(BOOL bAttach) {
  CStockKey* pKey = GetStockKey();
  const int date = GetTradingDate(), last = LastTick();
  if (!pKey || date == 0) return;
  SetInspectValue(1, bAttach, last >= 0 ? pKey->GetTickField(1, last, 48) : 0, date, last);
  RefreshInspector(1, bAttach);
  SetHasInspectValue(TRUE);
}

void CTickChartHKModuleWnd::RefreshToolState() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_hWnd) return;
  if (pMgr->GetActiveToolID() == CToolMgr::kInspectorTool) {
    AttachActiveTool();
    SetLastTickInspect(TRUE);
  } else {
    SetHasInspectValue(FALSE);
    Invalidate(FALSE);
  }
}

// ---- texts

CString CTickChartHKModuleWnd::TickVolumeText(CStockKey* pKey, int nIndex, int nField) {
  const int v = pKey->GetTickField(1, nIndex, nField);
  if (!HasValue(v)) return Text(39129);
  CString s, unit;
  FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), pKey->GetSubType(), &s, v, 51, pKey->GetField(13),
                   pKey->GetField(128), nullptr, FALSE);
  GetSymbolTypeText(pKey, &unit);
  return s + unit;
}

COLORREF CTickChartHKModuleWnd::SignColor(int nValue) const {
  if (nValue == kStockNoValue) return SchemeColor(27);
  return SchemeColor(nValue > 0 ? 28 : 29);
}

// Fills pRows from the start and returns the number used. The array must have room for
// kMaxInspectRows; add drops whatever comes after that. A tick that does not exist still yields
// its rows, with placeholder texts, so the rows keep their order and number.
int CTickChartHKModuleWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !pt || !pRows || nArea < 0 || nArea > 2) return 0;
  const int last = LastTick();
  // An index past the end falls back to the last tick: 120 with last 99 gives 99. Area 2 ignores
  // the index in pt and asks the axis for the tick.
  const int i = nArea == 2 ? m_axis.FindTickAtOrBefore(0, 1, -1, 0) : std::min(pt->nTickIndex, last);
  int n = 0;
  auto add = [&](UINT label, const CString& value, COLORREF clr) {
    if (n < kMaxInspectRows) pRows[n++] = InspectRow::Make(Text(label), value, clr);
  };
  CString name, s;
  pKey->GetName(name);
  add(39016, name, SchemeColor(27));
  const BOOL has = i >= 0 && i <= last;
  const int t = has ? pKey->GetTickField(1, i, 47) : kStockNoValue;
  add(39132, TimeText(t, FALSE), SchemeColor(27));
  const int price = has ? pKey->GetTickField(1, i, 48) : kStockNoValue;
  s.Empty();
  if (HasValue(price)) pKey->GetPriceString(price, s);
  add(39001, s.IsEmpty() ? Text(39129) : s, PriceColor(price));
  const int change = has ? pKey->GetTickField(1, i, 78) : kStockNoValue;
  s = "--";
  if (change != kStockNoValue) pKey->GetPriceChangeString(change, s);
  add(40001, s, SignColor(change));
  const int ratio = has ? pKey->GetTickField(1, i, 79) : kStockNoValue;
  s = "--";
  if (ratio != kStockNoValue) pKey->GetPriceChangeRatioString(ratio, s);
  add(40002, s, SignColor(change));
  COLORREF volColor = SchemeColor(27);
  if (has) {
    const int type = pKey->GetSymbolType();
    // For these types the volume is coloured by the price against the tick before: 28 when higher,
    // 29 when lower, 27 when equal. The first tick is compared with itself and gets 27. Other
    // types go by the side value in field 53.
    if (type == 2 || type == 3 || type == 4 || type == 11) {
      const int before = i > 0 ? pKey->GetTickField(1, i - 1, 48) : price;
      volColor = SchemeColor(price > before ? 28 : price < before ? 29 : 27);
    } else {
      const int side = pKey->GetTickField(1, i, 53);
      volColor = SchemeColor(side == '1' || side == 49 ? 29 : side == '2' || side == 50 ? 28 : 27);
    }
  }
  add(39005, has ? TickVolumeText(pKey, i, 51) : Text(39129), volColor);
  add(39006, has ? TickVolumeText(pKey, i, 52) : Text(39129), SchemeColor(27));
  const int minute = HasTime(t) ? t - t % 60 : -1;
  add(39135, TimeText(minute, TRUE), SchemeColor(27));
  const long long mv = minute >= 0 ? m_volume.FindMinute(minute) : -1;
  s = Text(39129);
  if (mv >= 0)
    FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), pKey->GetSubType(), &s, static_cast<double>(mv), 51,
                     pKey->GetField(13), pKey->GetField(128), nullptr, FALSE);
  add(39136, s, SchemeColor(27));
  if (nArea < 2) {
    // The value at the cursor.
    if (nArea == 0) {
      const int v = static_cast<int>(pt->dValue + 0.5);
      add(39018, CHKChartPriceScale::FormatLabel(pKey, v, static_cast<int>(m_scale.GetRange().ref),
                                                 static_cast<int>(m_scale.GetRange().top), GetModeData()->GetYLabel()),
          PriceColor(v));
    } else {
      HKChartRects r;
      CRect area;
      double volume = 0;
      // Turns the row back into a volume, with 0 at the bottom row. For a maximum of 1000 and an
      // area from 200 to 301, row 250 gives 1000 * 50 / 100 = 500. The height test prevents a
      // division by zero in an area one pixel high.
      if (AreaRect(1, &r, &area) && area.Height() > 1)
        volume = static_cast<double>(m_volume.GetMax()) * (area.bottom - 1 - pt->dValue) / (area.bottom - 1 - area.top);
      add(39018, VolumeText(std::max(volume, 0.0)), SchemeColor(27));
    }
  }
  // Each benchmark's name, price at the symbol's trade time and change.
  HKChartRects r;
  CRect priceArea;
  if (!m_benchmarkSet.IsShown() || !AreaRect(0, &r, &priceArea)) return n;
  for (size_t k = 0; k < m_benchmarks.size(); k++) {
    CStockKey* b = m_benchmarks[k].get();
    const COLORREF clr = SchemeColor(k < 9 ? 79 + static_cast<int>(k) : 88);
    CString bname;
    b->GetName(bname);
    add(39016, bname, clr);
    // A benchmark has ticks of its own, so index i means nothing there. An axis with the chart's
    // periods is bound to it and asked for the tick at or before time t; without a time or a tick
    // the rows show placeholders.
    CHKChartTimeAxis axis;
    axis.Bind(GetModeData(), b);
    axis.SetPeriods(m_axis.GetPeriods());
    const int j = HasTime(t) ? axis.FindTickAtOrBefore(priceArea.left, priceArea.right, -1, t) : -1;
    const int bp = j >= 0 ? b->GetTickField(1, j, 48) : kStockNoValue;
    const int bref = b->GetField(6);
    s.Empty();
    if (HasValue(bp)) b->GetPriceString(bp, s);
    add(39001, s.IsEmpty() ? Text(39129) : s,
        !HasValue(bp) || !HasValue(bref) || bp == bref ? SchemeColor(27) : SchemeColor(bp > bref ? 28 : 29));
    const int bchange = j >= 0 ? b->GetTickField(1, j, 78) : kStockNoValue;
    const int bratio = j >= 0 ? b->GetTickField(1, j, 79) : kStockNoValue;
    s = "--";
    if (bratio != kStockNoValue) b->GetPriceChangeRatioString(bratio, s);
    add(40002, s, SignColor(bchange));
  }
  return n;
}

void CTickChartHKModuleWnd::GetStatusText(int nArea, CChartPoint* pt, CString* pOut) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !pt || !pOut || nArea < 0 || nArea > 1 || pt->nTickIndex < 0 || pt->nTickIndex > LastTick()) return;
  const int i = pt->nTickIndex;
  CString name, price, f7, f8, f9, f6;
  pKey->GetName(name);
  pKey->GetPriceString(pKey->GetTickField(1, i, 48), price);
  pKey->GetFieldString(7, f7);
  pKey->GetFieldString(8, f8);
  pKey->GetFieldString(9, f9);
  pKey->GetFieldString(6, f6);
  // The resource text must take nine strings in this order. The casts are needed because a
  // variable argument list does not convert a CString; the temporaries live until the call ends.
  pOut->Format(Text(43756), static_cast<LPCSTR>(name), static_cast<LPCSTR>(TimeText(pKey->GetTickField(1, i, 47), FALSE)),
               static_cast<LPCSTR>(price), static_cast<LPCSTR>(TickVolumeText(pKey, i, 51)), static_cast<LPCSTR>(f7),
               static_cast<LPCSTR>(f8), static_cast<LPCSTR>(f9), static_cast<LPCSTR>(f6),
               static_cast<LPCSTR>(TickVolumeText(pKey, i, 52)));
}

void CTickChartHKModuleWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  if (!m_wndValueBox.m_hWnd || !m_wndTimeBox.m_hWnd) return;
  CStockKey* pKey = GetStockKey();
  CFont* pFont = Bind() ? m_font.GetFont() : nullptr;
  HKChartRects r;
  CRect area;
  CChartPoint cp = pt;
  POINT at{0, 0};
  BOOL both = FALSE;
  // The tests run from left to right: AreaRect fills r, which the placing below needs, and
  // ChartToScreenEx fills at and both. If one fails, the two labels are hidden together.
  const BOOL ready = bShow && pKey && pFont && AreaRect(nArea, &r, &area) &&
                     ChartToScreenEx(nArea, &at, &cp, FALSE, &both) && both;
  if (!ready) {
    if (m_wndValueBox.IsWindowVisible()) m_wndValueBox.ShowWindow(SW_HIDE);
    if (m_wndTimeBox.IsWindowVisible()) m_wndTimeBox.ShowWindow(SW_HIDE);
    return;
  }
  CString value;
  if (nArea == 0) {
    value = CHKChartPriceScale::FormatLabel(pKey, static_cast<int>(pt.dValue + 0.5), static_cast<int>(m_scale.GetRange().ref),
                                            static_cast<int>(m_scale.GetRange().top), GetModeData()->GetYLabel());
  } else if (area.Height() > 1) {
    value = VolumeText(std::max(0.0, static_cast<double>(m_volume.GetMax()) * (area.bottom - 1 - pt.dValue) /
                                         (area.bottom - 1 - area.top)));
  }
  auto place = [&](CToolYValueWnd& w, const CString& text, BOOL bTime) {
    w.SetLabelText(text);
    w.SetColors(SchemeColor(20), SchemeColor(22));
    // The text is set before this because the place depends on its width: a time label 40 wide
    // over x 200 starts at 180.
    const CRect rc = w.CalcTextRect(pFont);
    // The value right-aligned 3 pixels left of the frame at the point's row;
    // the time centred on the point at the top of the time axis.
    const CPoint to = bTime ? CPoint(at.x - rc.Width() / 2, r.timeAxis.top)
                            : CPoint(r.frame.left - 3 - rc.Width(), at.y - rc.Height() / 2);
    w.PlaceAt(to, pFont);
  };
  place(m_wndValueBox, value, FALSE);
  place(m_wndTimeBox, TimeText(pKey->GetTickField(1, pt.nTickIndex, 47), FALSE), TRUE);
}

// Moves the point by dx or, when dx is 0, by dy, and returns whether the result differs from
// pFrom. Once the pointers are checked the outputs are set to no move, so a caller can read them
// after a FALSE.
BOOL CTickChartHKModuleWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                                      BYTE* pMovedDown, BYTE* pMovedUp) {
  if (!pFrom || !pTo || !pNewArea || !pMovedDown || !pMovedUp) return FALSE;
  *pTo = *pFrom;
  *pNewArea = nArea;
  *pMovedDown = *pMovedUp = 0;
  CStockKey* pKey = GetStockKey();
  HKChartRects r;
  CRect area;
  const int last = LastTick();
  if (!pKey || last < 0 || !AreaRect(nArea, &r, &area)) return FALSE;
  auto timeAt = [&](int i) { return pKey->GetTickField(1, i, 47); };
  if (dx != 0) {
    const int dir = dx > 0 ? 1 : -1;
    int i = std::clamp(pFrom->nTickIndex, 0, last);
    if (nArea == 1) {
      // A step is a minute, however many trades it holds.
      const int t0 = timeAt(i), m0 = HasTime(t0) ? t0 - t0 % 60 : 0;
      // From 09:30:45 a step to the right passes 09:30:59 and stops at the first tick of a later
      // minute. If none comes, i ends on the outermost tick.
      for (int next = i + dir; next >= 0 && next <= last; next += dir) {
        i = next;
        const int t = timeAt(i);
        if (HasTime(t) && std::abs(t - t % 60 - m0) >= 60) break;
      }
    } else {
      i += dx;
      while (i >= 0 && i <= last && !HasTime(timeAt(i))) i += dir;
    }
    i = std::clamp(i, 0, last);
    pTo->nTickIndex = pTo->nXIndex = i;
    if (nArea == 0) {
      const int price = pKey->GetTickField(1, i, 48);
      if (!HasValue(price)) {
        *pTo = *pFrom;
        return FALSE;
      }
      pTo->dValue = price;
    }
  } else if (dy != 0 && nArea == 0) {
    const HKPriceRange& range = m_scale.GetRange();
    const int y0 = PriceY(area, pFrom->dValue);
    // The steps start from the rounded price. They go on past n while the row on the screen is
    // unchanged, because a price tick can be smaller than a pixel; the limit of 1000 ends that
    // search.
    int p = static_cast<int>(pFrom->dValue + 0.5);
    // Price steps: the first to the grid, the rest a tick each; at least a pixel.
    for (int k = 0, n = std::abs(dy); k < n || (PriceY(area, p) == y0 && k < 1000); k++) {
      const int next = dy < 0 ? (k == 0 ? pKey->FindUpperPrice1(p) : pKey->FindUpperPrice(p))
                              : (k == 0 ? pKey->FindLowerPrice1(p) : pKey->FindLowerPrice(p));
      // Below the range the point leaves for the volume area. pTo then still holds a price,
      // clamped to the range, and not a row; the caller learns of the change from pNewArea and
      // pMovedDown.
      if (next < range.bottom) {
        *pNewArea = 1;
        *pMovedDown = 1;
        break;
      }
      // A price that no longer changes ends the loop too, since further steps would lead nowhere.
      if (next > range.top || next == p) break;
      p = next;
    }
    pTo->dValue = std::clamp(static_cast<double>(p), range.bottom, range.top);
  } else if (dy != 0) {
    // Here the value is a pixel row, so dy is added directly. With the area's top at 200, row 202
    // and dy -3 give 199: the point leaves upwards, while its value is clamped to 201.
    const double v = pFrom->dValue + dy;
    if (v < area.top + 1) {
      *pNewArea = 0;
      *pMovedUp = 1;
    }
    pTo->dValue = std::clamp(v, static_cast<double>(area.top + 1), static_cast<double>(area.bottom - 1));
  }
  const BOOL moved = !(*pTo == *pFrom);
  if (moved) pTo->nDate = GetTradingDate();
  // Set even when the point did not move, so the flag matches the point that is returned.
  SetHasInspectValue(pTo->nDate == GetTradingDate() && pTo->nTickIndex == last);
  return moved;
}
