/*
 * Serves child windows without drawing tools of their own: a click first cancels the tool in
 * progress in the pane that owns it, then goes on to the base class. The helpers are static and
 * take the child as an argument, so a child of another class can use them too. They also find the
 * live pane record above a child and draw a frame.
 */
#include "TickNoToolChildWnd.h"

#include <cstring>

#include "PaneMessages.h"
#include "TickPaneWnd.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CTickNoToolChildWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickNoToolChildWnd, CTickChildWnd)
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_PANE_TOOLS_CHANGED, OnPaneListNameMsg)
END_MESSAGE_MAP()

namespace {
// The Hong Kong module view and window are named, not included: they sit above this folder.
BOOL IsClassNamed(CWnd* pWnd, const char* name) {
  return pWnd && std::strcmp(pWnd->GetRuntimeClass()->m_lpszClassName, name) == 0;
}
}  // namespace

CPaneRecord* CTickNoToolChildWnd::OwnerPaneRecordOf(CTickChildWnd* pWnd) {
  CTickPaneWnd* pPane = pWnd ? pWnd->GetTickPane(nullptr) : nullptr;
  return pPane ? pPane->GetPaneRecordIfAlive() : nullptr;
}

CTickPaneWnd* CTickNoToolChildWnd::ToolCancelPaneOf(CTickChildWnd* pWnd) {
  CTickPaneWnd* pPane = pWnd ? pWnd->GetTickPane(nullptr) : nullptr;
  // A pane without a window has no parent to climb to, so it is returned as it is; the result is
  // null when there is no pane.
  if (!pPane || !pPane->GetSafeHwnd()) return pPane;
  CWnd* pParent = pPane->GetParent();
  // Climbs at most two levels, and in this order: the module view first, then the window around
  // it. If what is reached is not a live tick pane, the child's own pane is used.
  if (IsClassNamed(pParent, "CHKModuleViewWnd")) pParent = pParent->GetParent();
  if (IsClassNamed(pParent, "CTickHKWnd")) pParent = pParent->GetParent();
  auto* pOuter = dynamic_cast<CTickPaneWnd*>(pParent);
  return pOuter && pOuter->GetSafeHwnd() ? pOuter : pPane;
}

BOOL CTickNoToolChildWnd::CancelOuterTool(CTickChildWnd* pWnd) {
  if (!pWnd || !pWnd->GetTickPane(nullptr)) return FALSE;
  CancelPaneTool(ToolCancelPaneOf(pWnd));
  return TRUE;
}

void CTickNoToolChildWnd::CancelPaneTool(CTickPaneWnd* pPane) {
  if (CToolPaneBase* pTools = pPane ? pPane->GetActiveToolWnd() : nullptr) {
    pTools->CancelTool();
    pTools->Invalidate(FALSE);
    pTools->UpdateWindow();
  }
}

void CTickNoToolChildWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!CancelOuterTool(this)) return;  // swallowed: no pane to act on
  CTickChildWnd::OnLButtonDown(nFlags, point);
}

// These windows keep no pane record of their own: a new record name changes nothing.
LRESULT CTickNoToolChildWnd::OnPaneListNameMsg(WPARAM, LPARAM) { return 0; }

BOOL CTickNoToolChildWnd::DrawModuleFrame(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc) {
  if (!pDC || !pWnd || !pWnd->GetColorScheme()) return FALSE;
  const COLORREF clr = pWnd->SchemeColor(70);
  CPen thin(PS_SOLID, 1, clr), thick(PS_SOLID, 2, clr);
  // One path runs from bottom left up, across and down. LineTo goes on from the current position,
  // so only the pen changes between the sides.
  CPen* pOld = pDC->SelectObject(&thick);
  pDC->MoveTo(rc.left, rc.bottom);
  pDC->LineTo(rc.left, rc.top);
  pDC->SelectObject(&thin);
  pDC->LineTo(rc.right, rc.top);
  pDC->SelectObject(&thick);
  pDC->LineTo(rc.right, rc.bottom);
  pDC->SelectObject(pOld);
  return TRUE;
}
