/*
 * Tools are looked up by kind in one map, and activating by id shares ownership with that map, so
 * the active tool outlives its removal there.
 */
#include "ToolMgr.h"

void CToolMgr::RegisterTool(int nKind, std::shared_ptr<CToolBase> pTool) {
  if (pTool)
    m_tools[nKind] = std::move(pTool);
  else
    m_tools.erase(nKind);
}

BOOL CToolMgr::GetActiveTool(std::shared_ptr<CToolBase>& pTool) const {
  pTool = m_pActive;
  return pTool != nullptr;
}

void CToolMgr::DrawToolFigure(int nKind, CToolPaneBase* pPane, CDC* pDC, CToolDrawAttr* pFigure, int nExtra) {
  auto it = m_tools.find(nKind);
  if (it != m_tools.end()) it->second->DrawFigure(pPane, pDC, pFigure, nExtra);
}

void CToolMgr::SetActiveTool(int nID) {
  if (nID == m_nActiveID) return;
  m_nActiveID = nID;
  auto it = m_tools.find(nID);
  // Id 0 gives no active tool even when a tool is registered under 0; an unregistered id is still
  // recorded, with a null tool.
  m_pActive = nID != 0 && it != m_tools.end() ? it->second : nullptr;
}

void CToolMgr::AttachToolToWnd(CWnd* pHost, BOOL bAttach) {
  if (bAttach)
    m_pHost = pHost;
  else if (m_pHost == pHost)
    m_pHost = nullptr;
}

void CToolMgr::CancelActiveTool(CWnd* pHost) {
  if (!pHost) return;
  AttachToolToWnd(pHost, FALSE);
  if (pHost->m_hWnd && ::GetCapture() == pHost->m_hWnd) ::ReleaseCapture();
}
