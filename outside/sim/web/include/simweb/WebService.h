#pragma once
// The simulated broker's web service: the pages the trading client posts to,
// without a transport. Handle serves the HTTPS server (WebServer), the trading
// proxy's own channel and the tests alike.
//
// A request is a page file name ("eOrder.aspx"), its headers and its body.
// check.aspx answers an empty 200 to anyone. Every other page of the table
// authenticates first:
//  - the body is plain, "M1" (RC4, keyed by the shared key table and the
//    X-Dovek-EncKey "date-count") or "M2" (Halvane, with the key material of
//    the session of X-Dovek-SSUidList); an enciphered text ends "&Enc=<method>";
//  - every method: X-Dovek-SSUidList names the request's session by its user
//    id and X-Dovek-SSChkKey is that session's check key (a secret of the
//    session, new in every login); u1, where sent, is that user id;
//  - "M2": X-Dovek-SSLoginInfo deciphers to "account,user,login text,request
//    user": the request user that session's, the login text that of an open
//    session of its login;
//  - u0's accounts are the session's; t0 is within five minutes of the
//    broker's clock and t1 its check value; u4, where sent, deciphers to the
//    session's trade password;
//  - a request that enters orders or a subscription is taken once: the same
//    deciphered text again from the session's owner, in any session, while
//    its t0 holds, is refused (Replayed); a new order's CID (p9) makes two
//    alike orders two requests. The memory goes in the broker's journal with
//    the request's own line, so a broker started again refuses it too.
// A failure answers /Result/Error with one of the codes below (texts CP950).
// Replies are XML in CP950 with the big5 declaration, in the request's method
// (plain when the request could not be read), gzip-packed by the service
// itself when the request accepts gzip.
//
// Nothing secret (passwords, u4, seeds, keys, check keys, login texts, table
// lines) reaches the log: its lines name the page, the user id and the code.
//
// Threads: Handle may run on several threads at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TradeSecrets.h"
#include "simweb/FillPages.h"

namespace sim {
class Broker;
class BrokerLogins;
struct BrokerBooks;
struct BrokerSession;
}

namespace simweb {

// Header names compare without case, as HTTP's do.
struct HeaderLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using WebHeaders = std::multimap<std::string, std::string, HeaderLess>;

struct WebReply {
  int status = 200;
  WebHeaders headers;
  std::string body;
};

// The service's own error codes (/Result/Error @Code).
enum class WebError {
  None = 0,
  PageNotServed = 9001,   // a page of the table whose service is not here yet
  BadRequest = 9002,      // the body does not decipher or parse
  NoSession = 9003,       // no open session speaks for the request
  TimeCheck = 9004,       // t0/t1 missing, stale or not matching
  TradePassword = 9005,   // u4 does not decipher to the trade password
  AccountRefused = 9006,  // an account that is not the session's
  PageRefused = 9007,     // the page refused the request (its answer's code and text)
  Replayed = 9008,        // the same new-order request again in the session
};
const char* WebErrorText(WebError e);  // CP950

struct WebSettings {
  int stockResetTime = 200;   // hhmm, the securities day's reset
  int futureResetTime = 130;  // hhmm, the futures day's reset
  int64_t maxClockSkewMs = 5 * 60 * 1000;
  size_t maxBody = 1024 * 1024;
  int utcOffsetMinutes = 480;  // the broker's local time (t0, ServerTime)
  // The bank accounts and notices the account pages read (Sim/Broker.xml);
  // null: each securities account's bank holds its starting cash.
  std::shared_ptr<const sim::BrokerBooks> books;
  // Opens a text the program sealed with the key seed of its web settings,
  // which the broker shares (empty when it does not open); null: nothing
  // opens, and eCheckCAPwd refuses every password.
  std::function<std::string(const std::string&)> openKeySeedText;
  // HashSalt of the install's web settings, which the program signs its
  // page queries with; empty: the signed pages are not served.
  std::string hashSalt;
  // The ciphers of the trade menus' pages (FillPages.h); unset: they refuse every password.
  MenuPageOpeners menuOpeners;
};

// What a page sees of an authenticated request.
struct WebCall {
  std::string page;
  std::string method;  // "", "M1", "M2"
  std::map<std::string, std::string> params;
  std::string session;  // the session's id
  std::string userId;
  std::string owner;                  // the session's owner (the user the accounts are of)
  std::vector<std::string> accounts;  // u0's
};

class WebService {
 public:
  using LogSink = std::function<void(const std::string&)>;
  // A page answers the inside of /Result/Data (its rows) or an error; a
  // blocks answer is its own Data elements (each gets the ResetTime).
  struct PageAnswer {
    WebError error = WebError::None;
    std::string xml;  // CP950, inside <Data>
    bool blocks = false;
    // PageRefused: the code and text of /Result/Error (CP950).
    int code = 0;
    std::string text;
  };
  using Page = std::function<PageAnswer(const WebCall&)>;

  WebService(sim::Broker& broker, sim::BrokerLogins& logins, const halvane::TradeSecrets& secrets,
             WebSettings settings = {});
  ~WebService();
  WebService(const WebService&) = delete;
  WebService& operator=(const WebService&) = delete;

  WebReply Handle(const std::string& page, const WebHeaders& headers, const std::string& body);
  // GET of the signed pages (FillPages.h: "/<service>/QueryOrder.aspx", ...)
  // on the real clock, answering HTML in the language acceptLanguage asks
  // for; 404 for another path. Nothing of the query is logged.
  WebReply HandleGet(const std::string& path, const std::map<std::string, std::string>& query,
                     const std::string& acceptLanguage = "");
  // The trade menus' pages (FillPages.h: "/<service>/Home.aspx", ...), in
  // the language acceptLanguage asks for; 404 for another path.
  WebReply HandleMenuPage(const std::string& method, const std::string& path, const WebHeaders& headers,
                          const std::string& body, const std::string& acceptLanguage = "");
  // Steps the broker to its clock and runs what falls due on the days passed
  // (the underwriting offers' deductions, draws, refunds and listings). Every
  // request does it first; the owner also calls it on its tick, so the days'
  // changes come on their day. Not from a broker listener.
  void Step();

  // Problems: refused pages and calls that failed.
  void SetLog(LogSink sink);
  // Routine lines: each call served without an error.
  void SetTraceLog(LogSink sink);
  // Runs each request's work (its step and its page) inside scope, so that
  // the owner tells the broker's events of one request together. Set before
  // the first request.
  using CallScope = std::function<void(const std::function<void()>&)>;
  void SetCallScope(CallScope scope);
  // Installs the service of a page of the table (a name outside it is
  // refused: false). Set before the first request.
  bool SetPage(const std::string& name, Page page);
  // The page names served (lower case, "check.aspx" included).
  std::vector<std::string> Pages() const;
  // The broker's time and its local forms.
  int64_t NowMs() const;
  std::string ServerTime() const;  // "yyyymmdd hhmmss"
  std::string TimeStamp() const;   // t0's form "yyyymmddhhmm"
  // The M1 date and count of the broker's time.
  std::pair<int, int> M1Key() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace simweb
