/*
 * Tracks, draws, hits and stores figures for the drawing tools, the eraser included, and builds
 * the manager's table of tools. A mouse or key message goes to the base's one- or two-anchor
 * machine; its code 2 puts the tool into phase 1, with the rubber band shown, and 3 ends tracking.
 * The parallels pass through phase 2 in between, where a third anchor sets the spacing. Drawing
 * and hit tests first let the pane place the figure's anchors in a scene, then hand both to the
 * shape functions. The state these steps share is m_figure and the phase.
 */
#include "DrawingTools.h"

#include <memory>
#include <vector>

#include "CommentTool.h"
#include "FigureShapes.h"
#include "InspectorTool.h"
#include "ModifyTool.h"
#include "PaneRecord.h"

CFigureTool::CFigureTool(int nID) : m_nID(nID) { m_bCrosshair = 1; }

BOOL CFigureTool::ResetState() {
  // The base is reset first, so the cross-hair set after it stays on whatever the base leaves.
  CBaseTool::ResetState();
  m_bCrosshair = 1;
  m_nPhase = 0;
  return TRUE;
}

// The coordinates are ignored: the shape is placed from the figure's anchors, so an inverted band
// goes away only if it is drawn again before those anchors change. An empty or null pClip falls
// back to the scene's tool rectangle.
BOOL CFigureTool::DrawSegment(CWnd* pWnd, CToolDrawAttr* pFigure, CDC* pDC, int, int, int, int, const RECT* pClip,
                              BOOL bRubberBand, BOOL) {
  CToolPaneBase* pPane = Pane(pWnd);
  CFigureScene scene;
  POINT pts[3] = {};
  if (!pPane || !pDC || !pFigure || !pPane->GetFigureScene(*pFigure, &scene, pts)) return FALSE;
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(pClip && !::IsRectEmpty(pClip) ? pClip : &scene.rcTool);
  // Lines and time zones cross every area.
  if (pFigure->m_bShared) pDC->IntersectClipRect(&scene.rcTool);
  DrawFigureShape(pDC, *pFigure, pts, scene, bRubberBand);
  pDC->RestoreDC(saved);
  return TRUE;
}

void CFigureTool::DrawFigure(CWnd* pWnd, CDC* pDC, CToolDrawAttr* pFigure, CRgn*) {
  CToolPaneBase* pPane = Pane(pWnd);
  CFigureScene scene;
  POINT pts[3] = {};
  // A figure whose bars are not shown is kept, not drawn.
  if (!pPane || !pDC || !pFigure || !pPane->GetFigureScene(*pFigure, &scene, pts)) return;
  if (m_bLabelMode && pPane->m_hWnd)
    scene.fnInvalidateLabel = [pPane](const RECT& rc) { pPane->InvalidateRect(&rc, TRUE); };
  DrawFigureShape(pDC, *pFigure, pts, scene, FALSE);
}

BOOL CFigureTool::HitTestFigure(CWnd* pWnd, const POINT* pt, CToolDrawAttr* pFigure, BOOL, BOOL) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !pt || !pFigure) return FALSE;
  CFigureScene scene;
  POINT pts[3] = {};
  const BOOL placed = pPane->GetFigureScene(*pFigure, &scene, pts);
  // The point (-1, -1) counts as a hit without any test, even for a figure that could not be
  // placed, and nothing is redrawn.
  if (pt->x == -1 && pt->y == -1) return TRUE;
  BOOL hit = FALSE;
  if (placed) {
    // The bands of the region-hit figures are built as paths in the pane's DC.
    const int k = pFigure->m_nKind;
    if (pPane->m_hWnd && (k == 6 || k == 7 || k == 8 || k == 10 || k == 12)) {
      CClientDC dc(pPane);
      hit = HitTestFigureShape(*pFigure, pts, scene, *pt, &dc);
    } else {
      hit = HitTestFigureShape(*pFigure, pts, scene, *pt);
    }
  }
  // A hit figure is drawn again over what the caller's inverted drawing took.
  CToolAreaInfo info;
  // The redraw needs the figure's area to exist now and to show the figure's own frequency;
  // otherwise the hit is reported without it.
  const int area = pPane->ParseAreaKeyText(pFigure->m_strName, 1);
  if (hit && area >= 0 && pPane->GetAreaInfo(area, &info) && info.nFreq == pFigure->m_nNumber) {
    // A label drawn again over itself would thicken: the pane paints it instead.
    m_bLabelMode = pFigure->m_nKind == 3;
    DrawFigureClipped(pPane, pFigure, &scene.rcArea, FALSE);
    m_bLabelMode = FALSE;
  }
  return hit;
}

// Draws m_figure's base line with a copying pen, so drawing it twice does not remove it. RestoreDC
// takes the pen out of the DC before the pen is destroyed.
void CFigureTool::DrawBaseLine(CToolPaneBase* pPane, CDC* pDC) {
  CFigureScene scene;
  POINT pts[3] = {};
  if (!pPane || !pDC || !pPane->GetFigureScene(m_figure, &scene, pts)) return;
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&scene.rcArea);
  pDC->SetROP2(R2_COPYPEN);
  CPen pen(PS_SOLID, 1, GetSchemeColor(pPane, 264));
  pDC->SelectObject(&pen);
  DrawExtendedLine(pDC, pts[0], pts[1], scene.rcArea);
  pDC->RestoreDC(saved);
}

void CFigureTool::DrawTracking(CWnd* pWnd, CDC* pDC, BOOL bErase) {
  CToolPaneBase* pPane = Pane(pWnd);
  // A paint puts the rubber band back over the chart; an erase takes it away.
  // The parallels' base line is not inverted: a repaint takes it away.
  if (pPane && pDC && m_nPhase == 2 && IsHost(pPane)) {
    if (bErase) {
      const CRect clip = AreaRect(pPane);
      if (pPane->m_hWnd) pPane->InvalidateRect(&clip, FALSE);
      m_nPhase = 0;
    } else {
      DrawBaseLine(pPane, pDC);
    }
  } else if (pPane && pDC && m_nPhase != 0 && IsHost(pPane)) {
    const CRect clip = AreaRect(pPane);
    DrawSegment(pPane, &m_figure, pDC, 0, 0, 0, 0, &clip, TRUE, FALSE);
    if (bErase) m_nPhase = 0;
  }
  CBaseTool::DrawTracking(pWnd, pDC, bErase);
}

void CFigureTool::Cancel(CWnd* pPane) {
  CBaseTool::Cancel(pPane);
  if (m_nPhase == 2) ::ClipCursor(nullptr);
  m_nPhase = 0;
}

void CFigureTool::ReleaseCapture() {
  // The :: matters: without it the call would reach this method again and recurse without end.
  if (::GetCapture()) ::ReleaseCapture();
}

// Looks for a figure of the same kind and frequency in the pane's list. Kinds 2 and 9 match on the
// bar's date and time; kind 3 needs the same area and either an equal value or the same pixel row,
// so two prices that both land on y = 120 count as one line.
BOOL CFigureTool::ReplaceExistingFigure(CWnd* pWnd, CToolDrawAttr* pFigure) {
  CToolPaneBase* pPane = Pane(pWnd);
  IToolDataRecord* pRecord = pPane ? pPane->GetPaneRecord() : nullptr;
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  const int k = pFigure ? pFigure->m_nKind : 0;
  if (!pList || (k != 2 && k != 3 && k != 9)) return FALSE;
  POINT here{0, 0};
  const bool placed = AnchorToScreen(pPane, pFigure, &pFigure->m_anchors[0], &here) != FALSE;
  for (CToolDrawAttr& f : *pList) {
    if (f.m_nKind != k || f.m_nNumber != pFigure->m_nNumber) continue;
    const CToolAnchor &a = f.m_anchors[0], &b = pFigure->m_anchors[0];
    if (k != 3) {
      // One vertical line (or time-zone set) a bar: the area is not compared.
      if (a.m_nDate == b.m_nDate && a.m_nTime == b.m_nTime) return TRUE;
    } else if (f.m_strName == pFigure->m_strName) {
      POINT there{0, 0};
      if (a.m_dValue == b.m_dValue || (placed && AnchorToScreen(pPane, &f, &a, &there) && there.y == here.y))
        return TRUE;
    }
  }
  return FALSE;
}

int CFigureTool::OnMouseMsg(CWnd* pWnd, UINT nMsg, UINT nFlags, int x, int y) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane) return 0;
  const int anchors = FigureAnchorCount(m_nID);
  if (m_nPhase == 2) {
    // The parallels' spacing follows the mouse until the next press stores them.
    const CRect clip = AreaRect(pPane);
    CClientDC dc(pPane);
    // Only the base line shows while the spacing is set, not the family.
    if (nMsg == WM_MOUSEMOVE) {
      // TrackPoint fills a copy, so a point that does not convert leaves the last good spacing in
      // place.
      CToolAnchor a = m_figure.m_anchors[2];
      if (TrackPoint(x, y, nullptr, &a, TRUE, FALSE, FALSE)) m_figure.m_anchors[2] = a;
      // Pending repaints run first; painted later, they would cover the base line.
      pPane->UpdateWindow();
      DrawBaseLine(pPane, &dc);
      return 1;
    }
    if (nMsg != WM_LBUTTONDOWN) return 1;
    if (pPane->m_hWnd) pPane->InvalidateRect(&clip, FALSE);
    m_nPhase = 0;
    ::ClipCursor(nullptr);
    CFigureScene scene;
    POINT pts[3] = {};
    std::vector<CFigureSegment> segs;
    if (pPane->GetFigureScene(m_figure, &scene, pts)) BuildFigureSegments(m_figure, pts, scene, &segs);
    // A spacing of 2 pixels or less draws no family.
    if (segs.size() > 1 && FinishFigure(pPane)) OnFigureStored(pPane);
    return 3;
  }
  const BOOL wasTracking = pPane->IsToolTracking();
  int code;
  if (anchors == 1) {
    // Vertical lines and time zones cross every area.
    code = OnMouseMsgOnePoint(pPane, nMsg, nFlags, x, y, &m_p1, this, m_nID == 2 || m_nID == 9);
  } else {
    // The parallels' base line, the comment's box and the other two-anchor figures.
    if (anchors == 3 && wasTracking && (nMsg == WM_LBUTTONUP || nMsg == WM_LBUTTONDOWN)) {
      // The second point of the base line is taken here, ahead of the two-anchor machine, and
      // opens phase 2 instead of reaching that machine. A point equal to the first falls through
      // to it.
      CToolAnchor a = m_figure.m_anchors[1];
      POINT q = m_p2;
      TrackPoint(x, y, &q, &a, TRUE, FALSE, FALSE);
      if (q.x != m_p1.x || q.y != m_p1.y) {
        const CRect clip = AreaRect(pPane);
        CClientDC dc(pPane);
        // The old band is inverted away while the anchors that drew it are still in m_figure. Both
        // later anchors then get the new point, which makes the spacing 0 until the mouse moves.
        DrawSegment(pPane, &m_figure, &dc, 0, 0, 0, 0, &clip, TRUE, FALSE);
        m_figure.m_anchors[1] = m_figure.m_anchors[2] = a;
        m_p2 = q;
        m_nPhase = 2;
        DrawBaseLine(pPane, &dc);
        // The spacing is set inside the figure's area: the cursor stays there.
        CRect screen = clip;
        if (pPane->m_hWnd && !screen.IsRectEmpty()) {
          pPane->ClientToScreen(&screen);
          ::ClipCursor(&screen);
        }
        return 1;
      }
    }
    // The count before the call tells whether code 3 really added a figure: an equal one counts as
    // saved without growing the list, and removing the last entry then would delete an older
    // figure.
    const int stored = pPane->GetPaneRecord() && pPane->GetPaneRecord()->GetToolDataList()
                           ? int(pPane->GetPaneRecord()->GetToolDataList()->size())
                           : 0;
    code = OnMouseMsgTwoPoint(pPane, nMsg, nFlags, x, y, &m_p1, &m_p2, this);
    // A retracement over one price has no levels.
    if (code == 3 && m_nID == 5 && m_figure.m_anchors[0].m_dValue == m_figure.m_anchors[1].m_dValue) {
      CPaneRecord* pRecord = dynamic_cast<CPaneRecord*>(pPane->GetPaneRecord());
      if (pRecord && pRecord->GetToolCount() > stored) {
        const int last = pRecord->GetToolCount() - 1;
        pRecord->RemoveTools(&last, 1);
        pPane->InvalidateChart(m_nArea, 0);
      }
    } else if (code == 3 && pPane->GetPaneRecord() && pPane->GetPaneRecord()->GetToolDataList() &&
               int(pPane->GetPaneRecord()->GetToolDataList()->size()) > stored) {
      OnFigureStored(pPane);
    }
  }
  if (code == 2) m_nPhase = 1;
  if (code == 3) m_nPhase = 0;
  return code;
}

int CFigureTool::OnKeyMsg(CWnd* pWnd, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane) return 0;
  int code;
  if (FigureAnchorCount(m_nID) == 1) {
    code = OnKeyMsgOnePoint(pPane, nMsg, nKey, nRepeat, nFlags, &m_p1, this, m_nID == 2 || m_nID == 9);
  } else {
    code = OnKeyMsgTwoPoint(pPane, nMsg, nKey, nRepeat, nFlags, &m_p1, &m_p2, this);
  }
  if (code == 2) m_nPhase = 1;
  if (code == 3) m_nPhase = 0;
  return code;
}

int CEraserTool::OnMouseMsg(CWnd* pWnd, UINT nMsg, UINT, int x, int y) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane) return 0;
  POINT pt{x, y};
  if (nMsg == WM_MOUSEMOVE) {
    // Moving only feeds the cross-hair and status text; no anchor is passed, as the eraser builds
    // no figure.
    TrackPoint(x, y, nullptr, nullptr, FALSE, FALSE, FALSE);
    return 0;
  }
  if (nMsg != WM_LBUTTONDOWN) return 0;
  const int area = pPane->HitTestArea(&pt, nullptr, FALSE);
  if (area < 0) return 0;
  // The result is 1 for a press in an area, whether or not a figure lay under it.
  pPane->EraseFigures(area, &pt, FALSE, FALSE);
  return 1;
}

int CEraserTool::OnKeyMsg(CWnd* pWnd, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane) return 0;
  // Space and Enter act as a click at the cursor, whose screen position must first become client
  // coordinates.
  if (nMsg == WM_KEYDOWN && (nKey == VK_SPACE || nKey == VK_RETURN)) {
    POINT pt;
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    return OnMouseMsg(pPane, WM_LBUTTONDOWN, 0, pt.x, pt.y);
  }
  return CBaseTool::OnKeyMsg(pPane, nMsg, nKey, nRepeat, nFlags);
}

// Each drawing tool's key equals the id its constructor gives CFigureTool, such as 12 for
// CLineTool, so both must change together. A tool gets the manager before its reset, and the first
// failed reset ends the loop with FALSE.
BOOL CToolMgr::Create(CFrameWnd* pFrame) {
  m_pFrame = pFrame;
  // The tool table's order; 20 is a second modify tool.
  m_tools[0] = std::make_shared<CModifyTool>();
  m_tools[1] = std::make_shared<CTrendTool>();
  m_tools[12] = std::make_shared<CLineTool>();
  m_tools[2] = std::make_shared<CVertTool>();
  m_tools[3] = std::make_shared<CHorzTool>();
  m_tools[4] = std::make_shared<CParallelTool>();
  m_tools[5] = std::make_shared<CFibRetracementTool>();
  m_tools[6] = std::make_shared<CGannTool>();
  m_tools[7] = std::make_shared<CFibArcTool>();
  m_tools[8] = std::make_shared<CFibFanTool>();
  m_tools[9] = std::make_shared<CFibSectionTool>();
  m_tools[10] = std::make_shared<CRateBlockTool>();
  m_tools[11] = std::make_shared<CLRATool>();
  m_tools[13] = std::make_shared<CInspectorTool>();
  m_tools[14] = std::make_shared<CEraserTool>();
  m_tools[20] = std::make_shared<CModifyTool>();
  m_tools[15] = std::make_shared<CArrowTool>(1);
  m_tools[16] = std::make_shared<CArrowTool>(0);
  m_tools[17] = std::make_shared<CRectTool>();
  m_tools[18] = std::make_shared<CCircleTool>();
  m_tools[19] = std::make_shared<CCommentTool>();
  for (auto& [id, pTool] : m_tools) {
    pTool->SetToolMgr(this);
    if (!pTool->ResetState()) return FALSE;
  }
  return TRUE;
}
