/*
 * Feeds the base tick chart from tick list 48 by answering its data hooks differently. Requests
 * for list 1 are passed to list 48, and requests for list 50 are answered from m_minutes.
 * FoldMinutes rebuilds those minutes when the chart is shown and when a notification brings new
 * ticks, before the base class handles either event. The chart owns its mode data, so SyncFonts
 * has to copy the pane's fonts into it.
 */
#include "TickPMSChartWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cstdlib>

#include "HistTickChartWnd.h"
#include "OddTickChart.h"
#include "StrategyKChart.h"
#include "TickKWnd.h"
#include "TickChild.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

using namespace tickchart;

IMPLEMENT_DYNCREATE(CTickPMSChartWnd, CTickChartWnd)

BEGIN_MESSAGE_MAP(CTickPMSChartWnd, CTickChartWnd)
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void RegisterTickVariantClasses() {
  CTickChildClassTable::Register(CHistTickChartWnd::kKind, RUNTIME_CLASS(CHistTickChartWnd));
  CTickChildClassTable::Register(COddTickChart::kKind, RUNTIME_CLASS(COddTickChart));
  CTickChildClassTable::Register(CTickKWnd::kKind, RUNTIME_CLASS(CTickKWnd));
  // The pre-market window and the strategy order list find their charts by
  // name: the look-ups keep them in the link.
  static const CRuntimeClass* const kByName[] = {RUNTIME_CLASS(CTickPMSChartWnd), RUNTIME_CLASS(CStrategyKChart)};
  for (const CRuntimeClass* cls : kByName) (void)CRuntimeClass::FromName(cls->m_lpszClassName);
}

CTickPMSChartWnd::CTickPMSChartWnd() : m_pModeData(std::make_unique<CTickModeData>()) {
  CTickModeData* p = m_pModeData.get();
  p->SetLayout(1);
  p->SetSubchart(40);
  p->SetShowBenchmark(0);
  p->SetShowAvgLine(0);
  p->SetShowCDP(0);
  p->SetChart(2);
  p->SetVolume(3);
}

CTickPMSChartWnd::~CTickPMSChartWnd() = default;

CWnd* CTickPMSChartWnd::GetOwnerPane() {
  // The pre-market window's pane, not the window itself.
  CWnd* pParent = m_hWnd ? GetParent() : m_pOwnerPane;
  // When the parent is itself a chart child, that child is asked for its pane. Before the window
  // exists there is no parent to ask, so m_pOwnerPane is the start.
  if (auto* pChild = dynamic_cast<CTickChildWnd*>(pParent)) return pChild->GetOwnerPane();
  return pParent;
}

// Called ahead of the base class's handlers so that they already find the new fonts. Without a
// pane or its mode data the present fonts stay.
void CTickPMSChartWnd::SyncFonts() {
  auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane());
  CTickModeData* pOwn = pPane ? pPane->GetTickModeData(1) : nullptr;
  if (!pOwn) return;
  m_pModeData->SetFontSize(pOwn->GetFontSize());
  m_pModeData->SetTextFontFace(pOwn->GetTextFontFace());
  m_pModeData->SetDigitFontFace(pOwn->GetDigitFontFace());
}

int CTickPMSChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CStockKey* pKey = GetStockKey()) m_pModeData->SetActiveSymbol(pKey->GetIDText(), 1, 0);
  SyncFonts();
  return CTickChartWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CTickPMSChartWnd::OnShowChild(BOOL bShown) {
  SyncFonts();
  if (bShown)
    if (CStockKey* pKey = GetStockKey()) {
      // The list is updated first, because FoldMinutes reads only what it holds at that moment.
      pKey->UpdateTick(48, 0, 0);
      FoldMinutes(pKey);
    }
  CTickChartWnd::OnShowChild(bShown);
}

void CTickPMSChartWnd::OnFontChange() {
  SyncFonts();
  CTickChartWnd::OnFontChange();
}

void CTickPMSChartWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (pKey && bMatched && nKind >= 3 && nKind <= 6) {
    const int before = pKey->GetTickCurrentIndex(48);
    pKey->UpdateTick(48);
    // A tick can change without the count growing, so the update flag is tested too.
    if (pKey->GetTickCurrentIndex(48) != before || pKey->IsTickUpdated(48)) {
      FoldMinutes(pKey);
      nKind = 4;  // new simulated matches: the minutes moved
    }
  }
  CTickChartWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
}

std::vector<int> CTickPMSChartWnd::ParsePeriods(const CString& strV1, const CString& strV2) {
  std::vector<int> out;
  for (const CString* p : {&strV1, &strV2}) {
    if (p->IsEmpty()) continue;
    // The text becomes one packed number and loses its leading zero: "08300900" gives 8300900.
    // Text that does not start with a number gives 0 and is dropped.
    const long v = std::atol(*p);
    if (v > 0) out.push_back(static_cast<int>(v));
  }
  return out;
}

void CTickPMSChartWnd::GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) {
  CString v1, v2;
  if (!CStaticKey::GetExtAttrField(pKey->GetIDText(), 23, "V1", v1)) v1.Empty();
  if (!CStaticKey::GetExtAttrField(pKey->GetIDText(), 23, "V2", v2)) v2.Empty();
  *pPacked = ParsePeriods(v1, v2);
}

std::vector<CTickPMSChartWnd::Minute> CTickPMSChartWnd::Fold(int n, const std::function<int(int, int)>& field) {
  std::vector<Minute> out;
  for (int i = 0; i < n; i++) {
    const int t = field(i, 47), p = field(i, 48);
    int v = field(i, 51);
    if (t == kNoValue || t <= 0 || t > 86400 || p == kNoValue || p == 0) continue;
    // A tick without a usable volume still counts for the prices.
    if (v == kNoValue || v < 0) v = 0;
    // Integer division cuts the seconds off: 30635 (08:30:35) becomes 30600 (08:30:00).
    const int m = t / 60 * 60;
    // Only the last minute is compared, so the ticks must come in time order; an earlier time
    // after a later one would open a second entry for its minute. Prices 101, 103, 100 within one
    // minute give open 101, high 103, low 100 and close 100.
    if (!out.empty() && out.back().time == m) {
      Minute& b = out.back();
      b.high = std::max(b.high, p);
      b.low = std::min(b.low, p);
      b.close = p;
      b.volume = std::max(b.volume, v);  // the largest trial volume, not their sum
      continue;
    }
    out.push_back({m, p, p, p, p, v});
  }
  return out;
}

void CTickPMSChartWnd::FoldMinutes(CStockKey* pKey) {
  if (!pKey) {
    m_minutes.clear();
    return;
  }
  // The whole list is folded anew each time, so changed ticks are taken in as well as added ones.
  m_minutes = Fold(pKey->GetTickCurrentIndex(48), [pKey](int i, int f) { return pKey->GetTickField(48, i, f); });
}

// ---- data hooks: trades and minutes both from list 48

int CTickPMSChartWnd::GetTickCurrentIndex(CStockKey* pKey, int nList) {
  if (!pKey) return 0;
  if (nList == 50) return static_cast<int>(m_minutes.size());
  if (nList == 1) return pKey->GetTickCurrentIndex(48);
  // List 55 is reported as empty, and GetTickField gives kNoValue for it; other lists go to the
  // base class.
  return nList == 55 ? 0 : CTickChartWnd::GetTickCurrentIndex(pKey, nList);
}

int CTickPMSChartWnd::GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) {
  if (!pKey) return kNoValue;
  if (nList == 1) return pKey->GetTickField(48, nIndex, nField);
  if (nList != 50) return nList == 55 ? kNoValue : CTickChartWnd::GetTickField(pKey, nList, nIndex, nField);
  if (nIndex < 0 || nIndex >= static_cast<int>(m_minutes.size())) return kNoValue;
  const Minute& m = m_minutes[static_cast<size_t>(nIndex)];
  switch (nField) {
    case 47: return m.time;
    case 511: return m.open;
    case 512: return m.high;
    case 513: return m.low;
    case 514: return m.close;
    case 515: return m.volume;
    default: return kNoValue;
  }
}
