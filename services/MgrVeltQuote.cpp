#include "MgrVeltQuote.h"

#include <cstring>

#include "TimeCostLog.h"
#include "ZephLog.h"
#include "zwin/Folders.h"

namespace {

MgrVeltQuoteServices& Services() {
  static MgrVeltQuoteServices services;
  return services;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

using InitFn = BOOL (*)(HINSTANCE, LPCSTR, LPCSTR, LPCSTR);
using ProcessCmdLineFn = BOOL (*)(LPCSTR, int*, int);
using RegisterFn = BOOL (*)();
using FiniFn = void (*)();

template <typename Fn>
Fn Export(HMODULE h, const char* name) {
  FARPROC p = ::GetProcAddress(h, name);
  Fn fn = nullptr;
  static_assert(sizeof(fn) == sizeof(p));
  if (p) std::memcpy(&fn, &p, sizeof(fn));
  return fn;
}

BOOL QuoteApiOn() { return Services().isQuoteApiEnabled && Services().isQuoteApiEnabled(); }

}  // namespace

void CMgrVeltQuote::SetServices(MgrVeltQuoteServices services) { Services() = std::move(services); }
const MgrVeltQuoteServices& CMgrVeltQuote::GetServices() { return Services(); }

CMgrVeltQuote::CMgrVeltQuote() { m_strName = "MgrVeltQuote"; }

CMgrVeltQuote::~CMgrVeltQuote() = default;

BOOL CMgrVeltQuote::InitPre(int* pKeepWaiting) {
  CTimeCostLog timer("MgrVeltQuote InitPre");
  if (!QuoteApiOn()) return TRUE;
  if (!m_hModule) m_hModule = ::LoadLibraryA(m_strLibrary);
  if (!m_hModule) {
    Log()(16).Write("MgrVeltQuote - %s is not installed: no quote automation", (LPCSTR)m_strLibrary);
    return TRUE;
  }
  InitFn init = Export<InitFn>(m_hModule, "VeltQuoteInit");
  ProcessCmdLineFn cmdLine = Export<ProcessCmdLineFn>(m_hModule, "VeltQuoteProcessCmdLine");
  RegisterFn registerFactory = Export<RegisterFn>(m_hModule, "VeltQuoteRegisterClassFactory");
  if (!init || !cmdLine || !registerFactory) {
    Log()(16).Write("MgrVeltQuote - %s lacks an export: no quote automation", (LPCSTR)m_strLibrary);
    return TRUE;
  }
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  if (!init(AfxGetInstanceHandle(), zwin::ProgramDir().c_str(), kClassID, kProgID)) return FALSE;
  if (!cmdLine(app->m_lpCmdLine ? app->m_lpCmdLine : "", pKeepWaiting, m_nKeepWaiting)) return TRUE;
  return registerFactory() ? TRUE : FALSE;
}

BOOL CMgrVeltQuote::TermPos() {
  CMgrBase::TermPos();
  if (!QuoteApiOn() || !m_hModule) return TRUE;
  if (FiniFn fini = Export<FiniFn>(m_hModule, "VeltQuoteFini")) fini();
  ::FreeLibrary(m_hModule);
  m_hModule = NULL;
  return TRUE;
}
