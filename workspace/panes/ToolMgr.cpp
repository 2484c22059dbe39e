#include "ToolMgr.h"

#include "ToolPaneBase.h"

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
  std::shared_ptr<CToolBase> pOld = std::move(m_pActive);
  m_pActive = nID != 0 && it != m_tools.end() ? it->second : nullptr;
  if (pOld) pOld->OnActivate(FALSE);
  if (m_pActive) m_pActive->OnActivate(TRUE);
}

std::shared_ptr<CToolBase> CToolMgr::GetToolByID(int nID) const {
  auto it = m_tools.find(nID);
  return it == m_tools.end() ? nullptr : it->second;
}

int CToolMgr::GetToolFlags(int nID) const {
  if (auto p = GetToolByID(nID)) return p->GetFlags();
  return nID == 0 ? 0x3417 : nID == kInspectorTool ? 0x3007 : 0x3006;
}

void CToolMgr::DrawActiveTool(CWnd* pWnd, CDC* pDC, int nFlag) {
  if (!pDC || !IsActiveToolHost(pWnd)) return;
  if (auto* pPane = dynamic_cast<CToolPaneBase*>(pWnd)) m_pActive->DrawTracking(pPane, pDC, nFlag);
}

BOOL CToolMgr::ArrowMove(UINT nKey, int nStep, int* pDx, int* pDy) {
  *pDx = *pDy = 0;
  switch (nKey) {
    case VK_LEFT: *pDx = -nStep; return TRUE;
    case VK_RIGHT: *pDx = nStep; return TRUE;
    case VK_UP: *pDy = -nStep; return TRUE;
    case VK_DOWN: *pDy = nStep; return TRUE;
    default: return FALSE;
  }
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

BOOL CToolMgr::RouteMouseMessage(CWnd* pHost, UINT nMsg, UINT nFlags, CPoint pt) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pHost);
  if (!pPane || !IsActiveToolHost(pHost)) return FALSE;
  return m_pActive->OnMouse(pPane, nMsg, nFlags, pt);
}

HCURSOR CToolMgr::GetToolCursor(CWnd* pHost, CPoint pt) const {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pHost);
  return pPane && IsActiveToolHost(pHost) ? m_pActive->GetCursor(pPane, pt) : nullptr;
}

int CToolMgr::MapToolCommand(UINT nGroupCmd) const {
  const int g = GroupOfButton(nGroupCmd);
  return g < 0 ? -1 : ID_TOOL_FIRST + m_nGroupTool[g];
}

BOOL CToolMgr::IsToolGroupActive(UINT nGroupCmd) const {
  const int g = GroupOfButton(nGroupCmd);
  return g >= 0 && GroupOfTool(m_nActiveID) == g;
}
