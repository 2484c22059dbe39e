#include "simweb/FillPages.h"

#include <algorithm>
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

std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Clock(int64_t ms) {
  const std::string t = MatchTime(ms);  // hhmmssmmm
  return t.size() < 6 ? t : t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
}

std::string Count(int64_t v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), 1, ',');
  return v < 0 ? "-" + digits : digits;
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
  std::vector<sim::BrokerFill> fills = broker.Fills(account);
  std::stable_sort(fills.begin(), fills.end(),
                   [](const sim::BrokerFill& a, const sim::BrokerFill& b) { return a.timeMs > b.timeMs; });
  const sim::Universe& universe = broker.GetMarket().GetUniverse();
  const std::string title = std::string(path == kStockPath ? "證券成交回報" : "期貨成交回報") + " " + account;
  html = "<!DOCTYPE html><html><head><meta charset=\"big5\"><title>" + Html(title) + "</title></head><body><h3>" +
         Html(title) + "</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
         "<tr><th>時間</th><th>書號</th><th>商品</th><th>買賣</th><th>成交價</th><th>成交量</th></tr>";
  for (const sim::BrokerFill& f : fills) {
    const sim::Symbol* s = universe.FindSymbol(f.symbol);
    html += "<tr><td>" + Clock(f.timeMs) + "</td><td>" + Html(f.number) + "</td><td>" +
            Html(s ? s->code + " " + s->name : f.symbol) + "</td><td>" + (f.side == 'S' ? "賣出" : "買進") +
            "</td><td align=\"right\">" + (s ? Price(*s, f.price) : std::to_string(f.price)) +
            "</td><td align=\"right\">" + Count(f.quantity) + "</td></tr>";
  }
  if (fills.empty()) html += "<tr><td colspan=\"6\">今日無成交</td></tr>";
  html += "</table></body></html>";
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

}  // namespace simweb
