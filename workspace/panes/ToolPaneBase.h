#pragma once
// The base of the chart panes that host drawing tools.
#include <afxwin.h>

class CFontSet;
struct CFigureScene;
class CToolDrawAttr;
class CTool;
struct CToolAnchor;
class CToolMgr;
class IToolDataRecord;

// A point of a chart as the tools keep it: the x position's index, the value
// (a price, or a y pixel in areas without a price scale), the trading date
// (YYYYMMDD; 0 an empty point), the record's index and the value as integers.
struct CChartPoint {
  int nXIndex = 0;
  double dValue = 0;
  int nDate = 0;
  int nTickIndex = 0;
  int anValue[4] = {0, 0, 0, 0};
  bool operator==(const CChartPoint&) const = default;
};

// One line of the data inspector: label, value, the text colour and the
// trend mark ("U" up, "D" down, "N" unchanged, anything else none).
struct InspectLine {
  CString strLabel;
  CString strValue;
  COLORREF clr = 0;
  int nData = 0;  // the chart leaves it alone
  CString strMark;

  static InspectLine Make(const CString& label, const CString& value, COLORREF color, const CString& mark = CString()) {
    InspectLine l;
    l.strLabel = label;
    l.strValue = value;
    l.clr = color;
    l.strMark = mark;
    return l;
  }
};
using InspectRow = InspectLine;

// What a chart tells a tool of one of its areas.
struct CToolAreaInfo {
  CRect rcArea;
  CRect rcData;  // the x range the shown data cover, the area's top and bottom
  int nValid = 0;
  int nFreq = 0;  // the frequency of the area's data: figures are drawn on charts of theirs
};

class CToolPaneBase : public CWnd {
 public:
  CToolPaneBase() = default;
  ~CToolPaneBase() override = default;

  // The record of the pane window hosting this pane; null when the parent is no pane window.
  virtual IToolDataRecord* GetPaneRecord() { return nullptr; }
  // Shortens an area key text to the part saved figures store as their name.
  virtual void TrimAreaKeyText(CString& /*strText*/) {}
  // The key text of a chart area (the figures' area key). Base: FALSE.
  virtual BOOL GetAreaKeyText(int /*nArea*/, CString& /*strOut*/) { return FALSE; }
  // The chart area a key text names. Base: 0.
  virtual int ParseAreaKeyText(LPCSTR /*lpszKey*/, int /*nUnused*/) { return 0; }
  // The manager set on the pane, else the one of the pane window above it; null when neither.
  CToolMgr* GetToolMgr() const;
  void SetToolMgr(CToolMgr* pToolMgr) { m_pToolMgr = pToolMgr; }

  // Whether the pane takes a tool id (base: every drawing tool 1..20).
  virtual BOOL AcceptsTool(int nID) { return nID >= 1 && nID <= 20; }
  // The active tool attached while the pane is active, detached when not
  // (only a tool the pane takes is attached).
  void ActivateTools(BOOL bActive);
  // The data inspector (tool 13) when it is the active tool hosted here; null otherwise.
  CTool* InspectorHere() const;
  // Detaches the active tool from this pane, gives back the mouse and clears the tracking flag.
  void CancelTool();
  // Hands the active tool to this pane.
  void AttachActiveTool();
  // After the active tool changed. Base: nothing.
  virtual void RefreshToolState() {}
  // After the pane's data or view changed: the chart's cursor back on the newest bar. Base: nothing.
  virtual void ResetCursor() {}
  // The tick (of list 1) under a chart cursor of the same pane; lists follow it. Base: nothing.
  virtual void SetCursorTickIndex(int /*nIndex*/) {}
  // TRUE while a drawing tool tracks the mouse here (from its start-tracking
  // answer to its stop-tracking one, a cancel or WM_CANCELMODE).
  virtual BOOL IsToolTracking() { return m_bToolTracking; }
  void SetToolTracking(BOOL b) { m_bToolTracking = b; }
  // The tracking flag alone (what a drawing tool holds here).
  BOOL ToolTracks() const { return m_bToolTracking; }
  // Figures changed: 1543 (the pane's record, this pane) to every window
  // under the top-level frame.
  void NotifyToolsErased();
  enum { WM_TOOLS_ERASED = 1543 };

  // ---- routing to the active tool (charts call these from their handlers)
  // A mouse message: to the active tool while it tracks here or the pane can
  // use it; its answer becomes the capture. TRUE when the tool handled it.
  BOOL RouteMouseToTool(UINT nMsg, UINT nFlags, int x, int y);
  // A key message for the active tool hosted here; space, Enter and
  // Backspace are swallowed while a drawing tool is active.
  BOOL RouteKeyToTool(UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags);
  // The active tool is one that draws or erases figures (not the modify tool or the inspector).
  BOOL IsDrawingToolActive() const;
  // What a chart without figure picking of its own does with a mouse message:
  // while a tool tracks here the message goes to it; a press with a drawing
  // tool active starts a figure where the area stores figures (has a key),
  // one with the selection tool picks a stored figure to drag. TRUE when the
  // tool took it.
  BOOL RouteDrawingMouse(UINT nMsg, UINT nFlags, CPoint point);
  // A tool's answer as capture: 2 takes the mouse, 3 gives it back; TRUE for any handled answer.
  BOOL HandleToolResult(int nCode);
  // WM_CANCELMODE, capture lost or focus gone: the active tool cancels, the mouse goes back.
  void CancelToolMode();
  // Removes the figures of an area under pt (all: every figure; bWholeArea:
  // every figure of the area); the number removed. Other panes showing the
  // same drawings reload.
  int EraseFigures(int nArea, const POINT* pt, BOOL bAll, BOOL bWholeArea);
  // Message 1543: another pane (or none) changed the drawings this pane shows: reload them.
  LRESULT OnToolsChanged(WPARAM wParam, LPARAM lParam);

  // ---- what the tools ask of the chart (the base answers nothing)
  virtual int GetToolPaneFlags() const { return 0; }
  virtual BOOL GetToolRect(RECT* /*pOut*/) { return FALSE; }
  virtual int GetChartAreaCount() { return 0; }
  virtual int GetDefaultArea() { return 0; }
  // The area under a point (-1 none); bNearest: the nearest area for a point outside.
  virtual int HitTestArea(POINT* /*pt*/, CToolAreaInfo* /*pInfo*/, BOOL /*bNearest*/) { return -1; }
  virtual BOOL GetAreaInfo(int /*nArea*/, CToolAreaInfo* /*pInfo*/) { return FALSE; }
  virtual BOOL ScreenToChart(int /*nArea*/, POINT* /*pt*/, CChartPoint* /*pOut*/) { return FALSE; }
  virtual BOOL ChartToScreenEx(int /*nArea*/, POINT* /*pOut*/, CChartPoint* /*pt*/, BOOL /*bClamp*/, BOOL* /*pbBoth*/) {
    return FALSE;
  }
  virtual BOOL ChartToScreen(int /*nArea*/, CChartPoint* /*pt*/, POINT* /*pOut*/) { return FALSE; }
  // A stored point (date, index, value) as a point of the chart now.
  virtual BOOL ResolvePoint(int /*nArea*/, int /*nUnused*/, int /*nDate*/, int /*nIndex*/, double /*dValue*/,
                            CChartPoint* /*pOut*/, BOOL* /*pbBoth*/) {
    return FALSE;
  }
  // An arrow key's move of a point; TRUE when *pTo differs from *pFrom.
  virtual BOOL MovePoint(int /*nArea*/, CChartPoint* /*pFrom*/, CChartPoint* /*pTo*/, int /*dx*/, int /*dy*/,
                         int* /*pNewArea*/, BYTE* /*pMovedDown*/, BYTE* /*pMovedUp*/) {
    return FALSE;
  }
  // The inspector's rows of a point (room for kMaxInspectRows); their count.
  enum { kMaxInspectRows = 172 };
  virtual int GetInspectRows(int /*nArea*/, CChartPoint* /*pt*/, InspectRow* /*pRows*/) { return 0; }
  virtual BOOL IsPointShown(CChartPoint* /*pt*/, int /*nFrequency*/, int /*nArea*/) { return FALSE; }
  // An anchor from a chart point: its bar's date and time, the value, the
  // bar's index in the loaded data. Base: the point's date and time, the bar
  // from its offset.
  virtual BOOL FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor);
  // The bar's high (1), low (2) or close (3) under a chart point, for the
  // tools' price snap keys. Base: FALSE.
  virtual BOOL GetBarPrice(int /*nArea*/, const CChartPoint& /*cp*/, int /*nWhich*/, double* /*pOut*/) { return FALSE; }
  virtual void GetStatusText(int /*nArea*/, CChartPoint* /*pt*/, CString* /*pOut*/) {}
  // The pane must belong to the active page and the tool's flags fit the pane's (id -1: the active tool).
  virtual BOOL CanUseTool(int nID);
  virtual void ShowCursorLabels(int /*nArea*/, const CChartPoint& /*pt*/, BOOL /*bShow*/) {}
  // The pinned-inspector flag again for the inspector's point. Base: cleared.
  virtual void UpdateHasInspectValue(int /*nArea*/, int /*nDate*/, int /*nIndex*/, double /*dValue*/) {
    m_bHasInspectValue = FALSE;
  }
  virtual int GetBarWidth() { return 1; }
  virtual BOOL HasToolData() { return TRUE; }
  virtual BOOL AllowsInspector() { return FALSE; }
  // The colour of the inspector's cross line.
  virtual COLORREF GetCrossLineColor() { return RGB(128, 128, 128); }
  // A value of an area as its axis writes it; FALSE where the pane has no scale.
  virtual BOOL FormatAxisValue(int /*nArea*/, double /*dValue*/, CString* /*pOut*/) { return FALSE; }
  // A drawn figure's anchor moved by the mouse from ptFrom to *pTo (moved
  // back onto the slot where the move is cut); FALSE where the pane moves none.
  virtual BOOL DragAnchor(int /*nArea*/, const CToolAnchor& /*anchor*/, CToolAnchor* /*pOut*/, CPoint /*ptFrom*/,
                          CPoint* /*pTo*/) {
    return FALSE;
  }
  // A whole figure moved by the mouse from ptFrom to *pTo: its first n anchors
  // by one move into pOut[0..n-1], cut for all where one of them is cut.
  // Base: each anchor through DragAnchor, again with the cut move.
  virtual void MoveFigure(int nArea, const CToolAnchor* pFrom, int n, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo);
  // A tool's fonts at the pane's size, made smaller where the tool's text needs it. Base: size 10.
  virtual void FitToolFont(CFontSet* pFonts);
  // A chart point placed against the bars shown now. Base: FALSE.
  virtual BOOL ChartToScreenAt(int /*nArea*/, CChartPoint* /*pt*/, int /*nFlag*/, int /*nFlag2*/, int /*nFlag3*/) {
    return FALSE;
  }
  // An anchor's bar index from a slot offset of the shown bars. Base: FALSE.
  virtual BOOL SlotToBarIndex(int /*nArea*/, int* /*pOffset*/, CToolAnchor* /*pAnchor*/, int* /*pOut*/, int /*nFlag*/) {
    return FALSE;
  }
  // The date and time of an anchor's bar. Base: FALSE.
  virtual BOOL GetBarDateTime(CToolAnchor* /*pAnchor*/, int* /*pOut*/) { return FALSE; }
  // Repaints what the tools drew. Base: nothing.
  virtual void InvalidateChart(int /*nFlag*/, int /*nFlag2*/) {}
  // Figure nFigure of the pane's drawings goes (saved, the pane and the
  // panes sharing the drawings told); FALSE when there is no such figure.
  virtual BOOL RemoveFigure(int nFigure);
  // The window hosting the chart. Base: none.
  virtual CWnd* GetHostWnd() { return nullptr; }
  // A stored figure's anchors as client points (pPts: one per anchor) and
  // the chart it is drawn on; FALSE where the pane does not draw it now
  // (another frequency or area, bars not shown). Base: FALSE.
  virtual BOOL GetFigureScene(const CToolDrawAttr& /*fig*/, CFigureScene* /*pScene*/, POINT* /*pPts*/) {
    return FALSE;
  }

  // A key for the active tool attached here; TRUE when the tool took it.
  BOOL HandleToolKey(UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags);
  // The mouse-move routing: the move goes to the active tool attached here;
  // TRUE when the tool took it, else default processing and FALSE. Charts
  // call it as their base handler.
  BOOL OnMouseMove(UINT nFlags, CPoint point);
  // The attached tool's cursor at the pointer; TRUE when it set one, else
  // default processing.
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  // Sets the attached tool's cursor at the pointer; TRUE when it has one.
  BOOL SetToolCursor();
  // Marks the pane as the drawing tools' target.
  void SetToolTarget(BOOL bTarget) { m_bToolTarget = bTarget; }
  BOOL IsToolTarget() const { return m_bToolTarget; }

  // Whether the tool's flags fit the pane's: an area bit the tool names alone
  // (0x400, 0x1000, 0x2000) must be the pane's, and the pane's low byte all the tool's.
  static BOOL ToolFlagsFit(int nToolFlags, int nPaneFlags);

  // ---- the inspector's point
  BOOL HasInspectValue() const { return m_bHasInspectValue; }
  BOOL SetHasInspectValue(BOOL b) { return m_bHasInspectValue = b; }
  // Hands the inspector tool a point (flag 0: clears it).
  void SetInspectValue(int nFlag, BOOL bAttach, double dValue, int nDate, int nIndex);
  void RefreshInspector(int nFlag, BOOL bAttach);
  // While the inspector is the active tool, its bar paints again (new colours).
  void InvalidateInspectorBar();
  BOOL IsToolDrawSuppressed() const { return m_bToolDrawSuppressed; }
  void SuppressToolDraw(BOOL b) { m_bToolDrawSuppressed = b; }
  // The chart area the active tool works in here; when it has none, the first
  // area the pane gives a record of; -1 without a tool manager or such an area.
  int GetToolAreaIndex();

 private:
  CToolMgr* m_pToolMgr = nullptr;  // borrowed: the chart window's
  BOOL m_bHasInspectValue = FALSE;
  BOOL m_bToolDrawSuppressed = FALSE;
  BOOL m_bToolTarget = FALSE;
  BOOL m_bToolTracking = FALSE;
};
