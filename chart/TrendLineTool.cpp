#include "TrendLineTool.h"

#include <memory>

#include "TAChartWnd.h"

void CTrendLineTool::DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int) {
  auto* pChart = dynamic_cast<CTAChartWnd*>(pPane);
  if (pChart && pFigure) pChart->DrawTrendLine(pDC, *pFigure);
}

void RegisterChartTools(CToolMgr& mgr) { mgr.RegisterTool(CTAChartWnd::kTrendLineTool, std::make_shared<CTrendLineTool>()); }
