#pragma once
// CTickQuoteWnd (kind 2): the quote table of the pane's symbol, labelled
// fields in two columns, read from the pane's key at every paint. A double
// click on a value hands its field to the trade pane.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <zephStock.h>

#include "BestPriceGrid.h"
#include "DealerQuoteRow.h"
#include "TickChildWnd.h"

class CZephLog;
class CZephTwoStateBtn;

// A cell's label and value rectangles in the quote table.
struct CCellRect {
  int nCell = 0;
  CRect rcLabel, rcValue;
};

// One entry of the dealer quote list (tick list 9).
struct CDealerQuoteEntry {
  CString strCode;
  double dQuantity = 0;
  int nPrice = static_cast<int>(0x80000000u);
  int nSide = 0;  // 48 ('0') a bid, anything else an ask
};

class CTickQuoteWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickQuoteWnd)

 public:
  static constexpr UINT kMarketButton1 = 1101, kMarketButton2 = 1102;
  CTickQuoteWnd();
  ~CTickQuoteWnd() override;
  // The table's row of a symbol type (15 with sub-type 1 or 2 takes 4's).
  static int GetLayoutRow(int nSymbolType, int nSubType);
  // How the table draws a symbol type: 1, 2 cells only; 3 cells, the bar and
  // lower cells; 4, 5 cells, the bar and the best prices; 6 the depth
  // symbol's; 7 the dealer quotes'; 0 nothing.
  static int GetLayoutType(int nSymbolType, int nSubType);
  // The upper part's cells of a symbol type (the first half down the left column).
  static const std::vector<int>& GetLayoutCells(int nSymbolType, int nSubType = 0);
  // The lower part's cells of the layouts that have them (kind 3).
  static const std::vector<int>& GetLowerCells(int nSymbolType, int nSubType = 0);
  // The label of a cell for a symbol type; empty for a cell without one.
  static CString GetCellLabel(int nCell, int nSymbolType);
  // The value of a cell and its text ("--" when none; empty for a cell the
  // table does not know). Market mode 2 shows an index's figures less
  // those of lists 36 and 37, some from lists 44 and 45.
  // bAltFields reads a trial quote's alternate fields.
  static int GetCellValue(CStockKey* pKey, int nCell, CString* pText, int nMarketMode = 1, BOOL bAltFields = TRUE);
  // A price or volume cell's text, scaled by the volume unit (field 128;
  // 176 for an emerging stock, whose prices take 1).
  static void FormatCellPrice(CStockKey* pKey, int nCell, double dValue, BOOL bFlag, CString* pText);
  // An index's large counts in ten-thousands: 4, 2 or 0 decimals by size; none reads string 39128.
  static CString FormatScaledValue(double dValue);
  // The field of the last entries of lists 36 and 37 (none where a list is
  // empty); FALSE when neither answers.
  static BOOL GetListOffsets(CStockKey* pKey, int nField, int* pFirst, int* pSecond);
  // Symbol types the table draws nothing for but its background.
  static BOOL IsDrawable(int nSymbolType);

  // What this window draws for its key (the static tables by default; the
  // derived tables replace them).
  virtual int GetDrawKind(CStockKey* pKey) {
    return pKey ? GetLayoutType(pKey->GetSymbolType(), pKey->GetSubType()) : 0;
  }
  virtual const std::vector<int>& GetUpperCellsOf(CStockKey* pKey);
  // A depth symbol's upper cells by its record 8: 0 the symbol's row without
  // its quotes, 1 the same with the lower cells as more rows, other values
  // the stock row (with 130 and 186 for the shares' sub-types).
  static void BuildDepthCells(CStockKey* pKey, const std::vector<int>& symbolRow, const std::vector<int>& stockRow,
                              const std::vector<int>& lower, std::vector<int>* pOut);
  virtual const std::vector<int>& GetLowerCellsOf(CStockKey* pKey);
  virtual CString GetLabel(int nCell, int nSymbolType) { return GetCellLabel(nCell, nSymbolType); }
  virtual int GetValue(CStockKey* pKey, int nCell, CString* pText) {
    return GetCellValue(pKey, nCell, pText, m_marketMode);
  }

  int GetPreferredHeight(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  const std::vector<CQuoteHitArea>& GetHitAreas() const { return m_hitAreas; }
  // Whether the point is over a value cell the trade pane would take (its cursor then shows).
  BOOL IsTradeCursorAt(CPoint pt);
  // The item (field) whose drawn rectangle holds the point; FALSE (item 1) when none does.
  BOOL HitTestItem(CPoint pt, int* pItem) const;
  int GetRowHeight(CDC* pDC);
  // The split bar in the row under the cells (the day's sells at the bid
  // against the buys at the ask); empty for a symbol without the row.
  CRect GetRatioBarRect(CDC* pDC, const CRect& rcClient);
  // Fits columns into the available width: the columns wider than the
  // average keep theirs, the others share what is left the same way; with
  // none wider all take the average. At most 6 columns; FALSE for none or more.
  static BOOL FitColumnWidths(int nAvailable, int* pWidths, int nCount);
  // Fits the four upper columns (left labels, left values, right labels,
  // right values) into nWidth with *pGap between them: measured widths that
  // fill it already stay (the table is clipped); a width that holds four of
  // the widest spreads four equal columns with a wider gap; else FitColumnWidths.
  static void FitUpperColumns(int nWidth, int* pWidths, int* pGap);
  // The measured widths of the upper part's four columns (as last laid out).
  const int* GetColumnWidths() const { return m_colWidth; }
  // Measures the columns and works out the cells' rectangles (on symbol, size
  // and font changes), and fits the best-price grid. TRUE when a width or
  // rectangle changed, the whole picture then moving.
  BOOL RecalcLayout();
  // What a data notice moves: the grid's fit and, for the kinds laid out as
  // they draw, the value widths (they only grow; bFresh measures the labels
  // too). TRUE when something moved.
  BOOL RefitForData(BOOL bFresh = FALSE);
  // The cells' rectangles in rc: each label its own text width + 5 wide
  // with the value starting at its edge (bOwnLabels), else the left labels
  // nLeftLabel + 5 wide and the values 5 pixels after the labels; the left
  // values end at the middle less the width of a wide character (nWide),
  // the right labels start nWide after them, the right values end at the right.
  static void LayoutCellRects(const CRect& rc, const std::vector<int>& cells, int nRowHeight, int nWide,
                              int nLeftLabel, BOOL bOwnLabels, const std::function<int(int)>& labelWidth,
                              std::vector<CCellRect>* pOut);
  const std::vector<CCellRect>& GetUpperRects() const { return m_upperRects; }
  const std::vector<CCellRect>& GetLowerRects() const { return m_lowerRects; }
  // The compact grid's two volume columns both take the widest of them and
  // of *pWidest (the widest seen since the last font change), which keeps it.
  static void KeepWidestColumns(int* pFirst, int* pLast, int* pWidest);
  const CBestPriceGridLayout& GetGridLayout() const { return m_gridLayout; }
  // A level of a market-price order (999999999 in a best price).
  static BOOL IsMarketPriceMarker(int nCell, int nValue);

  // The tick list the table has the cache refresh: 5 for the index-like
  // types, 9 (dealer quotes) for 12 and 27, -1 for the others or none.
  static int GetTickListId(CStockKey* pKey);
  // Asks for the dealer names: information set 1 for type 12, 5 for 27.
  static void RequestInfoData(CStockKey* pKey);
  // A depth symbol of exchange 12 whose book prices come as texts.
  static BOOL UsesTextPrices(CStockKey* pKey);
  // The dealer rows of the entries: bids (side '0') and asks in order, 20 of
  // each at most (the rest dropped); the rows' info kind 5 for type 27, else 1.
  static void FillDealerRows(const std::vector<CDealerQuoteEntry>& entries, int nInfoKind, DealerQuoteRow* pBids,
                             int* pBidCount, DealerQuoteRow* pAsks, int* pAskCount);
  // Reloads the dealer rows from tick list 9 (types 12 and 27), names resolved.
  void ReloadDealerQuotes();
  int GetDealerCount(BOOL bAsk) const { return bAsk ? m_askDealerCount : m_bidDealerCount; }
  const DealerQuoteRow& GetDealer(BOOL bAsk, int i) const { return bAsk ? m_askDealers[i] : m_bidDealers[i]; }
  // The ticks of list 28 marked special (field 197 reads string 39146), by field 198.
  void LoadSpecialTicks();
  BOOL HasTickIndex(int nIndex) const { return m_specialTicks.count(nIndex) != 0; }
  static constexpr int kDealerRows = 20;

  // The market mode of an index's volumes (1 or 2), switched by its two buttons.
  int GetMarketMode() const { return m_marketMode; }
  CZephTwoStateBtn* GetMarketButton(int nIndex) const { return nIndex == 0 ? m_btnMarket1.get() : m_btnMarket2.get(); }
  // Whether the symbol's table shows the market buttons (an index in the three-part layout).
  BOOL HasMarketButtons(CStockKey* pKey);
  // Creates both buttons once (the mode from the settings).
  void CreateMarketButtons();
  void PositionMarketButtons(const RECT& rc);
  void ShowMarketButtons(BOOL bShow);
  // The data notifications; another symbol's quote change repaints when the limit prices changed.
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  // The symbol's own notices: the minute bars and dealer rows follow them;
  // TRUE asks for a repaint (never while the page is split: the pane is marked).
  BOOL OnActiveSymbolVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched);
  // Whether a record's symbol id (its first 20 bytes) is the key's id or read id, in any case.
  static BOOL RecordMatches(CStockKey* pKey, const void* pRecord);
  void OnColorChange() override;
  void OnSymbolChange() override;
  void OnFontChange() override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;
  // The buy part's width of a bar; -1 with neither side.
  static int RatioSplit(int nBuy, int nSell, int nWidth);
  // The colour number of a cell's value.
  static int GetCellColor(CStockKey* pKey, int nCell, int nValue, BOOL bAltFields = TRUE);
  // Whether this table reads a trial quote's alternate fields (the extended one does not).
  virtual BOOL UsesAltFields() { return TRUE; }
  // Whether the symbol's table has the bar row, and its lower part's rows.
  BOOL HasBarRow(CStockKey* pKey);
  int GetLowerRowCount(CStockKey* pKey);
  // The levels of the best-price grid under the bar.
  int GetGridLevels(CStockKey* pKey);

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  // The table's ground under its cells: colour 20.
  virtual void FillTableBackground(CDC* pDC, const CRect& rc) { FillBackground(pDC, rc, SchemeColor(20)); }
  // New data repaint the cells, the bar and the levels whose look changed.
  void InvalidateForData() override;
  // Whether the picture is the noted parts on the background (the table's own class).
  BOOL IsPictureOfParts();
  // Draws the cells in two columns of the given measured widths, fitted to the area (laid out as drawn).
  void DrawCells(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<int>& cells, const int* pWidths);
  // How DrawCells fits its four columns (label, value, label, value) into nWidth with *pGap between them.
  virtual void FitCellColumns(int nWidth, int* pWidths, int* pGap) { FitUpperColumns(nWidth, pWidths, pGap); }
  // Draws cells from the rectangles the layout worked out; one outside rcBound is left out.
  void DrawCellRects(CDC* pDC, const CRect& rcBound, CStockKey* pKey, const std::vector<CCellRect>& cells);
  // One cell's label and value; rcBox the part noted for its look.
  void DrawCell(CDC* pDC, CStockKey* pKey, int nCell, const CRect& rcLabel, const CRect& rcValue, const CRect& rcBox);
  // Whether the kind draws from the rectangles RecalcLayout works out (kinds 1 to 5); the
  // others measure and fit their columns as they draw.
  virtual BOOL UsesCellRects(int nKind) { return nKind >= 1 && nKind <= 5; }
  // Column widths of the cells: the label columns in font role 0, the value
  // columns in their font with room for the cell's mark; they only grow until
  // the fonts, the size or the symbol change.
  // bLabels measures the labels too (they change only with the symbol, the
  // fonts or the size); bKeepValues keeps the values for the next paint.
  void MeasureColumns(CDC* pDC, CStockKey* pKey, const std::vector<int>& cells, int* pWidths, BOOL bLabels = TRUE,
                      BOOL bKeepValues = FALSE);
  // The table's log (level 64 for slow steps and unusable notices).
  static CZephLog& GetQuoteLog();
  // The key to lay out for, with the client rectangle; none without a window, key or size.
  CStockKey* GetLayoutKey(CRect* pClient);
  // A cell's value as last measured or noted for the data now (kept), else read now.
  int GetShownValue(CStockKey* pKey, int nCell, CString* pText);
  int StatusMarkWidth(CDC* pDC, int nCell, int nValue);
 public:
  // The market-state mark of the last price (cell 48): a letter ("e", "d",
  // "c", "s", "!", "*", "#") with its colour number, or the tick against
  // field 82 (*pTick 1 up, -1 down, 2 even); FALSE for none.
  static BOOL GetLastPriceMark(CStockKey* pKey, int nValue, CString* pLetter, int* pColour, int* pTick,
                               BOOL bAltFields = TRUE);

 protected:
  // The colour of a cell's value text; *pLimitBack the limit price background (31, 33), else 0.
  COLORREF GetCellTextColor(CDC* pDC, CStockKey* pKey, int nCell, int nValue, int* pLimitBack);
  // The bar row: "bid" label, its share, the split bar, "ask" label, its share.
  struct BarLayout {
    CRect rcLeftLabel, rcLeftText, rcBar, rcRightLabel, rcRightText;
  };
  BarLayout LayoutBar(CDC* pDC, const CRect& rcRow, const CString& strLeft, const CString& strRight);
  CRect GetBarRow(CDC* pDC, const CRect& rcClient);
  void DrawBar(CDC* pDC, const CRect& rcRow, CStockKey* pKey);
  // The two dealer lists under the cells (kind 7): bids left, asks right, each with its total.
  void DrawDealerQuotes(CDC* pDC, const CRect& rc);
  // The row at the top of the lower part that holds the market buttons; empty without them.
  CRect GetButtonRow(CDC* pDC, const CRect& rcClient);
  // Places (or hides) the buttons for the symbol and the window's size.
  void LayoutMarketButtons();
  void LoadMarketBitmaps();
  void SetMarketMode(int nMode);
  // A notice record that cannot be used, at level 64 with the symbol id.
  void LogNotice(const char* pszWhat);
  // An index in market mode 2 reads lists 44 and 45: refreshed.
  void RefreshMarketLists(CStockKey* pKey);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMarketButton1();
  afx_msg void OnMarketButton2();
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  std::vector<CQuoteHitArea> m_hitAreas;
  int m_nLowerLevels = -1;
  int m_colWidth[4] = {0, 0, 0, 0};    // upper part
  int m_lowerWidth[4] = {0, 0, 0, 0};  // the lower part's two-column cells
  BOOL m_widthsDirty = TRUE;           // the next measuring starts from zero
  BOOL m_layoutValid = FALSE;          // the widths were measured for this window's data
  CBestPriceGridLayout m_gridLayout;   // the lower part's grid as last measured
  int m_gridWidth = -1;                // the width it was fitted into
  struct CellValue {
    int nCell, nValue;
    CString strText;
  };
  std::vector<CellValue> m_cellValues;  // the values the last measuring read
  BOOL m_cellValuesValid = FALSE;       // and they are those of the data now
  int m_widestValue = 0;  // the compact grid's widest volume column since the font changed
  std::vector<int> m_depthCells;        // a depth symbol's upper cells
  CString m_depthCellsOf;               // for this symbol
  std::vector<CCellRect> m_upperRects, m_lowerRects;  // kinds 1 to 5, as laid out
  CArray<int, int> m_volumePairs;      // day buy, day sell, rolling buy, rolling sell
  std::unique_ptr<CZephTwoStateBtn> m_btnMarket1, m_btnMarket2;
  DealerQuoteRow m_bidDealers[kDealerRows], m_askDealers[kDealerRows];
  int m_bidDealerCount = 0, m_askDealerCount = 0;
  std::map<int, int> m_specialTicks;
  int m_marketMode = 2;
};
