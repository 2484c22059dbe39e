/*
 * Runs the calculation passes, value ranges, drawing and text output that the chart's indicators
 * share, and builds the indicator object for an id. PrepareSeries stamps the records in m_out and
 * fills them with the sentinel kTANoValue; a pass then has the subclass write values into them
 * through CalcRange. The range, drawing, title and inspector methods read those same records and
 * treat the sentinel as a gap, so records must be prepared, then calculated, then shown. Two
 * CreateTAIndicator functions map an id to its class, one with given parameters, one looking up
 * defaults first.
 */
#include "TAIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AccumulationLines.h"
#include "AlligatorCDPOverlays.h"
#include "BiasIndicators.h"
#include "BreakoutIndicator.h"
#include "CCIIndicator.h"
#include "ChannelOverlays.h"
#include "CumulativeVolumeLines.h"
#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "DMIIndicator.h"
#include "IndicatorCatalog.h"
#include "KChartModeData.h"
#include "MAIndicator.h"
#include "MACDIndicator.h"
#include "MomentumIndicators.h"
#include "PercentOscillators.h"
#include "RangeIndicators.h"
#include "RateOfChange.h"
#include "RecordIndicator.h"
#include "SentimentRatios.h"
#include "StochasticIndicator.h"
#include "StopReverseOverlay.h"
#include "StrengthIndicators.h"
#include "TAObj.h"
#include "ThreeLineBreakIndicator.h"
#include "VolumeIndicator.h"
#include "VolumeMeasures.h"
#include "VolumeOscillators.h"

// The data count starts at 0, so CalcCount gives 0 and a pass covers no bars until SetDataCount
// raises it.
CTAIndicator::CTAIndicator(int nID, std::vector<int> params) : m_params(std::move(params)), m_nID(nID) {}

BOOL CTAIndicator::PrepareSeries(const CTABarArray& bars, int nFirst, int nEnd) {
  // nFirst equal to the number of records held is allowed, since that appends: with 100 records,
  // 100 to 101 adds one, while starting at 101 would leave record 100 unstamped and is refused.
  if (nFirst < 0 || nEnd < nFirst || nEnd > bars.GetCount() || nFirst > GetOutputBarCount()) return FALSE;
  // The series only grows here; records past nEnd keep their old contents.
  if (int(m_out.size()) < nEnd) m_out.resize(size_t(nEnd));
  for (int i = nFirst; i < nEnd; i++) {
    CTAOutputBar& r = m_out[size_t(i)];
    r.date = bars[i].GetDate();
    r.time = bars[i].GetTime();
    // The hidden state outputs are wiped too, so a recursion cannot continue from values an
    // earlier pass left in the same bars.
    std::fill(std::begin(r.v), std::end(r.v), kTANoValue);
  }
  return TRUE;
}

// Writes into records that PrepareSeries has already made. With nCount 120 and a data count of 100
// the formula gets bars 0 to 99, and records 100 to 119 are left as prepared. The base CalcRange
// returns FALSE, so a class supplies its own or overrides this method.
BOOL CTAIndicator::Calculate(CStockKey*, const CTABarArray& bars, int nCount, int, int) {
  const int n = CalcCount(nCount);
  return CalcRange(bars, n, 0, n);
}

BOOL CTAIndicator::Recalculate(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nKind) {
  PrepareSeries(bars, 0, nCount);
  return Calculate(pKey, bars, nCount, nStart, nKind);
}

// Divides in place, so it may run just once after each calculation. With 2 decimals 12345 becomes
// 123.45.
void CTAIndicator::ScaleOutputToPrices(CStockKey* pKey, const CTABarArray& bars) {
  const double unit = std::pow(10.0, pKey ? pKey->GetDecimalPt() : bars.GetDecimals());
  // A divided sentinel would no longer equal kTANoValue and would pass as a real value, hence the
  // test.
  for (CTAOutputBar& r : m_out)
    if (r.v[0] != kTANoValue) r.v[0] /= unit;
}

BOOL CTAIndicator::CalculateInstant(CStockKey* pKey, const CTABarArray& bars, int nCount, int nStart, int nNew,
                                    int nKind) {
  const int c = CalcCount(nCount);
  // The last old bar is redone with the new ones because it may have changed since: with 100 bars
  // and 2 new, bars 97 to 99 are calculated; with 0 new, just bar 99. An nNew that reaches the
  // count would make the start negative, so that case takes the full pass, as does a class without
  // a range formula.
  if (nNew < c && CalcRange(bars, c, c - nNew - 1, c)) return TRUE;
  return Recalculate(pKey, bars, nCount, nStart, nKind);
}

BOOL CTAIndicator::Calc(const CTABarArray& bars, int nCount) {
  // The -1 stands where CalcInstant passes its count of new bars and marks a pass over all
  // records.
  return CTAObj::CalcIndicatorPass(*this, nullptr, bars, nCount, nCount, bars.GetStartIndex(), -1,
                                   CTAObj::GetIndicatorDataKind(m_nID));
}

BOOL CTAIndicator::CalcInstant(const CTABarArray& bars, int nCount, int nNew) {
  // A negative count is raised to 0 so that it cannot be taken for the -1 that Calc passes.
  return CTAObj::CalcIndicatorPass(*this, nullptr, bars, nCount, nCount, bars.GetStartIndex(), std::max(0, nNew),
                                   CTAObj::GetIndicatorDataKind(m_nID));
}

BOOL CTAIndicator::GetFixedValueRange(double* pMax, double* pMin) const {
  if (!m_bFixed) return FALSE;
  *pMax = m_dFixedMax;
  *pMin = m_dFixedMin;
  return TRUE;
}

double CTAIndicator::GetValue(int i, int k) const {
  const CTAOutputBar* p = GetOutputBar(i);
  return p ? p->GetValue(k) : kTANoValue;
}

int CTAIndicator::GetMaxPeriod() const {
  int n = 0;
  for (int p : m_params) n = std::max(n, p);
  return n;
}

int CTAIndicator::FindStateBar(int i, int k) const {
  // Starts at the bar before i, or at the last record when i lies beyond the series. A record
  // needs a positive date as well as a value in output k to count as state.
  for (int j = std::min(i, GetOutputBarCount()) - 1; j >= 0; j--)
    if (m_out[size_t(j)].GetDate() > 0 && m_out[size_t(j)].v[k] != kTANoValue) return j;
  return -1;
}

int CTAIndicator::GetShownOutputCount() const {
  switch (GetDrawStyle()) {
    case kStyleLine: return 1;
    case kStyleTwoLines: return 2;
    // The volume and histogram styles land here along with the three-line style, so output 2
    // counts in their ranges and titles.
    default: return 3;
  }
}

CString CTAIndicator::GetName() const { return CTAObj::GetIndicatorName(m_nID); }

CString CTAIndicator::GetOutputName(int k) const {
  CString s;
  // GetParam gives 0 past the end of the list, so parameters 5 and 10 yield the suffixes 5, 10 and
  // 0. The cast is there because Format is variadic and %s expects a character pointer.
  s.Format("%s%d", LPCSTR(GetName()), GetParam(k));
  return s;
}

BOOL CTAIndicator::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  // A fixed scale is taken before any record is read, so it succeeds even for a series without
  // values.
  if (GetFixedValueRange(pMax, pMin)) return TRUE;
  double hi = 0, lo = 0;
  bool any = false;
  const int shown = GetShownOutputCount();
  for (int i = std::max(0, nFirst); i <= nLast && i < GetOutputBarCount(); i++)
    for (int k = 0; k < shown; k++) {
      const double v = m_out[size_t(i)].v[k];
      if (!IsValidValue(v) || v == kTANoValue) continue;
      // The first value seeds both bounds, so the starting zeros never enter the range.
      if (!any || v > hi) hi = v;
      if (!any || v < lo) lo = v;
      any = true;
    }
  if (!any) return FALSE;
  // Draw refuses a range without height, so a flat series is widened: 50 gives 49 to 51, and 500
  // gives 495 to 505.
  if (hi == lo) {
    const double pad = std::max(1.0, std::fabs(hi) / 100.0);
    hi += pad;
    lo -= pad;
  }
  *pMax = hi;
  *pMin = lo;
  return TRUE;
}

// bars and values run in parallel and must be equally long. Points the caller left out, or that a
// log scale drops, leave no break: the line runs straight on to the next point.
void CTAIndicator::DrawPolyline(CDC* pDC, const CRect& rc, const std::vector<int>& bars,
                                const std::vector<double>& values, int nFirst, int nLast, double dMax, double dMin,
                                COLORREF color, int nWidth, bool bLog) {
  if (bars.empty()) return;
  CPen pen;
  pen.CreatePen(PS_SOLID, std::max(1, nWidth), color);
  // Declared after pen, so this guard is destroyed first and the pen object outlives it.
  CDCPenGuard guard(pDC, &pen);
  bool started = false;
  for (size_t j = 0; j < bars.size(); j++) {
    const double v = values[j];
    if (bLog && v <= 0) continue;  // no point on a log scale
    const int x = CTAObj::MapBarToX(rc, bars[j], nFirst, nLast);
    // Values outside the range run along the plot's edge instead of leaving the plot.
    const int y = std::clamp(CTAObj::MapValueToY(v, rc, dMax, dMin, bLog), int(rc.top), int(rc.bottom));
    if (!started) {
      pDC->MoveTo(x, y);
      pDC->LineTo(x + 1, y);  // a single point still shows
      pDC->MoveTo(x, y);
      started = true;
    } else {
      pDC->LineTo(x, y);
    }
  }
}

void CTAIndicator::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rc, int nFirst, int nLast, double dMax,
                        double dMin, int nBodyWidth) {
  if (rc.Height() <= 0 || dMax <= dMin) return;
  const int last = std::min(nLast, GetOutputBarCount() - 1);
  const bool log = IsOverlay() && pObj->IsLogScale();
  // An inverted overlay gets its bounds swapped, so DrawPolyline then receives a maximum below its
  // minimum. That is why the check for an empty range stands before this swap.
  const double yMax = IsOverlay() && pObj->IsInverted() ? dMin : dMax;
  const double yMin = IsOverlay() && pObj->IsInverted() ? dMax : dMin;
  int lines = GetShownOutputCount();
  if (GetDrawStyle() == kStyleHistogram) {
    // The zero line, then output 2 as columns from it.
    lines = 2;
    const int y0 = CTAObj::MapValueToY(0, rc, dMax, dMin, FALSE);
    if (y0 >= rc.top && y0 < rc.bottom) pDC->FillSolidRect(rc.left, y0, rc.Width(), 1, pObj->GetColor(73));
    const int w = std::max(1, nBodyWidth / 3);
    for (int i = std::max(0, nFirst); i <= last; i++) {
      const double v = m_out[size_t(i)].v[2];
      // Zero is skipped because the minimum column height of one pixel would otherwise paint a
      // mark for it.
      if (!IsValidValue(v) || v == 0) continue;
      const int x = CTAObj::MapBarToX(rc, i, nFirst, nLast);
      const int y = std::clamp(CTAObj::MapValueToY(v, rc, dMax, dMin, FALSE), int(rc.top), int(rc.bottom) - 1);
      const int top = std::min(y, y0), bottom = std::max(y, y0);
      pDC->FillSolidRect(x - w / 2, top, w, std::max(1, bottom - top), pObj->GetColor(v > 0 ? 28 : 29));
    }
  }
  for (int k = 0; k < lines; k++) {
    std::vector<int> bars;
    std::vector<double> values;
    for (int i = std::max(0, nFirst); i <= last; i++) {
      const double v = m_out[size_t(i)].v[k];
      // The sentinel is tested on its own because a class may override IsValidValue without
      // excluding it.
      if (!IsValidValue(v) || v == kTANoValue) continue;
      bars.push_back(i);
      values.push_back(v);
    }
    DrawPolyline(pDC, rc, bars, values, nFirst, nLast, yMax, yMin, pObj->GetColor(GetLineColor(k)), 1, log);
  }
}

CString CTAIndicator::FormatValue(const CTAObj* pObj, double v) const {
  if (v == kTANoValue || !IsValidValue(v)) return "--";
  const bool price = IsPriceUnit() || IsPriceValue();
  const int dec = price && pObj ? pObj->GetDecimals() : 2;
  // Price units are divided here, 12345 with 2 decimals reading 123.45, while IsPriceValue outputs
  // are already in prices and must not be divided twice.
  double shown = IsPriceUnit() ? v / std::pow(10.0, dec) : v;
  // What rounds to zero shows as zero, not "-0.00".
  if (std::round(shown * std::pow(10.0, dec)) == 0) shown = 0.0;
  CString s;
  s.Format("%.*f", dec, shown);
  return s;
}

bool CTAIndicator::TitleShowsName() const {
  // Output names that start with the name already say it.
  const CString name = GetName(), first = GetOutputName(0);
  // With the name RSI, a first output called RSI6 suppresses the name and one called K9 keeps it.
  return IsOverlay() ? false : name.IsEmpty() ? false : first.Left(name.GetLength()) != name;
}

int CTAIndicator::GetTitleBar(const CTAObj* pObj) const {
  // With no records this gives -1, which GetValue answers with the sentinel and FormatValue shows
  // as "--".
  return std::min({pObj->GetLast(), pObj->GetDataCount() - 1, GetOutputBarCount() - 1});
}

CString CTAIndicator::GetTitle(const CTAObj* pObj) const {
  CString title = TitleShowsName() ? GetName() : CString();
  const int bar = GetTitleBar(pObj);
  for (int k = 0; k < GetShownOutputCount(); k++) {
    const CString name = GetOutputName(k);
    if (name.IsEmpty()) continue;
    if (!title.IsEmpty()) title += "  ";
    title += name + " " + FormatOutputValue(pObj, GetValue(bar, k), k);
  }
  return title;
}

// Measures and writes in the font selected in pDC, so the caller has to select it first. The
// lambda captures x by reference, so each piece starts where the one before ended, and x advances
// even when nothing is written.
int CTAIndicator::DrawTitle(CDC* pDC, const CTAObj* pObj, int x, int y, int nBar, BOOL bFit) const {
  auto put = [&](const CString& text, COLORREF color) {
    if (bFit) {
      pDC->SetTextColor(color);
      pDC->TextOut(x, y, text);
    }
    x += pDC->GetTextExtent(text, text.GetLength()).cx;
  };
  if (TitleShowsName()) put(GetName() + " ", pObj->GetColor(21));
  for (int k = 0; k < GetShownOutputCount(); k++) {
    const CString name = GetOutputName(k);
    if (name.IsEmpty()) continue;
    put(" " + name + " " + FormatOutputValue(pObj, GetValue(nBar, k), k), pObj->GetColor(GetLineColor(k)));
  }
  return x;
}

std::vector<CTAInspectLine> CTAIndicator::GetInspectLines(const CTAObj* pObj, int nBar) const {
  std::vector<CTAInspectLine> lines{{GetName(), CString(), 21}};
  for (int k = 0; k < GetShownOutputCount(); k++) {
    const CString name = GetOutputName(k);
    if (!name.IsEmpty())
      lines.push_back({name, FormatOutputValue(pObj, GetValue(nBar, k), k), GetLineColor(k), GetTrendMark(nBar, k)});
  }
  return lines;
}

// Compares the raw values and not the shown text: 1.001 after 1.002 is marked "D" although both
// read 1.00.
CString CTAIndicator::GetTrendMark(int nBar, int k) const {
  if (nBar < 1) return CString();
  const double now = GetValue(nBar, k), before = GetValue(nBar - 1, k);
  if (!IsValidValue(now) || !IsValidValue(before)) return CString();
  return now > before ? "U" : now < before ? "D" : "N";
}

double CTAIndicator::GetAxisUnit(const CTAObj* pObj, double) const {
  // An IsPriceValue output keeps the unit 1 because it is already divided, yet GetAxisDecimals
  // still gives it the symbol's decimals.
  return IsPriceUnit() ? std::pow(10.0, pObj ? pObj->GetDecimals() : 2) : 1.0;
}

int CTAIndicator::GetAxisDecimals(const CTAObj* pObj) const {
  return IsPriceUnit() || IsPriceValue() ? (pObj ? pObj->GetDecimals() : 2) : 0;
}

BOOL CTAIndicator::SetupValueRange(CStockKey*, int nFirst, int nLast, const CRect& rcChart, CFont* pFont, int, int,
                                   double* pMax, double* pMin, double* pStep, int* pKind) const {
  // Local bounds are used because CalcAxisStep may round them; the caller's variables are written
  // only once a range exists.
  double max = 0, min = 0;
  if (!pMax || !pMin || !GetRange(nFirst, nLast, &max, &min)) return FALSE;
  // The title line's height in the axis font decides the plot the labels share.
  int h = 0;
  CDC dc;
  if (dc.CreateCompatibleDC(nullptr)) {
    CDCFontGuard font(&dc, pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    h = dc.GetTextExtent("9", 1).cy;
  }
  // Has to come before FormatAxisLabel, which then sees the rounded bounds. A log scale passes a
  // step of 0.
  const double step = IsLogScale() ? 0 : CalcAxisStep(CTAObj::GetSubPlotRect(rcChart, h).Height(), h, &max, &min);
  int kind = kLabelSteps;
  CString text;
  // The top label is formatted once just to learn whether the class writes its own labels, and the
  // text is discarded. A log scale takes precedence over that test.
  if (IsLogScale())
    kind = kLabelLogOne;
  else if (FormatAxisLabel(nullptr, max, step, max, min, &text))
    kind = kLabelOwnText;
  *pMax = max;
  *pMin = min;
  if (pStep) *pStep = step;
  if (pKind) *pKind = kind;
  return TRUE;
}

double CTAIndicator::CalcAxisStep(int nPlotHeight, int, double* pMax, double* pMin) const {
  return CTAObj::CalcRoundStep(nPlotHeight, *pMax, *pMin);
}

namespace {
// Must stay in ascending order: CalcNiceStep takes the first entry above the wanted step and then
// climbs upward from it.
constexpr double kNiceSteps[] = {
    1,        2,        5,        10,       25,       50,       100,      110,      120,      130,      140,
    150,      160,      170,      180,      190,      200,      250,      300,      400,      500,      600,
    700,      800,      900,      1000,     1100,     1200,     1300,     1400,     1500,     1600,     1700,
    1800,     1900,     2000,     2500,     3000,     4000,     5000,     6000,     7000,     8000,     9000,
    10000,    20000,    25000,    30000,    40000,    50000,    60000,    70000,    80000,    90000,    100000,
    200000,   250000,   300000,   400000,   500000,   600000,   700000,   800000,   900000,   1000000,  2000000,
    2500000,  3000000,  4000000,  5000000,  6000000,  7000000,  8000000,  9000000,  10000000, 20000000, 25000000,
    30000000, 40000000, 50000000, 60000000, 70000000, 80000000, 90000000, 100000000, 200000000, 250000000, 300000000};

// The largest e with e * step below min.
double MultipleBelow(double dMin, double step) {
  // With step 10, a min of 23 gives 2 and a min of 20 gives 1, since the multiple must lie
  // strictly below. Truncation moves negatives toward zero, so -5 gives 0 and needs the extra step
  // down to -1.
  double e = std::trunc(dMin / step);
  if (dMin < 0 || e * step == dMin) e -= 1;
  return e;
}
}  // namespace

double CTAIndicator::CalcNiceStep(int n, double dMax, double dMin) {
  if (n <= 1) return 1;
  // For n = 5, max 100 and min 10 the wanted step is 22.5 and the first entry above it 25. Its
  // labels start at 0 and top out at 4 * 25 = 100, not past max, so the loop climbs to 50, whose
  // top label is 200.
  const double want = (dMax - dMin) / (n - 1);
  const double* p = std::find_if(std::begin(kNiceSteps), std::end(kNiceSteps), [&](double s) { return s > want; });
  if (p == std::end(kNiceSteps)) return 1;
  // Climb while the top label stays under max; with no label above the one
  // under min (two labels from zero) no step can lift it, so keep the first.
  while (p + 1 != std::end(kNiceSteps) && n - 1 + MultipleBelow(dMin, *p) > 0 &&
         (n - 1 + MultipleBelow(dMin, *p)) * *p <= dMax)
    p++;
  return *p;
}

double CTAIndicator::GetBarFieldDouble(const CTABar& bar, int nField) {
  switch (nField) {
    case kDate: return bar.GetDate();
    case kTime: return bar.GetTime();
    case kOpen: return bar.GetOpen();
    case kHigh: return bar.GetHigh();
    case kLow: return bar.GetLow();
    case kClose: return bar.GetClose();
    case kVolume: return bar.GetVolume();
    default: return kTANoValue;
  }
}

int CTAIndicator::GetBarFieldInt(const CTABar& bar, int nField) {
  // Converting a double beyond the range of int is undefined, so larger volumes stop at the
  // largest int.
  if (nField == kVolume) return bar.GetVolume() >= 2147483647.0 ? 2147483647 : static_cast<int>(bar.GetVolume());
  const double v = GetBarFieldDouble(bar, nField);
  // The sentinel becomes the smallest int instead of being cast, the same number TAFormulaTLB
  // treats as a missing close.
  return v == kTANoValue ? static_cast<int>(0x80000000u) : static_cast<int>(v);
}

// Classes that serve several ids receive nID to tell them apart; the others take only the
// parameters.
std::shared_ptr<CTAIndicator> CreateTAIndicator(int nID, const std::vector<int>& p) {
  switch (nID) {
    case 1001: return std::make_shared<CTAIndicator1001>(p);
    case 1002:
    case 1003: return std::make_shared<CTAIndicator1002>(nID, p);
    case 1004: return std::make_shared<CTAIndicator1004>(p);
    case 1005: return std::make_shared<CTAIndicator1005>(p);
    case 1006: return std::make_shared<CTAIndicator1006>(p);
    case 1007:
    case 1008: return std::make_shared<CTAIndicator1007>(nID, p);
    case 1010: return std::make_shared<CTAIndicator1010>(p);
    case 1011: return std::make_shared<CTAIndicator1011>(p);
    case 1012: return std::make_shared<CTAIndicator1012>(p);
    case 1013: return std::make_shared<CTAIndicator1013>(p);
    case 1014: return std::make_shared<CTAIndicator1014>(p);
    case 1015: return std::make_shared<CTAIndicator1015>(p);
    case 1016: return std::make_shared<CTAIndicator1016>(p);
    case 1017: return std::make_shared<CTAIndicator1017>(p);
    case 1019: return std::make_shared<CTAIndicator1019>(p);
    case 1021: return std::make_shared<CTAIndicator1021>(p);
    case 1022: return std::make_shared<CTAIndicator1022>(p);
    case 1023: return std::make_shared<CTAIndicator1023>(p);
    case 1024: return std::make_shared<CTAIndicator1024>(p);
    case 1025: return std::make_shared<CTAIndicator1025>(p);
    case 1026: return std::make_shared<CTAIndicator1026>(p);
    case 1027: return std::make_shared<CTAIndicator1027>(p);
    case 1029: return std::make_shared<CTAIndicator1029>(p);
    case 1030: return std::make_shared<CTAIndicator1030>(p);
    case 2001: return std::make_shared<CTAIndicator2001>(p);
    case 1020: return std::make_shared<CTAIndicator1020>(p);
    case 1031: return std::make_shared<CTAIndicator1031>(p);
    case 2002: case 1018: case 2009: return std::make_shared<CTAIndicator2002>(nID, p);
    case 1009: case 2003: case 2005: case 2006: return std::make_shared<CTAIndicator1009>(nID, p);
    case 1028: case 2004: case 2015: case 2012: case 2013: case 2014: return std::make_shared<CTAIndicator1028>(nID, p);
    case 2010: case 2016: case 2017: return std::make_shared<CTAIndicator2010>(nID, p);
    case 2011: return std::make_shared<CTAIndicator2011>(p);
    case 3001: case 3002: case 3003: case 3004: case 3005: case 3006:
      return std::make_shared<CTAIndicator3001>(nID, p);
    case 3007: return std::make_shared<CTAIndicator3007>(p);
    case 3008: return std::make_shared<CTAIndicator3008>(p);
    case 3009: return std::make_shared<CTAIndicator3009>(p);
    case 3010: return std::make_shared<CTAIndicator3010>(p);
    case 3011: return std::make_shared<CTAIndicator3011>(p);
    // Ids without a case go to CreateRecordIndicator and its result is returned as it comes, so
    // callers must test for an empty pointer.
    default: return CreateRecordIndicator(nID, p, "");
  }
}

std::shared_ptr<CTAIndicator> CreateTAIndicator(int nID) {
  // Each of these ids reads one row: 3003 takes the row two past kRowMA1. Zeros fill the list up
  // to three parameters.
  if (nID >= 3001 && nID <= 3006) return CreateTAIndicator(nID, {GetOverlayParamRow(kRowMA1 + nID - 3001).nDefault, 0, 0});
  // Reads n rows in sequence, so an overlay's rows have to stay adjacent and in the order of its
  // parameters.
  auto rows = [](int nFirst, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; i++) v.push_back(GetOverlayParamRow(nFirst + i).nDefault);
    return v;
  };
  switch (nID) {
    case 3008: return CreateTAIndicator(nID, rows(kRowChannel1, 4));
    case 3009: return CreateTAIndicator(nID, rows(kRowBand1, 4));
    case 3010: return CreateTAIndicator(nID, rows(kRowSAR1, 3));
    case 3007: case 3011: return CreateTAIndicator(nID, {0, 0, 0});
    default: break;
  }
  int p[3];
  CKChartModeData::InitSubChartDefaults(8, nID, p);
  return CreateTAIndicator(nID, {p[0], p[1], p[2]});
}
