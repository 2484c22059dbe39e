/*
 * Shows one symbol's bars as a small candlestick chart over a volume chart, with price labels, a
 * time axis and a frequency button. Pane calls, window messages and quote notices lead to a whole
 * reload (ReloadKChart, often through FullReload), to the model's block being moved or resized
 * (LoadBlock), or to live ticks being added (NewTicks); UpdateLayoutAndRanges then reads the value
 * ranges again for the repaint. CalcKLayout and SplitChartRects have to run first, since the
 * number of slots follows from the chart's width. m_nFirstBar and m_nLastBar count from the oldest
 * existing bar, the model's own indexes from the start of its block; GetBarOrigin is the
 * difference.
 */
#include "TickKWnd.h"

#include <ExchAuthUtil.h>
#include <FrequencyUtility.h>
#include <zephStock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "TAObj.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"
#include "ZephLog.h"

namespace {

constexpr UINT kIdsEodNotice = 63779, kIdsKChartName = 36011;
// The message map repeats this range as plain numbers, so a change of either end has to be made
// there too.
constexpr UINT kFirstFreqCmd = 8602, kLastFreqCmd = 8615;
constexpr int kVolumeIndicator = 2001;

// The log is built by the first call and shared by the later ones.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The list a frequency's bars are built from: minutes 51, else the trades.
int ChartTickList(int nFreq) { return CFrequencyUtility::IsMin(nFreq) ? 51 : 1; }

}  // namespace

IMPLEMENT_DYNCREATE(CTickKWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickKWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(CTickKWnd::kFreqButtonID, OnFreqButton)
  ON_COMMAND_RANGE(8602, 8615, OnFreqMenu)
  ON_UPDATE_COMMAND_UI_RANGE(8602, 8615, OnUpdateFreqMenu)
END_MESSAGE_MAP()

CTickKWnd::CTickKWnd() = default;
// Defaulted here and not in the header: there CTAObj is only declared, and the unique_ptr needs
// the whole class to delete it.
CTickKWnd::~CTickKWnd() = default;

int CTickKWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 makes Windows give up creating the window, so no chart is left with some of its
  // children missing.
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndValueLabel.Create(this, 9000) || !m_wndTimeLabel.Create(this, 9000)) return -1;
  if (!m_btnFreq.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0), this,
                        kFreqButtonID))
    return -1;
  // Without the icon strip the button names the frequency.
  if (!m_btnFreq.SetBitmap(9564, 16, 16, 0, RGB(0x7F, 0x7F, 0x7F))) RefreshButtonText();
  // Until this line m_pTAObj is null, which is why methods such as ReloadKChart and CalcTitles
  // test it before use.
  m_pTAObj = std::make_unique<CTAObj>();
  m_pTAObj->SetColorScheme(GetColorScheme());
  m_pTAObj->SetModeData(GetModeData());
  return 0;
}

void CTickKWnd::RefreshButtonText() {
  if (!m_btnFreq.GetSafeHwnd() || m_btnFreq.HasPicture()) return;
  // Two characters fit the 16-pixel button: the minutes, or D, W, M.
  static const char* const kShort[] = {"", "T", "1", "5", "10", "15", "30", "60", "D", "W", "M", "D", "W", "M",
                                       "Q", "H", "Y", "20"};
  // Uses the frequency in effect, not the stored one: a stored 11 without adjusted data becomes 8,
  // and 3 gives "5". A number outside the table clears the text.
  const int f = GetKFreq(GetStockKey(), GetModeData());
  const CString text = f >= 1 && f <= 17 ? kShort[f] : "";
  m_btnFreq.SetWindowText(text);
}

// ---- frequency

int CTickKWnd::GetKFreq(CStockKey* pKey, CTickModeData* pData) {
  // Turns the stored frequency into the one that can be shown, without changing the setting.
  // Missing settings and invalid numbers give 8, days.
  if (!pData) return 8;
  int f = pData->GetFreqType();
  if (!CFrequencyUtility::IsValid(f)) f = 8;
  // The adjusted day, week and month lie three above the plain ones, so 12 (adjusted week) falls
  // back to 9 (week).
  if (pKey && !pKey->IsAdjustDataAvailable() && CFrequencyUtility::IsAdjustDWM(f)) f -= 3;
  // A Hong Kong share's trades need the exchange's real-time rights: days instead.
  if (pKey && CFrequencyUtility::IsTick(f) && pKey->GetExchID() == 7 && pKey->GetSymbolType() == 16 &&
      !CTickPaneWnd::IsRealtimeExchAllowed(7))
    f = 8;
  return f;
}

BOOL CTickKWnd::CanShowKChart() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return TRUE;
  const int f = GetKFreq(pKey, GetModeData());
  if (!CFrequencyUtility::IsTick(f) && !CFrequencyUtility::IsMin(f)) return TRUE;
  return !CExchAuthUtil::IsEOD(pKey->GetExchID(), pKey->GetField(714));
}

BOOL CTickKWnd::DrawEodNotice(CDC* pDC, const CRect& rc) {
  // The return value tells OnDraw whether the notice covers the chart; if it does, the active tool
  // is not drawn.
  if (CanShowKChart()) return FALSE;
  pDC->FillSolidRect(rc, SchemeColor(20));
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  CString text;
  text.Format(LoadTickText(kIdsEodNotice), LPCSTR(LoadTickText(kIdsKChartName)));
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(SchemeColor(21));
  CRect r = rc;
  pDC->DrawText(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetTextColor(old);
  return TRUE;
}

// ---- layout

void CTickKWnd::CalcKLayout(const CRect& rcIn) {
  // On an early return the rectangles of the last layout stay as they were.
  if (!GetModeData() || rcIn.IsRectEmpty() || !m_hWnd) return;
  CClientDC dc(this);
  CDCFontGuard guard(&dc, GetRoleFont(1, FALSE));
  const CSize sz = dc.GetTextExtent("999999.");
  // The model writes its labels 3 pixels into the column.
  const int W = sz.cx + 4, H = sz.cy;
  // Example: a client area of 300 by 200 and a text of 42 by 12 give W = 46. The inset rectangle
  // is 2,2 to 298,198, the price labels run from x 252 to 298, the time axis from y 178 to 198,
  // and the chart is 2,8 to 250,178.
  CRect R = rcIn;
  R.DeflateRect(2, 2);
  m_rcPriceLabels = CRect(R.right - W, R.top, R.right, R.bottom);
  m_rcTimeAxis = CRect(R.left, R.bottom - (H / 2 + H + 2), R.right, R.bottom);
  // The chart starts half a text row below the top because LabelRect moves the price labels up by
  // that kind of amount; without the gap the topmost label would leave the window.
  m_rcChart = CRect(R.left, R.top + H / 2, R.right - W - 2, R.bottom - (H / 2 + H + 2));
  if (m_rcChart.Width() > 16)
    m_rcFreqButton = CRect(m_rcChart.left + 2, m_rcChart.top + 2, m_rcChart.left + 18, m_rcChart.top + 18);
  else
    m_rcFreqButton.SetRectEmpty();
}

void CTickKWnd::SplitChartRects(const CRect& rcChart, CRect* pAreas) {
  if (rcChart.IsRectEmpty()) {
    pAreas[0].SetRectEmpty();
    pAreas[1].SetRectEmpty();
    return;
  }
  // The volume chart takes the lower quarter, rounded down. A chart from y 8 to 178 is 170 high,
  // 170 / 4 = 42, so the areas meet at y 136.
  const int y = rcChart.bottom - rcChart.Height() / 4;
  pAreas[0] = CRect(rcChart.left, rcChart.top, rcChart.right, y);
  pAreas[1] = CRect(rcChart.left, y, rcChart.right, rcChart.bottom);
}

int CTickKWnd::GetBarCount(int nWidth, int* pStep, int* pPitch) {
  if (pStep) *pStep = 1;
  if (pPitch) *pPitch = kSlot;
  // Rounding may give one slot more than fits whole: a width of 100 is 12.5 slots, taken as 13,
  // which need 104 pixels. PaintCharts clips what runs over.
  return std::max(1, static_cast<int>(std::lround(nWidth / static_cast<double>(kSlot))));
}

int CTickKWnd::RightGapFor(int v, BOOL bTick) {
  // Tiny windows keep at least one slot for a bar: 2 slots leave 1 empty, 1 slot leaves none.
  if (v <= 2) return std::max(0, v - 1);
  // A trade chart of 50 slots keeps 10 empty; other frequencies keep 2 whatever the width.
  return bTick ? v / 5 : 2;
}

// Example with v = 50, n = 120 and slots 72 to 121: slots 120 and 121 are empty, so the count is
// 50 - (121 - 120 + 1) = 48. With a longest period p of 20 the look-back is min(19, 72) = 19 bars.
// A window that does not begin at the oldest bar asks for at least one bar before it, even when p
// is 1.
void CTickKWnd::CalcLoadWindow(int v, int first, int last, int p, int n, int* pCount, int* pStart) {
  *pCount = last < n ? v : v - (last - n + 1);
  *pStart = std::max(first > 0 ? 1 : first, std::min(p - 1, first));
}

int CTickKWnd::CalcBarsLeft() const {
  const int n = m_pTAObj ? m_pTAObj->GetExistingBarCount() : 0;
  // With fewer bars than slots the bars begin one slot in from the left edge.
  if (n < GetBarCount(m_rcChart.Width())) return kSlot;
  // Otherwise the pixels left over by the slots go to the left side: a width of 499 holds 62
  // slots, 496 pixels, and leaves 499 - 496 - 2 = 1. An overhang would be negative and becomes 0.
  const int off = m_rcChart.right - (m_nLastBar - m_nFirstBar + 1) * kSlot - m_rcChart.left - 2;
  return std::max(0, off);
}

CRect CTickKWnd::BarsRect(const CRect& rcArea) const {
  // The model's plot is the rectangle less a pixel each side: slots of 8.
  return m_pTAObj ? m_pTAObj->GetBarsRect(rcArea, m_nBarsLeft) : rcArea;
}

CRect CTickKWnd::GetChartRect(int nChart) const {
  // The mask keeps the index within the two areas for any nChart.
  const CRect& area = m_rcArea[nChart & 1];
  if (!m_pTAObj || area.IsRectEmpty()) return CRect();
  // The block's indexes: its newest record and the window's slots in it.
  const int newest = m_pTAObj->GetDataCount() - 1, first = m_pTAObj->GetFirst(), last = m_pTAObj->GetLast();
  // Empty when there are no bars or the newest one held lies outside the window, so a caller has
  // no column to repaint.
  if (newest < 0 || last < first || newest < first || newest > last) return CRect();
  const int x = CTAObj::MapBarToX(CTAObj::GetPlotRect(BarsRect(area), 0), newest, first, last);
  // One pixel wider than the slot on both sides, 10 in all, then cut to the area.
  CRect r(x - kSlot / 2 - 1, area.top, x + kSlot / 2 + 1, area.bottom);
  r.IntersectRect(r, area);
  return r;
}

CRect CTickKWnd::LabelRect(const CRect& rcArea, int h0) const {
  // The label column beside an area, moved up by half a text row: with h0 = 12 an area from y 100
  // to 200 gets labels from 94 to 194.
  return CRect(m_rcPriceLabels.left, rcArea.top - h0 / 2, m_rcPriceLabels.right, rcArea.bottom - h0 / 2);
}

// ---- data

BOOL CTickKWnd::CalcIndicators(int nFirst, int nLast) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || nLast < nFirst || !m_pTAObj) return FALSE;
  // Old values go first. The sub chart's indicators are calculated only if the main chart's
  // succeeded.
  m_pTAObj->ClearIndicatorValues();
  return m_pTAObj->CalcMainIndicators(pKey, nFirst, nLast) && m_pTAObj->CalcSubIndicators(pKey, nFirst, nLast);
}

BOOL CTickKWnd::UpdateMainRange() {
  double hi = -1e8, lo = 1e8;
  if (!m_pTAObj->GetMainRange(&hi, &lo)) return FALSE;
  // Compared with the range of the previous call, so NewTicks can tell whether the scale grew and
  // the whole chart must be painted again.
  const BOOL changed = hi > m_dMainMax || lo < m_dMainMin;
  m_dMainMax = hi;
  m_dMainMin = lo;
  return changed;
}

BOOL CTickKWnd::UpdateSubRange() {
  double hi = 0, lo = 0;
  int format = 0;
  if (!m_pTAObj->GetSubRange(0, &hi, &lo, &format)) return FALSE;
  const BOOL changed = hi > m_dSubMax || lo < m_dSubMin || format != m_nSubFormat;
  m_dSubMax = hi;
  m_dSubMin = lo;
  m_nSubFormat = format;
  return changed;
}

void CTickKWnd::CalcTitles() {
  // The model lays the titles out: the main chart's right of the button, the volume chart's at its top.
  m_rcTitle[0].SetRectEmpty();
  // Both title rectangles are emptied before the checks, so without a symbol no old title area
  // remains to be repainted.
  m_rcTitle[1].SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  if (!m_hWnd || !pKey || !m_pTAObj) return;
  CClientDC dc(this);
  const int decimals = pKey->GetDecimalPt(), type = pKey->GetSymbolType();
  CRect main = m_rcArea[0];
  // The button starts 2 pixels inside the chart and is 16 wide; the title begins where it ends.
  main.left += 16 + 2;
  m_pTAObj->CalcMainTitleRect(&dc, pKey, GetModeData(), main, decimals, type, &m_rcTitle[0], GetRoleFont(1, FALSE));
  m_pTAObj->CalcSubChartTATitleRect(&dc, pKey, GetModeData(), m_rcArea[1], 1, decimals, type, &m_rcTitle[1],
                                    GetRoleFont(0, FALSE), GetRoleFont(1, FALSE));
}

void CTickKWnd::CalcTimeAxis(BOOL bChooseLevel) {
  CStockKey* pKey = GetStockKey();
  if (!m_hWnd || !pKey || !m_pTAObj || !GetModeData()) return;
  CClientDC dc(this);
  // The labels stand at the centres of the bars' slots.
  m_pTAObj->CalcTimeAxisLabels(&dc, pKey, GetModeData(), BarsRect(m_rcChart), m_rcTimeAxis, 0, bChooseLevel,
                               GetRoleFont(1, FALSE));
}

BOOL CTickKWnd::UpdateLayoutAndRanges(CStockKey* pKey, BOOL* pChanged, BOOL) {
  if (pChanged) *pChanged = FALSE;
  if (!pKey || !m_pTAObj) return FALSE;
  m_nBarsLeft = CalcBarsLeft();
  if (!m_pTAObj->LayoutBars(m_rcArea[0], m_nBarsLeft, kSlot)) return FALSE;
  // Both results are stored before they are joined. Called inside the || below, the sub range
  // would not be read whenever the main range had changed.
  const BOOL main = UpdateMainRange();
  const BOOL sub = UpdateSubRange();
  CalcTitles();
  if (pChanged) *pChanged = main || sub;
  return TRUE;
}

BOOL CTickKWnd::ReloadKChart(CStockKey* pKey, int f) {
  // Cleared first and set only at the very end, so after any failure on the way the next OnSize
  // with a usable size reloads whole.
  m_bLaidOut = FALSE;
  if (!pKey || !GetModeData() || !m_pTAObj || !m_hWnd) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  CalcKLayout(rc);
  SplitChartRects(m_rcChart, m_rcArea);
  // A window without a size yet has no width to count slots from; 200 bars are asked for instead.
  const int v = rc.IsRectEmpty() ? 200 : GetBarCount(m_rcChart.Width());
  m_nVisibleBars = v;
  m_nRightGap = RightGapFor(v, CFrequencyUtility::IsTick(f));
  m_pTAObj->SetModeData(GetModeData());
  if (!m_pTAObj->LoadData(pKey, f, v)) {
    // No bars: the model is emptied and the slots are set to a plain 0 to v - 1. The frequency is
    // still noted, so OnSettingsChange does not take it for a new one.
    m_pTAObj->Clear();
    m_nFreq = f;
    m_nFirstBar = 0;
    m_nLastBar = v - 1;
    Log()(64).Write("CTickKWnd::ReloadKChart - %s frequency %d: no bars", pKey->GetIDText(), f);
    return FALSE;
  }
  m_nFreq = f;
  m_pTAObj->SetupIndicators(pKey);
  // New tick or minute bars past a full block open the empty slots again.
  m_pTAObj->SetRightMargin(m_nRightGap);
  // The slots count the bars that exist, not those loaded.
  const int n = m_pTAObj->GetExistingBarCount();
  // With 120 bars, 50 slots and a gap of 2 the window is slots 72 to 121, that is 48 bars and 2
  // empty slots. With only 30 bars it is slots 0 to 49, the bars at the left.
  const int last = n < v ? v - 1 : n + m_nRightGap - 1;
  const int first = std::max(0, last - v + 1);
  if (!LoadBlock(pKey, first, last, 0, FALSE)) return FALSE;
  if (!CalcIndicators(m_pTAObj->GetFirst(), m_pTAObj->GetLast()) || !LayOutShownBars(pKey, TRUE)) return FALSE;
  Log()(64).Write("CTickKWnd::ReloadKChart - %s frequency %d: %d bars, slots %d to %d", pKey->GetIDText(), f, n,
                  first, last);
  m_bLaidOut = TRUE;
  return TRUE;
}

BOOL CTickKWnd::LoadBlock(CStockKey* pKey, int nFirst, int nLast, int nShift, BOOL bResize) {
  // The model must already hold bars from LoadData; this method only moves, widens or narrows what
  // it holds.
  if (!pKey || !m_pTAObj || m_pTAObj->GetDataCount() == 0 || nLast < nFirst) return FALSE;
  const int v = nLast - nFirst + 1, n = m_pTAObj->GetExistingBarCount();
  int count = 0, start = 0;
  CalcLoadWindow(v, nFirst, nLast, m_pTAObj->GetMaxIndicatorPeriod(), n, &count, &start);
  // A window lying wholly in the empty slots would give a negative count.
  count = std::max(0, count);
  // Lines anchored at every n-th bar count from the oldest bar that exists.
  m_pTAObj->SetBarOrigin(nFirst - start);
  // The last argument of ReloadData says whether the window reaches the newest bar.
  const BOOL loaded = bResize ? m_pTAObj->ResizeData(pKey, v, count, start)
                              : m_pTAObj->ReloadData(pKey, v, count, start, nShift, nLast >= n - 1);
  if (!loaded) return FALSE;
  // Near the oldest bar the block holds less look-back than asked for.
  if (m_pTAObj->GetBarOrigin() != std::max(0, nFirst - m_pTAObj->GetFirst())) {
    m_pTAObj->SetBarOrigin(nFirst - m_pTAObj->GetFirst());
    m_pTAObj->CalcWindowIndicators();
  }
  m_pTAObj->UpdateTAInstant(pKey);
  // The slots are taken only now, so a failed load leaves them on the bars shown before.
  m_nFirstBar = nFirst;
  m_nLastBar = nLast;
  return TRUE;
}

void CTickKWnd::ScrollBars(int nCount) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_pTAObj || !m_pTAObj->IsFixedWindow() || m_nVisibleBars <= 0) return;
  const int v = m_nVisibleBars, n = m_pTAObj->GetExistingBarCount();
  // The slots run over the bars that exist and the empty ones right of the newest.
  const int range = n < v ? v : n + m_nRightGap;
  // With 120 bars, 50 slots and a gap of 2 the range is 122 and the first slot can be 0 to 72; a
  // move of 10 from slot 70 stops at 72. With fewer bars than slots only 0 is possible and nothing
  // scrolls.
  const int first = std::clamp(m_nFirstBar + nCount, 0, std::max(0, range - v));
  if (first == m_nFirstBar) return;
  // Read before LoadBlock changes it. A block index is the bar's number less the origin, so when
  // the origin falls from 53 to 43 the same bar's index rises by 10, the amount passed to
  // KeepInspectorBar.
  const int origin = m_pTAObj->GetBarOrigin();
  if (!LoadBlock(pKey, first, first + v - 1, first - m_nFirstBar, FALSE)) return;
  KeepInspectorBar(origin - m_pTAObj->GetBarOrigin());
  LayOutShownBars(pKey, FALSE);
  PlaceCursorLabels();
  RepaintAll();
}

BOOL CTickKWnd::ResizeKChart(CStockKey* pKey, int f) {
  // Moving a block needs one that was laid out at the same frequency; in any other state the bars
  // are read whole. The caller has to run CalcKLayout first, as the new width is taken from
  // m_rcChart.
  if (!pKey || !m_pTAObj || !m_hWnd || !m_bLaidOut || !m_pTAObj->IsFixedWindow() || m_pTAObj->GetDataCount() == 0 ||
      m_nFreq != f)
    return ReloadKChart(pKey, f);
  const int v = GetBarCount(m_rcChart.Width()), n = m_pTAObj->GetExistingBarCount();
  const int gap = RightGapFor(v, CFrequencyUtility::IsTick(f));
  // A window at the newest bar stays there with its empty slots; another keeps its last bar.
  const int end = n < v ? v - 1 : m_nLastBar >= n - 1 ? n + gap - 1 : m_nLastBar;
  // A window on older bars can be widened past the oldest one. With its last bar at 80 and 90
  // slots, 80 - 90 + 1 is negative, so the window becomes slots 0 to 89.
  const int first = std::max(0, end - v + 1);
  m_nRightGap = gap;
  m_pTAObj->SetRightMargin(gap);
  const int origin = m_pTAObj->GetBarOrigin();
  // With the first slot unchanged only the counts differ, and LoadBlock resizes the block where it
  // is instead of shifting it.
  if (!LoadBlock(pKey, first, first + v - 1, first - m_nFirstBar, first == m_nFirstBar)) return FALSE;
  m_nVisibleBars = v;
  KeepInspectorBar(origin - m_pTAObj->GetBarOrigin());
  if (!LayOutShownBars(pKey, TRUE)) return FALSE;
  PlaceCursorLabels();
  return TRUE;
}

BOOL CTickKWnd::LayOutShownBars(CStockKey* pKey, BOOL bChooseLevel) {
  // Other bars shown: their ranges start afresh.
  m_dMainMax = m_dSubMax = -1e8;
  // With the maxima at -1e8 and the minima at 1e8, the ranges read next replace these and count as
  // grown.
  m_dMainMin = m_dSubMin = 1e8;
  BOOL changed = FALSE;
  if (!UpdateLayoutAndRanges(pKey, &changed, TRUE)) return FALSE;
  CalcTimeAxis(bChooseLevel);
  return TRUE;
}

void CTickKWnd::FullReload(CStockKey* pKey, int f) {
  // A tool hosted here lets go while the bars change and takes them again.
  const BOOL here = ToolHere();
  if (here) CancelTool();
  const BOOL loaded = ReloadKChart(pKey, f);
  if (here) {
    AttachActiveTool();
    SetHasInspectValue(TRUE);
  }
  if (loaded && here && InspectorHere()) InspectLastBar(FALSE);
  else PlaceCursorLabels();  // the labels follow the reloaded bars, or hide
  RefreshButtonText();
  RepaintAll();
}

void CTickKWnd::RepaintAll() {
  if (!m_hWnd) return;
  // In the page's split state the paint is only marked as pending. Otherwise Invalidate goes
  // without erasing, since PaintCharts fills the whole client area itself.
  if (GetPageSplitState())
    SetPaneUpdatePending(1);
  else
    Invalidate(FALSE);
}

BOOL CTickKWnd::IsNotifyForKChart(int nKind, const void* pRecord, int nFreq) {
  CStockKey* pKey = GetStockKey();
  const char* rec = static_cast<const char*>(pRecord);
  if (!pKey || !rec) return FALSE;
  // The record begins with a symbol field of 20 bytes. One that fills the field has no end mark,
  // hence the bounded length.
  const CString id(rec, static_cast<int>(strnlen(rec, 20)));
  CString read;
  pKey->GetReadID(read);
  // The record may name the symbol by either of the key's two texts, in upper or lower case.
  if (id.CompareNoCase(pKey->GetIDText()) != 0 && id.CompareNoCase(read) != 0) return FALSE;
  const int list = ChartTickList(nFreq);
  // Minute bars are built from the trades here as well: either list moves them.
  auto ours = [&](int l) { return l == list || (list == 51 && (l == 1 || l == 50)); };
  switch (nKind) {
    case 3:
    case 8: return TRUE;
    case 4:
    case 5: {
      int32_t count = 0;
      // Kinds 4 and 5 carry a 32-bit count at byte 20 and that many 16-bit list numbers from byte
      // 24 on. They are copied out with memcpy, as the record need not be aligned for these types.
      std::memcpy(&count, rec + 20, sizeof count);
      // No lists named means the notice concerns all of them. Otherwise at most the first 64 are
      // looked at; a 5-minute chart answers to 1, 50 and 51, a daily chart to 1 only.
      if (count == 0) return TRUE;
      for (int i = 0; i < count && i < 64; i++) {
        int16_t l = 0;
        std::memcpy(&l, rec + 24 + 2 * i, sizeof l);
        if (ours(l)) return TRUE;
      }
      return FALSE;
    }
    case 6: {
      // Kind 6 carries a single list number at byte 20, without a count.
      int16_t l = 0;
      std::memcpy(&l, rec + 20, sizeof l);
      return ours(l);
    }
    default: return FALSE;
  }
}

void CTickKWnd::NewTicks(CStockKey* pKey, int f) {
  // Both values must be read before UpdateLive, which adds bars and may drop old ones. The caller
  // has already made sure of the model, its bars and its frequency.
  const int before = m_pTAObj->GetExistingBarCount(), origin = m_pTAObj->GetBarOrigin();
  if (!m_pTAObj->UpdateLive(pKey)) return;
  const int n = m_pTAObj->GetExistingBarCount(), k = n - before, v = m_nVisibleBars;
  const BOOL tick = CFrequencyUtility::IsTick(f);
  // Where the slots go: a tick or minute view fills its empty slots, then
  // jumps to the newest bar with them open again; others move by the new bars.
  int first = m_nFirstBar;
  if (v < n && k > 0) {
    if (tick || CFrequencyUtility::IsMin(f)) {
      // Example with 50 slots, a gap of 2, 120 bars and first slot 72: bar 121 makes the gap 1 and
      // first 121 + 1 - 50 = 72, so the view stands still. Bar 122 leaves a gap of 0, again 72.
      // Bar 123 would make it -1, so it is opened to 2 and first becomes 75.
      m_nRightGap -= k;
      if (m_nRightGap < 0) m_nRightGap = RightGapFor(v, tick);
      if (n >= m_nLastBar) first = n + m_nRightGap - v;
    } else {
      first += k;
    }
  }
  // Where the model put them: a full block gave up its oldest bars for the
  // new ones. The block moves only when the two differ.
  const int at = m_pTAObj->GetBarOrigin() + m_pTAObj->GetFirst();
  // Set to the model's real place before LoadBlock is tried: if that fails, the slots still
  // describe the bars held.
  m_nFirstBar = at;
  m_nLastBar = at + v - 1;
  KeepInspectorBar(origin - m_pTAObj->GetBarOrigin());
  if (first != at) {
    const int held = m_pTAObj->GetBarOrigin();
    if (LoadBlock(pKey, first, first + v - 1, first - at, FALSE)) KeepInspectorBar(held - m_pTAObj->GetBarOrigin());
  }
  BOOL changed = FALSE;
  // The title rows as they were: a shorter value leaves the old text to clear.
  const CRect oldTitles[2] = {m_rcTitle[0], m_rcTitle[1]};
  // Also lays the titles out anew, which is why the old rectangles were copied above.
  if (!UpdateLayoutAndRanges(pKey, &changed, TRUE)) return;
  CalcTimeAxis(FALSE);
  if (HasInspectValue() && InspectorHere()) InspectLastBar(FALSE);
  if (GetPageSplitState()) {
    SetPaneUpdatePending(1);
  } else if (changed || k != 0) {
    // A grown range or a new bar moves more than one column, so everything is painted.
    Invalidate(FALSE);
  } else {
    // The newest bar's column of each chart with the one painted last (the
    // bar may have moved a slot), the titles that show its values, and the
    // price labels beside them.
    InvalidateRect(m_rcPriceLabels, FALSE);
    for (int i = 0; i < 2; i++) {
      CRect title;
      title.UnionRect(m_rcTitle[i], oldTitles[i]);
      if (!title.IsRectEmpty()) InvalidateRect(title, FALSE);
      const CRect r = GetChartRect(i);
      CRect u;
      u.UnionRect(r, m_rcLastBar[i]);
      if (!u.IsRectEmpty()) InvalidateRect(u, FALSE);
      // Remembered for the next tick, which has to clear this column if the newest bar stands
      // elsewhere by then.
      m_rcLastBar[i] = r;
    }
    UpdateWindow();
  }
}

void CTickKWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData() || !m_pTAObj || !m_hWnd) return;
  const int f = GetKFreq(pKey, GetModeData());
  switch (nKind) {
    case 1:
    case 2:
      // For these two kinds the caller has already compared the symbol, so bMatched is used and
      // not the record.
      if (!bMatched) return;
      // The cache is emptied before the reload, so that the bars are not built from ticks held
      // there.
      pKey->ClearMinTickCache();
      UpdateKeyTick(pKey, f, 0, 0);
      FullReload(pKey, f);
      return;
    case 3:
      // Quotes come often: the bars only follow them through the ticks.
      if (!IsNotifyForKChart(nKind, pRecord, f) || m_pTAObj->GetDataCount() > 0) return;
      pKey->ClearMinTickCache();
      FullReload(pKey, f);
      return;
    case 6:
      if (!IsNotifyForKChart(nKind, pRecord, f)) return;
      pKey->ClearMinTickCache();
      FullReload(pKey, f);
      return;
    case 4:
    case 5:
      if (!IsNotifyForKChart(nKind, pRecord, f)) return;
      // NewTicks only adds to bars that are loaded at this frequency in a fixed window; anything
      // else starts with a reload.
      if (m_pTAObj->GetDataCount() == 0 || m_nFreq != f || !m_pTAObj->IsFixedWindow())
        FullReload(pKey, f);
      else
        NewTicks(pKey, f);
      return;
    case 8:
      if (IsNotifyForKChart(nKind, pRecord, f)) FullReload(pKey, f);
      return;
    default: return;
  }
}

// ---- painting

BOOL CTickKWnd::IsTooSmall(CDC* pDC) {
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  const int h1 = pDC->GetTextExtent("0", 1).cy;
  // Too small means less than one text row for the main chart or fewer than 16 pixels across; then
  // only the frames are painted.
  return m_rcArea[0].Height() < h1 || m_rcChart.Width() < 16;
}

void CTickKWnd::PaintCharts(CDC* pDC, BOOL bTooSmall) {
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  pDC->FillSolidRect(m_rcChart, SchemeColor(41));
  m_nBarsLeft = CalcBarsLeft();
  if (!pKey || !pData || !m_pTAObj) return;
  CFont* pFont0 = GetRoleFont(0, FALSE);
  CFont* pFont1 = GetRoleFont(1, FALSE);
  int h0 = 0;
  {
    CDCFontGuard guard(pDC, pFont0);
    h0 = pDC->GetTextExtent("0", 1).cy;
  }
  const COLORREF frame = SchemeColor(70);
  for (int i = 0; i < 2; i++) {
    const CRect& area = m_rcArea[i];
    if (area.IsRectEmpty()) continue;
    if (bTooSmall) {
      pDC->Draw3dRect(area, frame, frame);
      continue;
    }
    const CRect label = LabelRect(area, h0);
    const int saved = pDC->SaveDC();
    // Slots past the area's right edge (few bars start 8 pixels in) stay unseen.
    CRgn clip;
    CRect visible = area;
    // The clip reaches to the right end of the price labels, because the model draws them in the
    // same call as the bars.
    visible.right = m_rcPriceLabels.right;
    clip.CreateRectRgnIndirect(visible);
    pDC->SelectClipRgn(&clip, RGN_AND);
    if (i == 0)
      m_pTAObj->DrawMainChart(pDC, BarsRect(area), label, pFont1);
    else
      m_pTAObj->DrawSubChart(pDC, 0, BarsRect(area), label, pFont1);
    // Takes the clip off again before the frame is drawn and before the next area sets its own;
    // the clips are combined with AND, so two left standing would hide the second chart.
    pDC->RestoreDC(saved);
    pDC->Draw3dRect(area, frame, frame);
  }
  // The time grid the charts just laid out, in the axis colour.
  if (!bTooSmall)
    m_pTAObj->DrawTimeAxis(pDC, m_rcTimeAxis, 0, m_nFirstBar, m_nLastBar, SchemeColor(74), pFont1);
}

void CTickKWnd::OnDraw(CDC* pDC) {
  if (!GetModeData()) return;
  CRect rc;
  GetClientRect(&rc);
  const BOOL tooSmall = IsTooSmall(pDC);
  // The button is a child window that paints itself, so it has to be hidden when the chart is too
  // small or gives way to the notice.
  if (m_btnFreq.GetSafeHwnd()) m_btnFreq.ShowWindow(tooSmall || !CanShowKChart() ? SW_HIDE : SW_SHOW);
  // Everything is drawn in memory and copied in one step to avoid flicker. Without a memory DC the
  // drawing goes straight to pDC.
  CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  CDC* pOut = pMem ? pMem : pDC;
  PaintCharts(pOut, tooSmall);
  if (!DrawEodNotice(pOut, m_rcChart))
    if (CToolMgr* pMgr = IsToolDrawSuppressed() ? nullptr : GetToolMgr()) pMgr->DrawActiveTool(this, pOut, 0);
  if (pMem) pDC->BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

void CTickKWnd::DrawTo(CDC* pDC, int nScale) {
  if (!GetModeData()) return;
  const BOOL tooSmall = IsTooSmall(pDC);
  PaintCharts(pDC, tooSmall);
  if (!tooSmall && m_btnFreq.GetSafeHwnd()) {
    // Only the button's rectangle is scaled here: x 4 to 20 becomes 8 to 40 at a scale of 2. A
    // scale below 1 counts as 1.
    const int s = std::max(1, nScale);
    CRect r(m_rcFreqButton.left * s, m_rcFreqButton.top * s, m_rcFreqButton.right * s, m_rcFreqButton.bottom * s);
    m_btnFreq.Printing(pDC, r, 9564, 16, 16, 0);
  }
}

BOOL CTickKWnd::IsMouseInside() {
  if (!m_hWnd) return FALSE;
  CPoint pt;
  ::GetCursorPos(&pt);
  CRect rc;
  GetWindowRect(&rc);
  return rc.PtInRect(pt);
}

// ---- drawing-tool areas

BOOL CTickKWnd::GetAreaKeyText(int nArea, CString& strOut) {
  if (!GetModeData()) return FALSE;
  // The main chart's key is "2", the volume chart's "2001,5,10,2,1", whose last number is the
  // area.
  if (nArea == 0)
    strOut = "2";
  else
    strOut.Format("%d,%d,%d,%d,%d", kVolumeIndicator, 5, 10, 2, nArea);
  return TRUE;
}

int CTickKWnd::ParseAreaKeyText(LPCSTR lpszKey, int) {
  const CString key(lpszKey ? lpszKey : "");
  if (key.CompareNoCase("2") == 0) return 0;
  int commas = 0;
  for (int i = 0; i < key.GetLength(); i++) commas += key[i] == ',';
  // Four commas mark a sub chart's key, and its last character is the area, so this works for
  // one-digit areas. Other texts, null and empty included, count as the main chart.
  if (commas == 4 && key.GetLength() > 0) return key[key.GetLength() - 1] - '0';
  return 0;
}

void CTickKWnd::TrimAreaKeyText(CString& strText) {
  // Cuts the comma and the area digit: "2001,5,10,2,1" becomes "2001,5,10,2". The main chart's "2"
  // has no such ending and stays.
  if (strText != "2" && strText.GetLength() >= 2) strText = strText.Left(strText.GetLength() - 2);
}

int CTickKWnd::HitTestArea(CPoint pt) const {
  const int shift = m_rcArea[0].IsRectEmpty() ? 1 : 0;
  for (int i = 0; i < 2; i++) {
    CRect r = m_rcArea[i];
    // PtInRect leaves the right and bottom edges out, so they are added. The row where the two
    // areas meet then lies in both, and the main chart, tested first, gets it.
    r.right++;
    r.bottom++;
    if (r.PtInRect(pt)) return i - shift;
  }
  return -1;
}

// ---- the frequency button and commands

CMenu* CTickKWnd::BuildFreqPopup(CMenu* pMenu) {
  CStockKey* pKey = GetStockKey();
  // The pop-up returned belongs to pMenu, so pMenu must live as long as the pop-up is used.
  if (!pKey || !GetModeData() || !pMenu->LoadMenu(kFreqMenuID)) return nullptr;
  CMenu* pTop = pMenu->GetSubMenu(0);
  CMenu* pPopup = pTop ? pTop->GetSubMenu(0) : nullptr;
  if (!pPopup) return nullptr;
  if (!pKey->IsAdjustDataAvailable())
    for (UINT id : {8613u, 8614u, 8615u}) pPopup->DeleteMenu(id, MF_BYCOMMAND);
  pPopup->DeleteMenu(8602, MF_BYCOMMAND);
  // A separator left at the end by the deletions goes too.
  const int n = pPopup->GetMenuItemCount();
  if (n > 0 && pPopup->GetMenuItemID(n - 1) == 0) pPopup->DeleteMenu(n - 1, MF_BYPOSITION);
  const UINT checked = CFrequencyUtility::SwitchKChartPopupID(GetKFreq(pKey, GetModeData()));
  if (checked) pPopup->CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
  return pPopup;
}

void CTickKWnd::OnFreqButton() {
  CMenu menu;
  CMenu* pPopup = BuildFreqPopup(&menu);
  if (!pPopup) return;
  CRect rc;
  m_btnFreq.GetWindowRect(&rc);
  // The choice is not returned here but arrives as a command message, handled by OnFreqMenu.
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, rc.left, rc.top, this);
  if (CWnd* pPane = GetOwnerPane(); pPane && pPane->GetSafeHwnd()) pPane->SetFocus();
}

void CTickKWnd::OnFreqCommand(UINT nID) {
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData || nID < kFirstFreqCmd || nID > kLastFreqCmd) return;
  // A tool hosted here is cancelled, also by the frequency already set.
  const BOOL here = ToolHere();
  if (here) CancelTool();
  const int t = CFrequencyUtility::SwitchFrequencyType(nID);
  if (t == 0 || t == GetKFreq(pKey, pData) || !IsFreqCommandEnabled(nID)) return;
  // Stored before FullReload, because the button text set there is read from the settings again.
  pData->SetFreqType(t);
  // The document is marked as modified only if the owner is a CTickPaneWnd; a chart under another
  // parent skips this.
  if (auto* pPane = dynamic_cast<CTickPaneWnd*>(GetOwnerPane())) pPane->SetDocModified(2, 0, 0);
  UpdateKeyTick(pKey, t, 0, 0);
  if (here) AttachActiveTool();  // the reload takes it along to the new bars
  FullReload(pKey, t);
}

BOOL CTickKWnd::IsFreqCommandEnabled(UINT nID) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const int t = CFrequencyUtility::SwitchFrequencyType(nID);
  if (t == 0) return FALSE;
  // Without adjusted data the adjusted day, week and month are refused, and so are the frequencies
  // IsOther names.
  return pKey->IsAdjustDataAvailable() || !(CFrequencyUtility::IsAdjustDWM(t) || CFrequencyUtility::IsOther(t));
}

void CTickKWnd::OnFreqMenu(UINT nID) { OnFreqCommand(nID); }

void CTickKWnd::OnUpdateFreqMenu(CCmdUI* pCmdUI) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return;
  pCmdUI->Enable(IsFreqCommandEnabled(pCmdUI->m_nID));
  // The mark follows the frequency in effect, so with a stored 11 shown as 8 the plain day is
  // checked.
  pCmdUI->SetCheck(CFrequencyUtility::SwitchFrequencyType(pCmdUI->m_nID) == GetKFreq(pKey, GetModeData()));
}

// ---- other events

void CTickKWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its slots and layout for when it comes back.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return;
  // Must come before ResizeKChart, which counts its slots from the new chart width.
  CalcKLayout(CRect(0, 0, cx, cy));
  SplitChartRects(m_rcChart, m_rcArea);
  if (cx != m_nLastWidth || !m_bLaidOut) {
    // Another width: other slots on the block the model holds.
    ResizeKChart(pKey, GetKFreq(pKey, GetModeData()));
  } else {
    // The height alone does not change how many bars fit, so no bars are read, only the layout and
    // ranges.
    BOOL changed = FALSE;
    if (!UpdateLayoutAndRanges(pKey, &changed, TRUE)) return;
  }
  if (m_btnFreq.GetSafeHwnd() && !m_rcFreqButton.IsRectEmpty()) m_btnFreq.MoveWindow(m_rcFreqButton);
  m_nLastWidth = cx;
  m_nLastHeight = cy;
  RepaintAll();
}

void CTickKWnd::OnKeyDown(UINT, UINT, UINT) {
  // Keys are neither handled nor passed on.
}

void CTickKWnd::OnShowChild(BOOL bShown) {
  CTickChildWnd::OnShowChild(bShown);
  CStockKey* pKey = GetStockKey();
  // Nothing is read when the chart is hidden; the bars are read afresh when it is shown again.
  if (!bShown || !pKey || !GetModeData() || !m_hWnd) return;
  if (ReloadKChart(pKey, GetKFreq(pKey, GetModeData()))) RepaintAll();
  RefreshButtonText();
}

void CTickKWnd::OnSymbolChange() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return;
  FullReload(pKey, GetKFreq(pKey, GetModeData()));
}

void CTickKWnd::OnFontChange() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // Label widths and the axis height are measured with the font, so the layout is done again here,
  // even when there is no symbol to reload.
  CalcKLayout(rc);
  SplitChartRects(m_rcChart, m_rcArea);
  if (m_btnFreq.GetSafeHwnd() && !m_rcFreqButton.IsRectEmpty()) m_btnFreq.MoveWindow(m_rcFreqButton);
  if (CStockKey* pKey = GetStockKey(); pKey && GetModeData()) ReloadKChart(pKey, GetKFreq(pKey, GetModeData()));
  RepaintAll();
}

void CTickKWnd::OnReload() {
  if (CStockKey* pKey = GetStockKey(); pKey && GetModeData() && GetToolMgr()) {
    FullReload(pKey, GetKFreq(pKey, GetModeData()));
    return;
  }
  RepaintAll();
}

void CTickKWnd::OnSettingsChange() {
  // The sheet may have changed the frequency.
  CStockKey* pKey = GetStockKey();
  // m_nFreq is the frequency of the loaded bars. Comparing it with the one in effect avoids a
  // reload when only the look has changed.
  if (pKey && GetModeData() && GetKFreq(pKey, GetModeData()) != m_nFreq) {
    FullReload(pKey, GetKFreq(pKey, GetModeData()));
    return;
  }
  RepaintAll();
}
