// Certificate contexts, stores, names and PFX import on OpenSSL.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "CryptDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/AtomicFile.h"
#include "zwin/FileTime.h"
#include "zwin/Folders.h"
#include "zwin/Utf8.h"

namespace zwin::crypt {

// Takes over one reference to key; the copies of the KeyRef share it and the last one frees it. A
// caller that goes on to free its own pointer must raise the count first.
KeyRef WrapKey(EVP_PKEY* key) { return KeyRef(key, [](EVP_PKEY* k) { EVP_PKEY_free(k); }); }

// Empties OpenSSL's error queue as well, so old entries do not show up in a later, unrelated call.
void Fail(DWORD code) {
  ERR_clear_error();
  SetLastError(code);
}

// Treats each wchar_t as a whole code point and gives an empty string for null. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string WideToUtf8(LPCWSTR text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) {
    const uint32_t c = uint32_t(*text);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The usual two-call pattern: a null out only reports the size, a short buffer reports it with
// ERROR_MORE_DATA, and otherwise the bytes are copied. In each of these cases *pcb ends up as the
// full size.
BOOL CopyOut(const void* data, DWORD size, void* out, DWORD* pcb) {
  if (!pcb) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!out) {
    *pcb = size;
    return TRUE;
  }
  if (*pcb < size) {
    *pcb = size;
    SetLastError(ERROR_MORE_DATA);
    return FALSE;
  }
  if (size) std::memcpy(out, data, size);
  *pcb = size;
  return TRUE;
}

namespace {

// Certificate times are UTC, hence timegm and not mktime. A missing or unreadable time gives a
// zero FILETIME.
FILETIME ToFileTime(const ASN1_TIME* t) {
  struct tm tm {};
  if (!t || !ASN1_TIME_to_tm(t, &tm)) return FILETIME{};
  timespec ts{timegm(&tm), 0};
  return UnixToFileTime(ts);
}

std::vector<BYTE> NameDer(const X509_NAME* name) {
  // With p null, i2d_X509_NAME allocates the buffer itself, and OPENSSL_free must release it.
  unsigned char* p = nullptr;
  const int n = i2d_X509_NAME(name, &p);
  std::vector<BYTE> out;
  if (n > 0) out.assign(p, p + n);
  OPENSSL_free(p);
  return out;
}

std::string Oid(const ASN1_OBJECT* o) {
  char buf[128];
  // The final 1 asks for the dotted number and never the short name.
  return OBJ_obj2txt(buf, sizeof buf, o, 1) > 0 ? std::string(buf) : std::string();
}

}  // namespace

CertObj* NewCert(const BYTE* der, DWORD size) {
  const unsigned char* p = der;
  X509* x = der && size ? d2i_X509(nullptr, &p, long(size)) : nullptr;
  // p has to stop exactly at the end of the input, so a certificate followed by extra bytes is
  // refused.
  if (!x || p != der + size) {
    X509_free(x);
    Fail(DWORD(CRYPT_E_ASN1_BADTAG));
    return nullptr;
  }
  auto* c = new CertObj;
  c->x509 = x;
  c->der.assign(der, der + size);
  const ASN1_INTEGER* serial = X509_get0_serialNumber(x);
  c->serialLe.assign(serial->data, serial->data + serial->length);
  // ASN.1 holds the serial number high byte first, CryptoAPI low byte first: 01 02 03 becomes 03
  // 02 01.
  std::reverse(c->serialLe.begin(), c->serialLe.end());
  c->issuer = NameDer(X509_get_issuer_name(x));
  c->subject = NameDer(X509_get_subject_name(x));
  c->sigAlgOid = Oid(X509_get0_tbs_sigalg(x)->algorithm);
  X509_PUBKEY* pub = X509_get_X509_PUBKEY(x);
  ASN1_OBJECT* keyAlg = nullptr;
  const unsigned char* keyBytes = nullptr;
  int keyLen = 0;
  // If the key cannot be taken apart, both key fields stay empty and the certificate is still
  // created.
  if (X509_PUBKEY_get0_param(&keyAlg, &keyBytes, &keyLen, nullptr, pub)) {
    c->keyAlgOid = Oid(keyAlg);
    c->publicKey.assign(keyBytes, keyBytes + keyLen);
  }
  c->info.dwVersion = DWORD(X509_get_version(x));
  // The blobs and strings in info point into c's own members, so those are filled first and must
  // not be resized or reassigned while c lives.
  c->info.SerialNumber = {DWORD(c->serialLe.size()), c->serialLe.data()};
  c->info.SignatureAlgorithm.pszObjId = c->sigAlgOid.data();
  c->info.Issuer = {DWORD(c->issuer.size()), c->issuer.data()};
  c->info.Subject = {DWORD(c->subject.size()), c->subject.data()};
  c->info.NotBefore = ToFileTime(X509_get0_notBefore(x));
  c->info.NotAfter = ToFileTime(X509_get0_notAfter(x));
  c->info.SubjectPublicKeyInfo.Algorithm.pszObjId = c->keyAlgOid.data();
  c->info.SubjectPublicKeyInfo.PublicKey = {DWORD(c->publicKey.size()), c->publicKey.data(), 0};
  c->ctx.dwCertEncodingType = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
  c->ctx.pbCertEncoded = c->der.data();
  c->ctx.cbCertEncoded = DWORD(c->der.size());
  c->ctx.pCertInfo = &c->info;
  return c;
}

// Accepts null. The last reference frees the X509 and the object, along with its share of the
// private key.
void Release(CertObj* c) {
  if (c && --c->refs == 0) {
    X509_free(c->x509);
    delete c;
  }
}

// Drops only the store's own references; a certificate that a caller still holds outlives the
// store.
StoreData::~StoreData() {
  for (CertObj* c : certs) Release(c);
}

}  // namespace zwin::crypt

using namespace zwin::crypt;

namespace {

// A store handle: the handle owns one reference to the store's data.
struct StoreHandle {
  uint32_t magic = 0x53544F52;  // "STOR"
  std::shared_ptr<StoreData> data;
};

// Gives null for a null handle or a wrong tag, which the callers report as a failed call.
StoreHandle* Handle(HCERTSTORE h) {
  auto* s = static_cast<StoreHandle*>(h);
  return s && s->magic == 0x53544F52 ? s : nullptr;
}

std::string Hex(const std::vector<BYTE>& b) {
  static const char d[] = "0123456789abcdef";
  std::string s;
  for (BYTE x : b) {
    s += d[x >> 4];
    s += d[x & 15];
  }
  return s;
}

// SHA-1 digests are 20 bytes. Hashing the full DER gives both the file name in a store folder and
// the hash property, so the two must keep using the same input.
std::vector<BYTE> Sha1(const std::vector<BYTE>& data) {
  std::vector<BYTE> out(20);
  unsigned int n = 0;
  EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_sha1(), nullptr);
  return out;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The folder of a system store: known names only, so a name is never a path.
std::string SystemStoreFolder(const std::string& name) {
  // Store names are case-blind: "my" and "MY" lead to the same folder.
  std::string upper = name;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (upper != "MY" && upper != "CA" && upper != "ROOT") return std::string();
  return zwin::UserConfigDir() + "/Certificates/" + upper;
}

// Returns null when the file is missing or holds no readable key; LoadFolder then keeps the
// certificate without one.
KeyRef ReadKeyFile(const std::string& path) {
  std::string pem;
  if (!ReadFile(path, pem)) return nullptr;
  // The BIO reads straight from pem, so pem is wiped only after the BIO is gone.
  BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
  EVP_PKEY* k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  OPENSSL_cleanse(pem.data(), pem.size());
  return k ? WrapKey(k) : nullptr;
}

void LoadFolder(StoreData& s) {
  DIR* d = opendir(s.folder.c_str());
  // A folder that cannot be opened simply leaves the store empty.
  if (!d) return;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    // A file named just ".cer" is passed over because no base name would remain.
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".cer") == 0) names.push_back(n.substr(0, n.size() - 4));
  }
  closedir(d);
  // readdir promises no order; sorting keeps the enumeration the same from one opening to the
  // next.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    std::string der;
    if (!ReadFile(s.folder + "/" + n + ".cer", der)) continue;
    CertObj* c = NewCert(reinterpret_cast<const BYTE*>(der.data()), DWORD(der.size()));
    // One unreadable certificate is skipped and the rest still load.
    if (!c) continue;
    c->key = ReadKeyFile(s.folder + "/" + n + ".key");
    s.certs.push_back(c);
  }
}

void Adopt(const std::shared_ptr<StoreData>& s) {
  // Run this once the list is filled. The link back is weak, since certificates and store would
  // otherwise keep each other alive.
  for (CertObj* c : s->certs) c->store = s;
}

bool SaveToFolder(const StoreData& s, const CertObj& c) {
  // A store without a folder lives in memory only, so there is nothing to write and that counts as
  // success.
  if (s.folder.empty()) return true;
  if (!zwin::MakeDirs(s.folder, 0700)) return false;
  // The name follows from the content, so saving the same certificate again replaces its files
  // instead of adding new ones.
  const std::string base = s.folder + "/" + Hex(Sha1(c.der));
  if (zwin::WriteFileBeside(base + ".cer", std::string_view(reinterpret_cast<const char*>(c.der.data()), c.der.size()),
                            0600, true) != 0)
    return false;
  if (!c.key) return true;
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, c.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  char* p = nullptr;
  const long n = BIO_get_mem_data(bio, &p);
  const int rc = zwin::WriteFileBeside(base + ".key", std::string_view(p, size_t(n)), 0600, true);
  // p points into the BIO's own memory, so the key text is written out and wiped before the BIO is
  // freed.
  OPENSSL_cleanse(p, size_t(n));
  BIO_free(bio);
  return rc == 0;
}

HCERTSTORE NewHandle(std::shared_ptr<StoreData> data) {
  auto* h = new StoreHandle;
  h->data = std::move(data);
  return h;
}

// The name as X.500 text, CryptoAPI's keys.
const char* KeyOf(int nid) {
  // Null for an attribute without a CryptoAPI key; NameText then writes "OID." and the dotted
  // number.
  switch (nid) {
    case NID_commonName: return "CN";
    case NID_localityName: return "L";
    case NID_organizationName: return "O";
    case NID_organizationalUnitName: return "OU";
    case NID_pkcs9_emailAddress: return "E";
    case NID_countryName: return "C";
    case NID_stateOrProvinceName: return "S";
    case NID_streetAddress: return "STREET";
    case NID_title: return "T";
    case NID_givenName: return "G";
    case NID_initials: return "I";
    case NID_surname: return "SN";
    case NID_domainComponent: return "DC";
    case NID_serialNumber: return "SERIALNUMBER";
    default: return nullptr;
  }
}

std::string EntryValue(const X509_NAME_ENTRY* e) {
  unsigned char* utf8 = nullptr;
  // Names may use several ASN.1 string types, so they all pass through UTF-8 first. A value that
  // cannot be converted comes back empty.
  const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(e));
  std::string v = n > 0 ? std::string(reinterpret_cast<char*>(utf8), size_t(n)) : std::string();
  OPENSSL_free(utf8);
  return zwin::FromUtf8(v);
}

std::string NameText(const X509_NAME* name, DWORD strType) {
  const int count = X509_NAME_entry_count(name);
  const bool reverse = strType & CERT_NAME_STR_REVERSE_FLAG;
  const char* sep = (strType & CERT_NAME_STR_CRLF_FLAG) ? "\r\n" : (strType & CERT_NAME_STR_SEMICOLON_FLAG) ? "; " : ", ";
  // The low 16 bits select the form and the higher bits are flags. Any form other than X.500 or
  // OID prints the bare values.
  const DWORD kind = strType & 0xFFFF;
  std::string out;
  int lastSet = -1;
  for (int k = 0; k < count; k++) {
    const int i = reverse ? count - 1 - k : k;
    const X509_NAME_ENTRY* e = X509_NAME_get_entry(name, i);
    const int set = X509_NAME_ENTRY_set(e);
    // Entries with the same set number belong to one multi-valued part of the name and are joined
    // with a plus, as in "CN=a + OU=b, O=c".
    if (k) out += set == lastSet ? " + " : sep;
    lastSet = set;
    const ASN1_OBJECT* o = X509_NAME_ENTRY_get_object(e);
    if (kind == CERT_X500_NAME_STR) {
      const char* key = KeyOf(OBJ_obj2nid(o));
      out += key ? std::string(key) : "OID." + Oid(o);
      out += '=';
    } else if (kind == CERT_OID_NAME_STR) {
      out += Oid(o) + "=";
    }
    out += EntryValue(e);
  }
  return out;
}

// Counts include the terminator. For "hello", no buffer returns 6, and a buffer of 4 receives
// "hel" and returns 4.
DWORD PutText(const std::string& text, LPSTR psz, DWORD csz) {
  const DWORD need = DWORD(text.size() + 1);
  if (!psz || !csz) return need;
  const DWORD n = std::min<DWORD>(csz - 1, DWORD(text.size()));
  std::memcpy(psz, text.data(), n);
  psz[n] = 0;
  return n + 1;
}

// Compares byte by byte. An empty needle matches any non-empty text.
bool ContainsNoCase(const std::string& hay, const std::string& needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != hay.end();
}

CertObj* Dup(CertObj* c) {
  ++c->refs;
  return c;
}

}  // namespace

extern "C" {

HCERTSTORE CertOpenStore(LPCSTR lpszStoreProvider, DWORD, HCRYPTPROV_LEGACY, DWORD dwFlags, const void* pvPara) {
  auto data = std::make_shared<StoreData>();
  // The provider constants are small integers cast to pointers, so they are compared as pointers
  // and must not be read as strings.
  if (lpszStoreProvider == CERT_STORE_PROV_MEMORY) return NewHandle(std::move(data));
  if (lpszStoreProvider == CERT_STORE_PROV_SYSTEM_A) {
    const char* name = static_cast<const char*>(pvPara);
    data->folder = SystemStoreFolder(name ? name : "");
    if (data->folder.empty()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    struct stat st {};
    if (stat(data->folder.c_str(), &st) != 0) {
      // A missing folder is an error only with this flag. Otherwise the store opens empty and
      // SaveToFolder creates the folder on the first add.
      if (dwFlags & CERT_STORE_OPEN_EXISTING_FLAG) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
      }
    } else if (const char* why = zwin::PrivacyFault(st)) {
      (void)why;
      // PrivacyFault reported something about the existing folder, so the store is refused before
      // any certificate or key is read from it.
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    data->readOnly = dwFlags & CERT_STORE_READONLY_FLAG;
    LoadFolder(*data);
    // Adopt needs the shared_ptr, which is why LoadFolder leaves the store links unset.
    Adopt(data);
    return NewHandle(std::move(data));
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HCERTSTORE CertOpenSystemStoreA(HCRYPTPROV_LEGACY hProv, LPCSTR szSubsystemProtocol) {
  return CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, hProv, CERT_SYSTEM_STORE_CURRENT_USER, szSubsystemProtocol);
}

BOOL CertCloseStore(HCERTSTORE hCertStore, DWORD) {
  StoreHandle* h = Handle(hCertStore);
  // Closing a null handle counts as success, any other unrecognised handle as failure.
  if (!h) return hCertStore == nullptr;
  h->magic = 0;
  // Gives up the handle's share of the data. Certificates still held by callers stay valid, but
  // their link to the store may then be empty.
  delete h;
  return TRUE;
}

PCCERT_CONTEXT CertCreateCertificateContext(DWORD, const BYTE* pbCertEncoded, DWORD cbCertEncoded) {
  CertObj* c = NewCert(pbCertEncoded, cbCertEncoded);
  // The context sits inside the CertObj, and Obj finds the way back from it. The caller releases
  // it through CertFreeCertificateContext.
  return c ? &c->ctx : nullptr;
}

PCCERT_CONTEXT CertDuplicateCertificateContext(PCCERT_CONTEXT p) {
  if (p) ++Obj(p)->refs;
  return p;
}

BOOL CertFreeCertificateContext(PCCERT_CONTEXT p) {
  Release(p ? Obj(p) : nullptr);
  return TRUE;
}

// Each call consumes the reference to pPrev, on failure too, and returns a context with a
// reference of its own. A caller can therefore loop by passing the last result back in until null
// arrives with CRYPT_E_NOT_FOUND; one who leaves the loop early must free the context in hand.
PCCERT_CONTEXT CertFindCertificateInStore(HCERTSTORE hCertStore, DWORD, DWORD, DWORD dwFindType,
                                          const void* pvFindPara, PCCERT_CONTEXT pPrev) {
  StoreHandle* h = Handle(hCertStore);
  CertObj* prev = pPrev ? Obj(pPrev) : nullptr;
  if (!h) {
    Release(prev);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string needle;
  if (dwFindType == CERT_FIND_SUBJECT_STR_A || dwFindType == CERT_FIND_ISSUER_STR_A)
    needle = pvFindPara ? static_cast<const char*>(pvFindPara) : "";
  else if (dwFindType == CERT_FIND_SUBJECT_STR_W)
    needle = zwin::FromUtf8(WideToUtf8(static_cast<LPCWSTR>(pvFindPara)));
  else if (dwFindType != CERT_FIND_ANY && dwFindType != CERT_FIND_EXISTING) {
    Release(prev);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  CertObj* found = nullptr;
  {
    std::lock_guard<std::mutex> g(h->data->lock);
    auto& certs = h->data->certs;
    size_t i = 0;
    if (prev) {
      auto it = std::find(certs.begin(), certs.end(), prev);
      // Resumes after prev, so index 2 continues at 3. If prev has left the store the search ends,
      // since restarting could return the same certificates again.
      i = it == certs.end() ? certs.size() : size_t(it - certs.begin()) + 1;
    }
    for (; i < certs.size() && !found; i++) {
      CertObj* c = certs[i];
      // Stays true for CERT_FIND_ANY, which none of the branches below handles.
      bool match = true;
      if (dwFindType == CERT_FIND_SUBJECT_STR_A || dwFindType == CERT_FIND_SUBJECT_STR_W)
        match = ContainsNoCase(NameText(X509_get_subject_name(c->x509), CERT_X500_NAME_STR), needle);
      else if (dwFindType == CERT_FIND_ISSUER_STR_A)
        match = ContainsNoCase(NameText(X509_get_issuer_name(c->x509), CERT_X500_NAME_STR), needle);
      else if (dwFindType == CERT_FIND_EXISTING)
        match = pvFindPara && Obj(static_cast<PCCERT_CONTEXT>(pvFindPara))->der == c->der;
      // The reference is taken while the lock is held, so the certificate cannot be removed and
      // freed before the caller has it.
      if (match) found = Dup(c);
    }
  }
  // Kept until now because the search above still compares against this pointer.
  Release(prev);
  if (!found) {
    SetLastError(DWORD(CRYPT_E_NOT_FOUND));
    return nullptr;
  }
  return &found->ctx;
}

PCCERT_CONTEXT CertEnumCertificatesInStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pPrev) {
  return CertFindCertificateInStore(hCertStore, 0, 0, CERT_FIND_ANY, nullptr, pPrev);
}

BOOL CertAddCertificateContextToStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pCertContext, DWORD dwAddDisposition,
                                      PCCERT_CONTEXT* ppStoreContext) {
  // Cleared first, so every failure below leaves the caller with null.
  if (ppStoreContext) *ppStoreContext = nullptr;
  StoreHandle* h = Handle(hCertStore);
  if (!h || !pCertContext) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (h->data->readOnly) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  CertObj* src = Obj(pCertContext);
  std::lock_guard<std::mutex> g(h->data->lock);
  auto& certs = h->data->certs;
  // Two certificates count as the same only when their whole DER is equal.
  auto same = std::find_if(certs.begin(), certs.end(), [&](CertObj* c) { return c->der == src->der; });
  if (same != certs.end()) {
    if (dwAddDisposition == CERT_STORE_ADD_NEW) {
      SetLastError(DWORD(CRYPT_E_EXISTS));
      return FALSE;
    }
    if (dwAddDisposition == CERT_STORE_ADD_USE_EXISTING) {
      // An existing entry without a key takes over the one that comes with the new context.
      if (!(*same)->key && src->key) (*same)->key = src->key;
      if (ppStoreContext) *ppStoreContext = &Dup(*same)->ctx;
      return TRUE;
    }
  }
  // The store gets an object of its own, so the caller's context keeps its own store link and
  // lifetime. The private key is shared between the two.
  CertObj* copy = NewCert(src->der.data(), DWORD(src->der.size()));
  if (!copy) return FALSE;
  copy->key = src->key;
  // Saved before the list changes, so a failed write leaves the store in memory as it was.
  if (!SaveToFolder(*h->data, *copy)) {
    Release(copy);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Replacing keeps the position in the list. Any other disposition that gets this far appends,
  // even when an equal certificate is already there.
  if (same != certs.end() && dwAddDisposition == CERT_STORE_ADD_REPLACE_EXISTING) {
    Release(*same);
    *same = copy;
  } else {
    certs.push_back(copy);
  }
  copy->store = h->data;
  // The list owns one reference and the caller gets a second one.
  if (ppStoreContext) *ppStoreContext = &Dup(copy)->ctx;
  return TRUE;
}

BOOL CertAddEncodedCertificateToStore(HCERTSTORE hCertStore, DWORD, const BYTE* pbCertEncoded, DWORD cbCertEncoded,
                                      DWORD dwAddDisposition, PCCERT_CONTEXT* ppCertContext) {
  if (ppCertContext) *ppCertContext = nullptr;
  CertObj* c = NewCert(pbCertEncoded, cbCertEncoded);
  if (!c) return FALSE;
  const BOOL ok = CertAddCertificateContextToStore(hCertStore, &c->ctx, dwAddDisposition, ppCertContext);
  // The store made its own copy, so this temporary object goes whether or not the add succeeded.
  Release(c);
  return ok;
}

// Uses up the caller's reference whenever a context is given, even if the deletion is refused; the
// caller must not free the context again.
BOOL CertDeleteCertificateFromStore(PCCERT_CONTEXT pCertContext) {
  if (!pCertContext) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CertObj* c = Obj(pCertContext);
  // Holds the store alive while its mutex is in use. It is null if the store is gone or the
  // certificate never belonged to one, and the call then just frees the context and returns TRUE.
  std::shared_ptr<StoreData> s = c->store.lock();
  BOOL ok = TRUE;
  if (s) {
    std::lock_guard<std::mutex> g(s->lock);
    if (s->readOnly) {
      SetLastError(ERROR_ACCESS_DENIED);
      ok = FALSE;
    } else {
      // Matched by content, so a context that is not the very object in the list still finds its
      // entry.
      auto it = std::find_if(s->certs.begin(), s->certs.end(), [&](CertObj* x) { return x->der == c->der; });
      if (it != s->certs.end()) {
        if (!s->folder.empty()) {
          // The file names are worked out before Release, which may free the entry they come from.
          const std::string base = s->folder + "/" + Hex(Sha1((*it)->der));
          unlink((base + ".cer").c_str());
          unlink((base + ".key").c_str());
        }
        Release(*it);
        s->certs.erase(it);
      }
    }
  }
  // Released last, because the search above compares with c->der.
  Release(c);
  return ok;
}

BOOL CertGetCertificateContextProperty(PCCERT_CONTEXT pCertContext, DWORD dwPropId, void* pvData, DWORD* pcbData) {
  if (!pCertContext) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CertObj* c = Obj(pCertContext);
  if (dwPropId == CERT_SHA1_HASH_PROP_ID) {
    const std::vector<BYTE> h = Sha1(c->der);
    return CopyOut(h.data(), DWORD(h.size()), pvData, pcbData);
  }
  // Without a private key this property does not exist, and the call falls through to
  // CRYPT_E_NOT_FOUND.
  if (dwPropId == CERT_KEY_PROV_INFO_PROP_ID && c->key) {
    // One record with its texts after it.
    static const wchar_t kProv[] = L"Microsoft Enhanced Cryptographic Provider v1.0";
    const std::string hex = Hex(Sha1(c->der));
    const std::wstring container = L"zeph-" + std::wstring(hex.begin(), hex.end());
    // One block holds the record, the container name and the provider name, both with terminators.
    // sizeof kProv already counts its own, hence the + 1 on the container alone.
    const DWORD size =
        DWORD(sizeof(CRYPT_KEY_PROV_INFO) + (container.size() + 1) * sizeof(wchar_t) + sizeof kProv);
    if (!pcbData) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (!pvData || *pcbData < size) {
      const bool sizeOnly = !pvData;
      *pcbData = size;
      if (!sizeOnly) SetLastError(ERROR_MORE_DATA);
      // Asking for the size alone succeeds, while a buffer that is too small fails but still
      // learns the size.
      return sizeOnly;
    }
    auto* info = static_cast<CRYPT_KEY_PROV_INFO*>(pvData);
    std::memset(info, 0, sizeof *info);
    auto* text = reinterpret_cast<wchar_t*>(info + 1);
    std::memcpy(text, container.c_str(), (container.size() + 1) * sizeof(wchar_t));
    // This pointer leads into the caller's own buffer, so the texts live as long as it does; a
    // byte copy of the block would still point to the first one.
    info->pwszContainerName = text;
    text += container.size() + 1;
    std::memcpy(text, kProv, sizeof kProv);
    info->pwszProvName = text;
    info->dwProvType = 1;  // PROV_RSA_FULL
    info->dwKeySpec = AT_KEYEXCHANGE;
    *pcbData = size;
    return TRUE;
  }
  SetLastError(DWORD(CRYPT_E_NOT_FOUND));
  return FALSE;
}

DWORD CertNameToStrA(DWORD, PCERT_NAME_BLOB pName, DWORD dwStrType, LPSTR psz, DWORD csz) {
  std::string text;
  // A missing or undecodable name gives empty text, so the result is 1, for the terminator alone.
  if (pName && pName->pbData) {
    const unsigned char* p = pName->pbData;
    if (X509_NAME* name = d2i_X509_NAME(nullptr, &p, long(pName->cbData))) {
      text = NameText(name, dwStrType);
      X509_NAME_free(name);
    }
  }
  return PutText(text, psz, csz);
}

DWORD CertGetNameStringA(PCCERT_CONTEXT pCertContext, DWORD dwType, DWORD dwFlags, void* pvTypePara,
                         LPSTR pszNameString, DWORD cchNameString) {
  std::string text;
  if (pCertContext) {
    CertObj* c = Obj(pCertContext);
    const X509_NAME* name = (dwFlags & CERT_NAME_ISSUER_FLAG) ? X509_get_issuer_name(c->x509) : X509_get_subject_name(c->x509);
    auto first = [&](int nid) {
      // Starting from -1 searches the name from its first entry.
      const int i = X509_NAME_get_index_by_NID(name, nid, -1);
      return i < 0 ? std::string() : EntryValue(X509_NAME_get_entry(name, i));
    };
    if (dwType == CERT_NAME_ATTR_TYPE) {
      // The 1 accepts only dotted numbers; a name such as "CN" gives null and the text stays
      // empty.
      const ASN1_OBJECT* o = pvTypePara ? OBJ_txt2obj(static_cast<const char*>(pvTypePara), 1) : nullptr;
      if (o) {
        const int i = X509_NAME_get_index_by_OBJ(name, o, -1);
        if (i >= 0) text = EntryValue(X509_NAME_get_entry(name, i));
        ASN1_OBJECT_free(const_cast<ASN1_OBJECT*>(o));
      }
    } else if (dwType == CERT_NAME_RDN_TYPE) {
      // For this type pvTypePara points to the string form and flags; without it the X.500 form is
      // used.
      text = NameText(name, pvTypePara ? *static_cast<DWORD*>(pvTypePara) : CERT_X500_NAME_STR);
    } else if (dwType == CERT_NAME_EMAIL_TYPE) {
      text = first(NID_pkcs9_emailAddress);
    } else {
      // Takes the first of these that has a value, so a certificate without a common name shows
      // its organizational unit, then its organization, then its e-mail address.
      for (int nid : {NID_commonName, NID_organizationalUnitName, NID_organizationName, NID_pkcs9_emailAddress})
        if (text.empty()) text = first(nid);
    }
  }
  return PutText(text, pszNameString, cchNameString);
}

LONG CertVerifyTimeValidity(LPFILETIME pTimeToVerify, PCERT_INFO pCertInfo) {
  FILETIME now;
  if (pTimeToVerify) {
    now = *pTimeToVerify;
  } else {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    now = zwin::UnixToFileTime(ts);
  }
  const uint64_t t = zwin::ToUint64(now);
  // Returns -1 before the period, 1 after it and 0 inside; both end points count as valid.
  if (t < zwin::ToUint64(pCertInfo->NotBefore)) return -1;
  if (t > zwin::ToUint64(pCertInfo->NotAfter)) return 1;
  return 0;
}

BOOL CertGetIntendedKeyUsage(DWORD, PCERT_INFO pCertInfo, BYTE* pbKeyUsage, DWORD cbKeyUsage) {
  if (!pCertInfo || !pbKeyUsage || !cbKeyUsage) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::memset(pbKeyUsage, 0, cbKeyUsage);
  // Finds the certificate that contains this CERT_INFO, so pCertInfo must come from a context
  // created here and not be a copy.
  CertObj* c = ObjOfInfo(pCertInfo);
  const uint32_t flags = X509_get_extension_flags(c->x509);
  // A last error of 0 along with FALSE means that the certificate has no key usage extension, as
  // opposed to a bad argument.
  SetLastError(0);
  if (!(flags & EXFLAG_KUSAGE)) return FALSE;
  const uint32_t ku = X509_get_key_usage(c->x509);
  // The low byte goes first: digital signature, 0x80, lands in byte 0, and decipher only, 0x8000,
  // becomes 0x80 in byte 1. Bytes beyond the second stay zero.
  pbKeyUsage[0] = BYTE(ku & 0xFF);
  if (cbKeyUsage > 1) pbKeyUsage[1] = BYTE((ku >> 8) & 0xFF);
  return TRUE;
}

BOOL PFXIsPFXBlob(CRYPT_DATA_BLOB* pPFX) {
  if (!pPFX || !pPFX->pbData) return FALSE;
  const unsigned char* p = pPFX->pbData;
  // Checks only that the blob parses; no password is needed for that.
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(pPFX->cbData));
  const BOOL ok = p12 != nullptr;
  PKCS12_free(p12);
  ERR_clear_error();
  return ok;
}

BOOL PFXVerifyPassword(CRYPT_DATA_BLOB* pPFX, LPCWSTR szPassword, DWORD) {
  if (!pPFX || !pPFX->pbData) return FALSE;
  const unsigned char* p = pPFX->pbData;
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(pPFX->cbData));
  if (!p12) {
    ERR_clear_error();
    return FALSE;
  }
  std::string pass = WideToUtf8(szPassword);
  BOOL ok = PKCS12_verify_mac(p12, szPassword ? pass.c_str() : nullptr, -1);
  // PKCS#12 derives different keys from a null and an empty password, so when the password is
  // empty the other form is tried as well.
  if (!ok && pass.empty()) ok = PKCS12_verify_mac(p12, szPassword ? nullptr : "", -1);
  OPENSSL_cleanse(pass.data(), pass.size());
  PKCS12_free(p12);
  ERR_clear_error();
  return ok;
}

HCERTSTORE PFXImportCertStore(CRYPT_DATA_BLOB* pPFX, LPCWSTR szPassword, DWORD) {
  if (!pPFX || !pPFX->pbData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const unsigned char* p = pPFX->pbData;
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(pPFX->cbData));
  if (!p12) {
    Fail(DWORD(CRYPT_E_ASN1_BADTAG));
    return nullptr;
  }
  std::string pass = WideToUtf8(szPassword);
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  // NULL and "" both stand for no password, as CryptoAPI tries both.
  const bool parsed = PKCS12_parse(p12, pass.c_str(), &key, &cert, &ca);
  OPENSSL_cleanse(pass.data(), pass.size());
  PKCS12_free(p12);
  if (!parsed) {
    Fail(ERROR_INVALID_PASSWORD);
    return nullptr;
  }
  auto data = std::make_shared<StoreData>();
  // Encodes the certificate again and passes it through NewCert, so each entry owns its X509 and
  // the parsed ones can all be freed below. A certificate that fails either step is left out.
  auto add = [&](X509* x, EVP_PKEY* k) {
    unsigned char* der = nullptr;
    const int n = i2d_X509(x, &der);
    if (n > 0) {
      if (CertObj* c = NewCert(der, DWORD(n))) {
        if (k) {
          // WrapKey's deleter will drop one reference and EVP_PKEY_free at the end drops another,
          // so one more is needed here.
          EVP_PKEY_up_ref(k);
          c->key = WrapKey(k);
        }
        data->certs.push_back(c);
      }
    }
    OPENSSL_free(der);
  };
  // The key is attached only if it belongs to this certificate; the other certificates from the
  // blob are added without one.
  if (cert) add(cert, key && X509_check_private_key(cert, key) ? key : nullptr);
  for (int i = 0; ca && i < sk_X509_num(ca); i++) add(sk_X509_value(ca, i), nullptr);
  X509_free(cert);
  EVP_PKEY_free(key);
  sk_X509_pop_free(ca, X509_free);
  ERR_clear_error();
  Adopt(data);
  return NewHandle(std::move(data));
}

BOOL CryptAcquireCertificatePrivateKey(PCCERT_CONTEXT pCert, DWORD, void*, HCRYPTPROV_OR_NCRYPT_KEY_HANDLE* phProv,
                                       DWORD* pdwKeySpec, BOOL* pfCallerFree) {
  if (!pCert || !phProv) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CertObj* c = Obj(pCert);
  if (!c->key) {
    SetLastError(DWORD(CRYPT_E_NO_KEY_PROPERTY));
    return FALSE;
  }
  // The provider holds its own share of the key, so it remains usable after the certificate is
  // freed. pfCallerFree is set to TRUE because the caller must end it with CryptReleaseContext.
  auto* prov = new Provider;
  prov->key = c->key;
  *phProv = reinterpret_cast<HCRYPTPROV>(prov);
  if (pdwKeySpec) *pdwKeySpec = AT_KEYEXCHANGE;
  if (pfCallerFree) *pfCallerFree = TRUE;
  return TRUE;
}

BOOL CryptReleaseContext(HCRYPTPROV hProv, DWORD) {
  if (!hProv) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  delete reinterpret_cast<Provider*>(hProv);
  return TRUE;
}

}  // extern "C"
