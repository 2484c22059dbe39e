/*
 * Draws one symbol's bars as a line and, when a different symbol is set for comparison, that
 * symbol's line over the same time slots. The main symbol's bars define the slots (m_ref), and the
 * other symbol's bars are matched to them by time. LoadData fills both models and places the view,
 * while UpdateTick takes in live bars and keeps the view where it was. Each paint runs Layout
 * first, which sets the rectangles and how many slots fit, and then stores the value scales it
 * drew with. Hit tests, drawing tools and the data inspector convert points through those stored
 * rectangles and scales, so they answer for the last painted picture.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "ChartCommand.h"
#include "ToolMgr.h"
#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelperHooks.h"
#include "DbcsText.h"
#include "DrawHelpers.h"
#include "FontRef.h"
#include "FigureShapes.h"
#include "FrequencyUtility.h"
#include "OffscreenDC.h"
#include "StrUtil.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "NotifyRecord.h"
#include "SpecialChartWnd.h"
#include "StatusBadge.h"
#include "ToolDrawAttr.h"
#include "ToolFigureDraw.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CDuelChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(CDuelChartWnd, CTABaseWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_DESTROY()
  ON_COMMAND(CDuelChartWnd::kCompareButtonId, OnCompareButton)
END_MESSAGE_MAP()

namespace {

// One log object for these functions, built at the first call.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// A font role of the settings (0 titles, 1 axes); the stock font without one.
CFont* RoleFont(CKChartModeData* pData, int nRole) {
  // Three things can be absent: the mode data, the role's entry and the font inside it. Each leads
  // to the stock GUI font, so callers get a font to select and need no null check. FromHandle's
  // wrapper is MFC's temporary object: use it within the current message and don't store it.
  CFontRef* pRef = pData ? pData->GetFont(nRole) : nullptr;
  CFont* pFont = pRef ? pRef->GetFont() : nullptr;
  return pFont ? pFont : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}
CFont* AxisFont(CKChartModeData* pData) { return RoleFont(pData, 1); }

// Side of the square compare button in pixels. Creation, placement, the image cells and printing
// share it, so a change here needs a bitmap with cells of the new size.
constexpr int kButtonSize = 16;
// Every off-screen paint of the comparison charts shares one surface.
COffscreenDC& Surface() {
  static COffscreenDC surface;
  return surface;
}

// A model's bars from its series' base to its end, oldest first.
std::vector<ZephHistData> ModelBars(const CTAObj& obj) {
  // The result is a copy, so later changes in the model's series don't reach it until CollectBars
  // runs again. The range is half open: base 5 and end 8 give the bars 5, 6 and 7. A missing
  // series or an empty range gives an empty vector.
  std::vector<ZephHistData> out;
  const std::shared_ptr<CTADataSeries> series = obj.GetBarDataPtr();
  const ZephHistData* p = series ? series->GetBars() : nullptr;
  if (p && series->GetEndPos() > series->GetBasePos()) out.assign(p + series->GetBasePos(), p + series->GetEndPos());
  return out;
}

}  // namespace

// Two pixels of the width are kept free: 202 pixels at 5 per bar give 200 / 5 = 40 slots. The
// result is at least 1 and a bar width below 1 counts as 1, so callers can divide by it or clamp
// with it.
int CDuelChartWnd::CalcBarCapacity(int nWidth, int nBarWidth) {
  if (nWidth < 3) return 1;
  return std::max(1, (nWidth - 2) / std::max(1, nBarWidth));
}

// Empty slots to keep after the newest bar. With 100 slots ticks get 20 and other frequencies 3.
// When at most 3 slots fit, the margin is one less than the capacity, so 3 slots give 2 empty ones
// and a bar still has a place.
int CDuelChartWnd::CalcRightMargin(int nFreq, int nCapacity) {
  if (nCapacity > 3) return CFrequencyUtility::IsTick(nFreq) ? nCapacity / 5 : 3;
  return std::max(0, nCapacity - 1);
}

// Each output may be null, so callers ask only for what they use.
void CDuelChartWnd::CalcLoadWindow(int nCapacity, int nFirst, int nLast, int nMaxPeriod, int nCount, int* pEmpty,
                                   int* pBars, int* pLookBack) {
  // Slots past the last bar: with 100 bars (0 to 99) and nLast 102, three slots are empty, and of
  // a capacity of 40 that leaves 37 for bars.
  const int empty = nLast >= nCount ? nLast - nCount + 1 : 0;
  if (pEmpty) *pEmpty = empty;
  if (pBars) *pBars = nCapacity - empty;
  // Bars before the view that an indicator needs, limited by what exists there. With nFirst 50 and
  // a period of 20 it is 19, and with nFirst 0 it is 0. The second term keeps one earlier bar when
  // there is one, even for a period of 0 or 1.
  if (pLookBack) *pLookBack = std::max(std::min(nFirst, nMaxPeriod - 1), std::min(nFirst, 1));
}

// With fewer bars than fit, the line starts one bar width in. Otherwise the pad is what whole bars
// leave over: 203 pixels, 40 slots of 5 and the 2 spare pixels leave 1. It does not go below zero.
int CDuelChartWnd::CalcLeftPad(int nBars, int nCapacity, int nChartWidth, int nBarWidth, int nFirst, int nLast) {
  if (nBars < nCapacity) return std::max(0, nBarWidth);
  return std::max(0, nChartWidth - nBarWidth * (nLast - nFirst + 1) - 2);
}

// Makes the view valid for the current slot count and capacity, working from nLast; nFirst is
// derived from it, so a caller's nFirst is ignored. Returns the old last slot minus the new one.
int CDuelChartWnd::ClampVisibleRange(SlotView* pView, int nCapacity) {
  const int slots = pView->Slots();
  const int old = pView->nLast;
  if (pView->nBars <= 0 || slots <= 0) {
    // The empty view is 0 to -1. Code elsewhere tests nLast < nFirst to learn that nothing is
    // shown, so keep this pair.
    pView->nFirst = 0, pView->nLast = -1;
    return old + 1;
  }
  // Fewer slots than fit: all of them are shown.
  const int shown = std::max(1, std::min(nCapacity, slots));
  // A negative nLast asks for the end. With 103 slots and a capacity of 40, -1 becomes 102 and
  // nFirst becomes 63.
  int last = pView->nLast < 0 ? slots - 1 : std::min(pView->nLast, slots - 1);
  // Near the start the view is moved right until it is full: with 40 slots shown, an nLast of 10
  // becomes 39 and nFirst 0.
  last = std::max(last, shown - 1);
  pView->nLast = last;
  pView->nFirst = std::max(0, last - shown + 1);
  return old - last;
}

// Counts nNew bars into the view. A view that showed the newest bar goes on showing it, while one
// scrolled back keeps its slots. TRUE means the view was at the end and its right margin was set
// anew.
BOOL CDuelChartWnd::AdvanceForNewBars(SlotView* pView, int nFreq, int nCapacity, int nNew) {
  if (nNew <= 0) return FALSE;
  const int oldBars = pView->nBars;
  // Has to be read before nBars grows, since the new count would make a view at the end look
  // scrolled back.
  const bool atEnd = oldBars <= 0 || pView->nLast >= oldBars - 1;
  const bool intraday = CFrequencyUtility::IsTick(nFreq) || CFrequencyUtility::IsMin(nFreq);
  BOOL reset = FALSE;
  // Intraday bars fill the empty slots on the right first, so the picture stands still between
  // jumps. Take 100 bars, nLast 102 and a margin of 3: two new bars leave nLast at 102 and the
  // margin at 1. Four new bars don't fit into the three empty slots, so the margin is set anew and
  // the view jumps to the last slot.
  if (intraday) {
    // The empty slots shown after the newest bar take the new ones.
    if (pView->nLast - oldBars + 1 - nNew < 0) {
      pView->nMargin = CalcRightMargin(nFreq, nCapacity);
      reset = TRUE;
    } else {
      pView->nMargin = std::max(0, pView->nMargin - nNew);
    }
  }
  pView->nBars = oldBars + nNew;
  // A view scrolled back keeps nFirst and nLast. Its bar count and margin have already been
  // updated, which the scroll range needs.
  if (!atEnd) return FALSE;
  const int slots = pView->Slots();
  // For day and longer frequencies the margin stays as it was and the view moves right by the
  // number of new bars.
  int last = pView->nLast + nNew;
  if (nCapacity >= slots || reset)
    last = slots - 1;
  else if (intraday)
    last = pView->nLast;
  const int shown = std::max(1, std::min(nCapacity, slots));
  pView->nLast = last;
  pView->nFirst = std::max(0, last - shown + 1);
  return reset;
}

// Divides by both minimums and takes roots of products, so the two minimums have to be above zero.
// Paint checks that before the call and otherwise leaves the ranges as they are.
void CDuelChartWnd::StretchScales(double adMax[2], double adMin[2]) {
  const double r = std::max(adMax[0] / adMin[0], adMax[1] / adMin[1]);
  for (int i = 0; i < 2; i++) {
    const double top = std::sqrt(adMax[i] * adMin[i] * r);
    adMin[i] = std::sqrt(top * adMin[i] / r);
    adMax[i] = top;
  }
}

// A second line needs a compared symbol that differs from the active one, because a symbol
// compared with itself would draw the same line twice. The const_cast is there because GetModeData
// is not const.
bool CDuelChartWnd::IsTwoLines() const {
  CKChartModeData* pData = const_cast<CDuelChartWnd*>(this)->GetModeData();
  if (!pData || m_strCompare.IsEmpty()) return false;
  CString active;
  pData->GetActiveSymbol(active);
  return active != m_strCompare;
}

// Copies the members into a plain value, so the static view functions can work on it without a
// window. SetSlotView puts the result back.
CDuelChartWnd::SlotView CDuelChartWnd::GetSlotView() const {
  SlotView v;
  v.nBars = static_cast<int>(m_ref.size());
  v.nMargin = m_nMargin;
  v.nFirst = m_nFirst;
  v.nLast = m_nLast;
  return v;
}

// The bar count is not copied back, since it comes from m_ref. The floor at 0 keeps m_nFirst
// usable as an index after bars were dropped from the front.
void CDuelChartWnd::SetSlotView(const SlotView& v) {
  m_nMargin = v.nMargin;
  m_nFirst = std::max(0, v.nFirst);
  m_nLast = v.nLast;
}

void CDuelChartWnd::PlaceWindow(bool bAtEnd) {
  // The margin is worked out only when the capacity has changed. Every paint gets here through
  // Layout, and without this test each one would give back the margin that intraday bars have used
  // up. LoadModels sets m_nMarginCapacity to -1 to force it.
  if (m_nMarginCapacity != m_nCapacity) {
    m_nMargin = CalcRightMargin(m_nFreq, m_nCapacity);
    m_nMarginCapacity = m_nCapacity;
  }
  SlotView v = GetSlotView();
  // ClampVisibleRange reads -1 as the end.
  if (bAtEnd) v.nLast = -1;
  ClampVisibleRange(&v, m_nCapacity);
  SetSlotView(v);
  UpdateShownCounts();
}

// Slot of the newest bar in view, or -1 when the view holds none. With nLast 102, three empty
// slots and 100 bars it is 99. A result of 0 or more also proves that m_nFirst is not above it,
// which the clamps in DragAnchor rely on.
int CDuelChartWnd::GetNewestShownBar() const {
  // The empty shown slots come after the newest bar.
  const int newest = std::min(m_nLast - m_nEmptyShown, static_cast<int>(m_ref.size()) - 1);
  return newest >= m_nFirst ? newest : -1;
}

std::vector<ZephHistData> CDuelChartWnd::ShownBars(const std::vector<ZephHistData>& bars) const {
  std::vector<ZephHistData> out;
  const int newest = GetNewestShownBar();
  if (newest < 0) return out;
  // The selection goes by date alone, so at intraday frequencies the days at both edges count in
  // full. The compared symbol's bars also pass when their times differ from the main symbol's.
  const int from = m_ref[size_t(m_nFirst)].date, to = m_ref[size_t(newest)].date;
  for (const ZephHistData& b : bars)
    if (b.date >= from && b.date <= to) out.push_back(b);
  return out;
}

// Moves the view by n slots, to older bars when n is negative. Returns 1 if it moved and 0 if it
// was already at the edge or has no bars. Repainting is left to the caller, so several steps can
// share one paint.
int CDuelChartWnd::ScrollBy(int n) {
  const int size = m_ref.empty() ? 0 : GetSlotCount();
  if (size == 0 || n == 0) return 0;
  const int shown = std::max(1, std::min(m_nCapacity, size));
  int first = m_nFirst, last = m_nLast;
  // The edge in the direction of travel is limited first and the other follows from it, so the
  // number of shown slots stays the same. From 63 to 102, a move of -100 gives 0 to 39.
  if (n < 0) {
    first = std::max(0, m_nFirst + n);
    last = first + shown - 1;
  } else {
    last = std::min(size - 1, m_nLast + n);
    first = std::max(0, last - shown + 1);
  }
  if (first == m_nFirst && last == m_nLast) return 0;
  m_nFirst = first, m_nLast = last;
  UpdateShownCounts();
  // The scales follow the shown bars.
  m_bResetRanges = true;
  UpdateScrollBar();
  return 1;
}

// Takes whole steps off a long move and leaves the rest in *pDelta for the caller to scroll. With
// a capacity of 40 the step is 39, so -100 runs -39 twice and leaves -22. Returns 0 when a step
// could not move the view.
int CDuelChartWnd::ScrollToThumb(int* pDelta) {
  if (!pDelta || *pDelta == 0) return 1;
  const int step = std::max(1, m_nCapacity - 1);
  while (std::abs(*pDelta) > step) {
    const int n = *pDelta < 0 ? -step : step;
    if (!ScrollBy(n)) return 0;
    *pDelta -= n;
  }
  if (m_hWnd) Invalidate(FALSE);
  return 1;
}

// Derives the empty slots and the left pad from the view. It has to run after each change of
// m_nFirst, m_nLast, the bars or m_rcChart, because GetBarsRect and GetNewestShownBar read the
// stored results.
void CDuelChartWnd::UpdateShownCounts() {
  const int bars = static_cast<int>(m_ref.size());
  CalcLoadWindow(m_nCapacity, m_nFirst, m_nLast, m_obj.GetMaxIndicatorPeriod(), bars, &m_nEmptyShown, nullptr,
                 nullptr);
  CKChartModeData* pData = GetModeData();
  // The pad is capped at the chart's width, so the rectangle for the bars can shrink to nothing
  // but not turn inside out.
  m_nLeftPad = m_rcChart.IsRectEmpty() ? 0
                                       : std::min(m_rcChart.Width(), CalcLeftPad(bars, m_nCapacity, m_rcChart.Width(),
                                                                                 pData ? pData->GetBarWidth() : 1,
                                                                                 m_nFirst, m_nLast));
}

CRect CDuelChartWnd::GetBarsRect() const {
  CRect rc = m_rcChart;
  rc.left = std::min(rc.right, rc.left + m_nLeftPad);
  return rc;
}

void CDuelChartWnd::UpdateScrollBar() {
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (!pPane) return;
  const int n = m_ref.empty() ? 0 : GetSlotCount();
  // An empty view (0 to -1) counts as 0 slots.
  const int shown = m_nLast >= m_nFirst ? m_nLast - m_nFirst + 1 : 0;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  // Windows stops the thumb at nMax - nPage + 1. With 103 slots and 40 shown that is 102 - 40 + 1
  // = 63, which is the first slot of the view at the end, so nMax has to be the last index and not
  // the count.
  si.nMax = std::max(0, n - 1);
  si.nPage = static_cast<UINT>(n ? shown : 0);
  si.nPos = n ? m_nFirst : 0;
  // Every paint lays the chart out: the bar is set only when it changes.
  if (si.nMax == m_siLast.nMax && si.nPage == m_siLast.nPage && si.nPos == m_siLast.nPos && m_siLast.cbSize) return;
  m_siLast = si;
  pPane->SetHScrollInfo(si);
}

void CDuelChartWnd::ScrollBars(int nCount) {
  if (ScrollBy(nCount) && m_hWnd) Invalidate(FALSE);
}

// Returns true for keys it has used, so that the pane does not act on them again. Scrolling goes
// through a command on the pane and not straight to ScrollBars.
bool CDuelChartWnd::HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) {
  // A figure being dragged or picked takes its keys first.
  if (HandleSelectionKey(nKey, nRepeat, nFlags)) return true;
  // A page is one slot less than the view, which keeps one slot in sight across the jump: 40 shown
  // slots move by 39.
  const int page = std::max(1, m_nLast - m_nFirst + 1);
  int n = 0;
  switch (nKey) {
    case VK_PRIOR: n = 1 - page; break;
    case VK_NEXT: n = page - 1; break;
    case VK_HOME:
    // Home and End run the command with 0 and still count as handled.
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
    // nPos is the wanted first slot, so the difference from m_nFirst is the distance to scroll.
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Far moves go a page at a time; the rest below.
      n = static_cast<int>(nPos) - m_nFirst;
      if (!ScrollToThumb(&n)) return;
      break;
    case SB_LINEUP:
    case SB_TOP: n = -1; break;
    default: return;
  }
  ScrollBars(n);
}

// Returns 1 only if the command changed the zoom step, so a zoom at its limit causes no reload and
// no repaint.
int CDuelChartWnd::HandleZoomCommand(UINT nID) {
  CKChartModeData* pData = GetModeData();
  if (!pData) return 0;
  const int before = pData->GetStatusIdx();
  if (nID == 8552)
    pData->ZoomOut();
  else if (nID == 8553)
    pData->ZoomIn();
  else if (nID == 8554)
    pData->ResetZoom();
  if (pData->GetStatusIdx() == before) return 0;
  // A reset loads the data again and puts the view at the end. The other two commands keep the
  // loaded bars.
  if (nID == 8554) {
    LoadData();
  } else {
    // The new capacity at the next layout keeps the last shown slot.
    m_bResetRanges = true;
    // The capacity still belongs to the old bar width here. The repaint asked for below runs
    // Layout, which computes the new one and clamps the view to it.
    RecalcData();
    if (m_hWnd) Invalidate(FALSE);
  }
  return 1;
}

void CDuelChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  // No compared symbol yet: the symbol's benchmark, else the watch list's first.
  if (CKChartModeData* pData = GetModeData()) pData->InitCompareSymbol();
  LoadData();
}

// Null unless the pool holds the key now, as when the pane is hidden or no symbol is set. Ask for
// it at each use and don't keep the pointer, since ReleaseCompareKey takes the key out of the
// pool.
CStockKey* CDuelChartWnd::GetSecondStockKey() {
  return m_bCompareHeld ? m_pool.GetPoolStockKey(m_strCompare) : nullptr;
}

// Full reload for a new symbol, frequency or setting. The order matters: the frequency and the
// compared key come first because the history request and both models need them, and the scroll
// bar follows the models because it reads the new view.
void CDuelChartWnd::LoadData() {
  // A figure being drawn belongs to the slots being replaced.
  if (IsToolTracking()) CancelToolMode();
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_obj.SetColorScheme(GetColorScheme(this));
  m_nFreq = GetEffectiveFreq(pKey, pData);
  // Only this model gets the log setting. It draws both lines and both axes, so its flag counts
  // for the whole chart.
  m_obj.SetLogScale(pData && pData->GetCoordType() == 2);
  AttachCompareKey();
  // The compared key's newest bars go to the pane's block before and after the load.
  if (!m_pQuoteBlock) m_pQuoteBlock.reset(new (std::nothrow) ZephHistData[kQuoteBlockBars]());
  FetchCompareHistory(m_nFreq);
  UpdatePaneQuoteBlock();
  LoadModels();
  UpdateScrollBar();
  UpdatePaneQuoteBlock();
  Log()(64).Write("CDuelChartWnd::LoadData - %s %d bars, %s %d bars, frequency %d",
                  pKey ? pKey->GetIDText() : "-", int(m_main.size()), (LPCSTR)m_strCompare, int(m_compare.size()),
                  m_nFreq);
  // The inspector hosted here goes to the newest bar shown.
  if (InspectorHere()) InspectNewest(TRUE);
  if (m_hWnd) Invalidate(FALSE);
}

// Fills both models and puts the view at the end. Ranges and margin are marked stale, so the next
// paint works them out from the new bars alone. Returns 1 if the main symbol has bars.
int CDuelChartWnd::LoadModels() {
  IColorScheme* pScheme = GetColorScheme(this);
  m_obj.SetColorScheme(pScheme);
  m_objCompare.SetColorScheme(pScheme);
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_bResetRanges = true;
  m_nMarginCapacity = -1;
  // A model that cannot load keeps what it held: emptied here.
  if (!pKey || !pData || !m_obj.LoadData(pKey, m_nFreq, kBars)) m_obj.Clear();
  CStockKey* pCompare = GetSecondStockKey();
  if (!pCompare || !m_objCompare.LoadData(pCompare, m_nFreq, kBars * 2)) m_objCompare.Clear();
  CollectBars();
  PlaceWindow(true);
  return m_ref.empty() ? 0 : 1;
}

// Fits the view to the current capacity without loading anything. Layout calls it for every paint,
// so it has to stay cheap and must not ask for a repaint itself.
int CDuelChartWnd::RecalcData() {
  PlaceWindow(false);
  UpdateScrollBar();
  return m_ref.empty() ? 0 : 1;
}

// Rebuilds the three vectors from the models. Pointers from BarOfSlot point into them and are
// invalid after this, and slot numbers may mean other bars if old ones were dropped.
void CDuelChartWnd::CollectBars() {
  m_main = ModelBars(m_obj);
  m_ref.clear();
  m_ref.reserve(m_main.size());
  // The slots come from the main symbol alone: without its bars nothing is drawn, even if the
  // compared symbol has some.
  for (const ZephHistData& b : m_main) m_ref.push_back({b.date, b.time});
  m_compare = ModelBars(m_objCompare);
}

BOOL CDuelChartWnd::FetchCompareHistory(int nFreq) {
  CStockKey* pCompare = GetSecondStockKey();
  CKChartPaneWnd::ReadHistRecord(pCompare, nFreq, &m_hist);
  return pCompare != nullptr;
}

// Without a pane or a main symbol the block is filled with zeros, so readers don't see the bars of
// the symbol before. If the block could not be allocated nothing is done, and the next LoadData
// tries the allocation again.
int CDuelChartWnd::UpdatePaneQuoteBlock() {
  if (!m_pQuoteBlock) return 0;
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (!pPane || !GetStockKey()) {
    std::fill_n(m_pQuoteBlock.get(), int(kQuoteBlockBars), ZephHistData{});
    return 0;
  }
  return pPane->FillCompareQuoteBlock(GetSecondStockKey(), m_hist, m_pQuoteBlock.get(), -1);
}

// Makes the pool hold the key of the symbol now set in the mode data. Calling it again with the
// same symbol and a held key changes nothing, while a failed attempt is repeated at the next call.
// Returns TRUE when a key is there.
BOOL CDuelChartWnd::AttachCompareKey() {
  CKChartModeData* pData = GetModeData();
  const CString symbol = pData ? pData->GetCompareSymbol() : CString();
  if (symbol != m_strCompare || !m_bCompareHeld) {
    // The release uses m_strCompare, so it has to come before the new symbol is stored. Otherwise
    // the old key would stay in the pool.
    ReleaseCompareKey();
    m_strCompare = symbol;
    // The compared symbol's key lives in this window's own pool.
    if (!m_bPoolInit) m_bPoolInit = m_pool.Init("CDuelChartWnd") != FALSE;
    m_bCompareHeld = m_bPoolInit && !m_strCompare.IsEmpty() && m_pool.AddPoolStockKey(m_strCompare, 0, 0);
  }
  return GetSecondStockKey() != nullptr;
}

// May be called repeatedly: the flag pairs each successful add with one delete.
void CDuelChartWnd::ReleaseCompareKey() {
  if (m_bCompareHeld) m_pool.DelPoolStockKey(m_strCompare);
  m_bCompareHeld = false;
}

void CDuelChartWnd::OnPaneShown(bool bShown) {
  // A hidden pane holds no key of the compared symbol; shown again, the
  // key comes back and both lines catch up with what came meanwhile.
  if (!bShown) {
    ReleaseCompareKey();
  } else if (!m_bCompareHeld && AttachCompareKey()) {
    UpdateTick();
  }
}

// Sorts notices by how much work they need. Kinds 1, 2 and 10 reload and reset the zoom, trades
// update the newest bars, and the rest refresh at most the marks and the pane's block. A notice
// that neither symbol accepts is dropped early.
void CDuelChartWnd::OnQuoteNotify(int nKind, const void* pRecord, int nAccepted) {
  // The compared symbol's key sees the notice too: its trades move its line.
  const int compared = m_bCompareHeld && pRecord ? m_pool.DoVeltSDataNotify(nKind, pRecord) : 0;
  if (!nAccepted && !compared) return;
  if (nKind == 1 || nKind == 2 || nKind == 10) {
    if (CKChartModeData* pData = GetModeData()) pData->ResetZoom();
    LoadData();
    return;
  }
  // The pane's own quote comes with every trade: its bars follow it as for
  // ticks, the zoom and the view kept (a reload would reset both each time).
  const bool bOwnQuote = nKind == 3 && GetStockKey() && NotifyRecordIsOf(pRecord, *GetStockKey());
  if (nKind == 4 || nKind == 5 || bOwnQuote) {
    UpdateTick();  // the pane's block with them
    return;
  }
  // The symbol's dividend and rights marks changed: drawn at the day and longer frequencies.
  CKChartModeData* pData = GetModeData();
  if (nKind == 8 && nAccepted && pData && pData->GetEffectiveShowDR() && m_hWnd) Invalidate(FALSE);
  // Any other notice may have moved the compared symbol's newest bar in the pane's block.
  UpdatePaneQuoteBlock();
}

// Takes live trades into both models and keeps the user's view. It does not set m_bResetRanges, so
// the scale is not worked out anew with every trade.
void CDuelChartWnd::UpdateTick() {
  // Ticks: the newest bars again, the kept ranges only widening.
  const int before = static_cast<int>(m_ref.size());
  // The newest slot's date and time are kept to find the same bar again after CollectBars. An
  // index would not do, since old bars may have been dropped from the front.
  const CTAObj::DateTime newest = before ? m_ref.back() : CTAObj::DateTime{};
  // Has to be read before CollectBars replaces m_ref.
  const bool atEnd = m_nLast >= before - 1;
  // Both models take the new trades into today's bars.
  if (CStockKey* pKey = GetStockKey()) m_obj.UpdateLive(pKey);
  if (CStockKey* pCompare = GetSecondStockKey()) m_objCompare.UpdateLive(pCompare);
  CollectBars();
  // Where the newest bar went: bars after it are new (older ones dropped
  // would move the view back).
  int at = static_cast<int>(m_ref.size()) - 1;
  while (at >= 0 && (m_ref[size_t(at)].date != newest.date || m_ref[size_t(at)].time != newest.time)) at--;
  // With no bars before, or the old newest bar gone, there is nothing to line the view up with, so
  // it is placed again.
  if (before == 0 || at < 0) {
    PlaceWindow(atEnd);
  } else {
    SlotView v = GetSlotView();
    // Bars lost at the front. With 100 bars before and 99 now, the old newest bar found at 97
    // means 99 - 97 = 2 were dropped and 99 - 1 - 97 = 1 is new. The view first moves back by 2
    // and then advances by 1.
    const int dropped = before - 1 - at;
    // AdvanceForNewBars expects the count without the new bars, so the view is set to end at the
    // old newest bar.
    v.nBars = at + 1;
    v.nFirst -= dropped, v.nLast -= dropped;
    AdvanceForNewBars(&v, m_nFreq, m_nCapacity, static_cast<int>(m_ref.size()) - 1 - at);
    v.nBars = static_cast<int>(m_ref.size());
    // Dropped bars may have pushed nFirst below zero. The clamp derives it again from nLast.
    ClampVisibleRange(&v, m_nCapacity);
    SetSlotView(v);
    UpdateShownCounts();
  }
  UpdateScrollBar();
  UpdatePaneQuoteBlock();
  // An inspector pinned on the newest bar follows it while the view is at the end.
  if (HasInspectValue() && InspectorHere() && m_nLast >= static_cast<int>(m_ref.size()) - 1) InspectNewest(FALSE);
  if (m_hWnd) Invalidate(FALSE);
}

int CDuelChartWnd::GetBarWidth() {
  CKChartModeData* pData = GetModeData();
  return pData ? pData->GetBarWidth() : 1;
}

// The rectangle that maps slots to x and values to y. Painting, figures and the inspector take it
// from here, so a point converted to a slot and back stays on the drawn line.
CRect CDuelChartWnd::GetPlotRect() const {
  CRect plot = CTAObj::GetPlotRect(GetBarsRect(), 0);
  plot.bottom = m_rcChart.bottom;
  return plot;
}

// Sets every rectangle, the capacity and the view for this client size. It needs the device
// context to measure text, which is why it runs inside each paint and not on a size message.
void CDuelChartWnd::Layout(CDC* pDC, const CRect& rcClient) {
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  const bool two = IsTwoLines();
  CRect rc = rcClient;
  rc.DeflateRect(2, 2);
  rc.top += 2;
  rc.bottom -= 2;
  // The title's height: the symbol and frequency in the title font, at least an axis line.
  CString name;
  if (pKey) pKey->GetName(name);
  if (name.IsEmpty() && pData) pData->GetActiveSymbol(name);
  CString title;
  title.Format("%s %s", (LPCSTR)name, (LPCSTR)CFrequencyUtility::GetKChartString(m_nFreq));
  int h0 = 0, h1 = 0, w = 0;
  {
    CDCFontGuard font(pDC, RoleFont(pData, 0));
    h0 = pDC->GetTextExtent(title).cy;
  }
  CDCFontGuard font(pDC, AxisFont(pData));
  h1 = pDC->GetTextExtent("9", 1).cy;
  // Width kept for the labels at both sides, measured on a sample of seven characters. It is 0
  // when the value axis is switched off, and the chart then uses that space.
  if (!pData || pData->GetShowValueAxis()) w = pDC->GetTextExtent("999999M", 7).cx;
  int t = std::max({h0, h1, 16});
  // A text height of 16 gives 16 * 108 / 100 + 2 = 19 in whole numbers. With two lines the title
  // takes 38, and each line gets 19 again further down.
  t = t * 108 / 100 + 2;
  if (two) t *= 2;
  m_rcTitle.SetRect(rc.left, rc.top, rc.right, rc.top + t);
  // Half an axis line is left above the chart, so a label centred on the top row does not run into
  // the title.
  const int top = m_rcTitle.bottom + h1 / 2;
  if (w < rc.Width()) {
    m_rcTime.SetRect(rc.left + w + 2, rc.bottom - (h1 / 2 + h1 + 2), rc.right - w - 2, rc.bottom);
    m_rcChart.SetRect(rc.left + w + 2, top, rc.right - w - 2, m_rcTime.top);
    // One label column may fit while two don't. The chart then gets zero width and not a negative
    // one, and is emptied below.
    if (m_rcChart.right < m_rcChart.left) m_rcChart.right = m_rcChart.left;
    m_rcAxis.SetRect(rc.right - w, top, rc.right, m_rcChart.bottom);
    m_rcCompareAxis.SetRect(rc.left, top, rc.left + w, m_rcChart.bottom);
  } else {
    m_rcChart.SetRect(rc.left, top, rc.left, rc.bottom);
    m_rcTime = m_rcAxis = m_rcCompareAxis = m_rcChart;
  }
  if (m_rcChart.Width() <= 0 || m_rcChart.Height() <= 0) m_rcChart.SetRectEmpty();
  m_nCapacity = CalcBarCapacity(m_rcChart.Width(), pData ? pData->GetBarWidth() : 1);
  // Needs m_rcChart and m_nCapacity as just set: the view is clamped to the capacity and the left
  // pad is taken from the chart's width.
  RecalcData();
  // The pane's symbol on the first line; the compared one on the second, its
  // menu on its name and the button beside it.
  const int line = m_nTitleLine = two ? t / 2 : t;
  // A title starts after its symbol's status badge (as last drawn).
  auto left = [&](const CRect& badge) { return m_rcTitle.left + (badge.IsRectEmpty() ? 4 : badge.Width() + 8); };
  CDCFontGuard titleFont(pDC, RoleFont(pData, 0));
  // The title starts 4 pixels in without a badge. With a badge 20 pixels wide it starts 28 pixels
  // in.
  const int mainLeft = left(m_rcMainBadge);
  m_rcMainTitle.SetRect(mainLeft, m_rcTitle.top, mainLeft + pDC->GetTextExtent(title).cx, m_rcTitle.top + line);
  m_rcSecondTitle.SetRectEmpty();
  if (two) {
    CString second;
    FormatNameWithSymbol(second, m_strCompare, CString(), pData ? pData->GetShowSymbolID() : 1);
    if (second.IsEmpty()) second = m_strCompare;
    const int secondLeft = left(m_rcCompareBadge);
    m_rcSecondTitle.SetRect(secondLeft, m_rcTitle.top + line, secondLeft + pDC->GetTextExtent(second).cx,
                            m_rcTitle.top + 2 * line);
  }
  // Each title's alert mark right after it, a square of the line less 4.
  const int mark = std::max(0, line - 4);
  auto after = [&](const CRect& title) {
    return title.IsRectEmpty() ? CRect()
                               : CRect(title.right + 2, title.top + (line - mark) / 2, title.right + 2 + mark,
                                       title.top + (line - mark) / 2 + mark);
  };
  m_rcMainAlert = after(m_rcMainTitle);
  m_rcCompareAlert = after(m_rcSecondTitle);
  SetTitleRect(m_rcMainTitle);
  // The button is created hidden, and this is where it is shown or hidden. It takes part only
  // while a second line exists.
  if (m_btnCompare.m_hWnd) {
    if (two) {
      const int y = m_rcSecondTitle.top + (line - kButtonSize) / 2;
      // Beside the name in display mode 2 (no marks there), else beside its mark.
      const int x = IsMainFrameDisplayMode2(this) ? m_rcSecondTitle.right + 2 : m_rcCompareAlert.right + 2;
      m_btnCompare.SetWindowPos(nullptr, x, y, kButtonSize, kButtonSize,
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else if (m_btnCompare.IsWindowVisible()) {
      m_btnCompare.ShowWindow(SW_HIDE);
    }
  }
}

// Paints the whole chart, on screen or for printing, and records what it drew with. Later mouse
// and tool calls read m_mainScale, m_compareScale, m_tags and the rectangles, so these have to
// match the picture.
void CDuelChartWnd::Paint(CDC* pDC, const CRect& rc) {
  CKChartModeData* pData = GetModeData();
  m_obj.SetColorScheme(GetColorScheme(this));
  Layout(pDC, rc);
  pDC->FillSolidRect(&rc, m_obj.GetColor(20));
  pDC->SetBkMode(TRANSPARENT);
  if (rc.Height() >= m_rcTitle.Height()) {
    CDCFontGuard titleFont(pDC, RoleFont(pData, 0));
    // Each line's status badge first; the titles move when one came or went.
    const auto& fnScheme = GetDrawHelperHooks().fnColorScheme;
    CColorScheme* pScheme = fnScheme ? fnScheme(this) : nullptr;
    // The sizes from the last paint, which Layout has just used. If drawing the badges changes one
    // of them, the titles would start at the wrong place, so Layout runs a second time before any
    // title is drawn.
    const CSize badges[2] = {m_rcMainBadge.Size(), m_rcCompareBadge.Size()};
    CRect mainLine(m_rcTitle.left, m_rcTitle.top, m_rcTitle.right, m_rcTitle.top + m_nTitleLine);
    DrawStatusBadge(pDC, mainLine, GetStockKey(), pScheme, &m_rcMainBadge);
    m_rcCompareBadge.SetRectEmpty();
    if (!m_rcSecondTitle.IsRectEmpty()) {
      CRect secondLine(mainLine.left, mainLine.bottom, mainLine.right, mainLine.bottom + m_nTitleLine);
      secondLine.left = m_rcTitle.left;
      DrawStatusBadge(pDC, secondLine, GetSecondStockKey(), pScheme, &m_rcCompareBadge);
    }
    if (badges[0] != m_rcMainBadge.Size() || badges[1] != m_rcCompareBadge.Size()) Layout(pDC, rc);
    CString name;
    if (CStockKey* pKey = GetStockKey()) pKey->GetName(name);
    if (name.IsEmpty() && pData) pData->GetActiveSymbol(name);
    CString title;
    title.Format("%s %s", (LPCSTR)name, (LPCSTR)CFrequencyUtility::GetKChartString(m_nFreq));
    pDC->SetTextColor(m_obj.GetColor(223));
    pDC->DrawText(title, CRect(m_rcMainTitle), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!m_rcSecondTitle.IsRectEmpty()) {
      CString second;
      FormatNameWithSymbol(second, m_strCompare, CString(), pData ? pData->GetShowSymbolID() : 1);
      pDC->SetTextColor(m_obj.GetColor(222));
      pDC->DrawText(second.IsEmpty() ? m_strCompare : second, CRect(m_rcSecondTitle),
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SyncTitleAlerts(pDC, TRUE);
  } else {
    SyncTitleAlerts(pDC, FALSE);
  }
  CFont* pFont = AxisFont(pData);
  CDCFontGuard font(pDC, pFont);
  // Reset before the early returns below, so a paint that stops there does not leave the tags or
  // label flags of the picture before.
  m_tags = CTAObj::CompareTags();
  m_bLabelsShown = m_bMainLabelsShown = false;
  m_nHiddenLabels = 0;
  if (m_rcChart.IsRectEmpty()) return;
  m_obj.DrawCompareFrame(pDC, m_rcChart);
  const int first = m_nFirst, last = m_nLast;
  // An empty view stops here and shows the frame alone.
  if (last < first) return;
  const BOOL grid = pData && pData->GetShowGrid();
  const std::vector<CTAObj::TimeMark> marks =
      CTAObj::CalcCompareTimeGrid(pDC, m_ref, GetBarsRect(), 0, first, last, m_nFreq, pFont);
  // The vertical grid lines stand at the same x as the time labels, so both come from one list of
  // marks.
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
  // When no range can be worked out the paint ends before m_bResetRanges is cleared. The request
  // for fresh ranges therefore stays open for the next paint.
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
  // Copies, so that StretchScales does not alter the kept ranges. If it worked on m_mainRange
  // itself, the stretched bounds would be stretched again by the next paint.
  double maxes[2] = {m_mainRange.first, m_compareRange.first}, mins[2] = {m_mainRange.second, m_compareRange.second};
  if (compared && mins[0] > 0 && mins[1] > 0) StretchScales(maxes, mins);
  m_mainScale = {maxes[0], mins[0]};
  // With one line the second scale equals the first, as the left axis then shows the main symbol's
  // values too.
  m_compareScale = compared ? std::make_pair(maxes[1], mins[1]) : m_mainScale;
  // The pane's figures of this frequency (key "4"): boxes and ellipses under
  // the lines, the others over them, clipped to the chart.
  auto drawFigures = [&](bool bLower) { DrawToolFiguresLayer(this, pDC, m_rcChart, m_nFreq, "4", bLower); };
  drawFigures(true);
  const double mainMax = maxes[0], mainMin = mins[0];
  const int decimals = GetStockKey() ? GetStockKey()->GetDecimalPt() : 2;
  m_obj.DrawCompareValueAxis(pDC, plot, m_rcAxis, grid, pFont, mainMax, mainMin, decimals, log);
  const double cmpMax = maxes[1], cmpMin = mins[1];
  const int cmpDecimals = GetSecondStockKey() ? GetSecondStockKey()->GetDecimalPt() : decimals;
  // One line: the pane's symbol's scale on both axes.
  if (!compared)
    m_obj.DrawCompareValueAxis(pDC, plot, m_rcCompareAxis, FALSE, pFont, mainMax, mainMin, decimals, log);
  // The compared line under the pane's symbol's.
  if (compared) {
    // The left axis puts its labels at the rows of the main axis and shows the compared symbol's
    // values there, so both axes share one set of horizontal grid lines.
    m_obj.DrawCompareValueAxisAt(pDC, plot, m_rcCompareAxis, FALSE, pFont,
                                 m_obj.GetValueLabelRows(plot, mainMax, mainMin, log), cmpMax, cmpMin, cmpDecimals,
                                 log);
    m_obj.DrawCompareLine(pDC, m_compare, m_ref, GetBarsRect(), 0, first, last, m_nFreq, cmpMax, cmpMin, TRUE, width);
  }
  m_obj.DrawCompareLine(pDC, m_main, m_ref, GetBarsRect(), 0, first, last, m_nFreq, mainMax, mainMin, FALSE, width);
  // Each line's highest and lowest closes (the settings' ShowHighLowPrice);
  // a compared label over one of the pane's symbol's is left out.
  std::vector<CRect> mainLabels(2);
  m_bMainLabelsShown = labels && m_obj.DrawCompareLabels(pDC, m_main, m_ref, GetBarsRect(), 0, first, last, m_nFreq,
                                                         mainMax, mainMin, decimals, pFont, FALSE, nullptr,
                                                         &mainLabels[0], &mainLabels[1]);
  // Without main labels the list has to be empty, or the two blank rectangles would be checked
  // against the compared labels.
  if (!m_bMainLabelsShown) mainLabels.clear();
  m_nHiddenLabels = 0;
  if (compared)
    m_bLabelsShown = labels && m_obj.DrawCompareLabels(pDC, m_compare, m_ref, GetBarsRect(), 0, first, last, m_nFreq,
                                                       cmpMax, cmpMin, cmpDecimals, pFont, TRUE, &mainLabels,
                                                       nullptr, nullptr, &m_nHiddenLabels);
  drawFigures(false);
  // A figure being drawn or dragged; the inspector's cross is the cursor's below.
  if (!IsToolDrawSuppressed() && !InspectorHere())
    if (CToolMgr* pMgr = GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);
  // The crosshair's tags: the pane's symbol's value by its axis, the slot's date on the time axis.
  if (m_ptCursor.x >= 0 &&
      m_obj.CalcCompareCursorTags(m_compare, m_ref, plot, first, last, m_nFreq, m_ptCursor, mainMax, mainMin,
                                  decimals, log, m_rcAxis, m_rcTime, &m_tags)) {
    const COLORREF cross = m_obj.GetColor(21);
    // The horizontal line is at the mouse's own row, while the vertical one stands at the x of the
    // date tag, so it goes with the slot and not with the exact pixel.
    pDC->FillSolidRect(plot.left, m_ptCursor.y, plot.Width(), 1, cross);
    pDC->FillSolidRect(m_tags.ptDate.x, plot.top, 1, plot.Height(), cross);
    auto tag = [&](const CString& text, CPoint at, bool centred) {
      const CSize sz = pDC->GetTextExtent(text);
      // For text 14 high the box reaches from 8 above to 8 below the given row. A centred tag is
      // then moved down by 8 and left by half its width, so its top edge is at the point.
      CRect box(at.x, at.y - sz.cy / 2 - 1, at.x + sz.cx + 4, at.y - sz.cy / 2 + sz.cy + 1);
      if (centred) box.OffsetRect(-box.Width() / 2, sz.cy / 2 + 1);
      // The box is pushed back inside at the right edge, and a centred one at the chart's left
      // edge too, so a tag near the border stays readable.
      if (box.right > m_rcAxis.right) box.OffsetRect(m_rcAxis.right - box.right, 0);
      if (box.left < m_rcChart.left && centred) box.OffsetRect(m_rcChart.left - box.left, 0);
      pDC->FillSolidRect(&box, m_obj.GetColor(0));
      pDC->Draw3dRect(&box, cross, cross);
      pDC->SetTextColor(cross);
      pDC->TextOut(box.left + 2, box.top + 1, text);
    };
    tag(m_tags.strValue, m_tags.ptValue, false);
    tag(m_tags.strDate, m_tags.ptDate, true);
    // The compared symbol's scale at the same row, by its axis at the left.
    if (compared) {
      m_tags.strCompareValue = m_obj.FormatCursorValue(plot, m_ptCursor.y, cmpMax, cmpMin, cmpDecimals, log);
      m_tags.ptCompareValue = CPoint(m_rcCompareAxis.left, m_ptCursor.y);
      tag(m_tags.strCompareValue, m_tags.ptCompareValue, false);
    }
  }
}

// CPaintDC has to be created even when the notice ends the paint, because it validates the window.
// Otherwise Windows would go on sending paint messages.
void CDuelChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (DrawNoDataNotice(&dc, rc)) return;
  UpdateButtonImage();
  Surface().PaintClip(this, dc, [&](CDC* pDC) { Paint(pDC, rc); });
}

// Draws with the layout of the client area, the same way as on screen.
void CDuelChartWnd::PrintTo(CDC* pDC, int nPrinting) {
  CRect rc;
  GetClientRect(&rc);
  Paint(pDC, rc);
  // The button is a child window: printed as a picture where it stands, scaled.
  if (m_btnCompare.m_hWnd && m_btnCompare.IsWindowVisible()) {
    CRect b;
    m_btnCompare.GetWindowRect(&b);
    ScreenToClient(&b);
    // Values below 1 count as 1. At a scale of 3 a button at x 100 is printed at x 300, three
    // times as wide.
    const int scale = std::max(1, nPrinting);
    b = CRect(b.left * scale, b.top * scale, b.right * scale, b.bottom * scale);
    UpdateButtonImage();
    m_btnCompare.Printing(pDC, b, kCompareButtonBitmap, kButtonSize, kButtonSize, std::max(0, m_nButtonImage));
  }
}

// Maps the colour scheme's style to a cell of the button's bitmap: style 1 takes cell 2, style 3
// takes cell 5. Styles outside 0 to 5 take cell 0.
int CDuelChartWnd::CompareButtonImage(int nStyle) {
  static const int images[6] = {0, 2, 1, 5, 3, 4};
  return nStyle >= 0 && nStyle < 6 ? images[nStyle] : 0;
}

void CDuelChartWnd::UpdateButtonImage() {
  if (!m_btnCompare.m_hWnd) return;
  IColorScheme* pScheme = GetColorScheme(this);
  const int image = CompareButtonImage(pScheme ? pScheme->GetStyle() : 0);
  // Called at every paint, so the bitmap is set only when the cell changes.
  if (image == m_nButtonImage) return;
  m_nButtonImage = image;
  m_btnCompare.SetBitmap(kCompareButtonBitmap, kButtonSize, kButtonSize, image);
}

// Returning -1 makes Windows give up the window, so a missing button counts as failure. The
// tooltip is optional, and the chart works without it.
int CDuelChartWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CTABaseWnd::OnCreate(lpcs) == -1) return -1;
  // Created without WS_VISIBLE: Layout shows it once there is a second line to stand on.
  if (!m_btnCompare.Create("", WS_CHILD | BS_CENTER | BS_PUSHBUTTON, CRect(0, 0, kButtonSize, kButtonSize), this,
                           kCompareButtonId))
    return -1;
  m_btnCompare.SetTakeFocus(FALSE);
  UpdateButtonImage();
  // The tip is the menu item's text up to its first '.'.
  CString tip = CStrUtil::LoadResourceString(kCompareTipText);
  const int dot = tip.Find('.');
  if (dot >= 0) tip = tip.Left(dot);
  if (m_tipButton.Create(this)) m_tipButton.AddWindowTool(&m_btnCompare, tip);
  EnableToolTips(TRUE);
  return 0;
}

// Brings the alert icons in line with the titles just laid out. Where an icon is removed its
// rectangle is emptied too, because OnLButtonDown tests clicks against these rectangles.
void CDuelChartWnd::SyncTitleAlerts(CDC* pDC, BOOL bShown) {
  CString main;
  if (CStockKey* pKey = GetStockKey()) pKey->GetID(main);
  if (!bShown) {
    RemoveSymbolAlertIcon();
    RemoveAlertIcon(m_compareAlert);
    m_rcMainAlert.SetRectEmpty();
    m_rcCompareAlert.SetRectEmpty();
    return;
  }
  // In display mode 2 the marks are not drawn, but the calls are still made with draw off.
  const BOOL draw = !IsMainFrameDisplayMode2(this);
  DrawSymbolAlertIcon(pDC, m_rcMainAlert, draw);
  // The compared symbol's mark only on its own line and for another symbol.
  if (m_rcSecondTitle.IsRectEmpty() || m_strCompare.CompareNoCase(main) == 0) {
    RemoveAlertIcon(m_compareAlert);
    m_rcCompareAlert.SetRectEmpty();
    return;
  }
  SyncAlertIcon(pDC, m_compareAlert, m_strCompare, m_rcCompareAlert, draw);
}

// The icons go before the base class handles the message, while the window they belong to still
// exists.
void CDuelChartWnd::OnDestroy() {
  RemoveSymbolAlertIcon();
  RemoveAlertIcon(m_compareAlert);
  CTABaseWnd::OnDestroy();
}

// One click can do several things in turn: reach the alert manager, link a title's symbol and move
// the focus. Only a drawing tool that takes the click ends the chain, after which the inspector
// and the base class don't see it.
void CDuelChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_rcMainAlert.PtInRect(point) || m_rcCompareAlert.PtInRect(point))
    if (ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr()) pMgr->OnAlertIconMouse(1, m_hWnd, point, 0);
  // A title's symbol goes to the page's linked panes.
  CKChartPaneWnd* pPane = GetPaneWnd();
  CKChartModeData* pData = GetModeData();
  if (pPane && pData) {
    CString symbol;
    if (m_rcMainTitle.PtInRect(point))
      pData->GetActiveSymbol(symbol);
    else if (m_rcSecondTitle.PtInRect(point))
      symbol = m_strCompare;
    if (!symbol.IsEmpty()) pPane->SendSymbolLink(symbol, nullptr, "");
  }
  // The pane takes the keys (scrolling, the tools' keys) after a click on its chart.
  if (CWnd* pParent = GetParent()) pParent->SetFocus();
  if (m_nLast >= m_nFirst && RouteDrawingMouse(WM_LBUTTONDOWN, nFlags, point)) return;
  if (CTool* pTool = InspectorHere()) pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
  CTABaseWnd::OnLButtonDown(nFlags, point);
}

// Passed to the tools even when no slot is shown, unlike the button press, so a drag that has
// begun can end after the data went away.
void CDuelChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (RouteDrawingMouse(WM_LBUTTONUP, nFlags, point)) return;
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

void CDuelChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A title's symbol opened: linked, and its page asked for.
  if (CKChartPaneWnd* pPane = GetPaneWnd()) {
    CStockKey* pKey = m_rcMainTitle.PtInRect(point)     ? GetStockKey()
                      : m_rcSecondTitle.PtInRect(point) ? GetSecondStockKey()
                                                        : nullptr;
    if (pKey) pPane->OpenSymbol(pKey, nullptr, "");
  }
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

// SendMessage returns after the parent has finished the command, so the chart may already show
// another symbol by then.
void CDuelChartWnd::OnCompareButton() {
  if (CWnd* pPane = GetParent()) pPane->SendMessage(WM_COMMAND, kCompareCommand, 0);
}

BOOL CDuelChartWnd::GetToolRect(RECT* pOut) {
  if (!pOut) return FALSE;
  *pOut = m_rcChart;
  return TRUE;
}

BOOL CDuelChartWnd::GetAreaKeyText(int, CString& strOut) {
  // Figures are stored under this key. Paint and GetFigureScene compare with the same "4", so the
  // three have to change together.
  strOut = "4";  // the one chart area, whatever was asked
  return TRUE;
}

std::vector<CPoint> CDuelChartWnd::GetLinePoints(int nLine) const {
  if (m_rcChart.IsRectEmpty() || m_nLast < m_nFirst) return {};
  if (nLine == 0)
    return m_obj.CompareLinePoints(m_main, m_ref, GetBarsRect(), 0, m_nFirst, m_nLast, m_nFreq, m_mainScale.first,
                                   m_mainScale.second);
  if (!IsTwoLines()) return {};
  return m_obj.CompareLinePoints(m_compare, m_ref, GetBarsRect(), 0, m_nFirst, m_nLast, m_nFreq, m_compareScale.first,
                                 m_compareScale.second);
}

// Returns 0 for the main line, 1 for the compared one and -1 for neither. The main line is tested
// first and wins where the two cross.
int CDuelChartWnd::HitTestLine(CPoint point) const {
  for (int line = 0; line < 2; line++) {
    const std::vector<CPoint> pts = GetLinePoints(line);
    if (pts.empty()) continue;
    // The band two pixels above and below the line: its height at the
    // point's x, between the points there (a region's pixel sampling would
    // drop rows where the line is steep).
    for (size_t i = 0; i < pts.size(); i++) {
      const CPoint& p = pts[i];
      const CPoint& q = i + 1 < pts.size() ? pts[i + 1] : p;
      if (point.x < p.x || point.x > q.x) continue;
      // Between (10, 100) and (14, 140) the line is at 120 for x 12, so rows 118 to 122 hit. The
      // first case avoids a division by zero for the last point, which is paired with itself, and
      // for two points on one x.
      const double y = q.x == p.x ? p.y : p.y + double(q.y - p.y) * (point.x - p.x) / (q.x - p.x);
      if (std::abs(point.y - y) <= 2.0) return line;
    }
  }
  return -1;
}

INT_PTR CDuelChartWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (!pTI) return -1;
  auto* self = const_cast<CDuelChartWnd*>(this);
  // Ids: 0 and 1 the lines (their names), 2 and 3 their badges (the state's caption).
  int id = m_rcMainBadge.PtInRect(point) ? 2 : m_rcCompareBadge.PtInRect(point) ? 3 : HitTestLine(point);
  if (id < 0) return -1;
  // Even ids belong to the main symbol and odd ones to the compared symbol. New ids have to keep
  // to this.
  CStockKey* pKey = id % 2 == 0 ? self->GetStockKey() : self->GetSecondStockKey();
  if (!pKey) return -1;
  CString name;
  if (id < 2)
    pKey->GetName(name);
  else
    ::GetStatusText(pKey->GetField(kFieldStatusCode), pKey->GetField(kFieldStatusCode2), name);
  // Tips are cut at 80 bytes, never inside a double-byte character.
  name = LeftWholeChars(name, 80);
  pTI->hwnd = m_hWnd;
  pTI->uId = static_cast<UINT_PTR>(id);
  // A line's tool is the whole chart: the tip stays while the mouse follows
  // the line and goes when it leaves the band (another hit).
  pTI->rect = id == 2 ? m_rcMainBadge : id == 3 ? m_rcCompareBadge : m_rcChart;
  // MFC releases this text with free, so it has to come from malloc. The size includes the closing
  // zero, and if the allocation fails the text stays null.
  pTI->lpszText = static_cast<LPSTR>(malloc(size_t(name.GetLength()) + 1));
  if (pTI->lpszText) memcpy(pTI->lpszText, static_cast<LPCSTR>(name), size_t(name.GetLength()) + 1);
  return static_cast<INT_PTR>(id);
}

void CDuelChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!GetAlertIcon().strSymbolID.IsEmpty() || !m_compareAlert.strSymbolID.IsEmpty())
    if (ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr()) pMgr->OnAlertIconMouse(0, m_hWnd, point, 0);
  // A figure being drawn or dragged, else the inspector, follows.
  const BOOL routed = RouteDrawingMouse(WM_MOUSEMOVE, nFlags, point);
  // Windows reports a leave once per request. The flag avoids asking at every move, and
  // OnMouseLeave clears it so that the next entry asks again.
  if (!m_bTrackingLeave) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bTrackingLeave = ::TrackMouseEvent(&tme) != FALSE;
  }
  // Windows can send a move although the mouse stands still. Without this test such messages would
  // repaint the chart for nothing.
  if (point != m_ptCursor) {
    m_ptCursor = point;
    Invalidate(FALSE);
  }
  if (!routed) CTABaseWnd::OnMouseMove(nFlags, point);
}

void CDuelChartWnd::OnMouseLeave() {
  m_bTrackingLeave = false;
  // The mark for no cursor that Paint tests.
  m_ptCursor = CPoint(-1, -1);
  Invalidate(FALSE);
  CTABaseWnd::OnMouseLeave();
}

// ---- the drawing tools' figures

int CDuelChartWnd::FindLoadedSlot(int nDate, int nTime) const {
  // Searches all loaded bars from the newest back, in view or not, so a figure may begin to the
  // left of the view. FindShownSlot is the version limited to the view.
  for (int i = static_cast<int>(m_ref.size()) - 1; i >= 0; i--)
    if (m_ref[size_t(i)].date == nDate && m_ref[size_t(i)].time == nTime) return i;
  return -1;
}

// Gives the values at the top and bottom edges as drawn, swapped when the axis is inverted. FALSE
// means that no usable scale has been drawn yet.
BOOL CDuelChartWnd::GetDrawnScale(double* pTop, double* pBottom) const {
  if (!(m_mainScale.first > m_mainScale.second)) return FALSE;
  const bool inverted = m_obj.IsInverted();
  *pTop = inverted ? m_mainScale.second : m_mainScale.first;
  *pBottom = inverted ? m_mainScale.first : m_mainScale.second;
  return TRUE;
}

BOOL CDuelChartWnd::FillAnchor(int nArea, const CChartPoint& cp, CToolAnchor* pAnchor) {
  // nXIndex counts from the first shown slot: index 5 in a view that starts at 63 is slot 68. The
  // anchor also keeps the date and time, because slot numbers shift when bars are added or
  // dropped.
  const int slot = m_nFirst + cp.nXIndex;
  if (!pAnchor || nArea != 0 || cp.nDate <= 0 || slot < 0 || slot >= static_cast<int>(m_ref.size())) return FALSE;
  pAnchor->m_nBar = slot;
  pAnchor->m_nDate = cp.nDate;
  pAnchor->m_nTime = cp.nTickIndex;
  pAnchor->m_dValue = cp.dValue;
  return TRUE;
}

// nWhich picks the price: 1 the high, 2 the low, 3 the close. Other numbers, or a slot without a
// bar, give FALSE and leave *pOut alone.
BOOL CDuelChartWnd::GetBarPrice(int nArea, const CChartPoint& cp, int nWhich, double* pOut) {
  const ZephHistData* b = nArea == 0 ? BarOfSlot(0, m_nFirst + cp.nXIndex) : nullptr;
  if (!b || !pOut || nWhich < 1 || nWhich > 3) return FALSE;
  *pOut = nWhich == 1 ? b->high : nWhich == 2 ? b->low : b->close;
  return TRUE;
}

BOOL CDuelChartWnd::FormatAxisValue(int nArea, double dValue, CString* pOut) {
  CStockKey* pKey = GetStockKey();
  if (nArea != 0 || !pOut || !pKey) return FALSE;
  const int decimals = pKey->GetDecimalPt();
  // Prices are held as whole numbers with the decimals moved out: 12345 with 2 decimals is written
  // as 123.45.
  pOut->Format("%.*f", decimals, dValue / std::pow(10.0, decimals));
  return TRUE;
}

// Turns a stored figure into screen points plus the callbacks its drawing needs. Fails if the
// figure belongs to another area, nothing is drawn yet or the bar of an anchor is not loaded.
BOOL CDuelChartWnd::GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pPts) {
  double top = 0, bottom = 0;
  const int newest = GetNewestShownBar();
  if (!pScene || !pPts || fig.m_anchors.size() < 3 || fig.m_strName.CompareNoCase("4") != 0 || newest < 0 ||
      m_rcChart.IsRectEmpty() || !GetDrawnScale(&top, &bottom))
    return FALSE;
  const CRect plot = GetPlotRect();
  const int first = m_nFirst, last = m_nLast;
  const BOOL log = m_obj.IsLogScale();
  // Captured by value, so this mapping stays as it was when the scene was made, even if the chart
  // is painted with another scale later.
  auto valueToY = [=](double v) { return CTAObj::MapValueToY(v, plot, top, bottom, log); };
  const int n = FigureAnchorCount(fig.m_nKind);
  for (int i = 0; i < 3; i++) {
    // Figures with fewer than three anchors get their unused points set to the first, so the
    // caller's array of three is filled.
    if (i >= n) {
      pPts[i] = pPts[0];
      continue;
    }
    const CToolAnchor& a = fig.m_anchors[size_t(i)];
    const int slot = FindLoadedSlot(a.m_nDate, a.m_nTime);
    // An anchor on a bar that is not loaded has no x, so the whole figure is left out.
    if (slot < 0) return FALSE;
    pPts[i] = POINT{CTAObj::MapBarToX(plot, slot, first, last), valueToY(a.m_dValue)};
  }
  CFigureScene& sc = *pScene;
  sc.rcArea = plot;
  sc.rcTool = plot;
  sc.nBarWidth = std::max(1, plot.Width() / std::max(1, last - first + 1));
  sc.nLastBarX = CTAObj::MapBarToX(plot, newest, first, last);
  sc.fnValueToY = [=](double v, int* y) {
    *y = valueToY(v);
    return TRUE;
  };
  sc.fnValueText = [this](double v, CString* s) { return FormatAxisValue(0, v, s); };
  // Reads m_main and m_ref when called but uses the slot range from when the scene was made. Use
  // the scene before the next CollectBars, and not beyond the life of this window.
  sc.fnBarPoints = [=, this](int x1, int x2, std::vector<CPoint>* closes, std::vector<CPoint>* highs,
                             std::vector<CPoint>* lows) {
    for (const auto& [slot, bar] : CTAObj::MatchCompareBars(m_main, m_ref, first, newest, m_nFreq)) {
      const int x = CTAObj::MapBarToX(plot, slot, first, last);
      if (x < x1 || x > x2) continue;
      const ZephHistData& b = m_main[size_t(bar)];
      closes->push_back(CPoint(x, valueToY(b.close)));
      highs->push_back(CPoint(x, valueToY(b.high)));
      lows->push_back(CPoint(x, valueToY(b.low)));
    }
  };
  sc.fnSchemeColor = [this](int nNumber) { return m_obj.GetColor(nNumber); };
  sc.pLabelFont = AxisFont(GetModeData());
  return TRUE;
}

// Moves an anchor by the mouse's distance, in whole slots across and pixels down, and keeps it
// inside the plot. Returns TRUE when nothing had to be cut off.
BOOL CDuelChartWnd::DragAnchor(int nArea, const CToolAnchor& anchor, CToolAnchor* pOut, CPoint ptFrom, CPoint* pTo) {
  double top = 0, bottom = 0;
  const int newest = GetNewestShownBar(), from = FindLoadedSlot(anchor.m_nDate, anchor.m_nTime);
  if (nArea != 0 || !pOut || !pTo || newest < 0 || from < 0 || !GetDrawnScale(&top, &bottom)) return FALSE;
  const CRect plot = GetPlotRect();
  const int shown = m_nLast - m_nFirst + 1;
  // Pixels per slot: 400 pixels with 40 slots shown make 10, so a move of 24 pixels is 2.4 and
  // rounds to 2 slots. The divisor can't be 0, because a newest shown bar of 0 or more means that
  // at least one slot is shown.
  const double step = double(plot.Width()) / shown;
  const int moved = int(std::lround((pTo->x - ptFrom.x) / step));
  // Anchors stay on slots that have a bar, so the limit is the newest shown bar and not m_nLast.
  // The empty slots on the right have no date to store.
  const int slot = std::clamp(from + moved, m_nFirst, newest);
  const BOOL log = m_obj.IsLogScale();
  const int y0 = CTAObj::MapValueToY(anchor.m_dValue, plot, top, bottom, log);
  const int want = y0 + (pTo->y - ptFrom.y);
  const int y = std::clamp(want, int(plot.top), int(plot.bottom) - 1);
  *pOut = anchor;
  pOut->m_nBar = slot;
  pOut->m_nDate = m_ref[size_t(slot)].date;
  pOut->m_nTime = m_ref[size_t(slot)].time;
  // A sideways drag keeps the exact value. Going through the pixel row and back would round it a
  // little at each step.
  pOut->m_dValue = y == y0 ? anchor.m_dValue : CTAObj::MapYToValue(plot, y, top, bottom, log);
  // Where the move is cut the mouse's end goes back by what was cut.
  pTo->x -= CTAObj::MapBarToX(plot, from + moved, m_nFirst, m_nLast) - CTAObj::MapBarToX(plot, slot, m_nFirst, m_nLast);
  // If the wanted row is 310 and the limit 300, pTo goes back by 10. The next move is then
  // measured from where the anchor really stopped.
  pTo->y -= want - y;
  return slot == from + moved && y == want;
}

// Called when figures have changed: it marks the pane's document as modified as well as
// repainting.
void CDuelChartWnd::InvalidateChart(int, int) {
  if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
  NotifyToolsErased();
  if (m_hWnd) Invalidate(FALSE);
}

// ---- the data inspector's services

int CDuelChartWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  if (!pt || m_nLast < m_nFirst || m_rcChart.IsRectEmpty()) return -1;
  if (!bNearest && !m_rcChart.PtInRect(*pt)) return -1;
  return GetAreaInfo(0, pInfo) ? 0 : -1;
}

BOOL CDuelChartWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (nArea != 0 || !GetModeData() || m_rcChart.IsRectEmpty()) return FALSE;
  if (pInfo) {
    const CRect plot = GetPlotRect();
    pInfo->rcArea = m_rcChart;
    // From the x of the first slot to that of the last. The 1 is added because a rectangle's right
    // edge is not part of it.
    pInfo->rcData = CRect(CTAObj::MapBarToX(plot, m_nFirst, m_nFirst, m_nLast), m_rcChart.top,
                          CTAObj::MapBarToX(plot, m_nLast, m_nFirst, m_nLast) + 1, m_rcChart.bottom);
    pInfo->nValid = 1;
    pInfo->nFreq = m_nFreq;
  }
  return TRUE;
}

const ZephHistData* CDuelChartWnd::BarOfSlot(int nLine, int nSlot) const {
  if (nSlot < 0 || nSlot >= static_cast<int>(m_ref.size())) return nullptr;
  const std::vector<ZephHistData>& bars = nLine == 0 ? m_main : m_compare;
  for (const auto& [slot, bar] : CTAObj::MatchCompareBars(bars, m_ref, nSlot, nSlot, m_nFreq))
    if (slot == nSlot) return &bars[size_t(bar)];
  return nullptr;
}

void CDuelChartWnd::FillPoint(int nSlot, double dValue, CChartPoint* pOut) const {
  // A slot out of range leaves *pOut as it was, so callers check the slot first or start from a
  // cleared point.
  if (!pOut || nSlot < 0 || nSlot >= static_cast<int>(m_ref.size())) return;
  *pOut = CChartPoint{};
  pOut->nXIndex = nSlot - m_nFirst;
  pOut->dValue = dValue;
  pOut->nDate = m_ref[size_t(nSlot)].date;
  pOut->nTickIndex = m_ref[size_t(nSlot)].time;
  // The four prices stay at zero when the slot has no bar.
  if (const ZephHistData* b = BarOfSlot(0, nSlot)) {
    pOut->anValue[0] = b->open;
    pOut->anValue[1] = b->high;
    pOut->anValue[2] = b->low;
    pOut->anValue[3] = b->close;
  }
}

int CDuelChartWnd::FindShownSlot(int nDate, int nTime) const {
  for (int i = std::max(0, m_nFirst); i <= m_nLast && i < static_cast<int>(m_ref.size()); i++)
    if (m_ref[size_t(i)].date == nDate && m_ref[size_t(i)].time == nTime) return i;
  return -1;
}

BOOL CDuelChartWnd::ScreenToChart(int nArea, POINT* pt, CChartPoint* pOut) {
  if (nArea != 0 || !pt || !pOut || m_nLast < m_nFirst || !(m_mainScale.first > m_mainScale.second)) return FALSE;
  const CRect plot = GetPlotRect();
  const int shown = m_nLast - m_nFirst + 1;
  // Over the empty slots after the newest bar: that bar.
  const int slot = std::min(m_nFirst + std::clamp(CTAObj::MapXToSlot(plot, pt->x, shown), 0, shown - 1),
                            std::max(m_nFirst, GetNewestShownBar()));
  const bool inverted = m_obj.IsInverted();
  const double top = inverted ? m_mainScale.second : m_mainScale.first;
  const double bottom = inverted ? m_mainScale.first : m_mainScale.second;
  FillPoint(slot, CTAObj::MapYToValue(plot, pt->y, top, bottom, m_obj.IsLogScale()), pOut);
  return TRUE;
}

// With bClamp a point outside the view is still placed, at the nearest shown slot. The result is
// then FALSE although pOut is filled, and pbBoth is what tells that a position was written.
BOOL CDuelChartWnd::ChartToScreenEx(int nArea, POINT* pOut, CChartPoint* pt, BOOL bClamp, BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  if (nArea != 0 || !pt || !pOut || m_nLast < m_nFirst || !(m_mainScale.first > m_mainScale.second)) return FALSE;
  int slot = FindShownSlot(pt->nDate, pt->nTickIndex);
  const bool inside = slot >= 0;
  if (!inside && !bClamp) return FALSE;
  if (!inside) slot = std::clamp(m_nFirst + pt->nXIndex, m_nFirst, m_nLast);
  const CRect plot = GetPlotRect();
  const bool inverted = m_obj.IsInverted();
  const double top = inverted ? m_mainScale.second : m_mainScale.first;
  const double bottom = inverted ? m_mainScale.first : m_mainScale.second;
  pOut->x = CTAObj::MapBarToX(plot, slot, m_nFirst, m_nLast);
  // The row is kept inside the plot, so a value beyond the scale lands on the edge.
  pOut->y = std::clamp(CTAObj::MapValueToY(pt->dValue, plot, top, bottom, m_obj.IsLogScale()), plot.top,
                       plot.bottom - 1);
  if (pbBoth) *pbBoth = TRUE;
  return inside;
}

BOOL CDuelChartWnd::ChartToScreen(int nArea, CChartPoint* pt, POINT* pOut) {
  return ChartToScreenEx(nArea, pOut, pt, FALSE, nullptr);
}

// Finds the point for a date and time, but only among the shown slots. One that was scrolled out
// of view gives FALSE and leaves pOut unchanged.
BOOL CDuelChartWnd::ResolvePoint(int nArea, int, int nDate, int nIndex, double dValue, CChartPoint* pOut,
                                 BOOL* pbBoth) {
  if (pbBoth) *pbBoth = FALSE;
  const int slot = nArea == 0 && pOut ? FindShownSlot(nDate, nIndex) : -1;
  if (slot < 0) return FALSE;
  FillPoint(slot, dValue, pOut);
  if (pbBoth) *pbBoth = TRUE;
  return TRUE;
}

// Moves the inspector's point by dx slots and dy pixels, as for the arrow keys, and scrolls the
// view when it runs over an edge.
BOOL CDuelChartWnd::MovePoint(int nArea, CChartPoint* pFrom, CChartPoint* pTo, int dx, int dy, int* pNewArea,
                              BYTE* pMovedDown, BYTE* pMovedUp) {
  if (pMovedDown) *pMovedDown = 0;
  if (pMovedUp) *pMovedUp = 0;
  if (pNewArea) *pNewArea = 0;
  if (nArea != 0 || !pFrom || !pTo || m_nLast < m_nFirst) return FALSE;
  int slot = FindShownSlot(pFrom->nDate, pFrom->nTickIndex);
  if (slot < 0) slot = std::clamp(m_nFirst + pFrom->nXIndex, m_nFirst, m_nLast);
  slot += dx;
  // Past an edge the view moves a slot and the point stays at the edge.
  if (slot < m_nFirst || slot > m_nLast) {
    // One slot is scrolled, however large dx is. From slot 63 in a view that starts there, a dx of
    // -1 moves the view to 62 and the point lands on 62. The clamp that follows uses the moved
    // view, so the order matters.
    if (ScrollBy(slot < m_nFirst ? -1 : 1) && m_hWnd) Invalidate(FALSE);
    slot = std::clamp(slot, m_nFirst, m_nLast);
  }
  slot = std::min(slot, std::max(m_nFirst, GetNewestShownBar()));
  double value = pFrom->dValue;
  if (dx != 0)
    if (const ZephHistData* b = BarOfSlot(0, slot)) value = b->close;
  if (dy != 0) {
    POINT p{};
    CChartPoint at;
    FillPoint(slot, value, &at);
    // The vertical step goes through the screen: value to row, plus dy, and back. ChartToScreenEx
    // returns FALSE for a clamped point though it wrote a position, so a nonzero x is accepted
    // too.
    if (ChartToScreenEx(0, &p, &at, TRUE, nullptr) || p.x) {
      p.y += dy;
      CChartPoint moved;
      if (ScreenToChart(0, &p, &moved)) value = moved.dValue;
    }
  }
  FillPoint(slot, value, pTo);
  UpdateHasInspectValue(0, pTo->nDate, pTo->nTickIndex, pTo->dValue);
  return TRUE;
}

// Writes the date, the time at intraday frequencies and five rows for each line into pRows.
// Returns how many were written, or 0 if the point is not in view.
int CDuelChartWnd::GetInspectRows(int nArea, CChartPoint* pt, InspectRow* pRows) {
  const int slot = pt && nArea == 0 ? FindShownSlot(pt->nDate, pt->nTickIndex) : -1;
  if (slot < 0 || !pRows) return 0;
  IColorScheme* pScheme = GetColorScheme(this);
  const COLORREF clr = pScheme ? pScheme->GetColor(21) : RGB(192, 192, 192);
  int n = 0;
  auto add = [&](UINT nLabel, const CString& value, COLORREF color) {
    // The caller's array needs room for kMaxInspectRows entries. Rows beyond that are dropped
    // without notice.
    if (n >= int(kMaxInspectRows)) return;
    CString label;
    if (nLabel) label.LoadString(nLabel);
    pRows[n++] = InspectLine::Make(label, value, color);
  };
  const int date = m_ref[size_t(slot)].date, time = m_ref[size_t(slot)].time;
  CString text;
  text.Format("%04d/%02d/%02d", date / 10000, date / 100 % 100, date % 100);
  add(39003, text, clr);
  if (CFrequencyUtility::IsMin(m_nFreq) || CFrequencyUtility::IsTick(m_nFreq)) {
    // The time is held as one number: 133500 gives 13:35, the seconds being left out.
    text.Format("%02d:%02d", time / 10000, time / 100 % 100);
    add(0, text, clr);
  }
  // Each line's name and bar in its line's colour; the compared one's date is the slot's.
  for (int line = 0; line < (IsTwoLines() ? 2 : 1); line++) {
    CStockKey* pKey = line == 0 ? GetStockKey() : GetSecondStockKey();
    const COLORREF color = m_obj.GetColor(line == 0 ? 223 : 222);
    CString name;
    if (pKey) pKey->GetName(name);
    add(39016, name.IsEmpty() ? (line == 0 ? CString() : m_strCompare) : name, color);
    const ZephHistData* b = BarOfSlot(line, slot);
    const int decimals = pKey ? pKey->GetDecimalPt() : 2;
    const double base = std::pow(10.0, decimals);
    auto price = [&](int v) {
      CString s;
      // Prices of zero or less leave the cell blank.
      if (v > 0) s.Format("%.*f", decimals, v / base);
      return s;
    };
    // A line without a bar at this slot still gets its four rows, with blank values, so the rows
    // don't jump while the inspector moves along.
    add(41051, b ? price(b->open) : CString(), color);
    add(41052, b ? price(b->high) : CString(), color);
    add(41053, b ? price(b->low) : CString(), color);
    add(41054, b ? price(b->close) : CString(), color);
  }
  return n;
}

BOOL CDuelChartWnd::IsPointShown(CChartPoint* pt, int, int) {
  return pt && FindShownSlot(pt->nDate, pt->nTickIndex) >= 0;
}

// Sets the inspector to the close of the newest bar in view. With bAttach it is also attached and
// refreshed, as after a load; live updates pass FALSE and only move the value. Nothing happens if
// no bar is in view.
void CDuelChartWnd::InspectNewest(BOOL bAttach) {
  const int newest = GetNewestShownBar();
  const ZephHistData* b = BarOfSlot(0, newest);
  if (!b) return;
  SetInspectValue(1, bAttach, b->close, m_ref[size_t(newest)].date, m_ref[size_t(newest)].time);
  if (bAttach) RefreshInspector(1, TRUE);
  SetHasInspectValue(TRUE);
}

void CDuelChartWnd::RefreshToolState() {
  if (ReattachInspector(this, m_nLast >= m_nFirst)) InspectNewest(TRUE);
}

// The inspector counts as pinned only when it is on the newest loaded bar and the view reaches
// that bar. UpdateTick tests this mark to decide whether to take the inspector along to a new bar,
// so one placed on an older bar stays there.
void CDuelChartWnd::UpdateHasInspectValue(int, int nDate, int nIndex, double) {
  const int n = static_cast<int>(m_ref.size());
  // The test for n comes first, because m_ref[n - 1] must not be read when there are no bars.
  SetHasInspectValue(n > 0 && m_nLast >= n - 1 && m_ref[size_t(n - 1)].date == nDate &&
                     m_ref[size_t(n - 1)].time == nIndex);
}
