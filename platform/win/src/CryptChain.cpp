// CertGetCertificateChain on OpenSSL's verification: every error is noted
// as CryptoAPI's trust bit and the chain built as far as it goes.
#include <openssl/x509_vfy.h>

#include <vector>

#include "CryptDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/FileTime.h"

using namespace zwin::crypt;

namespace {

// Builds a certificate chain with OpenSSL and hands it out in CryptoAPI's structures.
// CertGetCertificateChain gathers trusted roots and untrusted candidates, and the verify callback
// turns errors into trust bits, so a flawed chain still comes back with TRUE and its errors in
// dwErrorStatus. The result lives in one ChainData, whose first member is the context the caller
// receives; CertFreeCertificateChain casts that address back, so context must stay first.
struct ChainData {
  CERT_CHAIN_CONTEXT context{};
  CERT_SIMPLE_CHAIN simple{};
  PCERT_SIMPLE_CHAIN simples[1] = {&simple};
  std::vector<CERT_CHAIN_ELEMENT> elements;
  std::vector<PCERT_CHAIN_ELEMENT> pointers;
};

// An error without a case of its own falls to the signature bit, so an unmapped one still marks
// the chain as bad.
DWORD TrustBit(int error) {
  switch (error) {
    case X509_V_OK: return 0;
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED: return CERT_TRUST_IS_NOT_TIME_VALID;
    case X509_V_ERR_CERT_REVOKED: return CERT_TRUST_IS_REVOKED;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE: return CERT_TRUST_IS_NOT_SIGNATURE_VALID;
    case X509_V_ERR_INVALID_PURPOSE:
    case X509_V_ERR_KEYUSAGE_NO_CERTSIGN:
    case X509_V_ERR_INVALID_CA: return CERT_TRUST_IS_NOT_VALID_FOR_USAGE;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return CERT_TRUST_IS_UNTRUSTED_ROOT;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY: return CERT_TRUST_IS_PARTIAL_CHAIN;
    default: return CERT_TRUST_IS_NOT_SIGNATURE_VALID;
  }
}

// Returning 1 makes OpenSSL carry on past the error, and the OR keeps earlier findings: an expired
// certificate under an untrusted root yields both CERT_TRUST_IS_NOT_TIME_VALID and
// CERT_TRUST_IS_UNTRUSTED_ROOT.
int NoteAndGoOn(int ok, X509_STORE_CTX* ctx) {
  if (!ok) {
    auto* bits = static_cast<DWORD*>(X509_STORE_CTX_get_app_data(ctx));
    *bits |= TrustBit(X509_STORE_CTX_get_error(ctx));
  }
  return 1;
}

void AddAll(HCERTSTORE store, STACK_OF(X509)* to) {
  for (PCCERT_CONTEXT c = nullptr; store && (c = CertEnumCertificatesInStore(store, c));) {
    // The enumeration frees the previous context at its next step, and the stack is later released
    // with X509_free on every entry, so each pushed certificate needs a reference of its own.
    X509_up_ref(Obj(c)->x509);
    sk_X509_push(to, Obj(c)->x509);
  }
}

}  // namespace

extern "C" {

BOOL CertGetCertificateChain(HCERTCHAINENGINE, PCCERT_CONTEXT pCertContext, LPFILETIME pTime,
                             HCERTSTORE hAdditionalStore, PCERT_CHAIN_PARA, DWORD, LPVOID,
                             PCCERT_CHAIN_CONTEXT* ppChainContext) {
  if (!pCertContext || !ppChainContext) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *ppChainContext = nullptr;
  X509_STORE* trust = X509_STORE_new();
  STACK_OF(X509)* untrusted = sk_X509_new_null();
  HCERTSTORE root = CertOpenSystemStoreA(0, "ROOT");
  for (PCCERT_CONTEXT c = nullptr; root && (c = CertEnumCertificatesInStore(root, c));)
    X509_STORE_add_cert(trust, Obj(c)->x509);
  HCERTSTORE ca = CertOpenSystemStoreA(0, "CA");
  AddAll(hAdditionalStore, untrusted);
  AddAll(pCertContext->hCertStore, untrusted);
  AddAll(ca, untrusted);
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  DWORD bits = 0;
  auto* chain = new ChainData;
  bool built = ctx && X509_STORE_CTX_init(ctx, trust, Obj(pCertContext)->x509, untrusted) == 1;
  if (built) {
    X509_STORE_CTX_set_app_data(ctx, &bits);
    X509_STORE_CTX_set_verify_cb(ctx, NoteAndGoOn);
    // Without pTime, OpenSSL checks validity against the current time.
    if (pTime) X509_STORE_CTX_set_time(ctx, 0, zwin::FileTimeToUnix(*pTime).tv_sec);
    X509_verify_cert(ctx);
    STACK_OF(X509)* got = X509_STORE_CTX_get1_chain(ctx);
    const int n = got ? sk_X509_num(got) : 0;
    // Sized once, before any address is taken: growing elements later would leave the entries of
    // pointers dangling.
    chain->elements.resize(size_t(n));
    for (int i = 0; i < n; i++) {
      unsigned char* der = nullptr;
      const int len = i2d_X509(sk_X509_value(got, i), &der);
      CERT_CHAIN_ELEMENT& e = chain->elements[size_t(i)];
      e.cbSize = sizeof e;
      e.pCertContext = len > 0 ? CertCreateCertificateContext(X509_ASN_ENCODING, der, DWORD(len)) : nullptr;
      OPENSSL_free(der);
      chain->pointers.push_back(&e);
    }
    sk_X509_pop_free(got, X509_free);
    built = n > 0;
  }
  // The context goes first, since it refers to trust and untrusted without owning them.
  X509_STORE_CTX_free(ctx);
  sk_X509_pop_free(untrusted, X509_free);
  X509_STORE_free(trust);
  if (root) CertCloseStore(root, 0);
  if (ca) CertCloseStore(ca, 0);
  if (!built) {
    // No element was filled on this path, so there are no certificate contexts to free.
    delete chain;
    Fail(DWORD(CRYPT_E_NOT_FOUND));
    return FALSE;
  }
  chain->simple.cbSize = sizeof chain->simple;
  chain->simple.TrustStatus.dwErrorStatus = bits;
  chain->simple.cElement = DWORD(chain->pointers.size());
  chain->simple.rgpElement = chain->pointers.data();
  chain->context.cbSize = sizeof chain->context;
  chain->context.TrustStatus.dwErrorStatus = bits;
  chain->context.cChain = 1;
  // The array and the simple chain are members of the same ChainData, so they live exactly as long
  // as the context.
  chain->context.rgpChain = chain->simples;
  *ppChainContext = &chain->context;
  return TRUE;
}

void CertFreeCertificateChain(PCCERT_CHAIN_CONTEXT pChainContext) {
  if (!pChainContext) return;
  auto* chain = reinterpret_cast<ChainData*>(const_cast<CERT_CHAIN_CONTEXT*>(pChainContext));
  // Each element owns the context made from its DER; the pointer is null where encoding or
  // creation failed.
  for (CERT_CHAIN_ELEMENT& e : chain->elements)
    if (e.pCertContext) CertFreeCertificateContext(e.pCertContext);
  delete chain;
}

}  // extern "C"
