#pragma once
// The symbol-alert data store. Its interfaces are null until
// LumoSymbolAlertDataInit has run (the alert engine starts it), so a caller
// without a store does nothing. Main thread only, except the record type,
// which workers fill.
#include <afx.h>

#include <cstddef>
#include <memory>
#include <vector>

// A strategy-sensor or symbol-alert record. Empty numbers are kNoValue.
struct StrategyStoreData {
  static constexpr double kNoValue = -2147483648.0;
  CString strSensorID;
  CString strSensorName;
  CString strSymbol;
  int nTime[2] = {0, 0};
  double dPrice = 0, dTotalVol = 0, dVol = 0, dRatio = 0, dRatioChange = 0, dPreClose = 0, dBid = 0, dAsk = 0,
         dCurrentKVolume = 0, dUpLimit = 0, dDownLimit = 0;
  CString strMsg;
  CString strBSType;
  CString strLabel;
  int nTriggerTime[2] = {0, 0};
  int nGIndex = 0;
  int nWS = 0;
  // Where the store keeps it; -1 until it does.
  int nListIndex = -1;
  int nRowIndex = -1;
  int bShow = 1;
  // What the store shows for it, made from the message text.
  CString strDisplay;
  // What the alert list reads of it: the kind (1 rising, 2 falling, others
  // neither), the condition, the trigger source's name, the unit text (the
  // volume-like fields count only with one), the colour state of the texts
  // (1 rising, 2 falling), the message's colour flag, the alert's number
  // of the day for the symbol, and the trade volume.
  int nKind = 0;
  CString strCondition;
  CString strSource;
  CString strUnit;
  int nColorState = 0;
  int nColorFlag = 0;
  int nCount = 0;
  double dTradeVol = kNoValue;
};

using StrategyStoreItem = std::shared_ptr<StrategyStoreData>;

// A window that lists the store's records. The store calls it from its own
// worker thread, never with a lock of the store held that a call back into
// the store would take; a sink that paints posts to its window first.
class IAlertDataSink {
 public:
  virtual ~IAlertDataSink() = default;
  // A new record; the store does not look at the answer.
  virtual int OnAlertAdded(StrategyStoreItem pItem) = 0;
  // Code 2: the records told since the last code 2 may be shown.
  virtual void OnDataEvent(int nCode) = 0;
  // The day's records went (a new day or a reset).
  virtual void OnAlertsCleared() = 0;
  virtual void OnQueryResult(int nHandle, const std::vector<StrategyStoreItem>* pItems) = 0;
  // The answer to Subscribe: the day's records, oldest first.
  virtual void OnSubscribeResult(int nHandle, const std::vector<StrategyStoreItem>* pItems) = 0;
  virtual void OnAlertListChanged() = 0;
};

// The record store.
class ILumoSymbolAlertDataHandle {
 public:
  virtual ~ILumoSymbolAlertDataHandle() = default;
  virtual void AddRecord(std::shared_ptr<StrategyStoreData> pRecord) = 0;
  // Fills the record's display text from its message text.
  virtual void MakeDisplayText(StrategyStoreData& record) = 0;
  // A market state changed: the store's day lists are looked at again.
  virtual void OnMarketEvent() = 0;
  // A new trading day: the records of the last one go.
  virtual void Reset() = 0;
};

// The strategy store's addresses as the program keeps them (its own object,
// handed over at the login). The store marks it valid while it works for the
// user and the addresses are there.
class ILumoStrategyStoreURL {
 public:
  virtual ~ILumoStrategyStoreURL() = default;
  virtual CString GetHost() const = 0;
  virtual CString GetStrategyUrl() const = 0;
  virtual BOOL IsReady() const = 0;
  virtual void SetValid(BYTE bValid) = 0;
};

// The store's message side.
class ILumoSymbolAlertData {
 public:
  virtual ~ILumoSymbolAlertData() = default;
  // A strategy-sensor text message.
  virtual void OnTextMessage(LPCSTR lpszText) = 0;
  // The login's values, in the program's order (the strategy store's
  // address, the install folder, its second address, the region, the quote
  // key, an empty text, the strategy store's token) and its exchange rights.
  virtual void SetLoginValues(const std::vector<CString>& texts, LPCSTR lpszExchAuth) = 0;
  // 1 the store works for the user; 0 it keeps nothing.
  virtual void SetActive(int nActive) = 0;
  virtual int GetActive() const = 0;
  // The program's strategy-store objects (its broker information, its store
  // and its addresses), kept until the logout.
  virtual void SetStrategyStore(std::shared_ptr<void> pBrokerInfo, std::shared_ptr<void> pStore,
                                std::shared_ptr<ILumoStrategyStoreURL> pUrl) {
    (void)pBrokerInfo;
    (void)pStore;
    (void)pUrl;
  }

  // ---- the alert lists' side. A sink is told of every record added after
  // it registered; Subscribe answers (OnSubscribeResult, later, from the
  // worker) with the day's records. Handles are positive.
  virtual BOOL RegisterSink(IAlertDataSink* pSink) = 0;
  // Waits for a call into the sink that is running: the sink may go after it.
  virtual void UnregisterSink(IAlertDataSink* pSink) = 0;
  virtual int Subscribe(IAlertDataSink* pSink) = 0;
  virtual void Release(int nHandle) = 0;
  virtual void ReleaseByName(LPCSTR lpszName, int nHandle) = 0;
  // The day's records of the symbol: tab 0 all, 1 of kind 1, 2 of kind 2.
  virtual int GetSymbolCount(LPCSTR lpszSymbol, int nTab) = 0;
  // 0: the day's records go and every sink hears OnAlertsCleared.
  virtual void Reset(int nWhat) = 0;
  // 2: every sink hears OnDataEvent(2).
  virtual void Notify(int nCode) = 0;
  // Runs the jobs queued so far on the worker and returns when they are
  // done (tests and the store's own shutdown).
  virtual void Flush() = 0;
  // The market-data service's message notice the stock manager hands on
  // (1124 kind 48: 6 queued tick alerts, 7 signals, 8 market messages). The
  // store has no work of its own for them: it counts them by kind.
  virtual void OnMsgNotice(int nKind) { (void)nKind; }
  virtual int GetMsgNoticeCount(int nKind) const {
    (void)nKind;
    return 0;
  }
};

ILumoSymbolAlertDataHandle* GetILumoSymbolAlertDataHandle();
ILumoSymbolAlertData* GetILumoSymbolAlertData();
BOOL LumoSymbolAlertDataInit();
void LumoSymbolAlertDataFini();
// The program's start of the store for the alert engine (null: FALSE), its
// end, and a logout: the user's records, texts and values go, and the store
// rests until the next start.
BOOL InitLumoSymbolAlertData(void* pAlertMgr);
void FinitLumoSymbolAlertData();
void LogoutLumoSymbolAlertData();
// The login values the store was given (tests and the alert windows).
std::vector<CString> LumoSymbolAlertLoginValues();
CString LumoSymbolAlertExchAuth();

// What the store holds (tests and the alert windows): records newest last,
// at most kLumoMaxRecords; text messages, at most kLumoMaxTexts.
constexpr size_t kLumoMaxRecords = 1000;
constexpr size_t kLumoMaxTexts = 200;
std::vector<std::shared_ptr<StrategyStoreData>> LumoSymbolAlertRecords();
std::vector<CString> LumoSymbolAlertTexts();
int LumoSymbolAlertMarketEvents();
