#pragma once
// The alert engine (ZephAlert): keeps the alert conditions the program hands
// it, hears the quote notifications through OnVeltSDataNotify and, when an
// alert asks for an order, calls the program's order operation. The program
// derives its alert manager from CZephAlertMgr and supplies the two
// data-source handles and the order operation. The engine creates no window
// of its own; the window base is the library's class, used by no window here.
// Main thread only.
#include <afxwin.h>

#include "LumoApp.h"

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>
#include <string>

// The alert map's lock: readers share it, a writer is alone. Not re-entrant:
// a thread that holds it never takes it again.
class CAlertRWLock {
 public:
  void LockRead() { m_mutex.lock_shared(); }
  void UnlockRead() { m_mutex.unlock_shared(); }
  void LockWrite() { m_mutex.lock(); }
  void UnlockWrite() { m_mutex.unlock(); }

 private:
  std::shared_mutex m_mutex;
};

class CAlertLockGuard {
 public:
  CAlertLockGuard(CAlertRWLock& lock, bool bWrite) : m_lock(lock), m_bWrite(bWrite) {
    if (m_bWrite) m_lock.LockWrite();
    else m_lock.LockRead();
  }
  ~CAlertLockGuard() {
    if (m_bWrite) m_lock.UnlockWrite();
    else m_lock.UnlockRead();
  }
  CAlertLockGuard(const CAlertLockGuard&) = delete;
  CAlertLockGuard& operator=(const CAlertLockGuard&) = delete;

 private:
  CAlertRWLock& m_lock;
  bool m_bWrite;
};

// One alert of a symbol: kind 48 a price alert, state 2 active, 3 fired
// (it waits to be armed again).
struct CZephAlertItem {
  enum { kPriceKind = 48, kActiveState = 2, kFiredState = 3 };
  static constexpr long long kNoPrice = -0x7fffffffffffffffLL;
  int nKind = kPriceKind;
  int nState = kActiveState;
  BOOL bEnabled = TRUE;
  CString strValue;  // the price as the user typed it
  // The last trade price seen since the alert was armed, in the symbol's
  // price units (kNoPrice: none yet): a crossing is told against it.
  long long nLastPrice = kNoPrice;
};

// One trade of a symbol as the engine looks at it: prices in units of
// 10^-nDecimals, 0 where the market gives none; the time HHMMSS.
struct CZephAlertTrade {
  CString strSymbol;
  int nTime = 0;
  int nDecimals = 0;
  int nPrice = 0;
  int nReference = 0;
  int nLimitUp = 0;
  int nLimitDown = 0;
  long long nDayVolume = -1;
  long long nTradeVolume = -1;
};

// The alert-information interface the engine offers to the quote side.
class IZephAlertInfo {
 public:
  // A symbol's alert condition (a text the engine keeps by symbol key; an
  // empty text removes it). FALSE for an empty key or before Init.
  virtual BOOL SetLumoAlertConditionInfo(LPCSTR lpszSymbolKey, LPCSTR lpszCondition) = 0;

 protected:
  ~IZephAlertInfo() = default;
};

class CZephAlertMgr : public CWnd, public IZephAlertInfo {
 public:
  explicit CZephAlertMgr(bool bAutoDelete);
  ~CZephAlertMgr() override;

  // ---- the program's operations, in slot order
  virtual void* GetDataSource1() = 0;
  virtual void* GetDataSource2() = 0;
  // An alert's order: the symbol, the price flag ('0' the price is the
  // alert's), the price (999999999.0 none), the side (1 sell, else buy).
  virtual void OrderFromAlert(LPCSTR lpszSymbolKey, char cPriceFlag, double dPrice, int nSide) = 0;

  // Folders end with a separator; FALSE when one is empty or the owner is no window.
  BOOL Init(LPCSTR lpszDataFolder, LPCSTR lpszAppID, CWnd* pOwner, LPCSTR lpszSoundFolder);
  void Fini();
  BOOL IsStarted() const { return m_bStarted; }
  // Reads the alert parameters again; this engine keeps none beyond its
  // folders, so there is nothing to read: TRUE once started.
  BOOL AlertParamUpdate() { return m_bStarted; }
  CString GetDataFolder() const { return m_strDataFolder; }
  CString GetSoundFolder() const { return m_strSoundFolder; }

  // A quote notification (the quote manager's kind and record); 0. A quote
  // or tick notice of a symbol with price alerts reads its last trade and
  // hands it to OnTrade.
  LRESULT OnVeltSDataNotify(WPARAM wParam, LPARAM lParam);
  // A trade: each armed, enabled price alert of the symbol the price reached
  // from the other side since the last trade fires once (kind 1 upwards, 2
  // downwards) into the symbol-alert store as a record of the price source;
  // the number that fired.
  int OnTrade(const CZephAlertTrade& trade);
  // The engine's look at the program's messages: it takes none (FALSE).
  BOOL FilterAlertMsg(MSG* pMsg);
  // Idle time: alerts that fired since the last call raise their orders.
  void AlertIdleProc();

  BOOL SetLumoAlertConditionInfo(LPCSTR lpszSymbolKey, LPCSTR lpszCondition) override;
  int GetConditionCount() const { return static_cast<int>(m_conditions.size()); }
  int GetNotifyCount() const { return m_nNotifies; }

  // The engine's own quote key, made once the quote cache is ready (the
  // stock manager's start); TRUE when it is there.
  BOOL GetNewStockKey();
  BOOL HasStockKey() const { return m_bStockKey; }

  // The alert history: whether the system parameters show its window, and
  // the objects that own it (each once; FALSE for a null or a repeat, and
  // for the removal of one that is not there).
  void SetAlertHistSys(BOOL bShow) { m_bAlertHistSys = bShow; }
  BOOL GetAlertHistSys() const { return m_bAlertHistSys; }
  // The engine's alert messages: on while main windows show, off in the
  // compact and hidden modes. This engine opens no message window of its
  // own, so it only keeps the switch for those that ask.
  void SetAlertMessages(BOOL bOn) { m_bAlertMessages = bOn ? TRUE : FALSE; }
  BOOL GetAlertMessages() const { return m_bAlertMessages; }
  BOOL AddAlertHistDlg(void* pOwner);
  BOOL RemoveAlertHistDlg(void* pOwner);
  int GetAlertHistOwnerCount() const { return static_cast<int>(m_histOwners.size()); }

  // The program's application object the engine asks for its services; the
  // program clears it before the object goes.
  void SetLumoApp(ILumoApp* pApp) { m_pLumoApp = pApp; }
  ILumoApp* GetLumoApp() const { return m_pLumoApp; }

  // An alert that fired and asks for an order; raised at the next idle time.
  void QueueAlertOrder(LPCSTR lpszSymbolKey, char cPriceFlag, double dPrice, int nSide);

  // ---- the alerts by symbol id. Readers hold AlertWLock; the operations
  // below take it for writing, then tell everyone (KorrCall 36) with it
  // released, since the listeners read the map under it.
  std::map<std::string, std::vector<CZephAlertItem>> AlertMap;
  CAlertRWLock AlertWLock;
  std::map<std::string, std::vector<std::shared_ptr<StrategyStoreData>>> FiredMap;
  // A price alert of the symbol; FALSE for an empty id or a text that is no
  // positive number, or one the symbol has armed already (a fired one at
  // that price is armed again). The engine then watches the symbol's trades.
  BOOL AddPriceAlert(LPCSTR lpszSymbolID, LPCSTR lpszPrice);
  // Removes the symbol's price alerts at that text (all of them for null); FALSE when none went.
  BOOL RemovePriceAlert(LPCSTR lpszSymbolID, LPCSTR lpszPrice);
  // The symbol's active, enabled price alerts' texts; the caller holds AlertWLock.
  void CopyPriceAlerts(LPCSTR lpszSymbolID, std::vector<CString>* pOut) const;
  // The symbol's price alerts that fired this run, oldest first; the caller holds AlertWLock.
  void CopyFiredAlerts(LPCSTR lpszSymbolID, std::vector<std::shared_ptr<StrategyStoreData>>* pOut) const;
  // A new day: the fired records of the last one go (their marks with them).
  void ClearFiredAlerts();
  // The broadcast of a change (unset: KorrCall 36); tests replace it.
  static void SetChangeNotifier(void (*fn)());

 private:
  struct PendingOrder {
    std::string key;
    char cPriceFlag;
    double dPrice;
    int nSide;
  };
  bool m_bAutoDelete;
  BOOL m_bStarted = FALSE;
  CString m_strDataFolder, m_strSoundFolder, m_strAppID;
  CWnd* m_pAlertOwner = nullptr;
  std::map<std::string, std::string> m_conditions;
  std::vector<PendingOrder> m_pending;
  int m_nNotifies = 0;
  BOOL m_bAlertHistSys = FALSE;
  BOOL m_bAlertMessages = TRUE;
  BOOL m_bStockKey = FALSE;
  std::vector<void*> m_histOwners;
  ILumoApp* m_pLumoApp = nullptr;
  // The quote subscription of the symbols with price alerts (0: none).
  std::mutex m_quoteLock;
  int m_nQuoteHandle = 0;
  std::map<std::string, int> m_tradeCounts;  // main thread: the last trade count seen per symbol
  void UpdateQuoteWatch();
};
