// The chart model's points for the drawing tools and the data inspector:
// bars under a position, the texts of a bar and the inspector's rows. The K
// chart window and the single-symbol pane's small candlestick chart share them.
#include <StrUtil.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "TAChartExport.h"
#include "VolumeText.h"
#include "TAIndicator.h"
#include "TAObj.h"
#include "ToolPaneBase.h"

// The bar under x, or -1 when no bar exists from m_nFirst on. Slots past the newest bar answer
// with that bar: with m_nFirst 90, 100 bars and 20 slots, used is 10, so slot 15 is clamped to 9
// and gives bar 99.
int CTAObj::HitTestBar(const CRect& rcPlot, int x) const {
  const int used = std::min(m_nSlots, GetDataCount() - m_nFirst);
  if (used <= 0 || m_nSlots <= 0) return -1;
  const int slot = x >= rcPlot.right ? used - 1 : x < rcPlot.left ? 0 : MapXToSlot(rcPlot, x, m_nSlots);
  return m_nFirst + std::clamp(slot, 0, used - 1);
}

// The first or last bar on show, limited to the bars that exist; -1 when none is, so callers must
// test before indexing.
int CTAObj::GetVisibleEdgeBar(BOOL bLast) const {
  const int last = std::min(GetLast(), GetDataCount() - 1);
  const int first = std::max(m_nFirst, 0);
  if (last < first) return -1;
  return bLast ? last : first;
}

BOOL CTAObj::IsBarShown(int nBar) const { return nBar >= m_nFirst && nBar <= std::min(GetLast(), GetDataCount() - 1); }

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
// With no bar on show the result is m_nFirst, which need not be the index of an existing bar.
int CTAObj::ClampToShown(int nBar) const {
  return std::clamp(nBar, m_nFirst, std::max(m_nFirst, std::min(GetLast(), GetDataCount() - 1)));
}

// The remembered index is tried first and saves the scan while its date still matches. Otherwise
// the oldest bar of that date wins, so where several bars share a date the result can be another
// bar of the same day.
int CTAObj::FindAnchorBar(int nDate, int nIndex) const {
  if (const ZephHistData* p = GetBar(nIndex); p && p->date == nDate) return nIndex;
  for (int i = 0; i < GetDataCount(); i++)
    if (Bars()[i].date == nDate) return i;
  return -1;
}

// At frequency 1 nTime is matched against the bar's sequence instead of its time. The result tells
// whether the bar was found; *pLast is written just in that case, and the first match decides it.
BOOL CTAObj::IsAnchorOnLastBar(int nDate, int nTime, BOOL* pLast) const {
  for (int i = 0; i < GetDataCount(); i++) {
    const ZephHistData& b = Bars()[i];
    if (b.date == nDate && (m_nFreq == 1 ? b.sequence : b.time) == nTime) {
      if (pLast) *pLast = i == GetDataCount() - 1;
      return TRUE;
    }
  }
  return FALSE;
}

// Walks back from nBar to the nearest bar where output 0 has a value. A missing indicator or one
// without values gives 0, which a caller can't tell from a real 0.
double CTAObj::GetEdgeIndicatorValue(int nSub, int nBar, double dRange) const {
  const CTAIndicator* pInd = GetSubIndicator(nSub);
  for (int i = std::min(nBar, GetDataCount() - 1); pInd && i >= 0; i--) {
    const double v = pInd->GetValue(i, 0);
    if (v == kNoValue) continue;
    // A breakout state of 3 tells nothing on a scale of the states alone.
    if (GetSubIndicatorID(nSub) == 1031 && pInd->GetValue(i, 2) == 3.0 && dRange <= 2) return 0;
    return v;
  }
  return 0;
}

BOOL CTAObj::AnchorToPoint(const CRect& rcPlot, double dTop, double dBottom, BOOL bLog, const CChartPoint& pt,
                           POINT* pOut) const {
  // The anchor's bar has to exist in the data but need not be on show. On failure *pOut keeps its
  // old content.
  if (!pOut || pt.nTickIndex < 0 || pt.nTickIndex >= GetDataCount() || m_nSlots <= 0) return FALSE;
  pOut->x = MapBarToX(rcPlot, pt.nTickIndex, m_nFirst, GetLast());
  pOut->y = MapValueToY(pt.dValue, rcPlot, dTop, dBottom, bLog);
  return TRUE;
}

// Moves an anchor by dx bars and dy pixels. Once the pointers are checked the outputs describe an
// unmoved anchor, so a later FALSE still leaves them filled.
BOOL CTAObj::MoveAnchor(int nArea, int nAreas, const CChartPoint& from, int dx, int dy, const AreaScaleFn& fnScale,
                        CChartPoint* pTo, int* pNewArea, BYTE* pMovedDown, BYTE* pMovedUp) const {
  if (!pTo || !pNewArea || !pMovedDown || !pMovedUp) return FALSE;
  *pTo = from;
  *pNewArea = nArea;
  *pMovedDown = *pMovedUp = 0;
  const int count = GetDataCount();
  CRect plot;
  double top = 0, bottom = 0;
  if (count <= 0 || !fnScale(nArea, &plot, &top, &bottom)) return FALSE;
  const int bar = std::clamp(from.nTickIndex + dx, 0, count - 1);
  const bool log = nArea == 0 && m_bLogScale;
  double value = from.dValue;
  int area = nArea;
  if (dy != 0) {
    // The value's row moves by the pixels; at an edge the neighbouring chart takes it.
    const int y0 = MapValueToY(value, plot, top, bottom, log);
    // The lowest row allowed is two pixels above plot.bottom; without a neighbour to move to, the
    // value stops at this edge.
    const int y = std::clamp(y0 + dy, static_cast<int>(plot.top), static_cast<int>(plot.bottom) - 2);
    value = MapYToValue(plot, y, top, bottom, log);
    CRect next;
    double nextTop = 0, nextBottom = 0;
    // With a plot from 100 to 300, y0 290 and dy 15, row 305 is past 298, so the anchor enters the
    // next area at the top of its scale. If that area has no scale, the clamped value stands.
    if (dy > 0 && y0 + dy > plot.bottom - 2 && nArea + 1 < nAreas && fnScale(nArea + 1, &next, &nextTop, &nextBottom)) {
      *pMovedDown = 1;
      area = nArea + 1;
      value = nextTop;
    } else if (dy < 0 && y0 + dy < plot.top && nArea > 0 && fnScale(nArea - 1, &next, &nextTop, &nextBottom)) {
      *pMovedUp = 1;
      area = nArea - 1;
      value = nextBottom;
    }
  } else if (dx != 0 && nArea == 0) {
    // A purely sideways move in the main chart snaps to the new bar's close; in a sub chart the
    // value is kept.
    value = GetBar(bar)->close;
  }
  *pNewArea = area;
  FillChartPoint(area, bar, value, pTo);
  // FALSE also when nothing changed, for example at the first or last bar with the value already
  // equal.
  return !(*pTo == from) || area != nArea;
}

BOOL CTAObj::FillChartPoint(int nArea, int nBar, double dValue, CChartPoint* pOut) const {
  const ZephHistData* pBar = GetBar(nBar);
  if (!pOut || !pBar) return FALSE;
  *pOut = CChartPoint();
  pOut->nXIndex = nBar;
  pOut->nTickIndex = nBar;
  pOut->nDate = pBar->date;
  pOut->dValue = dValue;
  // Limited before the cast, because converting a double outside int's range is undefined. The
  // fraction is cut: 123.9 gives 123.
  const int v = static_cast<int>(std::clamp(dValue, double(INT_MIN), double(INT_MAX)));
  for (int& a : pOut->anValue) a = nArea == 0 ? v : 0;
  return TRUE;
}

CString CTAObj::GetBarTipText(CStockKey* pKey, int nBar) const {
  const ZephHistData* pBar = GetBar(nBar);
  if (!pBar) return CString();
  CString text;
  if (pKey) pKey->GetName(text);
  BarCellTexts cells = FormatBarCells(*pBar, m_nFreq, m_nDecimals, true);
  // Relies on the volume being the last cell. It is replaced by the volume times the lot size: 25
  // at a lot size of 100 shows 2500.
  cells.values.back() = FormatDouble(double(m_nLotSize) * pBar->volume);
  for (size_t k = 0; k < cells.values.size(); k++) {
    if (!text.IsEmpty()) text += "  ";
    text += CStrUtil::LoadResourceString(cells.labels[k]) + " " + cells.values[k];
  }
  return text;
}

BOOL CTAObj::GetCursorLabelTexts(int nArea, int nBar, double dValue, CString* pValue, CString* pDate) const {
  const ZephHistData* pBar = GetBar(nBar);
  if (!pBar || !pValue || !pDate || nArea < 0 || nArea > GetSubChartCount()) return FALSE;
  if (nArea == 0) {
    // Main chart values are prices scaled by the decimals: 12345 with 2 decimals shows 123.45.
    pValue->Format("%.*f", m_nDecimals, dValue / std::pow(10.0, m_nDecimals));
  } else if (const CTAIndicator* pInd = GetSubIndicator(nArea - 1)) {
    *pValue = pInd->FormatValue(this, dValue);
  } else {
    return FALSE;
  }
  const BarCellTexts cells = FormatBarCells(*pBar, m_nFreq, m_nDecimals, false);
  *pDate = cells.values[0];
  // The second cell joins the date only when its label marks it as the time; otherwise it is
  // already a price cell.
  if (cells.labels.size() > 1 && cells.labels[1] == 47371) *pDate += " " + cells.values[1];
  return TRUE;
}

// Group 0 holds the bar, group 1 the overlays and group i + 2 sub chart i. GetInspectRows relies
// on this order. Without a bar the first two groups stay empty but are still there.
std::vector<CInspectWnd::Group> CTAObj::GetInspectGroups(int nBar, CStockKey* pKey) const {
  std::vector<CInspectWnd::Group> groups(2);
  const ZephHistData* pBar = GetBar(nBar);
  auto text = [](UINT nID) { return CStrUtil::LoadResourceString(nID); };
  if (pBar) {
    const COLORREF normal = GetColor(21);
    const COLORREF move = pBar->close >= pBar->open ? GetColor(257) : GetColor(277);
    BarCellTexts cells = FormatBarCells(*pBar, m_nFreq, m_nDecimals, true);
    // The volume in the unit the window's largest volume calls for, with its word.
    if (pBar->volume >= 0 && pBar->volume != -2147483648.0)
      ScalePriceRange(pKey, pBar->volume, std::max(pBar->volume, m_dVolMax), m_nLotSize, &cells.values.back());
    else
      cells.values.back() = text(41169);
    // Group 0: the title (the bar's date, with its time at minute and tick
    // frequencies), its four prices, then its volume.
    size_t k = 0;
    CString title = cells.values[k++];
    if (k < cells.labels.size() && cells.labels[k] == 47371) title += " " + cells.values[k++];
    groups[0].push_back(InspectLine::Make(text(47370), title, normal));
    for (; k < cells.values.size(); k++)
      groups[0].push_back(
          InspectLine::Make(text(cells.labels[k]), cells.values[k], cells.labels[k] == 47375 ? move : normal));
  }
  // Group 1: the main chart's overlays at the bar.
  for (int i = 0; pBar && i < GetMainIndicatorCount(); i++)
    if (const CTAIndicator* pInd = GetMainIndicator(i))
      for (int k = 0; k < pInd->GetShownOutputCount(); k++)
        groups[1].push_back(InspectLine::Make(pInd->GetOutputName(k), pInd->FormatValue(this, pInd->GetValue(nBar, k)),
                                              GetColor(pInd->GetLineColor(k)), pInd->GetTrendMark(nBar, k)));
  // Then each sub chart: its name, then each output's name, value and mark.
  for (int i = 0; i < GetSubChartCount(); i++) {
    CInspectWnd::Group group;
    if (const CTAIndicator* pInd = GetSubIndicator(i)) {
      for (const CTAInspectLine& l : pInd->GetInspectLines(this, nBar))
        group.push_back(InspectLine::Make(l.name, l.value, GetColor(l.color), l.mark));
    } else {
      // A sub chart without an indicator still gets a group with its title, or the groups after it
      // would shift to the wrong area.
      group.push_back(InspectLine::Make(GetSubChartTitle(i), CString(), GetColor(21)));
    }
    groups.push_back(group);
  }
  return groups;
}

// Copies the lines into the caller's array, at most nMax, and returns how many were written; lines
// beyond that are dropped.
int CTAObj::GetInspectRows(const std::vector<CInspectWnd::Group>& groups, int nArea, InspectRow* pRows, int nMax) {
  if (!pRows || groups.empty()) return 0;
  int n = 0;
  auto add = [&](const CInspectWnd::Group& g) {
    for (const InspectLine& l : g) {
      if (n >= nMax) return;
      pRows[n++] = l;
    }
  };
  // The bar's lines and the overlays', then the area's sub chart.
  add(groups[0]);
  if (groups.size() > 1) add(groups[1]);
  // Area 1 is the first sub chart and reads groups[2]; area 0, the main chart, adds nothing more.
  if (nArea > 0 && size_t(nArea) + 1 < groups.size()) add(groups[size_t(nArea) + 1]);
  return n;
}
