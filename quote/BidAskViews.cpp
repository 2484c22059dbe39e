/*
 * Draws the two views of the pane, a line chart and a table, plus the split window that holds
 * them. The pane owns the rows and settings; the views look it up through their parent windows and
 * read from it. A notification reaches the split window, which lets the table adjust its scroll
 * position and the chart rebuild its series and axis range before it invalidates them. Painting
 * then works from that cached state, and the chart's tool methods at the end reuse the rectangles
 * left by the last DrawChart, so they need a plot drawn first.
 */
#include "BidAskViews.h"

#include <algorithm>
#include <cmath>

#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "ColorScheme.h"
#include "DrawFunc.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "panes/tools/InspectorTool.h"
#include "panes/tools/FigureShapes.h"
#include "panes/tools/ToolFigureDraw.h"
#include "ToolDrawAttr.h"
#include "OffscreenDC.h"
#include "PaneRecord.h"
#include "QuotePaneWnd.h"
#include "ZephAppBase.h"
#include "ToolMgr.h"
#include "pageview/PageView.h"

// The chart and the table need DYNCREATE because the pane hands them out as runtime classes to be
// created by the splitter. ShowPane and InsertPane also tell the halves apart with IsKindOf, which
// reads the same class data.
IMPLEMENT_DYNAMIC(CBidAskChildWnd, CWnd)
IMPLEMENT_DYNCREATE(CBidAskChart, CBidAskChildWnd)
IMPLEMENT_DYNCREATE(CBidAskQuoteTable, CWnd)
IMPLEMENT_DYNCREATE(CBidAskSplitWnd, CPaneSplitWnd)

namespace {

// The marker for a cell without a value. It has to be tested before a cell takes part in a
// subtraction or a scaling, as Shown does, or the marker itself would be treated as a quantity.
constexpr int kNone = CBidAskPaneWnd::kNoValue;
// A chart id leads to both its tab text and its type: the string is 42030 + id and the type is id
// + 1. Id 3, for example, gives string 42033 and type 4.
constexpr UINT kTabNames = 42030;  // + chart id

// The colour comes from the window's scheme when the hook is set and returns one. Otherwise the
// switch supplies a fixed palette, with separate colours for the background, the plot and the
// three line pens, and light grey for other numbers, so drawing code needs no test for a missing
// scheme.
COLORREF SchemeColor(const CWnd* pWnd, int n) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(const_cast<CWnd*>(pWnd)) : nullptr;
  if (p) return p->GetColor(n);
  switch (n) {
    case 20: return RGB(0, 0, 0);
    case 28: return RGB(255, 64, 64);
    case 29: return RGB(0, 192, 0);
    case 78: return RGB(255, 255, 0);
    case 41: return RGB(0, 0, 48);
    default: return RGB(192, 192, 192);
  }
}

// Style 0 stands in when there is no hook or no scheme.
int StyleOf(const CWnd* pWnd) {
  const auto& fn = GetDrawHelperHooks().fnColorScheme;
  CColorScheme* p = fn ? fn(const_cast<CWnd*>(pWnd)) : nullptr;
  return p ? p->GetStyle() : 0;
}

// Font heights can be negative, hence the absolute value. The result is at least 1 because
// DrawChart divides by it, and a missing font counts as 12 so the layout still gets a usable line
// height.
int FontHeight(CFontRef* p) { return p ? std::max(std::abs(p->GetHeight()), 1) : 12; }

// One surface serves every table window. That works because CBidAskQuoteTable::OnPaint redraws the
// whole client before it copies, so nothing has to survive between paints. The chart draws on top
// of its previous picture and therefore uses its own m_surface instead.
COffscreenDC& TableSurface() {
  static COffscreenDC s;
  return s;
}

bool IsFraction(double v) { return v != std::trunc(v); }

// The page view's mode cursor (while it links panes, say) over either half.
BOOL SetPageModeCursor(const CWnd* pView) {
  // TRUE is returned just when a cursor was really set, which needs a pane, a page view in a mode
  // and a non-null handle. The callers fall back to their own cursor handling on FALSE.
  CBidAskPaneWnd* pPane = BidAskPaneOf(pView);
  HCURSOR hCursor = nullptr;
  if (!pPane || !pPane->GetPageView() || !pPane->GetPageView()->GetModeCursor(&hCursor) || !hCursor) return FALSE;
  ::SetCursor(hCursor);
  return TRUE;
}

}  // namespace

// Climbs two levels, from view to split window to pane. FromHandlePermanent finds just windows
// that already have a permanent MFC object, and the cast rejects other classes, so the result is
// null for a view without a window or under a different parent. Callers have to test it.
CBidAskPaneWnd* BidAskPaneOf(const CWnd* pView) {
  if (!pView || !pView->m_hWnd) return nullptr;
  HWND hSplit = ::GetParent(pView->m_hWnd);
  HWND hPane = hSplit ? ::GetParent(hSplit) : nullptr;
  return hPane ? dynamic_cast<CBidAskPaneWnd*>(CWnd::FromHandlePermanent(hPane)) : nullptr;
}

// ======================================================================
// The chart

BEGIN_MESSAGE_MAP(CBidAskChart, CBidAskChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CBidAskChart::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  return SetPageModeCursor(this) || CBidAskChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Null whenever the pane cannot be found, so the methods below test it before using a setting.
CBidAskModeData* CBidAskChart::Settings() const {
  CBidAskPaneWnd* p = BidAskPaneOf(this);
  return p ? p->GetSettings() : nullptr;
}

COLORREF CBidAskChart::Color(int n) const { return SchemeColor(this, n); }

BOOL CBidAskChart::PreCreateWindow(CREATESTRUCT& cs) {
  // The tab strip is a child window at the bottom of the chart; clipping children keeps the
  // chart's painting from running over it.
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
  return CBidAskChildWnd::PreCreateWindow(cs);
}

// The tab strip is created with an empty rectangle and gets its place later, from OnSize through
// PlaceTabs. A missing pane or missing settings does not fail the creation; it leaves the font and
// the rotation timer unset.
int CBidAskChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBidAskChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabID)) return -1;
  RebuildTabs();
  m_tabs.SetColorScheme(StyleOf(this), 20);
  CBidAskModeData* p = Settings();
  if (!p) return 0;
  if (CFontRef* pFont = p->GetFont(0)) m_tabs.SetTabFont(pFont->GetFont(), FALSE);
  // The timer starts even when rotation is off, because OnTimer tests the setting on every tick.
  // The period is at least one second: a cycle time of 5 gives 5000 ms, and 0 gives 1000 ms rather
  // than a zero interval.
  SetTimer(kRotateTimer, static_cast<UINT>(std::max(p->GetCycleTime(), 1)) * 1000, nullptr);
  m_tabs.SetRotating(p->GetRotate());
  return 0;
}

// The height DrawChart reserves below the hour labels. It drops to 0 when the tabs are switched
// off or the main frame is in display mode 2, so the plot takes over that room.
int CBidAskChart::TabHeight() const {
  CBidAskModeData* p = Settings();
  return p && p->GetShowTab() && !IsMainFrameDisplayMode2(const_cast<CBidAskChart*>(this)) ? kTabHeight : 0;
}

void CBidAskChart::PlaceTabs() {
  if (!m_tabs.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CBidAskModeData* p = Settings();
  // The strip is shown just when the client is higher than the strip itself; otherwise it is
  // hidden and shrunk to nothing, so a very low pane is not covered by tabs.
  if (p && p->GetShowChart() && TabHeight() && kTabHeight < rc.Height()) {
    m_tabs.SetWindowPos(nullptr, 0, rc.Height() - kTabHeight, rc.Width(), kTabHeight, SWP_NOZORDER);
    m_tabs.ShowWindow(SW_SHOW);
  } else {
    m_tabs.ShowWindow(SW_HIDE);
    m_tabs.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER);
  }
}

void CBidAskChart::OnSize(UINT nType, int cx, int cy) {
  CBidAskChildWnd::OnSize(nType, cx, cy);
  // A minimized or zero-sized window has no room to lay out, so the tabs keep their last place
  // until a real size arrives.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  PlaceTabs();
}

void CBidAskChart::ShowTabStrip(BOOL bShow) {
  if (!m_tabs.m_hWnd) return;
  if (bShow) {
    CRect rc;
    GetClientRect(&rc);
    m_tabs.SetWindowPos(nullptr, 0, rc.Height() - kTabHeight, rc.Width(), kTabHeight, SWP_NOZORDER);
    m_tabs.ShowWindow(SW_SHOW);
  } else {
    m_tabs.ShowWindow(SW_HIDE);
    m_tabs.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER);
  }
}

// Tabs are inserted in the order of the effective id list, and that order matters:
// OnTypeTabChanged uses the selected tab's position as an index into the same list. After a change
// of the list the tabs have to be filled again.
void CBidAskChart::FillTabs() {
  CBidAskModeData* p = Settings();
  if (!p || !m_tabs.m_hWnd) return;
  m_tabs.DeleteAllItems();
  const CUIntArray& ids = p->GetEffectiveChartIDs();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    CString s;
    s.LoadString(kTabNames + ids[i]);
    m_tabs.InsertItem(-1, s);
  }
}

// Finds the tab whose id + 1 equals the current type. With ids 0, 3, 6 and type 4 the answer is 1.
// A type that is not in the list gives 0, so stepping to the next type from there leads to the
// second entry.
int CBidAskChart::GetSelectedTab() const {
  CBidAskModeData* p = Settings();
  if (!p) return 0;
  const CUIntArray& ids = p->GetEffectiveChartIDs();
  for (INT_PTR i = 0; i < ids.GetSize(); i++)
    if (static_cast<int>(ids[i]) + 1 == p->GetType()) return static_cast<int>(i);
  return 0;
}

void CBidAskChart::SyncTabSelection() {
  if (!Settings() || !m_tabs.m_hWnd) return;
  const int s = GetSelectedTab();
  // The index is checked against the tabs present, since the id list may have grown before the
  // strip was refilled. An unchanged selection is left alone.
  if (s < m_tabs.GetItemCount() && m_tabs.GetCurSel() != s) m_tabs.SetCurSel(s, FALSE);
}

void CBidAskChart::RebuildTabs() {
  FillTabs();
  SyncTabSelection();
}

// Unlike rotation and the next and previous steps, a tab chosen by the user marks the document as
// modified.
void CBidAskChart::OnTypeTabChanged() {
  CBidAskModeData* p = Settings();
  if (!p) return;
  const CUIntArray& ids = p->GetEffectiveChartIDs();
  const int s = m_tabs.GetCurSel();
  if (s < 0 || s >= ids.GetSize()) return;
  // The inspected value belongs to the old type's series, so it is cleared before the type changes
  // and read again at the end through RefreshInspector.
  SetInspectValue(0, 0, 0, 0, 0);
  p->SetType(static_cast<int>(ids[s]) + 1);
  RecalcData();
  // Invalidating the whole client makes the next update rectangle start at (0, 0), which OnPaint
  // takes as the order to redraw the whole picture. A smaller rectangle would leave the former
  // type's lines standing outside the band.
  Invalidate();
  if (CBidAskPaneWnd* pPane = BidAskPaneOf(this)) {
    pPane->Invalidate();
    pPane->SetDocModified(1, TRUE, 0);
  }
  RefreshInspector(1, 0);
}

BOOL CBidAskChart::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kTabID) {
    if (HIWORD(wParam) == CZephTabCtrl::TCN_ZEPH_SELCHANGE) {
      OnTypeTabChanged();
      return TRUE;
    }
    if (HIWORD(wParam) == CZephTabCtrl::TCN_ZEPH_ROTATE) {
      if (CBidAskModeData* p = Settings()) {
        // Flips the setting and shows the new state on the strip. The timer is left as it is,
        // because OnTimer reads the setting itself.
        p->SetRotate(p->GetRotate() ? 0 : 1);
        m_tabs.SetRotating(p->GetRotate());
      }
      return TRUE;
    }
  }
  return CBidAskChildWnd::OnCommand(wParam, lParam);
}

void CBidAskChart::OnTimer(UINT_PTR nIDEvent) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  // A rotation step waits while the pane's menu or sheet is open.
  if (nIDEvent == kRotateTimer && pPane && p && p->GetRotate() && !pPane->IsModalOpen()) {
    const CUIntArray& ids = p->GetEffectiveChartIDs();
    // The modulo below needs a non-empty list. With three ids and the last tab selected, (2 + 1) %
    // 3 returns to the first.
    if (ids.GetSize()) {
      p->SetType(static_cast<int>(ids[(GetSelectedTab() + 1) % ids.GetSize()]) + 1);
      pPane->Invalidate();
      SyncTabSelection();
      RecalcData();
      Invalidate();
    }
  }
  CBidAskChildWnd::OnTimer(nIDEvent);
}

void CBidAskChart::ApplyRotate() {
  CBidAskModeData* p = Settings();
  if (!p) return;
  m_tabs.SetRotating(p->GetRotate());
  // Setting a timer with an id already in use replaces it, so a new cycle time takes effect and
  // the wait starts again. When rotation is off the old timer keeps running and its ticks are
  // ignored.
  if (p->GetRotate()) SetTimer(kRotateTimer, static_cast<UINT>(std::max(p->GetCycleTime(), 1)) * 1000, nullptr);
}

void CBidAskChart::ApplyColorScheme() {
  if (m_tabs.m_hWnd) {
    m_tabs.SetColorScheme(StyleOf(this), 20);
    m_tabs.Invalidate();
  }
  InvalidateInspectorBar();
  Invalidate();
}

void CBidAskChart::ApplyFont() {
  if (CBidAskModeData* p = Settings())
    if (CFontRef* pFont = p->GetFont(0)) m_tabs.SetTabFont(pFont->GetFont(), TRUE);
  Invalidate();
}

void CBidAskChart::SelectNextType() {
  CBidAskModeData* p = Settings();
  if (!p) return;
  const CUIntArray& ids = p->GetEffectiveChartIDs();
  const INT_PTR n = ids.GetSize();
  if (!n) return;
  p->SetType(static_cast<int>(ids[(GetSelectedTab() + 1) % n]) + 1);
  SyncTabSelection();
  RecalcData();
  Invalidate();
}

void CBidAskChart::SelectPrevType() {
  CBidAskModeData* p = Settings();
  if (!p) return;
  const CUIntArray& ids = p->GetEffectiveChartIDs();
  const INT_PTR n = ids.GetSize();
  if (!n) return;
  // Adding n before subtracting 1 keeps the index from going negative: with four types and the
  // first selected, (0 + 4 - 1) % 4 gives 3, the last one.
  p->SetType(static_cast<int>(ids[(GetSelectedTab() + n - 1) % n]) + 1);
  SyncTabSelection();
  RecalcData();
  Invalidate();
}

// Rounds the computed range outward to whole numbers that divide evenly into grid intervals. For 0
// to 7.3 the maximum becomes 8.3, its whole part 8 already fits the step of 2, and one more raise
// makes the width 9, a multiple of 3, so the axis runs from 0 to 9.
void CBidAskChart::NormalizeAxisRange(Range& r) {
  double mx = r.dMax, mn = r.dMin;
  // The step is coarser for larger values. For 0 to 120 the base is 5 and the factor 10, so the
  // maximum rises to the next multiple of 50 and the axis ends at 150. Both parts are at least 1,
  // which keeps the modulo below from dividing by zero.
  const double base = mx - mn < 50 ? 2 : mx < 5 ? 1 : mx < 10 ? 2 : 5;
  auto tr = [](double v) { return static_cast<long long>(std::trunc(v)); };
  if (mx <= 3 && mn == 0) {
    mx = 3;
  } else {
    const int factor = mx > 300 ? 20 : mx > 100 ? 10 : 1;
    // Truncation goes toward zero, so a fractional bound is first moved one outward. A minimum of
    // -12.5 becomes -13.5 and cannot be cut back to a value inside the data's range.
    if (IsFraction(mn)) mn -= 1;
    if (IsFraction(mx)) mx += 1;
    if (mx - mn > 10)
      while (tr(mn) % 10 != 0) mn -= 1;
    const long long step = static_cast<long long>(base) * factor;
    while ((tr(mx) - tr(mn)) % step != 0) mx += 1;
    long long n = tr(mx) - tr(mn);
    // DrawChart uses up to three intervals, so the width must divide by 3, or by 30 once it
    // reaches 30. Without this the three-interval grid would fall on fractions.
    const long long unit = n < 30 ? 3 : 30;
    while (n % unit != 0) {
      mx += 1;
      n = tr(mx) - tr(mn);
    }
  }
  r.dMin = static_cast<double>(tr(mn));
  r.dMax = static_cast<double>(tr(mx));
  if (IsFraction(r.dStripMin)) r.dStripMin = static_cast<double>(tr(r.dStripMin - 1));
  if (IsFraction(r.dStripMax)) r.dStripMax = static_cast<double>(tr(r.dStripMax + 1));
  // A strip whose maximum fits on the main axis has no purpose and is switched off. When it stays,
  // its scale must begin above the main one: with a main maximum of 9 and a strip minimum of 0,
  // the strip starts at 10.
  if (r.dStripMax <= r.dMax) r.bStrip = FALSE;
  if (r.dStripMin < r.dMax) r.dStripMin = r.dMax + 1;
}

// Turns rows into three series and the axis range for one chart type. Except for the ratio types 1
// and 4 and for FinloEI.TE, the series stay at 100 times the axis scale: a cell of 123456 in type
// 5 gives a series value of 1234.56 while the range is reduced to 12.3456. Divisor has to follow
// the same rule, since ValueToY uses it to bring the two together.
void CBidAskChart::BuildSeries(int nType, const std::vector<std::vector<int>>& rows, BOOL bFinloEI, std::vector<double> s[3],
                               BOOL visible[3], Range& r) {
  const size_t n = rows.size();
  for (int k = 0; k < 3; k++) {
    visible[k] = TRUE;
    // Rows without a time keep the 0 set here and still occupy an index. Series index and row
    // index therefore stay the same, which drawing and the tools depend on.
    s[k].assign(n, 0.0);
  }
  // Types 7 and 8 fill two series and types 9 and 10 just the third. The unused ones are hidden so
  // their zeros are neither drawn nor counted in the range.
  if (nType == 7 || nType == 8) visible[2] = FALSE;
  if (nType == 9 || nType == 10) visible[0] = visible[1] = FALSE;
  double amax = 0, amin = 0, smax = 0, smin = 0;
  const std::vector<int>* prev = nullptr;
  auto cell = [](const std::vector<int>& row, int c) { return static_cast<double>(row[static_cast<size_t>(c)]); };
  for (size_t i = 0; i < n; i++) {
    const std::vector<int>& row = rows[i];
    if (row[0] <= 0) continue;
    // d(c): the change from the last earlier valid row (type 1: row i - 1), or c itself on the first.
    const std::vector<int>* from = nType == 1 ? (i ? &rows[i - 1] : nullptr) : prev;
    // Turns running totals into the amount of one period. If column 1 holds 500 and then 620, the
    // second row gives 120, while the first row gives its own 500 because there is nothing to
    // subtract.
    auto d = [&](int c) { return from ? cell(row, c) - cell(*from, c) : cell(row, c); };
    auto ratio = [](double a, double b) { return b == 0 ? 0.0 : a / b; };
    double v[3] = {0, 0, 0};
    switch (nType) {
      case 1: v[0] = ratio(d(1), d(5)), v[1] = ratio(d(2), d(6)), v[2] = ratio(d(3), d(7)); break;
      case 2: v[0] = d(1) * 0.01, v[1] = d(2) * 0.01, v[2] = d(3) * 0.01; break;
      case 3: v[0] = d(5) * 0.01, v[1] = d(6) * 0.01, v[2] = d(7) * 0.01; break;
      case 4: v[0] = ratio(cell(row, 1), cell(row, 5)), v[1] = ratio(cell(row, 2), cell(row, 6)), v[2] = ratio(cell(row, 3), cell(row, 7)); break;
      case 5: v[0] = cell(row, 1) * 0.01, v[1] = cell(row, 2) * 0.01, v[2] = cell(row, 3) * 0.01; break;
      case 6: v[0] = cell(row, 5) * 0.01, v[1] = cell(row, 6) * 0.01, v[2] = cell(row, 7) * 0.01; break;
      case 7: v[0] = (d(1) - d(3)) * 0.01, v[1] = (d(2) - d(3)) * 0.01; break;
      case 8: v[0] = (cell(row, 1) - cell(row, 3)) * 0.01, v[1] = (cell(row, 2) - cell(row, 3)) * 0.01; break;
      case 9: v[2] = (d(1) - d(2)) * 0.01; break;
      case 10: v[2] = (cell(row, 1) - cell(row, 2)) * 0.01; break;
      default: break;
    }
    for (int k = 0; k < 3; k++) s[k][i] = v[k];
    prev = &row;
    if (r.bStrip && i == 0) {
      // With a strip, the first row counts toward the strip's range alone. A large opening value
      // then does not flatten the rest of the day on the main axis.
      for (double x : v) smax = std::max(smax, x), smin = std::min(smin, x);
    } else if (i == 0 && !bFinloEI && nType != 5 && nType != 6) {
      // Without a strip the first row sets the minimum and leaves the maximum to later rows. First
      // values of 12, 15 and 10 give a minimum of 10; this is the branch that lets the axis start
      // above 0, since elsewhere the minimum begins at 0 and can just fall.
      amin = std::min(v[0], v[1]);
      if (visible[2] && v[2] < amin) amin = v[2];
      // For types 9 and 10 the first two values are zeros that nobody sees, so the minimum comes
      // from the third series.
      if (!visible[1]) amin = v[2];
    } else {
      for (int k = 0; k < 3; k++)
        if (visible[k]) amax = std::max(amax, v[k]), amin = std::min(amin, v[k]);
    }
  }
  // FinloEI.TE's lines take divisor 1, so its range stays in series units too.
  if (nType != 1 && nType != 4 && !bFinloEI) amax *= 0.01, amin *= 0.01, smax *= 0.01, smin *= 0.01;
  // When the rows after the first add nothing, as with a single row, the main axis takes over the
  // strip's range. NormalizeAxisRange then finds that the strip's maximum fits and turns the strip
  // off.
  if (amax == 0 && amax == amin) amax = smax, amin = smin;
  r.dMax = amax, r.dMin = amin, r.dStripMax = smax, r.dStripMin = smin;
  NormalizeAxisRange(r);
}

// Copies the pane's rows, rebuilds the series and the range, and remembers the last row with a
// time. It does not invalidate anything; the callers decide how much has to be painted.
void CBidAskChart::RecalcData() {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  if (!pPane || !p) return;
  // This flag is an input to BuildSeries and may be cleared again by NormalizeAxisRange, so it
  // must be set afresh from the type before every rebuild.
  m_range.bStrip = UsesStrip(p->GetType()) && pPane->GetKey() != nullptr;
  std::vector<std::vector<int>> rows;
  for (int i = 0; i < pPane->GetRowCount(); i++) {
    std::vector<int> row(CBidAskPaneWnd::kColumns);
    for (int c = 0; c < CBidAskPaneWnd::kColumns; c++) row[static_cast<size_t>(c)] = pPane->GetCellValue(i, c);
    rows.push_back(std::move(row));
  }
  BuildSeries(p->GetType(), rows, p->GetID() == "FinloEI.TE", m_series, m_visible, m_range);
  m_nLastValid = GetLastValidRow();
}

// Walks back from the newest row to one that has a time. The result is -1 for an empty table or
// one without times, and the drawing methods treat that as nothing to draw.
int CBidAskChart::GetLastValidRow() const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  for (int i = pPane ? pPane->GetRowCount() - 1 : -1; i >= 0; i--) {
    const int t = pPane->GetCellValue(i, 0);
    if (t != kNone && t > 0) return i;
  }
  return -1;
}

// Gives the horizontal ends of the part still to be drawn: 1 asks for the row the last drawing
// stopped at, other values for the newest valid row. A lone first point is one pixel wide, because
// both ends would otherwise fall on the same x.
int CBidAskChart::GetDrawnX(int nWhich) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pPane || m_nLastValid < 0) return m_rcMain.left;
  int start = 0, end = 0;
  GetTradingSeconds(start, end);
  const int from =
      CDrawFunc::MapMinuteX(pPane->GetCellValue(std::min(m_nDrawnFrom, m_nLastValid), 0), start, end, m_rcMain.left,
                            m_rcMain.right);
  if (nWhich == 1) return from;
  const BOOL single = m_series[0].size() == 1 && m_series[1].size() == 1 && m_series[2].size() == 1;
  if (m_nLastValid == 0 && single) return from + 1;
  return m_nLastValid < 0 ? from : TimeToX(pPane->GetCellValue(m_nLastValid, 0), m_rcMain);
}

// Rebuilds the series after a live change and reports which part of the client to repaint. The
// rectangle is emptied first, so every early return means there is nothing to invalidate.
void CBidAskChart::UpdateLiveRows(int nKind, RECT* pOut) {
  if (!pOut) return;
  *pOut = CRect(0, 0, 0, 0);
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  if (!pPane || pPane->GetRowCount() == 0) return;
  if (nKind == 6) m_range.dMin = m_range.dMax = 0;
  if (!p) return;
  // The old range must be copied before RecalcData overwrites it. If a bound or the strip changed,
  // the points already drawn have new positions, and the whole client is returned instead of a
  // band.
  const Range old = m_range;
  RecalcData();
  const BOOL same = old.dMin == m_range.dMin && old.dMax == m_range.dMax && old.dStripMin == m_range.dStripMin &&
                    old.dStripMax == m_range.dStripMax && old.bStrip == m_range.bStrip;
  if (nKind == 6 || !same || m_rcMain.IsRectEmpty()) {
    ResetDrawState();
    GetClientRect(pOut);
    return;
  }
  // Only the segment to the newest bucket changed: its band in the main area.
  const int n = pPane->GetRowCount(), w = std::max(p->GetLineWidth(), 1);
  // The band runs from the row before the newest to the newest, widened by the pen. With a line
  // width of 2 and the two rows at x 100 and 104, it covers 98 up to 107. A single row uses itself
  // for both ends.
  const int x1 = std::max(0, TimeToX(pPane->GetCellValue(std::max(n - 2, 0), 0), m_rcMain));
  const int x2 = std::max(0, TimeToX(pPane->GetCellValue(n - 1, 0), m_rcMain));
  *pOut = CRect(std::min(x1, x2) - w, m_rcMain.top, std::max(x1, x2) + w + 1, m_rcMain.bottom);
}

// The factor between series values and axis values. Ratio types and FinloEI.TE store series in
// axis units, the rest at 100 times; a new type has to be given the same treatment here, in
// BuildSeries and in the two drawing methods that compute their own factor.
int CBidAskChart::Divisor() const {
  CBidAskModeData* p = Settings();
  if (!p) return 1;
  const int t = p->GetType();
  if (t == 1 || t == 4 || p->GetID() == "FinloEI.TE") return 1;
  return 100;
}

// The newest point is taken from the third series, cut to a whole number, and dated with the key's
// field 3. The outputs are written just on success, so callers preset them, and the index is the
// last row of the series even if that row has no time.
BOOL CBidAskChart::GetLastPoint(double* pValue, int* pDate, int* pIndex) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CStockKey* pKey = pPane ? pPane->GetKey() : nullptr;
  if (!pKey || m_series[2].empty() || !pValue || !pDate || !pIndex) return FALSE;
  const int date = pKey->GetField(3);
  if (date == static_cast<int>(0x80000000)) return FALSE;
  *pIndex = static_cast<int>(m_series[2].size()) - 1;
  *pValue = static_cast<int>(m_series[2].back());
  *pDate = date;
  return TRUE;
}

void CBidAskChart::InspectLastPoint(int nFlag) {
  double value = 0;
  int date = 0, index = 0;
  // A zero flag means the tool was switched off rather than on, so no value is set.
  if (!nFlag || !GetLastPoint(&value, &date, &index)) return;
  SetInspectValue(1, TRUE, value, date, index);
  RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);
}

void CBidAskChart::SyncInspector() {
  CToolMgr* pTools = GetToolMgr();
  if (!pTools) return;
  // Whether the tool is hosted here is remembered before CancelTool, since the later attach
  // depends on the earlier state. If there is no last point after that, the tool stays cancelled.
  const BOOL hosted = pTools->IsActiveToolHost(this);
  if (hosted) CancelTool();
  double value = 0;
  int date = 0, index = 0;
  if (!hosted || !GetLastPoint(&value, &date, &index)) return;
  AttachActiveTool();
  SetInspectValue(1, FALSE, value, date, index);
  RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);
}

// The trade time packs start and end as hour and minute pairs in one integer. 8451345 splits into
// 08:45 and 13:45, giving 31500 and 49500 seconds. Without a key or a positive value the session
// is 09:00 to 13:30.
void CBidAskChart::GetTradingSeconds(int& nStart, int& nEnd) const {
  nStart = 9 * 3600;
  nEnd = 13 * 3600 + 30 * 60;
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CStockKey* pKey = pPane ? pPane->GetKey() : nullptr;
  const int v = pKey ? pKey->GetTradeTime(0) : 0;
  if (v <= 0) return;
  nStart = ((v / 1000000) * 60 + (v / 10000) % 100) * 60;
  nEnd = (((v % 10000) / 100) * 60 + v % 100) * 60;
  // An end at or before the start becomes one hour after it, so the time scale keeps a positive
  // width.
  if (nEnd <= nStart) nEnd = nStart + 3600;
}

int CBidAskChart::TimeToX(int nSeconds, const CRect& rc) const {
  int start = 0, end = 0;
  GetTradingSeconds(start, end);
  return MapTimeToX(nSeconds, start, end, rc.left, rc.right);
}

// Maps a series value to a pixel; the value is in series units, the bounds in axis units. With a
// rectangle from 20 to 220, a range of 0 to 10 and a divisor of 100, a value of 500 lands on y
// 119. Results beyond the rectangle stop at its edge, and a zero span or a non-finite value goes
// to the bottom line.
int CBidAskChart::ValueToY(double v, const CRect& rc, double dMin, double dMax) const {
  const double span = std::fabs(dMax - dMin);
  if (span == 0 || !std::isfinite(v)) return rc.bottom - 1;
  const double y = std::trunc((rc.bottom - 1) - (v / Divisor() - dMin) * rc.Height() / span);
  if (y >= rc.bottom) return rc.bottom - 1;
  if (y <= rc.top) return rc.top;
  return static_cast<int>(y);
}

// Works out the layout, draws axes, grid and labels, and ends with the series. In whole mode it
// paints everything; otherwise it clears and redraws one vertical band on the kept picture. The
// rectangles it stores are what hit testing and the tools use afterwards, so they match what is on
// screen.
void CBidAskChart::DrawChart(CDC* pDC, const CRect& C) {
  CBidAskModeData* p = Settings();
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!p || !pPane) return;
  CFontRef* f0 = p->GetFont(0);
  CFontRef* f1 = p->GetSmallerFont(1) ? p->GetSmallerFont(1) : p->GetFont(1);
  const int h0 = FontHeight(f0), h1 = FontHeight(f1);
  const int T = TabHeight(), L = h1 * 3 / 2;
  // The interval count comes from a first plot under a title-high margin.
  const CRect first(C.left, h0 / 2 * 3, C.right - 18, C.bottom - T - L);
  // There are up to three intervals, and fewer when the plot is not high enough for one text line
  // in each. With no room for a single one the chart is left undrawn and the redraw flag stays set
  // for the next paint.
  const int intervals = std::min(first.Height() / std::max(h1, 1), 3);
  if (intervals <= 0) {
    m_rcPlot = first;
    return;
  }
  // Half-way grid lines appear from a plot height of 18 text lines on. With a 12 pixel font that
  // is 216 pixels; below this the extra labels would crowd each other.
  const BOOL half = first.Height() / (6 * h1) >= 3;
  // The smaller font has to be selected before the measuring below, because the width of the label
  // margin is taken from text drawn in it. Each later return has to put the old font back.
  CFont* pOld = f1 && f1->GetFont() ? pDC->SelectObject(f1->GetFont()) : nullptr;
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  const int avg = std::max<int>(tm.tmAveCharWidth, 1);
  const BOOL finlo = p->GetID() == "FinloEI.TE";
  const char* fmt = finlo && Divisor() == 1 && p->GetType() != 1 && p->GetType() != 4 ? "%.0f" : "%.1f";
  CString a, b;
  a.Format(fmt, m_range.dMin);
  b.Format(fmt, std::max(m_range.dMax, m_range.dStripMax));
  CString widest = a.GetLength() > b.GetLength() ? a : b;
  // A margin of at least two digits is kept even when both bounds have one.
  if (widest.GetLength() <= 1) widest = "00";
  const int W = pDC->GetTextExtent(widest).cx + 6;
  m_rcPlot.SetRect(C.left + W, h0 / 2, C.right - 18 + 1, C.bottom - T - L);
  if (m_range.bStrip) {
    // The strip takes the top tenth of the plot and the main area the rest: of 300 pixels, 30 go
    // to the strip and 270 to the axis.
    m_rcStrip.SetRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.top + m_rcPlot.Height() / 10);
    m_rcMain.SetRect(m_rcPlot.left, m_rcStrip.bottom, m_rcPlot.right, m_rcPlot.bottom);
  } else {
    m_rcStrip.SetRectEmpty();
    m_rcMain = m_rcPlot;
  }
  // Both sizes are tested before anything is painted, and the font is restored on the way out.
  // DrawSeries is not reached, so the redraw flag survives until the plot has room.
  if (m_rcPlot.Width() < 10 || m_rcPlot.Height() <= 10) {
    if (pOld) pDC->SelectObject(pOld);
    return;
  }
  // On the kept picture only the band from the drawn-from row to the newest changes.
  // It reaches a line's width past the newest row, where the line left its end.
  const BOOL all = m_bRedrawAll;
  const int bandLeft = std::min(GetDrawnX(1), GetDrawnX(0));
  const int bandRight = std::min(std::max(GetDrawnX(1), GetDrawnX(0)) + std::max(p->GetLineWidth(), 1),
                                 static_cast<int>(m_rcPlot.right) - 2);
  if (all) {
    CRect plot = m_rcPlot;
    plot.right += 1;
    pDC->FillSolidRect(&plot, Color(41));
    CDrawFunc::DrawChartBorder(pDC, plot, Color(70), 1);
  } else {
    m_rcBand.SetRect(bandLeft, m_rcPlot.top + 1, bandRight + 1, m_rcPlot.bottom - 1);
    // Clearing the band removes the last segment, whose end may have moved because the newest row
    // is updated in place. Grid, hour lines and series are then drawn again inside it.
    pDC->FillSolidRect(&m_rcBand, Color(41));
  }
  CPen frame(PS_SOLID, 1, Color(70));
  CPen* pOldPen = pDC->SelectObject(&frame);
  // The bounds and hour labels are drawn on every pass, also onto the kept picture. An opaque
  // background replaces the text below instead of drawing over it.
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(Color(20));
  double g = (m_range.dMax - m_range.dMin) / intervals;
  double gmin = m_range.dMin;
  // A zero width would put all grid lines in the same place, so a step of 1 from 0 is used.
  if (g == 0) g = 1, gmin = 0;
  // The finest step decides the label format for the whole axis. From 0 to 9 with three intervals
  // the step is 3 and labels are whole; with half lines it is 1.5, so 3 is written as 3.0 next to
  // 1.5.
  const double labelStep = half ? g / 2 : g;
  auto label = [&](double value, int y) {
    CString s;
    if (IsFraction(labelStep)) s.Format("%.1f", value);
    else s.Format("%d", static_cast<int>(std::trunc(value)));
    CRect rc(m_rcPlot.left - 2 - s.GetLength() * avg - 6, y - h1 / 2, m_rcPlot.left - 2, y - h1 / 2 + h1);
    // A label higher than the client is dropped. One that sticks out at a single side is moved
    // back inside, which is why the text of the top bound may sit lower than its line.
    if (rc.top < C.top && rc.bottom > C.bottom) return;
    if (rc.top < C.top) rc.OffsetRect(0, C.top - rc.top);
    if (rc.bottom > C.bottom) rc.OffsetRect(0, C.bottom - rc.bottom);
    pDC->SetTextColor(Color(21));
    pDC->DrawText(s, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  };
  if (all && m_range.bStrip && m_rcStrip.Height() > h1) {
    label(m_range.dStripMax == 0 ? 10 : m_range.dStripMax, m_rcStrip.top);
    // The break mark: the axis cut where the strip's own scale starts.
    const int top = m_rcStrip.top + m_rcStrip.Height() / 4, bottom = m_rcStrip.top + m_rcStrip.Height() * 3 / 4;
    const int x = m_rcStrip.left, mid = (top + bottom) / 2;
    pDC->FillSolidRect(x, top, 1, bottom - top, Color(20));
    CPen mark(PS_SOLID, std::max(p->GetLineWidth(), 1), Color(21));
    pDC->SelectObject(&mark);
    for (int y : {top, mid - 1, mid + 1, bottom}) {
      pDC->MoveTo(x - 3, y);
      pDC->LineTo(x + 3, y);
    }
    // The local pen is about to be destroyed, and a GDI pen must not be selected into a device
    // context at that moment, so the frame pen goes back first.
    pDC->SelectObject(&frame);
  }
  label(m_range.dMin, m_rcMain.bottom);
  label(m_range.dMax, m_rcMain.top);
  const int d = Divisor();
  auto gridLine = [&](double v) {
    // ValueToY divides by the divisor, while a grid value is already in axis units; multiplying
    // first cancels that out.
    const int y = ValueToY(v * d, m_rcMain, m_range.dMin, m_range.dMax);
    // On the kept picture the line is completed across the band alone. Its label lies outside the
    // band and is still there.
    if (!all) {
      CDrawFunc::DrawArtLine(pDC, bandLeft, y, bandRight, y, 0xAA, Color(73), Color(20));
      return;
    }
    CDrawFunc::DrawArtLine(pDC, m_rcPlot.left + 1, y, m_rcPlot.right - 2, y, 0xAA, Color(73), Color(20));
    label(v, y);
  };
  // With a strip above, the main area's top line is drawn too, as the border between the two.
  // Without one the frame already stands there, so the loop ends one earlier.
  for (int i = 1; i <= (m_range.bStrip ? intervals : intervals - 1); i++) gridLine(gmin + i * g);
  if (half)
    for (int j = 0; j < intervals; j++) gridLine(gmin + (j + 0.5) * g);
  // Hour lines and labels: each line is a whole hour, labelled with it.
  int start = 0, end = 0;
  GetTradingSeconds(start, end);
  CRect prev(0, 0, 0, 0);
  pDC->SetTextColor(Color(74));
  const int w = pDC->GetTextExtent("xx:xx").cx;
  // Hours are counted from whole hours, not from the opening minute. A session from 08:45 to 13:45
  // gives the labels 8:00 to 13:00, and the first of them gets no line because its hour begins
  // before the session.
  for (int k = 0; k <= end / 3600 - start / 3600; k++) {
    const int x = TimeToX(start / 3600 * 3600 + 3600 * k, m_rcPlot);
    if (x > m_rcMain.right) continue;
    // On the kept picture a line outside the band is there already, under the lines.
    if (k > 0 && (all || (x >= m_rcBand.left && x < m_rcBand.right)))
      DrawPatternFill(pDC, x, m_rcPlot.top + 1, x, m_rcPlot.bottom - 1, 0xAA, Color(73), Color(20));
    CString s;
    s.Format("%d:00", k + start / 3600);
    CRect rc(x - w / 2, m_rcPlot.bottom + h1 / 2 - 1, x - w / 2 + w, m_rcPlot.bottom + h1 / 2 - 1 + h1);
    if (rc.left < C.left && rc.right <= C.right) rc.OffsetRect(C.left - rc.left, 0);
    else if (rc.right > C.right && rc.left >= C.left) rc.OffsetRect(C.right - rc.right, 0);
    if (rc.left < C.left || rc.right > C.right) continue;
    CRect hit;
    // A label that would touch the one drawn before it is skipped, so a narrow pane shows fewer
    // hours instead of overlapping text. Skipped labels do not become the new reference.
    if (hit.IntersectRect(&rc, &prev)) continue;
    pDC->DrawText(s, &rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    prev = rc;
  }
  pDC->SelectObject(pOldPen);
  if (pOld) pDC->SelectObject(pOld);
  // The series come last, over the grid, and depend on the rectangles and the band set above.
  DrawSeries(pDC);
}

namespace {
// Shared by DrawSeries and DrawLiveTail, so the tail continues a line in the same colour.
constexpr int kPens[3] = {28, 29, 78};
}

// Draws the visible series from the row where the last drawing stopped, or from the start in whole
// mode. It gives up without touching the drawing state when a series is shorter than the last
// valid row, which happens when rows were added after the last RecalcData.
void CBidAskChart::DrawSeries(CDC* pDC) {
  CBidAskModeData* p = Settings();
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CStockKey* pKey = pPane ? pPane->GetKey() : nullptr;
  if (!p || !pKey || m_nLastValid < 0) return;
  for (const auto& series : m_series)
    if (static_cast<size_t>(m_nLastValid) >= series.size()) return;
  // The first bucket goes to the strip when it towers over the axis.
  const double s = p->GetType() == 1 || p->GetType() == 4 ? 1 : 100;
  // On the kept picture the band is drawn as a whole drawing draws it: with
  // the segments that reach into it from the row before, clipped to it.
  const BOOL band = !m_bRedrawAll;
  // In band mode the line starts one row before the remembered one so that the segment entering
  // the band is complete. Clipping then keeps the part already on the picture from being drawn
  // twice.
  const int from = std::max(std::min(m_nDrawnFrom, m_nLastValid) - (band ? 1 : 0), 0);
  const int saved = band ? pDC->SaveDC() : 0;
  if (band) pDC->IntersectClipRect(&m_rcBand);
  for (int k = 0; k < 3; k++) {
    if (!m_visible[k]) continue;
    CPen pen(PS_SOLID, std::max(p->GetLineWidth(), 1), Color(kPens[k]));
    CPen* pOldPen = pDC->SelectObject(&pen);
    BOOL started = FALSE;
    for (int r = from; r <= m_nLastValid; r++) {
      const int time = pPane->GetCellValue(r, 0);
      if (time <= 0) continue;  // a row without a time holds no bucket
      const double v = m_series[k][static_cast<size_t>(r)];
      const int x = TimeToX(time, m_rcMain);
      if (!started) {
        started = TRUE;
        int y = ValueToY(v, m_rcMain, m_range.dMin, m_range.dMax);
        // Just the first row may sit in the strip, and just when it reaches the main maximum in
        // series units: with a maximum of 9 and a factor of 100 that means 900 or more. The line
        // then runs down from the strip into the main area at the second row.
        if (m_range.bStrip && r == 0 && v >= std::trunc(m_range.dMax) * s)
          y = ValueToY(v, m_rcStrip, m_range.dStripMin, m_range.dStripMax);
        pDC->MoveTo(x, y);
        // Moving the pen paints nothing, so a series of one point gets a one pixel line to be
        // visible.
        if (m_series[k].size() == 1) pDC->LineTo(x + 1, y);
      } else if (time > pPane->GetCellValue(r - 1, 0) || r == pPane->GetRowCount() - 1) {
        pDC->LineTo(x, ValueToY(v, m_rcMain, m_range.dMin, m_range.dMax));
      }
    }
    pDC->SelectObject(pOldPen);
  }
  // The surface's device context is used again by later paints, so the band's clip must be removed
  // here or the next whole drawing would be cut to it.
  if (saved) pDC->RestoreDC(saved);
  // When tick series 33 holds more entries than the rows drawn, OnPaint is asked to add the tail
  // afterwards. With row 40 as the last valid one, 41 rows are drawn and a count of 42 sets the
  // flag.
  if (pKey->GetTickCurrentIndex(33) > m_nLastValid + 1) m_bTailDue = TRUE;
  m_bRedrawAll = FALSE;
  // The next drawing begins one row before the newest, because the newest can still be replaced in
  // place. After drawing up to row 40 it continues from 39, so the segment that may change lies
  // inside the band.
  m_nDrawnFrom = std::max(m_nLastValid - 1, 0);
}

// Extends the lines from the last valid row to the newest one for frequencies 101 and 105. It
// draws straight to the window after painting has ended, so the kept surface does not hold the
// tail and the next copy replaces it.
void CBidAskChart::DrawLiveTail() {
  CBidAskModeData* p = Settings();
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CStockKey* pKey = pPane ? pPane->GetKey() : nullptr;
  const int freq = p ? p->GetFreq() : 0;
  if (!pKey || m_series[0].empty() || (freq != 101 && freq != 105) || m_nLastValid < 0 || m_rcMain.IsRectEmpty())
    return;
  const int n = pPane->GetRowCount(), last = m_nLastValid;
  // The cached series can be shorter than the current table. Without this test the index n - 1
  // below could pass their end.
  for (const auto& series : m_series)
    if (series.size() < static_cast<size_t>(n)) return;
  CDC* pDC = GetDC();
  if (!pDC) return;
  // Clipping to the plot keeps a thick pen off the labels and the margin.
  pDC->IntersectClipRect(&m_rcPlot);
  const double s = p->GetType() == 1 || p->GetType() == 4 ? 1 : 100;
  const int lastTime = pPane->GetCellValue(last, 0), tailTime = pPane->GetCellValue(n - 1, 0);
  for (int k = 0; k < 3; k++) {
    if (!m_visible[k]) continue;
    CPen pen(PS_SOLID, std::max(p->GetLineWidth(), 1), Color(kPens[k]));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const double from = m_series[k][static_cast<size_t>(last)], to = m_series[k][static_cast<size_t>(n - 1)];
    BOOL stop = FALSE;
    if (n - 1 != 0) {
      int y = ValueToY(from, m_rcMain, m_range.dMin, m_range.dMax);
      if (m_range.bStrip && last == 0 && from >= std::trunc(m_range.dMax) * s)
        y = ValueToY(from, m_rcStrip, m_range.dStripMin, m_range.dStripMax);
      const int x = lastTime > 0 ? TimeToX(lastTime, m_rcMain) : m_rcMain.left;
      pDC->MoveTo(x, y);
      if (x >= m_rcMain.left && tailTime > 0) {
        const int x2 = TimeToX(tailTime, m_rcMain);
        pDC->LineTo(freq == 101 ? x2 - 1 : x2, ValueToY(to, m_rcMain, m_range.dMin, m_range.dMax));
      }
      stop = freq == 105 && tailTime <= 0;
    } else {
      const int x = freq == 105 ? m_rcMain.left : TimeToX(pPane->GetCellValue(0, 0), m_rcMain);
      pDC->MoveTo(x, ValueToY(m_series[k][0], m_rcMain, m_range.dMin, m_range.dMax));
    }
    pDC->SelectObject(pOldPen);
    if (stop) break;
  }
  ReleaseDC(pDC);
  // The last valid row is read again after drawing, since DrawSeries will compare its series
  // against it.
  m_nLastValid = GetLastValidRow();
}

// Chooses between whole and band drawing, draws into the chart's own surface, copies it to the
// window and adds figures and tools on top. When no surface can be made, the same steps draw
// directly to the window.
void CBidAskChart::OnPaint() {
  const QuotePaneHooks& perf = GetQuotePaneHooks();
  const BOOL logPerf = perf.fnLogPerformance && perf.fnLogPerformance() && perf.fnPerfCounter;
  const LONGLONG start = logPerf ? perf.fnPerfCounter() : 0;
  BOOL all = FALSE, tail = FALSE;
  {
    // The inner block closes the paint context before DrawLiveTail asks for its own one. Inside
    // the paint, drawing would be limited to the update region.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const CRect update = dc.m_ps.rcPaint;
    CToolMgr* pTools = GetToolMgr();
    // An update starting at the top left corner stands for a full Invalidate, while the band from
    // UpdateLiveRows begins lower, at the main area's top. An active inspector forces a whole
    // drawing as well.
    if ((pTools && pTools->GetActiveToolID() == CInspectorTool::kID) || update.TopLeft() == CPoint(0, 0))
      ResetDrawState();
    // The picture is drawn on where the last paint left it; a surface made
    // anew or a new size holds none.
    const CSize had(m_surface.GetWidth(), m_surface.GetHeight());
    CDC* pSurface = m_surface.GetDC(rc.Width(), rc.Height(), FALSE);
    if (!pSurface || had != CSize(m_surface.GetWidth(), m_surface.GetHeight()) || m_sizePicture != rc.Size())
      ResetDrawState();
    m_sizePicture = rc.Size();
    // Read after the resets above and before DrawChart, because DrawSeries clears the flag; the
    // log text at the end needs the earlier value.
    all = m_bRedrawAll;
    CDC* pDC = pSurface ? pSurface : &dc;
    // A surface is cleared completely, as its old content is void. Without one, just the update
    // rectangle can be painted.
    if (all) pDC->FillSolidRect(pSurface ? rc : update, Color(20));
    m_nLastValid = GetLastValidRow();
    DrawChart(pDC, rc);
    SyncTabSelection();
    if (pSurface) {
      CRect paint = rc;
      if (m_tabs.m_hWnd && m_tabs.IsWindowVisible()) paint.bottom -= kTabHeight;
      paint &= update;
      dc.BitBlt(paint.left, paint.top, paint.Width(), paint.Height(), pSurface, paint.left, paint.top, SRCCOPY);
    }
    // Figures and the active tool over the picture, never in it: they change
    // without the lines changing.
    DrawStoredFigures(&dc);
    if (pTools && !IsToolDrawSuppressed()) pTools->DrawActiveTool(this, &dc, 0);
    // The request is taken over and cleared here, so one drawing leads to at most one tail.
    tail = m_bTailDue;
    m_bTailDue = FALSE;
  }
  if (tail) DrawLiveTail();
  if (logPerf) {
    const double perMs = perf.fnPerfTicksPerMs ? perf.fnPerfTicksPerMs() : 0;
    const int ms = perMs > 0 ? static_cast<int>(static_cast<double>(perf.fnPerfCounter() - start) / perMs) : 0;
    if (all) g_ZephLog(64).Write("BidAskChart OnPaint ReDraw All ([%d]millisecs)!", ms);
    else g_ZephLog(64).Write("BidAskChart OnPaint over elaspse ([%d]millisecs)!", ms);
  }
}

// Runs after DrawChart, since it reads the areas and ranges set there. An area that does not
// exist, such as the strip while it is off, is skipped.
void CBidAskChart::DrawStoredFigures(CDC* pDC) {
  CBidAskModeData* p = Settings();
  if (!p || !PlotUsable()) return;
  // Each area's figures inside it: the main area's under key "1", the strip's under "FIRST".
  for (int area = 0; area < 2; area++) {
    CRect rc;
    double lo = 0, hi = 0;
    CString key;
    if (!GetAreaRange(area, &rc, &lo, &hi) || !GetAreaKeyText(area, key)) continue;
    rc.DeflateRect(0, 0, 1, 1);  // the layer grows its clip by a pixel
    DrawToolFiguresLayer(this, pDC, rc, p->GetFreq(), key, TRUE);
    DrawToolFiguresLayer(this, pDC, rc, p->GetFreq(), key, FALSE);
  }
}

// Prints the chart by drawing it whole through the same DrawChart as the window. The viewport
// offset for the tabs is in device units, hence the factor: a strip at y 300 with a scale of 4 is
// moved to 1200.
void CBidAskChart::PrintTo(CDC* pDC, int nScale) {
  if (!pDC) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, Color(20));
  // DrawChart would otherwise continue from the last window paint and put just a band on the page.
  if (CBidAskPaneWnd* pPane = BidAskPaneOf(this); pPane && pPane->GetKey()) ResetDrawState();
  m_nLastValid = GetLastValidRow();
  DrawChart(pDC, rc);
  // The printer took the drawing state; the kept picture is drawn whole again.
  m_bTailDue = FALSE;
  ResetDrawState();
  CBidAskModeData* p = Settings();
  if (p && p->GetShowTab() && p->GetShowChart() && m_tabs.m_hWnd && m_tabs.IsWindowVisible()) {
    SyncTabSelection();
    CRect rt;
    m_tabs.GetWindowRect(&rt);
    ScreenToClient(&rt);
    const CPoint old = pDC->OffsetViewportOrg(rt.left * nScale, rt.top * nScale);
    m_tabs.Print(pDC);
    pDC->SetViewportOrg(old);
  }
}

// ======================================================================
// The table

BEGIN_MESSAGE_MAP(CBidAskQuoteTable, CChildPaneSplitWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CBidAskQuoteTable::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The mode cursor wins. If there is none the arrow is set before the base class has its turn, so
  // a cursor left over from elsewhere does not stay over the table.
  if (SetPageModeCursor(this)) return TRUE;
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return CChildPaneSplitWnd::OnSetCursor(pWnd, nHitTest, message);
}

CBidAskModeData* CBidAskQuoteTable::Settings() const {
  CBidAskPaneWnd* p = BidAskPaneOf(this);
  return p ? p->GetSettings() : nullptr;
}

COLORREF CBidAskQuoteTable::Color(int n) const { return SchemeColor(this, n); }

BOOL CBidAskQuoteTable::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  return CChildPaneSplitWnd::PreCreateWindow(cs);
}

int CBidAskQuoteTable::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildPaneSplitWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | FSB_VERT | FSB_FLAT, CRect(0, 0, 0, 0), this, kScrollID,
                       StyleOf(this)))
    return -1;
  return 0;
}

// The scroll bar is placed first; UpdateScrollBar then decides from the new height whether it is
// needed at all.
void CBidAskQuoteTable::OnSize(UINT nType, int cx, int cy) {
  CChildPaneSplitWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  // In display mode 2 the bar sits just past the right edge.
  const int x = IsMainFrameDisplayMode2(this) ? cx : cx - kScrollWidth;
  if (m_scroll.m_hWnd) m_scroll.SetWindowPos(nullptr, x, 0, kScrollWidth, cy, SWP_NOZORDER);
  UpdateScrollBar(cy);
  Invalidate();
}

// A result of 0 means there are no settings, and GetLinesPerPage tests for it before dividing.
int CBidAskQuoteTable::LineHeight() const {
  CBidAskModeData* p = Settings();
  return p ? FontHeight(p->GetFont(0)) + 2 : 0;
}

// The lines left after the header, the summary and a margin of 4. With a height of 300 and all
// fonts 12 high, 272 pixels remain and a line takes 14, so 19 lines fit. At least 1 is returned
// once settings exist; 0 means there are none.
int CBidAskQuoteTable::GetLinesPerPage(int nHeight) const {
  CBidAskModeData* p = Settings();
  const int lh = LineHeight();
  if (!p || lh <= 0) return 0;
  const int h = nHeight - std::max(FontHeight(p->GetFont(0)), FontHeight(p->GetFont(1))) - FontHeight(p->GetFont(2)) - 4;
  return std::max(h / lh, 1);
}

BOOL CBidAskQuoteTable::IsScrollShown() const { return m_scroll.m_hWnd && m_scroll.IsWindowVisible(); }

// Derives the bar from m_nBottom, the row on the lowest line, which is the real scroll state. With
// 19 lines and the last row 50, a bottom row of 50 gives position 32. The position is a result of
// this calculation, so methods that scroll change m_nBottom and then call this.
void CBidAskQuoteTable::UpdateScrollBar(int nHeight) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  const int L = GetLinesPerPage(nHeight);
  const int last = pPane ? pPane->GetRowCount() - 1 : -1;
  const BOOL needed = pPane && pPane->GetKey() && Settings() && L > 0 && last >= L;
  if (m_scroll.m_hWnd) m_scroll.ShowWindow(needed ? SW_SHOW : SW_HIDE);
  if (needed) {
    // This point is reached with more rows than lines, so the lower limit is below the upper one,
    // as clamp requires. The lower limit keeps the first page full.
    m_nBottom = std::clamp(m_nBottom, L - 1, last);
    m_nMax = std::max(1, last);
    m_nPos = std::max(0, m_nBottom - (L - 1));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, m_nMax,
                  static_cast<UINT>(L), m_nPos, 0};
    m_scroll.SetScrollInfo(&si, TRUE);
  } else {
    // When everything fits the bottom row is the last one, or 0 for an empty table, and the view
    // starts at the first row.
    m_nBottom = std::max(0, std::min(L - 1, last));
    m_nPos = 0;
  }
}

// Jumps to the newest row, also after the table was emptied, when the bottom becomes 0. Used when
// the rows were replaced and an old position has no meaning.
void CBidAskQuoteTable::ResetRows() {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  m_nBottom = pPane ? std::max(pPane->GetRowCount() - 1, 0) : 0;
  CRect rc;
  GetClientRect(&rc);
  UpdateScrollBar(rc.Height());
}

void CBidAskQuoteTable::ScrollToEnd() {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pPane || !pPane->GetKey()) return;
  m_nBottom = std::max(pPane->GetRowCount() - 1, 0);
  CRect rc;
  GetClientRect(&rc);
  UpdateScrollBar(rc.Height());
}

// Adjusts the position after a live change and returns the whole client for repainting. If 51 rows
// exist and the bottom row was 49, the view moves to 50; at 30 it stays where the user scrolled. A
// newest row replaced in place leaves the position as it is.
BOOL CBidAskQuoteTable::FollowNewRow(RECT* pOut) {
  CRect rc;
  GetClientRect(&rc);
  if (pOut) *pOut = rc;
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pPane) return FALSE;
  const int a = std::max(pPane->GetRowCount() - 1, 0);
  // The view follows only while it shows the newest row.
  if (a == m_nBottom + 1 || m_nBottom == 0) m_nBottom = a;
  UpdateScrollBar(rc.Height());
  return TRUE;
}

void CBidAskQuoteTable::ApplyColorScheme() {
  if (m_scroll.m_hWnd) m_scroll.ColorSetChange(StyleOf(this));
  Invalidate();
}

void CBidAskQuoteTable::ApplyFont() {
  CRect rc;
  GetClientRect(&rc);
  UpdateScrollBar(rc.Height());
  Invalidate();
}

// Each scroll code is turned into a new bottom row, and UpdateScrollBar computes the position from
// it.
void CBidAskQuoteTable::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pPane) return;
  CRect rc;
  GetClientRect(&rc);
  const int L = GetLinesPerPage(rc.Height());
  const int last = std::max(pPane->GetRowCount() - 1, 0);
  const int old = m_nBottom;
  switch (nSBCode) {
    case SB_LINEUP: m_nBottom = m_nPos == 0 ? L - 1 : m_nBottom - 1; break;
    // If the next step would pass the end, the last row is taken. With maximum 50 and 19 lines,
    // position 32 is the end, since 32 + 19 is more than 50.
    case SB_LINEDOWN: m_nBottom = m_nMax < m_nPos + L ? last : m_nBottom + 1; break;
    case SB_PAGEUP:
      if (m_nPos < L) m_nBottom = L - 1;
      else if (m_nBottom - L >= 0) m_nBottom -= L;
      break;
    // A page moves by the number of lines as long as a full page remains. With 19 lines and
    // maximum 50, position 10 moves the bottom from 28 to 47, while from position 20 less than a
    // page is left and the last row is used.
    case SB_PAGEDOWN: m_nBottom = m_nMax < m_nPos - 1 + 2 * L ? last : m_nBottom + L; break;
    case SB_THUMBPOSITION:
    // The thumb reports the top row, so the lines of a page are added to get the bottom one.
    case SB_THUMBTRACK: m_nBottom = static_cast<int>(nPos) + L - 1; break;
    case SB_TOP: m_nBottom = L - 1; break;
    case SB_BOTTOM: m_nBottom = last; break;
    default: return;
  }
  // The codes above can go past the last row when there are few rows, so the limit is applied once
  // here. Without a real change nothing is repainted.
  m_nBottom = std::min(m_nBottom, last);
  if (m_nBottom != old) {
    UpdateScrollBar(rc.Height());
    Invalidate();
  }
}

void CBidAskQuoteTable::OnKeyDown(UINT nChar, UINT, UINT) {
  // Without a visible bar all rows fit, and the keys have nothing to scroll.
  if (!IsScrollShown()) return;
  UINT code = 0;
  switch (nChar) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_END: code = SB_BOTTOM; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return;
  }
  // Keys go through the same message as the bar, so they share its limits and its repainting.
  SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(m_scroll.m_hWnd));
}

// Maps the order of three values to one of 13 string ids. Equal pairs are settled first, which
// leaves the six strict orders for the later tests. For 3, 5, 1 the first two tests of that group
// find a < b and c < a, giving 40237.
UINT CBidAskQuoteTable::SelectPattern(int a, int b, int c) {
  if (a == b && b == c) return 40227;
  if (a == b) return b > c ? 40228 : 40229;
  if (b == c) return a < b ? 40230 : 40231;
  if (a == c) return a > b ? 40232 : 40233;
  if (a < b && c < a) return 40237;
  if (a < c && c < b) return 40238;
  if (a < b && b < c) return 40239;
  if (a > b && b > c) return 40234;
  if (b < c && c < a) return 40235;
  return 40236;  // b < a < c
}

// The three pattern columns share one heading, and an index outside the 13 columns gives 0.
UINT CBidAskQuoteTable::HeaderId(int nCol) {
  static const UINT kHeaders[13] = {40202, 40203, 40204, 40205, 40212, 40206, 40207, 40208, 40212, 40209, 40210, 40211, 40212};
  return nCol >= 0 && nCol < 13 ? kHeaders[nCol] : 0;
}

CString CBidAskQuoteTable::ValueText(double v, BOOL bThreeDecimals, BOOL bFinloEI) {
  CString s;
  if (bFinloEI) {
    s.Format("%.0f", v);
    return s;
  }
  s.Format(bThreeDecimals ? "%.3f" : "%.2f", v);
  // A small negative such as -0.004 is formatted as -0.00; dropping the first character removes
  // the sign of a value that shows as zero.
  if (s == "-0.00" || s == "-0.000") s = s.Mid(1);
  return s;
}

// Returns what a cell shows: the running total, or in data mode the difference from the row
// before. Totals of 500 and 620 show 120 in the second row, and a first row shows its own value.
// The summary asks for the total whatever the mode is.
double CBidAskQuoteTable::Shown(int nRow, int nColumn, BOOL bCumulative, BOOL& bNone) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  bNone = TRUE;
  if (!pPane || !p || pPane->GetCellValue(nRow, 0) == 0) return 0;
  const int v = pPane->GetCellValue(nRow, nColumn);
  const int w = nRow > 0 ? pPane->GetCellValue(nRow - 1, nColumn) : kNone;
  if (v == kNone) return 0;
  double shown = v;
  if (!bCumulative && p->GetDataMode() && w != kNone) shown = static_cast<double>(v) - w;
  // A negative result is marked as having no value, so CellTexts writes dashes for it, although
  // the number itself is still returned.
  bNone = shown < 0;
  return shown;
}

// Fits the columns to the width: measure the texts, drop columns that do not fit, then spread what
// is left as gaps. It reads the settings without a test, which DrawAll has made before calling.
void CBidAskQuoteTable::LayoutColumns(CDC* pDC, int nWidth) {
  CBidAskModeData* p = Settings();
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  int width[13] = {};
  CFontRef* f0 = p->GetFont(0);
  CFontRef* f1 = p->GetFont(1);
  auto extent = [pDC](CFontRef* f, const CString& s) {
    CFont* old = f && f->GetFont() ? pDC->SelectObject(f->GetFont()) : nullptr;
    const int cx = pDC->GetTextExtent(s).cx;
    if (old) pDC->SelectObject(old);
    return cx;
  };
  CString h40203, h40212, h40227, h40243;
  h40203.LoadString(40203);
  h40212.LoadString(40212);
  h40227.LoadString(40227);
  h40243.LoadString(40243);
  // Three decimals are used when neither kind 0 nor kind 1 is among the keys. CellTexts repeats
  // this test, and the two have to agree for the widths to hold.
  const BOOL three = pPane && !pPane->HasKey(0) && !pPane->HasKey(1);
  const int valueW = std::max(extent(f1, three ? "-9999.999" : "-9999.99"), extent(f0, h40203));
  for (int c = 0; c < 13; c++) {
    m_colShown[c] = c == 0 ? TRUE : p->GetShowCol(c - 1) != 0;
    if (c == 0) width[c] = std::max({extent(f0, "99:99:99"), extent(f1, "99:99:99"), extent(f0, h40243)});
    else if (c == 4 || c == 8 || c == 12) width[c] = std::max(extent(f0, h40212), extent(f0, h40227));
    else width[c] = valueW;
  }
  // Value and ratio columns widen to the widest text of the page and the summary.
  if (pPane && pPane->GetRowCount() > 0) {
    CRect rc;
    GetClientRect(&rc);
    const int L = GetLinesPerPage(rc.Height()), rows = pPane->GetRowCount();
    const int lines = std::max(std::min(L, rows), 1);
    const BOOL scrolled = IsScrollShown();
    CString text[13];
    UINT pattern[13];
    auto measure = [&](int nRow, BOOL bSummary) {
      // The texts come from the method that also supplies the drawing, so a column is as wide as
      // what it will contain. The row formula below must also stay equal to the one in DrawAll.
      CellTexts(nRow, bSummary, text, pattern);
      for (int c = 1; c < 13; c++)
        if (c != 4 && c != 8 && c != 12) width[c] = std::max(width[c], extent(f1, text[c]));
    };
    for (int i = 0; i < lines; i++) {
      const int row = scrolled ? std::max(0, m_nBottom - (L - 1 - i)) : i;
      if (row < rows) measure(row, FALSE);
    }
    measure(rows - 1, TRUE);
  }
  int visible = 0, S = 0;
  for (int c = 0; c < 13; c++)
    if (m_colShown[c]) visible++, S += width[c];
  S += 5 * std::max(visible - 1, 0);
  auto others = [this]() {
    int n = 0;
    for (int c = 1; c < 13; c++)
      if (m_colShown[c] && c != 4 && c != 8 && c != 12) n++;
    return n;
  };
  // Columns that do not fit go from the right.
  while (S >= nWidth && others() > 1) {
    for (int c = 12; c >= 1; c--)
      if (m_colShown[c]) {
        m_colShown[c] = FALSE;
        S -= width[c] + 5;
        visible--;
        break;
      }
  }
  // The room left is shared among the gaps on top of the basic 5. With 600 pixels, 540 used and 13
  // columns, each gap becomes 60 / 12 + 5 = 10.
  const int gap = visible > 1 ? (nWidth - S) / (visible - 1) + 5 : 6;
  int x = 0;
  CFont* old = f0 && f0->GetFont() ? pDC->SelectObject(f0->GetFont()) : nullptr;
  // The header is a tenth higher than its text; a height of 15 gives 16. A missing string is
  // measured as a single letter so the header keeps a height.
  const int hh = pDC->GetTextExtent(h40243.IsEmpty() ? CString("X") : h40243).cy * 110 / 100;
  if (old) pDC->SelectObject(old);
  // The first column past the width ends the header: it and those after it are left out.
  BOOL ended = FALSE;
  for (int c = 0; c < 13; c++) {
    if (m_colShown[c] && x + width[c] > nWidth) ended = TRUE;
    if (ended) m_colShown[c] = FALSE;
    if (!m_colShown[c]) {
      m_col[c].SetRectEmpty();
      continue;
    }
    m_col[c].SetRect(x, 0, x + width[c], hh);
    x += width[c] + gap;
  }
}

// Loads a string once per drawing; DrawAll empties the store first. DrawPattern holds four of
// these references at the same time, so the container must keep existing entries in place while
// new ones are added.
const CString& CBidAskQuoteTable::Text(UINT nID) {
  auto it = m_texts.find(nID);
  if (it == m_texts.end()) {
    it = m_texts.emplace(nID, CString()).first;
    it->second.LoadString(nID);
  }
  return it->second;
}

void CBidAskQuoteTable::DrawPattern(CDC* pDC, UINT nString, const CRect& rc) {
  const CString &text = Text(nString), &up = Text(40240), &down = Text(40241), &flat = Text(40242);
  // The pieces in order (a lead byte takes its trail byte along), drawn from the right.
  std::vector<CString> pieces;
  for (int i = 0; i < text.GetLength();) {
    // A byte with the high bit set starts a two-byte character. If it is the last byte there is no
    // partner, and it is taken alone instead of reading past the end.
    const int n = (static_cast<unsigned char>(text[i]) & 0x80) && i + 1 < text.GetLength() ? 2 : 1;
    pieces.push_back(text.Mid(i, n));
    i += n;
  }
  int right = rc.right;
  for (auto it = pieces.rbegin(); it != pieces.rend() && right > rc.left; ++it) {
    const CString& piece = *it;
    const int w = pDC->GetTextExtent(piece).cx;
    CRect r(right - w, rc.top, right, rc.bottom);
    // The colour depends on which of the three mark strings the piece equals, so a changed mark in
    // the resources is still recognised. Other characters use the normal text colour.
    pDC->SetTextColor(piece == up ? Color(28) : piece == down ? Color(29) : piece == flat ? Color(78) : Color(21));
    pDC->DrawText(piece, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    right -= w;
  }
}

// Fills the 13 texts of a row, or for a pattern column the id of its string. Measuring and drawing
// both use it. The summary takes the running totals and replaces the time with its label.
void CBidAskQuoteTable::CellTexts(int nRow, BOOL bSummary, CString text[13], UINT pattern[13]) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  for (int c = 0; c < 13; c++) text[c].Empty(), pattern[c] = 0;
  if (!pPane || !p) return;
  const BOOL finlo = p->GetID() == "FinloEI.TE";
  const BOOL three = !pPane->HasKey(0) && !pPane->HasKey(1);
  double shown[13] = {};
  BOOL none[13] = {};
  for (int c : {1, 2, 3, 5, 6, 7}) shown[c] = Shown(nRow, c, bSummary, none[c]);
  // A ratio over no or a zero denominator reads as zero; the pattern compares
  // the ratios at their shown decimals.
  const double scale = three ? 1000 : 100;
  long long key[13] = {};
  for (int c : {9, 10, 11}) {
    // Ratio column c divides column c - 8 by column c - 4, so column 9 is column 1 over column 5.
    const double den = shown[c - 4];
    const BOOL noDen = none[c - 4] || den == 0;
    // The two missing cases look different: without a usable denominator the ratio shows as zero,
    // while a missing numerator over a good denominator shows as dashes.
    none[c] = !noDen && none[c - 8];
    shown[c] = noDen || none[c] ? 0 : shown[c - 8] / den;
    // Comparing rounded values keeps the pattern in line with the visible text. At two decimals
    // 1.254 and 1.251 both become 125 and count as equal.
    key[c] = static_cast<long long>(shown[c] * scale + 0.5);
  }
  for (int c : {1, 2, 3, 5, 6, 7}) key[c] = static_cast<long long>(std::llround(shown[c]));
  int end = 0;
  if (CStockKey* pKey = pPane->GetKey(); pKey && pKey->GetTradeTime(0) > 0) {
    const int v = pKey->GetTradeTime(0);
    // The session end in seconds from the packed trade time; 0 when there is no trade time, which
    // switches off the comparison below.
    end = (((v % 10000) / 100) * 60 + v % 100) * 60;
  }
  const int time = pPane->GetCellValue(nRow, 0);
  for (int c = 0; c < 13; c++) {
    if (c == 0) {
      if (bSummary) text[c].LoadString(40243);
      else if (time <= 0 || time == kNone) text[c] = "00:00:00";
      else text[c].Format("%02d:%02d:%02d", time / 3600, (time / 60) % 60, time % 60);
    } else if (c == 4 || c == 8 || c == 12) {
      // The row exactly five minutes after the session end shows dashes in place of a pattern.
      // With an end of 13:30 that is 48600 + 300, the row of 13:35.
      if (time <= 0 || time == kNone || (end && time == end + 300)) {
        text[c] = "--";
      } else {
        // The pattern describes the three columns to its left: column 4 compares 1, 2 and 3, and
        // column 12 compares the ratios in 9, 10 and 11.
        const int b = c - 3;
        pattern[c] = SelectPattern(static_cast<int>(key[b]), static_cast<int>(key[b + 1]), static_cast<int>(key[b + 2]));
      }
    } else if (c >= 9) {
      text[c] = none[c] ? CString("--") : ValueText(shown[c], three, FALSE);
    } else {
      // Sums are scaled by 0.0001 for display, so 1234567 appears as 123.46. FinloEI.TE values are
      // shown unscaled, without decimals; ratios are not scaled for either.
      text[c] = none[c] ? CString("--") : ValueText(finlo ? shown[c] : shown[c] * 0.0001, three, finlo);
    }
  }
}

void CBidAskQuoteTable::DrawCells(CDC* pDC, int nRow, const CRect& rcLine, BOOL bSummary) {
  CBidAskModeData* p = Settings();
  if (!p) return;
  static const int kColors[13] = {21, 28, 29, 78, 21, 28, 29, 78, 21, 28, 29, 78, 21};
  CString text[13];
  UINT pattern[13];
  CellTexts(nRow, bSummary, text, pattern);
  CFontRef* f1 = p->GetFont(1);
  CFontRef* f0 = p->GetFont(0);
  for (int c = 0; c < 13; c++) {
    if (!m_colShown[c] || m_col[c].IsRectEmpty()) continue;
    CRect r(m_col[c].left, rcLine.top, m_col[c].right, rcLine.bottom);
    if (c == 4 || c == 8 || c == 12) {
      CFont* old = f0 && f0->GetFont() ? pDC->SelectObject(f0->GetFont()) : nullptr;
      // An id of 0 means CellTexts gave a plain text, such as the dashes, in place of a pattern.
      if (pattern[c]) {
        DrawPattern(pDC, pattern[c], r);
      } else {
        pDC->SetTextColor(Color(21));
        pDC->DrawText(text[c], &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
      }
      if (old) pDC->SelectObject(old);
      continue;
    }
    // The summary's label uses the header font, while its figures use the value font.
    CFont* old = f1 && f1->GetFont() ? pDC->SelectObject((c == 0 && bSummary && f0 ? f0 : f1)->GetFont()) : nullptr;
    pDC->SetTextColor(Color(kColors[c]));
    pDC->DrawText(text[c], &r, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (old) pDC->SelectObject(old);
  }
}

// Draws header, page lines and summary. The text store is emptied first, the columns are laid out
// next, and the header height that results sets where the lines begin.
void CBidAskQuoteTable::DrawAll(CDC* pDC, const CRect& rcClient) {
  m_texts.clear();  // the region's texts as they are now
  CBidAskModeData* p = Settings();
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  pDC->FillSolidRect(&rcClient, Color(20));
  if (!p || !pPane) return;
  int width = rcClient.Width();
  if (IsScrollShown() && !IsMainFrameDisplayMode2(this)) width -= kScrollWidth;
  CFontRef* f0 = p->GetFont(0);
  if (rcClient.Height() <= FontHeight(f0)) return;
  LayoutColumns(pDC, width);
  pDC->SetBkMode(TRANSPARENT);
  CFont* old = f0 && f0->GetFont() ? pDC->SelectObject(f0->GetFont()) : nullptr;
  pDC->SetTextColor(Color(21));
  for (int c = 0; c < 13; c++) {
    if (!m_colShown[c] || m_col[c].IsRectEmpty()) continue;
    const CString& s = Text(HeaderId(c));
    CRect r = m_col[c];
    pDC->DrawText(s, &r, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (old) pDC->SelectObject(old);
  const int lh = LineHeight();
  const int L = GetLinesPerPage(rcClient.Height());
  const int rows = pPane->GetRowCount();
  // At least one line is painted, so an empty table shows a blank stripe below its header.
  const int lines = std::max(std::min(L, rows), 1);
  const int top = m_col[0].bottom;
  const BOOL scrolled = IsScrollShown();
  for (int i = 0; i < lines; i++) {
    CRect line(0, top + i * lh, width, top + (i + 1) * lh);
    pDC->FillSolidRect(&line, Color(i % 2 ? 59 : 58));
    // When scrolled, the lowest line holds m_nBottom: with 19 lines and bottom row 50, the lines
    // show rows 32 to 50. Otherwise line and row number are the same.
    const int row = scrolled ? std::max(0, m_nBottom - (L - 1 - i)) : i;
    if (row < rows) DrawCells(pDC, row, line, FALSE);
  }
  // The summary repeats the newest row with running totals at the bottom edge. It is left out when
  // the client cannot hold two lines.
  if (rows > 0 && rcClient.Height() >= 2 * lh + 2) {
    CRect sum(0, rcClient.bottom - lh, width, rcClient.bottom);
    pDC->FillSolidRect(&sum, Color(59));
    pDC->Draw3dRect(&sum, Color(126), RGB(0, 0, 0));
    DrawCells(pDC, rows - 1, sum, TRUE);
  }
}

void CBidAskQuoteTable::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC* pSurface = TableSurface().GetDC(rc.Width(), rc.Height(), FALSE);
  if (!pSurface) {
    DrawAll(&dc, rc);
    return;
  }
  // The surface is shared by the tables, so a clip region from an earlier use is removed before
  // drawing.
  pSurface->SelectClipRgn(nullptr);
  DrawAll(pSurface, rc);
  int w = rc.Width();
  if (IsScrollShown()) w -= kScrollWidth;
  dc.BitBlt(0, 0, w, rc.Height(), pSurface, 0, 0, SRCCOPY);
}

// Draws the table as it is scrolled at the moment. The bottom row is brought into range first,
// since it decides which rows DrawAll takes, and the bar is printed separately at its scaled
// offset.
void CBidAskQuoteTable::PrintTo(CDC* pDC, int nScale) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pDC || !pPane || !pPane->GetKey() || !Settings()) return;
  CRect rc;
  GetClientRect(&rc);
  const int last = std::max(pPane->GetRowCount() - 1, 0);
  if (m_nPos == 0) m_nBottom = std::max(m_nBottom, GetLinesPerPage(rc.Height()) - 1);
  m_nBottom = std::min(m_nBottom, last);
  DrawAll(pDC, rc);
  if (IsScrollShown()) {
    CRect rs;
    m_scroll.GetWindowRect(&rs);
    ScreenToClient(&rs);
    const CPoint old = pDC->OffsetViewportOrg(rs.left * nScale, rs.top * nScale);
    m_scroll.Printing(pDC, CRect(0, 0, rs.Width(), rs.Height()));
    pDC->SetViewportOrg(old);
  }
}

// ======================================================================
// The split window

BEGIN_MESSAGE_MAP(CBidAskSplitWnd, CPaneSplitWnd)
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBidAskPaneWnd* CBidAskSplitWnd::Pane() const {
  // The pane is the direct parent here, one level up, where BidAskPaneOf starts from a view and
  // climbs two.
  return m_hWnd ? dynamic_cast<CBidAskPaneWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

// Builds the first layout. If neither half is asked for the table is created, so the split window
// does not start empty.
BOOL CBidAskSplitWnd::CreateViews(BOOL bChart, BOOL bTable, int nTop, int nDown) {
  if (!m_hWnd) return FALSE;
  if (!bChart && !bTable) bTable = TRUE;
  CRect rc;
  GetClientRect(&rc);
  // Early in its life the window may have no real size. A 200 by 200 area stands in so the split
  // has something to divide.
  if (rc.Width() < 10 || rc.Height() < 10) rc.SetRect(0, 0, 200, 200);
  CPaneAreaSplit split;
  split.SetSinglePane(rc.Width(), rc.Height());
  split.Split(bChart, bTable, &nTop, &nDown);
  CArea area;
  area.SetSize(rc.Size());
  area.SetPaneCount(split.GetPartCount());
  area.SetPaneRect(0, split.GetFirstRect());
  if (split.GetPartCount() > 1) area.SetPaneRect(1, split.GetSecondRect());
  return CreatePanes(area, 0, CBidAskPaneWnd::GetViewClasses(bChart ? 0 : 1));
}

void CBidAskSplitWnd::MergeAway(int i, int nType) {
  CWnd* p = GetPane(i);
  if (!p) return;
  // The tools must not keep a window that is going.
  CBidAskPaneWnd* pPane = Pane();
  if (CToolMgr* pTools = pPane ? pPane->GetToolMgr() : nullptr; pTools && pTools->IsActiveToolHost(p))
    pTools->AttachToolToWnd(p, FALSE);
  MergedBy(p, nType);
}

// Brings the window to the wanted halves: bUpper stands for the chart, bLower for the table. To
// swap one for the other the new half is inserted before the old one is merged away, so the window
// is not left without a view in between. A failed insert keeps the old half.
void CBidAskSplitWnd::ShowPane(BOOL bUpper, BOOL bLower, BOOL bChart, BOOL bTable) {
  CBidAskPaneWnd* pPane = Pane();
  CModeData* pData = pPane ? pPane->GetSettings() : nullptr;
  if (!pData) return;
  CWnd* p0 = GetPane(0);
  const BOOL chart0 = p0 && p0->IsKindOf(RUNTIME_CLASS(CBidAskChart));
  const BOOL table0 = p0 && p0->IsKindOf(RUNTIME_CLASS(CBidAskQuoteTable));
  // Tells whether the single view is the one the caller says is present. With just the table open,
  // a call with bUpper and bTable set finds table0 true and swaps it for the chart.
  const BOOL k = bChart ? chart0 : bTable ? table0 : bLower;
  // Merge sides: the neighbour above (1) or below (3) takes the leaving half's place.
  enum { kTakenFromAbove = 1, kTakenFromBelow = 3 };
  if (bUpper && !bLower) {
    if (GetPaneCount() == 1 && k) {
      // The class must be set before InsertPane, because the call that creates the window there
      // does not name one.
      m_pNextClass = RUNTIME_CLASS(CBidAskChart);
      // InsertPane moves the chart to the upper place, so the table to be removed is at index 1
      // afterwards.
      if (InsertPane(p0, pData)) MergeAway(1, kTakenFromAbove);
    } else if (GetPaneCount() == 2) {
      MergeAway(1, kTakenFromAbove);
    }
  } else if (!bUpper && bLower) {
    if (GetPaneCount() == 1 && k) {
      m_pNextClass = RUNTIME_CLASS(CBidAskQuoteTable);
      if (InsertPane(p0, pData)) MergeAway(0, kTakenFromBelow);
    } else if (GetPaneCount() == 2) {
      MergeAway(0, kTakenFromBelow);
    }
  } else if (bUpper && bLower && GetPaneCount() == 1) {
    m_pNextClass = chart0 ? RUNTIME_CLASS(CBidAskQuoteTable) : RUNTIME_CLASS(CBidAskChart);
    InsertPane(p0, pData);
  }
  RefreshPanes();
}

// Creates the window first, divides the area next, and arranges the windows last. Each step that
// fails leaves the layout as it was before the call.
BOOL CBidAskSplitWnd::InsertPane(CWnd* pExisting, CModeData* pData) {
  // The area's two-stacked split: the new half goes below the existing one.
  constexpr int kStacked = 1;
  int i = GetPaneIndex(pExisting);
  if (i < 0 || !GetArea().CanSplit(i, kStacked)) i = 0;
  if (!GetArea().CanSplit(i, kStacked)) return FALSE;
  CRect old = GetPaneRect(i);
  old.InflateRect(1, 1);
  const int n = GetPaneCount();
  if (!CreatePaneWindow(n, CRect(0, 0, 0, 0), GetNextPaneID(), pData)) return FALSE;
  GetArea().SetPaneCount(n);  // the area's split appends the new part at n
  // The split must add its part at n, where the new window already is. If not, the window is taken
  // out of the pane list before it is destroyed, so the list does not keep a dead entry.
  if (GetArea().Split(i, kStacked) != n) {
    CWnd* p = GetPane(n);
    SetPaneAt(n, nullptr, CRect(0, 0, 0, 0));
    if (p && p->m_hWnd) p->DestroyWindow();
    return FALSE;
  }
  CWnd* pNew = GetPane(n);
  if (GetPane(i)->IsKindOf(RUNTIME_CLASS(CBidAskQuoteTable))) {
    // The chart is always the upper half.
    CWnd* pTable = GetPane(i);
    // The windows change places while the rectangles stay, so the chart gets the upper part and
    // the table the lower one.
    SetPaneAt(i, pNew, GetPaneRect(i));
    SetPaneAt(n, pTable, GetPaneRect(n));
  }
  SetPaneWindowPos(i);
  SetPaneWindowPos(n);
  ResortPanes();
  // The rectangle was taken before the split, one pixel larger on each side, so the old border is
  // repainted along with the old view.
  InvalidateRect(&old);
  OnLayoutChanged(kChangeSplit);
  SaveLastArea();
  return TRUE;
}

// Null when the chart is switched off, which is a normal state; callers test the result. The same
// holds for the table's counterpart.
CBidAskChart* CBidAskSplitWnd::GetChartPane() const {
  for (int i = 0; i < GetPaneCount(); i++)
    if (auto* p = dynamic_cast<CBidAskChart*>(GetPane(i))) return p;
  return nullptr;
}

CBidAskQuoteTable* CBidAskSplitWnd::GetTablePane() const {
  for (int i = 0; i < GetPaneCount(); i++)
    if (auto* p = dynamic_cast<CBidAskQuoteTable*>(GetPane(i))) return p;
  return nullptr;
}

int CBidAskSplitWnd::IsPageSplitBusy() const {
  CBidAskPaneWnd* pPane = Pane();
  return pPane ? pPane->GetSplitState() : 0;
}

// While the page is being split, repainting is postponed: the pane just gets a mark that an update
// is due. Live notifications go through here, whereas the refresh methods invalidate directly.
void CBidAskSplitWnd::InvalidateView(CWnd* pView, const RECT* pRect) {
  if (!pView) return;
  if (IsPageSplitBusy()) {
    if (CBidAskPaneWnd* pPane = Pane()) pPane->SetUpdatePending(TRUE);
    return;
  }
  pView->InvalidateRect(pRect, FALSE);
}

// Positions and series are brought up to date before the invalidation, since painting uses what
// they store.
void CBidAskSplitWnd::RefreshPanes() {
  if (CBidAskQuoteTable* t = GetTablePane()) {
    t->ResetRows();
    t->Invalidate();
  }
  if (CBidAskChart* c = GetChartPane()) {
    c->RecalcData();
    c->Invalidate();
  }
}

// Kinds 1 and 3 reset both views, 4 to 6 are live changes, and others are ignored. The pane's rows
// must be up to date before this runs, because the views read them here. For live changes a view
// that is switched off in the settings is skipped.
void CBidAskSplitWnd::OnQuoteNotify(int nKind, const void*) {
  CBidAskPaneWnd* pPane = Pane();
  CBidAskModeData* p = pPane ? pPane->GetSettings() : nullptr;
  if (!p) return;
  CBidAskQuoteTable* pTable = GetTablePane();
  CBidAskChart* pChart = GetChartPane();
  if (nKind == 1 || nKind == 3) {
    if (pTable) {
      pTable->ResetRows();
      InvalidateView(pTable, nullptr);
    }
    if (pChart) {
      pChart->SetInspectValue(0, 0, 0, 0, 0);
      pChart->RecalcData();
      InvalidateView(pChart, nullptr);
      pChart->RefreshInspectorWnd();
    }
  } else if (nKind >= 4 && nKind <= 6) {
    if (pTable && p->GetShowTable()) {
      if (nKind == 6) {
        pTable->ResetRows();
        InvalidateView(pTable, nullptr);
      } else {
        CRect rc;
        // FollowNewRow adjusts the scroll position as well as the rectangle, so it has to run even
        // if the rectangle turns out empty.
        if (pTable->FollowNewRow(&rc) && !rc.IsRectEmpty()) InvalidateView(pTable, &rc);
      }
    }
    if (pChart && p->GetShowChart()) {
      CRect rc;
      pChart->UpdateLiveRows(nKind, &rc);
      if (!rc.IsRectEmpty()) InvalidateView(pChart, &rc);
    }
  }
}

void CBidAskSplitWnd::RefreshAll() {
  if (CBidAskQuoteTable* t = GetTablePane()) {
    t->ScrollToEnd();
    t->Invalidate();
  }
  if (CBidAskChart* c = GetChartPane()) {
    c->RecalcData();
    // The inspector reads its value from the series, so it follows RecalcData.
    c->SyncInspector();
    c->Invalidate();
  }
}

void CBidAskSplitWnd::ResetCharts() {
  if (CBidAskChart* c = GetChartPane()) {
    c->SetInspectValue(0, 0, 0, 0, 0);
    c->RecalcData();
    // The tabs are rebuilt as well, for the case that the list of chart ids or the selected type
    // has changed.
    c->RebuildTabs();
    c->Invalidate();
    c->RefreshInspectorWnd();
  }
}

// Refreshes both views and paints them at once through UpdateWindow instead of waiting for the
// message loop. The inspector gets the last point if there is one.
void CBidAskSplitWnd::ReloadAll() {
  if (CBidAskQuoteTable* t = GetTablePane()) t->ResetRows();
  if (CBidAskChart* c = GetChartPane()) {
    c->RecalcData();
    double value = 0;
    int date = 0, index = 0;
    if (c->GetLastPoint(&value, &date, &index)) {
      c->SetInspectValue(1, FALSE, value, date, index);
      c->RefreshInspector(1, TRUE);
      c->SetHasInspectValue(TRUE);
    }
  }
  for (int i = 0; i < GetPaneCount(); i++)
    if (CWnd* v = GetPane(i)) {
      v->Invalidate();
      v->UpdateWindow();
    }
}

void CBidAskSplitWnd::OnDataReset() {
  // The rows go first, so the painting and the scroll position below see the emptied table.
  if (CBidAskPaneWnd* pPane = Pane()) pPane->ClearTable();
  for (int i = 0; i < GetPaneCount(); i++)
    if (CWnd* v = GetPane(i)) v->UpdateWindow();
  if (CBidAskQuoteTable* t = GetTablePane()) {
    t->ResetRows();
    t->Invalidate();
  }
  CBidAskPaneWnd* pPane = Pane();
  CBidAskModeData* p = pPane ? pPane->GetSettings() : nullptr;
  CToolMgr* pTools = pPane ? pPane->GetToolMgr() : nullptr;
  if (CBidAskChart* c = GetChartPane(); c && p && p->GetShowChart() && pTools && pTools->IsActiveToolHost(c)) {
    c->SetInspectValue(0, 0, 0, 0, 0);
    c->RecalcData();
    c->Invalidate();
    c->RefreshInspectorWnd();
    c->UpdateWindow();
  }
  if (CBidAskQuoteTable* t = GetTablePane()) t->UpdateWindow();
}

void CBidAskSplitWnd::ApplyColorScheme() {
  if (CBidAskChart* c = GetChartPane()) c->ApplyColorScheme();
  if (CBidAskQuoteTable* t = GetTablePane()) t->ApplyColorScheme();
  Invalidate();
}

void CBidAskSplitWnd::ApplyFont() {
  if (CBidAskChart* c = GetChartPane()) c->ApplyFont();
  if (CBidAskQuoteTable* t = GetTablePane()) t->ApplyFont();
  Invalidate();
}

// The tool is cancelled and attached again before the value is set, so the value belongs to the
// tool now active.
void CBidAskSplitWnd::OnToolSelected(int nFlag) {
  if (!nFlag) return;
  if (CBidAskChart* c = GetChartPane()) {
    c->CancelTool();
    c->AttachActiveTool();
    c->InspectLastPoint(nFlag);
  }
}

void CBidAskSplitWnd::CancelChartTools() {
  CBidAskPaneWnd* pPane = Pane();
  CToolMgr* pTools = pPane ? pPane->GetToolMgr() : nullptr;
  if (CBidAskChart* c = GetChartPane(); c && pTools && pTools->IsActiveToolHost(c)) {
    c->CancelTool();
    c->AttachActiveTool();
  }
}

void CBidAskSplitWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  // The base class ends the drag first; the heights read below are then the final ones. They are
  // stored just with two halves, as one alone has no proportion to keep.
  CPaneSplitWnd::OnLButtonUp(nFlags, point);
  CBidAskPaneWnd* pPane = Pane();
  CBidAskModeData* p = pPane ? pPane->GetSettings() : nullptr;
  if (p && GetPaneCount() == 2) p->SetSplitSizes(GetPaneRect(0).Height(), GetPaneRect(1).Height());
}

void CBidAskSplitWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CBidAskPaneWnd* pPane = Pane();
  CRect rc;
  GetClientRect(&rc);
  // Moves are ignored until the pane is initialized and has some size, so no drag can begin on an
  // unfinished layout.
  if (!pPane || !pPane->IsInitialized() || rc.Width() <= 4 || rc.Height() <= 4) return;
  CPaneSplitWnd::OnMouseMove(nFlags, point);
}

void CBidAskSplitWnd::OnDrawPaneBorder(CDC* pDC, CWnd*, const RECT& rcPane) {
  if (!pDC) return;
  CRect client, rc(rcPane);
  GetClientRect(&client);
  rc.InflateRect(1, 1);
  pDC->Draw3dRect(&rc, SchemeColor(this, 20), ::GetSysColor(COLOR_HIGHLIGHT));
  CPen pen(PS_SOLID, 3, SchemeColor(this, 20));
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(rcPane.right, rcPane.top);
  pDC->LineTo(rcPane.right, rcPane.bottom);
  // The bottom line is added just for a view that reaches the lower edge of the window, so the gap
  // between the halves is left to the splitter.
  if (rc.bottom >= client.bottom) {
    pDC->MoveTo(rcPane.left, rcPane.bottom);
    pDC->LineTo(rcPane.right, rcPane.bottom);
  }
  pDC->SelectObject(pOld);
}

BOOL CBidAskSplitWnd::OnEraseBkgnd(CDC* pDC) {
  if (GetPaneCount() > 0 && pDC) {
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, SchemeColor(this, 20));
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  }
  // TRUE tells Windows that the background is done, also when there are no views yet and nothing
  // was painted.
  return TRUE;
}

// ======================================================================
// The chart as a tool pane

namespace {

// The key's date field holds this value when there is no date. It has to be filtered out before
// the date is compared or stored.
constexpr int kNoDate = static_cast<int>(0x80000000);

bool IsFinloEI(CBidAskModeData* p) { return p && p->GetID() == "FinloEI.TE"; }

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

// Relies on the rectangle from the last DrawChart. Before the first drawing it is normally too
// small, and the tool methods then refuse their work.
BOOL CBidAskChart::PlotUsable() const {
  CBidAskModeData* p = Settings();
  const int h = p ? FontHeight(p->GetFont(1)) : 10;
  return m_rcPlot.Width() >= 10 && m_rcPlot.Height() >= std::max(10, h);
}

// Area 0 is the main part and area 1 the strip, which exists just while the range has one. The
// bounds are in axis units. An unknown area leaves the outputs untouched.
BOOL CBidAskChart::GetAreaRange(int nArea, CRect* pRect, double* pMin, double* pMax) const {
  if (nArea == 0) {
    *pRect = m_rcMain, *pMin = m_range.dMin, *pMax = m_range.dMax;
  } else if (nArea == 1 && m_range.bStrip) {
    *pRect = m_rcStrip, *pMin = m_range.dStripMin, *pMax = m_range.dStripMax;
  } else {
    return FALSE;
  }
  return !pRect->IsRectEmpty();
}

// The inverse of ValueToY, returning series units. With the rectangle from 20 to 220, range 0 to
// 10 and divisor 100, y 119 gives 500 again. The result is held within the range, so a drag
// outside the area stops at its bounds.
double CBidAskChart::YToValue(int y, const CRect& rc, double dMin, double dMax) const {
  const double d = Divisor();
  if (rc.Height() <= 0) return d * dMin;
  const double v = d * (dMin + static_cast<double>(rc.bottom - y - 1) * (dMax - dMin) / rc.Height());
  return std::clamp(v, d * std::min(dMin, dMax), d * std::max(dMin, dMax));
}

int CBidAskChart::RowX(int nRow, const CRect& rc) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pPane || pPane->GetRowCount() == 0) return rc.left;
  // Rows outside the table are moved to its nearest end, so an anchor beyond the newest row is
  // placed on that row.
  nRow = std::clamp(nRow, 0, pPane->GetRowCount() - 1);
  if (nRow == 0 && IsFinloEI(Settings())) {
    int start = 0, end = 0;
    GetTradingSeconds(start, end);
    return TimeToX(start, rc);
  }
  return TimeToX(pPane->GetCellValue(nRow, 0), rc);
}

// Relies on the rows' x positions not decreasing. With rows at 10 and 20, x 14 finds the first and
// 16 the second; the exact middle goes to the earlier one. A point right of the last row gives -1,
// which ScreenToChart turns into the last row.
int CBidAskChart::FindNearestRow(int x, const CRect& rc) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pPane) return -1;
  int prevX = 0;
  for (int i = 0; i < pPane->GetRowCount(); i++) {
    const int xi = TimeToX(pPane->GetCellValue(i, 0), rc);
    if (xi >= x) return i > 0 && xi - x >= x - prevX ? i - 1 : i;
    prevX = xi;
  }
  return -1;
}

// Counts the entries of tick series 33, not the table's rows, so the result can lie beyond the
// table. LimitRow or RowX brings it back before a row is read.
int CBidAskChart::NewestRow() const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CStockKey* pKey = pPane ? pPane->GetKey() : nullptr;
  return pKey ? pKey->GetTickCurrentIndex(33) - 1 : -1;
}

// The upper limit is applied before the lower one, so an empty table gives 0 instead of -1.
int CBidAskChart::LimitRow(int nRow) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  const int last = pPane ? pPane->GetRowCount() - 1 : 0;
  return std::max(std::min(nRow, last), 0);
}

CString CBidAskChart::RowTimeText(int nRow) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  const int t = pPane && nRow < pPane->GetRowCount() ? std::max(pPane->GetCellValue(nRow, 0), 0) : 0;
  CString s;
  s.Format("%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return s;
}

CString CBidAskChart::CursorValueText(int nArea, double dValue) const {
  CRect rc;
  double lo = 0, hi = 0;
  if (!GetAreaRange(nArea, &rc, &lo, &hi)) lo = m_range.dMin, hi = m_range.dMax;
  const double d = Divisor();
  // The axis maximum itself is never shown: it reads as the top of the next step.
  if (dValue >= d * hi) dValue = d * hi - 1;
  if (dValue < d * lo) dValue = d * lo;
  CBidAskModeData* p = Settings();
  const int t = p ? p->GetType() : 0;
  CString s;
  s.Format(IsFinloEI(p) && t != 1 && t != 4 ? "%.0f" : "%.1f", dValue / d);
  return s;
}

// Must be checked before FillPoint, which indexes the series without a test of its own.
BOOL CBidAskChart::SeriesHold(int nRow) const {
  if (nRow < 0) return FALSE;
  for (const auto& s : m_series)
    if (static_cast<size_t>(nRow) >= s.size()) return FALSE;
  return TRUE;
}

void CBidAskChart::FillPoint(int nRow, double dValue, CChartPoint* pOut) const {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CStockKey* pKey = pPane ? pPane->GetKey() : nullptr;
  const size_t r = static_cast<size_t>(nRow);
  pOut->nXIndex = pOut->nTickIndex = nRow;
  pOut->dValue = dValue;
  pOut->nDate = pKey ? pKey->GetField(3) : 0;
  if (pOut->nDate == kNoDate) pOut->nDate = 0;
  // The fourth value repeats the third series. The values are cut to whole numbers, and
  // IsPointShown has to cut them the same way for its comparison to match.
  for (int k = 0; k < 4; k++) pOut->anValue[k] = static_cast<int>(m_series[std::min(k, 2)][r]);
}

BOOL CBidAskChart::GetToolRect(RECT* pOut) {
  if (!pOut) return FALSE;
  CRect rc(0, 0, 0, 0);
  if (PlotUsable()) rc.SetRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right - 1, m_rcPlot.bottom - 1);
  *pOut = rc;
  return !rc.IsRectEmpty();
}

// These texts are the keys under which figures are stored per area. ParseAreaKeyText must
// recognise the same two and gives -1 for others, which GetAreaRange then rejects.
BOOL CBidAskChart::GetAreaKeyText(int nArea, CString& strOut) {
  if (nArea != 0 && nArea != 1) return FALSE;
  strOut = nArea == 0 ? "1" : "FIRST";
  return TRUE;
}

int CBidAskChart::ParseAreaKeyText(LPCSTR lpszKey, int) {
  if (!lpszKey) return -1;
  if (strcmp(lpszKey, "1") == 0) return 0;
  return strcmp(lpszKey, "FIRST") == 0 ? 1 : -1;
}

// Returns the area under the point or -1. If the caller also wants its details and they cannot be
// filled, the hit is withdrawn.
int CBidAskChart::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pt || !pPane || !pPane->GetKey() || !m_rcPlot.PtInRect(*pt)) return -1;
  int area = -1;
  if (m_range.bStrip && m_rcStrip.PtInRect(*pt)) area = 1;
  else if (m_rcMain.PtInRect(*pt)) area = 0;
  if (area >= 0 && pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CBidAskChart::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  CBidAskModeData* p = Settings();
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CRect rc;
  double lo = 0, hi = 0;
  if (!p || !pPane || !pInfo || !PlotUsable() || !GetAreaRange(nArea, &rc, &lo, &hi)) return FALSE;
  if (!pPane->GetKey() || pPane->GetRowCount() == 0) return FALSE;
  pInfo->rcArea = rc;
  pInfo->rcData = rc;
  // The data ends at the newest row, which during the session lies left of the area's own right
  // edge.
  pInfo->rcData.right = TimeToX(pPane->GetCellValue(pPane->GetRowCount() - 1, 0), m_rcPlot);
  pInfo->nValid = 1;
  // Just frequencies 105 and 101 set this field; for others it keeps what the caller had in it.
  if (p->GetFreq() == 105) pInfo->nFreq = 3;
  else if (p->GetFreq() == 101) pInfo->nFreq = 2;
  return TRUE;
}

BOOL CBidAskChart::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CRect rc;
  double lo = 0, hi = 0;
  if (!pt || !pOut || !pPane || !pPane->GetKey() || !GetAreaRange(nArea, &rc, &lo, &hi)) return FALSE;
  int row = FindNearestRow(pt->x, rc);
  if (row < 0) row = pPane->GetRowCount() - 1;
  if (!SeriesHold(row)) return FALSE;
  FillPoint(row, YToValue(pt->y, rc, lo, hi), pOut);
  return TRUE;
}

// Shared by both chart-to-screen calls. When following, the point sits on the newest row and is
// held at the last pixel inside the area; a fixed point past the right edge fails if the edge is
// tested.
BOOL CBidAskChart::AnchorXY(int nArea, const CChartPoint& pt, BOOL bEdge, BOOL bFollow, POINT* pOut) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CRect rc;
  double lo = 0, hi = 0;
  if (!pOut || !pPane || !pPane->GetKey() || !PlotUsable() || !GetAreaRange(nArea, &rc, &lo, &hi)) return FALSE;
  int x = RowX(bFollow ? NewestRow() : pt.nXIndex, rc);
  if (bEdge && x >= rc.right) {
    if (!bFollow) return FALSE;
    x = rc.right - 1;
  }
  pOut->x = x;
  pOut->y = ValueToY(pt.dValue, rc, lo, hi);
  return TRUE;
}

BOOL CBidAskChart::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbStored) {
  if (!pt) return FALSE;
  // A stored point keeps its own row. It follows the newest one just when clamping is asked for
  // and the point is not marked as stored.
  const BOOL follow = bClamp && !(pbStored && *pbStored);
  return AnchorXY(nArea, *pt, TRUE, follow, pOut);
}

BOOL CBidAskChart::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  return pt && AnchorXY(nArea, *pt, FALSE, FALSE, pOut);
}

BOOL CBidAskChart::ResolvePoint(int, int, int nDate, int nIndex, double dValue, CChartPoint* pOut, BOOL* pbShown) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (pbShown) *pbShown = FALSE;
  if (!pOut || !pPane || !pPane->GetKey() || !Settings() || nIndex < 0) return FALSE;
  pOut->nXIndex = pOut->nTickIndex = nIndex;
  pOut->nDate = pPane->GetKey()->GetField(3);
  // The point is valid for the key's current date alone, since a row index has no meaning on
  // another day. Index and date are already filled in when this returns FALSE.
  if (!SeriesHold(nIndex) || pOut->nDate != nDate) return FALSE;
  FillPoint(nIndex, dValue, pOut);
  if (pbShown) *pbShown = TRUE;
  return TRUE;
}

// Moves a point by one key step. The sign of dx chooses the direction and its size does not
// matter, so one call moves one row, apart from rows without a time. The result tells whether row,
// value or area changed.
BOOL CBidAskChart::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                             BYTE* pMovedDown, BYTE* pMovedUp) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CRect rc;
  double lo = 0, hi = 0;
  if (!pFrom || !pTo || !pPane || !pPane->GetKey() || !GetAreaRange(nArea, &rc, &lo, &hi)) return FALSE;
  const int last = pPane->GetRowCount() - 1;
  int row = pFrom->nXIndex;
  if (dx != 0 && last >= 0) {
    // Rows without a time are stepped over.
    const int step = dx > 0 ? 1 : -1;
    row = std::clamp(row + step, 0, last);
    while (row > 0 && row < last && pPane->GetCellValue(row, 0) == 0) row += step;
  }
  const int y = ValueToY(pFrom->dValue, rc, lo, hi);
  int other = nArea;
  BYTE down = 0, up = 0;
  // One unit of dy is three pixels. The target decides whether the point leaves its area: downward
  // out of the strip, or upward out of the main part when there is a strip.
  const int y2 = y + 3 * dy;
  if (nArea == 1 && y2 >= m_rcStrip.bottom) other = 0, down = 1;
  else if (nArea == 0 && m_range.bStrip && y2 < m_rcMain.top) other = 1, up = 1;
  double v = pFrom->dValue;
  if (other != nArea) {
    // On a change of area the row and the value stay as they were, and the caller learns the new
    // area through pNewArea and the two flags.
    row = pFrom->nXIndex;
  } else if (dy != 0) {
    v = YToValue(y2, rc, lo, hi);
    // A step too small for a pixel still moves the value by one step's worth.
    if (v == pFrom->dValue) v = pFrom->dValue + (pFrom->dValue - YToValue(y - dy, rc, lo, hi));
  }
  if (pNewArea) *pNewArea = other;
  if (pMovedDown) *pMovedDown = down;
  if (pMovedUp) *pMovedUp = up;
  CChartPoint to;
  to.nXIndex = to.nTickIndex = row;
  to.dValue = v;
  for (int& n : to.anValue) n = static_cast<int>(v);
  to.nDate = pFrom->nDate;
  const int date = pPane->GetKey()->GetField(3);
  if (date != kNoDate) to.nDate = date;
  *pTo = to;
  // The flag is set just when the point ends on the newest row.
  SetHasInspectValue(row >= last);
  return to.nXIndex != pFrom->nXIndex || to.dValue != pFrom->dValue || other != nArea;
}

// Writes the inspector's lines and returns their number. The caller's array needs room for seven:
// time, name, heading, up to three series and the cursor value.
int CBidAskChart::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  if (!pt || !pRows || !pPane || !pPane->GetKey() || !p) return 0;
  const int row = LimitRow(pt->nXIndex);
  const int type = p->GetType();
  const BOOL finlo = IsFinloEI(p);
  const char* fmt = finlo ? "%.0f" : !pPane->HasKey(0) && !pPane->HasKey(1) ? "%.3f" : "%.2f";
  auto value = [&](int k) {
    const auto& s = m_series[k];
    double v = static_cast<size_t>(row) < s.size() ? s[static_cast<size_t>(row)] : 0;
    // The same exception as in Divisor: ratios and FinloEI.TE are shown as stored, the other
    // series at a hundredth.
    if (type != 1 && type != 4 && !finlo) v *= 0.01;
    CString t;
    t.Format(fmt, v);
    // A negative value that rounds to nothing reads as zero.
    if (t == "-0.00" || t == "-0.000") t.Format(fmt, 0.0);
    return t;
  };
  int n = 0;
  auto add = [&](UINT nLabel, const CString& text, int color) {
    pRows[n++] = InspectLine::Make(LoadText(nLabel), text, Color(color));
  };
  add(40202, RowTimeText(row), 21);
  CString name;
  pPane->GetKey()->GetName(name);
  add(39016, name, 21);
  struct Lines {
    UINT heading, headingFinlo;
    UINT label[3];
    int color[3];
  };
  // Indexed by chart type, so entry 0 is a placeholder. A label of 0 leaves the line out, which
  // has to match the series hidden by BuildSeries: the third for types 7 and 8, the first two for
  // 9 and 10.
  static const Lines kTypes[11] = {
      {},
      {40224, 40224, {40209, 40210, 40211}, {28, 29, 78}},
      {40222, 40225, {40203, 40204, 40205}, {76, 77, 78}},
      {40223, 40226, {40206, 40207, 40208}, {76, 77, 78}},
      {40224, 40224, {40209, 40210, 40211}, {28, 29, 78}},
      {40222, 40225, {40203, 40204, 40205}, {76, 77, 78}},
      {40223, 40226, {40206, 40207, 40208}, {76, 77, 78}},
      {40222, 40225, {40244, 40245, 0}, {76, 77, 0}},
      {40222, 40225, {40246, 40247, 0}, {76, 77, 0}},
      {40222, 40225, {0, 0, 40248}, {0, 0, 78}},
      {40222, 40225, {0, 0, 40249}, {0, 0, 78}},
  };
  if (type >= 1 && type <= 10) {
    const Lines& l = kTypes[type];
    add(finlo ? l.headingFinlo : l.heading, CString(), 21);
    for (int k = 0; k < 3; k++)
      if (l.label[k]) add(l.label[k], value(k), l.color[k]);
  }
  add(39018, CursorValueText(nArea, pt->dValue), 21);
  return n;
}

// Checks whether the values stored in a point still equal the series at its row. After a change of
// type or a newer value in the same row they differ and the point counts as outdated.
BOOL CBidAskChart::IsPointShown(CChartPoint* pt, int, int) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pt || !Settings() || !pPane || !pPane->GetKey() || !SeriesHold(pt->nXIndex)) return FALSE;
  const size_t r = static_cast<size_t>(pt->nXIndex);
  for (int k = 0; k < 3; k++)
    if (static_cast<int>(m_series[k][r]) != pt->anValue[k]) return FALSE;
  return TRUE;
}

void CBidAskChart::GetStatusText(int, CChartPoint* pt, CString* pOut) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  if (!pOut) return;
  pOut->Empty();
  if (!pt || !pPane || !pPane->GetKey() || !p || pt->nXIndex < 0 || pt->nTickIndex < 0 ||
      static_cast<size_t>(pt->nXIndex) >= m_series[1].size())
    return;
  // The row is limited by the tick count and then by the table, since either one can be the
  // shorter.
  const int row = LimitRow(std::min(pt->nXIndex, NewestRow()));
  const int t = p->GetType();
  const UINT fmt = IsFinloEI(p) && t != 1 && t != 4 ? 43759 : 43758;
  CString name;
  pPane->GetKey()->GetName(name);
  const double d = Divisor();
  auto at = [&](int k) {
    const auto& s = m_series[k];
    return static_cast<size_t>(row) < s.size() ? s[static_cast<size_t>(row)] / d : 0.0;
  };
  // The string resource serves as the format and has to take two texts followed by three
  // floating-point numbers, in this order.
  pOut->Format(LoadText(fmt), static_cast<LPCSTR>(name), static_cast<LPCSTR>(RowTimeText(row)), at(0), at(1), at(2));
}

void CBidAskChart::ShowCursorLabels(int nArea, const CChartPoint& pt, BOOL bShow) {
  if (!m_hWnd) return;
  CBidAskModeData* p = Settings();
  CFontRef* pRef = p ? p->GetFont(1) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  CRect rc;
  double lo = 0, hi = 0;
  const BOOL area = GetAreaRange(nArea, &rc, &lo, &hi);
  // Hiding needs no area: a tool leaving the pane hides the read-outs of any.
  if (bShow && (!area || !p || !pFont)) bShow = FALSE;
  // Hiding labels that were never created ends here without making any windows. For showing, each
  // label window is created on first use.
  if (!m_wndTime.m_hWnd && (!bShow || !m_wndTime.Create(this, 1))) return;
  if (!m_wndValue.m_hWnd && !m_wndValue.Create(this, 2)) return;
  if (!bShow) {
    for (CToolYValueWnd* w : {&m_wndTime, &m_wndValue}) {
      w->SetLabelText(CString());
      w->ShowWindow(SW_HIDE);
    }
    // Paints the places the labels covered right away.
    UpdateWindow();
    return;
  }
  const int row = LimitRow(pt.nXIndex);
  m_wndTime.SetLabelText(RowTimeText(row));
  m_wndValue.SetLabelText(CursorValueText(nArea, pt.dValue));
  for (CToolYValueWnd* w : {&m_wndTime, &m_wndValue}) w->SetColors(Color(20), Color(22));
  const CRect rt = m_wndTime.CalcTextRect(pFont);
  // The time label is centred under its row but does not go past the plot's right edge.
  const int left = std::min(RowX(row, m_rcPlot) - rt.Width() / 2, m_rcPlot.right - rt.Width());
  m_wndTime.PlaceAt(CPoint(left, m_rcPlot.bottom + 1), pFont);
  // The value as the read-out shows it, so the tag sits where the text says.
  const double d = Divisor();
  const double v = std::clamp(pt.dValue, d * lo, d * hi - 1);
  const CRect rv = m_wndValue.CalcTextRect(pFont);
  m_wndValue.PlaceAt(CPoint(m_rcPlot.left - 2 - rv.Width(), ValueToY(v, rc, lo, hi) - rv.Height() / 2), pFont);
  UpdateWindow();
}

void CBidAskChart::UpdateHasInspectValue(int, int, int nIndex, double) {
  if (CBidAskPaneWnd* pPane = BidAskPaneOf(this); pPane && pPane->GetKey())
    SetHasInspectValue(nIndex >= NewestRow());
}

IToolDataRecord* CBidAskChart::GetPaneRecord() {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  return pPane ? pPane->GetPaneRecord() : nullptr;
}

CWnd* CBidAskChart::GetHostWnd() { return BidAskPaneOf(this); }

// The row index serves both as bar and as time, so a stored figure is tied to rows of one date.
// Points without a positive date or outside the table are refused.
BOOL CBidAskChart::FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  if (!pAnchor || !pPane || (nArea != 0 && nArea != 1) || cp.nDate <= 0 || cp.nXIndex < 0 ||
      cp.nXIndex >= pPane->GetRowCount())
    return FALSE;
  pAnchor->m_nBar = cp.nXIndex;
  pAnchor->m_nDate = cp.nDate;
  pAnchor->m_nTime = cp.nXIndex;
  pAnchor->m_dValue = cp.dValue;
  return TRUE;
}

// Prepares what is needed to draw a stored figure: three screen points, the geometry and the
// callbacks. It fails if an anchor belongs to another date or a row that does not exist, so a
// figure is shown complete or not at all.
BOOL CBidAskChart::GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) {
  CBidAskPaneWnd* pPane = BidAskPaneOf(this);
  CBidAskModeData* p = Settings();
  const int area = ParseAreaKeyText(fig.m_strName, 0);
  CRect rc;
  double lo = 0, hi = 0;
  if (!pScene || !pPts || !pPane || !pPane->GetKey() || !p || fig.m_anchors.size() < 3 || !PlotUsable() ||
      !GetAreaRange(area, &rc, &lo, &hi) || pPane->GetRowCount() == 0)
    return FALSE;
  const int date = pPane->GetKey()->GetField(3);
  const int n = FigureAnchorCount(fig.m_nKind);
  for (int i = 0; i < 3; i++) {
    if (i >= n) {
      // Figures with fewer than three anchors repeat the first point, so the array is filled in
      // every case.
      pPts[i] = pPts[0];
      continue;
    }
    const CToolAnchor& a = fig.m_anchors[size_t(i)];
    if (a.m_nDate != date || a.m_nBar < 0 || a.m_nBar >= pPane->GetRowCount()) return FALSE;
    pPts[i] = POINT{RowX(a.m_nBar, rc), ValueToY(a.m_dValue, rc, lo, hi)};
  }
  CFigureScene& sc = *pScene;
  sc.rcArea = rc;
  sc.rcTool = m_rcPlot;
  // The bar width is the distance between the first two rows, at least 1, and 1 when there is a
  // single row.
  sc.nBarWidth = std::max(1, pPane->GetRowCount() > 1 ? RowX(1, rc) - RowX(0, rc) : 1);
  sc.nLastBarX = RowX(pPane->GetRowCount() - 1, rc);
  // The area and its range are copied into the callback and stay as they were at this call. The
  // chart itself is held by pointer, so the scene must not be used after the window is gone.
  sc.fnValueToY = [this, rc, lo, hi](double v, int* y) {
    *y = ValueToY(v, rc, lo, hi);
    return TRUE;
  };
  sc.fnValueText = [this, area](double v, CString* s) {
    *s = CursorValueText(area, v);
    return TRUE;
  };
  // This chart has no bars, so the request for their points adds nothing to the lists.
  sc.fnBarPoints = [](int, int, std::vector<CPoint>*, std::vector<CPoint>*, std::vector<CPoint>*) {};
  sc.fnSchemeColor = [this](int nNumber) { return Color(nNumber); };
  CFontRef* pFont = p->GetFont(1);
  sc.pLabelFont = pFont ? pFont->GetFont() : nullptr;
  return TRUE;
}

void CBidAskChart::OnLButtonDown(UINT nFlags, CPoint point) {
  // A figure being drawn takes the click completely. Otherwise the inspector sees it first and the
  // base class still gets it afterwards.
  if (RouteDrawingMouse(WM_LBUTTONDOWN, nFlags, point)) return;
  if (CTool* pTool = InspectorHere()) pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
  CBidAskChildWnd::OnLButtonDown(nFlags, point);
}

void CBidAskChart::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!RouteDrawingMouse(WM_LBUTTONUP, nFlags, point)) CBidAskChildWnd::OnLButtonUp(nFlags, point);
}

void CBidAskChart::OnMouseMove(UINT nFlags, CPoint point) {
  // A figure being drawn takes the move; else the active tool hosted here (the inspector).
  if (!RouteDrawingMouse(WM_MOUSEMOVE, nFlags, point)) CToolPaneBase::OnMouseMove(nFlags, point);
}
