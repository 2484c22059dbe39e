#pragma once
// The alert engine manager: runs the alert engine (CZephAlertMgr) through the
// manager phases, hands it the quote notifications (OnNotify), its message
// look (FilterMessage) and idle time (OnIdle), and supplies what the engine
// leaves to the program: the stock manager's two data-source handles and an
// order from an alert, posted to the first main frame. It creates no window.
#include <functional>
#include <memory>

#include "HookMembers.h"
#include "MgrBase.h"
#include "ZephAlertMgr.h"

class COrder;
class CXTPDockingPaneManager;

#define WM_ALERT_ORDER (WM_USER + 311)  // 1335 to the first main frame: wParam -11, lParam a new COrder it takes

// A symbol as the stock manager gives its attributes.
struct AlertSymbol {
  int nType = 0;
  int nSubType = 0;
  CString strID;
  CString strReadID;
  CString strName;
};

// What the manager asks of other parts; an unset member is a step that cannot be done.
struct MgrAlertServices {
  std::function<CString()> appId;
  // The stock manager's data-provider handles; unset or without a stock manager: null.
  std::function<void*()> dataSource1;
  std::function<void*()> dataSource2;
  // The stock manager's attributes of a symbol key; FALSE without a stock manager or for an unknown symbol.
  std::function<BOOL(LPCSTR lpszSymbolKey, AlertSymbol& symbol)> getSymbol;
  // The docking-pane manager of a main frame; null when it has none.
  std::function<CXTPDockingPaneManager*(CWnd* pFrame)> paneManagerOf;
  // The trading library's deal kind of a trade type (COrderUtil); unset: 0.
  std::function<int(int nTradeType)> dealKind;
};
ZEPH_HOOKS(MgrAlertServices, appId, dataSource1, dataSource2, getSymbol, paneManagerOf, dealKind)

class CMgrAlert : public CZephAlertMgr, public CMgrBase {
 public:
  CMgrAlert();

  static void SetServices(MgrAlertServices services);
  static const MgrAlertServices& GetServices();

  // ---- CZephAlertMgr
  void* GetDataSource1() override;
  void* GetDataSource2() override;
  void OrderFromAlert(LPCSTR lpszSymbolKey, char cPriceFlag, double dPrice, int nSide) override;

  // ---- CMgrBase
  using CMgrBase::InitPos;
  BOOL InitPos(CWnd* pOwner) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;
  BOOL FilterMessage(MSG* pMsg) override;
  void OnIdle() override;

  // The trade type of a symbol type: 6 -> 10 (sub-type 1) or 5, 9 -> 6, 12 -> 9, 16 -> 199, else 0.
  static int TradeTypeOf(int nSymbolType, int nSubType);
  // The order an alert asks for, without its service and symbol.
  static std::unique_ptr<COrder> MakeAlertOrder(int nSymbolType, int nSubType, char cPriceFlag, double dPrice,
                                                int nSide);
};

// The program's alert manager seen as the alert engine; null until the program made it.
CZephAlertMgr* GetAlertMgr();
void SetAlertMgr(CMgrAlert* pMgr);
