// The statistics chart pane's scales and drawing: the pixel mappings, the
// initial ranges, the grids of 1, 3, 5 or 11 lines, the margins, the frames,
// lines and bars of both charts, the title strip and the tool-tip texts.
#include <algorithm>
#include <cmath>

#include "AdvPaneWnd.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "MarketModeData.h"

namespace {

// INT_MIN marks a field with no value, and the Last lambda in InitRanges returns it for an empty
// list. Test with Has() before scaling or comparing, since as a number it would pass for a huge
// negative price.
constexpr int kNoValue = static_cast<int>(0x80000000);
BOOL Has(int v) { return v != kNoValue; }
double Whole(double v) { return std::trunc(v); }
// Truncates toward zero, so the grid loops can use the integer % operator on ranges that are held
// as doubles.
long long WholeLL(double v) { return static_cast<long long>(std::trunc(v)); }
CString Fmt(LPCSTR f, double v) {
  CString s;
  s.Format(f, v);
  return s;
}
CString FmtInt(LPCSTR f, int v) {
  CString s;
  s.Format(f, v);
  return s;
}
CString Str(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

}  // namespace

// ---- mappings

int CAdvPaneWnd::XOfValue(int v, int lo, int hi, const RECT& r) {
  // The pixel just inside the left border stands for lo, and hi lands two pixels short of R. With
  // left 0, right 203, lo 0 and hi 199, the value 100 maps to 199 * 100 / 199 + 1 = 101. There is
  // no clamping, so a value outside lo..hi gives an x outside the rectangle.
  const int L = r.left + 1, R = r.right - 1;
  // An empty range would divide by zero below; such points collapse onto the left edge instead.
  if (hi == lo) return L;
  return static_cast<int>(std::trunc(static_cast<double>((R - L - 2) * (v - lo)) / (hi - lo))) + L;
}

// Pixels grow downward, so the larger value gets the smaller y. With top 0, bottom 100 and a range
// of 0 to 200, the value 50 gives 101 - 100 * 50 / 200 = 76. Values beyond the range are pinned
// one pixel inside the border, so a line that leaves the scale runs along the edge instead of
// crossing the frame.
int CAdvPaneWnd::YOfValue(double v, double dMin, double dMax, const RECT& r) {
  if (dMax == dMin) return r.bottom - 1;
  int y = static_cast<int>(std::trunc((r.bottom + 1) - (r.bottom - r.top) * (v - dMin) / (dMax - dMin)));
  if (y >= r.bottom) y = r.bottom - 1;
  if (y <= r.top) y = r.top + 1;
  return y;
}

// A trade time packs start and end as HHMM pairs in one integer. 9001530 gives 900 and 1530, so
// the start is 32400 seconds after midnight and the end 55800. bEnd adds 300 seconds, which leaves
// room at the right of the day chart; bStart selects the first half of the number.
int CAdvPaneWnd::GetSessionSeconds(BOOL bStart, BOOL bEnd) const {
  if (!m_pIndexKey) return 0;
  int t = m_pIndexKey->GetTradeTime(0);
  const int kind = const_cast<CAdvPaneWnd*>(this)->AdvID();
  // Two sessions are joined into one span, the start of the first and the end of the second:
  // 9301130 and 13001500 become 9301500.
  if (kind == 11 || kind == 12) t = (m_pIndexKey->GetTradeTime(1) % 10000) + (m_pIndexKey->GetTradeTime(0) / 10000) * 10000;
  const int hhmm = bStart ? t / 10000 : t % 10000;
  return (hhmm / 100) * 3600 + (hhmm % 100) * 60 + (bEnd ? 300 : 0);
}

// Kinds 11 and 12 have one point per minute over both sessions, the others four per minute of
// session 0. The extra point counts both ends: 9301130 and 13001500 give 120 + 120 + 1 = 241, and
// 9001530 gives 390 * 4 + 1 = 1561.
int CAdvPaneWnd::GetSessionPoints() const {
  if (!m_pIndexKey) return 0;
  auto Minutes = [](int t) {
    const int s = t / 10000, e = t % 10000;
    return (e / 100 - s / 100) * 60 + e % 100 - s % 100;
  };
  const int kind = const_cast<CAdvPaneWnd*>(this)->AdvID();
  if (kind == 11 || kind == 12) return Minutes(m_pIndexKey->GetTradeTime(0)) + Minutes(m_pIndexKey->GetTradeTime(1)) + 1;
  return Minutes(m_pIndexKey->GetTradeTime(0)) * 4 + 1;
}

// ---- ranges and grids

void CAdvPaneWnd::InitRanges(int nKind, BOOL bDayRange, BOOL bSnapRange) {
  // Sets starting scales from the reference price or the newest record, with fixed fallbacks while
  // the lists are empty. CalcSnapGrid and CalcDayGrid later round and widen these limits, so they
  // need not be even numbers here.
  int a, b, c, d;
  if (!SeriesOfKind(nKind, &a, &b, &c, &d, nullptr) || !m_pIndexKey) return;
  const int n = m_pIndexKey->GetTickCurrentIndex(a);
  // Reads the newest record of list a. The n > 0 test keeps the index from becoming -1.
  auto Last = [&](int field) { return n > 0 ? m_pIndexKey->GetTickField(a, n - 1, field) : kNoValue; };
  const int r = IndexRef();
  auto Snap = [this](double ref, double lo, double hi) {
    m_dSnapRef = ref;
    m_dSnapMin = lo;
    m_dSnapMax = hi;
  };
  auto Day = [this](double ref, double lo, double hi) {
    m_dDayRef = ref;
    m_dDayMin = lo;
    m_dDayMax = hi;
  };
  switch (nKind) {
    case 1:
      if (bDayRange) {
        m_dDayRef = r * PriceScale();
        // The reference keeps its fraction, but the limits are built from the whole part. For q =
        // 2500 the day range runs from 2450 to 2550.
        const int q = r / PriceBase();
        m_dDayMin = q - q * 0.02;
        m_dDayMax = q + q * 0.02;
      }
      if (n == 0) {
        // Without a reference price the scale would be centred on 0 with no height, so 100 within
        // 0 to 200 takes its place. The snapshot range below is then derived from that day
        // reference, which is why this test comes first.
        if (m_dDayRef == 0) {
          Day(100, 0, 200);
        }
        if (bSnapRange) {
          Snap(m_dDayRef, m_dDayRef - m_dDayRef * 0.0005, m_dDayRef * 1.0005);
        }
      } else if (bSnapRange && Has(Last(48))) {
        // Once prices exist, the snapshot chart centres on the last one with a margin of 0.03%:
        // 2000 gives 1999.4 to 2000.6. If the last record lacks field 48, the earlier snapshot
        // range stays as it was.
        const int v = Last(48);
        m_dSnapRef = v * PriceScale();
        const int q = v / PriceBase();
        m_dSnapMin = q - q * 0.0003;
        m_dSnapMax = q + q * 0.0003;
      }
      break;
    case 7:
    case 8: {
      if (n == 0) {
        if (bSnapRange) {
          Snap(5000, 0, 10000);
        }
        if (bDayRange) {
          m_dDayMin = 0;
          m_dDayMax = 10000;
        }
      } else if (bSnapRange) {
        const int v = Last(nKind == 7 ? 73 : 75);
        // A missing value becomes 0, which makes both limits 0 as well; CalcSnapGrid opens the
        // range when it aligns the maximum, provided the pane has room for at least three lines.
        m_dSnapRef = Has(v) ? v : 0;
        m_dSnapMin = m_dSnapRef - m_dSnapRef * 0.0005;
        m_dSnapMax = m_dSnapRef + m_dSnapRef * 0.0005;
      }
      break;
    }
    case 9:
    case 10:
      // These kinds take their values from the statistics key, so its list c decides whether there
      // is data, not the index list counted in n.
      if (!m_pStatKey || m_pStatKey->GetTickCurrentIndex(c) == 0) {
        if (m_dDayRef == 0) {
          Day(100, 0, 200);
        }
        if (bSnapRange) {
          Snap(50, 0, 100);
        }
      } else if (bSnapRange) {
        const int nc = m_pStatKey->GetTickCurrentIndex(c);
        const int v = m_pStatKey->GetTickField(c, nc - 1, nKind == 9 ? 165 : 166);
        m_dSnapRef = Has(v) ? v : 0;
        // The margin depends on size. At 10 and above it is 10%, so 50 gives 45 to 55. Below 10
        // that would be less than one unit, so a fixed 1 is used and 4 gives 3 to 5. Zero gets 0
        // to 10, because a percentage of it has no height.
        if (m_dSnapRef == 0) {
          m_dSnapMin = 0;
          m_dSnapMax = 10;
        } else if (m_dSnapRef >= 10) {
          m_dSnapMin = m_dSnapRef - m_dSnapRef * 0.1;
          m_dSnapMax = m_dSnapRef * 1.1;
        } else {
          m_dSnapMin = m_dSnapRef - 1;
          m_dSnapMax = m_dSnapRef + 1;
        }
      }
      break;
    case 11:
    case 12: {
      // Both range flags are ignored here: the day range is reset on each call, to 1% either side
      // of the reference, or to the 100 fallback when the price is 0.
      const double v = r * PriceScale();
      if (v == 0) {
        Day(100, 0, 200);
      } else {
        Day(v, v - v * 0.01, v * 1.01);
      }
      break;
    }
    default:  // 2 to 6
      if (n == 0) {
        m_dDayMin = 0;
        m_dDayMax = 100;
      }
      // The day and snapshot ranges depend on different keys, so one can be reset while the other
      // already shows data.
      if (m_pStatKey && m_pStatKey->GetTickCurrentIndex(c) == 0) {
        m_dSnapRef = 1;
        ResetSnapRange();
      }
      break;
  }
}

int CAdvPaneWnd::GridLines(int nHeight, int nRowHeight) {
  // A row needs the font height plus two pixels. 100 pixels with a font height of 12 give 7 rows,
  // rounded down to 5 lines. The results above 0 are odd, so there is a middle line with (lines -
  // 1) / 2 intervals on either side, which the grid code relies on. Zero means too little room for
  // an axis.
  const int lines = nHeight / (nRowHeight + 2);
  if (lines < 2) return 0;
  return lines >= 11 ? 11 : lines >= 5 ? 5 : lines >= 3 ? 3 : 1;
}

// Besides returning the line count, this changes the member ranges so that the lines fall on round
// values. Drawing must therefore read m_dSnapMin and m_dSnapMax after this call. nAxis 2 aligns
// the price range, nAxis 1 the volume range. A height with no room for lines leaves the ranges
// untouched.
int CAdvPaneWnd::CalcSnapGrid(int nHeight, int nAxis) {
  const int lines = GridLines(nHeight, FontHeight(0));
  if (lines == 0) return 0;
  const int kind = AdvID();
  // Taken before rounding. A range wider than 1000 makes the line interval ten times coarser.
  const int scale = m_dSnapMax - m_dSnapMin > 1000 ? 10 : 1;
  m_dSnapMax = std::ceil(m_dSnapMax);
  m_dSnapMin = std::floor(m_dSnapMin);
  // Percent kinds need whole limits and nothing more.
  if (kind >= 2 && kind <= 6) return lines;
  if (kind > 10) return lines;
  long long c = WholeLL(m_dSnapRef);
  const int unit = m_dSnapMax > 10000 ? 5 : 2;
  if (nAxis == 2 && lines != 1) {
    // Rounds the centre up to a multiple of unit: 2001 with unit 2 becomes 2002. The second %
    // keeps the result right for a negative c, where C++ gives a negative remainder: -3 with unit
    // 5 becomes 0.
    if (c % unit) c += unit - ((c % unit) + unit) % unit;
    const int half = (lines - 1) / 2;
    // The smallest half range whose lines sit on multiples of unit * scale. With 5 lines, unit 2
    // and scale 1 it is 4.
    const long long step = static_cast<long long>(half) * unit * scale;
    // Lowers the minimum until its distance from the centre is a multiple of step, stopping at 0.
    // With centre 2002 and step 4, a minimum of 1999 drops to 1998. The guard counters bound these
    // loops, because adding 1 to a very large double may no longer change it.
    for (int guard = 0; step > 0 && (WholeLL(c - m_dSnapMin) % step) != 0 && m_dSnapMin > 0 && guard < 100000; guard++)
      m_dSnapMin -= 1;
    // The maximum is raised under four conditions in turn: at least one unit per interval, more
    // than 1 above the centre, at least one step, and a multiple of step. With centre 2002, step 4
    // and 5 lines, 2003 rises to 2004 and then 2006, so the lines read 1998, 2000, 2002, 2004 and
    // 2006.
    for (int guard = 0; (m_dSnapMax - c) / half < 1 && guard < 100000; guard++) m_dSnapMax += 1;
    for (int guard = 0; m_dSnapMax - c <= 1 && guard < 100000; guard++) m_dSnapMax += 1;
    for (int guard = 0; WholeLL(m_dSnapMax - c) < step && guard < 100000; guard++) m_dSnapMax += 1;
    for (int guard = 0; step > 0 && WholeLL(m_dSnapMax - c) % step != 0 && guard < 100000; guard++) m_dSnapMax += 1;
    // The price chart wants its reference on the middle line, so the two sides are made equal
    // after both have been aligned.
    if (kind == 1) CenterSnapRange(static_cast<int>(c));
  } else if (nAxis == 1) {
    // The volume axis starts from m_dSnapVolMin and only its top moves. With 5 lines and a maximum
    // of 87 the step is 5 * 4 * 1 = 20 and the top becomes 100. From a range of 100 up, the step
    // is 500 per interval, so 4300 becomes 6000.
    const bool big = m_dSnapVolMax - m_dSnapVolMin >= 100;
    const int base = big ? 50 : 5, u = big ? 10 : 1;
    m_dSnapVolMax = std::ceil(m_dSnapVolMax);
    if (lines != 1) {
      const long long step = static_cast<long long>(base) * (lines - 1) * u;
      for (int guard = 0; (WholeLL(m_dSnapVolMax) < step || WholeLL(m_dSnapVolMax) % step != 0) && guard < 10000000;
           guard++)
        m_dSnapVolMax += 1;
    }
  }
  return lines;
}

void CAdvPaneWnd::CenterSnapRange(int c) {
  // Widens the shorter side to match the longer: around 2002, limits of 1998 and 2010 become 1994
  // and 2010. A minimum of exactly 0 is kept, so the scale then stays uneven. Neither side
  // shrinks, so no visible value is lost.
  const long long below = WholeLL(c - m_dSnapMin), above = WholeLL(m_dSnapMax - c);
  if (below < above && m_dSnapMin != 0) m_dSnapMin = static_cast<double>(c - above);
  else if (above < below) m_dSnapMax = static_cast<double>(c + below);
}

int CAdvPaneWnd::CalcDayGrid(int nHeight, int nAxis) {
  const int lines = GridLines(nHeight, FontHeight(0));
  if (lines == 0) return 0;
  const int kind = AdvID();
  const int scale = m_dDayMax - m_dDayMin > 1000 ? 10 : 1;
  if (m_dDayMax - Whole(m_dDayMax) > 0) m_dDayMax = std::ceil(m_dDayMax);
  if (m_dDayMin - Whole(m_dDayMin) > 0) m_dDayMin = std::ceil(m_dDayMin);
  // Percent kinds show the full 0 to 100 on the day chart whatever the data says.
  if (kind >= 2 && kind <= 6) {
    m_dDayMax = 100;
    m_dDayMin = 0;
    return lines;
  }
  const int unit = kind >= 11 ? 1 : m_dDayMax > 10000 ? 5 : 2;
  if (nAxis == 2) {
    if (kind >= 11) {
      // Without a valid reference price no percentage can be formed; the early return then leaves
      // the day range and m_nMinutePercent as they were.
      const int ref = m_pIndexKey && m_pIndexKey->IsQuoteValid() ? IndexRef() / PriceBase() : 0;
      if (ref <= 0) return lines;
      double p = 0;
      // Finds the largest distance from the reference, in percent, over both closes. Bars with
      // either close at 0 hold no full pair and are skipped.
      for (const CAdvMinuteBar& b : m_minuteBars)
        if (b.close != 0 && b.close2 != 0)
          p = std::max({p, std::fabs(b.close - ref) / ref * 100, std::fabs(b.close2 - ref) / ref * 100});
      // The scale is a whole percentage, at least 1. With reference 3000 and a farthest close of
      // 3040 the distance is 1.33%, so pct is 2.
      int pct = static_cast<int>(std::ceil(p));
      if (pct == 0) pct = 1;
      // Checks the bars against the resulting band and widens it by one percent for each bar still
      // outside. The band is recomputed per bar, so an earlier increase counts for later ones.
      for (const CAdvMinuteBar& b : m_minuteBars) {
        if (b.close == 0 || b.close2 == 0) continue;
        const double band = ref * pct * 0.01;
        if (b.close > ref + band || b.close < ref - band || b.close2 > ref + band || b.close2 < ref - band) pct++;
      }
      // DrawMinuteAxis turns this into the percent labels on the right, so it must be stored
      // together with the limits. For 3000 and 2% they are 2940 and 3060.
      m_nMinutePercent = pct;
      const int dd = pct * ref / 100;
      m_dDayMax = ref + dd;
      m_dDayMin = ref - dd;
    } else if (lines != 1) {
      // Kind 1 builds its lines around the reference price. The others have no centre price here
      // and count from 0.
      long long c = kind == 1 && m_pIndexKey && m_pIndexKey->IsQuoteValid() ? IndexRef() / PriceBase() : 0;
      if (c % unit) c += unit - ((c % unit) + unit) % unit;
      const int half = (lines - 1) / 2;
      const long long step = static_cast<long long>(half) * unit * scale;
      // This tests the interval per line, not the whole half range. With 5 lines, centre 2500 and
      // unit 2, a minimum of 2450 gives 50 / 2 = 25, which is odd, so it falls to 2448. A maximum
      // of 2550 then rises to 2552, and the lines are 26 apart.
      for (int guard = 0; (WholeLL(c - m_dDayMin) / half) % (unit * scale) != 0 && m_dDayMin > 0 && guard < 100000;
           guard++)
        m_dDayMin -= 1;
      for (int guard = 0; (m_dDayMax - c) / half < 1 && guard < 100000; guard++) m_dDayMax += 1;
      for (int guard = 0; m_dDayMax - c <= 1 && guard < 100000; guard++) m_dDayMax += 1;
      for (int guard = 0; WholeLL(m_dDayMax - c) < step && guard < 100000; guard++) m_dDayMax += 1;
      for (int guard = 0; step > 0 && WholeLL(m_dDayMax - c) % step != 0 && guard < 100000; guard++) m_dDayMax += 1;
    }
  } else if (nAxis == 1) {
    m_dDayVolMax = std::ceil(m_dDayVolMax);
    if (kind == 1 && lines != 1) {
      const bool small = m_dDayVolMax - m_dDayVolMin < 100;
      // Below 100 the interval is a multiple of 5, otherwise of unit. With 5 lines a top of 87
      // becomes 100, and with unit 2 a top of 4301 becomes 4304, where 4304 / 4 = 1076 is even.
      const int base = small ? 5 : 1, u = small ? 1 : unit;
      const long long least = static_cast<long long>(lines - 1) * base * u;
      for (int guard = 0; WholeLL(m_dDayVolMax) < least && guard < 10000000; guard++) m_dDayVolMax += 1;
      for (int guard = 0; (WholeLL(m_dDayVolMax) / (lines - 1)) % (base * u) != 0 && guard < 10000000; guard++)
        m_dDayVolMax += 1;
    } else if (kind >= 11 && lines != 1) {
      // Keeps the volume scale from having no height when the amounts are 0.
      m_dDayVolMax = std::max(m_dDayVolMax, 1.0);
    }
  }
  return lines;
}

void CAdvPaneWnd::RecalcScales() {
  // Label widths depend on the limits, so the limits must be rounded before an axis is measured.
  // The heights follow the same split as DrawChartFrames and DrawMinuteFrame: two thirds for price
  // and one third for volume, except that with overlap the price takes the full height.
  CAdvModeData* p = GetSettings();
  if (!p) return;
  const int kind = p->GetAdvID();
  const int sh = m_rcSnapChart.Height(), dh = m_rcDayChart.Height();
  if (kind == 1) {
    const BOOL overlap = p->GetOverlap();
    CalcSnapGrid(overlap ? sh : 2 * sh / 3, 2);
    CalcSnapGrid(sh / 3, 1);
    CalcDayGrid(overlap ? dh : 2 * dh / 3, 2);
    CalcDayGrid(dh / 3, 1);
  } else if (kind >= 2 && kind <= 10) {
    CalcSnapGrid(sh, 2);
    CalcDayGrid(dh, 2);
  } else if (kind >= 11) {
    CalcDayGrid(2 * dh / 3, 2);
    CalcDayGrid(dh / 3, 1);
  }
}

int CAdvPaneWnd::GetRightAxisWidth(CDC* pDC) {
  // DrawPane calls this while laying out the snapshot chart, so the heights used here are still
  // those of the previous rectangles. The frames compute the grids again once the new ones are
  // set.
  RecalcScales();
  CFontRef* f = Font(1);
  if (!f) return 8;
  const int kind = AdvID();
  const double v = std::max(m_dSnapMax, m_dSnapVolMax);
  CString s;
  if (kind == 1) {
    // Price and volume labels share this margin, so the one with more characters sets its width.
    const CString a = Fmt("%.1f", m_dSnapMax), b = Fmt("%.4f", m_dSnapVolMax * 0.0001);
    s = a.GetLength() >= b.GetLength() ? a : b;
  } else if (kind == 7 || kind == 8) {
    s = Fmt("%.2f", v * 0.0001);
  } else if (kind == 9 || kind == 10) {
    s = Fmt("%.0f", v);
  } else if (kind >= 11) {
    s = Fmt("%.2fD", m_dDayMax ? (m_dDayMax - m_dDayMin) * 0.5 / m_dDayMax * 100 : 0);
  } else {
    s = Fmt("%.2f%%", v);
  }
  return f->CalcTextSizeCached(pDC, s).cx + 8;
}

int CAdvPaneWnd::GetLeftAxisWidth(CDC* pDC) {
  CFontRef* f = Font(1);
  if (!f) return 8;
  const int kind = AdvID();
  const double w = std::max(m_dDayMax, m_dDayVolMax);
  // No padding is added for these kinds, because DrawPane adds its own 4 pixels to this width.
  if (kind >= 11) {
    const int a = f->CalcTextSizeCached(pDC, Fmt("%.02f", m_dDayVolMax)).cx;
    const int b = f->CalcTextSizeCached(pDC, FmtInt("%d", static_cast<int>(w))).cx;
    return std::max(a, b);
  }
  CString s;
  if (kind == 7 || kind == 8) s = Fmt("%.2f", w * 0.0001);
  else if (kind >= 2 && kind <= 6) s = FmtInt("%d%%", static_cast<int>(w));
  else s = FmtInt("%d", static_cast<int>(w));
  return f->CalcTextSizeCached(pDC, s).cx + 8;
}

// ---- drawing helpers

COLORREF CAdvPaneWnd::Color(int n) {
  // The colour scheme comes through an optional hook. Without one, index 20, the pane background,
  // is black, 41, the chart fill, is dark blue, and the rest are light grey.
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(this) : nullptr;
  if (p) return p->GetColor(n);
  return n == 20 ? RGB(0, 0, 0) : n == 41 ? RGB(0, 0, 32) : RGB(192, 192, 192);
}

// Role 1 is the smaller font used for axis labels and title values. Callers must handle null,
// which is returned while there are no settings.
CFontRef* CAdvPaneWnd::Font(int nRole) {
  CAdvModeData* p = GetSettings();
  if (!p) return nullptr;
  return nRole == 1 ? p->GetSmallerFont(1) : p->GetFont(nRole);
}

int CAdvPaneWnd::FontHeight(int nRole) {
  CFontRef* f = Font(nRole);
  // At least 1 with a font and 12 without one, so layout arithmetic has a positive height to work
  // with.
  return f ? std::max(f->GetHeight(), 1) : 12;
}

void CAdvPaneWnd::DrawText(CDC* pDC, const CString& s, CRect rc, UINT nFormat, COLORREF clr, CFontRef* pFont) {
  // The previous font is put back at the end, so the DC does not keep a font owned by the
  // settings. With no font given, the DC's current one is used.
  CFont* pOld = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  const COLORREF old = pDC->SetTextColor(clr);
  pDC->SetBkMode(TRANSPARENT);
  // GDI honours DT_VCENTER only together with DT_SINGLELINE, and DT_NOPREFIX prints an ampersand
  // as it is instead of underlining the next letter.
  pDC->DrawText(s, &rc, nFormat | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(old);
  if (pOld) pDC->SelectObject(pOld);
}

void CAdvPaneWnd::DottedLine(CDC* pDC, int x1, int y1, int x2, int y2) {
  DrawPatternFill(pDC, x1, y1, x2, y2, 170, Color(73), Color(20));
}

void CAdvPaneWnd::FillBackground(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(20));
}

// ---- the pane

void CAdvPaneWnd::DrawPane(CDC* pDC) {
  CAdvModeData* p = GetSettings();
  // Nothing is painted until the settings, the window and the main font exist; the unchecked uses
  // of Font(0) below depend on this test.
  if (!p || !pDC || !IsInitialized() || !Font(0) || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  FillBackground(pDC);
  int a, b, c, d;
  GetSeriesOfKind(&a, &b, &c, &d);
  CRect strip(0, client.top, client.right, client.top);
  if (p->GetShowTitle()) {
    // A full-width character serves as the sample for line height. With a height of 12 and
    // client.top 0, the strip runs from 4 to 12 + 4 + 2 = 18.
    const int h = Font(0)->CalcTextSizeCached(pDC, "國").cy;
    strip = CRect(0, client.top + 4, client.right, h * 108 / 100 + (client.top + 4) + 2);
    DrawTitle(pDC, strip);
  }
  const int stripH = p->GetShowTitle() ? strip.bottom : 0;
  const int fh = FontHeight(0);
  const int kind = p->GetAdvID();
  if (kind >= 1 && kind <= 10) {
    // The half font height at the top leaves room for the upper axis label, which is centred on
    // its line and reaches above the chart. The right margin is the measured label width.
    m_rcSnapChart = CRect(4, fh / 2 + stripH + 4, client.right - GetRightAxisWidth(pDC), client.bottom - fh);
    // Cleared first, so that with a type other than 2 no rectangle from an earlier layout remains.
    m_rcDayChart.SetRectEmpty();
    if (m_rcSnapChart.Height() > 0 && m_rcSnapChart.right > 4) {
      if (p->GetType() == 2) {
        m_rcDayChart = CRect(GetLeftAxisWidth(pDC), m_rcSnapChart.top, 0, m_rcSnapChart.bottom);
        // Shares the width between the two charts, 4 pixels apart. From 305 up the day chart is
        // fixed at 200 and the snapshot takes the rest, 101 at the limit. From 125 up the snapshot
        // is fixed at 100, leaving the day chart 21 at the limit. Below that the snapshot gets
        // half of the space right of the left margin.
        const int w = m_rcSnapChart.right - m_rcDayChart.left;
        if (w >= 305) {
          m_rcDayChart.right = m_rcDayChart.left + 200;
          m_rcSnapChart.left = m_rcDayChart.left + 204;
        } else if (w >= 125) {
          m_rcSnapChart.left = m_rcSnapChart.right - 100;
          m_rcDayChart.right = m_rcSnapChart.left - 4;
        } else {
          m_rcSnapChart.left = m_rcSnapChart.right - (m_rcSnapChart.right - 4) / 2;
          m_rcDayChart.right = m_rcSnapChart.left - 4;
        }
      }
      // Frames come before series for two reasons: they fill the chart area, which would wipe out
      // lines already drawn, and they round the ranges that are passed to DrawSeries below.
      DrawChartFrames(pDC);
      CFont* pOld = Font(0)->GetFont() ? pDC->SelectObject(Font(0)->GetFont()) : nullptr;
      // Charts of 19 by 9 pixels or less keep their frame but get no lines.
      if (m_rcSnapChart.Width() > 19 && m_rcSnapChart.Height() > 9)
        DrawSeries(pDC, m_pStatKey, m_rcSnapChart, m_dSnapMin, m_dSnapMax, c, d, m_nSeriesCount, TRUE, m_nSnapCount);
      if (p->GetType() == 2 && m_pIndexKey && m_rcDayChart.Width() > 19 && m_rcDayChart.Height() > 9)
        DrawSeries(pDC, m_pIndexKey, m_rcDayChart, m_dDayMin, m_dDayMax, a, b, m_nSeriesCount, FALSE, m_nDayCount);
      if (pOld) pDC->SelectObject(pOld);
    }
  } else if (kind >= 11) {
    const int h = Font(0)->CalcTextSizeCached(pDC, "國").cy;
    m_rcSnapChart.SetRectEmpty();
    // The bottom margin holds the hour labels, one and a half text lines plus 6 pixels.
    m_rcDayChart = CRect(GetLeftAxisWidth(pDC) + 4, h / 2 + stripH + 4, client.right - GetRightAxisWidth(pDC) - 5,
                         client.bottom - h * 150 / 100 - 6);
    if (m_rcDayChart.Height() > 0 && m_rcDayChart.Width() > 0) {
      // The frame rounds the day range and sets the minute percentage first. The hour axis and
      // then the series are drawn on top of its fill.
      DrawMinuteFrame(pDC);
      if (m_pIndexKey) {
        DrawHourAxis(pDC);
        if (m_rcDayChart.Width() > 19 && m_rcDayChart.Height() > 9)
          DrawMinuteSeries(pDC, m_rcDayChart, m_dDayMin, m_dDayMax, m_nDayCount);
      }
    }
  }
}

void CAdvPaneWnd::DrawChartFrames(CDC* pDC) {
  CAdvModeData* p = GetSettings();
  if (!p || !IsInitialized() || m_rcSnapChart.Width() <= 5 || m_rcSnapChart.Height() <= 5) return;
  const int kind = p->GetAdvID();
  auto Frame = [&](const CRect& rc, BOOL bSnap) {
    pDC->FillSolidRect(&rc, Color(41));
    pDC->SetBkColor(Color(20));
    CPen pen(PS_SOLID, 1, Color(70));
    CPen* pOld = pDC->SelectObject(&pen);
    // A null brush makes Rectangle draw just the outline, so the fill made above stays. The pen is
    // a local object and must be deselected before the lambda ends.
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    pDC->Rectangle(&rc);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOld);
    const int h = rc.Height();
    auto Grid = [&](int hh, int axis) { return bSnap ? CalcSnapGrid(hh, axis) : CalcDayGrid(hh, axis); };
    int lines;
    if (kind == 1 && p->GetOverlap()) {
      // With overlap the volume has no labels of its own, so its line count is dropped. The call
      // is still needed, because it rounds the volume maximum that scales the bars.
      lines = Grid(h, 2);
      Grid(h / 3, 1);
    } else if (kind == 1) {
      lines = Grid(2 * h / 3, 2);
      const int lines2 = Grid(h / 3, 1);
      DrawValueAxis(pDC, 1, rc, lines2, bSnap ? 5 : 6, bSnap);
    } else {
      lines = Grid(h, 2);
    }
    DrawValueAxis(pDC, 2, rc, lines, bSnap ? 5 : 6, bSnap);
  };
  Frame(m_rcSnapChart, TRUE);
  if (p->GetType() == 2 && m_rcDayChart.Width() > 4 && m_rcDayChart.Height() > 5) Frame(m_rcDayChart, FALSE);
}

void CAdvPaneWnd::DrawValueAxis(CDC* pDC, int nAxis, const CRect& rc, int nLines, int nSide, BOOL bSnapshot) {
  CAdvModeData* p = GetSettings();
  int a, b, c, d;
  if (!p || !GetSeriesOfKind(&a, &b, &c, &d) || rc.Width() <= 1 || nLines <= 0) return;
  const int kind = p->GetAdvID();
  // The band must be the same part of the chart that DrawSeries uses, or labels and lines would
  // not match: upper two thirds for price, lower third for volume, and the full height for other
  // kinds and for price with overlap.
  CRect band = rc;
  if (kind == 1) {
    if (p->GetOverlap()) {
      if (nAxis == 1) return;
    } else if (nAxis == 2) {
      band.bottom = rc.bottom - rc.Height() / 3;
    } else {
      band.top = rc.bottom - rc.Height() / 3;
    }
  }
  const double dMin = nAxis == 1 ? (bSnapshot ? m_dSnapVolMin : m_dDayVolMin) : (bSnapshot ? m_dSnapMin : m_dDayMin);
  const double dMax = nAxis == 1 ? (bSnapshot ? m_dSnapVolMax : m_dDayVolMax) : (bSnapshot ? m_dSnapMax : m_dDayMax);
  const double ref = bSnapshot ? m_dSnapRef : m_dDayRef;
  CRect client;
  GetClientRect(&client);
  const int fh = FontHeight(0);
  CFontRef* f1 = Font(1);
  // Labels are centred on their line, to the right of the snapshot chart and to the left of the
  // day chart, so the two axes do not share a margin.
  auto LabelBox = [&](int y) {
    return bSnapshot ? CRect(m_rcSnapChart.right + 2, y - fh / 2, client.right - 1, y + fh / 2 + 1)
                     : CRect(0, y - fh / 2, m_rcDayChart.left - 1, y + fh / 2 + 1);
  };
  const UINT align = bSnapshot ? DT_LEFT : DT_RIGHT;
  pDC->SetBkColor(Color(20));
  CRect refBox;
  // The reference line is drawn first and its label box is remembered. Grid lines whose label
  // would touch that box are skipped below, label and line both, so the reference stays readable.
  if (kind == 1 && nAxis == 2) {
    const int y = YOfValue(ref, dMin, dMax, band);
    CPen pen(PS_SOLID, 1, Color(21));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left + 1, y);
    pDC->LineTo(rc.right - 1, y);
    pDC->SelectObject(pOld);
    refBox = LabelBox(y);
    DrawText(pDC, bSnapshot ? Fmt("%.1f", ref) : FmtInt("%d", static_cast<int>(ref + 0.5)), refBox, align, Color(21), f1);
  }
  // A single line means just the reference is shown. The return also protects the divisions by
  // nLines - 1.
  if (nLines - 1 < 1) return;
  for (int N = 0; N < nLines; N++) {
    // N counts upward from the bottom, matching the values computed from dMin.
    const int y = band.bottom - band.Height() * N / (nLines - 1);
    const CRect box = LabelBox(y);
    CRect meet;
    if (!refBox.IsRectEmpty() && meet.IntersectRect(&box, &refBox)) continue;
    // The price axis labels the line the volume band starts at: a volume
    // label reaching into that label's box is left out, not drawn over it.
    if (nAxis == 1 && box.top < band.top + fh / 2) break;
    const double v = dMin + (dMax - dMin) / (nLines - 1) * N;
    CString s;
    COLORREF clr = Color(21);
    if (kind == 1 && nAxis == 2) {
      s = bSnapshot ? Fmt("%.1f", v) : FmtInt("%d", static_cast<int>(v));
      // Compared as whole numbers, so a label within the same unit as the reference gets the
      // neutral colour 27. Labels below it use 29, labels above it 28.
      const int iv = static_cast<int>(v), ir = static_cast<int>(ref);
      clr = ir > iv ? Color(29) : ir == iv ? Color(27) : Color(28);
    } else if (kind == 1) {
      s = bSnapshot ? Fmt("%.4f", v * 0.0001) : FmtInt("%d", static_cast<int>(v));
    } else if (kind == 7 || kind == 8) {
      s = Fmt("%.2f", v * 0.0001);
    } else if (kind == 9 || kind == 10) {
      s = FmtInt("%d", static_cast<int>(v));
    } else {
      // Whole percent steps: for 0 to 100 with 5 lines these are 0, 25, 50, 75 and 100.
      const int pct = static_cast<int>(WholeLL(dMax - dMin) * N / (nLines - 1) + WholeLL(dMin));
      s = bSnapshot ? Fmt("%.2f%%", pct) : FmtInt("%d%%", pct);
    }
    DrawText(pDC, s, box, align, clr, f1);
    // Dotted lines on the outer border are left out. When the price band ends above the volume
    // band, its bottom line is not on the border and is drawn, which separates the two.
    if (y > band.top && !(N == 0 && band.bottom == m_rcSnapChart.bottom)) DottedLine(pDC, rc.left + 1, y, rc.right - 1, y);
  }
}

void CAdvPaneWnd::DrawMinuteFrame(CDC* pDC) {
  if (!GetSettings() || !IsInitialized() || m_rcDayChart.Width() <= 4 || m_rcDayChart.Height() <= 5) return;
  pDC->FillSolidRect(&m_rcDayChart, Color(41));
  const int h = m_rcDayChart.Height();
  // Both grids are computed before either axis is drawn, since the price axis needs the percentage
  // that the first call stores.
  const int lines = CalcDayGrid(2 * h / 3, 2);
  const int lines2 = CalcDayGrid(h / 3, 1);
  DrawMinuteAxis(pDC, 1, m_rcDayChart, lines2, 6);
  CPen pen(PS_SOLID, 1, Color(70));
  CPen* pOld = pDC->SelectObject(&pen);
  CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
  pDC->Rectangle(&m_rcDayChart);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOld);
  DrawMinuteAxis(pDC, 2, m_rcDayChart, lines, 6);
}

void CAdvPaneWnd::DrawMinuteAxis(CDC* pDC, int nAxis, const CRect& rc, int nLines, int) {
  if (nLines <= 0 || rc.Width() <= 1) return;
  CRect band = rc;
  if (nAxis == 2) band.bottom = rc.bottom - rc.Height() / 3;
  else band.top = rc.bottom - rc.Height() / 3;
  CRect client;
  GetClientRect(&client);
  const int fh = FontHeight(0);
  CFontRef* f1 = Font(1);
  pDC->SetBkColor(Color(20));
  CRect refBox;
  // The reference appears on both sides, as a price on the left and as 0.00% on the right.
  if (nAxis == 2) {
    const int y = YOfValue(m_dDayRef, m_dDayMin, m_dDayMax, band);
    CPen pen(PS_SOLID, 1, Color(21));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left + 1, y);
    pDC->LineTo(rc.right - 1, y);
    pDC->SelectObject(pOld);
    refBox = CRect(0, y - fh / 2, rc.left - 1, y + fh / 2 + 1);
    DrawText(pDC, FmtInt("%d", static_cast<int>(m_dDayRef + 0.5)), refBox, DT_RIGHT, Color(21), f1);
    DrawText(pDC, Fmt("%.2f%%", 0.0), CRect(rc.right + 4, refBox.top, client.right, refBox.bottom), DT_LEFT, Color(21),
             f1);
  }
  if (nLines - 1 < 1) return;
  // Half the interval count, used to turn a line number into a percentage. With a scale of 2% and
  // 5 lines, N = 0 to 4 gives 2, 1, 0, 1 and 2; the sign is dropped because the colour shows the
  // direction.
  const int half = std::max((nLines - 1) / 2, 1);
  for (int N = 0; N < nLines; N++) {
    const int y = band.bottom - band.Height() * N / (nLines - 1);
    const CRect box(0, y - fh / 2, rc.left - 1, y + fh / 2 + 1);
    CRect meet;
    if (!refBox.IsRectEmpty() && meet.IntersectRect(&box, &refBox)) continue;
    if (nAxis == 2) {
      const double v = m_dDayMin + (m_dDayMax - m_dDayMin) / (nLines - 1) * N;
      const int iv = static_cast<int>(v), ir = static_cast<int>(m_dDayRef);
      const COLORREF clr = ir > iv ? Color(29) : ir == iv ? Color(27) : Color(28);
      DrawText(pDC, FmtInt("%d", iv), box, DT_RIGHT, clr, f1);
      DrawText(pDC, Fmt("%.2f%%", std::fabs(static_cast<double>(m_nMinutePercent) / half * (N - half))),
               CRect(rc.right + 4, box.top, client.right, box.bottom), DT_LEFT, clr, f1);
    } else {
      const double v = m_dDayVolMin + (m_dDayVolMax - m_dDayVolMin) / (nLines - 1) * N;
      DrawText(pDC, Fmt("%.2f", v), box, DT_RIGHT, Color(21), f1);
    }
    if (y > band.top && N > 0) DottedLine(pDC, rc.left + 1, y, rc.right - 1, y);
  }
}

void CAdvPaneWnd::DrawHourAxis(CDC* pDC) {
  if (!m_pIndexKey) return;
  CRect client;
  GetClientRect(&client);
  const int fh = FontHeight(0);
  const int points = GetSessionPoints();
  auto StartMin = [](int t) { return (t / 10000 / 100) * 60 + (t / 10000) % 100; };
  auto EndMin = [](int t) { return (t % 10000 / 100) * 60 + (t % 100); };
  const int s0 = StartMin(m_pIndexKey->GetTradeTime(0));
  int lastRight = -1000;
  for (int s = 0; s < 2; s++) {
    const int t = m_pIndexKey->GetTradeTime(s);
    const int S = StartMin(t), E = EndMin(t);
    // A session with no trade time, or with equal start and end, has no hours to mark.
    if (S == E || t <= 0) continue;
    // Starts at the first full hour not before the opening: 9:30 is minute 570, and (570 + 59) /
    // 60 = 10. A session ending at 11:30 therefore gets 10:00 and 11:00.
    for (int h = (S + 59) / 60; h <= E / 60; h++) {
      const CString label = FmtInt("%d:00", h);
      int w = 0;
      for (int role : {0, 1})
        if (CFontRef* f = Font(role)) w = std::max<int>(w, f->CalcTextSizeCached(pDC, label).cx);
      // Bars are numbered without the break, so 90 minutes are taken off in the second session.
      // With sessions 9:30 to 11:30 and 13:00 to 15:00, 13:00 becomes 780 - 570 - 90 = 120, right
      // where the first session ends.
      const int index = h * 60 - s0 - (s == 1 ? 90 : 0);
      const int x = XOfValue(index, 0, std::max(points - 1, 1), m_rcDayChart);
      const CRect box(x - w / 2, client.bottom - 4 - fh, x + w / 2 + 1, client.bottom - 4);
      // A label that would come within 5 pixels of the previous one, or reach the right border, is
      // dropped. Its dotted line is still drawn unless it falls on the frame.
      if (box.left > lastRight + 5 && box.right < m_rcDayChart.right) {
        DrawText(pDC, label, box, DT_CENTER, Color(74), Font(1));
        lastRight = box.right;
      }
      if (x != m_rcDayChart.left + 1 && x != m_rcDayChart.right - 1)
        DottedLine(pDC, x, m_rcDayChart.top + 1, x, m_rcDayChart.bottom - 1);
    }
  }
}

void CAdvPaneWnd::DrawSeries(CDC* pDC, CStockKey* pKey, const CRect& area, double dMin, double dMax, int nSeriesA,
                             int nSeriesB, int nSeriesCount, BOOL bSnapshot, int nCount) {
  CAdvModeData* p = GetSettings();
  if (!pDC || !pKey || !p || nSeriesA <= 0 || nSeriesB <= 0) return;
  const int kind = p->GetAdvID();
  CRect band = area, volBand = area;
  if (kind == 1 && !p->GetOverlap()) band.bottom = area.bottom - area.Height() / 3;
  // Volume bars use the lower third, or the whole chart with overlap, where they stand behind the
  // same area as the price line.
  volBand.top = area.bottom - area.Height() / 3;
  if (kind == 1 && p->GetOverlap()) volBand.top = area.top;
  for (int s = 0; s < nSeriesCount; s++) {
    const int width = (s == 1 && kind == 1) ? 1 : std::clamp(p->GetLineWidth(), 1, 5);
    CPen pen;
    // The pen lives for one pass of the loop, so the old pen has to be selected again before the
    // pass ends.
    CPen* pOld = nullptr;
    if (pen.CreatePen(PS_SOLID, width, Color(s == 0 ? 78 : 75))) pOld = pDC->SelectObject(&pen);
    int slots = m_nSnapSlots, offset = 0;
    // A narrow snapshot chart fits its slots to its width or point count. If there are more points
    // than pixels, the oldest are left out: width 60 with 75 points gives offset 15 and slots 75,
    // so points 15 to 74 are drawn.
    if (bSnapshot && area.Width() <= 79) {
      if (slots == 80) slots = std::max(area.Width(), nCount);
      else slots = nCount > 19 ? nCount : 20;
      if (area.Width() < nCount) {
        slots = nCount;
        offset = nCount - area.Width();
      }
    }
    const int start = GetSessionSeconds(TRUE, FALSE), end = GetSessionSeconds(FALSE, TRUE);
    BOOL havePrev = FALSE;
    CPoint prev;
    for (int i = offset; i < nCount; i++) {
      int x;
      if (bSnapshot) {
        // Snapshot points are evenly spaced by index, day points are placed by their time in field
        // 47 between the session limits. A pause in the day data therefore appears as a wider
        // distance.
        x = XOfValue(i, offset, slots, area);
      } else {
        const int t = pKey->GetTickField(s == 0 ? nSeriesA : nSeriesB, i, 47);
        x = XOfValue(t, start, end, area);
      }
      const bool second = kind >= 2 && kind <= 6 && s == 1;
      double v = bSnapshot ? (second ? GetSnapValue2(i) : GetSnapValue1(i)) : (second ? GetDayValue2(i) : GetDayValue1(i));
      // For kind 1 the second series is volume, drawn as vertical bars on its own scale starting
      // at 0, not as a line on the price scale.
      if (kind == 1 && s == 1) {
        const double vol = bSnapshot ? GetSnapValue2(i) : GetDayValue2(i);
        if (vol == kMissing || x <= 0) continue;
        int y = YOfValue(vol, 0, bSnapshot ? m_dSnapVolMax : m_dDayVolMax, volBand);
        if (y == volBand.bottom) y--;
        pDC->MoveTo(x, y);
        pDC->LineTo(x, volBand.bottom - 1);
        continue;
      }
      // A missing point is skipped without clearing prev, so the line runs straight from the last
      // known point to the next one.
      if (v == kMissing) continue;
      const int y = YOfValue(v, dMin, dMax, band);
      if (x < area.left) continue;
      // The first point has nothing to connect to and just sets the starting position.
      if (i == offset && x > 0) {
        prev = CPoint(x, y);
        havePrev = TRUE;
        continue;
      }
      if (x >= 0 && havePrev && prev.y >= band.top && prev.y <= band.bottom) {
        pDC->MoveTo(prev);
        pDC->LineTo(x, y);
      }
      prev = CPoint(x, y);
      havePrev = TRUE;
    }
    if (pOld) pDC->SelectObject(pOld);
  }
}

int CAdvPaneWnd::ChangeBarLength(double c, double dMin, double dMax, const CRect& area) const {
  // Returns a signed length: the change as a share of the room on its side of the reference, times
  // half the height, times 5. With height 100, reference 3000, limits 2940 and 3060 and a change
  // of 3, m is 2, v is 10 and the result 9; a change of -3 gives -9.
  const int half = area.Height() / 2, span = area.Height();
  const double range = dMax - dMin, ref = m_dDayRef;
  if (range == 0) return 0;
  int m;
  double limit;
  if (c >= 0) {
    m = dMax - ref != 0 ? static_cast<int>(std::trunc(c / (dMax - ref) * half)) : 0;
    limit = (dMax - ref) / range * span;
  } else {
    m = ref - dMin != 0 ? static_cast<int>(std::trunc(half * c / (ref - dMin))) : 0;
    limit = span * (ref - dMin) / range;
  }
  int v = 5 * m;
  // Stops the bar short of the band's edge. In that example limit is 50, so a change of 20 gives v
  // = 80, which is cut to 49 and returned as 48. With no room on that side v becomes -1 and the
  // result 0.
  if (std::abs(v) >= limit) v = m == 0 ? -1 : static_cast<int>(std::trunc((v > 0 ? 1 : -1) * (limit - 1)));
  // Moves the length one pixel toward zero, as the bars start one pixel away from the reference. A
  // v of 0 becomes -1, which the caller draws as a single pixel.
  return v < 0 ? v + 1 : v - 1;
}

void CAdvPaneWnd::DrawMinuteSeries(CDC* pDC, const CRect& area, double dMin, double dMax, int nCount) {
  CAdvModeData* p = GetSettings();
  if (!p) return;
  CRect band = area, volBand = area;
  band.bottom = area.bottom - area.Height() / 3;
  volBand.top = band.bottom;
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* pScheme = fn ? fn(this) : nullptr;
  const int style = pScheme ? pScheme->GetStyle() : 0;
  // The highest bar index, not the count: 241 points give 240, so the final minute falls at the
  // right end.
  const int points = std::max(GetSessionPoints() - 1, 1);
  const int yRef = YOfValue(m_dDayRef, dMin, dMax, band);
  // The stored count may differ from the vector's size; taking the smaller keeps the index in
  // bounds.
  nCount = std::min(nCount, static_cast<int>(m_minuteBars.size()));
  // The first pass draws volume, change bars and the close line, the second the close2 line, which
  // therefore lies on top.
  for (int s = 0; s < 2; s++) {
    const COLORREF clr = s == 0 ? Color(style != 0 && style != 3 ? 75 : 71) : Color(78);
    const int width = s == 0 ? std::max(p->GetLineWidth(), 1) : std::max(p->GetLineWidth() - 1, 1);
    BOOL havePrev = FALSE;
    CPoint prev;
    for (int j = 0; j < nCount; j++) {
      const CAdvMinuteBar& bar = m_minuteBars[static_cast<size_t>(j)];
      const int x = XOfValue(j, 0, points, area);
      const double v = s == 0 ? bar.close : bar.close2;
      // A minute without a positive close is passed over; in the first pass its volume and change
      // bars are left out too, and the line bridges the gap.
      if (v <= 0) continue;
      const int y = YOfValue(v, dMin, dMax, band);
      if (s == 0 && x > 0) {
        CPen vol(PS_SOLID, 1, Color(78));
        CPen* pOld = pDC->SelectObject(&vol);
        pDC->MoveTo(x, YOfValue(bar.amount, 0, m_dDayVolMax, volBand));
        pDC->LineTo(x, volBand.bottom - 1);
        pDC->SelectObject(pOld);
        const double chg = GetMinuteChange(j);
        const int len = ChangeBarLength(chg, dMin, dMax, band);
        CPen bars(PS_SOLID, 1, Color(chg > 0 ? 76 : 77));
        pOld = pDC->SelectObject(&bars);
        // A rising bar has a positive length and grows upward from the reference; a falling one
        // has a negative length, and subtracting it moves downward.
        if (chg > 0) {
          pDC->MoveTo(x, yRef - 1);
          pDC->LineTo(x, yRef - 1 - len);
        } else {
          pDC->MoveTo(x, yRef + 1);
          pDC->LineTo(x, yRef + 1 - len);
        }
        pDC->SelectObject(pOld);
      }
      CPen pen(PS_SOLID, width, clr);
      CPen* pOld = pDC->SelectObject(&pen);
      if (havePrev && prev.y >= band.top && prev.y <= band.bottom) {
        pDC->MoveTo(prev);
        pDC->LineTo(x, y);
      }
      pDC->SelectObject(pOld);
      prev = CPoint(x, y);
      havePrev = TRUE;
    }
  }
}

void CAdvPaneWnd::DrawTitle(CDC* pDC, const CRect& strip) {
  CAdvModeData* p = GetSettings();
  int a, b, c, d;
  if (!p || !GetSeriesOfKind(&a, &b, &c, &d)) return;
  const int kind = p->GetAdvID();
  CString label1, label2, unit, format = " %.2f";
  double div = 1;
  int values = 1;
  if (kind == 2 || kind == 6) {
    label1 = Str(40550);
    label2 = Str(40551);
    values = 2;
    format = " %.2f%%";
  } else if (kind >= 3 && kind <= 5) {
    label1 = Str(40552);
    label2 = Str(40553);
    values = 2;
    format = " %.2f%%";
  } else if (kind == 7 || kind == 8) {
    unit = Str(39111);
    div = 10000;
  } else if (kind == 9 || kind == 10) {
    unit = Str(39111);
    format = " %.0f";
  }
  // The names are looked up by offset, so the string IDs must stay in the same order as the kinds.
  const CString name = Str(44004 + kind);
  CString time = " -- ";
  const int i = std::max(m_nSnapCount - 1, 0);
  auto LastTime = [&](int list) {
    CString s;
    const int n = m_pIndexKey ? m_pIndexKey->GetTickCurrentIndex(list) : 0;
    if (n > 0) m_pIndexKey->GetTickFieldString(list, n - 1, 47, s);
    return n > 0 ? s : CString(" -- ");
  };
  CString v1 = "--", v2 = "--";
  if (kind <= 10 && m_pStatKey && m_pIndexKey) {
    // With both statistics lists empty, the time comes from the newest index record. Otherwise the
    // snapshot's own time is used, unless IndexField5() is 49, which also selects the index
    // record.
    if (m_pStatKey->GetTickCurrentIndex(c) == 0 && m_pStatKey->GetTickCurrentIndex(d) == 0) {
      time = LastTime(a);
    } else if (IndexField5() != 49) {
      const int t = GetSnapTime(i);
      // Seconds since midnight are split into parts: 34210 gives 09:30:10.
      time.Format("%.2d:%.2d:%.2d", t / 3600, t / 60 % 60, t % 60);
    } else {
      time = LastTime(a);
    }
    const double s1 = GetSnapValue1(i), s2 = GetSnapValue2(i);
    // Without a positive first value the time is replaced as well, so the strip does not show a
    // time next to an empty reading.
    if (s1 > 0) v1 = Fmt(format, s1 / div);
    else time = " -- ";
    if (s2 > 0) v2 = Fmt(format, s2 / div);
  } else if (kind >= 11 && m_pIndexKey) {
    time = LastTime(b);
    const int n = m_pIndexKey->GetTickCurrentIndex(b);
    const int last = n > 0 ? m_pIndexKey->GetTickField(b, n - 1, 48) : kNoValue;
    if (Has(last) && last > 0) v1 = Fmt(format, last * PriceScale());
  }
  CFontRef* f0 = Font(0);
  CFontRef* f1 = Font(1);
  if (!f0 || !f1) return;
  auto W0 = [&](const CString& s) { return static_cast<int>(f0->CalcTextSizeCached(pDC, s).cx); };
  auto W1 = [&](const CString& s) { return static_cast<int>(f1->CalcTextSizeCached(pDC, s).cx); };
  const int total = W0(name) + W1(time) + W0(label1) + W1(v1) + W0(unit) + (values == 2 ? W0(label2) + W1(v2) : 0);
  // A third of the spare width goes between the parts, limited to 0 to 8 pixels. A strip of 300
  // with 282 of text gives 6.
  const int gap = std::clamp((strip.Width() - total) / 3, 0, 8);
  const COLORREF text = Color(21);
  int x = strip.left;
  DrawText(pDC, name, CRect(x, strip.top, x + W0(name) + 1, strip.bottom), DT_LEFT, text, f0);
  x += W0(name) + gap;
  // Parts are drawn whole or not at all. x moves on even when the time was left out, so the values
  // that follow fail their own width test too and a narrow strip shows the name alone.
  if (x + W1(time) + gap + 8 <= strip.right) DrawText(pDC, time, CRect(x, strip.top, x + W1(time) + 1, strip.bottom), DT_LEFT, text, f1);
  x += W1(time) + gap + 8;
  if (x + W0(label1) + W1(v1) + W0(unit) <= strip.right) {
    // Labels use colours 78 and 75, the same as the two pens in DrawSeries, so the title also
    // serves as the legend.
    DrawText(pDC, label1, CRect(x, strip.top, x + W0(label1) + 1, strip.bottom), DT_LEFT, Color(78), f0);
    x += W0(label1);
    DrawText(pDC, v1, CRect(x, strip.top, x + W1(v1) + 1, strip.bottom), DT_LEFT, text, f1);
    x += W1(v1);
    DrawText(pDC, unit, CRect(x, strip.top, x + W0(unit) + 1, strip.bottom), DT_LEFT, text, f0);
    x += W0(unit) + gap;
    if (values == 2 && x + W0(label2) + W1(v2) <= strip.right) {
      DrawText(pDC, label2, CRect(x, strip.top, x + W0(label2) + 1, strip.bottom), DT_LEFT, Color(75), f0);
      x += W0(label2);
      DrawText(pDC, v2, CRect(x, strip.top, x + W1(v2) + 1, strip.bottom), DT_LEFT, text, f1);
    }
  }
}

// ---- tool tips: the point under the mouse

