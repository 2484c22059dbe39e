#pragma once
// One certificate store: the user's personal store, a memory store or an
// imported PFX file, and the searches over it by a name filter
// ("CN=..., O=..., SN=<serial>"), key usage, validity and date order.
#include <afx.h>
#include <wincrypt.h>

#include <memory>
#include <string>
#include <vector>

namespace certkeep {

// Search flags.
enum : int {
  kFindKeepBest = 2,        // bits 0-1: keep the one best certificate
  kFindValidNow = 0x04,
  kFindContains = 0x08,     // the filter's parts are found inside the certificate's
  kFindEarliestFrom = 0x20,
  kFindLatestTo = 0x40,
  kFindEarliestTo = 0x80,
};

class CCertList {
 public:
  CCertList() = default;
  ~CCertList() { Clear(); }
  CCertList(const CCertList&) = delete;
  CCertList& operator=(const CCertList&) = delete;
  void Clear();
  void Add(PCCERT_CONTEXT c) { m_items.push_back(CertDuplicateCertificateContext(c)); }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  PCCERT_CONTEXT operator[](size_t i) const { return m_items[i]; }

 private:
  std::vector<PCCERT_CONTEXT> m_items;
};

// A copy of a certificate's key provider information, freed with it.
struct KeyProvInfoFree {
  void operator()(CRYPT_KEY_PROV_INFO* p) const { ::operator delete(p); }
};
using KeyProvInfoPtr = std::unique_ptr<CRYPT_KEY_PROV_INFO, KeyProvInfoFree>;

class CCertStore {
 public:
  CCertStore() = default;
  ~CCertStore() { Close(); }
  CCertStore(const CCertStore&) = delete;
  CCertStore& operator=(const CCertStore&) = delete;

  void Close();
  int OpenMyStore();      // 0 or 5201
  int OpenMemoryStore();  // 0 or 5226
  // The file's certificates and keys in a memory store: 0, 5005, 5401, 5207,
  // 5208 or 5210 (a key derivation above kMaxPfxIterations, refused before
  // any is run).
  int ImportPfx(const CString& path, const CString& password, int flags);
  // Certificates with a key of a Microsoft-named provider that pass the filter: 0 or a code.
  int FindCertificates(CCertList& out, const CString& filter, int flags, int keyUsage);
  // The same search over the certificates that are no CA's, key or none.
  int FindEndEntityCertificates(CCertList& out, const CString& filter, int flags, int keyUsage);
  // Deletes the one best certificate that passes the filter: 0 or 5010.
  int DeleteCertificate(const CString& filter, int flags, int keyUsage);
  // The store's own context of the certificate with the same bytes (the
  // caller frees it): 0, or 5010 with null.
  int FindEncoded(PCCERT_CONTEXT& found, PCCERT_CONTEXT cert);
  // The certificate's key provider information; null without one. LastError
  // is the lookup's system error (0 when found).
  KeyProvInfoPtr GetKeyProvInfo(PCCERT_CONTEXT cert);

  HCERTSTORE Handle() const { return m_store; }
  DWORD LastError() const { return m_lastError; }

 private:
  enum class Kind { WithKey, EndEntity };
  int Find(CCertList& out, const CString& filter, int flags, int keyUsage, Kind kind);

  HCERTSTORE m_store = nullptr;
  DWORD m_lastError = 0;
};

std::vector<CString> SplitDistinguishedName(const CString& text);
bool MatchDnExact(const std::vector<CString>& filter, const std::vector<CString>& cert);
bool MatchDnContains(const std::vector<CString>& filter, const std::vector<CString>& cert);

// The most key-derivation iterations a PFX file may ask for: the highest
// count current guidance sets for PBKDF2 with SHA-256. A file may choose its
// own count, and each password check runs it (a FIFO's worth of patience).
constexpr long kMaxPfxIterations = 600000;
// The largest iteration count of a PFX file's MAC and encryptions (-1 for one
// that cannot be read as a count); 0 when the bytes are not a PFX.
long PfxIterations(const std::string& der);

// Whether cert chains to a trusted CA: the user's "ROOT" store or the trust
// file, through the CA certificates of extra (a PFX's own, say) and "CA".
// Validity dates are not looked at here.
bool ChainsToTrustedCa(PCCERT_CONTEXT cert, HCERTSTORE extra);
// The CA file trusted beside "ROOT" (a POSIX path): the install image's
// Sim/Certs/ca.pem beside this module by default; tests give their own.
void SetTrustFile(const std::string& path);
std::string TrustFile();

// Clears memory that held a secret.
void Wipe(void* p, size_t n);
// A regular file's bytes; false when it cannot be read or is no regular file
// (a FIFO or device is never opened for reading, so it cannot hold the caller).
bool ReadWholeFile(const CString& path, std::string& out);
// The password as UTF-16 (from the ANSI code page); wiped by the caller.
std::wstring WidePassword(const CString& password);

}  // namespace certkeep
