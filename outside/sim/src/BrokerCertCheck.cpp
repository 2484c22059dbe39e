#include "sim/BrokerCertCheck.h"

namespace sim {

std::string OrderSignText(const OrderRequest& r) {
  std::string t = r.account + '|' + r.symbol + '|' + r.side + '|' + std::to_string(r.tradeType) + '|' +
                  std::to_string(static_cast<int>(r.kind)) + '|' + std::to_string(static_cast<int>(r.priceType)) +
                  '|' + static_cast<char>(r.tif) + '|' + std::to_string(r.price) + '|' + std::to_string(r.quantity);
  // The kinds' own fields, only when set (a plain order's text stays as it was).
  if (r.touchWay) t += std::string("|touch") + r.touchWay + std::to_string(r.touchPrice);
  if (!r.symbol2.empty()) t += "|leg2=" + r.symbol2;
  // The client's id makes it one order: its signature signs no other.
  if (!r.clientId.empty()) t += "|cid=" + r.clientId;
  return t;
}

std::string SubscriptionSignText(const std::string& account, const std::string& symbol, int64_t units) {
  return account + '|' + symbol + '|' + std::to_string(units);
}

std::string SubscriptionCancelSignText(const std::string& account, int64_t id) {
  return account + "|cancel|" + std::to_string(id);
}

std::string WithdrawalSignText(const std::string& account, int64_t amount) {
  return account + "|withdraw|" + std::to_string(amount);
}

std::string WithdrawalCancelSignText(const std::string& account, int64_t id) {
  return account + "|withdraw-cancel|" + std::to_string(id);
}

Refusal CheckSignedText(const BrokerCerts& certs, const std::string& user, int kind, const std::string& text,
                        const std::string& signature, int64_t nowMs) {
  if (signature.empty()) return certs.Required(user) ? Refusal::Unsigned : Refusal::None;
  return certs.Verify(user, kind, text, signature, nowMs) ? Refusal::None : Refusal::BadSignature;
}

Refusal CertOrderCheck::CheckOrder(const OrderRequest& r, const BrokerAccount& account, int64_t nowMs) {
  // A signature without the order's client id would sign every copy of it.
  if (!r.signature.empty() && r.clientId.empty()) return Refusal::BadSignature;
  return CheckSignedText(m_certs, account.user, account.kind, OrderSignText(r), r.signature, nowMs);
}

}  // namespace sim
