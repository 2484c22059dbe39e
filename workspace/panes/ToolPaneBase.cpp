#include "ToolPaneBase.h"

#include "FontSet.h"
#include "PaneWnd.h"
#include "ToolMgr.h"

CToolMgr* CToolPaneBase::GetToolMgr() const {
  if (m_pToolMgr) return m_pToolMgr;
  for (CWnd* p = m_hWnd ? GetParent() : nullptr; p; p = p->GetParent())
    if (auto* pPane = dynamic_cast<CPaneWnd*>(p)) return pPane->GetToolMgr();
  return nullptr;
}

void CToolPaneBase::ActivateTools(BOOL bActive) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  if (bActive && AcceptsTool(pMgr->GetActiveToolID()))
    pMgr->AttachToolToWnd(this, TRUE);
  else
    pMgr->AttachToolToWnd(this, FALSE);
}

CToolBase* CToolPaneBase::InspectorHere() const {
  CToolMgr* pMgr = GetToolMgr();
  auto* self = const_cast<CToolPaneBase*>(this);
  if (!pMgr || pMgr->GetActiveToolID() != CToolMgr::kInspectorTool || !pMgr->IsActiveToolHost(self)) return nullptr;
  return pMgr->GetActiveTool().get();
}

void CToolPaneBase::CancelTool() {
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->CancelActiveTool(this);
}

void CToolPaneBase::AttachActiveTool() {
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->AttachToolToWnd(this, TRUE);
}

void CToolPaneBase::FitToolFont(CFontSet* pFonts) {
  if (pFonts) pFonts->SetFontSize(10);
}

BOOL CToolPaneBase::HandleToolKey(UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
  CToolMgr* pMgr = GetToolMgr();
  return pMgr && pMgr->RouteKeyMessage(this, nMsg, nKey, nRepeat, nFlags);
}

BOOL CToolPaneBase::OnMouseMove(UINT nFlags, CPoint point) {
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->RouteMouseMessage(this, WM_MOUSEMOVE, nFlags, point)) return TRUE;
  CWnd::OnMouseMove(nFlags, point);
  return FALSE;
}

BOOL CToolPaneBase::SetToolCursor() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_hWnd) return FALSE;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  HCURSOR hCursor = pMgr->GetToolCursor(this, pt);
  if (!hCursor) return FALSE;
  ::SetCursor(hCursor);
  return TRUE;
}

BOOL CToolPaneBase::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT && SetToolCursor()) return TRUE;
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

int CToolPaneBase::GetToolAreaIndex() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return -1;
  if (const std::shared_ptr<CToolBase> pTool = pMgr->GetActiveTool()) {
    const int nArea = pTool->GetToolArea(this);
    if (nArea >= 0) return nArea;
  }
  for (int i = 0, n = GetChartAreaCount(); i < n; i++) {
    CToolAreaInfo info;  // some panes answer only with a record to fill
    if (GetAreaInfo(i, &info)) return i;
  }
  return -1;
}

void CToolPaneBase::NotifyToolsErased() {
  if (!m_hWnd) return;
  CWnd* pTop = GetTopLevelParent();
  if (pTop) pTop->SendMessageToDescendants(WM_TOOLS_ERASED, WPARAM(GetPaneRecord()), LPARAM(this), TRUE, TRUE);
}

BOOL CToolPaneBase::ToolFlagsFit(int nToolFlags, int nPaneFlags) {
  const int area = nToolFlags & 0x3400;
  if ((area == 0x400 || area == 0x1000 || area == 0x2000) && !(nPaneFlags & area)) return FALSE;
  const int low = nPaneFlags & 0xFF;
  return (nToolFlags & low) == low;
}

BOOL CToolPaneBase::CanUseTool(int nID) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_hWnd || !IsWindowVisible()) return FALSE;
  if (nID == -1) nID = pMgr->GetActiveToolID();
  return ToolFlagsFit(pMgr->GetToolFlags(nID), GetToolPaneFlags());
}

void CToolPaneBase::SetInspectValue(int nFlag, BOOL bAttach, double dValue, int nDate, int nIndex) {
  CToolMgr* pMgr = GetToolMgr();
  if (auto pTool = pMgr ? pMgr->GetToolByID(CToolMgr::kInspectorTool) : nullptr)
    pTool->SetInspectValue(this, nFlag, bAttach, dValue, nDate, nIndex);
}

void CToolPaneBase::RefreshInspector(int nFlag, BOOL bAttach) {
  CToolMgr* pMgr = GetToolMgr();
  if (auto pTool = pMgr ? pMgr->GetToolByID(CToolMgr::kInspectorTool) : nullptr) pTool->Refresh(this, nFlag, bAttach);
}
