/*
 * Hosts the order forms as tabs inside a report pane and turns symbols into orders for them.
 * WindowProc takes the pane's private messages: a symbol passes through OnSetSymbol,
 * SetSupportedOrder and SetOrder2Dlg to the form of its kind, and the parent hears which kind is
 * now shown. Orders sent by a form go to m_pTargetFrame, which is null-checked because kMsgTarget
 * names it separately. A quote strip that stays hidden is owned here, created in OnInitDialog and
 * deleted in OnDestroy.
 */
#include "MiniTradeDlgReport.h"

#include <VeltProxy.h>
#include <zephStock.h>
#include <zephTrade.h>

#include "ForwardInput.h"
#include "MiniTradeBase.h"
#include "MiniTradeQuoteWnd.h"
#include "TradeSvcSettings.h"
#include "TradeUtil.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMiniTradeDlgReport, CQuickReportView)

BEGIN_MESSAGE_MAP(CMiniTradeDlgReport, CQuickReportView)
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// A symbol trades when the trading proxy names a code for it.
BOOL HasTradeID(LPCSTR lpszID) {
  // Zeroed first, so a call that succeeds without writing a code still reads as empty.
  char out[20] = {};
  return VeltGetTradeID(lpszID, out) && out[0];
}

}  // namespace

CMiniTradeDlgReport::~CMiniTradeDlgReport() {
  // Done here so that OnDestroy of this class still runs, with m_tabs and the strip intact.
  if (m_hWnd) DestroyWindow();
}

BOOL CMiniTradeDlgReport::OnInitDialog() {
  CQuickReportView::OnInitDialog();
  if (HICON icon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2), IMAGE_ICON, 32, 32, 0))) {
    SendMessage(WM_SETICON, 1, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(icon));
  }
  // Only the kinds the service trades get windows; overseas also needs the accounts.
  const CString tsid = CDealMgr::GetActServiceTSID();
  int support = DealMgr()->GetSupportTrade(tsid);
  // Just the overseas bit is checked against the shown support; the other bits stay as the service
  // gives them.
  if (!(CMiniTradeTabs::GetShownSupport() & TRADE_SUPPORT_OVERSEAS)) support &= ~TRADE_SUPPORT_OVERSEAS;
  m_tabs.Build(this, support, GetParent(), 1);
  // Comes after Build, so the new order windows hear the current connection state.
  RefreshConnection();
  m_pQuoteWnd = new CMiniTradeQuoteWnd;
  if (!m_pQuoteWnd->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kIdQuote)) {
    // A failed strip leaves a null pointer, which the later uses test for; the pane works on
    // without it.
    delete m_pQuoteWnd;
    m_pQuoteWnd = nullptr;
  }
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  m_tabs.HideAllTabs();
  m_tabs.ShowTabs(-1, -1);
  // Comes after ShowTabs, since the mode's tab has to be inserted before it can be selected.
  SelectKind(GetMode());
  ShowWindow(SW_SHOW);
  StockMgr()->AddNotifyWnd(this);
  return TRUE;
}

void CMiniTradeDlgReport::Layout(int cx, int cy) {
  CMiniTradeMainTab& tab = m_tabs.m_tab;
  if (tab.m_hWnd && tab.IsWindowEnabled()) tab.MoveWindow(0, 0, cx, cy);
  // The strip is only the symbol's holder here: never seen.
  if (m_pQuoteWnd && m_pQuoteWnd->m_hWnd) {
    // Also reached from OnSize, which can run before the tabs or the strip exist, hence the
    // checks.
    m_pQuoteWnd->MoveWindow(m_tabs.m_nMaxWidth, 0, 150, cy);
    m_pQuoteWnd->ShowWindow(SW_HIDE);
  }
}

void CMiniTradeDlgReport::OnSize(UINT nType, int cx, int cy) {
  Layout(cx, cy);
  CQuickReportView::OnSize(nType, cx, cy);
}

void CMiniTradeDlgReport::OnDestroy() {
  // Notices are stopped first, so none is asked for while the tabs and the strip are being taken
  // down.
  StockMgr()->RemoveNotifyWnd(m_hWnd);
  m_tabs.Destroy();
  if (m_pQuoteWnd) {
    if (m_pQuoteWnd->m_hWnd) m_pQuoteWnd->DestroyWindow();
    delete m_pQuoteWnd;
    // Cleared so that a late size or order message skips the strip.
    m_pQuoteWnd = nullptr;
  }
  CQuickReportView::OnDestroy();
}

BOOL CMiniTradeDlgReport::OnTradeLogin(LPCSTR lpszTSID, BOOL bConnected) {
  // Tabs are not rebuilt here on log-in; the order windows are just told the state.
  m_tabs.SetTradeConn(lpszTSID, bConnected);
  return TRUE;
}

void CMiniTradeDlgReport::RefreshConnection() {
  const CString tsid = CDealMgr::GetActServiceTSID();
  const int state = DealMgr()->TradeConnState(tsid);
  // States 2 and 3 count as connected, any other as not.
  OnTradeLogin(tsid, state == 2 || state == 3);
}

void CMiniTradeDlgReport::SelectKind(int nKind) {
  // A mode outside 0 to 7 leaves the current tab selected.
  if (nKind >= 0 && nKind <= 7) m_tabs.SelectKind(nKind);
}

BOOL CMiniTradeDlgReport::SetSupportedOrder(COrder* pOrder, int nPriceFlag) {
  if (!pOrder) return FALSE;
  const int mask = CTradeUtility::TradeTypeMask(CTradeUtility::TransTTToTradeType(pOrder->m_nTradeType));
  // Tested before anything is selected, so an order of an unsupported kind leaves the tab and the
  // parent untouched.
  if (!(CMiniTradeTabs::GetShownSupport() & mask)) return FALSE;
  return SetOrder2Dlg(pOrder, nPriceFlag);
}

BOOL CMiniTradeDlgReport::SetOrder2Dlg(COrder* pOrder, int nPriceFlag) {
  if (!pOrder) return FALSE;
  const int kind = CTradeUtility::TransTTToTradeType(pOrder->m_nTradeType);
  CMiniTradeBase* mini = m_tabs.SelectKind(kind);
  // No form for the kind still counts as handled, and the parent is not told of a change.
  if (!mini) return TRUE;
  // The parent hears the kind before the log-in check and before the form is filled.
  if (CWnd* parent = GetParent()) parent->SendMessage(kMsgKind, static_cast<WPARAM>(kind), 0);
  if (kind == TRADE_TYPE_ODD_INTRADAY) DealMgr()->ShowTT11Hint(mini, "CMiniTradeDlgReport::SetOrder2Dlg");
  const int deal = pOrder->m_nDealKind;
  if (deal == 1 || deal == 2 || deal == 3 || deal == 6) MiniTradeLoginCheck(mini, nullptr);
  mini->SetOrder(*pOrder, nPriceFlag);
  return TRUE;
}

BOOL CMiniTradeDlgReport::OnSetSymbol(LPCSTR lpszText) {
  if (!lpszText || !*lpszText) return FALSE;
  char id[20] = {};
  if (!VeltGetLumoID(-1, lpszText, id) || !id[0]) return FALSE;
  CStockMgr2* mgr = StockMgr();
  // The pool entry is borrowed for a moment: once added, it is released below on every path, even
  // when no key comes back.
  if (!mgr->AddPoolStockKey(id, 0)) return FALSE;
  CStockKey* key = mgr->GetPoolStockKey(id);
  const int type = key ? key->GetSymbolType() : 0, sub = key ? key->GetSubType() : 0;
  // The order keeps what it needs of the key; the pool's reference goes.
  mgr->DelPoolStockKey(id);
  // After the release the pointer is just compared with null; type and subtype were read
  // beforehand for that reason.
  if (!key) return FALSE;
  const int deal = CTradeUtil::ConvertTradeKind(type, sub);
  const int tradeType = CTradeUtil::ConvertTradeKind2(type, sub);
  // 99 and 999 mark a symbol with no usable kind; either one ends the call before an order is
  // built.
  if (deal == 99 || tradeType == 999) return FALSE;
  COrder order;
  order.m_strSymbolID = id;
  order.m_nDealKind = deal;
  order.m_nTradeType = tradeType;
  if (deal == 4)
    if (CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID()))
      settings->FillOrderActionInfo(&order, TRUE);
  if (deal == 6) {
    // A spread trades as its two legs, each with its own trading code.
    CString leg1, leg2;
    // The order of the tests matters: FutureMID2TwoID fills both legs before HasTradeID looks at
    // them.
    if (!COrderUtil::FutureMID2TwoID(id, leg1, leg2) || !HasTradeID(leg1) || !HasTradeID(leg2)) return FALSE;
    order.m_strSymbolID = leg1;
    order.m_strSymbolID2 = leg2;
  }
  SetSupportedOrder(&order, MiniTradePriceFlag(order));
  // TRUE says the symbol made an order, not that a tab took it, as the result of SetSupportedOrder
  // is dropped.
  return TRUE;
}

LRESULT CMiniTradeDlgReport::OnOrderMsg(WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case -18: {
      CWnd* parent = GetParent();
      // The parent's answer is returned as it is; without a parent the answer is 1.
      if (parent) return parent->SendMessage(kMsgOrder, wParam, lParam);
      return 1;
    }
    case -15:
      if (m_pTargetFrame && m_pTargetFrame->GetSafeHwnd()) m_pTargetFrame->PostMessage(kMsgOrder, wParam, 0);
      return 1;
    case -11: {
      auto* order = reinterpret_cast<COrder*>(lParam);
      if (!order) return 0;
      // Goes straight to SetOrder2Dlg, without the support test a symbol passes. The order remains
      // the sender's.
      return SetOrder2Dlg(order, MiniTradePriceFlag(*order));
    }
    case -3:
      // The hidden strip is handed the symbol, as its holder for the forms.
      if (m_pQuoteWnd && m_pQuoteWnd->m_hWnd) m_pQuoteWnd->SendMessage(CMiniTradeQuoteWnd::kMsgOrderSymbol, 0, lParam);
      return 1;
    case -1:
      if (m_pTargetFrame && m_pTargetFrame->GetSafeHwnd()) return m_pTargetFrame->SendMessage(kMsgOrder, wParam, lParam);
      // A form's send is a heap order: nobody takes it before the pane names a window.
      delete reinterpret_cast<COrder*>(lParam);
      return 0;
    default:
      return 1;
  }
}

void CMiniTradeDlgReport::OnTabSwitch(int nBefore, int nAfter) {
  // Acts just on a real change that still matches the selected tab.
  if (nBefore == nAfter || nAfter != m_tabs.m_tab.GetCurSel()) return;
  CMiniTradeBase* mini = m_tabs.GetSelectedMini();
  if (!mini) return;
  if (CWnd* parent = GetParent()) parent->SendMessage(kMsgKind, static_cast<WPARAM>(mini->m_nTradeType), 0);
  MiniTradeLoginCheck(mini, nullptr);
  mini->OnActivate();
}

LRESULT CMiniTradeDlgReport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgOrder: return OnOrderMsg(wParam, lParam);
    case kMsgExpand: return 1;
    case kMsgTarget:
      m_pTargetFrame = reinterpret_cast<CWnd*>(wParam);
      return 1;
    case kMsgTabSwitch:
      OnTabSwitch(static_cast<int>(wParam), static_cast<int>(lParam));
      return 1;
    case kMsgConn: {
      const auto* rec = reinterpret_cast<const BYTE*>(lParam);
      if (wParam != 8 || !rec) return 0;
      int flag = 0;
      // Copied bytewise, since rec carries no alignment promise for an int at offset 32. Any
      // nonzero value means connected.
      memcpy(&flag, rec + 32, sizeof flag);
      OnTradeLogin(CDealMgr::GetActServiceTSID(), flag != 0);
      return 1;
    }
    case kMsgSymbol: return OnSetSymbol(reinterpret_cast<LPCSTR>(wParam));
    default: return CQuickReportView::WindowProc(message, wParam, lParam);
  }
}

BOOL CMiniTradeDlgReport::PreTranslateMessage(MSG* pMsg) {
  const int r = ForwardInputToParent(GetParent(), pMsg);
  // -1 means the parent's forwarding did not decide. Any other result is final: 0 lets the message
  // be dispatched, nonzero ends it here.
  return r == -1 ? CQuickReportView::PreTranslateMessage(pMsg) : r;
}
