/*
 * Shows label and value lines in a floating bar placed near a chart. ShowValues takes in new data:
 * it decides whether the call is new, measures again through Rebuild if it is or if the text has
 * outgrown its columns, then moves and shows the mini frame that is the bar's parent. Rebuild
 * fills m_layouts from BuildLayouts, and CalcDynamicLayout may later choose another entry;
 * WiderThanShown and DoPaint work on the one at m_nLayout, which is -1 when there is none. Create
 * has to come first, since it makes the window and floats it. Hiding the bar drops its lines and
 * its chart.
 */
#include "InspectBar.h"

#include <StrUtil.h>

#include <algorithm>
#include <array>

#include "ColorScheme.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "FontRef.h"
#include "FontSet.h"
#include "InspectorTool.h"
#include "ZephAppBase.h"

// FloatControlBar builds the floating frame from a CRuntimeClass, so the class must support
// dynamic creation.
IMPLEMENT_DYNCREATE(CInspectFrame, CMiniDockFrameWnd)

namespace {

constexpr int kFallbackFontSize = 15;
constexpr int kParked = 3000;  // off every screen while the frame lays out
constexpr UINT kRepaintMsg = 1545;
constexpr UINT kActiveToolChangedMsg = 1542;

// The mark's letter is measured with the value, which reserves room in the column for the drawn
// mark.
CString ValueAndMark(const InspectLine& l) { return l.strValue + l.strMark; }

bool IsMark(const CString& mark, LPCSTR what) { return mark.CompareNoCase(what) == 0; }

COLORREF Scheme(CWnd* pWnd, int n, COLORREF fallback) {
  IColorScheme* p = GetColorScheme(pWnd);
  return p ? p->GetColor(n) : fallback;
}

}  // namespace

bool HasInspectMark(const CString& strMark) {
  return IsMark(strMark, "U") || IsMark(strMark, "D") || IsMark(strMark, "N");
}

// Draws nothing for a mark that HasInspectMark rejects. The "=" uses the font already selected
// into pDC and leaves the text colour changed, so callers set their own colour before further
// text.
void DrawInspectMark(CDC* pDC, IColorScheme* pScheme, const CString& strMark, int x, int y, int nWidth, int nHeight) {
  auto color = [pScheme](int n, COLORREF fallback) { return pScheme ? pScheme->GetColor(n) : fallback; };
  if (IsMark(strMark, "U") || IsMark(strMark, "D")) {
    const bool up = IsMark(strMark, "U");
    DrawArrowMark(pDC, up, color(up ? 28 : 29, up ? RGB(255, 0, 0) : RGB(0, 192, 0)), x, y, nWidth, nHeight, nHeight);
  } else if (IsMark(strMark, "N")) {
    pDC->SetTextColor(color(21, RGB(255, 255, 255)));
    const int half = pDC->GetTextExtent("9").cx / 2;
    CRect rcMark(x, y, x + nWidth + half, y + nHeight);
    pDC->DrawText("=", rcMark, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
}

// Leaves the bar floating but hidden, with no lines. After FloatControlBar the parent is the mini
// frame, which the later GetParent calls in this class rely on.
BOOL CInspectBar::Create(CFrameWnd* pFrame, UINT nIDTitle, UINT nID, CFontSet* pFonts, CRuntimeClass* pFrameClass) {
  m_pFonts = pFonts;
  if (!pFrame || !CDialogBar::Create(pFrame, kTemplate, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC, nID))
    return FALSE;
  SetWindowText(CStrUtil::LoadResourceString(nIDTitle));
  // Zero names no side to dock to, so the bar only floats.
  EnableDocking(0);
  // FloatControlBar reads the frame class from pFrame, so the class has to be swapped in before
  // the call.
  CRuntimeClass* pOldClass = pFrame->m_pFloatingFrameClass;
  pFrame->m_pFloatingFrameClass = pFrameClass ? pFrameClass : RUNTIME_CLASS(CInspectFrame);
  pFrame->FloatControlBar(this, CPoint(kParked, kParked), CBRS_ALIGN_TOP);
  // The frame's other bars float in its own class.
  if (pFrameClass) pFrame->m_pFloatingFrameClass = pOldClass;
  SetBarStyle(GetBarStyle() | CBRS_FLYBY);
  if (!m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollId)) return FALSE;
  ModifyStyleEx(0, WS_EX_TRANSPARENT);
  if (CWnd* pMini = GetParent(); pMini && pMini->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
    pMini->ShowWindow(SW_HIDE);
    // Hidden by now, the frame can leave the parking position without being seen.
    pMini->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(SW_HIDE);
  return TRUE;
}

// Lists the possible grids from one column upwards, filled column by column. Seven lines give 1x7,
// 2x4, 3x3, 4x2 and 7x1 (columns by rows); five and six columns would still need two rows and are
// skipped. Rows fall from entry to entry, so heights fall too, and CalcDynamicLayout depends on
// that order. The result is empty when there are no lines or no grid fits the screen.
std::vector<CInspectBar::Layout> CInspectBar::BuildLayouts(const std::vector<InspectLine>& lines,
                                                            const std::function<int(const CString&)>& textWidth,
                                                            int nLineHeight, CSize screen) {
  std::vector<Layout> out;
  const int n = static_cast<int>(lines.size());
  const int gap = nLineHeight;
  std::vector<int> label(n), value(n);
  for (int i = 0; i < n; i++) {
    label[i] = textWidth(lines[i].strLabel);
    value[i] = textWidth(ValueAndMark(lines[i])) + kPadding;
  }
  int lastRows = -1;
  for (int c = 1; c <= n; c++) {
    // Rounds up so that the last lines get a row: 7 lines in 3 columns give (7 + 2) / 3 = 3 rows.
    const int r = (n + c - 1) / c;
    if (r == lastRows) continue;
    Layout l;
    l.rows = r;
    l.cols = c;
    // The paddings are two per column plus three for the borders; DoPaint steps across with the
    // same two per column, so the two sums must change together.
    l.cx = (2 * c + 3) * kPadding;
    for (int j = 0; j < c; j++) {
      int wl = 0, wv = 0;
      // The last column may be short, hence the cap at n.
      for (int k = j * r; k < std::min(n, j * r + r); k++) {
        wl = std::max(wl, label[k]);
        wv = std::max(wv, value[k]);
      }
      l.widths.emplace_back(wl, wv);
      l.cx += wv + gap + wl;
    }
    // One padding per row plus four for top and bottom; DoPaint starts row r at r line heights and
    // r + 2 paddings.
    l.cy = r * nLineHeight + (r + 4) * kPadding;
    if (l.cy <= screen.cy - 50 && l.cx <= screen.cx) {
      out.push_back(std::move(l));
      // Set only for a grid that was kept, so the duplicate test compares with the last accepted
      // row count.
      lastRows = r;
    }
  }
  return out;
}

// The size comes from m_nFontSize if set, then from the font set, then from the fallback. If the
// font manager yields no font, the window's own font is used.
CFont* CInspectBar::TextFont() {
  CFontMgr2* pMgr = GetFontMgr2();
  CFontRef* pRef = nullptr;
  const int nSize = m_nFontSize > 0 ? m_nFontSize : (m_pFonts ? m_pFonts->GetFontSize() : kFallbackFontSize);
  if (pMgr && pMgr->GetTextFontRef(nSize > 0 ? nSize : kFallbackFontSize, &pRef) && pRef) return pRef->GetFont();
  return GetFont();
}

// Measures m_lines with the current font and applies the first grid, the one with the fewest
// columns. m_lines must be set beforehand.
void CInspectBar::Rebuild() {
  CClientDC dc(this);
  const auto build = [&] {
    // TextFont is asked again on each build, so the second pass picks up the fallback size.
    CFont* pOld = dc.SelectObject(TextFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    m_nLineHeight = tm.tmHeight;
    const CSize screen(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    m_layouts = BuildLayouts(m_lines, [&dc](const CString& s) { return int(dc.GetTextExtent(s).cx); }, m_nLineHeight,
                             screen);
    dc.SelectObject(pOld);
  };
  build();
  if (m_layouts.empty() && m_bFallback && !m_lines.empty()) {
    m_nFontSize = kFallbackFontSize;  // and stays there
    build();
  }
  // -1 makes DoPaint stop after the background and WiderThanShown report true.
  m_nLayout = m_layouts.empty() ? -1 : 0;
  m_size = m_nLayout < 0 ? CSize(0, 0) : CSize(m_layouts[0].cx, m_layouts[0].cy);
  // The layouts size the bar: no scrolling once the first is applied.
  if (m_nLayout >= 0 && m_scroll.m_hWnd && (m_scroll.GetStyle() & WS_VISIBLE)) m_scroll.ShowWindow(SW_HIDE);
}

CSize CInspectBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (m_layouts.empty()) return m_size;
  // A request for the most recent size keeps the layout already chosen.
  if (dwMode & LM_MRUWIDTH) {
    if (m_scroll.m_hWnd) m_scroll.ShowWindow(SW_HIDE);
    return m_size;
  }
  int pick = -1;
  const int n = static_cast<int>(m_layouts.size());
  if (dwMode & LM_LENGTHY) {
    // The tallest that fits the height, else the shortest.
    for (int i = 0; i < n; i++)
      if (m_layouts[i].cy <= nLength && (pick < 0 || m_layouts[i].cy > m_layouts[pick].cy)) pick = i;
    // Heights fall along the list, so the last entry is the shortest.
    if (pick < 0) pick = n - 1;
  } else {
    // The widest that fits the width, else the first.
    for (int i = 0; i < n; i++)
      if (m_layouts[i].cx <= nLength && (pick < 0 || m_layouts[i].cx > m_layouts[pick].cx)) pick = i;
    if (pick < 0) pick = 0;
  }
  m_nLayout = pick;
  m_size = CSize(m_layouts[pick].cx, m_layouts[pick].cy);
  // Makes the next DoPaint ask for one more full pass after the layout change.
  m_bRepaint = true;
  return m_size;
}

// Tries spots clear of the chart first, beside it for a tall frame and above or below it for a
// wide one. Next come the chart's inner corners that don't cover the anchor's x, then the main
// window's corners, first with that rule and then without. If nothing fits, the main window's top
// left is returned untested. For a chart at (500,100)-(900,500) and a 200 by 300 window, passed in
// as 184 by 300, the first candidate is (300,100), which only touches the chart and so passes if
// the monitor contains it.
CPoint CInspectBar::PlaceNear(CSize frame, const CRect& rcChart, const CRect& rcMain, const CRect& rcMonitor,
                              int nAnchorX) {
  // PlaceNearChart takes 16 off the window width before the call, so w is the full width again.
  const int w = frame.cx + 16, h = frame.cy;
  const auto fits = [&](CPoint p, const CRect* pAvoid, bool anchor) {
    const CRect rc(p, CSize(w, h));
    CRect cut;
    if (p.x < 0 || p.y < 0) return false;
    // The overlap equals rc only when the whole frame lies on the monitor.
    if (cut.IntersectRect(rc, rcMonitor), cut != rc) return false;
    if (pAvoid && cut.IntersectRect(rc, *pAvoid)) return false;
    if (anchor && nAnchorX >= rc.left && nAnchorX < rc.right) return false;
    return true;
  };
  const std::array<CPoint, 4> beside{CPoint(rcChart.left - w, rcChart.top), CPoint(rcChart.left - w, rcChart.bottom - h),
                                     CPoint(rcChart.right, rcChart.top), CPoint(rcChart.right, rcChart.bottom - h)};
  const std::array<CPoint, 4> over{CPoint(rcChart.left, rcChart.top - h), CPoint(rcChart.right - w, rcChart.top - h),
                                   CPoint(rcChart.left, rcChart.bottom), CPoint(rcChart.right - w, rcChart.bottom)};
  const bool tall = h > w;
  for (const auto* set : {tall ? &beside : &over, tall ? &over : &beside})
    for (CPoint p : *set)
      if (fits(p, &rcChart, false)) return p;
  const auto corners = [w, h](const CRect& r) {
    return std::array<CPoint, 4>{CPoint(r.left, r.top), CPoint(r.right - w, r.top), CPoint(r.left, r.bottom - h),
                                 CPoint(r.right - w, r.bottom - h)};
  };
  for (CPoint p : corners(rcChart))
    if (fits(p, nullptr, true)) return p;
  for (bool anchor : {true, false})
    for (CPoint p : corners(rcMain))
      if (fits(p, nullptr, anchor)) return p;
  return rcMain.TopLeft();
}

void CInspectBar::PlaceNearChart(CPoint ptAnchor) {
  CWnd* pMini = GetParent();
  CWnd* pMain = GetOwner();
  // The stored handle is tested before m_pChart is used, so a chart whose window is gone ends the
  // placement.
  if (!pMini || !m_pChart || !::IsWindow(m_hChart)) return;
  CRect rcFrame, rcChart, rcMain;
  pMini->GetWindowRect(&rcFrame);
  m_pChart->GetWindowRect(&rcChart);
  if (pMain && pMain->m_hWnd) pMain->GetWindowRect(&rcMain);
  else rcMain = rcChart;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  // The main window's rectangle stands in if the monitor query fails.
  CRect rcMonitor = rcMain;
  if (::GetMonitorInfoA(::MonitorFromRect(&rcMain, MONITOR_DEFAULTTONEAREST), &mi)) rcMonitor = mi.rcMonitor;
  const CPoint at = PlaceNear(CSize(rcFrame.Width() - 16, rcFrame.Height()), rcChart, rcMain, rcMonitor, ptAnchor.x);
  pMini->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Tests new lines against the column widths of the layout now shown. It also returns true when
// there is no layout or when the lines need more columns than it has.
bool CInspectBar::WiderThanShown(const std::vector<InspectLine>& lines) {
  if (m_nLayout < 0) return true;
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(TextFont());
  const Layout& l = m_layouts[m_nLayout];
  bool wider = false;
  for (size_t k = 0; k < lines.size() && !wider; k++) {
    const size_t col = l.rows > 0 ? k / static_cast<size_t>(l.rows) : 0;
    if (col >= l.widths.size()) return dc.SelectObject(pOld), true;
    wider = dc.GetTextExtent(lines[k].strLabel).cx > l.widths[col].first ||
            dc.GetTextExtent(ValueAndMark(lines[k])).cx + kPadding > l.widths[col].second;
  }
  dc.SelectObject(pOld);
  return wider;
}

void CInspectBar::ShowValues(CToolPaneBase* pChart, const CChartPoint& pt, int nToolValue, int nArea, int nCount,
                             const InspectLine* pLines, BOOL bFollow, BOOL bShow) {
  CWnd* pMini = GetParent();
  if (!m_hWnd || !pMini) return;
  // A null pointer or a count of zero or less gives an empty list.
  std::vector<InspectLine> lines(pLines, pLines + (pLines && nCount > 0 ? nCount : 0));
  // INT_MIN stays when the point can't be mapped to the screen, and then both extent tests below
  // fail.
  CPoint anchor(INT_MIN, INT_MIN);
  if (pChart && pChart->m_hWnd) {
    CChartPoint p = pt;
    POINT sp{INT_MIN, INT_MIN};
    if (pChart->ChartToScreen(nArea, &p, &sp)) anchor = sp;
  }
  CRect rcFrame;
  // Taken before the frame is parked, since this is the position it returns to when it isn't
  // placed anew.
  pMini->GetWindowRect(&rcFrame);
  const bool wasShown = pMini->IsWindowVisible() != FALSE;
  const bool inExtent = anchor.x >= rcFrame.left && anchor.x < rcFrame.right;
  // Allows 8 pixels of slack on each side: for a frame from 400 to 600, an anchor at 605 is in the
  // frame but not in its extent.
  const bool inFrame = anchor.x >= rcFrame.left - 8 && anchor.x < rcFrame.right + 8;
  // This and the next test compare with the old lines and chart, so both must run before the
  // members are overwritten.
  const bool wider = WiderThanShown(lines);
  const bool fresh = pChart != m_pChart || static_cast<int>(lines.size()) != static_cast<int>(m_lines.size()) ||
                     nToolValue != m_nToolValue;
  // A hidden frame comes back only for another chart, line count or tool value; new text alone
  // leaves it hidden.
  if (!fresh && !wasShown) return;
  m_lines = std::move(lines);
  m_point = pt;
  m_nToolValue = nToolValue;
  m_pChart = pChart;
  m_hChart = pChart ? pChart->m_hWnd : nullptr;
  const UINT show = bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  bool place = false;
  if (fresh || wider) {
    // Needs the new m_lines and sets m_size, from which the window size is worked out next.
    Rebuild();
    CRect win(0, 0, m_size.cx, m_size.cy);
    ::AdjustWindowRectEx(&win, pMini->GetStyle(), FALSE, pMini->GetExStyle());
    pMini->SetWindowPos(nullptr, kParked, kParked, win.Width(), win.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CRect rcChart;
    if (pChart) pChart->GetWindowRect(&rcChart);
    CRect cut;
    const bool outside = pChart && (cut.IntersectRect(rcFrame, rcChart), cut != rcFrame);
    // New lines: placed again when hidden, wider, partly off the chart, or the anchor left the frame's extent.
    place = fresh ? (!wasShown || wider || outside || !inExtent) : inFrame;
  } else {
    // With the size unchanged, the frame moves only if following is on and the anchor has come
    // within its reach.
    place = bFollow && inFrame;
  }
  if (place) PlaceNearChart(anchor);
  else pMini->SetWindowPos(nullptr, rcFrame.left, rcFrame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Visibility changes only after the move, so a hidden frame doesn't appear at its parking
  // position.
  pMini->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER | show);
  if (fresh || wider)
    pMini->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);  // shown from its park
  else
    InvalidateRect(CRect(CPoint(2 * kPadding, 2 * kPadding), m_size - CSize(4 * kPadding, 4 * kPadding)), FALSE);
  UpdateWindow();
}

void CInspectBar::DoPaint(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
  if (m_lines.empty() || m_nLayout < 0) return;
  if (m_bRepaint) {
    // Cleared before invalidating, so the extra pass happens once instead of repeating on every
    // paint.
    m_bRepaint = false;
    Invalidate(FALSE);
  }
  const Layout& l = m_layouts[m_nLayout];
  CFont* pOld = pDC->SelectObject(TextFont());
  const COLORREF back = Scheme(this, 20, RGB(0, 0, 0));
  const int gap = m_nLineHeight, half = pDC->GetTextExtent("9").cx / 2;
  int colX = 0;
  for (int j = 0; j < l.cols && j < static_cast<int>(l.widths.size()); j++) {
    const auto [wl, wv] = l.widths[j];
    const int x0 = colX + 2 * kPadding;
    for (int r = 0; r < l.rows; r++) {
      const int k = j * l.rows + r;
      const int y = r * m_nLineHeight + (r + 2) * kPadding;
      const CRect rcLabel(x0 - kPadding / 2, y - kPadding / 2, x0 + wl + gap / 2, y + m_nLineHeight + kPadding);
      // The value cell starts where the label cell ends. The extra 1 covers rounding: with a
      // padding of 5, 3 * 5 / 2 is 7 but the next label starts at 10 - 5 / 2 = 8.
      const CRect rcValue(x0 + gap / 2 + wl, y - kPadding / 2, x0 + wl + wv + 3 * kPadding / 2 + gap + 1,
                          y + m_nLineHeight + kPadding);
      // Blank cells fill out a short last column: 7 lines in a 3 by 3 grid leave cells 7 and 8.
      if (k >= static_cast<int>(m_lines.size())) {
        pDC->FillSolidRect(rcLabel, back);
        pDC->FillSolidRect(rcValue, back);
        continue;
      }
      const InspectLine& line = m_lines[k];
      pDC->SetBkColor(back);
      pDC->SetTextColor(line.clr);
      pDC->ExtTextOut(x0, y, ETO_OPAQUE, rcLabel, line.strLabel, nullptr);
      pDC->ExtTextOut(x0 + gap + wl, y, ETO_OPAQUE, rcValue, line.strValue, nullptr);
      const CSize value = pDC->GetTextExtent(line.strValue), mark = pDC->GetTextExtent(line.strMark);
      // Drawn after the value, whose opaque fill would otherwise cover it.
      DrawInspectMark(pDC, GetColorScheme(this), line.strMark, x0 + gap + wl + value.cx + half, y, mark.cx, m_nLineHeight);
    }
    colX += wl + 2 * kPadding + gap + wv;
  }
  // The edge comes last so that the cell fills can't paint over it.
  CRect edge = rc;
  edge.DeflateRect(kPadding, kPadding);
  ::DrawEdge(pDC->GetSafeHdc(), &edge, EDGE_SUNKEN, BF_RECT);
  pDC->SelectObject(pOld);
}

LRESULT CInspectBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      CClientDC dc(this);
      CRect rc;
      GetClientRect(&rc);
      dc.FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
      break;
    }
    case WM_WINDOWPOSCHANGED:
      // Clearing the chart and lines here makes the next ShowValues call with a chart count as
      // fresh. The frame is hidden too, so no empty frame stays behind.
      if (lParam && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)) {
        m_lines.clear();
        m_pChart = nullptr;
        m_hChart = nullptr;
        m_point = CChartPoint();
        m_nToolValue = 8;
        if (CWnd* pMini = GetParent(); pMini && pMini->IsWindowVisible()) pMini->ShowWindow(SW_HIDE);
      }
      break;
    case kActiveToolChangedMsg:
      // Hiding the bar leads to the WM_WINDOWPOSCHANGED branch above, which resets the state and
      // hides the frame.
      if (reinterpret_cast<HWND>(lParam) != m_hChart) ShowWindow(SW_HIDE);
      return 0;
    case kRepaintMsg:
      Invalidate(FALSE);
      return 0;
    default: break;
  }
  return CDialogBar::WindowProc(message, wParam, lParam);
}

LRESULT CInspectFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) {
    // The borders move the frame; only the corners size it.
    const LRESULT hit = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
    return hit == HTLEFT || hit == HTRIGHT || hit == HTTOP || hit == HTBOTTOM ? HTCAPTION : hit;
  }
  if (message == WM_CLOSE) {
    if (auto& fn = GetInspectorToolHooks().fnInspectorClosed) fn(GetOwner());
    // The frame is hidden and the message ends here, because default handling of WM_CLOSE would
    // destroy the window that ShowValues uses again.
    ShowWindow(SW_HIDE);
    return 0;
  }
  return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
}
