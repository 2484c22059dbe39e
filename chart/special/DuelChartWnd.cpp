#include <algorithm>
#include <cmath>

#include "ChartCommand.h"
#include "DCFontGuard.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "SpecialChartWnd.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CDuelChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(CDuelChartWnd, CTABaseWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Font role 1 of the settings; the stock font without one.
CFont* AxisFont(CKChartModeData* pData) {
  CFontRef* pRef = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  return pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

// The newest n bars of a key at a frequency, oldest first.
std::vector<ZephHistData> ReadBars(CStockKey* pKey, int nFreq, int n) {
  std::vector<ZephHistData> out;
  if (!pKey) return out;
  ZephHistData* p = nullptr;
  const int got = pKey->GetNewHistData(nFreq, -1, 0, n, 0, &p, TRUE, FALSE);
  if (p && got > 0) out.assign(p, p + got);
  delete[] p;
  return out;
}

}  // namespace

int CDuelChartWnd::CalcBarCapacity(int nWidth, int nBarWidth) {
  if (nWidth < 3) return 1;
  return std::max(1, (nWidth - 2) / std::max(1, nBarWidth));
}

void CDuelChartWnd::StretchScales(double adMax[2], double adMin[2]) {
  const double r = std::max(adMax[0] / adMin[0], adMax[1] / adMin[1]);
  for (int i = 0; i < 2; i++) {
    const double top = std::sqrt(adMax[i] * adMin[i] * r);
    adMin[i] = std::sqrt(top * adMin[i] / r);
    adMax[i] = top;
  }
}

bool CDuelChartWnd::IsTwoLines() const {
  CKChartModeData* pData = const_cast<CDuelChartWnd*>(this)->GetModeData();
  if (!pData || m_strCompare.IsEmpty()) return false;
  CString active;
  pData->GetActiveSymbol(active);
  return active != m_strCompare;
}

void CDuelChartWnd::PlaceWindow(bool bAtEnd) {
  const int n = static_cast<int>(m_ref.size());
  if (n == 0) {
    m_nFirst = 0, m_nLast = -1;
    return;
  }
  const int shown = std::min(m_nCapacity, n);
  int last = bAtEnd || m_nLast < 0 ? n - 1 : std::min(m_nLast, n - 1);
  last = std::max(last, shown - 1);
  m_nLast = last;
  m_nFirst = std::max(0, last - shown + 1);
}

std::vector<ZephHistData> CDuelChartWnd::ShownBars(const std::vector<ZephHistData>& bars) const {
  std::vector<ZephHistData> out;
  if (m_nLast < m_nFirst) return out;
  const int from = m_ref[size_t(m_nFirst)].date, to = m_ref[size_t(m_nLast)].date;
  for (const ZephHistData& b : bars)
    if (b.date >= from && b.date <= to) out.push_back(b);
  return out;
}

int CDuelChartWnd::ScrollBy(int n) {
  const int size = static_cast<int>(m_ref.size());
  if (size == 0 || n == 0) return 0;
  const int shown = std::min(m_nCapacity, size);
  int first = m_nFirst, last = m_nLast;
  if (n < 0) {
    first = std::max(0, m_nFirst + n);
    last = first + shown - 1;
  } else {
    last = std::min(size - 1, m_nLast + n);
    first = std::max(0, last - shown + 1);
  }
  if (first == m_nFirst && last == m_nLast) return 0;
  m_nFirst = first, m_nLast = last;
  // The scales follow the shown bars.
  m_bResetRanges = true;
  return 1;
}

void CDuelChartWnd::ScrollBars(int nCount) {
  if (ScrollBy(nCount) && m_hWnd) Invalidate(FALSE);
}

bool CDuelChartWnd::HandleKeyDown(UINT nKey, UINT, UINT) {
  const int page = std::max(1, m_nLast - m_nFirst + 1);
  int n = 0;
  switch (nKey) {
    case VK_PRIOR: n = 1 - page; break;
    case VK_NEXT: n = page - 1; break;
    case VK_HOME:
    case VK_END: n = 0; break;
    case VK_LEFT: n = -1; break;
    case VK_RIGHT: n = 1; break;
    default: return false;
  }
  CScrollBarsCommand(n).Execute(GetPaneWnd());
  return true;
}

void CDuelChartWnd::HandleHScroll(UINT nCode, UINT nPos, CScrollBar*) {
  const int page = std::max(1, m_nLast - m_nFirst + 1);
  int n = 0;
  switch (nCode) {
    case SB_LINEDOWN:
    case SB_BOTTOM: n = 1; break;
    case SB_PAGEUP: n = 1 - page; break;
    case SB_PAGEDOWN: n = page - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: n = static_cast<int>(nPos) - m_nFirst; break;
    case SB_LINEUP:
    case SB_TOP: n = -1; break;
    default: return;
  }
  ScrollBars(n);
}

void CDuelChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  // No compared symbol yet: the symbol's benchmark, else the watch list's first.
  if (CKChartModeData* pData = GetModeData()) pData->InitCompareSymbol();
  LoadData();
}

CStockKey* CDuelChartWnd::GetSecondStockKey() {
  return m_bPoolInit && !m_strCompare.IsEmpty() ? m_pool.GetPoolStockKey(m_strCompare) : nullptr;
}

void CDuelChartWnd::LoadData() {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_obj.SetColorScheme(GetColorScheme(this));
  m_nFreq = GetEffectiveFreq(pKey, pData);
  m_obj.SetLogScale(pData && pData->GetCoordType() == 2);
  // The compared symbol's key lives in this window's own pool.
  const CString symbol = pData ? pData->GetCompareSymbol() : CString();
  if (symbol != m_strCompare) {
    if (m_bPoolInit && !m_strCompare.IsEmpty()) m_pool.DelPoolStockKey(m_strCompare);
    m_strCompare = symbol;
    if (!m_bPoolInit) m_bPoolInit = m_pool.Init("CDuelChartWnd") != FALSE;
    if (m_bPoolInit && !m_strCompare.IsEmpty()) m_pool.AddPoolStockKey(m_strCompare, 0, 0);
  }
  ReadAllBars();
  m_bResetRanges = true;
  PlaceWindow(true);
  Log()(64).Write("CDuelChartWnd::LoadData - %s %d bars, %s %d bars, frequency %d",
                  pKey ? pKey->GetIDText() : "-", int(m_main.size()), (LPCSTR)m_strCompare, int(m_compare.size()),
                  m_nFreq);
  if (m_hWnd) Invalidate(FALSE);
}

void CDuelChartWnd::ReadAllBars() {
  m_main = ReadBars(GetStockKey(), m_nFreq, kBars);
  m_ref.clear();
  for (const ZephHistData& b : m_main) m_ref.push_back({b.date, b.time});
  m_compare = ReadBars(GetSecondStockKey(), m_nFreq, kBars * 2);
}

void CDuelChartWnd::OnQuoteNotify(int, const void*, int nAccepted) {
  // A live update: the newest bars again, the kept ranges only widening.
  if (!nAccepted) return;
  const bool atEnd = m_nLast >= static_cast<int>(m_ref.size()) - 1;
  ReadAllBars();
  PlaceWindow(atEnd);
  if (m_hWnd) Invalidate(FALSE);
}

CRect CDuelChartWnd::GetPlotRect() const {
  CRect plot = CTAObj::GetPlotRect(m_rcChart, 0);
  plot.bottom = m_rcChart.bottom;
  return plot;
}

void CDuelChartWnd::Layout(CDC* pDC, const CRect& rc) {
  CDCFontGuard font(pDC, AxisFont(GetModeData()));
  const CSize line = pDC->GetTextExtent("9", 1);
  const int axis = pDC->GetTextExtent("999999.", 7).cx;
  m_rcTitle.SetRect(rc.left, rc.top, rc.right, rc.top + line.cy + 4);
  m_rcTime.SetRect(rc.left + axis, rc.bottom - line.cy - 4, rc.right - axis, rc.bottom);
  m_rcChart.SetRect(rc.left + axis, m_rcTitle.bottom + 2, rc.right - axis, m_rcTime.top);
  m_rcAxis.SetRect(m_rcChart.right, m_rcChart.top, rc.right, m_rcChart.bottom);
  m_rcCompareAxis.SetRect(rc.left, m_rcChart.top, m_rcChart.left - 2, m_rcChart.bottom);
  if (m_rcChart.Width() <= 0 || m_rcChart.Height() <= 0) m_rcChart.SetRectEmpty();
  CKChartModeData* pData = GetModeData();
  m_nCapacity = CalcBarCapacity(m_rcChart.Width(), pData ? pData->GetBarWidth() : 1);
  PlaceWindow(false);
  // The compared symbol's name after the pane's symbol's: its menu opens there.
  CString name;
  if (CStockKey* pKey = GetStockKey()) pKey->GetName(name);
  const int nameRight = m_rcTitle.left + 4 + pDC->GetTextExtent(name).cx;
  CString second;
  if (CStockKey* pSecond = GetSecondStockKey()) pSecond->GetName(second);
  if (second.IsEmpty()) second = m_strCompare;
  m_rcSecondTitle.SetRectEmpty();
  if (!second.IsEmpty() && IsTwoLines())
    m_rcSecondTitle.SetRect(nameRight + 12, m_rcTitle.top, nameRight + 12 + pDC->GetTextExtent(second).cx,
                            m_rcTitle.bottom);
  SetTitleRect(CRect(m_rcTitle.left, m_rcTitle.top, nameRight, m_rcTitle.bottom));
}

void CDuelChartWnd::Paint(CDC* pDC, const CRect& rc) {
  CKChartModeData* pData = GetModeData();
  m_obj.SetColorScheme(GetColorScheme(this));
  Layout(pDC, rc);
  pDC->FillSolidRect(&rc, m_obj.GetColor(20));
  CFont* pFont = AxisFont(pData);
  CDCFontGuard font(pDC, pFont);
  pDC->SetBkMode(TRANSPARENT);
  CString name;
  if (CStockKey* pKey = GetStockKey()) pKey->GetName(name);
  pDC->SetTextColor(m_obj.GetColor(223));
  pDC->TextOut(m_rcTitle.left + 4, m_rcTitle.top + 2, name);
  if (!m_rcSecondTitle.IsRectEmpty()) {
    CString second;
    if (CStockKey* pSecond = GetSecondStockKey()) pSecond->GetName(second);
    pDC->SetTextColor(m_obj.GetColor(222));
    pDC->TextOut(m_rcSecondTitle.left, m_rcSecondTitle.top + 2, second.IsEmpty() ? m_strCompare : second);
  }
  m_tags = CTAObj::CompareTags();
  m_bLabelsShown = false;
  if (m_rcChart.IsRectEmpty()) return;
  m_obj.DrawCompareFrame(pDC, m_rcChart);
  const int first = m_nFirst, last = m_nLast;
  if (last < first) return;
  const BOOL grid = pData && pData->GetShowGrid();
  const std::vector<CTAObj::TimeMark> marks =
      CTAObj::CalcCompareTimeGrid(pDC, m_ref, m_rcChart, 0, first, last, m_nFreq, pFont);
  if (grid) {
    std::vector<int> xs;
    for (const CTAObj::TimeMark& m : marks) xs.push_back(m.x);
    m_obj.DrawCompareGrid(pDC, m_rcChart, xs);
  }
  m_obj.DrawTimeMarks(pDC, marks, m_rcTime, pFont);
  const CRect plot = GetPlotRect();
  const BOOL log = m_obj.IsLogScale();
  const int width = pData ? pData->GetLineWidth() : 1;
  // The ranges of the shown bars; the day's limits count while the newest is shown.
  const BOOL newest = last >= static_cast<int>(m_ref.size()) - 1;
  if (!CTAObj::CalcCompareValueRange(ShownBars(m_main), GetStockKey(), m_nFreq, newest, m_bResetRanges,
                                     &m_mainRange.first, &m_mainRange.second) ||
      !(m_mainRange.first > m_mainRange.second))
    return;
  const bool labels = !pData || pData->GetShowHighLowPrice();
  const bool compared = IsTwoLines() && !m_compare.empty() &&
                        CTAObj::CalcCompareValueRange(ShownBars(m_compare), GetSecondStockKey(), m_nFreq, newest,
                                                      m_bResetRanges, &m_compareRange.first, &m_compareRange.second) &&
                        m_compareRange.first > m_compareRange.second;
  m_bResetRanges = false;
  double maxes[2] = {m_mainRange.first, m_compareRange.first}, mins[2] = {m_mainRange.second, m_compareRange.second};
  if (compared && mins[0] > 0 && mins[1] > 0) StretchScales(maxes, mins);
  m_mainScale = {maxes[0], mins[0]};
  m_compareScale = compared ? std::make_pair(maxes[1], mins[1]) : m_mainScale;
  const double mainMax = maxes[0], mainMin = mins[0];
  const int decimals = GetStockKey() ? GetStockKey()->GetDecimalPt() : 2;
  m_obj.DrawCompareValueAxis(pDC, plot, m_rcAxis, grid, pFont, mainMax, mainMin, decimals, log);
  m_obj.DrawCompareLine(pDC, m_main, m_ref, m_rcChart, 0, first, last, m_nFreq, mainMax, mainMin, FALSE, width);
  const double cmpMax = maxes[1], cmpMin = mins[1];
  // One line: the pane's symbol's scale on both axes.
  if (!compared)
    m_obj.DrawCompareValueAxis(pDC, plot, m_rcCompareAxis, FALSE, pFont, mainMax, mainMin, decimals, log);
  if (compared) {
    const int cmpDecimals = GetSecondStockKey() ? GetSecondStockKey()->GetDecimalPt() : decimals;
    m_obj.DrawCompareValueAxisAt(pDC, plot, m_rcCompareAxis, FALSE, pFont,
                                 m_obj.GetValueLabelRows(plot, mainMax, mainMin, log), cmpMax, cmpMin, cmpDecimals,
                                 log);
    m_obj.DrawCompareLine(pDC, m_compare, m_ref, m_rcChart, 0, first, last, m_nFreq, cmpMax, cmpMin, TRUE, width);
    // The compared line's highest and lowest closes (the settings' ShowHighLowPrice).
    m_bLabelsShown = labels && m_obj.DrawCompareLabels(pDC, m_compare, m_ref, m_rcChart, 0, first, last, m_nFreq,
                                                       cmpMax, cmpMin, cmpDecimals, pFont, TRUE);
  }
  // The crosshair's tags: the pane's symbol's value by its axis, the slot's date on the time axis.
  if (m_ptCursor.x >= 0 &&
      m_obj.CalcCompareCursorTags(m_compare, m_ref, plot, first, last, m_nFreq, m_ptCursor, mainMax, mainMin,
                                  decimals, log, m_rcAxis, m_rcTime, &m_tags)) {
    const COLORREF cross = m_obj.GetColor(21);
    pDC->FillSolidRect(plot.left, m_ptCursor.y, plot.Width(), 1, cross);
    pDC->FillSolidRect(m_tags.ptDate.x, plot.top, 1, plot.Height(), cross);
    auto tag = [&](const CString& text, CPoint at, bool centred) {
      const CSize sz = pDC->GetTextExtent(text);
      CRect box(at.x, at.y - sz.cy / 2 - 1, at.x + sz.cx + 4, at.y - sz.cy / 2 + sz.cy + 1);
      if (centred) box.OffsetRect(-box.Width() / 2, sz.cy / 2 + 1);
      if (box.right > rc.right) box.OffsetRect(rc.right - box.right, 0);
      if (box.left < m_rcChart.left && centred) box.OffsetRect(m_rcChart.left - box.left, 0);
      pDC->FillSolidRect(&box, m_obj.GetColor(0));
      pDC->Draw3dRect(&box, cross, cross);
      pDC->SetTextColor(cross);
      pDC->TextOut(box.left + 2, box.top + 1, text);
    };
    tag(m_tags.strValue, m_tags.ptValue, false);
    tag(m_tags.strDate, m_tags.ptDate, true);
  }
}

void CDuelChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (DrawNoDataNotice(&dc, rc)) return;
  Paint(&dc, rc);
}

void CDuelChartWnd::PrintTo(CDC* pDC, int) {
  CRect rc;
  GetClientRect(&rc);
  Paint(pDC, rc);
}

void CDuelChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bTrackingLeave) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bTrackingLeave = ::TrackMouseEvent(&tme) != FALSE;
  }
  if (point != m_ptCursor) {
    m_ptCursor = point;
    Invalidate(FALSE);
  }
  CTABaseWnd::OnMouseMove(nFlags, point);
}

void CDuelChartWnd::OnMouseLeave() {
  m_bTrackingLeave = false;
  m_ptCursor = CPoint(-1, -1);
  Invalidate(FALSE);
  CTABaseWnd::OnMouseLeave();
}
