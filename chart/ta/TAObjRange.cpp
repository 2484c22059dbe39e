// The value ranges the chart keeps per pane: the main chart's from the
// shown bars, widened for the overlays and the price labels and rounded to
// the symbol's price ticks, with the value axis's labels; the sub charts'
// from their indicators.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "TAIndicator.h"
#include "TAObj.h"

namespace {

double LogOf(double v) { return v > 0 ? std::log(v) : 0; }

// The decimals "%f" of a value shows once its trailing zeros and point are cut.
int DecimalsOf(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  char* point = std::strchr(text, '.');
  if (!point) return 0;
  int n = static_cast<int>(std::strlen(point + 1));
  while (n > 0 && point[n] == '0') n--;
  return n;
}

}  // namespace

CString CTAObj::FormatScaledValue(CStockKey* pKey, int nValue, int nDecimals) {
  const int d = pKey ? pKey->GetDecimalPt() : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%f", nValue / std::pow(10.0, d));
  char* point = std::strchr(text, '.');
  if (point) {
    const int keep = std::clamp(nDecimals, 0, static_cast<int>(std::strlen(point + 1)));
    point[keep == 0 ? 0 : keep + 1] = 0;
  }
  return text;
}

BOOL CTAObj::CalcMainValueRange(CStockKey* pKey, int nFontHeight, const CRect& rc, int, double* pMax, double* pMin,
                                BOOL bReset, BOOL bPriceRoom, BOOL bLog) {
  if (!m_pBars || !pKey || !pKey->IsQuoteValid() || rc.IsRectEmpty() || !pMax || !pMin) return FALSE;
  if (bReset) {
    m_dMax[0] = -1e8;
    m_dMin[0] = 1e8;
  }
  double max = *pMax, min = *pMin;
  m_dVolMax = -1.0;
  const int last = std::min(GetLast(), GetDataCount() - 1);
  for (int i = std::max(0, m_nFirst); i <= last; i++) {
    const ZephHistData& b = Bars()[i];
    if (b.high <= 0 || b.low <= 0 || b.high == kStockNoValue || b.low == kStockNoValue) continue;
    max = std::max(max, static_cast<double>(b.high));
    min = std::min(min, static_cast<double>(b.low));
    m_dVolMax = std::max(m_dVolMax, b.volume);
    m_dVolMin = std::min(m_dVolMin, b.volume);
  }
  // No valid bar: the kept range and the caller's values stand.
  if (max == -1e8 || min == 1e8) return FALSE;
  const double H = rc.Height(), F = std::max(1, nFontHeight);
  const auto toLog = [bLog](double v) { return bLog ? LogOf(v) : v; };
  const auto fromLog = [bLog](double v) { return bLog ? std::exp(v) : v; };
  if (bPriceRoom) {
    // A text line of room above the highest and below the lowest price.
    max = toLog(max), min = toLog(min);
    const double pad = H - 2 * F > 0 ? (H / (H - 2 * F) - 1) * (max - min) * 0.5 : 0;
    max = fromLog(max + pad), min = fromLog(min - pad);
  }
  if (!m_main.empty()) {
    double M = max, m = min;
    for (const auto& sp : m_main) {
      double hi = 0, lo = 0;
      if (sp && sp->GetRange(std::max(0, m_nFirst), last, &hi, &lo)) {
        M = std::max(M, hi);
        m = std::min(m, lo);
      }
    }
    max = toLog(max), min = toLog(min), M = toLog(M), m = toLog(m);
    // An overlay raises the top by a tenth of the range at most, lowers the bottom by 8 %.
    max = std::min(M, 1.1 * max - 0.1 * min);
    min = std::max(m, 1.08 * min - 0.08 * max);
    const double P = H - 1.5 * F > 0 ? H / (H - 1.5 * F) - 1 : 0;
    const double d = P * (max - min);
    max = fromLog(max + d * 2 / 3), min = fromLog(min - d / 3);
  }
  // While live (no reset) the range only grows.
  if (!(m_dMax[0] > max && m_dMin[0] < min)) {
    m_dNaturalMax[0] = max;
    m_dNaturalMin[0] = min;
  }
  double a = m_dNaturalMax[0], b = m_dNaturalMin[0];
  CalcValueAxisLabels(pKey, nFontHeight, rc, &a, &b, bPriceRoom, bLog);
  if (a <= 0 || b <= 0) a = m_dNaturalMax[0], b = m_dNaturalMin[0];
  m_dMax[0] = *pMax = a;
  m_dMin[0] = *pMin = b;
  m_bKeptRange = a > b;
  return TRUE;
}

BOOL CTAObj::CalcValueAxisLabels(CStockKey* pKey, int nFontHeight, const CRect& rc, double* pMax, double* pMin,
                                 BOOL, BOOL bLog) {
  m_valueLabels.clear();
  if (!pKey || !pKey->IsQuoteValid() || !pMax || !pMin) return FALSE;
  const int F = std::max(1, nFontHeight), D = pKey->GetDecimalPt();
  const int type = pKey->GetSymbolType();
  double max = *pMax, min = *pMin;
  double tick = type == 17 ? pKey->FindSpread(1, nullptr) : pKey->FindSpread(static_cast<int>(max), nullptr);
  if (tick <= 0 || rc.Height() / F == 0 || max == 0 || min == 0) return FALSE;
  const double r = max - min;
  const double u = r > 0 ? (r < 10 ? r * 0.5 : r < 40 ? r * 0.1 : r * 0.03) : pKey->FindSpread(1, nullptr);
  if (type == 17) {
    if (static_cast<int>(max) % 10 != 0) max += 10;
    max += u;
    min -= u;
  } else {
    max += u;
    if (min - u >= 0) min -= u;
  }
  // High prices take coarser steps.
  const double unit = std::pow(10.0, D);
  if (type != 17 && type != 6 && min / tick >= 10000 && min / unit > 1000) tick *= static_cast<int>(unit);
  // Labels a text line and 4 pixels apart at least.
  const double perLabel = (rc.bottom - 1 - rc.top) * tick / (max - min);
  double step = perLabel > 0 ? std::ceil((F + 4) / perLabel) * tick : 0;
  if (type == 17) step = std::ceil(step / 10) * 10;
  if (step <= 0 || !std::isfinite(step)) {
    *pMax = max, *pMin = min;
    return FALSE;
  }
  const int decimals = DecimalsOf(step / unit);
  m_nAxisDecimals[0] = decimals + 1;
  const auto label = [&](double v) {
    const int y = m_bInverted ? MapValueToY(v, rc, min, max, bLog) : MapValueToY(v, rc, max, min, bLog);
    m_valueLabels.push_back({y, FormatScaledValue(pKey, static_cast<int>(v), decimals)});
  };
  const long long s = static_cast<long long>(step);
  double v = s > 0 ? static_cast<double>(s * (static_cast<long long>(max) / s)) : max;
  while (v > max) v -= step;
  for (; v > min; v -= step) label(v);
  if (m_valueLabels.empty()) label(static_cast<int>((max + min) * 0.5));
  m_dMax[0] = *pMax = max;
  m_dMin[0] = *pMin = min;
  return TRUE;
}

BOOL CTAObj::CalcSubValueRange(CStockKey* pKey, CModeData*, int k, const CRect& rcChart, int nDecimals, double* pMax,
                               double* pMin, int* pKind, CFont* pFont) {
  if (k < 1 || k > GetSubChartCount() || k >= kPanes) return FALSE;
  // A breakout pane keeps what it showed before this pass (when it showed a range).
  const bool hadRange = m_dMax[k] > m_dMin[k];
  const double keptMax = hadRange ? m_dMax[k] : 1.0, keptMin = hadRange ? m_dMin[k] : -1.0;
  const int keptDecimals = m_nAxisDecimals[k];
  m_dMax[k] = 1.0;
  m_dMin[k] = -1.0;
  m_nAxisDecimals[k] = 0;
  const CTAIndicator* pInd = GetSubIndicator(k - 1);
  const int first = std::max(0, m_nFirst), last = std::min(GetLast(), GetDataCount() - 1);
  double max = 1.0, min = -1.0, step = 0;
  int kind = CTAIndicator::kLabelSteps;
  if (pInd && last >= first &&
      pInd->SetupValueRange(pKey, first, last, rcChart, pFont, nDecimals, m_nFreq, &max, &min, &step, &kind)) {
    // A breakout state of 2 or less keeps the range it had.
    if (pInd->GetID() == 1031 && max - min <= 2) {
      m_dMax[k] = keptMax, m_dMin[k] = keptMin;
      m_nAxisDecimals[k] = keptDecimals;
    } else {
      if (pInd->GetID() == 2001) m_dVolMax = max, m_dVolMin = min;
      // The labels show the step in the axis's unit: its decimals plus one.
      const double unit = pInd->GetAxisUnit(this, max);
      if (step > 0) m_nAxisDecimals[k] = DecimalsOf(unit > 0 ? step / unit : step) + 1;
      m_dMax[k] = max;
      m_dMin[k] = min;
    }
  }
  if (pMax) *pMax = m_dMax[k];
  if (pMin) *pMin = m_dMin[k];
  if (pKind) *pKind = kind;
  return TRUE;
}
