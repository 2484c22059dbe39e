/*
 * Holds the windows of one trading service's pane and passes orders into them. Content is made on
 * first demand: CreatePaneContent makes the order bar or the web window, CreateReportDialog the
 * report, and later calls reuse a living window and just attach it to the docking pane.
 * InstallTradeBarLayout has to run before the bar's window is created, so the bar is built with
 * its handler in place. An order goes through SelectOrderDialog, which may switch the bar to
 * another form, and then PutOrder fills that form.
 */
#include "TradePane.h"

#include "DealMgr.h"
#include "TradeLayout.h"
#include "TradeOrderForm.h"
#include "ReportPaneHosts.h"
#include "TradeUtil.h"
#include "TradeUtility.h"
#include "WebTradeWnd.h"
#include "XTPDockingPaneManager.h"
#include "ZephLog.h"

// A missing bar, service, main account or account record ends in a null acc, so the single test
// below covers these cases. FindAccount is reached only with a service, because main stays empty
// without one.
BOOL CTradePane::SelectMainAccountDialog(int nTSIndex) {
  CTradeBar* bar = GetTradeBar();
  const CTradeServiceZepht* svc = bar ? DealMgr()->GetTradeService(m_strTSID) : nullptr;
  const CString main = svc ? DealMgr()->GetMaintAcct(nTSIndex) : CString();
  const CTradeAccountZepht* acc = main.IsEmpty() ? nullptr : svc->FindAccount(main);
  if (!acc) return FALSE;
  // A futures account cannot trade on the securities form.
  const int trade = acc->nKind == 3 ? TRADEBAR_OVERSEAS : acc->nKind == 2 ? TRADEBAR_FUTURES : TRADEBAR_STOCK;
  return bar->ChangeTrade(trade, FALSE);
}

ITradeDlgInterface* CTradePane::SelectOrderDialog(const COrder& order) {
  CTradeBar* bar = GetTradeBar();
  if (!bar || !bar->GetSafeHwnd()) return nullptr;
  // The bar is switched only when the order's kind is known, differs from the current one and is
  // among the bar's supported kinds. Otherwise the present form stays, and the market group test
  // below decides whether it fits.
  const int kind = CTradeUtility::TransTTToTradeType(order.m_nTradeType);
  if (kind != TRADE_TYPE_NONE && kind != bar->GetTrade() && (bar->GetSupportTrade() & CTradeUtility::TradeTypeMask(kind)))
    bar->ChangeTrade(kind, FALSE);
  // Fetched after the possible switch, since ChangeTrade can make another form the active one.
  CTradeOrderForm* form = bar->GetActiveOrderForm();
  if (!form || !form->GetSafeHwnd()) return nullptr;
  // A form of another market group cannot take the order.
  if (CTradeUtil::GetOrderKindGroup(form->GetDealKind()) != CTradeUtil::GetOrderKindGroup(order.m_nDealKind))
    return nullptr;
  return bar->GetActiveTradeDlgInterface();
}

BOOL CTradePane::PutOrder(const COrder& order) {
  if (ITradeDlgInterface* dlg = SelectOrderDialog(order)) {
    // The symbol link that follows a picked price names no price or side:
    // the form's own symbol keeps what the user picked, another symbol
    // takes the market's.
    const COrder& shown = GetTradeBar()->GetActiveOrderForm()->GetCurrentOrder();
    // Both legs are compared without regard to case, so a spread and its first leg alone count as
    // different symbols.
    if (CTradeUtil::IsSymbolOnlyOrder(order) && !order.m_strSymbolID.IsEmpty() &&
        shown.m_strSymbolID.CompareNoCase(order.m_strSymbolID) == 0 &&
        shown.m_strSymbolID2.CompareNoCase(order.m_strSymbolID2) == 0) {
      // The caller's order is const, so the form's side, price and price type go into a copy.
      // Price and type travel together, because a price of 0 means something else under a market
      // type.
      COrder kept(order);
      kept.m_cBS = shown.m_cBS;
      kept.m_cBS1 = shown.m_cBS1;
      kept.m_cBS2 = shown.m_cBS2;
      kept.m_dPrice = shown.m_dPrice;
      kept.m_nPriceType = shown.m_nPriceType;
      dlg->FillOrder(kept, 0, TRUE);
    } else {
      dlg->FillOrder(order, 0, TRUE);
    }
    CTradeBar* bar = GetTradeBar();
    CZephLog()(256).Write("CTradePane::PutOrder - %s takes %s%s%s", (LPCSTR)CTradeBar::GetTradeTypeText(bar->GetTrade()),
                          (LPCSTR)order.m_strSymbolID, order.m_strSymbolID2.IsEmpty() ? "" : "/",
                          (LPCSTR)order.m_strSymbolID2);
    return TRUE;
  }
  // The bar is fetched again and tested, because this path is also reached when the pane has none.
  // The request is posted and the result stays FALSE, so the caller cannot tell from it whether
  // the owner was asked.
  CTradeBar* bar = GetTradeBar();
  CWnd* owner = bar && bar->GetSafeHwnd() ? bar->GetOwner() : nullptr;
  if (owner && owner->GetSafeHwnd() && DealMgr()->TradeConnState(m_strTSID) == 2)
    owner->PostMessage(WM_USER + 311, static_cast<WPARAM>(-15), 0);
  return FALSE;
}

BOOL CTradePane::PutWebOrder(const COrder* pOrder) {
  return pOrder && m_pWeb && m_pWeb->GetSafeHwnd() ? m_pWeb->PutOrder(pOrder) : FALSE;
}

// Null strings become empty ones. The report is only an object here; its window waits for
// CreateReportDialog.
CTradePane::CTradePane(int nNumber, int nKind, LPCSTR lpszTSID, LPCSTR lpszName)
    : m_nNumber(nNumber), m_nKind(nKind), m_strTSID(lpszTSID ? lpszTSID : ""), m_strName(lpszName ? lpszName : "") {
  if (DealMgr() && DealMgr()->GetTradeBarType(m_strTSID) == 0) m_pReport = std::make_shared<CTradeReportPane>();
}

// Windows are destroyed while their C++ objects are still whole, then the objects are freed. The
// handle tests skip windows that already went down with their parent.
CTradePane::~CTradePane() {
  ClearMenuHandlers();
  m_pWeb.reset();
  if (m_pReport && m_pReport->GetSafeHwnd()) m_pReport->DestroyWindow();
  m_pReport.reset();
  if (m_pBar && m_pBar->GetSafeHwnd()) m_pBar->DestroyWindow();
  m_pBar.reset();
}

CString CTradePane::GetServiceName() const {
  const CTradeServiceZepht* svc = !m_strTSID.IsEmpty() && DealMgr() ? DealMgr()->GetTradeService(m_strTSID) : nullptr;
  return svc ? svc->m_strName : CString();
}

// Works on m_pBar, which must be set already, and refuses a bar that has a handler. FALSE
// therefore also means that nothing needed to change.
BOOL CTradePane::InstallTradeBarLayout(CTradeLayout* pLayout, LPCSTR lpszTSID) {
  if (!pLayout || !m_pBar || m_pBar->GetLayoutHandler()) return FALSE;
  pLayout->SetLoading(TRUE);
  if (!pLayout->IsSectionExists("TradeBar")) return FALSE;
  std::unique_ptr<CXTPPropExchangeXMLNode> bar(pLayout->GetSection("TradeBar"));
  bar->SetCompactMode(TRUE);
  CRuntimeClass* cls = nullptr;
  // Only a bar layout is made from the name the layout gives.
  if (!PX_RuntimeClass(bar.get(), "ClassBarLayoutHandler", cls) || !cls ||
      !cls->IsDerivedFrom(RUNTIME_CLASS(CTradeBarLayout)))
    return FALSE;
  m_pBar->SetLayoutHandler(static_cast<CTradeBarLayout*>(cls->CreateObject()), lpszTSID);
  // A layout without its own markets leaves the service's.
  pLayout->SetCompactMode(FALSE);
  // All bits set marks an absent value. A stored 0x3 replaces the bar's markets, while a missing
  // entry comes back as the default and changes nothing.
  DWORD support = static_cast<DWORD>(-1);
  PX_DWord(pLayout, "SupportTrade", support, static_cast<DWORD>(-1));
  if (support != static_cast<DWORD>(-1)) m_pBar->SetSupportTrade(support);
  return TRUE;
}

BOOL CTradePane::CreateWebContent(CXTPDockingPane* pDock, CWnd* pParent) {
  // A window destroyed behind the pane's back is replaced too. The new one stays in a local
  // pointer until it exists, so a failed attempt can be repeated by the next call.
  if (!m_pWeb || !m_pWeb->GetSafeHwnd()) {
    auto web = std::make_unique<CWebTradeWnd>();
    if (!web->CreateChild(pParent, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 100, 55), IDC_WEB_TRADE_WND,
                          m_strTSID)) {
      CZephLog()(8).Write("CTradePane::CreatePaneContent - no web trade window for %s", (LPCSTR)m_strTSID);
      return FALSE;
    }
    m_pWeb = std::move(web);
    // The service may have connected before this window existed, and that change would not reach
    // it again.
    if (m_nConnState == 2) m_pWeb->Connect(m_strTSID);
  }
  if (!pDock) return TRUE;
  pDock->SetMinTrackSize(CSize(100, 55));
  if (pDock->GetChild() != m_pWeb.get()) pDock->Attach(m_pWeb.get());
  return TRUE;
}

// Kind 2 succeeds before the parent is looked at, since it needs no window here.
BOOL CTradePane::CreatePaneContent(CXTPDockingPane* pDock, CWnd* pParent, CTradeLayout* pLayout) {
  if (m_nKind == 2) return TRUE;
  if ((m_nKind != 1 && m_nKind != 3) || !pParent || !pParent->GetSafeHwnd()) return FALSE;
  if (m_nKind == 3) return CreateWebContent(pDock, pParent);
  if (!m_pBar || !m_pBar->GetSafeHwnd()) {
    auto bar = std::make_unique<CTradeBar>();
    const unsigned type = QuillGetTSServiceType(m_strTSID);
    bar->SetupMarketInfo(DealMgr(), m_strTSID);
    bar->SetSupportTrade(type);
    bar->SetMode(1);
    // The first form the service's markets trade.
    int trade = TRADEBAR_STOCK;
    // The lowest matching bit wins: a type of 0x6 opens on futures because 0x2 is tested before
    // 0x4. A type with none of the tested bits stays on the stock form.
    if (!(type & 0x1)) {
      if (type & 0x2) trade = TRADEBAR_FUTURES;
      else if (type & 0x4) trade = TRADEBAR_OPTIONS;
      else if (type & 0x20) trade = TRADEBAR_EMERGING;
    }
    bar->SetTrade(trade);
    // The bar moves into the member first because InstallTradeBarLayout works on it. Its result is
    // ignored: a bar without a handler is still created.
    m_pBar = std::move(bar);
    InstallTradeBarLayout(pLayout, m_strTSID);
    if (!m_pBar->TradeBarCreate(pParent)) {
      CZephLog()(8).Write("CTradePane::CreatePaneContent - no order bar for %s", (LPCSTR)m_strTSID);
      // Dropped, so GetTradeBar does not hand out a bar without a window.
      m_pBar.reset();
      return FALSE;
    }
    // The forms' orders go to the frame (1335), whose trade actions send them.
    m_pBar->SetOwner(pParent);
    m_pBar->ShowWindow(SW_HIDE);
    if (CDealHelper* deal = m_pBar->GetActiveTradeDlgDealHelper())
      deal->SetTradeConn(m_strTSID, DealMgr()->TradeConnState(m_strTSID) ? TRUE : FALSE, 0);
  }
  // Without a docking pane the bar is made but not attached, as EnsureTradeBar asks.
  if (!pDock) return TRUE;
  CSize mn, mx;
  m_pBar->GetMinMaxSize(mn, mx);
  pDock->SetMinTrackSize(mn);
  pDock->SetMaxTrackSize(mx);
  if (pDock->GetChild() != m_pBar.get()) pDock->Attach(m_pBar.get());
  return TRUE;
}

BOOL CTradePane::CreateReportDialog(CXTPDockingPane* pDock, CWnd* pParent, BOOL bFitLater) {
  if (!m_pReport) return FALSE;
  if (!m_pReport->GetSafeHwnd()) {
    // Set before CreatePane, so the flag is known while the window is being made.
    m_pReport->GetImpl()->SetFitLater(bFitLater);
    if (!pParent || !pParent->GetSafeHwnd() || !m_pReport->CreatePane(pParent, IDD_TRADE_REPORT_PANE)) return FALSE;
    m_pReport->SetOwner(pParent);
    // The report lists the accounts of this pane's service.
    m_pReport->SetTradeService(m_strTSID, DealMgr() && DealMgr()->TradeConnState(m_strTSID) != 0);
  }
  if (pDock && pDock->GetChild() != m_pReport.get()) pDock->Attach(m_pReport.get());
  return TRUE;
}

BOOL CTradePane::ResetTradeBar(int nReset) {
  if (nReset != 1 || !m_pBar || !m_pBar->GetSafeHwnd()) return FALSE;
  return m_pBar->ChangeTrade(520, FALSE);
}

// Drops these two maps and leaves the menu state's targets in place.
void CTradePane::ClearMenuHandlers() {
  m_menus.handlers.clear();
  m_menus.params.clear();
}
