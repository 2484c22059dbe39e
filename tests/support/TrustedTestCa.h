#pragma once
// A test's CA made one the user trusts: added to the "ROOT" store of the
// test's settings folder, as a CA the system knows would be.
#include <windows.h>
#include <wincrypt.h>

#include "TestCerts.h"

namespace zephtest {

inline bool TrustTestCa(const TestCert& ca) {
  HCERTSTORE root = CertOpenSystemStoreA(0, "ROOT");
  const bool ok = root && CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING,
                                                           reinterpret_cast<const BYTE*>(ca.der.data()),
                                                           DWORD(ca.der.size()), CERT_STORE_ADD_ALWAYS, nullptr);
  if (root) CertCloseStore(root, 0);
  return ok;
}

}  // namespace zephtest
