// The main frame and the trade views of its trade tab: the bar's orders for
// a basket (1335 -2, -14), an order handed to the view shown (1375), orders
// for the basket (1377), the bar's list mode following the view shown, and
// what the trade views ask of the frame.
#include <memory>
#include <utility>
#include <vector>

#include "CloseChoiceDlg.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "Order.h"
#include "TradeLayout.h"
#include "TradeView.h"
#include "UserProfile.h"
#include "ViewStrategyDeal.h"
#include "ViewTradeM.h"
#include "ZephAppBase.h"

namespace {

// The view of the trade tab's current tab, or of the tab container's current tab.
CViewBase* ShownView(CZephtView* pTrade) {
  if (!pTrade || !pTrade->GetSafeHwnd()) return nullptr;
  auto* view = dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(pTrade->GetActiveViewWnd()));
  if (auto* box = dynamic_cast<CViewTabContainer*>(view); box && box->GetActiveChild()) return box->GetActiveChild();
  return view;
}

}  // namespace

// A strategy's packs for the strategy order list of the page named.
LRESULT CMainFrame::OnOpenStrategyDeal(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CStrategyPackVector> packs(reinterpret_cast<CStrategyPackVector*>(lParam));
  ShowTradeGroupTab(LOWORD(wParam), HIWORD(wParam), "");
  if (auto* deal = dynamic_cast<CViewStrategyDeal*>(ShownView(m_pTradeView)); deal && packs)
    deal->AddStrategyPacks(packs.get(), FALSE, TRUE);
  return 1;
}

LRESULT CMainFrame::ForwardToTradeView(int nCode, LPARAM lParam) {
  auto* basket = dynamic_cast<CViewTradeM*>(ShownView(m_pTradeView));
  if (nCode == -2) {
    if (!lParam) return 0;
    // The basket takes the order and frees it; without one it ends here.
    if (basket) return basket->SendMessage(WM_TRADE_ACTION_VIEW, static_cast<WPARAM>(-2), lParam);
    delete reinterpret_cast<COrder*>(lParam);
    return 0;
  }
  std::unique_ptr<CPtrArray> orders(reinterpret_cast<CPtrArray*>(lParam));
  LRESULT result = 0;
  if (orders && basket) result = basket->SendMessage(WM_TRADE_ACTION_VIEW, static_cast<WPARAM>(-14), lParam);
  if (orders)
    for (INT_PTR i = 0; i < orders->GetSize(); ++i) delete static_cast<COrder*>(orders->GetAt(i));
  return result;
}

void CMainFrame::HandOrderToTradeView(COrder* pOrder) {
  CViewBase* view = ShownView(m_pTradeView);
  if (!pOrder || !view) return;
  if (auto* trade = dynamic_cast<CViewTrade*>(view))
    trade->LoadOrderToBar(pOrder);
  else
    view->SelectOrderAccount(pOrder);
}

void CMainFrame::AddOrdersToTradeView(const std::vector<COrder>& orders) {
  if (auto* basket = dynamic_cast<CViewTradeM*>(ShownView(m_pTradeView)); basket && !orders.empty())
    basket->AddOrders(orders);
}

void CMainFrame::SyncTradeBarListMode() {
  CTradeBar* bar = m_pTradeView && m_pTradeView->GetSafeHwnd() ? m_pTradeView->GetTradeBar() : nullptr;
  if (!bar) return;
  auto* trade = dynamic_cast<CViewTrade*>(ShownView(m_pTradeView));
  bar->SetListMode(trade ? trade->GetBarListMode() : 0);
}

void CMainFrame::InstallTradeViewHooks() {
  TradeViewHooks hooks;
  // The layout of the trade tab the view is in (its "TradeBar" serves the views
  // there); a view elsewhere (a page's) has none and makes its own bar.
  hooks.tradePaneNode = [](CWnd* pView) -> CXTPPropExchangeXMLNode* {
    for (CWnd* w = pView ? pView->GetParent() : nullptr; w; w = w->GetParent())
      if (dynamic_cast<CZephtView*>(w)) return ::GetTradeLayout(pView, "");
    return nullptr;
  };
  // The main frame the view sits in (its top-level window), else the program's.
  hooks.mainFrame = [](CWnd* pView) -> CWnd* {
    HWND top = pView && pView->GetSafeHwnd() ? ::GetAncestor(pView->m_hWnd, GA_ROOT) : NULL;
    if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(top))) return frame;
    return GetMainFrame(pView);
  };
  hooks.openQueryPage = [](CWnd* pFrame, int nPage, int nTab, const COrder& order) -> BOOL {
    if (!pFrame || !pFrame->GetSafeHwnd()) return FALSE;
    auto* request = new CTradeOrderRequest;
    request->pOrder = new COrder(order);
    if (!pFrame->PostMessage(WM_OPEN_TRADE_QUERY, MAKELONG(nPage - 500, nTab), reinterpret_cast<LPARAM>(request))) {
      delete request;
      return FALSE;
    }
    return TRUE;
  };
  SetTradeViewHooks(std::move(hooks));
}

// ---- the fill-notice settings

void CMainFrame::RunActReportSettings() {
  ActReportOptions options;
  options.nAuto = g_UserProfile.GetActReportAuto();
  options.nWarn = g_UserProfile.GetActReportWarn();
  options.nLight = g_UserProfile.GetActReportLight();
  options.nSound = g_UserProfile.GetActReportSound();
  options.nStyle = g_UserProfile.GetActReportStyle();
  CActReportSettingDlg dlg(options, this);
  if (dlg.DoModal() != IDOK) return;
  const ActReportOptions& o = dlg.GetOptions();
  g_UserProfile.SetActReportAuto(o.nAuto);
  g_UserProfile.SetActReportSound(o.nSound);
  g_UserProfile.SetActReportLight(o.nLight);
  g_UserProfile.SetActReportWarn(o.nWarn);
  g_UserProfile.SetActReportStyle(o.nStyle);
  // Where the profile reads them at the next start: its "Settings" key.
  HKEY key = NULL;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, CMgrKorr::RegSectionKey("Settings"), 0, NULL, 0, KEY_WRITE, NULL, &key,
                        NULL) != ERROR_SUCCESS)
    return;
  const std::pair<LPCSTR, int> values[] = {{"ActReportAuto", o.nAuto},
                                           {"ActReportSound", o.nSound},
                                           {"ActReportLight", o.nLight},
                                           {"ActReportWarn", o.nWarn},
                                           {"ActReportStyle", o.nStyle}};
  for (const auto& [name, value] : values) {
    const DWORD v = static_cast<DWORD>(value);
    ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  }
  ::RegCloseKey(key);
}
