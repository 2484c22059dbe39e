/*
 * Draws payoff curves around a centred zero line and answers the mouse with a crosshair and a
 * popup. Painting comes first in the data path: DrawSeries stores the plot rectangle, the half
 * range, the zero row and the pixel position of every point it draws, and UpdateTip works
 * backwards from these, so a hover needs an earlier paint of the same model and series. A mouse
 * move runs from PreTranslateMessage through MouseMoved and UpdateTip to the popup's ShowAt. A
 * timer, started by the first hover, ends the hover once the cursor is off the plot.
 */
#include "PayoffChartWnd.h"

#include <cmath>

#include "StrategyText.h"
#include "XTPColorManager.h"
#include "XTPDrawHelpers.h"
#include "XTPPaintManager.h"

namespace {

const UINT kIdsSeries = 37353, kIdsValue = 37363, kIdsPrice = 37352, kIdsGreeks = 37362, kIdsTotal = 37360;
const UINT kIdsBuy = 37143, kIdsSell = 37144;

// Measures with the font selected in pDC at that moment, so callers select the drawing font first.
CSize TextSize(CDC* pDC, LPCSTR text) {
  CSize sz;
  ::GetTextExtentPoint32A(pDC->GetSafeHdc(), text, static_cast<int>(strlen(text)), &sz);
  return sz;
}

// A leg line's label: its side and its name.
CString LegLabel(const CPayoffLine& line) {
  if (!line.m_pLeg) return StrategyText(kIdsTotal);
  CString s;
  // Every side other than 'B' is labelled as a sell.
  s.Format("%s-%s", static_cast<LPCSTR>(StrategyText(line.m_pLeg->m_cBS == 'B' ? kIdsBuy : kIdsSell)),
           static_cast<LPCSTR>(line.m_pLeg->m_strSymbolName));
  return s;
}

void DottedLine(CDC* pDC, int x0, int y0, int x1, int y1, COLORREF clr) {
  CPen pen(PS_DOT, 1, clr);
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(x0, y0);
  pDC->LineTo(x1, y1);
  // The pen is deselected before its destructor runs, because GDI does not delete an object that
  // is still selected.
  pDC->SelectObject(old);
}

}  // namespace

// ---- the popup

BEGIN_MESSAGE_MAP(CPayoffTipWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CPayoffTipWnd::Create(CWnd* pOwner) {
  // With CS_OWNDC the window keeps one DC and its selections between uses, which is why
  // GetPopupSize must put the old font back.
  LPCSTR cls = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
  for (int i = 0; i < 6; ++i) m_strLabel[i] = StrategyText(kIdsSeries + i);
  m_strLabel[kLabelValue] = StrategyText(kIdsValue);
  m_strLabel[kLabelPrice] = StrategyText(kIdsPrice);
  m_strLabel[kLabelGreeks] = StrategyText(kIdsGreeks);
  // Created hidden and with no size; ShowAt gives it both place and size.
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, cls, "", WS_POPUP, 0, 0, 0, 0,
                  pOwner ? pOwner->GetSafeHwnd() : NULL, NULL);
}

// The width comes from a fixed sample, not from the lines, so the popup does not change width as
// the mouse moves. The height follows m_arrLines, which must therefore be filled before ShowAt.
CSize CPayoffTipWnd::GetPopupSize() {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
  // Two wide characters, a hyphen, ten wide ones, a blank and the widest value.
  const CSize sample = TextSize(&dc, "中中-中中中中中中中中中中 -99999.9999");
  dc.SelectObject(old);
  // Three rows (price, value, heading) come on top of the lines. The 7 pixels are the 3 that
  // OnPaint insets at top and at bottom plus 1 for the separator: 3 lines of 13-pixel text give 6
  // * 13 + 7 = 85.
  return CSize(sample.cx + 6, (static_cast<int>(m_arrLines.GetSize()) + 3) * sample.cy + 7);
}

// Left and top are corrected last, so a popup larger than the work area keeps its top-left corner
// visible. With a right edge of 1920, a point at x 1900 and a width of 200, the popup first spans
// 1911-2111 and is then moved to 1720-1920.
CRect CPayoffTipWnd::PlaceAt(CPoint pt, CSize size, const CRect& rcWork) {
  CRect rc(CPoint(pt.x + 11, pt.y + 22), size);
  if (rc.right > rcWork.right) rc.OffsetRect(rcWork.right - rc.right, 0);
  if (rc.bottom > rcWork.bottom) rc.OffsetRect(0, rcWork.bottom - rc.bottom);
  if (rc.left < rcWork.left) rc.OffsetRect(rcWork.left - rc.left, 0);
  if (rc.top < rcWork.top) rc.OffsetRect(0, rcWork.top - rc.top);
  return rc;
}

void CPayoffTipWnd::ShowAt(CPoint pt) {
  if (!GetSafeHwnd()) return;
  MONITORINFO mi = {};
  mi.cbSize = sizeof mi;
  // The primary screen's size stands in when the monitor query fails.
  CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi)) work = mi.rcWork;
  const CRect rc = PlaceAt(pt, GetPopupSize(), work);
  // Shown without activation, so the keyboard focus stays with the chart and its arrow keys go on
  // working.
  SetWindowPos(&wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate(FALSE);
}

void CPayoffTipWnd::OnPaint() {
  CPaintDC paint(this);
  CRect rc;
  GetClientRect(&rc);
  CXTPBufferDC dc(paint.GetSafeHdc(), rc);
  dc.FillSolidRect(&rc, GetXtremeColor(COLOR_WINDOW));
  CRect frame(rc);
  dc.Draw3dRect(&frame, XTPColorManager()->GetColor(21), XTPColorManager()->GetColor(16));
  frame.DeflateRect(1, 1);
  dc.Draw3dRect(&frame, XTPColorManager()->GetColor(21), XTPColorManager()->GetColor(16));
  frame.DeflateRect(3, 2);
  dc.SetBkMode(TRANSPARENT);
  CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
  // The row height must come from the same font as in GetPopupSize, or the rows no longer fit the
  // window.
  const int th = TextSize(&dc, "99999").cy;
  dc.SetTextColor(CPayoffChartWnd::kText);
  CRect row(frame.left, frame.top, frame.right, frame.top + th);
  CString text;
  dc.DrawText(m_strLabel[kLabelPrice], &row, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
  text.Format("%d", m_nPrice);
  dc.DrawText(text, &row, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
  row.OffsetRect(0, th);
  dc.DrawText(m_strLabel[kLabelValue], &row, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
  text.Format("%.4f", m_dValue);
  dc.DrawText(text, &row, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
  row.OffsetRect(0, th + 1);
  dc.FillSolidRect(frame.left, row.top - 1, frame.Width(), 1, XTPColorManager()->GetColor(16));
  // A series outside 0-5 falls back to the first name instead of indexing past the series labels.
  CString heading = m_strLabel[m_nSeries >= 0 && m_nSeries < 6 ? m_nSeries : 0];
  if (m_nSeries > 0) heading = m_strLabel[kLabelGreeks] + " " + heading;
  dc.DrawText(heading, &row, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
  for (INT_PTR i = 0; i < m_arrLines.GetSize(); ++i) {
    // The row advances before the entry is parsed, so a malformed entry leaves a blank row and the
    // others keep their places.
    row.OffsetRect(0, th);
    // "label,value,colour", read from the right (a name may hold a comma).
    const CString& line = m_arrLines[i];
    const int c2 = line.ReverseFind(',');
    // For "Buy-A,B,12.5000,255", c2 is the comma before 255 and c1 the one before 12.5000, which
    // leaves "Buy-A,B" as the label.
    const int c1 = c2 > 0 ? CString(line.Left(c2)).ReverseFind(',') : -1;
    if (c1 < 0) continue;
    const CString label = line.Left(c1), value = line.Mid(c1 + 1, c2 - c1 - 1), colour = line.Mid(c2 + 1);
    dc.SetTextColor(static_cast<COLORREF>(atol(colour)));
    dc.DrawText(label, &row, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc.DrawText(value, &row, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
  }
  dc.SelectObject(old);
}

// Near the work area's corner PlaceAt can push the popup under the cursor; hiding it there lets
// the chart receive the mouse again.
void CPayoffTipWnd::OnMouseMove(UINT, CPoint) { ShowWindow(SW_HIDE); }

void CPayoffTipWnd::OnLButtonDown(UINT nFlags, CPoint point) { PassPress(WM_LBUTTONDOWN, nFlags, point); }
void CPayoffTipWnd::OnRButtonDown(UINT nFlags, CPoint point) { PassPress(WM_RBUTTONDOWN, nFlags, point); }

// The press goes on to the window under the cursor, as if the popup were not there.
void CPayoffTipWnd::PassPress(UINT nMsg, UINT nFlags, CPoint point) {
  // Hidden first, so that WindowFromPoint finds the window below and not the popup.
  ShowWindow(SW_HIDE);
  CPoint screen(point);
  ClientToScreen(&screen);
  HWND under = ::WindowFromPoint(screen);
  if (!under || under == m_hWnd || ::IsChild(m_hWnd, under)) return;
  // The press is posted by hand, so the hit test and the activation message that Windows sends
  // ahead of a real click are sent by hand too.
  const LRESULT hit = ::SendMessage(under, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  CWnd* main = AfxGetMainWnd();
  ::SendMessage(under, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(main ? main->GetSafeHwnd() : NULL),
                MAKELPARAM(hit, nMsg));
  CPoint client(screen);
  ::ScreenToClient(under, &client);
  ::PostMessage(under, nMsg, nFlags, MAKELPARAM(client.x, client.y));
}

// ---- the chart

BEGIN_MESSAGE_MAP(CPayoffChartWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CPayoffChartWnd::Create(CWnd* pParent, const RECT& rc, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
  if (!CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pParent, nID)) return FALSE;
  // The result is not checked: the chart works without a popup, and ShowAt, OnTimer and OnDestroy
  // test for its window.
  m_tip.Create(this);
  return TRUE;
}

// With 12-pixel text a row takes 16 pixels: a plot of 300 gives 18 rows, and one of 400 gives 25,
// cut to 21. A height too small for one row gives 0, which DrawSeries must test before dividing.
int CPayoffChartWnd::ScaleRows(int nPlotHeight, int nTextHeight) {
  const int rows = nTextHeight + 4 > 0 ? nPlotHeight / (nTextHeight + 4) : 0;
  return rows > 20 ? 21 : rows;
}

// s / nStep is the number of points between two labels. At 4 pixels per point, a step of 50 and
// text 30 wide, 300 gives 24 pixels and 400 gives 32, so the answer is 400. The result is at least
// 100, so the label loop in DrawSeries advances.
int CPayoffChartWnd::PriceLabelStep(double dPixelsPerPoint, int nStep, int nTextWidth) {
  for (int s = 100; s <= 5100; s += 100)
    if (s / static_cast<double>(nStep > 0 ? nStep : 1) * dPixelsPerPoint >= nTextWidth) return s;
  return 5100;
}

void CPayoffChartWnd::OnPaint() {
  CPaintDC paint(this);
  CRect rc;
  GetClientRect(&rc);
  CXTPBufferDC dc(paint.GetSafeHdc(), rc);
  DrawChart(&dc, rc);
}

void CPayoffChartWnd::DrawChart(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, kBack);
  // Without a model or legs just the background is painted, and the stored geometry stays as it
  // was.
  if (!m_pModel || m_pModel->GetLegCount() == 0) return;
  const int series = m_pModel->m_nSeriesChoice;
  DrawSeries(pDC, rc, series, series == 0 ? 2 : 4);
}

void CPayoffChartWnd::DrawSeries(CDC* pDC, const CRect& rcClient, int nSeries, int nDecimals) {
  CFont* oldFont = pDC->SelectObject(XTPPaintManager()->GetRegularFont());
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(kText);
  const CSize wide = TextSize(pDC, "-99999.9999"), digits = TextSize(pDC, "99999");

  CRect plot(rcClient);
  plot.left += wide.cx;
  plot.top += digits.cy;
  plot.right -= wide.cy;
  plot.bottom -= 2 * digits.cy;
  // Kept for the hit tests of MouseMoved, UpdateTip and OnTimer.
  m_rcPlot = plot;
  pDC->FillSolidRect(&plot, kPlot);

  const int y0 = plot.bottom - plot.Height() / 2;
  m_nZeroY = y0;
  DottedLine(pDC, plot.left, y0, plot.right, y0, kZero);

  // The larger magnitude serves both halves, so zero stays in the middle: a range of -300 to 1200
  // gives 1200, and the scale runs from -1200 to 1200.
  const double r = std::max(std::fabs(m_pModel->m_dRange[nSeries][0]), std::fabs(m_pModel->m_dRange[nSeries][1]));
  m_dHalfRange = r;
  const int rows = ScaleRows(plot.Height(), digits.cy);
  CString text;
  const char* fmt = nDecimals == 2 ? "%.2f" : "%.4f";
  const char* negFmt = nDecimals == 2 ? "-%.2f" : "-%.4f";
  // A flat zero series has no scale to divide by; its lines are drawn on the zero row instead.
  if (r > 0 && rows > 0) {
    const double scale = plot.Height() / (2 * r), step = 2 * r / rows;
    for (int i = 0;; ++i) {
      const double v = i * step;
      const int y = static_cast<int>(std::lround(y0 - v * scale));
      // The loop ends here. With r 1000, a height of 200 and 10 rows, a step is 200 or 20 pixels,
      // so i = 5 lands on the top edge and i = 6 stops.
      if (y < plot.top) break;
      CRect label(rcClient.left, y - digits.cy / 2, plot.left - 2, y + digits.cy / 2 + 1);
      text.Format(fmt, v);
      pDC->DrawText(text, &label, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
      // Zero has its line already and needs no mirrored label.
      if (i == 0) continue;
      DottedLine(pDC, plot.left, y, plot.right, y, kGrid);
      const int yNeg = static_cast<int>(std::lround(y0 + v * scale));
      CRect neg(rcClient.left, yNeg - digits.cy / 2, plot.left - 2, yNeg + digits.cy / 2 + 1);
      text.Format(negFmt, v);
      pDC->DrawText(text, &neg, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
      DottedLine(pDC, plot.left, yNeg, plot.right, yNeg, kGrid);
    }
  }

  // Prices under the plot.
  const int points = static_cast<int>(m_pModel->m_total.m_points.size());
  const int gridStep = m_pModel->m_nStep > 0 ? m_pModel->m_nStep : 1;
  // The width is divided by the number of points, not of gaps, so the last point lies one spacing
  // short of the right edge.
  const double ppp = points > 0 ? plot.Width() / static_cast<double>(points) : 0;
  if (points > 0) {
    const int start = m_pModel->m_nGridStart, end = m_pModel->m_nGridEnd;
    // Rounded up to a full hundred: 17230 becomes 17300.
    const int first = (start + 99) / 100 * 100;
    // Turns a price into a point index and then into pixels: from a start of 17230 with step 10
    // and 4 pixels per point, 17300 is index 7, 28 pixels right of the plot's edge.
    auto xOf = [&](int price) { return plot.left + static_cast<int>(std::lround((price - start) / double(gridStep) * ppp)); };
    if (first != start) DottedLine(pDC, xOf(first), plot.top, xOf(first), plot.bottom, kGrid);
    const int labelStep = PriceLabelStep(ppp, gridStep, digits.cx);
    for (int price = first; price <= end; price += labelStep) {
      const int x = xOf(price);
      text.Format("%.0f", static_cast<double>(price));
      CRect label(x - wide.cx / 2, plot.bottom + 2, x + wide.cx / 2, plot.bottom + 2 + digits.cy);
      pDC->DrawText(text, &label, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
      DottedLine(pDC, x, plot.top, x, plot.bottom, kGrid);
    }
  }

  // The lines: the total first, then the legs from the last.
  auto drawLine = [&](CPayoffLine& line) {
    CPen pen(PS_SOLID, line.m_nWidth, line.m_clr);
    CPen* old = pDC->SelectObject(&pen);
    bool first = true;
    for (CPayoffPoint* p : line.m_points) {
      const int x = plot.left + static_cast<int>(std::lround(p->nIndex * ppp));
      const int y = r > 0 ? static_cast<int>(std::lround(y0 - plot.Height() * p->Value(nSeries) / (2 * r))) : y0;
      // Drawing also records where the point landed for this series; UpdateTip searches these
      // positions.
      p->pt[nSeries] = CPoint(x, y);
      if (first)
        pDC->MoveTo(x, y);
      else
        pDC->LineTo(x, y);
      first = false;
    }
    pDC->SelectObject(old);
  };
  // Choice 0 is all lines, 1 the total, and k + 2 the leg at index k, so 3 draws m_lines[1]. With
  // all shown, the first leg is drawn last and lies on top.
  const int choice = m_pModel->m_nLineChoice;
  if (choice == 0 || choice == 1) drawLine(m_pModel->m_total);
  for (int k = m_pModel->GetLegCount() - 1; k >= 0; --k)
    if (choice == 0 || choice == k + 2) drawLine(*m_pModel->m_lines[static_cast<size_t>(k)]);

  // The resting value (-1, -1) lies outside the plot, so no crosshair is drawn then.
  if (plot.PtInRect(m_ptMouse)) {
    DottedLine(pDC, plot.left, m_ptMouse.y, plot.right, m_ptMouse.y, RGB(0, 0, 0));
    DottedLine(pDC, m_ptMouse.x, plot.top, m_ptMouse.x, plot.bottom, RGB(0, 0, 0));
  }
  CPen axis(PS_SOLID, 1, kGrid);
  CPen* oldPen = pDC->SelectObject(&axis);
  pDC->MoveTo(plot.left, plot.top);
  pDC->LineTo(plot.left, plot.bottom);
  pDC->LineTo(plot.right, plot.bottom);
  pDC->SelectObject(oldPen);

  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
}

// Picks the point nearest to pt by x alone; of two equally near ones the earlier wins. Fails
// without a model, a chosen line or points.
BOOL CPayoffChartWnd::UpdateTip(CPoint pt) {
  if (!m_pModel) return FALSE;
  const int series = m_pModel->m_nSeriesChoice;
  const CPayoffLine* line = m_pModel->GetChosenLine();
  int found = -1, bestDist = 0;
  for (size_t i = 0; line && i < line->m_points.size(); ++i) {
    const int d = std::abs(line->m_points[i]->pt[series].x - pt.x);
    if (found < 0 || d < bestDist) found = static_cast<int>(i), bestDist = d;
    if (d == 0) break;
  }
  if (found < 0) return FALSE;
  const CPayoffPoint& p = *line->m_points[static_cast<size_t>(found)];
  m_tip.m_nSeries = series;
  m_tip.m_nPrice = p.nPrice;
  // Reverses the paint's scaling, so this is the value at the cursor's height and not that of a
  // line: 50 pixels above zero, with a half range of 1000 and a height of 200, give 50 * 2 * 1000
  // / 200 = 500. The price, in contrast, snaps to the point found.
  m_tip.m_dValue = m_rcPlot.Height() > 0 ? (m_nZeroY - pt.y) * 2 * m_dHalfRange / m_rcPlot.Height() : 0;
  m_tip.m_arrLines.RemoveAll();
  auto add = [&](const CPayoffLine& l) {
    // The index was found on the chosen line; a line with fewer points is left out.
    if (static_cast<size_t>(found) >= l.m_points.size()) return;
    CString value, entry;
    value.Format("%.4f", l.m_points[static_cast<size_t>(found)]->Value(series));
    // The colour is written as a decimal number, which the popup's OnPaint reads back with atol.
    // Label and value order must match its parsing.
    entry.Format("%s,%s,%d", static_cast<LPCSTR>(LegLabel(l)), static_cast<LPCSTR>(value), static_cast<int>(l.m_clr));
    m_tip.m_arrLines.Add(entry);
  };
  if (m_pModel->m_nLineChoice != 0) {
    add(*line);
  } else {
    add(m_pModel->m_total);
    for (const CPayoffLine* l : m_pModel->m_lines) add(*l);
  }
  return TRUE;
}

BOOL CPayoffChartWnd::PreTranslateMessage(MSG* pMsg) {
  // Moves with a button held are ignored. The coordinates are cast to short because LOWORD and
  // HIWORD are unsigned: -5 would otherwise arrive as 65531.
  if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd &&
      !(pMsg->wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && m_bTracking)
    MouseMoved(CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))));
  return CWnd::PreTranslateMessage(pMsg);
}

void CPayoffChartWnd::MouseMoved(CPoint pt) {
  m_ptMouse = pt;
  // Leaving the plot hides nothing here; OnTimer does that, since no move may arrive once the
  // cursor is over another window.
  if (!m_rcPlot.PtInRect(pt) || !UpdateTip(pt)) return;
  // The focus is taken once, at the start of a hover, so the arrow keys reach the chart. If
  // SetTimer fails, the next move tries again.
  if (!m_bTimer) {
    m_bTimer = SetTimer(kHoverTimer, kHoverMs, nullptr) != 0;
    SetFocus();
  }
  Invalidate(FALSE);
  CPoint screen(pt);
  ClientToScreen(&screen);
  m_tip.ShowAt(screen);
}

// Polls the real cursor position and goes on while it is inside the plot; outside, it stops itself
// and clears popup and crosshair.
void CPayoffChartWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (m_rcPlot.PtInRect(pt)) return;
  KillTimer(kHoverTimer);
  m_bTimer = FALSE;
  if (m_tip.GetSafeHwnd()) m_tip.ShowWindow(SW_HIDE);
  m_ptMouse = CPoint(-1, -1);
  Invalidate(FALSE);
}

// Arrow keys shift the real cursor by one pixel; the mouse move that follows updates crosshair and
// popup by the usual path.
void CPayoffChartWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CPoint pt;
  ::GetCursorPos(&pt);
  switch (nChar) {
    case VK_LEFT: --pt.x; break;
    case VK_RIGHT: ++pt.x; break;
    case VK_UP: --pt.y; break;
    case VK_DOWN: ++pt.y; break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
  }
  ::SetCursorPos(pt.x, pt.y);
}

void CPayoffChartWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The layout depends on the whole client size and the class has no redraw styles, so everything
  // is repainted.
  Invalidate(FALSE);
}
void CPayoffChartWnd::OnSetFocus(CWnd* pOld) {
  CWnd::OnSetFocus(pOld);
  Invalidate(FALSE);
}
void CPayoffChartWnd::OnKillFocus(CWnd* pNew) {
  CWnd::OnKillFocus(pNew);
  Invalidate(FALSE);
}

void CPayoffChartWnd::OnDestroy() {
  // The timer is stopped while the window still exists, and the flag is cleared so that it
  // matches.
  if (m_bTimer) KillTimer(kHoverTimer);
  m_bTimer = FALSE;
  if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
  CWnd::OnDestroy();
}
