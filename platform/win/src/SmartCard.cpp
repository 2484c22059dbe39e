// WinSCard over PC/SC lite, loaded on first use. PC/SC lite's own types are
// those of its headers on this platform (DWORD and LONG the size of long), so
// its calls go through records of that shape.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "winscard.h"
#include "zwin/SmartCards.h"

namespace zwin {
namespace {

using PcscLong = long;
using PcscDword = unsigned long;
using PcscContext = long;
struct PcscReaderState {
  const char* szReader;
  void* pvUserData;
  PcscDword dwCurrentState;
  PcscDword dwEventState;
  PcscDword cbAtr;
  unsigned char rgbAtr[33];
};

template <class Fn>
void Bind(Fn& fn, void* lib, const char* name) {
  void* sym = dlsym(lib, name);
  static_assert(sizeof fn == sizeof sym);
  std::memcpy(&fn, &sym, sizeof fn);
}

// PC/SC lite through its library.
class PcscLite final : public SmartCardService {
 public:
  LONG Establish(DWORD scope, SCARDCONTEXT* context) override {
    if (!Load()) return LONG(SCARD_E_NO_SERVICE);
    PcscContext c = 0;
    const PcscLong rc = m_establish(PcscDword(scope), nullptr, nullptr, &c);
    *context = SCARDCONTEXT(c);
    return LONG(rc);
  }
  LONG Release(SCARDCONTEXT context) override {
    return Load() ? LONG(m_release(PcscContext(context))) : LONG(SCARD_E_NO_SERVICE);
  }
  LONG IsValid(SCARDCONTEXT context) override {
    return Load() ? LONG(m_isValid(PcscContext(context))) : LONG(SCARD_E_NO_SERVICE);
  }
  LONG ListReaders(SCARDCONTEXT context, std::vector<std::string>& readers) override {
    readers.clear();
    if (!Load()) return LONG(SCARD_E_NO_SERVICE);
    PcscDword size = 0;
    PcscLong rc = m_listReaders(PcscContext(context), nullptr, nullptr, &size);
    if (rc != 0) return LONG(rc);
    std::vector<char> buf(size + 1);
    rc = m_listReaders(PcscContext(context), nullptr, buf.data(), &size);
    if (rc != 0) return LONG(rc);
    for (const char* p = buf.data(); *p; p += std::strlen(p) + 1) readers.emplace_back(p);
    return 0;
  }
  LONG GetStatusChange(SCARDCONTEXT context, DWORD timeout, SCARD_READERSTATEA* states, DWORD count) override {
    if (!Load()) return LONG(SCARD_E_NO_SERVICE);
    std::vector<PcscReaderState> ps(count);
    for (DWORD i = 0; i < count; i++) {
      ps[i] = {};
      ps[i].szReader = states[i].szReader;
      ps[i].dwCurrentState = states[i].dwCurrentState;
    }
    const PcscLong rc = m_getStatusChange(PcscContext(context), PcscDword(timeout), ps.data(), PcscDword(count));
    for (DWORD i = 0; i < count; i++) {
      states[i].dwEventState = DWORD(ps[i].dwEventState);
      states[i].cbAtr = DWORD(ps[i].cbAtr > 33 ? 33 : ps[i].cbAtr);
      std::memcpy(states[i].rgbAtr, ps[i].rgbAtr, states[i].cbAtr);
    }
    return LONG(rc);
  }

 private:
  bool Load() {
    std::call_once(m_once, [this] {
      void* lib = dlopen("libpcsclite.so.1", RTLD_NOW | RTLD_LOCAL);
      if (!lib) return;
      Bind(m_establish, lib, "SCardEstablishContext");
      Bind(m_release, lib, "SCardReleaseContext");
      Bind(m_isValid, lib, "SCardIsValidContext");
      Bind(m_listReaders, lib, "SCardListReaders");
      Bind(m_getStatusChange, lib, "SCardGetStatusChange");
      m_loaded = m_establish && m_release && m_isValid && m_listReaders && m_getStatusChange;
    });
    return m_loaded;
  }
  std::once_flag m_once;
  bool m_loaded = false;
  PcscLong (*m_establish)(PcscDword, const void*, const void*, PcscContext*) = nullptr;
  PcscLong (*m_release)(PcscContext) = nullptr;
  PcscLong (*m_isValid)(PcscContext) = nullptr;
  PcscLong (*m_listReaders)(PcscContext, const char*, char*, PcscDword*) = nullptr;
  PcscLong (*m_getStatusChange)(PcscContext, PcscDword, PcscReaderState*, PcscDword) = nullptr;
};

std::mutex g_lock;
SmartCardService* g_service = nullptr;

SmartCardService& Service() {
  static PcscLite pcsc;
  std::lock_guard<std::mutex> g(g_lock);
  return g_service ? *g_service : pcsc;
}

// A multi-string into the caller's buffer, or one the service allocates.
LONG PutMultiString(const std::string& text, LPSTR out, LPDWORD pcch) {
  if (!pcch) return LONG(SCARD_E_INVALID_PARAMETER);
  const DWORD need = DWORD(text.size());
  if (*pcch == SCARD_AUTOALLOCATE) {
    if (!out) return LONG(SCARD_E_INVALID_PARAMETER);
    char* block = static_cast<char*>(std::malloc(need));
    if (!block) return LONG(SCARD_E_INSUFFICIENT_BUFFER);
    std::memcpy(block, text.data(), need);
    *reinterpret_cast<char**>(out) = block;
    *pcch = need;
    return 0;
  }
  if (out && *pcch < need) {
    *pcch = need;
    return LONG(SCARD_E_INSUFFICIENT_BUFFER);
  }
  if (out) std::memcpy(out, text.data(), need);
  *pcch = need;
  return 0;
}

}  // namespace

void SetSmartCardService(SmartCardService* service) {
  std::lock_guard<std::mutex> g(g_lock);
  g_service = service;
}

}  // namespace zwin

extern "C" {

LONG SCardEstablishContext(DWORD dwScope, LPCVOID, LPCVOID, LPSCARDCONTEXT phContext) {
  if (!phContext) return LONG(SCARD_E_INVALID_PARAMETER);
  *phContext = 0;
  return zwin::Service().Establish(dwScope, phContext);
}

LONG SCardReleaseContext(SCARDCONTEXT hContext) { return zwin::Service().Release(hContext); }

LONG SCardIsValidContext(SCARDCONTEXT hContext) { return zwin::Service().IsValid(hContext); }

LONG SCardListReadersA(SCARDCONTEXT hContext, LPCSTR, LPSTR mszReaders, LPDWORD pcchReaders) {
  std::vector<std::string> readers;
  const LONG rc = zwin::Service().ListReaders(hContext, readers);
  if (rc != 0) return rc;
  if (readers.empty()) return LONG(SCARD_E_NO_READERS_AVAILABLE);
  std::string multi;
  for (const std::string& r : readers) multi += r + '\0';
  multi += '\0';
  return zwin::PutMultiString(multi, mszReaders, pcchReaders);
}

LONG SCardListCardsA(SCARDCONTEXT hContext, LPCBYTE, LPCGUID, DWORD, LPSTR mszCards, LPDWORD pcchCards) {
  const LONG rc = zwin::Service().IsValid(hContext);
  if (rc != 0) return rc;
  return zwin::PutMultiString(std::string("*\0\0", 3), mszCards, pcchCards);
}

LONG SCardGetStatusChangeA(SCARDCONTEXT hContext, DWORD dwTimeout, LPSCARD_READERSTATEA rgReaderStates,
                           DWORD cReaders) {
  if (cReaders && !rgReaderStates) return LONG(SCARD_E_INVALID_PARAMETER);
  return zwin::Service().GetStatusChange(hContext, dwTimeout, rgReaderStates, cReaders);
}

LONG SCardLocateCardsA(SCARDCONTEXT hContext, LPCSTR mszCards, LPSCARD_READERSTATEA rgReaderStates, DWORD cReaders) {
  if (!mszCards || (cReaders && !rgReaderStates)) return LONG(SCARD_E_INVALID_PARAMETER);
  for (DWORD i = 0; i < cReaders; i++) rgReaderStates[i].dwCurrentState = SCARD_STATE_UNAWARE;
  LONG rc = zwin::Service().GetStatusChange(hContext, 0, rgReaderStates, cReaders);
  if (rc == LONG(SCARD_E_TIMEOUT)) rc = 0;
  if (rc != 0) return rc;
  // Every card is of the one type "*".
  for (DWORD i = 0; i < cReaders; i++)
    if (rgReaderStates[i].dwEventState & SCARD_STATE_PRESENT) rgReaderStates[i].dwEventState |= SCARD_STATE_ATRMATCH;
  return 0;
}

LONG SCardFreeMemory(SCARDCONTEXT, LPCVOID pvMem) {
  std::free(const_cast<void*>(pvMem));
  return 0;
}

}  // extern "C"
