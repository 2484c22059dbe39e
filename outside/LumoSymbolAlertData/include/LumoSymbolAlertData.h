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
