/*
 * Hosts an order-entry bar in a view and carries orders from that bar to the trading service and
 * back into it. OnCreate either makes the view's own bar or leaves the work to one the tab holds,
 * so the methods that touch the view's own bar first test its window handle, and those that accept
 * either bar go through GetServingBar. Messages from the bar arrive in OnTradeAction, which sends
 * orders through SendSingleOrder. CheckBarOrder fills in and validates an order without sending
 * it. Pane node, main frame and query page are reached through one hook set shared by the views.
 */
#include "ViewTrade.h"

#include <memory>

#include "DealMgr.h"
#include "VeltTrade.h"
#include "Order.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "TradeSvcSettings.h"
#include "TradeUtility.h"
#include "XTPPropExchange.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephStock.h"

#include "BasketCells.h"

using basket::LoadText;

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Each hook may be empty and is tested before it is called. Setting hooks replaces the whole set,
// so a hook left out of the new set is gone.
TradeViewHooks g_hooks;

using Node = std::unique_ptr<CXTPPropExchangeXMLNode>;

}  // namespace

void SetTradeViewHooks(TradeViewHooks hooks) { g_hooks = std::move(hooks); }
TradeViewHooks& GetTradeViewHooks() { return g_hooks; }

// The deal kind decides first; the trade type counts only for kinds outside 1 to 6. Kind 0 with
// trade type 11 gives the intraday odd-lot form, while kind 2 with trade type 11 is still options.
int TradeBarTypeOfOrder(const COrder& order) {
  switch (order.m_nDealKind) {
    case 1: return TRADEBAR_FUTURES;
    case 2: return TRADEBAR_OPTIONS;
    case 3: return TRADEBAR_COMBINATION;
    case 4: return TRADEBAR_OVERSEAS;
    case 5: return TRADEBAR_EMERGING;
    case 6: return TRADEBAR_SPREAD;
    default: return order.m_nTradeType == 11 ? TRADEBAR_ODD_INTRADAY : TRADEBAR_STOCK;
  }
}

IMPLEMENT_DYNCREATE(CViewTrade, CViewBase)

BEGIN_MESSAGE_MAP(CViewTrade, CViewBase)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_TRADE_ACTION_VIEW, OnTradeAction)
END_MESSAGE_MAP()

CViewTrade::CViewTrade(UINT nIDTemplate) : CViewBase(nIDTemplate) {
  m_tradeBar.SetTrade(TRADEBAR_STOCK);
  m_tradeBar.SetListMode(0);
}

CViewTrade::~CViewTrade() = default;

// Fails only when the base class does. An exception while the bar is made is logged and the view
// lives on without one.
int CViewTrade::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  try {
    CXTPPropExchangeXMLNode* node = g_hooks.tradePaneNode ? g_hooks.tradePaneNode(this) : nullptr;
    if (node) {
      node->SetLoading(TRUE);
      // The tab's own bar serves the views of a layout that has one.
      if (node->IsSectionExists("TradeBar")) return 0;
    }
    const CString tsid = CDealMgr::GetActServiceTSID();
    CRuntimeClass* cls = RUNTIME_CLASS(CTradeBarLayout);
    if (node) {
      node->SetCompactMode(TRUE);
      PX_RuntimeClass(node, "ClassBarLayoutHandler", cls, RUNTIME_CLASS(CTradeBarLayout));
    }
    // The pane node may have named another class, or none that resolves. The static_cast below
    // relies on this test, so anything not derived from CTradeBarLayout falls back to it.
    if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CTradeBarLayout))) cls = RUNTIME_CLASS(CTradeBarLayout);
    m_tradeBar.SetupMarketInfo(DealMgr(), tsid);
    m_tradeBar.SetLayoutHandler(static_cast<CTradeBarLayout*>(cls->CreateObject()), tsid);
    m_tradeBar.SetSupportTrade(QuillGetTSServiceType(tsid));
    m_tradeBar.EnableIndicator(m_bTitle);
    if (m_tradeBar.TradeBarCreate(this)) {
      m_tradeBar.SetOwner(this);
      m_tradeBar.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } catch (...) {
    Log()(8).Write("CViewTrade::OnCreate - the order bar is not made");
  }
  return 0;
}

void CViewTrade::OnSize(UINT nType, int cx, int cy) {
  CViewBase::OnSize(nType, cx, cy);
  if (!m_tradeBar.GetSafeHwnd()) return;
  CRect rc;
  m_tradeBar.GetWindowRect(&rc);
  // SWP_NOMOVE makes the two zeros ignored: the bar keeps its place and its own height, and only
  // its width follows the view.
  m_tradeBar.SetWindowPos(NULL, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewTrade::OnInitialUpdate() {
  CViewBase::OnInitialUpdate();
  if (m_tradeBar.GetSafeHwnd()) {
    m_tradeBar.ShowWindow(SW_SHOW);
    m_tradeBar.UpdateWindow();
  }
}

// Measures the view's own bar only; 0 when there is none, even if the tab's bar serves this view.
int CViewTrade::GetBarHeight() const {
  if (!m_tradeBar.GetSafeHwnd()) return 0;
  CRect rc;
  m_tradeBar.GetWindowRect(&rc);
  return rc.Height();
}

int CViewTrade::GetBarBottom() const { return GetBarHeight(); }

// The view's own bar wins; otherwise the first direct child of the owner that is a CTradeBar.
// FromHandlePermanent gives null for a window without a lasting CWnd, and the dynamic_cast then
// passes over it.
CTradeBar* CViewTrade::GetServingBar() {
  if (m_tradeBar.GetSafeHwnd()) return &m_tradeBar;
  CWnd* owner = m_pOwner;
  if (!owner || !owner->GetSafeHwnd()) return nullptr;
  for (HWND h = ::GetWindow(owner->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (auto* bar = dynamic_cast<CTradeBar*>(CWnd::FromHandlePermanent(h))) return bar;
  return nullptr;
}

// The id is kept even without a bar; -1 is stored but not handed to the form.
void CViewTrade::SetViewID(int nID) {
  m_nViewID = nID;
  if (nID == -1 || !m_tradeBar.GetSafeHwnd()) return;
  if (ITradeDlgInterface* dlg = m_tradeBar.GetActiveTradeDlgInterface()) {
    dlg->SetViewID(nID);
    dlg->SetCreditType(DealMgr()->GetCreditType(), 0);
  }
}

void CViewTrade::DoPropExchange(CXTPPropExchangeXMLNode* pNode) {
  if (!pNode || !m_tradeBar.GetSafeHwnd()) return;
  // The bar keeps its own values in its section; the section is made even
  // when it has none, so that the view's layout reads back the same.
  Node section(pNode->GetSection("TradeBar"));
  (void)section;
}

void CViewTrade::OnTradeConnChanged(LPCSTR lpszTSID, BOOL bConnected) {
  if (!GetSafeHwnd() || !m_tradeBar.GetSafeHwnd()) return;
  if (CDealHelper* deal = m_tradeBar.GetActiveTradeDlgDealHelper())
    deal->SetTradeConn(lpszTSID ? lpszTSID : "", bConnected, 0);
  // Made before its service's login, the bar lists no account and offers
  // the login: its forms take the login's accounts (or drop them) now.
  if (m_tradeBar.GetTSID() == (lpszTSID ? lpszTSID : "")) m_tradeBar.RefreshAccounts();
}

LRESULT CViewTrade::OnPaintView() { return PaintBuffered(FALSE, 0, 0); }

// TRUE even when no bar was found, so the result does not tell whether the form changed.
// LoadOrderToBar therefore looks up the bar itself.
BOOL CViewTrade::ChangeBarTrade(int nTradeType) {
  if (CTradeBar* bar = GetServingBar(); bar && bar->GetSafeHwnd()) bar->ChangeTrade(nTradeType, 0);
  return TRUE;
}

BOOL CViewTrade::LoadOrderToBar(COrder* pOrder) {
  if (!pOrder) return FALSE;
  CTradeBar* bar = GetServingBar();
  if (!bar || !bar->GetSafeHwnd()) return FALSE;
  // The switch comes before the lookups below, because the form and its helper are those of the
  // active trade type.
  ChangeBarTrade(TradeBarTypeOfOrder(*pOrder));
  if (!bar->GetActiveTradeDlgInterface()) return FALSE;
  CDealHelper* deal = bar->GetActiveTradeDlgDealHelper();
  return deal && deal->LoadOrder(*pOrder);
}

void CViewTrade::GetQueryPage(const COrder& order, int& nPage, int& nTab) const {
  IViewOwner* owner = GetViewOwner();
  // A page kind of 2 gives page 502; without an owner the page is 500.
  nPage = 500 + (owner ? owner->GetOwnerPageKind() : 0);
  // The order query follows the order entry in each trade group; the second
  // pair (flag bit 1) is the same page here.
  (void)order;
  nTab = 1;
}

// An account already on the order is kept without comparing its kind. Otherwise the first account
// of the kind in the active service is taken, and the service id is filled only if empty. On FALSE
// the order is unchanged.
BOOL CViewTrade::FillDefaultAccount(int nAccountKind, COrder* pOrder) {
  if (!pOrder) return FALSE;
  if (!pOrder->m_strAccount.IsEmpty()) return TRUE;
  CTradeServiceZepht* service = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  if (!service) return FALSE;
  for (int i = 0; i < service->GetAccountCount(); ++i) {
    const CTradeAccountZepht* a = service->GetAccount(i);
    if (!a || a->nKind != nAccountKind) continue;
    pOrder->m_strAccount = a->strID;
    pOrder->m_strAccountName = a->strName;
    pOrder->m_strBranch = a->strBranch;
    pOrder->m_nAccountKind = a->nKind;
    if (pOrder->m_strTSID.IsEmpty()) pOrder->m_strTSID = service->m_strTSID;
    return TRUE;
  }
  return FALSE;
}

BOOL CViewTrade::SendSingleOrder(COrder* pOrder) {
  if (!pOrder) return FALSE;
  // Assigned, not or-ed: earlier flags are dropped, so a 0x08 bit found after GetOrderTDate comes
  // from that call.
  pOrder->m_nFlag = 0x10;
  DealMgr()->GetOrderTDate(*pOrder);
  if (pOrder->m_nFlag & 0x08) {
    ShowMessageStr(this, LoadText(37021), 0);
    return FALSE;
  }
  CTypedPtrArray<CPtrArray, COrder*> orders;
  // The array holds bare pointers and frees nothing; this copy owns the order and must outlive the
  // SendOrder call.
  std::unique_ptr<COrder> copy(new COrder(*pOrder));
  orders.Add(copy.get());
  int sent = 0;
  CWnd* frame = g_hooks.mainFrame ? g_hooks.mainFrame(this) : nullptr;
  const int result = DealMgr()->SendOrder(orders, AUTH_OPTION(), &sent, frame ? frame : this);
  // The answer fields go back to the caller's order.
  *pOrder = *copy;
  if (result && sent && GetViewOwner() && g_hooks.openQueryPage && frame) {
    int page = 0, tab = 0;
    GetQueryPage(*pOrder, page, tab);
    g_hooks.openQueryPage(frame, page, tab, *pOrder);
  }
  return result;
}

// FALSE without a message when no account fits. A failed validity check is put to the user, and a
// Yes lets the order through, so TRUE does not mean the order passed.
BOOL CViewTrade::CheckBarOrder(COrder* pOrder) {
  if (!pOrder || !FillDefaultAccount(pOrder->m_nDealKind == 4 ? 3 : COrderUtil::GetAccountKind(pOrder->m_nDealKind), pOrder))
    return FALSE;
  pOrder->m_nFlag = 0x10;
  DealMgr()->GetOrderTDate(*pOrder);
  // The symbol must be one that trades: the key pool also keys indices and
  // other statistics, so the market-data proxy's table is asked first. An
  // unknown symbol is reported as one (the library's -2 would ask for an account).
  int result = ORDER_CHECK_NO_SYMBOL;
  if (SymbolInfo info{}; VeltGetTradeSymbolInfo2(pOrder->m_strSymbolID, &info)) {
    CStockKey* key = StockMgr()->AddPoolStockKey(pOrder->m_strSymbolID, 0);
    result = pOrder->IsValid(key, nullptr, 0);
    // Pairs with AddPoolStockKey and comes after IsValid, which still uses the key.
    if (key) StockMgr()->DelPoolStockKey(pOrder->m_strSymbolID);
  }
  if (result != ORDER_CHECK_OK) {
    CString text;
    text.Format("%s\n\n%s", static_cast<LPCSTR>(COrderUtil::OrderCheckErrorString(result, pOrder->m_strSymbolID, 999)),
                static_cast<LPCSTR>(LoadText(37464)));
    if (ShowMessageStr(this, text, 0x24) != IDYES) return FALSE;
  }
  if (pOrder->m_nDealKind == 4)
    if (CTradeSvcSettings* settings = GetTradeSvcSettings(CDealMgr::GetActServiceTSID())) settings->FillMarketInfo(pOrder, TRUE);
  return TRUE;
}

// What lParam holds depends on the code: an owned order for -1, a mere non-zero test for -5, a
// pointer to an int for -7 that is read and not freed.
LRESULT CViewTrade::OnTradeAction(WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case -1: {
      // The bar's order is the poster's heap copy: it ends here.
      std::unique_ptr<COrder> order(reinterpret_cast<COrder*>(lParam));
      // A null order is turned away by SendSingleOrder. Answer fields written to this copy are
      // lost when it is freed; the poster gets only the result.
      return SendSingleOrder(order.get());
    }
    case -5:
      if (lParam) {
        const CString tsid = CDealMgr::GetActServiceTSID();
        // States 2 and 3 both count as connected.
        const int state = DealMgr()->TradeConnState(tsid);
        OnTradeConnChanged(tsid, state == 2 || state == 3);
      }
      return 0;
    case -7:
      if (lParam) LoadBottomBar(m_nFooter + static_cast<UINT>(*reinterpret_cast<const int*>(lParam)));
      return 0;
    default:
      return 0;
  }
}
