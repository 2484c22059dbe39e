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
// force, price, quantity), then the kinds' own fields and "cid=" the client's
// id of the order, which makes the signature that order's alone.
std::string OrderSignText(const OrderRequest& r);

// What a client signs for a public subscription (account, symbol, units) and
// for its cancel (account, "cancel", the subscription's id).
std::string SubscriptionSignText(const std::string& account, const std::string& symbol, int64_t units);
std::string SubscriptionCancelSignText(const std::string& account, int64_t id);
// A futures withdrawal's texts: the amount in whole currency, the request's id.
std::string WithdrawalSignText(const std::string& account, int64_t amount);
std::string WithdrawalCancelSignText(const std::string& account, int64_t id);

// The owner's signature of text by its certificate of kind (the account's:
// 1 securities, 2 futures, 3 overseas): Unsigned when it is missing and the
// owner's certificate is required, BadSignature when it does not verify.
Refusal CheckSignedText(const BrokerCerts& certs, const std::string& user, int kind, const std::string& text,
                        const std::string& signature, int64_t nowMs);

class CertOrderCheck : public OrderCheckHook {
 public:
  explicit CertOrderCheck(const BrokerCerts& certs) : m_certs(certs) {}
  Refusal CheckOrder(const OrderRequest& r, const BrokerAccount& account, int64_t nowMs) override;

 private:
  const BrokerCerts& m_certs;
};

}  // namespace sim
