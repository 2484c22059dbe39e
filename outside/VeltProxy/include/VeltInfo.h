#pragma once
// Information data, symbol groups and the link of the market-data proxy.
// Included by VeltProxy.h.
//
// Link notices come as WM_DATA_NOTIFY (1124) from the proxy's thread:
//   kind 0  status: i32 code @0 (100 connected, 101 connecting, 102 silent,
//           103 closed, 104 swap server group, 105 recovered, 201-203, 299),
//           text @4 (104: the group, "0" = the default one);
//   kind 2  symbols sent again after a recovery: i32 n (<= 10) @0, n
//           19-byte ids @4, i16 exchange @196, i16 type @200;
//   kind 30 relogin order: date text @0, time text @9;
//   kind 40 a second session of the same user;
//   kind 46 service warning: i16 type @0, i32 parameter @4, flag byte @8;
//   kind 47 a void notice (also what VeltGetNotify says of a handle it no longer holds).
// Fixed pages watched by the quote cache: kind 24 (VeltFixPageRecord) when
// a page changed; the parameter text holds "first,count;" pairs (records of
// a record page, character offset and length of a tele screen), empty when
// the whole page is to be read again.
// Quote-cache answers: kind 8 (id @0, i32 data kind @20) when a data block
// of a symbol is ready, kind 11 (i16 table @0) when an information table is.
// Server messages (forced log-out, relogin, instant message, server-group
// change) are posted as WM_RT_MESSAGE with wParam a new[]'d NUL-terminated
// XML text that the handler frees with delete[] (or VeltFreeBuffer).
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "VeltProxy.h"

#define WM_RT_MESSAGE (WM_USER + 101)

enum {
  VELTS_STATUS = 0,
  VELTS_SYMBOLLIST = 2,
  VELTS_DBDATA = 8,
  VELTS_INFOTABLE = 11,
  VELTS_FIXPAGE = 24,
  VELTS_RELOGIN = 30,
  VELTS_DIFFSESSION = 40,  // the same user logged in elsewhere (no record fields)
  VELTS_WARNING = 46,
  VELTS_INVALID = 47,      // a void notice: nothing to read
};

#pragma pack(push, 1)
struct VeltStatusRecord {  // kind 0
  int32_t status;
  char text[64];
};
struct VeltSymbolListRecord {  // kind 2
  int32_t count;
  char ids[10][19];
  char pad0[2];
  int16_t exchange;  // @196
  int16_t pad;
  int16_t type;      // @200
};
struct VeltReloginRecord {  // kind 30
  char date[9];
  char time[7];
};
struct VeltWarningRecord {  // kind 46
  int16_t type;
  int16_t pad;
  int32_t param;
  uint8_t flag;
};
struct VeltFixPageRecord {  // kind 24
  char id[20];
  int16_t page;     // @20
  char param[442];  // @22
};
// 72 bytes: a category (flag non-zero) or a group of the category before it.
struct GroupInfo {
  int16_t category;
  char code[17];
  char name[49];
  int32_t flag;
};
#pragma pack(pop)
static_assert(offsetof(VeltSymbolListRecord, exchange) == 196 && offsetof(VeltSymbolListRecord, type) == 200, "walked");
static_assert(offsetof(VeltReloginRecord, time) == 9, "walked");
static_assert(offsetof(VeltFixPageRecord, param) == 22 && sizeof(VeltFixPageRecord) <= 464, "read by offset");
static_assert(offsetof(VeltWarningRecord, param) == 4 && offsetof(VeltWarningRecord, flag) == 8, "walked");
static_assert(sizeof(GroupInfo) == 72 && offsetof(GroupInfo, name) == 19 && offsetof(GroupInfo, flag) == 68,
              "walked");

// The quote link. RTConnect answers at once; the link's notices follow on
// the proxy's thread. FALSE without a notify window or market.
BOOL VeltRTConnect(const char* push, const char* pull, int port, int mode, int rtVersion, int detectTime,
                   const char* appVersion, int flag, const char* rights);
BOOL VeltRTDisconnect();

// The link's settings, kept for the next connect and the running link.
// The user's exchange rights, "code:rights" pairs joined by ';' ("TW:1;HK:7").
BOOL VeltSetExch(const char* exchanges);
// Whole-exchange push subscriptions: FALSE for a number the service does not
// serve, or (remove) one that is not subscribed.
BOOL VeltAddExchange(int exchange);
BOOL VeltRemoveExchange(int exchange);
// Seconds between pulls of an exchange in the pulling modes (0 = as fast as served).
BOOL VeltSetPullFreq(int exchange, int seconds);
BOOL VeltRTSetEcho(int echo);
BOOL VeltRTSetNoDelay(int noDelay);
// Symbols whose traffic the link logs ("" = none).
BOOL VeltRTSetMonitorSymbol(const char* ids);
// The login's key and its application, exchange and news rights.
BOOL VeltSetAuth(const char* key, const char* exchIds, const char* newsIds, const char* appIds);
// The trading service's time of a login (yyyymmdd, hhmmss). The simulated
// market's clock stays the quote service's time; the told one is only kept.
BOOL VeltSetServerTime(int date, int time);
BOOL VeltGetToldServerTime(int* date, int* time);
// 0 when the command line was a registration run the component has finished
// (*keepWaiting 0), else 1; *word gets the switches seen (1 embedding, 2 and
// 4 registration and its removal).
int VeltProcessCmdLine(const char* cmdLine, int* keepWaiting, int* word);

// An information item (a fixed page's template, XML): *data is new[]'d (the
// caller deletes it), *length its bytes. FALSE when the service has no such item.
BOOL VeltGetInfoData(int id, char** data, int* length);

// The groups of an exchange (parent "" = its top groups) or the sub-groups
// of a group; *out is new[]'d. FALSE when there are none.
BOOL VeltGetSubGroup(int exchange, const char* parent, GroupInfo** out, int* count);
// The member symbols of a group (94-byte records); *out is new[]'d.
BOOL VeltGetGroupSymbol(const char* group, SymbolInfo** out, int* count, int flag);
