#pragma once
// The program-wide time-and-sales event hub: one subscription to the quote
// service's tick alerts, handed on to every registered sink. The quote service
// calls back on its own thread, so sinks must guard what they touch.
#include <afxwin.h>

#include <mutex>
#include <set>
#include <vector>

// One trade as the quote service reports it.
struct TSTickRecord {
  int nExchange = 0;  // 16-bit exchange number
  CString strCode;    // the symbol code, trimmed
  int nTime = 0;      // hhmmss
  int nPrice = 0;
  int nVolume = 0;
  char cSide = 0;
};

class ITickSink {
 public:
  virtual void OnTick(const TSTickRecord& tick) = 0;

 protected:
  ~ITickSink() = default;
};

// A listener of the raw record: i16 exchange @0, the code blank-padded from
// 2, the alert data (time, price, volume, side) from kAlertDataOffset. The
// record lives only during the call.
class IAlertTSListener {
 public:
  virtual void OnAlertTSEvent(const void* pEvent) = 0;

 protected:
  ~IAlertTSListener() = default;
};

class CTSEventHub {
 public:
  static constexpr int kAlertDataOffset = 27;

  // 0 for a null listener; else the subscription's answer when it is the
  // hub's first, TRUE otherwise (a listener present changes nothing).
  BOOL AddListener(IAlertTSListener* pListener);
  void RemoveListener(IAlertTSListener* pListener);
  // 0 for a null sink; the first sink subscribes the hub to the quote service.
  BOOL RegisterTickSink(ITickSink* pSink);
  // The last sink gone unsubscribes it.
  BOOL UnregisterTickSink(ITickSink* pSink);
  // Hands one raw record of the quote service to every sink (the callback's work).
  void Dispatch(const void* record, int length);
  // Parses the quote service's record; FALSE when it is too short.
  static BOOL ParseRecord(const void* record, int length, TSTickRecord& tick);
  // "code.EXCH" of a record's exchange number ("TW" for one the tables do
  // not know); the code alone when either part is empty.
  static CString SymbolOf(const TSTickRecord& tick);

 private:
  std::recursive_mutex m_lock;  // a sink may unregister from inside its OnTick
  // Subscribes on the first of either kind, unsubscribes after the last.
  BOOL Subscribe();
  void UnsubscribeIfIdle();

  std::vector<ITickSink*> m_sinks;
  std::set<IAlertTSListener*> m_listeners;
};

// Created on first use.
CTSEventHub& GetTSEventHub();
