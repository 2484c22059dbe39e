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
