#pragma once
// The settings of the single-symbol (tick) pane, kind 1: its layout and
// sub-chart window, tabs, rotations, the tick chart's display and the child
// windows that take part in the rotation.
#include <afxcoll.h>

#include <memory>
#include <utility>
#include <vector>

#include "CheckItemList.h"
#include "ModeData.h"

class CListID;

class CTickModeData : public CModeData {
  DECLARE_DYNCREATE(CTickModeData)

 public:
  static constexpr int kPaneKind = 1;
  // Child-window kinds of the tick pane: 1 to 50 but 46 (47-50 the rankings).
  static constexpr int kChildKinds = 50, kNoChildKind = 46;

  CTickModeData();
  CTickModeData(const CTickModeData& other);
  CTickModeData& operator=(const CTickModeData& other);
  ~CTickModeData() override;
  DECLARE_MODEDATA_COPY(CTickModeData)

  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // FALSE when a required setting is missing or unreadable (what was read stays).
  // An element of the older form ("ListID", "ActiveSymbolID", no Y scale
  // bounds) is read by those names.
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  // The font size clamped, the watch list registered and, unless it is a
  // type-5 list, the symbol filled from it; an unknown frequency becomes 8.
  void ResetDefaults() override;
  void ApplyDefaultFonts() override;
  // Without UseUserList the watch list becomes an empty user list; with
  // UserSubMode 0 the rotation list is emptied.
  void ApplyUserFlags() override;
  // A symbol that was not in the page is not kept.
  void Validate() override;
  int GetFreq() override { return m_nFreqType; }

  // A page's parameter names the symbol and list ("symbol|list id").
  void SetParam(LPCSTR lpszParam, int nHonourLock) override { TakeSymbolParam(lpszParam, nHonourLock); }
  const CListID* GetSymbolList(int nFlag) override;
  void SetSymbolList(const CListID& list) override;
  BOOL UsesSymbolList() override { return TRUE; }
  CListID& GetListID() { return *m_pListID; }
  BOOL GetActiveSymbol(CString& strSymbol) override {
    strSymbol = m_strSymbolID;
    return TRUE;
  }
  // bForce: stored unchecked (an empty text too). Otherwise the symbol
  // service decides: unknown or of type 5, 8, 21, 22 refused; type 25 or
  // one outside 1..27 accepted but not stored; others stored unless bKeep.
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int bForce, int bKeep) override;
  BOOL ValidateSymbol() override;
  void ClearActiveSymbol() override { m_strSymbolID.Empty(); }
  // The symbol as the page held it (not saved).
  const CString& GetStoredSymbolID() const { return m_strStoredSymbolID; }
  BOOL GetLockSymbol() override { return m_nLockSymbol; }
  BOOL UpdateLockSymbol(int n) { return Update(m_nLockSymbol, n); }
  // The watch list bound again to the list manager by its name.
  void RefreshWatchList() { ResolveSymbolList(m_pListID.get()); }
  void LoadWatchList() { ResolveSymbolList(m_pListID.get()); }
  // Every setting below the base part, from another tick pane's settings
  // (not UserSubMode, RotateLayout, the kind order or HTToggle); the
  // benchmark lists are shared with the source.
  void CopySettings(const CTickModeData& other) {
    if (this != &other) CopyOwn(other);
  }

  // The twelve (kind, anchor) pairs of the default kind order, in order.
  // This record moves each kind just after its anchor; the settings sheet
  // and the wizard, which list the kinds their own way, just before it.
  static const std::vector<std::pair<int, int>>& GetDefaultChildKindMoves();
  // The 45 child kinds in the pane's order (not saved).
  const std::vector<int>& GetChildKindOrder() const { return m_childKindOrder; }
  // The kind taken out and put just after the anchor; an anchor not in the
  // list puts it at the end, so no kind is lost.
  void MoveChildKindAfter(int nKind, int nAfter);

  // The layout shown: the rotation's layout while one is set, else Layout.
  int GetCurrentLayout() const { return m_nRotateLayout ? m_nRotateLayout : m_nLayout; }
  int GetLayout() const { return m_nLayout; }
  void SetLayout(int n) { m_nLayout = n; }
  // Not saved with the page.
  int GetRotateLayout() const { return m_nRotateLayout; }
  void SetRotateLayout(int n) { m_nRotateLayout = n; }
  int GetSubchart() const { return m_nSubchart; }
  void SetSubchart(int n) { m_nSubchart = n; }
  int GetShowTitle() const { return m_nShowTitle; }
  BOOL UpdateShowTitle(int n) { return Update(m_nShowTitle, n); }
  int GetShowGroupInfo() const { return m_nShowGroupInfo; }
  BOOL UpdateShowGroupInfo(int n) { return Update(m_nShowGroupInfo, n); }
  int GetShowTab() const { return m_nShowTab; }
  BOOL UpdateShowTab(int n) { return Update(m_nShowTab, n); }
  int GetTabAlignType() const { return m_nTabAlignType; }
  // 1 or 2 only; another value is ignored.
  void SetTabAlignType(int n) {
    if (n == 1 || n == 2) m_nTabAlignType = n;
  }
  int GetRotate() const { return m_nRotate; }
  void SetRotate(int n) { m_nRotate = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetSymbolRotate() const { return m_nSymbolRotate; }
  void SetSymbolRotate(int n) { m_nSymbolRotate = n; }
  int GetSymbolCycleTime() const { return m_nSymbolCycleTime; }
  void SetSymbolCycleTime(int n) { m_nSymbolCycleTime = n; }
  int GetShowSymbolID() const { return m_nShowSymbolID; }
  void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
  int GetUserSubMode() const { return m_nUserSubMode; }
  void SetUserSubMode(int n) { m_nUserSubMode = n; }

  // ---- the tick chart
  int GetChart() const { return m_nChart; }
  void SetChart(int n) { m_nChart = n; }
  int GetYScale() const { return m_nYScale; }
  void SetYScale(int n) { m_nYScale = n; }
  // The fixed scale's lower and upper bounds.
  int GetYScaleL() const { return m_nYScaleL; }
  void SetYScaleL(int n) { m_nYScaleL = n; }
  int GetYScaleU() const { return m_nYScaleU; }
  void SetYScaleU(int n) { m_nYScaleU = n; }
  int GetPercent() const { return m_nPercent; }
  BOOL UpdatePercent(int n) { return Update(m_nPercent, n); }
  int GetYLabel() const { return m_nYLabel; }
  void SetYLabel(int n) { m_nYLabel = n; }
  int GetLineColor() const { return m_nLineColor; }
  void SetLineColor(int n) { m_nLineColor = n; }
  int GetShowBenchmark() const { return m_nShowBenchmark; }
  void SetShowBenchmark(int n) { m_nShowBenchmark = n; }
  // The benchmark list shown (0 the symbol's benchmarks, 1 its related symbols).
  int GetBenchmarkSel() const { return m_nBenchmarkSel; }
  void SetBenchmarkSel(int n) { m_nBenchmarkSel = n; }
  // The two benchmark lists of the symbol (index 0 or 1; null otherwise); the pane fills them.
  // A copy of the record shares them with its source.
  CCheckItemList* GetBenchmark(int nIndex) {
    return nIndex == 0 || nIndex == 1 ? m_benchmarks[static_cast<size_t>(nIndex)].get() : nullptr;
  }
  // 1 no volume, 2 volume, 3 volume with its second view.
  int GetVolume() const { return m_nVolume; }
  void SetVolume(int n) { m_nVolume = n; }
  int GetVolumeScale() const { return m_nVolumeScale; }
  void SetVolumeScale(int n) { m_nVolumeScale = n; }
  // The indicator window is not offered: always FALSE.
  BOOL GetShowInd() const { return FALSE; }
  BOOL UpdateShowInd(int n) { return Update(m_nShowInd, n); }
  // The tick chart's indicator kind (1..78; 0 none); TRUE when it changed.
  int GetInd() const { return m_nInd; }
  BOOL UpdateInd(int n) { return Update(m_nInd, n); }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  int GetShowMOPrice() const { return m_nShowMOPrice; }
  void SetShowMOPrice(int n) { m_nShowMOPrice = n; }
  int GetShowAlertPrice() const { return m_nShowAlertPrice; }
  void SetShowAlertPrice(int n) { m_nShowAlertPrice = n; }
  int GetShowMaxMinPrice() const { return m_nShowMaxMinPrice; }
  void SetShowMaxMinPrice(int n) { m_nShowMaxMinPrice = n; }
  int GetShowCDP() const { return m_nShowCDP; }
  void SetShowCDP(int n) { m_nShowCDP = n; }
  int GetShowAvgLine() const { return m_nShowAvgLine; }
  void SetShowAvgLine(int n) { m_nShowAvgLine = n; }
  int GetOddPriceDif() const { return m_nOddPriceDif ? 1 : 0; }
  void SetOddPriceDif(int n) { m_nOddPriceDif = n; }
  int GetOddPrice() const { return m_nOddPrice ? 1 : 0; }
  void SetOddPrice(int n) { m_nOddPrice = n ? 1 : 0; }

  // ---- the single-symbol windows' own settings
  BOOL GetBAVertical() const { return m_nBAVertical != 0; }
  void SetBAVertical(BOOL b) { m_nBAVertical = b ? 1 : 0; }
  BOOL GetBAShow() const { return m_nBAShow != 0; }
  void SetBAShow(BOOL b) { m_nBAShow = b ? 1 : 0; }
  // The ten-level best bid/ask view: 3 ladder, 4 two columns; other values are ignored.
  int GetBestBuySellQdtType() const { return m_nBestBuySellQdtType; }
  void SetBestBuySellQdtType(int n) {
    if (n == 3 || n == 4) m_nBestBuySellQdtType = n;
  }
  // Keeps 3 or 4, else stores 3; the value.
  int ValidateBestBuySellQdtType() {
    if (m_nBestBuySellQdtType != 3 && m_nBestBuySellQdtType != 4) m_nBestBuySellQdtType = 3;
    return m_nBestBuySellQdtType;
  }
  int GetTSEMarket() const { return m_nTSEMarket; }  // 1 or 2
  void SetTSEMarket(int n) { m_nTSEMarket = n; }
  int GetOddTSSimulate() const { return m_nOddTSSimulate; }  // 0 real odd-lot trades, 1 simulated
  void SetOddTSSimulate(int n) { m_nOddTSSimulate = n; }
  int GetPreMarketSim() const { return m_nPreMarketSim; }  // 1 list, 2 chart
  void SetPreMarketSim(int n) { m_nPreMarketSim = n; }
  // The odd-lot chart's display: the regular-lot line, the price difference
  // band, the highest/lowest marks, the scale (0 the data, 1 the limits).
  int GetShowTickChartForOdd() const { return m_nShowTickChartForOdd; }
  void SetShowTickChartForOdd(int n) { m_nShowTickChartForOdd = n; }
  int GetShowOddPriceDifForOdd() const { return m_nShowOddPriceDifForOdd; }
  void SetShowOddPriceDifForOdd(int n) { m_nShowOddPriceDifForOdd = n; }
  int GetShowHighLowPriceForOdd() const { return m_nShowHighLowPriceForOdd; }
  void SetShowHighLowPriceForOdd(int n) { m_nShowHighLowPriceForOdd = n; }
  // The small candlestick chart's frequency (the K chart's codes; 8 the day).
  int GetFreqType() const { return m_nFreqType; }
  void SetFreqType(int n) { m_nFreqType = n; }
  int GetChartCoordTypeForOdd() const { return m_nChartCoordTypeForOdd; }
  void SetChartCoordTypeForOdd(int n) { m_nChartCoordTypeForOdd = n; }
  // The newest-first toggle of the tick tables by HT type (not saved).
  int GetHTToggle() const { return m_nHTToggle; }
  void SetHTToggle(int n) { m_nHTToggle = n; }

  // ---- the analysis windows' settings
  // The price-volume tables: frequency 1 or 2, zoom 0..6; others ignored.
  int GetPVHFreq() const { return m_nPVHFreq; }
  void SetPVHFreq(int n) {
    if (n == 1 || n == 2) m_nPVHFreq = n;
  }
  int ValidatePVHFreq() {
    if (m_nPVHFreq != 1 && m_nPVHFreq != 2) m_nPVHFreq = 1;
    return m_nPVHFreq;
  }
  int GetPVHZoom() const { return m_nPVHZoom; }
  void SetPVHZoom(int n) {
    if (n >= 0 && n <= 6) m_nPVHZoom = n;
  }
  int ValidatePVHZoom() {
    if (m_nPVHZoom < 0 || m_nPVHZoom > 6) m_nPVHZoom = 0;
    return m_nPVHZoom;
  }
  // The order-flow ranks: 1 or 2; others ignored.
  int GetRankType() const { return m_nRankType; }
  void SetRankType(int n) {
    if (n == 1 || n == 2) m_nRankType = n;
  }
  int GetBAMarket() const { return m_nBAMarket; }
  void SetBAMarket(int n) { m_nBAMarket = n; }
  int GetNoUpDown() const { return m_nNoUpDown; }
  void SetNoUpDown(int n) { m_nNoUpDown = n; }
  int GetSubMarket() const { return m_nSubMarket; }
  void SetSubMarket(int n) { m_nSubMarket = n; }
  int GetOpenBAMarket() const { return m_nOpenBAMarket; }
  void SetOpenBAMarket(int n) { m_nOpenBAMarket = n; }
  int GetStockSimBtnState() const { return m_nStockSimBtnState; }
  void SetStockSimBtnState(int n) { m_nStockSimBtnState = n; }
  int GetHTType() const { return m_nHTType; }
  void SetHTType(int n) { m_nHTType = n; }
  // The pane's HTML view's own setting ("TickSubMode").
  CString GetHtmlSetting() const { return m_strHtmlSetting; }
  void SetHtmlSetting(LPCSTR lpszText) { m_strHtmlSetting = lpszText ? lpszText : ""; }
  // The sort of the derivative (kind 18) and comparison (kind 19) grids; a
  // column of -1 is unsorted. Another kind changes and gives nothing.
  void SetGridSort(int nColumn, int nState, int nKind);
  void GetGridSort(int& nColumn, int& nState, int nKind) const;

  // ---- rotation: the child kinds in rotation order, and those selected
  const CUIntArray& GetRotatePaneIDs() const { return m_rotatePaneIDs; }
  void SetRotatePaneIDs(const CUIntArray& a) { CopyArray(m_rotatePaneIDs, a); }
  const CUIntArray& GetSelectRotatePaneIDs() const { return m_selectRotatePaneIDs; }
  // SelectRotatePaneID when it holds kinds, else RotatePaneID.
  const CUIntArray& GetActiveRotatePaneIDs() const {
    return m_selectRotatePaneIDs.GetSize() > 0 ? m_selectRotatePaneIDs : m_rotatePaneIDs;
  }
  void SetSelectRotatePaneIDs(const CUIntArray& a) { CopyArray(m_selectRotatePaneIDs, a); }

 private:
  // The Update forms: store, TRUE only when the value changed.
  static BOOL Update(int& nField, int n) {
    const BOOL bChanged = nField != n;
    nField = n;
    return bChanged;
  }
  static void CopyArray(CUIntArray& to, const CUIntArray& from) {
    if (&to == &from) return;
    to.RemoveAll();
    to.Append(from);
  }
  void CopyOwn(const CTickModeData& o);

  struct GridSortEntry {
    int nKind, nColumn, nState;
  };

  std::unique_ptr<CListID> m_pListID;
  CString m_strSymbolID;
  CString m_strStoredSymbolID;
  int m_nLayout = 4;
  int m_nRotateLayout = 0;
  int m_nSubchart = 3;
  int m_nShowTitle = 1;
  int m_nShowGroupInfo = 0;
  int m_nLockSymbol = 0;
  int m_nShowTab = 1;
  int m_nTabAlignType = 2;
  int m_nRotate = 0;
  int m_nCycleTime = 5;
  int m_nSymbolRotate = 0;
  int m_nSymbolCycleTime = 5;
  int m_nShowSymbolID = 1;
  int m_nUserSubMode = 0;
  int m_nChart = 1;
  int m_nYScale = 1;
  int m_nPercent = 5;
  int m_nYScaleL = 0;
  int m_nYScaleU = 0;
  int m_nYLabel = 1;
  int m_nLineColor = 1;
  int m_nShowBenchmark = 1;
  int m_nBenchmarkSel = 0;
  std::shared_ptr<CCheckItemList> m_benchmarks[2] = {
      std::make_shared<CCheckItemList>(CCheckItemList::KIND_BENCHMARK),
      std::make_shared<CCheckItemList>(CCheckItemList::KIND_RELATED)};
  int m_nVolume = 2;
  int m_nVolumeScale = 1;
  int m_nShowInd = 1;
  int m_nInd = 0;
  int m_nLineWidth = 2;
  int m_nShowMOPrice = 0;
  int m_nShowAlertPrice = 0;
  int m_nShowMaxMinPrice = 1;
  int m_nShowCDP = 0;
  int m_nShowAvgLine = 1;
  int m_nOddPriceDif = 0;
  int m_nOddPrice = 0;
  CUIntArray m_rotatePaneIDs;
  CUIntArray m_selectRotatePaneIDs;
  int m_nBAVertical = 0;
  int m_nBAShow = 1;
  int m_nBestBuySellQdtType = 3;
  int m_nTSEMarket = 2;
  int m_nOddTSSimulate = 0;
  int m_nPreMarketSim = 1;
  int m_nShowTickChartForOdd = 1;
  int m_nShowOddPriceDifForOdd = 1;
  int m_nShowHighLowPriceForOdd = 0;
  int m_nChartCoordTypeForOdd = 0;
  int m_nFreqType = 8;
  int m_nHTToggle = 0;
  int m_nPVHFreq = 1;
  int m_nPVHZoom = 0;
  int m_nRankType = 1;
  int m_nBAMarket = 1;
  int m_nNoUpDown = 0;
  int m_nSubMarket = 2;
  int m_nOpenBAMarket = 2;
  int m_nStockSimBtnState = 0;
  int m_nHTType = 0;
  CString m_strHtmlSetting;
  GridSortEntry m_gridSorts[2] = {{18, -1, 0}, {19, -1, 0}};
  std::vector<int> m_childKindOrder;
};
