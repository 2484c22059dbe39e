// The overseas (Hong Kong) trade pages. Quantities are shares, in the
// stock's board lots; prices in the stock's own currency.
#include <cmath>
#include <cstdlib>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

const int kBad = static_cast<int>(sim::Refusal::BadRequest);

// A Hong Kong code as the client sends it ("0700", or "700"), or a whole id.
const sim::Symbol* HkSymbol(const sim::Universe& u, const std::string& code) {
  if (code.empty()) return nullptr;
  if (const sim::Symbol* s = u.FindSymbol(code)) return s;
  if (code.size() < 4 && Digits(code)) return u.FindSymbol(std::string(4 - code.size(), '0') + code + ".HK");
  return u.FindSymbol(code + ".HK");
}

bool ReadHkPrice(const sim::Symbol& s, const std::string& text, int32_t& out) {
  char* end = nullptr;
  const double p = strtod(text.c_str(), &end);
  if (text.empty() || !end || *end || !std::isfinite(p) || !(p > 0) || p > 1e6) return false;
  out = static_cast<int32_t>(std::llround(p * std::pow(10.0, s.decimals)));
  return true;
}

}  // namespace

// p0 market ("HK"), p1 stock code, p2 price type (0 limit, 1 at market),
// p3 side, p4 price, p5 shares, p6 time in force, p7 the client order id.
WebService::PageAnswer HkOrderPage(sim::Broker& broker, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  const sim::Universe& u = broker.GetMarket().GetUniverse();
  const std::string market = Param(c, "p0"), side = Param(c, "p3"), type = Param(c, "p2"), qty = Param(c, "p5");
  const sim::Symbol* sym = HkSymbol(u, Param(c, "p1"));
  if (!sym || (!market.empty() && market != "HK") || sym->exchange != "HK")
    return RequestRefused(static_cast<int>(sim::Refusal::UnknownSymbol), sim::RefusalText(sim::Refusal::UnknownSymbol));
  sim::OrderRequest r;
  r.account = c.accounts[0];
  r.symbol = sym->id;
  r.kind = sim::OrderKind::Cash;
  r.tradeType = 0;
  if (side != "B" && side != "S") return RequestRefused(kBad, "side");
  r.side = side[0];
  if (qty.empty() || qty.size() > 9 || !Digits(qty)) return RequestRefused(kBad, "quantity");
  r.quantity = atoll(qty.c_str());
  if (type != "0" && type != "1" && !type.empty()) return RequestRefused(kBad, "price type");
  r.priceType = type == "1" ? sim::PriceType::Market : sim::PriceType::Limit;
  if (r.priceType == sim::PriceType::Limit && !ReadHkPrice(*sym, Param(c, "p4"), r.price)) return RequestRefused(kBad, "price");
  if (!ReadTif(Param(c, "p6"), r.tif)) return RequestRefused(kBad, "time in force");
  r.clientId = Param(c, "p7");
  r.signature = SignatureBase64(Param(c, "ca1"));
  broker.Step();
  const sim::BrokerReply a = broker.NewOrder(r);
  if (!a.ok) return RequestRefused(a.code, a.text);
  return {WebError::None, XmlElement("Row", {{"TDate", std::to_string(a.order.date)},
                                             {"OID", std::to_string(a.order.id)},
                                             {"OrderNo", a.order.number},
                                             {"Type", a.order.preOrder ? "1" : "0"},
                                             {"Mode", "1"}})};
}

}  // namespace simweb
