/*
 * Gathers a symbol's trades into price ranges with their volumes and shows them as a table or as a
 * bar chart. Ticks of list 54 build m_today and database block 1 or 9 builds m_history;
 * MergeRanges joins them into m_display, and ApplyZoom cuts that down to the bin count and sorts
 * it. The two views read m_display alone, so a change of data ends with UpdateScrollRange and
 * OnRangesRebuilt, which fit the scroll bar and the chart's price scale to the new ranges.
 * Notices, buttons, showing and symbol changes all run through these same steps. Zoom and
 * frequency are kept in the mode data, so they outlast the window being hidden.
 */
#include "TickPVHWnd.h"
#include "TickScrollStep.h"

#include <ExchAuthUtil.h>
#include <zephStock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorScheme.h"
#include "DCFontGuard.h"
#include "DrawHelpers.h"
#include "NotifyRecord.h"
#include "NotifySymbol.h"
#include "NumFormat.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ZephLog.h"

IMPLEMENT_DYNCREATE(CTickPVHWnd, CTickChildWnd)
IMPLEMENT_DYNCREATE(CTickPVHTableWnd, CTickPVHWnd)
IMPLEMENT_DYNCREATE(CTickPVHTableWnd1, CTickPVHTableWnd)

BEGIN_MESSAGE_MAP(CTickPVHWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(CTickPVHWnd::kFewerBins, CTickPVHWnd::kAutoBins, OnZoom)
  ON_COMMAND_RANGE(CTickPVHWnd::kToday, CTickPVHWnd::kWithHistory, OnFreq)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTickPVHTableWnd, CTickPVHWnd)
  ON_WM_CREATE()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// The mark of a missing integer field. It is the lowest int, so it must be tested before a value
// is used in arithmetic or shown.
constexpr int kNone = static_cast<int>(0x80000000u);

CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

// Level 0 is the automatic one and has the same limit as level 6; a level outside the table gets
// that limit too.
int CTickPVHWnd::BinCount(int nZoom) {
  static const int kBins[7] = {320, 10, 20, 40, 80, 160, 320};
  return nZoom >= 0 && nZoom <= 6 ? kBins[nZoom] : 320;
}

// The first level whose bins hold n ranges: 35 ranges give 3 (40 bins), 320 give 6. More than 320
// give 7, one past the table, so that a step to fewer bins lands on 6.
int CTickPVHWnd::FindFittingZoom(int n) {
  for (int z = 1; z <= 6; z++)
    if (BinCount(z) >= n) return z;
  return 7;
}

// Also FALSE without a key or a tick pane, so code behind this test may use the key without
// checking it again.
BOOL CTickPVHWnd::IsSupportedSymbol() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetTickPane(nullptr)) return FALSE;
  const int t = pKey->GetSymbolType();
  return (t >= 1 && t <= 4) || t == 6 || t == 7 || (t >= 9 && t <= 20) || t == 26 || t == 27;
}

// ---- creation and layout

int CTickPVHWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  CZephIconButton* zoom[3] = {&m_btnFewer, &m_btnMore, &m_btnAuto};
  for (int i = 0; i < 3; i++) {
    // The commands follow one another in the order fewer, more, automatic, which the message map's
    // range and the image numbers i + 1 both rely on. The buttons start with an empty rectangle;
    // RecalcLayout gives them their place.
    if (!zoom[i]->Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, none, this, kFewerBins + i)) return -1;
    zoom[i]->SetStyle(2);
    zoom[i]->SetBitmap(kButtonBitmap, 16, 16, i + 1, RGB(0xC0, 0xC0, 0xC0));
  }
  if (!m_btnToday.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER | BS_CHECKBOX, none, this, kToday)) return -1;
  if (!m_btnHistory.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, none, this, kWithHistory)) return -1;
  m_btnToday.SetStripBitmap(kButtonBitmap, 16, 16, 0);
  m_btnHistory.SetStripBitmap(kButtonBitmap, 16, 16, 0);
  m_btnToday.SetFirstImage(4);
  m_btnHistory.SetFirstImage(5);
  m_btnToday.SetDrawState(1, 1);
  m_btnHistory.SetDrawState(1, 1);
  if (m_tip.Create(this)) {
    CWnd* tools[5] = {&m_btnFewer, &m_btnMore, &m_btnAuto, &m_btnToday, &m_btnHistory};
    // Texts 43662 to 43666 follow the order of the tools array. A tip window that fails to be
    // created does not stop the creation of this window.
    for (int i = 0; i < 5; i++) m_tip.AddWindowTool(tools[i], LoadTickText(43662 + i));  // 43650-43654 name the K chart's buttons
  }
  ClearArrays();
  return 0;
}

// With bStrip the 16 pixel control strip and a 2 pixel gap are taken off. In a client area 200
// wide the content runs from 2 to 180 and the strip from 182 to 198.
CRect CTickPVHWnd::GetContentRect(BOOL bStrip) {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(2, 1, 2, 1);
  if (bStrip) rc.right -= 18;
  return rc;
}

// Stacks the controls upwards from the bottom right corner, index 0 lowest, and leaves an empty
// rectangle for what does not fit. A height of 100 holds five buttons and a scroll bar of 20; a
// height of 40 holds two buttons and no bar.
void CTickPVHWnd::GetControlRects(CRect rc[6]) {
  const CRect c = GetContentRect(FALSE);
  int bottom = c.bottom;
  for (int i = 0; i < 6; i++) rc[i].SetRectEmpty();
  for (int i = 0; i < 5; i++) {
    if (bottom - c.top <= 15) break;
    rc[i].SetRect(c.right - 16, bottom - 16, c.right, bottom);
    bottom -= 16;
  }
  if (bottom - c.top >= 20) rc[5].SetRect(c.right - 16, c.top, c.right, bottom);
}

void CTickPVHWnd::RecalcLayout() {
  CRect rc[6];
  GetControlRects(rc);
  // The order is that of the indices in GetControlRects, from the bottom up. DrawControlsTo uses
  // the same indices, so a change here has to be made there as well.
  CWnd* order[6] = {&m_btnHistory, &m_btnToday, &m_btnAuto, &m_btnMore, &m_btnFewer,
                    m_bHasScrollBar ? &m_wndScrollBar : nullptr};
  for (int i = 0; i < 6; i++) {
    // A size message can come while the window is still being created, when some controls have no
    // window yet.
    if (!order[i] || !order[i]->GetSafeHwnd()) continue;
    if (rc[i].IsRectEmpty()) {
      order[i]->ShowWindow(SW_HIDE);
    } else {
      order[i]->MoveWindow(rc[i]);
      order[i]->ShowWindow(SW_SHOWNA);
    }
  }
}

void CTickPVHWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  RecalcLayout();
  OnRangesRebuilt();
  // Centres on the last price until the view has been positioned once; after that a new size keeps
  // the place the user scrolled to.
  UpdateScrollRange(!m_bPositioned);
}

void CTickPVHWnd::UpdateFreqButtons() {
  if (!m_btnToday.GetSafeHwnd()) return;
  m_btnToday.SetCheck(m_nFreq == 1);
  m_btnHistory.SetCheck(m_nFreq == 2);
}

// ---- the ranges

void CTickPVHWnd::ClearArrays() {
  m_today.fnRemoveAll();
  m_history.fnRemoveAll();
  m_display.fnRemoveAll();
  // Goes with the emptied m_today: the next build then starts at tick 0. Resetting one without the
  // other would lose trades or count them twice.
  m_nLastTick = -1;
}

// Folds the ticks after m_nLastTick into m_today, or all of them with bReset. The result tells
// whether at least one tick was taken; with bReset and no usable tick, m_today is left empty and
// the result is FALSE.
BOOL CTickPVHWnd::BuildTodayRanges(BOOL bReset) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetTickPane(nullptr)) return FALSE;
  if (bReset) {
    m_today.fnRemoveAll();
    m_nLastTick = -1;
  }
  const int type = pKey->GetSymbolType();
  const int n = pKey->GetTickCurrentIndex(54);
  BOOL added = FALSE;
  CString text;
  for (int i = m_nLastTick + 1; i < n; i++) {
    const int price = pKey->GetTickField(54, i, 48);
    if (price == kNone || price < 1) continue;
    double volume = 0;
    // Type 12 volumes are read as text and may have decimals; the other types have whole numbers
    // and skip those below 1.
    if (type == 12) {
      if (pKey->GetTickFieldString(54, i, 51, text) == kNone) continue;
      volume = std::atof(text);
    } else {
      const int v = pKey->GetTickField(54, i, 51);
      if (v == kNone || v < 1) continue;
      volume = v;
    }
    // Type 6 is folded in by another method than the rest. BuildHistoryRanges makes the same
    // split, and the two must agree because MergeRanges joins their results.
    const int r = type == 6 ? m_today.fnReplaceTick(price, volume, 0, 0) : m_today.fnReplaceTickVerT(price, volume, 0, 0);
    if (!r) break;
    // Moves for accepted ticks only, so a build without bReset would look again at skipped ticks
    // that follow the last accepted one.
    m_nLastTick = i;
    added = TRUE;
  }
  return added;
}

namespace {
// The volumes can be compared exactly, since both sides come from adding up the same ticks in the
// same order when nothing has changed.
bool SameRanges(const CSessionArray& a, const CSessionArray& b) {
  if (a.fnGetSize() != b.fnGetSize()) return false;
  CSession x, y;
  for (int i = 0; i < a.fnGetSize(); i++) {
    a.fnGetSession(i, x, 1);
    b.fnGetSession(i, y, 1);
    if (x.m_nPrice != y.m_nPrice || x.m_nUpper != y.m_nUpper || x.m_nLower != y.m_nLower || x.m_dVolume != y.m_dVolume)
      return false;
  }
  return true;
}
}  // namespace

BOOL CTickPVHWnd::RefreshTodayRanges() {
  // A trade comes as a quote change and then as the list's notice, and a quote
  // change may bring no trade: ranges as they were need no merge and no paint.
  const CSessionArray before = m_today;
  // The build must run first, since it is what replaces m_today. When it takes no tick the answer
  // is FALSE without a comparison.
  return BuildTodayRanges(TRUE) && !SameRanges(before, m_today);
}

// The result says whether both dates are known, bDiffers whether they differ. On FALSE bDiffers is
// left as the caller set it.
BOOL CTickPVHWnd::CompareHistoryDate(BOOL& bDiffers) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  const int quoteDate = pKey->GetField(3);
  if (quoteDate == 0 || quoteDate == kNone) return FALSE;
  (void)pKey->GetDBDataDate(1);
  const int histDate = pKey->GetDBDataDate(9);
  if (histDate <= 0) return FALSE;
  bDiffers = histDate != quoteDate;
  return TRUE;
}

void CTickPVHWnd::BuildHistoryRanges() {
  m_history.fnRemoveAll();
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetTickPane(nullptr)) return;
  double scale = 1;
  // Prices are held as integers without the decimal point: with two decimals the scale is 100 and
  // 12.34 becomes 1234.
  for (int i = 0; i < pKey->GetDecimalPt(); i++) scale *= 10;
  BOOL differs = FALSE;
  if (!CompareHistoryDate(differs)) return;
  // Block 9 is used when its date is the quote's date, block 1 otherwise. NeedsTodayTicks rests on
  // the same comparison, so the two always agree on whether today's trades are already in the
  // history.
  const int block = differs ? 1 : 9;
  const int unit = pKey->GetField(128);
  // The database volumes are divided by field 128: with a unit of 1000, 5000 becomes 5. A missing
  // or zero unit leaves them as they are.
  const double divisor = unit == kNone || unit == 0 ? 1 : unit;
  const int type = pKey->GetSymbolType();
  for (int i = 0; i < pKey->GetDBItemCount(block); i++) {
    CStringArray* a = pKey->GetDBItemStringArrayAt(block, i);
    if (!a || a->GetSize() < 2) continue;
    // The half rounds to the nearest price instead of cutting off: 0.29 times 100 is slightly
    // under 29 in floating point and would otherwise become 28.
    const int price = static_cast<int>(std::atof(a->GetAt(0)) * scale + 0.5);
    const double volume = std::atof(a->GetAt(1)) / divisor;
    if (price <= 0 || volume <= 0) continue;
    // A row of two columns stands for a single price; columns three and four, when there, give the
    // ends of a range.
    int upper = price, lower = price;
    if (a->GetSize() >= 4) {
      upper = static_cast<int>(std::atof(a->GetAt(2)) * scale + 0.5);
      lower = static_cast<int>(std::atof(a->GetAt(3)) * scale + 0.5);
    }
    const CSession s(price, upper, lower, volume, 0, 0);
    if (!(type == 6 ? m_history.fnAddRange(s) : m_history.fnAddRangeVerT(s))) break;
  }
}

// TRUE for the today view, and with history when its date differs from the quote's or either date
// is unknown. In the remaining case the history already covers the day, and adding the ticks would
// count its trades twice.
BOOL CTickPVHWnd::NeedsTodayTicks() {
  if (m_nFreq == 1) return TRUE;
  BOOL differs = FALSE;
  return !CompareHistoryDate(differs) || differs;
}

// Starts again from the unshrunk arrays and so undoes the last zoom and sort. ApplyZoom has to
// follow before the ranges are shown.
void CTickPVHWnd::MergeRanges() {
  m_display.fnRemoveAll();
  if (m_nFreq == 2) {
    m_display.fnAppendArray(m_history);
    // History dated today already holds today's trades.
    if (NeedsTodayTicks()) m_display.fnAppendArray(m_today);
  } else {
    m_display.fnAppendArray(m_today);
  }
}

void CTickPVHWnd::ApplyZoom(BOOL bResetZoom) {
  if (bResetZoom) {
    m_nZoom = 0;
    if (CTickModeData* pData = GetModeData()) pData->SetPVHZoom(0);
  }
  // Shrinking cannot be taken back on m_display itself, so going to more bins needs MergeRanges
  // first.
  if (m_display.fnGetSize() > BinCount(m_nZoom)) m_display.fnShrink(BinCount(m_nZoom));
  // Sorting comes after shrinking so that it orders the volumes that are left. Order 0 then reads
  // the array as sorted here, order 1 by price.
  if (m_nOrder == 0) m_display.fnSortByVolumeEx();
}

void CTickPVHWnd::RequestData(CStockKey* pKey) {
  pKey->UpdateTick(54, 0, 0);
  // The history once a symbol and day: its arrival (kind 8) makes the pane
  // show its children again, which would ask again.
  CString id;
  pKey->GetID(id);
  CString asked;
  asked.Format("%s/%d", LPCSTR(id), pKey->GetField(3));
  // The text joins symbol and quote date, so a new day asks again. A date still missing at the
  // first request also gives a different text once it is known.
  if (asked == m_strHistoryAsked) return;
  m_strHistoryAsked = asked;
  pKey->UpdateDBData(1, "");
  pKey->UpdateDBData(9, "");
}

// Does the whole path from raw data to view. bResetZoom goes back to the automatic level,
// bRecentre scrolls the range of the last price to the middle.
void CTickPVHWnd::Rebuild(BOOL bResetZoom, BOOL bRecentre) {
  BuildTodayRanges(TRUE);
  BuildHistoryRanges();
  MergeRanges();
  ApplyZoom(bResetZoom);
  UpdateScrollRange(bRecentre);
  OnRangesRebuilt();
  UpdateFreqButtons();
}

void CTickPVHWnd::LoadSettings() {
  CTickModeData* pData = GetModeData();
  // Without mode data the view falls back to today's trades at the automatic level.
  m_nFreq = pData ? pData->ValidatePVHFreq() : 1;
  m_nZoom = pData ? pData->ValidatePVHZoom() : 0;
}

void CTickPVHWnd::LogRanges(CStockKey* pKey) {
  CString id;
  pKey->GetID(id);
  Log()(64).Write("CTickPVHWnd - %s: %d ranges, frequency %d, order %d", LPCSTR(id), m_display.fnGetSize(), m_nFreq,
                  m_nOrder);
}

void CTickPVHWnd::OnShowChild(BOOL bShown) {
  CStockKey* pKey = GetStockKey();
  if (!bShown) {
    // The level goes back into the mode data, from where LoadSettings takes it when the window is
    // shown again.
    if (CTickModeData* pData = GetModeData()) pData->SetPVHZoom(m_nZoom);
    if (pKey) pKey->RemoveTickID(54);
    return;
  }
  LoadSettings();
  ClearArrays();
  m_bPositioned = FALSE;
  if (pKey && IsSupportedSymbol()) {
    RequestData(pKey);
    // Keeps the level LoadSettings has just read, unlike a symbol change, which resets it.
    Rebuild(FALSE, TRUE);
    LogRanges(pKey);
  }
  // The style can be negative, while the scroll bar is given 0 as its lowest.
  if (m_bHasScrollBar && m_pColorScheme) m_wndScrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  InvalidateIfAlive();
}

void CTickPVHWnd::OnSymbolChange() {
  ClearArrays();
  m_bPositioned = FALSE;
  CStockKey* pKey = GetStockKey();
  if (pKey && IsSupportedSymbol()) {
    RequestData(pKey);
    // The zoom goes back to automatic, since a level picked for the old symbol's number of ranges
    // says nothing about the new one. The frequency stays.
    Rebuild(TRUE, TRUE);
    LogRanges(pKey);
  }
  if (m_bHasScrollBar && m_pColorScheme) m_wndScrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  InvalidateIfAlive();
}

void CTickPVHWnd::OnReload() {
  ClearArrays();
  m_bPositioned = FALSE;
  // Forgetting the last request lets the next RequestData ask for the history even for the same
  // symbol and day.
  m_strHistoryAsked.Empty();
  if (CStockKey* pKey = GetStockKey()) {
    pKey->UpdateDBData(1, "");
    pKey->UpdateDBData(9, "");
  }
  // Both source arrays are empty here, so the display becomes empty too. It fills again as notices
  // bring the data back.
  MergeRanges();
  ApplyZoom(FALSE);
  UpdateScrollRange(FALSE);
  OnRangesRebuilt();
  UpdateFreqButtons();
  if (m_hWnd) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

// The record must belong to this symbol. Kinds 4 and 5 must also name list 54 among their lists
// and kind 6 must be about that list; for the other kinds the symbol is enough.
BOOL CTickPVHWnd::IsNotifyFor(int nKind, const void* pRecord) {
  CStockKey* pKey = GetStockKey();
  if (!pRecord || !pKey) return FALSE;
  if (!IsNotifyRecordForKey(pKey, pRecord)) return FALSE;
  if (nKind == 4 || nKind == 5) return NotifyRecordListsAny(pRecord, [](int s) { return s == 54; }, 224);
  if (nKind == 6) return NotifyRecordSingleList(pRecord) == 54;
  return TRUE;
}

// In the page split state the window is not invalidated but marked as pending, which leaves the
// moment of painting to the code that reads the mark.
void CTickPVHWnd::Repaint() {
  if (GetPageSplitState())
    SetPaneUpdatePending(TRUE);
  else
    InvalidateIfAlive();
}

void CTickPVHWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetTickPane(nullptr)) return;
  switch (nKind) {
    case 1: case 2:
      // Only these two kinds look at bMatched; the kinds from 4 on test the record themselves
      // through IsNotifyFor.
      if (!bMatched) return;
      RequestData(pKey);
      Repaint();
      return;
    case 3:
      // A quote change: new trades at most, never a new day (the kind 4 of no list).
      pKey->UpdateTick(54, 0, 0);
      if (NeedsTodayTicks() && RefreshTodayRanges()) {
        MergeRanges();
        ApplyZoom(FALSE);
        UpdateScrollRange(FALSE);
        OnRangesRebuilt();
        Repaint();
      }
      return;
    case 4: case 5:
      if (!IsNotifyFor(nKind, pRecord)) return;
      // Stands apart from the range update because limit prices affect the colours: a change there
      // needs a paint even when no trade is new.
      if (nKind == 4 && NoteLimitPrices(pKey)) Repaint();
      pKey->UpdateTick(54, 0, 0);
      if (NeedsTodayTicks() && RefreshTodayRanges()) {
        MergeRanges();
        ApplyZoom(FALSE);
        UpdateScrollRange(FALSE);
        OnRangesRebuilt();
        Repaint();
      }
      return;
    case 6:
      if (!IsNotifyFor(6, pRecord)) return;
      pKey->UpdateTick(54, 0, 0);
      // Takes any usable tick as reason to rebuild, without comparing with the old ranges, and
      // centres the view again. Kinds 3 to 5 leave the scroll position alone.
      if (NeedsTodayTicks() && BuildTodayRanges(TRUE)) {
        BuildHistoryRanges();
        MergeRanges();
        ApplyZoom(FALSE);
        UpdateScrollRange(TRUE);
        OnRangesRebuilt();
        Repaint();
      }
      return;
    case 8:
      if (!IsNotifyFor(8, pRecord)) return;
      // The history is built even while only today is shown, because OnFreqCommand merges what is
      // there and does not build. The view is touched only when history is part of it.
      BuildHistoryRanges();
      MergeRanges();
      ApplyZoom(FALSE);
      if (m_nFreq == 2) {
        UpdateScrollRange(TRUE);
        OnRangesRebuilt();
        Repaint();
      }
      return;
    default: return;
  }
}

// ---- the buttons

void CTickPVHWnd::OnZoomCommand(UINT nID) {
  if (!GetTickPane(nullptr)) return;
  const int n = m_display.fnGetSize();
  const int old = m_nZoom;
  int level = m_nZoom;
  BOOL forced = FALSE;
  // A pressed button takes the focus; it goes back to the owner pane so that the keyboard works
  // there again.
  auto giveFocus = [&]() {
    if (CWnd* pOwner = GetOwnerPane(); pOwner && pOwner->GetSafeHwnd()) pOwner->SetFocus();
  };
  if (nID == kFewerBins || nID == kMoreBins) {
    // The automatic level has no place among the steps, so the fitting one stands in for it. With
    // 35 ranges that is 3: fewer bins goes to level 2 (20 bins), more bins to level 4 (80 bins).
    if (level == 0) level = FindFittingZoom(n);
    const int next = nID == kFewerBins ? std::max(1, level - 1) : std::min(6, level + 1);
    if (next == level && old != 0) return giveFocus();
    level = next;
  } else {
    // Pressing automatic while it is already on leaves the ranges alone and just centres and
    // repaints.
    if (level == 0) forced = TRUE;
    level = 0;
  }
  if (!forced) {
    m_nZoom = level;
    if (GetStockKey()) {
      MergeRanges();
      ApplyZoom(FALSE);
      // A press that changes nothing keeps the level it found.
      if (m_display.fnGetSize() == n) m_nZoom = old;
    }
  }
  UpdateScrollRange(TRUE);
  OnRangesRebuilt();
  if (forced || m_display.fnGetSize() != n) InvalidateIfAlive();
  if (CTickModeData* pData = GetModeData()) pData->SetPVHZoom(m_nZoom);
  giveFocus();
}

void CTickPVHWnd::OnFreqCommand(UINT nID) {
  const int freq = nID == kToday ? 1 : 2;
  if (freq != m_nFreq && GetTickPane(nullptr)) {
    m_nFreq = freq;
    if (CTickModeData* pData = GetModeData()) pData->SetPVHFreq(freq);
    if (GetStockKey()) {
      MergeRanges();
      // The other frequency has another number of ranges, so the zoom starts again at automatic.
      ApplyZoom(TRUE);
      UpdateScrollRange(TRUE);
      OnRangesRebuilt();
      InvalidateIfAlive();
    }
  }
  // Runs even when the frequency did not change, so that the check marks agree with m_nFreq after
  // any press.
  UpdateFreqButtons();
  if (CWnd* pOwner = GetOwnerPane(); pOwner && pOwner->GetSafeHwnd()) pOwner->SetFocus();
}

// ---- texts and notices

CString CTickPVHWnd::FormatRangeVolume(double dVolume) {
  CStockKey* pKey = GetStockKey();
  CString text;
  if (!pKey) return text;
  // Type 12 volumes may have decimals, which the whole number format below would drop.
  if (pKey->GetSymbolType() == 12) {
    return FormatEmergingValue(pKey, 51, dVolume);
  }
  const int unit = pKey->GetField(128);
  text.Format("%.0f", dVolume);
  // A missing unit or one below 1 is passed as 1.
  FormatQuoteValue("", pKey->GetSymbolType(), pKey->GetSubType(), &text, dVolume, 51, pKey->GetField(13),
                   unit == kNone || unit < 1 ? 1 : unit, nullptr, FALSE);
  return text;
}

CString CTickPVHWnd::GetRangeTip(const CSession& s) {
  CStockKey* pKey = GetStockKey();
  CString lo, hi, tip;
  if (!pKey) return tip;
  pKey->GetPriceString(s.m_nLower, lo);
  const CString volume = FormatRangeVolume(s.m_dVolume);
  // A range of one price has its own text without an upper end.
  if (s.m_nUpper == s.m_nLower) {
    tip.Format(LoadTickText(43660), LPCSTR(lo), LPCSTR(volume));
  } else {
    pKey->GetPriceString(s.m_nUpper, hi);
    tip.Format(LoadTickText(43661), LPCSTR(lo), LPCSTR(hi), LPCSTR(volume));
  }
  return tip;
}

// Replaces only the tips that changed, so that unchanged ones are not taken away and added again
// on each paint. pWithin is the painted area, null for the whole window; tips outside it stay. The
// drawn tips must all meet pWithin, or one that is kept as outside would be listed twice.
void CTickPVHWnd::PutRangeTips(CZephToolTip& tip, std::vector<RangeTip>& have, std::vector<RangeTip>&& drawn,
                               const CRect* pWithin) {
  auto meets = [pWithin](const CRect& rc) { return !pWithin || CRect().IntersectRect(rc, pWithin); };
  std::vector<RangeTip> kept;
  kept.reserve(have.size() + drawn.size());
  for (const RangeTip& t : have) {
    // A tip that meets the area and was drawn again falls through both branches here; the second
    // loop adds it to the kept ones.
    if (meets(t.rc) && std::find(drawn.begin(), drawn.end(), t) == drawn.end())
      tip.DelRectTool(this, t.rc);
    else if (!meets(t.rc))
      kept.push_back(t);
  }
  for (const RangeTip& t : drawn) {
    if (std::find(have.begin(), have.end(), t) == have.end()) {
      tip.DelRectTool(this, t.rc);  // another range's tip on the same place
      CSession range;
      range.m_nLower = t.nLower;
      range.m_nUpper = t.nUpper;
      range.m_dVolume = t.dVolume;
      tip.AddRectTool(this, t.rc, GetRangeTip(range));
    }
    kept.push_back(t);
  }
  have = std::move(kept);
}

// TRUE means that the notice takes the place of the content. The first notice is only written
// above the middle and still returns FALSE, so the body is drawn after it.
BOOL CTickPVHWnd::DrawClosedNotice(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  if (!pKey || !GetModeData() || !m_pColorScheme || !pPane || !GetRoleFont(0, FALSE)) return FALSE;
  const int exch = pKey->GetExchID(), state = pKey->GetField(714), status = pKey->GetField(5);
  CString title, text;
  pPane->GetCurrentKindName(title);
  CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(21));
  if (CExchAuthUtil::IsEOD(exch, state) && CExchAuthUtil::IsInTradingTime(status)) {
    text.Format("%s%s", LPCSTR(title), LPCSTR(LoadTickText(64614)));
    const CSize size = pDC->GetTextExtent(text);
    const CPoint c = rc.CenterPoint();
    // The box is one and a half text heights tall and ends at the centre line. A text of 100 by 12
    // around (150, 100) gets 100 to 201 across and 82 to 100 down; the extra pixel makes up for an
    // odd width cut by the division.
    CRect box(c.x - size.cx / 2, c.y - size.cy * 3 / 2, c.x + size.cx / 2 + 1, c.y);
    pDC->DrawText(text, box, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (CExchAuthUtil::IsTWClose(exch, state) && CExchAuthUtil::IsInTradingTime(status)) {
    text.Format("%s%s", LPCSTR(title), LPCSTR(LoadTickText(64615)));
    CRect box = rc;
    pDC->DrawText(text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    return TRUE;
  }
  return FALSE;
}

void CTickPVHWnd::DrawUnsupported(CDC* pDC, const CRect& rc, UINT nKindText) {
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(SchemeColor(120));
  CRect box = rc;
  pDC->DrawText(LoadTickText(39122) + LoadTickText(nKindText), box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// FALSE only when a closing notice has replaced the content, which DrawTo uses to leave out the
// controls. Missing data gives an empty background and TRUE.
BOOL CTickPVHWnd::DrawPVH(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetModeData() || !GetStockKey()) return TRUE;
  if (DrawClosedNotice(pDC, rc)) return FALSE;
  if (IsSupportedSymbol())
    DrawBody(pDC, rc);
  else
    DrawUnsupported(pDC, GetContentRect(FALSE), GetKindTextID());
  return TRUE;
}

void CTickPVHWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  // A closed market's notice is printed without the strip.
  if (DrawPVH(pDC, rc)) DrawControlsTo(pDC, nScale);
}

void CTickPVHWnd::DrawControlsTo(CDC* pDC, int nScale) {
  CRect rc[6];
  GetControlRects(rc);
  const int scale = std::max(1, nScale);
  auto at = [&](const CRect& r, auto&& draw) {
    if (r.IsRectEmpty()) return;
    // The viewport origin is in device units, so the position is multiplied by the scale: a left
    // edge of 182 at scale 4 moves it by 728. The control then draws from (0, 0) in its own units.
    const CPoint old = pDC->OffsetViewportOrg(scale * r.left, scale * r.top);
    draw(CRect(0, 0, r.Width(), r.Height()));
    pDC->SetViewportOrg(old);
  };
  if (m_bHasScrollBar && m_wndScrollBar.GetSafeHwnd())
    at(rc[5], [&](const CRect& r) { m_wndScrollBar.Printing(pDC, r); });
  // Runs against the creation order to match rectangles 2 to 4. The image number 3 - i makes up
  // for it: automatic gets 3, more 2 and fewer 1, as in OnCreate.
  CZephIconButton* zoom[3] = {&m_btnAuto, &m_btnMore, &m_btnFewer};
  for (int i = 0; i < 3; i++)
    if (zoom[i]->GetSafeHwnd())
      at(rc[2 + i], [&](const CRect& r) { zoom[i]->Printing(pDC, r, kButtonBitmap, 16, 16, 3 - i); });
  // The two-state buttons print at their own place in the parent.
  if (m_btnToday.GetSafeHwnd() && !rc[1].IsRectEmpty()) m_btnToday.Printing(pDC);
  if (m_btnHistory.GetSafeHwnd() && !rc[0].IsRectEmpty()) m_btnHistory.Printing(pDC);
}

// ---- the tables

int CTickPVHTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickPVHWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, style))
    return -1;
  // Set only once the bar exists, since layout, colours and printing touch the bar when this is
  // TRUE.
  m_bHasScrollBar = TRUE;
  return 0;
}

void CTickPVHTableWnd::OnFontChange() {
  // Another font changes the row height and with it the number of rows on a page.
  UpdateScrollRange(FALSE);
  OnRangesRebuilt();
  InvalidateIfAlive();
}

void CTickPVHTableWnd::OnColorChange() {
  if (m_wndScrollBar.GetSafeHwnd() && m_pColorScheme) m_wndScrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  InvalidateIfAlive();
}

// Measures all ranges, not just the visible ones, so that the columns keep their width while
// scrolling. Without a key or the fonts bValid is not set, and callers must not use the rest.
CTickPVHTableWnd::Layout CTickPVHTableWnd::CalcTableLayout(CDC* pDC) {
  Layout l;
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetRoleFont(0, FALSE) || !GetRoleFont(1, FALSE)) return l;
  const CRect r = GetContentRect(TRUE);
  const CString priceTitle = LoadTickText(39001), volumeTitle = LoadTickText(39006);
  l.nPriceW = GetTextWidthCached(pDC, 0, priceTitle, FALSE);
  l.nVolumeW = GetTextWidthCached(pDC, 0, volumeTitle, FALSE);
  l.nHeaderH = std::max(1, GetCharHeight(pDC, 0, FALSE, FALSE));
  l.nRowH = std::max(1, GetCharHeight(pDC, 1, FALSE, FALSE));
  CSession s;
  CString price;
  for (int i = 0; m_display.fnGetSession(i, s, 1); i++) {
    pKey->GetPriceString(s.m_nPrice, price);
    l.nPriceW = std::max(l.nPriceW, GetTextWidthCached(pDC, 1, price, FALSE));
    l.nVolumeW = std::max(l.nVolumeW, GetTextWidthCached(pDC, 1, FormatRangeVolume(s.m_dVolume), FALSE));
  }
  // A group needs both columns and at least 44 pixels of space. With columns of 50 and 56 in a
  // width of 300 that makes two groups and a gap of 22 on both sides of the price. One group is
  // kept even when it does not fit; DrawTable then leaves out the volume.
  l.nGroups = std::max(1, r.Width() / (l.nPriceW + l.nVolumeW + 44));
  l.nGap = (r.Width() - (l.nPriceW + l.nVolumeW) * l.nGroups) / (2 * l.nGroups);
  l.nRows = std::max(0, (r.Height() - l.nHeaderH - 2) / (l.nRowH + 2));
  l.bValid = TRUE;
  return l;
}

BOOL CTickPVHTableWnd::GetRowRange(int nRow, CSession& out) const {
  const int n = m_display.fnGetSize();
  if (nRow < 0 || nRow >= n) return FALSE;
  // Price order runs upwards in the array but downwards on screen: of 50 ranges, row 0 is index
  // 49. The volume order is already as ApplyZoom sorted it.
  return m_nOrder == 1 ? m_display.fnGetSession(n - 1 - nRow, out, 1) : m_display.fnGetSession(nRow, out, 0);
}

int CTickPVHTableWnd::GetScrollPos() const {
  return m_wndScrollBar.GetSafeHwnd() ? std::max(0, m_wndScrollBar.GetScrollPos()) : 0;
}

// Gives the first row that puts the range of the last price in the middle, held within 0 and n -
// nVisible. In price order with 50 ranges, 20 visible and index 30, the row is 19 and the position
// 9. When no range holds the price, index 0 is used, the lowest price or the largest volume.
int CTickPVHTableWnd::CalcCentredPos(int nVisible) {
  m_bPositioned = TRUE;
  CStockKey* pKey = GetStockKey();
  const int n = m_display.fnGetSize();
  const int last = pKey ? pKey->GetField(48) : kNone;
  int index = 0;
  CSession s;
  for (int i = 0; m_display.fnGetSession(i, s, m_nOrder); i++)
    if (last != kNone && s.Holds(last)) {
      index = i;
      break;
    }
  const int row = m_nOrder == 1 ? n - 1 - index : index;
  const int pos = row - nVisible / 2;
  if (pos < 0 || n - nVisible < 0) return 0;
  return std::min(pos, n - nVisible);
}

void CTickPVHTableWnd::UpdateScrollRange(BOOL bRecentre) {
  if (!m_wndScrollBar.GetSafeHwnd()) return;
  CClientDC dc(this);
  const Layout l = CalcTableLayout(&dc);
  const int n = m_display.fnGetSize(), v = l.nGroups * l.nRows;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  m_wndScrollBar.GetScrollInfo(&si, SIF_ALL);
  if (l.bValid && v < n && n > 0 && l.nGroups > 0 && l.nRows > 0) {
    int pos = si.nPos;
    if (bRecentre) pos = std::max(0, CalcCentredPos(v));
    // Keeps the position at n - v or before, so that the last page is full after the data shrinks
    // or the window grows.
    if ((v != m_nLastPage || pos > n - v) && pos >= n - v) pos = n - v;
    SCROLLINFO ni{};
    ni.cbSize = sizeof ni;
    ni.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    ni.nMin = 0;
    if (l.nRows > 4) {
      // Windows lets a bar go up to nMax - nPage + 1, which has to be n - v. With 100 ranges in 3
      // groups of 20 rows, nMax is 59 and the page 20, so the last position is 40. A page step
      // moves by one group here; with four rows or fewer it moves by the whole view.
      ni.nMax = n - 1 - l.nRows * (l.nGroups - 1);
      ni.nPage = static_cast<UINT>(l.nRows);
    } else {
      ni.nMax = n - 1;
      ni.nPage = static_cast<UINT>(v);
    }
    ni.nPos = std::max(0, pos);
    m_wndScrollBar.SetScrollInfo(&ni, TRUE);
    m_wndScrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
  } else {
    // Everything fits or there is nothing to lay out: the zeroed range puts the position back to
    // 0, which drawing reads from the bar.
    SCROLLINFO ni{};
    ni.cbSize = sizeof ni;
    ni.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    m_wndScrollBar.SetScrollInfo(&ni, TRUE);
    m_wndScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
    // CalcCentredPos was not called on this path, so the mark is set here; otherwise every later
    // size change would centre again.
    if (bRecentre) m_bPositioned = TRUE;
  }
  m_nLastPage = v;
}

void CTickPVHTableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // The bar itself holds the position and DrawTable reads it there, so a paint is all a move
  // needs.
  if (StepScrollBar(m_wndScrollBar, nSBCode, nPos, TickScrollRule())) InvalidateIfAlive();
}

void CTickPVHTableWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!SendScrollKey(this, m_wndScrollBar, nChar)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickPVHTableWnd::DrawTable(CDC* pDC, const CRect& rcPaint) {
  const CRect r = GetContentRect(TRUE);
  if (!CRect().IntersectRect(r, rcPaint)) return;
  std::vector<RangeTip> drawn;
  const Layout l = CalcTableLayout(pDC);
  if (!l.bValid) {
    // An empty list takes away the tips in the painted area, since no rows are drawn under them
    // any more.
    if (m_bScreenPaint) PutRangeTips(m_tip, m_rowTips, std::move(drawn), &rcPaint);
    return;
  }
  const int pos = GetScrollPos();
  const int n = m_display.fnGetSize();
  for (int g = 0; g < l.nGroups; g++) {
    // The right edge of group g, counted back from the right border, so that the last group ends
    // exactly there. With a width of 300, two groups and a stride of 150, the edges are 150 and
    // 300.
    const int x = r.right - (l.nPriceW + 2 * l.nGap + l.nVolumeW) * (l.nGroups - 1 - g);
    CRect price, volume;
    if (l.nPriceW + l.nVolumeW + l.nGap <= x - r.left) {
      volume.SetRect(x - l.nVolumeW, 0, x, 0);
      price.SetRect(volume.left - l.nGap - l.nPriceW, 0, volume.left - l.nGap, 0);
    } else {
      // Too narrow for both columns with the gap: the price starts at the left and may be cut, and
      // the volume is left with no width unless it fits as well.
      price.SetRect(r.left, 0, std::min<int>(r.left + l.nPriceW, x), 0);
      if (l.nPriceW + l.nVolumeW <= x - r.left) volume.SetRect(price.right + l.nGap, 0, price.right + l.nGap + l.nVolumeW, 0);
    }
    // The titles.
    {
      CDCFontGuard guard(pDC, GetRoleFont(0, FALSE));
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(SchemeColor(93));
      CRect t(price.left, r.top, price.right, r.top + l.nHeaderH);
      pDC->DrawText(LoadTickText(39001), t, DT_RIGHT | DT_TOP | DT_SINGLELINE);
      // These rectangles have no height yet, which makes them count as empty, so it is the width
      // that decides.
      if (!volume.IsRectEmpty() || volume.Width() > 0) {
        t.SetRect(volume.left, r.top, volume.right, r.top + l.nHeaderH);
        pDC->DrawText(LoadTickText(39006), t, DT_RIGHT | DT_TOP | DT_SINGLELINE);
      }
    }
    for (int j = 0; j < l.nRows; j++) {
      // Rows run down one group and on into the next. With 13 rows a group and position 5, the
      // third line of the second group is row 20.
      const int row = g * l.nRows + pos + j;
      if (row >= n) break;
      CSession s;
      if (!GetRowRange(row, s)) break;
      const int top = r.top + l.nHeaderH + (l.nRowH + 2) * j + 2;
      const CRect pc(price.left, top, price.right, top + l.nRowH);
      const CRect vc(volume.left, top, volume.right, top + l.nRowH);
      // Rows outside the painted area are skipped, and PutRangeTips leaves their tips in place for
      // the same reason.
      if (!CRect().IntersectRect(CRect(pc.left, pc.top, std::max(pc.right, vc.right), pc.bottom), rcPaint)) continue;
      DrawRow(pDC, s, pc, vc);
      // Printing must not register tips, as its rectangles have nothing to do with the screen.
      if (m_bScreenPaint)
        drawn.push_back({CRect(pc.left, pc.top, std::max(pc.right, vc.right), pc.bottom), s.m_nLower, s.m_nUpper, s.m_dVolume});
    }
  }
  if (m_bScreenPaint) PutRangeTips(m_tip, m_rowTips, std::move(drawn), &rcPaint);
}

void CTickPVHTableWnd::DrawRow(CDC* pDC, const CSession& s, const CRect& rcPrice, const CRect& rcVolume) {
  CStockKey* pKey = GetStockKey();
  const int last = pKey->GetField(48);
  const BOOL holdsLast = last != kNone && s.Holds(last);
  int p = s.m_nPrice;
  // For type 9 a price of 0 is shown as field 11 instead.
  if (pKey->GetSymbolType() == 9 && p == 0) p = pKey->GetField(11);
  if (p < 0) p = 0;
  CString priceText;
  pKey->GetPriceString(p, priceText);
  const CString volumeText = FormatRangeVolume(s.m_dVolume);
  int fore = GetPriceColorNumber(pKey, p);
  const int back = GetLimitBackNumber(fore);
  // Colours 347 and 348 go with the coloured background of the price cell. The volume cell has the
  // plain background 20, so it takes 28 or 29 in their place.
  int volumeFore = fore == 347 ? 28 : fore == 348 ? 29 : fore;
  if (holdsLast) {
    // The last price is marked in the price cell only on the plain background, so that a limit
    // price keeps its own colours. The volume is marked either way.
    if (back == 20) fore = 94;
    volumeFore = 95;
  }
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  const int oldMode = pDC->SetBkMode(OPAQUE);
  const COLORREF oldText = pDC->GetTextColor(), oldBack = pDC->GetBkColor();
  pDC->FillSolidRect(rcPrice, SchemeColor(back));
  pDC->SetBkColor(SchemeColor(back));
  pDC->SetTextColor(SchemeColor(fore));
  CRect cell = rcPrice;
  pDC->DrawText(priceText, cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (rcVolume.Width() > 0) {
    pDC->SetBkColor(SchemeColor(20));
    pDC->SetTextColor(SchemeColor(volumeFore));
    cell = rcVolume;
    pDC->DrawText(volumeText, cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

// ---- the chart

IMPLEMENT_DYNCREATE(CTickPVHChartWnd, CTickPVHWnd)

BEGIN_MESSAGE_MAP(CTickPVHChartWnd, CTickPVHWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CTickPVHChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickPVHWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID, style))
    return -1;
  m_bHasScrollBar = TRUE;
  m_barTip.Create(this);
  return 0;
}

void CTickPVHChartWnd::RecalcLayout() {
  CTickPVHWnd::RecalcLayout();
  // The chart does not scroll: its bar stands disabled.
  if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
}

void CTickPVHChartWnd::OnColorChange() {
  if (m_wndScrollBar.GetSafeHwnd() && m_pColorScheme) m_wndScrollBar.ColorSetChange(std::max(0, m_pColorScheme->GetStyle()));
  InvalidateIfAlive();
}

// Picks the end of the volume axis: a fifth above the largest volume, rounded up to a step that
// grows with the size. The steps are 20, then 40 above 200 and 80 above 400, then powers of ten.
// 210 becomes 252 and then 280.
int CTickPVHChartWnd::CalcVolumeScaleMax(double v) {
  if (v <= 0) return 12;
  const double d = v * 1.2;
  double p = 1;
  // Finds the power of ten that leaves a leading part of at most 10: 5400 gives 1000.
  for (double x = d; x > 10; x /= 10) p *= 10;
  const long long di = static_cast<long long>(d);
  double m = 0;
  if (p < 100 || d < 200) {
    m = static_cast<double>((di / 20 + 1) * 20);
  } else if (d <= 400) {
    m = di % 40 == 0 ? d : static_cast<long long>(d * 0.025 + 1) * 40.0;
  } else if (d <= 600) {
    m = di % 80 == 0 ? d : static_cast<long long>(d * 0.0125 + 1) * 80.0;
  } else {
    const long long pi = static_cast<long long>(p);
    if (di % pi == 0) {
      m = d;
    } else {
      // From five units up the step is doubled, for fewer and rounder ends: 4500 becomes 5400, the
      // step 2000 and the end 6000.
      if (di / pi > 4) p *= 2;
      m = static_cast<long long>(d / p + 1) * p;
    }
  }
  // The end is an int, so a larger value stops at the highest int.
  return static_cast<int>(std::min(m, 2147483647.0));
}

BOOL CTickPVHChartWnd::CalcPriceRange(int& nTop, int& nBottom) {
  const int n = m_display.fnGetSize();
  CStockKey* pKey = GetStockKey();
  if (n == 0 || !pKey) return FALSE;
  CSession lo, hi;
  m_display.fnGetSession(0, lo, 1);
  m_display.fnGetSession(n - 1, hi, 1);
  nTop = hi.m_nPrice;
  nBottom = lo.m_nPrice;
  // A single price would leave the scale without height, so both ends are moved apart. The day's
  // high and low below can pull them together again, and PriceToY accepts equal ends.
  if (nTop == nBottom) {
    nTop = pKey->FindUpperPrice(nTop);
    nBottom = pKey->FindLowerPrice(nBottom);
  }
  // For today alone the day's high and low may narrow the scale but never widen it. With history
  // they say nothing about earlier days and are left out.
  if (m_nFreq == 1) {
    const int high = pKey->GetField(10), low = pKey->GetField(11);
    if (high != kNone && high > 0 && high < nTop) nTop = high;
    if (low != kNone && low > 0 && low > nBottom) nBottom = low;
  }
  return TRUE;
}

void CTickPVHChartWnd::OnRangesRebuilt() {
  // A value of -1 means there is no scale, which DrawPriceAxis and DrawBars test. Setting it first
  // keeps the prices of earlier ranges from staying when the array is now empty.
  m_nTopPrice = m_nBottomPrice = -1;
  int top = 0, bottom = 0;
  if (CalcPriceRange(top, bottom)) {
    m_nTopPrice = top;
    m_nBottomPrice = bottom;
  }
}

// pShown receives the number the text stands for, which can differ from dVolume through rounding
// or units. The axis places its lines by it.
CString CTickPVHChartWnd::VolumeText(double dVolume, double* pShown) {
  CStockKey* pKey = GetStockKey();
  CString text;
  text.Format("%.0f", dVolume);
  if (pShown) *pShown = dVolume;
  if (!pKey) return text;
  const int unit = pKey->GetField(128);
  FormatQuoteValue("", pKey->GetSymbolType(), pKey->GetSubType(), &text, dVolume, 51, pKey->GetField(13),
                   unit == kNone || unit < 1 ? 1 : unit, pShown, FALSE);
  return text;
}

CRect CTickPVHChartWnd::CalcPlotRect(CDC* pDC) {
  const CRect r = GetContentRect(TRUE);
  if (!IsSupportedSymbol()) {
    // Returns before the key is used, which may be missing for an unsupported symbol.
    CRect p = r;
    p.DeflateRect(6, 6);
    return p;
  }
  CStockKey* pKey = GetStockKey();
  const int h = std::max(1, GetCharHeight(pDC, 1, FALSE, TRUE));
  CString ref, top, bottom;
  pKey->GetFieldString(6, ref);
  // Without a reference price in field 6, the first value found in tick list 1 stands in, merely
  // to measure how wide a price gets.
  if (pKey->GetField(6) == kNone || pKey->GetField(6) == 0) {
    const int field = pKey->GetSymbolType() == 17 ? 49 : 48;
    for (int i = 0; i < pKey->GetTickCurrentIndex(1); i++)
      if (pKey->GetTickFieldString(1, i, field, ref) != kNone) break;
  }
  pKey->GetPriceString(m_nTopPrice, top);
  pKey->GetPriceString(m_nBottomPrice, bottom);
  const int label = std::max({GetTextWidth(pDC, 1, ref, FALSE), GetTextWidth(pDC, 1, top, FALSE),
                              GetTextWidth(pDC, 1, bottom, FALSE)}) +
                    GetTextWidth(pDC, 1, "0", FALSE);
  const int volume = GetTextWidth(pDC, 1, VolumeText(CalcVolumeScaleMax(m_display.fnGetMaxVolume())), FALSE);
  const int dash = GetTextWidth(pDC, 1, "-", FALSE);
  // Leaves room for the widest price on the left, half a line above for the centred top label and
  // one and a half lines below for the volumes. With a height of 12 that is 9 pixels above and 21
  // below. On the right, half the last volume label sticks out beyond the plot.
  return CRect(r.left + label + 3, r.top + h / 2 + 3, r.right - volume / 2 - dash / 2 - 1, r.bottom - 3 * h / 2 - 3);
}

int CTickPVHChartWnd::PriceToY(const CRect& rc, int nPrice) const {
  if (m_nTopPrice == m_nBottomPrice) return rc.top;
  const double f = double(nPrice - m_nBottomPrice) / double(m_nTopPrice - m_nBottomPrice);
  const int y = static_cast<int>((rc.bottom - 1) - f * ((rc.bottom - 1) - rc.top));
  // The day's high and low can cut the scale shorter than the ranges, so a price beyond it is
  // drawn on the edge. Inside, prices 100 to 200 over rows 10 to 109 put 150 on row 59.
  return std::clamp(y, static_cast<int>(rc.top), static_cast<int>(rc.bottom) - 1);
}

int CTickPVHChartWnd::VolumeToX(const CRect& rc, double dVolume, int nMax) const {
  return rc.left + static_cast<int>((rc.right - rc.left - 1) * dVolume / std::max(1, nMax));
}

// The number of parts of the volume axis, from how many labels with a space of two digits fit.
// Zero tells DrawChart to leave out the axis and the bars.
int CTickPVHChartWnd::CalcVolumeDivisions(CDC* pDC, int w, int m) {
  const int a = GetTextWidth(pDC, 1, "00", FALSE);
  const int b = std::max(a, GetTextWidth(pDC, 1, VolumeText(m), FALSE));
  int c = a + b > 0 ? w / (a + b) : 0;
  if (c < 2) {
    if (w >= 3 * b / 2 + 2 * a) return 2;
    if (w >= a + b / 2) return 1;
    return 0;
  }
  // On a wide plot the count is chosen to divide the scale evenly: 280 gets 8 parts of 35.
  if (c >= 9 && w >= 501) return m % 8 == 0 ? 8 : m % 6 == 0 ? 6 : m % 5 == 0 ? 5 : 4;
  // For three labels a scale not divisible by 3 takes four parts if they just fit, otherwise two.
  // With 280, labels of 30 and spaces of 12, a width of 145 gives four and 130 gives two.
  if (c == 3) return m % 3 == 0 ? 3 : (w - b / 2 >= 3 * b + 3 * a ? 4 : 2);
  return std::min(c, 4);
}

void CTickPVHChartWnd::DrawPriceLabel(CDC* pDC, const CRect& rcPlot, const CRect& rcClip, int nPrice, int y) {
  CStockKey* pKey = GetStockKey();
  // A price of 0 gets no label, while a missing one is written as two dashes.
  if (nPrice == 0) return;
  CString text = "--";
  if (nPrice != kNone) pKey->GetPriceString(nPrice, text);
  if (text.IsEmpty()) return;
  const int fore = GetPriceColorNumber(pKey, nPrice), back = GetLimitBackNumber(fore);
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  const COLORREF oldText = pDC->SetTextColor(SchemeColor(fore)), oldBack = pDC->SetBkColor(SchemeColor(back));
  const int oldMode = pDC->SetBkMode(OPAQUE);
  const CSize size = pDC->GetTextExtent(text);
  // Opaque behind the text only: the clip rectangle is the whole axis.
  pDC->ExtTextOut(rcPlot.left - 3 - size.cx, y, ETO_CLIPPED, rcClip, text, nullptr);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

void CTickPVHChartWnd::DrawPriceAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcClip) {
  CStockKey* pKey = GetStockKey();
  if (m_nTopPrice < 0 || m_nBottomPrice < 0 || !GetModeData()) return;
  const int g = std::max(1, GetCharHeight(pDC, 1, FALSE, FALSE)), f = g + 1;
  DrawPriceLabel(pDC, rcPlot, rcClip, m_nTopPrice, PriceToY(rcPlot, m_nTopPrice) - g / 2);
  DrawPriceLabel(pDC, rcPlot, rcClip, m_nBottomPrice, PriceToY(rcPlot, m_nBottomPrice) - g / 2);
  const int s = std::max(1, pKey->FindSpread(m_nTopPrice));
  const int span = m_nTopPrice - m_nBottomPrice, ticks = span / s, rows = (rcPlot.Height() - f) / f;
  if (rows <= 0 || span <= 0) return;
  // The step is a multiple of the price spread, rounded up so that the labels fit the rows. A span
  // of 100 with spread 1 and 12 rows starts at 9, and the loop raises it to 11, where at most
  // eight inner lines are left.
  int step = s * ((ticks + rows - 1) / rows);
  if (step <= 0) return;
  while (span / step - 1 > 8) step += s;
  if (span / step - 1 <= 0) return;
  for (int k = 1; k <= span / step; k++) {
    const int price = pKey->CheckUpperPrice(m_nBottomPrice + k * step);
    // Leaves out a line less than one step below the top, whose label would run into the top one:
    // from 100 to 200 with step 11, 199 is dropped and 188 stays.
    if (m_nTopPrice - price < step) continue;
    const int y = PriceToY(rcPlot, price);
    DrawPriceLabel(pDC, rcPlot, rcClip, price, y - g / 2);
    DrawPatternFill(pDC, rcPlot.left + 1, y, rcPlot.right, y + 1, 0xAA, SchemeColor(73), SchemeColor(20));
  }
}

void CTickPVHChartWnd::DrawVolumeAxis(CDC* pDC, const CRect& rcPlot, const CRect& rcClip, int nMax, int c) {
  CDCFontGuard guard(pDC, GetRoleFont(1, FALSE));
  const COLORREF oldText = pDC->SetTextColor(SchemeColor(96)), oldBack = pDC->SetBkColor(SchemeColor(20));
  const int y = rcPlot.bottom + std::max(1, GetCharHeight(pDC, 1, FALSE, TRUE)) / 2;
  const CString zero = VolumeText(0);
  for (int i = 0; i <= c; i++) {
    double shown = 0;
    const CString text = VolumeText(double(nMax) / c * i, &shown);
    // With small volumes rounding can turn several labels into zero; only the first of them is
    // drawn.
    if (i > 0 && text == zero) continue;
    if (text == "--") shown = 0;
    if (i > 0 && shown <= 0) continue;
    // The line stands at the value its label shows, not at the exact fraction, so that bars can be
    // read against it.
    const int x = VolumeToX(rcPlot, shown, nMax);
    const CSize size = pDC->GetTextExtent(text);
    pDC->ExtTextOut(x - size.cx / 2, y, ETO_CLIPPED, rcClip, text, nullptr);
    // A line within three pixels of the right border would merge with the frame.
    if (i > 0 && rcPlot.right - x > 3)
      DrawPatternFill(pDC, x, rcPlot.top + 1, x + 1, rcPlot.bottom - 1, 0xAA, SchemeColor(73), SchemeColor(20));
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

void CTickPVHChartWnd::DrawBars(CDC* pDC, const CRect& rcPlot, int nMax) {
  m_nCurrentY = -1;
  if (m_nTopPrice < 0 || m_nBottomPrice < 0) {
    // Without a scale there are no bars, so the tips left from the last paint are removed.
    if (m_bScreenPaint && !m_barTips.empty()) PutRangeTips(m_barTip, m_barTips, {}, nullptr);
    return;
  }
  CStockKey* pKey = GetStockKey();
  const int last = pKey->GetField(48) == kNone ? -1 : pKey->GetField(48);
  int curX = -1;
  CSession s;
  std::vector<RangeTip> tips;
  for (int i = 0; m_display.fnGetSession(i, s, 1); i++) {
    if (s.m_dVolume < 0) continue;
    const int y = PriceToY(rcPlot, s.m_nPrice), x = VolumeToX(rcPlot, s.m_dVolume, nMax);
    // The last price also counts when it lies inside a range of several prices, though the bar is
    // drawn at the range's own price.
    const BOOL current = last >= 0 && (last == s.m_nPrice || (s.m_nLower != s.m_nUpper && s.Holds(last)));
    if (current) curX = x, m_nCurrentY = y;
    // A bar is one pixel high and at least one wide, so that a tiny volume still shows.
    pDC->FillSolidRect(CRect(rcPlot.left, y, std::max(x, static_cast<int>(rcPlot.left) + 1), y + 1),
                       SchemeColor(current ? 99 : 97));
    // The tip area takes in the row above, because a single pixel row is hard to hit with the
    // mouse.
    if (m_bScreenPaint) tips.push_back({CRect(rcPlot.left, y - 1, x + 1, y + 1), s.m_nLower, s.m_nUpper, s.m_dVolume});
  }
  if (m_bScreenPaint && tips != m_barTips) PutRangeTips(m_barTip, m_barTips, std::move(tips), nullptr);
  // Drawn once more after the loop, since a later range can fall on the same pixel row and cover
  // the bar of the last price.
  if (m_nCurrentY >= 0)
    pDC->FillSolidRect(CRect(rcPlot.left + 1, m_nCurrentY, std::max(curX, static_cast<int>(rcPlot.left) + 2), m_nCurrentY + 1),
                       SchemeColor(99));
}

void CTickPVHChartWnd::DrawChart(CDC* pDC, const CRect& rcPaint) {
  const CRect r = GetContentRect(TRUE);
  if (!CRect().IntersectRect(r, rcPaint)) return;
  const int nMax = CalcVolumeScaleMax(m_display.fnGetMaxVolume());
  const CRect plot = CalcPlotRect(pDC);
  if (plot.Width() <= 0 || plot.Height() <= 0) return;
  pDC->FillSolidRect(plot, SchemeColor(41));
  CBrush frame(SchemeColor(70));
  pDC->FrameRect(plot, &frame);
  const int h = std::max(1, GetCharHeight(pDC, 1, FALSE, TRUE));
  // An unsupported symbol or a plot too small for labels keeps the bare frame.
  if (!IsSupportedSymbol() || plot.Width() < 3 * h || plot.Height() < 2 * h) return;
  // The grid lines come with the axes, so both axes are drawn before the bars, which then lie on
  // top.
  DrawPriceAxis(pDC, plot, CRect(r.left, r.top, plot.right, r.bottom));
  const int c = CalcVolumeDivisions(pDC, plot.Width(), nMax);
  if (c <= 0) return;
  DrawVolumeAxis(pDC, plot, CRect(r.left, plot.top, r.right, r.bottom), nMax, c);
  DrawBars(pDC, plot, nMax);
}
