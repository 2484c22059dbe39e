// The certificate pages and the account pages that answer a text.
#include <cstdio>

#include "WebPageSupport.h"
#include "WebPages.h"
#include "WebXml.h"
#include "sim/Broker.h"
#include "sim/BrokerCertSign.h"
#include "sim/BrokerLogin.h"
#include "sim/Clock.h"
#include "sim/Universe.h"

namespace simweb {
namespace {

// Answers the certificate pages from the login's certificate records, and two account pages with
// an HTML text. The certificate pages return Row or CA elements and take the time from the caller,
// while the account pages step the broker, build tables through AccountHtml and escape the whole
// text once, so that it travels as character data.
std::string Date(int64_t ms) {
  char t[16];
  snprintf(t, sizeof t, "%08d", sim::Clock::LocalDate(ms, 480));
  return t;
}

// The text of the account pages: character data of the Data element.
WebService::PageAnswer Html(const std::string& html) { return {WebError::None, XmlEscape(html)}; }

// Yields an empty string when the account or its money record is not found, so callers need no
// check of their own. Tags are written plainly here because Html escapes the finished text.
std::string AccountHtml(const AccountBooks& b, const std::string& id) {
  const sim::BrokerAccount* a = b.broker.Setup().FindAccount(id);
  sim::AccountMoney m;
  if (!a || !b.broker.Money(id, m)) return "";
  std::string html = "<table><tr><th>帳號</th><td>" + a->branch + "-" + a->id + "</td></tr><tr><th>戶名</th><td>" +
                     a->name + "</td></tr><tr><th>現金</th><td>" + Money(m.cash) + "</td></tr><tr><th>可用餘額</th><td>" +
                     Money(m.buyingPower) + "</td></tr><tr><th>融資額度</th><td>" + Money(m.marginLimit) +
                     "</td></tr><tr><th>融券額度</th><td>" + Money(m.shortLimit) + "</td></tr></table>";
  const sim::Universe& u = b.broker.GetMarket().GetUniverse();
  std::string held;
  for (const sim::Position& p : b.broker.Positions(id)) {
    const sim::Symbol* s = u.FindSymbol(p.holding.symbol);
    if (!s || !p.holding.quantity) continue;
    held += "<tr><td>" + s->code + " " + s->name + "</td><td>" + sim::HoldingKindName(p.holding.kind) + "</td><td>" +
            std::to_string(p.holding.quantity) + "</td></tr>";
  }
  // The holdings table is added only if some position passed the filter, so no bare heading row
  // appears.
  if (!held.empty()) html += "<table><tr><th>股票</th><th>類別</th><th>股數</th></tr>" + held + "</table>";
  return html;
}

}  // namespace

WebService::PageAnswer CASignCheckPage(const sim::BrokerLogins& logins, int64_t nowMs, const WebCall& c) {
  const std::string text = Param(c, "p0"), signature = Param(c, "p1"), signer = Param(c, "p2");
  const sim::CaKeyAnswer who = sim::LoginCaKey(logins, signer, nowMs);
  // The signer must first lead to a user, whose certificate the signature is checked against. A
  // signer that is not found is answered as BadSignature, the same as a failed check.
  const sim::Refusal r = who.found ? sim::CheckInitialSign(logins.Certs(), who.user, text, SignatureBase64(signature), nowMs)
                                   : sim::Refusal::BadSignature;
  if (r != sim::Refusal::None) return RequestRefused(static_cast<int>(r), sim::RefusalText(r));
  return {WebError::None, XmlElement("Row", {{"Code", "0"}, {"Msg", ""}, {"Kind", std::to_string(who.kind)}})};
}

WebService::PageAnswer CAStatusCheckPage(const sim::BrokerLogins& logins, int64_t nowMs, const WebCall& c) {
  std::string xml;
  // Looks up the call's owner, not a parameter. An expiry time of 0 leaves NotAfter empty.
  for (const sim::CertStatusAnswer& a : logins.Certs().StatusOf(c.owner, nowMs))
    xml += XmlElement("CA", {{"Type", std::to_string(a.kind)},
                             {"Status", std::to_string(static_cast<int>(a.status))},
                             {"Msg", a.text},
                             {"Required", a.required ? "Y" : "N"},
                             {"Serial", a.serial},
                             {"Subject", a.subject},
                             {"NotAfter", a.notAfterMs ? Date(a.notAfterMs) : ""}});
  return {WebError::None, xml};
}

WebService::PageAnswer AccountStatusHtmPage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.size() != 1) return {WebError::BadRequest, ""};
  b.broker.Step();
  return Html(AccountHtml(b, c.accounts[0]));
}

// Takes one or more accounts and joins their tables in request order. The single step before the
// loop lets all of them show the same broker state; an unknown account adds nothing.
WebService::PageAnswer QueryAccountHtmPage(const AccountBooks& b, const WebCall& c) {
  if (c.accounts.empty()) return {WebError::BadRequest, ""};
  b.broker.Step();
  std::string html;
  for (const std::string& a : c.accounts) html += AccountHtml(b, a);
  return Html(html);
}

}  // namespace simweb
