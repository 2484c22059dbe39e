/*
 * Turns closing prices into line-break boxes and describes, scales and draws them. TAFormulaTLB
 * walks the bars once and writes a box top, a box bottom and a code into outputs 0 to 2: 1 for a
 * rising box, 2 for a falling one, 3 for no new box. GetStateText and HasLineInRange read that
 * code back, and Draw uses the latter to put an N/A line into a window without boxes before the
 * base class draws.
 */
#include "ThreeLineBreakIndicator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "DrawHelpers.h"
#include "TAObj.h"

bool TAFormulaTLB(const CTABarArray& bars, int nCount, CTAOutputSeries& out, int n) {
  if (bars.GetCount() < nCount || nCount <= 0 || n <= 0 || int(out.size()) < nCount) return false;
  constexpr int kNoPrice = std::numeric_limits<int>::min();
  auto put = [&](int i, double a, double b, double c) {
    out[size_t(i)].v[0] = a, out[size_t(i)].v[1] = b, out[size_t(i)].v[2] = c;
  };
  int i = 0;
  while (i < nCount && bars[i].GetClose() == kNoPrice) i++;
  if (i == nCount) return false;
  const int f = bars[i].GetClose();
  put(i, f, f, 3);
  std::vector<std::pair<int, int>> lines;
  // Ends once the first line exists or the bars run out, so lines.back() below never meets an
  // empty list.
  for (i++; i < nCount && lines.empty(); i++) {
    const int c = bars[i].GetClose();
    if (c == kNoPrice || c == f) {
      put(i, f, f, 3);
      continue;
    }
    lines.push_back({f, c});
    put(i, std::max(f, c), std::min(f, c), c > f ? 1 : 2);
  }
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (; i < nCount; i++) {
    const int c = bars[i].GetClose();
    // Copies of the last line's start and end; references would dangle once push_back reallocates.
    const auto [a, b] = lines.back();
    if (c == kNoPrice) {
      put(i, kTANoValue, kTANoValue, kTANoValue);
      continue;
    }
    // The extremes of the last n lines; the trackers start beyond any price.
    const size_t from = lines.size() > size_t(n) ? lines.size() - size_t(n) : 0;
    // Going on takes a close beyond the line's end, turning takes one beyond the extreme of the
    // last n lines. With n = 3 and closes 10, 11, 12, 13, 11, 9, the second 11 is not below the
    // low of 10 and stays flat at 13, while the 9 gives a falling box from 12 to 9.
    if (a < b) {
      if (c > b) {
        lines.push_back({b, c});
        put(i, c, b, 1);
        continue;
      }
      double lo = kInf;
      for (size_t j = from; j < lines.size(); j++) lo = std::min(lo, double(std::min(lines[j].first, lines[j].second)));
      if (c < lo) {
        lines.push_back({a, c});
        put(i, a, c, 2);
      } else {
        put(i, b, b, 3);
      }
    } else if (a > b) {
      if (c < b) {
        lines.push_back({b, c});
        put(i, b, c, 2);
        continue;
      }
      double hi = -kInf;
      for (size_t j = from; j < lines.size(); j++) hi = std::max(hi, double(std::max(lines[j].first, lines[j].second)));
      if (c > hi) {
        lines.push_back({a, c});
        put(i, c, a, 1);
      } else {
        put(i, b, b, 3);
      }
    } else {
      put(i, a, a, 3);
    }
  }
  return true;
}

CString CTAIndicator1031::GetStateText(int nBar) const {
  if (nBar < 0 || nBar >= GetOutputBarCount()) return CString();
  const double c = GetValue(nBar, 2);
  if (c == kTANoValue) return Text(41169);
  double p = 0;
  bool found = false;
  // Flat and empty bars are passed over, so p is the code of the last real box before this bar.
  for (int j = nBar - 1; j >= 0 && !found; j--) {
    const double v = GetValue(j, 2);
    if (v != kTANoValue && v != 3) p = v, found = true;
  }
  if (!found) return c == 1 ? Text(41192) : c == 2 ? Text(41193) : c == 3 ? Text(41169) : CString();
  if (c == 3) return Text(41169);
  // Both codes are 1 or 2 here, so c < p is a rise after a fall and c > p a fall after a rise.
  if (c < p) return Text(41192);
  if (c > p) return Text(41193);
  return Text(c == 1 ? 41190 : 41191);
}

bool CTAIndicator1031::HasLineInRange(int nFirst, int nLast) const {
  // An empty range counts as having a line, so Draw shows no N/A when no record is in view.
  if (nFirst > nLast) return true;
  for (int b = std::max(0, nFirst); b <= nLast; b++) {
    if (b >= GetOutputBarCount()) return false;
    const double v = GetValue(b, 2);
    if (v != kTANoValue && v != 3) return true;
  }
  return false;
}

BOOL CTAIndicator1031::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  if (CTAIndicator1020::GetRange(nFirst, nLast, pMax, pMin) && *pMax > *pMin) return TRUE;
  // A range that cannot be laid out: the boxes collapse onto 0.
  *pMax = 1.0;
  *pMin = -1.0;
  return TRUE;
}

void CTAIndicator1031::DrawBaseLine(CDC* pDC, const CTAObj* pObj, const CRect& rc) {
  const int y = rc.top + rc.Height() / 2;
  const CSize sz = pDC->GetTextExtent("N/A", 3);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pObj->GetColor(21));
  pDC->TextOut(rc.right + 2, y - sz.cy / 2, "N/A");
  DrawPatternFill(pDC, rc.left, y, rc.right, y, 170, pObj->GetColor(73), pObj->GetColor(20));
}

void CTAIndicator1031::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rcPlot, int nFirst, int nLast, double dMax,
                            double dMin, int nBodyWidth) {
  if (!HasLineInRange(nFirst, std::min(nLast, GetOutputBarCount() - 1))) DrawBaseLine(pDC, pObj, rcPlot);
  CTAIndicator1020::Draw(pDC, pObj, rcPlot, nFirst, nLast, dMax, dMin, nBodyWidth);
}
