#pragma once
// How the proxy's requests reach a broker. The direct carrier hands them to
// the simulated broker in this process; the web-service carrier (tsWend) is
// to take the same place. Answers are the proxy's own records; a carrier
// tells what changed through its sink, on any thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuillProxy2.h"

struct QuillServiceDesc {
  std::string id, name;
  bool simulated = true;
  std::vector<QUILLP_BRANCH_INFO> branches;
  std::string webUrl;  // the web information block's address
};

struct QuillLoginAnswer {
  int code = QUILL_LOGIN_BADUSER;
  std::string errorCode, description;
  std::string user;  // the trade user id
  long long serverTime = 0;
  bool test = false;
  bool mustChange = false, passwordAlert = false;
  std::string updateUrl;  // with QUILL_LOGIN_UPDATE
  std::vector<std::string> rights;
  std::map<std::string, std::string> extras;
  std::vector<QUILLP_CERT_INFO> certificates;  // of the user, by kind
  std::vector<QUILLP_ACCINFO> accounts;
  std::string authKey;  // the session's authorisation key (a secret)
  std::string session;  // the broker's id of the session (the web-service carrier hands it over)
  bool hasQuoteAccount = false;
  QUILLP_QUOTEACC_INFO quote{};  // the trade-login edition's quote login
  std::map<std::string, std::string> userExtras;  // the quote user's extra values
  std::map<std::string, std::vector<QUILLP_RIGHT_INFO>> rightLists;  // the quote user's, by key
};

// Who the program is, told with each login.
struct QuillClient {
  int version = 0;
  std::string address;
};

struct QuillAnswer {
  int code = 0;  // 0 accepted
  std::string errorCode, text;
};

// A block of a cross-market request: one market's rows (market 1 securities,
// 2 futures and options, 3 overseas) in that market's multi-row form, field 0
// the account, with the block's signature.
struct QuillOrderBlock {
  std::string id;
  int market = 0;
  std::vector<std::vector<std::string>> rows;
  std::string signature;
};
// A block of the answer (market "S", "F", "HK" as the service names it), its
// rows in the order sent.
struct QuillBlockAnswer {
  struct Row {
    bool taken = false;
    std::string errorCode, errorText, orderNumber, orderId, date;
  };
  std::string id, market;
  std::vector<Row> rows;
};

class IQuillCarrier {
 public:
  using Sink = std::function<void(int kind, const QUILL_NOTIFY_RECORD& record)>;
  virtual ~IQuillCarrier() = default;

  virtual std::vector<QuillServiceDesc> Services() = 0;
  // Takes a copy of the password only for the check, and wipes it.
  virtual QuillLoginAnswer Login(const std::string& service, const QUILLP_LOGIN_INFO& info) = 0;
  // code 0 when the session is ended (or was not there).
  virtual QuillAnswer Logout(const std::string& service, const QUILLP_LOGOUT_INFO& info) = 0;
  // The answer's code is the change's status (0 changed); the passwords are wiped.
  virtual QuillAnswer ChangePassword(const std::string& service, const QUILLP_CHANGEPWD_INFO& info) = 0;
  virtual void SetClient(const QuillClient& client) = 0;
  // The proxy's periodic step on the main thread: what became due since the
  // last request is told (the direct carrier steps the broker to the market's clock).
  virtual void Tick() = 0;
  // The close's first word: a service the carrier runs itself stops taking
  // requests and ends its threads while the other components wind down; the
  // carrier's end joins them.
  virtual void AskStop() {}
  virtual QuillAnswer NewOrder(const std::string& service, const QUILLP_ORDER_INFO& info,
                               QUILLP_QUERYORDER_RECORD& out) = 0;
  virtual QuillAnswer ChangeOrder(const std::string& service, const QUILLP_CHANGE_INFO& info,
                                  QUILLP_QUERYORDER_RECORD& out) = 0;
  virtual QuillAnswer CancelOrder(const std::string& service, const QUILLP_CANCEL_INFO& info,
                                  QUILLP_QUERYORDER_RECORD& out) = 0;
  virtual QuillAnswer QueryOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                  std::vector<QUILLP_QUERYORDER_RECORD>& out) = 0;
  // The account query wait's orders of the day; a carrier with no page of its own answers QueryOrders.
  virtual QuillAnswer QueryTrade(const std::string& service, const QUILLP_QUERY_INFO& q,
                                 std::vector<QUILLP_QUERYORDER_RECORD>& out) {
    return QueryOrders(service, q, out);
  }
  // The logo of a service whose broker file names none; null when the carrier has none.
  virtual HBITMAP LoadLogo(const std::string& service) { return nullptr; }
  virtual QuillAnswer QueryMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                   std::vector<QUILLP_QUERYMATCH_RECORD>& out) = 0;
  virtual QuillAnswer QueryHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                    std::vector<QUILLP_HOLDING_RECORD>& out) = 0;
  // The worker's holdings (every account, every symbol); a carrier with no page of its own answers QueryHoldings.
  virtual QuillAnswer QueryMyHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                      std::vector<QUILLP_HOLDING_RECORD>& out) {
    return QueryHoldings(service, q, out);
  }
  // The same walks over the accounts of one kind (2 futures and options, 3 overseas).
  virtual QuillAnswer QueryTFXOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                     std::vector<QUILLP_TFX_QUERYORDER_RECORD>& out) = 0;
  virtual QuillAnswer QueryTFXMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                      std::vector<QUILLP_TFX_QUERYMATCH_RECORD>& out) = 0;
  virtual QuillAnswer QueryTFXOI(const std::string& service, const QUILLP_QUERY_INFO& q,
                                 std::vector<QUILLP_TFX_OI_RECORD>& out) = 0;
  // That open interest by q's trade type: 8 its option combinations, 10 its
  // futures spreads, any other type every row.
  virtual QuillAnswer QueryTFXOI2(const std::string& service, const QUILLP_QUERY_INFO& q,
                                  std::vector<QUILLP_TFX_OI_RECORD>& out) = 0;
  // The futures login's account query wait: the day's orders of the account; a carrier with no page of its own answers QueryTFXOrders.
  virtual QuillAnswer QueryTFXTrade(const std::string& service, const QUILLP_QUERY_INFO& q,
                                    std::vector<QUILLP_TFX_QUERYORDER_RECORD>& out) {
    return QueryTFXOrders(service, q, out);
  }
  // The worker's open interest (every futures account of the login); a carrier with no page of its own answers QueryTFXOI.
  virtual QuillAnswer QueryTFXMyOI(const std::string& service, const QUILLP_QUERY_INFO& q,
                                   std::vector<QUILLP_TFX_OI_RECORD>& out) {
    return QueryTFXOI(service, q, out);
  }
  virtual QuillAnswer QueryHKOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                    std::vector<QUILLP_QUERYORDER_RECORD_HK>& out) = 0;
  virtual QuillAnswer QueryHKMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                     std::vector<QUILLP_QUERYMATCH_RECORD_HK>& out) = 0;
  virtual QuillAnswer QueryHKHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                      std::vector<QUILLP_HOLDING_RECORD_HK>& out) = 0;
  // The worker's holdings (every overseas account of the login); a carrier with no page of its own answers QueryHKHoldings.
  virtual QuillAnswer QueryHKMyHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                        std::vector<QUILLP_HOLDING_RECORD_HK>& out) {
    return QueryHKHoldings(service, q, out);
  }
  virtual QuillAnswer TradeDates(const std::string& service, int kind, long long& serverTime,
                                 std::vector<QUILLP_TDATE_RECORD>& dates,
                                 std::vector<std::pair<int, QUILLP_ACC_TDATE_RECORD>>& accounts) = 0;
  // null stops the telling; after it returns the old sink is not running.
  virtual void SetSink(Sink sink) = 0;
  // True when its answers come over the network and may be slow: a request
  // given a notify window is then answered off the caller's thread.
  virtual bool AnswersRemotely() { return false; }
  // True when a request answered off the caller's thread may run beside the
  // caller's next calls (each call its own post over the network, the state
  // it reads under its own locks); false: the requests' calls go one at a time.
  virtual bool TakesConcurrentCalls() { return false; }
  // The further queries (order details, past days, look-ups, queries by
  // name); null when the carrier has none.
  virtual class IQuillQueries* Queries() { return nullptr; }
  // The address the service's own web pages lie under ("https://host:port/SIMS/"),
  // which its settings name as its actions; empty when the carrier serves none.
  virtual std::string WebPagesBase(const std::string& service) { return std::string(); }

  // Certificates (a carrier without them answers that it has none).
  virtual QuillAnswer LoginCAKey(const std::string& service, const QUILLP_LOGINCAKEY_INFO& info, std::string& classId,
                                 std::string& keyText) {
    (void)service, (void)info, (void)classId, (void)keyText;
    return QuillAnswer{-1, "-1", "the carrier has no certificate requests"};
  }
  virtual QuillAnswer CASignCheck(const std::string& service, const QUILLP_CASIGNCHECK& info) {
    (void)service, (void)info;
    return QuillAnswer{-1, "-1", "the carrier has no certificate requests"};
  }
  // Rows of one request, each answered on its own (out: one record per row).
  virtual QuillAnswer NewOrders(const std::string& service, const std::vector<QUILLP_ORDER_INFO>& rows,
                                std::vector<QUILLP_QUERYORDER_RECORD>& out) {
    QuillAnswer first;
    for (const QUILLP_ORDER_INFO& r : rows) {
      QUILLP_QUERYORDER_RECORD rec{};
      const QuillAnswer a = NewOrder(service, r, rec);
      if (out.empty()) first = a;
      out.push_back(rec);
    }
    return first;
  }
  // Orders, or cancels, of several markets' accounts in one post. out: per
  // block of the answer, each row as the service answered it.
  virtual QuillAnswer OrderBlocks(const std::string& service, bool cancel, const std::vector<QuillOrderBlock>& blocks,
                                  std::vector<QuillBlockAnswer>& out) {
    (void)service, (void)cancel, (void)blocks, (void)out;
    return QuillAnswer{-1, "-1", "the carrier sends no cross-market blocks"};
  }
  // The text an order's signature signs; false when the carrier cannot tell it.
  virtual bool OrderSignText(const std::string& service, const QUILLP_ORDER_INFO& info, std::string& out) {
    (void)service, (void)info, (void)out;
    return false;
  }
};
