// Signed messages (PKCS#7 through OpenSSL's CMS), the encoder of the signing
// time and the per-user data protection.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/rand.h>

#include <cstring>
#include <utility>
#include <fstream>
#include <iterator>
#include <string>

#include "CryptDetail.h"
#include "errhandlingapi.h"
#include "globalmem.h"
#include "winerror.h"
#include "zwin/FileTime.h"
#include "zwin/Folders.h"

using namespace zwin::crypt;

namespace {

// What Encode needs for one signature. The struct does not release cert itself; ~Msg does that for
// the signers in its list, so a Signer that took a reference must end up there.
struct Signer {
  CertObj* cert = nullptr;  // one reference
  KeyRef key;
  const EVP_MD* md = nullptr;
  std::vector<std::pair<std::string, std::vector<BYTE>>> authAttrs;  // oid, DER value
};

// A message being built or read, behind an HCRYPTMSG. It is opened, fed through CryptMsgUpdate
// until the final call sets done, read with CryptMsgGetParam and closed.
struct Msg {
  uint32_t magic = 0x434D5347;  // "CMSG"
  bool detached = false;
  bool authenticated = false;
  std::vector<Signer> signers;
  // DER certificates: those to embed when encoding, those found in the message when decoding.
  std::vector<std::vector<BYTE>> certs;
  // data gathers the input of the updates: the content to sign, or the message to parse. encoded
  // is the finished message and is filled only by Encode.
  std::vector<BYTE> data, encoded;
  bool done = false;
  bool decoding = false;
  ~Msg() {
    for (Signer& s : signers) Release(s.cert);
  }
};

Msg* MsgOf(HCRYPTMSG h) {
  auto* m = static_cast<Msg*>(h);
  return m && m->magic == 0x434D5347 ? m : nullptr;
}

// Accepts the OID of a digest or, for SHA-1 and MD5, of the matching RSA signature. A null or
// unknown OID gives nullptr, which the caller has to treat as an error.
const EVP_MD* DigestOf(const char* oid) {
  const std::string o = oid ? oid : "";
  if (o == szOID_OIWSEC_sha1 || o == szOID_RSA_SHA1RSA) return EVP_sha1();
  if (o == szOID_RSA_MD5 || o == szOID_RSA_MD5RSA) return EVP_md5();
  if (o == "2.16.840.1.101.3.4.2.1") return EVP_sha256();
  return nullptr;
}

// Builds the signed message from m.data into m.encoded. After a failed step the remaining ones may
// still run so that their objects are freed, but nothing is signed.
bool Encode(Msg& m) {
  // CMS_PARTIAL keeps the structure open so that signers and certificates can be added before
  // CMS_final. CMS_BINARY stops OpenSSL from rewriting line ends, which would change the signed
  // bytes.
  const unsigned flags = CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP | (m.detached ? CMS_DETACHED : 0);
  CMS_ContentInfo* cms = CMS_sign(nullptr, nullptr, nullptr, nullptr, flags);
  if (!cms) return false;
  bool ok = true;
  for (Signer& s : m.signers) {
    // The signer's certificate is not embedded by itself; only those in m.certs are. Without
    // attributes of the caller's, CMS_NOATTR makes the signature cover the content directly
    // instead of a set of signed attributes.
    const unsigned sflags = CMS_NOCERTS | CMS_BINARY | (s.authAttrs.empty() ? CMS_NOATTR : 0u);
    CMS_SignerInfo* si = CMS_add1_signer(cms, s.cert->x509, s.key.get(), s.md, sflags);
    if (!si) {
      ok = false;
      break;
    }
    for (auto& [oid, value] : s.authAttrs) {
      ASN1_OBJECT* obj = OBJ_txt2obj(oid.c_str(), 1);
      const unsigned char* p = value.data();
      ASN1_TYPE* t = d2i_ASN1_TYPE(nullptr, &p, long(value.size()));
      // The length -1 tells OpenSSL that the pointer is an ASN.1 object, not raw bytes. It is
      // copied, so t can be freed below. An ASN.1 NULL has no value to point to.
      if (!obj || !t || !CMS_signed_add1_attr_by_OBJ(si, obj, t->type, t->type == V_ASN1_NULL ? nullptr : t->value.ptr, -1))
        ok = false;
      ASN1_TYPE_free(t);
      ASN1_OBJECT_free(obj);
    }
  }
  for (auto& der : m.certs) {
    const unsigned char* p = der.data();
    X509* x = d2i_X509(nullptr, &p, long(der.size()));
    // The message takes its own reference, so the local one is released either way.
    if (!x || !CMS_add1_cert(cms, x)) ok = false;
    X509_free(x);
  }
  if (ok) {
    BIO* in = BIO_new_mem_buf(m.data.data(), int(m.data.size()));
    // Digests the content and makes the signatures, so it must come after every signer, attribute
    // and certificate.
    ok = CMS_final(cms, in, nullptr, flags) == 1;
    BIO_free(in);
  }
  if (ok) {
    unsigned char* der = nullptr;
    const int n = i2d_CMS_ContentInfo(cms, &der);
    ok = n > 0;
    if (ok) m.encoded.assign(der, der + n);
    OPENSSL_free(der);
  }
  CMS_ContentInfo_free(cms);
  return ok;
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The user's sealing key: 32 random bytes in a file only the user reaches,
// made on first use. A new key is written whole beside and linked into
// place, so two processes starting at once end with the same key.
bool ProtectKey(unsigned char key[32]) {
  const std::string dir = zwin::UserConfigDir() + "/Crypto";
  const std::string path = dir + "/protect.key";
  // The first pass reads the key or tries to create it. If another process links its key in
  // between, the second pass finds that file and reads it.
  for (int attempt = 0; attempt < 2; attempt++) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
      std::string bytes;
      // A file of the wrong size or with a privacy fault is an error and is not replaced: a new
      // key could not open what the old one sealed.
      if (zwin::PrivacyFault(st) || !ReadAll(path, bytes) || bytes.size() != 32) return false;
      std::memcpy(key, bytes.data(), 32);
      OPENSSL_cleanse(bytes.data(), bytes.size());
      return true;
    }
    if (!zwin::MakeDirs(dir, 0700) || RAND_bytes(key, 32) != 1) return false;
    // The process id keeps two processes from writing the same temporary file. If one was left
    // over under this name, O_EXCL makes the open fail, the unlink below removes it and the second
    // pass can create it.
    const std::string temp = path + ".new-" + std::to_string(getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL, 0600);
    // The bytes are on disk before the name exists, so a reader never finds a partly written key.
    const bool written = fd >= 0 && ::write(fd, key, 32) == 32 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    // link fails if the path exists, where rename would replace the key another process may
    // already have used.
    const bool linked = written && ::link(temp.c_str(), path.c_str()) == 0;
    ::unlink(temp.c_str());
    if (linked) return true;
    OPENSSL_cleanse(key, 32);  // another process won: read its key
  }
  return false;
}

constexpr char kSealTag[4] = {'Z', 'D', 'P', '1'};

// Seals or opens data with AES-256-GCM under the user's key. A sealed blob is the 4-byte tag, a
// 12-byte IV, the ciphertext and a 16-byte GCM tag, so 100 bytes become 132 and open to 100 again.
// On success the caller owns out->pbData and frees it with LocalFree.
BOOL Seal(bool seal, const DATA_BLOB* in, const DATA_BLOB* entropy, DATA_BLOB* out) {
  if (!in || !out || (!in->pbData && in->cbData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Cleared early so that later failures leave an empty blob. in and out must be different blobs,
  // since in is still read below.
  out->pbData = nullptr;
  out->cbData = 0;
  unsigned char key[32];
  if (!ProtectKey(key)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const size_t head = sizeof kSealTag + 12, tail = 16;
  // At least 32 bytes are required, which keeps the subtraction for plainSize from wrapping
  // around; the size is tested before the tag is read.
  if (!seal && (in->cbData < head + tail || std::memcmp(in->pbData, kSealTag, sizeof kSealTag) != 0)) {
    OPENSSL_cleanse(key, sizeof key);
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  const size_t plainSize = seal ? in->cbData : in->cbData - head - tail;
  const size_t outSize = seal ? head + plainSize + tail : plainSize;
  auto* buf = static_cast<BYTE*>(LocalAlloc(LPTR, outSize));
  unsigned char iv[12];
  if (seal) RAND_bytes(iv, sizeof iv);
  else std::memcpy(iv, in->pbData + sizeof kSealTag, sizeof iv);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  // The IV length is not set because 12 bytes is the default for GCM.
  bool ok = buf && ctx && EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, iv, seal ? 1 : 0) == 1;
  // The entropy goes in as additional authenticated data: it is not stored in the blob, but
  // opening fails unless the same bytes are given. Empty entropy counts as none.
  if (ok && entropy && entropy->cbData)
    ok = EVP_CipherUpdate(ctx, nullptr, &n, entropy->pbData, int(entropy->cbData)) == 1;
  if (seal) {
    if (ok) {
      std::memcpy(buf, kSealTag, sizeof kSealTag);
      std::memcpy(buf + sizeof kSealTag, iv, sizeof iv);
      // The GCM tag can be fetched only after the final call. That call adds no bytes in GCM but
      // sets n to 0, so the tag's place is worked out from plainSize.
      ok = EVP_CipherUpdate(ctx, buf + head, &n, in->pbData, int(plainSize)) == 1 &&
           EVP_CipherFinal_ex(ctx, buf + head + n, &n) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, int(tail), buf + head + plainSize) == 1;
    }
  } else if (ok) {
    // The expected tag must be set before the final call, which does the comparison. Until it
    // succeeds, the plaintext in buf is unverified.
    ok = EVP_CipherUpdate(ctx, buf, &n, in->pbData + head, int(plainSize)) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, int(tail), in->pbData + head + plainSize) == 1 &&
         EVP_CipherFinal_ex(ctx, buf + n, &n) == 1;
  }
  EVP_CIPHER_CTX_free(ctx);
  OPENSSL_cleanse(key, sizeof key);
  ERR_clear_error();
  // The buffer may hold plaintext that failed the check, so it is wiped before it is freed. A
  // wrong key, other entropy and altered data all end in ERROR_INVALID_DATA, like a malformed
  // blob.
  if (!ok) {
    if (buf) {
      OPENSSL_cleanse(buf, outSize);
      LocalFree(buf);
    }
    SetLastError(seal ? DWORD(NTE_FAIL) : ERROR_INVALID_DATA);
    return FALSE;
  }
  out->pbData = buf;
  out->cbData = DWORD(outSize);
  return TRUE;
}

}  // namespace

extern "C" {

// Copies what it needs from the caller's structures, but signs nothing yet; that happens in the
// final CryptMsgUpdate.
HCRYPTMSG CryptMsgOpenToEncode(DWORD, DWORD dwFlags, DWORD dwMsgType, const void* pvMsgEncodeInfo, LPSTR, void*) {
  const auto* info = static_cast<const CMSG_SIGNED_ENCODE_INFO*>(pvMsgEncodeInfo);
  if (dwMsgType != CMSG_SIGNED || !info) {
    SetLastError(DWORD(CRYPT_E_INVALID_MSG_TYPE));
    return nullptr;
  }
  auto* m = new Msg;
  m->detached = dwFlags & CMSG_DETACHED_FLAG;
  m->authenticated = dwFlags & CMSG_AUTHENTICATED_ATTRIBUTES_FLAG;
  for (DWORD i = 0; i < info->cSigners; i++) {
    const CMSG_SIGNER_ENCODE_INFO& s = info->rgSigners[i];
    Signer signer;
    // Either kind of provider will do, a container's or a certificate's, as only its key is used.
    const Provider* prov = reinterpret_cast<const Provider*>(s.hCryptProv);
    signer.md = DigestOf(s.HashAlgorithm.pszObjId);
    // Checked before the certificate's reference is taken, so on failure deleting m releases just
    // the signers already added.
    if (!s.pCertInfo || !prov || !prov->key || !signer.md) {
      delete m;
      SetLastError(s.pCertInfo && prov ? DWORD(NTE_BAD_DATA) : ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    signer.cert = ObjOfInfo(s.pCertInfo);
    // This reference keeps the certificate alive until the message is closed; ~Msg gives it back.
    ++signer.cert->refs;
    signer.key = prov->key;
    // One entry for each value, not for each attribute: an attribute with two values yields two
    // entries with the same OID.
    for (DWORD a = 0; a < s.cAuthAttr; a++)
      for (DWORD v = 0; v < s.rgAuthAttr[a].cValue; v++)
        signer.authAttrs.emplace_back(s.rgAuthAttr[a].pszObjId,
                                      std::vector<BYTE>(s.rgAuthAttr[a].rgValue[v].pbData,
                                                        s.rgAuthAttr[a].rgValue[v].pbData + s.rgAuthAttr[a].rgValue[v].cbData));
    m->signers.push_back(std::move(signer));
  }
  for (DWORD i = 0; i < info->cCertEncoded; i++)
    m->certs.emplace_back(info->rgCertEncoded[i].pbData, info->rgCertEncoded[i].pbData + info->rgCertEncoded[i].cbData);
  return m;
}

HCRYPTMSG CryptMsgOpenToDecode(DWORD, DWORD, DWORD, HCRYPTPROV_LEGACY, void*, void*) {
  auto* m = new Msg;
  m->decoding = true;
  return m;
}

// Pieces are only collected until fFinal; then the whole is parsed or signed at once. Decoding
// extracts the certificates and does not verify signatures.
BOOL CryptMsgUpdate(HCRYPTMSG hCryptMsg, const BYTE* pbData, DWORD cbData, BOOL fFinal) {
  Msg* m = MsgOf(hCryptMsg);
  if (!m || m->done || (!pbData && cbData)) {
    SetLastError(m && m->done ? DWORD(CRYPT_E_MSG_ERROR) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  m->data.insert(m->data.end(), pbData, pbData + cbData);
  if (!fFinal) return TRUE;
  // Set before the work is done, so a failed final call cannot be repeated: further updates get
  // CRYPT_E_MSG_ERROR.
  m->done = true;
  if (m->decoding) {
    const unsigned char* p = m->data.data();
    PKCS7* p7 = d2i_PKCS7(nullptr, &p, long(m->data.size()));
    STACK_OF(X509)* certs = nullptr;
    // The list belongs to p7, so the certificates are copied out as DER before p7 is freed. It may
    // be null in a message without certificates, which then simply counts 0.
    if (p7 && PKCS7_type_is_signed(p7)) certs = p7->d.sign->cert;
    if (!p7 || !PKCS7_type_is_signed(p7)) {
      PKCS7_free(p7);
      Fail(DWORD(CRYPT_E_ASN1_BADTAG));
      return FALSE;
    }
    for (int i = 0; certs && i < sk_X509_num(certs); i++) {
      unsigned char* der = nullptr;
      const int n = i2d_X509(sk_X509_value(certs, i), &der);
      if (n > 0) m->certs.emplace_back(der, der + n);
      OPENSSL_free(der);
    }
    PKCS7_free(p7);
    return TRUE;
  }
  if (!Encode(*m)) {
    Fail(DWORD(NTE_BAD_KEY));
    return FALSE;
  }
  return TRUE;
}

// A decoded message answers the certificate count and each certificate by index; an encoded one
// answers only its content. Before the final update, a decoding message gives
// ERROR_INVALID_PARAMETER and an encoding one CRYPT_E_MSG_ERROR.
BOOL CryptMsgGetParam(HCRYPTMSG hCryptMsg, DWORD dwParamType, DWORD dwIndex, void* pvData, DWORD* pcbData) {
  Msg* m = MsgOf(hCryptMsg);
  if (m && m->decoding && m->done) {
    if (dwParamType == CMSG_CERT_COUNT_PARAM) {
      const DWORD count = DWORD(m->certs.size());
      return CopyOut(&count, sizeof count, pvData, pcbData);
    }
    if (dwParamType == CMSG_CERT_PARAM && dwIndex < m->certs.size())
      return CopyOut(m->certs[dwIndex].data(), DWORD(m->certs[dwIndex].size()), pvData, pcbData);
    SetLastError(DWORD(CRYPT_E_INVALID_INDEX));
    return FALSE;
  }
  if (!m || dwParamType != CMSG_CONTENT_PARAM || m->decoding) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!m->done) {
    SetLastError(DWORD(CRYPT_E_MSG_ERROR));
    return FALSE;
  }
  return CopyOut(m->encoded.data(), DWORD(m->encoded.size()), pvData, pcbData);
}

BOOL CryptMsgClose(HCRYPTMSG hCryptMsg) {
  Msg* m = MsgOf(hCryptMsg);
  // Closing a null handle succeeds; any other handle that is not a message fails.
  if (!m) return hCryptMsg == nullptr;
  OPENSSL_cleanse(m->data.data(), m->data.size());
  m->magic = 0;
  delete m;
  return TRUE;
}

// Encodes two kinds of structure: an X.500 name, or a time as UTCTime. Anything else is
// CRYPT_E_BAD_ENCODE.
BOOL CryptEncodeObject(DWORD, LPCSTR lpszStructType, const void* pvStructInfo, BYTE* pbEncoded, DWORD* pcbEncoded) {
  if (lpszStructType == WIN_X509_NAME && pvStructInfo) {
    // Each attribute in its RDN; BMPString values are UTF-16LE code units.
    const auto* info = static_cast<const CERT_NAME_INFO*>(pvStructInfo);
    X509_NAME* name = X509_NAME_new();
    bool ok = name != nullptr;
    for (DWORD r = 0; ok && r < info->cRDN; r++)
      for (DWORD a = 0; ok && a < info->rgRDN[r].cRDNAttr; a++) {
        const CERT_RDN_ATTR& attr = info->rgRDN[r].rgRDNAttr[a];
        ASN1_OBJECT* oid = OBJ_txt2obj(attr.pszObjId, 1);
        // A copy, because the byte swap below must not change the caller's value.
        std::vector<unsigned char> be(attr.Value.pbData, attr.Value.pbData + attr.Value.cbData);
        int type = V_ASN1_UTF8STRING;
        if (attr.dwValueType == CERT_RDN_UNICODE_STRING) {
          type = V_ASN1_BMPSTRING;
          // The letter A, stored as 41 00, becomes 00 41.
          for (size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);  // BMPString is big-endian
        }
        // The last argument places the attribute: 0 starts a new RDN, -1 joins the previous one.
        // So the first attribute of each RDN opens it and the others share it.
        ok = oid && X509_NAME_add_entry_by_OBJ(name, oid, type, be.data(), int(be.size()), -1, a ? -1 : 0) == 1;
        ASN1_OBJECT_free(oid);
      }
    unsigned char* der = nullptr;
    const int n = ok ? i2d_X509_NAME(name, &der) : -1;
    X509_NAME_free(name);
    if (n <= 0) {
      Fail(DWORD(CRYPT_E_BAD_ENCODE));
      return FALSE;
    }
    const BOOL copied = CopyOut(der, DWORD(n), pbEncoded, pcbEncoded);
    OPENSSL_free(der);
    return copied;
  }
  // Struct types up to 0xFFFF are integers cast to pointers. Only above that is it a string, and
  // strcmp on a small value would read an invalid address.
  const bool utcTime = lpszStructType == PKCS_UTC_TIME ||
                       (reinterpret_cast<uintptr_t>(lpszStructType) > 0xFFFF &&
                        std::strcmp(lpszStructType, szOID_RSA_signingTime) == 0);
  if (!utcTime || !pvStructInfo) {
    SetLastError(DWORD(CRYPT_E_BAD_ENCODE));
    return FALSE;
  }
  const timespec ts = zwin::FileTimeToUnix(*static_cast<const FILETIME*>(pvStructInfo));
  // Only whole seconds are kept. UTCTime has a two-digit year covering 1950 to 2049; a time
  // outside that gives null and ends in CRYPT_E_BAD_ENCODE.
  ASN1_TIME* t = ASN1_UTCTIME_set(nullptr, ts.tv_sec);
  unsigned char* der = nullptr;
  const int n = t ? i2d_ASN1_UTCTIME(t, &der) : 0;
  ASN1_UTCTIME_free(t);
  if (n <= 0) {
    OPENSSL_free(der);
    Fail(DWORD(CRYPT_E_BAD_ENCODE));
    return FALSE;
  }
  const BOOL ok = CopyOut(der, DWORD(n), pbEncoded, pcbEncoded);
  OPENSSL_free(der);
  return ok;
}

BOOL CryptProtectData(DATA_BLOB* pDataIn, LPCWSTR, DATA_BLOB* pOptionalEntropy, void*, void*, DWORD,
                      DATA_BLOB* pDataOut) {
  return Seal(true, pDataIn, pOptionalEntropy, pDataOut);
}

BOOL CryptUnprotectData(DATA_BLOB* pDataIn, LPWSTR* ppszDataDescr, DATA_BLOB* pOptionalEntropy, void*, void*, DWORD,
                        DATA_BLOB* pDataOut) {
  // The description given when sealing is not stored, so there is none to return.
  if (ppszDataDescr) *ppszDataDescr = nullptr;
  return Seal(false, pDataIn, pOptionalEntropy, pDataOut);
}

}  // extern "C"
