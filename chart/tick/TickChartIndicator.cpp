// The tick chart's indicator sub-chart: its calculator, scale, labels and
// painting. Shown while the settings' "ShowInd" is on, the symbol's type
// allows it and "Ind" names a kind.
#include <zephStock.h>

#include <algorithm>
#include <cmath>

#include "ExchAuthUtil.h"
#include "NumFormat.h"
#include "TickChartWnd.h"
#include "TickChartWndParts.h"
#include "TickIndicatorCalc.h"
#include "TickModeData.h"
#include "ZephLog.h"
#include "DCFontGuard.h"
#include "DCPenGuard.h"

using namespace tickchart;

namespace {

// Function-local static: the log object is built on the first call, so nothing here depends on the
// order in which the program's globals start up.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Tests against the calculator's own marker, compared exactly. It is a separate constant from
// tickchart::kNoValue, which the painting code below uses for an x position that does not exist,
// so the two must not be swapped.
bool HasValue(double v) { return v != CTickIndicatorCalc::kNoValue; }

// The key's chain of linked keys, each key once and the key itself not again
// (a contract and its spot link each other).
std::vector<CStockKey*> LinkedChain(CStockKey* pKey) {
  // The search of the collected keys is what ends the walk when a loop does not lead back to pKey.
  // For links A to B to C to B, starting from A, the result is B, C. Testing only for pKey would
  // never stop there.
  std::vector<CStockKey*> chain;
  for (CStockKey* k = pKey->GetRelatedStockKey();
       k && k != pKey && std::find(chain.begin(), chain.end(), k) == chain.end(); k = k->GetRelatedStockKey())
    chain.push_back(k);
  return chain;
}

// Brings the key's copies of the kind's lists up to date (kind 64: list 38
// along the chain of linked keys, each key once; kind 44: the inner values,
// set up when the chart subscribes).
void UpdateIndicatorLists(CStockKey* pKey, int nKind, int nOwnList, bool bSubscribe) {
  // Only the subscribing call sets up the key for inner values. Later calls, from RecalcIndicator,
  // just query the update state and drop the answer.
  if (nKind == 44) {
    if (bSubscribe)
      pKey->SetUpInnerValueStockKey(1);
    else
      pKey->IsInnerValueTickUpdated();
  }
  // The linked keys also get a fresh quote, because DrawIndicator compares field 3 of the chain's
  // last key with that of the chart's key before it paints kind 64.
  if (nKind == 64)
    for (CStockKey* k : LinkedChain(pKey)) {
      k->UpdateQuote();
      k->UpdateTick(38, 0, 0);
    }
  const std::vector<int> lists = IndicatorTickLists(nKind, pKey->GetSymbolType(), nOwnList);
  // At most the first three lists are updated. Non-positive entries, the chart's own trade list
  // and list 28 are passed over, by the same test SubscribeIndicatorTicks uses for its result.
  for (size_t i = 0; i < lists.size() && i < 3; i++)
    if (lists[i] > 0 && lists[i] != nOwnList && lists[i] != 28) pKey->UpdateTick(lists[i], 0, 0);
}

// The mean of two colours, channel by channel.
COLORREF MixColor(COLORREF a, COLORREF b) {
  // The channels are added as int, so the sum cannot wrap in a byte: 200 and 100 give 150. An odd
  // sum rounds down, as 255 and 0 give 127.
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

}  // namespace

BOOL CTickChartWnd::GetShowIndSetting() {
  CTickModeData* pData = GetModeData();
  return pData && pData->GetShowInd();
}

// Decides visibility only. Turning the sub-chart off drops the calculator and the scale at once,
// while turning it on builds nothing: LoadIndicator does that after this call.
void CTickChartWnd::UpdateShowIndicator() {
  CStockKey* pKey = GetStockKey();
  m_bShowIndicator = pKey && GetShowIndSetting() && CanShowIndicatorFor(pKey->GetSymbolType(), pKey->GetSubType());
  if (!m_bShowIndicator) ResetIndicatorState();
}

// Clears what was derived from the calculator together with the calculator, so no old grid or
// bounds outlive it. The zero area height also makes FitIndicatorScale work out the scale again at
// the next paint with a real height.
void CTickChartWnd::ResetIndicatorState() {
  m_pIndCalc.reset();
  m_dIndHigh = m_dIndLow = 0;
  std::fill(std::begin(m_adIndGrid), std::end(m_adIndGrid), 0.0);
  m_nIndGridCount = 0;
  m_nIndLabelWidth = 0;
  m_nIndAreaHeight = 0;
}

// Gives the kind the user chose, which may differ from the one in the calculator until
// LoadIndicator has run. pKind is written on success only.
BOOL CTickChartWnd::GetIndKindFromSettings(int* pKind) {
  CTickModeData* pData = GetModeData();
  if (!pData || !IsIndKind(pData->GetInd())) return FALSE;
  *pKind = pData->GetInd();
  return TRUE;
}

// Gives the kind the calculator was built for. Painting and scaling ask here and not in the
// settings, so that labels, title and curve agree with the records at hand.
BOOL CTickChartWnd::GetIndKindFromCalc(int* pKind) const {
  if (!m_pIndCalc) return FALSE;
  int kind = 0;
  m_pIndCalc->GetKind(&kind);
  if (!IsIndKind(kind)) return FALSE;
  *pKind = kind;
  return TRUE;
}

// Replaces the calculator and fills it in one go. The old one is dropped before the checks, so a
// FALSE return leaves none at all.
BOOL CTickChartWnd::CreateIndicatorCalc(CStockKey* pKey, int nKind) {
  m_pIndCalc.reset();
  if (!pKey || !IsIndKind(nKind)) return FALSE;
  // Line count, fixed range and tick or minute mode are handed over at construction. A change of
  // kind or mode therefore needs a new calculator, not another Calculate.
  m_pIndCalc = std::make_unique<CTickIndicatorCalc>(nKind, IndicatorSeriesClass(nKind, pKey->GetSymbolType()),
                                                    IsFixedRangeKind(nKind) ? 1 : 0, m_bTickMode);
  // The calculator reads through the chart's data hooks, so a variant's lists feed it too.
  CTickIndicatorCalc::Reader r;
  // These hooks capture the window, so the calculator must not outlive it; the window owns it
  // through m_pIndCalc. Counts, tick fields and quote fields go through the window's own methods,
  // the others straight to the key.
  r.count = [this](CStockKey* k, int l) { return GetTickCurrentIndex(k, l); };
  r.field = [this](CStockKey* k, int l, int i, int f) { return GetTickField(k, l, i, f); };
  r.tradeTime = [](CStockKey* k, int i) { return k->GetTradeTime(i); };
  r.symbolType = [](CStockKey* k) { return k->GetSymbolType(); };
  r.quoteField = [this](CStockKey* k, int f) { return GetField(k, f); };
  r.exchange = [](CStockKey* k) { return k->GetExchID(); };
  r.doubleField = [](CStockKey* k, int l, int i, int f) { return k->GetDoubleTickField(l, i, f); };
  r.decimals = [](CStockKey* k) { return k->GetDecimalPt(); };
  r.fundFlow = [](CStockKey* k) { return k->GetFundFlowValue(); };
  r.linked = [](CStockKey* k) { return k->GetRelatedStockKey(); };
  r.innerCount = [](CStockKey* k) { return k->GetInnerValueCurrentIndex(); };
  r.innerField = [](CStockKey* k, int i, int f) { return k->GetInnerValueTickField(i, f); };
  r.innerPreClose = [](CStockKey* k) { return k->GetInnerValueByPreClose(); };
  m_pIndCalc->SetReader(std::move(r));
  // The reader has to be in place before this point, since Calculate fetches its data through it.
  m_pIndCalc->ResetAll();
  m_pIndCalc->Calculate(pKey, nKind);
  // The new records need a new scale. A height of 0 no longer matches the real area, so
  // FitIndicatorScale does not take its early exit.
  m_nIndAreaHeight = 0;
  return TRUE;
}

// Builds a new calculator on each successful call, even when one exists already. m_bShowIndicator
// must be up to date, which is why LoadIndicator calls UpdateShowIndicator first.
BOOL CTickChartWnd::EnsureIndicatorCalc(CStockKey* pKey, int nKind) {
  if (!pKey || !m_bShowIndicator) return FALSE;
  return CreateIndicatorCalc(pKey, nKind);
}

// Updates the lists before calculating, so the calculator sees the newest records. The scale is
// left alone: a caller that wants new bounds runs UpdateIndicatorRange afterwards.
BOOL CTickChartWnd::RecalcIndicator(CStockKey* pKey) {
  int kind = 0;
  if (!pKey || !m_bShowIndicator || !GetIndKindFromCalc(&kind)) return FALSE;
  UpdateIndicatorLists(pKey, kind, m_nTickListID, false);
  return m_pIndCalc->Calculate(pKey, kind);
}

// Turns the calculator's value range into bounds and grid values. It runs in three steps: the
// number of labels that fit the height, the bounds for that number, then the label values. On
// FALSE the previous bounds and grid stay as they were.
BOOL CTickChartWnd::UpdateIndicatorRange(BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  int kind = 0;
  if (!m_bShowIndicator || !GetIndKindFromCalc(&kind)) return FALSE;
  const int count = m_bTickMode ? m_pIndCalc->GetTickCount() : m_pIndCalc->GetMinuteCount();
  if (count > 0) m_pIndCalc->GetRange(0, count - 1, nullptr);
  double hi = 0, lo = 0;
  m_pIndCalc->GetValueRange(&hi, &lo);
  // The floor of 1 keeps a label height of 0, as before any measuring, out of the row count.
  const int th = std::max(m_nIndLabelHeight, 1);
  int rows = 0;
  const int labels = IndLabelCount(m_nIndAreaHeight, th, &rows);
  const bool bOption = m_pIndCalc->GetOption() != 0;
  double high = 0, low = 0;
  if (!CalcIndicatorRange(kind, bOption, hi, lo, labels, rows, &high, &low)) return FALSE;
  // The grid step takes the bounds by pointer and may move them. They are therefore compared and
  // stored only after it, never between the two calls.
  m_nIndGridCount = CalcIndicatorGrid(kind, bOption, labels, rows, &high, &low, m_adIndGrid);
  if (pChanged) *pChanged = high != m_dIndHigh || low != m_dIndLow;
  m_dIndHigh = high;
  m_dIndLow = low;
  return TRUE;
}

// Runs with a DC because the label height depends on the font. The scale is redone only when the
// area's or the font's height differs from the last one used, as both decide how many labels fit.
void CTickChartWnd::FitIndicatorScale(CDC* pDC, const CRect& rcInd) {
  if (!m_bShowIndicator || !m_pIndCalc) return;
  CDCFontGuard guard(pDC, GetChartFont(0));
  const int th = pDC->GetTextExtent("0").cy;
  if (rcInd.Height() == m_nIndAreaHeight && th == m_nIndLabelHeight) return;
  // Both heights are stored first, since UpdateIndicatorRange reads them from the members.
  m_nIndAreaHeight = rcInd.Height();
  m_nIndLabelHeight = th;
  UpdateIndicatorRange(nullptr);
}

// Brings the lists of the kind in the settings up to date and tells whether it reads any list
// besides the chart's own trades and list 28. The kind cannot come from the calculator, because
// LoadIndicator calls this before building one.
BOOL CTickChartWnd::SubscribeIndicatorTicks() {
  // An existing calculator is rewound, so that its next run does not go on from records read
  // before the lists were set up.
  if (m_pIndCalc) {
    m_pIndCalc->m_nReadCount = 0;
    m_pIndCalc->ResetMinutes();
  }
  CStockKey* pKey = GetStockKey();
  int kind = 0;
  if (!pKey || !GetIndKindFromSettings(&kind)) return FALSE;
  BOOL bAny = FALSE;
  for (int l : IndicatorTickLists(kind, pKey->GetSymbolType(), m_nTickListID))
    bAny = bAny || (l > 0 && l != m_nTickListID && l != 28);
  UpdateIndicatorLists(pKey, kind, m_nTickListID, true);
  return bAny;
}

// The order matters: old state out, visibility decided, lists updated, then calculator and bounds.
// Building the calculator before the lists are updated would calculate from stale data. The area
// height is still 0 here, so the first paint fits the scale again.
void CTickChartWnd::LoadIndicator() {
  ResetIndicatorState();
  UpdateShowIndicator();
  int kind = 0;
  if (m_bShowIndicator && GetIndKindFromSettings(&kind)) {
    SubscribeIndicatorTicks();
    EnsureIndicatorCalc(GetStockKey(), kind);
    UpdateIndicatorRange(nullptr);
  }
}

void CTickChartWnd::RefreshIndicator() {
  LoadIndicator();
  // The sub-chart's curve is drawn from its start; the inspector's rows name the old kind.
  int kind = 0;
  if (m_bShowIndicator && GetIndKindFromSettings(&kind)) ResetTickRanges();
  // Empties the inspector's value before the rows are rebuilt; otherwise a number of the previous
  // kind could stand beside the new name.
  SetInspectValue(0, FALSE, 0, 0, 0);
  RefreshInspector(TRUE, FALSE);
  if (m_hWnd) Invalidate(TRUE);
}

// ---- texts

BOOL CTickChartWnd::GetIndicatorTitle(int nKind, CString* pText) {
  // The table is filled once and indexed by the kind itself; entry 0 only pads it, as kinds start
  // at 1. Kinds 1 to 68 are 43301 to 43368, and the ten extra ids serve 69 to 78, so kind 72 gets
  // 43369. A new kind needs its id at the matching position.
  if (m_vecDataTitleIDs.empty()) {
    for (int id = 43300; id <= 43368; id++) m_vecDataTitleIDs.push_back(id);
    for (int id : {43399, 43725, 43726, 43369, 43727, 43730, 43731, 43732, 43733, 43734})
      m_vecDataTitleIDs.push_back(id);
  }
  if (!IsIndKind(nKind) || nKind >= static_cast<int>(m_vecDataTitleIDs.size())) return FALSE;
  *pText = IndText(static_cast<UINT>(m_vecDataTitleIDs[static_cast<size_t>(nKind)]));
  return !pText->IsEmpty();
}

// With a map set, a text is loaded once and then served from it. CalcIndLabelWidth and
// DrawIndicatorScale open a CIndTextPass around their label loops for this. Without a map the text
// is loaded on each call.
CString CTickChartWnd::IndText(UINT nID) {
  if (!m_pIndTexts) return LoadTickText(nID);
  auto it = m_pIndTexts->find(nID);
  if (it == m_pIndTexts->end()) it = m_pIndTexts->emplace(nID, LoadTickText(nID)).first;
  return it->second;
}

// Picks the form by kind and symbol type, then formats. FALSE always comes with an empty text, so
// callers can skip the label without looking further.
BOOL CTickChartWnd::FormatIndValueText(CStockKey* pKey, int nKind, double dValue, BOOL bCursor, CString* pText) {
  pText->Empty();
  if (!pKey || !m_pIndCalc) return FALSE;
  const int type = pKey->GetSymbolType();
  const bool bOption = m_pIndCalc->GetOption() != 0;
  const IndFormat f = bCursor ? IndCursorFormat(nKind, type, bOption, false) : IndValueFormat(nKind, type, bOption);
  CString format;
  // The format comes from a string resource and is handed one double. It is checked first because
  // a conversion of another type would misread that argument. With formatID 0 the format stays
  // empty, and codes 1 and 10 then give an empty text.
  if (f.formatID) {
    format = IndText(f.formatID);
    if (!IsNumberFormat(format)) {
      // A number format of any other conversions is never used.
      if (!m_bIndFormatLogged)
        Log()(16).Write("CTickChartWnd::FormatIndValueText - format %u is no number format", f.formatID);
      m_bIndFormatLogged = TRUE;
      return FALSE;
    }
  }
  switch (f.code) {
    case 1:  // the symbol's scaling: types 2 to 4 in units of ten thousand
      // For symbol type 3 a value of 25000 is handed to the format as 2.5; for type 1 it stays
      // 25000.
      pText->Format(format, type >= 2 && type <= 4 ? dValue * 0.0001 : dValue);
      break;
    case 2:
      pText->Format("%.0f", dValue);
      break;
    case 3:
      FormatQuoteValue(pKey->GetIDText(), type, pKey->GetSubType(), pText, dValue, 51, GetField(pKey, 13),
                       GetField(pKey, 128), nullptr, FALSE);
      break;
    case 4:  // in units of ten thousand (types 2-4, 15) or as is (type 11)
      // Other symbol types fall through both branches, leave the text empty and so make the
      // function return FALSE.
      if ((type >= 2 && type <= 4) || type == 15) {
        format = IndText(bCursor ? 39171 : 39161);
        if (IsNumberFormat(format)) pText->Format(format, dValue * 0.0001);
      } else if (type == 11) {
        format = IndText(bCursor ? 39172 : 39162);
        if (IsNumberFormat(format)) pText->Format(format, dValue);
      }
      break;
    case 10:
      pText->Format(format, dValue);
      break;
    default:  // no form, or option and warrant texts the quote cache does not give
      break;
  }
  return !pText->IsEmpty();
}

BOOL CTickChartWnd::GetIndUnitText(int nKind, int nSymbolType, CString* pUnit) {
  pUnit->Empty();
  if (!m_pIndCalc) return FALSE;
  const unsigned id = IndUnitID(nKind, nSymbolType, m_pIndCalc->GetOption() != 0);
  // 39180-39182 hold the tick depth window's column titles in the region library: no unit there.
  if (id == 0 || (id >= 39180 && id <= 39182)) return FALSE;
  *pUnit = LoadTickText(id);
  return !pUnit->IsEmpty();
}

// The column takes the widest grid label or the upper bound's text, whichever is wider, plus 4
// pixels. If no label has a text the width stays 0, without the padding. The font must be the one
// DrawIndicatorScale uses.
void CTickChartWnd::CalcIndLabelWidth(CDC* pDC, CStockKey* pKey) {
  m_nIndLabelWidth = 0;
  int kind = 0;
  if (!m_bShowIndicator || !GetIndKindFromCalc(&kind) || !pKey) return;
  CDCFontGuard guard(pDC, GetChartFont(0));
  const tickchart::CIndTextPass pass(m_pIndTexts);
  CString text;
  for (int i = 0; i < m_nIndGridCount; i++)
    if (FormatIndScaleLabel(pKey, kind, m_adIndGrid[i], &text))
      m_nIndLabelWidth = std::max(m_nIndLabelWidth, static_cast<int>(pDC->GetTextExtent(text).cx));
  if (FormatIndScaleLabel(pKey, kind, m_dIndHigh, &text))
    m_nIndLabelWidth = std::max(m_nIndLabelWidth, static_cast<int>(pDC->GetTextExtent(text).cx));
  if (m_nIndLabelWidth) m_nIndLabelWidth += 4;
}

// ---- painting

int CTickChartWnd::IndTickX(CStockKey* pKey, const CRect& area, int nTime) {
  // The last shown trade at or before the record's time.
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  // Binary search, so the trade times must not fall. With times 10, 12, 12, 15 and a record at 12
  // it settles on index 2, the later of the equal ones. A record before the first shown trade has
  // no x.
  int lo = std::max(m_nFirstTickIndex, 0), hi = n - 1, found = -1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (TickTimeAt(pKey, mid) <= nTime) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found < 0 ? tickchart::kNoValue : TickIndexToX(area, found);
}

int CTickChartWnd::IndicatorStart(CDC* pDC, const CRect& area, int nCount, int nMargin, int nLeftGap) {
  // Tick mode draws the calculator's records of the shown ticks; minute mode restarts by its entry.
  int start = 0;
  const CMinuteIndRec* minutes = m_bTickMode ? nullptr : m_pIndCalc->GetMinuteRecords(nullptr);
  // An entry at or past the record count does not fit the present records, so drawing then starts
  // at 0.
  if (minutes && m_rangeInd.index < nCount)
    start = CurveStart(pDC, m_rangeInd, area, nMargin, nLeftGap, [&](int i) {
      const int t = minutes[i].nTime;
      return t > 0 && t <= 86400 ? TimeToX(area, t) : tickchart::kNoValue;
    });
  if (!m_bTickMode) m_rangeInd.lastCount = nCount - 1;
  m_anDrawStart[7] = start;
  return start;
}

void CTickChartWnd::DrawIndicatorArea(CDC* pDC, CStockKey* pKey, const Areas& a) {
  int kind = 0;
  if (!m_bShowIndicator || a.indicator.IsRectEmpty() || !GetIndKindFromCalc(&kind)) return;
  // The scale goes first so that its grid lines lie under the curve; the title is drawn last, on
  // top of both.
  DrawIndicatorScale(pDC, pKey, a.indicatorLabels, a.indicator);
  if (kind >= 74 && kind <= 78)
    DrawIndicatorHistogram(pDC, pKey, a.indicator);
  else
    DrawIndicator(pDC, pKey, a.indicator, kind);
  DrawIndicatorTitle(pDC, kind, a.indicator);
}

void CTickChartWnd::DrawIndicator(CDC* pDC, CStockKey* pKey, const CRect& area, int nKind) {
  int type = 0;
  m_pIndCalc->GetValueType(&type);
  // A kind of no series class (64-73) shows dValue3 alone, as its range counts it.
  const int lines = std::max(CTickIndicatorCalc::GetSeriesCount(type), 1);
  const int count = m_bTickMode ? m_pIndCalc->GetTickCount() : m_pIndCalc->GetMinuteCount();
  if (count <= 0) return;
  // Kind 64 only while the chain's last linked key trades the chart's day.
  if (nKind == 64) {
    const std::vector<CStockKey*> chain = LinkedChain(pKey);
    if (!chain.empty() && chain.back()->GetField(3) != pKey->GetField(3)) return;
  }
  const CTickIndRec* ticks = m_bTickMode ? m_pIndCalc->GetTickRecords(nullptr) : nullptr;
  const CMinuteIndRec* minutes = m_bTickMode ? nullptr : m_pIndCalc->GetMinuteRecords(nullptr);
  if (!ticks && !minutes) return;
  CTickModeData* pData = GetModeData();
  const int width = std::max(1, (pData ? pData->GetLineWidth() : 1) - 1);
  // Kinds with several lines take the values in this order, one per line and colour; a kind with a
  // single line reads dValue3 instead. The table holds three entries, so a series count above
  // three would need more.
  static double CTickIndRec::*const kValues[] = {&CTickIndRec::dValue1, &CTickIndRec::dValue2, &CTickIndRec::dValue3};
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&area);
  const int start = IndicatorStart(pDC, area, count, width + 1, -1);
  for (int line = 0; line < lines; line++) {
    double CTickIndRec::*value = lines == 1 ? &CTickIndRec::dValue3 : kValues[line];
    CPen pen(PS_SOLID, width, SchemeColor(76 + line));
    CDCPenGuard guard(pDC, &pen);
    BOOL bStarted = FALSE;
    int lastX = tickchart::kNoValue;
    for (int i = start; i < count; i++) {
      const CTickIndRec& r = ticks ? ticks[i] : static_cast<const CTickIndRec&>(minutes[i]);
      // A record without time or value is passed over without lifting the pen, so the next good
      // point is joined to the last one across the gap.
      if (r.nTime <= 0 || !HasValue(r.*value)) continue;
      const int x = m_bTickMode ? IndTickX(pKey, area, r.nTime) : TimeToX(area, r.nTime);
      if (x == tickchart::kNoValue) continue;
      const int y = IndValueToY(r.*value, area.top, area.bottom, m_dIndHigh, m_dIndLow);
      if (!bStarted) {
        pDC->MoveTo(x, y);
        pDC->LineTo(x + 1, y);  // a lone first point shows
        pDC->MoveTo(x, y);
        bStarted = TRUE;
      } else if (x >= lastX) {
        pDC->LineTo(x, y);
      }
      lastX = x;
    }
  }
  pDC->RestoreDC(saved);
}

// Draws one bar per record from the zero line, up for positive and down for negative values. The
// positions use an area one pixel shorter at top and bottom, while clipping uses the full one.
void CTickChartWnd::DrawIndicatorHistogram(CDC* pDC, CStockKey* pKey, const CRect& rcArea) {
  int kind = 0;
  GetIndKindFromCalc(&kind);
  if (kind >= 74 && kind <= 77 && CExchAuthUtil::IsTWClose(pKey->GetExchID(), GetField(pKey, 714))) return;
  const int count = m_bTickMode ? m_pIndCalc->GetTickCount() : m_pIndCalc->GetMinuteCount();
  if (count <= 0) return;
  CRect area = rcArea;
  area.DeflateRect(0, 1);
  if (area.IsRectEmpty()) return;
  // Bars widen by two pixels each time the day's minutes fit the width twice more over.
  const int m = m_sessions.Total() / 60;
  int k = 0;
  // With 240 minutes, a width of 1000 passes 4 * 239 = 956 but not 6 * 239 = 1434, so k is 1 and
  // bars are 3 pixels wide; a width of 800 gives 1. Without m > 1 the product would not grow and
  // the loop would not end as meant.
  for (int u = 4; m > 1 && u * (m - 1) < area.Width(); u += 2) k++;
  const int w = 1 + 2 * k;
  const CTickIndRec* ticks = m_bTickMode ? m_pIndCalc->GetTickRecords(nullptr) : nullptr;
  const CMinuteIndRec* minutes = m_bTickMode ? nullptr : m_pIndCalc->GetMinuteRecords(nullptr);
  if (!ticks && !minutes) return;
  const int zero = IndValueToY(0, area.top, area.bottom, m_dIndHigh, m_dIndLow);
  const COLORREF back = SchemeColor(20);
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcArea);
  for (int i = IndicatorStart(pDC, area, count, 0, 3 + w / 2); i < count; i++) {
    const CTickIndRec& r = ticks ? ticks[i] : static_cast<const CTickIndRec&>(minutes[i]);
    if (r.nTime <= 0 || !HasValue(r.dValue3) || r.dValue3 == 0) continue;
    const int x = m_bTickMode ? IndTickX(pKey, area, r.nTime) : TimeToX(area, r.nTime);
    if (x == tickchart::kNoValue) continue;
    const int y = IndValueToY(r.dValue3, area.top, area.bottom, m_dIndHigh, m_dIndLow);
    // The right edge of a rectangle is exclusive, hence the + 1: for w = 3 and x = 100 the bar
    // covers columns 99 to 101.
    CRect bar(x - w / 2, 0, x + w / 2 + 1, 0);
    if (r.dValue3 > 0) {
      // One pixel is added beyond the value, so that a tiny value whose y falls on the zero line
      // still shows a bar one pixel high. The negative branch mirrors this.
      bar.top = std::max(static_cast<int>(area.top), y - 1);
      bar.bottom = zero;
    } else {
      bar.top = zero;
      bar.bottom = std::min(static_cast<int>(area.bottom), y + 1);
    }
    if (bar.IsRectEmpty()) continue;
    const COLORREF clr = SchemeColor(r.dValue3 > 0 ? 76 : 77);
    pDC->FillSolidRect(bar, clr);
    // Only a bar of at least 3 by 3 pixels has an inside left once its one-pixel frame is taken
    // off.
    if (bar.Width() > 2 && bar.Height() > 2) {
      CRect inner = bar;
      inner.DeflateRect(1, 1);
      pDC->FillSolidRect(inner, MixColor(clr, back));
    }
  }
  pDC->RestoreDC(saved);
}

void CTickChartWnd::DrawIndicatorTitle(CDC* pDC, int nKind, const CRect& area) {
  CString title;
  CFont* pFont = GetChartFont(1);
  if (!pFont || !GetIndicatorTitle(nKind, &title)) return;
  CDCFontGuard guard(pDC, pFont);
  const CSize sz = pDC->GetTextExtent(title);
  CRect rc(area.left + 3, area.top + 1, area.left + 3 + sz.cx, area.top + 1 + sz.cy);
  rc.IntersectRect(&rc, &area);
  if (rc.IsRectEmpty()) return;
  // The text unclipped, its shadow a pixel right and down.
  if (!ClipMeets(pDC, CRect(rc.left, rc.top, rc.left + sz.cx + 1, rc.top + sz.cy + 1), sz.cy)) return;
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(SchemeColor(41));
  // The shadow has to be drawn before the text, which then covers it except for the offset pixel.
  CRect shadow = rc;
  shadow.OffsetRect(1, 1);
  pDC->DrawText(title, &shadow, DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  pDC->SetTextColor(SchemeColor(22));
  pDC->DrawText(title, &rc, DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
}

void CTickChartWnd::DrawIndicatorScale(CDC* pDC, CStockKey* pKey, const CRect& column, const CRect& area) {
  int kind = 0;
  if (!GetIndKindFromCalc(&kind) || m_dIndHigh < m_dIndLow) return;
  CDCFontGuard guard(pDC, GetChartFont(0));
  const int th = pDC->GetTextExtent("0").cy + 1;
  const COLORREF oldText = pDC->SetTextColor(SchemeColor(21));
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  int prevY = tickchart::kNoValue;
  const tickchart::CIndTextPass pass(m_pIndTexts);
  CString text;
  for (int i = 0; i < m_nIndGridCount; i++) {
    const double v = m_adIndGrid[i];
    if (v < m_dIndLow || v > m_dIndHigh) continue;
    const int y = IndValueToY(v, area.top, area.bottom, m_dIndHigh, m_dIndLow);
    // The grid is expected from low to high, so y must fall from one value to the next. A value
    // that lands on the same pixel row as the one before, or lower, is left out with its line and
    // label.
    if (prevY != tickchart::kNoValue && y >= prevY) continue;
    if (y != area.top && y != area.bottom - 1) DrawGridLine(pDC, area.left, y, area.right, y);
    // A label needs a full text height between its line and the area's top, so the topmost values
    // may get a line but no text. The text box is centred on the line: for th = 13 it runs from y
    // - 6 to y + 7.
    if (y - area.top >= th && FormatIndScaleLabel(pKey, kind, v, &text)) {
      CRect rc(column.left, y - th / 2, column.right - 2, y - th / 2 + th);
      pDC->DrawText(text, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    prevY = y;
  }
  pDC->SetBkMode(oldBk);
  pDC->SetTextColor(oldText);
}
