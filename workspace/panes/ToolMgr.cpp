#include "ToolMgr.h"

namespace {

// The tools of the group buttons (6227: lines, 6228: analysis lines, 6229:
// shapes), as their drop-down menus list them.
struct ToolGroup {
  int nFirst, nLast;
};
constexpr ToolGroup kGroups[3] = {{1, 4}, {5, 12}, {15, 19}};

int GroupOfButton(UINT nCmd) {
  return nCmd >= CToolMgr::ID_TOOL_GROUP_FIRST && nCmd <= CToolMgr::ID_TOOL_GROUP_LAST
             ? int(nCmd - CToolMgr::ID_TOOL_GROUP_FIRST)
             : -1;
}

int GroupOfTool(int nTool) {
  for (int g = 0; g < 3; g++)
    if (nTool >= kGroups[g].nFirst && nTool <= kGroups[g].nLast) return g;
  return -1;
}

}  // namespace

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
  const int g = GroupOfTool(nID);
  if (g >= 0) m_nGroupTool[g] = nID;
  auto it = m_tools.find(nID);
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

BOOL CToolMgr::RouteKeyMessage(CWnd* pHost, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
  if (!pHost || pHost != m_pHost || !m_pActive) return FALSE;
  return m_pActive->OnKey(pHost, nMsg, nKey, nRepeat, nFlags);
}

int CToolMgr::MapToolCommand(UINT nGroupCmd) const {
  const int g = GroupOfButton(nGroupCmd);
  return g < 0 ? -1 : ID_TOOL_FIRST + m_nGroupTool[g];
}

BOOL CToolMgr::IsToolGroupActive(UINT nGroupCmd) const {
  const int g = GroupOfButton(nGroupCmd);
  return g >= 0 && GroupOfTool(m_nActiveID) == g;
}
