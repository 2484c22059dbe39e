#include "EffectCompareWnd.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ColorScheme.h"
#include "EffectModeData.h"
#include "EffectPaneWnd.h"
#include "FontRef.h"
#include "PaneMessages.h"
#include "ToolMgr.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {
constexpr int kHistBars = 1200;  // five years of daily bars and more
constexpr int kLegendHeight = 18;
constexpr int kLabelWidth = 56;

COLORREF SchemeColor(CWnd* pWnd, int nNumber, COLORREF fallback) {
  IColorScheme* pScheme = GetColorScheme(pWnd);
  return pScheme ? pScheme->GetColor(nNumber) : fallback;
}
}  // namespace

BEGIN_MESSAGE_MAP(CEffectCompareWnd, CToolPaneBase)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_MESSAGE(WM_COLORSCHEME_CHANGED, OnColorChanged)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CEffectPaneWnd* CEffectCompareWnd::GetPane() const {
  return m_hWnd ? dynamic_cast<CEffectPaneWnd*>(GetParent()) : nullptr;
}

int CEffectCompareWnd::AddSeries(CStockKey* pKey, int nFreq) {
  if (!pKey) return 0;
  for (Series& s : m_series)
    if (s.pKey == pKey) {
      s.nFreq = nFreq;
      return 1;
    }
  if (static_cast<int>(m_series.size()) >= kMaxSeries) return 0;
  Series s;
  s.pKey = pKey;
  s.nFreq = nFreq;
  m_series.push_back(s);
  return 1;
}

void CEffectCompareWnd::ClearSeries() { m_series.clear(); }

void CEffectCompareWnd::SetRange(int nFrom, int nTo) {
  m_nFrom = nFrom;
  m_nTo = nTo;
}

double CEffectCompareWnd::ChangeOf(int nClose, int nBase) {
  if (nBase <= 0 || nClose == kStockNoValue) return 0;
  return (static_cast<double>(nClose) - nBase) * 100.0 / nBase;
}

void CEffectCompareWnd::Recalc(int bRepaint) {
  for (Series& s : m_series) {
    s.points.clear();
    ZephHistData* pBars = nullptr;
    const int nCount = s.pKey->GetNewHistData(s.nFreq, -1, 0, kHistBars, 0, &pBars);
    int nBase = 0;
    for (int i = 0; i < nCount; i++) {
      const ZephHistData& bar = pBars[i];
      const int nDate = bar.date2 ? bar.date2 : bar.date;
      if (nDate < m_nFrom || (m_nTo && nDate > m_nTo) || bar.close <= 0) continue;
      if (!nBase) nBase = bar.close;
      s.points.push_back({nDate, ChangeOf(bar.close, nBase)});
    }
    delete[] pBars;
  }
  if (bRepaint && m_hWnd) Invalidate(FALSE);
}

void CEffectCompareWnd::Refresh() {
  Recalc(TRUE);
}

void CEffectCompareWnd::ResetSeries() {
  CancelTool();
  ClearSeries();
  if (CEffectPaneWnd* pPane = GetPane()) pPane->FeedCompareWnd();
  Recalc(TRUE);
}

void CEffectCompareWnd::OnQuoteNotify(int nKind, const void*, int nResult) {
  // Trades and quotes move the newest bar; only notices a key took count.
  if (!nResult || m_series.empty()) return;
  if (nKind == 3 || nKind == 4 || nKind == 5 || nKind == 6 || nKind == 10) Recalc(TRUE);
}

double CEffectCompareWnd::LevelStep(double dTop, double dBottom) {
  // The first of 1, 2, 5, 10, 20, 50 ... percent giving at most six levels.
  const double span = dTop - dBottom;
  for (double base = 1;; base *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (span / (base * m) <= 6) return base * m;
}

void CEffectCompareWnd::GetScale(double* pTop, double* pBottom) const {
  double hi = 0, lo = 0;
  for (const Series& s : m_series)
    for (const Point& p : s.points) {
      hi = std::max(hi, p.dChange);
      lo = std::min(lo, p.dChange);
    }
  if (hi - lo < 1) {
    hi = std::max(hi, 1.0);
    lo = std::min(lo, -1.0);
  }
  // Rounded out to whole level steps, so every level line is a round value.
  const double step = LevelStep(hi, lo);
  *pTop = std::ceil(hi / step) * step;
  *pBottom = std::floor(lo / step) * step;
}

CRect CEffectCompareWnd::PlotRect(const CRect& rc) {
  CRect plot(rc.left + 4, rc.top + kLegendHeight + 4, rc.right - kLabelWidth, rc.bottom - 6);
  if (plot.right < plot.left) plot.right = plot.left;
  if (plot.bottom < plot.top) plot.bottom = plot.top;
  return plot;
}

void CEffectCompareWnd::LoadColors() {
  if (m_nColors) return;
  // The scheme's symbol palette holds eight shades of each hue: one mid
  // shade per hue keeps the seven lines apart.
  COLORREF palette[64] = {};
  IColorScheme* pScheme = GetColorScheme(this);
  const int nLoaded = pScheme ? pScheme->LoadSelectSymbolColors(64, palette, 0) : 0;
  static const int kFallback[] = {28, 21, 29, 22, 73, 27, 70};
  for (int i = 0; i < kMaxSeries; i++)
    m_colors[i] = nLoaded > i * 8 + 3 ? palette[i * 8 + 3] : SchemeColor(this, kFallback[i], RGB(200, 200, 200));
  m_nColors = kMaxSeries;
}

LRESULT CEffectCompareWnd::OnColorChanged(WPARAM, LPARAM) {
  m_nColors = 0;
  Invalidate(FALSE);
  return 0;
}

void PaintThroughMemoryDC(CWnd* pWnd, const std::function<void(CDC*, const CRect&)>& draw) {
  CPaintDC dc(pWnd);
  CRect rc;
  pWnd->GetClientRect(&rc);
  CDC mem;
  CBitmap bmp;
  if (rc.IsRectEmpty() || !mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    draw(&dc, rc);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bmp);
  draw(&mem, rc);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
}

void CEffectCompareWnd::OnPaint() {
  PaintThroughMemoryDC(this, [this](CDC* pDC, const CRect& rc) { Draw(pDC, rc); });
}

void CEffectCompareWnd::DrawTo(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Draw(pDC, rc);
}

void CEffectCompareWnd::Draw(CDC* pDC, const CRect& rc) {
  LoadColors();
  CEffectPaneWnd* pPane = GetPane();
  CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  pDC->FillSolidRect(&rc, SchemeColor(this, 20, RGB(0, 0, 0)));
  CFont* pOldFont = nullptr;
  if (CFontRef* pRef = pData ? pData->GetFont(1) : nullptr)
    if (CFont* pFont = pRef->GetFont()) pOldFont = pDC->SelectObject(pFont);
  // The legend's names and latest changes, wrapped into rows above the plot.
  std::vector<CString> names;
  std::vector<CRect> nameRects;
  int xLegend = rc.left + 4, yLegend = rc.top + 2;
  for (const Series& s : m_series) {
    CString name;
    if (!s.pKey->GetName(name) || name.IsEmpty()) s.pKey->GetID(name);
    if (!s.points.empty() && !(pData && pData->m_nHidePrice)) {
      CString value;
      value.Format(" %+.2f%%", s.points.back().dChange);
      name += value;
    }
    const CSize size = pDC->GetTextExtent(name);
    if (xLegend > rc.left + 4 && xLegend + size.cx > rc.right - 4) {
      xLegend = rc.left + 4;
      yLegend += kLegendHeight;
    }
    names.push_back(name);
    nameRects.emplace_back(xLegend, yLegend, xLegend + size.cx, yLegend + kLegendHeight);
    xLegend += size.cx + 12;
  }
  CRect plot = PlotRect(rc);
  plot.top = std::min(plot.bottom, plot.top + (yLegend - rc.top - 2));
  const COLORREF text = SchemeColor(this, 21, RGB(255, 255, 255));
  const COLORREF grid = SchemeColor(this, 73, RGB(64, 64, 64));
  pDC->SetBkMode(TRANSPARENT);

  // Dates of every series, in order: the time axis.
  std::map<int, int> xOf;
  for (const Series& s : m_series)
    for (const Point& p : s.points) xOf[p.nDate] = 0;
  const int nDates = static_cast<int>(xOf.size());
  int i = 0;
  for (auto& [date, x] : xOf) {
    x = nDates > 1 ? plot.left + static_cast<int>(static_cast<long long>(plot.Width()) * i / (nDates - 1)) : plot.left;
    i++;
  }
  double top = 0, bottom = 0;
  GetScale(&top, &bottom);
  m_rcPlot = plot;
  m_axisDates.clear();
  for (const auto& [date, x] : xOf) m_axisDates.push_back(date);
  m_dTop = top;
  m_dBottom = bottom;
  auto yOf = [&](double v) {
    return plot.bottom - static_cast<int>((v - bottom) * plot.Height() / (top - bottom));
  };

  // The frame, level lines and their labels.
  CPen framePen(PS_SOLID, 1, SchemeColor(this, 70, RGB(128, 128, 128)));
  CPen gridPen(PS_DOT, 1, grid);
  CPen* pOldPen = pDC->SelectObject(&framePen);
  pDC->MoveTo(plot.left, plot.top);
  pDC->LineTo(plot.right, plot.top);
  pDC->LineTo(plot.right, plot.bottom);
  pDC->LineTo(plot.left, plot.bottom);
  pDC->LineTo(plot.left, plot.top);
  const double step = LevelStep(top, bottom);
  pDC->SetTextColor(text);
  for (double v = bottom; v <= top + step / 2; v += step) {
    const int y = yOf(v);
    if ((!pData || pData->m_nDrawGrid) && v > bottom + step / 2 && v < top - step / 2) {
      pDC->SelectObject(&gridPen);
      pDC->MoveTo(plot.left, y);
      pDC->LineTo(plot.right, y);
    }
    CString label;
    label.Format("%g%%", std::fabs(v) < step / 1000 ? 0.0 : v);
    CRect rcLabel(plot.right + 4, y - 8, rc.right, y + 8);
    pDC->DrawText(label, &rcLabel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }

  // One line per series, the main symbol's first; the legend above them.
  const int nWidth = pData && pData->m_nLineWidth > 0 && pData->m_nLineWidth <= 5 ? pData->m_nLineWidth : 1;
  for (size_t n = 0; n < m_series.size(); n++) {
    const Series& s = m_series[n];
    const COLORREF color = m_colors[n % kMaxSeries];
    CPen pen(PS_SOLID, n == 0 ? nWidth + 1 : nWidth, color);
    pDC->SelectObject(&pen);
    for (size_t k = 0; k < s.points.size(); k++) {
      const CPoint pt(xOf[s.points[k].nDate], yOf(s.points[k].dChange));
      if (k == 0)
        pDC->MoveTo(pt);
      else
        pDC->LineTo(pt);
    }
    pDC->SelectObject(&framePen);
    pDC->SetTextColor(color);
    pDC->DrawText(names[n], &nameRects[n], DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  pDC->SelectObject(pOldPen);
  if (pOldFont) pDC->SelectObject(pOldFont);
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);
}

namespace {
constexpr int kInspectorTool = 13;
}  // namespace

void CEffectCompareWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->GetActiveToolID() == kInspectorTool && RouteMouseToTool(WM_MOUSEMOVE, nFlags, point.x, point.y))
    return;
  CWnd::OnMouseMove(nFlags, point);
}

void CEffectCompareWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->GetActiveToolID() == kInspectorTool && RouteMouseToTool(WM_LBUTTONDOWN, nFlags, point.x, point.y))
    return;
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CEffectCompareWnd::GetToolRect(RECT* pOut) {
  if (m_rcPlot.IsRectEmpty()) return FALSE;
  if (pOut) *pOut = m_rcPlot;
  return TRUE;
}

BOOL CEffectCompareWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (nArea != 0 || m_rcPlot.IsRectEmpty() || m_axisDates.empty()) return FALSE;
  if (pInfo) {
    pInfo->rcArea = pInfo->rcData = m_rcPlot;
    pInfo->nValid = 1;
    pInfo->nFreq = m_series.empty() ? 8 : m_series[0].nFreq;
  }
  return TRUE;
}

int CEffectCompareWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt || !GetAreaInfo(0, pInfo)) return -1;
  return bNearest || m_rcPlot.PtInRect(*pt) ? 0 : -1;
}

BOOL CEffectCompareWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  if (!pt || !pOut || !GetAreaInfo(nArea, nullptr)) return FALSE;
  const int n = static_cast<int>(m_axisDates.size());
  const int w = std::max(1, m_rcPlot.Width());
  const int i = n > 1 ? std::clamp(static_cast<int>(std::lround(double(pt->x - m_rcPlot.left) * (n - 1) / w)), 0, n - 1) : 0;
  *pOut = CChartPoint();
  pOut->nXIndex = i;
  pOut->nDate = m_axisDates[static_cast<size_t>(i)];
  const int h = std::max(1, m_rcPlot.Height());
  pOut->dValue = m_dBottom + double(m_rcPlot.bottom - pt->y) * (m_dTop - m_dBottom) / h;
  return TRUE;
}

BOOL CEffectCompareWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  if (!pt || !pOut || !GetAreaInfo(nArea, nullptr)) return FALSE;
  const auto it = std::lower_bound(m_axisDates.begin(), m_axisDates.end(), pt->nDate);
  if (it == m_axisDates.end() || *it != pt->nDate) return FALSE;
  const int n = static_cast<int>(m_axisDates.size()), i = static_cast<int>(it - m_axisDates.begin());
  pOut->x = n > 1 ? m_rcPlot.left + static_cast<int>(static_cast<long long>(m_rcPlot.Width()) * i / (n - 1)) : m_rcPlot.left;
  pOut->y = m_dTop > m_dBottom
                ? m_rcPlot.bottom - static_cast<int>((pt->dValue - m_dBottom) * m_rcPlot.Height() / (m_dTop - m_dBottom))
                : m_rcPlot.bottom;
  return TRUE;
}

int CEffectCompareWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  if (!pt || !pRows || !GetAreaInfo(nArea, nullptr) || pt->nDate == 0) return 0;
  LoadColors();
  int n = 0;
  CString label, value;
  label.LoadString(40104);
  value.Format("%04d/%02d/%02d", pt->nDate / 10000, pt->nDate / 100 % 100, pt->nDate % 100);
  pRows[n].strLabel = label;
  pRows[n].strValue = value;
  pRows[n++].clr = SchemeColor(this, 21, RGB(255, 255, 255));
  for (size_t k = 0; k < m_series.size() && n < int(kMaxInspectRows); k++) {
    const Series& s = m_series[k];
    CString name;
    if (!s.pKey->GetName(name) || name.IsEmpty()) s.pKey->GetID(name);
    const auto it = std::find_if(s.points.begin(), s.points.end(), [&](const Point& p) { return p.nDate == pt->nDate; });
    if (it == s.points.end())
      value = "--";
    else
      value.Format("%+.2f%%", it->dChange);
    pRows[n].strLabel = name;
    pRows[n].strValue = value;
    pRows[n++].clr = m_colors[k % kMaxSeries];
  }
  return n;
}
