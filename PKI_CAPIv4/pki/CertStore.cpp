/*
 * Opens certificate stores, imports PFX files into them and finds or deletes certificates by name,
 * key usage and dates. A store has to be opened or imported before it is searched; each open
 * closes the one before. Operations return 0 or a component code, and many system failures also
 * leave their error in m_lastError. Searches split the filter and each subject name into parts,
 * match them, and let a shared helper rank the candidates by date. Separate functions read whole
 * files, measure a PFX file's iteration counts and test a chain against the trusted roots, whose
 * file path is guarded by a mutex.
 */
#include "pki/CertStore.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "zwin/Path.h"

#include "pki/Certificate.h"

namespace certkeep {

void Wipe(void* p, size_t n) {
  // OPENSSL_cleanse is used because a compiler may drop a memset on memory that is not read again.
  if (p && n) OPENSSL_cleanse(p, n);
}

void CCertList::Clear() {
  // The list holds one reference for each item and gives it back here.
  for (PCCERT_CONTEXT c : m_items) CertFreeCertificateContext(c);
  m_items.clear();
}

bool ReadWholeFile(const CString& path, std::string& out) {
  out.clear();
  const std::string posix = zwin::ToPosixPath(path.GetString());
  // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOCTTY keeps a terminal from becoming
  // the controlling one; fstat then refuses whatever is not a regular file.
  const int fd = posix.empty() ? -1 : open(posix.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) SetLastError(ERROR_ACCESS_DENIED);
  if (ok && st.st_size > 0) {
    out.resize(size_t(st.st_size));
    size_t got = 0;
    // read may return less than asked, so it is repeated until the size from fstat is reached. A
    // file that shrank meanwhile ends the loop early and fails; an empty file succeeds with empty
    // output.
    while (got < out.size()) {
      const ssize_t n = read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += size_t(n);
    }
    ok = got == out.size();
  }
  close(fd);
  if (!ok) {
    Wipe(out.data(), out.size());
    out.clear();
  }
  return ok;
}

namespace {

// The iteration count of a password-based encryption's parameters (PBES1 or
// PBES2 with PBKDF2); 0 for another kind, -1 for a count that is no count.
long PbeIterations(const X509_ALGOR* alg) {
  const ASN1_OBJECT* obj = nullptr;
  int type = 0;
  const void* value = nullptr;
  X509_ALGOR_get0(&obj, &type, &value, alg);
  // Both parameter kinds read below are ASN.1 sequences; anything else has no count to give.
  if (type != V_ASN1_SEQUENCE || !value) return 0;
  const auto* seq = static_cast<const ASN1_STRING*>(value);
  long n = 0;
  if (OBJ_obj2nid(obj) == NID_pbes2) {
    auto* pbe2 = static_cast<PBE2PARAM*>(ASN1_item_unpack(seq, ASN1_ITEM_rptr(PBE2PARAM)));
    if (!pbe2) return 0;
    // In PBES2 the count sits one level deeper, in the parameters of the key derivation. With a
    // derivation other than PBKDF2, n stays 0.
    if (pbe2->keyfunc && OBJ_obj2nid(pbe2->keyfunc->algorithm) == NID_id_pbkdf2) {
      auto* kdf = static_cast<PBKDF2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), pbe2->keyfunc->parameter));
      // ASN1_INTEGER_get answers -1 for a number that does not fit a long; Most carries that on to
      // the caller.
      if (kdf) n = ASN1_INTEGER_get(kdf->iter);
      PBKDF2PARAM_free(kdf);
    }
    PBE2PARAM_free(pbe2);
    return n;
  }
  auto* pbe = static_cast<PBEPARAM*>(ASN1_item_unpack(seq, ASN1_ITEM_rptr(PBEPARAM)));
  if (pbe) n = ASN1_INTEGER_get(pbe->iter);
  PBEPARAM_free(pbe);
  return n;
}

// A negative count sticks: Most(1, 2048) is 2048, Most(2048, -1) is -1, and Most(-1, 5000) is
// still -1.
long Most(long a, long b) { return a < 0 || b < 0 ? -1 : std::max(a, b); }

}  // namespace

long PfxIterations(const std::string& der) {
  // d2i moves the pointer it is given, so it gets a copy.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
  if (!p12) {
    ERR_clear_error();
    return 0;
  }
  // Starts at 1, the count a MAC has when the field is absent. So 0 from this function means that
  // the data did not parse.
  long most = 1;
  const ASN1_INTEGER* macIter = nullptr;
  PKCS12_get0_mac(nullptr, nullptr, nullptr, &macIter, p12);
  if (macIter) most = Most(most, ASN1_INTEGER_get(macIter));
  // The outer encryptions' and the shrouded keys' counts are read without the password.
  STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(p12);
  // An encrypted safe shows just its own algorithm; a plain one can be opened to reach the key
  // bags, each of which has an encryption of its own.
  for (int i = 0; safes && i < sk_PKCS7_num(safes); i++) {
    PKCS7* p7 = sk_PKCS7_value(safes, i);
    if (PKCS7_type_is_encrypted(p7)) {
      if (p7->d.encrypted && p7->d.encrypted->enc_data)
        most = Most(most, PbeIterations(p7->d.encrypted->enc_data->algorithm));
      continue;
    }
    if (!PKCS7_type_is_data(p7)) continue;
    STACK_OF(PKCS12_SAFEBAG)* bags = PKCS12_unpack_p7data(p7);
    for (int k = 0; bags && k < sk_PKCS12_SAFEBAG_num(bags); k++) {
      const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, k);
      if (PKCS12_SAFEBAG_get_nid(bag) != NID_pkcs8ShroudedKeyBag) continue;
      const X509_ALGOR* alg = nullptr;
      X509_SIG_get0(PKCS12_SAFEBAG_get0_pkcs8(bag), &alg, nullptr);
      if (alg) most = Most(most, PbeIterations(alg));
    }
    sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
  }
  sk_PKCS7_pop_free(safes, PKCS7_free);
  PKCS12_free(p12);
  // Parsing may leave entries in the thread's OpenSSL error queue, which a later caller could take
  // for its own.
  ERR_clear_error();
  return most;
}

namespace {

// Guards g_trustFile. The getter returns a copy, so no reference outlives the lock.
std::mutex g_trustLock;
std::string g_trustFile;  // empty: the install image's

std::string ModuleFolder() {
  Dl_info info{};
  // The address of an object in this module makes dladdr name this library and not the host
  // program. "/opt/app/lib.so" gives "/opt/app"; without a slash the answer is the current folder.
  static const int anchor = 0;
  if (!dladdr(&anchor, &info) || !info.dli_fname) return ".";
  const std::string self = info.dli_fname;
  const size_t slash = self.rfind('/');
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

X509* X509Of(PCCERT_CONTEXT c) {
  // A decoded copy that no longer depends on the context; the caller frees it, and gets null if
  // the bytes do not parse.
  const unsigned char* p = c->pbCertEncoded;
  return d2i_X509(nullptr, &p, long(c->cbCertEncoded));
}

void AddAll(HCERTSTORE store, STACK_OF(X509)* to) {
  // Each step of the enumeration frees the context passed in, so running on to null leaves none
  // behind. Certificates that do not decode are left out.
  for (PCCERT_CONTEXT c = nullptr; store && (c = CertEnumCertificatesInStore(store, c));)
    if (X509* x = X509Of(c)) sk_X509_push(to, x);
}

}  // namespace

void SetTrustFile(const std::string& path) {
  std::lock_guard<std::mutex> g(g_trustLock);
  g_trustFile = path;
}

std::string TrustFile() {
  std::lock_guard<std::mutex> g(g_trustLock);
  return g_trustFile.empty() ? ModuleFolder() + "/Sim/Certs/ca.pem" : g_trustFile;
}

bool ChainsToTrustedCa(PCCERT_CONTEXT cert, HCERTSTORE extra) {
  if (!cert) return false;
  X509_STORE* trust = X509_STORE_new();
  STACK_OF(X509)* anchors = sk_X509_new_null();
  STACK_OF(X509)* untrusted = sk_X509_new_null();
  // Roots from the ROOT store and the trust file go into trust and can end a chain. Those from
  // extra and the CA store can link the leaf to a root but give no trust themselves.
  HCERTSTORE root = CertOpenSystemStoreA(0, "ROOT");
  AddAll(root, anchors);
  if (root) CertCloseStore(root, 0);
  // The store takes its own reference to each certificate, so anchors is still freed in full
  // below.
  for (int i = 0; trust && i < sk_X509_num(anchors); i++) X509_STORE_add_cert(trust, sk_X509_value(anchors, i));
  const std::string file = TrustFile();
  if (trust && access(file.c_str(), R_OK) == 0) X509_STORE_load_file(trust, file.c_str());
  AddAll(extra, untrusted);
  HCERTSTORE ca = CertOpenSystemStoreA(0, "CA");
  AddAll(ca, untrusted);
  if (ca) CertCloseStore(ca, 0);
  X509* leaf = X509Of(cert);
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  bool ok = trust && leaf && ctx && X509_STORE_CTX_init(ctx, trust, leaf, untrusted) == 1;
  if (ok) {
    // Dates are left out of this test, so an expired certificate can still chain; the searches
    // check validity by a flag of their own. The flag goes in after the init, which sets up the
    // parameters.
    X509_VERIFY_PARAM_set_flags(X509_STORE_CTX_get0_param(ctx), X509_V_FLAG_NO_CHECK_TIME);
    ok = X509_verify_cert(ctx) == 1;
  }
  // The context refers to the leaf, the list and the store, so it goes first. Each of these calls
  // accepts null, which lets a partial setup share this exit.
  X509_STORE_CTX_free(ctx);
  X509_free(leaf);
  sk_X509_pop_free(untrusted, X509_free);
  sk_X509_pop_free(anchors, X509_free);
  X509_STORE_free(trust);
  ERR_clear_error();
  return ok;
}

// Holds the password in clear, so the caller has to wipe the result, as ImportPfx does.
std::wstring WidePassword(const CString& password) {
  const int n = MultiByteToWideChar(CP_THREAD_ACP, 0, password, password.GetLength(), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_THREAD_ACP, 0, password, password.GetLength(), w.data(), n);
  return w;
}

void CCertStore::Close() {
  if (m_store) CertCloseStore(m_store, 0);
  m_store = nullptr;
  m_lastError = 0;
}

int CCertStore::OpenMyStore() {
  // The old store is gone even when the new one cannot be opened.
  Close();
  m_store = CertOpenSystemStoreA(0, "MY");
  if (m_store) return 0;
  m_lastError = GetLastError();
  return 5201;
}

int CCertStore::OpenMemoryStore() {
  Close();
  // The certificates of a memory store vanish with it, so nothing is written to the user's store.
  m_store = CertOpenStore(CERT_STORE_PROV_MEMORY, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, 0, nullptr);
  if (m_store) return 0;
  m_lastError = GetLastError();
  return 5226;
}

int CCertStore::ImportPfx(const CString& path, const CString& password, int flags) {
  Close();
  if (path.IsEmpty()) return 5005;
  // From here on there are secrets in memory. The steps below test rc and do not return, so that
  // every path reaches the two wipes at the end.
  std::wstring wide = WidePassword(password);
  std::string bytes;
  int rc = 0;
  if (!ReadWholeFile(path, bytes)) {
    m_lastError = GetLastError();
    rc = 5401;
  }
  // Points into bytes, which must stay unchanged until the import is done.
  CRYPT_DATA_BLOB blob{DWORD(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
  LPCWSTR pass = wide.c_str();
  if (!rc && !PFXIsPFXBlob(&blob)) {
    m_lastError = GetLastError();
    rc = 5207;
  }
  if (!rc) {
    // Comes before the password check, because that check derives keys with the very count the
    // file states; an enormous one would keep it busy for a long time.
    const long iterations = PfxIterations(bytes);
    if (iterations < 0 || iterations > kMaxPfxIterations) {
      m_lastError = 0;
      rc = 5210;
    }
  }
  if (!rc && !PFXVerifyPassword(&blob, pass, 0)) {
    // An empty and a null password derive different keys, and files without a password exist in
    // both forms. The form that verifies is also the one used for the import.
    if (wide.empty() && PFXVerifyPassword(&blob, nullptr, 0)) {
      pass = nullptr;
    } else {
      m_lastError = GetLastError();
      rc = 5208;
    }
  }
  if (!rc) {
    // Of the caller's flags just CRYPT_USER_PROTECTED gets through; the keys are imported as
    // exportable in any case.
    m_store = PFXImportCertStore(&blob, pass, CRYPT_EXPORTABLE | DWORD(flags & CRYPT_USER_PROTECTED));
    if (!m_store) {
      m_lastError = GetLastError();
      rc = 5208;
    }
  }
  // The size is in bytes, not characters.
  Wipe(wide.data(), wide.size() * sizeof(wchar_t));
  Wipe(bytes.data(), bytes.size());
  return rc;
}

std::vector<CString> SplitDistinguishedName(const CString& text) {
  std::vector<CString> parts;
  if (text.IsEmpty()) return parts;
  CString work = text;
  // A backslash followed by the letter n, and a real line feed, both separate parts like a comma.
  work.Replace("\\n", ",");
  work.Replace("\r", "");
  work.Replace("\n", ",");
  CString current;
  bool have = false;
  // Closes the part collected so far: trims it and removes spaces around "=", so that "CN = A" and
  // "CN=A" compare as equal.
  auto finish = [&]() {
    if (!have) return;
    CString p = current;
    p.Trim();
    while (p.Find(" =") >= 0) p.Replace(" =", "=");
    while (p.Find("= ") >= 0) p.Replace("= ", "=");
    if (!p.IsEmpty()) parts.push_back(p);
    current.Empty();
    have = false;
  };
  int start = 0;
  while (start <= work.GetLength()) {
    int comma = work.Find(',', start);
    // The last piece runs to the end of the text; start then passes the length and the loop stops.
    if (comma < 0) comma = work.GetLength();
    const CString piece = work.Mid(start, comma - start);
    start = comma + 1;
    if (piece.IsEmpty()) continue;
    if (piece.Find('=') >= 0) {
      finish();
      current = piece;
      have = true;
    } else {
      // A piece without "=" belongs to the value before it: "CN = A, B, O=X" gives "CN=A, B" and
      // "O=X".
      current += ",";
      current += piece;
      have = true;
    }
  }
  finish();
  return parts;
}

namespace {

const char* const kKeys[] = {"C=", "O=", "OU=", "CN=", "SN="};

const char* KeyOf(const CString& part) {
  // The key includes its "=", so "OU=X" is not taken for "O=". A part with another key gets null
  // and is ignored by both matchers.
  for (const char* k : kKeys)
    if (std::strncmp(part, k, std::strlen(k)) == 0) return k;
  return nullptr;
}

// value found in part at a position after its first character; an empty
// value is no criterion that anything meets
bool ContainsAfterFirst(const CString& part, const CString& value) {
  if (value.IsEmpty()) return false;
  const int at = part.Find(value, 1);
  return at >= 1;
}

}  // namespace

// Walks the certificate's parts: each one with a known key must stand in the filter. For a
// certificate with C=TW and CN=A, the filter "CN=A" fails on C=TW, while "C=TW,CN=A,O=X" passes.
bool MatchDnExact(const std::vector<CString>& filter, const std::vector<CString>& cert) {
  if (filter.empty() || cert.empty()) return false;
  bool result = false;
  for (const CString& p : cert) {
    const char* key = KeyOf(p);
    if (!key) continue;
    bool found = false;
    if (std::strcmp(key, "SN=") == 0) {
      // The serial number is looked for inside the filter's part, so 0A1B is met by "SN=000A1B".
      CString v = p.Mid(3);
      v.MakeUpper();
      for (const CString& f : filter)
        if (f.Find("SN=") >= 0 && ContainsAfterFirst(f, v)) found = true;
    } else {
      for (const CString& f : filter)
        if (f.Find(key) >= 0 && f == p) found = true;
    }
    if (!found) return false;
    result = true;
  }
  return result;
}

// Walks the filter's parts instead: each one with a known key must occur inside a certificate part
// with that key. "O=Ab,CN=12" matches O=Abc with CN=A123. A filter without any known key matches
// nothing.
bool MatchDnContains(const std::vector<CString>& filter, const std::vector<CString>& cert) {
  if (filter.empty() || cert.empty()) return false;
  bool result = false;
  for (const CString& f : filter) {
    const char* key = KeyOf(f);
    if (!key) continue;
    CString v = f.Mid(int(std::strlen(key)));
    if (std::strcmp(key, "SN=") == 0) v.MakeUpper();
    bool found = false;
    for (const CString& p : cert)
      if (p.Find(key) >= 0 && ContainsAfterFirst(p, v)) found = true;
    if (!found) return false;
    result = true;
  }
  return result;
}

namespace {

// The steps the searches share: the name filter (with the serial number
// when it names one), key usage, validity and the date order of the flags.
class CertSearch {
 public:
  CertSearch(const CString& filter, int flags, int keyUsage)
      : m_filter(filter), m_parts(SplitDistinguishedName(filter)), m_flags(flags), m_keyUsage(keyUsage) {}

  bool Matches(const CCertificate& cert) const {
    if (m_filter.IsEmpty()) return true;
    std::vector<CString> parts = SplitDistinguishedName(cert.GetSubjectDn());
    // Added just when the filter asks for it: the exact match wants every keyed part of the
    // certificate in the filter, so a serial number nobody named would make it fail.
    if (m_filter.Find("SN=") >= 0) parts.push_back("SN=" + cert.GetSerialNumber());
    return (m_flags & kFindContains) ? MatchDnContains(m_parts, parts) : MatchDnExact(m_parts, parts);
  }
  bool UsageFits(const CCertificate& cert) const {
    // All the bits asked for must be set: asking for C0 (hexadecimal) refuses a certificate that
    // has 80 alone. Below 1 there is no check.
    return m_keyUsage < 1 || (int(cert.GetKeyUsage()) & m_keyUsage) == m_keyUsage;
  }
  // 0, or 5011 (expired) / 5012 (not yet valid) when the flags ask for validity now.
  int Timing(PCCERT_CONTEXT c) const {
    if (!(m_flags & kFindValidNow)) return 0;
    const LONG v = CertVerifyTimeValidity(nullptr, c->pCertInfo);
    return v > 0 ? 5011 : v < 0 ? 5012 : 0;
  }
  // Whether c comes before the best so far; it then becomes the best. On
  // equal times the one met first stays.
  bool Better(PCCERT_CONTEXT c) {
    // kFindEarliestFrom goes before kFindLatestTo, and that before kFindEarliestTo. With none of
    // them the start dates are compared and the latest start wins.
    const FILETIME t = (m_flags & kFindEarliestFrom) || !(m_flags & (kFindLatestTo | kFindEarliestTo))
                           ? c->pCertInfo->NotBefore
                           : c->pCertInfo->NotAfter;
    const bool earlier = (m_flags & kFindEarliestFrom) || (!(m_flags & kFindLatestTo) && (m_flags & kFindEarliestTo));
    const LONG cmp = m_haveBest ? CompareFileTime(&t, &m_best) : 0;
    const bool better = !m_haveBest || (earlier ? cmp < 0 : cmp > 0);
    if (better) {
      m_best = t;
      m_haveBest = true;
    }
    return better;
  }
  bool KeepOne() const { return (m_flags & 3) == kFindKeepBest; }

 private:
  CString m_filter;
  std::vector<CString> m_parts;
  int m_flags;
  int m_keyUsage;
  bool m_haveBest = false;
  FILETIME m_best{};
};

// The key provider property of c, read as size then data; null with the system error.
KeyProvInfoPtr ReadKeyProvInfo(PCCERT_CONTEXT c, DWORD& error) {
  DWORD size = 0;
  // A size below that of the structure is refused, since its fields are read afterwards.
  if (!c || !CertGetCertificateContextProperty(c, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size) ||
      size < sizeof(CRYPT_KEY_PROV_INFO)) {
    error = c ? GetLastError() : DWORD(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // One block holds the structure and the strings its pointers lead to, so the strings live as
  // long as this pointer does.
  KeyProvInfoPtr info(static_cast<CRYPT_KEY_PROV_INFO*>(::operator new(size)));
  if (!CertGetCertificateContextProperty(c, CERT_KEY_PROV_INFO_PROP_ID, info.get(), &size)) {
    error = GetLastError();
    return nullptr;
  }
  error = 0;
  return info;
}

}  // namespace

int CCertStore::FindCertificates(CCertList& out, const CString& filter, int flags, int keyUsage) {
  return Find(out, filter, flags, keyUsage, Kind::WithKey);
}

int CCertStore::FindEndEntityCertificates(CCertList& out, const CString& filter, int flags, int keyUsage) {
  return Find(out, filter, flags, keyUsage, Kind::EndEntity);
}

int CCertStore::Find(CCertList& out, const CString& filter, int flags, int keyUsage, Kind kind) {
  if (!m_store) return 5010;
  CertSearch search(filter, flags, keyUsage);
  // Keeps the latest reason for refusing a certificate whose name matched. If one fails on usage
  // (5017) and a later one has expired (5011), and none is accepted, the answer is 5011. 5010
  // means that nothing got as far as these checks.
  int code = 0;
  // The next step frees c, so whatever is to outlast this round needs a reference of its own. That
  // also makes continue harmless here.
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(m_store, c));) {
    CCertificate cert(c);
    if (kind == Kind::EndEntity && cert.IsCaCertificate()) continue;
    if (!search.Matches(cert)) continue;
    if (!search.UsageFits(cert)) {
      code = 5017;
      continue;
    }
    if (kind == Kind::WithKey) {
      DWORD error = 0;
      const KeyProvInfoPtr info = ReadKeyProvInfo(c, error);
      if (!info) {
        m_lastError = error;
        code = 5206;
        continue;
      }
      CStringW provider(info->pwszProvName ? info->pwszProvName : L"");
      // The provider's name has to begin with "Microsoft"; finding it further on is not enough.
      if (CString(provider).Find("Microsoft") != 0) {
        code = 5205;
        continue;
      }
    }
    if (const int timing = search.Timing(c)) {
      code = timing;
      continue;
    }
    const bool better = search.Better(c);
    if (search.KeepOne()) {
      // The list holds the best so far, and a better one replaces it.
      if (better) {
        out.Clear();
        out.Add(c);
        code = 0;
      }
    } else {
      out.Add(c);
      code = 0;
    }
  }
  // Entries already in out count as a success too, so callers should pass an empty list.
  if (!out.empty()) {
    m_lastError = 0;
    return 0;
  }
  return code ? code : 5010;
}

int CCertStore::DeleteCertificate(const CString& filter, int flags, int keyUsage) {
  if (!m_store) return 5010;
  CertSearch search(filter, flags, keyUsage);
  // Deletes one certificate, the best by the date order, even if several match. It is removed
  // after the loop, as the enumeration still needs its current context to go on.
  CCertList best;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(m_store, c));) {
    CCertificate cert(c);
    if (!search.Matches(cert) || !search.UsageFits(cert) || search.Timing(c)) continue;
    if (search.Better(c)) {
      best.Clear();
      best.Add(c);
    }
  }
  if (best.empty()) return 5010;
  PCCERT_CONTEXT own = nullptr;
  // A nonzero result means not found. The delete needs the context as the open store holds it, so
  // the certificate is looked up again by its bytes.
  if (FindEncoded(own, best[0])) return 5010;
  // The delete frees the context, also when it fails.
  if (!CertDeleteCertificateFromStore(own)) {
    m_lastError = GetLastError();
    return 5010;
  }
  return 0;
}

int CCertStore::FindEncoded(PCCERT_CONTEXT& found, PCCERT_CONTEXT cert) {
  found = nullptr;
  if (!m_store || !cert) return 5010;
  for (PCCERT_CONTEXT c = nullptr; (c = CertEnumCertificatesInStore(m_store, c));) {
    // Lengths are compared first, which keeps memcmp within both encodings.
    if (c->cbCertEncoded == cert->cbCertEncoded &&
        std::memcmp(c->pbCertEncoded, cert->pbCertEncoded, cert->cbCertEncoded) == 0) {
      // Leaving the enumeration here passes the reference to the caller, who must free it or hand
      // it to the delete.
      found = c;
      return 0;
    }
  }
  return 5010;
}

// m_lastError becomes 0 on success, the system error on failure, and ERROR_INVALID_PARAMETER for a
// null certificate.
KeyProvInfoPtr CCertStore::GetKeyProvInfo(PCCERT_CONTEXT cert) { return ReadKeyProvInfo(cert, m_lastError); }

}  // namespace certkeep
