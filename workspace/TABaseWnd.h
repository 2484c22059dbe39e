#pragma once
#include <LumoApp.h>
// The base of every chart window the K-chart pane hosts. The pane creates the
// derived class of its main chart type by run-time class name and drives it
// only through these virtual operations; each has a harmless default. The
// window owns itself: PostNcDestroy deletes the object, so whoever drops a
// chart calls DestroyWindow and never deletes it.
#include "ToolPaneBase.h"

class COleSafeArray;

class CKChartModeData;
class CKChartPaneWnd;
class CStockKey;

class CTABaseWnd : public CToolPaneBase {
  DECLARE_DYNCREATE(CTABaseWnd)

 public:
  CTABaseWnd() = default;

  virtual void ApplySettings() { m_bSettingsApplied = true; }
  // 1124 after the pane's key saw it; accepted is the key's answer.
  virtual void OnQuoteNotify(int /*nKind*/, const void* /*pRecord*/, int /*nAccepted*/) {}
  virtual void OnSymbolChanged() {}
  virtual void OnSymbolListChanged() {}
  // 1541: the key's buffers were reloaded.
  virtual void Refresh() {}
  // 1134 with wParam 0; code is the record's first field.
  virtual void OnServerNotify(int /*nCode*/) {}
  virtual void Recalc() {}
  // The settings' title line was switched on or off.
  virtual void OnTitleToggled() {}
  virtual void OnFreqChanged() {}
  virtual void OnIndicatorsChanged() {}
  // A settings sheet applied new settings (pOld is a copy of what was there).
  virtual void OnModeDataChanged(CKChartModeData* /*pOld*/, CKChartModeData* /*pNew*/, int /*nChanged*/) {}
  virtual void HandleHScroll(UINT /*nCode*/, UINT /*nPos*/, CScrollBar* /*pBar*/) {}
  virtual void HandleVScroll(UINT /*nCode*/, UINT /*nPos*/, CScrollBar* /*pBar*/) {}
  // F9: the active chart pane maximized, or back to normal.
  virtual void ToggleMaximizePane() {}
  // Enter or Space: the next (or previous) chart pane becomes the active one.
  virtual void CycleActivePane(bool /*bForward*/) {}
  virtual bool HandleKeyDown(UINT /*nKey*/, UINT /*nRepeat*/, UINT /*nFlags*/) { return false; }
  // A typed character the chart keeps for itself (the pane does not open its
  // symbol box on it); a chart that does not say otherwise keeps them all.
  virtual BOOL IsChartKeyMessage(const MSG* /*pMsg*/) { return TRUE; }
  // A typed space: the one character the K chart and the special charts keep.
  static BOOL IsTypedSpace(const MSG* pMsg) { return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' '; }
  // The settings' font size, then up to four steps smaller.
  void FitToolFont(CFontSet* pFonts) override;
  // The zoom commands 8552-8554; 1 when the zoom changed.
  virtual int HandleZoomCommand(UINT /*nID*/) { return 0; }
  // The pane's inspector (value read-out) was switched on or off.
  virtual void ShowInspector(bool /*bShow*/) {}
  virtual void Redraw() {
    if (m_hWnd) Invalidate(TRUE);
  }
  virtual BOOL UsesVScrollBar() { return TRUE; }
  virtual void PrintTo(CDC* /*pDC*/, int /*nPrinting*/) {}
  // The layout information recomputed (nFlag 1: the ranges start afresh);
  // *pOut set to 1 when a pane's value range changed. FALSE when it could not be.
  virtual BOOL CalcKChartInfo(int /*nFlag*/, int* /*pOut*/) { return TRUE; }
  // The pane's rectangle of chart pane nIndex (0 main); out keeps what it held.
  virtual void GetPaneRect(int /*nIndex*/, RECT* /*pOut*/) {}
  // The pane bound its key or took a quote: the last bar is brought up to date.
  virtual BOOL IsDataCurrent(CStockKey* /*pKey*/) { return TRUE; }
  // A mouse move the chart handled, after the symbol-alert icon saw it.
  virtual void OnMouseMoveHook(int /*x*/, int /*y*/) {}
  virtual void ScrollBars(int /*nCount*/) {}
  // Ticks that came while the pane was hidden.
  virtual void UpdateTick() {}
  virtual void OnPaneShown(bool /*bShown*/) {}
  virtual void InvalidateTitle() {}
  // The bars of the view for the spreadsheet link: the symbol, a two-dimensional
  // array of text cells (a header row, then one row per bar) and its row and
  // column counts. FALSE when the chart has nothing to export.
  virtual BOOL GetExportData(CString* /*pID*/, COleSafeArray* /*pArray*/, int* /*pRows*/, int* /*pCols*/) {
    return FALSE;
  }
  // Draws the notice of a symbol that cannot be charted at this frequency;
  // TRUE when drawn (the chart then draws nothing else).
  virtual BOOL DrawNoDataNotice(CDC* pDC, CRect rcArea);
  virtual BOOL CanShowData();

  // ---- tool slots, answered through the chart's own hit tests and the
  // pane's scroll bar (its position is the first bar shown)
  // The point moved onto the bar of its date among the bars loaded now; TRUE when that bar is shown.
  BOOL ChartToScreenAt(int nArea, CChartPoint* pt, int nFlag, int nFlag2, int nFlag3) override;
  // The anchor's bar: the first bar shown plus the offset (also to *pOut).
  BOOL SlotToBarIndex(int nArea, int* pOffset, CToolAnchor* pAnchor, int* pOut, int nFlag) override;
  // The date of the anchor's bar (to the anchor and *pOut); FALSE when the bar is not drawn.
  BOOL GetBarDateTime(CToolAnchor* pAnchor, int* pOut) override;
  void InvalidateChart(int nFlag, int nFlag2) override;
  CWnd* GetHostWnd() override;
  // -1 without a pane.
  int GetFirstShownBar() const;

  CKChartPaneWnd* GetPaneWnd() const;
  CKChartModeData* GetModeData() const;
  CStockKey* GetStockKey() const;
  // The frequency drawn: day for a missing key or settings, and for a tick
  // frequency with a comparison (4) or three-line-break (6) main chart; the
  // plain form of an adjusted one without adjusted data.
  static int GetEffectiveFreq(CStockKey* pKey, CKChartModeData* pData);
  bool IsSettingsApplied() const { return m_bSettingsApplied; }
  void SetSettingsApplied(bool b) { m_bSettingsApplied = b; }
  CRect GetTitleRect() const { return m_rcTitle; }
  void SetTitleRect(const CRect& rc) { m_rcTitle = rc; }
  // The title of a second symbol (a comparison chart's) and its quote key;
  // none here.
  virtual CRect GetSecondTitleRect() { return CRect(); }
  virtual CStockKey* GetSecondStockKey() { return nullptr; }
  // The high and low price marks found again (before CalcKChartInfo); FALSE when not found.
  virtual BOOL UpdateHighLowInfo() { return TRUE; }
  // The client size a derived chart's OnSize recorded (0, 0 before any).
  CSize GetLastClientSize() const { return m_szLastClient; }
  void SetLastClientSize(int cx, int cy) { m_szLastClient = CSize(cx, cy); }

  // Figure nFigure of the pane's list becomes the selection tool's pick and
  // its menu (25152) opens at the screen point; the chosen command runs
  // here. FALSE (no menu) while another tool than the selection tool is active.
  BOOL TrackFigureMenu(int nFigure, CPoint ptScreen);
  // 25153 and 25154: the picked figure's colours, its line style and width,
  // each in its dialog; OK writes them into the figure.
  afx_msg void OnFigureColors();
  afx_msg void OnFigureLineStyle();
  // A figure being drawn is cancelled and the mouse given back.
  afx_msg void OnCancelMode();
  // The figures are the K-chart pane's record's.
  IToolDataRecord* GetPaneRecord() override;
  // The same when another window takes the mouse from a figure being drawn.
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  // Removes figure nFigure of the pane's list: the page is marked, the other
  // panes on the same drawings are told, the chart repaints.
  BOOL RemoveFigure(int nFigure) override;
  // A key for the selection tool (when it is the active tool): Delete removes
  // the picked figure, a key during a drag ends it; FALSE when it took none.
  BOOL HandleSelectionKey(UINT nKey, UINT nRepeat, UINT nFlags);
  // A stored figure under the click opens its own menu; elsewhere the pane's.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  // The symbol's alert icon the title left room for, as the symbol-alert
  // manager has it: registered for the chart's symbol (the old symbol's
  // withdrawn first), moved with its place, drawn; nothing without the
  // manager or the trade bar whose alerts it opens.
  const SymbolAlertIconItem& GetAlertIcon() const { return m_alertIcon; }
  void DrawSymbolAlertIcon(CDC* pDC, const CRect& rcIcon, BOOL bDraw = TRUE);
  void RemoveSymbolAlertIcon();
  // The same for any one icon the window keeps: the symbol's id and place
  // into the registration; drawn unless bDraw is off. An empty id withdraws it.
  void SyncAlertIcon(CDC* pDC, SymbolAlertIconItem& reg, const CString& strSymbolID, const CRect& rcIcon,
                     BOOL bDraw = TRUE);
  void RemoveAlertIcon(SymbolAlertIconItem& reg);
  // The mouse over the chart (0 a move, 1 a click) for the icon's tip.
  void ReportAlertIconMouse(int nCode, CPoint pt);
  // The symbol's name in the title (GetTitleRect) is a link: underlined while
  // the mouse is over it. Timer 8996 takes the mark away once the cursor has
  // left the window, the name repainted at once.
  enum { kNameHoverTimer = 8996 };
  void TrackNameHover(CPoint pt);
  BOOL IsNameHovered() const { return m_bNameHover; }
  // The hover's underline under the name, in the title text's height.
  void DrawNameHover(CDC* pDC, int nTextHeight, COLORREF clr) const;
  afx_msg void OnTimer(UINT_PTR nIDEvent);

 protected:
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

  bool m_bResetPending = false;  // a reset came while hidden

 private:
  bool m_bSettingsApplied = false;
  CRect m_rcTitle;
  SymbolAlertIconItem m_alertIcon;
  CSize m_szLastClient{0, 0};
  BOOL m_bNameHover = FALSE;
};
