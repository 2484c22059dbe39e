#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace simweb {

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
  // The row names the order as the broker holds it; TT, OT, BS and StockID as asked.
  Attrs row = {{"Mode", "1"}, {"Code", "0"}, {"CodeMsg", ""}};
  for (auto& [k, v] : OrderAttrs(broker, a.order)) {
    const std::string name = k;
    if (name == "TT") v = tt;
    if (name == "OT") v = ot;
    if (name == "BS") v = side;
    if (name == "StockID") v = code;
    row.emplace_back(k, std::move(v));
  }
  row.emplace_back("CID", cid);
  return {WebError::None, XmlElement("Row", row)};
}

}  // namespace simweb
