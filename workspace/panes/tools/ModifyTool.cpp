/*
 * Finds, drags and deletes stored figures, and reads or sets the picked figure's pen. BeginPick
 * copies the figure as it stood at the press; DragPick works out each position from that copy and
 * writes it into the pane's list, and EndPick either saves the result or writes the copy back.
 * Pane and figure are remembered as a window handle and an index, and Selected turns them into a
 * pointer anew at each use, because the pane or the list may change between messages.
 */
#include "ModifyTool.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "FigureShapes.h"
#include "ToolPaneBase.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Compared as a squared distance, the limit included: an offset of (3,4) gives 25 and hits, (4,4)
// gives 32 and misses.
constexpr int kPickEndPixels = 5;

}  // namespace

int CModifyTool::FindFigure(CToolPaneBase* pPane, POINT pt, int* pEnd) const {
  IToolDataRecord* pRecord = pPane ? pPane->GetPaneRecord() : nullptr;
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  CToolAreaInfo info, first;
  const int area = pList ? pPane->HitTestArea(&pt, &info, FALSE) : -1;
  if (area < 0) return -1;
  // The first area's frequency decides which figures count; the area under the point supplies it
  // only when the first gives no information.
  const int nFreq = pPane->GetAreaInfo(0, &first) ? first.nFreq : info.nFreq;
  for (int i = int(pList->size()) - 1; i >= 0; i--) {
    const CToolDrawAttr& fig = (*pList)[size_t(i)];
    CFigureScene scene;
    POINT pts[3];
    if (fig.m_nNumber != nFreq || (area != 0 && !fig.m_bShared) || !pPane->GetFigureScene(fig, &scene, pts)) continue;
    int end = -1;
    int best = kPickEndPixels * kPickEndPixels;
    for (int k = 0; k < FigureAnchorCount(fig.m_nKind); k++) {
      const int dx = pt.x - pts[k].x, dy = pt.y - pts[k].y;
      // Each hit lowers the limit, so the nearest anchor wins. With "<=" the later of two anchors
      // at equal distance is taken, for instance when both lie on one spot.
      if (dx * dx + dy * dy <= best) best = dx * dx + dy * dy, end = k;
    }
    if (end < 0) {
      // The figure's own tool decides (and draws a hit figure again).
      CToolMgr* pMgr = GetToolMgr();
      const std::shared_ptr<CTool> pTool = pMgr ? pMgr->GetTool(fig.m_nKind) : nullptr;
      // The tool gets a pointer it may write through, so it works on a copy and the stored figure
      // stays as it is.
      CToolDrawAttr copy = fig;
      if (pTool ? pTool->HitTestFigure(pPane, &pt, &copy, FALSE, TRUE) : HitTestFigureShape(fig, pts, scene, pt))
        end = kWhole;
    }
    if (end < 0) continue;
    if (pEnd) *pEnd = end;
    return i;
  }
  return -1;
}

BOOL CModifyTool::BeginPick(CToolPaneBase* pPane, POINT pt) {
  int end = 0;
  const int i = FindFigure(pPane, pt, &end);
  // Also called with -1, so a press on empty space drops the selection.
  Select(pPane, i);
  if (i < 0) return FALSE;
  // Record and list need no test here: FindFigure returns an index of 0 or more only after
  // reaching both.
  m_dragOriginal = (*pPane->GetPaneRecord()->GetToolDataList())[size_t(i)];
  m_hDragPane = pPane->GetSafeHwnd();
  m_nDragEnd = end;
  m_ptDrag = pt;
  return TRUE;
}

BOOL CModifyTool::IsPicking(const CToolPaneBase* pPane) const {
  return pPane && m_hDragPane && pPane->GetSafeHwnd() == m_hDragPane;
}

void CModifyTool::DragPick(CToolPaneBase* pPane, POINT pt) {
  CToolDrawAttr* pFig = IsPicking(pPane) ? Selected(pPane) : nullptr;
  if (!pFig) return;
  // An area key the pane cannot parse gives a negative number, which becomes area 0.
  const int area = std::max(pPane->ParseAreaKeyText(pFig->m_strName, 0), 0);
  const int n = FigureAnchorCount(pFig->m_nKind);
  const std::vector<CToolAnchor>& from = m_dragOriginal.m_anchors;
  // Starting from the figure at the press, not from its last position, keeps rounding and cuts
  // from adding up. After a press at x = 100, moves to 110 and then 105 give shifts of 10 and then
  // 5, both from the original. Three anchors are read whatever the kind, so m_anchors must hold at
  // least three.
  CToolAnchor moved[3] = {from[0], from[1], from[2]};
  CPoint to = pt;
  // An anchor number lies below n, while kWhole is 3 and so never does for a figure of up to three
  // anchors.
  if (m_nDragEnd < n) {
    pPane->DragAnchor(area, from[size_t(m_nDragEnd)], &moved[m_nDragEnd], m_ptDrag, &to);
  } else {
    // Every anchor by one move; where one is cut the move is cut for all.
    pPane->MoveFigure(area, from.data(), n, moved, m_ptDrag, &to);
  }
  for (int k = 0; k < n; k++) pFig->m_anchors[size_t(k)] = moved[k];
  if (pPane->m_hWnd) pPane->Invalidate(FALSE);
}

void CModifyTool::EndPick(CToolPaneBase* pPane, BOOL bApply) {
  if (!IsPicking(pPane)) return;
  m_hDragPane = NULL;
  CToolDrawAttr* pFig = Selected(pPane);
  // Compared before the figure may be put back, as afterwards the two would be equal. A click
  // without a move therefore saves nothing and only repaints.
  const bool moved = pFig && !(*pFig == m_dragOriginal);
  if (pFig && !bApply) *pFig = m_dragOriginal;
  if (bApply && moved) {
    pPane->GetPaneRecord()->SaveToolData();
    Log()(64).Write("CModifyTool::EndPick - figure %d of kind %d moved to %d..%d", m_nFigure, pFig->m_nKind,
                    pFig->m_anchors[0].m_nDate, pFig->m_anchors[1].m_nDate);
    pPane->InvalidateChart(std::max(pPane->ParseAreaKeyText(pFig->m_strName, 0), 0), 0);
  } else if (pPane->m_hWnd) {
    pPane->Invalidate(FALSE);
  }
}

int CModifyTool::OnMouseMsg(CWnd* pWnd, UINT nMsg, UINT nFlags, int x, int y) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pWnd);
  const POINT pt{x, y};
  if (pPane && nMsg == WM_LBUTTONDOWN) return BeginPick(pPane, pt) ? kStartTracking : kNotHandled;
  if (pPane && IsPicking(pPane) && nMsg == WM_MOUSEMOVE) {
    DragPick(pPane, pt);
    return kHandled;
  }
  if (pPane && IsPicking(pPane) && nMsg == WM_LBUTTONUP) {
    // The release may come at a point no move message reported, so the figure is brought there
    // before it is stored.
    DragPick(pPane, pt);
    EndPick(pPane, TRUE);
    return kStopTracking;
  }
  return CBaseTool::OnMouseMsg(pWnd, nMsg, nFlags, x, y);
}

int CModifyTool::OnKeyMsg(CWnd* pWnd, UINT nMsg, UINT nKey, UINT, UINT) {
  auto* pPane = dynamic_cast<CToolPaneBase*>(pWnd);
  if (!pPane || (nMsg != WM_KEYDOWN && nMsg != WM_CHAR)) return kNotHandled;
  const bool dragging = IsPicking(pPane) != FALSE;
  if (nMsg == WM_KEYDOWN && nKey == VK_DELETE) {
    // A figure deleted mid-drag goes as it was picked.
    if (dragging) EndPick(pPane, FALSE);
    // EndPick closes the drag but leaves the selection alone, so the index can still be asked for
    // here.
    const int nFigure = GetSelected(pPane);
    const BOOL removed = nFigure >= 0 && pPane->RemoveFigure(nFigure);
    // The drag has ended whether or not a figure was removed, so the cursor is freed and tracking
    // stops in either case.
    if (dragging) {
      ::ClipCursor(nullptr);
      return kStopTracking;
    }
    return removed ? kHandled : kNotHandled;
  }
  // During a drag a typed character is swallowed without ending it; with no drag, keys other than
  // Delete are passed on.
  if (!dragging || nMsg != WM_KEYDOWN) return dragging ? kHandled : kNotHandled;
  EndPick(pPane, nKey != VK_ESCAPE);
  ::ClipCursor(nullptr);
  return kStopTracking;
}

void CModifyTool::Cancel(CWnd* pWnd) {
  if (auto* pPane = dynamic_cast<CToolPaneBase*>(pWnd)) EndPick(pPane, FALSE);
}

void CModifyTool::Select(CToolPaneBase* pPane, int nFigure) {
  m_hPane = pPane && nFigure >= 0 ? pPane->GetSafeHwnd() : NULL;
  m_nFigure = m_hPane ? nFigure : -1;
  const CToolDrawAttr* pFig = Selected(pPane);
  m_nKind = pFig ? pFig->m_nKind : 0;
  if (!pFig) {
    m_hPane = NULL;
    m_nFigure = -1;
  }
}

int CModifyTool::GetSelected(CToolPaneBase* pPane) const { return Selected(pPane) ? m_nFigure : -1; }

// The pointer leads into the pane's list, so use it at once and fetch it again after anything that
// may add, remove or reload figures.
CToolDrawAttr* CModifyTool::Selected(CToolPaneBase* pPane) const {
  if (!pPane || !m_hPane || pPane->GetSafeHwnd() != m_hPane || m_nFigure < 0) return nullptr;
  IToolDataRecord* pRecord = pPane->GetPaneRecord();
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  if (!pList || m_nFigure >= static_cast<int>(pList->size())) return nullptr;
  CToolDrawAttr& fig = (*pList)[size_t(m_nFigure)];
  // Another figure took the place (the list was reloaded): nothing is picked.
  return m_nKind == 0 || fig.m_nKind == m_nKind ? &fig : nullptr;
}

BOOL CModifyTool::GetSelectedPen(CToolPaneBase* pPane, CToolRange* pPen, int* pKind) {
  const CToolDrawAttr* pFig = Selected(pPane);
  if (!pFig) return FALSE;
  if (pPen) *pPen = pFig->m_range;
  if (pKind) *pKind = pFig->m_nKind;
  return TRUE;
}

BOOL CModifyTool::SetSelectedPen(CToolPaneBase* pPane, const CToolRange* pPen) {
  CToolDrawAttr* pFig = Selected(pPane);
  if (!pFig || !pPen) return FALSE;
  pFig->m_range = *pPen;
  pPane->GetPaneRecord()->SaveToolData();
  pPane->Invalidate(TRUE);
  return TRUE;
}

CModifyTool* GetModifyTool(CToolMgr* pMgr) {
  // The cast gives null both when nothing is registered under id 0 and when that tool is of
  // another class.
  return pMgr ? dynamic_cast<CModifyTool*>(pMgr->GetTool(0).get()) : nullptr;
}
