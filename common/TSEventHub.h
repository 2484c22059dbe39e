#pragma once
// The program-wide time-and-sales event hub: one subscription to the quote
// service's tick alerts, handed on to every registered sink. The quote service
// calls back on its own thread, so sinks must guard what they touch.
#include <afxwin.h>

#include <mutex>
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

class CTSEventHub {
 public:
  // 0 for a null sink; the first sink subscribes the hub to the quote service.
  BOOL RegisterTickSink(ITickSink* pSink);
  // The last sink gone unsubscribes it.
  BOOL UnregisterTickSink(ITickSink* pSink);
  // Hands one raw record of the quote service to every sink (the callback's work).
  void Dispatch(const void* record, int length);
  // Parses the quote service's record; FALSE when it is too short.
  static BOOL ParseRecord(const void* record, int length, TSTickRecord& tick);

 private:
  std::recursive_mutex m_lock;  // a sink may unregister from inside its OnTick
  std::vector<ITickSink*> m_sinks;
};

// Created on first use.
CTSEventHub& GetTSEventHub();
