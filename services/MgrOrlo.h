#pragma once
// The order-routing manager: starts and stops the order-routing client
// (OrloProxy, OrloObj), connects it to the routing service of the login's
// order-routing information, hands the login's fee and tax specifications to
// the trading library and re-sends the client's notices (WM_ORLO_NOTIFY) to
// the stock manager window only.
#include <functional>

#include "HookMembers.h"
#include "MgrBase.h"
#include "OrloProxy.h"

// What the manager asks of other parts; an unset member is a step that is not done.
struct MgrOrloServices {
  std::function<CString()> appId;
  // The stock manager window; null when there is none.
  std::function<HWND()> stockMgrWnd;
  // The stock manager's order-routing notice (called with 1 once connected).
  std::function<void(int nState)> orloNotice;
  // The trading library's fee and tax specifications (COrderHelper).
  std::function<void(LPCSTR lpszFeeRate, LPCSTR lpszTaxRate)> setFeeTaxSpec;
};
ZEPH_HOOKS(MgrOrloServices, appId, stockMgrWnd, orloNotice, setFeeTaxSpec)

class CMgrOrlo : public CMgrBase {
 public:
  CMgrOrlo();

  static void SetServices(MgrOrloServices services);
  static const MgrOrloServices& GetServices();

  using CMgrBase::InitPos;
  BOOL InitPre(int* pContinue) override;
  BOOL InitPos(CWnd* pOwner) override;
  // The proxy's request thread ends after its queued requests.
  void TermAsk() override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  BOOL DoConnect(BOOL bConnect, int nMode) override;
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

  // The routing service's address text split at its first "\" (else its
  // first "/") when that lies past the start; the path defaults to "TDS".
  static void SplitAddress(LPCSTR lpszText, CString& strAddress, CString& strPath);

 protected:
  DECLARE_MESSAGE_MAP()
};

// The program's order-routing manager; null until the program made it.
CMgrOrlo* GetMgrOrlo();
void SetMgrOrlo(CMgrOrlo* pMgr);
