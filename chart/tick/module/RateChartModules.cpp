/*
 * Charts intraday rates in three views, each with a control strip above a chart pane. The first
 * view's chart folds the key's raw trade records into one volume-weighted rate per minute, and its
 * overridden list and field readers hand those minutes to the base chart as if they were ticks.
 * Its filter is stored in the view, which messages the chart, and the chart climbs back to the
 * view to read it while rebuilding. Marks of cancelled and amended trades must be loaded before
 * each build. The other two charts keep the key's own ticks, rewrite the figures as rates and send
 * the trading date up to their strip.
 */
#include "RateChartModules.h"

#include <afxdlgs.h>
#include <zephStock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "ColorScheme.h"
#include "NavHistory.h"
#include "NumFormat.h"
#include "PageDoc.h"
#include "QuoteColor.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "PrintFit.h"
#include "ResText.h"
#include "StockMgr.h"
#include "UserHtml.h"
#include "ZephLog.h"

namespace {

// The lowest int marks a missing value. Being negative, it fails tests such as v <= 0 by itself,
// but it has to be ruled out with Valid before a subtraction, where it could overflow.
constexpr int kNone = static_cast<int>(0x80000000);
constexpr UINT kStripID = 0, kBarID = 10009;

bool Valid(int v) { return v != kNone; }

// A rate's value in percent: the feed carries rates in percent already (a
// factor of 100 would show 142.42 for 1.4242), scaled by the symbol's decimals.
double RatePercent(double v, int nDecimals) { return v / std::pow(10.0, nDecimals); }

// A rate scale's label: the limit texts (fields 10 and 11) boxed, else against field 6.
COLORREF RateLabelColor(CTickChartWnd* w, CStockKey* pKey, int nValue, const CString& strText, COLORREF* pBack) {
  *pBack = CLR_INVALID;
  // A limit that is missing or 0 yields an empty text, and the IsEmpty tests below keep that from
  // matching an empty label. The cheque-rate chart answers no value for both fields, so its labels
  // are not boxed.
  auto limitText = [&](int nField) {
    const int v = w->GetField(pKey, nField);
    return Valid(v) && v != 0 ? w->FormatScaleLabel(pKey, v) : CString();
  };
  // The texts are compared, not the numbers, so a value that differs from the limit only beyond
  // the decimals shown is boxed too.
  if (const CString up = limitText(10); !up.IsEmpty() && strText == up) {
    *pBack = w->SchemeColor(31);
    return w->SchemeColor(347);
  }
  if (const CString down = limitText(11); !down.IsEmpty() && strText == down) {
    *pBack = w->SchemeColor(33);
    return w->SchemeColor(348);
  }
  // The neutral colour 27 covers a label of 0, a missing or non-positive reference and a value
  // equal to it. With a reference of 14000, 14200 takes colour 28 and 13900 takes 29.
  const int r = w->GetField(pKey, 6);
  if (nValue == 0 || !Valid(nValue) || !Valid(r) || r < 1 || r == nValue) return w->SchemeColor(27);
  return w->SchemeColor(r < nValue ? 28 : 29);
}

// Numbers of a comma list: each piece's leading integer (0 without one); empty pieces skipped.
std::vector<int> Numbers(const CString& group) {
  std::vector<int> out;
  int start = 0;
  // The bound is inclusive so that the piece after the last comma is handled; start then passes
  // the length and the loop ends. Dropping empty pieces moves later numbers up: "1,,3" gives 1 and
  // 3 at positions 0 and 1.
  while (start <= group.GetLength()) {
    int end = group.Find(',', start);
    if (end < 0) end = group.GetLength();
    const CString piece = group.Mid(start, end - start);
    if (!piece.IsEmpty()) out.push_back(std::atoi(piece));
    start = end + 1;
  }
  return out;
}

// Accepts two encodings: a yyyymmdd number, or seconds since the epoch shown in local time. The
// two do not collide in practice, since as seconds the yyyymmdd range lies wholly within 1970.
CString TimeDate(int nDate) {
  if (nDate <= 0 || nDate == kNone) return "--/--/--";
  // The cache gives yyyymmdd for the trading date.
  if (nDate > 19000000 && nDate < 30000000) {
    CString s;
    s.Format("%04d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
    return s;
  }
  const time_t t = nDate;
  tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y/%m/%d", &local);
  return buf;
}

// Returns null while no hook is installed, so callers test the result before asking for a colour.
CColorScheme* SchemeOf(CWnd* pWnd) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  return fn ? fn(pWnd) : nullptr;
}

// The strip above, then the pane below it, scaled to the page; portrait and
// landscape pages shift the picture down and centre it.
void PrintStripAndPane(CWnd* pView, CDC* pDC, int nOrientation, int marginV, int marginH, int shiftY, CWnd* pStrip,
                       const std::function<void(CDC*)>& printStrip, CTickChartPaneModuleWnd& pane) {
  if (!pDC || !pane.GetSafeHwnd()) return;
  CRect rc;
  pView->GetClientRect(&rc);
  const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
  // One whole-number factor serves both axes, which keeps the picture's proportions.
  const int s = ModulePrintScale(horz, vert, rc.Width(), rc.Height(), marginV, marginH);
  const int saved = pDC->SaveDC();
  const bool shifted = nOrientation == 1 || nOrientation == 2;
  // With a page 4800 wide, a view 800 wide and a factor of 5, the picture takes 4000 and starts at
  // 400.
  const CPoint shift = shifted ? CPoint((horz - rc.Width() * s) / 2, shiftY) : CPoint(0, 0);
  // The order matters: extents are ignored in the fixed mapping modes, and in MM_ISOTROPIC the
  // window extent has to be set before the viewport extent for the units to be adjusted properly.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(rc.Width(), rc.Height());
  pDC->SetViewportExt(rc.Width() * s, rc.Height() * s);
  pDC->SetViewportOrg(shift);
  int top = 0;
  if (pStrip->GetSafeHwnd()) {
    printStrip(pDC);
    CRect r;
    pStrip->GetClientRect(&r);
    top = r.Height();
  }
  // The pane draws from its own origin, so the origin moves down by the strip's height in device
  // units: 100 at a factor of 5 is 500. Without a strip window top stays 0 and the pane takes the
  // strip's place.
  pDC->SetViewportOrg(shift.x, shift.y + top * s);
  pane.DrawToDC(pDC, TRUE);
  // Gives the caller back its mapping mode, extents and origin, which were all changed above.
  pDC->RestoreDC(saved);
}

}  // namespace

// ---- the filter

void CRateFilter::Reset() {
  low = high = -1;
  std::fill(std::begin(type), std::end(type), 0);
  std::fill(std::begin(cls), std::end(cls), 0);
}

// Reads three groups split by '-'. For "0,100,200-1,3-2" low becomes 100, high 200, types 1 and 3
// are switched on and class 2 is switched on. Since '-' is the separator, a negative number cannot
// be written.
BOOL CRateFilter::Parse(const CString& strText) {
  if (strText.IsEmpty() || strText.GetLength() > 256) return FALSE;
  std::vector<CString> parts;
  int start = 0;
  while (start <= strText.GetLength()) {
    int end = strText.Find('-', start);
    if (end < 0) end = strText.GetLength();
    const CString part = strText.Mid(start, end - start);
    if (!part.IsEmpty()) parts.push_back(part);
    start = end + 1;
  }
  if (parts.size() != 3) return FALSE;
  // Cleared only once the text has its three groups, so a refused text leaves the filter as it
  // was. From here on, whatever the text does not name stays at -1 or off.
  Reset();
  // The bounds are the second and third numbers of the group; the first is passed over.
  const std::vector<int> range = Numbers(parts[0]);
  if (range.size() > 1) low = range[1];
  if (range.size() > 2) high = range[2];
  // Numbers start at 1 in the text and at 0 in the array; those outside the range are ignored.
  // Build subtracts 1 from the record's field in the same way, so the two must change together.
  for (int v : Numbers(parts[1]))
    if (v >= 1 && v <= 5) type[v - 1] = 1;
  for (int v : Numbers(parts[2]))
    if (v >= 1 && v <= 2) cls[v - 1] = 1;
  return TRUE;
}

// ---- the series

void CChequeRateSeries::Clear() {
  // Leaves the cancelled set and the amendment map alone. Build starts with this call after
  // LoadMarks has filled them, so emptying them here would bring cancelled trades back and lose
  // the amended values.
  m_vecMinuteFirstTick.clear();
  m_arMinuteTime.clear();
  m_arMinuteVolume.clear();
  m_arMinuteRate.clear();
  m_arCumVolume.clear();
  m_nFirstRate = m_nHighRate = m_nLowRate = 0;
}

// A separate pass over all records, run before Build, because a cancellation or amendment can
// stand later in the list than the trade it refers to.
void CChequeRateSeries::LoadMarks(int n, const FieldFn& field) {
  m_setCancelled.clear();
  m_mapAmendment.clear();
  // The test also keeps a negative count from turning into a huge size_t.
  if (n > 0) m_mapAmendment.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    const int kind = field(i, 224), no = field(i, 220);
    if (kind == 1)
      m_mapAmendment[no] = i;  // the last amendment of a number wins
    else if (kind == 2)
      m_setCancelled.insert(no);
  }
}

// Gives the list index of the amending record, not its values. On FALSE *pIndex is left untouched.
BOOL CChequeRateSeries::LookupAmendment(int nTradeNo, int* pIndex) const {
  auto it = m_mapAmendment.find(nTradeNo);
  if (it == m_mapAmendment.end()) return FALSE;
  if (pIndex) *pIndex = it->second;
  return TRUE;
}

// Needs LoadMarks to have run on the same records. A null filter lets every trade through. The
// result is FALSE only when there are no records; if the filter drops them all, it is TRUE with an
// empty series.
BOOL CChequeRateSeries::Build(int n, const FieldFn& field, const CRateFilter* pFilter) {
  Clear();
  if (n <= 0) return FALSE;
  // sumRV and sumV belong to the minute being filled and restart with each new one, while cum runs
  // on over the whole list.
  double sumRV = 0, sumV = 0, cum = 0;
  // A trade counts once: its first record, at its own time, with its last
  // amendment's values; an amendment never counts by itself.
  std::set<int> seen;
  for (int c = 0; c < n; c++) {
    const int no = field(c, 220);
    // Records of kind 1 and 2 are marks on other trades and add no volume themselves. A cancelled
    // number drops its trade altogether, even if it was amended as well.
    if (no <= 0 || !Valid(no) || IsCancelled(no) || field(c, 224) == 2 || field(c, 224) == 1) continue;
    // The filter looks at the trade's own record c, not at its amendment, so an amended value does
    // not move a trade into or out of the selection.
    if (pFilter && (!pFilter->IsInRange(field(c, 223)) || pFilter->IsTypeOn(field(c, 221) - 1) != 1 ||
                    pFilter->IsClassOn(field(c, 222) - 1) != 1))
      continue;
    // Placed after the filter, so a record that was filtered out does not use up its number. It
    // comes before the checks on time and values, so a record that fails those does.
    if (!seen.insert(no).second) continue;
    int v = c, e = 0;
    if (LookupAmendment(no, &e)) v = e;
    const int t = field(c, 47);
    if (t <= 0 || !Valid(t)) continue;
    const int vol = field(v, 51), rate = field(v, 48);
    if (vol <= 0 || !Valid(vol) || rate <= 0 || !Valid(rate)) continue;
    // Whole minutes in seconds since midnight: 32465 (09:01:05) becomes 32460.
    const unsigned minute = static_cast<unsigned>(t / 60 * 60);
    // 0 means no rate yet, which works because rates of 0 or less were skipped above. First, high
    // and low come from single trades, whereas GetBaseRate works on the minute averages.
    if (m_nFirstRate == 0) m_nFirstRate = rate;
    if (rate > m_nHighRate) m_nHighRate = rate;
    if (m_nLowRate == 0 || rate < m_nLowRate) m_nLowRate = rate;
    cum += vol;
    // Only the last minute is compared, so the records have to come in time order; going back to
    // an earlier minute would open a second entry for it. The arrays grow together here, so one
    // index serves them all.
    if (m_arMinuteTime.empty() || m_arMinuteTime.back() != minute) {
      m_vecMinuteFirstTick.push_back(c);
      m_arMinuteTime.push_back(minute);
      m_arMinuteVolume.push_back(static_cast<unsigned>(vol));
      m_arMinuteRate.push_back(static_cast<unsigned>(rate));
      sumRV = static_cast<double>(rate) * vol;
      sumV = vol;
      m_arCumVolume.push_back(cum);
    } else {
      m_arMinuteVolume.back() += static_cast<unsigned>(vol);
      sumRV += static_cast<double>(rate) * vol;
      sumV += vol;
      // The volume-weighted mean: 10 at 14000 and 20 at 14300 give 426000 / 30 = 14200. It is
      // worked out from the full sums each time, so the fraction cut off by the cast does not
      // build up from trade to trade.
      m_arMinuteRate.back() = static_cast<unsigned>(sumRV / sumV);
      m_arCumVolume.back() = cum;
    }
  }
  return TRUE;
}

// The midpoint of the highest and lowest minute averages: 14000 and 14301 give 14150. GetField
// serves it as field 6, the reference for changes and label colours. Without minutes there is no
// value, and callers have to test for that.
int CChequeRateSeries::GetBaseRate() const {
  int hi = 0, lo = 0;
  for (unsigned r : m_arMinuteRate) {
    const int v = static_cast<int>(r);
    if (v <= 0) continue;
    hi = std::max(hi, v);
    lo = lo == 0 ? v : std::min(lo, v);
  }
  return hi && lo ? (hi + lo) / 2 : kNone;
}

// ---- the cheque-rate chart

IMPLEMENT_DYNCREATE(CTickChartChequeRateModuleWnd, CTickChartModuleWnd)

BEGIN_MESSAGE_MAP(CTickChartChequeRateModuleWnd, CTickChartModuleWnd)
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_RATE_FILTER_CHANGE, OnRateFilter)
END_MESSAGE_MAP()

void CTickChartChequeRateModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CTickChartModuleWnd::OnLButtonDown(nFlags, point);
  if (CWnd* pPane = GetOwnerPane(); pPane && pPane->GetSafeHwnd()) pPane->SetFocus();
}

// A period packs start and end as hhmm, start * 10000 + end. A first period that ends after 12:00
// is shown cut at noon and grows by half hours as minutes arrive. For 9001530 with a last minute
// of 43800 (12:10), end goes from 43200 to 45000 and the result is 9001230.
std::vector<int> CTickChartChequeRateModuleWnd::ChequeRatePeriods(const std::vector<int>& raw, int nLastMinute) {
  std::vector<int> out;
  for (int p : raw) {
    // The first empty or missing slot ends the list; anything behind it is not looked at.
    if (p <= 0 || !Valid(p)) break;
    out.push_back(p);
  }
  if (out.empty() || out[0] % 10000 <= 1200) return out;
  const int realEnd = (out[0] % 10000 / 100) * 3600 + out[0] % 100 * 60;
  int end = 12 * 3600;
  // The comparison includes equality, so a trade at exactly 12:00 already opens the stretch to
  // 12:30. The real end caps the growth: with an end of 13:15 the steps are 12:30, 13:00 and then
  // 13:15 instead of 13:30.
  while (end <= nLastMinute) {
    end += 1800;
    if (realEnd < end) {
      end = realEnd;
      break;
    }
  }
  out[0] = out[0] / 10000 * 10000 + end / 3600 * 100 + end / 60 % 60;
  return out;
}

// The base's periods go through the noon cut before the chart sees them, so the time axis covers
// just the stretch in use.
void CTickChartChequeRateModuleWnd::GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) {
  std::vector<int> raw;
  CTickChartModuleWnd::GetTradePeriods(pKey, &raw);
  const int last = m_series.m_arMinuteTime.empty() ? 0 : static_cast<int>(m_series.m_arMinuteTime.back());
  *pPacked = ChequeRatePeriods(raw, last);
  // Remembers the end the chart was last given. OnVeltDataNotify compares it with a fresh one to
  // decide on a reload; 0 means there is nothing to compare yet.
  m_nPeriodEnd = pPacked->empty() ? 0 : (*pPacked)[0] % 10000;
}

// Works out the end as GetTradePeriods does but does not store it. Storing it here would make the
// comparison in OnVeltDataNotify come out equal, and the axis would not move on.
int CTickChartChequeRateModuleWnd::FirstPeriodEnd(CStockKey* pKey) {
  std::vector<int> raw;
  CTickChartModuleWnd::GetTradePeriods(pKey, &raw);
  const int last = m_series.m_arMinuteTime.empty() ? 0 : static_cast<int>(m_series.m_arMinuteTime.back());
  const std::vector<int> p = ChequeRatePeriods(raw, last);
  return p.empty() ? 0 : p[0] % 10000;
}

// Two text lines of one and a half line heights each: a line height of 14 gives 2 * 21 = 42.
// DrawContent and GetChartClientRect both use this, which keeps the drawn chart and the reported
// chart area aligned.
int CTickChartChequeRateModuleWnd::TitleBandHeight(CDC* pDC) { return 2 * (GetLineHeight(pDC) * 3 / 2); }

// Takes a DC of its own because the band's height depends on font metrics. The top is held at the
// bottom edge, so a window shorter than the band gives an empty area, not an inverted one.
void CTickChartChequeRateModuleWnd::GetChartClientRect(CRect* pRect) {
  GetClientRect(pRect);
  CClientDC dc(this);
  pRect->top = std::min<int>(pRect->bottom, pRect->top + TitleBandHeight(&dc));
}

// The base draws into what is left below the band, then the band is filled and written. The fill
// comes before the font check, so the band is painted even if its text cannot be.
void CTickChartChequeRateModuleWnd::DrawContent(CDC* pDC, const CRect& rc) {
  const int h = TitleBandHeight(pDC);
  CTickChartModuleWnd::DrawContent(pDC, CRect(rc.left, std::min<int>(rc.bottom, rc.top + h), rc.right, rc.bottom));
  CRect band(rc.left, rc.top, rc.right, std::min<int>(rc.bottom, rc.top + h));
  pDC->FillSolidRect(band, SchemeColor(20));
  CFont* pFont = GetRoleFont(0, FALSE);
  if (!pFont || band.Height() < 2) return;
  CFont* pOld = pDC->SelectObject(pFont);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  band.DeflateRect(1, 1);
  const CString title = LoadTickText(60300);
  CRect line1(band.left, band.top, band.right, band.top + band.Height() / 2);
  // Centred when it fits, else from the left.
  const UINT centre = pDC->GetTextExtent(title).cx <= line1.Width() ? DT_CENTER : DT_LEFT;
  pDC->DrawText(title, line1, centre | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  CRect line2(band.left, line1.bottom, band.right, band.bottom);
  const CString date = LoadTickText(60307) + CTickChartChequeSymbolRateModuleWnd::DateText(GetStockKey());
  pDC->DrawText(date, line2, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The role font must not stay selected in a DC that belongs to the caller.
  pDC->SelectObject(pOld);
}

CString CTickChartChequeRateModuleWnd::FormatScaleLabel(CStockKey* pKey, int nPrice) {
  if (!pKey) return "--";
  if (!IsIndexLike(pKey)) return CTickChartChequeSymbolRateModuleWnd::FormatRate(nPrice, pKey->GetDecimalPt());
  // An index-like symbol's scale number, its number written with four decimals.
  CString s;
  FormatScaleNumber(pKey, nPrice, &s, FALSE);
  CString out;
  out.Format("%.4f", std::atof(s));
  return out;
}

COLORREF CTickChartChequeRateModuleWnd::ScaleLabelColor(CStockKey* pKey, int nValue, int, const CString& strText,
                                                        COLORREF* pBack) {
  return RateLabelColor(this, pKey, nValue, strText, pBack);
}

// Where no nearest minute is found the last one is taken, so -1 means that the series is empty.
int CTickChartChequeRateModuleWnd::FindTickAtX(const tickchart::Areas& a, int x) {
  const int n = static_cast<int>(m_series.m_arMinuteTime.size());
  if (n <= 0) return -1;
  const int i = FindNearestTickAtX(a, x);
  return i < 0 ? n - 1 : i;
}

// Percent labels get four decimals: "+1.42" becomes "+1.4200". atof reads just the leading number,
// so any text behind it is dropped, and the plus sign has to be asked for again in the format.
CString CTickChartChequeRateModuleWnd::ScaleLabelText(CStockKey* pKey, int nValue) {
  const CString s = CTickChartModuleWnd::ScaleLabelText(pKey, nValue);
  BOOL percent = FALSE;
  if (!IsYLabelPercent(&percent) || !percent || !Valid(m_series.GetBaseRate()) || s.IsEmpty()) return s;
  CString out;
  out.Format(s[0] == '+' ? "%+.4f" : "%.4f", std::atof(s));
  return out;
}

void CTickChartChequeRateModuleWnd::DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue,
                                                   const CRect& rcLabels, int y, BOOL bPercent) {
  // A percentage is relative to the base rate; without one the label is left out.
  if (bPercent && !Valid(m_series.GetBaseRate())) return;
  CTickChartModuleWnd::DrawAxisLabel(pDC, pKey, pFont, nValue, rcLabels, y, bPercent);
}

// nIndex counts minutes here: list 1 is answered from the folded series, so the price is that
// minute's average rate.
void CTickChartChequeRateModuleWnd::FormatStatusPrice(CStockKey* pKey, int nIndex, CString* pOut) {
  *pOut = FormatScaleLabel(pKey, GetTickField(pKey, 1, nIndex, 48));
}

void CTickChartChequeRateModuleWnd::FormatStatusField(CStockKey* pKey, int nField, CString* pOut) {
  // The first, highest and lowest rates and the base rate of the series.
  *pOut = FormatScaleLabel(pKey, GetField(pKey, nField));
}

// Fills the rows from the top and returns how many were used. With both volume rows and the cursor
// value that makes eight, so pRows needs room for them.
int CTickChartChequeRateModuleWnd::GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows, BOOL bWithValue,
                                                     double dValue, BOOL bPriceArea, const CRect& rcVolume) {
  const int n = static_cast<int>(m_series.m_arMinuteTime.size());
  if (!pKey || nTick < 0 || nTick >= n) return 0;
  const size_t i = static_cast<size_t>(nTick);
  const int d = pKey->GetDecimalPt();
  const int base = m_series.GetBaseRate(), rate = static_cast<int>(m_series.m_arMinuteRate[i]);
  // Writes a row without moving r on. It also sets the colour, so the calls that pick a price or
  // sign colour have to follow it, or their choice is overwritten.
  auto row = [&](int r, UINT nLabel, const CString& value, int nColour) {
    pRows[r].strLabel = LoadTickText(nLabel);
    pRows[r].strValue = value;
    pRows[r].clr = SchemeColor(nColour);
  };
  CString s;
  int r = 0;
  pKey->GetName(s);
  row(r++, 39016, s, 27);
  // Seconds since midnight: 33000 gives 09:10.
  const int t = static_cast<int>(m_series.m_arMinuteTime[i]);
  s = "--:--";
  if (t >= 1) s.Format("%02d:%02d", t / 3600, t / 60 % 60);
  row(r++, 39132, s, 27);
  row(r, 39001, rate > 0 ? CTickChartChequeSymbolRateModuleWnd::FormatRate(rate, d) : CString(), 27);
  GetPriceColor(base, rate, &pRows[r++]);
  // Without both values the change rows show "--", and the difference is not taken, since the base
  // rate may be the missing-value marker.
  const BOOL bBoth = Valid(base) && rate > 0;
  s = "--";
  if (bBoth) s.Format("%.*f", 4, RatePercent(rate - base, d));
  row(r, 40001, s, 27);
  GetSignColor(bBoth ? rate - base : kNone, &pRows[r++]);
  s = "--";
  // The ratio is passed in hundredths of a percent: 14200 against 14000 gives 142, that is 1.42%.
  // The factor is a double so that the product cannot overflow an int.
  if (bBoth && base != 0) pKey->GetPriceChangeRatioString(static_cast<int>((rate - base) * 10000.0 / base), s);
  row(r, 40002, s, 27);
  // The ratio has the same sign as the change, so it copies the colour of the row above.
  pRows[r].clr = pRows[r - 1].clr;
  r++;
  CString unit;
  GetSymbolTypeText(pKey, &unit);
  auto volume = [&](double v) {
    CString out;
    FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), pKey->GetSubType(), &out, v, 51, GetField(pKey, 13),
                     GetField(pKey, 128), nullptr, FALSE);
    return (v > 0 ? "+" : "") + out + unit;
  };
  if (GetVolumeMode() != 0) {
    // In tick mode the row for the minute's volume is left out; the running volume stays.
    if (!IsTickMode()) row(r++, 39136, volume(m_series.m_arMinuteVolume[i]), 27);
    row(r++, 39006, volume(m_series.m_arCumVolume[i]), 27);
  }
  if (!bWithValue) return r;
  CTickModeData* pData = GetModeData();
  if (bPriceArea) {
    const int v = static_cast<int>(std::lround(dValue));
    const int ref = GetField(pKey, 6);
    // The value under the cursor follows the axis: with Y label mode 2 it is a ratio to field 6,
    // otherwise a rate. A missing or zero reference falls back to the rate, which avoids dividing
    // by it.
    if (pData && pData->GetYLabel() == 2 && Valid(ref) && ref != 0)
      pKey->GetPriceChangeRatioString(static_cast<int>((dValue - ref) * 10000.0 / ref), s);
    else
      s = CTickChartChequeSymbolRateModuleWnd::FormatRate(v, d);
    row(r, 39018, s, 27);
    GetPriceColor(base, v, &pRows[r++]);
  } else {
    double v = 0;
    // Outside the price area the cursor's height is turned into a volume; if that fails, no row is
    // added.
    if (VolumeAtY(rcVolume, dValue, &v)) {
      FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), pKey->GetSubType(), &s, v, 51, GetField(pKey, 13),
                       GetField(pKey, 128), nullptr, FALSE);
      row(r++, 39018, s + unit, 27);
    }
  }
  return r;
}

BOOL CTickChartChequeRateModuleWnd::GetCursorLabelTexts(int nArea, CStockKey* pKey, double dValue, int nIndex,
                                                        CString* pValue, CString* pTime, BOOL bWithUnit) {
  if (!CTickChartModuleWnd::GetCursorLabelTexts(nArea, pKey, dValue, nIndex, pValue, pTime, bWithUnit)) return FALSE;
  CTickModeData* pData = GetModeData();
  // The base's text is kept only where the axis is in mode 2 and no unit was asked for; otherwise
  // a rate takes its place.
  if (nArea == 0 && (bWithUnit || !pData || pData->GetYLabel() != 2))
    *pValue = CTickChartChequeSymbolRateModuleWnd::FormatRate(static_cast<int>(std::lround(dValue)), pKey->GetDecimalPt());
  // nIndex is a minute of the folded series, so the time comes from there and replaces the text
  // the base wrote.
  const int t = GetTickField(pKey, 1, nIndex, 47);
  if (nArea == 0) {
    if (t >= 1 && Valid(t)) pTime->Format("%02d:%02d", t / 3600, t / 60 % 60); else *pTime = "--:--";
  }
  return TRUE;
}

// Climbs from the chart to its pane and on to the view. The pointer refers to the view's own
// filter, so each build sees its current state. Under another kind of parent the result is null,
// and Build then applies no filter.
const CRateFilter* CTickChartChequeRateModuleWnd::FindFilter() {
  CWnd* pPane = GetOwnerPane();
  CWnd* pView = pPane && pPane->GetSafeHwnd() ? pPane->GetParent() : nullptr;
  auto* p = dynamic_cast<CTickChartChequeRateBaseModuleWnd*>(pView);
  return p ? &p->GetFilter() : nullptr;
}

BOOL CTickChartChequeRateModuleWnd::BuildMinuteSeries(CStockKey* pKey) {
  if (!pKey) return FALSE;
  // The qualified calls reach the key's raw records. The overrides in this class answer list 1
  // from the folded series, so an unqualified call would read the very data that is about to be
  // rebuilt.
  const int n = CTickChartWnd::GetTickCurrentIndex(pKey, 1);
  auto field = [&](int i, int f) { return CTickChartWnd::GetTickField(pKey, 1, i, f); };
  m_series.LoadMarks(n, field);
  // Keeps the raw record count, not the number of minutes. OnVeltDataNotify compares against it to
  // notice new records.
  m_nBuiltCount = n;
  return m_series.Build(n, field, FindFilter());
}

// The whole series is rebuilt, not extended, because a new record can cancel or amend a trade in a
// minute already folded. An unchanged count skips that work.
void CTickChartChequeRateModuleWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  // New records rebuild the series before the chart reads it.
  if (pKey && bMatched && CTickChartWnd::GetTickCurrentIndex(pKey, 1) != m_nBuiltCount) BuildMinuteSeries(pKey);
  CTickChartModuleWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
  // Minutes past the first session's end move it on.
  if (pKey && bMatched && m_nPeriodEnd != 0 && FirstPeriodEnd(pKey) != m_nPeriodEnd) OnReload();
}

void CTickChartChequeRateModuleWnd::OnSymbolChange() {
  // Done before the base handles the change, so that whatever it reads through the overrides
  // belongs to the new symbol.
  BuildMinuteSeries(GetStockKey());
  CTickChartModuleWnd::OnSymbolChange();
}

// The message carries no data. The view has stored the new filter before sending it, and the
// rebuild picks it up through FindFilter.
LRESULT CTickChartChequeRateModuleWnd::OnRateFilter(WPARAM, LPARAM) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return 0;
  BuildMinuteSeries(pKey);
  OnReload();
  if (CWnd* pPane = GetOwnerPane(); pPane && pPane->GetSafeHwnd()) pPane->SetFocus();
  return 0;
}

// The number of minutes stands in for the number of records of lists 1 and 50, so an index from
// the base is an index into the minute arrays.
int CTickChartChequeRateModuleWnd::GetTickCurrentIndex(CStockKey* pKey, int nList) {
  if (nList == 1 || nList == 50) return static_cast<int>(m_series.m_arMinuteTime.size());
  if (nList == 55) return 0;  // no average line of rates
  return CTickChartModuleWnd::GetTickCurrentIndex(pKey, nList);
}

// Presents each minute as a list record. Fields 510 to 514 all give the same average rate, since
// no separate values are kept per minute. An index outside the series or another field gives no
// value.
int CTickChartChequeRateModuleWnd::GetTickField(CStockKey* pKey, int nList, int i, int nField) {
  if (nList != 1 && nList != 50) return CTickChartModuleWnd::GetTickField(pKey, nList, i, nField);
  if (i < 0 || static_cast<size_t>(i) >= m_series.m_arMinuteTime.size()) return kNone;
  const size_t k = static_cast<size_t>(i);
  const int rate = static_cast<int>(m_series.m_arMinuteRate[k]);
  const int vol = static_cast<int>(m_series.m_arMinuteVolume[k]);
  switch (nField) {
    case 47: return static_cast<int>(m_series.m_arMinuteTime[k]);
    case 48:
    case 510:
    case 511:
    case 512:
    case 513:
    case 514: return rate;
    case 51:
    case 515: return vol;
    // The running volume is a double and may exceed an int; it is capped first because converting
    // a larger value is undefined.
    case 52: return static_cast<int>(std::min(m_series.m_arCumVolume[k], 2147483647.0));
    default: return kNone;
  }
}

// Answers the day's figures from the filtered trades, not from the key. A 0 in the series means
// nothing was found and is turned into no value, so the formatters show "--".
int CTickChartChequeRateModuleWnd::GetField(CStockKey* pKey, int nField) {
  switch (nField) {
    case 6: return m_series.GetBaseRate();  // the scale sits in the middle of the day's rates
    case 7: return m_series.m_nHighRate ? m_series.m_nHighRate : kNone;
    case 8: return m_series.m_nLowRate ? m_series.m_nLowRate : kNone;
    case 9: return m_series.m_nFirstRate ? m_series.m_nFirstRate : kNone;
    case 48: return m_series.m_arMinuteRate.empty() ? kNone : static_cast<int>(m_series.m_arMinuteRate.back());
    // No limits are reported for the folded series.
    case 10:
    case 11: return kNone;
    default: return CTickChartModuleWnd::GetField(pKey, nField);
  }
}

// ---- the symbol-rate and tenor charts

IMPLEMENT_DYNCREATE(CTickChartChequeSymbolRateModuleWnd, CTickChartModuleWnd)
IMPLEMENT_DYNCREATE(CTickChartChequeAccRateModuleWnd, CTickChartChequeSymbolRateModuleWnd)

CString CTickChartChequeSymbolRateModuleWnd::DateText(CStockKey* pKey) {
  return pKey ? TimeDate(pKey->GetField(3)) : CString("--/--/--");
}

// Scales by the symbol's decimals and writes four places: 14242 with 4 decimals gives "1.4242". A
// negative number becomes "--", so signed changes cannot go through here; 0 is written as
// "0.0000".
CString CTickChartChequeSymbolRateModuleWnd::FormatRate(int v, int d) {
  if (v < 0 || !Valid(v)) return "--";
  CString s;
  s.Format("%.*f", 4, RatePercent(v, d));
  return s;
}

BEGIN_MESSAGE_MAP(CTickChartChequeSymbolRateModuleWnd, CTickChartModuleWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CTickChartChequeSymbolRateModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // The pane takes the keys (the strip's TAB, the inspector's arrows).
  if (CWnd* pPane = GetOwnerPane(); pPane && pPane->GetSafeHwnd()) pPane->SetFocus();
  CTickChartModuleWnd::OnLButtonDown(nFlags, point);
}

void CTickChartChequeSymbolRateModuleWnd::FormatRateField(int nField, CStockKey* pKey, CString* pOut) {
  // Without a key the caller's text stays as it was, unlike in FormatRateTickField, which writes
  // "--" first.
  if (!pKey || !pOut) return;
  *pOut = FormatRate(pKey->GetField(nField), pKey->GetDecimalPt());
}

void CTickChartChequeSymbolRateModuleWnd::FormatRateTickField(CStockKey* pKey, int nList, int nIndex, int nField,
                                                              CString* pOut) {
  *pOut = "--";
  if (!pKey) return;
  const int v = GetTickField(pKey, nList, nIndex, nField);
  // Fields 78 and 79 can be negative, which FormatRate would turn into "--", so they are formatted
  // separately below.
  if (nField != 78 && nField != 79) {
    *pOut = FormatRate(v, pKey->GetDecimalPt());
    return;
  }
  // A change is written with its sign.
  if (!Valid(v)) return;
  // Only the plus needs its own format; a negative number brings its minus, and 0 has no sign.
  pOut->Format(v > 0 ? "+%.*f" : "%.*f", 4, RatePercent(v, pKey->GetDecimalPt()));
}

CString CTickChartChequeSymbolRateModuleWnd::FormatScaleLabel(CStockKey* pKey, int nPrice) {
  if (!pKey || nPrice < 0 || !Valid(nPrice)) return "--";
  CString s;
  // Scale labels carry three decimals, one fewer than the other rate texts: 14242 with 4 decimals
  // gives "1.424".
  s.Format("%.*f", 3, RatePercent(nPrice, pKey->GetDecimalPt()));
  return s;
}

// Fills ten slots with grid values from the low upwards and puts the high behind the last one. The
// result counts the lines without the high. An empty range gives 0 and leaves the slots without a
// value.
int CTickChartChequeSymbolRateModuleWnd::RateGridValues(int nLow, int nHigh, int nTick, int nLabelHeight,
                                                         const std::function<int(int)>& yOf, int* pGrid) {
  std::fill(pGrid, pGrid + 10, kNone);
  if (nHigh <= nLow) return 0;
  const int tick = std::max(1, nTick);
  const int ticks = std::max(1, (nHigh - nLow) / tick);
  // Rounds up to a multiple of the tick that cuts the range into about seven parts. From 14000 to
  // 14200 with tick 10 there are 20 ticks, the step is 26 / 7 = 3 ticks or 30, and the candidates
  // run 14000, 14030 up to 14180.
  const int step = (ticks + 6) / 7 * tick;
  const int count = (nHigh - nLow) / step;
  const int yTop = yOf(nHigh);
  // y grows downwards, so 3000 acts as a neighbour far below and the first line normally passes
  // the spacing test. n stops at 9 to leave the tenth slot for the high.
  int prev = 3000, n = 0;
  for (int j = 0; j <= count + 1 && n < 9; j++) {
    const int g = nLow + j * step, y = yOf(g);
    // A line needs more than a label's height plus one pixel to the line below it and to the top:
    // with a height of 12, at least 14 pixels. A line that is too close is skipped, and the next
    // one is measured against the last line kept.
    if (g >= nHigh || nLabelHeight + 1 >= prev - y || nLabelHeight + 1 >= y - yTop) continue;
    pGrid[n++] = g;
    prev = y;
  }
  pGrid[n] = nHigh;
  return n;
}

BOOL CTickChartChequeSymbolRateModuleWnd::CalcRateGrid(CStockKey* pKey, const CRect& price, int th, int* pGrid) {
  // TRUE means that pGrid is final, even if it holds no lines; FALSE hands the grid to the base.
  const int high = GetHighPrice(), low = GetLowPrice();
  // No step without a range: the base's grid takes over.
  if (!pKey || price.IsRectEmpty() || th <= 0 || high <= low) return FALSE;
  // By grid kind: indexes' decimal grid draws no lines on one area, type 17 keeps the base's linear grid.
  switch (GetSymbolClass(pKey)) {
    case 1: std::fill(pGrid, pGrid + 10, kNone); return TRUE;
    case 2: return FALSE;
    default: break;
  }
  const int base = GetBasePrice(pKey);
  // One tick size, the one FindSpread gives for the high, serves the whole range. Lines are spaced
  // by their pixel position, so PriceToY gets the same range and base price as the chart.
  RateGridValues(low, high, pKey->FindSpread(high), th, [&](int v) {
    return tickchart::PriceToY(v, price, CRect(), base, high, low, TRUE);
  }, pGrid);
  return TRUE;
}

COLORREF CTickChartChequeSymbolRateModuleWnd::ScaleLabelColor(CStockKey* pKey, int nValue, int, const CString& strText,
                                                              COLORREF* pBack) {
  return RateLabelColor(this, pKey, nValue, strText, pBack);
}

void CTickChartChequeSymbolRateModuleWnd::FormatStatusPrice(CStockKey* pKey, int nIndex, CString* pOut) {
  FormatRateTickField(pKey, 1, nIndex, 48, pOut);
}

void CTickChartChequeSymbolRateModuleWnd::FormatStatusField(CStockKey* pKey, int nField, CString* pOut) {
  FormatRateField(nField, pKey, pOut);
}

int CTickChartChequeSymbolRateModuleWnd::GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows,
                                                           BOOL bWithValue, double dValue, BOOL bPriceArea,
                                                           const CRect& rcVolume) {
  // The base writes the rows first; the code below corrects them in place and closes the gaps left
  // by removed ones. With fewer than five rows nothing is changed.
  int n = CTickChartModuleWnd::GetCursorDataRows(nTick, pKey, pRows, bWithValue, dValue, bPriceArea, rcVolume);
  if (n < 5) return n;
  // Price and change as rates (the base wrote the no-data text without a trade).
  if (nTick >= 0) {
    // The price and the change are found by position, so these two indices depend on the row order
    // of the base.
    FormatRateTickField(pKey, 1, nTick, 48, &pRows[2].strValue);
    FormatRateTickField(pKey, 1, nTick, 78, &pRows[3].strValue);
  }
  // The rows to drop or rewrite are recognised by their label text, since their position shifts
  // with the optional rows before them.
  const CString minute = LoadTickText(39135), minuteVolume = LoadTickText(39136), average = LoadTickText(40163),
                value = LoadTickText(39018);
  CTickModeData* pData = GetModeData();
  int out = 0;
  // out never runs ahead of i, so moving a row up cannot overwrite one that has not been read yet.
  for (int i = 0; i < n; i++) {
    const CString& label = pRows[i].strLabel;
    if (label == average || (!KeepsMinuteRows() && (label == minute || label == minuteVolume))) continue;
    if (label == value && bPriceArea && pData && pData->GetYLabel() != 2)
      pRows[i].strValue = FormatRate(static_cast<int>(std::lround(dValue)), pKey->GetDecimalPt());
    if (out != i) pRows[out] = pRows[i];
    out++;
  }
  return out;
}

BOOL CTickChartChequeSymbolRateModuleWnd::GetCursorLabelTexts(int nArea, CStockKey* pKey, double dValue, int nIndex,
                                                              CString* pValue, CString* pTime, BOOL bWithUnit) {
  if (!CTickChartModuleWnd::GetCursorLabelTexts(nArea, pKey, dValue, nIndex, pValue, pTime, bWithUnit)) return FALSE;
  CTickModeData* pData = GetModeData();
  if (nArea == 0 && (bWithUnit || !pData || pData->GetYLabel() != 2))
    *pValue = FormatRate(static_cast<int>(std::lround(dValue)), pKey->GetDecimalPt());
  return TRUE;
}

void CTickChartChequeSymbolRateModuleWnd::ReportDate() {
  CWnd* pPane = GetOwnerPane();
  CWnd* pView = pPane && pPane->GetSafeHwnd() ? pPane->GetParent() : nullptr;
  const CString date = DateText(GetStockKey());
  // Notifications come often, so the date is sent on only when it differs from the last one.
  // Without a view it is not recorded, and a later call tries again.
  if (!pView || date == m_strLastDate) return;
  m_strLastDate = date;
  // The pointer leads into m_strLastDate. SendMessage returns after the view has handled it, so
  // the text is there for the length of the call; a posted message would not ensure that.
  pView->SendMessage(WM_RATE_DATE_TEXT, 0, reinterpret_cast<LPARAM>(LPCSTR(m_strLastDate)));
}

void CTickChartChequeSymbolRateModuleWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CTickChartModuleWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
  ReportDate();
}

void CTickChartChequeSymbolRateModuleWnd::OnSymbolChange() {
  CTickChartModuleWnd::OnSymbolChange();
  ReportDate();
}

// Calls the tenor view directly and without comparing dates, where ReportDate sends a message on a
// change. Under any other parent it does nothing.
void CTickChartChequeAccRateModuleWnd::PushDate() {
  CWnd* pPane = GetOwnerPane();
  auto* pView =
      dynamic_cast<CTickChartChequeAccRateBaseModuleWnd*>(pPane && pPane->GetSafeHwnd() ? pPane->GetParent() : nullptr);
  if (pView) pView->SetDateText(DateText(GetStockKey()));
}

void CTickChartChequeAccRateModuleWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  // Goes past the direct base class to CTickChartModuleWnd, so ReportDate does not run and the
  // date takes the one route through PushDate.
  CTickChartModuleWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
  PushDate();
}

void CTickChartChequeAccRateModuleWnd::OnSymbolChange() {
  CTickChartModuleWnd::OnSymbolChange();
  PushDate();
}

void CTickChartChequeAccRateModuleWnd::DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue,
                                                      const CRect& rcLabels, int y, BOOL bPercent) {
  // Drawing an axis label pushes the date as well, so the bar catches up on a repaint without
  // waiting for a notification.
  PushDate();
  CTickChartChequeSymbolRateModuleWnd::DrawAxisLabel(pDC, pKey, pFont, nValue, rcLabels, y, bPercent);
}

// ---- the cheque-rate view

IMPLEMENT_DYNCREATE(CTickChartChequeRateBaseModuleWnd, CTickChartBaseModuleWnd)

BEGIN_MESSAGE_MAP(CTickChartChequeRateBaseModuleWnd, CTickChartBaseModuleWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_RATE_FILTER_CHANGE, OnRateFilter)
  ON_MESSAGE(1540, OnColorSchemeBoth)
  ON_MESSAGE(1541, OnDataResetBoth)
  ON_COMMAND_RANGE(6105, 6107, OnFontSizeBoth)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CTickChartChequeRateBaseModuleWnd::OnEraseBkgnd(CDC*) { return TRUE; }

CTickChartChequeRateBaseModuleWnd::CTickChartChequeRateBaseModuleWnd() { SetModuleKind(1); }

int CTickChartChequeRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base comes first because the code below already uses the filter and the pane. Returning -1
  // makes the creation of the window fail.
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The page's address may carry a stored filter ("range-types-classes"),
  // counted from the start; the page's history record, restored as the page
  // starts, comes over it.
  if (m_wndHtml.SetParamText(GetOwnQuery())) ApplyFilterText(GetOwnQuery());
  // Created with an empty rectangle; RecalcLayout gives the page its place.
  if (!m_wndHtml.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHtmlID)) return -1;
  return 0;
}

void CTickChartChequeRateBaseModuleWnd::OnDestroy() {
  CTickChartBaseModuleWnd::OnDestroy();  // the pane first
  if (m_wndHtml.m_hWnd) m_wndHtml.DestroyWindow();
}

LRESULT CTickChartChequeRateBaseModuleWnd::OnColorSchemeBoth(WPARAM w, LPARAM l) {
  OnColorScheme(w, l);
  if (m_wndHtml.m_hWnd) m_wndHtml.SendMessage(1540, 0, 0);
  return 1;
}

// The page is reset before the chart here, while a colour change goes to the chart first.
LRESULT CTickChartChequeRateBaseModuleWnd::OnDataResetBoth(WPARAM w, LPARAM l) {
  if (m_wndHtml.m_hWnd) m_wndHtml.SendMessage(1541, 0, 0);
  OnDataReset(w, l);
  return 1;
}

void CTickChartChequeRateBaseModuleWnd::OnFontSizeBoth(UINT nID) {
  OnFontSize(nID);
  if (m_wndHtml.m_hWnd) m_wndHtml.SendMessage(WM_COMMAND, nID, 0);
  // The view is laid out again once both the chart and the page have taken the new size.
  RecalcLayout();
}

BOOL CTickChartChequeRateBaseModuleWnd::ApplyFilterText(const CString& strText) {
  // Parsed into a local filter, so a text that is refused leaves the current one in force and the
  // charts untouched.
  CRateFilter f;
  if (!f.Parse(strText)) return FALSE;
  m_filter = f;
  if (m_wndPane.GetSafeHwnd()) {
    // m_filter has to be set before this, because each chart reads it back from the view while
    // handling the message. The search goes through all levels below the pane, since the chart is
    // a child of it.
    m_wndPane.SendMessageToDescendants(WM_RATE_FILTER_CHANGE, 0, 0, TRUE, FALSE);
    m_wndPane.RepaintChart();
  }
  return TRUE;
}

LRESULT CTickChartChequeRateBaseModuleWnd::OnRateFilter(WPARAM, LPARAM lParam) {
  const auto* p = reinterpret_cast<LPCSTR>(lParam);
  // lParam is the filter's text. A null or empty one is ignored and does not clear the filter.
  if (p && *p) ApplyFilterText(p);
  return 0;
}

// Writes *pOut only when the page has a text, so a caller that needs to tell the cases apart has
// to empty its string first, as GetNavText does.
void CTickChartChequeRateBaseModuleWnd::GetPageParam(CString* pOut) const {
  const CString text = m_wndHtml.m_hWnd ? m_wndHtml.GetParamText() : CString();
  if (pOut && !text.IsEmpty()) *pOut = text;
}

BOOL CTickChartChequeRateBaseModuleWnd::GetNavText(CString& strText) {
  strText.Empty();
  GetPageParam(&strText);
  return !strText.IsEmpty();
}

void CTickChartChequeRateBaseModuleWnd::OnInitialUpdate() {
  SetModuleKind(1);
  CTickChartBaseModuleWnd::OnInitialUpdate();
  // The page (the login's HTML host's, else the install folder's) loads and
  // sends its filter once.
  if (m_wndHtml.m_hWnd) m_wndHtml.OnInitialUpdate();
  m_wndPane.GetOwnModeData().UpdateShowTitle(0);
  RecalcLayout();
}

void CTickChartChequeRateBaseModuleWnd::OnPrintView(CDC* pDC, int nScope, int, CPrintInfo*) {
  // Margins 400 and 300 units; all pages or page numbers (not a selection)
  // shift it 200 down and centre it.
  // The DC is scaled already when the page draws.
  PrintStripAndPane(this, pDC, nScope, 400, 300, 200, &m_wndHtml, [this](CDC* p) { m_wndHtml.DrawForPrint(p, 1); },
                    m_wndPane);
}

// The page gets the top third and the pane the rest, including the remainder: a height of 500
// gives 166 and 334. An empty client area leaves both where they are.
void CTickChartChequeRateBaseModuleWnd::RecalcLayout() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const int third = rc.Height() / 3;
  if (m_wndHtml.m_hWnd) m_wndHtml.MoveWindow(0, 0, rc.Width(), third);
  if (m_wndPane.GetSafeHwnd()) m_wndPane.MoveWindow(0, third, rc.Width(), rc.Height() - third);
}

// ---- the symbol-rate view

const char* const CTickChartChequeSymbolRateBaseModuleWnd::kSymbols[5] = {"rit01.tw", "rit03.tw", "rit06.tw",
                                                                         "rit09.tw", "rit12.tw"};

IMPLEMENT_DYNCREATE(CTickChartChequeSymbolRateBaseModuleWnd, CTickChartBaseModuleWnd)

BEGIN_MESSAGE_MAP(CTickChartChequeSymbolRateBaseModuleWnd, CTickChartBaseModuleWnd)
  ON_WM_CREATE()
  ON_COMMAND_RANGE(IDC_CTRLWND_FIRST, IDC_CTRLWND_LAST, OnSymbolCommand)
  ON_MESSAGE(WM_RATE_DATE_TEXT, OnRateDateText)
  ON_MESSAGE(1540, OnColorScheme2)
  ON_COMMAND_RANGE(6105, 6107, OnFontSizeStrip)
END_MESSAGE_MAP()

CTickChartChequeSymbolRateBaseModuleWnd::CTickChartChequeSymbolRateBaseModuleWnd() { SetModuleKind(2); }

int CTickChartChequeSymbolRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A strip that cannot be made leaves the chart alone.
  if (!m_wndStrip.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStripID)) return 0;
  // The strip's faces are the pane's; its size steps on its own.
  m_fontSet.SetTextFontFace(m_wndPane.GetOwnModeData().GetTextFontFace());
  m_fontSet.SetDigitFontFace(m_wndPane.GetOwnModeData().GetDigitFontFace());
  m_fontSet.ResetFontSize();
  ApplyStripColors();
  ApplyStripFonts();
  CString symbol = m_wndPane.GetModuleSymbol();
  symbol.MakeLower();
  // The table is in lower case, hence the MakeLower above. A symbol that is not listed selects the
  // first entry, whereas the tenor view starts with none selected.
  UINT cmd = IDC_CTRLWND_FIRST;
  for (int i = 0; i < 5; i++)
    if (symbol == kSymbols[i]) cmd = IDC_CTRLWND_FIRST + static_cast<UINT>(i);
  m_wndStrip.SendMessage(WM_COMMAND, cmd, 0);
  return 0;
}

// Without a colour scheme the strip keeps the colours it has; the pane is repainted in either
// case.
void CTickChartChequeSymbolRateBaseModuleWnd::ApplyStripColors() {
  if (!m_wndStrip.GetSafeHwnd()) return;
  if (CColorScheme* p = SchemeOf(this)) {
    m_wndStrip.SetBackColor(p->GetColor(20));
    m_wndStrip.SetTextColor(p->GetColor(22));
  }
  if (m_wndPane.GetSafeHwnd()) m_wndPane.Invalidate(TRUE);
}

void CTickChartChequeSymbolRateBaseModuleWnd::ApplyStripFonts() {
  if (!m_wndStrip.GetSafeHwnd()) return;
  // The title asks for a font one step away from the body's, so the two keep their distance when
  // the size changes.
  if (CFontRef* p = m_fontSet.GetFontRefStepped(1, FONTKIND_TEXT)) m_wndStrip.SetTitleFont(p->GetFont());
  if (CFontRef* p = m_fontSet.GetFontRef(FONTKIND_TEXT)) m_wndStrip.SetBodyFont(p->GetFont());
}

// The strip has its own font set, so it is stepped here next to the pane's: 6105 up, 6106 down,
// 6107 back to the default. Its height can change with the font, so the layout follows.
void CTickChartChequeSymbolRateBaseModuleWnd::OnFontSizeStrip(UINT nID) {
  OnFontSize(nID);
  if (nID == 6105)
    m_fontSet.IncreaseFontSize();
  else if (nID == 6106)
    m_fontSet.DecreaseFontSize();
  else
    m_fontSet.ResetFontSize();
  ApplyStripFonts();
  RecalcLayout();
}

LRESULT CTickChartChequeSymbolRateBaseModuleWnd::OnColorScheme2(WPARAM w, LPARAM l) {
  OnColorScheme(w, l);
  ApplyStripColors();
  return 1;
}

void CTickChartChequeSymbolRateBaseModuleWnd::OnSymbolCommand(UINT nID) {
  // The command ids follow the order of kSymbols, so the table and the strip's buttons must be
  // kept in step.
  const int i = static_cast<int>(nID) - IDC_CTRLWND_FIRST;
  m_wndPane.ChangeSymbol(i >= 0 && i < 5 ? kSymbols[i] : "");
}

LRESULT CTickChartChequeSymbolRateBaseModuleWnd::OnRateDateText(WPARAM, LPARAM lParam) {
  // The text belongs to the chart that sent it and is handed to the strip within the call; the
  // pointer is not kept.
  if (lParam && m_wndStrip.GetSafeHwnd()) m_wndStrip.SetDateText(reinterpret_cast<LPCSTR>(lParam));
  return 1;
}

void CTickChartChequeSymbolRateBaseModuleWnd::RecalcLayout() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  int top = 0;
  if (m_wndStrip.GetSafeHwnd()) {
    // Two moves: the strip first gets the full width and a trial height of a sixth, unpainted, so
    // that its controls can be arranged, and is then cut to what they use. With a height of 600, a
    // trial of 100 and 48 used, the pane gets 552.
    m_wndStrip.MoveWindow(0, 0, rc.Width(), std::max(1, rc.Height() / 6), FALSE);
    m_wndStrip.LayoutControls();
    top = m_wndStrip.GetUsedRect().Height();
    m_wndStrip.MoveWindow(0, 0, rc.Width(), top, TRUE);
  }
  if (m_wndPane.GetSafeHwnd()) m_wndPane.MoveWindow(0, top, rc.Width(), std::max(0, rc.Height() - top));
}

void CTickChartChequeSymbolRateBaseModuleWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo*) {
  // Its own margins and shift: 300 and 400 units, 150 down.
  PrintStripAndPane(this, pDC, nOrientation, 300, 400, 150, &m_wndStrip, [this](CDC* p) { m_wndStrip.PrintTo(p); },
                    m_wndPane);
}

// ---- the tenor view

const char* const CTickChartChequeAccRateBaseModuleWnd::kSymbols[5] = {"ri01.tw", "ri03.tw", "ri06.tw", "ri09.tw",
                                                                      "ri12.tw"};

IMPLEMENT_DYNCREATE(CTickChartChequeAccRateBaseModuleWnd, CTickChartBaseModuleWnd)

BEGIN_MESSAGE_MAP(CTickChartChequeAccRateBaseModuleWnd, CTickChartBaseModuleWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CTickChartChequeAccRateBaseModuleWnd::CTickChartChequeAccRateBaseModuleWnd() { SetModuleKind(3); }

int CTickChartChequeAccRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CString symbol = m_wndPane.GetModuleSymbol();
  // 5 is one past the last tenor and stands for no selection; OnTenorButton turns that index away.
  int sel = 5;  // none of the five: no button until the user picks one
  for (int i = 0; i < 5 && sel == 5; i++)
    if (symbol.CompareNoCase(kSymbols[i]) == 0) sel = i;
  // Set before the bar's window is made, so it appears with its selection in place. Here a bar
  // that cannot be made fails the whole view, unlike the strip of the symbol-rate view.
  m_wndBar.SetSelectedIndex(sel);
  if (!m_wndBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, kBarID))
    return -1;
  return 0;
}

void CTickChartChequeAccRateBaseModuleWnd::OnTenorButton(int nIndex) {
  if (nIndex < 0 || nIndex >= 5 || !m_wndPane.GetSafeHwnd()) return;
  m_wndPane.ChangeSymbol(kSymbols[nIndex]);
  // Shows the new symbol's day at once, without waiting for its first notification.
  if (m_wndBar.GetSafeHwnd()) SetDateText(CTickChartChequeSymbolRateModuleWnd::DateText(m_wndPane.GetStockKey()));
}

void CTickChartChequeAccRateBaseModuleWnd::OnInitialUpdate() {
  CTickChartBaseModuleWnd::OnInitialUpdate();
  // The day of the symbol the pane opened with, before its first notification.
  SetDateText(CTickChartChequeSymbolRateModuleWnd::DateText(m_wndPane.GetStockKey()));
  RecalcLayout();
}

void CTickChartChequeAccRateBaseModuleWnd::SetDateText(const CString& strDate) {
  if (m_wndBar.GetSafeHwnd()) m_wndBar.SetDateText(strDate);
}

void CTickChartChequeAccRateBaseModuleWnd::RecalcLayout() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CRect bar(0, 0, 0, 0);
  if (m_wndBar.GetSafeHwnd()) {
    // The bar works out the height it needs and returns it in bar. If there is no bar window, the
    // rectangle stays empty and the pane fills the view.
    m_wndBar.RecalcLayout(&bar, 0, 0, rc.Width(), rc.Height(), TRUE);
    m_wndBar.MoveWindow(0, 0, rc.Width(), bar.Height(), TRUE);
  }
  if (m_wndPane.GetSafeHwnd()) m_wndPane.MoveWindow(0, bar.Height(), rc.Width(), std::max(0, static_cast<int>(rc.Height() - bar.Height())));
}

void CTickChartChequeAccRateBaseModuleWnd::OnPrintView(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo) {
  // Without print information the page count is 0, and the header and footer are left out.
  const UINT nPages = pInfo && pInfo->m_pPD ? pInfo->m_pPD->m_pd.nMaxPage : 0;
  if (pDC && nPages != 0) {
    // The page's header (the main window's title, the page number) and footer (the time, 24-hour).
    CRect rc;
    GetClientRect(&rc);
    CString title;
    // With no hook or no main window the title stays empty and the bands are still drawn.
    if (CWnd* pMain = GetPaneHooks().fnMainFrame ? GetPaneHooks().fnMainFrame(this) : nullptr) pMain->GetWindowText(title);
    CColorScheme* pScheme = SchemeOf(this);
    // Drawn before the strip and pane, while the DC still has the caller's mapping. Both sides of
    // the size are at least 1, so no zero extent is passed on.
    DrawPrintPageBands(pDC, CSize(std::max(1, rc.Width()), std::max(1, rc.Height())), title, pInfo->m_nCurPage, nPages,
                       pScheme ? pScheme->GetColor(46) : RGB(0, 0, 0));
  }
  PrintStripAndPane(this, pDC, nOrientation, 400, 300, 200, &m_wndBar, [this](CDC* p) { m_wndBar.PrintTo(p); },
                    m_wndPane);
}

// ---- registration

void RegisterTickModuleClasses() {
  // The module table finds the views by name: the references keep them in the link.
  (void)RUNTIME_CLASS(CTickChartChequeRateBaseModuleWnd);
  (void)RUNTIME_CLASS(CTickChartChequeSymbolRateBaseModuleWnd);
  (void)RUNTIME_CLASS(CTickChartChequeAccRateBaseModuleWnd);
}
