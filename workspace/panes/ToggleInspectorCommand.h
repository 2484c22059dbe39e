#pragma once
// Switches a pane's drawing-tool manager between the data inspector (tool
// 13) and no tool, and tells the main frame (1539) so its tool buttons follow;
// a hosted chart is attached again so the new tool gets its input.
#include "ChartCommand.h"

class CToggleInspectorCommand : public CChartCommand {
 public:
  static constexpr int kInspector = 13;
  static constexpr UINT kMsgToolSelected = 1539;

  // The tool now active (13 or 0); -1 when the pane has no tool manager.
  int Execute(CPaneWnd* pPane) override;
};
