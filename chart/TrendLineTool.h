#pragma once
// The trend line (tool 1): a straight line between two bars and values of
// the main chart, drawn where its bars are wherever the chart scrolls.
#include "ToolMgr.h"

class CTrendLineTool : public CToolBase {
 public:
  // A new line's colours: no fill, the kind's line colour of the scheme.
  int GetFirstIndex(CToolPaneBase* pPane, int nKind) override;
  int GetSecondIndex(CToolPaneBase* pPane, int nKind) override;
  void DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra) override;
};

// The drawing tools the charts have, with the selection tool (0), into a tool manager.
void RegisterChartTools(CToolMgr& mgr);
