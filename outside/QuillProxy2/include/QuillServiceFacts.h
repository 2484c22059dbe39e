#pragma once
// What the trading library asks of a service besides the proxy's objects:
// its kind (simulated trading, markets), whether it takes an order now, and
// the account record of a request. Answered from the carrier's broker.
#include <windows.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The account record of a request, 1,320 bytes (CDealMgr::BuildRequestAccInfo
// fills it). The trade password reaches the proxy and nothing else.
struct QUILLP_ACCOUNT_INFO {
  char userId[256];
  char account[32];
  char text1[512];      // branch and market
  char password[256];   // trade password
  char text2[256];
  char reserved[8];
};
static_assert(sizeof(QUILLP_ACCOUNT_INFO) == 1320 && offsetof(QUILLP_ACCOUNT_INFO, account) == 256 &&
                  offsetof(QUILLP_ACCOUNT_INFO, text1) == 288 && offsetof(QUILLP_ACCOUNT_INFO, password) == 800 &&
                  offsetof(QUILLP_ACCOUNT_INFO, text2) == 1056,
              "QUILLP_ACCOUNT_INFO");

struct QUILLP_TSFACTS {
  int nSimulated;         // 1 a simulated-trading service
  unsigned nMarketMask;   // 1 securities, 2 futures, 4 options, 8 combinations, 16 overseas
  unsigned nTypeBits;
  int nTradeBarType;      // 0 order forms, 1 a web trade window
};

// FALSE for an unknown service or without a broker.
BOOL QuillPGetTSFacts(const char* serviceId, QUILLP_TSFACTS* out);

// Whether the service takes an order of the account's market and the trade
// type for the symbol now: 1 it works, 2 it waits as a pre-order, 0 it is
// refused (outside the window); *date the trading date it takes (0 when
// refused). -1 for an unknown service, account or symbol.
int QuillPGetOrderWindow(const char* serviceId, const char* account, const char* symbol, int tradeType, int* date);

// The trade defaults and settings of a service.
struct QUILLP_TSDEFAULTS {
  char cSide;               // 'N', 'B' or 'S'
  int nFixedOffset;         // 1: futures orders take the automatic offset
  int nLogoutOnPwdRefuse;   // 1: log off when a forced password change is refused
  int nRowColorMode;
  int nShowAllItems;
  int nCADays;              // an ending certificate is told within this many days
  char msgSpecialId[16];    // the special message reference ("" none)
  int nMsgSpecialWidth;
};
// FALSE for an unknown service or without a broker.
BOOL QuillPGetTSDefaults(const char* serviceId, QUILLP_TSDEFAULTS* out);

// The service's logo (the login dialog's picture): a bitmap the caller
// deletes; NULL (logged once per service) when the service has none or its
// file cannot be read.
HBITMAP QuillLoadBitmap(const char* serviceId);

// A service's message page by number and key: an address, or an HTML text,
// and its size. FALSE when the service has none of the number.
BOOL QuillPGetTSMessage(const char* serviceId, int number, const char* key, std::string& url, std::string& html,
                        int* height, int* width);

// A report code's entry in one of the service's report status lists (1
// securities, 2 futures and options, 3 overseas, 4 emerging): its flags, text
// and notice key template. FALSE for an unknown service or a code the list has not.
BOOL QuillPGetTSReportStatus(const char* serviceId, int list, int code, int* flags, std::string& text,
                             std::string& key);

// The settings the trading library's settings holders load of a service.
struct QUILLP_TSSETTINGS {
  struct ReportStatus {
    int nList, nCode, nFlags, nNotice;
    std::string text, key;
  };
  struct Market {
    std::string id, name;
    int nDealKind, nNumber, nValue1, nValue2, nTradeType;
  };
  struct Exchange {
    std::string id, name;
    int nNumber;
    std::vector<std::pair<int, int>> info;  // key, value
  };
  struct View {
    int nID, nValue0, nValue1, nValue3, nValue5;
    std::string text2, text4;
  };
  struct Source {
    int nKind, nIndex;
    std::string key, text, code, text2;
  };
  std::string name, brokerId, webUrl;
  std::vector<ReportStatus> reportStatus;
  std::vector<Market> markets;
  std::vector<std::pair<std::string, std::string>> currencies;  // id, name
  std::vector<Exchange> exchanges;
  std::vector<View> views;
  std::vector<std::pair<std::string, std::string>> config;      // name, value
  std::vector<Source> sources;
  std::vector<std::pair<int, std::string>> actions;
  int nPwdMin = 0, nPwdMax = 0, nPwdConfirm = 1;
};
// FALSE (nothing filled) for an unknown service or without a broker.
BOOL QuillPGetTSSettings(const char* serviceId, QUILLP_TSSETTINGS* out);

// QuillObj: the order windows a service offers, in the trading library's
// support bits (1 securities, 2 futures, 4 options, 8 combinations, 16
// overseas, 32 emerging stocks, 128 odd lots within the day); 0 for an
// unknown service. Securities bring their odd lots.
unsigned QuillGetTSServiceType(const char* serviceId);
// The order windows the program's trade layout of the service serves; from
// then on QuillGetTSServiceType answers only those of them the service
// offers (0 offers all again). FALSE for an unknown service.
BOOL QuillSetTSServiceType(const char* serviceId, unsigned type);

// QuillObj: the lot sizes the proxy reads, answered by the trading library's
// stock manager (shares per lot of a symbol, 0 unknown).
struct IQuillLotSize {
  virtual int GetLotSize(const char* symbol) = 0;

 protected:
  ~IQuillLotSize() = default;
};
// Keeps the interface (null drops it); the proxy's lot-size answers ask it.
void SetIQuillLotSize(IQuillLotSize* pLotSize);
// The lot size of a symbol by the interface kept; 0 without one.
int QuillGetLotSize(const char* symbol);
