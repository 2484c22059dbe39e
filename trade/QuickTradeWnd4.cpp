/*
 * Runs the quick-trade view inside a dialog: a quick bar on top, a price ladder below it and, by
 * setting, a side list on the right. SetProduct is where a change of product comes together: it
 * swaps the quote key in the pool, empties the order index, redraws the children and asks for
 * fresh orders. Orders leave through RunSend, and OnOrderAnswer files or removes them in the index
 * according to the action then running. ShowOrders hands the index's content to the ladder and the
 * current list after a change. Children call back through the host pointer and share the settings
 * record m_mode.
 */
#include "QuickTradeWnd4.h"
#include <utility>

#include "DealMgr.h"
#include "OrderUtil.h"
#include "ModalGuard.h"
#include "QTLadderWnd4.h"
#include "QuickBarWnd4.h"
#include "QTProductListWnd.h"
#include "QTStockListWnd.h"
#include "TradeUtilSources.h"
#include "ZephSymbolListMgr.h"
#include "QTSettingDlg4.h"
#include "QuickTradeDlg3.h"
#include "StrUtil.h"
#include "zephCommon.h"
#include "StockMgr2.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "ZephLog.h"
#include "zephStock.h"
#include "UIntArray2.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

constexpr UINT kIdStockList = 1, kIdProductList = 2, kIdQuickBar = 6633;
// The current list's first command: its first recent product, or the
// stock list's account lists.
constexpr UINT kIdListFirst = 1102;
// The caption's mark of keyboard trading.
constexpr UINT kIdsKeyMode = 62720;

}  // namespace

// The child objects exist from here on, but their windows are made only in OnCreate. That is why
// the methods test GetSafeHwnd on a child and not the pointer itself.
CQuickTradeWnd4::CQuickTradeWnd4()
    : m_pPool(new CStockkeyPoolMgr), m_pLadder(new CQTLadderWnd4), m_pProductList(new CQTProductListWnd), m_pStockList(new CQTStockListWnd), m_pBar(new CQuickBarWnd4) {
  m_pPool->Init("QuickTradePoolOwnerName");
}

// Defaulted in this file, where the included headers complete the types that the unique_ptr
// members have to delete.
CQuickTradeWnd4::~CQuickTradeWnd4() = default;

// The window starts with an empty rectangle, and LayoutLadder does nothing until a resize gives it
// a real client area.
BOOL CQuickTradeWnd4::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

// Null when the parent is not a CQuickTradeDlg3, so callers test the result before they use it.
CQuickTradeDlg3* CQuickTradeWnd4::GetDialog() const { return dynamic_cast<CQuickTradeDlg3*>(GetParent()); }

BEGIN_MESSAGE_MAP(CQuickTradeWnd4, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_DATA_NOTIFY, OnQuoteNotify)
  ON_MESSAGE(WM_DEAL_ORDER_ANSWER, OnOrderAnswer)
  ON_WM_TIMER()
  ON_MESSAGE(WM_QT_QUERY_NOTIFY, OnQueryNotify)
  ON_MESSAGE(WM_QT_QUERY_RESULT, OnQueryResult)
  ON_MESSAGE(WM_TRADE_NOTIFY, OnTradeNotify)
  ON_COMMAND(kIdSetting, OnBtFuncSet)
END_MESSAGE_MAP()

int CQuickTradeWnd4::OnCreate(LPCREATESTRUCT lpcs) {
  // Returning -1 from here makes the creation of the window fail.
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (CStockMgr2* mgr = StockMgr()) mgr->AddNotifyWnd(this);
  // Pool and hosts are handed over before the Create calls below, so they are in place when a
  // child handles its own creation. The ladder's settings are loaded only after its window exists.
  m_pBar->SetHost(this, &m_mode);
  m_pLadder->SetPoolMgr(m_pPool.get());
  m_pLadder->SetHost(this);
  m_pStockList->SetHost(this);
  m_pProductList->SetHost(this);
  if (!m_pLadder->Create(this, CRect(0, 0, 0, 0)) || !m_pStockList->Create(this, kIdStockList) ||
      !m_pProductList->Create(this, kIdProductList) || !m_pBar->Create(this, kIdQuickBar)) {
    Log()(8).Write("CQuickTradeWnd4::OnCreate()--a child window cannot be made");
    return -1;
  }
  m_pLadder->LoadSetting(&m_mode);
  return 0;
}

// Nothing is drawn, yet the CPaintDC is needed: it validates the update region, and without it
// WM_PAINT would keep coming back.
void CQuickTradeWnd4::OnPaint() { CPaintDC dc(this); }

// TRUE tells Windows the background is done. The children cover the area, so erasing it first
// would only add flicker.
BOOL CQuickTradeWnd4::OnEraseBkgnd(CDC*) { return TRUE; }

// The deal kind of m_order picks the list: 0 gives the stock list, other kinds the product list.
// The result is null while that list has no window, so it has to be tested.
CQTSideListWnd* CQuickTradeWnd4::GetCurrentList() const {
  CQTSideListWnd* list = m_order.m_nDealKind == 0 ? static_cast<CQTSideListWnd*>(m_pStockList.get())
                                                  : static_cast<CQTSideListWnd*>(m_pProductList.get());
  return list && list->GetSafeHwnd() ? list : nullptr;
}

namespace {

// Null when no stock manager source is set; both callers then answer FALSE.
CZephSymbolListMgr* SymbolLists() {
  ITradeStockMgr* p = tradeutil::TheSources().stockMgr;
  return p ? p->GetSymbolListMgr() : nullptr;
}

}  // namespace

// The lists are looked up by active service, account kind and account id, so FALSE also comes back
// when no account is chosen on the bar.
BOOL CQuickTradeWnd4::GetAccountSymbolLists(CString& strOut) {
  const CTradeAccountZepht* account = CurrentAccount();
  CZephSymbolListMgr* lists = SymbolLists();
  if (!account || !lists) return FALSE;
  return lists->GetTSSymbolLists(CDealMgr::GetActServiceTSID(), account->nKind, account->strID, strOut);
}

BOOL CQuickTradeWnd4::GetListSymbols(CString strList, CString& strOut) {
  CZephSymbolListMgr* lists = SymbolLists();
  return lists && lists->GetSymoblIDList(strList, strOut, 1);
}

// Goes through both lists, not just the current one, because after a change of kind the list of
// the former kind may still be showing. With the setting off, both are hidden and the ladder takes
// their room.
void CQuickTradeWnd4::ShowSideList() {
  // The slot's SideBar setting can keep the list out of the way.
  CQTSideListWnd* current = GetCurrentList();
  const BOOL side = SideListOn();
  for (CQTSideListWnd* list : {static_cast<CQTSideListWnd*>(m_pStockList.get()),
                               static_cast<CQTSideListWnd*>(m_pProductList.get())})
    if (list->GetSafeHwnd()) list->ShowWindow(side && list == current ? SW_SHOW : SW_HIDE);
  LayoutLadder();
}

// FALSE when there is no current list or no window yet; the setting then stays as it was.
BOOL CQuickTradeWnd4::ToggleSideBar(int, CWnd*) {
  CQTSideListWnd* current = GetCurrentList();
  CWnd* dlg = m_hWnd ? GetParent() : nullptr;
  if (!current || !dlg) return FALSE;
  CRect rc;
  dlg->GetWindowRect(&rc);
  // Hiding takes 3/10 of the width, showing adds 3/7: back where it was.
  const BOOL show = !current->IsWindowVisible();
  // Stored before the resize, since a layout caused by SetWindowPos reads this setting through
  // SideListOn and would otherwise place the ladder for the old state.
  m_mode.SetSideBar(show ? 1 : 0);
  // A dialog 700 wide grows by 700 * 3 / 7 = 300 to 1000. Hiding the list again takes 1000 * 0.3 =
  // 300 away and ends at 700. Other widths can differ slightly through truncation.
  const int width = show ? rc.Width() + rc.Width() * 3 / 7 : rc.Width() - static_cast<int>(rc.Width() * 0.3);
  dlg->SetWindowPos(NULL, 0, 0, width, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowSideList();
  // The bar's side-list button stays: hidden with the list, nothing could
  // bring the list back.
  m_pBar->Relayout();
  return TRUE;
}

BOOL CQuickTradeWnd4::SideListOn() const { return m_mode.GetSideBar() && GetCurrentList(); }

int CQuickTradeWnd4::GetBarHeight() const {
  const int size = m_mode.GetFontSize();
  return size == 0 ? 80 : size == 1 ? 75 : 70;
}

// Places the bar, the ladder and the lists from the client size and the settings alone, so it can
// be called again at no risk of drift. With a client area of 1000 by 600 and font size 0, the bar
// gets 1000 by 80, the ladder 700 by 520 below it, and the lists the 300 on the right.
void CQuickTradeWnd4::LayoutLadder() {
  if (!m_hWnd || !m_pLadder->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  // An empty client area occurs right after creation, and there is nothing to share out then.
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  const int band = GetBarHeight();
  if (m_pBar->GetSafeHwnd()) {
    m_pBar->MoveWindow(0, 0, rc.Width(), band);
    m_pBar->Relayout();
  }
  CQTSideListWnd* current = GetCurrentList();
  // Too low for the ladder: it and the lists take no room.
  if (band >= rc.Height()) {
    m_pLadder->MoveWindow(0, 0, 0, 0);
    if (current)
      for (CWnd* list : {static_cast<CWnd*>(m_pStockList.get()), static_cast<CWnd*>(m_pProductList.get())})
        list->MoveWindow(0, 0, 0, 0);
    return;
  }
  rc.top = band;
  // By the setting: the dialog itself may not be shown yet.
  const int sideWidth = SideListOn() ? static_cast<int>(rc.Width() * 0.3) : 0;
  // From here rc is the ladder's rectangle, and its right edge is also where the lists begin.
  rc.right -= sideWidth;
  m_pLadder->MoveWindow(&rc);
  // Both lists, the hidden one too, so that a switch of kind shows it in place.
  if (sideWidth)
    for (CWnd* list : {static_cast<CWnd*>(m_pStockList.get()), static_cast<CWnd*>(m_pProductList.get())})
      if (list->GetSafeHwnd()) list->MoveWindow(rc.right, rc.top, sideWidth, rc.Height());
}

void CQuickTradeWnd4::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutLadder();
}

// A null pMode keeps the settings already held. The product comes last because ShowLastProduct may
// pick it from the lists that ReloadLists has just filled.
void CQuickTradeWnd4::InitFromSetting(const CQTModeData* pMode) {
  if (pMode) m_mode.CopyFrom(*pMode);
  ApplySetting(&m_mode, FALSE);
  ReloadLists();
  ShowLastProduct();
}

void CQuickTradeWnd4::OnSettingChanged(const CQTModeData* pMode) {
  if (!pMode) return;
  // Another window changed what the slots share; this one keeps its own.
  m_mode.CopySharedFrom(*pMode);
  // FALSE keeps the owner from being notified, so a change that came from outside is not sent back
  // as a new one.
  ApplySetting(&m_mode, FALSE);
  ReloadLists();
  ShowLastProduct();
}

// Can be called repeatedly with the same value, since the old mark is cut off before a new one is
// added: "Trade 2(x)" becomes "Trade 2" first. A caption that starts with a bracket is left whole,
// as only a position above 0 counts.
void CQuickTradeWnd4::SetKeyModeTitle(BOOL bKeyMode) {
  CWnd* dlg = m_hWnd ? GetParent() : nullptr;
  if (!dlg) return;
  CString caption;
  dlg->GetWindowText(caption);
  // What an earlier key mode added goes first.
  if (const int open = caption.Find('('); open > 0) caption = caption.Left(open);
  if (bKeyMode) {
    CString titled;
    titled.Format("%s(%s)", (LPCSTR)caption, (LPCSTR)CStrUtil::LoadResourceString(kIdsKeyMode));
    caption = titled;
  }
  dlg->SetWindowText(caption);
  dlg->Invalidate();
}

void CQuickTradeWnd4::ReloadLists() {
  SetKeyModeTitle(m_mode.GetKeyEnable());
  if (m_pStockList->GetSafeHwnd()) m_pStockList->ReloadProducts();
  if (m_pProductList->GetSafeHwnd()) m_pProductList->ReloadProducts();
  ShowSideList();
  m_pBar->SetHost(this, &m_mode);
  m_pBar->Relayout();
}

void CQuickTradeWnd4::ShowLastProduct() {
  CString id;
  int deal = 0;
  m_mode.GetLastStock(id, deal);
  if (!id.IsEmpty()) {
    // The product shown already stays as it is (its rows, lock and queries).
    if (id.CompareNoCase(m_pLadder->GetSymbol()) != 0) {
      COrder order;
      order.m_strSymbolID = id;
      // With 99 the order keeps the deal kind that COrder's constructor gave it.
      if (deal != 99) order.m_nDealKind = deal;  // 99: the older settings form kept none
      SetOrder(&order);
    }
  } else {
    // No last product: the bar's own, if it has one; then the current list
    // offers its first (a recent product, or the account's stock lists).
    CString barProduct;
    int barDeal = 0;
    if (m_order.m_nDealKind == 0 && m_pBar->SupplyProduct(barProduct, barDeal) && !barProduct.IsEmpty())
      SetProduct(barProduct, barDeal, FALSE);
    // The list is looked up after SetProduct, which may have changed the deal kind and with it the
    // current list. SendMessage returns only when the list has handled the command, so the
    // quantity below is set for the final product.
    if (CQTSideListWnd* list = GetCurrentList()) list->SendMessage(WM_COMMAND, kIdListFirst);
  }
  m_pBar->ApplyVolumeSetting(FALSE);
  FocusLadderInKeyMode();
}

// Null leaves an empty order, whose empty symbol makes SetProduct clear the ladder, the index and
// the positions. The last product in the settings is not overwritten in that case.
void CQuickTradeWnd4::SetOrder(const COrder* pOrder) {
  m_order = pOrder ? *pOrder : COrder();
  if (pOrder && !pOrder->m_strSymbolID.IsEmpty()) m_mode.SetLastStock(pOrder->m_strSymbolID, pOrder->m_nDealKind);
  SetProduct(m_order.m_strSymbolID, m_order.m_nDealKind, TRUE);
}

// Returns TRUE when the product is shown or was shown already, and FALSE without a ladder window
// or a usable quote key. An empty symbol is a valid request to clear the view.
BOOL CQuickTradeWnd4::SetProduct(CString strSymbol, int nDealKind, BOOL bReset) {
  if (!m_pLadder->GetSafeHwnd()) return FALSE;
  // The product shown already: nothing changes, nothing is asked again.
  if (!strSymbol.IsEmpty() && strSymbol == m_pLadder->GetSymbol()) return TRUE;
  const CString old = m_pLadder->GetSymbol();
  // The new product's key first: without one, the bar's own product stands
  // in; failing that the old product stays whole (its key, order, bar and
  // last product).
  const BOOL other = !strSymbol.IsEmpty() && strSymbol.CompareNoCase(old) != 0;
  if (other && !m_pPool->AddPoolStockKey(strSymbol)) {
    CString supplied;
    int suppliedDeal = nDealKind;
    // A substitute equal to the old product is turned down, so "other" still holds after the swap
    // and the cleanup below cannot delete the key of the product being shown.
    if (!m_pBar->SupplyProduct(supplied, suppliedDeal) || supplied.IsEmpty() || supplied.CompareNoCase(old) == 0 ||
        !m_pPool->AddPoolStockKey(supplied)) {
      Log()(8).Write("CQuickTradeWnd4::SetProduct()--%s has no quote key", (LPCSTR)strSymbol);
      return FALSE;
    }
    strSymbol = supplied;
    nDealKind = suppliedDeal;
  }
  // A pick from the side list arrives here without the window's order.
  if (strSymbol != m_order.m_strSymbolID) {
    m_order = COrder();
    m_order.m_strSymbolID = strSymbol;
    m_order.m_nDealKind = nDealKind;
    if (!strSymbol.IsEmpty()) m_mode.SetLastStock(strSymbol, nDealKind);
  }
  // m_order already has the new deal kind here, which GetCurrentList relies on below.
  m_pBar->SelectBarForDeal(nDealKind, strSymbol);
  if (strSymbol.IsEmpty()) {
    m_pLadder->ClearProduct(FALSE);
    if (!old.IsEmpty()) m_pPool->DelPoolStockKey(old);
    m_index.Clear();
    ClearPositionList();
    if (CQTSideListWnd* list = GetCurrentList()) list->SelectProduct(strSymbol, nDealKind, bReset);
    ShowOrders();
    return TRUE;
  }
  if (other) {
    // The old key goes only now that the new one has been added. The orders and positions belong
    // to the old product and must not appear on the new ladder.
    if (!old.IsEmpty()) m_pPool->DelPoolStockKey(old);
    m_index.Clear();
    ClearPositionList();
  }
  if (CQTSideListWnd* list = GetCurrentList()) {
    list->SelectProduct(strSymbol, nDealKind, bReset);
    ShowSideList();
  }
  if (CStockKey* key = m_pPool->GetPoolStockKey(strSymbol)) key->UpdateQuote();
  m_pLadder->ShowProduct(strSymbol, nDealKind);
  m_pLadder->RefreshLadder();
  m_pLadder->CenterOnLastPrice();
  ShowOrders();
  // After a change of product the index is still empty at this point, so the ladder shows no
  // orders until the answer to this request is taken up.
  RequestRefresh(0);
  return TRUE;
}

// To be called after the index changes: the children are given pointers to the index's own orders,
// and pointers from before the change may no longer be valid.
void CQuickTradeWnd4::ShowOrders() {
  CPtrArray all;
  m_index.AllOrders(all);
  m_pLadder->SetOrders(&all);
  if (CQTSideListWnd* list = GetCurrentList()) list->SetOrders(&all);
}

LRESULT CQuickTradeWnd4::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
  // lParam carries the symbol as text. Notices for other symbols are dropped, so a quote for a
  // product just left does not redraw the ladder.
  if (wParam < 3 || wParam > 5 || !lParam || !m_pLadder->GetSafeHwnd()) return 0;
  const CString symbol = m_pLadder->GetSymbol();
  if (symbol.IsEmpty() || symbol.CompareNoCase(reinterpret_cast<LPCSTR>(lParam)) != 0) return 0;
  if (CStockKey* key = m_pPool->GetPoolStockKey(symbol)) key->UpdateQuote();
  m_pLadder->RefreshLadder();
  return 0;
}

// ---- orders

const CTradeAccountZepht* CQuickTradeWnd4::CurrentAccount() const {
  // The account chosen on the quick bar, as the service knows it.
  QUILLP_ACCINFO info{};
  // Preset to -1 so that a kind the bar does not fill in is not taken for kind 0.
  info.nKind = -1;
  if (!m_pBar->GetAccount(&info)) return nullptr;
  CTradeServiceZepht* service = DealMgr()->GetTradeService(CDealMgr::GetActServiceTSID());
  // Kind and id both have to match. The pointer returned belongs to the service and is not to be
  // deleted; without a service the loop does not run and the result is null.
  for (int i = 0; service && i < service->GetAccountCount(); ++i)
    if (const CTradeAccountZepht* a = service->GetAccount(i); a && a->nKind == info.nKind && a->strID == info.id)
      return a;
  return nullptr;
}

BOOL CQuickTradeWnd4::FillOrder(COrder& order) {
  // The bar gives the account, symbol, quantity and options.
  if (!m_pBar->FillOrder(&order)) return FALSE;
  CStockKey* key = m_pPool->GetPoolStockKey(order.m_strSymbolID);
  // Without a pool key the order keeps the decimals and the price type it already had.
  if (key) order.m_nPriceDecimal = key->GetDecimalPt();
  // A stock's price-less order in simulated trading goes at the day's limit.
  if ((order.m_nPriceType == 1 || order.m_nPriceType == 2) && key) {
    const int limit = key->GetField(order.m_nPriceType == 1 ? 10 : 11);
    // The quote field is an integer scaled by the decimal base: 11050 with a base of 100 gives
    // 110.5. A base of 0 or less counts as 1, which avoids a division by zero. The price type then
    // becomes 0, as the order now carries a price.
    order.m_dPrice = (double)limit / (key->GetDecimalBase() > 0 ? key->GetDecimalBase() : 1);
    order.m_nPriceType = 0;
  }
  return TRUE;
}

BOOL CQuickTradeWnd4::TradeAtPrice(int nSide, int nPriceType, double dPrice) {
  CArray<double, double> prices;
  prices.Add(dPrice);
  return TradeAtPrices(nSide, nPriceType, prices);
}

// Builds one order for each price and sends them together. If one cannot be filled in, the whole
// group is dropped before anything is sent.
BOOL CQuickTradeWnd4::TradeAtPrices(int nSide, int nPriceType, const CArray<double, double>& prices) {
  if (prices.GetSize() == 0 || m_pLadder->GetSymbol().IsEmpty()) return FALSE;
  std::vector<std::unique_ptr<COrder>> own;
  CTypedPtrArray<CPtrArray, COrder*> orders;
  for (INT_PTR i = 0; i < prices.GetSize(); i++) {
    auto o = std::make_unique<COrder>();
    o->m_cBS = (char)nSide;
    o->m_nPriceType = nPriceType;
    o->m_dPrice = prices[i];
    if (!FillOrder(*o)) {
      // Nothing goes out; without an account of the kind the user is told.
      if (!CurrentAccount()) {
        Log()(8).Write("CQuickTradeWnd4::TradeAtPrices()--no account of the order's kind");
        ShowMessageId(this, 60540, MB_OK | MB_ICONEXCLAMATION);
      } else {
        ::MessageBeep(MB_ICONEXCLAMATION);
      }
      return FALSE;
    }
    // A futures or options market order lives only as long as it fills.
    if ((o->m_nDealKind == 1 || o->m_nDealKind == 2) && o->m_nPriceType == 4 && o->m_cTIF == 'R') o->m_cTIF = 'I';
    DealMgr()->GetOrderTDate(*o);
    orders.Add(o.get());
    // own frees the orders when this method returns, while the array passed on holds bare
    // pointers. DoTrade has to be finished with them by then.
    own.push_back(std::move(o));
  }
  return DoTrade(orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, m_mode.GetShowCom()));
}

BOOL CQuickTradeWnd4::DoTrade(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option) {
  if (orders.GetSize() == 0) return FALSE;
  Log()(64).Write("CQuickTradeWnd4::DoTrade()--QuickTrade SendOrder, bNoConfirm = %d", option.bSkipConfirm);
  const int sent = RunSend(orders, option);
  // The bar's quantity is kept or cleared by the kind's rule.
  if (sent && m_hWnd) m_pBar->ApplyVolumeSetting(TRUE);
  return sent;
}

// New orders and cancellations both pass through here. The action is stored for the length of the
// call so that OnOrderAnswer can tell which kind of send an answer belongs to.
int CQuickTradeWnd4::RunSend(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option) {
  int sent = 0;
  m_nSendAction = option.nAction;
  const int result = DealMgr()->SendOrder(orders, option, &sent, this);
  m_nSendAction = -1;
  if (m_bRefreshDeferred) {
    m_bRefreshDeferred = FALSE;
    RequestRefresh(0);
  }
  // Posted and not handled at once, so that the caller can finish first. DoCancel still works on
  // orders of the index after this returns, and an answer taken up here could replace them.
  if (m_nResultDeferred >= 0 && m_hWnd) PostMessage(WM_QT_QUERY_RESULT, 0, m_nResultDeferred);
  m_nResultDeferred = -1;
  return result;
}

BOOL CQuickTradeWnd4::DoCancel(CTypedPtrArray<CPtrArray, COrder*>& orders) {
  if (orders.GetSize() == 0 || !orders[0]) return FALSE;
  // The setting is passed on as the no-confirm flag, the same way TradeAtPrices does it for new
  // orders.
  const BOOL noConfirm = m_mode.GetShowCom();
  Log()(64).Write("CQuickTradeWnd4::DoCancel()--QuickTrade Cancel Order, bNoConfirm = %d", noConfirm);
  // The library answers on copies, so the index's own orders stay whole.
  std::vector<std::unique_ptr<COrder>> copies;
  CTypedPtrArray<CPtrArray, COrder*> send;
  for (INT_PTR i = 0; i < orders.GetSize(); i++) {
    copies.push_back(std::make_unique<COrder>(*orders[i]));
    send.Add(copies.back().get());
  }
  // RunSend gets the copies, which live until this method ends. Answers arriving meanwhile may
  // remove orders from the index without touching what is being sent.
  const int result = RunSend(send, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_CANCEL, noConfirm));
  // A saved flag of 0 or more is the value to go back to, and -1 means nothing is saved. An order
  // with flag 5 and saved flag 1 returns to flag 1, and its saved flag becomes -1 so that it is
  // not restored twice.
  if (!result) {
    // Not sent or not confirmed: the orders may be cancelled again.
    for (INT_PTR i = 0; i < orders.GetSize(); i++)
      if (orders[i]->m_nSavedFlag >= 0) orders[i]->m_nFlag = orders[i]->m_nSavedFlag, orders[i]->m_nSavedFlag = -1;
  }
  ShowOrders();
  return result;
}

// Answers for a product no longer shown are ignored. Outside a send the action is -1, so the index
// stays as it is and only the display is refreshed.
LRESULT CQuickTradeWnd4::OnOrderAnswer(WPARAM, LPARAM lParam) {
  const COrder* answer = reinterpret_cast<const COrder*>(lParam);
  if (!answer || answer->m_strSymbolID.CompareNoCase(m_pLadder->GetSymbol()) != 0) return 0;
  if (m_nSendAction == AUTH_OPTION::DEAL_ACT_NEW && answer->m_nState != ORDER_STATE_REFUSED &&
      !answer->m_strOrderNo.IsEmpty()) {
    // A copy is filed because the answer is not this window's to keep. Nothing here deletes it: it
    // is handed over to the index. The saved flag starts at -1, which DoCancel reads as nothing to
    // restore.
    auto* kept = new COrder(*answer);
    kept->m_nFlag |= 1;
    kept->m_nSavedFlag = -1;
    m_index.IndexOrder(kept);
  } else if (m_nSendAction == AUTH_OPTION::DEAL_ACT_CANCEL && answer->m_nState != ORDER_STATE_REFUSED) {
    // The cancelled order leaves the index under the key it was filed with.
    COrder filed(*answer);
    // The answer may carry a new state, while the index filed the order under its earlier one. The
    // removal is tried with ORDER_STATE_OK first and, if nothing is found, with the state of the
    // answer.
    filed.m_nState = ORDER_STATE_OK;
    double price = -1.0;
    if (!m_index.RemoveIndexedOrder(filed, price)) {
      filed.m_nState = answer->m_nState;
      m_index.RemoveIndexedOrder(filed, price);
    }
  }
  ShowOrders();
  return 0;
}

// Collects the index's own orders at one price of one side. With none to cancel, DoCancel returns
// FALSE and nothing is sent.
BOOL CQuickTradeWnd4::CancelAtPrice(double dPrice, int nSide) {
  CTypedPtrArray<CPtrArray, COrder*> orders;
  CQTOrderIndex::CollectCancellable(m_index.FindBucket(dPrice, nSide), orders, TRUE);
  return DoCancel(orders);
}

BOOL CQuickTradeWnd4::CancelSide(int nSide) {
  CTypedPtrArray<CPtrArray, COrder*> orders;
  m_index.CollectSide(nSide, orders);
  return DoCancel(orders);
}

// ---- settings, focus and keys

void CQuickTradeWnd4::OnBtFuncSet() {
  CModalGuard guard(this);
  // Leaves without opening the sheet when the guard does not permit a modal dialog now.
  if (!guard) return;
  CQTSettingDlg4 dlg(CStrUtil::LoadResourceString(59700), this);
  CQTModeData copy;
  copy.CopyFrom(m_mode);
  dlg.SetModeData(&copy);
  const int result = zephDoModal(&dlg, 0, 1, 0);
  if (result == IDOK) {
    // Both comparisons have to be made before ApplySetting, which copies the new values over
    // m_mode and would leave no difference to see.
    const BOOL recoloured = copy.GetColorText() != m_mode.GetColorText();
    const BOOL resized = copy.GetFontSize() != m_mode.GetFontSize();
    ApplySetting(&copy, TRUE);
    if (resized) {
      if (CQuickTradeDlg3* dlg = GetDialog()) dlg->FitToFont();
      m_pBar->Relayout();
    }
    if (recoloured) m_pLadder->RefreshLadder();
    SetKeyModeTitle(m_mode.GetKeyEnable());
    Log()(64).Write("CQuickTradeWnd4::OnBtFuncSet()--User Save the ConfirmCheck Setting : %s",
                    m_mode.GetShowCom() ? "TRUE" : "FALSE");
  } else {
    Log()(64).Write("CQuickTradeWnd4::OnBtFuncSet()--User Click Cancel");
  }
  // The window may have gone while the sheet was open, so the handle is tested before the focus is
  // moved.
  if (m_hWnd && (result == IDOK || result == IDCANCEL)) FocusLadderInKeyMode();
}

BOOL CQuickTradeWnd4::ApplySetting(CQTModeData* pMode, BOOL bNotify) {
  if (!pMode) return FALSE;
  // InitFromSetting and OnSettingChanged pass m_mode itself, and the test spares copying the
  // record onto itself.
  if (pMode != &m_mode) m_mode.CopyFrom(*pMode);
  m_pLadder->LoadSetting(&m_mode);
  CUIntArray2 volumes;
  m_mode.GetVolumes(volumes);
  m_pBar->SetVolumes(volumes);
  // Settings can be applied before the window exists. The ladder and the bar take them then, and
  // the lists are arranged later.
  if (m_hWnd) ShowSideList();
  if (bNotify)
    if (CQuickTradeDlg3* dlg = GetDialog()) dlg->SendToOwner(WM_QT_SETTING_CHANGED);
  return TRUE;
}

int CQuickTradeWnd4::OnDigit(int nDigit) {
  m_pBar->OnDigit(nDigit);
  return 1;
}

// FALSE when keyboard trading is off, in which case the focus stays where it is.
BOOL CQuickTradeWnd4::FocusLadderInKeyMode() {
  if (!m_mode.GetKeyEnable()) return FALSE;
  return FocusChild(1);
}

int CQuickTradeWnd4::FocusChild(int nWhich) {
  if (nWhich == 1) m_pLadder->FocusGrid();
  return 1;
}

// TRUE means the key was taken. Home counts as taken even when m_nFiveCenter is set, although no
// lock command is posted then.
BOOL CQuickTradeWnd4::OnHotKey(int nKey) {
  switch (nKey) {
    case VK_ESCAPE:
      if (CWnd* dlg = GetParent()) dlg->SendMessage(WM_CLOSE);
      return TRUE;
    case VK_HOME:
      if (!m_mode.m_nFiveCenter) m_pLadder->PostLockCommand();
      return TRUE;
    case VK_INSERT: RequestRefresh(0); return TRUE;
    default: return FALSE;
  }
}

// The ladder is asked first about a key press, whichever window has the focus. The active bar is
// asked only when the key went to one of its child windows.
BOOL CQuickTradeWnd4::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    // The ladder and the bar route their own keys before the dialog's
    // navigation sees them.
    if (m_pLadder->GetSafeHwnd() && m_pLadder->PreTranslateMessage(pMsg)) return TRUE;
    if (CQuickBarBase4* bar = m_pBar->GetActiveBar();
        bar && ::IsChild(bar->m_hWnd, pMsg->hwnd) && bar->PreTranslateMessage(pMsg))
      return TRUE;
    // The window's own keys: Esc closes, Home locks, Insert re-queries.
    if (pMsg->hwnd == m_hWnd && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_HOME || pMsg->wParam == VK_INSERT))
      OnHotKey(static_cast<int>(pMsg->wParam));
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CQuickTradeWnd4::OnDestroy() {
  // Notices are stopped and timers killed before anything is taken apart, so none of them reaches
  // a half-dismantled window.
  if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(this);
  KillTimer(kTimerOrderTimeout);
  KillTimer(kTimerQueryOrders);
  KillTimer(kTimerPositionTimeout);
  KillTimer(kTimerQueryPositions);
  // Each pending query holds a reference that is released here. The pointer is nulled with it, so
  // it cannot be released a second time.
  if (m_pOrderRequest) m_pOrderRequest->Release(), m_pOrderRequest = nullptr;
  if (m_pPositionRequest) m_pPositionRequest->Release(), m_pPositionRequest = nullptr;
  if (m_pLadder->GetSafeHwnd()) m_pLadder->DestroyWindow();
  if (m_pProductList->GetSafeHwnd()) m_pProductList->DestroyWindow();
  if (m_pStockList->GetSafeHwnd()) m_pStockList->DestroyWindow();
  if (m_pBar->GetSafeHwnd()) m_pBar->DestroyWindow();
  // Cleared only after the child windows are gone, since ShowOrders gave them pointers to these
  // orders.
  m_index.Clear();
  ClearPositionList();
  m_pPool->ClearPoolStockKey();
  CWnd::OnDestroy();
}
