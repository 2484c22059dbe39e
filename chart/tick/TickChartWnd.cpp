/*
 * Draws one symbol's intraday chart and keeps it current as notifications arrive. RebuildFromKey
 * reads the key's tick lists afresh, while OnVeltDataNotify hands a record to UpdateByNotify,
 * which extends the derived series, recalculates the range and returns the rectangle to
 * invalidate. Painting runs from OnDraw to DrawContent, which lays out the areas and traces the
 * curves from restart entries, so that a narrow strip costs little. Both paths share the price
 * range, label widths and entries: the update path compares them with what the last paint left to
 * choose between a strip and the whole client. A long history's seconds buckets are filled by a
 * worker on a copy of the key, which reports back by a posted message.
 */
#include "TickChartWnd.h"

#include <afxcmn.h>
#include <zephStock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DCFontGuard.h"
#include "TradeUtil.h"
#include "DCPenGuard.h"
#include "AlertColorPair.h"
#include "BalloonHelp.h"
#include "CheckItemList.h"
#include "ZephAppBase.h"
#include "DrawHelpers.h"
#include "IStockMgr.h"
#include "KorrProxy.h"
#include "ListWndBase.h"
#include "MgrAlert.h"
#include "InspectorTool.h"
#include "ModeData.h"
#include "OrderUtil.h"
#include "QuoteStatusBadge.h"
#include <ExchAuthUtil.h>
#include "SysParam.h"
#include "TickChartWndParts.h"
#include "TickChild.h"
#include "TickIndicatorCalc.h"
#include "TickRecord.h"
#include "TradeCenter.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ToolMgr.h"
#include "ZephLog.h"

using namespace tickchart;

namespace {

// The function-local static is built at the first call, so logging does not depend on the order in
// which static objects of different files are constructed.
CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Symbol types whose volume the chart draws: not the indexes without trades.
BOOL CanShowVolume(CStockKey* pKey) { return pKey && pKey->GetSymbolType() != 2; }

}  // namespace

IMPLEMENT_DYNCREATE(CTickChartWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickChartWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_TICKCHART_BUCKETS_READY, OnBucketsReady)
  ON_MESSAGE(WM_TRADE_DATA_CHANGE, OnTradeDataChange)
  ON_MESSAGE(WM_USER + 110, OnServiceNotify)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_SHOWWINDOW()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipNeedText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipNeedText)
END_MESSAGE_MAP()

TickChartHooks& GetTickChartHooks() {
  // One set of hooks for the process, handed out by reference: what a caller assigns is seen by
  // later calls. An empty hook is allowed for the monitor width, where InitChartDrawSecs falls
  // back to the system metric.
  static TickChartHooks hooks;
  return hooks;
}

void RegisterTickChartClasses() { CTickChildClassTable::Register(1, RUNTIME_CLASS(CTickChartWnd)); }

// Empty grid slots hold kNoValue because DrawScaleLines skips exactly that value. Slots left at
// zero would be drawn as a line and a label for the price 0.
CTickChartWnd::CTickChartWnd() { std::fill(std::begin(m_anPriceGrid), std::end(m_anPriceGrid), kNoValue); }

// Repeats the stop and join of OnDestroy for an object whose window was not destroyed in the usual
// way. A std::thread that is still joinable when it is destructed ends the whole process.
CTickChartWnd::~CTickChartWnd() {
  if (m_pJob) m_pJob->stop = true;
  if (m_jobThread.joinable()) m_jobThread.join();
}

// ---- data hooks

int CTickChartWnd::GetTickCurrentIndex(CStockKey* pKey, int nList) {
  // Callers use the result as a record count: the newest record lies at the result minus one.
  // Without a key it is 0, so loops over the list do not run, while the field readers below answer
  // kNoValue, because 0 can be real data.
  return pKey ? pKey->GetTickCurrentIndex(nList) : 0;
}

int CTickChartWnd::GetTickField(CStockKey* pKey, int nList, int nIndex, int nField) {
  return pKey ? pKey->GetTickField(nList, nIndex, nField) : kNoValue;
}

int CTickChartWnd::GetField(CStockKey* pKey, int nField) { return pKey ? pKey->GetField(nField) : kNoValue; }

// ---- the window

int CTickChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  EnableToolTips(TRUE);
  m_wndYValue.Create(this, 1);
  m_wndYValue2.Create(this, 2);
  // Works with a null key as well: RebuildFromKey then resets the state and settings and passes
  // over the steps that read lists.
  Reload();
  RegisterTradeNotify();
  LoadOrderMarks();
  LoadAlertPrices();
  return 0;
}

void CTickChartWnd::OnDestroy() {
  // The worker stops at its next tick; nothing of the window outlives it.
  if (m_pJob) m_pJob->stop = true;
  // A join here, where CancelBucketJob detaches: once it returns, no worker is left that could
  // still post to the handle of a window being destroyed.
  if (m_jobThread.joinable()) m_jobThread.join();
  m_pJob.reset();
  UnregisterTradeNotify();
  ClearOrderMarks();
  m_arAlertPrices.clear();
  ClearBenchKeys();
  CloseBalloon();
  // The inspector forgets a point of this chart.
  if (CToolMgr* pMgr = GetToolMgr()) {
    auto pTool = std::dynamic_pointer_cast<CInspectorTool>(pMgr->GetTool(CToolMgr::kInspectorTool));
    // The tool manager's inspector may belong to another pane, so its point is cleared only when
    // the pane it holds is this one.
    if (pTool && pTool->GetPane() == this) pTool->Clear();
    pMgr->CancelActiveTool(this);
  }
  if (CStockKey* pKey = GetStockKey()) {
    // The minute list and list 55 are given up here. Lists 60 and 62 are not, for the reason
    // Subscribe gives: another chart of the pane may still hold them.
    pKey->RemoveTickID(m_nMinListID);
    pKey->RemoveTickID(55);
  }
  CTickChildWnd::OnDestroy();
}

void CTickChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // The areas kept from the last paint were measured for the old size and must not be used until
  // DrawContent stores new ones.
  m_bPaintedAreas = FALSE;
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) {
    // A minimised or empty window keeps a factor of 1, so TickIndexToX still has a column width
    // above zero, and the range step is skipped because there is no width to choose ticks for.
    m_nWidthFactor = 1;
    return;
  }
  m_nWidthFactor = WidthFactorFor(cx);
  if (CStockKey* pKey = GetStockKey()) {
    // The range depends on the window's width: in tick mode AdjustPriceRange picks the first shown
    // tick from the client width, and the highest and lowest price are taken from that tick on.
    CalcPriceRange(pKey);
    Invalidate(FALSE);
  }
}

// Reports the background as erased, because DrawContent fills it itself. Letting the default erase
// run would show an empty background before each picture.
BOOL CTickChartWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- the pane's calls

void CTickChartWnd::OnShowChild(BOOL bShown) {
  if (bShown) {
    // A chart shown again is rebuilt from the key's lists rather than caught up, so the marks,
    // alert prices and benchmark keys dropped while it was hidden need not be kept in step.
    RebuildFromKey(GetStockKey());
    RegisterTradeNotify();
    LoadOrderMarks();
    LoadAlertPrices();
  } else {
    // The pooled key's lists stay: the pane's odd-lot chart reads them too.
    UnregisterTradeNotify();
    ClearOrderMarks();
    m_arAlertPrices.clear();
    ClearBenchKeys();
    CloseBalloon();
    ResetIndicatorState();
  }
  CTickChildWnd::OnShowChild(bShown);
}

void CTickChartWnd::OnPaneShow(BOOL bShow) { OnShowChild(bShow); }

// Turns one data record into one invalidation. The benchmark and chart rectangles are joined
// first, then the places of the high and low labels, then the status area, and the result is
// either invalidated or noted as pending. Kinds 1 and 2 rebuild everything and so need no widening
// for the labels.
void CTickChartWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  if (!m_hWnd) return;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  const CModeDataHold hold(*this);
  CRect rcBench, rcChart, rcAux;
  if (!m_arBenchKeys.empty() && nKind >= 1 && nKind <= 6)
    rcBench = UpdateBenchByNotify(nKind, pRecord, bMatched && nKind >= 3);
  const BOOL bChart = UpdateByNotify(nKind, pRecord, &rcChart, &rcAux, bMatched);
  CRect rcAll;
  rcAll.UnionRect(&rcChart, &rcBench);
  if (bChart && nKind != 1 && nKind != 2) {
    // The marks may move with the new bars: where they are and where they may go.
    CTickModeData* pData = GetModeData();
    CRect price;
    if (pData && pData->GetShowMaxMinPrice() && !rcChart.IsRectEmpty() && MarksMayMove(pKey) && GetPriceRect(nullptr, &price)) {
      for (const CRect* r : {&m_rcHighMark, &m_rcHighMarkDrawn, &m_rcLowMark, &m_rcLowMarkDrawn}) rcAll.UnionRect(&rcAll, r);
      // A label can lie to the left of the strip and anywhere in the height of the price area. The
      // strip is therefore widened by two label widths to the left and to the full price height,
      // so that an old label is wiped where a new bar moves it.
      rcAll.UnionRect(&rcAll, CRect(rcAll.left - m_nPriceLabelWidth * 2, price.top, rcAll.right, price.bottom));
    }
    // Stored before the status area and the line-width margin are added, so it holds the chart and
    // benchmark part alone. For kinds 1 and 2 the earlier value stays.
    m_rcLastUpdate = rcAll;
  }
  rcAll.UnionRect(&rcAll, &rcAux);
  if (rcAll.IsRectEmpty()) return;
  // A thick line reaches half its width above the strip's top.
  if (CTickModeData* pData = GetModeData()) rcAll.top = std::max(0, static_cast<int>(rcAll.top) - pData->GetLineWidth() / 2);
  // While the page is being split nothing is invalidated; the pending flag records that the pane
  // still owes a repaint. The data and scales have already been brought up to date at this point.
  if (GetPageSplitState()) {
    SetPaneUpdatePending(TRUE);
    return;
  }
  // A whole repaint draws every curve from its start: the entries begin again.
  CRect client;
  GetChartClientRect(&client);
  // Tick mode is left out because its curve is drawn from the first shown tick and not from a
  // restart entry.
  if (!m_bTickMode && rcAll.Width() >= client.Width()) ResetTickRanges();
  InvalidateRect(&rcAll, FALSE);
}

// Decides whether new ticks concern the lists drawn here. Kind 6 names a single list, which must
// be one of the five; kinds 4 and 5 carry a set. Lists 60 and 62 count even when the odd-lot
// curves are switched off.
BOOL CTickChartWnd::IsNotifyForChart(CStockKey* pKey, int nKind, const void* pRecord) {
  if (nKind < 4 || nKind > 6 || !pRecord || !pKey || !tickrecord::IsFor(pKey, pRecord, FALSE)) return FALSE;
  const int lists[] = {m_nTickListID, m_nMinListID, 55, 60, 62};
  if (nKind == 6) {
    const int named = tickrecord::SingleList(pRecord);
    return std::find(std::begin(lists), std::end(lists), named) != std::end(lists);
  }
  // A record that names no list stands for all of them, so the chart must take it.
  if (tickrecord::ListCount(pRecord) == 0) return TRUE;
  for (int l : lists)
    if (tickrecord::NamesList(pRecord, l)) return TRUE;
  return FALSE;
}

// Both rectangles are emptied first, so on FALSE the caller can still join them without effect.
// Kinds 1 and 2 are handled without asking bMatched; the others are dropped when the record does
// not belong to the symbol. pAux is kept apart because the caller adds it after it has stored the
// last update.
BOOL CTickChartWnd::UpdateByNotify(int nKind, const void* pRecord, CRect* pDirty, CRect* pAux, BOOL bMatched) {
  pDirty->SetRectEmpty();
  pAux->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  switch (nKind) {
    case 1:
    case 2:  // a new day or a reset: everything again
      RecalcAll(pKey, pDirty);
      return TRUE;
    case 3:
    case 4:
    case 5:
    case 6: {
      if (!bMatched) return FALSE;
      // Must come before the buckets are extended: UpdateBuckets leaves marked ticks out, so a
      // mark read later would let its tick into the seconds line.
      LoadMarkedTicks(pKey);
      // A new trading state shows in the status caption under the curves.
      if (!UpdateAreaRects(pKey, pAux)) pAux->SetRectEmpty();
      CRect rcInd;
      // Runs before the list test below, as the indicator may have changed through a list that the
      // chart itself does not draw. Its strip is then the whole answer.
      UpdateIndicatorByNotify(nKind, pRecord, &rcInd, bMatched);
      // New ticks of lists the chart does not draw leave it as it is.
      if (nKind >= 5 && !IsNotifyForChart(pKey, nKind, pRecord)) {
        *pDirty = rcInd;
        return !rcInd.IsRectEmpty();
      }
      CRect rcTick, rcMain, rcThird;
      BOOL bMoved = TRUE;
      if (nKind == 6)
        UpdateOnTickListChange(pKey, &rcMain);
      else
        bMoved = UpdateOnNewTicks(pKey, nKind, &rcTick, &rcMain, &rcThird);
      // Nothing is lost by leaving rcInd out: UpdateOnNewTicks answers FALSE for kind 3 only, and
      // for kind 3 the indicator step has returned at once with an empty rectangle.
      if (!bMoved) return FALSE;  // a quote without a new trade: nothing of the chart moved
      for (const CRect* r : {&rcTick, &rcMain, &rcThird, &rcInd}) pDirty->UnionRect(pDirty, r);
      // The inspector on the newest tick moves on with it.
      if (HasInspectValue() && InspectorHere()) InspectLastTick(FALSE);
      return TRUE;
    }
    case 8: {  // information data: the CDP levels when the record is of kind 2
      if (!bMatched) return FALSE;
      // The data kind is a 32-bit number at byte 20, so a record passed with kind 8 must be at
      // least 24 bytes long. A null record reads as 0 and is ignored.
      const int dataKind = pRecord ? *reinterpret_cast<const int32_t*>(static_cast<const char*>(pRecord) + 20) : 0;
      if (dataKind != 2 || !GetModeData() || !GetModeData()->GetShowCDP()) return FALSE;
      // The labels are loaded before the range is calculated, because the CDP levels can widen it.
      // As that may move every price, the whole client is returned.
      LoadCdpLabels(pKey);
      CalcPriceRange(pKey);
      GetChartClientRect(pDirty);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CTickChartWnd::RecalcAll(CStockKey* pKey, CRect* pRc) {
  RebuildFromKey(pKey);
  GetChartClientRect(pRc);
}

void CTickChartWnd::RebuildChartData(CStockKey* pKey, CRect* pRc) {
  // A replaced list: the buckets, the lists and the old-form average from the start, the scales again.
  CRect rcTick, rcThird;
  // Kind 6 makes UpdateOnNewTicks sum the old-form average from record 0 and keeps it from taking
  // the early return of kind 3. The strips it finds are of no use here, since the whole client
  // replaces them.
  UpdateOnNewTicks(pKey, 6, &rcTick, pRc, &rcThird);
  GetChartClientRect(pRc);
}

// The range and the folded volume must be dropped first. In minute mode CalcPriceRange only widens
// the range it finds, so a peak that is no longer in the replaced list would otherwise go on
// stretching the scale.
void CTickChartWnd::UpdateOnTickListChange(CStockKey* pKey, CRect* pMain) {
  ResetPriceRange();
  ResetMaxVolume();
  RebuildChartData(pKey, pMain);
}

void CTickChartWnd::UpdateIndicatorByNotify(int nKind, const void*, CRect* pDirty, BOOL) {
  pDirty->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  // Taken before RecalcIndicator, while the count is still the old one. It points at the last
  // record rather than past it, because that record may change with the new data. With 40 records
  // known, the strip starts at index 39.
  m_nIndUpdateFrom = m_pIndCalc ? std::max(m_pIndCalc->GetTickCount() - 1, 0) : 0;
  if (!pKey || !m_bShowIndicator || nKind < 4 || !RecalcIndicator(pKey)) return;
  const tickchart::CIndTextPass texts(m_pIndTexts);
  // The sub-chart's new minutes, or all of it when its scale moved.
  BOOL bIndChanged = FALSE;
  // The width is remembered because CalcIndLabelWidth overwrites it. A different width shifts the
  // areas beside the label column, so a strip placed by the new layout would leave the rest of the
  // picture at the old places.
  const int width = m_nIndLabelWidth;
  UpdateIndicatorRange(&bIndChanged);
  const tickchart::CMeasureDC dc(m_pMeasureDC);
  if (!dc.Get()) return;
  CalcIndLabelWidth(dc.Get(), pKey);
  if (bIndChanged || width != m_nIndLabelWidth)
    GetChartClientRect(pDirty);
  else
    CalcIndicatorUpdateRect(dc.Get(), m_nIndUpdateFrom, pDirty);
}

// Brings the lists and derived series up to date and then asks for the strips. The order matters:
// buckets, lists and average first, the range next, since it reads them, and the volume last,
// since the range step finds the largest one.
BOOL CTickChartWnd::UpdateOnNewTicks(CStockKey* pKey, int nKind, CRect* pTick, CRect* pMain, CRect* pThird) {
  if (IsSecsPriceOn()) {
    // Continues at the end index stored in the last bucket. With no bucket yet it starts at 0,
    // which for a long history lets UpdateBuckets hand the work to the worker.
    const int from = m_nBucketCount > 0 ? m_arBuckets[static_cast<size_t>(m_nBucketCount - 1)].end : 0;
    UpdateBuckets(from, GetTickCurrentIndex(pKey, m_nTickListID));
  }
  // Tick mode draws list 1 alone, which the pane has brought up to date.
  const int list = m_bTickMode ? m_nTickListID : m_nMinListID;
  // The count is read before UpdateTick so that the test below can tell whether the call itself
  // brought a record.
  const int before = GetTickCurrentIndex(pKey, list);
  const int firstTick = m_nFirstTickIndex;
  if (!m_bTickMode) {
    pKey->UpdateTick(m_nMinListID);
    if (GetModeData() && GetModeData()->GetShowAvgLine()) pKey->UpdateTick(55);
  }
  // Kinds 3 and 6 sum the average from the first record again. The others pass the count summed so
  // far, from which UpdateAvgOld steps back by one.
  UpdateAvgOld(pKey, nKind == 3 || nKind == 6 ? 0 : m_nAvgOldCount);
  // The odd-lot line and bars move with the odd-lot session's trades.
  const BOOL bOdd = UpdateOddLists(pKey);
  // For a plain quote, four things must agree before the chart is left alone: no odd-lot records,
  // no update reported for the drawn list, the same count as before, and kind 3 itself. Anything
  // else goes on to the range.
  if (nKind == 3 && !bOdd && !pKey->IsTickUpdated(list) && before == GetTickCurrentIndex(pKey, list)) return FALSE;
  BOOL bRange = FALSE;
  CalcPriceValue(pMain, &bRange);
  // A scrolled first tick or new odd-lot records move every column.
  if (firstTick != m_nFirstTickIndex || bOdd) GetChartClientRect(pTick);
  if (m_nVolumeMode) CalcVolSepLabel(pThird);
  return TRUE;
}

// Recalculates the range and returns what must be repainted for it: the whole client when the
// scale or the label column differs from the painted one, otherwise the strip of the newest
// records. pChanged speaks of the range alone and is set even when no DC can be had.
BOOL CTickChartWnd::CalcPriceValue(CRect* pDirty, BOOL* pChanged) {
  pDirty->SetRectEmpty();
  *pChanged = FALSE;
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_hWnd) return FALSE;
  // TimeToX needs the first minute's time for each column. The hold reads it once for the calls
  // that follow.
  const FirstBarHold hold(this, pKey);
  *pChanged = CalcPriceRange(pKey);
  const tickchart::CMeasureDC dc(m_pMeasureDC);
  if (!dc.Get()) return FALSE;
  // A new label width moves every area.
  CalcLabelWidths(dc.Get(), pKey);
  // Compared with the values of the last paint and not just with those before this call. Two
  // updates may come between two paints: if the first moved the scale and the second did not, the
  // picture on the screen is still the old one.
  if (*pChanged || m_nPriceLabelWidth != m_nDrawnLabelWidth || m_nHighPrice != m_nDrawnHigh || m_nLowPrice != m_nDrawnLow) {
    GetChartClientRect(pDirty);
    return TRUE;
  }
  return CalcUpdateRect(dc.Get(), pDirty);
}

BOOL CTickChartWnd::CalcVolSepLabel(CRect* pDirty) {
  pDirty->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  if (!pKey || !m_hWnd) return FALSE;
  // The range step has found the largest volume; another than the painted scale's labels it all again.
  if (m_nMaxVolume != m_nDrawnMaxVolume) {
    GetChartClientRect(pDirty);
    return TRUE;
  }
  const FirstBarHold hold(this, pKey);
  const tickchart::CMeasureDC dc(m_pMeasureDC);
  return dc.Get() && CalcVolumeUpdateRect(dc.Get(), pDirty);
}

// The fold is reset together with the number. If it stayed, its running maximum would bring the
// old list's largest volume back at the next calculation.
void CTickChartWnd::ResetMaxVolume() {
  m_nMaxVolume = 0;
  m_volumeFold.Reset();
}

void CTickChartWnd::OnSymbolChange() {
  CStockKey* pKey = GetStockKey();
  RebuildFromKey(pKey);
  LoadOrderMarks();
  LoadAlertPrices();
  // The new symbol's trading state is the one the layout shows: no new layout at its first trade.
  if (pKey) {
    // UpdateAreaRects compares with these two fields; equal values give an empty rectangle, so the
    // first trade of the symbol can be painted as a strip.
    m_nLastField5 = GetField(pKey, kFieldStatusCode);
    m_nLastField12 = GetField(pKey, kFieldStatusCode2);
  }
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->IsActiveToolHost(this) && InspectorHere()) InspectLastTick(FALSE);
  CloseBalloon();
  if (m_hWnd) Invalidate(TRUE);
}

void CTickChartWnd::OnFontChange() {
  // The data stay; the label widths follow the new font and every curve is drawn again.
  if (CStockKey* pKey = GetStockKey()) {
    ResetTickRanges();
    if (m_hWnd) {
      CClientDC dc(this);
      RecalcLabels(&dc, pKey, FALSE);
    } else {
      // Without a window there is no DC to measure with, so only the range is calculated.
      // DrawContent measures the label widths itself before it lays out a picture.
      RecalcLabels(nullptr, pKey, FALSE);
    }
  }
  if (m_hWnd) Invalidate(TRUE);
}

void CTickChartWnd::OnReload() {
  CToolMgr* pMgr = GetToolMgr();
  if (!pMgr) return;
  if (pMgr->IsActiveToolHost(this)) {
    CancelTool();
    AttachActiveTool();
    SetHasInspectValue(TRUE);
  }
  CStockKey* pKey = GetStockKey();
  ResetTickState(TRUE);
  // Must precede RebuildBuckets: it loads the sessions, whose total length decides the width and
  // number of the buckets, and the modes that the average asks for.
  RefreshSettings();
  // The seconds line and the old-form average are read again too: the reset emptied them.
  RebuildBuckets(pKey);
  CTickModeData* pData = GetModeData();
  if (pData && pData->GetShowBenchmark())
    for (const auto& k : m_arBenchKeys)
      if (k) {
        // The benchmark keys are read again as well, since the benchmark curves are drawn from
        // their own lists and would otherwise keep the data from before the reload.
        k->UpdateQuote();
        k->UpdateTick(m_nTickListID, 0, 0);
        k->UpdateTick(m_nMinListID, 0, 0);
      }
  ResetTickRanges();
  if (pKey) {
    UpdateAvgOld(pKey, 0);
    ReloadCdp(pKey);
    // A null DC leaves the label widths to the paint that follows; TRUE loads the indicator again,
    // whose state ResetTickState has dropped.
    RecalcLabels(nullptr, pKey, TRUE);
  }
  CloseBalloon();
  ResetHighLowMarks();
  if (m_hWnd) {
    Invalidate(TRUE);
    // Paints at once instead of waiting for the queue, so the reloaded chart is on the screen when
    // the call returns.
    UpdateWindow();
  }
}

void CTickChartWnd::OnSettingsChange() {
  // The settings sheet's OK: the settings, then the scales they imply.
  RefreshAfterSettings();
  RefreshScales();
}

void CTickChartWnd::RefreshAfterSettings() {
  CStockKey* pKey = GetStockKey();
  // FALSE keeps the summed average: the price range, volume, first tick and indicator depend on
  // the settings reset here, while the volumes and prices already summed do not.
  ResetTickState(FALSE);  // a new scale setting takes a fresh range
  RefreshSettings();
  ResetTickRanges();
  if (pKey) {
    // The CDP levels come before RecalcLabels, whose range step widens the scale by them. The
    // buckets come after RefreshSettings, which may have given the sessions another length.
    ReloadCdp(pKey);
    RebuildBuckets(pKey);
    // The lists the settings ask for (55 given up when off), the range and the indicator.
    Subscribe(pKey);
    RecalcLabels(nullptr, pKey, TRUE);
    ResetHighLowMarks();
  }
  // The inspector hosted here moves to the newest tick of the new picture.
  CToolMgr* pMgr = GetToolMgr();
  if (pMgr && pMgr->IsActiveToolHost(this) && InspectorHere()) {
    InspectLastTick(FALSE);
    SetHasInspectValue(TRUE);
  }
  if (m_hWnd) Invalidate(TRUE);
}

// Takes the range afresh because a kept range can only widen in minute mode. The last RecalcLabels
// passes FALSE, so the indicator loaded by RefreshAfterSettings stays as it is.
void CTickChartWnd::RefreshScales() {
  CStockKey* pKey = GetStockKey();
  ResetPriceRange();
  if (pKey) UpdateAvgOld(pKey, 0);
  LoadBenchmarks();
  RefreshSettings();
  ResetTickRanges();
  if (pKey) RecalcLabels(nullptr, pKey, FALSE);
  if (m_hWnd) Invalidate(TRUE);
}

BOOL CTickChartWnd::RecalcLabels(CDC* pDC, CStockKey* pKey, BOOL bFromSettings) {
  // The range (and the largest volume with it), then the label widths and the sub-chart's scale.
  if (!pKey) return FALSE;
  CalcPriceRange(pKey);
  // Measured after the range, because the widths are those of the labels at the highest and lowest
  // price.
  if (pDC) CalcLabelWidths(pDC, pKey);
  if (bFromSettings) LoadIndicator();
  return TRUE;
}

void CTickChartWnd::Reload() {
  CloseBalloon();
  CRect rc;
  RecalcAll(GetStockKey(), &rc);
}

// The order is fixed by what each step reads: subscriptions fill the lists, the settings give
// modes and sessions, marked ticks must be known before the buckets, and the CDP levels before the
// range. The label step is last because it calculates that range. With bPastData FALSE the CDP
// levels and the buckets are not rebuilt.
void CTickChartWnd::RebuildFromKey(CStockKey* pKey, BOOL bPastData) {
  ResetTickState(TRUE);
  if (pKey && GetModeData()) Subscribe(pKey);
  // Placed before the settings are read, and the restart entries are reset further down, so no
  // benchmark curve continues from an entry made for an earlier symbol.
  LoadBenchmarks();
  RefreshSettings();
  if (pKey) {
    LoadMarkedTicks(pKey);
    // The modes decide whether the old-form average is summed here.
    UpdateAvgOld(pKey, 0);
    if (bPastData) ReloadCdp(pKey);  // before the range: the CDP levels widen it
  }
  if (bPastData) RebuildBuckets(pKey);
  ResetHighLowMarks();
  ResetTickRanges();
  // The indicator's lists are subscribed here only while it is shown: another
  // kind's list 55 would stop the old-form average.
  if (pKey) RecalcLabels(nullptr, pKey, TRUE);
}

// The modes go back to minutes without volume before anything is read, so a chart without key or
// settings is left in that plain state and not in that of the symbol before. UpdateModes runs
// before the sessions are loaded.
BOOL CTickChartWnd::RefreshSettings() {
  m_bTickMode = FALSE;
  m_nVolumeMode = 0;
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return FALSE;
  UpdateModes();
  UpdateShowIndicator();
  LoadTradeSessions(pKey);
  return TRUE;
}

void CTickChartWnd::ResetTickState(BOOL bAll) {
  // -1 means that no first tick has been chosen. Code that reads the index uses at least 0, so the
  // value is a start point for the next choice and not a position.
  m_nFirstTickIndex = -1;
  ResetPriceRange();
  ResetMaxVolume();
  ResetIndicatorState();
  if (bAll) {
    // The series, its two sums, the last volume and the count belong together: with one of them
    // left over, the next continued average would add a wrong volume difference.
    m_vecAvgOld.clear();
    m_llAvgSumPV = m_llAvgSumVol = m_llAvgLastVol = 0;
    m_nAvgOldCount = 0;
  }
}

void CTickChartWnd::ResetHighLowMarks() {
  // Start values for the comparisons while a curve is traced, so the first usable record replaces
  // both. CalcMaxMinLabel takes the same values to mean that there is no mark and no label.
  m_nHighMark = kNoValue;
  m_nLowMark = 0x7FFFFFFF;
}

BOOL CTickChartWnd::ReloadCdp(CStockKey* pKey) {
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData || !pData->GetShowCDP()) return FALSE;
  // The data are requested before the labels are read from them. When the setting is off nothing
  // is touched, and the labels keep their last values, which the range and the drawing then do not
  // look at.
  pKey->UpdateDBData(2, "");
  LoadCdpLabels(pKey);
  return TRUE;
}

void CTickChartWnd::RebuildBuckets(CStockKey* pKey) {
  // Runs even without a key, and before the test below: IsSecsPriceOn asks for the bucket width
  // that is calculated here.
  InitChartDrawSecs();
  if (pKey && IsSecsPriceOn()) UpdateBuckets(0, GetTickCurrentIndex(pKey, m_nTickListID));
}

void CTickChartWnd::LoadCdpLabels(CStockKey* pKey) {
  // The labels are cleared before the key is looked at, so a null key leaves four empty levels
  // instead of those of the symbol before.
  for (CCdpLabel& l : m_aCdpLabels) l = CCdpLabel();
  if (!pKey) return;
  CString names[4];
  for (int i = 0; i < 4; i++) names[i] = LoadTickText(39149 + static_cast<UINT>(i));
  const double f = pKey->GetDecimalBase();
  CStockKey::AddInfoData(2);
  const int n = pKey->GetDBItemCount(2, "");
  for (int i = 0; i < n; i++) {
    CStringArray* item = pKey->GetDBItemStringArrayAt(2, i, "");
    if (!item || item->GetSize() < 2) continue;
    CStringArray info;
    if (!CStockKey::GetInfoStringArray(2, item->GetAt(0), &info) || info.GetSize() == 0) continue;
    // Turns the text into the scaled integer used for prices. With a decimal base of 100, "12.34"
    // becomes 1234 plus one half, cut to 1234. The half makes up for products that come out a hair
    // below the whole number.
    const int value = static_cast<int>(std::atof(item->GetAt(1)) * f + 0.5);
    CString title;
    if (pKey->GetSymbolType() == 2)
      title.Format("%.f", value * 0.01);
    else
      pKey->GetPriceString(value, title);
    // The slot follows from the item's name and not from its place in the data, so the order in
    // which items arrive does not matter. AdjustPriceRange relies on the slots: it takes number 0
    // as the upper and number 3 as the lower level.
    for (int k = 0; k < 4; k++)
      if (info.GetAt(0).CompareNoCase(names[k]) == 0) {
        m_aCdpLabels[k].m_nValue = value;
        m_aCdpLabels[k].m_strTitle = title;
        m_aCdpLabels[k].m_strText = info.GetSize() > 1 ? info.GetAt(1) : CString();
        // A third entry wins over the second as the balloon text; with one entry alone the text is
        // empty.
        if (info.GetSize() > 2) m_aCdpLabels[k].m_strText = info.GetAt(2);
      }
  }
  // Equal neighbours share one balloon text.
  for (int k = 2; k >= 0; k--) {
    // Going from the bottom up lets the joined text grow. With slots 1, 2 and 3 at one value, k =
    // 2 gives slots 2 and 3 the texts of 3 and 2, and k = 1 adds the text of 1 and gives all three
    // the same string. Slots without a value are passed over.
    if (m_aCdpLabels[k].m_nValue == kNoValue || m_aCdpLabels[k].m_nValue != m_aCdpLabels[k + 1].m_nValue) continue;
    const CString joined = m_aCdpLabels[k + 1].m_strText + "\n" + m_aCdpLabels[k].m_strText;
    for (int j = k; j < 4 && m_aCdpLabels[j].m_nValue == m_aCdpLabels[k].m_nValue; j++) m_aCdpLabels[j].m_strText = joined;
  }
}

// Collects the indexes of ticks whose text in list 28 equals the marking text. The set is emptied
// and filled again at each call, so a mark that has been taken back disappears as well.
// StartBucketJob copies the set for the worker.
void CTickChartWnd::LoadMarkedTicks(CStockKey* pKey) {
  m_setMarkedTicks.clear();
  pKey->UpdateTick(28, 0, 0);
  const int n = GetTickCurrentIndex(pKey, 28);
  if (n <= 0) return;
  const CString strMark = LoadTickText(39146);
  for (int i = 0; i < n; i++) {
    CString text;
    pKey->GetTickFieldString(28, i, 197, text);
    if (text == strMark) m_setMarkedTicks.insert(GetTickField(pKey, 28, i, 198));
  }
}

// ---- the seconds price line

BOOL CTickChartWnd::IsSecsPriceOn() {
  CTickModeData* pData = GetModeData();
  // Chart style 5 alone is not enough: when the buckets would be a minute or wider, the minute
  // list shows as much, and DrawContent falls back to DrawMinPrice.
  return pData && pData->GetChart() == 5 && m_nMergeSecs < 60;
}

void CTickChartWnd::CancelBucketJob() {
  if (m_pJob) m_pJob->stop = true;
  // Detached so that the window does not wait for the worker. The thread's lambda holds its own
  // shared pointer, so the job stays valid after m_pJob is reset, and a message it still posts is
  // sorted out in OnBucketsReady.
  if (m_jobThread.joinable()) m_jobThread.detach();  // the worker frees its job
  m_pJob.reset();
}

BOOL CTickChartWnd::InitChartDrawSecs() {
  const TickChartHooks& hooks = GetTickChartHooks();
  const int maxRes = hooks.fnMaxMonitorWidth ? hooks.fnMaxMonitorWidth() : ::GetSystemMetrics(SM_CXSCREEN);
  if (maxRes <= 0) return FALSE;
  const int sum = m_sessions.Total();
  if (sum <= 0) return FALSE;
  // The width of a bucket follows from the seconds of all sessions and the monitor's width, not
  // the window's, so resizing the window does not call for new buckets.
  m_nMergeSecs = MergeSecsFor(sum, maxRes);
  if (CStockKey* pKey = GetStockKey())
    Log()(64).Write("[%s]TickChart InitChartDrawSecs MaxRes:%d MergeSecs:%d", pKey->GetIDText(), maxRes, m_nMergeSecs);
  m_nPendingRequests = 0;
  m_nBucketCount = 0;
  // One slot for each full bucket width of the day: 16200 seconds at 5 seconds each give 3240. A
  // remainder that fills no bucket gets no slot, and UpdateBuckets skips ticks that fall there. At
  // 60 seconds or more the array stays empty.
  m_arBuckets.assign(m_nMergeSecs < 60 ? static_cast<size_t>(sum / m_nMergeSecs) : 0, CSecsBucket());
  // A running job has an array of the old size and width, so its result must not be merged into
  // the new one.
  CancelBucketJob();
  return TRUE;
}

TickSource CTickChartWnd::MakeTickSource(CStockKey* pKey) {
  TickSource src;
  // The lambda keeps the window and the key as plain pointers; the source must not outlive either
  // of them. The callers here use it within one call.
  src.field = [this, pKey](int i, int f) { return GetTickField(pKey, m_nTickListID, i, f); };
  return src;
}

int CTickChartWnd::UpdateBuckets(int nFrom, int nCount, BOOL bAllowJob) {
  // More than 3000 ticks from the start go to the worker, and only the newest tick is put in here.
  // With 5000 ticks the worker takes the history while the loop below handles index 4999, so the
  // line's end is right at once. OnBucketsReady passes FALSE, or a failed job would start another
  // without end.
  if (bAllowJob && nFrom == 0 && nCount > 3000) {
    StartBucketJob();
    nFrom = nCount - 1;
  }
  CStockKey* pKey = GetStockKey();
  if (nFrom < 0 || nCount < 0 || nFrom >= nCount || !pKey) return 0;
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  if (n <= 0 || nFrom > n || nCount > n || m_nMergeSecs <= 0) return 0;
  const TickSource src = MakeTickSource(pKey);
  const int type = pKey->GetSymbolType(), sub = pKey->GetSubType();
  int done = 0;
  for (int i = nFrom; i < nCount; i++) {
    // Marked ticks do not count in the seconds line. A tick with an unusable time or price is
    // dropped two lines further on, as it has neither a column nor a height.
    if (IsMarkedTick(i)) continue;
    const int t = GetTickField(pKey, m_nTickListID, i, 47);
    const int p = GetTickField(pKey, m_nTickListID, i, 48);
    if (!CTradeUtil::IsValidTimeOfDay(t) || !CTradeUtil::IsValidFieldValue(p, type, sub)) continue;
    int v = GetTickField(pKey, m_nTickListID, i, 51), w = GetTickField(pKey, m_nTickListID, i, 52);
    // An unusable volume is set to 0 and the tick is kept, since its price still belongs to the
    // line.
    if (!CTradeUtil::IsValidPrice(v)) v = 0;
    if (!CTradeUtil::IsValidPrice(w)) w = 0;
    // The slot number is the trading time passed, without the breaks, divided by the width: 125
    // seconds into the day at 10 seconds each is slot 12.
    const int k = ElapsedSeconds(m_sessions, t) / m_nMergeSecs;
    if (k >= static_cast<int>(m_arBuckets.size())) continue;
    // The count is the highest used slot plus one, not the number of filled slots. Slots without a
    // trade in between keep time 0, which the drawing passes over.
    m_nBucketCount = std::max(m_nBucketCount, k + 1);
    PutTick(src, m_arBuckets[static_cast<size_t>(k)], i, t, p, v, w);
    done++;
  }
  return done;
}

void CTickChartWnd::StartBucketJob() {
  CStockKey* pKey = GetStockKey();
  const int n = pKey ? GetTickCurrentIndex(pKey, m_nTickListID) : 0;
  if (!pKey || n <= 0) return;
  // One worker at a time. A further request is merely counted, and OnBucketsReady starts a new job
  // for it when the present one is over.
  if (m_pJob) {
    m_nPendingRequests++;
    return;
  }
  auto job = std::make_shared<CBucketJob>();
  job->width = m_nMergeSecs;
  job->tickCount = n;
  job->type = pKey->GetSymbolType();
  job->subType = pKey->GetSubType();
  // The worker reads a copy of the key, because the window goes on updating its own key meanwhile.
  // Marks and sessions are copied for the same reason.
  job->key.reset(pKey->fnDupCopy());
  job->marks = m_setMarkedTicks;
  job->sessions = m_sessions;
  job->buckets.assign(m_arBuckets.size(), CSecsBucket());
  job->owner = m_hWnd;
  // Set before the thread starts: a message posted by a very quick worker must find its job here.
  m_pJob = job;
  if (!job->key) {
    job->state = 2;
    Log()(64).Write("CTickChartWnd::StartBucketJob - [%s] no key copy", pKey->GetIDText());
    // Reported through the queue like a finished job, so that a failure takes the same path. The
    // caller, UpdateBuckets, is still at work on the array that the handler would clear.
    PostMessage(WM_TICKCHART_BUCKETS_READY, 0, 0);
    return;
  }
  try {
    m_jobThread = std::thread([job] { job->Run(); });
  } catch (const std::exception&) {
    job->state = 2;  // no thread: the window buckets the history
    Log()(64).Write("CTickChartWnd::StartBucketJob - [%s] the worker cannot start", pKey->GetIDText());
    PostMessage(WM_TICKCHART_BUCKETS_READY, 0, 0);
  }
}

LRESULT CTickChartWnd::OnBucketsReady(WPARAM, LPARAM) {
  // Only the current job, once it is over: a cancelled job's late message finds another job or none.
  const std::shared_ptr<CBucketJob> job = m_pJob;
  // A late message of a cancelled job finds no job, or one whose state is still 0 for running, and
  // is ignored.
  if (!job || job->state == 0) return 0;
  // The state may be set shortly before the thread function returns, so the join is brief; it
  // leaves m_jobThread free to take a new thread.
  if (m_jobThread.joinable()) m_jobThread.join();
  m_pJob.reset();
  CStockKey* pKey = GetStockKey();
  const int now = pKey ? GetTickCurrentIndex(pKey, m_nTickListID) : 0;
  // State 2 stands for a failed job. The window then clears the slots and puts in the whole
  // history itself, however long it is.
  if (job->state == 2) {
    std::fill(m_arBuckets.begin(), m_arBuckets.end(), CSecsBucket());
    m_nBucketCount = 0;
    UpdateBuckets(0, now, FALSE);
  } else {
    const int n = job->count, f = job->first;
    const size_t size = std::min(m_arBuckets.size(), job->buckets.size());
    // An empty result, or indexes outside either array, changes nothing. The smaller of the two
    // sizes is the limit, so the copy below stays within both arrays.
    if (n > 0 && f >= 0 && static_cast<size_t>(n - 1) < size && static_cast<size_t>(f) < size) {
      const CSecsBucket& a = job->buckets[static_cast<size_t>(n - 1)];
      const CSecsBucket& b = m_arBuckets[static_cast<size_t>(n - 1)];
      // Where to read ticks again: the first tick of the job's last bucket, or an earlier one if
      // the window's own bucket in that slot starts sooner. Time 0 marks a window slot that holds
      // no tick, whose first index must not be compared.
      const int lo = b.time == 0 ? a.first : std::min(a.first, b.first);
      if (lo >= 0) {
        std::copy(job->buckets.begin(), job->buckets.begin() + static_cast<long>(size), m_arBuckets.begin());
        // The job's last bucket may have been cut off in the middle. If it began at tick 4990 and
        // there are 5040 ticks now, this slot and the later ones are emptied and ticks 4990 to
        // 5039 are put in again. Without the emptying, ticks already in them would be added twice.
        m_arBuckets[static_cast<size_t>(n - 1)] = CSecsBucket();
        m_nBucketCount = std::max(m_nBucketCount, n);
        // The last bucket the job touched and every later one again from the ticks there are now.
        for (size_t k = static_cast<size_t>(n); k < m_arBuckets.size(); k++) m_arBuckets[k] = CSecsBucket();
        UpdateBuckets(lo, now, FALSE);
      }
    }
  }
  // The seconds line is drawn whole once after a job.
  ResetTickRanges();
  // However many requests have piled up, one new job answers them, since it reads the ticks there
  // are now.
  if (m_nPendingRequests > 0) {
    m_nPendingRequests = 0;
    StartBucketJob();
  }
  if (pKey) CalcPriceRange(pKey);
  if (m_hWnd) Invalidate(TRUE);
  return 0;
}

void CTickChartWnd::UpdateModes() {
  CTickModeData* pData = GetModeData();
  m_bTickMode = pData && pData->GetChart() == 3;
  const int v = pData ? pData->GetVolume() : 1;
  // The setting's values 1, 2 and others become 0 for no volume, 1 for an area of its own and 2
  // for an overlay on the prices. Without settings 1 is taken, hence no volume.
  m_nVolumeMode = v == 1 ? 0 : v == 2 ? 1 : 2;
  // Overrules the setting for a missing key and for symbols of type 2. The later code tests the
  // mode alone and does not ask for the type again.
  if (!CanShowVolume(GetStockKey())) m_nVolumeMode = 0;
  if (!m_bTickMode) m_nFirstTickIndex = -1;
}

void CTickChartWnd::Subscribe(CStockKey* pKey) {
  pKey->UpdateTick(m_nMinListID, 0, 0);
  CTickModeData* pData = GetModeData();
  if (pData && pData->GetShowAvgLine())
    pKey->UpdateTick(55, 0, 0);
  else
    pKey->RemoveTickID(55);
  // The odd-lot lists are never given up here: the odd-lot chart of the same
  // pane may hold them.
  if (pData && pData->GetOddPrice()) pKey->UpdateTick(60, 0, 0);
  // The same rule for list 62 as for 60: asked for when the setting is on, and left alone when it
  // is off.
  if (pData && pData->GetOddPriceDif()) pKey->UpdateTick(62, 0, 0);
}

// The minutes that LoadTradeSessions adds behind the last session. DrawTimeAxis takes the same
// number off again to find the last hour label, so both must ask this method. As the benchmark
// setting changes the answer, the sessions are loaded again with the settings.
int CTickChartWnd::GetAfterCloseMinutes(CStockKey* pKey) {
  CTickModeData* pData = GetModeData();
  const int t = pKey ? pKey->GetSymbolType() : 0;
  if ((pData && pData->GetShowBenchmark()) || t == 2 || t == 3 || t == 4 || t == 11 || t == 15) return 10;
  return 7;
}

void CTickChartWnd::GetChartClientRect(CRect* pRect) { GetClientRect(pRect); }

void CTickChartWnd::GetTradePeriods(CStockKey* pKey, std::vector<int>* pPacked) {
  for (int i = 0; i < 4; i++) pPacked->push_back(pKey->GetTradeTime(i));
}

void CTickChartWnd::LoadTradeSessions(CStockKey* pKey) {
  std::vector<int> packed;
  GetTradePeriods(pKey, &packed);
  BOOL bDropped = FALSE;
  m_sessions = MakeSessions(packed, GetAfterCloseMinutes(pKey), &bDropped);
  // Logged once for the life of the window, since the sessions are loaded again at each change of
  // settings or symbol.
  if (bDropped && !m_bSessionsLogged) {
    m_bSessionsLogged = TRUE;
    Log()(64).Write("CTickChartWnd::LoadTradeSessions - [%s] a period without width left out", pKey->GetIDText());
  }
}

// The reference for colours, ratios and the scale's centre. Field 6 is taken when usable,
// otherwise the first usable trade in the tick list. kNoValue means that there is neither; the
// range and the curves then give up.
int CTickChartWnd::GetBasePrice(CStockKey* pKey) {
  if (!pKey) return kNoValue;
  const BOOL bAny = AllowsNonPositivePrice(pKey);
  const int b = GetField(pKey, 6);
  if (b != kNoValue && (bAny || b >= 1)) return b;
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  for (int i = 0; i < n; i++) {
    const int p = GetTickField(pKey, m_nTickListID, i, 48);
    if (p != kNoValue && (bAny || p >= 1)) return p;
  }
  return kNoValue;
}

// ---- ranges

PriceGrid CTickChartWnd::MakeGrid(CStockKey* pKey) const {
  // The five functions hold the key as a plain pointer, so a grid is meant for use within the call
  // that made it. They let the range rules ask for price steps without knowing the key class.
  PriceGrid g;
  g.spread = [pKey](int p) { return pKey->FindSpread(p); };
  g.checkUpper = [pKey](int p) { return pKey->CheckUpperPrice(p); };
  g.checkLower = [pKey](int p) { return pKey->CheckLowerPrice(p); };
  g.nextUpper = [pKey](int p) { return pKey->FindUpperPrice(p); };
  g.nextLower = [pKey](int p) { return pKey->FindLowerPrice(p); };
  return g;
}

int CTickChartWnd::MinuteListCount(CStockKey* pKey) { return GetTickCurrentIndex(pKey, m_nMinListID); }

// The rule for the range when the setting leaves the choice to the symbol: 1 uses the price
// limits, 2 a band, 3 a range with equal distances from the base, 4 the data's own range. Type 1
// without usable limits goes on to the last line and gets 4.
int CTickChartWnd::GetDefaultScaleKind(CStockKey* pKey) {
  const int type = pKey->GetSymbolType();
  if (type == 1 && IsUsableLimits(GetField(pKey, 10), GetField(pKey, 11))) return 1;
  if (type >= 2 && type <= 4) return 2;
  if (type == 12 || type == 15 || type == 16 || type == 26 || type == 27) return 3;
  return 4;
}

// Translates the setting into a mode and a kind. Mode 2 means the limits, 4 a percentage and 3 a
// rule chosen by the kind. Setting 1 for a type 1 symbol with usable limits gives mode 2; the same
// setting for type 12 gives mode 3 with kind 3. Both outputs stay untouched on FALSE.
BOOL CTickChartWnd::GetYScaleMode(CStockKey* pKey, int* pMode, int* pKind) {
  CTickModeData* pData = GetModeData();
  if (!pData || !pKey) return FALSE;
  int kind = GetDefaultScaleKind(pKey);
  const int s = pData->GetYScale();
  int mode = s;
  switch (s) {
    case 1:
      if (kind == 1) {
        mode = 2;
      } else {
        mode = 3;
        if (pKey->GetSymbolType() == 15) kind = 3;
      }
      break;
    case 2:
      // Asking for the limits where they are not usable falls back to the range around the base.
      if (!IsUsableLimits(GetField(pKey, 10), GetField(pKey, 11))) {
        mode = 3;
        kind = 3;
      }
      break;
    case 3:
      mode = 3;
      kind = 4;
      break;
    case 5:
      mode = 3;
      kind = 3;
      break;
    default: break;
  }
  *pMode = mode;
  *pKind = kind;
  return TRUE;
}

BOOL CTickChartWnd::IsYScaleDefault(BOOL* pFlag) {
  CTickModeData* pData = GetModeData();
  if (!pData) return FALSE;
  *pFlag = pData->GetYScale() == 1;
  return TRUE;
}

BOOL CTickChartWnd::IsYLabelPercent(BOOL* pFlag) {
  CTickModeData* pData = GetModeData();
  // On FALSE the flag is not written, so a caller must give it a value first, as DrawScaleLines
  // does.
  if (!pData) return FALSE;
  *pFlag = pData->GetYLabel() == 2;
  return TRUE;
}

// Symbols for which zero and negative numbers are prices. For others the price checks take such a
// value as no price, and CalcScaleRange keeps the scale's bottom above zero.
BOOL CTickChartWnd::AllowsNonPositivePrice(CStockKey* pKey) {
  return pKey && pKey->GetSymbolType() == 6 && pKey->GetSubType() == 1;
}

int CTickChartWnd::GetSymbolClass(CStockKey* pKey) {
  const int type = pKey ? pKey->GetSymbolType() : 0;
  if ((type >= 2 && type <= 4) || type == 15) return 1;
  return type == 17 ? 2 : 0;
}

// The highest and lowest price of the shown records, with the base taken in. With a base of 1000
// and trades between 1005 and 1030 the result is 1030 and 1000. nTo is the last index itself,
// hence the + 1 for the fold.
BOOL CTickChartWnd::CalcDataRange(CStockKey* pKey, int nFrom, int nTo, int* pHigh, int* pLow) {
  const int base = GetBasePrice(pKey);
  if (base == kNoValue) return FALSE;
  const BOOL bAny = AllowsNonPositivePrice(pKey);
  const BOOL bTick = m_bTickMode;
  const int list = bTick ? m_nTickListID : m_nMinListID;
  int high = INT_MIN, low = INT_MAX;
  // The third argument gives the four combinations of tick or minute mode and price rule different
  // numbers, 0 to 3, so that results of one combination are not mistaken for those of another. An
  // unusable record returns INT_MIN and INT_MAX, which change neither end.
  m_priceFold.Fold(pKey, list, (bTick ? 2 : 0) + (bAny ? 1 : 0), nFrom, nTo + 1, [&](int i, int* h, int* l) {
    if (bTick) {
      const int p = GetTickField(pKey, list, i, 48);
      const bool ok = UsablePrice(p, bAny);
      *h = ok ? p : INT_MIN;
      *l = ok ? p : INT_MAX;
    } else {
      const int bh = GetTickField(pKey, list, i, 512), bl = GetTickField(pKey, list, i, 513);
      *h = UsablePrice(bh, bAny) ? bh : INT_MIN;
      *l = UsablePrice(bl, bAny) ? bl : INT_MAX;
    }
  }, &high, &low);
  *pHigh = std::max(base, high);
  *pLow = std::min(base, low);
  return TRUE;
}

// Besides the range this sets m_nFirstTickIndex in tick mode, on which the volume, the columns and
// the update strips depend. That is why CalcPriceRange calls it even for scales that do not use
// its result.
BOOL CTickChartWnd::AdjustPriceRange(CStockKey* pKey, int* pHigh, int* pLow) {
  CTickModeData* pData = GetModeData();
  if (!pData) return FALSE;
  // The data's own range from the shown records.
  int from = 0, to = 0;
  if (m_bTickMode) {
    const int n = GetTickCurrentIndex(pKey, m_nTickListID);
    CRect rc;
    GetClientRect(&rc);
    m_nFirstTickIndex = ChooseFirstTickIndex(n, m_nFirstTickIndex, rc.Width() - 80, m_nWidthFactor, nullptr);
    from = std::max(m_nFirstTickIndex, 0);
    to = n - 1;
  } else {
    to = MinuteListCount(pKey) - 1;
  }
  int high = 0, low = 0;
  if (!CalcDataRange(pKey, from, to, &high, &low)) return FALSE;
  WidenDataRange(pKey, &high, &low);
  const int up = GetField(pKey, 10), down = GetField(pKey, 11);
  if (pData->GetShowCDP()) {
    const int exch = pKey->GetExchID();
    // Exchanges 1, 8 and 9 with usable limits take in levels that lie within the limits and pass
    // over the rest: with limits 900 and 1100 a level of 1120 does not stretch the scale.
    // Elsewhere the outer two slots widen it without such a test.
    if ((exch != 1 && exch != 8 && exch != 9) || !IsUsableLimits(up, down)) {
      if (m_aCdpLabels[0].m_nValue != kNoValue) high = std::max(high, m_aCdpLabels[0].m_nValue);
      if (m_aCdpLabels[3].m_nValue != kNoValue) low = std::min(low, m_aCdpLabels[3].m_nValue);
    } else {
      for (const CCdpLabel& l : m_aCdpLabels)
        if (l.m_nValue != kNoValue && l.m_nValue <= up && l.m_nValue >= down) {
          high = std::max(high, l.m_nValue);
          low = std::min(low, l.m_nValue);
        }
    }
  }
  *pHigh = high;
  *pLow = low;
  return TRUE;
}

void CTickChartWnd::PadPriceRange(CStockKey* pKey, int* pHigh, int* pLow) { PadRange(MakeGrid(pKey), pHigh, pLow); }

// From the data's range to the scale's: the rule of the kind first, then some room at both ends,
// then the floor and the limits. The cuts come last, because the room added before them could
// reach beyond.
BOOL CTickChartWnd::CalcScaleRange(CStockKey* pKey, int nKind, int* pHigh, int* pLow) {
  CTickModeData* pData = GetModeData();
  const int base = GetBasePrice(pKey);
  int high = 0, low = 0;
  if (!pData || base == kNoValue || !AdjustPriceRange(pKey, &high, &low)) return FALSE;
  const PriceGrid g = MakeGrid(pKey);
  BOOL ok = FALSE;
  if (nKind == 2)
    ok = BandRange(g, base, &high, &low);
  else if (nKind == 3)
    ok = SymmetricRange(g, base, &high, &low);
  else
    ok = FlatRange(g, &high, &low);
  if (!ok) return FALSE;
  PadPriceRange(pKey, &high, &low);
  // One price step is the lowest end allowed where prices must be positive; a scale reaching 0 or
  // below would show labels at which nothing can trade.
  if (!AllowsNonPositivePrice(pKey)) low = std::max(low, g.spread(0));
  // The cut to the limits belongs to setting 1, where the chart chooses the scale itself. A scale
  // the user picked is not cut.
  if (pData->GetYScale() == 1) ClipToLimits(GetField(pKey, 10), GetField(pKey, 11), &high, &low);
  *pHigh = high;
  *pLow = low;
  return TRUE;
}

// Returns whether the range moved, and stores it together with the largest volume. When no range
// can be found it returns FALSE and leaves the former range in place, so a FALSE does not prove
// that there is one.
BOOL CTickChartWnd::CalcPriceRange(CStockKey* pKey) {
  CTickModeData* pData = GetModeData();
  const int base = GetBasePrice(pKey);
  if (!pData || base == kNoValue) return FALSE;
  const int oldHigh = m_nHighPrice, oldLow = m_nLowPrice;
  const BOOL hadRange = HasPriceRange();
  // The scale mode of the YScale setting: 2 the limits, 4 a percentage, else a rule around the base.
  int mode = 0, kind = 0;
  GetYScaleMode(pKey, &mode, &kind);
  const int up = GetField(pKey, 10), down = GetField(pKey, 11);
  int high = base, low = base;
  BOOL ok = FALSE;
  if (mode == 2 && IsUsableLimits(up, down)) {
    // The range steps still run for the first shown tick of tick mode.
    int h = 0, l = 0;
    AdjustPriceRange(pKey, &h, &l);
    high = up;
    low = down;
    ok = TRUE;
  } else if (mode == 4) {
    int h = 0, l = 0;
    AdjustPriceRange(pKey, &h, &l);
    const int p = pData->GetPercent();
    // A base of 1000 and 7 per cent give 1070 and 930. The small addend keeps a product that falls
    // just short of a whole number from being cut to the next lower one.
    high = static_cast<int>(base * (1 + p / 100.0) + 0.0001);
    low = static_cast<int>(base * (1 - p / 100.0) + 0.0001);
    ok = TRUE;
  } else {
    ok = CalcScaleRange(pKey, kind, &high, &low);
  }
  if (!ok) return FALSE;
  // Minute mode never shrinks the range within a symbol's day.
  if (!m_bTickMode && hadRange && oldHigh != oldLow && oldHigh != 0) {
    high = std::max(high, oldHigh);
    low = std::min(low, oldLow);
  }
  m_nHighPrice = high;
  m_nLowPrice = low;
  // The volume is calculated with the price range because both depend on the same first shown
  // tick. Callers rely on m_nMaxVolume being fresh after this method.
  CalcMaxVolume(pKey);
  return m_nHighPrice != oldHigh || m_nLowPrice != oldLow;
}

// Finds the largest volume among the shown records, from field 51 for ticks and 515 for minutes.
// With the volume switched off it stays 0, and the drawing returns at once.
void CTickChartWnd::CalcMaxVolume(CStockKey* pKey) {
  m_nMaxVolume = 0;
  if (!m_nVolumeMode) return;
  const BOOL bTick = m_bTickMode;
  const int list = bTick ? m_nTickListID : m_nMinListID, field = bTick ? 51 : 515;
  const int from = bTick ? std::max(m_nFirstTickIndex, 0) : 0;
  const int n = bTick ? GetTickCurrentIndex(pKey, list) : MinuteListCount(pKey);
  int high = INT_MIN, low = INT_MAX;
  m_volumeFold.Fold(pKey, list, bTick, from, n, [&](int i, int* h, int* l) {
    const int v = GetTickField(pKey, list, i, field);
    *h = UsableVolume(v) ? v : INT_MIN;
    *l = INT_MAX;
  }, &high, &low);
  // With no usable volume the fold leaves INT_MIN, and the comparison with the 0 set above keeps
  // the result at 0.
  m_nMaxVolume = std::max(m_nMaxVolume, high);
}

BOOL CTickChartWnd::IsVolumeScaleLinear() {
  CTickModeData* pData = GetModeData();
  return !pData || pData->GetVolumeScale() == 1;
}

void CTickChartWnd::CalcVolumeLabels(const CRect& volume, int th) {
  // Count and scale end are cleared before the tests, so when the volume is off or has no area,
  // DrawVolumeScale and DrawVolume find 0 and draw nothing.
  m_nVolGridCount = 0;
  m_nVolScaleMax = 0;
  std::fill(std::begin(m_anVolGrid), std::end(m_anVolGrid), 0LL);
  if (!m_nVolumeMode || volume.IsRectEmpty()) return;
  m_nVolGridCount = tickchart::CalcVolumeLabels(volume.top, volume.bottom, th, IsVolumeScaleLinear(),
                                                m_nVolumeMode == 2, m_nMaxVolume, m_anVolGrid, &m_nVolScaleMax);
}

// Prepares what PriceToY needs. On one scale the upper rectangle is the whole area and the lower
// is empty. When the base lies inside the range but off its centre, the area is cut at the base's
// height, and bLinear becomes FALSE because the two parts have scales of their own.
BOOL CTickChartWnd::GetPriceAreaRects(CStockKey* pKey, const CRect& price, CRect* pUpper, CRect* pLower,
                                      BOOL* pLinear) {
  int areaMode = 0, scaleMode = 0;
  if (!HasPriceRange() || !GetPriceAreaMode(pKey, &areaMode, &scaleMode)) return FALSE;
  const int base = GetBasePrice(pKey);
  pLower->SetRectEmpty();
  *pUpper = price;
  *pLinear = TRUE;
  int y = 0;
  if (!IsSingleScale(areaMode) && m_nHighPrice != m_nLowPrice && base != kNoValue &&
      SplitPriceY(pKey->GetSymbolType(), base, m_nHighPrice, m_nLowPrice, price, &y) && SplitAreaAtY(price, pUpper, pLower, y))
    *pLinear = FALSE;
  return TRUE;
}

BOOL CTickChartWnd::SplitAreaAtY(const CRect& area, CRect* pUpper, CRect* pLower, int y) {
  return tickchart::SplitAreaAtY(area, pUpper, pLower, y);
}

void CTickChartWnd::ResetPriceRange() {
  m_priceFold.Reset();
  // High below low is the mark of an unset range: HasPriceRange is FALSE until CalcPriceRange
  // stores real ends. The fold goes with it, or it would return the old extremes.
  m_nHighPrice = kNoValue;
  m_nLowPrice = INT_MAX;
}

BOOL CTickChartWnd::HasPriceRange() const {
  // Besides the unset values, both ends at 0 and an end of -1 do not count as a range, so a paint
  // calculates it again.
  return m_nHighPrice >= m_nLowPrice && m_nHighPrice != kNoValue && m_nLowPrice != INT_MAX &&
         !(m_nHighPrice == 0 && m_nLowPrice == 0) && m_nHighPrice != -1 && m_nLowPrice != -1;
}

// Mode 1 is a range centred on the base, 2 has the base inside but off the centre, and 3 covers
// the rest, including a base on the edge. With a base of 1000, the range 930 to 1070 gives 1, 950
// to 1070 gives 2, and 1000 to 1070 gives 3.
BOOL CTickChartWnd::GetPriceAreaMode(CStockKey* pKey, int* pAreaMode, int* pScaleMode) {
  *pAreaMode = 0;
  int kind = 0;
  if (!GetYScaleMode(pKey, pScaleMode, &kind)) return FALSE;
  const int b = GetBasePrice(pKey);
  if (kind != 0 && b != kNoValue) {
    if (pKey->GetSymbolType() == 9) {
      GetFlooredAreaMode(pKey, b, pAreaMode);
      return TRUE;
    }
    // Twice the base against the sum of the ends tests for the centre without a division that
    // would lose a half; the wider type keeps the sum from overflowing.
    if (2LL * b == static_cast<long long>(m_nLowPrice) + m_nHighPrice) {
      *pAreaMode = 1;
      return TRUE;
    }
    if (m_nLowPrice < b && b < m_nHighPrice) {
      *pAreaMode = 2;
      return TRUE;
    }
  }
  *pAreaMode = 3;
  return TRUE;
}

void CTickChartWnd::GetFlooredAreaMode(CStockKey* pKey, int b, int* pAreaMode) {
  const int lo = m_nLowPrice, hi = m_nHighPrice;
  if (!(lo < b && b < hi)) {
    *pAreaMode = 3;
    return;
  }
  const long long u = static_cast<long long>(std::llround(std::pow(10.0, pKey->GetDecimalPt())));
  long long below = static_cast<long long>(b) - lo;
  // With two decimals u is 100, so a low end of exactly 10 takes 10 off the lower distance. Base
  // 500 and low 10 give 490 - 10 = 480, and a high of 980, also 480 away, then counts as centred.
  if (lo == u / 10) below -= u / 10;
  *pAreaMode = static_cast<long long>(hi) - b == below ? 1 : 2;
}

void CTickChartWnd::FormatScaleNumber(CStockKey* pKey, int nValue, CString* pText, BOOL bExtra) {
  const int d = pKey->GetDecimalPt();
  const int b = GetBasePrice(pKey);
  const long long m = b == kNoValue ? m_nHighPrice : std::min<long long>(b, m_nHighPrice);
  int digits = 0;
  for (long long a = m < 0 ? -m : m; a > 0; a /= 10) digits++;
  // Drops a decimal for each digit beyond four. With two decimals, 1234 keeps both and reads
  // 12.34, 12345 keeps one, and 123456 has none left and 1234.56 reads 1235. The smaller of base
  // and high decides, so labels of one scale share their number of decimals.
  const int e = std::max(0, digits - 4);
  CString format;
  if (e < d)
    format.Format("%s%d%s", "%.", d - e + (bExtra ? 1 : 0), "f");
  else
    format = bExtra ? "%.1f" : "%.f";
  pText->Format(format, nValue / std::pow(10.0, d));
}

void CTickChartWnd::FormatBySpread(CStockKey* pKey, double dValue, CString* pText) {
  // The decimals the price step needs: the quote cache answers the step in scaled units.
  const int d = pKey->GetDecimalPt();
  int n = d;
  // Takes off a decimal for each trailing zero of the step, and the format then adds one. With two
  // decimals a step of 10 gives n = 1 and so two places, while a step of 5 leaves n at 2 and gives
  // three.
  for (int t = pKey->FindSpread(static_cast<int>(dValue)); n > 0 && t > 0 && t % 10 == 0; t /= 10) n--;
  CString format;
  format.Format("%%.%df", n + 1);
  pText->Format(format, dValue / std::pow(10.0, d));
}

CFont* CTickChartWnd::GetChartFont(int nRole) { return GetRoleFont(nRole, FALSE); }

CString CTickChartWnd::PriceText(CStockKey* pKey, int nPrice) { return FormatScaleLabel(pKey, nPrice); }

// The first source with a text wins: the caption with its own colour, the plain caption, the delay
// notice, the end-of-day notice, the alert tip and at last a fixed text by state. The colour is
// set at the start, so it is valid on each way out, even with an empty text.
CString CTickChartWnd::GetDataStatusText(CStockKey* pKey, COLORREF* pColor) {
  *pColor = SchemeColor(152);
  if (!pKey || !g_pSysParam) return CString();
  const int f5 = GetField(pKey, kFieldStatusCode), f12 = GetField(pKey, kFieldStatusCode2);
  CString text;
  COLORREF clr = 0;
  if (GetActCaptionColor(f5, f12, text, clr, GetColorScheme()) && !text.IsEmpty()) {
    *pColor = clr;
    return text;
  }
  if (GetActCaption(f5, f12, text) && !text.IsEmpty()) return text;
  const int exch = pKey->GetExchID(), state = GetField(pKey, 714);
  const BOOL trading = CExchAuthUtil::IsInTradingTime(f5);
  const auto delay = CExchAuthUtil::IsDelay(exch, state);
  // Both notices depend on the trading time as well, since outside it they would say nothing about
  // the prices shown.
  if (delay.first && trading) {
    // The text is a format of one number: any other is never used.
    const CString format = LoadTickText(64616);
    if (format.Find('%') < 0 || format.Find('%') != format.ReverseFind('%') || format.Find("%d") != format.Find('%'))
      return CString();
    *pColor = SchemeColor(548);
    text.Format(format, delay.second);
    return text;
  }
  if (CExchAuthUtil::IsEOD(exch, state) && trading) {
    *pColor = SchemeColor(549);
    return LoadTickText(64614);
  }
  if (GetAlertKindTip(f5, &text) && !text.IsEmpty()) {
    GetAlertKindColor(f5, text, *pColor, GetColorScheme());
    return text;
  }
  UINT id = 0;
  switch (f5) {
    case 50: id = 40114; break;
    case 51: id = 40115; break;
    case 52:
    case 53: id = 40116; break;
    case 54: id = g_pSysParam->GetShowSimQuote() ? 40117 : 0; break;
    case 55: id = 40118; break;
    default: break;
  }
  return id ? LoadTickText(id) : CString();
}

BOOL CTickChartWnd::IsActiveSymbolAuthorized() {
  // The caption speaks for a market the user holds rights to only.
  CTickModeData* pData = GetModeData();
  const ModeDataHooks& hooks = GetModeDataHooks();
  IStockMgr* pMgr = hooks.fnStockMgr ? hooks.fnStockMgr() : nullptr;
  CString symbol;
  int authorized = 0;
  // The chain stops at the first thing that is lacking. The call's success and the right itself
  // are two answers, and both must be true.
  return pData && pMgr && pData->GetActiveSymbol(symbol) && !symbol.IsEmpty() &&
         pMgr->IsAuthorizedSymbol(symbol, authorized) && authorized;
}

void CTickChartWnd::DrawStatusCaption(CDC* pDC, const CRect& rc, const CString& text, COLORREF clr, CFont* pFont) {
  LOGFONT lf{};
  if (rc.IsRectEmpty() || text.IsEmpty() || !pFont || !pFont->GetLogFont(&lf)) return;
  // Three times the font, lower when the caption would not fit the width.
  int height = 3 * std::abs(lf.lfHeight ? lf.lfHeight : 12);
  const int n = text.GetLength();
  // A font of 12 gives 36. If ten characters have to share 200 pixels, the height falls to 20,
  // counting each character as wide as it is high.
  if (n > 0 && rc.Width() / n < height) height = rc.Width() / n;
  lf.lfHeight = -height;
  CFont big;
  if (!big.CreateFontIndirect(&lf)) return;
  // Declared after the font, so it is destroyed before it: the old font is selected again by the
  // time the big one is deleted. A font that is still selected cannot be deleted.
  CDCFontGuard guard(pDC, &big);
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(clr);
  CRect r = rc;
  pDC->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(old);
}

CString CTickChartWnd::ScaleLabelText(CStockKey* pKey, int nValue) {
  // YLabel 2: the change ratio to the base price, in hundredths of a per cent.
  CTickModeData* pData = GetModeData();
  const int base = pData && pData->GetYLabel() == 2 ? GetBasePrice(pKey) : kNoValue;
  if (base == kNoValue || base == 0) return PriceText(pKey, nValue);
  CString s;
  // With a base of 1000, a value of 1030 gives 300, which stands for 3.00 per cent. The
  // calculation runs in double because the product with 10000 can exceed an int.
  pKey->GetPriceChangeRatioString(static_cast<int>((static_cast<double>(nValue) - base) * 10000.0 / base), s);
  return s;
}

CString CTickChartWnd::FormatScaleLabel(CStockKey* pKey, int nPrice) {
  CString s;
  if (IsIndexLike(pKey))
    FormatScaleNumber(pKey, nPrice, &s, FALSE);
  else
    FormatScaleValue(pKey, nPrice, &s);
  return s;
}

void CTickChartWnd::FormatScaleValue(CStockKey* pKey, double dValue, CString* pText) {
  // The price format's text, the plain one where both read as the same number.
  const int p = static_cast<int>(dValue);
  CString plain;
  pKey->GetPriceString(p, *pText, 2);
  pKey->GetPriceString(p, plain, 0);
  // Compared as numbers and not as text, so that two spellings which differ in trailing zeros
  // count as equal, and the shorter form is shown.
  if (std::atof(*pText) == std::atof(plain)) *pText = plain;
}

void CTickChartWnd::CalcLabelWidths(CDC* pDC, CStockKey* pKey) {
  CFont* pFont = GetChartFont(0);
  CDCFontGuard guard(pDC, pFont);
  // Only the ends of the range are measured; labels in between are taken to be no wider. The
  // column has to be known before the layout, so the layout methods read the members set here.
  m_nPriceLabelWidth = std::max(pDC->GetTextExtent(ScaleLabelText(pKey, m_nHighPrice)).cx,
                                pDC->GetTextExtent(ScaleLabelText(pKey, m_nLowPrice)).cx) + 4;
  // The scale's top may lie a power of ten above the largest volume.
  const CString v = VolumeLabelText(pKey, std::max<long long>(m_nMaxVolume, m_nVolScaleMax));
  m_nVolLabelWidth = m_nVolumeMode ? pDC->GetTextExtent(v).cx + 4 : 0;
  // The price column is never narrower than the volume's, so a wide volume label also widens the
  // column of the prices.
  m_nPriceLabelWidth = std::max(m_nPriceLabelWidth, m_nVolLabelWidth);
}

BOOL CTickChartWnd::GetLayoutRects(CDC* pDC, const CRect& client, Areas* pAreas) {
  CTickModeData* pData = GetModeData();
  CFont* pFont = GetChartFont(0);
  if (!pData || !pFont || !pDC) return FALSE;
  CDCFontGuard guard(pDC, pFont);
  const int w = pDC->GetTextExtent("*").cx;
  CRect rc = client;
  // The column for the CDP stars is cut off before the other areas are laid out, so none of them
  // reaches into it. A star 6 pixels wide gives a column of 9. The column itself takes its height
  // from the price area found afterwards.
  if (pData->GetShowCDP()) rc.right -= w * 3 / 2;
  if (!CalcLayoutRects(pDC, rc, pAreas)) return FALSE;
  if (pData->GetShowCDP())
    pAreas->cdp = CRect(client.right - w * 3 / 2, pAreas->price.top, client.right, pAreas->price.bottom);
  else
    pAreas->cdp.SetRectEmpty();
  return TRUE;
}

BOOL CTickChartWnd::UpdateAreaRects(CStockKey* pKey, CRect* pRc) {
  pRc->SetRectEmpty();
  if (!pKey) return FALSE;
  const int f5 = GetField(pKey, kFieldStatusCode), f12 = GetField(pKey, kFieldStatusCode2);
  // An unchanged state returns TRUE with an empty rectangle, which is a success with nothing to
  // repaint. A change is stored first and then returns the chart area, under whose curves the
  // caption lies.
  if (f5 == m_nLastField5 && f12 == m_nLastField12) return TRUE;
  m_nLastField5 = f5;
  m_nLastField12 = f12;
  return GetChartRect(nullptr, pRc);
}

BOOL CTickChartWnd::CalcLayoutRects(CDC* pDC, const CRect& client, Areas* pAreas) {
  CFont* pFont = GetChartFont(0);
  if (!pDC || !pFont) return FALSE;
  CDCFontGuard guard(pDC, pFont);
  // Uses the label widths as they stand in the members. A caller that has changed the range or the
  // volume must run CalcLabelWidths first, or the areas fit the labels of before.
  if (!CalcLayout(client, pDC->GetTextExtent("00:00"), m_nVolumeMode, m_bShowIndicator, m_nPriceLabelWidth,
                  m_nVolLabelWidth, m_nIndLabelWidth, m_nVolOverlayTop, pAreas))
    return FALSE;
  if (!m_bTickMode) ApplyLeftMargin(pAreas);
  return TRUE;
}

namespace {
// One area of the chart's client rectangle, measured in the given DC or the window's.
template <class Pick>
BOOL CurrentArea(CTickChartWnd* w, CDC* pDC, Pick pick) {
  // Common frame of the four area getters: no window, an empty client or a failed layout gives
  // FALSE without writing to the caller's rectangle. The caller's DC is preferred, since fonts may
  // measure differently on another one.
  if (!w->GetSafeHwnd()) return FALSE;
  CRect rc;
  w->GetChartClientRect(&rc);
  if (rc.IsRectEmpty()) return FALSE;
  Areas a;
  if (pDC) return w->GetLayoutRects(pDC, rc, &a) && pick(a);
  const tickchart::CMeasureDC dc(w->MeasureSlot());
  return dc.Get() && w->GetLayoutRects(dc.Get(), rc, &a) && pick(a);
}
BOOL Take(const CRect& r, CRect* pOut) {
  *pOut = r;
  return !r.IsRectEmpty();
}
}  // namespace

BOOL CTickChartWnd::GetChartRect(CDC* pDC, CRect* pOut) {
  return CurrentArea(this, pDC, [pOut](const Areas& a) { return Take(a.chart, pOut); });
}

BOOL CTickChartWnd::GetPriceRect(CDC* pDC, CRect* pOut) {
  return CurrentArea(this, pDC, [pOut](const Areas& a) { return Take(a.price, pOut); });
}

BOOL CTickChartWnd::GetVolumeRect(CDC* pDC, CRect* pOut) {
  return CurrentArea(this, pDC, [pOut](const Areas& a) { return Take(a.volume, pOut); });
}

BOOL CTickChartWnd::GetIndicatorRect(CDC* pDC, CRect* pOut) {
  return CurrentArea(this, pDC, [pOut](const Areas& a) { return Take(a.indicator, pOut); });
}

BOOL CTickChartWnd::GetChartAndTimeRects(CDC* pDC, CRect* pChart, CRect* pTime) {
  return CurrentArea(this, pDC, [&](const Areas& a) {
    // Both results are taken before they are combined; joined in one expression, an empty first
    // area would keep the second rectangle from being written.
    const BOOL chart = Take(a.chart, pChart);
    return Take(a.time, pTime) && chart;
  });
}

BOOL CTickChartWnd::CalcLabelRect(CDC* pDC, const CRect& rc, const CString& strText, CRect* pOut) {
  CFont* pFont = GetChartFont(0);
  if (!pDC || !pFont || !pOut) return FALSE;
  CDCFontGuard guard(pDC, pFont);
  const CSize sz = pDC->GetTextExtent(strText);
  *pOut = CRect(rc.TopLeft(), sz);
  return TRUE;
}

int CTickChartWnd::FirstBarTime(CStockKey* pKey) {
  // kNoValue before the first minute of the day; TimeToX passes it on as it is.
  return pKey && MinuteListCount(pKey) > 0 ? GetTickField(pKey, m_nMinListID, 0, 47) : kNoValue;
}

CTickChartWnd::FirstBarHold::FirstBarHold(CTickChartWnd* pWnd, CStockKey* pKey) : w(pWnd) {
  // Holds may be nested, as an update calls methods that hold as well. The outermost one reads the
  // first bar, the inner ones merely count.
  if (w->m_nFirstBarHolds++ == 0) w->m_nFirstBar = w->FirstBarTime(pKey);
}

// The value is not cleared: TimeToX looks at the count and reads the list again as soon as no hold
// is left.
CTickChartWnd::FirstBarHold::~FirstBarHold() { w->m_nFirstBarHolds--; }

int CTickChartWnd::TimeToX(const CRect& area, int t) {
  const int first = m_nFirstBarHolds > 0 ? m_nFirstBar : FirstBarTime(GetStockKey());
  return tickchart::TimeToX(m_sessions, area.left, area.right, t, FALSE, first);
}

int CTickChartWnd::TickIndexToX(const CRect& area, int nIndex) const {
  if (nIndex < m_nFirstTickIndex) return area.left + 1;
  // With first tick 100 and 3 pixels a tick, index 105 lies 15 pixels right of the first column.
  // An unset first index counts as 0, and earlier ticks share the first column.
  return area.left + 1 + (nIndex - std::max(m_nFirstTickIndex, 0)) * m_nWidthFactor;
}

COLORREF CTickChartWnd::DirectionColor(int nPrice, int nBase) const {
  // Reading the settings does not change the window, but the getter is not const, hence the cast.
  CTickModeData* pData = const_cast<CTickChartWnd*>(this)->GetModeData();
  if (pData && pData->GetLineColor() != 2) return SchemeColor(78);
  // Without a base, or at the base, there is no direction, and the flat colour serves.
  // DrawBarCurve asks with base + 1 and base - 1 to get the up and down colours.
  if (nBase == kNoValue || nPrice == nBase) return SchemeColor(78);
  return SchemeColor(nPrice > nBase ? 76 : 77);
}

// ---- painting

void CTickChartWnd::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
  // Without an off-screen picture the chart is still drawn, straight onto the target.
  if (!pMem) {
    DrawContent(pDC, rc);
    return;
  }
  // Only the strip a notification invalidated is drawn and copied.
  CRect clip;
  // An empty clip box would copy nothing, so the whole client is taken instead.
  if (pDC->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty()) clip = rc;
  clip.IntersectRect(&clip, &rc);
  // The off-screen DC outlives this paint. Restoring it removes the clip, which would otherwise
  // cut the next strip down to where both overlap.
  const int saved = pMem->SaveDC();
  pMem->IntersectClipRect(&clip);
  DrawContent(pMem, rc);
  pMem->RestoreDC(saved);
  pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

void CTickChartWnd::DrawTo(CDC* pDC, int) {
  if (!pDC || !m_hWnd) return;
  // The earlier value is put back instead of FALSE, so that a nested call does not end the state
  // of the outer one. While it is set, DrawContent leaves out the order marks, the alert lines and
  // the active tool.
  const BOOL was = m_bDrawingTo;
  m_bDrawingTo = TRUE;
  DrawContentTo(pDC);
  m_bDrawingTo = was;
}

// Keeps the DC's clip box for the length of a paint, so the many small tests need not ask the
// system. The clip must not be changed meanwhile. The outer values are saved and come back in the
// destructor, which allows one paint within another.
CTickChartWnd::ClipBoxHold::ClipBoxHold(CTickChartWnd* pWnd, CDC* pDC)
    : w(pWnd), outerDC(pWnd->m_pClipDC), outerBox(pWnd->m_rcClipBox), outerKind(pWnd->m_nClipKind) {
  w->m_nClipKind = pDC->GetClipBox(&w->m_rcClipBox);
  w->m_pClipDC = pDC;
}

CTickChartWnd::ClipBoxHold::~ClipBoxHold() {
  w->m_pClipDC = outerDC;
  w->m_rcClipBox = outerBox;
  w->m_nClipKind = outerKind;
}

int CTickChartWnd::PaintClipBox(CDC* pDC, CRect* pBox) {
  // Another DC than the held one is asked directly, since the kept box says nothing about it.
  if (pDC != m_pClipDC) return pDC->GetClipBox(pBox);
  *pBox = m_rcClipBox;
  return m_nClipKind;
}

BOOL CTickChartWnd::ClipMeets(CDC* pDC, CRect rc, int nMargin) {
  CRect clip, meet;
  const int kind = PaintClipBox(pDC, &clip);
  if (kind == NULLREGION) return FALSE;
  // If the clip cannot be read, the answer is to draw: a needless stroke does no harm, while a
  // left-out one would be a gap.
  if (kind == ERROR) return TRUE;
  rc.InflateRect(nMargin, nMargin);
  return meet.IntersectRect(&clip, &rc);
}

// A dotted grid line: one pen stroke instead of a pixel every few, and only
// across the columns being painted (started on the dots' even phase).
void CTickChartWnd::DrawGridLine(CDC* pDC, int x1, int y1, int x2, int y2) {
  CRect box;
  if (PaintClipBox(pDC, &box) == NULLREGION) return;
  if (x1 == x2) {
    if (x1 < box.left || x1 >= box.right) return;
  } else if (y1 == y2) {
    const int lo = std::min(x1, x2), hi = std::max(x1, x2);
    // Moves the start near the strip in steps of two pixels from the line's own start. From 0 with
    // a box starting at 100 it begins at 98, so the dots fall on the same pixels as in a full
    // paint; an odd start would shift them and close the gaps.
    const int from = box.left - 1 > lo ? lo + (box.left - 1 - lo) / 2 * 2 : lo;
    const int to = std::min(hi, static_cast<int>(box.right) + 1);
    if (from >= to) return;
    x1 = from;
    x2 = to;
  }
  const COLORREF clr = SchemeColor(73);
  // The pen is kept between lines and made again when the scheme's colour has changed.
  if (!m_pGridPen || m_clrGridPen != clr) {
    auto pen = std::make_unique<CPen>(PS_DOT, 1, clr);
    m_pGridPen = std::move(pen);
    m_clrGridPen = clr;
  }
  CDCPenGuard guard(pDC, m_pGridPen.get());
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  pDC->SetBkMode(oldBk);
}

// Measures first and paints after: the range, the label widths, the layout, and then the layout
// again if the labels turn out wider for the areas found. The curves are painted back to front
// with the price line over the others. At the end the values used are stored for the update path.
void CTickChartWnd::DrawContent(CDC* pDC, const CRect& rc) {
  const tickchart::CIndTextPass texts(m_pIndTexts);
  const ClipBoxHold clipBox(this, pDC);
  // The background, filled once the chart area is known so that no pixel is
  // filled twice; without a layout all of it.
  BOOL bErased = FALSE;
  auto erase = [&](const CRect* pChart) {
    if (bErased) return;
    bErased = TRUE;
    FillChartGround(pDC, rc, pChart);
  };
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  // Without key, settings or font the background still has to be filled, as OnEraseBkgnd does
  // nothing.
  if (!pKey || !pData || !GetChartFont(0)) return erase(nullptr);
  const FirstBarHold hold(this, pKey);
  const DWORD start = ::GetTickCount();
  if (!HasPriceRange()) CalcPriceRange(pKey);
  CalcLabelWidths(pDC, pKey);
  CalcIndLabelWidth(pDC, pKey);
  Areas a;
  if (!GetLayoutRects(pDC, rc, &a) || a.price.IsRectEmpty()) return erase(nullptr);
  {
    // A logarithmic scale's top may need a wider label column than the largest volume.
    CDCFontGuard guard(pDC, GetChartFont(0));
    // The scale's end depends on the height of the volume area, and the width of its labels on
    // that end, so it can only be settled after a first layout.
    CalcVolumeLabels(a.volume, pDC->GetTextExtent("0").cy);
    const int width = m_nVolLabelWidth;
    CalcLabelWidths(pDC, pKey);
    // Laid out a second time only when the column's width has really changed; in the usual case
    // the first areas are good.
    if (width != m_nVolLabelWidth && (!GetLayoutRects(pDC, rc, &a) || a.price.IsRectEmpty())) return erase(nullptr);
  }
  if (m_bShowIndicator) {
    // The sub-chart's labels are made for its height: a new height may widen them.
    const int width = m_nIndLabelWidth;
    FitIndicatorScale(pDC, a.indicator);
    CalcIndLabelWidth(pDC, pKey);
    if (width != m_nIndLabelWidth && (!GetLayoutRects(pDC, rc, &a) || a.price.IsRectEmpty())) return erase(nullptr);
  }
  // Stored when the layout is final, so other methods can use the areas on the screen without
  // measuring again.
  m_paintedAreas = a;
  m_bPaintedAreas = TRUE;
  {
    CDCFontGuard guard(pDC, GetChartFont(0));
    CalcPriceGrid(pKey, a.price, pDC->GetTextExtent("0").cy);
  }
  erase(&a.chart);
  const BOOL extras = DrawsChartExtras(), paneLayers = DrawsPaneLayers();
  if (extras) DrawAreaFrames(pDC, a);
  DrawPriceScale(pDC, pKey, a);
  DrawVolumeScale(pDC, pKey, a);
  DrawTimeAxis(pDC, a);
  {
    // The data's state in large letters under the curves.
    COLORREF clr = 0;
    const CString status = GetDataStatusText(pKey, &clr);
    if (paneLayers && DrawsDayMarks() && IsActiveSymbolAuthorized()) DrawStatusCaption(pDC, a.chart, status, clr, GetChartFont(1));
  }
  if (m_nVolumeMode) DrawVolume(pDC, pKey, a);
  int difBase = 0;
  // Calculated even when the bars are not drawn, so the member matches the present layout.
  m_rcOddDif = OddPriceDifRect(pKey, a, &difBase);
  if (extras && pData->GetOddPriceDif() && !IsTickStyle()) DrawOddPriceDif(pDC, pKey, m_rcOddDif, difBase, a.price);
  if (extras) DrawIndicatorArea(pDC, pKey, a);
  if (extras && pData->GetShowBenchmark()) {
    if (m_bTickMode)
      DrawTickBenchmarks(pDC, pKey, a.price);
    else
      DrawBenchmarks(pDC, pKey, a.price);
  }
  if (extras && !m_bTickMode && pData->GetShowAvgLine()) DrawAverage(pDC, pKey, a.price);
  if (extras && pData->GetOddPrice() && !IsTickStyle()) DrawOddPrice(pDC, pKey, a.price);
  // One of three sources for the price line: single ticks, seconds buckets or the minute list.
  // Tick mode is tested first, as the other two need the time axis.
  if (m_bTickMode)
    DrawTickPrice(pDC, pKey, a.price);
  else if (IsSecsPriceOn())
    DrawSecsPrice(pDC, pKey, a.price);
  else
    DrawMinPrice(pDC, pKey, a.price);
  if (DrawsDayMarks()) {
    if (pData->GetShowCDP()) DrawCdpLines(pDC, pKey, a.price, a.cdp);
    // Has to follow the price line: drawing that line is what finds the highest and lowest record,
    // whose labels are placed here.
    if (paneLayers && pData->GetShowMaxMinPrice()) DrawMaxMin(pDC, pKey, a.price);
    if (pData->GetShowMOPrice() && !m_bDrawingTo) DrawOrderMarks(pDC, pKey, a.price);
    if (pData->GetShowAlertPrice() && !m_bDrawingTo) DrawAlertPriceLines(pDC, pKey, a.price);
  }
  // The inspector's cross line over the chart.
  if (CToolMgr* pMgr = !extras || !paneLayers || m_bDrawingTo || IsToolDrawSuppressed() ? nullptr : GetToolMgr())
    pMgr->DrawActiveTool(this, pDC, 0);
  // From here on the values count as painted. CalcPriceValue, CalcVolSepLabel and MarksMayMove
  // compare with them to decide whether a strip is enough.
  m_nDrawnHigh = m_nHighPrice;
  m_nDrawnLow = m_nLowPrice;
  // One less than the count, because the newest minute can still rise or fall; MarksMayMove
  // therefore looks at it again.
  m_nMarkedMinutes = m_bTickMode ? 0 : MinuteListCount(pKey) - 1;
  m_nDrawnLabelWidth = m_nPriceLabelWidth;
  m_nDrawnMaxVolume = m_nMaxVolume;
  if (!paneLayers) return;
  if (!m_bTickMode && MinuteListCount(pKey) != m_nLoggedMinutes) {
    // Once a minute: how far the day's line reaches.
    m_nLoggedMinutes = MinuteListCount(pKey);
    Log()(64).Write("CTickChartWnd::OnDraw - [%s] %d minutes, line to x %d of %d", pKey->GetIDText(), m_nLoggedMinutes,
                    m_nLineRight, static_cast<int>(a.price.right));
  }
  const TickChildHooks& hooks = GetTickChildHooks();
  if (hooks.fnLogPerformance && hooks.fnLogPerformance() && ::GetTickCount() - start > 10)
    Log()(64).Write("[%s]TickChart OnDraw over elapse([%d]millisecs)!", pKey->GetIDText(),
                    static_cast<int>(::GetTickCount() - start));
}

void CTickChartWnd::FillChartGround(CDC* pDC, const CRect& rc, const CRect* pChart) {
  // No pixel is filled twice: the bands around the chart area, then the area.
  CRect hole;
  // If the chart area is not given or does not meet the rectangle, one fill covers it all.
  if (!pChart || !hole.IntersectRect(&rc, pChart)) {
    pDC->FillSolidRect(rc, SchemeColor(20));
    return;
  }
  const COLORREF back = SchemeColor(20);
  // The four bands are the full width above and below the hole and the pieces left and right of it
  // at its height. They touch without overlapping; empty ones are skipped.
  for (const CRect& band : {CRect(rc.left, rc.top, rc.right, hole.top), CRect(rc.left, hole.top, hole.left, hole.bottom),
                            CRect(hole.right, hole.top, rc.right, hole.bottom),
                            CRect(rc.left, hole.bottom, rc.right, rc.bottom)})
    if (!band.IsRectEmpty()) pDC->FillSolidRect(band, back);
  pDC->FillSolidRect(*pChart, SchemeColor(41));
}

void CTickChartWnd::CalcPriceGrid(CStockKey* pKey, const CRect& price, int th) {
  // The grid is emptied first, so an early return leaves no lines of an earlier scale.
  std::fill(std::begin(m_anPriceGrid), std::end(m_anPriceGrid), kNoValue);
  const int base = GetBasePrice(pKey);
  if (base == kNoValue || m_nHighPrice <= m_nLowPrice) return;
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (!GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear)) return;
  int areaMode = 0, scaleMode = 0;
  if (GetPriceAreaMode(pKey, &areaMode, &scaleMode) &&
      (IsSingleScale(areaMode) ? CalcRateGrid(pKey, price, th, m_anPriceGrid) : !HasSplitAreaGrid(pKey)))
    return;
  int n = 0;
  auto y = [&](int v) { return PriceToY(v, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear); };
  // Takes a value unless ten are reached or its line would come within a text height and a pixel
  // of one already there. The order of the calls is thus the order of importance: the base, the
  // two ends, then the round steps.
  auto add = [&](int v) {
    if (n >= 10) return;
    const int yv = y(v);
    for (int i = 0; i < n; i++)
      if (std::abs(y(m_anPriceGrid[i]) - yv) <= th + 1) return;
    m_anPriceGrid[n++] = v;
  };
  if (base > m_nLowPrice && base < m_nHighPrice) add(base);
  add(m_nHighPrice);
  add(m_nLowPrice);
  // Round steps in ticks, about one line per three labels.
  const int labels = std::max(1, (price.Height() - th / 2 - 1) / (th + 1));
  const int tick = std::max(1, pKey->FindSpread(base == kNoValue ? m_nLowPrice : base));
  const int ticks = std::max(1, (m_nHighPrice - m_nLowPrice) / tick);
  int step = std::max(1, (ticks + labels / 3) / std::max(1, labels / 3)) * tick;
  // Both loops start at the base and go outwards, so the round lines lie evenly about it. The
  // values are fitted to valid prices, as the step size may differ further away.
  for (int v = base + step; v < m_nHighPrice; v += step) add(pKey->CheckUpperPrice(v));
  for (int v = base - step; v > m_nLowPrice; v -= step) add(pKey->CheckLowerPrice(v));
}

void CTickChartWnd::DrawAreaFrames(CDC* pDC, const Areas& a) {
  // Four edges each: a hollow rectangle would still walk the whole area.
  const COLORREF clr = SchemeColor(70);
  // An edge the clip misses is not filled; the DC's background colour is set all the same.
  auto edge = [&](int x, int y, int cx, int cy) {
    // FillSolidRect sets the DC's background colour as a side effect. The other branch does the
    // same by hand, so what is drawn later does not depend on the clip.
    if (ClipMeets(pDC, CRect(x, y, x + cx, y + cy), 0))
      pDC->FillSolidRect(x, y, cx, cy, clr);
    else
      pDC->SetBkColor(clr);
  };
  for (const CRect* r : {&a.price, &a.volume, &a.indicator})
    if (!r->IsRectEmpty() && !(r == &a.volume && m_nVolumeMode == 2)) {
      // The frame lies one pixel outside its area, so curves and bars can use the full area. The
      // overlaid volume shares the price area and gets no frame of its own.
      const CRect f(r->left - 1, r->top - 1, r->right + 1, r->bottom + 1);
      edge(f.left, f.top, f.Width(), 1);
      edge(f.left, f.bottom - 1, f.Width(), 1);
      edge(f.left, f.top, 1, f.Height());
      edge(f.right - 1, f.top, 1, f.Height());
    }
}

void CTickChartWnd::DrawPriceScale(CDC* pDC, CStockKey* pKey, const Areas& a) {
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (!GetPriceAreaRects(pKey, a.price, &upper, &lower, &bLinear)) return;
  if (!bLinear) {
    DrawSplitPriceScale(pDC, pKey, a);
    return;
  }
  DrawScaleLines(pDC, pKey, a, upper, lower, bLinear);
}

void CTickChartWnd::DrawSplitPriceScale(CDC* pDC, CStockKey* pKey, const Areas& a) {
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (GetPriceAreaRects(pKey, a.price, &upper, &lower, &bLinear)) DrawScaleLines(pDC, pKey, a, upper, lower, bLinear);
}

void CTickChartWnd::DrawScaleLines(CDC* pDC, CStockKey* pKey, const Areas& a, const CRect& upper, const CRect& lower,
                                   BOOL bLinear) {
  const int base = GetBasePrice(pKey);
  CDCFontGuard guard(pDC, GetChartFont(0));
  pDC->SetBkMode(TRANSPARENT);
  BOOL percent = FALSE;
  IsYLabelPercent(&percent);
  for (int v : m_anPriceGrid) {
    if (v == kNoValue) continue;
    // Labels and curves go through the same PriceToY with the same ends, so a label stands at the
    // height at which its price is drawn.
    const int y = PriceToY(v, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear);
    // Grid dots every other pixel; the base line solid.
    if (v == base && !DotsBaseLine()) {
      CPen pen(PS_SOLID, 1, SchemeColor(70));
      CDCPenGuard pg(pDC, &pen);
      pDC->MoveTo(a.price.left, y);
      pDC->LineTo(a.price.right, y);
    } else {
      DrawGridLine(pDC, a.price.left, y, a.price.right, y);
    }
    DrawAxisLabel(pDC, pKey, GetChartFont(0), v, a.priceLabels, y, percent);
  }
}

void CTickChartWnd::DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue, const CRect& rcLabels, int y,
                                  BOOL bPercent) {
  const int base = GetBasePrice(pKey);
  CDCFontGuard guard(pDC, pFont);
  int th = 0;
  if (!AxisLabelShows(pDC, rcLabels, base, bPercent, &th)) return;
  const CString s = ScaleLabelText(pKey, nValue);
  COLORREF back = CLR_INVALID;
  const COLORREF oldText = pDC->SetTextColor(ScaleLabelColor(pKey, nValue, base, s, &back));
  const CSize sz = pDC->GetTextExtent(s);
  const CPoint at(rcLabels.right - sz.cx, std::clamp<int>(y - th / 2, rcLabels.top, rcLabels.bottom - th));
  if (back != CLR_INVALID) {
    // The fill leaves the DC's background colour as it found it, drawn or not.
    const COLORREF oldBack = ::GetBkColor(pDC->GetSafeHdc());
    pDC->FillSolidRect(CRect(at, sz), back);
    pDC->SetBkColor(oldBack);
  }
  pDC->TextOut(at.x, at.y, s);
  pDC->SetTextColor(oldText);
}

BOOL CTickChartWnd::AxisLabelShows(CDC* pDC, const CRect& rcLabels, int nBase, BOOL bPercent, int* pTextHeight) {
  // A ratio needs a base to be a ratio of.
  if (bPercent && (nBase == kNoValue || nBase == 0)) return FALSE;
  const int th = *pTextHeight = pDC->GetTextExtent("0").cy;
  // The label ends at the column's right edge, within its rows: a clip wholly
  // right of it (a trade's strip) shows nothing of it.
  return rcLabels.Height() < th ||
         ClipMeets(pDC, CRect(rcLabels.right - 100000, rcLabels.top, rcLabels.right, rcLabels.bottom), th);
}

COLORREF CTickChartWnd::ScaleLabelColor(CStockKey*, int nValue, int nBase, const CString&, COLORREF* pBack) {
  *pBack = CLR_INVALID;
  // Coloured by the value's place against the base: equal or no base, above, below. CLR_INVALID
  // asks for no fill behind the text.
  return SchemeColor(nBase == kNoValue || nValue == nBase ? 27 : nValue > nBase ? 28 : 29);
}

void CTickChartWnd::DrawVolumeScale(CDC* pDC, CStockKey* pKey, const Areas& a) {
  if (!m_nVolumeMode || m_nVolGridCount == 0 || a.volume.IsRectEmpty()) return;
  const BOOL bOverlay = m_nVolumeMode == 2, bLinear = IsVolumeScaleLinear();
  const CRect& column = bOverlay ? a.overlayLabels : a.volumeLabels;
  if (column.IsRectEmpty() || (bOverlay && !HasPriceRange())) return;
  CDCFontGuard guard(pDC, GetChartFont(0));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  const int th = pDC->GetTextExtent("0").cy;
  // The bottom's text: 0, or 1 on a logarithmic scale; labels that read the same are left out.
  const CString bottom = VolumeLabelText(pKey, bLinear ? 0 : 1);
  for (int i = 0; i < m_nVolGridCount; i++) {
    const long long v = m_anVolGrid[i];
    const int y = VolumeToY(static_cast<double>(v), a.volume.top, a.volume.bottom, bLinear, m_nVolScaleMax);
    const CString s = VolumeLabelText(pKey, v);
    // Small volumes may read the same after shortening, for example as the text of the bottom
    // itself; such a repeat would look like a wrong scale. On a linear scale its line is left out
    // too, on a logarithmic one only the text.
    const bool same = i > 0 && (s == bottom || (bLinear && v == m_anVolGrid[i - 1]));
    if (bLinear && same) continue;
    // In an area of its own the labels end a text height below the top. The first one is exempt,
    // so the scale is not left without any.
    if (!bOverlay && y < a.volume.top + th && i > 0) break;
    if (!bOverlay && v != 0) DrawGridLine(pDC, a.volume.left + 1, y, a.volume.right, y);
    if (same || !ClipMeets(pDC, column, 0)) continue;
    const CSize sz = pDC->GetTextExtent(s);
    const int x = bOverlay ? column.left : column.right - sz.cx;
    // Centred on the line but kept inside the column. The inner maximum covers a column lower than
    // the text, as std::clamp needs its upper bound to be no less than the lower.
    const int ty = std::clamp<int>(y - th / 2, column.top, std::max<int>(column.top, column.bottom - th));
    pDC->ExtTextOut(x, ty, ETO_CLIPPED, &column, s, nullptr);
  }
}

void CTickChartWnd::DrawTimeAxis(CDC* pDC, const Areas& a) {
  if (a.time.IsRectEmpty() || m_sessions.Count() == 0) return;
  CDCFontGuard guard(pDC, GetChartFont(0));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(74));
  auto hhmm = [](int t) {
    const int h = t / 3600 % 24, m = t / 60 % 60;
    if (h < 0 || m < 0) {
      CString s;
      s.Format("%02d:%02d", h, m);
      return s;
    }
    const char text[] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                         static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), '\0'};
    return CString(text);
  };
  int lastRight = -100000;
  auto label = [&](int x, const CString& s, BOOL bCentre) {
    const CSize sz = pDC->GetTextExtent(s);
    int left = bCentre ? x - sz.cx / 2 : x;
    left = std::clamp<int>(left, a.time.left, std::max<int>(a.time.left, a.time.right - sz.cx));
    // A label closer than 4 pixels to the one before is dropped together with its grid line. This
    // needs the calls to go from left to right, which the sessions and hours below do.
    if (left <= lastRight + 4) return;
    if (ClipMeets(pDC, CRect(left, a.time.top, left + sz.cx, a.time.top + sz.cy), sz.cy)) pDC->TextOut(left, a.time.top, s);
    // Counted even when the clip kept the text from being drawn. Otherwise a strip's paint could
    // let through a label that a full paint leaves out.
    lastRight = left + sz.cx;
    DrawGridLine(pDC, x, a.chart.top, x, a.chart.bottom);
  };
  if (m_bTickMode) {
    // Ticks have no time axis: the first shown trade's time at the left.
    CStockKey* pKey = GetStockKey();
    const int t = pKey && GetTickCurrentIndex(pKey, m_nTickListID) > 0
                      ? GetTickField(pKey, m_nTickListID, std::max(m_nFirstTickIndex, 0), 47)
                      : kNoValue;
    label(a.price.left, hhmm(UsableTime(t) ? t : m_sessions.start[0]), FALSE);
    return;
  }
  const int n = std::min(4, m_sessions.Count());
  const int after = GetAfterCloseMinutes(GetStockKey()) * 60;
  for (int i = 0; i < n; i++) {
    const int s = m_sessions.start[i];
    // The last session carries the added minutes after the close. They are taken off here, so no
    // hour label falls into that tail.
    const int e = i == n - 1 ? m_sessions.end[i] - after : m_sessions.end[i];
    CString first = hhmm(s);
    // A break between sessions shows both ends at one place ("11:30/13:00").
    if (i > 0) first = (m_sessions.end[i - 1] == 86400 ? CString("24") : hhmm(m_sessions.end[i - 1])) + "/" + first;
    if (i == 0) label(TimeToX(a.price, s), first, FALSE);
    else label(TimeToX(a.price, s), first, TRUE);
    // Starts at the first full hour after the session's start: 8:30 is 30600 seconds, so the first
    // label is 9:00 at 32400. A start at 9:00 goes on with 10:00, since 9:00 has its own label
    // already.
    for (int t = (s / 3600 + 1) * 3600; t < e; t += 3600) label(TimeToX(a.price, t), hhmm(t), TRUE);
  }
}

void CTickChartWnd::DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& price) {
  BarCurve c = MinuteCurve(pKey, m_nMinListID, CLR_INVALID);
  // Works out where the trace may start for the present clip from the entry that the last strip
  // calculation left. In a strip paint the older records lie outside the clip and need not be
  // traced.
  c.start = m_anDrawStart[1] = BarCurveStart(pDC, c, price, m_rangeMin, std::max(1, GetModeData()->GetLineWidth()), -1);
  m_rangeMin.lastCount = std::max(MinuteListCount(pKey) - 1, -1);
  DrawBarCurve(pDC, pKey, price, c);
}

void CTickChartWnd::DrawOddPrice(CDC* pDC, CStockKey* pKey, const CRect& price) {
  BarCurve c = MinuteCurve(pKey, 60, SchemeColor(612));
  c.start = m_anDrawStart[5] = BarCurveStart(pDC, c, price, m_rangeOdd, 0, 3);
  m_rangeOdd.lastCount = std::max(GetTickCurrentIndex(pKey, 60) - 1, -1);
  DrawBarCurve(pDC, pKey, price, c);
}

// Gives the index from which a curve must be drawn to fill the clip; 0 means from the start, which
// is also the answer when there is no clip. The present and the former places of the two labels
// are passed on, because curves under a label need repainting when it moves.
int CTickChartWnd::CurveStart(CDC* pDC, const RestartEntry& e, const CRect& area, int nMargin, int nLeftGap,
                              const std::function<int(int)>& xAt) {
  CRect clip;
  if (pDC->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty()) return 0;
  CRect uh, ul;
  uh.UnionRect(&m_rcHighMarkDrawn, &m_rcHighMark);
  ul.UnionRect(&m_rcLowMarkDrawn, &m_rcLowMark);
  return RestartStart(e, clip, area.left, area.right, nMargin, nLeftGap, uh, ul, xAt);
}

int CTickChartWnd::BarCurveStart(CDC* pDC, const BarCurve& c, const CRect& price, const RestartEntry& e, int nMargin,
                                 int nLeftGap) {
  // An entry past the end comes from a longer list, so the curve is drawn from its start.
  if (e.index >= c.n) return 0;
  BarRec r;
  return CurveStart(pDC, e, price, nMargin, nLeftGap, [&](int k) {
    c.fetch(k, &r);
    return UsableTime(r.time) ? TimeToX(price, c.roundMinute ? r.time / 60 * 60 : r.time) : kNoValue;
  });
}

int CTickChartWnd::OwnMinuteStrokeKind() { return StrokeKindOfStyle(GetModeData()->GetChart()); }

int CTickChartWnd::StrokeKindOfStyle(int nChart) {
  // Styles 3 and 4 join the closes, 5 and 6 draw full bars, and other numbers get the compact
  // stroke, so an unknown style still draws something.
  switch (nChart) {
    case 3:
    case 4: return kStrokeClose;
    case 5:
    case 6: return kStrokeFull;
    default: return kStrokeCompact;
  }
}

CTickChartWnd::BarCurve CTickChartWnd::MinuteCurve(CStockKey* pKey, int nList, COLORREF clrOne) {
  // The chart's own minutes keep the day's marks and end on the last-minute
  // tick; another curve (one pen) leaves the marks and ends on its own stroke.
  const BOOL bOwn = clrOne == CLR_INVALID;
  const int stroke = bOwn ? OwnMinuteStrokeKind() : StrokeKindOfStyle(GetModeData()->GetChart());
  BarCurve c;
  c.n = GetTickCurrentIndex(pKey, nList);
  // The key and the list number are copied into the function, so the curve can be returned and
  // used as long as the window and the key live.
  c.fetch = [this, pKey, nList](int k, BarRec* r) {
    r->time = GetTickField(pKey, nList, k, 47);
    r->open = GetTickField(pKey, nList, k, 511);
    r->high = GetTickField(pKey, nList, k, 512);
    r->low = GetTickField(pKey, nList, k, 513);
    r->close = GetTickField(pKey, nList, k, 514);
  };
  c.stroke = stroke;
  c.last = stroke == kStrokeClose || !bOwn ? stroke : kStrokeLast;
  c.roundMinute = TRUE;
  c.marks = bOwn;
  c.clrOne = clrOne;
  c.penStyle = PS_SOLID;
  return c;
}

CTickChartWnd::BarCurve CTickChartWnd::SecsCurve() {
  BarCurve c;
  // The count is cut to the array's size. Slots without a trade have time 0 and are skipped by
  // TraceBarCurve, which joins the neighbours across the gap.
  c.n = std::min(m_nBucketCount, static_cast<int>(m_arBuckets.size()));
  c.fetch = [this](int k, BarRec* r) {
    const CSecsBucket& b = m_arBuckets[static_cast<size_t>(k)];
    *r = BarRec{b.time, b.open, b.high, b.low, b.close};
  };
  c.stroke = kStrokeFull;
  c.last = kStrokeLast;
  c.dotFirst = TRUE;
  c.marks = TRUE;
  c.penStyle = PS_SOLID | PS_ENDCAP_FLAT;
  return c;
}

void CTickChartWnd::DrawMinuteCurve(CDC* pDC, CStockKey* pKey, const CRect& price, int nList, COLORREF clrOne) {
  DrawBarCurve(pDC, pKey, price, MinuteCurve(pKey, nList, clrOne));
}

void CTickChartWnd::DrawBarCurve(CDC* pDC, CStockKey* pKey, const CRect& price, const BarCurve& c) {
  const int base = GetBasePrice(pKey);
  if (c.n <= 0 || base == kNoValue) return;
  const int width = std::max(1, GetModeData()->GetLineWidth());
  const BOOL bOne = c.clrOne != CLR_INVALID;
  CPen pens[3];  // flat, up, down
  pens[0].CreatePen(c.penStyle, width, bOne ? c.clrOne : SchemeColor(78));
  pens[1].CreatePen(c.penStyle, width, bOne ? c.clrOne : DirectionColor(base + 1, base));
  pens[2].CreatePen(c.penStyle, width, bOne ? c.clrOne : DirectionColor(base - 1, base));
  // Declared after the pens, so the DC has its old pen back before they are destroyed.
  CDCPenGuard guard(pDC, &pens[0]);
  int left = 0, right = 0;
  // The columns that can show under the clip, allowing for the line's width. CClipStrokes gets
  // them so that strokes outside need not reach the DC.
  ClipColumns(pDC, width, &left, &right);
  CClipStrokes line(pDC, left, right);
  line.Pen(&pens[0]);
  StrokeSink sink;
  sink.pen = [&](int i) { line.Pen(&pens[i]); };
  sink.move = [&](int x, int y) { line.MoveTo(x, y); };
  sink.line = [&](int x, int y) { line.LineTo(x, y); };
  TraceBarCurve(pKey, price, c, sink);
}

// Runs the same trace as the drawing with a sink that tests strokes instead of painting them, so a
// hit agrees with the line on the screen. The current point is tracked in cx and cy, as the pen's
// position would be.
BOOL CTickChartWnd::BarCurveHitsRect(CStockKey* pKey, const CRect& price, const BarCurve& c, const CRect& hit) {
  BOOL bHit = FALSE;
  int cx = 0, cy = 0;
  BarCurve probe = c;
  probe.marks = FALSE;  // a hit test leaves the marks as painted
  StrokeSink sink;
  sink.pen = [](int) {};
  sink.move = [&](int x, int y) {
    cx = x;
    cy = y;
  };
  sink.line = [&](int x, int y) {
    // Only strokes that reach the rectangle's columns.
    if (!bHit && std::max(x, cx) >= hit.left && std::min(x, cx) <= hit.right)
      bHit = hit.PtInRect(CPoint(x, y)) || SegmentHitsRect(cx, cy, x, y, hit);
    cx = x;
    cy = y;
  };
  TraceBarCurve(pKey, price, probe, sink);
  return bHit;
}

// Walks a curve's records and sends pen changes, moves and lines to the sink; painting and hit
// testing differ only there. Marks are updated on the way if the curve asks for it.
void CTickChartWnd::TraceBarCurve(CStockKey* pKey, const CRect& price, const BarCurve& c, const StrokeSink& sink) {
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (c.n <= 0 || base == kNoValue || !GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear)) return;
  const int width = std::max(1, GetModeData()->GetLineWidth());
  const BOOL bAny = AllowsNonPositivePrice(pKey);
  auto Y = [&](int v) { return PriceToY(v, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear); };
  auto X = [&](int tm) { return TimeToX(price, c.roundMinute ? tm / 60 * 60 : tm); };
  auto timeSet = [](int tm) { return tm != 0 && tm != kNoValue; };
  const int yBase = Y(base);
  // The lead-in: the 10-pixel stub at the base price, then on at that
  // height to the first drawable record (in a session, with a valid close).
  sink.move(price.left - 10, yBase);
  sink.line(price.left, yBase);
  BarRec r;
  int leadX = price.left, firstIn = c.n;
  for (int k = 0; k < c.n; k++) {
    c.fetch(k, &r);
    if (!timeSet(r.time)) continue;
    leadX = X(r.time);
    if (UsablePrice(r.close, bAny) && FindSession(m_sessions, r.time) >= 0) {
      firstIn = k;
      break;
    }
  }
  // A restart draws on from a record left of the strip: the marks found
  // before it are kept.
  const int start = std::clamp(c.start, 0, c.n);
  // A full trace finds the marks anew. A restarted one sees just the last records, so clearing the
  // marks there would lose a high from the morning.
  if (c.marks && start == 0) {
    m_nHighMark = kNoValue;
    m_nLowMark = 0x7FFFFFFF;
  }
  // Strokes run one record behind: the pending record is drawn when the next
  // one is known, with the pen of its close against the close before it.
  struct Bar {
    int x, oy, hy, ly, cy, close;
  };
  Bar pending{leadX, yBase, yBase, yBase, yBase, base}, before = pending;
  int closeBefore = base;
  // A restart beyond the first drawable record counts as being in a session already. The session
  // is tested until a first record passes; later records are not tested again.
  BOOL bLeadPending = TRUE, bInSession = start > firstIn;
  const BOOL bDot = c.stroke == kStrokeCompact || c.dotFirst;
  auto Stroke = [&](int kind, const Bar& b, const Bar& prev) {
    // The colour compares a bar with the close before it. With a base of 1000 and closes of 1005
    // and 1003, the first bar is drawn up and the second down, although both lie above the base.
    sink.pen(b.close > closeBefore ? 1 : b.close < closeBefore ? 2 : 0);
    switch (kind) {
      case kStrokeClose: sink.line(b.x, b.cy); break;
      case kStrokeCompact:
        // Heights grow downwards. With the bar before from 50 to 60, a bar from 52 to 70 is one
        // line down to 70, and one from 45 to 58 is one line up to 45. A bar that passes both
        // ends, 45 to 70, falls through to the full stroke. A bar within the one before goes to
        // its close.
        if (b.hy >= prev.hy) {
          sink.line(b.x, b.ly > prev.ly ? b.ly : b.cy);
          break;
        }
        if (b.ly <= prev.ly) {
          sink.line(b.x, b.hy);
          break;
        }
        [[fallthrough]];
      case kStrokeFull:
      case kStrokeLast:
      case kStrokeDot: {
        // The last bar and the dot reach a pixel further down.
        const int low = kind == kStrokeLast || kind == kStrokeDot ? b.ly + 1 : b.ly;
        sink.line(b.x, b.oy);
        sink.move(b.x, b.hy);
        sink.line(b.x, low);
        sink.move(b.x, b.cy);
        if (kind == kStrokeLast) {
          // A short stroke to the right shows the last price: 4 pixels at width 3. Near the edge
          // it is cut so that it ends inside the price area.
          int tick = (width + 1) / 2 + 2;
          if (b.x + tick >= price.right) tick = std::max(0, price.right - b.x - 1);
          if (tick > 0) sink.line(b.x + tick, b.cy);
        }
        break;
      }
    }
  };
  for (int k = start; k < c.n; k++) {
    c.fetch(k, &r);
    if (!timeSet(r.time)) continue;
    if (!bInSession) {
      if (FindSession(m_sessions, r.time) < 0) continue;
      bInSession = TRUE;
    }
    if (!UsablePrice(r.close, bAny)) continue;
    // A record with a usable close is kept. A missing open is taken from the close, then a missing
    // high or low from the higher or lower of the two, so the open has to be filled first.
    if (!UsablePrice(r.open, bAny)) r.open = r.close;
    if (!UsablePrice(r.high, bAny)) r.high = std::max(r.close, r.open);
    if (!UsablePrice(r.low, bAny)) r.low = std::min(r.close, r.open);
    const int x = X(r.time), y = Y(r.close);
    if (x < 1 || y < 1) continue;
    // A record that goes back in time is not drawn, so it must not set a mark either: the label
    // would point at a place without a line.
    if (c.marks && x >= pending.x) {
      if (r.high > m_nHighMark) {
        m_nHighMark = r.high;
        m_nHighMarkPos = r.time;
      }
      if (r.low < m_nLowMark) {
        m_nLowMark = r.low;
        m_nLowMarkPos = r.time;
      }
    }
    if (x < pending.x) continue;
    // The bar held back is drawn now that a next one is known. The first time it is the lead-in's
    // end at the base, drawn as a dot if the curve wants one.
    Stroke(bLeadPending && bDot ? kStrokeDot : c.stroke, pending, before);
    closeBefore = pending.close;
    before = pending;
    pending = Bar{x, Y(r.open), Y(r.high), Y(r.low), y, r.close};
    bLeadPending = FALSE;
    if (c.marks) m_nLineRight = x;
  }
  // The bar still held is the newest and gets the curve's closing stroke. If no record could be
  // drawn, it is the lead-in, and the line ends at the base price.
  Stroke(bLeadPending ? (bDot ? kStrokeDot : c.stroke) : c.last, pending, before);
}

BOOL CTickChartWnd::UpdateOddLists(CStockKey* pKey) {
  CTickModeData* pData = GetModeData();
  BOOL bMoved = FALSE;
  for (int list : {60, 62}) {
    if (!pData || !(list == 60 ? pData->GetOddPrice() : pData->GetOddPriceDif())) continue;
    const int before = pKey->GetTickCurrentIndex(list);
    // The count is read before and after the update; either list with a new count makes the caller
    // repaint the client.
    pKey->UpdateTick(list);
    bMoved = bMoved || pKey->GetTickCurrentIndex(list) != before;
  }
  return bMoved;
}

CRect CTickChartWnd::OddPriceDifRect(CStockKey* pKey, const Areas& a, int* pBaseY) {
  *pBaseY = 0;
  if (m_nVolumeMode == 1 && !a.volume.IsRectEmpty()) {
    // On the volume area's top edge, half its height each way.
    const int half = a.volume.Height() / 2;
    *pBaseY = a.volume.top;
    return CRect(a.chart.left, a.volume.top - half, a.chart.right, a.volume.top + half);
  }
  // About the base price's line, as far as the nearer edge of the price area allows.
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (base == kNoValue || a.price.IsRectEmpty() || !GetPriceAreaRects(pKey, a.price, &upper, &lower, &bLinear))
    return CRect();
  const int y = PriceToY(base, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear);
  const int half = std::max(0, std::min<int>(y - a.price.top, a.price.bottom - y)) / 2;
  *pBaseY = y;
  return CRect(a.chart.left, y - half, a.chart.right, y + half);
}

int CTickChartWnd::CalcDifBarY(int nValue, int nTop, int nBottom, int nLargest) {
  const int b = nBottom - 1, half = (b - nTop) / 2;
  if (nLargest <= 0 || nValue == 0) return nTop + half;
  // With top 0, bottom 101 and a largest value of 20, a value of 10 spans 25 pixels: it ends at
  // 25, and -10 at 75. The value 20 reaches the top. The wider type keeps the product from
  // overflowing, and the results are held inside the band.
  const long long span = static_cast<long long>(std::abs(nValue)) * (b - nTop) / (2LL * nLargest);
  if (nValue > 0) return std::max<int>(nTop, static_cast<int>(b - half - span));
  return std::min<int>(b, static_cast<int>(nTop + half + span));
}

void CTickChartWnd::DrawOddPriceDif(CDC* pDC, CStockKey* pKey, const CRect& band, int nBaseY, const CRect& price) {
  const int n = pKey->GetTickCurrentIndex(62);
  m_rangeOddDif.lastCount = std::max(n - 1, -1);
  if (n <= 0 || band.IsRectEmpty()) return;
  // A first pass finds the largest amount, since each bar's length is a share of it. If there is
  // none above zero, nothing is drawn and nothing divided by it.
  int largest = 0;
  for (int i = 0; i < n; i++) {
    const int v = pKey->GetTickField(62, i, 66);
    if (v != kNoValue) largest = std::max(largest, std::abs(v));
  }
  if (largest <= 0) return;
  for (int i = 0; i < n; i++) {
    const int t = pKey->GetTickField(62, i, 47), v = pKey->GetTickField(62, i, 66);
    if (t <= 0 || t > 86400 || v == kNoValue || v == 0) continue;
    const int x = TimeToX(price, t / 60 * 60);
    const int y = CalcDifBarY(v, band.top, band.bottom, largest);
    // Up bars end a pixel above the base line, down bars start a pixel below it.
    if (v > 0)
      pDC->FillSolidRect(x, y, 1, std::max(0, nBaseY - 1 - y), SchemeColor(76));
    else
      pDC->FillSolidRect(x, nBaseY + 1, 1, std::max(0, y - nBaseY), SchemeColor(77));
  }
}

void CTickChartWnd::DrawSecsPrice(CDC* pDC, CStockKey* pKey, const CRect& price) {
  BarCurve c = SecsCurve();
  c.start = m_anDrawStart[2] = BarCurveStart(pDC, c, price, m_rangeSecs, std::max(1, GetModeData()->GetLineWidth()), -1);
  m_rangeSecs.lastCount = c.n - 1;
  DrawBarCurve(pDC, pKey, price, c);
}

void CTickChartWnd::DrawTickPrice(CDC* pDC, CStockKey* pKey, const CRect& price) {
  const int n = GetTickCurrentIndex(pKey, m_nTickListID);
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (n <= 0 || base == kNoValue || !GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear)) return;
  const int width = std::max(1, GetModeData()->GetLineWidth());
  const BOOL bAny = AllowsNonPositivePrice(pKey);
  CPen pen(PS_SOLID, width, SchemeColor(78));
  CDCPenGuard guard(pDC, &pen);
  int left = 0, right = 0;
  ClipColumns(pDC, width, &left, &right);
  CClipStrokes line(pDC, left, right);
  line.Pen(&pen);
  BOOL bFirst = TRUE;
  // The marks are found again at each paint, as they belong to the shown ticks. The position kept
  // is a tick's index and not a time, and CalcMaxMinLabel reads it accordingly.
  m_nHighMark = kNoValue;
  m_nLowMark = 0x7FFFFFFF;
  for (int i = std::max(m_nFirstTickIndex, 0); i < n; i++) {
    const int p = GetTickField(pKey, m_nTickListID, i, 48);
    if (!UsablePrice(p, bAny)) continue;
    const int x = TickIndexToX(price, i);
    // Columns grow with the index, so once one lies past the right edge the later ticks do too.
    if (x >= price.right) break;
    const int y = PriceToY(p, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear);
    if (bFirst)
      line.MoveTo(x, y);
    else
      line.LineTo(x, y);
    bFirst = FALSE;
    if (p > m_nHighMark) {
      m_nHighMark = p;
      m_nHighMarkPos = i;
    }
    if (p < m_nLowMark) {
      m_nLowMark = p;
      m_nLowMarkPos = i;
    }
  }
}

void CTickChartWnd::DrawAverage(CDC* pDC, CStockKey* pKey, const CRect& price) {
  if (HasAvgPriceList()) {
    const int n = GetTickCurrentIndex(pKey, 55);
    // The start is looked up from this list's own entry. An entry at or past the list's end
    // belongs to a longer list and gives a start of 0.
    const int start = m_rangeAvg.index >= n ? 0 : CurveStart(pDC, m_rangeAvg, price, std::max(0, GetModeData()->GetLineWidth() - 1), -1, [&](int i) {
      const int t = GetTickField(pKey, 55, i, 47);
      return UsableTime(t) ? TimeToX(price, t) : kNoValue;
    });
    m_anDrawStart[8] = start;
    m_rangeAvg.lastCount = std::max(n - 1, -1);
    DrawAveragePoints(pDC, pKey, price, n, [&](int i, int* pTime, int* pValue) {
      *pTime = GetTickField(pKey, 55, i, 47);
      *pValue = GetTickField(pKey, 55, i, 77);
    }, FALSE, start);
    return;
  }
  // The old form: the series the chart sums itself, at the minutes' starts,
  // restarted by the minute line's entry (one record per minute, as its list).
  const int n = static_cast<int>(m_vecAvgOld.size());
  const int start = m_rangeMin.index >= n ? 0 : CurveStart(pDC, m_rangeMin, price, 0, 3, [&](int i) {
    const int t = m_vecAvgOld[static_cast<size_t>(i)].time;
    return UsableTime(t) ? TimeToX(price, t / 60 * 60) : kNoValue;
  });
  m_anDrawStart[8] = start;
  DrawAveragePoints(pDC, pKey, price, n, [&](int i, int* pTime, int* pValue) {
    *pTime = m_vecAvgOld[static_cast<size_t>(i)].time;
    *pValue = m_vecAvgOld[static_cast<size_t>(i)].average;
  }, TRUE, start);
}

void CTickChartWnd::DrawAveragePoints(CDC* pDC, CStockKey* pKey, const CRect& price, int n,
                                      const std::function<void(int i, int* pTime, int* pValue)>& fetch,
                                      BOOL bRoundMinute, int nStart) {
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (n <= 0 || base == kNoValue || !GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear)) return;
  const int width = std::max(1, GetModeData()->GetLineWidth() - 1);
  CPen pen(PS_SOLID, width, SchemeColor(485));
  CDCPenGuard guard(pDC, &pen);
  int left = 0, right = 0;
  ClipColumns(pDC, width, &left, &right);
  CClipStrokes line(pDC, left, right);
  line.Pen(&pen);
  // Begins left of the area at the base price, so the first visible piece enters from the edge as
  // the price line does.
  line.MoveTo(price.left - 10, PriceToY(base, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear));
  const BOOL bAny = AllowsNonPositivePrice(pKey);
  int lastX = 0;
  for (int i = std::clamp(nStart, 0, n); i < n; i++) {
    int t = 0, v = 0;
    fetch(i, &t, &v);
    if (!UsableTime(t) || !UsablePrice(v, bAny)) continue;
    if (bRoundMinute) t = t / 60 * 60;
    if (FindSession(m_sessions, t) < 0) continue;
    const int x = TimeToX(price, t), y = PriceToY(v, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear);
    // Points to the left of the last one are passed over, which keeps the line from running
    // backwards when a record is out of order.
    if (x <= 0 || y <= 0 || x < lastX) continue;
    line.LineTo(x, y);
    lastX = x;
  }
}

// Sums price times volume and volume, minute by minute. The volume field is a running total, so a
// minute weighs by its growth: totals of 100 and 150 at prices 1000 and 1200 give (100000 + 60000)
// / 150, cut to 1066. A nFrom above 0 continues from the sums kept.
BOOL CTickChartWnd::CalcMinuteAvgOld(CStockKey* pKey, int nList, int nFrom, int nTo) {
  if (!pKey || pKey->GetIDText() == LoadTickText(60085)) {
    m_vecAvgOld.clear();
    return FALSE;
  }
  if (!GetModeData()) return FALSE;
  const int count = GetTickCurrentIndex(pKey, nList);
  m_vecAvgOld.reserve(static_cast<size_t>(std::max(count, 0)));
  // Starting at 0, or with an empty series, clears the sums too; a continued sum needs the records
  // before it.
  if (nFrom <= 0 || m_vecAvgOld.empty()) {
    m_llAvgSumPV = m_llAvgSumVol = m_llAvgLastVol = 0;
    m_nAvgOldCount = 0;
    m_vecAvgOld.clear();
    nFrom = 0;
  }
  const BOOL bTick = IsTickStyle(), bAny = AllowsNonPositivePrice(pKey);
  for (int b = nFrom; b < nTo && b < count; b++) {
    const int vol = GetTickField(pKey, nList, b, bTick ? 52 : 517), t = GetTickField(pKey, nList, b, 47);
    const int price = GetTickField(pKey, nList, b, bTick ? 48 : 514);
    AvgOldPoint pt{static_cast<int>(kNoValue), t};
    if (vol != 0 && vol != kNoValue && t != 0 && t != kNoValue && UsablePrice(price, bAny)) {
      // After a gap the total is taken as a new start and adds nothing. If the gap stood at 600
      // and the next totals are 700 and 750, only the last 50 are weighed, because the price of
      // the rest is not known.
      if (m_llAvgLastVol < 0) {
        m_llAvgLastVol = vol;
      } else {
        const long long d = static_cast<long long>(vol) - m_llAvgLastVol;
        m_llAvgSumPV += d * price;
        m_llAvgSumVol += d;
        m_llAvgLastVol = vol;
      }
      pt.average = m_llAvgSumVol != 0 ? static_cast<int>(static_cast<double>(m_llAvgSumPV) / m_llAvgSumVol) : 0;
    } else {
      // A record that cannot be used but has a volume opens such a gap with -1. A volume of 0
      // means that nothing has been traded, so the next total counts in full.
      m_llAvgLastVol = vol != 0 ? -1 : 0;
    }
    // The last record may be summed a second time, so it is replaced where it exists and appended
    // otherwise. The series keeps one point for each record, usable or not, as its index is used
    // like that of the minute list.
    if (static_cast<size_t>(b) < m_vecAvgOld.size())
      m_vecAvgOld[static_cast<size_t>(b)] = pt;
    else
      m_vecAvgOld.push_back(pt);
  }
  m_nAvgOldCount = nTo;
  return TRUE;
}

void CTickChartWnd::UpdateAvgOld(CStockKey* pKey, int nFrom) {
  const int n = pKey ? GetTickCurrentIndex(pKey, m_nMinListID) : -1;
  // The chart sums its own average only for the minute styles and when the key offers no list of
  // averages. For a continued sum nFrom is put back by one: with 100 records summed, it goes on at
  // index 99, whose total may have grown.
  if (n < 0 || IsTickStyle() || HasAvgPriceList()) return;
  // Again from the last record summed: minutes that came between two
  // notifications are summed as well.
  if (nFrom > 0) nFrom = std::max(0, std::min(nFrom, m_nAvgOldCount - 1));
  CalcMinuteAvgOld(pKey, m_nMinListID, nFrom, n);
}

int CTickChartWnd::FindAvgOldRecord(CStockKey* pKey, int nMinute, int nHint) {
  const int n = static_cast<int>(m_vecAvgOld.size());
  const BOOL bAny = AllowsNonPositivePrice(pKey);
  // Both ends of the minute count, so for 36000 the records at 36000 and 36060 fit alike. The
  // direction of the search decides between them.
  auto fits = [&](int i) {
    const AvgOldPoint& p = m_vecAvgOld[static_cast<size_t>(i)];
    return UsableTime(p.time) && UsablePrice(p.average, bAny) && nMinute <= p.time && p.time <= nMinute + 60;
  };
  // The hint does not name a record to start from. At or past the end it asks for the search from
  // the newest record, which is quicker near the right edge.
  if (nHint >= n) {
    for (int i = n - 1; i >= 0; i--)
      if (fits(i)) return i;
  } else {
    for (int i = 0; i < n; i++)
      if (fits(i)) return i;
  }
  return -1;
}

void CTickChartWnd::DrawVolume(CDC* pDC, CStockKey* pKey, const Areas& a) {
  if (m_nMaxVolume <= 0 || m_nVolScaleMax <= 0 || a.volume.IsRectEmpty()) return;
  if (m_bTickMode)
    DrawTickVol(pDC, pKey, a);
  else
    DrawMinVol(pDC, pKey, a);
}

void CTickChartWnd::DrawTickVol(CDC* pDC, CStockKey* pKey, const Areas& a) { DrawVolumeBars(pDC, pKey, a, TRUE); }

void CTickChartWnd::DrawMinVol(CDC* pDC, CStockKey* pKey, const Areas& a) { DrawVolumeBars(pDC, pKey, a, FALSE); }

void CTickChartWnd::DrawVolumeBars(CDC* pDC, CStockKey* pKey, const Areas& a, BOOL bTicks) {
  const BOOL bLinear = IsVolumeScaleLinear();
  CPen pen(PS_SOLID, 1, SchemeColor(75));
  CDCPenGuard guard(pDC, &pen);
  const CRect& r = a.volume;
  int left = 0, right = 0;
  ClipColumns(pDC, 1, &left, &right);
  auto bar = [&](int x, int v) {
    if (!UsableVolume(v) || v == 0 || x < r.left || x >= r.right || x < left || x > right) return;
    const int y = VolumeToY(v, r.top, r.bottom, bLinear, m_nVolScaleMax);
    // The pen's end pixel is not drawn by LineTo. With a bottom of 400 and y at 399 the line runs
    // from 399 to 397, so even the smallest volume shows two pixels.
    pDC->MoveTo(x, r.bottom - 1);
    // LineTo stops short of its end: one further so that the bar's own top pixel is drawn.
    pDC->LineTo(x, std::min(y, static_cast<int>(r.bottom - 2)) - 1);
  };
  if (bTicks) {
    const int n = GetTickCurrentIndex(pKey, m_nTickListID);
    for (int i = std::max(m_nFirstTickIndex, 0); i < n; i++)
      bar(TickIndexToX(a.price, i), GetTickField(pKey, m_nTickListID, i, 51));
    return;
  }
  const int n = MinuteListCount(pKey);
  // The bars are placed by the price area's columns and not by their own, so a bar stands under
  // the minute it belongs to.
  const int start = m_rangeVol.index >= n ? 0 : CurveStart(pDC, m_rangeVol, r, 1, 1, [&](int i) {
    const int t = GetTickField(pKey, m_nMinListID, i, 47);
    return UsableTime(t) ? TimeToX(a.price, t / 60 * 60) : kNoValue;
  });
  m_anDrawStart[3] = start;
  m_rangeVol.lastCount = std::max(n - 1, -1);
  for (int i = start; i < n; i++) {
    const int t = GetTickField(pKey, m_nMinListID, i, 47);
    if (!UsableTime(t) || FindSession(m_sessions, t) < 0) continue;
    bar(TimeToX(a.price, t / 60 * 60), GetTickField(pKey, m_nMinListID, i, 515));
  }
}

BOOL CTickChartWnd::CalcMaxMinLabel(CDC* pDC, CStockKey* pKey, const CRect& price, BOOL bHigh, CString* pText,
                                    CRect* pRect) {
  CTickModeData* pData = GetModeData();
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  if (!pDC || !pKey || !pData || !pData->GetShowMaxMinPrice() || !GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear))
    return FALSE;
  const int v = bHigh ? m_nHighMark : m_nLowMark;
  const int pos = bHigh ? m_nHighMarkPos : m_nLowMarkPos;
  if (v == kNoValue || v == 0x7FFFFFFF || pos == kNoValue) return FALSE;
  // The position is a tick index in tick mode and a time of day otherwise, as the matching curve
  // stored it.
  const int x = m_bTickMode ? TickIndexToX(price, pos) : TimeToX(price, pos / 60 * 60);
  const int y = PriceToY(v, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear);
  // The arrow before the price points at the mark; past the right edge the
  // label ends at the mark with the arrow after the price.
  *pText = LoadTickText(39155) + PriceText(pKey, v);
  CSize sz = pDC->GetTextExtent(*pText);
  int left = x;
  if (left + sz.cx > price.right) {
    *pText = PriceText(pKey, v) + LoadTickText(39156);
    sz = pDC->GetTextExtent(*pText);
    left = x - sz.cx;
  }
  // The high's label stands above its mark and the low's below. Both are then kept within the
  // price area, so a mark at the very edge still has a full label.
  int top = bHigh ? y - sz.cy : y;
  if (bHigh) top = std::max<int>(top, price.top);
  else top = std::min<int>(top, price.bottom - sz.cy);
  *pRect = CRect(left, top, left + sz.cx, top + sz.cy);
  return TRUE;
}

void CTickChartWnd::DrawMaxMin(CDC* pDC, CStockKey* pKey, const CRect& price) {
  if (!GetColorScheme() || !GetChartFont(0)) return;
  CDCFontGuard guard(pDC, GetChartFont(0));
  pDC->SetBkMode(TRANSPARENT);
  for (int k = 0; k < 2; k++) {
    const BOOL bHigh = k == 0;
    CString text;
    CRect rc;
    CRect inside;
    // A label that does not fit the price area is left out, its rectangles as they were.
    if (!CalcMaxMinLabel(pDC, pKey, price, bHigh, &text, &rc) || !inside.IntersectRect(&rc, &price) || inside != rc)
      continue;
    pDC->SetTextColor(SchemeColor(bHigh ? 465 : 466));
    if (ClipMeets(pDC, rc, rc.Height())) pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The place of the last paint moves on to the drawn rectangle before the new one is stored.
    // Once two paints agree, both are equal, and MarksMayMove no longer asks for wider strips.
    CRect& now = bHigh ? m_rcHighMark : m_rcLowMark;
    (bHigh ? m_rcHighMarkDrawn : m_rcLowMarkDrawn) = now;
    now = rc;
  }
}

void CTickChartWnd::DrawCdpLines(CDC* pDC, CStockKey* pKey, const CRect& price, const CRect& column) {
  const int base = GetBasePrice(pKey);
  CRect upper, lower;
  BOOL bLinear = TRUE;
  // Cleared before the early return, so a level that is not drawn this time keeps no rectangle
  // from before.
  for (CCdpLabel& l : m_aCdpLabels) l.m_rc.SetRectEmpty();
  if (!GetColorScheme() || !GetPriceAreaRects(pKey, price, &upper, &lower, &bLinear)) return;
  CPen pen(PS_SOLID, 1, SchemeColor(441));
  CDCPenGuard guard(pDC, &pen);
  CDCFontGuard font(pDC, GetChartFont(0));
  const CSize star = pDC->GetTextExtent("*");
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(442));
  for (CCdpLabel& l : m_aCdpLabels) {
    // A level outside the scale gets no line; PriceToY would place it beyond the price area.
    if (l.m_nValue == kNoValue || l.m_nValue > m_nHighPrice || l.m_nValue < m_nLowPrice) continue;
    const int y = PriceToY(l.m_nValue, upper, lower, base, m_nHighPrice, m_nLowPrice, bLinear);
    pDC->MoveTo(price.left, y);
    pDC->LineTo(price.right, y);
    if (column.IsRectEmpty()) continue;
    l.m_rc = CRect(column.left, y - star.cy / 3, column.left + star.cx, y - star.cy / 3 + 2 * star.cy / 3);
    CRect rc = l.m_rc;
    pDC->DrawText("*", 1, &rc, DT_CENTER | DT_SINGLELINE);
  }
}

// ---- what new data touches

BOOL CTickChartWnd::CalcUpdateRect(CDC* pDC, CRect* pRect) {
  pRect->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  CRect rc;
  GetChartClientRect(&rc);
  Areas a;
  if (!pKey || !pData) return FALSE;
  const FirstBarHold hold(this, pKey);
  // Without a layout there is nothing to repaint, which is TRUE with an empty rectangle; FALSE is
  // kept for a chart without key or settings.
  if (!GetLayoutRects(pDC, rc, &a) || a.price.IsRectEmpty()) return TRUE;
  const int lw = std::max(1, pData->GetLineWidth());
  if (m_bTickMode) {
    const int n = GetTickCurrentIndex(pKey, m_nTickListID);
    if (n <= 0) return TRUE;
    const int tN = GetTickField(pKey, m_nTickListID, n - 1, 47);
    // Goes back over the ticks that share the newest trade's time, since several may have arrived
    // with one notification. The strip starts at the first of them.
    int first = n - 1;
    while (first - 1 >= std::max(m_nFirstTickIndex, 0) && GetTickField(pKey, m_nTickListID, first - 1, 47) == tN) first--;
    const int xN = TickIndexToX(a.price, n - 1), x0 = TickIndexToX(a.price, first);
    *pRect = CRect(std::max<int>(a.price.left, x0 - 2), a.price.top, std::min<int>(a.price.right, xN + 2), a.price.bottom);
    // A benchmark whose new ticks meet the strip widens it to their left.
    if (pData->GetShowBenchmark())
      for (const auto& bench : m_arBenchKeys) {
        CRect b, meet;
        if (CalcBenchUpdateRect(pDC, bench.get(), &b) && meet.IntersectRect(&b, pRect))
          pRect->left = std::min(pRect->left, b.left);
      }
    if (CFont* pFont = GetChartFont(0)) {
      CDCFontGuard guard(pDC, pFont);
      const int w = pDC->GetTextExtent("00:00").cx;
      pRect->UnionRect(pRect, CRect(x0 - w / 2, a.time.top, xN + w / 2, a.time.bottom));
    } else {
      pRect->UnionRect(pRect, &a.time);
    }
    AddOddUpdateRects(pDC, pData, pRect);
    return TRUE;
  }
  CRect part;
  if (IsSecsPriceOn()) {
    CalcSecsUpdateRect(pDC, &part);
    pRect->UnionRect(pRect, &part);
  } else {
    int n = 0;
    const auto xAt = MinuteXAt(pKey, m_nMinListID, a.price, &n);
    if (n <= 0) return TRUE;
    // The added width on the right covers the last bar's side stroke: at a line width of 1 it is 5
    // pixels, and the stroke takes 3.
    pRect->UnionRect(pRect, WalkStrip(n, xAt, &m_rangeMin, a.price, lw, lw, 4, 3 * lw + 2));
  }
  if (pData->GetShowAvgLine()) {
    CalcAvgUpdateRect(pDC, &part);
    pRect->UnionRect(pRect, &part);
  }
  AddOddUpdateRects(pDC, pData, pRect);
  return TRUE;
}

void CTickChartWnd::AddOddUpdateRects(CDC* pDC, CTickModeData* pData, CRect* pRect) {
  CRect part;
  if (pData->GetOddPrice() && CalcOddPriceUpdateRect(pDC, &part)) pRect->UnionRect(pRect, &part);
  if (pData->GetOddPriceDif() && CalcOddDifUpdateRect(pDC, &part)) pRect->UnionRect(pRect, &part);
}

BOOL CTickChartWnd::CalcBenchUpdateRect(CDC* pDC, CStockKey* pBench, CRect* pRect) {
  pRect->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  const int k = FindBenchKey(pBench);
  if (!pKey || !pData || !pBench) return FALSE;
  if (k < 0) return TRUE;
  const FirstBarHold hold(this, pKey);
  CRect rc;
  GetChartClientRect(&rc);
  Areas a;
  if (!GetLayoutRects(pDC, rc, &a) || a.price.IsRectEmpty()) return TRUE;
  const int lw = std::max(1, pData->GetLineWidth());
  if (m_bTickMode) {
    // Its newest tick and the one before, placed at the chart's ticks of their times.
    // Ticks before the chart's first shown one lie at the area's left.
    const int nTicks = GetTickCurrentIndex(pKey, m_nTickListID);
    const int first = std::max(m_nFirstTickIndex, 0);
    // A chart without a shown tick has no columns at which a benchmark's ticks could be placed.
    if (nTicks <= first) return TRUE;
    const int firstTime = TickTimeAt(pKey, first);
    int i = pBench->GetTickCurrentIndex(m_nTickListID) - 1;
    auto benchX = [&](int j) {
      const int t = pBench->GetTickField(m_nTickListID, j, 47);
      return UsableTime(t) ? TickIndexToX(a.price, std::max(first, FindFirstTickFrom(pKey, nTicks, t))) : kNoValue;
    };
    auto shown = [&](int j) {
      const int t = pBench->GetTickField(m_nTickListID, j, 47);
      return !UsableTime(t) || t >= firstTime;
    };
    while (i >= 0 && shown(i) && benchX(i) == kNoValue) i--;
    // No benchmark tick can be placed in the shown part, so there is nothing new to repaint.
    if (i < 0 || !shown(i)) return TRUE;
    const int xN = benchX(i);
    int x0 = kNoValue;
    for (int j = i - 1; j >= 0 && shown(j) && x0 == kNoValue; j--) x0 = benchX(j);
    // The strip starts at the column of the tick before, from which the newest stroke comes. If
    // there is none in another column, it starts at the area's left edge.
    const int left = x0 == kNoValue || x0 == xN ? a.price.left : std::max<int>(a.price.left, x0);
    *pRect = CRect(left, a.price.top, std::min<int>(a.price.right, xN + 3 * lw + 2), a.price.bottom);
    return TRUE;
  }
  const int n = pBench->GetTickCurrentIndex(m_nMinListID);
  const auto xAt = [&](int i) {
    const int t = pBench->GetTickField(m_nMinListID, i, 47);
    return UsableTime(t) ? TimeToX(a.price, t / 60 * 60) : kNoValue;
  };
  *pRect = WalkStrip(n, xAt, &BenchRange(static_cast<size_t>(k)), a.price, lw, lw, 4, 3 * lw + 2);
  return TRUE;
}

BOOL CTickChartWnd::CalcIndicatorUpdateRect(CDC* pDC, int nFrom, CRect* pRect) {
  pRect->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData) return FALSE;
  if (!m_bShowIndicator || !m_pIndCalc) return TRUE;
  const FirstBarHold hold(this, pKey);
  CRect rc;
  GetChartClientRect(&rc);
  Areas a;
  // An empty indicator area is a success with nothing to draw, like the hidden indicator above.
  if (!GetLayoutRects(pDC, rc, &a) || a.indicator.IsRectEmpty()) return TRUE;
  const int lw = std::max(1, pData->GetLineWidth());
  if (m_bTickMode) {
    const CTickIndRec* ticks = m_pIndCalc->GetTickRecords(nullptr);
    if (!ticks || nFrom < 0 || nFrom >= m_pIndCalc->GetTickCount()) return TRUE;
    const int x = IndTickX(pKey, a.indicator, ticks[nFrom].nTime);
    if (x == kNoValue) return TRUE;
    *pRect = CRect(a.indicator.left, a.indicator.top, std::min<int>(a.indicator.right, x + 2 * lw), a.indicator.bottom);
    return TRUE;
  }
  const CMinuteIndRec* minutes = m_pIndCalc->GetMinuteRecords(nullptr);
  if (!minutes) return TRUE;
  const auto xAt = [&](int i) { return UsableTime(minutes[i].nTime) ? TimeToX(a.indicator, minutes[i].nTime) : kNoValue; };
  *pRect = WalkStrip(m_pIndCalc->GetMinuteCount(), xAt, &m_rangeInd, a.indicator, lw, lw, 4, 2 * lw);
  return TRUE;
}

CRect CTickChartWnd::WalkStrip(int n, const std::function<int(int)>& xAt, RestartEntry* pEntry, const CRect& area,
                               int nFirstGap, int nGap, int nWanted, int nExtra) {
  int x0 = 0, xN = 0;
  // Goes back from the newest record until enough columns are found, and stores in the entry where
  // the next paint may begin. The strip and the entry thus belong together: a paint of that strip
  // restarts from it.
  if (!WalkBack(n, xAt, nFirstGap, nGap, nWanted, area.left, pEntry, &x0, &xN)) return CRect();
  return CRect(std::max<int>(area.left, x0), area.top, std::min<int>(area.right, xN + nExtra), area.bottom);
}

std::function<int(int)> CTickChartWnd::MinuteXAt(CStockKey* pKey, int nList, const CRect& area, int* pCount) {
  *pCount = nList == m_nMinListID ? MinuteListCount(pKey) : GetTickCurrentIndex(pKey, nList);
  // The area is copied into the function, so it stays valid when the caller's layout is gone.
  // Times are rounded down to the minute as in the drawing, or the strip would miss the bar's
  // column.
  return [this, pKey, nList, area](int i) {
    const int t = GetTickField(pKey, nList, i, 47);
    return UsableTime(t) ? TimeToX(area, t / 60 * 60) : kNoValue;
  };
}

// The strip of one curve: its restart entry and the columns from there (only volume has a tick-mode strip here).
BOOL CTickChartWnd::CalcCurveUpdateRect(CDC* pDC, int nCurve, CRect* pRect) {
  pRect->SetRectEmpty();
  CStockKey* pKey = GetStockKey();
  CTickModeData* pData = GetModeData();
  if (!pKey || !pData) return FALSE;
  const FirstBarHold hold(this, pKey);
  CRect rc;
  GetChartClientRect(&rc);
  Areas a;
  if (!GetLayoutRects(pDC, rc, &a)) return TRUE;
  // Volume needs its mode and area; the other curves need the price area and are not handled in
  // tick mode, where CalcUpdateRect has its own strip. An empty rectangle with TRUE tells the
  // caller that there is nothing to add.
  if (nCurve == 3 ? !m_nVolumeMode || a.volume.IsRectEmpty() : m_bTickMode || a.price.IsRectEmpty()) return TRUE;
  const int lw = std::max(1, pData->GetLineWidth());
  int n = 0;
  std::function<int(int)> xAt;
  switch (nCurve) {
    case 3:
      if (m_bTickMode) {
        const int ticks = GetTickCurrentIndex(pKey, m_nTickListID);
        if (ticks <= 0) return TRUE;
        // Covers the last three shown ticks, but does not go back beyond the first shown one.
        const int x0 = TickIndexToX(a.price, std::max(ticks - 3, std::max(m_nFirstTickIndex, 0)));
        *pRect = CRect(std::max<int>(a.volume.left, x0), a.volume.top, std::min<int>(a.volume.right, TickIndexToX(a.price, ticks - 1) + 2 * lw),
                       a.volume.bottom);
        return TRUE;
      }
      xAt = MinuteXAt(pKey, m_nMinListID, a.price, &n);
      *pRect = WalkStrip(n, xAt, &m_rangeVol, a.volume, lw, lw, 4, 2 * lw);
      break;
    case 2:
      n = std::min(m_nBucketCount, static_cast<int>(m_arBuckets.size()));
      xAt = [&](int k) {
        const CSecsBucket& b = m_arBuckets[static_cast<size_t>(k)];
        return b.time ? TimeToX(a.price, b.time) : kNoValue;
      };
      *pRect = WalkStrip(n, xAt, &m_rangeSecs, a.price, lw, lw, 4, 3 * lw + 2);
      break;
    case 5:
    case 6:
      // Odd-lot curves are drawn only in the minute styles.
      if (IsTickStyle()) break;
      // Curve 5 reads list 60 and curve 6 list 62; each has an entry of its own, because their
      // lists grow independently.
      xAt = MinuteXAt(pKey, nCurve == 5 ? 60 : 62, a.price, &n);
      *pRect = WalkStrip(n, xAt, nCurve == 5 ? &m_rangeOdd : &m_rangeOddDif, a.price, 1, 3, 2, 2);
      break;
    case 8:
      // The key's average list, else the series the chart sums itself (as drawn).
      if (HasAvgPriceList()) {
        n = GetTickCurrentIndex(pKey, 55);
        xAt = [&](int i) {
          const int t = GetTickField(pKey, 55, i, 47);
          return UsableTime(t) ? TimeToX(a.price, t) : kNoValue;
        };
      } else {
        n = static_cast<int>(m_vecAvgOld.size());
        xAt = [&](int i) {
          const auto& r = m_vecAvgOld[static_cast<size_t>(i)];
          return UsableTime(r.time) ? TimeToX(a.price, r.time) : kNoValue;
        };
      }
      *pRect = WalkStrip(n, xAt, &m_rangeAvg, a.price, lw, lw, 4, 3 * lw + 2);
      break;
    default:
      break;
  }
  return TRUE;
}

BOOL CTickChartWnd::CalcSecsUpdateRect(CDC* pDC, CRect* pRect) { return CalcCurveUpdateRect(pDC, 2, pRect); }
BOOL CTickChartWnd::CalcOddPriceUpdateRect(CDC* pDC, CRect* pRect) { return CalcCurveUpdateRect(pDC, 5, pRect); }
BOOL CTickChartWnd::CalcOddDifUpdateRect(CDC* pDC, CRect* pRect) { return CalcCurveUpdateRect(pDC, 6, pRect); }
BOOL CTickChartWnd::CalcAvgUpdateRect(CDC* pDC, CRect* pRect) { return CalcCurveUpdateRect(pDC, 8, pRect); }

BOOL CTickChartWnd::CalcVolumeUpdateRect(CDC* pDC, CRect* pRect) { return CalcCurveUpdateRect(pDC, 3, pRect); }

BOOL CTickChartWnd::MarksMayMove(CStockKey* pKey) {
  // A label the last paint moved, tick mode (its marks come from the shown ticks), or a new record
  // past a mark; otherwise the labels stay and the curves can restart.
  if (m_bTickMode || m_rcHighMark != m_rcHighMarkDrawn || m_rcLowMark != m_rcLowMarkDrawn) return TRUE;
  const int n = MinuteListCount(pKey);
  // Starts at the newest minute known at the last paint and covers those added since. The inner
  // minimum handles a list that has become shorter, and the outer maximum an empty one.
  for (int i = std::max(0, std::min(m_nMarkedMinutes, n - 1)); i < n; i++) {
    const int high = GetTickField(pKey, m_nMinListID, i, 512), low = GetTickField(pKey, m_nMinListID, i, 513);
    if ((high != kNoValue && high > m_nHighMark) || (low != kNoValue && low < m_nLowMark)) return TRUE;
  }
  return FALSE;
}
