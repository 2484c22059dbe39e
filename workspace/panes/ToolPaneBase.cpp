/*
 * Connects a chart pane's window messages with the drawing tools and keeps the pane's stored
 * figures in step with other panes. Mouse and key input goes to the manager found by GetToolMgr,
 * and the code the tool returns comes back through HandleToolResult, which sets the mouse capture
 * and m_bToolTracking. That flag marks a figure in progress: while it is set, input reaches the
 * tool without the usual checks, and the cancel paths clear it. Erasing changes the pane's record
 * first and then tells the other windows, whose OnToolsChanged reloads records with the same key.
 */
#include "ToolPaneBase.h"

#include <algorithm>
#include <vector>

#include "FontSet.h"
#include "InspectBar.h"
#include "tools/InspectorTool.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "ToolMgr.h"

CToolMgr* CToolPaneBase::GetToolMgr() const {
  // A manager of the pane's own wins. Otherwise the nearest CPaneWnd above decides, even when it
  // answers null, so callers check the result.
  if (m_pToolMgr) return m_pToolMgr;
  for (CWnd* p = m_hWnd ? GetParent() : nullptr; p; p = p->GetParent())
    if (auto* pPane = dynamic_cast<CPaneWnd*>(p)) return pPane->GetToolMgr();
  return nullptr;
}

void CToolPaneBase::ActivateTools(BOOL bActive) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  // A pane that becomes active but does not accept the current tool is detached as well, not just
  // left as it was.
  if (bActive && AcceptsTool(pMgr->GetActiveToolID()))
    pMgr->AttachToolToWnd(this, TRUE);
  else
    pMgr->AttachToolToWnd(this, FALSE);
}

CTool* CToolPaneBase::InspectorHere() const {
  CToolMgr* pMgr = GetToolMgr();
  auto* self = const_cast<CToolPaneBase*>(this);
  if (!pMgr || pMgr->GetActiveToolID() != CToolMgr::kInspectorTool || !pMgr->IsActiveToolHost(self)) return nullptr;
  // A borrowed pointer: the manager's map keeps the tool alive, so use it at once and do not store
  // it.
  return pMgr->GetActiveTool().get();
}

// Goes further than CancelToolMode: the tool is also detached from this pane, and an active
// inspector's bar is hidden.
void CToolPaneBase::CancelTool() {
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->CancelActiveTool(this);
  if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_bToolTracking = FALSE;
}

void CToolPaneBase::AttachActiveTool() {
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->AttachToolToWnd(this, TRUE);
}

void CToolPaneBase::FitToolFont(CFontSet* pFonts) {
  if (pFonts) pFonts->SetFontSize(10);
}

BOOL CToolPaneBase::FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) {
  if (!pAnchor) return FALSE;
  pAnchor->m_nDate = cp.nDate;
  pAnchor->m_nTime = cp.nTickIndex;
  pAnchor->m_dValue = cp.dValue;
  int offset = cp.nXIndex;
  // Date, time and value are already written at this point, so FALSE does not mean an untouched
  // anchor.
  return SlotToBarIndex(nArea, &offset, pAnchor, nullptr, 0);
}

BOOL CToolPaneBase::HandleToolResult(int nCode) {
  if (nCode == CTool::kStartTracking) {
    if (m_hWnd) SetCapture();
    m_bToolTracking = TRUE;
  } else if (nCode == CTool::kStopTracking) {
    // The flag first: losing the capture must not cancel the figure just stored.
    m_bToolTracking = FALSE;
    if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  return nCode != CTool::kNotHandled;
}

BOOL CToolPaneBase::RouteMouseToTool(UINT nMsg, UINT nFlags, int x, int y) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return FALSE;
  // The pane pressed in becomes the tool's, whichever window it worked in before.
  if ((nMsg == WM_LBUTTONDOWN || nMsg == WM_LBUTTONDBLCLK) && !m_bToolTracking) {
    if (pMgr->IsActiveToolHost(this))
      pMgr->AttachTool(this);
    else
      AttachActiveTool();
  }
  // While tracking, the tool gets the message even if its flags no longer fit the pane; otherwise
  // it could miss the button release that ends the figure.
  if (m_bToolTracking || CanUseTool(-1)) return HandleToolResult(pMgr->OnMouseMsg(this, nMsg, nFlags, x, y));
  return FALSE;
}

BOOL CToolPaneBase::RouteKeyToTool(UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !pMgr->IsActiveToolHost(this)) return FALSE;
  pMgr->AttachTool(this);
  // A key the tool does not handle is still kept from the window while a figure is in progress.
  if ((CanUseTool(-1) || m_bToolTracking) &&
      (HandleToolResult(pMgr->OnKeyMsg(this, nMsg, nKey, nRepeat, nFlags)) || m_bToolTracking))
    return TRUE;
  // A drawing tool keeps the keys that would place a figure from the window.
  return pMgr->GetActiveToolID() != 0 && (nKey == VK_SPACE || nKey == VK_RETURN || nKey == VK_BACK);
}

void CToolPaneBase::CancelToolMode() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  const BOOL tracking = m_bToolTracking;
  // The flag is saved and cleared first, so a second call that comes in while the capture is
  // released finds no tracking and does not cancel twice.
  m_bToolTracking = FALSE;
  if (tracking) pMgr->OnCancelMode(this);
  if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

BOOL CToolPaneBase::IsDrawingToolActive() const {
  CToolMgr* pMgr = GetToolMgr();
  const int t = pMgr ? pMgr->GetActiveToolID() : 0;
  // The eraser, 14, counts as a drawing tool here. The inspector does not, and neither does tool
  // 20, which reports 0.
  return t >= 1 && t <= 19 && t != CToolMgr::kInspectorTool;
}

BOOL CToolPaneBase::RouteDrawingMouse(UINT nMsg, UINT nFlags, CPoint point) {
  if (m_bToolTracking) return RouteMouseToTool(nMsg, nFlags, point.x, point.y);
  CToolMgr* pMgr = GetToolMgr();
  // The selection tool takes a press on a stored figure to drag it.
  if (nMsg != WM_LBUTTONDOWN || !pMgr || (!IsDrawingToolActive() && pMgr->GetActiveToolID() != 0)) return FALSE;
  // A press starts something only over an area that has a key, because stored figures are filed
  // under that key. HitTestArea takes a changeable point, so it gets a copy and the tool still
  // receives the original position.
  POINT pt = point;
  CString key;
  const int area = HitTestArea(&pt, nullptr, FALSE);
  if (area < 0 || !GetAreaKeyText(area, key)) return FALSE;
  return RouteMouseToTool(nMsg, nFlags, point.x, point.y);
}

BOOL CToolPaneBase::HandleToolKey(UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
  CToolMgr* pMgr = GetToolMgr();
  return pMgr && pMgr->IsActiveToolHost(this) && pMgr->OnKeyMsg(this, nMsg, nKey, nRepeat, nFlags) != 0;
}

BOOL CToolPaneBase::OnMouseMove(UINT nFlags, CPoint point) {
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->IsActiveToolHost(this) && pMgr->OnMouseMsg(this, WM_MOUSEMOVE, nFlags, point.x, point.y))
    return TRUE;
  CWnd::OnMouseMove(nFlags, point);
  return FALSE;
}

BOOL CToolPaneBase::SetToolCursor() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_hWnd || !pMgr->IsActiveToolHost(this)) return FALSE;
  return pMgr->OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
}

BOOL CToolPaneBase::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT && SetToolCursor()) return TRUE;
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

int CToolPaneBase::GetToolAreaIndex() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return -1;
  // The tool's own area comes first; without one, the first area that gives its info is used, and
  // -1 means there is none.
  if (const std::shared_ptr<CTool> pTool = pMgr->GetActiveTool()) {
    const int nArea = pTool->GetAreaIndex(this);
    if (nArea >= 0) return nArea;
  }
  for (int i = 0, n = GetChartAreaCount(); i < n; i++) {
    CToolAreaInfo info;  // some panes answer only with a record to fill
    if (GetAreaInfo(i, &info)) return i;
  }
  return -1;
}

void CToolPaneBase::NotifyToolsErased() {
  auto* pRecord = dynamic_cast<CPaneRecord*>(GetPaneRecord());
  CWnd* pTop = m_hWnd ? GetTopLevelParent() : nullptr;
  if (!pTop || !pRecord || pRecord->GetToolKey().IsEmpty()) return;
  const CString key = pRecord->GetToolKey();
  // The message carries a pointer into the local key, which works because sending returns only
  // after the windows have handled it. Posting it would leave them a dead pointer.
  pTop->SendMessageToDescendants(WM_TOOLS_ERASED, WPARAM(LPCSTR(key)), LPARAM(this), TRUE, TRUE);
}

LRESULT CToolPaneBase::OnToolsChanged(WPARAM wParam, LPARAM lParam) {
  auto* pRecord = dynamic_cast<CPaneRecord*>(GetPaneRecord());
  const auto* lpszKey = reinterpret_cast<LPCSTR>(wParam);
  auto* pSender = reinterpret_cast<CToolPaneBase*>(lParam);
  // A null sender is never this pane.
  if (!pRecord || !lpszKey || pSender == this || pRecord->GetToolKey().IsEmpty() ||
      pRecord->GetToolKey().CompareNoCase(lpszKey) != 0)
    return 0;
  // The sender's record wrote its list into its text: this one reads that.
  auto* pOther = pSender ? dynamic_cast<CPaneRecord*>(pSender->GetPaneRecord()) : nullptr;
  // Two panes on one record share its list, so there is nothing to reload.
  if (pOther == pRecord) return 0;
  if (pOther) pRecord->SetToolDataCommand(pOther->GetToolDataCommand());
  pRecord->LoadToolData(CString(lpszKey));
  if (m_hWnd) InvalidateRect(nullptr, TRUE);
  return 0;
}

int CToolPaneBase::EraseFigures(int nArea, const POINT* pt, BOOL bAll, BOOL bWholeArea) {
  CString key;
  auto* pRecord = dynamic_cast<CPaneRecord*>(GetPaneRecord());
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  CToolMgr* pMgr = GetToolMgr();
  if (!GetAreaKeyText(nArea, key) || !pList || !pMgr) return 0;
  CString trimmed = key;
  TrimAreaKeyText(trimmed);
  std::vector<int> marked;
  bool repaint = false;
  const POINT everything{-1, -1};
  for (int i = 0; i < int(pList->size()); i++) {
    // A copy, because the name is exchanged below for the hit test and the stored figure must keep
    // its own.
    CToolDrawAttr fig = (*pList)[size_t(i)];
    // Looked up before any test of area or point, so a figure without a tool is marked whichever
    // area was asked for.
    const std::shared_ptr<CTool> pTool = pMgr->GetTool(fig.m_nKind);
    if (!pTool) {
      marked.push_back(i);  // no tool draws it: it can only go
      continue;
    }
    if (bAll) {
      // The result is not used: the figure is marked either way. The call lets the tool see it
      // while it is still in the list.
      pTool->HitTestFigure(this, &everything, &fig, TRUE, TRUE);
      marked.push_back(i);
      continue;
    }
    if (fig.m_strName.CompareNoCase(trimmed) == 0) {
      // The stored name is compared with the trimmed key, but the hit test asks for an exact key,
      // so the copy gets the full one.
      fig.m_strName = key;
      if (bWholeArea) {
        pTool->HitTestFigure(this, &everything, &fig, TRUE, TRUE);
        marked.push_back(i);
        continue;
      }
    } else if (!fig.m_bShared) {
      continue;
    }
    if (pt && pTool->HitTestFigure(this, pt, &fig, FALSE, TRUE)) {
      marked.push_back(i);
      repaint |= fig.m_bShared != 0;
    }
  }
  if (marked.empty()) return 0;
  // All marked figures go in one call, since removing them one by one would shift the indices
  // collected after the first.
  const int removed = pRecord->RemoveTools(marked.data(), int(marked.size()));
  if (!bWholeArea) InvalidateChart(nArea, 0);
  if (repaint && m_hWnd) Invalidate(FALSE);
  NotifyToolsErased();
  return removed;
}

void CToolPaneBase::MoveFigure(int nArea, const CToolAnchor* pFrom, int n, CToolAnchor* pOut, CPoint ptFrom,
                               CPoint* pTo) {
  // A second pass runs only when an anchor could not follow the drag in full. It starts again from
  // pFrom, so the results of the first pass are overwritten, not added to, and all anchors are
  // worked out with the same pTo.
  for (int pass = 0; pass < 2; pass++) {
    bool cut = false;
    for (int k = 0; k < n; k++) cut |= !DragAnchor(nArea, pFrom[k], &pOut[k], ptFrom, pTo);
    if (!cut) break;
  }
}

BOOL CToolPaneBase::RemoveFigure(int nFigure) {
  auto* pRecord = dynamic_cast<CPaneRecord*>(GetPaneRecord());
  if (!pRecord || nFigure < 0 || nFigure >= pRecord->GetToolCount()) return FALSE;
  // The count must be exactly one; otherwise nothing is announced or repainted.
  if (pRecord->RemoveTools(&nFigure, 1) != 1) return FALSE;
  NotifyToolsErased();
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

BOOL CToolPaneBase::ToolFlagsFit(int nToolFlags, int nPaneFlags) {
  const int area = nToolFlags & 0x3400;
  // The pane is asked for an area bit only when the tool names exactly one. 0x3006 has both 0x1000
  // and 0x2000, so it skips this test.
  if ((area == 0x400 || area == 0x1000 || area == 0x2000) && !(nPaneFlags & area)) return FALSE;
  const int low = nPaneFlags & 0xFF;
  // The tool must cover all low bits of the pane, not the other way round: a pane with bit 1
  // refuses 0x3006 and takes 0x3007, and a pane without low bits takes both.
  return (nToolFlags & low) == low;
}

BOOL CToolPaneBase::CanUseTool(int nID) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || !m_hWnd || !IsWindowVisible()) return FALSE;
  // The key and not the reported id, so that tool 20 is looked up under its own entry.
  if (nID == -1) nID = pMgr->GetActiveToolKey();
  return ToolFlagsFit(int(pMgr->GetToolFlags(nID)), GetToolPaneFlags());
}

void CToolPaneBase::SetInspectValue(int nFlag, BOOL bAttach, double dValue, int nDate, int nIndex) {
  CToolMgr* pMgr = GetToolMgr();
  // Fetched by its id, so the inspector gets the value even while another tool is active.
  if (auto pTool = pMgr ? pMgr->GetTool(CToolMgr::kInspectorTool) : nullptr)
    pTool->SetInspectValue(this, nFlag, bAttach, dValue, nDate, nIndex);
}

void CToolPaneBase::RefreshInspector(int nFlag, BOOL bAttach) {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  // The inspector shows its rows again; a drawing tool that tracks here ends.
  if (auto pTool = pMgr->GetTool(CToolMgr::kInspectorTool)) pTool->EndTracking(this, nFlag, bAttach);
  // The inspector is left out because it was already called above and would otherwise be told
  // twice.
  if (m_bToolTracking && pMgr->GetActiveToolID() != CToolMgr::kInspectorTool && pMgr->IsActiveToolHost(this)) {
    m_bToolTracking = FALSE;
    pMgr->EndTracking(this, nFlag, bAttach);
  }
}

void CToolPaneBase::InvalidateInspectorBar() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr || pMgr->GetActiveToolID() != CInspectorTool::kID) return;
  const auto& fn = GetInspectorToolHooks().fnInspectorBar;
  if (CInspectBar* pBar = fn ? fn(this) : nullptr; pBar && pBar->m_hWnd) pBar->Invalidate();
}
