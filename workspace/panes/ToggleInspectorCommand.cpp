#include "ToggleInspectorCommand.h"

#include "PaneWnd.h"
#include "TABaseWnd.h"
#include "ToolMgr.h"

int CToggleInspectorCommand::Execute(CPaneWnd* pPane) {
  CToolMgr* pMgr = pPane ? pPane->GetToolMgr() : nullptr;
  if (!pMgr) return -1;
  const int id = pMgr->GetActiveToolID() == kInspector ? 0 : kInspector;
  pMgr->SetActiveTool(id);
  // A chart host takes the new tool's input and shows its state at once.
  if (CTABaseWnd* pChart = ChartOf(pPane)) {
    pMgr->AttachToolToWnd(pChart, TRUE);
    pChart->RefreshToolState();
  }
  const auto& fn = GetPaneHooks().fnMainFrame;
  if (CWnd* pFrame = fn ? fn(pPane) : nullptr; pFrame && pFrame->GetSafeHwnd())
    pFrame->PostMessage(kMsgToolSelected, static_cast<WPARAM>(id), 1);
  return id;
}
