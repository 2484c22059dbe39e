/*
 * Hosts two child windows, a list and a chart, in one frame and shows one of them at a time under
 * a row of two buttons. OnCreate builds the parts, Layout places them, and ShowParts alone decides
 * from m_nShow and ButtonFits what is visible. ShowView changes m_nShow and stores the choice in
 * the pane's mode data. Pane events such as symbol, data, font and colour changes go on to both
 * halves, so the hidden one is kept informed too. The chart may be absent, so its pointers are
 * tested before use.
 */
#include "TickPreMarketSimWnd.h"

#include <ExchAuthUtil.h>
#include <zephStock.h>

#include "ColorScheme.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TickSimulateWnd.h"

IMPLEMENT_DYNCREATE(CTickPreMarketSimWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickPreMarketSimWnd, CTickChildWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_BN_CLICKED(CTickPreMarketSimWnd::kListButton, OnListButton)
  ON_BN_CLICKED(CTickPreMarketSimWnd::kChartButton, OnChartButton)
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CTickPreMarketSimWnd::CTickPreMarketSimWnd() = default;

// The list goes with its unique_ptr; the chart is held by raw pointers and has to be released by
// hand.
CTickPreMarketSimWnd::~CTickPreMarketSimWnd() { ReleaseChart(); }

// The window is destroyed while its object still exists, then the object is deleted. m_pChart and
// m_pChartWnd were both obtained from that object, so all three pointers are cleared together. A
// second call finds them null and does nothing, which lets OnCreate and the destructor both call
// it.
void CTickPreMarketSimWnd::ReleaseChart() {
  if (m_pChartWnd && m_pChartWnd->GetSafeHwnd()) m_pChartWnd->DestroyWindow();
  delete m_pChartObject;
  m_pChartObject = nullptr;
  m_pChart = nullptr;
  m_pChartWnd = nullptr;
}

// A null key gives FALSE, so callers pass GetStockKey() unchecked. On exchange 2, type 6 with
// subtype 0 passes and with subtype 1 fails, while type 9 passes with any subtype.
BOOL CTickPreMarketSimWnd::IsSupportedSymbol(CStockKey* pKey) {
  if (!pKey || pKey->GetExchID() != 2) return FALSE;
  const int type = pKey->GetSymbolType();
  return (type == 6 && pKey->GetSubType() != 1) || type == 9;
}

// ---- creation

void CTickPreMarketSimWnd::LoadButtonBitmaps() {
  // No colour scheme counts as style 0; a negative style keeps the bitmaps already loaded. Styles
  // 0 to 5 take 7662-7667 for the list, and the chart's start at 7668. Without the cap in
  // ButtonBitmap, style 6 would give the list button the chart's first bitmap; with it, the list
  // gets 7665.
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (style < 0) return;
  m_btnList.InitBitmap(ButtonBitmap(kListBitmap, style), kButtonWidth, 16);
  m_btnChart.InitBitmap(ButtonBitmap(kChartBitmap, style), kButtonWidth, 16);
}

// Returning -1 makes the creation of the window fail, so buttons, list and mode data are required.
// A chart class that is not registered is accepted, but one that is found and cannot create its
// window is not.
int CTickPreMarketSimWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER;
  const CRect none(0, 0, 0, 0);
  if (!m_btnList.Create("", kButton, none, this, kListButton)) return -1;
  if (!m_btnChart.Create("", kButton | WS_GROUP, none, this, kChartButton)) return -1;
  // Unchecked: the view on show; checked: the other one, to switch to.
  m_btnList.SetDrawState(2, 0);
  m_btnChart.SetDrawState(2, 0);
  LoadButtonBitmaps();
  m_pTSWnd = std::make_unique<CTickPMSTSWnd>();
  if (!m_pTSWnd->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, none, this, kListCtrl)) return -1;
  // The chart half lives with the charts: found by name; without it the chart button shows nothing.
  // A window made again on this object makes its chart again.
  ReleaseChart();
  if (CObject* pObject = CRuntimeClass::CreateObject(kChartClass)) {
    auto* pChild = dynamic_cast<ITickChild*>(pObject);
    // The object is not yet held by a member here, so a wrong class has to be deleted on the spot.
    if (!pChild || !pChild->GetChildWnd()) {
      delete pObject;
    } else {
      // Ownership is recorded before EnsureCreated: if that fails and -1 is returned, ReleaseChart
      // can still delete the object.
      m_pChartObject = pObject;
      m_pChart = pChild;
      m_pChart->SetOwnerPane(this);
      if (!m_pChart->EnsureCreated(this, static_cast<int>(kChartCtrl) - 1)) return -1;
      m_pChartWnd = m_pChart->GetChildWnd();
    }
  }
  CTickModeData* pData = GetModeData();
  if (!pData) return -1;
  // Only a stored 2 opens the chart; any other value, such as 0, falls back to the list.
  m_nShow = pData->GetPreMarketSim() == 2 ? 2 : 1;
  ShowParts(TRUE);
  return 0;
}

// ---- the two views

void CTickPreMarketSimWnd::ShowParts(BOOL bShow) {
  // Called from painting and layout as well as from clicks, so it must stand being repeated. With
  // m_nShow 1 the list is visible and its button unchecked, the chart hidden and its button
  // checked. With bShow FALSE everything is hidden and both checks are cleared, but m_nShow stays,
  // so the same view returns later.
  if (!m_btnList.GetSafeHwnd() || !m_pTSWnd) return;
  m_btnList.ShowWindow(bShow && ButtonFits(0) ? SW_SHOW : SW_HIDE);
  m_btnChart.ShowWindow(bShow && ButtonFits(1) ? SW_SHOW : SW_HIDE);
  m_btnList.SetCheck(bShow && m_nShow != 1);
  m_btnChart.SetCheck(bShow && m_nShow != 2);
  if (m_pTSWnd->GetSafeHwnd()) m_pTSWnd->ShowWindow(bShow && m_nShow == 1 ? SW_SHOW : SW_HIDE);
  if (m_pChartWnd && m_pChartWnd->GetSafeHwnd()) m_pChartWnd->ShowWindow(bShow && m_nShow == 2 ? SW_SHOW : SW_HIDE);
}

// Also FALSE without mode data or for a view other than 1 and 2, and then nothing is stored.
// Choosing the view already on show skips the reread, but ShowParts still runs and sets the checks
// to match m_nShow again.
BOOL CTickPreMarketSimWnd::ShowView(int nShow) {
  CTickModeData* pData = GetModeData();
  if (!pData || (nShow != 1 && nShow != 2)) return FALSE;
  const BOOL changed = m_nShow != nShow;
  m_nShow = nShow;
  pData->SetPreMarketSim(nShow);
  ShowParts(TRUE);
  if (changed) {
    // The half coming into view reads the symbol afresh.
    if (nShow == 1 && m_pTSWnd) m_pTSWnd->OnShowChild(TRUE);
    if (nShow == 2 && m_pChart) m_pChart->OnShowChild(TRUE);
    Invalidate(FALSE);
  }
  return changed;
}

void CTickPreMarketSimWnd::OnListButton() { ShowView(1); }

void CTickPreMarketSimWnd::OnChartButton() { ShowView(2); }

// ---- layout and painting

BOOL CTickPreMarketSimWnd::ButtonFits(int nIndex) const {
  // The gap after a button need not fit, only the button itself. In a row starting at 0, button 1
  // ends at 36 + 32 = 68, so a width of 68 shows it and 67 does not.
  return !m_rcButtons.IsRectEmpty() && m_rcButtons.left + nIndex * kButtonStep + kButtonWidth <= m_rcButtons.right;
}

// The rectangles are emptied first, so after an early return ButtonFits answers FALSE for both
// buttons.
void CTickPreMarketSimWnd::Layout() {
  m_rcStrip.SetRectEmpty();
  m_rcButtons.SetRectEmpty();
  m_rcChild.SetRectEmpty();
  CRect rc;
  GetClientRect(&rc);
  if (!GetStockKey() || rc.IsRectEmpty() || !GetMemDC(rc.Width(), rc.Height(), FALSE)) return;
  if (GetModeData() && GetRoleFont(0, FALSE)) m_rcStrip.SetRect(rc.left, rc.top, rc.right, rc.top + kStrip);
  // The row is taken whole or not at all: a client area 22 high holds the strip of 2 and the row
  // of 20, one 21 high gets no buttons.
  if (!m_rcStrip.IsRectEmpty() && rc.bottom >= m_rcStrip.bottom + kButtonRow)
    m_rcButtons.SetRect(rc.left, m_rcStrip.bottom, rc.right, m_rcStrip.bottom + kButtonRow);
  if (m_rcButtons.IsRectEmpty()) {
    if (m_btnList.GetSafeHwnd()) m_btnList.ShowWindow(SW_HIDE), m_btnChart.ShowWindow(SW_HIDE);
    return;
  }
  CZephTwoStateBtn* buttons[2] = {&m_btnList, &m_btnChart};
  for (int i = 0; i < 2; i++) {
    if (!buttons[i]->GetSafeHwnd()) continue;
    if (ButtonFits(i))
      buttons[i]->MoveWindow(m_rcButtons.left + i * kButtonStep, m_rcButtons.top, kButtonWidth, kButtonRow);
    else
      buttons[i]->ShowWindow(SW_HIDE);
  }
  m_rcChild.SetRect(rc.left, m_rcButtons.bottom, rc.right, rc.bottom);
  // Both halves are moved, the hidden one too, so ShowView only has to change visibility.
  if (m_pTSWnd && m_pTSWnd->GetSafeHwnd()) m_pTSWnd->MoveWindow(m_rcChild);
  if (m_pChartWnd && m_pChartWnd->GetSafeHwnd()) m_pChartWnd->MoveWindow(m_rcChild);
  ShowParts(IsSupportedSymbol(GetStockKey()));
}

void CTickPreMarketSimWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  Layout();
}

// Runs during painting and also switches the parts: TRUE means the notice was drawn and the parts
// hidden. Having no symbol counts as unsupported and gives the notice too.
BOOL CTickPreMarketSimWnd::DrawSubchartUnavailable(CDC* pDC) {
  if (!m_pTSWnd || !pDC) return FALSE;
  if (IsSupportedSymbol(GetStockKey())) {
    ShowParts(TRUE);
    return FALSE;
  }
  ShowParts(FALSE);
  DrawNoticeText(pDC, KindUnavailableText(kKind));
  return TRUE;
}

BOOL CTickPreMarketSimWnd::DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey) {
  CTickPaneWnd* pPane = GetTickPane(nullptr);
  if (!pDC || !pKey || !m_pColorScheme || !GetModeData() || !m_pTSWnd || !pPane) return FALSE;
  // Both conditions must hold; one alone leaves the normal view.
  if (CExchAuthUtil::IsTWClose(pKey->GetExchID(), pKey->GetField(714)) &&
      CExchAuthUtil::IsInTradingTime(pKey->GetField(5))) {
    ShowParts(FALSE);
    CString name, text;
    pPane->GetCurrentKindName(name);
    text.Format("%s%s", LPCSTR(name), LPCSTR(LoadTickText(64615)));
    DrawNoticeText(pDC, text);
    return TRUE;
  }
  if (IsSupportedSymbol(pKey)) ShowParts(TRUE);
  return FALSE;
}

void CTickPreMarketSimWnd::OnDraw(CDC* pDC) { PaintBuffered(pDC); }

void CTickPreMarketSimWnd::DrawContent(CDC* pDC, const CRect& rc) {
  // The halves paint themselves; this window shows the background or a notice.
  pDC->FillSolidRect(rc, SchemeColor(20));
  // At most one notice is drawn, and an unsupported symbol never reaches the market check.
  if (!DrawSubchartUnavailable(pDC)) DrawMarketClosedNotice(pDC, GetStockKey());
}

void CTickPreMarketSimWnd::DrawTo(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc, SchemeColor(20));
  CStockKey* pKey = GetStockKey();
  // A notice is the whole print: the buttons and halves behind it are hidden.
  if (DrawSubchartUnavailable(pDC) || DrawMarketClosedNotice(pDC, pKey) || !pKey) return;
  // The button's own style bit is tested, not IsWindowVisible, which would also depend on the
  // parents being visible.
  if (m_btnList.GetStyle() & WS_VISIBLE) m_btnList.Printing(pDC);
  if (m_btnChart.GetStyle() & WS_VISIBLE) m_btnChart.Printing(pDC);
  CWnd* pShown = m_nShow == 1 ? static_cast<CWnd*>(m_pTSWnd.get()) : m_pChartWnd;
  auto* pChild = dynamic_cast<CTickChildWnd*>(pShown);
  if (!pChild || !pChild->GetSafeHwnd()) return;
  CRect at;
  pChild->GetWindowRect(&at);
  ScreenToClient(&at);
  // The child draws from its own origin, so the viewport is moved to its place in scaled units: a
  // child at (0, 22) with scale 3 is shifted by 66. The old origin is put back afterwards for the
  // caller.
  const CPoint old = pDC->OffsetViewportOrg(at.left * std::max(1, nScale), at.top * std::max(1, nScale));
  pChild->DrawTo(pDC, nScale);
  pDC->SetViewportOrg(old);
}

// ---- the pane's calls, handed to both halves

void CTickPreMarketSimWnd::OnSymbolChange() {
  // Quote and tick list are updated before the halves are told, as they read the same key. The
  // halves hear of an unsupported symbol too, and Layout then hides them.
  if (CStockKey* pKey = GetStockKey(); pKey && IsSupportedSymbol(pKey)) {
    pKey->UpdateQuote();
    pKey->UpdateTick(m_nTickList, 0, 0);
  }
  if (m_pTSWnd) m_pTSWnd->OnSymbolChange();
  if (m_pChart) m_pChart->OnSymbolChange();
  Layout();
  InvalidateIfAlive();
}

void CTickPreMarketSimWnd::OnReload() {
  if (IsSupportedSymbol(GetStockKey())) {
    // OnSymbolChange comes first so that the key is updated before the halves reload.
    OnSymbolChange();
    if (m_pTSWnd) m_pTSWnd->OnReload();
    if (m_pChart) m_pChart->OnReload();
  }
  CTickChildWnd::OnReload();
}

void CTickPreMarketSimWnd::OnFontChange() {
  if (IsSupportedSymbol(GetStockKey())) {
    if (m_pTSWnd) m_pTSWnd->OnFontChange();
    if (m_pChart) m_pChart->OnFontChange();
  }
  Layout();
  InvalidateIfAlive();
}

void CTickPreMarketSimWnd::OnColorChange() {
  if (m_pTSWnd) m_pTSWnd->OnColorChange();
  if (m_pChart) m_pChart->OnColorChange();
  // A colour change may arrive before the buttons exist.
  if (m_btnList.GetSafeHwnd()) {
    LoadButtonBitmaps();
    m_btnList.Invalidate(FALSE);
    m_btnChart.Invalidate(FALSE);
  }
  InvalidateIfAlive();
}

void CTickPreMarketSimWnd::OnShowChild(BOOL bShown) {
  if (!bShown) return;
  if (IsSupportedSymbol(GetStockKey())) {
    OnSymbolChange();
    if (m_pTSWnd) m_pTSWnd->OnShowChild(TRUE);
    if (m_pChart) m_pChart->OnShowChild(TRUE);
  } else {
    InvalidateIfAlive();
  }
}

void CTickPreMarketSimWnd::OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !IsSupportedSymbol(pKey)) return;
  InvalidateIfAlive();
  if (m_pTSWnd) m_pTSWnd->OnVeltDataNotify(nKind, pRecord, bMatched);
  if (m_pChart) m_pChart->OnVeltDataNotify(nKind, pRecord, bMatched);
}

// Scroll and key messages go to the list whichever half is on show. They are packed again as
// Windows carries them: the scroll code or repeat count in the low word, the position or flags in
// the high word.
void CTickPreMarketSimWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (m_pTSWnd && m_pTSWnd->GetSafeHwnd()) m_pTSWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
}

void CTickPreMarketSimWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pTSWnd && m_pTSWnd->GetSafeHwnd())
    m_pTSWnd->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}
