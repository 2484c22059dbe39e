#pragma once
// The broker's certificate answers besides orders: the key of a login id's
// certificate (LoginCAKey) and the check of a signature over the initial
// sign string (CASignCheck).
#include <cstdint>
#include <string>

#include "sim/BrokerCert.h"
#include "sim/BrokerCodes.h"
#include "sim/BrokerLogin.h"

namespace sim {

// What a user's certificate of a kind signs for the sign check (ours; it
// names the user, the kind and the serial, so a signature of another
// certificate's text does not pass).
std::string InitialSignString(const std::string& user, const CertStatusAnswer& c);

struct CaKeyAnswer {
  bool found = false;  // the login id is known and its owner has a certificate
  std::string user;    // the owner
  int kind = 0;        // the first usable kind (valid or ending soon), else the first there is
  std::string key;     // its serial (hex)
  CertStatus status = CertStatus::None;
};
// The login id is a trade login's own id of any kind.
CaKeyAnswer LoginCaKey(const BrokerLogins& logins, const std::string& loginId, int64_t nowMs);

// None when signature verifies over signString and signString is the
// initial sign string of one of the user's certificates; Unsigned when empty;
// else BadSignature.
Refusal CheckInitialSign(const BrokerCerts& certs, const std::string& user, const std::string& signString,
                         const std::string& signature, int64_t nowMs);

}  // namespace sim
