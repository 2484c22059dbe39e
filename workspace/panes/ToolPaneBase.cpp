#include "ToolPaneBase.h"

#include "ToolMgr.h"

void CToolPaneBase::ActivateTools(BOOL bActive) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  if (bActive && AcceptsTool(pMgr->GetActiveToolID()))
    pMgr->AttachToolToWnd(this, TRUE);
  else
    pMgr->AttachToolToWnd(this, FALSE);
}

void CToolPaneBase::CancelTool() {
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->CancelActiveTool(this);
}

void CToolPaneBase::NotifyToolsErased() {
  if (!m_hWnd) return;
  CWnd* pTop = GetTopLevelParent();
  if (pTop) pTop->SendMessageToDescendants(WM_TOOLS_ERASED, WPARAM(GetPaneRecord()), LPARAM(this), TRUE, TRUE);
}
