#include "TickBAChartWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "NotifyRecord.h"
#include "NotifySymbol.h"
#include "NumFormat.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"
#include "TradeUtil.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickBAChartWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBAChartWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_BN_CLICKED(CTickBAChartWnd::kSubMarket1, OnSubMarket1)
  ON_BN_CLICKED(CTickBAChartWnd::kSubMarket2, OnSubMarket2)
END_MESSAGE_MAP()

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Legend names and colours by symbol type: three series for 2 and 11.
struct Legend {
  int count;
  UINT names[3];
  int colours[3];
};
Legend LegendOf(int nType) {
  if (nType == 2 || nType == 11) return {3, {40431, 40432, 40433}, {28, 29, 78}};
  if (nType == 6 || nType == 9) return {2, {40436, 40437, 0}, {28, 29, 0}};
  return {2, {40434, 40435, 0}, {29, 28, 0}};
}

int ElapsedMs(DWORD dwFrom) { return static_cast<int>(::GetTickCount() - dwFrom); }

}  // namespace

int CTickBAChartWnd::TickListOfType(int nType) {
  if (nType == 1) return 1;
  if (nType == 2 || nType == 4 || nType == 6 || nType == 9) return 2;
  return 0;
}

int CTickBAChartWnd::GetTickList() const {
  CStockKey* pKey = const_cast<CTickBAChartWnd*>(this)->GetStockKey();
  return pKey ? TickListOfType(pKey->GetSymbolType()) : 0;
}

void CTickBAChartWnd::SnapValueRange(double& dBottom, double& dTop) {
  const long u = dTop <= 100 ? 1 : dTop < 1000 ? 10 : dTop < 100000 ? 100 : 1000;
  const long c = 5 * u;
  const long b = static_cast<long>(dBottom);
  if (b % c != 0) dBottom = static_cast<double>((b < 0 ? b / c - 1 : b / c) * c);
  const long span = static_cast<long>(dTop - dBottom);
  if (span % c != 0) dTop = dBottom + static_cast<double>(c * (span / c + 1));
  while (static_cast<long>((dTop - dBottom) * 0.2) % c != 0) dTop += 1;
  dBottom = std::trunc(dBottom);
  dTop = std::trunc(dTop);
}

// ---- data

void CTickBAChartWnd::LoadPeriodTimes() {
  CStockKey* pKey = GetStockKey();
  m_nPeriods = 1;
  std::fill(std::begin(m_anStart), std::end(m_anStart), 0);
  std::fill(std::begin(m_anEnd), std::end(m_anEnd), 0);
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  const int extension = type == 2 || type == 3 || type == 11 ? 10 : 5;
  int count = 0;
  for (int i = 0; i < 3; i++) {
    const int t = pKey->GetTradeTime(i);
    if (i > 0 && (t == -1 || t == 0)) break;
    const int from = t / 10000, to = t % 10000;
    m_anStart[i] = i == 0 ? (from / 100 * 60 + from % 100) * 60 : from / 100 * 3600;
    m_anEnd[i] = (extension + to / 100 * 60 + to % 100) * 60;
    count = i + 1;
  }
  if (count > 1) m_anEnd[0] -= extension * 60;
  m_nPeriods = std::max(1, count);
}

void CTickBAChartWnd::ReadSubMarketValues(int nMinute, double& a, double& b, double& c) {
  CStockKey* pKey = GetStockKey();
  const int n = pKey->GetTickCurrentIndex(33);
  int j = m_nSubPos;
  for (; j < n; j++) {
    const int t = pKey->GetTickField(33, j, 47);
    if (t == 0 || t == static_cast<int>(0x80000000u) || t % 60 != 0) continue;
    if (nMinute && t > nMinute) break;
    auto less = [&](int field) {
      auto v = [&](int list) {
        const int x = pKey->GetTickField(list, j, field);
        return x == static_cast<int>(0x80000000u) ? 0.0 : double(x);
      };
      return v(33) - v(36) - v(37);
    };
    a = less(40), b = less(42), c = less(97);
  }
  m_nSubPos = j;
}

BOOL CTickBAChartWnd::BuildBuckets(BOOL bReset) {
  CStockKey* pKey = GetStockKey();
  const int list = GetTickList();
  if (!pKey || !list) return FALSE;
  if (bReset) {
    m_buckets.clear();
    m_nMarkBucket = m_nMarkX = -1;
    m_nSubPos = 0;
  }
  const int from = m_buckets.empty() ? 0 : m_buckets.back().nEndTick;
  const int n = pKey->GetTickCurrentIndex(list);
  if (from >= n) return FALSE;
  m_buckets.reserve(static_cast<size_t>(n));
  const int type = pKey->GetSymbolType(), exch = pKey->GetExchID();
  const BOOL withC = type == 2 || type == 11;
  const BOOL sub = list == 2 && m_nSubMarket == 2 && HasSubMarkets(type);
  double most = 0, least = 0;
  double subA = 0, subB = 0, subC = 0;
  if (sub && !m_buckets.empty()) subA = m_buckets.back().a, subB = m_buckets.back().b, subC = m_buckets.back().c;
  for (int i = from; i < n; i++) {
    const int t = pKey->GetTickField(list, i, 47);
    if (!CTradeUtil::IsValidTimeOfDay(t)) continue;
    if ((exch >= 7 && exch <= 9 && m_nPeriods > 1 && t > m_anEnd[1]) || (exch >= 1 && exch <= 3 && t > m_anEnd[0])) continue;
    const int minute = std::max(1, t - t % 60);
    CTickBABucket tick;
    tick.nMinute = minute;
    if (list == 1) {
      CString side;
      pKey->GetTickFieldString(1, i, 53, side, 0);
      const int v = pKey->GetTickField(1, i, 51);
      const double volume = v == static_cast<int>(0x80000000u) ? 0 : v;
      const int s = side.IsEmpty() ? 0 : side[0] - '0';
      tick.a = s == 2 ? volume : 0;
      tick.b = s == 1 ? volume : 0;
    } else if (sub) {
      ReadSubMarketValues(minute, subA, subB, subC);
      tick.a = subA, tick.b = subB, tick.c = subC;
    } else {
      auto f = [&](int field) {
        const int x = pKey->GetTickField(list, i, field);
        return x == static_cast<int>(0x80000000u) ? 0.0 : double(x);
      };
      tick.a = f(40), tick.b = f(42), tick.c = withC ? f(97) : 0;
    }
    if (!withC) tick.c = 0;
    tick.d = tick.a - tick.b;
    auto same = std::find_if(m_buckets.rbegin(), m_buckets.rend(), [minute](const CTickBABucket& k) { return k.nMinute == minute; });
    if (same != m_buckets.rend()) {
      if (list == 1) {
        same->a += tick.a, same->b += tick.b, same->c += tick.c, same->d += tick.d;
      } else {
        same->a = tick.a, same->b = tick.b, same->c = tick.c, same->d = tick.d;
      }
      same->nEndTick = i + 1;
    } else {
      // A stock's series are running totals: a new minute starts from the last one.
      if (list == 1 && !m_buckets.empty()) {
        const CTickBABucket& last = m_buckets.back();
        tick.a += last.a, tick.b += last.b, tick.c += last.c, tick.d += last.d;
      }
      tick.nFirstTick = i;
      tick.nEndTick = i + 1;
      m_buckets.push_back(tick);
    }
    const CTickBABucket& last = m_buckets.back();
    most = std::max({most, last.a, last.b, withC ? last.c : 0.0});
    least = std::min({least, last.a, last.b, withC ? last.c : 0.0});
  }
  if (m_buckets.empty()) return TRUE;
  m_buckets.back().nEndTick = n;
  m_dTop = most * 1.07;
  m_dBottom = least - least * 0.07;
  SnapValueRange(m_dBottom, m_dTop);
  return TRUE;
}

void CTickBAChartWnd::RequestTicks() {
  CStockKey* pKey = GetStockKey();
  const int list = GetTickList();
  if (!pKey || !list) return;
  pKey->UpdateTick(list, 0, 0);
  if (list == 2 && m_nSubMarket == 2 && HasSubMarkets(pKey->GetSymbolType()))
    for (int l : {33, 36, 37}) pKey->UpdateTick(l, 0, 0);
}

CString CTickBAChartWnd::BuildKey() {
  CStockKey* pKey = GetStockKey();
  CString id;
  if (pKey) pKey->GetID(id);
  CString key;
  key.Format("%s/%d/%d", LPCSTR(id), GetTickList(), m_nSubMarket);
  return key;
}

void CTickBAChartWnd::Rebuild() {
  m_dBottom = m_dTop = 0;
  m_buckets.clear();
  LoadPeriodTimes();
  RequestTicks();
  BuildBuckets(TRUE);
  m_strFreshFor = BuildKey();
}

// ---- mapping

int CTickBAChartWnd::TimeToX(int nBucket) const {
  const CRect& p = m_rcPlot;
  if (nBucket <= 0 || nBucket >= static_cast<int>(m_buckets.size()) || m_buckets[static_cast<size_t>(nBucket)].nMinute < 1)
    return p.left + 1;
  const int minute = m_buckets[static_cast<size_t>(nBucket)].nMinute;
  int total = 0;
  for (int i = 0; i < m_nPeriods; i++) total += std::max(0, m_anEnd[i] - m_anStart[i]);
  if (total <= 0) return p.left + 1;
  int s = minute - m_anStart[0];
  if (m_nPeriods > 1 && minute > m_anEnd[0]) {
    s = m_anEnd[0] - m_anStart[0];
    if (m_nPeriods > 2 && minute > m_anEnd[1])
      s += (m_anEnd[1] - m_anStart[1]) + (minute - m_anStart[2]);
    else
      s += minute - m_anStart[1];
  }
  const int x = p.left + 1 + static_cast<int>(double(p.Width()) * s / total);
  return std::clamp(x, static_cast<int>(p.left), std::max<int>(p.left, p.right - 1));
}

int CTickBAChartWnd::ValueToY(double dValue) const {
  const CRect& p = m_rcPlot;
  const double t = std::max(std::fabs(m_dBottom), m_dTop), base = std::max(m_dBottom, 0.0);
  if (t == base) return p.top;
  const int y = static_cast<int>((p.bottom - 1) - (dValue - m_dBottom) * (p.bottom - p.top) / (t - base));
  return std::clamp(y, static_cast<int>(p.top), static_cast<int>(p.bottom));
}

// ---- painting

CString CTickBAChartWnd::ValueLabel(double dValue) {
  CStockKey* pKey = GetStockKey();
  CString text, id;
  if (!pKey) return text;
  pKey->GetID(id);
  const int type = pKey->GetSymbolType();
  FormatQuoteValue(id, type, pKey->GetSubType(), &text, dValue, 51, pKey->GetField(13), pKey->GetField(128), nullptr,
                   type == 2);
  if (text.IsEmpty()) text.Format("%.0f", dValue);
  return text;
}

int CTickBAChartWnd::GetValueAxisWidth(CDC* pDC) {
  if (!GetStockKey() || !GetModeData()) return 0;
  CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
  int w = 2 * pDC->GetTextExtent(CString("0")).cx;
  const double t = std::max(std::fabs(m_dBottom), m_dTop), step = (t - std::max(m_dBottom, 0.0)) * 0.2;
  if (m_dTop != 0 && step != 0) {
    int widest = 0;
    for (int i = 0; i <= 5; i++) widest = std::max<int>(widest, pDC->GetTextExtent(ValueLabel(m_dBottom + i * step)).cx);
    w = std::max<int>(w, widest + pDC->GetTextExtent(CString(" ")).cx + 4);
  }
  return w;
}

void CTickBAChartWnd::PlaceModeButtons(const CRect& rcTitle) {
  CStockKey* pKey = GetStockKey();
  const BOOL show = m_bButtons && pKey && HasSubMarkets(pKey->GetSymbolType());
  if (!m_bButtons) return;
  if (!show) {
    m_btn1.ShowWindow(SW_HIDE);
    m_btn2.ShowWindow(SW_HIDE);
    return;
  }
  const int s = m_pColorScheme ? (m_pColorScheme->GetStyle() > 5 ? 3 : std::max(0, m_pColorScheme->GetStyle())) : 0;
  m_btn1.InitBitmap(7620 + static_cast<UINT>(s), 32, 16);
  m_btn2.InitBitmap(7686 + static_cast<UINT>(s), 64, 16);
  const int top = rcTitle.top + 1, h = std::max(0, rcTitle.Height() - 2);
  m_btn1.MoveWindow(rcTitle.left + 2, top, 32, h, FALSE);
  m_btn2.MoveWindow(rcTitle.left + 38, top, 64, h, FALSE);
  m_btn1.SetCheck(m_nSubMarket != 2);
  m_btn2.SetCheck(m_nSubMarket == 2);
  m_btn1.ShowWindow(SW_SHOWNA);
  m_btn2.ShowWindow(SW_SHOWNA);
}

void CTickBAChartWnd::DrawLegend(CDC* pDC, const CRect& rcLegend) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const Legend l = LegendOf(pKey->GetSymbolType());
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  const int dash = pDC->GetTextExtent(CString("-")).cx;
  int x = rcLegend.left + dash;
  for (int i = 0; i < l.count; i++) {
    const CString name = LoadTickText(l.names[i]);
    pDC->SetTextColor(SchemeColor(l.colours[i]));
    CRect d(x - dash, rcLegend.top, x, rcLegend.bottom);
    pDC->DrawText(CString("-"), d, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CRect t(x, rcLegend.top, rcLegend.right, rcLegend.bottom);
    pDC->DrawText(name, t, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    x += pDC->GetTextExtent(name).cx + 2 * dash;
  }
}

void CTickBAChartWnd::DrawValueAxis(CDC* pDC) {
  const CRect& p = m_rcPlot;
  CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
  pDC->SetTextColor(SchemeColor(21));
  const int fh = pDC->GetTextExtent(CString("0")).cy;
  const double t = std::max(std::fabs(m_dBottom), m_dTop), base = std::max(m_dBottom, 0.0), step = (t - base) * 0.2;
  int previous = p.bottom + fh + 2;
  for (int i = 0; i <= 5; i++) {
    if (step == 0 && i > 0) break;
    const long v = static_cast<long>(base + i * step);
    int y = m_dTop == 0 ? p.bottom - 1 : static_cast<int>((p.bottom - 1) - (p.bottom - 1 - p.top) * double(v) / m_dTop);
    y = std::clamp(y, static_cast<int>(p.top), std::max<int>(p.top, p.bottom - 1));
    if (y > previous - (fh + 1)) continue;
    if (i < 5 && y < p.top + fh + 1) continue;
    previous = y;
    CRect box(m_rcValueBand.left, y - fh / 2, p.left - 2, y - fh / 2 + fh);
    pDC->DrawText(ValueLabel(m_dBottom + i * step), box, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (i >= 1 && i <= 4) DrawPatternFill(pDC, p.left + 1, y, p.right, y + 1, 0xAA, SchemeColor(73), SchemeColor(20));
  }
}

void CTickBAChartWnd::DrawTimeAxis(CDC* pDC, const CRect& rcBand) {
  m_drawnHours.clear();
  const CRect& p = m_rcPlot;
  int total = 0;
  for (int i = 0; i < m_nPeriods; i++) total += std::max(0, m_anEnd[i] - m_anStart[i]);
  if (total <= 0) return;
  // One rectangle a period, each as wide as its share of the day.
  CRect period[3];
  int x = p.left;
  for (int i = 0; i < m_nPeriods; i++) {
    const int w = static_cast<int>(double(p.Width()) * (m_anEnd[i] - m_anStart[i]) / total);
    period[i].SetRect(x, p.top, i == m_nPeriods - 1 ? p.right : x + w, p.bottom);
    x = period[i].right;
  }
  const int b = (m_anEnd[0] - m_anStart[0]) / 3600;
  const int both = m_nPeriods > 1 ? b + (m_anEnd[1] - m_anStart[1]) / 3600 : b;
  const int n = m_nPeriods == 1 ? b : total / 3600 + 1;
  CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
  int previousRight = rcBand.left;
  for (int i = 0; i <= n; i++) {
    int k = 0, hour = 0;
    if (i <= b) {
      hour = m_anStart[0] / 3600 + i;
    } else if (m_nPeriods == 2 || (m_nPeriods == 3 && i <= both)) {
      k = 1, hour = m_anStart[1] / 3600 + i - b - 1;
    } else {
      k = 2, hour = m_anStart[2] / 3600 + i - both - 1;
    }
    if (i == 0 && m_anStart[0] % 3600 != 0) continue;
    if (k > 0 && hour == m_anEnd[k - 1] / 3600) continue;
    const int span = std::max(1, m_anEnd[k] - m_anStart[k]);
    const int cx = std::clamp<int>(period[k].left + 1 + static_cast<int>(double(period[k].Width()) * (hour * 3600 - m_anStart[k]) / span),
                                   period[k].left, std::max<int>(period[k].left, period[k].right - 1));
    CString label;
    label.Format("%d:00", hour);
    const int tw = pDC->GetTextExtent(label).cx;
    const int left = cx - tw / 2;
    const BOOL firstOfSecond = m_nPeriods > 1 && i == b + 1;
    if (left > previousRight) {
      if (!(m_nPeriods == 2 && firstOfSecond)) {
        DrawTextCell(pDC, label, left, rcBand.top, &rcBand, (HFONT)GetRoleFont(1, FALSE)->GetSafeHandle(), SchemeColor(74),
                     SchemeColor(20), 0);
        m_drawnHours.push_back(hour);
      }
      previousRight = left + tw;
    }
    if (i > 0 && !firstOfSecond)
      DrawPatternFill(pDC, cx, p.top + 1, cx + 1, p.bottom - 1, 0xAA, SchemeColor(73), SchemeColor(20));
  }
}

void CTickBAChartWnd::DrawLines(CDC* pDC, const CRect& rcClip) {
  CStockKey* pKey = GetStockKey();
  if (rcClip.IsRectEmpty() || !IsSupported() || m_rcPlot.Height() <= 15 || m_buckets.empty()) return;
  CTickModeData* pData = GetModeData();
  const int width = pData ? std::max(1, pData->GetLineWidth()) : 1;
  const int series = pKey->GetSymbolType() == 1 ? 2 : 3;
  const int colours[3] = {76, 77, 78};
  for (int sIdx = 0; sIdx < series; sIdx++) {
    if (sIdx == 2 && pKey->GetSymbolType() != 2 && pKey->GetSymbolType() != 11) break;
    CPen pen(PS_SOLID, width, SchemeColor(colours[sIdx]));
    CPen* old = pDC->SelectObject(&pen);
    auto value = [&](const CTickBABucket& k) { return sIdx == 0 ? k.a : sIdx == 1 ? k.b : k.c; };
    pDC->MoveTo(m_rcPlot.left + 1, ValueToY(0));
    for (size_t i = 0; i < m_buckets.size(); i++) {
      if (i > 0 && m_buckets[i].nMinute < 1) continue;
      pDC->LineTo(TimeToX(static_cast<int>(i)), ValueToY(value(m_buckets[i])));
    }
    pDC->SelectObject(old);
  }
}

void CTickBAChartWnd::DrawPlot(CDC* pDC, const CRect& rc) {
  if (!GetStockKey() || !GetModeData()) return;
  CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
  const int g = pDC->GetTextExtent(CString("0")).cy;
  const int bottom = std::max<int>(rc.top + 2, rc.bottom - 3 * g / 2);
  const int left = rc.left + GetValueAxisWidth(pDC);
  const int right = GetStockKey()->GetSymbolType() == 11 ? rc.right - pDC->GetTextExtent(CString(":00")).cx : rc.right - 3;
  m_rcPlot.SetRect(left, rc.top, right, bottom);
  const int y = bottom + g / 2 < rc.bottom - g ? rc.bottom - g : bottom + g / 2;
  m_rcTimeBand.SetRect(rc.left, y, rc.right, rc.bottom);
  m_rcValueBand.SetRect(rc.left, rc.top, left, rc.bottom);
  if (m_rcPlot.Width() <= 0 || m_rcPlot.Height() <= 0) return;
  CBrush frame(SchemeColor(70));
  pDC->FrameRect(m_rcPlot, &frame);
  CRect inner = m_rcPlot;
  inner.DeflateRect(1, 1);
  pDC->FillSolidRect(inner, SchemeColor(41));
  pDC->SetBkMode(TRANSPARENT);
  if (g * 4 / 3 < m_rcPlot.Height()) DrawValueAxis(pDC);
  DrawTimeAxis(pDC, m_rcTimeBand);
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) GetClientRect(&clip);
  DrawLines(pDC, clip);
}

void CTickBAChartWnd::Paint(CDC* pDC, const CRect& rcClient, int nTop) {
  pDC->FillSolidRect(rcClient, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData() || !GetRoleFont(0, FALSE) || !GetRoleFont(1, FALSE)) return;
  if (!IsSupported()) {
    if (m_bButtons) m_btn1.ShowWindow(SW_HIDE), m_btn2.ShowWindow(SW_HIDE);
    CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(SchemeColor(120));
    CRect box = rcClient;
    pDC->DrawText(LoadTickText(39122) + LoadTickText(39062), box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  const int titleH = GetCharHeight(pDC, 0, FALSE, FALSE) + 2;
  const int digitH = GetCharHeight(pDC, 1, FALSE, FALSE);
  const CRect title(rcClient.left, rcClient.top + nTop, rcClient.right, rcClient.top + nTop + std::max(18, std::max(titleH, digitH)));
  PlaceModeButtons(title);
  const BOOL placed = m_bButtons && HasSubMarkets(pKey->GetSymbolType());
  const int axis = GetValueAxisWidth(pDC);
  const CRect legend(rcClient.left + axis, placed ? title.bottom + 2 : rcClient.top,
                     rcClient.right, (placed ? title.bottom + 2 : rcClient.top) + titleH);
  DrawLegend(pDC, legend);
  DrawPlot(pDC, CRect(rcClient.left, legend.bottom, rcClient.right, rcClient.bottom));
}

BOOL CTickBAChartWnd::LogsPerformance() const {
  const auto& fn = GetTickChildHooks().fnLogPerformance;
  return fn && fn();
}

void CTickBAChartWnd::OnDraw(CDC* pDC) {
  const DWORD start = ::GetTickCount();
  CRect client;
  GetClientRect(&client);
  CRect box;
  pDC->GetClipBox(&box);
  if (box.IsRectEmpty()) box = client;
  CDC* pMem = GetMemDC(client.Width(), client.Height(), FALSE);
  CDC* pTarget = pMem ? pMem : pDC;
  pTarget->IntersectClipRect(box);
  Paint(pTarget, client, 1);
  pTarget->SelectClipRgn(nullptr);
  if (pMem) pDC->BitBlt(box.left, box.top, box.Width(), box.Height(), pMem, box.left, box.top, SRCCOPY);
  if (LogsPerformance()) {
    const int ms = ElapsedMs(start);
    if (ms > 10) {
      CString id;
      if (CStockKey* pKey = GetStockKey()) pKey->GetID(id);
      Log()(64).Write("[%s]TickBAChartWnd OnDraw over elapse([%d]millisecs)!", LPCSTR(id), ms);
    }
  }
}

void CTickBAChartWnd::DrawTo(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  m_nMarkBucket = m_nMarkX = -1;
  CRect client;
  GetClientRect(&client);
  Paint(pDC, client, 2);
  if (m_bButtons && (m_btn1.GetStyle() & WS_VISIBLE)) {
    m_btn1.Printing(pDC);
    m_btn2.Printing(pDC);
  }
}

// ---- events

BOOL CTickBAChartWnd::IsNotifyForChart(int nKind, const void* pRecord) {
  if (!pRecord || !IsNotifyRecordForKey(GetStockKey(), pRecord)) return FALSE;
  const int list = GetTickList();
  CStockKey* pKey = GetStockKey();
  const BOOL sub = list == 2 && m_nSubMarket == 2 && pKey && HasSubMarkets(pKey->GetSymbolType());
  if (nKind == 5) return NotifyRecordListsAny(pRecord, [list, sub](int s) { return s == list || (sub && s == 33); }, 224);
  if (nKind == 6) return NotifyRecordSingleList(pRecord) == list;
  return TRUE;
}

void CTickBAChartWnd::InvalidateLastBuckets() {
  m_rcLastStrip.SetRectEmpty();
  const int n = static_cast<int>(m_buckets.size());
  if (n == 0 || !m_hWnd) return;
  const int lastX = TimeToX(n - 1);
  int start = m_rcPlot.left;
  m_nMarkBucket = m_nMarkX = -1;
  if (n >= 2) {
    int x = TimeToX(n - 2);
    for (int i = n - 3; i >= 0; i--) {
      const int xi = TimeToX(i);
      if (xi <= x - 2) {
        m_nMarkBucket = i, m_nMarkX = xi;
        break;
      }
      x = xi;
    }
    if (m_nMarkBucket >= 0) start = m_nMarkX;
  }
  m_rcLastStrip.SetRect(start, m_rcPlot.top, std::min<int>(lastX + 2, m_rcPlot.right), m_rcPlot.bottom);
  if (GetPageSplitState())
    SetPaneUpdatePending(TRUE);
  else
    InvalidateRect(m_rcLastStrip, FALSE);
}

void CTickBAChartWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  const DWORD start = ::GetTickCount();
  m_strFreshFor.Empty();
  if (!GetStockKey()) {
    InvalidateIfAlive();
    return;
  }
  switch (nKind) {
    case 1:
    case 2:
      if (bMatched) RequestTicks();
      break;
    case 6:
      if (!IsNotifyForChart(nKind, pRecord)) break;
      Rebuild();
      if (GetPageSplitState())
        SetPaneUpdatePending(TRUE);
      else
        InvalidateIfAlive();
      break;
    case 3:
    case 4:
    case 5: {
      // New ticks (4 and 5 name their lists); a quote change names none, never a rebuild.
      if (nKind == 3 ? !IsNotifyRecordForKey(GetStockKey(), pRecord) : !IsNotifyForChart(5, pRecord)) break;
      const double bottom = m_dBottom, top = m_dTop;
      RequestTicks();
      if (!BuildBuckets(FALSE)) break;
      if (bottom != m_dBottom || top != m_dTop) {
        m_nMarkBucket = m_nMarkX = -1;
        m_rcLastStrip.SetRectEmpty();
        if (GetPageSplitState())
          SetPaneUpdatePending(TRUE);
        else
          InvalidateIfAlive();
      } else {
        InvalidateLastBuckets();
      }
      if (!GetPageSplitState()) UpdateInspector();
      break;
    }
    default: return;
  }
  if (LogsPerformance()) {
    const int ms = ElapsedMs(start);
    if (ms > 10) {
      CString id;
      GetStockKey()->GetID(id);
      Log()(64).Write("[%s]TickBAChartWnd OnVeltDataNotify over elapse([%d]millisecs, message=[%d])!", LPCSTR(id), ms, nKind);
    }
  }
}

int CTickBAChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndTime.Create(this, kTimeLabelID) || !m_wndValue.Create(this, kValueLabelID)) return -1;
  if (CTickModeData* pData = GetModeData()) m_nSubMarket = pData->GetSubMarket() == 1 ? 1 : 2;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_CENTER;
  if (!m_btn1.Create("", style, CRect(0, 0, 0, 0), this, kSubMarket1) ||
      !m_btn2.Create("", style, CRect(0, 0, 0, 0), this, kSubMarket2))
    return -1;
  m_bButtons = TRUE;
  CStockKey* pKey = GetStockKey();
  const BOOL show = pKey && HasSubMarkets(pKey->GetSymbolType());
  m_btn1.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  m_btn2.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
  return 0;
}

void CTickBAChartWnd::OnSize(UINT nType, int cx, int cy) {
  m_nMarkBucket = m_nMarkX = -1;
  CTickChildWnd::OnSize(nType, cx, cy);
}

void CTickBAChartWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (CTickPaneWnd* pPane = GetTickPane(nullptr)) pPane->OnChildShowTools(this, bShow);
  if (!bShow)
    for (CToolYValueWnd* w : {&m_wndTime, &m_wndValue})
      if (w->m_hWnd) w->ShowWindow(SW_HIDE);
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

void CTickBAChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // The tools follow the mouse only on the pane's tool host.
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  if (pPane && pPane->GetToolHostWnd() == this)
    CToolPaneBase::OnMouseMove(nFlags, point);
  else
    CTickChildWnd::OnMouseMove(nFlags, point);
}

void CTickBAChartWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!HandleToolKey(WM_KEYDOWN, nChar, nRepCnt, nFlags)) CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickBAChartWnd::OnSubMarket(int nMode) {
  if (CWnd* pPane = GetOwnerPane()) pPane->SetFocus();
  if (!m_bButtons || nMode == m_nSubMarket) return;
  m_nSubMarket = nMode;
  if (CTickModeData* pData = GetModeData()) pData->SetSubMarket(nMode);
  Rebuild();
  InvalidateIfAlive();
}

void CTickBAChartWnd::OnShowChild(BOOL bShown) {
  if (bShown)
    OnSymbolChange();
  else
    m_strFreshFor.Empty();
}

void CTickBAChartWnd::OnSymbolChange() {
  if (CTickModeData* pData = GetModeData()) m_nSubMarket = pData->GetSubMarket() == 1 ? 1 : 2;
  // The pane shows its children and then tells them of the new symbol: the
  // second call finds the day built from the same data (no notice came between).
  if (m_strFreshFor.IsEmpty() || m_strFreshFor != BuildKey()) Rebuild();
  if (CStockKey* pKey = GetStockKey()) {
    CString id;
    pKey->GetID(id);
    Log()(64).Write("CTickBAChartWnd - %s: list %d, sub-market %d, %d buckets, %d periods", LPCSTR(id), GetTickList(),
                    m_nSubMarket, static_cast<int>(m_buckets.size()), m_nPeriods);
  }
  InvalidateIfAlive();
}

void CTickBAChartWnd::OnReload() {
  Rebuild();
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

// ---- the drawing tools and the inspector

BOOL CTickBAChartWnd::GetToolRect(RECT* pOut) {
  if (!pOut || m_rcPlot.IsRectEmpty()) return FALSE;
  *pOut = m_rcPlot;
  return TRUE;
}

BOOL CTickBAChartWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (nArea != 0 && nArea != 1) {
    strOut = "-1";
    return FALSE;
  }
  strOut.Format("%d", nArea);
  return TRUE;
}

int CTickBAChartWnd::ParseAreaKeyText(LPCSTR lpszKey, int) {
  const CString key(lpszKey ? lpszKey : "");
  return key == "0" ? 0 : key == "1" ? 1 : -1;
}

BOOL CTickBAChartWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (!pInfo || (nArea != 0 && nArea != 1) || m_rcPlot.IsRectEmpty()) return FALSE;
  pInfo->rcArea = m_rcPlot;
  pInfo->rcData = m_rcPlot;
  pInfo->nValid = 1;
  return TRUE;
}

int CTickBAChartWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL) {
  if (!pt) return -1;
  for (int a = 0; a < 2; a++)
    if (m_rcPlot.PtInRect(*pt)) {
      if (pInfo) GetAreaInfo(a, pInfo);
      return a;
    }
  return -1;
}

void CTickBAChartWnd::GetAreaRange(int nArea, double& dLow, double& dHigh) const {
  // The tools' ranges are the value range's whole parts.
  dLow = static_cast<double>(static_cast<long long>(m_dBottom));
  dHigh = nArea == 0 ? static_cast<double>(static_cast<long long>(m_dTop)) : dLow;
}

int CTickBAChartWnd::AreaValueToY(int nArea, double dValue) const {
  double lo = 0, hi = 0;
  GetAreaRange(nArea, lo, hi);
  const CRect& p = m_rcPlot;
  if (hi == lo) return p.bottom;
  const int y = static_cast<int>(p.bottom - (dValue - lo) / (hi - lo) * (p.bottom - p.top));
  return std::clamp(y, static_cast<int>(p.top), static_cast<int>(p.bottom) - 1);
}

double CTickBAChartWnd::AreaYToValue(int nArea, int y) const {
  double lo = 0, hi = 0;
  GetAreaRange(nArea, lo, hi);
  const CRect& p = m_rcPlot;
  if (p.bottom == p.top) return lo;
  return std::clamp(lo + static_cast<double>(p.bottom - y) / (p.bottom - p.top) * (hi - lo), lo, hi);
}

int CTickBAChartWnd::FindNearestBucket(int x) const {
  int best = -1, distance = 0;
  for (int i = 0; i < static_cast<int>(m_buckets.size()); i++) {
    const int d = std::abs(TimeToX(i) - x);
    if (best < 0 || d < distance) best = i, distance = d;
  }
  return best;
}

namespace {
void FillFromBucket(CChartPoint* pOut, const CTickBABucket& b, int nIndex, int nType) {
  pOut->nDate = b.nMinute;
  pOut->nXIndex = nIndex;
  pOut->nTickIndex = nIndex;
  pOut->anValue[0] = static_cast<int>(b.a);
  pOut->anValue[1] = static_cast<int>(b.b);
  pOut->anValue[2] = nType == 2 || nType == 11 ? static_cast<int>(b.c) : 0;
  pOut->anValue[3] = static_cast<int>(b.d);
}
}  // namespace

BOOL CTickBAChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  if (!pt || !pOut || m_buckets.empty()) return FALSE;
  const int i = FindNearestBucket(pt->x);
  if (i < 0) return FALSE;
  CStockKey* pKey = GetStockKey();
  FillFromBucket(pOut, m_buckets[static_cast<size_t>(i)], i, pKey ? pKey->GetSymbolType() : 0);
  pOut->dValue = AreaYToValue(nArea == 1 ? 1 : 0, pt->y);
  return TRUE;
}

BOOL CTickBAChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL, BOOL* pbBoth) {
  if (!pOut || !pt) return FALSE;
  pOut->x = TimeToX(pt->nXIndex);
  pOut->y = AreaValueToY(nArea == 1 ? 1 : 0, pt->dValue);
  const BOOL inside = pt->nXIndex >= 0 && pt->nXIndex < static_cast<int>(m_buckets.size());
  if (pbBoth) *pbBoth = inside && m_rcPlot.PtInRect(*pOut);
  return inside;
}

BOOL CTickBAChartWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  return ChartToScreenEx(nArea, pOut, pt, FALSE, nullptr);
}

BOOL CTickBAChartWnd::ResolvePoint(int, int, int nDate, int nIndex, double dValue, CChartPoint* pOut, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  if (!pOut || nIndex < 0 || nIndex >= static_cast<int>(m_buckets.size())) return FALSE;
  const CTickBABucket& b = m_buckets[static_cast<size_t>(nIndex)];
  if (b.nMinute != nDate) return FALSE;
  CStockKey* pKey = GetStockKey();
  FillFromBucket(pOut, b, nIndex, pKey ? pKey->GetSymbolType() : 0);
  pOut->dValue = dValue;
  if (pbBoth) *pbBoth = TRUE;
  return TRUE;
}

BOOL CTickBAChartWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                                BYTE* pMovedDown, BYTE* pMovedUp) {
  if (!pFrom || !pTo) return FALSE;
  int area = nArea == 1 ? 1 : 0;
  const int index = pFrom->nXIndex + dx;
  double value = AreaYToValue(area, AreaValueToY(area, pFrom->dValue) + dy);
  double lo = 0, hi = 0;
  GetAreaRange(area, lo, hi);
  if (dy > 0 && value <= lo && area < 1) {
    area++;
    if (pMovedDown) *pMovedDown = 1;
  } else if (dy < 0 && value >= hi && area > 0) {
    area--;
    if (pMovedUp) *pMovedUp = 1;
  }
  if (area != nArea) value = AreaYToValue(area, AreaValueToY(area, pFrom->dValue) + dy);
  if (pNewArea) *pNewArea = area;
  if (index < 0 || index >= static_cast<int>(m_buckets.size())) return FALSE;
  CStockKey* pKey = GetStockKey();
  FillFromBucket(pTo, m_buckets[static_cast<size_t>(index)], index, pKey ? pKey->GetSymbolType() : 0);
  pTo->dValue = value;
  return TRUE;
}

BOOL CTickBAChartWnd::IsPointShown(CChartPoint* pt, int, int) {
  return pt && pt->nXIndex >= 0 && pt->nXIndex < static_cast<int>(m_buckets.size()) &&
         m_buckets[static_cast<size_t>(pt->nXIndex)].nMinute == pt->nDate;
}

UINT CTickBAChartWnd::GetUnitStringId() const {
  CStockKey* pKey = const_cast<CTickBAChartWnd*>(this)->GetStockKey();
  return UnitStringIdOfType(pKey ? pKey->GetSymbolType() : 0);
}

CString CTickBAChartWnd::FormatTypeValue(int nType, double dValue, int nDecimals) {
  if (nType == 2) dValue *= 0.0001;
  CString text;
  text.Format("%.*f", nDecimals, dValue);
  return text;
}

CString CTickBAChartWnd::FormatValue(double dValue, int nDecimals) const {
  CStockKey* pKey = const_cast<CTickBAChartWnd*>(this)->GetStockKey();
  return FormatTypeValue(pKey ? pKey->GetSymbolType() : 0, dValue, nDecimals);
}

namespace {
CString MinuteText(int nSeconds) {
  // Buckets are timed by the start of their minute, in seconds of the day.
  CString text;
  text.Format("%02d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
  return text;
}
}  // namespace

int CTickBAChartWnd::GetInspectRows(int, CChartPoint* pt, InspectRow* pRows) {
  CStockKey* pKey = GetStockKey();
  if (!pt || !pRows || !pKey || !IsPointShown(pt, 0, 0)) return 0;
  const CTickBABucket& b = m_buckets[static_cast<size_t>(pt->nXIndex)];
  CString name;
  pKey->GetName(name);
  int n = 0;
  pRows[n].strLabel = LoadTickText(39016);
  pRows[n].strValue = name;
  pRows[n++].clr = SchemeColor(21);
  pRows[n].strLabel = LoadTickText(39003);
  pRows[n].strValue = MinuteText(b.nMinute);
  pRows[n++].clr = SchemeColor(21);
  const Legend l = LegendOf(pKey->GetSymbolType());
  const double values[3] = {b.a, b.b, b.c};
  static const int kInspectColours[3] = {28, 29, 78};
  const CString unit = LoadTickText(GetUnitStringId());
  for (int i = 0; i < l.count; i++) {
    pRows[n].strLabel = LoadTickText(l.names[i]);
    pRows[n].strValue = FormatValue(values[i], 0) + unit;
    pRows[n++].clr = SchemeColor(kInspectColours[i]);
  }
  return n;
}

void CTickBAChartWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  CStockKey* pKey = GetStockKey();
  if (!pOut) return;
  pOut->Empty();
  if (!pt || !pKey || !IsPointShown(pt, 0, 0)) return;
  const CTickBABucket& b = m_buckets[static_cast<size_t>(pt->nXIndex)];
  CString name;
  pKey->GetName(name);
  *pOut = name + " " + MinuteText(b.nMinute);
  const Legend l = LegendOf(pKey->GetSymbolType());
  const double values[3] = {b.a, b.b, b.c};
  const CString unit = LoadTickText(GetUnitStringId());
  for (int i = 0; i < l.count; i++) *pOut += " " + LoadTickText(l.names[i]) + ":" + FormatValue(values[i], 0) + unit;
}

void CTickBAChartWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  if (!m_wndTime.m_hWnd || !m_wndValue.m_hWnd) return;
  CFont* pFont = GetRoleFont(1, FALSE);
  CChartPoint at = pt;
  if (!bShow || !pFont || !IsPointShown(&at, 0, 0) || m_rcTimeBand.IsRectEmpty()) {
    for (CToolYValueWnd* w : {&m_wndTime, &m_wndValue}) {
      w->SetLabelText(CString());
      w->ShowWindow(SW_HIDE);
    }
    UpdateWindow();
    return;
  }
  m_wndTime.SetLabelText(MinuteText(m_buckets[static_cast<size_t>(pt.nXIndex)].nMinute));
  m_wndValue.SetLabelText(FormatValue(pt.dValue, 1));
  for (CToolYValueWnd* w : {&m_wndTime, &m_wndValue}) w->SetColors(SchemeColor(20), SchemeColor(22));
  // Centred on the bucket and on the value's height, kept inside their bands.
  const CRect rt = m_wndTime.CalcTextRect(pFont);
  const int x = std::clamp(TimeToX(pt.nXIndex) - rt.Width() / 2, static_cast<int>(m_rcTimeBand.left),
                           std::max<int>(m_rcTimeBand.left, m_rcTimeBand.right - rt.Width()));
  m_wndTime.PlaceAt(CPoint(x, m_rcTimeBand.top), pFont);
  const CRect rv = m_wndValue.CalcTextRect(pFont);
  const int y = std::clamp(AreaValueToY(nArea == 1 ? 1 : 0, pt.dValue) - rv.Height() / 2,
                           static_cast<int>(m_rcValueBand.top),
                           std::max<int>(m_rcValueBand.top, m_rcValueBand.bottom - rv.Height()));
  m_wndValue.PlaceAt(CPoint(m_rcValueBand.left, y), pFont);
  UpdateWindow();
}

void CTickBAChartWnd::UpdateInspector() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !pMgr->IsActiveToolHost(this) || !HasInspectValue() || m_buckets.empty()) return;
  const int last = static_cast<int>(m_buckets.size()) - 1;
  const CTickBABucket& b = m_buckets[static_cast<size_t>(last)];
  SetInspectValue(1, FALSE, GetToolAreaIndex() == 1 ? b.d : b.a, b.nMinute, last);
  RefreshInspector(1, FALSE);
}
