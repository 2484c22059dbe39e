#pragma once
// The maker's data/authentication proxy: set-up, log-in, session state,
// broadcasts and the items of the log-in answer.
//
// Here the service is the simulated one: the users of the accounts file of
// the install image (Sim\Accounts.xml) and the exchanges of its scenario
// (Sim\Scenario.xml). It answers at the address "sim" (any path); a log-in to
// any other address fails with KORR_LOGIN_NOSERVER, as a server that cannot
// be reached would.
//
// Threads: set-up may run on any one thread; the rest on the main thread.
// Log-in answers and broadcasts are posted from the proxy's own thread as
// WM_SERVICE_NOTIFY (wParam kind, lParam value). For kind 3 (and any kind
// other than 0, 1, 2, 4, 5, 6, 7, 11) the value names a KORR_NOTIFY record
// fetched with KorrGetNotify; the last 256 records are kept.
//
// Buffers the proxy allocates for the caller (KorrGetKorrInfo,
// KorrGetLoginInfoAuth) are freed with KorrFreeBuffer.
#include <windows.h>

#define WM_SERVICE_NOTIFY (WM_USER + 110)  // 1134

// Notification kinds.
enum {
  KORR_NOTIFY_LOGIN = 0,       // value: the log-in result code
  KORR_NOTIFY_DUPUSER = 1,     // the user logged in elsewhere
  KORR_NOTIFY_AUTHORITY = 2,
  KORR_NOTIFY_CALL = 3,        // a KorrCall broadcast; value names the record
  KORR_NOTIFY_CONFIG = 4,
  KORR_NOTIFY_VERSION = 5,
  KORR_NOTIFY_MESSAGE = 6,
  KORR_NOTIFY_VELTKEY = 7,
  KORR_NOTIFY_OFFLINE = 11,
};

// Log-in result codes (kind 0).
enum {
  KORR_LOGIN_OK = 0,
  KORR_LOGIN_NOUSER = 1,       // no such user
  KORR_LOGIN_BADPWD = 2,       // wrong password
  KORR_LOGIN_DUPLICATE = 3,    // the user is logged in already (not produced here)
  KORR_LOGIN_NOPWD = 4,        // no password set for the user yet
  KORR_LOGIN_DISABLED = 6,     // the user may not log in (disabled)
  KORR_LOGIN_UPDATE = 17,      // a forced update is needed (not produced here)
  KORR_LOGIN_NOSERVER = 98,    // the server could not be reached
  KORR_LOGIN_ABORTED = 999,    // the request was abandoned (KorrAbort)
};

// Connection states (KorrGetConnState).
enum { KORR_CONN_NONE = 0, KORR_CONN_LOGGING = 1, KORR_CONN_CONNECTED = 2 };

#pragma pack(push, 1)
// One data server: the same layout as an entry of Korr.cfg.
struct KORR_INFO {
  char szName[65];
  char szIP[129];
  char szPath[326];
  short nBackup;  // 0 primary, 1 backup
};
static_assert(sizeof(KORR_INFO) == 522, "server record");

// A notification record (512 bytes). Kind 0 records made by callers carry the
// code in their first word; broadcasts carry the command at 72 and the text at 76.
struct KORR_NOTIFY {
  int nKind;
  int nClientID;         // the sender's client id, -1 when none
  char szCaller[64];
  int nCode;             // @72
  char szText[436];      // @76
};
static_assert(sizeof(KORR_NOTIFY) == 512, "notify record");

// An authorisation entry (KorrGetLoginInfoAuth).
struct KORR_AUTH {
  char szID[65];         // @0
  char szStartDate[9];   // @65
  char szEndDate[10];    // @74
  int nValid;            // @84, 1 = valid
  char szSubstitute[65]; // @88
  char szExchTitle[131]; // @153
};
static_assert(sizeof(KORR_AUTH) == 284, "authorisation record");
#pragma pack(pop)

// The quote-server information of the log-in: 21 texts and two numbers.
// Texts (1-based as the callers count them): 1 quote key, 2 session key,
// 7 quote server, 13 real-time address, 14 strategy-store hosts, 21 service hosts.
struct KORR_VELTSINFO {
  char szText[21][256];
  int nRTPort;
  int nSysMsgSeq;
};

// A trading date of a trading service (KorrGetTDate).
struct KORR_TDATE {
  int nType;             // date kind (4 stock, 199 overseas, ...)
  int nDate;             // yyyymmdd
  long long tDate;       // @8, local midnight of the date (epoch seconds)
  // As the trading side set them with the record form of KorrSetTDate
  // (0 when set by date or taken from the calendar).
  int nAttr;             // date attribute
  long long tLastDate;   // local midnight of the last trading date
};

struct KORR_TSINFO {
  char szTSID[32];
  char szTSName[256];
};

// Set-up and end.
BOOL KorrInit(HINSTANCE hInstance, LPCSTR lpszApp, LPCSTR lpszKey);
void KorrFini();
// 0 when the command line was consumed (a registration run: keep-waiting is
// cleared and the program ends); otherwise nonzero with keep-waiting left set.
// pWord gets the KORR_CMD_* words found.
int KorrProcessCmdLine(LPCSTR lpszCmdLine, int* pKeepWaiting, int* pWord);
BOOL KorrInitData2(LPCSTR lpszProduct, LPCSTR lpszSettings, BOOL bTradeLoginEdition, LPCSTR lpszProduct2);
void KorrFiniData();
BOOL KorrAddIP(LPCSTR lpszAddrPath, LPCSTR lpszName, LPCSTR lpszReserved, BOOL bPrimary);
BOOL KorrRegisterClassFactory();
void KorrSetNotify(HWND hWnd);
BOOL KorrPInit(HWND hWnd, int nFlag, LPCSTR lpszKey);
// Waits for the proxy's thread, which ends once its queue is empty, and runs
// what came after, in order.
void KorrPFini();
int KorrGetNewID(LPCSTR lpszAppID);
// Registers a client; its window (KorrPInit's, else KorrSetNotify's) hears broadcasts.
BOOL KorrRegister(LPCSTR lpszAppID, int nClientID);
BOOL KorrGetKorrInfo(KORR_INFO** ppInfo, int* pCount);
BOOL KorrDefaultLogin(LPCSTR lpszLoginXml);
void KorrFreeBuffer(void* p);

// Log-in and state.
BOOL KorrLogin(HWND hWnd, LPCSTR lpszUser, LPCSTR lpszPwd, LPCSTR lpszAddr, LPCSTR lpszPath, LPCSTR lpszExtra,
               LPCSTR lpszMacList);
BOOL KorrIsLogin();
BOOL KorrGetConnState(int* pState);
BOOL KorrSetConnState(int nState);
BOOL KorrLogout(HWND hWnd);
// The trade-login edition (KorrInitData2's flag): the trade login stands for
// the data login (the data login that follows it, with the trade user, does
// not end it). While it stands KorrIsLogin is TRUE and KorrSetConnState may
// make the login connected; it ends with KorrLogout or a null or empty user.
// FALSE (logged) outside the edition.
BOOL KorrSetTradeLogin(LPCSTR lpszUser);
BOOL KorrAbort();
// Changes the logged-in user's password in the accounts file when the old
// one is right. A null new password makes it (old as the new password, 0).
BOOL KorrChangePwd(LPCSTR lpszOldPwd, LPCSTR lpszNewPwd);
// As the trade and password dialogs call it (new password, flag 0 or 1): the
// logged-in user's password becomes the new one; the session is the proof.
BOOL KorrChangePwd(LPCSTR lpszNewPwd, int nFlag);
int KorrLastError();
// The running instances of a program of the product ("" or null: this one,
// this process included); 0 when they cannot be counted.
int KorrApCount(LPCSTR lpszApp);
BOOL KorrGetNotify(LPARAM lValue, KORR_NOTIFY* pRecord, int* pKind);
BOOL KorrGetAppInitState(int* pState);
BOOL KorrAppInitState(int nState);
BOOL KorrServerGroupDefault();
BOOL KorrServerGroupNext(LPCSTR lpszGroup);

// Posts the command to every registered window as kind 3 (code and text in
// the record); 0 when nobody could be told.
int KorrCall(LPCSTR lpszCaller, long nClientID, long nCmd, LPCSTR lpszText);

// Items of the log-in answer. KorrGetUserInfo writes at most
// KORR_USERINFO_SIZE bytes (item 24 with the key "Source": KORR_SOURCE_SIZE).
// Missing items give an empty text and 0.
#define KORR_USERINFO_SIZE 1024
#define KORR_SOURCE_SIZE 5120
int KorrGetUserInfo(int nItem, LPSTR lpszBuf, LPCSTR lpszKey);
BOOL KorrSetUserInfo(int nItem, LPCSTR lpszText, LPCSTR lpszKey);
int KorrGetLoginInfo(int nItem, LPSTR lpszBuf, int nSize, LPCSTR lpszKey = NULL);
BOOL KorrSetLoginInfo(int nItem, LPCSTR lpszText, LPCSTR lpszKey = NULL);
// nFlag 0 exchanges, 1 news, 2 applications: an array of KORR_AUTH.
// The lists the trade login set (KorrSetLoginInfoAuth) come first; without
// them and without a session: FALSE.
BOOL KorrGetLoginInfoAuth(int nFlag, BYTE** ppBytes, int* pCount);
// The trade-login edition: the right lists of the trade login's answer, kept
// (copied) as the login's lists until the trade login ends. FALSE (logged)
// outside the edition.
BOOL KorrSetLoginInfoAuth(int nFlag, const KORR_AUTH* pRecords, int nCount);
BOOL KorrGetVeltSInfo(KORR_VELTSINFO* pInfo);
int KorrGetUserExtraValue(LPCSTR lpszCaller, LPCSTR lpszKey, LPSTR lpszBuf, int nSize);
BOOL KorrSetUserExtraValue(LPCSTR lpszCaller, LPCSTR lpszKey, LPCSTR lpszValue);
int KorrGetHtmlHost(LPSTR lpszBuf);  // 260 bytes

// Trading dates of the trading services.
BOOL KorrSetTDate(LPCSTR lpszTSID, int nType, int nDate);
// nType -1: any kind. A service told no date gets the scenario calendar's
// trading day on or after today while a user is logged in.
BOOL KorrGetTDate(LPCSTR lpszTSID, int nType, KORR_TDATE* pOut);

// ---- Version, configuration and system-message checks ----
// The program tells the service what it has through three callbacks, asked
// on the proxy's thread while a check runs (each returns nonzero when it
// filled its answer, a buffer of KORR_CBANSWER_SIZE bytes):
//   version: (context, application key, answer "version,language,key")
//   config:  (context, application key, answer "file,yyyymmddhhmmss")
//   sysmsg:  (context, answer "%u" of the last message sequence the user read)
// After a successful log-in, and on request, the proxy compares them with what
// the service publishes and posts WM_SERVICE_NOTIFY kind 4 (configuration), 5
// (version) or 6 (system messages); KorrGetUpdateInfo then gives the entries.
// The automatic check after a log-in posts only what differs; a requested
// check (KorrVersionCheck, KorrMessageCheck) always posts its kind.
#define KORR_CBANSWER_SIZE 1024
typedef BOOL (*KORR_VERSIONINFO_PROC)(void* pContext, LPCSTR lpszName, LPSTR lpszAnswer);
typedef BOOL (*KORR_CONFIGINFO_PROC)(void* pContext, LPCSTR lpszName, LPSTR lpszAnswer);
typedef BOOL (*KORR_SYSMSGINFO_PROC)(void* pContext, LPSTR lpszAnswer);
BOOL KorrSetVersionInfoCallback(KORR_VERSIONINFO_PROC pfn, void* pContext);
BOOL KorrSetConfigInfoCallback(KORR_CONFIGINFO_PROC pfn, void* pContext);
BOOL KorrSetSysMsgInfoCallback(KORR_SYSMSGINFO_PROC pfn, void* pContext);

// Asks the service now; FALSE when nobody is logged in or no callback is set.
BOOL KorrVersionCheck();
BOOL KorrMessageCheck();
// Switches the automatic version check after a log-in (on by default).
BOOL KorrSetVersionCheck(BOOL bCheck);
// Messages up to this sequence were read: they are not reported again.
BOOL KorrMessageConfirm(UINT nSeq);

// Entry names of the update list.
#define KORR_UPDATE_VERSION "VersionUpdate"
#define KORR_UPDATE_SYSMSG "SysMsgUpdate"
// A configuration entry is named after its application key.

struct KORR_UPDATEITEM {
  char szFile[1024];     // the file, or the text of a system message
  char szTime[16];       // yyyymmddhhmmss
  char szAddress[1024];
  char szExtra[260];     // version (version entries), sequence (messages)
};
struct KORR_UPDATEENTRY {
  char szName[65];
  int nCount;
  KORR_UPDATEITEM* pItems;
};
struct KORR_UPDATELIST {
  int nCount;
  KORR_UPDATEENTRY* pEntries;
};
// The entries of the last check; free with KorrFreeUpdateInfo.
BOOL KorrGetUpdateInfo(KORR_UPDATELIST* pList);
void KorrFreeUpdateInfo(KORR_UPDATELIST* pList);

// ---- Command line ----
// Words of KorrProcessCmdLine's third argument.
#define KORR_CMD_EMBEDDING 0x0001    // started to serve other programs of the product
#define KORR_CMD_REGSERVER 0x0002    // a registration run
#define KORR_CMD_UNREGSERVER 0x0004  // an unregistration run

// ---- Trading register ----
// The trading side tells the service its services, accounts, states, trading
// dates and holdings. Status and holdings changes are posted to the notify
// window and the clients' windows as kind 8 (KORR_TSLOGIN_NOTIFY) and kind 9
// (KORR_TSHOLDING_NOTIFY), fetched with KorrGetNotify.
enum { KORR_NOTIFY_TSLOGIN = 8, KORR_NOTIFY_TSHOLDING = 9 };

#pragma pack(push, 1)
struct KORR_TSACCOUNT {
  int nKind;             // 1 securities, 2 futures and options, 3 Hong Kong
  char szAccount[32];
  char szText[256];
  char szUID[256];
  char szDispUID[256];
};
static_assert(sizeof(KORR_TSACCOUNT) == 804, "trading account record");

struct KORR_TSLOGIN_NOTIFY {
  char szTSID[32];       // @0
  int nLogin;            // @32, the service's status (0 logged out)
  char reserved[476];
};
static_assert(sizeof(KORR_TSLOGIN_NOTIFY) == 512, "notify record");

struct KORR_TSHOLDING_NOTIFY {
  char szTSID[32];       // @0
  char szAccount[32];    // @32
  int nKind;             // @64
  char reserved[444];
};
static_assert(sizeof(KORR_TSHOLDING_NOTIFY) == 512, "notify record");
#pragma pack(pop)

// A trading date as the trading side sends it: local midnights.
struct KORR_TDATEINFO {
  long long tDate;
  int nAttr;
  long long tLastDate;
};

BOOL KorrAddTS(const KORR_TSINFO* pInfo);
int KorrGetTSCount();
BOOL KorrGetTSInfo(int nIndex, KORR_TSINFO* pInfo);
// Adds or replaces (same kind and account) an account of a registered service.
BOOL KorrAddTSAccount(LPCSTR lpszTSID, const KORR_TSACCOUNT* pAccount);
BOOL KorrClearTSAccount(LPCSTR lpszTSID);
// An array of KORR_TSACCOUNT freed with KorrFreeBuffer; null when none.
BOOL KorrGetTSAccounts(LPCSTR lpszTSID, KORR_TSACCOUNT** ppAccounts, int* pCount);
BOOL KorrSetTSStatus(LPCSTR lpszTSID, int nStatus);
BOOL KorrGetTSStatus(LPCSTR lpszTSID, int* pStatus);
BOOL KorrSetTDate(LPCSTR lpszTSID, int nType, const KORR_TDATEINFO* pDate);
BOOL KorrSetAccTDate(LPCSTR lpszTSID, int nKind, long long tDate);
BOOL KorrGetAccTDate(LPCSTR lpszTSID, int nKind, KORR_TDATE* pOut);
// Holdings of an account: symbol ids joined by ",".
BOOL KorrSetAccountHolding(LPCSTR lpszTSID, LPCSTR lpszAccount, int nKind, LPCSTR lpszSymbols);
int KorrGetAccountHolding(LPCSTR lpszTSID, LPCSTR lpszAccount, int nKind, LPSTR lpszBuf, int nSize);

// ---- Order routing, extra values, programs ----
#pragma pack(push, 1)
// One order-routing login item: its text names the message-service
// connection (and is the MsgID of the account's execution lines); address
// and port are that message server's.
struct KORR_ORLO_ITEM {  // 262 bytes
  char szName[128];        // @0
  short nKey;              // @128, 1, 2, ...
  char szAddress[130];     // @130
  unsigned short nPort;    // @260
};
#pragma pack(pop)
static_assert(sizeof(KORR_ORLO_ITEM) == 262, "order-routing item");

// The login's order-routing information. The texts keep the callers'
// offsets; the two owned blocks are freed with KorrFreeBuffer.
struct KORR_ORLOINFO {
  char szRouting[5];       // @0, the routing code
  char szBranch[11];       // @5, the branch (broker id)
  int nKind;               // @16, the kind of the order-routing service (1)
  char szAddress[120];     // @20, the routing service: "host:port/TDS"
  char* pszIds;            // the login's accounts joined by ","
  KORR_ORLO_ITEM* pItems;
  int nCount;
};

// FALSE while nobody is logged in or the login has no order-routing service.
BOOL KorrGetOrloInfo(KORR_ORLOINFO* pInfo);

// The extra texts of a trade login ("<Key>value</Key>..."): kept until set
// again; a value is the text of its first element of that name.
BOOL KorrSetExtra(LPCSTR lpszText);
BOOL KorrSetTradeExtra(LPCSTR lpszText);
int KorrGetExtraValue(LPCSTR lpszKey, LPSTR lpszBuf, int nSize);
int KorrGetTradeExtraValue(LPCSTR lpszKey, LPSTR lpszBuf, int nSize);
// The user extra text of a trade login that stands for the program's login
// ("<Key>value</Key>..."): each value as KorrSetUserExtraValue sets it, read
// back through KorrGetUserExtraValue.
BOOL KorrSetUserExtra(LPCSTR lpszText);

// Starts a program of the install folder with the argument text split into
// an argument vector (double quotes group; no shell reads it). A path
// outside the install folder (after resolving links and ".."), a file that
// is not an executable program, or a program that cannot start is refused
// and logged. TRUE when it started.
BOOL KorrWinExec(LPCSTR lpszAppID, LPCSTR lpszExecutable, LPCSTR lpszArgument);
