// The certificate plug-in object and its export. Every operation that touches
// certificates goes to the library's one signer; the signer lock serialises
// the signatures and the reads of the signer's state.
#include "caWend.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "CertSigner.h"

#define ZEPH_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<long> g_moduleLocks{0};
// Recursive, so a sign source that calls back into the plug-in on the same thread, while SignOrder
// holds the lock, does not deadlock.
std::recursive_mutex g_signerLock;  // one for all plug-in objects: there is one signer
CString g_certificateId;            // remembered by DoRequest type 0
CString g_cachedTexts[2];           // kept for the caller; nothing else reads them

// Copies at most 2,048 bytes and the terminator.
void Put(char* out, const CString& text) {
  // out must have room for 2,049 bytes, as the text fields of CAPluginRequest do; longer text is
  // cut.
  const size_t n = std::min<size_t>(size_t(text.GetLength()), 2048);
  std::memcpy(out, text.GetString(), n);
  out[n] = 0;
}

// Starts with no reference; GetCAPlugin adds the first, and the private destructor leaves Release
// as the way to destroy it. Objects share the one signer, so an error or certificate set through
// one shows through the others.
class CCAPlugin final : public ICAPlugin {
 public:
  CCAPlugin() { ++g_moduleLocks; }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_ICAPlugin) return E_NOINTERFACE;
    *ppv = static_cast<ICAPlugin*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ULONG(++m_refs); }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is kept in a local because m_refs is gone after delete.
    const long left = --m_refs;
    if (left == 0) delete this;
    return ULONG(left);
  }

  // The thread of the first successful call becomes the component's thread, and later signatures
  // must come from it.
  BOOL Init(LPCSTR) override {
    std::lock_guard<std::recursive_mutex> g(g_signerLock);
    return TheSigner().CreateComponent();
  }

  BOOL SignOrder(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, ICASignSource* pRequest, void* pSignRecord,
                 char** ppszOut) override {
    std::lock_guard<std::recursive_mutex> g(g_signerLock);
    if (!pRequest) return FALSE;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    BOOL got = FALSE;
    try {
      got = pRequest->GetStdSignString(pSignRecord);
    } catch (...) {
      TheSigner().SetError(-4, "GetStdSignString error!!");
      return FALSE;
    }
    if (!got || !pSignRecord) {
      TheSigner().SetError(-1, LoadPluginText(1));
      return FALSE;
    }
    // The record's first member is read as a pointer to the text to sign, so GetStdSignString must
    // run before this.
    const char* text = *static_cast<const char* const*>(pSignRecord);
    return Sign(lpszSignerId, lpszSignerKey, text, ppszOut);
  }

  BOOL SignData(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, LPCSTR lpszData, char** ppszOut) override {
    std::lock_guard<std::recursive_mutex> g(g_signerLock);
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return Sign(lpszSignerId, lpszSignerKey, lpszData, ppszOut);
  }

  BOOL GetLastError(CString& strText, int& nCode) override {
    std::lock_guard<std::recursive_mutex> g(g_signerLock);
    strText.Empty();
    nCode = 0;
    return TheSigner().GetLastError(nCode, strText);
  }

  void ClearCachedTexts() override {
    std::lock_guard<std::recursive_mutex> g(g_signerLock);
    for (CString& t : g_cachedTexts) t.Empty();
  }

  BOOL DoRequest(CAPluginRequest* pRequest) override {
    if (!pRequest) return FALSE;
    std::lock_guard<std::recursive_mutex> g(g_signerLock);
    CCertSigner& signer = TheSigner();
    switch (pRequest->nType) {
      case CAPLUGIN_CERT_ID:
        if (pRequest->nValue == 0 && !pRequest->szText2[0]) Put(pRequest->szText2, g_certificateId);
        else if (pRequest->nValue == 1) g_certificateId = pRequest->szText2;
        return TRUE;
      case CAPLUGIN_QUERY_STORE:
        if (!signer.OnComponentThread()) return FALSE;
        // nValue carries the day count in and the status out, so TRUE means that the check ran,
        // not that a certificate is valid.
        pRequest->nValue = signer.CheckCertificateValidity(pRequest->szText1, pRequest->szText2, pRequest->nValue);
        return TRUE;
      case CAPLUGIN_SELECT_CERT:
        if (!signer.OnComponentThread()) return FALSE;
        // The store is searched first; the test signature is tried if that finds no valid
        // certificate. Both read the request's texts, so the answers may overwrite them just
        // after.
        if (!signer.FindUserCertificate(pRequest->szText1, pRequest->szText2) &&
            !signer.ProveCertificate(pRequest->szText1, pRequest->szText2))
          return FALSE;
        Put(pRequest->szText1, signer.GetSerial());
        // The two times are joined without a separator; from the store each is 19 characters, such
        // as "2024/03/05 09:02:03", 38 in all.
        Put(pRequest->szText2, signer.GetNotBefore() + signer.GetNotAfter());
        return TRUE;
      default:
        return FALSE;
    }
  }

 private:
  ~CCAPlugin() { --g_moduleLocks; }

  // On success the caller owns the malloc'ed copy; on failure *ppszOut is not written. A null
  // ppszOut still signs and then frees the copy.
  static BOOL Sign(LPCSTR lpszSignerId, LPCSTR lpszSignerKey, LPCSTR lpszText, char** ppszOut) {
    CString signature;
    if (!TheSigner().SignText(lpszSignerId, lpszSignerKey, lpszText, &signature)) return FALSE;
    // malloc: the caller frees the text with free (ICAPlugin.h).
    char* out = static_cast<char*>(std::malloc(size_t(signature.GetLength()) + 1));
    if (!out) {
      TheSigner().SetError(-1, LoadPluginText(2));
      return FALSE;
    }
    std::memcpy(out, signature.GetString(), size_t(signature.GetLength()) + 1);
    if (ppszOut) *ppszOut = out;
    else std::free(out);
    return TRUE;
  }

  std::atomic<long> m_refs{0};
};

}  // namespace

// On failure *out is not written, so the caller must go by the result.
ZEPH_EXPORT int GetCAPlugin(ICAPlugin** out) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!out) return 0;
  CCAPlugin* plugin = new (std::nothrow) CCAPlugin;
  if (!plugin) return 0;
  plugin->AddRef();
  *out = plugin;
  return 1;
}
