#include "sim/BrokerCertCheck.h"

namespace sim {

std::string OrderSignText(const OrderRequest& r) {
  std::string t = r.account + '|' + r.symbol + '|' + r.side + '|' + std::to_string(r.tradeType) + '|' +
                  std::to_string(static_cast<int>(r.kind)) + '|' + std::to_string(static_cast<int>(r.priceType)) +
                  '|' + static_cast<char>(r.tif) + '|' + std::to_string(r.price) + '|' + std::to_string(r.quantity);
  // The kinds' own fields, only when set (a plain order's text stays as it was).
  if (r.touchWay) t += std::string("|touch") + r.touchWay + std::to_string(r.touchPrice);
  if (!r.symbol2.empty()) t += "|leg2=" + r.symbol2;
  return t;
}

Refusal CertOrderCheck::CheckOrder(const OrderRequest& r, const BrokerAccount& account, int64_t nowMs) {
  if (r.signature.empty()) return m_certs.Required(account.user) ? Refusal::Unsigned : Refusal::None;
  return m_certs.Verify(account.user, OrderSignText(r), r.signature, nowMs) ? Refusal::None : Refusal::BadSignature;
}

}  // namespace sim
