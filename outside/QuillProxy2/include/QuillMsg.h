#pragma once
// The trading proxy's message side: connections to a service's message
// servers (the broker's, which the message service reads too, so both see
// the same rows, reports and faults), subscriptions by MsgID and MsgKey (a
// set of an account of the login: its execution lines, order reports or
// TDF-ready texts). Notices go to the window of QuillMInit as 1144 (wParam the kind,
// lParam a handle for QuillMGetNotify); the servers' order reports (tagged)
// are handed to the caller's ITradeMsgEvent as TradeMsgNotify(9, handle) on
// the proxy's own thread. Both come from one queue, in the order the servers
// told them.
#include <windows.h>

#include <string>

#define WM_MSG_NOTIFY (WM_USER + 120)  // 1144

class ITradeMsgEvent {
 public:
  // Called on the proxy's message thread; kind 9 = dynamic data (an order report).
  virtual void TradeMsgNotify(int kind, LPARAM handle) = 0;

 protected:
  ~ITradeMsgEvent() = default;
};

// 1144 kinds (wParam): 0 a connection's status; 1 a subscription's set was
// replaced (read the header again, clear the rows; its rows follow as 3);
// 2 one new row, 3 nCount new rows from nIndex; 4 its server is back and
// what it held is read again (clear the rows; they follow as 2 or 3);
// 5 an order report of its account in fixed columns (text); 6 its header's
// state changed (nStatus: 1 its server connected, 0 not); 7 after kind 0 of
// a connection dropped (201) or without a server (200).
// A 1144 record: MsgID @0, MsgKey @9, then by kind.
struct QUILLM_NOTIFY_RECORD {
  char msgId[9];
  char msgKey[17];
  char text[262];  // @26: kinds 0 and 7 the connection keys joined by ","; kind 5 the report
  int nIndex;      // kinds 2 (one new row) and 3 (nCount new rows): the first (1-based)
  int nCount;      // kind 3
  int nStatus;     // kind 0: the servers' codes (100 connected, 101 back after a drop, 200 no
                   // such server, 201 dropped), -1 disconnected by the caller
  char reserved[212];
};
static_assert(sizeof(QUILLM_NOTIFY_RECORD) == 512, "1144 record");

// A subscription's header, 28 bytes.
struct QUILLM_SYMBOL_HEADER {
  int nCount;    // rows
  int nRowSize;  // bytes of a row in QuillGetMsgSymbolData
  int nDate;     // the trading date of the last row
  int nState;    // 1 while its server is connected (kind 6 tells a change)
  int reserved[3];
};
static_assert(sizeof(QUILLM_SYMBOL_HEADER) == 28, "symbol header");

constexpr int kQuillMsgRowSize = 128;
// The host and port of a service's message server inside the simulation; false without one.
bool QuillMsgServerOf(const std::string& serviceId, std::string& host, int& port);

BOOL QuillMInit(HWND hWnd, ITradeMsgEvent* pEvent);
// Asks the message thread to end without waiting for it: what waits is
// dropped, and the thread is not started again until QuillMFini has joined it.
void QuillMAskStop();
// Stops the message thread (cooperatively) and drops what waits. QuillPFini runs it too.
void QuillMFini();
BOOL QuillMsgConnect(int index, const char* key, const char* address, int port, int kind, const char* group,
                     int options, int flag);
BOOL QuillMsgDisconnect(const char* key, int flag);
// The message service's order-routing connections (its kind 3, made at the
// data login) carry this side's subscriptions too, so an account's rows and
// reports come before and without its trade login. The service tells their
// statuses (no kind 0 or 7 here); a server tells this side each thing once
// however many connections reach it, so a trade login doubles nothing.
// FALSE before QuillMInit or without a name.
BOOL QuillMsgTakeOrlo(const char* name, const char* address, int port);
void QuillMsgDropOrlo(const char* name);
// A subscription: MsgKey an account of a service's login, MsgID the service's
// id or the account's branch (its execution lines), "ORDR" (its order
// reports) or "TDFR" (its TDF-ready texts). Its rows are read from the server
// when connected, then follow what the server tells; each order report of the
// account is also told to each of its subscriptions as kind 5.
BOOL QuillAddMsg(const char* msgId, const char* msgKey, int type);
BOOL QuillRemoveMsg(const char* msgId, const char* msgKey);
void* QuillGetMsgSymbol(const char* msgId, const char* msgKey);  // null when not subscribed
void QuillReleaseMsgSymbol(void* symbol);
BOOL QuillGetMsgSymbolHeader(void* symbol, QUILLM_SYMBOL_HEADER* out);
int QuillGetMsgSymbolCount(void* symbol);
// Copies count rows from index (1-based) as NUL-padded records of rowSize bytes; the rows copied.
int QuillGetMsgSymbolData(void* symbol, int index, int count, char* buffer, int rowSize);
BOOL QuillMGetNotify(LPARAM handle, QUILLM_NOTIFY_RECORD* out, int* kind);
int QuillMGetDynamicDataLength(LPARAM handle);  // with its NUL; 0 unknown
// Copies the text (taking it: a handle is read once); the bytes copied, 0 unknown or too small.
int QuillMGetDynamicData(LPARAM handle, char* buffer, int size);
// The caller's look at a notice before it is forwarded; the proxy leaves forward set.
BOOL QuillOnMsgNotify(const char* key, int connKind, int kind, const QUILLM_NOTIFY_RECORD* record,
                      const char* keyText, BOOL* forward);
