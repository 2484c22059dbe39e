#pragma once
// One cell of the multi-chart grid: a symbol's minute price line on the
// grid's shared percentage scale, its trading periods as the time axis, and
// its title. The grid owns the cells and hands each its quote key.
#include <afxwin.h>

#include <vector>

class CStockKey;
class IColorScheme;

class CMultiChartCell {
 public:
  // Colours and fonts one paint shares across the cells.
  struct Style {
    COLORREF back = RGB(0, 0, 0), frame = RGB(96, 96, 96), level = RGB(64, 64, 64);
    COLORREF line = RGB(255, 255, 0), mark = RGB(0, 160, 255), up = RGB(255, 64, 64), down = RGB(0, 200, 0);
    COLORREF flat = RGB(224, 224, 224), volume = RGB(128, 96, 0), plot = RGB(0, 0, 0);
    COLORREF axis = RGB(160, 160, 160), notice = RGB(255, 255, 255);
    CFont* pText = nullptr;
    CFont* pDigit = nullptr;
    // The title's item and mark colours come from the scheme; without one
    // they fall back to the colours above.
    IColorScheme* pScheme = nullptr;
    int nFontSize = 0;  // the settings' font size (0: none)
    BOOL bShowID = FALSE;
    BOOL bDisplayMode2 = FALSE;
    COLORREF Color(int nNumber, COLORREF clrDefault) const;
  };

  // Forgets ranges, periods and title; keeps the rectangle when bKeepLayout.
  // The scheme colours what a paint's style leaves without one.
  void Reset(IColorScheme* pScheme, BOOL bKeepLayout);
  void Reset(BOOL bKeepLayout) { Reset(m_pScheme, bKeepLayout); }
  IColorScheme* GetColorScheme() const { return m_pScheme; }
  void SetHorizontal(int nLeft, int nRight) { m_rc.left = nLeft, m_rc.right = nRight; }
  void SetVertical(int nTop, int nBottom) { m_rc.top = nTop, m_rc.bottom = nBottom; }
  void SetCellX(int nLeft, int nRight) { SetHorizontal(nLeft, nRight); }
  void SetCellY(int nTop, int nBottom) { SetVertical(nTop, nBottom); }
  const CRect& GetRect() const { return m_rc; }
  const CRect& GetCellRect() const { return m_rc; }
  BOOL HitTestCell(int x, int y) const { return m_rc.PtInRect(CPoint(x, y)); }
  BOOL PtInCell(int x, int y) const { return HitTestCell(x, y); }
  void SetLineWidth(int nWidth);
  int GetLineWidth() const { return m_nLineWidth; }
  int GetMarkLineWidth() const { return m_nMarkWidth; }
  void SetStatusIcon(BOOL bOn) { m_bStatus = bOn != FALSE; }
  void SetIconFlag(BOOL bOn) { SetStatusIcon(bOn); }
  // The cell's rectangles from its cell rectangle: the plot inset by half
  // "00:00" on the left so an hour label at the open fits; a cell too low for
  // a title and two labels keeps only the plot. FALSE for an empty cell.
  BOOL Layout(CDC* pDC, CFont* pDigit, int nTitleHeight, BOOL bVolume);
  const CRect& GetPlotRect() const { return m_rcPlot; }
  const CRect& GetChartRect() const { return m_rcPlot; }
  const CRect& GetVolumeRect() const { return m_rcVolume; }
  const CRect& GetTimeAxisRect() const { return m_rcAxis; }
  const CRect& GetAxisRect() const { return m_rcAxis; }
  // The title-high square left of the title; empty without the status flag.
  CRect GetStatusIconRect() const { return m_bStatus ? m_rcStatus : CRect(); }
  CRect GetIconRect() const { return GetStatusIconRect(); }
  void GetTitleRects(CRect* pTitle, CRect* pSecond) const { *pTitle = m_rcTitle, *pSecond = m_rcTitle2; }
  // The title, joined with the second title line when bBoth.
  CRect GetTitleArea(BOOL bBoth) const;

  // The square after the title's change text where the symbol's alert icon
  // goes, as the last Draw placed it; empty when it did not fit or without a key.
  const CRect& GetAlertIconRect() const { return m_rcAlert; }

  // Seconds of the day; a close of 0 leaves the period unset.
  void SetTradingPeriods(int nDate0, int nOpen0, int nClose0, int nDate1, int nOpen1, int nClose1);
  // Period 0 or 1: date, open and close (seconds of the day); zeros for another index.
  void GetTradingPeriod(int nIndex, int* pDate, int* pOpen, int* pClose) const {
    const Period p = nIndex == 0 || nIndex == 1 ? m_period[nIndex] : Period();
    *pDate = p.date, *pOpen = p.open, *pClose = p.close;
  }
  void SetSessions(int nID0, int nStart0, int nEnd0, int nID1, int nStart1, int nEnd1) {
    SetTradingPeriods(nID0, nStart0, nEnd0, nID1, nStart1, nEnd1);
  }
  void GetSession(int nIndex, int* pID, int* pStart, int* pEnd) const { GetTradingPeriod(nIndex, pID, pStart, pEnd); }
  // Whether a non-empty period of that date meets the span nFrom-nTo (its
  // ends count); an empty span meets none.
  BOOL HasSession(int nID, int nFrom, int nTo) const;
  // Whether one of this cell's periods shares the date and time of another cell's.
  BOOL PeriodOverlaps(const CMultiChartCell& other) const;
  // The highest and lowest minute price (tick list 50); FALSE without minutes
  // or a reference price. *pChanged: the stored range moved.
  BOOL ComputeRange(CStockKey* pKey, BOOL* pChanged = nullptr);
  // Quote field 6 when positive, else the first priced minute; 0x80000000 when none.
  static int GetReferencePrice(CStockKey* pKey);
  // Widens the stored range by the newest minute only (an empty range starts
  // there); FALSE when that minute has no price. The range narrows only in
  // ComputeRange.
  BOOL ExtendRange(CStockKey* pKey);
  BOOL UpdateRange(CStockKey* pKey) { return ExtendRange(pKey); }
  BOOL HasRange() const { return m_bRange; }
  // The stored range against the reference price, in hundredths of a percent.
  BOOL GetPercentRange(CStockKey* pKey, double* pHigh, double* pLow) const;
  BOOL ComputePercentRange(CStockKey* pKey, double* pHigh, double* pLow) const {
    return GetPercentRange(pKey, pHigh, pLow);
  }
  // The prices at the shared scale's top and bottom (hundredths of a percent
  // around nRef), each widened half a unit outward; both nRef and FALSE
  // without a positive reference.
  static BOOL PriceBounds(int nRef, double dTop, double dBottom, double* pUpper, double* pLower);
  void ClearRange() { m_bRange = false; }

  // The title's compaction the title's width needs, stored: 0 all three
  // items on the title line, 1 the price only, 2 none (the others go to the
  // second line). nFontSize: the settings' (the change marker's size).
  int MeasureTitle(CDC* pDC, CStockKey* pKey, BOOL bShowID, CFont* pText, int nFontSize = 0);
  int ComputeTitleFit(CDC* pDC, CStockKey* pKey, BOOL bShowID, CFont* pText, int nFontSize = 0) {
    return MeasureTitle(pDC, pKey, bShowID, pText, nFontSize);
  }
  int GetTitleMode() const { return m_nTitleMode; }
  int GetTitleFit() const { return m_nTitleMode; }
  void ClearTitleFit() { m_nTitleMode = 0; }
  int GetMaxVolume() const { return m_nMaxVolume; }
  // Volume buckets: one per minute (time rounded down), volumes of one
  // minute summed; entries without a time or volume are left out.
  BOOL BuildMinuteVolumes(CStockKey* pKey);
  // Raises the largest volume to the largest bucket (it never shrinks here).
  void ComputeMaxVolume();
  // The volume scale's top from the largest volume; TRUE when it changed.
  BOOL ComputeVolumeScale();
  BOOL ComputeVolScale() { return ComputeVolumeScale(); }
  void ClearVolumes();
  int GetVolumeTop() const { return m_nVolumeTop; }
  int GetBucketCount() const { return static_cast<int>(m_bucketVolume.size()); }
  // 6 for nothing, else 1.2 x the largest (v + 1 below 5), always above it.
  static int VolumeScaleTop(int nMaxVolume);
  // y of a volume in the rectangle on a scale topped at nScale: the bottom
  // row for 0 or no scale, never above the top.
  static int VolumeToY(int nVolume, const CRect& rc, int nScale);
  // x of a time of day (seconds) on the cell's time axis; the left edge without periods.
  int TimeToX(int nSeconds, const CRect& rcPlot) const;
  // The time of day (seconds) at column x: the first period's open left of
  // the axis, the last period's close right of it; 0 without periods.
  int XToTime(int x, const CRect& rcPlot) const;
  // y of a change ratio (hundredths of %) on the shared scale, clamped to the
  // plot; the plot's top for an empty scale.
  static int RatioToY(double dRatio, double dTop, double dBottom, const CRect& rcPlot);
  int ValueToY(double dValue, double dTop, double dBottom) const { return RatioToY(dValue, dTop, dBottom, m_rcPlot); }
  // The value at y of the plot (y clamped to it); 0 and FALSE for an empty scale or plot.
  BOOL YToValue(int y, double dTop, double dBottom, double* pValue) const;

  // The symbol shows only the exchange's final data of the day.
  static BOOL IsEndOfDay(CStockKey* pKey);
  // The plot's ground, drawn before the grid's level lines.
  void DrawBackground(CDC* pDC, const Style& style) const;
  void FillChartBackground(CDC* pDC, const Style& style) const { DrawBackground(pDC, style); }
  // A dotted level line across the plot at y.
  void DrawLevelLine(CDC* pDC, int y, const Style& style) const;
  void DrawHGridLine(CDC* pDC, int y, const Style& style) const { DrawLevelLine(pDC, y, style); }
  void DrawFrame(CDC* pDC, const Style& style) const;
  // Hour labels under the plot with a tick and a dotted line for each hour
  // of the trading periods.
  void DrawTimeAxis(CDC* pDC, const Style& style) const;
  void DrawVolumes(CDC* pDC, const Style& style) const;
  void DrawVolumeBars(CDC* pDC, const Style& style) const { DrawVolumes(pDC, style); }
  // The mark's minute line over this cell's time axis (pCell the cell's key).
  void DrawMarkLine(CDC* pDC, CStockKey* pMark, CStockKey* pCell, double dTop, double dBottom,
                    const Style& style) const;
  void DrawBenchmarkLine(CDC* pDC, CStockKey* pMark, CStockKey* pCell, double dTop, double dBottom,
                         const Style& style) const {
    DrawMarkLine(pDC, pMark, pCell, dTop, dBottom, style);
  }
  // The mark's first minute drawn over this cell: 0, but a mark of symbol
  // type 13 with a second trading time over a cell symbol without one
  // starts after the newest minute later than its first trading time's
  // start (the evening part of its night session, whose times of day lie
  // after the cell's day); the minute count when fewer than two are left.
  int MarkLineStart(CStockKey* pMark, CStockKey* pCell) const;
  // The minute line; an end-of-day symbol gets its notice instead.
  void DrawPriceLine(CDC* pDC, CStockKey* pKey, double dTop, double dBottom, const Style& style) const;
  // The symbol text, the alert icon's box after it and the price, change and
  // change ratio with their marks. Items on the title line draw in the first
  // pass (bFirstPass), those on the second line, over the plot's top, in the
  // second.
  void DrawTitle(CDC* pDC, CStockKey* pKey, int nTitleMode, const CRect& rcPaint, BOOL bFirstPass,
                 const Style& style) const;
  void DrawTitleNoKey(CDC* pDC, const CString& strID, int nTitleMode, const CRect& rcPaint, BOOL bFirstPass,
                      const Style& style) const;
  void DrawTitleText(CDC* pDC, const CString& strID, int nTitleMode, const CRect& rcPaint, BOOL bFirstPass,
                     const Style& style) const {
    DrawTitleNoKey(pDC, strID, nTitleMode, rcPaint, bFirstPass, style);
  }
  void SetTitleHover(BOOL bHover) { m_bHover = bHover != FALSE; }

  // Repaint strips after a new minute: the newest line segment (with 2
  // pixels either side for the pen, or without), the newest volume
  // bucket's, the mark's newest segment; full plot height. FALSE without them.
  BOOL GetLastColumnRect(CStockKey* pKey, CRect* pOut) const;
  BOOL GetLastSegmentRect(CStockKey* pKey, CRect* pOut) const;
  BOOL GetLastVolumeRect(CRect* pOut) const;
  BOOL GetMarkSegmentRect(CStockKey* pMark, double dTop, double dBottom, CRect* pOut) const;

  // Whether the key's line, as Draw draws it, passes through the rectangle
  // (the line's width counts); a mark's over pCell as DrawMarkLine draws it.
  BOOL HitTestLine(CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot, const CRect& rcHit,
                   BOOL bMark, CStockKey* pCell = nullptr) const;

  // The minute (list 50 index) drawn at column x: the first valid one left of
  // the drawn span, the last right of it, inside it the first at or after x; -1 without minutes.
  int FindMinuteAtX(CStockKey* pKey, const CRect& rcPlot, int x) const;
  BOOL TickAtX(CStockKey* pKey, const CRect& rcPlot, int x, int* pIndex) const;
  // The priced minute whose column is x, else the nearer of those either
  // side (the later on a tie); FALSE without minutes.
  BOOL NearestTickAtX(CStockKey* pKey, const CRect& rcPlot, int x, int* pIndex) const;
  // The plot's strip from the x of the first to the x of the last priced
  // minute, with their list 50 indices (-1 without); empty without minutes.
  // nPage: the cell's index on the grid's page, as the tool areas count; the
  // span does not depend on it.
  CRect GetDataSpan(const CRect& rcPlot, CStockKey* pKey, int nPage, int* pFirst, int* pLast) const;
  CRect GetDrawnRange(const CRect& rcPlot, CStockKey* pKey, int* pFirst, int* pLast) const {
    return GetDataSpan(rcPlot, pKey, 0, pFirst, pLast);
  }

  // The title texts: the code or name, and the change ratio ("+1.25%").
  static CString TitleName(CStockKey* pKey, BOOL bShowID);
  static CString ChangeText(CStockKey* pKey, int* pSign);

 private:
  struct Period {
    int date = 0, open = 0, close = 0;
  };
  // Calls fn(x, y) for each point of the key's minute line, in time order:
  // the reference price at period 0's open, then each priced minute. A mark
  // (bMark) maps its prices through the price range the scale gives around
  // its own reference, the cell's own line through its change ratios.
  // Only the points of list entries nFrom to nTo (bLead: with the
  // reference point before the first).
  template <typename F>
  void ForEachLinePoint(CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot, BOOL bMark, F fn,
                        int nFrom = 0, int nTo = -1, bool bLead = true) const;
  // The first list entry from nLo on whose point stands at or after the
  // time; the count when none. The entries from nLo on are in time order.
  static int FirstEntryFrom(CStockKey* pKey, int nSeconds, int nLo = 0);
  void DrawSeries(CDC* pDC, CStockKey* pKey, double dTop, double dBottom, const CRect& rcPlot, BOOL bMark,
                  COLORREF clr, int nWidth, int nFrom = 0) const;
  int TotalSeconds() const;
  // The x at which a list entry's point stands.
  int EntryX(CStockKey* pKey, int nIndex, const CRect& rcPlot) const;
  // The x of the newest point of the key's line and of the distinct column before it.
  BOOL LastColumns(CStockKey* pKey, int* pPrev, int* pLast) const;
  struct TitleItem;
  // An item's text, colours and marks as drawn on a line nLineHeight high.
  static TitleItem MeasureItem(CDC* pDC, CStockKey* pKey, int nCode, int nLineHeight, const Style& style);
  // One title item from x on; the x after it, or -1 when it did not fit.
  int DrawTitleItem(CDC* pDC, CStockKey* pKey, int nCode, int x, const CRect& rcLine, const Style& style) const;
  // The style with the cell's scheme where the paint gives none.
  Style WithScheme(const Style& style) const;

  CRect m_rc;
  CRect m_rcStatus, m_rcTitle, m_rcTitle2, m_rcAxis, m_rcPlot, m_rcVolume;
  bool m_bHover = false;
  Period m_period[2];
  int m_nHigh = 0, m_nLow = 0;
  int m_nMaxVolume = 0;
  int m_nVolumeTop = 0;
  std::vector<int> m_bucketTime, m_bucketVolume;
  bool m_bRange = false;
  bool m_bStatus = false;
  mutable CRect m_rcAlert;
  int m_nLineWidth = 2, m_nMarkWidth = 1;
  int m_nTitleMode = 0;
  IColorScheme* m_pScheme = nullptr;  // borrowed: the frame's
};
