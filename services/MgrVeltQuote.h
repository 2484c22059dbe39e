#pragma once
// The quote automation server manager: when the installation enables the
// quote automation interface ([RT] QuoteAPI of zeph.ini), loads the quote
// automation server library (VeltQuoteObj) at start-up, lets it register its
// class and unloads it at exit. The class is registered with this process's
// COM runtime only: there is no cross-process automation here. A library or
// export that is missing leaves the feature absent, not start-up failed.
#include <functional>

#include "HookMembers.h"
#include "MgrBase.h"

struct MgrVeltQuoteServices {
  // CzephApp::IsQuoteApiEnabled; unset: off.
  std::function<BOOL()> isQuoteApiEnabled;
};
ZEPH_HOOKS(MgrVeltQuoteServices, isQuoteApiEnabled)

class CMgrVeltQuote : public CMgrBase {
 public:
  static constexpr const char* kClassID = "9BC35EDC-C8B9-4789-9D90-8C31DD261F81";
  static constexpr const char* kProgID = "VeltQuoteObj.Application";

  CMgrVeltQuote();
  ~CMgrVeltQuote() override;

  static void SetServices(MgrVeltQuoteServices services);
  static const MgrVeltQuoteServices& GetServices();

  using CMgrBase::InitPos;
  BOOL InitPre(int* pKeepWaiting) override;
  BOOL InitPos(CWnd* pOwner) override { return TRUE; }
  BOOL TermPre() override { return TRUE; }
  BOOL TermPos() override;

  HMODULE GetModule() const { return m_hModule; }
  // The library file; "VeltQuoteObj.dll" beside the program unless set.
  void SetLibraryName(LPCSTR lpszName) { m_strLibrary = lpszName; }

 private:
  int m_nKeepWaiting = 0;
  HMODULE m_hModule = NULL;
  CString m_strLibrary = "VeltQuoteObj.dll";
};
