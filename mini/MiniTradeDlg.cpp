/*
 * Runs a floating order window whose caption also carries a pin that keeps it on top. OnInitDialog
 * builds the tab set, fills it through OnTradeLogin and then sizes the window to the pages;
 * OnDestroy takes the same things down. Orders arrive as kMsgOrder or through RouteOrder, which
 * selects the matching tab and fills its form, while orders sent by a form go out to
 * m_pTargetFrame. The pin's state lives in m_bTopMost, shared by the system menu, the caption
 * image and the tip, so changes go through SetTopMost. m_bExpanded decides both the width and what
 * the hit test lets the user size.
 */
#include "MiniTradeDlg.h"

#include <zephTrade.h>
#include <ZephLog.h>

#include <algorithm>
#include <memory>

#include "MiniTradeBase.h"
#include "TradeOrderForm.h"
#include "ZephAppBase.h"

namespace {

// The image offsets 16 and 32 in DrawPin are multiples of this size, so the two must change
// together.
constexpr int kPinSize = 16;
constexpr UINT kHitBottomRight = 17;

}  // namespace

BEGIN_MESSAGE_MAP(CMiniTradeDlg, COwnerDrawCaptionDlg)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_SYSCOMMAND()
  ON_WM_NCPAINT()
  ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMove)
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
  ON_WM_SETCURSOR()
  ON_WM_NCHITTEST()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_GETMINMAXINFO()
  ON_MESSAGE(CMiniTradeDlg::kMsgOrder, OnOrderMsg)
  ON_MESSAGE(CMiniTradeDlg::kMsgExpand, OnExpand)
  ON_MESSAGE(CMiniTradeDlg::kMsgTabSwitch, OnTabSwitch)
  ON_MESSAGE(CMiniTradeDlg::kMsgScheme, OnScheme)
  ON_MESSAGE(CMiniTradeDlg::kMsgEnable, OnEnableMsg)
END_MESSAGE_MAP()

CMiniTradeDlg::CMiniTradeDlg(CWnd* pParent, HICON hIcon) : COwnerDrawCaptionDlg(IDD, pParent), m_hIcon(hIcon) {}

CMiniTradeDlg::~CMiniTradeDlg() {
  // The window must go while the object is still a CMiniTradeDlg: OnDestroy then still runs and
  // finds m_tabs alive.
  if (m_hWnd) DestroyWindow();
}

BOOL CMiniTradeDlg::OnInitDialog() {
  m_bExpanded = 0;
  COwnerDrawCaptionDlg::OnInitDialog();
  // GetSystemMenu(FALSE) gives the window its own menu copy, so the added item shows nowhere else.
  // The item's id has its low four bits clear, because WM_SYSCOMMAND uses those bits itself.
  if (CMenu* sys = GetSystemMenu(FALSE)) {
    CString text;
    text.LoadString(kIdsTopMost);
    sys->AppendMenu(MF_SEPARATOR);
    sys->AppendMenu(MF_STRING | (m_bTopMost ? MF_CHECKED : 0), kSysTopMost, text);
  }
  EnableToolTips(TRUE);
  if (!m_hIcon) m_hIcon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2), IMAGE_ICON, 32, 32, 0));
  if (m_hIcon) {
    SendMessage(WM_SETICON, 1, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(m_hIcon));
  }
  m_bmPin.LoadBitmap(kBmpPin);
  m_pinTip.Create(this);
  if (!m_tabs.Build(this, -1, nullptr, 0)) g_ZephLog(8).Write("CMiniTradeDlg::OnInitDialog - no tab control");
  // The constant TRUE takes the log-in path, the one that inserts tabs. It has to come after Build
  // and before Layout, which measures the tab header.
  OnTradeLogin(CDealMgr::GetActServiceTSID(), TRUE);
  Layout();
  StockMgr()->AddNotifyWnd(this);
  CenterWindow();
  SetTopMost(m_bTopMost);
  return TRUE;
}

// Fits the window to the pages. With a tallest page of 300 and a header of 22, wanted is 322, so a
// client height of 400 takes 78 off the window's bottom; a client height of 310 stays. Without a
// measured header, 24 is assumed.
void CMiniTradeDlg::Layout() {
  CMiniTradeMainTab& tab = m_tabs.m_tab;
  CRect client;
  GetClientRect(&client);
  const int header = tab.m_hWnd ? tab.GetClientItemRect().top : 0;
  const int wanted = m_tabs.m_nMaxHeight + (header > 0 ? header : 24);
  CRect window;
  GetWindowRect(&window);
  // The dialog is made shorter to fit its tallest page, never taller.
  if (client.Height() > wanted) window.bottom -= client.Height() - wanted;
  if (tab.m_hWnd && tab.IsWindowEnabled()) window.right = window.left + m_tabs.m_nMaxWidth + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The client area is read again because SetWindowPos has just changed it.
  GetClientRect(&client);
  if (tab.m_hWnd) tab.MoveWindow(0, 0, m_tabs.m_nMaxWidth, client.Height());
}

void CMiniTradeDlg::ShowTabs(int nKind) { m_tabs.ShowTabs(nKind, CMiniTradeTabs::GetShownSupport()); }

BOOL CMiniTradeDlg::OnTradeLogin(LPCSTR lpszTSID, BOOL bLogin) {
  // Log-out leaves the tabs as they are and just passes the state on.
  if (bLogin) {
    HideAllTabs();
    ShowTabs(-1);
  }
  m_tabs.SetTradeConn(lpszTSID, bLogin);
  return TRUE;
}

BOOL CMiniTradeDlg::RouteOrder(const COrder* pOrder, int nPriceFlag) {
  if (!pOrder) return FALSE;
  CMiniTradeBase* mini = m_tabs.SelectKind(CTradeUtility::TransTTToTradeType(pOrder->m_nTradeType));
  // An order whose kind has no tab still counts as handled; FALSE is kept for a null order.
  if (!mini) return TRUE;
  const int deal = pOrder->m_nDealKind;
  // The check comes before the form is filled, and its outcome is not used: SetOrder follows
  // either way.
  if (deal == 1 || deal == 2 || deal == 3 || deal == 6) MiniTradeLoginCheck(mini, this);
  mini->SetOrder(*pOrder, nPriceFlag);
  return TRUE;
}

void CMiniTradeDlg::SetTopMost(BOOL bTopMost) {
  m_bTopMost = bTopMost ? 1 : 0;
  // Before the window exists the wish is merely stored; OnInitDialog applies it later.
  if (!m_hWnd) return;
  // Turning it off touches the Z-order just when the window really has the topmost style, so a
  // repeated call does not move a normal window.
  if (m_bTopMost)
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else if (GetExStyle() & WS_EX_TOPMOST)
    SetWindowPos(GetParent() ? GetParent() : &wndNoTopMost, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  if (CMenu* sys = GetSystemMenu(FALSE)) sys->CheckMenuItem(kSysTopMost, MF_BYCOMMAND | (m_bTopMost ? MF_CHECKED : MF_UNCHECKED));
  UpdatePinTip();
}

void CMiniTradeDlg::ToggleTopMost() {
  SetTopMost(!m_bTopMost);
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// Works from the difference between window and client area. With a window 206 wide, a frame of 3,
// the client 26 below the window's top and SM_CXSIZE 18: the caption is 200 by 23, right is 3 +
// 200 - 3 - 36 = 164, top is 3 + 3 = 6, and the pin is (148, 6, 164, 22).
CRect CMiniTradeDlg::GetPinRect() const {
  if (!m_hWnd) return CRect(0, 0, 0, 0);
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  ClientToScreen(&client);
  // The caption runs from the frame's top to the client area, right of the
  // frame; the window system's own buttons hold its far right.
  const int frame = client.left - window.left;
  const int captionW = window.Width() - 2 * frame, captionH = client.top - window.top - frame;
  const int sysButtons = 2 * ::GetSystemMetrics(SM_CXSIZE);
  const int right = frame + captionW - 3 - sysButtons;
  const int top = frame + std::max(0, (captionH - kPinSize) / 2);
  return CRect(right - kPinSize, top, right, top + kPinSize);
}

void CMiniTradeDlg::DrawPin(BOOL bHot) {
  if (!m_hWnd || IsIconic() || !m_bmPin.GetSafeHandle()) return;
  m_rcPin = GetPinRect();
  // A window DC is needed because the pin lies outside the client area; its origin is the window's
  // corner, matching GetPinRect.
  CWindowDC dc(this);
  CDC mem;
  if (!mem.CreateCompatibleDC(&dc)) return;
  // Images side by side: not pinned, not pinned under the mouse, pinned.
  const int x = m_bTopMost ? 32 : bHot ? 16 : 0;
  // A bitmap can be selected into one DC at a time, so m_bmPin is taken out again below before mem
  // goes.
  CBitmap* old = mem.SelectObject(&m_bmPin);
  dc.BitBlt(m_rcPin.left, m_rcPin.top, kPinSize, kPinSize, &mem, x, 0, SRCCOPY);
  mem.SelectObject(old);
  UpdatePinTip();
}

void CMiniTradeDlg::UpdatePinTip() {
  if (!m_pinTip.GetSafeHwnd()) return;
  // The pin lies in the caption: its tool sits above the client area.
  CRect window, rc = GetPinRect();
  GetWindowRect(&window);
  // From window to screen to client coordinates: a pin top of 6 with the client starting at 26
  // becomes -20.
  rc.OffsetRect(window.TopLeft());
  ScreenToClient(&rc);
  // DrawPin calls this on caption mouse moves, so an unchanged tool is left alone rather than torn
  // down under the mouse. The starting state -1 matches neither pin state, so the first call gets
  // through.
  if (rc == m_rcPinTip && m_nPinTipState == m_bTopMost) return;
  m_pinTip.ClearAllToolTip();
  CString text;
  text.LoadString(m_bTopMost ? kIdsPinned : kIdsPin);
  m_pinTip.AddRectTool(this, &rc, text);
  m_rcPinTip = rc;
  m_nPinTipState = m_bTopMost;
}

LRESULT CMiniTradeDlg::FilterHitTest(LRESULT nHit, BOOL bExpanded) {
  // Top and bottom edges and the corners never size; the sides only while expanded.
  if (nHit >= HTTOP && nHit <= HTBOTTOMRIGHT) return HTNOWHERE;
  if (nHit == HTLEFT || nHit == HTRIGHT) return bExpanded ? nHit : HTNOWHERE;
  // HTBORDER lies just past the range tested above; expanded, it acts as the left side, otherwise
  // it passes unchanged.
  if (nHit == HTBORDER && bExpanded) return HTLEFT;
  return nHit;
}

void CMiniTradeDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    if (m_hIcon)
      ::DrawIcon(dc.GetSafeHdc(), (rc.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
                 (rc.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, m_hIcon);
    return;
  }
  // The CPaintDC above validates the update region, so the iconic branch must return before this
  // call.
  COwnerDrawCaptionDlg::OnPaint();
}

void CMiniTradeDlg::OnDestroy() {
  m_tabs.Destroy();
  // The handle is still valid during WM_DESTROY, which lets the notice list drop it here.
  StockMgr()->RemoveNotifyWnd(m_hWnd);
  COwnerDrawCaptionDlg::OnDestroy();
}

void CMiniTradeDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  // The low four bits are masked off because the system may set them in its own commands.
  if ((nID & 0xFFF0) == SC_MINIMIZE) {
    ShowWindow(SW_HIDE);
    return;
  }
  if (nID == kSysTopMost) {
    ToggleTopMost();
    SendMessage(WM_NCPAINT, 0, 0);
  }
  COwnerDrawCaptionDlg::OnSysCommand(nID, lParam);
}

void CMiniTradeDlg::OnNcPaint() {
  // The base class goes first; its caption painting would otherwise cover the pin.
  COwnerDrawCaptionDlg::OnNcPaint();
  DrawPin(m_bPinHot);
}

LRESULT CMiniTradeDlg::OnNcMouseMove(WPARAM, LPARAM lParam) {
  Default();
  CRect window;
  GetWindowRect(&window);
  // The message gives screen coordinates, turned here into the window coordinates GetPinRect uses.
  // GET_X_LPARAM keeps the sign, needed on a monitor left of the primary one.
  const CPoint at(GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top);
  m_bPinHot = GetPinRect().PtInRect(at);
  DrawPin(m_bPinHot);
  return 0;
}

LRESULT CMiniTradeDlg::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
  CRect window;
  GetWindowRect(&window);
  const CPoint at(GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top);
  if (GetPinRect().PtInRect(at)) {
    ToggleTopMost();
    DrawPin(TRUE);
    // Default is skipped, since it would start dragging the window by its caption.
    return 0;
  }
  if (wParam != kHitBottomRight) Default();
  return 0;
}

BOOL CMiniTradeDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == kHitBottomRight) return FALSE;
  return COwnerDrawCaptionDlg::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CMiniTradeDlg::OnNcHitTest(CPoint point) {
  return FilterHitTest(COwnerDrawCaptionDlg::OnNcHitTest(point), m_bExpanded);
}

void CMiniTradeDlg::OnSize(UINT nType, int cx, int cy) {
  COwnerDrawCaptionDlg::OnSize(nType, cx, cy);
  // The tab control may not exist yet when the first WM_SIZE comes. It is never made narrower than
  // the widest page: with m_nMaxWidth 200 and cx 180 it stays 200 and is clipped.
  if (nType != SIZE_MINIMIZED && cy > 0 && m_tabs.m_tab.m_hWnd) m_tabs.m_tab.MoveWindow(0, 0, std::max(cx, m_tabs.m_nMaxWidth), cy);
}

void CMiniTradeDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  COwnerDrawCaptionDlg::OnGetMinMaxInfo(lpMMI);
  lpMMI->ptMaxTrackSize.x = ::GetSystemMetrics(SM_CXSCREEN);
}

BOOL CMiniTradeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An order form asks its owner for a trading login: the frame manager logs in.
  const UINT id = LOWORD(wParam);
  CWnd* owner = GetOwner();
  if (id >= ID_TRADE_LOGIN_FIRST && id < ID_TRADE_LOGIN_FIRST + 25 && owner && owner != this && owner->GetSafeHwnd()) {
    // Posted, so the form's own command handling returns before the owner acts on it.
    owner->PostMessage(WM_COMMAND, wParam, 0);
    return TRUE;
  }
  return COwnerDrawCaptionDlg::OnCommand(wParam, lParam);
}

LRESULT CMiniTradeDlg::OnOrderMsg(WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case -15:
      if (m_pTargetFrame && m_pTargetFrame->GetSafeHwnd()) m_pTargetFrame->PostMessage(kMsgOrder, wParam, 0);
      return 1;
    case -12:
      OnCancel();
      return 1;
    case -11: {
      // The order stays the sender's: it is read during this call and not freed.
      auto* order = reinterpret_cast<COrder*>(lParam);
      if (!order) return 0;
      return RouteOrder(order, MiniTradePriceFlag(*order));
    }
    case -1: {
      // A form's send (a heap order the receiver frees) goes to the main frame.
      if (m_pTargetFrame && m_pTargetFrame->GetSafeHwnd()) return m_pTargetFrame->SendMessage(kMsgOrder, wParam, lParam);
      // Without a live target frame the order has no receiver, so it is freed here and the dialog
      // hides.
      delete reinterpret_cast<COrder*>(lParam);
      OnCancel();
      return 0;
    }
    default:
      return 1;
  }
}

LRESULT CMiniTradeDlg::OnExpand(WPARAM, LPARAM) {
  m_bExpanded = !m_bExpanded;
  CRect window;
  GetWindowRect(&window);
  // With pages 200 wide, an extra width of 150 and a frame of 3, this gives 356 expanded and 206
  // collapsed, the same width Layout sets.
  const int width = m_tabs.m_nMaxWidth + (m_bExpanded ? m_nExtraWidth : 0) + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
  SetWindowPos(nullptr, 0, 0, width, window.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (m_bExpanded ? 0 : SWP_NOOWNERZORDER));
  return 1;
}

LRESULT CMiniTradeDlg::OnTabSwitch(WPARAM wParam, LPARAM lParam) {
  const int before = static_cast<int>(wParam), after = static_cast<int>(lParam);
  // A notice that no longer matches the current tab is ignored.
  if (before != after && after == m_tabs.m_tab.GetCurSel()) MiniTradeLoginCheck(m_tabs.GetSelectedMini(), this);
  return 1;
}

LRESULT CMiniTradeDlg::OnEnableMsg(WPARAM wParam, LPARAM) {
  // Any wParam other than 1 disables.
  const BOOL enable = wParam == 1;
  m_tabs.EnableAll(enable);
  EnableWindow(enable);
  return 1;
}
