#include "SumRatioIndicator.h"

CTAIndicator106::CTAIndicator106(const std::vector<int>& p) : CTARecordIndicator(106, p) { m_params[0] = 10; }

bool TAFormulaSumRatio(const std::vector<CTARecord>& recs, CTAOutputSeries& out, int n) {
  const int count = int(std::min(recs.size(), out.size()));
  if (count <= 0 || n < 1) return false;
  // The window sums run through bars without a record (their values are 0),
  // so a later window still covers its own n bars; each is summed afresh
  // from the records, so nothing drifts.
  for (int i = 0; i < count; i++) {
    if (!recs[size_t(i)].date) continue;
    double v = kTANoValue;
    if (i >= n - 1) {
      double s[4] = {0, 0, 0, 0};
      for (int j = i - n + 1; j <= i; j++)
        for (int k = 0; k < 4; k++) s[k] += recs[size_t(j)].e(k);
      if (i == n - 1)
        v = s[0] == 0 || s[1] == 0 || s[2] == 0 || s[3] == 0 ? 0.0 : (s[0] / s[1]) / (s[2] / s[3]);
      else
        v = s[1] == 0 || s[2] == 0 || s[3] == 0 ? 1.0 : (s[0] / s[1]) / (s[2] / s[3]);
    }
    CTAOutputBar& r = out[size_t(i)];
    r.v[0] = v;
    r.v[1] = r.v[2] = kTANoValue;
  }
  return true;
}
