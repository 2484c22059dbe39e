#include "DrawingTools.h"

#include <memory>

#include "FigureShapes.h"
#include "ModifyTool.h"
#include "ToolPaneBase.h"

int CFigureTool::GetFirstIndex(CToolPaneBase* pPane, int nKind) {
  return static_cast<int>(CModifyTool::GetDefaultFillColor(pPane, nKind));
}

int CFigureTool::GetSecondIndex(CToolPaneBase* pPane, int nKind) {
  return static_cast<int>(CModifyTool::GetDefaultLineColor(pPane, nKind));
}

void CFigureTool::DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int) {
  CFigureScene scene;
  POINT pts[3] = {};
  // A figure whose bars are not shown is kept, not drawn.
  if (pPane && pDC && pFigure && pPane->GetFigureScene(*pFigure, &scene, pts))
    DrawFigureShape(pDC, *pFigure, pts, scene, FALSE);
}

void RegisterChartTools(CToolMgr& mgr) {
  mgr.RegisterTool(0, std::make_shared<CModifyTool>());
  for (int id = 1; id <= 19; id++)
    if (id != 13) mgr.RegisterTool(id, std::make_shared<CFigureTool>(id));
}
