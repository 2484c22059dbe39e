// The chart model's layout steps that drawing reads afterwards: the time grid
// under each chart and the texts the time axis writes, the level-based
// time-axis labels, and the title rows of the main chart and the sub charts.
#include <FrequencyUtility.h>

#include <algorithm>
#include <cstring>

#include "TAIndicator.h"
#include "DCFontGuard.h"
#include "TAObj.h"
#include "TAChartStepTimer.h"

namespace {

// Both strings are loaded through LoadOr and used as Format patterns. A replacement text must take
// the same int arguments in the same order: year and month for the year mark; month, day, hour and
// minute for the intraday date.
constexpr UINT kIdsIntradayDate = 41202, kIdsYearMark = 41204;

// A string that is missing from the resources and one that is there but empty both fall back to
// the default.
CString LoadOr(UINT nID, LPCSTR lpszDefault) {
  CString s;
  if (!s.LoadString(nID) || s.IsEmpty()) s = lpszDefault;
  return s;
}

// A bar that dates a mark: date and all four prices.
bool Dates(const ZephHistData& b) { return b.date != 0 && b.open != 0 && b.high != 0 && b.low != 0 && b.close != 0; }

// date2 wins when it is positive. Dates() still tests date itself, so a bar with only date2 set
// dates no mark.
int DateOf(const ZephHistData& b) { return b.date2 > 0 ? b.date2 : b.date; }

bool IsIntradayFrequency(int f) { return CFrequencyUtility::IsMin(f) || CFrequencyUtility::IsTick(f); }

int TextWidth(CDC* pDC, const CString& s) { return s.IsEmpty() ? 0 : pDC->GetTextExtent(s, s.GetLength()).cx; }

}  // namespace

// ---- the time grid

BOOL CTAObj::IsFreeLabelRect(const CRect& rc, const std::vector<CRect>& rects) {
  // IntersectRect reports no overlap for rectangles that merely share an edge, so a label may
  // begin exactly where its neighbour ends.
  CRect meet;
  for (const CRect& r : rects)
    if (meet.IntersectRect(rc, r)) return FALSE;
  return TRUE;
}

// FALSE means only that the text would run past the plot's right edge. TRUE covers both a mark
// added and one dropped because an earlier mark holds the space, so a caller that must know which
// happened has to compare the size of pX. With n99 = 12 and a text 40 wide, a mark at x = 100
// reserves 100 to 152, and the next free x is 152.
BOOL CTAObj::PlaceGridMark(GridPass& g, int x, const CString& text) {
  const CRect rc(x, g.plot.top, x + g.n99 + TextWidth(g.pDC, text), g.plot.bottom);
  if (rc.right > g.plot.right) return FALSE;
  if (IsFreeLabelRect(rc, *g.pRects)) {
    // The three vectors grow together, so one index gives a mark's x, text and rectangle.
    g.pX->push_back(x);
    g.pTexts->push_back(text);
    g.pRects->push_back(rc);
  }
  return TRUE;
}

void CTAObj::AddYearMarks(GridPass& g) {
  const CString format = LoadOr(kIdsYearMark, "%d/%02d");
  int year = -1, d = 0, t = 0;
  for (int i = g.first; i < g.last && i < g.end; i++) {
    // at() has to run first: it fills d and t, and a bar it refuses is passed over, which moves
    // the mark to the next bar that has a usable date.
    if (!g.at(i, &d, &t) || d / 10000 == year) continue;
    CString text;
    text.Format(format, d / 10000, d / 100 % 100);
    // A mark that fits is remembered even where an earlier one covers it.
    if (PlaceGridMark(g, MapBarToX(g.plot, i, g.first, g.last), text)) year = d / 10000;
  }
}

// The month holding a year mark is normally covered by that mark. PlaceGridMark still returns
// TRUE, so the month counts as done and its later bars do not try to squeeze in a second text.
void CTAObj::AddMonthMarks(GridPass& g) {
  int month = -1, d = 0, t = 0;
  for (int i = g.first; i < g.last && i < g.end; i++) {
    if (!g.at(i, &d, &t) || d / 100 % 100 == month) continue;
    CString text;
    text.Format("%02d/%02d", d / 100 % 100, d % 100);
    if (PlaceGridMark(g, MapBarToX(g.plot, i, g.first, g.last), text)) month = d / 100 % 100;
  }
}

// A date mark that is covered leaves date unchanged, so the next bar of that day tries the full
// date text again. Clock marks are different: a covered one still sets hhmm, and that minute is
// not retried.
void CTAObj::AddIntradayMarks(GridPass& g) {
  const CString format = LoadOr(kIdsIntradayDate, "%02d/%02d %02d:%02d");
  int date = -1, hhmm = -1, d = 0, t = 0;
  for (int i = g.first; i < g.last && i < g.end; i++) {
    if (!g.at(i, &d, &t)) continue;
    // Time is packed as HHMMSS: 93015 gives h = 9 and m = 30, and is remembered as 930.
    const int h = t / 10000, m = t / 100 % 100;
    const int x = MapBarToX(g.plot, i, g.first, g.last);
    CString text;
    if (d != date) {
      text.Format(format, d / 100 % 100, d % 100, h, m);
      // The day is taken only once its date mark stands.
      const size_t placed = g.pX->size();
      PlaceGridMark(g, x, text);
      if (g.pX->size() > placed) date = d, hhmm = h * 100 + m;
    } else if (h * 100 + m != hhmm) {
      text.Format("%02d:%02d", h, m);
      if (PlaceGridMark(g, x, text)) hhmm = h * 100 + m;
    }
  }
}

void CTAObj::RunGridPasses(GridPass& g, int nFreq, CFont* pFont) {
  // The outputs are emptied before any early return, so a pass that cannot run leaves no marks
  // from the previous layout.
  g.pX->clear();
  g.pTexts->clear();
  g.pRects->clear();
  if (!g.pDC || g.last < g.first || g.plot.Width() <= 0) return;
  CDCFontGuard font(g.pDC, pFont);
  // Measured after the font is selected, because this padding and the text widths must come from
  // the same font.
  g.n99 = g.pDC->GetTextExtent("99", 2).cx;
  if (IsIntradayFrequency(nFreq)) {
    AddIntradayMarks(g);
  } else if (nFreq == 8 || nFreq == 9 || nFreq == 11 || nFreq == 12) {
    // Years go first because earlier marks keep their space; months then fill the gaps. Swapping
    // the two calls would let month texts push out the year marks.
    AddYearMarks(g);
    AddMonthMarks(g);
  } else if (nFreq == 10 || nFreq == 13) {
    AddYearMarks(g);
  }
}

// Fills the members that DrawTimeAxis reads, so it has to run again whenever the plot, the visible
// range or the data changes, before the axis is drawn.
void CTAObj::CalcTimeGrid(CDC* pDC, const CRect& rcPlot, int nFreq, int nFirst, int nLast, int nDataEnd,
                          CFont* pFont) {
  const ZephHistData* bars = Bars();
  GridPass g{pDC, rcPlot, nFirst, nLast, std::min(nDataEnd, GetDataCount()), 0,
             [bars](int i, int* pDate, int* pTime) {
               if (!Dates(bars[i])) return false;
               *pDate = DateOf(bars[i]), *pTime = bars[i].time;
               return true;
             },
             &m_gridX, &m_gridTexts, &m_gridRects};
  // A null DC makes RunGridPasses clear the vectors and return, so the callback never indexes a
  // null bar array.
  if (!bars) g.pDC = nullptr;
  RunGridPasses(g, nFreq, pFont);
}

std::vector<CTAObj::TimeMark> CTAObj::CalcCompareTimeGrid(CDC* pDC, const std::vector<DateTime>& ref,
                                                          const CRect& rc, int nMargin, int nFirst, int nLast,
                                                          int nFreq, CFont* pFont) {
  // The reference's (date, time) pairs date the slots; the plot keeps the rectangle's bottom.
  CRect plot = GetPlotRect(rc, nMargin);
  plot.bottom = rc.bottom;
  // Local vectors receive the marks, so a comparison grid leaves the chart's own m_gridX,
  // m_gridTexts and m_gridRects untouched.
  std::vector<int> xs;
  std::vector<CString> texts;
  std::vector<CRect> rects;
  GridPass g{pDC, plot, nFirst, nLast, static_cast<int>(ref.size()), 0,
             [&ref](int i, int* pDate, int* pTime) {
               if (i < 0 || ref[size_t(i)].date <= 0) return false;
               *pDate = ref[size_t(i)].date, *pTime = ref[size_t(i)].time;
               return true;
             },
             &xs, &texts, &rects};
  // A negative first slot yields an empty result through the same null DC path.
  if (nFirst < 0) g.pDC = nullptr;
  RunGridPasses(g, nFreq, pFont);
  std::vector<TimeMark> marks;
  for (size_t i = 0; i < xs.size(); i++) marks.push_back({xs[i], texts[i]});
  return marks;
}

void CTAObj::DrawTimeAxis(CDC* pDC, const CRect& rcAxis, int nMargin, int nFirst, int nLast, COLORREF crText,
                          CFont* pFont) {
  if (!pDC || nLast < nFirst || GetDataCount() == 0) return;
  CDCFontGuard font(pDC, pFont);
  const COLORREF oldColor = pDC->SetTextColor(crText);
  // FillSolidRect below sets the background colour to crText. In opaque mode the text would then
  // sit on a box of its own colour.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int w9 = pDC->GetTextExtent("9", 1).cx;
  CRect inner = rcAxis;
  inner.DeflateRect(1, 0);
  const CRect plot = GetPlotRect(inner, nMargin);
  for (size_t i = 0; i < m_gridX.size() && i < m_gridTexts.size(); i++) {
    const CString& text = m_gridTexts[i];
    const int x = m_gridX[i];
    const int t = pDC->GetTextExtent(text, text.GetLength()).cy;
    // A row shorter than mark and text together lifts the text into it,
    // shortening the mark: the row below (the scroll bar) would hide it.
    const int top = std::max<int>(rcAxis.top + 1, std::min<int>(rcAxis.top + t / 2 + 2, rcAxis.bottom - t));
    pDC->FillSolidRect(x, rcAxis.top, 1, std::max(1, std::min(t / 2, top - rcAxis.top - 1)), crText);
    CRect rc(x - w9 / 2, top, plot.right, top + t);
    pDC->DrawText(text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
}

// ---- the level-based time-axis labels

CString CTAObj::FormatTimeLabel(const ZephHistData& bar, BOOL bFull, int nLevel) {
  // For date 20240305 and time 93000, level 0 gives "2024/03", level 1 "3/05", and levels 2 to 6
  // "09:30", or "3/05  09:30" when bFull is set. Any other level gives an empty text.
  const int d = DateOf(bar), h = bar.time / 10000, m = bar.time / 100 % 100;
  CString text;
  if (nLevel == 0) {
    text.Format("%d/%02d", d / 10000, d / 100 % 100);
  } else if (nLevel == 1) {
    text.Format("%d/%02d", d / 100 % 100, d % 100);
  } else if (nLevel >= 2 && nLevel <= 6) {
    if (bFull)
      text.Format("%d/%02d  %02d:%02d", d / 100 % 100, d % 100, h, m);
    else
      text.Format("%02d:%02d", h, m);
  }
  return text;
}

// pCounts must hold 7 entries, indexed by label level: month changes, day changes, hours, minutes
// on a multiple of 30, 15 and 5, and single minutes.
void CTAObj::CountTimeBoundaries(int* pCounts) const {
  std::fill(pCounts, pCounts + 7, 0);
  if (!Bars()) return;
  static constexpr int kSteps[3] = {30, 15, 5};
  int prevDate = -1, lastHour = -1, lastMinute = -1;
  int lastStep[3] = {-1, -1, -1};
  for (int i = std::max(0, m_nFirst); i <= GetLast() && i < GetDataCount(); i++) {
    const ZephHistData& b = Bars()[i];
    if (b.date <= 0 || b.open <= 0 || b.high <= 0 || b.low <= 0 || b.close <= 0) continue;
    const int d = DateOf(b);
    if (d != prevDate) {
      pCounts[1]++;
      if (prevDate < 0 || d / 100 != prevDate / 100) pCounts[0]++;
      prevDate = d;
      // The first bar of a day counts as a day change only; its hour and minute are not counted or
      // remembered.
      continue;
    }
    if (b.time == -1) continue;
    const int h = b.time / 10000, m = b.time / 100 % 100;
    if (h != lastHour) pCounts[2]++, lastHour = h;
    // One bar can count for several steps: minute 30 adds to all three, minute 15 to the last two.
    // Comparing with lastStep keeps further bars of the same minute from counting again.
    for (int s = 0; s < 3; s++)
      if (m % kSteps[s] == 0 && m != lastStep[s]) pCounts[3 + s]++, lastStep[s] = m;
    if (m != lastMinute) pCounts[6]++, lastMinute = m;
  }
}

BOOL CTAObj::CalcTimeAxisLabels(CDC* pDC, CStockKey*, CModeData*, const CRect& rcChart, const CRect& rcTimeAxis,
                                int nMargin, BOOL bChooseLevel, CFont* pFont) {
  m_timeLabels.clear();
  if (!Bars() || !pDC) return FALSE;
  CRect inner = rcChart;
  inner.DeflateRect(1, 0);
  const CRect plot = GetPlotRect(inner, nMargin);
  const int first = m_nFirst, last = GetLast();
  // The level is kept between calls unless the caller asks for a new choice or none has been made
  // yet, so the label style stays steady.
  if (bChooseLevel || m_nTimeLabelLevel < 0) {
    int counts[7];
    CountTimeBoundaries(counts);
    m_nTimeLabelLevel = IsIntradayFrequency(m_nFreq) ? 6 : 1;
    // The coarsest level with at least three boundaries wins. Counts of 1, 2 and 9 for levels 0, 1
    // and 2 select level 2; if none reaches three, the default set above stands.
    for (int level = 0; level < 7; level++)
      if (counts[level] > 2) {
        m_nTimeLabelLevel = level;
        break;
      }
  }
  const int level = m_nTimeLabelLevel;
  CDCFontGuard font(pDC, pFont);
  const int w9 = pDC->GetTextExtent("9", 1).cx;
  // These hold the last boundary reached, even if its label found no room, so a crowded-out
  // boundary is not tried again on the next bar.
  int markDate = -1, markTime = -1, prevWidth = 0;
  const int step = level == 4 ? 15 : 5;
  for (int i = first; i <= last && i < m_pBars->GetSize(); i++) {
    if (i >= GetDataCount()) break;
    const ZephHistData& b = Bars()[i];
    if (!Dates(b)) continue;
    const int d = DateOf(b), t = b.time, m = t / 100 % 100;
    bool due = false, day = false;
    switch (level) {
      case 0: due = markDate < 0 || d / 100 != markDate / 100; break;
      case 1: due = markDate < 0 || d % 100 != markDate % 100; break;
      case 2:
        if (d != markDate) day = true;
        else due = t / 10000 != markTime / 10000;
        break;
      case 3:
        // A new day's bar with time 0 gets a clock label instead, and markDate stays as it was, so
        // the next bar with a nonzero time still brings the day label.
        if (d != markDate && t != 0) day = true;
        else due = m % 30 == 0;
        break;
      case 4:
      case 5:
        if (d != markDate) day = true;
        else due = m % step == 0 && m != markTime / 100 % 100;
        break;
      case 6:
        if (d != markDate) day = true;
        else due = m != markTime / 100 % 100;
        break;
      default: break;
    }
    if (!due && !day) continue;
    if (day) {
      // A day label also shows the clock, so both values are taken; otherwise the next bar in the
      // same hour or minute could count as due again.
      markDate = d;
      markTime = t;
    } else if (level <= 1) {
      markDate = d;
    } else {
      markTime = t;
    }
    const int x = MapBarToX(plot, i, first, last);
    const CString text = FormatTimeLabel(b, day || m_timeLabels.empty(), level);
    const int w = TextWidth(pDC, text);
    // The first label that would cross the axis's right edge ends the layout; those already placed
    // are kept.
    if (x + w > rcTimeAxis.right) return TRUE;
    // A gap of more than one digit's width is required. After a label at 100 that is 30 wide, with
    // w9 = 6, the next may start at 137.
    if (m_timeLabels.empty() || m_timeLabels.back().x + w9 + prevWidth < x) {
      m_timeLabels.push_back({x, text, day});
      prevWidth = w;
    } else if (day && !m_timeLabels.back().bDay) {
      // A day change takes the place of the clock label it runs into.
      m_timeLabels.back() = {x, text, day};
      // The width must follow the label now at the back, or the next gap would be measured against
      // the replaced text.
      prevWidth = w;
    }
  }
  return TRUE;
}

// ---- titles

std::vector<CTAObj::TitleSlot> CTAObj::LayoutMainTitles(CDC* pDC, const CRect& rcChart, CFont* pFont,
                                                        CRect* pUsed) const {
  std::vector<TitleSlot> slots;
  pUsed->SetRectEmpty();
  if (!pDC || GetDataCount() == 0) return slots;
  CDCFontGuard font(pDC, pFont);
  const CSize sz9 = pDC->GetTextExtent("9", 1);
  const int W = sz9.cx, H = sz9.cy;
  CRect base = rcChart;
  base.DeflateRect(2, 2);
  CRect row(base.left, base.top, base.right, base.top + H);
  int rows = 0;
  CRect prev;
  BOOL fit = FALSE;
  for (size_t i = 0; i < m_main.size(); i++) {
    const auto& sp = m_main[i];
    if (!sp) continue;
    const int id = sp->GetID();
    // The first title keeps the top left position whatever its id. Later ones continue the row
    // after a gap of two digits or open a new row, depending on their id range; other ids leave
    // the row as it is.
    if (!slots.empty()) {
      if (id >= 3001 && id <= 3006) {
        row.left = prev.right + 2 * W;
      } else if (id >= 3007 && id <= 3011) {
        rows++;
        // Rows are H + 2 apart: with H = 12 and base.top = 2, the second row runs from 16 to 28.
        row = CRect(base.left, base.top + (H + 2) * rows, base.right, base.top + (H + 2) * rows + H);
      }
    }
    // Set by the first row that ends inside the chart, and kept.
    if (row.bottom < rcChart.bottom) fit = TRUE;
    const CString title = sp->GetTitle(this);
    CRect used(row.left, row.top, std::min(row.right, static_cast<LONG>(row.left + TextWidth(pDC, title))), row.bottom);
    // The slot stores the index into m_main, which differs from the slot's own position once a
    // null entry has been skipped.
    slots.push_back({used, static_cast<int>(i), fit});
    prev = used;
    // UnionRect ignores an empty rectangle, so the first title replaces the cleared start value
    // and a title without text adds nothing.
    pUsed->UnionRect(pUsed, used);
  }
  return slots;
}

BOOL CTAObj::CalcMainTitleRect(CDC* pDC, CStockKey* pKey, CModeData*, const CRect& rcChart, int, int, CRect* pRect,
                               CFont* pFont) {
  if (!pDC || !pKey || !pRect || GetDataCount() == 0) return FALSE;
  CRect used;
  LayoutMainTitles(pDC, rcChart, pFont, &used);
  // The caller's rectangle is an input too: the result covers it and the titles, so it must be set
  // before the call.
  CRect out = *pRect;
  out.UnionRect(out, used);
  m_rcTitle[0] = *pRect = out;
  return TRUE;
}

BOOL CTAObj::CalcSubChartTATitleRect(CDC* pDC, CStockKey* pKey, CModeData*, const CRect& rcChart, int k, int, int,
                                     CRect* pOut, CFont* pFont0, CFont* pFont1) {
  // Pane 0 belongs to the main chart, so sub charts start at k = 1 and their indicator is looked
  // up at k - 1.
  if (!pDC || !pKey || !pOut || k < 1 || k >= kPanes || !pFont0 || !pFont1) return FALSE;
  int h = 0;
  for (CFont* pFont : {pFont0, pFont1}) {
    CDCFontGuard font(pDC, pFont);
    // The taller of the two fonts sets the row height, measured on a full-height CJK character, so
    // the height does not depend on the title's text.
    h = std::max(h, static_cast<int>(pDC->GetTextExtent(CString("國")).cy));
  }
  CRect title = rcChart;
  title.DeflateRect(2, 2);
  title.bottom = title.top + h;
  CTAChartStepTimer timer(pKey);
  const CTAIndicator* pInd = GetSubIndicator(k - 1);
  if (!pInd) {
    pOut->SetRectEmpty();
  } else {
    // Each step of 2 ms or more is logged with the pane and the indicator's name.
    CString name = pInd->GetName();
    // The name ends up inside a text that is itself a format string. Doubling its percent signs
    // keeps them from being read as placeholders when that text is formatted.
    name.Replace("%", "%%");
    const auto line = [&](LPCSTR lpszStep) {
      CString text;
      // This pass fills in the pane, name and step, and turns %%s and %%d into %s and %d, left for
      // a later pass.
      text.Format("[%%s]TAObj CalcSubChartTATitleRect%d(%s)%s over elapse([%%d]millisecs)!", k - 1,
                  static_cast<LPCSTR>(name), lpszStep);
      return text;
    };
    timer.Check(1, line(" GetFitHistData"));
    // The line the title takes, cut at the chart's right.
    CDCFontGuard font(pDC, pFont1);
    // The width comes from pFont1 alone, although the height allows for both fonts.
    const int w = TextWidth(pDC, pInd->GetTitle(this));
    *pOut = CRect(title.left, title.top, std::min(title.right, static_cast<LONG>(title.left + w)), title.bottom);
    timer.Check(1, line(""));
  }
  // Stored in both branches, so a pane without an indicator overwrites its old title rectangle
  // with an empty one.
  m_rcTitle[k] = *pOut;
  return TRUE;
}
