#pragma once
// The three-line-break model: lines (boxes) built from the closes of the
// bars. A line continues the trend when a close goes beyond the last line
// and reverses only when a close breaks the extreme of the last N lines (N
// the settings' TLB value). History bars build the lines; today's bars
// rebuild the lines from the first of them on.
#include <afxwin.h>

#include <vector>

#include "zephStock.h"

class CKChartModeData;
class IColorScheme;

// One line: its first and last bars' dates and times, the ending bar's
// prices, and the values {top, bottom, kind (1 rising, 2 falling)}.
class CTLBLine {
 public:
  CTLBLine(const ZephHistData& bar, std::vector<double> values);
  // Value i; -2147483648.0 past the values.
  double GetValue(int i) const;
  int nStartDate, nEndDate;
  int nStartTradeDate, nEndTradeDate;
  int nStartTime, nEndTime;
  double dVolume;
  int nSequence;
  int nClose, nOpen, nHigh, nLow;
  std::vector<double> values;
};

class CTATLBObj {
 public:
  CTATLBObj() = default;

  // ---- inputs
  void SetModeData(CKChartModeData* pData) { m_pData = pData; }
  CKChartModeData* GetModeData() const { return m_pData; }
  void SetColorScheme(IColorScheme* pScheme) { m_pScheme = pScheme; }
  void SetHistBars(std::vector<ZephHistData> bars) { m_hist = std::move(bars); }
  void SetDecimals(int n) { m_nDecimals = n; }
  void SetInstantBars(std::vector<ZephHistData> bars) { m_instant = std::move(bars); }
  int GetHeldCount() const { return int(m_hist.size() + m_instant.size()); }

  // ---- lines
  // Discards the lines and builds them from the history bars; their number (0: none).
  int BuildLines();
  // Drops the lines that end at or after the first instant bar and builds on from the instant bars.
  int UpdateLinesByInstant();
  // Keeps the lines that end before the first instant bar.
  void TrimLinesForInstant();
  int GetLineCount() const { return int(m_lines.size()); }
  const CTLBLine* GetLine(int i) const { return i >= 0 && i < GetLineCount() ? &m_lines[size_t(i)] : nullptr; }
  // Colour number of line i: 28 rising, 29 falling, 259 kind 3, 21 otherwise.
  int GetLineColorId(int i) const;
  COLORREF GetLineColor(int i) const;
  // The status text of line i (a continuation or a reversal); empty outside the lines.
  CString GetLineStatusText(int i) const;
  // 8 without settings or for a tick frequency on the types 4 and 6; an
  // adjusted frequency without adjusted data falls back by 3.
  int GetEffectiveFreq(CStockKey* pKey) const;

  // ---- drawing: the title bar, the boxes of the newest lines that fit with
  // the price axis at the right, and the lines' end dates under them.
  void Draw(CDC* pDC, const CRect& rcClient, CFont* pFont, LPCSTR lpszSymbol);
  // The first line shown in a chart of nWidth pixels (the newest lines fit).
  int GetFirstVisibleLine(int nWidth) const;
  static constexpr int kSlot = 12;  // pixels a line takes
  COLORREF GetColor(int nId) const;

 private:
  // One bar of the build (steps for a bar after the first line).
  void AddBar(const ZephHistData& bar, int n);

  CKChartModeData* m_pData = nullptr;  // borrowed
  IColorScheme* m_pScheme = nullptr;   // borrowed
  std::vector<ZephHistData> m_hist;
  std::vector<ZephHistData> m_instant;
  std::vector<CTLBLine> m_lines;
  int m_nDecimals = 2;
};
