#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

constexpr int kUtcOffset = 480;  // the broker's local time

std::string Param(const WebCall& c, const char* name) {
  auto it = c.params.find(name);
  return it == c.params.end() ? std::string() : it->second;
}

bool Digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

std::string DateTime(int64_t ms) {
  char t[32];
  snprintf(t, sizeof t, "%08d %06d%03d", sim::Clock::LocalDate(ms, kUtcOffset), sim::Clock::LocalTime(ms, kUtcOffset),
           static_cast<int>(((ms % 1000) + 1000) % 1000));
  return t;
}

std::string Price(const sim::Symbol& s, int64_t scaled) {
  char t[32];
  snprintf(t, sizeof t, "%.*f", s.decimals, static_cast<double>(scaled) / std::pow(10.0, s.decimals));
  return t;
}

// A symbol code as the client sends it ("2330"), or a whole id.
const sim::Symbol* FindSymbol(const sim::Universe& u, const std::string& code) {
  if (code.empty()) return nullptr;
  if (const sim::Symbol* s = u.FindSymbol(code)) return s;
  return u.FindSymbol(code + ".TW");
}

WebService::PageAnswer Refused(int code, const std::string& text) {
  return {WebError::None, XmlElement("Row", {{"Mode", "0"}, {"Code", std::to_string(code)}, {"CodeMsg", text}})};
}

}  // namespace

WebService::PageAnswer OrderPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  const std::string tt = Param(c, "p1"), ot = Param(c, "p2"), side = Param(c, "p3"), code = Param(c, "p4"),
                    qty = Param(c, "p5"), priceType = Param(c, "p6"), price = Param(c, "p7"), cid = Param(c, "p9"),
                    tif = Param(c, "p12");
  const sim::Symbol* sym = FindSymbol(broker.GetMarket().GetUniverse(), code);
  const int bad = static_cast<int>(sim::Refusal::BadRequest);
  if (!sym) return Refused(static_cast<int>(sim::Refusal::UnknownSymbol), sim::RefusalText(sim::Refusal::UnknownSymbol));
  sim::OrderRequest r;
  r.account = c.accounts[0];
  r.symbol = sym->id;
  // Side codes: B/S cash, MB/MS margin purchase and its sale, OB/OS short cover and short sale.
  if (side == "B" || side == "S") {
    r.kind = sim::OrderKind::Cash;
  } else if (side == "MB" || side == "MS") {
    r.kind = sim::OrderKind::Margin;
  } else if (side == "OB" || side == "OS") {
    r.kind = sim::OrderKind::Short;
  } else {
    return Refused(bad, "side");
  }
  r.side = side.back();
  if (tt != "0" && tt != "1" && tt != "2") return Refused(bad, "trade type");
  r.tradeType = tt[0] - '0';
  if (!Digits(qty) || qty.size() > 9) return Refused(bad, "quantity");
  r.quantity = atoll(qty.c_str()) * (r.tradeType == 1 ? 1 : sym->lotSize);
  r.priceType = priceType == "4" ? sim::PriceType::Market : sim::PriceType::Limit;
  if (priceType != "0" && priceType != "4" && !priceType.empty()) return Refused(bad, "price type");
  if (r.priceType == sim::PriceType::Limit) {
    char* end = nullptr;
    const double p = strtod(price.c_str(), &end);
    if (price.empty() || !end || *end || !(p > 0) || p > 1e7) return Refused(bad, "price");
    r.price = static_cast<int32_t>(std::llround(p * std::pow(10.0, sym->decimals)));
  }
  if (tif.empty() || tif == "R") r.tif = sim::TimeInForce::Rod;
  else if (tif == "I") r.tif = sim::TimeInForce::Ioc;
  else if (tif == "F") r.tif = sim::TimeInForce::Fok;
  else return Refused(bad, "time in force");
  r.signature = Param(c, "ca1");

  broker.Step();
  const sim::BrokerReply a = broker.NewOrder(r);
  if (!a.ok) return Refused(a.code, a.text);
  const sim::BrokerOrder& o = a.order;
  const int64_t unit = r.tradeType == 1 ? 1 : sym->lotSize;
  const int64_t current = o.remaining + o.filled;
  const int state = static_cast<int>(o.state);
  const bool open = !sim::IsFinal(o.state);
  return {WebError::None,
          XmlElement("Row", {
                                {"Mode", "1"},
                                {"Code", "0"},
                                {"CodeMsg", ""},
                                {"OrderNo", o.number},
                                {"TDate", std::to_string(o.date)},
                                {"OID", std::to_string(o.id)},
                                {"IsPreOrder", o.preOrder ? "Y" : "N"},
                                {"CreateTime", DateTime(o.createMs)},
                                {"UpdateTime", DateTime(o.updateMs)},
                                {"TT", tt},
                                {"OT", ot},
                                {"BS", side},
                                {"StockID", code},
                                {"Qoriginal", std::to_string(r.quantity / unit)},
                                {"Qcurrent", std::to_string(current / unit)},
                                {"Qnext", std::to_string(o.remaining / unit)},
                                {"Qmatched", std::to_string(o.filled / unit)},
                                {"PriceType", r.priceType == sim::PriceType::Market ? "4" : "0"},
                                {"Price", Price(*sym, o.limit)},
                                {"AvgPrice", o.filled ? Price(*sym, o.filledValue / o.filled / sym->Scale()) : ""},
                                {"State", std::to_string(state)},
                                {"StateMsg", sim::OrderStateName(o.state)},
                                {"CanCancel", open ? "Y" : "N"},
                                {"CanModify", open ? "Y" : "N"},
                                {"CID", cid},
                            })};
}

}  // namespace simweb
