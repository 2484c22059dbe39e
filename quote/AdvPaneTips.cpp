// The statistics chart pane's tool tips: which point or bar lies under the
// mouse, as a tool id (base + index: 100/200/300 the snapshot chart's first
// line, bars or second line and both; 10000/20000/30000 the day chart's;
// 40000/50000 the minute chart's two lines), and the text of an id.
#include <algorithm>
#include <cmath>

#include "AdvPaneWnd.h"
#include "MarketModeData.h"

namespace {

CString Str(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// The extra 1 is there because a CRect excludes its right and bottom edge: a half of 1 around x =
// 10 covers the pixels 9, 10 and 11.
CRect Box(CPoint c, int half) { return CRect(c.x - half, c.y - half, c.x + half + 1, c.y + half + 1); }

}  // namespace

// Each corner of the box gets the sign of its side of the line. A sum of 4 or -4 means that all
// four lie on one side and the line misses the box. The bounding rectangles must meet as well,
// since the endless line may cross the box beyond the segment's ends.
BOOL CAdvPaneWnd::SegmentHits(int x1, int y1, int x2, int y2, const RECT& box) {
  const POINT corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
  int sum = 0;
  for (const POINT& c : corners) {
    // Widened to 64 bits before multiplying, so large coordinates cannot overflow the products.
    const long long v = static_cast<long long>(c.x - x1) * (y2 - y1) - static_cast<long long>(c.y - y1) * (x2 - x1);
    sum += v > 0 ? 1 : v < 0 ? -1 : 0;
  }
  // A level or upright segment would make an empty rectangle, and IntersectRect reports no overlap
  // for an empty one; the extra 1 gives it a thickness.
  const CRect bounds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
  CRect meet;
  if (sum != 4 && sum != -4 && meet.IntersectRect(&bounds, &box)) return TRUE;
  // This also accepts an upright segment lying exactly on the right edge of the box, which the
  // rectangle test excludes, if the middle of the box is within its height.
  if (x1 == x2 && x1 >= box.left && x1 <= box.right) {
    const int mid = (box.top + box.bottom) / 2;
    return mid >= std::min(y1, y2) && mid <= std::max(y1, y2);
  }
  return FALSE;
}

// Places a day point by the time in its own list, between the start and the end of the session, so
// gaps in the data remain gaps on the chart. Without a key or a known kind the answer is (-1, -1).
CPoint CAdvPaneWnd::DayPoint(int nWhich, int i, const CRect& band) const {
  int a, b, c, d;
  const int kind = const_cast<CAdvPaneWnd*>(this)->AdvID();
  if (!m_pIndexKey || !SeriesOfKind(kind, &a, &b, &c, &d, nullptr)) return CPoint(-1, -1);
  const int t = m_pIndexKey->GetTickField(nWhich == 0 ? a : b, i, 47);
  const int x = XOfValue(t, GetSessionSeconds(TRUE, FALSE), GetSessionSeconds(FALSE, TRUE), m_rcDayChart);
  const double v = nWhich == 0 ? GetDayValue1(i) : GetDayValue2(i);
  return CPoint(x, YOfValue(v, m_dDayMin, m_dDayMax, band));
}

// A line's points (day chart: by time; snapshot chart: by slot) against the
// mouse's 3 x 3 box, newest first; segments count too where asked.
int CAdvPaneWnd::HitLine(CPoint pt, int nWhich, BOOL bSegments, CRect* pHit) const {
  // nWhich 0 and 1 are the day chart's two lines, 2 and 3 those of the snapshot chart.
  const BOOL snap = nWhich >= 2;
  const CRect& area = snap ? m_rcSnapChart : m_rcDayChart;
  CRect band = area;
  auto* self = const_cast<CAdvPaneWnd*>(this);
  CAdvModeData* p = self->GetSettings();
  if (!p || area.IsRectEmpty()) return -1;
  // Without overlap the line of kind 1 has the upper two thirds and the turnover bars the lower
  // third: an area 300 high leaves 200 for the line.
  if (p->GetAdvID() == 1 && !p->GetOverlap()) band.bottom = area.bottom - area.Height() / 3;
  const CRect hit = Box(pt, 1);
  // The store may hold more records than the chart has slots, and those beyond the last slot
  // cannot be hit.
  const int count = snap ? std::min(m_nSnapCount, m_nSnapSlots) : m_nDayCount;
  auto At = [&](int i) {
    if (!snap) return DayPoint(nWhich, i, band);
    const double v = nWhich == 2 ? GetSnapValue1(i) : GetSnapValue2(i);
    return CPoint(XOfValue(i, 0, m_nSnapSlots, area), YOfValue(v, m_dSnapMin, m_dSnapMax, band));
  };
  auto Value = [&](int i) {
    return nWhich == 0 ? GetDayValue1(i) : nWhich == 1 ? GetDayValue2(i) : nWhich == 2 ? GetSnapValue1(i) : GetSnapValue2(i);
  };
  // Going backwards lets the newer point win where two lie under the mouse.
  for (int i = count - 1; i >= 0; i--) {
    const double v = Value(i);
    if (v == 0 || v == kMissing) continue;
    const CPoint c = At(i);
    CRect meet, own = Box(c, 1);
    if (meet.IntersectRect(&own, &hit)) {
      if (pHit) *pHit = own;
      return i;
    }
    // A segment needs a real point at both ends. A hit on it counts for the later one, so the
    // piece between points 4 and 5 answers 5.
    if (bSegments && i > 0 && Value(i - 1) != kMissing && Value(i - 1) != 0) {
      const CPoint q = At(i - 1);
      if (SegmentHits(q.x, q.y, c.x, c.y, hit)) {
        if (pHit) *pHit = hit;
        return i;
      }
    }
  }
  return -1;
}

// Kind 1's turnover bars: from the middle between neighbours, down from the value.
int CAdvPaneWnd::HitBars(CPoint pt, BOOL bSnapshot, CRect* pHit) const {
  const CRect& area = bSnapshot ? m_rcSnapChart : m_rcDayChart;
  if (area.IsRectEmpty()) return -1;
  CRect volBand = area;
  volBand.top = area.bottom - area.Height() / 3;
  const int count = bSnapshot ? std::min(m_nSnapCount, m_nSnapSlots) : m_nDayCount;
  auto X = [&](int i) { return bSnapshot ? XOfValue(i, 0, m_nSnapSlots, area) : DayPoint(1, i, area).x; };
  for (int i = 0; i < count; i++) {
    const double v = bSnapshot ? GetSnapValue2(i) : GetDayValue2(i);
    if (v == kMissing || v <= 0) continue;
    const int x = X(i);
    // Each bar reaches halfway to its neighbours, which leaves no gap for the mouse between
    // adjacent bars: centres at 10, 20 and 30 give the middle bar 15 to 25. The first bar starts
    // at the chart's edge, and the last one ends just past its centre.
    const int left = i == 0 ? area.left : (X(i - 1) + x) / 2;
    const int right = i + 1 < count ? (x + X(i + 1)) / 2 + 1 : x + 2;
    const CRect bar(left, YOfValue(v, 0, bSnapshot ? m_dSnapVolMax : m_dDayVolMax, volBand), right, area.bottom);
    if (bar.PtInRect(pt)) {
      if (pHit) *pHit = bar;
      return i;
    }
  }
  return -1;
}

int CAdvPaneWnd::HitMinuteLine(CPoint pt, int nWhich, CRect* pHit) const {
  CRect band = m_rcDayChart;
  band.bottom = m_rcDayChart.bottom - m_rcDayChart.Height() / 3;
  // Minute points are spaced by row number, and N points have N - 1 steps between them. At least 1
  // is kept so that the scale never has zero width.
  const int points = std::max(GetSessionPoints() - 1, 1);
  const CRect hit = Box(pt, 1);
  // The count and the bar list are set separately, so the smaller one bounds the index.
  const int n = std::min(m_nDayCount, static_cast<int>(m_minuteBars.size()));
  auto At = [&](int j) {
    const CAdvMinuteBar& bar = m_minuteBars[static_cast<size_t>(j)];
    return CPoint(XOfValue(j, 0, points, m_rcDayChart), YOfValue(nWhich == 0 ? bar.close : bar.close2, m_dDayMin, m_dDayMax, band));
  };
  for (int j = n - 1; j >= 0; j--) {
    const CPoint c = At(j);
    // A minute point has a 5 x 5 box, larger than that of the other lines, but the rectangle
    // handed back is the small one around the mouse.
    CRect meet, own = Box(c, 2);
    if (meet.IntersectRect(&own, &hit) || (j > 0 && SegmentHits(At(j - 1).x, At(j - 1).y, c.x, c.y, hit))) {
      if (pHit) *pHit = hit;
      return j;
    }
  }
  return -1;
}

int CAdvPaneWnd::HitMinuteBars(CPoint pt, CRect* pHit) const {
  CRect volBand = m_rcDayChart;
  volBand.top = m_rcDayChart.bottom - m_rcDayChart.Height() / 3;
  const int points = std::max(GetSessionPoints() - 1, 1);
  const int n = std::min(m_nDayCount, static_cast<int>(m_minuteBars.size()));
  auto X = [&](int j) { return XOfValue(j, 0, points, m_rcDayChart); };
  for (int j = 0; j < n; j++) {
    const int x = X(j);
    const int left = j == 0 ? m_rcDayChart.left : (X(j - 1) + x) / 2;
    // The place of the next minute is computed from its number alone, so the last bar can also
    // extend halfway towards a minute that has no data yet.
    const int right = (x + X(j + 1)) / 2 + 1;
    const CRect bar(left, YOfValue(m_minuteBars[static_cast<size_t>(j)].amount, 0, m_dDayVolMax, volBand), right,
                    m_rcDayChart.bottom);
    if (bar.PtInRect(pt)) {
      if (pHit) *pHit = bar;
      return j;
    }
  }
  return -1;
}

int CAdvPaneWnd::ToolIdAt(CPoint pt, CRect* pHit) const {
  auto* self = const_cast<CAdvPaneWnd*>(this);
  CAdvModeData* p = self->GetSettings();
  if (!p) return -1;
  const int kind = p->GetAdvID();
  CRect r, rb;
  const BOOL day = m_rcDayChart.PtInRect(pt), snap = !day && m_rcSnapChart.PtInRect(pt);
  int base = 0, index = -1;
  // Hits add up in base, while index keeps the last one: snapshot line and bar 5 give 100 + 200 +
  // 5 = 305. rc is a reference, so it shows what the hit test wrote to r during the same call.
  auto Add = [&](int i, int b, const CRect& rc) {
    if (i < 0) return;
    index = i;
    base += b;
    if (pHit) *pHit = rc;
  };
  if (kind >= 11) {
    if (!day) return -1;
    // The two lines count together only on the same bar. If they are hit on different bars neither
    // is taken, and the volume bars alone decide.
    const int a = HitMinuteLine(pt, 0, &r), b = HitMinuteLine(pt, 1, &rb);
    if (a >= 0 && b >= 0 && a == b) Add(a, 40000, r);
    else if (b >= 0 && a < 0) Add(b, 50000, rb);
    else if (a >= 0 && b < 0) Add(a, 10000, r);
    Add(HitMinuteBars(pt, &r), 20000, r);
  } else if (kind >= 2 && kind <= 6) {
    if (day) {
      Add(HitLine(pt, 0, FALSE, &r), 10000, r);
      Add(HitLine(pt, 1, FALSE, &r), 20000, r);
    } else if (snap) {
      Add(HitLine(pt, 2, TRUE, &r), 100, r);
      Add(HitLine(pt, 3, TRUE, &r), 200, r);
    }
  } else if (day) {
    Add(HitLine(pt, 0, TRUE, &r), 10000, r);
    if (kind == 1) Add(HitBars(pt, FALSE, &r), 20000, r);
  } else if (snap) {
    Add(HitLine(pt, 2, FALSE, &r), 100, r);
    if (kind == 1) Add(HitBars(pt, TRUE, &r), 200, r);
  }
  return index < 0 ? -1 : base + index;
}

// The name, time and value of one day point (which 0, 1; 2 the minute chart's second line).
BOOL CAdvPaneWnd::DayTipText(int index, int nWhich, CString& out) const {
  auto* self = const_cast<CAdvPaneWnd*>(this);
  CAdvModeData* p = self->GetSettings();
  int a, b, c, d;
  if (!p || !m_pIndexKey || !SeriesOfKind(p->GetAdvID(), &a, &b, &c, &d, nullptr) || index < 0) return FALSE;
  const int kind = p->GetAdvID();
  CString when;
  double v;
  if (kind >= 11) {
    if (index >= static_cast<int>(m_minuteBars.size())) return FALSE;
    const CAdvMinuteBar& bar = m_minuteBars[static_cast<size_t>(index)];
    when = bar.FormatTime();
    v = nWhich == 0 ? bar.close : nWhich == 1 ? bar.amount : bar.close2;
  } else {
    if (index >= m_nDayCount) return FALSE;
    // The time is taken from the first list even for the second line, so both values of an index
    // show the same time.
    m_pIndexKey->GetTickFieldString(a, index, 47, when);
    v = nWhich == 0 ? GetDayValue1(index) : GetDayValue2(index);
  }
  // The name strings follow one another by kind: 44005 belongs to kind 1 and 44014 to kind 10.
  // Some cases below replace the name.
  CString name = Str(44004 + static_cast<UINT>(kind)), label, unit, format = " %.2f";
  switch (kind) {
    case 1:
      if (nWhich == 1) name = Str(47261);
      break;
    case 2:
    case 6:
      label = Str(nWhich == 0 ? 40550 : 40551);
      format = " %.2f%%";
      break;
    case 3:
    case 4:
    case 5:
      label = Str(nWhich == 0 ? 40552 : 40553);
      format = " %.2f%%";
      break;
    case 7:
    case 8:
      // Shown in units of ten thousand. The tiny addition lifts a value that lies a hair under a
      // rounding step, so binary fractions do not print one digit too low.
      v = v * 0.0001 + 1e-8;
      unit = Str(39111);
      break;
    case 9:
    case 10:
      format = " %.0f";
      unit = Str(39111);
      break;
    case 11:
      name = Str(nWhich == 0 ? 44017 : nWhich == 1 ? 44019 : 44015);
      break;
    case 12:
      name = Str(nWhich == 0 ? 44018 : nWhich == 1 ? 44020 : 44016);
      break;
    default:
      break;
  }
  // A value that is absent or not positive has no tip. out is left untouched in that case, which
  // TipTextOfId relies on when it makes two calls with one string.
  if (!(v > 0) || v == kMissing) return FALSE;
  CString value;
  value.Format(format, v);
  if (kind >= 11 && nWhich == 1) value += Str(39111);
  // The percentage kinds put a label before the value, the others a unit after it. TrimRight
  // removes the blank left by an empty unit.
  out = label.IsEmpty() ? name + " " + when + " " + value + " " + unit : name + " " + when + " " + label + " " + value;
  out.TrimRight();
  return TRUE;
}

// Uses HitLine's numbering, 2 for the first value and 3 for the second. Times and values come from
// the pane's own copy, so the shared store may change without affecting a tip.
BOOL CAdvPaneWnd::SnapTipText(int index, int nWhich, CString& out) const {
  auto* self = const_cast<CAdvPaneWnd*>(this);
  CAdvModeData* p = self->GetSettings();
  if (!p || index < 0 || index >= m_nSnapCount) return FALSE;
  const int kind = p->GetAdvID();
  double v = nWhich == 2 ? GetSnapValue1(index) : GetSnapValue2(index);
  const int t = GetSnapTime(index);
  CString when;
  when.Format("%.2d:%.2d:%.2d", t / 3600, t / 60 % 60, t % 60);
  CString name = Str(44004 + static_cast<UINT>(kind)), label, unit, format = " %.2f";
  // The turnover of kind 1 lies unscaled in the snapshots, unlike on the day chart, so it is
  // scaled here: 1234567 shows as 123.4567.
  if (kind == 1 && nWhich == 3) {
    v = v * 0.0001 + 1e-8;
    format = " %.4f";
    name = Str(47261);
  } else if (kind >= 2 && kind <= 6) {
    const BOOL first = nWhich == 2;
    label = Str(kind == 2 || kind == 6 ? (first ? 40550 : 40551) : (first ? 40552 : 40553));
    format = " %.2f%%";
  } else if (kind == 7 || kind == 8) {
    v = v * 0.0001 + 1e-8;
    unit = Str(39111);
  } else if (kind == 9 || kind == 10) {
    format = " %.0f";
    unit = Str(39111);
  }
  if (!(v > 0) || v == kMissing) return FALSE;
  CString value;
  value.Format(format, v);
  out = label.IsEmpty() ? name + " " + when + " " + value + " " + unit : name + " " + when + " " + label + " " + value;
  out.TrimRight();
  return TRUE;
}

// The reverse of ToolIdAt: the range gives the line or bar, the rest is the index, so 20013 is day
// bar 13. An id outside the ranges, such as -1, gives an empty text and thus no tip.
CString CAdvPaneWnd::TipTextOfId(int id) const {
  CString text, second;
  if (id >= 100 && id < 200) {
    SnapTipText(id - 100, 2, text);
  } else if (id >= 200 && id < 300) {
    SnapTipText(id - 200, 3, text);
  } else if (id >= 300 && id < 400) {
    SnapTipText(id - 300, 2, text);
    SnapTipText(id - 300, 3, text);  // the second replaces the first when it has one
  } else if (id >= 10000 && id < 20000) {
    DayTipText(id - 10000, 0, text);
  } else if (id >= 20000 && id < 30000) {
    DayTipText(id - 20000, 1, text);
  } else if (id >= 30000 && id < 40000) {
    DayTipText(id - 30000, 0, text);
    DayTipText(id - 30000, 1, text);
  } else if (id >= 40000 && id < 50000) {
    // One line of text for each of the two lines. If only the first has a value, text already
    // holds it and is shown alone.
    if (DayTipText(id - 40000, 0, text) && DayTipText(id - 40000, 2, second)) {
      CString both;
      both.Format("%s \r\n%s", LPCSTR(text), LPCSTR(second));
      text = both;
    }
  } else if (id >= 50000 && id < 60000) {
    DayTipText(id - 50000, 2, text);
  }
  return text;
}

CString CAdvPaneWnd::TipTextAt(CPoint pt) const { return TipTextOfId(ToolIdAt(pt, nullptr)); }
