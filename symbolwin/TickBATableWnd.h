#pragma once
// CTickBATableWnd (kind 7): the order book of the pane's symbol, by symbol
// type: a stock's best five over its book by price (list 3), an index's
// market-wide order statistics (lists 33-37, 63, 2) with six market buttons
// and the two radios of the orders at the limits, a future's statistics, an
// emerging stock's dealer quote cards (list 9), a Hong Kong stock's broker
// queue of every level, another depth symbol's best N levels, or a notice.
// CTickMatchStatisticsWnd runs it as variant 2 (no buttons, no radios, no title).
#include <FlatScrollbar.h>
#include <ZephTwoStateBtn.h>
#include <afxcoll.h>

#include <functional>
#include <vector>

#include "HKQueueBook.h"
#include "TickBrokerRow.h"
#include "TickChildWnd.h"

class CTickBATableWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBATableWnd)

 public:
  static constexpr int kKind = 7;
  static constexpr UINT kScrollBarID = 7609;
  static constexpr UINT kRadioNoLimits = 1101, kRadioWithLimits = 1102, kFirstMarketButton = 1103;
  static constexpr int kMaxBrokerRows = 20;
  // Market button k (0-5): bitmap base and width.
  static constexpr UINT kMarketBitmaps[6] = {7620, 7632, 7626, 7638, 7701, 7707};
  static constexpr int kMarketWidths[6] = {32, 32, 32, 32, 64, 44};

  CTickBATableWnd();
  ~CTickBATableWnd() override = default;

  // ---- the pane's calls
  void OnDraw(CDC* pDC) override;
  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnFontChange() override;
  void OnColorChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL IsAvailable() override;

  // ---- data
  void ResetData();
  BOOL BuildPriceLevels();
  void BuildBrokerQuoteRows();
  BOOL BuildHKQueueLevels();
  // Reasons: 1 new data, 2 font change, 4 size change (3 and 5 as 1).
  void UpdateScrollBar(int nReason);
  static BOOL IsScrollableType(CStockKey* pKey);
  static BOOL IsHKQueueType(CStockKey* pKey);
  // The tick series the table reads for the key's symbol type.
  static std::vector<int> GetRequiredTickSeries(CStockKey* pKey);
  // A statistics field of the chosen market (40-43, 97, 98, 115-120); the
  // newest entry, or entry 0 with bFirst. 0x80000000 and "--" without a value.
  int GetMarketStatValue(int nField, CString& strText, BOOL bFirst);
  // The same for BAMarket 4: part 1 the sum of both sub-markets, 2 series 36, 3 series 37.
  int GetAllMarketStatValue(int nField, CString& strText, int nPart);
  // A trade amount in units of 10,000: "%.0f" from 100000, "%.2f" from 1000, "%.4f" below.
  static CString FormatStatAmount(int nValue);
  // A statistics value as the table shows it.
  static CString StatValueText(int nField, int nValue);
  BOOL IsNotifyForSymbol(int nKind, const void* pRecord, int nSeries);
  // The market an index of exchange code c falls back to when BAMarket is 5 or 6.
  static int MarketForExchange(char c) { return c == 'T' ? 6 : c == 'O' ? 5 : 1; }

  // ---- views
  // The common width (0: each its own) and the gap of the plain widths over an area nWidth wide.
  static int CalcColumnGap(const int anWidths[5], int nWidth, int& nGap);
  CRect GetContentRect(CDC* pDC, BOOL bScrollBar);
  // A value cell's text and colour number (the value rules of the table views).
  CString GetValueText(int nField, BOOL bStat, BOOL bSecond, BOOL bTotals, int nPart, int& nColour);
  static UINT LabelStringID(int nLabel, BOOL bStat, BOOL bSecond);

  // ---- state, for the tests and the statistics window
  int GetVariant() const { return m_nVariant; }
  int GetBAMarket() const { return m_nBAMarket; }
  BOOL GetNoUpDown() const { return m_bNoUpDown; }
  const CTickPriceLevelArray& GetBidLevels() const { return m_bidLevels; }
  const CTickPriceLevelArray& GetAskLevels() const { return m_askLevels; }
  int GetBidTotal() const { return m_nBidTotal; }
  int GetAskTotal() const { return m_nAskTotal; }
  int GetBrokerRowCount(int nSide) const { return nSide == 0 ? m_nBidRows : m_nAskRows; }
  const CTickBrokerRow& GetBrokerRow(int nSide, int i) const { return nSide == 0 ? m_bidRows[i] : m_askRows[i]; }
  const CUIntArray& GetLevelRows() const { return m_levelRows; }
  CFlatScrollbar& GetScrollBar() { return m_wndScrollBar; }
  BOOL IsScrollBarInUse() const { return m_bScrollInUse; }
  CZephTwoStateBtn& GetMarketButton(int k) { return m_btnMarket[k]; }
  CButton& GetRadio(int i) { return i == 0 ? m_radioNoLimits : m_radioWithLimits; }
  // The choice of a market button as a click makes it (1-6).
  void ChooseMarket(int nMarket);

 protected:
  // The view of the symbol type into the area (the client rectangle less 1).
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawView(CDC* pDC, const CRect& rcArea, BOOL bPrinting);
  void DrawBestLevels(CDC* pDC, const CRect& rcArea, int nLevels, BOOL bDetail);
  void DrawDetailOnly(CDC* pDC, const CRect& rcArea);
  void DrawMarketStatistics(CDC* pDC, const CRect& rcArea);
  void DrawFuturesStatistics(CDC* pDC, const CRect& rcArea, BOOL bFifth);
  void DrawEmerging(CDC* pDC, const CRect& rcArea);
  void DrawHKQueue(CDC* pDC, const CRect& rcArea);
  void DrawType27(CDC* pDC, const CRect& rcArea);
  void DrawNotice(CDC* pDC, const CRect& rcArea);
  // The statistics table (columns 0-3 and the market's rows) from rcArea's top; the rows' bottom.
  int DrawStatTable(CDC* pDC, const CRect& rcArea, BOOL bStat, BOOL bAllMarkets);
  // The price-level rows of the book by price (stocks) from y, in the plain or the bar layout.
  void DrawDetailRows(CDC* pDC, const CRect& rcArea, int y, const int anCols[6], BOOL bBars, int nMaxVolume);
  void DrawLabelCell(CDC* pDC, CRect rcCell, const CRect& rcArea, int nLabel, int nAlign, BOOL bStat, BOOL bSecond);
  void DrawValueCell(CDC* pDC, CRect rcCell, const CRect& rcArea, int nField, BOOL bStat, BOOL bSecond, BOOL bTotals,
                     int nPart);
  void DrawTextIn(CDC* pDC, CRect rcCell, const CRect& rcArea, const CString& strText, int nRole, COLORREF clrText,
                  UINT nFormat, BOOL bRight);
  // The cell's text shortened as its width allows ("9...", "(9..." or "國..." samples).
  CString FitText(CDC* pDC, int nRole, const CString& strText, int nWidth, BOOL bNumber);
  int RowHeight(CDC* pDC);
  int LabelHeight(CDC* pDC) { return GetCharHeight(pDC, 0, FALSE, TRUE); }
  int NumberHeight(CDC* pDC) { return GetCharHeight(pDC, 1, FALSE, TRUE); }
  int TextWidth(CDC* pDC, int nRole, const CString& s) { return GetTextWidth(pDC, nRole, s, FALSE); }
  int BestLevelCount(CStockKey* pKey) const;
  void RefreshSeries(CStockKey* pKey);
  void RebuildDetail(CStockKey* pKey, BOOL bAnyHKSubType);
  void Rebucket(CStockKey* pKey);
  void OnTickNotify(int nKind, const void* pRecord, BOOL bFull);
  BOOL IsDetailSeriesNotify(CStockKey* pKey, int nKind, const void* pRecord);
  BOOL IsQuoteSeriesNotify(CStockKey* pKey, int nKind, const void* pRecord);
  void Repaint();
  void LayoutMarketControls();
  void LoadMarketSettings();
  void ApplyRadioFont();
  void LoadButtonImages();
  void ChooseMarketByExchange(CStockKey* pKey);
  CRect GetScrollBarRect(CDC* pDC);
  int MarketSeries(CStockKey* pKey, int nMarket);
  int StatFieldOfSeries(CStockKey* pKey, int nSeries, int nField, BOOL bFirst);
  int CombineStat(int nField, const std::function<int(int)>& base);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnNoUpDownCommand();
  afx_msg void OnMarket1() { OnMarketCommand(0); }
  afx_msg void OnMarket2() { OnMarketCommand(1); }
  afx_msg void OnMarket3() { OnMarketCommand(2); }
  afx_msg void OnMarket4() { OnMarketCommand(3); }
  afx_msg void OnMarket5() { OnMarketCommand(4); }
  afx_msg void OnMarket6() { OnMarketCommand(5); }
  void OnMarketCommand(int k);
  DECLARE_MESSAGE_MAP()

  int m_anPlain[5] = {};
  int m_anBar[6] = {};
  int m_an27[6] = {};
  int m_nBidTotal = 0, m_nAskTotal = 0;
  CTickPriceLevelArray m_bidLevels, m_askLevels;
  CTickBrokerRow m_bidRows[kMaxBrokerRows], m_askRows[kMaxBrokerRows];
  CHKQueueBook m_book;
  int m_nBidRows = 0, m_nAskRows = 0;
  CUIntArray m_bidLevelRows, m_askLevelRows, m_levelRows;
  CFlatScrollbar m_wndScrollBar;
  CArray<int, int> m_sideVolumes;
  BOOL m_bScrollInUse = FALSE;
  CButton m_radioNoLimits, m_radioWithLimits;
  CZephTwoStateBtn m_btnMarket[6];
  BOOL m_bButtonsMade = FALSE;
  int m_nVariant = 1;
  int m_nBAMarket = 1;
  BOOL m_bNoUpDown = FALSE;
  CRect m_rcTitle, m_rcTitleBack;
  CBrush m_brBack;
  CString m_strDroppedFor;  // the symbol whose broker entries past the rows were logged
};
