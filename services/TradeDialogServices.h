#pragma once
// What the trade service dialogs (certificate notice and check, account query
// wait, password change, trading re-login) use of the trade manager, the
// user-id stores and the program: filled once by the program's wiring
// (TradeDialogsWiring.h), by tests with their own. An unset member answers as
// "there is none" (no object, no accounts, a refused request).
#include <afxwin.h>

#include <functional>
#include <vector>

#include "HookMembers.h"
#include "QuillProxy2.h"
#include "QuillServiceFacts.h"

// One account record of a user id of a trade service, as the dialogs read it.
struct TradeAccountRow {
  int nKind = 0;  // 1 stock, 2 futures
  CString strAccount;
  CString strBranch;
};

struct TradeDialogServices {
  // ---- the trade manager
  // A connected service's object by id (empty: the active one), counted; unset: the trading library's.
  std::function<ITSObject*(LPCSTR lpszTSID)> tsObject;
  // The trading-service object of a trade service by name, counted (the caller releases); null when none.
  std::function<ITSObject*(LPCSTR lpszService)> findTSObject;
  // Checks the signature of one certificate; the manager's last message (empty: passed).
  std::function<CString(ITSObject* pObj, const QUILLP_CERT_INFO& info)> signCheck;
  // A request of the manager is waited for; aborting it ends that wait as aborted.
  std::function<BOOL()> isRequestRunning;
  std::function<void()> abortRequest;
  // The trade password change of a service by index; on FALSE strError is the manager's last error text.
  std::function<BOOL(int nIndex, LPCSTR lpszNew, CString& strError)> changeTradePwd;
  // The trade manager's connection state (0 not connected) and whether the trade login is the program's login.
  std::function<int()> tradeConnState;
  std::function<BOOL()> isTradeLoginEdition;
  // The re-login of a service with the profile's login values; on FALSE strError is the last error text.
  std::function<BOOL(LPCSTR lpszTSID, CWnd* pDlg, CString& strError)> reLogin;
  // The id of a trade service by index (empty for none).
  std::function<CString(int nIndex)> serviceId;

  // ---- the user-id stores
  // The account lists of every user id of the service's store; FALSE when the service has no store.
  std::function<BOOL(LPCSTR lpszTSID, std::vector<std::vector<TradeAccountRow>>& lists)> userAccounts;
  // The store's current user id has an account of that key ("branch-id").
  std::function<BOOL(LPCSTR lpszTSID, LPCSTR lpszKey)> hasCurrentUserAccount;

  // ---- the trading proxy's account queries (kind 1 stock, 2 futures), counted; null when it cannot be made
  std::function<ITSRequest*(ITSObject* pObj, int nKind)> createQuery;

  // ---- the trade part of the user profile
  std::function<CString()> tradePassword;  // the kept trade password
  std::function<int()> tradeMethod;        // 1, 2, 4 or 8
  // The re-login's choice: branch, kind (2 or 4), id and password.
  std::function<void(LPCSTR lpszBranch, int nKind, LPCSTR lpszId, LPCSTR lpszPassword)> storeReLogin;

  // ---- the trade service settings: minimum and maximum length (0: none) and the confirmation flag
  std::function<BOOL(LPCSTR lpszTSID, int& nMin, int& nMax, int& nConfirm)> passwordRules;

  // ---- the program
  // A message box over pOwner; unset: the application's message box.
  std::function<int(CWnd* pOwner, LPCSTR lpszText, UINT nStyle)> showMessage;
};
ZEPH_HOOKS(TradeDialogServices, tsObject, findTSObject, signCheck, isRequestRunning, abortRequest,
           changeTradePwd, tradeConnState, isTradeLoginEdition, reLogin, serviceId, userAccounts,
           hasCurrentUserAccount, createQuery, tradePassword, tradeMethod, storeReLogin, passwordRules,
           showMessage)

// The object through tsObject, else CDealMgr::GetTSObject.
ITSObject* TradeDlgServiceObject(LPCSTR lpszTSID);
void SetTradeDialogServices(TradeDialogServices services);
const TradeDialogServices& GetTradeDialogServices();
// A message box through the services (ShowMessageStr when unset).
int TradeDlgMessage(CWnd* pOwner, LPCSTR lpszText, UINT nStyle);
int TradeDlgMessageId(CWnd* pOwner, UINT nID, UINT nStyle);
