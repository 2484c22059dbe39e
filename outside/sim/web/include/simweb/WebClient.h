#pragma once
// The client side of the web service, as the trading client speaks it: the
// account parameters with t0/t1 and u4, the body and headers of plain, "M1"
// and "M2" requests, and the reading of the replies. The service's tests,
// benchmarks and tools speak to it with this; the terminal's own client is
// tsWend.
#include <map>
#include <string>

#include "TradeSecrets.h"
#include "sim/BrokerLogin.h"
#include "simweb/WebService.h"

namespace simweb {

struct WebClient {
  const halvane::TradeSecrets& secrets;
  sim::BrokerSession session;  // the client's copy of its login's session
  std::string account;
  std::string branch = "9A95";
  std::string method;  // "", "M1", "M2"
  bool gzip = false;

  // The form text of the account parameters (t0 the server time "yyyymmddhhmm")
  // and the page's own; u4 from password when given.
  std::string Form(const std::string& t0, const std::map<std::string, std::string>& extra = {},
                   const std::string* password = nullptr) const;
  // Body and headers of a form text in the client's method (each with the
  // session's user id and check key); M1 keys from the service's clock.
  std::string Seal(const std::string& form, WebHeaders& h, const WebService& service) const;
  // The reply's XML, unpacked and deciphered as its headers say; false when it does not open.
  bool Open(const WebReply& r, std::string& xml) const;

 private:
  std::string M2Text(const std::string& text) const;
};

}  // namespace simweb
