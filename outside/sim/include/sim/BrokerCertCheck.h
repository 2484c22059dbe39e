#pragma once
// The broker's signature check of orders: the owner of an account whose
// certificate is required must sign each order's sign text; a signature
// given where none is required must still verify.
#include <string>

#include "sim/Broker.h"
#include "sim/BrokerCert.h"

namespace sim {

// What a client signs for an order: the fields that decide what it does,
// joined by '|' (account, symbol, side, trade type, kind, price type, time in
// force, price, quantity).
std::string OrderSignText(const OrderRequest& r);

class CertOrderCheck : public OrderCheckHook {
 public:
  explicit CertOrderCheck(const BrokerCerts& certs) : m_certs(certs) {}
  Refusal CheckOrder(const OrderRequest& r, const BrokerAccount& account, int64_t nowMs) override;

 private:
  const BrokerCerts& m_certs;
};

}  // namespace sim
