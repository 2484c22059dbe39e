#pragma once
// What a certificate context, a store and a key provider are inside.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "wincrypt.h"

namespace zwin::crypt {

struct StoreData;

// A key of a certificate or a provider; freed with its last holder.
using KeyRef = std::shared_ptr<EVP_PKEY>;
KeyRef WrapKey(EVP_PKEY* key);  // takes the reference

struct CertObj {
  CERT_CONTEXT ctx{};  // first: a PCCERT_CONTEXT is the object's address
  CERT_INFO info{};
  std::vector<BYTE> der, serialLe, issuer, subject;
  std::string sigAlgOid, keyAlgOid;
  std::vector<BYTE> publicKey;
  X509* x509 = nullptr;
  KeyRef key;  // the private key, when the certificate came with one
  std::atomic<int> refs{1};
  std::weak_ptr<StoreData> store;  // the store it lies in
};

struct StoreData {
  std::mutex lock;
  std::vector<CertObj*> certs;  // one reference each
  std::string folder;           // a system store's folder; "" for a memory store
  bool readOnly = false;
  ~StoreData();
};

// Provider handles: a software RSA provider holding at most one key.
struct Provider {
  virtual ~Provider() = default;
  KeyRef key;
  std::string container;
};

inline CertObj* Obj(PCCERT_CONTEXT p) { return reinterpret_cast<CertObj*>(const_cast<CERT_CONTEXT*>(p)); }
// The certificate a CERT_INFO of a context belongs to.
inline CertObj* ObjOfInfo(const CERT_INFO* p) {
  return reinterpret_cast<CertObj*>(reinterpret_cast<char*>(const_cast<CERT_INFO*>(p)) - offsetof(CertObj, info));
}

CertObj* NewCert(const BYTE* der, DWORD size);  // nullptr: not a certificate (last error set)
void Release(CertObj* c);

// Windows' code for an OpenSSL failure: the last error, else fallback.
void Fail(DWORD code);
std::string WideToUtf8(LPCWSTR text);
// Copies size bytes to an out buffer of CryptoAPI's two-call form.
BOOL CopyOut(const void* data, DWORD size, void* out, DWORD* pcb);

}  // namespace zwin::crypt
