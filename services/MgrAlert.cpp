/*
 * Ties the alert engine to the program: the manager phases start and stop it, notifications,
 * messages and idle time pass straight into it, and its data requests are answered through a
 * replaceable set of service functions. When an alert asks for an order, OrderFromAlert looks the
 * symbol up, has MakeAlertOrder fill the trading fields, adds the service and symbol, and posts
 * the result to the first main frame. The services are shared by all instances, and InitPos reads
 * the program id from them, so they must be set before it runs.
 */
#include "MgrAlert.h"

#include "Order.h"
#include "TimeCostLog.h"
#include "TradePaneMgr.h"
#include "ZephLog.h"
#include "zwin/Folders.h"

namespace {

MgrAlertServices& Services() {
  static MgrAlertServices services;
  return services;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CMgrAlert* g_pMgrAlert = nullptr;

}  // namespace

CZephAlertMgr* GetAlertMgr() { return g_pMgrAlert; }
void SetAlertMgr(CMgrAlert* pMgr) { g_pMgrAlert = pMgr; }

void CMgrAlert::SetServices(MgrAlertServices services) { Services() = std::move(services); }
const MgrAlertServices& CMgrAlert::GetServices() { return Services(); }

CMgrAlert::CMgrAlert() : CZephAlertMgr(true) { m_strName = "MgrAlert"; }

void* CMgrAlert::GetDataSource1() { return Services().dataSource1 ? Services().dataSource1() : nullptr; }
void* CMgrAlert::GetDataSource2() { return Services().dataSource2 ? Services().dataSource2() : nullptr; }

BOOL CMgrAlert::InitPos(CWnd* pOwner) {
  CTimeCostLog timer("MgrAlert InitPos");
  m_pOwner = pOwner;
  const CString folder = zwin::ProgramDir().c_str();
  const CString appId = Services().appId ? Services().appId() : CString();
  // An exception from the engine's start becomes a logged FALSE here, so it does not escape from
  // the phase.
  try {
    return Init(folder + "\\user\\data\\", appId, pOwner, folder + "\\User\\Sound\\");
  } catch (...) {
    Log()(8).Write("MgrAlert InitPos - the alert engine failed to start");
    return FALSE;
  }
}

BOOL CMgrAlert::TermPre() {
  CTimeCostLog timer("MgrAlert TermPre");
  Fini();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrAlert::TermPos() {
  CTimeCostLog timer("MgrAlert TermPos");
  CMgrBase::TermPos();
  return TRUE;
}

LRESULT CMgrAlert::OnNotify(WPARAM wParam, LPARAM lParam) { return OnVeltSDataNotify(wParam, lParam); }
BOOL CMgrAlert::FilterMessage(MSG* pMsg) { return FilterAlertMsg(pMsg); }
void CMgrAlert::OnIdle() { AlertIdleProc(); }

int CMgrAlert::TradeTypeOf(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 6: return nSubType == 1 ? 10 : 5;
    case 9: return 6;
    case 12: return 9;
    case 16: return 199;
    default: return 0;
  }
}

std::unique_ptr<COrder> CMgrAlert::MakeAlertOrder(int nSymbolType, int nSubType, char cPriceFlag, double dPrice,
                                                  int nSide) {
  // The order is a buy unless nSide is 1. Example: symbol type 6, sub-type 1 at ORDER_MARKET_PRICE
  // gives trade type 10, price type 4, m_cTIF 'I' and price 0; symbol type 1 at market also gets
  // price type 4 but keeps 'R'. A given price is taken only with the flag '0'; any other flag
  // leaves price 0.
  auto order = std::make_unique<COrder>();
  const int tradeType = TradeTypeOf(nSymbolType, nSubType);
  order->m_nDealKind = Services().dealKind ? Services().dealKind(tradeType) : 0;
  order->m_nTradeType = tradeType;
  order->m_cBS = nSide == 1 ? 'S' : 'B';
  order->m_nPriceType = 0;
  order->m_cTIF = 'R';
  order->m_nFlag = 1;
  if (dPrice == ORDER_MARKET_PRICE) {
    // No price: options and futures go at market, immediate or cancel; stocks at market.
    if (nSymbolType == 9 || nSymbolType == 6) {
      order->m_nPriceType = 4;
      order->m_cTIF = 'I';
    } else if (nSymbolType == 1) {
      order->m_nPriceType = 4;
    }
    order->m_dPrice = 0;
  } else {
    order->m_dPrice = cPriceFlag == '0' ? dPrice : 0;
  }
  return order;
}

void CMgrAlert::OrderFromAlert(LPCSTR lpszSymbolKey, char cPriceFlag, double dPrice, int nSide) {
  const MgrWindowSource& windows = GetWindowSource();
  CWnd* frameMgr = windows.frameMgr ? windows.frameMgr() : nullptr;
  // Only a manager initialised with the frame manager's window places orders; with another owner,
  // or none, the alert is dropped without a log entry.
  if (!m_pOwner || m_pOwner != frameMgr) return;
  CWnd* frame = windows.firstMainFrame ? windows.firstMainFrame() : nullptr;
  if (!frame || !::IsWindow(frame->GetSafeHwnd())) return;
  CXTPDockingPaneManager* panes = Services().paneManagerOf ? Services().paneManagerOf(frame) : nullptr;
  AlertSymbol symbol;
  if (!panes || !Services().getSymbol || !Services().getSymbol(lpszSymbolKey, symbol)) return;
  std::unique_ptr<COrder> order = MakeAlertOrder(symbol.nType, symbol.nSubType, cPriceFlag, dPrice, nSide);
  order->m_strTSID = CTradePaneMgr::GetActivePaneTSID(panes);
  order->m_strSymbolID = symbol.strReadID.IsEmpty() ? symbol.strID : symbol.strReadID;
  order->m_strSymbolName = symbol.strName;
  // The pointer travels as a message parameter, so ownership must pass exactly once: it is
  // released after a successful post and freed by the unique_ptr when the post fails.
  if (::PostMessageA(frame->GetSafeHwnd(), WM_ALERT_ORDER, static_cast<WPARAM>(-11),
                     reinterpret_cast<LPARAM>(order.get())))
    order.release();  // the frame owns it now
  else
    Log()(8).Write("MgrAlert - the order from an alert could not be handed to the main frame");
}
