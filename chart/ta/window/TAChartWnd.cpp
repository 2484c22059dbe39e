#include "TAChartWnd.h"
#include "ToolMgr.h"

#include <FrequencyUtility.h>
#include <LumoApp.h>
#include <StrUtil.h>
#include <VeltProxy.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "InspectorTool.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "OffscreenDC.h"
#include "SysParam.h"
#include "TickChild.h"
#include "TAChartExport.h"
#include "TAChartStepTimer.h"
#include "TAIndicator.h"
#include "ToolDrawAttr.h"
#include "ToggleInspectorCommand.h"
#include "SpecialChartWnd.h"
#include "StatusBadge.h"
#include "ZephAppBase.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTAChartWnd, CTABaseWnd)

#define WM_TA_PENDING_LOAD (WM_USER + 531)  // the chart's own: a load asked by notices

BEGIN_MESSAGE_MAP(CTAChartWnd, CTABaseWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_KILLFOCUS()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_TA_PENDING_LOAD, OnPendingLoad)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipNeedText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipNeedText)
END_MESSAGE_MAP()

namespace {

constexpr UINT kIdNewsPanel = 9090;
constexpr int kMinPaneHeight = 12;  // a dragged pane keeps more than a line of the axis font
// Bars asked at a load: ten years of days; minute charts a few days.
constexpr int kLoadBars = 4000;
constexpr int kLoadMinuteBars = 1200;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

using CStepTimer = CTAChartStepTimer;

// The model's two instant passes of a tick, each over 5 ms (timed only while the performance clock is on).
void LogInstantPasses(CStockKey* pKey, const CTAObj& obj) {
  static const char* const kText[2] = {"[%s]TAChartWnd CalcMainChartTAInstant over elapse([%d]millisecs)!",
                                       "[%s]TAChartWnd CalcSubChartTAInstant over elapse([%d]millisecs)!"};
  for (int pass = 0; pass < 2; pass++) {
    const int ms = obj.GetInstantPassMs(pass);
    if (ms <= 5) continue;
    CString id;
    if (pKey) pKey->GetID(id);
    Log()(64).Write(kText[pass], static_cast<LPCSTR>(id), ms);
  }
}

// One surface for every chart window: they paint one at a time on the main thread.
COffscreenDC& SharedSurface() {
  static COffscreenDC surface;
  return surface;
}

}  // namespace

int RegisterChartWindowClasses() {
  // Naming the classes links their objects (and their run-time class entries) in.
  int n = 0;
  for (CRuntimeClass* p : {RUNTIME_CLASS(CTAChartWnd), RUNTIME_CLASS(COXChartWnd), RUNTIME_CLASS(CDuelChartWnd),
                           RUNTIME_CLASS(CTLBChartWnd)})
    n += CRuntimeClass::FromName(p->m_lpszClassName) == p;
  return n;
}

void CTAChartWnd::ApplySettings() {
  CTABaseWnd::ApplySettings();
  if (m_hWnd) EnableToolTips(TRUE);
  SubscribeTAData(true);
  LoadData();
}

void CTAChartWnd::OnDestroy() {
  RemoveSymbolAlertIcon();
  SubscribeTAData(false);  // the key outlives a replaced window
  SubscribeHistData(GetStockKey(), 0);
  CTABaseWnd::OnDestroy();
}

void CTAChartWnd::SubscribeTAData(bool bAdd) {
  CStockKey* pKey = GetStockKey();
  CKChartModeData* pData = GetModeData();
  if (!pKey || !pData) return;
  const CString id = pKey->GetIDText();
  if (bAdd) {
    // Once per key: a key of another symbol (the old one may be gone) starts afresh.
    if (m_bTASubscribed && id == m_strTASymbol) return;
    m_taSubs.clear();
    m_bTASubscribed = CTAObj::AddTADataTypes(pKey, pData, GetEffectiveFreq(pKey, pData), &m_taSubs) != FALSE;
    m_strTASymbol = id;
  } else if (m_bTASubscribed && id == m_strTASymbol) {
    // Exactly what was subscribed: the settings may have changed since.
    for (const CTAObj::TADataSub& sub : m_taSubs) pKey->RemoveTADataType(sub.nKind, sub.nFreq, sub.strText);
    m_taSubs.clear();
    m_bTASubscribed = false;
  }
}

void CTAChartWnd::SubscribeHistData(CStockKey* pKey, int nFreq) {
  const CString id = pKey ? pKey->GetIDText() : "";
  if (pKey && id == m_strHistSymbol && nFreq == m_nHistSubFreq) return;
  // Another symbol's key may be gone with its subscription: only the same key drops one.
  if (pKey && m_nHistSubFreq && id == m_strHistSymbol) pKey->RemoveHistDataType(m_nHistSubFreq);
  m_nHistSubFreq = pKey && nFreq && pKey->AddHistDataType(nFreq) ? nFreq : 0;
  m_strHistSymbol = id;
}

void CTAChartWnd::LoadData() {
  m_bLoadPending = false;
  CKChartModeData* pData = GetModeData();
  CStockKey* pKey = GetStockKey();
  m_obj.SetColorScheme(GetColorScheme(this));
  m_obj.CreateIndicators(pKey, pData, pData ? pData->GetFreq() : 8);
  const int nFreq = GetEffectiveFreq(pKey, pData);
  const int nCount = CFrequencyUtility::IsMin(nFreq) || CFrequencyUtility::IsTick(nFreq) ? kLoadMinuteBars : kLoadBars;
  // The same bars read again keep a view scrolled back where it was: the
  // window's slots count from the oldest bar that exists, the held bars from
  // the block's start (where new ones join at the end).
  const CString id = pKey ? pKey->GetIDText() : "";
  const bool keep = m_hWnd && pKey && m_obj.GetDataCount() > 0 && id == m_strLoadedSymbol &&
                    nFreq == m_nLoadedFreq && !IsViewAtEnd();
  const bool fixed = m_obj.IsFixedWindow();
  const int oldFirst = m_nFirstBar, oldLast = m_obj.GetLast();
  SubscribeHistData(pKey, nFreq);
  ResetScrollRange();
  if (!pKey || !m_obj.LoadData(pKey, nFreq, nCount)) m_obj.Clear();
  m_bNewLoad = true;
  m_strLoadedSymbol = id;
  m_nLoadedFreq = pKey ? nFreq : 0;
  // A load is a symbol, frequency or settings change: never once per tick.
  if (pKey)
    Log()(64).Write("CTAChartWnd::LoadData - %s frequency %d: %d bars", pKey->GetIDText(), m_obj.GetFreq(),
                    m_obj.GetDataCount());
  SyncToolData(1);
  if (m_hWnd) {
    Relayout(false);
    if (keep && m_obj.GetDataCount() > 0) {
      const int back = fixed && m_obj.IsFixedWindow() ? m_nFirstBar - oldFirst : m_obj.GetDataCount() - 1 - oldLast;
      if (back > 0) ScrollBars(-back);
    }
    UpdateNewsSource(false);
    Invalidate(FALSE);
    // The pane lays out again after every load.
    if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_USER + 524);
  }
}

void CTAChartWnd::RequestLoad() {
  if (!m_hWnd) {
    LoadData();
    return;
  }
  if (m_bLoadPending) return;
  m_bLoadPending = true;
  PostMessage(WM_TA_PENDING_LOAD);
}

LRESULT CTAChartWnd::OnPendingLoad(WPARAM, LPARAM) {
  // A load since the ask has served it.
  if (m_bLoadPending) LoadData();
  return 0;
}

void CTAChartWnd::OnSymbolChanged() {
  SubscribeTAData(true);
  LoadData();
  UpdateNewsSource(true);  // another symbol's news even on the same day
}

void CTAChartWnd::Refresh() {
  LoadData();
  if (IsNewsSlotShown() && m_wndNewsPanel.m_hWnd) {
    m_wndNewsPanel.RequestUpdate();
    UpdateNewsSource(true);
  }
}

void CTAChartWnd::OnModeDataChanged(CKChartModeData* pOld, CKChartModeData* pNew, int) {
  CKChartModeData* pData = GetModeData();
  if (!pData || !GetParent()) return;
  CStockKey* pKey = GetStockKey();
  // What was before: the pane's copy of its settings from before the change.
  CKChartModeData* pBefore = pOld ? pOld : pData;
  CString before, after;
  pBefore->GetActiveSymbol(before);
  const int nFreqBefore = GetEffectiveFreq(pKey, pBefore);
  SubscribeTAData(false);
  if (pNew && pNew != pData) *pData = *pNew;
  SubscribeTAData(true);
  pData->GetActiveSymbol(after);
  const int nFreqAfter = GetEffectiveFreq(pKey, pData);
  const int f = pData->GetFreq();
  const bool bMainShown = pData->GetMainChartType(f) != 5;
  int panes = 1;
  for (int i = 0; i < CKChartModeData::kSubCharts; i++)
    if (const CSubChartSetting* pSub = pData->GetSubChartSetting(f, i)) panes += pSub->IsShown() ? 1 : 0;
  if (panes == GetPaneCount() && bMainShown == m_bLayoutMainShown) {
    // The same panes as laid out keep the heights the user gave them.
    if (!IsPaneMaximized()) StorePaneHeights();
  } else {
    // Another set of panes starts from the default heights (the old shares go).
    if (bMainShown) pData->GetMainChartSetting(f)->SetY(10);
    pData->SetMainChartYRatio(f, 0.0);
    for (int i = 0; i < CKChartModeData::kSubCharts; i++) {
      pData->SetSubChartYRatio(f, i, 0.0);
      if (CSubChartSetting* pSub = pData->GetSubChartSetting(f, i); pSub && pSub->IsShown()) pSub->SetY(5);
    }
  }
  if (before != after)
    OnSymbolChanged();
  else if (nFreqBefore != nFreqAfter)
    OnFreqChanged();
  else
    LoadData();
  // The active pane within the panes now shown; with no main chart the first sub chart.
  int active = panes > 0 ? pData->GetActivePane() % panes : 0;
  if (active < 0) active = 0;
  if (active == 0 && !bMainShown) active = 1;
  pData->SetActivePane(active);
  ResetCursor();
  if (m_hWnd) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

void CTAChartWnd::StorePaneHeights() {
  CKChartModeData* pData = GetModeData();
  if (!pData) return;
  const int f = pData->GetFreq();
  if (!m_rcPane[0].IsRectEmpty()) pData->GetMainChartSetting(f)->SetY(m_rcPane[0].Height());
  const std::vector<CSubChartSetting*> subs = ShownSubSettings();
  for (size_t s = 0; s < subs.size() && s + 1 < size_t(CTAObj::kPanes); s++)
    if (!m_rcPane[s + 1].IsRectEmpty()) subs[s]->SetY(m_rcPane[s + 1].Height());
  if (!m_rcNewsPanel.IsRectEmpty())
    pData->GetSubChartSetting(f, CKChartModeData::kSubCharts - 1)->SetY(m_rcNewsPanel.Height());
  if (!IsPaneMaximized()) StorePaneRatios(pData, m_rcPane, CTAObj::kPanes);
}

void CTAChartWnd::OnQuoteNotify(int nKind, const void* pRecord, int nAccepted) {
  const bool news = IsNewsSlotShown() && m_wndNewsPanel.m_hWnd;
  if (news) m_wndNewsPanel.OnChartNotify(nKind, pRecord);
  switch (nKind) {
    case 9:
      // An indicator kind's data changed: its code at 20, its key text at 32.
      if (nAccepted && pRecord) {
        const auto* rec = static_cast<const unsigned char*>(pRecord);
        uint16_t code = 0;
        std::memcpy(&code, rec + 20, sizeof code);
        char text[kVeltNotifySize - 32 + 1] = {};
        std::memcpy(text, rec + 32, sizeof text - 1);
        if (m_obj.ReloadRecordsOfKind(GetStockKey(), code, text) > 0 && m_hWnd) Invalidate(TRUE);
      }
      break;
    case 12:
    case 16:
    case 17:
      // The record's text carries the news day after its provider code.
      if (pRecord) {
        const char* text = static_cast<const char*>(pRecord);
        char day[10] = {};
        std::memcpy(day, text + 5, 9);
        if (const long d = std::atol(day); d > 0) m_nNewsDateFloor = static_cast<int>(d);
        if (news) UpdateNewsSource(false);
      }
      break;
    case 1:
    case 2:
    case 10:
      // Resets and history changes reload; a hidden chart waits to be shown.
      if (nKind == 10 && !nAccepted) break;
      if (m_hWnd && IsWindowVisible())
        RequestLoad();
      else
        m_bResetPending = true;
      break;
    case 3:
      if (nAccepted) InvalidateTitle();
      break;
    case 4:
    case 5:
      if (IsChartNotify(nKind, pRecord)) DoUpdateTick();
      break;
    case 6:
      // The tick list changed under the bars: read again (the load keeps the view on its bars).
      if (IsChartNotify(nKind, pRecord)) LoadData();
      break;
    default:
      break;
  }
}

int CTAChartWnd::GetSymbolNotifyCode(CStockKey* pKey) {
  if (!pKey) return -1;
  const int type = pKey->GetSymbolType();
  return type == 2 || type == 4 || type == 6 || type == 9 ? 2 : -1;
}

BOOL CTAChartWnd::IsChartNotify(int nKind, const void* pRecord) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !pRecord || !GetModeData()) return FALSE;
  const auto* rec = static_cast<const unsigned char*>(pRecord);
  char symbol[21] = {};
  std::memcpy(symbol, rec, 20);
  CString id, readId;
  pKey->GetID(id);
  pKey->GetReadID(readId);
  if (id != symbol && readId != symbol) return FALSE;
  const int main = CFrequencyUtility::IsMin(GetEffectiveFreq(pKey, GetModeData())) ? 51 : 1;
  const int extra = GetSymbolNotifyCode(pKey);
  uint16_t code = 0;
  if (nKind == 6) {
    std::memcpy(&code, rec + 20, sizeof code);
    return code == main;
  }
  int32_t count = 0;
  std::memcpy(&count, rec + 20, sizeof count);
  if (count == 0) return TRUE;
  // The codes follow from byte 24 to the record's end.
  count = std::min<int32_t>(count, (kVeltNotifySize - 24) / 2);
  // A minute chart's bars are built from the trades (list 1) too: the feed posts no minute series.
  for (int i = 0; i < count; i++) {
    std::memcpy(&code, rec + 24 + 2 * i, sizeof code);
    if (code == main || code == extra || code == 1) return TRUE;
  }
  return FALSE;
}

void CTAChartWnd::OnServerNotify(int nCode) {
  // A data server came back: what it serves may have changed under the chart.
  if (nCode == 1) RequestLoad();
}

BOOL CTAChartWnd::IsDataCurrent(CStockKey* pKey) {
  if (!pKey) return TRUE;
  if (m_obj.GetDataCount() == 0) {
    LoadData();
    return m_obj.GetDataCount() > 0;
  }
  // Only a view of the newest bar shows today's values of the series.
  if (IsViewAtEnd() && !m_obj.UpdateTAInstant(pKey)) return FALSE;
  return TRUE;
}

int CTAChartWnd::GetPageSplitState() const {
  CKChartPaneWnd* pPane = GetPaneWnd();
  return pPane ? pPane->GetSplitState() : 0;
}

int CTAChartWnd::VisibleBarsFor(int nPlotWidth) const {
  return nPlotWidth > 0 ? CalcVisibleBars(nPlotWidth + 2, CTAObj::GetBarWidth(m_obj.GetZoom()) + 2) : 200;
}

bool CTAChartWnd::FollowNewBars() {
  const int count = m_obj.GetExistingBarCount();
  m_nScrollRange = m_nVisibleBars < count + m_nRightMargin ? count + m_nRightMargin : m_nVisibleBars;
  if (!m_obj.HoldsNewestBar() || count - 1 <= m_nLastBar) return false;
  // New bars past the right edge: a tick or minute view jumps to the end with its
  // margin again (the block opened it), others move by the new bars.
  const int f = m_obj.GetFreq();
  const bool intraday = CFrequencyUtility::IsTick(f) || CFrequencyUtility::IsMin(f);
  const int k = (intraday ? m_nScrollRange : count) - 1 - m_nLastBar;
  SetFirstBar(m_nFirstBar + k);
  SetLastBar(m_nLastBar + k);
  return true;
}

void CTAChartWnd::DoUpdateTick() {
  CStockKey* pKey = GetStockKey();
  CKChartModeData* pData = GetModeData();
  if (!pKey || !pData) return;
  // A chart without bars loads them instead.
  if (m_obj.GetDataCount() == 0) {
    IsDataCurrent(pKey);
    return;
  }
  CTAChartStepTimer timer(pKey);
  const bool fixed = m_obj.IsFixedWindow() && m_nScrollRange > 0;
  const int plotWidth = m_rcPane[0].IsRectEmpty() ? 0 : CTAObj::GetPlotRect(m_rcPane[0], 0).Width();
  // A width the layout missed is laid out first; a view that shrank to
  // fewer bars than fit keeps its count.
  if (m_hWnd && fixed) {
    const int v = VisibleBarsFor(plotWidth);
    if (v != m_nVisibleBars && !(m_nVisibleBars == m_nScrollRange && v > m_nVisibleBars)) {
      CRect rc;
      GetClientRect(&rc);
      SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    }
  }
  const int f = GetEffectiveFreq(pKey, pData);
  const int oldLast = m_nLastBar;
  const CRect& rcMain = m_rcPane[0];
  const CRect markers(rcMain.left, rcMain.bottom - 9, rcMain.right, rcMain.bottom);
  // Today's instant bars.
  const int before = m_obj.GetExistingBarCount();
  const int nNew = m_obj.BeginLive(pKey);
  timer.Check(5, "[%s]TAChartWnd DoUpdateTick(m_pTAObj->InstantDataUpdate) over elapse([%d]millisecs)!");
  if (nNew < 0) return;
  const bool intraday = CFrequencyUtility::IsTick(f) || CFrequencyUtility::IsMin(f);
  // A tick or minute view that had shrunk to its bars grows with the new ones
  // and shows them all; the merge re-forms the block to it.
  const int count = intraday && nNew > 0 ? before + nNew : before;
  const int fit = VisibleBarsFor(plotWidth);
  bool grown = false;
  if (fixed && intraday && nNew > 0 && fit != m_nVisibleBars) {
    PlaceAtEnd(fit, count);
    grown = true;
  }
  int used = 0, warmup = 0;
  CalcLoadWindow(m_nVisibleBars, m_nFirstBar, m_nLastBar, m_obj.GetMaxIndicatorPeriod(), count, &used, &warmup);
  timer.Restart();
  // A window the layout has not made yet asks nothing of the block.
  const auto bars = m_obj.GetBarDataPtr();
  const int window = fixed || !bars ? m_nVisibleBars : bars->GetWindowSize();
  const BOOL merged = m_obj.MergeLive(pKey, nNew, window, used, warmup);
  timer.Check(5, "[%s]TAChartWnd DoUpdateTick(m_pTAObj->UpdateDataByInstant) over elapse([%d]millisecs)!");
  if (!merged) {
    if (grown) Relayout(false);  // the view moved for bars that did not come
    return;
  }
  // Lines anchored at every n-th bar count from the oldest bar that exists.
  if (grown) m_obj.SetBarOrigin(m_nFirstBar - warmup);
  if (!m_obj.CalcLive(pKey)) return;
  const int n = std::max(0, m_obj.GetExistingBarCount() - before);
  bool reset = false;
  if (fixed && n > 0) {
    // Tick and minute bars that overran the empty slots right of the view
    // bring the margin back: the next passes are full ones until new bars fit again.
    if (grown) {
      m_bInstantCalc = false;
    } else if (intraday) {
      reset = m_obj.GetExistingBarCount() - 1 > m_nLastBar;
      m_bInstantCalc = !reset;
    }
    if (!grown && fit != m_nVisibleBars)
      LoadWindow(plotWidth, false);  // the view had shrunk to the bars: it grows with them
    else
      FollowNewBars();
  } else if (n > 0) {
    Relayout(false);  // no bar window yet: the new bars may make one
  }
  // The indicator passes ran inside the model's update, each timed by the model.
  timer.Restart();
  const int passMs = std::max(0, m_obj.GetInstantPassMs(0)) + std::max(0, m_obj.GetInstantPassMs(1));
  if (m_bInstantCalc) {
    LogInstantPasses(pKey, m_obj);
    if (passMs > 5 && timer.IsOn()) {
      CString text;
      text.Format("[%%s]TAChartWnd DoUpdateTick(CalcCurrentTAInstant) Begin(%d) End(%d) Count(%d) over elapse([%%d]millisecs)!",
                  m_nFirstBar, m_nLastBar, n);
      timer.Write(text, passMs);
    }
  }
  CRect titles[CTAObj::kPanes];
  std::copy(std::begin(m_rcPaneTitle), std::end(m_rcPaneTitle), titles);
  int changed = 0;
  if (!CalcKChartInfo(reset ? 1 : 0, &changed)) return;
  timer.Check(2, "[%s]TAChartWnd DoUpdateTick(CalcKChartInfo) over elapse([%d]millisecs)!");
  CalcTimeAxisInfo(m_rcChart, FALSE);
  if (m_hWnd) {
    if (GetPageSplitState()) {
      // The split window is being dragged: the page repaints it afterwards.
    } else if (changed || n > 0) {
      Invalidate(FALSE);  // new scales: every label moves
    } else {
      InvalidatePartial(titles, markers);
      timer.Note("[%s]TAChartWnd DoUpdateTick InvaliateLastKRect(L:%d, R:%d)", m_rcLastBar.left, m_rcLastBar.right);
    }
    if (n > 0) Invalidate(FALSE);
  }
  UpdateScrollBar();
  timer.Restart();
  m_obj.CalcLastKRect(rcMain, m_obj.GetFirst(), m_obj.GetLast(), m_nReserveWidth, &m_rcLastBar);
  timer.Check(2, "[%s]TAChartWnd DoUpdateTick(CalcLastKRect) over elapse([%d]millisecs)!");
  // The inspector stays on the newest bar.
  if (!GetPageSplitState()) {
    FeedInspector();
    FollowNewestBar();
    timer.Check(2, "[%s]TAChartWnd DoUpdateTick(UpdateToolInfo) over elapse([%d]millisecs)!");
  }
  // A line the mouse draws or moves was placed on bars that moved.
  if (m_nLastBar != oldLast && IsToolTracking() && m_hWnd) {
    CancelToolMode();
    EndPick(false);
    Invalidate(FALSE);
  }
  if (pData->GetShowHighLowPrice() && m_hWnd) InvalidateRect(&m_rcPane[0], FALSE);
  timer.CheckSinceRestart(2, "[%s]TAChartWnd DoUpdateTick End over elapse([%d]millisecs)!");
}

BOOL CTAChartWnd::CalcKChartInfo(BOOL bReset) {
  // A scroll, zoom, resize or load shows other bars: their range starts afresh.
  // A fixed block keeps its indexes when it moves: the window's slots name the bars shown.
  const int first = m_obj.IsFixedWindow() ? m_nFirstBar : m_obj.GetFirst();
  const int last = m_obj.IsFixedWindow() ? m_nLastBar : m_obj.GetLast();
  if (first != m_nRangeFirst || last != m_nRangeLast || m_rcPane[0] != m_rcRangeMain) bReset = TRUE;
  m_nRangeFirst = first;
  m_nRangeLast = last;
  m_rcRangeMain = m_rcPane[0];
  int changed = 0;
  CStepTimer timer(GetStockKey());
  CalcMainChartLabelHighLow(GetStockKey(), m_rcPane[0], &changed, bReset, &m_obj);
  timer.Check(2, "[%s]TAChartWnd CalcKChartInfo(CalcMainChartLabelHighLow) over elapse([%d]millisecs)!");
  CalcSubCharLabeltHighLow(&changed);
  timer.Check(2, "[%s]TAChartWnd CalcKChartInfo(CalcSubCharLabeltHighLow) over elapse([%d]millisecs)!");
  return changed != 0;
}

void CTAChartWnd::CalcMainChartLabelHighLow(CStockKey* pKey, CRect rcMain, int* pChanged, int nReset, CTAObj* pObj) {
  if (!pObj) return;
  double max = -1e8, min = 1e8;
  CRect plot;
  double top = 0, bottom = 0;
  int fontH = 12;
  BOOL ok = FALSE;
  if (pKey && GetModeData()) {
    // The range maps onto the plot the bars are drawn in (below the overlays' titles).
    CFont* pFont = m_hWnd ? GetChartFont() : nullptr;
    if (pFont) {
      CClientDC dc(this);
      CFont* pOld = dc.SelectObject(pFont);
      fontH = dc.GetTextExtent("9", 1).cy;
      pObj->CalcMainScale(&dc, rcMain, pFont, &plot, &top, &bottom);
      dc.SelectObject(pOld);
    } else {
      pObj->CalcMainScale(nullptr, rcMain, nullptr, &plot, &top, &bottom);
    }
    CKChartModeData* pData = GetModeData();
    ok = !plot.IsRectEmpty() && pObj->CalcMainValueRange(pKey, fontH, plot, pObj->GetLast(), &max, &min, nReset,
                                                         pData->GetShowHighLowPrice(), pObj->IsLogScale());
  }
  if (!ok) {
    pObj->DropKeptRange();
    max = min = 0;
  }
  if (pChanged && (max != m_dPaneMax[0] || min != m_dPaneMin[0])) *pChanged = 1;
  m_dPaneMax[0] = max;
  m_dPaneMin[0] = min;
}

void CTAChartWnd::CalcSubCharLabeltHighLow(int* pChanged) {
  if (!GetModeData() || !GetStockKey()) return;
  const int k = std::min(m_obj.GetSubChartCount(), CTAObj::kPanes - 1);
  CFont* pFont = m_hWnd ? GetChartFont() : nullptr;
  for (int i = 1; i <= k; i++) {
    double max = -1e9, min = 1e9;
    int kind = 0;
    const CRect rc = i <= GetSubPaneCount() ? m_rcPane[i] : CRect();
    m_obj.CalcSubValueRange(GetStockKey(), GetModeData(), i, rc, GetStockKey()->GetDecimalPt(), &max, &min, &kind,
                            pFont);
    if (pChanged && (max != m_dPaneMax[i] || min != m_dPaneMin[i] || kind != m_nPaneLabelKind[i])) *pChanged = 1;
    m_dPaneMax[i] = max;
    m_dPaneMin[i] = min;
    m_nPaneLabelKind[i] = kind;
  }
}

void CTAChartWnd::CalcTimeAxisInfo(CRect rcChart, BOOL bChooseLevel) {
  CKChartModeData* pData = GetModeData();
  if (!pData || !m_hWnd) return;
  CClientDC dc(this);
  m_obj.CalcTimeAxisLabels(&dc, GetStockKey(), pData, rcChart, m_rcTimeAxis, 0, bChooseLevel, GetChartFont());
}

void CTAChartWnd::CalcTATitleRect() {
  CStockKey* pKey = GetStockKey();
  CKChartModeData* pData = GetModeData();
  CFont* pFont = m_hWnd ? GetChartFont() : nullptr;
  if (!pKey || !pData || !pFont) return;
  CClientDC dc(this);
  const int decimals = pKey->GetDecimalPt(), type = pKey->GetSymbolType();
  m_rcPaneTitle[0].SetRectEmpty();
  CStepTimer timer(pKey);
  m_obj.CalcMainTitleRect(&dc, pKey, pData, m_rcPane[0], decimals, type, &m_rcPaneTitle[0], pFont);
  timer.Check(2, "[%s]TAChartWnd CalcTATitleRect(CalcMainChartTATitle) over elapse([%d]millisecs)!");
  // The news panel is no indicator pane: it takes no title.
  const int subs = std::min(GetSubPaneCount(), CTAObj::kPanes - 1);
  for (int i = 1; i < CTAObj::kPanes; i++) {
    m_rcPaneTitle[i].SetRectEmpty();
    if (i <= subs)
      m_obj.CalcSubChartTATitleRect(&dc, pKey, pData, m_rcPane[i], i, decimals, type, &m_rcPaneTitle[i],
                                    pFont, pFont);
  }
  timer.Check(2, "[%s]TAChartWnd CalcTATitleRect(CalcSubChartTATitle) over elapse([%d]millisecs)!");
}

void CTAChartWnd::InvalidatePartial(const CRect* pTitlesBefore, const CRect& rcMarkers) {
  // The newest bar's strip down through the panes to the time axis: where
  // the last paint drew it and where it stands now.
  CRect now;
  m_obj.CalcLastKRect(m_rcPane[0], m_obj.GetFirst(), m_obj.GetLast(), m_nReserveWidth, &now);
  CRect strip(now.left, m_rcChart.top, now.right, m_rcTimeAxis.bottom);
  if (!m_rcLastBar.IsRectEmpty())
    strip.UnionRect(&strip, CRect(m_rcLastBar.left, m_rcChart.top, m_rcLastBar.right, m_rcTimeAxis.bottom));
  // Each pane's title row across the client, as laid out before and now (a
  // shorter value leaves text to clear).
  CRect client;
  GetClientRect(&client);
  for (int i = 0; i < GetPaneCount() && i < CTAObj::kPanes; i++) {
    CRect title;
    title.UnionRect(pTitlesBefore[i], m_rcPaneTitle[i]);
    if (title.IsRectEmpty()) continue;
    title.left = client.left;
    title.right = client.right;
    InvalidateRect(&title, FALSE);
  }
  InvalidateTitle();
  if (m_obj.IsDeductionMarksShown() && !rcMarkers.IsRectEmpty()) InvalidateRect(&rcMarkers, FALSE);
  if (!strip.IsRectEmpty()) InvalidateRect(&strip, FALSE);
}

void CTAChartWnd::OnPaneShown(bool bShown) {
  if (bShown && m_bResetPending) {
    m_bResetPending = false;
    ApplySettings();
  }
}

void CTAChartWnd::InvalidateTitle() {
  if (m_hWnd && !m_rcQuote.IsRectEmpty()) InvalidateRect(&m_rcQuote, FALSE);
}

void CTAChartWnd::ScrollBars(int nCount) {
  if (m_obj.IsFixedWindow() && m_nScrollRange > 0) {
    const int v = std::max(1, m_nVisibleBars);
    const int first = std::clamp(m_nFirstBar + nCount, 0, std::max(0, m_nScrollRange - v));
    const int shift = first - m_nFirstBar;
    if (shift != 0) {
      const int oldBase = m_obj.GetFirst();
      SetFirstBar(first);
      SetLastBar(first + v - 1);
      ReloadWindow(shift);
      const int moved = m_obj.GetFirst() - shift - oldBase;
      SyncToolData(1);
      // The inspector's bar moved in the block with the others: it stays on its bar.
      if (auto* pTool = dynamic_cast<CInspectorTool*>(InspectorHere()); pTool && moved) {
        const CChartPoint pt = pTool->GetPoint();
        SetInspectValue(1, FALSE, pt.dValue, pt.nDate, pt.nTickIndex + moved);
      }
    }
    m_nHoverBar = -1;
    UpdateScrollBar();
    FeedInspector();
    UpdateNewsSource(false);
    if (m_hWnd) Invalidate(FALSE);
    return;
  }
  // A step back past the first held bar (not a jump to it) reads older bars
  // first, a window more than the step needs.
  const int window = std::max(1, m_obj.GetWindowSize());
  const int used = std::max(0, std::min(window, m_obj.GetDataCount() - m_obj.GetFirst()));
  int added = 0;
  if (nCount < 0)
    m_obj.ScrollBack(GetStockKey(), window, used, 0, -nCount, &added);
  else
    m_obj.ScrollForward(GetStockKey(), window, used, 0, nCount);
  if (added > 0) {
    Log()(64).Write("CTAChartWnd::ScrollBars - %d older bars", added);
    SyncToolData(1);  // the figures' bars moved up
    // So did the inspector's: it stays on its bar.
    if (auto* pTool = dynamic_cast<CInspectorTool*>(InspectorHere()); pTool && HasInspectValue()) {
      const CChartPoint pt = pTool->GetPoint();
      SetInspectValue(1, FALSE, pt.dValue, pt.nDate, pt.nTickIndex + added);
    }
  }
  m_nHoverBar = -1;  // the cursor's bar moved under it; the next move finds it again
  UpdateScrollBar();
  FeedInspector();
  UpdateNewsSource(false);
  if (m_hWnd) Invalidate(FALSE);
}

void CTAChartWnd::HandleHScroll(UINT nCode, UINT nPos, CScrollBar*) {
  const int page = std::max(1, m_obj.GetWindowSize());
  switch (nCode) {
    case SB_LINELEFT: ScrollBars(-1); break;
    case SB_LINERIGHT: ScrollBars(1); break;
    case SB_PAGELEFT: ScrollBars(-page); break;
    case SB_PAGERIGHT: ScrollBars(page); break;
    case SB_LEFT: ScrollBars(-ScrollCount()); break;
    case SB_RIGHT: ScrollBars(ScrollCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollBars(static_cast<int>(nPos) - ScrollPos()); break;
    default: break;
  }
}

int CTAChartWnd::HandleZoomCommand(UINT nID) {
  CKChartModeData* pData = GetModeData();
  if (!pData || !GetStockKey() || nID < 8552 || nID > 8554) return 0;
  int changed = 0;
  if (nID == 8552) {
    // More bars: nothing while every bar already fits.
    if (m_obj.GetWindowSize() < ScrollCount()) changed = pData->ZoomOut();
  } else if (nID == 8553) {
    // Fewer, wider bars, as far as the bars still fill the plot.
    const int width = CTAObj::GetPlotRect(m_rcPane[0], 0).Width();
    while (pData->ZoomIn()) {
      changed = 1;
      if (width / (pData->GetBarWidth() + 2) <= ScrollCount()) break;
    }
  } else {
    pData->ResetZoom();
    if (m_obj.IsFixedWindow())
      ScrollBars(m_nScrollRange);  // the block moves to the newest bars
    else
      m_obj.ScrollBars(m_obj.GetDataCount());
    changed = 1;
  }
  if (!changed) return 0;
  if (m_hWnd) {
    Relayout(false);
    ResetCursor();
    Invalidate(FALSE);
  }
  return 1;
}

bool CTAChartWnd::HandleKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) {
  // The selection tool: Delete (not a typed full stop, which shares its code)
  // removes the picked figure; a key mid-drag ends the drag (Escape puts it back).
  if (HandleSelectionKey(nKey, nRepeat, nFlags)) return true;
  if (nKey == VK_ESCAPE && ToolTracks()) {
    CancelToolMode();
    return true;
  }
  // With the news slot active its list takes Enter and the arrows up and down.
  if (IsNewsSlotShown() && m_wndNewsPanel.m_hWnd && ::GetKeyState(VK_CONTROL) >= 0) {
    CKChartModeData* pData = GetModeData();
    if (pData && pData->GetActivePane() == GetPaneCount() - 1 &&
        (nKey == VK_RETURN || nKey == VK_UP || nKey == VK_DOWN) && m_wndNewsPanel.OnKey(nKey))
      return true;
  }
  // The commands run with the hosting pane, which hands them back to this chart.
  CKChartPaneWnd* pPane = GetPaneWnd();
  const bool scheme1 = g_pSysParam && g_pSysParam->GetKeyBoardType() == 1;
  if ((nKey == VK_RETURN || nKey == VK_UP) && ::GetKeyState(VK_CONTROL) < 0) {
    CToggleMaximizeCommand().Execute(pPane);
    return true;
  }
  if (nKey == VK_RETURN || nKey == VK_SPACE) {
    CCycleActivePaneCommand(true).Execute(pPane);
    return true;
  }
  const int n = ScrollCount();
  const int page = std::max(1, std::min(m_obj.GetWindowSize(), n));
  int count = 0;
  switch (nKey) {
    case VK_PRIOR: count = scheme1 ? 0 : 1 - page; break;
    case VK_NEXT: count = scheme1 ? 0 : page - 1; break;
    // End keeps its older meaning in scheme 0: back to the newest bar.
    case VK_END: count = scheme1 ? n - 1 : n; break;
    case VK_HOME: count = scheme1 ? 1 - n : 0; break;
    case VK_LEFT: count = scheme1 ? 1 - page : -1; break;
    case VK_RIGHT: count = scheme1 ? page - 1 : 1; break;
    default: return false;
  }
  if (count) CScrollBarsCommand(count).Execute(pPane);
  return count != 0 || !scheme1;
}

int CTAChartWnd::HitTestPane(CPoint point) const {
  for (int i = 0; i < GetPaneCount() && i < CTAObj::kPanes; i++)
    if (!m_rcPane[i].IsRectEmpty() && m_rcPane[i].PtInRect(point)) return i;
  return -1;
}

void CTAChartWnd::SetActivePane(int nPane) {
  CKChartModeData* pData = GetModeData();
  if (!pData || nPane < 0 || nPane == pData->GetActivePane()) return;
  pData->SetActivePane(nPane);
  if (m_hWnd) Invalidate(FALSE);
}

void CTAChartWnd::CycleActivePane(bool bForward) {
  CKChartModeData* pData = GetModeData();
  const int n = GetPaneCount();
  // A maximized pane stays the one shown.
  if (!pData || n <= 0 || IsPaneMaximized()) return;
  const int cur = std::clamp(pData->GetActivePane(), 0, n - 1);
  int next = (cur + (bForward ? 1 : n - 1)) % n;
  if (next == 0 && pData->GetMainChartType(pData->GetFreq()) == 5) next = 1 % n;  // no main chart to activate
  SetActivePane(next);
}

bool CTAChartWnd::IsPaneMaximized() {
  CKChartModeData* pData = GetModeData();
  return pData && pData->IsPaneMaximized(pData->GetFreq());
}

void CTAChartWnd::ToggleMaximizePane() {
  CKChartModeData* pData = GetModeData();
  if (!pData) return;
  const int nFreq = pData->GetFreq();
  if (IsPaneMaximized()) {
    pData->RestorePanes(nFreq);
  } else if (!m_rcNewsPanel.IsRectEmpty() && pData->GetActivePane() == GetPaneCount() - 1) {
    return;  // the news slot can be restored, never maximized
  } else if (const int active = pData->GetActivePane(); active == 0) {
    pData->MaximizePane(nFreq, 0, -1);
  } else {
    // The slot of the active pane: the active-th shown one.
    int slot = -1;
    for (int i = 0, shown = 0; i < CKChartModeData::kSubCharts && slot < 0; i++) {
      const CSubChartSetting* pSub = pData->GetSubChartSetting(nFreq, i);
      if (pSub && pSub->IsShown() && ++shown == active) slot = i;
    }
    if (slot < 0) return;
    pData->MaximizePane(nFreq, -1, slot);
    pData->SetActivePane(1);  // the pane left is the first shown
  }
  LoadData();
  Relayout();
}

std::vector<CSubChartSetting*> CTAChartWnd::ShownSubSettings() {
  std::vector<CSubChartSetting*> out;
  CKChartModeData* pData = GetModeData();
  if (!pData) return out;
  for (int i = 0; i < CKChartModeData::kSubCharts - 1; i++)
    if (CSubChartSetting* pSub = pData->GetSubChartSetting(pData->GetFreq(), i))
      if (pSub->IsShown()) out.push_back(pSub);
  return out;
}

bool CTAChartWnd::IsNewsSlotShown() {
  CKChartModeData* pData = GetModeData();
  const CSubChartSetting* pSub = pData ? pData->GetSubChartSetting(pData->GetFreq(), CKChartModeData::kSubCharts - 1) : nullptr;
  return pSub && pSub->IsShown();
}

int CTAChartWnd::GetSubPaneCount() const {
  return std::max(0, GetPaneCount() - 1 - (m_rcNewsPanel.IsRectEmpty() ? 0 : 1));
}

int CTAChartWnd::HitTestSplitter(CPoint point) const {
  // The two pixels at the bottom of every pane but the last shown one.
  int last = -1;
  for (int i = 0; i < GetPaneCount(); i++)
    if (!PaneRect(i).IsRectEmpty()) last = i;
  for (int i = 0; i < last; i++) {
    const CRect rc = PaneRect(i);
    if (rc.IsRectEmpty()) continue;
    const CRect band(rc.left, rc.bottom - 2, rc.right, rc.bottom);
    if (band.PtInRect(point)) return i;
  }
  return -1;
}

int CTAChartWnd::NextShownPane(int i) const {
  for (int k = i + 1; k < GetPaneCount(); k++)
    if (!PaneRect(k).IsRectEmpty()) return k;
  return -1;
}

void CTAChartWnd::BeginSplitterDrag(int i) {
  if (i < 0 || NextShownPane(i) < 0) return;
  m_nSplitterHit = i;
  SetCapture();
  // The line is drawn over what is on the screen: bring that up to date first.
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const CRect upper = PaneRect(i);
  m_rcDragBounds.UnionRect(&upper, PaneRect(NextShownPane(i)));
  CRect clip(m_rcDragBounds.left, m_rcDragBounds.top, m_rcDragBounds.right + 1, m_rcDragBounds.bottom + 1);
  ClientToScreen(&clip);
  ::ClipCursor(&clip);
  m_nDragY = upper.bottom;
  m_rcDragLine.SetRect(upper.left, m_nDragY - 1, upper.right + 1, m_nDragY + 1);
  m_bDragging = true;
  DrawDragLine(nullptr, m_rcDragLine);
  ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
}

// A 50% grey checker: inverted through it, the line leaves the chart readable
// beneath and a second pass takes it off.
static CBrush* HalftoneBrush() {
  static CBrush* pBrush = [] {
    static const WORD kPattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    CBitmap bitmap;
    auto* p = new CBrush;
    if (bitmap.CreateBitmap(8, 8, 1, 1, kPattern)) p->CreatePatternBrush(&bitmap);
    return p;
  }();
  return pBrush;
}

void CTAChartWnd::DrawDragLine(CDC* pDC, const CRect& rc) {
  // The window's own DC rather than the screen's: the stand-in's screen DC is
  // not what the windows show.
  CDC* pUse = pDC ? pDC : (m_hWnd ? GetDC() : nullptr);
  if (!pUse || rc.IsRectEmpty()) {
    if (pUse && !pDC) ReleaseDC(pUse);
    return;
  }
  CBrush* pOld = pUse->SelectObject(HalftoneBrush());
  pUse->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
  pUse->SelectObject(pOld);
  if (!pDC) ReleaseDC(pUse);
}

void CTAChartWnd::DragSplitterTo(int y) {
  if (!m_bDragging) return;
  // Each pane keeps more than a line of the axis font.
  const int m = kMinPaneHeight;
  if (y - m_rcDragBounds.top <= m || m_rcDragBounds.bottom - y <= m) return;
  y = std::clamp(y, static_cast<int>(m_rcDragBounds.top), static_cast<int>(m_rcDragBounds.bottom));
  if (y == m_nDragY) return;
  DrawDragLine(nullptr, m_rcDragLine);
  m_nDragY = y;
  m_rcDragLine.top = y - 1;
  m_rcDragLine.bottom = y + 1;
  DrawDragLine(nullptr, m_rcDragLine);
}

void CTAChartWnd::EndSplitterDrag(bool bApply) {
  if (!m_bDragging) return;
  m_bDragging = false;
  if (GetCapture() == this) ReleaseCapture();
  ::ClipCursor(nullptr);
  DrawDragLine(nullptr, m_rcDragLine);
  m_rcDragLine.SetRectEmpty();
  const int i = m_nSplitterHit;
  const int next = NextShownPane(i);
  m_nSplitterHit = -1;
  CKChartModeData* pData = GetModeData();
  if (bApply && pData && next >= 0 && m_nDragY != PaneRect(i).bottom) {
    // Every shown pane keeps its height in the settings; the two moved ones their new ones.
    // The gap between the two stays below the line.
    const int gap = PaneRect(next).top - PaneRect(i).bottom;
    std::vector<int> heights;
    for (int k = 0; k < GetPaneCount(); k++) {
      const CRect rc = PaneRect(k);
      int h = rc.Height();
      if (k == i) h = m_nDragY - rc.top;
      if (k == next) h = rc.bottom - m_nDragY - gap;
      heights.push_back(h);
    }
    if (!m_rcPane[0].IsRectEmpty()) pData->GetMainChartSetting(pData->GetFreq())->SetY(heights[0]);
    const std::vector<CSubChartSetting*> subs = ShownSubSettings();
    for (size_t s = 0; s < subs.size() && s + 1 < heights.size(); s++) subs[s]->SetY(heights[s + 1]);
    if (!m_rcNewsPanel.IsRectEmpty() && subs.size() + 1 < heights.size())
      pData->GetSubChartSetting(pData->GetFreq(), CKChartModeData::kSubCharts - 1)->SetY(heights[subs.size() + 1]);
    // The layout follows the shares: the new heights' go in first.
    if (!IsPaneMaximized()) {
      std::vector<CRect> rects;
      for (int h : heights) rects.push_back(CRect(0, 0, 1, h));
      StorePaneRatios(pData, rects.data(), static_cast<int>(rects.size()));
    }
    Relayout();
    if (CKChartPaneWnd* pPane = GetPaneWnd()) pPane->SetDocModified(2, 0, 0);
    return;
  }
  Relayout();
}

void CTAChartWnd::StorePaneRatios(CKChartModeData* pData, const CRect* pRects, int nCount) {
  if (!pData || !pRects) return;
  const int f = pData->GetFreq();
  int sum = 0;
  for (int k = 0; k < nCount; k++) sum += pRects[k].Height();
  const bool bMain = pData->GetMainChartType(f) != 5;
  auto share = [&](size_t k) { return sum > 0 && int(k) < nCount ? double(pRects[k].Height()) / sum : 0.0; };
  pData->SetMainChartYRatio(f, bMain ? share(0) : 0.0);
  size_t next = 1;
  for (int slot = 0; slot < CKChartModeData::kSubCharts; slot++) {
    const CSubChartSetting* pSub = pData->GetSubChartSetting(f, slot);
    pData->SetSubChartYRatio(f, slot, pSub && pSub->IsShown() ? share(next++) : 0.0);
  }
}

void CTAChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (Picking()) {
    DragPickTo(point);
    EndPick(true);
    return;
  }
  if (ToolTracks() && RouteMouseToTool(WM_LBUTTONUP, nFlags, point.x, point.y)) return;
  if (m_bDragging) {
    EndSplitterDrag(true);
    return;
  }
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

void CTAChartWnd::OnCaptureChanged(CWnd* pWnd) {
  // Capture taken away mid-drag: nothing moves.
  if (m_bDragging && pWnd != this) EndSplitterDrag(false);
  if (ToolTracks() && pWnd != this) CancelToolMode();
  if (Picking() && pWnd != this) EndPick(false);
  CTABaseWnd::OnCaptureChanged(pWnd);
}

void CTAChartWnd::OnKillFocus(CWnd* pNewWnd) {
  EndSplitterDrag(false);
  CancelToolMode();
  EndPick(false);
  CTABaseWnd::OnKillFocus(pNewWnd);
}

BOOL CTAChartWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (m_bDragging || HitTestSplitter(pt) >= 0) {
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    return TRUE;
  }
  int end = 0;
  if (Picking() || (!ToolTracks() && HitTestFigure(pt, &end) >= 0)) {
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    return TRUE;
  }
  return CTABaseWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTAChartWnd::Relayout(bool bInvalidate) {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CalcLayout(rc);
  CalcPaneRects(m_rcChart, m_rcPane, &m_rcNewsPanel, FALSE);
  PlaceNewsPanel(m_rcNewsPanel);
  LayoutDataWindow();
  if (bInvalidate) Invalidate(FALSE);
}

void CTAChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A band starts a drag; a chart pane switches the inspector tool and becomes active.
  const int nPane = HitTestPane(point);
  CKChartModeData* pData = GetModeData();
  if (const int band = HitTestSplitter(point); band >= 0) {
    if (!m_bDragging) BeginSplitterDrag(band);
  } else if (!DrawingToolActive() && EditCommentAt(point)) {
    return;
  } else if (nPane >= 0 && pData) {
    // The inspector tool on or off, through the pane as its keys do.
    if (CKChartPaneWnd* pPane = GetPaneWnd()) CToggleInspectorCommand().Execute(pPane);
    SetActivePane(nPane);
  }
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

int CTAChartWnd::GetInspectBar() const {
  if (m_nHoverBar >= 0 && m_nHoverBar < m_obj.GetDataCount()) return m_nHoverBar;
  return std::min(m_obj.GetLast(), m_obj.GetDataCount() - 1);
}

void CTAChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // Keys go to the pane, which hands the chart's own to HandleKeyDown.
  if (CWnd* pParent = GetParent()) {
    pParent->SetFocus();
    if (CWnd::GetFocus() == pParent) Log()(256).Write("CTAChartWnd::OnLButtonDown - the pane holds the keys");
  }
  const int band = HitTestSplitter(point);
  if (band >= 0) {
    BeginSplitterDrag(band);
    return;
  }
  // The press that gives parallel lines their spacing.
  if (ToolTracks() && RouteMouseToTool(WM_LBUTTONDOWN, nFlags, point.x, point.y)) return;
  SetActivePane(HitTestPane(point));
  if (CTool* pTool = InspectorHere()) pTool->OnMouseMsg(this, WM_LBUTTONDOWN, nFlags, point.x, point.y);
  // A drawing tool draws, except from a stored figure's anchor, which the
  // press picks; without one a stored figure under the press is picked.
  int end = -1;
  const bool erasing = Tools() && Tools()->GetActiveToolID() == kEraserTool;
  const bool onAnchor = !erasing && HitTestFigure(point, &end) >= 0 && end != kPickWhole;
  if ((HitTestPane(point) == 0 || erasing) && DrawingToolActive() && !onAnchor) {
    RouteMouseToTool(WM_LBUTTONDOWN, nFlags, point.x, point.y);
    return;
  }
  if (HitTestPane(point) >= 0 && BeginPick(point)) return;
  CTABaseWnd::OnLButtonDown(nFlags, point);
}

void CTAChartWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  SetActivePane(HitTestPane(point));
  CTABaseWnd::OnRButtonDown(nFlags, point);
}

void CTAChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bTrackingLeave) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bTrackingLeave = ::TrackMouseEvent(&tme) != FALSE;
  }
  ReportAlertIconMouse(0, point);
  OnMouseMoveHook(point.x, point.y);
  if (m_bDragging) {
    DragSplitterTo(point.y);
    return;
  }
  if (Picking()) DragPickTo(point);
  // The figure a drawing tool draws follows; else the attached tool (the inspector) does.
  if (!ToolTracks() || !RouteMouseToTool(WM_MOUSEMOVE, nFlags, point.x, point.y))
    CTABaseWnd::OnMouseMove(nFlags, point);
  // The inspector follows the bar under the cursor; past the last bar it
  // shows the newest one.
  int bar = -1;
  if (HitTestPane(point) >= 0 && m_obj.GetWindowSize() > 0) {
    const CRect rcPlot = CTAObj::GetPlotRect(m_rcPane[0], m_nReserveWidth);
    const int slot = CTAObj::MapXToSlot(rcPlot, point.x, m_obj.GetWindowSize());
    if (slot >= 0) bar = std::min(m_obj.GetFirst() + slot, m_obj.GetDataCount() - 1);
  }
  if (bar != m_nHoverBar) {
    m_nHoverBar = bar;
    InvalidateRect(&m_rcQuote, FALSE);  // the header shows the cursor's bar
    FeedInspector();
  }
}

void CTAChartWnd::OnMouseLeave() {
  m_bTrackingLeave = false;
  if (ILumoSymbolAlertMgr* pMgr = GetILumoSymbolAlertMgr()) pMgr->OnAlertIconMouseLeave(m_hWnd);
  if (m_nHoverBar >= 0) {
    m_nHoverBar = -1;
    InvalidateRect(&m_rcQuote, FALSE);
    FeedInspector();
  }
  CTABaseWnd::OnMouseLeave();
}

BOOL CTAChartWnd::SlotToBarIndex(int nArea, int* pOffset, CToolAnchor* pAnchor, int* pOut, int nFlag) {
  if (!m_obj.IsFixedWindow() || m_nScrollRange <= 0) return CTABaseWnd::SlotToBarIndex(nArea, pOffset, pAnchor, pOut, nFlag);
  // The scroll bar counts the window's slots; the tools index the bars the block holds.
  if (!pOffset || !pAnchor) return FALSE;
  pAnchor->m_nBar = m_obj.GetFirst() + *pOffset;
  if (pOut) *pOut = pAnchor->m_nBar;
  return TRUE;
}

int CTAChartWnd::CalcVisibleBars(int nWidth, int nBarWidth) {
  if (nWidth < 3 || nBarWidth <= 0) return 1;
  return std::max(1, (nWidth - 2) / nBarWidth);
}

int CTAChartWnd::CalcRightMargin(int nFreq, int nVisible) {
  if (nVisible <= 0) return 0;
  if (nVisible <= 3) return nVisible - 1;
  return CFrequencyUtility::IsTick(nFreq) ? nVisible / 5 : 3;
}

void CTAChartWnd::CalcLoadWindow(int nVisible, int nFirst, int nLast, int nPeriod, int nCount, int* pUsed,
                                 int* pWarmup) {
  m_nEmptyRightBars = nLast < nCount ? 0 : nLast - nCount + 1;
  *pUsed = std::max(0, nVisible - m_nEmptyRightBars);
  *pWarmup = nFirst > 0 ? std::max(1, std::min(nPeriod - 1, nFirst)) : 0;
}

int CTAChartWnd::FitScrollRange() {
  const int count = m_obj.GetExistingBarCount();
  m_nScrollRange = m_nVisibleBars < count + m_nRightMargin ? count + m_nRightMargin : m_nVisibleBars;
  const int old = m_nLastBar;
  const int last = std::min(old, std::max(0, m_nScrollRange - 1));
  SetLastBar(last);
  SetFirstBar(m_nVisibleBars > 0 ? last - m_nVisibleBars + 1 : last);
  return old - last;
}

void CTAChartWnd::CalcChartReserveWidth(const CRect& rcChart, int nBarWidth) {
  if (m_obj.GetExistingBarCount() < m_nVisibleBars)
    m_nReserveWidth = nBarWidth;
  else
    m_nReserveWidth = std::max(0, rcChart.right - nBarWidth * (m_nLastBar - m_nFirstBar + 1) - rcChart.left - 2);
  m_obj.SetReserveWidth(m_nReserveWidth);
}

BOOL CTAChartWnd::LoadWindow(int nWidth, bool bNewLoad) {
  if (!GetStockKey() || m_obj.GetDataCount() == 0) {
    ResetScrollRange();
    return FALSE;
  }
  const int v = VisibleBarsFor(nWidth);
  const int count = m_obj.GetExistingBarCount();
  if (!bNewLoad && m_obj.IsFixedWindow() && m_nScrollRange > 0 && v == m_nVisibleBars) {
    FollowNewBars();
    return TRUE;
  }
  int shift = 0;
  bool resize = false;
  if (bNewLoad || !m_obj.IsFixedWindow() || m_nScrollRange <= 0) {
    PlaceAtEnd(v, count);
  } else {
    m_nVisibleBars = v;
    m_nRightMargin = CalcRightMargin(m_obj.GetFreq(), v);
    m_obj.SetRightMargin(m_nRightMargin);
    const int oldFirst = m_nFirstBar;
    if (m_nVisibleBars >= count + m_nRightMargin) m_nVisibleBars = std::max(1, count + m_nRightMargin);
    SetFirstBar(m_nLastBar + 1 - m_nVisibleBars);
    SetLastBar(m_nFirstBar + m_nVisibleBars - 1);
    FitScrollRange();
    shift = m_nFirstBar - oldFirst;
    resize = shift == 0;  // only the window's counts change
  }
  return ReloadWindow(shift, resize);
}

void CTAChartWnd::PlaceAtEnd(int v, int nCount) {
  m_nVisibleBars = v;
  m_nRightMargin = CalcRightMargin(m_obj.GetFreq(), v);
  m_obj.SetRightMargin(m_nRightMargin);
  if (m_nVisibleBars < nCount + m_nRightMargin) {
    m_nScrollRange = nCount + m_nRightMargin;
  } else {
    m_nScrollRange = std::max(1, nCount + m_nRightMargin);
    m_nVisibleBars = m_nScrollRange;
  }
  SetLastBar(m_nScrollRange - 1);
  SetFirstBar(m_nLastBar + 1 - m_nVisibleBars);
}

BOOL CTAChartWnd::ReloadWindow(int nShift, bool bResize) {
  CStockKey* pKey = GetStockKey();
  const int count = m_obj.GetExistingBarCount();
  int used = 0, warmup = 0;
  CalcLoadWindow(m_nVisibleBars, m_nFirstBar, m_nLastBar, m_obj.GetMaxIndicatorPeriod(), count, &used, &warmup);
  // Lines anchored at every n-th bar count from the oldest bar that exists, not from the block's start.
  m_obj.SetBarOrigin(m_nFirstBar - warmup);
  const BOOL loaded = pKey && (bResize ? m_obj.ResizeData(pKey, m_nVisibleBars, used, warmup)
                                       : m_obj.ReloadData(pKey, m_nVisibleBars, used, warmup, nShift, m_nLastBar >= count - 1));
  if (!loaded) {
    ResetScrollRange();
    return FALSE;
  }
  if (m_obj.GetBarOrigin() != std::max(0, m_nFirstBar - m_obj.GetFirst())) {
    m_obj.SetBarOrigin(m_nFirstBar - m_obj.GetFirst());
    m_obj.CalcWindowIndicators();
  }
  m_obj.UpdateTAInstant(pKey);
  CalcChartReserveWidth(m_rcPane[0], CTAObj::GetBarWidth(m_obj.GetZoom()) + 2);
  return TRUE;
}

void CTAChartWnd::UpdateScrollBar() {
  CKChartPaneWnd* pPane = GetPaneWnd();
  if (!pPane) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  if (m_obj.IsFixedWindow()) {
    si.nMax = std::max(0, m_nScrollRange - 1);
    si.nPage = static_cast<UINT>(std::max(0, m_nVisibleBars));
  } else {
    si.nMax = std::max(0, m_obj.GetDataCount() - 1);
    si.nPage = static_cast<UINT>(std::min(m_obj.GetWindowSize(), m_obj.GetDataCount()));
  }
  si.nPos = ScrollPos();
  pPane->SetHScrollInfo(si);
  SyncToolData(0);
}

void CTAChartWnd::GetPaneRect(int nIndex, RECT* pOut) {
  if (!pOut) return;
  if (nIndex >= 0 && nIndex < CTAObj::kPanes) *pOut = m_rcPane[nIndex];
}

CFont* CTAChartWnd::GetChartFont() {
  if (CKChartModeData* pData = GetModeData())
    if (CFontRef* pRef = pData->GetFont(0))
      if (CFont* pFont = pRef->GetFont()) return pFont;
  return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

int CTAChartWnd::GetValueAxisWidth() {
  CKChartModeData* pData = GetModeData();
  if (!pData || !pData->GetRunSwitch(CKChartModeData::kValueAxis) || !m_hWnd) return 0;
  // Without an axis font the labels are the chart font's: the axis keeps its room.
  CFontRef* pRef = pData->GetFont(1);
  CFont* pFont = pRef && pRef->GetFont() ? pRef->GetFont() : GetChartFont();
  // The widest label the axis is made for.
  static const CString kSample = "999999.";
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pFont);
  const int w = dc.GetTextExtent(kSample).cx;
  dc.SelectObject(pOld);
  return w;
}

int CTAChartWnd::GetRoleFontHeight(int nRole, LPCSTR lpszSample) {
  CKChartModeData* pData = GetModeData();
  CFontRef* pRef = pData ? pData->GetFont(nRole) : nullptr;
  if (pRef && pRef->GetHeight() > 0) return pRef->GetHeight();
  if (!m_hWnd) return 0;
  // An unmeasured record or none: its font (the chart font without one) measured here.
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pRef && pRef->GetFont() ? pRef->GetFont() : GetChartFont());
  const int h = dc.GetTextExtent(lpszSample, static_cast<int>(std::strlen(lpszSample))).cy;
  dc.SelectObject(pOld);
  return h;
}

namespace {

CRect NonEmpty(const CRect& rc) { return rc.left < rc.right && rc.top < rc.bottom ? rc : CRect(); }

}  // namespace

void CTAChartWnd::CalcQuoteRect(CRect* pRest) {
  CKChartModeData* pData = GetModeData();
  // The title command takes the header away: the charts take its rows.
  if (pData && !pData->GetShowTitle()) {
    m_rcQuote.SetRectEmpty();
    SetTitleRect(m_rcQuote);
    return;
  }
  const int h = std::max(GetQuoteFontHeight(), GetAxisFontHeight());
  m_rcQuote.SetRect(pRest->left, pRest->top, pRest->right, std::min<int>(pRest->top + h + 4, pRest->bottom));
  SetTitleRect(m_rcQuote);
  *pRest = NonEmpty(CRect(pRest->left, m_rcQuote.bottom + 2, pRest->right, pRest->bottom));
}

void CTAChartWnd::CalcValueAxisRect(CRect* pRest) {
  const int w = GetValueAxisWidth();
  m_rcValueAxis.SetRect(pRest->right - w, pRest->top, pRest->right, pRest->bottom);
  if (m_rcValueAxis.left < pRest->left) m_rcValueAxis.left = pRest->left;
  *pRest = NonEmpty(CRect(pRest->left, pRest->top, pRest->right - w - 2, pRest->bottom));
}

void CTAChartWnd::CalcTimeAxisRect(CRect* pRest) {
  const int a = GetAxisFontHeight();
  const int top = std::max<int>(pRest->top, pRest->bottom - a / 2 - a - 2);
  m_rcTimeAxis.SetRect(pRest->left, top, pRest->right, pRest->bottom);
  *pRest = NonEmpty(CRect(pRest->left, pRest->top, pRest->right, top));
}

void CTAChartWnd::CalcChartRect(CRect* pRest) { m_rcChart = *pRest; }

void CTAChartWnd::CalcLayout(CRect rcClient) {
  CRect rest = rcClient;
  rest.DeflateRect(2, 2);
  rest = NonEmpty(rest);
  CalcQuoteRect(&rest);
  CalcValueAxisRect(&rest);
  CalcTimeAxisRect(&rest);
  CalcChartRect(&rest);
}

bool CTAChartWnd::IsMainPaneShown() {
  CKChartModeData* pData = GetModeData();
  if (!pData) return true;
  const int f = pData->GetFreq();
  if (pData->GetMainChartType(f) != 5) return true;
  for (int i = 0; i < CKChartModeData::kSubCharts; i++)
    if (const CSubChartSetting* pSub = pData->GetSubChartSetting(f, i); pSub && pSub->IsShown()) return false;
  return true;
}

int CTAChartWnd::GetStoredPaneTotal() {
  CKChartModeData* pData = GetModeData();
  if (!pData) return 0;
  const int f = pData->GetFreq();
  int total = IsMainPaneShown() ? pData->GetMainChartY(f) : 0;
  for (int i = 0; i < CKChartModeData::kSubCharts; i++)
    if (const CSubChartSetting* pSub = pData->GetSubChartSetting(f, i); pSub && pSub->IsShown())
      total += pData->GetSubChartY(f, i);
  return total;
}

int CTAChartWnd::GetPaneCount() const {
  CKChartModeData* pData = GetModeData();
  if (!pData) return 0;
  const auto it = m_mapPaneCount.find(pData->GetFreq());
  return it == m_mapPaneCount.end() ? 0 : it->second;
}

void CTAChartWnd::DistributePaneRemainder(int nMin, int* pHeights, bool bMain, int nRemainder) {
  const int count = std::min(GetPaneCount(), static_cast<int>(CTAObj::kPanes));
  const int start = bMain ? 0 : 1;
  if (!pHeights || count <= start) return;
  int i = start;
  auto next = [&](int k) { return k + 1 < count ? k + 1 : start; };
  while (nRemainder != 0) {
    int atMin = 0;
    for (int k = start; k < count; k++) atMin += pHeights[k] == nMin;
    if (atMin == count) return;
    if (nRemainder > 0) {
      pHeights[i]++;
      nRemainder--;
      i = next(i);
      continue;
    }
    // Taken only from panes above the minimum; none left ends it.
    int k = i, tried = 0;
    while (pHeights[k] <= nMin && tried < count - start) {
      k = next(k);
      tried++;
    }
    if (pHeights[k] <= nMin) return;
    pHeights[k]--;
    nRemainder++;
    i = next(k);
  }
}

void CTAChartWnd::CalcPaneRects(CRect rcChart, CRect* pPanes, CRect* pNews, BOOL bForce) {
  CKChartModeData* pData = GetModeData();
  const int fontH = GetAxisFontHeight();
  if (!pData || fontH <= 0 || !pPanes) return;
  int heights[CTAObj::kPanes] = {};
  for (int i = 0; i < CTAObj::kPanes; i++) pPanes[i].SetRectEmpty();
  int H = rcChart.Height();
  if (H <= 0) {
    if (pNews) pNews->SetRectEmpty();
    return;
  }
  const int f = pData->GetFreq();
  const bool bMain = IsMainPaneShown();
  const bool bMaximized = pData->IsPaneMaximized(f);
  bool shown[CKChartModeData::kSubCharts] = {};
  int subs = 0;
  for (int i = 0; i < CKChartModeData::kSubCharts; i++) {
    const CSubChartSetting* pSub = pData->GetSubChartSetting(f, i);
    shown[i] = pSub && pSub->IsShown();
    subs += shown[i];
  }
  const int n = 1 + subs;
  // Two pixels between adjacent panes.
  if (bMain)
    H -= 2 * (n - 1);
  else if (n >= 2)
    H -= 2 * (n - 2);
  int total = GetStoredPaneTotal();
  if (total == 0) total = H;
  // A pane without a share takes its stored height's part of them all.
  auto share = [&](double r, int y) { return r != 0 ? r : total > 0 ? double(y) / total : 0.0; };
  double sum = 0;
  if (bMain) {
    const double stored = pData->GetMainChartYRatio(f);
    const double r = share(stored, pData->GetMainChartY(f));
    if (stored == 0 && !bMaximized) pData->SetMainChartYRatio(f, r);
    heights[0] = static_cast<int>(H * r);
    sum += r;
  }
  for (int i = 0, k = 1; i < CKChartModeData::kSubCharts; i++) {
    if (!shown[i]) {
      if (!bMaximized) pData->SetSubChartYRatio(f, i, 0.0);
      continue;
    }
    const double stored = pData->GetSubChartYRatio(f, i);
    const double r = share(stored, pData->GetSubChartY(f, i));
    if (stored == 0 && !bMaximized) pData->SetSubChartYRatio(f, i, r);
    heights[k++] = static_cast<int>(H * r);
    sum += r;
  }
  m_mapPaneCount[f] = n;
  const bool bEqual = sum > 1.01 || sum < 0.99 || (bMain && heights[0] == 0);
  if (bEqual) {
    // An equal division in which the main chart counts double and takes what is left.
    const int c = subs + (bMain ? 2 : 0);
    H = H + 2 - 2 * n;
    const int u = c > 0 ? H / c : 0;
    for (int k = 1; k < n; k++) heights[k] = u;
    H -= u * (n - 1);
    if (bMain)
      heights[0] = H;
    else
      DistributePaneRemainder(fontH, heights, bMain, H);
  }
  pPanes[0].SetRect(rcChart.left, rcChart.top, rcChart.right, rcChart.top + std::max(0, heights[0]));
  int last = 0;
  for (int k = 1; k < n; k++) {
    const CRect& prev = pPanes[k - 1];
    const int t = prev.bottom + (prev.Height() > 0 ? 2 : 0);
    pPanes[k].SetRect(rcChart.left, t, rcChart.right, t + std::max(0, heights[k]));
    last = k;
  }
  pPanes[last].bottom = rcChart.bottom;
  if (pNews) {
    if (shown[CKChartModeData::kSubCharts - 1])
      *pNews = pPanes[last];
    else
      pNews->SetRectEmpty();
  }
  if (!bEqual) pData->SetChanged(0);  // laid out from the shares as loaded
  if (bEqual && !bMaximized && (bForce || bMain != m_bLayoutMainShown))
    StorePaneRatios(pData, pPanes, CTAObj::kPanes);
  m_bLayoutMainShown = bMain;
}

CRect CTAChartWnd::PaneAxisRect(int i) const {
  const CRect rc = PaneRect(i);
  return CRect(m_rcValueAxis.left, rc.top, m_rcValueAxis.right, rc.bottom);
}

void CTAChartWnd::LayoutDataWindow() {
  if (CKChartModeData* pData = GetModeData()) {
    m_obj.SetZoom(pData->GetStatusIdx());
    m_obj.SetLogScale(pData->GetCoordType() == 2);
  }
  const CRect& rcMain = m_rcPane[0];
  m_obj.FitWindow(CTAObj::GetPlotRect(rcMain, 0).Width());
  LoadWindow(rcMain.IsRectEmpty() ? 0 : CTAObj::GetPlotRect(rcMain, 0).Width(), m_bNewLoad);
  m_bNewLoad = false;
  UpdateScrollBar();
  FeedInspector();
  // Without the inspector here its tags go; with it its next point places them.
  if (!InspectorHere()) ShowCursorLabels(0, CChartPoint(), FALSE);
}

void CTAChartWnd::PlaceNewsPanel(CRect rc) {
  if (rc.IsRectEmpty() || m_rcNewsPanel.IsRectEmpty() || !m_hWnd) {
    if (m_wndNewsPanel.m_hWnd) m_wndNewsPanel.ShowWindow(SW_HIDE);
    return;
  }
  rc.DeflateRect(2, 2);
  if (!m_wndNewsPanel.m_hWnd) {
    if (!m_wndNewsPanel.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, this, kIdNewsPanel)) return;
    m_nNewsDateShown = -1;  // a new panel has no source yet
  }
  m_wndNewsPanel.MoveWindow(&rc, TRUE);
  m_wndNewsPanel.ShowWindow(SW_SHOW);
}

void CTAChartWnd::UpdateNewsSource(bool bForce) {
  if (!IsNewsSlotShown() || !m_wndNewsPanel.m_hWnd) return;
  CStockKey* pKey = GetStockKey();
  CString id;
  if (pKey) pKey->GetID(id);
  int d = pKey ? pKey->GetTradingDate() : 0;
  if (d < 19000101) d = 0;
  d = std::max(d, m_nNewsDateFloor);
  // The newest shown bar's date (never after the quote's day) and the days it spans.
  int s = 0, n = 0;
  const int last = std::min(m_obj.GetLast(), m_obj.GetDataCount() - 1);
  if (const ZephHistData* pBar = m_obj.GetBar(last)) {
    s = d > 0 ? std::min(pBar->date, d) : pBar->date;
    n = 1;
    const int f = m_obj.GetFreq();
    const ZephHistData* pPrev = m_obj.GetBar(last - 1);
    if (pPrev && (CFrequencyUtility::IsWAdjustW(f) || CFrequencyUtility::IsMAdjustM(f)))
      n = std::max(1, static_cast<int>(CTAObj::DayNumber(pBar->date) - CTAObj::DayNumber(pPrev->date)));
  }
  if (d == 0)
    if (const ZephHistData* pNewest = m_obj.GetBar(m_obj.GetDataCount() - 1)) d = pNewest->date;
  CString stamp;
  if (s != 0 && s == d && GetChartLatestNewsStamp(stamp))
    if (const int stampDate = std::atoi(stamp); stampDate > s) AdvanceNewsDate(stampDate, &s, &n);
  const int type = s < d ? 1 : n >= 2 ? 2 : 0;
  if (s != m_nNewsDateShown || n != m_nNewsDaysShown || bForce) {
    CString date;
    date.Format("%ld", static_cast<long>(s));
    m_wndNewsPanel.SetSource(id, date, n, type);
    m_nNewsDateShown = s;
    m_nNewsDaysShown = n;
  }
  m_wndNewsPanel.Invalidate(FALSE);
}

void CTAChartWnd::FeedInspector() {
  CKChartPaneWnd* pPane = GetPaneWnd();
  CInspectWnd* pInspect = pPane ? pPane->GetInspectWnd() : nullptr;
  if (!pInspect || !pInspect->m_hWnd) return;
  // The non-empty areas, main chart first, in the panel's coordinates.
  std::vector<CRect> areas;
  for (int i = 0; i <= GetSubPaneCount() && i < CTAObj::kPanes; i++) {
    if (m_rcPane[i].IsRectEmpty()) continue;
    CRect rc = m_rcPane[i];
    MapWindowPoints(pInspect, &rc);
    areas.push_back(rc);
  }
  pInspect->SetMainAreaShown(!m_rcPane[0].IsRectEmpty());
  pInspect->SetLines(areas);
  // The bar under the cursor, else the newest of the window; none without symbol.
  pInspect->SetLineData(GetStockKey() ? BuildInspectGroups(GetInspectBar()) : std::vector<CInspectWnd::Group>());
}

void CTAChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  if (!IsSettingsApplied() || nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Relayout(false);
  SetLastClientSize(cx, cy);
  Invalidate(FALSE);
}

BOOL CTAChartWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CTAChartWnd::DrawHeader(CDC* pDC) {
  pDC->FillSolidRect(&m_rcQuote, m_obj.GetColor(20));
  CStockKey* pKey = GetStockKey();
  CKChartModeData* pData = GetModeData();
  CRect rc = m_rcQuote;
  // The status badge of a symbol in a special state goes before its title.
  const auto& fnScheme = GetDrawHelperHooks().fnColorScheme;
  DrawStatusBadge(pDC, rc, pKey, fnScheme ? fnScheme(this) : nullptr, &m_rcHeaderTag);
  if (m_rcHeaderTag.IsRectEmpty()) rc.left += 4;
  // The bar under the cursor and the one before it; else the pane's newest
  // bar and the one before it (the model's without them).
  ZephHistData bars[3] = {};
  const int n = m_obj.GetDataCount();
  const bool hover = m_nHoverBar >= 0 && m_nHoverBar < n;
  const ZephHistData* pLastBars = GetPaneWnd() ? GetPaneWnd()->GetLastBars() : nullptr;
  if (!hover && pLastBars && pLastBars[2].date > 0) {
    bars[0] = bars[1] = pLastBars[1];
    bars[2] = pLastBars[2];
  } else {
    const int shown = hover ? m_nHoverBar : n - 1;
    if (const ZephHistData* pPrev = m_obj.GetBar(shown - 1)) bars[0] = bars[1] = *pPrev;
    if (const ZephHistData* pLast = m_obj.GetBar(shown)) bars[2] = *pLast;
  }
  const auto& fnMode = GetDrawHelperHooks().fnMainFrameMode;
  m_obj.SetFullScreen2(fnMode && fnMode(this) == 1);
  CFontRef* pRole1 = pData ? pData->GetFont(1) : nullptr;
  CFont* pFont1 = pRole1 && pRole1->GetFont() ? pRole1->GetFont() : GetChartFont();
  // The name is the header's symbol link: drawn underlined.
  m_obj.DrawQuoteHeader(pDC, pKey, n > 0 || bars[2].date > 0 ? bars : nullptr, rc, TRUE, m_obj.GetColor(21), FALSE,
                        !pData || pData->GetShowSymbolID(), GetChartFont(), pFont1);
  // The symbol-alert icon goes in the square the header leaves after the
  // name; none where it does not fit.
  m_rcAlertIcon.SetRectEmpty();
  const CRect& rcIcon = m_obj.GetHeaderSymbolRect();
  if (GetILumoSymbolAlertMgr() && !rcIcon.IsRectEmpty() && rcIcon.right <= m_rcQuote.right) m_rcAlertIcon = rcIcon;
}

void CTAChartWnd::DrawAlertIcon(CDC* pDC) { DrawSymbolAlertIcon(pDC, m_rcAlertIcon); }

void CTAChartWnd::DrawAll(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  m_obj.SetColorScheme(GetColorScheme(this));
  pDC->FillSolidRect(&rc, m_obj.GetColor(0));
  CFont* pFont = GetChartFont();
  CStepTimer timer(GetStockKey());
  DrawHeader(pDC);
  timer.Check(10, "[%s]TAChartWnd DrawQuote over elapse([%d]millisecs)!");
  DrawAlertIcon(pDC);
  timer.Check(10, "[%s]TAChartWnd DrawSymbolAlert over elapse([%d]millisecs)!");
  // The notice takes the chart area, under the header: the quote still shows.
  if (DrawNoDataNotice(pDC, m_rcChart)) return;
  CKChartModeData* pData = GetModeData();
  m_obj.SetMainChartType(pData ? pData->GetMainChartType(pData->GetFreq()) : 1);
  m_obj.SetLineWidth(pData ? pData->GetLineWidth() : 1);
  m_obj.SetDeductionMarksShown(pData && pData->GetRunSwitch(CKChartModeData::kDeductionMarks));
  m_obj.SetHighLowShown(!pData || pData->GetShowHighLowPrice());
  m_obj.SetGridShown(pData && pData->GetShowGrid());
  m_obj.SetValueLabelsShown(pData && pData->GetRunSwitch(CKChartModeData::kValueLabels),
                            pData && pData->GetRunSwitch(CKChartModeData::kMAValueLabels));
  CalcKChartInfo(0, nullptr);
  const CRect& rcMain = m_rcPane[0];
  CalcTimeAxisInfo(rcMain, TRUE);
  timer.Restart();  // the layout steps time themselves
  if (DrawTooSmallPanes(pDC)) return;
  if (rcMain.Height() > 0) m_obj.DrawMainChart(pDC, rcMain, PaneAxisRect(0), pFont, GetStockKey());
  timer.Check(10, "[%s]TAChartWnd DrawMainChart over elapse([%d]millisecs)!");
  for (int i = 0; i < GetSubPaneCount() && i + 1 < CTAObj::kPanes; i++) {
    if (FrameTooSmallPane(pDC, m_rcPane[i + 1])) continue;
    m_obj.DrawSubChart(pDC, i, m_rcPane[i + 1], PaneAxisRect(i + 1), pFont);
    CString text;
    text.Format("[%%s]TAChartWnd DrawSubChart%d over elapse([%%d]millisecs)!", i + 1);
    timer.Check(10, text);
  }
  m_obj.DrawTimeAxis(pDC, m_rcTimeAxis, rcMain, pFont);
  if (rcMain.Height() > 0) DrawFigures(pDC);
  if (!m_rcNewsPanel.IsRectEmpty()) pDC->Draw3dRect(&m_rcNewsPanel, m_obj.GetColor(70), m_obj.GetColor(70));
  DrawActivePaneFrame(pDC);
  if (m_bDragging) DrawDragLine(pDC, m_rcDragLine);  // the paint covered it: the window shows it still
  if (CToolMgr* pMgr = GetToolMgr()) pMgr->DrawActiveTool(this, pDC, 0);  // the inspector's cross
}

void CTAChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CStepTimer timer(GetStockKey());
  CDC* pMem = SharedSurface().GetDC(rc.Width(), rc.Height());
  if (!pMem) {
    DrawAll(&dc);
  } else {
    DrawAll(pMem);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
  }
  timer.CheckWhole(10, "[%s]TAChartWnd OnPaint() over elapse error([%d]millisecs)!");
  // Scrolling, zooming and loads show on screen only through a paint: it
  // tells which bars it drew, so whoever drives the chart knows they are up.
  const int painted[4] = {m_obj.GetFreq(), ScrollPos(), ScrollCount(), m_obj.GetWindowSize()};
  if (!std::equal(painted, painted + 4, m_nPainted)) {
    std::copy(painted, painted + 4, m_nPainted);
    Log()(256).Write("CTAChartWnd::OnPaint - %s frequency %d: bar %d of %d first, %d slots",
                     GetStockKey() ? GetStockKey()->GetIDText() : "", painted[0], painted[1], painted[2], painted[3]);
  }
}

void CTAChartWnd::PrintTo(CDC* pDC, int nPrinting) {
  if (!pDC) return;
  DrawAll(pDC);
  if (m_rcNewsPanel.IsRectEmpty() || !m_wndNewsPanel.m_hWnd) return;
  // The panel draws itself at its place in the chart (scaled by the factor).
  CRect rc;
  m_wndNewsPanel.GetWindowRect(&rc);
  ScreenToClient(&rc);
  const CPoint org = pDC->GetViewportOrg();
  pDC->SetViewportOrg(org.x + nPrinting * rc.left, org.y + nPrinting * rc.top);
  m_wndNewsPanel.PrintTo(pDC, nPrinting);
  pDC->SetViewportOrg(org);
}

BOOL CTAChartWnd::GetBarDateTime(CToolAnchor* pAnchor, int* pOut) {
  const ZephHistData* pBar = pAnchor && GetModeData() ? m_obj.GetBar(pAnchor->m_nBar) : nullptr;
  if (!pBar) return FALSE;
  pAnchor->m_nDate = pBar->date;
  pAnchor->m_nTime = pBar->time;
  if (pOut) *pOut = pBar->date;
  return TRUE;
}
