// The chart window's drawn figures: bars and values under the mouse, anchors
// back to points, and the trend line a user draws with the page's tool.
#include <commctrl.h>
#include <StrUtil.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "KChartPaneWnd.h"
#include "ListWndBase.h"
#include "ChartNewsList.h"
#include "PaneRecord.h"
#include "AlertColorPair.h"
#include "StatusBadge.h"
#include "TAChartExport.h"
#include "TAChartWnd.h"
#include "ColorScheme.h"
#include "CommentTool.h"
#include "DrawingTools.h"
#include "FigureShapes.h"
#include "ToolFigureDraw.h"
#include "ModifyTool.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

// Turns mouse points into bars and values on the main chart and back, and passes tool work on to
// the tool objects. MainScale supplies the plot rectangle and value range that HitTestBar,
// AnchorToPoint, GetFigureScene and DragAnchor map with, so drawing and hit testing agree. Picking
// a stored figure runs BeginPick, DragPickTo, EndPick under mouse capture, with the pick's state
// held by the modify tool reached through Tools(). Tools() asks the hosting pane for the manager
// for as long as none is set, so it can still return null in a window without a pane.
CToolMgr* CTAChartWnd::Tools() {
  if (!GetToolMgr())
    if (CKChartPaneWnd* pPane = GetPaneWnd()) SetToolMgr(pPane->GetToolMgr());
  return GetToolMgr();
}

// Tool ids 1 to 19 draw, except the inspector, which only reads. Without a manager the id counts
// as 0, and a chart without bars has nothing to anchor a figure to.
bool CTAChartWnd::DrawingToolActive() {
  CToolMgr* pMgr = Tools();
  const int t = pMgr ? pMgr->GetActiveToolID() : 0;
  return t >= 1 && t <= 19 && t != CToolMgr::kInspectorTool && m_obj.GetDataCount() > 0;
}

// A null pDC measures with the window's own DC. Fails when the main pane is empty, so callers must
// not use the outputs after FALSE.
BOOL CTAChartWnd::MainScale(CDC* pDC, CRect* pPlot, double* pTop, double* pBottom) {
  if (m_rcPane[0].IsRectEmpty()) return FALSE;
  if (pDC) return m_obj.CalcMainScale(pDC, m_rcPane[0], GetChartFont(), pPlot, pTop, pBottom);
  CClientDC dc(this);
  return m_obj.CalcMainScale(&dc, m_rcPane[0], GetChartFont(), pPlot, pTop, pBottom);
}

// Picks the nearest real bar for a point, even outside the plot. With 100 slots, first bar 450 and
// 500 bars held, used is 50: a point in slot 70 becomes offset 49, bar 499, with *pBeyond true.
BOOL CTAChartWnd::HitTestBar(CPoint point, CToolAnchor* pAnchor, bool* pBeyond) {
  CRect plot;
  double top = 0, bottom = 0;
  const int base = m_obj.GetFirst();
  const int used = std::min(m_obj.GetWindowSize(), m_obj.GetDataCount() - base);
  if (!pAnchor || used <= 0 || !m_hWnd || !MainScale(nullptr, &plot, &top, &bottom)) return FALSE;
  bool beyond = false;
  // At or right of the plot's edge the offset is set to used, so the test below reports "beyond"
  // even when every slot holds a bar.
  int offset = point.x >= plot.right ? used : point.x < plot.left ? 0 : CTAObj::MapXToSlot(plot, point.x, m_obj.GetWindowSize());
  if (offset < 0) offset = 0;
  if (offset >= used) {
    offset = used - 1;
    beyond = true;
  }
  const ZephHistData* pBar = m_obj.GetBar(base + offset);
  if (!pBar) return FALSE;
  double value = CTAObj::MapYToValue(plot, point.y, top, bottom, m_obj.IsLogScale());
  // The bounds are ordered first because std::clamp is undefined when its low bound exceeds its
  // high one, and top is normally the larger value.
  value = std::clamp(value, std::min(top, bottom), std::max(top, bottom));
  pAnchor->m_nBar = base + offset;
  pAnchor->m_nDate = pBar->date;
  pAnchor->m_nTime = pBar->time;
  pAnchor->m_dValue = value;
  if (pBeyond) *pBeyond = beyond;
  return TRUE;
}

// The bar only has to be held, not shown: a figure that reaches out of the window still gets a
// point for its outer end, and DrawFigures clips what falls outside.
BOOL CTAChartWnd::AnchorToPoint(const CToolAnchor& anchor, CPoint* pOut) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!pOut || anchor.m_nBar < 0 || anchor.m_nBar >= m_obj.GetDataCount() || m_obj.GetWindowSize() <= 0 ||
      !MainScale(nullptr, &plot, &top, &bottom))
    return FALSE;
  pOut->x = CTAObj::MapBarToX(plot, anchor.m_nBar, m_obj.GetFirst(), m_obj.GetLast());
  pOut->y = CTAObj::MapValueToY(anchor.m_dValue, plot, top, bottom, m_obj.IsLogScale());
  return TRUE;
}

// The figure's own colour wins, then the default of its kind, then the chart's colour 21; -1 means
// "not set" in the first two steps.
COLORREF CTAChartWnd::GetFigureLineColor(const CToolDrawAttr& fig) {
  if (fig.m_range.m_crLine != -1) return static_cast<COLORREF>(fig.m_range.m_crLine);
  const COLORREF clr = CModifyTool::GetDefaultLineColor(this, fig.m_nKind);
  return clr != static_cast<COLORREF>(-1) ? clr : m_obj.GetColor(21);
}

// Fills pPts with three points and pScene with the mapping the figure's drawing needs. Only
// figures whose name parses to area 0 are accepted, and one anchor that can't be placed fails the
// whole call.
BOOL CTAChartWnd::GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!pScene || !pPts || fig.m_anchors.size() < 3 || ParseAreaKeyText(fig.m_strName, 0) != 0 ||
      !MainScale(nullptr, &plot, &top, &bottom))
    return FALSE;
  const int n = FigureAnchorCount(fig.m_nKind);
  for (int i = 0; i < 3; i++) {
    CPoint p;
    if (i < n && !AnchorToPoint(fig.m_anchors[size_t(i)], &p)) return FALSE;
    // Kinds with fewer than three anchors repeat their first point: with two anchors pPts[2]
    // equals pPts[0], so no entry is left unset.
    pPts[i] = i < n ? POINT(p) : pPts[0];
  }
  CFigureScene& sc = *pScene;
  sc.rcArea = plot;
  int bottomAll = plot.bottom;
  // The tool area reaches down to the lowest shown sub chart, while rcArea stays the main plot.
  // GetSubPaneCount leaves the news panel out.
  for (int i = 1; i <= GetSubPaneCount() && i < CTAObj::kPanes; i++)
    if (!m_rcPane[i].IsRectEmpty()) bottomAll = std::max<int>(bottomAll, m_rcPane[i].bottom);
  sc.rcTool.SetRect(plot.left, plot.top, plot.right, bottomAll);
  const int first = m_obj.GetFirst(), last = m_obj.GetLast();
  sc.nBarWidth = CTAObj::MapBarToX(plot, first + 1, first, last) - CTAObj::MapBarToX(plot, first, first, last);
  // The window's last slot can lie in the empty right margin: with last 502 and 500 bars held, the
  // x of bar 499 is taken.
  sc.nLastBarX = CTAObj::MapBarToX(plot, std::min(last, m_obj.GetDataCount() - 1), first, last);
  const BOOL log = m_obj.IsLogScale();
  // Plot and scale are captured by value because they are locals here. The scene is therefore a
  // snapshot: after a scroll or a new scale a fresh one is needed. The callbacks below also hold
  // this, so a scene must not outlive the window.
  sc.fnValueToY = [=](double v, int* y) {
    *y = CTAObj::MapValueToY(v, plot, top, bottom, log);
    return TRUE;
  };
  sc.fnValueText = [this](double v, CString* s) { return FormatAxisValue(0, v, s); };
  // Appends to the three lists without clearing them, one entry each per bar, so equal positions
  // in the lists belong to the same bar. x1 and x2 are both included.
  sc.fnBarPoints = [=, this](int x1, int x2, std::vector<CPoint>* closes, std::vector<CPoint>* highs,
                       std::vector<CPoint>* lows) {
    for (int i = first; i <= last && i < m_obj.GetDataCount(); i++) {
      const int x = CTAObj::MapBarToX(plot, i, first, last);
      const ZephHistData* pBar = m_obj.GetBar(i);
      if (!pBar || x < x1 || x > x2) continue;
      closes->push_back(CPoint(x, CTAObj::MapValueToY(pBar->close, plot, top, bottom, log)));
      highs->push_back(CPoint(x, CTAObj::MapValueToY(pBar->high, plot, top, bottom, log)));
      lows->push_back(CPoint(x, CTAObj::MapValueToY(pBar->low, plot, top, bottom, log)));
    }
  };
  sc.fnSchemeColor = [this](int nNumber) {
    if (IColorScheme* pScheme = GetColorScheme(this)) return pScheme->GetColor(nNumber);
    // Without a scheme the figures take the chart's line colour.
    return nNumber >= 260 && nNumber <= 284 ? m_obj.GetColor(21) : m_obj.GetColor(nNumber);
  };
  sc.pLabelFont = GetChartFont();
  return TRUE;
}

// The figure made here only serves to obtain the scene's tool rectangle for clipping; its points
// are not used. Without a scene nothing is drawn.
void CTAChartWnd::DrawFigures(CDC* pDC) {
  CFigureScene scene;
  POINT pts[3];
  CToolDrawAttr main;
  main.m_strName = "2";
  if (!GetFigureScene(main, &scene, pts)) return;
  // Saved so that the clip ends with the figures: DrawAll goes on to draw frames and the active
  // tool on the same DC.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&scene.rcTool);
  const int nFreq = GetEffectiveFreq(GetStockKey(), GetModeData());
  // Boxes first, so the lines drawn over them stay seen.
  DrawPaneToolFigures2(this, pDC, nFreq, "2", 0);
  DrawPaneToolFigures(this, pDC, nFreq, "2", 0);
  DrawSharedToolFigures(this, pDC, nFreq, "2", 0);
  pDC->RestoreDC(saved);
}

// The figure being drawn in this window, or null. It belongs to the tool, so use the pointer at
// once and don't store it.
const CToolDrawAttr* CTAChartWnd::GetDraftFigure() {
  CToolMgr* pMgr = Tools();
  auto* pTool = pMgr ? dynamic_cast<CFigureTool*>(pMgr->GetActiveTool().get()) : nullptr;
  return pTool && pTool->IsDrawing() && pMgr->IsActiveToolHost(this) ? &pTool->GetFigure() : nullptr;
}

// The arguments are ignored: the whole window is repainted, without a background erase since
// DrawAll fills it.
void CTAChartWnd::InvalidateChart(int, int) {
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  NotifyToolsErased();
  if (m_hWnd) Invalidate(FALSE);
}

// Stores the bar's date and time beside its index, so the bar can be found again after older bars
// shift the indexes. Unlike HitTestBar it takes the value unclamped.
BOOL CTAChartWnd::FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) {
  const ZephHistData* pBar = m_obj.GetBar(cp.nTickIndex);
  if (!pAnchor || !pBar || nArea < 0) return FALSE;
  pAnchor->m_nBar = cp.nTickIndex;
  pAnchor->m_nDate = pBar->date;
  pAnchor->m_nTime = pBar->time;
  pAnchor->m_dValue = cp.dValue;
  return TRUE;
}

// nWhich is 1 for the high, 2 for the low, 3 for the close; only the main chart (area 0) has these
// prices.
BOOL CTAChartWnd::GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) {
  const ZephHistData* pBar = nArea == 0 ? m_obj.GetBar(cp.nTickIndex) : nullptr;
  if (!pBar || !pOut || nWhich < 1 || nWhich > 3) return FALSE;
  *pOut = nWhich == 1 ? pBar->high : nWhich == 2 ? pBar->low : pBar->close;
  return TRUE;
}

// TRUE means a comment was hit, even if its text was not changed, so the double click does not go
// on to toggle the inspector. The document is marked modified only when EditComment reports
// success.
BOOL CTAChartWnd::EditCommentAt(CPoint point) {
  const int i = HitTestFigure(point, nullptr);
  CToolDrawAttrList* pList = GetPaneRecord() ? GetPaneRecord()->GetToolDataList() : nullptr;
  if (i < 0 || !pList || (*pList)[size_t(i)].m_nKind != kCommentTool) return FALSE;
  CCommentTool tool;
  if (tool.EditComment(this, i))
    if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  return TRUE;
}

// Returns the figure's index in the pane record's tool list, or -1. Through pEnd the caller learns
// whether an anchor or the whole figure (kPickWhole) was hit.
int CTAChartWnd::HitTestFigure(CPoint point, int* pEnd) {
  CModifyTool* pTool = GetModifyTool(Tools());
  return pTool ? pTool->FindFigure(this, point, pEnd) : -1;
}

BOOL CTAChartWnd::Picking() {
  CModifyTool* pTool = GetModifyTool(Tools());
  return pTool && pTool->IsPicking(this);
}

bool CTAChartWnd::BeginPick(CPoint point) {
  // The selection tool keeps the pick (or its loss) for the figure's commands.
  CModifyTool* pTool = GetModifyTool(Tools());
  if (!pTool || !pTool->BeginPick(this, point)) return false;
  // Captured only once a pick has begun, so the drag keeps getting mouse moves outside the window.
  SetCapture();
  return true;
}

BOOL CTAChartWnd::DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) {
  CRect plot;
  double top = 0, bottom = 0;
  if (nArea != 0 || !pOut || !pTo || !GetStockKey() || !MainScale(nullptr, &plot, &top, &bottom)) return FALSE;
  return m_obj.DragAnchor(plot, top, bottom, anchor, pOut, ptFrom, pTo) != 0;
}

void CTAChartWnd::DragPickTo(CPoint point) {
  if (CModifyTool* pTool = GetModifyTool(Tools())) pTool->DragPick(this, point);
}

// Does nothing when no pick runs here, so OnKillFocus can call it unconditionally.
void CTAChartWnd::EndPick(bool bApply) {
  CModifyTool* pTool = GetModifyTool(Tools());
  if (!pTool || !pTool->IsPicking(this)) return;
  // The pick ends before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once,
  // and its handler would cancel a pick still running, losing the drop.
  pTool->EndPick(this, bApply ? TRUE : FALSE);
  if (GetCapture() == this) ReleaseCapture();
}

CString CTAChartWnd::GetBarTipText(int nBar) { return m_obj.GetBarTipText(GetStockKey(), nBar); }

// Empty without a badge or a status text, which makes OnToolHitTest offer no tip.
CString CTAChartWnd::GetHeaderTagTipText() {
  CStockKey* pKey = GetStockKey();
  CString text;
  if (!pKey || m_rcHeaderTag.IsRectEmpty() ||
      !GetQuoteStatusTip(pKey->GetField(kFieldStatusCode), pKey->GetField(kFieldStatusCode2), text))
    return CString();
  return CChartNewsList::CutText(text, CChartNewsList::kTipChars);
}

BOOL CTAChartWnd::OnToolTipNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // Only the badge's tool asks: the bars' tools carry their texts.
  if (!pNMHDR || pNMHDR->idFrom != kHeaderTagTool) return FALSE;
  if (CToolTipCtrl* pTip = GetThreadToolTipCtrl()) {
    // A maximum width lets the tip break into several lines, and TTS_NOPREFIX keeps "&" characters
    // in the text.
    pTip->SetMaxTipWidth(500);
    pTip->ModifyStyle(0, TTS_NOPREFIX);
  }
  CMarqueeItem::SetTooltip(pNMHDR, pResult, GetHeaderTagTipText());  // cut on a character boundary
  return TRUE;
}

// Called by MFC to find the tip under the mouse; -1 means none. The badge is tested first, then
// the main chart's bars, which give no tip while a tool, pick or splitter drag is under way.
INT_PTR CTAChartWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  auto* self = const_cast<CTAChartWnd*>(this);
  if (pTI && !m_rcHeaderTag.IsRectEmpty() && m_rcHeaderTag.PtInRect(point)) {
    if (self->GetHeaderTagTipText().IsEmpty()) return -1;
    pTI->hwnd = m_hWnd;
    pTI->uId = kHeaderTagTool;
    pTI->rect = m_rcHeaderTag;
    pTI->lpszText = LPSTR_TEXTCALLBACKA;  // the caption as it is when the tip shows
    return static_cast<INT_PTR>(kHeaderTagTool);
  }
  if (!pTI || ToolTracks() || self->Picking() || m_bDragging || HitTestPane(point) != 0 || m_obj.GetWindowSize() <= 0) return -1;
  const CRect& rcMain = m_rcPane[0];
  const CRect plot = CTAObj::GetPlotRect(rcMain, m_nReserveWidth);
  const int slot = CTAObj::MapXToSlot(plot, point.x, m_obj.GetWindowSize());
  const int bar = m_obj.GetFirst() + slot;
  // Slots in the right margin hold no bar and get no tip.
  if (point.x < plot.left || slot < 0 || bar >= m_obj.GetDataCount()) return -1;
  // Cut on a character boundary, as every tooltip of the chart.
  const CString tip = CChartNewsList::CutText(self->GetBarTipText(bar), 255);
  if (tip.IsEmpty()) return -1;
  // Whole pixels per slot, at least 1: a plot 805 wide with 100 slots gives 8, so slot 10 covers
  // 80 to 88 from the plot's left.
  const int w = std::max(1, plot.Width() / m_obj.GetWindowSize());
  pTI->hwnd = m_hWnd;
  // One more than the bar's index, so bar 0 is tool 1. A different id for each bar makes the tip
  // renew as the mouse moves along.
  pTI->uId = static_cast<UINT_PTR>(bar + 1);
  pTI->rect = CRect(plot.left + slot * w, rcMain.top, plot.left + (slot + 1) * w, rcMain.bottom);
  // Must come from malloc: MFC frees this text with free().
  pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
  if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(tip), size_t(tip.GetLength()) + 1);
  return static_cast<INT_PTR>(pTI->uId);
}
