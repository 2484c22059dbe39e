#pragma once
// The drawing tools of ids 1-12 and 14-19: each draws its stored figures
// through the shapes of its id, on the anchors the hosting chart places.
#include "ToolMgr.h"

class CFigureTool : public CToolBase {
 public:
  explicit CFigureTool(int nID) : m_nID(nID) {}
  int GetToolID() const { return m_nID; }
  // A new figure's colours: the kind's fill and line colours of the scheme.
  int GetFirstIndex(CToolPaneBase* pPane, int nKind) override;
  int GetSecondIndex(CToolPaneBase* pPane, int nKind) override;
  void DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra) override;

 private:
  int m_nID;
};

// The selection tool (0) and the drawing tools into a tool manager.
void RegisterChartTools(CToolMgr& mgr);
