/*
 * Drives the window of a three-line break chart: m_obj turns a symbol's bars into lines, and this
 * window lays them out, paints them and answers the mouse, keys and drawing tools. LoadData,
 * PageOlder, ExtendToSlots and UpdateLive change the bars held in m_obj and bring the lines up to
 * date. Layout then chooses the visible lines and sets the rectangles and value range that
 * painting and hit tests rely on, so it has to run before positions are used. The shared state is
 * m_nScrollBack, the count of newest lines hidden from view, and m_bResetRange, which asks the
 * next Layout for a fresh value range.
 */
#include "SpecialChartWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "AlertColorPair.h"
#include "ChartCommand.h"
#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelperHooks.h"
#include "FigureShapes.h"
#include "FontRef.h"
#include "InspectorTool.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "StatusBadge.h"
#include "SysParam.h"
#include "TAChartWnd.h"
#include "ToolDrawAttr.h"
#include "ToolFigureDraw.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTLBChartWnd, CTABaseWnd)

// ---- three-line break

BEGIN_MESSAGE_MAP(CTLBChartWnd, CTABaseWnd)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr int kTLBFirstBars = 500;  // two years of days; more when the lines do not fill the view
// No further bars are asked for once this many are held. ExtendToSlots cuts its request to fit,
// while PageOlder asks for a full page, so a page begun just below the limit can end above it.
constexpr int kTLBMaxBars = 16000;
constexpr int kSlot = 12;       // pixels a line takes at most before older lines scroll out

// The log is built on first use, so it does not depend on the order in which static objects of
// different sources are constructed.
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

// Tooltips need an existing window, hence the test. LoadData copes without one: it loads and
// builds, then returns before measuring or painting.
void CTLBChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  if (m_hWnd) EnableToolTips(TRUE);
  LoadData();
}

void CTLBChartWnd::OnModeDataChanged(CKChartModeData*, CKChartModeData*, int) {
  // The sub charts' data kinds follow the new settings.
  m_obj.RemoveSubChartTAData(GetStockKey());
  // Has to follow the removal, because LoadData adds the sub charts' data again; in the other
  // order the fresh data would be dropped.
  LoadData();
}

void CTLBChartWnd::OnDestroy() {
  RemoveSymbolAlertIcon();
  m_obj.RemoveSubChartTAData(GetStockKey());  // the key outlives a replaced window
  CTABaseWnd::OnDestroy();
}

// Starts the chart over for the current symbol and settings. The mode data, colours and decimals
// go into m_obj before the bars are loaded and the lines built. The view returns to the newest
// lines, so callers lose the scroll position.
void CTLBChartWnd::LoadData() {
  CStockKey* pKey = GetStockKey();
  m_obj.SetModeData(GetModeData());
  m_obj.SetColorScheme(GetColorScheme(this));
  if (pKey) m_obj.SetDecimals(pKey->GetDecimalPt());
  m_obj.LoadBars(pKey, kTLBFirstBars);
  m_nScrollBack = 0;
  // BuildLines makes the lines of the history and UpdateLinesByInstant carries them on with
  // today's bars, so the order is fixed. UpdateLive repeats just the second step when today's bars
  // change.
  m_obj.BuildLines();
  m_obj.UpdateLinesByInstant();
  if (pKey) m_obj.AddSubChartTAData(pKey);
  m_bResetRange = TRUE;
  m_bPaintLogged = FALSE;
  if (pKey)
    Log()(64).Write("CTLBChartWnd::LoadData - %s: %d lines of %d bars", pKey->GetIDText(), m_obj.GetLineCount(),
                    m_obj.GetHeldCount());
  if (!m_hWnd) return;
  // An inspector on the old symbol's lines starts again on the new newest line.
  if (InspectorHere()) {
    CRect rc;
    GetClientRect(&rc);
    {
      // The inspector needs the visible lines and the range, which the next paint would set too
      // late, so the layout is done now. The inner scope releases the DC before the inspector is
      // placed.
      CClientDC dc(this);
      Layout(&dc, rc);
    }
    if (m_obj.GetUsedCount() > 0) InspectNewestLine(TRUE);
  }
  Invalidate(FALSE);
}

// TRUE means that the line count grew, not merely that bars arrived: older bars that form no
// additional line give FALSE, though they stay held. ScrollBars stops on FALSE.
BOOL CTLBChartWnd::PageOlder() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || m_obj.IsHistoryStart() || m_obj.GetHeldCount() == 0 || m_obj.GetHeldCount() >= kTLBMaxBars) return FALSE;
  const int lines = m_obj.GetLineCount(), held = m_obj.GetHeldCount();
  m_obj.ExtendDataBack(pKey, -kTLBFirstBars, held, 0);
  // Success is judged by the held count, which also covers a request that brought nothing.
  if (m_obj.GetHeldCount() <= held) return FALSE;
  // A line depends on the ones before it, so bars put in front call for building from the start
  // rather than adding lines at the old end.
  m_obj.BuildLines();
  m_obj.UpdateLinesByInstant();
  m_bResetRange = TRUE;
  Log()(64).Write("CTLBChartWnd::PageOlder - %d lines of %d bars (%d lines before)", m_obj.GetLineCount(),
                  m_obj.GetHeldCount(), lines);
  return m_obj.GetLineCount() > lines;
}

// Turns keys into pane commands; n counts lines, negative for older ones. The standard scheme
// answers with the command's result, the alternate one by the key itself, so there a handled key
// counts as taken even if nothing moved.
bool CTLBChartWnd::HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) {
  if (HandleSelectionKey(nKey, nRepeat, nFlags)) return true;
  // The system parameter's key scheme: 0 standard, 1 alternate (its keys jump by pages and the line count).
  const int type = g_pSysParam ? g_pSysParam->GetKeyBoardType() : 0;
  if (type != 0 && type != 1) return false;
  const bool alternate = type == 1;
  CPaneWnd* pPane = GetPaneWnd();
  // Tested before the plain Enter below, or Ctrl+Enter would switch the active pane instead of
  // maximizing. A negative GetKeyState means that the key is down.
  if (::GetKeyState(VK_CONTROL) < 0 && (nKey == VK_RETURN || nKey == VK_UP)) {
    const int r = CToggleMaximizeCommand().Execute(pPane);
    return alternate || r != 0;
  }
  if (nKey == VK_RETURN || nKey == VK_SPACE) {
    const int r = CCycleActivePaneCommand(true).Execute(pPane);
    return alternate || r != 0;
  }
  // A page is one line less than the view, so one line stays in sight as a link: with 50 visible
  // lines the step is 1 - 50 = -49 or 49. The floor of 1 makes the step 0 when nothing is shown.
  const int visible = std::max(1, m_obj.GetLastVisibleLine() - m_obj.GetFirstVisibleLine() + 1);
  const int lines = m_obj.GetLineCount();
  int n = 0;
  bool taken = false;  // the alternate scheme's answer
  switch (nKey) {
    case VK_PRIOR: n = alternate ? 0 : 1 - visible; break;
    case VK_NEXT: n = alternate ? 0 : visible - 1; break;
    case VK_LEFT: n = alternate ? 1 - visible : -1, taken = true; break;
    case VK_RIGHT: n = alternate ? visible - 1 : 1, taken = true; break;
    case VK_HOME: n = alternate ? 1 - lines : 0, taken = true; break;
    case VK_END: n = alternate ? lines - 1 : 0, taken = true; break;
    default: break;
  }
  // Keys without a step still reach the command with n = 0; in the standard scheme its result then
  // decides whether the key was taken.
  const int r = CScrollBarsCommand(n).Execute(pPane);
  return alternate ? taken : r != 0;
}

// Positive counts go towards the newest line, the others back. Only m_nScrollBack moves here; the
// next Layout limits it again and chooses the lines, with a fresh value range.
void CTLBChartWnd::ScrollBars(int nCount) {
  if (nCount > 0) {
    m_nScrollBack = std::max(0, m_nScrollBack - nCount);
  } else {
    // Back line by line: past the oldest held line older bars are paged in, the view going on.
    const int visible = std::max(1, m_obj.GetLastVisibleLine() - m_obj.GetFirstVisibleLine() + 1);
    for (int i = 0; i < -nCount; i++) {
      // The difference is the number of older lines still hidden. With 120 lines, 50 visible and
      // 70 scrolled back it is 0, so another step needs PageOlder to bring a line; if that fails,
      // the remaining steps are dropped.
      if (m_obj.GetLineCount() - visible - m_nScrollBack <= 0 && !PageOlder()) break;
      m_nScrollBack++;
    }
  }
  m_bResetRange = TRUE;
  if (m_hWnd) Invalidate(FALSE);
}

// Called from Layout, so a paint or a resize can load bars. The scroll position stays valid, since
// it counts from the newest line and bars are added at the old end.
BOOL CTLBChartWnd::ExtendToSlots(int nSlots) {
  CStockKey* pKey = GetStockKey();
  BOOL extended = FALSE;
  // Twice the bars each time, until the lines fill the slots or the history ends.
  while (pKey && m_obj.GetLineCount() < nSlots && !m_obj.IsHistoryStart() && m_obj.GetHeldCount() > 0 &&
         m_obj.GetHeldCount() < kTLBMaxBars) {
    const int held = m_obj.GetHeldCount();
    // Doubles what is held without passing the limit: from 500 bars the rounds aim at 1000, 2000,
    // 4000, 8000 and 16000, while from 12000 only 4000 more are asked for.
    const int more = std::min(held, kTLBMaxBars - held);
    m_obj.ResizeWindow(pKey, nSlots, held + more, 0);
    // Without this the loop could go on forever when a request brings no bars and the start of the
    // history is still not reported.
    if (m_obj.GetHeldCount() <= held) break;
    m_obj.BuildLines();
    m_obj.UpdateLinesByInstant();
    extended = TRUE;
  }
  if (extended) {
    m_bResetRange = TRUE;
    Log()(64).Write("CTLBChartWnd::ExtendToSlots - %d lines of %d bars for %d slots", m_obj.GetLineCount(),
                    m_obj.GetHeldCount(), nSlots);
  }
  return extended;
}

// Merges the newest bar into today's bars and repaints as little as it can. Where the bar does not
// fit what is held, it falls back on LoadData, which also returns the view to the newest lines.
void CTLBChartWnd::UpdateLive() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const int freq = m_obj.GetEffectiveFreq(pKey);
  ZephHistData* p = nullptr;
  const int got = pKey->GetNewHistData(freq, -1, 0, 1, 0, &p, TRUE, FALSE);
  ZephHistData bar{};
  const bool have = p && got > 0;
  // The last record is the one wanted, and it is copied because the array is freed on the next
  // line, before the early return.
  if (have) bar = p[got - 1];
  delete[] p;
  if (!have) return;
  m_obj.MergeAdjustedLastBar(&bar, pKey);
  int date = 0, time = 0;
  CTATLBObj::GetBarKey(freq, &bar, 0, &date, &time, nullptr);
  // Not newer than the history: nothing new, or the history moved on (a new trading day).
  const int L = m_obj.GetNewestHistDate();
  if (date <= L) {
    if (date < L) LoadData();
    return;
  }
  // The newest bar replaces today's bar of its key or period; a bar of a new
  // period reloads, so the one it follows joins the history.
  const int count = m_obj.GetInstantCount();
  // Sized for at least one bar, so that the first bar of today has a place when none is held yet.
  std::vector<ZephHistData> today(size_t(std::max(count, 1)));
  m_obj.CopyInstantBars(today.data(), 0, count - 1);
  int kind = 0;
  int at = m_obj.FindInstantBar(bar.date2, bar.time, -1, &kind);
  const ZephHistData* pLast = m_obj.GetInstantBar(count - 1);
  // Only kind 1 lets the found index stand. Otherwise the bar replaces the last of today's bars,
  // provided both belong to one period.
  if (kind != 1) {
    const bool samePeriod =
        pLast && (pLast->date == bar.date || CTATLBObj::IsSamePeriod(freq, pLast->date, bar.date, FALSE, L));
    if (pLast && !samePeriod) {
      LoadData();
      return;
    }
    at = count - 1;
  }
  // The count is tested first because at is -1 here when today has no bars, and must not be used
  // as an index.
  if (count == 0) today[0] = bar;
  else today[size_t(at)] = bar;
  const int before = m_obj.GetLineCount();
  // Noted before the update. If the line count and both bounds are the same after Layout, the
  // other lines still stand where they were drawn, so the last line and the titles are enough to
  // repaint. Otherwise positions may have shifted and the whole window is redrawn.
  const double upper = m_obj.GetMaxValue(0), lower = m_obj.GetMinValue(0);
  m_obj.SetInstantBars(today);
  m_obj.UpdateLinesByInstant();
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  {
    CClientDC dc(this);
    Layout(&dc, rc);
  }
  if (m_obj.GetLineCount() == before && m_obj.GetMaxValue(0) == upper && m_obj.GetMinValue(0) == lower) {
    m_rcTickRepaint = m_obj.CalcLastLineRect(m_rcMain, 0);
    InvalidateRect(&m_rcTickRepaint, FALSE);
    InvalidateRect(&m_rcTitle, FALSE);
    const CRect title = m_obj.GetChartRect(0);  // the newest line's status
    if (!title.IsRectEmpty()) InvalidateRect(&title, FALSE);
  } else {
    m_rcTickRepaint = rc;
    Invalidate(FALSE);
  }
  // The flag is set while the inspector stands on the newest line, so it follows live data from
  // there; an inspector on an older line stays where it was put.
  if (HasInspectValue() && InspectorHere()) InspectNewestLine(FALSE);
}

// Needs a finished Layout, because the values come from the edge line of the view. It sets the
// flag at the end, which makes UpdateLive keep the inspector on the newest line; without an edge
// line nothing is changed.
void CTLBChartWnd::InspectNewestLine(BOOL bAttach) {
  m_obj.SetCursorToLastLine();
  int close = 0, date = 0, time = 0;
  if (!m_obj.GetVisibleEdgeLine(GetStockKey(), &close, &date, &time)) return;
  SetInspectValue(1, bAttach, close, date, time);
  if (bAttach) RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);
}

BOOL CTLBChartWnd::GetToolRect(RECT* pOut) {
  if (!pOut || m_rcMain.IsRectEmpty()) return FALSE;
  CRect rc = m_rcMain;
  // UnionRect ignores empty rectangles, so a pane squeezed to no height does not stretch the
  // result. The title and the axes stay outside.
  for (const CRect& pane : m_rcSubs) rc.UnionRect(&rc, &pane);
  *pOut = rc;
  return TRUE;
}

// TRUE tells the caller that the inspector was attached afresh and now has to be placed on a line.
// With a different tool active, the flag that follows live data is cleared and the chart
// repainted; without data the inspector is left alone.
BOOL ReattachInspector(CTABaseWnd* pChart, BOOL bHasData) {
  CToolMgr* pMgr = pChart ? pChart->GetToolMgr() : nullptr;
  if (!pMgr || !pChart->m_hWnd) return FALSE;
  if (pMgr->GetActiveToolID() != CToolMgr::kInspectorTool) {
    pChart->SetHasInspectValue(FALSE);
    pChart->Invalidate(FALSE);
    return FALSE;
  }
  if (!bHasData) return FALSE;
  // Cancelled first, so that attaching starts the tool anew instead of going on from its old
  // point.
  pChart->CancelTool();
  pChart->AttachActiveTool();
  return TRUE;
}

void CTLBChartWnd::RefreshToolState() {
  if (ReattachInspector(this, m_obj.GetUsedCount() > 0)) InspectNewestLine(TRUE);
}

void CTLBChartWnd::UpdateHasInspectValue(int, int nDate, int nIndex, double) {
  BOOL last = FALSE;
  // The left operand runs first and fills last, so the order of the tests matters. The newest line
  // must also be in view: scrolled back, the inspector does not follow live data.
  SetHasInspectValue(m_obj.IsAnchorOnLastLine(GetStockKey(), nDate, nIndex, &last) && last &&
                     m_obj.GetLastVisibleLine() == m_obj.GetLineCount() - 1);
}

// Kinds 4 and 5 merge the newest bar in place. Kinds 1 and 2, and 10 when accepted, reload and so
// lose the scroll position. Other kinds are ignored.
void CTLBChartWnd::OnQuoteNotify(int nKind, const void*, int nAccepted) {
  if (nKind == 4 || nKind == 5) UpdateLive();
  else if (nKind == 1 || nKind == 2 || (nKind == 10 && nAccepted)) LoadData();
}

namespace {
// Font role 1 of the settings; the stock font without one.
CFont* GetAxisFont(CKChartModeData* pData) {
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  // FromHandle may return a temporary object that MFC deletes in idle time, so the result is for
  // immediate use and must not be stored. A stock font needs no deletion.
  return pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}
}  // namespace

// The steps build on one another: text size gives the bars and axes, the sub charts' height gives
// the main chart, its width the number of lines, and the visible lines the value range and labels.
// It can also load bars and correct m_nScrollBack, so it is more than a measurement.
void CTLBChartWnd::Layout(CDC* pDC, const CRect& rc) {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_obj.SetModeData(pData);
  // Measured in the font the axes draw with.
  CDCFontGuard font(pDC, GetAxisFont(pData));
  const CSize s9 = pDC->GetTextExtent("9", 1);
  const int h = std::max(1, int(s9.cy));
  const int axisWidth = int(pDC->GetTextExtent("99999.99", 8).cx) + 8;
  m_rcTitle = CRect(rc.left, rc.top, rc.right, rc.top + h + 6);
  // With a text height of 12 the title bar is 12 + 6 = 18 pixels high and the time axis 12 + 6 + 4
  // = 22.
  m_rcTime = CRect(rc.left, rc.bottom - (h + h / 2 + 4), rc.right - axisWidth, rc.bottom);
  CRect body(rc.left, m_rcTitle.bottom, rc.right - axisWidth, m_rcTime.top);
  // The shown sub charts of the frequency, a fifth of the body each at most.
  m_subIDs.clear();
  for (CSubChartSetting* p : ShownSubCharts()) m_subIDs.push_back(p->GetID(1));
  // Together the sub charts take half the body at most. In a body 400 pixels high one pane gets
  // min(80, 200) = 80; four get min(80, 50) = 50 each, 200 in all.
  const int paneHeight = m_subIDs.empty() ? 0 : std::min(body.Height() / 5, body.Height() / 2 / int(m_subIDs.size()));
  m_rcSubs.clear();
  // Counted up from the bottom, so pixels lost in the divisions go to the main chart and leave no
  // gap under the last pane.
  int top = body.bottom - paneHeight * int(m_subIDs.size());
  m_rcMain = CRect(body.left, body.top, body.right, top);
  for (size_t i = 0; i < m_subIDs.size(); i++, top += paneHeight)
    m_rcSubs.push_back(CRect(body.left, top, body.right, top + paneHeight));
  m_rcAxis = CRect(body.right, m_rcMain.top, rc.right, m_rcMain.bottom);
  // The newest lines that fit.
  const int plotWidth = CTATLBObj::GetPlotRect(m_rcMain, 0).Width();
  // Runs before the line count is read below, because it may add lines. A plot 606 pixels wide has
  // 606 / 12 = 50 slots; a very narrow one still has one.
  ExtendToSlots(std::max(1, plotWidth / kSlot));
  const int total = std::min(m_obj.GetLineCount(), std::max(1, plotWidth / kSlot));
  m_nScrollBack = std::clamp(m_nScrollBack, 0, std::max(0, m_obj.GetLineCount() - total));
  m_obj.SetVisible(m_obj.GetLineCount() - total - m_nScrollBack, total);
  const BOOL bLog = pData && pData->GetCoordType() == 2;
  m_obj.SetLogScale(bLog);
  double upper = -1e8, lower = 1e8;
  m_obj.CalcMainChartRange(pKey, pData, m_rcMain, m_obj.GetLastVisibleLine(), &upper, &lower, m_bResetRange, bLog);
  // One request serves one layout; later layouts pass FALSE until something asks for a fresh range
  // again.
  m_bResetRange = FALSE;
  m_obj.CalcTimeAxisLabels(pDC, pKey, pData, m_rcMain, m_rcTime, 0, TRUE);
  CRect title(0, 0, 0, 0);
  m_obj.CalcMainChartTitleRect(pDC, pKey, pData, m_rcMain, &title);
  for (size_t i = 0; i < m_rcSubs.size(); i++) {
    CRect pane(0, 0, 0, 0);
    double paneUpper = 0, paneLower = 0;
    int precision = 0;
    // Pane numbers start at 1, since 0 is the main chart, whereas m_rcSubs is counted from 0.
    m_obj.CalcSubChartRange(pDC, pKey, pData, int(i) + 1, m_rcSubs[i], &paneUpper, &paneLower, &precision);
    m_obj.CalcSubChartTATitleRect(pDC, pKey, pData, m_rcSubs[i], int(i) + 1, &pane);
  }
}

// Serves both the screen and PrintTo. Layout comes first, as the drawing below uses its
// rectangles, and later layers cover earlier ones: background, title, charts, time axis, figures
// and finally the active tool.
void CTLBChartWnd::Paint(CDC* pDC, const CRect& rc) {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_obj.SetColorScheme(GetColorScheme(this));
  Layout(pDC, rc);
  pDC->FillSolidRect(&rc, m_obj.GetColor(20));
  // The title bar shows the newest visible line against the one before.
  CTLBTitleRecord records[3] = {};
  const int last = m_obj.GetLastVisibleLine();
  for (int k = 0; k < 3; k++) {
    const CTLBLine* p = m_obj.GetLine(last - 2 + k);
    if (!p) continue;
    // Filled by position, so the values must keep the order of the members of CTLBTitleRecord; the
    // close stands before the open.
    records[k] = {1, p->nEndDate, p->nEndTime, 0, p->dVolume, 0, p->nClose, p->nOpen, p->nHigh, p->nLow, 0};
  }
  // A symbol in a special state (its market state or side): its badge before the title.
  CRect title = m_rcTitle;
  {
    CFontRef* pRole0 = pData ? pData->GetFont(0) : nullptr;
    CDCFontGuard font(pDC, pRole0 && pRole0->GetFont() ? pRole0->GetFont() : GetAxisFont(pData));
    const auto& fnScheme = GetDrawHelperHooks().fnColorScheme;
    // m_rcBadge is kept because OnToolHitTest uses it to find the badge under the mouse.
    DrawQuoteStateBadge(pDC, title, pKey, fnScheme ? fnScheme(this) : nullptr, &m_rcBadge);
  }
  m_obj.DrawTitleBar(pDC, pKey, records, title, IsNameHovered(), m_obj.GetColor(21));
  // The name is the title's link; the symbol's alert icon sits in the square after it.
  SetTitleRect(m_obj.GetTitleNameRect());
  // Read after DrawTitleBar, when the title has been placed. An icon that would run past the
  // title's right edge is not drawn.
  if (const CRect& rcIcon = m_obj.GetSymbolAlertRect(); !rcIcon.IsRectEmpty() && rcIcon.right <= m_rcTitle.right)
    DrawSymbolAlertIcon(pDC, rcIcon);
  CFont* pFont = GetAxisFont(pData);
  // The span comes from GetTotalCount, as in GetFigureScene and OnToolHitTest, so a line has the
  // same x for drawing, figures and tips.
  const int first = m_obj.GetFirstVisibleLine(), lastSlot = first + m_obj.GetTotalCount() - 1;
  const BOOL grid = pData && pData->GetShowGrid();
  m_obj.DrawMainChart(pDC, pKey, pData, m_rcMain, m_rcAxis, rc, grid, grid, 0, first, lastSlot, m_obj.GetColor(70),
                      pFont, m_obj.IsLogScale());
  for (const CRect& pane : m_rcSubs) {
    // Under 4 pixels there is no room for a plot, so only the frame is drawn.
    if (pane.Height() < 4) CTATLBObj::DrawChartFrame(pDC, pane, m_obj.GetColor(70));
    else m_obj.DrawSubChart(pDC, pKey, pData, pane, rc, grid, 0, first, lastSlot, m_obj.GetColor(70));
  }
  m_obj.DrawTimeAxis(pDC, m_rcTime, 0, first, lastSlot, m_obj.GetColor(74), pFont);
  if (!m_rcMain.IsRectEmpty() && m_obj.GetUsedCount() > 0) {
    const int nFreq = GetEffectiveFreq(pKey, pData);
    const int saved = pDC->SaveDC();
    // Figures may have anchors outside the view, and the clip keeps them off the axes and sub
    // charts. It is undone before the active tool is drawn, which may reach beyond the main chart.
    pDC->IntersectClipRect(&m_rcMain);
    // "5" is the key that GetAreaKeyText gives the main chart, so figures belonging to sub charts
    // are not asked for here.
    DrawPaneToolFigures2(this, pDC, nFreq, "5", 0);
    DrawPaneToolFigures(this, pDC, nFreq, "5", 0);
    DrawSharedToolFigures(this, pDC, nFreq, "5", 0);
    pDC->RestoreDC(saved);
  }
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);  // the inspector's cross
  if (!m_bPaintLogged && m_obj.GetUsedCount() > 0) {
    m_bPaintLogged = TRUE;  // once a load: what the user first sees
    Log()(64).Write("CTLBChartWnd::Paint - lines %d..%d shown, range %.0f to %.0f, %d time labels",
                    m_obj.GetFirstVisibleLine(), m_obj.GetLastVisibleLine(), m_obj.GetMinValue(0),
                    m_obj.GetMaxValue(0), int(m_obj.GetTimeLabels().size()));
  }
}

void CTLBChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (DrawNoDataNotice(&dc, rc)) return;
  Paint(&dc, rc);
}

// Every rectangle and the visible lines follow the size: a shrink alone
// uncovers nothing, so the old picture would stay. The inspector's cross and
// tags stand on the old axes (showing its row shrinks this window) until
// they are placed again.
void CTLBChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  // A minimised window reports a size of zero, for which there is nothing to lay out.
  if (cx <= 0 || cy <= 0 || m_obj.GetUsedCount() == 0) {
    Invalidate(FALSE);
    return;
  }
  auto* pTool = dynamic_cast<CInspectorTool*>(InspectorHere());
  // The active inspector may belong to another pane, and its point must not be moved by this
  // window's size.
  if (pTool && pTool->GetPane() != this) pTool = nullptr;
  // The point counts from the first visible line, which the size moves.
  const int line = pTool ? m_obj.GetFirstVisibleLine() + pTool->GetPoint().nXIndex : 0;
  {
    CClientDC dc(this);
    Layout(&dc, CRect(0, 0, cx, cy));
  }
  if (pTool) {
    CChartPoint pt = pTool->GetPoint();
    pt.nXIndex = line - m_obj.GetFirstVisibleLine();
    pTool->Inspect(this, pTool->GetArea(), pt);
  }
  // Last: the inspector paints at once, and the window may be resized further
  // (its surface too) before the next paint.
  Invalidate(FALSE);
}

void CTLBChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CKChartPaneWnd* pPane = GetPaneWnd();
  CStockKey* pKey = GetStockKey();
  // A click on the name ends here, so neither the drawing tools nor the base see it.
  if (pPane && pKey && CTABaseWnd::GetTitleRect().PtInRect(point)) {
    CString id;
    pKey->GetID(id);
    pPane->SendSymbolLink(id, nullptr, "");
    return;
  }
  // No return here: a click on the alert icon is reported and still takes the path below.
  if (CRect(GetAlertIcon().rcIcon).PtInRect(point)) ReportAlertIconMouse(1, point);
  // Keys go to the pane: typed symbols open its box, as on the K chart.
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
  // A drawing tool that takes the click keeps it from the inspector and the base. Without lines
  // there is nothing to draw on, so the tools are not asked.
  if (m_obj.GetUsedCount() > 0 && RouteDrawingMouse(WM_LBUTTONDOWN, nFlags, point)) return;
  if (CTool* pTool = InspectorHere()) pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
  CTABaseWnd::OnLButtonDown(nFlags, point);
}

void CTLBChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (RouteDrawingMouse(WM_LBUTTONUP, nFlags, point)) return;
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

// Windows sends a button-down before the double click, so by now OnLButtonDown has already sent
// the symbol link for the first click.
void CTLBChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (pPane && GetStockKey() && CTABaseWnd::GetTitleRect().PtInRect(point)) {
    pPane->OpenSymbol(GetStockKey(), nullptr, nullptr);
    return;
  }
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

void CTLBChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Reported before the tools are asked, so the icon and the name hover also follow moves that a
  // drawing tool takes.
  ReportAlertIconMouse(0, point);
  TrackNameHover(point);
  if (!RouteDrawingMouse(WM_MOUSEMOVE, nFlags, point)) CWnd::OnMouseMove(nFlags, point);
}

// ---- the drawing tools' figures

std::vector<CSubChartSetting*> CTLBChartWnd::ShownSubCharts() const {
  // The order of this list defines the area numbers: area n is entry n - 1. With settings shown,
  // hidden, shown, the areas 1 and 2 are the settings 0 and 2. Layout and the area keys both rely
  // on it.
  std::vector<CSubChartSetting*> out;
  CKChartModeData* pData = const_cast<CTLBChartWnd*>(this)->GetModeData();
  if (pData)
    for (int i = 0; i < 6; i++) {
      CSubChartSetting* p = pData->GetSubChartSetting(pData->GetFreq(), i);
      if (!p) break;
      if (p->IsShown()) out.push_back(p);
    }
  return out;
}

// The text names what an area shows; ParseAreaKeyText turns it back into a number. For indicator
// 38 in area 2 it begins with "38," and ends with ",2".
BOOL CTLBChartWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (nArea < 0 || !GetModeData()) return FALSE;
  if (nArea == 0) {
    strOut = "5";
    return TRUE;
  }
  const std::vector<CSubChartSetting*> subs = ShownSubCharts();
  if (nArea > int(subs.size())) return FALSE;
  const CSubChartSetting& sub = *subs[size_t(nArea - 1)];
  // Indicator 38 is named by its parameter text.
  if (sub.GetID(1) == 38)
    strOut.Format("%d,%s,%d,%d,%d", sub.GetID(1), (LPCSTR)sub.GetParamText(), sub.GetParam(1), sub.GetParam(2), nArea);
  else
    strOut = CTAChartWnd::FormatAreaKey(sub, nArea);
  return TRUE;
}

int CTLBChartWnd::ParseAreaKeyText(LPCSTR lpszKey, int) {
  // Without settings the answer is 0, which is also the main chart's number.
  if (!GetModeData()) return 0;
  return CTAChartWnd::ParseAreaKey(lpszKey ? lpszKey : "", "5", ShownSubCharts(), -1);
}

void CTLBChartWnd::TrimAreaKeyText(CString& strText) { CTAChartWnd::TrimAreaKey(strText, "5"); }

// Searches every held line, visible or not, and needs both date and time to match. Anchors are
// found this way because an index does not last: PageOlder puts lines in front and shifts the
// rest.
int CTLBChartWnd::FindHeldLine(int nDate, int nTime) {
  for (int i = 0; i < m_obj.GetLineCount(); i++)
    if (m_obj.GetLine(i)->nEndDate == nDate && m_obj.GetLineTime(GetStockKey(), i) == nTime) return i;
  return -1;
}

BOOL CTLBChartWnd::FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) {
  const int line = m_obj.GetFirstVisibleLine() + cp.nXIndex;
  if (!pAnchor || nArea != 0 || !m_obj.GetLine(line)) return FALSE;
  // cp counts from the first visible line, the anchor from the first held one: index 5 in a view
  // that starts at 60 is stored as 65.
  pAnchor->m_nBar = line;
  pAnchor->m_nDate = cp.nDate;
  // On this chart nTickIndex carries the line's time, which FindHeldLine later compares.
  pAnchor->m_nTime = cp.nTickIndex;
  pAnchor->m_dValue = cp.dValue;
  return TRUE;
}

BOOL CTLBChartWnd::GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) {
  // Of nWhich, 1 gives the line's upper value, 2 its lower one and 3 its close; sub charts have no
  // prices to offer.
  const CTLBLine* p = nArea == 0 ? m_obj.GetLine(m_obj.GetFirstVisibleLine() + cp.nXIndex) : nullptr;
  if (!p || !pOut || nWhich < 1 || nWhich > 3) return FALSE;
  *pOut = nWhich == 1 ? p->GetValue(0) : nWhich == 2 ? p->GetValue(1) : p->nClose;
  return TRUE;
}

// Describes the main chart to the figure drawing and turns the anchors into pixels. The figure
// must carry three anchors even if its kind uses fewer, and one anchor that cannot be placed
// rejects the whole figure.
BOOL CTLBChartWnd::GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) {
  const int used = m_obj.GetUsedCount(), total = m_obj.GetTotalCount();
  if (!pScene || !pPts || fig.m_anchors.size() < 3 || ParseAreaKeyText(fig.m_strName, 0) != 0 || used <= 0 ||
      total <= 0 || m_rcMain.IsRectEmpty())
    return FALSE;
  const CRect plot = CTATLBObj::GetPlotRect(m_rcMain, 0);
  const int first = m_obj.GetFirstVisibleLine(), last = first + total - 1;
  double upper = m_obj.GetMaxValue(0), lower = m_obj.GetMinValue(0);
  if (upper == lower) return FALSE;
  // Swapped before the lambda below copies the bounds, so the conversions through it follow the
  // inverted axis.
  if (m_obj.IsInverted()) std::swap(upper, lower);
  const BOOL log = m_obj.IsLogScale();
  // Captures by value because the scene keeps it after this method returns. INT_MIN stands for a
  // value without a y.
  auto valueToY = [=](double v, int* y) {
    *y = CTATLBObj::ValueToY(v, plot, upper, lower, log);
    return *y != INT_MIN;
  };
  const int n = FigureAnchorCount(fig.m_nKind);
  for (int i = 0; i < 3; i++) {
    if (i >= n) {
      // Unused points repeat the first: a kind with two anchors gets pPts[2] equal to pPts[0].
      pPts[i] = pPts[0];
      continue;
    }
    const CToolAnchor& a = fig.m_anchors[size_t(i)];
    const int line = FindHeldLine(a.m_nDate, a.m_nTime);
    int y = 0;
    if (line < 0 || !valueToY(a.m_dValue, &y)) return FALSE;
    // The line may lie outside first to last, and its x then falls off the visible plot; Paint
    // clips such figures.
    pPts[i] = POINT{CTATLBObj::XOfLine(plot, line, first, last), y};
  }
  CFigureScene& sc = *pScene;
  sc.rcArea = m_rcMain;
  sc.rcTool = m_rcMain;
  sc.nBarWidth = CTATLBObj::XOfLine(plot, first + 1, first, last) - CTATLBObj::XOfLine(plot, first, first, last);
  sc.nLastBarX = CTATLBObj::XOfLine(plot, first + used - 1, first, last);
  sc.fnValueToY = valueToY;
  sc.fnValueText = [this](double v, CString* s) { return FormatAxisValue(0, v, s); };
  // The range of lines is fixed now, but the lines are read from m_obj when it is called. The
  // scene is therefore good only while this window lives and its lines and view stay as they are.
  sc.fnBarPoints = [=, this](int x1, int x2, std::vector<CPoint>* closes, std::vector<CPoint>* highs,
                             std::vector<CPoint>* lows) {
    for (int i = first; i < first + used; i++) {
      const CTLBLine* p = m_obj.GetLine(i);
      const int x = CTATLBObj::XOfLine(plot, i, first, last);
      int yc = 0, yh = 0, yl = 0;
      // A line is skipped as a whole if one of its three values has no y, so the three lists stay
      // equally long and an index means the same line in each.
      if (!p || x < x1 || x > x2 || !valueToY(p->nClose, &yc) || !valueToY(p->GetValue(0), &yh) ||
          !valueToY(p->GetValue(1), &yl))
        continue;
      closes->push_back(CPoint(x, yc));
      highs->push_back(CPoint(x, yh));
      lows->push_back(CPoint(x, yl));
    }
  };
  sc.fnSchemeColor = [this](int nNumber) {
    if (IColorScheme* pScheme = GetColorScheme(this)) return pScheme->GetColor(nNumber);
    // Without a colour scheme the numbers 260 to 284 share colour 21, and others are looked up in
    // m_obj.
    return nNumber >= 260 && nNumber <= 284 ? m_obj.GetColor(21) : m_obj.GetColor(nNumber);
  };
  sc.pLabelFont = GetAxisFont(GetModeData());
  return TRUE;
}

void CTLBChartWnd::InvalidateChart(int, int) {
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  // The tools are told that their drawing is lost before the repaint is requested.
  NotifyToolsErased();
  if (m_hWnd) Invalidate(FALSE);
}

void CTLBChartWnd::PrintTo(CDC* pDC, int) {
  CRect rc;
  // The print uses the window's client size in the DC's units, so fitting it to a page is up to
  // the DC's mapping.
  GetClientRect(&rc);
  Paint(pDC, rc);
}

// An empty rectangle stands for an unknown area, and callers test for that instead of checking the
// number.
CRect CTLBChartWnd::AreaRect(int nArea) const {
  if (nArea == 0) return m_rcMain;
  if (nArea >= 1 && nArea <= int(m_rcSubs.size())) return m_rcSubs[size_t(nArea - 1)];
  return CRect(0, 0, 0, 0);
}

int CTLBChartWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt) return -1;
  int nearest = -1, distance = INT_MAX;
  for (int i = 0; i < GetChartAreaCount(); i++) {
    const CRect rc = AreaRect(i);
    if (rc.IsRectEmpty()) continue;
    // Only the vertical distance counts. For a pane from 100 to 200, y = 199 gives 0 and y = 200
    // gives 1, as the bottom edge is outside. A point beside a pane also has 0, so that pane is
    // the nearest though not hit; on a tie the first stays.
    const int d = pt->y < rc.top ? rc.top - pt->y : pt->y >= rc.bottom ? pt->y - rc.bottom + 1 : 0;
    if (d == 0 && pt->x >= rc.left && pt->x < rc.right) {
      GetAreaInfo(i, pInfo);
      return i;
    }
    if (d < distance) distance = d, nearest = i;
  }
  if (!bNearest || nearest < 0) return -1;
  GetAreaInfo(nearest, pInfo);
  return nearest;
}

BOOL CTLBChartWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  const CRect rc = AreaRect(nArea);
  if (rc.IsRectEmpty()) return FALSE;
  if (pInfo) {
    pInfo->rcArea = rc;
    CRect lines;
    // The data rectangle is the part of the area where the lines stand, or the whole area when
    // there is none.
    pInfo->rcData = m_obj.GetLinesRect(rc, 0, &lines) ? lines : rc;
    pInfo->nValid = 1;
    pInfo->nFreq = GetEffectiveFreq(GetStockKey(), GetModeData());
  }
  return TRUE;
}

BOOL CTLBChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  const CRect rc = AreaRect(nArea);
  if (!pt || rc.IsRectEmpty()) return FALSE;
  BOOL past = FALSE;
  // past is dropped here, so the tools can also use points that OnToolHitTest turns down for its
  // tips.
  return m_obj.HitTestLine(GetStockKey(), nArea, rc, 0, m_obj.IsLogScale(), *pt, pOut, &past);
}

BOOL CTLBChartWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  const CRect rc = AreaRect(nArea);
  if (!pt || !pOut || rc.IsRectEmpty()) return FALSE;
  // pOut is read as well as written: its old value goes in as the starting point, and it stays
  // unchanged on failure.
  CPoint p(pOut->x, pOut->y);
  if (!m_obj.AnchorToPoint(nArea, rc, 0, &p, *pt, m_obj.IsLogScale())) return FALSE;
  *pOut = p;
  return TRUE;
}

BOOL CTLBChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  const CRect rc = AreaRect(nArea);
  if (!pt || !pOut || rc.IsRectEmpty()) return FALSE;
  CPoint p(pOut->x, pOut->y);
  // Unlike ChartToScreen, the point is written back even when the answer is FALSE; pbBoth then
  // tells whether a clamped position can be used.
  const BOOL inside = m_obj.AnchorToPointClamped(nArea, rc, 0, &p, *pt, m_obj.IsLogScale(), bClamp, FALSE);
  *pOut = p;
  if (pbBoth) *pbBoth = m_obj.GetUsedCount() > 0 && (inside || bClamp);
  return inside;
}

void CTLBChartWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  if (!m_hWnd) return;
  // The tag windows are made on the first show; a request to hide before that has nothing to do.
  if (!m_wndValueTag.m_hWnd && (!bShow || !m_wndValueTag.Create(this, 1))) return;
  if (!m_wndDateTag.m_hWnd && !m_wndDateTag.Create(this, 2)) return;
  const CRect rc = AreaRect(nArea);
  CTATLBObj::CursorTags tags;
  CFont* pFont = GetAxisFont(GetModeData());
  CClientDC dc(this);
  if (!bShow || rc.IsRectEmpty() ||
      !m_obj.CalcCursorTags(&dc, GetStockKey(), nArea, rc, 0, pt, m_rcAxis.left, m_rcTime.top, &tags)) {
    if (m_wndValueTag.IsWindowVisible()) m_wndValueTag.ShowWindow(SW_HIDE);
    if (m_wndDateTag.IsWindowVisible()) m_wndDateTag.ShowWindow(SW_HIDE);
    return;
  }
  auto place = [&](CToolYValueWnd& w, const CString& text, CPoint at, bool bDate) {
    if (text.IsEmpty()) {  // a pane has no value to tell
      if (w.IsWindowVisible()) w.ShowWindow(SW_HIDE);
      return;
    }
    w.SetLabelText(text);
    w.SetColors(m_obj.GetColor(20), m_obj.GetColor(22));
    // Measured after the text is set, since the size decides the place: a value tag 20 pixels high
    // for y = 100 starts at 90.
    const CRect r = w.CalcTextRect(pFont);
    // The value tag centred on its y, the date tag centred under its line.
    at = bDate ? CPoint(at.x - r.Width() / 2, at.y) : CPoint(at.x, at.y - r.Height() / 2);
    // PlaceAt returns the old rectangle, and the chart is repainted there only if the tag has
    // moved off it.
    const CRect was = w.PlaceAt(at, pFont);
    if (!was.IsRectEmpty() && was.TopLeft() != at) InvalidateRect(&was, FALSE);
  };
  place(m_wndValueTag, tags.strValue, tags.ptValue, false);
  place(m_wndDateTag, tags.strDate, tags.ptDate, true);
}

BOOL CTLBChartWnd::FormatAxisValue(int nArea, double dValue, CString* pOut) {
  if (!pOut || !GetStockKey() || nArea != 0) return FALSE;
  *pOut = m_obj.FormatChartValue(GetStockKey(), 0, dValue);
  return TRUE;
}

BOOL CTLBChartWnd::DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) {
  const CRect rc = AreaRect(nArea);
  if (!pOut || !pTo || !GetStockKey() || !GetModeData() || rc.IsRectEmpty() || m_obj.GetUsedCount() == 0)
    return FALSE;
  BOOL atEnd = FALSE, bottom = FALSE, top = FALSE;
  int state = 0, next = nArea;
  // The state, the next area and the edge flags are not passed on; the caller gets only the anchor
  // and the point.
  m_obj.DragAnchor(GetStockKey(), nArea, m_obj.GetUsedCount() - 1, rc, 0, anchor, pOut, ptFrom, pTo, &atEnd, &state,
                   &next, &bottom, &top, m_obj.IsLogScale());
  return TRUE;
}

BOOL CTLBChartWnd::ResolvePoint(int, int, int nDate, int nIndex, double dValue, CChartPoint* pOut, BOOL* pbBoth) {
  BOOL visible = FALSE;
  if (!m_obj.FindAnchorLine(GetStockKey(), FALSE, nDate, nIndex, dValue, pOut, &visible)) return FALSE;
  // A line that is held but out of view also gives FALSE, with pbBoth set to FALSE; if no line is
  // found, pbBoth is not touched.
  if (pbBoth) *pbBoth = visible;
  return visible;
}

BOOL CTLBChartWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                             BYTE* pMovedDown, BYTE* pMovedUp) {
  const CRect rc = AreaRect(nArea);
  if (!pFrom || !pTo || rc.IsRectEmpty()) return FALSE;
  BOOL atEnd = FALSE, bottom = FALSE, top = FALSE;
  int state = 0;
  const BOOL moved = m_obj.MoveAnchor(GetStockKey(), nArea, GetChartAreaCount(), rc, *pFrom, pTo, dx, dy, &atEnd,
                                      &state, pNewArea, &bottom, &top, m_obj.IsLogScale());
  if (pMovedDown) *pMovedDown = BYTE(bottom);
  if (pMovedUp) *pMovedUp = BYTE(top);
  // Decides again whether the inspector follows live data, since the move may have brought it to
  // the newest line or away from it.
  if (moved) UpdateHasInspectValue(nArea, pTo->nDate, pTo->nTickIndex, pTo->dValue);
  return moved;
}

int CTLBChartWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  if (!pt || !pRows) return 0;
  std::vector<InspectRow> rows;
  m_obj.GetToolInspectLines(GetStockKey(), nArea, *pt, &rows, FALSE, 5);
  // The caller's array must hold kMaxInspectRows entries; rows beyond that are dropped.
  const int n = std::min(int(rows.size()), int(kMaxInspectRows));
  for (int i = 0; i < n; i++) pRows[i] = rows[size_t(i)];
  return n;
}

BOOL CTLBChartWnd::IsPointShown(CChartPoint* pt, int, int) { return pt && m_obj.HasAnchorLine(GetStockKey(), *pt); }

void CTLBChartWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  if (pt && pOut) *pOut = m_obj.GetLineTipText(GetStockKey(), *pt);
}

// Returning -1 tells MFC that there is no tip here. The badge is tested first, being outside the
// main chart.
INT_PTR CTLBChartWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (pTI && !m_rcBadge.IsRectEmpty() && m_rcBadge.PtInRect(point))
    return QuoteStateBadgeTip(m_hWnd, m_rcBadge, const_cast<CTLBChartWnd*>(this)->GetStockKey(), pTI);
  if (!pTI || !m_rcMain.PtInRect(point)) return -1;
  CChartPoint pt;
  BOOL past = FALSE;
  CStockKey* pKey = const_cast<CTLBChartWnd*>(this)->GetStockKey();
  if (!m_obj.HitTestLine(pKey, 0, m_rcMain, 0, m_obj.IsLogScale(), point, &pt, &past) || past) return -1;
  const CString tip = m_obj.GetLineTipText(pKey, pt);
  if (tip.IsEmpty()) return -1;
  // One tool per line, so the tip follows the mouse from line to line.
  const CRect plot = CTATLBObj::GetPlotRect(m_rcMain, 0);
  const int x = CTATLBObj::XOfLine(plot, pt.nXIndex, 0, std::max(0, m_obj.GetTotalCount() - 1));
  // Each line's tip area is one slot wide: 600 pixels with 50 slots give 12. The floor of 2 keeps
  // it from vanishing when slots are very narrow.
  const int w = std::max(2, plot.Width() / std::max(1, m_obj.GetTotalCount()));
  pTI->hwnd = m_hWnd;
  // Lines from 2 up: 1 is the badge's.
  pTI->uId = static_cast<UINT_PTR>(m_obj.GetFirstVisibleLine() + pt.nXIndex + 2);
  // Written as w - w / 2 so that an odd width is kept: 13 runs from x - 6 to x + 7.
  pTI->rect = CRect(x - w / 2, m_rcMain.top, x + w - w / 2, m_rcMain.bottom);
  // MFC releases the text with free, so it must come from malloc and cannot point into the local
  // string.
  pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
  if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(tip), size_t(tip.GetLength()) + 1);
  return static_cast<INT_PTR>(pTI->uId);
}
