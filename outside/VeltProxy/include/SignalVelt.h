#pragma once
// Push data of the market-data proxy: signal blocks of the market alert
// lists, message-data notifications, the message and timer events.
// Included by VeltProxy.h. Every callback comes on the proxy's thread; the
// data it is given is valid only during the call.
#include <windows.h>

#include <cstddef>
#include <cstdint>

enum {
  VELTS_MSGDATA = 48,  // VeltAddMsgDataNotify: i16 kind @0, the parameter text @2
};

// A signal block: a 53-byte header, then count records of recordSize.
// Blocks carry the alerts of one list ("AL000001.TW" ...: market code 1,
// alert code "AL000001"); sequence numbers run from 1 per list and date.
constexpr uint32_t kSignalSunrise = 0;  // a new trading date began for the list
constexpr uint32_t kSignalData = 1;
constexpr uint16_t kSignalDataKind = 24;
constexpr uint32_t kSignalContentAlerts = 26;

#pragma pack(push, 1)
struct SignalBlockHeader {
  uint32_t type;         // kSignalSunrise / kSignalData
  uint16_t market;       // 1 Taiwan
  char alertCode[21];    // @6 "AL000001"
  uint32_t tradeDate;    // @27 yyyymmdd
  uint32_t reserved0;
  uint16_t dataKind;     // @35 kSignalDataKind
  uint32_t contentKind;  // @37 kSignalContentAlerts
  uint32_t recordSize;   // @41 sizeof(SignalRecord)
  uint32_t firstSeq;     // @45
  uint32_t count;        // @49
};
struct SignalRecord {
  int32_t time;          // seconds of the day, local
  int32_t price;         // the symbol's scaled price
  int32_t tickVolume;    // lots
  int32_t totalVolume;   // lots
  char reserved0[8];
  char side;             // @24 '2' at the ask, '1' at the bid, '0' otherwise
  char reserved1[9];
  char symbol[16];       // @34
  int32_t reference;     // @50
  int32_t refVolume;     // @54 the previous day's volume, lots
  char reserved2[2];
};
#pragma pack(pop)
static_assert(sizeof(SignalBlockHeader) == 53, "walked");
static_assert(offsetof(SignalBlockHeader, tradeDate) == 27 && offsetof(SignalBlockHeader, dataKind) == 35 &&
                  offsetof(SignalBlockHeader, firstSeq) == 45,
              "walked");
static_assert(sizeof(SignalRecord) == 60 && offsetof(SignalRecord, symbol) == 34 &&
                  offsetof(SignalRecord, refVolume) == 54,
              "walked");

// Call-back data (kind 1 = signal blocks): one handler per kind; the handler
// gets (kind, block).
typedef void (CALLBACK* VeltCallBackDataProc)(int kind, const void* block);
BOOL VeltAddCallBackDataEvent(int kind, VeltCallBackDataProc proc);
BOOL VeltRemoveCallBackDataEvent(int kind, VeltCallBackDataProc proc);
// Counted subscriptions of alert lists (comma-separated ids). An add sends
// the list's day so far; FALSE when no id is a known list.
BOOL VeltAddCallBackData(int kind, LPCSTR ids);
BOOL VeltRemoveCallBackData(int kind, LPCSTR ids);
// Sends the day so far again for the subscribed lists among ids.
BOOL VeltUpdateData(LPCSTR ids, int flag, LPCSTR caller);

// A hop onto the notify window's thread: posts 1124 kind 48 whose record
// carries kind (6 queued tick alerts, 7 signal, 8 market messages) and the
// parameter text (may be null). FALSE for other kinds or without a window.
BOOL VeltAddMsgDataNotify(int kind, LPCSTR param);

// Message events: kind 1 real-time message data ("003", i32 length n, n
// bytes of XML, NUL: a HobbMarketMsg of Type 1 at each market state
// change), kind 2 symbol-alert data ("02", the symbol id blank-padded to
// 36, the alert text). The answer is not used. One callback per process.
typedef int (CALLBACK* VeltMsgEventProc)(int kind, const void* data, int length);
BOOL VeltAddMsgEvent(VeltMsgEventProc proc);
BOOL VeltRemoveMsgEvent(VeltMsgEventProc proc);

// Timer events: (date yyyymmdd, time hhmmss) of the server whenever its
// second has moved on (looked at about every 250 ms and after each batch).
typedef void (CALLBACK* VeltTimerEventProc)(int date, int time);
BOOL VeltAddTimerEvent(VeltTimerEventProc proc);
BOOL VeltRemoveTimerEvent(VeltTimerEventProc proc);
