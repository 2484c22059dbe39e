#pragma once
// The price-volume distribution: how much traded at each price, today
// (tick list 54) or with the history the quote cache keeps (data blocks 1
// and 9), merged into at most the zoom level's bins. CTickPVHWnd owns the
// ranges, the three zoom buttons (7601-7603) and the two frequency buttons
// (7604 today, 7605 with history) in a strip at the right;
// CTickPVHTableWnd (kind 4) lists the ranges highest price first,
// CTickPVHTableWnd1 (kind 21) largest volume first.
#include <FlatScrollbar.h>
#include <ZephIconButton.h>
#include <ZephPVHssion.h>
#include <ZephToolTip.h>
#include <ZephTwoStateBtn.h>

#include "TickChildWnd.h"

class CTickPVHWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickPVHWnd)

 public:
  static constexpr UINT kFewerBins = 7601, kMoreBins = 7602, kAutoBins = 7603, kToday = 7604, kWithHistory = 7605;
  static constexpr UINT kButtonBitmap = 57;

  CTickPVHWnd() = default;
  ~CTickPVHWnd() override = default;

  // The most ranges a zoom level shows (0 automatic: 320).
  static int BinCount(int nZoom);
  // The smallest level 1-6 whose bins hold n ranges; 7 when none does.
  static int FindFittingZoom(int n);
  virtual BOOL IsSupportedSymbol();

  void OnSymbolChange() override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnShowChild(BOOL bShown) override;
  void OnReload() override;

  // ---- the ranges
  BOOL BuildTodayRanges(BOOL bReset);
  // Today's ranges read again; TRUE when they changed.
  BOOL RefreshTodayRanges();
  void BuildHistoryRanges();
  void MergeRanges();
  void ApplyZoom(BOOL bResetZoom);
  // The quote's date and the history's (block 9); FALSE without either.
  BOOL CompareHistoryDate(BOOL& bDiffers);
  BOOL NeedsTodayTicks();
  void OnZoomCommand(UINT nID);
  void OnFreqCommand(UINT nID);

  const CSessionArray& GetDisplayRanges() const { return m_display; }
  const CSessionArray& GetTodayRanges() const { return m_today; }
  const CSessionArray& GetHistoryRanges() const { return m_history; }
  int GetZoom() const { return m_nZoom; }
  int GetFreq() const { return m_nFreq; }
  int GetOrder() const { return m_nOrder; }
  CZephTwoStateBtn& GetFreqButton(int i) { return i == 0 ? m_btnToday : m_btnHistory; }
  // A row's tip: 43660 (a single price) or 43661 (a range) with the volume.
  CString GetRangeTip(const CSession& s);
  CString FormatRangeVolume(double dVolume);

 protected:
  virtual void RecalcLayout();
  virtual void UpdateScrollRange(BOOL bRecentre) { m_bPositioned = TRUE; }
  virtual void OnRangesRebuilt() {}
  void Rebuild(BOOL bResetZoom, BOOL bRecentre);
  void LoadSettings();
  void RequestData(CStockKey* pKey);
  void LogRanges(CStockKey* pKey);
  void UpdateFreqButtons();
  void ClearArrays();
  void Repaint();
  BOOL IsNotifyFor(int nKind, const void* pRecord);
  // The client rectangle less the margins, and less the button strip with bStrip.
  CRect GetContentRect(BOOL bStrip);
  // The strip's controls from the bottom: 7605, 7604, 7603, 7602, 7601, then the scroll bar (rc[5]).
  void GetControlRects(CRect rc[6]);
  void DrawControlsTo(CDC* pDC, int nScale);
  // The closed-market notices; TRUE when the body is not drawn.
  BOOL DrawClosedNotice(CDC* pDC, const CRect& rc);
  void DrawUnsupported(CDC* pDC, const CRect& rc, UINT nKindText);
  // The table's or the chart's own drawing, and the text naming it when the symbol has none.
  virtual void DrawBody(CDC*, const CRect&) {}
  virtual UINT GetKindTextID() const { return 39054; }
  void DrawContent(CDC* pDC, const CRect& rc) override { DrawPVH(pDC, rc); }
  // FALSE when only the closed market's notice was drawn.
  BOOL DrawPVH(CDC* pDC, const CRect& rc);

 public:
  // Only a paint on screen puts the row and bar tips down; printing leaves them.
  void OnDraw(CDC* pDC) override {
    m_bScreenPaint = TRUE;
    PaintBuffered(pDC);
    m_bScreenPaint = FALSE;
  }
  CZephToolTip& GetToolTip() { return m_tip; }
  void DrawTo(CDC* pDC, int nScale) override;

 protected:

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnZoom(UINT nID) { OnZoomCommand(nID); }
  afx_msg void OnFreq(UINT nID) { OnFreqCommand(nID); }
  DECLARE_MESSAGE_MAP()

  CSessionArray m_today, m_history, m_display;
  int m_nLastTick = -1;
  int m_nZoom = 0;
  int m_nFreq = 1;
  int m_nOrder = 1;
  BOOL m_bPositioned = FALSE;
  CZephIconButton m_btnFewer, m_btnMore, m_btnAuto;
  CZephTwoStateBtn m_btnToday, m_btnHistory;
  CZephToolTip m_tip;
  BOOL m_bScreenPaint = FALSE;
  // A tip as it was put down: where, and the range it names.
  struct RangeTip {
    CRect rc;
    int nLower, nUpper;
    double dVolume;
    bool operator==(const RangeTip&) const = default;
  };
  // Brings the tips of tip within pWithin (all without it) to the ranges just
  // drawn there: only those that changed are formatted and put down again.
  void PutRangeTips(CZephToolTip& tip, std::vector<RangeTip>& have, std::vector<RangeTip>&& drawn, const CRect* pWithin);
  CFlatScrollbar m_wndScrollBar;  // the tables' (7606)
  BOOL m_bHasScrollBar = FALSE;
  CString m_strHistoryAsked;  // "symbol/date" the history blocks were asked for
};

class CTickPVHTableWnd : public CTickPVHWnd {
  DECLARE_DYNCREATE(CTickPVHTableWnd)

 public:
  static constexpr int kKind = 4;
  static constexpr UINT kScrollBarID = 7606;

  void OnFontChange() override;
  void OnColorChange() override;

  struct Layout {
    int nPriceW = 0, nVolumeW = 0, nHeaderH = 0, nRowH = 0, nGroups = 1, nGap = 0, nRows = 0;
    BOOL bValid = FALSE;
  };
  Layout CalcTableLayout(CDC* pDC);
  // The range the screen row shows (0 the first row of the first group).
  BOOL GetRowRange(int nRow, CSession& out) const;
  int CalcCentredPos(int nVisible);
  int GetScrollPos() const;
  CFlatScrollbar& GetScrollBar() { return m_wndScrollBar; }

 protected:
  void DrawBody(CDC* pDC, const CRect& rc) override { DrawTable(pDC, rc); }
  virtual void DrawTable(CDC* pDC, const CRect& rcPaint);
  void DrawRow(CDC* pDC, const CSession& s, const CRect& rcPrice, const CRect& rcVolume);
  void UpdateScrollRange(BOOL bRecentre) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  int m_nLastPage = 0;
  std::vector<RangeTip> m_rowTips;
};

class CTickPVHTableWnd1 : public CTickPVHTableWnd {
  DECLARE_DYNCREATE(CTickPVHTableWnd1)

 public:
  static constexpr int kKind = 21;
  CTickPVHTableWnd1() { m_nOrder = 0; }
};

class CTickPVHChartWnd : public CTickPVHWnd {
  DECLARE_DYNCREATE(CTickPVHChartWnd)

 public:
  static constexpr int kKind = 5;
  static constexpr UINT kScrollBarID = 7606;

  // The volume axis' end for the largest range volume.
  static int CalcVolumeScaleMax(double dMaxVolume);
  // The price axis' ends; FALSE without ranges.
  BOOL CalcPriceRange(int& nTop, int& nBottom);
  int GetTopPrice() const { return m_nTopPrice; }
  int GetBottomPrice() const { return m_nBottomPrice; }
  CRect CalcPlotRect(CDC* pDC);
  int PriceToY(const CRect& rcPlot, int nPrice) const;
  int VolumeToX(const CRect& rcPlot, double dVolume, int nMax) const;
  // The volume divisions a plot nWidth wide shows for the axis end; 0 when none fit.
  int CalcVolumeDivisions(CDC* pDC, int nWidth, int nMax);
  // The line of the range holding the last price: its y (-1 when none) as last drawn.
  int GetCurrentLineY() const { return m_nCurrentY; }
  CZephToolTip& GetBarToolTip() { return m_barTip; }

  void OnFontChange() override { InvalidateIfAlive(); }
  void OnColorChange() override;

 protected:
  void DrawBody(CDC* pDC, const CRect& rc) override { DrawChart(pDC, rc); }
  UINT GetKindTextID() const override { return 39055; }
  void DrawChart(CDC* pDC, const CRect& rcPaint);
  void DrawPriceAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcClip);
  void DrawPriceLabel(CDC* pDC, const CRect& rcPlot, const CRect& rcClip, int nPrice, int y);
  void DrawVolumeAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcClip, int nMax, int nDivisions);
  void DrawBars(CDC* pDC, const CRect& rcPlot, int nMax);
  void RecalcLayout() override;
  void OnRangesRebuilt() override;
  CString VolumeText(double dVolume, double* pShown = nullptr);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

  int m_nTopPrice = -1, m_nBottomPrice = -1;
  int m_nCurrentY = -1;
  // One tip per drawn line, put down again only when the lines changed.
  CZephToolTip m_barTip;
  std::vector<RangeTip> m_barTips;
};
