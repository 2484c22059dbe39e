#include "TickModeData.h"

#include <FrequencyUtility.h>
#include <ListID.h>
#include <ZephSymbolListMgr.h>

#include <algorithm>

#include "AttrSetHelper.h"
#include "IStockMgr.h"
#include "StockList.h"

IMPLEMENT_DYNCREATE(CTickModeData, CModeData)

namespace {

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

CTickModeData::CTickModeData() : m_pListID(std::make_unique<CListID>()) {
  m_nPaneKind = kPaneKind;
  for (int k = 1; k <= kChildKinds; k++)
    if (k != kNoChildKind) m_childKindOrder.push_back(k);
  for (const auto& [kind, after] : GetDefaultChildKindMoves()) MoveChildKindAfter(kind, after);
}

CTickModeData::CTickModeData(const CTickModeData& other)
    : CTickModeData() {
  CModeData::operator=(other);
  CopyOwn(other);
}

CTickModeData::~CTickModeData() = default;

CTickModeData& CTickModeData::operator=(const CTickModeData& other) {
  if (this != &other) {
    CModeData::operator=(other);
    CopySettings(other);
  }
  return *this;
}

void CTickModeData::CopyOwn(const CTickModeData& o) {
  SetFontSize(o.GetFontSize());
  SetTextFontFace(o.GetTextFontFace());
  SetDigitFontFace(o.GetDigitFontFace());
  *m_pListID = *o.m_pListID;
  m_strSymbolID = o.m_strSymbolID;
  m_strStoredSymbolID = o.m_strStoredSymbolID;
  m_nLayout = o.m_nLayout;
  m_nSubchart = o.m_nSubchart;
  m_nShowTitle = o.m_nShowTitle;
  m_nShowGroupInfo = o.m_nShowGroupInfo;
  m_nLockSymbol = o.m_nLockSymbol;
  m_nShowTab = o.m_nShowTab;
  m_nTabAlignType = o.m_nTabAlignType;
  m_nRotate = o.m_nRotate;
  m_nCycleTime = o.m_nCycleTime;
  m_nSymbolRotate = o.m_nSymbolRotate;
  m_nSymbolCycleTime = o.m_nSymbolCycleTime;
  m_nShowSymbolID = o.m_nShowSymbolID;
  m_nChart = o.m_nChart;
  m_nYScale = o.m_nYScale;
  m_nPercent = o.m_nPercent;
  m_nYScaleL = o.m_nYScaleL;
  m_nYScaleU = o.m_nYScaleU;
  m_nYLabel = o.m_nYLabel;
  m_nLineColor = o.m_nLineColor;
  m_nShowBenchmark = o.m_nShowBenchmark;
  m_nBenchmarkSel = o.m_nBenchmarkSel;
  m_benchmarks[0] = o.m_benchmarks[0];
  m_benchmarks[1] = o.m_benchmarks[1];
  m_nVolume = o.m_nVolume;
  m_nVolumeScale = o.m_nVolumeScale;
  m_nShowInd = o.m_nShowInd;
  m_nInd = o.m_nInd;
  m_nLineWidth = o.m_nLineWidth;
  m_nShowMOPrice = o.m_nShowMOPrice;
  m_nShowAlertPrice = o.m_nShowAlertPrice;
  m_nShowMaxMinPrice = o.m_nShowMaxMinPrice;
  m_nShowCDP = o.m_nShowCDP;
  m_nShowAvgLine = o.m_nShowAvgLine;
  m_nOddPriceDif = o.m_nOddPriceDif;
  m_nOddPrice = o.m_nOddPrice;
  CopyArray(m_rotatePaneIDs, o.m_rotatePaneIDs);
  CopyArray(m_selectRotatePaneIDs, o.m_selectRotatePaneIDs);
  m_nBAVertical = o.m_nBAVertical;
  m_nBAShow = o.m_nBAShow;
  m_nBestBuySellQdtType = o.m_nBestBuySellQdtType;
  m_nTSEMarket = o.m_nTSEMarket;
  m_nOddTSSimulate = o.m_nOddTSSimulate;
  m_nPreMarketSim = o.m_nPreMarketSim;
  m_nShowTickChartForOdd = o.m_nShowTickChartForOdd;
  m_nShowOddPriceDifForOdd = o.m_nShowOddPriceDifForOdd;
  m_nShowHighLowPriceForOdd = o.m_nShowHighLowPriceForOdd;
  m_nChartCoordTypeForOdd = o.m_nChartCoordTypeForOdd;
  m_nFreqType = o.m_nFreqType;
  m_nPVHFreq = o.m_nPVHFreq;
  m_nPVHZoom = o.m_nPVHZoom;
  m_nRankType = o.m_nRankType;
  m_nBAMarket = o.m_nBAMarket;
  m_nNoUpDown = o.m_nNoUpDown;
  m_nSubMarket = o.m_nSubMarket;
  m_nOpenBAMarket = o.m_nOpenBAMarket;
  m_nStockSimBtnState = o.m_nStockSimBtnState;
  m_nHTType = o.m_nHTType;
  m_strHtmlSetting = o.m_strHtmlSetting;
  m_gridSorts[0] = o.m_gridSorts[0];
  m_gridSorts[1] = o.m_gridSorts[1];
}

const std::vector<std::pair<int, int>>& CTickModeData::GetDefaultChildKindMoves() {
  static const std::vector<std::pair<int, int>> moves = {{20, 14}, {21, 5},  {22, 8},  {23, 17},
                                                         {24, 17}, {25, 17}, {30, 6},  {31, 7},
                                                         {32, 23}, {33, 32}, {34, 33}, {35, 34}};
  return moves;
}

void CTickModeData::MoveChildKindAfter(int nKind, int nAfter) {
  auto it = std::find(m_childKindOrder.begin(), m_childKindOrder.end(), nKind);
  if (it == m_childKindOrder.end()) return;
  m_childKindOrder.erase(it);
  auto anchor = std::find(m_childKindOrder.begin(), m_childKindOrder.end(), nAfter);
  m_childKindOrder.insert(anchor == m_childKindOrder.end() ? anchor : anchor + 1, nKind);
}

void CTickModeData::SetGridSort(int nColumn, int nState, int nKind) {
  for (GridSortEntry& e : m_gridSorts)
    if (e.nKind == nKind) {
      e.nColumn = nColumn;
      e.nState = nState;
    }
}

void CTickModeData::GetGridSort(int& nColumn, int& nState, int nKind) const {
  for (const GridSortEntry& e : m_gridSorts)
    if (e.nKind == nKind) {
      nColumn = e.nColumn;
      nState = e.nState;
    }
}

BOOL CTickModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    if (IsInit()) {
      h.SetAttr("SymbolID", m_strSymbolID);
      h.SetAttr("WatchListID", *m_pListID);
    }
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("ShowGroupInfo", m_nShowGroupInfo);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("Subchart", m_nSubchart);
    h.SetAttr("ShowTab", m_nShowTab);
    h.SetAttr("TabAlignType", m_nTabAlignType);
    h.SetAttr("Chart", m_nChart);
    h.SetAttr("YScale", m_nYScale);
    h.SetAttr("Percent", m_nPercent);
    h.SetAttr("YScaleL", m_nYScaleL);
    h.SetAttr("YScaleU", m_nYScaleU);
    h.SetAttr("YLabel", m_nYLabel);
    h.SetAttr("LineColor", m_nLineColor);
    h.SetAttr("ShowBenchmark", m_nShowBenchmark != 0);
    h.SetAttr("Volume", m_nVolume);
    h.SetAttr("VolumeScale", m_nVolumeScale);
    h.SetAttr("ShowInd", m_nShowInd);
    h.SetAttr("Ind", m_nInd);
    h.SetAttr("PVHFreq", m_nPVHFreq);
    h.SetAttr("OddTSSimulate", m_nOddTSSimulate != 0);
    h.SetAttr("BestBuySellQdtType", m_nBestBuySellQdtType);
    h.SetAttr("PVHZoom", m_nPVHZoom);
    h.SetAttr("FreqType", m_nFreqType);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("RotatePaneID", m_rotatePaneIDs);
    h.SetAttr("SelectRotatePaneID", m_selectRotatePaneIDs);
    h.SetAttr("SymbolRotate", m_nSymbolRotate);
    h.SetAttr("SymbolCycleTime", m_nSymbolCycleTime);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    h.SetAttr("TickDerivedGridSortedCol", m_gridSorts[0].nColumn);
    h.SetAttr("TickDerivedGridSortedState", m_gridSorts[0].nState);
    h.SetAttr("TickCompareGridSortedCol", m_gridSorts[1].nColumn);
    h.SetAttr("TickCompareGridSortedState", m_gridSorts[1].nState);
    SaveUserSwitches(h);
    h.SetAttr("UserSubMode", m_nUserSubMode);
    h.SetAttr("BAVertical", m_nBAVertical);
    h.SetAttr("BAShow", m_nBAShow);
    h.SetAttr("RankType", m_nRankType);
    h.SetAttr("ShowMOPrice", m_nShowMOPrice);
    h.SetAttr("ShowAlertPrice", m_nShowAlertPrice);
    // Left out exactly where a missing value reads back the same.
    if (m_nShowMaxMinPrice) h.SetAttr("ShowMaxMinPrice", m_nShowMaxMinPrice);
    if (m_nShowCDP) h.SetAttr("ShowCDP", m_nShowCDP);
    if (m_nShowAvgLine == 0) h.SetAttr("ShowAvgLine", 0);
    h.SetAttr("HtmlSetting", m_strHtmlSetting);
    h.SetAttr("SyncTradeBar", GetSyncTradeBar());
    h.SetAttr("BAMarket", m_nBAMarket);
    h.SetAttr("NoUpDown", m_nNoUpDown);
    if (m_nTSEMarket != 1) h.SetAttr("TSEMarket", m_nTSEMarket);
    if (m_nSubMarket != 2) h.SetAttr("SubMarket", m_nSubMarket);
    h.SetAttr("OpenBAMarket", m_nOpenBAMarket);
    if (m_nPreMarketSim != 1) h.SetAttr("PreMarketSim", m_nPreMarketSim);
    h.SetAttr("StockSimBtnState", m_nStockSimBtnState);
    if (m_nHTType) h.SetAttr("HTType", m_nHTType);
    h.SetAttr("OddPriceDif", m_nOddPriceDif != 0);
    h.SetAttr("OddPrice", m_nOddPrice != 0);
    h.SetAttr("ShowTickChartForOdd", m_nShowTickChartForOdd != 0);
    h.SetAttr("ShowHighLowPriceForOdd", m_nShowHighLowPriceForOdd != 0);
    h.SetAttr("ChartCoordTypeForOdd", m_nChartCoordTypeForOdd);
    h.SetAttr("ShowOddPriceDifForOdd", m_nShowOddPriceDifForOdd != 0);
  });
}

BOOL CTickModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this, pSet](CAttrSetHelper& h) {
    LoadFontKeys(h);
    // Pages saved before the symbol and list took their present names.
    CString probe;
    const bool bOlder = !pSet->GetText("WatchListID", probe) && !pSet->GetText("SymbolID", probe) &&
                        (pSet->GetText("ListID", probe) || pSet->GetText("ActiveSymbolID", probe));
    h.GetOptionalAttr(bOlder ? "ActiveSymbolID" : "SymbolID", m_strSymbolID, "");
    m_strStoredSymbolID = m_strSymbolID;
    h.GetOptionalAttr(bOlder ? "ListID" : "WatchListID", *m_pListID, CListID());
    h.GetAttr("LockSymbol", m_nLockSymbol);
    h.GetAttr("ShowTitle", m_nShowTitle);
    h.GetAttr("Layout", m_nLayout);
    h.GetAttr("Subchart", m_nSubchart);
    h.GetAttr("ShowTab", m_nShowTab);
    h.GetAttr("Chart", m_nChart);
    h.GetAttr("YScale", m_nYScale);
    h.GetAttr("Percent", m_nPercent);
    if (bOlder) {
      h.GetOptionalAttr("YScaleL", m_nYScaleL, 0);
      h.GetOptionalAttr("YScaleU", m_nYScaleU, 0);
    } else {
      h.GetAttr("YScaleL", m_nYScaleL);
      h.GetAttr("YScaleU", m_nYScaleU);
    }
    h.GetAttr("YLabel", m_nYLabel);
    h.GetAttr("LineColor", m_nLineColor);
    bool b = false;
    h.GetAttr("ShowBenchmark", b);
    m_nShowBenchmark = b ? 1 : 0;
    h.GetAttr("Volume", m_nVolume);
    h.GetAttr("VolumeScale", m_nVolumeScale);
    h.GetAttr("ShowInd", m_nShowInd);
    h.GetAttr("Ind", m_nInd);
    auto flag = [&h](LPCSTR lpszName, int& nField, bool bDefault) {
      bool v = bDefault;
      h.GetOptionalAttr(lpszName, v, bDefault);
      nField = v ? 1 : 0;
    };
    h.GetOptionalAttr("PVHFreq", m_nPVHFreq, 0);
    flag("OddTSSimulate", m_nOddTSSimulate, false);
    h.GetOptionalAttr("BestBuySellQdtType", m_nBestBuySellQdtType, 0);
    h.GetOptionalAttr("PVHZoom", m_nPVHZoom, 0);
    h.GetOptionalAttr("FreqType", m_nFreqType, 8);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 5);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    m_rotatePaneIDs.RemoveAll();
    h.GetOptionalAttr("RotatePaneID", m_rotatePaneIDs);
    m_selectRotatePaneIDs.RemoveAll();
    h.GetOptionalAttr("SelectRotatePaneID", m_selectRotatePaneIDs);
    h.GetOptionalAttr("SymbolRotate", m_nSymbolRotate, 0);
    h.GetOptionalAttr("SymbolCycleTime", m_nSymbolCycleTime, 5);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 1);
    h.GetOptionalAttr("TickDerivedGridSortedCol", m_gridSorts[0].nColumn, -1);
    h.GetOptionalAttr("TickDerivedGridSortedState", m_gridSorts[0].nState, 0);
    h.GetOptionalAttr("TickCompareGridSortedCol", m_gridSorts[1].nColumn, -1);
    h.GetOptionalAttr("TickCompareGridSortedState", m_gridSorts[1].nState, 0);
    LoadUserSwitches(h);
    h.GetOptionalAttr("UserSubMode", m_nUserSubMode, 0);
    h.GetOptionalAttr("TabAlignType", m_nTabAlignType, 2);
    h.GetOptionalAttr("ShowGroupInfo", m_nShowGroupInfo, 0);
    h.GetOptionalAttr("BAVertical", m_nBAVertical, 0);
    h.GetOptionalAttr("BAShow", m_nBAShow, 1);
    h.GetOptionalAttr("RankType", m_nRankType, 0);
    h.GetOptionalAttr("ShowMOPrice", m_nShowMOPrice, 0);
    h.GetOptionalAttr("ShowAlertPrice", m_nShowAlertPrice, 0);
    h.GetOptionalAttr("ShowCDP", m_nShowCDP, 0);
    h.GetOptionalAttr("ShowAvgLine", m_nShowAvgLine, 1);
    h.GetOptionalAttr("HtmlSetting", m_strHtmlSetting, "");
    int nSync = 0;
    h.GetOptionalAttr("SyncTradeBar", nSync, 0);
    SetSyncTradeBar(nSync);
    h.GetOptionalAttr("ShowMaxMinPrice", m_nShowMaxMinPrice, 0);
    h.GetOptionalAttr("BAMarket", m_nBAMarket, 1);
    h.GetOptionalAttr("NoUpDown", m_nNoUpDown, 0);
    h.GetOptionalAttr("TSEMarket", m_nTSEMarket, 1);
    h.GetOptionalAttr("SubMarket", m_nSubMarket, 2);
    h.GetOptionalAttr("OpenBAMarket", m_nOpenBAMarket, 2);
    h.GetOptionalAttr("PreMarketSim", m_nPreMarketSim, 1);
    h.GetOptionalAttr("StockSimBtnState", m_nStockSimBtnState, 0);
    h.GetOptionalAttr("HTType", m_nHTType, 0);
    int nOdd = 0;
    h.GetOptionalAttr("OddPrice", nOdd, 0);
    m_nOddPrice = nOdd ? 1 : 0;
    flag("OddPriceDif", m_nOddPriceDif, false);
    flag("ShowTickChartForOdd", m_nShowTickChartForOdd, true);
    flag("ShowHighLowPriceForOdd", m_nShowHighLowPriceForOdd, false);
    h.GetOptionalAttr("ChartCoordTypeForOdd", m_nChartCoordTypeForOdd, 0);
    flag("ShowOddPriceDifForOdd", m_nShowOddPriceDifForOdd, true);
  });
}

void CTickModeData::ResetDefaults() {
  CModeData::ResetDefaults();
  LoadWatchList();
  IStockMgr* pStock = StockMgr();
  CZephSymbolListMgr* pMgr = pStock ? pStock->GetSymbolListMgr() : nullptr;
  GetSymbolList(0);
  if (pStock && pMgr) pStock->ResolveSymbolList(pMgr, m_pListID.get(), 0);
  if (m_pListID->GetType() == 5) return;
  if (m_strSymbolID.IsEmpty() && pStock) {
    CString first;
    if (pStock->GetFirstSymbolOfList(first, const_cast<CListID*>(GetSymbolList(1)))) m_strSymbolID = first;
  }
  // The old exchange id of Taiwan listed symbols.
  if (pMgr && m_strSymbolID.GetLength() > 3 && m_strSymbolID.Right(3) == ".TE")
    m_strSymbolID = m_strSymbolID.Left(m_strSymbolID.GetLength() - 3) + ".TW";
  if (!CFrequencyUtility::IsValid(m_nFreqType)) m_nFreqType = 8;
}

void CTickModeData::ApplyDefaultFonts() {
  CModeData::ApplyDefaultFonts();
  SetSymbolList(CListID(1, ""));
  SetActiveSymbol("", TRUE, FALSE);
}

void CTickModeData::ApplyUserFlags() {
  CModeData::ApplyUserFlags();
  if (!GetUseUserList()) SetSymbolList(CListID(1, ""));
  if (m_nUserSubMode == 0) m_rotatePaneIDs.RemoveAll();
}

void CTickModeData::Validate() {
  if (m_strStoredSymbolID.IsEmpty()) m_strSymbolID.Empty();
}

BOOL CTickModeData::SetActiveSymbol(LPCSTR lpszSymbol, int bForce, int bKeep) {
  const CString symbol = lpszSymbol ? lpszSymbol : "";
  if (bForce) {
    m_strSymbolID = symbol;
    return TRUE;
  }
  if (symbol.IsEmpty()) return FALSE;
  IStockMgr* pStock = StockMgr();
  int nType = 0;
  if (!pStock || !pStock->LookUpSymbolInt(110, symbol, "", nType)) return FALSE;
  if (nType == 5 || nType == 8 || nType == 21 || nType == 22) return FALSE;
  if (nType == 25 || nType < 1 || nType > 27) return TRUE;
  if (!bKeep) m_strSymbolID = symbol;
  return TRUE;
}

BOOL CTickModeData::ValidateSymbol() {
  IStockMgr* pStock = StockMgr();
  int nType = 0;
  return pStock && pStock->LookUpSymbolInt(110, m_strSymbolID, "", nType);
}

const CListID* CTickModeData::GetSymbolList(int nFlag) {
  if (m_pListID->GetType() == 5)
    m_pListID->SetData(5, m_pListID->GetID());
  else
    CheckSymbolList(m_pListID.get(), nFlag);
  return m_pListID.get();
}

void CTickModeData::SetSymbolList(const CListID& list) { *m_pListID = list; }
