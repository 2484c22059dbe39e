/*
 * Creates an RSA key pair with a signed certificate request, and later installs the certificates
 * that come back. CKeyRequest lists the providers, takes the settings, generates the key in a new
 * named container and returns the request in base64; a provider must be chosen before
 * CreateRequest. CCertInstaller decodes the reply, picks out the user's certificate, stores the CA
 * certificates of its chain and then ties the user's certificate to its key. The two classes share
 * no object: the link is the key container left in the provider, found again by comparing public
 * keys.
 */
#include "pki/KeyRequest.h"

#include <windows.h>
#include <rpc.h>
#include <wincrypt.h>

#include <openssl/evp.h>

#include <cstring>
#include <map>
#include <string>

#include "CapiCore.h"
#include "pki/ByteBuffer.h"
#include "pki/Certificate.h"

namespace certkeep {

namespace {

constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

std::string ToBase64(const std::vector<BYTE>& bytes) {
  CByteBuffer text;
  text.ToBase64(bytes.data(), int(bytes.size()));
  return text.Text();
}

}  // namespace

bool DecodeBase64(const CString& text, std::string& out) {
  CByteBuffer bytes;
  const bool ok = bytes.FromBase64(text);
  // Assigned even when decoding fails, so the caller must look at the result before using out.
  out = bytes.Bytes();
  return ok;
}

// ---- enrolment

CKeyRequest::CKeyRequest() {
  char name[256];
  for (DWORD i = 0;; i++) {
    // The size is both input and output, so it is reset to the full buffer before each call.
    DWORD type = 0, size = sizeof name;
    if (!CryptEnumProvidersA(i, nullptr, 0, &type, name, &size)) break;
    if (type != PROV_RSA_FULL) continue;
    bool known = false;
    // A provider name is listed once, even if the enumeration reports it again.
    for (const CString& p : m_providers) known = known || p == name;
    if (!known) m_providers.push_back(name);
  }
}

int CKeyRequest::Fail(int code) {
  // Takes the system error at the moment of the call, so it has to run before any cleanup that
  // could overwrite it.
  m_systemError = int(GetLastError());
  return m_errorCode = code;
}

CString CKeyRequest::GetProviderName(int index) {
  Clear();
  if (index < 0) index = 0;
  // An index past the end gives an empty name, so a caller can count up from 0 until it gets one.
  return size_t(index) < m_providers.size() ? m_providers[size_t(index)] : CString();
}

int CKeyRequest::SetKeyBits(int bits) {
  Clear();
  // The size is set even when the argument is refused: asking for 1024 returns 5301, and a later
  // request still uses 2048.
  m_keyBits = 2048;
  // Shorter keys no longer resist factoring: only 2048 is taken.
  if (bits != 2048) return m_errorCode = 5301;
  return 0;
}

int CKeyRequest::SetKeySpec(int spec) {
  Clear();
  m_keySpec = spec == 2 ? 2 : 1;
  return 0;
}

int CKeyRequest::SetGenKeyFlags(int flags) {
  Clear();
  // The values 0 to 3 combine exportable (1) and user-protected (2); anything else falls back to
  // exportable.
  m_genKeyFlags = (flags >= 0 && flags <= 3) ? flags : 1;
  return 0;
}

int CKeyRequest::SetProviderType(int) {
  Clear();
  // The argument is ignored: 1 is PROV_RSA_FULL, the type the constructor filters the providers
  // by.
  m_providerType = 1;
  return 0;
}

int CKeyRequest::SetProviderName(const CString& name) {
  m_systemError = 0;
  if (name.IsEmpty()) return m_errorCode = 5005;
  for (const CString& p : m_providers)
    if (p == name) {
      m_providerName = name;
      return m_errorCode = 0;
    }
  // A refused name leaves the earlier choice in place, so m_providerName is either empty or one of
  // the listed names.
  return m_errorCode = 5046;
}

CString CKeyRequest::CreateRequest(const CString& subject) {
  Clear();
  if (subject.IsEmpty()) {
    m_errorCode = 5005;
    return CString();
  }
  if (m_providerName.IsEmpty()) {
    m_errorCode = 5046;
    return CString();
  }
  UUID uuid;
  RPC_CSTR raw = nullptr;
  if (UuidCreate(&uuid) != RPC_S_OK || UuidToStringA(&uuid, &raw) != RPC_S_OK || !raw) {
    Fail(5302);
    return CString();
  }
  // A fresh UUID names the container, because CRYPT_NEWKEYSET fails when the name already exists.
  CString container = reinterpret_cast<const char*>(raw);
  RpcStringFreeA(&raw);
  container.MakeUpper();
  HCRYPTPROV prov = 0;
  if (!CryptAcquireContextA(&prov, container, m_providerName, DWORD(m_providerType), CRYPT_NEWKEYSET)) {
    Fail(5203);
    return CString();
  }
  // CryptGenKey reads the key length from the upper 16 bits of the flags: 2048 gives 0x08000000.
  DWORD flags = DWORD(m_keyBits) << 16;
  // Only providers whose name begins with Microsoft get the export and protection flags; others
  // get the key length alone.
  if (m_providerName.Left(9) == "Microsoft") flags |= DWORD(m_genKeyFlags & (CRYPT_EXPORTABLE | CRYPT_USER_PROTECTED));
  HCRYPTKEY key = 0;
  CString result;
  if (!CryptGenKey(prov, ALG_ID(m_keySpec), flags, &key)) Fail(5302);
  else result = EncodeRequest(prov, subject);
  // Only the handles are released. The key pair stays in its container, where
  // InstallUserCertificate later looks for it.
  if (key) CryptDestroyKey(key);
  CryptReleaseContext(prov, 0);
  return result;
}

CString CKeyRequest::EncodeRequest(ULONG_PTR prov, const CString& subject) {
  // One RDN: the common name as a BMPString (UTF-16 code units).
  std::string units = ContentBytes(subject, false);
  // The attribute, RDN and name structures only point at each other and at units, so all of them
  // must live until the name is encoded.
  CERT_RDN_ATTR attr{const_cast<char*>(szOID_COMMON_NAME), CERT_RDN_UNICODE_STRING,
                     {DWORD(units.size()), reinterpret_cast<BYTE*>(units.data())}};
  CERT_RDN rdn{1, &attr};
  CERT_NAME_INFO name{1, &rdn};
  // The encoding calls here run twice: first without a buffer to learn the size, then to fill one
  // of that size.
  DWORD size = 0;
  if (!CryptEncodeObject(kEncoding, WIN_X509_NAME, &name, nullptr, &size)) {
    Fail(5302);
    return CString();
  }
  std::vector<BYTE> nameDer(size);
  if (!CryptEncodeObject(kEncoding, WIN_X509_NAME, &name, nameDer.data(), &size)) {
    Fail(5302);
    return CString();
  }
  DWORD pubSize = 0;
  if (!CryptExportPublicKeyInfo(prov, DWORD(m_keySpec), kEncoding, nullptr, &pubSize)) {
    Fail(5302);
    return CString();
  }
  std::vector<BYTE> pub(pubSize);
  auto* pubInfo = reinterpret_cast<CERT_PUBLIC_KEY_INFO*>(pub.data());
  if (!CryptExportPublicKeyInfo(prov, DWORD(m_keySpec), kEncoding, pubInfo, &pubSize)) {
    Fail(5302);
    return CString();
  }
  CERT_REQUEST_INFO info{};
  info.dwVersion = CERT_REQUEST_V1;
  info.Subject = {size, nameDer.data()};
  // A shallow copy: its pointers lead into pub, as the subject's lead into nameDer, so both
  // vectors must outlive the signing calls.
  info.SubjectPublicKeyInfo = *pubInfo;
  // The authority checks only the proof of possession: SHA-1 as it reads it.
  CRYPT_ALGORITHM_IDENTIFIER alg{const_cast<char*>(szOID_RSA_SHA1RSA), {0, nullptr}};
  DWORD reqSize = 0;
  if (!CryptSignAndEncodeCertificate(prov, DWORD(m_keySpec), kEncoding, X509_CERT_REQUEST_TO_BE_SIGNED, &info, &alg,
                                     nullptr, nullptr, &reqSize)) {
    Fail(5302);
    return CString();
  }
  std::vector<BYTE> req(reqSize);
  if (!CryptSignAndEncodeCertificate(prov, DWORD(m_keySpec), kEncoding, X509_CERT_REQUEST_TO_BE_SIGNED, &info, &alg,
                                     nullptr, req.data(), &reqSize)) {
    Fail(5302);
    return CString();
  }
  // The first call's size may be larger than what is finally written, so the surplus is cut before
  // encoding.
  req.resize(reqSize);
  const std::string b64 = ToBase64(req);
  if (b64.empty()) {
    m_errorCode = 5002;
    return CString();
  }
  return b64.c_str();
}

// ---- the authority's reply

int CCertInstaller::Fail(int code, bool withSystemError) {
  if (withSystemError) m_systemError = int(GetLastError());
  return m_errorCode = code;
}

namespace {

// The store of a CA certificate: "ROOT" when self-issued, "CA" with keyCertSign; "" not a CA's.
const char* CaStoreOf(PCCERT_CONTEXT c) {
  CCertificate cert(c);
  // Self-issue is tested first, so a root goes to ROOT whether or not it carries a key usage
  // extension.
  if (cert.GetSubjectDn() == cert.GetIssuerDn()) return "ROOT";
  BYTE usage = 0;
  if (CertGetIntendedKeyUsage(X509_ASN_ENCODING, c->pCertInfo, &usage, 1) && (usage & 0x04)) return "CA";
  return "";
}

void AddTo(const char* storeName, PCCERT_CONTEXT c) {
  HCERTSTORE store = CertOpenSystemStoreA(0, storeName);
  if (!store) return;
  CertAddCertificateContextToStore(store, c, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  CertCloseStore(store, CERT_CLOSE_STORE_FORCE_FLAG);
}

// Compares the encoded bytes, so names that read the same but are encoded differently do not
// match.
bool SameName(const CERT_NAME_BLOB& a, const CERT_NAME_BLOB& b) {
  return a.cbData == b.cbData && std::memcmp(a.pbData, b.pbData, a.cbData) == 0;
}

}  // namespace

// Returns 0 once the user's certificate is installed, else a code. The CA certificates are stored
// before the user's key is looked for, so they stay installed even if that step fails, for example
// with 5204.
int CCertInstaller::AcceptPkcs7(const CString& reply) {
  m_errorCode = m_systemError = m_skipped = 0;
  if (reply.IsEmpty()) return m_errorCode = 5005;
  std::string der;
  if (!DecodeBase64(reply, der)) return m_errorCode = 5008;
  std::vector<std::string> certs;
  HCRYPTMSG msg = CryptMsgOpenToDecode(kEncoding, 0, 0, 0, nullptr, nullptr);
  // Bytes that do not parse as a message are tried as a single certificate; if they are not that
  // either, no context results and the code is 5040.
  if (msg && CryptMsgUpdate(msg, reinterpret_cast<const BYTE*>(der.data()), DWORD(der.size()), TRUE)) {
    DWORD count = 0, size = sizeof count;
    if (!CryptMsgGetParam(msg, CMSG_CERT_COUNT_PARAM, 0, &count, &size)) {
      CryptMsgClose(msg);
      return Fail(5040, true);
    }
    for (DWORD i = 0; i < count; i++) {
      DWORD n = 0;
      // A certificate that cannot be read from the message is passed over; the others are still
      // used.
      if (!CryptMsgGetParam(msg, CMSG_CERT_PARAM, i, nullptr, &n)) continue;
      std::string one(n, '\0');
      if (CryptMsgGetParam(msg, CMSG_CERT_PARAM, i, one.data(), &n)) certs.push_back(one.substr(0, n));
    }
    if (certs.empty()) {
      CryptMsgClose(msg);
      return m_errorCode = 5060;
    }
  } else {
    certs.push_back(der);  // one bare certificate
  }
  if (msg) CryptMsgClose(msg);
  // The user's certificate is the last that is no CA's.
  std::vector<PCCERT_CONTEXT> contexts;
  PCCERT_CONTEXT user = nullptr;
  for (const std::string& c : certs) {
    PCCERT_CONTEXT ctx =
        CertCreateCertificateContext(X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(c.data()), DWORD(c.size()));
    if (!ctx) continue;
    // The vector owns the contexts, and user is only an alias into it, so both ways out free each
    // context once.
    contexts.push_back(ctx);
    if (!*CaStoreOf(ctx)) user = ctx;
  }
  if (!user) {
    for (PCCERT_CONTEXT c : contexts) CertFreeCertificateContext(c);
    // 5040 means nothing could be read as a certificate, 5060 that all those read belong to CAs.
    return m_errorCode = contexts.empty() ? 5040 : 5060;
  }
  // Only the CA certificates of the user certificate's chain are trusted.
  std::map<PCCERT_CONTEXT, bool> inChain;
  // Climbs from the user's certificate by matching issuer to subject. If a root R issued A and A
  // issued the user's certificate, the steps mark A, then R, and stop because R names itself as
  // issuer. An issuer already marked is not taken again, so CAs that name each other cannot keep
  // the loop running.
  for (PCCERT_CONTEXT link = user; link;) {
    PCCERT_CONTEXT issuer = nullptr;
    for (PCCERT_CONTEXT c : contexts)
      if (c != link && *CaStoreOf(c) && !inChain[c] && SameName(c->pCertInfo->Subject, link->pCertInfo->Issuer))
        issuer = c;
    if (!issuer) break;
    inChain[issuer] = true;
    link = SameName(issuer->pCertInfo->Subject, issuer->pCertInfo->Issuer) ? nullptr : issuer;
  }
  for (PCCERT_CONTEXT c : contexts) {
    if (c == user || !*CaStoreOf(c)) continue;
    if (inChain[c]) AddTo(CaStoreOf(c), c);
    else m_skipped++;
  }
  // The result is not needed here, because a failure has already set m_errorCode through Fail.
  InstallUserCertificate(user);
  for (PCCERT_CONTEXT c : contexts) CertFreeCertificateContext(c);
  return m_errorCode;
}

// Searches provider by provider, container by container and both key specs until a public key
// equals the certificate's. Only then is the certificate given its key information and added to
// MY, so without a matching key it is not stored.
bool CCertInstaller::InstallUserCertificate(PCCERT_CONTEXT cert) {
  // The key is found by its public key among the containers of the Microsoft providers.
  char provName[100];
  CString foundContainer, foundProvider;
  DWORD foundSpec = 0;
  for (DWORD i = 0; foundContainer.IsEmpty(); i++) {
    DWORD type = 0, size = sizeof provName;
    if (!CryptEnumProvidersA(i, nullptr, 0, &type, provName, &size)) break;
    if (!std::strstr(provName, "Microsoft")) continue;
    HCRYPTPROV verify = 0;
    // A verify context opens no key container, which is enough to list the container names.
    if (!CryptAcquireContextA(&verify, nullptr, provName, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) continue;
    char container[1024];
    // CRYPT_FIRST starts the listing and 0 moves it on. The step also runs after a continue, so a
    // container that will not open does not restart the listing.
    for (DWORD flag = CRYPT_FIRST;; flag = 0) {
      DWORD n = sizeof container;
      if (!CryptGetProvParam(verify, PP_ENUMCONTAINERS, reinterpret_cast<BYTE*>(container), &n, flag)) break;
      HCRYPTPROV prov = 0;
      if (!CryptAcquireContextA(&prov, container, provName, PROV_RSA_FULL, 0)) continue;
      // The key exchange key is tried first, so it is the one recorded if both match.
      for (DWORD spec : {DWORD(AT_KEYEXCHANGE), DWORD(AT_SIGNATURE)}) {
        DWORD pubSize = 0;
        if (!CryptExportPublicKeyInfo(prov, spec, kEncoding, nullptr, &pubSize)) continue;
        std::vector<BYTE> pub(pubSize);
        auto* info = reinterpret_cast<CERT_PUBLIC_KEY_INFO*>(pub.data());
        if (!CryptExportPublicKeyInfo(prov, spec, kEncoding, info, &pubSize)) continue;
        const CRYPT_BIT_BLOB& mine = cert->pCertInfo->SubjectPublicKeyInfo.PublicKey;
        if (info->PublicKey.cbData == mine.cbData && std::memcmp(info->PublicKey.pbData, mine.pbData, mine.cbData) == 0) {
          foundContainer = container;
          foundProvider = provName;
          foundSpec = spec;
          break;
        }
      }
      CryptReleaseContext(prov, 0);
      // Leaves the container loop; the outer loop then ends through its own condition, after
      // verify has been released.
      if (!foundContainer.IsEmpty()) break;
    }
    CryptReleaseContext(verify, 0);
  }
  if (foundContainer.IsEmpty()) {
    Fail(5204, false);
    return false;
  }
  // keyInfo only points at these wide strings, so they must stay alive until the property is set.
  CStringW wideContainer(foundContainer), wideProvider(foundProvider);
  CRYPT_KEY_PROV_INFO keyInfo{};
  keyInfo.pwszContainerName = const_cast<LPWSTR>(wideContainer.GetString());
  keyInfo.pwszProvName = const_cast<LPWSTR>(wideProvider.GetString());
  keyInfo.dwProvType = PROV_RSA_FULL;
  keyInfo.dwKeySpec = foundSpec;
  // Must come before the store is filled: adding a context copies its properties, and that is how
  // the stored certificate gets its link to the key.
  if (!CertSetCertificateContextProperty(cert, CERT_KEY_PROV_INFO_PROP_ID, 0, &keyInfo)) {
    Fail(5206, true);
    return false;
  }
  HCERTSTORE my = CertOpenSystemStoreA(0, "MY");
  if (!my) {
    Fail(5201, true);
    return false;
  }
  // An identical certificate already there is replaced, not doubled.
  const bool added = CertAddCertificateContextToStore(my, cert, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  // The error is taken before the store is closed, since closing could change it.
  if (!added) Fail(5206, true);
  CertCloseStore(my, CERT_CLOSE_STORE_FORCE_FLAG);
  return added;
}

}  // namespace certkeep
