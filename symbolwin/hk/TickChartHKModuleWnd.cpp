/*
 * Draws the intraday chart of one symbol, with its price line, volume bars and rescaled benchmark
 * lines, and answers mouse hits for tools and tips. The pane's calls and data notices refresh the
 * helper parts in a fixed order: bind, periods, price range, then volume. Painting only reads
 * those results, so data changes must go through one of the recalculating calls before the window
 * is invalidated. Label widths feed back into the layout, since each measured width takes effect
 * at the next Bind, which is why labels are calculated more than once. Tip hit tests repeat the
 * coordinate mapping used for drawing.
 */
#include "TickChartHKModuleWnd.h"

#include <afxcmn.h>
#include <zephStock.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "DrawHelpers.h"
#include "HKChartHost.h"
#include "NumFormat.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"
#include "ToolTipNeedText.h"

namespace {

// Zero counts as missing for a price, while HasTime accepts zero, because midnight is a real time
// of day.
BOOL HasValue(int v) { return v != kStockNoValue && v > 0; }
BOOL HasTime(int t) { return t != kStockNoValue && t >= 0; }

// The first nine benchmarks get colours 79 to 87; the tenth and later ones share 88.
COLORREF BenchColor(const CTickChildWnd& w, int i) { return w.SchemeColor(i < 9 ? 79 + i : 88); }

}  // namespace

IMPLEMENT_DYNCREATE(CTickChartHKModuleWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickChartHKModuleWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_SHOWWINDOW()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

BOOL CTickChartHKModuleWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps this window's own painting off its child windows, so the value and time boxes are not
  // overdrawn.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickChartHKModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes window creation fail, so no window exists without both boxes.
  if (!m_wndValueBox.Create(this, kValueBoxID) || !m_wndTimeBox.Create(this, kValueBoxID)) return -1;
  EnableToolTips(TRUE);
  return 0;
}

void CTickChartHKModuleWnd::OnDestroy() {
  CTickChildWnd::OnDestroy();
  ReleaseBenchmarks();
}

// ---- the parts

BOOL CTickChartHKModuleWnd::Bind() {
  // The data and key are fetched afresh on each call, and the parts are bound even when one is
  // null. Callers must therefore stop on FALSE before using a part. The last measured label widths
  // are handed to the layout here and nowhere else.
  CTickModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  for (CHKChartPart* p : std::initializer_list<CHKChartPart*>{&m_axis, &m_scale, &m_layout, &m_volume, &m_benchmarkSet,
                                                              &m_periods, &m_font})
    p->Bind(pData, pKey);
  m_layout.SetLabelWidths(m_nPriceLabelWidth, m_nVolumeLabelWidth);
  return pData && pKey;
}

void CTickChartHKModuleWnd::ReadPeriods() {
  HKChartPeriods p;
  // When the periods cannot be read, the axis keeps the ones it had.
  if (m_periods.ReadPeriods(&p)) m_axis.SetPeriods(p);
}

BOOL CTickChartHKModuleWnd::GetRects(CDC* pDC, HKChartRects* pOut) {
  if (!m_hWnd || !Bind()) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  return m_layout.CalcRects(pDC, m_font.GetFont(), rc, pOut);
}

// The rectangles come from the previous label width, and the new width is stored only at the end.
// It reaches the layout at the next Bind, so a caller that needs labels and areas to agree has to
// run this again.
void CTickChartHKModuleWnd::RecalcLabels() {
  if (!m_hWnd || !Bind()) return;
  CClientDC dc(this);
  HKChartRects r;
  CFont* pFont = m_font.GetFont();
  if (GetRects(&dc, &r)) {
    CDCFontGuard g(&dc, pFont);
    m_scale.CalcLabels(r.price.top, r.price.bottom, ScaleRowHeight(dc.GetTextExtent("0").cy));
  }
  // Measured even when no rectangles were found, so a later layout still gets a current width.
  m_nPriceLabelWidth = m_scale.CalcLabelWidth(&dc, pFont);
}

BOOL CTickChartHKModuleWnd::RecalcScale() {
  // Hidden benchmarks are not handed over, so they cannot stretch the range of the visible line.
  if (!Bind()) return FALSE;
  // The labels follow the range (and the size, which relabels itself).
  const BOOL changed = m_scale.CalcRange(m_benchmarkSet.IsShown() ? &m_benchmarks : nullptr);
  if (changed) RecalcLabels();
  return changed;
}

void CTickChartHKModuleWnd::RecalcVolume() {
  if (!Bind()) return;
  // Minutes come before the maximum, and the maximum before the labels. The first two run without
  // a window too; only the labels need a device context.
  m_volume.BuildMinutes();
  m_volume.CalcMax();
  if (!m_hWnd) return;
  CClientDC dc(this);
  HKChartRects r;
  CFont* pFont = m_font.GetFont();
  if (GetRects(&dc, &r)) {
    CDCFontGuard g(&dc, pFont);
    m_volume.CalcLabels(r.volume.top, r.volume.bottom, ScaleRowHeight(dc.GetTextExtent("0").cy));
  }
  m_nVolumeLabelWidth = m_volume.CalcLabelWidth(&dc, pFont);
}

// With bBenchmarks FALSE the loaded benchmarks stay as they are. They have to be in place before
// RecalcScale, which passes them into the range calculation. When binding fails, they are released
// whatever the flag says.
void CTickChartHKModuleWnd::Rebuild(BOOL bBenchmarks) {
  m_scale.Reset();
  m_volume.Reset();
  if (!Bind()) {
    ReleaseBenchmarks();
    return;
  }
  ReadPeriods();
  if (bBenchmarks) {
    if (m_benchmarkSet.IsShown()) m_benchmarkSet.LoadBenchmarks(&m_benchmarks);
    else ReleaseBenchmarks();
  }
  RecalcScale();
  RecalcVolume();
  // The label widths moved the areas: the labels follow them.
  RecalcLabels();
}

// ---- the pane's calls

void CTickChartHKModuleWnd::OnShowChild(BOOL bShown) {
  // Benchmarks are held only while the chart is shown; showing it again loads them through
  // Rebuild(TRUE).
  if (!bShown) {
    ReleaseBenchmarks();
    return;
  }
  Rebuild(TRUE);
  InvalidateIfAlive();
}

void CTickChartHKModuleWnd::OnSymbolChange() {
  // The running tool is cancelled while the old symbol's scale still stands, and the active tool
  // is attached only after the new scale has been built and painted.
  CancelTool();
  Rebuild(TRUE);
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
  if (CToolMgr* pMgr = GetToolMgr(); pMgr && pMgr->IsActiveToolHost(this)) SetLastTickInspect(FALSE);
  AttachActiveTool();
}

void CTickChartHKModuleWnd::OnReload() {
  if (CToolMgr* pMgr = GetToolMgr(); pMgr && pMgr->IsActiveToolHost(this)) {
    CancelTool();
    AttachActiveTool();
    SetHasInspectValue(TRUE);
  }
  // Unlike Rebuild, this keeps the benchmark objects and refills them: buffer cleared first, then
  // quote, then ticks. The range is calculated after that, so it sees the fresh data.
  m_scale.Reset();
  if (Bind()) {
    ReadPeriods();
    if (m_benchmarkSet.IsShown())
      for (const auto& b : m_benchmarks) {
        b->ClearBuffer(1);
        b->UpdateQuote();
        b->UpdateData(1);
      }
    RecalcScale();
    RecalcVolume();
  }
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void CTickChartHKModuleWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  const CModeDataHold hold(*this);
  if (!Bind()) return;
  CRect client, dirty;
  if (m_hWnd) GetClientRect(&client);
  BOOL rangeChanged = FALSE;
  const BOOL shown = m_benchmarkSet.IsShown();
  // Two things are handled in turn: first each benchmark that accepts the record, then, if
  // bMatched is set, the chart's own symbol. One notice can do both.
  for (const auto& b : m_benchmarks) {
    // Hidden benchmarks still receive the record, and their quote on kind 3; only the range and
    // repaint work is skipped for them.
    if (!pRecord || !b->OnOtherKeyVeltSDataNotify(nKind, pRecord)) continue;
    if (nKind == 3) b->UpdateQuote();
    if (!shown) continue;
    if (nKind == 6) {
      // The non-short-circuit |= matters: RecalcScale must run for every matching benchmark even
      // once rangeChanged is already set.
      rangeChanged |= RecalcScale();
      dirty = client;
      continue;
    }
    // A quote comes with every trade: like new ticks, only the strip of the
    // newest ones repaints while the range holds.
    if (nKind < 3 || nKind > 5) continue;
    // New ticks are fetched before the range is tested, since a new extreme among them moves every
    // line and needs a full repaint instead of a strip.
    b->UpdateTick(1);
    if (RecalcScale()) {
      rangeChanged = TRUE;
      dirty = client;
    } else if (b->IsTickUpdated(1) && m_hWnd) {
      CClientDC dc(this);
      HKChartRects r;
      if (GetRects(&dc, &r)) {
        const CRect strip = m_benchmarkSet.NewTicksRect(b.get(), m_axis.GetPeriods(), r.price);
        // UnionRect ignores an empty rectangle, so the first strip becomes the dirty area as it is
        // and later ones widen it.
        dirty.UnionRect(&dirty, &strip);
      }
    }
  }
  // A new range may have changed the price label width, which goes into the layout, so the volume
  // labels are placed again.
  if (rangeChanged) RecalcVolume();
  if (bMatched) {
    switch (nKind) {
      // Rebuild hands m_benchmarks over for reloading, so it must stay outside the loop that walks
      // that list.
      case 1: case 2: Rebuild(TRUE); dirty = client; break;
      case 3:
        ReadPeriods();
        RecalcScale();
        RecalcVolume();
        dirty = client;
        break;
      case 6:
        RecalcScale();
        RecalcVolume();
        dirty = client;
        break;
      default: break;  // new trades come with their quote (kind 3)
    }
    if (nKind >= 3 && nKind <= 6 && HasInspectValue())
      if (CToolMgr* pMgr = GetToolMgr(); pMgr && pMgr->IsActiveToolHost(this)) SetLastTickInspect(FALSE);
  }
  // Runs for each bound notice, so the minute volumes are rebuilt even for kinds that recalculated
  // nothing above. The maximum and the labels are not touched here.
  m_volume.BuildMinutes();
  if (m_hWnd && !dirty.IsRectEmpty()) {
    InvalidateRect(&dirty, FALSE);
    UpdateWindow();
  }
}

void CTickChartHKModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (!Bind()) return;
  // Three passes settle the layout: the first measures the price labels, the volume pass lays out
  // with that width and measures its own, and the last places the price labels with both widths
  // known.
  RecalcLabels();
  RecalcVolume();
  RecalcLabels();
}

// ---- drawing

void CTickChartHKModuleWnd::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Only what the paint covers is drawn (a benchmark's new trades repaint a strip).
  CRect clip;
  if (pDC->GetClipBox(&clip) == NULLREGION) return;
  clip.IntersectRect(&clip, &rc);
  // The memory bitmap has the size of the client area and shares its coordinates, so the clip
  // rectangle serves both contexts. Without a bitmap the chart is drawn straight to pDC.
  CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  CDC* pTarget = pMem ? pMem : pDC;
  const int saved = pTarget->SaveDC();
  pTarget->IntersectClipRect(&clip);
  pTarget->FillSolidRect(&clip, SchemeColor(20));
  // Tells SeedTick where the painted strip begins. It is valid only during the DrawChart call
  // below.
  m_rcDrawn = clip;
  DrawChart(pTarget, rc, !pDC->IsPrinting());
  // Back to "everything", so drawing from DrawTo starts the lines at their first tick. The halved
  // limits leave room for arithmetic: the width is 1073741823 + 1073741824 = 2147483647, which
  // still fits an int, and a small margin can be subtracted from left.
  m_rcDrawn = CRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
  pTarget->RestoreDC(saved);
  if (pMem) pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

void CTickChartHKModuleWnd::DrawTo(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, SchemeColor(20));
  // Drawn without tools and without a clip of its own; m_rcDrawn is at its wide default here, so
  // the lines come out whole.
  DrawChart(pDC, rc, FALSE);
}

void CTickChartHKModuleWnd::DrawChart(CDC* pDC, const CRect& rcClient, BOOL bTools) {
  // The Draw methods below use the key and mode data without null checks and rely on this test.
  if (!Bind() || !GetColorScheme()) return;
  CFont* pFont = m_font.GetFont();
  HKChartRects r;
  if (!m_layout.CalcRects(pDC, pFont, rcClient, &r)) return;
  pDC->FillSolidRect(&r.frame, SchemeColor(41));
  // The order is the stacking order: grid and axes at the bottom, then frames, bars and
  // benchmarks, with the main line above them and the tools on top.
  DrawTimeAxis(pDC, r, pFont);
  DrawPriceAxis(pDC, r, pFont);
  DrawVolumeAxis(pDC, r, pFont);
  DrawFrames(pDC, r);
  DrawVolumeBars(pDC, r);
  DrawBenchmarkLines(pDC, r);
  DrawMainLine(pDC, r);
  if (!bTools) return;
  // Whatever a tool selects into the context or clips is undone by the RestoreDC.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcClient);
  if (CToolMgr* pMgr = IsToolDrawSuppressed() ? nullptr : GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);
  pDC->RestoreDC(saved);
}

int CTickChartHKModuleWnd::PriceY(const CRect& rcPrice, double dPrice) const {
  CStockKey* pKey = const_cast<CTickChartHKModuleWnd*>(this)->GetStockKey();
  return CHKChartTimeAxis::PriceToY(rcPrice.top, rcPrice.bottom, dPrice, m_scale.GetRange(), m_scale.GetScaleKind(),
                                    pKey ? pKey->GetSymbolType() : 0);
}

COLORREF CTickChartHKModuleWnd::PriceColor(int nValue) const {
  const int ref = static_cast<int>(m_scale.GetRange().ref);
  // A missing price, a missing reference and a price equal to the reference share the neutral
  // colour.
  if (!HasValue(nValue) || ref <= 0 || nValue == ref) return SchemeColor(27);
  return SchemeColor(nValue > ref ? 28 : 29);
}

CString CTickChartHKModuleWnd::VolumeText(double dValue) const {
  CStockKey* pKey = const_cast<CTickChartHKModuleWnd*>(this)->GetStockKey();
  CString s;
  if (pKey)
    FormatQuoteValue(pKey->GetIDText(), pKey->GetSymbolType(), pKey->GetSubType(), &s, dValue, 51, pKey->GetField(13),
                     pKey->GetField(128), nullptr, FALSE);
  return s;
}

int CTickChartHKModuleWnd::SeedTick(const CHKChartTimeAxis& axis, CStockKey* pKey, const CRect& rcPrice,
                                    int nFirst) const {
  // Returns the tick from which a line may start when only a strip is painted, or -1 to draw it
  // from the beginning. The axis must be bound to the same key as pKey, because the index it finds
  // is used on that key's ticks.
  if (m_rcDrawn.left <= rcPrice.left) return -1;
  CTickModeData* pData = const_cast<CTickChartHKModuleWnd*>(this)->GetModeData();
  const int width = pData ? pData->GetLineWidth() : 1;
  // The margin takes in the pen's thickness: with the strip at 200 and a line width of 2, the
  // search starts at x 196.
  const int i = axis.FindFirstTickAtOrAfterX(rcPrice.left, rcPrice.right, m_rcDrawn.left - 2 - width);
  if (i <= nFirst) return -1;
  const int x = axis.TimeToX(rcPrice.left, rcPrice.right, pKey->GetTickField(1, i, 47));
  // The seed must lie strictly left of the found tick. One in the same column would cut that
  // column in two and lose part of its high and low.
  for (int j = i - 1; j >= nFirst; j--)
    if (axis.IsCounted(j) && axis.TimeToX(rcPrice.left, rcPrice.right, pKey->GetTickField(1, j, 47)) < x) return j;
  return -1;
}

void CTickChartHKModuleWnd::DrawTimeAxis(CDC* pDC, const HKChartRects& r, CFont* pFont) {
  CDCFontGuard g(pDC, pFont);
  const CSize zero = pDC->GetTextExtent("0");
  if (r.frame.Width() < 2 * zero.cx || r.frame.Height() < zero.cy) return;
  const HKChartPeriods& p = m_axis.GetPeriods();
  const HFONT hFont = pFont ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr;
  // Halved so that adding the label gap cannot overflow.
  int prevEnd = INT_MIN / 2;
  const int periods[2][2] = {{p.start1, p.end1}, {p.start2, p.end2}};
  for (int k = 0; k < 2; k++) {
    const int start = periods[k][0], end = periods[k][1];
    if (start == end || start < 0) continue;
    // Rounds up to the first full hour: a start at 34200 (9:30) gives 37799 / 3600 = 10, so the
    // first label is 10:00, and a start at 36000 gives 10 as well.
    int h = (start + 3599) / 3600;
    // The joint of two periods carries one label.
    if (k == 1 && p.end1 % 86400 == p.start2) h++;
    for (; h <= end / 3600; h++) {
      const int x = m_axis.TimeToX(r.frame.left, r.frame.right, h * 3600);
      CString text;
      // Hours run on past midnight: 24 is shown as 24:00, 25 as 1:00, and only hour 0 as 0:00.
      text.Format("%d:00", h % 24 == 0 && h > 0 ? 24 : h % 24);
      const int w = pDC->GetTextExtent(text).cx;
      const int left = x - w / 2;
      // A label too close to the previous one, or reaching the right edge, is dropped along with
      // its tick mark; the grid line below is drawn regardless.
      if (left > prevEnd + std::max(static_cast<int>(zero.cx), 3) && left + w < r.timeAxis.right) {
        DrawTextCell(pDC, text, left, r.timeAxis.top, &r.timeAxis, hFont, SchemeColor(74), SchemeColor(20), 0);
        pDC->FillSolidRect(x, r.frame.bottom, 1, zero.cy / 2, SchemeColor(74));
        prevEnd = left + w;
      }
      // Columns next to the frame's sides get no grid line.
      if (x != r.frame.left + 1 && x != r.frame.right - 1)
        DrawPatternFill(pDC, x, r.frame.top + 1, x + 1, r.frame.bottom, 170, SchemeColor(73), SchemeColor(20));
    }
  }
}

void CTickChartHKModuleWnd::DrawPriceAxis(CDC* pDC, const HKChartRects& r, CFont* pFont) {
  const HKPriceRange& range = m_scale.GetRange();
  CStockKey* pKey = GetStockKey();
  const int ref = static_cast<int>(range.ref);
  if ((range.top == 0 && range.bottom == 0) || !HasValue(ref) || r.price.IsRectEmpty()) return;
  const int type = pKey->GetSymbolType();
  const int split = CHKChartPriceScale::GetAreaSplit(r.price.top, r.price.bottom, range, type);
  DrawPatternFill(pDC, r.price.left, split, r.price.right, split + 1, 204, SchemeColor(90), SchemeColor(20));
  CDCFontGuard g(pDC, pFont);
  const HFONT hFont = pFont ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr;
  const int yLabel = GetModeData()->GetYLabel();
  CString upText, downText;
  // These two prices are formatted in the same form as priceText below, so a label is highlighted
  // when it reads the same, even if the raw numbers differ by less than the format shows.
  if (HasValue(pKey->GetField(10))) upText = CHKChartPriceScale::FormatLabel(pKey, pKey->GetField(10), ref, static_cast<int>(range.top), 1);
  if (HasValue(pKey->GetField(11))) downText = CHKChartPriceScale::FormatLabel(pKey, pKey->GetField(11), ref, static_cast<int>(range.top), 1);
  for (int i = 0; i < CHKChartPriceScale::kLabels; i++) {
    const int v = m_scale.GetLabels()[i];
    // Zero marks an unused label slot.
    if (v == 0 || v < range.bottom || v > range.top) continue;
    const int y = PriceY(r.price, v);
    // Keeps a grid line from crowding the split line: it must be more than 2 pixels away, or just
    // on another row for index-like types.
    const int apart = CHKChartPriceScale::IsIndexLike(type) ? 0 : 2;
    if (v != ref && std::abs(y - split) > apart && y > r.price.top + 3)
      DrawPatternFill(pDC, r.price.left, y, r.price.right, y + 1, 170, SchemeColor(73), SchemeColor(20));
    const CString text = CHKChartPriceScale::FormatLabel(pKey, v, ref, static_cast<int>(range.top), yLabel);
    if (text.IsEmpty()) continue;
    // The shown text may be in another form, depending on yLabel, so the comparison uses its own
    // price text.
    const CString priceText = CHKChartPriceScale::FormatLabel(pKey, v, ref, static_cast<int>(range.top), 1);
    COLORREF text_ = PriceColor(v), back = SchemeColor(20);
    if (!upText.IsEmpty() && priceText == upText) {
      text_ = SchemeColor(347);
      back = SchemeColor(31);
    } else if (!downText.IsEmpty() && priceText == downText) {
      text_ = SchemeColor(348);
      back = SchemeColor(33);
    }
    // Each label fills only its own row of the column.
    const CSize sz = pDC->GetTextExtent(text);
    // The full height is added to the top instead of half below y, which keeps odd heights whole:
    // a height of 13 spans y - 6 to y + 7, where y + 13 / 2 would lose a row.
    CRect cell(r.priceLabels.left, y - sz.cy / 2, r.priceLabels.right, y - sz.cy / 2 + sz.cy);
    cell.IntersectRect(&cell, &r.priceLabels);
    DrawTextCell(pDC, text, r.priceLabels.right - sz.cx, y - sz.cy / 2, &cell, hFont, text_, back, ETO_OPAQUE);
  }
}

void CTickChartHKModuleWnd::DrawVolumeAxis(CDC* pDC, const HKChartRects& r, CFont* pFont) {
  if (GetModeData()->GetVolumeScale() != 1 || r.volumeLabels.IsRectEmpty() || r.volume.IsRectEmpty()) return;
  CDCFontGuard g(pDC, pFont);
  const HFONT hFont = pFont ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr;
  const int row = ScaleRowHeight(pDC->GetTextExtent("0").cy);
  const CString zero = VolumeText(0);
  unsigned prev = UINT_MAX;
  for (int i = 0; i < CHKChartVolume::kLabels; i++) {
    const unsigned v = m_volume.GetLabels()[i];
    const CString text = VolumeText(v);
    // Skips repeated values, and volumes so small that they format like zero. The first label is
    // drawn even when it is zero.
    if (i > 0 && (text == zero || v == prev)) continue;
    prev = v;
    const int y = CHKChartVolume::VolumeToY(r.volume.top, r.volume.bottom, v, m_volume.GetMax());
    // Ends the whole loop and not just this label, so it relies on the labels rising: once one
    // comes within a row of the top, the rest would too.
    if (y < r.volume.top + row) break;
    const CSize sz = pDC->GetTextExtent(text);
    DrawTextCell(pDC, text, r.volumeLabels.right - sz.cx, y - sz.cy / 2, &r.volumeLabels, hFont, SchemeColor(21),
                 SchemeColor(20), 0);
    if (v != 0) DrawPatternFill(pDC, r.volume.left, y, r.volume.right, y + 1, 170, SchemeColor(73), SchemeColor(20));
  }
}

void CTickChartHKModuleWnd::DrawFrames(CDC* pDC, const HKChartRects& r) {
  CBrush brush(SchemeColor(70));
  // With no price area the whole frame is outlined instead.
  pDC->FrameRect(r.price.IsRectEmpty() ? &r.frame : &r.price, &brush);
  if (GetModeData()->GetVolume() == 2 && !r.volume.IsRectEmpty()) pDC->FrameRect(&r.volume, &brush);
}

void CTickChartHKModuleWnd::DrawVolumeBars(CDC* pDC, const HKChartRects& r) {
  if (GetModeData()->GetVolumeScale() != 1 || m_volume.GetMax() == 0 || r.volume.IsRectEmpty()) return;
  CPen pen(PS_SOLID, 1, SchemeColor(75));
  CDCPenGuard guard(pDC, &pen);
  // Times and volumes are parallel arrays; the same index means the same minute.
  const std::vector<unsigned>& times = m_volume.GetTimes();
  const std::vector<unsigned>& volumes = m_volume.GetVolumes();
  for (size_t i = 0; i < times.size(); i++) {
    if (volumes[i] == 0) continue;
    const int x = m_axis.TimeToX(r.frame.left, r.frame.right, static_cast<int>(times[i]));
    pDC->MoveTo(x, CHKChartVolume::VolumeToY(r.volume.top, r.volume.bottom, volumes[i], m_volume.GetMax()));
    // LineTo leaves out its end point, so with the bottom at 300 the bar's last pixel is on row
    // 298 and the frame's row 299 stays intact.
    pDC->LineTo(x, r.volume.bottom - 1);
  }
}

void CTickChartHKModuleWnd::DrawBenchmarkLines(CDC* pDC, const HKChartRects& r) {
  const HKPriceRange& range = m_scale.GetRange();
  CStockKey* pKey = GetStockKey();
  if (range.top <= range.bottom || !m_benchmarkSet.IsShown() || r.price.IsRectEmpty()) return;
  const int ref = static_cast<int>(range.ref), date = pKey->GetField(3);
  // One thinner than the main line. At a main width of 1 this gives 0, which GDI draws as a
  // one-pixel solid pen.
  const int width = std::max(0, GetModeData()->GetLineWidth() - 1);
  const CPoint start(m_axis.TimeToX(r.price.left, r.price.right, m_axis.GetPeriods().start1), PriceY(r.price, ref));
  for (size_t i = 0; i < m_benchmarks.size(); i++) {
    CStockKey* b = m_benchmarks[i].get();
    const int bref = b->GetField(6), n = b->GetTickCurrentIndex(1);
    // A benchmark is left out when its field 3 differs from the main symbol's, or when it has no
    // reference price to scale by.
    if (b->GetField(3) != date || !HasValue(bref) || n <= 0) continue;
    CPen pen(PS_SOLID, width, BenchColor(*this, static_cast<int>(i)));
    CDCPenGuard guard(pDC, &pen);
    CPoint prev = start;
    BOOL restart = FALSE;
    pDC->MoveTo(start);
    // Seeding needs an axis bound to the benchmark's own ticks, with the chart's periods so that
    // both map a time to the same x.
    CHKChartTimeAxis axis;
    axis.Bind(GetModeData(), b);
    axis.SetPeriods(m_axis.GetPeriods());
    int k = 0;
    if (const int seed = SeedTick(axis, b, r.price, 0); seed > 0) {
      prev = CPoint(axis.TimeToX(r.price.left, r.price.right, b->GetTickField(1, seed, 47)),
                    PriceY(r.price, static_cast<double>(b->GetTickField(1, seed, 48)) * ref / bref));
      pDC->MoveTo(prev);
      k = seed + 1;
    }
    for (; k < n; k++) {
      const int t = b->GetTickField(1, k, 47), p = b->GetTickField(1, k, 48);
      if (!HasTime(t) || !HasValue(p)) continue;
      // Rescaled so that equal percentage moves have equal height: with bref 20000 and ref 5000, a
      // price of 20200 becomes 5050, both 1% up. The double keeps the product from overflowing an
      // int.
      const CPoint pt(m_axis.TimeToX(r.price.left, r.price.right, t),
                      PriceY(r.price, static_cast<double>(p) * ref / bref));
      if (pt.x == 0 || pt.y == 0 || restart) {
        // A point at an edge starts the line anew, and so does the one after it.
        restart = pt.x == 0 || pt.y == 0;
        pDC->MoveTo(pt);
        prev = pt;
        continue;
      }
      // Such a point is not drawn to and leaves the pen where it is; prev only serves the test
      // below.
      if (pt.x < 0 || pt.y < 0) {
        prev = pt;
        continue;
      }
      // Ticks that step back in time are ignored, so the line never runs to the left.
      if (pt.x < prev.x) continue;
      pDC->LineTo(pt);
      prev = pt;
    }
  }
}

void CTickChartHKModuleWnd::DrawMainLine(CDC* pDC, const HKChartRects& r) {
  const HKPriceRange& range = m_scale.GetRange();
  CStockKey* pKey = GetStockKey();
  if (range.top <= range.bottom || r.price.IsRectEmpty()) return;
  const int ref = static_cast<int>(range.ref), n = pKey->GetTickCurrentIndex(1);
  const int width = GetModeData()->GetLineWidth();
  const BOOL colours = GetModeData()->GetLineColor() == 2;
  // Outside colour mode all three pens have the same colour, so the drawing below needs no
  // separate path.
  CPen flat(PS_SOLID, width, SchemeColor(78)), up(PS_SOLID, width, SchemeColor(colours ? 76 : 78)),
      down(PS_SOLID, width, SchemeColor(colours ? 77 : 78));
  CDCPenGuard guard(pDC, &flat);
  // All ticks falling on one x are gathered here and drawn once, which keeps the work bounded by
  // the chart's width instead of the number of trades.
  struct Column {
    int x = INT_MIN;
    CPoint first, last;
    int firstPrice = 0, lastPrice = 0, top = 0, bottom = 0;
  } col;
  CPoint prevPt(m_axis.TimeToX(r.price.left, r.price.right, m_axis.GetPeriods().start1), PriceY(r.price, ref));
  int prevPrice = ref;
  // Draws a finished column: a connector from the previous column, coloured by the price change
  // between them, then a stroke from the top down to the last price and one from the bottom up to
  // it. With top 90, bottom 120 and last y 110, the down pen covers 90 to 110 and the up pen 120
  // to 110.
  auto finish = [&]() {
    pDC->SelectObject(col.firstPrice > prevPrice ? &up : col.firstPrice < prevPrice ? &down : &flat);
    pDC->MoveTo(prevPt);
    pDC->LineTo(col.first);
    if (col.top != col.last.y) {
      pDC->SelectObject(&down);
      pDC->MoveTo(col.x, col.top);
      pDC->LineTo(col.last);
    }
    if (col.bottom != col.last.y) {
      pDC->SelectObject(&up);
      pDC->MoveTo(col.x, col.bottom);
      pDC->LineTo(col.last);
    }
    prevPt = col.last;
    prevPrice = col.lastPrice;
  };
  // Leading ticks without a value in field 514 are passed over.
  int first = 0;
  while (first < n && !HasValue(pKey->GetTickField(1, first, 514))) first++;
  // Left of the drawn strip the line is clipped away: it starts at the last
  // trade of a column before the strip.
  if (const int seed = SeedTick(m_axis, pKey, r.price, first); seed > first) {
    prevPt = CPoint(m_axis.TimeToX(r.price.left, r.price.right, pKey->GetTickField(1, seed, 47)),
                    PriceY(r.price, pKey->GetTickField(1, seed, 48)));
    // The next connector's colour depends on this price, so it has to be taken over together with
    // the point.
    prevPrice = pKey->GetTickField(1, seed, 48);
    first = seed + 1;
  }
  for (int i = first; i < n; i++) {
    const int t = pKey->GetTickField(1, i, 47), p = pKey->GetTickField(1, i, 48);
    if (!HasTime(t) || !HasValue(p)) continue;
    const CPoint pt(m_axis.TimeToX(r.price.left, r.price.right, t), PriceY(r.price, p));
    if (pt.x <= 0 || pt.y <= 0 || (col.x != INT_MIN && pt.x < col.x)) continue;
    if (pt.x != col.x) {
      // The old column must be drawn before its fields are overwritten, because finish reads col
      // by reference and moves prevPt on.
      if (col.x != INT_MIN) finish();
      col.x = pt.x;
      col.first = col.last = pt;
      col.firstPrice = col.lastPrice = p;
      col.top = col.bottom = pt.y;
    } else {
      col.last = pt;
      col.lastPrice = p;
      col.top = std::min(col.top, static_cast<int>(pt.y));
      col.bottom = std::max(col.bottom, static_cast<int>(pt.y));
    }
  }
  // The last column is still pending when the loop ends.
  if (col.x != INT_MIN) finish();
}

// ---- drawing tools

CWnd* CTickChartHKModuleWnd::GetHostWnd() { return GetHKChartHostWnd(this); }

BOOL CTickChartHKModuleWnd::IsToolPageActive() { return GetHKChartToolPagePane(this) != nullptr; }

BOOL CTickChartHKModuleWnd::GetToolRect(RECT* pOut) {
  CClientDC dc(this);
  HKChartRects r;
  // On failure the caller's rectangle is left untouched.
  if (!pOut || !GetRects(&dc, &r) || r.price.IsRectEmpty()) return FALSE;
  *pOut = r.price;
  return TRUE;
}

BOOL CTickChartHKModuleWnd::GetAreaKeyText(int nArea, CString& strOut) {
  // Area 0 has key "1" and area 1 has key "2"; ParseAreaKeyText is the reverse and takes any other
  // text, or null, as area 0.
  strOut = nArea == 1 ? "2" : "1";
  return nArea == 0 || nArea == 1;
}

int CTickChartHKModuleWnd::ParseAreaKeyText(LPCSTR lpszKey, int) {
  return lpszKey && std::strcmp(lpszKey, "2") == 0 ? 1 : 0;
}

BOOL CTickChartHKModuleWnd::DataRange(const CRect& rcArea, BOOL bMinutes, CRect* pOut) {
  CStockKey* pKey = GetStockKey();
  const int n = pKey ? pKey->GetTickCurrentIndex(1) : 0;
  // Looks for the first and last ticks that carry a time. If there are none, the result is FALSE
  // and pOut is not written.
  int first = -1, last = -1;
  for (int i = 0; i < n && first < 0; i++)
    if (HasTime(pKey->GetTickField(1, i, 47))) first = i;
  for (int i = n - 1; i >= 0 && last < 0; i--)
    if (HasTime(pKey->GetTickField(1, i, 47))) last = i;
  if (first < 0) return FALSE;
  auto x = [&](int i) {
    const int t = pKey->GetTickField(1, i, 47);
    // For the volume area times are rounded down to the minute: 34265 becomes 34260.
    return m_axis.TimeToX(rcArea.left, rcArea.right, bMinutes ? t - t % 60 : t);
  };
  // The right edge is exclusive, so 1 is added to include the last tick's column.
  pOut->SetRect(x(first), rcArea.top, x(last) + 1, rcArea.bottom);
  return TRUE;
}

BOOL CTickChartHKModuleWnd::GetAreaInfo(int nArea, CToolAreaInfo* pInfo) {
  if (!pInfo) return FALSE;
  // Area 2 is reported valid without any rectangles being set.
  if (nArea == 2) {
    pInfo->nValid = 1;
    return TRUE;
  }
  CClientDC dc(this);
  HKChartRects r;
  if ((nArea != 0 && nArea != 1) || !GetRects(&dc, &r)) return FALSE;
  pInfo->rcArea = nArea == 0 ? r.price : r.volume;
  // Emptied first because DataRange leaves it alone when no tick has a time; the area itself still
  // counts as valid then.
  pInfo->rcData.SetRectEmpty();
  DataRange(pInfo->rcArea, nArea == 1, &pInfo->rcData);
  pInfo->nValid = 1;
  return TRUE;
}

int CTickChartHKModuleWnd::HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL bNearest) {
  CClientDC dc(this);
  HKChartRects r;
  if (!pt || !GetRects(&dc, &r)) return -1;
  int area = -1;
  if (r.price.PtInRect(*pt)) area = 0;
  else if (r.volume.PtInRect(*pt)) area = 1;
  else if (bNearest) area = pt->y >= r.frame.bottom && !r.volume.IsRectEmpty() ? 1 : pt->y >= r.price.bottom ? 1 : 0;
  if (area >= 0 && pInfo) GetAreaInfo(area, pInfo);
  return area;
}

void CTickChartHKModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) { TakeToolsOnClick(nFlags, point); }

void CTickChartHKModuleWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (IsHKChartToolWnd(this)) {
    CToolPaneBase::OnMouseMove(nFlags, point);
    return;
  }
  // Goes straight to the default window procedure, past the base classes' mouse handling, when
  // this window is not a tool window.
  Default();
}

void CTickChartHKModuleWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  OnHKChartShown(this, bShow);
  CWnd::OnShowWindow(bShow, nStatus);
}

BOOL CTickChartHKModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
}

// ---- the lines' tip

BOOL CTickChartHKModuleWnd::SegmentHitsRect(CPoint a, CPoint b, const CRect& rc) {
  // Cheap test first: a segment wholly to one side of the rectangle cannot hit it.
  if (std::max(a.y, b.y) < rc.top || std::min(a.y, b.y) >= rc.bottom) return FALSE;
  if (std::max(a.x, b.x) < rc.left || std::min(a.x, b.x) >= rc.right) return FALSE;
  // Right and bottom are exclusive, so the corners are the last pixels inside.
  const CPoint corners[4] = {{rc.left, rc.top}, {rc.right - 1, rc.top}, {rc.left, rc.bottom - 1},
                             {rc.right - 1, rc.bottom - 1}};
  int above = 0, below = 0;
  for (const CPoint& c : corners) {
    // The sign tells on which side of the line a corner lies, and the rectangle is hit when
    // corners lie on both sides. For (0,0) to (10,10) and a rectangle 4,5 to 7,8, corner (4,5)
    // gives 10 and (6,5) gives -10, a hit. Zero counts for both sides, so a segment shrunk to one
    // point is decided by the bounds test above.
    const long long cross = static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(b.y - a.y) * (c.x - a.x);
    if (cross >= 0) above++;
    if (cross <= 0) below++;
  }
  return above > 0 && below > 0;
}

CStockKey* CTickChartHKModuleWnd::LineKey(int i) const {
  // -1 stands for the chart's own symbol, 0 and up for the benchmarks. The pointer is borrowed and
  // lasts only as long as the entry in m_benchmarks.
  if (i < 0) return const_cast<CTickChartHKModuleWnd*>(this)->GetStockKey();
  return i < static_cast<int>(m_benchmarks.size()) ? m_benchmarks[static_cast<size_t>(i)].get() : nullptr;
}

BOOL CTickChartHKModuleWnd::LineHits(CStockKey* pLine, int nBench, const HKChartRects& r, const CRect& sq) const {
  CStockKey* pKey = LineKey(-1);
  const int ref = static_cast<int>(m_scale.GetRange().ref);
  // For the own line both references are equal, so the scaling in pointOf cancels out.
  const int bref = nBench < 0 ? ref : pLine->GetField(6);
  if (!HasValue(bref) || (nBench >= 0 && pLine->GetField(3) != pKey->GetField(3))) return FALSE;
  CHKChartTimeAxis axis;
  axis.Bind(const_cast<CTickChartHKModuleWnd*>(this)->GetModeData(), pLine);
  axis.SetPeriods(m_axis.GetPeriods());
  auto pointOf = [&](int i) {
    return CPoint(axis.TimeToX(r.price.left, r.price.right, pLine->GetTickField(1, i, 47)),
                  PriceY(r.price, static_cast<double>(pLine->GetTickField(1, i, 48)) * ref / bref));
  };
  // Only the first column at or right of the square's left edge is examined: its first point, the
  // segment leading into it from the previous counted tick, and its vertical extent.
  const int i = axis.FindFirstTickAtOrAfterX(r.price.left, r.price.right, sq.left);
  if (i < 0) return FALSE;
  const CPoint p = pointOf(i);
  if (sq.PtInRect(p)) return TRUE;
  for (int k = i - 1; k >= 0; k--)
    if (axis.IsCounted(k)) {
      if (SegmentHitsRect(pointOf(k), p, sq)) return TRUE;
      break;
    }
  // Ticks in one column are drawn as a vertical stroke, so the whole span from top to bottom must
  // react and not just the first point.
  int top = p.y, bottom = p.y;
  for (int k = i + 1, n = pLine->GetTickCurrentIndex(1); k < n; k++) {
    if (!axis.IsCounted(k)) continue;
    const CPoint q = pointOf(k);
    if (q.x != p.x) break;
    top = std::min(top, static_cast<int>(q.y));
    bottom = std::max(bottom, static_cast<int>(q.y));
  }
  return SegmentHitsRect(CPoint(p.x, top), CPoint(p.x, bottom), sq);
}

unsigned CTickChartHKModuleWnd::LinesAt(CPoint point) const {
  auto* self = const_cast<CTickChartHKModuleWnd*>(this);
  if (!m_hWnd || !BindConst()) return 0;
  CClientDC dc(self);
  HKChartRects r;
  if (!self->GetRects(&dc, &r)) return 0;
  // A 3 by 3 square around the pointer: x 50 covers 49 to 51, with 52 as the exclusive edge.
  const CRect sq(point.x - 1, point.y - 1, point.x + 2, point.y + 2);
  CRect meet;
  if (!meet.IntersectRect(&sq, &r.frame) || !r.price.PtInRect(point)) return 0;
  // Bit 0 is the own line and bit i + 1 is benchmark i; TipText decodes the same layout.
  unsigned mask = LineHits(LineKey(-1), -1, r, sq) ? 1u : 0u;
  if (m_benchmarkSet.IsShown())
    for (int i = 0; i < static_cast<int>(m_benchmarks.size()) && i + 1 < kMaxTipLines; i++)
      if (LineHits(LineKey(i), i, r, sq)) mask |= 1u << (i + 1);
  return mask;
}

INT_PTR CTickChartHKModuleWnd::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  const unsigned mask = LinesAt(point);
  if (mask == 0) return -1;
  auto* self = const_cast<CTickChartHKModuleWnd*>(this);
  CClientDC dc(self);
  HKChartRects r;
  self->GetRects(&dc, &r);
  const int area = point.y >= r.price.bottom - 1 ? 5 : 2;
  // The mask sits in the low 16 bits and a coarse position above them. MFC renews a tip when the
  // id changes, so it follows the pointer in steps of 3 pixels. At (100, 50) in area 2 with mask 5
  // the upper part is 2 + 330 + 16000 = 16332, and the low bits still read 5.
  const INT_PTR id = static_cast<INT_PTR>(mask) +
                     65536 * static_cast<INT_PTR>(area + 10 * (point.x / 3 % 100) + 1000 * (point.y / 3 % 100));
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(id);
    pTI->rect = CRect(point.x - 1, point.y - 1, point.x + 2, point.y + 2);
    // Makes the tip ask for its text later, which arrives in OnToolTipText with this id.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return id;
}

CString CTickChartHKModuleWnd::TipText(UINT_PTR nID) const {
  CString text;
  // Undoes the packing of OnToolHitTest: 5 has bits 0 and 2 set, which means the own symbol and
  // benchmark 1.
  const unsigned bits = static_cast<unsigned>(nID & 0xFF);
  for (int j = 0; j < 8; j++) {
    if (!(bits & (1u << j))) continue;
    CStockKey* pKey = LineKey(j - 1);
    CString name;
    // The tip may ask after the benchmarks have changed, so an index without a key is skipped.
    if (!pKey || !pKey->GetName(name)) continue;
    if (!text.IsEmpty()) text += "\r\n";
    text += name;
  }
  return text;
}

BOOL CTickChartHKModuleWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // The maximum width set next is what lets the tip break lines at the CR LF between names, and
  // TTS_NOPREFIX keeps an ampersand in a name visible.
  if (!pNMHDR) return FALSE;
  ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 500);
  ::SetWindowLong(pNMHDR->hwndFrom, GWL_STYLE, ::GetWindowLong(pNMHDR->hwndFrom, GWL_STYLE) | TTS_NOPREFIX);
  // Held in members, not locals, so the text outlives this handler.
  m_strTip = TipText(pNMHDR->idFrom);
  // FALSE tells MFC that the notice was not handled here.
  if (m_strTip.IsEmpty()) return FALSE;
  SetToolTipNeedText(pNMHDR, m_strTip, m_wstrTip);
  if (pResult) *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return TRUE;
}
