/*
 * Keeps the drawing tools by id and passes the panes' mouse, key, cursor, drawing and idle calls
 * to the active one. Two pieces of state steer this: m_nActiveID, the key the tool is looked up by
 * on each call, and m_pHost, the borrowed window it works in. SetActiveTool changes the first
 * without touching the second, so a caller that switches tools attaches the window itself. The
 * calls hold the tool by shared pointer, so it stays alive even if a handler causes it to be
 * replaced.
 */
#include "ToolMgr.h"

#include "ToolPaneBase.h"

namespace {

// The tools of the group buttons (6227: lines, 6228: analysis lines, 6229:
// shapes), as their drop-down menus list them.
struct ToolGroup {
  int nFirst, nLast;
};
// Tools 0, 13, 14 and 20 lie in no group, so choosing them leaves each button's remembered tool
// alone.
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

// Letters and signs tested as virtual-key codes: 0x21 and 0x22 are Page Up
// and Page Down, 0x61, 0x6C and 0x6B keypad keys, 0x7A, 0x73, 0x78 F11, F4
// and F9; 0x3E and 0x3C are no key at all.
constexpr int kHeldKeys[16] = {0x41, 0x61, 0x4C, 0x6C, 0x21, 0x5A, 0x7A, 0x3E,
                               0x22, 0x53, 0x73, 0x4B, 0x6B, 0x58, 0x78, 0x3C};

BOOL IsLive(CWnd* pWnd) { return pWnd && pWnd->m_hWnd && ::IsWindow(pWnd->m_hWnd); }

}  // namespace

BOOL CTool::IsHost(CWnd* pPane) const {
  return pPane && m_pToolMgr && m_pToolMgr->GetAttachedWnd() == pPane;
}

void CToolMgr::RegisterTool(int nID, std::shared_ptr<CTool> pTool) {
  if (pTool) {
    // Before the move, which leaves pTool empty.
    pTool->SetToolMgr(this);
    m_tools[nID] = std::move(pTool);
  } else {
    m_tools.erase(nID);
  }
}

std::shared_ptr<CTool> CToolMgr::GetTool(int nID) const {
  auto it = m_tools.find(nID);
  return it == m_tools.end() ? nullptr : it->second;
}

BOOL CToolMgr::GetTool(std::shared_ptr<CTool>& pTool, int nID) const {
  pTool = GetTool(nID);
  return pTool != nullptr;
}

BOOL CToolMgr::GetActiveTool(std::shared_ptr<CTool>& pTool) const { return GetTool(pTool, m_nActiveID); }

int CToolMgr::GetActiveToolID() const {
  // Tested before the tool's own id, so callers that compare with 0 treat both modify tools alike.
  // GetActiveToolKey tells them apart.
  const std::shared_ptr<CTool> p = GetActiveTool();
  // A tool registered without an id of its own (tests) answers by its key.
  if (m_nActiveID == 20) return 0;
  return p && p->GetToolID() != 0 ? p->GetToolID() : m_nActiveID;
}

UINT CToolMgr::GetToolFlags(int nID) const {
  if (auto p = GetTool(nID)) return p->GetRequiredPaneFlags();
  return nID == 0 || nID == 20 ? 0x3417 : nID == kInspectorTool ? 0x3007 : 0x3006;
}

BOOL CToolMgr::SetActiveTool(int nID) {
  if (nID == m_nActiveID) return TRUE;
  const int g = GroupOfTool(nID);
  if (g >= 0) m_nGroupTool[g] = nID;
  // The old tool must be fetched before m_nActiveID changes, because GetActiveTool looks it up by
  // that id. An id without a tool is accepted too; the later calls then find nothing to pass on.
  const std::shared_ptr<CTool> pOld = GetActiveTool();
  if (pOld) pOld->OnActivate(FALSE);
  m_nActiveID = nID;
  if (const std::shared_ptr<CTool> pNew = GetActiveTool()) pNew->OnActivate(TRUE);
  return TRUE;
}

int CToolMgr::FindHeldKey() {
  // A negative state means the key is down now. With several keys down the order of the list
  // decides: A and Z together give 0x41.
  for (int k : kHeldKeys)
    if (::GetAsyncKeyState(k) < 0) return k;
  return 0;
}

int CToolMgr::OnMouseMsg(CWnd* pPane, UINT nMsg, UINT nFlags, int x, int y) {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  if (!pTool) return 0;
  // The tool reads the key from its member during the call. It is cleared afterwards, so a move
  // message finds 0.
  if (nMsg == WM_LBUTTONDOWN || nMsg == WM_LBUTTONUP || nMsg == WM_RBUTTONDOWN) pTool->m_nHeldKey = FindHeldKey();
  const int code = pTool->OnMouseMsg(pPane, nMsg, nFlags, x, y);
  // The pane captures the mouse only after it gets the code back, so the press that starts a drag
  // still sets the cursor here, while later moves under capture do not.
  if (::GetCapture() == NULL) pTool->OnSetCursor(pPane, HTCLIENT, nMsg);
  pTool->m_nHeldKey = 0;
  return code;
}

int CToolMgr::OnKeyMsg(CWnd* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  return pTool ? pTool->OnKeyMsg(pPane, nMsg, nKey, nRepeat, nFlags) : 0;
}

void CToolMgr::OnCancelMode(CWnd* pPane) {
  if (const std::shared_ptr<CTool> pTool = GetActiveTool()) pTool->Cancel(pPane);
}

BOOL CToolMgr::OnSetCursor(CWnd* pPane, UINT nHitTest, UINT nMsg) {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  return pTool && pTool->OnSetCursor(pPane, nHitTest, nMsg);
}

void CToolMgr::DrawActiveTool(CWnd* pPane, CDC* pDC, BOOL bErase) {
  if (!pDC || !IsActiveToolHost(pPane)) return;
  // No null check is needed, since IsActiveToolHost is true only with an active tool.
  GetActiveTool()->DrawTracking(pPane, pDC, bErase);
}

BOOL CToolMgr::IsActiveToolHost(CWnd* pPane) const {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  return pTool && pTool->IsHost(pPane);
}

int CToolMgr::GetActiveToolAreaIndex(CWnd* pPane) const {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  return pTool ? pTool->GetAreaIndex(pPane) : -1;
}

void CToolMgr::EndTracking(CToolPaneBase* pPane, int nFlag, BOOL bAttach) {
  if (const std::shared_ptr<CTool> pTool = GetActiveTool()) pTool->EndTracking(pPane, nFlag, bAttach);
}

void CToolMgr::SetFigureToActive(CWnd* pPane, const CToolDrawAttr* pFigure) {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  if (pTool && pFigure && pFigure->m_nKind != 0) pTool->SetFigure(pPane, pFigure);
}

void CToolMgr::DrawFigure(int nToolID, CWnd* pPane, CDC* pDC, CToolDrawAttr* pFigure, CRgn* pClip) {
  if (const std::shared_ptr<CTool> pTool = GetTool(nToolID)) pTool->DrawFigure(pPane, pDC, pFigure, pClip);
}

void CToolMgr::AttachTool(CWnd* pPane) {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  if (!pTool || !IsLive(pPane)) return;
  pTool->OnAttach(pPane, TRUE);
  // Only fills an empty place; AttachToolToWnd is the call that takes the tool over from another
  // window.
  if (!m_pHost) m_pHost = pPane;
}

void CToolMgr::AttachToolToWnd(CWnd* pPane, BOOL bAttach) {
  if (!pPane) return;
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  // A window that goes (or a test's windowless pane) is only let go.
  if (!pTool || !IsLive(pPane)) {
    if (bAttach)
      m_pHost = pPane;
    else if (!bAttach && m_pHost == pPane)
      m_pHost = nullptr;
    return;
  }
  // The host is set before the tool is told and cleared only after the last drawing, so IsHost
  // holds for this window during both calls in either direction.
  if (bAttach) m_pHost = pPane;
  pTool->OnAttach(pPane, bAttach);
  {
    // The inner block gives the DC back before the host is let go.
    CClientDC dc(pPane);
    pTool->DrawTracking(pPane, &dc, !bAttach);
  }
  if (!bAttach && m_pHost == pPane) m_pHost = nullptr;
}

void CToolMgr::CancelActiveTool(CWnd* pPane) {
  if (!pPane) return;
  AttachToolToWnd(pPane, FALSE);
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  if (pPane->m_hWnd && ::GetCapture() == pPane->m_hWnd) {
    // The tool gives up the mouse first; the direct call covers a tool that left the capture in
    // place.
    if (pTool) pTool->ReleaseCapture();
    if (::GetCapture() == pPane->m_hWnd) ::ReleaseCapture();
  }
  if (m_nActiveID == kInspectorTool && m_fnHideInspectBar) m_fnHideInspectBar();
}

void CToolMgr::OnIdle(CWnd* pHost) {
  const std::shared_ptr<CTool> pTool = GetActiveTool();
  if (!m_pFrame || !pTool || !IsLive(pHost)) return;
  auto* pPane = dynamic_cast<CToolPaneBase*>(pHost);
  if (pPane && pPane->IsToolTracking()) return;
  POINT pt;
  ::GetCursorPos(&pt);
  ::ScreenToClient(pHost->m_hWnd, &pt);
  pTool->OnIdle(pHost, &pt);
}

BOOL CToolMgr::ArrowMove(UINT nKey, int nStep, int* pDx, int* pDy) {
  *pDx = *pDy = 0;
  switch (nKey) {
    case VK_LEFT: *pDx = -nStep; return TRUE;
    case VK_RIGHT: *pDx = nStep; return TRUE;
    // Client coordinates grow downwards, so Up with a step of 3 gives a dy of -3.
    case VK_UP: *pDy = -nStep; return TRUE;
    case VK_DOWN: *pDy = nStep; return TRUE;
    default: return FALSE;
  }
}

int CToolMgr::MapToolCommand(UINT nGroupCmd) const {
  const int g = GroupOfButton(nGroupCmd);
  // Button 6228 gives 6231 + 5 = 6236 at first, and 6238 once tool 7 has been active.
  return g < 0 ? -1 : ID_TOOL_FIRST + m_nGroupTool[g];
}

BOOL CToolMgr::IsToolGroupActive(UINT nGroupCmd) const {
  const int g = GroupOfButton(nGroupCmd);
  return g >= 0 && GroupOfTool(m_nActiveID) == g;
}
