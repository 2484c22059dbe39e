#pragma once
// The trading library's stock manager (StockMgr()): a hidden window that
// hands the quote (1124), trading-register (1134 kind 8) and trade (1174)
// notifications it is sent on to the windows registered with it, fans a
// posted 1379 out to them, and keeps one counted quote key per symbol for the
// order windows, with the prices, lots, limits and option chains they read
// (from the market the quote proxy serves). Main thread only.
#include <afxwin.h>
#include <afxtempl.h>

#include <memory>
#include <vector>

#include "QuillServiceFacts.h"
#include "StrategyPack.h"
#include "zephStock.h"

#define WM_TRADE_REQUERY 1379  // posted to StockMgr(): wParam the sender window, lParam the notice kind

namespace sim {
class Market;
}

// One futures or options contract of a chain.
struct CSymbolInfoFutOpt {
  CString strID;    // "TXO202701C18000.TF"
  CString strName;
  int nKind = 0;    // 9 option, 6 future
  int nYear = 0, nMonth = 0;
  BOOL bCall = FALSE;
  double dStrike = 0;  // whole price units; 0 for a future
  CString strStrike;   // the strike as the contract's code writes it ("18000"); empty for a future
};

// The options of one month of a product: ascending strikes, the call and the
// put of a strike adjacent (call first).
class COptSymbolList {
 public:
  int GetCount() const { return static_cast<int>(m_items.size()); }
  const CSymbolInfoFutOpt* GetOptSymbolInfo(int nIndex) const;
  // The contract of a strike (as a number or as its text) and type: of the
  // month given, or of whatever month the list holds; null when none.
  const CSymbolInfoFutOpt* GetOptSymbolInfo(double dStrike, int nYear, int nMonth, BOOL bCall) const;
  const CSymbolInfoFutOpt* GetOptSymbolInfo(LPCSTR lpszStrike, int nYear, int nMonth, BOOL bCall) const;
  const CSymbolInfoFutOpt* GetOptSymbolInfo(double dStrike, BOOL bCall) const;
  const CSymbolInfoFutOpt* GetOptSymbolInfo(LPCSTR lpszStrike, BOOL bCall) const;
  std::vector<CSymbolInfoFutOpt> m_items;
};

class CStrikeMonth {
 public:
  int m_nYear = 0, m_nMonth = 0;
  COptSymbolList m_list;
  // The month's distinct strikes, the one nearest dNear first, then by
  // growing distance (the lower first on a tie); the count.
  int GetStrikesNearest(CArray<double, double>& out, double dNear) const;
};

// The contracts of one product ("TXO", "TXF"), months ascending (monthly
// contracts only: a weekly series is a product of its own).
class CFutOptTarget {
 public:
  // An option product's strike list of a month, or null.
  const COptSymbolList* GetStrikeListOnMonth(int nYear, int nMonth) const;
  int GetMonthCount() const { return static_cast<int>(m_months.size()); }
  // The i-th month's strike list, nearest month first; null past the end.
  const COptSymbolList* GetMonthList(int i) const;
  // A futures product's contracts, nearest month first.
  int GetFuturesCount() const;
  const CSymbolInfoFutOpt* GetFutures(int i) const;
  CString m_strTargetID;     // the product code
  CString m_strUnderlyingID; // the symbol it is priced from
  int m_nUnit = 1;           // the chain's unit value: money of one point of one contract
  std::vector<CStrikeMonth> m_months;
  const CSymbolInfoFutOpt* GetFutOptSymbolInfo(LPCSTR lpszID) const;
  const CStrikeMonth* GetStrikeMonth(int nYear, int nMonth) const;
};

class CFutOptTargetArray {
 public:
  int GetCount() const { return static_cast<int>(m_targets.size()); }
  const CFutOptTarget* GetAt(int i) const;
  // The product by its code, its underlying's id or its continuous id
  // ("TXO00.TF" the TXO chain, "FIMTX00.TF" the MXF one); null when none.
  const CFutOptTarget* LookupFromTargetID(LPCSTR lpszID) const;
  // A contract of any product by its id, and its product; null when none.
  const CSymbolInfoFutOpt* GetFutOptSymbolInfo(LPCSTR lpszID, const CFutOptTarget** ppTarget = nullptr) const;
  std::vector<CFutOptTarget> m_targets;
};

class CStockMgr2 : public CWnd, public IQuillLotSize {
 public:
  CStockMgr2();
  ~CStockMgr2() override;

  // The hidden (message-only) window; FALSE when it cannot be made.
  BOOL Create();
  // The frame manager's form: a hidden child of pParent (id 0), so that it
  // goes with that window; message-only without a parent.
  BOOL Create(CWnd* pParent, int nFlag);
  // Ready for use; the chains are read from the quote proxy's market on first use.
  BOOL Init();
  // The frame manager's form: the install folder is kept; the texts, the
  // flag and the symbol-list manager are the library's and unused here.
  BOOL Init(LPCSTR lpszText1, LPCSTR lpszText2, LPCSTR lpszInstallFolder, int nFlag, void* pSymbolLists);
  CString GetInstallFolder() const { return m_strInstallFolder; }
  // The lot-size interface the trading proxy asks (shares per lot, 0 unknown).
  IQuillLotSize* GetLotSizeInterface() { return this; }
  int GetLotSize(const char* symbol) override;
  // Drops the registered windows, the pool's keys and the chains.
  void Fini();

  // Windows that hear 1124, 1134 kind 8 and 1174 (and the 1379 fan-out).
  // Registering twice keeps one entry; FALSE for a window that does not exist.
  BOOL AddNotifyWnd(HWND hWnd);
  BOOL AddNotifyWnd(CWnd* pWnd) { return AddNotifyWnd(pWnd ? pWnd->GetSafeHwnd() : NULL); }
  BOOL RemoveNotifyWnd(HWND hWnd);
  BOOL RemoveNotifyWnd(CWnd* pWnd) { return RemoveNotifyWnd(pWnd ? pWnd->GetSafeHwnd() : NULL); }
  int GetNotifyWndCount() const { return static_cast<int>(m_notify.size()); }

  // One counted key per symbol: each Add is one reference, each Del drops one;
  // the key goes with the last. Null for an unknown symbol.
  CStockKey* AddPoolStockKey(LPCSTR lpszID, int nFlag = 0);
  CStockKey* GetPoolStockKey(LPCSTR lpszID) const;
  BOOL DelPoolStockKey(LPCSTR lpszID);
  // Drops every reference the pool holds.
  void ReclaimPoolStockKey();
  int GetStockKeyRefCount(LPCSTR lpszID) const;
  // A key of its own for the caller to delete; null for an unknown symbol.
  // Flag 1: the key follows its symbol's quotes while it lives.
  CStockKey* GetNewStockKey(LPCSTR lpszID, int nFlag = 0, bool bKeep = false) const;

  // The last trade's price (else the reference) and its text; 0 and "" without one.
  double GetPriceNow(CStockKey* pKey, CString& strText, LPCSTR lpszFormat = "") const;
  int GetProdLotSize(const CStockKey* pKey) const;    // shares per lot; 0 without a key
  int GetDecimalBase(const CStockKey* pKey, int nFlag = 0) const;  // 10^decimals
  // The tick-grid price nearest dPrice (nDir > 0 the nearest at or above,
  // < 0 at or below); dPrice itself without a key.
  double FindNearestPrice(const CStockKey* pKey, double dPrice, int nDir = 0) const;
  // The day's limit-up and limit-down prices; FALSE when the symbol has none.
  BOOL GetProdUpDowmLimit(const CStockKey* pKey, double& dUp, double& dDown) const;

  // Option inputs: the yearly riskless rate (a fraction), calendar days to
  // the contract's last trading day (-1 unknown), the value of one point of
  // a product's options in a month (0 none), a number text (separators
  // ignored, 0 for none), and the ids related to a symbol (its underlying
  // first); the count.
  double GetRisklessRData() const;
  int RemainDay(LPCSTR lpszID) const;
  double GetOptionDPS(LPCSTR lpszProduct, int nYear, int nMonth) const;
  static double Str2Dbl(LPCSTR lpszText);
  // A quote field as the number its text shows (prices in their unit, 79 and
  // 219 in percent, counts as they are); 0 without a key or a value.
  double StkFieldDouble(CStockKey* pKey, int nField) const;
  int GetRelationIDs(LPCSTR lpszID, CStringArray& out) const;
  // The market's symbols of one relation (3: an option underlying's futures,
  // then its series; 4 the series; 6 an index's; 7 the related); the count.
  int GetRelationIDs(LPCSTR lpszID, int nRelation, CStringArray& out) const;

  // The chains of the quote proxy's market: read by Init, or by the first
  // quote notice when the market came later; FALSE without a market.
  BOOL LoadChains();
  CFutOptTargetArray arrOption, arrFutures;

 protected:
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeRequery(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Sends the message to every registered window that still exists, skipping
  // hSkip; windows that are gone are dropped.
  void SendToAll(UINT nMsg, WPARAM wParam, LPARAM lParam, HWND hSkip = NULL);

  std::vector<HWND> m_notify;
  CString m_strInstallFolder;
  std::unique_ptr<CStockkeyPoolMgr> m_pool;
  bool m_chainsLoaded = false;
  std::shared_ptr<sim::Market> m_market;  // the chains' (and the option inputs') market
};

// The one stock manager of the trading library; never null.
CStockMgr2* StockMgr();
