#pragma once
// The maker's message-service client (Tamrow, object Selvin): connections to
// message servers, counted subscriptions of message identities (MsgID,
// MsgKey), their rows, instant order reports and message queries.
//
// Served here by the simulated broker's message servers (sim::BrokerServers)
// of the process's broker: a name added with VeltMsgAddConnectInfo connects
// to the server at its address and port; any other address gives status 200.
// An order-routing connection (kind 3) to the trading proxy's servers carries
// the proxy's message side too (QuillMsgTakeOrlo), which this library tells
// the statuses of.
//
// Threads: the calls may come from any thread (the program uses the main
// thread). Everything the servers tell is handed, in the order they told it,
// to the library's own thread, which keeps the rows, posts WM_MSG_NOTIFY and
// WM_TRADE_MSG_NOTIFY to the window of VeltMsgInit and calls the report
// events (IVeltMsgEvent) there, off the main thread.
//
// WM_MSG_NOTIFY (1144): wParam the kind, lParam a record for VeltMGetNotify:
//   0 connection status (text: the connection name; status 100/101 connected,
//     200-202 not, -1 removed)
//   1 reload: the set was read again whole (rows replaced)
//   2 one new row at nIndex        3 nCount new rows from nIndex
//   5 an order report, fixed-column (text)
//   7 a connection dropped (status)
//   9 an order report, tagged: its dynamic data (VeltMGetDynamicData)
// Rows are numbered from 1. The last 4,096 records are kept; their numbers
// (lParam) lie apart from those of the trading proxy's message side.
#include <windows.h>

#define WM_MSG_NOTIFY (WM_USER + 120)        // 1144
#define WM_TRADE_MSG_NOTIFY (WM_USER + 140)  // 1164: wParam 0, lParam a query handle

#pragma pack(push, 1)
struct MSGParamQuery {  // 40 bytes, zeroed by its owner
  char MsgID[9];
  char MsgKey[17];
  char zero[2];
  int nStatus1;  // the set's generation (header @12 of the last answer)
  int nStatus2;  // rows held (header @16)
  int nStatus3;  // the server's restores (the answer's fourth value)
};

struct MSG_HEADER {  // 28 bytes
  char MsgID[9];
  char pad[3];
  int nGeneration;  // @12
  int nCount;       // @16: rows of the set on the server
  int nFirst;       // @20: the number of the answer's first row
  int nRows;        // @24: rows in the answer
};

struct MSG_NOTIFY_RECORD {
  char MsgID[9];    // @0
  char MsgKey[17];  // @9
  char text[300];   // @26
  int nIndex;
  int nCount;
  int nStatus;
};
#pragma pack(pop)
static_assert(sizeof(MSGParamQuery) == 40, "MSGParamQuery");
static_assert(sizeof(MSG_HEADER) == 28, "MSG_HEADER");

// A query's answer: owned by its handle until VeltMRelease.
class IMSGData {
 public:
  virtual int GetErrorCode() = 0;             // 0 success, else a status code
  virtual const MSG_HEADER* GetHeader() = 0;  // null without an answer
  virtual char GetUpdateMark() = 0;           // '1' the whole set, '0' the rows after what was held
  virtual int GetValue() = 0;                 // the server's restores
  virtual int GetCount() = 0;                 // rows in the answer
  virtual const char* GetRow(int index) = 0;  // 0-based; null out of range

 protected:
  virtual ~IMSGData() = default;
};

// Report events, called on the library's thread: kind 9 (lParam names the
// tagged report's record: VeltMGetDynamicData) or 5 (its fixed form).
class IVeltMsgEvent {
 public:
  virtual void VeltMsgNotify(int kind, LPARAM lParam) = 0;

 protected:
  virtual ~IVeltMsgEvent() = default;
};

BOOL VeltMsgInit(HWND hNotify);
void VeltMsgFini();      // stops the thread; ends every connection
// Lets the thread end once its queue is empty, without waiting (the close asks
// every component first); what is told later still runs by VeltMsgFini's end.
void VeltMsgAskEnd();
void VeltMsgFiniData();  // drops connection entries, subscriptions, buffers and queries
BOOL VeltMsgSetAuth(LPCSTR lpszAuth);

BOOL VeltMsgAddConnectInfo(LPCSTR lpszName, LPCSTR lpszAddress, LPCSTR lpszAddress2, int nPort, int nFlag);
BOOL VeltMsgRemoveConnectInfo(LPCSTR lpszName);
// Kinds 0 push, 1 HTTP, 2 HTTP async, 3 order routing. TRUE when the name is
// known; the status follows as 1144 kind 0.
BOOL VeltMsgConnect(LPCSTR lpszName, int nKind);
BOOL VeltMsgDisconnect(LPCSTR lpszName);

// Counted: the first reference reads the set (1144 kind 3 when it has rows);
// returns the new count (0 on failure). Remove returns what is left; at 0
// the rows are dropped.
int VeltMsgAddMsg(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);
int VeltMsgRemoveMsg(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);
int VeltMsgGetMsgCount(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);
BOOL VeltMsgGetMsgHeader(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, MSG_HEADER* pHeader);
// Copies rows [nIndex, nIndex + nCount) (from 1) into fixed rows of nRowSize
// bytes, each ended by a NUL; returns the rows copied.
int VeltMsgGetMsgData(LPCSTR lpszMsgID, LPCSTR lpszMsgKey, int nIndex, int nCount, char* pBuf, int nRowSize);
// Drops what the library holds of the identity (its next query reads the whole set).
void VeltMsgClearBuffer(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);
// Reads the identity's set again: 1144 kind 1, then its rows.
BOOL VeltMsgUpdateData(LPCSTR lpszMsgID, LPCSTR lpszMsgKey);

BOOL VeltMGetNotify(LPARAM lParam, MSG_NOTIFY_RECORD* pRecord, int* pKind);
int VeltMGetDynamicDataLength(LPARAM lParam);
// Copies the text and a NUL; returns its length, 0 when lParam names none or nSize is short.
int VeltMGetDynamicData(LPARAM lParam, char* pBuf, int nSize);

BOOL VeltMsgAddEvent(IVeltMsgEvent* pEvent);
BOOL VeltMsgRemoveEvent(IVeltMsgEvent* pEvent);  // after it returns the event is not running

BOOL VeltMQuery(const MSGParamQuery* pQuery, LPARAM* pHandle);
BOOL VeltMGetInterfaceQuery(LPARAM hQuery, IMSGData** ppData);
// A cancelled query has no answer (a 1164 already on its way names it still).
BOOL VeltMCancel(LPARAM hQuery);
BOOL VeltMRelease(LPARAM hQuery);
