#include "TickOpenBAWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "NotifySymbol.h"
#include "TickBAChartWnd.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"

IMPLEMENT_DYNCREATE(CTickOpenBAWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickOpenBAWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_BN_CLICKED(CTickOpenBAWnd::kMarket1, OnMarket1)
  ON_BN_CLICKED(CTickOpenBAWnd::kMarket2, OnMarket2)
END_MESSAGE_MAP()

namespace {
constexpr double kNoValue = -2147483648.0;
constexpr int kInspectorTool = 13;
}  // namespace

CTickOpenBAWnd::~CTickOpenBAWnd() {
  delete m_pMarketBtn1;
  delete m_pMarketBtn2;
}

// ---- rules

BOOL CTickOpenBAWnd::IsSupportedType(int nType) {
  switch (nType) {
    case 1: case 2: case 3: case 4: case 6: case 9: case 11: case 16: case 20: case 23: case 24:
      return TRUE;
    default:
      return FALSE;
  }
}

int CTickOpenBAWnd::TickSeriesOfType(int nType) {
  if (nType == 1 || nType == 3 || nType == 16 || nType == 23 || nType == 24) return 8;
  if (nType == 2 || nType == 4 || nType == 6 || nType == 9 || nType == 11 || nType == 20) return 2;
  return 0;
}

int CTickOpenBAWnd::RoundScaleTop(int nMax) {
  if (nMax < 1) nMax = 0;
  const double e = nMax > 0 ? std::log10(static_cast<double>(nMax)) : 0;
  const int k = static_cast<int>(std::max(0.0, e) + 1) - 1;
  const int s = std::max(1, static_cast<int>(std::pow(10.0, k)));
  long long top = (static_cast<long long>(nMax) + s) / s * s;
  while (top < 10) top *= 2;
  return static_cast<int>(std::min<long long>(top, 0x7fffffff));
}

int CTickOpenBAWnd::ChooseDivisions(int nHeight, int nLabelHeight, int nSpan, BOOL bLower) {
  if (nLabelHeight <= 0) return 0;
  const int most = bLower ? 7 : 5;
  int n = 0;
  for (int j = 1;; j++) {
    n = bLower ? static_cast<int>(nHeight / (j * nLabelHeight * 0.66)) : nHeight / (j * nLabelHeight);
    if (n <= most) break;
  }
  n = std::min(n, std::abs(nSpan));
  if (bLower) return n == 2 || n == 4 || n == 6 ? n - 1 : n;
  return n == 3 ? 2 : n;
}

double CTickOpenBAWnd::ValueToY(double v, double lo, double hi, const CRect& rc) {
  if (hi == lo) return rc.bottom;
  const double y = rc.bottom - (v - lo) / (hi - lo) * (rc.bottom - rc.top);
  return std::max<double>(rc.top, std::min<double>(y, rc.bottom - 1));
}

double CTickOpenBAWnd::YToValue(double y, double lo, double hi, const CRect& rc) {
  if (rc.bottom == rc.top) return lo;
  return std::clamp(lo + (rc.bottom - y) / (rc.bottom - rc.top) * (hi - lo), std::min(lo, hi), std::max(lo, hi));
}

int CTickOpenBAWnd::GetSymbolType() {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetSymbolType() : 0;
}

BOOL CTickOpenBAWnd::IsSupportedSymbol() { return GetStockKey() && IsSupportedType(GetSymbolType()); }

int CTickOpenBAWnd::GetVisibleCount() const {
  const int slots = m_rcChart.Width() / kSlotWidth;
  const int n = std::min(static_cast<int>(m_days.size()), slots - 1);
  return std::max(0, n);
}

int CTickOpenBAWnd::GetBarLeft(int i) const {
  const int slots = m_rcChart.Width() / kSlotWidth;
  if (slots <= 0) return m_rcChart.left + 1;
  return m_rcChart.Width() * (i - GetFirstVisible()) / slots + m_rcChart.left + 1;
}

int CTickOpenBAWnd::XToBar(int x) const {
  const int first = GetFirstVisible(), end = static_cast<int>(m_days.size());
  int best = end - 1, distance = 0;
  for (int i = first; i < end; i++) {
    const int d = std::abs(GetBarCentre(i) - x);
    if (i == first || d < distance) best = i, distance = d;
  }
  return best;
}

CString CTickOpenBAWnd::FormatValue(double dValue, BOOL bDecimal) const {
  CStockKey* pKey = const_cast<CTickOpenBAWnd*>(this)->GetStockKey();
  if (!pKey) return CString();
  return CTickBAChartWnd::FormatTypeValue(pKey->GetSymbolType(), dValue, bDecimal ? 1 : 0);
}

CString CTickOpenBAWnd::UnitText() { return LoadTickText(CTickBAChartWnd::UnitStringIdOfType(GetSymbolType())); }

// ---- data

BOOL CTickOpenBAWnd::ReloadHistory() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !IsSupportedType(pKey->GetSymbolType())) return FALSE;
  m_days.clear();
  m_bLiveAppended = FALSE;
  const BOOL second = m_nMarket == 2 && HasMarketChoice(pKey->GetSymbolType());
  void* pData = nullptr;
  int values = 0;
  const int n = pKey->GetNewTAData(13, 8, second ? "1" : "0", -1, kDays, &pData, &values, 0);
  auto* recs = static_cast<TAData_2*>(pData);
  if (recs && values == 2) {
    m_days.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; i++)
      m_days.push_back({recs[i].date, static_cast<int>(recs[i].value[0]), static_cast<int>(recs[i].value[1]),
                        static_cast<int>(recs[i].value[0] - recs[i].value[1])});
  }
  delete[] recs;
  AppendLiveRecord();
  if (RecalcScales() && m_hWnd) {
    CRect client;
    GetClientRect(&client);
    CalcLayout(client);
  }
  return TRUE;
}

BOOL CTickOpenBAWnd::AppendLiveRecord() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const BOOL second = m_nMarket == 2 && HasMarketChoice(pKey->GetSymbolType());
  TAData_2 live{};
  if (!pKey->GetInstant_OpenBidAsk(&live, second) || live.value[0] == kNoValue || live.value[1] == kNoValue)
    return FALSE;
  const OpenBADay day{live.date, static_cast<int>(live.value[0]), static_cast<int>(live.value[1]),
                      static_cast<int>(live.value[0] - live.value[1])};
  if (!m_bLiveAppended && (m_days.empty() || m_days.back().date != day.date)) {
    m_days.push_back(day);
    m_bLiveAppended = TRUE;
    return TRUE;
  }
  if (m_days.back() == day) return FALSE;
  m_days.back() = day;
  return TRUE;
}

BOOL CTickOpenBAWnd::RecalcScales() {
  m_nUpperMin = m_nUpperMax = m_nLowerMin = m_nLowerMax = 0;
  const int first = GetFirstVisible(), end = static_cast<int>(m_days.size());
  if (first >= end) return FALSE;
  int most = m_days[static_cast<size_t>(first)].bid, least = most;
  int dMost = m_days[static_cast<size_t>(first)].diff, dLeast = dMost;
  for (int i = first; i < end; i++) {
    const OpenBADay& d = m_days[static_cast<size_t>(i)];
    most = std::max({most, d.bid, d.ask});
    least = std::min({least, d.bid, d.ask});
    dMost = std::max(dMost, d.diff);
    dLeast = std::min(dLeast, d.diff);
  }
  m_nUpperMax = RoundScaleTop(most);
  m_nUpperMin = least;
  const long long l = std::max(std::llabs(dLeast), std::llabs(dMost));
  m_nLowerMax = RoundScaleTop(static_cast<int>(std::min<long long>(l, 0x7fffffff)));
  m_nLowerMin = -m_nLowerMax;
  return TRUE;
}

void CTickOpenBAWnd::RequestTicks() {
  CStockKey* pKey = GetStockKey();
  const int series = pKey ? TickSeriesOfType(pKey->GetSymbolType()) : 0;
  if (series) pKey->UpdateTick(series, 0, 0);
}

// ---- layout

int CTickOpenBAWnd::GetValueAxisWidth() {
  if (!m_hWnd) return 0;
  CClientDC dc(this);
  CDCFontGuard font(&dc, GetRoleFont(1, FALSE));
  if (!m_nUpperMin && !m_nUpperMax && !m_nLowerMin && !m_nLowerMax) return dc.GetTextExtent(CString("10000.0")).cx;
  int w = 0;
  for (int v : {m_nUpperMin, m_nUpperMax, m_nLowerMin, m_nLowerMax})
    w = std::max<int>(w, dc.GetTextExtent(FormatValue(v, TRUE)).cx);
  return w;
}

void CTickOpenBAWnd::CalcLayout(const CRect& rcIn) {
  CRect rc = rcIn;
  auto cutTop = [&rc](int h) {
    CRect band(rc.left, rc.top, rc.right, std::min<int>(rc.bottom, rc.top + h));
    rc.top = band.bottom;
    return band;
  };
  auto deflated = [](CRect r, int dx, int dy) {
    r.DeflateRect(dx, dy);
    if (r.Width() <= 0 || r.Height() <= 0) r.SetRectEmpty();
    return r;
  };
  m_rcTitle.SetRectEmpty();
  if (HasMarketChoice(GetSymbolType())) {
    const CRect band = cutTop(20);
    m_rcTitle.SetRect(band.left, band.top + 2, band.right, std::min<int>(band.bottom, band.top + 18));
  }
  int h = 0;
  if (m_hWnd) {
    CClientDC dc(this);
    h = std::max({0, GetCharHeight(&dc, 0, FALSE, FALSE), GetCharHeight(&dc, 1, FALSE, FALSE)});
  }
  m_rcLegend = deflated(cutTop(h + 4), 2, 2);
  CRect date(rc.left, std::max<int>(rc.top, rc.bottom - (h + 4)), rc.right, rc.bottom);
  rc.bottom = date.top;
  m_rcDateAxis = deflated(date, 2, 2);
  const int w = GetValueAxisWidth();
  CRect value(std::max<int>(rc.left, rc.right - (w + 4)), rc.top, rc.right, rc.bottom);
  rc.right = value.left;
  m_rcValueAxis = deflated(value, 2, 0);
  rc.left = std::min<int>(rc.right, rc.left + 2);
  m_rcChart = rc.Width() > 0 && rc.Height() > 0 ? rc : CRect();
  const int mid = (m_rcChart.top + m_rcChart.bottom) / 2;
  m_rcUpper.SetRect(m_rcChart.left, m_rcChart.top, m_rcChart.right, mid);
  m_rcLower.SetRect(m_rcChart.left, mid, m_rcChart.right, m_rcChart.bottom);
}

int CTickOpenBAWnd::GetLabelHeight(CDC* pDC) { return GetCharHeight(pDC, 1, FALSE, FALSE) + 1; }

void CTickOpenBAWnd::GetLowerDisplayRange(CDC* pDC, double& dLow, double& dHigh) {
  dLow = dHigh = 0;
  const int n = ChooseDivisions(m_rcValueAxis.bottom - m_rcLower.top, GetLabelHeight(pDC), m_nLowerMax - m_nLowerMin, TRUE);
  if (n <= 0) return;
  const int step = (m_nLowerMax - m_nLowerMin) / (n > 1 ? n - 1 : n);
  if (step == 0) return;
  dLow = static_cast<int>(m_nLowerMin - 0.33 * step);
  dHigh = static_cast<int>(m_nLowerMax + 0.33 * step);
}

void CTickOpenBAWnd::GetAreaRange(int nArea, double& dLow, double& dHigh) {
  dLow = dHigh = 0;
  if (nArea == 0) {
    dLow = m_nUpperMin, dHigh = m_nUpperMax;
  } else if (nArea == 1 && m_hWnd) {
    CClientDC dc(this);
    GetLowerDisplayRange(&dc, dLow, dHigh);
  }
}

// ---- the market buttons

void CTickOpenBAWnd::InitMarketButtons() {
  if (m_pMarketBtn1 && m_pMarketBtn2) return;
  if (CTickModeData* pData = GetModeData()) m_nMarket = pData->GetOpenBAMarket() == 1 ? 1 : 2;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_CENTER;
  const int s = m_pColorScheme ? std::clamp(m_pColorScheme->GetStyle(), 0, 5) : 0;
  auto make = [&](UINT nID, UINT nStrip, int cx) {
    auto* pBtn = new CZephTwoStateBtn;
    if (!pBtn->Create("", style, CRect(0, 0, 0, 0), this, nID)) {
      delete pBtn;
      return static_cast<CZephTwoStateBtn*>(nullptr);
    }
    pBtn->InitBitmap(nStrip + static_cast<UINT>(s), cx, 16);
    return pBtn;
  };
  m_pMarketBtn1 = make(kMarket1, 7620, 32);
  m_pMarketBtn2 = make(kMarket2, 7686, 64);
  ShowMarketButtons(HasMarketChoice(GetSymbolType()));
}

void CTickOpenBAWnd::ShowMarketButtons(BOOL bShow) {
  if (!m_pMarketBtn1 || !m_pMarketBtn2) return;
  for (CZephTwoStateBtn* p : {m_pMarketBtn1, m_pMarketBtn2}) p->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  if (!bShow) return;
  m_pMarketBtn1->SetCheck(m_nMarket != 2);
  m_pMarketBtn2->SetCheck(m_nMarket == 2);
}

void CTickOpenBAWnd::PlaceMarketButtons() {
  const BOOL choice = HasMarketChoice(GetSymbolType());
  if (m_pMarketBtn1 && m_pMarketBtn2 && !m_rcTitle.IsRectEmpty() && choice) {
    const int s = m_pColorScheme ? (m_pColorScheme->GetStyle() > 5 ? 3 : std::max(0, m_pColorScheme->GetStyle())) : 0;
    m_pMarketBtn1->InitBitmap(7620 + static_cast<UINT>(s), 32, 16);
    m_pMarketBtn2->InitBitmap(7686 + static_cast<UINT>(s), 64, 16);
    m_pMarketBtn1->SetWindowPos(&wndTop, m_rcTitle.left + 2, m_rcTitle.top, 32, m_rcTitle.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_pMarketBtn2->SetWindowPos(&wndTop, m_rcTitle.left + 38, m_rcTitle.top, 64, m_rcTitle.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }
  ShowMarketButtons(choice);
}

void CTickOpenBAWnd::OnMarketButton(int nMarket) {
  if (CWnd* pPane = GetOwnerPane()) pPane->SetFocus();
  if (!m_pMarketBtn1 || !m_pMarketBtn2 || nMarket == m_nMarket) return;
  m_pMarketBtn1->SetCheck(nMarket == 1);
  m_pMarketBtn2->SetCheck(nMarket == 2);
  m_nMarket = nMarket;
  if (CTickModeData* pData = GetModeData()) pData->SetOpenBAMarket(nMarket);
  if (ReloadHistory()) {
    CToolMgr* pMgr = GetToolMgr();
    double value = 0;
    int date = 0, index = 0;
    if (pMgr && pMgr->IsActiveToolHost(this) && HasInspectValue() && GetLastBarValue(&value, &date, &index)) {
      SetInspectValue(1, FALSE, value, date, index);
      RefreshInspector(1, FALSE);
    }
  }
  InvalidateIfAlive();
}

// ---- painting

void CTickOpenBAWnd::DrawLegend(CDC* pDC) {
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  const int box = 3 * pDC->GetTextExtent(CString("-")).cx;
  const struct {
    const char* marker;
    CString label;
    int colour;
  } items[] = {{"-", LoadTickText(40441), 28},
               {"-", LoadTickText(40442), 29},
               {"-", LoadTickText(40443), 34},
               {"", LoadTickText(40444) + " : " + UnitText(), 21}};
  int x = m_rcLegend.left;
  for (const auto& item : items) {
    pDC->SetTextColor(SchemeColor(item.colour));
    CRect marker(x, m_rcLegend.top, x + box, m_rcLegend.bottom);
    pDC->DrawText(CString(item.marker), marker, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const int w = pDC->GetTextExtent(item.label).cx;
    CRect label(marker.right, m_rcLegend.top, marker.right + w, m_rcLegend.bottom);
    pDC->DrawText(item.label, label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x = label.right;
  }
}

void CTickOpenBAWnd::DrawScale(CDC* pDC, const CRect& rcArea, double lo, double hi, double dFirst, double dStep,
                               int nCount) {
  const int lh = GetLabelHeight(pDC);
  for (int k = 0; k < nCount; k++) {
    const double v = dFirst + k * dStep;
    const int y = static_cast<int>(ValueToY(v, lo, hi, rcArea));
    DrawPatternFill(pDC, rcArea.left, y, rcArea.right, y + 1, 0xAA, SchemeColor(73), SchemeColor(20));
    CRect row(m_rcValueAxis.left, y - lh / 2, m_rcValueAxis.right, y - lh / 2 + lh);
    pDC->DrawText(FormatValue(v, FALSE), row, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CTickOpenBAWnd::DrawChart(CDC* pDC) {
  if (m_rcChart.IsRectEmpty()) return;
  pDC->SetBkMode(TRANSPARENT);
  CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
  pDC->SetTextColor(SchemeColor(21));
  const int lh = GetLabelHeight(pDC);
  // Upper scale: the inner divisions.
  const int nu = ChooseDivisions(m_rcUpper.bottom - m_rcValueAxis.top, lh, m_nUpperMax - m_nUpperMin, FALSE);
  const int upperStep = nu > 1 ? (m_nUpperMax - m_nUpperMin) / nu : 0;
  if (upperStep != 0) DrawScale(pDC, m_rcUpper, m_nUpperMin, m_nUpperMax, m_nUpperMin + upperStep, upperStep, nu - 1);
  // Lower scale: symmetric about 0.
  double lo = 0, hi = 0;
  GetLowerDisplayRange(pDC, lo, hi);
  const int nl = ChooseDivisions(m_rcValueAxis.bottom - m_rcLower.top, lh, m_nLowerMax - m_nLowerMin, TRUE);
  const int lowerStep = nl > 0 ? (m_nLowerMax - m_nLowerMin) / (nl > 1 ? nl - 1 : 1) : 0;
  if (lowerStep != 0) DrawScale(pDC, m_rcLower, lo, hi, static_cast<double>(nl / -2) * lowerStep, lowerStep, nl);

  const int first = GetFirstVisible(), end = static_cast<int>(m_days.size());
  // Date axis: a label at each new month, none for the first day's; a label
  // running into the last one drawn is left out, its line is not.
  m_drawnMonths.clear();
  pDC->SetTextColor(SchemeColor(74));
  CRect last(m_rcDateAxis.left, m_rcDateAxis.top, m_rcDateAxis.left, m_rcDateAxis.bottom);
  for (int i = first + 1; i < end; i++) {
    const int month = m_days[static_cast<size_t>(i)].date / 100;
    if (month == m_days[static_cast<size_t>(i - 1)].date / 100) continue;
    const int x = GetBarCentre(i);
    DrawPatternFill(pDC, x, m_rcChart.top, x + 1, m_rcChart.bottom, 0xAA, SchemeColor(73), SchemeColor(20));
    CString text;
    text.Format("%4d/%02d", month / 100, month % 100);
    const int w = pDC->GetTextExtent(text).cx;
    CRect label(std::max(0, x - w / 2), m_rcDateAxis.top, std::max(0, x - w / 2) + w, m_rcDateAxis.bottom);
    CRect overlap;
    if (overlap.IntersectRect(label, last)) continue;
    pDC->DrawText(text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    m_drawnMonths.push_back(month);
    last = label;
  }
  // Lines: bid then ask, from the area's bottom left.
  const int width = GetModeData() ? std::max(1, GetModeData()->GetLineWidth()) : 1;
  for (const auto& [colour, pick] : {std::pair{76, &OpenBADay::bid}, {77, &OpenBADay::ask}}) {
    if (first >= end) break;
    CPen pen(PS_SOLID, width, SchemeColor(colour));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(m_rcUpper.left + 1, static_cast<int>(ValueToY(m_nUpperMin, m_nUpperMin, m_nUpperMax, m_rcUpper)));
    for (int i = first; i < end; i++)
      pDC->LineTo(GetBarCentre(i),
                  static_cast<int>(ValueToY(m_days[static_cast<size_t>(i)].*pick, m_nUpperMin, m_nUpperMax, m_rcUpper)));
    pDC->SelectObject(pOld);
  }
  // Bars of the difference about the zero line.
  const int zero = static_cast<int>(ValueToY(0, lo, hi, m_rcLower));
  for (int i = first; i < end; i++) {
    const int diff = m_days[static_cast<size_t>(i)].diff;
    if (diff == 0) continue;
    const int y = static_cast<int>(ValueToY(diff, lo, hi, m_rcLower));
    const int left = GetBarLeft(i);
    pDC->FillSolidRect(CRect(left, std::min(y, zero), left + kBarWidth, std::max(y, zero) + 1),
                       SchemeColor(diff > 0 ? 76 : 77));
  }
  CBrush frame(SchemeColor(70));
  pDC->FrameRect(m_rcChart, &frame);
  pDC->FillSolidRect(CRect(m_rcChart.left, m_rcUpper.bottom, m_rcChart.right, m_rcUpper.bottom + 1), SchemeColor(70));
}

void CTickOpenBAWnd::Paint(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, SchemeColor(20));
  if (!IsSupportedSymbol()) {
    ShowMarketButtons(FALSE);
    CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
    pDC->SetBkColor(SchemeColor(20));
    pDC->SetTextColor(SchemeColor(120));
    pDC->DrawText(LoadTickText(39122) + LoadTickText(39063), client, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  PlaceMarketButtons();
  DrawLegend(pDC);
  DrawChart(pDC);
}

void CTickOpenBAWnd::OnDraw(CDC* pDC) {
  Paint(pDC);
  CToolMgr* pMgr = IsToolDrawSuppressed() || !IsSupportedSymbol() ? nullptr : GetToolMgr();
  if (pMgr && !(pMgr->GetActiveToolID() == kInspectorTool && pDC->IsPrinting())) pMgr->DrawActiveTool(this, pDC, 0);
}

void CTickOpenBAWnd::DrawTo(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  Paint(pDC);
  if (m_pMarketBtn1 && m_pMarketBtn2 && (m_pMarketBtn1->GetStyle() & WS_VISIBLE)) {
    m_pMarketBtn1->Printing(pDC);
    m_pMarketBtn2->Printing(pDC);
  }
}

// ---- events

BOOL CTickOpenBAWnd::IsNotifyForSymbol(int nKind, const void* pRecord) {
  if (!IsNotifyRecordForKey(GetStockKey(), pRecord)) return FALSE;
  const int series = TickSeriesOfType(GetSymbolType());
  if (nKind == 3) return TRUE;
  if (nKind == 4 || nKind == 5) return NotifyRecordHasList(pRecord, series);
  if (nKind == 6) return NotifyRecordSingleList(pRecord) == series;
  return FALSE;
}

BOOL CTickOpenBAWnd::GetLastBarValue(double* pValue, int* pDate, int* pIndex) {
  if (m_days.empty()) return FALSE;
  const int area = GetToolAreaIndex();
  if (area != 0 && area != 1) return FALSE;
  const OpenBADay& d = m_days.back();
  if (pValue) *pValue = area == 0 ? d.bid : d.diff;
  if (pDate) *pDate = d.date;
  if (pIndex) *pIndex = static_cast<int>(m_days.size()) - 1;
  return TRUE;
}

void CTickOpenBAWnd::RefreshWithInspector(BOOL bTestFlag) {
  if (GetPageSplitState()) {
    SetPaneUpdatePending(TRUE);
    return;
  }
  CToolMgr* pMgr = GetToolMgr();
  double value = 0;
  int date = 0, index = 0;
  if (pMgr && pMgr->IsActiveToolHost(this) && (!bTestFlag || HasInspectValue()) &&
      GetLastBarValue(&value, &date, &index)) {
    SetInspectValue(1, FALSE, value, date, index);
    RefreshInspector(1, FALSE);
    if (!bTestFlag) SetHasInspectValue(TRUE);
  }
  InvalidateIfAlive();
}

void CTickOpenBAWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  switch (nKind) {
    case 1:
    case 2:
      if (bMatched) ReloadHistory(), RequestTicks();
      break;
    case 3:
      if (!bMatched) break;
      ReloadHistory();
      RequestTicks();
      RefreshWithInspector(FALSE);
      break;
    case 4:
    case 5:
    case 6:
      // The live day moves with the trades; history stands until the day ends.
      if (!IsNotifyForSymbol(nKind, pRecord) || !AppendLiveRecord()) break;
      RecalcScales();
      RefreshWithInspector(TRUE);
      break;
    case 9:
    case 10:
      ReloadHistory();
      RefreshWithInspector(TRUE);
      break;
    default:
      break;
  }
}

void CTickOpenBAWnd::OnSymbolChange() {
  ReloadHistory();
  RequestTicks();
  InvalidateIfAlive();
}

void CTickOpenBAWnd::OnShowChild(BOOL bShown) {
  if (!bShown) return;
  ReloadHistory();
  RequestTicks();
  if (GetPageSplitState())
    SetPaneUpdatePending(TRUE);
  else
    InvalidateIfAlive();
}

void CTickOpenBAWnd::OnReload() {
  ReloadHistory();
  CStockKey* pKey = GetStockKey();
  if (pKey) pKey->ClearBuffer(15);
  RequestTicks();
  if (pKey) pKey->UpdateData(15);
  InvalidateIfAlive();
}

int CTickOpenBAWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndDateTip.Create(this, kDateTipID) || !m_wndValueTip.Create(this, kValueTipID)) return -1;
  InitMarketButtons();
  return 0;
}

void CTickOpenBAWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  const CRect rc(0, 0, cx, cy);
  CalcLayout(rc);
  if (RecalcScales()) CalcLayout(rc);
  InvalidateIfAlive();
}

void CTickOpenBAWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (CTickPaneWnd* pPane = GetTickPane(nullptr)) pPane->OnChildShowTools(this, bShow);
  if (!bShow)
    for (CToolYValueWnd* w : {&m_wndDateTip, &m_wndValueTip})
      if (w->m_hWnd) w->ShowWindow(SW_HIDE);
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

void CTickOpenBAWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CTickChildWnd::OnMouseMove(nFlags, point);
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  if (pPane && pPane->GetToolHostWnd() == this) CToolPaneBase::OnMouseMove(nFlags, point);
}

// ---- the drawing tools and the inspector

BOOL CTickOpenBAWnd::GetToolRect(RECT* pOut) {
  if (!pOut) return FALSE;
  *pOut = m_rcChart;
  return TRUE;
}

BOOL CTickOpenBAWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (nArea != 0 && nArea != 1) return FALSE;
  strOut.Format("%d", nArea);
  return TRUE;
}

int CTickOpenBAWnd::ParseAreaKeyText(LPCSTR lpszKey, int) {
  const CString key(lpszKey ? lpszKey : "");
  return key == "0" ? 0 : key == "1" ? 1 : -1;
}

BOOL CTickOpenBAWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (nArea != 0 && nArea != 1) return FALSE;
  if (pInfo) {
    pInfo->rcArea = pInfo->rcData = nArea == 0 ? m_rcUpper : m_rcLower;
    pInfo->nValid = 8;
  }
  return TRUE;
}

int CTickOpenBAWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL) {
  if (!pt) return -1;
  for (int a = 0; a < 2; a++)
    if ((a == 0 ? m_rcUpper : m_rcLower).PtInRect(*pt)) {
      GetAreaInfo(a, pInfo);
      return a;
    }
  return -1;
}

void CTickOpenBAWnd::FillPoint(int nIndex, double dValue, CChartPoint* pOut) const {
  const OpenBADay& d = m_days[static_cast<size_t>(nIndex)];
  pOut->nXIndex = nIndex - GetFirstVisible();
  pOut->dValue = dValue;
  pOut->nDate = d.date;
  pOut->nTickIndex = nIndex;
  pOut->anValue[0] = 0;
  pOut->anValue[1] = d.bid;
  pOut->anValue[2] = d.ask;
  pOut->anValue[3] = d.diff;
}

BOOL CTickOpenBAWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  if ((nArea != 0 && nArea != 1) || !pt || !pOut || m_days.empty()) return FALSE;
  double lo = 0, hi = 0;
  GetAreaRange(nArea, lo, hi);
  FillPoint(XToBar(pt->x), YToValue(pt->y, lo, hi, nArea == 0 ? m_rcUpper : m_rcLower), pOut);
  return TRUE;
}

BOOL CTickOpenBAWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bForce, BOOL* pbVisible) {
  if ((nArea != 0 && nArea != 1) || !pOut || !pt || m_days.empty()) return FALSE;
  const int index = pt->nTickIndex;
  const BOOL valid = index >= 0 && index < static_cast<int>(m_days.size());
  if (valid || bForce) {
    double lo = 0, hi = 0;
    GetAreaRange(nArea, lo, hi);
    pOut->x = GetBarCentre(index);
    pOut->y = static_cast<int>(ValueToY(pt->dValue, lo, hi, nArea == 0 ? m_rcUpper : m_rcLower));
  }
  if (pbVisible) *pbVisible = bForce ? valid : index >= GetFirstVisible() && index < static_cast<int>(m_days.size());
  return valid;
}

BOOL CTickOpenBAWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  BOOL visible = FALSE;
  ChartToScreenEx(nArea, pOut, pt, FALSE, &visible);
  return visible;
}

BOOL CTickOpenBAWnd::ResolvePoint(int, int, int nDate, int nIndex, double dValue, CChartPoint* pOut, BOOL* pbVisible) {
  if (!pOut || nIndex < 0 || nIndex >= static_cast<int>(m_days.size()) || m_days[static_cast<size_t>(nIndex)].date != nDate)
    return FALSE;
  FillPoint(nIndex, dValue, pOut);
  if (pbVisible) *pbVisible = nIndex >= GetFirstVisible();
  return TRUE;
}

BOOL CTickOpenBAWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                               BYTE* pMovedDown, BYTE* pMovedUp) {
  if (!pFrom || !pTo || (nArea != 0 && nArea != 1)) return FALSE;
  *pTo = *pFrom;
  const int index = pFrom->nTickIndex + dx;
  if (index < GetFirstVisible() || index >= static_cast<int>(m_days.size())) return FALSE;
  pTo->nXIndex = pFrom->nXIndex + dx;
  double lo = 0, hi = 0;
  GetAreaRange(nArea, lo, hi);
  const double y = ValueToY(pFrom->dValue, lo, hi, nArea == 0 ? m_rcUpper : m_rcLower) + dy;
  double v = YToValue(y, lo, hi, nArea == 0 ? m_rcUpper : m_rcLower);
  int area = nArea;
  if (v <= lo) {
    area = std::min(1, nArea + 1);
    if (pMovedDown) *pMovedDown = 1;
  } else if (v >= hi) {
    area = std::max(0, nArea - 1);
    if (pMovedUp) *pMovedUp = 1;
  }
  if (area != nArea) {
    GetAreaRange(area, lo, hi);
    v = YToValue(y, lo, hi, area == 0 ? m_rcUpper : m_rcLower);
  }
  if (pNewArea) *pNewArea = area;
  FillPoint(index, v, pTo);
  UpdateHasInspectValue(area, pTo->nDate, index, v);
  return TRUE;
}

void CTickOpenBAWnd::UpdateHasInspectValue(int, int nDate, int nIndex, double) {
  if (nIndex >= 0 && nIndex < static_cast<int>(m_days.size()) && m_days[static_cast<size_t>(nIndex)].date == nDate)
    SetHasInspectValue(TRUE);
}

BOOL CTickOpenBAWnd::IsPointShown(CChartPoint* pt, int, int) {
  return pt && pt->nTickIndex >= GetFirstVisible() && pt->nTickIndex < static_cast<int>(m_days.size()) &&
         m_days[static_cast<size_t>(pt->nTickIndex)].date == pt->nDate;
}

namespace {
CString DayText(int nDate) {
  CString text;
  text.Format("%4d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
  return text;
}
}  // namespace

int CTickOpenBAWnd::GetInspectRows(int, CChartPoint* pt, InspectRow* pRows) {
  CStockKey* pKey = GetStockKey();
  if (!pt || !pRows || !pKey || !m_pColorScheme) return 0;
  CString name;
  pKey->GetName(name);
  const CString unit = UnitText();
  const struct {
    UINT label;
    CString value;
    int colour;
  } rows[] = {{39016, name, 21},
              {39003, DayText(pt->nDate), 21},
              {40441, FormatValue(pt->anValue[1], FALSE) + unit, 28},
              {40442, FormatValue(pt->anValue[2], FALSE) + unit, 29},
              {40443, FormatValue(pt->anValue[3], FALSE) + unit, 34}};
  int n = 0;
  for (const auto& r : rows) {
    pRows[n].strLabel = LoadTickText(r.label);
    pRows[n].strValue = r.value;
    pRows[n++].clr = SchemeColor(r.colour);
  }
  return n;
}

void CTickOpenBAWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  if (!pOut) return;
  pOut->Empty();
  CStockKey* pKey = GetStockKey();
  if (!pKey || !pt) return;
  CString name;
  pKey->GetName(name);
  const CString unit = UnitText();
  *pOut = name + " " + DayText(pt->nDate);
  for (int i = 0; i < 3; i++)
    *pOut += " " + LoadTickText(40441 + static_cast<UINT>(i)) + ":" + FormatValue(pt->anValue[i + 1], FALSE) + unit;
}

void CTickOpenBAWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  CFont* pFont = GetRoleFont(1, FALSE);
  if ((nArea != 0 && nArea != 1) || !GetModeData() || !pFont || !m_wndDateTip.m_hWnd || !m_wndValueTip.m_hWnd) return;
  if (!bShow) {
    m_wndDateTip.ShowWindow(SW_HIDE);
    m_wndValueTip.ShowWindow(SW_HIDE);
    return;
  }
  CString date;
  date.Format("%d/%d/%d", pt.nDate / 10000, pt.nDate / 100 % 100, pt.nDate % 100);
  m_wndDateTip.SetLabelText(date);
  m_wndValueTip.SetLabelText(FormatValue(pt.dValue, TRUE));
  for (CToolYValueWnd* w : {&m_wndDateTip, &m_wndValueTip}) w->SetColors(SchemeColor(20), SchemeColor(22));
  const CRect rd = m_wndDateTip.CalcTextRect(pFont);
  const int x = std::clamp(GetBarCentre(pt.nTickIndex) - rd.Width() / 2, static_cast<int>(m_rcDateAxis.left),
                           std::max<int>(m_rcDateAxis.left, m_rcDateAxis.right));
  m_wndDateTip.PlaceAt(CPoint(x, m_rcDateAxis.top), pFont);
  double lo = 0, hi = 0;
  GetAreaRange(nArea, lo, hi);
  const CRect rv = m_wndValueTip.CalcTextRect(pFont);
  const int y = std::clamp(static_cast<int>(ValueToY(pt.dValue, lo, hi, nArea == 0 ? m_rcUpper : m_rcLower)) - rv.Height() / 2,
                           static_cast<int>(m_rcValueAxis.top), std::max<int>(m_rcValueAxis.top, m_rcValueAxis.bottom));
  m_wndValueTip.PlaceAt(CPoint(m_rcValueAxis.left, y), pFont);
  UpdateWindow();
}
