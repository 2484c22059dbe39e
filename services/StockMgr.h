#pragma once
// The stock manager: one hidden window per program through which every
// notification of the service connection managers reaches the windows
// registered with it (and then the quote data cache), and the one place the
// windows reach the shared symbol, list, column-set and news services
// (IStockMgr). One instance (g_pStockMgr), made by the application's settings
// step; its window is a child of the frame manager. Main thread only.
#include <afxwin.h>
#include <afxcoll.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CheckItemList.h"
#include "HookMembers.h"
#include "IStockMgr.h"
#include "KeyedTextTable.h"
#include "TradeUtil.h"

class CAutoPlayListSet;
class CLumoStrategyStoreURL;
class CStrategyStore;
class CStrategyStoreBrokerInfo;
class CListID;
class CNewsCage;
class CNewsHeadlineList;
class CNewsProviderSet;
class CObserverRegistry;
class CStockAttr;
class CStockKey;
class CStockList;
class CStockNewsList;
class CSymbolTableMgr;
class CTitleHandle;
class CZephSymbolListMgr;
class CZephTitleMgr;
namespace sim {
class Universe;
}

// What the stock manager reaches beyond the services library: filled in by
// the program (app/shell/ServiceWiring.cpp). An unset hook does nothing (a
// question answers no).
struct StockMgrHooks {
  // ---- quote notifications (1124)
  // The frame manager's server clock; FALSE without a frame manager.
  std::function<BOOL(SYSTEMTIME& st)> serverTime;
  // The system parameters took over their stored symbol and field colours:
  // saved and announced, every main frame rebuilt its select and then its
  // user colours. FALSE when nothing was taken over.
  std::function<BOOL()> applyStoredColours;
  // Kind 48: the value for the symbol-alert data store.
  std::function<void(int nValue)> symbolAlertValue;
  // Kinds 2, 13 and 14: symbol and group changes of an exchange for the
  // symbol lists (count, 19-byte ids, exchange, change type) and the symbol
  // tables (kSymbolsUpdate, kSymbolsAdd or kSymbolsRemove).
  enum { kSymbolsUpdate = 0, kSymbolsAdd = 1, kSymbolsRemove = 2 };
  std::function<void(int nCount, const char* pIDs, int nExch, int nType)> exchSymbolListChange;
  std::function<void(int nOp, int nExch, const char* pIDs, int nCount)> symbolTableChange;
  std::function<void(int nGroupType, LPCSTR lpszGroup)> groupChange;  // lpszGroup null: kind 13

  // ---- data-service notifications (1134)
  // The login ended: the user folder goes to the component manager's login
  // record; the symbol-alert data library logs out (with a frame manager).
  std::function<void(LPCSTR lpszUserFolder)> loginEnded;
  // Typed record 18 value 2: the login's exchange rights were reloaded;
  // the recent-items list is rebuilt.
  std::function<void()> reloadExchangeAuth;
  std::function<void()> rebuildRecentItems;
  // Typed records 12, 13, 14: SysParam.xml, PageNo.xml and def.xml again.
  std::function<void()> reloadSysParam;
  std::function<void()> reloadPageNo;
  std::function<void()> reloadDefXml;
  // Typed record 19: the configuration maps again.
  std::function<void()> reloadConfigMaps;
  // Typed record 20: the application's initialisation state again.
  std::function<void()> reloadAppInitState;
  // The application id of the version record.
  std::function<CString()> appId;
  // The logged-in user id.
  std::function<CString()> loginUserId;
  // Kind 8, the trading library: group accounts, an account's state, the
  // user's trading settings, and the order-report receiver taking the
  // active trading service.
  std::function<void(int nGroup, LPCSTR lpszUser)> loadGroupAccount;
  std::function<void(LPCSTR lpszAccount, int nFlag)> updateAccount;
  std::function<void(LPCSTR lpszUserFolder)> loadTradeSetting;
  std::function<void()> takeActiveTradeService;

  // ---- initialisation and the start of a login
  // The install folder, the logged-in user's data folder (the path helper's)
  // and the region code ("TW" or "CN").
  std::function<CString()> installFolder;
  std::function<CString()> userDataFolder;
  std::function<CString()> regionCode;
  // The system parameters' user exchange order when their default-exchange
  // mode is 1; FALSE otherwise.
  std::function<BOOL(CUIntArray& order)> userDefaultExchanges;
  // Each main frame opens the command of the login's order-routing service type.
  std::function<void(int nOrloType)> openRoutingCommand;
  // The frame manager's start-of-login work.
  std::function<void()> frameLoginStart;
  // System parameters kept per user: the path helper, the parameters, the
  // alert engine's folders and every main frame take the user's.
  std::function<void(LPCSTR lpszUserFolder)> applyUserSysParams;
  // The page-number map loads PageNo.xml of the folder.
  std::function<void(LPCSTR lpszFolder)> loadPageNo;
};
ZEPH_HOOKS(StockMgrHooks, serverTime, applyStoredColours, symbolAlertValue, exchSymbolListChange,
           symbolTableChange, groupChange, loginEnded, reloadExchangeAuth, rebuildRecentItems, reloadSysParam,
           reloadPageNo, reloadDefXml, reloadConfigMaps, reloadAppInitState, appId, loginUserId,
           loadGroupAccount, updateAccount, loadTradeSetting, takeActiveTradeService, installFolder,
           userDataFolder, regionCode, userDefaultExchanges, openRoutingCommand, frameLoginStart,
           applyUserSysParams, loadPageNo)

class CStockMgr : public CWnd, public IStockMgr, public ICheckItemListStockMgr, public ITradeStockMgr {
 public:
  // The slow-pass limit: a pass over it is logged.
  static constexpr DWORD kSlowPassMs = 200;

  CStockMgr();
  ~CStockMgr() override;

  static void SetHooks(StockMgrHooks hooks);
  static const StockMgrHooks& GetHooks();

  // ---- life (the frame manager, in this order)
  // The never-visible child window of the frame manager (control id 1001);
  // without a parent a message-only window. TRUE when the window exists.
  BOOL CreateWnd(CWnd* pParent, UINT nID);
  // Fills the services and tables; FALSE without a web host or when a
  // service object cannot be made. Before a login the user folder stays
  // empty (the login's start takes it). Once done, TRUE at once.
  BOOL Init();
  // The information tables Init subscribes, built ahead from the scenario's
  // universe (any thread, before Init).
  static void PrepareStartTables(std::shared_ptr<const sim::Universe> universe);
  // Releases the services and the window.
  void Fini();
  // The user's lists and column sets from the user data folder.
  BOOL LoadListsAndTitles();
  // The user data folder's system files: the column-set and system-file
  // packages copied from the install folder's, the latter converted into
  // the database and kept as OldzephSysFile.dll.
  void UpdateSystemFiles();
  // The one-time rules of InitRule.xml.
  void ApplyInitRules();
  // The login's trade-id names (user information 24, "Source").
  void LoadTradeNames();
  BOOL GetTradeName(int nKind, LPCSTR lpszTradeID, CString& strName) const;
  void GetTradeNames(int nKind, std::vector<std::pair<CString, CString>>& names) const;
  // The order sources' names by code, from every trading service's source
  // lists: kind 1 for market 0 (stocks), kind 2 for market 1 (futures and
  // options); the first service naming a code wins.
  void LoadSourceNames();
  // FALSE (name unchanged) for another market, a market without a list or
  // an unknown code.
  BOOL GetSourceName(int nMarket, LPCSTR lpszCode, CString& strName) const;
  int GetOrloServiceType() const { return m_nOrloServiceType; }

  // ---- order routing and match-report accounts
  // The login's order-routing item (nKey 0: the routing code; else the item
  // of that key) and branch; FALSE without the record (or a login, when
  // asked), or when no item has the key.
  BOOL GetOrloLoginInfo(CString& strItem, CString& strBranch, int nKey, BOOL bNeedLogin) override;
  // The accounts of the match-report mode: with bSales the order-routing
  // library's sales authorisation of the login, else the login record's
  // accounts; each is announced to the library. FALSE when none were obtained.
  BOOL RefreshMatchReportAccounts(BOOL bSales);
  BOOL IsMatchReportAccount(LPCSTR lpszAccount) const override;
  // How an account is kept: a shorter all-digit nonzero number as seven digits.
  static CString MatchReportAccountText(LPCSTR lpszAccount);
  void GetMatchReportAccountsText(CString& strText) const;
  void ClearMatchReportAccounts();
  // The message subscriptions of accounts under the order-routing item of
  // the key: an account in both lists is left as it is; the others are
  // subscribed or dropped at the message service. FALSE (nothing changed)
  // without that item.
  BOOL UpdateMessageSubscriptions(const CStringArray& add, const CStringArray& remove, int nKey, int nFlag) override;

  // ---- the catalogue (information table 17), in table order; it needs no instance
  static BOOL FindCatalogItem(LPCSTR lpszItemName, CStringArray& fields);
  static void GetCatalogGroups(CStringArray& ids, CStringArray& names);
  static void GetCatalogSubGroups(LPCSTR lpszGroupName, CStringArray& names);
  static void GetCatalogItems(LPCSTR lpszGroupName, LPCSTR lpszSubGroupName, CStringArray& ids, CStringArray& names);

  // ---- the hub
  // Sends the notification to every registered window that still is one,
  // in registration order, then hands kind and record to the quote data
  // cache. Always 1.
  LRESULT SendNotifyWndMsg(UINT nMessage, WPARAM wKind, LPARAM lRecord);
  int AddNotifyWnd(HWND hWnd) override;
  int RemoveNotifyWnd(HWND hWnd) override;
  int GetNotifyWndCount() const { return static_cast<int>(m_notifyWnds.size()); }

  // ---- login data
  // The web host of the current login; empty before a login.
  CString GetHtmlServer() const;
  void SetHtmlServer(LPCSTR lpszHost) { m_strHtmlServer = lpszHost ? lpszHost : ""; }
  // The logged-in user's folder name (the user id); empty before a login.
  CString GetUserFolderName() const { return m_strUserFolder; }
  // The strategy store's objects, made with the manager and shared.
  const std::shared_ptr<CStrategyStoreBrokerInfo>& GetStrategyStoreBrokerInfo() const { return m_pStoreBrokerInfo; }
  const std::shared_ptr<CStrategyStore>& GetStrategyStore() const { return m_pStrategyStore; }
  const std::shared_ptr<CLumoStrategyStoreURL>& GetStrategyStoreURL() const { return m_pStrategyStoreURL; }
  void SetUserFolderName(LPCSTR lpszFolder) { m_strUserFolder = lpszFolder ? lpszFolder : ""; }
  // The frame manager's link; nothing here reads it.
  void SetFrameLink(void* pLink) { m_pFrameLink = pLink; }
  void* GetFrameLink() const { return m_pFrameLink; }

  // ---- services (IStockMgr and the windows' own calls)
  CNewsHeadlineList* CreateHeadlineList() override;
  CNewsProviderSet* CreateNewsProviderSet() override;
  int GetMatchReportMode() override { return m_nMatchReportMode; }
  BOOL LookUpSymbolValue(int nTable, LPCSTR lpszID, LPCSTR lpszKey, long& lOut) override;
  BOOL LookUpSymbolString(int nTable, LPCSTR lpszID, LPCSTR lpszKey, CString& strOut) override;
  BOOL IsAuthorizedSymbol(LPCSTR lpszID, int& nAuthorized) override;
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int nFlag) override;
  CString HandleDefaultExchangeSymbol(LPCSTR lpszText) override;
  CZephSymbolListMgr* GetSymbolListMgr() override;
  CSymbolTableMgr* GetSymbolTableMgr() override;
  CZephTitleMgr* GetTitleMgr() override;
  // Texts by key the stock manager keeps for its callers.
  CKeyedTextTable& GetKeyedTexts() { return m_keyedTexts; }
  BOOL ResolveSymbolList(CZephSymbolListMgr* pMgr, CListID* pID, int nFlag) override;
  BOOL AddSymbolList(CListID* pID) override;
  BOOL CreateSymbolList(CListID* pID, CStockList** ppList, int nFlag) override;
  BOOL IsTitleID(LPCSTR lpszID) override;
  BOOL GetDefaultTitleID(CString& strID) override;
  BOOL GetDefaultListID(CZephSymbolListMgr* pMgr, CListID* pID, int nFlag) override;
  BOOL GetFirstGroupListID(CZephSymbolListMgr* pMgr, CListID* pID, int nFlag) override;
  BOOL LookUpSymbolInt(int nTable, LPCSTR lpszID, LPCSTR lpszKey, int& nOut) override;
  BOOL CreateTitleByID(LPCSTR lpszID, CTitleHandle** ppHandle) override;
  BOOL CreateTitleByIndex(int nIndex, CTitleHandle** ppHandle) override;
  BOOL GetFirstSymbolOfList(CString& strSymbol, CListID* pID) override;
  void ClearNewsRequests() override;
  void ClearNewsRequestsOf(LPCSTR lpszKey) override;

  // A text of a symbol table; FALSE when there is no table manager or no text.
  BOOL LookUpSymbolText(int nTable, const CString& strID, const CString& strKey, CString& strOut) const;

  // The symbol's benchmark symbols from the market-data proxy (mark 1: chosen
  // by default; none when the symbol has no benchmark); *ppList is new for
  // the caller to delete. FALSE for an unknown symbol.
  BOOL GetBenchmarkList(const CStockAttr* pAttr, CStockList** ppList) override;
  // The symbols related to the key's by a relation (1-7); FALSE for another
  // relation, one the market data does not serve, or an unknown symbol.
  BOOL GetRelatedSymbolList(const CStockAttr* pKey, int nRelation, CStockList** ppList) override;

  // The first benchmark symbol's id; FALSE when there is none.
  BOOL GetBenchmarkID(LPCSTR lpszID, CString& strID) override;
  // The ids related by a relation (1-7); FALSE outside 1-7, for an empty or
  // unknown symbol or a relation the market data does not serve.
  BOOL GetRelatedSymbolIDs(LPCSTR lpszID, int nRelation, CStringArray& ids);
  BOOL LookUpNameGetSymbolID(LPCSTR lpszName, CString& strID) override;
  // The name look-up of the cells and captions: kind 2 gives the symbol's
  // display name; FALSE for another kind or an unknown symbol.
  BOOL LookUpDisplayName(int nKind, LPCSTR lpszID, LPCSTR lpszSecond, CString& strName);
  // The symbol's code ("2330" of "2330.TW"); empty when unknown.
  CString LookUpCode(LPCSTR lpszID);
  BOOL IsLogin() const;
  // The window class's own operation: the list object of user list "ID_<n>".
  virtual BOOL CreateStockListByNumber(int nNumber, CStockList** ppList, int nFlag);
  // A quote key of a symbol's fixed pages, for the caller to delete.
  BOOL CreateFixPageKey(LPCSTR lpszID, CStockKey** ppKey);

  // The symbol library's list dialog; 0 without the lists or when nothing changed.
  int DoSymbolListUI(CWnd* pOwner);
  // The column-set library's list of sets; 0 without the column sets or when nothing changed.
  int DoTitleListUI(CWnd* pOwner);
  // News, forwarded to the store (0 without one): the set filled with its
  // providers, a provider's subscription (empty: every provider), and the
  // newest day stamp over the providers ("%08d") and the earliest of the
  // provider whose newest is the highest.
  BOOL GetNewsProviderSet(CNewsProviderSet& set);
  BOOL AddNews(LPCSTR lpszProvider);
  BOOL RemoveNews(LPCSTR lpszProvider);
  // The store drops every headline, or one provider's.
  void ClearHeadlines();
  void RemoveProviderHeadlines(LPCSTR lpszCode);
  BOOL GetLatestNewsStamp(CString& strStamp) override;
  BOOL GetNewsStartStamp(CString& strStamp) override;
  BOOL GetEarliestNewsStamp(CString& strStamp) { return GetNewsStartStamp(strStamp); }
  void RefreshNewsProviders() override;

  // A symbol's news of nDays from the date (yyyymmdd) back, its items read;
  // *ppList new for the caller to delete. FALSE (none) when it does not open.
  BOOL CreateStockNewsList(LPCSTR lpszID, LPCSTR lpszDate, int nDays, CStockNewsList** ppList);
  // A headline's article, from the news store; FALSE without a store or the article.
  BOOL GetNewsDetail(LPCSTR lpszProvider, LPCSTR lpszDate, int nSerial, CString& strText);

  // The page auto-play lists (AutoPlayList.xml of the user data folder, read
  // with the lists); null before Init.
  CAutoPlayListSet* GetAutoPlayLists() const { return m_pAutoPlay.get(); }
  // The news provider store, its providers loaded; null before Init.
  CNewsCage* GetNewsCage();
  // Replaces the owned services (tests and Init).
  void SetSymbolListMgr(CZephSymbolListMgr* pMgr);
  void SetSymbolTableMgr(CSymbolTableMgr* pMgr);
  void SetTitleMgr(CZephTitleMgr* pMgr);
  void SetNewsCage(CNewsCage* pCage);
  // Categories, providers and the first provider set of a new log-in.
  void StartNewsCage();
  // The start leaves the providers' load (each one's window of headlines, the
  // slowest step of the data service's start) to the first reader of the
  // news, or to this call after the first paint; TRUE when it loaded them.
  BOOL StartNewsProviders();

 protected:
  // Each returns SendNotifyWndMsg's 1, or 0 where the notification stops here.
  afx_msg LRESULT OnDataNotify(WPARAM wKind, LPARAM lRecord);
  afx_msg LRESULT OnServiceNotify(WPARAM wKind, LPARAM lRecord);
  afx_msg LRESULT OnMsgNotify(WPARAM wKind, LPARAM lRecord);
  afx_msg LRESULT OnOrloNotify(WPARAM wKind, LPARAM lRecord);
  afx_msg LRESULT OnTradeMsgNotify(WPARAM wKind, LPARAM lRecord);
  DECLARE_MESSAGE_MAP()

  // The start-of-login work, run before a completed login is passed on.
  virtual void OnLoginCompleted();

 private:
  void OnTypedServiceRecord(const BYTE* pRecord);
  LRESULT OnTradeLogin(WPARAM wKind, LPARAM lRecord);
  void OnServerTime();

  std::vector<HWND> m_notifyWnds;
  unsigned m_nRemovals = 0;  // grows with every removal: a pass re-checks its copy only then
  std::unique_ptr<CZephSymbolListMgr> m_pSymbolListMgr;
  std::unique_ptr<CSymbolTableMgr> m_pSymbolTableMgr;
  std::unique_ptr<CZephTitleMgr> m_pTitleMgr;
  std::unique_ptr<CNewsCage> m_pNewsCage;
  BOOL m_bNewsPending = FALSE;  // Init made the cage; its providers wait for StartNewsProviders
  std::unique_ptr<CAutoPlayListSet> m_pAutoPlay;
  CString m_strHtmlServer;
  CString m_strUserFolder;
  std::shared_ptr<CStrategyStoreBrokerInfo> m_pStoreBrokerInfo;
  std::shared_ptr<CStrategyStore> m_pStrategyStore;
  std::shared_ptr<CLumoStrategyStoreURL> m_pStrategyStoreURL;
  int m_nMatchReportMode = 1;
  int m_nOrloServiceType = 0;
  BOOL m_bInited = FALSE;
  std::vector<CString> m_matchAccounts;  // in the order obtained
  CMapStringToString m_stockTradeNames{10};
  CMapStringToString m_futureTradeNames{10};
  std::unique_ptr<CMapStringToString> m_sourceNames[2];
  void* m_pFrameLink = nullptr;
  CKeyedTextTable m_keyedTexts;
};

extern CStockMgr* g_pStockMgr;

// TRUE when the version record carries the trade-login edition text (set by
// the application from its version record).
BOOL IsTradeLoginEdition();
void SetTradeLoginEdition(BOOL bTradeLogin);

// The data-server address in use; FALSE (and empty texts) when none is known.
BOOL GetCurrentKorrAddress(CString& strAddress, CString& strSecond);
void SetCurrentKorrAddress(LPCSTR lpszAddress, LPCSTR lpszSecond);
