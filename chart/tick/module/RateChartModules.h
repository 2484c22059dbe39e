#pragma once
// The three rate-chart module pages: the cheque rate (module 18, kind 1), a
// minute series of the volume-weighted rate of the trades the filter page
// lets through; the symbol rate (module 20, kind 2) and the tenor rates
// (module 21, kind 3), each a strip of five buttons choosing the symbol
// above the chart of its ticks.
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "BtnWnd.h"
#include "ChequeRateHtml.h"
#include "CtrlWnd.h"
#include "FontSet.h"
#include "TickChartModuleWnd.h"

// 0x700: a rate filter text (a CString*) from the filter page to its module view.
#define WM_RATE_FILTER_CHANGE 0x700
// 0x5F4: the symbol-rate chart's trading date text (a LPCSTR) to its module view.
#define WM_RATE_DATE_TEXT 0x5F4

// Which trades count: types 1-5 (field 221), classes 1-2 (222), a range (223).
struct CRateFilter {
  int type[5] = {1, 1, 1, 1, 1};
  int cls[2] = {1, 1};
  int low = 1;
  int high = 30;  // -1: no upper bound

  // "range-types-classes", e.g. "10,1,30-1,2,3,4-1,2"; FALSE (unchanged)
  // unless it has exactly three non-empty groups.
  BOOL Parse(const CString& strText);
  void Reset();
  int IsTypeOn(int i) const { return i >= 0 && i < 5 ? type[i] : -1; }
  int IsClassOn(int i) const { return i >= 0 && i < 2 ? cls[i] : -1; }
  BOOL IsInRange(int v) const { return v >= low && (high == -1 || v <= high); }
};

// The minute series of the counted trade records of a day (tick list 1 with
// fields 47, 48, 51 and 220-224).
class CChequeRateSeries {
 public:
  using FieldFn = std::function<int(int nIndex, int nField)>;

  // The cancellations (their trade numbers) and each number's last amendment.
  void LoadMarks(int nCount, const FieldFn& field);
  // Rebuilds the minutes; nullptr filter: every record that is not cancelled.
  BOOL Build(int nCount, const FieldFn& field, const CRateFilter* pFilter);
  BOOL IsCancelled(int nTradeNo) const { return m_setCancelled.count(nTradeNo) != 0; }
  BOOL LookupAmendment(int nTradeNo, int* pIndex) const;
  // Middle of the minute rates' range; 0x80000000 without any.
  int GetBaseRate() const;
  void Clear();

  std::vector<int> m_vecMinuteFirstTick;
  std::vector<unsigned> m_arMinuteTime, m_arMinuteVolume, m_arMinuteRate;
  std::vector<double> m_arCumVolume;
  int m_nFirstRate = 0, m_nHighRate = 0, m_nLowRate = 0;

 private:
  std::set<int> m_setCancelled;
  std::unordered_map<int, int> m_mapAmendment;
};

// ---- charts

// Kind 1: the chart reads the minute series in place of the symbol's lists
// (trades 1 and minutes 50 are the series' minutes).
class CTickChartChequeRateModuleWnd : public CTickChartModuleWnd {
  DECLARE_DYNCREATE(CTickChartChequeRateModuleWnd)

 public:
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  int GetTickCurrentIndex(CStockKey* pKey, int nList) override;
  int GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) override;
  int GetField(CStockKey* pKey, int nField) override;
  // Rebuilds the series with the module view's filter; FALSE without a key.
  BOOL BuildMinuteSeries(CStockKey* pKey);
  const CChequeRateSeries& GetSeries() const { return m_series; }

  // The first session ends at 12:00 until the minutes pass it; then its end
  // grows in half hours up to the session's own end (periods HHMMhhmm).
  static std::vector<int> ChequeRatePeriods(const std::vector<int>& raw, int nLastMinute);
  void GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) override;
  // The title band: the chart's name, then the trading date.
  void GetChartClientRect(CRect* pRect) override;
  void DrawContent(CDC* pDC, const CRect& rc) override;
  int TitleBandHeight(CDC* pDC);
  // Rates with four decimals in the labels, rows and status text.
  CString FormatScaleLabel(CStockKey* pKey, int nPrice) override;
  COLORREF ScaleLabelColor(CStockKey* pKey, int nValue, int nBase, const CString& strText, COLORREF* pBack) override;
  // A point stands for the minute nearest to it (the series has one record a minute).
  int FindTickAtX(const tickchart::Areas& a, int x) override;
  BOOL DrawsDayMarks() override { return FALSE; }
  // The minute rates joined by a line, whatever the Chart setting.
  int OwnMinuteStrokeKind() override { return kStrokeClose; }
  // A ratio label's number with four decimals, as the rates.
  CString ScaleLabelText(CStockKey* pKey, int nValue) override;
  // A ratio label needs the series' base rate.
  void DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue, const CRect& rcLabels, int y,
                     BOOL bPercent) override;
  void FormatStatusPrice(CStockKey* pKey, int nIndex, CString* pOut) override;
  void FormatStatusField(CStockKey* pKey, int nField, CString* pOut) override;
  int GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows, BOOL bWithValue, double dValue,
                        BOOL bPriceArea, const CRect& rcVolume) override;
  BOOL GetCursorLabelTexts(int nArea, CStockKey* pKey, double dValue, int nIndex, CString* pValue, CString* pTime,
                           BOOL bWithUnit) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnRateFilter(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  const CRateFilter* FindFilter();
  int FirstPeriodEnd(CStockKey* pKey);
  CChequeRateSeries m_series;
  int m_nBuiltCount = -1;
  int m_nPeriodEnd = 0;  // the first period's end the sessions were made with
};

// Kind 2: reports the trading date to its view's strip when it changes.
class CTickChartChequeSymbolRateModuleWnd : public CTickChartModuleWnd {
  DECLARE_DYNCREATE(CTickChartChequeSymbolRateModuleWnd)

 public:
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  // "%Y/%m/%d" of quote field 3; "--/--/--" without one.
  static CString DateText(CStockKey* pKey);
  // Rate text: v x 100 / 10^d with four decimals; "--" for a missing or negative value.
  static CString FormatRate(int nValue, int nDecimals);
  // A quote field as a rate; nothing without a key.
  static void FormatRateField(int nField, CStockKey* pKey, CString* pOut);
  // A tick field as a rate: the changes 78 and 79 keep their sign ("+" when
  // positive, "--" only when missing); "--" without a key.
  void FormatRateTickField(CStockKey* pKey, int nList, int nIndex, int nField, CString* pOut);
  // The scale's labels: the same rate with three decimals.
  CString FormatScaleLabel(CStockKey* pKey, int nPrice) override;
  void FormatStatusPrice(CStockKey* pKey, int nIndex, CString* pOut) override;
  void FormatStatusField(CStockKey* pKey, int nField, CString* pOut) override;
  int GetCursorDataRows(int nTick, CStockKey* pKey, InspectRow* pRows, BOOL bWithValue, double dValue,
                        BOOL bPriceArea, const CRect& rcVolume) override;
  BOOL GetCursorLabelTexts(int nArea, CStockKey* pKey, double dValue, int nIndex, CString* pValue, CString* pTime,
                           BOOL bWithUnit) override;
  // The rate grid: from the low in whole ticks (at most seven steps), each line
  // more than a label's height from the one below and from the high, which
  // closes the list; pGrid holds 10 entries. Answers the lines below the high.
  static int RateGridValues(int nLow, int nHigh, int nTick, int nLabelHeight, const std::function<int(int)>& yOf,
                            int* pGrid);
  // A label equal to the limit-up text on colour 31, the limit-down text on 33;
  // else against quote field 6.
  COLORREF ScaleLabelColor(CStockKey* pKey, int nValue, int nBase, const CString& strText, COLORREF* pBack) override;

 protected:
  BOOL CalcRateGrid(CStockKey* pKey, const CRect& price, int th, int* pGrid) override;
  // Split at the base, the linear grid kind (type 17) draws no lines; the others keep the base's grids.
  BOOL HasSplitAreaGrid(CStockKey* pKey) override { return GetSymbolClass(pKey) != 2; }
  BOOL DotsBaseLine() override { return TRUE; }
  BOOL DrawsDayMarks() override { return FALSE; }
  // The tenor chart's rows keep the minute rows; the symbol-rate chart's do not.
  virtual BOOL KeepsMinuteRows() { return FALSE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
  void ReportDate();
  CString m_strLastDate;
};

// Kind 3: hands the date to its view's button bar after every notification.
class CTickChartChequeAccRateModuleWnd : public CTickChartChequeSymbolRateModuleWnd {
  DECLARE_DYNCREATE(CTickChartChequeAccRateModuleWnd)

 public:
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  // Each axis label hands the date over again (the bar keeps an unchanged text).
  void DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue, const CRect& rcLabels, int y,
                     BOOL bPercent) override;

 protected:
  BOOL KeepsMinuteRows() override { return TRUE; }
  // The tenor chart paints as the tick chart does, with everything it draws.
  BOOL DrawsDayMarks() override { return TRUE; }

 private:
  void PushDate();
};

// ---- views

// Module 18: the filter page above, the chart below (a third and two).
class CTickChartChequeRateBaseModuleWnd : public CTickChartBaseModuleWnd {
  DECLARE_DYNCREATE(CTickChartChequeRateBaseModuleWnd)

 public:
  static constexpr UINT kHtmlID = 0;

  CTickChartChequeRateBaseModuleWnd();
  const CRateFilter& GetFilter() const { return m_filter; }
  // Applies a filter text as the page's Apply does; FALSE when it is refused.
  BOOL ApplyFilterText(const CString& strText);
  // The page's filter ("range-types-classes") while the page exists; else
  // *pOut stays as it was.
  void GetPageParam(CString* pOut) const;
  // The history keeps the page's filter; going back to the page shows it again.
  BOOL GetNavText(CString& strText) override;
  CTickChartChequeRateHtmlWnd& GetFilterPage() { return m_wndHtml; }
  void OnInitialUpdate() override;
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;

 protected:
  void RecalcLayout() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnRateFilter(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorSchemeBoth(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataResetBoth(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontSizeBoth(UINT nID);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  CTickChartChequeRateHtmlWnd m_wndHtml;
  CRateFilter m_filter;
};

// Module 20: a strip of five rate symbols above the chart.
class CTickChartChequeSymbolRateBaseModuleWnd : public CTickChartBaseModuleWnd {
  DECLARE_DYNCREATE(CTickChartChequeSymbolRateBaseModuleWnd)

 public:
  CTickChartChequeSymbolRateBaseModuleWnd();
  static const char* const kSymbols[5];
  CCtrlWnd& GetStrip() { return m_wndStrip; }
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;

 protected:
  void RecalcLayout() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSymbolCommand(UINT nID);
  afx_msg LRESULT OnRateDateText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColorScheme2(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontSizeStrip(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyStripColors();
  // The title one size step above the strip's size, the rest at it.
  void ApplyStripFonts();
  CCtrlWnd m_wndStrip;
  CFontSet m_fontSet;
};

// Module 21: the tenor buttons' bar with the date above the chart.
class CTickChartChequeAccRateBaseModuleWnd : public CTickChartBaseModuleWnd, public IBtnWndParent {
  DECLARE_DYNCREATE(CTickChartChequeAccRateBaseModuleWnd)

 public:
  CTickChartChequeAccRateBaseModuleWnd();
  static const char* const kSymbols[5];
  CbtnWnd& GetBar() { return m_wndBar; }
  IBtnWndSettings* GetBtnWndSettings() override { return nullptr; }
  void OnPeriodChange(int nIndex) override { OnTenorButton(nIndex); }
  void OnTenorButton(int nIndex);
  void SetDateText(const CString& strDate);
  void OnInitialUpdate() override;
  void OnPrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;

 protected:
  void RecalcLayout() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  CbtnWnd m_wndBar;
};
