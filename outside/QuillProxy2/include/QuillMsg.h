#pragma once
// The trading proxy's message side: connections to a service's message
// servers, subscriptions by MsgID and MsgKey (the service and an account of
// the login), rows of execution lines and order reports as dynamic data.
// Notices go to the window of QuillMInit as 1144 (wParam the kind, lParam a
// handle for QuillMGetNotify); order reports are handed to the caller's
// ITradeMsgEvent as TradeMsgNotify(9, handle) on the proxy's own thread. Both
// come from one queue, in the order the broker told its events.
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

// A 1144 record: MsgID @0, MsgKey @9, then by kind.
struct QUILLM_NOTIFY_RECORD {
  char msgId[9];
  char msgKey[17];
  char text[262];  // @26: kind 0 the connection keys joined by ","
  int nIndex;      // kinds 2 and 3: the first row (1-based)
  int nCount;      // kind 3
  int nStatus;     // kind 0: 100 connected, 201 no such server, -1 disconnected
  char reserved[212];
};
static_assert(sizeof(QUILLM_NOTIFY_RECORD) == 512, "1144 record");

// A subscription's header, 28 bytes.
struct QUILLM_SYMBOL_HEADER {
  int nCount;    // rows
  int nRowSize;  // bytes of a row in QuillGetMsgSymbolData
  int nDate;     // the trading date of the last row
  int nState;    // 1 open
  int reserved[3];
};
static_assert(sizeof(QUILLM_SYMBOL_HEADER) == 28, "symbol header");

constexpr int kQuillMsgRowSize = 128;
constexpr int kQuillMsgPort = 7000;
// The address of a service's message server inside the simulation.
std::string QuillMsgServerAddress(const std::string& serviceId);

BOOL QuillMInit(HWND hWnd, ITradeMsgEvent* pEvent);
// Stops the message thread (cooperatively) and drops what waits. QuillPFini runs it too.
void QuillMFini();
BOOL QuillMsgConnect(int index, const char* key, const char* address, int port, int kind, const char* group,
                     int options, int flag);
BOOL QuillMsgDisconnect(const char* key, int flag);
// A subscription: MsgID a service id, MsgKey an account of its login.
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
