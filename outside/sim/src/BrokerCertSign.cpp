/*
 * Builds the text a user's certificate signs, picks the certificate to report for a login id, and
 * checks a signature over that text. CheckInitialSign rebuilds the text for each certificate of
 * the user and verifies with the one whose text matches, so a signature is tied to one kind and
 * serial.
 */
#include "sim/BrokerCertSign.h"

namespace sim {

std::string InitialSignString(const std::string& user, const CertStatusAnswer& c) {
  return "CASIGN|" + user + '|' + std::to_string(c.kind) + '|' + c.serial;
}

CaKeyAnswer LoginCaKey(const BrokerLogins& logins, const std::string& loginId, int64_t nowMs) {
  CaKeyAnswer a;
  const TradeLogin* l = nullptr;
  for (int kind : {1, 2, 4, 8})
    if (!l) l = logins.FindLogin(kind, loginId);
  if (!l) return a;
  a.user = l->user;
  for (const CertStatusAnswer& c : logins.Certs().StatusOf(l->user, nowMs)) {
    if (c.status == CertStatus::None) continue;
    const bool usable = c.status == CertStatus::Valid || c.status == CertStatus::Expiring;
    // The first certificate seen is a fallback that a usable one may replace; a usable one stays.
    // Unusable, Valid, Expiring in that order reports the Valid one.
    if (a.found && (!usable || a.status == CertStatus::Valid || a.status == CertStatus::Expiring)) continue;
    a.found = true;
    a.kind = c.kind;
    a.key = c.signerId.empty() ? c.serial : c.signerId;
    a.status = c.status;
  }
  return a;
}

Refusal CheckInitialSign(const BrokerCerts& certs, const std::string& user, const std::string& signString,
                         const std::string& signature, int64_t nowMs) {
  if (signature.empty()) return Refusal::Unsigned;
  // Signed by the certificate whose string it is.
  for (const CertStatusAnswer& c : certs.StatusOf(user, nowMs))
    if (c.status != CertStatus::None && InitialSignString(user, c) == signString)
      return certs.Verify(user, c.kind, signString, signature, nowMs) ? Refusal::None : Refusal::BadSignature;
  return Refusal::BadSignature;
}

}  // namespace sim
