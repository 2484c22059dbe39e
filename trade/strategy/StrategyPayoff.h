#pragma once
// The payoff model of the strategy analysis: one line per leg and the total,
// priced by the trading library's option engine over a grid of the
// underlying's prices (profit and loss and five sensitivities per point),
// with the value ranges the chart scales by and the figures the summary shows.
#include <afxwin.h>

#include <vector>

#include "OptionCalcEng.h"
#include "Order.h"

// One grid point of a line: its index and price, the profit or loss, the
// five sensitivities, and where the chart drew it for each of the six series.
struct CPayoffPoint {
  int nIndex = 0;
  int nPrice = 0;
  double dPL = 0;
  double dGreek[5] = {};
  POINT pt[6] = {};
  double Value(int nSeries) const { return nSeries <= 0 ? dPL : dGreek[nSeries - 1]; }
};

class CPayoffLine {
 public:
  CPayoffLine(COrder* pLeg, int nWidth, COLORREF clr) : m_pLeg(pLeg), m_nWidth(nWidth), m_clr(clr) {}
  CPayoffLine(const CPayoffLine&) = delete;
  CPayoffLine& operator=(const CPayoffLine&) = delete;
  ~CPayoffLine() { RemoveAllPoints(); }
  void RemoveAllPoints();

  COrder* m_pLeg;  // none for the total
  int m_nWidth;
  COLORREF m_clr;
  std::vector<CPayoffPoint*> m_points;
};

class CStrategyPayoff {
 public:
  // The leg lines' palette (Windows colour values).
  static constexpr int kPaletteSize = 30;
  static const COLORREF kPalette[kPaletteSize];
  // The next leg colour: the first unused one in palette order, else the
  // first of the least used; its use is counted for the program's life.
  static COLORREF NextLegColor();
  static void ResetPaletteUse();  // for tests

  CStrategyPayoff();
  CStrategyPayoff(const CStrategyPayoff&) = delete;
  CStrategyPayoff& operator=(const CStrategyPayoff&) = delete;
  ~CStrategyPayoff();

  // Leg lines, in the order the legs came.
  CPayoffLine* AddLine(COrder* pLeg);
  BOOL RemoveLine(COrder* pLeg);
  int FindLine(const COrder* pLeg) const;  // -1 when the leg has no line
  int GetLegCount() const { return static_cast<int>(m_lines.size()); }
  // Refills the engine record of leg i from its order and contract.
  void FillItem(int i);
  // Sets leg i's price: the reference price of a market-priced leg, else its price.
  void SetItemPrice(int i);
  // Market-priced legs of the id take the price.
  void SetMarketPrice(LPCSTR lpszID, double dPrice);
  // The smallest remaining days of the legs (0 without legs).
  int GetMinRemainDays() const;

  // Drops every line's points, the figures and the price list.
  void ClearResults();
  // Prices the legs at the underlying's price P with the pricing volatility
  // V (percent) and the spreading one Q (a fraction) over the range factor;
  // FALSE (results cleared) when the engine answers nothing.
  BOOL Calculate(double dPrice, double dVola, double dVola2, double dRange);

  // The line a choice names: leg k for k + 2, else the total.
  const CPayoffLine* GetChosenLine() const;
  // The total's sensitivity k (0-4) at the current index, and the legs'
  // money-weighted positive over negative first sensitivity; FALSE when
  // either side is 0 (shown "--").
  double GetCurrentGreek(int k) const { return m_dGreekNow[k]; }
  BOOL GetDeltaRatio(double& dRatio) const;

  std::vector<CPayoffLine*> m_lines;
  int m_nStep = 1;
  BOOL m_bEngineFlag = TRUE;
  std::vector<OptionCalcEng::Item> m_items;
  CPayoffLine m_total;
  double m_dRange[6][2] = {};  // minimum and maximum of each series
  int m_nGridStart = 0, m_nGridEnd = 0;
  double m_dFigure[7] = {};
  std::vector<double> m_prices;
  int m_nDays = 0;          // 0 or less: the legs' smallest remaining days
  int m_nLineChoice = 0;    // 0 all, 1 the total, k + 2 leg k
  int m_nSeriesChoice = 0;  // 0 profit/loss, 1-5 a sensitivity
  CString m_strUnderlyingID;
  int m_nCurrentIndex = -1;  // the grid point nearest the price

 private:
  double m_dGreekNow[5] = {};
  double m_dDeltaPos = 0, m_dDeltaNeg = 0;
};
