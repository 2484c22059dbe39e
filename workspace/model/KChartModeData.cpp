/*
 * Holds the settings of a K-chart pane: switches for the whole page and, for each chart frequency,
 * one main chart and a row of sub-chart slots. Methods ending in All write one value to every
 * frequency of SettingFrequencies, while most others work on the records that Charts finds for one
 * frequency. Saving compares the charts with a freshly built object and writes what differs, and
 * loading fills the gaps from such an object, so the constructor's defaults are part of the
 * meaning of a stored page. SyncIndicatorParams collects parameters into m_params, and
 * LoadSubChartParams prefers them to the built-in ones.
 */
#include "KChartModeData.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "AttrSetHelper.h"
#include "ChartPeriod.h"
#include "IndicatorCatalog.h"
#include "StockMgr.h"
#include "TradeUtil.h"
#include "FrequencyUtility.h"
#include "XmlAttrSet.h"

IMPLEMENT_DYNCREATE(CKChartModeData, CModeData)

namespace {

constexpr int kMADefaults[CMainChartSetting::kMACount] = {5, 22, 65, 130, 200, 260};
constexpr int kMAShownDefaults[CMainChartSetting::kMACount] = {1, 1, 1, 1, 0, 0};
constexpr int kMAChannelDefaults[4] = {10, 3, 3, 1};
// The second and third values carry two decimals, as in row 3009 of the definition table: 200 is
// 2.00.
constexpr int kBBandDefaults[4] = {20, 200, 200, 1};
// Scaled like row 3010 of the definition table, with two, two and one decimals: 0.02, 0.02 and
// 0.2.
constexpr int kSARDefaults[3] = {2, 2, 2};
// Box mode 1, box size 50, reversal 3.
constexpr int kOXDefaults[3] = {1, 50, 3};
constexpr int kIKHDefaults[3] = {9, 26, 52};

// The slots' indicators when none was chosen: volume (2001), 1004 and 1002
// shown, the other three slots hidden with 1001.
struct SubDefault {
  int group, id, shown;
};
constexpr SubDefault kSubDefaults[CKChartModeData::kSubCharts] = {{2000, 2001, 1}, {1000, 1004, 1},
                                                                  {1000, 1002, 1}, {1000, 1001, 0},
                                                                  {1000, 1001, 0}, {1000, 1001, 0}};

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
  std::copy(std::begin(kIKHDefaults), std::end(kIKHDefaults), m_nIKH);
}

bool CMainChartSetting::operator==(const CMainChartSetting& o) const {
  auto same = [](const int* a, const int* b, int n) { return std::equal(a, a + n, b); };
  // The comparison symbol counts only for type 4, so two charts of another type are equal even
  // when their symbols differ; SaveFreqChildren therefore compares the symbols itself. Looking at
  // one side's type is enough, because unequal types fail on the next line anyway.
  if (o.m_nType == 4 && m_strCompare != o.m_strCompare) return false;
  return m_nType == o.m_nType && m_nCoord == o.m_nCoord && same(m_nOX, o.m_nOX, 3) && m_nTLB == o.m_nTLB &&
         same(m_bMA, o.m_bMA, kMACount) && same(m_nMA, o.m_nMA, kMACount) && same(m_nMACalc, o.m_nMACalc, kMACount) &&
         same(m_nMABasis, o.m_nMABasis, kMACount) && m_bAlligator == o.m_bAlligator &&
         m_bMAChannel == o.m_bMAChannel && same(m_nMAChannel, o.m_nMAChannel, 4) && m_bBBand == o.m_bBBand &&
         same(m_nBBand, o.m_nBBand, 4) && m_bSAR == o.m_bSAR && same(m_nSAR, o.m_nSAR, 3) && m_bCDP == o.m_bCDP &&
         m_bIKH == o.m_bIKH && same(m_nIKH, o.m_nIKH, 3) && m_bPVHAccum == o.m_bPVHAccum &&
         m_nPVHAccum == o.m_nPVHAccum && m_nPVDisplayType == o.m_nPVDisplayType && m_bZigZag == o.m_bZigZag &&
         m_nZGParam == o.m_nZGParam && m_nZGParamType == o.m_nZGParamType && m_nZGCalcBasis == o.m_nZGCalcBasis &&
         m_nY == o.m_nY && m_dYRatio == o.m_dYRatio && m_bCtrlCost == o.m_bCtrlCost;
}

CSubChartSetting::CSubChartSetting() = default;

bool CSubChartSetting::operator==(const CSubChartSetting& o) const {
  // The pane state is left out, as it is for the main chart, so maximising a pane does not make a
  // chart count as changed.
  return m_bShown == o.m_bShown && m_nID[0] == o.m_nID[0] && m_nID[1] == o.m_nID[1] &&
         std::equal(m_nParam, m_nParam + kParams, o.m_nParam) && m_strParam == o.m_strParam && m_nY == o.m_nY &&
         m_dYRatio == o.m_dYRatio && m_nLabelShowType == o.m_nLabelShowType;
}

CKChartModeData::CKChartModeData() {
  m_nPaneKind = 10;
  for (int i = 0; i < kSubCharts; i++) {
    // The first element of m_nID is the catalogue group and the second the indicator; the two are
    // set together wherever a slot changes its indicator.
    m_legacySub[i].m_nID[0] = kSubDefaults[i].group;
    m_legacySub[i].m_nID[1] = kSubDefaults[i].id;
    m_legacySub[i].m_bShown = kSubDefaults[i].shown;
  }
  // The first pass gives each frequency the same common charts. The second adapts them, since some
  // defaults depend on the frequency: without a user record 1002 has the period 9 at frequency 8
  // and 5 at frequency 9.
  const std::vector<int> freqs = SettingFrequencies();
  for (int f : freqs) {
    FreqCharts& c = m_charts[f];
    c.main = m_legacyMain;
    for (int i = 0; i < kSubCharts; i++) c.sub[i] = m_legacySub[i];
  }
  for (int f : freqs) {
    FreqCharts& c = m_charts[f];
    InitMainChartDefaults(f, c.main);
    for (CSubChartSetting& sub : c.sub) LoadSubChartParams(f, &sub);
  }
}

// The members are listed by hand, so a new one must be added here and in Swap, or copies and
// assignments silently lose it.
CKChartModeData::CKChartModeData(const CKChartModeData& other)
    : CModeData(other),
      m_nFreq(other.m_nFreq),
      m_strSymbol(other.m_strSymbol),
      m_strStoredSymbol(other.m_strStoredSymbol),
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
      m_nInspWndWidth(other.m_nInspWndWidth),
      m_nUserDualSymbol(other.m_nUserDualSymbol),
      m_nNullSize(other.m_nNullSize),
      m_nTickNullSize(other.m_nTickNullSize),
      m_nShowDR(other.m_nShowDR),
      m_nStatusIdx(other.m_nStatusIdx),
      m_nActivePane(other.m_nActivePane),
      m_legacyMain(other.m_legacyMain),
      m_charts(other.m_charts),
      m_params(other.m_params) {
  // Plain arrays cannot be initialised from another array in the list above, so they are copied
  // here.
  std::copy(std::begin(other.m_nShowPan), std::end(other.m_nShowPan), m_nShowPan);
  std::copy(std::begin(other.m_bRunSwitch), std::end(other.m_bRunSwitch), m_bRunSwitch);
  std::copy(std::begin(other.m_legacySub), std::end(other.m_legacySub), m_legacySub);
}

CKChartModeData& CKChartModeData::operator=(const CKChartModeData& other) {
  if (this != &other) {
    // The copy is finished before this object changes, so a failure while copying the charts
    // leaves it as it was. Pointers obtained earlier from GetMainChartSetting or
    // GetSubChartSetting do not survive an assignment, because the old records go away with the
    // temporary.
    CKChartModeData copy(other);
    Swap(copy);
  }
  return *this;
}

void CKChartModeData::Swap(CKChartModeData& other) {
  // The base part is copied from other and not exchanged, which is enough for operator=, where
  // other is a temporary about to be destroyed.
  CModeData::operator=(other);
  std::swap(m_nFreq, other.m_nFreq);
  std::swap(m_nShowPan, other.m_nShowPan);
  std::swap(m_strSymbol, other.m_strSymbol);
  std::swap(m_strStoredSymbol, other.m_strStoredSymbol);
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
  std::swap(m_nInspWndWidth, other.m_nInspWndWidth);
  std::swap(m_nUserDualSymbol, other.m_nUserDualSymbol);
  std::swap(m_nNullSize, other.m_nNullSize);
  std::swap(m_nTickNullSize, other.m_nTickNullSize);
  std::swap(m_nShowDR, other.m_nShowDR);
  std::swap(m_nStatusIdx, other.m_nStatusIdx);
  std::swap(m_nActivePane, other.m_nActivePane);
  std::swap(m_bRunSwitch, other.m_bRunSwitch);
  std::swap(m_legacyMain, other.m_legacyMain);
  std::swap(m_legacySub, other.m_legacySub);
  m_charts.swap(other.m_charts);
  m_params.swap(other.m_params);
}

std::vector<int> CKChartModeData::SettingFrequencies() {
  std::vector<int> v;
  CChartPeriod p;
  // The walk ends before code 14 or at the end marker, whichever comes first. Loading, saving and
  // the All methods run over this list, so a frequency missing from it is neither stored nor
  // changed with the rest.
  for (p.SetFirst(); p.Get() != 14 && p.Get() != CChartPeriod::kEnd; p.Next()) v.push_back(p.Get());
  return v;
}

void CKChartModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  // A line width out of range goes back to 1, whereas a zoom level out of range goes to the nearer
  // end.
  if (m_nLineWidth < 1 || m_nLineWidth > 5) m_nLineWidth = 1;
  if (m_nStatusIdx < 0 || m_nStatusIdx >= kZoomLevels) m_nStatusIdx = m_nStatusIdx < 0 ? 0 : kZoomLevels - 1;
  // The list is settled first, because an empty main symbol is filled from it just below.
  if (m_list.GetType() == 1) AddUserSymbolList(&m_list);
  CheckSymbolList(&m_list, FALSE);
  if (m_strSymbol.IsEmpty()) {
    IStockMgr* pMgr = GetStockMgr();
    CString first;
    // The call takes a pointer to a list it may write to, so it gets a copy and m_list stays as it
    // was checked.
    CListID list = m_list;
    if (pMgr && pMgr->GetFirstSymbolOfList(first, &list) && !first.IsEmpty())
      m_strSymbol = first;
    else
      m_strSymbol = "TSE.TW";
  }
  // Symbols of the old exchange code of the Taiwan exchange.
  if (m_strSymbol.GetLength() > 3 && m_strSymbol.Right(3).CompareNoCase(".TE") == 0)
    m_strSymbol = m_strSymbol.Left(m_strSymbol.GetLength() - 3) + ".TW";
  // A -1 in one of the first three parameters marks the slot as not filled in. The whole slot is
  // then loaded again, its other parameters and its text included.
  for (auto& [freq, c] : m_charts)
    for (CSubChartSetting& sub : c.sub)
      if (sub.m_nParam[0] == -1 || sub.m_nParam[1] == -1 || sub.m_nParam[2] == -1) LoadSubChartParams(freq, &sub);
}

void CKChartModeData::ApplyUserFlags() {
  CModeData::ApplyUserFlags();
  // Without a list of the page's own the pane returns to list type 1 with an empty id.
  if (!GetUseUserList()) m_list.SetData(1, "");
  m_nInspWndWidth = kDefaultInspWndWidth;
  // Cleared at every frequency and not only the current one, since the symbol is kept in each main
  // chart.
  if (!m_nUserDualSymbol) SetCompareSymbolAll("");
}

void CKChartModeData::ApplyDefaultFonts() {
  CModeData::ApplyDefaultFonts();
  m_list.SetData(1, "");
  // The second argument lets the empty text through; with FALSE there SetActiveSymbol would refuse
  // it and the old symbol would stay.
  SetActiveSymbol("", TRUE, FALSE);
}

BOOL CKChartModeData::ValidateSymbol() {
  CString display;
  return !m_strSymbol.IsEmpty() && CTradeUtil::GetSymbolDisplayText(m_strSymbol, display);
}

void CKChartModeData::Validate() {
  // The stored symbol is what Load found in the page. If that was empty, a symbol which
  // ResetDefaults has since filled in is taken out again.
  if (m_strStoredSymbol.IsEmpty()) m_strSymbol.Empty();
}

// One value serves all tick frequencies and another all the rest, so SetNullSize for one frequency
// changes its whole kind.
int CKChartModeData::GetNullSize(int nFreq) const {
  return CFrequencyUtility::IsTick(nFreq) ? m_nTickNullSize : m_nNullSize;
}

void CKChartModeData::SetNullSize(int nFreq, int n) {
  (CFrequencyUtility::IsTick(nFreq) ? m_nTickNullSize : m_nNullSize) = n;
}

int CKChartModeData::GetVisiblePaneCount() {
  FreqCharts& c = Charts(m_nFreq);
  int n = c.main.IsShown() ? 1 : 0;
  for (const CSubChartSetting& s : c.sub)
    if (s.IsShown()) n++;
  return n;
}

// Goes by ranges and not by the catalogue, and answers 0 for ids outside both. 2018 is still in
// range, though LoadSubChart turns it into 2004.
int CKChartModeData::GetIndicatorGroup(int nID) {
  if (nID >= 1001 && nID <= 1031) return 1000;
  if (nID >= 2001 && nID <= 2018) return 2000;
  return 0;
}

// A frequency outside the K-chart list gets default records.
CKChartModeData::FreqCharts& CKChartModeData::Charts(int nFreq) { return m_charts[nFreq]; }

// The pointer aims into the stored record, so writing through it changes the settings at once.
// Asking for a frequency with no record adds one, without the adjustments the constructor makes
// for each frequency.
CMainChartSetting* CKChartModeData::GetMainChartSetting(int nFreq) { return &Charts(nFreq).main; }

CSubChartSetting* CKChartModeData::GetSubChartSetting(int nFreq, int nIndex) {
  // The only guard on the slot index; callers with an index from outside must expect null.
  if (nIndex < 0 || nIndex >= kSubCharts) return nullptr;
  return &Charts(nFreq).sub[nIndex];
}

int CKChartModeData::GetSubChartParams(int nFreq, int nIndex, int nID, int& p1, int& p2, int& p3,
                                       CString& strText, int& nFlag) {
  CSubChartSetting* s = GetSubChartSetting(nFreq, nIndex);
  if (!s) return 0;
  // The slot's own values count only while it is shown with this very indicator; a hidden slot is
  // passed over in favour of defaults.
  if (s->IsShown() && s->GetID(1) == nID) {
    p1 = s->GetParam(0);
    p2 = s->GetParam(1);
    p3 = s->GetParam(2);
    strText = s->GetParamText();
    nFlag = s->GetLabelShowType();
    return 1;
  }
  // This fails for 1002, 1004, 1030 and 2001 and for ids without a definition row. A scratch slot
  // then takes the values of the frequency: 1004 at frequency 9 gives 9, 18 and 5. So 0 is
  // returned for a bad slot index and for nothing else.
  if (GetDefaultIndicatorParams(nID, p1, p2, p3, strText, nFlag)) return 1;
  CSubChartSetting fresh;
  fresh.SetID(0, GetIndicatorGroup(nID));
  fresh.SetID(1, nID);
  InitSubChartDefaults(nFreq, fresh);
  p1 = fresh.GetParam(0);
  p2 = fresh.GetParam(1);
  p3 = fresh.GetParam(2);
  strText = fresh.GetParamText();
  nFlag = fresh.GetLabelShowType();
  return 1;
}

namespace {

// 1002's period and 1004's three periods by frequency; codes outside the
// table take the last line.
struct FreqDefault {
  // Up to three frequency codes share a line; one with fewer repeats a code to fill the places.
  int freqs[3];
  int n1002, macd[3], ma2001[2];
};
// The last line must stay last. FreqDefaultsOf falls back to it by position, and
// InitSubChartDefaults recognises it by address to learn that a frequency was not found.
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
  // The sources are tried in turn: the user's record, the definition table, and for ids the table
  // refuses the values of the frequency. For 2001 at frequency 9 without a user record the call
  // fails, and p becomes 4, 6 and 2.
  if (!GetUserIndicatorParams(&m_params, pSub->GetID(1), p[0], p[1], p[2], text, flag)) {
    InitSubChartDefaults(nFreq, pSub->GetID(1), p);
    text.Empty();
  }
  for (int k = 0; k < 3; k++) pSub->SetParam(k, p[k]);
  pSub->SetParamText(text);  // the flag stays the slot's
}

void CKChartModeData::InitSubChartDefaults(int nFreq, int nID, int p[3]) {
  // Parameters that no case below sets keep this 2: 1002 at frequency 8 gives 9, 2 and 2.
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
  // p has room for three values, and the sub-chart rows use at most three; a row below id 3000
  // with four used parameters would write past its end. 2001 at an unlisted frequency also arrives
  // here and gets 5, 10 and 2.
  if (const SubChartParamRows* r = FindSubChartParamRows(nID))
    for (int j = 0; j < r->nUsed; j++) p[j] = r->rows[j].nDefault;
}

void CKChartModeData::InitSubChartDefaults(int nFreq, CSubChartSetting& sub) {
  // Emptied first, so that a symbol belonging to the slot's former indicator does not stay behind
  // with the new one.
  sub.m_strParam.Empty();
  const int nID = sub.m_nID[1];
  InitSubChartDefaults(nFreq, nID, sub.m_nParam);
  // The symbol indicators take their symbol from the definition table.
  if (nID == 37 || nID == 38 || nID == 39 || nID == 40 || nID == 46) {
    int p[3], flag = 0;
    CString text;
    // On success the table's parameters replace the filler values too: 37 ends with 0, 0, 0 and
    // the text "TSE.TW".
    if (GetDefaultIndicatorParams(nID, p[0], p[1], p[2], text, flag)) {
      std::copy(p, p + 3, sub.m_nParam);
      sub.m_strParam = text;
    }
  }
}

// Copies the parameters of one frequency into the shared map, from which LoadSubChartParams later
// serves all frequencies. Overlays that are switched off are skipped, so a record they already
// have stays as it is.
void CKChartModeData::SyncIndicatorParams(int nFreq) {
  FreqCharts& c = Charts(nFreq);
  const CMainChartSetting& m = c.main;
  auto set = [this](int id, std::vector<int> params, const CString& text = CString(), int flag = 0) {
    // The length of the list chooses the form of the record: four values are stored as four, and
    // everything else is read as three, so a shorter list must not be passed.
    if (params.size() == 4)
      m_params.SetParams4(id, params[0], params[1], params[2], params[3], text, flag);
    else
      m_params.SetParams(id, params[0], params[1], params[2], text, flag);
  };
  // Average i is indicator 3001 + i, the same numbering as the first rows of the overlay table.
  for (int i = 0; i < CMainChartSetting::kMACount; i++)
    if (m.m_bMA[i]) set(3001 + i, {m.m_nMA[i], 0, 0});
  if (m.m_bMAChannel) set(3008, {m.m_nMAChannel[0], m.m_nMAChannel[1], m.m_nMAChannel[2], m.m_nMAChannel[3]});
  if (m.m_bBBand) set(3009, {m.m_nBBand[0], m.m_nBBand[1], m.m_nBBand[2], m.m_nBBand[3]});
  if (m.m_bSAR) set(3010, {m.m_nSAR[0], m.m_nSAR[1], m.m_nSAR[2]});
  if (m.m_bIKH) set(3012, {m.m_nIKH[0], m.m_nIKH[1], m.m_nIKH[2]});
  if (m.m_bPVHAccum) set(3013, {m.m_nPVHAccum, m.GetPVHAccumParam(1), 0});
  if (m.m_bZigZag) set(3014, {m.m_nZGParam, 0, 0, 0});
  if (m.m_bCtrlCost) set(3015, {0, 0, 0});
  // Hidden slots first, then shown ones, each from the last slot down: what
  // is written later wins.
  for (int pass = 0; pass < 2; pass++)
    for (int i = kSubCharts - 2; i >= 0; i--) {
      const CSubChartSetting& s = c.sub[i];
      // Pass 0 takes the hidden slots and pass 1 the shown ones. If slots 1 and 3 both hold 1002
      // and are shown, slot 3 is written first and slot 1 replaces it; with slot 1 hidden, slot 3
      // wins.
      if ((s.IsShown() ? 1 : 0) != pass) continue;
      set(s.m_nID[1], {s.m_nParam[0], s.m_nParam[1], s.m_nParam[2]}, s.m_strParam, s.m_nLabelShowType);
    }
}

int CKChartModeData::GetBarWidthAt(int nLevel) {
  // Odd widths: a candle's wick stands on its body's middle column, and a
  // figure's end drawn at the bar's centre is where the pick looks for it.
  static constexpr int kWidths[kZoomLevels] = {3, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41};
  // A level outside the table takes the width at the nearer end, so callers need not check it.
  return kWidths[nLevel < 0 ? 0 : nLevel >= kZoomLevels ? kZoomLevels - 1 : nLevel];
}

int CKChartModeData::ZoomIn() {
  if (m_nStatusIdx >= kZoomLevels - 1) return 0;
  // A level below zero is first brought to 0, which counts as a step. The result tells whether the
  // level changed, and ZoomOut mirrors this at the other end.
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
  // State 1 is a pane in its normal place. MaximizePane gives 2 to the enlarged pane and 3 to
  // those it pushes aside, so a state other than 1 means something is maximised.
  c.main.m_nPaneState = 1;
  for (CSubChartSetting& s : c.sub) s.m_nPaneState = 1;
}

bool CKChartModeData::IsPaneMaximized(int nFreq) {
  FreqCharts& c = Charts(nFreq);
  if (c.main.m_nPaneState != 1) return true;
  for (const CSubChartSetting& s : c.sub)
    if (s.m_nPaneState != 1) return true;
  return false;
}

int CKChartModeData::MaximizePane(int nFreq, int nMain, int nSub) {
  // -1 stands for "not this one", and exactly one of the two must be given. Neither answers -1 and
  // both answer 3, each without touching a pane.
  if (nMain == -1 && nSub == -1) return -1;
  if (nMain != -1 && nSub != -1) return 3;
  FreqCharts& c = Charts(nFreq);
  c.main.m_nPaneState = nMain != -1 ? 2 : 3;
  // With nMain -1 and nSub 2 the main chart gets 3, slot 2 gets 2 and the other slots get 3. Each
  // state is set anew, so changing from one maximised pane to another needs no RestorePanes
  // between.
  for (int i = 0; i < kSubCharts; i++) c.sub[i].m_nPaneState = nMain == -1 && i == nSub ? 2 : 3;
  return 1;
}

int CKChartModeData::GetMainChartType(int nFreq) {
  FreqCharts& c = Charts(nFreq);
  const int nType = c.main.GetType();
  // Type 5 holds only while one of the first five slots is shown; otherwise type 1 is reported.
  // The stored type does not change, so showing a slot again brings type 5 back.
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
  // The two flags are independent: the first skips the lookup, the second skips the storing. With
  // both FALSE an empty or unknown symbol answers FALSE and the old one stays.
  if (!bStoreUnchecked) {
    CString display;
    if (symbol.IsEmpty() || !CTradeUtil::GetSymbolDisplayText(symbol, display)) return FALSE;
  }
  if (!bCheckOnly) m_strSymbol = symbol;
  return TRUE;
}

void CKChartModeData::InitCompareSymbol() {
  // A comparison symbol already present is never replaced here; the record of frequency 1 is asked
  // on behalf of all.
  if (!GetMainChartSetting(1)->GetCompareSymbol().IsEmpty()) return;
  IStockMgr* pMgr = GetStockMgr();
  if (!pMgr) return;
  CString symbol;
  CListID list = m_list;
  // The benchmark of the main symbol is preferred, then the first symbol of the watch list. If
  // neither gives a name, the charts stay without one.
  if (!pMgr->GetBenchmarkID(m_strSymbol, symbol) || symbol.IsEmpty())
    if (!pMgr->GetFirstSymbolOfList(symbol, &list) || symbol.IsEmpty()) return;
  SetCompareSymbolAll(symbol);
}

BOOL CKChartModeData::SetSymbolAndFreq(LPCSTR lpszSymbol, int nFreq) {
  // The symbol is checked and stored first. A refused one returns before the frequency changes,
  // and InitCompareSymbol needs the new symbol in place to find its benchmark.
  if (!SetActiveSymbol(lpszSymbol, FALSE, FALSE)) return FALSE;
  InitCompareSymbol();
  m_nFreq = nFreq;
  return TRUE;
}

void CKChartModeData::SetParam(LPCSTR lpszParam, int nHonourLock) {
  const CString param = lpszParam ? lpszParam : "";
  const int nSep = param.Find(';');
  const CString listPart = nSep < 0 ? param : param.Left(nSep);
  // An empty part before the semicolon ends the whole call, extras included: ";M_2_1" does
  // nothing, while "X;M_2_1" passes X on as the symbol part and M_2_1 to SetExtraParam.
  if (listPart.IsEmpty()) return;
  TakeSymbolParam(listPart, nHonourLock);
  if (nSep >= 0 && param.GetLength() > nSep + 1) SetExtraParam(param.Mid(nSep + 1));
}

void CKChartModeData::SetListParam(const CString& strPart) {
  const CString before = m_strSymbol;
  TakeSymbolParam(strPart, FALSE);
  // Case alone does not make a new symbol, so the comparison symbol is looked for only after a
  // real change.
  if (m_strSymbol.CompareNoCase(before) != 0) InitCompareSymbol();
}

namespace {

// The text cut at the character, empty pieces kept.
std::vector<CString> Pieces(const CString& text, char sep) {
  std::vector<CString> out;
  int from = 0;
  for (;;) {
    const int at = text.Find(sep, from);
    if (at < 0) {
      // The rest after the last separator is a piece as well, so "a,,b" gives three pieces and an
      // empty text gives one empty piece. The result is never an empty vector.
      out.push_back(text.Mid(from));
      return out;
    }
    out.push_back(text.Mid(from, at - from));
    from = at + 1;
  }
}

int PieceInt(const std::vector<CString>& pieces, size_t i, int nMissing) {
  // A piece that is absent and one that is empty are treated alike: in "M__2" the type takes its
  // fallback 1 and the second number is 2.
  return i < pieces.size() && !pieces[i].IsEmpty() ? std::atoi(pieces[i]) : nMissing;
}

}  // namespace

void CKChartModeData::SetExtraParam(const CString& strPart) {
  std::vector<CString> tokens;
  for (const CString& t : Pieces(strPart, ','))
    if (!t.IsEmpty()) tokens.push_back(t);
  int m = 0, s = 0, n = 0;
  for (const CString& t : tokens) {
    m += t[0] == 'M';
    s += t[0] == 'S';
    n += t[0] == 'N';
  }
  if (m > 0) {
    int nType = 1, nCoord = 1;
    if (tokens[0][0] == 'M') {
      const std::vector<CString> p = Pieces(tokens[0], '_');
      nType = PieceInt(p, 1, 1);
      nCoord = PieceInt(p, 2, 1);
    }
    // The extras describe the day chart, frequency 8, whichever frequency the pane is showing.
    // Values outside 0 to 6 for the type, or other than 1 and 2 for the scale, become 1.
    CMainChartSetting& main = Charts(8).main;
    main.m_nType = nType >= 0 && nType <= 6 ? nType : 1;
    main.m_nCoord = nCoord == 1 || nCoord == 2 ? nCoord : 1;
  }
  if (s > 0) {
    FreqCharts& day = Charts(8);
    // A single S token is enough to hide all slots first, so afterwards only those named in the
    // text are shown.
    for (CSubChartSetting& sub : day.sub) sub.m_bShown = 0;
    // The S tokens are looked for directly behind the M tokens. In "M_1_1,S2_1002_9" both m and s
    // are 1, so only token 1 is read: slot 2 shows 1002 of group 1000 with the parameters 9, 0 and
    // 0.
    for (int k = m; k < m + s && k < int(tokens.size()); k++) {
      const CString& t = tokens[size_t(k)];
      if (t[0] != 'S' || t.GetLength() < 2) continue;
      const int d = t[1] - '0';
      // The digit after S is the slot; a token naming a slot that does not exist is passed over,
      // and the others still count.
      if (d < 0 || d >= kSubCharts) continue;
      const std::vector<CString> p = Pieces(t, '_');
      CSubChartSetting& sub = day.sub[d];
      const int nID = PieceInt(p, 1, 27);
      sub.m_bShown = 1;
      sub.m_nID[0] = GetIndicatorGroup(nID);
      sub.m_nID[1] = nID;
      for (int j = 0; j < 3; j++) sub.m_nParam[j] = PieceInt(p, size_t(2 + j), 0);
      // The sixth piece is the text parameter; without it the slot's old text is cleared.
      sub.m_strParam = p.size() > 5 ? p[5] : CString();
    }
  }
  // Unlike the M and S tokens, this one acts on the pane's current frequency, and it shows the
  // last slot with whatever indicator is already in it.
  if (n > 0) Charts(m_nFreq).sub[kSubCharts - 1].m_bShown = 1;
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
  // Uses find and not Charts, so that asking does not add a record; a frequency without one
  // answers 3.
  auto it = m_charts.find(m_nFreq);
  return it == m_charts.end() ? 3 : it->second.main.GetCoord();
}
void CKChartModeData::SetCoordTypeAll(int n) {
  for (int f : SettingFrequencies()) Charts(f).main.SetCoord(n);
}

// ---- the page document
//
// <... ShowTitle [FontSize TextFontFace DigitFontFace SymbolID WatchListID
//      StatusIdx] LockSymbol Freq ...>
//   <Main7 Type ... />               the day chart, where it differs
//   <Sub7 Index="0..5" SubChart .../>  its slots, where they differ
// Earlier builds wrote <Chart Index="freq" ...><Sub Index=.../></Chart> and
// ListID; both are still read.

namespace {

// Decimals of the four band values: old pages stored them unscaled.
constexpr int kBBandDecimals[4] = {0, 2, 2, 0};

bool Has(IAttrSet* pSet, LPCSTR lpszKey) {
  CString text;
  // Tells a key that is present from one that would merely take its default, which GetOptionalAttr
  // does not show; the text itself is not used.
  return pSet && pSet->GetText(lpszKey, text);
}

CString FreqChildName(LPCSTR lpszBase, int nFreq) {
  CString name;
  // The children are numbered one below the frequency code: 8 gives Main7 and Sub7. Saving and
  // loading both build their names here and so stay in step.
  name.Format("%s%d", lpszBase, nFreq - 1);
  return name;
}

// Keep-child mode while the per-frequency children are read, off again on
// every way out.
class CKeepChildScope {
 public:
  // For an attribute set of another kind the cast gives null and the scope does nothing.
  explicit CKeepChildScope(IAttrSet* pSet) : m_pSet(dynamic_cast<CXmlAttrSet*>(pSet)) {
    if (m_pSet) m_pSet->SetKeepChildMode(true);
  }
  ~CKeepChildScope() {
    if (m_pSet) m_pSet->SetKeepChildMode(false);
  }
  CKeepChildScope(const CKeepChildScope&) = delete;
  CKeepChildScope& operator=(const CKeepChildScope&) = delete;

 private:
  CXmlAttrSet* m_pSet;
};

}  // namespace

// d supplies the value of every key that is absent, so a child holding a single key yields the
// defaults with that one change. It must match the reference SaveMainChart compared with, or the
// omitted keys come back different.
BOOL CKChartModeData::LoadMainChart(CMainChartSetting& m, IAttrSet* pSet, int nVersion, const CMainChartSetting& d) {
  return CAttrSetHelper::Load(pSet, [&](CAttrSetHelper& h) {
    h.GetOptionalAttr("Type", m.m_nType, d.m_nType);
    h.GetOptionalAttr("Coord", m.m_nCoord, d.m_nCoord);
    h.GetOptionalAttr("OX", m.m_nOX, 3, d.m_nOX);
    h.GetOptionalAttr("TLB", m.m_nTLB, d.m_nTLB);
    h.GetOptionalAttr("bMA", m.m_bMA, CMainChartSetting::kMACount, d.m_bMA);
    h.GetOptionalAttr("MA", m.m_nMA, CMainChartSetting::kMACount, d.m_nMA);
    h.GetOptionalAttr("MACalcType", m.m_nMACalc, CMainChartSetting::kMACount, d.m_nMACalc);
    h.GetOptionalAttr("MABasisType", m.m_nMABasis, CMainChartSetting::kMACount, d.m_nMABasis);
    h.GetOptionalAttr("Alligator", m.m_bAlligator, d.m_bAlligator);
    // The spelling of this key is part of the stored format and is the same in SaveMainChart;
    // changing it would lose the setting of pages already saved.
    h.GetOptionalAttr("bMAChnnel", m.m_bMAChannel, d.m_bMAChannel);
    h.GetOptionalAttr("MAChannel", m.m_nMAChannel, 4, 3, d.m_nMAChannel);
    h.GetOptionalAttr("bBBand", m.m_bBBand, d.m_bBBand);
    // A page of version 107 or lower that holds 20, 2, 2, 1 becomes 20, 200, 200, 1 through the
    // scaling below, which multiplies by ten for each decimal.
    h.GetOptionalAttr("BBand", m.m_nBBand, 4, 3, d.m_nBBand);
    // Only values the old page holds are scaled, not the defaults.
    if (nVersion <= 107 && Has(pSet, "BBand"))
      for (int i = 0; i < 4; i++)
        for (int k = 0; k < kBBandDecimals[i]; k++) m.m_nBBand[i] *= 10;
    h.GetOptionalAttr("bSAR", m.m_bSAR, d.m_bSAR);
    h.GetOptionalAttr("SAR", m.m_nSAR, 3, d.m_nSAR);
    h.GetOptionalAttr("CDP", m.m_bCDP, d.m_bCDP);
    h.GetOptionalAttr("bIKH", m.m_bIKH, d.m_bIKH);
    h.GetOptionalAttr("IKH", m.m_nIKH, 3, d.m_nIKH);
    h.GetOptionalAttr("bPVHAccum", m.m_bPVHAccum, d.m_bPVHAccum);
    h.GetOptionalAttr("PVHAccum", &m.m_nPVHAccum, 1, &d.m_nPVHAccum);
    h.GetOptionalAttr("PVDisplayType", m.m_nPVDisplayType, d.m_nPVDisplayType);
    h.GetOptionalAttr("bZigZag", m.m_bZigZag, d.m_bZigZag);
    h.GetOptionalAttr("ZGParam", m.m_nZGParam, d.m_nZGParam);
    h.GetOptionalAttr("ZGParamType", m.m_nZGParamType, d.m_nZGParamType);
    h.GetOptionalAttr("ZGCalcBasis", m.m_nZGCalcBasis, d.m_nZGCalcBasis);
    h.GetOptionalAttr("bCtrlCost", m.m_bCtrlCost, d.m_bCtrlCost);
    h.GetOptionalAttr("Y", m.m_nY, d.m_nY);
    h.GetOptionalAttr("YRatio", m.m_dYRatio, d.m_dYRatio);
    h.GetOptionalAttr("CompareSymbol", m.m_strCompare, d.m_strCompare);
    m.m_bCtrlCost = 0;  // the cost line is never on after a load
  });
}

BOOL CKChartModeData::SaveMainChart(const CMainChartSetting& m, IAttrSet* pSet, int, const CMainChartSetting& d) {
  return CAttrSetHelper::Save(pSet, [&](CAttrSetHelper& h) {
    // An array is written whole as soon as one element differs, so the reader never has to join
    // stored elements with default ones.
    auto arr = [&h](LPCSTR key, const int* v, const int* r, int n) {
      if (!std::equal(v, v + n, r)) h.SetAttr(key, v, n);
    };
    auto one = [&h](LPCSTR key, int v, int r) {
      if (v != r) h.SetAttr(key, v);
    };
    one("Type", m.m_nType, d.m_nType);
    arr("OX", m.m_nOX, d.m_nOX, 3);
    one("TLB", m.m_nTLB, d.m_nTLB);
    arr("bMA", m.m_bMA, d.m_bMA, CMainChartSetting::kMACount);
    arr("MA", m.m_nMA, d.m_nMA, CMainChartSetting::kMACount);
    one("Alligator", m.m_bAlligator, d.m_bAlligator);
    one("bMAChnnel", m.m_bMAChannel, d.m_bMAChannel);
    arr("MAChannel", m.m_nMAChannel, d.m_nMAChannel, 4);
    one("bBBand", m.m_bBBand, d.m_bBBand);
    arr("BBand", m.m_nBBand, d.m_nBBand, 4);
    one("bSAR", m.m_bSAR, d.m_bSAR);
    arr("SAR", m.m_nSAR, d.m_nSAR, 3);
    one("CDP", m.m_bCDP, d.m_bCDP);
    one("bIKH", m.m_bIKH, d.m_bIKH);
    arr("IKH", m.m_nIKH, d.m_nIKH, 3);
    one("bPVHAccum", m.m_bPVHAccum, d.m_bPVHAccum);
    arr("PVHAccum", &m.m_nPVHAccum, &d.m_nPVHAccum, 1);
    one("PVDisplayType", m.m_nPVDisplayType, d.m_nPVDisplayType);
    one("bZigZag", m.m_bZigZag, d.m_bZigZag);
    one("ZGParam", m.m_nZGParam, d.m_nZGParam);
    one("ZGParamType", m.m_nZGParamType, d.m_nZGParamType);
    one("ZGCalcBasis", m.m_nZGCalcBasis, d.m_nZGCalcBasis);
    if (m.m_bCtrlCost != d.m_bCtrlCost) h.SetAttr("bCtrlCost", false);
    if (m.m_dYRatio != d.m_dYRatio) h.SetAttr("YRatio", m.m_dYRatio);
    one("Coord", m.m_nCoord, d.m_nCoord);
    if (m.m_strCompare != d.m_strCompare) h.SetAttr("CompareSymbol", m.m_strCompare);
    arr("MACalcType", m.m_nMACalc, d.m_nMACalc, CMainChartSetting::kMACount);
    arr("MABasisType", m.m_nMABasis, d.m_nMABasis, CMainChartSetting::kMACount);
  });
}

BOOL CKChartModeData::LoadSubChart(CSubChartSetting& s, IAttrSet* pSet, int nVersion, const CSubChartSetting& d) {
  return CAttrSetHelper::Load(pSet, [&](CAttrSetHelper& h) {
    h.GetOptionalAttr("SubChart", s.m_bShown, d.m_bShown);
    h.GetOptionalAttr("ID", s.m_nID, 2, d.m_nID);
    if (s.m_nID[1] == 2018) s.m_nID[1] = 2004;  // retired; its successor draws the same
    h.GetOptionalAttr("nParam", s.m_nParam, CSubChartSetting::kParams, d.m_nParam);
    // In pages up to version 107 only the first parameter of 1016 is taken over. The other two get
    // the definition table's 28 and 42, and this must come after nParam is read, or the read would
    // overwrite them.
    if (nVersion <= 107 && s.m_nID[1] == 1016) {
      s.m_nParam[1] = 28;
      s.m_nParam[2] = 42;
    }
    h.GetOptionalAttr("Param", s.m_strParam, d.m_strParam);
    h.GetOptionalAttr("Y", s.m_nY, d.m_nY);
    h.GetOptionalAttr("YRatio", s.m_dYRatio, d.m_dYRatio);
    h.GetOptionalAttr("LabelShowType", s.m_nLabelShowType, d.m_nLabelShowType);
  });
}

BOOL CKChartModeData::SaveSubChart(const CSubChartSetting& s, IAttrSet* pSet, int, const CSubChartSetting& d) {
  return CAttrSetHelper::Save(pSet, [&](CAttrSetHelper& h) {
    if (s.m_bShown != d.m_bShown) h.SetAttr("SubChart", s.m_bShown);
    if (s.m_nID[0] != d.m_nID[0] || s.m_nID[1] != d.m_nID[1]) h.SetAttr("ID", s.m_nID, 2);
    if (!std::equal(s.m_nParam, s.m_nParam + CSubChartSetting::kParams, d.m_nParam))
      h.SetAttr("nParam", s.m_nParam, CSubChartSetting::kParams);
    if (s.m_strParam != d.m_strParam) h.SetAttr("Param", s.m_strParam);
    if (s.m_dYRatio != d.m_dYRatio) h.SetAttr("YRatio", s.m_dYRatio);
    if (s.m_nLabelShowType != d.m_nLabelShowType) h.SetAttr("LabelShowType", s.m_nLabelShowType);
  });
}

void CKChartModeData::SaveFreqChildren(CAttrSetHelper& h, int nVersion, CKChartModeData& ref) {
  for (int f : SettingFrequencies()) {
    // Both sides go through Charts for the same frequency, so each chart is measured against the
    // defaults of its own frequency and not against common ones.
    const FreqCharts& c = Charts(f);
    const FreqCharts& r = ref.Charts(f);
    // A comparison symbol alone is a change worth keeping, whatever the type.
    if (c.main != r.main || c.main.m_strCompare != r.main.m_strCompare) {
      CAttrSetHelper::ChildPtr child = h.GetChild(FreqChildName("Main", f));
      if (!child) continue;
      if (!SaveMainChart(c.main, child.get(), nVersion, r.main)) throw CAttrSetError("Main", "cannot be written");
    }
    for (int i = 0; i < kSubCharts; i++) {
      // A slot equal to its default is left out. The others carry their index, so with only slots
      // 0 and 4 changed two children are written and gaps do no harm.
      if (c.sub[i] == r.sub[i]) continue;
      CAttrSetHelper::ChildPtr child = h.GetChild(FreqChildName("Sub", f), i);
      if (!child) throw CAttrSetError("Sub", "cannot be written");
      if (!SaveSubChart(c.sub[i], child.get(), nVersion, r.sub[i])) throw CAttrSetError("Sub", "cannot be written");
    }
  }
}

BOOL CKChartModeData::Save(IAttrSet* pSet, int nVersion) {
  // A freshly built object is the yardstick for what counts as changed; it is built before the
  // writing starts and never stored itself.
  CKChartModeData ref;
  return CAttrSetHelper::Save(pSet, [this, &ref, nVersion](CAttrSetHelper& h) {
    h.SetAttr("ShowTitle", m_nShowTitle != 0);
    // Font, symbol, list and zoom level are written only once IsInit answers true. Load then reads
    // an absent symbol as empty and an absent zoom level as the default.
    if (IsInit()) {
      if (GetFontSize() != 0) h.SetAttr("FontSize", GetFontSize());
      if (!GetTextFontFace().IsEmpty()) h.SetAttr("TextFontFace", GetTextFontFace());
      if (!GetDigitFontFace().IsEmpty()) h.SetAttr("DigitFontFace", GetDigitFontFace());
      h.SetAttr("SymbolID", m_strSymbol);
      h.SetAttr("WatchListID", m_list);
      h.SetAttr("StatusIdx", m_nStatusIdx);
    }
    h.SetAttr("LockSymbol", m_nLockSymbol != 0);
    h.SetAttr("Freq", m_nFreq);
    h.SetAttr("ShowGrid", m_nShowGrid != 0);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("SymbolRotate", m_nSymbolRotate != 0);
    h.SetAttr("SymbolCycleTime", m_nSymbolCycleTime);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID != 0);
    h.SetAttr("ShowHighLowPrice", m_nShowHighLow != 0);
    h.SetAttr("FixedShowInspectWnd", m_nFixedInspect != 0);
    h.SetAttr("InspWndWidth", m_nInspWndWidth);
    h.SetAttr("ShowPan", m_nShowPan, kShowPans);
    h.SetAttr("ShowDR", m_nShowDR);
    // Written only when changed; Load takes the same reference value for the missing key.
    if (m_nNullSize != ref.m_nNullSize) h.SetAttr("NullSize", m_nNullSize);
    if (m_nTickNullSize != ref.m_nTickNullSize) h.SetAttr("TickNullSize", m_nTickNullSize);
    if (GetUseUserFont()) h.SetAttr("UseUserFont", GetUseUserFont());
    if (GetUseUserList()) h.SetAttr("UseUserList", GetUseUserList());
    if (GetUseUserSymbol()) h.SetAttr("UseUserSymbol", GetUseUserSymbol());
    if (m_nUserDualSymbol) h.SetAttr("UserDualSymbol", true);
    if (GetSyncTradeBar()) h.SetAttr("SyncTradeBar", GetSyncTradeBar());
    SaveFreqChildren(h, nVersion, ref);
  });
}

BOOL CKChartModeData::Load(IAttrSet* pSet, int nVersion) {
  // The scope needs a name: an unnamed temporary would end with this statement and switch the mode
  // off before a child is read.
  const CKeepChildScope keep(pSet);
  m_nChanged = 0;
  CKChartModeData ref;
  const BOOL bLoaded = CAttrSetHelper::Load(pSet, [this, &ref, nVersion, pSet](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("SymbolID", m_strSymbol, "");
    // Noted before ResetDefaults can fill in a symbol; Validate relies on it.
    m_strStoredSymbol = m_strSymbol;
    // WatchListID wins when a page has both keys, and ListID is consulted only without it.
    if (Has(pSet, "WatchListID"))
      h.GetAttr("WatchListID", m_list);
    else
      h.GetOptionalAttr("ListID", m_list, ref.m_list);
    h.GetOptionalAttr("StatusIdx", m_nStatusIdx, ref.m_nStatusIdx);
    if (m_nStatusIdx < 0) m_nStatusIdx = 0;
    if (m_nStatusIdx >= kZoomLevels) m_nStatusIdx = kZoomLevels - 1;
    // This key and the next two are read with GetAttr, so unlike those around them they have no
    // default to fall back on.
    h.GetAttr("ShowTitle", m_nShowTitle);
    h.GetAttr("LockSymbol", m_nLockSymbol);
    h.GetAttr("Freq", m_nFreq);
    // A page stored with frequency 1 opens at frequency 2.
    if (m_nFreq == 1) m_nFreq = 2;
    h.GetOptionalAttr("LineWidth", m_nLineWidth, ref.m_nLineWidth);
    h.GetOptionalAttr("ShowGrid", m_nShowGrid, ref.m_nShowGrid);
    h.GetOptionalAttr("SymbolRotate", m_nSymbolRotate, ref.m_nSymbolRotate);
    h.GetOptionalAttr("SymbolCycleTime", m_nSymbolCycleTime, ref.m_nSymbolCycleTime);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, ref.m_nShowSymbolID);
    h.GetOptionalAttr("ShowHighLowPrice", m_nShowHighLow, ref.m_nShowHighLow);
    h.GetOptionalAttr("FixedShowInspectWnd", m_nFixedInspect, ref.m_nFixedInspect);
    h.GetOptionalAttr("InspWndWidth", m_nInspWndWidth, ref.m_nInspWndWidth);
    LoadUserSwitches(h);
    int nSync = 0;
    h.GetOptionalAttr("SyncTradeBar", nSync, 0);
    SetSyncTradeBar(nSync);
    h.GetOptionalAttr("UserDualSymbol", m_nUserDualSymbol, ref.m_nUserDualSymbol);
    h.GetOptionalAttr("NullSize", m_nNullSize, ref.m_nNullSize);
    h.GetOptionalAttr("TickNullSize", m_nTickNullSize, ref.m_nTickNullSize);
    h.GetOptionalAttr("ShowPan", m_nShowPan, kShowPans, 1, ref.m_nShowPan);
    h.GetOptionalAttr("ShowDR", m_nShowDR, ref.m_nShowDR);

    // The common charts are read before the loop over the frequencies, because in pages up to
    // version 108 a frequency without a chart of its own copies them.
    if (CAttrSetHelper::ChildPtr main = h.GetChild("Main")) {
      if (!LoadMainChart(m_legacyMain, main.get(), nVersion, ref.m_legacyMain))
        throw CAttrSetError("Main", "cannot be read");
    }
    for (int i = 0; i < kSubCharts; i++)
      if (CAttrSetHelper::ChildPtr sub = h.GetChild("Sub", i))
        if (!LoadSubChart(m_legacySub[i], sub.get(), nVersion, ref.m_legacySub[i]))
          throw CAttrSetError("Sub", "cannot be read");

    for (int f : SettingFrequencies()) {
      FreqCharts& c = Charts(f);
      const FreqCharts& r = ref.Charts(f);
      // An earlier build's page: the frequency's chart with its slots inside.
      CAttrSetHelper::ChildPtr old = h.GetChild("Chart", f);
      // The sources are tried from newest to oldest: the frequency's own Main child, then the
      // earlier Chart child. If both are missing, the version decides between the built-in
      // defaults and the page's common chart.
      if (CAttrSetHelper::ChildPtr main = h.GetChild(FreqChildName("Main", f))) {
        if (!LoadMainChart(c.main, main.get(), nVersion, r.main)) throw CAttrSetError("Main", "cannot be read");
      } else if (old) {
        if (!LoadMainChart(c.main, old.get(), nVersion, r.main)) throw CAttrSetError("Chart", "cannot be read");
      } else if (nVersion > 108) {
        // Above version 108 a missing child means the chart did not differ from its default, so
        // that default is rebuilt in the same two steps as in the constructor.
        c.main = ref.m_legacyMain;
        InitMainChartDefaults(f, c.main);
      } else {
        c.main = m_legacyMain;
      }
      for (int i = 0; i < kSubCharts; i++) {
        CAttrSetHelper::ChildPtr sub = h.GetChild(FreqChildName("Sub", f), i);
        // Slots of the earlier format sit inside the Chart child, so they are looked for there,
        // and only when the newer child is missing.
        if (!sub && old) sub = CAttrSetHelper(old.get()).GetChild("Sub", i);
        if (sub) {
          if (!LoadSubChart(c.sub[i], sub.get(), nVersion, r.sub[i])) throw CAttrSetError("Sub", "cannot be read");
        } else if (nVersion > 108) {
          c.sub[i] = r.sub[i];
          // The default slot gives indicator and visibility, and the parameters are then loaded
          // again so that the user's own record in m_params, if there is one, applies.
          LoadSubChartParams(f, &c.sub[i]);
        } else {
          c.sub[i] = m_legacySub[i];
        }
      }
    }
  });
  // Set only on success. After a failure m_nChanged stays 0, while the members read up to that
  // point keep their new values, as nothing is rolled back.
  if (bLoaded) m_nChanged = 1;
  return bLoaded;
}

// A style carries the look of the charts and the frequency but neither the main symbol nor the
// watch list; a comparison symbol does go along, as part of a main chart.
BOOL CKChartModeData::SaveStyle(IAttrSet* pSet, int nVersion, const CString& strKey, int nCheck) {
  CKChartModeData ref;
  return CAttrSetHelper::Save(pSet, [&](CAttrSetHelper& h) {
    h.SetAttr("StrKey", strKey);
    h.SetAttr("BCheck", nCheck);
    h.SetAttr("Freq", m_nFreq);
    // This child is written even when it holds no differing key, because LoadStyle refuses a style
    // without it.
    CAttrSetHelper::ChildPtr main = h.GetChild("Main");
    if (!main || !SaveMainChart(m_legacyMain, main.get(), nVersion, ref.m_legacyMain))
      throw CAttrSetError("Main", "cannot be written");
    main.reset();
    SaveFreqChildren(h, nVersion, ref);
  });
}

BOOL CKChartModeData::LoadStyle(IAttrSet* pSet, int nVersion, CString& strKey, int& nCheck) {
  const CKeepChildScope keep(pSet);
  m_nChanged = 0;
  CKChartModeData ref;
  const BOOL bLoaded = CAttrSetHelper::Load(pSet, [&](CAttrSetHelper& h) {
    h.GetOptionalAttr("StrKey", strKey, "");
    h.GetAttr("Freq", m_nFreq);
    h.GetAttr("BCheck", nCheck);
    CAttrSetHelper::ChildPtr main = h.GetChild("Main");
    // Required here, whereas Load accepts a page without it.
    if (!main || !LoadMainChart(m_legacyMain, main.get(), nVersion, ref.m_legacyMain))
      throw CAttrSetError("Main", "cannot be read");
    for (int f : SettingFrequencies()) {
      FreqCharts& c = Charts(f);
      const FreqCharts& r = ref.Charts(f);
      CAttrSetHelper::ChildPtr fm = h.GetChild(FreqChildName("Main", f));
      if (!fm) {
        // A frequency that has no main chart of its own in the style takes the style's common one,
        // just read above.
        c.main = m_legacyMain;
        continue;
      }
      if (!LoadMainChart(c.main, fm.get(), nVersion, r.main)) throw CAttrSetError("Main", "cannot be read");
      for (int i = 0; i < kSubCharts; i++) {
        CAttrSetHelper::ChildPtr sub = h.GetChild(FreqChildName("Sub", f), i);
        // The common slots are not part of a style, so a missing slot takes those this object
        // already has, from its constructor or its last Load.
        if (!sub)
          c.sub[i] = m_legacySub[i];
        else if (!LoadSubChart(c.sub[i], sub.get(), nVersion, r.sub[i]))
          throw CAttrSetError("Sub", "cannot be read");
      }
    }
  });
  if (bLoaded) m_nChanged = 1;
  return bLoaded;
}
