/*
 * Computes four measures from closes, ranges and volumes, each by a free function that is picked
 * by id when the indicator is built. Each function returns false for a count of 0 or below or
 * beyond the bars, and a bar it skips keeps what the output held on entry. Only 1009 has a second
 * step, in which Calculate converts the finished differences to prices.
 */
#include "VolumeMeasures.h"

#include <algorithm>

namespace {
CTAFullPassIndicator::Formula FormulaOf(int nID) {
  switch (nID) {
    case 1009: return TAFormulaMADiff;
    case 2005: return TAFormulaVR;
    case 2003: return TAFormulaMoneyFlowVolume;
    default: return TAFormulaVolumePerPrice;
  }
}
// Clears the other two slots, so a written bar has one value only.
void Put(CTAOutputBar& r, double v) {
  r.v[0] = v;
  r.v[1] = r.v[2] = kTANoValue;
}
}  // namespace

CTAIndicator1009::CTAIndicator1009(int nID, const std::vector<int>& p) : CTAFullPassIndicator(nID, p, FormulaOf(nID)) {}

BOOL CTAIndicator1009::Calculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind) {
  if (!CTAFullPassIndicator::Calculate(pKey, bars, nCount, nStart, nKind)) return FALSE;
  // Must follow the full pass, because the formula works on scaled closes and its output is not
  // yet in prices.
  if (GetID() == 1009) ScaleOutputToPrices(pKey, bars);
  return TRUE;
}

CString CTAIndicator1009::GetOutputName(int) const {
  CString s;
  // Parameters 5 and 20 put "5-20" in front of the name, while 2005 puts its length behind it.
  if (GetID() == 1009) s.Format("%d-%d%s", GetParam(0), GetParam(1), LPCSTR(GetName()));
  else if (GetID() == 2005) s.Format("%s%d", LPCSTR(GetName()), GetParam(0));
  else s = GetName();
  return s;
}

bool TAFormulaMADiff(const CTABarArray& bars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (bars.GetCount() < n || n <= 0) return false;
  const int l1 = p.size() > 0 ? p[0] : 0, l2 = p.size() > 1 ? p[1] : 0;
  // Lengths left open (below 1 for the second, negative for the first) give no line.
  if (l2 < 1 || l1 < 0) return true;
  // Too few bars for the longer window is no failure: the call succeeds without writing a value.
  if (n < std::max(l1, l2)) return true;
  if (l1 > l2) return false;  // the first seed window would start before bar 0
  std::vector<double> avg[2] = {std::vector<double>(size_t(n), kTANoValue), std::vector<double>(size_t(n), kTANoValue)};
  for (int k = 0; k < 2; k++) {
    const int len = k == 0 ? l1 : l2;
    // A first length of 0 leaves that average without values, so the last loop writes kTANoValue
    // for the difference.
    if (len == 0) continue;
    // Sums of scaled closes are exact in 64 bits.
    int64_t sum = 0;
    // Both seed windows end at bar l2 - 1: for lengths 5 and 20 the sums cover bars 15 to 19 and 0
    // to 19.
    for (int j = l2 - len; j < l2; j++) sum += bars[j].GetClose();
    avg[k][size_t(l2 - 1)] = double(sum) / len;
    for (int i = l2; i < n; i++) {
      if (bars[i].GetDate() == 0) continue;  // its close stays out of the window, as users know it
      sum += int64_t(bars[i].GetClose()) - bars[i - len].GetClose();
      avg[k][size_t(i)] = double(sum) / len;
    }
  }
  for (int i = l2 - 1; i < n; i++) {
    if (bars[i].GetDate() == 0) continue;
    const double a = avg[0][size_t(i)], b = avg[1][size_t(i)];
    Put(out[size_t(i)], a == kTANoValue || b == kTANoValue ? kTANoValue : a - b);
  }
  return true;
}

bool TAFormulaVR(const CTABarArray& bars, int n, CTAOutputSeries& out, const std::vector<int>& p) {
  if (bars.GetCount() < n || n <= 0) return false;
  const int len = p.empty() ? 0 : p[0];
  if (len < 1) return true;
  // The rising, falling and unchanged volumes of the window as it slides,
  // summed afresh every 1,024 bars so that rounding cannot build up; a side
  // without a bar of volume holds exactly 0.
  double sums[3] = {0, 0, 0};  // up, down, flat
  int counts[3] = {0, 0, 0};   // their bars with volume
  // Compares with the bar before, so j must be at least 1; bar 0 never enters a window for this
  // reason.
  auto side = [&](int j) {
    const int c = bars[j].GetClose(), b = bars[j - 1].GetClose();
    return c > b ? 0 : c < b ? 1 : 2;
  };
  const int first = std::max(len, 1);
  for (int i = first; i < n; i++) {
    if (i == first || i % 1024 == 0) {
      sums[0] = sums[1] = sums[2] = 0;
      counts[0] = counts[1] = counts[2] = 0;
      // Sums bars i - len + 1 to i. The first result falls on bar len, whose window reaches back
      // to bar 1.
      for (int j = i; j > i - len && j >= 1; j--) {
        sums[side(j)] += bars[j].GetVolume();
        counts[side(j)] += bars[j].GetVolume() != 0;
      }
    } else {
      const int in = side(i);
      sums[in] += bars[i].GetVolume();
      counts[in] += bars[i].GetVolume() != 0;
      if (i - len >= 1) {
        const int gone = side(i - len);
        sums[gone] -= bars[i - len].GetVolume();
        // Subtracting can leave a tiny remainder. Setting an emptied side to exactly 0 keeps the
        // test for a zero denominator below reliable.
        if ((counts[gone] -= bars[i - len].GetVolume() != 0) == 0) sums[gone] = 0;
      }
    }
    const double up = sums[0], down = sums[1], flat = sums[2];
    // Volumes of 300 up, 100 down and 200 flat give (300 + 100) * 100 / (100 + 100) = 200. A
    // window without any volume also gives 1000.
    Put(out[size_t(i)], flat + down == 0 ? 1000.0 : (up + flat / 2) * 100 / (down + flat / 2));
  }
  return true;
}

bool TAFormulaMoneyFlowVolume(const CTABarArray& bars, int n, CTAOutputSeries& out,
                              const std::vector<int>&) {
  if (bars.GetCount() < n || n <= 0) return false;
  for (int i = 0; i < n; i++) {
    const double h = bars[i].GetHigh(), l = bars[i].GetLow(), c = bars[i].GetClose();
    // A high of 12, a low of 10 and a close of 11.5 give (1.5 - 0.5) / 2, so half the volume
    // counts as positive. A close at the low gives the whole volume negative, and a bar without a
    // range gives 0 instead of a division by zero.
    Put(out[size_t(i)], h == l ? 0.0 : bars[i].GetVolume() * ((c - l) - (h - c)) / (h - l));
  }
  return true;
}

bool TAFormulaVolumePerPrice(const CTABarArray& bars, int n, CTAOutputSeries& out,
                             const std::vector<int>& p) {
  if (bars.GetCount() < n || n <= 0) return false;
  const int s = p.empty() ? 0 : p[0];
  // A parameter of 0 or below starts at bar 0, like 1. Bars without a date or with a zero close
  // are passed over, the latter to avoid the division.
  for (int i = std::max(0, s - 1); i < n; i++)
    if (bars[i].GetDate() != 0 && bars[i].GetClose() != 0) Put(out[size_t(i)], bars[i].GetVolume() / bars[i].GetClose());
  return true;
}
