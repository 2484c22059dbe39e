#pragma once
// How the proxy's requests reach a broker. The direct carrier hands them to
// the simulated broker in this process; the web-service carrier (tsWend) is
// to take the same place. Answers are the proxy's own records; a carrier
// tells what changed through its sink, on any thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuillProxy2.h"

struct QuillServiceDesc {
  std::string id, name;
  bool simulated = true;
  std::vector<QUILLP_BRANCH_INFO> branches;
};

struct QuillLoginAnswer {
  int code = QUILL_LOGIN_BADUSER;
  std::string errorCode, description;
  std::string user;  // the trade user id
  long long serverTime = 0;
  bool test = false;
  std::vector<QUILLP_ACCINFO> accounts;
};

struct QuillAnswer {
  int code = 0;  // 0 accepted
  std::string errorCode, text;
};

class IQuillCarrier {
 public:
  using Sink = std::function<void(int kind, const QUILL_NOTIFY_RECORD& record)>;
  virtual ~IQuillCarrier() = default;

  virtual std::vector<QuillServiceDesc> Services() = 0;
  // Takes a copy of the password only for the check, and wipes it.
  virtual QuillLoginAnswer Login(const std::string& service, const QUILLP_LOGIN_INFO& info) = 0;
  virtual QuillAnswer NewOrder(const std::string& service, const QUILLP_ORDER_INFO& info,
                               QUILLP_QUERYORDER_RECORD& out) = 0;
  virtual QuillAnswer ChangeOrder(const std::string& service, const QUILLP_CHANGE_INFO& info,
                                  QUILLP_QUERYORDER_RECORD& out) = 0;
  virtual QuillAnswer CancelOrder(const std::string& service, const QUILLP_CANCEL_INFO& info,
                                  QUILLP_QUERYORDER_RECORD& out) = 0;
  virtual QuillAnswer QueryOrders(const std::string& service, const QUILLP_QUERY_INFO& q,
                                  std::vector<QUILLP_QUERYORDER_RECORD>& out) = 0;
  virtual QuillAnswer QueryMatches(const std::string& service, const QUILLP_QUERY_INFO& q,
                                   std::vector<QUILLP_QUERYMATCH_RECORD>& out) = 0;
  virtual QuillAnswer QueryHoldings(const std::string& service, const QUILLP_QUERY_INFO& q,
                                    std::vector<QUILLP_HOLDING_RECORD>& out) = 0;
  // null stops the telling; after it returns the old sink is not running.
  virtual void SetSink(Sink sink) = 0;
};
