/*
 * Turns mouse and key messages on a chart pane into chart points, a cross-hair and figures of one
 * or two points. TrackPoint and OnKeyMsg pass screen points through PointToChart, which sets the
 * current area and frequency and caches the result; the figure code then builds on that state. The
 * state machines return 0 for a message not taken, 1 for one handled, 2 when a figure starts and 3
 * when it ends. They only read the pane's tracking state and do not set it. A finished figure goes
 * through FinishFigure and SaveFigure into the pane record.
 */
#include "BaseTool.h"

#include <cmath>

#include "ColorScheme.h"
#include "InspectorTool.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

// Marks a point as not set. Most tests look at x alone, so both coordinates are set to it
// together.
constexpr int kNone = -32767;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

bool IsMouseMsg(UINT nMsg) { return nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST; }

bool IsArrowKey(UINT nKey) { return nKey >= VK_LEFT && nKey <= VK_DOWN; }

bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

bool KeyDown(int vk) { return ::GetKeyState(vk) < 0; }

}  // namespace

CBaseTool::CBaseTool() {
  m_bCrosshair = 0;
  m_ptSnap = m_ptLastScreen = m_ptCross = POINT{kNone, kNone};
  InvalidatePointCache();
}

BOOL CBaseTool::ResetState() {
  m_bCrosshair = 0;
  ResetSnap();
  return TRUE;
}

// Both caches go together: PointToChart chooses between them by m_bConvertingPrev, and a stale one
// would bring back a chart point of an earlier scale or area.
void CBaseTool::InvalidatePointCache() { m_ptCache = m_ptCachePrev = POINT{kNone, kNone}; }

void CBaseTool::ResetSnap() {
  m_bSnapped = FALSE;
  m_ptSnap = POINT{kNone, kNone};
}

CToolPaneBase* CBaseTool::GetHostPane() const {
  return m_pToolMgr ? dynamic_cast<CToolPaneBase*>(m_pToolMgr->GetAttachedWnd()) : nullptr;
}

// Kinds 1 to 12 map to scheme numbers 261 to 272, so kind 3 gives 263. Kinds 17 and 18 have
// numbers of their own, and -1 means that the kind has no default.
int CBaseTool::DefaultLineColorNumber(int nKind) {
  if (nKind >= 1 && nKind <= 12) return nKind + 260;
  return nKind == 17 ? 280 : nKind == 18 ? 281 : -1;
}

int CBaseTool::DefaultFillColorNumber(int nKind) { return nKind == 17 ? 284 : nKind == 18 ? 283 : -1; }

namespace {

// A negative number or a null window skips the scheme lookup and yields -1, so the -1 of the two
// number functions can be passed straight in.
COLORREF SchemeColor(CWnd* pWnd, int nNumber) {
  IColorScheme* pScheme = nNumber >= 0 && pWnd ? GetColorScheme(pWnd) : nullptr;
  return pScheme ? pScheme->GetColor(nNumber) : static_cast<COLORREF>(-1);
}

}  // namespace

COLORREF CBaseTool::GetDefaultLineColor(CWnd* pWnd, int nKind) {
  return SchemeColor(pWnd, DefaultLineColorNumber(nKind));
}

COLORREF CBaseTool::GetDefaultFillColor(CWnd* pWnd, int nKind) {
  return SchemeColor(pWnd, DefaultFillColorNumber(nKind));
}

COLORREF CBaseTool::GetSchemeColor(CWnd* pPane, int nIndex) { return SchemeColor(pPane, nIndex); }

// Returns the price type 1, 2 or 3 that PointToChart hands to GetBarPrice, or 0 for no snap. With
// bNeedCtrl the letters count only while Ctrl is down; the other codes count either way.
int CBaseTool::SnapKeyType(UINT nMsg, UINT nKey, BOOL bNeedCtrl) {
  // 0x27 is the right arrow as a key (never a snap); as a character it is the quote.
  if (nMsg == WM_KEYDOWN && IsArrowKey(nKey)) return 0;
  const bool ctrl = !bNeedCtrl || KeyDown(VK_CONTROL);
  if (nKey == 0x21 || nKey == 0x5D || (ctrl && (nKey == 'Q' || nKey == 0x71))) return 1;
  if (nKey == 0x22 || nKey == 0x27 || (ctrl && (nKey == 'A' || nKey == 0x61))) return 2;
  if (nKey == 0x5B || (ctrl && (nKey == 'W' || nKey == 0x77))) return 3;
  return 0;
}

// Up and Down count in each area, the snap keys only while the current area is not above 0, since
// PointToChart snaps in area 0 alone.
BOOL CBaseTool::IsToolKey(CWnd*, UINT nMsg, UINT nKey) {
  if (nMsg == WM_KEYDOWN && (nKey == VK_UP || nKey == VK_DOWN)) return TRUE;
  if (m_nArea > 0) return FALSE;
  return SnapKeyType(nMsg, nKey, FALSE) != 0;
}

// Converts *pt to a chart point and writes back the pixel that the point really has after an arrow
// step or a snap. On success m_nArea, m_nFreq and the cache describe the point. A failure empties
// the cache, though m_nArea may already have changed. During tracking a point out of range is
// still accepted and is reported through pOutOfRange.
BOOL CBaseTool::PointToChart(CWnd* pWnd, POINT* pt, CChartPoint* pOut, BOOL* pOutOfRange, UINT nMsg, UINT nKey,
                             UINT, BOOL bNoCache) {
  CToolPaneBase* pPane = Pane(pWnd);
  auto fail = [this] {
    InvalidatePointCache();
    return FALSE;
  };
  if (!pPane || !pt || !pOut) return fail();
  const BOOL tracking = pPane->IsToolTracking();
  const int oldArea = m_nArea;
  // Kept because *pt is rewritten further down, while the next mouse message at this place will
  // carry the original pixel.
  const POINT given = *pt;
  CToolAreaInfo info;
  int area = pPane->HitTestArea(pt, &info, FALSE);
  // While a figure is drawn it stays in its area.
  if (tracking) area = oldArea < 0 ? 0 : oldArea;
  if (area < 0) {
    m_nArea = oldArea;
    return fail();
  }
  if (!pPane->GetAreaInfo(area, &info)) return fail();
  // Areas other than 0 are open only to tools whose required pane flags include 0x2000.
  if (area != 0 && !(GetRequiredPaneFlags() & 0x2000)) return fail();
  m_nArea = area;
  m_nFreq = info.nFreq;
  // A hit returns the stored chart point instead of converting the pixel again, so a value set by
  // a snap is not replaced by the rounder value of its pixel.
  const POINT& cached = m_bConvertingPrev ? m_ptCachePrev : m_ptCache;
  if (!bNoCache && Same(*pt, cached)) {
    *pOut = m_bConvertingPrev ? m_cpCachePrev : m_cpCache;
  } else if (!pPane->ScreenToChart(area, pt, pOut)) {
    if (pOutOfRange) *pOutOfRange = TRUE;
    if (!tracking) return fail();
  }
  const bool key = nMsg == WM_KEYDOWN || nMsg == WM_CHAR;
  if (nMsg == WM_KEYDOWN && IsArrowKey(nKey)) {
    int dx = 0, dy = 0;
    CToolMgr::ArrowMove(nKey, CToolMgr::ArrowStep(KeyDown(VK_CONTROL), KeyDown(VK_SHIFT)), &dx, &dy);
    // An arrow step leaves the snapped price, so the snap must be dropped before the new point is
    // stored below.
    ResetSnap();
    CChartPoint to;
    int newArea = area;
    BYTE down = 0, up = 0;
    if (pPane->MovePoint(area, pOut, &to, dx, dy, &newArea, &down, &up)) {
      // Into another area only while no figure is drawn.
      if (newArea != area && (tracking || !pPane->GetAreaInfo(newArea, nullptr))) return fail();
      *pOut = to;
      m_nArea = newArea;
    }
  } else if (key || (IsMouseMsg(nMsg) && m_nHeldKey && !m_bConvertingPrev)) {
    const UINT k = key ? nKey : UINT(m_nHeldKey);
    const bool letter = (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z');
    // Letters need Ctrl until a figure is being drawn: Ctrl+Q snaps at any time, plain Q only
    // during tracking. A held key is read as WM_KEYDOWN, so 0x27 is the right arrow there and not
    // the quote.
    const int type = SnapKeyType(key ? nMsg : WM_KEYDOWN, k, letter && !tracking);
    if (m_nArea != 0 || type == 0) return fail();
    double v = 0;
    // A line chart has only its closes.
    const int which = (pPane->GetToolPaneFlags() & 0x02) ? type : 3;
    if (!pPane->GetBarPrice(m_nArea, *pOut, which, &v)) return fail();
    pOut->dValue = v;
    m_bSnapped = TRUE;
  }
  // The way back to the screen gives callers the adjusted pixel; OnKeyMsg moves the mouse cursor
  // to it.
  if (!pPane->ChartToScreen(m_nArea, pOut, pt)) {
    if (pOutOfRange) *pOutOfRange = TRUE;
    if (!tracking) return fail();
  }
  // Remembered so that OnMouseMsgTwoPoint can tell when the mouse has left the snapped pixel and
  // the snap must end.
  if (m_bSnapped) m_ptSnap = *pt;
  if (m_bConvertingPrev) {
    m_ptCachePrev = given;
    m_cpCachePrev = *pOut;
  } else if (key) {
    // After a key the cursor is put on the new pixel, so the cache is filed under that pixel and
    // not under the one that came in. A mouse point is filed under the incoming pixel instead.
    m_ptCache = *pt;
    m_cpCache = *pOut;
  } else {
    m_ptCache = m_ptCachePrev = given;
    m_cpCache = m_cpCachePrev = *pOut;
  }
  return TRUE;
}

BOOL CBaseTool::IsCrosshairOn(CWnd* pWnd) {
  CToolPaneBase* pPane = Pane(pWnd);
  return pPane && m_bCrosshair && pPane->IsToolTracking();
}

// Draws with XOR, so a second call with the same point, rectangle and colour erases the first. The
// colour comes from m_pCrossPane, which therefore has to be set before the call. The right and
// bottom edges of rc are outside: with rc.right 100, x 99 draws and x 100 does not.
void CBaseTool::DrawCrosshair(CDC* pDC, const RECT& rc, int x, int y) {
  if (!pDC || x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) return;
  CPen pen(PS_SOLID, 1, GetSchemeColor(m_pCrossPane, 273));
  CPen* pOld = pDC->SelectObject(&pen);
  const int rop = pDC->SetROP2(R2_XORPEN);
  pDC->MoveTo(x, rc.top);
  pDC->LineTo(x, rc.bottom);
  pDC->MoveTo(rc.left, y);
  pDC->LineTo(rc.right, y);
  pDC->SetROP2(rop);
  pDC->SelectObject(pOld);
}

void CBaseTool::ShowStatusText(CToolPaneBase* pPane, const CChartPoint& cp) {
  CString text;
  pPane->GetStatusText(m_nArea, const_cast<CChartPoint*>(&cp), &text);
  const InspectorToolHooks& hooks = GetInspectorToolHooks();
  if (hooks.fnStatusText && !text.IsEmpty()) hooks.fnStatusText(pPane, text);
}

void CBaseTool::ShowIdleText(CToolPaneBase* pPane) {
  if (CFrameWnd* pFrame = m_pToolMgr ? m_pToolMgr->GetFrame() : nullptr)
    if (pFrame->m_hWnd) pFrame->SendMessage(WM_SETMESSAGESTRING, 0xE001);  // the idle prompt
}

void CBaseTool::HideValueLabel(CToolPaneBase* pPane) { pPane->ShowCursorLabels(-1, CChartPoint(), FALSE); }

// Converts a client point, moves the cross-hair and updates labels and status text. With bReset
// the point is converted afresh and a frozen cross-hair is released; with bFreeze the cross-hair
// stays where this call leaves it.
BOOL CBaseTool::TrackPoint(int x, int y, POINT* pOut, CToolAnchor* pAnchor, BOOL, BOOL bReset, BOOL bFreeze) {
  CToolPaneBase* pPane = GetHostPane();
  if (!pPane || !pPane->m_hWnd || !::IsWindow(pPane->m_hWnd)) return FALSE;
  POINT screen{x, y};
  ::ClientToScreen(pPane->m_hWnd, &screen);
  m_ptLastScreen = screen;
  POINT pt{x, y};
  // Filled before the checks that follow, so on most failures the caller gets the raw point; on
  // success the adjusted one replaces it.
  if (pOut) *pOut = pt;
  RECT tool;
  if (m_bDetached || !pPane->GetToolRect(&tool)) return FALSE;
  if (bReset) InvalidatePointCache();
  CChartPoint cp;
  BOOL outOfRange = FALSE;
  const BOOL ok = PointToChart(pPane, &pt, &cp, &outOfRange, WM_MOUSEMOVE, 0, 0, FALSE);
  if (bReset && outOfRange) InvalidatePointCache();
  if (ok && pOut) *pOut = pt;
  // The cross-hair moves only when the point does.
  const bool moved = !Same(pt, m_ptCross);
  if (moved || !ok) {
    CClientDC dc(pPane);
    // The old cross-hair has to be erased before the new one is drawn, and m_ptCross must match
    // what is on the screen, or XOR leaves lines behind.
    if (m_ptCross.x != kNone && !m_bFrozen) {
      DrawCrosshair(&dc, tool, m_ptCross.x, m_ptCross.y);
      m_ptCross = POINT{kNone, kNone};
    }
    if (ok && !m_bFrozen && IsCrosshairOn(pPane)) {
      m_pCrossPane = pPane;
      DrawCrosshair(&dc, tool, pt.x, pt.y);
      m_ptCross = pt;
    }
  }
  // Set after the drawing above, so this call still moves the cross-hair and only later ones find
  // it frozen. If both flags are given, bReset wins.
  if (bFreeze && ok) m_bFrozen = TRUE;
  if (bReset) m_bFrozen = FALSE;
  // A tracked point can be converted and still be out of range; it then gets the idle prompt
  // instead of its values.
  if (ok && !outOfRange) {
    if (moved && IsCrosshairOn(pPane)) pPane->ShowCursorLabels(m_nArea, cp, TRUE);
    ShowStatusText(pPane, cp);
  } else {
    if (!ok) m_ptLastScreen = POINT{kNone, kNone};
    ShowIdleText(pPane);
  }
  // Filled on success only, so a caller that passes in a copy of the present anchor keeps its
  // values when the conversion fails.
  if (pAnchor && ok) pPane->FillAnchor(m_nArea, cp, pAnchor);
  return ok;
}

// The area comes from the figure's key text and not from m_nArea, so figures of other areas can be
// placed without disturbing the current one.
BOOL CBaseTool::AnchorToScreen(CWnd* pWnd, const CToolDrawAttr* pFigure, const CToolAnchor* pAnchor, POINT* pOut) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !pFigure || !pAnchor || !pOut) return FALSE;
  const int area = pPane->ParseAreaKeyText(pFigure->m_strName, 1);
  if (area < 0) return FALSE;
  CChartPoint cp;
  BOOL shown = FALSE;
  return pPane->ResolvePoint(area, pFigure->m_nNumber, pAnchor->m_nDate, pAnchor->m_nBar, pAnchor->m_dValue, &cp,
                             &shown) &&
         pPane->ChartToScreenEx(area, pOut, &cp, TRUE, &shown);
}

BOOL CBaseTool::SaveFigure(CWnd* pWnd, const CToolDrawAttr* pFigure) {
  CToolPaneBase* pPane = Pane(pWnd);
  auto* pRecord = pPane ? dynamic_cast<CPaneRecord*>(pPane->GetPaneRecord()) : nullptr;
  if (!pRecord || !pFigure) return FALSE;
  // ":" and "|" separate the drawings file's fields and records.
  if (pFigure->m_strName.FindOneOf(":|") >= 0) {
    static bool logged = false;
    if (!logged) Log()(64).Write("CBaseTool::SaveFigure - area key \"%s\" not stored", (LPCSTR)pFigure->m_strName);
    logged = true;
    return FALSE;
  }
  // Colours and rounding go into a copy, so the caller's figure stays as it was.
  CToolDrawAttr fig = *pFigure;
  const int id = GetToolID();
  // The colour is fixed with the figure at this moment; kinds without a default number keep the
  // colour they came with.
  if (DefaultLineColorNumber(id) >= 0) fig.m_range.m_crLine = int(GetSchemeColor(pPane, DefaultLineColorNumber(id)));
  if (DefaultFillColorNumber(id) >= 0) fig.m_range.m_crFill = int(GetSchemeColor(pPane, DefaultFillColorNumber(id)));
  // The drawings file keeps six decimals: the list holds what it reads back.
  for (CToolAnchor& a : fig.m_anchors) a.m_dValue = std::round(a.m_dValue * 1e6) / 1e6;
  return pRecord->AddTool(fig);
}

CRect CBaseTool::AreaRect(CToolPaneBase* pPane) const {
  CToolAreaInfo info;
  return pPane && pPane->GetAreaInfo(m_nArea, &info) ? info.rcArea : CRect();
}

// Takes the area and frequency from m_nArea and m_nFreq, so a successful TrackPoint must come
// first. The anchors are left alone; callers reset m_figure and fill them before this call.
void CBaseTool::StartFigure(CToolPaneBase* pPane, BOOL bAllAreas) {
  m_figure.m_nKind = GetToolID();
  CString key;
  pPane->GetAreaKeyText(m_nArea, key);
  m_figure.m_strName = key;
  m_figure.m_bShared = bAllAreas ? 1 : 0;
  m_figure.m_nNumber = m_nFreq;
}

// Does nothing when the cross-hair is not shown or belongs to another pane, as XOR would then draw
// a new one instead of removing the old.
void CBaseTool::EraseCrosshair(CToolPaneBase* pPane) {
  if (m_ptCross.x == kNone || m_pCrossPane != pPane || !pPane->m_hWnd) return;
  RECT tool;
  CClientDC dc(pPane);
  if (pPane->GetToolRect(&tool)) DrawCrosshair(&dc, tool, m_ptCross.x, m_ptCross.y);
  m_ptCross = POINT{kNone, kNone};
  HideValueLabel(pPane);
}

BOOL CBaseTool::FinishFigure(CToolPaneBase* pPane) {
  // The figure is done: the cross-hair goes before the chart repaints.
  EraseCrosshair(pPane);
  // Trimmed before both the replacement and the save, so either path sees the same key.
  pPane->TrimAreaKeyText(m_figure.m_strName);
  // A figure taken by ReplaceExistingFigure is not added a second time, and the result is then
  // FALSE although nothing failed.
  if (ReplaceExistingFigure(pPane, &m_figure)) return FALSE;
  const BOOL saved = SaveFigure(pPane, &m_figure);
  if (!saved) return FALSE;
  Log()(64).Write("CBaseTool::FinishFigure - tool %d from %d to %d stored at frequency %d", GetToolID(),
                  m_figure.m_anchors[0].m_nDate, m_figure.m_anchors[1].m_nDate, m_figure.m_nNumber);
  pPane->InvalidateChart(m_nArea, 0);
  return TRUE;
}

int CBaseTool::OnMouseMsg(CWnd* pPane, UINT nMsg, UINT, int x, int y) {
  if (pPane && nMsg == WM_MOUSEMOVE) TrackPoint(x, y, nullptr, nullptr, FALSE, FALSE, FALSE);
  return 0;
}

// Handles a key by converting the mouse cursor's position with it and moving the cursor to the
// result. Keys that give no point return 0, so the caller can use them otherwise.
int CBaseTool::OnKeyMsg(CWnd* pWnd, UINT nMsg, UINT nKey, UINT nRepeat, UINT) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || GetToolID() == 0) return 0;
  // The arrows scroll the chart until a figure is started.
  if (nMsg == WM_KEYDOWN && IsArrowKey(nKey) && !pPane->IsToolTracking()) return 0;
  if (nMsg == WM_KEYDOWN || nMsg == WM_CHAR) {
    POINT pt;
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    CChartPoint cp;
    if (!PointToChart(pPane, &pt, &cp, nullptr, nMsg, nKey, nRepeat, FALSE)) return 0;
    pPane->ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    return 1;
  }
  // Escape acts on release and only during tracking; the pane gets WM_CANCELMODE and the figure is
  // not touched here.
  if (nMsg == WM_KEYUP && nKey == VK_ESCAPE && pPane->IsToolTracking()) {
    pPane->SendMessage(WM_CANCELMODE);
    return 1;
  }
  return 0;
}

void CBaseTool::Cancel(CWnd* pWnd) {
  if (GetToolID() == 0) return;
  if (CToolPaneBase* pPane = Pane(pWnd); pPane && pPane->m_hWnd) {
    CClientDC dc(pPane);
    DrawTracking(pPane, &dc, TRUE);
  }
  m_bFrozen = FALSE;
  m_bRefreshNeeded = TRUE;
  ResetSnap();
  ::ClipCursor(nullptr);
}

void CBaseTool::DrawTracking(CWnd* pWnd, CDC* pDC, BOOL bErase) {
  // Set before any check, so an erase detaches the tool even when no cross-hair is shown.
  // TrackPoint then returns FALSE until a paint calls this with bErase FALSE or OnActivate clears
  // the flag.
  m_bDetached = bErase;
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !IsHost(pPane) || !pDC || m_ptCross.x == kNone || m_pCrossPane != pPane) return;
  // The cross-hair again: a paint restores it, an erase takes it away.
  RECT tool;
  if (pPane->GetToolRect(&tool)) DrawCrosshair(pDC, tool, m_ptCross.x, m_ptCross.y);
  if (bErase) {
    m_ptCross = POINT{kNone, kNone};
    HideValueLabel(pPane);
  }
}

BOOL CBaseTool::OnSetCursor(CWnd* pWnd, UINT, UINT) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !pPane->m_hWnd) return FALSE;
  POINT pt;
  ::GetCursorPos(&pt);
  pPane->ScreenToClient(&pt);
  RECT tool;
  BOOL inside = pPane->GetToolRect(&tool);
  // Outside tracking there must also be an area under the mouse; while a figure is drawn the tool
  // rectangle alone decides.
  if (inside && !pPane->IsToolTracking()) inside = pPane->HitTestArea(&pt, nullptr, FALSE) >= 0;
  const bool cross = GetToolID() != 0 && inside && ::PtInRect(&tool, pt);
  // The tool's own cursor of the scheme's style; the system cross where the resources have none.
  HCURSOR hCursor = cross ? LoadToolCursor(pPane, GetToolID()) : nullptr;
  // System cursors are shared handles, so comparing with the arrow works, and an arrow from
  // LoadToolCursor is treated as no cursor of its own.
  if (!hCursor || hCursor == ::LoadCursor(nullptr, IDC_ARROW)) hCursor = ::LoadCursor(nullptr, cross ? IDC_CROSS : IDC_ARROW);
  ::SetCursor(hCursor);
  return TRUE;
}

void CBaseTool::OnActivate(BOOL bActive) {
  CToolPaneBase* pPane = GetHostPane();
  if (bActive || GetToolID() == 0 || !pPane || !pPane->m_hWnd) return;
  m_ptLastScreen = POINT{kNone, kNone};
  CClientDC dc(pPane);
  DrawTracking(pPane, &dc, TRUE);
  // The erase above has just detached the tool; clearing the flag lets TrackPoint work again
  // without waiting for a paint.
  m_bDetached = FALSE;
}

void CBaseTool::OnAttach(CWnd*, BOOL bAttach) {
  if (bAttach) m_ptLastScreen = POINT{kNone, kNone};
}

BOOL CBaseTool::Redraw() {
  CToolPaneBase* pPane = GetHostPane();
  if (GetToolID() != 0 && pPane && pPane->m_hWnd) {
    // Pending paints go first, so the cross-hair is erased from pixels that really hold it.
    pPane->UpdateWindow();
    TrackPoint(kNone, kNone, nullptr, nullptr, FALSE, FALSE, FALSE);
  }
  return TRUE;
}

void CBaseTool::EndTracking(CToolPaneBase* pPane, int, BOOL) {
  Cancel(pPane);
  // Released only when this pane holds the capture, so that of another window is left alone.
  if (pPane && pPane->m_hWnd && ::GetCapture() == pPane->m_hWnd) ::ReleaseCapture();
}

void CBaseTool::SetFigure(CWnd* pPane, const CToolDrawAttr* pFigure) {
  if (m_pToolMgr) m_pToolMgr->SetToolWnd(pPane);
  if (pFigure) m_figure = *pFigure;
}

// ---- the state machines

int CBaseTool::OnMouseMsgTwoPoint(CWnd* pWnd, UINT nMsg, UINT, int x, int y, POINT* p1, POINT* p2,
                                  CBaseTool* pDrawer) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !pDrawer || !p1 || !p2) return 0;
  const BOOL tracking = pPane->IsToolTracking();
  // Draws the rubber line from the present *p1 and *p2. Each change of an end is framed by two
  // calls, one with the old end and one with the new.
  auto rubber = [&] {
    CClientDC dc(pPane);
    const CRect clip = AreaRect(pPane);
    pDrawer->DrawSegment(pPane, &m_figure, &dc, p1->x, p1->y, p2->x, p2->y, &clip, TRUE, FALSE);
  };
  switch (nMsg) {
    case WM_MOUSEMOVE: {
      if (!tracking) {
        TrackPoint(x, y, nullptr, nullptr, FALSE, FALSE, FALSE);
        return 0;
      }
      if (m_bSnapped && !Same(POINT{x, y}, m_ptSnap)) ResetSnap();
      POINT q;
      CToolAnchor a = m_figure.m_anchors[1];
      // Tracked into copies first: if it fails, the line on the screen and the stored end still
      // agree.
      if (!TrackPoint(x, y, &q, &a, TRUE, FALSE, FALSE)) return 1;
      rubber();
      m_figure.m_anchors[1] = a;
      *p2 = q;
      rubber();
      return 1;
    }
    case WM_LBUTTONDOWN:
      if (!tracking) {
        POINT q;
        CToolAnchor a;
        if (!TrackPoint(x, y, &q, &a, FALSE, FALSE, FALSE)) return 0;
        m_figure = CToolDrawAttr();
        // All three anchors start on the clicked point, so the figure has no length until the free
        // end moves.
        m_figure.m_anchors[0] = m_figure.m_anchors[1] = m_figure.m_anchors[2] = a;
        *p1 = *p2 = q;
        StartFigure(pPane, FALSE);
        rubber();
        return 2;
      }
      // A second press during tracking ends the figure just as a release does, which is what lets
      // Space or Enter start it and later finish it.
      [[fallthrough]];
    case WM_LBUTTONUP: {
      if (!tracking) return 0;
      POINT q = *p2;
      CToolAnchor a = m_figure.m_anchors[1];
      // A snapped end is kept as it is, since converting the mouse position again could move it
      // off the price.
      if (!m_bSnapped) TrackPoint(x, y, &q, &a, TRUE, TRUE, FALSE);
      // Called once here, with the old end and before *p2 changes; the stored figure appears
      // through the repaint that FinishFigure asks for.
      rubber();
      m_figure.m_anchors[1] = a;
      *p2 = q;
      if (Same(*p1, *p2)) {  // a click without a move draws nothing
        EraseCrosshair(pPane);
        return 3;
      }
      m_figure.m_bShared = 0;
      FinishFigure(pPane);
      ResetSnap();
      return 3;
    }
    default:
      return 0;
  }
}

int CBaseTool::OnKeyMsgTwoPoint(CWnd* pWnd, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, POINT* p1, POINT* p2,
                                CBaseTool* pDrawer) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !p1 || !p2) return 0;
  if ((nMsg == WM_KEYDOWN || nMsg == WM_CHAR) && (nKey == VK_SPACE || nKey == VK_RETURN)) {
    // WM_KEYDOWN has already placed the point. Acting on the character too would start and finish
    // a figure with one key press.
    if (nMsg == WM_CHAR) return 1;
    POINT pt;
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    return OnMouseMsgTwoPoint(pPane, WM_LBUTTONDOWN, 0, pt.x, pt.y, p1, p2, pDrawer);
  }
  const int code = CBaseTool::OnKeyMsg(pPane, nMsg, nKey, nRepeat, nFlags);
  if (code != 1 || !pPane->IsToolTracking() || (nMsg != WM_KEYDOWN && nMsg != WM_CHAR)) return code;
  // A key moved the cursor: the free end follows (both while the figure has no length).
  POINT pt;
  ::GetCursorPos(&pt);
  pPane->ScreenToClient(&pt);
  CClientDC dc(pPane);
  const CRect clip = AreaRect(pPane);
  pDrawer->DrawSegment(pPane, &m_figure, &dc, p1->x, p1->y, p2->x, p2->y, &clip, TRUE, FALSE);
  CToolAnchor a;
  a.m_nBar = -1;
  // m_cpCache holds the point that PointToChart stored for this very key, so the anchor gets the
  // exact price and not one read back from the pixel.
  pPane->FillAnchor(m_nArea, m_cpCache, &a);
  // While the figure has no length, Up, Down and the snap keys move both ends and so still choose
  // the start. Left and Right move the free end alone and give the figure its length.
  if (Same(*p1, *p2) && IsToolKey(pPane, nMsg, nKey)) {
    m_figure.m_anchors[0] = m_figure.m_anchors[1] = a;
    *p1 = *p2 = pt;
  } else {
    m_figure.m_anchors[1] = a;
    *p2 = pt;
  }
  pDrawer->DrawSegment(pPane, &m_figure, &dc, p1->x, p1->y, p2->x, p2->y, &clip, TRUE, FALSE);
  return code;
}

// Only the first anchor follows the mouse; the other two stay on the point of the button press.
// The figure is stored on release, even without a move.
int CBaseTool::OnMouseMsgOnePoint(CWnd* pWnd, UINT nMsg, UINT, int x, int y, POINT* p, CBaseTool* pDrawer,
                                  BOOL bAllAreas) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !pDrawer || !p) return 0;
  const BOOL tracking = pPane->IsToolTracking();
  auto rubber = [&] {
    CClientDC dc(pPane);
    RECT tool;
    if (pPane->GetToolRect(&tool)) pDrawer->DrawSegment(pPane, &m_figure, &dc, p->x, p->y, p->x, p->y, &tool, TRUE, FALSE);
  };
  switch (nMsg) {
    case WM_MOUSEMOVE: {
      if (!tracking) {
        TrackPoint(x, y, nullptr, nullptr, FALSE, FALSE, FALSE);
        return 0;
      }
      POINT q;
      CToolAnchor a = m_figure.m_anchors[0];
      if (!TrackPoint(x, y, &q, &a, TRUE, FALSE, FALSE)) return 1;
      rubber();
      m_figure.m_anchors[0] = a;
      *p = q;
      rubber();
      return 1;
    }
    case WM_LBUTTONDOWN: {
      POINT q;
      CToolAnchor a;
      if (!TrackPoint(x, y, &q, &a, FALSE, FALSE, FALSE)) return 0;
      m_figure = CToolDrawAttr();
      m_figure.m_anchors[0] = m_figure.m_anchors[1] = m_figure.m_anchors[2] = a;
      *p = q;
      StartFigure(pPane, bAllAreas);
      rubber();
      return 2;
    }
    case WM_LBUTTONUP: {
      if (!tracking) return 0;
      POINT q = *p;
      CToolAnchor a = m_figure.m_anchors[0];
      TrackPoint(x, y, &q, &a, TRUE, TRUE, FALSE);
      rubber();
      m_figure.m_anchors[0] = a;
      *p = q;
      m_figure.m_bShared = bAllAreas ? 1 : 0;
      FinishFigure(pPane);
      return 3;
    }
    default:
      return 0;
  }
}

int CBaseTool::OnKeyMsgOnePoint(CWnd* pWnd, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, POINT* p,
                                CBaseTool* pDrawer, BOOL bAllAreas) {
  CToolPaneBase* pPane = Pane(pWnd);
  if (!pPane || !p) return 0;
  const bool place = nKey == VK_SPACE || nKey == VK_RETURN;
  if (!place || (nMsg != WM_KEYDOWN && nMsg != WM_CHAR)) return CBaseTool::OnKeyMsg(pPane, nMsg, nKey, nRepeat, nFlags);
  if (nMsg == WM_CHAR || pPane->IsToolTracking()) return 1;
  // Placed and saved in one step at the cursor.
  POINT pt;
  ::GetCursorPos(&pt);
  pPane->ScreenToClient(&pt);
  CToolAnchor a;
  POINT q;
  // The key counts as handled even where no point can be placed, so it is not passed on.
  if (!TrackPoint(pt.x, pt.y, &q, &a, FALSE, FALSE, FALSE)) return 1;
  m_figure = CToolDrawAttr();
  m_figure.m_anchors[0] = m_figure.m_anchors[1] = m_figure.m_anchors[2] = a;
  *p = q;
  StartFigure(pPane, bAllAreas);
  FinishFigure(pPane);
  return 1;
}

// FALSE means missing input or no tool rectangle. A pane without a window or a kind without a tool
// draws nothing and still returns TRUE.
BOOL CBaseTool::DrawFigureClipped(CWnd* pWnd, const CToolDrawAttr* pFigure, const RECT* pArea, BOOL bToRightEdge) {
  CToolPaneBase* pPane = Pane(pWnd);
  CRect tool;
  if (!pPane || !pFigure || !pArea || !pPane->GetToolRect(&tool)) return FALSE;
  if (!pPane->m_hWnd) return TRUE;
  CRect rc = *pArea;
  if (bToRightEdge) {
    CRect client;
    pPane->GetClientRect(&client);
    rc.right = client.right;
  } else {
    // Stops one pixel short of the tool rectangle's right edge; with bToRightEdge the clip reaches
    // the pane's client edge instead.
    rc.right = tool.right - 1;
  }
  CToolMgr* pMgr = GetToolMgr();
  std::shared_ptr<CTool> pTool = pMgr ? pMgr->GetTool(pFigure->m_nKind) : nullptr;
  if (!pTool) return TRUE;
  CClientDC dc(pPane);
  CRgn clip;
  clip.CreateRectRgnIndirect(&rc);
  dc.SelectClipRgn(&clip);
  // DrawFigure gets a pointer it may write through, so it works on a copy and the caller's const
  // figure cannot change.
  CToolDrawAttr copy = *pFigure;
  pTool->DrawFigure(pPane, &dc, &copy, &clip);
  dc.SelectClipRgn(nullptr);
  return TRUE;
}
