#pragma once
// The broker's fill pages the program's match report opens by account:
// "/SIMS/StockMatch.aspx?account=" and "/SIMS/FutureMatch.aspx?account="
// list the account's fills of the trading day, newest first (time, order
// number, symbol, side, price, quantity), Big5 (GBK, in simplified Chinese,
// for a client that asks for it).
//
// The simulated HTML host serves them from whichever broker the process runs,
// through the page source its owner installs; a page is made only for an
// account of a trade session open at that broker.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace sim {
class Broker;
class BrokerLogins;
}

namespace simweb {

// Whether a client's Accept-Language asks for simplified Chinese (its first
// Chinese tag zh-CN, zh-SG or zh-Hans): its pages then come in GBK.
bool AsksForSimplified(const std::string& acceptLanguage);
// A Big5 page of the simulated hosts as a client asking for simplified
// Chinese reads it: simplified characters in GBK, its charset declaration
// "gbk". False (html unchanged) where a character has no GBK form.
bool ToSimplifiedPage(std::string& html);

bool IsFillPagePath(const std::string& path);
// The page of path for account; false for another path or an account no open session of logins holds.
bool BuildFillPage(const sim::Broker& broker, const sim::BrokerLogins& logins, const std::string& path,
                   const std::string& account, std::string& html, bool simplified = false);

using FillPageSource =
    std::function<bool(const std::string& path, const std::string& account, std::string& html, bool simplified)>;
// Installs (or, with nullptr, removes) the process's source. Removing waits
// for a page being served, so the source's broker may go once it returns.
void SetFillPageSource(FillPageSource source);
// The installed source's page; false without a source or when it refuses.
bool ServeFillPage(const std::string& path, const std::string& account, std::string& html, bool simplified = false);

// The trading service's pages the quick report's web view opens, GET
// "/<service>/QueryOrder.aspx" (the day's orders) and "/MatchOrder.aspx"
// (the day's fills) of the accounts of user a's open sessions of that
// service, with the signed query: a the user id, b the web-login text, d the
// stamp "yyyymmddhhmm" in local time within five minutes of nowSeconds, e the
// lower-case hex SHA-256 of "salt,a,b,d" (c, sealed with the launch token
// the page does not hold, and item are not read). "/<service>/TradeBar.aspx"
// (the web trading site) with the same query shows the user's accounts and
// the day's orders, or with f (symbol code), g (B buy, else sell), h and i
// (price) the order form filled from them. Any other query answers
// 403 with the error page; "/<service>/Logout.aspx" the log-out page without
// one. 404 for another path, and for every page without a salt.
struct SignedPageReply {
  int status = 404;
  std::string html;  // Big5, or GBK when simplified
};
bool IsSignedPagePath(const std::string& path);
SignedPageReply ServeSignedPage(const sim::Broker& broker, const sim::BrokerLogins& logins, const std::string& salt,
                                const std::string& path, const std::map<std::string, std::string>& query,
                                int64_t nowSeconds, bool simplified = false);

// The trade menus' pages of a service. "/<service>/Home.aspx" (GET) is the
// broker's site, open to all. The others take the logged-in user's password
// as the program encrypts it for a menu item, and answer only when it is the
// password of an open session of that service (of the user named, when
// named), as the service checks a login: "/<service>/Purchase.aspx" (POST,
// body "time=..&pwd=.." enciphered under the "X-Dovek-EncKey" header's key;
// the user the "X-Dovek-UID" header names) and "/<service>/Member.aspx"
// (POST form "X-Dovek-EncKey" and "X-Dovek-Value", the value's text
// "X-Dovek-UID=..&time=..&pwd=.."). 403 with the error page otherwise.
struct MenuPageOpeners {
  // Body bytes enciphered under a key text ("date-number").
  std::function<std::string(const std::string& keyText, const std::string& bytes)> openData;
  // A Base64 cipher text under a key text.
  std::function<std::string(const std::string& keyText, const std::string& cipher)> openText;
  // The password's cipher text under its time text and the shared key seed.
  std::function<std::string(const std::string& timeText, const std::string& cipher)> openPassword;
};
bool IsMenuPagePath(const std::string& path);
// headerOf gives a request header's value (empty when absent).
SignedPageReply ServeMenuPage(const sim::BrokerLogins& logins, const MenuPageOpeners& open, const std::string& method,
                              const std::string& path, const std::function<std::string(const char*)>& headerOf,
                              const std::string& body, bool simplified = false);

}  // namespace simweb
