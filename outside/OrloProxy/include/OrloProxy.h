#pragma once
// The maker's order-routing client (OrloProxy, connection object OrloObj):
// account verification, routing passwords, TDF reports, report pages, the
// sales authorisation and account announcements.
//
// Served here by the simulated broker's routing servers
// (sim::BrokerServers): OrloConnect names the server as "host:port" and the
// path "TDS". Requests run on the client's own thread; each answer is
// announced to the window of OrloProxyInit as WM_ORLO_NOTIFY (wParam the
// kind, lParam the request handle): 0 the answer is ready, 1 not connected,
// 2 the server is down, 9 the request failed (the answer's status tells
// why). An asynchronous TDF query is answered once its identifier, told on
// the message service ("12" and the 16 characters), is handed back with
// OrloAsyncTDFReady. Handles live until OrloRelease; a cancelled one has no
// answer (a notice already on its way names a handle its owner dropped).
#include <windows.h>

#include <cstddef>
#include <cstdint>

#define WM_ORLO_NOTIFY (WM_USER + 130)  // 1154

enum { ORLO_NOTIFY_READY = 0, ORLO_NOTIFY_NOCONN = 1, ORLO_NOTIFY_DOWN = 2, ORLO_NOTIFY_FAILED = 9 };
// TDF answer statuses: success of OrloQueryTDF and of OrloAsyncQueryTDF.
enum { ORLO_TDF_OK = 6, ORLO_ASYNC_TDF_OK = 0 };
// Verify and password answers (the answer record's result) and sales states.
enum {
  ORLO_VERIFY_OK = 6,
  ORLO_VERIFY_BADPWD = 7,
  ORLO_VERIFY_NOACCOUNT = 8,
  ORLO_VERIFY_NOTUSERS = 9,
  ORLO_VERIFY_NOBROKER = 10,
  ORLO_VERIFY_BADROUTING = 12,
  ORLO_SALES_OK = 6,
  ORLO_SALES_NONE = 9,
};

#pragma pack(push, 1)
// Texts are NUL-terminated, at most their size less one.
struct OrloParamVerify {  // 65 bytes
  char szBrokerID[11];    // @0, the branch (broker id) of the login
  char szRouting[11];     // @11, the routing code of the login
  char szAccount[11];     // @22
  char szUser[21];        // @33
  char szSecond[11];      // @54, the account's routing password
};
struct OrloParamChangePwd {  // 55 bytes
  char szBrokerID[11];
  char szRouting[11];
  char szAccount[11];
  char szOldPwd[11];
  char szNewPwd[11];
};
struct OrloParamQueryTDF {  // 88 bytes
  char szBranch[11];
  char szLoginItem[11];
  char szAccount[11];
  char szCodes[51];  // @33, codes joined by ","
  int nRequery;      // @84
};
struct OrloParamAsyncTDFReady {  // 17 bytes
  char szID[17];
};
struct OrloParamOpenPage {  // 60 bytes
  char szBranch[11];
  char szLoginItem[11];
  char szAccount[11];
  char szUser[21];  // @33
  char pad[2];
  int nPage;        // @56
};
struct OrloParamSalesAuth {  // 22 bytes
  char szBranch[11];
  char szRouting[11];
};
struct OrloParamUniqueAID {  // 16 bytes
  char szAccount[12];
  int nFlag;  // @12: 1 announce, 0 withdraw
};
// The answer record of a verification or a password change.
struct OrloVerifyAnswer {
  char szAccount[11];
  int nResult;  // @11
  char szText[64];
};
#pragma pack(pop)
static_assert(sizeof(OrloParamVerify) == 65 && sizeof(OrloParamChangePwd) == 55 &&
                  sizeof(OrloParamQueryTDF) == 88 && sizeof(OrloParamAsyncTDFReady) == 17 &&
                  sizeof(OrloParamSalesAuth) == 22 && sizeof(OrloParamUniqueAID) == 16,
              "order-routing records");
static_assert(offsetof(OrloParamVerify, szSecond) == 54 && offsetof(OrloParamQueryTDF, nRequery) == 84 &&
                  offsetof(OrloParamOpenPage, nPage) == 56 && offsetof(OrloVerifyAnswer, nResult) == 11,
              "order-routing offsets");

class IOrloVerify {
 public:
  virtual const OrloVerifyAnswer* GetAnswer() = 0;

 protected:
  virtual ~IOrloVerify() = default;
};
using IOrloChangePasswd = IOrloVerify;

class IOrloTDFItem {
 public:
  virtual const char* GetCode() = 0;
  virtual int GetIndex() = 0;  // its place in the answer
  virtual uint16_t GetHeaderLength() = 0;
  virtual uint16_t GetRecordLength() = 0;
  virtual uint32_t GetRecordCount() = 0;
  virtual uint32_t GetReportDate() = 0;
  virtual BOOL CopyHeader(void* pBuf, int nLength) = 0;   // FALSE when nLength is short
  virtual BOOL CopyRecords(void* pBuf, int nLength) = 0;  // record length x count

 protected:
  virtual ~IOrloTDFItem() = default;
};

class IOrloTDF {
 public:
  virtual int GetStatus() = 0;
  virtual int GetItemCount() = 0;
  virtual BOOL FindItem(const char* lpszCode, IOrloTDFItem** ppItem) = 0;

 protected:
  virtual ~IOrloTDF() = default;
};

// A sales authorisation: released by its owner.
class IOrloSalesAuth {
 public:
  virtual int GetState() = 0;
  virtual int GetCount() = 0;
  virtual const char* GetAccount(int nIndex) = 0;  // null out of range
  virtual void Release() = 0;

 protected:
  virtual ~IOrloSalesAuth() = default;
};

BOOL OrloInit(HINSTANCE hInstance, LPCSTR lpszFolder, LPCSTR lpszText1, LPCSTR lpszText2);
// 0 when the command line was a registration run (nothing more to do).
int OrloProcessCmdLine(LPCSTR lpszCmdLine, int* pKeepWaiting, int nFlag);
BOOL OrloInitData();
BOOL OrloRegisterClassFactory();
BOOL OrloProxyInit(HWND hWnd, int nFlag, LPCSTR lpszAppID, LPCSTR lpszKey);
BOOL OrloConnect(LPCSTR lpszAddress, LPCSTR lpszPath);
BOOL OrloDisConnect();
void OrloProxyFini();
// Lets the request thread end after the requests it holds, without waiting;
// later requests are refused. OrloProxyFini joins it.
void OrloProxyAskStop();
void OrloFiniData();
void OrloFini();
BOOL OrloSetServerTime(int nDate, int nTime);

BOOL OrloVerify(const OrloParamVerify* pParam, LPARAM* pHandle);
BOOL OrloGetInterfaceVerify(LPARAM hRequest, IOrloVerify** ppAnswer);
BOOL OrloChangePwd(const OrloParamChangePwd* pParam, LPARAM* pHandle);
BOOL OrloGetInterfaceChangePasswd(LPARAM hRequest, IOrloChangePasswd** ppAnswer);
BOOL OrloGetSalesAuth(const OrloParamSalesAuth* pParam, IOrloSalesAuth** ppAnswer);
BOOL OrloUniqueAID(const OrloParamUniqueAID* pParam);

BOOL OrloQueryTDF(const OrloParamQueryTDF* pParam, LPARAM* pHandle);
BOOL OrloAsyncQueryTDF(const OrloParamQueryTDF* pParam, LPARAM* pHandle);
BOOL OrloAsyncTDFReady(const OrloParamAsyncTDFReady* pParam);
BOOL OrloGetInterfaceQueryTDF(LPARAM hRequest, IOrloTDF** ppAnswer);
BOOL OrloGetInterfaceAsyncQueryTDF(LPARAM hRequest, IOrloTDF** ppAnswer);
BOOL OrloOpenPage(const OrloParamOpenPage* pParam);
BOOL OrloCancel(LPARAM hRequest);
BOOL OrloRelease(LPARAM hRequest);
