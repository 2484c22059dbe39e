// The option chain board's lower area (ShowQuote, display modes 1-3): a
// splitter under the grids and, below it, the chosen call series' quote pane,
// the contract window (their option values side by side) and the chosen put
// series' quote pane.
#include <algorithm>

#include "OptionModeData.h"
#include "OptionQuotePanes.h"
#include "OptionPaneWnd.h"
#include "ZephAppBase.h"
#include "PaneMessages.h"

namespace {
constexpr UINT kContractWnd = 9142;
}

// Modes 1 to 3 differ in the sides they show: 1 has both, 2 the calls alone, 3 the puts alone. The
// contract window belongs to all three.
BOOL COptionPaneWnd::ShowsLowerPanes() const { return m_bShowQuote && m_nShowType >= 1 && m_nShowType <= 3; }

// The member takes the window only once it has been created and set up, so a failed Create leaves
// it null and the next SyncLowerPanes tries again. The window starts with an empty rectangle;
// LayoutLowerPanes gives it its place.
BOOL COptionPaneWnd::CreateContractWnd() {
  DestroyContractWnd();
  if (!m_hWnd) return FALSE;
  auto wnd = std::make_unique<COptCallPutContractWnd>();
  if (!wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kContractWnd))
    return FALSE;
  if (CFont* f = GetGridFont()) wnd->SetFonts(f, f);
  wnd->Init();
  wnd->SetShowType(m_nShowType);
  m_pContractWnd = std::move(wnd);
  return TRUE;
}

// The window is destroyed while its C++ object is still whole, so the class's own handlers still
// see the closing messages; only then is the object freed. Calling it with nothing created does
// nothing.
void COptionPaneWnd::DestroyContractWnd() {
  if (m_pContractWnd && m_pContractWnd->GetSafeHwnd()) m_pContractWnd->DestroyWindow();
  m_pContractWnd.reset();
}

BOOL COptionPaneWnd::CreateQuotePane(BOOL bCall) {
  DestroyQuotePane(bCall);
  if (!m_hWnd) return FALSE;
  // The put pane's class derives from the call pane's, so one pointer type holds either side and
  // the code below treats both alike.
  std::unique_ptr<CCallQuotePaneWnd> pane(bCall ? new CCallQuotePaneWnd : new CPutQuotePaneWnd);
  const UINT id = bCall ? CCallQuotePaneWnd::kID : CPutQuotePaneWnd::kID;
  if (!pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, id)) return FALSE;
  if (COptionModeData* p = GetOptionModeData()) pane->SetFonts(p->GetFontSize(), p->GetTextFontFace(), p->GetDigitFontFace());
  pane->InitPane();
  (bCall ? m_pCallQuotePane : m_pPutQuotePane) = std::move(pane);
  return TRUE;
}

void COptionPaneWnd::DestroyQuotePane(BOOL bCall) {
  std::unique_ptr<CCallQuotePaneWnd>& pane = bCall ? m_pCallQuotePane : m_pPutQuotePane;
  if (pane && pane->GetSafeHwnd()) pane->DestroyWindow();
  pane.reset();
}

// Brings the windows in line with the mode. Windows that still fit are kept with their contents,
// those of a side no longer shown are destroyed, and missing ones are created.
void COptionPaneWnd::SyncLowerPanes() {
  const BOOL bCall = ShowsLowerPanes() && m_nShowType != 3;
  const BOOL bPut = ShowsLowerPanes() && m_nShowType != 2;
  BOOL bCreated = FALSE;
  if (!bCall) DestroyQuotePane(TRUE);
  if (!bPut) DestroyQuotePane(FALSE);
  if (!ShowsLowerPanes()) {
    DestroyContractWnd();
    for (CRect& r : m_rcLowerPane) r.SetRectEmpty();
    return;
  }
  // Only an empty splitter is initialised, so a position already set survives later calls.
  if (m_rcSplitter.IsRectEmpty()) InitSplitter();
  if (!m_pContractWnd) bCreated |= CreateContractWnd();
  if (bCall && !m_pCallQuotePane) bCreated |= CreateQuotePane(TRUE);
  if (bPut && !m_pPutQuotePane) bCreated |= CreateQuotePane(FALSE);
  // New windows have no series yet. The ids go out after all the windows exist, because each id is
  // sent to both its quote pane and the contract window.
  if (bCreated) SyncLowerPaneSymbols();
  if (m_pContractWnd) m_pContractWnd->SetShowType(m_nShowType);
}

void COptionPaneWnd::ApplyLowerPaneFonts() {
  COptionModeData* p = GetOptionModeData();
  if (!p) return;
  for (CCallQuotePaneWnd* pane : {m_pCallQuotePane.get(), m_pPutQuotePane.get()}) {
    if (!pane || !pane->GetSafeHwnd()) continue;
    pane->SetFonts(p->GetFontSize(), p->GetTextFontFace(), p->GetDigitFontFace());
    pane->RefreshLayout();
  }
  if (m_pContractWnd && m_pContractWnd->GetSafeHwnd())
    if (CFont* f = GetGridFont()) m_pContractWnd->SetFonts(f, f);
}

void COptionPaneWnd::ShowQuotePanes(BOOL bShow) {
  for (CCallQuotePaneWnd* pane : {m_pCallQuotePane.get(), m_pPutQuotePane.get()})
    if (pane && pane->GetSafeHwnd()) pane->ShowPane(bShow);
}

// Passes the reset on synchronously: every lower window has handled it when this returns.
void COptionPaneWnd::ForwardDataReset() {
  for (CCallQuotePaneWnd* pane : {m_pCallQuotePane.get(), m_pPutQuotePane.get()})
    if (pane && pane->GetSafeHwnd()) pane->SendMessage(WM_DATA_RESET, 0, 0);
  if (m_pContractWnd && m_pContractWnd->GetSafeHwnd()) m_pContractWnd->SendMessage(WM_DATA_RESET, 0, 0);
}

// The position kept in the mode data comes first; the middle of the client area stands in when
// there is none.
void COptionPaneWnd::InitSplitter() {
  COptionModeData* p = GetOptionModeData();
  m_rcSplitter = p ? p->GetSeparator() : CRect(0, 0, 0, 0);
  if (m_rcSplitter.IsRectEmpty()) SetDefaultSplitter();
}

// A client area 400 high shrinks to 2..398, so m is 200 and the bar covers 201..203. Without a
// window the right edge falls left of the left one; the rectangle still counts as empty and
// SyncLowerPanes initialises it again.
void COptionPaneWnd::SetDefaultSplitter() {
  CRect rc(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&rc);
  rc.DeflateRect(2, 2);
  const int m = rc.top + rc.Height() / 2;
  m_rcSplitter = CRect(rc.left, m + 1, rc.right, m + 3);
}

// Takes the whole area for grids and panes and hands back, through the same rectangle, the part
// left for the grids. When no lower panes show, the area returns unchanged.
void COptionPaneWnd::LayoutLowerPanes(CRect& area) {
  for (CRect& r : m_rcLowerPane) r.SetRectEmpty();
  if (!ShowsLowerPanes() || area.Height() <= 0) return;
  COptionQuoteGrid& grid = m_nShowType == 3 ? m_gridPut : m_gridCall;
  const int head = grid.GetSafeHwnd() ? grid.GetHeaderHeight() : 20;
  const int title = m_rcTitle.Height();
  // The splitter keeps the grid header above it and a quote line below.
  int y = m_rcSplitter.top > area.top ? static_cast<int>(m_rcSplitter.top) : area.top;
  // The ratio is taken before the limits below are applied, so it records the position asked for.
  m_dSplitRatio = area.Height() > 0 ? static_cast<double>(y - area.top) / area.Height() : 0;
  if (y < area.top + head + 4) y = area.top + head + 4;
  // When the area is too low for both limits, the grid header wins. With an area of 100..140, a
  // header of 20 and a title of 24, the lower limit is 124 and the upper 111, so y stays 124.
  if (y > area.bottom - title - 5) y = std::max(area.bottom - title - 5, area.top + head + 4);
  CRect lower(area.left, y + 4, area.right, area.bottom);
  // With no room left the rectangles become empty, and the loop at the end hides their windows.
  if (lower.top >= area.bottom) lower.bottom = lower.top;
  if (m_nShowType == 1) {
    // The last pane takes what the division and the two gaps leave: a width of 300 from 0 gives
    // 0..100, 102..202 and 204..300.
    const int w = lower.Width() / 3;
    m_rcLowerPane[0] = CRect(lower.left, lower.top, lower.left + w, lower.bottom);
    m_rcLowerPane[1] = CRect(lower.left + w + 2, lower.top, lower.left + 2 * w + 2, lower.bottom);
    m_rcLowerPane[2] = CRect(lower.left + 2 * w + 4, lower.top, lower.right, lower.bottom);
  } else {
    // Two thirds go to the quote pane: a width of 300 from 0 gives 0..200 and 202..300.
    const int v = lower.left + 2 * lower.Width() / 3;
    m_rcLowerPane[0] = CRect(lower.left, lower.top, v, lower.bottom);
    m_rcLowerPane[1] = CRect(v + 2, lower.top, lower.right, lower.bottom);
  }
  m_rcSplitter = CRect(area.left, y + 1, area.right, y + 3);
  area.bottom = y;
  // Mode 1: call pane, contract window, put pane; modes 2 and 3: the one side's pane, then the contract window.
  CWnd* placed[3] = {m_pCallQuotePane.get(), m_pContractWnd.get(), m_pPutQuotePane.get()};
  if (m_nShowType != 1) {
    placed[0] = m_nShowType == 2 ? static_cast<CWnd*>(m_pCallQuotePane.get()) : m_pPutQuotePane.get();
    placed[2] = nullptr;
  }
  for (int i = 0; i < 3; i++) {
    CWnd* w = placed[i];
    if (!w || !w->GetSafeHwnd()) continue;
    w->MoveWindow(&m_rcLowerPane[i], TRUE);
    w->ShowWindow(m_rcLowerPane[i].IsRectEmpty() ? SW_HIDE : SW_SHOW);
  }
}

// Compares without regard to case. An empty id is refused first, so it cannot match a placeholder
// row.
BOOL COptionPaneWnd::IsChainSymbol(const CString& strID) const {
  COptionModeData* p = const_cast<COptionPaneWnd*>(this)->GetOptionModeData();
  if (strID.IsEmpty() || !p || !m_pChain) return FALSE;
  // A series of the chain (by its whole id).
  for (BOOL call : {TRUE, FALSE})
    for (int i = 0; i < (call ? m_pChain->callRows : m_pChain->putRows).GetSize(); i++)
      if (RowSeriesID(call, i).CompareNoCase(strID) == 0) return TRUE;
  return FALSE;
}

// The contract window gets the id even when that side has no quote pane, as for the puts in mode
// 2.
void COptionPaneWnd::SendLowerPaneSymbol(BOOL bCall, const CString& strID) {
  if (CCallQuotePaneWnd* pane = bCall ? m_pCallQuotePane.get() : m_pPutQuotePane.get(); pane && pane->GetSafeHwnd()) {
    // The message carries a bare pointer to the text, so it must be sent, not posted: the string
    // need not outlive this call.
    pane->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(static_cast<LPCSTR>(strID)), 0);
    g_ZephLog(256).Write("COptionPaneWnd::SendLowerPaneSymbol - the %s quote pane shows %s", bCall ? "call" : "put",
                         static_cast<LPCSTR>(strID));
  }
  if (!m_pContractWnd || !m_pContractWnd->GetSafeHwnd()) return;
  const UINT msg = bCall ? COptCallPutContractWnd::kSetCall : COptCallPutContractWnd::kSetPut;
  // The contract window receives the address of a CString rather than a character pointer; this
  // local copy lives until SendMessage returns.
  CString id = strID;
  m_pContractWnd->SendMessage(msg, reinterpret_cast<WPARAM>(&id), msg);
}

// Stores and shows the first series of each requested side. A side without any series keeps its
// saved id.
void COptionPaneWnd::AssignFirstSymbols(BOOL bCall, BOOL bPut) {
  COptionModeData* p = GetOptionModeData();
  if (!p || !m_bShowQuote || !m_pChain) return;
  for (BOOL call : {TRUE, FALSE}) {
    if ((call && !bCall) || (!call && !bPut)) continue;
    CString id;
    // Leading rows may be placeholders without an id, so the search goes on to the first row that
    // has one.
    for (int i = 0; id.IsEmpty() && i < (call ? m_pChain->callRows : m_pChain->putRows).GetSize(); i++)
      id = RowSeriesID(call, i);
    if (id.IsEmpty()) continue;
    if (call) p->SetCallProdID(id);
    else p->SetPutProdID(id);
    SendLowerPaneSymbol(call, id);
  }
}

void COptionPaneWnd::SyncLowerPaneSymbols() {
  COptionModeData* p = GetOptionModeData();
  if (!p || !m_bShowQuote) return;
  // These are copies, so a new id stored for one side in the loop below does not disturb the check
  // of the other.
  const CString c = p->GetCallProdID(), put = p->GetPutProdID();
  if (c.IsEmpty() && put.IsEmpty()) {
    AssignFirstSymbols(TRUE, TRUE);
    return;
  }
  // A saved series of another chain gives way to this chain's first.
  for (BOOL call : {TRUE, FALSE}) {
    const CString& id = call ? c : put;
    if (id.IsEmpty()) continue;
    if (IsChainSymbol(id)) SendLowerPaneSymbol(call, id);
    else AssignFirstSymbols(call, !call);
  }
}

void COptionPaneWnd::SetLowerPaneSymbols(const CString& strCall, const CString& strPut) {
  // The ids are stored even while the quotes are hidden, so SyncLowerPaneSymbols can find them
  // later. An empty text leaves its side as it was.
  if (COptionModeData* p = GetOptionModeData()) {
    if (!strCall.IsEmpty()) p->SetCallProdID(strCall);
    if (!strPut.IsEmpty()) p->SetPutProdID(strPut);
  }
  if (!m_bShowQuote) return;
  if (m_nShowType != 3 && !strCall.IsEmpty()) SendLowerPaneSymbol(TRUE, strCall);
  if (m_nShowType != 2 && !strPut.IsEmpty()) SendLowerPaneSymbol(FALSE, strPut);
}

// ---- the splitter (its mouse handling is in OptionPaneInput.cpp)

void COptionPaneWnd::TrackSplitter(int y) {
  if (!m_bSplitPressed || !m_bSplitDrag) return;
  // Repaints wait while the bar moves.
  m_bMenuOpen = TRUE;
  // A position outside the limits is ignored, not clamped, so the bar rests at its last valid
  // place. With a body of 100..500 and a title of 24, y may run from 102 to 474.
  const int lowest = m_rcBody.top + 2;
  const int highest = m_rcBody.bottom - m_rcTitle.Height() - 2;
  if (y < lowest || y > highest) return;
  // Both the old and the new place are invalidated, or the bar would leave a trace behind. Only
  // the bar's rectangle moves here; LayoutLowerPanes reads its top when it places the windows.
  InvalidateRect(&m_rcSplitter, FALSE);
  m_rcSplitter.top = y - 1;
  m_rcSplitter.bottom = y + 1;
  InvalidateRect(&m_rcSplitter, FALSE);
}
