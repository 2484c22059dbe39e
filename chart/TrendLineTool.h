#pragma once
// The trend line (tool 1): a straight line between two bars and values of
// the main chart, drawn where its bars are wherever the chart scrolls.
#include "ToolMgr.h"

class CTrendLineTool : public CToolBase {
 public:
  int GetFirstIndex(CToolPaneBase*, int) override { return 0; }
  int GetSecondIndex(CToolPaneBase*, int) override { return 1; }
  void DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra) override;
};

// The drawing tools the charts have, into a tool manager.
void RegisterChartTools(CToolMgr& mgr);
