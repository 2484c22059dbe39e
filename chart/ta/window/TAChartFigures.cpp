// The chart window's drawn figures: bars and values under the mouse, anchors
// back to points, and the trend line a user draws with the page's tool.
#include <commctrl.h>
#include <StrUtil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "KChartPaneWnd.h"
#include "ListWndBase.h"
#include "ChartNewsList.h"
#include "PaneRecord.h"
#include "AlertColorPair.h"
#include "StatusBadge.h"
#include "TAChartExport.h"
#include "TAChartWnd.h"
#include "ToolFigureDraw.h"
#include "ModifyTool.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

CToolMgr* CTAChartWnd::Tools() {
  if (!GetToolMgr())
    if (CKChartPaneWnd* pPane = GetPaneWnd()) SetToolMgr(pPane->GetToolMgr());
  return GetToolMgr();
}

bool CTAChartWnd::DrawingToolActive() {
  CToolMgr* pMgr = Tools();
  return pMgr && pMgr->GetActiveToolID() == kTrendLineTool && m_obj.GetDataCount() > 0;
}

BOOL CTAChartWnd::MainScale(CDC* pDC, CRect* pPlot, double* pTop, double* pBottom) {
  if (m_rcPane[0].IsRectEmpty()) return FALSE;
  if (pDC) return m_obj.CalcMainScale(pDC, m_rcPane[0], GetChartFont(), pPlot, pTop, pBottom);
  CClientDC dc(this);
  return m_obj.CalcMainScale(&dc, m_rcPane[0], GetChartFont(), pPlot, pTop, pBottom);
}

BOOL CTAChartWnd::HitTestBar(CPoint point, CToolAnchor* pAnchor, bool* pBeyond) {
  CRect plot;
  double top = 0, bottom = 0;
  const int base = m_obj.GetFirst();
  const int used = std::min(m_obj.GetWindowSize(), m_obj.GetDataCount() - base);
  if (!pAnchor || used <= 0 || !m_hWnd || !MainScale(nullptr, &plot, &top, &bottom)) return FALSE;
  bool beyond = false;
  int offset = point.x >= plot.right ? used : point.x < plot.left ? 0 : CTAObj::MapXToSlot(plot, point.x, m_obj.GetWindowSize());
  if (offset < 0) offset = 0;
  if (offset >= used) {
    offset = used - 1;
    beyond = true;
  }
  const ZephHistData* pBar = m_obj.GetBar(base + offset);
  if (!pBar) return FALSE;
  double value = CTAObj::MapYToValue(plot, point.y, top, bottom, m_obj.IsLogScale());
  value = std::clamp(value, std::min(top, bottom), std::max(top, bottom));
  pAnchor->m_nBar = base + offset;
  pAnchor->m_nDate = pBar->date;
  pAnchor->m_nTime = pBar->time;
  pAnchor->m_dValue = value;
  if (pBeyond) *pBeyond = beyond;
  return TRUE;
}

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

COLORREF CTAChartWnd::GetFigureLineColor(const CToolDrawAttr& fig) {
  if (fig.m_range.m_crLine != -1) return static_cast<COLORREF>(fig.m_range.m_crLine);
  const COLORREF clr = CModifyTool::GetDefaultLineColor(this, fig.m_nKind);
  return clr != static_cast<COLORREF>(-1) ? clr : m_obj.GetColor(21);
}

void CTAChartWnd::DrawTrendLine(CDC* pDC, const CToolDrawAttr& fig) {
  CPoint a, b;
  if (!pDC || fig.m_anchors.size() < 2 || !AnchorToPoint(fig.m_anchors[0], &a) || !AnchorToPoint(fig.m_anchors[1], &b))
    return;  // a figure whose bars are not loaded is kept, not drawn
  const COLORREF clr = GetFigureLineColor(fig);
  CPen pen(std::clamp(fig.m_range.m_nPenStyle, 0, 4), std::clamp(fig.m_range.m_nPenWidth, 1, 5), clr);
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(a);
  pDC->LineTo(b);
  pDC->SelectObject(pOld);
}

void CTAChartWnd::DrawFigures(CDC* pDC) {
  CRect plot;
  double top = 0, bottom = 0;
  if (!MainScale(pDC, &plot, &top, &bottom)) return;
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&plot);
  DrawPaneToolFigures(this, pDC, GetEffectiveFreq(GetStockKey(), GetModeData()), "2", 0);
  if (m_bFigure) {
    CPen pen(PS_SOLID, 1, m_obj.GetColor(21));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(m_ptFigureFrom);
    pDC->LineTo(m_ptFigureTo);
    pDC->SelectObject(pOld);
  }
  pDC->RestoreDC(saved);
}

void CTAChartWnd::BeginFigure(CPoint point) {
  if (!HitTestBar(point, &m_figureFrom, nullptr)) return;
  m_bFigure = true;
  m_ptFigureFrom = m_ptFigureTo = point;
  SetCapture();
}

void CTAChartWnd::EndFigure(CPoint point, bool bApply) {
  if (!m_bFigure) return;
  m_bFigure = false;
  if (GetCapture() == this) ReleaseCapture();
  CToolAnchor to;
  auto* pRecord = dynamic_cast<CPaneRecord*>(GetPaneRecord());
  // A press without a move draws nothing.
  if (bApply && pRecord && point != m_ptFigureFrom && HitTestBar(point, &to, nullptr)) {
    CToolDrawAttr fig;
    fig.m_nKind = kTrendLineTool;
    fig.m_strName = "2";
    fig.m_nNumber = GetEffectiveFreq(GetStockKey(), GetModeData());
    fig.m_anchors[0] = m_figureFrom;
    fig.m_anchors[1] = to;
    pRecord->AddTool(fig);
    Log()(64).Write("CTAChartWnd::EndFigure - trend line from %d to %d stored at frequency %d", m_figureFrom.m_nDate,
                    to.m_nDate, fig.m_nNumber);
    if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  }
  Invalidate(FALSE);
}

namespace {

constexpr int kPickEndPixels = 5;
constexpr int kPickLinePixels = 3;

double DistanceSquared(CPoint a, CPoint b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

double SegmentDistanceSquared(CPoint p, CPoint a, CPoint b) {
  const double len = DistanceSquared(a, b);
  if (len <= 0) return DistanceSquared(p, a);
  const double t = std::clamp(((p.x - a.x) * double(b.x - a.x) + (p.y - a.y) * double(b.y - a.y)) / len, 0.0, 1.0);
  const double x = a.x + t * (b.x - a.x) - p.x, y = a.y + t * (b.y - a.y) - p.y;
  return x * x + y * y;
}

}  // namespace

int CTAChartWnd::HitTestFigure(CPoint point, int* pEnd) {
  IToolDataRecord* pRecord = GetPaneRecord();
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  if (!pList || HitTestPane(point) != 0) return -1;
  const int nFreq = GetEffectiveFreq(GetStockKey(), GetModeData());
  for (int i = static_cast<int>(pList->size()) - 1; i >= 0; i--) {
    const CToolDrawAttr& fig = (*pList)[size_t(i)];
    if (fig.m_nKind != kTrendLineTool || fig.m_nNumber != nFreq || fig.m_strName.CompareNoCase("2") != 0 ||
        fig.m_anchors.size() < 2)
      continue;
    CPoint a, b;
    if (!AnchorToPoint(fig.m_anchors[0], &a) || !AnchorToPoint(fig.m_anchors[1], &b)) continue;
    const double da = DistanceSquared(point, a), db = DistanceSquared(point, b);
    int end = -1;
    if (std::min(da, db) <= kPickEndPixels * kPickEndPixels)
      end = da <= db ? 0 : 1;
    else if (SegmentDistanceSquared(point, a, b) <= kPickLinePixels * kPickLinePixels)
      end = 2;
    if (end < 0) continue;
    if (pEnd) *pEnd = end;
    return i;
  }
  return -1;
}

CToolDrawAttr* CTAChartWnd::PickedFigure() {
  IToolDataRecord* pRecord = GetPaneRecord();
  CToolDrawAttrList* pList = pRecord ? pRecord->GetToolDataList() : nullptr;
  // The page's figures may have changed under the drag (a reload): then it is over.
  if (!pList || m_nPickFigure < 0 || m_nPickFigure >= static_cast<int>(pList->size())) return nullptr;
  CToolDrawAttr& fig = (*pList)[size_t(m_nPickFigure)];
  return fig.m_nKind == m_pickOriginal.m_nKind && fig.m_anchors.size() >= 2 ? &fig : nullptr;
}

bool CTAChartWnd::BeginPick(CPoint point) {
  int end = 0;
  const int i = HitTestFigure(point, &end);
  // The selection tool keeps the pick (or its loss) for the figure's commands.
  if (CModifyTool* pTool = GetModifyTool(Tools())) pTool->Select(this, i);
  if (i < 0) return false;
  m_pickOriginal = (*GetPaneRecord()->GetToolDataList())[size_t(i)];
  m_nPickFigure = i;
  m_nPickEnd = end;
  m_ptPick = point;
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
  CToolDrawAttr* pFig = PickedFigure();
  CRect plot;
  double top = 0, bottom = 0;
  if (!pFig || !MainScale(nullptr, &plot, &top, &bottom)) return;
  CPoint to = point;
  CToolAnchor moved[2] = {m_pickOriginal.m_anchors[0], m_pickOriginal.m_anchors[1]};
  if (m_nPickEnd < 2) {
    DragAnchor(0, m_pickOriginal.m_anchors[size_t(m_nPickEnd)], &moved[m_nPickEnd], m_ptPick, &to);
  } else {
    // The whole line: both ends by one vector, cut where either end stops.
    for (int pass = 0; pass < 2; pass++) {
      bool cut = false;
      for (int k = 0; k < 2; k++)
        cut |= !DragAnchor(0, m_pickOriginal.m_anchors[size_t(k)], &moved[k], m_ptPick, &to);
      if (!cut) break;
    }
  }
  pFig->m_anchors[0] = moved[0];
  pFig->m_anchors[1] = moved[1];
  Invalidate(FALSE);
}

void CTAChartWnd::EndPick(bool bApply) {
  if (m_nPickFigure < 0) return;
  CToolDrawAttr* pFig = PickedFigure();
  const bool moved = pFig && !(*pFig == m_pickOriginal);
  if (pFig && !bApply) *pFig = m_pickOriginal;
  m_nPickFigure = -1;
  if (GetCapture() == this) ReleaseCapture();
  if (bApply && moved) {
    if (IToolDataRecord* pRecord = GetPaneRecord()) pRecord->SaveToolData();
    if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
    Log()(64).Write("CTAChartWnd::EndPick - trend line moved to %d..%d", pFig->m_anchors[0].m_nDate,
                    pFig->m_anchors[1].m_nDate);
  }
  Invalidate(FALSE);
}

void CTAChartWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
  // A stored figure under the click opens its own menu; elsewhere the pane's.
  CPoint pt = point;
  ScreenToClient(&pt);
  const int nFigure = point.x == -1 && point.y == -1 ? -1 : HitTestFigure(pt, nullptr);
  if (nFigure >= 0 && !IsToolTracking() && Tools() && TrackFigureMenu(nFigure, point)) return;
  CTABaseWnd::OnContextMenu(pWnd, point);
}

CString CTAChartWnd::GetBarTipText(int nBar) { return m_obj.GetBarTipText(GetStockKey(), nBar); }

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
    pTip->SetMaxTipWidth(500);
    pTip->ModifyStyle(0, TTS_NOPREFIX);
  }
  CMarqueeItem::SetTooltip(pNMHDR, pResult, GetHeaderTagTipText());  // cut on a character boundary
  return TRUE;
}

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
  if (!pTI || m_bFigure || m_nPickFigure >= 0 || m_bDragging || HitTestPane(point) != 0 || m_obj.GetWindowSize() <= 0) return -1;
  const CRect& rcMain = m_rcPane[0];
  const CRect plot = CTAObj::GetPlotRect(rcMain, m_nReserveWidth);
  const int slot = CTAObj::MapXToSlot(plot, point.x, m_obj.GetWindowSize());
  const int bar = m_obj.GetFirst() + slot;
  if (point.x < plot.left || slot < 0 || bar >= m_obj.GetDataCount()) return -1;
  // Cut on a character boundary, as every tooltip of the chart.
  const CString tip = CChartNewsList::CutText(self->GetBarTipText(bar), 255);
  if (tip.IsEmpty()) return -1;
  const int w = std::max(1, plot.Width() / m_obj.GetWindowSize());
  pTI->hwnd = m_hWnd;
  pTI->uId = static_cast<UINT_PTR>(bar + 1);
  pTI->rect = CRect(plot.left + slot * w, rcMain.top, plot.left + (slot + 1) * w, rcMain.bottom);
  pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
  if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(tip), size_t(tip.GetLength()) + 1);
  return static_cast<INT_PTR>(pTI->uId);
}
