// The point-and-figure chart window: reads the symbol's records at the
// chart's frequency, builds the columns and draws them on a grid of square
// boxes, the newest column at the right.
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "FigureShapes.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "SpecialChartWnd.h"
#include "ToolFigureDraw.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(COXChartWnd, CTABaseWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CFont* ChartFont(CKChartModeData* pData) {
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  return pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

COLORREF SchemeColor(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* pScheme = GetColorScheme(pWnd);
  return pScheme ? pScheme->GetColor(n) : fallback;
}

// A box price (four decimals) as the symbol writes its prices.
CString PriceText(int nValue, int nDecimals) {
  CString s;
  s.Format("%.*f", std::clamp(nDecimals, 0, 4), nValue * 0.0001);
  return s;
}

CString DateText(int nDate) {
  CString s;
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
  std::vector<ZephHistData> out;
  if (!pKey) return out;
  if (nFreq == 1) {
    ZephHistTick* p = nullptr;
    const int n = pFrom ? pKey->GetNewTickData(pFrom->nDate, pFrom->nTime, pFrom->nSequence, nCount, bOlder, &p)
                        : pKey->GetNewTickData(-1, 0, -1, nCount, TRUE, &p);
    for (int i = 0; i < n; i++) {
      ZephHistData r{};
      r.date = p[i].date;
      r.date2 = p[i].date2;
      r.time = p[i].time;
      r.volume = p[i].volume;
      r.sequence = p[i].sequence;
      r.open = r.high = r.low = r.close = p[i].price;
      out.push_back(r);
    }
    delete[] p;
    return out;
  }
  int n = 0;
  ZephHistData* p = pFrom ? pKey->GetNewKData(nFreq, pFrom->nDate, pFrom->nTime, pFrom->nSequence, nCount, bOlder,
                                              TRUE, &n)
                          : pKey->GetNewKData(nFreq, -1, 0, 0, nCount, TRUE, TRUE, &n);
  if (p && n > 0) out.assign(p, p + n);
  delete[] p;
  // A bar is found by its date and time; the cache numbers each read's bars afresh.
  for (ZephHistData& r : out) r.sequence = 0;
  return out;
}

}  // namespace

void COXChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  LoadData();
}

void COXChartWnd::Layout(const CRect& rc) {
  CClientDC dc(this);
  Layout(&dc, rc);
}

void COXChartWnd::Layout(CDC* pDC, const CRect& rc) {
  CDCFontGuard font(pDC, ChartFont(GetModeData()));
  const CSize ch = pDC->GetTextExtent("9", 1);
  // With the value axis switched off the grid reaches the right edge less 4 pixels.
  const CKChartModeData* pData = GetModeData();
  const int axis = pData && !pData->GetShowValueAxis() ? 4 : pDC->GetTextExtent("9999999.99", 10).cx + 6;
  m_rcTitle.SetRect(rc.left, rc.top, rc.right, rc.top + ch.cy + 4);
  m_rcPlot.SetRect(rc.left + 4, m_rcTitle.bottom + 2, rc.right - axis, rc.bottom - 4);
  if (m_rcPlot.right < m_rcPlot.left) m_rcPlot.right = m_rcPlot.left;
  if (m_rcPlot.bottom < m_rcPlot.top) m_rcPlot.bottom = m_rcPlot.top;
  m_rcAxis.SetRect(m_rcPlot.right, m_rcPlot.top, rc.right, m_rcPlot.bottom);
  m_nFit = m_rcPlot.Width() / GetBoxPixels();
}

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
  CMainChartSetting* pMain = pData->GetMainChartSetting(pData->GetFreq());
  const int nDecimals = pKey->GetDecimalPt();
  // The percentage box takes the newest day's close.
  int nClose = 0;
  {
    ZephHistData* p = nullptr;
    if (pKey->GetNewHistData(8, -1, 0, 1, 0, &p, TRUE, FALSE) == 1 && p) nClose = p[0].close;
    delete[] p;
  }
  m_data.SetParams(pMain ? pMain->GetOX(0) : 1, pMain ? pMain->GetOX(1) : 50, pMain ? pMain->GetOX(2) : 3,
                   COXData::Normalise(nClose, nDecimals));
  // The reader asks the pane's key of the moment: scrolling reads through it later.
  m_data.Load([this, nFreq](const COXPosition* pFrom, bool bOlder,
                            int nCount) { return ReadChunk(GetStockKey(), nFreq, pFrom, bOlder, nCount); },
              nFreq == 1, nDecimals, std::max(m_nFit, 1));
  Log()(64).Write("COXChartWnd::LoadData - %s frequency %d: %d records, %d columns, box %d, reversal %d",
                  pKey->GetIDText(), nFreq, m_data.GetStoredCount(), int(m_data.GetColumns().size()),
                  m_data.GetBoxSize(), m_data.GetReversal());
  if (m_hWnd) Invalidate(FALSE);
}

void COXChartWnd::OnQuoteNotify(int nKind, const void*, int nAccepted) {
  if (nKind == 1 || nKind == 2 || (nKind == 10 && nAccepted))
    LoadData();
  else if (nAccepted)
    UpdateTick();
}

void COXChartWnd::UpdateTick() {
  if (m_data.GetStoredCount() == 0) {
    LoadData();
    return;
  }
  if (!m_data.RefreshNewest(std::max(m_nFit, 1))) return;
  if (HasInspectValue() && InspectorHere()) InspectNewestColumn(FALSE);
  if (m_hWnd) Invalidate(FALSE);
}

bool COXChartWnd::HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) {
  if (HandleSelectionKey(nKey, nRepeat, nFlags)) return true;
  if (nKey != VK_LEFT && nKey != VK_RIGHT && nKey != VK_HOME && nKey != VK_END) return false;
  const int v = std::max(m_nFit, 1);
  if (nKey == VK_LEFT)
    m_data.ScrollOlder(1, v);
  else if (nKey == VK_RIGHT)
    m_data.ScrollNewer(1, v);
  else if (nKey == VK_HOME)
    m_data.SetView(0, v);
  else if (m_data.IsNewestIncluded())
    m_data.SetView(int(m_data.GetColumns().size()), v);
  else
    LoadData();  // the newest records were let go while scrolled back
  if (m_hWnd) Invalidate(FALSE);
  return true;
}

int COXChartWnd::HandleZoomCommand(UINT nID) {
  int zoom = m_nZoom;
  if (nID == 8552) zoom = std::max(zoom - 1, 0);
  else if (nID == 8553) zoom = std::min(zoom + 1, 4);
  else if (nID == 8554) zoom = kDefaultZoom;
  else return 0;
  if (zoom == m_nZoom) return 0;
  m_nZoom = zoom;
  LoadData();
  return 1;
}

void COXChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  const int before = m_nFit;
  Layout(CRect(0, 0, cx, cy));
  // More or fewer columns fit: the view is fitted again (older records read when it grows).
  if (m_nFit != before && m_nFit > 0 && m_data.GetStoredCount() > 0) m_data.ScrollOlder(0, m_nFit);
  Invalidate(FALSE);
}

void COXChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
  if (m_data.GetVisibleCount() > 0 && RouteDrawingMouse(WM_LBUTTONDOWN, nFlags, point)) return;
  if (CTool* pTool = InspectorHere()) pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
  CTABaseWnd::OnLButtonDown(nFlags, point);
}

void COXChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (RouteDrawingMouse(WM_LBUTTONUP, nFlags, point)) return;
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

void COXChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // The figure a drawing tool draws follows; else the attached tool (the inspector) does.
  if (!RouteDrawingMouse(WM_MOUSEMOVE, nFlags, point)) CTABaseWnd::OnMouseMove(nFlags, point);
}

// ---- the drawing tools' figures

int COXChartWnd::FindHeldColumn(int nDate, int nSequence) const {
  const std::vector<COXColumn>& cols = m_data.GetColumns();
  for (int i = 0; i < int(cols.size()); i++)
    if (cols[size_t(i)].nDate == nDate && cols[size_t(i)].nSequence == nSequence) return i;
  return -1;
}

BOOL COXChartWnd::FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) {
  if (!pAnchor || nArea != 0 || !VisibleColumn(cp.nXIndex)) return FALSE;
  pAnchor->m_nBar = m_data.GetFirstVisible() + cp.nXIndex;
  pAnchor->m_nDate = cp.nDate;
  pAnchor->m_nTime = cp.nTickIndex;
  pAnchor->m_dValue = cp.dValue;
  return TRUE;
}

BOOL COXChartWnd::GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) {
  const COXColumn* c = nArea == 0 ? VisibleColumn(cp.nXIndex) : nullptr;
  if (!c || !pOut || nWhich < 1 || nWhich > 3) return FALSE;
  *pOut = nWhich == 1 ? c->nTop : nWhich == 2 ? c->nBottom : c->nLast;
  return TRUE;
}

BOOL COXChartWnd::GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) {
  const Rows rows = CalcRows();
  const int shown = m_data.GetVisibleCount(), box = m_data.GetBoxSize(), px = GetBoxPixels();
  if (!pScene || !pPts || fig.m_anchors.size() < 3 || fig.m_strName.CompareNoCase("3") != 0 || shown <= 0 ||
      rows.nCount <= 0 || box <= 0 || m_rcPlot.Width() < px * 3)
    return FALSE;
  const int first = m_data.GetFirstVisible();
  const double top = m_rcPlot.top + rows.dHeight / 2, high = rows.High(box), cell = rows.dHeight;
  auto valueToY = [=](double v) { return int(std::floor(top + (high - v) / box * cell)); };
  const int n = FigureAnchorCount(fig.m_nKind);
  for (int i = 0; i < 3; i++) {
    if (i >= n) {
      pPts[i] = pPts[0];
      continue;
    }
    const CToolAnchor& a = fig.m_anchors[size_t(i)];
    const int held = FindHeldColumn(a.m_nDate, a.m_nTime);
    if (held < 0) return FALSE;
    pPts[i] = POINT{ColumnLeft(held - first) + px / 2, valueToY(a.m_dValue)};
  }
  CFigureScene& sc = *pScene;
  sc.rcArea = m_rcPlot;
  sc.rcTool = m_rcPlot;
  sc.nBarWidth = px;
  sc.nLastBarX = ColumnLeft(shown - 1) + px / 2;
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

BOOL COXChartWnd::DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) {
  const Rows rows = CalcRows();
  const int shown = m_data.GetVisibleCount(), box = m_data.GetBoxSize(), px = GetBoxPixels();
  const int held = FindHeldColumn(anchor.m_nDate, anchor.m_nTime), first = m_data.GetFirstVisible();
  if (nArea != 0 || !pOut || !pTo || shown <= 0 || rows.nCount <= 0 || held < 0) return FALSE;
  const int dc = (pTo->x - ptFrom.x) / px, dr = int((pTo->y - ptFrom.y) / rows.dHeight);
  const int column = std::clamp(held + dc, first, first + shown - 1);
  const double high = rows.High(box);
  const double value = std::clamp(anchor.m_dValue - dr * box, double(rows.nLow), high);
  const COXColumn& c = m_data.GetColumns()[size_t(column)];
  *pOut = anchor;
  pOut->m_nBar = column;
  pOut->m_nDate = c.nDate;
  pOut->m_nTime = c.nSequence;
  pOut->m_dValue = value;
  // Where the move is cut the mouse's end goes back by what was cut.
  const bool cut = column != held + dc || value != anchor.m_dValue - dr * box;
  pTo->x -= (held + dc - column) * px;
  pTo->y -= int((value - (anchor.m_dValue - dr * box)) / box * rows.dHeight);
  return !cut;
}

void COXChartWnd::InvalidateChart(int, int) {
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  NotifyToolsErased();
  if (m_hWnd) Invalidate(FALSE);
}

void COXChartWnd::OnDestroy() {
  if (m_wndValueTag.m_hWnd) m_wndValueTag.DestroyWindow();
  CTABaseWnd::OnDestroy();
}

const COXColumn* COXChartWnd::VisibleColumn(int i) const {
  const std::vector<COXColumn>& cols = m_data.GetColumns();
  const int at = m_data.GetFirstVisible() + i;
  if (i < 0 || i >= m_data.GetVisibleCount() || at >= int(cols.size())) return nullptr;
  return &cols[size_t(at)];
}

COXChartWnd::Rows COXChartWnd::CalcRows() const {
  Rows rows;
  const int shown = m_data.GetVisibleCount(), box = m_data.GetBoxSize();
  COXColumn start;
  const bool first = shown <= 0 && m_data.DescribeFirstRecord(&start);
  if ((shown <= 0 && !first) || m_rcPlot.Height() <= 0) return rows;
  rows.nLow = first ? start.nBottom : INT_MAX;
  int hi = first ? start.nTop : INT_MIN;
  for (int i = 0; i < shown; i++) {
    const COXColumn* c = VisibleColumn(i);
    if (!c) break;
    rows.nLow = std::min(rows.nLow, c->nBottom);
    hi = std::max(hi, c->nTop);
  }
  if (hi < rows.nLow) return Rows{};
  rows.nCount = (hi - rows.nLow) / box + 1;
  // Square boxes while the rows fit; flatter ones for a wide price range.
  rows.dHeight = std::min<double>(GetBoxPixels(), double(m_rcPlot.Height()) / rows.nCount);
  return rows;
}

int COXChartWnd::RowTop(const Rows& rows, int nPrice) const {
  const int box = m_data.GetBoxSize();
  return m_rcPlot.top + int(((rows.High(box) - nPrice) / box) * rows.dHeight);
}

void COXChartWnd::Paint(CDC* pDC, const CRect& rc) {
  const COLORREF back = SchemeColor(this, 20, RGB(0, 0, 0)), text = SchemeColor(this, 21, RGB(192, 192, 192));
  pDC->FillSolidRect(&rc, back);
  if (DrawNoDataNotice(pDC, rc)) return;
  CDCFontGuard font(pDC, ChartFont(GetModeData()));
  const CSize ch = pDC->GetTextExtent("9", 1);
  CStockKey* pKey = GetStockKey();
  const int nDecimals = pKey ? pKey->GetDecimalPt() : 2;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(text);
  CString title;
  if (pKey) {
    CString name;
    pKey->GetName(name);
    title.Format("%s %s  %s x %d", pKey->GetIDText(), (LPCSTR)name,
                 (LPCSTR)PriceText(m_data.GetBoxSize(), std::max(nDecimals, 2)), m_data.GetReversal());
  }
  pDC->TextOut(m_rcTitle.left + 4, m_rcTitle.top + 2, title);
  const int cw = GetBoxPixels();
  if (m_rcPlot.Width() < cw * 3 || m_rcPlot.Height() < 3) return;

  const int shown = m_data.GetVisibleCount();
  const Rows rows = CalcRows();
  if (rows.nCount <= 0) return;
  const int box = m_data.GetBoxSize();
  const double cell = rows.dHeight;

  // The value axis and its grid rows, one label a text line apart.
  const COLORREF grid = SchemeColor(this, 70, RGB(64, 64, 64));
  CPen gridPen(PS_DOT, 1, grid);
  CPen* pOld = pDC->SelectObject(&gridPen);
  const int step = std::max(1, int((ch.cy + 4) / cell) + 1);
  for (int r = 0; r < rows.nCount; r += step) {
    const int price = rows.nLow + r * box;
    const int y = RowTop(rows, price) + int(cell / 2);
    if (y < m_rcPlot.top) break;
    pDC->MoveTo(m_rcPlot.left, y);
    pDC->LineTo(m_rcPlot.right, y);
    if (m_rcAxis.Width() > 4) pDC->TextOut(m_rcAxis.left + 4, y - ch.cy / 2, PriceText(price, nDecimals));
  }
  pDC->SelectObject(pOld);

  // Boxes and ellipses lie under the columns, the other figures over them.
  const int nFreq = GetEffectiveFreq(pKey, GetModeData());
  auto drawFigures = [&](bool bLower) {
    const int saved = pDC->SaveDC();
    CRect clip = m_rcPlot;
    clip.InflateRect(1, 1);
    pDC->IntersectClipRect(&clip);
    if (bLower) {
      DrawPaneToolFigures2(this, pDC, nFreq, "3", 0);
    } else {
      DrawPaneToolFigures(this, pDC, nFreq, "3", 0);
      DrawSharedToolFigures(this, pDC, nFreq, "3", 0);
    }
    pDC->RestoreDC(saved);
  };
  drawFigures(true);

  const COLORREF up = SchemeColor(this, 28, RGB(255, 64, 64)), down = SchemeColor(this, 29, RGB(0, 192, 0));
  CPen upPen(PS_SOLID, 1, up), downPen(PS_SOLID, 1, down);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&m_rcPlot);
  for (int i = 0; i < shown; i++) {
    const COXColumn* c = VisibleColumn(i);
    if (!c) break;
    const int x = ColumnLeft(i);
    pDC->SelectObject(c->bRising ? &upPen : &downPen);
    for (int price = c->nBottom; price <= c->nTop; price += box) {
      const int y = RowTop(rows, price);
      if (cw < 4 || cell < 4) {
        // Too small for a mark: a stroke down the box.
        pDC->MoveTo(x + 1, y + 1);
        pDC->LineTo(x + 1, y + std::max(1, int(cell)) + 1);
        continue;
      }
      const int h = int(cell) - 2;
      const CRect b(x + 1, y + 1, x + cw - 1, y + 1 + h);
      if (c->bRising) {
        pDC->MoveTo(b.left, b.top);
        pDC->LineTo(b.right, b.bottom);
        pDC->MoveTo(b.right - 1, b.top);
        pDC->LineTo(b.left - 1, b.bottom);
      } else {
        pDC->Ellipse(&b);
      }
    }
  }
  // No column has formed yet: the records so far as dashes in the first column.
  COXColumn start;
  if (shown <= 0 && m_data.DescribeFirstRecord(&start)) {
    CPen dashPen(PS_SOLID, 1, SchemeColor(this, 27, RGB(255, 255, 0)));
    pDC->SelectObject(&dashPen);
    const int x = ColumnLeft(0);
    for (int price = start.nBottom; price <= start.nTop && price > 0; price += box) {
      const int y = RowTop(rows, price);
      if (cw < 4 || cell < 4) {
        pDC->MoveTo(x + 1, y + 1);
        pDC->LineTo(x + 1, y + std::max(1, int(cell)) + 1);
      } else {
        pDC->MoveTo(x + 1, y + int(cell) / 2);
        pDC->LineTo(x + cw, y + int(cell) / 2);
      }
    }
    pDC->SelectObject(&upPen);
  }
  pDC->RestoreDC(saved);
  pDC->SelectObject(pOldBrush);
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
    pInfo->rcData = CRect(ColumnLeft(0), m_rcPlot.top, ColumnLeft(std::max(shown - 1, 0)) + GetBoxPixels(),
                          m_rcPlot.bottom);
    pInfo->nValid = 1;
    pInfo->nFreq = GetEffectiveFreq(GetStockKey(), GetModeData());
  }
  return TRUE;
}

BOOL COXChartWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (nArea != 0) return FALSE;
  strOut = "3";
  return TRUE;
}

BOOL COXChartWnd::GetToolRect(RECT* pOut) {
  if (!pOut || m_rcPlot.IsRectEmpty()) return FALSE;
  *pOut = m_rcPlot;
  return TRUE;
}

void COXChartWnd::FillPoint(int nColumn, int nPrice, CChartPoint* pOut) const {
  const COXColumn* c = VisibleColumn(nColumn);
  if (!c || !pOut) return;
  *pOut = CChartPoint{};
  pOut->nXIndex = nColumn;
  pOut->dValue = nPrice;
  pOut->nDate = c->nDate;
  pOut->nTickIndex = c->nSequence;
  pOut->anValue[0] = c->nOpen;
  pOut->anValue[1] = c->nTop;
  pOut->anValue[2] = c->nBottom;
  pOut->anValue[3] = c->nLast;
}

BOOL COXChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  const int shown = m_data.GetVisibleCount();
  const Rows rows = CalcRows();
  if (nArea != 0 || !pt || !pOut || shown <= 0 || rows.nCount <= 0) return FALSE;
  const int i = std::clamp(int((pt->x - ColumnLeft(0)) / GetBoxPixels()), 0, shown - 1);
  const int r = std::clamp(int((pt->y - m_rcPlot.top) / rows.dHeight), 0, rows.nCount - 1);
  FillPoint(i, rows.High(m_data.GetBoxSize()) - r * m_data.GetBoxSize(), pOut);
  return TRUE;
}

BOOL COXChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  const int shown = m_data.GetVisibleCount();
  const Rows rows = CalcRows();
  if (nArea != 0 || !pt || !pOut || shown <= 0 || rows.nCount <= 0) return FALSE;
  const int box = m_data.GetBoxSize();
  const int top = rows.nLow + (rows.nCount - 1) * box;
  const int value = int(pt->dValue);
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
  if (dx != 0 || i != pFrom->nXIndex) value = c->bRising ? c->nTop : c->nBottom;
  value -= dy * m_data.GetBoxSize();
  const Rows rows = CalcRows();
  value = std::clamp(value, rows.nLow, rows.nLow + std::max(rows.nCount - 1, 0) * m_data.GetBoxSize());
  FillPoint(i, value, pTo);
  UpdateHasInspectValue(0, pTo->nDate, pTo->nTickIndex, pTo->dValue);
  return TRUE;
}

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

void COXChartWnd::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  const COXColumn* c = pt ? VisibleColumn(pt->nXIndex) : nullptr;
  CStockKey* pKey = GetStockKey();
  if (!pOut || !c || !pKey) return;
  const int d = pKey->GetDecimalPt();
  CString name;
  pKey->GetName(name);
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
  if (!m_wndValueTag.m_hWnd && (!bShow || !m_wndValueTag.Create(this, 9000))) return;
  CChartPoint at = pt;
  POINT p{};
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
  if (!was.IsRectEmpty()) InvalidateRect(&was, FALSE);
}

void COXChartWnd::InspectNewestColumn(BOOL bAttach) {
  const int last = m_data.GetVisibleCount() - 1;
  const COXColumn* c = VisibleColumn(last);
  if (!c) return;
  SetInspectValue(1, bAttach, c->bRising ? c->nTop : c->nBottom, c->nDate, c->nSequence);
  if (bAttach) RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);
}

void COXChartWnd::RefreshToolState() {
  if (ReattachInspector(this, m_data.GetVisibleCount() > 0)) InspectNewestColumn(TRUE);
}

void COXChartWnd::UpdateHasInspectValue(int, int nDate, int nIndex, double) {
  const COXColumn* c = VisibleColumn(m_data.GetVisibleCount() - 1);
  int hidden = -1;
  m_data.GetHiddenNewerCount(&hidden);
  SetHasInspectValue(c && hidden == 0 && c->nDate == nDate && c->nSequence == nIndex);
}

INT_PTR COXChartWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  auto* self = const_cast<COXChartWnd*>(this);
  CChartPoint pt;
  POINT p = point;
  if (!pTI || !m_rcPlot.PtInRect(point) || !self->ScreenToChart(0, &p, &pt)) return -1;
  CString tip;
  self->GetStatusText(0, &pt, &tip);
  if (tip.IsEmpty()) return -1;
  // One tool per column, so the tip follows the mouse from column to column.
  pTI->hwnd = m_hWnd;
  pTI->uId = static_cast<UINT_PTR>(m_data.GetFirstVisible() + pt.nXIndex + 1);
  pTI->rect = CRect(ColumnLeft(pt.nXIndex), m_rcPlot.top, ColumnLeft(pt.nXIndex) + GetBoxPixels(), m_rcPlot.bottom);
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
  if (mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    CBitmap* pOld = mem.SelectObject(&bmp);
    Paint(&mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
  } else {
    Paint(&dc, rc);
  }
}

void COXChartWnd::PrintTo(CDC* pDC, int) {
  CRect rc;
  GetClientRect(&rc);
  Paint(pDC, rc);
}
