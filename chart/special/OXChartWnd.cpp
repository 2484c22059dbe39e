// The point-and-figure chart window: reads the symbol's records at the
// chart's frequency, builds the columns and draws them on a grid of square
// boxes, the newest column at the right.
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AlertColorPair.h"
#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "StatusBadge.h"
#include "FigureShapes.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "SpecialChartWnd.h"
#include "ToolFigureDraw.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

// Keeps a window of reversal columns in m_data and maps it to the screen as a grid of box-sized
// cells: Layout fixes how many columns and rows fit, LoadData reads enough records for them, and
// UpdateScrollBars turns the result into a scrollable price range. CalcRows then tells the
// painting, hit-testing and figure code which prices are on screen, so these agree on where a box
// lies. New quotes, keys, scrolling and resizing each change m_data or the range first, then
// invalidate, and OnPaint redraws from that state. Tools address a column by its date and
// sequence, since its index shifts as records are read or dropped.
IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(COXChartWnd, CTABaseWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A function-local static, so the log object is built on the first write.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Font 1 of the pane's settings. Missing settings, an empty reference or a font not yet made each
// fall back to the stock GUI font, so callers can select the result without a test. The fallback
// comes from FromHandle and is a temporary MFC object: use it within the current message and don't
// keep it.
CFont* ChartFont(CKChartModeData* pData) {
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  return pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

// The fallback is used when the window has no scheme; a number the scheme does not know is left to
// the scheme itself.
COLORREF SchemeColor(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* pScheme = GetColorScheme(pWnd);
  return pScheme ? pScheme->GetColor(n) : fallback;
}

// A box price (four decimals) as the symbol writes its prices.
CString PriceText(int nValue, int nDecimals) {
  CString s;
  // Prices are integers in units of 0.0001, so 123400 with two decimals gives "12.34". The clamp
  // stops a symbol's odd decimal count from asking for more digits than the integer holds.
  s.Format("%.*f", std::clamp(nDecimals, 0, 4), nValue * 0.0001);
  return s;
}

CString DateText(int nDate) {
  CString s;
  // Dates are packed as year, month, day: 20240315 gives "24/03/15", the century being dropped by
  // the last modulo.
  s.Format("%02d/%02d/%02d", nDate / 10000 % 100, nDate / 100 % 100, nDate % 100);
  return s;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// The records of a key at a frequency, read in chunks from a held record's
// position: bars by date, time and sequence; ticks by their place in the day.
std::vector<ZephHistData> ReadChunk(CStockKey* pKey, int nFreq, const COXPosition* pFrom, bool bOlder, int nCount) {
  // Both branches return plain bar records, so the column builder need not know whether it was fed
  // ticks or bars. An empty vector means no key or nothing read. A null pFrom asks for the newest
  // nCount records; otherwise the read starts from that position, older or newer as bOlder says.
  std::vector<ZephHistData> out;
  if (!pKey) return out;
  if (nFreq == 1) {
    ZephHistTick* p = nullptr;
    // For ticks the sequence is part of the position, as several trades can share one second.
    const int n = pFrom ? pKey->GetNewTickData(pFrom->nDate, pFrom->nTime, pFrom->nSequence, nCount, bOlder, &p)
                        : pKey->GetNewTickData(-1, 0, -1, nCount, TRUE, &p);
    for (int i = 0; i < n; i++) {
      ZephHistData r{};
      r.date = p[i].date;
      r.date2 = p[i].date2;
      r.time = p[i].time;
      r.volume = p[i].volume;
      r.sequence = p[i].sequence;
      // A tick has a single price, so it becomes a bar with no range.
      r.open = r.high = r.low = r.close = p[i].price;
      out.push_back(r);
    }
    // The key hands over an array that this function must free; delete[] on null is harmless when
    // nothing was read.
    delete[] p;
    return out;
  }
  int n = 0;
  ZephHistData* p = pFrom ? pKey->GetNewKData(nFreq, pFrom->nDate, pFrom->nTime, pFrom->nSequence, nCount, bOlder,
                                              TRUE, &n)
                          : pKey->GetNewKData(nFreq, -1, 0, 0, nCount, TRUE, TRUE, &n);
  // Copied before the array is freed, and skipped for a null or empty read so that a negative
  // count never reaches assign.
  if (p && n > 0) out.assign(p, p + n);
  delete[] p;
  // A bar is found by its date and time; the cache numbers each read's bars afresh.
  for (ZephHistData& r : out) r.sequence = 0;
  return out;
}

}  // namespace

// The base takes over the new settings first, because LoadData reads them back for the box, the
// reversal and the layout.
void COXChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  LoadData();
}

void COXChartWnd::Layout(const CRect& rc) {
  // Layout needs a device context just to measure text, so a client DC serves outside painting.
  // The window must exist.
  CClientDC dc(this);
  Layout(&dc, rc);
}

// Works from the outside in: the title's height, then the axis strip at the right, then the plot
// in what is left, cut to whole boxes. The text is measured in the fonts later used for drawing,
// so a font change needs a new layout.
void COXChartWnd::Layout(CDC* pDC, const CRect& rc) {
  CKChartModeData* pData = GetModeData();
  m_rcTitle.SetRectEmpty();
  m_rcPlot.SetRectEmpty();
  m_rcAxis.SetRectEmpty();
  m_rcFrame.SetRectEmpty();
  // Cleared before the early return, so an empty client area leaves zero columns and rows, which
  // the loading, scrolling and painting code tests for.
  m_nFit = m_nRows = 0;
  if (rc.IsRectEmpty()) return;
  // Without settings (a window outside a pane) the defaults: title and value axis shown.
  const int px = GetBoxPixels();
  CMainChartSetting* pMain = pData ? pData->GetMainChartSetting(pData->GetFreq()) : nullptr;
  CStockKey* pKey = GetStockKey();
  // Whole-unit boxes (or a type-2 symbol in display mode 2) write their labels without decimals.
  const bool whole = (pMain ? pMain->GetOX(1) % 10000 == 0 : false) ||
                     (IsMainFrameDisplayMode2(this) && pKey && pKey->GetSymbolType() == 2);
  CSize axisText;
  {
    CDCFontGuard font(pDC, ChartFont(pData));
    // The widest label expected sets the axis width; the short sample gives the plot more room
    // when labels have no decimals.
    const CString sample = whole ? "0.9999" : "99999.9999";
    axisText = pDC->GetTextExtent(sample, sample.GetLength());
  }
  const bool axisOn = !pData || pData->GetShowValueAxis() != FALSE;
  const int axisWidth = axisOn ? axisText.cx : 0;
  if (!pData || pData->IsShowTitle()) {
    CFontRef* pRef = pData ? pData->GetFont(0) : nullptr;
    CDCFontGuard font(pDC, pRef && pRef->GetFont() ? pRef->GetFont() : ChartFont(pData));
    // Measured with a full-width character, which can stand taller than Latin text, and never less
    // than the axis font's height.
    const int h = std::max<int>(pDC->GetTextExtent(CString("國")).cy, axisText.cy);
    // A line height of 20 gives 20 * 108 / 100 = 21, so the title's bottom lies 27 below the
    // window's top and the rectangle is 23 high.
    m_rcTitle.SetRect(rc.left + 4, rc.top + 4, rc.right - 4, rc.top + h * 108 / 100 + 6);
  } else {
    // A hidden title keeps its left, right and bottom but has no height. The plot is still placed
    // from its bottom, while IsRectEmpty tells the title code to do nothing.
    m_rcTitle.SetRect(rc.left + 4, rc.top, rc.right - 4, rc.top);
  }
  m_rcAxis.SetRect(rc.right - 4 - axisWidth, m_rcTitle.bottom + 4, rc.right - 4, rc.bottom - 4);
  m_rcPlot.SetRect(m_rcTitle.left, m_rcTitle.bottom + 4, axisOn ? m_rcAxis.left - 4 : m_rcAxis.left, m_rcAxis.bottom);
  // A very small window would turn the plot inside out; clamping gives zero width or height, hence
  // zero columns or rows and not negative counts.
  if (m_rcPlot.right < m_rcPlot.left) m_rcPlot.right = m_rcPlot.left;
  if (m_rcPlot.bottom < m_rcPlot.top) m_rcPlot.bottom = m_rcPlot.top;
  m_nRows = m_rcPlot.Height() / px;
  m_nFit = m_rcPlot.Width() / px;
  // The grid holds whole boxes: the height left over goes above it, the width left over off its right.
  const int tall = m_rcPlot.Height() - m_nRows * px, wide = m_rcPlot.Width() - m_nFit * px;
  // One spare pixel is kept so the last row's lower edge still lies inside. With height 205 and
  // boxes of 10 there are 20 rows and 5 left over: the top moves down 4, leaving 201. The axis
  // moves along, so labels stay level with their rows.
  if (tall > 1) {
    m_rcPlot.top += tall - 1;
    m_rcAxis.top += tall - 1;
  }
  // The axis widens by what the plot gives up, which keeps the gap of 4 between them. With no axis
  // the spare width stays in the plot.
  if (axisOn && wide > 0) {
    m_rcPlot.right -= wide;
    m_rcAxis.left -= wide;
  }
  // The frame lies 2 pixels outside the grid, so its line does not cover the boxes at the edge.
  m_rcFrame = m_rcPlot;
  m_rcFrame.InflateRect(2, 2);
  // The symbol's name is the title's link and the place of its menu.
  CRect name(0, 0, 0, 0);
  if (!m_rcTitle.IsRectEmpty() && pKey && pData) {
    CString id, text;
    pKey->GetID(id);
    FormatNameWithSymbol(text, id, CString(), pData->GetShowSymbolID());
    CFontRef* pRef = pData->GetFont(0);
    CDCFontGuard font(pDC, pRef && pRef->GetFont() ? pRef->GetFont() : ChartFont(pData));
    name.SetRect(m_rcTitle.left, m_rcTitle.top, m_rcTitle.left + pDC->GetTextExtent(text).cx, m_rcTitle.bottom);
  }
  // The name's place without a badge is kept, because DrawTitle shifts it again when a badge
  // appears or goes between layouts. The shift below uses the badge rectangle of the last
  // painting.
  m_rcNameBase = name;
  if (!m_rcBadge.IsRectEmpty() && !name.IsRectEmpty()) name.OffsetRect(m_rcBadge.Width() + 8, 0);
  SetTitleRect(name);
}

// The full reload. The order matters: layout first, as Load is told how many columns fit;
// parameters next, as columns are built from them; then the records, and last the scroll bars,
// which are derived from the columns.
void COXChartWnd::LoadData() {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  if (!pData || !pKey) return;
  if (m_hWnd) {
    CRect rc;
    GetClientRect(&rc);
    Layout(rc);
  }
  const int nFreq = GetEffectiveFreq(pKey, pData);
  // The box settings are looked up by the chosen frequency, while the records are read at the
  // effective one, which may differ.
  CMainChartSetting* pMain = pData->GetMainChartSetting(pData->GetFreq());
  const int nDecimals = pKey->GetDecimalPt();
  // The percentage box takes the newest day's close.
  int nClose = 0;
  {
    ZephHistData* p = nullptr;
    // Asks for the single newest record at frequency 8. Without it the close stays 0 and is passed
    // on as such.
    if (pKey->GetNewHistData(8, -1, 0, 1, 0, &p, TRUE, FALSE) == 1 && p) nClose = p[0].close;
    delete[] p;
  }
  // The values 1, 50 and 3 are used when this frequency has no settings.
  m_data.SetParams(pMain ? pMain->GetOX(0) : 1, pMain ? pMain->GetOX(1) : 50, pMain ? pMain->GetOX(2) : 3,
                   COXData::Normalise(nClose, nDecimals));
  // The reader asks the pane's key of the moment: scrolling reads through it later.
  m_nViewTop = m_nViewBottom = m_nFirstRow = 0;
  const BOOL loaded =
      m_data.Load([this, nFreq](const COXPosition* pFrom, bool bOlder,
                                int nCount) { return ReadChunk(GetStockKey(), nFreq, pFrom, bOlder, nCount); },
                  nFreq == 1, nDecimals, std::max(m_nFit, 1));
  if (loaded && m_nFit > 0) {
    UpdateScrollBars(0, 0);
  } else {
    ClearScrollBars();
    // The pane lays its chart and bars out again.
    if (CKChartPaneWnd* pPane = GetPaneWnd(); pPane && pPane->m_hWnd) pPane->PostMessage(WM_USER + 524, 0, 0);
  }
  Log()(64).Write("COXChartWnd::LoadData - %s frequency %d: %d records, %d columns, box %d, reversal %d",
                  pKey->GetIDText(), nFreq, m_data.GetStoredCount(), int(m_data.GetColumns().size()),
                  m_data.GetBoxSize(), m_data.GetReversal());
  // No background erase is asked for: Paint fills the whole client area itself.
  if (m_hWnd) Invalidate(FALSE);
}

void COXChartWnd::OnQuoteNotify(int nKind, const void*, int nAccepted) {
  // Kinds 1 and 2 reload in any case, kind 10 only when the data was accepted. Other accepted
  // notices take the cheaper path that refreshes the newest records.
  if (nKind == 1 || nKind == 2 || (nKind == 10 && nAccepted))
    LoadData();
  else if (nAccepted)
    UpdateTick();
}

void COXChartWnd::UpdateTick() {
  // With nothing stored there is no newest record to refresh, so the first quote triggers a full
  // load.
  if (m_data.GetStoredCount() == 0) {
    LoadData();
    return;
  }
  // Taken before the refresh, which may add columns; these are the rows the user is looking at and
  // should keep.
  const Rows before = CalcRows();
  if (!m_data.RefreshNewest(std::max(m_nFit, 1))) return;
  // The rows shown stay; the newest column's end stays in view while the inspector follows it.
  int top = before.nCount > 0 ? before.High(m_data.GetBoxSize()) : 0, bottom = before.nCount > 0 ? before.nLow : 0;
  int hidden = -1;
  const COXColumn* last = VisibleColumn(m_data.GetVisibleCount() - 1);
  // The rows move only if the newest column is in view and the inspector sits on it. A user who
  // has scrolled back, or is inspecting an older column, is not pulled away.
  if (last && HasInspectValue() && m_data.GetHiddenNewerCount(&hidden) && hidden == 0 && top > 0) {
    // A rising column grows at its top and a falling one at its bottom. If the top row shown is
    // 120000 and the rising column reaches 125000, the top handed on becomes 125000.
    if (last->bRising) top = std::max(top, last->nTop);
    else bottom = std::min(bottom, last->nBottom);
  }
  UpdateScrollBars(top, bottom);
  // FALSE moves the inspected value to the newest column without attaching the inspector again.
  if (HasInspectValue() && InspectorHere()) InspectNewestColumn(FALSE);
  if (m_hWnd) Invalidate(FALSE);
}

// Returns true when the key is used up. A selected figure has the first claim on a key, so arrows
// reach the chart only when the selection code declines them.
bool COXChartWnd::HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) {
  if (HandleSelectionKey(nKey, nRepeat, nFlags)) return true;
  if (nKey != VK_LEFT && nKey != VK_RIGHT && nKey != VK_HOME && nKey != VK_END) return false;
  if (nKey == VK_LEFT || nKey == VK_RIGHT) {
    ScrollColumns(nKey == VK_LEFT ? -1 : 1);
    return true;
  }
  // Never below one, so the view request is valid even when the window is too narrow for a column.
  const int v = std::max(m_nFit, 1);
  const Rows rows = CalcRows();
  // Home goes to the first column held in memory; it does not read back to the symbol's oldest
  // record.
  if (nKey == VK_HOME)
    m_data.SetView(0, v);
  else if (m_data.IsNewestIncluded())
    m_data.SetView(int(m_data.GetColumns().size()), v);
  else {
    LoadData();  // the newest records were let go while scrolled back
    return true;
  }
  UpdateScrollBars(rows.nCount > 0 ? rows.High(m_data.GetBoxSize()) : 0, rows.nCount > 0 ? rows.nLow : 0);
  if (m_hWnd) Invalidate(FALSE);
  return true;
}

// Zoom has five steps, 0 to 4. The result is 1 only when the step changed, so a command at the
// limit, or a reset at the default, returns 0 like an unknown command.
int COXChartWnd::HandleZoomCommand(UINT nID) {
  int zoom = m_nZoom;
  if (nID == 8552) zoom = std::max(zoom - 1, 0);
  else if (nID == 8553) zoom = std::min(zoom + 1, 4);
  else if (nID == 8554) zoom = kDefaultZoom;
  else return 0;
  if (zoom == m_nZoom) return 0;
  m_nZoom = zoom;
  // Another box size changes how many columns fit, so the layout and the records are both done
  // again.
  LoadData();
  return 1;
}

void COXChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  // Nothing is laid out for an empty client area, as when minimised, so the old layout and view
  // survive until the window is restored.
  if (cx <= 0 || cy <= 0) return;
  const int before = m_nFit;
  // Rows and column count are read before Layout overwrites m_nRows and m_nFit. They let the same
  // prices stay in view and show whether a new fit is needed.
  const Rows rows = CalcRows();
  Layout(CRect(0, 0, cx, cy));
  // More or fewer columns fit: the view is fitted again (older records read when it grows).
  if (m_nFit != before && m_nFit > 0 && m_data.GetStoredCount() > 0) m_data.ScrollOlder(0, m_nFit);
  if (m_nFit > 0 && m_data.GetStoredCount() > 0)
    UpdateScrollBars(rows.nCount > 0 ? rows.High(m_data.GetBoxSize()) : 0, rows.nCount > 0 ? rows.nLow : 0);
  Invalidate(FALSE);
}

// Tries the targets in a fixed order: the alert icon, the name link, the drawing tools, the
// inspector, then the base. The icon is told of the click but does not end the handling; the name
// link and a drawing tool that takes the click do.
void COXChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CRect(GetAlertIcon().rcIcon).PtInRect(point)) ReportAlertIconMouse(1, point);
  // The symbol's name links it to the pane's linked panes.
  CKChartPaneWnd* pPane = GetPaneWnd();
  CStockKey* pKey = GetStockKey();
  if (pPane && pKey && GetTitleRect().PtInRect(point)) {
    CString id;
    pKey->GetID(id);
    pPane->SendSymbolLink(id, nullptr, "");
    return;
  }
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
  if (m_data.GetVisibleCount() > 0 && RouteDrawingMouse(WM_LBUTTONDOWN, nFlags, point)) return;
  // The inspector sees the press and the base still gets it afterwards.
  if (CTool* pTool = InspectorHere()) pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
  CTABaseWnd::OnLButtonDown(nFlags, point);
}

void COXChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A double click on the name opens the symbol there too.
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (pPane && GetStockKey() && GetTitleRect().PtInRect(point)) {
    pPane->OpenSymbol(GetStockKey(), nullptr, nullptr);
    return;
  }
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

void COXChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (RouteDrawingMouse(WM_LBUTTONUP, nFlags, point)) return;
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

// The icon and the name are told of each move before any tool gets it, so hover effects also end
// while a figure is being drawn.
void COXChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ReportAlertIconMouse(0, point);
  TrackNameHover(point);
  // The figure a drawing tool draws follows; else the attached tool (the inspector) does.
  if (!RouteDrawingMouse(WM_MOUSEMOVE, nFlags, point)) CTABaseWnd::OnMouseMove(nFlags, point);
}

// ---- the drawing tools' figures

int COXChartWnd::FindHeldColumn(int nDate, int nSequence) const {
  // Date and sequence together identify a column. The result is an index into the held columns,
  // not the visible ones, and goes stale with the next read. -1 means that the column is not held
  // at present.
  const std::vector<COXColumn>& cols = m_data.GetColumns();
  for (int i = 0; i < int(cols.size()); i++)
    if (cols[size_t(i)].nDate == nDate && cols[size_t(i)].nSequence == nSequence) return i;
  return -1;
}

BOOL COXChartWnd::FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) {
  if (!pAnchor || nArea != 0 || !VisibleColumn(cp.nXIndex)) return FALSE;
  // The anchor stores the held index: first visible column 30 and visible index 5 give 35. That
  // index is a convenience of the moment; lookups go by date and sequence.
  pAnchor->m_nBar = m_data.GetFirstVisible() + cp.nXIndex;
  pAnchor->m_nDate = cp.nDate;
  // The anchor's time field carries the column's sequence, which FillPoint put in nTickIndex.
  // FindHeldColumn is later called with it as the sequence, so the two must stay in step.
  pAnchor->m_nTime = cp.nTickIndex;
  pAnchor->m_dValue = cp.dValue;
  return TRUE;
}

// nWhich picks the column's top (1), bottom (2) or last price (3). Other numbers, or a column out
// of view, give FALSE and leave pOut alone.
BOOL COXChartWnd::GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) {
  const COXColumn* c = nArea == 0 ? VisibleColumn(cp.nXIndex) : nullptr;
  if (!c || !pOut || nWhich < 1 || nWhich > 3) return FALSE;
  *pOut = nWhich == 1 ? c->nTop : nWhich == 2 ? c->nBottom : c->nLast;
  return TRUE;
}

// Turns a stored figure into screen points plus the callbacks its drawing needs. pPts must have
// room for three points. FALSE means the figure cannot be placed now, for instance because its key
// is not this chart's "3" or the plot is under three boxes wide.
BOOL COXChartWnd::GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) {
  const Rows rows = CalcRows();
  const int shown = m_data.GetVisibleCount(), box = m_data.GetBoxSize(), px = GetBoxPixels();
  if (!pScene || !pPts || fig.m_anchors.size() < 3 || fig.m_strName.CompareNoCase("3") != 0 || shown <= 0 ||
      rows.nCount <= 0 || box <= 0 || m_rcPlot.Width() < px * 3)
    return FALSE;
  const int first = m_data.GetFirstVisible();
  // The offset of half a row puts a price at the centre of its box. With plot top 50, rows of 10,
  // a high of 120000 and boxes of 5000, 110000 falls at 55 + 2 * 10 = 75.
  const double top = m_rcPlot.top + rows.dHeight / 2, high = rows.High(box), cell = rows.dHeight;
  auto valueToY = [=](double v) { return int(std::floor(top + (high - v) / box * cell)); };
  const int n = FigureAnchorCount(fig.m_nKind);
  for (int i = 0; i < 3; i++) {
    if (i >= n) {
      // A kind with fewer than three anchors repeats the first point, so the array is fully set.
      pPts[i] = pPts[0];
      continue;
    }
    const CToolAnchor& a = fig.m_anchors[size_t(i)];
    const int held = FindHeldColumn(a.m_nDate, a.m_nTime);
    // One anchor whose column is not held is enough to leave the figure out.
    if (held < 0) return FALSE;
    // The difference may be negative or beyond the view: a figure that starts in a hidden but held
    // column gets a point outside the plot.
    pPts[i] = POINT{ColumnLeft(held - first) + px / 2, valueToY(a.m_dValue)};
  }
  CFigureScene& sc = *pScene;
  sc.rcArea = m_rcPlot;
  sc.rcTool = m_rcPlot;
  sc.nBarWidth = px;
  sc.nLastBarX = ColumnLeft(shown - 1) + px / 2;
  // The callbacks copy the geometry but also hold this window's pointer and read m_data when
  // called, so the scene must not be used after the window is gone or the view has changed.
  sc.fnValueToY = [=](double v, int* y) {
    *y = valueToY(v);
    return TRUE;
  };
  sc.fnValueText = [this](double v, CString* s) { return FormatAxisValue(0, v, s); };
  sc.fnBarPoints = [=, this](int x1, int x2, std::vector<CPoint>* closes, std::vector<CPoint>* highs,
                             std::vector<CPoint>* lows) {
    for (int i = 0; i < shown; i++) {
      const COXColumn* c = VisibleColumn(i);
      const int x = ColumnLeft(i) + px / 2;
      // The three lists grow together, so entry n in each belongs to the same column.
      if (!c || x < x1 || x > x2) continue;
      closes->push_back(CPoint(x, valueToY(c->nLast)));
      highs->push_back(CPoint(x, valueToY(c->nTop)));
      lows->push_back(CPoint(x, valueToY(c->nBottom)));
    }
  };
  sc.fnSchemeColor = [this](int nNumber) { return SchemeColor(this, nNumber, SchemeColor(this, 21, RGB(192, 192, 192))); };
  sc.pLabelFont = ChartFont(GetModeData());
  return TRUE;
}

// Moves one anchor by whole boxes and reports TRUE when the full move was possible. When it was
// not, pOut still holds the nearest allowed place and pTo is pulled back to match, so the next
// move is measured from where the anchor really is.
BOOL COXChartWnd::DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) {
  const Rows rows = CalcRows();
  const int shown = m_data.GetVisibleCount(), box = m_data.GetBoxSize(), px = GetBoxPixels();
  const int held = FindHeldColumn(anchor.m_nDate, anchor.m_nTime), first = m_data.GetFirstVisible();
  if (nArea != 0 || !pOut || !pTo || shown <= 0 || rows.nCount <= 0 || held < 0) return FALSE;
  // The division drops part boxes: 27 pixels with boxes of 10 move two columns. A positive dr is a
  // move down, hence a lower price.
  const int dc = (pTo->x - ptFrom.x) / px, dr = int((pTo->y - ptFrom.y) / rows.dHeight);
  const int column = std::clamp(held + dc, first, first + shown - 1);
  const double high = rows.High(box);
  // The value may not leave the rows now shown, just as the column may not leave the visible ones.
  const double value = std::clamp(anchor.m_dValue - dr * box, double(rows.nLow), high);
  const COXColumn& c = m_data.GetColumns()[size_t(column)];
  *pOut = anchor;
  pOut->m_nBar = column;
  pOut->m_nDate = c.nDate;
  pOut->m_nTime = c.nSequence;
  pOut->m_dValue = value;
  // Where the move is cut the mouse's end goes back by what was cut.
  const bool cut = column != held + dc || value != anchor.m_dValue - dr * box;
  // With the anchor at column 8, a move of 5 and a last visible column of 10, three columns are
  // cut and the mouse end goes back by 3 * px.
  pTo->x -= (held + dc - column) * px;
  pTo->y -= int((value - (anchor.m_dValue - dr * box)) / box * rows.dHeight);
  return !cut;
}

// Shifts the whole figure by one common step so that its shape is kept. The first loop collects
// the limits of the anchors, the second applies the shift; outputs stay untouched if a used
// anchor's column is not held.
void COXChartWnd::MoveFigure(int nArea, const CToolAnchor* pFrom, int n, CToolAnchor* pOut, CPoint ptFrom,
                             CPoint* pTo) {
  const Rows rows = CalcRows();
  const int shown = m_data.GetVisibleCount(), box = m_data.GetBoxSize(), px = GetBoxPixels();
  const int first = m_data.GetFirstVisible();
  if (nArea != 0 || !pFrom || !pOut || !pTo || n <= 0 || shown <= 0 || rows.nCount <= 0 || box <= 0) return;
  const int dc0 = (pTo->x - ptFrom.x) / px, dr0 = int((pTo->y - ptFrom.y) / rows.dHeight);
  const double high = rows.High(box);
  // The shift every anchor allows: columns within the view, values within its rows.
  int dcLow = INT_MIN, dcHigh = INT_MAX, drLow = INT_MIN, drHigh = INT_MAX;
  std::vector<int> held(size_t(n), -1);
  for (int k = 0; k < n; k++) {
    // Date 0 marks an unused anchor. It sets no limit and is copied unchanged below.
    if (pFrom[k].m_nDate == 0) continue;
    held[size_t(k)] = FindHeldColumn(pFrom[k].m_nDate, pFrom[k].m_nTime);
    if (held[size_t(k)] < 0) return;
    dcLow = std::max(dcLow, first - held[size_t(k)]);
    dcHigh = std::min(dcHigh, first + shown - 1 - held[size_t(k)]);
    // A value moves to value - dr * box, which must stay between the lowest and highest rows. For
    // a value of 100000, rows from 80000 to 120000 and boxes of 5000, dr may run from -4 to 4.
    // Ceil and floor keep a value that lies between boxes inside as well.
    drLow = std::max(drLow, int(std::ceil((pFrom[k].m_dValue - high) / box)));
    drHigh = std::min(drHigh, int(std::floor((pFrom[k].m_dValue - rows.nLow) / box)));
  }
  // When no shift suits all the anchors, as with a figure wider than the view, that direction does
  // not move. The test is also needed because std::clamp requires its low bound not to exceed its
  // high one.
  const int dc = dcLow > dcHigh ? 0 : std::clamp(dc0, dcLow, dcHigh);
  const int dr = drLow > drHigh ? 0 : std::clamp(dr0, drLow, drHigh);
  const std::vector<COXColumn>& cols = m_data.GetColumns();
  for (int k = 0; k < n; k++) {
    pOut[k] = pFrom[k];
    if (held[size_t(k)] < 0) continue;
    const COXColumn& c = cols[size_t(held[size_t(k)] + dc)];
    // Date and sequence are taken from the new column along with the index, since later lookups go
    // by them.
    pOut[k].m_nBar = held[size_t(k)] + dc;
    pOut[k].m_nDate = c.nDate;
    pOut[k].m_nTime = c.nSequence;
    pOut[k].m_dValue = pFrom[k].m_dValue - double(dr) * box;
  }
  // Where the move is cut the mouse's end goes back by what was cut.
  pTo->x -= (dc0 - dc) * px;
  pTo->y -= int((dr0 - dr) * rows.dHeight);
}

// Called when figures change: the pane's document is marked as modified, and the tools are told
// that their drawing is gone before the repaint is requested.
void COXChartWnd::InvalidateChart(int, int) {
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  NotifyToolsErased();
  if (m_hWnd) Invalidate(FALSE);
}

void COXChartWnd::OnDestroy() {
  RemoveSymbolAlertIcon();
  // The tag is created on demand by ShowCursorLabels, so it may not exist. It is destroyed while
  // this window is still valid as its parent.
  if (m_wndValueTag.m_hWnd) m_wndValueTag.DestroyWindow();
  CTABaseWnd::OnDestroy();
}

// The common gate from a visible index, 0 at the left, to a column. It gives null for an index out
// of view, which many callers use as their range check. The pointer goes into m_data's vector, so
// don't hold it across a load, refresh or scroll.
const COXColumn* COXChartWnd::VisibleColumn(int i) const {
  const std::vector<COXColumn>& cols = m_data.GetColumns();
  const int at = m_data.GetFirstVisible() + i;
  if (i < 0 || i >= m_data.GetVisibleCount() || at >= int(cols.size())) return nullptr;
  return &cols[size_t(at)];
}

// An empty result, with nCount 0, stands for no price range, no room or no box size. Callers that
// test nCount are thereby also covered for the division by the box size.
COXChartWnd::Rows COXChartWnd::CalcRows() const {
  Rows rows;
  const int box = m_data.GetBoxSize();
  if (m_nViewTop <= 0 || m_nRows <= 0 || box <= 0) return rows;
  // The rows left in the range from the first one shown, at most as many as fit. A range of 100000
  // to 120000 in boxes of 5000 has 5 rows; with m_nFirstRow at 1, four remain.
  rows.nCount = std::min((m_nViewTop - m_nViewBottom) / box + 1 - m_nFirstRow, m_nRows);
  if (rows.nCount <= 0) return Rows{};
  rows.nLow = RowPrice(rows.nCount - 1);
  rows.dHeight = GetBoxPixels();
  return rows;
}

int COXChartWnd::RowTop(const Rows& rows, int nPrice) const {
  const int box = m_data.GetBoxSize();
  // Dividing by the box size as integers first snaps the price to a row: with a high of 120000 and
  // boxes of 5000, 117000 lands in the top row.
  return m_rcPlot.top + int(((rows.High(box) - nPrice) / box) * rows.dHeight);
}

// ---- the scroll bars

void COXChartWnd::ClearScrollBars() {
  // With these at zero ScrollColumns takes both ends as reached and refuses to move.
  m_nHFirst = m_nHLast = m_nHMax = 0;
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (!pPane) return;
  // A page of 4 over the range 0 to 3 covers everything, so the bar has nothing to scroll.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 3, 4, 0, 0};
  pPane->SetHScrollInfo(si);
  pPane->SetVScrollInfo(si);
}

// Rebuilds both bars from m_data and chooses the first row shown. nTop and nBottom are prices to
// keep in the range, with 0 for none; nBottom also becomes the lowest row shown where the range
// allows. Call it after each change to the columns, since it also sets the limits ScrollColumns
// tests.
void COXChartWnd::UpdateScrollBars(int nTop, int nBottom) {
  const int shown = m_data.GetVisibleCount(), box = m_data.GetBoxSize();
  COXColumn start;
  // Before the first column forms, the records so far still give a price span, so the rows can be
  // set up and the dashes drawn.
  const bool first = shown <= 0 && m_data.DescribeFirstRecord(&start);
  const COXColumn* last = VisibleColumn(shown - 1);
  if ((!last && !first) || box <= 0 || m_nRows <= 0) {
    ClearScrollBars();
    return;
  }
  // Columns: the real count on a side whose end is read, else 50.
  SCROLLINFO h{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (!first) {
    int hidden = -1;
    // The assumed 50 keeps the thumb off the end while more records may exist there. With 30
    // columns before, 20 shown and the newer side unknown, the maximum is 30 + 20 + 50 - 1 = 99.
    // When the newer side is known to hide none, the maximum equals the last shown column and
    // scrolling right stops.
    const int before = m_data.IsOldestReached() ? m_data.GetFirstVisible() : 50;
    const int after = m_data.GetHiddenNewerCount(&hidden) ? hidden : 50;
    h.nMax = before + shown + after - 1;
    h.nPage = UINT(std::min(shown, m_nFit));
    h.nPos = before;
  }
  m_nHFirst = h.nPos;
  m_nHLast = h.nPos + shown - 1;
  m_nHMax = h.nMax;
  // Rows: the range only widens, to the data's and the given prices.
  const int dataTop = first ? start.nTop : m_data.GetHighestTop();
  const int dataBottom = first ? start.nBottom : m_data.GetLowestBottom();
  // Must be read before m_nViewTop is raised below: it tells whether m_nViewBottom holds a real
  // price or just the reset zero, which std::min would otherwise keep.
  const bool bottomSet = m_nViewTop > 0;
  m_nViewTop = std::max({m_nViewTop, dataTop, nTop});
  m_nViewBottom = bottomSet ? std::min(m_nViewBottom, dataBottom) : dataBottom;
  if (nBottom > 0) m_nViewBottom = std::min(m_nViewBottom, nBottom);
  const int range = (m_nViewTop - m_nViewBottom) / box + 1, page = std::min(range, m_nRows);
  // Without a given price the view is placed so that the newest visible column's bottom is in
  // sight.
  const int bottom = nBottom > 0 ? nBottom : first ? start.nBottom : last->nBottom;
  // Finds the range row of that bottom price and makes it the last row of the page. Range 120000
  // down to 70000 in boxes of 5000 has 11 rows; with a page of 6 and a bottom of 85000, the last
  // row is 7 and the first is 2. The bounds keep the page within the range.
  const int lastRow = std::min(std::max((m_nViewTop - bottom) / box, page - 1), range - 1);
  m_nFirstRow = lastRow - page + 1;
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (!pPane) return;
  pPane->SetHScrollInfo(h);
  SCROLLINFO v{sizeof(SCROLLINFO), SIF_ALL, 0, range - 1, UINT(page), m_nFirstRow, 0};
  pPane->SetVScrollInfo(v);
}

// Negative steps go to older columns, positive ones to newer. TRUE means the view was moved.
BOOL COXChartWnd::ScrollColumns(int nSteps) {
  if (nSteps == 0 || m_data.GetVisibleCount() <= 0) return FALSE;
  // Nothing past the bar's ends.
  if ((nSteps < 0 && m_nHFirst <= 0) || (nSteps > 0 && m_nHLast >= m_nHMax)) return FALSE;
  // The rows are remembered so that a sideways scroll does not make the chart jump up or down.
  const Rows rows = CalcRows();
  const int v = std::max(m_nFit, 1);
  if (!(nSteps < 0 ? m_data.ScrollOlder(-nSteps, v) : m_data.ScrollNewer(nSteps, v))) {
    // A failed scroll leaves no view to rely on, so the bars are emptied along with it.
    ClearScrollBars();
    if (m_hWnd) Invalidate(FALSE);
    return FALSE;
  }
  UpdateScrollBars(rows.nCount > 0 ? rows.High(m_data.GetBoxSize()) : 0, rows.nCount > 0 ? rows.nLow : 0);
  if (m_hWnd) {
    // The title does not depend on the columns' position, so just the frame and the axis are
    // repainted.
    InvalidateRect(&m_rcFrame, FALSE);
    InvalidateRect(&m_rcAxis, FALSE);
  }
  return TRUE;
}

void COXChartWnd::HandleHScroll(UINT nCode, UINT nPos, CScrollBar*) {
  switch (nCode) {
    case SB_LINELEFT: ScrollColumns(-1); break;
    case SB_LINERIGHT: ScrollColumns(1); break;
    case SB_PAGELEFT:
    case SB_LEFT: ScrollColumns(-4); break;
    case SB_PAGERIGHT:
    case SB_RIGHT: ScrollColumns(4); break;
    case SB_THUMBPOSITION:
    // The thumb gives an absolute position, turned into steps from the present first column.
    // UpdateScrollBars renews m_nHFirst after each step, so a drag does not add up its moves
    // twice.
    case SB_THUMBTRACK: ScrollColumns(int(nPos) - m_nHFirst); break;
    default: break;
  }
}

void COXChartWnd::HandleVScroll(UINT nCode, UINT nPos, CScrollBar*) {
  const int box = m_data.GetBoxSize();
  if (m_data.GetVisibleCount() <= 0 || m_nViewTop <= 0 || box <= 0 || m_nRows <= 0) return;
  const int range = (m_nViewTop - m_nViewBottom) / box + 1, page = std::min(range, m_nRows);
  // The highest first row that still fills the page; 0 when the whole range fits.
  const int lastFirst = range - page;
  int first = m_nFirstRow;
  switch (nCode) {
    // The comparison counts as 1 or 0, so the row moves by one and stops at the end.
    case SB_LINEUP: first -= first > 0; break;
    case SB_LINEDOWN: first += first < lastFirst; break;
    case SB_PAGEUP: first = first - 4 < 0 ? 0 : first - 4; break;
    case SB_PAGEDOWN: first = first + 4 > lastFirst ? lastFirst : first + 4; break;
    case SB_TOP: first = 0; break;
    case SB_BOTTOM: first = lastFirst; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The scroll message carries just 16 bits of the thumb position, so the full value is asked
      // from the pane's bar. The message's value stays in use when there is no pane or the query
      // fails.
      SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, int(nPos)};
      if (CKChartPaneWnd* pPane = GetPaneWnd(); pPane && !pPane->GetVScrollInfo(&si)) si.nTrackPos = int(nPos);
      first = std::clamp(si.nTrackPos, 0, std::max(lastFirst, 0));
      break;
    }
    default: return;
  }
  SetFirstRow(first);
}

void COXChartWnd::SetFirstRow(int nFirst) {
  const int box = m_data.GetBoxSize();
  if (m_nViewTop <= 0 || box <= 0 || m_nRows <= 0) return;
  const int range = (m_nViewTop - m_nViewBottom) / box + 1;
  // Clamped here as well because MovePoint calls in with a row it worked out itself.
  nFirst = std::clamp(nFirst, 0, std::max(range - std::min(range, m_nRows), 0));
  if (nFirst == m_nFirstRow) return;
  m_nFirstRow = nFirst;
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetVScrollPos(nFirst);
  if (m_hWnd) {
    InvalidateRect(&m_rcFrame, FALSE);
    InvalidateRect(&m_rcAxis, FALSE);
  }
}

void COXChartWnd::OnTitleToggled() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Layout(rc);
  Invalidate(FALSE);
}

void COXChartWnd::Recalc() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // Goes through WM_SIZE, not just Layout, so that OnSize also fits the columns again and renews
  // the scroll bars.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

void COXChartWnd::InvalidateTitle() {
  if (m_hWnd && !m_rcTitle.IsRectEmpty()) InvalidateRect(&m_rcTitle, FALSE);
}

// ---- painting

void COXChartWnd::DrawTitle(CDC* pDC) {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  if (m_rcTitle.IsRectEmpty() || !pData) return;
  // A copy, so the badge can be given the title's space without changing the layout.
  CRect rc = m_rcTitle;
  CFontRef* pRole0 = pData->GetFont(0);
  CFont* pFont0 = pRole0 && pRole0->GetFont() ? pRole0->GetFont() : ChartFont(pData);
  {
    // A symbol in a special state (its market state or side): its badge before the title.
    CDCFontGuard font(pDC, pFont0);
    const auto& fnScheme = GetDrawHelperHooks().fnColorScheme;
    DrawQuoteStateBadge(pDC, rc, pKey, fnScheme ? fnScheme(this) : nullptr, &m_rcBadge);
  }
  // The name's link follows the badge as it comes and goes.
  CRect name = m_rcNameBase;
  if (!m_rcBadge.IsRectEmpty() && !name.IsRectEmpty()) name.OffsetRect(m_rcBadge.Width() + 8, 0);
  SetTitleRect(name);
  CKChartPaneWnd* pPane = GetPaneWnd();
  const ZephHistData* pLast = pPane ? pPane->GetLastBars() : nullptr;
  // The pane's third bar counts as present when its date is set; without it the header is drawn
  // with no bars and a lot size of 1.
  const bool record = pLast && pLast[2].date > 0;
  const int nFreq = GetEffectiveFreq(pKey, pData);
  m_title.SetModeData(pData);
  m_title.SetColorScheme(GetColorScheme(this));
  m_title.SetHeaderBasis(nFreq, m_data.GetLargestVolume(), record && pKey ? pKey->GetDBLotSize(nFreq) : 1);
  ZephHistData bars[3] = {};
  if (record) {
    // The header takes three bars; the pane's second one fills both earlier places.
    bars[0] = bars[1] = pLast[1];
    bars[2] = pLast[2];
  }
  m_title.DrawQuoteHeader(pDC, pKey, record ? bars : nullptr, rc, TRUE, SchemeColor(this, 21, RGB(192, 192, 192)),
                          FALSE, pData->GetShowSymbolID(), pFont0, ChartFont(pData));
  if (IsNameHovered()) {
    CDCFontGuard font(pDC, pFont0);
    DrawNameHover(pDC, pDC->GetTextExtent(CString("國")).cy, SchemeColor(this, 21, RGB(192, 192, 192)));
  }
  // The symbol's alert icon in the square the header leaves after the name; none where it does not fit.
  const CRect& rcIcon = m_title.GetHeaderSymbolRect();
  if (!rcIcon.IsRectEmpty() && rcIcon.right <= m_rcTitle.right) DrawSymbolAlertIcon(pDC, rcIcon);
}

// Draws a line and a label at the upper edge of each row from the second down. The label is that
// row's price, centred on the line.
void COXChartWnd::DrawValueAxis(CDC* pDC, const Rows& rows) {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  const int box = m_data.GetBoxSize(), px = GetBoxPixels();
  if (m_rcAxis.Width() <= 0 || rows.nCount <= 0) return;
  const bool whole = box % 10000 == 0 || (IsMainFrameDisplayMode2(this) && pKey && pKey->GetSymbolType() == 2);
  CDCFontGuard font(pDC, ChartFont(pData));
  const int th = pDC->GetTextExtent("9", 1).cy;
  pDC->SetTextColor(SchemeColor(this, 21, RGB(192, 192, 192)));
  pDC->SetBkMode(TRANSPARENT);
  CPen grid(PS_DOT, 1, SchemeColor(this, 73, RGB(64, 64, 64)));
  const bool showGrid = pData && pData->GetShowGrid() != 0;
  int prevBottom = INT_MIN;
  for (int i = 1; i < rows.nCount; i++) {
    const int price = RowPrice(i);
    // Prices fall from row to row, so after the first one at or below zero no later row can be
    // valid.
    if (price <= 0) break;
    const int edge = m_rcPlot.top + i * px;
    if (showGrid) {
      CPen* pOld = pDC->SelectObject(&grid);
      const COLORREF oldBack = pDC->SetBkColor(SchemeColor(this, 20, RGB(0, 0, 0)));
      pDC->MoveTo(m_rcPlot.left, edge);
      pDC->LineTo(m_rcPlot.right, edge);
      pDC->SetBkColor(oldBack);
      pDC->SelectObject(pOld);
    }
    const int top = edge - th / 2 - 1;
    // Drops labels that would touch the one above or pass the frame. With text 14 high, boxes of 6
    // and the plot at 50, the first label spans 48 to 62; tops 54 and 60 are skipped and 66 is the
    // next one drawn. Grid lines are not thinned out this way.
    if (top <= prevBottom || top + th > m_rcFrame.bottom) continue;
    CString text;
    text.Format("%.*f", whole ? 0 : 4, price * 0.0001);
    pDC->ExtTextOut(m_rcAxis.left, top, ETO_CLIPPED, &m_rcAxis, text, nullptr);
    prevBottom = top + th;
  }
}

// A rising box is a cross, a falling one a ring. The caller selects the pen, and the marks start
// one pixel in from the box's top left, so neighbours don't touch there.
void COXChartWnd::DrawBox(CDC* pDC, bool bRising, int x, int y, int w, int h) {
  if (w < 4 || h < 4) {
    // Too small for a mark: a stroke down the box.
    pDC->MoveTo(x + 1, y + 1);
    pDC->LineTo(x + 1, y + h + 1);
  } else if (bRising) {
    pDC->MoveTo(x + 1, y + 1);
    // LineTo leaves out its end point, so aiming at x + w and y + h ends the stroke on the box's
    // last pixel.
    pDC->LineTo(x + w, y + h);
    pDC->MoveTo(x + 1, y + h - 1);
    pDC->LineTo(x + w, y);
  } else {
    const CPoint top(x + w / 2, y + 2);
    // An arc whose start and end points are the same is drawn as a full ellipse.
    pDC->Arc(x + 1, y + 1, x + w, y + h, top.x, top.y, top.x, top.y);
  }
}

// Draws the whole window in layers: background, title, lower figures, frame, axis, columns, upper
// figures and last the active tool. Later layers cover earlier ones, so the order decides what
// stays visible.
void COXChartWnd::Paint(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, SchemeColor(this, 20, RGB(0, 0, 0)));
  CKChartModeData* pData = GetModeData();
  DrawTitle(pDC);
  if (DrawNoDataNotice(pDC, m_rcPlot)) return;
  CStockKey* pKey = GetStockKey();
  const int px = GetBoxPixels();

  // Boxes and ellipses lie under the columns, the other figures over them.
  const int nFreq = GetEffectiveFreq(pKey, pData);
  auto drawFigures = [&](bool bLower) { DrawToolFiguresLayer(this, pDC, m_rcPlot, nFreq, "3", bLower); };
  const Rows rows = CalcRows();
  // A grid under three rows or three columns is not worth drawing; title and frame still appear.
  const bool fits = m_nRows >= 3 && m_nFit >= 3;
  if (fits && rows.nCount > 0) drawFigures(true);
  const COLORREF frame = SchemeColor(this, 70, RGB(64, 64, 64));
  pDC->Draw3dRect(&m_rcFrame, frame, frame);
  if (!fits || rows.nCount <= 0) return;
  DrawValueAxis(pDC, rows);

  const int shown = m_data.GetVisibleCount();
  const int width = pData ? std::clamp(pData->GetLineWidth(), 1, 2) : 1;
  CPen upPen(PS_SOLID, width, SchemeColor(this, 28, RGB(255, 64, 64)));
  CPen downPen(PS_SOLID, width, SchemeColor(this, 29, RGB(0, 192, 0)));
  CPen* pOldPen = pDC->SelectObject(&upPen);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  // Saved with the rising pen and the empty brush selected. RestoreDC brings these back and lifts
  // the clipping, so the falling pen is no longer in use when it is destroyed.
  const int saved = pDC->SaveDC();
  // Keeps marks from running over the frame.
  pDC->IntersectClipRect(&m_rcPlot);
  for (int i = 0; i < shown; i++) {
    const COXColumn* c = VisibleColumn(i);
    if (!c) break;
    pDC->SelectObject(c->bRising ? &upPen : &downPen);
    for (int r = 0; r < rows.nCount; r++) {
      const int price = RowPrice(r);
      if (price <= 0) break;
      // A column fills the boxes from its bottom to its top, both included; other rows stay empty.
      if (price < c->nBottom || price > c->nTop) continue;
      DrawBox(pDC, c->bRising != 0, ColumnLeft(i), m_rcPlot.top + r * px, px, px);
    }
  }
  // No column has formed yet: the records so far as dashes in the first column.
  COXColumn start;
  if (shown <= 0 && m_data.DescribeFirstRecord(&start)) {
    CPen dashPen(PS_SOLID, 1, SchemeColor(this, 27, RGB(255, 255, 0)));
    pDC->SelectObject(&dashPen);
    const int x = ColumnLeft(0);
    for (int r = 0; r < rows.nCount; r++) {
      const int price = RowPrice(r), y = m_rcPlot.top + r * px;
      if (price <= 0) break;
      if (price < start.nBottom || price > start.nTop) continue;
      if (px < 4) {
        pDC->MoveTo(x + 1, y + 1);
        pDC->LineTo(x + 1, y + px + 1);
      } else {
        pDC->MoveTo(x + 1, y + px / 2);
        pDC->LineTo(x + px, y + px / 2);
      }
    }
    // The dash pen dies at the end of this block, so it must leave the device context first.
    pDC->SelectObject(&upPen);
  }
  pDC->RestoreDC(saved);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
  drawFigures(false);
  if (!IsToolDrawSuppressed())
    if (CToolMgr* pMgr = GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);
}

// ---- the inspector's services

int COXChartWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt || m_data.GetVisibleCount() <= 0 || m_rcPlot.IsRectEmpty()) return -1;
  if (!bNearest && !m_rcPlot.PtInRect(*pt)) return -1;
  GetAreaInfo(0, pInfo);
  return 0;
}

BOOL COXChartWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (nArea != 0 || m_rcPlot.IsRectEmpty()) return FALSE;
  if (pInfo) {
    pInfo->rcArea = m_rcPlot;
    const int shown = m_data.GetVisibleCount();
    // The data ends at the last column's right edge, which can lie short of the plot's. With no
    // columns the width is that of one box.
    pInfo->rcData = CRect(ColumnLeft(0), m_rcPlot.top, ColumnLeft(std::max(shown - 1, 0)) + GetBoxPixels(),
                          m_rcPlot.bottom);
    pInfo->nValid = 1;
    pInfo->nFreq = GetEffectiveFreq(GetStockKey(), GetModeData());
  }
  return TRUE;
}

BOOL COXChartWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (nArea != 0) return FALSE;
  // The same key is used to pick the figures in Paint and is checked in GetFigureScene; the three
  // must agree or figures will not show.
  strOut = "3";
  return TRUE;
}

BOOL COXChartWnd::GetToolRect(RECT* pOut) {
  if (!pOut || m_rcPlot.IsRectEmpty()) return FALSE;
  *pOut = m_rcPlot;
  return TRUE;
}

// Fills a tool point from a visible column. An index out of view leaves pOut as it was.
void COXChartWnd::FillPoint(int nColumn, int nPrice, CChartPoint* pOut) const {
  const COXColumn* c = VisibleColumn(nColumn);
  if (!c || !pOut) return;
  *pOut = CChartPoint{};
  pOut->nXIndex = nColumn;
  pOut->dValue = nPrice;
  pOut->nDate = c->nDate;
  // The column's sequence travels in the tick index, and the other tool functions compare it
  // there.
  pOut->nTickIndex = c->nSequence;
  pOut->anValue[0] = c->nOpen;
  // These are the column's box ends, not the recorded high and low that the inspector lists.
  pOut->anValue[1] = c->nTop;
  pOut->anValue[2] = c->nBottom;
  pOut->anValue[3] = c->nLast;
}

BOOL COXChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  const int shown = m_data.GetVisibleCount();
  const Rows rows = CalcRows();
  if (nArea != 0 || !pt || !pOut || shown <= 0 || rows.nCount <= 0) return FALSE;
  // Points outside the grid go to the nearest column and row, so a drag beyond the edge still
  // gives a valid point.
  const int i = std::clamp(int((pt->x - ColumnLeft(0)) / GetBoxPixels()), 0, shown - 1);
  const int r = std::clamp(int((pt->y - m_rcPlot.top) / rows.dHeight), 0, rows.nCount - 1);
  // The price is that of the row, not an in-between value: with rows of 10 from 50, y = 73 is row
  // 2, and a high of 120000 in boxes of 5000 gives 110000.
  FillPoint(i, rows.High(m_data.GetBoxSize()) - r * m_data.GetBoxSize(), pOut);
  return TRUE;
}

// Gives the centre of the point's box. With bClamp a point out of view is moved to the nearest box
// and pOut is filled, yet the result is still FALSE; pbBoth tells that a position was written.
// Mind the order of the arguments, which differs from ChartToScreen.
BOOL COXChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  const int shown = m_data.GetVisibleCount();
  const Rows rows = CalcRows();
  if (nArea != 0 || !pt || !pOut || shown <= 0 || rows.nCount <= 0) return FALSE;
  const int box = m_data.GetBoxSize();
  const int top = rows.nLow + (rows.nCount - 1) * box;
  const int value = int(pt->dValue);
  // The top row also takes values up to one unit short of the next box; the clamp below puts them
  // on that row.
  const bool inside = pt->nXIndex >= 0 && pt->nXIndex < shown && value >= rows.nLow && value <= top + box - 1;
  if (!inside && !bClamp) return FALSE;
  const int i = std::clamp(pt->nXIndex, 0, shown - 1);
  const int price = std::clamp(value, rows.nLow, top);
  pOut->x = ColumnLeft(i) + GetBoxPixels() / 2;
  pOut->y = RowTop(rows, price) + int(rows.dHeight / 2);
  if (pbBoth) *pbBoth = TRUE;
  return inside;
}

BOOL COXChartWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  return ChartToScreenEx(nArea, pOut, pt, FALSE, nullptr);
}

// Finds a stored point among the visible columns, from the left. A column that is held but
// scrolled out of view is not found.
BOOL COXChartWnd::ResolvePoint(int nArea, int, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                               BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  if (nArea != 0 || !pOut) return FALSE;
  for (int i = 0; i < m_data.GetVisibleCount(); i++) {
    const COXColumn* c = VisibleColumn(i);
    if (!c) break;
    // Date -10: the first column whose boxes hold the value.
    const bool match = nDate == -10 ? int(dValue) >= c->nBottom && int(dValue) <= c->nTop
                                    : c->nDate == nDate && c->nSequence == nIndex;
    if (!match) continue;
    FillPoint(i, int(dValue), pOut);
    if (pbBoth) *pbBoth = TRUE;
    return TRUE;
  }
  return FALSE;
}

// Moves the inspected point by dx columns and dy boxes, a positive dy going down, and scrolls the
// view where the target is outside it.
BOOL COXChartWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                            BYTE* pMovedDown, BYTE* pMovedUp) {
  if (pMovedDown) *pMovedDown = 0;
  if (pMovedUp) *pMovedUp = 0;
  if (pNewArea) *pNewArea = 0;
  const int v = std::max(m_nFit, 1);
  if (nArea != 0 || !pFrom || !pTo || m_data.GetVisibleCount() <= 0) return FALSE;
  int i = pFrom->nXIndex + dx;
  // Past an edge the view moves a column and the point stays at the edge.
  if (i < 0) {
    m_data.ScrollOlder(1, v);
    i = 0;
    Invalidate(FALSE);
  } else if (i >= m_data.GetVisibleCount()) {
    m_data.ScrollNewer(1, v);
    i = m_data.GetVisibleCount() - 1;
    Invalidate(FALSE);
  }
  const COXColumn* c = VisibleColumn(i);
  if (!c) return FALSE;
  int value = int(pFrom->dValue);
  // In a new column the point starts at the end the column last reached: the top when rising, the
  // bottom when falling.
  if (dx != 0 || i != pFrom->nXIndex) value = c->bRising ? c->nTop : c->nBottom;
  const int box = m_data.GetBoxSize();
  value -= dy * box;
  // Within the price range; a row out of view scrolls into the first or last row.
  value = std::clamp(value, m_nViewBottom, m_nViewTop);
  const Rows rows = CalcRows();
  if (rows.nCount > 0 && (value > rows.High(box) || value < rows.nLow)) {
    const int row = (m_nViewTop - value) / box;
    // A price above the view becomes the first row and one below it the last. With six rows shown,
    // range row 9 gives 9 - 6 + 1 = 4, so rows 4 to 9 appear.
    SetFirstRow(value > rows.High(box) ? row : row - rows.nCount + 1);
  }
  FillPoint(i, value, pTo);
  // Records whether the point now sits on the newest column, which decides if later quotes carry
  // it along.
  UpdateHasInspectValue(0, pTo->nDate, pTo->nTickIndex, pTo->dValue);
  return TRUE;
}

// Returns the number of rows filled. The date and sequence check gives 0 for a point whose index
// has since passed to another column. pRows needs room for kMaxInspectRows entries.
int COXChartWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  const COXColumn* c = pt ? VisibleColumn(pt->nXIndex) : nullptr;
  CStockKey* pKey = GetStockKey();
  if (nArea != 0 || !c || !pRows || !pKey || c->nDate != pt->nDate || c->nSequence != pt->nTickIndex) return 0;
  const COLORREF clr = SchemeColor(this, 21, RGB(192, 192, 192));
  const int nDecimals = pKey->GetDecimalPt();
  int n = 0;
  auto add = [&](UINT nLabel, const CString& value) {
    if (n >= int(kMaxInspectRows)) return;
    pRows[n].strLabel = nLabel ? LoadText(nLabel) : CString();
    pRows[n].strValue = value;
    pRows[n].clr = clr;
    n++;
  };
  add(39003, DateText(c->nDate));
  const int freq = GetModeData() ? GetEffectiveFreq(pKey, GetModeData()) : 8;
  // The time is shown for these frequencies only. It is packed as hours, minutes and seconds:
  // 93005 gives "09:30:05".
  if (freq <= 7 || freq == 17) {
    CString t;
    t.Format("%02d:%02d:%02d", c->nTime / 10000, c->nTime / 100 % 100, c->nTime % 100);
    add(0, t);
  }
  CString name;
  pKey->GetName(name);
  add(39016, name);
  add(41051, PriceText(c->nOpen, nDecimals));
  add(41052, PriceText(c->nHigh, nDecimals));
  add(41053, PriceText(c->nLow, nDecimals));
  add(41054, PriceText(c->nLast, nDecimals));
  CString value;
  value.Format("%.4f", pt->dValue * 0.0001);
  add(39018, value);
  return n;
}

BOOL COXChartWnd::IsPointShown(CChartPoint* pt, int, int) {
  const COXColumn* c = pt ? VisibleColumn(pt->nXIndex) : nullptr;
  return c && c->nDate == pt->nDate && c->nSequence == pt->nTickIndex;
}

// Leaves pOut unchanged when the point has no column; OnToolHitTest relies on that and takes an
// empty text as no tip.
void COXChartWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  const COXColumn* c = pt ? VisibleColumn(pt->nXIndex) : nullptr;
  CStockKey* pKey = GetStockKey();
  if (!pOut || !c || !pKey) return;
  const int d = pKey->GetDecimalPt();
  CString name;
  pKey->GetName(name);
  // The casts are needed because Format takes variable arguments. The temporary strings live until
  // the end of the statement, long enough for the copy.
  pOut->Format("%s %s %s %s %s %s %s %s %s %s", (LPCSTR)name, (LPCSTR)DateText(c->nDate), (LPCSTR)LoadText(41051),
               (LPCSTR)PriceText(c->nOpen, d), (LPCSTR)LoadText(41052), (LPCSTR)PriceText(c->nHigh, d),
               (LPCSTR)LoadText(41053), (LPCSTR)PriceText(c->nLow, d), (LPCSTR)LoadText(41054),
               (LPCSTR)PriceText(c->nLast, d));
}

COLORREF COXChartWnd::GetCrossLineColor() { return SchemeColor(this, 21, RGB(192, 192, 192)); }

BOOL COXChartWnd::FormatAxisValue(int nArea, double dValue, CString* pOut) {
  CStockKey* pKey = GetStockKey();
  if (nArea != 0 || !pOut || !pKey) return FALSE;
  *pOut = PriceText(int(dValue), pKey->GetDecimalPt());
  return TRUE;
}

void COXChartWnd::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  if (!m_hWnd) return;
  // The tag window is made the first time it has to be shown; hiding a tag that never existed does
  // nothing.
  if (!m_wndValueTag.m_hWnd && (!bShow || !m_wndValueTag.Create(this, 9000))) return;
  CChartPoint at = pt;
  POINT p{};
  // The result is FALSE for a point out of view even with clamping, so the tag is hidden and not
  // parked at the edge.
  if (!bShow || nArea != 0 || !ChartToScreenEx(0, &p, &at, TRUE, nullptr)) {
    if (m_wndValueTag.IsWindowVisible()) m_wndValueTag.ShowWindow(SW_HIDE);
    return;
  }
  CString text;
  text.Format("%.4f", pt.dValue * 0.0001);
  CFont* pFont = ChartFont(GetModeData());
  m_wndValueTag.SetLabelText(text);
  m_wndValueTag.SetColors(SchemeColor(this, 20, RGB(0, 0, 0)), SchemeColor(this, 22, RGB(255, 255, 0)));
  const CRect r = m_wndValueTag.CalcTextRect(pFont);
  const CRect was = m_wndValueTag.PlaceAt(CPoint(m_rcAxis.left, p.y - r.Height() / 2), pFont);
  // The chart under the tag's former place has to be painted again.
  if (!was.IsRectEmpty()) InvalidateRect(&was, FALSE);
}

// Puts the inspector on the last visible column, at its growing end. The flag set at the end is
// what UpdateTick reads to let the inspector follow new quotes.
void COXChartWnd::InspectNewestColumn(BOOL bAttach) {
  const int last = m_data.GetVisibleCount() - 1;
  const COXColumn* c = VisibleColumn(last);
  if (!c) return;
  SetInspectValue(1, bAttach, c->bRising ? c->nTop : c->nBottom, c->nDate, c->nSequence);
  if (bAttach) RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);
}

void COXChartWnd::OnModeDataChanged(CKChartModeData* pOld, CKChartModeData* pNew, int nSymbolChanged) {
  CStockKey* pKey = GetStockKey();
  // The null tests come first, so the frequencies are compared only when both settings exist.
  bool reload = !pOld || !pNew || nSymbolChanged || GetEffectiveFreq(pKey, pOld) != GetEffectiveFreq(pKey, pNew);
  if (!reload) {
    const CMainChartSetting* a = pOld->GetMainChartSetting(pOld->GetFreq());
    const CMainChartSetting* b = pNew->GetMainChartSetting(pNew->GetFreq());
    // A change in any of the three box settings alters the columns themselves, so they must be
    // built again. Other changes need just a new layout and repaint.
    for (int i = 0; i < 3 && !reload; i++) reload = !a || !b || a->GetOX(i) != b->GetOX(i);
  }
  if (reload || m_data.GetVisibleCount() <= 0) {
    FollowNewData();
    return;
  }
  Recalc();
  if (InspectorHere()) InspectNewestColumn(TRUE);
  if (m_hWnd) Invalidate(FALSE);
}

void COXChartWnd::FollowNewData() {
  // A half-drawn figure refers to the old columns, so its tool is cancelled before they are
  // replaced.
  if (IsToolTracking()) CancelToolMode();
  LoadData();
  if (InspectorHere()) InspectNewestColumn(TRUE);
  if (m_hWnd) Invalidate(FALSE);
}

void COXChartWnd::RefreshToolState() {
  if (ReattachInspector(this, m_data.GetVisibleCount() > 0)) InspectNewestColumn(TRUE);
}

void COXChartWnd::UpdateHasInspectValue(int, int nDate, int nIndex, double) {
  const COXColumn* c = VisibleColumn(m_data.GetVisibleCount() - 1);
  // Starts at -1, so a count that is not filled in does not pass for zero hidden columns.
  int hidden = -1;
  m_data.GetHiddenNewerCount(&hidden);
  SetHasInspectValue(c && hidden == 0 && c->nDate == nDate && c->nSequence == nIndex);
}

INT_PTR COXChartWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  // The hit test is const in MFC, while the chart's own lookups are not.
  auto* self = const_cast<COXChartWnd*>(this);
  // The status badge tells the quote's state.
  if (pTI && !m_rcBadge.IsRectEmpty() && m_rcBadge.PtInRect(point))
    return QuoteStateBadgeTip(m_hWnd, m_rcBadge, self->GetStockKey(), pTI);
  CChartPoint pt;
  POINT p = point;
  if (!pTI || !m_rcPlot.PtInRect(point) || !self->ScreenToChart(0, &p, &pt)) return -1;
  CString tip;
  self->GetStatusText(0, &pt, &tip);
  if (tip.IsEmpty()) return -1;
  // One tool per column, so the tip follows the mouse from column to column.
  pTI->hwnd = m_hWnd;
  // Built from the held index, so the id also changes when the view scrolls under a resting mouse.
  pTI->uId = static_cast<UINT_PTR>(m_data.GetFirstVisible() + pt.nXIndex + 2);
  pTI->rect = CRect(ColumnLeft(pt.nXIndex), m_rcPlot.top, ColumnLeft(pt.nXIndex) + GetBoxPixels(), m_rcPlot.bottom);
  // MFC releases this text with free, so it has to come from malloc.
  pTI->lpszText = static_cast<LPSTR>(malloc(size_t(tip.GetLength()) + 1));
  if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(tip), size_t(tip.GetLength()) + 1);
  return static_cast<INT_PTR>(pTI->uId);
}

void COXChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bmp;
  // Painted off screen and copied in one go to avoid flicker. If the bitmap cannot be made, the
  // same drawing goes straight to the window.
  if (mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    CBitmap* pOld = mem.SelectObject(&bmp);
    Paint(&mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    // The bitmap must be out of the memory context before both are destroyed.
    mem.SelectObject(pOld);
  } else {
    Paint(&dc, rc);
  }
}

void COXChartWnd::PrintTo(CDC* pDC, int) {
  CRect rc;
  GetClientRect(&rc);
  // Uses the window's own layout and client size, with no scaling to the target device.
  Paint(pDC, rc);
}
