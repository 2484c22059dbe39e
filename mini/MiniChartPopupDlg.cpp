/*
 * Runs a popup that paints its own caption and keeps one chart child below it. SetSymbol passes
 * the symbol to the chart and invalidates; OnPaint then draws badge, title and close button and,
 * because the alert mark's place depends on the measured title, also registers or moves that mark.
 * One timer drives both the fading and the mouse reports to the compact window. Closing only hides
 * the window; OnDestroy withdraws what was registered under the window handle, while the chart
 * object lives until the destructor.
 */
#include "MiniChartPopupDlg.h"

#include <Order.h>
#include <zephStock.h>

#include "AlertColorPair.h"
#include "ColorScheme.h"
#include "DrawFunc.h"
#include "QuoteStatusBadge.h"
#include "DrawHelpers.h"
#include "MiniLumoChartWnd.h"
#include "MiniTradeQuoteWnd.h"
#include "StockMgr.h"
#include "ZephToolTip.h"
#include "miniLumoApp.h"
#include "zwin/LayeredWindow.h"
#include "zwin/WindowRegion.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CMiniChartPopupDlg, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_DESTROY()
  ON_MESSAGE(CMiniChartPopupDlg::kMsgOrder, OnOrder)
  ON_MESSAGE(WM_USER + 517, OnDataReset)
  ON_WM_TIMER()
  ON_WM_SHOWWINDOW()
  ON_WM_CLOSE()
  ON_MESSAGE(CMiniTradeQuoteWnd::kMsgDataNotify, OnDataNotify)
END_MESSAGE_MAP()

CMiniChartPopupDlg::~CMiniChartPopupDlg() {
  // Destroying the window runs OnDestroy, which still uses m_pChartWnd, so the chart object is
  // deleted only afterwards.
  if (m_hWnd) DestroyWindow();
  delete m_pChartWnd;
}

BOOL CMiniChartPopupDlg::Create(CWnd* pOwner, IColorScheme* pScheme) {
  m_pScheme = pScheme;
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), NULL);
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight,
                pOwner ? pOwner->GetSafeHwnd() : NULL, NULL))
    return FALSE;
  m_pChartWnd = new CMiniLumoChartWnd;
  m_pChartWnd->SetColorScheme(pScheme);
  if (!m_pChartWnd->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                           kIdChart)) {
    delete m_pChartWnd;
    // The popup goes on without its chart and Create still returns TRUE, so the other methods test
    // m_pChartWnd before using it.
    m_pChartWnd = nullptr;
  }
  // The close button's tip, handed to the alert manager for the mark's.
  m_pToolTip = std::make_unique<CZephToolTip>();
  if (!m_pToolTip->Create(this)) m_pToolTip.reset();
  CRect rc;
  GetClientRect(&rc);
  // The size message of CreateEx came before the chart existed, so the chart gets its first place
  // here.
  OnSize(0, rc.Width(), rc.Height());
  SetTimer(kFadeTimer, kFadeMs, nullptr);
  // The symbol's status and limits repaint the caption: the stock manager's notices come here too.
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_hWnd);
  return TRUE;
}

CString CMiniChartPopupDlg::BuildTitle(const CString& strID, const CString& strName) {
  // The code is the ID up to its last dot: ABC.X named P&Q gives P&&Q(ABC), which DrawText shows
  // as P&Q(ABC). An empty name is replaced by the whole ID.
  const int dot = strID.ReverseFind('.');
  const CString strCode = dot < 0 ? strID : strID.Left(dot);
  CString title;
  title.Format("%s(%s)", static_cast<LPCSTR>(strName.IsEmpty() ? strID : strName), static_cast<LPCSTR>(strCode));
  title.Replace("&", "&&");
  return title;
}

void CMiniChartPopupDlg::SetSymbol(const CString& strID) {
  if (m_pChartWnd) m_pChartWnd->SetSymbol(strID);
  CString strName;
  FormatNameWithSymbol(strName, strID, "", FALSE);
  m_strTitle = BuildTitle(strID, strName);
  SetWindowText(m_strTitle);
  // The next paint compares this with the alert mark's symbol and swaps the mark when they differ.
  m_strSymbol = strID;
  if (m_hWnd) Invalidate(FALSE);
}

void CMiniChartPopupDlg::SetChartValue(int nValue) {
  if (m_pChartWnd) m_pChartWnd->m_nOwnerValue = nValue;
}

void CMiniChartPopupDlg::SetChartStyle(int nStyle) {
  if (m_pChartWnd) m_pChartWnd->SetChartStyle(nStyle);
}

CRect CMiniChartPopupDlg::GetCloseRect() const {
  CRect rc;
  GetClientRect(&rc);
  // Tied to the right edge: in a client area 338 wide it runs from x 310 to 333. Painting, hit
  // tests and the tip all take it from here, so they agree after a change of width.
  return CRect(rc.right - 28, 3, rc.right - 5, 19);
}

void CMiniChartPopupDlg::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CRect band(rc.left, rc.top, rc.right, rc.top + kCaptionHeight);
  if (!m_pScheme) {
    // Without a scheme only a grey band is painted; no alert mark is registered and no tip placed.
    dc.FillSolidRect(band, RGB(0xB2, 0xB2, 0xB2));
    return;
  }
  GradientFillRect(&dc, band, m_pScheme->GetColor(435), m_pScheme->GetColor(436), GRADIENT_FILL_RECT_V);
  CFont font;
  font.CreateFont(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  CFont* pOld = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_pScheme->GetColor(21));
  const CRect close = GetCloseRect();
  CRect text(band.left + 6, band.top, close.left - 2, band.bottom);
  // A symbol in a special state shows its badge before the name.
  CStockKey* pKey = m_pChartWnd ? m_pChartWnd->GetStockKey() : nullptr;
  CString badge;
  COLORREF clrBadgeText = 0, clrBadgeBox = 0;
  if (pKey && GetStatusBadge(pKey->GetField(5), pKey->GetField(12), m_pScheme, badge, clrBadgeText, clrBadgeBox)) {
    const int top = band.top + (band.Height() - 18) / 2;
    CFont small;
    small.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    CFont* pBig = dc.SelectObject(&small);
    CDrawFunc::DrawTextICON(&dc, CRect(text.left, top, text.left + 18, top + 18), badge, clrBadgeText, clrBadgeBox);
    dc.SelectObject(pBig);
    // 18 pixels of badge and a gap of 2.
    text.left += 20;
  }
  dc.DrawText(m_strTitle, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  // The alert mark follows the text.
  CRect measured = text;
  dc.DrawText(m_strTitle, measured, DT_SINGLELINE | DT_CALCRECT);
  // The measured width is that of the whole title and can exceed the space it was drawn in, hence
  // the minimum. A title 120 wide starting at x 6 puts the mark at 128.
  const int markLeft = text.left + std::min(measured.Width(), text.Width()) + 2;
  const int markTop = band.top + (band.Height() - 16) / 2;
  // The font is a local object and must leave the DC before it is destroyed at the end of the
  // method.
  dc.SelectObject(pOld);
  SyncAlertMark(&dc, CRect(markLeft, markTop, markLeft + 16, markTop + 16));
  DrawCloseButton(&dc);
  UpdateCloseTip();
}

void CMiniChartPopupDlg::SyncAlertMark(CDC* pDC, const CRect& rcMark) {
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  if (!mgr || m_strSymbol.IsEmpty()) return;
  // m_alertItem records what the manager was last given for this window. A new symbol means remove
  // and register, a new rectangle means move, and otherwise the mark is only drawn, so repeated
  // paints do not register it again.
  const SymbolAlertIconItem was = m_alertItem;
  CWnd* pBar = m_fnAlertBar ? m_fnAlertBar() : nullptr;
  if (was.strSymbolID != m_strSymbol) {
    // Another symbol: its old mark goes before the new one is taken.
    if (!was.strSymbolID.IsEmpty()) mgr->RemoveAlertIcons(m_hWnd, SymbolAlertIconItems{was}, 1, 0);
    m_alertItem = SymbolAlertIconItem();
    m_alertItem.strSymbolID = m_strSymbol;
    m_alertItem.rcIcon = rcMark;
    mgr->RegisterAlertIcons(m_hWnd, SymbolAlertIconItems{m_alertItem}, 1, pBar, m_pToolTip.get());
  } else if (!::EqualRect(&was.rcIcon, &rcMark)) {
    m_alertItem.rcIcon = rcMark;
    mgr->MoveAlertIcons(m_hWnd, SymbolAlertIconItems{m_alertItem}, 1, 0);
  }
  mgr->DrawAlertIcons(m_hWnd, pDC, SymbolAlertIconItems{m_alertItem}, 0);
}

void CMiniChartPopupDlg::UpdateCloseTip() {
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd()) return;
  const CRect rc = GetCloseRect();
  // Paints come often and the button rarely moves; an unchanged rectangle keeps its tool.
  if (rc == m_rcCloseTip) return;
  if (!m_rcCloseTip.IsRectEmpty()) m_pToolTip->DelRectTool(this, &m_rcCloseTip);
  CString text;
  text.LoadString(kIdsClose);
  if (m_pToolTip->AddRectTool(this, &rc, text)) m_rcCloseTip = rc;
}

void CMiniChartPopupDlg::OnMarkClick(CPoint point) {
  if (m_alertItem.strSymbolID.IsEmpty() || !::PtInRect(&m_alertItem.rcIcon, point)) return;
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr()) {
    mgr->OnAlertIconMouse(1, m_hWnd, point, 0);
    // The manager hears of the click first and can then refuse the opening.
    if (!mgr->ConfirmMarkClick(m_hWnd, m_alertItem)) return;
  }
  // The symbol opens in the main window with the compact window's list.
  CStockKey* pKey = m_pChartWnd ? m_pChartWnd->GetStockKey() : nullptr;
  const CString list = m_pCompanion ? m_pCompanion->GetListID() : CString();
  if (!pKey || list.IsEmpty() || !m_fnOpenInMain) return;
  CString id;
  pKey->GetID(id);
  CString text;
  text.Format("%s|%s", static_cast<LPCSTR>(id), static_cast<LPCSTR>(list));
  m_fnOpenInMain(text);
}

void CMiniChartPopupDlg::RegionPoints(int cx, int cy, POINT pts[8]) {
  // A 340 by 420 window gives (3,2), (337,2), (338,3), (338,417), (337,418), (3,418), (2,417),
  // (2,3): clockwise from the top left, two points to a corner.
  const POINT outline[8] = {{3, 2},          {cx - 3, 2},      {cx - 2, 3}, {cx - 2, cy - 3},
                            {cx - 3, cy - 2}, {3, cy - 2}, {2, cy - 3},      {2, 3}};
  std::copy(std::begin(outline), std::end(outline), pts);
}

void CMiniChartPopupDlg::OnSize(UINT nType, int cx, int cy) {
  if (nType == SIZE_MINIMIZED || !cx || !cy) return;
  CRect rcWindow;
  // A window region is in window coordinates, border included, so cx and cy, the client size,
  // would not do.
  GetWindowRect(&rcWindow);
  POINT pts[8];
  RegionPoints(rcWindow.Width(), rcWindow.Height(), pts);
  // The window owns the region once it is set.
  if (HRGN rgn = ::CreatePolygonRgn(pts, 8, ALTERNATE); rgn && !::SetWindowRgn(m_hWnd, rgn, TRUE)) ::DeleteObject(rgn);
  if (!m_pChartWnd || !m_pChartWnd->m_hWnd) return;
  // At a client size of 338 by 418 the chart gets 336 by 396. The lower limit of 0 keeps a very
  // small window from giving a negative size.
  m_pChartWnd->MoveWindow(1, kCaptionHeight, std::max(0, cx - 2), std::max(0, cy - kCaptionHeight));
}

BOOL CMiniChartPopupDlg::GetStatusBadge(int nField5, int nField12, IColorScheme* pScheme, CString& strCaption,
                                        COLORREF& clrText, COLORREF& clrBox) {
  auto* scheme = dynamic_cast<CColorScheme*>(pScheme);
  const BOOL bState = nField5 == 10 || nField5 == 11 || nField5 == 12 || nField5 == 50 || nField5 == 51 || nField5 == 55;
  // Either field can qualify: state 10 with any side, or state 0 with side 49, goes on to the
  // colour lookups, while 0 with 0 ends here. A scheme that is null or no CColorScheme gives no
  // badge either.
  if (!scheme || (!bState && nField12 != 49 && nField12 != 50)) return FALSE;
  // The second lookup is asked only when the first finds nothing.
  return GetActColorPair(nField5, nField12, strCaption, clrText, clrBox, scheme) ||
         GetAlertColorPair(nField5, strCaption, clrText, clrBox, scheme);
}

void CMiniChartPopupDlg::OnLButtonDown(UINT, CPoint point) {
  // Button and mark both lie inside the caption, so they are tested before a drag can start.
  if (GetCloseRect().PtInRect(point)) {
    SendMessage(WM_CLOSE);
    return;
  }
  if (!m_alertItem.strSymbolID.IsEmpty() && ::PtInRect(&m_alertItem.rcIcon, point)) {
    OnMarkClick(point);
    return;
  }
  // The caption moves the popup; once moved, the owner leaves it where it is.
  if (point.y < kCaptionHeight) {
    m_bDragging = TRUE;
    m_ptDrag = point;
    SetCapture();
  }
}

void CMiniChartPopupDlg::DrawCloseButton(CDC* pDC) {
  // Its face under the mouse is the second bitmap; 0xC0C0C0 shows the caption through.
  CBitmap bmp;
  if (!pDC || !bmp.LoadBitmap(m_bCloseHot ? kBmpCloseHot : kBmpClose)) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  BITMAP info{};
  bmp.GetBitmap(&info);
  CBitmap* old = mem.SelectObject(&bmp);
  const CRect rc = GetCloseRect();
  ::TransparentBlt(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), mem.GetSafeHdc(), 0, 0,
                   info.bmWidth, info.bmHeight, RGB(0xC0, 0xC0, 0xC0));
  mem.SelectObject(old);
}

void CMiniChartPopupDlg::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bDragging) {
    const BOOL hot = GetCloseRect().PtInRect(point);
    if (hot != m_bCloseHot) {
      m_bCloseHot = hot;
      // Leaving the popup is seen at the next move over it or the next paint.
      InvalidateRect(GetCloseRect(), FALSE);
    }
    // Over the mark the manager tells the symbol's alerts.
    if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && !m_alertItem.strSymbolID.IsEmpty())
      mgr->OnAlertIconMouse(0, m_hWnd, point, 0);
    CWnd::OnMouseMove(nFlags, point);
    return;
  }
  // Points are in client coordinates and the window follows the mouse, so m_ptDrag never needs
  // updating. Taken at (50,10) with the mouse now at (57,12), the window moves by 7 and 2, which
  // puts the cursor back at (50,10); the next move message with that point stops here.
  if (point == m_ptDrag) return;
  CRect rc;
  GetWindowRect(&rc);
  SetWindowPos(nullptr, rc.left + point.x - m_ptDrag.x, rc.top + point.y - m_ptDrag.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_bMoved = 1;
}

void CMiniChartPopupDlg::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) ReleaseCapture();
  m_bDragging = FALSE;
  CWnd::OnLButtonUp(nFlags, point);
}

void CMiniChartPopupDlg::OnCaptureChanged(CWnd* pWnd) {
  // Also reached when another window takes the capture and no button-up follows; without this the
  // popup would go on following the mouse.
  m_bDragging = FALSE;
  CWnd::OnCaptureChanged(pWnd);
}

BOOL CMiniChartPopupDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5) {
    SendMessageToDescendants(WM_USER + 517, 0, 0, TRUE, FALSE);
    // The test against this prevents the method from calling itself without end. A key the owner
    // does not take goes on to CWnd.
    if (CWnd* owner = GetOwner(); owner && owner != this && owner->PreTranslateMessage(pMsg)) return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CMiniChartPopupDlg::OnClose() {
  // Only hidden: the frame manager shows it again for the next request.
  if (m_pCompanion) {
    m_pCompanion->SetPopupMouseOver(FALSE);
    ::SetFocus(m_pCompanion->GetSafeHwnd());
  }
  // CWnd::OnClose is not called, since the default handling of WM_CLOSE would destroy the window.
  KillTimer(kFadeTimer);
  ShowWindow(SW_HIDE);
}

void CMiniChartPopupDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  if (bShow) {
    // Showing starts the timer whatever the fade setting is, because FadeTick also reports the
    // mouse to the compact window.
    SetTimer(kFadeTimer, kFadeMs, nullptr);
    return;
  }
  if (m_pCompanion) m_pCompanion->SetPopupMouseOver(FALSE);
  KillTimer(kFadeTimer);
}

void CMiniChartPopupDlg::SetFadeSteps(int n) {
  // m_nFadeStep and the present opacity are left alone, so fading goes on from the step already
  // reached.
  m_nFadeSteps = n;
  m_bFading = n != 0;
  if (!m_hWnd) return;
  if (n)
    SetTimer(kFadeTimer, kFadeMs, nullptr);
  else
    KillTimer(kFadeTimer);
}

void CMiniChartPopupDlg::SetAlpha(int nAlpha, BOOL bFromOwner) {
  if (!m_hWnd) return;
  ModifyStyleEx(0, WS_EX_LAYERED);
  // Where the window system cannot blend, the popup stays opaque; the steps still count.
  ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(std::clamp(nAlpha, 0, 255)), LWA_ALPHA);
  // A value that came from the compact window is not sent back to it.
  if (!bFromOwner && m_pCompanion) m_pCompanion->SetPopupAlpha(nAlpha, m_nFadeStep);
}

// At step 3 of 5 the result is 2 over the popup, -1 over the compact window and 4 away from both.
// Step 0 over the popup and step 5 away from both give -1. The popup is tested first, so it wins
// where the two windows overlap.
int CMiniChartPopupDlg::NextFadeStep(int nStep, int nSteps, BOOL bOverPopup, BOOL bOverCompact) {
  if (bOverPopup) return nStep - 1 < 0 ? -1 : nStep - 1;
  if (bOverCompact) return -1;
  return nStep + 1 > nSteps ? -1 : nStep + 1;
}

void CMiniChartPopupDlg::FadeTick(CPoint pt) {
  CRect rcPopup, rcCompact;
  GetWindowRect(&rcPopup);
  const BOOL bOverPopup = rcPopup.PtInRect(pt);
  BOOL bOverCompact = FALSE;
  if (m_pCompanion && ::GetWindowRect(m_pCompanion->GetSafeHwnd(), &rcCompact)) bOverCompact = rcCompact.PtInRect(pt);
  if (m_bFading) {
    const int next = NextFadeStep(m_nFadeStep, m_nFadeSteps, bOverPopup, bOverCompact);
    if (next >= 0) {
      m_nFadeStep = next;
      // Step 3 gives 7 * 2550 / 100 = 178 and step 5 gives 127. Steps beyond 10 would turn
      // negative, which SetAlpha clamps to 0.
      SetAlpha(FadeAlpha(next), FALSE);
    }
  }
  if (m_pCompanion) m_pCompanion->SetPopupMouseOver(bOverPopup);
}

void CMiniChartPopupDlg::OnTimer(UINT_PTR nIDEvent) {
  // A tick that still arrives for a hidden popup must not leave the compact window believing the
  // mouse is over it.
  if (nIDEvent != kFadeTimer || !IsWindowVisible()) {
    if (m_pCompanion) m_pCompanion->SetPopupMouseOver(FALSE);
    return;
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  FadeTick(pt);
}

LRESULT CMiniChartPopupDlg::OnQuoteNotice(WPARAM wParam, LPARAM lParam) {
  CStockKey* pKey = m_pChartWnd ? m_pChartWnd->GetStockKey() : nullptr;
  if (!pKey) return 0;
  const int nKind = static_cast<int>(wParam);
  const char* pText = reinterpret_cast<const char*>(lParam);
  if ((nKind != 4 && nKind != 5) || !pText) return 1;
  // At most 20 characters are read, so the text needs no terminator within them; a longer ID would
  // be cut and match nothing.
  const CString strText(pText, static_cast<int>(strnlen(pText, 20)));
  CString strID, strReadID;
  pKey->GetID(strID);
  pKey->GetReadID(strReadID);
  // The notice may carry either form of the symbol's ID, in any case of letters.
  if (strText.CompareNoCase(strID) != 0 && strText.CompareNoCase(strReadID) != 0) return 1;
  // Field 12 too: the badge of a stock locked at a limit comes and goes with it.
  const int v10 = pKey->GetField(10), v11 = pKey->GetField(11), status = pKey->GetField(5), side = pKey->GetField(12);
  // SetSymbol does not reset the remembered values; it repaints by itself, and the next matching
  // notice compares against the previous symbol's.
  if (v10 != m_nLastValue10 || v11 != m_nLastValue11 || status != m_nLastStatus || side != m_nLastValue12) {
    m_nLastValue10 = v10, m_nLastValue11 = v11, m_nLastStatus = status, m_nLastValue12 = side;
    ++m_nCaptionPaints;
    // The width only has to exceed that of the window, as Windows clips the rectangle; the height
    // limits the repaint to the caption.
    InvalidateRect(CRect(0, 0, 32767, kCaptionHeight), FALSE);
  }
  return 1;
}

// All of this runs before CWnd::OnDestroy because the stock manager and the alert manager know the
// popup by its handle. The mark was registered with the tooltip, so it is withdrawn before the
// tooltip window goes.
void CMiniChartPopupDlg::OnDestroy() {
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  if (m_pChartWnd && m_pChartWnd->m_hWnd) m_pChartWnd->DestroyWindow();
  if (ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr(); mgr && !m_alertItem.strSymbolID.IsEmpty())
    mgr->RemoveAlertIcons(m_hWnd, SymbolAlertIconItems{m_alertItem}, 1, 0);
  // With an empty symbol here, a window created again registers its mark afresh at the first
  // paint.
  m_alertItem = SymbolAlertIconItem();
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  CWnd::OnDestroy();
}

LRESULT CMiniChartPopupDlg::OnOrder(WPARAM wParam, LPARAM lParam) {
  const auto* pOrder = reinterpret_cast<const COrder*>(lParam);
  if (!pOrder) return 0;
  // The route gets a reference to the sender's order; nothing is copied here. Other codes, or no
  // route, are still answered with 1, and only a null order with 0.
  if (wParam == static_cast<WPARAM>(-11) && m_fnRoute) m_fnRoute(*pOrder);
  return 1;
}

LRESULT CMiniChartPopupDlg::OnDataReset(WPARAM, LPARAM) {
  // PreTranslateMessage sends this straight to the children; the handler passes on a reset sent to
  // the popup itself, down through every level of child windows.
  SendMessageToDescendants(WM_USER + 517, 0, 0, TRUE, FALSE);
  return 1;
}
