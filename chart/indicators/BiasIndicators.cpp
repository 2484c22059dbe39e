/*
 * Works out the close's distance from its mean per bar, then writes it for three lengths or as the
 * difference of two. The range is clipped to the counted bars and the output records, but windows
 * reach back before it, so a part can be recomputed alone. A missing length counts as 0, which
 * gives the sentinel.
 */
#include "BiasIndicators.h"

#include <algorithm>

#include "StrUtil.h"

double TABiasRatio(const CTABarArray& b, int a, int n) {
  if (n <= 0 || a < n - 1) return kTANoValue;
  double s = 0;
  for (int j = a - n + 1; j <= a; j++) s += b[j].GetClose();
  if (s == 0) return kTANoValue;
  const double c = b[a].GetClose();
  // Closes 10, 20 and 30 with n = 3 give s = 60 and (30 - 20) * 3 * 100 / 60 = 50 per cent.
  return (c - s / n) * n * 100 / s;
}

namespace {

void Clip(int nCount, const CTAOutputSeries& out, int& nFirst, int& nEnd) {
  nFirst = std::max(0, nFirst);
  nEnd = std::min({nEnd, nCount, int(out.size())});
}

int Param(const std::vector<int>& p, int k) { return k < int(p.size()) ? p[size_t(k)] : 0; }

}  // namespace

bool TAFormulaBIAS(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                   int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  Clip(nCount, out, nFirst, nEnd);
  for (int a = nFirst; a < nEnd; a++) {
    if (!IsUsableBar(&b[a])) continue;
    for (int k = 0; k < 3; k++) out[size_t(a)].v[k] = TABiasRatio(b, a, Param(p, k));
  }
  return true;
}

bool TAFormulaBIASDiff(const CTABarArray& b, int nCount, CTAOutputSeries& out, const std::vector<int>& p,
                       int nFirst, int nEnd) {
  if (b.GetCount() < nCount || nCount <= 0) return false;
  Clip(nCount, out, nFirst, nEnd);
  for (int a = nFirst; a < nEnd; a++) {
    if (b[a].GetDate() == 0) continue;
    const double b0 = TABiasRatio(b, a, Param(p, 0)), b1 = TABiasRatio(b, a, Param(p, 1));
    CTAOutputBar& r = out[size_t(a)];
    // The sentinel is tested first: subtracting it would pass for a real difference.
    r.v[0] = b0 != kTANoValue && b1 != kTANoValue ? b0 - b1 : kTANoValue;
    r.v[1] = r.v[2] = kTANoValue;
  }
  return true;
}

CString ReplaceDigitTexts(const CString& text) {
  CString s;
  for (int i = 0; i < text.GetLength(); i++) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      s += CStrUtil::LoadResourceString(UINT(57001 + (c - '0')));
    else
      s += c;
  }
  return s;
}

CString CTAIndicator1007::GetOutputName(int k) const {
  CString name;
  if (!name.LoadString(44107)) name.Empty();
  CString s;
  if (GetID() == 1008) {
    CString fmt;
    if (!fmt.LoadString(41205)) fmt = "%d-%d%s";
    s.Format(fmt, GetParam(0), GetParam(1), LPCSTR(name));
    // The digits are replaced after formatting, so those of the lengths change as well as any in
    // the name.
    return ReplaceDigitTexts(s);
  }
  s.Format("%s%d", LPCSTR(name), GetParam(k));
  return s;
}
