#pragma once
// What the drawing tools share: the cursor converted to the chart (with a
// cache, the price snap keys and the arrow keys), the cross-hair with its
// value label and status text, the mouse and key state machines of one- and
// two-anchor figures and saving a finished figure into the pane's drawings.
// A tool works on the manager's attached window through CToolPaneBase.
#include <afxwin.h>

#include "ToolMgr.h"
#include "ToolPaneBase.h"

class CBaseTool : public CTool {
 public:
  CBaseTool();

  UINT GetRequiredPaneFlags() const override { return 0x3417; }
  BOOL ResetState() override;
  int OnMouseMsg(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
  int OnKeyMsg(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void Cancel(CWnd* pPane) override;
  BOOL OnSetCursor(CWnd* pPane, UINT nHitTest, UINT nMsg) override;
  void DrawTracking(CWnd* pPane, CDC* pDC, BOOL bErase) override;
  void OnActivate(BOOL bActive) override;
  void OnAttach(CWnd* pPane, BOOL bAttach) override;
  BOOL Redraw() override;
  void EndTracking(CToolPaneBase* pPane, int nFlag, BOOL bAttach) override;
  void SetFigure(CWnd* pPane, const CToolDrawAttr* pFigure) override;

  // A colour number of the pane's scheme as a colour; -1 without a scheme.
  virtual COLORREF GetSchemeColor(CWnd* pPane, int nIndex);
  // TRUE when the pane holds an equal figure already (then it is not saved again).
  virtual BOOL ReplaceExistingFigure(CWnd* /*pPane*/, CToolDrawAttr* /*pFigure*/) { return FALSE; }
  // Draws the figure between two client points (bRubberBand: inverted, so a
  // second drawing takes it away). Base: nothing.
  virtual BOOL DrawSegment(CWnd* /*pPane*/, CToolDrawAttr* /*pFigure*/, CDC* /*pDC*/, int /*x1*/, int /*y1*/, int /*x2*/,
                           int /*y2*/, const RECT* /*pClip*/, BOOL /*bRubberBand*/, BOOL /*bFinal*/) {
    return TRUE;
  }

  // A figure kind's colours in the window's scheme: lines kind + 260 (1-12),
  // 280 (17), 281 (18); fill 284 (17), 283 (18). -1 for the other kinds.
  static COLORREF GetDefaultLineColor(CWnd* pWnd, int nKind);
  static COLORREF GetDefaultFillColor(CWnd* pWnd, int nKind);
  static int DefaultLineColorNumber(int nKind);
  static int DefaultFillColorNumber(int nKind);

  // ---- conversions
  // The chart point under a client point of the pane (see the .cpp for the
  // keys); pt may move onto the bar. FALSE empties the caches.
  BOOL PointToChart(CWnd* pPane, POINT* pt, CChartPoint* pOut, BOOL* pOutOfRange, UINT nMsg, UINT nKey, UINT nRepeat,
                    BOOL bNoCache);
  // Cursor feedback at a client point: the cross-hair moved, the status text,
  // the anchor filled; TRUE when the point converts.
  BOOL TrackPoint(int x, int y, POINT* pOut, CToolAnchor* pAnchor, BOOL bFromAnchor, BOOL bReset, BOOL bFreeze);
  // A stored anchor of a figure as a client point now.
  BOOL AnchorToScreen(CWnd* pPane, const CToolDrawAttr* pFigure, const CToolAnchor* pAnchor, POINT* pOut);
  // Into the pane's drawings with the kind's colours; FALSE without a record
  // or when the record refuses it (an equal figure counts as saved).
  BOOL SaveFigure(CWnd* pPane, const CToolDrawAttr* pFigure);
  void InvalidatePointCache();
  void ResetSnap();
  // The figure drawn again by its kind's tool in a client DC of the pane, with
  // its own pen, clipped to the area widened to the tool rectangle's right
  // edge (bToRightEdge: the client's); FALSE without a tool rectangle.
  BOOL DrawFigureClipped(CWnd* pPane, const CToolDrawAttr* pFigure, const RECT* pArea, BOOL bToRightEdge);

  // ---- the state machines (drawer: the tool whose DrawSegment draws)
  int OnMouseMsgTwoPoint(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y, POINT* p1, POINT* p2, CBaseTool* pDrawer);
  int OnKeyMsgTwoPoint(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, POINT* p1, POINT* p2,
                       CBaseTool* pDrawer);
  int OnMouseMsgOnePoint(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y, POINT* p, CBaseTool* pDrawer,
                         BOOL bAllAreas);
  int OnKeyMsgOnePoint(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, POINT* p, CBaseTool* pDrawer,
                       BOOL bAllAreas);

  // ---- the cross-hair: XOR, so drawing it again takes it away
  void DrawCrosshair(CDC* pDC, const RECT& rc, int x, int y);
  BOOL IsCrosshairOn(CWnd* pPane);

  // The snap keys: 1 high, 2 low, 3 close, 0 none.
  static int SnapKeyType(UINT nMsg, UINT nKey, BOOL bNeedCtrl);
  // Up and down always; snap keys only in the price area.
  BOOL IsToolKey(CWnd* pPane, UINT nMsg, UINT nKey);

  CToolPaneBase* GetHostPane() const;
  const CToolDrawAttr& GetFigure() const { return m_figure; }
  BOOL IsSnapped() const { return m_bSnapped; }
  POINT GetLastScreenPoint() const { return m_ptLastScreen; }
  void SetAreaIndex(int nArea) { m_nArea = nArea; }

 protected:
  static CToolPaneBase* Pane(CWnd* pWnd) { return dynamic_cast<CToolPaneBase*>(pWnd); }
  // The area rectangle of the tool's area (the drawings' clip); empty when none.
  CRect AreaRect(CToolPaneBase* pPane) const;
  // The figure takes the tool's id, the area's key and frequency.
  void StartFigure(CToolPaneBase* pPane, BOOL bAllAreas);
  // Saves m_figure after the pane trimmed its key, then tells the pane.
  BOOL FinishFigure(CToolPaneBase* pPane);
  // Takes the cross-hair (and its label) away.
  void EraseCrosshair(CToolPaneBase* pPane);
  void ShowStatusText(CToolPaneBase* pPane, const CChartPoint& cp);
  void ShowIdleText(CToolPaneBase* pPane);
  void HideValueLabel(CToolPaneBase* pPane);

  POINT m_ptCache, m_ptCachePrev;
  CChartPoint m_cpCache, m_cpCachePrev;
  POINT m_ptLastScreen;
  BOOL m_bDetached = FALSE, m_bFrozen = FALSE, m_bRefreshNeeded = FALSE, m_bConvertingPrev = FALSE;
  BOOL m_bSnapped = FALSE;
  POINT m_ptSnap;
  POINT m_ptCross;      // where the cross-hair is drawn now (client); -32767 none
  CWnd* m_pCrossPane = nullptr;
};
