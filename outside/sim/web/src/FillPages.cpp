#include "simweb/FillPages.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

#include "WebPageSupport.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "sim/Market.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

const char kStockPath[] = "/SIMS/StockMatch.aspx";
const char kFuturePath[] = "/SIMS/FutureMatch.aspx";
const char* const kNone[] = {"今日無成交", "今日無委託"};

std::string Clock(int64_t ms) {
  const std::string t = MatchTime(ms);  // hhmmssmmm
  return t.size() < 6 ? t : t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
}

std::string Count(int64_t v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), 1, ',');
  return v < 0 ? "-" + digits : digits;
}

std::string Page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"big5\"><title>" + HtmlText(title) + "</title></head><body><h3>" +
         HtmlText(title) + "</h3>" + body + "</body></html>";
}

std::string SymbolText(const sim::Universe& universe, const std::string& id) {
  const sim::Symbol* s = universe.FindSymbol(id);
  return s ? s->code + " " + s->name : id;
}

std::string PriceOf(const sim::Universe& universe, const std::string& id, int64_t price) {
  const sim::Symbol* s = universe.FindSymbol(id);
  return s ? Price(*s, price) : std::to_string(price);
}

std::string Table(const std::vector<const char*>& heads, const std::string& rows, size_t none) {
  std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
  for (const char* h : heads) html += std::string("<th>") + h + "</th>";
  html += "</tr>" + rows;
  if (rows.empty()) html += "<tr><td colspan=\"" + std::to_string(heads.size()) + "\">" + kNone[none] + "</td></tr>";
  return html + "</table>";
}

// The day's fills of the accounts, newest first.
std::string FillTable(const sim::Broker& broker, const std::vector<std::string>& accounts, bool withAccount) {
  std::vector<sim::BrokerFill> fills =
      OfAccounts<sim::BrokerFill>(accounts, [&](const std::string& a) { return broker.Fills(a); });
  NewestFirst(fills);
  const sim::Universe& universe = broker.GetMarket().GetUniverse();
  std::string rows;
  for (const sim::BrokerFill& f : fills)
    rows += "<tr><td>" + Clock(f.timeMs) + "</td><td>" + HtmlText(f.number) + "</td>" +
            (withAccount ? "<td>" + HtmlText(f.account) + "</td>" : std::string()) + "<td>" +
            HtmlText(SymbolText(universe, f.symbol)) + "</td><td>" + (f.side == 'S' ? "賣出" : "買進") +
            "</td><td align=\"right\">" + PriceOf(universe, f.symbol, f.price) + "</td><td align=\"right\">" +
            Count(f.quantity) + "</td></tr>";
  std::vector<const char*> heads = {"時間", "書號", "商品", "買賣", "成交價", "成交量"};
  if (withAccount) heads.insert(heads.begin() + 2, "帳號");
  return Table(heads, rows, 0);
}

// The day's orders of the accounts, newest first.
std::string OrderTable(const sim::Broker& broker, const std::vector<std::string>& accounts) {
  std::vector<sim::BrokerOrder> orders =
      OfAccounts<sim::BrokerOrder>(accounts, [&](const std::string& a) { return broker.Orders(a); });
  NewestFirst(orders);
  const sim::Universe& universe = broker.GetMarket().GetUniverse();
  std::string rows;
  for (const sim::BrokerOrder& o : orders)
    rows += "<tr><td>" + Clock(o.createMs) + "</td><td>" + HtmlText(o.number) + "</td><td>" + HtmlText(o.request.account) +
            "</td><td>" + HtmlText(SymbolText(universe, o.request.symbol)) + "</td><td>" +
            (o.request.side == 'S' ? "賣出" : "買進") + "</td><td align=\"right\">" +
            PriceOf(universe, o.request.symbol, o.request.price) + "</td><td align=\"right\">" +
            Count(o.request.quantity) + "</td><td align=\"right\">" + Count(o.filled) + "</td></tr>";
  return Table({"時間", "書號", "帳號", "商品", "買賣", "委託價", "委託量", "成交量"}, rows, 1);
}

// "yyyymmddhhmm" in local time; false when not of that form.
bool StampSeconds(const std::string& stamp, int64_t& seconds) {
  if (stamp.size() != 12 || stamp.find_first_not_of("0123456789") != std::string::npos) return false;
  std::tm t{};
  t.tm_year = std::atoi(stamp.substr(0, 4).c_str()) - 1900;
  t.tm_mon = std::atoi(stamp.substr(4, 2).c_str()) - 1;
  t.tm_mday = std::atoi(stamp.substr(6, 2).c_str());
  t.tm_hour = std::atoi(stamp.substr(8, 2).c_str());
  t.tm_min = std::atoi(stamp.substr(10, 2).c_str());
  t.tm_isdst = -1;
  const std::time_t at = std::mktime(&t);
  if (at == std::time_t(-1)) return false;
  seconds = int64_t(at);
  return true;
}

struct SourceSlot {
  std::mutex lock;
  FillPageSource source;
};

SourceSlot& Slot() {
  static SourceSlot slot;
  return slot;
}

}  // namespace

bool IsFillPagePath(const std::string& path) { return path == kStockPath || path == kFuturePath; }

bool BuildFillPage(const sim::Broker& broker, const sim::BrokerLogins& logins, const std::string& path,
                   const std::string& account, std::string& html) {
  if (!IsFillPagePath(path) || account.empty()) return false;
  bool open = false;
  for (const sim::BrokerSession& session : logins.Sessions())
    open = open || std::find(session.accounts.begin(), session.accounts.end(), account) != session.accounts.end();
  if (!open) return false;
  html = Page(std::string(path == kStockPath ? "證券成交回報" : "期貨成交回報") + " " + account,
              FillTable(broker, {account}, false));
  return true;
}

void SetFillPageSource(FillPageSource source) {
  std::lock_guard<std::mutex> g(Slot().lock);
  Slot().source = std::move(source);
}

bool ServeFillPage(const std::string& path, const std::string& account, std::string& html) {
  std::lock_guard<std::mutex> g(Slot().lock);
  return Slot().source && IsFillPagePath(path) && Slot().source(path, account, html);
}

bool IsSignedPagePath(const std::string& path) {
  const size_t slash = path.find('/', 1);
  if (path.size() < 2 || path[0] != '/' || slash == std::string::npos || slash == 1) return false;
  const std::string page = path.substr(slash);
  return page == "/QueryOrder.aspx" || page == "/MatchOrder.aspx" || page == "/Logout.aspx";
}

SignedPageReply ServeSignedPage(const sim::Broker& broker, const sim::BrokerLogins& logins, const std::string& salt,
                                const std::string& path, const std::map<std::string, std::string>& query,
                                int64_t nowSeconds) {
  SignedPageReply reply;
  if (salt.empty() || !IsSignedPagePath(path)) return reply;
  const size_t slash = path.find('/', 1);
  const std::string service = path.substr(1, slash - 1), page = path.substr(slash);
  reply.status = 200;
  if (page == "/Logout.aspx") {
    reply.html = Page("登出", "<p>您已登出交易服務。</p>");
    return reply;
  }
  const std::string user = Param(query, "a"), stamp = Param(query, "d"), check = Param(query, "e");
  const std::string want = Hex(Sha256(salt + "," + user + "," + Param(query, "b") + "," + stamp));
  int64_t at = 0;
  // The stamp has no seconds: it may lag the clock by up to a minute more.
  const bool fresh = StampSeconds(stamp, at) && nowSeconds - at <= 5 * 60 + 59 && at - nowSeconds <= 5 * 60;
  const bool signedOk = !user.empty() && !want.empty() && check.size() == want.size() &&
                        CRYPTO_memcmp(check.data(), want.data(), want.size()) == 0;
  std::vector<std::string> accounts;
  for (const sim::BrokerSession& session : logins.Sessions())
    if (session.user == user && session.service == service)
      for (const std::string& a : session.accounts)
        if (std::find(accounts.begin(), accounts.end(), a) == accounts.end()) accounts.push_back(a);
  if (!fresh || !signedOk || accounts.empty()) {
    reply.status = 403;
    reply.html = Page("無法顯示網頁", "<p>連線驗證失敗或已逾時，請重新登入交易服務。</p>");
    return reply;
  }
  reply.html = page == "/QueryOrder.aspx" ? Page("委託查詢", OrderTable(broker, accounts))
                                          : Page("成交查詢", FillTable(broker, accounts, true));
  return reply;
}

}  // namespace simweb
