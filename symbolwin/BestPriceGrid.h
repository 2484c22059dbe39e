#pragma once
// The best-price grid that the best bid/ask window and the quote table draw:
// a heading row (the side totals 106/107 and the bid and ask captions) over
// the book's levels, in six columns with volume bars (bid volume, bar, bid
// price, ask price, bar, ask volume) when the area holds two bars of 50
// pixels and the levels carry volume, else in four columns without bars.
#include <functional>
#include <vector>

#include "TickChildWnd.h"

struct CBestPriceGridLayout {
  int anWidth[6] = {0, 0, 0, 0, 0, 0};  // six columns; the compact form uses 0, 2, 3, 5
  int nGap = 5;
  BOOL bBars = FALSE;
  BOOL bTrendArrows = FALSE;  // the heading's captions with the book's trend (field 12) beside them
};

// Where a window's grid differs from the quote table's: its own cell texts
// (display text and colour number; empty: FormatCell), its row height over
// the taller role's character height plus one, texts that cannot fit their
// cell emptied, emerging stocks' (type 12) bars twice the price width.
struct CBestPriceGridRules {
  std::function<CString(int nField, int* pColour)> cellText;
  int nRowExtra = 2;
  BOOL bEmptyUnfit = FALSE;
  BOOL bEmergingBars = FALSE;
};

class CBestPriceGrid {
 public:
  static constexpr int kMinBar = 50;
  // Measures and fits the columns for an area nWidth wide.
  static CBestPriceGridLayout Fit(CTickChildWnd* pWnd, CDC* pDC, CStockKey* pKey, int nLevels, int nWidth);
  // Draws the heading and nLevels levels (1-5) from rc's top; a row past the
  // area's bottom is not drawn. Every value cell goes into hits. Returns the
  // rows drawn.
  static int Draw(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                  std::vector<CQuoteHitArea>& hits);
  // Fit and Draw by a window's own rules.
  static CBestPriceGridLayout FitWith(CTickChildWnd* pWnd, CDC* pDC, CStockKey* pKey, int nLevels, int nWidth,
                                      const CBestPriceGridRules& rules);
  static int DrawWith(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                      std::vector<CQuoteHitArea>& hits, const CBestPriceGridRules& rules);
  // The same with columns fitted beforehand (a window that measures on data changes).
  static int Draw(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                  const CBestPriceGridLayout& l, std::vector<CQuoteHitArea>& hits);
  static int DrawWith(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, CStockKey* pKey, int nLevels,
                      const CBestPriceGridLayout& l, std::vector<CQuoteHitArea>& hits,
                      const CBestPriceGridRules& rules);
  // The levels the grid shows for the symbol: 5, those of a depth symbol's
  // record 8, 0 for the kinds without a book.
  static int LevelCount(CStockKey* pKey);
  // The trend arrow of the heading: 1 up (field 12 '2'), -1 down ('1'), 0 none (type 12 has none).
  static int TrendArrow(CStockKey* pKey);
  // The largest level volume (fields 22-26 and 32-36); 0 without any.
  static int MaxLevelVolume(CStockKey* pKey, int nLevels);
  // A cell's text and colour number: prices against the reference with the
  // limit boxes (347/348), volumes, and the totals as "(n)".
  static CString FormatCell(CStockKey* pKey, int nField, int* pColour);
  // A level price shown as a word: "--" (27) without a price, the market
  // price (21) for 999999999; FALSE for a price shown as its number.
  static BOOL PriceWord(int nValue, CString& strText, int& nColour);
};
