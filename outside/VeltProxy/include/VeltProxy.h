#pragma once
// The market-data proxy: symbols, attributes, quote subscriptions and the
// notifications to the registered window, served by the simulated market.
//
// Notifications: the proxy's own thread posts WM_DATA_NOTIFY (1124) with the
// kind in wParam and a notify handle in lParam to the window given to
// VeltSInit; the window fetches the 472-byte record with VeltGetNotify. A
// handle can be fetched while it is among the last kVeltNotifyRing posted.
//
// Records the callers walk byte by byte are packed structs here. Kind 3 and
// 4 records start with the 20-byte id; the proxy keeps a 64-bit serial of
// its own at offset 464 (callers never read there) so that the cache applies
// one notification once however many windows pass it on.
//
// Buffers handed out (the symbol searches, VeltGetBaseAttrs, VeltGetExtendAttr)
// are freed by the caller with delete[] (or VeltFreeBuffer).
#include <windows.h>

#include <cstddef>
#include <cstdint>

#define WM_DATA_NOTIFY (WM_USER + 100)

// Notification kinds of WM_DATA_NOTIFY that this proxy posts.
enum {
  VELTS_RESET = 1,      // i16 exchange @0
  VELTS_QUOTE = 3,      // id @0: the quote fields changed
  VELTS_TICK = 4,       // id @0, i32 list count @20, u16 lists @24 (0 = all)
  VELTS_TICKLIST = 6,   // id @0, i16 list @20: the derived list's rows were replaced
  VELTS_BACKPROC = 26,  // VeltBackProcRecord
  VELTS_SERVERTIME = 38,
};

constexpr int kVeltNotifySize = 472;
constexpr int kVeltNotifyRing = 8192;
constexpr int kVeltSerialOffset = 464;

#pragma pack(push, 1)
// 94 bytes.
struct SymbolInfo {
  int16_t exchange;
  char id[20];
  char code[20];
  char name[50];
  uint16_t attr;  // the symbol type code
};
// 1108 bytes: the SymbolInfo head, then the class at 94 and the underlying at 139.
struct BaseAttr {
  SymbolInfo info;
  int16_t symbolClass;  // the maker's symbol type code (sim/Symbol.h: 1 stock, 2 index, 6 future, 9 option, ...)
  int16_t subType;      // its sub-type (2 of type 1: a warrant)
  int16_t decimals;
  char subExchange;
  char currency[4];
  int32_t lotSize;
  int32_t multiplier;
  int32_t reference;     // base-date reference price, scaled
  int32_t contractMonth;
  int32_t expiry;
  char callPut;
  char pad[13];
  char underlying[20];   // @139
  int64_t strike;        // price units of 1/10,000
  char industry[12];
  char benchmark[20];
  // The exchange's product code: "TXO" for the index options, "FITX" and
  // "FIMTX" for the index futures, else the code's letters before its month.
  char product[12];
  char reserved[1108 - 211];
};
// 130 bytes: number, then "V1=...;V2=..." text.
struct ExtAttr {
  int16_t number;
  char text[128];
};
#pragma pack(pop)
static_assert(sizeof(SymbolInfo) == 94, "SymbolInfo is walked");
static_assert(sizeof(BaseAttr) == 1108, "BaseAttr is walked");
static_assert(offsetof(BaseAttr, underlying) == 139, "underlying is walked");
static_assert(sizeof(ExtAttr) == 130, "ExtAttr is walked");

// 184 bytes per exchange. The name sits at 5 as the news store reads it; the
// code, which some summaries place at 5 too, follows at 54.
#pragma pack(push, 1)
struct ExchInfo {
  int16_t number;
  char reserved0[3];
  char name[49];   // @5
  char code[8];    // @54
  int16_t order;   // default order, ascending
  int16_t utcOffsetMinutes;
  char reserved[184 - 66];
};
#pragma pack(pop)
static_assert(sizeof(ExchInfo) == 184, "ExchInfo is walked");

// The quote block of a VeltGetQuote record: 108 bytes, then L bytes of
// (i32 field number, i32 value) pairs.
#pragma pack(push, 1)
struct VeltQuoteAttr {
  char id[20];
  int16_t exchange;
  int16_t symbolClass;
  int32_t decimals;
  int32_t fieldCount;  // pairs in the data area; L = fieldCount * 8
  int32_t date;
  int32_t tradeCount;
  char reserved[108 - 40];
};
#pragma pack(pop)
static_assert(sizeof(VeltQuoteAttr) == 108, "QuoteAttr is walked");
constexpr int kVeltQuoteIdLen = 19;
// The quote fields a snapshot carries, in this order (a change notice is
// followed by a snapshot, so every change carries them all).
constexpr int kVeltQuoteFields[] = {3,   5,   6,   7,   8,   9,   10,  11,  13,  47,  48,  49,  50,  51,
                                    52,  78,  79,  101, 102, 128, 397, 398, 399, 400, 401, 402, 403, 404,
                                    405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 714,
                                    106, 107, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242,
                                    243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 259, 260, 228, 229,
                                    // the odd-lot book and the odd-lot day
                                    827, 828, 829, 830, 831, 832, 833, 834, 835, 836, 837, 838, 839, 840,
                                    841, 842, 843, 844, 845, 846, 850, 851, 852, 853, 854, 855, 856, 858,
                                    859, 860, 861, 862, 863, 864, 867,
                                    // a listed stock's pre-open matching in the alternate trading-period fields
                                    467, 468, 469, 470, 473, 479, 480,
                                    // the limit the last trade is at
                                    12};
constexpr int kVeltQuoteFieldCount = sizeof(kVeltQuoteFields) / sizeof(kVeltQuoteFields[0]);

// Life.
BOOL VeltInit(HINSTANCE instance, const char* folder, const char* text1, const char* text2);
BOOL VeltInitData(const char* dataSet, const char* appId, const char* region);
BOOL VeltRegisterClassFactory();
// Registers the notify window and starts the proxy's thread.
BOOL VeltSInit(HWND notifyWnd, int flag, const char* appId, const char* text, int mode);
void VeltSFini();
// Asks the proxy's thread and the simulated feed to end without waiting for
// them (no notice is posted after it); VeltSFini follows and joins them.
void VeltSAskStop();
void VeltFiniData();
void VeltFini();

// Fetches a notification's record (kVeltNotifySize bytes); FALSE when the
// handle is unknown or too old.
BOOL VeltGetNotify(LPARAM handle, void* record, int* kind);
// The link's frame counts since start: a records stored, b records fetched,
// c fetches refused (unknown or overwritten handle); t the time (time_t) the
// last record was stored, 0 before the first. FALSE for a null out.
BOOL VeltGetFrameSummary(int* a, int* b, int* c, int* t);

// Time of the market as hhmmss / yyyymmdd (exchange "" = the first one).
int VeltGetServerTime();
int VeltGetServerDate();
// "YYYYMMDD-hhmmss" into out (16 bytes).
BOOL VeltGetServerTimeText(char* out, int size);

// Symbols. Search: ids and codes starting with text, names containing it.
// limit -1 = no limit. *out is freed by the caller.
BOOL VeltFindSymbol(const char* text, SymbolInfo** out, int* count, int exchange, int option, int limit);
// The same search within one exchange, given as its number in decimal
// ("1"); FALSE when that is not a number.
BOOL VeltFindSymbol2(const char* text, const char* exchange, SymbolInfo** out, int* count, int flag, int option,
                     int limit);
// The records of a comma list of ids (a group code stands for its members);
// unknown ids are left out.
BOOL VeltGetSymbolInfos(const char* ids, SymbolInfo** out, int* count);
// The symbols whose code, as the exchange gives it, is code (case ignored),
// on exchange number exchange or on any with -1.
BOOL VeltEX2LumoID2(int exchange, const char* code, SymbolInfo** out, int* count);
// Direction -1: an exchange's code (or an id) to the program's symbol id;
// 1: an id to its exchange code. out takes 20 bytes, NUL-terminated (empty
// on failure); FALSE for an unknown symbol or another direction.
BOOL VeltGetLumoID(int direction, const char* text, char* out);
// The code an order of the symbol is traded under (20 bytes, NUL-terminated,
// empty on failure); FALSE for an unknown symbol and what trades nowhere
// (indices and other statistics).
BOOL VeltGetTradeID(const char* id, char* out);
// Base attributes of a comma list of ids; a group code stands for its members.
BOOL VeltGetBaseAttrs(const char* ids, BaseAttr** out, int* count, int flag);
// Extended attribute records of a comma list of ids (one per id, in order).
BOOL VeltGetExtendAttr(int number, const char* ids, ExtAttr** out, int* count);
// A symbol by its id in a 20-byte field (blank-padded, NUL-terminated); null
// for an unknown symbol or without market data. Released with VeltReleaseSymbol.
void* VeltGetSymbol(const char* id);
void VeltReleaseSymbol(void* symbol);
// 22 bytes: the exchange number, then the id.
#pragma pack(push, 1)
struct VeltSymbolEntry {
  int16_t exchange;
  char id[20];  // @2
};
#pragma pack(pop)
static_assert(sizeof(VeltSymbolEntry) == 22, "walked");
// The symbol's benchmark symbols (none is not a failure); *entries new[]'d.
BOOL VeltGetSymbolBenchmark(void* symbol, VeltSymbolEntry** entries, int* count);
// The symbols related to it by a relation (1-7): the market model serves
// relation 7 (its related list) and, of an option underlying, 4 (its option
// series) and 3 (its linked futures, then the series): FALSE for the others
// (logged once) and outside 1-7. *entries new[]'d (null when none).
BOOL VeltGetSymbolRelation(void* symbol, int relation, VeltSymbolEntry** entries, int* count);
// 200 bytes per tick-size rule: number (from 1, scenario order), the
// decimals of its prices and ticks, a fixed tick (0: the bands hold), then
// up to 16 bands {lower, upper (exclusive, -1 no bound), tick}.
#pragma pack(push, 1)
struct VeltSpreadBand {
  int32_t lower;
  int32_t upper;
  uint16_t tick;
  char pad[2];
};
struct VeltSpreadRule {
  uint16_t number;
  uint16_t decimals;
  uint16_t fixedTick;
  char pad[2];
  VeltSpreadBand bands[16];
};
#pragma pack(pop)
static_assert(sizeof(VeltSpreadRule) == 200, "walked");
// The market's tick-size rules, back to back; *out new[]'d (delete[] it);
// FALSE without market data.
BOOL VeltGetSpreadRule(VeltSpreadRule** out, int* count);
// Drops the service's buffered quotes of a comma list of ids (mode as the
// subscription's); FALSE without market data.
BOOL VeltClearBuffer(const char* ids, int mode, const char* text);
// The exchanges in default order; *out is freed by the caller.
BOOL VeltGetExch(ExchInfo** out, int* count, int flag);
void VeltFreeBuffer(void* p);

// Quote subscriptions: a handle per list of comma-separated ids (0 = failed).
int VeltAddQuote(const char* ids, int mode, int flag);
BOOL VeltUpdateQuote(int handle, const char* ids, int mode, int flag);
BOOL VeltRemoveQuote(int handle, int mode, int flag);
// Fills back-to-back records {19-byte id, VeltQuoteAttr, L}; the caller sets
// the id and the attribute's fieldCount (room); the proxy fills the rest.
BOOL VeltGetQuote(void* buffer, int length, int count, const char* appId);

// Tick alerts: one process-wide callback, called on the proxy's thread with a
// record per new trade of the alerted symbols: i16 exchange @0, the code
// blank-padded from 2, then from 27: i32 time hhmmss, i32 price, i32 volume,
// char side. The record is valid only during the call.
constexpr int kVeltAlertTSSize = 40;
typedef void (*VeltAlertTSCallback)(const void* record, int length);
BOOL VeltAddAlertTSEvent(VeltAlertTSCallback cb);
BOOL VeltRemoveAlertTSEvent(VeltAlertTSCallback cb);
// Each add is undone by a remove with the identical text.
BOOL VeltAddAlertTS(const char* ids);
BOOL VeltRemoveAlertTS(const char* ids);

// Back-history jobs: bars of every symbol of an exchange (type 0 = all types),
// a chunk of symbols per step. VeltBackHistAbort may come from any thread;
// a step that sees it stops and answers FALSE, as do the steps after it.
BOOL VeltNewBackHistObj(int exchange, int type, int ta, int freq, const char* text, void** obj, int& steps,
                        int subtype);
BOOL VeltBackHistExec(void* obj, int step);
BOOL VeltBackHistAbort(void* obj);
void VeltReleaseBackHistObj(void* obj);

// Background processing of all items: the values of every symbol of a comma
// list of ids (unknown ids are left out, logged), fetched by the service in
// chunks of kVeltBackProcChunk on the proxy's thread. Answers 0 (and *job 0)
// when the service already holds the values of every one of them, or when
// no job can run (no market data, no notify window: logged); otherwise the
// job's handle, also written to *job. After each chunk a VELTS_BACKPROC
// record goes to the notify window; the last has done == total and finished
// set. VeltBackProcAbort ends a job: it posts nothing more; FALSE for a job
// that is not running.
constexpr int kVeltBackProcChunk = 50;
#pragma pack(push, 1)
struct VeltBackProcRecord {  // kind 26
  int32_t total;     // symbols the job fetches
  int32_t done;      // fetched so far
  int32_t job;       // the handle VeltBackProcAllItems gave
  int32_t finished;  // 1 on the last record
};
#pragma pack(pop)
static_assert(sizeof(VeltBackProcRecord) == 16, "walked by word");
int VeltBackProcAllItems(const char* ids, int* job);
BOOL VeltBackProcAbort(int job);

// News, signal blocks, message-data and timer events; information data and the link.
#include "HtmlDataVelt.h"
#include "NewsVelt.h"
#include "SignalVelt.h"
#include "VeltInfo.h"

// Data refresh: a session (one at a time) in which the quote settings (flag
// 0x10000, 0x20000, 0x80000), an exchange's symbols or the groups (0x800000)
// are downloaded again. VeltRefreshAbort may come from any thread: the call
// running stops and answers FALSE, as do the calls after it until the
// session ends. mode and flag are the server's options (kept, not used here).
BOOL VeltRefreshBegin(const char* server, const char* userId);
BOOL VeltRefreshSetting(int flags, int* done, int mode);
// *done is the exchange when its symbols were read again, else 0.
BOOL VeltRefreshSymbol(int exchange, int* done, int mode, int flag);
BOOL VeltRefreshGroup(int flags, int* done, int mode, const char* text);
BOOL VeltRefreshAbort();
BOOL VeltRefreshEnd();

// Writes what the service knows of its symbols (their count per exchange) to
// its log; FALSE without market data. flag is the server's option (kept).
BOOL VeltSymbolInfoToLog(int flag);
