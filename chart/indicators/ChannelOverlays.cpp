#include "ChannelOverlays.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

int Side(const std::vector<int>& p) {
  const int m = p.size() > 3 ? p[3] : 0;
  return std::clamp(m, 0, CTAChannelOverlay::kMaxSide);
}

// The shared walk: the window sum of the closes; fill gives the lines of a
// bar from the sum (the middle is sum / n; the bar, for the deviation).
template <class Fill>
bool Channel(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p, int nFirst,
             int nEnd, Fill fill) {
  const int n = p.empty() ? 0 : p[0];
  if (b.GetCount() < nCount || nCount <= 0 || n <= 0) return false;
  const int m = Side(p);
  const int sumAt = 2 * m + 1;
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
  for (int i = nFirst; i < nEnd; i++) {
    if (!IsUsableBar(&b[i])) continue;
    if (i >= n && !IsUsableBar(&b[i - n])) continue;
    const double c = b[i].Price(0);
    const double prev = i > 0 ? out[size_t(i - 1)].v[sumAt] : 0.0;
    double t;
    if (i == 0) {
      t = c;
    } else if (prev != kTANoValue) {
      t = prev + c - (i >= n ? b[i - n].Price(0) : 0.0);
    } else {
      // No sum on the bar before: the window afresh, undated bars adding nothing.
      t = 0;
      for (int j = std::max(0, i - n + 1); j <= i; j++)
        if (IsUsableBar(&b[j])) t += b[j].Price(0);
    }
    CTAOutputBar& r = out[size_t(i)];
    for (int k = 0; k <= 2 * m; k++) r.v[k] = kTANoValue;
    if (i >= n - 1) fill(r, i, t, m);
    r.v[sumAt] = t;
  }
  return true;
}

}  // namespace

bool TAFormulaMAChannel(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                        int nFirst, int nEnd) {
  const int up = p.size() > 1 ? p[1] : 0, down = p.size() > 2 ? p[2] : 0;
  const int n = p.empty() ? 0 : p[0];
  return Channel(b, nCount, out, p, nFirst, nEnd, [&](CTAOutputBar& r, int, double sum, int m) {
    const double mid = sum / n;
    for (int k = 0; k <= 2 * m; k++) {
      const int steps = m - k;
      const int factor = steps > 0 ? 100 + up * steps : 100 + down * steps;
      r.v[k] = factor * mid * 0.01;
    }
  });
}

bool TAFormulaBBand(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                    int nFirst, int nEnd) {
  const int n = p.empty() ? 0 : p[0];
  const double up = (p.size() > 1 ? p[1] : 0) / std::pow(10.0, 2), down = (p.size() > 2 ? p[2] : 0) / std::pow(10.0, 2);
  // The squares of the deviations from the middle in one pass: the window's
  // sum of squares q and dated bar count k beside the sum t, all whole
  // numbers, so n^2 * sum((c - t/n)^2) = n^2 q - 2n t^2 + k t^2 exactly.
  __int128 q = 0;
  int k = 0, at = -1;  // the bar the window sums end at
  auto close = [&](int j) { return static_cast<int64_t>(b[j].Price(0)); };
  return Channel(b, nCount, out, p, nFirst, nEnd, [&](CTAOutputBar& r, int i, double sum, int m) {
    const double mid = sum / n;
    if (at == i - 1) {
      if (IsUsableBar(&b[i])) q += __int128(close(i)) * close(i), k++;
      if (i - n >= 0 && IsUsableBar(&b[i - n])) q -= __int128(close(i - n)) * close(i - n), k--;
    } else {
      q = 0;
      k = 0;
      for (int j = i; j > i - n && j >= 0; j--)
        if (IsUsableBar(&b[j])) q += __int128(close(j)) * close(j), k++;
    }
    at = i;
    const __int128 t = static_cast<int64_t>(sum), nn = n;
    const __int128 sq = nn * nn * q - 2 * nn * t * t + k * t * t;
    // Population deviation: the divisor stays n over skipped bars.
    const double s = std::sqrt(static_cast<double>(sq) / (double(n) * n) / n);
    for (int j = 0; j <= 2 * m; j++) {
      const int steps = m - j;
      r.v[j] = steps > 0 ? up * steps * s + mid : mid - down * -steps * s;
    }
  });
}

int CTAChannelOverlay::GetSide() const { return Side(m_params); }

int CTAChannelOverlay::GetLineColor(int k) const {
  const int m = GetSide();
  if (k == m) return MiddleColor();
  // Lines at the same offset above and below share a colour.
  std::map<int, int> colors;
  int next = MiddleColor() + 1, mine = next;
  for (int j = 0; j <= 2 * m; j++) {
    if (j == m) continue;
    const int key = j < m ? GetParam(1) * (m - j) : GetParam(2) * (j - m);
    auto it = colors.emplace(key, next);
    if (it.second) next++;
    if (j == k) mine = it.first->second;
  }
  return mine;
}

namespace {

CString Text(int nID) {
  CString s;
  if (!s.LoadString(UINT(nID))) s.Empty();
  return s;
}

}  // namespace

CString CTAIndicator3008::GetOutputName(int k) const {
  const int m = GetSide();
  CString s;
  if (k < m)
    s.Format("%s%s%d%s", LPCSTR(Text(41129)), "_", GetParam(1) * (m - k), "%");
  else if (k == m)
    s.Format("%s%d", LPCSTR(Text(41172)), GetParam(0));
  else
    s.Format("%s%s%d%s", LPCSTR(Text(41130)), "_", GetParam(2) * (k - m), "%");
  return s;
}

CString CTAIndicator3009::GetOutputName(int k) const {
  const int m = GetSide();
  CString s;
  if (k < m)
    s.Format("%s%.2f", LPCSTR(Text(41129)), GetParam(1) / 100.0 * (m - k));
  else if (k == m)
    s.Format("%s%s%d", LPCSTR(Text(41178)), LPCSTR(Text(41172)), GetParam(0));
  else
    s.Format("%s%.2f", LPCSTR(Text(41130)), GetParam(2) / 100.0 * (k - m));
  return s;
}
