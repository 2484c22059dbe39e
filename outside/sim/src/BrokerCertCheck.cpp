#include "sim/BrokerCertCheck.h"

namespace sim {

std::string OrderSignText(const OrderRequest& r) {
  std::string t = r.account + '|' + r.symbol + '|' + r.side + '|' + std::to_string(r.tradeType) + '|' +
                  std::to_string(static_cast<int>(r.kind)) + '|' + std::to_string(static_cast<int>(r.priceType)) +
                  '|' + static_cast<char>(r.tif) + '|' + std::to_string(r.price) + '|' + std::to_string(r.quantity);
  return t;
}

Refusal CertOrderCheck::CheckOrder(const OrderRequest& r, const BrokerAccount& account, int64_t nowMs) {
  if (r.signature.empty()) return m_certs.Required(account.user) ? Refusal::Unsigned : Refusal::None;
  return m_certs.Verify(account.user, OrderSignText(r), r.signature, nowMs) ? Refusal::None : Refusal::BadSignature;
}

}  // namespace sim
