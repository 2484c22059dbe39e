#pragma once
// The drawing tools of ids 1-12 and 14-19: each draws through the shapes of
// its id on the anchors the hosting chart places, tracks its figure with the
// base's one- or two-anchor machine and stores it in the pane's drawings.
#include "BaseTool.h"

class CFigureTool : public CBaseTool {
 public:
  explicit CFigureTool(int nID);
  int GetToolID() const override { return m_nID; }
  UINT GetRequiredPaneFlags() const override { return 0x3006; }
  BOOL ResetState() override;
  int OnMouseMsg(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
  int OnKeyMsg(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void Cancel(CWnd* pPane) override;
  void DrawTracking(CWnd* pPane, CDC* pDC, BOOL bErase) override;
  void DrawFigure(CWnd* pPane, CDC* pDC, CToolDrawAttr* pFigure, CRgn* pClip) override;
  BOOL HitTestFigure(CWnd* pPane, const POINT* pt, CToolDrawAttr* pFigure, BOOL bAnyFreq, BOOL bExactKey) override;
  void ReleaseCapture() override;
  // The rubber band (inverted) of the figure as its anchors place it now.
  BOOL DrawSegment(CWnd* pPane, CToolDrawAttr* pFigure, CDC* pDC, int x1, int y1, int x2, int y2, const RECT* pClip,
                   BOOL bRubberBand, BOOL bFinal) override;
  // One vertical line or time-zone set a bar, one horizontal line a price.
  BOOL ReplaceExistingFigure(CWnd* pPane, CToolDrawAttr* pFigure) override;

  // TRUE while a figure is tracked (its rubber band shown).
  BOOL IsDrawing() const { return m_nPhase != 0; }

 protected:
  // After a figure was stored (the comment tool opens its dialog).
  virtual void OnFigureStored(CToolPaneBase* /*pPane*/) {}

 private:
  // The parallels' base line while the spacing is set: across the figure's
  // area, solid, one pixel, scheme colour 264, not inverted.
  void DrawBaseLine(CToolPaneBase* pPane, CDC* pDC);

  int m_nID;
  // While a hit horizontal line is drawn again: its label is invalidated, not drawn.
  BOOL m_bLabelMode = FALSE;
  // 0 idle, 1 the first two anchors follow the mouse, 2 the parallels' spacing.
  int m_nPhase = 0;
  POINT m_p1{0, 0}, m_p2{0, 0};
};

// 27.103's tool table: one class per tool, named as the chart menus know them.
class CTrendTool : public CFigureTool {
 public:
  CTrendTool() : CFigureTool(1) {}
};
class CVertTool : public CFigureTool {
 public:
  CVertTool() : CFigureTool(2) {}
};
class CHorzTool : public CFigureTool {
 public:
  CHorzTool() : CFigureTool(3) {}
};
class CParallelTool : public CFigureTool {
 public:
  CParallelTool() : CFigureTool(4) {}
};
class CFibRetracementTool : public CFigureTool {
 public:
  CFibRetracementTool() : CFigureTool(5) {}
};
class CGannTool : public CFigureTool {
 public:
  CGannTool() : CFigureTool(6) {}
};
class CFibArcTool : public CFigureTool {
 public:
  CFibArcTool() : CFigureTool(7) {}
};
class CFibFanTool : public CFigureTool {
 public:
  CFibFanTool() : CFigureTool(8) {}
};
class CFibSectionTool : public CFigureTool {
 public:
  CFibSectionTool() : CFigureTool(9) {}
};
class CRateBlockTool : public CFigureTool {
 public:
  CRateBlockTool() : CFigureTool(10) {}
};
class CLRATool : public CFigureTool {
 public:
  CLRATool() : CFigureTool(11) {}
};
class CLineTool : public CFigureTool {
 public:
  CLineTool() : CFigureTool(12) {}
};
// A click removes the figure under it.
class CEraserTool : public CFigureTool {
 public:
  CEraserTool() : CFigureTool(14) {}
  int OnMouseMsg(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
  int OnKeyMsg(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
};
class CArrowTool : public CFigureTool {
 public:
  explicit CArrowTool(int bUp) : CFigureTool(bUp ? 15 : 16) {}
};
class CRectTool : public CFigureTool {
 public:
  CRectTool() : CFigureTool(17) {}
};
class CCircleTool : public CFigureTool {
 public:
  CCircleTool() : CFigureTool(18) {}
};
