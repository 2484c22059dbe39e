#pragma once
// The stock manager's service interface (CStockMgr in services/ implements it):
// what the settings records and the shared controls reach of it.
#include <afxwin.h>

class CListID;
class CNewsHeadlineList;
class CNewsProviderSet;
class CStockKey;
class CStockList;
class CSymbolTableMgr;
class CTitleHandle;
class CZephSymbolListMgr;
class CZephTitleMgr;

// The service interface that windows, the compact mode and the plug-ins get
// from the stock manager; the slot order is fixed.
class IStockMgr {
 public:
  // 0: a new headline list bound to the news store; null without a store.
  virtual CNewsHeadlineList* CreateHeadlineList() = 0;
  // 1: a new provider set filled from the news store; null without one.
  virtual CNewsProviderSet* CreateNewsProviderSet() = 0;
  // 2: the match-report mode flag.
  virtual int GetMatchReportMode() = 0;
  // 3: appends the window unless it is listed; 1 added, 0 already there.
  virtual int AddNotifyWnd(HWND hWnd) = 0;
  // 4: 1 when the window was listed (and is no more), else 0.
  virtual int RemoveNotifyWnd(HWND hWnd) = 0;
  // 5, 6: a value or text of a symbol table.
  virtual BOOL LookUpSymbolValue(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long& lOut) = 0;
  virtual BOOL LookUpSymbolString(int nTable, LPCSTR lpszID, LPCSTR lpszKey, CString& strOut) = 0;
  // The id of the symbol of that name (the names table); FALSE when none.
  virtual BOOL LookUpNameGetSymbolID(LPCSTR lpszName, CString& strID) = 0;
  // 7: whether the symbol's exchange (table 112) is authorised; the answer
  // is the look-up's, nAuthorized 0 when no exchange was found.
  virtual BOOL IsAuthorizedSymbol(LPCSTR lpszID, int& nAuthorized) = 0;
  // 8: a new quote key for the caller to delete; 0 (no key) for an empty
  // symbol or a failed set-up.
  virtual BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int nFlag) = 0;
  // 9: a bare code completed with its default exchange.
  virtual CString HandleDefaultExchangeSymbol(LPCSTR lpszText) = 0;
  // 10-12: the services (null without the window or the service).
  virtual CZephSymbolListMgr* GetSymbolListMgr() = 0;
  virtual CSymbolTableMgr* GetSymbolTableMgr() = 0;
  virtual CZephTitleMgr* GetTitleMgr() = 0;
  // 13: whether a list id names a usable list (type 6 is pointed at the
  // first system list when its own is unknown).
  virtual BOOL ResolveSymbolList(CZephSymbolListMgr* pMgr, CListID* pID, int nFlag) = 0;
  // 14: adds a user list (type 1 only) from the list id's text.
  virtual BOOL AddSymbolList(CListID* pID) = 0;
  // 15: a new list object for the list id, for the caller to delete.
  virtual BOOL CreateSymbolList(CListID* pID, CStockList** ppList, int nFlag) = 0;
  // 16, 17: column sets.
  virtual BOOL IsTitleID(LPCSTR lpszID) = 0;
  virtual BOOL GetDefaultTitleID(CString& strID) = 0;
  // 18: the list id becomes the manager's default user list; 0 when none.
  virtual BOOL GetDefaultListID(CZephSymbolListMgr* pMgr, CListID* pID, int nFlag) = 0;
  // 19: the list id becomes the first industry group holding symbols; 0 when none.
  virtual BOOL GetFirstGroupListID(CZephSymbolListMgr* pMgr, CListID* pID, int nFlag) = 0;
  // 20: an integer of a symbol table.
  virtual BOOL LookUpSymbolInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int& nOut) = 0;
  // 21, 22: a new column-set handle (the default set when not found).
  virtual BOOL CreateTitleByID(LPCSTR lpszID, CTitleHandle** ppHandle) = 0;
  virtual BOOL CreateTitleByIndex(int nIndex, CTitleHandle** ppHandle) = 0;
  // 23: the first symbol of the list (or of the default list); "TSE.TW"
  // when none has one.
  virtual BOOL GetFirstSymbolOfList(CString& strSymbol, CListID* pID) = 0;
  // 24, 25: the news store drops its pending requests (all, or one key's).
  virtual void ClearNewsRequests() = 0;
  virtual void ClearNewsRequestsOf(LPCSTR lpszKey) = 0;
  // The symbol's first benchmark symbol; FALSE when it has none (or the
  // manager serves no benchmarks).
  virtual BOOL GetBenchmarkID(LPCSTR lpszID, CString& strID) {
    strID.Empty();
    return FALSE;
  }
  // The news providers' newest date ("%08d"), and the earliest date of the
  // provider whose newest is the latest; FALSE (empty) without news.
  virtual BOOL GetLatestNewsStamp(CString& strStamp) {
    strStamp.Empty();
    return FALSE;
  }
  virtual BOOL GetNewsStartStamp(CString& strStamp) {
    strStamp.Empty();
    return FALSE;
  }
  // The news providers are read again from the market data.
  virtual void RefreshNewsProviders() {}
  // The order-routing login's item of a key (key 0: the broker id) and its
  // branch; FALSE without the login record (or a login, when bNeedLogin).
  virtual BOOL GetOrloLoginInfo(CString& strItem, CString& strBranch, int nKey, BOOL bNeedLogin) {
    strItem.Empty();
    strBranch.Empty();
    return FALSE;
  }
  // Whether the account is one the match reports may follow.
  virtual BOOL IsMatchReportAccount(LPCSTR lpszAccount) const { return FALSE; }
  // The accounts' execution-report subscriptions under the order-routing item
  // of the key (nFlag: the login checked first); FALSE when nothing changed.
  virtual BOOL UpdateMessageSubscriptions(const CStringArray& add, const CStringArray& remove, int nKey, int nFlag) {
    return FALSE;
  }

 protected:
  ~IStockMgr() = default;
};
