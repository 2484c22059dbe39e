/*
 * Adapts the trend line to the tool interface: colours come from the modify tool's defaults,
 * drawing goes to the chart window, and registration puts both tools into a manager.
 */
#include "TrendLineTool.h"

#include <memory>

#include "ModifyTool.h"
#include "TAChartWnd.h"

int CTrendLineTool::GetFirstIndex(CToolPaneBase* pPane, int nKind) {
  return static_cast<int>(CModifyTool::GetDefaultFillColor(pPane, nKind));
}

int CTrendLineTool::GetSecondIndex(CToolPaneBase* pPane, int nKind) {
  return static_cast<int>(CModifyTool::GetDefaultLineColor(pPane, nKind));
}

void CTrendLineTool::DrawFigure(CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int) {
  auto* pChart = dynamic_cast<CTAChartWnd*>(pPane);
  // A null figure, or a pane that is no chart window, draws nothing.
  if (pChart && pFigure) pChart->DrawTrendLine(pDC, *pFigure);
}

void RegisterChartTools(CToolMgr& mgr) {
  mgr.RegisterTool(0, std::make_shared<CModifyTool>());
  mgr.RegisterTool(CTAChartWnd::kTrendLineTool, std::make_shared<CTrendLineTool>());
}
