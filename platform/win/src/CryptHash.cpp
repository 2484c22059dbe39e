// CryptoAPI's hash objects and key signatures on a provider, and the PFX
// export of a store.
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstring>

#include "CryptDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"

using namespace zwin::crypt;

namespace {

// Implements CryptoAPI hashing and RSA signing over OpenSSL digests, and packs a store into a PFX.
// A HashObj collects data until its digest is read, signed or set from outside; from then on value
// holds the digest and more data is refused. Its key is shared from the provider at creation, so
// signing needs no provider handle and the key outlives the provider. The PFX export stands apart
// and works on the store's certificates directly.
struct HashObj {
  ALG_ID alg = 0;
  const EVP_MD* md = nullptr;
  EVP_MD_CTX* ctx = nullptr;
  std::vector<BYTE> value;  // set by HP_HASHVAL or the first read; data is then refused
  KeyRef key;
  ~HashObj() { EVP_MD_CTX_free(ctx); }
};

const EVP_MD* MdOf(ALG_ID alg) {
  switch (alg) {
    case CALG_MD5: return EVP_md5();
    case CALG_SHA1: return EVP_sha1();
    case CALG_SHA_256: return EVP_sha256();
    case CALG_SHA_512: return EVP_sha512();
    default: return nullptr;
  }
}

HashObj* HashOf(HCRYPTHASH h) { return reinterpret_cast<HashObj*>(h); }

// The digest, finishing the data when no value was set.
bool Finish(HashObj& h) {
  // A digest context can be finalised only once, so the result is kept in value; reading a hash
  // and then signing it uses the same bytes.
  if (!h.value.empty()) return true;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_DigestFinal_ex(h.ctx, out, &n) != 1) return false;
  h.value.assign(out, out + n);
  return true;
}

}  // namespace

extern "C" {

BOOL CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, ULONG_PTR hKey, DWORD dwFlags, HCRYPTHASH* phHash) {
  // Keyed hashes are not supported, so a nonzero hKey is refused.
  if (!hProv || !phHash || hKey || dwFlags) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const EVP_MD* md = MdOf(Algid);
  if (!md) {
    SetLastError(DWORD(NTE_BAD_ALGID));
    return FALSE;
  }
  auto* h = new HashObj;
  h->alg = Algid;
  h->md = md;
  h->key = reinterpret_cast<Provider*>(hProv)->key;
  h->ctx = EVP_MD_CTX_new();
  if (!h->ctx || EVP_DigestInit_ex(h->ctx, md, nullptr) != 1) {
    delete h;
    Fail(DWORD(NTE_FAIL));
    return FALSE;
  }
  *phHash = reinterpret_cast<HCRYPTHASH>(h);
  return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD) {
  HashObj* h = HashOf(hHash);
  if (!h || (!pbData && dwDataLen)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A filled value means the digest is finished or was set by the caller, and further data could
  // no longer change it.
  if (!h->value.empty()) {
    SetLastError(DWORD(NTE_BAD_HASH_STATE));
    return FALSE;
  }
  if (dwDataLen && EVP_DigestUpdate(h->ctx, pbData, dwDataLen) != 1) {
    Fail(DWORD(NTE_FAIL));
    return FALSE;
  }
  return TRUE;
}

BOOL CryptSetHashParam(HCRYPTHASH hHash, DWORD dwParam, const BYTE* pbData, DWORD) {
  HashObj* h = HashOf(hHash);
  if (!h || !pbData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dwParam != HP_HASHVAL) {
    SetLastError(DWORD(NTE_BAD_TYPE));
    return FALSE;
  }
  // The call carries no length: pbData must hold a full digest, for example 32 bytes for
  // CALG_SHA_256.
  h->value.assign(pbData, pbData + EVP_MD_get_size(h->md));
  return TRUE;
}

BOOL CryptGetHashParam(HCRYPTHASH hHash, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD) {
  HashObj* h = HashOf(hHash);
  if (!h) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dwParam == HP_ALGID) return CopyOut(&h->alg, sizeof h->alg, pbData, pdwDataLen);
  const DWORD size = DWORD(EVP_MD_get_size(h->md));
  if (dwParam == HP_HASHSIZE) return CopyOut(&size, sizeof size, pbData, pdwDataLen);
  if (dwParam != HP_HASHVAL) {
    SetLastError(DWORD(NTE_BAD_TYPE));
    return FALSE;
  }
  // A size query does not finish the hash, so the caller may still add data after it.
  if (!pbData) return CopyOut(nullptr, size, nullptr, pdwDataLen);
  if (!Finish(*h)) {
    Fail(DWORD(NTE_FAIL));
    return FALSE;
  }
  return CopyOut(h->value.data(), DWORD(h->value.size()), pbData, pdwDataLen);
}

BOOL CryptSignHashA(HCRYPTHASH hHash, DWORD dwKeySpec, LPCSTR, DWORD, BYTE* pbSignature, DWORD* pdwSigLen) {
  HashObj* h = HashOf(hHash);
  // Both key specs are accepted and lead to the same key, as a provider holds at most one.
  if (!h || !pdwSigLen || (dwKeySpec != AT_KEYEXCHANGE && dwKeySpec != AT_SIGNATURE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!h->key) {
    SetLastError(DWORD(NTE_NO_KEY));
    return FALSE;
  }
  const DWORD size = DWORD(EVP_PKEY_get_size(h->key.get()));
  if (!pbSignature) {
    *pdwSigLen = size;
    return TRUE;
  }
  // Checked before Finish, so a buffer that is too small leaves the hash open and the call can be
  // repeated. A 2048-bit RSA key needs 256 bytes.
  if (*pdwSigLen < size) {
    *pdwSigLen = size;
    SetLastError(ERROR_MORE_DATA);
    return FALSE;
  }
  if (!Finish(*h)) {
    Fail(DWORD(NTE_FAIL));
    return FALSE;
  }
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(h->key.get(), nullptr);
  size_t n = size;
  // EVP_PKEY_sign takes the finished digest, not the message. Setting the signature digest makes
  // the PKCS#1 padding include the algorithm's identifier, and the length of value must match that
  // digest.
  const bool ok = ctx && EVP_PKEY_sign_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                  EVP_PKEY_CTX_set_signature_md(ctx, h->md) == 1 &&
                  EVP_PKEY_sign(ctx, pbSignature, &n, h->value.data(), h->value.size()) == 1;
  EVP_PKEY_CTX_free(ctx);
  if (!ok) {
    Fail(DWORD(NTE_BAD_KEY));
    return FALSE;
  }
  // OpenSSL writes the signature with its most significant byte first, CryptoAPI wants it last: 01
  // 02 03 becomes 03 02 01.
  std::reverse(pbSignature, pbSignature + n);  // CryptoAPI's byte order
  *pdwSigLen = DWORD(n);
  return TRUE;
}

BOOL CryptDestroyHash(HCRYPTHASH hHash) {
  if (!hHash) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  delete HashOf(hHash);
  return TRUE;
}

BOOL PFXExportCertStoreEx(HCERTSTORE hStore, CRYPT_DATA_BLOB* pPFX, LPCWSTR szPassword, void*, DWORD dwFlags) {
  if (!hStore || !pPFX) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  X509* leaf = nullptr;
  EVP_PKEY* key = nullptr;
  STACK_OF(X509)* others = sk_X509_new_null();
  bool missingKey = false;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(hStore, c));) {
    CertObj* o = Obj(c);
    // The first certificate with a key becomes the leaf. Later ones join others without their
    // keys, and without EXPORT_PRIVATE_KEYS every certificate goes there.
    if ((dwFlags & EXPORT_PRIVATE_KEYS) && o->key && !key) {
      leaf = o->x509;
      key = o->key.get();
    } else {
      if (!o->key) missingKey = true;
      // Pushed without a new reference; the store keeps the certificates alive, which is why
      // others is released with sk_X509_free and not sk_X509_pop_free.
      sk_X509_push(others, o->x509);
    }
  }
  // One certificate without a key is enough to fail here, even when a leaf was found; an empty
  // store fails too.
  if ((dwFlags & EXPORT_PRIVATE_KEYS) && (dwFlags & REPORT_NO_PRIVATE_KEY) && (missingKey || !key)) {
    sk_X509_free(others);
    SetLastError(DWORD(NTE_NO_KEY));
    return FALSE;
  }
  std::string pass = WideToUtf8(szPassword);
  // The -1 makes PKCS12_create leave out the MAC, so that the next call can add one with SHA-256.
  PKCS12* p12 = PKCS12_create(pass.c_str(), nullptr, key, leaf, sk_X509_num(others) ? others : nullptr,
                              NID_aes_256_cbc, NID_aes_256_cbc, PKCS12_DEFAULT_ITER, -1, 0);
  const bool ok = p12 && PKCS12_set_mac(p12, pass.c_str(), -1, nullptr, 0, PKCS12_DEFAULT_ITER, EVP_sha256()) == 1;
  // Wiped only after the MAC, the last step that needs the password.
  OPENSSL_cleanse(pass.data(), pass.size());
  sk_X509_free(others);
  unsigned char* der = nullptr;
  const int n = ok ? i2d_PKCS12(p12, &der) : -1;
  PKCS12_free(p12);
  if (n <= 0) {
    Fail(DWORD(NTE_FAIL));
    return FALSE;
  }
  BOOL result = TRUE;
  if (pPFX->pbData) {
    if (pPFX->cbData < DWORD(n)) {
      SetLastError(ERROR_MORE_DATA);
      result = FALSE;
    } else {
      std::memcpy(pPFX->pbData, der, size_t(n));
    }
  }
  // Set in all three outcomes: with n at 2500, a null pbData gives TRUE, a 1000-byte buffer gives
  // ERROR_MORE_DATA, and cbData becomes 2500 in both.
  pPFX->cbData = DWORD(n);
  // The encoding may contain the private key, so it is cleared before being freed.
  OPENSSL_clear_free(der, size_t(n));
  return result;
}

}  // extern "C"
