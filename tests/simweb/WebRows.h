#pragma once
// Reading reply documents in the tests: the rows of an element name with
// their attributes, and the sending of one form through the handler.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "WebClient.h"
#include "WebFixture.h"

namespace simwebtest {

using XmlRow = std::map<std::string, std::string>;

// Every <name .../> or <name ...> in document order (values unescaped for &amp; only).
inline std::vector<XmlRow> RowsOf(const std::string& xml, const std::string& name = "Row") {
  std::vector<XmlRow> out;
  const std::string open = "<" + name;
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    size_t i = at + open.size();
    if (i >= xml.size() || (xml[i] != ' ' && xml[i] != '/' && xml[i] != '>')) continue;
    XmlRow row;
    while (i < xml.size() && xml[i] != '>') {
      if (xml[i] == ' ' || xml[i] == '/') {
        ++i;
        continue;
      }
      const size_t eq = xml.find("=\"", i);
      const size_t end = eq == std::string::npos ? eq : xml.find('"', eq + 2);
      if (end == std::string::npos) break;
      std::string value = xml.substr(eq + 2, end - eq - 2);
      for (size_t amp = value.find("&amp;"); amp != std::string::npos; amp = value.find("&amp;", amp + 1))
        value.erase(amp + 1, 4);
      row[xml.substr(i, eq - i)] = value;
      i = end + 1;
    }
    out.push_back(row);
  }
  return out;
}

inline std::string ErrorCodeOf(const std::string& xml) {
  std::vector<XmlRow> e = RowsOf(xml, "Error");
  return e.empty() ? "0" : e[0]["Code"];
}

// The reply document of one form posted to a page.
inline std::string Ask(WebEnv& env, const WebClient& c, const std::string& page,
                       const std::map<std::string, std::string>& row) {
  simweb::WebHeaders h;
  std::string body = c.Seal(c.Form(env.service->TimeStamp(), row), h, *env.service);
  simweb::WebReply r = env.service->Handle(page, h, body);
  EXPECT_EQ(r.status, 200);
  return c.Open(r);
}

constexpr int64_t kTen = kNow - 6 * 3600 * 1000;  // Monday 10:00 in Taipei

// The fixture's broker at 10:00 with 2330 and a price that rests below its market.
struct TradingDay {
  WebEnv env{kTen};
  const sim::Symbol* s = nullptr;
  int32_t low = 0;

  TradingDay() {
    env.broker->Step();
    s = env.market.GetUniverse().FindSymbol("2330.TW");
    low = env.market.QuoteAt(s->index, kTen).bid[4].price;
  }
  // A buy of the demo account at the low price; its number.
  std::string Buy(int tradeType, int64_t shares) {
    sim::OrderRequest r;
    r.account = "0012345";
    r.symbol = s->id;
    r.tradeType = tradeType;
    r.price = low;
    r.quantity = shares;
    sim::BrokerReply a = env.broker->NewOrder(r);
    EXPECT_TRUE(a.ok) << a.text;
    return a.order.number;
  }
  void Later(int64_t seconds) {
    env.market.GetClock().Advance(seconds * 1000);
    env.broker->Step();
  }
  std::string PriceText(int32_t scaled) const {
    char t[32];
    snprintf(t, sizeof t, "%.*f", s->decimals, scaled / std::pow(10.0, s->decimals));
    return t;
  }
};

}  // namespace simwebtest
