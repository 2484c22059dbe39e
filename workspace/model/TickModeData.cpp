#include "TickModeData.h"

#include <ListID.h>

#include "AttrSetHelper.h"

IMPLEMENT_DYNCREATE(CTickModeData, CModeData)

CTickModeData::CTickModeData() : m_pListID(std::make_unique<CListID>()) { m_nPaneKind = kPaneKind; }

CTickModeData::CTickModeData(const CTickModeData& other)
    : CModeData(other), m_pListID(std::make_unique<CListID>()) {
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
  *m_pListID = *o.m_pListID;
  m_nLayout = o.m_nLayout;
  m_nRotateLayout = o.m_nRotateLayout;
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
  m_nHTToggle = o.m_nHTToggle;
}

const std::vector<std::pair<int, int>>& CTickModeData::GetDefaultChildKindMoves() {
  // The trade and news windows come right after the chart and quote windows.
  static const std::vector<std::pair<int, int>> moves = {{12, 3}, {25, 4}, {40, 5}};
  return moves;
}

BOOL CTickModeData::Save(IAttrSet* pSet, int) {
  return CAttrSetHelper::Save(pSet, [this](CAttrSetHelper& h) {
    SaveFontKeys(h);
    if (IsInit()) {
      h.SetAttr("ListID", *m_pListID);
      CString symbol;
      GetActiveSymbol(symbol);
      h.SetAttr("ActiveSymbolID", symbol);
    }
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("Subchart", m_nSubchart);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("ShowGroupInfo", m_nShowGroupInfo);
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("ShowTab", m_nShowTab);
    h.SetAttr("TabAlignType", m_nTabAlignType);
    h.SetAttr("Rotate", m_nRotate);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("SymbolRotate", m_nSymbolRotate);
    h.SetAttr("SymbolCycleTime", m_nSymbolCycleTime);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    h.SetAttr("Chart", m_nChart);
    h.SetAttr("YScale", m_nYScale);
    h.SetAttr("Percent", m_nPercent);
    h.SetAttr("YLabel", m_nYLabel);
    h.SetAttr("LineColor", m_nLineColor);
    h.SetAttr("ShowBenchmark", m_nShowBenchmark);
    h.SetAttr("Volume", m_nVolume);
    h.SetAttr("VolumeScale", m_nVolumeScale);
    h.SetAttr("ShowInd", m_nShowInd);
    h.SetAttr("Ind", m_nInd);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("ShowMOPrice", m_nShowMOPrice);
    h.SetAttr("ShowAlertPrice", m_nShowAlertPrice);
    h.SetAttr("ShowMaxMinPrice", m_nShowMaxMinPrice);
    h.SetAttr("ShowCDP", m_nShowCDP);
    h.SetAttr("ShowAvgLine", m_nShowAvgLine);
    h.SetAttr("OddPriceDif", m_nOddPriceDif);
    h.SetAttr("OddPrice", m_nOddPrice);
    h.SetAttr("RotatePaneID", m_rotatePaneIDs);
    h.SetAttr("SelectRotatePaneID", m_selectRotatePaneIDs);
    h.SetAttr("BAVertical", m_nBAVertical);
    h.SetAttr("BAShow", m_nBAShow);
    h.SetAttr("BestBuySellQdtType", m_nBestBuySellQdtType);
    h.SetAttr("TSEMarket", m_nTSEMarket);
    h.SetAttr("OddTSSimulate", m_nOddTSSimulate);
    h.SetAttr("PreMarketSim", m_nPreMarketSim);
    h.SetAttr("ShowTickChartForOdd", m_nShowTickChartForOdd);
    h.SetAttr("ShowOddPriceDifForOdd", m_nShowOddPriceDifForOdd);
    h.SetAttr("ShowHighLowPriceForOdd", m_nShowHighLowPriceForOdd);
    h.SetAttr("ChartCoordTypeForOdd", m_nChartCoordTypeForOdd);
    h.SetAttr("FreqType", m_nFreqType);
    h.SetAttr("HTToggle", m_nHTToggle);
    SaveUserSwitches(h);
  });
}

BOOL CTickModeData::Load(IAttrSet* pSet, int) {
  return CAttrSetHelper::Load(pSet, [this](CAttrSetHelper& h) {
    LoadFontKeys(h);
    h.GetOptionalAttr("ListID", *m_pListID, CListID());
    CString symbol;
    h.GetOptionalAttr("ActiveSymbolID", symbol, "");
    SetActiveSymbol(symbol, TRUE, FALSE);
    h.GetAttr("Layout", m_nLayout);
    h.GetOptionalAttr("Subchart", m_nSubchart, 1);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetOptionalAttr("ShowGroupInfo", m_nShowGroupInfo, 0);
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 1);
    h.GetOptionalAttr("TabAlignType", m_nTabAlignType, 1);
    h.GetOptionalAttr("Rotate", m_nRotate, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("SymbolRotate", m_nSymbolRotate, 0);
    h.GetOptionalAttr("SymbolCycleTime", m_nSymbolCycleTime, 3);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 0);
    h.GetOptionalAttr("Chart", m_nChart, 1);
    h.GetOptionalAttr("YScale", m_nYScale, 1);
    h.GetOptionalAttr("Percent", m_nPercent, 3);
    h.GetOptionalAttr("YLabel", m_nYLabel, 1);
    h.GetOptionalAttr("LineColor", m_nLineColor, 1);
    h.GetOptionalAttr("ShowBenchmark", m_nShowBenchmark, 0);
    h.GetOptionalAttr("Volume", m_nVolume, 2);
    h.GetOptionalAttr("VolumeScale", m_nVolumeScale, 1);
    h.GetOptionalAttr("ShowInd", m_nShowInd, 0);
    h.GetOptionalAttr("Ind", m_nInd, 0);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 1);
    h.GetOptionalAttr("ShowMOPrice", m_nShowMOPrice, 0);
    h.GetOptionalAttr("ShowAlertPrice", m_nShowAlertPrice, 0);
    h.GetOptionalAttr("ShowMaxMinPrice", m_nShowMaxMinPrice, 0);
    h.GetOptionalAttr("ShowCDP", m_nShowCDP, 0);
    h.GetOptionalAttr("ShowAvgLine", m_nShowAvgLine, 0);
    h.GetOptionalAttr("OddPriceDif", m_nOddPriceDif, 0);
    h.GetOptionalAttr("OddPrice", m_nOddPrice, 0);
    m_rotatePaneIDs.RemoveAll();
    h.GetOptionalAttr("RotatePaneID", m_rotatePaneIDs);
    m_selectRotatePaneIDs.RemoveAll();
    h.GetOptionalAttr("SelectRotatePaneID", m_selectRotatePaneIDs);
    h.GetOptionalAttr("BAVertical", m_nBAVertical, 1);
    h.GetOptionalAttr("BAShow", m_nBAShow, 0);
    h.GetOptionalAttr("BestBuySellQdtType", m_nBestBuySellQdtType, 3);
    h.GetOptionalAttr("TSEMarket", m_nTSEMarket, 2);
    h.GetOptionalAttr("OddTSSimulate", m_nOddTSSimulate, 0);
    h.GetOptionalAttr("PreMarketSim", m_nPreMarketSim, 1);
    h.GetOptionalAttr("ShowTickChartForOdd", m_nShowTickChartForOdd, 0);
    h.GetOptionalAttr("ShowOddPriceDifForOdd", m_nShowOddPriceDifForOdd, 0);
    h.GetOptionalAttr("ShowHighLowPriceForOdd", m_nShowHighLowPriceForOdd, 0);
    h.GetOptionalAttr("ChartCoordTypeForOdd", m_nChartCoordTypeForOdd, 0);
    h.GetOptionalAttr("FreqType", m_nFreqType, 8);
    h.GetOptionalAttr("HTToggle", m_nHTToggle, 0);
    LoadUserSwitches(h);
  });
}

const CListID* CTickModeData::GetSymbolList(int nFlag) {
  CheckSymbolList(m_pListID.get(), nFlag);
  return m_pListID.get();
}

void CTickModeData::SetSymbolList(const CListID& list) { *m_pListID = list; }
