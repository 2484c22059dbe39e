#include "ToggleInspectorCommand.h"

#include "PaneWnd.h"
#include "ToolMgr.h"

int CToggleInspectorCommand::Execute(CPaneWnd* pPane) {
  CToolMgr* pMgr = pPane ? pPane->GetToolMgr() : nullptr;
  if (!pMgr) return -1;
  const int id = pMgr->GetActiveToolID() == kInspector ? 0 : kInspector;
  pMgr->SetActiveTool(id);
  const auto& fn = GetPaneHooks().fnMainFrame;
  if (CWnd* pFrame = fn ? fn(pPane) : nullptr; pFrame && pFrame->GetSafeHwnd())
    pFrame->PostMessage(kMsgToolSelected, static_cast<WPARAM>(id), 1);
  return id;
}
