#pragma once
// The proxy's further queries: order details (today's and past days'),
// matches of past days, the worker's holdings ("my" holdings and open
// interest), generic queries by name (MIXQueryData), the synchronous
// look-ups of one order (QuillPGet_*), and the start-up calls that carry
// data-server settings. Records read by byte offset keep the offsets of a
// 32-bit build; the rest of each record is ours.
#include "QuillProxy2.h"
#include "QuillServiceFacts.h"

// The account a request or look-up is for: QUILLP_ACCOUNT_INFO (QuillServiceFacts.h).

// A product filter of the look-ups: the first text is a product (at most 19 characters).
struct QUILLP_FILTER_INFO {
  char product[20];
  char reserved[44];
};

// One order by number (the 1174 record's key, first id text and number).
struct QUILLP_QUERYORDERNO_INFO {  // 68 bytes
  int nKey;
  char id1[20];
  char number[32];
  int nWhat;  // 1 the order, 2 its matches
  int nValue1, nValue2;
};
struct QUILLP_TFX_QUERYORDERNO_INFO {  // 88 bytes
  int nKey;
  char id1[20];
  char id2[20];
  char number[32];
  int nWhat;
  int nValue1, nValue2;
};
// One order by id (the broker's order id; the text is the id or the number).
struct QUILLP_QUERYOID_INFO {  // 40 bytes
  int nId;
  char id[32];
  int nWhat;
};
typedef QUILLP_QUERYOID_INFO QUILLP_TFX_QUERYOID_INFO;
// Open interest of the look-up: the futures query record.
typedef QUILLP_TFX_QUERY_INFO QUILLP_TFX_QUERYOI_INFO;

// Past days' orders and matches: a date range, a symbol, a number or an id (empty: all).
struct QUILLP_QUERYHISORDER_INFO {  // 104 bytes
  int nStartDate, nEndDate;  // yyyymmdd, inclusive
  int nTradeType;
  char symbol[20];
  int nReserved;
  char number[32];
  char orderId[32];
  int nLast;
};

// Order-detail rows: the order as entered (row 0) then one row per fill.
// nRowKind (+952): 0 the order, 1 a fill.
struct QUILLP_QUERYORDERDETAIL_RECORD {  // stock, 1,072 bytes
  int nDate;              // +0 the order's trading date
  int nTradeType;         // +4
  char symbol[20];        // +8
  int nSide, nOrderType, nPriceType;  // +28 (1 buy, 2 sell), +32, +36
  double dPrice;          // +40 the order's price, or the fill's
  int nVolume;            // +48 the order's quantity, or the fill's
  char number[32];        // +52
  int nMatched, nCancelled, nFurther;  // +84, +88, +92
  int nRowDate, nRowTime; // +96, +100 when the row happened (local yyyymmdd, hhmmss)
  int nAccepted;          // +104 1 when the broker took the order
  char message[256];      // +108 the state text
  char text1[32], text2[32];  // +364, +396
  char errorText[256];    // +428
  char errorCode[16];     // +684
  char orderId[32];       // +700 the broker's order id
  int nStatus;            // +732 1 the order row, 2 a fill row
  char cFlag;             // +736
  char text6[7];          // +737
  double dPrice2;         // +744
  char account[32];       // +752
  int nRemaining;         // +784
  int nPayType;           // +788
  int nUpdateDate, nUpdateTime;  // +792, +796
  char text3[32];         // +800
  char reserved1[8];      // +832
  int nThirdDate, nThirdTime;  // +840, +844
  char reserved2[48];     // +848
  int group2[4];          // +896
  int group1[4];          // +912
  int group3[4];          // +928
  char reserved3[8];      // +944
  int nRowKind;           // +952
  int nRowDate2, nRowTime2;  // +956, +960
  int nZero1;             // +964
  int nVolume2;           // +968
  char reserved4[4];      // +972
  double dZero;           // +976
  int nZero2;             // +984
  char cFlag2;            // +988
  char text2b[32];        // +989
  char reserved5[3];      // +1021
  int nThirdDate2, nThirdTime2;  // +1024, +1028
  char reserved6[8];      // +1032
  int group2b[4];         // +1040
  int group3b[4];         // +1056
};

// A past day's stock order-detail row, 960 bytes.
struct QUILLP_QUERYHISORDERDETAIL_RECORD {
  char orderId[32];       // +0
  char reserved0[32];     // +32
  int nRowDate, nRowTime; // +64, +68
  int nDate;              // +72 the order's trading date
  int nTradeType, nOrderType, nSide;  // +76, +80, +84
  char symbol[20];        // +88
  char account[32];       // +108 (ours)
  char reserved1[20];     // +140
  int nVolume;            // +160
  char reserved2[4];      // +164
  double dPrice;          // +168
  int nPriceType;         // +176
  char number[32];        // +180
  int nCancelled, nMatched;  // +212 (deducted 2), +216 (deducted 1)
  int nRemaining;         // +220 (ours)
  double dPrice2;         // +224
  int nThirdDate, nThirdTime;  // +232, +236
  char errorCode[16];     // +240
  char errorText[256];    // +256
  char message[256];      // +512
  int nAccepted;          // +768
  char text2[32];         // +772
  char cFlag;             // +804
  char reserved3[75];     // +805
  int nRowKind;           // +880 0 the order, 1 a fill
  int nRowDate2, nRowTime2;  // +884, +888
  int nZero1;             // +892
  int nVolume2;           // +896
  char reserved4[4];      // +900
  double dZero;           // +904
  int nZero2;             // +912
  char cFlag2;            // +916
  char text2b[32];        // +917
  char reserved5[3];      // +949
  int nThirdDate2, nThirdTime2;  // +952, +956
};

// A futures and options order-detail row (today's or a past day's), 1,088 bytes.
struct QUILLP_TFX_QUERYORDERDETAIL_RECORD {
  int nDate;              // +0
  int nTradeType;         // +4
  char symbol[20];        // +8
  char name[48];          // +28
  char reserved0[4];      // +76
  int nSide;              // +80
  char reserved1[4];      // +84
  double dPrice;          // +88
  int nVolume;            // +96
  int nOffset;            // +100
  char reserved2[4];      // +104
  char symbol2[20];       // +108
  char name2[48];         // +128
  char reserved3[4];      // +176
  int nSide2;             // +180
  char orderId[32];       // +184
  char number[32];        // +216
  int nMatched, nCancelled, nFurther;  // +248, +252, +256
  int nRowDate, nRowTime; // +260, +264
  int nAccepted;          // +268
  char message[256];      // +272
  char text1[32], text2[32];  // +528, +560
  int nStatus;            // +592 1 the order row, 2 a fill row
  char cFlag;             // +596
  char account[32];       // +597
  char reserved4[3];      // +629
  int nRemaining;         // +632
  char reserved5[4];      // +636
  double dPrice2;         // +640
  int nUpdateDate, nUpdateTime;  // +648, +652
  char errorCode[16];     // +656
  char errorText[256];    // +672
  char reserved6[32];     // +928
  int nRowKind;           // +960
  int nRowDate2, nRowTime2;  // +964, +968
  int nZero1;             // +972
  int nVolume2;           // +976
  char reserved7[4];      // +980
  double dZero1;          // +984
  int nZero2;             // +992
  char reserved8[4];      // +996
  double dZero2;          // +1000
  int nZero3;             // +1008
  char reserved9[6];      // +1012
  char cFlag2;            // +1018
  char text2b[32];        // +1019
  char reserved10[9];     // +1051
  char reserved11[20];    // +1060
  int nPriceType;         // +1080
  int nCondition;         // +1084 the time in force ('R', 'I', 'F')
};

static_assert(sizeof(QUILLP_QUERYORDERNO_INFO) == 68 && offsetof(QUILLP_QUERYORDERNO_INFO, number) == 24 &&
                  offsetof(QUILLP_QUERYORDERNO_INFO, nWhat) == 56,
              "QUILLP_QUERYORDERNO_INFO");
static_assert(sizeof(QUILLP_TFX_QUERYORDERNO_INFO) == 88 && offsetof(QUILLP_TFX_QUERYORDERNO_INFO, number) == 44 &&
                  offsetof(QUILLP_TFX_QUERYORDERNO_INFO, nWhat) == 76,
              "QUILLP_TFX_QUERYORDERNO_INFO");
static_assert(sizeof(QUILLP_QUERYOID_INFO) == 40 && offsetof(QUILLP_QUERYOID_INFO, nWhat) == 36, "QUERYOID");
static_assert(sizeof(QUILLP_QUERYHISORDER_INFO) == 104 && offsetof(QUILLP_QUERYHISORDER_INFO, symbol) == 12 &&
                  offsetof(QUILLP_QUERYHISORDER_INFO, number) == 36 &&
                  offsetof(QUILLP_QUERYHISORDER_INFO, orderId) == 68 && offsetof(QUILLP_QUERYHISORDER_INFO, nLast) == 100,
              "QUILLP_QUERYHISORDER_INFO");
static_assert(offsetof(QUILLP_QUERYORDERDETAIL_RECORD, dPrice) == 40 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, number) == 52 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, message) == 108 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, errorText) == 428 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, orderId) == 700 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, nStatus) == 732 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, dPrice2) == 744 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, account) == 752 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, nRemaining) == 784 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, text3) == 800 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, nThirdDate) == 840 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, group2) == 896 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, nRowKind) == 952 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, nVolume2) == 968 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, dZero) == 976 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, cFlag2) == 988 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, nThirdDate2) == 1024 &&
                  offsetof(QUILLP_QUERYORDERDETAIL_RECORD, group3b) == 1056 &&
                  sizeof(QUILLP_QUERYORDERDETAIL_RECORD) == 1072,
              "QUILLP_QUERYORDERDETAIL_RECORD");
static_assert(offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, nRowDate) == 64 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, symbol) == 88 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, nVolume) == 160 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, dPrice) == 168 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, number) == 180 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, dPrice2) == 224 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, errorCode) == 240 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, message) == 512 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, nAccepted) == 768 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, cFlag) == 804 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, nRowKind) == 880 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, dZero) == 904 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, text2b) == 917 &&
                  offsetof(QUILLP_QUERYHISORDERDETAIL_RECORD, nThirdDate2) == 952 &&
                  sizeof(QUILLP_QUERYHISORDERDETAIL_RECORD) == 960,
              "QUILLP_QUERYHISORDERDETAIL_RECORD");
static_assert(offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nSide) == 80 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, dPrice) == 88 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, symbol2) == 108 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nSide2) == 180 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, number) == 216 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nMatched) == 248 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, message) == 272 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nStatus) == 592 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, account) == 597 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nRemaining) == 632 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, dPrice2) == 640 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, errorCode) == 656 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nRowKind) == 960 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nVolume2) == 976 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, dZero2) == 1000 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, cFlag2) == 1018 &&
                  offsetof(QUILLP_TFX_QUERYORDERDETAIL_RECORD, nPriceType) == 1080 &&
                  sizeof(QUILLP_TFX_QUERYORDERDETAIL_RECORD) == 1088,
              "QUILLP_TFX_QUERYORDERDETAIL_RECORD");

// ---- typed results ---------------------------------------------------------

class ITSResultQueryOrderDetail : public ITSResultRows<QUILLP_QUERYORDERDETAIL_RECORD> {};
class ITSResultTFXQueryOrderDetail : public ITSResultRows<QUILLP_TFX_QUERYORDERDETAIL_RECORD> {};
class ITSResultQueryHisOrderDetail : public ITSResultRows<QUILLP_QUERYHISORDERDETAIL_RECORD> {};
// Past days' matches (QueryHisMatch2, TFXQueryHisMatch) answer the match results.

// A look-up's answer: the order's records and its matches (counted).
class ITSResultOrderMatch : public ITSUnknown {
 public:
  virtual int GetResultCode() = 0;  // 0 found
  virtual const char* GetMessageText() = 0;
  virtual int GetOrderCount() = 0;
  virtual int GetOrder(int index, QUILLP_QUERYORDER_RECORD* out) = 0;
  virtual int GetMatchCount() = 0;
  virtual int GetMatch(int index, QUILLP_QUERYMATCH_RECORD* out) = 0;
};
class ITSResultTFXOrderMatch : public ITSUnknown {
 public:
  virtual int GetResultCode() = 0;
  virtual const char* GetMessageText() = 0;
  virtual int GetOrderCount() = 0;
  virtual int GetOrder(int index, QUILLP_TFX_QUERYORDER_RECORD* out) = 0;
  virtual int GetMatchCount() = 0;
  virtual int GetMatch(int index, QUILLP_TFX_QUERYMATCH_RECORD* out) = 0;
};

// Parameters of a query by name (counted): named texts.
class ITSParam : public ITSUnknown {
 public:
  virtual int SetParam(const char* name, const char* value) = 0;
  virtual int GetCount() = 0;
  virtual const char* GetName(int index) = 0;   // "" out of range
  virtual const char* GetValue(int index) = 0;
};
// A query by name answers a text.
class ITSResultMIX : public ITSUnknown {
 public:
  virtual const char* GetText() = 0;
};

// The account books of the broker's web pages (bank balance, gains, credit,
// quotas, settlements, past days): one page of one account, named by the
// trading client's request class (2 securities, 4 futures and options) and
// command, with the page's own values p0, p1, ... A carrier serves only the
// pages of its table; one without them answers -3.
struct QUILLP_BOOK_INFO {
  int nClass;
  int nCommand;
  char account[32];
  int nParams;          // values used of params
  char params[6][32];
};
// The answer's rows: part 0 a record (fields F0, F1, ...), 1 the summary
// (F0, ...), 2 an info row (the page's own attribute names, or "Text" for a
// text the page sends as it is). Each row keeps the account it is of.
class ITSResultBook : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual int GetPart(int row) = 0;
  virtual const char* GetAccount(int row) = 0;
  virtual int GetFieldCount(int row) = 0;
  virtual const char* GetFieldName(int row, int field) = 0;
  virtual const char* GetFieldValue(int row, int field) = 0;
};

// ---- calls -----------------------------------------------------------------

// The command line: nonzero to go on with QuillInitData (no option of ours stops it).
int QuillProcessCmdLine(const char* commandLine, int* out1, int* out2);
// The data-server settings, the application id and the primary and backup "addr/path".
BOOL QuillInitData(const char* data1, const char* data2, const char* data3, const char* appId,
                   const char* primary, const char* backup);
BOOL QuillRegisterClassFactory();

// Order details: the record names the order number (QUILLP_QUERY_INFO: at
// +44, the branch field; QUILLP_TFX_QUERY_INFO: the number at +44, the id at +12).
BOOL QuillPRequest_QueryOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_TFXQueryOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info);
BOOL QuillPRequest_QueryHisOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info);
BOOL QuillPRequest_TFXQueryHisOrderDetail(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info);
BOOL QuillPRequest_QueryHisMatch2(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info);
BOOL QuillPRequest_TFXQueryHisMatch(ITSObject* obj, ITSRequest** out, const QUILLP_QUERYHISORDER_INFO* info);
BOOL QuillPResult_QueryOrderDetail(ITSResult* result, ITSResultQueryOrderDetail** out);
BOOL QuillPResult_TFXQueryOrderDetail(ITSResult* result, ITSResultTFXQueryOrderDetail** out);
BOOL QuillPResult_QueryHisOrderDetail(ITSResult* result, ITSResultQueryHisOrderDetail** out);
BOOL QuillPResult_TFXQueryHisOrderDetail(ITSResult* result, ITSResultTFXQueryOrderDetail** out);
BOOL QuillPResult_QueryHisMatch2(ITSResult* result, ITSResultQueryMatch** out);
BOOL QuillPResult_TFXQueryHisMatch(ITSResult* result, ITSResultTFXQueryMatch** out);

// The connection worker's holdings of every account of the login.
BOOL QuillPRequest_QueryMyHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_QueryHKMyHolding(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_TFXQueryMyOI(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info);
BOOL QuillPResult_QueryMyHolding(ITSResult* result, ITSResultHolding** out);
BOOL QuillPResult_QueryHKMyHolding(ITSResult* result, ITSResultHKHolding** out);
BOOL QuillPResult_TFXQueryMyOI(ITSResult* result, ITSResultTFXQueryOI** out);

// One order's own row (its state, error code @684/@656 and text @428/@672)
// of the request's account (SetAccountInfo): by the broker's order id for
// securities (the record's text @12), by the order number for futures and
// options (@12). One record; an order of another account is refused.
BOOL QuillPRequest_QueryOrder(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info);
BOOL QuillPRequest_TFXQueryOrder(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info);
BOOL QuillPResult_QueryOrder(ITSResult* result, ITSResultQueryOrderDetail** out);
BOOL QuillPResult_TFXQueryOrder(ITSResult* result, ITSResultTFXQueryOrderDetail** out);

// An account's trade data after a login (the account query wait): its
// orders of the day, securities (QueryTrade) or futures and options
// (TFX_QueryTrade). The account comes from the request's SetAccountInfo; a
// request without one is answered with an error code.
BOOL QuillPRequest_QueryTrade(ITSObject* obj, ITSRequest** out, const QUILLP_QUERY_INFO* info = nullptr);
BOOL QuillPRequest_TFX_QueryTrade(ITSObject* obj, ITSRequest** out, const QUILLP_TFX_QUERY_INFO* info = nullptr);
BOOL QuillPResult_QueryTrade(ITSResult* result, ITSResultQueryOrder** out);
BOOL QuillPResult_TFX_QueryTrade(ITSResult* result, ITSResultTFXQueryOrder** out);

// Queries by name: "ePwdChangAlert" answers "1" when the login's password is
// due to be changed, else "0". Other names are refused.
BOOL QuillPCreateTSParam(ITSParam** out);
BOOL QuillPRequest_MIXQueryData(ITSObject* obj, ITSRequest** out, const char* name, ITSParam* params);
BOOL QuillPResult_MIXQueryData(ITSResult* result, ITSResultMIX** out);
// An account book page (QUILLP_BOOK_INFO) and its rows.
BOOL QuillPRequest_QueryBook(ITSObject* obj, ITSRequest** out, const QUILLP_BOOK_INFO* info);
BOOL QuillPResult_QueryBook(ITSResult* result, ITSResultBook** out);

// Look-ups of one order at once (the account must be the login's): by id
// (its records, or its matches when nWhat is 2) and by number.
BOOL QuillPGet_QueryOrderMatch(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account, const QUILLP_QUERYOID_INFO* info,
                               ITSResultOrderMatch** out);
BOOL QuillPGet_QueryOrderMatch2(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account,
                                const QUILLP_QUERYORDERNO_INFO* info, ITSResultOrderMatch** out);
BOOL QuillPGet_TFXQueryOrderMatch(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account,
                                  const QUILLP_TFX_QUERYOID_INFO* info, ITSResultTFXOrderMatch** out);
BOOL QuillPGet_TFXQueryOrderMatch2(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account,
                                   const QUILLP_TFX_QUERYORDERNO_INFO* info, ITSResultTFXOrderMatch** out);
// The account's open interest (of the filter's product when given).
BOOL QuillPGet_TFXQueryOI(ITSObject* obj, const QUILLP_ACCOUNT_INFO* account, const QUILLP_TFX_QUERYOI_INFO* info,
                          ITSResultTFXQueryOI** out, const QUILLP_FILTER_INFO* filter);
