#pragma once
// The deal manager of the trading library (DealMgr()): the trading services
// and their accounts as the trading proxy (QuillProxy2) has them, their
// connection states and support masks, the services' settings texts and
// HTML messages, trade dates, blocking requests, and the sending of orders
// with the library's own confirmation. Main thread only.
#include <afxwin.h>
#include <afxtempl.h>

#include <vector>

#include "QuillServiceFacts.h"
#include "QuillProxy2.h"
#include "RequestTracker.h"
#include "TradeColors.h"
#include "TradeSetting.h"
#include "TradeUtility.h"

class COrder;
struct CActReportInfo;
struct CMarketInfo;
struct CCurrencyInfo;
struct CExchangeInfo;
struct ViewSetting;
struct CSourceItem;

// The confirmation of SendOrder: the action and whether to skip the dialog.
// An int converts to an action that is confirmed.
struct AUTH_OPTION {
  AUTH_OPTION(int action = DEAL_ACT_NEW, BOOL skipConfirm = FALSE) : nAction(action), bSkipConfirm(skipConfirm) {}
  // Actions (the report commands map to them: 6901 -> 1, 6902 -> 2, 6903 ->
  // 13, the change the modify dialog settled on, 6904 -> 0, 6906 -> 5 (one
  // order) or 1, 6909 -> 3, 6918 -> 6).
  enum {
    DEAL_ACT_NEW = 0,
    DEAL_ACT_CANCEL = 1,        // the rest of the order
    DEAL_ACT_CHANGE_PRICE = 2,  // to m_dPrice
    DEAL_ACT_CHANGE_BOTH = 3,   // to m_dPrice and an open volume of m_nVol
    DEAL_ACT_CANCEL_ONE = 5,    // one order's rest, as 1
    DEAL_ACT_HK_CHANGE = 6,     // an overseas change: price and open volume
    DEAL_ACT_CHANGE_VOL = 13,   // to an open volume of m_nVol
  };
  int nAction;
  BOOL bSkipConfirm;
};

// Sent to SendOrder's owner for each order answered: wParam the order's
// index in the array, lParam the COrder (the caller's copy, its answer filled).
#define WM_DEAL_ORDER_ANSWER (WM_USER + 1301)

// One account of a trading service.
struct CTradeAccountZepht {
  int nKind = 0;       // 1 securities, 2 futures and options, 3 overseas
  CString strID;       // 7 digits
  CString strName;
  CString strBranch;   // the first text
  CString strUserID;   // the second text
  int nCreditType = 0; // AccCreditType: 0 cash only
};

// A trading service as the deal manager knows it.
class CTradeServiceZepht {
 public:
  CString m_strTSID, m_strName;
  std::vector<CTradeAccountZepht> m_accounts;
  int GetAccountCount() const { return static_cast<int>(m_accounts.size()); }
  const CTradeAccountZepht* GetAccount(int nIndex) const;
  const CTradeAccountZepht* FindAccount(LPCSTR lpszID) const;
  int AccCreditType(LPCSTR lpszAccount) const;  // -1 unknown account
};

// The trade defaults of a service (13 ints, 52 bytes). The fields other
// windows read by position keep their places.
struct TradeDefaultSetting {
  int nDefaultSide = 78;        // the order windows' side: 'N' none, 'B', 'S'
  int nViewFlag = 0;            // 1: the compact trade view shows its own columns
  int nAfterFlags = 0;          // the after-setting defaults: 4 (0x002), 1 (0x100), 2 (0x200)
  int nReserved3 = 0;
  int nFixedOffset = 0;         // 1: futures orders take the automatic offset (3)
  int nReserved5 = 0;
  int nReserved6 = 0;
  int nLogoutOnPwdRefuse = 0;   // 1: log off after a refused forced password change
  int nRowColorMode = 0;        // 0 by side, 1 by row
  int nReserved9 = 0;
  int nReserved10 = 7;
  int nReserved11 = 1;
  int nShowAllItems = 0;        // 1: the menus show every item
};
static_assert(sizeof(TradeDefaultSetting) == 52, "TradeDefaultSetting");

// The order windows an account trades in (GetAccountSupportTrade; the bits of
// CTradeUtility::TradeTypeMask).
enum {
  TRADE_SUPPORT_STOCK = 0x1,
  TRADE_SUPPORT_FUTURES = 0x2,
  TRADE_SUPPORT_OPTIONS = 0x4,
  TRADE_SUPPORT_COMBINATION = 0x8,
  TRADE_SUPPORT_OVERSEAS = 0x10,
  TRADE_SUPPORT_EMERGING = 0x20,
  TRADE_SUPPORT_ODD_INTRADAY = 0x80,
};

class CDealMgr {
 public:
  CDealMgr();
  ~CDealMgr();
  CDealMgr(const CDealMgr&) = delete;
  CDealMgr& operator=(const CDealMgr&) = delete;

  // The id of the active trading service; empty when none is active.
  static CString GetActServiceTSID();
  // bSimulated marks the service as a simulated-trading one.
  static void SetActServiceTSID(LPCSTR lpszTSID, BOOL bSimulated = FALSE);
  // nWhich 0: TRUE when the active trading service is a simulated-trading
  // service; 1 and 2: the login's simulated-trading choice (SetTradeSimType).
  static BOOL IsTradeSimType(int nWhich);
  // The login dialog's simulated-trading choice (0 none, 1 or 2 the
  // service's simulation kinds); IsTradeSimType(n) of n 1 or 2 is TRUE when it is n.
  static void SetTradeSimType(int nType);
  // The trading-date kind KorrGetTDate takes for a trade type: overseas
  // orders (100, 199) have their own (199), the others the stock day (4).
  static int ConvertTT2TDateType(int nTradeType);

  // Reads the services the proxy has (after QuillPInit); hWnd is the window
  // the request waits pump with (null: the stock manager's). Term drops them.
  BOOL Init(HWND hWnd = NULL);
  // The frame manager's form: its window pumps the waits (the other
  // arguments are the library's and unused here).
  BOOL Init(CWnd* pWnd, int nFlag, LPCSTR lpszText, int nMode) {
    (void)nFlag, (void)lpszText, (void)nMode;
    return Init(pWnd ? pWnd->GetSafeHwnd() : HWND(NULL));
  }
  // The library's numbered parameters (0 until set); FALSE for a number
  // outside 0..31.
  BOOL SetParam(int nParam, int nValue);
  int GetParam(int nParam) const { return nParam >= 0 && nParam < 32 ? m_params[nParam] : 0; }
  // The shared trading colours, set from a text.
  static CTradeColorTable oColor;

  // The data and message services' connection states the main frames show
  // in their captions (-1 until told).
  int GetDataSvcState() const { return m_nDataSvcState; }
  void SetDataSvcState(int nState) { m_nDataSvcState = nState; }
  int GetMsgSvcState() const { return m_nMsgSvcState; }
  void SetMsgSvcState(int nState) { m_nMsgSvcState = nState; }
  void Term();
  BOOL IsInited() const { return m_bInited; }

  // The services the proxy has (its count, not only those asked for so far).
  int GetServiceCount() const { return QuillPGetTSCount(); }
  CString Index2TSID(int nIndex) const;
  // Makes the service active (its simulated flag from the proxy); FALSE for an unknown one.
  BOOL SetActService(LPCSTR lpszTSID);
  // The service with its accounts as of the latest login; null for an unknown id.
  CTradeServiceZepht* GetTradeService(LPCSTR lpszTSID);
  // The user of the service changes (nFlag 1: its accounts are dropped) or
  // has changed (0: read again from the proxy); FALSE for an unknown service.
  BOOL UpdateAccount(LPCSTR lpszTSID, int nFlag);
  // The service's counted object; null when unknown or not connected. Null
  // or "" is the active service. The caller releases it.
  ITSObject* GetTSObject(LPCSTR lpszTSID = NULL);
  // The object's connection state (0 when unknown); 2 and 3 are connected.
  int TradeConnState(LPCSTR lpszTSID) const;
  // Connected and logged in (the login gave accounts).
  BOOL IsTradeLogin(LPCSTR lpszTSID = NULL);

  // Whether the account may place a hedge order (hedge sale) of the symbol:
  // its hedge word grants it and the symbol is a listed stock. nFlag is
  // reserved (0).
  static BOOL CanHedge(LPCSTR lpszSymbol, const QUILLP_ACCINFO* pAccount, int nFlag);
  static BOOL CanHedgeSell(LPCSTR lpszSymbol, const QUILLP_ACCINFO* pAccount);

  // What an account trades (TRADE_SUPPORT_*); 0 for an unknown account.
  int GetAccountSupportTrade(LPCSTR lpszTSID, LPCSTR lpszAccount);
  // What any account of the service trades.
  int GetSupportTrade(LPCSTR lpszTSID);
  // The order window kinds (TRADE_TYPE) in the order the service's trade
  // bar lists them: its "TradeBarSeq" settings text, kinds separated by
  // commas; FALSE (empty) when it names none.
  BOOL GetTradeBarSeq(LPCSTR lpszTSID, CArray<int, int>& arrKinds);
  // The hint of the odd-lot session window (kind 7). The simulated services
  // give none: logged once, FALSE.
  BOOL ShowTT11Hint(CWnd* pWnd, LPCSTR lpszCaller);

  // The service's settings text by name ("TradeDefault": <TradeDefault
  // EnableSim="1"/>); FALSE (empty) for a name the service has none of.
  BOOL GetConfigExtraXml(LPCSTR lpszTSID, LPCSTR lpszName, CString& strXml);
  // The main account of a service (by index; -1 the active one): the first
  // account its latest login gave; empty when there is none.
  CString GetMaintAcct(int nTSIndex = -1);
  // The trade page layout the service asks for at home (its "HomeLayout"
  // settings text, a <GroupDoc> section); empty when it has none.
  CString GetHomeLayout(LPCSTR lpszTSID);
  // An HTML message by number: address, HTML, height and width; FALSE when
  // the service has no such message.
  BOOL GetHtmlTextMessage(LPCSTR lpszTSID, int nNumber, LPCSTR lpszKey, CString& strUrl, CString& strHtml,
                          int& nHeight, int& nWidth);

  // A service's settings, as its settings holder loads them once (the
  // service records, before any login). Each adds heap records the caller
  // deletes; FALSE (logged, nothing added) for an unknown service.
  // Every report status of the service's report lists 1-4.
  BOOL GetActReportInfoList(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CActReportInfo*>& arr);
  BOOL GetSupportMarket(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CMarketInfo*>& arr);
  BOOL GetSupportCurrency(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CCurrencyInfo*>& arr);
  BOOL GetSupportExchange(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CExchangeInfo*>& arr);
  BOOL GetViewSetting(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, ViewSetting*>& arr);
  // Named configuration values (the menus' action addresses among them).
  BOOL GetExtraConfig(LPCSTR lpszTSID, CMapStringToString& map);
  BOOL GetSourceList(LPCSTR lpszTSID, CTypedPtrArray<CPtrArray, CSourceItem*>& arr);
  BOOL GetActionList(LPCSTR lpszTSID, CMap<int, int, CString, CString>& map);
  // Password lengths (0 no limit) and the confirmation flag; 0, 0, 1 for an unknown service.
  BOOL GetPwdSetting(LPCSTR lpszTSID, int& nMin, int& nMax, int& nConfirm);
  // "TSID", "Name", "BrokerID" and, when it has one, "WebUrl".
  BOOL GetBrokerInfo(LPCSTR lpszTSID, CMapStringToString& map);

  // The footer of a view (its footer number) for the service: its address or
  // its HTML, from the service's messages; FALSE when the service has none.
  // The height it asks is kept for GetFooterHeight.
  BOOL GetFooter(LPCSTR lpszTSID, UINT nFooter, CString& strUrl, CString& strHtml);
  // The height in pixels of the footer as last read (0 before or without one).
  int GetFooterHeight(UINT nFooter) const;
  // The offsets an order of the deal kind may take, in the order the order
  // windows list them (futures and options: new, close, day trade, automatic).
  int GetOffSetAry(int nDealKind, CArray<int, int>& arrOffsets) const;

  // The service's special message reference: a MsgID and the width its
  // references are padded to. FALSE (MsgID empty, width 0) when it has none.
  BOOL GetMsgSpecialRefSetting(LPCSTR lpszTSID, CString& strMsgID, int& nWidth);
  // The day count within which an ending certificate is told (30 when the
  // service sets none); FALSE (30) for an unknown service.
  BOOL GetCASetting(LPCSTR lpszTSID, int& nDays);
  // The service's trade defaults (null or "" the active service); FALSE
  // (the record's defaults) for an unknown service.
  BOOL GetTradeDefaultSetting(LPCSTR lpszTSID, TradeDefaultSetting& setting);
  // --- trade23 ---
  // The trade defaults of the active service (the record's defaults without one).
  TradeDefaultSetting GetTradeDefault() {
    TradeDefaultSetting setting;
    GetTradeDefaultSetting(NULL, setting);
    return setting;
  }
  // The credit type the active service's accounts trade with: their
  // AccCreditType bits together; 0 (cash only) without accounts.
  int GetCreditType();
  // --- end trade23 ---
  // How the service's trade pane takes orders: 0 the order forms, 1 a web
  // trade window (no simulated service has one); 0 for an unknown service.
  int GetTradeBarType(LPCSTR lpszTSID);
  // The external trade program the service names; none here (empty).
  CString GetTradeExe(LPCSTR lpszTSID);
  // The service type bits (QuillGetTSServiceType) an order of the deal kind
  // needs: 0 securities, 1 futures, 2 options, 3 combinations, 4 overseas,
  // 5 emerging, 6 a futures spread; 0 for another kind.
  static unsigned DealKindSupportBits(int nDealKind);
  // The service trades symbols of the type (the maker's codes: 1 stock,
  // 6 future, 9 option, 12 emerging, 16 overseas); FALSE for an unknown service.
  BOOL IsSupportedTradeSymbolType(LPCSTR lpszTSID, int nSymbolType);
  // Takes the user's data folder as the one the library's settings are
  // read from (no setting of the library is kept there yet, so the defaults
  // stand). FALSE, and the folder before kept, for one that does not exist.
  BOOL LoadSetting(LPCSTR lpszFolder);
  CString GetSettingFolder() const { return m_strSettingFolder; }
  // The trade settings as LoadSetting read them (defaults before); never null.
  CTradePriceSetting* GetTradeSetting() { return &m_tradeSetting; }
  // Writes them to TradeSetting.xml of the setting folder (Term does too);
  // FALSE without a folder or when the file cannot be written.
  BOOL SaveTradeSetting();
  // The service's configuration object (counted, for the caller to release);
  // null or "" the active service; null when unknown or not connected.
  ITSConfig* GetConfigObject(LPCSTR lpszTSID = NULL);
  // Orders a login's account records in place: securities, then futures and
  // options, then overseas; within a kind by branch and id. FALSE for no records.
  BOOL ReOrderAccount(QUILLP_ACCINFO* pRecords, int nCount);

  // Stamps the order's trade date (the market's trading date of its
  // exchange) and sets flag bit 3 (8) when the service takes no orders now.
  BOOL GetOrderTDate(COrder& order);

  // Fills the request's account record: the account's user id and id, the
  // branch and market texts, and the trade password the object's record
  // holds (the caller wipes the record after the request). FALSE when the
  // object has no such account.
  BOOL BuildRequestAccInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount, LPCSTR lpszBranch,
                           char cMarket);
  // Runs the request and waits for its answer while messages flow (120 s);
  // nonzero when it was answered (*ppResult counted, for the caller to release).
  BOOL HandleRequest(ITSRequest* pRequest, ITSResult** ppResult, int nFlag = 0);
  // Gives up the request in progress (its wait ends as aborted).
  void CancelRequest();
  // The library's text of a result code of an order or query; FALSE when it has none.
  BOOL XferErrorCode(int nCode, CString& strText) const;

  // Sends the orders (copies the caller deletes): checks them, asks the user
  // (unless the option skips it), sends each and fills its answer, tells the
  // owner (WM_DEAL_ORDER_ANSWER) and shows refusals. *pSent is the count
  // sent. Nonzero when any was sent.
  // A send asked while one runs (from a message its waits dispatched) is
  // refused at once, the user told an order is being sent.
  int SendOrder(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option, int* pSent, CWnd* pOwner);
  BOOL IsSending() const { return m_bSending; }

  // The unit texts of query rows.
  CTradeUnitConverter* GetTradeUnitConverter() { return &m_unitConverter; }

  // Public texts of the last accounts used by the trade windows.
  CString strViewAccLastTradeID, strViewAccLastTradeIDFutOpt, strViewAccLastTradeIDHK;
  CString strAccLastTradeID, strAccLastTradeIDFutOpt;
  DWORD dwResetFlag = 0;

 private:
  void LoadAccounts(CTradeServiceZepht& service, ITSObject* pObj);
  BOOL SendOne(COrder& order, int nAction, CString& strWhy);

  BOOL m_bInited = FALSE;
  int m_params[32] = {};
  int m_nDataSvcState = -1;
  int m_nMsgSvcState = -1;
  HWND m_hWnd = NULL;
  CString m_strSettingFolder;
  CTradePriceSetting m_tradeSetting;
  std::vector<CTradeServiceZepht> m_services;
  CRequestTracker m_tracker;
  ITSRequest* m_pRunning = nullptr;
  BOOL m_bSending = FALSE;  // SendOrder runs
  BOOL m_bTT11Hinted = FALSE;
  CTradeUnitConverter m_unitConverter;
  CMap<UINT, UINT, int, int> m_footerHeights;
};

// The one deal manager; never null.
CDealMgr* DealMgr();
