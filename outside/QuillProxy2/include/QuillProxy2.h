#pragma once
// The maker's trading proxy (QuillProxy2 and its objects, QuillObj): the
// trading services, one counted object per service, requests with their
// typed results, and trade notices (1174) posted to the manager window.
// Used on the main thread. Records read by byte offset keep the offsets of a
// 32-bit build for their ints and fixed texts.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#define WM_TRADE_NOTIFY 1174      // wParam event kind 0-5, lParam a record for QuillGetNotify
#define WM_TS_REQUEST_DONE 1337   // the usual message of a request's notify record

// ---- records ------------------------------------------------------------

struct QUILLP_TSINFO {  // 288 bytes
  char id[32];
  char name[256];
};

struct QUILLP_LOGIN_INFO {  // 1,328 bytes
  int nFlag;        // 1 = not the program's own login
  int nLoginKind;   // 0 personal id, 1 securities account, 2 futures account, 9 general id
  char branch[32];
  char loginId[256];
  char password[256];
  int nUseMultiMarket;
  int nSimulated;
  char reserved[256];
  char certificate[512];
};

// An account's hedge word: it may place hedge orders, and hedge sales.
enum { QUILLP_HEDGE = 0x1, QUILLP_HEDGE_SELL = 0x2 };

// The proxy's account record (AccInfo), 3,236 bytes.
struct QUILLP_ACCINFO {
  int nKind;  // 1 securities, 2 futures and options, 3 overseas
  char id[32];
  char branch[512];
  char name[288];
  char userId[256];
  char displayUserId[256];
  char keyText[64];       // "branch-id", or the id alone
  char password[256];     // the caller's; the proxy never fills it
  int nPwdChange;         // 1 = the password must be changed now
  int nCredit;            // 1 = the account trades on credit
  int nCertKind;          // 1-3, -1 none
  int nPwdAlert;          // 1 = the password is due to be changed
  int nMsgServer;         // the message-server entry it uses, -1 none
  char msgGroup[32];
  char msgAddress[64];
  int nMsgPort;
  char msgUser[32];
  char msgId[16];
  char msgKey[32];
  char msgSpecialRef[32];
  int nMsgOptions;
  int nAccFlag;
  char creator[32];
  char msgConnKey[32];    // message-server entries: the connection's key
  int nHedge;             // the hedge word: HEDGE_* bits the broker grants
  char reserved[1260];
};

// The login record of a user id: its certificate information of one kind
// (1-3), 2,956 bytes. The user-id store keeps and compares it whole.
struct QUILLP_CERT_INFO {
  int nKind;
  int nRequired;
  char classId[128];     // the plug-in QuillPGetCAObject loads
  char param[256];
  char signer[512];
  char signerKey[256];
  char message[512];
  char signString[256];  // the initial sign string
  char status[1028];     // "NN_text"
};
using QUILLP_LOGIN_RECORD = QUILLP_CERT_INFO;

struct QUILLP_LOGOUT_INFO {  // 552 bytes
  int nFlag;  // 1 = a further user id (not the program's login)
  int nLoginKind;
  char branch[32];
  char loginId[256];
  char tradeUserId[256];
};

struct QUILLP_CHANGEPWD_INFO {  // 804 bytes
  int nUidFlag;  // 0 = the service's trade user id
  char branch[32];
  char userId[256];
  char oldPassword[256];
  char newPassword[256];
};

// Certificate requests: the plug-in class id and key text of a login id;
// the check of a signature over the initial sign string (QUILLP_CERT_INFO).
struct QUILLP_LOGINCAKEY_INFO {
  char loginId[256];
};
struct QUILLP_CASIGNCHECK {
  char signer[256];       // the user id that logged in
  char signString[256];   // the initial sign string
  char signature[8192];   // a detached CMS signature (PEM) of signString
};

// ITSConfig's service information block, 329 bytes.
struct QUILLP_SERVICE_INFO {
  char cValid;
  char reserved[63];
  char name[265];
};

// ITSConfig's order-window price settings.
struct QUILLP_TRADE_UI_INFO {
  int nPriceButton;  // 0: the price column offers no price-type choices
  int reserved[7];
};

// ITSConfig's branch record, 329 bytes.
struct QUILLP_BRANCH_INFO {
  char id[32];
  char code[32];
  char name[256];
  char cMarket;  // 'S' securities, 'F' futures and options
  char reserved[8];
};

// A request's notify record: the proxy posts message to wnd, wParam the
// request's first id, lParam the parameter.
struct QUILLP_NOTIFY_INFO {
  HWND hWnd;
  UINT nMessage;
  LPARAM lParam;
};

// The 1174 record, 384 bytes; its fields after @72 by event kind (wParam).
enum QUILL_NOTIFY_KIND {
  QUILL_NOTIFY_LOGIN = 0,     // login status
  QUILL_NOTIFY_EXCHANGE = 1,  // an exchange's notice
  QUILL_NOTIFY_LISTS = 2,     // lists to query again
  QUILL_NOTIFY_MATCHES = 3,   // the match list
  QUILL_NOTIFY_ORDERS = 4,    // several orders
  QUILL_NOTIFY_ORDER = 5,     // one order
};
#define QUILL_LIST_ORDERS 1
#define QUILL_LIST_MATCHES 2
#define QUILL_LIST_HOLDINGS 4
#define QUILL_LIST_MONEY 8

struct QUILL_NOTIFY_RECORD {
  char serviceId[32];
  char account[32];
  int nAccountKind;
  int reserved0;
  union {
    struct {
      int nStatus;  // 100 logged in (flag), 300 logged in elsewhere
      int nFlag;
    } login;
    struct {
      char code[32];  // "TW", "TF", "HK"
      int nPhase;     // its day phase now (0 before the open, 1 pre-open, 2 trading, 3 odd lots, 4 over, 5 no session)
    } exchange;
    struct {
      int nLists;      // QUILL_LIST_* bits
      int nAll;        // 1 = every list
      int nTradeDate;  // the new trading date when the broker's day rolled (every list then), else 0
    } lists;
    struct {  // kind 4: the orders' keys and numbers; kind 3: the new fills' numbers and their orders' numbers
      int nCount;
      int keys[6];
      char ids[6][32];
      int nNotifyCode;  // kind 4: 6 when the broker changed one of the orders, else 0
    } orders;
    struct {
      int nKey;          // the broker's order id
      char id1[20];      // order id text
      char id2[20];      // state text
      char number[32];   // order number
      int nWithMatches;  // 1 = the match list changed too
      int nState;        // the broker's order state
      int nCode;         // its refusal or cancel code
      int nNotifyCode;   // 6 when the broker changed the order (price or volume), else 0
    } order;
    char raw[312];
  };
};

// Orders (records of ours: nobody reads them by offset).
struct QUILLP_ORDER_INFO {
  char account[32];
  char symbol[32];
  char cSide;      // 'B' / 'S'
  char cTif;       // 'R', 'I', 'F'
  int nTradeType;  // 0 whole lots, 1 odd lots, 2 fixed price (at the close; dPrice unread)
  int nOrderKind;  // 0 cash, 1 margin, 2 short, 10 futures open, 11 close
  int nPriceType;  // 0 limit, 4 market
  double dPrice;
  int nQuantity;   // shares or contracts
  // A detached CMS signature (PEM) of the order's sign text
  // (QuillPGetOrderSignText) by the account owner's certificate; empty when unsigned.
  char signature[8192];
  // Conditional: waits until the market trades at or above ('>') or at or
  // below ('<') dTouchPrice; 0 none.
  char cTouchWay;
  double dTouchPrice;
  // A two-leg futures spread: the second leg (the other side, the same
  // quantity); dPrice is then leg 1 less leg 2. Empty: one leg.
  char symbol2[32];
  // The client's id of the order (CID, in the sign text): the broker enters
  // an account's order once for an id. Empty: the proxy gives a new one
  // before it signs; a caller that signs itself sets it first.
  char clientId[24];
};

struct QUILLP_CHANGE_INFO {
  char number[32];
  double dPrice;   // 0 = keep
  int nQuantity;   // new open quantity, 0 = keep
};

struct QUILLP_CANCEL_INFO {
  char number[32];
};

// Query request (QueryAll, QueryMatch, QueryHolding).
struct QUILLP_QUERY_INFO {  // 100 bytes
  int nDate;
  int nTradeType;
  int nSilent;
  char account[32];
  char branch[32];
  int nReserved;
  char product[20];  // empty = every symbol
};

struct QUILLP_QUERYORDER_RECORD {
  int nFlags;  // bit 0: can cancel
  char account[32];
  char number[32];
  char symbol[32];
  int nSide;   // 1 buy, 2 sell
  int nTradeType;
  int nPriceType;
  char cTif;
  double dPrice;
  int nQuantity, nMatched, nCancelled, nRemaining;
  int nState;
  char stateText[32];
  int nCode;
  int nDate;
  long long llCreateTime, llUpdateTime;  // epoch seconds
  int nOrderKind;  // securities: 0 cash, 1 margin, 2 short (QUILLP_ORDER_INFO's); 0 otherwise
  double dMatchPrice;  // the fills' average price; 0 before any
};

struct QUILLP_QUERYMATCH_RECORD {
  int nFillNo;
  char account[32];
  char number[32];
  char symbol[32];
  int nSide;  // 1 buy, 2 sell
  double dPrice;
  int nQuantity;
  long long llTime;  // epoch seconds
  double dAmount, dFee, dTax;
  int nOrderKind;  // its order's, as QUILLP_QUERYORDER_RECORD's
};

struct QUILLP_HOLDING_RECORD {
  char account[32];
  char symbol[32];
  int nKind;  // 0 cash, 1 margin, 2 short
  int nQuantity;
  double dCost, dRealised, dUnrealised;
  double dLast;
};

// Futures and options queries (TFXQueryAll, TFXQueryMatch, TFXQueryOI):
// the query record without the product text, 80 bytes.
struct QUILLP_TFX_QUERY_INFO {
  int nDate;
  int nTradeType;
  int nSilent;
  char account[32];
  char branch[32];
  int nReserved;
};

// Records of ours (nobody reads them by offset): the base record and the
// second leg, the offset (0 open, 1 close), the currency of overseas rows.
// The kind: 7 a futures spread, both legs in one record (symbol2 the second,
// a fill's second leg at dPrice2), 10 an options combination; 0 one leg.
struct QUILLP_TFX_QUERYORDER_RECORD {
  QUILLP_QUERYORDER_RECORD order;
  int nOffset;
  char symbol2[32];  // empty: one leg
  int nSide2;
  double dPrice2;
  int nKind;
};

struct QUILLP_TFX_QUERYMATCH_RECORD {
  QUILLP_QUERYMATCH_RECORD match;
  int nOffset;
  char symbol2[32];
  int nSide2;
  double dPrice2;
  int nKind;
};

// An open-interest row: a contract held long (side 1) or short (2); a
// spread's row carries its second leg.
struct QUILLP_TFX_OI_RECORD {
  char account[32];
  char symbol[32];
  int nSide;
  int nQuantity;
  double dAvgPrice, dLast, dUnrealised, dRealised;
  char symbol2[32];  // empty: one leg
  int nSide2;
  double dAvgPrice2, dLast2;
};

struct QUILLP_QUERYORDER_RECORD_HK {
  QUILLP_QUERYORDER_RECORD order;
  char currency[8];
  int nGroup;  // 5 = the first group
};

struct QUILLP_QUERYMATCH_RECORD_HK {
  QUILLP_QUERYMATCH_RECORD match;
  char currency[8];
};

struct QUILLP_HOLDING_RECORD_HK {
  QUILLP_HOLDING_RECORD holding;
  char currency[8];
};

// Trade dates: the request names an account kind (1 securities, 2 futures
// and options, 3 overseas).
struct QUILLP_TDATE_INFO {
  int nKind;
};

// A trade-date entry, 28 bytes.
struct QUILLP_TDATE_RECORD {
  int nDate;       // yyyymmdd
  int nAttr;       // 0 a regular trading day
  int nNextTime;   // when the next date takes over (epoch seconds on the service's clock)
  int nNextDate;
  int nNextAttr;
  int nLastDate;   // the trading day before
  int nAccountKind;
};

// An account's trade date, 12 bytes.
struct QUILLP_ACC_TDATE_RECORD {
  int nDate;
  int nNextTime;
  int nReserved;
};

// What QuillSetTDate keeps for a service and kind.
struct QUILLP_SETTDATE_INFO {
  long long tDate;  // local midnight of the date (epoch seconds)
  int nAttr;
  long long tLastDate;
};

static_assert(sizeof(QUILLP_TSINFO) == 288, "QUILLP_TSINFO");
static_assert(sizeof(QUILLP_TFX_QUERY_INFO) == 80 && sizeof(QUILLP_TDATE_RECORD) == 28 &&
                  sizeof(QUILLP_ACC_TDATE_RECORD) == 12,
              "futures query and trade-date records");
static_assert(sizeof(QUILLP_LOGIN_INFO) == 1328 && offsetof(QUILLP_LOGIN_INFO, password) == 296 &&
                  offsetof(QUILLP_LOGIN_INFO, certificate) == 816,
              "QUILLP_LOGIN_INFO");
static_assert(sizeof(QUILLP_ACCINFO) == 3236 && offsetof(QUILLP_ACCINFO, id) == 4 &&
                  offsetof(QUILLP_ACCINFO, branch) == 36 && offsetof(QUILLP_ACCINFO, name) == 548 &&
                  offsetof(QUILLP_ACCINFO, userId) == 836 && offsetof(QUILLP_ACCINFO, displayUserId) == 1092,
              "QUILLP_ACCINFO");
static_assert(sizeof(QUILLP_LOGIN_RECORD) == 2956 && offsetof(QUILLP_CERT_INFO, status) == 1928, "QUILLP_LOGIN_RECORD");
static_assert(sizeof(QUILLP_LOGOUT_INFO) == 552 && sizeof(QUILLP_CHANGEPWD_INFO) == 804 &&
                  offsetof(QUILLP_CHANGEPWD_INFO, oldPassword) == 292 &&
                  offsetof(QUILLP_CHANGEPWD_INFO, newPassword) == 548,
              "logout and password records");
static_assert(sizeof(QUILLP_SERVICE_INFO) == 329 && offsetof(QUILLP_SERVICE_INFO, name) == 64, "service info");
static_assert(sizeof(QUILLP_BRANCH_INFO) == 329 && offsetof(QUILLP_BRANCH_INFO, code) == 32 &&
                  offsetof(QUILLP_BRANCH_INFO, name) == 64 && offsetof(QUILLP_BRANCH_INFO, cMarket) == 320,
              "branch info");
static_assert(sizeof(QUILL_NOTIFY_RECORD) == 384 && offsetof(QUILL_NOTIFY_RECORD, nAccountKind) == 64 &&
                  offsetof(QUILL_NOTIFY_RECORD, login.nStatus) == 72 &&
                  offsetof(QUILL_NOTIFY_RECORD, orders.keys) == 76 && offsetof(QUILL_NOTIFY_RECORD, orders.ids) == 100 &&
                  offsetof(QUILL_NOTIFY_RECORD, order.id1) == 76 && offsetof(QUILL_NOTIFY_RECORD, order.id2) == 96 &&
                  offsetof(QUILL_NOTIFY_RECORD, order.number) == 116 &&
                  offsetof(QUILL_NOTIFY_RECORD, order.nWithMatches) == 148 &&
                  offsetof(QUILL_NOTIFY_RECORD, order.nState) == 152 &&
                  offsetof(QUILL_NOTIFY_RECORD, order.nNotifyCode) == 160 &&
                  offsetof(QUILL_NOTIFY_RECORD, orders.nNotifyCode) == 292,
              "1174 record");
static_assert(sizeof(QUILLP_QUERY_INFO) == 100 && offsetof(QUILLP_QUERY_INFO, account) == 12 &&
                  offsetof(QUILLP_QUERY_INFO, branch) == 44 && offsetof(QUILLP_QUERY_INFO, product) == 80,
              "QUILLP_QUERY_INFO");

// ---- objects ------------------------------------------------------------

class ITSUnknown {
 public:
  virtual long AddRef() = 0;
  virtual long Release() = 0;  // deletes itself at 0

 protected:
  virtual ~ITSUnknown() = default;
};

class ITSResult : public ITSUnknown {
 public:
  virtual int GetResultCode() = 0;  // 0 success
  virtual const char* GetErrorCode() = 0;
  virtual const char* GetMessageText() = 0;
};

struct QUILLP_ACCOUNT_INFO;  // QuillServiceFacts.h

class ITSRequest : public ITSUnknown {
 public:
  // The account a request of one account runs for (the record of
  // CDealMgr::BuildRequestAccInfo, copied; the copy is wiped with the
  // request). 0 when taken, negative when this request takes none or the
  // record is empty.
  virtual int SetAccountInfo(const QUILLP_ACCOUNT_INFO* info) { return info ? -1 : -1; }
  virtual void GetIDs(int* id1, int* id2) = 0;
  virtual void SetNotify(const QUILLP_NOTIFY_INFO* notify) = 0;  // null: none
  // Runs the request; hEvent (CRequestTracker's) is signalled when it is
  // answered. 0 when it started, else an error code (the result tells it too).
  virtual int Call(int, int, HANDLE hEvent) = 0;
  virtual int CallNoWait() = 0;
  virtual BOOL IsRunning() = 0;
  virtual void Cancel() = 0;
  virtual int GetResult(ITSResult** out) = 0;  // counted; 0 when there is none yet
};

class ITSConfig : public ITSUnknown {
 public:
  virtual int GetServiceInfo(QUILLP_SERVICE_INFO* out) = 0;
  virtual int GetBranchCount() = 0;
  virtual int GetBranch(int index, QUILLP_BRANCH_INFO* out) = 0;  // 0 out of range
  // ---- the trade manager's part
  // A configuration value by key ("WebLoginPath" as "<WebLoginPath>...</WebLoginPath>")
  // into out (size bytes, NUL-ended); 0 when the service has none.
  virtual int GetValue(const char* key, char* out, int size) = 0;
  // The server and path the service's last login went to (two texts of 32); 0 when none.
  virtual int GetLastServer(char* server32, char* path32) = 0;
  // The web information block: the address of the service's web page (the
  // login dialog's logo opens it) into out; 0 when it has none or it does not fit.
  virtual int GetWebInfo(char* out, int size) = 0;
  // The order windows' price settings of the service into out; 0 when it
  // keeps none (the windows then offer the market-price choice alone).
  virtual int GetTradeUISetting(QUILLP_TRADE_UI_INFO* out) {
    (void)out;
    return 0;
  }
};

#define QUILL_CONN_OFF 0
#define QUILL_CONN_ON 2

class ITSObject : public ITSUnknown {
 public:
  virtual const char* GetServiceID() = 0;
  virtual int GetConnState() = 0;
  virtual void SetConnState(int state) = 0;
  virtual int GetAccountCount() = 0;
  virtual int GetAccount(int index, QUILLP_ACCINFO* out) = 0;  // 0 out of range
  virtual int GetConfig(ITSConfig** out) = 0;                  // counted
  // The caller's changes to the account records (a new trade password).
  virtual int AddAccount(const QUILLP_ACCINFO* record) = 0;
  virtual int UpdateAccount(const char* keyText, const QUILLP_ACCINFO* record) = 0;  // 0 when no record has the key
  virtual void ClearAccounts() = 0;
  // The login user's certificate information of a kind (1-3); 0 when none.
  virtual int GetCertInfo(int kind, QUILLP_CERT_INFO* out) = 0;
  virtual int SetCertInfo(int kind, const QUILLP_CERT_INFO* info) = 0;
  // The login's message-server entries (account records whose nMsgServer,
  // msgConnKey, msgGroup, msgAddress, nMsgPort, msgUser, msgId and msgKey
  // name the server and the subscription of an account).
  virtual int GetMsgServerCount() = 0;
  virtual int GetMsgServer(int index, QUILLP_ACCINFO* out) = 0;  // 0 out of range
  // ---- the trade manager's part
  // The login's user id and trade password (two texts of 256; the password
  // is kept in memory for the requests that carry it, and wiped).
  virtual int SetUserInfo(const char* user256, const char* password256) = 0;
  virtual const char* GetUserID() = 0;
};

// Typed results. Each is counted and holds its result.
// The quote-account information of a trade login in the trade-login edition:
// the quote login the trade login stands for. The authorisation text is a
// secret (memory only).
struct QUILLP_QUOTEACC_INFO {
  char userId[256];
  char userIdFull[256];
  char authText[256];
  char exchIds[512];  // the exchange rights ("TW,HK"); empty: none
  char newsIds[256];
  char appIds[256];
  char exchPullFreq[256];  // the exchanges' pull frequencies; empty: the quote service's own
};

// One entry of a right list of the trade-login edition's answer: the layout of
// the data service's authorisation records.
#pragma pack(push, 1)
struct QUILLP_RIGHT_INFO {
  char id[65];
  char startDate[9];   // yyyymmdd
  char endDate[10];
  int nValid;          // 1 valid
  char substitute[65];
  char title[131];
};
#pragma pack(pop)
static_assert(sizeof(QUILLP_RIGHT_INFO) == 284, "right record");

class ITSResultLogin : public ITSUnknown {
 public:
  virtual int GetLoginCode() = 0;           // 0 logged in
  virtual long long GetServerTime() = 0;    // epoch seconds
  virtual const char* GetErrorCode() = 0;
  virtual const char* GetDescription() = 0;
  virtual const char* GetTradeUserID() = 0;
  virtual int GetAccountCount() = 0;
  virtual int GetAccount(int index, QUILLP_ACCINFO* out) = 0;
  virtual BOOL IsTestAccount() = 0;  // a test login, or every account a test account
  virtual BOOL IsMustChangePwd() = 0;
  virtual BOOL IsPwdAlert() = 0;
  virtual const char* GetUpdateInfo() = 0;  // with code 17: where the update is
  virtual BOOL HasRight(const char* name) = 0;  // "Exch", "News", "App"
  virtual const char* GetTradeExtraValue(const char* key) = 0;  // "MultiUID", "ClientIP"; "" when none
  virtual int GetCertInfo(int kind, QUILLP_CERT_INFO* out) = 0;  // 0 when the user has none of the kind
  // ---- the trade manager's part
  // The login's authorisation key (a secret: memory only).
  virtual const char* GetAuthKey() = 0;
  // The extra texts ("<Key>value</Key>..."), 16-bit: the login's, the user's
  // and the trade extra text (with "MultiUID" and "ClientIP").
  virtual const char16_t* GetExtraText() = 0;
  virtual const char16_t* GetUserExtraText() = 0;
  virtual const char16_t* GetTradeExtraText() = 0;
  // The quote-account information (the trade-login edition); 0 when the answer has none.
  virtual int GetQuoteAccInfo(QUILLP_QUOTEACC_INFO* out) = 0;
  // The right list of a key ("Exch", "News", "App") with its length, held
  // by the answer; null and 0 when the answer has none of the key.
  virtual const QUILLP_RIGHT_INFO* GetRightList(const char* name, int* length) = 0;
};

// The answer of a password change: status 0 changed, else the broker's code.
class ITSResultChangePwd : public ITSUnknown {
 public:
  virtual int GetStatus() = 0;
  virtual const char* GetText1() = 0;  // the code as a text
  virtual const char* GetText2() = 0;  // what it means
};

// Merge codes: a record whose key the result holds is updated where it is,
// else added at the end; QUILL_MERGE_REPLACE removes the old copy and adds the
// record at the end (the newest last). Merge answers the record's index, -1 for none.
#define QUILL_MERGE_UPDATE 0
#define QUILL_MERGE_REPLACE 6

class ITSResultOrder : public ITSUnknown {
 public:
  virtual int GetCount() = 0;  // 1
  virtual int GetRecord(int index, QUILLP_QUERYORDER_RECORD* out) = 0;
  virtual int Merge(const QUILLP_QUERYORDER_RECORD* record, int nCode) = 0;  // key: account, number
};
class ITSResultQueryOrder : public ITSResultOrder {};

class ITSResultQueryMatch : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual int GetRecord(int index, QUILLP_QUERYMATCH_RECORD* out) = 0;
  virtual int Merge(const QUILLP_QUERYMATCH_RECORD* record, int nCode) = 0;  // key: account, fill number
};

class ITSResultHolding : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual int GetRecord(int index, QUILLP_HOLDING_RECORD* out) = 0;
  virtual int Merge(const QUILLP_HOLDING_RECORD* record, int nCode) = 0;  // key: account, symbol, kind
};

// A typed result of rows: a count, a record by index and the merge of one
// record (keyed as the base record of its kind is).
template <class Rec>
class ITSResultRows : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual int GetRecord(int index, Rec* out) = 0;
  virtual int Merge(const Rec* record, int nCode) = 0;
};
class ITSResultTFXQueryOrder : public ITSResultRows<QUILLP_TFX_QUERYORDER_RECORD> {};
class ITSResultTFXQueryMatch : public ITSResultRows<QUILLP_TFX_QUERYMATCH_RECORD> {};
class ITSResultTFXQueryOI : public ITSResultRows<QUILLP_TFX_OI_RECORD> {};  // key: account, both legs and sides
// The open interest with its two-leg positions asked for: the same rows.
class ITSResultTFXQueryOI2 : public ITSResultTFXQueryOI {};
class ITSResultHKQueryOrder : public ITSResultRows<QUILLP_QUERYORDER_RECORD_HK> {};
class ITSResultHKQueryMatch : public ITSResultRows<QUILLP_QUERYMATCH_RECORD_HK> {};
class ITSResultHKHolding : public ITSResultRows<QUILLP_HOLDING_RECORD_HK> {};

// The trade dates of a kind: the entries, the login accounts' own, and the
// service's time of the answer.
class ITSResultTDate : public ITSUnknown {
 public:
  virtual long long GetServerTime() = 0;  // epoch seconds
  virtual int GetTDateCount() = 0;
  virtual int GetTDate(int index, QUILLP_TDATE_RECORD* out) = 0;
  virtual int GetAccTDateCount() = 0;
  virtual int GetAccTDate(int index, int* accountKind, QUILLP_ACC_TDATE_RECORD* out) = 0;
};

// LoginCAKey: the plug-in's class id and the key text (the certificate's serial).
class ITSResultLoginCAKey : public ITSUnknown {
 public:
  virtual const char* GetClassID() = 0;
  virtual const char* GetKeyText() = 0;
};
// CASignCheck: status 0 verified, else the broker's code (1017 unsigned,
// 1018 not verifying, 2007 no session) and what it means.
class ITSResultCASignCheck : public ITSUnknown {
 public:
  virtual int GetStatus() = 0;
  virtual const char* GetStatusMessage() = 0;
};

// Login codes of ITSResultLogin: the broker's (ours, besides 0 and 17).
#define QUILL_LOGIN_OK 0
#define QUILL_LOGIN_UPDATE 17  // update the program first (GetUpdateInfo)
#define QUILL_LOGIN_BADUSER 2001
#define QUILL_LOGIN_BADPWD 2002
#define QUILL_LOGIN_LOCKED 2003
#define QUILL_LOGIN_DISABLED 2004
#define QUILL_LOGIN_NOPWD 2005
#define QUILL_LOGIN_SECOND 2006  // the service takes one session per user
#define QUILL_LOGIN_NOSESSION 2007
#define QUILL_LOGIN_BADNEWPWD 2008
#define QUILL_LOGIN_NOTSAVED 2009
#define QUILL_LOGIN_NOSERVICE 2010
#define QUILL_LOGIN_BADKIND 2011  // a login kind the proxy does not carry

// ---- calls ----------------------------------------------------------------

struct ICAPlugin;  // the certificate plug-in's object (caWend)

BOOL QuillInit(HINSTANCE hInstance, const char* text1, const char* text2);
void QuillFini();
BOOL QuillPInit(HWND hManager, const char* text, int nFlag);
void QuillPFini();
// Asks what the carrier runs itself (the simulated web service) to end,
// without waiting for it: QuillPFini then finds its threads ended.
void QuillPAskStop();
// The program's version, told with each login (an older one is answered 17).
void QuillSetVersionNum(int version);
// The client address the next logins tell ("ClientIP").
void QuillSetIP(const char* address);
// The authorisation text of the program's login (memory only).
void QuillSetAuth(const char* text);
// Forgets what the proxy keeps of a service's login (after a logout).
void QuillClearAllCache(const char* serviceId);
int QuillPGetTSCount();
BOOL QuillPGetTSInfo(int index, QUILLP_TSINFO* out);
// The service's object, at once with the direct carrier (notify unused then).
BOOL QuillPGetTSObject(const char* serviceId, ITSObject** out, const QUILLP_NOTIFY_INFO* notify);
// Loads the certificate plug-in named by the class id (a plain name: a
// library of the program folder) and asks its GetCAPlugin for the object.
// FALSE (logged) when the library or its object is not there.
BOOL QuillPGetCAObject(const char* classId, ICAPlugin** out);
// Copies a 1174 record and returns its kind (-1 when lParam names none).
int QuillGetNotify(LPARAM lParam, void* record384, int* kind);

BOOL QuillPRequest_Login(ITSObject* obj, ITSRequest** out, const QUILLP_LOGIN_INFO* info);
// Logout runs with CallNoWait.
BOOL QuillPRequest_Logout(ITSObject* obj, ITSRequest** out, const QUILLP_LOGOUT_INFO* info);
BOOL QuillPRequest_ChangePwd(ITSObject* obj, ITSRequest** out, const QUILLP_CHANGEPWD_INFO* info);
BOOL QuillPRequest_NewOrder(ITSObject* obj, ITSRequest** out, const QUILLP_ORDER_INFO* info);
// Several rows in one request (1 to 100; they may name accounts of different
// markets): the result (QuillPResult_Order) holds one record per row, in
// order, each with its own code (nCode) and state.
BOOL QuillPRequest_NewOrders(ITSObject* obj, ITSRequest** out, const QUILLP_ORDER_INFO* rows, int count);
BOOL QuillPRequest_ChangeOrder(ITSObject* obj, ITSRequest** out, const QUILLP_CHANGE_INFO* info);
BOOL QuillPRequest_CancelOrder(ITSObject* obj, ITSRequest** out, const QUILLP_CANCEL_INFO* info);
BOOL QuillPRequest_QueryAll(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_QueryMatch(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_QueryHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);

BOOL QuillPResult_Login(ITSResult* result, ITSResultLogin** out);
// Certificates: the login id's plug-in and key; a signature of the initial sign string checked.
BOOL QuillPRequest_LoginCAKey(ITSObject* obj, ITSRequest** out, const QUILLP_LOGINCAKEY_INFO* info);
BOOL QuillPRequest_CASignCheck(ITSObject* obj, ITSRequest** out, const QUILLP_CASIGNCHECK* info);
BOOL QuillPResult_LoginCAKey(ITSResult* result, ITSResultLoginCAKey** out);
BOOL QuillPResult_CASignCheck(ITSResult* result, ITSResultCASignCheck** out);
// The text an order's signature signs (what the broker checks), into out
// (size bytes, NUL-ended); FALSE when the carrier cannot tell it or it does not fit.
BOOL QuillPGetOrderSignText(ITSObject* obj, const QUILLP_ORDER_INFO* info, char* out, int size);
BOOL QuillPResult_ChangePwd(ITSResult* result, ITSResultChangePwd** out);
// Futures and options (accounts of kind 2) and overseas (kind 3) queries, and trade dates.
BOOL QuillPRequest_TFXQueryAll(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info);
BOOL QuillPRequest_TFXQueryMatch(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info);
BOOL QuillPRequest_TFXQueryOI(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info);
// The two-leg positions of the info's trade type (8 option combinations, 10 futures
// spreads); for any other type every position, the two-leg ones as one row each.
BOOL QuillPRequest_TFXQueryOI2(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info);
BOOL QuillPRequest_HKQueryMergeOrder(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_HKQueryMatch(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_HKQueryHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_TDate(ITSObject* obj, ITSRequest** out, const QUILLP_TDATE_INFO* info);
BOOL QuillPResult_TFXQueryAll(ITSResult* result, ITSResultTFXQueryOrder** out);
BOOL QuillPResult_TFXQueryMatch(ITSResult* result, ITSResultTFXQueryMatch** out);
BOOL QuillPResult_TFXQueryOI(ITSResult* result, ITSResultTFXQueryOI** out);
BOOL QuillPResult_TFXQueryOI2(ITSResult* result, ITSResultTFXQueryOI2** out);
BOOL QuillPResult_HKQueryMergeOrder(ITSResult* result, ITSResultHKQueryOrder** out);
BOOL QuillPResult_HKQueryMatch(ITSResult* result, ITSResultHKQueryMatch** out);
BOOL QuillPResult_HKQueryHolding(ITSResult* result, ITSResultHKHolding** out);
BOOL QuillPResult_TDate(ITSResult* result, ITSResultTDate** out);
// The trade date the program settled for a service and kind (kept for its requests).
BOOL QuillSetTDate(const char* serviceId, int kind, const QUILLP_SETTDATE_INFO* info);
BOOL QuillGetTDate(const char* serviceId, int kind, QUILLP_SETTDATE_INFO* out);
// The server's date (yyyymmdd) and time (hhmmss) the program last told; FALSE
// (unchanged outs) before it told any.
BOOL QuillSetServerTime(int nDate, int nTime);
BOOL QuillGetServerTimeSet(int* pDate, int* pTime);
BOOL QuillPResult_Order(ITSResult* result, ITSResultOrder** out);  // new, change, cancel
BOOL QuillPResult_QueryAll(ITSResult* result, ITSResultQueryOrder** out);
BOOL QuillPResult_QueryMatch(ITSResult* result, ITSResultQueryMatch** out);
BOOL QuillPResult_QueryHolding(ITSResult* result, ITSResultHolding** out);
