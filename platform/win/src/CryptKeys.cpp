// The software RSA provider: its names, the user's key containers (one key
// each, sealed with the user's data-protection key, 0600 files in a 0700
// folder), key generation, public key export, PKCS#10 requests and the link
// of a certificate to its container's key.
#include <dirent.h>
#include <sys/stat.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CryptDetail.h"
#include "errhandlingapi.h"
#include "globalmem.h"
#include "winerror.h"
#include "zwin/AtomicFile.h"
#include "zwin/Folders.h"

using namespace zwin::crypt;

namespace {

const char* const kProviders[] = {
    "Microsoft Base Cryptographic Provider v1.0",
    "Microsoft Enhanced Cryptographic Provider v1.0",
    "Microsoft Strong Cryptographic Provider",
};

// State behind a provider handle. The key is set when CryptAcquireContextA opens an existing
// container or when CryptGenKey makes one. Until then it is empty and the calls that need it fail
// with NTE_NO_KEY.
struct KeyProvider : Provider {
  // Set by CRYPT_VERIFYCONTEXT: no container name and no key, and CryptGenKey refuses to make one.
  bool verifyOnly = false;
  // The one spec the key answers to. LoadKey replaces the default with the byte stored in the
  // file, and CryptGenKey with the algorithm it was given.
  DWORD keySpec = AT_KEYEXCHANGE;
  std::vector<std::string> enumerated;  // PP_ENUMCONTAINERS, from CRYPT_FIRST
  // Index in enumerated of the name to hand out next; it moves on only once a name has been copied
  // out.
  size_t next = 0;
};

bool KnownProvider(LPCSTR name) {
  if (!name) return true;  // the default provider
  for (const char* p : kProviders)
    if (std::strcmp(p, name) == 0) return true;
  return false;
}

// A container name is a file name: letters, digits, '-', '_', '.', '{', '}'.
bool PlainContainer(const std::string& n) {
  // With no '/' allowed and no leading '.', the name cannot leave the key folder, and "." and ".."
  // are refused as well.
  if (n.empty() || n.size() > 200 || n[0] == '.') return false;
  // The unsigned type matters: isalnum is undefined for negative values, which a plain char above
  // 0x7F may hold.
  for (unsigned char c : n)
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != '{' && c != '}') return false;
  return true;
}

std::string KeyFolder() { return zwin::UserConfigDir() + "/Crypto/Keys"; }

// The file: key spec byte, then the sealed PKCS#8 DER of the private key.
bool SaveKey(const std::string& container, EVP_PKEY* key, DWORD spec) {
  unsigned char* der = nullptr;
  // With a null der, OpenSSL allocates the buffer itself, so it has to be released with OpenSSL's
  // own free.
  const int n = i2d_PrivateKey(key, &der);
  if (n <= 0) return false;
  // No entropy is passed, and LoadKey passes none either. The two must agree or the stored keys no
  // longer open.
  DATA_BLOB in{DWORD(n), der}, out{};
  const bool sealed = CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out);
  // Wiped before the result is looked at, so the plain private key leaves memory whether or not
  // the sealing worked.
  OPENSSL_clear_free(der, size_t(n));
  if (!sealed) return false;
  // The spec byte stays in front of the sealed part, so the sealed data starts at offset 1, where
  // LoadKey picks it up.
  std::string bytes(1, char(spec));
  bytes.append(reinterpret_cast<char*>(out.pbData), out.cbData);
  LocalFree(out.pbData);
  if (!zwin::MakeDirs(KeyFolder(), 0700)) return false;
  return zwin::WriteFileBeside(KeyFolder() + "/" + container, bytes, 0600, true) == 0;
}

// Returns a key the caller owns, or nullptr when the file is missing, too short, cannot be
// unsealed or does not parse. The spec may already be written when a later step fails, so use it
// only with a non-null result.
EVP_PKEY* LoadKey(const std::string& container, DWORD* spec) {
  std::ifstream f(KeyFolder() + "/" + container, std::ios::binary);
  if (!f) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The spec byte and at least one sealed byte; this also keeps the size - 1 below from reaching
  // zero.
  if (bytes.size() < 2) return nullptr;
  if (spec) *spec = DWORD(static_cast<unsigned char>(bytes[0]));
  DATA_BLOB in{DWORD(bytes.size() - 1), reinterpret_cast<BYTE*>(bytes.data() + 1)}, out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) return nullptr;
  // d2i_AutoPrivateKey moves the pointer it is given, so a copy goes in and out.pbData still marks
  // the start for the wipe and the free.
  const unsigned char* p = out.pbData;
  EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &p, long(out.cbData));
  OPENSSL_cleanse(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return key;
}

// The handle holds a Provider*, as CryptAcquireContextA stores it, so it must be read back as that
// type before the downcast. The result is nullptr for a zero handle and for a provider of another
// kind, such as a certificate's.
KeyProvider* ProvOf(HCRYPTPROV h) { return dynamic_cast<KeyProvider*>(reinterpret_cast<Provider*>(h)); }

// Returns the DER of the public key without its algorithm header, or an empty vector if OpenSSL
// fails.
std::vector<BYTE> PublicKeyBits(EVP_PKEY* key) {
  // SubjectPublicKeyInfo's BIT STRING holds the RSAPublicKey.
  X509_PUBKEY* pub = nullptr;
  std::vector<BYTE> bits;
  if (X509_PUBKEY_set(&pub, key) == 1) {
    const unsigned char* data = nullptr;
    int len = 0;
    // data points into pub, so the bytes are copied before pub is freed.
    if (X509_PUBKEY_get0_param(nullptr, &data, &len, nullptr, pub) == 1) bits.assign(data, data + len);
  }
  X509_PUBKEY_free(pub);
  return bits;
}

}  // namespace

extern "C" {

// Callers count dwIndex up from 0 until ERROR_NO_MORE_ITEMS. The length passed on includes the
// terminating zero.
BOOL CryptEnumProvidersA(DWORD dwIndex, DWORD*, DWORD, DWORD* pdwProvType, LPSTR szProvName, DWORD* pcbProvName) {
  if (dwIndex >= sizeof kProviders / sizeof kProviders[0]) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  if (pdwProvType) *pdwProvType = PROV_RSA_FULL;
  return CopyOut(kProviders[dwIndex], DWORD(std::strlen(kProviders[dwIndex]) + 1), szProvName, pcbProvName);
}

// Three ways to open: CRYPT_VERIFYCONTEXT gives a provider without a key, CRYPT_NEWKEYSET reserves
// nothing but checks that the name is free, and otherwise the container must exist and its key
// must load. *phProv stays 0 on failure once the pointer itself has been accepted.
BOOL CryptAcquireContextA(HCRYPTPROV* phProv, LPCSTR szContainer, LPCSTR szProvider, DWORD dwProvType,
                          DWORD dwFlags) {
  if (!phProv) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phProv = 0;
  if (dwProvType != PROV_RSA_FULL) {
    SetLastError(DWORD(NTE_PROV_TYPE_NOT_DEF));
    return FALSE;
  }
  if (!KnownProvider(szProvider)) {
    SetLastError(DWORD(NTE_KEYSET_NOT_DEF));
    return FALSE;
  }
  auto* prov = new KeyProvider;
  // Tested first, so a container name given together with this flag is ignored, not checked.
  if (dwFlags & CRYPT_VERIFYCONTEXT) {
    prov->verifyOnly = true;
  } else {
    const std::string name = szContainer ? szContainer : "default";
    if (!PlainContainer(name)) {
      delete prov;
      SetLastError(DWORD(NTE_BAD_KEYSET));
      return FALSE;
    }
    prov->container = name;
    struct stat st;
    const bool exists = stat((KeyFolder() + "/" + name).c_str(), &st) == 0;
    // Nothing is written here; the file appears when CryptGenKey saves a key. A container opened
    // as new and closed without a key does not exist afterwards.
    if (dwFlags & CRYPT_NEWKEYSET) {
      if (exists) {
        delete prov;
        SetLastError(DWORD(NTE_EXISTS));
        return FALSE;
      }
    } else {
      // A missing file and a file that cannot be read or unsealed end alike, in NTE_BAD_KEYSET.
      EVP_PKEY* key = exists ? LoadKey(name, &prov->keySpec) : nullptr;
      if (!key) {
        delete prov;
        Fail(DWORD(NTE_BAD_KEYSET));
        return FALSE;
      }
      prov->key = WrapKey(key);
    }
  }
  *phProv = reinterpret_cast<HCRYPTPROV>(static_cast<Provider*>(prov));
  return TRUE;
}

// Makes an RSA key, stores it in the provider's container and returns a handle to it. Algid is a
// key spec here, not a cipher; other values are refused.
BOOL CryptGenKey(HCRYPTPROV hProv, ALG_ID Algid, DWORD dwFlags, HCRYPTKEY* phKey) {
  KeyProvider* prov = ProvOf(hProv);
  if (!prov || !phKey || prov->verifyOnly || (Algid != AT_KEYEXCHANGE && Algid != AT_SIGNATURE)) {
    SetLastError(prov && prov->verifyOnly ? DWORD(NTE_BAD_KEYSET) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The upper 16 bits of the flags carry the key length: 0x04000000 asks for 1024 bits, and
  // 0x00000001 leaves them zero and gets 2048.
  const unsigned bits = dwFlags >> 16 ? dwFlags >> 16 : 2048;
  if (bits < 512 || bits > 16384) {
    SetLastError(DWORD(NTE_BAD_FLAGS));
    return FALSE;
  }
  EVP_PKEY* key = EVP_RSA_gen(bits);
  // The key is saved before the provider takes it, so after a failed save the provider still holds
  // what it held before. EVP_PKEY_free accepts the null of a failed generation.
  if (!key || !SaveKey(prov->container, key, Algid)) {
    EVP_PKEY_free(key);
    Fail(DWORD(NTE_FAIL));
    return FALSE;
  }
  prov->key = WrapKey(key);
  prov->keySpec = Algid;
  *phKey = reinterpret_cast<HCRYPTKEY>(new KeyRef(prov->key));
  return TRUE;
}

BOOL CryptDestroyKey(HCRYPTKEY hKey) {
  if (!hKey) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The handle is a KeyRef allocated by CryptGenKey or CryptGetUserKey, one for each call, so each
  // handle has to be destroyed once.
  delete reinterpret_cast<KeyRef*>(hKey);
  return TRUE;
}

BOOL CryptGetUserKey(HCRYPTPROV hProv, DWORD dwKeySpec, HCRYPTKEY* phUserKey) {
  Provider* prov = reinterpret_cast<Provider*>(hProv);
  // ProvOf alone would not do: a null result there cannot tell a zero handle from a certificate's
  // provider, which is valid here.
  KeyProvider* own = prov ? dynamic_cast<KeyProvider*>(prov) : nullptr;
  if (!prov || !phUserKey) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A certificate's provider holds its one key under either spec.
  if (!prov->key || (own && own->keySpec != dwKeySpec)) {
    SetLastError(DWORD(NTE_NO_KEY));
    return FALSE;
  }
  *phUserKey = reinterpret_cast<HCRYPTKEY>(new KeyRef(prov->key));
  return TRUE;
}

// Writes the key as a CryptoAPI blob: an 8-byte header, then magic, bit length and exponent, then
// the numbers, all little-endian. An export encrypted under a second key (hExpKey) is refused.
BOOL CryptExportKey(HCRYPTKEY hKey, HCRYPTKEY hExpKey, DWORD dwBlobType, DWORD, BYTE* pbData, DWORD* pdwDataLen) {
  auto* ref = reinterpret_cast<KeyRef*>(hKey);
  if (!ref || !*ref || hExpKey || !pdwDataLen || (dwBlobType != PRIVATEKEYBLOB && dwBlobType != PUBLICKEYBLOB)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  EVP_PKEY* key = ref->get();
  const int bits = EVP_PKEY_get_bits(key);
  // For a 2048-bit key whole is 256 bytes and half is 128, the size of each prime and of the
  // values derived from them.
  const size_t whole = size_t(bits) / 8, half = whole / 2;
  BIGNUM *n = nullptr, *e = nullptr, *d = nullptr, *p = nullptr, *q = nullptr, *dp = nullptr, *dq = nullptr,
         *qi = nullptr;
  const bool priv = dwBlobType == PRIVATEKEYBLOB;
  bool ok = EVP_PKEY_get_bn_param(key, "n", &n) == 1 && EVP_PKEY_get_bn_param(key, "e", &e) == 1;
  // The private parts are fetched only for a private blob, so a public export leaves these
  // pointers null.
  if (ok && priv)
    ok = EVP_PKEY_get_bn_param(key, "d", &d) == 1 && EVP_PKEY_get_bn_param(key, "rsa-factor1", &p) == 1 &&
         EVP_PKEY_get_bn_param(key, "rsa-factor2", &q) == 1 && EVP_PKEY_get_bn_param(key, "rsa-exponent1", &dp) == 1 &&
         EVP_PKEY_get_bn_param(key, "rsa-exponent2", &dq) == 1 &&
         EVP_PKEY_get_bn_param(key, "rsa-coefficient1", &qi) == 1;
  std::vector<BYTE> blob;
  if (ok) {
    // Lowest byte first: 0x31415352 goes out as 52 53 41 31, which reads "RSA1".
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; i++) blob.push_back(BYTE(v >> (8 * i)));
    };
    blob.push_back(BYTE(dwBlobType));  // BLOBHEADER: type, version 2, reserved, CALG_RSA_KEYX
    blob.push_back(2);
    blob.push_back(0);
    blob.push_back(0);
    u32(0x0000A400);
    u32(priv ? 0x32415352 : 0x31415352);  // "RSA2" / "RSA1"
    u32(uint32_t(bits));
    u32(uint32_t(BN_get_word(e)));
    auto number = [&](const BIGNUM* b, size_t size) {
      std::vector<BYTE> le(size);
      // Pads with zeros up to the fixed size and fails if the number does not fit, so a number is
      // never cut short. One failure makes ok false for the rest.
      ok = ok && BN_bn2lebinpad(b, le.data(), int(size)) == int(size);
      blob.insert(blob.end(), le.begin(), le.end());
    };
    // The order of the fields is fixed by the blob format, with d last. A public 2048-bit blob is
    // 20 + 256 = 276 bytes; a private one is 20 + 2 * 256 + 5 * 128 = 1172.
    number(n, whole);
    if (priv) {
      number(p, half);
      number(q, half);
      number(dp, half);
      number(dq, half);
      number(qi, half);
      number(d, whole);
    }
  }
  // Freeing null is allowed, so this also serves the public export and a fetch that stopped
  // halfway.
  for (BIGNUM* b : {d, p, q, dp, dq, qi}) BN_clear_free(b);
  BN_free(n);
  BN_free(e);
  if (!ok) {
    OPENSSL_cleanse(blob.data(), blob.size());
    Fail(DWORD(NTE_BAD_KEY));
    return FALSE;
  }
  // The result is kept in a variable so that the blob can be wiped before returning.
  const BOOL copied = CopyOut(blob.data(), DWORD(blob.size()), pbData, pdwDataLen);
  OPENSSL_cleanse(blob.data(), blob.size());
  return copied;
}

BOOL CryptGetProvParam(HCRYPTPROV hProv, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD dwFlags) {
  KeyProvider* prov = ProvOf(hProv);
  if (!prov || !pdwDataLen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dwParam == PP_CONTAINER)
    return CopyOut(prov->container.c_str(), DWORD(prov->container.size() + 1), pbData, pdwDataLen);
  if (dwParam != PP_ENUMCONTAINERS) {
    SetLastError(DWORD(NTE_BAD_TYPE));
    return FALSE;
  }
  // CRYPT_FIRST takes a snapshot of the folder, and later calls walk through it, so containers
  // added meanwhile do not appear. Without an earlier CRYPT_FIRST, or without the folder, the list
  // is empty and the answer is ERROR_NO_MORE_ITEMS.
  if (dwFlags & CRYPT_FIRST) {
    prov->enumerated.clear();
    prov->next = 0;
    if (DIR* d = opendir(KeyFolder().c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        // The name check drops "." and ".."; names containing ".tmp-" are left out as well.
        if (PlainContainer(n) && n.find(".tmp-") == std::string::npos) prov->enumerated.push_back(n);
      }
      closedir(d);
    }
  }
  if (prov->next >= prov->enumerated.size()) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  const std::string& n = prov->enumerated[prov->next];
  const BOOL ok = CopyOut(n.c_str(), DWORD(n.size() + 1), pbData, pdwDataLen);
  // Asking for the size with a null buffer must not skip a name: the next call, with a buffer,
  // gets the same one.
  if (ok && pbData) prov->next++;
  return ok;
}

BOOL CryptExportPublicKeyInfo(HCRYPTPROV hCryptProv, DWORD dwKeySpec, DWORD, PCERT_PUBLIC_KEY_INFO pInfo,
                              DWORD* pcbInfo) {
  KeyProvider* prov = ProvOf(hCryptProv);
  if (!prov || !pcbInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!prov->key || dwKeySpec != prov->keySpec) {
    SetLastError(DWORD(NTE_NO_KEY));
    return FALSE;
  }
  const std::vector<BYTE> bits = PublicKeyBits(prov->key.get());
  static const char kOid[] = szOID_RSA_RSA;
  static const BYTE kNull[] = {0x05, 0x00};
  // One block holds the struct and all it points to. For a 2048-bit key with exponent 65537 that
  // is the struct plus 21 bytes of OID text with its zero, 2 of NULL parameters and 270 of key.
  const DWORD size = DWORD(sizeof(CERT_PUBLIC_KEY_INFO) + sizeof kOid + sizeof kNull + bits.size());
  // A null pInfo is a size query and succeeds; a buffer that is too small fails with
  // ERROR_MORE_DATA. Both report the size needed.
  if (!pInfo || *pcbInfo < size) {
    const bool sizeOnly = !pInfo;
    *pcbInfo = size;
    if (!sizeOnly) SetLastError(ERROR_MORE_DATA);
    return sizeOnly;
  }
  // The data follows the struct and the pointers lead into the same block, so the caller frees it
  // in one piece and must not move it by a plain copy.
  BYTE* p = reinterpret_cast<BYTE*>(pInfo + 1);
  std::memcpy(p, kOid, sizeof kOid);
  pInfo->Algorithm.pszObjId = reinterpret_cast<LPSTR>(p);
  p += sizeof kOid;
  std::memcpy(p, kNull, sizeof kNull);
  pInfo->Algorithm.Parameters = {sizeof kNull, p};
  p += sizeof kNull;
  std::memcpy(p, bits.data(), bits.size());
  pInfo->PublicKey = {DWORD(bits.size()), p, 0};
  *pcbInfo = size;
  return TRUE;
}

BOOL CryptSignAndEncodeCertificate(HCRYPTPROV hCryptProv, DWORD dwKeySpec, DWORD, LPCSTR lpszStructType,
                                   const void* pvStructInfo, PCRYPT_ALGORITHM_IDENTIFIER pSignatureAlgorithm,
                                   const void*, BYTE* pbEncoded, DWORD* pcbEncoded) {
  KeyProvider* prov = ProvOf(hCryptProv);
  // The struct type is compared as a pointer value, since this constant is a small integer cast to
  // a string pointer.
  if (!prov || !pvStructInfo || !pcbEncoded || lpszStructType != X509_CERT_REQUEST_TO_BE_SIGNED) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!prov->key || dwKeySpec != prov->keySpec) {
    SetLastError(DWORD(NTE_NO_KEY));
    return FALSE;
  }
  const EVP_MD* md = EVP_sha1();
  // Without an algorithm SHA-1 with RSA is used, and it is also the only one accepted by name.
  if (pSignatureAlgorithm && pSignatureAlgorithm->pszObjId &&
      std::strcmp(pSignatureAlgorithm->pszObjId, szOID_RSA_SHA1RSA) != 0) {
    SetLastError(DWORD(NTE_BAD_ALGID));
    return FALSE;
  }
  const auto* info = static_cast<const CERT_REQUEST_INFO*>(pvStructInfo);
  const unsigned char* np = info->Subject.pbData;
  X509_NAME* subject = d2i_X509_NAME(nullptr, &np, long(info->Subject.cbData));
  // The public key given must be the provider's own.
  const std::vector<BYTE> own = PublicKeyBits(prov->key.get());
  // The sizes are compared first, so memcmp does not read past the shorter key.
  const bool sameKey = info->SubjectPublicKeyInfo.PublicKey.cbData == own.size() &&
                       std::memcmp(info->SubjectPublicKeyInfo.PublicKey.pbData, own.data(), own.size()) == 0;
  X509_REQ* req = X509_REQ_new();
  unsigned char* der = nullptr;
  int n = -1;
  // The steps run in this order and stop at the first failure, leaving n at -1. Signing comes last
  // because it covers the version, subject and key set before it.
  if (subject && sameKey && req && X509_REQ_set_version(req, long(info->dwVersion)) == 1 &&
      X509_REQ_set_subject_name(req, subject) == 1 && X509_REQ_set_pubkey(req, prov->key.get()) == 1 &&
      X509_REQ_sign(req, prov->key.get(), md) > 0)
    n = i2d_X509_REQ(req, &der);
  X509_REQ_free(req);
  X509_NAME_free(subject);
  if (n <= 0) {
    Fail(DWORD(sameKey ? NTE_FAIL : NTE_BAD_KEY));
    return FALSE;
  }
  const BOOL ok = CopyOut(der, DWORD(n), pbEncoded, pcbEncoded);
  OPENSSL_free(der);
  return ok;
}

BOOL CertSetCertificateContextProperty(PCCERT_CONTEXT pCertContext, DWORD dwPropId, DWORD, const void* pvData) {
  if (!pCertContext) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CertObj* c = Obj(pCertContext);
  if (dwPropId == CERT_KEY_CONTEXT_PROP_ID) return TRUE;
  if (dwPropId != CERT_KEY_PROV_INFO_PROP_ID || !pvData) {
    SetLastError(DWORD(CRYPT_E_NOT_FOUND));
    return FALSE;
  }
  const auto* info = static_cast<const CRYPT_KEY_PROV_INFO*>(pvData);
  const std::string container = WideToUtf8(info->pwszContainerName);
  // The spec is not needed, hence the null. The name is checked before it becomes part of a path.
  EVP_PKEY* key = PlainContainer(container) ? LoadKey(container, nullptr) : nullptr;
  if (!key) {
    Fail(DWORD(NTE_BAD_KEYSET));
    return FALSE;
  }
  // Only a key that matches the certificate's public key is linked; on a mismatch the certificate
  // keeps the key it had.
  if (X509_check_private_key(c->x509, key) != 1) {
    EVP_PKEY_free(key);
    Fail(DWORD(NTE_BAD_KEY));
    return FALSE;
  }
  c->key = WrapKey(key);
  return TRUE;
}

}  // extern "C"
