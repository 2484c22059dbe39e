#pragma once
// The K-chart pane's settings object: the pane's symbol, list and display
// switches, and for every chart frequency the main chart (type, its own
// parameters, overlay indicators) and six sub-chart slots.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ListID.h"
#include "ModeData.h"

// The main chart of one frequency. Values with decimals are integers scaled
// by ten to their decimals (a SAR step of 0.02 is 2).
class CMainChartSetting {
 public:
  static constexpr int kMACount = 6;

  CMainChartSetting();

  // 0..6; 5 is no main chart. A hidden main chart (pane state 3) reads as 5.
  int GetType() const { return m_nPaneState == 3 ? 5 : m_nType; }
  void SetType(int nType) { m_nType = nType; }
  BOOL IsShown() const { return GetType() != 5; }
  // 1 linear, 2 logarithmic; other values are ignored.
  int GetCoord() const { return m_nCoord; }
  void SetCoord(int n) {
    if (n == 1 || n == 2) m_nCoord = n;
  }
  // Point-and-figure: 0 box mode, 1 box size, 2 reversal count.
  int GetOX(int i) const { return i >= 0 && i < 3 ? m_nOX[i] : -1; }
  void SetOX(int i, int n) {
    if (i >= 0 && i < 3) m_nOX[i] = n;
  }
  void GetOXParams(int p[3]) const { std::copy(m_nOX, m_nOX + 3, p); }
  void SetOXParams(const int p[3]) { std::copy(p, p + 3, m_nOX); }
  int GetTLB() const { return m_nTLB; }
  void SetTLB(int n) { m_nTLB = n; }
  const CString& GetCompareSymbol() const { return m_strCompare; }
  void SetCompareSymbol(LPCSTR lpsz) { m_strCompare = lpsz ? lpsz : ""; }
  int GetY() const { return m_nY; }
  void SetY(int n) { m_nY = n; }
  // The pane's share of the chart window's height; 0 until one is stored.
  double GetYRatio() const { return m_dYRatio; }
  void SetYRatio(double d) { m_dYRatio = d; }
  // 1 normal, 2 maximized, 3 hidden.
  int GetPaneState() const { return m_nPaneState; }
  void SetPaneState(int n) { m_nPaneState = n; }

  // Moving averages 0..5: a getter outside the range gives -1 (FALSE for the
  // flags), a setter ignores it.
  BOOL IsMAShown(int i) const { return InMA(i) && m_bMA[i]; }
  void SetMAShown(int i, BOOL b) {
    if (InMA(i)) m_bMA[i] = b & 0xff;
  }
  int GetMAPeriod(int i) const { return InMA(i) ? m_nMA[i] : -1; }
  void SetMAPeriod(int i, int n) {
    if (InMA(i)) m_nMA[i] = n;
  }
  int GetMACalcType(int i) const { return InMA(i) ? m_nMACalc[i] : -1; }
  // Types 0..2; others are ignored.
  void SetMACalcType(int i, int n) {
    if (InMA(i) && n >= 0 && n < 3) m_nMACalc[i] = n;
  }
  int GetMABasisType(int i) const { return InMA(i) ? m_nMABasis[i] : -1; }
  // Bases 0..5; others are ignored.
  void SetMABasisType(int i, int n) {
    if (InMA(i) && n >= 0 && n < 6) m_nMABasis[i] = n;
  }
  BOOL IsAlligatorShown() const { return m_bAlligator; }
  void SetAlligatorShown(BOOL b) { m_bAlligator = b ? 1 : 0; }
  BOOL IsMAChannelShown() const { return m_bMAChannel; }
  void SetMAChannelShown(BOOL b) { m_bMAChannel = b ? 1 : 0; }
  int GetMAChannelParam(int i) const { return i >= 0 && i < 4 ? m_nMAChannel[i] : -1; }
  void SetMAChannelParam(int i, int n) {
    if (i >= 0 && i < 4) m_nMAChannel[i] = n;
  }
  BOOL IsBBandShown() const { return m_bBBand; }
  void SetBBandShown(BOOL b) { m_bBBand = b ? 1 : 0; }
  int GetBBandParam(int i) const { return i >= 0 && i < 4 ? m_nBBand[i] : -1; }
  void SetBBandParam(int i, int n) {
    if (i >= 0 && i < 4) m_nBBand[i] = n;
  }
  BOOL IsSARShown() const { return m_bSAR; }
  void SetSARShown(BOOL b) { m_bSAR = b ? 1 : 0; }
  int GetSARParam(int i) const { return i >= 0 && i < 3 ? m_nSAR[i] : -1; }
  void SetSARParam(int i, int n) {
    if (i >= 0 && i < 3) m_nSAR[i] = n;
  }
  BOOL IsCDPShown() const { return m_bCDP; }
  void SetCDPShown(BOOL b) { m_bCDP = b ? 1 : 0; }
  BOOL IsIKHShown() const { return m_bIKH; }
  void SetIKHShown(BOOL b) { m_bIKH = b ? 1 : 0; }
  int GetIKHParam(int i) const { return i >= 0 && i < 3 ? m_nIKH[i] : -1; }
  void SetIKHParam(int i, int n) {
    if (i >= 0 && i < 3) m_nIKH[i] = n;
  }
  BOOL IsPVHAccumShown() const { return m_bPVHAccum; }
  void SetPVHAccumShown(BOOL b) { m_bPVHAccum = b ? 1 : 0; }
  // One value: index 0 only.
  int GetPVHAccumParam(int i) const { return i == 0 ? m_nPVHAccum : -1; }
  void SetPVHAccumParam(int i, int n) {
    if (i == 0) m_nPVHAccum = n;
  }
  int GetPVDisplayType() const { return m_nPVDisplayType; }
  void SetPVDisplayType(int n) { m_nPVDisplayType = n; }
  BOOL IsZigZagShown() const { return m_bZigZag; }
  void SetZigZagShown(BOOL b) { m_bZigZag = b ? 1 : 0; }
  int GetZGParam() const { return m_nZGParam; }
  void SetZGParam(int n) { m_nZGParam = n; }
  int GetZGParamType() const { return m_nZGParamType; }
  void SetZGParamType(int n) { m_nZGParamType = n; }
  int GetZGCalcBasis() const { return m_nZGCalcBasis; }
  void SetZGCalcBasis(int n) { m_nZGCalcBasis = n; }
  // The cost line: never on after a page is read.
  BOOL IsCtrlCostShown() const { return m_bCtrlCost; }
  void SetCtrlCostShown(BOOL b) { m_bCtrlCost = b ? 1 : 0; }

  // Every saved value and Y; the comparison symbol only when the right-hand
  // record is a comparison chart (type 4); the pane state never.
  bool operator==(const CMainChartSetting& o) const;
  bool operator!=(const CMainChartSetting& o) const { return !(*this == o); }

 private:
  friend class CKChartModeData;
  static bool InMA(int i) { return i >= 0 && i < kMACount; }

  int m_nType = 1;  // candles
  int m_nCoord = 1;
  int m_nOX[3];
  int m_nTLB = 3;
  int m_bMA[kMACount];
  int m_nMA[kMACount];
  int m_nMACalc[kMACount];
  int m_nMABasis[kMACount];
  int m_bAlligator = 0;
  int m_bMAChannel = 0;
  int m_nMAChannel[4];
  int m_bBBand = 0;
  int m_nBBand[4];
  int m_bSAR = 0;
  int m_nSAR[3];
  int m_bCDP = 0;
  int m_bIKH = 0;
  int m_nIKH[3];
  int m_bPVHAccum = 0;
  int m_nPVHAccum = 10;
  int m_nPVDisplayType = 0;
  int m_bZigZag = 0;
  int m_nZGParam = 5;
  int m_nZGParamType = 0;
  int m_nZGCalcBasis = 3;
  int m_nY = 0;
  double m_dYRatio = 0.0;
  CString m_strCompare;
  int m_bCtrlCost = 0;
  int m_nPaneState = 1;
};

// One sub-chart slot of one frequency.
class CSubChartSetting {
 public:
  static constexpr int kParams = 3;

  CSubChartSetting();

  // Shown, unless its pane is hidden (state 3).
  BOOL IsShown() const { return m_nPaneState != 3 && m_bShown; }
  void SetShown(BOOL b) { m_bShown = b ? 1 : 0; }
  // 0: the catalogue group (0, 100, 200, 1000 or 2000), 1: the indicator id;
  // -1 outside.
  int GetID(int i) const { return i >= 0 && i < 2 ? m_nID[i] : -1; }
  void SetID(int i, int n) {
    if (i >= 0 && i < 2) m_nID[i] = n;
  }
  int GetParam(int i) const { return i >= 0 && i < kParams ? m_nParam[i] : -1; }
  void SetParam(int i, int n) {
    if (i >= 0 && i < kParams) m_nParam[i] = n;
  }
  const CString& GetParamText() const { return m_strParam; }
  void SetParamText(LPCSTR lpsz) { m_strParam = lpsz ? lpsz : ""; }
  int GetLabelShowType() const { return m_nLabelShowType; }
  void SetLabelShowType(int n) { m_nLabelShowType = n; }
  int GetY() const { return m_nY; }
  void SetY(int n) { m_nY = n; }
  double GetYRatio() const { return m_dYRatio; }
  void SetYRatio(double d) { m_dYRatio = d; }
  int GetPaneState() const { return m_nPaneState; }
  void SetPaneState(int n) { m_nPaneState = n; }

  // Every saved value and Y; the pane state never.
  bool operator==(const CSubChartSetting& o) const;
  bool operator!=(const CSubChartSetting& o) const { return !(*this == o); }

 private:
  friend class CKChartModeData;
  int m_bShown = 0;
  int m_nID[2] = {1000, 1001};
  int m_nParam[kParams] = {6, 12, 2};
  CString m_strParam;
  int m_nY = 0;
  double m_dYRatio = 0.0;
  int m_nLabelShowType = 0;
  int m_nPaneState = 1;
};

// The user's parameters of one indicator as the chart draws it: three or four
// integer parameters, a text (a symbol or an information-list item) and a flag.
struct CIndicatorParam {
  CIndicatorParam() = default;
  CIndicatorParam(int nID, const CString& strText, int nFlag, std::vector<int> params)
      : params(std::move(params)), strText(strText), nFlag(nFlag), nID(nID) {}
  CIndicatorParam(std::vector<int> params, const CString& strText, int nFlag)
      : params(std::move(params)), strText(strText), nFlag(nFlag) {}
  void Swap(CIndicatorParam& o) {
    params.swap(o.params);
    std::swap(strText, o.strText);
    std::swap(nFlag, o.nFlag);
    std::swap(nID, o.nID);
  }
  int GetID() const { return nID; }
  void SetID(int n) { nID = n; }
  CString GetParamText() const { return strText; }
  void SetParamText(const CString& s) { strText = s; }
  int GetFlag() const { return nFlag; }
  void SetFlag(int n) { nFlag = n; }
  // 0 past the parameters.
  int GetParam(int i) const { return i >= 0 && i < static_cast<int>(params.size()) ? params[size_t(i)] : 0; }
  // Grows with zeros up to the index.
  void SetParam(int nValue, int i) {
    if (i < 0) return;
    if (static_cast<size_t>(i) >= params.size()) params.resize(size_t(i) + 1, 0);
    params[size_t(i)] = nValue;
  }
  // The map's key is the id: records compare by their values.
  bool operator==(const CIndicatorParam& o) const {
    return params == o.params && strText == o.strText && nFlag == o.nFlag;
  }

  std::vector<int> params;
  CString strText;
  int nFlag = 0;
  int nID = 0;
};

// The user's parameters by indicator id.
class CIndicatorParamMap : public std::map<int, CIndicatorParam> {
 public:
  using std::map<int, CIndicatorParam>::map;
  // A record of the id with parameters {p1, p2, p3} (four for the overlays with four), replacing one held.
  void SetParams(int nID, int p1, int p2, int p3, const CString& strText, int nFlag) {
    (*this)[nID] = CIndicatorParam(nID, strText, nFlag, {p1, p2, p3});
  }
  void SetParams4(int nID, int p1, int p2, int p3, int p4, const CString& strText, int nFlag) {
    (*this)[nID] = CIndicatorParam(nID, strText, nFlag, {p1, p2, p3, p4});
  }
  void Swap(CIndicatorParamMap& o) { swap(o); }
};

class CKChartModeData : public CModeData {
  DECLARE_DYNCREATE(CKChartModeData)

 public:
  static constexpr int kShowPans = 4;
  static constexpr int kSubCharts = 6;
  static constexpr int kDefaultInspWndWidth = 165;
  static constexpr int kDefaultNullSize = 3;

  // Every frequency of the K-chart list gets its main chart (with the
  // frequency's moving averages) and six slots (with their indicators'
  // parameters).
  CKChartModeData();
  CKChartModeData(const CKChartModeData& other);
  // The whole object, its base part included, through a copy and a swap.
  CKChartModeData& operator=(const CKChartModeData& other);
  DECLARE_MODEDATA_COPY(CKChartModeData)

  // The page document: only records that differ from a fresh object's are
  // written, as children "Main<f-1>" and "Sub<f-1>" (with Index).
  BOOL Save(IAttrSet* pSet, int nVersion) override;
  // ShowTitle, LockSymbol and Freq are required. Pages of earlier builds
  // (children "Chart" with "Sub" inside, key "ListID") are read where the
  // current children and key are missing.
  BOOL Load(IAttrSet* pSet, int nVersion) override;
  // A chart style: StrKey, BCheck, Freq, the legacy "Main" and the
  // per-frequency children.
  BOOL SaveStyle(IAttrSet* pSet, int nVersion, const CString& strKey, int nCheck);
  BOOL LoadStyle(IAttrSet* pSet, int nVersion, CString& strKey, int& nCheck);
  // One record over one child set; FALSE when the set raised an error (the
  // values read before it stay). The reference gives the defaults (load) or
  // what is not written (save).
  static BOOL LoadMainChart(CMainChartSetting& main, IAttrSet* pSet, int nVersion, const CMainChartSetting& ref);
  static BOOL SaveMainChart(const CMainChartSetting& main, IAttrSet* pSet, int nVersion, const CMainChartSetting& ref);
  static BOOL LoadSubChart(CSubChartSetting& sub, IAttrSet* pSet, int nVersion, const CSubChartSetting& ref);
  static BOOL SaveSubChart(const CSubChartSetting& sub, IAttrSet* pSet, int nVersion, const CSubChartSetting& ref);

  // The base's fonts; the watch list registered and checked, a symbol when
  // none is stored, "TE" symbols moved to "TW", slots without parameters
  // given their indicator's; the line width into 1..5.
  void ResetDefaults() override;
  // The base's; a user list without id, the inspector's width back, and the
  // comparison symbol dropped unless the pane keeps its own.
  void ApplyUserFlags() override;
  // The base's fonts; then an empty user list and no symbol.
  void ApplyDefaultFonts() override;
  BOOL ValidateSymbol() override;
  // A page that stored no symbol keeps none.
  void Validate() override;

  // ---- the frequencies a setting applies to: the period list up to 14
  static std::vector<int> SettingFrequencies();

  // ---- ShowPan flags 0..3 (0 outside; a setter outside is ignored)
  int GetShowPan(int i) const { return i >= 0 && i < kShowPans ? m_nShowPan[i] : 0; }
  void SetShowPan(int i, int n) {
    if (i >= 0 && i < kShowPans) m_nShowPan[i] = n ? 1 : 0;
  }

  int GetFreq() override { return m_nFreq; }
  void SetFreq(int n) { m_nFreq = n; }
  // Never null: a frequency without settings gets a default record.
  CMainChartSetting* GetMainChartSetting(int nFreq);
  // Slot 0..5 of the frequency; null outside.
  CSubChartSetting* GetSubChartSetting(int nFreq, int nIndex);
  BOOL IsMainChartShown(int nFreq) { return GetMainChartSetting(nFreq)->GetType() != 5; }
  BOOL IsSubChartShown(int nFreq, int nIndex) {
    const CSubChartSetting* p = GetSubChartSetting(nFreq, nIndex);
    return p && p->IsShown();
  }
  BOOL IsLastSubChartShown(int nFreq) { return IsSubChartShown(nFreq, kSubCharts - 1); }
  // The main chart when shown and the shown slots, at the current frequency.
  int GetVisiblePaneCount();
  // Stored pane heights (Y) and shares (YRatio); a slot outside 0..5 reads 0
  // and takes nothing.
  int GetMainChartY(int nFreq) { return GetMainChartSetting(nFreq)->GetY(); }
  int GetSubChartY(int nFreq, int nSlot) {
    const CSubChartSetting* p = GetSubChartSetting(nFreq, nSlot);
    return p ? p->GetY() : 0;
  }
  double GetMainChartYRatio(int nFreq) { return GetMainChartSetting(nFreq)->GetYRatio(); }
  double GetSubChartYRatio(int nFreq, int nSlot) {
    const CSubChartSetting* p = GetSubChartSetting(nFreq, nSlot);
    return p ? p->GetYRatio() : 0.0;
  }
  void SetMainChartYRatio(int nFreq, double d) { GetMainChartSetting(nFreq)->SetYRatio(d); }
  void SetSubChartYRatio(int nFreq, int nSlot, double d) {
    if (CSubChartSetting* p = GetSubChartSetting(nFreq, nSlot)) p->SetYRatio(d);
  }
  // The parameters of an indicator for a sub chart: the slot's own when it
  // is shown with that id (a hidden slot's are stale), else the definition
  // table's defaults, else those a new slot of the frequency would get. 0 and
  // nothing written for an index outside 0..5.
  int GetSubChartParams(int nFreq, int nIndex, int nID, int& p1, int& p2, int& p3, CString& strText, int& nFlag);
  // The parameters a new slot drawing nID gets at the frequency: the table's
  // values, by frequency for 1002, 1004 and 2001, 2 for every other one.
  static void InitSubChartDefaults(int nFreq, int nID, int p[3]);
  // The record's parameters and text for its indicator at the frequency.
  static void InitSubChartDefaults(int nFreq, CSubChartSetting& sub);
  // The six moving-average periods a chart starts with at the frequency;
  // frequencies outside 2..17 leave the record unchanged.
  static void InitMainChartDefaults(int nFreq, CMainChartSetting& main);
  // A slot's parameters and text for its indicator: the user's (the map),
  // else the definition table's, else the frequency's defaults.
  void LoadSubChartParams(int nFreq, CSubChartSetting* pSub) const;
  // The catalogue group of an indicator id: 1000, 2000 or 0.
  static int GetIndicatorGroup(int nID);

  // The frequency's indicators as the chart draws them: the shown moving
  // averages (3001..3006), channel (3008), band (3009), SAR (3010), cloud
  // (3012), accumulation (3013), zigzag (3014) and cost line (3015), then
  // sub-chart slots 0..4, a shown slot winning over a hidden one and the
  // lowest slot among equals. Not saved: it follows the settings.
  void SyncIndicatorParams(int nFreq);
  void SyncCurrentIndicatorParams() { SyncIndicatorParams(m_nFreq); }
  const CIndicatorParamMap& GetIndicatorParamMap() const { return m_params; }

  int ResetZoom() {
    m_nStatusIdx = 3;
    return 1;
  }
  int GetStatusIdx() const { return m_nStatusIdx; }
  static constexpr int kZoomLevels = 21;
  // The bar width in pixels of zoom index 0..20 (clamped).
  static int GetBarWidthAt(int nLevel);
  int GetBarWidth() const { return GetBarWidthAt(m_nStatusIdx); }
  // Wider bars (at most index 20) / narrower ones (at least 0); 1 when the index changed.
  int ZoomIn();
  int ZoomOut();
  // Main chart and sub charts of the frequency back to the normal state.
  void RestorePanes(int nFreq);
  // Whether a pane of the frequency is out of the normal state.
  bool IsPaneMaximized(int nFreq);
  // One pane alone: the main chart (nMain not -1, nSub -1) or slot nSub
  // (nMain -1) goes to state 2, every other pane to 3. -1 with both -1, 3
  // with both given (nothing changes then); 1 otherwise.
  int MaximizePane(int nFreq, int nMain, int nSub);
  // The frequency's type; 1 for "no main chart" while no sub chart 0..4 is shown.
  int GetMainChartType(int nFreq);
  int GetActivePane() const { return m_nActivePane; }
  // 0..6; others store 0.
  void SetActivePane(int n) { m_nActivePane = n >= 0 && n <= 6 ? n : 0; }

  // ---- symbol and list
  // "list part;extra part": the list part names the symbol and list
  // ("symbol|list id", "symbol" or "list id"); the extra part the day
  // chart's type and sub charts. Nothing at all without a list part.
  void SetParam(LPCSTR lpszParam, int nHonourLock) override;
  // The symbol and list of a list part, the lock not consulted; a new symbol
  // also gets its comparison symbol.
  void SetListParam(const CString& strPart) override;
  // "M_type_coord,S<slot>_id_p1_p2_p3_text,...,N" (see the settings' page links).
  void SetExtraParam(const CString& strPart) override;
  BOOL GetActiveSymbol(CString& strSymbol) override;
  // Stores a symbol the market knows; an empty or unknown one is refused
  // unless bStoreUnchecked.
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int bStoreUnchecked, int bCheckOnly) override;
  BOOL GetSyncSymbol(CString& strSymbol) override { return GetActiveSymbol(strSymbol); }
  void ClearActiveSymbol() override { m_strSymbol.Empty(); }
  const CListID* GetSymbolList(int nFlag) override { return &m_list; }
  CListID& GetListID() { return m_list; }
  void SetSymbolList(const CListID& list) override { m_list = list; }
  BOOL UsesSymbolList() override { return TRUE; }
  BOOL GetLockSymbol() override { return m_nLockSymbol; }
  void SetLockSymbol(int n) { m_nLockSymbol = n ? 1 : 0; }
  void GetSymbolAndFreq(CString& strSymbol, int& nFreq) const {
    strSymbol = m_strSymbol;
    nFreq = m_nFreq;
  }
  // A known symbol with its comparison symbol and the frequency; FALSE (and
  // nothing changed) for an unknown symbol.
  BOOL SetSymbolAndFreq(LPCSTR lpszSymbol, int nFreq);
  // With no comparison symbol yet: the symbol's benchmark, else the first
  // symbol of the list, in every frequency.
  void InitCompareSymbol();

  // ---- display
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  int GetShowGrid() const { return m_nShowGrid; }
  void SetShowGrid(int n) { m_nShowGrid = n ? 1 : 0; }
  int GetSymbolRotate() const { return m_nSymbolRotate; }
  void SetSymbolRotate(int n) { m_nSymbolRotate = n ? 1 : 0; }
  int GetSymbolCycleTime() const { return m_nSymbolCycleTime; }
  void SetSymbolCycleTime(int n) { m_nSymbolCycleTime = n; }
  int GetShowSymbolID() const { return m_nShowSymbolID; }
  void SetShowSymbolID(int n) { m_nShowSymbolID = n ? 1 : 0; }
  // The chart's quote header line.
  int GetShowTitle() const { return m_nShowTitle; }
  BOOL IsShowTitle() const { return m_nShowTitle != 0; }
  void SetShowTitle(int n) { m_nShowTitle = n ? 1 : 0; }
  // Set by a successful load; the chart's layout clears it once it laid the
  // panes out from the loaded shares.
  int GetChanged() const { return m_nChanged; }
  void SetChanged(int n) { m_nChanged = n ? 1 : 0; }
  int GetShowHighLowPrice() const { return m_nShowHighLow; }
  void SetShowHighLowPrice(int n) { m_nShowHighLow = n ? 1 : 0; }
  int GetFixedShowInspectWnd() const { return m_nFixedInspect; }
  void SetFixedShowInspectWnd(int n) { m_nFixedInspect = n ? 1 : 0; }
  int GetInspWndWidth() const { return m_nInspWndWidth; }
  void SetInspWndWidth(int n) { m_nInspWndWidth = n; }
  int GetUserDualSymbol() const { return m_nUserDualSymbol; }
  void SetUserDualSymbol(int n) { m_nUserDualSymbol = n ? 1 : 0; }
  int GetShowDR() const { return m_nShowDR; }
  void SetShowDR(int n) { m_nShowDR = n; }
  // ShowDR at the day and longer frequencies (8..16), else 0.
  int GetEffectiveShowDR() const { return m_nFreq >= 8 && m_nFreq <= 16 ? m_nShowDR : 0; }
  // The tick frequencies have their own.
  int GetNullSize(int nFreq) const;
  void SetNullSize(int nFreq, int n);

  // ---- run-time display switches: never saved (a page opens with the
  // defaults, all on), but copies of the settings carry them
  enum RunSwitch { kValueAxis, kDeductionMarks, kValueLabels, kMAValueLabels, kRunSwitches };
  // FALSE outside the switches.
  BOOL GetRunSwitch(int i) const { return i >= 0 && i < kRunSwitches && m_bRunSwitch[i]; }
  void SetRunSwitch(int i, BOOL b) {
    if (i >= 0 && i < kRunSwitches) m_bRunSwitch[i] = b != FALSE;
  }
  void ToggleRunSwitch(int i) {
    if (i >= 0 && i < kRunSwitches) m_bRunSwitch[i] = !m_bRunSwitch[i];
  }
  BOOL GetShowValueAxis() const { return GetRunSwitch(kValueAxis); }
  void SetShowValueAxis(BOOL b) { SetRunSwitch(kValueAxis, b); }
  BOOL GetShowBarMarks() const { return GetRunSwitch(kDeductionMarks); }
  void SetShowBarMarks(BOOL b) { SetRunSwitch(kDeductionMarks, b); }
  BOOL GetShowValueLabels() const { return GetRunSwitch(kValueLabels); }
  void SetShowValueLabels(BOOL b) { SetRunSwitch(kValueLabels, b); }
  BOOL GetShowMALabels() const { return GetRunSwitch(kMAValueLabels); }
  void SetShowMALabels(BOOL b) { SetRunSwitch(kMAValueLabels, b); }

  // ---- the main chart of every frequency; getters read the current one
  // 0 and nothing changed for a type outside 0..6.
  int SetMainChartTypeAll(int nType);
  int GetOXParam(int i);
  void SetOXParamAll(int i, int n);
  int GetTLBParam();
  void SetTLBParamAll(int n);
  CString GetCompareSymbol();
  // The current frequency's; TRUE when there is one.
  BOOL GetCurrentCompareSymbol(CString& strSymbol) {
    strSymbol = GetCompareSymbol();
    return !strSymbol.IsEmpty();
  }
  void SetCompareSymbolAll(LPCSTR lpsz);
  int GetCoordType();
  void SetCoordTypeAll(int n);

 private:
  struct FreqCharts {
    CMainChartSetting main;
    CSubChartSetting sub[kSubCharts];
  };
  FreqCharts& Charts(int nFreq);
  void Swap(CKChartModeData& other);
  // Steps shared by Save and SaveStyle: the records that differ from the reference's.
  void SaveFreqChildren(CAttrSetHelper& h, int nVersion, CKChartModeData& ref);

  int m_nFreq = 8;
  int m_nShowPan[kShowPans] = {1, 1, 1, 1};
  CString m_strSymbol;
  CString m_strStoredSymbol;  // the symbol the page held (not saved)
  CListID m_list;
  int m_nLineWidth = 1;
  int m_nLockSymbol = 0;
  int m_nShowGrid = 1;
  int m_nSymbolRotate = 0;
  int m_nSymbolCycleTime = 5;
  int m_nShowSymbolID = 1;
  int m_nShowTitle = 1;
  int m_nChanged = 0;  // not saved
  int m_nShowHighLow = 0;
  int m_nFixedInspect = 0;
  int m_nInspWndWidth = kDefaultInspWndWidth;
  int m_nUserDualSymbol = 0;
  int m_nNullSize = kDefaultNullSize;
  int m_nTickNullSize = kDefaultNullSize;
  int m_nShowDR = 0;
  int m_nStatusIdx = 3;
  int m_nActivePane = 0;
  bool m_bRunSwitch[kRunSwitches] = {true, true, true, true};
  // What a frequency without a child of its own takes from pages of 108 and older.
  CMainChartSetting m_legacyMain;
  CSubChartSetting m_legacySub[kSubCharts];
  std::map<int, FreqCharts> m_charts;
  CIndicatorParamMap m_params;
};
