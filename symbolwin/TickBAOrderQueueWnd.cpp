/*
 * Draws the bid and ask sides of an order queue: for each a title, an information row, a grid of
 * order volumes and, when switched on, price levels 2 to 10. Data notices run through ReloadSide,
 * which decodes list 30 or 31 and rebuilds a side's cells if the data differ; then
 * UpdateScrollRanges refits the bars and the window is painted through DrawContent. Ranges and
 * painting share the row heights of MeasureRows, so it must run before either uses them. Scroll
 * positions count rows, through the grid first and then the levels. A timer thread posts ticks,
 * and a tick posts a settle message for a side whose pending time is over.
 */
#include "TickBAOrderQueueWnd.h"

#include <zephStock.h>

#include <algorithm>
#include <cmath>

#include "DCFontGuard.h"
#include "DCPenGuard.h"
#include "FontSet.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "PostTimerThread.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CTickBAOrderQueueWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBAOrderQueueWnd, CTickChildWnd)
  ON_MESSAGE(WM_QUEUE_TICK, OnQueueTick)
  ON_MESSAGE(WM_QUEUE_SETTLE, OnQueueSettle)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_BN_CLICKED(CTickBAOrderQueueWnd::kPlacementButton, OnPlacementButton)
  ON_BN_CLICKED(CTickBAOrderQueueWnd::kLevelsButton, OnLevelsButton)
END_MESSAGE_MAP()

namespace {

CString LoadText(UINT nID) { return LoadTickText(nID); }

int SideIndex(int nSide) { return nSide == CTickBAOrderQueueWnd::kBid ? 1 : 0; }

constexpr UINT kAskScrollID = 1000, kBidScrollID = 1001, kAskBarID = 28000, kBidBarID = 28001;

// Shortens a text to a width: characters off its end (a CJK one whole)
// with "..." until it fits; the too-narrow mark when not even "9..." or
// "國..." fits.
CString FitText(CDC* pDC, const CString& strText, int nWidth, BOOL bNumber) {
  if (pDC->GetTextExtent(strText).cx <= nWidth) return strText;
  // The shortest useful result is one character and the dots, so a width below that gets the mark
  // text instead of a stump. The sample is a digit for numbers and a wide CJK character otherwise.
  if (pDC->GetTextExtent(CString(bNumber ? "9..." : "國...")).cx > nWidth) return LoadText(39123);
  CString s = strText;
  while (!s.IsEmpty()) {
    const int n = s.GetLength();
    // A UTF-8 character ends the text: drop it and its continuation bytes.
    int cut = n - 1;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) cut--;
    // For "AB國", five bytes long, cut starts at 4, steps back over two continuation bytes to 2,
    // and Left(2) leaves "AB". Cutting one byte at a time would leave a broken character to be
    // measured and drawn.
    s = s.Left(cut);
    if (pDC->GetTextExtent(s + "...").cx <= nWidth) return s + "...";
  }
  return CString("...");
}

// The tip of a button, in place.
void SetButtonTip(CZephToolTip& tip, CWnd& button, const CString& strText) {
  // OnShowChild may call this before the tip or the buttons have windows; then there is nothing to
  // update.
  if (!tip.GetSafeHwnd() || !button.GetSafeHwnd()) return;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  // The tip control finds a tool by the pair hwnd and uId, here the parent and the button's own
  // handle, so both must match the values the tool was added with.
  ti.hwnd = button.GetParent()->m_hWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(button.m_hWnd);
  ti.lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(strText));
  tip.SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace

CTickBAOrderQueueWnd::CTickBAOrderQueueWnd() = default;
CTickBAOrderQueueWnd::~CTickBAOrderQueueWnd() = default;

// A suspended timer thread still exists but counts as not running, hence the separate flag.
BOOL CTickBAOrderQueueWnd::IsTimerRunning() const { return m_pTimer && m_pTimer->IsRunning() && !m_bSuspended; }

// Caps the cells drawn at kMaxCells. The "more" flag is also set when exactly kMaxCells are stored
// but the total count tells of further orders, so DrawSide ends the grid with "...".
int CTickBAOrderQueueWnd::VisibleCells(const COrderQueueSide& side, BOOL* pMore) {
  const int count = static_cast<int>(side.cells.size());
  if (pMore) *pMore = count > kMaxCells || (count == kMaxCells && side.nTotalCount > kMaxCells);
  return std::min(count, static_cast<int>(kMaxCells));
}

// Returns TRUE only when the decoded list differs from the one held. Without a symbol key the
// comparison is with an empty record, so data left over from before still count as a change and
// are replaced.
BOOL CTickBAOrderQueueWnd::ReloadSide(int nSide) {
  const int i = SideIndex(nSide);
  CStockKey* pKey = GetStockKey();
  COrderQueueData fresh;
  if (pKey) fresh.Decode(pKey, nSide == kBid ? 30 : 31);
  if (!fresh.IsNotEqual(m_data[i])) return FALSE;
  m_data[i] = fresh;
  COrderQueueSide& side = m_sides[i];
  side.strPrice = fresh.GetPriceText();
  // The side's cells, pending flag and change time still hold the last build when they are passed
  // in; OnSymbolChange therefore empties them before it reloads.
  BuildQueueCells(fresh, side.cells, side.bPending, side.dwChangeTime, side.nTotalCount);
  return TRUE;
}

int CTickBAOrderQueueWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Hidden until the first size places them.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER;
  if (!m_btnVertical.Create("", style, CRect(), this, kPlacementButton) ||
      !m_btnShowLevels.Create("", style, CRect(), this, kLevelsButton))
    return -1;
  // A missing scheme or a negative style falls back to strip 0.
  const int scheme = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  int first = 11;
  for (CZephTwoStateBtn* b : {&m_btnVertical, &m_btnShowLevels}) {
    b->SetStripBitmap(57, 16, 16, 0, scheme);
    b->SetDrawState(1, 1);
    b->SetFirstImage(first++);
  }
  m_btnVertical.SetCheck(m_bVertical);
  // The check is the reverse of the setting: the button is down while the levels are hidden. Each
  // later SetCheck on it must keep this inversion.
  m_btnShowLevels.SetCheck(!m_bShowLevels);
  m_wndAskScroll.SetBarID(kAskBarID);
  m_wndBidScroll.SetBarID(kBidBarID);
  if (!m_wndAskScroll.CreateContainer(this, kAskScrollID, scheme) ||
      !m_wndBidScroll.CreateContainer(this, kBidScrollID, scheme) || !m_tip.Create(this))
    return -1;
  m_tip.AddWindowTool(&m_btnVertical, LoadText(m_bVertical ? 62631 : 62632));
  m_tip.AddWindowTool(&m_btnShowLevels, LoadText(m_bShowLevels ? 62633 : 62634));
  return 0;
}

void CTickBAOrderQueueWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    for (CVSContainer* c : {&m_wndAskScroll, &m_wndBidScroll})
      if (c->GetSafeHwnd()) c->ClearBar();
    return;
  }
  // Nothing can be placed until OnCreate has made the buttons.
  if (!m_btnVertical.m_hWnd) return;
  m_btnVertical.SetWindowPos(nullptr, cx - 16, 0, 16, 16, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_btnShowLevels.SetWindowPos(nullptr, cx - 16, 18, 16, 16, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateScrollRanges(kReasonSize);
}

void CTickBAOrderQueueWnd::UpdateTips() {
  SetButtonTip(m_tip, m_btnVertical, LoadText(m_bVertical ? 62631 : 62632));
  SetButtonTip(m_tip, m_btnShowLevels, LoadText(m_bShowLevels ? 62633 : 62634));
}

void CTickBAOrderQueueWnd::OnPlacementButton() {
  m_bVertical = !m_bVertical;
  if (CTickModeData* pData = GetModeData()) pData->SetBAVertical(m_bVertical);
  m_btnVertical.SetCheck(m_bVertical);
  UpdateTips();
  // The other placement changes the width of the sides and so the cells per row, which makes an
  // old row position meaningless: the reload reason sends the bars back to the top.
  UpdateScrollRanges(kReasonReload);
  Invalidate(FALSE);
  UpdateWindow();
}

void CTickBAOrderQueueWnd::OnLevelsButton() {
  m_bShowLevels = !m_bShowLevels;
  if (CTickModeData* pData = GetModeData()) pData->SetBAShow(m_bShowLevels);
  m_btnShowLevels.SetCheck(!m_bShowLevels);
  UpdateTips();
  // Unlike a change of placement this keeps the cells per row, so the size reason lets
  // RangePosition keep the position, or the end if the bar stood there.
  UpdateScrollRanges(kReasonSize);
  Invalidate(FALSE);
  UpdateWindow();
}

void CTickBAOrderQueueWnd::OnReload() {
  // Stays set until OnVeltDataNotify has seen all four best prices and volumes.
  m_bWaitFullQuote = TRUE;
  if (CStockKey* pKey = GetStockKey()) {
    pKey->UpdateTick(30, 0, 0);
    pKey->UpdateTick(31, 0, 0);
  }
  ReloadSide(kBid);
  ReloadSide(kAsk);
  UpdateScrollRanges(kReasonReload);
  CTickChildWnd::OnReload();
}

// Splits the window into the two sides, bid above ask when vertical, otherwise bid left of ask.
// The second half takes an odd pixel: a width of 301 gives 150 to the bid and 151 to the ask.
// Painting, scroll ranges and the cursor test all use this split, so they agree on where a side
// lies.
void CTickBAOrderQueueWnd::GetSideAreas(const CRect& rc, CRect* pBid, CRect* pAsk) const {
  *pBid = *pAsk = rc;
  int bottom = rc.bottom;
  // Layouts 3 and 4 keep the pane's time axis strip below the window free.
  auto* self = const_cast<CTickBAOrderQueueWnd*>(this);
  CTickModeData* pData = self->GetModeData();
  const int layout = pData ? pData->GetCurrentLayout() : 0;
  if ((layout == 3 || layout == 4) && m_hWnd) {
    CClientDC dc(self);
    CDCFontGuard font(&dc, self->GetRoleFont(1, TRUE));
    const int h = dc.GetTextExtent(CString("00:00")).cy;
    // With a text height of 12 the strip takes 3 * 12 / 2 + 3 = 21 pixels, and 41 with the tab's
    // 20. The clamp below keeps a very low window from getting areas of negative height.
    bottom -= 3 * h / 2 + 3;
    if (pData->GetShowTab() && pData->GetTabAlignType() == 2) bottom -= 20;
    bottom = std::max<int>(bottom, rc.top);
  }
  if (m_bVertical) {
    pBid->bottom = rc.top + (bottom - rc.top) / 2;
    pAsk->top = pBid->bottom;
    pAsk->bottom = bottom;
  } else {
    pBid->right = rc.left + rc.Width() / 2;
    pAsk->left = pBid->right;
    pBid->bottom = pAsk->bottom = bottom;
  }
}

// Text height plus six, but not below a minimum for each row kind: a height of 14 gives 21, 27 and
// 22, a height of 24 gives 30 for all three.
void CTickBAOrderQueueWnd::RowHeights(int nCharHeight, int& nTitle, int& nInfo, int& nRow) {
  nTitle = std::max(nCharHeight + 6, 21);
  nInfo = std::max(nCharHeight + 6, 27);
  nRow = std::max(nCharHeight + 6, 22);
}

void CTickBAOrderQueueWnd::MeasureRows(CDC* pDC) {
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  RowHeights(pDC->GetTextExtent(CString("國")).cy, m_nTitleH, m_nInfoH, m_nRowH);
}

// Counts the grid rows that fit under the title and information rows. A height of 300 with rows of
// 21, 27 and 22 leaves c = 279, and 1 + 1 + (252 - 44) / 22 = 11 rows. A disabled bar or a row
// height not yet measured gives 0, which also avoids dividing by zero.
int CTickBAOrderQueueWnd::CalcVisibleRows(BOOL bEnable, int nHeight, int nTitle, int nInfo, int nRow) {
  if (!bEnable || nRow <= 0) return 0;
  int c = nHeight - nTitle;
  if (c < 0) c = nHeight;
  const int rows = (nHeight >= 0 ? 1 : 0) + (c >= 0 ? 1 : 0) + ((c < 0 ? c : c - nInfo) - 2 * nRow) / nRow;
  return rows > 0 ? rows : 0;
}

int CTickBAOrderQueueWnd::CalcVisibleRows(BOOL bEnable, int nHeight) {
  return CalcVisibleRows(bEnable, nHeight, m_nTitleH, m_nInfoH, m_nRowH);
}

// Rows a side needs for all its cells, plus nine for levels 2 to 10. Sixteen pixels are kept for
// the bar and ten between cells: an area of 216 with texts of 30 gives 200 / 40 = 5 columns, so 12
// cells (if below the cap) need 3 rows, or 12 with the levels. At the cap one more cell is counted
// for the "...".
int CTickBAOrderQueueWnd::NeededRows(int nCells, int nAreaWidth, int nCellTextWidth, BOOL bLevels) {
  const int k = std::min(nCells, static_cast<int>(kMaxCells)) + (nCells >= kMaxCells ? 1 : 0);
  const int columns = (nAreaWidth - 16) / (nCellTextWidth + 10);
  if (columns <= 0) return 0;
  return (k + columns - 1) / columns + (bLevels ? 9 : 0);
}

// Chooses the position after a range change. A new symbol, a reload or a bar without earlier
// values starts at the top; otherwise the position is kept, and a bar that stood at its end stays
// there. With 20 rows needed and 8 visible the last start is 13; since 13 + 8 - 1 reaches the
// maximum of 20, growth to 25 rows moves the position on to 18.
int CTickBAOrderQueueWnd::RangePosition(int nReason, const SCROLLINFO& old, int nNeeded, int nVisible) {
  if (nReason == kReasonSymbol || nReason == kReasonReload) return 0;
  const BOOL hadInfo = old.nMax > 0 || old.nPage > 0;
  if (!hadInfo) return 0;
  const int lastStart = nNeeded - nVisible + 1;
  const BOOL atEnd = old.nPos + static_cast<int>(old.nPage) - 1 >= old.nMax;
  return atEnd || old.nPos > lastStart ? lastStart : old.nPos;
}

// Refits the bars to the current cells, font and size. Call it after any change to these or to the
// two button settings, since drawing takes its first row from the bars.
void CTickBAOrderQueueWnd::UpdateScrollRanges(int nReason) {
  if (!m_hWnd || !m_wndAskScroll.GetSafeHwnd()) return;
  CClientDC dc(this);
  MeasureRows(&dc);
  CRect client, bid, ask;
  GetClientRect(&client);
  GetSideAreas(client, &bid, &ask);
  CStockKey* pKey = GetStockKey();
  // The widest cell text of each side in the digit font.
  int needed[2] = {0, 0};
  for (int side : {kAsk, kBid}) {
    const COrderQueueSide& s = GetSide(side);
    int widest = 0;
    for (const COrderQueueCell& c : s.cells) widest = std::max(widest, GetTextWidthCached(&dc, 1, FormatQueueVolume(c.m_nVolume), FALSE));
    needed[SideIndex(side)] = NeededRows(static_cast<int>(s.cells.size()), (side == kBid ? bid : ask).Width(), widest, m_bShowLevels);
  }
  CRect levelsButton;
  m_btnShowLevels.GetWindowRect(&levelsButton);
  ScreenToClient(&levelsButton);
  // In the top right corner the bar must start below the two buttons: with the second ending at 34
  // it starts at 36, even if the title row ends at 21.
  const int minTop = m_btnShowLevels.IsWindowVisible() ? levelsButton.bottom + 2 : 0;
  for (int side : {kAsk, kBid}) {
    CVSContainer& box = GetScroll(side);
    const CRect& area = side == kBid ? bid : ask;
    int need = needed[SideIndex(side)];
    if (!m_bVertical) {
      // One bar for both sides, at the ask side's right.
      if (side == kBid) {
        box.ClearBar();
        continue;
      }
      // The shared bar has to reach the end of the longer side.
      need = std::max(need, needed[SideIndex(kBid)]);
    }
    const int visible = CalcVisibleRows(TRUE, area.Height());
    if (!pKey || visible >= need) {
      box.ClearBar();
      continue;
    }
    SCROLLINFO old{};
    // The old values must be read before SetBarInfo replaces them, as RangePosition compares
    // against them.
    box.GetBarInfo(old);
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(need, 0);
    si.nPage = static_cast<UINT>(visible);
    si.nPos = std::max(0, RangePosition(nReason, old, need, visible));
    box.SetBarInfo(si, TRUE);
    const CRect at(area.right - 16, std::max<int>(area.top + m_nTitleH, minTop), area.right, area.bottom);
    if (at.Height() <= 0) {
      box.ClearBar();
      continue;
    }
    box.MoveWindow(at);
    if (!(box.GetStyle() & WS_VISIBLE)) box.ShowWindow(SW_SHOWNA);
  }
}

// The first row to draw. A hidden or missing bar means everything starts at row 0, whatever
// position it may still hold.
int CTickBAOrderQueueWnd::GetScrollPosition(int nSide) {
  CVSContainer& box = GetSideScroll(nSide);
  SCROLLINFO si{};
  if (!box.GetSafeHwnd() || !(box.GetStyle() & WS_VISIBLE) || !box.GetBarInfo(si)) return 0;
  return std::max(0, si.nPos);
}

// For a client area of 200 by 300 the strip is 183 to 199 across and 17 to 299 down. In display
// mode 2 it moves 17 pixels right, to just outside the client area.
void CTickBAOrderQueueWnd::GetScrollStripRect(CRect& rc) {
  GetClientRect(&rc);
  rc.top += 16;
  rc.top += 1;
  rc.right -= 1;
  rc.bottom -= 1;
  rc.left = rc.right - 16;
  if (GetModeData() && IsMainFrameDisplayMode2(this)) rc.OffsetRect(17, 0);
}

BOOL CTickBAOrderQueueWnd::IsQueueListUpdated(int nList) {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->IsTickUpdated(nList) : FALSE;
}

// Side by side there is one bar, the ask's. When vertical, a cursor that is not over the bid area
// counts as the ask's, also when it is outside the window.
int CTickBAOrderQueueWnd::SideUnderCursor() {
  if (!m_bVertical) return kAsk;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CRect client, bid, ask;
  GetClientRect(&client);
  GetSideAreas(client, &bid, &ask);
  return bid.PtInRect(pt) ? kBid : kAsk;
}

void CTickBAOrderQueueWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  if (GetSideScroll(SideUnderCursor()).Scroll(nSBCode)) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void CTickBAOrderQueueWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  UINT code;
  if (!VScrollCodeOfKey(nChar, &code)) return CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  CVSContainer& box = GetSideScroll(SideUnderCursor());
  // Keys go to the bar's container as the WM_VSCROLL a real scroll bar would send, with the bar as
  // its source, so both take the same path.
  if (box.GetSafeHwnd()) box.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(box.GetBar().m_hWnd));
}

void CTickBAOrderQueueWnd::OnFontChange() {
  UpdateScrollRanges(kReasonFont);
  InvalidateIfAlive();
}

void CTickBAOrderQueueWnd::OnColorChange() {
  const int style = m_pColorScheme ? std::max(0, m_pColorScheme->GetStyle()) : 0;
  for (CVSContainer* c : {&m_wndAskScroll, &m_wndBidScroll})
    if (c->GetSafeHwnd()) c->OnColorSchemeChange(style);
  InvalidateIfAlive();
}

// Fields run in two blocks: levels 2 to 5 are 18 to 21 for the bid and 28 to 31 for the ask,
// levels 6 to 10 are 231 to 235 and 241 to 245. Level 1 is drawn by DrawInfoRow from other fields,
// so it gives 0 here, like any level out of range.
int CTickBAOrderQueueWnd::LevelPriceField(int nSide, int nLevel) {
  if (nLevel < 2 || nLevel > 10) return 0;
  if (nLevel <= 5) return (nSide == kBid ? 18 : 28) + nLevel - 2;
  return (nSide == kBid ? 231 : 241) + nLevel - 6;
}

void CTickBAOrderQueueWnd::OnShowChild(BOOL bShown) {
  if (bShown) {
    // This already sets the ranges, but under the old settings; they are set again below once the
    // stored placement and levels settings are read.
    OnSymbolChange();
    if (CTickModeData* pData = GetModeData()) {
      m_bVertical = pData->GetBAVertical();
      m_bShowLevels = pData->GetBAShow();
    }
    if (m_btnVertical.m_hWnd) {
      m_btnVertical.SetCheck(m_bVertical);
      m_btnShowLevels.SetCheck(!m_bShowLevels);
    }
    UpdateTips();
    // The thread is started on the first show only; later hides and shows suspend and resume it,
    // and OnDestroy ends it.
    if (!m_pTimer) {
      m_pTimer = std::make_unique<CPostTimerThread>();
      m_pTimer->Start(this, WM_QUEUE_TICK, 100);
    } else if (m_bSuspended) {
      m_pTimer->Resume();
    }
    m_bSuspended = FALSE;
    UpdateScrollRanges(kReasonReload);
  } else if (m_pTimer && !m_bSuspended) {
    m_pTimer->Suspend();  // nothing to settle while no one sees it
    m_bSuspended = TRUE;
  }
  CTickChildWnd::OnShowChild(bShown);
}

void CTickBAOrderQueueWnd::OnVeltDataNotify(int nKind, const void*, BOOL bMatched) {
  if (!bMatched || !m_hWnd) return;
  CStockKey* pKey = GetStockKey();
  if (!pKey) return RepaintForData();
  if (nKind >= 1 && nKind <= 3) {
    ReloadSide(kAsk);
    ReloadSide(kBid);
  } else if (nKind >= 4 && nKind <= 6) {
    BOOL changed = FALSE;
    if (IsQueueListUpdated(30)) changed = ReloadSide(kBid) || changed;
    // ReloadSide stands left of the || so that it runs even when the bid has already changed; the
    // other way round the ask would be skipped.
    if (IsQueueListUpdated(31)) changed = ReloadSide(kAsk) || changed;
    // The information row and the levels come from quote fields, so a new quote needs a repaint
    // even with both queues unchanged.
    if (pKey->IsQuoteUpdated()) changed = TRUE;
    // While the full quote is awaited, a notice that changed nothing still goes on to the repaint.
    if (!changed && !m_bWaitFullQuote) return;
    // After a reload the window waits until the best prices and volumes all came.
    if (m_bWaitFullQuote) {
      BOOL full = TRUE;
      for (int f : {17, 22, 27, 32}) {
        const int v = pKey->GetField(f);
        full = full && v != kStockNoValue && v > 0;
      }
      if (full) m_bWaitFullQuote = FALSE;
    }
  } else {
    return;
  }
  UpdateScrollRanges(kReasonData);
  // In this state the paint is left to the pending pane update instead of being done for each
  // notice.
  if (GetPageSplitState()) {
    SetPaneUpdatePending(TRUE);
    return;
  }
  // The queue follows the market: painted now.
  Invalidate(FALSE);
  UpdateWindow();
}

void CTickBAOrderQueueWnd::OnSymbolChange() {
  for (int i = 0; i < 2; i++) {
    m_data[i].Clear();
    m_sides[i] = COrderQueueSide();
  }
  ReloadSide(kBid);
  ReloadSide(kAsk);
  UpdateScrollRanges(kReasonSymbol);
  OnColorChange();
  if (m_hWnd) UpdateWindow();
}

LRESULT CTickBAOrderQueueWnd::OnQueueTick(WPARAM, LPARAM) {
  // A busy thread may have let ticks pile up: one check for the backlog.
  MSG msg;
  while (::PeekMessage(&msg, m_hWnd, WM_QUEUE_TICK, WM_QUEUE_TICK, PM_REMOVE)) {
  }
  // Read once, so both sides are judged at the same moment.
  const DWORD now = ::GetTickCount();
  for (int side : {kAsk, kBid}) {
    const COrderQueueSide& s = GetSide(side);
    if (IsSettleDue(s.bPending, s.dwChangeTime, now)) PostMessage(WM_QUEUE_SETTLE, static_cast<WPARAM>(side), 0);
  }
  return 0;
}

LRESULT CTickBAOrderQueueWnd::OnQueueSettle(WPARAM wParam, LPARAM) {
  const int side = wParam == 1 ? kBid : kAsk;
  COrderQueueSide& s = GetSide(side);
  // Checked again because the side may have been rebuilt, or settled by an earlier message,
  // between the post and now.
  if (!IsSettleDue(s.bPending, s.dwChangeTime, ::GetTickCount())) return 0;
  SettleQueueCells(s.cells);
  s.bPending = FALSE;
  Invalidate(FALSE);
  return 0;
}

void CTickBAOrderQueueWnd::OnDestroy() {
  if (m_pTimer) m_pTimer->Stop();  // joined before the window goes
  m_pTimer.reset();
  CTickChildWnd::OnDestroy();
}

// Lays out a balloon whose tail points at a. With a at (100, 50) and a text of 40 by 12 the body
// spans 55 to 104 across and 27 to 46 down; if the left edge were 60 it would not fit there and
// would span 96 to 145 instead. The body exceeds the text by 9 and 7 pixels, the margins
// DrawCallout takes off again.
void CTickBAOrderQueueWnd::CalloutPoints(CPoint a, CSize text, int nLeftEdge, POINT pts[6], CRect& body) {
  const int top = a.y - (11 + text.cy), bottom = a.y - 4;
  if (a.x - text.cx - 5 < nLeftEdge) {
    body.SetRect(a.x - 4, top, a.x + text.cx + 5, bottom);  // right of the anchor
    const POINT p[6] = {{body.left, top}, {body.right, top}, {body.right, bottom},
                        {a.x + 4, bottom}, {a.x, a.y}, {a.x - 4, bottom}};
    std::copy(p, p + 6, pts);
  } else {
    body.SetRect(a.x - text.cx - 5, top, a.x + 4, bottom);
    const POINT p[6] = {{body.left, top}, {body.right, top}, {a.x + 4, bottom},
                        {a.x, a.y}, {a.x - 4, bottom}, {body.left, bottom}};
    std::copy(p, p + 6, pts);
  }
}

void CTickBAOrderQueueWnd::DrawCallout(CDC* pDC, const COrderQueueCell& cell, const CRect& box, const CRect& area) {
  const CString text = LoadText(62626) + FormatQueueVolume(cell.m_nChange);
  const CSize size = pDC->GetTextExtent(text);
  POINT pts[6];
  CRect body;
  CalloutPoints(CPoint(box.CenterPoint().x, box.top - 1), size, area.left, pts, body);
  CPen border(PS_SOLID, 1, SchemeColor(408));
  CBrush fill(SchemeColor(404));
  CDCPenGuard pen(pDC, &border);
  CDCBrushGuard brush(pDC, &fill);
  pDC->Polygon(pts, 6);
  pDC->SetTextColor(SchemeColor(409));
  CRect inner(body.left + 5, body.top + 4, body.right - 4, body.bottom - 3);
  pDC->DrawText(text, inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// Needs a symbol key; DrawContent has returned before this when there is none.
void CTickBAOrderQueueWnd::DrawInfoRow(CDC* pDC, int nSide, const CRect& row) {
  CStockKey* pKey = GetStockKey();
  const COrderQueueSide& side = GetSide(nSide);
  const BOOL bid = nSide == kBid;
  CString price, volume;
  pKey->GetFieldString(bid ? 17 : 27, price);
  if (bid && price.IsEmpty()) pKey->GetFieldString(27, price);  // no bid: the ask's price
  pKey->GetFieldString(bid ? 22 : 32, volume);
  const int p = pKey->GetField(bid ? 17 : 27), ref = pKey->GetField(6), best = pKey->GetField(bid ? 22 : 32);
  int colour = 21;
  // A bid of 0 counts as no price and keeps the neutral colour, as does the ask's price shown in
  // its place.
  const BOOL priced = p != kStockNoValue && (!bid || p != 0);
  if (priced && ref != kStockNoValue) colour = p > ref ? 28 : p < ref ? 29 : 21;
  int count = side.nTotalCount ? side.nTotalCount : static_cast<int>(side.cells.size());
  // A "no value" total is not zero and so passes the test above; without this it would be shown as
  // a count and used as the divisor.
  if (count == kStockNoValue) count = 0;
  CString orders, average;
  orders.Format("%d%s", count, LPCSTR(LoadText(62624)));
  // The best volume over the number of orders: 1250 in 50 orders gives 25.00, and no orders give
  // 0.00.
  average.Format("%.2f%s", count && best != kStockNoValue ? static_cast<double>(best) / count : 0.0,
                 LPCSTR(LoadText(62625)));
  struct Part {
    CString text;
    int colour;
  } parts[] = {{LoadText(bid ? 62622 : 62623), 91}, {price, colour}, {volume, 91}, {orders, 91}, {average, 91}};
  int x = row.left;
  for (const Part& part : parts) {
    // Each text in a box as wide as it, the boxes ten pixels apart.
    const int w = pDC->GetTextExtent(part.text).cx + 10;
    if (x >= row.right) break;
    pDC->SetTextColor(SchemeColor(part.colour));
    pDC->DrawText(part.text, CRect(x, row.top, std::min<int>(x + w, row.right), row.bottom),
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    x += w;
  }
}

// Draws one side and returns the y just below its last drawn grid row, where the levels may start.
// If the grid is scrolled away entirely, that is the grid's top.
int CTickBAOrderQueueWnd::DrawSide(CDC* pDC, int nSide, const CRect& rc) {
  const COrderQueueSide& side = GetSide(nSide);
  const int T = m_nTitleH, I = m_nInfoH, R = m_nRowH;
  CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
  pDC->SetBkMode(TRANSPARENT);
  // Title row.
  const CRect title(rc.left, rc.top, rc.right, std::min<int>(rc.bottom, rc.top + T));
  pDC->FillSolidRect(title, SchemeColor(399));
  CRect titleText(title);
  if (nSide == kAsk || m_bVertical) titleText.right -= 16;  // the buttons' column
  pDC->SetTextColor(SchemeColor(91));
  const CString head = LoadText(nSide == kBid ? 62620 : 62621);
  pDC->DrawText(nSide == kAsk ? FitText(pDC, head, titleText.Width(), FALSE) : head, titleText,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The row lines: under the title, under the information, then every grid row.
  const COLORREF line = SchemeColor(407);
  // With heights of 21, 27 and 22 the lines lie at 21, 48, 70 and 92 from the top.
  for (int y = rc.top + T; y < rc.bottom; y += (y == rc.top + T ? I : R)) pDC->FillSolidRect(rc.left, y, rc.Width(), 1, line);
  DrawInfoRow(pDC, nSide, CRect(rc.left + 2, rc.top + T, rc.right - 16, rc.top + T + I));
  // The grid of cells from the scroll position's row.
  const int top = rc.top + T + I;
  int widest = 0;
  for (const COrderQueueCell& c : side.cells) widest = std::max(widest, GetTextWidthCached(pDC, 1, FormatQueueVolume(c.m_nVolume), FALSE));
  // The ten pixels also keep the divisor below above zero when the side has no cells.
  const int cellW = widest + 10;
  const int left = rc.left + pDC->GetTextExtent(CString("國")).cx, right = rc.right - 16;
  const int columns = std::max(1, (right - left) / cellW);
  BOOL more = FALSE;
  const int shown = VisibleCells(side, &more);
  CFont* pDigits = GetRoleFont(FONTKIND_DIGIT, FALSE);
  // The set's bold digits: kept by the font manager, not made on every paint.
  CFont* pBold = GetRoleFont(FONTKIND_BOLDDIGIT, FALSE);
  const COLORREF textColour = SchemeColor(nSide == kBid ? 400 : 401);
  // The bar counts rows, so position 2 with 5 columns starts at cell 10, and cell 13 then lands in
  // column 3 of the first row.
  const int first = GetScrollPosition(nSide) * columns;
  int rows = 0;
  std::vector<std::pair<size_t, CRect>> callouts;
  for (int i = first; i < shown + (more ? 1 : 0); i++) {
    const int col = (i - first) % columns, row = (i - first) / columns;
    CRect cell(left + col * cellW, top + row * R, left + (col + 1) * cellW, top + (row + 1) * R);
    // A row that does not fit whole is left out and not counted in the returned height.
    if (cell.bottom > rc.bottom) break;
    rows = row + 1;
    if (i == shown) {
      pDC->SetTextColor(textColour);
      pDC->DrawText("...", cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      break;
    }
    const COrderQueueCell& c = side.cells[static_cast<size_t>(i)];
    const CString vol = FormatQueueVolume(c.m_nVolume);
    CDCFontGuard digits(pDC, IsBoldVolume(c.m_nVolume) && pBold ? pBold : pDigits);
    const CSize sz = pDC->GetTextExtent(vol);
    CRect box(cell.right - sz.cx - 2, cell.top + 1, cell.right, cell.bottom);
    if (c.m_nState == COrderQueueCell::kNew) pDC->FillSolidRect(box, SchemeColor(403));
    pDC->SetTextColor(c.m_nState == COrderQueueCell::kLeftFront ? SchemeColor(402) : textColour);
    pDC->DrawText(vol, cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (c.m_nState == COrderQueueCell::kLeftInside)
      pDC->FillSolidRect(CRect(box.left, box.CenterPoint().y - 1, box.right, box.CenterPoint().y + 1), SchemeColor(383));
    // Collected with their index and drawn after the loop, as later cells would otherwise paint
    // over a balloon.
    if (c.m_nState == COrderQueueCell::kChanged) callouts.emplace_back(static_cast<size_t>(i), box);
  }
  // The callouts over the cells around them.
  for (const auto& [i, box] : callouts) DrawCallout(pDC, side.cells[i], box, rc);
  return top + rows * R;
}

void CTickBAOrderQueueWnd::DrawLevels(CDC* pDC, int nSide, const CRect& rc, int nTop) {
  CStockKey* pKey = GetStockKey();
  const int R = m_nRowH;
  if (!pKey) return;
  const int ref = pKey->GetField(6);
  CString labels[9], prices[9], volumes[9];
  int widest = 0;
  // All nine levels are measured, also those scrolled out, so the columns do not shift while
  // scrolling.
  for (int i = 0; i < 9; i++) {
    labels[i] = LoadText((nSide == kBid ? 62513 : 62524) + i);
    pKey->GetFieldString(LevelPriceField(nSide, i + 2), prices[i]);
    pKey->GetFieldString(LevelVolumeField(nSide, i + 2), volumes[i]);
    for (const CString* t : {&labels[i], &prices[i], &volumes[i]})
      widest = std::max(widest, GetTextWidthCached(pDC, t == &labels[i] ? 0 : 1, *t, FALSE));
  }
  const int colW = std::min(widest + 30, rc.Width() / 3);
  // Rows scrolled above the grid's end leave the first levels out.
  SCROLLINFO si{};
  CVSContainer& box = GetSideScroll(nSide);
  const BOOL bar = box.GetSafeHwnd() && (box.GetStyle() & WS_VISIBLE) && box.GetBarInfo(si);
  // The range holds the grid rows and the nine levels, so nMax - 9 is the number of grid rows.
  // With nMax 20 and position 13 the 11 grid rows are gone and the first two levels are skipped.
  const int skip = bar ? std::max(0, si.nPos - (si.nMax - 9)) : 0;
  for (int i = skip, r = 0; i < 9; i++, r++) {
    const int top = nTop + r * R;
    if (top + R > rc.bottom) break;
    const CRect label(rc.left + 2, top, rc.left + colW, top + R), price(label.right, top, label.right + colW, top + R),
        volume(price.right, top, price.right + colW, top + R);
    const int p = pKey->GetField(LevelPriceField(nSide, i + 2));
    const int colour = p == kStockNoValue || p == 0 || ref == kStockNoValue ? 21 : p > ref ? 28 : p < ref ? 29 : 21;
    {
      CDCFontGuard font(pDC, GetRoleFont(0, FALSE));
      pDC->SetTextColor(SchemeColor(91));
      pDC->DrawText(FitText(pDC, labels[i], label.Width(), FALSE), CRect(label), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    CDCFontGuard font(pDC, GetRoleFont(1, FALSE));
    pDC->SetTextColor(SchemeColor(colour));
    pDC->DrawText(prices[i].IsEmpty() ? CString("--") : prices[i], CRect(price), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(SchemeColor(408));
    pDC->DrawText(volumes[i], CRect(volume), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
}

void CTickBAOrderQueueWnd::DrawContent(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(rc, SchemeColor(20));
  if (!GetStockKey()) return;
  MeasureRows(pDC);
  CRect bid, ask;
  GetSideAreas(rc, &bid, &ask);
  // Both grids come before any levels, because side by side the levels start below the longer one.
  const int bidEnd = DrawSide(pDC, kBid, bid), askEnd = DrawSide(pDC, kAsk, ask);
  // Side by side the two sides' levels start level with each other.
  m_nLevelsTop[SideIndex(kBid)] = m_bVertical ? bidEnd : std::max(bidEnd, askEnd);
  m_nLevelsTop[SideIndex(kAsk)] = m_bVertical ? askEnd : std::max(bidEnd, askEnd);
  if (m_bShowLevels) {
    DrawLevels(pDC, kBid, bid, m_nLevelsTop[SideIndex(kBid)]);
    DrawLevels(pDC, kAsk, ask, m_nLevelsTop[SideIndex(kAsk)]);
  }
  CPen frame(PS_SOLID, 1, SchemeColor(405));
  CDCPenGuard pen(pDC, &frame);
  // Rectangle fills with the current brush, so without the hollow one the frames would wipe out
  // the sides just drawn.
  CDCBrushGuard brush(pDC, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))));
  pDC->Rectangle(ask);
  pDC->Rectangle(bid);
}

void CTickBAOrderQueueWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickBAOrderQueueWnd::DrawTo(CDC* pDC, int nScale) {
  CTickChildWnd::DrawTo(pDC, nScale);  // the background
  if (!pDC || !m_hWnd) return;
  DrawContentTo(pDC);
  // The bars and buttons are windows of their own that DrawContentTo does not draw, so they are
  // printed after it and on top.
  m_wndAskScroll.PrintTo(pDC, nScale);
  m_wndBidScroll.PrintTo(pDC, nScale);
  for (CZephTwoStateBtn* b : {&m_btnVertical, &m_btnShowLevels})
    if (b->GetSafeHwnd() && (b->GetStyle() & WS_VISIBLE)) b->Printing(pDC);
}
