#include "KChartModeData.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "AttrSetHelper.h"
#include "ChartPeriod.h"
#include "IndicatorCatalog.h"
#include "StockMgr.h"
#include "TradeUtil.h"

IMPLEMENT_DYNCREATE(CKChartModeData, CModeData)

namespace {

constexpr int kMADefaults[CMainChartSetting::kMACount] = {5, 10, 20, 30, 60, 240};
constexpr int kMAShownDefaults[CMainChartSetting::kMACount] = {1, 1, 1, 0, 0, 0};
constexpr int kMAChannelDefaults[4] = {10, 3, 3, 1};
constexpr int kBBandDefaults[4] = {20, 200, 200, 1};
constexpr int kSARDefaults[3] = {2, 2, 2};
// Box mode 0, box size 1.0000, reversal 3.
constexpr int kOXDefaults[3] = {0, 10000, 3};
constexpr int kZeros[CMainChartSetting::kMACount] = {};

// The slots' indicators when none was chosen: volume (2001), 1004 and 1002
// shown, the other three slots hidden with 1001.
struct SubDefault {
  int group, id, shown;
};
constexpr SubDefault kSubDefaults[CKChartModeData::kSubCharts] = {{2000, 2001, 1}, {1000, 1004, 1},
                                                                  {1000, 1002, 1}, {1000, 1001, 0},
                                                                  {1000, 1001, 0}, {1000, 1001, 0}};

// The frequencies stored as children: every code of the period list.
constexpr int kLastFreq = 17;

}  // namespace

CMainChartSetting::CMainChartSetting() {
  std::copy(std::begin(kOXDefaults), std::end(kOXDefaults), m_nOX);
  std::copy(std::begin(kMAShownDefaults), std::end(kMAShownDefaults), m_bMA);
  std::copy(std::begin(kMADefaults), std::end(kMADefaults), m_nMA);
  std::fill(std::begin(m_nMACalc), std::end(m_nMACalc), 0);
  std::fill(std::begin(m_nMABasis), std::end(m_nMABasis), 0);
  std::copy(std::begin(kMAChannelDefaults), std::end(kMAChannelDefaults), m_nMAChannel);
  std::copy(std::begin(kBBandDefaults), std::end(kBBandDefaults), m_nBBand);
  std::copy(std::begin(kSARDefaults), std::end(kSARDefaults), m_nSAR);
}

CSubChartSetting::CSubChartSetting() = default;

CKChartModeData::CKChartModeData() { m_nPaneKind = 10; }

CKChartModeData::CKChartModeData(const CKChartModeData& other)
    : CModeData(other),
      m_nFreq(other.m_nFreq),
      m_strSymbol(other.m_strSymbol),
      m_list(other.m_list),
      m_nLineWidth(other.m_nLineWidth),
      m_nLockSymbol(other.m_nLockSymbol),
      m_nShowGrid(other.m_nShowGrid),
      m_nSymbolRotate(other.m_nSymbolRotate),
      m_nSymbolCycleTime(other.m_nSymbolCycleTime),
      m_nShowSymbolID(other.m_nShowSymbolID),
      m_nShowTitle(other.m_nShowTitle),
      m_nShowHighLow(other.m_nShowHighLow),
      m_nFixedInspect(other.m_nFixedInspect),
      m_nStatusIdx(other.m_nStatusIdx),
      m_nActivePane(other.m_nActivePane),
      m_charts(other.m_charts),
      m_params(other.m_params) {
  std::copy(std::begin(other.m_nShowPan), std::end(other.m_nShowPan), m_nShowPan);
  std::copy(std::begin(other.m_bRunSwitch), std::end(other.m_bRunSwitch), m_bRunSwitch);
}

CKChartModeData& CKChartModeData::operator=(const CKChartModeData& other) {
  if (this != &other) {
    CKChartModeData copy(other);
    Swap(copy);
  }
  return *this;
}

void CKChartModeData::Swap(CKChartModeData& other) {
  CModeData::operator=(other);
  std::swap(m_nFreq, other.m_nFreq);
  std::swap(m_nShowPan, other.m_nShowPan);
  std::swap(m_strSymbol, other.m_strSymbol);
  std::swap(m_list, other.m_list);
  std::swap(m_nLineWidth, other.m_nLineWidth);
  std::swap(m_nLockSymbol, other.m_nLockSymbol);
  std::swap(m_nShowGrid, other.m_nShowGrid);
  std::swap(m_nSymbolRotate, other.m_nSymbolRotate);
  std::swap(m_nSymbolCycleTime, other.m_nSymbolCycleTime);
  std::swap(m_nShowSymbolID, other.m_nShowSymbolID);
  std::swap(m_nShowTitle, other.m_nShowTitle);
  std::swap(m_nShowHighLow, other.m_nShowHighLow);
  std::swap(m_nFixedInspect, other.m_nFixedInspect);
  std::swap(m_nStatusIdx, other.m_nStatusIdx);
  std::swap(m_nActivePane, other.m_nActivePane);
  std::swap(m_bRunSwitch, other.m_bRunSwitch);
  m_charts.swap(other.m_charts);
  m_params.swap(other.m_params);
}

std::vector<int> CKChartModeData::SettingFrequencies() {
  std::vector<int> v;
  CChartPeriod p;
  for (p.SetFirst(); p.Get() != 14 && p.Get() != CChartPeriod::kEnd; p.Next()) v.push_back(p.Get());
  return v;
}

void CKChartModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  if (m_nLineWidth < 1 || m_nLineWidth > 5) m_nLineWidth = 1;
}

CKChartModeData::FreqCharts& CKChartModeData::Charts(int nFreq) {
  auto it = m_charts.find(nFreq);
  if (it != m_charts.end()) return it->second;
  FreqCharts& c = m_charts[nFreq];
  for (int i = 0; i < kSubCharts; i++) {
    c.sub[i].m_nID[0] = kSubDefaults[i].group;
    c.sub[i].m_nID[1] = kSubDefaults[i].id;
    c.sub[i].m_bShown = kSubDefaults[i].shown;
    // A default slot starts from its indicator's default values.
    int p[3];
    CString strText;
    int nFlag = 0;
    if (!GetDefaultIndicatorParams(kSubDefaults[i].id, p[0], p[1], p[2], strText, nFlag)) {
      InitSubChartDefaults(nFreq, kSubDefaults[i].id, p);
      strText.Empty();
      nFlag = 0;
    }
    for (int k = 0; k < 3; k++) c.sub[i].m_nParam[k] = p[k];
    c.sub[i].m_strParam = strText;
    c.sub[i].m_nLabelShowType = nFlag;
  }
  return c;
}

CMainChartSetting* CKChartModeData::GetMainChartSetting(int nFreq) { return &Charts(nFreq).main; }

CSubChartSetting* CKChartModeData::GetSubChartSetting(int nFreq, int nIndex) {
  if (nIndex < 0 || nIndex >= kSubCharts) return nullptr;
  return &Charts(nFreq).sub[nIndex];
}

void CKChartModeData::GetSubChartParams(int nFreq, int nIndex, int nID, int& p1, int& p2, int& p3,
                                        CString& strText, int& nFlag) {
  CSubChartSetting* s = GetSubChartSetting(nFreq, nIndex);
  if (!s) s = &Charts(nFreq).sub[0];
  if (s->GetID(1) == nID) {
    p1 = s->GetParam(0);
    p2 = s->GetParam(1);
    p3 = s->GetParam(2);
    strText = s->GetParamText();
    nFlag = s->GetLabelShowType();
    return;
  }
  if (GetDefaultIndicatorParams(nID, p1, p2, p3, strText, nFlag)) return;
  int p[3];
  InitSubChartDefaults(nFreq, nID, p);
  p1 = p[0];
  p2 = p[1];
  p3 = p[2];
  strText.Empty();
  nFlag = 0;
}

namespace {

// 1002's period and 1004's three periods by frequency; codes outside the
// table take the last line.
struct FreqDefault {
  int freqs[3];
  int n1002, macd[3], ma2001[2];
};
constexpr FreqDefault kFreqDefaults[] = {
    {{2, 2, 2}, 90, {18, 32, 12}, {40, 80}},   {{3, 3, 3}, 36, {12, 26, 9}, {20, 60}},
    {{4, 4, 4}, 48, {8, 20, 12}, {45, 80}},    {{5, 17, 17}, 36, {15, 19, 10}, {18, 72}},
    {{6, 6, 6}, 18, {18, 32, 12}, {9, 36}},    {{7, 7, 7}, 9, {12, 26, 9}, {5, 23}},
    {{8, 11, 11}, 9, {12, 26, 9}, {5, 10}},    {{9, 12, 12}, 5, {9, 18, 5}, {4, 6}},
    {{10, 13, 13}, 5, {4, 9, 3}, {2, 5}},      {{14, 15, 16}, 5, {4, 9, 3}, {2, 5}},
    {{0, 0, 0}, 9, {12, 26, 9}, {0, 0}},  // 2001: the definition table's row
};

const FreqDefault& FreqDefaultsOf(int nFreq) {
  for (const FreqDefault& d : kFreqDefaults)
    if (d.freqs[0] == nFreq || d.freqs[1] == nFreq || d.freqs[2] == nFreq) return d;
  return kFreqDefaults[std::size(kFreqDefaults) - 1];
}

}  // namespace

void CKChartModeData::LoadSubChartParams(int nFreq, CSubChartSetting* pSub) const {
  if (!pSub) return;
  int p[3] = {0, 0, 0}, flag = 0;
  CString text;
  if (!GetUserIndicatorParams(&m_params, pSub->GetID(1), p[0], p[1], p[2], text, flag)) {
    InitSubChartDefaults(nFreq, pSub->GetID(1), p);
    text.Empty();
  }
  for (int k = 0; k < 3; k++) pSub->SetParam(k, p[k]);
  pSub->SetParamText(text);  // the flag stays the slot's
}

void CKChartModeData::InitSubChartDefaults(int nFreq, int nID, int p[3]) {
  p[0] = p[1] = p[2] = 2;
  const FreqDefault& d = FreqDefaultsOf(nFreq);
  switch (nID) {
    case 1002: p[0] = d.n1002; return;
    case 1004: std::copy(std::begin(d.macd), std::end(d.macd), p); return;
    case 2001:
      // A frequency the table does not list takes the definition table's row.
      if (&d == &kFreqDefaults[std::size(kFreqDefaults) - 1]) break;
      p[0] = d.ma2001[0];
      p[1] = d.ma2001[1];
      return;
    case 1030: p[0] = 9; p[1] = 1; return;  // period 9, option 1
    default: break;
  }
  if (const SubChartParamRows* r = FindSubChartParamRows(nID))
    for (int j = 0; j < r->nUsed; j++) p[j] = r->rows[j].nDefault;
}

void CKChartModeData::SyncIndicatorParams(int nFreq) {
  FreqCharts& c = Charts(nFreq);
  const CMainChartSetting& m = c.main;
  auto set = [this](int id, std::vector<int> params, const CString& text = CString(), int flag = 0) {
    if (params.size() == 4)
      m_params.SetParams4(id, params[0], params[1], params[2], params[3], text, flag);
    else
      m_params.SetParams(id, params[0], params[1], params[2], text, flag);
  };
  for (int i = 0; i < CMainChartSetting::kMACount; i++)
    if (m.m_bMA[i]) set(3001 + i, {m.m_nMA[i], 0, 0});
  if (m.m_bMAChannel) set(3008, {m.m_nMAChannel[0], m.m_nMAChannel[1], m.m_nMAChannel[2], m.m_nMAChannel[3]});
  if (m.m_bBBand) set(3009, {m.m_nBBand[0], m.m_nBBand[1], m.m_nBBand[2], m.m_nBBand[3]});
  if (m.m_bSAR) set(3010, {m.m_nSAR[0], m.m_nSAR[1], m.m_nSAR[2]});
  // Hidden slots first, then shown ones, each from the last slot down: what
  // is written later wins.
  for (int pass = 0; pass < 2; pass++)
    for (int i = kSubCharts - 2; i >= 0; i--) {
      const CSubChartSetting& s = c.sub[i];
      if ((s.IsShown() ? 1 : 0) != pass) continue;
      set(s.m_nID[1], {s.m_nParam[0], s.m_nParam[1], s.m_nParam[2]}, s.m_strParam, s.m_nLabelShowType);
    }
}

int CKChartModeData::GetBarWidthAt(int nLevel) {
  static constexpr int kWidths[kZoomLevels] = {3, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41};
  return kWidths[nLevel < 0 ? 0 : nLevel >= kZoomLevels ? kZoomLevels - 1 : nLevel];
}

int CKChartModeData::ZoomIn() {
  if (m_nStatusIdx >= kZoomLevels - 1) return 0;
  m_nStatusIdx = m_nStatusIdx < 0 ? 0 : m_nStatusIdx + 1;
  return 1;
}

int CKChartModeData::ZoomOut() {
  if (m_nStatusIdx <= 0) return 0;
  m_nStatusIdx = m_nStatusIdx >= kZoomLevels ? kZoomLevels - 1 : m_nStatusIdx - 1;
  return 1;
}

void CKChartModeData::RestorePanes(int nFreq) {
  FreqCharts& c = Charts(nFreq);
  c.main.m_nPaneState = 1;
  for (CSubChartSetting& s : c.sub) s.m_nPaneState = 1;
}

bool CKChartModeData::IsPaneMaximized(int nFreq) {
  FreqCharts& c = Charts(nFreq);
  if (c.main.m_nPaneState == 3) return true;
  for (const CSubChartSetting& s : c.sub)
    if (s.m_nPaneState == 3) return true;
  return false;
}

void CKChartModeData::MaximizePane(int nFreq, int nMain, int nSub) {
  if (nMain != 0 && (nSub < 0 || nSub >= kSubCharts)) return;
  FreqCharts& c = Charts(nFreq);
  if (nMain != 0) c.main.m_nPaneState = 3;
  for (int i = 0; i < kSubCharts; i++)
    if (c.sub[i].IsShown() && (nMain == 0 || i != nSub)) c.sub[i].m_nPaneState = 3;
}

int CKChartModeData::GetMainChartType(int nFreq) {
  FreqCharts& c = Charts(nFreq);
  const int nType = c.main.GetType();
  if (nType != 5) return nType;
  for (int i = 0; i < 5; i++)
    if (c.sub[i].IsShown()) return nType;
  return 1;  // nothing at all would be drawn
}

BOOL CKChartModeData::GetActiveSymbol(CString& strSymbol) {
  strSymbol = m_strSymbol;
  return !strSymbol.IsEmpty();
}

BOOL CKChartModeData::SetActiveSymbol(LPCSTR lpszSymbol, int bStoreUnchecked, int bCheckOnly) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (!bStoreUnchecked) {
    CString display;
    if (symbol.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(symbol, display)) return FALSE;
  }
  if (!bCheckOnly) m_strSymbol = symbol;
  return TRUE;
}

void CKChartModeData::InitCompareSymbol() {
  if (!GetCompareSymbol().IsEmpty()) return;
  const auto& fn = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fn ? fn() : nullptr;
  CString first;
  CListID list = m_list;
  if (!pMgr || !pMgr->GetFirstSymbolOfList(first, &list) || first.IsEmpty()) return;
  SetCompareSymbolAll(first);
}

// ---- the main chart of every frequency

int CKChartModeData::SetMainChartTypeAll(int nType) {
  if (nType < 0 || nType > 6) return 0;
  for (int f : SettingFrequencies()) Charts(f).main.m_nType = nType;
  return 1;
}

int CKChartModeData::GetOXParam(int i) { return Charts(m_nFreq).main.GetOX(i); }
void CKChartModeData::SetOXParamAll(int i, int n) {
  if (i < 0 || i > 2) return;
  for (int f : SettingFrequencies()) Charts(f).main.SetOX(i, n);
}
int CKChartModeData::GetTLBParam() { return Charts(m_nFreq).main.GetTLB(); }
void CKChartModeData::SetTLBParamAll(int n) {
  for (int f : SettingFrequencies()) Charts(f).main.SetTLB(n);
}
CString CKChartModeData::GetCompareSymbol() { return Charts(m_nFreq).main.GetCompareSymbol(); }
void CKChartModeData::SetCompareSymbolAll(LPCSTR lpsz) {
  for (int f : SettingFrequencies()) Charts(f).main.SetCompareSymbol(lpsz);
}
int CKChartModeData::GetCoordType() {
  auto it = m_charts.find(m_nFreq);
  return it == m_charts.end() ? 3 : it->second.main.GetCoord();
}
void CKChartModeData::SetCoordTypeAll(int n) {
  for (int f : SettingFrequencies()) Charts(f).main.SetCoord(n);
}

// ---- the page document
//
// <... Freq ShowPan SymbolID ListID ...>
//   <Chart Index="freq" Type ... >       the main chart of a frequency
//     <Sub Index="0..5" ID nParam .../>  its sub-chart slots
//   </Chart>

BOOL CKChartModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    h.SetAttr("Freq", m_nFreq);
    h.SetAttr("ShowPan", m_nShowPan, kShowPans);
    h.SetAttr("SymbolID", m_strSymbol);
    h.SetAttr("ListID", m_list);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("ShowGrid", m_nShowGrid);
    h.SetAttr("SymbolRotate", m_nSymbolRotate);
    h.SetAttr("SymbolCycleTime", m_nSymbolCycleTime);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("ShowHighLowPrice", m_nShowHighLow);
    h.SetAttr("FixedShowInspectWnd", m_nFixedInspect);
    h.SetAttr("StatusIdx", m_nStatusIdx);
    h.SetAttr("ActivePane", m_nActivePane);
    for (const auto& [freq, c] : m_charts) {
      CAttrSetHelper::ChildPtr child = h.GetChild("Chart", freq);
      if (!child) throw CAttrSetError("Chart", "cannot be written");
      CAttrSetHelper ch(child.get());
      const CMainChartSetting& m = c.main;
      ch.SetAttr("Type", m.m_nType);
      ch.SetAttr("Coord", m.m_nCoord);
      ch.SetAttr("OX", m.m_nOX, 3);
      ch.SetAttr("TLB", m.m_nTLB);
      ch.SetAttr("CompareSymbol", m.m_strCompare);
      ch.SetAttr("Y", m.m_nY);
      ch.SetAttr("YRatio", m.m_dYRatio);
      ch.SetAttr("PaneState", m.m_nPaneState);
      ch.SetAttr("bMA", m.m_bMA, CMainChartSetting::kMACount);
      ch.SetAttr("MA", m.m_nMA, CMainChartSetting::kMACount);
      ch.SetAttr("MACalcType", m.m_nMACalc, CMainChartSetting::kMACount);
      ch.SetAttr("MABasisType", m.m_nMABasis, CMainChartSetting::kMACount);
      ch.SetAttr("Alligator", m.m_bAlligator);
      ch.SetAttr("bMAChnnel", m.m_bMAChannel);
      ch.SetAttr("MAChannel", m.m_nMAChannel, 4);
      ch.SetAttr("bBBand", m.m_bBBand);
      ch.SetAttr("BBand", m.m_nBBand, 4);
      ch.SetAttr("bSAR", m.m_bSAR);
      ch.SetAttr("SAR", m.m_nSAR, 3);
      ch.SetAttr("CDP", m.m_bCDP);
      for (int i = 0; i < kSubCharts; i++) {
        CAttrSetHelper::ChildPtr sub = ch.GetChild("Sub", i);
        if (!sub) throw CAttrSetError("Sub", "cannot be written");
        CAttrSetHelper sh(sub.get());
        const CSubChartSetting& s = c.sub[i];
        sh.SetAttr("SubChart", s.m_bShown);
        sh.SetAttr("ID", s.m_nID, 2);
        sh.SetAttr("nParam", s.m_nParam, CSubChartSetting::kParams);
        sh.SetAttr("Param", s.m_strParam);
        sh.SetAttr("LabelShowType", s.m_nLabelShowType);
        sh.SetAttr("Y", s.m_nY);
        sh.SetAttr("YRatio", s.m_dYRatio);
        sh.SetAttr("PaneState", s.m_nPaneState);
      }
    }
    SaveUserSwitches(h);
  });
}

BOOL CKChartModeData::Load(IAttrSet* pSet, int) {
  CKChartModeData fresh;  // what a missing key means
  const BOOL bLoaded = CAttrSetHelper::Load(pSet, [this, &fresh](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("Freq", m_nFreq, fresh.m_nFreq);
    h.GetOptionalAttr("ShowPan", m_nShowPan, kShowPans, 1, fresh.m_nShowPan);
    h.GetOptionalAttr("SymbolID", m_strSymbol, "");
    h.GetOptionalAttr("ListID", m_list, fresh.m_list);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, fresh.m_nLineWidth);
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, fresh.m_nLockSymbol);
    h.GetOptionalAttr("ShowGrid", m_nShowGrid, fresh.m_nShowGrid);
    h.GetOptionalAttr("SymbolRotate", m_nSymbolRotate, fresh.m_nSymbolRotate);
    h.GetOptionalAttr("SymbolCycleTime", m_nSymbolCycleTime, fresh.m_nSymbolCycleTime);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, fresh.m_nShowSymbolID);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, fresh.m_nShowTitle);
    h.GetOptionalAttr("ShowHighLowPrice", m_nShowHighLow, fresh.m_nShowHighLow);
    h.GetOptionalAttr("FixedShowInspectWnd", m_nFixedInspect, fresh.m_nFixedInspect);
    h.GetOptionalAttr("StatusIdx", m_nStatusIdx, fresh.m_nStatusIdx);
    h.GetOptionalAttr("ActivePane", m_nActivePane, fresh.m_nActivePane);
    m_charts.clear();
    for (int freq = 1; freq <= kLastFreq; freq++) {
      CAttrSetHelper::ChildPtr child = h.GetChild("Chart", freq);
      if (!child) continue;
      CAttrSetHelper ch(child.get());
      FreqCharts& c = Charts(freq);
      CMainChartSetting& m = c.main;
      const CMainChartSetting d;
      ch.GetOptionalAttr("Type", m.m_nType, d.m_nType);
      ch.GetOptionalAttr("Coord", m.m_nCoord, d.m_nCoord);
      ch.GetOptionalAttr("OX", m.m_nOX, 3, d.m_nOX);
      ch.GetOptionalAttr("TLB", m.m_nTLB, d.m_nTLB);
      ch.GetOptionalAttr("CompareSymbol", m.m_strCompare, "");
      ch.GetOptionalAttr("Y", m.m_nY, 0);
      ch.GetOptionalAttr("YRatio", m.m_dYRatio, 0.0);
      ch.GetOptionalAttr("PaneState", m.m_nPaneState, 1);
      ch.GetOptionalAttr("bMA", m.m_bMA, CMainChartSetting::kMACount, d.m_bMA);
      ch.GetOptionalAttr("MA", m.m_nMA, CMainChartSetting::kMACount, d.m_nMA);
      ch.GetOptionalAttr("MACalcType", m.m_nMACalc, CMainChartSetting::kMACount, kZeros);
      ch.GetOptionalAttr("MABasisType", m.m_nMABasis, CMainChartSetting::kMACount, kZeros);
      ch.GetOptionalAttr("Alligator", m.m_bAlligator, 0);
      ch.GetOptionalAttr("bMAChnnel", m.m_bMAChannel, 0);
      ch.GetOptionalAttr("MAChannel", m.m_nMAChannel, 4, d.m_nMAChannel);
      ch.GetOptionalAttr("bBBand", m.m_bBBand, 0);
      ch.GetOptionalAttr("BBand", m.m_nBBand, 4, d.m_nBBand);
      ch.GetOptionalAttr("bSAR", m.m_bSAR, 0);
      ch.GetOptionalAttr("SAR", m.m_nSAR, 3, d.m_nSAR);
      ch.GetOptionalAttr("CDP", m.m_bCDP, 0);
      for (int i = 0; i < kSubCharts; i++) {
        CAttrSetHelper::ChildPtr sub = ch.GetChild("Sub", i);
        if (!sub) continue;
        CAttrSetHelper sh(sub.get());
        CSubChartSetting& s = c.sub[i];
        const CSubChartSetting sd = s;
        sh.GetOptionalAttr("SubChart", s.m_bShown, sd.m_bShown);
        sh.GetOptionalAttr("ID", s.m_nID, 2, sd.m_nID);
        sh.GetOptionalAttr("nParam", s.m_nParam, CSubChartSetting::kParams, 1, sd.m_nParam);
        sh.GetOptionalAttr("Param", s.m_strParam, "");
        sh.GetOptionalAttr("LabelShowType", s.m_nLabelShowType, 0);
        sh.GetOptionalAttr("Y", s.m_nY, 0);
        sh.GetOptionalAttr("YRatio", s.m_dYRatio, 0.0);
        sh.GetOptionalAttr("PaneState", s.m_nPaneState, 1);
      }
    }
    LoadUserSwitches(h);
  });
  if (bLoaded) m_nChanged = 1;
  return bLoaded;
}
