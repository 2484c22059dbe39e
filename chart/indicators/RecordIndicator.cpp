/*
 * Provides the table of record-based indicators, their shared behaviour and the factory that
 * creates them. Calculate lends the bars to the object while the derived class's Compute runs, and
 * Compute reads records with Rec and stores results with the two Write methods. The table row
 * found in the constructor supplies the draw style and the names. The draw style in turn decides
 * how many outputs are shown, how GetRange scales them and how Draw paints them, so those methods
 * must agree on each style.
 */
#include "RecordIndicator.h"

#include <algorithm>
#include <cmath>

#include "DerivativeIndicators.h"
#include "KeyedIndicators.h"
#include "NumFormat.h"
#include "OrderFlowIndicators.h"
#include "RecordColumnIndicators.h"
#include "SingleValueIndicators.h"
#include "SumRatioIndicator.h"
#include "TAObj.h"
#include "TwoValueIndicators.h"
#include "WindowRatioIndicators.h"
#include "YearToDateIndicators.h"

namespace {

using N = ERecordNames;

// id, draw style, header, naming form, output names.
const RecordIndicatorInfo kInfo[] = {
    {1, 13, 44129, N::kPair, {44129, 41151, 0}},
    {2, 13, 44130, N::kPair, {44130, 41151, 0}},
    {3, 1, 44131, N::kSingle, {44131, 0, 0}},
    {4, 1, 44132, N::kSingle, {44132, 0, 0}},
    {5, 13, 44133, N::kSpecial, {44133, 0, 0}},
    {6, 13, 44134, N::kSpecial, {44134, 0, 0}},
    {7, 13, 44135, N::kSpecial, {44135, 0, 0}},
    {8, 13, 44136, N::kSpecial, {44136, 0, 0}},
    {9, 3, 44137, N::kPerOutput, {41144, 41145, 41146}},
    {10, 5, 44138, N::kPerOutput, {41156, 41157, 41158}},
    {11, 8, 44139, N::kSingle, {44139, 0, 0}},
    {12, 13, 44140, N::kSpecial, {44140, 0, 0}},
    {13, 1, 44141, N::kSingle, {44141, 0, 0}},
    {14, 12, 44142, N::kPerOutput, {40012, 40014, 41152}},
    {15, 1, 44143, N::kSingle, {44143, 0, 0}},
    {16, 12, 44144, N::kPerOutput, {41160, 41161, 41152}},
    {17, 13, 44145, N::kPair, {44145, 41152, 0}},
    {18, 13, 44146, N::kPair, {44146, 41152, 0}},
    {19, 12, 44147, N::kPerOutput, {39011, 39012, 41152}},
    {20, 12, 44148, N::kPerOutput, {40209, 40210, 41152}},
    {21, 1, 44149, N::kSingle, {44149, 0, 0}},
    {22, 14, 44150, N::kPerOutput, {41163, 41164, 41152}},
    {23, 1, 44151, N::kSingle, {44151, 0, 0}},
    {24, 1, 44152, N::kSingle, {44152, 0, 0}},
    {25, 1, 44153, N::kSingle, {44153, 0, 0}},
    {26, 14, 44154, N::kPerOutput, {39257, 39258, 41152}},
    {27, 12, 44155, N::kPerOutput, {40018, 40020, 41152}},
    {28, 1, 44156, N::kSingle, {44156, 0, 0}},
    {29, 1, 44157, N::kSingle, {44157, 0, 0}},
    {30, 1, 44158, N::kSingle, {44158, 0, 0}},
    {31, 13, 44159, N::kPair, {44159, 41166, 0}},
    {32, 1, 44160, N::kSingle, {44160, 0, 0}},
    {33, 1, 44161, N::kSingle, {44161, 0, 0}},
    {34, 1, 44162, N::kSingle, {44162, 0, 0}},
    {35, 1, 44163, N::kSingle, {44163, 0, 0}},
    {36, 1, 44164, N::kSingle, {44164, 0, 0}},
    {37, 1, 44165, N::kSpecial, {0, 0, 0}},
    {38, 1, 44166, N::kSpecial, {0, 0, 0}},
    {39, 1, 44167, N::kSpecial, {0, 0, 0}},
    {40, 1, 44168, N::kSpecial, {0, 0, 0}},
    {41, 1, 44218, N::kSingle, {44218, 0, 0}},
    {42, 1, 44219, N::kSingle, {44219, 0, 0}},
    {43, 1, 44220, N::kSingle, {44220, 0, 0}},
    {44, 1, 44222, N::kSingle, {44222, 0, 0}},
    {45, 12, 44223, N::kPerOutput, {37143, 37144, 41154}},
    {46, 1, 44225, N::kSpecial, {0, 0, 0}},
    {47, 17, 44233, N::kSpecial, {64302, 64303, 0}},
    {48, 1, 44234, N::kSingle, {44234, 0, 0}},
    {101, 1, 44183, N::kSingle, {44183, 0, 0}},
    {102, 1, 44184, N::kSingle, {44184, 0, 0}},
    {103, 1, 44185, N::kSingle, {44185, 0, 0}},
    {105, 2, 44187, N::kSpecial, {44187, 44217, 0}},
    {106, 1, 44188, N::kSingle, {44188, 0, 0}},
    {107, 1, 44189, N::kSpecial, {44189, 0, 0}},
    {201, 1, 44169, N::kSingle, {44169, 0, 0}},
    {202, 1, 44170, N::kSingle, {44170, 0, 0}},
    {203, 1, 44171, N::kSingle, {44171, 0, 0}},
    {204, 1, 44172, N::kSingle, {44172, 0, 0}},
    {205, 1, 44173, N::kSingle, {44173, 0, 0}},
    {206, 1, 44174, N::kSingle, {44174, 0, 0}},
    {207, 1, 44175, N::kSingle, {44175, 0, 0}},
    {208, 1, 44176, N::kSingle, {44176, 0, 0}},
    {209, 1, 44177, N::kSingle, {44177, 0, 0}},
    {210, 1, 44178, N::kSingle, {44178, 0, 0}},
    {211, 1, 44179, N::kSingle, {44179, 0, 0}},
    {212, 1, 44180, N::kSingle, {44180, 0, 0}},
    {213, 1, 44181, N::kSingle, {44181, 0, 0}},
    {214, 1, 44232, N::kSingle, {44232, 0, 0}},
    {2007, 16, 44192, N::kSingle, {44192, 0, 0}},
    {2008, 1, 44205, N::kSingle, {44205, 0, 0}},
};

}  // namespace

// Scans the table and returns a pointer into it, which stays valid because the table is static. An
// id without a row gives null.
const RecordIndicatorInfo* FindRecordIndicatorInfo(int nID) {
  for (const RecordIndicatorInfo& r : kInfo)
    if (r.nID == nID) return &r;
  return nullptr;
}

// Having a row in the table is what makes an id a record indicator, so a new id needs a row before
// the factory accepts it.
bool IsRecordIndicatorID(int nID) { return FindRecordIndicatorInfo(nID) != nullptr; }

// The row may be null for an unlisted id, so the methods that use it test it first. A null key
// becomes an empty string.
CTARecordIndicator::CTARecordIndicator(int nID, std::vector<int> params, const char* pszKey)
    : CTAIndicator(nID, std::move(params)), m_pInfo(FindRecordIndicatorInfo(nID)), m_strKey(pszKey ? pszKey : "") {
  // Padding to three entries makes the writes to m_params[0] below valid even for an empty list.
  if (m_params.size() < 3) m_params.resize(3, 0);
  // These ids fix their first parameter whatever the settings held.
  if (nID == 1 || nID == 2 || nID == 103 || (nID >= 201 && nID <= 213)) m_params[0] = 1;
  if (nID == 22) m_params[0] = 420;
}

int CTARecordIndicator::GetDataKind() const { return CTAObj::GetIndicatorDataType(GetID()); }

BOOL CTARecordIndicator::Calculate(CStockKey*, const CTABarArray& bars, int nAll, int, int nKind) {
  // The records come in the bars (the pass laid its series onto them).
  const int nCount = CalcCount(nAll);
  // The output must already have a slot for each bar, as the Write methods index it without a
  // check.
  if (nCount <= 0 || bars.GetCount() < nCount || GetOutputBarCount() < nCount) return FALSE;
  // The bars are borrowed for the length of Compute and let go right after, so no pointer to the
  // caller's array is kept.
  m_pInput = &bars;
  // The kind is one more than the number of values to read, limited to four: a kind of 3 reads two
  // values, and kinds of 1 or less read none.
  m_nInputValues = std::clamp(nKind - 1, 0, 4);
  const BOOL ok = Compute(bars, nCount);
  m_pInput = nullptr;
  return ok;
}

// Works only while Compute runs. Outside it, or for a bar that is not there, the record comes back
// as constructed.
CTARecord CTARecordIndicator::Rec(int i) const {
  CTARecord r;
  const CTABar* b = m_pInput ? m_pInput->GetAt(i) : nullptr;
  if (!b) return r;
  r.date = b->GetDate();
  // Stops at the smaller of the expected count and what the bar carries; the remaining values keep
  // their defaults.
  for (int j = 0; j < m_nInputValues && j < b->GetExtraCount(); j++) r.v[j] = b->GetExtra(j);
  return r;
}

// Also sets the date and clears the time of the output bar. It takes the date through Rec, so it
// has to be called from within Compute.
void CTARecordIndicator::WriteDirect(int i, double a, double b, double c) {
  CTAOutputBar& r = m_out[size_t(i)];
  r.date = Rec(i).date;
  r.time = 0;
  WriteValues(i, a, b, c);
}

// Touches the three values alone and leaves the bar's date and time as they are. The index is not
// checked.
void CTARecordIndicator::WriteValues(int i, double a, double b, double c) {
  CTAOutputBar& r = m_out[size_t(i)];
  r.v[0] = a;
  r.v[1] = b;
  r.v[2] = c;
}

// An id without a row is drawn as a plain line.
int CTARecordIndicator::GetDrawStyle() const { return m_pInfo ? m_pInfo->nStyle : kStyleLine; }

// GetRange looks at just this many outputs, so a style missing from the cases has all three
// scaled.
int CTARecordIndicator::GetShownOutputCount() const {
  switch (GetDrawStyle()) {
    case kStyleLine: case kStyleGapLine: case kStyleRecordColumns: case kStyleBoxes: return 1;
    case kStyleTwoLines: case kStyleHistogram1: case kStyleBoxesLine: return 2;
    default: return 3;
  }
}

CString CTARecordIndicator::LoadText(int nID) {
  CString s;
  // Id 0 marks an unused name in the table and gives an empty text, as does a string that fails to
  // load.
  if (nID <= 0 || !s.LoadString(UINT(nID))) s.Empty();
  return s;
}

CString CTARecordIndicator::GetName() const { return LoadText(m_pInfo ? m_pInfo->nHeader : 0); }

// The naming form picks the string: kSingle gives the same name for any k, while the other two
// table forms give an empty text past their last output. The special form falls through to the
// header for output 0 and nothing for the rest.
CString CTARecordIndicator::GetOutputName(int k) const {
  if (!m_pInfo) return CString();
  switch (m_pInfo->names) {
    case ERecordNames::kSingle: return LoadText(m_pInfo->nNames[0]);
    case ERecordNames::kPerOutput: return k >= 0 && k < 3 ? LoadText(m_pInfo->nNames[k]) : CString();
    case ERecordNames::kPair: return k >= 0 && k < 2 ? LoadText(m_pInfo->nNames[k]) : CString();
    case ERecordNames::kSpecial: break;
  }
  return k == 0 ? GetName() : CString();
}

int CTARecordIndicator::GetLineColor(int k) const {
  // The first two numbers are the same ones Draw uses for the columns of this style, so labels and
  // columns match.
  if (GetDrawStyle() == kStyleTwoColour) return k == 0 ? 257 : k == 1 ? 258 : k == 2 ? 256 : 21;
  return CTAIndicator::GetLineColor(k);
}

CString CTARecordIndicator::FormatValue(const CTAObj* pObj, double v) const {
  // Missing values and those the indicator itself rejects read the same.
  if (v == kTANoValue || !IsValidValue(v)) return "--";
  const int id = GetID();
  if (m_nSymbolType == 1 && (id == 1 || (id >= 5 && id <= 8))) {
    // Investors' and margin lots of a stock.
    CString lots;
    FormatStockVolume(v, 1.0, &lots, FALSE);
    return lots;
  }
  // Lots, counts and money read as whole numbers; ratios keep two decimals.
  CString s;
  // Below 1e15 a double still holds whole numbers exactly, so no digits are invented. 1234.0 reads
  // 1234, while 12.5 goes to the base class.
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    s.Format("%.0f", v);
  else
    return CTAIndicator::FormatValue(pObj, v);
  return s;
}

namespace {
// Stocks, futures and options count what 4 and 47 show in lots, shares or
// contracts; the others (indexes ...) in money, read in ten thousands.
bool CountsUnits(int nSymbolType) { return nSymbolType == 1 || nSymbolType == 6 || nSymbolType == 9; }
bool IsNetOrLendingID(int nID) { return nID == 4 || nID == 47; }
}  // namespace

// Ids 4 and 47 are formatted by output: output 0 as a quantity or an amount, the others with two
// decimals. Other ids, and values not to be shown, go to FormatValue.
CString CTARecordIndicator::FormatOutputValue(const CTAObj* pObj, double v, int k) const {
  if (!IsNetOrLendingID(GetID()) || v == kTANoValue || !IsValidValue(v)) return FormatValue(pObj, v);
  CString s;
  if (k != 0)
    s.Format("%.2f", v);
  else if (CountsUnits(m_nSymbolType))
    s.Format("%.0f", v);
  else
    FormatStockVolume(v, 10000, &s, TRUE);
  return s;
}

// Returning false means no label was written here. The step and the range are passed on by
// address, but they are this method's own copies, so the caller's numbers do not change.
bool CTARecordIndicator::FormatAxisLabel(const CTAObj*, double v, double dStep, double dMax, double dMin,
                                         CString* pOut) const {
  if (!pOut) return false;
  if (IsNetOrLendingID(GetID())) {
    FormatStepValue(v, CountsUnits(m_nSymbolType) ? 1 : 10000, &dStep, &dMax, pOut, FALSE, FALSE);
    return true;
  }
  // A stock's inside/outside and odd-lot volumes label the axis in its unit words.
  if (m_nSymbolType != 1 || (GetID() != 14 && GetID() != 45)) return false;
  int decimals = 0;
  FormatStockAxisNumber(v, dStep, pOut, &decimals, &dMax, &dMin, FALSE, FALSE);
  return true;
}

BOOL CTARecordIndicator::GetRange(int nFirst, int nLast, double* pMax, double* pMin) const {
  // A fixed scale wins over the data, so the values are not looked at.
  if (GetFixedValueRange(pMax, pMin)) return TRUE;
  const int style = GetDrawStyle();
  double hi = 0, lo = 0;
  bool any = false;
  // The first value sets both ends, so the starting zeros do not pull the range towards 0.
  auto add = [&](double v) {
    if (!any || v > hi) hi = v;
    if (!any || v < lo) lo = v;
    any = true;
  };
  for (int i = std::max(0, nFirst); i <= nLast && i < GetOutputBarCount(); i++)
    for (int k = 0; k < GetShownOutputCount(); k++) {
      if (style == kStyleTwoRanges && k == 2) continue;  // output 2 has a range of its own
      if (style == kStyleBoxesLine && k == 1) continue;  // rescaled into output 0's
      const double v = m_out[size_t(i)].v[k];
      if (!IsValidValue(v)) continue;
      // Output 1 of this style is drawn downwards, so it is counted as negative: outputs of 50 and
      // 30 need a range of -30 to 50.
      add(style == kStyleTwoColour && k == 1 ? -v : v);
    }
  // Without a value to show there is no range, and the caller has to handle FALSE.
  if (!any) return FALSE;
  // Columns stand on 0 (or the bottom of a range above it).
  if (style == kStyleHistogram || style == kStyleHistogram1 || style == kStyleTwoColour) add(0);
  if ((style == kStyleBoxes || style == kStyleBoxesLine || style == kStyleRecordColumns) && lo > 0) lo = 0;
  // A flat series would give a range of no height. At 500 it is opened to 495 and 505, and near 0
  // by at least 1 each way.
  if (hi == lo) {
    const double pad = std::max(1.0, std::fabs(hi) / 100.0);
    hi += pad;
    lo -= pad;
  } else if (style == kStyleTwoRanges) {
    // The extra tenth at the top applies to positive values only, since multiplying a negative top
    // would lower it.
    hi = hi > 0 ? hi * 1.1 : hi;
  }
  // A margin above and below; only signed data may reach below 0 through it.
  const double pad = (hi - lo) / 20.0;
  // Data from 0 to 100 gets a margin of 5: the top becomes 105, and the bottom returns to 0 unless
  // negative ranges are allowed. Data from -20 to 80 becomes -25 to 85.
  const double low = lo - pad;
  *pMax = hi + pad;
  *pMin = lo >= 0 && low < 0 && !AllowNegativeRange() ? 0 : low;
  return TRUE;
}

// Draws output k as columns from the zero level, with sign -1 turning them downwards. The callback
// gives the colour number of each bar, and a negative one skips the bar.
void CTARecordIndicator::DrawColumns(CDC* pDC, const CTAObj* pObj, const CRect& rc, int k, double sign, int nFirst,
                                     int nLast, double dMax, double dMin, int nBodyWidth,
                                     const std::function<int(int)>& fnColor) const {
  const int last = std::min(nLast, GetOutputBarCount() - 1);
  // When 0 lies outside the range, the base is held at the nearest edge of the plot, so the
  // columns still start inside it.
  const int y0 = std::clamp(CTAObj::MapValueToY(0, rc, dMax, dMin, FALSE), int(rc.top), int(rc.bottom) - 1);
  const int w = std::max(1, nBodyWidth);
  for (int i = std::max(0, nFirst); i <= last; i++) {
    const double v = m_out[size_t(i)].v[k];
    // A value of 0 gets no column; without this test the minimum height below would draw one pixel
    // for it.
    if (!IsValidValue(v) || v == 0) continue;
    const int color = fnColor(i);
    if (color < 0) continue;
    const int x = CTAObj::MapBarToX(rc, i, nFirst, nLast);
    const int y = std::clamp(CTAObj::MapValueToY(sign * v, rc, dMax, dMin, FALSE), int(rc.top), int(rc.bottom) - 1);
    const int top = std::min(y, y0), bottom = std::max(y, y0);
    // Each column is centred on its bar, so a width of 5 at x = 100 covers 98 to 102. It is at
    // least one pixel high, so a small value stays visible.
    pDC->FillSolidRect(x - w / 2, top, w, std::max(1, bottom - top), pObj->GetColor(color));
  }
}

// Appends the valid values and their bar numbers side by side, so entry e of one list belongs to
// entry e of the other. The lists are not cleared, so callers pass empty ones.
void CTARecordIndicator::CollectPoints(int k, int nFirst, int nLast, std::vector<int>* pBars,
                                       std::vector<double>* pValues) const {
  const int last = std::min(nLast, GetOutputBarCount() - 1);
  for (int i = std::max(0, nFirst); i <= last; i++) {
    const double v = m_out[size_t(i)].v[k];
    if (!IsValidValue(v)) continue;
    pBars->push_back(i);
    pValues->push_back(v);
  }
}

// Scales output k by its own lowest and highest visible values, so that it fills the height
// whatever the size of the other outputs.
void CTARecordIndicator::DrawOwnRangeLine(CDC* pDC, const CTAObj* pObj, const CRect& rc, int k, int nFirst,
                                          int nLast, double dMax, double dMin, bool bIntoRange) const {
  std::vector<int> bars;
  std::vector<double> values;
  CollectPoints(k, nFirst, nLast, &bars, &values);
  if (values.empty()) return;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  // The extremes are copied before the loop, because the iterators point into the list that the
  // loop rewrites.
  const double low = *lo, high = *hi;
  // Into the stored range (style 19), or the plot's full height (style 5).
  for (double& v : values) {
    // With values from 20 to 60, a value of 30 becomes 0.25, which is 50 in a stored range of 0 to
    // 200. Equal values are put halfway up.
    const double t = high > low ? (v - low) / (high - low) : 0.5;
    v = bIntoRange ? dMin + t * (dMax - dMin) : t;
  }
  // The line is drawn against the same scale its values were just mapped to.
  const double top = bIntoRange ? dMax : 1.0, bottom = bIntoRange ? dMin : 0.0;
  DrawPolyline(pDC, rc, bars, values, nFirst, nLast, top, bottom, pObj->GetColor(GetLineColor(k)), 1, false);
}

// Paints by draw style, in layers: zero line, then columns, then lines, so the lines stay visible
// on top. An empty plot or range draws nothing.
void CTARecordIndicator::Draw(CDC* pDC, const CTAObj* pObj, const CRect& rc, int nFirst, int nLast, double dMax,
                              double dMin, int nBodyWidth) {
  if (rc.Height() <= 0 || dMax <= dMin) return;
  const int style = GetDrawStyle();
  // Draws the listed outputs as lines on the shared scale, with fresh lists for each output
  // because CollectPoints appends.
  auto lines = [&](std::initializer_list<int> ks) {
    for (int k : ks) {
      std::vector<int> bars;
      std::vector<double> values;
      CollectPoints(k, nFirst, nLast, &bars, &values);
      DrawPolyline(pDC, rc, bars, values, nFirst, nLast, dMax, dMin, pObj->GetColor(GetLineColor(k)), 1, false);
    }
  };
  auto zeroLine = [&] {
    const int y0 = CTAObj::MapValueToY(0, rc, dMax, dMin, FALSE);
    // The zero line is left out when 0 is off the plot, whereas the base of the columns is held at
    // the edge.
    if (y0 >= rc.top && y0 < rc.bottom) pDC->FillSolidRect(rc.left, y0, rc.Width(), 1, pObj->GetColor(73));
  };
  // Columns that share the plot with lines take a third of the body width: 9 gives 3, and the
  // minimum is 1.
  const int thin = std::max(1, nBodyWidth / 3);
  auto signColor = [this](int k) {
    // Bars at 0 get no column, so 29 in effect marks the negative ones. The output number is
    // captured by value, since the callback is used after signColor has returned.
    return [this, k](int i) { return m_out[size_t(i)].v[k] > 0 ? 28 : 29; };
  };
  switch (style) {
    case kStyleTwoRanges:
      lines({0, 1});
      // Output 2 is drawn over the full height on its own scale, which is why GetRange leaves it
      // out.
      DrawOwnRangeLine(pDC, pObj, rc, 2, nFirst, nLast, dMax, dMin, false);
      break;
    case kStyleHistogram:
      zeroLine();
      DrawColumns(pDC, pObj, rc, 2, 1, nFirst, nLast, dMax, dMin, thin, signColor(2));
      lines({0, 1});
      break;
    case kStyleHistogram1:
      zeroLine();
      DrawColumns(pDC, pObj, rc, 1, 1, nFirst, nLast, dMax, dMin, thin, signColor(1));
      lines({0});
      break;
    case kStyleTwoColour:
      zeroLine();
      DrawColumns(pDC, pObj, rc, 0, 1, nFirst, nLast, dMax, dMin, thin, [](int) { return 257; });
      // The sign of -1 matches GetRange, which counted output 1 as negative.
      DrawColumns(pDC, pObj, rc, 1, -1, nFirst, nLast, dMax, dMin, thin, [](int) { return 258; });
      lines({2});
      break;
    case kStyleBoxes:
    case kStyleBoxesLine:
      DrawColumns(pDC, pObj, rc, 0, 1, nFirst, nLast, dMax, dMin, nBodyWidth, [](int) { return 222; });
      // Output 1 is rescaled into the range of the boxes, so its height shows its course and not
      // its amount on that scale.
      if (style == kStyleBoxesLine) DrawOwnRangeLine(pDC, pObj, rc, 1, nFirst, nLast, dMax, dMin, true);
      break;
    case kStyleTwoLines: lines({0, 1}); break;
    case kStyleThreeLines: lines({0, 1, 2}); break;
    // Styles without a case of their own show output 0 as one line.
    default: lines({0}); break;
  }
}

// Picks the class for an id and returns null for one without a table row. Several ids share a
// class, which gets the id to tell them apart.
std::shared_ptr<CTAIndicator> CreateRecordIndicator(int nID, const std::vector<int>& p, const char* pszKey) {
  if (!IsRecordIndicatorID(nID)) return nullptr;
  std::shared_ptr<CTARecordIndicator> sp;
  // The first matching test wins. Listed ids that match none, such as 3, 4 and 11, end in the last
  // branch, so a new row without a test of its own lands there too.
  if (nID >= 14 && nID <= 21) sp = std::make_shared<CTAIndicator14>(nID, p);
  else if (nID == 31 || nID == 32 || nID == 33 || (nID >= 201 && nID <= 214)) sp = std::make_shared<CTAIndicator31>(nID, p);
  else if (nID >= 37 && nID <= 40) sp = std::make_shared<CTAIndicator37>(nID, p);
  else if (nID == 46) sp = std::make_shared<CTAIndicator37>(nID, p);
  else if ((nID >= 5 && nID <= 8) || nID == 12 || nID == 23 || nID == 48 || nID == 102)
    sp = std::make_shared<CTAIndicator5>(nID, p);
  else if (nID == 24 || nID == 25 || nID == 103 || nID == 105 || nID == 107) sp = std::make_shared<CTAIndicator24>(nID, p);
  else if (nID == 106) sp = std::make_shared<CTAIndicator106>(p);
  else if (nID == 2007) sp = std::make_shared<CTAIndicator2007>(p);
  else if (nID == 2008) sp = std::make_shared<CTAIndicator2008>(p);
  else if (nID == 1 || nID == 2 || nID == 9 || nID == 10 || nID == 22 || nID == 26 || nID == 27 || nID == 45 ||
           nID == 47 || nID == 101)
    sp = std::make_shared<CTAIndicator1>(nID, p);
  else
    sp = std::make_shared<CTAIndicator3>(nID, p);
  // The constructors above are not given the key, so it is set afterwards; a null or empty one
  // leaves the object's key as it was built.
  if (pszKey && *pszKey) sp->SetKeyText(pszKey);
  return sp;
}
