// The underwriting pages: the service's offers, the account's subscriptions,
// subscribing and cancelling.
#include <cstdlib>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerCertCheck.h"
#include "sim/BrokerUnderwriting.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

// Gives null both when the call names no account or several and when the broker's setup doesn't
// know the one named, so the pages below answer BadRequest for either with a single test.
const sim::BrokerAccount* AccountOf(const AccountBooks& b, const WebCall& c) {
  return c.accounts.size() == 1 ? b.broker.Setup().FindAccount(c.accounts[0]) : nullptr;
}

// A symbol the universe doesn't list is returned unchanged, so an offer for such a stock still
// gets a StockID.
std::string Code(const AccountBooks& b, const std::string& symbol) {
  const sim::Symbol* s = b.broker.GetMarket().GetUniverse().FindSymbol(symbol);
  return s ? s->code : symbol;
}

// The offer's own attributes (both lists), Date1..Date6 its days.
Attrs OfferAttrs(const AccountBooks& b, const sim::UnderwritingOffer& o, const sim::UnderwritingOffer::DateSet& d) {
  // The order matters: QueryUnderwritingPage inserts its own attributes by position, right after
  // the first three here.
  Attrs a = {{"StockID", Code(b, o.symbol)},
             {"StockName", o.name},
             {"StockType", std::to_string(o.kind)},
             {"Price", Money(o.price)},
             {"Price2", o.maxPrice ? Money(o.maxPrice) : ""},
             {"Qty1", std::to_string(o.unitShares)},
             {"Qty2", std::to_string(o.offeredShares)},
             {"Qty3", std::to_string(o.maxUnits)}};
  // One name per entry of the date set; kDayCount must not exceed these six, or the loop reads
  // past the array.
  static const char* const kDates[] = {"Date1", "Date2", "Date3", "Date4", "Date5", "Date6"};
  for (int i = 0; i < sim::UnderwritingOffer::kDayCount; ++i) a.emplace_back(kDates[i], std::to_string(d.date[i]));
  a.emplace_back("Broker", o.underwriter);
  return a;
}

// Status codes: 0 taken, 1 cancelled, 2 paid, 3 unpaid, 4 won, 5 lost, 6 refunded, 7 listed.
std::pair<int, const char*> StatusOf(const sim::Subscription& s) {
  // Several flags can be set at once and the first match wins, so later stages are tested before
  // earlier ones: a subscription that is deducted, drawn and won reports 4, not 2.
  if (s.cancelled) return {1, "已取消"};
  if (s.listed) return {7, "已撥券"};
  if (s.refunded) return {6, "已退款"};
  if (s.drawn) return s.won ? std::make_pair(4, "中籤") : std::make_pair(5, "未中籤");
  if (s.unpaid) return {3, "扣款失敗"};
  if (s.deducted) return {2, "已扣款"};
  return {0, "已申購"};
}

// Takes either the offer's symbol or its displayed code and returns the first match among the
// offers of the account's service, or null.
const sim::UnderwritingOffer* OfferBy(const AccountBooks& b, sim::Underwriting& u, const sim::BrokerAccount& a,
                                      const std::string& stock) {
  for (const sim::Underwriting::Offer& o : u.Offers(a.service))
    if (o.offer->symbol == stock || Code(b, o.offer->symbol) == stock) return o.offer;
  return nullptr;
}

// Carries the refusal's own code and text to the caller under PageRefused, as opposed to
// BadRequest, which the pages use for malformed calls.
WebService::PageAnswer Refusal(const sim::SubscriptionReply& r) {
  WebService::PageAnswer a;
  a.error = WebError::PageRefused;
  a.code = r.code;
  a.text = r.text;
  return a;
}

}  // namespace

// The account only selects which service's offers are listed; its subscriptions play no part,
// hence the constant CancelQty.
WebService::PageAnswer ListUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const WebCall& c) {
  const sim::BrokerAccount* a = AccountOf(b, c);
  if (!a) return {WebError::BadRequest, ""};
  std::string rows;
  for (const sim::Underwriting::Offer& o : u.Offers(a->service)) {
    Attrs row = OfferAttrs(b, *o.offer, o.dates);
    row.emplace_back("CancelQty", "0");
    rows += XmlElement("Row", row);
  }
  return {WebError::None, rows};
}

WebService::PageAnswer QueryUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const WebCall& c) {
  const sim::BrokerAccount* a = AccountOf(b, c);
  if (!a) return {WebError::BadRequest, ""};
  const int today = TradingToday(b);
  std::string rows;
  for (const sim::Subscription& s : u.Of(a->id)) {
    const sim::UnderwritingOffer* o = u.FindOffer(a->service, s.symbol);
    // A subscription whose offer the service no longer finds is left out, since the row is built
    // from the offer.
    if (!o) continue;
    const sim::UnderwritingOffer::DateSet d = u.DatesOf(*o);
    const auto [status, msg] = StatusOf(s);
    Attrs row = OfferAttrs(b, *o, d);
    // The closing day itself still counts: with a close of 20240110, CanCancel is Y on that day
    // and N from 20240111.
    const bool open = !s.cancelled && today <= d.date[sim::UnderwritingOffer::kClose];
    // Goes in after StockID, StockName and StockType, ahead of Price.
    row.insert(row.begin() + 3, {{"TDate", std::to_string(s.date)},
                                 {"OID", std::to_string(s.id)},
                                 {"Status", std::to_string(status)},
                                 {"Msg", msg},
                                 {"Memo", s.charged ? "扣款 " + Money(s.charged) : ""},
                                 {"CanOrder", "N"},
                                 {"CanCancel", open ? "Y" : "N"}});
    row.emplace_back("Date7", std::to_string(s.date));
    row.emplace_back("CancelQty", s.cancelled ? std::to_string(s.units) : "0");
    // OfferAttrs filled Qty3 with the offer's maximum; it is overwritten in place so the attribute
    // keeps its position and isn't written twice.
    for (auto& [k, v] : row)
      if (std::string(k) == "Qty3") v = std::to_string(s.units);  // the units taken
    rows += XmlElement("Row", row);
  }
  return {WebError::None, rows};
}

WebService::PageAnswer OrderUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const sim::BrokerCerts& certs,
                                             int64_t nowMs, const WebCall& c) {
  const sim::BrokerAccount* a = AccountOf(b, c);
  const std::string units = Param(c, "p1");
  // An empty p1 is allowed and means one unit below; six digits cap the count at 999999. A count
  // of 0 passes here and is left to Subscribe.
  if (!a || (!units.empty() && (!Digits(units) || units.size() > 6))) return {WebError::BadRequest, ""};
  const sim::UnderwritingOffer* o = OfferBy(b, u, *a, Param(c, "p0"));
  // Without a matching offer p0 is kept as sent, so the request still goes through the signature
  // check and Subscribe gives the answer.
  const std::string symbol = o ? o->symbol : Param(c, "p0");
  const int64_t n = units.empty() ? 1 : atoll(units.c_str());
  WebService::PageAnswer refused;
  // The signed text holds the resolved symbol, not p0 as typed, so a caller who sends the code
  // must sign the symbol. This runs before Subscribe so that a failed check leaves no subscription
  // behind.
  if (!SignedOk(certs, nowMs, *a, sim::SubscriptionSignText(a->id, symbol, n), c, refused)) return refused;
  const sim::SubscriptionReply r = u.Subscribe(a->id, symbol, n, TradingToday(b));
  if (!r.ok) return Refusal(r);
  return {WebError::None, XmlElement("Row", {{"OID", std::to_string(r.subscription.id)}, {"Code", "0"}}, "申購成功")};
}

WebService::PageAnswer CancelUnderwritingPage(const AccountBooks& b, sim::Underwriting& u, const sim::BrokerCerts& certs,
                                              int64_t nowMs, const WebCall& c) {
  const sim::BrokerAccount* a = AccountOf(b, c);
  const std::string id = Param(c, "p1");
  // Twelve digits at most keeps the number well within what atoll can return.
  if (!a || !Digits(id) || id.size() > 12) return {WebError::BadRequest, ""};
  WebService::PageAnswer refused;
  // The signature covers the account and the parsed number, so an id of 007 is signed and
  // cancelled as 7, while the reply's OID repeats 007.
  if (!SignedOk(certs, nowMs, *a, sim::SubscriptionCancelSignText(a->id, atoll(id.c_str())), c, refused)) return refused;
  const sim::SubscriptionReply r = u.Cancel(a->id, atoll(id.c_str()), TradingToday(b));
  if (!r.ok) return Refusal(r);
  return {WebError::None, XmlElement("Row", {{"OID", id}, {"Code", "0"}}, "取消成功")};
}

}  // namespace simweb
